// APP_FRAMEWORK::logo_displaying: the loading sequence between start-up and
// the first page, run once while the logo page shows. Between its steps a
// small loading animation moves and the operating system's events are
// pumped, so that the window stays alive.
#include "loading_sequence.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "app_config.h"
#include "app_fatal.h"
#include "app_framework.h"
#include "app_services.h"
#include "app_settings.h"
#include "back_buffer.h"
#include "basic_game_data.h"
#include "database_init.h"
#include "folder.h"
#include "folder_ops.h"
#include "font_system.h"
#include "game_install.h"
#include "game_style_sets.h"
#include "global_objects.h"
#include "gui_skin.h"
#include "loading_settings.h"
#include "logo_page.h"
#include "platform.h"
#include "progress_dialog.h"
#include "server_news.h"
#include "trace_log.h"
#include "translation.h"
#include "wm/wm_animation.h"
#include "wm/wm_dialog.h"
#include "wm/wm_screen_object.h"
#include "xml_test_parser.h"

WM_ANIMATION* loading_animation = nullptr;
uint32 loading_callback_calls = 0;
uint32 loading_callback_blits = 0;
::colour loading_background_colour = 0xFF000000u;

namespace {

constexpr const char* k_skin_label = "gui_skin";
constexpr const char* k_default_skin = "varo dark";

constexpr uint32 k_pump_interval_ms = 18;

bool completed = false;
RUFT_STRING loaded_skin_name;
GUI_SKIN_LOADER skin_loader = nullptr;
LOADING_SEQUENCE_STEPS steps;

const char* tr(const char* text)
{
  return translate(TEXT_TYPE_INTERFACE, text, nullptr);
}

void count(uint32& counter)
{
  if (counter != 0xFFFFFFFFu)
    ++counter;
}

bool load_loading_picture(const char* alias)
{
  FOLDER folder;
  if (!folder.set(alias, false, nullptr, false, true))
    return false;
  static const char* const extensions[] = {".png", ".jpg", ".jpeg", ".pcx", ".raw", ".gzraw"};
  for (const char* extension : extensions) {
    RUFT_STRING name("loading");
    name.append(extension);
    if (folder.file_exists(name.c_str()) && loading_image.load_file(&folder, name.c_str()) &&
        loading_image.has_pixels())
      return true;
  }
  loading_image.setup(-1, -1);
  return false;
}

void request_forced_shutdown()
{
  if (application)
    application->forced_shutdown = 1;
}

void skin_progress(WM_SCREEN_OBJECT* object)
{
  loading_skin_callback(object);
}

bool load_gui_skin(const char* name, bool rebuild, const char* app_data_alias, const char* cust_data_alias,
                   SKIN_PROGRESS_CALLBACK progress, WM_SCREEN_OBJECT* object)
{
  // The size step follows the resolution change, which sets it later.
  return GUI_SKIN::load(name, GUI_SKIN::get_size_step(), font_set, app_data_alias, cust_data_alias,
                        rebuild, progress, object);
}

bool load_skin(const char* name, bool rebuild)
{
  if (!name || !*name)
    return false;
  GUI_SKIN_LOADER loader = skin_loader ? skin_loader : load_gui_skin;
  if (!loader(name, rebuild, GUI_SKIN_PRIMARY_BASE, GUI_SKIN_PREFERRED_BASE, skin_progress,
              loading_animation))
    return false;
  loaded_skin_name.set(name);
  current_skin_name.set(name);
  // The game's style sets are taken from the skin just loaded.
  load_varo_style_sets();
  return true;
}

bool write_current_skin(const char* name)
{
  current_skin_setting.set(name);
  return app_cfg_write_text("CURRENT_SKIN", name);
}

// Steps 8.8 and 8.9 share this: try one name, report and store it.
bool try_skin(const char* name, const char* trying_text)
{
  log_trace(k_skin_label, trying_text, name);
  if (!load_skin(name, false)) {
    log_trace(k_skin_label, "Couldn't load gui_skin:", name);
    return false;
  }
  log_trace(k_skin_label, "Successfully loaded gui_skin:", name);
  write_current_skin(name);
  return true;
}

void log_trace_counts()
{
  if (!gs_trace_mode)
    return;
  char line[160];
  std::snprintf(line, sizeof line,
                "Called loading_skin_callback %u times and blit_to_window %u times while loading the skin",
                (unsigned)loading_callback_calls, (unsigned)loading_callback_blits);
  log_trace("startup", line);
  int fonts = 0;
  for (int id = 0; id < FONT_SYSTEM::get_font_count(); ++id)
    if (FONT_SYSTEM::get_usable_font(id))
      ++fonts;
  char number[32];
  std::snprintf(number, sizeof number, "%d", fonts);
  log_trace("startup", "Number of fonts loaded: ", number);
  for (int id = 0; id < FONT_SYSTEM::get_font_count(); ++id) {
    FONT_RECORD* font = FONT_SYSTEM::get_usable_font(id);
    if (!font)
      continue;
    std::snprintf(number, sizeof number, "%d", id);
    log_trace("startup", "Font #", number, ":", font->name);
  }
}

void set_dialog_backdrop()
{
  WM_DIALOG::backdrop_darken = dialog_background_effect == 0;
  WM_DIALOG::backdrop_grey = dialog_background_effect == 1;
  WM_DIALOG::backdrop_blur = dialog_background_effect != 0 && dialog_background_effect != 1;
}

}  // namespace

// ---------------------------------------------------------------------------
// Keep-alive tick and the loading animation

int loading_skin_callback(WM_SCREEN_OBJECT* animation)
{
  count(loading_callback_calls);
  if (server_mode || !animation)
    return 0;
  animate_time = get_time_msec();
  if (animation->animate(false) == 1 && !startup_animation_disabled) {
    IMAGE* back_buffer = get_back_buffer(0);
    if (back_buffer && back_buffer->has_pixels()) {
      const int16 left = animation->get_x(), top = animation->get_y();
      const int16 right = (int16)(left + animation->get_width() - 1);
      const int16 bottom = (int16)(top + animation->get_height() - 1);
      // The animation's rectangle is cleared to the logo screen behind it
      // (the background colour where there is none), then drawn over.
      const int16 sx = (int16)((back_buffer->get_width() - logo_screen_image.get_width()) / 2);
      const int16 sy = (int16)((back_buffer->get_height() - logo_screen_image.get_height()) / 2);
      if (logo_screen_image.has_pixels())
        back_buffer->blit(&logo_screen_image, (int16)(left - sx), (int16)(top - sy), left, top,
                          animation->get_width(), animation->get_height(), IMAGE_BLIT_COPY);
      else
        back_buffer->fill_rect(left, top, right, bottom, &loading_background_colour, false);
      animation->render();
      back_buffer->add_dirty_rect(left, top, right, bottom);
      blit_to_window(-1);
      count(loading_callback_blits);
    }
  }
  // The event pass sleeps a frame: callers that tick once per file read
  // (the skin, hundreds of files) pump at most once per frame time.
  static uint32 last_pump = 0;
  const uint32 now = get_time_msec();
  if (now - last_pump >= k_pump_interval_ms || now < last_pump) {
    last_pump = now;
    process_os_events();
  }
  return 0;
}

void loading_tick()
{
  loading_skin_callback(loading_animation);
}

bool create_loading_animation()
{
  if (!load_loading_picture("$MYCUSTDATA") && !load_loading_picture("$MYAPPDATA")) {
    log_trace("logo_displaying", "Failed to load loading animation image");
    return fatal_program_error(
        "APP_FRAMEWORK::logo_displaying - Failed to load loading animation image. Please reinstall VARO.");
  }
  delete loading_animation;
  const int16 x = (int16)(get_screen_width(0) / 2 + 100);
  loading_animation = new (std::nothrow) WM_ANIMATION(x, 70, &loading_image, LOADING_FRAME_COUNT,
                                                      LOADING_FRAME_TIME, true, nullptr, nullptr,
                                                      nullptr, WM_ANIMATION_CLICK_PRESS);
  // No frame shown yet: the first tick draws one.
  if (loading_animation)
    loading_animation->current_frame = -1;
  return true;
}

void delete_loading_animation()
{
  delete loading_animation;
  loading_animation = nullptr;
}

// ---------------------------------------------------------------------------
// The skin

void set_gui_skin_loader(GUI_SKIN_LOADER loader)
{
  skin_loader = loader;
}

bool choose_and_load_skin()
{
  if (!loaded_skin_name.is_empty())
    return true;
  // 7. The configured skin.
  RUFT_STRING name;
  if (app_cfg_read_text("CURRENT_SKIN", name)) {
    if (!name.is_empty()) {
      log_trace(k_skin_label, "Try to load gui_skin ", name.c_str(), " from file");
      if (load_skin(name.c_str(), false))
        log_trace(k_skin_label, "Successfully loaded gui_skin ", name.c_str());
      else
        log_trace(k_skin_label, "Error: unable to load gui_skin ", name.c_str());
    }
  } else {
    log_trace(k_skin_label, "Couldn't read app_config_file.read( 'CURRENT_SKIN', skin_name ), file name =",
              APP_CFG_NAME);
    FOLDER app_data;
    app_data.set("$MYAPPDATA", false, nullptr, false, true);
    log_trace(k_skin_label, "Current DMPT_APP_DATA path:", app_data.get_path());
  }
  if (!loaded_skin_name.is_empty())
    return true;

  // 8. The default skin.
  log_trace(k_skin_label, "gui_skin still not loaded");
  FOLDER skins;
  const bool have_skins = skins.set("$MYAPPDATA", false, nullptr, false, true) && skins.move_down("skins");
  FOLDER probe(skins);
  if (have_skins && probe.move_down(k_default_skin) && try_skin(k_default_skin, "Trying to load default gui_skin: "))
    return true;

  // 9. Every skin folder in alphabetical order.
  FOLDER_SCAN* scan = have_skins ? skins.start_scan(nullptr, false, FOLDER_MATCH_ENDS) : nullptr;
  if (!scan)
    return fatal_program_error("APP_FRAMEWORK::startup - no skins found in folder /skins!");
  FOLDER_ENTRY entry;
  while (loaded_skin_name.is_empty() && scan->get_next(entry)) {
    if (!entry.is_folder || !entry.name)
      continue;
    const RUFT_STRING folder_name(entry.name);
    try_skin(folder_name.c_str(), "Trying to load another gui_skin:");
  }
  FOLDER_SCAN::end_scan(scan);
  if (!loaded_skin_name.is_empty())
    return true;

  // 10. Nothing loads.
  delete_loading_animation();
  log_trace(k_skin_label, "Failed to load any gui_skin");
  return fatal_program_error("APP_FRAMEWORK::startup - unable to load any skin");
}

bool run_check_xml_file_option()
{
  if (check_xml_file.is_empty())
    return true;
  const RUFT_STRING path(check_xml_file);
  const RUFT_STRING folder_part(get_directory_part(path.c_str()));
  const char* file_name = path.c_str() + folder_part.get_byte_length();
  FOLDER folder;
  if (folder_part.is_empty() || !goto_absolute_path(folder_part.c_str(), &folder, false)) {
    RUFT_STRING text(tr("Unable to open folder "));
    text.append(folder_part);
    return fatal_startup_error(text.c_str());
  }
  if (!*file_name || !folder.file_exists(file_name))
    return fatal_startup_error_translated("XML file not found");
  XML_TEST_PARSER parser;
  if (!parser.parse_file(&folder, file_name) || !parser.error_text.is_empty()) {
    RUFT_STRING text(tr("Unable to read XML file "));
    text.append(path);
    text.append(" - ");
    text.append(parser.error_text);
    return fatal_startup_error(text.c_str());
  }
  request_forced_shutdown();
  check_xml_file.set("");
  return true;
}

bool run_build_skin_option()
{
  if (skin_to_rebuild.is_empty())
    return true;
  const RUFT_STRING name(skin_to_rebuild);
  FOLDER cust;
  if (!cust.set("$MYCUSTDATA", false, nullptr, false, true))
    return fatal_startup_error("build_skin parameter provided, but the skin files are missing...");
  FOLDER skins(cust);
  if (!skins.move_down("skins")) {
    if (!skins.set("$MYAPPDATA", false, nullptr, false, true) || !skins.move_down("skins"))
      return fatal_startup_error("build_skin parameter provided, but the skins folder could not be opened...");
  }
  FOLDER skin(skins);
  if (!skin.move_down(name.c_str()))
    return fatal_startup_error("build_skin parameter provided, but the skin folder could not be found...");
  skin.delete_file("skin.bin");
  if (!write_current_skin(name.c_str()))
    return fatal_startup_error("build_skin parameter provided, but could not write skin name to config file...");
  if (!load_skin(name.c_str(), true))
    return fatal_startup_error("build_skin parameter provided, but could not rebuild the skin...");
  request_forced_shutdown();
  return true;
}

void set_loading_sequence_steps(const LOADING_SEQUENCE_STEPS* new_steps)
{
  steps = new_steps ? *new_steps : LOADING_SEQUENCE_STEPS{};
}

// ---------------------------------------------------------------------------
// The sequence

void logo_displaying()
{
  // 1. Patches of the application data.
  FOLDER work;
  work.set("$APP");
  if (!updates_disabled)
    look_for_patches("app_data");

  // 2-7. News and usage.
  read_news_settings();
  const SERVER_NEWS_STEPS& news = get_server_news_steps();
  if (news.read_usage)
    news.read_usage();
  if (news.load_stored_news)
    news.load_stored_news();
  bool request = false;
  if ((load_news_from_server || confirmed_usage_tracker) && news.create_request)
    request = news.create_request();
  if (news.read_install_key)
    news.read_install_key();
  if (request) {
    if (news.send_request)
      news.send_request();
  } else {
    log_trace("news system", "No async_http object available. Usage tracker is disabled. No news requested.");
  }

  if (crash_test_requested) {
    // A requested crash test leaves crashed_on_startup set for the next launch.
    log_trace("logo_displaying", "crash_to_desktop requested");
    fatal_program_error("crash_to_desktop requested");
    return;
  }

  // 8. Skin and loading animation.
  if (loaded_skin_name.is_empty() && !server_mode) {
    log_trace(k_skin_label, "gui_skin is not loaded yet");
    if (!create_loading_animation())
      return;
    if (!run_check_xml_file_option())
      return;
    loading_callback_calls = loading_callback_blits = 0;
    if (!run_build_skin_option())
      return;
    if (!choose_and_load_skin())
      return;
  }
  // 9.
  log_trace_counts();

  // 10-12. Style sets, screen resolution, team colours.
  // (The style sets came with the skin: load_skin loads them.)
  loading_tick();
  loading_tick();
  if (steps.apply_screen_resolution)
    steps.apply_screen_resolution(2, 0, 1);
  if (steps.apply_team_colours)
    steps.apply_team_colours();

  // 13. Settings.
  loading_tick();
  log_trace("startup", "starting reading settings from config file");
  read_loading_settings(loading_tick);
  update_database_service_settings();

  // 14. Hosted online league.
  log_trace("startup", "creating online league interface");
  if (steps.create_online_league_interface)
    steps.create_online_league_interface();
  read_online_settings();

  // 15. Basic game data.
  loading_tick();
  load_basic_game_data();
  if (startup_failed())
    return;

  // 16. Sound.
  if (!sound_disabled && steps.create_sound_manager)
    steps.create_sound_manager();

  // 17.
  loading_tick();
  delete_loading_animation();

  // 18-19. Dialog backdrop, column catalogues.
  set_dialog_backdrop();
  if (steps.prepare_column_catalogues)
    steps.prepare_column_catalogues();

  // 20. The news answer.
  if (request) {
    if (news.collect_answer)
      news.collect_answer();
    log_trace("news system", "Closing data transfer object.");
    if (news.close_request)
      news.close_request();
    log_trace("news system", "Data transfer object closed.");
  }

  // 21.
  app_cfg_write_number("crashed_on_startup", 0);
  log_trace("startup", "logo displaying complete");
  completed = true;
}

const char* get_loaded_skin_name()
{
  return loaded_skin_name.c_str();
}

bool loading_sequence_completed()
{
  return completed;
}

void reset_loading_sequence()
{
  completed = false;
  delete_loading_animation();
  loading_image.setup(-1, -1);
  loading_callback_calls = loading_callback_blits = 0;
  loaded_skin_name.set("");
  skin_loader = nullptr;
  steps = LOADING_SEQUENCE_STEPS{};
  set_server_news_steps(nullptr);
  reset_loading_settings();
  release_basic_game_data();
  clear_progress_hints();
  progress_hint_text.set("");
  installation_error_text.set("");
}
