// The game's application object: construction (which runs the start-up),
// one frame, tear-down, and the platform callbacks it registers.
#include "app_framework.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>

#include "app_config.h"
#include "app_monitor.h"
#include "app_services.h"
#include "app_settings.h"
#include "back_buffer.h"
#include "basic_game_data.h"
#include "fast_blit.h"
#include "loading_sequence.h"
#include "progress_dialog.h"
#include "debug_tools/debug_stream.h"
#include "image.h"
#include "input.h"
#include "logo_page.h"
#include "platform_settings.h"
#include "trace_log.h"
#include "window_setup.h"
#include "wm/wm_page_manager.h"

DEBUG_STREAM app_debug_stream("VARO Application");
APP_FRAMEWORK* application = nullptr;
bool app_startup_on_construction = true;

namespace {

// The platform settings of this game, in place before the entry point runs.
struct APP_PLATFORM_SETTINGS_INIT {
  APP_PLATFORM_SETTINGS_INIT()
  {
    PLATFORM_SETTINGS& s = platform_settings;
    s.application_name = "VARO Vavuderu 24";
    s.exit_message = false;
    s.sound_disabled = false;
    s.shader_mode = -1;
    s.macos_show_about = true;
    s.macos_show_preferences = false;
    s.macos_use_async_blit = true;
    s.macos_main_thread_callback = nullptr;
    s.touch_mode = 2;
    s.touch_decision_delay = 200;
    s.touch_drag_delay = 500;
    s.touch_mouse_wheel_step = -1;
    s.touch_mode_callback = nullptr;
    s.touch_min_x_mouse_movement = -1;
    s.touch_min_y_mouse_movement = -1;
    s.bits = (int8)(sizeof(void*) * 8);
  }
} app_platform_settings_init;

char* copy_text(const char* text)
{
  if (!text)
    return nullptr;
  size_t n = std::strlen(text) + 1;
  char* copy = new (std::nothrow) char[n];
  if (copy)
    std::memcpy(copy, text, n);
  return copy;
}

// Shows screen image 0 (the background) once the logo page has ended and
// until the frame pages draw themselves.
void show_screen_image()
{
  IMAGE* back_buffer = get_back_buffer(0);
  IMAGE* screen = get_app_screen_image();
  if (!back_buffer || !back_buffer->has_pixels() || !screen || !screen->has_pixels())
    return;
  back_buffer->blit(screen, 0, 0, 0, 0, screen->get_width(), screen->get_height(), IMAGE_BLIT_COPY);
  back_buffer->add_dirty_rect(0, 0, (int16)(back_buffer->get_width() - 1),
                              (int16)(back_buffer->get_height() - 1));
}

}  // namespace

APP_FRAMEWORK::APP_FRAMEWORK(int16 argc, char** argv) : config(true)
{
  if (argc > 0 && argv) {
    arguments = new (std::nothrow) char*[argc + 1];
    if (arguments) {
      for (int16 i = 0; i < argc; ++i)
        arguments[i] = copy_text(argv[i]);
      arguments[argc] = nullptr;
      argument_count = argc;
    }
  }
  config.set_file(APP_CONFIG_FILE_NAME, true);
  if (app_startup_on_construction)
    start();
}

APP_FRAMEWORK::~APP_FRAMEWORK()
{
  if (arguments) {
    for (int16 i = 0; i < argument_count; ++i)
      delete[] arguments[i];
    delete[] arguments;
  }
  arguments = nullptr;
  argument_count = 0;
}

void APP_FRAMEWORK::start()
{
  if (startup_ran)
    return;
  startup_ran = true;
  startup();
  // app.cfg of this run is the application's configuration.
  config_folder = config_files.app_folder;
  fill_window_settings(window_settings);
}

void APP_FRAMEWORK::fill_window_settings(OPEN_WINDOW_SETTINGS& settings)
{
  fill_open_window_settings(&settings);
}

int APP_FRAMEWORK::monitor()
{
  ++frame_count;
  lock_input_state();
  last_input_time = get_last_input_time();
  unlock_input_state();
  if (quit_requested && !forced_shutdown)
    return 0;
  if (!forced_shutdown) {
    if (server_mode) {
      // Without a window there is no logo page: the loading sequence runs
      // on the first frame.
      if (!server_loading_done) {
        server_loading_done = true;
        logo_displaying();
      }
    } else if (logo_page_active()) {
      if (frame_count == 1 || rebuild_pages) {
        logo_page_draw();
        rebuild_pages = 0;
      }
      if (logo_page_monitor((uint32)std::time(nullptr)) != 0)
        show_screen_image();
    } else if (rebuild_pages) {
      show_screen_image();
      rebuild_pages = 0;
    }
    // The page manager's tick presents the frame; without one, present here.
    if (window_opened && !the_page_manager)
      blit_to_window(0);
  }
  // Forced stop, housekeeping, deferred close of the progress bar and the
  // page-manager tick.
  return run_app_monitor(forced_shutdown != 0);
}

int app_page_manager_tick()
{
  if (!the_page_manager)
    return 0;
  if (!logo_page_active())
    return the_page_manager->monitor(true);
  // The logo page stands in for the page manager's pages until it ends: it
  // is presented as it is, and the manager's first frame follows it.
  blit_to_window(0);
  return 0;
}

void create_application(int16 argc, char** argv)
{
  if (application)
    return;
  application = new (std::nothrow) APP_FRAMEWORK(argc, argv);
  if (!application)
    format_message(&app_debug_stream, "create_application - unable to allocate the application\n");
}

void destroy_application()
{
  format_message(&app_debug_stream, "app_destruct\n");
  delete application;
  application = nullptr;
  shutdown_app_services();
  close_progress_bar();
  delete_loading_animation();
  release_basic_game_data();
  if (fast_blit_resources_exist()) {
    fast_blit_release();
    set_present_callback(nullptr);
  }
  reset_logo_page();
  destroy_worker_pool();
  format_message(&app_debug_stream, "app_destruct\n");
}

int app_monitor()
{
  return application ? application->monitor() : 0;
}

int app_quit_callback(int code)
{
  format_message(&app_debug_stream, "quit() was called\n");
  if (application) {
    if (code == -1 && application->allow_forced_quit)
      application->forced_shutdown = 1;
    else
      application->quit_requested = 1;
  }
  return 0;
}

bool app_resize_callback(WM_SCREEN_OBJECT* screen, int width, int height, int flag)
{
  if (application && application->fixed_window_size)
    return width >= APP_MINIMUM_WINDOW_WIDTH && height >= APP_MINIMUM_WINDOW_HEIGHT;
  const bool accepted = on_window_resized(screen, width, height, flag);
  if (accepted && application)
    application->rebuild_pages = 1;
  return accepted;
}

RUFT_APP_HOOKS get_application_hooks()
{
  return RUFT_APP_HOOKS{create_application, app_monitor, destroy_application};
}
