// DATABASE::load_world: reads every file of a saved game in its fixed order
// (world, text data, protected-mode file, names, teams, parks, weather,
// injuries, coaches, players, scouting, managers, offers, trades, messages,
// storylines, games in progress, faces), with the repairs of load_repairs.h.
#include <algorithm>
#include <cstring>
#include <functional>

#include "coach.h"
#include "contract_offer.h"
#include "crypt_kit.h"
#include "data_file.h"
#include "database.h"
#include "database_load.h"
#include "database_save.h"
#include "database_save_io.h"
#include "date_texts.h"
#include "game_files.h"
#include "games_in_progress_file.h"
#include "human_manager.h"
#include "injury.h"
#include "load_repairs.h"
#include "load_services.h"
#include "mail_message.h"
#include "msgbox.h"
#include "park.h"
#include "person_name.h"
#include "player.h"
#include "record_list.h"
#include "progress_feedback.h"
#include "saved_game_file.h"
#include "scheduled_game.h"
#include "storyline_engine.h"
#include "team.h"
#include "text_database.h"
#include "trace_log.h"
#include "trade.h"
#include "translation.h"
#include "weather.h"
#include "world.h"
#include "zip_kit.h"

bool load_storylines(DATABASE* db);

namespace {

void show_load_step(const char* text)
{
  set_progress_bar(translate(1, text), false, -1, true);
  set_progress_bar(nullptr, true, -1, false);
}

// One record file opened at its body.
struct RECORD_FILE {
  DATA_FILE* file = nullptr;
  int count = 0;
  bool skipped = false;  // an optional file that is missing
  ~RECORD_FILE() { close_data_file(file); }
};

// Opens a record file by the common pattern. False fails the step; an
// optional missing file returns true with skipped set.
bool open_record_file(DATABASE* db, const char* name, bool optional, bool hashed,
                      int max_version, int32* version, const char* tag, RECORD_FILE* out,
                      bool empty_allowed = false)
{
  FOLDER* folder = db->game_folder;
  if (!folder)
    return false;
  if (optional && !folder->file_exists(name)) {
    out->skipped = true;
    return true;
  }
  out->file = folder->open_data_file(name, DATA_FILE_READ, DATA_FILE_ORDER_BYTE, false);
  if (!out->file) {
    log_trace(tag, "Could not load file.", name);
    return false;
  }
  int mode = DATABASE::protection_mode;
  if (hashed && mode >= 1 && mode <= 3 && !db->validate_database_file_hash(folder, name)) {
    log_trace(tag, "Could not load file - error 2", name);
    return false;
  }
  if (out->file->get_size() == 0) {
    if (empty_allowed) {
      out->skipped = true;
      return true;
    }
    log_trace(tag,
              "Could not load file. It exists but does not contain any data (file size = 0 "
              "bytes).",
              name);
    return false;
  }
  if (world_current_file_version < WORLD_FILE_V_HEADERS) {
    // Older files have no header, only its record count.
    int32 count = 0;
    if (!out->file->get_32bit(count) || count < 0 ||
        static_cast<uint64>(count) > out->file->get_size())
      return false;
    out->count = count;
    return true;
  }
  // The header's stored name, end marker and version refuse a foreign file;
  // its magic is left to world.dat's generation check.
  int count = 0;
  if (!read_saved_game_file_header(out->file, name, version, &count) || count < -1) {
    log_trace(tag, "Could not read file header.", name);
    return false;
  }
  if (*version > max_version) {
    db->load_error_text.set(translate(1, NEWER_BUILD_MESSAGE));
    log_trace(tag, NEWER_BUILD_LOG_LINE, name);
    return false;
  }
  // Every record takes at least one byte: a larger count is damage, and
  // must not size any list.
  if (count > 0 && static_cast<uint64>(count) > out->file->get_size()) {
    log_trace(tag, "Could not read file header.", name);
    return false;
  }
  out->count = count;
  return true;
}

// Reads count records into list, each handed to after_read once appended.
template <typename T>
bool read_records(DATA_FILE* file, int count, PTRARRAY& list,
                  const std::function<void(T*)>& after_read = nullptr)
{
  // Every record takes at least a byte: a larger count is damage.
  if (count > 0 && !file->can_hold(count, 1))
    return false;
  for (int i = 0; i < count; ++i) {
    auto* record = new T;
    if (!record->get_from_data_device(file)) {
      // A record cut short or unreadable: the file is damaged and the step
      // fails (the loader then offers the restore of the previous save).
      delete record;
      file->set_error(true);
      return false;
    }
    list.add(record);
    if (after_read)
      after_read(record);
  }
  return true;
}

}  // namespace

namespace {

// ---- The steps. Each returns false with *error set to fail the load.

bool load_world_file(DATABASE* db, RUFT_STRING* error)
{
  const char* tag = "load_world";
  show_load_step("Loading leagues");
  log_trace("DATABASE::load_world", "Loading world");
  *error = translate(1, "Could not load world file");
  FOLDER* folder = db->game_folder;
  if (!folder) {
    log_trace(tag, "Could not load file. saved_game_path not set.");
    return false;
  }
  if (!folder->file_exists("world.dat")) {
    log_trace(tag, "Could not load file. It does not exist!");
    return false;
  }
  db->world->story_container = db->storyline_engine;
  RECORD_FILE world_file;
  world_file.file = folder->open_data_file("world.dat", DATA_FILE_READ, DATA_FILE_ORDER_BYTE, false);
  if (!world_file.file) {
    log_trace(tag, "Could not load file.");
    return false;
  }
  int mode = DATABASE::protection_mode;
  if (mode >= 1 && mode <= 3 && !db->validate_database_file_hash(folder, "world.dat")) {
    log_trace(tag, "Could not load file - error 2");
    return false;
  }
  if (world_file.file->get_size() == 0) {
    log_trace(tag,
              "Could not load file. It exists but does not contain any data (file size = 0 "
              "bytes).");
    return false;
  }
  // The product generation from the file's own start (read once, buffered).
  int generation = -1;
  {
    char magic[4] = {};
    int32 value = 0;
    if (world_file.file->read_fully(magic, 4) && std::memcmp(magic, "VARO", 4) == 0 &&
        world_file.file->get_32bit_whole(value))
      generation = value;
    world_file.file->seek(0);
  }
  if (generation > 9) {
    int count = 0;
    if (!read_saved_game_file_header(world_file.file, "world.dat", &world_current_file_version,
                                     &count)) {
      log_trace(tag, "Could not read file header.");
      return false;
    }
  } else {
    // Generations 9 and older have no header; this program reads none of them.
    log_trace(tag, "Could not read file header.");
    return false;
  }
  if (world_current_file_version > WORLD_FILE_VERSION) {
    db->load_error_text.set(translate(1, NEWER_BUILD_MESSAGE));
    log_trace(tag, NEWER_BUILD_LOG_LINE);
    return false;
  }
  if (world_current_file_version >= WORLD_FILE_V_NAME_POOLS)
    db->clear_nation_name_pools();
  if (!db->world->get_from_data_device(world_file.file)) {
    log_trace(tag, "Could not read file data.");
    return false;
  }
  if (db->world->league_file_name.is_empty())
    db->world->league_file_name = db->game_folder_name;
  if (db->world->game_folder_text.is_empty())
    db->world->game_folder_text = db->game_folder_name;
  if (load_services.update_saved_games_entry)
    load_services.update_saved_games_entry(db);
  if (db->world->nations.count == 0 && load_services.import_default_world_data)
    load_services.import_default_world_data(db->world);
  return true;
}

bool load_text_data(DATABASE* db, RUFT_STRING* error)
{
  if (!db->text_database_active)
    return true;
  show_load_step("Loading text data file");
  db->close_sql_db();
  FOLDER temp;
  bool unzip_failed = false;
  if (goto_saved_games_folder(&temp, db->game_folder_name.c_str(), true) &&
      temp.move_down("temp", true)) {
    if (!delete_files_matching(&temp, "text_data", 3))
      log_trace("load_database", "Error: could not delete sqlite database in temp folder!");
    if (db->game_folder && db->game_folder->file_exists(TEXT_DATA_ARCHIVE_NAME)) {
      ZIP_ARCHIVE archive;
      if (!archive.open(db->game_folder->get_full_path(TEXT_DATA_ARCHIVE_NAME)) ||
          archive.unzip_all(temp.get_full_path()) < 0) {
        *error = translate(1, "Could not copy sqlite database to work folder!");
        unzip_failed = true;
      }
    }
  }
  if (!db->init_sql_db()) {
    *error = translate(1, "Could not initialize sqlite database!");
    return false;
  }
  return !unzip_failed;
}

bool load_protected_file(DATABASE* db, RUFT_STRING* error)
{
  int mode = DATABASE::protection_mode;
  if (mode != 1 && mode != 2)
    return true;
  bool kx = mode == 2;
  const char* tag = kx ? "load_kx_data" : "load_challenge_data";
  const char* name = kx ? "kx.dat" : "challenge.dat";
  log_trace(tag, kx ? "Loading kx data" : "Loading challenge data");
  bool ok = true;
  if (!db->protection_data) {
    log_trace(tag, kx ? "Loading kx data: error 1" : "Loading challenge data: error 1");
    ok = false;
  }
  DATA_FILE* file = nullptr;
  if (ok) {
    file = db->game_folder ? db->game_folder->open_data_file(name, DATA_FILE_READ,
                                                            DATA_FILE_ORDER_BYTE, false)
                           : nullptr;
    if (!file) {
      log_trace(tag, kx ? "Loading kx data: error 2" : "Loading challenge data: error 2");
      ok = false;
    } else if (file->get_size() == 0) {
      log_trace(tag,
                "Could not load file. It exists but does not contain any data (file size = 0 "
                "bytes).");
      ok = false;
    } else if (!read_saved_game_file_header(file, name, &kx_current_file_version, nullptr)) {
      log_trace(tag, kx ? "Loading kx data: error 3" : "Loading challenge data: error 3");
      ok = false;
    } else if (kx_current_file_version > KX_FILE_VERSION) {
      db->load_error_text.set(translate(1, NEWER_BUILD_MESSAGE));
      log_trace(tag, NEWER_BUILD_LOG_LINE);
      ok = false;
    }
  }
  if (ok && kx) {
    int32 last_day = 0;
    if (!file->get_32bit(last_day)) {
      log_trace("load_kx_data", "Could not load file: error 4");
      ok = false;
    }
  }
  if (ok && !db->protection_data->get_from_data_device(file)) {
    log_trace(tag, "Unable to load file: error 4");
    ok = false;
  }
  if (ok)
    db->protection_data->enter_world_hash();
  close_data_file(file);
  if (!ok) {
    log_trace("startup", kx ? "Could not load kx data" : "Could not load challenge data");
    *error = translate(1, kx ? "Could not load kx data file" : "Could not load challenge data file");
  }
  if (!db->validate_database_file_hash(db->game_folder, "world.dat") && mode != 2) {
    *error = translate(1, "Could not load world file: error 2");
    return false;
  }
  return ok;
}

// The outfit item templates belong to the pictures code; without their
// store the load goes on.
bool load_outfit_templates(DATABASE*, RUFT_STRING*)
{
  log_trace("startup", "Could not load outfit item templates");
  return true;
}

bool load_names(DATABASE* db, RUFT_STRING* error)
{
  show_load_step("Loading names");
  log_trace("load_names", "Loading names");
  *error = translate(1, "Could not load names file");
  if (db->world)
    for (int i = 0; i < db->world->nations.count; ++i)
      if (auto* nation = static_cast<NATION*>(db->world->nations.get(i)))
        nation->first_name_weight_total = nation->last_name_weight_total = 0;
  db->nickname_pool.remove_all();
  db->clear_nation_name_pools();
  for (auto& entry : db->name_map)
    delete entry.second;
  db->name_map.clear();
  delete_records<PERSON_NAME>(db->names);
  RECORD_FILE rf;
  if (!open_record_file(db, "names.dat", false, false, NAMES_FILE_VERSION,
                        &names_current_file_version, "load_names", &rf))
    return false;
  if (db->names.grow_step < 100)
    db->names.grow_step = 100;
  return read_records<PERSON_NAME>(rf.file, rf.count, db->names, [db](PERSON_NAME* name) {
    if (!database_app_services.card_mode_game_open && name->base_spelling.is_empty()) {
      name->base_spelling.set(name->is_first_name ? "Jim" : "Smith");
      name->base_spelling.trim_left();
      name->base_spelling.trim_right();
    }
    if (name->is_nick_name) {
      const RUFT_STRING& shown = language != 1 && !name->local_spelling.is_empty()
                                     ? name->local_spelling
                                     : name->base_spelling;
      if (shown == "Sambo")
        name->excluded = true;
      if (!name->excluded)
        db->nickname_pool.add(name);
    }
    PTRARRAY*& entry = db->name_map[name->base_spelling.c_str()];
    if (!entry)
      entry = new PTRARRAY;
    entry->add(name);
  });
}

bool load_teams(DATABASE* db, RUFT_STRING* error)
{
  show_load_step("Loading teams");
  log_trace("load_teams", "Loading teams");
  *error = translate(1, "Could not load teams file");
  db->min_team_id = db->max_team_id = -1;
  delete_records<TEAM>(db->teams);
  RECORD_FILE rf;
  if (!open_record_file(db, "teams.dat", false, true, TEAMS_FILE_VERSION,
                        &teams_current_file_version, "load_teams", &rf))
    return false;
  bool ok = read_records<TEAM>(rf.file, rf.count, db->teams, [db](TEAM* team) {
    if (db->min_team_id == -1 || team->team_id < db->min_team_id)
      db->min_team_id = team->team_id;
    if (db->max_team_id == -1 || team->team_id > db->max_team_id)
      db->max_team_id = team->team_id;
    repair_team_after_read(team);
  });
  if (ok && !team_ids_match_slots(db->teams)) {
    log_trace("load_teams", "Team id does not match its slot");
    ok = false;
  }
  if (ok)
    repair_teams_after_load(db);
  return ok;
}

bool load_parks(DATABASE* db, RUFT_STRING* error)
{
  show_load_step("Loading ballparks");
  log_trace("load_parks", "Loading parks");
  *error = translate(1, "Could not load ballparks file");
  delete_records<PARK>(db->parks);
  RECORD_FILE rf;
  if (!open_record_file(db, "parks.dat", false, false, PARKS_FILE_VERSION,
                        &parks_current_file_version, "load_parks", &rf))
    return false;
  bool ok = read_records<PARK>(rf.file, rf.count, db->parks, [](PARK* park) {
    if (!park->defaults_set)
      park->init_defaults();
  });
  for (int i = 0; ok && i < db->teams.count; ++i)
    if (auto* team = static_cast<TEAM*>(db->teams.get(i)))
      if (team->park_id > db->parks.count)
        team->park_id = 1;
  return ok;
}

bool load_weather(DATABASE* db, RUFT_STRING* error)
{
  show_load_step("Loading weather data");
  log_trace("load_weather", "Loading weather");
  *error = translate(1, "Could not load weather file");
  delete_records<WEATHER>(db->weather);
  RECORD_FILE rf;
  if (!open_record_file(db, "weather.dat", true, false, WEATHER_FILE_VERSION,
                        &weather_current_file_version, "load_weather", &rf))
    return false;
  if (rf.skipped) {
    // Without a stored table the parks start from their defaults; the
    // reference weather table arrives with the reference data.
    log_trace("load_weather", "No weather.dat, using the reference weather table");
    if (load_services.import_weather)
      load_services.import_weather(db);
    for (int i = 0; i < db->parks.count; ++i)
      if (auto* park = static_cast<PARK*>(db->parks.get(i)))
        park->init_defaults();
    return true;
  }
  return read_records<WEATHER>(rf.file, rf.count, db->weather);
}

bool load_injuries(DATABASE* db, RUFT_STRING* error)
{
  if (DATABASE::protection_mode == 2)
    return true;
  show_load_step("Loading injuries");
  *error = translate(1, "Could not load injuries file");
  if (load_services.load_injuries && !load_services.load_injuries(db))
    return false;
  show_load_step("Loading off-fields injuries");
  *error = translate(1, "Could not load off-fields injuries file");
  for (int i = 0; i < db->off_field_injuries.count; ++i)
    delete static_cast<OFF_FIELD_INJURY*>(db->off_field_injuries.get(i));
  db->off_field_injuries.remove_all();
  return db->import_off_field();
}

bool load_coaches(DATABASE* db, RUFT_STRING* error)
{
  show_load_step("Loading coaches");
  log_trace("load_coaches", "Loading coaches");
  *error = translate(1, "Could not load coaches file");
  db->active_coaches.remove_all();
  delete_records<COACH>(db->coaches);
  RECORD_FILE rf;
  if (!open_record_file(db, "coaches.dat", false, true, COACHES_FILE_VERSION,
                        &coaches_current_file_version, "load_coaches", &rf))
    return false;
  bool ok = read_records<COACH>(rf.file, rf.count, db->coaches,
                                [db](COACH* coach) { repair_coach_after_read(db, coach); });
  if (ok)
    repair_coaches_after_load(db);
  return ok;
}

// The stamp of players.dat: "<count>-YYYY-MM-DD hh:mm:ss", enciphered.
bool read_player_stamp(DATABASE* db, DATA_FILE* file, int* count)
{
  const char* tag = "load_players";
  RUFT_STRING token;
  if (!token.get_from_data_device(file) || token.is_empty()) {
    log_trace(tag, "Error 2");
    return false;
  }
  RUFT_STRING plain;
  decrypt_string(&plain, &shared_crypt, token.c_str());
  const char* text = plain.c_str();
  const char* dash = std::strchr(text, '-');
  if (!dash || dash == text) {
    log_trace(tag, "Error 3");
    return false;
  }
  *count = std::atoi(text);
  CALENDAR_DATE stamp{0, 0, 0};
  parse_date_string(&stamp, RUFT_STRING(dash + 1));
  if (stamp.day < 1 || stamp.month < 1 || stamp.year < 1) {
    log_trace(tag, "Error 4");
    return false;
  }
  CALENDAR_DATE& saved = db->save_timestamp;
  if (saved.day < 1 || saved.month < 1 || saved.year < 1) {
    saved = stamp;
    return true;
  }
  if (saved.year != stamp.year || saved.day != stamp.day || saved.month != stamp.month ||
      saved.hour != stamp.hour || saved.minute != stamp.minute || saved.second != stamp.second) {
    log_trace(tag, "Error 5");
    return false;
  }
  return *count >= 0;
}

bool load_players(DATABASE* db, RUFT_STRING* error)
{
  show_load_step("Loading players");
  log_trace("load_players", "Loading players");
  *error = translate(1, "Could not load players file");
  db->active_players.remove_all();
  db->loaned_players.remove_all();
  db->selected_players.remove_all();
  delete_records<PLAYER>(db->players);
  player_card_mode_io = DATABASE::protection_mode == 2;
  RECORD_FILE active;
  bool ok = open_record_file(db, "players.dat", false, true, PLAYERS_FILE_VERSION,
                             &players_current_file_version, "load_players", &active);
  int count = active.count;
  if (ok && world_current_file_version >= WORLD_FILE_V_PLAYER_STAMP)
    ok = read_player_stamp(db, active.file, &count) &&
         static_cast<uint64>(count) <= active.file->get_size();
  if (db->players.grow_step < 1000)
    db->players.grow_step = 1000;
  ok = ok && read_records<PLAYER>(active.file, count, db->players);
  set_progress_bar(nullptr, true, -1, false);
  if (ok) {
    RECORD_FILE retired;
    // retired.dat has no size check: an empty one holds no players.
    ok = open_record_file(db, "retired.dat", true, false, PLAYERS_FILE_VERSION,
                          &players_current_file_version, "load_players", &retired, true);
    if (ok && !retired.skipped) {
      if (db->players.grow_step < retired.count + 100)
        db->players.grow_step = std::min(retired.count + 100, 100000);
      ok = read_records<PLAYER>(retired.file, retired.count, db->players,
                                [](PLAYER* player) { player->clear_contract_offers(); });
    }
  }
  db->players.grow_step = 1000;
  player_card_mode_io = false;
  if (ok)
    repair_players_after_load(db);
  return ok;
}

bool load_scouting(DATABASE* db, RUFT_STRING* error)
{
  show_load_step("Loading scouting sets");
  log_trace("clear_scouting_sets", "Closing scouting set objects");
  db->scouting_set.clear();
  log_trace("load_scouting_sets", "Loading scouting_sets");
  *error = translate(1, "Could not load scouting file");
  RECORD_FILE rf;
  if (!open_record_file(db, "scouting.dat", true, false, SCOUTING_FILE_VERSION,
                        &scouting_current_file_version, "load_scouting_sets", &rf))
    return false;
  if (rf.skipped)
    return true;
  if (scouting_current_file_version >= SCOUTING_FILE_V_OWN_SET) {
    DATABASE_LOCK guard(db);
    return db->scouting_set.get_from_data_device(rf.file);
  }
  // Older files hold every set; only the association's is kept.
  for (int i = 0; i < rf.count; ++i) {
    SCOUTING_SET set;
    if (!set.get_from_data_device(rf.file))
      return false;
    if (set.owner_id == -1 && set.second_id == 0) {
      DATABASE_LOCK guard(db);
      db->scouting_set.owner_id = -1;
      db->scouting_set.take_reports(set);
    }
  }
  return true;
}

bool load_managers(DATABASE* db, RUFT_STRING* error)
{
  show_load_step("Loading managers");
  log_trace("load_human_managers", "Loading human_managers");
  *error = translate(1, "Could not load managers file");
  db->current_manager = nullptr;
  db->manager_to_select = nullptr;
  delete_records<HUMAN_MANAGER>(db->human_managers);
  RECORD_FILE rf;
  if (!open_record_file(db, "human_managers.dat", true, true, HUMAN_MANAGERS_FILE_VERSION,
                        &human_managers_current_file_version, "load_human_managers", &rf))
    return false;
  int position = 0;
  bool ok = rf.skipped || read_records<HUMAN_MANAGER>(rf.file, rf.count, db->human_managers,
                                                      [db, &position](HUMAN_MANAGER* m) {
                                                        repair_manager_after_read(db, m,
                                                                                  ++position);
                                                      });
  if (!ok)
    return false;
  choose_current_manager_after_load(db);
  if (!db->current_manager)
    create_default_manager(db);
  db->update_current_league_and_team(false);
  return true;
}

bool load_offers(DATABASE* db, RUFT_STRING* error)
{
  if (DATABASE::protection_mode == 2)
    return true;
  show_load_step("Loading contract offers");
  log_trace("load_contract_offers", "Loading contract_offers");
  *error = translate(1, "Could not load offers file");
  for (int i = 0; i < db->players.count; ++i)
    if (auto* player = static_cast<PLAYER*>(db->players.get(i)))
      player->contract_offers.remove_all();
  delete_records<CONTRACT_OFFER>(db->contract_offers);
  RECORD_FILE rf;
  if (!open_record_file(db, "offers.dat", true, true, OFFERS_FILE_VERSION,
                        &offers_current_file_version, "load_contract_offers", &rf))
    return false;
  bool ok = rf.skipped ||
            read_records<CONTRACT_OFFER>(rf.file, rf.count, db->contract_offers,
                                         [db](CONTRACT_OFFER* offer) { filter_contract_offer(db, offer); });
  if (ok && load_services.sort_contract_offers)
    for (int i = 0; i < db->players.count; ++i)
      if (auto* player = static_cast<PLAYER*>(db->players.get(i)))
        load_services.sort_contract_offers(&player->contract_offers);
  return ok;
}

bool load_trades(DATABASE* db, RUFT_STRING* error)
{
  if (DATABASE::protection_mode == 2)
    return true;
  show_load_step("Loading trades");
  log_trace("load_trades", "Loading trades");
  *error = translate(1, "Could not load trades file");
  DATABASE_LOCK guard(db);
  delete_records<TRADE>(db->trades);
  delete_records<TRADE_LOG>(db->trade_logs);
  RECORD_FILE rf;
  if (!open_record_file(db, "trades.dat", true, true, TRADES_FILE_VERSION,
                        &trades_current_file_version, "load_trades", &rf))
    return false;
  if (rf.skipped)
    return true;
  if (!read_records<TRADE>(rf.file, rf.count, db->trades))
    return false;
  if (trades_current_file_version < TRADES_FILE_V_LOGS)
    return true;
  int32 logs = 0;
  return rf.file->get_count(logs, 1) &&
         read_records<TRADE_LOG>(rf.file, logs, db->trade_logs);
}

bool load_messages(DATABASE* db, RUFT_STRING* error)
{
  show_load_step("Loading messages");
  log_trace("load_messages", "Loading messages");
  *error = translate(1, "Could not load messages file");
  delete_records<MAIL_MESSAGE>(db->messages);
  delete_records<MESSAGE_RECIPIENT>(db->message_recipients);
  FOLDER* folder = db->game_folder;
  if (!folder || !folder->file_exists("messages.dat"))
    return true;
  RECORD_FILE rf;
  rf.file = folder->open_data_file("messages.dat", DATA_FILE_READ, DATA_FILE_ORDER_BYTE, false);
  if (!rf.file)
    return true;
  if (rf.file->get_size() == 0)
    return false;
  int count = 0;
  if (world_current_file_version < WORLD_FILE_V_HEADERS) {
    int32 raw = 0;
    if (!rf.file->get_32bit(raw) || raw < 0)
      return false;
    count = raw;
  } else {
    if (!read_saved_game_file_header(rf.file, "messages.dat", &messages_current_file_version,
                                     &count))
      return true;  // an unreadable header skips the messages
    if (messages_current_file_version > MESSAGES_FILE_VERSION) {
      db->load_error_text.set(translate(1, NEWER_BUILD_MESSAGE));
      log_trace("load_messages", NEWER_BUILD_LOG_LINE);
      return false;
    }
  }
  if (!read_records<MAIL_MESSAGE>(rf.file, count, db->messages))
    return false;
  // A count below 1 ends the step; one the file cannot hold is damage.
  int32 recipients = 0;
  if (!rf.file->get_32bit(recipients) || (recipients > 0 && !rf.file->can_hold(recipients, 1)))
    return false;
  for (int i = 0; i < recipients; ++i) {
    auto* recipient = new MESSAGE_RECIPIENT;
    if (!recipient->get_from_data_device(rf.file)) {
      delete recipient;
      return false;
    }
    if (recipient->message_id < 1 || recipient->message_id > db->messages.count ||
        !db->messages.get(recipient->message_id - 1)) {
      delete recipient;
      continue;
    }
    db->message_recipients.add(recipient);
  }
  return true;
}

bool load_storyline_step(DATABASE* db, RUFT_STRING* error)
{
  if (DATABASE::protection_mode == 2)
    return true;
  show_load_step("Loading storylines");
  *error = translate(1, "Could not load storyline file");
  return load_storylines(db);
}

// Every problem of games_in_progress.dat only skips the rest of the file.
void load_games_in_progress(DATABASE* db)
{
  if (DATABASE::protection_mode == 2 || !db->world)
    return;
  show_load_step("Loading games in progress");
  log_trace("load_games_in_progress", "Loading games_in_progress");
  WORLD* world = db->world;
  for (int i = 0; i < world->live_ticker.count; ++i)
    delete static_cast<LIVE_TICKER_ITEM*>(world->live_ticker.get(i));
  world->live_ticker.remove_all();
  RECORD_FILE rf;
  if (!open_record_file(db, GAMES_IN_PROGRESS_FILE_NAME, true, false, WORLD_FILE_VERSION,
                        &world_current_file_version, "load_games_in_progress", &rf) ||
      rf.skipped)
    return;
  DATA_FILE* file = rf.file;
  RECORD_FIELDS f(file, false);
  transfer_rts_state(f, *world);
  world->rts_speed = 0;
  int32 games = 0;
  // Each game: its id, its park and its start option.
  if (!f.list_count(games, 4 + 4 + 1).ok())
    return;
  for (int32 g = 0; g < games; ++g) {
    GAME_IN_PROGRESS_ENTRY entry;
    transfer_game_in_progress_entry(f, entry);
    if (!f.ok())
      return;
    // The game's record can only be read by the game engine, and only for a
    // game of the schedule.
    const int32 id = entry.scheduled_game_id;
    auto* scheduled = id > 0 && id <= world->scheduled_games.count
                          ? static_cast<SCHEDULED_GAME*>(world->scheduled_games.get(id - 1))
                          : nullptr;
    if (!scheduled || !load_services.read_game_in_progress) {
      log_trace("load_games_in_progress", "Games in progress skipped");
      return;
    }
    scheduled->in_progress = true;
    if (!load_services.read_game_in_progress(db, scheduled, entry.park_id, entry.start_option, file))
      return;
  }
  if (games > 0 && load_services.link_games_in_progress)
    load_services.link_games_in_progress(world);
  // Each item: its text's count, the values, the flag.
  int32 items = 0;
  if (!f.list_count(items, 4 + static_cast<int64>(sizeof(LIVE_TICKER_ITEM::values_a)) + 8 + 2 + 1 + 4).ok())
    return;
  for (int32 i = 0; i < items; ++i) {
    auto* item = new LIVE_TICKER_ITEM;
    transfer_live_ticker_item(f, *item);
    if (!f.ok()) {
      delete item;
      return;
    }
    world->live_ticker.add(item);
  }
}

// Ongoing stories of saves older than WORLD_FILE_V_STORIES_IN_WORLD (the
// engine's own file).
bool load_ongoing_stories(DATABASE* db, RUFT_STRING* error)
{
  STORYLINE_ENGINE* engine = db->storyline_engine;
  if (world_current_file_version >= WORLD_FILE_V_STORIES_IN_WORLD || !engine || !load_services.count_ongoing_stories ||
      !load_services.read_ongoing_story || load_services.count_ongoing_stories(engine) > 0)
    return true;
  show_load_step("Loading ongoing stories");
  if (load_services.clear_ongoing_stories)
    load_services.clear_ongoing_stories(engine);
  log_trace("load_ongoing_stories", "Loading ongoing_stories");
  *error = translate(1, "Could not load ongoing stories file");
  FOLDER* folder = db->game_folder;
  if (!folder || !folder->file_exists("ongoingstories.dat"))
    return true;
  DATA_FILE* file =
      folder->open_data_file("ongoingstories.dat", DATA_FILE_READ, DATA_FILE_ORDER_BYTE, false);
  if (!file)
    return false;
  bool ok = file->get_size() != 0;
  int count = 0;
  ok = ok && read_saved_game_file_header(file, "ongoingstories.dat",
                                         &ongoing_stories_current_file_version, &count);
  if (ok && ongoing_stories_current_file_version > ONGOING_STORIES_FILE_VERSION) {
    db->load_error_text.set(translate(1, NEWER_BUILD_MESSAGE));
    log_trace("load_ongoing_stories", NEWER_BUILD_LOG_LINE);
    ok = false;
  }
  ok = ok && (count <= 0 || file->can_hold(count, 1));
  for (int i = 0; ok && i < count; ++i)
    ok = load_services.read_ongoing_story(engine, file);
  close_data_file(file);
  return ok;
}

// A broken face record only stops the reading of faces.
bool load_faces(DATABASE* db, RUFT_STRING* error)
{
  show_load_step("Loading faces");
  log_trace("load_faces", "Loading faces");
  *error = translate(1, "Could not load faces file");
  FOLDER* folder = db->game_folder;
  if (!folder || !folder->file_exists("faces.dat"))
    return true;
  RECORD_FILE rf;
  rf.file = folder->open_data_file("faces.dat", DATA_FILE_READ, DATA_FILE_ORDER_BYTE, false);
  if (!rf.file)
    return true;
  if (rf.file->get_size() == 0) {
    log_trace("load_faces",
              "Could not load file. It exists but does not contain any data (file size = 0 "
              "bytes).");
    return true;
  }
  int count = 0;
  if (world_current_file_version < WORLD_FILE_V_HEADERS) {
    int32 raw = 0;
    if (!rf.file->get_32bit(raw)) {
      log_trace("load_faces", "Could not read file size!");
      return false;
    }
    count = raw;
  } else if (!read_saved_game_file_header(rf.file, "faces.dat", &faces_current_file_version,
                                          &count)) {
    log_trace("load_faces", "Could not read file header!");
    return false;
  } else if (faces_current_file_version > FACES_FILE_VERSION) {
    db->load_error_text.set(translate(1, NEWER_BUILD_MESSAGE));
    log_trace("load_faces", NEWER_BUILD_LOG_LINE);
    return false;
  }
  if (count > 0 && !rf.file->can_hold(count, 1)) {
    log_trace("load_faces", "Could not read file header!");
    return true;
  }
  for (int i = 0; i < count; ++i) {
    auto* face = new PERSON_FACE;
    if (!face->get_from_data_device(rf.file)) {
      delete face;
      log_trace("load_faces", "Could not load faces record!");
      break;
    }
    attach_face(db, face);
  }
  return true;
}

}  // namespace

LOAD_SERVICES load_services;

bool DATABASE::load_world()
{
  load_error_text.clear();
  RUFT_STRING error;
  delete world;
  world = new WORLD(this);

  using STEP = bool (*)(DATABASE*, RUFT_STRING*);
  static const STEP first_steps[] = {load_world_file, load_text_data, load_protected_file,
                                     load_outfit_templates, load_names,      load_teams,     load_parks,
                                     load_weather,    load_injuries,  load_coaches,
                                     load_players,    load_scouting,  load_managers,
                                     load_offers,     load_trades,    load_messages,
                                     load_storyline_step};
  bool ok = true;
  for (STEP step : first_steps) {
    error.clear();
    if (!step(this, &error)) {
      ok = false;
      break;
    }
  }
  if (ok) {
    init_person_names(this);
    load_games_in_progress(this);
    ok = load_ongoing_stories(this, &error);
  }
  if (ok) {
    show_load_step("Checking database");
    check_teams();
    show_load_step("Loading logos");
    if (load_services.check_all_picture_files)
      load_services.check_all_picture_files(this);
    ok = load_faces(this, &error);
  }
  if (ok) {
    for (int i = 0; i < teams.count; ++i) {
      auto* team = static_cast<TEAM*>(teams.get(i));
      if (team && team->refresh_faces) {
        team->refresh_faces = 0;
        refresh_team_faces(team);
      }
    }
    show_load_step("Initializing ongoing stories");
    if (load_services.link_ongoing_stories && !load_services.link_ongoing_stories(this)) {
      error = translate(1, "Could not initialize ongoing stories");
      ok = false;
    }
  }
  if (ok) {
    if (load_services.translate_world_if_needed)
      load_services.translate_world_if_needed(this);
    error.clear();
  }

  set_progress_bar(translate(1, "Starting"), false, -1, true);
  if (!ok) {
    if (!load_error_text.is_empty()) {
      if (!error.is_empty())
        error.append("\n");
      error.append(load_error_text);
    }
    RUFT_STRING text(translate(1, "An error occurred while loading the database!"));
    if (!error.is_empty()) {
      text.append("\n");
      text.append(error);
    }
    error_msgbox(text.c_str());
  }
  return ok;
}
