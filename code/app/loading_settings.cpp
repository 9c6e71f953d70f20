// The app.cfg settings read by the loading sequence, with their defaults,
// accepted ranges, write-backs and feature-switch notices.
#include "loading_settings.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "app_config.h"
#include "app_settings.h"
#include "database_save.h"
#include "global_objects.h"
#include "msgbox.h"
#include "performance_timer.h"
#include "thread_pool.h"
#include "trace_log.h"
#include "translation.h"

bool load_news_from_server = true;
bool confirmed_usage_tracker = false;
bool asked_for_usage_tracking_confirmation = false;
bool asked_for_user_review = false;
float facegen_gamma_lut = 4.0f;

bool template_caching = false;
bool template_debugging = false;
bool debug_movements = false;
int32 max_txt_file_cache_size = 3000;
bool load_photofit_files_in_kx = false;
bool add_debug_info_to_in_game_commentary = false;
bool player_involvement_caches = true;
RUFT_STRING csv_delimiter(",");
bool keep_it_real = true;
bool ped_enabled = false;
int32 ftp_timeout_milliseconds = 30000;
int32 ftp_buffer_size = 131072;
int32 http_connect_timeout_ms = 5000;
int32 http_read_timeout_ms = 20000;
int32 http_buffer_size = 16384;
bool write_online_backend_debug_msg = false;
int32 endian_files_status = 0;
int32 facegen_sepia_r = 206, facegen_sepia_g = 189, facegen_sepia_b = 163;
double gl_perspective_far = 5.5;
bool facegen_female_faces = false;
bool default_picture_search_mode = true;
int32 facegen_angle = 0;
int32 facegen_zoom = 1, facegen_pp_zoom = 1;
int32 fps_rate = 120;
int32 audience_quality = 100;
int16 audience_detail = 20;
int32 audience_vividness = 0;
int32 crowd_vividness = 0;
int32 handle_team_files_after_import = 0;
int16 help_dialog_mode = 0;
RUFT_STRING online_db_varo_url, online_db_retro_url, online_db_devir_url, online_db_devir_minors_url;
int32 online_mode = 2;
RUFT_STRING my_browser_exe, my_browser_cmd;
int16 list_image_size = 24;
ONLINE_LOGIN online_login;

namespace {

constexpr const char* k_label = "startup";

bool has_key(const char* key)
{
  RUFT_STRING text;
  return app_cfg_read_text(key, text);
}

// A whole number: the trimmed text must be one decimal integer.
bool read_int(const char* key, int& value)
{
  RUFT_STRING text;
  if (!app_cfg_read_text(key, text))
    return false;
  text.trim_left();
  text.trim_right();
  if (text.is_empty())
    return false;
  char* end = nullptr;
  errno = 0;
  const long parsed = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || !end || *end != 0 || parsed < -2147483647L - 1 || parsed > 2147483647L)
    return false;
  value = (int)parsed;
  return true;
}

// A flag: present as a whole number; on only for 1.
bool read_flag(const char* key, bool& on)
{
  int value = 0;
  if (!read_int(key, value))
    return false;
  on = value == 1;
  return true;
}

bool read_decimal(const char* key, double& value)
{
  RUFT_STRING text;
  if (!app_cfg_read_text(key, text))
    return false;
  text.trim_left();
  text.trim_right();
  char* end = nullptr;
  const double parsed = std::strtod(text.c_str(), &end);
  if (text.is_empty() || !end || *end != 0)
    return false;
  value = parsed;
  return true;
}

// A number from low to high (inclusive) replaces value.
void read_range(const char* key, int32& value, int low, int high)
{
  int read = 0;
  if (read_int(key, read) && read >= low && read <= high)
    value = read;
}

// Values at or below floor - 1 become floor.
void read_with_floor(const char* key, int32& value, int floor)
{
  int read = 0;
  if (read_int(key, read))
    value = read < floor ? floor : read;
}

void read_url(const char* key, RUFT_STRING& url)
{
  RUFT_STRING text;
  if (app_cfg_read_text(key, text) && !text.is_empty())
    url = text;
}

void notice(const char* box_text, const char* log_text)
{
  log_trace(k_label, log_text);
  if (gs_trace_mode)
    msgbox(translate(TEXT_TYPE_INTERFACE, "Attention", nullptr),
           translate(TEXT_TYPE_INTERFACE, box_text, nullptr), MSGBOX_OK);
}

int two_digits(const char* text, int at)
{
  const char a = text[at], b = text[at + 1];
  if (a < '0' || a > '9' || b < '0' || b > '9')
    return -1;
  return (a - '0') * 10 + (b - '0');
}

}  // namespace

void reset_loading_settings()
{
  load_news_from_server = true;
  confirmed_usage_tracker = asked_for_usage_tracking_confirmation = asked_for_user_review = false;
  facegen_gamma_lut = 4.0f;
  template_caching = template_debugging = debug_movements = false;
  performance_profiler_mode = 0;
  max_txt_file_cache_size = 3000;
  load_photofit_files_in_kx = add_debug_info_to_in_game_commentary = false;
  player_involvement_caches = true;
  csv_delimiter.set(",");
  keep_it_real = true;
  ped_enabled = false;
  ftp_timeout_milliseconds = 30000;
  ftp_buffer_size = 131072;
  http_connect_timeout_ms = 5000;
  http_read_timeout_ms = 20000;
  http_buffer_size = 16384;
  write_online_backend_debug_msg = false;
  endian_files_status = 0;
  facegen_sepia_r = 206;
  facegen_sepia_g = 189;
  facegen_sepia_b = 163;
  gl_perspective_far = 5.5;
  facegen_female_faces = false;
  default_picture_search_mode = true;
  facegen_angle = 0;
  facegen_zoom = facegen_pp_zoom = 1;
  last_dismissed_version.set("");
  fps_rate = 120;
  audience_quality = 100;
  audience_detail = 20;
  audience_vividness = crowd_vividness = 0;
  handle_team_files_after_import = 0;
  help_dialog_mode = 0;
  gs_dat_file_mode = ODFM_AUTO_BACKUP;
  online_db_varo_url.set("https://players.example.org/player/[%VAROID]");
  online_db_retro_url = online_db_retro_host;
  online_db_retro_url.append("/boxesetc/[%LASTNAME1U]/[%PERSONTYPE1U][%RETROID].htm");
  online_db_devir_url = online_db_devir_host;
  online_db_devir_url.append("/players/[%LASTNAME1L]/[%BBREFID].shtml");
  online_db_devir_minors_url = online_db_devir_host;
  online_db_devir_minors_url.append("/minors/player.cgi?id=[%BBREFMINORSID]");
  online_mode = 2;
  my_browser_exe.set("");
  my_browser_cmd.set("");
  card_template_set.set("varo_mac");
  list_image_size = 24;
  online_login = ONLINE_LOGIN{};
}

void read_news_settings()
{
  int value = 0;
  load_news_from_server = true;
  if (read_int("load_news_from_server", value))
    load_news_from_server = value != 0;
  else if (!has_key("load_news_from_server"))
    app_cfg_write_number("load_news_from_server", load_news_from_server ? 1 : 0);
  const struct {
    const char* key;
    bool* flag;
  } flags[] = {{"confirmed_usage_tracker", &confirmed_usage_tracker},
               {"asked_for_usage_tracking_confirmation", &asked_for_usage_tracking_confirmation},
               {"asked_for_user_review", &asked_for_user_review}};
  for (const auto& f : flags) {
    *f.flag = false;
    if (!read_flag(f.key, *f.flag) && !has_key(f.key))
      app_cfg_write_number(f.key, *f.flag ? 1 : 0);
  }
  facegen_gamma_lut = 4.0f;
  double gamma = 0;
  if (read_decimal("facegen_gamma_lut", gamma)) {
    if (gamma >= 1.0 && gamma <= 5.0)
      facegen_gamma_lut = (float)gamma;
  } else if (!has_key("facegen_gamma_lut")) {
    config_files.app.write_double(config_files.app_folder, "facegen_gamma_lut", 2, facegen_gamma_lut);
  }
  if (server_mode) {
    load_news_from_server = false;
    confirmed_usage_tracker = false;
    asked_for_usage_tracking_confirmation = true;
    asked_for_user_review = true;
  }
}

void read_loading_settings(void (*tick)())
{
  int value = 0;
  bool flag = false;
  if (read_flag("enable_developer_tools", flag) && flag)
    developer_tools_enabled = true;
  if (developer_tools_enabled)
    log_trace(k_label, "Developer tools enabled");
  if (read_flag("enable_tutorial_tools", flag) && flag)
    tutorial_tools_enabled = true;
  if (tutorial_tools_enabled)
    log_trace(k_label, "Tutorial tools enabled");
  read_flag("cache_templates", template_caching);
  read_flag("debug_templates", template_debugging);
  read_flag("debug_movements", debug_movements);
  performance_profiler_mode = 0;
  if (developer_tools_enabled && read_int("performance_profiler", value) && (value == 1 || value == 2))
    performance_profiler_mode = value;
  if (performance_profiler_mode != 0 && !performance_table)
    performance_table = new PERFORMANCE_TABLE();
  max_txt_file_cache_size = 3000;
  read_range("max_txt_file_cache_size", max_txt_file_cache_size, 1, 10000);
  dump_in_game_commentary = false;
  if (read_flag("dump_in_game_commentary_to_file", flag) && flag) {
    dump_in_game_commentary = true;
    threading_enabled = false;
  }
  if (read_flag("obups1", flag) && flag)
    online_backend_use_preview_server = true;
  read_flag("load_photofit_files_in_kx", load_photofit_files_in_kx);
  read_flag("add_debug_info_to_in_game_commentary", add_debug_info_to_in_game_commentary);
  if (read_int("use_player_involvement_caches", value) && value == 0)
    player_involvement_caches = false;
  if (tick)
    tick();

  csv_delimiter.set(",");
  RUFT_STRING text;
  if (app_cfg_read_text("csv_delimiter", text)) {
    text.trim_left();
    text.trim_right();
    if (text.get_length() == 1)
      csv_delimiter = text;
  }
  dump_max_file_size = 1048576;
  if (read_int("dump_max_file_size", value))
    dump_max_file_size = value >= 0 && value <= 1024 ? 1024 : value;
  dump_max_insert_length = 262144;
  if (read_int("dump_max_insert_length", value))
    dump_max_insert_length = value >= 0 && value <= 1024 ? 1024 : value;
  keep_it_real = true;
  read_flag("keep_it_real", keep_it_real);
  ped_enabled = false;
  read_flag("ped_enabled", ped_enabled);
  ftp_timeout_milliseconds = 30000;
  read_with_floor("ftp_timeout_milliseconds", ftp_timeout_milliseconds, 1000);
  ftp_buffer_size = 131072;
  read_with_floor("ftp_buffer_size", ftp_buffer_size, 2048);
  http_connect_timeout_ms = 5000;
  read_with_floor("http_connect_timeout_ms", http_connect_timeout_ms, 3000);
  http_read_timeout_ms = 20000;
  read_with_floor("http_read_timeout_ms", http_read_timeout_ms, 3000);
  http_buffer_size = 16384;
  read_with_floor("http_buffer_size", http_buffer_size, 2048);
  if (tick)
    tick();

  // Feature switches.
  if (gs_disable_3d) {
    notice("3D features disabled due to command line parameter 'no3d'",
           "3D features disabled due to command line parameter 'no3d'!");
  } else if (read_flag("disable_3d", flag) && flag) {
    gs_disable_3d = true;
    notice("3D features disabled due to setting 'disable_3d = 1' in /data/config/app.cfg",
           "3D features disabled: disable_3d is set to '1' in /data/config/app.cfg");
  }
  if (faces_disabled) {
    notice("FaceGen features disabled due to command line parameter 'nofacegen'",
           "Will not initialize OpenGL and myfacegen due to command line parameter 'nofacegen'!");
  } else if (read_flag("disable_facegen", flag) && flag) {
    faces_disabled = true;
    notice("FaceGen features disabled due to setting 'disable_facegen = 1' in /data/config/app.cfg",
           "Will not initialize OpenGL and myfacegen: disable_facegen is set to '1' in "
           "/data/config/app.cfg");
  }
  if (!backend_disabled && read_flag("disable_backend", flag) && flag) {
    backend_disabled = true;
    notice("Online backend features disabled due to setting 'disable_backend = 1' in "
           "/data/config/app.cfg",
           "Will not initialize online backend features: disable_backend is set to '1' in "
           "/data/config/app.cfg");
  }
  if (read_int("fps_display", value) && value == 1)
    engine_3d_fps_display = true;
  write_online_backend_debug_msg = false;
  if (read_flag("write_online_backend_debug_msg", flag) && flag) {
    write_online_backend_debug_msg = true;
    const char* line = "Online backend debug messages will be written to trace file due to setting "
                       "'write_online_backend_debug_msg = 1' in /data/config/app.cfg";
    notice(line, line);
  }
  if (!sound_disabled && read_flag("disable_sound", flag) && flag) {
    sound_disabled = true;
    notice("Sound features disabled due to setting 'disable_sound = 1' in /data/config/app.cfg",
           "Will not initialize sound features: disable_sound is set to '1' in /data/config/app.cfg");
  }
  if (server_mode)
    sound_disabled = true;
  if (tick)
    tick();

  endian_files_status = 0;
  if (read_int("endian_files_status", value) && (value == 1 || value == 2))
    endian_files_status = value;
  if (read_int("enable_quib", value) && value == 0 && !quib_disabled)
    quib_disabled = true;
  facegen_sepia_r = 206;
  read_range("facegen_sepia_r", facegen_sepia_r, 1, 255);
  facegen_sepia_g = 189;
  read_range("facegen_sepia_g", facegen_sepia_g, 1, 255);
  facegen_sepia_b = 163;
  read_range("facegen_sepia_b", facegen_sepia_b, 1, 255);
  gl_perspective_far = 5.5;
  if (read_int("gl_perspective_far", value) && value != 0)
    gl_perspective_far = value / 100.0;
  facegen_female_faces = false;
  read_flag("facegen_female_faces", facegen_female_faces);
  default_picture_search_mode = true;
  if (read_int("default_picture_search_mode", value))
    default_picture_search_mode = value != 0;
  facegen_angle = 0;
  read_range("facegen_angle", facegen_angle, 1, 3);
  facegen_zoom = 1;
  if (read_int("facegen_zoom", value) && (value == 0 || value == 2 || value == 3))
    facegen_zoom = value;
  facegen_pp_zoom = 1;
  if (read_int("facegen_pp_zoom", value) && (value == 0 || value == 2 || value == 3))
    facegen_pp_zoom = value;
  last_dismissed_version.set("");
  app_cfg_read_text("last_dismissed_version_string", last_dismissed_version);
  if (tick)
    tick();

  fps_rate = 120;
  if (read_int("fps_rate", value) && value > 0)
    fps_rate = value;
  audience_quality = 100;
  read_range("audience_quality", audience_quality, 10, 400);
  audience_detail = 20;
  if (read_int("audience_detail", value) && value >= 0 && value <= 100)
    audience_detail = (int16)value;
  audience_vividness = 0;
  read_range("audience_vividness", audience_vividness, 0, 128);
  crowd_vividness = audience_vividness;
  handle_team_files_after_import = 0;
  read_range("handle_team_files_after_import", handle_team_files_after_import, 1, 2);
  help_dialog_mode = 0;
  if (read_int("help_dialog_mode", value) && (int16)value == 1)
    help_dialog_mode = 1;
  gs_dat_file_mode = ODFM_AUTO_BACKUP;
  read_range("dat_file_mode", gs_dat_file_mode, ODFM_PLAIN_SAVE, ODFM_AUTO_BACKUP);
  read_url("online_db_varo_url", online_db_varo_url);
  read_url("online_db_retro_url", online_db_retro_url);
  read_url("online_db_devir_url", online_db_devir_url);
  read_url("online_db_devir_minors_url", online_db_devir_minors_url);
  online_mode = 2;
  read_range("online_mode", online_mode, 0, 2);
  if (has_key("online_map_url")) {
    app_cfg_read_text("online_map_url", text);
    text.trim_left();
    text.trim_right();
    if (!text.is_empty())
      online_map_url = text;
  } else {
    app_cfg_write_text("online_map_url", online_map_url.c_str());
  }
  if (app_cfg_read_text("my_browser_exe", text) && !text.is_empty() && text.get_length() <= 511)
    my_browser_exe = text;
  if (app_cfg_read_text("my_browser_cmd", text) && !text.is_empty() && text.get_length() <= 511)
    my_browser_cmd = text;
  if (has_key("bb_cards_template_set")) {
    app_cfg_read_text("bb_cards_template_set", text);
    text.trim_left();
    text.trim_right();
    if (!text.is_empty())
      card_template_set = text;
  } else {
    app_cfg_write_text("bb_cards_template_set", card_template_set.c_str());
  }
  if (read_flag("show_debug_dialog", flag) && flag)
    show_debug_dialog = true;
}

bool parse_online_settings(const char* plain, ONLINE_LOGIN* login)
{
  if (!login)
    return false;
  *login = ONLINE_LOGIN{};
  if (!plain)
    return false;
  const int length = (int)std::strlen(plain);
  if (length < 3)
    return false;
  const int padding = two_digits(plain, 1);
  if (padding < 0 || length < padding + 9)
    return false;
  const int account_length = two_digits(plain, padding + 3);
  const int password_length = two_digits(plain, padding + 5);
  if (account_length < 0 || password_length < 0)
    return false;
  const int first = padding + 9;
  if (length < first + account_length)
    return false;
  ONLINE_LOGIN read;
  read.second_flag = plain[padding + 7] == '1';
  read.remember_password = plain[padding + 8] == '1';
  read.account = RUFT_STRING::construct_substring(RUFT_STRING(plain), first, first + account_length - 1);
  if (account_length == 0)
    read.account.set("");
  if (password_length >= 1) {
    const int at = first + account_length;
    if (length < at + password_length)
      return false;
    read.password = RUFT_STRING::construct_substring(RUFT_STRING(plain), at, at + password_length - 1);
  }
  *login = read;
  return true;
}

void read_online_settings()
{
  online_login = ONLINE_LOGIN{};
  RUFT_STRING stored;
  if (!app_cfg_read_text("online_settings", stored) || stored.is_empty())
    return;
  stored.unscramble();
  parse_online_settings(stored.c_str(), &online_login);
}
