// The program's list of saved games (one SAVED_GAME_FILE per game folder in
// $SAVEDGAMES) and its file saved_games.dat, so that the games can be listed
// without opening each one. A save brings its game's entry up to date.
#pragma once

#include "calendar_date.h"
#include "data_device.h"
#include "ptrarray.h"
#include "ruft_string.h"
#include "ruft_types.h"

class DATABASE;
class FOLDER;
class RECORD_FIELDS;

// Record versions of saved_games.dat (the file version in its header).
constexpr int32 SAVED_GAME_RECORD_VERSION_MIN = 1;   // names, paths and league logo only
constexpr int32 SAVED_GAME_RECORD_FLAGS = 2;         // favourite .. description
constexpr int32 SAVED_GAME_RECORD_BACKUPS = 3;       // the two backup dates
constexpr int32 SAVED_GAME_RECORD_HOSTED_OLD = 4;    // hosted league with two texts and an int32 dropped since
constexpr int32 SAVED_GAME_RECORD_VERSION = 5;

// One saved game, fields in stored order.
class SAVED_GAME_FILE : public DATA_DEVICE_CLIENT {
 public:
  bool get_from_data_device(DATA_DEVICE* device) override { return read_version(device, read_version_number); }
  bool put_to_data_device(DATA_DEVICE* device) override { return write_version(device, SAVED_GAME_RECORD_VERSION); }
  bool read_version(DATA_DEVICE* device, int32 version);
  bool write_version(DATA_DEVICE* device, int32 version);
  int32 read_version_number = SAVED_GAME_RECORD_VERSION;

  RUFT_STRING game_name;         // the folder name without ".lg"
  RUFT_STRING folder_path;       // full path of the game's folder
  CALENDAR_DATE game_date{0, 0, 0};  // the world's date at the last save
  RUFT_STRING main_league_name;
  RUFT_STRING main_league_logo;  // the main league's logo file name
  RUFT_STRING league_logos_path;
  uint8 favourite = 0;
  uint8 missing = 0;             // the game folder or its world.dat is gone
  RUFT_STRING folder_name;       // game_name followed by ".lg"
  uint8 last_loaded = 0;
  CALENDAR_DATE last_loaded_at{0, 0, 0};
  RUFT_STRING description;       // "<main league>, <game date>"
  CALENDAR_DATE backup_date{0, 0, 0};
  CALENDAR_DATE backup_game_date{0, 0, 0};
  uint8 online_league_hosted = 0;
  int32 hosted_league_id = 0;
  int32 list_slot = -1;          // the load dialog's button; not saved

 private:
  bool transfer(RECORD_FIELDS& fields, int32 version);
};

// The entries, owned. An entry marked missing is ignored by every lookup
// and left out the next time the file is read.
class SAVED_GAMES_LIST {
 public:
  SAVED_GAMES_LIST() = default;
  ~SAVED_GAMES_LIST() { clear(); }
  SAVED_GAMES_LIST(const SAVED_GAMES_LIST&) = delete;
  SAVED_GAMES_LIST& operator=(const SAVED_GAMES_LIST&) = delete;

  int count() const { return entries.count; }
  SAVED_GAME_FILE* get(int index) const { return static_cast<SAVED_GAME_FILE*>(entries.get(index)); }
  void clear();
  // Replaces the entries by those of saved_games.dat in folder (entries not
  // missing and whose folder name ends in ".lg"). False when the file is
  // missing, its header does not verify or a record is damaged; the entries
  // read before the damage are kept.
  bool read(FOLDER* folder);
  // Writes saved_games.dat in folder; false when it cannot be written.
  bool write(FOLDER* folder) const;
  // The entry of a game by name (ignoring case), appended when there is
  // none; null for a null name.
  SAVED_GAME_FILE* find_or_add(const char* name);

 private:
  PTRARRAY entries;  // SAVED_GAME_FILE*
};

// The program-wide list; lives from start-up to exit.
extern SAVED_GAMES_LIST saved_games_list;

// The save's upkeep of the list: reads saved_games.dat from $SAVEDGAMES,
// fills the game's entry from the database (name, game date, folder, folder
// name, description, backup dates, main league) and writes the file back.
// False when the list cannot be written.
bool update_saved_game_entry(DATABASE* db);
