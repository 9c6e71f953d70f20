// APP_FRAMEWORK::load_basic_game_data: the shared game data prepared once
// during the loading sequence. Steps whose subsystems are not part of the
// program yet (face kit, help pages, saved-games list, scratch player,
// browser history, nicknames, tutorials, player animations) are left out;
// the order of the steps that exist is kept.
#include "basic_game_data.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>

#include "app_config.h"
#include "app_language.h"
#include "app_monitor.h"
#include "app_settings.h"
#include "back_buffer.h"
#include "database.h"
#include "folder.h"
#include "folder_ops.h"
#include "face_textures.h"
#include "game_install.h"
#include "loading_sequence.h"
#include "loading_settings.h"
#include "local_user.h"
#include "msgbox.h"
#include "performance_timer.h"
#include "progress_dialog.h"
#include "ptrarray.h"
#include "random_numbers.h"
#include "text_file.h"
#include "trace_log.h"
#include "translation.h"
#include "tutorial.h"
#include "window_setup.h"

bool opengl_ready = false;
bool facegen_loaded = false;
TEXT_CONVERSION* text_conversions = nullptr;
int32 text_conversion_count = 0;
LEAGUE_FILE_ENTRY league_files[LEAGUE_FILE_COUNT];
int32 league_file_count = 0;
WPA_ROW* wpa_table = nullptr;
int32 wpa_row_count = 0;
WPA_ROW* leverage_table = nullptr;
int32 leverage_row_count = 0;

namespace {

constexpr const char* k_label = "startup";

const char* tr(const char* text)
{
  return translate(TEXT_TYPE_INTERFACE, text, nullptr);
}

bool ends_with(const RUFT_STRING& text, const char* tail, bool ignore_case)
{
  const int n = text.get_byte_length(), m = (int)std::strlen(tail);
  if (n < m)
    return false;
  return ignore_case ? strcasecmp(text.c_str() + n - m, tail) == 0
                     : std::strcmp(text.c_str() + n - m, tail) == 0;
}

// Copies every file (not folders) of from into to.
void copy_all_files(const FOLDER& from, const FOLDER& to)
{
  FOLDER_SCAN* scan = from.start_scan(nullptr, false, FOLDER_MATCH_ENDS);
  if (!scan)
    return;
  FOLDER_ENTRY entry;
  while (scan->get_next(entry))
    if (!entry.is_folder && entry.name)
      from.copy_file(entry.name, to, entry.name);
  FOLDER_SCAN::end_scan(scan);
}

bool folder_has_file_ending(const FOLDER& folder, const char* tail)
{
  FOLDER_SCAN* scan = folder.start_scan(tail, false, FOLDER_MATCH_ENDS_NOCASE);
  if (!scan)
    return false;
  FOLDER_ENTRY entry;
  bool found = false;
  while (!found && scan->get_next(entry))
    found = !entry.is_folder;
  FOLDER_SCAN::end_scan(scan);
  return found;
}

void check_help_files()
{
  const int32 saved_online_mode = online_mode;
  online_mode = 0;
  FOLDER pages;
  if (pages.set("$MYUSERDATA/help/varo24", false, nullptr, false, true)) {
    if (folder_has_file_ending(pages, ".html")) {
      log_trace("check_help_files", "ok, html files found in help_path");
    } else {
      log_trace("check_help_files", "No html files found in help_path, rebuilding all manual files");
      if (pages.file_exists("help_index.html"))
        log_trace("check_help_files", "ok, help_index.html found in help_path");
      else
        // The help engine writes the pages; until it is part of the program
        // the folder stays as it is.
        log_trace("check_help_files", "help_index.html not found in help_path, rebuilding all help files");
    }
  }
  online_mode = saved_online_mode;
  log_trace(k_label, "Help files checked");
}

void set_up_opengl()
{
  log_trace(k_label, "loading facegen & opengl...");
  if (gs_disable_3d) {
    opengl_ready = false;
    log_trace(k_label, "3D is disabled because no3d is set.");
    return;
  }
  // The fast-blit programs are the program's own shaders: declared usable here.
  set_shaders_usable(true);
  if (fast_opengl_blit()) {
    opengl_ready = true;
    log_trace(k_label, "varo_enable_opengl() && is_opengl_enabled() = TRUE");
    log_trace(k_label, "Using OS X core GLEW");
    if (gs_trace_mode) {
      log_trace(k_label, "OpenGL caps --------------------------------------------------------------------");
      int16 major = 0, minor = 0, release = 0;
      get_gl_version(&major, &minor, &release);
      char version[48];
      std::snprintf(version, sizeof version, "%d.%d.%d", major, minor, release);
      log_trace(k_label, "OpenGL version:", version, "renderer:", get_gl_renderer(), "vendor:",
                get_gl_vendor());
      log_trace(k_label, "End of OpenGL caps -------------------------------------------------------------");
    }
  } else {
    gs_disable_3d = true;
    opengl_ready = false;
    log_trace(k_label, "3D is disabled because enable_opengl() failed.");
  }
}

// The face kit is an outside component that is not part of the program:
// its construction gives nothing, and faces stay off for the run.
void set_up_face_kit()
{
  log_trace(k_label, "Going to initialize Facegen.");
  facegen_loaded = false;
  if (!opengl_ready) {
    log_trace(k_label, "GLEW is not initialized. Facegen disabled!");
    faces_disabled = true;
    log_trace(k_label, "GLEW is not initialized. 3D features disabled!");
    gs_disable_3d = true;
  }
  loading_tick();
  if (!faces_disabled) {
    if (!fast_opengl_blit()) {
      log_trace("fg_opengl_init", "fg_opengl_init failed.");
      if (gs_trace_mode)
        error_msgbox("startup - Facegen disabled: fg_opengl_init() failed");
    } else {
      log_trace(k_label, "fg_opengl_init() succeeded");
      loading_tick();
      int poly = 1, texture = 2;
      if (!app_cfg_read_number("facegen_poly_level", poly))
        poly = 1;
      if (!app_cfg_read_number("facegen_texture_level", texture))
        texture = 2;
      loading_tick();
      if (gs_trace_mode)
        error_msgbox(tr("startup - Facegen disabled: myfacegen constructor failed"));
      if (facegen_loaded) {
        load_beards(texture);
        load_hairs(texture);
      }
    }
    loading_tick();
  }
  log_trace(k_label, "Could not initialize OpenGL and/or myfacegen: myfacegen will not be used!");
  log_trace(k_label, facegen_loaded ? "facegen has been loaded" : "facegen has NOT been loaded");
  loading_tick();
}

void add_league_file(int index, const char* name, bool required, bool second, bool third)
{
  league_files[index] = LEAGUE_FILE_ENTRY(RUFT_STRING(name), required, second, third);
}

}  // namespace

LEAGUE_FILE_ENTRY::LEAGUE_FILE_ENTRY(const RUFT_STRING& name, bool required_, bool second, bool third)
    : file_name(name), required(required_ ? 1 : 0), second_flag(second ? 1 : 0), third_flag(third ? 1 : 0)
{
}

void load_progress_hints(bool first_run)
{
  log_trace(k_label, "loading hints...");
  clear_progress_hints();
  if (first_run)
    add_progress_hint(tr("Welcome to VARO Vavuderu! Please wait while VARO installs the customizable "
                         "data files to your personal VARO folder."));
  RUFT_STRING name;
  get_language_file_name("hints_%s.txt", &name);
  FOLDER misc;
  if (!misc.set("$MYCUSTDATA/misc", false, nullptr, false, true))
    return;
  TEXT_FILE* file = misc.open_text_file(name.c_str(), TEXT_FILE_READ);
  if (!file)
    return;
  file->line_size = 4096;
  PTRARRAY lines;
  lines.item_callback = RUFT_STRING::delete_string;
  RUFT_STRING line;
  while (!file->at_end()) {
    line.set("");
    if (!file->read_line(line))
      break;
    if (!line.is_empty())
      lines.add(new RUFT_STRING(line));
  }
  close_text_file(file);
  if (!first_run)
    shuffle_list(&lines);
  for (int i = 0; i < lines.count; ++i)
    add_progress_hint(static_cast<RUFT_STRING*>(lines.get(i))->c_str());
  next_progress_hint();
}

void clear_text_conversions()
{
  delete[] text_conversions;
  text_conversions = nullptr;
  text_conversion_count = 0;
}

void load_text_conversions(const FOLDER& misc)
{
  clear_text_conversions();
  TEXT_FILE* file = misc.open_text_file("conversions.txt", TEXT_FILE_READ);
  if (!file)
    return;
  int32 capacity = 0;
  RUFT_STRING line;
  while (!file->at_end()) {
    line.set("");
    if (!file->read_line(line))
      break;
    const int tab = line.find("\t");
    if (tab < 0)
      continue;
    RUFT_STRING from = RUFT_STRING::construct_left(line, tab);
    RUFT_STRING to = RUFT_STRING::construct_substring(line, tab + 1, -1);
    from.trim_left();
    from.trim_right();
    to.trim_left();
    to.trim_right();
    if (from.is_empty() || to.is_empty())
      continue;
    if (text_conversion_count == capacity) {
      const int32 grown = capacity ? capacity * 2 : 16;
      auto* bigger = new TEXT_CONVERSION[grown];
      for (int32 i = 0; i < text_conversion_count; ++i)
        bigger[i] = text_conversions[i];
      delete[] text_conversions;
      text_conversions = bigger;
      capacity = grown;
    }
    text_conversions[text_conversion_count].from = from;
    text_conversions[text_conversion_count].to = to;
    ++text_conversion_count;
  }
  close_text_file(file);
}

void prepare_help_folders()
{
  FOLDER help;
  if (!help.set("$MYUSERDATA", false, nullptr, false, true) || !help.move_down("help", true))
    return;
  FOLDER source;
  const bool have_source = source.set("$MYCUSTDATA_RO", false, nullptr, false, true) &&
                           source.move_down("help");
  for (const char* sub : {"templates", "varo24", "temp"}) {
    FOLDER target(help);
    if (target.move_down(sub))
      continue;
    if (!target.move_down(sub, true))
      continue;
    FOLDER from(source);
    if (have_source && from.move_down(sub))
      copy_all_files(from, target);
  }
}

void build_league_file_table()
{
  add_league_file(0, "world.dat", true, true, true);
  add_league_file(1, "coaches.dat", true, true, true);
  add_league_file(2, "faces.dat", false, true, false);
  add_league_file(3, "players.dat", true, true, true);
  add_league_file(4, "retired.dat", true, true, true);
  add_league_file(5, "teams.dat", true, true, true);
  add_league_file(6, "names.dat", true, true, true);
  add_league_file(7, "human_managers.dat", true, true, true);
  add_league_file(8, "parks.dat", true, true, true);
  add_league_file(9, "weather.dat", true, true, true);
  add_league_file(10, "messages.dat", true, true, true);
  add_league_file(11, "offers.dat", true, true, true);
  add_league_file(12, "trades.dat", true, true, true);
  add_league_file(13, "scouting.dat", true, true, true);
  add_league_file(14, "storylines.dat", false, true, false);
  add_league_file(15, "games_in_progress.dat", false, false, false);
  add_league_file(16, "text_data.dat", true, true, true);
  league_file_count = LEAGUE_FILE_COUNT;
}

RUFT_STRING choose_database_game_path()
{
  if (!request_load_game.is_empty()) {
    FOLDER games;
    if (games.set("$SAVEDGAMES", false, nullptr, false, true) && games.move_down(request_load_game.c_str())) {
      log_trace(k_label, "Creating db object from request_load_game value");
      return request_load_game;
    }
  }
  log_trace(k_label, "Creating db object from local_user.current_game_path");
  RUFT_STRING path(local_user.current_game_path);
  if (path.get_length() > 3 && !ends_with(path, ".lg", false))
    path.set("");
  return path;
}

int32 load_wpa_file(const FOLDER& misc, const char* name, int values_per_row, WPA_ROW** rows)
{
  delete[] *rows;
  *rows = nullptr;
  TEXT_FILE* file = misc.open_text_file(name, TEXT_FILE_READ);
  if (!file)
    return 0;
  int32 count = 0, capacity = 0;
  RUFT_STRING line, field;
  while (!file->at_end()) {
    line.set("");
    if (!file->read_whole_line(line))
      break;
    if (line.is_empty() || line.c_str()[0] == '/')
      continue;
    WPA_ROW row;
    get_delimited_field(0, line, &field, ",");
    field.trim_left();
    field.trim_right();
    row.away = strcasecmp(field.c_str(), "Away") == 0;
    row.situation1 = (int16)get_delimited_int(1, line, ",");
    row.situation2 = (int16)get_delimited_int(2, line, ",");
    for (int f = 0; f < 3; ++f)
      row.flags[f] = get_delimited_int(3 + f, line, ",") == 1;
    for (int v = 0; v < values_per_row && v < WPA_VALUE_COUNT; ++v)
      row.values[v] = get_delimited_double(6 + v, line, ",");
    if (count == capacity) {
      const int32 grown = capacity ? capacity * 2 : 64;
      auto* bigger = new WPA_ROW[grown];
      for (int32 i = 0; i < count; ++i)
        bigger[i] = (*rows)[i];
      delete[] *rows;
      *rows = bigger;
      capacity = grown;
    }
    (*rows)[count++] = row;
  }
  close_text_file(file);
  return count;
}

void release_basic_game_data()
{
  delete current_database;
  current_database = nullptr;
  destroy_rich_presence();
  clear_text_conversions();
  delete[] wpa_table;
  wpa_table = nullptr;
  wpa_row_count = 0;
  delete[] leverage_table;
  leverage_table = nullptr;
  leverage_row_count = 0;
  league_file_count = 0;
  clear_face_textures();
  opengl_ready = facegen_loaded = false;
}

void load_basic_game_data()
{
  // 1. Hints.
  const bool first_run = request_install_basic_user_data;
  if (!server_mode)
    load_progress_hints(first_run);

  // 2. Customizable data.
  if (!install_customizable_data())
    return;

  // 3-7. OpenGL and the face kit.
  set_up_opengl();
  set_up_face_kit();

  // 8. Help folders and conversions.
  prepare_help_folders();
  FOLDER misc;
  if (misc.set("$MYCUSTDATA/misc", false, nullptr, false, true))
    load_text_conversions(misc);
  log_trace(k_label, "Help engine loaded");
  if (!server_mode) {
    loading_tick();
    loading_tick();
    check_help_files();
  }

  // 9. League file table.
  loading_tick();
  build_league_file_table();

  // 10. Database object.
  const RUFT_STRING game_path = choose_database_game_path();
  delete current_database;
  current_database = new (std::nothrow) DATABASE(game_path.c_str());
  log_trace(k_label, "db object created successfully");
  loading_tick();
  setup_database = nullptr;
  loading_tick();

  // 15. Rich presence (the chat service's client is not part of the program).
  create_rich_presence();
  if (RICH_PRESENCE* presence = app_monitor_state.rich_presence) {
    presence->details.set("Playing VARO");
    presence->changed = true;
  }

  // 17. Tutorials (their seen steps come with them).
  {
    FOLDER text;
    if (text.set("$MYCUSTDATA/text", false, nullptr, false, true)) {
      PERFORMANCE_TIMER timer("load_data");
      load_tutorial_data(&text, nullptr);
    }
  }

  // 18. Win probability and leverage tables.
  log_trace(k_label, "Importing WPA table");
  wpa_row_count = 0;
  leverage_row_count = 0;
  if (misc.set("$MYCUSTDATA/misc", false, nullptr, false, true)) {
    wpa_row_count = load_wpa_file(misc, "wpa_table.txt", WPA_VALUE_COUNT, &wpa_table);
    leverage_row_count = load_wpa_file(misc, "li_table.txt", LEVERAGE_VALUE_COUNT, &leverage_table);
  }

  // 19. Player animations belong to the 3D field view.
  log_trace(k_label, "Loading Player Animations");
  log_trace(k_label, "Finished load_basic_game_data");
}
