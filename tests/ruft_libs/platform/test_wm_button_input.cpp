// WM_BUTTON input: clicks, auto-repeat, slide presses, Return and hot keys,
// hover activation, drags of the button and the tooltip, each driven through
// the application-side input state and the page manager's monitor pass.
#include <gtest/gtest.h>

#include <vector>

#include "colour/colour.h"
#include "input.h"
#include "platform.h"
#include "support/wm_test_support.h"
#include "wm/wm_button.h"
#include "wm/wm_script.h"

using namespace wm_test;

namespace {

struct CALL {
  uint32 time;
  bool release;
};

struct LOG {
  std::vector<CALL> calls;
  int result = 0;
  int releases() const
  {
    int n = 0;
    for (const CALL& c : calls)
      n += c.release;
    return n;
  }
};

int record_click(WM_SCREEN_OBJECT* object, void* data1, void*)
{
  LOG* log = static_cast<LOG*>(data1);
  log->calls.push_back({animate_time, static_cast<WM_BUTTON*>(object)->in_release_event});
  return log->result;
}

struct DRAG_CALL {
  int event;
  WM_SCREEN_OBJECT* target;
};
std::vector<DRAG_CALL> drag_calls;
int record_drag(WM_BUTTON*, WM_SCREEN_OBJECT* target, int16, int16, int event, void*, void*)
{
  drag_calls.push_back({event, target});
  return 0;
}

class WmButtonInput : public WmFixture {
protected:
  void SetUp() override
  {
    WmFixture::SetUp();
    animate_time = 1000;
    drag_calls.clear();
    input_state.mouse_x = input_state.mouse_y = -1;
    input_state.mouse_buttons = 0;
  }

  WM_BUTTON* add_button(int16 left, int16 top, int16 right, int16 bottom, uint8 mask, LOG* log)
  {
    const colour bg = colour_from_argb(0xFF3050A0u), fg = colour_from_argb(COLOUR_WHITE);
    WM_BUTTON* button = new WM_BUTTON(left, top, right, bottom, &bg, &fg, "OK", WM_TRIGGER_NORMAL, 0, 15,
                                      &record_click, log, nullptr, true, mask);
    root->add_child(button, false);
    return button;
  }

  void mouse(int px, int py, bool left, bool right = false)
  {
    input_state.mouse_x = int16(px);
    input_state.mouse_y = int16(py);
    set_mouse_button(INPUT_BUTTON_LEFT, left);
    set_mouse_button(INPUT_BUTTON_RIGHT, right);
  }

  void key(int code, bool down)
  {
    posted_input.key_state[code] = down ? 1 : 0;
    if (down)
      key_queue.last_raw_key = code;
  }

  // One monitor pass of the screen at the time given.
  int frame(uint32 now)
  {
    animate_time = now;
    return root->monitor();
  }
};

TEST_F(WmButtonInput, ClickEventsByWhereTheButtonIsReleased)
{
  struct CASE {
    uint8 mask;
    bool leave_while_held;
    int calls, releases;
  } cases[] = {
      {WM_EVENT_RELEASE, false, 1, 1},
      {WM_EVENT_RELEASE, true, 0, 0},
      {WM_EVENT_RELEASE | WM_EVENT_RELEASE_OUTSIDE, true, 1, 1},
      {WM_EVENT_PRESS, false, 1, 0},
      {WM_EVENT_PRESS | WM_EVENT_RELEASE, false, 2, 1},
  };
  for (const CASE& c : cases) {
    LOG log;
    WM_BUTTON* button = add_button(10, 10, 59, 39, c.mask, &log);
    mouse(20, 20, false);
    frame(1000);
    mouse(20, 20, true);
    const int press_result = frame(1010);
    EXPECT_EQ(press_result, (c.mask & WM_EVENT_PRESS) ? 1 : 0) << "a callback answering 0 still counts as handled";
    if (c.leave_while_held) {
      mouse(150, 100, true);
      frame(1020);
    }
    mouse(c.leave_while_held ? 150 : 20, c.leave_while_held ? 100 : 20, false);
    frame(1030);
    frame(1040);  // nothing more without a new edge
    EXPECT_EQ(int(log.calls.size()), c.calls) << int(c.mask) << c.leave_while_held;
    EXPECT_EQ(log.releases(), c.releases) << int(c.mask) << c.leave_while_held;
    EXPECT_FALSE(button->armed);
    root->remove_child(button, true, false);
  }
}

// Clicks posted by the event side between two frames of the application
// (a quick click, or several while the application was busy) each reach the
// button: one release callback per click.
TEST_F(WmButtonInput, ClicksPostedWithinOneFrameEachReachTheButton)
{
  LOG log;
  add_button(10, 10, 59, 39, WM_EVENT_RELEASE, &log);
  // One application frame: the copy process_os_events makes, then the monitor.
  uint32 now = 1000;
  auto app_frame = [&] {
    lock_input_mutex();
    copy_posted_input();
    unlock_input_mutex();
    frame(now += 16);
  };
  post_mouse_move(20, 20, 0);
  app_frame();
  for (int clicks : {1, 3}) {
    log.calls.clear();
    for (int i = 0; i < clicks; ++i) {
      post_mouse_down(INPUT_BUTTON_LEFT, 20 + i, 20, false);
      post_mouse_up(INPUT_BUTTON_LEFT, 20 + i, 20, false);
    }
    for (int f = 0; f < 2 * clicks + 2; ++f)
      app_frame();
    EXPECT_EQ(int(log.calls.size()), clicks);
    EXPECT_EQ(log.releases(), clicks);
  }
}

TEST_F(WmButtonInput, AutoRepeatAfterThreeHundredThenEveryThirtyAndNoClickAfter)
{
  LOG log;
  WM_BUTTON* button = add_button(10, 10, 59, 39, WM_EVENT_REPEAT | WM_EVENT_RELEASE, &log);
  mouse(20, 20, false);
  frame(900);
  mouse(20, 20, true);
  frame(1000);
  for (uint32 t : {1100u, 1300u})
    frame(t);
  EXPECT_TRUE(log.calls.empty()) << "not before more than 300 ms";
  frame(1301);
  ASSERT_EQ(log.calls.size(), 1u);
  frame(1331);
  EXPECT_EQ(log.calls.size(), 1u);
  frame(1332);
  frame(1363);
  ASSERT_EQ(log.calls.size(), 3u);
  EXPECT_EQ(log.calls[1].time, 1332u);
  EXPECT_EQ(log.calls[2].time, 1363u);
  mouse(20, 20, false);
  frame(1370);
  EXPECT_EQ(log.calls.size(), 3u) << "a press that repeated sends no release";
  EXPECT_FALSE(button->repeating);
}

TEST_F(WmButtonInput, SlidePressArmsWhileHeldOverAndAlwaysReleases)
{
  LOG log;
  WM_BUTTON* button = add_button(10, 10, 59, 39, WM_EVENT_RELEASE | WM_EVENT_REPEAT, &log);
  button->slide_press = true;
  mouse(150, 100, false);
  frame(900);
  mouse(150, 100, true);  // pressed outside
  frame(1000);
  mouse(20, 20, true);    // slid on
  frame(1010);
  EXPECT_TRUE(button->armed);
  EXPECT_TRUE(button->pressed) << "slide presses show the down look";
  frame(1400);            // repeats
  EXPECT_FALSE(log.calls.empty());
  const size_t repeats = log.calls.size();
  mouse(20, 20, false);
  EXPECT_EQ(frame(1410), 0) << "a slide press passes the callback's 0 on";
  ASSERT_EQ(log.calls.size(), repeats + 1);
  EXPECT_TRUE(log.calls.back().release);
}

TEST_F(WmButtonInput, ReturnCountsFromTheSecondMonitorForFocusedOrDefaultButtons)
{
  struct CASE {
    bool focused, is_default;
    bool reacts;
  } cases[] = {{true, false, true}, {false, true, true}, {false, false, false}};
  for (const CASE& c : cases) {
    LOG log;
    WM_BUTTON* button = add_button(10, 10, 59, 39, WM_EVENT_PRESS | WM_EVENT_RELEASE, &log);
    button->focusable = true;
    button->is_default = c.is_default;
    focus_object = c.focused ? button : nullptr;
    mouse(150, 100, false);
    frame(1000);
    key(OS_KEY_RETURN, true);
    frame(1010);
    EXPECT_TRUE(log.calls.empty()) << "a fresh Return is ignored at the first monitor";
    frame(1020);
    EXPECT_EQ(log.calls.size(), c.reacts ? 1u : 0u);
    frame(1030);
    key(OS_KEY_RETURN, false);
    frame(1040);
    EXPECT_EQ(log.releases(), c.reacts ? 1 : 0) << "releasing the key is a click";
    root->remove_child(button, true, false);
    focus_object = nullptr;
  }
}

TEST_F(WmButtonInput, HotKeyWorksWithoutFocusAndNothingElseDoes)
{
  LOG log;
  WM_BUTTON* button = add_button(10, 10, 59, 39, WM_EVENT_RELEASE, &log);
  mouse(150, 100, false);
  // No hot key and no override: keys other than Return do nothing.
  key(OS_KEY_A, true);
  frame(1000);
  frame(1010);
  key(OS_KEY_A, false);
  frame(1020);
  EXPECT_TRUE(log.calls.empty());

  button->set_hot_key(OS_KEY_A);
  key(OS_KEY_A, true);
  frame(1030);
  frame(1040);
  key(OS_KEY_A, false);
  frame(1050);
  EXPECT_EQ(log.releases(), 1);

  // The override replaces the key's held state at once.
  button->set_hot_key(-1);
  button->key_override_active = true;
  button->key_override_down = true;
  frame(1060);
  button->key_override_down = false;
  frame(1070);
  EXPECT_EQ(log.releases(), 2);
}

TEST_F(WmButtonInput, AutoActivateTreatsHoverAsPressAndHoldingStopsThePass)
{
  LOG log;
  WM_BUTTON* button = add_button(10, 10, 59, 39, WM_EVENT_PRESS | WM_EVENT_RELEASE, &log);
  button->trigger_mode = WM_TRIGGER_AUTO_ACTIVATE;
  TEST_BOX* child = new TEST_BOX(12, 12, 5, 5);
  button->add_child(child, false);

  mouse(150, 100, false);
  frame(1000);
  mouse(20, 20, false);  // entering is the press edge
  frame(1010);
  ASSERT_EQ(log.calls.size(), 1u);
  EXPECT_FALSE(log.calls[0].release);
  mouse(150, 100, false);  // leaving is the release edge
  frame(1020);
  ASSERT_EQ(log.calls.size(), 2u);
  EXPECT_TRUE(log.calls[1].release);

  const int monitored = child->monitors;
  mouse(20, 20, true);
  EXPECT_EQ(button->monitor(), 0);
  EXPECT_EQ(child->monitors, monitored) << "holding the button over it skips the children";
}

TEST_F(WmButtonInput, DragsEndInPlaceOnItselfOrOnAnotherObject)
{
  struct CASE {
    int via_x, via_y, drop_x, drop_y;
    int expected_event;
    bool target_is_other;
  } cases[] = {
      {20, 20, 20, 20, WM_DRAG_DROPPED_IN_PLACE, false},
      {120, 90, 25, 25, WM_DRAG_DROPPED_ON_SELF, false},
      {120, 90, 160, 120, WM_DRAG_DROPPED_ON_OTHER, true},
  };
  for (const CASE& c : cases) {
    drag_calls.clear();
    LOG log;
    WM_BUTTON* button = add_button(10, 10, 59, 39, WM_EVENT_RELEASE, &log);
    TEST_BOX* other = add_box(150, 110, 30, 30);
    button->drag_callback = &record_drag;
    button->drag_event_mask = 15;
    mouse(20, 20, false);
    frame(1000);
    mouse(20, 20, true);
    frame(1010);
    EXPECT_EQ(button->drag_x, 20);
    mouse(c.via_x, c.via_y, true);
    frame(1020);
    if (c.via_x != 20) {
      EXPECT_TRUE(button->drag_started);
      EXPECT_TRUE(WM_SCREEN_OBJECT::is_popup(button)) << "a dragged button is drawn above everything";
      EXPECT_EQ(button->x, 10) << "the button itself stays in place";
    }
    mouse(c.drop_x, c.drop_y, true);
    frame(1030);
    mouse(c.drop_x, c.drop_y, false);
    frame(1040);

    ASSERT_FALSE(drag_calls.empty());
    EXPECT_EQ(drag_calls.back().event, c.expected_event);
    if (c.expected_event == WM_DRAG_DROPPED_ON_SELF) {
      EXPECT_EQ(drag_calls.back().target, button);
    }
    if (c.target_is_other) {
      EXPECT_EQ(drag_calls.back().target, other);
    }
    if (c.via_x != 20) {
      EXPECT_EQ(drag_calls.front().event, WM_DRAG_STARTED);
    }
    EXPECT_FALSE(WM_SCREEN_OBJECT::is_popup(button));
    EXPECT_EQ(button->drag_x, -1);
    EXPECT_EQ(log.calls.size(), c.target_is_other ? 0u : 1u) << "a drop elsewhere cancels the click";
    root->remove_child(button, true, false);
    root->remove_child(other, true, false);
  }
}

int buttons_destroyed = 0;
class COUNTED_BUTTON : public WM_BUTTON {
public:
  using WM_BUTTON::WM_BUTTON;
  ~COUNTED_BUTTON() override { ++buttons_destroyed; }
};

TEST_F(WmButtonInput, ClosingPopupsDuringADragLeavesTheButtonToItsParent)
{
  // Popups closed alone (as for WMM_CLOSE_ALL_POPUPS), and together with the
  // page's children (as for a page rebuild): the listed button is still a child.
  for (bool with_children : {false, true}) {
    buttons_destroyed = 0;
    const colour bg = colour_from_argb(0xFF3050A0u);
    WM_BUTTON* button = new COUNTED_BUTTON(10, 10, 59, 39, &bg, &bg, "", WM_TRIGGER_NORMAL, 0, 15, nullptr, nullptr,
                                           nullptr, true, WM_EVENT_RELEASE);
    root->add_child(button, false);
    button->drag_callback = &record_drag;
    mouse(20, 20, false);
    frame(1000);
    mouse(20, 20, true);
    frame(1010);
    mouse(80, 80, true);
    frame(1020);
    ASSERT_TRUE(WM_SCREEN_OBJECT::is_popup(button));

    root->delete_children(true, false, with_children);
    if (with_children) {
      EXPECT_EQ(buttons_destroyed, 1) << "deleted once, as a child";
      EXPECT_EQ(root->children.count, 0);
      continue;
    }
    EXPECT_EQ(buttons_destroyed, 0);
    EXPECT_FALSE(WM_SCREEN_OBJECT::is_popup(button));
    EXPECT_FALSE(button->keep);
    EXPECT_FALSE(button->drag_started);
    EXPECT_EQ(button->drag_x, -1);
    mouse(80, 80, false);
    frame(1030);
    EXPECT_TRUE(drag_calls.empty()) << "the ended drag drops nothing";
    root->remove_child(button, true, false);
    EXPECT_EQ(buttons_destroyed, 1);
  }
}

TEST_F(WmButtonInput, TooltipShowsAfterDelayAndStaysOnScreen)
{
  LOG log;
  WM_BUTTON* button = add_button(150, 100, 199, 149, WM_EVENT_RELEASE, &log);
  button->set_tooltip("tip");
  ASSERT_NE(button->tooltip, nullptr);
  const int tw = button->tooltip->width, th = button->tooltip->height;

  mouse(198, 148, false);
  frame(1000);  // anchored
  EXPECT_FALSE(button->tooltip->visible);
  frame(2000);
  EXPECT_FALSE(button->tooltip->visible) << "not before the delay has passed";
  frame(2001);
  ASSERT_TRUE(button->tooltip->visible);
  EXPECT_TRUE(WM_SCREEN_OBJECT::is_popup(button->tooltip));
  EXPECT_EQ(button->tooltip->x, SCREEN_W - tw);
  EXPECT_EQ(button->tooltip->y, 148 - th);

  // The tooltip is a popup now: the button still hears the input through it.
  mouse(198, 148, true);
  frame(2010);
  EXPECT_FALSE(button->tooltip->visible) << "a press hides it";
  mouse(198, 148, false);
  frame(2020);
  EXPECT_EQ(log.releases(), 1);

  // Near the top the tooltip is never placed at negative coordinates.
  WM_BUTTON* top = add_button(0, 0, 30, 10, WM_EVENT_RELEASE, &log);
  top->set_tooltip("tip");
  mouse(2, 2, false);
  frame(3000);
  frame(4001);
  ASSERT_TRUE(top->tooltip->visible);
  EXPECT_EQ(top->tooltip->x, 2);
  EXPECT_EQ(top->tooltip->y, 0);
}

TEST_F(WmButtonInput, NextButtonShowsItsTooltipWithoutANewDelay)
{
  LOG log;
  WM_BUTTON* first = add_button(10, 10, 49, 29, WM_EVENT_RELEASE, &log);
  WM_BUTTON* second = add_button(50, 10, 89, 29, WM_EVENT_RELEASE, &log);
  first->set_tooltip("one");
  second->set_tooltip("two");
  mouse(20, 20, false);
  frame(1000);
  frame(2001);
  ASSERT_TRUE(first->tooltip->visible);

  second->tooltip_time = 2000;  // as if it had been anchored a moment ago
  mouse(60, 20, false);
  frame(2002);
  EXPECT_FALSE(first->tooltip->visible);
  EXPECT_EQ(first->tooltip_anchor_x, -1);
  frame(2003);
  EXPECT_TRUE(second->tooltip->visible) << "shown at once, 1 ms after the first left";
}

struct OVER_LOG {
  std::vector<bool> changes;
};
void record_over(WM_BUTTON*, bool over, void* data1, void*)
{
  static_cast<OVER_LOG*>(data1)->changes.push_back(over);
}
uint8 checked_state = 0;
uint8 supply_state(WM_BUTTON*, void*)
{
  return checked_state;
}

TEST_F(WmButtonInput, OverAndStateCallbacksAndDisabledButtons)
{
  LOG log;
  WM_BUTTON* button = add_button(10, 10, 59, 39, WM_EVENT_RELEASE, &log);
  OVER_LOG over;
  button->over_callback = &record_over;
  button->over_data1 = &over;
  button->state_callback = &supply_state;

  mouse(20, 20, false);
  frame(1000);
  mouse(100, 100, false);
  frame(1010);
  EXPECT_EQ(over.changes, (std::vector<bool>{true, false}));

  checked_state = 1;
  frame(1020);
  EXPECT_EQ(button->state, 1);
  checked_state = 0;

  // A disabled button sends nothing.
  button->enabled = false;
  mouse(20, 20, false);
  frame(1030);
  mouse(20, 20, true);
  frame(1040);
  mouse(20, 20, false);
  EXPECT_EQ(frame(1050), 0);
  EXPECT_TRUE(log.calls.empty());
  EXPECT_EQ(over.changes.size(), 2u);
}

}  // namespace
