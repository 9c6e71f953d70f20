// WM_SCROLLBAR: construction fixes, slider geometry, keys, track paging with
// auto-repeat, dragging, the wheel, reversed bars and the drawing.
#include <gtest/gtest.h>

#include "colour/colour.h"
#include "folder.h"
#include "support/stepped_clock.h"
#include "support/wm_test_support.h"
#include "wm/wm_scrollbar.h"

using namespace wm_test;

namespace {

class Scrollbar : public WmFixture {
protected:
  void SetUp() override
  {
    WmFixture::SetUp();
    value.set_type(PARAMETER_32BIT_INT);
    value.set_int_value(PARAMETER_MAXIMUM, 100);
    value.set_int_value(PARAMETER_VALUE, 50);
    style.ssf_flags = 0;
    style.bg_colour = BAR;
    style.active_colour = SLIDER;
    wm_wheel_target = nullptr;
  }
  void TearDown() override
  {
    for (int k = 0; k < 128; ++k)
      posted_input.key_state[k] = 0;
    WmFixture::TearDown();
  }

  // A bar owned by the area root.
  WM_SCROLLBAR* make_bar(int16 x1, int16 y1, int16 x2, int16 y2, bool horizontal, bool buttons = false)
  {
    style.ssef_flags = (horizontal ? uint32(ssef_sb_horizontal) : 0u) | (buttons ? uint32(ssef_sb_with_buttons) : 0u);
    WM_SCROLLBAR* bar = new WM_SCROLLBAR(x1, y1, x2, y2, &value, &style, &count_changes, &changes, nullptr);
    root->add_child(bar, false);
    return bar;
  }

  static int count_changes(WM_SCREEN_OBJECT*, void* data1, void*)
  {
    ++*static_cast<int*>(data1);
    return 0;
  }

  void mouse(int16 mx, int16 my, bool down)
  {
    input_state.mouse_x = mx;
    input_state.mouse_y = my;
    if (((input_state.mouse_buttons & 1) != 0) != down)
      set_mouse_button(INPUT_BUTTON_LEFT, down);
  }

  int32 v() const { return value.get_int_value(PARAMETER_VALUE); }

  static constexpr colour BAR = 0xFF203040u;
  static constexpr colour SLIDER = 0xFF00C0F0u;
  PARAMETER value;
  WM_STYLE_SET style;
  int changes = 0;
};

TEST_F(Scrollbar, ConstructionCorrectsBadPlacementAndSizes)
{
  platform_debug_stream.set_flags(DSF_WRITE_TO_CONSOLE);
  struct CASE {
    int16 x1, y1, x2, y2;
    int16 slider_width;
    int16 want_x, want_w, want_h, want_slider;
    const char* message;
  } cases[] = {
      {10, 10, 7, 100, 10, 7, 4, 91, 10, ""},                                    // corners ordered
      {5, 5, 6, 50, 10, 5, 4, 46, 10, "Error: Slider bar width is invalid"},    // too narrow: x2 = x1 + 3
      {5, 5, 20, 50, 2, 5, 16, 46, 4, "Error: Scrollbar dimensions are invalid"},  // slider at least 4
  };
  for (const CASE& c : cases) {
    style.scrollbar_slider_width = c.slider_width;
    testing::internal::CaptureStdout();
    WM_SCROLLBAR* bar = make_bar(c.x1, c.y1, c.x2, c.y2, false);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(bar->x, c.want_x);
    EXPECT_EQ(bar->width, c.want_w);
    EXPECT_EQ(bar->height, c.want_h);
    EXPECT_EQ(bar->slider_length, c.want_slider);
    if (*c.message)
      EXPECT_NE(out.find(c.message), std::string::npos) << out;
    else
      EXPECT_EQ(out.find("Error"), std::string::npos) << out;
    EXPECT_TRUE(bar->kind & WMK_SCROLLBAR);
  }

  // Buttons that do not fit: a plain vertical bar.
  style.scrollbar_slider_width = 10;
  style.scrollbar_button_width = 15;
  testing::internal::CaptureStdout();
  WM_SCROLLBAR* bar = make_bar(0, 0, 15, 29, false, true);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(bar->type, WM_SB_VERTICAL);
  EXPECT_NE(out.find("Error: Scrollbar slew values are invalid"), std::string::npos);

  // Without a parameter the bar does nothing.
  testing::internal::CaptureStdout();
  WM_SCROLLBAR* broken = new WM_SCROLLBAR(0, 0, 15, 50, nullptr, &style, nullptr, nullptr, nullptr);
  root->add_child(broken, false);
  out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Error: The scrollbar slew variable pointer is invalid"), std::string::npos);
  mouse(5, 5, true);
  EXPECT_EQ(broken->monitor(), 0);
  platform_debug_stream.set_flags(0);
}

TEST_F(Scrollbar, SliderPositionFollowsTheValue)
{
  style.scrollbar_slider_width = 10;
  WM_SCROLLBAR* horizontal = make_bar(20, 10, 119, 25, true);
  EXPECT_EQ(horizontal->track_start, 30);
  EXPECT_EQ(horizontal->track_length, 90);
  EXPECT_EQ(horizontal->slider_position(50), 20 + 55);  // right edge, exclusive
  EXPECT_EQ(horizontal->slider_position(0), 30);

  // Vertical: the maximum at the top.
  WM_SCROLLBAR* vertical = make_bar(0, 30, 15, 129, false);
  EXPECT_EQ(vertical->slider_position(100), 30);
  EXPECT_EQ(vertical->slider_position(0), 30 + 90);
  EXPECT_EQ(vertical->value_at_position(30 + 45), 50);

  // min = max: the slider stands at the track start and any position means max.
  value.set_int_value(PARAMETER_MAXIMUM, 0);
  value.set_int_value(PARAMETER_MINIMUM, 0);
  EXPECT_EQ(vertical->slider_position(0), 30);
  EXPECT_EQ(vertical->value_at_position(100), 0);
}

TEST_F(Scrollbar, KeysStepAVerticalBarWhileItHasTheFocus)
{
  WM_SCROLLBAR* bar = make_bar(0, 0, 15, 99, false);
  bar->line_step = 3;
  bar->page_step = 20;
  bar->focusable = true;
  bar->set_focus();
  ASSERT_EQ(focus_object, bar);
  mouse(150, 140, false);

  struct CASE {
    int key;
    bool command;
    int32 want;
  } cases[] = {
      {OS_KEY_UP, false, 53},     {OS_KEY_PAGE_UP, false, 70}, {OS_KEY_DOWN, false, 47},
      {OS_KEY_PAGE_DOWN, false, 30}, {OS_KEY_DOWN, true, 30},  // Command-arrow pages
      {OS_KEY_HOME, false, 50},   // Home without Command or Control does nothing
      {OS_KEY_HOME, true, 100},   {OS_KEY_END, true, 0},      {OS_KEY_LEFT, false, 50},  // not on a vertical bar
  };
  for (const CASE& c : cases) {
    value.set_int_value(PARAMETER_VALUE, 50);
    bar->last_value = 50;
    posted_input.key_state[OS_KEY_COMMAND] = c.command ? 1 : 0;
    post_special_key(c.key);
    root->monitor();
    EXPECT_EQ(v(), c.want) << "key " << c.key << (c.command ? " with Command" : "");
    EXPECT_EQ(key_queue.last_raw_key, -1);  // the key was taken
  }

  // The step callback replaces the line and page steps.
  bar->step_callback = [](WM_SCROLLBAR*, int action) { return action * 100; };
  value.set_int_value(PARAMETER_VALUE, 0);
  bar->last_value = 0;
  posted_input.key_state[OS_KEY_COMMAND] = 0;
  post_special_key(OS_KEY_UP);
  root->monitor();
  EXPECT_EQ(v(), 100);
}

TEST_F(Scrollbar, HorizontalKeysAndCallbackOnChange)
{
  WM_SCROLLBAR* bar = make_bar(0, 0, 99, 15, true);
  bar->line_step = 5;
  bar->page_step = 25;
  bar->focusable = true;
  bar->set_focus();
  mouse(150, 140, false);
  post_special_key(OS_KEY_RIGHT);
  root->monitor();
  EXPECT_EQ(v(), 55);
  EXPECT_EQ(changes, 1);
  posted_input.key_state[OS_KEY_CONTROL] = 1;
  post_special_key(OS_KEY_LEFT);
  root->monitor();
  EXPECT_EQ(v(), 30);
  posted_input.key_state[OS_KEY_CONTROL] = 0;
  post_special_key(OS_KEY_HOME);
  root->monitor();
  EXPECT_EQ(v(), 0);
  EXPECT_EQ(changes, 3);
  root->monitor();  // nothing changed: no call
  EXPECT_EQ(changes, 3);

  // A change made from outside is reported at the next pass as well.
  value.set_int_value(PARAMETER_VALUE, 77);
  root->monitor();
  EXPECT_EQ(changes, 4);
  EXPECT_EQ(bar->last_value, 77);
}

TEST_F(Scrollbar, HoldingOnTheTrackPagesWithRepeatUntilReleaseOrLeaving)
{
  STEPPED_CLOCK clock;
  style.scrollbar_slider_width = 10;
  WM_SCROLLBAR* bar = make_bar(0, 0, 15, 99, false);  // track 0..90, slider top at 45 for value 50
  bar->page_step = 5;
  mouse(8, 95, true);  // below the slider: page back
  root->monitor();
  EXPECT_EQ(v(), 45);
  EXPECT_EQ(bar->repeat_action, WM_SB_ACTION_PAGE_BACK);
  EXPECT_FALSE(bar->dragging);
  clock.advance(WM_SCROLLBAR_REPEAT_DELAY);
  root->monitor();  // 500 ms held: nothing yet
  EXPECT_EQ(v(), 45);

  clock.advance(1);
  root->monitor();
  EXPECT_EQ(v(), 40);
  EXPECT_TRUE(bar->repeating);
  clock.advance(WM_SCROLLBAR_REPEAT_INTERVAL);  // later repeats wait more than 60 ms
  root->monitor();
  EXPECT_EQ(v(), 40);
  clock.advance(1);
  root->monitor();
  EXPECT_EQ(v(), 35);

  // Leaving the bar with the button down stops the repeat.
  mouse(100, 95, true);
  root->monitor();
  EXPECT_EQ(bar->repeat_action, WM_SB_ACTION_NONE);
  clock.advance(1000);
  root->monitor();
  EXPECT_EQ(v(), 35);
  mouse(100, 95, false);
  root->monitor();

  // A press above the slider pages forward once, release ends it.
  mouse(8, 2, true);
  root->monitor();
  EXPECT_EQ(v(), 40);
  mouse(8, 2, false);
  root->monitor();
  EXPECT_EQ(bar->repeat_action, WM_SB_ACTION_NONE);
  EXPECT_EQ(v(), 40);
}

TEST_F(Scrollbar, ButtonsStepByLines)
{
  style.scrollbar_slider_width = 10;
  style.scrollbar_button_width = 15;
  WM_SCROLLBAR* bar = make_bar(0, 0, 15, 99, false, true);
  ASSERT_EQ(bar->type, WM_SB_VERTICAL_BUTTONS);
  bar->line_step = 1;
  bar->page_step = 10;
  mouse(8, 3, true);  // top button: line forward
  root->monitor();
  EXPECT_EQ(v(), 51);
  mouse(8, 3, false);
  root->monitor();
  mouse(8, 97, true);  // bottom button: line back
  root->monitor();
  EXPECT_EQ(v(), 50);
  mouse(8, 97, false);
  root->monitor();
}

TEST_F(Scrollbar, DraggingTheSliderSetsTheValue)
{
  style.scrollbar_slider_width = 10;
  WM_SCROLLBAR* bar = make_bar(0, 0, 15, 99, false);  // track start 0, length 90
  const int p = bar->slider_position(50);  // 45
  mouse(8, int16(p + 5), true);
  root->monitor();
  ASSERT_TRUE(bar->dragging);
  EXPECT_EQ(bar->drag_offset, -4);  // p - c + 1
  mouse(8, int16(p + 5 - 27), true);  // 27 pixels up
  root->monitor();
  EXPECT_EQ(v(), 100 - 100 * (p - 27 + 1) / 90);
  // Dragging goes on outside the bar and stops at the track's ends.
  mouse(60, 140, true);
  root->monitor();
  EXPECT_EQ(v(), 0);
  mouse(60, -20, true);
  root->monitor();
  EXPECT_EQ(v(), 100);
  mouse(60, -20, false);
  root->monitor();
  EXPECT_FALSE(bar->dragging);

  // A press that starts outside the bar and moves in drags nothing.
  mouse(60, 50, true);
  root->monitor();
  mouse(8, int16(bar->slider_position(v()) + 5), true);
  root->monitor();
  EXPECT_FALSE(bar->dragging);
}

TEST_F(Scrollbar, WheelGoesToTheBarUnderTheMouse)
{
  WM_SCROLLBAR* first = make_bar(0, 0, 15, 99, false);
  PARAMETER other_value;
  other_value.set_type(PARAMETER_32BIT_INT);
  other_value.set_int_value(PARAMETER_MAXIMUM, 100);
  WM_SCROLLBAR* second = new WM_SCROLLBAR(50, 0, 65, 99, &other_value, &style, nullptr, nullptr, nullptr);
  root->add_child(second, false);
  EXPECT_EQ(wm_wheel_target, second);  // the newest bar holds the wheel

  first->wheel_multiplier = 3;
  mouse(8, 50, false);
  root->monitor();
  EXPECT_EQ(wm_wheel_target, first);
  add_mouse_wheel(2, 8, 50);
  root->monitor();
  EXPECT_EQ(v(), 56);
  EXPECT_EQ(input_state.wheel_total, 0);
  EXPECT_EQ(other_value.get_int_value(PARAMETER_VALUE), 0);

  // A bar with the wheel switched off never takes it.
  second->wheel_enabled = false;
  mouse(58, 50, false);
  root->monitor();
  EXPECT_EQ(wm_wheel_target, first);
}

TEST_F(Scrollbar, DrawsTrackAndSliderAndAReversedBarShowsZeroAtTheTop)
{
  style.scrollbar_slider_width = 20;
  style.shading_flags = WM_SHADE_EDGES;  // square look
  WM_SCROLLBAR* bar = make_bar(10, 10, 29, 109, false);  // track 10..90
  value.set_int_value(PARAMETER_VALUE, 100);
  bar->last_value = 100;
  invalidate_screen(root);
  check_for_draw(manager);
  EXPECT_EQ(pixel(20, 20), SLIDER);    // slider at the top for the maximum
  EXPECT_EQ(pixel(20, 80), BAR);       // track below it
  EXPECT_EQ(pixel(5, 50), BACKGROUND); // nothing outside the bar

  bar->reversed = true;
  value.set_int_value(PARAMETER_VALUE, 0);
  bar->last_value = 0;
  invalidate_screen(root);
  check_for_draw(manager);
  EXPECT_EQ(pixel(20, 20), SLIDER);
  EXPECT_EQ(pixel(20, 100), BAR);
  EXPECT_EQ(v(), 0);  // the value is flipped back after drawing
}

TEST_F(Scrollbar, ImageSetsReplaceTheColourDrawing)
{
  constexpr colour TRACK = 0xFF305070u, KNOB = 0xFFE0E020u;
  FOLDER folder;
  ASSERT_TRUE(folder.set_path(home.c_str()));
  struct PICTURE {
    const char* name;
    int h;
    colour c;
  } files[] = {{"sb_bar.png", 100, TRACK}, {"sb_slider_up.png", 10, KNOB}, {"sb_slider_down.png", 10, KNOB}};
  for (const PICTURE& f : files) {
    IMAGE image;
    image.setup(16, int16(f.h));
    image.clear(&f.c, true);
    ASSERT_TRUE(image.save_png_file(&folder, f.name));
  }
  std::snprintf(style.image_path, sizeof style.image_path, "%s", home.c_str());
  style.set_image_filename("sb");
  style.scrollbar_slider_width = 10;
  WM_SCROLLBAR* bar = make_bar(10, 10, 25, 109, false);
  EXPECT_TRUE(bar->has_images());
  value.set_int_value(PARAMETER_VALUE, 100);
  bar->last_value = 100;
  invalidate_screen(root);
  check_for_draw(manager);
  EXPECT_EQ(pixel(17, 14), KNOB);   // slider at the top
  EXPECT_EQ(pixel(17, 60), TRACK);

  // Without a base name the sets are released.
  EXPECT_FALSE(bar->load_images(home.c_str(), nullptr, nullptr));
  EXPECT_FALSE(bar->has_images());
}

}  // namespace
