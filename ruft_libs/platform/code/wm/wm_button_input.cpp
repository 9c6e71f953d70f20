// WM_BUTTON::monitor: the shared input state turned into button events,
// drags, mouse-over notices, the tooltip and the pointer shape.
#include "back_buffer.h"
#include "input.h"
#include "wm/wm_button.h"
#include "wm/wm_draw.h"
#include "wm/wm_page_manager.h"
#include "wm/wm_script.h"
#include "wm_internal.h"

namespace {

WM_SCREEN_OBJECT* object_under(int16 px, int16 py)
{
  return the_page_manager ? the_page_manager->find_object_at(px, py) : nullptr;
}

// Keeps a tooltip of the size wholly on screen 0.
void clamp_to_screen(int* px, int* py, int w, int h)
{
  const int sw = get_screen_width(0), sh = get_screen_height(0);
  if (*px + w >= sw)
    *px = sw - w;
  if (*py + h >= sh)
    *py = sh - h;
  if (*px < 0)
    *px = 0;
  if (*py < 0)
    *py = 0;
}

// Edge rule shared by Return and the hot key: a fresh key counts from the
// second monitor that sees it as the last raw key, then while it is held.
bool key_edge(bool held, bool was_counted, int key_code, bool* seen)
{
  if (!held) {
    *seen = false;
    return false;
  }
  if (was_counted)
    return true;
  if (key_queue.last_raw_key != key_code) {
    *seen = false;
    return false;
  }
  if (!*seen) {
    *seen = true;
    return false;
  }
  return true;
}

}  // namespace

void WM_BUTTON::hide_tooltip_path()
{
  if (tooltip && tooltip->visible && WM_SCREEN_OBJECT::is_popup(tooltip)) {
    tooltip->hide(false, false);
    remove_popup(tooltip, false, false);
    WM_SCREEN_OBJECT* under = object_under(input_state.mouse_x, input_state.mouse_y);
    if (under && under != this && (under->kind & WMK_BUTTON)) {
      // The next button shows its tooltip without a new delay.
      WM_BUTTON* next = static_cast<WM_BUTTON*>(under);
      next->tooltip_time = tooltip_time;
      next->tooltip_anchor_x = x;
      next->tooltip_anchor_y = y;
    }
  }
  tooltip_anchor_x = tooltip_anchor_y = -1;
}

void WM_BUTTON::monitor_tooltip(int16 px, int16 py, bool /*inside*/, bool pressed_now)
{
  const uint32 now = animate_time;
  const int tw = tooltip->get_width(), th = tooltip->get_height();
  const bool shown = tooltip->visible && WM_SCREEN_OBJECT::is_popup(tooltip);
  if (!enabled) {
    hide_tooltip_path();
    return;
  }
  if (tooltip_mode == 0) {
    if (!contains_point(px, py)) {
      hide_tooltip_path();
    } else if (tooltip_anchor_x == -1 || pressed_now) {
      tooltip->hide(false, false);
      remove_popup(tooltip, false, false);
      tooltip_time = now;
      tooltip_anchor_x = px;
      tooltip_anchor_y = py;
    } else if (!WM_SCREEN_OBJECT::is_popup(tooltip) && tooltip_time + tooltip_delay < now) {
      int tx = tooltip_anchor_x, ty = tooltip_anchor_y - th;
      clamp_to_screen(&tx, &ty, tw, th);
      add_popup(tooltip, false);
      tooltip->show(false);
      tooltip->move_to(int16(tx), int16(ty));
    } else if (px != tooltip_anchor_x || py != tooltip_anchor_y) {
      tooltip_anchor_x = px;
      tooltip_anchor_y = py;
      int tx = px, ty = py - th;
      clamp_to_screen(&tx, &ty, tw, th);
      tooltip->move_to(int16(tx), int16(ty));
    }
    return;
  }
  if (pressed) {
    if (!shown) {
      saved_focus = focus_object;
      int tx = x + (width - tw) / 2, ty = y - th;
      clamp_to_screen(&tx, &ty, tw, th);
      add_popup(tooltip, false);
      tooltip->show(false);
      tooltip->move_to(int16(tx), int16(ty));
    }
  } else if (shown) {
    tooltip->hide(false, false);
    remove_popup(tooltip, false, false);
    focus_object = saved_focus;  // straight back, without the change notices
    tooltip_anchor_x = tooltip_anchor_y = -1;
  }
}

// The listing lasts from the first move of a drag (drag_started) to its end;
// the popups may have been closed, and this taken off the list, meanwhile.
void WM_BUTTON::end_drag_listing()
{
  if (!drag_started)
    return;
  keep = keep_before_drag;
  if (WM_SCREEN_OBJECT::is_popup(this)) {
    popup_list.remove(this);
    invalidate();
  }
}

int WM_BUTTON::monitor()
{
  lock_input_state();
  struct UNLOCK {
    ~UNLOCK() { unlock_input_state(); }
  } unlock;

  const uint32 now = animate_time;
  if (!key_queue.keys)
    reset_key_buffer(10);
  const int16 px = input_state.mouse_x, py = input_state.mouse_y;
  const int32 buttons = input_state.mouse_buttons;
  bool pressed_now = (buttons & 1) != 0;

  bool inside = hit_callback ? hit_callback(this, px, py, hit_data1, hit_data2) : contains_point(px, py);
  if (slide_press)
    armed = pressed_now && inside;
  if (was_down == -1)
    was_down = inside ? 1 : 0;

  const bool ret = key_edge(is_key_down(activation_key), return_down, activation_key, &return_seen);
  bool hk;
  if (key_override_active)
    hk = key_override_down;
  else if (hot_key == -1)
    hk = false;
  else
    hk = key_edge(is_key_down(hot_key), hot_key_down, hot_key, &hot_key_seen);

  bool right = false, hover_mode = false;
  if ((focus_object == this || is_default) && (ret || return_down)) {
    pressed_now = ret;
    inside = true;
  } else if (hk || hot_key_down) {
    pressed_now = hk;
    inside = true;
  } else {
    right = (buttons & 2) != 0;
    hover_mode = trigger_mode == WM_TRIGGER_AUTO_ACTIVATE;
  }
  return_down = ret;
  hot_key_down = hk;

  if (hover_mode) {
    if (pressed_now && inside)
      return 0;
    pressed = inside;
    pressed_now = inside;
  }

  if (int r = WM_SCREEN_OBJECT::monitor())
    return r;
  if (!visible)
    return 0;

  // Drags of the button itself.
  if (drag_callback) {
    const bool left_edge = pressed_now && was_down != 1;
    const bool right_edge = right_button_drags && right && !was_right_down;
    if (inside && (left_edge || right_edge)) {
      drag_x = px;
      drag_y = py;
      drag_offset_x = int16(x - px);
      drag_offset_y = int16(y - py);
      drag_started = false;
      redraw();
    } else if (!(buttons & 1) && (!(buttons & 2) || !right_button_drags) && drag_x != -1) {
      redraw();
      end_drag_listing();
      int result = 0;
      WM_SCREEN_OBJECT* target = object_under(px, py);
      if (x - drag_offset_x == px && y - drag_offset_y == py) {
        if (drag_event_mask & WM_DRAG_DROPPED_IN_PLACE)
          result = drag_callback(this, target, px, py, WM_DRAG_DROPPED_IN_PLACE, drag_data1, drag_data2);
      } else if (target == this) {
        if (drag_event_mask & WM_DRAG_DROPPED_ON_SELF)
          result = drag_callback(this, this, px, py, WM_DRAG_DROPPED_ON_SELF, drag_data1, drag_data2);
      } else {
        if (drag_event_mask & WM_DRAG_DROPPED_ON_OTHER)
          result = drag_callback(this, target, px, py, WM_DRAG_DROPPED_ON_OTHER, drag_data1, drag_data2);
        armed = false;
      }
      drag_x = drag_y = -1;
      drag_started = false;
      if (result)
        return result;
    } else if (drag_x != -1 && (px != drag_x || py != drag_y)) {
      const int16 dx = int16(drag_x + drag_offset_x), dy = int16(drag_y + drag_offset_y);
      invalidate_rect(this, dx, dy, int16(dx + width - 1), int16(dy + height - 1));
      drag_x = px;
      drag_y = py;
      int result = 0;
      if (!drag_started) {
        // Listed as a popup so that it is drawn above everything. While
        // listed it is also still a child: kept, so that closing the popups
        // (even from the callback below) hides it instead of deleting it
        // under its parent.
        if (!WM_SCREEN_OBJECT::is_popup(this))
          wm_detail::list_append(popup_list, this);
        keep_before_drag = keep;
        keep = true;
        drag_started = true;
        if (drag_event_mask & WM_DRAG_STARTED)
          result = drag_callback(this, object_under(px, py), px, py, WM_DRAG_STARTED, drag_data1, drag_data2);
      }
      redraw();
      if (result)
        return result;
    }
  }

  if (tooltip)
    monitor_tooltip(px, py, inside, pressed_now);

  if (state_callback) {
    const uint8 new_state = state_callback(this, state_data);
    if (new_state != state)
      set_state(new_state);
  }

  if (!enabled)
    return 0;

  if (inside != mouse_over) {
    mouse_over = inside;
    if (over_callback)
      over_callback(this, inside, over_data1, over_data2);
    if (state_images[WM_BUTTON_OVER].is_loaded() || (mouse_over_colour >> 24) || (mouse_over_text_colour >> 24) ||
        over_icon.width != 0)
      redraw();
  }

  if ((trigger_mode == WM_TRIGGER_AUTO_DEPRESS || slide_press) && inside != pressed &&
      (pressed_now || trigger_mode != WM_TRIGGER_NORMAL)) {
    pressed = inside;
    redraw();
  }

  int ev = 0;
  if (inside || hover_mode) {
    if (pressed_now && was_down != 1) {
      armed = true;
      repeating = false;
      press_time = now;
      set_focus();
      ev = WM_EVENT_PRESS;
    } else if (!pressed_now && was_down == 1 && (armed || slide_press)) {
      armed = false;
      ev = (repeating && !slide_press) ? 0 : WM_EVENT_RELEASE;
      repeating = false;
      press_time = 0;
    }
  }
  if ((event_mask & WM_EVENT_RELEASE_OUTSIDE) && !inside && was_down == 1 && !pressed_now && armed) {
    armed = false;
    ev = WM_EVENT_RELEASE_OUTSIDE;
  }
  if ((event_mask & WM_EVENT_REPEAT) && (hover_mode || pressed_now) && inside && (armed || slide_press)) {
    const uint32 delay = repeating ? WM_BUTTON_REPEAT_INTERVAL : WM_BUTTON_REPEAT_DELAY;
    if (press_time + delay < now) {
      repeating = true;
      press_time = now;
      ev = WM_EVENT_REPEAT;
    }
  }

  int result = 0;
  if (ev) {
    if (trigger_mode == WM_TRIGGER_NORMAL)
      pressed = pressed_now;
    if (event_mask & ev) {
      in_release_event = ev == WM_EVENT_RELEASE || ev == WM_EVENT_RELEASE_OUTSIDE;
      result = fire_callback(this);
      in_release_event = false;
      if (result == 0 && !slide_press)
        result = WMM_HANDLED;
    }
    if (state_callback)
      state = state_callback(this, state_data);
    if (visible)
      redraw();
  }

  // The key standing in for the left button counts as the left button here,
  // so a held Return keeps its press until it is released.
  if (!pressed_now && pressed && trigger_mode == WM_TRIGGER_NORMAL) {
    pressed = false;
    armed = false;
    if (visible)
      redraw();
  }

  if (cursor_shapes_enabled && the_page_manager) {
    if (drag_x != -1) {
      if (set_cursor_shape(CURSOR_CLOSED_HAND, true))
        the_page_manager->cursor_request = CURSOR_CLOSED_HAND;
      else if (set_cursor_shape(CURSOR_OPEN_HAND, true))
        the_page_manager->cursor_request = CURSOR_OPEN_HAND;
    } else if (inside && (over_callback || drag_callback || callback || right_callback)) {
      const int shape = drag_callback ? CURSOR_OPEN_HAND : CURSOR_POINTING_HAND;
      if (set_cursor_shape(shape, true))
        the_page_manager->cursor_request = int8(shape);
    }
  }

  was_down = pressed_now ? 1 : 0;
  was_right_down = right;
  if (!pressed_now)
    armed = false;
  return result;
}
