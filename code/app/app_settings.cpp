// Program-wide start-up settings and their values at program start.
#include "app_settings.h"

#include <initializer_list>

RUFT_STRING path_cust_data, path_user_data, path_saved_games, path_app_data, path_pref_data;
RUFT_STRING skin_to_rebuild, check_xml_file, request_load_game;
bool continue_current_game = false;
bool gs_ftp_trace_mode = false, gs_sl_trace_mode = false;
bool gs_debug_names_and_pictures = false, gs_debug_names_and_all_pictures = false;
bool engine_3d_test_3d_player = false, game_page_view_show_3d_grid = false;
bool engine_3d_fps_display = false;
bool crash_test_requested = false;
int16 kit_debug_level = -1;
bool debug_news = false;
bool use_sql_db_in_newly_created_databases = true;
bool online_backend_use_preview_server = false, online_backend_use_development_server = false;
bool show_debug_dialog = false, faces_disabled = false, gs_disable_3d = false;
bool updates_disabled = false, startup_animation_disabled = false, facegen_debug = false;
bool sound_disabled = false, backend_disabled = false, quib_sandbox_mode = false;
bool quib_disabled = false, developer_tools_enabled = false, tutorial_tools_enabled = false;
bool language_japanese_available = false, language_chinese_available = false;
bool language_spanish_available = false;
bool dump_in_game_commentary = false;

int32 opengl_mode = EGLM_USE_DEFAULT;
bool block_opengl_mode = false;

bool request_show_tutorial_prompt = true;
bool crashed_on_startup = false;
int32 font_size_modifier = 0;
bool optimized_image_resize = false;
// use_oom_auto_save is defined with the database's save code (varo_model).
int32 mobile_adjust_notch = 0;
int32 height_unit = 0, weight_unit = 2, speed_unit = 0;
int32 default_ini_date = 0, custom_ini_date = 0, single_folder_setup_ini_date = 0;
int32 dump_max_file_size = 1048576;
int32 dump_max_insert_length = 262144;
RUFT_STRING online_map_url;
RUFT_STRING online_db_retro_host("https://boxscores.example.org");
RUFT_STRING online_db_devir_host("https://stats.example.org");

bool full_screen = false;
int32 window_size = 97;
int32 window_udf_width = 1280, window_udf_height = 768;
int32 desktop_width = 0, desktop_height = 0;
int32 anisotropic_level = 1, anisotropic_max = 1;
int32 effective_opengl_mode = EGLM_USE_DEFAULT;
bool opengl_present = false, opengl_failure_notice = false, opengl_pictures_enabled = false;
int32 screen_layout_request = -1;
bool screen_layout_rebuild = false, screen_layout_reopen = false;
RUFT_STRING pending_notice;

bool server_mode = false;
int32 server_instance = 0;

bool request_install_basic_user_data = false;
RUFT_STRING bundle_name;

int16 font_set = 0;
bool translations_loaded = false;

bool menu_construction_switch = false, complex_menu_construction_switch = false;
bool show_eula_dialog = false;
int32 kx_card_mode_value = 0;

RUFT_STRING quib_user, quib_password, quib_sandbox_user, quib_sandbox_password;
RUFT_STRING quib_active_user, quib_active_password;

const char* get_opengl_mode_name(int32 mode)
{
  switch (mode) {
    case EGLM_USE_DEFAULT: return "EGLM_USE_DEFAULT";
    case EGLM_USE_OPENGL_AND_FAST_BLIT_ALL_THE_TIME: return "EGLM_USE_OPENGL_AND_FAST_BLIT_ALL_THE_TIME";
    case EGLM_USE_OPENGL_ALL_THE_TIME: return "EGLM_USE_OPENGL_ALL_THE_TIME";
    case EGLM_USE_OPENGL_ONLY_WHEN_NEEDED: return "EGLM_USE_OPENGL_ONLY_WHEN_NEEDED";
    case EGLM_DO_NOT_USE_OPENGL: return "EGLM_DO_NOT_USE_OPENGL";
    default: return "EGLM_UNKNOWN";
  }
}

void reset_app_settings()
{
  for (RUFT_STRING* s : {&path_cust_data, &path_user_data, &path_saved_games, &path_app_data,
                         &path_pref_data, &skin_to_rebuild, &check_xml_file, &request_load_game,
                         &online_map_url, &pending_notice, &bundle_name, &quib_user, &quib_password,
                         &quib_sandbox_user, &quib_sandbox_password, &quib_active_user,
                         &quib_active_password})
    s->set("");
  for (bool* b : {&continue_current_game, &gs_ftp_trace_mode, &gs_sl_trace_mode,
                  &gs_debug_names_and_pictures, &gs_debug_names_and_all_pictures,
                  &engine_3d_test_3d_player, &game_page_view_show_3d_grid, &engine_3d_fps_display,
                  &crash_test_requested, &debug_news, &online_backend_use_preview_server,
                  &online_backend_use_development_server, &show_debug_dialog, &faces_disabled,
                  &gs_disable_3d, &updates_disabled, &startup_animation_disabled, &facegen_debug,
                  &sound_disabled, &backend_disabled, &quib_sandbox_mode, &quib_disabled,
                  &developer_tools_enabled, &tutorial_tools_enabled, &language_japanese_available,
                  &language_chinese_available, &language_spanish_available,
                  &dump_in_game_commentary, &block_opengl_mode, &crashed_on_startup,
                  &optimized_image_resize, &use_oom_auto_save, &full_screen, &opengl_present,
                  &opengl_failure_notice, &opengl_pictures_enabled, &screen_layout_rebuild,
                  &screen_layout_reopen, &server_mode, &request_install_basic_user_data,
                  &translations_loaded, &menu_construction_switch,
                  &complex_menu_construction_switch, &show_eula_dialog})
    *b = false;
  use_sql_db_in_newly_created_databases = true;
  request_show_tutorial_prompt = true;
  kit_debug_level = -1;
  opengl_mode = effective_opengl_mode = EGLM_USE_DEFAULT;
  font_size_modifier = mobile_adjust_notch = 0;
  height_unit = 0;
  weight_unit = 2;
  speed_unit = 0;
  default_ini_date = custom_ini_date = single_folder_setup_ini_date = 0;
  dump_max_file_size = 1048576;
  dump_max_insert_length = 262144;
  online_db_retro_host.set("https://boxscores.example.org");
  online_db_devir_host.set("https://stats.example.org");
  window_size = 97;
  window_udf_width = 1280;
  window_udf_height = 768;
  desktop_width = desktop_height = 0;
  anisotropic_level = anisotropic_max = 1;
  screen_layout_request = -1;
  server_instance = 0;
  font_set = 0;
  kx_card_mode_value = 0;
}
