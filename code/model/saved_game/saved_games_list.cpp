// The saved-games list: its record, saved_games.dat and the save's upkeep of
// a game's entry.
#include "saved_games_list.h"

#include <strings.h>

#include <cstring>

#include "data_file.h"
#include "database.h"
#include "database_save.h"
#include "database_save_io.h"
#include "folder.h"
#include "league.h"
#include "saved_game_file.h"
#include "trace_log.h"
#include "world.h"

SAVED_GAMES_LIST saved_games_list;

// ---- The record

bool SAVED_GAME_FILE::read_version(DATA_DEVICE* device, int32 version)
{
  if (!device || version < SAVED_GAME_RECORD_VERSION_MIN || version > SAVED_GAME_RECORD_VERSION)
    return false;
  RECORD_FIELDS fields(device, false);
  return transfer_result(device, transfer(fields, version));
}

bool SAVED_GAME_FILE::write_version(DATA_DEVICE* device, int32 version)
{
  if (!device || version < SAVED_GAME_RECORD_VERSION_MIN || version > SAVED_GAME_RECORD_VERSION)
    return false;
  RECORD_FIELDS fields(device, true);
  return transfer_result(device, transfer(fields, version));
}

bool SAVED_GAME_FILE::transfer(RECORD_FIELDS& f, int32 v)
{
  f.text(game_name).text(folder_path).date(game_date);
  f.text(main_league_name).text(main_league_logo).text(league_logos_path);
  if (v >= SAVED_GAME_RECORD_FLAGS) {
    f.u8(favourite).u8(missing).text(folder_name).u8(last_loaded).date(last_loaded_at);
    f.text(description);
  }
  if (v >= SAVED_GAME_RECORD_BACKUPS)
    f.date(backup_date).date(backup_game_date);
  if (v == SAVED_GAME_RECORD_HOSTED_OLD) {
    RUFT_STRING dropped_text;
    int32 dropped_value = 0;
    f.u8(online_league_hosted).text(dropped_text).text(dropped_text).i32(hosted_league_id).i32(dropped_value);
  } else if (v > SAVED_GAME_RECORD_HOSTED_OLD) {
    f.u8(online_league_hosted).i32(hosted_league_id);
  }
  return f.ok();
}

// ---- The list

namespace {

constexpr const char* TAG = "saved_games_list";

bool has_game_folder_name(const RUFT_STRING& folder_name)
{
  const char* text = folder_name.c_str();
  const size_t length = text ? std::strlen(text) : 0;
  return length >= 3 && strcasecmp(text + length - 3, ".lg") == 0;
}

}  // namespace

void SAVED_GAMES_LIST::clear()
{
  for (int i = 0; i < entries.count; ++i)
    delete get(i);
  entries.remove_all();
}

bool SAVED_GAMES_LIST::read(FOLDER* folder)
{
  clear();
  int version = -1;
  int records = 0;
  DATA_FILE* file = nullptr;
  if (open_saved_game_file(folder, SAVED_GAMES_FILE_NAME, SAVED_GAMES_FILE_VERSION, &version, &records, &file,
                           TAG, nullptr) != SAVED_GAME_FILE_OK)
    return false;
  saved_games_current_file_version = version;
  bool ok = version >= SAVED_GAME_RECORD_VERSION_MIN && records >= 0;
  // Each record is read from the file; a damaged one ends the reading.
  for (int i = 0; ok && i < records; ++i) {
    auto* entry = new SAVED_GAME_FILE;
    entry->read_version_number = version;
    ok = entry->get_from_data_device(file);
    if (ok && !entry->missing && has_game_folder_name(entry->folder_name))
      entries.add(entry);
    else
      delete entry;
  }
  close_data_file(file);
  if (!ok)
    log_trace(TAG, "Damaged file: ", SAVED_GAMES_FILE_NAME);
  return ok;
}

bool SAVED_GAMES_LIST::write(FOLDER* folder) const
{
  if (!folder)
    return false;
  DATA_FILE* file = folder->open_data_file(SAVED_GAMES_FILE_NAME, DATA_FILE_WRITE, DATA_FILE_ORDER_BYTE, false);
  if (!file)
    return false;
  int records = 0;
  while (records < entries.count && get(records))
    ++records;
  bool ok = write_saved_game_file_header(file, SAVED_GAMES_FILE_NAME, SAVED_GAMES_FILE_VERSION, records, nullptr);
  for (int i = 0; ok && i < records; ++i)
    ok = get(i)->put_to_data_device(file);
  return close_data_file(file) && ok;
}

SAVED_GAME_FILE* SAVED_GAMES_LIST::find_or_add(const char* name)
{
  if (!name)
    return nullptr;
  for (int i = 0; i < entries.count; ++i) {
    SAVED_GAME_FILE* entry = get(i);
    if (entry && !entry->missing && strcasecmp(entry->game_name.c_str(), name) == 0)
      return entry;
  }
  auto* entry = new SAVED_GAME_FILE;
  entry->game_name.set(name);
  entries.add(entry);
  return entry;
}

// ---- The save's upkeep

bool update_saved_game_entry(DATABASE* db)
{
  FOLDER saved_games;
  if (!db || !db->game_folder || !saved_games.set("$SAVEDGAMES"))
    return false;
  saved_games_list.read(&saved_games);
  SAVED_GAME_FILE* entry = saved_games_list.find_or_add(db->display_name.c_str());
  if (!entry)
    return false;
  WORLD* world = db->world;
  entry->game_name = db->display_name;
  if (world)
    entry->game_date = world->current_date;
  entry->folder_path.set(db->game_folder->get_path());
  RUFT_STRING folder_name(db->display_name);
  const int path_length = entry->folder_path.get_length();
  if (path_length >= 3)
    folder_name.append(RUFT_STRING::construct_right(entry->folder_path, 3).c_str());
  entry->folder_name = folder_name;
  entry->description.clear();
  LEAGUE* main_league = world ? world->get_main_league() : nullptr;
  if (world) {
    if (main_league)
      entry->description = main_league->name;
    entry->description.append(", ");
    entry->description.append(world->current_date.format(2, true, nullptr));
    entry->backup_date = world->last_backup_time;
    entry->backup_game_date = world->last_backup_game_date;
  }
  if (main_league) {
    entry->main_league_name = main_league->name;
    entry->main_league_logo = main_league->logo_file_name;
    FOLDER* logos = db->get_folder(DBF_LEAGUE_LOGOS);
    entry->league_logos_path.set(logos ? logos->get_path() : "");
  }
  return saved_games_list.write(&saved_games);
}
