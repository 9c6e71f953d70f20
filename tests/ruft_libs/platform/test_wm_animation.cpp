// ANIMATION frames and the WM_ANIMATION widget.
#include <gtest/gtest.h>

#include "animation.h"
#include <vector>

#include "message.h"
#include "platform.h"
#include "support/stepped_clock.h"
#include "support/wm_test_support.h"
#include "wm/wm_animation.h"

using namespace wm_test;

namespace {

// A strip of `cells` cells of w x h, cell i filled with colour 0xFF000000 + i + 1.
void make_strip(IMAGE& strip, int columns, int rows, int w, int h)
{
  strip.setup(int16(columns * w), int16(rows * h));
  for (int c = 0; c < columns; ++c)
    for (int r = 0; r < rows; ++r)
      for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px)
          strip.put_pixel(int16(c * w + px), int16(r * h + py), 0xFF000000u + uint32(c * 16 + r + 1));
}

}  // namespace

TEST(Animation, CutsSheetColumnByColumnAndTimesFrames)
{
  IMAGE sheet;
  make_strip(sheet, 2, 2, 5, 4);
  ANIMATION a;
  EXPECT_TRUE(a.from_sheet(sheet, 125, 2, 2));
  ASSERT_EQ(a.frame_count, 4);
  const int32 ends[4] = {125, 250, 375, 500};
  // Column by column, top to bottom: frame 1 is lower-left, frame 2 upper-right.
  const colour firsts[4] = {0xFF000001u, 0xFF000002u, 0xFF000011u, 0xFF000012u};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(a.end_times[i], ends[i]);
    EXPECT_EQ(a.frames[i].width, 5);
    EXPECT_EQ(a.frames[i].height, 4);
    EXPECT_EQ(a.frames[i].get_pixel(0, 0), firsts[i]) << i;
  }
}

TEST(Animation, RemainderStripIsIgnoredAndEmptySheetGivesZeroTimes)
{
  IMAGE sheet;
  sheet.setup(100, 10);
  ANIMATION a;
  a.from_sheet(sheet, 10, 3, 1);
  ASSERT_EQ(a.frame_count, 3);
  EXPECT_EQ(a.frames[2].width, 33);

  IMAGE empty;
  ANIMATION b;
  b.from_sheet(empty, 10, 2, 1);
  ASSERT_EQ(b.frame_count, 2);
  EXPECT_EQ(b.end_times[1], 0);
  EXPECT_FALSE(b.frames[0].has_pixels());
  EXPECT_EQ(b.frame_at(50, true, 0), 1);  // total length 0: the last frame, never a division by zero
}

TEST(Animation, FrameAtLoopsOrHoldsTheLastFrame)
{
  IMAGE sheet;
  make_strip(sheet, 4, 1, 32, 32);
  ANIMATION a;
  a.from_sheet(sheet, 125, 4, 1);
  struct CASE {
    int time;
    bool loop;
    int hint;
    int expected;
  } cases[] = {
      {510, true, 3, 0}, {510, false, 3, 3}, {0, true, 2, 0},  {125, true, 0, 0}, {126, true, 3, 1},
      {500, true, 1, 0}, {375, false, 9, 2}, {250, true, -4, 1}, {499, true, 0, 3},
  };
  for (const CASE& c : cases)
    EXPECT_EQ(a.frame_at(c.time, c.loop, c.hint), c.expected) << c.time << " loop " << c.loop << " hint " << c.hint;
  ANIMATION none;
  EXPECT_EQ(none.frame_at(10, true, 5), 0);
}

TEST(Animation, StoredFormRoundTrips)
{
  IMAGE sheet;
  make_strip(sheet, 3, 1, 2, 2);
  ANIMATION a;
  a.from_sheet(sheet, 40, 3, 1);
  MESSAGE stream;
  ASSERT_TRUE(a.put_to_data_device(&stream));
  const int64 length = stream.tell();

  ANIMATION b;
  b.set_frame_count(7);  // replaced by the read
  stream.seek(0);
  ASSERT_TRUE(b.get_from_data_device(&stream));
  ASSERT_EQ(b.frame_count, 3);
  EXPECT_EQ(b.end_times[2], 120);
  EXPECT_EQ(b.frames[1].get_pixel(1, 1), 0xFF000011u);

  // A cut stream fails instead of inventing frames.
  MESSAGE cut;
  std::vector<uint8> bytes(static_cast<size_t>(length));
  stream.seek(0);
  stream.read(bytes.data(), int32(length));
  cut.set_data(bytes.data(), int32(length - 3), 0);
  ANIMATION c;
  EXPECT_FALSE(c.get_from_data_device(&cut));
}

class WmAnimationTest : public WmFixture {
protected:
  static int on_click(WM_SCREEN_OBJECT* object, void* data1, void*)
  {
    auto* self = static_cast<WmAnimationTest*>(data1);
    auto* anim = static_cast<WM_ANIMATION*>(object);
    self->clicks++;
    self->last_x = anim->click_x;
    self->last_y = anim->click_y;
    return 0;
  }

  WM_ANIMATION* make(int click_mode)
  {
    make_strip(strip, 3, 1, 10, 8);
    auto* anim = new WM_ANIMATION(20, 30, &strip, 3, 100, true, &on_click, this, nullptr, click_mode);
    root->add_child(anim, false);
    return anim;
  }

  void mouse(int px, int py, bool down)
  {
    input_state.mouse_x = int16(px);
    input_state.mouse_y = int16(py);
    input_state.mouse_buttons = down ? 1 : 0;
    root->monitor();
  }

  STEPPED_CLOCK clock;  // frames follow the test's clock, not the machine's
  IMAGE strip;
  int clicks = 0;
  int16 last_x = -1, last_y = -1;
};

TEST_F(WmAnimationTest, SizeIsTheFirstFrameAndRenderDrawsTheCurrentFrame)
{
  WM_ANIMATION* anim = make(WM_ANIMATION_CLICK_PRESS);
  EXPECT_EQ(anim->width, 10);
  EXPECT_EQ(anim->height, 8);
  EXPECT_EQ(anim->current_frame, 0);
  EXPECT_TRUE(anim->kind & WMK_ANIMATION);
  invalidate_screen(root);
  check_for_draw(manager);
  EXPECT_EQ(pixel(25, 34), 0xFF000001u);

  anim->restart(3);  // the third frame shows now
  EXPECT_EQ(anim->current_frame, 2);
  check_for_draw(manager);
  EXPECT_EQ(pixel(25, 34), 0xFF000021u);

  WM_ANIMATION hidden(0, 0, &strip, 3, 100, false, nullptr, nullptr, nullptr, 0);
  EXPECT_FALSE(hidden.visible);  // the first restart does not show it

  WM_ANIMATION empty(0, 0, nullptr, 0, 100, true, nullptr, nullptr, nullptr, 0);
  EXPECT_EQ(empty.width, 0);
  empty.render();  // no frames: nothing drawn, no crash
}

TEST_F(WmAnimationTest, FrameChangeEndsTheAnimatePassForLaterSiblings)
{
  WM_ANIMATION* anim = make(WM_ANIMATION_CLICK_PRESS);
  TEST_BOX* after = add_box(0, 0, 5, 5);
  anim->start_time = clock.now() - 150;  // frame 1 (101..200 ms) is due
  EXPECT_EQ(root->animate(false), 1);
  EXPECT_EQ(anim->current_frame, 1);
  EXPECT_EQ(after->animates, 0);
  // Still frame 1 at 200 ms: 0, and the sibling runs.
  clock.advance(50);
  EXPECT_EQ(root->animate(false), 0);
  EXPECT_EQ(after->animates, 1);
  clock.advance(1);  // 201 ms: frame 2
  EXPECT_EQ(root->animate(false), 1);
  EXPECT_EQ(anim->current_frame, 2);
  EXPECT_EQ(after->animates, 1);
}

TEST_F(WmAnimationTest, PlayOnceStopsOnTheLastFrame)
{
  WM_ANIMATION* anim = make(WM_ANIMATION_CLICK_PRESS);
  anim->play_once = true;
  anim->start_time = 1000;
  animate_time = 1000 + 250;
  EXPECT_EQ(anim->animate(false), 1);
  EXPECT_EQ(anim->current_frame, 2);
  EXPECT_EQ(anim->start_time, 0u);
  EXPECT_FALSE(anim->play_once);
  animate_time = 1000 + 350;  // would wrap to frame 0 if it were still running
  EXPECT_EQ(anim->animate(false), 0);
  EXPECT_EQ(anim->current_frame, 2);

  // A looping one wraps.
  anim->restart(1);
  anim->start_time = 1000;
  animate_time = 1000 + 320;
  anim->animate(false);
  EXPECT_EQ(anim->current_frame, 0);
}

TEST_F(WmAnimationTest, RealTimeAnimationDrawsAtOnce)
{
  WM_ANIMATION* anim = make(WM_ANIMATION_CLICK_PRESS);
  invalidate_screen(root);
  check_for_draw(manager);
  anim->real_time = true;
  anim->start_time = clock.now() - 150;
  EXPECT_EQ(anim->animate(false), 1);
  EXPECT_EQ(pixel(25, 34), 0xFF000011u);  // frame 1, without a frame pass
}

TEST_F(WmAnimationTest, ClickModes)
{
  struct CASE {
    int mode;
    int after_press, after_release;
  } cases[] = {{WM_ANIMATION_CLICK_PRESS, 1, 1}, {WM_ANIMATION_CLICK_RELEASE, 0, 1}, {WM_ANIMATION_CLICK_BOTH, 1, 2}};
  for (const CASE& c : cases) {
    root->delete_children(false, false, true);
    clicks = 0;
    WM_ANIMATION* anim = make(c.mode);
    mouse(23, 35, false);
    mouse(23, 35, true);
    EXPECT_EQ(clicks, c.after_press) << c.mode;
    if (c.after_press) {
      EXPECT_EQ(last_x, 3);
      EXPECT_EQ(last_y, 5);
    }
    EXPECT_EQ(anim->click_x, -1);
    mouse(23, 35, false);
    EXPECT_EQ(clicks, c.after_release) << c.mode;
  }
  // Outside: nothing.
  clicks = 0;
  mouse(100, 100, true);
  mouse(100, 100, false);
  EXPECT_EQ(clicks, 0);
}
