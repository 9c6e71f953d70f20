// Screen-object trees, popups, focus and right-button handling.
#include <gtest/gtest.h>

#include "platform.h"
#include "support/stepped_clock.h"
#include "support/wm_test_support.h"

using namespace wm_test;

namespace {

class ScreenObject : public WmFixture {};

int count_calls(WM_SCREEN_OBJECT*, void* data1, void*)
{
  ++*static_cast<int*>(data1);
  return 0;
}

TEST_F(ScreenObject, OnlyTheNewestVisiblePopupGetsInput)
{
  TEST_BOX* older = new TEST_BOX(0, 0, 100, 100);
  TEST_BOX* newer = new TEST_BOX(10, 10, 20, 20);
  root->add_popup(older, false);
  root->add_popup(newer, false);
  EXPECT_EQ(older->layer, -2);  // popups of area 0
  TEST_BOX* page_child = add_box(0, 0, 50, 50);

  newer->monitor_result = 17;
  EXPECT_EQ(root->monitor(), 17);
  EXPECT_EQ(newer->monitors, 1);
  EXPECT_EQ(older->monitors, 0);
  EXPECT_EQ(page_child->monitors, 0);
  EXPECT_TRUE(popups_enabled);

  // Hidden, the newer one no longer takes input: the older one does.
  newer->hide(false, false);
  newer->monitor_result = 0;
  root->monitor();
  EXPECT_EQ(older->monitors, 1);
  EXPECT_EQ(WM_SCREEN_OBJECT::count_visible_popups(), 1);
  EXPECT_EQ(WM_SCREEN_OBJECT::top_visible_popup(0), older);
  EXPECT_EQ(WM_SCREEN_OBJECT::top_popup_layer(), -2);
}

TEST_F(ScreenObject, PopupAnsweringClosePopupIsDeleted)
{
  bool deleted = false;
  TEST_BOX* popup = new TEST_BOX(10, 10, 20, 20);
  popup->deleted_flag = &deleted;
  root->add_popup(popup, false);

  popup->monitor_result = WMM_CLOSE_POPUP;
  std::string out = modules_output([&] { EXPECT_EQ(root->monitor(), 0); });
  EXPECT_TRUE(deleted);
  EXPECT_EQ(popup_list.count, 0);
  EXPECT_EQ(out, "");  // detached before deletion: no report

  // The same through the update pass.
  deleted = false;
  popup = new TEST_BOX(10, 10, 20, 20);
  popup->deleted_flag = &deleted;
  root->add_popup(popup, false);
  popup->animate_result = WMM_CLOSE_POPUP;
  EXPECT_EQ(root->animate(true), 0);
  EXPECT_TRUE(deleted);
}

TEST_F(ScreenObject, HitMarginWidensLeftTopByMarginAndRightBottomByTwice)
{
  TEST_BOX box(10, 20, 10, 10);
  box.hit_margin_x = 2;
  box.hit_margin_y = 3;
  struct CASE {
    int16 px, py;
    bool hit;
  } cases[] = {
      {8, 25, true},   {7, 25, false},   // left edge: x - m
      {23, 25, true},  {24, 25, false},  // right edge: x + w + 2m - 1
      {15, 17, true},  {15, 16, false},  // top: y - m
      {15, 35, true},  {15, 36, false},  // bottom: y + h + 2m - 1
  };
  for (const CASE& c : cases)
    EXPECT_EQ(box.hit_test(c.px, c.py), c.hit) << c.px << "," << c.py;
  box.visible = false;
  EXPECT_FALSE(box.hit_test(15, 25));
  box.first_parent = &box;  // keeps the never-attached warning out of the output
}

TEST_F(ScreenObject, FindObjectAtPrefersLaterChildAndParentContainsOutlyingChild)
{
  TEST_BOX* parent = add_box(0, 0, 50, 50);
  TEST_BOX* first = add_box(10, 10, 30, 30, 0xFF0000FFu, false, parent);
  TEST_BOX* second = add_box(20, 20, 30, 30, 0xFF0000FFu, false, parent);
  TEST_BOX* outside = add_box(100, 100, 10, 10, 0xFF0000FFu, false, parent);

  EXPECT_EQ(parent->find_object_at(25, 25), second);
  EXPECT_EQ(parent->find_object_at(12, 12), first);
  EXPECT_EQ(parent->find_object_at(2, 2), parent);
  EXPECT_TRUE(parent->contains_point(105, 105));
  EXPECT_EQ(parent->find_object_at(105, 105), outside);
  EXPECT_FALSE(parent->hit_test(105, 105));

  second->visible = false;
  EXPECT_EQ(parent->find_object_at(25, 25), first);

  auto is_outside = [](WM_SCREEN_OBJECT* o, void* arg) { return o == arg; };
  EXPECT_EQ(parent->find_object(is_outside, outside), outside);
  EXPECT_EQ(parent->find_object(is_outside, second), nullptr);  // invisible
}

TEST_F(ScreenObject, DestructorReportsAttachmentProblems)
{
  std::string out = modules_output([] { delete new TEST_BOX(1, 2, 3, 4); });
  EXPECT_NE(out.find("WARNING!... WM_SCREEN_OBJECT: Object was deleted having never been attached to parent."),
            std::string::npos);
  EXPECT_NE(out.find("\tPosition: (1,2)\n\tSize: 3x4\n"), std::string::npos);

  TEST_BOX* child = add_box(0, 0, 5, 5);
  out = modules_output([&] { root->remove_child(child, true, false); });
  EXPECT_EQ(out, "");

  TEST_BOX* attached = add_box(0, 0, 5, 5);
  out = modules_output([&] {
    delete attached;  // still a child: reported, then gone from nothing else
  });
  EXPECT_NE(out.find("ERROR!... WM_SCREEN_OBJECT: Object was deleted while still attached to parent."),
            std::string::npos);
  root->children.remove(attached);  // the parent still lists it; take it out by hand

  TEST_BOX* twice = add_box(0, 0, 5, 5);
  TEST_BOX* other = add_box(0, 0, 5, 5);
  out = modules_output([&] { twice->set_parent(other); });
  EXPECT_NE(out.find("ERROR!... WM_SCREEN_OBJECT: Object was attached to a second parent."), std::string::npos);
  twice->set_parent(root);
}

struct RIGHT_LOG {
  int calls = 0;
  int16 x = -1, y = -1;
};

int log_right(WM_SCREEN_OBJECT*, void* data1, void*)
{
  RIGHT_LOG* log = static_cast<RIGHT_LOG*>(data1);
  ++log->calls;
  log->x = input_state.mouse_x;
  log->y = input_state.mouse_y;
  return 0;
}

TEST_F(ScreenObject, RightButtonFiresByTrigger)
{
  struct CASE {
    int32 trigger;
    int on_press, on_release;
  } cases[] = {{WM_RIGHT_ON_PRESS, 1, 0}, {WM_RIGHT_ON_RELEASE, 0, 1}, {WM_RIGHT_ON_BOTH, 1, 1}};
  for (const CASE& c : cases) {
    TEST_BOX* box = add_box(10, 10, 20, 20, 0xFF0000FFu, true);
    RIGHT_LOG log;
    box->right_callback = &log_right;
    box->right_data1 = &log;
    box->right_trigger = c.trigger;
    input_state.mouse_x = 15;
    input_state.mouse_y = 15;
    input_state.mouse_buttons = 2;
    box->monitor();
    EXPECT_EQ(log.calls, c.on_press) << c.trigger;
    EXPECT_EQ(right_pressed_object, box);
    EXPECT_EQ(focus_object, box);  // a right press focuses
    input_state.mouse_buttons = 0;
    box->monitor();
    EXPECT_EQ(log.calls, c.on_press + c.on_release) << c.trigger;
    EXPECT_EQ(right_pressed_object, nullptr);
    root->remove_child(box, true, false);
  }
}

TEST_F(ScreenObject, CommandReturnOnFocusedObjectActsAsRightClickAtCentre)
{
  TEST_BOX* box = add_box(10, 20, 30, 40, 0xFF0000FFu, true);
  int pressed_count = 0;
  box->right_callback = [](WM_SCREEN_OBJECT* o, void* d, void*) {
    ++*static_cast<int*>(d);
    return right_pressed_object == o ? 100 : 200;  // 100 on the press, 200 on the release
  };
  box->right_data1 = &pressed_count;
  box->set_focus();
  input_state.mouse_x = 150;  // mouse elsewhere: only the keys act
  input_state.mouse_y = 140;

  posted_input.key_state[OS_KEY_COMMAND] = 1;
  posted_input.key_state[OS_KEY_RETURN] = 1;
  EXPECT_EQ(box->monitor(), 100);
  posted_input.key_state[OS_KEY_RETURN] = 0;
  EXPECT_EQ(box->monitor(), 200);
  EXPECT_EQ(pressed_count, 2);
  EXPECT_EQ(box->monitor(), 0);  // nothing more once both are over
  posted_input.key_state[OS_KEY_COMMAND] = 0;

  // Return alone does nothing.
  posted_input.key_state[OS_KEY_RETURN] = 1;
  EXPECT_EQ(box->monitor(), 0);
  posted_input.key_state[OS_KEY_RETURN] = 0;
  EXPECT_EQ(pressed_count, 2);
}

TEST_F(ScreenObject, FlashPhaseFollowsTheClock)
{
  TEST_BOX box(0, 0, 1, 1);
  box.first_parent = &box;
  int bit4_changes = 0, bit0_changes = 0;
  int last4 = -1, last0 = -1;
  // 50.000 s to 51.100 s in 5 ms steps: bit 0 (50 ms) turns at 50.050 ...
  // 51.100, 22 times; bit 4 (1 s) once, at 51.000.
  STEPPED_CLOCK clock(50000);
  for (; clock.now() <= 51100; clock.advance(5)) {
    box.animate(false);
    const uint32 t = animate_time;
    ASSERT_EQ(t, clock.now());
    const int bit0 = flash_phase & 1, bit4 = (flash_phase >> 4) & 1;
    ASSERT_EQ(bit0, int((t / 50) % 2));
    ASSERT_EQ(bit4, int((t / 1000) % 2));
    ASSERT_EQ((flash_phase >> 1) & 1, int((t / 125) % 2));
    ASSERT_EQ((flash_phase >> 7) & 1, int((t / 8000) % 2));
    if (last0 != -1 && bit0 != last0)
      ++bit0_changes;
    if (last4 != -1 && bit4 != last4)
      ++bit4_changes;
    last0 = bit0;
    last4 = bit4;
  }
  EXPECT_EQ(bit0_changes, 22);
  EXPECT_EQ(bit4_changes, 1);
}

TEST_F(ScreenObject, ResizeModesShapeChildren)
{
  struct CASE {
    int32 mode;
    int16 cx, cy, cw, ch;           // child before
    int16 ex, ey, ew, eh;           // child after the parent goes from 100x50 to 200x100
  } cases[] = {
      {WM_RESIZE_BY_DIFFERENCE, 10, 10, 20, 10, 10, 10, 120, 60},
      {WM_RESIZE_PROPORTIONAL, 10, 10, 20, 10, 20, 20, 40, 20},
      {WM_RESIZE_CUT_TO_PARENT, 10, 10, 20, 10, 10, 10, 20, 10},  // fits: unchanged
      {WM_RESIZE_CUT_TO_PARENT, 90, 45, 20, 10, 90, 45, 10, 5},   // overhang cut back
  };
  for (const CASE& c : cases) {
    TEST_BOX* parent = add_box(0, 0, 100, 50);
    TEST_BOX* child = add_box(c.cx, c.cy, c.cw, c.ch, 0xFF0000FFu, false, parent);
    child->resize_mode = c.mode;
    parent->resize(200, 100, true);
    EXPECT_EQ(parent->width, 200);
    EXPECT_EQ(child->x, c.ex) << c.mode;
    EXPECT_EQ(child->y, c.ey) << c.mode;
    EXPECT_EQ(child->width, c.ew) << c.mode;
    EXPECT_EQ(child->height, c.eh) << c.mode;
    root->remove_child(parent, true, false);
  }

  // fixed_size ignores resizes; a proportional child of an empty parent keeps its size.
  TEST_BOX* fixed = add_box(0, 0, 10, 10);
  fixed->fixed_size = true;
  fixed->resize(50, 50, true);
  EXPECT_EQ(fixed->width, 10);
  TEST_BOX* empty = add_box(0, 0, 0, 0);
  TEST_BOX* prop = add_box(5, 5, 10, 10, 0xFF0000FFu, false, empty);
  prop->resize_mode = WM_RESIZE_PROPORTIONAL;
  empty->resize(40, 40, true);
  EXPECT_EQ(prop->width, 10);
}

TEST_F(ScreenObject, MovesAddsAndRemovesKeepChildrenInPlace)
{
  TEST_BOX* parent = add_box(10, 10, 50, 50);
  TEST_BOX* child = new TEST_BOX(5, 6, 10, 10);
  parent->add_child(child, true);
  EXPECT_EQ(child->x, 15);
  EXPECT_EQ(child->y, 16);
  EXPECT_EQ(child->layer, 0);

  parent->move_to(30, 40);
  EXPECT_EQ(child->x, 35);
  EXPECT_EQ(child->y, 46);

  parent->remove_child(child, false, true);
  EXPECT_EQ(child->parent, nullptr);
  EXPECT_FALSE(child->visible);
  EXPECT_EQ(child->x, 5);
  EXPECT_EQ(child->y, 6);
  EXPECT_EQ(child->layer, 0);
  root->add_child(child, false);

  // A popup's owner is the popup; a child removed from it goes back to that area.
  TEST_BOX* popup = new TEST_BOX(0, 0, 10, 10);
  root->add_popup(popup, false);
  TEST_BOX* inner = add_box(0, 0, 5, 5, 0xFF0000FFu, false, popup);
  EXPECT_EQ(inner->layer, -2);
  popup->remove_child(inner, false, false);
  EXPECT_EQ(inner->layer, 0);
  root->add_child(inner, false);
}

TEST_F(ScreenObject, DeleteChildrenHidesKeptObjectsAndDeletesTheRest)
{
  bool kept_deleted = false, other_deleted = false, popup_deleted = false;
  TEST_BOX* kept = add_box(0, 0, 5, 5);
  kept->keep = true;
  kept->deleted_flag = &kept_deleted;
  TEST_BOX* other = add_box(0, 0, 5, 5);
  other->deleted_flag = &other_deleted;
  TEST_BOX* popup = new TEST_BOX(0, 0, 5, 5);
  popup->deleted_flag = &popup_deleted;
  root->add_popup(popup, false);

  root->delete_children(false, true, true);
  EXPECT_TRUE(other_deleted);
  EXPECT_FALSE(kept_deleted);
  EXPECT_FALSE(kept->visible);
  EXPECT_EQ(kept->parent, nullptr);
  EXPECT_EQ(root->children.count, 0);
  EXPECT_FALSE(popup_deleted);  // popups untouched

  root->delete_children(true, false, false);
  EXPECT_TRUE(popup_deleted);
  EXPECT_EQ(popup_list.count, 0);
  modules_output([&] { delete kept; });
}

struct FOCUS_LOG {
  std::string events;
};

void log_focus(WM_SCREEN_OBJECT* o, void* data)
{
  FOCUS_LOG* log = static_cast<FOCUS_LOG*>(data);
  log->events += (focus_object == o ? "+" : "-");
  log->events += std::to_string(o->x);
}

TEST_F(ScreenObject, FocusMovesWithCallbacksToBothObjects)
{
  FOCUS_LOG log;
  TEST_BOX* a = add_box(1, 0, 5, 5, 0xFF0000FFu, true);
  TEST_BOX* b = add_box(2, 0, 5, 5, 0xFF0000FFu, true);
  TEST_BOX* plain = add_box(3, 0, 5, 5);
  for (TEST_BOX* box : {a, b}) {
    box->focus_callback = &log_focus;
    box->focus_data = &log;
  }
  a->set_focus();
  b->set_focus();
  plain->set_focus();  // not focusable
  EXPECT_EQ(focus_object, b);
  EXPECT_EQ(log.events, "+1-1+2");
  EXPECT_TRUE(focus_seen);

  b->release_focus();
  EXPECT_EQ(focus_object, nullptr);
  EXPECT_EQ(log.events, "+1-1+2-2");

  // A losing object's callback that drops the focus wins.
  a->set_focus();
  a->focus_callback = [](WM_SCREEN_OBJECT*, void*) { focus_object = nullptr; };
  b->set_focus();
  EXPECT_EQ(focus_object, nullptr);

  // Deleting the focus object drops the focus.
  b->focus_callback = nullptr;
  b->set_focus();
  root->remove_child(b, true, false);
  EXPECT_EQ(focus_object, nullptr);
}

TEST_F(ScreenObject, KindNamesAndDump)
{
  struct CASE {
    uint64 kind;
    const char* names;
  } cases[] = {
      {WMK_MANAGER, "Manager"},
      {WMK_BUTTON | WMK_SCRIPT, "Button, Script"},
      {WMK_FLAGS_SELECT, "Flags Select, Select"},
      {WMK_LIST_BOX, "Manager"},
      {WMK_TEXT_EDIT, "List Box"},
      {WMK_UNNAMED_14, ""},
      {WMK_SCROLLBAR | WMK_SELECT, "Scollbar, Select"},
      {WMK_TEXT_EDIT_BOX_DIALOG, "Text Edit Box Dialog"},
  };
  TEST_BOX* box = add_box(3, 4, 5, 6);
  for (const CASE& c : cases) {
    box->kind = c.kind;
    EXPECT_STREQ(box->get_kind_names().c_str(), c.names);
  }
  box->kind = WMK_BUTTON;
  EXPECT_STREQ(box->dump().c_str(),
               "Oject type: Button\n\tVisible: Yes\n\tPosition: (3,4)\n\tSize: 5x6\n\tPTM created?: No\n");

  static const char* style = "frame";
  set_ptm_dump_hook([](void*, WM_PTM_DUMP_TEXT* out) {
    out->text = "OK";
    out->description = "ok button";
    out->style_set_name = style;
    return true;
  });
  int record = 0;
  box->ptm_info = &record;
  EXPECT_NE(std::string(box->dump().c_str())
                .find("\tPTM created?: Yes\n\tPTM Text: OK\n\tPTM Discription: ok button\n\tPTM Styleset: frame\n"),
            std::string::npos);
  set_ptm_dump_hook(nullptr);
}

TEST_F(ScreenObject, BorderWidthsByShadingType)
{
  const int16 expected[] = {0, 2, 3, 1, 1, 2, 2, 3, 3, 4, 0};  // types 0..10; 1 = default type 6
  for (int type = 0; type <= 10; ++type)
    EXPECT_EQ(WM_SCREEN_OBJECT::get_shading_border_width(type), expected[type]) << type;
  TEST_BOX* box = add_box(0, 0, 1, 1);
  box->shading_type = 9;
  EXPECT_EQ(box->get_border_width(1), 4);
  EXPECT_EQ(box->get_border_width(4), 1);
}

TEST_F(ScreenObject, FireCallbackAndState)
{
  int calls = 0;
  WM_SCREEN_OBJECT* box = new WM_SCREEN_OBJECT(true, &count_calls, &calls, nullptr);
  root->add_child(box, false);
  EXPECT_EQ(box->fire_callback(box), 0);
  EXPECT_EQ(calls, 1);
  box->callback = nullptr;
  EXPECT_EQ(box->fire_callback(box), 0);
  box->set_state(3);
  EXPECT_EQ(box->state, 3);
}

}  // namespace
