// WM_MENU: a button that opens a floating menu beside itself, flipping side
// when the popup does not fit, and the rings of grouped menus (menu bars).
#include "wm/wm_menu.h"

#include <new>

#include "back_buffer.h"
#include "input.h"
#include "wm/wm_floating_menu.h"
#include "wm/wm_grid.h"
#include "wm/wm_page_manager.h"
#include "wm_internal.h"

int32 wm_menu_trigger_setting = 0;

namespace {

void display_rect(int16* left, int16* top, int16* right, int16* bottom)
{
  *left = 0;
  *top = 0;
  *right = int16(get_screen_width(0) - 1);
  *bottom = int16(get_screen_height(0) - 1);
  if (the_page_manager)
    the_page_manager->get_display_rect(left, top, right, bottom);
}

void hide_popup_tree(WM_FLOATING_MENU* popup)
{
  if (popup)
    popup->hide_recursive();
}

}  // namespace

WM_MENU::WM_MENU(int16 left, int16 top, int16 right, int16 bottom, const char* text, int popup_direction,
                 WM_STYLE_SET* button_style, WM_STYLE_SET* popup_frame_style, WM_STYLE_SET* entry_style,
                 WM_STYLE_SET* alternate_entry_style, WM_STYLE_SET* separator_style, WM_STYLE_SET* up_arrow_style,
                 WM_STYLE_SET* down_arrow_style, const WM_DIALOG_ANIMATION* settings,
                 WM_STYLE_SET* submenu_frame_style, WM_STYLE_SET* scroll_bar_style)
    : WM_BUTTON(left, top, right, bottom, button_style, text, nullptr, &toggle_callback, nullptr, nullptr,
                WM_EVENT_PRESS)
{
  data1 = this;
  direction = popup_direction;
  open = false;
  container = nullptr;
  open_callback = nullptr;
  x_gap = button_style ? button_style->x_spacing : 0;
  y_gap = button_style ? button_style->y_spacing : 0;
  if (x_gap < 0)
    x_gap = 0;
  if (y_gap < 0)
    y_gap = 0;

  if (entry_style) {
    entry_style_copy.copy_from(entry_style);
  } else {
    entry_style_copy.set_defaults();
    entry_style_copy.ssf_flags = ssf_left_justify_text;
    entry_style_copy.ssef_flags = ssef_auto_depress;
    if (popup_frame_style) {
      entry_style_copy.fg_colour = popup_frame_style->fg_colour;
      entry_style_copy.bg_colour = popup_frame_style->bg_colour;
      entry_style_copy.highlight_colour = popup_frame_style->highlight_colour;
      entry_style_copy.highlight_text_colour = popup_frame_style->highlight_text_colour;
      entry_style_copy.font_id = popup_frame_style->font_id;
      entry_style_copy.font_x_sz = popup_frame_style->font_x_sz;
      entry_style_copy.font_y_sz = popup_frame_style->font_y_sz;
    }
  }

  popup = new (std::nothrow) WM_FLOATING_MENU(
      x, y, nullptr, popup_frame_style, popup_frame_style, &entry_style_copy, alternate_entry_style, false, true,
      separator_style, up_arrow_style, down_arrow_style, settings ? settings : &WM_MENU_DEFAULT_ANIMATION,
      submenu_frame_style, scroll_bar_style);
  if (popup) {
    const WM_STYLE_SET& f = popup->frame_style;
    popup->minimum_width =
        int16(width - f.border_left_gap - f.border_right_gap - f.cell_left_gap - f.cell_right_gap);
    popup->owner_menu = this;
    popup->hide(false, true);
  }

  if (wm_menu_trigger_setting == 1 || wm_menu_trigger_setting == 2) {
    trigger_mode = wm_menu_trigger_setting == 1 ? WM_TRIGGER_NORMAL : WM_TRIGGER_AUTO_ACTIVATE;
    if (visible)
      redraw();
  }
  kind |= WMK_MENU;
  place_popup();
}

WM_MENU::~WM_MENU()
{
  leave_group();
  if (popup) {
    if (WM_SCREEN_OBJECT::is_popup(popup))
      remove_popup(popup, false, false);
    popup->keep = false;
    popup->parent = nullptr;
    if (!popup->first_parent)
      popup->first_parent = this;  // owned from the start: not a leak report
    delete popup;
    popup = nullptr;
  }
  open = false;
}

// ---------------------------------------------------------------------------
// Items
// ---------------------------------------------------------------------------

WM_BUTTON* WM_MENU::add_item(const char* text, WM_CALLBACK item_callback, void* item_data1, void* item_data2,
                             bool separator_before)
{
  if (!popup)
    return nullptr;
  WM_BUTTON* item = popup->add_item(text, item_callback, item_data1, item_data2, separator_before);
  place_popup();
  return item;
}

WM_MENU* WM_MENU::add_submenu(const char* text, bool separator_before, bool arrow, WM_STYLE_SET* entry_style,
                              WM_STYLE_SET* alternate_entry_style)
{
  if (!popup)
    return nullptr;
  WM_MENU* sub = popup->add_submenu(text, separator_before, arrow, entry_style, alternate_entry_style);
  place_popup();
  return sub;
}

void WM_MENU::clear_items()
{
  if (!popup)
    return;
  popup->clear_items();
  place_popup();
}

void WM_MENU::place_popup()
{
  if (!popup)
    return;
  int16 left, top, right, bottom;
  display_rect(&left, &top, &right, &bottom);
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int bx = get_x(), by = get_y(), w = width, h = height;
    const int pw = popup->width, ph = popup->height;
    int px = bx, py = by;
    switch (direction) {
      case WM_MENU_ABOVE:
        py = by - y_gap - ph;
        break;
      case WM_MENU_LEFT:
        px = bx - x_gap - pw;
        break;
      case WM_MENU_RIGHT:
        px = bx + w + x_gap;
        break;
      default:
        py = by + h + y_gap;
        break;
    }
    popup->move_to(int16(px), int16(py));
    popup->relayout();
    if (attempt == 1)
      break;
    const int pw2 = popup->width, ph2 = popup->height;
    int flipped = direction;
    switch (direction) {
      case WM_MENU_BELOW:
        if (by + h + y_gap + ph2 > bottom && by - y_gap - ph2 > top)
          flipped = WM_MENU_ABOVE;
        break;
      case WM_MENU_ABOVE:
        if (by + h + y_gap + ph2 < bottom && by - y_gap - ph2 < top)
          flipped = WM_MENU_BELOW;
        break;
      case WM_MENU_LEFT:
        if (bx - x_gap - pw2 < left && bx + x_gap + w + pw2 < right)
          flipped = WM_MENU_RIGHT;
        break;
      default:
        if (bx - x_gap - pw2 > left && bx + x_gap + w + pw2 > right)
          flipped = WM_MENU_LEFT;
        break;
    }
    if (flipped == direction)
      break;
    direction = flipped;
  }
}

// ---------------------------------------------------------------------------
// Opening and closing
// ---------------------------------------------------------------------------

int WM_MENU::toggle_callback(WM_SCREEN_OBJECT* object, void* data1, void*)
{
  WM_MENU* menu = static_cast<WM_MENU*>(data1 ? data1 : object);
  menu->toggle();
  return 0;
}

void WM_MENU::toggle()
{
  if (!popup)
    return;
  if (WM_SCREEN_OBJECT::is_popup(popup) && popup->visible && popup->drawn) {
    popup->close_animated(!popup->keep);
    return;
  }
  open_popup_now();
}

void WM_MENU::open_popup_now()
{
  if (open_callback)
    open_callback(this, open_data1, open_data2);
  if (!WM_SCREEN_OBJECT::is_popup(popup))
    add_popup(popup, false);
  popup->reset_entries();
  popup->show(true);
  place_popup();
  open = true;
}

void WM_MENU::reset_button_states()
{
  pressed = false;
  armed = false;
  mouse_over = false;
  repeating = false;
  if (visible)
    redraw();
}

int WM_MENU::monitor()
{
  if (open && popup && !popup->visible) {
    if (WM_SCREEN_OBJECT::is_popup(popup))
      remove_popup(popup, false, false);
    open = false;
  }
  return WM_BUTTON::monitor();
}

int WM_MENU::animate(bool popups)
{
  lock_input_state();
  if (!visible) {
    unlock_input_state();
    return 0;
  }
  const int base = WM_BUTTON::animate(popups);
  if (base != 0) {
    unlock_input_state();
    return base;
  }
  const bool at_rest = popup && popup->visible && popup->alpha == popup->alpha_to &&
                       popup->x == popup->slide_to_x && popup->y == popup->slide_to_y;
  const int16 mx = input_state.mouse_x, my = input_state.mouse_y;
  if (open && at_rest && !contains_point(mx, my) && !popup->contains_point_deep(mx, my)) {
    WM_MENU* other = group_member_at(mx, my);
    if (other && other != this && other->enabled) {
      // Switch the open menu of the bar at once.
      popup->immediate = true;
      popup->close_animated(!popup->keep);
      popup->hide_recursive();
      reset_button_states();
      if (other->popup) {
        other->place_popup();
        if (other->open_callback)
          other->open_callback(other, other->open_data1, other->open_data2);
        other->popup->hide(false, true);
        other->popup->immediate = true;
        if (!WM_SCREEN_OBJECT::is_popup(other->popup))
          other->add_popup(other->popup, false);
        other->popup->reset_entries();
        other->popup->show(true);
        other->open = true;
        other->pressed = true;
        other->redraw();
      }
    } else if (trigger_mode == WM_TRIGGER_AUTO_ACTIVATE && container && container->contains_point(mx, my)) {
      // A sub-menu closes when the pointer moves elsewhere in its parent menu.
      hide_popup_tree(popup);
      reset_button_states();
    }
  }
  unlock_input_state();
  return 0;
}

void WM_MENU::hide(bool popups, bool children)
{
  WM_BUTTON::hide(popups, children);
  hide_popup_tree(popup);
}

void WM_MENU::move_to(int16 new_x, int16 new_y)
{
  if (new_x == x && new_y == y)
    return;
  WM_BUTTON::move_to(new_x, new_y);
  place_popup();
}

void WM_MENU::resize(int16 new_width, int16 new_height, bool with_children)
{
  if (new_width == width && new_height == height)
    return;
  WM_BUTTON::resize(new_width, new_height, with_children);
  if (!popup)
    return;
  const WM_STYLE_SET& f = popup->frame_style;
  popup->minimum_width = int16(width - f.border_left_gap - f.border_right_gap - f.cell_left_gap - f.cell_right_gap);
  const bool was_visible = popup->visible;
  popup->relayout();
  if (was_visible)
    popup->show(true);
  place_popup();
}

void WM_MENU::set_layer(int16 new_layer)
{
  WM_BUTTON::set_layer(new_layer);
  if (popup)
    popup->set_layer(new_layer);
}

void WM_MENU::render()
{
  // The button draws itself only, never its popup.
  WM_FLOATING_MENU* saved = popup;
  popup = nullptr;
  WM_BUTTON::render();
  popup = saved;
}

void WM_MENU::set_hot_key(int key_code)
{
  WM_BUTTON::set_hot_key(key_code);
  if (popup)
    popup->hot_key = key_code;
}

// ---------------------------------------------------------------------------
// Groups
// ---------------------------------------------------------------------------

void WM_MENU::leave_group()
{
  if (!group_next)
    return;
  WM_MENU* next = group_next;
  WM_MENU* previous = group_previous;
  if (next == previous) {
    // A ring of two: the other member stays alone.
    next->group_next = next->group_previous = nullptr;
  } else {
    previous->group_next = next;
    next->group_previous = previous;
  }
  group_next = group_previous = nullptr;
}

void WM_MENU::join_group(WM_MENU* other)
{
  if (!other || other == this)
    return;
  leave_group();
  if (!other->group_next) {
    other->group_next = other->group_previous = this;
    group_next = group_previous = other;
    return;
  }
  // Inserted just before other.
  WM_MENU* before = other->group_previous;
  before->group_next = this;
  group_previous = before;
  group_next = other;
  other->group_previous = this;
}

WM_MENU* WM_MENU::group_member_at(int16 px, int16 py)
{
  if (!group_next)
    return nullptr;
  if (contains_point(px, py))
    return this;
  for (WM_MENU* m = group_next; m && m != this; m = m->group_next)
    if (m->contains_point(px, py))
      return m;
  return nullptr;
}
