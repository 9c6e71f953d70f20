// Program-wide settings decided once at start-up (command line, app.cfg,
// folders, window, language) and read everywhere afterwards. They are plain
// globals set on the application thread before any worker thread exists.
//
// The trace switches gs_trace_mode / trace_only_in_trace_mode live with the
// trace log (trace_log.h), `language` with the date texts (date_texts.h) and
// threading_enabled with the worker pool (thread_pool.h).
#pragma once

#include "ruft_string.h"
#include "ruft_types.h"

// ---- Command-line keys

extern RUFT_STRING path_cust_data;
extern RUFT_STRING path_user_data;
extern RUFT_STRING path_saved_games;
extern RUFT_STRING path_app_data;
extern RUFT_STRING path_pref_data;
extern RUFT_STRING skin_to_rebuild;
extern RUFT_STRING check_xml_file;
extern RUFT_STRING request_load_game;
extern bool continue_current_game;

extern bool gs_ftp_trace_mode;
extern bool gs_sl_trace_mode;
extern bool gs_debug_names_and_pictures;
extern bool gs_debug_names_and_all_pictures;
extern bool engine_3d_test_3d_player;      // ENGINE_3D::test_3d_player
extern bool game_page_view_show_3d_grid;   // GAME_PAGE_VIEW::show_3d_grid
extern bool engine_3d_fps_display;         // ENGINE_3D::fps_display
extern bool crash_test_requested;          // crash_to_desktop
extern int16 kit_debug_level;              // below 0 = not set, 0 off, 1 on, 2 verbose
extern bool debug_news;
extern bool use_sql_db_in_newly_created_databases;  // DATABASE's stored switch (true)
extern bool online_backend_use_preview_server;
extern bool online_backend_use_development_server;
extern bool show_debug_dialog;
extern bool faces_disabled;
extern bool gs_disable_3d;
extern bool updates_disabled;              // updates and patches
extern bool startup_animation_disabled;
extern bool facegen_debug;
extern bool sound_disabled;
extern bool backend_disabled;
extern bool quib_sandbox_mode;
extern bool quib_disabled;
extern bool developer_tools_enabled;
extern bool tutorial_tools_enabled;
extern bool language_japanese_available;
extern bool language_chinese_available;
extern bool language_spanish_available;
extern bool dump_in_game_commentary;

// ---- OpenGL modes (opengl_mode, effective_opengl_mode)
enum : int32 {
  EGLM_USE_DEFAULT = 0,
  EGLM_USE_OPENGL_AND_FAST_BLIT_ALL_THE_TIME = 1,
  EGLM_USE_OPENGL_ALL_THE_TIME = 2,
  EGLM_USE_OPENGL_ONLY_WHEN_NEEDED = 3,
  EGLM_DO_NOT_USE_OPENGL = 4
};
extern int32 opengl_mode;
extern bool block_opengl_mode;
// "EGLM_USE_DEFAULT" ... for 0-4, "EGLM_UNKNOWN" otherwise.
const char* get_opengl_mode_name(int32 mode);

// ---- app.cfg settings

extern bool request_show_tutorial_prompt;  // initially true
extern bool crashed_on_startup;            // the flag found at this start
extern int32 font_size_modifier;
extern bool optimized_image_resize;
extern bool use_oom_auto_save;
extern int32 mobile_adjust_notch;
extern int32 height_unit;                  // 0
extern int32 weight_unit;                  // 2
extern int32 speed_unit;                   // 0
extern int32 default_ini_date;
extern int32 custom_ini_date;
extern int32 single_folder_setup_ini_date;
// Values written into a new app.cfg.
extern int32 dump_max_file_size;           // 1048576
extern int32 dump_max_insert_length;       // 262144
extern RUFT_STRING online_map_url;         // may be empty
// Hosts of the three online database URL templates (settings).
extern RUFT_STRING online_db_retro_host;
extern RUFT_STRING online_db_devir_host;

// ---- Window settings (app.cfg)
extern bool full_screen;
extern int32 window_size;                  // 97
extern int32 window_udf_width;             // 1280
extern int32 window_udf_height;            // 768
extern int32 desktop_width;
extern int32 desktop_height;
extern int32 anisotropic_level;            // 1
extern int32 anisotropic_max;              // 1
extern int32 effective_opengl_mode;
extern bool opengl_present;
extern bool opengl_failure_notice;
extern bool opengl_pictures_enabled;
// The three screen-layout request values read by the application monitor.
extern int32 screen_layout_request;        // -1 = none
extern bool screen_layout_rebuild;
extern bool screen_layout_reopen;
// One-slot notice shown by the top bar (empty = none).
extern RUFT_STRING pending_notice;

// ---- Server mode
extern bool server_mode;                   // the program runs as a league server
extern int32 server_instance;              // the instance number; 0 = not numbered

// ---- Folders and first run
extern bool request_install_basic_user_data;
extern RUFT_STRING bundle_name;            // the executable's name + ".app"

// ---- Language and fonts
extern int16 font_set;                     // stored with the user settings
extern bool translations_loaded;

// ---- Menus, units and other switches set late in start-up
extern bool menu_construction_switch;      // WM_MENU
extern bool complex_menu_construction_switch;
extern bool show_eula_dialog;              // the entry page asks for the agreement
extern int32 kx_card_mode_value;

// ---- Hosted online-league service credentials (settings, never logged)
extern RUFT_STRING quib_user;
extern RUFT_STRING quib_password;
extern RUFT_STRING quib_sandbox_user;
extern RUFT_STRING quib_sandbox_password;
// The pair in use after start-up (sandbox pair when quib_sandbox_mode).
extern RUFT_STRING quib_active_user;
extern RUFT_STRING quib_active_password;

// Every setting above back to its value at program start (tests, restart).
void reset_app_settings();
