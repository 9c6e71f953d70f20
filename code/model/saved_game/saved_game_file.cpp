// The common header of saved-game files, the format versions and the table
// of saved-game files with their file hashes.
#include "saved_game_file.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "calendar_date.h"
#include "crypt_kit.h"
#include "data_file.h"
#include "database.h"
#include "folder.h"
#include "record_versions.h"
#include "trace_log.h"
#include "world.h"

PTRARRAY database_file_table;

// ---- Header

bool write_saved_game_file_header(DATA_FILE* file, const char* name, int version,
                                  int record_count, const CALENDAR_DATE* game_date)
{
  if (!file || !name)
    return false;
  for (char c : {'V', 'A', 'R', 'O'})
    if (!file->put_8bit(c))
      return false;
  for (int32 value : {SAVED_GAME_FILE_GENERATION, 11, 85, 78, 2})
    if (!file->put_32bit(value))
      return false;

  // The name, cut at 50 bytes, zero padded.
  char field[SAVED_GAME_FILE_NAME_SIZE] = {};
  size_t length = std::strlen(name);
  std::memcpy(field, name, length < sizeof field ? length : sizeof field);
  if (!file->put_bytes(field, SAVED_GAME_FILE_NAME_SIZE))
    return false;

  bool date_ok = game_date && game_date->day >= 1 && game_date->month >= 1 && game_date->year >= 1;
  int32 day = date_ok ? static_cast<uint8>(game_date->day) : 0;
  int32 month = date_ok ? static_cast<uint8>(game_date->month) : 0;
  int32 year = date_ok ? static_cast<uint16>(game_date->year) : 0;
  CALENDAR_DATE now;
  now.set_to_now();
  for (int32 value : {day, month, year, int32(now.day), int32(now.month), int32(now.year),
                      int32(now.hour), int32(now.minute), int32(now.second), int32(version),
                      int32(record_count)})
    if (!file->put_32bit(value))
      return false;

  uint8 tail[50] = {0x01, 0x30, 0x32};
  if (!file->put_bytes(tail, sizeof tail))
    return false;
  return file->put_32bit(SAVED_GAME_FILE_END_MARKER);
}

namespace {
// All four bytes of a 32-bit value, swapped by the device's rule; a value
// cut short at the end of the file fails.
bool read_int32(DATA_FILE* file, int32* out)
{
  int32 value = 0;
  if (!file->get_32bit_whole(value))
    return false;
  *out = value;
  return true;
}
}  // namespace

bool read_saved_game_file_header(DATA_FILE* file, const char* expected_name, int* version,
                                 int* record_count)
{
  int dummy_version = 0, dummy_count = 0;
  if (!version)
    version = &dummy_version;
  if (!record_count)
    record_count = &dummy_count;
  *version = -1;
  *record_count = -1;
  if (!file || !expected_name)
    return false;
  if (file->get_size() == 0) {
    *record_count = 0;
    return true;
  }
  SAVED_GAME_FILE_HEADER header;
  if (!file->read_fully(header.magic, 4))
    return false;
  if (!read_int32(file, &header.generation))
    return false;
  for (int32& value : header.constants)
    if (!read_int32(file, &value))
      return false;
  if (!file->read_fully(header.file_name, SAVED_GAME_FILE_NAME_SIZE))
    return false;
  char stored[SAVED_GAME_FILE_NAME_SIZE + 1] = {};
  std::memcpy(stored, header.file_name, SAVED_GAME_FILE_NAME_SIZE);
  if (std::strcmp(stored, expected_name) != 0)
    return false;
  int32 ignored = 0;
  for (int i = 0; i < 9; ++i)
    if (!read_int32(file, &ignored))
      return false;
  int32 value = 0;
  if (!read_int32(file, &value))
    return false;
  *version = value;
  if (!read_int32(file, &value))
    return false;
  *record_count = value;
  uint8 tail[50];
  if (!file->read_fully(tail, sizeof tail))
    return false;
  if (!read_int32(file, &value))
    return false;
  return value == SAVED_GAME_FILE_END_MARKER;
}

int get_saved_game_file_generation(FOLDER* folder, const char* name)
{
  if (!folder || !name)
    return -1;
  DATA_FILE* file = folder->open_data_file(name, DATA_FILE_READ, DATA_FILE_ORDER_BYTE, false);
  if (!file)
    return -1;
  int result = -1;
  if (file->get_size() > 0) {
    char magic[4] = {};
    int32 generation = 0, ignored = 0;
    bool ok = file->read_fully(magic, 4) && std::memcmp(magic, "VARO", 4) == 0 &&
              read_int32(file, &generation) && read_int32(file, &ignored) &&
              read_int32(file, &ignored) && read_int32(file, &ignored);
    if (ok)
      result = generation;
  }
  close_data_file(file);
  return result;
}

const char* get_saved_game_file_status_text(SAVED_GAME_FILE_STATUS status)
{
  switch (status) {
    case SAVED_GAME_FILE_OK:
      return "";
    case SAVED_GAME_FILE_MISSING:
      return "Could not open file.";
    case SAVED_GAME_FILE_EMPTY:
      return "Could not load file. It exists but does not contain any data (file size = 0 bytes).";
    case SAVED_GAME_FILE_BAD_HEADER:
      return "Could not read file header.";
    case SAVED_GAME_FILE_NEWER:
      return NEWER_BUILD_MESSAGE;
  }
  return "";
}

SAVED_GAME_FILE_STATUS open_saved_game_file(FOLDER* folder, const char* name, int file_version,
                                            int* version, int* record_count, DATA_FILE** file,
                                            const char* log_section, RUFT_STRING* error_text)
{
  const char* section = log_section ? log_section : "open_saved_game_file";
  SAVED_GAME_FILE_STATUS status = SAVED_GAME_FILE_OK;
  DATA_FILE* opened = nullptr;
  if (file)
    *file = nullptr;
  if (folder && name)
    opened = folder->open_data_file(name, DATA_FILE_READ, DATA_FILE_ORDER_BYTE, false);
  if (!opened) {
    status = SAVED_GAME_FILE_MISSING;
  } else if (opened->get_size() == 0) {
    status = SAVED_GAME_FILE_EMPTY;
  } else if (!read_saved_game_file_header(opened, name, version, record_count)) {
    status = SAVED_GAME_FILE_BAD_HEADER;
  } else if (version && *version > file_version) {
    status = SAVED_GAME_FILE_NEWER;
  }
  if (status != SAVED_GAME_FILE_OK) {
    close_data_file(opened);
    const char* text = get_saved_game_file_status_text(status);
    log_trace(section, status == SAVED_GAME_FILE_NEWER ? NEWER_BUILD_LOG_LINE : text,
              name ? name : "");
    if (error_text)
      error_text->set(text);
    return status;
  }
  if (file)
    *file = opened;
  else
    close_data_file(opened);
  return SAVED_GAME_FILE_OK;
}

void set_current_file_versions(WORLD* world)
{
  world_current_file_version = WORLD_FILE_VERSION;
  coaches_current_file_version = COACHES_FILE_VERSION;
  faces_current_file_version = FACES_FILE_VERSION;
  human_managers_current_file_version = HUMAN_MANAGERS_FILE_VERSION;
  messages_current_file_version = MESSAGES_FILE_VERSION;
  names_current_file_version = NAMES_FILE_VERSION;
  offers_current_file_version = OFFERS_FILE_VERSION;
  parks_current_file_version = PARKS_FILE_VERSION;
  players_current_file_version = PLAYERS_FILE_VERSION;
  scouting_current_file_version = SCOUTING_FILE_VERSION;
  teams_current_file_version = TEAMS_FILE_VERSION;
  trades_current_file_version = TRADES_FILE_VERSION;
  weather_current_file_version = WEATHER_FILE_VERSION;
  saved_games_current_file_version = SAVED_GAMES_FILE_VERSION;
  storylines_current_file_version = STORYLINES_FILE_VERSION;
  ongoing_stories_current_file_version = ONGOING_STORIES_FILE_VERSION;
  kx_current_file_version = KX_FILE_VERSION;
  game_current_file_version = GAME_FILE_VERSION;
  server_messages_current_file_version = SERVER_MESSAGES_FILE_VERSION;
  set_written_record_versions();
  if (world)
    world->format = 2;
}

// ---- Table of saved-game files

namespace {
void delete_file_info(void* item) { delete static_cast<DATABASE_FILE_INFO*>(item); }
}  // namespace

void build_database_file_table()
{
  struct ENTRY {
    const char* name;
    bool required, online, mandatory;
  };
  static const ENTRY entries[] = {
      {"world.dat", true, true, true},         {"coaches.dat", true, true, true},
      {"faces.dat", false, true, false},       {"players.dat", true, true, true},
      {"retired.dat", true, true, true},       {"teams.dat", true, true, true},
      {"names.dat", true, true, true},         {"human_managers.dat", true, true, true},
      {"parks.dat", true, true, true},         {"weather.dat", true, true, true},
      {"messages.dat", true, true, true},      {"offers.dat", true, true, true},
      {"trades.dat", true, true, true},        {"scouting.dat", true, true, true},
      {"storylines.dat", false, true, false},  {"games_in_progress.dat", false, false, false},
      {"text_data.dat", true, true, true},
  };
  database_file_table.item_callback = delete_file_info;
  database_file_table.delete_all();
  for (const ENTRY& entry : entries) {
    auto* info = new DATABASE_FILE_INFO;
    info->name.set(entry.name);
    info->required = entry.required;
    info->online_league_file = entry.online;
    info->online_league_mandatory = entry.mandatory;
    database_file_table.add(info);
  }
}

DATABASE_FILE_INFO* find_database_file_info(const char* name)
{
  if (!name)
    return nullptr;
  RUFT_STRING wanted(name);
  for (int i = 0; i < database_file_table.count; ++i) {
    auto* info = static_cast<DATABASE_FILE_INFO*>(database_file_table.get(i));
    if (info && info->name.compare_to(wanted, true) == 0)
      return info;
  }
  return nullptr;
}

void clear_database_file_hashes()
{
  for (int i = 0; i < database_file_table.count; ++i) {
    auto* info = static_cast<DATABASE_FILE_INFO*>(database_file_table.get(i));
    if (info)
      info->hash.clear();
  }
}

bool hash_file_sha1(FOLDER* folder, const char* name, RUFT_STRING* out)
{
  if (!folder || !name || !out)
    return false;
  FILE* stream = folder->open_file(name, "rb");
  if (!stream)
    return false;
  std::string bytes;
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, stream)) > 0)
    bytes.append(buffer, n);
  bool read_ok = !std::ferror(stream);
  close_file(stream);
  if (!read_ok)
    return false;
  HASH_KIT hash;
  hash.set_algorithm("sha1");
  hash.set_encoding("hex");
  return hash.hash_bytes(bytes.data(), bytes.size(), out);
}

bool DATABASE::set_hash_for_database_file_from_file(FOLDER* folder, const char* name)
{
  if (!name)
    return false;
  DATABASE_FILE_INFO* info = find_database_file_info(name);
  if (!info)
    return false;
  info->hash.clear();
  const char* tag = "set_hash_for_database_file_from_file";
  RUFT_STRING path(folder ? folder->get_full_path(name) : name);
  log_trace(tag, path.c_str());
  log_trace(tag, "DATABASE::set_hash_for_database_file_from_file - PATH is:", path.c_str());
  kit_set_verbose_logging(true);
  RUFT_STRING digest;
  if (!hash_file_sha1(folder, name, &digest)) {
    log_trace(tag, "Chilkat error is:  ", "could not read the file",
              kit_get_verbose_logging() ? "TRUE" : "FALSE");
    return false;
  }
  info->hash = digest;
  return true;
}

bool DATABASE::validate_database_file_hash(FOLDER* folder, const char* name)
{
  if (name) {
    DATABASE_FILE_INFO* info = find_database_file_info(name);
    if (info && !info->hash.is_empty()) {
      RUFT_STRING digest;
      if (hash_file_sha1(folder, name, &digest) && digest == info->hash)
        return true;
    }
  }
  log_trace("validate_database_file_hash", "DATABASE::validate_database_file_hash - ERROR!",
            name ? name : "");
  return protection_mode == 2;
}
