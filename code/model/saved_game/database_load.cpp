// DATABASE::load_database: opens the selected saved game. It prepares the
// folder, reads db.cfg, repairs an interrupted save from the auto-save
// folder, reads the files (load_world), offers the restore after a failed
// read, checks the kind of game, converts Japanese leagues, initialises the
// database and leaves its outcome in load_status.
#include "database_load.h"

#include <ctime>

#include "config_file.h"
#include "database.h"
#include "database_save.h"
#include "japanese_league.h"
#include "msgbox.h"
#include "player.h"
#include "progress_feedback.h"
#include "saved_game_file.h"
#include "trace_log.h"
#include "translation.h"
#include "world.h"

bool resave_after_load = false;
uint8 load_real_pictures = 1;
uint8 load_photofit_files = 1;
int32 card_mode_rating_scale = 6;
int32 global_rating_scales[3] = {};
int32 transactions_screen_selection[2] = {};
QUICK_START_LEAGUE* pending_quick_start_league = nullptr;
QUICK_START_TEAM* pending_quick_start_team = nullptr;
DATABASE_SCREEN_NOTICE pending_screen_notice;

namespace {

const char* const load_tag = "load_database";

// Reads one db.cfg setting; a missing key is written with the current value.
void read_setting(CONFIG_FILE* config, const FOLDER& folder, const char* key, uint8* setting)
{
  int value = 0;
  if (config->read_number(folder, key, value))
    *setting = static_cast<uint8>(value & 0xFF);
  else
    config->write_number(folder, key, *setting);
}

void read_game_settings(DATABASE* db)
{
  CONFIG_FILE* config = db->config_file;
  if (!config)
    return;
  const FOLDER folder = config->folder;
  read_setting(config, folder, "storylines_enabled", &db->storylines_enabled);
  read_setting(config, folder, "bb_cards_enabled", &db->bb_cards_enabled);
  read_setting(config, folder, "away_uniforms_enabled", &db->away_uniforms_enabled);
  read_setting(config, folder, "free_agents_wear_suits", &db->free_agents_wear_suits);
  read_setting(config, folder, "load_real_pictures", &load_real_pictures);
  read_setting(config, folder, "load_photofit_files", &load_photofit_files);

  int version = 0;
  if (config->read_number(folder, "styles_css_version", version) && version == STYLES_CSS_VERSION)
    return;
  log_trace(load_tag,
            "styles_css_version in config_file is different from this version's "
            "FILE_VERSION_STYLES_CSS");
  FOLDER* styles = db->get_folder(DBF_HTML);
  if (styles) {
    if (styles->file_exists("styles.bak"))
      styles->delete_file("styles.bak");
    if (styles->file_exists("styles.css") &&
        !styles->copy_file("styles.css", *styles, "styles.bak"))
      log_trace(load_tag, "could not overwrite styles.bak");
  }
  if (db->copy_html_styles()) {
    log_trace(load_tag, "updated styles.css");
    config->write_number(folder, "styles_css_version", STYLES_CSS_VERSION);
  } else {
    log_trace(load_tag, "Error, could not update styles.css");
  }
}

// Ends a load: load_status set, progress closed, false returned. A world
// read half way is not left open: the database is cleared.
bool fail_load(DATABASE* db, int32 status)
{
  set_progress_bar(translate(1, "Closing..."), false, -1, true);
  db->clear_database();
  load_status = status;
  set_current_file_versions(nullptr);
  return false;
}

}  // namespace

bool DATABASE::load_database(int expected_mode, bool check_world_version, bool expect_exhibition)
{
  // A game folder must be named.
  load_status = LOAD_STATUS_UNDER_WAY;
  if (game_folder_name.is_empty()) {
    load_status = LOAD_STATUS_NO_FOLDER;
    return false;
  }
  save_timestamp = CALENDAR_DATE(0, 0, 0);
  delete protection_data;
  protection_data = nullptr;
  refresh_game_files = resave_after_load ? 1 : 0;
  resave_after_load = false;
  // A new game starts from an ordinary game's state.
  protection_mode = 0;
  clear_database_file_hashes();

  // The progress window's title.
  RUFT_STRING title;
  if (database_app_services.card_mode_game_open) {
    title.set(translate(1, "Please wait, loading league files..."));
  } else if (!display_name.is_empty()) {
    title.format(translate(1, "Please wait, loading '%s'..."), display_name.c_str());
  } else {
    title.set(translate(1, "Please wait, loading game..."));
  }
  title.append("...");
  set_progress_bar(title.c_str(), false, 1, true);
  set_progress_bar(translate(1, "Initializing"), false, -1, true);

  // The game folders, with the text database closed.
  if (!prepare_game_folders())
    return fail_load(this, LOAD_STATUS_PREPARE_FAILED);
  close_sql_db();
  set_progress_bar(translate(1, "Loading config file"), true, -1, true);

  // The game's settings.
  read_game_settings(this);

  // A save that was interrupted: its files are restored from auto-save.
  if (gs_dat_file_mode == ODFM_AUTO_BACKUP && game_folder &&
      game_folder->file_exists(FLAG_SAVE_STARTED_FILE_NAME)) {
    log_trace(load_tag,
              "Attention: the save started flag file is still there! We cannot load this saved "
              "game!");
    if (database_message_box("Database Problem",
                             "A problem occurred the last time you saved, and your saved game may "
                             "have been corrupted.",
                             "Click OK to have VARO restore your game to the state of the last "
                             "previous successful save. Click Cancel to return to the previous "
                             "screen without loading the saved game.",
                             MSGBOX_OK_CANCEL, "db_save_flag_is_set") != MSGBOX_ANSWER_OK)
      return fail_load(this, LOAD_STATUS_REPAIR_CANCELLED);
    log_trace(load_tag,
              "Attention: trying to save the current game files into an incident folder...");
    if (!save_db_incident_files() &&
        database_message_box("Database Problem",
                             "The restore process failed to back up your potentially damaged "
                             "saved game files, possibly due to a lack of disk space.",
                             "You can continue with the restore, but there will be no way to "
                             "retrieve your potentially damaged saved game files. Click Cancel "
                             "to return to the previous game screen.",
                             MSGBOX_OK_CANCEL,
                             "could_not_backup_current_files") != MSGBOX_ANSWER_OK)
      return fail_load(this, LOAD_STATUS_REPAIR_BACKUP_CANCELLED);
    log_trace(load_tag,
              "Attention: trying to restore the saved game files from the auto-save folder...");
    // A save that stopped while moving the previous files into auto-save
    // left them split between the two folders: each file is taken from where
    // it is, since auto-save still holds older copies of the files not moved.
    bool restored = save_stopped_while_moving(*game_folder)
                        ? restore_missing_from_auto_save(*game_folder)
                        : restore_from_auto_save_folder();
    if (restored) {
      log_trace(load_tag, "Successfully restored the saved game files from the auto-save folder.");
      if (game_folder->delete_file(FLAG_SAVE_STARTED_FILE_NAME))
        log_trace(load_tag, "Successfully removed the file FLAG_SAVE_STARTED_FILE_NAME.");
      else
        log_trace(load_tag, "Error: unable to remove the file FLAG_SAVE_STARTED_FILE_NAME!");
      database_message_box("Success",
                           "Your saved game has been restored to the point of the last "
                           "successful save.",
                           "The potentially damaged files have been backed up to the folder "
                           "/incident in your league folder. Click OK to load the restored game "
                           "now.",
                           MSGBOX_OK, "last_successful_save_restored");
    } else {
      log_trace(load_tag, "Unable to restore the saved game files from the auto-save folder!");
      if (database_message_box("Error",
                               "One or more of the saved game files could not be restored, "
                               "perhaps due to an operating system permissions problem or a "
                               "locked file.",
                               "Would you like to try loading the game anyway? We recommend you "
                               "click Cancel, try to understand what happened, and then try "
                               "loading the saved game again.",
                               MSGBOX_YES_NO_CANCEL,
                               "could_not_restore_save_game_files") != MSGBOX_ANSWER_YES)
        return fail_load(this, LOAD_STATUS_REPAIR_DECLINED);
    }
  }

  // world.dat must be there and of a version this program reads.
  if (check_world_version) {
    if (!game_folder || !game_folder->file_exists("world.dat")) {
      error_msgbox(
          translate(1, "VARO cannot load this database because the file world.dat is missing!"));
      return fail_load(this, LOAD_STATUS_WORLD_MISSING);
    }
    if (get_saved_game_file_generation(game_folder, "world.dat") != SAVED_GAME_FILE_GENERATION) {
      error_msgbox(translate(1,
                             "VARO cannot load this database because it has been created with an "
                             "earlier version of VARO. Please use the button 'Import VARO 23' to "
                             "import the database."));
      return fail_load(this, LOAD_STATUS_OTHER_VERSION);
    }
  }

  // Read the world and the other files.
  transactions_screen_selection[0] = transactions_screen_selection[1] = 0;
  bool read_ok = load_world();
  set_progress_bar(translate(1, "Finishing"), true, -1, true);

  // A failed read is recovered from auto-save; a good one is checked.
  bool success = false;
  bool checks_done = false;
  if (!read_ok && !resave_after_load) {
    // Recovery after a failed read.
    if (database_message_box("Database Problem", "A problem occurred while loading the league files.",
                             "Click OK to save the current files in a folder named 'incident' "
                             "inside your league folder now and to let VARO try to restore your "
                             "game to the state of the last previous successful save. Click "
                             "Cancel to return to the previous screen.",
                             MSGBOX_OK_CANCEL,
                             "problem_occurred_while_loading_league") != MSGBOX_ANSWER_OK)
      return fail_load(this, LOAD_STATUS_READ_CANCELLED);
    if (save_db_incident_files()) {
      if (database_message_box("Incident Files Saved",
                               "VARO saved the potentially damaged database files in a folder "
                               "named 'incident' inside your league folder.",
                               "Click OK to restore the league files, or Cancel to restore the "
                               "files manually.",
                               MSGBOX_OK_CANCEL, "incident_files_saved") != MSGBOX_ANSWER_OK)
        return fail_load(this, LOAD_STATUS_MANUAL_RESTORE);
    } else if (database_message_box("Database Problem",
                                    "The process failed to back up your potentially damaged saved "
                                    "game files, possibly due to a lack of disk space.",
                                    "You can continue with the restore, but there will be no way "
                                    "to retrieve your potentially damaged saved game files. Click "
                                    "Cancel to return to the previous game screen.",
                                    MSGBOX_OK_CANCEL,
                                    "could_not_save_incident_files") != MSGBOX_ANSWER_OK) {
      return fail_load(this, LOAD_STATUS_READ_BACKUP_CANCELLED);
    }
    if (gs_dat_file_mode == ODFM_AUTO_BACKUP && restore_from_auto_save_folder()) {
      database_message_box("Database Restored",
                           "VARO restored the league files from the auto-save folder.",
                           "Click OK to try loading your saved game from the last valid save.",
                           MSGBOX_OK, "auto_save_restored");
      // The second read starts from an ordinary game's state again.
      protection_mode = 0;
      clear_database_file_hashes();
      delete protection_data;
      protection_data = nullptr;
      save_timestamp = CALENDAR_DATE(0, 0, 0);
      read_ok = load_world();
      success = read_ok;
      checks_done = true;
    } else {
      database_message_box("Database Problem", "The auto-save feature is not activated or did not work.",
                           "Click OK to return to the previous screen. If you have a backup, "
                           "restore the database using the Restore feature in the Preferences "
                           "dialog. Please do not delete the 'incident' folder inside your league "
                           "folder now. The files there will probably be helpful for finding the "
                           "problem.",
                           MSGBOX_OK, "auto_save_not_active");
      return fail_load(this, LOAD_STATUS_NO_RESTORE);
    }
  }
  if (read_ok && !checks_done) {
    if (expect_exhibition && !world->is_historical_exhibition())
      return fail_load(this, LOAD_STATUS_WRONG_KIND);
    if (!expect_exhibition && world->is_historical_exhibition()) {
      int answer = database_message_box(
          "Warning",
          "This is a historical exhibition file. Would you like to proceed to the historical "
          "exhibition page? Selecting 'No' will continue to load but make the game unable to be "
          "played in exhibition mode.",
          nullptr, MSGBOX_YES_NO_CANCEL, nullptr);
      if (answer == MSGBOX_ANSWER_CANCEL || answer == MSGBOX_ANSWER_NONE)
        return fail_load(this, LOAD_STATUS_EXHIBITION_PAGE);
      if (answer == MSGBOX_ANSWER_NO)
        world->extra_flag_4 = 0;
    }
    bool kind_ok = expected_mode == 4 ? protection_mode != 2 : protection_mode == expected_mode;
    if (!kind_ok)
      return fail_load(this, LOAD_STATUS_WRONG_KIND);
    if (expected_mode != 2) {
      int cards = 0;
      for (int i = 0; i < players.count; ++i) {
        auto* player = static_cast<PLAYER*>(players.get(i));
        if (player && !player->deleted && player->card_display)
          ++cards;
      }
      if (cards > MAX_CARD_DISPLAY_PLAYERS)
        return fail_load(this, LOAD_STATUS_WRONG_KIND);
    }
    success = true;
  }

  // League conversion.
  if (success && !database_app_services.developer_tools_enabled &&
      !convert_japanese_leagues(this))
    success = false;

  // The game is open: the database is set up for play.
  if (success) {
    database_loaded = 1;
    init_database();
    if (protection_mode == 2) {
      if (card_mode_rating_scale > 6)
        card_mode_rating_scale = 6;
      uint8* world_scales[3] = {&world->rating_scale, &world->talent_rating_scale,
                                &world->other_rating_scale};
      for (int i = 0; i < 3; ++i) {
        if (*world_scales[i] != card_mode_rating_scale)
          *world_scales[i] = static_cast<uint8>(card_mode_rating_scale);
        if (global_rating_scales[i] != card_mode_rating_scale)
          global_rating_scales[i] = card_mode_rating_scale;
      }
    }
  }

  // Quick start.
  if ((pending_quick_start_league || pending_quick_start_team) && world) {
    if (pending_quick_start_league) {
      for (int i = 0; i < 2; ++i)
        world->quick_start_texts[i] = pending_quick_start_league->texts[i];
      delete pending_quick_start_league;
      pending_quick_start_league = nullptr;
    }
    if (pending_quick_start_team) {
      for (int i = 0; i < 6; ++i)
        world->quick_start_texts[2 + i] = pending_quick_start_team->texts[i];
      world->quick_start_values[0] = pending_quick_start_team->values[0];
      world->quick_start_values[1] = pending_quick_start_team->values[1];
      world->quick_start_flag = pending_quick_start_team->flag;
      world->quick_start_values[2] = pending_quick_start_team->more_values[0];
      world->quick_start_values[3] = pending_quick_start_team->more_values[1];
      delete pending_quick_start_team;
      pending_quick_start_team = nullptr;
    }
    save_accounts_data(false, true);
  }

  // A converted game is saved and read once more.
  if (resave_after_load) {
    database_loaded = 1;
    save_database(true, true);
    resave_after_load = false;
    load_database(4, true, false);
  }
  resave_after_load = false;

  // A failed load leaves no world open.
  if (!success) {
    // A world read only in part is not left open.
    int32 status = LOAD_STATUS_INCOMPLETE;
    fail_load(this, status);
    return false;
  }
  load_status = LOAD_STATUS_LOADED;
  set_current_file_versions(nullptr);

  // The deadline countdown continues from the seconds the save stored.
  if (world && world->trading_deadline_day_active) {
    world->trading_deadline_round_end += static_cast<int32>(std::time(nullptr)) + 10;
    pending_screen_notice.text.set(translate(1, "The Trading Deadline Day is active"));
    pending_screen_notice.kind = 18;
    pending_screen_notice.value = 32;
    pending_screen_notice.pending = true;
  }
  return true;
}
