// Start-up of the application thread when it is scheduled late. The test
// executable puts its own pthread_create in front of the C library's, so that
// it can hold the application thread back until the main thread has ticked a
// few times, as a loaded machine may.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <pthread.h>
#include <stdlib.h>

#include <atomic>
#include <string>

#include "platform.h"
#include "platform_settings.h"
#include "support/shell_test_display.h"

namespace {

std::atomic<bool> hold_app_thread{false};
std::atomic<uint32> main_ticks{0};
std::atomic<bool> main_gave_up{false};
std::atomic<int> create_calls{0}, monitor_calls{0}, destroy_calls{0};

struct HELD_START {
  void* (*routine)(void*);
  void* arg;
};

// Starts the application thread only after three more main-thread ticks. A
// main thread that stops ticking meanwhile (two minutes without a tick, far
// beyond any stall of a loaded machine) has taken the thread for ended and waits for
// it to finish: the thread then ends at once instead of starting, so that the
// test fails rather than hangs.
void* held_start(void* p)
{
  HELD_START start = *static_cast<HELD_START*>(p);
  delete static_cast<HELD_START*>(p);
  uint32 target = main_ticks.load() + 3;
  uint32 last = main_ticks.load();
  uint32 last_change = get_time_msec();
  while (main_ticks.load() < target) {
    sleep_msec(2);
    uint32 now_ticks = main_ticks.load();
    if (now_ticks != last) {
      last = now_ticks;
      last_change = get_time_msec();
    } else if (get_time_msec() - last_change > 120000) {
      main_gave_up = true;
      return nullptr;
    }
  }
  return start.routine(start.arg);
}

}  // namespace

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attr, void* (*routine)(void*),
                              void* arg) noexcept
{
  using REAL = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
  static REAL real = reinterpret_cast<REAL>(dlsym(RTLD_NEXT, "pthread_create"));
  if (routine == app_thread_main && hold_app_thread.load()) {
    HELD_START* start = new HELD_START{routine, arg};
    int rc = real(thread, attr, held_start, start);
    if (rc != 0)
      delete start;
    return rc;
  }
  return real(thread, attr, routine, arg);
}

namespace {

TEST(ShellStartup, LateApplicationThreadIsWaitedForAndRunsItsWholeLife)
{
  // No display: the shell runs without a window, but with both threads and
  // the window-request hand-shake.
  std::string home = shell_test::make_private_home();
  ASSERT_FALSE(home.empty());
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  setenv("XDG_RUNTIME_DIR", (home + "/tmp").c_str(), 1);
  platform_settings.exit_message = false;
  platform_settings.macos_main_thread_callback = [] { ++main_ticks; };
  hold_app_thread = true;

  RUFT_APP_HOOKS hooks = {
      [](int16, char**) {
        ++create_calls;
        set_frame_delay(1);
        close_window(0);  // a hand-shake with the main thread
      },
      []() -> int { return ++monitor_calls < 5 ? 1 : 0; },
      [] { ++destroy_calls; },
  };
  char arg0[] = "test_shell_startup";
  char* argv[] = {arg0, nullptr};
  EXPECT_EQ(ruft_main(1, argv, &hooks), 0);

  hold_app_thread = false;
  platform_settings.macos_main_thread_callback = nullptr;
  EXPECT_FALSE(main_gave_up) << "the main thread ended the shell before the application thread ran";
  EXPECT_EQ(create_calls, 1);
  EXPECT_EQ(monitor_calls, 5);
  EXPECT_EQ(destroy_calls, 1);
  EXPECT_EQ(shell_state.app_thread_running.load(), 0);
  shell_test::remove_tree(home);
}

}  // namespace
