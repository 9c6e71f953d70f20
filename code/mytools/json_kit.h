// JSON objects (on jsoncpp): parse a text into a root object, read and write
// named string, number, boolean and object members, write the root out.
//
// A JSON_KIT_OBJECT is a handle onto one object of a document; the handles of
// member objects share their document, which lives as long as any handle.
// Numbers written without the leading 0 (".25", "-.5") are accepted on
// reading; numbers are written in standard JSON form.
#pragma once

#include <memory>

#include "ruft_string.h"
#include "ruft_types.h"

namespace Json {
class Value;
}

class JSON_KIT_OBJECT {
 public:
  // An empty root object.
  JSON_KIT_OBJECT();
  ~JSON_KIT_OBJECT();
  JSON_KIT_OBJECT(const JSON_KIT_OBJECT&) = delete;
  JSON_KIT_OBJECT& operator=(const JSON_KIT_OBJECT&) = delete;

  // Parses text (internal encoding or UTF-8 bytes) into a new document whose
  // root must be an object. False (the handle then holds an empty root) on a
  // malformed text or a root of another kind.
  bool load(const char* text);
  // The root or this object as JSON text (internal encoding); compact or
  // indented.
  void emit(RUFT_STRING* out, bool compact = true) const;

  bool has_member(const char* name) const;
  // True when the member exists and is JSON null.
  bool is_null_member(const char* name) const;

  // Strings: false when the member is missing or is an object/array; numbers
  // and booleans give their text.
  bool get_string(const char* name, RUFT_STRING* out) const;
  // Numbers (or strings holding a number): false when missing or not numeric.
  bool get_number(const char* name, double* out) const;
  bool get_int(const char* name, int32* out) const;
  bool get_bool(const char* name, bool* out) const;

  // Set (add or replace) a member. Texts are in the internal encoding.
  bool update_string(const char* name, const char* value);
  bool update_number(const char* name, double value);
  // A number given as text (".25000000" is accepted); false when not a number.
  bool update_number_text(const char* name, const char* text);
  bool update_int(const char* name, int32 value);
  bool update_bool(const char* name, bool value);
  // Sets the member to a new empty object (replacing any value of the name).
  bool add_object(const char* name);

  // A new handle onto the member object (the caller deletes it); null when
  // the member is missing, null or not an object.
  JSON_KIT_OBJECT* get_object(const char* name) const;

  int32 get_member_count() const;
  // The name of member index (sorted by name), "" outside the range.
  RUFT_STRING get_member_name(int32 index) const;

 private:
  JSON_KIT_OBJECT(std::shared_ptr<Json::Value> document, Json::Value* node);

  std::shared_ptr<Json::Value> document;
  Json::Value* node;  // inside *document
};
