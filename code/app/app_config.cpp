// The configuration files read at start-up: where each lives, the default
// app.cfg and engine.cfg, and the application settings of app.cfg.
#include "app_config.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app_fatal.h"
#include "app_framework.h"
#include "app_settings.h"
#include "engine_factors.h"
#include "image.h"
#include "thread_pool.h"
#include "trace_log.h"

APP_CONFIG_FILES config_files;

APP_CONFIG_FILES::APP_CONFIG_FILES() : app(true), engine(true), recent_paths(false), paths(false)
{
  app.set_file(APP_CFG_NAME, true);
  engine.set_file(ENGINE_CFG_NAME, true);
  recent_paths.set_file(RECENT_PATHS_CFG_NAME, false);
  paths.set_file(PATHS_CFG_NAME, false);
}

namespace {

constexpr const char* k_label = "startup";

void add_entry(RUFT_STRING& text, const char* key, const char* value)
{
  text.append(key);
  text.append("\n\t");
  text.append(value);
  text.append("\n");
}

void add_number(RUFT_STRING& text, const char* key, int value)
{
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%d", value);
  add_entry(text, key, buffer);
}

// The file's folder: next to the application when it is there, else the
// preferences folder.
void choose_folder(CONFIG_FILE& file, FOLDER& folder, const char* name)
{
  FOLDER base;
  RUFT_STRING line;
  if (base.set("$MYAPP") && file.exists(base)) {
    folder = base;
    line.format("Folder for %s file set to base_folder", name);
  } else {
    folder.set("$MYPREFDATA");
    line.format("Folder for %s file set to config_files_path", name);
  }
  log_trace(k_label, line.c_str(), folder.get_path());
  file.folder = folder;
  file.set_file(name, file.is_cached());
}

bool write_whole_file(const FOLDER& folder, const char* name, const RUFT_STRING& text)
{
  FILE* stream = folder.open_file(name, "wb");
  if (!stream)
    return false;
  const size_t n = (size_t)text.get_byte_length();
  const bool ok = std::fwrite(text.c_str(), 1, n, stream) == n;
  return std::fclose(stream) == 0 && ok;
}

}  // namespace

RUFT_STRING get_default_app_cfg_text()
{
  RUFT_STRING t;
  add_entry(t, "CURRENT_SKIN", "varo dark");
  add_number(t, "show_rebuild_skin", 0);
  add_number(t, "FULL_SCREEN", 0);
  add_number(t, "HEIGHT_UNIT", 0);
  add_number(t, "WEIGHT_UNIT", 2);
  add_number(t, "SPEED_UNIT", 0);
  add_number(t, "WINDOW_SIZE", 97);
  add_number(t, "FONT_SIZE_MODIFIER", -3);
  const struct {
    const char* key;
    int value;
  } numbers[] = {
      {"add_debug_info_to_in_game_commentary", 0}, {"cache_templates", 1},
      {"compress_html", 0}, {"debug_templates", 0}, {"trace_mode", 0},
      {"performance_profiler", 0}, {"show_debug_dialog", 0},
      {"use_player_involvement_caches", 1}, {"disable_sound", 0}, {"voice_rate", 2},
      {"voice_volume", 100}, {"disable_facegen", 0}, {"facegen_mode", 1},
      {"endian_files_status", 0}, {"default_picture_search_mode", 1},
      {"dump_in_game_commentary_to_file", 0}, {"facegen_poly_level", 1},
      {"facegen_texture_level", 2}, {"facegen_angle", 0}, {"facegen_zoom", 1},
      {"facegen_sepia_r", 206}, {"facegen_sepia_g", 189}, {"facegen_sepia_b", 163},
      {"facegen_female_faces", 0}, {"handle_team_files_after_import", 0},
      {"max_txt_file_cache_size", 3000},
  };
  for (const auto& n : numbers)
    add_number(t, n.key, n.value);
  add_entry(t, "csv_delimiter", ",");
  add_number(t, "dump_max_file_size", dump_max_file_size);
  add_number(t, "dump_max_insert_length", dump_max_insert_length);
  const struct {
    const char* key;
    int value;
  } more[] = {
      {"ftp_timeout_milliseconds", 30000}, {"ftp_buffer_size", 131072},
      {"ftp_passive_mode", 1}, {"ftp_trace_mode", 0}, {"storyline_trace_mode", 0},
      {"enable_quib", 1}, {"ped_enabled", 0}, {"http_connect_timeout_ms", 20000},
      {"http_read_timeout_ms", 20000}, {"http_buffer_size", 16384},
      {"help_dialog_mode", (int16)0}, {"online_mode", (int16)2},
  };
  for (const auto& n : more)
    add_number(t, n.key, n.value);
  add_entry(t, "online_map_url", online_map_url.c_str());
  add_number(t, "version_major", (int16)24);
  add_number(t, "version_minor", (int16)11);
  add_number(t, "version_build", (int16)85);
  add_number(t, "dat_file_mode", (int16)2);
  RUFT_STRING url(online_db_retro_host);
  url.append("/boxesetc/[%LASTNAME1U]/[%PERSONTYPE1U][%RETROID].htm");
  add_entry(t, "online_db_retro_url", url.c_str());
  url = online_db_devir_host;
  url.append("/players/[%LASTNAME1L]/[%BBREFID].shtml");
  add_entry(t, "online_db_devir_url", url.c_str());
  url = online_db_devir_host;
  url.append("/minors/player.cgi?id=[%BBREFMINORSID]");
  add_entry(t, "online_db_devir_minors_url", url.c_str());
  RUFT_STRING cards("varo");
  cards.append("_mac");
  for (char* c = cards.text; c && *c; ++c)
    if (*c >= 'A' && *c <= 'Z')
      *c = (char)(*c - 'A' + 'a');
  add_entry(t, "bb_cards_template_set", cards.c_str());
  add_number(t, "request_show_tutorial_prompt", request_show_tutorial_prompt ? 1 : 0);
  return t;
}

RUFT_STRING get_default_engine_cfg_text()
{
  RUFT_STRING t("#\tGame Engine configuration file\n"
                "#\tEditing is simple: When you want an event to occur more often, raise the number "
                "of the event.\n"
                "#\tDefault is 100.\n"
                "#\tExample: If you want the double-play frequency to be increased by 20%, enter 120 "
                "instead of 100 under GAME_DOUBLE_PLAY_FREQUENCY\n"
                "#\tA value of 0 switches the event off; the four keys not listed here can be added "
                "by hand.\n"
                "\n");
  for (int index : engine_factor_written_order)
    add_number(t, engine_factor_info[index].key, engine_factor_info[index].default_value);
  return t;
}

bool open_configuration_files()
{
  APP_CONFIG_FILES& c = config_files;
  choose_folder(c.app, c.app_folder, APP_CFG_NAME);
  choose_folder(c.engine, c.engine_folder, ENGINE_CFG_NAME);
  choose_folder(c.recent_paths, c.recent_paths_folder, RECENT_PATHS_CFG_NAME);
  choose_folder(c.paths, c.paths_folder, PATHS_CFG_NAME);
  if (!c.app.exists(c.app_folder)) {
    if (!write_whole_file(c.app_folder, APP_CFG_NAME, get_default_app_cfg_text()))
      return fatal_startup_error_translated(
          "Unable to create the config file /config/app.cfg in your application data folder! "
          "Please reinstall VARO Vavuderu.");
    c.app.set_file(APP_CFG_NAME, true);  // forget any earlier load
  } else {
    int value = 1;
    if (app_cfg_read_text_number("request_show_tutorial_prompt", value))
      request_show_tutorial_prompt = value != 0;
    else
      request_show_tutorial_prompt = true;
  }
  if (!c.engine.exists(c.engine_folder)) {
    if (!write_whole_file(c.engine_folder, ENGINE_CFG_NAME, get_default_engine_cfg_text()))
      return fatal_startup_error_translated(
          "Unable to create the config file /config/engine.cfg in your application data folder! "
          "Please reinstall VARO Vavuderu.");
    c.engine.set_file(ENGINE_CFG_NAME, true);
  }
  c.opened = true;
  return true;
}

bool app_cfg_read_number(const char* key, int& value)
{
  return config_files.app.read_number(config_files.app_folder, key, value);
}

bool app_cfg_read_text(const char* key, RUFT_STRING& value)
{
  char buffer[CONFIG_VALUE_MAX + 1];
  if (!config_files.app.read(config_files.app_folder, key, buffer))
    return false;
  value.set(buffer);
  return true;
}

bool app_cfg_read_text_number(const char* key, int& value)
{
  char buffer[CONFIG_VALUE_MAX + 1];
  if (!config_files.app.read(config_files.app_folder, key, buffer))
    return false;
  value = (int)std::strtol(buffer, nullptr, 10);
  return true;
}

bool app_cfg_write_number(const char* key, int value)
{
  if (!config_files.opened)
    return false;
  return config_files.app.write_number(config_files.app_folder, key, value);
}

bool app_cfg_write_text(const char* key, const char* value)
{
  if (!config_files.opened)
    return false;
  return config_files.app.write(config_files.app_folder, key, value);
}

void read_application_settings()
{
  int value = 0;
  if (app_cfg_read_text_number("opengl_mode", value) && !block_opengl_mode && value >= 1 &&
      value <= 4) {
    opengl_mode = value;
    RUFT_STRING line;
    line.format("Set opengl_mode to %s due to setting in app.cfg", get_opengl_mode_name(value));
    log_trace(k_label, line.c_str());
  }

  // A start that died before the loading sequence completed left the flag
  // at 1: fall back to safe graphics settings once.
  if (app_cfg_read_text_number("crashed_on_startup", value) && value == 1) {
    crashed_on_startup = true;
    show_startup_message(
        "Error",
        "VARO found that the crashed_on_startup flag is set. Obviously the game crashed when you "
        "started it last time. VARO will reset the graphics settings to default values. You can "
        "set them back later in the Game Preferences dialog.");
    app_cfg_write_number("WINDOW_SIZE", 97);
    app_cfg_write_number("FULL_SCREEN", 0);
    app_cfg_write_text("CURRENT_SKIN", "varo dark");
  }
  app_cfg_write_number("crashed_on_startup", 1);

  if (app_cfg_read_text_number("disable_updates", value))
    updates_disabled = value == 1;
  if (app_cfg_read_text_number("disable_startup_animation", value)) {
    startup_animation_disabled = value == 1;
    if (value == 1)
      log_trace(k_label, "Startup animation disabled via app.cfg");
  }
  if (app_cfg_read_text_number("FONT_SIZE_MODIFIER", value))
    font_size_modifier = value;
  if (app_cfg_read_text_number("use_optimized_image_resize", value) && value == 1) {
    // The resampler of the picture kit is not part of the program yet: the
    // built-in smooth scaling stays in place of it.
    optimized_image_resize = true;
    image_fast_scaling = false;
  }
  if (app_cfg_read_text_number("use_oom_auto_save", value))
    use_oom_auto_save = value == 1;
  if (app_cfg_read_text_number("mobile_adjust_notch", value))
    mobile_adjust_notch = value;
  if (app_cfg_read_text_number("debug_chilkat_on", value) && value == 1)
    kit_debug_level = 1;
  if (app_cfg_read_text_number("debug_chilkat_off", value) && value == 1)
    kit_debug_level = 0;
  if (app_cfg_read_text_number("debug_chilkat_verbose", value) && value == 1)
    kit_debug_level = 2;
  if (app_cfg_read_text_number("debug_news", value) && value == 1) {
    debug_news = true;
    log_trace(k_label, "debug_news set to TRUE because of setting in app.cfg");
  }
  if (app_cfg_read_text_number("debug_names_and_pictures", value) && value == 1) {
    gs_debug_names_and_pictures = true;
    log_trace(k_label, "gs_debug_names_and_pictures set to TRUE");
  }
  if (app_cfg_read_text_number("debug_names_and_all_pictures", value) && value == 1) {
    gs_debug_names_and_pictures = gs_debug_names_and_all_pictures = true;
    log_trace(k_label, "gs_debug_names_and_pictures/gs_debug_names_and_all_pictures  set to TRUE");
  }
  if (app_cfg_read_text_number("trace_mode", value) && value == 1)
    gs_trace_mode = true;
  if (app_cfg_read_text_number("ftp_trace_mode", value) && value == 1)
    gs_ftp_trace_mode = true;
  if (app_cfg_read_text_number("storyline_trace_mode", value) && value == 1)
    gs_sl_trace_mode = true;
}

void read_window_settings()
{
  int value = 0;
  full_screen = app_cfg_read_number("FULL_SCREEN", value) ? (value & 0xFF) != 0 : false;
  window_size = 97;
  if (app_cfg_read_number("WINDOW_SIZE", value) && value >= 0 && value <= 99)
    window_size = value;
  if (app_cfg_read_number("WINDOW_SIZE_UDF_WIDTH", value) && value >= 1000 && value <= 9999)
    window_udf_width = value;
  if (app_cfg_read_number("WINDOW_SIZE_UDF_HEIGHT", value) && value >= 680 && value <= 9999)
    window_udf_height = value;
}

void read_late_application_settings()
{
  int value = 0;
  if (app_cfg_read_text_number("debugfacegen", value) && value == 1)
    facegen_debug = true;
  if (app_cfg_read_text_number("quibsandbox", value) && value == 1)
    quib_sandbox_mode = true;
  if (app_cfg_read_text_number("use_text_db_in_new_database", value) && value == 0) {
    use_sql_db_in_newly_created_databases = false;
    log_trace(k_label, "DATABASE::use_sql_db_in_newly_created_databases = FALSE, set by app.cfg");
  }
}

void read_unit_settings()
{
  int value = 0;
  height_unit = app_cfg_read_number("HEIGHT_UNIT", value) ? value : 0;
  weight_unit = app_cfg_read_number("WEIGHT_UNIT", value) ? value : 2;
  speed_unit = app_cfg_read_number("SPEED_UNIT", value) ? value : 0;
}

void APP_FRAMEWORK::set_speed_unit(int unit)
{
  if (unit == speed_unit)
    return;
  speed_unit = unit;
  if (!app_cfg_write_number("SPEED_UNIT", unit))
    report_utility_error(
        "APP_FRAMEWORK::set_speed_unit - unable to write speed unit to app.cfg config file",
        nullptr);
}
