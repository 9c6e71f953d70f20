// Incident copies of a game's .dat files, the restore of the previous save
// from the auto-save folder, and the copy of the current files into it.
#include <cctype>
#include <cstring>

#include "database.h"
#include "database_save.h"
#include "msgbox.h"
#include "progress_feedback.h"
#include "text_file.h"
#include "trace_log.h"

namespace {

// "incident_YYYY-MM-DD hh_mm_ss": characters not allowed in file names
// become '_', letters are lower-cased, the blank stays.
RUFT_STRING incident_folder_name()
{
  CALENDAR_DATE now;
  now.set_to_now();
  std::string name = "incident_";
  name += format_save_date_time(now).c_str();
  for (char& c : name) {
    if (c == ':' || c == '/' || c == '\\' || c == '*' || c == '?' || c == '"' || c == '<' ||
        c == '>' || c == '|')
      c = '_';
    else
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return RUFT_STRING(name.c_str());
}

// Copies every .dat file of source into target; false when any copy failed.
bool copy_dat_files(const FOLDER& source, const FOLDER& target, const char* tag,
                    const char* failure_text, const char* skip)
{
  bool ok = true;
  for (const std::string& name : list_dat_files(source)) {
    if (skip && name == skip)
      continue;
    if (!source.copy_file(name.c_str(), target, name.c_str())) {
      log_trace(tag, failure_text, name.c_str());
      ok = false;
    }
  }
  return ok;
}

}  // namespace

bool DATABASE::save_db_incident_files()
{
  const char* tag = "save_db_incident_files";
  RUFT_STRING name = incident_folder_name();
  log_trace(tag, "Starting to copy .dat files to folder ", name.c_str());
  if (!game_folder) {
    log_trace(tag, "Error, could not create folder to save .dat files!");
    return false;
  }
  FOLDER dat(*game_folder);
  FOLDER saved(*game_folder);
  if (!dat.move_down(name.c_str(), true) || !dat.move_down("dat", true) ||
      !saved.move_down(name.c_str(), true) || !saved.move_down(AUTO_SAVE_FOLDER_NAME, true)) {
    log_trace(tag, "Error, could not create folder to save .dat files!");
    return false;
  }
  bool ok = copy_dat_files(*game_folder, dat, tag, "Could not copy file to incident dat folder: ",
                           nullptr);
  FOLDER auto_save(*game_folder);
  if (auto_save.move_down(AUTO_SAVE_FOLDER_NAME, false))
    ok = copy_dat_files(auto_save, saved, tag, "Could not copy file to incident save folder: ",
                        nullptr) &&
         ok;
  return ok;
}

bool DATABASE::restore_from_auto_save_folder()
{
  const char* tag = "restore_from_auto_save_folder";
  log_trace(tag, "Trying to restore from auto-save folder");
  FOLDER auto_save;
  if (game_folder)
    auto_save = *game_folder;
  if (!game_folder || !auto_save.move_down(AUTO_SAVE_FOLDER_NAME, false)) {
    log_trace(tag, "Could not open folder 'auto-save'!");
    database_message_box(
        "Error", "Could not open folder 'auto-save'!",
        "The restore process failed because there is no folder 'auto-save' in your league folder!",
        MSGBOX_OK, "could_not_open_auto_save");
    log_trace(tag, "Problems occurred while restoring from auto-save folder");
    return false;
  }
  bool ok = true;
  for (const std::string& name : list_dat_files(auto_save)) {
    if (game_folder->file_exists(name.c_str())) {
      game_folder->delete_file(name.c_str());
      log_trace(tag, "Deleted: ", name.c_str());
    }
    if (auto_save.copy_file(name.c_str(), *game_folder, name.c_str())) {
      log_trace(tag, "Restored from folder 'auto-save': ", name.c_str());
    } else {
      log_trace(tag, "Could not restore from folder 'auto-save': ", name.c_str());
      ok = false;
    }
  }
  log_trace(tag, ok ? "Successfully restored from auto-save folder"
                    : "Problems occurred while restoring from auto-save folder");
  return ok;
}

void DATABASE::copy_to_auto_save_folder()
{
  const char* tag = "copy_to_auto_save_folder";
  if (!game_folder)
    return;
  FOLDER auto_save(*game_folder);
  if (!auto_save.move_down(AUTO_SAVE_FOLDER_NAME, true))
    return;
  log_trace(tag, "'auto backup' mode active. Folder 'auto-save' opened.");
  for (const std::string& name : list_dat_files(*game_folder)) {
    if (name == FLAG_SAVE_STARTED_FILE_NAME)
      continue;
    if (auto_save.file_exists(name.c_str())) {
      auto_save.delete_file(name.c_str());
      log_trace(tag, "Deleted file from folder 'auto-save': ", name.c_str());
    }
    if (game_folder->copy_file(name.c_str(), auto_save, name.c_str()))
      log_trace(tag, "Copied file: ", name.c_str());
    else
      log_trace(tag, "Transaction start ERROR. Could not copy file: ", name.c_str());
    refresh_screen_throttled();
  }
}

bool save_stopped_while_moving(const FOLDER& game_folder)
{
  TEXT_FILE* journal = game_folder.open_text_file(FLAG_SAVE_STARTED_FILE_NAME, TEXT_FILE_READ);
  if (!journal)
    return false;
  bool moving = false, moved = false;
  RUFT_STRING line;
  while (!journal->at_end()) {
    line.clear();
    if (!journal->read_line(line))
      break;
    const char* text = line.c_str();
    if (std::strstr(text, "\tMoving saved game files to auto-save backup folder"))
      moving = true;
    if (std::strstr(text, "moved saved game files to auto-save backup folder") ||
        std::strstr(text, "Completed moving saved game files"))
      moved = true;
  }
  close_text_file(journal);
  return moving && !moved;
}

bool restore_missing_from_auto_save(const FOLDER& game_folder)
{
  const char* tag = "restore_from_auto_save_folder";
  FOLDER auto_save(game_folder);
  if (!auto_save.move_down(AUTO_SAVE_FOLDER_NAME, false))
    return false;
  bool ok = true;
  for (const std::string& name : list_dat_files(auto_save)) {
    if (game_folder.file_exists(name.c_str()))
      continue;
    if (auto_save.copy_file(name.c_str(), game_folder, name.c_str())) {
      log_trace(tag, "Restored from folder 'auto-save': ", name.c_str());
    } else {
      log_trace(tag, "Could not restore from folder 'auto-save': ", name.c_str());
      ok = false;
    }
  }
  return ok;
}
