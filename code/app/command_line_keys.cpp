// The start-up keys of the command line: per-argument keys (with values
// after "=") and whole-line switches.
#include "command_line_keys.h"

#include <cstring>

#include "app_settings.h"
#include "thread_pool.h"
#include "trace_log.h"

namespace {

constexpr const char* k_label = "startup";

void remove_double_quotes(RUFT_STRING& text)
{
  int position = 0;
  while (text.replace_next("\"", "", &position)) {
  }
}

// The rest of an argument after its "=" key, without double quotes.
RUFT_STRING value_after_key(const RUFT_STRING& argument, const char* key)
{
  RUFT_STRING value(argument.get_text_from((unsigned)std::strlen(key)));
  remove_double_quotes(value);
  return value;
}

bool has_key(const RUFT_STRING& text, const char* key)
{
  const size_t n = std::strlen(key);
  if (n > 0 && key[n - 1] == '=')
    return text.find(key, 0, false) == 0;
  return text.find(key, 0, false) >= 0;
}

void set_path_value(RUFT_STRING& setting, const RUFT_STRING& argument, const char* key,
                    const char* log_name)
{
  setting = value_after_key(argument, key);
  RUFT_STRING line(log_name);
  line.append(" set to ");
  line.append(setting);
  log_trace(k_label, line.c_str());
}

void set_opengl_mode_from_command_line(int32 mode)
{
  opengl_mode = mode;
  block_opengl_mode = true;
  RUFT_STRING line;
  line.format("opengl_mode = %s set by command line", get_opengl_mode_name(mode));
  log_trace(k_label, line.c_str());
}

// Applies the first row of the per-argument table that matches.
void apply_argument(const RUFT_STRING& argument)
{
  struct PATH_ROW {
    const char* key;
    RUFT_STRING* setting;
    const char* log_name;
  };
  const PATH_ROW path_rows[] = {
      {"path_cust_data=", &path_cust_data, "path_cust_data"},
      {"path_user_data=", &path_user_data, "path_user_data"},
      {"path_saved_games=", &path_saved_games, "path_saved_games"},
      {"path_app_data=", &path_app_data, "path_app_data"},
      {"path_pref_data=", &path_pref_data, "path_pref_data"},
      {"build_skin=", &skin_to_rebuild, "skin_to_rebuild"},
      {"check_xml_file=", &check_xml_file, "check_xml_file"},
  };
  for (const PATH_ROW& row : path_rows) {
    if (has_key(argument, row.key)) {
      set_path_value(*row.setting, argument, row.key, row.log_name);
      return;
    }
  }
  if (has_key(argument, ".varo24lg")) {
    RUFT_STRING path(argument);
    remove_double_quotes(path);
    path.trim_left();
    path.trim_right();
    RUFT_STRING name;
    get_file_name_of_path(&name, path.c_str());
    name.append(".lg");
    set_request_load_game(name.c_str());
    RUFT_STRING line("request_load_game set to ");
    line.append(request_load_game);
    log_trace(k_label, line.c_str());
    return;
  }
  struct SWITCH_ROW {
    const char* keys[2];
    bool* settings[2];
    int16 kit_level;  // -1: no kit level
    const char* log;
  };
  const SWITCH_ROW switch_rows[] = {
      {{"ftptracemode", "ftp_trace_mode"}, {&gs_ftp_trace_mode, nullptr}, -1,
       "gs_ftp_trace_mode set to TRUE"},
      {{"storylinetracemode", "storyline_trace_mode"}, {&gs_sl_trace_mode, nullptr}, -1,
       "gs_sl_trace_mode set to TRUE"},
      {{"tracemode", "trace_mode"}, {&gs_trace_mode, nullptr}, -1, "gs_trace_mode set to TRUE"},
      {{"test_3d_player", nullptr}, {&engine_3d_test_3d_player, nullptr}, -1,
       "ENGINE_3D::test_3d_player set to TRUE"},
      {{"show_3d_grid", nullptr}, {&game_page_view_show_3d_grid, nullptr}, -1,
       "GAME_PAGE_VIEW::show_3d_grid set to TRUE"},
      {{"debug_names_and_pictures", nullptr}, {&gs_debug_names_and_pictures, nullptr}, -1,
       "gs_debug_names_and_pictures set to TRUE"},
      {{"debug_names_and_all_pictures", nullptr},
       {&gs_debug_names_and_pictures, &gs_debug_names_and_all_pictures}, -1,
       "gs_debug_names_and_pictures/gs_debug_names_and_all_pictures set to TRUE"},
      {{"crash_to_desktop", nullptr}, {&crash_test_requested, nullptr}, -1, nullptr},
      {{"debug_chilkat_verbose", nullptr}, {nullptr, nullptr}, 2, "debug_chilkat enabled (verbose)"},
      {{"debug_chilkat_off", nullptr}, {nullptr, nullptr}, 0, "debug_chilkat disabled"},
      {{"debug_chilkat_on", "debug_chilkat"}, {nullptr, nullptr}, 1, "debug_chilkat enabled"},
      {{"debug_news", nullptr}, {&debug_news, nullptr}, -1, "debug_news enabled"},
  };
  for (const SWITCH_ROW& row : switch_rows) {
    if (!has_key(argument, row.keys[0]) && !(row.keys[1] && has_key(argument, row.keys[1])))
      continue;
    for (bool* setting : row.settings)
      if (setting)
        *setting = true;
    if (row.kit_level >= 0)
      kit_debug_level = row.kit_level;
    if (row.log)
      log_trace(k_label, row.log);
    return;
  }
  const struct {
    const char* keys[2];
    int32 mode;
  } opengl_rows[] = {
      {{"use_opengl_and_fast_blit_all_the_time", "opengl_mode=1"},
       EGLM_USE_OPENGL_AND_FAST_BLIT_ALL_THE_TIME},
      {{"use_opengl_all_the_time", "opengl_mode=2"}, EGLM_USE_OPENGL_ALL_THE_TIME},
      {{"use_opengl_only_when_needed", "opengl_mode=3"}, EGLM_USE_OPENGL_ONLY_WHEN_NEEDED},
      {{"do_not_use_opengl", "opengl_mode=4"}, EGLM_DO_NOT_USE_OPENGL},
  };
  for (const auto& row : opengl_rows) {
    // "opengl_mode=N" is a plain key: it matches anywhere.
    if (argument.find(row.keys[0], 0, false) >= 0 || argument.find(row.keys[1], 0, false) >= 0) {
      set_opengl_mode_from_command_line(row.mode);
      return;
    }
  }
  if (has_key(argument, "no_text_db_in_new_database")) {
    use_sql_db_in_newly_created_databases = false;
    log_trace(k_label,
              "DATABASE::use_sql_db_in_newly_created_databases = FALSE, set by command line");
    return;
  }
  if (has_key(argument, "obups1")) {
    online_backend_use_preview_server = true;
    return;
  }
  if (has_key(argument, "obups2"))
    online_backend_use_development_server = true;
}

// load_league= / load_game=: the league named up to its ".lg".
void apply_load_key(const RUFT_STRING& joined, const char* key, const char* log_name)
{
  const int at = joined.find(key, 0, false);
  if (at < 0)
    return;
  RUFT_STRING rest(joined.get_text_from((unsigned)at));
  const int lg = rest.find(".lg", 0, false);
  if (lg < 0)
    return;
  rest.remove_range(lg + 3, -1);
  rest.remove_range(0, (int)std::strlen(key) - 1);
  remove_double_quotes(rest);
  set_request_load_game(rest.c_str());
  RUFT_STRING line(log_name);
  line.append(" set to ");
  line.append(request_load_game);
  log_trace(k_label, line.c_str());
}

}  // namespace

RUFT_STRING handle_argument_keys(int count, char** arguments)
{
  RUFT_STRING joined;
  if (count <= 0 || !arguments)
    return joined;
  log_trace(k_label, "Checking command line parameters:");
  for (int i = 0; i < count; ++i) {
    if (!arguments[i] || !arguments[i][0])
      continue;
    RUFT_STRING argument(arguments[i]);
    apply_argument(argument);
    if (!joined.is_empty())
      joined.append(" ");
    joined.append(argument);
  }
  return joined;
}

void handle_command_line_switches(const RUFT_STRING& joined)
{
  facegen_debug = false;
  if (joined.is_empty())
    return;
  auto found = [&joined](const char* a, const char* b = nullptr) {
    return joined.find(a, 0, false) >= 0 || (b && joined.find(b, 0, false) >= 0);
  };
  if (found("continue_current_league", "continue_current_game")) {
    continue_current_game = true;
    set_request_load_game("");
    log_trace(k_label, "continue_current_game set to TRUE");
  }
  apply_load_key(joined, "load_league=", "load_league");
  apply_load_key(joined, "load_game=", "load_game");
  const struct {
    const char* keys[2];
    bool* setting;
    bool value;
    const char* log;
  } rows[] = {
      {{"show_debug_dialog", nullptr}, &show_debug_dialog, true, "show_debug_dialog set to TRUE"},
      {{"nofacegen", nullptr}, &faces_disabled, true, "Facegen disabled"},
      {{"no3d", nullptr}, &gs_disable_3d, true, "3D disabled"},
      {{"nopatches", "noupdates"}, &updates_disabled, true, "Updates & patches disabled"},
      {{"disable_startup_animation", "noanimation"}, &startup_animation_disabled, true,
       "Startup animation disabled via command line parameter"},
      {{"fps_display", nullptr}, &engine_3d_fps_display, true, "ENGINE_3D::fps_display enabled"},
      {{"debugfacegen", nullptr}, &facegen_debug, true, "Facegen debug mode activated"},
      {{"nosound", nullptr}, &sound_disabled, true, "Sound disabled"},
      {{"nobackend", nullptr}, &backend_disabled, true, "Backend disabled"},
      {{"quibsandbox", nullptr}, &quib_sandbox_mode, true, "QUIB sand box mode activated"},
      {{"disable_quib", nullptr}, &quib_disabled, true, "QUIB features disabled"},
      {{"enable_developer_tools", nullptr}, &developer_tools_enabled, true, nullptr},
      {{"enable_tutorial_tools", nullptr}, &tutorial_tools_enabled, true, nullptr},
  };
  for (const auto& row : rows) {
    if (!found(row.keys[0], row.keys[1]))
      continue;
    *row.setting = row.value;
    if (row.log)
      log_trace(k_label, row.log);
  }
  if (found("enable_all_languages")) {
    language_japanese_available = language_chinese_available = language_spanish_available = true;
    log_trace(k_label, "All Languages enabled due to command line parameter");
  }
  if (found("dump_in_game_commentary_to_file")) {
    dump_in_game_commentary = true;
    threading_enabled = false;
    log_trace(k_label, "In-game commentary will be dumped to file");
  }
  if (found("nothread")) {
    threading_enabled = false;
    log_trace(k_label, "Threading disabled");
  }
}

const RUFT_STRING& set_request_load_game(const char* name)
{
  if (!name || !*name) {
    request_load_game.set("");
    return request_load_game;
  }
  continue_current_game = false;
  RUFT_STRING request(name);
  const int length = request.get_length();
  RUFT_STRING last3 = length >= 3 ? RUFT_STRING::construct_right(request, 3) : request;
  if (last3.compare_to(RUFT_STRING(".kx"), true) == 0)
    request.set("");
  else if (last3.compare_to(RUFT_STRING(".lg"), true) != 0)
    request.append(".lg");
  request_load_game = request;
  return request_load_game;
}
