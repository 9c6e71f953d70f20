// WM_FLOATING_MENU: entries, layout, arrow scrolling, keys and closing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform.h"
#include "support/stepped_clock.h"
#include "support/wm_test_support.h"
#include "wm/wm_button.h"
#include "wm/wm_floating_menu.h"
#include "wm/wm_grid.h"
#include "wm/wm_menu.h"
#include "wm/wm_script.h"

using namespace wm_test;

namespace {

const WM_DIALOG_ANIMATION STILL = {0, 0, 0, 255};

WM_STYLE_SET make_style(int16 font_y, colour bg)
{
  WM_STYLE_SET s;
  s.font_y_sz = font_y;
  s.font_x_sz = 8;
  s.border_left_gap = s.border_right_gap = s.border_top_gap = s.border_bottom_gap = 2;
  s.cell_left_gap = s.cell_right_gap = s.cell_top_gap = s.cell_bottom_gap = 0;
  s.y_spacing = 0;
  s.bg_colour = bg;
  s.fg_colour = 0xFFFFFFFFu;
  return s;
}

}  // namespace

class WmFloatingMenuTest : public WmFixture {
protected:
  void SetUp() override
  {
    WmFixture::SetUp();
    frame = make_style(22, 0xFF404040u);
    body = make_style(16, 0xFF505050u);
    alternate = make_style(16, 0xFF606060u);
  }

  WM_FLOATING_MENU* make(bool keep = true)
  {
    auto* menu = new WM_FLOATING_MENU(10, 10, nullptr, &frame, &frame, &body, &alternate, false, keep, nullptr,
                                      nullptr, nullptr, &STILL, nullptr, nullptr);
    root->add_popup(menu, false);
    return menu;
  }

  static int on_item(WM_SCREEN_OBJECT* object, void* data1, void*)
  {
    auto* self = static_cast<WmFloatingMenuTest*>(data1);
    self->chosen.push_back(static_cast<WM_BUTTON*>(object)->get_title());
    return 0;
  }

  WM_BUTTON* add(WM_FLOATING_MENU* menu, const char* text, bool separator_before = false)
  {
    return menu->add_item(text, &on_item, this, nullptr, separator_before);
  }

  int pass(int px, int py, bool down)
  {
    input_state.mouse_x = int16(px);
    input_state.mouse_y = int16(py);
    input_state.mouse_buttons = down ? 1 : 0;
    return root->monitor();
  }

  void centre_of(WM_SCREEN_OBJECT* o, int* px, int* py)
  {
    *px = o->get_x() + o->get_width() / 2;
    *py = o->get_y() + o->get_height() / 2;
  }

  WM_STYLE_SET frame, body, alternate;
  std::vector<std::string> chosen;
};

TEST_F(WmFloatingMenuTest, EntriesCountSeparatorsAndAlternateStyles)
{
  WM_FLOATING_MENU* menu = make();
  EXPECT_TRUE(menu->kind & WMK_FLOATING_MENU);
  WM_BUTTON* a = add(menu, "Alpha");
  WM_BUTTON* b = add(menu, "Beta", true);
  EXPECT_EQ(add(menu, nullptr), nullptr);
  EXPECT_EQ(menu->entry_count, 3);
  EXPECT_EQ(menu->item_counter, 2);
  EXPECT_EQ(menu->get_item(0), a);
  EXPECT_EQ(menu->get_item(1), nullptr);  // the separator
  EXPECT_NE(menu->get_entry(1), nullptr);
  EXPECT_EQ(menu->get_item(2), b);
  EXPECT_EQ(menu->get_item(3), nullptr);
  EXPECT_EQ(menu->get_item(-1), nullptr);
  EXPECT_EQ(a->bg_colour, body.bg_colour);
  EXPECT_EQ(b->bg_colour, alternate.bg_colour);  // odd items
  EXPECT_EQ(a->event_mask, WM_EVENT_RELEASE);
  EXPECT_TRUE(a->slide_press);
  EXPECT_FALSE(a->is_focusable());
  // The separator row is 3 pixels high; the menu holds all three rows.
  EXPECT_EQ(menu->grid->get_row(1)->height, 3);
  EXPECT_GE(menu->height, 16 + 3 + 16);

  menu->minimum_width = 150;
  menu->relayout();
  EXPECT_GE(menu->width, 150);

  menu->clear_items();
  EXPECT_EQ(menu->entry_count, 0);
  EXPECT_EQ(menu->get_item(0), nullptr);
}

TEST_F(WmFloatingMenuTest, StaysInsideTheDisplay)
{
  WM_FLOATING_MENU* menu = make();
  for (int i = 0; i < 3; ++i)
    add(menu, "Entry");
  menu->move_to(SCREEN_W - 10, SCREEN_H - 10);
  menu->relayout();
  EXPECT_EQ(menu->get_x() + menu->width - 1, SCREEN_W - 1);
  EXPECT_EQ(menu->get_y() + menu->height - 1, SCREEN_H - 1);
}

TEST_F(WmFloatingMenuTest, TallMenuScrollsWithArrowEntries)
{
  WM_FLOATING_MENU* menu = make();
  std::vector<WM_BUTTON*> items;
  for (int i = 0; i < 14; ++i)
    items.push_back(add(menu, ("Item " + std::to_string(i)).c_str()));
  EXPECT_LE(menu->height, SCREEN_H);
  ASSERT_NE(menu->down_arrow, nullptr);
  EXPECT_EQ(menu->saved_top_entry, nullptr);
  const int16 last = menu->last_visible_entry;
  EXPECT_LT(last, 13);
  // The arrow stands in the last shown row; the entry is kept aside.
  EXPECT_EQ(menu->grid->get_cell_object(0, last), menu->down_arrow);
  EXPECT_EQ(menu->get_item(last), items[size_t(last)]);
  EXPECT_STREQ(menu->down_arrow->get_title(), "v");

  menu->down_arrow->fire_callback(menu->down_arrow);
  EXPECT_EQ(menu->hidden_entries, 1);
  ASSERT_NE(menu->up_arrow, nullptr);
  EXPECT_EQ(menu->grid->get_cell_object(0, 1), menu->up_arrow);
  EXPECT_STREQ(menu->up_arrow->get_title(), "^");

  menu->up_arrow->fire_callback(menu->up_arrow);
  EXPECT_EQ(menu->hidden_entries, 0);
  EXPECT_EQ(menu->saved_top_entry, nullptr);
  EXPECT_EQ(menu->grid->get_cell_object(0, 1), items[1]);
}

TEST_F(WmFloatingMenuTest, SeparatorIsNeverTheFirstShownEntry)
{
  WM_FLOATING_MENU* menu = make();
  add(menu, "First");
  for (int i = 0; i < 12; ++i)
    add(menu, ("Item " + std::to_string(i)).c_str(), i == 0);
  ASSERT_NE(menu->down_arrow, nullptr);
  menu->down_arrow->fire_callback(menu->down_arrow);
  // One entry down would show the separator first: it is scrolled away too.
  EXPECT_EQ(menu->hidden_entries, 2);
  WM_SCREEN_OBJECT* first_shown = menu->get_entry(menu->hidden_entries);
  ASSERT_NE(first_shown, nullptr);
  EXPECT_TRUE(first_shown->kind & WMK_BUTTON);
}

TEST_F(WmFloatingMenuTest, PageKeysMoveByTheShownPage)
{
  WM_FLOATING_MENU* menu = make();
  for (int i = 0; i < 10; ++i)
    add(menu, ("Item " + std::to_string(i)).c_str());
  // Rows of 22 in a 150 high display: six rows show. Scroll two down.
  menu->down_arrow->fire_callback(menu->down_arrow);
  menu->down_arrow->fire_callback(menu->down_arrow);
  ASSERT_EQ(menu->hidden_entries, 2);
  ASSERT_EQ(menu->last_visible_entry, 7);
  menu->set_keyboard_mode(true);
  menu->get_item(4)->set_focus();
  ASSERT_EQ(focus_object, menu->get_item(4));
  post_special_key(OS_KEY_PAGE_DOWN);
  pass(0, 0, false);
  EXPECT_EQ(focus_object, menu->get_item(8));

  // Back to the same place and Page Up.
  menu->remove_arrows();
  menu->grid->set_scroll_row(menu->grid->get_scroll_maximum() - 44);
  menu->relayout();
  ASSERT_EQ(menu->hidden_entries, 2);
  menu->get_item(4)->set_focus();
  post_special_key(OS_KEY_PAGE_UP);
  pass(0, 0, false);
  EXPECT_EQ(focus_object, menu->get_item(0));

  post_special_key(OS_KEY_END);
  pass(0, 0, false);
  EXPECT_EQ(focus_object, menu->get_item(9));
  post_special_key(OS_KEY_HOME);
  pass(0, 0, false);
  EXPECT_EQ(focus_object, menu->get_item(0));
}

TEST_F(WmFloatingMenuTest, NavigationKeysFirstSwitchKeyboardModeOn)
{
  WM_FLOATING_MENU* menu = make();
  add(menu, "One");
  EXPECT_FALSE(menu->grid->keyboard_navigation);
  post_special_key(OS_KEY_DOWN);
  pass(0, 0, false);
  EXPECT_TRUE(menu->grid->keyboard_navigation);
  EXPECT_TRUE(menu->get_item(0)->is_focusable());
  EXPECT_EQ(key_queue.last_raw_key, -1);
  menu->hide(false, true);
  EXPECT_FALSE(menu->grid->keyboard_navigation);
}

TEST_F(WmFloatingMenuTest, TypingFindsEntriesByPrefix)
{
  STEPPED_CLOCK clock;
  WM_FLOATING_MENU* menu = make();
  for (const char* t : {"Alpha", "Play", "plum", "Rock", "Pluto"})
    add(menu, t);
  post_typed_key('p');
  pass(0, 0, false);
  EXPECT_EQ(focus_object, menu->get_item(1));
  clock.advance(WM_FLOATING_MENU_TYPE_DELAY);  // the longest pause that still continues
  post_typed_key('L');
  pass(0, 0, false);
  EXPECT_EQ(focus_object, menu->get_item(2));  // first "pl" after the focused entry
  EXPECT_STREQ(menu->typed_prefix, "pL");
  // After a longer pause a new search starts.
  clock.advance(WM_FLOATING_MENU_TYPE_DELAY + 1);
  post_typed_key('r');
  pass(0, 0, false);
  EXPECT_EQ(focus_object, menu->get_item(3));
  EXPECT_STREQ(menu->typed_prefix, "r");
}

TEST_F(WmFloatingMenuTest, EscapeDismissesAndAKeptMenuIsOnlyHidden)
{
  WM_FLOATING_MENU* menu = make(true);
  add(menu, "One");
  check_for_draw(manager);  // shown once
  pass(0, 0, false);
  posted_input.key_state[OS_KEY_ESCAPE] = 1;
  pass(0, 0, false);
  posted_input.key_state[OS_KEY_ESCAPE] = 0;
  pass(0, 0, false);
  EXPECT_EQ(menu->alpha_to, 0);
  EXPECT_FALSE(menu->delete_when_done);
  for (int i = 0; i < 3 && menu->visible; ++i) {
    check_for_draw(manager);
    menu->animate(false);
  }
  EXPECT_FALSE(menu->visible);
  EXPECT_TRUE(WM_SCREEN_OBJECT::is_popup(menu));
}

TEST_F(WmFloatingMenuTest, ReleaseOnAnItemChoosesAndOutsideDismisses)
{
  WM_FLOATING_MENU* menu = make(true);
  WM_BUTTON* one = add(menu, "One");
  add(menu, "Two");
  int px, py;
  pass(150, 140, false);
  pass(150, 140, false);  // settled: not just opened any more
  centre_of(one, &px, &py);
  pass(px, py, true);
  pass(px, py, false);
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0], "One");
  EXPECT_FALSE(menu->visible);  // hidden at once, no closing animation

  // A release outside dismisses (animated close).
  menu->show(true);
  menu->reset_entries();
  pass(190, 140, false);
  pass(190, 140, true);
  pass(190, 140, false);
  EXPECT_EQ(menu->alpha_to, 0);
  EXPECT_EQ(chosen.size(), 1u);
}
