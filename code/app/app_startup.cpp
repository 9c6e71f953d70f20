// APP_FRAMEWORK::startup: from a freshly started process to the logo page
// with the loading sequence pending, in one straight run.
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "app_config.h"
#include "app_fatal.h"
#include "app_folders.h"
#include "app_framework.h"
#include "app_language.h"
#include "app_settings.h"
#include "back_buffer.h"
#include "calendar_date.h"
#include "command_line_keys.h"
#include "crypt_kit.h"
#include "data_file.h"
#include "debug_tools/debug_stream.h"
#include "engine_factors.h"
#include "font_text.h"
#include "global_objects.h"
#include "image.h"
#include "loading_sequence.h"
#include "local_user.h"
#include "logo_page.h"
#include "app_monitor.h"
#include "app_services.h"
#include "folder_operations.h"
#include "system_info.h"
#include "thread_pool.h"
#include "trace_log.h"
#include "window_setup.h"

DEBUG_STREAM* main_trace_stream = nullptr;
DEBUG_STREAM* ftp_trace_stream = nullptr;
DEBUG_STREAM* storyline_trace_stream = nullptr;

// The shared scratch line of many pages.
char shared_text_buffer[32768];
// The platform capabilities record, filled on first use.
SYSTEM_INFO* platform_caps = nullptr;
// The default nation-flag pictures.
IMAGE default_flag_large;
IMAGE default_flag_small;

namespace {

constexpr const char* k_label = "startup";
THREAD_POOL* own_pool = nullptr;
KIT_LOG* kit_log_object = nullptr;

void replace_all(RUFT_STRING& text, const char* from, const char* to)
{
  int position = 0;
  while (text.replace_next(from, to, &position)) {
  }
}

DEBUG_STREAM* make_channel(DEBUG_STREAM*& slot, const char* name, bool on)
{
  delete slot;
  slot = new DEBUG_STREAM(name, 0, false);
  slot->set_flags(on ? (uint16)(DSF_WRITE_TO_FILE | DSF_TRUNCATE_FILE_ON_FIRST_WRITE) : 0);
  return slot;
}

void set_up_kit_log()
{
  if (gs_trace_mode && kit_debug_level < 0)
    kit_debug_level = 1;
  if (kit_debug_level < 1)
    return;
  if (!kit_log_object)
    kit_log_object = new KIT_LOG();
  FOLDER debug;
  if (!debug.set("$MYUSERDATA/debug", true, nullptr, false, true))
    return;
  RUFT_STRING name("chilkat_error_log");
  if (server_instance > 0)
    name.append_format("_%d", server_instance);
  name.append(".txt");
  debug.delete_file(name.c_str());
  kit_log_object->set_log_file(debug.get_full_path(name.c_str()));
  KIT_LOG::set_active(kit_log_object);
  if (kit_debug_level >= 2)
    kit_set_verbose_logging(true);
  RUFT_STRING entry("Chilkat version: ");
  entry.append(kit_get_version());
  kit_log_object->log_entry("chilkat_log_obj", entry.c_str());
}

void log_final_folders()
{
  const struct {
    const char* text;
    const char* alias;
  } rows[] = {
      {"This is the DMPT_APP path now: ", "$MYAPP"},
      {"This is the DMPT_APP_DATA path now: ", "$MYAPPDATA"},
      {"This is the DMPT_PREF_DATA path now: ", "$MYPREFDATA"},
      {"This is the DMPT_CUST_DATA path now: ", "$MYCUSTDATA"},
      {"This is the DMPT_CUST_DATA_RO path now: ", "$MYCUSTDATA_RO"},
      {"This is the DMPT_USER_DATA path now: ", "$MYUSERDATA"},
      {"This is the DMPT_SAVED_GAMES path now: ", "$SAVEDGAMES"},
  };
  for (const auto& row : rows) {
    FOLDER f;
    f.set(row.alias, false, nullptr, false, true);
    RUFT_STRING line(row.text);
    line.append(f.get_path());
    log_trace(k_label, line.c_str());
  }
}

// The hosted online-league service's credentials are settings of app.cfg
// (empty by default) and are never written to a log.
void read_service_credentials()
{
  app_cfg_read_text("quib_user", quib_user);
  app_cfg_read_text("quib_password", quib_password);
  app_cfg_read_text("quib_sandbox_user", quib_sandbox_user);
  app_cfg_read_text("quib_sandbox_password", quib_sandbox_password);
  quib_active_user = quib_sandbox_mode ? quib_sandbox_user : quib_user;
  quib_active_password = quib_sandbox_mode ? quib_sandbox_password : quib_password;
}

}  // namespace

void set_platform_defaults()
{
  image_fast_scaling = false;
  image_smooth_scale_hook = nullptr;
  set_quit_callback(app_quit_callback);
  set_resize_callback(app_resize_callback);
  std::srand((unsigned)std::time(nullptr));
  DATA_FILE::set_buffer_pool(10);
  image_opaque_threshold = 250;
  text_effect_settings.opaque_threshold = 250;
  text_effect_settings.engrave_lighten = 0.15;
  text_effect_settings.engrave_darken = -0.1;
  text_effect_settings.underline_offset = 1;
  image_blur_radius = 16;
  image_blur_passes = 3;
  shared_text_buffer[0] = 0;
  // Progress texts of long work go into the progress dialog; the lower
  // libraries' event pass, keyboard and message boxes are the application's.
  install_app_hook_services();
  make_version_text();
}

void create_worker_pool()
{
  if (!own_pool) {
    own_pool = new THREAD_POOL();
    own_pool->start(0);
  }
  ensure_trace_mutex();
  own_pool->main_thread_id = get_thread_id(nullptr);
  global_thread_pool = own_pool;
}

void destroy_worker_pool()
{
  if (!own_pool)
    return;
  own_pool->stop();
  if (global_thread_pool == own_pool)
    global_thread_pool = nullptr;
  delete own_pool;
  own_pool = nullptr;
}

void start_worker_threads(int count)
{
  log_trace(k_label, "Initializing threading: USE_CPP11_THREAD is DISABLED.");
  log_trace(k_label, "Initializing threading: USE_CPP11_MUTEX is active.");
  log_trace(k_label, "Initializing threading: USE_CPP11_CV is active.");
  if (count < -1 || count > 128)
    count = -1;
  if (own_pool)
    own_pool->start(count);
  if (threading_enabled && count == 0)
    threading_enabled = false;
  char text[32];
  std::snprintf(text, sizeof text, "%d", own_pool ? (int)own_pool->worker_count.load() : 0);
  log_trace(k_label, "Initializing threading: Number of threads is", text);
}

RUFT_STRING get_trace_file_name()
{
  RUFT_STRING name;
  if (server_instance > 0) {
    name.format("varo_trace_%d", server_instance);
    return name;
  }
  CALENDAR_DATE now;
  now.set_to_now();
  name.set("varo_trace_");
  name.append(now.format(15, true, nullptr));
  replace_all(name, " ", "_");
  replace_all(name, ":", "-");
  return name;
}

void create_trace_channels()
{
  RUFT_STRING name = get_trace_file_name();
  trace_stream = make_channel(main_trace_stream, name.c_str(), gs_trace_mode);
  if (server_instance > 0)
    name.format("ftp_trace_%d", server_instance);
  else
    name.set("ftp_trace");
  make_channel(ftp_trace_stream, name.c_str(), gs_ftp_trace_mode);
  if (server_instance > 0)
    name.format("storyline_trace_%d", server_instance);
  else
    name.set("storyline_trace");
  make_channel(storyline_trace_stream, name.c_str(), gs_sl_trace_mode);
}

void APP_FRAMEWORK::startup()
{
  started = false;
  // 1-2. Defaults, the worker pool (no workers yet) and the trace mutex.
  set_platform_defaults();
  create_worker_pool();

  // 3. Build lines.
  log_trace(k_label, "Starting game");
  log_trace(k_label, "VARO does NOT support MySQL (PLATFORM_SUPPORTS_MYSQL is NOT defined)");
  log_trace(k_label, "Built with setting ONLINE_BACKEND_CLIENT");
  log_trace(k_label, "Built with setting KX_ENABLED");
  log_trace(k_label, "MOBILE_EDITION is false");

  // 4. Per-argument keys (the program's own path is not an argument).
  RUFT_STRING joined = handle_argument_keys(argument_count - 1, arguments ? arguments + 1 : nullptr);

  // 5. Platform capabilities.
  if (!platform_caps) {
    platform_caps = new SYSTEM_INFO();
    get_system_info(platform_caps);
  }
  log_trace(k_label, "Custom back buffer allocation is NOT supported on this platform");
  get_system_info(platform_caps);

  // 6. Whole-line switches.
  facegen_debug = false;
  if (!joined.is_empty()) {
    RUFT_STRING line("Program started with command line parameters: ");
    line.append(joined);
    log_trace(k_label, line.c_str());
    handle_command_line_switches(joined);
  }

  // 8. Base folders and aliases.
  if (!resolve_base_folders())
    return;
  // 9-10. Configuration files and the application settings.
  if (!open_configuration_files())
    return;
  // 7. The shared crypt object takes its key material from app.cfg, so it
  // is configured once that file is open.
  CRYPT_KIT_SETTINGS crypt_settings;
  read_crypt_kit_settings(&config_files.app, config_files.app_folder, &crypt_settings);
  configure_crypt_kit(&shared_crypt, crypt_settings);
  read_application_settings();
  trace_only_in_trace_mode = true;
  install_database_file_services();

  // 11-12. Data folders and the online folders.
  if (!resolve_data_folders())
    return;
  create_kx_folders(nullptr);

  // 13-16. Trace channels and the kit log.
  create_trace_channels();
  install_storyline_trace();
  set_up_kit_log();

  // 17-19. Final folders, folder check, shared folders.
  if (gs_trace_mode)
    log_final_folders();
  check_application_folders();
  set_up_shared_folders();

  // 20. Default flags, desktop and window settings.
  default_flag_large.setup(70, 47);
  default_flag_small.setup(21, 14);
  work_out_desktop_size();
  read_window_settings();

  // 21. Window and OpenGL.
  if (!server_mode) {
    if (!open_graphics())
      return (void)fatal_startup_error_translated(
          "Unable to open graphics. Make sure your screen resolution is at least 1024*768 and "
          "that your task bar is not set to always remain on top.");
    window_opened = true;
    set_opengl_modes();
    int value = 0;
    if (app_cfg_read_text_number("anisotropic_filter_val", value))
      anisotropic_level = value < 1 ? 1 : value > anisotropic_max ? anisotropic_max : value;
  }

  // 22. User settings.
  set_user_defaults();
  read_local_user();
  if (!local_user.eula_accepted)
    show_eula_dialog = true;

  // 23. Language, translations, fonts, engine factors and late settings.
  choose_language(platform_caps ? platform_caps->os_locale : nullptr);
  load_translations();
  if (!choose_font_folder())
    return;
  reload_builtin_fonts();
  read_engine_factors();
  read_late_application_settings();
  read_service_credentials();
  read_unit_settings();
  menu_construction_switch = complex_menu_construction_switch = true;
  update_database_service_settings();

  // 24. Background, drawn onto the page manager's screen image 0 (the page
  // manager exists from here on when there is a window).
  if (!server_mode)
    get_varo_page_manager();
  install_screen_services(!server_mode);
  if (!load_background_image())
    return;
  draw_background_on_screen();

  // 25. Logo page.
  if (!server_mode) {
    compose_logo_screen();
    show_logo_page(create_frame_pages, logo_displaying);
  }

  // 26. Worker threads.
  start_worker_threads(local_user.thread_count);
  started = true;
}
