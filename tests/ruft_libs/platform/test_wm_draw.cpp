// Dirty rectangles and the drawing of a frame into the back buffer.
#include <gtest/gtest.h>

#include "support/wm_test_support.h"

using namespace wm_test;

namespace {

class WmDraw : public WmFixture {};

WM_DIRTY_RECT rect(int16 left, int16 top, int16 right, int16 bottom)
{
  return WM_DIRTY_RECT{top, left, right, bottom};
}

bool same(const WM_DIRTY_RECT& a, const WM_DIRTY_RECT& b)
{
  return a.top == b.top && a.left == b.left && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(WmDraw, NearbyRectanglesMergeWithinThirtyTwoPixels)
{
  struct CASE {
    int16 second_left;
    int16 expected_count;
  } cases[] = {{41, 1}, {42, 2}};
  for (const CASE& c : cases) {
    dirty_count = 0;
    add_dirty_rect(nullptr, 0, 0, 10, 10);
    add_dirty_rect(nullptr, c.second_left, 0, int16(c.second_left + 5), 10);
    EXPECT_EQ(dirty_count, c.expected_count) << c.second_left;
  }
  // The merged rectangle is the union.
  dirty_count = 0;
  add_dirty_rect(nullptr, 0, 0, 10, 10);
  add_dirty_rect(nullptr, 41, 5, 50, 20);
  ASSERT_EQ(dirty_count, 1);
  EXPECT_TRUE(same(dirty_rects[0], rect(0, 0, 50, 20)));

  // A rectangle that bridges two entries folds all three into one.
  dirty_count = 0;
  add_dirty_rect(nullptr, 0, 0, 10, 10);
  add_dirty_rect(nullptr, 100, 0, 110, 10);
  ASSERT_EQ(dirty_count, 2);
  add_dirty_rect(nullptr, 30, 0, 80, 10);
  ASSERT_EQ(dirty_count, 1);
  EXPECT_TRUE(same(dirty_rects[0], rect(0, 0, 110, 10)));
}

TEST_F(WmDraw, CoveredRectangleAddsNothingAndDrawingIgnoresNewOnes)
{
  add_dirty_rect(nullptr, 10, 10, 100, 100);
  add_dirty_rect(nullptr, 20, 20, 30, 30);
  ASSERT_EQ(dirty_count, 1);
  EXPECT_TRUE(same(dirty_rects[0], rect(10, 10, 100, 100)));

  draw_index = 0;
  add_dirty_rect(nullptr, 150, 140, 160, 145);
  EXPECT_EQ(dirty_count, 1);
  draw_index = -1;
}

TEST_F(WmDraw, InvalidateClipsToTheScreen)
{
  TEST_BOX* partly = add_box(-5, -7, 20, 20);
  dirty_count = 0;
  partly->invalidate();
  ASSERT_EQ(dirty_count, 1);
  EXPECT_TRUE(same(dirty_rects[0], rect(0, 0, 14, 12)));

  TEST_BOX* right_edge = add_box(190, 140, 30, 30);
  dirty_count = 0;
  right_edge->invalidate();
  ASSERT_EQ(dirty_count, 1);
  EXPECT_TRUE(same(dirty_rects[0], rect(190, 140, SCREEN_W - 1, SCREEN_H - 1)));

  TEST_BOX* outside = add_box(-50, 10, 20, 20);
  dirty_count = 0;
  outside->invalidate();
  EXPECT_EQ(dirty_count, 0);

  invalidate_rect(outside, -10, -10, 5, 500);
  ASSERT_EQ(dirty_count, 1);
  EXPECT_TRUE(same(dirty_rects[0], rect(0, 0, 5, SCREEN_H - 1)));
  dirty_count = 0;
  invalidate_rect(outside, 10, 10, 5, 20);  // right < left
  invalidate_rect(outside, 300, 10, 400, 20);  // beyond the right edge
  EXPECT_EQ(dirty_count, 0);
  invalidate_screen(outside);
  ASSERT_EQ(dirty_count, 1);
  EXPECT_TRUE(same(dirty_rects[0], rect(0, 0, SCREEN_W - 1, SCREEN_H - 1)));
}

TEST_F(WmDraw, FullTableGrowsEntryZero)
{
  // 128 rectangles 2 x 2 pixels, 40 apart: none merges.
  for (int i = 0; i < WM_DIRTY_RECT_COUNT; ++i) {
    const int16 px = int16((i % 16) * 40), py = int16((i / 16) * 40);
    add_dirty_rect(nullptr, px, py, int16(px + 1), int16(py + 1));
  }
  ASSERT_EQ(dirty_count, WM_DIRTY_RECT_COUNT);
  const WM_DIRTY_RECT last = dirty_rects[WM_DIRTY_RECT_COUNT - 1];
  add_dirty_rect(nullptr, 2000, 2000, 2001, 2002);
  EXPECT_EQ(dirty_count, WM_DIRTY_RECT_COUNT);
  EXPECT_TRUE(same(dirty_rects[0], rect(0, 0, 2001, 2002)));
  EXPECT_TRUE(same(dirty_rects[WM_DIRTY_RECT_COUNT - 1], last));
}

// A box that asks to be redrawn while it is being drawn.
class SELF_INVALIDATING : public TEST_BOX {
public:
  using TEST_BOX::TEST_BOX;
  void render() override
  {
    TEST_BOX::render();
    invalidate();
  }
};

TEST_F(WmDraw, CheckForDrawPaintsOnlyDirtyRectanglesInTreeOrder)
{
  TEST_BOX* under = add_box(10, 10, 50, 50, 0xFF0000FFu);
  TEST_BOX* over = add_box(30, 30, 50, 50, 0xFF00FF00u);
  TEST_BOX* popup = new TEST_BOX(40, 40, 10, 10, 0xFFFF0000u);
  root->add_popup(popup, false);
  TEST_BOX* far_away = add_box(150, 100, 10, 10, 0xFFFFFFFFu);
  (void)far_away;

  dirty_count = 0;
  add_dirty_rect(nullptr, 20, 20, 59, 59);
  check_for_draw(manager);
  EXPECT_EQ(dirty_count, 0);
  EXPECT_EQ(draw_index, -1);

  EXPECT_EQ(pixel(25, 25), 0xFF0000FFu);   // only under
  EXPECT_EQ(pixel(35, 35), 0xFF00FF00u);   // over drawn after under
  EXPECT_EQ(pixel(45, 45), 0xFFFF0000u);   // popup above the tree
  EXPECT_EQ(pixel(15, 15), BACKGROUND);    // inside under, outside the rectangle
  EXPECT_EQ(pixel(70, 70), BACKGROUND);    // inside over, outside the rectangle
  EXPECT_EQ(pixel(155, 105), BACKGROUND);  // not dirty
  EXPECT_EQ(far_away->renders, 0);
  EXPECT_EQ(popup->layer, -2);
  EXPECT_TRUE(under->drawn);

  // The back buffer's clip window is whole again afterwards.
  EXPECT_EQ(back_buffer->clip_left, 0);
  EXPECT_EQ(back_buffer->clip_right, SCREEN_W - 1);
  EXPECT_EQ(back_buffer->clip_bottom, SCREEN_H - 1);

  // Hidden objects are not painted; the background shows through.
  IMAGE* screen = manager->get_screen_image(0);
  ASSERT_NE(screen, nullptr);
  const colour grey = 0xFF808080u;
  screen->clear(&grey, true);
  over->hide(false, false);
  check_for_draw(manager);
  EXPECT_EQ(pixel(70, 70), grey);
  EXPECT_EQ(pixel(35, 35), 0xFF0000FFu);
  EXPECT_EQ(pixel(45, 45), 0xFFFF0000u);

  // Invalidating from inside render adds nothing.
  SELF_INVALIDATING* noisy = new SELF_INVALIDATING(100, 100, 10, 10);
  root->add_child(noisy, false);
  noisy->invalidate();
  check_for_draw(manager);
  EXPECT_EQ(noisy->renders, 1);
  EXPECT_EQ(dirty_count, 0);
}

TEST_F(WmDraw, RedrawObjectNowDrawsAFreeStandingObjectAndKeepsTheTable)
{
  add_box(0, 0, 100, 100, 0xFF0000FFu);
  TEST_BOX free_box(20, 20, 10, 10, 0xFF00FF00u);
  free_box.first_parent = &free_box;
  EXPECT_EQ(free_box.layer, -1);

  dirty_count = 0;
  add_dirty_rect(nullptr, 150, 120, 160, 130);
  redraw_object_now(&free_box);
  EXPECT_EQ(pixel(25, 25), 0xFF00FF00u);  // over the area's box
  EXPECT_EQ(pixel(35, 35), BACKGROUND);   // outside its rectangle: untouched
  EXPECT_EQ(dirty_count, 1);
  EXPECT_TRUE(same(dirty_rects[0], rect(150, 120, 160, 130)));
  EXPECT_EQ(draw_index, -1);

  // The whole screen at once: the area's box appears everywhere it lies.
  redraw_screen_now(0);
  EXPECT_EQ(pixel(35, 35), 0xFF0000FFu);
  EXPECT_EQ(pixel(150, 140), BACKGROUND);
  EXPECT_EQ(dirty_count, 1);
}

TEST_F(WmDraw, ManagerClipsChildrenToItsRectangle)
{
  WM_MANAGER* panel = new WM_MANAGER();
  panel->move_to(10, 10);
  panel->resize(30, 30, false);
  root->add_child(panel, false);
  TEST_BOX* wide = add_box(0, 0, 100, 100, 0xFF0000FFu, false, panel);
  (void)wide;
  invalidate_screen(root);
  check_for_draw(manager);
  EXPECT_EQ(pixel(15, 15), 0xFF0000FFu);
  EXPECT_EQ(pixel(39, 39), 0xFF0000FFu);
  EXPECT_EQ(pixel(40, 40), BACKGROUND);
  EXPECT_EQ(pixel(5, 5), BACKGROUND);

  // A manager of size 0 covers screen 0.
  WM_MANAGER* whole = new WM_MANAGER();
  root->add_child(whole, false);
  EXPECT_EQ(whole->get_width(), SCREEN_W);
  EXPECT_EQ(whole->width, SCREEN_W);
  EXPECT_EQ(whole->get_height(), SCREEN_H);
  EXPECT_FALSE(whole->is_focusable());
  EXPECT_TRUE(whole->kind & WMK_MANAGER);
}

TEST_F(WmDraw, ArrowIsATriangleInsetByAThird)
{
  const colour black = 0xFF000000u, white = 0xFFFFFFFFu;
  back_buffer->clear(&black, true);
  draw_arrow(nullptr, 0, 0, 8, 8, &white, WM_ARROW_UP, -1, -1);
  // Up in a 9 x 9 box with insets 3: apex (4, 3), base row 5 from x 3 to 5,
  // the fan of one-pixel lines between them.
  std::string rows;
  for (int py = 0; py < 9; ++py) {
    for (int px = 0; px < 9; ++px)
      rows += pixel(px, py) == white ? '#' : '.';
    rows += '\n';
  }
  EXPECT_EQ(rows,
            ".........\n"
            ".........\n"
            ".........\n"
            "....#....\n"
            "....#....\n"
            "...###...\n"
            ".........\n"
            ".........\n"
            ".........\n");
  for (int direction : {WM_ARROW_DOWN, WM_ARROW_LEFT, WM_ARROW_RIGHT}) {
    back_buffer->clear(&black, true);
    draw_arrow(nullptr, 0, 0, 8, 8, &white, direction, -1, -1);
    int lit = 0;
    for (int py = 0; py < 9; ++py)
      for (int px = 0; px < 9; ++px)
        if (pixel(px, py) == white) {
          ++lit;
          EXPECT_TRUE(px >= 3 && px <= 5 && py >= 3 && py <= 5) << direction << " " << px << "," << py;
        }
    EXPECT_GT(lit, 3) << direction;
  }
  back_buffer->clear(&black, true);
  draw_arrow(nullptr, 0, 0, 8, 8, &white, 7, -1, -1);
  EXPECT_EQ(pixel(4, 4), black);
}

TEST_F(WmDraw, InitResetsTheDrawingState)
{
  add_dirty_rect(nullptr, 1, 2, 3, 4);
  draw_index = 3;
  init_window_manager_globals();
  EXPECT_EQ(dirty_count, 0);
  EXPECT_EQ(draw_index, -1);
  EXPECT_TRUE(same(dirty_rects[0], rect(0, 0, 0, 0)));
  EXPECT_EQ(popup_list.count, 0);
  for (IMAGE& image : wm_scratch_images)
    EXPECT_FALSE(image.has_pixels());
  EXPECT_FALSE(wm_scratch_image.has_pixels());
}

}  // namespace
