// WM_CHECK_BOX: layout of mark and label, toggling by clicks on either part,
// silent set_checked, resizing and moving the parts, and an invisible box.
#include <gtest/gtest.h>

#include "colour/colour.h"
#include "support/wm_test_support.h"
#include "wm/wm_button.h"
#include "wm/wm_check_box.h"

using namespace wm_test;

namespace {

int clicks = 0;
int count_click(WM_SCREEN_OBJECT*, void*, void*)
{
  ++clicks;
  return 0;
}

class WmCheckBox : public WmFixture {
protected:
  void SetUp() override
  {
    WmFixture::SetUp();
    clicks = 0;
    animate_time = 1000;
    style.bg_colour = colour_from_argb(0xFF202020u);
    style.fg_colour = colour_from_argb(COLOUR_WHITE);
    style.font_y_sz = 12;
    style.font_x_sz = 8;
    style.border_left_gap = style.border_right_gap = style.border_top_gap = style.border_bottom_gap = 0;
    style.cell_left_gap = style.cell_right_gap = style.cell_top_gap = style.cell_bottom_gap = 0;
  }

  WM_CHECK_BOX* add_box_at(int16 px, int16 py, const char* label)
  {
    WM_CHECK_BOX* box = new WM_CHECK_BOX(px, py, &style, label, &count_click, nullptr, nullptr);
    root->add_child(box, false);
    return box;
  }

  // Press and release at the point, one monitor pass each.
  void click(int px, int py)
  {
    input_state.mouse_x = int16(px);
    input_state.mouse_y = int16(py);
    set_mouse_button(INPUT_BUTTON_LEFT, false);
    root->monitor();
    set_mouse_button(INPUT_BUTTON_LEFT, true);
    root->monitor();
    set_mouse_button(INPUT_BUTTON_LEFT, false);
    root->monitor();
  }

  WM_STYLE_SET style;
};

TEST_F(WmCheckBox, LayoutFromTheContent)
{
  style.x_spacing = 4;
  style.y_spacing = 0;  // automatic mark size
  WM_CHECK_BOX* box = add_box_at(10, 20, "Sound");
  // Side: max(10, 2 x border width 2 + font height 12) = 16.
  const int side = 16;
  EXPECT_EQ(box->mark_button->x, 10);
  EXPECT_EQ(box->mark_button->width, side + 1);
  EXPECT_EQ(box->label_button->x, 10 + side + 4);
  EXPECT_EQ(box->width, 5 + side + 4 + 1);  // byte-length text without fonts
  EXPECT_EQ(box->height, side + 1);
  EXPECT_TRUE(box->kind & WMK_CHECK_BOX);
  EXPECT_TRUE(box->is_focusable());
  EXPECT_FALSE(box->mark_button->is_focusable());
  EXPECT_EQ(box->label_button->gap_left, 0);
  EXPECT_EQ(box->label_button->shading_flags, 0);

  // A negative mark gap is half the font width; a given height smaller than
  // the mark size still gives a mark of at least 10.
  style.x_spacing = -1;
  style.y_spacing = 20;
  WM_CHECK_BOX small(0, 0, 80, 5, &style, "x", nullptr, nullptr, nullptr);
  EXPECT_EQ(small.mark_gap, 4);
  EXPECT_EQ(small.mark_size, 20);
  EXPECT_EQ(small.mark_button->width, 10 + 1);
  EXPECT_EQ(small.mark_button->y, 0);
  EXPECT_EQ(small.width, 81);
}

TEST_F(WmCheckBox, ClickingMarkOrLabelTogglesAndCallsBack)
{
  WM_CHECK_BOX* box = add_box_at(10, 20, "Sound on");
  EXPECT_FALSE(box->checked);
  EXPECT_STREQ(box->mark_button->get_title(), "");

  click(box->mark_button->x + 3, box->mark_button->y + 3);
  EXPECT_TRUE(box->checked);
  EXPECT_EQ(clicks, 1);
  EXPECT_STREQ(box->mark_button->get_title(), "X");

  click(box->label_button->x + 2, box->label_button->y + 2);
  EXPECT_FALSE(box->checked) << "the label toggles like the mark";
  EXPECT_EQ(clicks, 2);
  EXPECT_STREQ(box->mark_button->get_title(), " ");

  // set_checked never calls back.
  box->set_checked(true);
  EXPECT_TRUE(box->checked);
  EXPECT_EQ(clicks, 2);
  root->monitor();
  EXPECT_EQ(box->mark_button->state, 1) << "the mark shows the active look when checked";

  // The check box is what the screen finds, never a part.
  EXPECT_EQ(box->find_object_at(box->label_button->x + 1, box->label_button->y + 1), box);
}

TEST_F(WmCheckBox, FocusedBoxHandsTheFocusToEachPart)
{
  WM_CHECK_BOX* box = add_box_at(10, 20, "Music");
  focus_object = box;
  WM_SCREEN_OBJECT* seen = nullptr;
  box->mark_button->state_callback = [](WM_BUTTON* mark, void*) -> uint8 {
    *static_cast<WM_SCREEN_OBJECT**>(mark->state_data) = focus_object;
    return 0;
  };
  box->mark_button->state_data = &seen;
  box->monitor();
  EXPECT_EQ(seen, box->mark_button);
  EXPECT_EQ(focus_object, box);
}

TEST_F(WmCheckBox, ResizeAndMoveShiftThePartsOnly)
{
  style.x_spacing = 2;
  style.y_spacing = 0;
  WM_CHECK_BOX* box = add_box_at(10, 20, "Label");
  const int16 width = box->width, height = box->height;
  box->resize(120, 30, true);
  EXPECT_EQ(box->width, width) << "the recorded size stays";
  EXPECT_EQ(box->height, height);
  EXPECT_EQ(box->mark_button->width, 30);
  EXPECT_EQ(box->mark_button->height, 30);
  EXPECT_EQ(box->label_button->x, 10 + 30 + 2);
  EXPECT_EQ(box->label_button->width, 120 - 2 - 30);

  box->move_to(50, 60);
  EXPECT_EQ(box->mark_button->x, 50);
  EXPECT_EQ(box->mark_button->y, 60);
  EXPECT_EQ(box->label_button->x, 50 + 30 + 2);

  box->fixed_size = true;
  box->resize(60, 40, true);
  EXPECT_EQ(box->mark_button->width, 30);
}

TEST_F(WmCheckBox, InvisibleBoxNeitherReactsNorDraws)
{
  WM_CHECK_BOX* box = add_box_at(10, 20, "Hidden");
  box->hide(false, false);
  click(box->mark_button->x + 3, box->mark_button->y + 3);
  EXPECT_FALSE(box->checked);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(box->monitor(), 0);

  box->render();
  EXPECT_EQ(pixel(box->mark_button->x + 3, box->mark_button->y + 3), BACKGROUND);
  box->set_checked(true);
  EXPECT_FALSE(box->visible) << "a hidden check box stays hidden";

  box->show(false);
  redraw_screen_now(0);
  EXPECT_EQ(pixel(box->mark_button->x + 3, box->mark_button->y + 3), style.bg_colour);
}

}  // namespace
