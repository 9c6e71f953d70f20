// WM_DIALOG: opening and closing animations, dragging, placement, layout of
// title and body, child results, the page manager's close-all and drawing.
#include <gtest/gtest.h>

#include "colour/colour.h"
#include "support/stepped_clock.h"
#include "support/wm_test_support.h"
#include "wm/wm_dialog.h"
#include "wm/wm_manager.h"
#include "wm/wm_script.h"

using namespace wm_test;

namespace {

class TEST_DIALOG : public WM_DIALOG {
public:
  using WM_DIALOG::WM_DIALOG;
  ~TEST_DIALOG() override
  {
    if (deleted_flag)
      *deleted_flag = true;
  }
  bool* deleted_flag = nullptr;
};

constexpr WM_DIALOG_ANIMATION NO_SLIDE = {WMD_FADE_UP | WMD_FADE_DOWN, 300, 1000, 192};

class Dialog : public WmFixture {
protected:
  void SetUp() override
  {
    WmFixture::SetUp();
    add_box(0, 0, SCREEN_W, SCREEN_H, BACKGROUND);  // repaints what a dialog leaves
  }
  void TearDown() override
  {
    WM_DIALOG::live_drag = true;
    WM_DIALOG::backdrop_darken = false;
    WM_DIALOG::placement_left = WM_DIALOG::placement_top = -1;
    WM_DIALOG::placement_right = WM_DIALOG::placement_bottom = -1;
    WmFixture::TearDown();
  }

  TEST_DIALOG* open(int16 dx, int16 dy, int16 dw, int16 dh, const char* title,
                    const WM_DIALOG_ANIMATION* animation = nullptr, WM_STYLE_SET* frame = nullptr)
  {
    TEST_DIALOG* dialog = new TEST_DIALOG(dx, dy, dw, dh, title, frame, nullptr, nullptr, animation);
    root->add_popup(dialog, false);
    return dialog;
  }

  void mouse(int16 mx, int16 my, bool down)
  {
    input_state.mouse_x = mx;
    input_state.mouse_y = my;
    if (((input_state.mouse_buttons & 1) != 0) != down)
      set_mouse_button(INPUT_BUTTON_LEFT, down);
  }

  // One frame of the page manager.
  int frame() { return manager->monitor(false); }
  // Two frames: a pass in which a dialog's animation advances answers 1,
  // which skips the input pass of that frame.
  void frames()
  {
    frame();
    frame();
  }
  // Moves the clock ms further into the running animation, then runs two
  // frames (the animation advances every second tick).
  void advance(WM_DIALOG* dialog, uint32 ms)
  {
    if (dialog->animation_start == 0)
      frame();
    clock.advance(ms);
    frame();
    frame();
  }

  STEPPED_CLOCK clock;
};

TEST_F(Dialog, DefaultDialogSlidesDownFromAboveTheDisplayAndBackOut)
{
  bool deleted = false;
  TEST_DIALOG* dialog = open(20, 30, 100, 60, "Title");
  dialog->deleted_flag = &deleted;
  EXPECT_EQ(dialog->alpha, 255);        // the fade in jumps
  EXPECT_EQ(dialog->y, -60);            // the slide starts above the display
  EXPECT_EQ(dialog->get_y(), 30);       // the rest position while it slides
  frame();                              // first draw: the opening starts again
  EXPECT_EQ(dialog->y, -60);

  advance(dialog, 150);
  EXPECT_EQ(dialog->y, -15);  // 150 ms of 300: -60 + 150 x 90 / 300
  EXPECT_EQ(dialog->alpha, 255);
  advance(dialog, 200);
  EXPECT_EQ(dialog->y, 30);
  EXPECT_EQ(dialog->x, 20);
  frame();
  EXPECT_EQ(pixel(60, 80), colour_from_argb(COLOUR_LIGHT_GREY));  // the frame's background
  EXPECT_EQ(pixel(10, 80), BACKGROUND);

  // Closing slides it back up; the pass that ends the slide deletes it.
  dialog->close_animated(true);
  EXPECT_EQ(dialog->alpha, 255);  // the jump to 0 is undone for the slide
  EXPECT_EQ(dialog->slide_to_y, -60);
  frame();
  advance(dialog, 150);
  EXPECT_EQ(dialog->y, -15);  // 30 - 150 x 90 / 300
  EXPECT_FALSE(deleted);
  advance(dialog, 200);
  EXPECT_TRUE(deleted);
  EXPECT_EQ(popup_list.count, 0);
  EXPECT_EQ(pixel(60, 80), BACKGROUND);
}

TEST_F(Dialog, DraggingDimsTheDialogAndReleaseBringsItBack)
{
  TEST_DIALOG* dialog = open(20, 30, 100, 60, "Title", &NO_SLIDE);
  frames();
  ASSERT_EQ(dialog->y, 30);

  // A press that begins outside and moves onto the dialog drags nothing.
  mouse(150, 140, true);
  frames();
  mouse(40, 35, true);
  frames();
  EXPECT_FALSE(dialog->dragging);
  mouse(40, 35, false);
  frames();

  mouse(40, 35, true);  // on the title
  frames();
  ASSERT_TRUE(dialog->dragging);
  EXPECT_EQ(dialog->alpha_to, 192);
  EXPECT_EQ(dialog->animation_duration, 1000);
  mouse(70, 55, true);
  frames();
  EXPECT_EQ(dialog->x, 50);
  EXPECT_EQ(dialog->y, 50);
  EXPECT_EQ(dialog->body->x, 50 + dialog->frame_style.border_left_gap);
  advance(dialog, 500);
  EXPECT_EQ(dialog->alpha, 224);  // 255 - 500 x 63 / 1000 = 255 - 31
  advance(dialog, 600);
  EXPECT_EQ(dialog->alpha, 192);

  mouse(70, 55, false);
  frames();
  EXPECT_FALSE(dialog->dragging);
  EXPECT_EQ(dialog->alpha_to, 255);
  EXPECT_EQ(dialog->animation_duration, 1000);
  advance(dialog, 1001);
  EXPECT_EQ(dialog->alpha, 255);

  // Inside the no-drag rectangle a press never starts a drag.
  dialog->no_drag_left = 0;
  dialog->no_drag_top = 0;
  dialog->no_drag_right = 99;
  dialog->no_drag_bottom = 10;
  EXPECT_FALSE(dialog->can_drag_at(60, 55));
  EXPECT_TRUE(dialog->can_drag_at(60, 90));
}

TEST_F(Dialog, OutlineDragMovesTheDialogOnRelease)
{
  WM_DIALOG::live_drag = false;
  TEST_DIALOG* dialog = open(20, 30, 100, 60, "Title", &NO_SLIDE);
  frames();
  mouse(40, 35, true);
  frames();
  ASSERT_TRUE(dialog->dragging);
  const colour under = pixel(50, 100);  // below the dialog
  mouse(60, 55, true);
  frames();
  EXPECT_EQ(dialog->x, 20);  // only the outline moves
  EXPECT_EQ(dialog->drag_position_x, 40);
  EXPECT_EQ(dialog->drag_position_y, 50);
  EXPECT_NE(pixel(50, 109), under);  // the outline's bottom edge at y 50 + 59
  mouse(60, 55, false);
  frames();
  EXPECT_EQ(dialog->x, 40);
  EXPECT_EQ(dialog->y, 50);
}

TEST_F(Dialog, MovingAndResizingDuringASlideKeepTheRestPosition)
{
  // Screen-relative slide from above (the default).
  TEST_DIALOG* dialog = open(20, 30, 100, 60, nullptr);
  frame();
  ASSERT_EQ(dialog->slide_from_y, -60);
  dialog->resize(120, 80, true);
  EXPECT_EQ(dialog->slide_from_y, -80);  // the off-side point follows the height
  EXPECT_EQ(dialog->get_y(), 30);
  dialog->move_to(40, 50);  // the end point moves; a screen slide keeps its start
  EXPECT_EQ(dialog->slide_to_x, 40);
  EXPECT_EQ(dialog->slide_to_y, 50);
  EXPECT_EQ(dialog->slide_from_y, -80);
  advance(dialog, 400);
  EXPECT_EQ(dialog->x, 40);
  EXPECT_EQ(dialog->y, 50);

  // While closing, the rest position (slide from) stays put.
  dialog->close_animated(false);
  dialog->resize(100, 60, true);
  EXPECT_EQ(dialog->slide_from_y, 50);
  EXPECT_EQ(dialog->slide_to_y, -60);

  // A slide relative to the dialog moves its start point with it.
  const WM_DIALOG_ANIMATION from_left = {WMD_SLIDE_IN | WMD_SLIDE_LEFT, 300, 1000, 192};
  TEST_DIALOG* sliding = open(60, 20, 50, 40, nullptr, &from_left);
  EXPECT_EQ(sliding->slide_from_x, 10);
  sliding->move_to(70, 30);
  EXPECT_EQ(sliding->slide_from_x, 20);
  EXPECT_EQ(sliding->slide_from_y, 30);
  EXPECT_EQ(sliding->x, 20);
}

TEST_F(Dialog, CentringUsesACompletePlacementRectangleElseTheDisplay)
{
  struct CASE {
    int16 left, top, right, bottom;
    int16 want_x, want_y;
  } cases[] = {
      {0, 20, 190, 140, 45, 50},   // left + (right - width - left) / 2
      {10, 20, -1, 140, 50, 45},   // incomplete: display 0 (200 x 150)
  };
  for (const CASE& c : cases) {
    WM_DIALOG::placement_left = c.left;
    WM_DIALOG::placement_top = c.top;
    WM_DIALOG::placement_right = c.right;
    WM_DIALOG::placement_bottom = c.bottom;
    TEST_DIALOG* dialog = open(-1, -1, 100, 60, nullptr, &NO_SLIDE);
    EXPECT_EQ(dialog->x, c.want_x);
    EXPECT_EQ(dialog->y, c.want_y);
  }
  // move_to(-1, -1) centres on the display.
  WM_DIALOG* dialog = open(0, 0, 100, 60, nullptr, &NO_SLIDE);
  dialog->move_to(-1, -1);
  EXPECT_EQ(dialog->x, 50);
  EXPECT_EQ(dialog->y, 45);
}

TEST_F(Dialog, TitleAndBodyLayout)
{
  WM_STYLE_SET look;
  look.shading_type = 4;
  look.border_left_gap = 3;
  look.border_top_gap = 4;
  look.border_right_gap = 5;
  look.border_bottom_gap = 6;
  look.cell_top_gap = 2;
  look.cell_left_gap = look.cell_right_gap = look.cell_bottom_gap = -1;

  WM_DIALOG* untitled = open(10, 10, 100, 80, nullptr, &NO_SLIDE, &look);
  EXPECT_EQ(untitled->get_title_height(), 4);
  EXPECT_STREQ(untitled->get_title(), "");
  EXPECT_EQ(untitled->body->x, 13);
  EXPECT_EQ(untitled->body->y, 14);
  EXPECT_EQ(untitled->body->width, 100 - 3 - 5);
  EXPECT_EQ(untitled->get_body_height(), 80 - 6 - 4);

  WM_DIALOG* titled = open(10, 10, 100, 80, "Options", &NO_SLIDE, &look);
  const int16 th = titled->title->height;
  EXPECT_EQ(titled->get_title_height(), 4 + 2 + th);
  EXPECT_STREQ(titled->get_title(), "Options");
  EXPECT_EQ(titled->title->x, 13);
  EXPECT_EQ(titled->body->y, 10 + 4 + th + 2);
  EXPECT_EQ(titled->get_body_height(), 80 - 6 - 4 - 2 - th);
  titled->set_title("Other");
  EXPECT_STREQ(titled->get_title(), "Other");

  // Children go to the body; relative ones are placed from its corner.
  TEST_BOX* box = new TEST_BOX(5, 6, 10, 10);
  titled->add_child(box, true);
  EXPECT_EQ(box->parent, titled->body);
  EXPECT_EQ(box->x, titled->body->x + 5);
  EXPECT_EQ(box->y, titled->body->y + 6);

  // A resize lays title and body out again.
  titled->resize(120, 90, true);
  EXPECT_EQ(titled->title->width, 120 - 3 - 5);
  EXPECT_EQ(titled->body->width, 120 - 3 - 5);
  EXPECT_EQ(titled->body->height, 90 - 6 - 4 - 2 - th);
}

TEST_F(Dialog, ChildResultsCloseTheDialog)
{
  struct CASE {
    int child_result, want, closes;
  } cases[] = {
      {WMM_CLOSE_DIALOG, WMM_NONE, 1},
      {WMM_CLOSE_DIALOG_REFRESH_PAGE, WMM_REFRESH_PAGE, 1},
      {WMM_CLOSE_DIALOG_REFRESH_ALL_PAGES, WMM_REFRESH_ALL_PAGES, 1},
      {17, 17, 0},
  };
  for (const CASE& c : cases) {
    TEST_DIALOG* dialog = open(20, 30, 100, 60, nullptr, &NO_SLIDE);
    TEST_BOX* box = new TEST_BOX(0, 0, 10, 10);
    dialog->add_child(box, true);
    box->monitor_result = c.child_result;
    mouse(190, 140, false);
    EXPECT_EQ(root->monitor(), c.want) << c.child_result;
    EXPECT_EQ(dialog->alpha_to == 0, c.closes != 0) << c.child_result;
    root->remove_popup(dialog, true, false);
  }
}

TEST_F(Dialog, PressOutsideClosesWhenAsked)
{
  TEST_DIALOG* dialog = open(20, 30, 100, 60, nullptr, &NO_SLIDE);
  frame();
  mouse(5, 5, true);
  frames();
  EXPECT_EQ(dialog->alpha_to, 255);  // not asked: stays
  mouse(5, 5, false);
  frames();
  dialog->close_on_outside_click = true;
  mouse(5, 5, true);
  frames();
  EXPECT_EQ(dialog->alpha_to, 0);
  EXPECT_FALSE(dialog->delete_when_done);
  frames();  // the jump to 0 ends the close: hidden, still listed
  EXPECT_FALSE(dialog->visible);
  EXPECT_TRUE(WM_SCREEN_OBJECT::is_popup(dialog));
}

TEST_F(Dialog, CloseAnimatedIgnoresAFadedOutDialog)
{
  TEST_DIALOG* dialog = open(20, 30, 100, 60, nullptr, &NO_SLIDE);
  dialog->alpha = dialog->alpha_to = 0;
  dialog->close_animated(true);
  EXPECT_FALSE(dialog->delete_when_done);
  EXPECT_EQ(dialog->alpha_to, 0);
}

TEST_F(Dialog, CloseAllDialogsOfThePageManagerClosesAtOnce)
{
  bool deleted = false;
  TEST_DIALOG* dialog = open(20, 30, 100, 60, "Title");
  dialog->deleted_flag = &deleted;
  TEST_BOX* other = new TEST_BOX(0, 0, 10, 10);  // not a dialog: left alone
  root->add_popup(other, false);
  frame();
  manager->close_all_dialogs(true);
  EXPECT_EQ(dialog->alpha, 0);       // immediate: no fade, no slide
  EXPECT_FALSE(dialog->immediate);
  frame();
  EXPECT_TRUE(deleted);
  EXPECT_EQ(popup_list.count, 1);
}

TEST_F(Dialog, DialogClosedBeforeItsFirstDrawDoesNotReopen)
{
  bool deleted = false;
  TEST_DIALOG* dialog = open(20, 30, 100, 60, "Title");
  dialog->deleted_flag = &deleted;
  manager->close_all_dialogs(true);
  frames();
  EXPECT_TRUE(deleted);
  EXPECT_EQ(popup_list.count, 0);
}

TEST_F(Dialog, TranslucentDialogIsBlendedOverTheScreen)
{
  WM_STYLE_SET look;
  look.ssf_flags = 0;  // plain fill, no border
  look.bg_colour = 0xFF0000FFu;
  TEST_DIALOG* dialog = open(20, 30, 100, 60, nullptr, &NO_SLIDE, &look);
  dialog->alpha = dialog->alpha_to = 128;
  frame();
  colour expected = BACKGROUND;
  IMAGE::blend(&expected, 0xFF0000FFu, 128);
  EXPECT_EQ(pixel(60, 60) & 0x00FFFFFFu, expected & 0x00FFFFFFu);
  EXPECT_EQ(pixel(10, 10), BACKGROUND);
}

TEST_F(Dialog, DarkenBackdropShadesTheScreenBehindAPopupDialog)
{
  WM_DIALOG::backdrop_darken = true;
  open(20, 30, 100, 60, nullptr, &NO_SLIDE);
  frame();
  const colour behind = pixel(5, 5);
  EXPECT_NE(behind, BACKGROUND);
  EXPECT_LT(behind & 0xFF, BACKGROUND & 0xFF);
  EXPECT_LT((behind >> 16) & 0xFF, (BACKGROUND >> 16) & 0xFF);
}

}  // namespace
