// The four configuration files of the game: app.cfg (application settings,
// cached), engine.cfg (engine factors, cached), recent_paths.cfg and
// paths.cfg (direct). Each lives next to the application when it is found
// there (portable installation), else in $MYPREFDATA.
#pragma once

#include "config_file.h"
#include "folder.h"
#include "ruft_string.h"

constexpr const char* APP_CFG_NAME = "app.cfg";
constexpr const char* ENGINE_CFG_NAME = "engine.cfg";
constexpr const char* RECENT_PATHS_CFG_NAME = "recent_paths.cfg";
constexpr const char* PATHS_CFG_NAME = "paths.cfg";

struct APP_CONFIG_FILES {
  APP_CONFIG_FILES();
  CONFIG_FILE app;
  CONFIG_FILE engine;
  CONFIG_FILE recent_paths;
  CONFIG_FILE paths;
  FOLDER app_folder, engine_folder, recent_paths_folder, paths_folder;
  bool opened = false;
};
extern APP_CONFIG_FILES config_files;

// Chooses each file's folder, creates app.cfg and engine.cfg with their
// default contents when missing. False after a fatal_startup_error.
bool open_configuration_files();
// Reads the settings of app.cfg needed before the window opens, including
// the crash check (which writes crashed_on_startup 1).
void read_application_settings();
// The window keys FULL_SCREEN, WINDOW_SIZE, WINDOW_SIZE_UDF_WIDTH/HEIGHT.
void read_window_settings();
// debugfacegen, quibsandbox, use_text_db_in_new_database.
void read_late_application_settings();
// HEIGHT_UNIT, WEIGHT_UNIT, SPEED_UNIT.
void read_unit_settings();

// The default contents of a new app.cfg / engine.cfg.
RUFT_STRING get_default_app_cfg_text();
RUFT_STRING get_default_engine_cfg_text();

// Convenience readers of app.cfg: false when the key is missing.
bool app_cfg_read_number(const char* key, int& value);
// Read as text, converted with a decimal text-to-integer conversion (text
// that does not start with a number counts as 0).
bool app_cfg_read_text_number(const char* key, int& value);
bool app_cfg_read_text(const char* key, RUFT_STRING& value);
bool app_cfg_write_number(const char* key, int value);
bool app_cfg_write_text(const char* key, const char* value);
