// The application thread: start-up, the main loop, the per-frame hand-over of
// input and requests, and tear-down; plus the small timing services.
#include <atomic>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>
#include <unistd.h>

#include "command_line.h"
#include "data_file.h"
#include "debug_tools/debug_stream.h"
#include "folder.h"
#include "font_system.h"
#include "image.h"
#include "input.h"
#include "platform_settings.h"
#include "shell_internal.h"
#include "shell_services.h"
#include "timing_trace.h"

SHELL_TIMING shell_timing;
uint32 shell_timing_generation = 0;

namespace {

thread_local bool is_app_thread = false;

RUFT_TIMING_TRACE* make_block(const char* name, RUFT_TIMING_TRACE* parent)
{
  return new (std::nothrow) RUFT_TIMING_TRACE(name, parent);
}

void create_timing_blocks()
{
  SHELL_TIMING& t = shell_timing;
  ++shell_timing_generation;
  t.startup = make_block("Startup", nullptr);
  t.font_constructor = make_block("font_constructor()", t.startup);
  t.app_constructor = make_block("app_constructor()", t.startup);
  t.app_main = make_block("app_main()", nullptr);
  t.process_os_events = make_block("process_os_events()", t.app_main);
  t.blit_to_window = make_block("blit_to_window()", t.app_main);
  t.shutdown = make_block("Shutdown", nullptr);
  t.font_shutdown = make_block("font_shutdown()", t.shutdown);
  t.app_shutdown = make_block("app_shutdown()", t.shutdown);
}

void delete_timing_blocks()
{
  SHELL_TIMING& t = shell_timing;
  // A block deletes its children with itself.
  delete t.startup;
  delete t.app_main;
  delete t.shutdown;
  t = SHELL_TIMING{};
  ++shell_timing_generation;
}

bool shell_running()
{
  return shell_state.app_initialised.load() && shell_state.mutexes_ready.load(std::memory_order_acquire);
}

}  // namespace

void timing_start(RUFT_TIMING_TRACE* block)
{
  if (block)
    block->start();
}

void timing_stop(RUFT_TIMING_TRACE* block)
{
  if (block)
    block->stop();
}

bool on_app_thread()
{
  return is_app_thread && shell_running();
}

void make_app_context_current()
{
  SHELL_VIEW* view = shell_view;
  if (!view || !view->window)
    return;
  SDL_GLContext context = view->app_context.load(std::memory_order_acquire);
  if (context)
    SDL_GL_MakeCurrent(view->window, context);
}

void app_release_gl()
{
  // The main thread may destroy the window while we wait: let go of the
  // context first.
  if (SDL_GL_GetCurrentContext())
    SDL_GL_MakeCurrent(nullptr, nullptr);
  pthread_mutex_unlock(&shell_state.gl_mutex);
}

void app_acquire_gl()
{
  pthread_mutex_lock(&shell_state.gl_mutex);
  make_app_context_current();
}

// ---------------------------------------------------------------------------
// Thread entry
// ---------------------------------------------------------------------------

void* app_thread_main(void*)
{
  SHELL_STATE& s = shell_state;
  is_app_thread = true;
  s.app_thread_running.store(1);
  create_timing_blocks();
  timing_start(shell_timing.startup);

  pthread_mutex_lock(&s.gl_mutex);
  make_app_context_current();

  FONT_SYSTEM::init();

  timing_start(shell_timing.app_constructor);
  if (s.app_hooks.create)
    s.app_hooks.create(s.argc, s.argv);
  timing_stop(shell_timing.app_constructor);
  timing_stop(shell_timing.startup);

  timing_start(shell_timing.app_main);
  int result = 1;
  while (result != 0 && !s.quit_flag) {
    s.tick.fetch_add(1, std::memory_order_relaxed);
    result = s.app_hooks.monitor ? s.app_hooks.monitor() : 0;
    process_os_events();
  }
  timing_stop(shell_timing.app_main);

  timing_start(shell_timing.shutdown);
  timing_start(shell_timing.app_shutdown);
  if (s.app_hooks.destroy)
    s.app_hooks.destroy();
  timing_stop(shell_timing.app_shutdown);

  if (s.shutdown_callback)
    s.shutdown_callback();

  close_window(-1);

  timing_start(shell_timing.font_shutdown);
  FONT_SYSTEM::shutdown();
  timing_stop(shell_timing.font_shutdown);

  if (platform_settings.exit_message)
    show_system_message("RUFT Development Libraries", get_about_text(false));

  DATA_FILE::set_buffer_pool(0);
  parse_command_line(0, nullptr, &s.argc, &s.argv);

  // Empty the program's private temporary folder. Only when "$temp" itself
  // resolved: a failed alias leaves a folder at "$APP", which must not be
  // emptied.
  {
    FOLDER temp;
    if (temp.set("$temp", false, nullptr, false, true))
      temp.delete_folder_contents(nullptr);
  }

  delete_back_buffer();

  app_release_gl();
  timing_stop(shell_timing.shutdown);
  write_timing_report();
  delete_timing_blocks();
  is_app_thread = false;
  s.app_thread_running.store(0);
  return nullptr;
}

// ---------------------------------------------------------------------------
// Once per frame
// ---------------------------------------------------------------------------

void process_os_events()
{
  SHELL_STATE& s = shell_state;
  PRESENT_STATE& ps = present_state;
  timing_start(shell_timing.process_os_events);

  if (ps.blit_retry)
    blit_to_window(-1);

  lock_input_mutex();
  copy_posted_input();
  if (s.preferences_request) {
    s.preferences_flag = 1;
    s.preferences_request = 0;
  }
  if (s.about_request) {
    s.about_flag = 1;
    s.about_request = 0;
  }
  bool quit_asked = s.quit_request != 0;
  s.quit_request = 0;
  if (s.redraw_request) {
    if (IMAGE* image = ps.back_buffer.load(std::memory_order_acquire)) {
      if (image->width > 0) {
        image->dirty_left = 0;
        image->dirty_top = 0;
        image->dirty_right = (int16)(image->width - 1);
        image->dirty_bottom = (int16)(image->height - 1);
      }
    }
    s.redraw_request = 0;
  }
  unlock_input_mutex();
  // The quit callback runs outside the input mutex: it may show a message,
  // which needs the main thread, whose event handlers take that mutex.
  if (quit_asked)
    s.quit_flag = s.quit_callback ? (uint8)(s.quit_callback(0) != 0) : 1;

  // Resize hand-shake.
  if (on_app_thread() && s.resize_width.load(std::memory_order_acquire) != -1 &&
      s.resize_answer.load(std::memory_order_acquire) == -1) {
    int width = s.resize_width.load(std::memory_order_acquire);
    int height = s.resize_height.load(std::memory_order_acquire);
    bool accept = s.resize_callback ? s.resize_callback(nullptr, width, height, 0) : true;
    s.resize_answer.store(accept ? 1 : 0, std::memory_order_release);
    app_handshake([] { return shell_state.resize_answer.load(std::memory_order_acquire) == -1; });
    if (SDL_GL_GetCurrentContext())
      glViewport(display_info.viewport_x, display_info.viewport_y, display_info.viewport_width,
                 display_info.viewport_height);
  }

  if (s.frame_delay != 0 && !s.skip_delay.load())
    sleep_msec((unsigned)s.frame_delay);
  s.skip_delay.store(0);

  timing_stop(shell_timing.process_os_events);
}

// ---------------------------------------------------------------------------
// Requests to the main thread
// ---------------------------------------------------------------------------

void show_system_message(const char* title, const char* text)
{
  if (!title || !text)
    return;
  SHELL_STATE& s = shell_state;
  if (on_app_thread()) {
    s.message_title = title;
    s.message_text = text;
    s.message_request.store(1, std::memory_order_release);
    app_handshake([] { return shell_state.message_request.load(std::memory_order_acquire) == 0; });
    s.message_title = nullptr;
    s.message_text = nullptr;
    return;
  }
  show_message_now(title, text);
}

void show_os_message_box(const char* title, const char* text, const char* more_info)
{
  if (!title || !text)
    return;
  if (!more_info) {
    show_system_message(title, text);
    return;
  }
  static const char k_question[] = "\n\nDo you require more information?";
  size_t n = std::strlen(text);
  char* combined = new (std::nothrow) char[n + sizeof k_question];
  if (!combined) {
    show_system_message(title, text);
    return;
  }
  std::memcpy(combined, text, n);
  std::memcpy(combined + n, k_question, sizeof k_question);
  show_system_message(title, combined);
  delete[] combined;
}

void close_window(int screen)
{
  if (screen != 0 && screen != -1)
    return;
  SHELL_STATE& s = shell_state;
  if (on_app_thread()) {
    s.close_request.store(1, std::memory_order_release);
    app_handshake([] { return shell_state.close_request.load(std::memory_order_acquire) == 0; });
  } else if (on_main_thread()) {
    shell_delegate.close_window();
  }
  release_back_buffer();
}

void fatal_exit(const char* message, int status)
{
  if (message && *message) {
    std::fputs(message, stdout);
    std::fflush(stdout);
  }
  if (shell_state.app_thread_running.load())
    close_window(-1);
  std::fflush(stdout);
  std::fflush(stderr);
  std::exit(status);
}

void set_frame_delay(int milliseconds)
{
  shell_state.frame_delay = milliseconds;
}

void set_quit_callback(RUFT_QUIT_CALLBACK callback)
{
  shell_state.quit_callback = callback;
}

void set_resize_callback(RUFT_RESIZE_CALLBACK callback)
{
  shell_state.resize_callback = callback;
}

void set_shutdown_callback(RUFT_SHUTDOWN_CALLBACK callback)
{
  shell_state.shutdown_callback = callback;
}

bool get_about_flag()
{
  return shell_state.about_flag != 0;
}

void clear_about_flag()
{
  shell_state.about_flag = 0;
}

bool get_preferences_flag()
{
  return shell_state.preferences_flag != 0;
}

void clear_preferences_flag()
{
  shell_state.preferences_flag = 0;
}

void set_skip_delay()
{
  shell_state.skip_delay.store(1);
}

// ---------------------------------------------------------------------------
// Time
// ---------------------------------------------------------------------------

void sleep_seconds(unsigned seconds)
{
  struct timespec ts = {(time_t)seconds, 0};
  while (nanosleep(&ts, &ts) != 0) {
  }
}

void sleep_msec(unsigned milliseconds)
{
  if (milliseconds >= 1000)
    sleep_seconds(milliseconds / 1000);
  struct timespec ts = {0, (long)(milliseconds % 1000) * 1000000L};
  while (ts.tv_nsec > 0 && nanosleep(&ts, &ts) != 0) {
  }
}

namespace {
std::atomic<TIME_MSEC_SOURCE> time_msec_source{nullptr};
}

void set_time_msec_source(TIME_MSEC_SOURCE source)
{
  time_msec_source.store(source, std::memory_order_relaxed);
}

uint32 get_time_msec()
{
  if (TIME_MSEC_SOURCE source = time_msec_source.load(std::memory_order_relaxed))
    return source();
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  uint64 micro = (uint64)ts.tv_sec * 1000000u + (uint64)ts.tv_nsec / 1000u;
  return (uint32)(micro / 1000u);
}

__attribute__((noinline)) void debug_break()
{
  // A place for a debugger break point.
  asm volatile("");
}
