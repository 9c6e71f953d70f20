// DATABASE::save_database and the auto-save transaction around the database
// files: the start and end flag files, the journal lines, the move of the
// previous files into auto-save and the roll back from there.
#include "database_save.h"

#include <zip.h>

#include <cstdio>
#include <ctime>

#include "config_file.h"
#include "data_file.h"
#include "database.h"
#include "folder.h"
#include "folder_ops.h"
#include "games_in_progress_file.h"
#include "human_manager.h"
#include "msgbox.h"
#include "progress_feedback.h"
#include "saved_game_file.h"
#include "saved_games_list.h"
#include "text_database.h"
#include "text_encoding.h"
#include "text_file.h"
#include "trace_log.h"
#include "translation.h"
#include "txt_file_cache.h"
#include "world.h"

int32 gs_dat_file_mode = ODFM_AUTO_BACKUP;
bool use_oom_auto_save = true;
bool memory_reserve_released = false;
DATABASE_FILE_WRITE_HOOK database_file_write_hook = nullptr;
DATABASE_FILE_WRITE_HOOK database_file_move_hook = nullptr;
void (*set_busy_text_hook)(const char* text) = nullptr;
const CALENDAR_DATE* save_time_override = nullptr;

void read_save_settings(CONFIG_FILE* config, const FOLDER& folder)
{
  if (!config)
    return;
  int value = 0;
  if (config->read_number(folder, "dat_file_mode", value) &&
      (value == ODFM_PLAIN_SAVE || value == ODFM_AUTO_BACKUP))
    gs_dat_file_mode = value;
  if (config->read_number(folder, "use_oom_auto_save", value))
    use_oom_auto_save = value != 0;
}

RUFT_STRING format_save_date_time(const CALENDAR_DATE& date)
{
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", int(date.year),
                int(date.month), int(date.day), int(date.hour), int(date.minute),
                int(date.second));
  return RUFT_STRING(text);
}

int database_message_box(const char* title, const char* text, const char* detail, int kind,
                         const char* box_name)
{
  RUFT_STRING body(translate(1, text));
  if (detail && detail[0]) {
    body.append("\n");
    body.append(translate(1, detail));
  }
  if (box_name)
    log_trace("msgbox", "box name:", box_name);
  return msgbox(translate(1, title), body.c_str(), kind);
}

std::vector<std::string> list_dat_files(const FOLDER& folder)
{
  std::vector<std::string> names;
  FOLDER_SCAN* scan = folder.start_scan(".dat", false, FOLDER_MATCH_ENDS_NOCASE, false);
  if (!scan)
    return names;
  FOLDER_ENTRY entry;
  while (scan->get_next(entry))
    if (!entry.is_folder && !entry.hidden && entry.name)
      names.emplace_back(entry.name);
  FOLDER_SCAN::end_scan(scan);
  return names;
}

namespace {

RUFT_STRING utf8_path_of(const FOLDER& folder, const char* name)
{
  RUFT_STRING path(folder.get_full_path(name));
  char utf8[FOLDER_PATH_SIZE * 2];
  convert_text(path.c_str(), TEXT_ENCODING_INTERNAL, utf8, TEXT_ENCODING_UTF8, 0, sizeof utf8);
  return RUFT_STRING(utf8);
}

}  // namespace

bool zip_single_file(const FOLDER& source, const char* source_name, const FOLDER& target,
                     const char* target_name)
{
  const char* tag = "zip_single_file";
  RUFT_STRING source_path = utf8_path_of(source, source_name);
  RUFT_STRING target_path = utf8_path_of(target, target_name);
  log_trace(tag, "Called to zip ", source_path.c_str(), " to ", target_path.c_str());
  if (!source.file_exists(source_name)) {
    log_trace(tag, "Error: source file not found");
    return false;
  }
  if (target.file_exists(target_name) && !target.delete_file(target_name)) {
    log_trace(tag, "Error: could not delete existing target file");
    return false;
  }
  int error = 0;
  zip_t* archive = zip_open(target_path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!archive) {
    log_trace(tag, "Error: unable to create target file");
    return false;
  }
  zip_source_t* data = zip_source_file(archive, source_path.c_str(), 0, -1);
  if (!data || zip_file_add(archive, source_name, data, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
    if (data)
      zip_source_free(data);
    zip_discard(archive);
    log_trace(tag, "Error: unable to open source file");
    return false;
  }
  if (zip_close(archive) != 0) {
    zip_discard(archive);
    log_trace(tag, "Error when closing target file");
    return false;
  }
  log_trace(tag, "Successfully zipped file");
  return true;
}

// ---- The save journal

void DATABASE::log_save_step(const char* text)
{
  if (!text || !game_folder)
    return;
  TEXT_FILE* file = game_folder->open_text_file(FLAG_SAVE_STARTED_FILE_NAME, TEXT_FILE_APPEND);
  if (!file)
    return;
  CALENDAR_DATE now;
  now.set_to_now();
  RUFT_STRING line = format_save_date_time(now);
  line.append("\t");
  line.append(text);
  line.append("\n");
  file->write_string(line.c_str());
  close_text_file(file);
}

// ---- DATABASE::save_database

namespace {

void show_step(bool show_progress, const char* text)
{
  if (show_progress)
    set_progress_bar(translate(1, text), true, -1, true);
}

int64 now_seconds() { return static_cast<int64>(std::time(nullptr)); }

}  // namespace

bool DATABASE::save_database(bool close_after_save, bool show_progress)
{
  const char* tag = "save_database";
  // The game folder.
  if (game_folder_name.is_empty())
    return false;
  if (!game_folder) {
    auto* folder = new FOLDER;
    if (!folder->set("$SAVEDGAMES")) {
      delete folder;
      if (show_progress)
        error_msgbox(translate(1, "DATABASE::save_database - Could not open saved games folder!"));
      return false;
    }
    game_folder = folder;
    if (!game_folder->move_down(game_folder_name.c_str(), true)) {
      delete game_folder;
      game_folder = nullptr;
      if (show_progress)
        error_msgbox(
            translate(1, "DATABASE::save_database - Could not open or create league folder!"));
      return false;
    }
  }

  // The progress window with its title.
  if (show_progress) {
    const char* title = use_oom_auto_save && memory_reserve_released
                            ? "Please wait, saving database (system out of memory)..."
                            : "Please wait, saving database...";
    set_progress_bar(translate(1, title), false, 0, true);
    set_progress_bar(translate(1, "Initializing"), false, -1, true);
  }

  // The save's time stamp, the busy text and no flag file of an earlier save.
  if (save_time_override)
    save_timestamp = *save_time_override;
  else
    save_timestamp.set_to_now();
  if (set_busy_text_hook)
    set_busy_text_hook(translate(1, "Please wait, VARO is saving the current game..."));
  for (const char* name : {FLAG_SAVE_STARTED_FILE_NAME, FLAG_SAVE_COMPLETED_FILE_NAME})
    if (game_folder->file_exists(name))
      game_folder->delete_file(name);

  // Page links are the framework's (not kept by this library).

  // A game that never loaded has nothing to save.
  if (!database_loaded) {
    if (set_busy_text_hook)
      set_busy_text_hook(nullptr);
    return false;
  }

  // The world remembers which human manager was playing (1-based).
  if (world && current_manager)
    world->extra_int_1 = human_managers.index_of(current_manager) + 1;

  // Trade-deadline countdown: the save stores the seconds that remain.
  bool countdown_was_running = false;
  int64 countdown_remaining = 0;
  if (world && world->trading_deadline_day_active) {
    countdown_was_running = true;
    int64 remaining = world->trading_deadline_round_end - now_seconds();
    world->trading_deadline_round_end = static_cast<int32>(remaining);
    countdown_remaining = remaining + 5;
  } else if (!(world && world->rts_running)) {
    show_step(show_progress, "Checking teams");
    check_teams();
  }

  // The start flag file.
  {
    TEXT_FILE* flag = game_folder->open_text_file(FLAG_SAVE_STARTED_FILE_NAME, TEXT_FILE_WRITE);
    if (flag) {
      RUFT_STRING line = format_save_date_time(save_timestamp);
      line.append("\tStarted save_database\n");
      flag->write_string(line.c_str());
      close_text_file(flag);
      log_trace(tag, "Successfully created start flag file...");
    } else {
      log_trace(tag, "Error: could not create start flag file!");
    }
  }

  RUFT_STRING warnings;
  bool result = save_critical_database_files(show_progress);
  bool closed = false;
  if (result) {
    // The news and histories queued in the text-file cache.
    log_trace(tag, "Saving news...");
    show_step(show_progress, "Saving news");
    TXT_FILE_CACHE::flush_txt_file_cache();

    // The games in progress.
    if (world) {
      log_trace(tag, "Saving games in progress...");
      bool ok = false;
      DATA_FILE* file = nullptr;
      if (!database_file_write_hook || database_file_write_hook(GAMES_IN_PROGRESS_FILE_NAME))
        file = game_folder->open_data_file(GAMES_IN_PROGRESS_FILE_NAME, DATA_FILE_WRITE,
                                           DATA_FILE_ORDER_BYTE, false);
      if (file) {
        ok = write_saved_game_file_header(file, GAMES_IN_PROGRESS_FILE_NAME,
                                          GAMES_IN_PROGRESS_FILE_VERSION, 0, &world->current_date);
        ok = ok && write_games_in_progress(*world, file);
        ok = close_data_file(file) && ok;
      }
      if (!ok) {
        warnings.append("Could not write file games_in_progress.dat.\n");
        log_trace(tag, "Could not write file 'games_in_progress.dat'");
      }
    }

    // The online league's accounts, written by its commissioner.
    if (world && world->online && current_manager && current_manager->is_commish()) {
      log_trace(tag, "Saving gm accounts data...");
      if ((database_file_write_hook && !database_file_write_hook("accountsdata_gms.dat")) ||
          !save_accounts_data(false, false)) {
        warnings.append("Could not write file 'accountsdata_gms.dat'.\n");
        log_trace(tag, "Could not write file 'accountsdata_gms.dat'");
      }
      log_trace(tag, "Saving commish account data...");
      if ((database_file_write_hook && !database_file_write_hook("accountsdata_commish.dat")) ||
          !save_accounts_data(true, false)) {
        warnings.append("Could not write file 'accountsdata_commish.dat'.\n");
        log_trace(tag, "Could not write file 'accountsdata_commish.dat'");
      }
    }

    // The game's entry in the saved-games list.
    log_trace(tag, "Saving saved games list...");
    if ((database_file_write_hook && !database_file_write_hook(SAVED_GAMES_FILE_NAME)) ||
        !update_saved_game_entry(this)) {
      warnings.append("Could not write file 'saved_games.dat'.\n");
      log_trace(tag, "Could not save saved_game file");
    }

    // Closing the game when asked to.
    if (close_after_save) {
      log_trace(tag, "Closing database...");
      show_step(show_progress, "Closing database");
      clear_database();
      closed = true;
    }
  }

  // The warnings, and the start flag renamed to the completed flag.
  if (show_progress)
    set_progress_bar(translate(1, "Closing..."), false, -1, true);
  if (!warnings.is_empty())
    database_message_box("Warning",
                         "An error occurred while saving the database. The error is not critical "
                         "but you should check your database files and find out what's wrong:\n",
                         warnings.c_str(), MSGBOX_OK, "db_save_warnings");
  log_save_step("Finished save_database, closing flag file now");
  if (game_folder->file_exists(FLAG_SAVE_COMPLETED_FILE_NAME))
    game_folder->delete_file(FLAG_SAVE_COMPLETED_FILE_NAME);
  if (game_folder->move_file(FLAG_SAVE_STARTED_FILE_NAME, *game_folder,
                             FLAG_SAVE_COMPLETED_FILE_NAME))
    log_trace(tag, "Successfully created save completed flag file...");
  else
    log_trace(tag, "Error: unable to copy flag file to completed flag file!");
  if (set_busy_text_hook)
    set_busy_text_hook(nullptr);

  // The countdown runs on with the seconds it had, plus 5.
  if (!closed && countdown_was_running && world && !world->online) {
    world->trading_deadline_round_end = static_cast<int32>(now_seconds() + countdown_remaining);
    world->trading_deadline_day_active = 1;
  }
  return result;
}
