// The game's application object (APP_FRAMEWORK) and the entry points the
// platform's application thread calls: create_application once before the
// main loop, the monitor once per frame, destroy_application once after it.
#pragma once

#include "config_file.h"
#include "ruft_string.h"
#include "platform.h"
#include "ruft_types.h"
#include "window_settings.h"

class DEBUG_STREAM;
class WM_SCREEN_OBJECT;

// Configuration file of the application (app.cfg, see app_config.h) and its keys.
#define APP_CONFIG_FILE_NAME "app.cfg"
#define APP_KEY_WINDOW_SIZE "WINDOW_SIZE"
#define APP_KEY_WINDOW_SIZE_UDF_WIDTH "WINDOW_SIZE_UDF_WIDTH"
#define APP_KEY_WINDOW_SIZE_UDF_HEIGHT "WINDOW_SIZE_UDF_HEIGHT"
// WINDOW_SIZE codes stored when the user resizes the window: 98 a size of
// the user's own, 99 maximised (as large as the system allows).
constexpr int APP_WINDOW_SIZE_UDF = 98;
constexpr int APP_WINDOW_SIZE_MAXIMISED = 99;
constexpr int APP_WINDOW_SIZE_AUTOMATIC = 97;
// Older names of the two stored codes.
constexpr int APP_WINDOW_SIZE_USER_DEFINED = APP_WINDOW_SIZE_UDF;
constexpr int APP_WINDOW_SIZE_USER_DEFINED_FLAG = APP_WINDOW_SIZE_MAXIMISED;
// The smallest window the pages can be laid out in.
constexpr int APP_MINIMUM_WINDOW_WIDTH = 1024;
constexpr int APP_MINIMUM_WINDOW_HEIGHT = 700;

class APP_FRAMEWORK {
public:
  APP_FRAMEWORK(int16 argc, char** argv);
  ~APP_FRAMEWORK();
  APP_FRAMEWORK(const APP_FRAMEWORK&) = delete;
  APP_FRAMEWORK& operator=(const APP_FRAMEWORK&) = delete;

  // The whole start-up of the game (called once by the constructor): platform
  // defaults, worker pool, command line, folders, configuration files,
  // window, user settings, language and fonts, engine factors, background
  // and logo page, worker threads. Every condition it cannot live with ends
  // the process through fatal_startup_error.
  void startup();
  // Runs startup() unless it has run already.
  void start();
  // True when startup() ran to its end (false after a replaced fatal stop).
  bool is_started() const { return started; }

  // Stores the speed unit and writes SPEED_UNIT to app.cfg when it changed.
  static void set_speed_unit(int unit);
  // One frame. Non-zero keeps the main loop running; 0 when the application
  // wants to end (a quit was requested or the forced-shutdown flag is set).
  int monitor();

  // The window settings from the configuration (user-defined size when one
  // is stored).
  void fill_window_settings(OPEN_WINDOW_SETTINGS& settings);

  int16 argument_count = 0;
  char** arguments = nullptr;  // owned copies
  CONFIG_FILE config;          // app.cfg (cached)
  FOLDER config_folder;        // the folder app.cfg lives in (set by start-up)
  OPEN_WINDOW_SETTINGS window_settings;
  bool window_opened = false;
  uint8 quit_requested = 0;
  uint8 forced_shutdown = 0;
  uint8 allow_forced_quit = 1;   // a quit with code -1 may force the shutdown
  uint8 fixed_window_size = 0;   // resizing never changes the stored size
  uint8 rebuild_pages = 0;       // the pages must be rebuilt for a new size
  uint32 last_input_time = 0;
  uint32 frame_count = 0;
  bool started = false;
  bool startup_ran = false;
  bool server_loading_done = false;  // the sequence ran (server mode)
};

// The constructor runs startup() unless this is cleared first (tests that
// build the object around a start-up of their own).
extern bool app_startup_on_construction;

// Start-up steps of their own (in app_startup.cpp).
// Step 1: the platform defaults, before anything is logged.
void set_platform_defaults();
// Step 2: the worker pool without workers, published as the global pool.
void create_worker_pool();
// Steps 13-16: the trace file name of this run and the trace channels.
RUFT_STRING get_trace_file_name();
void create_trace_channels();
// Step 26: the worker threads (count outside -1..128 becomes -1).
void start_worker_threads(int count);
// Stops the workers and deletes the pool made by create_worker_pool.
void destroy_worker_pool();
// Program-wide objects made by start-up: the platform capabilities record,
// the two default nation-flag pictures (70 x 47 and 21 x 14) and the shared
// 32,768-byte scratch line of the pages.
struct SYSTEM_INFO;
class IMAGE;
extern SYSTEM_INFO* platform_caps;
extern IMAGE default_flag_large;
extern IMAGE default_flag_small;
extern char shared_text_buffer[32768];
// The trace channels made by start-up (null before).
extern DEBUG_STREAM* main_trace_stream;
extern DEBUG_STREAM* ftp_trace_stream;
extern DEBUG_STREAM* storyline_trace_stream;

// The one application object (null outside create/destroy).
extern APP_FRAMEWORK* application;
// The application's trace channel ("VARO Application").
extern DEBUG_STREAM app_debug_stream;

void create_application(int16 argc, char** argv);
void destroy_application();
// The monitor of the one application object (0 when there is none).
int app_monitor();
// The application monitor's page-manager tick: one page-manager frame,
// keeping the logo page on screen while it is shown.
int app_page_manager_tick();
// The platform callbacks registered by create_application.
int app_quit_callback(int code);
bool app_resize_callback(WM_SCREEN_OBJECT* screen, int width, int height, int flag);

// The hooks the entry point hands to ruft_main.
RUFT_APP_HOOKS get_application_hooks();
