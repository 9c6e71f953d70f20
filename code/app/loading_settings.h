// Application settings of app.cfg read by the loading sequence: the news and
// usage keys, the long list of machine-level settings with their defaults
// and accepted ranges, the feature switches and the saved hosted-league
// login (online_settings).
#pragma once

#include "ruft_string.h"
#include "ruft_types.h"

// ---- News and usage keys
extern bool load_news_from_server;            // 1
extern bool confirmed_usage_tracker;          // 0
extern bool asked_for_usage_tracking_confirmation;
extern bool asked_for_user_review;
extern float facegen_gamma_lut;               // 4, 1..5

// ---- Settings step (further switches live in app_settings.h:
// developer_tools_enabled, tutorial_tools_enabled, dump_in_game_commentary,
// online_backend_use_preview_server, gs_disable_3d, faces_disabled,
// backend_disabled, sound_disabled, engine_3d_fps_display, quib_disabled,
// online_map_url, show_debug_dialog; last_dismissed_version and
// card_template_set (bb_cards_template_set) live in global_objects.h;
// dat_file_mode is gs_dat_file_mode of database_save.h)
extern bool template_caching;                 // cache_templates
extern bool template_debugging;               // debug_templates
extern bool debug_movements;
extern int32 max_txt_file_cache_size;         // 3000
extern bool load_photofit_files_in_kx;
extern bool add_debug_info_to_in_game_commentary;
extern bool player_involvement_caches;        // use_player_involvement_caches
extern RUFT_STRING csv_delimiter;             // ","
extern bool keep_it_real;                     // 1
extern bool ped_enabled;
extern int32 ftp_timeout_milliseconds;        // 30000
extern int32 ftp_buffer_size;                 // 131072
extern int32 http_connect_timeout_ms;         // 5000
extern int32 http_read_timeout_ms;            // 20000
extern int32 http_buffer_size;                // 16384
extern bool write_online_backend_debug_msg;
extern int32 endian_files_status;             // 0, 1 or 2
extern int32 facegen_sepia_r, facegen_sepia_g, facegen_sepia_b;  // 206, 189, 163
extern double gl_perspective_far;             // 5.5
extern bool facegen_female_faces;
extern bool default_picture_search_mode;      // 1
extern int32 facegen_angle;                   // 0
extern int32 facegen_zoom, facegen_pp_zoom;   // 1
extern int32 fps_rate;                        // 120
extern int32 audience_quality;                // 100
extern int16 audience_detail;                 // 20
extern int32 audience_vividness;              // 0
extern int32 crowd_vividness;                 // the 3D crowd's copy
extern int32 handle_team_files_after_import;  // 0
extern int16 help_dialog_mode;                // 0
extern RUFT_STRING online_db_varo_url;
extern RUFT_STRING online_db_retro_url;
extern RUFT_STRING online_db_devir_url;
extern RUFT_STRING online_db_devir_minors_url;
extern int32 online_mode;                     // 2
extern RUFT_STRING my_browser_exe;
extern RUFT_STRING my_browser_cmd;
extern int16 list_image_size;                 // 24

// ---- The saved hosted-league login
struct ONLINE_LOGIN {
  RUFT_STRING account;
  RUFT_STRING password;
  bool second_flag = false;
  bool remember_password = false;
};
extern ONLINE_LOGIN online_login;

// Step 2 of the loading sequence.
void read_news_settings();
// Step 13: every key of the settings step in order; tick (may be null) runs
// between groups of keys.
void read_loading_settings(void (*tick)());
// Step 14: the saved login from online_settings (empty when missing or bad).
void read_online_settings();
// Reads the plain (unscrambled) stored form; false when it is cut short or
// malformed (login left empty).
bool parse_online_settings(const char* plain, ONLINE_LOGIN* login);
// The settings of this file back to their program-start values.
void reset_loading_settings();
