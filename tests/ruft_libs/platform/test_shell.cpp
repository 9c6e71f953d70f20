// The application shell end to end on a private X server: the two threads,
// window requests, presentation read back from OpenGL, message boxes,
// resizing and quitting.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <vector>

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
  uint32 frame_limit = 400;                // a run that never ends by itself fails
};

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
  if (frame > scenario->frame_limit) {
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

// Frames read back from the window, newest last.
std::vector<uint8> captured;
std::atomic<int> captured_width{0}, captured_height{0};
std::atomic<int> probes{0};

void read_back_probe(int width, int height)
{
  std::vector<uint8> pixels((size_t)width * height * 4);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  captured.swap(pixels);
  captured_width = width;
  captured_height = height;
  ++probes;
}

// Counts the pixels of the read-back frame that differ from the pattern.
// OpenGL rows run bottom-up: window row y is read-back row height-1-y.
int count_mismatches(int variant)
{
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
    SCENARIO s;
    s.create = [&] {
      opened = open_test_window(160, 120);
      if (IMAGE* bb = get_back_buffer(0))
        draw_pattern(bb, 1);
      blit_to_window(0);
    };
    s.monitor = [&](uint32) {
      blit_to_window(0);
      if (probes > 0) {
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

}  // namespace
