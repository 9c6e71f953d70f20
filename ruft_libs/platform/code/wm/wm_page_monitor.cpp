// One frame of the user interface (WM_PAGE_MANAGER::monitor), the action
// codes and the keyboard focus walk on Tab.
#include <ctime>

#include "back_buffer.h"
#include "input.h"
#include "platform.h"
#include "wm/wm_draw.h"
#include "wm/wm_manager.h"
#include "wm/wm_page_manager.h"
#include "wm_internal.h"
#include "wm_page_internal.h"

using wm_detail::page_timing;
using wm_detail::timed_start;
using wm_detail::timed_stop;
using wm_detail::trace_mark;

namespace {

const char* const action_code_names[] = {
    "WMM_NONE", "WMM_HANDLED", "WMM_CLOSE_DIALOG", "WMM_CLOSE_ALL_DIALOGS", "WMM_CLOSE_POPUP",
    "WMM_REFRESH_PAGE", "WMM_REFRESH_ALL_PAGES", "WMM_REBUILD_PAGE", "WMM_REBUILD_ALL_PAGES",
    "WMM_CLOSE_ALL_POPUPS", "WMM_GOTO_PAGE", "WMM_MIX_TO_PAGE", "WMM_FADE_IN_PAGE",
    "WMM_GREYFADE_IN_PAGE", "WMM_FADE_OUT_IN_PAGE", "WMM_GREYFADE_OUT_IN_PAGE", "WMM_FADE_OUT_PAGE",
    "WMM_GREYFADE_OUT_PAGE", "WMM_SLIDE_OVER_RANDOM_TO_PAGE", "WMM_SLIDE_OVER_LEFT_TO_PAGE",
    "WMM_SLIDE_OVER_RIGHT_TO_PAGE", "WMM_SLIDE_OVER_UP_TO_PAGE", "WMM_SLIDE_OVER_DOWN_TO_PAGE",
    "WMM_SLIDE_AWAY_RANDOM_TO_PAGE", "WMM_SLIDE_AWAY_LEFT_TO_PAGE", "WMM_SLIDE_AWAY_RIGHT_TO_PAGE",
    "WMM_SLIDE_AWAY_UP_TO_PAGE", "WMM_SLIDE_AWAY_DOWN_TO_PAGE", "WMM_SCROLL_RANDOM_TO_PAGE",
    "WMM_SCROLL_LEFT_TO_PAGE", "WMM_SCROLL_RIGHT_TO_PAGE", "WMM_SCROLL_UP_TO_PAGE",
    "WMM_SCROLL_DOWN_TO_PAGE", "WMM_CLOSE_DIALOG_REFRESH_PAGE", "WMM_REBUILD_PAGE_CLOSE_DIALOGS",
    "WMM_CLOSE_DIALOG_REFRESH_ALL_PAGES", "WMM_REBUILD_ALL_PAGES_CLOSE_DIALOGS",
    "WMM_SCROLL_CONTENTS_LEFT_TO_PAGE", "WMM_SCROLL_CONTENTS_RIGHT_TO_PAGE",
    "WMM_SCROLL_CONTENTS_UP_TO_PAGE", "WMM_SCROLL_CONTENTS_DOWN_TO_PAGE"};

WM_GRID_FOCUS_WALK grid_focus_walk = nullptr;

struct FOCUS_WALK {
  WM_PAGE_MANAGER* manager;
  bool* seen;
  WM_SCREEN_OBJECT** first;
  WM_SCREEN_OBJECT** last;
  WM_SCREEN_OBJECT** previous;
  WM_SCREEN_OBJECT** next;
};

void visit_grid_cell(WM_SCREEN_OBJECT* object, void* context)
{
  FOCUS_WALK* walk = static_cast<FOCUS_WALK*>(context);
  walk->manager->collect_focus_candidates(object, walk->seen, walk->first, walk->last, walk->previous, walk->next);
}

}  // namespace

const char* get_action_code_name(int code)
{
  if (code < 0 || code >= int(sizeof(action_code_names) / sizeof(action_code_names[0])))
    return "";
  return action_code_names[code];
}

bool is_page_change_code(int code)
{
  return (code >= WMM_GOTO_PAGE && code <= WMM_SCROLL_DOWN_TO_PAGE) ||
         (code >= WMM_SCROLL_CONTENTS_LEFT_TO_PAGE && code <= WMM_SCROLL_CONTENTS_DOWN_TO_PAGE);
}

void set_grid_focus_walk(WM_GRID_FOCUS_WALK walk)
{
  grid_focus_walk = walk;
}

// ---------------------------------------------------------------------------
// Focus walk
// ---------------------------------------------------------------------------

void WM_PAGE_MANAGER::collect_focus_candidates(WM_SCREEN_OBJECT* tree, bool* seen, WM_SCREEN_OBJECT** first,
                                               WM_SCREEN_OBJECT** last, WM_SCREEN_OBJECT** previous,
                                               WM_SCREEN_OBJECT** next)
{
  if (!tree)
    return;
  if (!tree->visible) {
    if (tree == focus_object)
      *seen = true;
    return;
  }
  if (*previous && *next)
    return;
  if (tree == focus_object) {
    *seen = true;
    if (tree->is_focusable()) {
      if (!*first)
        *first = tree;
      *last = tree;
    }
  } else if (tree->is_focusable()) {
    if (!*first)
      *first = tree;
    *last = tree;
    if (*seen || !focus_object) {
      if (!*next)
        *next = tree;
    } else {
      *previous = tree;
    }
  }
  for (LLIST_NODE* node = tree->children.first; node && (!*previous || !*next); node = node->next)
    collect_focus_candidates(wm_detail::object_of(node), seen, first, last, previous, next);
  if ((tree->kind & WMK_GRID) && grid_focus_walk && (!*previous || !*next)) {
    FOCUS_WALK walk{this, seen, first, last, previous, next};
    grid_focus_walk(tree, &visit_grid_cell, &walk);
  }
}

void WM_PAGE_MANAGER::walk_focus(bool* seen, WM_SCREEN_OBJECT** first, WM_SCREEN_OBJECT** last,
                                 WM_SCREEN_OBJECT** previous, WM_SCREEN_OBJECT** next)
{
  *seen = false;
  *first = *last = *previous = *next = nullptr;
  if (WM_SCREEN_OBJECT* popup = WM_SCREEN_OBJECT::top_visible_popup(0)) {
    collect_focus_candidates(popup, seen, first, last, previous, next);
    return;
  }
  for (int a = 0; a < area_count; ++a)
    collect_focus_candidates(areas[a].root, seen, first, last, previous, next);
}

bool WM_PAGE_MANAGER::focus_next()
{
  bool seen;
  WM_SCREEN_OBJECT *first, *last, *previous, *next;
  walk_focus(&seen, &first, &last, &previous, &next);
  WM_SCREEN_OBJECT* target = next ? next : first;
  if (!target)
    return false;
  target->set_focus();
  return true;
}

bool WM_PAGE_MANAGER::focus_previous()
{
  bool seen;
  WM_SCREEN_OBJECT *first, *last, *previous, *next;
  walk_focus(&seen, &first, &last, &previous, &next);
  WM_SCREEN_OBJECT* target = previous ? previous : last;
  if (!target)
    return false;
  target->set_focus();
  return true;
}

namespace {

// The first focusable object of one tree.
WM_SCREEN_OBJECT* first_focusable(WM_PAGE_MANAGER* manager, WM_SCREEN_OBJECT* tree)
{
  bool seen = false;
  WM_SCREEN_OBJECT *first = nullptr, *last = nullptr, *previous = nullptr, *next = nullptr;
  manager->collect_focus_candidates(tree, &seen, &first, &last, &previous, &next);
  return first;
}

// Walks the areas from the one after start in the direction step (+1 / -1),
// wrapping, to the first visible one, and focuses its first focusable
// object. False when that area has none or no area is visible.
bool focus_first_visible_area(WM_PAGE_MANAGER* manager, int start, int step)
{
  const int n = manager->area_count;
  for (int i = 1; i <= n; ++i) {
    WM_MANAGER* root = manager->areas[((start + step * i) % n + n) % n].root;
    if (!root || !root->visible)
      continue;
    WM_SCREEN_OBJECT* target = first_focusable(manager, root);
    if (!target)
      return false;
    target->set_focus();
    return true;
  }
  return false;
}

}  // namespace

// The area walks step from the focus object's area to the next (previous)
// one, wrapping, so that repeated presses cycle through the areas; the focus
// object's own area comes last. Indices always stay inside the table.
bool WM_PAGE_MANAGER::focus_area_forward()
{
  if (WM_SCREEN_OBJECT::count_visible_popups() > 0 || area_count <= 0)
    return false;
  int start = focus_object && focus_object->layer > 0 ? focus_object->layer : 0;
  return focus_first_visible_area(this, start % area_count, 1);
}

bool WM_PAGE_MANAGER::focus_area_backward()
{
  if (WM_SCREEN_OBJECT::count_visible_popups() > 0 || area_count <= 0)
    return false;
  int start = !focus_object ? 1 : (focus_object->layer > 0 ? focus_object->layer : 0);
  return focus_first_visible_area(this, start % area_count, -1);
}

// ---------------------------------------------------------------------------
// One frame
// ---------------------------------------------------------------------------

void WM_PAGE_MANAGER::request_busy_cursor()
{
  if (cursor_shapes_enabled && busy_cursor_enabled && current_cursor_shape != 6) {
    current_cursor_shape = 6;
    set_cursor_shape(6, false);
  }
}

void WM_PAGE_MANAGER::draw_with_marks()
{
  trace_mark(page_change_trace, "check_for_draw() starting");
  timed_start(page_timing().drawing);
  check_for_draw(this);
  timed_stop(page_timing().drawing);
  trace_mark(page_change_trace, "check_for_draw() complete");
}

void WM_PAGE_MANAGER::drop_focus_if_unclaimed()
{
  if (focus_next())
    return;
  WM_SCREEN_OBJECT* old = focus_object;
  if (!old)
    return;
  focus_object = nullptr;
  if (old->visible)
    old->show(false);
  if (old->focus_callback)
    old->focus_callback(old, old->focus_data);
}

int WM_PAGE_MANAGER::monitor(bool blit)
{
  // 1. The whole frame runs with the input state locked.
  lock_input_state();
  if (!key_queue.keys)
    reset_key_buffer(10);
  trace_mark(page_change_trace, "Back in monitor");
  wm_detail::PAGE_TIMING& timing = page_timing();
  timed_start(timing.monitor);

  // 2.
  wm_get_back_buffer();
  if (stored_screen_width == 0 || stored_screen_height == 0) {
    stored_screen_width = int16(get_screen_width(0));
    stored_screen_height = int16(get_screen_height(0));
  }
  cursor_request = cursor_shapes_enabled ? 0 : -1;
  focus_seen = false;

  // 3. Simulated mouse.
  const bool simulated = sim_mouse_x != -1 && sim_mouse_y != -1;
  const int16 real_x = input_state.mouse_x, real_y = input_state.mouse_y;
  const bool real_left = (input_state.mouse_buttons & 1) != 0;
  if (simulated) {
    input_state.last_input_time = int32(std::time(nullptr));
    input_state.mouse_x = sim_mouse_x;
    input_state.mouse_y = sim_mouse_y;
    set_mouse_button(INPUT_BUTTON_LEFT, sim_mouse_left);
  }

  // 4. Tab moves the focus.
  if (key_queue.last_raw_key == OS_KEY_TAB) {
    get_last_key();
    const bool shift = is_key_down(OS_KEY_SHIFT) || is_key_down(OS_KEY_RIGHT_SHIFT);
    const bool command = is_key_down(OS_KEY_COMMAND) || is_key_down(OS_KEY_CONTROL);
    if (shift)
      command ? focus_area_backward() : focus_previous();
    else
      command ? focus_area_forward() : focus_next();
  }

  // 5. Update pass, last area first.
  int action = 0;
  bool setup_due = false;
  for (int j = area_count - 1; j >= 0; --j) {
    set_current_area(j);
    WM_PAGE_AREA& area = areas[j];
    WM_MANAGER* root = area.root;
    if (!area.current_record().setup && area.pending.setup) {
      root->show(false);
      action = WMM_GOTO_PAGE;
      setup_due = true;
    }
    if (area.rebuild_request && root->visible) {
      area.rebuild_request = false;
      if (WM_PAGE_LEAVE_FUNCTION leave = area.current_record().leave)
        leave();
      root->delete_children(false, true, true);
      setup_due = true;
      if (area.current_record().setup) {
        trace_mark(page_change_trace, "Page setup starting...", true);
        run_setup(&area);
        trace_mark(page_change_trace, "Page setup complete...", true);
      }
    }
    if (action == 0) {
      trace_mark(page_change_trace, "Page update starting...", true);
      timed_start(timing.page_update);
      const int r = root->animate(false);
      timed_stop(timing.page_update);
      trace_mark(page_change_trace, "Page update complete...", true);
      trace_mark(page_change_trace, "Page draw starting...");
      timed_start(timing.drawing);
      check_for_draw(this);
      timed_stop(timing.drawing);
      trace_mark(page_change_trace, "Page draw complete...");
      if (unsigned(r) >= 2u) {
        action = r;
        setup_due = true;
      }
    }
  }

  // 6. The popups' update pass.
  if (action == 0 && area_count > 0 && areas[0].root) {
    trace_mark(page_change_trace, "Page update starting...", true);
    timed_start(timing.page_update);
    action = areas[0].root->animate(true);
    timed_stop(timing.page_update);
    trace_mark(page_change_trace, "Page update complete...", true);
  }

  // 7. Input pass: the topmost visible popup, else the areas from the last.
  int acting = 0;
  auto run_page_monitor = [&](WM_PAGE_AREA& area) {
    trace_mark(page_change_trace, "Page monitor starting...", true);
    timed_start(timing.page_monitor);
    action = area.current_record().page_monitor();
    timed_stop(timing.page_monitor);
    trace_mark(page_change_trace, "Page monitor complete...", true);
  };
  auto run_root_monitor = [&](WM_PAGE_AREA& area) {
    trace_mark(page_change_trace, "Page monitor starting...", true);
    timed_start(timing.page_monitor);
    action = area.root->monitor();
    timed_stop(timing.page_monitor);
    trace_mark(page_change_trace, "Page monitor complete...", true);
  };
  if (!setup_due && area_count > 0) {
    if (WM_SCREEN_OBJECT::count_visible_popups() > 0) {
      WM_SCREEN_OBJECT* top = WM_SCREEN_OBJECT::top_visible_popup(0);
      const int16 popup_layer = top ? top->layer : -1;
      if (popup_layer == -1) {
        debug_break();
      } else {
        acting = popup_layer < -1 ? -2 - popup_layer : popup_layer;
        if (acting >= area_count)
          acting = 0;
        set_current_area(acting);
        WM_PAGE_AREA& area = areas[acting];
        if (area.current_record().page_monitor)
          run_page_monitor(area);
        if (action == 0)
          run_root_monitor(area);
      }
    } else {
      for (int j = area_count - 1; j >= 0 && action == 0; --j) {
        set_current_area(j);
        WM_PAGE_AREA& area = areas[j];
        if (area.root->visible && area.current_record().page_monitor) {
          run_page_monitor(area);
          acting = j;
        }
        if (action == 0) {
          run_root_monitor(area);
          acting = j;
        }
      }
    }
  }

  // 8.
  set_current_area(acting);
  if (page_change_trace.is_running()) {
    page_change_trace.stop();
    page_change_trace.write_report();
  }

  // 9. Carry out the action code for the acting area.
  switch (action) {
    case WMM_CLOSE_ALL_DIALOGS:
      close_all_dialogs(false);
      break;
    case WMM_REFRESH_PAGE:
    case WMM_REBUILD_PAGE:
    case WMM_CLOSE_DIALOG_REFRESH_PAGE:
    case WMM_REBUILD_PAGE_CLOSE_DIALOGS: {
      const int code = action;
      request_busy_cursor();
      WM_PAGE_AREA& area = areas[acting];
      if (WM_PAGE_LEAVE_FUNCTION leave = area.current_record().leave)
        leave();
      area.root->delete_children(code != WMM_REFRESH_PAGE, true, true);
      action = 0;
      run_setup(&area);
      if (code == WMM_REBUILD_PAGE_CLOSE_DIALOGS)
        close_all_dialogs(false);
      break;
    }
    case WMM_REFRESH_ALL_PAGES:
    case WMM_REBUILD_ALL_PAGES:
    case WMM_CLOSE_DIALOG_REFRESH_ALL_PAGES:
    case WMM_REBUILD_ALL_PAGES_CLOSE_DIALOGS: {
      const int code = action;
      request_busy_cursor();
      for (int k = 0; k < area_count; ++k) {
        const int a = (acting + k) % area_count;
        set_current_area(a);
        WM_PAGE_AREA& area = areas[a];
        if (!area.root->visible)
          continue;
        if (WM_PAGE_LEAVE_FUNCTION leave = area.current_record().leave)
          leave();
        area.root->delete_children(k == 0 && code != WMM_REFRESH_ALL_PAGES, true, true);
        run_setup(&area);
      }
      action = 0;
      if (code == WMM_REBUILD_ALL_PAGES_CLOSE_DIALOGS)
        close_all_dialogs(false);
      break;
    }
    case WMM_CLOSE_ALL_POPUPS:
      if (area_count > 0)
        areas[0].root->delete_children(true, false, false);
      action = 0;
      break;
    default:
      if (is_page_change_code(action)) {
        page_change_trace.start();
        request_busy_cursor();
        focus_seen = true;
        RUFT_STRING text;
        text.format("Changing page: %s", get_action_code_name(action));
        trace_mark(page_change_trace, text.c_str());
        timed_start(timing.changing_page);
        run_transition(action, acting);
        timed_stop(timing.changing_page);
      }
      break;
  }

  // 10. Follow a change of the window size.
  if (screen_tracking_enabled) {
    const int16 w = int16(get_screen_width(0)), h = int16(get_screen_height(0));
    if (w != stored_screen_width || h != stored_screen_height) {
      stored_screen_width = w;
      stored_screen_height = h;
      for (IMAGE& image : screen_images)
        if (image.height > 0)
          wm_detail::image_scale(&image, w, h, !image_fast_scaling);
      if (area_count > 0) {
        invalidate_screen(areas[0].root);
        for (int j = area_count - 1; j >= 0; --j) {
          set_current_area(j);
          WM_PAGE_AREA& area = areas[j];
          area.rebuild_request = false;
          if (WM_PAGE_LEAVE_FUNCTION leave = area.current_record().leave)
            leave();
          area.root->delete_children(false, true, true);
          run_setup(&area);
        }
      }
    }
  }

  // 11. A focus that nobody saw this frame moves on, or is dropped.
  if (!focus_seen && action != WMM_HANDLED)
    drop_focus_if_unclaimed();

  // 12-13.
  draw_with_marks();
  if (blit) {
    timed_start(timing.blitting);
    blit_to_window(-1);
    timed_stop(timing.blitting);
    trace_mark(page_change_trace, "blit_to_window() complete");
  }

  // 14.
  if (simulated) {
    input_state.mouse_x = real_x;
    input_state.mouse_y = real_y;
    set_mouse_button(INPUT_BUTTON_LEFT, real_left);
    input_state.last_input_time = int32(std::time(nullptr));
  }
  if (cursor_shapes_enabled && cursor_request >= 0 && cursor_request <= 6 && cursor_request != current_cursor_shape) {
    current_cursor_shape = cursor_request;
    set_cursor_shape(cursor_request, false);
  }
  timed_stop(timing.monitor);
  trace_mark(page_change_trace, "Leaving montior");
  unlock_input_state();
  return action;
}
