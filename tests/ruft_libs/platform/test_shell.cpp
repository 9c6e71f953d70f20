// The application shell end to end on a private X server: the two threads,
// window requests, presentation read back from OpenGL, message boxes,
// resizing and quitting.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <time.h>

#include "../../../ruft_libs/platform/code/shell/shell_internal.h"
#include "back_buffer.h"
#include "font_system.h"
#include "image.h"
#include "platform.h"
#include "platform_settings.h"
#include "support/shell_test_display.h"
#include "window_settings.h"

namespace {

// What one run of the shell does; every member is optional.
struct SCENARIO {
  std::function<void()> create;            // application thread, once
  std::function<int(uint32 frame)> monitor;  // application thread, per frame; 0 ends
  std::function<void()> destroy;           // application thread, once
  std::function<void(uint32 tick)> main_tick;  // main thread, end of each timer tick
};

// A run that never ends by itself fails once it has gone on this long: a
// guard against hangs only. Every test ends on a state it waits for, never
// on a number of frames, however slowly a loaded machine runs the threads.
constexpr std::chrono::minutes hang_guard{5};
std::chrono::steady_clock::time_point run_start;

SCENARIO* scenario = nullptr;
std::atomic<uint32> frames{0};
std::atomic<uint32> main_ticks{0};
std::atomic<bool> timed_out{false};
std::atomic<int> destroy_calls{0};

void hook_create(int16, char**)
{
  set_frame_delay(5);
  if (scenario->create)
    scenario->create();
}

int hook_monitor()
{
  uint32 frame = ++frames;
  if (std::chrono::steady_clock::now() - run_start > hang_guard) {
    timed_out = true;
    return 0;
  }
  return scenario->monitor ? scenario->monitor(frame) : 1;
}

void hook_destroy()
{
  ++destroy_calls;
  if (scenario->destroy)
    scenario->destroy();
}

void hook_main_tick()
{
  uint32 tick = ++main_ticks;
  if (scenario->main_tick)
    scenario->main_tick(tick);
}

int run_shell(SCENARIO& s)
{
  scenario = &s;
  frames = 0;
  main_ticks = 0;
  timed_out = false;
  destroy_calls = 0;
  run_start = std::chrono::steady_clock::now();
  platform_settings.macos_main_thread_callback = hook_main_tick;
  char arg0[] = "test_shell";
  char* argv[] = {arg0, nullptr};
  RUFT_APP_HOOKS hooks = {hook_create, hook_monitor, hook_destroy};
  int rc = ruft_main(1, argv, &hooks);
  platform_settings.macos_main_thread_callback = nullptr;
  scenario = nullptr;
  return rc;
}

bool open_test_window(int16 width, int16 height, uint8 flags = 0)
{
  OPEN_WINDOW_SETTINGS settings;
  settings.title.set("shell test");
  settings.width = width;
  settings.height = height;
  settings.x = 0;
  settings.y = 0;
  settings.flags = flags;
  return open_window(&settings, 0);
}

// A frame whose every pixel differs from its neighbours.
colour pattern_pixel(int x, int y, int variant)
{
  uint32 r = (uint32)(x * 3 + variant * 40) & 0xFF;
  uint32 g = (uint32)(y * 5) & 0xFF;
  uint32 b = (uint32)((x ^ y) + variant * 90) & 0xFF;
  return r | (g << 8) | (b << 16) | 0xFF000000u;
}

void draw_pattern(IMAGE* image, int variant)
{
  for (int y = 0; y < image->height; ++y)
    for (int x = 0; x < image->width; ++x)
      image->pixels[y * image->row_length + x] = pattern_pixel(x, y, variant);
  image->add_dirty_rect(0, 0, (int16)(image->width - 1), (int16)(image->height - 1));
}

// The newest frame read back from the window (the main thread writes it,
// the application thread compares it, both under the mutex).
std::mutex captured_mutex;
std::vector<uint8> captured;
std::atomic<int> captured_width{0}, captured_height{0};
std::atomic<int> probes{0};

void read_back_probe(int width, int height)
{
  std::vector<uint8> pixels((size_t)width * height * 4);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  std::lock_guard<std::mutex> lock(captured_mutex);
  captured.swap(pixels);
  captured_width = width;
  captured_height = height;
  ++probes;
}

// Counts the pixels of the read-back frame that differ from the pattern.
// OpenGL rows run bottom-up: window row y is read-back row height-1-y.
int count_mismatches(int variant)
{
  std::lock_guard<std::mutex> lock(captured_mutex);
  int w = captured_width, h = captured_height, bad = 0;
  for (int y = 0; y < h; ++y) {
    const uint8* row = captured.data() + (size_t)(h - 1 - y) * w * 4;
    for (int x = 0; x < w; ++x) {
      colour expected = pattern_pixel(x, y, variant);
      colour got = row[x * 4] | (row[x * 4 + 1] << 8) | (row[x * 4 + 2] << 16) | ((colour)row[x * 4 + 3] << 24);
      if ((got & 0x00FFFFFF) != (expected & 0x00FFFFFF))
        ++bad;
    }
  }
  return bad;
}

class ShellOnDisplay : public ::testing::Test {
protected:
  static void SetUpTestSuite()
  {
    home = shell_test::make_private_home();
    server = new shell_test::XVFB_SERVER();
    have_display = server->start();
  }
  static void TearDownTestSuite()
  {
    delete server;
    server = nullptr;
    shell_test::remove_tree(home);
  }
  void SetUp() override
  {
    if (!shell_test::find_program("Xvfb"))
      GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_TRUE(have_display) << "Xvfb did not start";
    probes = 0;
    captured.clear();
    set_frame_probe(read_back_probe);
    set_message_box_hook(nullptr);
    platform_settings.exit_message = false;
    platform_settings.macos_use_async_blit = true;
  }
  void TearDown() override
  {
    set_frame_probe(nullptr);
    set_message_box_hook(nullptr);
    platform_settings.exit_message = false;
    platform_settings.macos_use_async_blit = true;
  }

  static std::string home;
  static shell_test::XVFB_SERVER* server;
  static bool have_display;
};

std::string ShellOnDisplay::home;
shell_test::XVFB_SERVER* ShellOnDisplay::server = nullptr;
bool ShellOnDisplay::have_display = false;

// ---------------------------------------------------------------------------

TEST_F(ShellOnDisplay, PresentsTheBackBufferUprightInBothBlitModes)
{
  for (bool async : {true, false}) {
    SCOPED_TRACE(async ? "asynchronous blit" : "synchronous blit");
    platform_settings.macos_use_async_blit = async;
    probes = 0;
    bool opened = false;
    int presented_at_probe = -1;
    int probes_at_draw = -1;
    SCENARIO s;
    s.create = [&] { opened = open_test_window(160, 120); };
    // The window's opening redraws may present the back buffer before the
    // pattern is in it. The pattern is drawn and blitted each frame; a probe
    // begun after the first drawing (the second one counted from there: the
    // first may have been under way) shows it.
    s.monitor = [&](uint32) {
      IMAGE* bb = get_back_buffer(0);
      if (!bb || bb->width <= 0)
        return 0;
      draw_pattern(bb, 1);
      if (probes_at_draw < 0)
        probes_at_draw = probes;
      blit_to_window(0);
      if (probes >= probes_at_draw + 2) {
        presented_at_probe = probes;
        return 0;
      }
      return 1;
    };
    int rc = run_shell(s);
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(opened);
    EXPECT_FALSE(timed_out);
    ASSERT_GT(presented_at_probe, 0);
    EXPECT_EQ(captured_width, 160);
    EXPECT_EQ(captured_height, 120);
    EXPECT_EQ(count_mismatches(1), 0);
    EXPECT_EQ(destroy_calls, 1);
    // The end of the application thread deletes the back buffer.
    EXPECT_EQ(get_back_buffer(0), nullptr);
  }
}

TEST_F(ShellOnDisplay, SecondAsyncFrameBeforeTheFirstIsDrawnIsRetriedAndShown)
{
  platform_settings.macos_use_async_blit = true;
  bool retried_or_presented = false;
  int phase = 0;
  int probes_before = 0;
  SCENARIO s;
  s.create = [&] { open_test_window(96, 64); };
  s.monitor = [&](uint32) {
    IMAGE* bb = get_back_buffer(0);
    if (!bb || bb->width <= 0)
      return 0;
    // Once the opening redraws and any frame of them are through.
    if (phase == 0 && probes > 0 && !present_state.frame_pending.load() && !present_state.blit_retry &&
        shell_state.redraw_countdown == 0) {
      // Two frames in a row: the main thread cannot have drawn the first yet.
      probes_before = probes;
      draw_pattern(bb, 2);
      blit_to_window(0);
      draw_pattern(bb, 3);
      blit_to_window(0);
      retried_or_presented = present_state.blit_retry == 1 || probes > probes_before;
      phase = 1;
      return 1;
    }
    if (phase == 1) {
      // Only process_os_events retries; no further blits from here.
      if (!present_state.blit_retry && !present_state.frame_pending.load() && probes > probes_before &&
          captured_width == 96 && count_mismatches(3) == 0)
        return 0;
      return 1;
    }
    blit_to_window(0);
    return 1;
  };
  EXPECT_EQ(run_shell(s), 0);
  EXPECT_FALSE(timed_out) << "the second frame never reached the window";
  EXPECT_TRUE(retried_or_presented);
  EXPECT_EQ(count_mismatches(3), 0);
}

// Only the application thread hands frames over, so once none is pending and
// none waits for a retry the main thread presents nothing by itself: a blit
// with nothing drawn must leave no frame pending and the delay alone, and the
// next frame drawn must be the only one presented after it.
TEST_F(ShellOnDisplay, FrameWithNothingDrawnPresentsNothingAndKeepsTheDelay)
{
  for (bool async : {true, false}) {
    SCOPED_TRACE(async ? "asynchronous blit" : "synchronous blit");
    platform_settings.macos_use_async_blit = async;
    probes = 0;
    int phase = 0;
    bool pending_after_quiet = true, skipped = true;
    int probes_before = -1, probes_after = -1;
    SCENARIO s;
    s.create = [&] { open_test_window(64, 48); };
    s.monitor = [&](uint32) {
      IMAGE* bb = get_back_buffer(0);
      if (!bb || bb->width <= 0)
        return 0;
      if (phase == 0) {
        // Let the opening redraws through until they are done and shown.
        blit_to_window(0);
        if (probes > 0 && !present_state.frame_pending.load() && !present_state.blit_retry &&
            shell_state.redraw_countdown == 0 && !shell_state.redraw_request)
          phase = 1;
        return 1;
      }
      if (phase == 1) {
        bb->reset_dirty_rect();
        shell_state.skip_delay.store(0);
        probes_before = probes;
        blit_to_window(0);
        pending_after_quiet = present_state.frame_pending.load() != 0 || present_state.blit_retry;
        skipped = shell_state.skip_delay.load() != 0;
        // A frame drawn after it; presented once it has been probed.
        draw_pattern(bb, 5);
        blit_to_window(0);
        phase = 2;
        return 1;
      }
      if (!present_state.frame_pending.load() && !present_state.blit_retry && probes > probes_before) {
        probes_after = probes;
        return 0;
      }
      return 1;
    };
    EXPECT_EQ(run_shell(s), 0);
    EXPECT_FALSE(timed_out);
    ASSERT_EQ(phase, 2);
    EXPECT_FALSE(pending_after_quiet);
    EXPECT_FALSE(skipped);
    EXPECT_EQ(probes_after, probes_before + 1);  // the drawn frame only
    EXPECT_EQ(count_mismatches(5), 0);
  }
}

// A frame handed over and still pending when the application thread waits
// for the main thread (here for a message) is presented all the same. The
// main thread's tick is held until the request is there, so that it finds
// the frame still pending with the application thread waiting.
TEST_F(ShellOnDisplay, AsyncFramePendingWhileTheApplicationWaitsIsPresented)
{
  platform_settings.macos_use_async_blit = true;
  set_message_box_hook([](const char*, const char*) {});
  std::atomic<int> phase{0};
  int probes_before = -1;
  SCENARIO s;
  s.create = [&] { open_test_window(96, 64); };
  s.monitor = [&](uint32) {
    IMAGE* bb = get_back_buffer(0);
    if (!bb || bb->width <= 0)
      return 0;
    if (phase == 0) {
      // Let the opening redraws through until they are done and shown.
      blit_to_window(0);
      if (probes > 0 && !present_state.frame_pending.load() && !present_state.blit_retry &&
          shell_state.redraw_countdown == 0)
        phase = 1;
      return 1;
    }
    if (phase == 1) {
      draw_pattern(bb, 6);
      probes_before = probes;
      phase = 2;
      blit_to_window(0);
      show_system_message("Title", "Text");
      phase = 3;
      return 1;
    }
    return present_state.frame_pending.load() || present_state.blit_retry ? 1 : 0;
  };
  s.main_tick = [&](uint32) {
    while (phase == 2 && !shell_state.message_request.load())
      std::this_thread::yield();
  };
  EXPECT_EQ(run_shell(s), 0);
  EXPECT_FALSE(timed_out);
  ASSERT_EQ(phase, 3);
  EXPECT_GT(probes, probes_before) << "the pending frame was dropped";
  EXPECT_EQ(count_mismatches(6), 0);
}

TEST_F(ShellOnDisplay, PresentCallbackDrawsWithTheApplicationThreadsContext)
{
  static std::atomic<int> callback_calls{0};
  static std::atomic<bool> had_context{false};
  callback_calls = 0;
  had_context = false;
  bool presented = false;
  SCENARIO s;
  s.create = [&] {
    open_test_window(80, 60);
    set_present_callback([](IMAGE* back_buffer, bool) -> bool {
      ++callback_calls;
      had_context = SDL_GL_GetCurrentContext() != nullptr && back_buffer != nullptr;
      glViewport(0, 0, back_buffer->width, back_buffer->height);
      glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT);
      return true;
    });
  };
  s.monitor = [&](uint32) {
    int before = probes;
    blit_to_window(0);  // returns once the main thread has swapped
    if (probes > before) {
      presented = true;
      return 0;
    }
    return 1;
  };
  EXPECT_EQ(run_shell(s), 0);
  set_present_callback(nullptr);
  EXPECT_FALSE(timed_out);
  EXPECT_TRUE(presented);
  EXPECT_TRUE(had_context);
  ASSERT_EQ(captured_width, 80);
  const uint8* centre = captured.data() + ((size_t)30 * 80 + 40) * 4;
  EXPECT_EQ(centre[0], 0);
  EXPECT_EQ(centre[1], 255);
  EXPECT_EQ(centre[2], 0);
}

TEST_F(ShellOnDisplay, QuitRequestAskesTheCallbackAndEndsOnlyWhenItAgrees)
{
  static std::atomic<int> quit_calls{0};
  static std::atomic<uint32> first_quit_frame{0};
  static std::atomic<int> shutdown_calls{0};
  static std::atomic<int> destroy_calls_at_shutdown{-1};
  quit_calls = 0;
  first_quit_frame = 0;
  shutdown_calls = 0;
  destroy_calls_at_shutdown = -1;
  std::atomic<uint32> frames_after_refusal{0};
  SCENARIO s;
  s.create = [&] {
    open_test_window(64, 48);
    set_quit_callback([](int code) -> int {
      EXPECT_EQ(code, 0);
      int n = ++quit_calls;
      if (n == 1) {
        first_quit_frame = frames.load();
        return 0;  // refused: the loop goes on
      }
      return 1;
    });
    set_shutdown_callback([] {
      ++shutdown_calls;
      destroy_calls_at_shutdown = destroy_calls.load();
    });
  };
  s.monitor = [&](uint32 frame) {
    if (quit_calls == 1)
      frames_after_refusal = frame - first_quit_frame;
    return 1;
  };
  // The first request once the application's loop runs, the second once the
  // loop has gone on for a few frames after refusing the first (states, not
  // numbers of ticks: a loaded machine runs the two threads at any pace).
  bool asked_again = false;
  bool asked = false;
  s.main_tick = [&](uint32) {
    if (!asked && frames.load() > 0) {  // once the application's loop runs
      asked = true;
      request_quit();
    }
    if (!asked_again && quit_calls == 1 && frames_after_refusal > 3) {
      asked_again = true;
      request_quit();
    }
  };
  EXPECT_EQ(run_shell(s), 0);
  EXPECT_FALSE(timed_out);
  EXPECT_EQ(quit_calls, 2);
  EXPECT_GT(frames_after_refusal, 3u);
  EXPECT_EQ(destroy_calls, 1);
  EXPECT_EQ(shutdown_calls, 1);
  EXPECT_EQ(destroy_calls_at_shutdown, 1);  // after the application object went
  EXPECT_EQ(shell_state.app_thread_running.load(), 0);
  EXPECT_FALSE(shell_delegate.window_created);
  EXPECT_FALSE(FONT_SYSTEM::is_ready());
  set_quit_callback(nullptr);
  set_shutdown_callback(nullptr);
}

TEST_F(ShellOnDisplay, CloseButtonRaisesTheQuitRequestWithoutClosingTheWindow)
{
  bool window_still_open = false;
  SCENARIO s;
  s.create = [&] {
    open_test_window(64, 48);
    set_quit_callback([](int) -> int { return 1; });
  };
  // Sent once the window is there (the application thread opens it).
  bool sent = false;
  s.main_tick = [&](uint32) {
    if (!sent && shell_delegate.window_created) {
      sent = true;
      SDL_Event close{};
      close.type = SDL_WINDOWEVENT;
      close.window.event = SDL_WINDOWEVENT_CLOSE;
      close.window.windowID = SDL_GetWindowID(shell_delegate.window_object.handle);
      shell_application.send_event(close);
      window_still_open = shell_delegate.window_created;
    }
  };
  EXPECT_EQ(run_shell(s), 0);
  EXPECT_FALSE(timed_out);
  EXPECT_TRUE(window_still_open);
  set_quit_callback(nullptr);
}

TEST_F(ShellOnDisplay, MessagesAreShownOnTheMainThreadAndTheExitMessageComesLast)
{
  struct SHOWN {
    std::string title, text;
    bool on_main, window_open, fonts_ready;
  };
  static std::vector<SHOWN> shown;
  shown.clear();
  set_message_box_hook([](const char* title, const char* text) {
    shown.push_back({title, text, on_main_thread(), shell_delegate.window_created, FONT_SYSTEM::is_ready()});
  });
  platform_settings.exit_message = true;
  SCENARIO s;
  s.create = [&] {
    open_test_window(64, 48);
    show_system_message(nullptr, "ignored");
    show_system_message("ignored", nullptr);
    show_system_message("Title", "Text");
    show_os_message_box("Problem", "It failed.", "details");
  };
  s.monitor = [](uint32) { return 0; };
  EXPECT_EQ(run_shell(s), 0);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].title, "Title");
  EXPECT_EQ(shown[0].text, "Text");
  EXPECT_TRUE(shown[0].on_main);
  EXPECT_TRUE(shown[0].window_open);
  EXPECT_EQ(shown[1].text, "It failed.\n\nDo you require more information?");
  EXPECT_EQ(shown[2].title, "RUFT Development Libraries");
  EXPECT_TRUE(shown[2].on_main);
  EXPECT_FALSE(shown[2].window_open);
  EXPECT_FALSE(shown[2].fonts_ready);
}

TEST_F(ShellOnDisplay, CloseWindowActsOnlyForScreenZeroAndAllScreens)
{
  struct CASE {
    int screen;
    bool closes;
  };
  const CASE cases[] = {{5, false}, {1, false}, {0, true}, {-1, true}};
  std::vector<std::string> failures;
  SCENARIO s;
  s.create = [&] {
    for (const CASE& c : cases) {
      if (!open_test_window(64, 48)) {
        failures.push_back("open failed");
        continue;
      }
      close_window(c.screen);
      bool open = shell_delegate.window_created;
      bool has = has_back_buffer(0);
      if (open != !c.closes || has != !c.closes)
        failures.push_back("screen " + std::to_string(c.screen));
      if (c.closes) {
        IMAGE* bb = get_back_buffer(0);
        if (!bb || bb->width != 0 || bb->pixels)
          failures.push_back("back buffer not emptied for " + std::to_string(c.screen));
      }
    }
    if (get_screen_width(1) != 0 || get_back_buffer(1) != nullptr)
      failures.push_back("screen 1 answered");
  };
  s.monitor = [](uint32) { return 0; };
  EXPECT_EQ(run_shell(s), 0);
  EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
}

TEST_F(ShellOnDisplay, RefusedResizeSnapsBackAndAcceptedResizeResizesTheBackBuffer)
{
  // The callback refuses 260 x 190 and accepts everything else. (The window
  // system may report a size once more on its way to the next one; each
  // report is asked again, so only the outcome is checked exactly.)
  static std::atomic<int> refused_calls{0}, accepted_calls{0};
  static std::atomic<int> accepted_w{0}, accepted_h{0};
  refused_calls = 0;
  accepted_calls = 0;
  std::atomic<int> stage{0};
  std::atomic<bool> snapped_back{false};
  int back_buffer_w = 0, back_buffer_h = 0;
  colour corner = 0;
  SCENARIO s;
  s.create = [&] {
    open_test_window(200, 150, OWS_FLAG_RESIZABLE);
    set_resize_callback([](WM_SCREEN_OBJECT* screen, int w, int h, int flag) -> bool {
      EXPECT_EQ(screen, nullptr);
      EXPECT_EQ(flag, 0);
      if (w == 260 && h == 190) {
        ++refused_calls;
        return false;
      }
      ++accepted_calls;
      accepted_w = w;
      accepted_h = h;
      return true;
    });
  };
  s.main_tick = [&](uint32) {
    SDL_Window* window = shell_delegate.window_object.handle;
    if (!window)
      return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (stage == 0 && get_screen_width(0) == 200) {
      SDL_SetWindowSize(window, 260, 190);
      stage = 1;
    } else if (stage == 1 && refused_calls >= 1 && w == 200 && h == 150 &&
               shell_state.resize_width.load() == -1) {
      snapped_back = true;
      SDL_SetWindowSize(window, 240, 180);
      stage = 2;
    }
  };
  s.monitor = [&](uint32) {
    blit_to_window(0);
    if (stage == 2 && get_screen_width(0) == 240) {
      IMAGE* bb = get_back_buffer(0);
      back_buffer_w = bb->width;
      back_buffer_h = bb->height;
      corner = bb->get_pixel(239, 179);
      // Frames of the new size reach the window (a frame pending at the
      // resize must not block them).
      draw_pattern(bb, 4);
      stage = 3;
      return 1;
    }
    if (stage == 3 && captured_width == 240 && count_mismatches(4) == 0)
      return 0;
    return 1;
  };
  EXPECT_EQ(run_shell(s), 0);
  EXPECT_FALSE(timed_out);
  EXPECT_TRUE(snapped_back);
  EXPECT_GE(refused_calls, 1);
  EXPECT_GE(accepted_calls, 1);
  EXPECT_EQ(accepted_w, 240);
  EXPECT_EQ(accepted_h, 180);
  EXPECT_EQ(back_buffer_w, 240);
  EXPECT_EQ(back_buffer_h, 180);
  EXPECT_EQ(corner, 0xFF000000u);  // a new size starts opaque black
  set_resize_callback(nullptr);
}

TEST_F(ShellOnDisplay, LeavingFullScreenClosesTheWindowAndRestoreReopensItAlike)
{
  std::atomic<int> stage{0};
  bool restore_enabled_after_leaving = false, window_open_flag_kept = false;
  bool reopened_full_screen = false, retired_while_app_runs = false;
  int reopened_w = 0, reopened_h = 0;
  auto key = [](SDL_Keycode sym) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = KMOD_LCTRL;
    return e;
  };
  SCENARIO s;
  s.create = [&] {
    OPEN_WINDOW_SETTINGS settings;
    settings.mode = OWS_MODE_FULL_SCREEN;
    open_window(&settings, 0);
  };
  s.main_tick = [&](uint32) {
    if (stage == 0 && shell_delegate.window_created && is_full_screen()) {
      shell_application.send_event(key(SDLK_TAB));
      restore_enabled_after_leaving = shell_application.menu.find_action(MENU_RESTORE)->enabled;
      window_open_flag_kept = shell_state.window_open == 1 && !shell_delegate.window_created;
      // The application thread may still have the old context current: the
      // window waits, hidden, until the thread lets go of the GL mutex.
      retired_while_app_runs = shell_delegate.retired_windows[0] != nullptr;
      shell_application.send_event(key(SDLK_r));  // the Restore menu item
      stage = 1;
    } else if (stage == 1 && shell_delegate.window_created) {
      reopened_full_screen = shell_state.window_params.full_screen != 0;
      reopened_w = shell_state.view_width;
      reopened_h = shell_state.view_height;
      stage = 2;
    }
  };
  s.monitor = [&](uint32) { return stage == 2 ? 0 : 1; };
  EXPECT_EQ(run_shell(s), 0);
  EXPECT_FALSE(timed_out);
  EXPECT_TRUE(restore_enabled_after_leaving);
  EXPECT_TRUE(window_open_flag_kept);
  EXPECT_TRUE(retired_while_app_runs);
  EXPECT_EQ(shell_delegate.retired_windows[0], nullptr);  // destroyed by the end
  EXPECT_TRUE(reopened_full_screen);
  EXPECT_EQ(reopened_w, 1280);
  EXPECT_EQ(reopened_h, 800);
  EXPECT_FALSE(shell_application.menu.find_action(MENU_RESTORE)->enabled);  // disabled again on opening
}

TEST(ShellMenu, ItemsFollowTheSettingsAndRestoreStartsDisabled)
{
  struct CASE {
    bool about, preferences;
    std::vector<std::string> titles;
  };
  const CASE cases[] = {
      {false, false, {"Restore", "Hide", "Quit"}},
      {true, false, {"About", "Restore", "Hide", "Quit"}},
      {true, true, {"About", "Preferences", "Restore", "Hide", "Quit"}},
  };
  for (const CASE& c : cases) {
    SHELL_MENU menu;
    menu.build(c.about, c.preferences);
    std::vector<std::string> titles;
    for (int i = 0; i < menu.count; ++i)
      titles.push_back(menu.items[i].title);
    EXPECT_EQ(titles, c.titles);
    EXPECT_FALSE(menu.find_action(MENU_RESTORE)->enabled);
    EXPECT_FALSE(menu.auto_enables_items);
    EXPECT_EQ(menu.find_key('q')->action, MENU_QUIT);
    EXPECT_EQ(menu.find_key('a') != nullptr, c.about);
  }
}

// ---------------------------------------------------------------------------
// Without a running shell.

TEST(ShellAlone, RequestsReachTheApplicationSideThroughProcessOsEvents)
{
  static int quit_answer = 0;
  static int quit_calls = 0;
  set_frame_delay(0);
  set_quit_callback([](int) -> int {
    ++quit_calls;
    return quit_answer;
  });
  request_about();
  request_preferences();
  process_os_events();
  EXPECT_TRUE(get_about_flag());
  EXPECT_TRUE(get_preferences_flag());
  clear_about_flag();
  clear_preferences_flag();
  EXPECT_FALSE(get_about_flag());

  request_quit();
  process_os_events();
  EXPECT_EQ(quit_calls, 1);
  EXPECT_EQ(shell_state.quit_flag, 0);
  process_os_events();  // a request is consumed once
  EXPECT_EQ(quit_calls, 1);
  quit_answer = 1;
  request_quit();
  process_os_events();
  EXPECT_EQ(shell_state.quit_flag, 1);
  shell_state.quit_flag = 0;
  set_quit_callback(nullptr);
  set_frame_delay(50);
}

TEST(ShellAlone, BackBufferResizeKeepsOrClearsAndReleaseEmptiesIt)
{
  static int factory_calls = 0;
  set_back_buffer_factory([](int w, int h, int) -> IMAGE* {
    ++factory_calls;
    IMAGE* image = new IMAGE();
    image->init((int16)w, (int16)h);
    return image;
  });
  resize_back_buffer(4, 3);
  IMAGE* bb = get_back_buffer(0);
  ASSERT_NE(bb, nullptr);
  EXPECT_EQ(factory_calls, 1);
  EXPECT_EQ(get_screen_width(0), 4);
  EXPECT_EQ(get_screen_height(0), 3);
  EXPECT_EQ(display_info.viewport_width, 4);
  EXPECT_EQ(display_info.viewport_height, 3);
  EXPECT_EQ(bb->fixed_buffer, 1);  // nobody else resizes it
  bb->setup(9, 9);
  EXPECT_EQ(bb->width, 4);

  bb->pixels[5] = 0xFF123456u;
  resize_back_buffer(4, 3);  // same size: pixels kept
  EXPECT_EQ(bb->pixels[5], 0xFF123456u);
  resize_back_buffer(6, 2);  // new size: opaque black
  EXPECT_EQ(get_back_buffer(0), bb);
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(bb->pixels[i], 0xFF000000u);

  release_back_buffer();
  EXPECT_EQ(get_back_buffer(0), bb);
  EXPECT_FALSE(has_back_buffer(0));
  EXPECT_EQ(bb->pixels, nullptr);
  EXPECT_EQ(get_screen_width(0), 0);
  blit_to_window(0);  // nothing to present: no effect, no wait

  delete_back_buffer();
  EXPECT_EQ(get_back_buffer(0), nullptr);
  set_back_buffer_factory(nullptr);
}

// The monotonic clock in whole milliseconds, as get_time_msec counts it.
uint32 monotonic_msec()
{
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (uint32)(((uint64)ts.tv_sec * 1000u + (uint64)ts.tv_nsec / 1000000u) & 0xFFFFFFFFu);
}

// get_time_msec reads the monotonic clock: each reading lies between the
// monotonic readings taken just before and after it. How long sleep_msec
// sleeps is measured in bench/bench_shell_clock.cpp.
TEST(ShellAlone, ClockIsTheMonotonicOne)
{
  for (int i = 0; i < 3; ++i) {
    const uint32 before = monotonic_msec();
    const uint32 reading = get_time_msec();
    const uint32 after = monotonic_msec();
    EXPECT_LE(reading - before, after - before);  // before <= reading <= after, across a wrap too
  }
}

TEST(ShellAlone, SystemMessageWithoutDisplayGoesToStandardError)
{
  const char* old = getenv("DISPLAY");
  std::string saved = old ? old : "";
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  ::testing::internal::CaptureStderr();
  show_system_message("Title here", "Body here");
  show_system_message(nullptr, "not shown");
  std::string err = ::testing::internal::GetCapturedStderr();
  if (old)
    setenv("DISPLAY", saved.c_str(), 1);
  EXPECT_EQ(err, "Title here\nBody here\n");
}

}  // namespace
