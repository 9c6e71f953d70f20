// WM_IMAGE: sizing and scaling, translucency, highlight and clicks.
#include <gtest/gtest.h>

#include "support/wm_test_support.h"
#include "wm/wm_image.h"
#include "wm/wm_style_set.h"

using namespace wm_test;

namespace {

void solid(IMAGE& image, int w, int h, colour c)
{
  image.setup(int16(w), int16(h));
  image.clear(&c, true);
}

}  // namespace

class WmImageTest : public WmFixture {
protected:
  static int on_click(WM_SCREEN_OBJECT* object, void* data1, void*)
  {
    auto* self = static_cast<WmImageTest*>(data1);
    auto* image = static_cast<WM_IMAGE*>(object);
    self->clicks++;
    self->last_x = image->click_x;
    self->last_y = image->click_y;
    return 0;
  }

  WM_IMAGE* make(int16 ix, int16 iy, int16 w, int16 h, uint8 mode = WM_IMAGE_CLICK_PRESS)
  {
    auto* image = new WM_IMAGE(ix, iy, w, h, true, &on_click, this, nullptr, mode);
    root->add_child(image, false);
    return image;
  }

  void frame()
  {
    invalidate_screen(root);
    check_for_draw(manager);
  }

  int pass(int px, int py, bool down)
  {
    input_state.mouse_x = int16(px);
    input_state.mouse_y = int16(py);
    input_state.mouse_buttons = down ? 1 : 0;
    return root->monitor();
  }

  int clicks = 0;
  int16 last_x = -1, last_y = -1;
};

TEST_F(WmImageTest, UnsizedImageTakesTheSizeOfItsFirstPicture)
{
  WM_IMAGE* image = make(10, 10, -1, -1);
  EXPECT_TRUE(image->kind & WMK_IMAGE);
  IMAGE red;
  solid(red, 6, 4, 0xFF0000FFu);
  image->set_image(&red, true);
  frame();
  EXPECT_EQ(image->width, 6);
  EXPECT_EQ(image->height, 4);
  EXPECT_EQ(pixel(10, 10), 0xFF0000FFu);
  EXPECT_EQ(pixel(15, 13), 0xFF0000FFu);
  EXPECT_EQ(pixel(16, 13), BACKGROUND);
}

TEST_F(WmImageTest, SetImageResizesOrScalesAndKeepsTheScaledCopyWhileTheSizeStays)
{
  WM_IMAGE* image = make(0, 0, 20, 10);
  IMAGE small;
  solid(small, 5, 5, 0xFF00FF00u);
  image->set_image(&small, false);
  EXPECT_EQ(image->width, 5);
  EXPECT_EQ(image->scaled, nullptr);

  image->resize(20, 10, true);
  ASSERT_NE(image->scaled, nullptr);
  EXPECT_EQ(image->scaled->width, 20);
  IMAGE* kept = image->scaled;
  image->resize(20, 10, true);
  EXPECT_EQ(image->scaled, kept);
  frame();
  EXPECT_EQ(pixel(19, 9), 0xFF00FF00u);

  // A new picture at the kept size replaces the old scaled copy.
  IMAGE blue;
  solid(blue, 4, 4, 0xFFFF0000u);
  image->set_image(&blue, true);
  EXPECT_EQ(image->width, 20);
  ASSERT_NE(image->scaled, nullptr);
  frame();
  EXPECT_EQ(pixel(19, 9), 0xFFFF0000u);

  // Back at the picture's size the scaled copy goes.
  image->resize(4, 4, true);
  EXPECT_EQ(image->scaled, nullptr);

  // A locked picture is never rescaled.
  image->picture.fixed_buffer = 1;
  image->resize(8, 8, true);
  EXPECT_EQ(image->scaled, nullptr);
  image->picture.fixed_buffer = 0;
}

TEST_F(WmImageTest, AlphaBlendsOverWhatWasDrawnBefore)
{
  add_box(0, 0, 30, 30, 0xFF000000u);  // opaque black beneath
  WM_IMAGE* image = make(0, 0, 10, 10);
  IMAGE white;
  solid(white, 10, 10, 0xFFFFFFFFu);
  image->set_image(&white, true);
  image->alpha = 128;
  frame();
  const colour p = pixel(5, 5);
  EXPECT_NEAR(int(p & 0xFF), 128, 4);
  EXPECT_EQ(p >> 24, 0xFFu);

  image->alpha = 0;
  frame();
  EXPECT_EQ(pixel(5, 5), 0xFF000000u);
}

TEST_F(WmImageTest, HighlightOnHoverAndFrame)
{
  WM_IMAGE* image = make(10, 10, 10, 10);
  IMAGE black;
  solid(black, 10, 10, 0xFF000000u);
  image->set_image(&black, true);
  image->highlight_colour = 0xFF0000FFu;
  pass(100, 100, false);
  frame();
  EXPECT_EQ(pixel(15, 15), 0xFF000000u);
  pass(15, 15, false);
  EXPECT_TRUE(image->hovered);
  frame();
  EXPECT_EQ(pixel(15, 15), 0xFF0000FFu);

  image->highlight_colour = 0;
  image->frame_shading_flags = WM_SHADE_EDGES;
  frame();
  EXPECT_NE(pixel(10, 10), 0xFF000000u);  // the frame's outer line
  EXPECT_EQ(pixel(15, 15), 0xFF000000u);
}

TEST_F(WmImageTest, ReleaseModeNeedsAPressThatBeganOnTheImage)
{
  make(10, 10, 10, 10, WM_IMAGE_CLICK_RELEASE);
  // Press elsewhere, slide in, release: no click.
  pass(50, 50, false);
  pass(50, 50, true);
  pass(12, 12, true);
  pass(12, 12, false);
  EXPECT_EQ(clicks, 0);
  // Press inside, drag out and back, release: one click at the release point.
  pass(12, 12, true);
  EXPECT_EQ(clicks, 0);
  pass(60, 60, true);
  pass(60, 60, false);
  pass(60, 60, true);   // a new press elsewhere forgets the earlier one
  pass(13, 14, true);
  pass(13, 14, false);
  EXPECT_EQ(clicks, 0);
  pass(13, 14, true);
  pass(13, 14, false);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(last_x, 3);
  EXPECT_EQ(last_y, 4);
}

TEST_F(WmImageTest, PressModeAndRepeatWhileHeld)
{
  WM_IMAGE* image = make(10, 10, 10, 10, WM_IMAGE_CLICK_PRESS);
  pass(11, 11, false);
  pass(11, 11, true);
  pass(11, 11, true);
  EXPECT_EQ(clicks, 1);
  pass(11, 11, false);
  image->repeat_while_held = true;
  pass(11, 11, true);
  pass(11, 11, true);
  EXPECT_EQ(clicks, 3);
  EXPECT_EQ(image->click_x, -1);
}

TEST_F(WmImageTest, ReturnClicksAFocusedImageUnderThePointerAtItsCentre)
{
  WM_IMAGE* image = make(10, 10, 10, 8);
  image->focusable = true;
  image->set_focus();
  ASSERT_EQ(focus_object, image);
  // Pointer away: nothing.
  pass(100, 100, false);
  posted_input.key_state[OS_KEY_RETURN] = 1;
  pass(100, 100, false);
  posted_input.key_state[OS_KEY_RETURN] = 0;
  pass(100, 100, false);
  EXPECT_EQ(clicks, 0);
  // Pointer over it: a click at the centre.
  pass(11, 11, false);
  posted_input.key_state[OS_KEY_RETURN] = 1;
  pass(11, 11, false);
  posted_input.key_state[OS_KEY_RETURN] = 0;
  pass(11, 11, false);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(last_x, 5);
  EXPECT_EQ(last_y, 4);
}

TEST_F(WmImageTest, ClipToBoundsKeepsChildrenInside)
{
  WM_IMAGE* image = make(10, 10, 10, 10);
  image->clip_to_bounds = true;
  add_box(15, 15, 20, 20, 0xFF00FFFFu, false, image);
  frame();
  EXPECT_EQ(pixel(19, 19), 0xFF00FFFFu);
  EXPECT_EQ(pixel(21, 21), BACKGROUND);
}
