// WM_MENU: popup placement and flipping, opening and closing, groups.
#include <gtest/gtest.h>

#include <string>

#include "support/wm_test_support.h"
#include "wm/wm_button.h"
#include "wm/wm_floating_menu.h"
#include "wm/wm_menu.h"

using namespace wm_test;

namespace {

const WM_DIALOG_ANIMATION STILL = {0, 0, 0, 255};

WM_STYLE_SET make_style(int16 font_y)
{
  WM_STYLE_SET s;
  s.font_y_sz = font_y;
  s.font_x_sz = 8;
  s.border_left_gap = s.border_right_gap = s.border_top_gap = s.border_bottom_gap = 2;
  s.cell_left_gap = s.cell_right_gap = s.cell_top_gap = s.cell_bottom_gap = 0;
  s.x_spacing = s.y_spacing = 0;
  s.bg_colour = 0xFF505050u;
  s.fg_colour = 0xFFFFFFFFu;
  return s;
}

}  // namespace

class WmMenuTest : public WmFixture {
protected:
  void SetUp() override
  {
    WmFixture::SetUp();
    style = make_style(16);
  }

  WM_MENU* make(int16 left, int16 top, int items, int direction = WM_MENU_BELOW)
  {
    auto* menu = new WM_MENU(left, top, int16(left + 39), int16(top + 15), "Menu", direction, &style, &style, &style,
                             nullptr, nullptr, nullptr, nullptr, &STILL, nullptr, nullptr);
    root->add_child(menu, false);
    for (int i = 0; i < items; ++i)
      menu->add_item(("Item " + std::to_string(i)).c_str(), nullptr, nullptr, nullptr, false);
    return menu;
  }

  int pass(int px, int py, bool down)
  {
    input_state.mouse_x = int16(px);
    input_state.mouse_y = int16(py);
    input_state.mouse_buttons = down ? 1 : 0;
    return root->monitor();
  }

  void frame()
  {
    check_for_draw(manager);
    root->animate(true);
    check_for_draw(manager);
  }

  WM_STYLE_SET style;
};

TEST_F(WmMenuTest, PopupOpensBelowAndIsAtLeastAsWideAsTheButton)
{
  WM_MENU* menu = make(20, 10, 2);
  EXPECT_TRUE(menu->kind & WMK_MENU);
  ASSERT_NE(menu->popup, nullptr);
  EXPECT_EQ(menu->popup->owner_menu, menu);
  EXPECT_EQ(menu->direction, WM_MENU_BELOW);
  EXPECT_EQ(menu->popup->get_x(), 20);
  EXPECT_EQ(menu->popup->get_y(), 10 + 16);
  EXPECT_GE(menu->popup->width, menu->width);
  EXPECT_EQ(menu->add_item(nullptr, nullptr, nullptr, nullptr, false), nullptr);

  // Placement to the right and the left.
  menu->direction = WM_MENU_RIGHT;
  menu->place_popup();
  EXPECT_EQ(menu->popup->get_x(), 20 + 40);
  menu->direction = WM_MENU_LEFT;
  menu->move_to(150, 10);  // a move places the popup again
  EXPECT_EQ(menu->popup->get_x(), 150 - menu->popup->width);
}

TEST_F(WmMenuTest, FlipsAboveNearTheBottomOnlyWhenItFitsThere)
{
  WM_MENU* low = make(20, 120, 3);
  EXPECT_EQ(low->direction, WM_MENU_ABOVE);
  EXPECT_EQ(low->popup->get_y() + low->popup->height, 120);

  // Too tall for either side: stays below, pulled up inside the display.
  WM_MENU* tall = make(100, 60, 7);
  EXPECT_EQ(tall->direction, WM_MENU_BELOW);
  EXPECT_EQ(tall->popup->get_y() + tall->popup->height - 1, SCREEN_H - 1);

  // Left flips to the right at the left edge.
  WM_MENU* edge = make(0, 40, 1, WM_MENU_LEFT);
  EXPECT_EQ(edge->direction, WM_MENU_RIGHT);
}

TEST_F(WmMenuTest, PressOpensAndASecondPressCloses)
{
  WM_MENU* menu = make(20, 10, 2);
  int opened = 0;
  menu->open_callback = [](WM_MENU*, void* d1, void*) { ++*static_cast<int*>(d1); };
  menu->open_data1 = &opened;
  pass(30, 15, false);
  pass(30, 15, true);
  EXPECT_TRUE(menu->open);
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(WM_SCREEN_OBJECT::is_popup(menu->popup));
  EXPECT_TRUE(menu->popup->visible);
  pass(30, 15, false);
  frame();
  EXPECT_TRUE(menu->popup->visible);  // the opening press and release choose nothing

  pass(30, 15, true);
  pass(30, 15, false);
  frame();
  EXPECT_FALSE(menu->popup->visible);
  pass(100, 100, false);
  EXPECT_FALSE(menu->open);
  EXPECT_FALSE(WM_SCREEN_OBJECT::is_popup(menu->popup));
}

TEST_F(WmMenuTest, GroupRingJoinLeaveAndLookup)
{
  WM_MENU* a = make(0, 0, 1);
  WM_MENU* b = make(40, 0, 1);
  WM_MENU* c = make(80, 0, 1);
  b->join_group(a);
  c->join_group(a);  // inserted just before a: a -> b -> c -> a
  EXPECT_EQ(a->group_next, b);
  EXPECT_EQ(b->group_next, c);
  EXPECT_EQ(c->group_next, a);
  EXPECT_EQ(a->group_previous, c);
  EXPECT_EQ(a->group_member_at(90, 5), c);
  EXPECT_EQ(a->group_member_at(5, 5), a);
  EXPECT_EQ(a->group_member_at(150, 100), nullptr);
  b->leave_group();
  EXPECT_EQ(a->group_next, c);
  EXPECT_EQ(c->group_previous, a);
  c->leave_group();  // a ring of two leaves the other alone
  EXPECT_EQ(a->group_next, nullptr);
  EXPECT_EQ(a->group_member_at(5, 5), nullptr);
  // Deleting a member of a ring unlinks it.
  b->join_group(a);
  root->remove_child(b, true, false);
  EXPECT_EQ(a->group_next, nullptr);
}

TEST_F(WmMenuTest, MovingOntoAnotherGroupMemberSwitchesTheOpenMenu)
{
  WM_MENU* a = make(0, 0, 2);
  WM_MENU* b = make(60, 0, 2);
  b->join_group(a);
  pass(10, 5, false);
  pass(10, 5, true);
  pass(10, 5, false);
  frame();
  ASSERT_TRUE(a->open);
  input_state.mouse_x = 70;
  input_state.mouse_y = 5;
  a->animate(false);
  EXPECT_TRUE(b->open);
  EXPECT_TRUE(b->popup->visible);
  EXPECT_TRUE(WM_SCREEN_OBJECT::is_popup(b->popup));
  EXPECT_FALSE(a->popup->visible);  // closed at once, no animation
}

TEST_F(WmMenuTest, SubmenuEntriesOpenBesideTheirMenu)
{
  WM_MENU* menu = make(20, 10, 1);
  WM_MENU* sub = menu->add_submenu("More", true, true, nullptr, nullptr);
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->container, menu->popup);
  EXPECT_EQ(sub->direction, WM_MENU_RIGHT);
  EXPECT_EQ(sub->trigger_mode, WM_TRIGGER_AUTO_ACTIVATE);
  EXPECT_TRUE(sub->flags & WM_BUTTON_RIGHT_ARROW);
  EXPECT_FALSE(sub->popup->visible);
  EXPECT_EQ(menu->popup->entry_count, 3);  // item, separator, sub-menu
  EXPECT_EQ(menu->add_submenu(nullptr, false, false, nullptr, nullptr), nullptr);
  sub->add_item("Deep", nullptr, nullptr, nullptr, false);
  menu->set_hot_key(OS_KEY_F5);
  EXPECT_EQ(menu->popup->hot_key, OS_KEY_F5);
  menu->set_layer(0);
  EXPECT_EQ(menu->popup->layer, 0);
}

TEST_F(WmMenuTest, DeletingMenusLeavesNoStrayObjects)
{
  const std::string out = modules_output([&]() {
    WM_MENU* menu = make(20, 10, 12);  // tall enough for arrow entries
    WM_MENU* sub = menu->add_submenu("More", false, false, nullptr, nullptr);
    sub->add_item("Deep", nullptr, nullptr, nullptr, false);
    ASSERT_NE(menu->popup->down_arrow, nullptr);
    menu->popup->down_arrow->fire_callback(menu->popup->down_arrow);  // entries held aside
    root->remove_child(menu, true, false);
  });
  EXPECT_EQ(out.find("WARNING"), std::string::npos) << out;
  EXPECT_EQ(out.find("ERROR"), std::string::npos) << out;
}

TEST_F(WmMenuTest, ChoosingInASubMenuClosesTheWholeChain)
{
  WM_MENU* menu = make(20, 10, 1);
  WM_MENU* sub = menu->add_submenu("More", false, true, nullptr, nullptr);
  ASSERT_NE(sub, nullptr);
  sub->add_item("Deep", nullptr, nullptr, nullptr, false);
  menu->toggle();
  ASSERT_TRUE(menu->popup->visible);
  sub->toggle();
  ASSERT_TRUE(sub->popup->visible);
  EXPECT_TRUE(menu->popup->contains_point_deep(sub->popup->get_x() + 2, sub->popup->get_y() + 2));
  sub->popup->choose();
  EXPECT_FALSE(sub->popup->visible);
  EXPECT_FALSE(menu->popup->visible);  // hidden at once with the chain
  EXPECT_FALSE(sub->pressed);
  EXPECT_FALSE(menu->popup->contains_point_deep(sub->popup->get_x() + 2, sub->popup->get_y() + 2));
}
