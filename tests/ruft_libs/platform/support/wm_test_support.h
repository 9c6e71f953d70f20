// Headless window-manager fixture: a back buffer in memory (never presented),
// a page manager, fresh window-manager globals, and a small test widget that
// paints its rectangle and records what happens to it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "back_buffer.h"
#include "debug_tools/debug_stream.h"
#include "folder.h"
#include "image.h"
#include "input.h"
#include "wm/wm.h"

namespace wm_test {

constexpr int SCREEN_W = 200;
constexpr int SCREEN_H = 150;
constexpr colour BACKGROUND = 0xFF102030u;

inline bool no_present(IMAGE*, bool) { return false; }

// Records its callbacks and paints its rectangle (clipped by put_pixel).
class TEST_BOX : public WM_SCREEN_OBJECT {
public:
  TEST_BOX(int16 bx, int16 by, int16 bw, int16 bh, ::colour fill = 0xFF0000FFu, bool can_focus = false)
      : WM_SCREEN_OBJECT(true, nullptr, nullptr, nullptr), fill_colour(fill)
  {
    x = bx;
    y = by;
    width = bw;
    height = bh;
    focusable = can_focus;
  }
  ~TEST_BOX() override
  {
    if (deleted_flag)
      *deleted_flag = true;
  }
  void render() override
  {
    ++renders;
    IMAGE* bb = get_back_buffer(0);
    for (int py = y; py < y + height; ++py)
      for (int px = x; px < x + width; ++px)
        bb->put_pixel(int16(px), int16(py), fill_colour);
  }
  int monitor() override
  {
    ++monitors;
    int r = WM_SCREEN_OBJECT::monitor();
    return r ? r : monitor_result;
  }
  int animate(bool popups) override
  {
    ++animates;
    int r = WM_SCREEN_OBJECT::animate(popups);
    return r ? r : animate_result;
  }

  ::colour fill_colour;
  int renders = 0, monitors = 0, animates = 0;
  int monitor_result = 0, animate_result = 0;
  bool* deleted_flag = nullptr;
};

class WmFixture : public ::testing::Test {
protected:
  virtual int16 area_count() const { return 1; }

  void SetUp() override
  {
    char pattern[] = "/tmp/varo_wm_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    home = pattern;
    for (const char* var : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
      setenv(var, home.c_str(), 1);

    reset_input_state();
    set_present_callback(&no_present);
    resize_back_buffer(SCREEN_W, SCREEN_H);
    back_buffer = get_back_buffer(0);
    ASSERT_NE(back_buffer, nullptr);
    fill_back_buffer(BACKGROUND);

    init_window_manager_globals();
    focus_object = nullptr;
    right_pressed_object = nullptr;
    popups_enabled = true;
    manager = new WM_PAGE_MANAGER(area_count(), 10);
    root = manager->get_area_root(0);
    dirty_count = 0;
  }

  void TearDown() override
  {
    delete manager;
    manager = nullptr;
    focus_object = nullptr;
    right_pressed_object = nullptr;
    modules_debug_stream.set_flags(0);
    std::system(("rm -rf '" + home + "'").c_str());
  }

  void fill_back_buffer(colour c)
  {
    back_buffer->set_clip_window(0, 0, SCREEN_W - 1, SCREEN_H - 1);
    for (int py = 0; py < SCREEN_H; ++py)
      for (int px = 0; px < SCREEN_W; ++px)
        back_buffer->put_pixel(int16(px), int16(py), c);
  }

  colour pixel(int px, int py)
  {
    back_buffer->set_clip_window(0, 0, SCREEN_W - 1, SCREEN_H - 1);
    return back_buffer->get_pixel(int16(px), int16(py));
  }

  // Adds a box to the area root (it is then owned by the page manager).
  TEST_BOX* add_box(int16 bx, int16 by, int16 bw, int16 bh, ::colour fill = 0xFF0000FFu, bool can_focus = false,
                    WM_SCREEN_OBJECT* owner = nullptr)
  {
    TEST_BOX* box = new TEST_BOX(bx, by, bw, bh, fill, can_focus);
    (owner ? owner : root)->add_child(box, false);
    return box;
  }

  // Draws the whole screen now.
  void draw_all() { redraw_screen_now(0); }

  // Writes a w x h PNG into the test folder: left half transparent, right
  // half opaque in colour c.
  void write_half_transparent_png(const char* name, int16 w, int16 h, colour c)
  {
    IMAGE picture;
    picture.setup(w, h);
    for (int16 py = 0; py < h; ++py)
      for (int16 px = w / 2; px < w; ++px)
        picture.put_pixel(px, py, c);
    FOLDER folder;
    ASSERT_TRUE(folder.set_path(home.c_str()));
    ASSERT_TRUE(picture.save_png_file(&folder, name));
  }

  // Bounding box of the pixels inside a rectangle that differ from colour c.
  struct BOX {
    int left = 10000, top = 10000, right = -1, bottom = -1;
    bool empty() const { return right < 0; }
  };
  BOX differing(int x1, int y1, int x2, int y2, colour c)
  {
    BOX box;
    for (int py = y1; py <= y2; ++py)
      for (int px = x1; px <= x2; ++px)
        if (pixel(px, py) != c) {
          box.left = std::min(box.left, px);
          box.top = std::min(box.top, py);
          box.right = std::max(box.right, px);
          box.bottom = std::max(box.bottom, py);
        }
    return box;
  }

  // Output of the "RUFT Modules" channel while fn runs.
  template <typename FN>
  std::string modules_output(FN fn)
  {
    modules_debug_stream.set_flags(DSF_WRITE_TO_CONSOLE);
    testing::internal::CaptureStdout();
    fn();
    std::string out = testing::internal::GetCapturedStdout();
    modules_debug_stream.set_flags(0);
    return out;
  }

  std::string home;
  IMAGE* back_buffer = nullptr;
  WM_PAGE_MANAGER* manager = nullptr;
  WM_SCREEN_OBJECT* root = nullptr;
};

}  // namespace wm_test
