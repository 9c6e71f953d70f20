// PERSON_NAME: one shared entry of the database's name table (names.dat).
// Persons refer to a first-name, a last-name and at most one nickname record
// by id; many persons share a record. A record that is neither a first name
// nor a nickname is a last name.
//
// The name-table operations below work on a DATABASE's table under its
// recursive list lock, so worker threads may set names.
#pragma once

#include <vector>

#include "data_device.h"
#include "ruft_string.h"
#include "ruft_types.h"

class DATABASE;

// Current names.dat record version.
constexpr int32 PERSON_NAME_VERSION = 5;

// The world's nickname option: nicknames show only while it is on (the
// world record keeps it current).
extern bool person_nick_names_shown;

// One origin of a name with its frequency weight.
struct PERSON_NAME_ORIGIN {
  int32 lid = 0;                 // name origin group, 0 the default group
  int32 dist = 0;                // frequency weight within that origin
  int64 cumulative_weight = 0;   // running total of the origin's list; not stored
};

class PERSON_NAME : public DATA_DEVICE_CLIENT {
 public:
  PERSON_NAME() = default;
  ~PERSON_NAME() override = default;

  // Reads at names_current_file_version; writes version 5.
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;
  bool read_version(DATA_DEVICE* device, int32 version);

  // Overwrites the weight of lid's entry, or appends a new one.
  void set_origin_weight(int lid, int dist);
  // The base spelling, trimmed at both ends; null gives an empty spelling.
  void set_text(const char* text);
  bool is_last_name() const { return !is_first_name && !is_nick_name; }

  // The display spelling for the interface language: the local spelling
  // outside the base language when it is not empty, else the base
  // spelling. The shared empty text for a missing record.
  static const RUFT_STRING& display_text(const PERSON_NAME* name);
  const RUFT_STRING& get_first_name_text() const { return display_text(this); }
  const RUFT_STRING& get_last_name_text() const { return display_text(this); }
  // The display spelling while the nickname option is on, else empty.
  const RUFT_STRING& get_nick_name_text() const;
  // The one process-wide empty text.
  static const RUFT_STRING& empty_text();

  bool is_first_name = false;
  bool is_nick_name = false;
  bool excluded = false;  // left out of the random-name and nickname lists
  int32 id = 0;           // 1-based position in the name table
  RUFT_STRING base_spelling;
  RUFT_STRING local_spelling;  // interface-language spelling, empty when none
  std::vector<PERSON_NAME_ORIGIN> origins;
};

// Name kinds of the table lookups.
enum : int {
  NAME_KIND_ANY = 0,
  NAME_KIND_FIRST = 1,
  NAME_KIND_LAST = 2,
  NAME_KIND_NICK = 3
};

// A record with exactly that text (case-sensitive) of the kind with an
// origin entry of lid (-1 any), oldest first unless newest_first; or null.
PERSON_NAME* find_person_name(DATABASE* db, const char* text, bool newest_first, int lid, int kind);
// A new first, last or nickname record: text trimmed, one origin (0, 1),
// appended to the table (id = new table size) and to the pools.
PERSON_NAME* add_person_name(DATABASE* db, const char* text, int kind);
// The record of a 1-based id, or null.
PERSON_NAME* get_person_name_by_id(DATABASE* db, int id);
// After loading: sets every player's, coach's and human manager's name
// records from their ids (a "NULL" nickname is dropped; missing first and
// last names take the shared "Jim" and "Smith"; empty first and last name
// texts become "Jim" and "Smith").
void init_person_names(DATABASE* db);
