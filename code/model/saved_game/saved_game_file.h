// The common header of every saved-game .dat file, the per-file format
// versions with the rule that refuses files from a newer program, and the
// table of saved-game files with their SHA-1 file hashes.
//
// A .dat file starts with one byte-order byte (the data-file layer writes
// 0x00; a reader swaps every multi-byte value when it is not zero), then
// the 172-byte header, then the records (from file offset 173):
//   magic "VARO"; int32 24 (generation), 11, 85, 78, 2; the file name in 50
//   bytes (zero padded); game day, month, year; save day, month, year, hour,
//   minute, second; file version; record count; bytes 0x01 '0' '2'; 47 zero
//   bytes; end marker int32 1234.
#pragma once

#include "file_versions.h"
#include "ptrarray.h"
#include "ruft_string.h"
#include "ruft_types.h"

class CALENDAR_DATE;
class DATA_FILE;
class FOLDER;
class WORLD;

constexpr int32 SAVED_GAME_FILE_HEADER_SIZE = 172;
constexpr int32 SAVED_GAME_FILE_BODY_OFFSET = 173;  // after the byte-order byte
constexpr int32 SAVED_GAME_FILE_GENERATION = 24;
constexpr int32 SAVED_GAME_FILE_NAME_SIZE = 50;
constexpr int32 SAVED_GAME_FILE_END_MARKER = 1234;

// The message and log line of a file written by a newer program.
constexpr const char* NEWER_BUILD_MESSAGE =
    "You tried to load a saved game which was saved with a newer build of VARO and which "
    "is not compatible. Please install the latest update of VARO!";
constexpr const char* NEWER_BUILD_LOG_LINE = "current_file_version > FILE_VERSION";

struct SAVED_GAME_FILE_HEADER {
  char magic[4] = {'V', 'A', 'R', 'O'};
  int32 generation = SAVED_GAME_FILE_GENERATION;
  int32 constants[4] = {11, 85, 78, 2};
  char file_name[SAVED_GAME_FILE_NAME_SIZE] = {};
  int32 game_day = 0, game_month = 0, game_year = 0;
  int32 save_day = 0, save_month = 0, save_year = 0;
  int32 save_hour = 0, save_minute = 0, save_second = 0;
  int32 file_version = 0;
  int32 record_count = 0;
  uint8 marks[3] = {0x01, 0x30, 0x32};
  uint8 reserved[47] = {};
  int32 end_marker = SAVED_GAME_FILE_END_MARKER;
};

// The format versions and the versions in force: file_versions.h.

// Writes the header at the current position. False (nothing written) for a
// null file or name; false at the first failed write. A null game date, or
// one with day, month or year below 1, is written as three zeros.
bool write_saved_game_file_header(DATA_FILE* file, const char* name, int version,
                                  int record_count, const CALENDAR_DATE* game_date);
// Reads the header at the current position; both outputs are -1 first.
// True when every read succeeded, the stored name equals expected_name and
// the end marker is 1234. A file without data passes with version -1 and
// record count 0. The magic and the constants are not checked.
bool read_saved_game_file_header(DATA_FILE* file, const char* expected_name, int* version,
                                 int* record_count);
// The generation of a saved-game file; -1 when it cannot be opened, is
// empty, does not start with the magic or a read fails.
int get_saved_game_file_generation(FOLDER* folder, const char* name);

// Outcome of opening a saved-game file for reading with the header and the
// version rule applied.
enum SAVED_GAME_FILE_STATUS : int {
  SAVED_GAME_FILE_OK = 0,
  SAVED_GAME_FILE_MISSING = 1,      // cannot be opened
  SAVED_GAME_FILE_EMPTY = 2,        // exists but holds no data
  SAVED_GAME_FILE_BAD_HEADER = 3,   // short header, other name or wrong end marker
  SAVED_GAME_FILE_NEWER = 4         // written by a newer program
};
// Opens name in folder for reading (byte-order byte, no compression), reads
// the header into *version (the kind's variable) and *record_count and
// applies the version rule against file_version. On success *file is open
// at the body. Otherwise the file is closed, *file is null and, when
// error_text is given, it receives the message for the user; log_section
// names the trace tag ("load_world" ...).
SAVED_GAME_FILE_STATUS open_saved_game_file(FOLDER* folder, const char* name, int file_version,
                                            int* version, int* record_count, DATA_FILE** file,
                                            const char* log_section, RUFT_STRING* error_text);
// The message open_saved_game_file gives for a status.
const char* get_saved_game_file_status_text(SAVED_GAME_FILE_STATUS status);

// Every version variable to its FILE_VERSION before a save; a given world's
// own format field becomes 2.
void set_current_file_versions(WORLD* world);

// ---- Table of saved-game files
struct DATABASE_FILE_INFO {
  RUFT_STRING name;
  bool required = false;
  bool online_league_file = false;
  bool online_league_mandatory = false;
  int32 crc32 = 0;
  RUFT_STRING hash;  // SHA-1, 40 upper-case hex digits; empty when not set
};

// The 17 entries, built by build_database_file_table (start-up); entries
// are DATABASE_FILE_INFO*.
extern PTRARRAY database_file_table;
// Builds (or rebuilds) the table: world.dat ... text_data.dat.
void build_database_file_table();
// The first entry whose name equals name ignoring case, or null.
DATABASE_FILE_INFO* find_database_file_info(const char* name);
void clear_database_file_hashes();
// SHA-1 of a whole file as 40 upper-case hex digits; false when it cannot be read.
bool hash_file_sha1(FOLDER* folder, const char* name, RUFT_STRING* out);
