// The game's application object (APP_FRAMEWORK) and the entry points the
// platform's application thread calls: create_application once before the
// main loop, the monitor once per frame, destroy_application once after it.
#pragma once

#include "config_file.h"
#include "platform.h"
#include "ruft_types.h"
#include "window_settings.h"

class DEBUG_STREAM;
class WM_SCREEN_OBJECT;

// Configuration file of the application ("$USERPREFS/app.cfg") and its keys.
#define APP_CONFIG_FILE_NAME "app.cfg"
#define APP_KEY_WINDOW_SIZE "WINDOW_SIZE"
#define APP_KEY_WINDOW_SIZE_UDF_WIDTH "WINDOW_SIZE_UDF_WIDTH"
#define APP_KEY_WINDOW_SIZE_UDF_HEIGHT "WINDOW_SIZE_UDF_HEIGHT"
// WINDOW_SIZE values of a size the user chose by resizing the window.
constexpr int APP_WINDOW_SIZE_USER_DEFINED = 99;
constexpr int APP_WINDOW_SIZE_USER_DEFINED_FLAG = 98;
// The smallest window the pages can be laid out in.
constexpr int APP_MINIMUM_WINDOW_WIDTH = 1024;
constexpr int APP_MINIMUM_WINDOW_HEIGHT = 700;

class APP_FRAMEWORK {
public:
  APP_FRAMEWORK(int16 argc, char** argv);
  ~APP_FRAMEWORK();
  APP_FRAMEWORK(const APP_FRAMEWORK&) = delete;
  APP_FRAMEWORK& operator=(const APP_FRAMEWORK&) = delete;

  // Reads the configuration, registers the callbacks and opens the window.
  void start();
  // One frame. Non-zero keeps the main loop running; 0 when the application
  // wants to end (a quit was requested or the forced-shutdown flag is set).
  int monitor();

  // The window settings from the configuration (user-defined size when one
  // is stored).
  void fill_window_settings(OPEN_WINDOW_SETTINGS& settings);

  int16 argument_count = 0;
  char** arguments = nullptr;  // owned copies
  CONFIG_FILE config;
  FOLDER config_folder;        // "$USERPREFS"
  OPEN_WINDOW_SETTINGS window_settings;
  bool window_opened = false;
  uint8 quit_requested = 0;
  uint8 forced_shutdown = 0;
  uint8 allow_forced_quit = 1;   // a quit with code -1 may force the shutdown
  uint8 fixed_window_size = 0;   // resizing never changes the stored size
  uint8 rebuild_pages = 0;       // the pages must be rebuilt for a new size
  uint32 last_input_time = 0;
  uint32 frame_count = 0;
};

// The one application object (null outside create/destroy).
extern APP_FRAMEWORK* application;
// The application's trace channel ("VARO Application").
extern DEBUG_STREAM app_debug_stream;

void create_application(int16 argc, char** argv);
void destroy_application();
// The monitor of the one application object (0 when there is none).
int app_monitor();
// The platform callbacks registered by create_application.
int app_quit_callback(int code);
bool app_resize_callback(WM_SCREEN_OBJECT* screen, int width, int height, int flag);

// The hooks the entry point hands to ruft_main.
RUFT_APP_HOOKS get_application_hooks();
