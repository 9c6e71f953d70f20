// The game's application object: start-up, one frame, tear-down, and the
// platform callbacks it registers.
#include "app_framework.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "back_buffer.h"
#include "debug_tools/debug_stream.h"
#include "image.h"
#include "input.h"
#include "platform_settings.h"

DEBUG_STREAM app_debug_stream("VARO Application");
APP_FRAMEWORK* application = nullptr;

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

// Background of the first frame until the page manager draws the pages.
const colour k_background = 0xFF201810u;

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

}  // namespace

APP_FRAMEWORK::APP_FRAMEWORK(int16 argc, char** argv) : config(false)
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
  config.set_file(APP_CONFIG_FILE_NAME, false);
  config_folder.set("$USERPREFS", true, nullptr, true);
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

void APP_FRAMEWORK::fill_window_settings(OPEN_WINDOW_SETTINGS& settings)
{
  settings.init_window_settings();
  settings.title.set(platform_settings.application_name);
  settings.minimum_width = APP_MINIMUM_WINDOW_WIDTH;
  settings.minimum_height = APP_MINIMUM_WINDOW_HEIGHT;
  settings.flags = OWS_FLAG_RESIZABLE | OWS_FLAG_ZOOMABLE;
  int size_kind = 0, width = 0, height = 0;
  if (config.read_number(config_folder, APP_KEY_WINDOW_SIZE, size_kind) &&
      (size_kind == APP_WINDOW_SIZE_USER_DEFINED || size_kind == APP_WINDOW_SIZE_USER_DEFINED_FLAG) &&
      config.read_number(config_folder, APP_KEY_WINDOW_SIZE_UDF_WIDTH, width) &&
      config.read_number(config_folder, APP_KEY_WINDOW_SIZE_UDF_HEIGHT, height) &&
      width >= APP_MINIMUM_WINDOW_WIDTH && height >= APP_MINIMUM_WINDOW_HEIGHT && width < 32768 &&
      height < 32768) {
    settings.width = (int16)width;
    settings.height = (int16)height;
  }
}

void APP_FRAMEWORK::start()
{
  set_quit_callback(app_quit_callback);
  set_resize_callback(app_resize_callback);
  fill_window_settings(window_settings);
  window_opened = open_window(&window_settings, 0);
  if (!window_opened) {
    format_message(&app_debug_stream, "APP_FRAMEWORK::start - unable to open the window\n");
    // Under the running shell there is no way to play without a window:
    // say so and end, rather than run on unseen.
    if (shell_state.app_thread_running.load()) {
      show_system_message(platform_settings.application_name, "Unable to open the game window.");
      forced_shutdown = 1;
    }
  }
  if (IMAGE* back_buffer = get_back_buffer(0)) {
    if (back_buffer->width > 0 && back_buffer->pixels) {
      const size_t count = (size_t)back_buffer->row_length * (size_t)back_buffer->height;
      for (size_t i = 0; i < count; ++i)
        back_buffer->pixels[i] = k_background;
      back_buffer->add_dirty_rect(0, 0, (int16)(back_buffer->width - 1), (int16)(back_buffer->height - 1));
    }
  }
}

int APP_FRAMEWORK::monitor()
{
  ++frame_count;
  lock_input_state();
  last_input_time = get_last_input_time();
  unlock_input_state();
  if (forced_shutdown || quit_requested)
    return 0;
  // Until the page manager presents its frames, show what was drawn.
  blit_to_window(0);
  return 1;
}

void create_application(int16 argc, char** argv)
{
  if (application)
    return;
  application = new (std::nothrow) APP_FRAMEWORK(argc, argv);
  if (!application) {
    format_message(&app_debug_stream, "create_application - unable to allocate the application\n");
    return;
  }
  application->start();
}

void destroy_application()
{
  format_message(&app_debug_stream, "app_destruct\n");
  delete application;
  application = nullptr;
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

bool app_resize_callback(WM_SCREEN_OBJECT*, int width, int height, int flag)
{
  if (width < APP_MINIMUM_WINDOW_WIDTH || height < APP_MINIMUM_WINDOW_HEIGHT)
    return false;
  if (application && !application->fixed_window_size) {
    CONFIG_FILE& config = application->config;
    const FOLDER& folder = application->config_folder;
    config.write_number(folder, APP_KEY_WINDOW_SIZE_UDF_WIDTH, width);
    config.write_number(folder, APP_KEY_WINDOW_SIZE_UDF_HEIGHT, height);
    config.write_number(folder, APP_KEY_WINDOW_SIZE,
                        flag ? APP_WINDOW_SIZE_USER_DEFINED_FLAG : APP_WINDOW_SIZE_USER_DEFINED);
    application->rebuild_pages = 1;
  }
  return true;
}

RUFT_APP_HOOKS get_application_hooks()
{
  return RUFT_APP_HOOKS{create_application, app_monitor, destroy_application};
}
