// Settings, file names and hooks of saving a game (DATABASE::save_database
// and the auto-save transaction; the members are declared in database.h).
#pragma once

#include <string>
#include <vector>

#include "calendar_date.h"
#include "ruft_string.h"
#include "ruft_types.h"

class CONFIG_FILE;
class DATABASE;
class FOLDER;

// Dat-file modes (configuration key "dat_file_mode").
enum : int32 {
  ODFM_PLAIN_SAVE = 1,   // files are overwritten in place
  ODFM_AUTO_BACKUP = 2   // the auto-save transaction (default)
};
// Falls to ODFM_PLAIN_SAVE for the rest of the run when the auto-save folder
// cannot be made.
extern int32 gs_dat_file_mode;
// Out-of-memory auto-save ("use_oom_auto_save", default on) and whether the
// start-up memory reserve has been released.
extern bool use_oom_auto_save;
extern bool memory_reserve_released;
// Reads "dat_file_mode" (only 1 and 2 are taken) and "use_oom_auto_save".
void read_save_settings(CONFIG_FILE* config, const FOLDER& folder);

constexpr const char* FLAG_SAVE_STARTED_FILE_NAME = "flag_save_started.dat";
constexpr const char* FLAG_SAVE_COMPLETED_FILE_NAME = "flag_save_completed.dat";
constexpr const char* AUTO_SAVE_FOLDER_NAME = "auto-save";
constexpr const char* TEXT_DATA_ARCHIVE_NAME = "text_data.dat";
constexpr const char* GAMES_IN_PROGRESS_FILE_NAME = "games_in_progress.dat";
constexpr const char* SAVED_GAMES_FILE_NAME = "saved_games.dat";
// Number of event frequency pairs in storylines.dat.
constexpr int32 STORYLINE_FREQUENCY_PAIRS = 120;

// Called before each database file of a save is opened for writing; false
// makes that file's write fail (tests simulate a full disk with it).
typedef bool (*DATABASE_FILE_WRITE_HOOK)(const char* file_name);
extern DATABASE_FILE_WRITE_HOOK database_file_write_hook;
// Called before each file is moved into auto-save at the start of the
// transaction; false makes that move fail (tests).
extern DATABASE_FILE_WRITE_HOOK database_file_move_hook;

// True when the save journal (flag_save_started.dat) of folder shows a save
// that stopped while it was moving the previous files into auto-save: the
// files still in the game folder are then the previous save's, and only the
// missing ones are to be taken from auto-save.
bool save_stopped_while_moving(const FOLDER& game_folder);
// Copies from the auto-save folder only the .dat files that the game folder
// lacks; false when the folder is missing or a copy failed.
bool restore_missing_from_auto_save(const FOLDER& game_folder);

// Busy text of the platform (does nothing on this platform).
extern void (*set_busy_text_hook)(const char* text);

// When set, the time a save stamps into its files instead of the clock
// (repeatable saves in tests and benchmarks).
extern const CALENDAR_DATE* save_time_override;

// Date format 13 / 15: "YYYY-MM-DD hh:mm:ss".
RUFT_STRING format_save_date_time(const CALENDAR_DATE& date);

// A message box with a title, a text and a detail (both translated); the
// box name goes to the trace. Returns the answer of msgbox.
int database_message_box(const char* title, const char* text, const char* detail, int kind,
                         const char* box_name);

// Writes a ZIP archive target_name in target holding only source_name of
// source (no folder names). Errors are logged under "zip_single_file".
bool zip_single_file(const FOLDER& source, const char* source_name, const FOLDER& target,
                     const char* target_name);

// The names of the plain ".dat" files of folder (sub-folders and hidden
// entries skipped), in scan order.
std::vector<std::string> list_dat_files(const FOLDER& folder);
