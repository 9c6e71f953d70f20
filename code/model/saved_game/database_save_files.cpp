// DATABASE::save_critical_database_files: the database files in their fixed
// order, each with the common header, inside the auto-save transaction; and
// the player lists, players.dat / retired.dat, storylines.dat, the
// protected-mode files and DB_PROTECTION_DATA.
#include <functional>

#include "coach.h"
#include "contract_offer.h"
#include "crypt_kit.h"
#include "data_file.h"
#include "database.h"
#include "database_save.h"
#include "database_save_io.h"
#include "human_manager.h"
#include "mail_message.h"
#include "msgbox.h"
#include "park.h"
#include "person_name.h"
#include "player.h"
#include "progress_feedback.h"
#include "saved_game_file.h"
#include "storyline_engine.h"
#include "team.h"
#include "team_save_preparation.h"
#include "text_database.h"
#include "text_file.h"
#include "trace_log.h"
#include "trade.h"
#include "translation.h"
#include "weather.h"
#include "world.h"

// ---- DB_PROTECTION_DATA

void DB_PROTECTION_DATA::transfer(RECORD_FIELDS& fields) { fields.text(world_hash); }

bool DB_PROTECTION_DATA::get_from_data_device(DATA_DEVICE* device)
{
  RECORD_FIELDS fields(device, false);
  transfer(fields);
  return transfer_result(device, fields.ok());
}

bool DB_PROTECTION_DATA::put_to_data_device(DATA_DEVICE* device)
{
  RECORD_FIELDS fields(device, true);
  transfer(fields);
  return transfer_result(device, fields.ok());
}

void DB_PROTECTION_DATA::take_world_hash()
{
  world_hash.clear();
  int mode = DATABASE::protection_mode;
  if (mode >= 1 && mode <= 3) {
    DATABASE_FILE_INFO* info = find_database_file_info("world.dat");
    if (info)
      world_hash = info->hash;
  }
}

void DB_PROTECTION_DATA::enter_world_hash() const
{
  DATABASE_FILE_INFO* info = find_database_file_info("world.dat");
  if (info)
    info->hash = world_hash;
}

namespace {

const char* const save_tag = "save_critical_database_files";

// The world's date for the headers (zeros without a world).
const CALENDAR_DATE* header_date(const WORLD* world)
{
  return world ? &world->current_date : nullptr;
}

// Opens a database file for writing; the test hook may refuse it.
DATA_FILE* open_for_writing(FOLDER* folder, const char* name)
{
  if (!folder)
    return nullptr;
  if (database_file_write_hook && !database_file_write_hook(name))
    return nullptr;
  return folder->open_data_file(name, DATA_FILE_WRITE, DATA_FILE_ORDER_BYTE, false);
}

// Writes every record of a list; a slot without a record fails.
template <typename T>
bool put_records(DATA_FILE* file, const PTRARRAY& list)
{
  for (int i = 0; i < list.count; ++i) {
    auto* record = static_cast<T*>(list.get(i));
    if (!record || !record->put_to_data_device(file))
      return false;
  }
  return true;
}

// One plain database file: header with count, then body(file).
bool write_database_file(DATABASE* db, const char* name, int version, int count,
                         const std::function<bool(DATA_FILE*)>& body)
{
  DATA_FILE* file = open_for_writing(db->game_folder, name);
  if (!file)
    return false;
  bool ok = write_saved_game_file_header(file, name, version, count, header_date(db->world)) &&
            body(file);
  // A file whose buffered end could not be written is not saved either.
  return close_data_file(file) && ok;
}

bool write_message_text(DATABASE* db, MAIL_MESSAGE* message)
{
  DATABASE* owner = current_database;
  FOLDER* folder = owner ? owner->get_folder(DBF_MESSAGES) : nullptr;
  (void)db;
  if (!folder)
    return false;
  char name[64];
  std::snprintf(name, sizeof name, "message%d.txt", message->id);
  TEXT_FILE* file = folder->open_text_file(name, TEXT_FILE_WRITE);
  if (!file)
    return false;
  RUFT_STRING text(message->get_subject());
  text.append("\n");
  text.append(message->get_body());
  bool ok = file->write_string(text.c_str());
  close_text_file(file);
  return ok;
}

}  // namespace

// ---- Player lists and players.dat

void DATABASE::build_player_lists()
{
  players_to_save.remove_all();
  retired_players_to_save.remove_all();
  for (int i = 0; i < players.count; ++i) {
    auto* player = static_cast<PLAYER*>(players.get(i));
    if (!player) {
      // Kept in the list so that save_players fails instead of writing a
      // file whose ids no longer match their slots.
      players_to_save.add(nullptr);
      continue;
    }
    if (database_app_services.card_mode_game_open && player->dummy && !player->card_id.is_empty())
      continue;
    if (player->retired)
      retired_players_to_save.add(player);
    else
      players_to_save.add(player);
  }
  detach_card_players();
}

bool DATABASE::save_players()
{
  if (!game_folder)
    return false;
  set_progress_bar(nullptr, true, -1, false);
  if (players_to_save.count == 0 && retired_players_to_save.count == 0)
    build_player_lists();
  player_card_mode_io = protection_mode == 2;

  DATA_FILE* active = open_for_writing(game_folder, "players.dat");
  DATA_FILE* retired = active ? open_for_writing(game_folder, "retired.dat") : nullptr;
  bool ok = active && retired;

  // The count token ties players.dat to the world.dat of the same save.
  if (ok) {
    RUFT_STRING plain;
    plain.format("%d-", players_to_save.count);
    plain.append(format_save_date_time(save_timestamp));
    RUFT_STRING token;
    ok = shared_crypt.encrypt_string_encoded(plain.c_str(), &token) &&
         write_saved_game_file_header(active, "players.dat", PLAYERS_FILE_VERSION, -1,
                                      header_date(world)) &&
         token.put_to_data_device(active) && put_records<PLAYER>(active, players_to_save);
  }
  if (ok) {
    set_progress_bar(nullptr, true, -1, false);
    players_current_file_version = PLAYERS_FILE_VERSION;
    ok = write_saved_game_file_header(retired, "retired.dat", PLAYERS_FILE_VERSION,
                                      retired_players_to_save.count, header_date(world)) &&
         put_records<PLAYER>(retired, retired_players_to_save);
  }
  bool closed_active = close_data_file(active);
  bool closed_retired = close_data_file(retired);
  players_to_save.remove_all();
  retired_players_to_save.remove_all();
  player_card_mode_io = false;
  return ok && closed_active && closed_retired;
}

bool DATABASE::save_storylines()
{
  if (!game_folder || !storyline_engine)
    return false;
  PTRARRAY& list = storyline_engine->storylines;
  int count = 0;
  for (int i = 0; i < list.count; ++i) {
    auto* storyline = static_cast<STORYLINE*>(list.get(i));
    if (storyline && !storyline->excluded)
      ++count;
  }
  return write_database_file(this, "storylines.dat", STORYLINES_FILE_VERSION, count,
                             [&](DATA_FILE* file) {
                               for (int i = 0; i < list.count; ++i) {
                                 auto* storyline = static_cast<STORYLINE*>(list.get(i));
                                 if (storyline && !storyline->excluded &&
                                     !storyline->put_to_data_device(file))
                                   return false;
                               }
                               if (!file->put_32bit(STORYLINE_FREQUENCY_PAIRS))
                                 return false;
                               for (int32 i = 0; i < STORYLINE_FREQUENCY_PAIRS; ++i)
                                 if (!file->put_32bit(i) ||
                                     !file->put_32bit(storyline_engine->event_frequency[i]))
                                   return false;
                               return true;
                             });
}

// ---- The database files

namespace {

struct SAVE_STEP {
  const char* log_text;
  const char* progress_text;
  const char* hash_file;   // hashed in protected games (null: none)
  const char* error_word;
  const char* success_line;
  std::function<bool()> write;
};

bool save_messages(DATABASE* db)
{
  int changed = 0;
  for (int i = 0; i < db->messages.count; ++i) {
    auto* message = static_cast<MAIL_MESSAGE*>(db->messages.get(i));
    if (!message || !message->changed)
      continue;
    ++changed;
    if (write_message_text(db, message))
      message->changed = 0;
  }
  RUFT_STRING count;
  count.format("%d", changed);
  log_trace("save_messages", "Saved message text files: ", count.c_str());

  // Empty slots get stored placeholders, so that every id keeps its slot.
  for (int i = 0; i < db->messages.count; ++i) {
    if (db->messages.get(i))
      continue;
    auto* placeholder = new MAIL_MESSAGE;
    placeholder->id = i + 1;
    placeholder->recipient_id = -1;
    placeholder->deleted = 1;
    placeholder->hidden = 1;
    placeholder->changed = 1;
    db->messages.items[i] = placeholder;
  }
  for (int i = 0; i < db->message_recipients.count; ++i) {
    if (db->message_recipients.get(i))
      continue;
    auto* placeholder = new MESSAGE_RECIPIENT;
    placeholder->id = i + 1;
    placeholder->removed = 1;
    db->message_recipients.items[i] = placeholder;
  }
  return write_database_file(db, "messages.dat", MESSAGES_FILE_VERSION, db->messages.count,
                             [db](DATA_FILE* file) {
                               return put_records<MAIL_MESSAGE>(file, db->messages) &&
                                      file->put_32bit(db->message_recipients.count) &&
                                      put_records<MESSAGE_RECIPIENT>(file,
                                                                     db->message_recipients);
                             });
}

// Visits the faces of players, coaches and managers in file order, owner
// kind set; persons without a face and temporary owners are skipped.
template <typename VISIT>
bool visit_faces(DATABASE* db, VISIT visit)
{
  const PTRARRAY* lists[3] = {&db->players, &db->coaches, &db->human_managers};
  for (uint8 kind = 0; kind < 3; ++kind) {
    for (int i = 0; i < lists[kind]->count; ++i) {
      auto* person = static_cast<PERSON*>(lists[kind]->get(i));
      if (!person || !person->face)
        continue;
      person->face->owner_kind = kind;
      if (person->face->owner_id < 0)
        continue;
      if (!visit(person->face))
        return false;
    }
  }
  return true;
}

bool save_faces(DATABASE* db)
{
  int count = 0;
  visit_faces(db, [&count](PERSON_FACE*) { return ++count, true; });
  DATA_FILE* file = open_for_writing(db->game_folder, "faces.dat");
  if (!file)
    return false;
  if (!write_saved_game_file_header(file, "faces.dat", FACES_FILE_VERSION, count,
                                    header_date(db->world))) {
    log_trace("save_faces", "Could not write file header!");
    close_data_file(file);
    return false;
  }
  bool ok = visit_faces(db, [file](PERSON_FACE* face) {
    if (face->put_to_data_device(file))
      return true;
    log_trace("save_faces", "Could not write record!");
    return false;
  });
  return close_data_file(file) && ok;
}

bool save_protected_file(DATABASE* db, bool kx)
{
  const char* tag = kx ? "save_kx_data" : "save_challenge_data";
  const char* name = kx ? "kx.dat" : "challenge.dat";
  if (!db->game_folder || !db->protection_data || (kx && !db->world)) {
    log_trace(tag, "Could not write file: error 1");
    return false;
  }
  DATA_FILE* file = open_for_writing(db->game_folder, name);
  if (!file) {
    log_trace(tag, "Could not write file: error 2");
    return false;
  }
  db->protection_data->take_world_hash();
  bool ok = write_saved_game_file_header(file, name, KX_FILE_VERSION, 0, header_date(db->world));
  if (!ok) {
    log_trace(tag, "Could not write file header!");
  } else if (kx && !file->put_32bit(db->world->card_mode_value)) {
    log_trace(tag, "Could not write file: error 4");
    ok = false;
  } else if (!db->protection_data->put_to_data_device(file)) {
    log_trace(tag, "Could not write file: error 3");
    ok = false;
  }
  return close_data_file(file) && ok;
}

}  // namespace

bool DATABASE::save_critical_database_files(bool show_progress)
{
  // File hashes cleared, the written versions in force.
  clear_database_file_hashes();
  set_current_file_versions(world);
  if (show_progress)
    set_progress_bar(translate(1, "Building player lists"), true, -1, true);
  build_player_lists();

  // The auto-save folder.
  FOLDER auto_save;
  if (gs_dat_file_mode == ODFM_AUTO_BACKUP) {
    auto_save = *game_folder;
    if (auto_save.move_down(AUTO_SAVE_FOLDER_NAME, true)) {
      log_trace(save_tag, "'auto backup' mode active. Folder 'auto-save' opened.");
    } else {
      gs_dat_file_mode = ODFM_PLAIN_SAVE;
      if (show_progress)
        database_message_box("Error", "Could not create folder 'auto-save'!",
                             "The auto-save function could not create the auto-save folder and "
                             "will be disabled!",
                             MSGBOX_ERROR, nullptr);
    }
  }

  // Start of the transaction: the previous files go into auto-save.
  if (gs_dat_file_mode == ODFM_PLAIN_SAVE) {
    log_trace(save_tag, "gs_dat_file_mode is set to ODFM_PLAIN_SAVE");
  } else {
    log_trace(save_tag, "'auto backup' mode active. VARO will save the .dat files in a transaction.");
    log_save_step("Moving saved game files to auto-save backup folder");
    log_trace(save_tag, "Transaction starts, moving .dat files to auto-save folder");
    if (show_progress)
      set_progress_bar(translate(1, "Saving current version of database files"), true, -1, true);
    bool moved_all = true;
    for (const std::string& name : list_dat_files(*game_folder)) {
      if (name == FLAG_SAVE_STARTED_FILE_NAME)
        continue;
      if (auto_save.file_exists(name.c_str())) {
        auto_save.delete_file(name.c_str());
        log_trace(save_tag, "Deleted file from folder 'auto-save': ", name.c_str());
      }
      bool move_allowed = !database_file_move_hook || database_file_move_hook(name.c_str());
      if (move_allowed && game_folder->move_file(name.c_str(), auto_save)) {
        log_trace(save_tag, "Moved file: ", name.c_str());
      } else {
        log_trace(save_tag, "Transaction start ERROR. Could not move file: ", name.c_str());
        moved_all = false;
      }
      refresh_screen_throttled();
    }
    if (moved_all) {
      log_save_step("Successfully moved saved game files to auto-save backup folder");
      log_trace(save_tag,
                "Transaction successfully started. All .dat files moved to folder 'auto-save'");
    } else {
      log_save_step("Completed moving saved game files to auto-save backup folder with error");
    }
  }

  // The completed flag of the previous save goes.
  if (game_folder->file_exists(FLAG_SAVE_COMPLETED_FILE_NAME))
    game_folder->delete_file(FLAG_SAVE_COMPLETED_FILE_NAME);

  RUFT_STRING error_text;
  bool ok = true;

  // The text database, zipped into text_data.dat.
  if (text_database_active) {
    if (show_progress)
      set_progress_bar(translate(1, "Saving text data"), true, -1, true);
    close_sql_db();
    FOLDER temp(*game_folder);
    if (!temp.move_down("temp", false)) {
      log_trace(save_tag, "Error: could not open temp folder");
      error_text.set("DATABASE::save_database - could not save sqlite database file");
      ok = false;
    } else if (temp.file_exists(TEXT_DATABASE_FILE_NAME)) {
      if (database_file_write_hook && !database_file_write_hook(TEXT_DATA_ARCHIVE_NAME)) {
        ok = false;
      } else {
        ok = zip_single_file(temp, TEXT_DATABASE_FILE_NAME, *game_folder, TEXT_DATA_ARCHIVE_NAME);
      }
      if (ok) {
        log_save_step("Saved and zipped text database");
      } else {
        log_trace(save_tag,
                  "Error: could not copy sqlite database file from work folder to league folder");
        error_text.set("DATABASE::save_database - could not save sqlite database file");
      }
    }
  }

  // The database files in their order.
  auto list_file = [this](const char* name, int version, PTRARRAY& list,
                          bool (*body)(DATA_FILE*, const PTRARRAY&)) {
    return write_database_file(this, name, version, list.count,
                               [&list, body](DATA_FILE* file) { return body(file, list); });
  };
  std::vector<SAVE_STEP> steps = {
      {"Saving names...", "Saving names", nullptr, "names file", "Successfully saved names",
       [&] { return list_file("names.dat", NAMES_FILE_VERSION, names, put_records<PERSON_NAME>); }},
      {"Saving players...", "Saving players", "players.dat", "players file",
       "Successfully saved players", [this] { return save_players(); }},
      {"Saving coaches...", "Saving coaches", "coaches.dat", "coaches file",
       "Successfully saved coaches",
       [&] { return list_file("coaches.dat", COACHES_FILE_VERSION, coaches, put_records<COACH>); }},
      {"Saving teams...", "Saving teams", "teams.dat", "teams file", "Successfully saved teams",
       [&] {
         prepare_teams_for_save(this);
         return list_file("teams.dat", TEAMS_FILE_VERSION, teams, put_records<TEAM>);
       }},
      {"Saving weather...", "Saving weather", nullptr, "weather file", "Successfully saved weather",
       [&] {
         return list_file("weather.dat", WEATHER_FILE_VERSION, weather, put_records<WEATHER>);
       }},
      {"Saving ballparks...", "Saving ballparks", nullptr, "ballparks file",
       "Successfully saved ballparks",
       [&] { return list_file("parks.dat", PARKS_FILE_VERSION, parks, put_records<PARK>); }},
      {"Saving scouting sets...", "Saving scouting sets", nullptr, "scouting file",
       "Successfully saved scouting sets",
       [this] {
         return write_database_file(this, "scouting.dat", SCOUTING_FILE_VERSION, 1,
                                    [this](DATA_FILE* file) {
                                      scouting_set.owner_id = -1;
                                      return scouting_set.put_to_data_device(file);
                                    });
       }},
      {"Saving contract offers...", "Saving contract offers", "offers.dat", "offers file",
       "Successfully saved contract offers",
       [&] {
         return list_file("offers.dat", OFFERS_FILE_VERSION, contract_offers,
                          put_records<CONTRACT_OFFER>);
       }},
      {"Saving trades...", "Saving trades", "trades.dat", "trades file",
       "Successfully saved trades",
       [this] {
         return write_database_file(this, "trades.dat", TRADES_FILE_VERSION, trades.count,
                                    [this](DATA_FILE* file) {
                                      return put_records<TRADE>(file, trades) &&
                                             file->put_32bit(trade_logs.count) &&
                                             put_records<TRADE_LOG>(file, trade_logs);
                                    });
       }},
      {"Saving messages...", "Saving messages", nullptr, "messages file",
       "Successfully saved messages", [this] { return save_messages(this); }},
      {"Saving human managers...", "Saving managers", "human_managers.dat", "managers file",
       "Successfully saved human managers",
       [&] {
         return list_file("human_managers.dat", HUMAN_MANAGERS_FILE_VERSION, human_managers,
                          put_records<HUMAN_MANAGER>);
       }},
      {"Saving faces...", "Saving faces", nullptr, "faces file", "Successfully saved faces",
       [this] { return save_faces(this); }},
      {"Saving storylines...", "Saving storylines", nullptr, "storylines file",
       "Successfully saved storylines", [this] { return save_storylines(); }},
      {"Saving world...", "Saving leagues", "world.dat", "leagues file",
       "Successfully saved leagues",
       [this] {
         if (!world)
           return false;
         world->story_container = storyline_engine;
         return write_database_file(this, "world.dat", WORLD_FILE_VERSION, 1,
                                    [this](DATA_FILE* file) {
                                      return world->put_to_data_device(file);
                                    });
       }},
  };
  if (protection_mode == 2)
    steps.push_back({"Saving kx data...", "Saving kx data", nullptr, "kx data",
                     "Successfully saved kx data", [this] { return save_protected_file(this, true); }});
  if (protection_mode == 1)
    steps.push_back({"Saving challenge data...", "Saving challenge data", nullptr,
                     "challenge data", "Successfully saved challenge data",
                     [this] { return save_protected_file(this, false); }});

  bool hashed = protection_mode >= 1 && protection_mode <= 3;
  for (size_t i = 0; ok && i < steps.size(); ++i) {
    const SAVE_STEP& step = steps[i];
    log_trace(save_tag, step.log_text);
    if (show_progress)
      set_progress_bar(translate(1, step.progress_text), true, -1, true);
    RUFT_STRING failure("DATABASE::save_database - could not save ");
    failure.append(step.error_word);
    if (!game_folder || !step.write()) {
      error_text = failure;
      ok = false;
    } else if (hashed && step.hash_file &&
               !set_hash_for_database_file_from_file(game_folder, step.hash_file)) {
      failure.append(" (2)");
      error_text = failure;
      ok = false;
    } else {
      log_save_step(step.success_line);
    }
  }

  if (ok) {
    log_trace(save_tag, "Successfully saved database files. Transaction ended!");
  } else {
    // Failure: roll back from auto-save.
    log_save_step("Backup transaction ended with error");
    if (error_text.is_empty())
      error_text.set("DATABASE::save_database - could not save database files");
    log_trace(save_tag, "An error occurred, the msg is:");
    log_trace(save_tag, error_text.c_str());
    if (gs_dat_file_mode == ODFM_PLAIN_SAVE) {
      if (show_progress)
        error_msgbox(translate(1, error_text.c_str()));
    } else {
      log_trace(save_tag, "Roll back. Trying to restore .dat files from folder 'auto-save'");
      bool restored = true;
      for (const std::string& name : list_dat_files(auto_save)) {
        if (game_folder->file_exists(name.c_str())) {
          game_folder->delete_file(name.c_str());
          log_trace(save_tag, "Roll back. Deleted: ", name.c_str());
        }
        if (auto_save.copy_file(name.c_str(), *game_folder, name.c_str())) {
          log_trace(save_tag, "Roll back. Restored from folder 'auto-save': ", name.c_str());
        } else {
          log_trace(save_tag, "Roll back ERROR. Could not restore from folder 'auto-save': ",
                    name.c_str());
          restored = false;
        }
      }
      if (restored)
        database_message_box("Please read",
                             "VARO successfully restored the database files. Your database is NOT "
                             "saved yet. Please check the disk space and the league folder, then "
                             "try again.",
                             nullptr, MSGBOX_OK, "database_files_restored");
      else
        database_message_box("Please read",
                             "VARO could not restore the database files! Your database is not "
                             "saved yet and seems to be inconsistent. Please review the varo.txt "
                             "file, check the disk space and the league folder, then try again.",
                             nullptr, MSGBOX_OK, "could_not_restore_database_files");
    }
  }

  // The text database is opened again.
  if (text_database_active && !init_sql_db() && show_progress)
    error_msgbox(translate(1, "Error: unable to open the sqlite database."));
  return ok;
}
