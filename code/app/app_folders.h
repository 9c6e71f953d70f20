// The game's application folders and path aliases ($MYAPP, $MYAPPDATA,
// $MYPREFDATA, $MYCUSTDATA, $MYCUSTDATA_RO, $MYUSERDATA, $SAVEDGAMES, and
// $APP, $APPDATA, $USERDATA, $USERSAVES, $USERPREFS), decided once per run.
//
// The per-user folder is "VARO Developments/VARO Vavuderu 24" inside the
// user's data folder ($XDG_DATA_HOME, else ~/.local/share).
#pragma once

#include "folder.h"
#include "ruft_string.h"

constexpr const char* APP_USER_FOLDER_VENDOR = "VARO Developments";
constexpr const char* APP_USER_FOLDER_PRODUCT = "VARO Vavuderu 24";

// Program-wide folders set up by start-up.
extern FOLDER preferences_folder;  // $MYPREFDATA
extern FOLDER tables_folder;       // $MYUSERDATA/tables
extern FOLDER misc_folder;         // $MYCUSTDATA/misc
extern FOLDER fg_files_folder;     // $MYCUSTDATA/fg_files
extern FOLDER ballcaps_folder;
extern FOLDER jerseys_folder;
extern FOLDER pants_folder;
extern FOLDER colors_folder;
extern FOLDER ballparks_folder;

// Steps 1-4: application base, program data, user folder, preferences.
// False after a fatal_startup_error.
bool resolve_base_folders();
// Steps 5-13: customer data, user data, first-run decision, saved games
// and the remaining aliases (after the configuration files are open).
bool resolve_data_folders();
// Step 14: test_folder_writable (folder_operations.h) on $MYPREFDATA, $MYCUSTDATA, $MYUSERDATA and
// $SAVEDGAMES; the first failure's message is shown (title "Error").
// Returns whether all passed.
bool check_application_folders();
// The shared folders of the game and the card-cache folders.
void set_up_shared_folders();

// Every required sub-folder/file of a customer-data folder exists.
bool check_cust_data_folder(const FOLDER& folder);
// Points folder at the program's default_data folder; false when none.
bool find_default_data_folder(FOLDER* folder);
// The per-user data root ($XDG_DATA_HOME, else ~/.local/share).
RUFT_STRING get_user_data_root();

