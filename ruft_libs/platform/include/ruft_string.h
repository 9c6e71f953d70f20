// RUFT_STRING: the string class of the whole program.
//
// Holds a zero-terminated text in the internal encoding (text_encoding.h) in
// a growable buffer allocated with malloc/realloc. Positions are character
// indices: a character of 256 and above counts as one character although it
// is stored as an escape run. A string is serialisable (byte count + bytes).
#pragma once

#include <cstdarg>

#include "ruft_types.h"
#include "text_encoding.h"

#include "data_device.h"

struct PTRARRAY;

// Smallest buffer every string allocates (copied into minimum_size by every
// constructor).
extern const int32 ruft_string_default_minimum_size;

class RUFT_STRING : public DATA_DEVICE_CLIENT {
 public:
  char* text;            // owned; null while the string has no buffer
  int32 capacity;        // bytes allocated for text (0 without buffer)
  int32 minimum_size;    // smallest buffer ever allocated; 0: clear() frees

  // --- construction and storage ---
  RUFT_STRING();
  RUFT_STRING(const RUFT_STRING& source);
  RUFT_STRING(RUFT_STRING&& source) noexcept;
  explicit RUFT_STRING(const char* text_in);  // as set(text_in)
  RUFT_STRING& operator=(const RUFT_STRING& source);
  RUFT_STRING& operator=(RUFT_STRING&& source) noexcept;
  RUFT_STRING& operator=(const char* text_in);  // as set(text_in)
  virtual ~RUFT_STRING();

  // head + tail.
  static RUFT_STRING construct_joined(const char* head, const RUFT_STRING& tail);
  // Characters first..last of source (last -1: to the end); always has a buffer.
  static RUFT_STRING construct_substring(const RUFT_STRING& source, int first, int last);
  // The first / last n characters.
  static RUFT_STRING construct_left(const RUFT_STRING& source, int n);
  static RUFT_STRING construct_right(const RUFT_STRING& source, int n);

  int free_buffer();                 // releases the buffer; returns 0
  bool reserve(int n);               // capacity >= max(n, minimum_size)
  void clear();                      // empty text (frees when minimum_size is 0)
  RUFT_STRING& set(const char* text_in);  // internal encoding; null clears
  // Converts from `encoding` (1-5) with `mode` (0-3); returns bytes written.
  int set_from_encoding(const void* text_in, int encoding, int mode);
  void set_short(int16 value);
  void set_int(int value);
  void set_double(double value);     // "%lf"
  // printf-style; output beyond 1,022 bytes is cut. A null format changes nothing.
  void format(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  void append_format(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  void vformat(const char* fmt, va_list args);
  void append_vformat(const char* fmt, va_list args);
  RUFT_STRING& append(const char* text_in);  // null changes nothing
  RUFT_STRING& append(const RUFT_STRING& other);
  void append_short(int16 value);
  void append_int(int value);
  RUFT_STRING operator+(const RUFT_STRING& other) const;
  RUFT_STRING operator+(const char* other) const;
  RUFT_STRING& operator+=(const RUFT_STRING& other) { return append(other); }
  RUFT_STRING& operator+=(const char* other) { return append(other); }

  // --- access ---
  // The text, or "" when the string has no buffer.
  const char* c_str() const { return text ? text : ""; }
  bool is_empty() const { return text == nullptr || text[0] == 0; }
  int get_length() const;            // characters
  int get_byte_length() const;       // bytes before the terminator

  // Text from character n on (may point into the shared process-wide copy
  // when n lies inside an escape run; overwritten by the next such call).
  const char* get_text_from(unsigned n) const;
  // Pointer to a shared int holding the code point of character index
  // (0 for index == length); overwritten by the next call.
  int* get_char_at(int index) const;

  // --- editing ---
  void insert(const RUFT_STRING& other, int index);   // before character index
  void insert_text(const char* text_in, int index);
  bool remove_range(int first, int last);              // last -1: to the end
  // Replaces the next case-sensitive match of pattern at or after *position;
  // *position then points behind the inserted text.
  bool replace_next(const char* pattern, const char* replacement, int* position);
  void trim_right();
  void trim_left();
  void capitalise_words(bool after_hyphen);
  void make_upper();
  void make_ascii();
  void escape_xml(bool escape_high);

  // --- search, numbers, pieces ---
  int find(const char* pattern, int start = 0, bool case_sensitive = true) const;
  int find_last(const char* pattern, int limit = -1, bool case_sensitive = true) const;
  int get_int_of_range(int first, int last) const;
  unsigned get_unsigned_of_range(int first, int last) const;
  // Cuts at separator into new strings held by out (which then deletes them
  // with delete_string); empty pieces are skipped. max_pieces -1: no limit.
  int split(PTRARRAY& out, char separator, int max_pieces = -1) const;
  static void delete_string(void* item);

  // --- comparison ---
  bool is_equal_to(const RUFT_STRING& other) const;
  // compare_text between the two texts (null/no-buffer sorts first).
  int compare_to(const RUFT_STRING& other, bool ignore_case = false, int mode = 0) const;
  bool operator==(const RUFT_STRING& other) const { return is_equal_to(other); }
  bool operator==(const char* other) const;

  // --- serialisation: int32 byte count, then the bytes (no terminator) ---
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;

  // --- clipboard ---
  void copy_to_clipboard() const;
  void paste_from_clipboard();

  // --- Base64 and scramble (base64.h) ---
  void set_base64(const void* data, int n);
  int get_base64_data(void* output, int output_size) const;
  void scramble();
  void unscramble();
};

// Both without text, or both with equal texts (case-sensitive).
bool ruft_strings_equal(const RUFT_STRING& string, const char* text);

RUFT_STRING operator+(const char* head, const RUFT_STRING& tail);
