// Page manager: pages and history, page changes and transitions, the frame
// monitor with its action codes and focus walk, and WM_PAGE_BASE.
#include <gtest/gtest.h>

#include <string>

#include "support/wm_test_support.h"

using namespace wm_test;

namespace {

std::string page_log;

void log_event(const char* prefix, const std::string& name)
{
  page_log.append(prefix).append(name).append(" ");
}

class TEST_PAGE : public WM_PAGE_BASE {
public:
  explicit TEST_PAGE(const char* page_name, colour fill_colour = 0xFF00FF00u, bool focusable_box = false)
      : name(page_name), fill(fill_colour), focusable_box(focusable_box)
  {
  }
  ~TEST_PAGE() override { log_event("~", name); }
  void create(WM_PAGE_MANAGER*) override
  {
    log_event("create:", name);
    box = new TEST_BOX(10, 10, 50, 50, fill, focusable_box);
    box->callback = &WM_PAGE_BASE::dispatch_handle_page;
    add_object(box, false);
  }
  void leave() override { log_event("leave:", name); }
  int monitor() override
  {
    ++monitors;
    return monitor_result;
  }
  int handle_page(WM_SCREEN_OBJECT*, void*, void*) override { return handle_result; }

  std::string name;
  colour fill;
  bool focusable_box;
  TEST_BOX* box = nullptr;
  int monitors = 0;
  int monitor_result = 0;
  int handle_result = 42;
};

class HOOKED_PAGE : public TEST_PAGE {
public:
  using TEST_PAGE::TEST_PAGE;
  void setup_hook(WM_PAGE_MANAGER*) override { log_event("hook:", name); }
};

class PageManager : public WmFixture {
protected:
  void SetUp() override
  {
    WmFixture::SetUp();
    page_log.clear();
    manager->transition_time = 30;
  }

  TEST_PAGE* show(const char* name, bool keep, int32 id, int area = 0, colour fill = 0xFF00FF00u)
  {
    TEST_PAGE* page = new TEST_PAGE(name, fill);
    page->register_page(area, manager, keep, true, id);
    manager->goto_page(area);
    return page;
  }

  // Names of the area's history, the current one in brackets.
  std::string history(int area = 0)
  {
    WM_PAGE_AREA& a = manager->areas[area];
    std::string out;
    for (int i = 0; i < a.history_count; ++i) {
      TEST_PAGE* page = static_cast<TEST_PAGE*>(a.history[i].object);
      const std::string name = page ? page->name : "-";
      if (i == a.current)
        out.append("[").append(name).append("]");
      else
        out.append(name);
      out.append(a.history[i].keep_in_history ? "k " : " ");
    }
    return out;
  }

  WM_PAGE_AREA& area(int index = 0) { return manager->areas[index]; }
};

class TwoAreas : public PageManager {
protected:
  int16 area_count() const override { return 2; }
};

// ---------------------------------------------------------------------------
// Pages and history
// ---------------------------------------------------------------------------

TEST_F(PageManager, KeptPagesStayInHistoryOthersAreDestroyed)
{
  show("A", true, 1);
  EXPECT_EQ(page_log, "create:A ");
  show("B", false, 2);
  EXPECT_EQ(history(), "Ak [B] ");
  show("C", true, 3);
  EXPECT_EQ(history(), "Ak [C]k ");
  EXPECT_EQ(page_log, "create:A leave:A create:B leave:B ~B create:C ");

  // The same page again replaces the current entry.
  page_log.clear();
  show("C2", true, 3);
  EXPECT_EQ(history(), "Ak [C2]k ");
  EXPECT_EQ(page_log, "leave:C ~C create:C2 ");
}

TEST_F(PageManager, HistoryHoldsTwentyPages)
{
  show("P0", true, 100);
  for (int i = 1; i <= 20; ++i) {
    std::string name = std::string("P").append(std::to_string(i));
    show(name.c_str(), true, 100 + i);
  }
  EXPECT_EQ(area().current, 19);
  EXPECT_EQ(area().history_count, 20);
  EXPECT_NE(page_log.find("~P0 "), std::string::npos);
  EXPECT_EQ(page_log.find("~P1 "), std::string::npos);
  EXPECT_EQ(static_cast<TEST_PAGE*>(area().history[0].object)->name, "P1");
  EXPECT_EQ(static_cast<TEST_PAGE*>(area().history[19].object)->name, "P20");
}

TEST_F(PageManager, GoingBackAndBranchingTrimsTheHistory)
{
  show("A", true, 1);
  show("B", true, 2);
  show("C", true, 3);
  manager->go_to_history(0);
  manager->goto_page(0);
  EXPECT_EQ(history(), "[A]k Bk Ck ");
  EXPECT_NE(page_log.find("leave:C create:A"), std::string::npos);

  // A new page from the middle drops the later entries.
  page_log.clear();
  show("D", false, 4);
  EXPECT_EQ(history(), "Ak [D] ");
  EXPECT_NE(page_log.find("~B"), std::string::npos);
  EXPECT_NE(page_log.find("~C"), std::string::npos);

  // Going back from a page without keep removes its entry.
  page_log.clear();
  manager->go_to_history(0);
  manager->goto_page(0);
  EXPECT_EQ(history(), "[A]k ");
  EXPECT_EQ(page_log.find("~D") != std::string::npos, true);
}

TEST_F(PageManager, GoingBackFromADroppedEntryKeepsLaterPages)
{
  show("A", true, 1);
  show("B", true, 2);
  show("C", true, 3);
  manager->go_to_history(1);
  manager->goto_page(0);
  manager->remove_history_entry(1);  // the current entry: only loses keep
  EXPECT_EQ(history(), "Ak [B] Ck ");
  manager->go_to_history(2);
  manager->goto_page(0);
  EXPECT_EQ(history(), "Ak [C]k ");
  EXPECT_NE(page_log.find("~B"), std::string::npos);
}

TEST_F(PageManager, HistoryRequestsAndEdits)
{
  show("A", true, 1);
  show("B", true, 2);

  // The current index redisplays the page at the next change.
  page_log.clear();
  manager->go_to_history(1);
  EXPECT_TRUE(area().redisplay_request);
  manager->goto_page(0);
  EXPECT_EQ(page_log, "leave:B create:B ");
  EXPECT_FALSE(area().redisplay_request);

  // A pending page is given up by a history move.
  page_log.clear();
  TEST_PAGE* pending = new TEST_PAGE("P");
  pending->register_page(0, manager, true, false, 9);
  manager->go_to_history(0);
  EXPECT_EQ(page_log, "~P ");
  manager->goto_page(0);
  EXPECT_EQ(history(), "[A]k Bk ");

  // Out-of-range requests are ignored.
  manager->go_to_history(5);
  manager->go_to_history(-1);
  manager->go_to_history(0, 3);
  EXPECT_EQ(area().history_target, -1);

  manager->remove_history_entry(1);
  EXPECT_EQ(history(), "[A]k ");
  show("B", true, 2);
  show("C", true, 3);
  page_log.clear();
  manager->clear_history();
  EXPECT_EQ(history(), "[C] ");
  EXPECT_EQ(page_log, "~A ~B ");
}

TEST_F(PageManager, ClearRequestResetsTheArea)
{
  show("A", true, 1);
  show("B", true, 2);
  area().clear_request = true;
  page_log.clear();
  manager->goto_page(0);
  EXPECT_EQ(page_log, "leave:B ~A ~B ");
  EXPECT_EQ(area().history_count, 1);
  EXPECT_EQ(area().history[0].setup, nullptr);
  EXPECT_EQ(root->children.count, 0);
  EXPECT_FALSE(area().clear_request);
}

TEST_F(PageManager, PlainSetupFunctionsAndRecordComparison)
{
  static int setups = 0;
  setups = 0;
  auto setup = [](WM_PAGE_MANAGER* m) {
    ++setups;
    m->get_area_root(-1)->add_child(new TEST_BOX(0, 0, 5, 5), false);
  };
  manager->set_pending_page(0, setup, nullptr, nullptr, nullptr, false, 7, nullptr);
  manager->set_pending_page(0, nullptr, nullptr, nullptr, nullptr, false, 8, nullptr);  // ignored
  manager->set_pending_page(4, setup, nullptr, nullptr, nullptr, false, 8, nullptr);    // ignored
  EXPECT_EQ(area().pending.id, 7);
  manager->goto_page(0);
  EXPECT_EQ(setups, 1);
  EXPECT_EQ(root->children.count, 1);

  WM_PAGE_RECORD a, b;
  a.empty();
  b.empty();
  EXPECT_FALSE(same_page_record(a, b));  // empty records never match
  b.id = a.id;
  EXPECT_TRUE(same_page_record(a, b));
}

// ---------------------------------------------------------------------------
// WM_PAGE_BASE
// ---------------------------------------------------------------------------

TEST_F(PageManager, PageHooksAndDispatch)
{
  EXPECT_EQ(WM_PAGE_BASE::dispatch_handle_page(nullptr, nullptr, nullptr), 0);

  HOOKED_PAGE* hooked = new HOOKED_PAGE("H");
  hooked->register_page(0, manager, false, true, 1);
  manager->goto_page(0);
  EXPECT_EQ(page_log, "hook:H ");

  page_log.clear();
  TEST_PAGE* page = show("A", false, 2);
  EXPECT_EQ(page_log, "leave:H ~H create:A ");
  EXPECT_EQ(WM_PAGE_BASE::dispatch_handle_page(page->box, nullptr, nullptr), 42);
  EXPECT_EQ(page->box->fire_callback(page->box), 42);
  EXPECT_EQ(page->get_width(), SCREEN_W);
  EXPECT_EQ(page->get_height(), SCREEN_H);
  EXPECT_EQ(page->page_manager, manager);
  EXPECT_EQ(page->page_id, 2);

  TEST_PAGE other("other");
  other.page_id = 2;
  EXPECT_TRUE(page->is_same_page(&other));
  other.page_id = 3;
  EXPECT_FALSE(page->is_same_page(&other));
  page_log.clear();
}

TEST_F(TwoAreas, PageRegisteredForTheCurrentAreaKeepsMinusOne)
{
  manager->set_current_area(1);
  TEST_PAGE* page = new TEST_PAGE("A");
  page->register_page(-1, manager, false, false, 1);
  EXPECT_EQ(page->area_index, -1);
  EXPECT_EQ(area(1).pending.object, page);
  EXPECT_EQ(area(1).pending.page_monitor, nullptr);
  manager->goto_page(1);
  EXPECT_EQ(area(1).current_record().object, page);
  EXPECT_EQ(manager->get_area_root(1)->children.count, 1);
  manager->set_current_area(0);
  EXPECT_EQ(page->get_area_root(), manager->get_area_root(0));
}

// ---------------------------------------------------------------------------
// The frame monitor
// ---------------------------------------------------------------------------

TEST_F(PageManager, PendingPageIsShownByTheNextFrame)
{
  TEST_PAGE* page = new TEST_PAGE("A", 0xFF00FF00u);
  page->register_page(0, manager, false, true, 1);
  EXPECT_EQ(manager->monitor(false), WMM_GOTO_PAGE);
  EXPECT_EQ(page_log, "create:A ");
  EXPECT_EQ(pixel(20, 20), 0xFF00FF00u);
  EXPECT_EQ(page->monitors, 0);  // the input pass waits for the next frame
  EXPECT_EQ(manager->monitor(false), 0);
  EXPECT_EQ(page->monitors, 1);
}

TEST_F(TwoAreas, VisiblePopupTakesTheFramesInput)
{
  TEST_PAGE* first = show("A", false, 1, 0);
  TEST_PAGE* second = show("B", false, 2, 1);
  TEST_BOX* popup = new TEST_BOX(0, 0, 20, 20);
  first->add_object(new TEST_BOX(100, 100, 10, 10), false);
  root->add_popup(popup, false);

  manager->monitor(false);
  EXPECT_EQ(popup->monitors, 1);
  EXPECT_EQ(first->monitors, 1);   // the popup's area: its page monitor
  EXPECT_EQ(second->monitors, 0);  // other areas get nothing
  EXPECT_EQ(first->box->monitors, 0);
  EXPECT_EQ(second->box->monitors, 0);

  popup->hide(false, false);
  manager->monitor(false);
  EXPECT_EQ(second->monitors, 1);
  EXPECT_EQ(first->monitors, 2);
  EXPECT_EQ(second->box->monitors, 1);
}

TEST_F(PageManager, RefreshRebuildAndClosePopupCodes)
{
  struct CASE {
    int code;
    bool rebuilt;
    bool popup_left;
  } cases[] = {
      {WMM_REFRESH_PAGE, true, true},
      {WMM_REBUILD_PAGE, true, false},
      {WMM_CLOSE_ALL_POPUPS, false, false},
      {WMM_REFRESH_ALL_PAGES, true, true},
      {WMM_REBUILD_ALL_PAGES, true, false},
      {WMM_HANDLED, false, true},
  };
  for (const CASE& c : cases) {
    TEST_PAGE* page = show("A", false, 1);
    TEST_BOX* popup = new TEST_BOX(150, 100, 10, 10);
    popup->visible = false;  // input goes to the page
    root->add_popup(popup, false);
    page->monitor_result = c.code;
    page_log.clear();
    const int answer = manager->monitor(false);
    EXPECT_EQ(page_log == "leave:A create:A ", c.rebuilt) << c.code << " " << page_log;
    EXPECT_EQ(popup_list.count == 1, c.popup_left) << c.code;
    EXPECT_EQ(answer, c.code == WMM_HANDLED ? WMM_HANDLED : 0) << c.code;
    root->delete_children(true, false, false);
  }
}

TEST_F(PageManager, CloseAllDialogsClosesOnlyDialogPopups)
{
  TEST_PAGE* page = show("A", false, 1);
  bool dialog_deleted = false, menu_deleted = false;
  auto add_popups = [&] {
    TEST_BOX* dialog = new TEST_BOX(0, 0, 5, 5);
    dialog->kind = WMK_DIALOG;
    dialog->visible = false;
    dialog->deleted_flag = &dialog_deleted;
    TEST_BOX* menu = new TEST_BOX(0, 0, 5, 5);
    menu->kind = WMK_FLOATING_MENU;
    menu->visible = false;
    menu->deleted_flag = &menu_deleted;
    root->add_popup(dialog, false);
    root->add_popup(menu, false);
  };

  // Without a dialog class the dialog's owner removes it at once.
  add_popups();
  page->monitor_result = WMM_CLOSE_ALL_DIALOGS;
  EXPECT_EQ(manager->monitor(false), WMM_CLOSE_ALL_DIALOGS);
  EXPECT_TRUE(dialog_deleted);
  EXPECT_FALSE(menu_deleted);
  root->delete_children(true, false, false);

  // The dialog class's close gets each dialog, after the rebuild for 34.
  static int closes = 0;
  static bool immediate_seen = true;
  closes = 0;
  set_dialog_close_hook([](WM_SCREEN_OBJECT* dialog, bool immediate) {
    ++closes;
    immediate_seen = immediate;
    EXPECT_TRUE(dialog->kind & WMK_DIALOG);
  });
  dialog_deleted = menu_deleted = false;
  add_popups();
  page->monitor_result = WMM_REBUILD_PAGE_CLOSE_DIALOGS;
  page_log.clear();
  EXPECT_EQ(manager->monitor(false), 0);
  EXPECT_EQ(page_log, "leave:A create:A ");
  EXPECT_EQ(closes, 0);  // 34 deletes every popup first: none is left to close
  EXPECT_TRUE(menu_deleted);

  add_popups();
  page = static_cast<TEST_PAGE*>(area().current_record().object);
  page->monitor_result = WMM_CLOSE_ALL_DIALOGS;
  manager->monitor(false);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(immediate_seen);
  set_dialog_close_hook(nullptr);
  root->delete_children(true, false, false);
}

TEST_F(PageManager, RebuildRequestAndReplacedPendingPage)
{
  TEST_PAGE* page = show("A", false, 1);
  area().rebuild_request = true;
  page_log.clear();
  EXPECT_EQ(manager->monitor(false), 0);
  EXPECT_EQ(page_log, "leave:A create:A ");
  EXPECT_FALSE(area().rebuild_request);
  EXPECT_EQ(page->monitors, 0);  // the frame's input pass is skipped after a setup

  // A second pending page replaces (and destroys) the first.
  page_log.clear();
  (new TEST_PAGE("P1"))->register_page(0, manager, false, false, 2);
  (new TEST_PAGE("P2"))->register_page(0, manager, false, false, 3);
  EXPECT_EQ(page_log, "~P1 ");

  EXPECT_EQ(manager->get_screen_image(64), nullptr);
  EXPECT_EQ(manager->get_screen_image(-1), nullptr);
  int16 l, t, r, b;
  manager->get_display_rect(&l, &t, &r, &b);
  EXPECT_EQ(r, SCREEN_W - 1);
  EXPECT_EQ(b, SCREEN_H - 1);
}

TEST_F(PageManager, PageChangeIsTracedIntoTheNextFrame)
{
  TEST_PAGE* page = show("A", false, 1);
  (new TEST_PAGE("B"))->register_page(0, manager, false, false, 2);
  page->monitor_result = WMM_GOTO_PAGE;
  manager->monitor(false);
  ASSERT_TRUE(page_change_trace.is_running());
  std::string marks;
  bool nested_change = false;
  for (int i = 0; i < page_change_trace.marks.count; ++i) {
    auto* mark = static_cast<RUFT_TASK_TIMING_TRACE::RUFT_TASK_TIMING_MARKER*>(page_change_trace.marks.get(i));
    if (mark->kind == RUFT_TASK_TIMING_TRACE::MARK_TEXT_BLOCK)
      nested_change = nested_change || std::string(mark->c_str()).find("Changing page on area: 0") != std::string::npos;
    else
      marks.append(mark->c_str()).append("|");
  }
  EXPECT_EQ(marks.find("Changing page: WMM_GOTO_PAGE|"), 0u) << marks;
  EXPECT_NE(marks.find("Page changed...|"), std::string::npos) << marks;
  EXPECT_NE(marks.find("check_for_draw() complete|"), std::string::npos) << marks;
  EXPECT_NE(marks.find("Leaving montior|"), std::string::npos) << marks;
  EXPECT_TRUE(nested_change);

  manager->monitor(false);  // the next frame ends the trace
  EXPECT_FALSE(page_change_trace.is_running());
}

TEST_F(TwoAreas, PageChangeFromAreaOneChangesItFirst)
{
  TEST_PAGE* left = show("L", false, 1, 0);
  TEST_PAGE* right = show("R", false, 2, 1);
  (void)left;
  (new TEST_PAGE("L2"))->register_page(0, manager, false, false, 3);
  (new TEST_PAGE("R2"))->register_page(1, manager, false, false, 4);
  // Both areas have a current page, so nothing is due until area 1's page asks.
  right->monitor_result = WMM_GOTO_PAGE;
  page_log.clear();
  EXPECT_EQ(manager->monitor(false), WMM_GOTO_PAGE);
  EXPECT_EQ(page_log, "leave:R ~R create:R2 leave:L ~L create:L2 ");
}

TEST_F(PageManager, AnimateAnswersTwoOrMoreSuppressInput)
{
  TEST_PAGE* page = show("A", false, 1);
  page->box->animate_result = WMM_HANDLED;
  manager->monitor(false);
  EXPECT_EQ(page->monitors, 1);

  page->box->animate_result = WMM_CLOSE_DIALOG;
  EXPECT_EQ(manager->monitor(false), WMM_CLOSE_DIALOG);
  EXPECT_EQ(page->monitors, 1);
}

TEST_F(PageManager, TabMovesFocusAndWraps)
{
  TEST_PAGE* page = show("A", false, 1);
  TEST_BOX* a = new TEST_BOX(0, 0, 5, 5, 0xFF0000FFu, true);
  TEST_BOX* b = new TEST_BOX(10, 0, 5, 5, 0xFF0000FFu, true);
  TEST_BOX* inner = new TEST_BOX(12, 0, 2, 2, 0xFF0000FFu, true);
  page->add_object(a, false);
  page->add_object(b, false);
  b->add_child(inner, false);

  // Nobody holds the focus: at the end of the frame the first focusable gets it.
  manager->monitor(false);
  EXPECT_EQ(focus_object, a);

  struct STEP {
    bool shift;
    WM_SCREEN_OBJECT* expected;
  } steps[] = {{false, b}, {false, inner}, {false, a}, {true, inner}, {true, b}};
  for (const STEP& s : steps) {
    key_queue.last_raw_key = OS_KEY_TAB;
    posted_input.key_state[OS_KEY_SHIFT] = s.shift ? 1 : 0;
    manager->monitor(false);
    EXPECT_EQ(focus_object, s.expected);
    EXPECT_EQ(key_queue.last_raw_key, -1);
  }
  posted_input.key_state[OS_KEY_SHIFT] = 0;
}

TEST_F(PageManager, HiddenFocusMovesOnOrIsDropped)
{
  TEST_PAGE* page = show("A", false, 1);
  TEST_BOX* a = new TEST_BOX(0, 0, 5, 5, 0xFF0000FFu, true);
  TEST_BOX* b = new TEST_BOX(10, 0, 5, 5, 0xFF0000FFu, true);
  page->add_object(a, false);
  page->add_object(b, false);
  static int dropped = 0;
  dropped = 0;
  b->focus_callback = [](WM_SCREEN_OBJECT* o, void*) {
    if (focus_object != o)
      ++dropped;
  };
  b->set_focus();
  manager->monitor(false);
  EXPECT_EQ(focus_object, b);

  b->hide(false, false);
  manager->monitor(false);
  EXPECT_EQ(focus_object, a);
  EXPECT_EQ(dropped, 1);

  b->show(false);
  b->set_focus();
  a->hide(false, false);
  b->hide(false, false);
  manager->monitor(false);
  EXPECT_EQ(focus_object, nullptr);
  EXPECT_EQ(dropped, 2);
}

TEST_F(TwoAreas, CommandTabMovesBetweenAreas)
{
  TEST_PAGE* left = show("L", false, 1, 0);
  TEST_PAGE* right = show("R", false, 2, 1);
  TEST_BOX* a = new TEST_BOX(0, 0, 5, 5, 0xFF0000FFu, true);
  TEST_BOX* b = new TEST_BOX(10, 0, 5, 5, 0xFF0000FFu, true);
  left->add_object(a, false);
  right->add_object(b, false);
  a->set_focus();
  EXPECT_TRUE(manager->focus_area_forward());
  EXPECT_EQ(focus_object, b);
  EXPECT_TRUE(manager->focus_area_forward());
  EXPECT_EQ(focus_object, a);
  EXPECT_TRUE(manager->focus_area_backward());
  EXPECT_EQ(focus_object, b);

  // Not while a popup is visible.
  TEST_BOX* popup = new TEST_BOX(0, 0, 5, 5);
  manager->get_area_root(0)->add_popup(popup, false);
  EXPECT_FALSE(manager->focus_area_forward());
}

TEST_F(PageManager, WindowResizeRebuildsEveryPageAndRedrawsTheScreen)
{
  IMAGE* screen = manager->get_screen_image(0);
  const colour grey = 0xFF808080u;
  screen->clear(&grey, true);
  show("A", false, 1);
  manager->monitor(false);

  page_log.clear();
  resize_back_buffer(240, 160);
  back_buffer = get_back_buffer(0);
  manager->monitor(false);
  EXPECT_EQ(page_log, "leave:A create:A ");
  EXPECT_EQ(manager->stored_screen_width, 240);
  EXPECT_EQ(screen->width, 240);
  back_buffer->set_clip_window(0, 0, 239, 159);
  EXPECT_EQ(back_buffer->get_pixel(230, 150), grey);  // repainted though no object lies there
  EXPECT_EQ(back_buffer->get_pixel(20, 20), 0xFF00FF00u);
  resize_back_buffer(SCREEN_W, SCREEN_H);
}

TEST_F(PageManager, SimulatedMouseAndCursorRequestLastOneFrame)
{
  struct PROBE : TEST_BOX {
    using TEST_BOX::TEST_BOX;
    int monitor() override
    {
      seen_x = input_state.mouse_x;
      seen_left = (input_state.mouse_buttons & 1) != 0;
      the_page_manager->cursor_request = CURSOR_POINTING_HAND;
      return 0;
    }
    int16 seen_x = -1;
    bool seen_left = false;
  };
  TEST_PAGE* page = show("A", false, 1);
  PROBE* probe = new PROBE(0, 0, 5, 5);
  page->add_object(probe, false);
  input_state.mouse_x = 3;
  manager->sim_mouse_x = 77;
  manager->sim_mouse_y = 66;
  manager->sim_mouse_left = true;
  manager->monitor(false);
  EXPECT_EQ(probe->seen_x, 77);
  EXPECT_TRUE(probe->seen_left);
  EXPECT_EQ(input_state.mouse_x, 3);
  EXPECT_EQ(input_state.mouse_buttons & 1, 0);
  EXPECT_EQ(current_cursor_shape, CURSOR_POINTING_HAND);
  manager->sim_mouse_x = manager->sim_mouse_y = -1;
}

TEST_F(TwoAreas, FindObjectAtSearchesFromTheLastArea)
{
  TEST_PAGE* left = show("L", false, 1, 0);
  TEST_PAGE* right = show("R", false, 2, 1);
  // Both boxes lie at (10, 10, 50, 50); area 1 is searched first.
  EXPECT_EQ(manager->find_object_at(20, 20), right->box);
  right->box->visible = false;
  EXPECT_EQ(manager->find_object_at(20, 20), left->box);
  // Where no area has a child, the last area's root answers.
  EXPECT_EQ(manager->find_object_at(150, 120), manager->get_area_root(1));
  EXPECT_EQ(manager->find_object([](WM_SCREEN_OBJECT* o, void* arg) { return o == arg; }, left->box), left->box);
}

// ---------------------------------------------------------------------------
// Transitions
// ---------------------------------------------------------------------------

TEST_F(PageManager, TransitionsEndOnTheNewPageWithTheSameHistory)
{
  const int codes[] = {WMM_GOTO_PAGE,         WMM_MIX_TO_PAGE,          WMM_FADE_IN_PAGE,
                       WMM_GREYFADE_IN_PAGE,  WMM_FADE_OUT_IN_PAGE,     WMM_GREYFADE_OUT_IN_PAGE,
                       WMM_FADE_OUT_PAGE,     WMM_GREYFADE_OUT_PAGE,    WMM_SLIDE_OVER_RANDOM_TO_PAGE,
                       WMM_SLIDE_OVER_UP_TO_PAGE, WMM_SLIDE_AWAY_LEFT_TO_PAGE, WMM_SCROLL_DOWN_TO_PAGE};
  for (int code : codes) {
    area().clear_request = true;
    manager->goto_page(0);
    show("old", false, 1, 0, 0xFF0000FFu);
    TEST_PAGE* page = new TEST_PAGE("new", 0xFF00FF00u);
    page->register_page(0, manager, false, false, 2);
    page_log.clear();
    manager->run_transition(code, 0);
    EXPECT_EQ(history(), "[new] ") << code;
    // Slides keep the old page alive until the new one is up.
    const bool slide = code >= WMM_SLIDE_OVER_RANDOM_TO_PAGE;
    EXPECT_EQ(page_log, slide ? "leave:old create:new ~old " : "leave:old ~old create:new ") << code;
    EXPECT_EQ(pixel(20, 20), 0xFF00FF00u) << code;
    EXPECT_EQ(manager->transition_time, 30) << code;
  }
}

TEST_F(PageManager, SlideKeepsAKeptOldPage)
{
  show("old", true, 1);
  TEST_PAGE* page = new TEST_PAGE("new");
  page->register_page(0, manager, false, false, 2);
  manager->run_transition(WMM_SLIDE_OVER_LEFT_TO_PAGE, 0);
  EXPECT_EQ(history(), "oldk [new] ");
}

TEST_F(PageManager, ScrollContentsReplacesThePageUnderANewRoot)
{
  show("old", true, 1, 0, 0xFF0000FFu);
  WM_SCREEN_OBJECT* old_root = manager->get_area_root(0);
  TEST_PAGE* page = new TEST_PAGE("new", 0xFF00FF00u);
  page->register_page(0, manager, true, false, 2);
  page_log.clear();
  manager->run_transition(WMM_SCROLL_CONTENTS_UP_TO_PAGE, 0);
  EXPECT_EQ(history(), "[new]k ");
  EXPECT_EQ(page_log, "create:new leave:old ~old ");
  WM_MANAGER* new_root = manager->get_area_root(0);
  EXPECT_NE(static_cast<WM_SCREEN_OBJECT*>(new_root), old_root);
  EXPECT_EQ(new_root->x, 0);
  EXPECT_EQ(new_root->y, 0);
  EXPECT_EQ(new_root->layer, 0);
  EXPECT_EQ(page->box->parent, new_root);
  EXPECT_EQ(page->box->y, 10);
  manager->monitor(false);
  EXPECT_EQ(pixel(20, 20), 0xFF00FF00u);
}

TEST(GreyOf, WeighsTheChannels)
{
  EXPECT_EQ(grey_of(0x80FFFFFFu), 0x80FFFFFFu);
  EXPECT_EQ(grey_of(0xFF0000FFu), 0xFF4C4C4Cu);  // red: 255 * 30 / 100 = 76
  EXPECT_EQ(grey_of(0x0000FF00u), 0x00969696u);  // green: 150
  EXPECT_EQ(grey_of(0xFFFF0000u), 0xFF1C1C1Cu);  // blue: 28
}

// ---------------------------------------------------------------------------
// Construction and shut-down
// ---------------------------------------------------------------------------

TEST_F(PageManager, InvalidAreaCountUsesOneArea)
{
  delete manager;
  manager = nullptr;
  std::string out = modules_output([&] { manager = new WM_PAGE_MANAGER(0, 10); });
  EXPECT_NE(out.find("Invalid area count to page manager"), std::string::npos);
  EXPECT_EQ(manager->area_count, 1);
  EXPECT_EQ(the_page_manager, manager);
  EXPECT_EQ(manager->transition_time, 700);
  EXPECT_EQ(key_queue.capacity, 10);
  root = manager->get_area_root(0);
}

TEST_F(PageManager, ShutdownLeavesAndDestroysPagesAndPopups)
{
  show("A", true, 1);
  show("B", false, 2);
  bool popup_deleted = false;
  TEST_BOX* popup = new TEST_BOX(0, 0, 5, 5);
  popup->deleted_flag = &popup_deleted;
  root->add_popup(popup, false);
  page_log.clear();
  wm_shut_down = false;
  wm_shutdown();
  EXPECT_EQ(page_log, "leave:B ~B ");
  EXPECT_TRUE(popup_deleted);
  EXPECT_TRUE(wm_shut_down);
  EXPECT_EQ(root->children.count, 0);
  page_log.clear();
  delete manager;  // the kept page goes with the page manager
  manager = nullptr;
  EXPECT_EQ(page_log, "~A ");
  EXPECT_EQ(the_page_manager, nullptr);
}

TEST_F(PageManager, ActionCodeNames)
{
  EXPECT_STREQ(get_action_code_name(WMM_GOTO_PAGE), "WMM_GOTO_PAGE");
  EXPECT_STREQ(get_action_code_name(WMM_SCROLL_CONTENTS_DOWN_TO_PAGE), "WMM_SCROLL_CONTENTS_DOWN_TO_PAGE");
  EXPECT_STREQ(get_action_code_name(41), "");
  EXPECT_TRUE(is_page_change_code(WMM_SCROLL_DOWN_TO_PAGE));
  EXPECT_FALSE(is_page_change_code(WMM_CLOSE_DIALOG_REFRESH_PAGE));
  EXPECT_TRUE(is_page_change_code(WMM_SCROLL_CONTENTS_LEFT_TO_PAGE));
}

}  // namespace
