// WM_LIST_BOX: options, selection, change reports, the wheel and the shown text.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/wm_test_support.h"
#include "wm/wm_floating_menu.h"
#include "wm/wm_list_box.h"

using namespace wm_test;

namespace {

const WM_DIALOG_ANIMATION STILL = {0, 0, 0, 255};
const char* const OPTIONS[5] = {"Red", "Green", "Blue", "Cyan", "Magenta"};

}  // namespace

class WmListBoxTest : public WmFixture {
protected:
  void SetUp() override
  {
    WmFixture::SetUp();
    style.font_y_sz = 16;
    style.font_x_sz = 8;
    style.border_left_gap = style.border_right_gap = style.border_top_gap = style.border_bottom_gap = 2;
    style.x_spacing = style.y_spacing = 0;
  }

  static int on_change(WM_SCREEN_OBJECT* object, void* data1, void*)
  {
    auto* self = static_cast<WmListBoxTest*>(data1);
    self->changes++;
    self->reported = static_cast<WM_LIST_BOX*>(object)->selected;
    self->was_down_in_call = static_cast<WM_LIST_BOX*>(object)->was_down;
    return 0;
  }

  WM_LIST_BOX* make(int selected, int16 right = 99)
  {
    const char* texts[5];
    for (int i = 0; i < 5; ++i)
      texts[i] = OPTIONS[i];
    auto* box = new WM_LIST_BOX(10, 10, right, 25, 0, 5, texts, selected, &style, nullptr, &style, nullptr, &style,
                                &on_change, this, nullptr, nullptr, &STILL, nullptr);
    root->add_child(box, false);
    return box;
  }

  int pass()
  {
    return root->monitor();
  }

  WM_STYLE_SET style;
  int changes = 0;
  int16 reported = -1;
  int8 was_down_in_call = 0;
};

TEST_F(WmListBoxTest, InitialOptionsAndSilentSelection)
{
  WM_LIST_BOX* box = make(2);
  EXPECT_TRUE(box->kind & WMK_LIST_BOX);
  EXPECT_EQ(box->count, 5);
  EXPECT_EQ(box->selected, 2);
  EXPECT_EQ(box->selected_id, 2);
  EXPECT_STREQ(box->get_title(), "Blue");
  pass();
  EXPECT_EQ(changes, 0);  // the set-up selection is silent
}

TEST_F(WmListBoxTest, SetSelectionClampsTheIndex)
{
  WM_LIST_BOX* box = make(0);
  struct CASE {
    int index, expected;
  } cases[] = {{99, 4}, {-3, 0}, {3, 3}};
  for (const CASE& c : cases) {
    EXPECT_EQ(box->set_selection(c.index, true), 5);
    EXPECT_EQ(box->selected, c.expected) << c.index;
  }
  EXPECT_STREQ(box->get_title(), "Cyan");
}

TEST_F(WmListBoxTest, UserChangesAreReportedOnceAndSilentOnesNot)
{
  WM_LIST_BOX* box = make(0);
  pass();
  // A choice from the popup (the entry's callback) is a user change.
  WM_BUTTON* green = box->popup->get_item(1);
  green->fire_callback(green);
  pass();
  pass();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(reported, 1);
  EXPECT_EQ(was_down_in_call, 1);
  EXPECT_NE(box->was_down, 1);

  EXPECT_EQ(box->select_by_id(3, true), box->popup->get_item(3));
  pass();
  EXPECT_EQ(box->selected, 3);
  EXPECT_STREQ(box->get_title(), "Cyan");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(box->select_by_id(77, false), nullptr);
}

TEST_F(WmListBoxTest, WheelOverTheBoxMovesTheSelection)
{
  WM_LIST_BOX* box = make(2);
  input_state.mouse_x = 20;
  input_state.mouse_y = 15;
  input_state.wheel_total = 5;  // stale steps from before the pointer arrived
  pass();
  EXPECT_EQ(box->selected, 2);
  input_state.wheel_total = 1;
  pass();
  EXPECT_EQ(box->selected, 1);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(input_state.wheel_total, 0);

  box->no_wheel = true;
  input_state.wheel_total = -2;
  pass();
  EXPECT_EQ(box->selected, 1);
}

TEST_F(WmListBoxTest, AddedOptionsTakeRunningOrGivenIds)
{
  const char* none[1] = {nullptr};
  auto* box = new WM_LIST_BOX(10, 10, 99, 25, 0, 0, none, 1, &style, nullptr, &style, nullptr, &style, &on_change,
                              this, nullptr, nullptr, &STILL, nullptr);
  root->add_child(box, false);
  EXPECT_EQ(box->add_option(nullptr, 0, false, false, false), nullptr);
  WM_BUTTON* first = box->add_option("First", 500, false, false, false);
  WM_BUTTON* second = box->add_option("Second", 500, false, true, true);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(intptr_t(first->data2), 0);
  EXPECT_EQ(intptr_t(second->data2), 500);
  EXPECT_EQ(box->count, 3);  // the separator took an index
  EXPECT_EQ(box->select_by_id(500, true), second);
}

TEST_F(WmListBoxTest, LongTextIsCutAtTheEndToTheBoxWidth)
{
  // Without a loaded font a text measures its byte count: 40 wide less gaps 2 + 2 leaves 36.
  const char* texts[1] = {"A very long option text that cannot fit in the box"};
  auto* box = new WM_LIST_BOX(10, 10, 49, 25, 0, 1, texts, 0, &style, nullptr, &style, nullptr, &style, &on_change,
                              this, nullptr, nullptr, &STILL, nullptr);
  root->add_child(box, false);
  EXPECT_EQ(std::string(box->get_title()), std::string(texts[0]).substr(0, 36));
}
