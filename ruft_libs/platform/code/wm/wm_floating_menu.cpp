// WM_FLOATING_MENU: the popup list of a menu (a dialog holding a one-column
// grid of items, sub-menus and separators).
#include "wm/wm_floating_menu.h"

#include <cctype>
#include <cstring>
#include <new>

#include "back_buffer.h"
#include "input.h"
#include "platform.h"
#include "wm/wm_button.h"
#include "wm/wm_draw.h"
#include "wm/wm_grid.h"
#include "wm/wm_manager.h"
#include "wm/wm_menu.h"
#include "wm/wm_page_manager.h"
#include "wm/wm_script.h"
#include "wm/wm_scrollbar.h"
#include "wm_internal.h"

WM_FLOATING_MENU* monitored_floating_menu = nullptr;
::colour wm_floating_menu_separator_colour = 0xFF808080u;

namespace {

WM_STYLE_SET* owned_copy(const WM_STYLE_SET* style)
{
  return style ? new (std::nothrow) WM_STYLE_SET(*style) : nullptr;
}

// Redraws an object only while it is shown (show would make a hidden one visible).
void repaint(WM_SCREEN_OBJECT* object)
{
  if (object && object->visible)
    object->show(false);
}

void reset_button(WM_BUTTON* button)
{
  if (!button)
    return;
  button->pressed = false;
  button->armed = false;
  button->mouse_over = false;
  button->repeating = false;
  repaint(button);
}

bool starts_with_ignoring_case(const char* text, const char* prefix)
{
  if (!text || !prefix)
    return false;
  for (; *prefix; ++prefix, ++text) {
    if (!*text)
      return false;
    if (std::tolower(static_cast<unsigned char>(*text)) != std::tolower(static_cast<unsigned char>(*prefix)))
      return false;
  }
  return true;
}

bool is_nav_key(int key)
{
  return key == OS_KEY_HOME || key == OS_KEY_PAGE_UP || key == OS_KEY_END || key == OS_KEY_PAGE_DOWN;
}

}  // namespace

WM_FLOATING_MENU::WM_FLOATING_MENU(int16 mx, int16 my, const char* menu_title, WM_STYLE_SET* frame,
                                   WM_STYLE_SET* title_look, WM_STYLE_SET* body_look, WM_STYLE_SET* alternate,
                                   bool can_drag, bool keep_menu, WM_STYLE_SET* separator,
                                   WM_STYLE_SET* up_arrow, WM_STYLE_SET* down_arrow,
                                   const WM_DIALOG_ANIMATION* settings, WM_STYLE_SET* submenu_frame,
                                   WM_STYLE_SET* scroll_bar_style)
    : WM_DIALOG(mx, my, 50, 50, menu_title, frame, title_look, body_look,
                settings ? settings : &WM_FLOATING_MENU_DEFAULT_ANIMATION)
{
  menu_draggable = can_drag;
  keep = keep_menu;
  kind |= WMK_FLOATING_MENU;
  if (alternate) {
    own_alternate_style.copy_from(alternate);
    alternate_style = &own_alternate_style;
  } else {
    alternate_style = &body_style;
  }
  separator_style = owned_copy(separator);
  up_arrow_style = owned_copy(up_arrow);
  down_arrow_style = owned_copy(down_arrow);
  submenu_frame_style = owned_copy(submenu_frame);
  separator_colour = wm_floating_menu_separator_colour;

  grid_style.set_defaults();
  grid_style.ssf_flags = 0;
  grid_style.y_spacing = 0;
  if (!scroll_bar_style)
    grid_style.ssef_flags = ssef_grid_scroll_by_line | ssef_grid_no_scrollbar;
  has_scroll_bar = scroll_bar_style != nullptr;

  const int font_y = frame_style.font_y_sz == -1 ? wm_font_image()->current_font_height : frame_style.font_y_sz;
  int row_height = font_y + frame_style.cell_top_gap + frame_style.cell_bottom_gap;
  if (frame_style.y_spacing >= 0)
    row_height += frame_style.y_spacing;
  const int16 widths[1] = {1};
  grid = new (std::nothrow) WM_GRID(0, 0, 50, 50, int16(row_height), 1, widths, &grid_style,
                                    scroll_bar_style ? scroll_bar_style : &grid_style, nullptr, nullptr, nullptr);
  if (grid) {
    grid->keyboard_navigation = false;
    add_child(grid, true);
  }
}

WM_FLOATING_MENU::~WM_FLOATING_MENU()
{
  if (monitored_floating_menu == this)
    monitored_floating_menu = nullptr;
  remove_arrows();
  delete up_arrow;
  delete down_arrow;
  up_arrow = down_arrow = nullptr;
  delete separator_style;
  delete up_arrow_style;
  delete down_arrow_style;
  delete submenu_frame_style;
  separator_style = up_arrow_style = down_arrow_style = submenu_frame_style = nullptr;
}

// ---------------------------------------------------------------------------
// Entries
// ---------------------------------------------------------------------------

WM_SCREEN_OBJECT* WM_FLOATING_MENU::get_entry(int16 index)
{
  if (!grid || index < 0 || index >= entry_count)
    return nullptr;
  if (saved_top_entry && index == up_arrow_row)
    return saved_top_entry;
  if (saved_bottom_entry && index == down_arrow_row)
    return saved_bottom_entry;
  return grid->get_cell_object(0, index);
}

WM_BUTTON* WM_FLOATING_MENU::get_item(int16 index)
{
  WM_SCREEN_OBJECT* entry = get_entry(index);
  return entry && (entry->kind & WMK_BUTTON) ? static_cast<WM_BUTTON*>(entry) : nullptr;
}

bool WM_FLOATING_MENU::is_separator(WM_SCREEN_OBJECT* entry) const
{
  return entry && !(entry->kind & WMK_BUTTON);
}

int16 WM_FLOATING_MENU::entry_height(int16 index)
{
  WM_GRID::ROW* row = grid ? grid->get_row(index) : nullptr;
  return row ? int16(row->height + (grid->style.y_spacing > 0 ? grid->style.y_spacing : 0)) : 0;
}

int16 WM_FLOATING_MENU::entry_text_width(WM_SCREEN_OBJECT* entry)
{
  if (!entry)
    return 0;
  const char* text = nullptr;
  if (entry->kind & WMK_BUTTON)
    text = static_cast<WM_BUTTON*>(entry)->get_title();
  else if (entry->kind & WMK_SCRIPT)
    text = static_cast<WM_SCRIPT*>(entry)->get_shown_text();
  return body_style.get_text_width(wm_font_image(), text);
}

WM_BUTTON* WM_FLOATING_MENU::add_item(const char* text, WM_CALLBACK item_callback, void* item_data1,
                                      void* item_data2, bool separator_before)
{
  if (!text || !grid)
    return nullptr;
  if (separator_before)
    add_separator();
  WM_STYLE_SET* look = (item_counter & 1) ? alternate_style : &body_style;
  int16 x1, y1, x2, y2;
  grid->get_cell_rect(0, entry_count, &x1, &y1, &x2, &y2, grid->scroll_bar != nullptr);
  WM_BUTTON* button = new (std::nothrow)
      WM_BUTTON(x1, y1, x2, y2, look, text, nullptr, item_callback, item_data1, item_data2, WM_EVENT_RELEASE);
  if (!button)
    return nullptr;
  button->slide_press = true;
  button->focusable = grid->keyboard_navigation;
  if (!grid->set_cell_object(0, entry_count, button)) {
    delete button;
    return nullptr;
  }
  ++entry_count;
  ++item_counter;
  relayout();
  return button;
}

void WM_FLOATING_MENU::add_separator()
{
  if (!grid)
    return;
  int16 x1, y1, x2, y2;
  grid->get_cell_rect(0, entry_count, &x1, &y1, &x2, &y2, grid->scroll_bar != nullptr);
  WM_SCRIPT* line = nullptr;
  int row_height;
  if (separator_style) {
    line = new (std::nothrow) WM_SCRIPT(x1, y1, x2, y2, separator_style, "");
    row_height = 0;
    if (line) {
      for (const IMAGE* piece : {line->up_images.top, line->up_images.centre, line->up_images.bottom})
        if (piece)
          row_height += piece->height;
    }
    if (row_height < 1)
      row_height = 1;
  } else {
    const int spacing = grid->style.y_spacing > 0 ? grid->style.y_spacing : 0;
    row_height = 3 - spacing < 1 ? 1 : 3 - spacing;
    line = new (std::nothrow) WM_SCRIPT(x1, y1, x2, int16(y1 + 2), "", -1, -1, -1, &separator_colour,
                                        &separator_colour, true, 0);
    if (line)
      line->shading_type = 4;
  }
  if (!line)
    return;
  const int16 saved_height = grid->row_height;
  grid->row_height = int16(row_height);
  if (!grid->set_cell_object(0, entry_count, line)) {
    grid->row_height = saved_height;
    delete line;
    return;
  }
  grid->row_height = saved_height;
  ++entry_count;
  relayout();
}

WM_MENU* WM_FLOATING_MENU::add_submenu(const char* text, bool separator_before, bool arrow,
                                       WM_STYLE_SET* entry_look, WM_STYLE_SET* alternate_entry_look)
{
  if (!text || !grid)
    return nullptr;
  if (separator_before)
    add_separator();
  WM_STYLE_SET* button_look;
  WM_STYLE_SET* popup_entries;
  WM_STYLE_SET* popup_alternate;
  if (!(item_counter & 1)) {
    button_look = &body_style;
    popup_entries = entry_look ? entry_look : &body_style;
    popup_alternate = alternate_entry_look ? alternate_entry_look : alternate_style;
  } else {
    // Odd position: the colour pattern continues in the sub-menu.
    button_look = alternate_style;
    popup_entries = alternate_entry_look ? alternate_entry_look : alternate_style;
    popup_alternate = entry_look ? entry_look : &body_style;
  }
  int16 x1, y1, x2, y2;
  grid->get_cell_rect(0, entry_count, &x1, &y1, &x2, &y2, grid->scroll_bar != nullptr);
  WM_MENU* menu = new (std::nothrow)
      WM_MENU(x1, y1, x2, y2, text, WM_MENU_RIGHT, button_look, submenu_frame_style ? submenu_frame_style : &frame_style,
              popup_entries, popup_alternate, separator_style, up_arrow_style, down_arrow_style, nullptr,
              submenu_frame_style, nullptr);
  if (!menu)
    return nullptr;
  menu->focusable = grid->keyboard_navigation;
  if (arrow)
    menu->flags |= WM_BUTTON_RIGHT_ARROW;
  menu->container = this;
  menu->trigger_mode = WM_TRIGGER_AUTO_ACTIVATE;
  if (!grid->set_cell_object(0, entry_count, menu)) {
    delete menu;
    return nullptr;
  }
  ++entry_count;
  ++item_counter;
  if (menu->popup)
    menu->popup->minimum_width = grid->width;
  menu->place_popup();
  relayout();
  if (menu->popup)
    menu->popup->hide(false, true);
  menu->reset_button_states();
  return menu;
}

void WM_FLOATING_MENU::clear_items()
{
  remove_arrows();
  if (grid)
    grid->clear(true);
  entry_count = item_counter = 0;
  hidden_entries = 0;
  hidden_height = 0;
  last_visible_entry = 0;
  activate_key_was_down = false;
  button_was_down = false;
}

void WM_FLOATING_MENU::reset_entries()
{
  for (int16 i = 0; i < entry_count; ++i)
    reset_button(get_item(i));
  hot_key_held = true;
  just_opened = true;
  button_was_down = close_key_was_down = activate_key_was_down = false;
  was_visible = false;
  typed_prefix[0] = 0;
}

void WM_FLOATING_MENU::set_keyboard_mode(bool on)
{
  for (int16 i = 0; i < entry_count; ++i)
    if (WM_BUTTON* item = get_item(i))
      item->focusable = on;
  for (WM_SCREEN_OBJECT* extra : {static_cast<WM_SCREEN_OBJECT*>(up_arrow), static_cast<WM_SCREEN_OBJECT*>(down_arrow),
                                  saved_top_entry, saved_bottom_entry})
    if (extra)
      extra->focusable = on;
  if (grid)
    grid->keyboard_navigation = on;
}

bool WM_FLOATING_MENU::contains_point_deep(int16 px, int16 py)
{
  if (!visible)
    return false;
  if (contains_point(px, py))
    return true;
  for (int16 i = 0; i < entry_count; ++i) {
    WM_SCREEN_OBJECT* entry = get_entry(i);
    if (entry && (entry->kind & WMK_MENU)) {
      WM_MENU* sub = static_cast<WM_MENU*>(entry);
      if (sub->contains_point(px, py))
        return true;
      if (sub->popup && sub->popup->contains_point_deep(px, py))
        return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------------------
// Layout
// ---------------------------------------------------------------------------

void WM_FLOATING_MENU::relayout()
{
  if (!grid)
    return;
  int16 left = 0, top = 0, right = int16(get_screen_width(0) - 1), bottom = int16(get_screen_height(0) - 1);
  if (the_page_manager)
    the_page_manager->get_display_rect(&left, &top, &right, &bottom);
  const int display_height = bottom - top + 1;
  const int frame_x = frame_style.border_left_gap + frame_style.border_right_gap;
  const int frame_cells_x = frame_x + frame_style.cell_left_gap + frame_style.cell_right_gap;

  // 1.-2.
  int w = 0;
  if (title) {
    int16 padding = 0;
    WM_SCRIPT::get_style_padding_x(&title_style, &padding);
    w = title_style.get_text_width(wm_font_image(), get_title()) + padding;
  }
  w += frame_x;
  int h = frame_style.border_bottom_gap + grid->style.get_border_width_y() + get_title_height();

  // 3.-4.
  int offset = grid->needs_scrolling() ? grid->get_scroll_offset() : 0;
  hidden_entries = 0;
  hidden_height = 0;
  int last = entry_count - 1;
  bool stopped = false;
  const int entry_extra = body_style.get_border_width_x() + grid->style.get_border_width_x() +
                          grid->style.cell_left_gap + grid->style.cell_right_gap + frame_cells_x;
  for (int16 i = 0; i < entry_count; ++i) {
    const int eh = entry_height(i);
    const int needed = entry_extra + entry_text_width(get_entry(i));
    if (needed > w)
      w = needed;
    if (offset >= 3) {
      ++hidden_entries;
      hidden_height += eh;
      offset -= eh;
      continue;
    }
    if (stopped)
      continue;
    if (h + eh <= display_height) {
      h += eh;
      continue;
    }
    stopped = true;
    int j = i - 1;
    while (j >= hidden_entries && is_separator(get_entry(int16(j)))) {
      h -= entry_height(int16(j));
      --j;
    }
    last = j;
  }

  // 5.
  if (last > entry_count - 1)
    last = entry_count - 1;
  if (last < 0)
    last = 0;
  last_visible_entry = int16(last);
  if (minimum_width + frame_cells_x > w)
    w = minimum_width + frame_cells_x;

  // 6.
  if (hidden_entries > 0 || stopped) {
    WM_SCREEN_OBJECT* first_shown = get_entry(hidden_entries);
    if (first_shown && is_separator(first_shown) && hidden_entries < entry_count - 1) {
      const int eh = entry_height(hidden_entries);
      grid->set_scroll_row(grid->get_scroll_position() - eh);
      ++hidden_entries;
      hidden_height += eh;
      h -= eh;
    }
    if (has_scroll_bar)
      w += grid->style.grid_scrollbar_width;
  }
  const int32 remembered = grid->get_scroll_offset();

  // 7.
  WM_DIALOG::resize(int16(w), int16(h), true);
  grid->resize(int16(width - frame_cells_x),
               int16(height - frame_style.cell_bottom_gap - frame_style.border_bottom_gap - get_title_height()), true);
  grid->set_scroll_row(grid->get_scroll_maximum() - remembered);

  // 8.
  int nx = get_x(), ny = get_y();
  if (nx < left)
    nx = left;
  if (nx + width - 1 > right)
    nx = right - width + 1;
  if (ny < top)
    ny = top;
  if (ny + height - 1 > bottom)
    ny = bottom - height + 1;
  if (nx != get_x() || ny != get_y())
    move_to(int16(nx), int16(ny));

  // 9.
  place_arrows();
}

void WM_FLOATING_MENU::resize(int16 new_width, int16 new_height, bool /*with_children*/)
{
  if (new_width != width || new_height != height)
    relayout();
}

void WM_FLOATING_MENU::set_title(const char* text)
{
  WM_DIALOG::set_title(text);
  relayout();
}

void WM_FLOATING_MENU::hide(bool popups, bool children)
{
  WM_DIALOG::hide(popups, children);
  set_keyboard_mode(false);
}

// ---------------------------------------------------------------------------
// Arrow entries
// ---------------------------------------------------------------------------

int WM_FLOATING_MENU::arrow_callback(WM_SCREEN_OBJECT* object, void* data1, void* data2)
{
  WM_FLOATING_MENU* menu = static_cast<WM_FLOATING_MENU*>(data1);
  const bool up = data2 == nullptr;
  menu->remove_arrows();
  if (!menu->has_scroll_bar)
    menu->scroll_by_entry(up);
  menu->relayout();
  const bool at_end = up ? menu->hidden_entries == 0 : menu->grid->get_scroll_position() <= 0;
  if (at_end)
    reset_button(static_cast<WM_BUTTON*>(object));
  return 0;
}

void WM_FLOATING_MENU::scroll_by_entry(bool up)
{
  if (!grid)
    return;
  int step = 0;
  if (up) {
    const int16 above = int16(hidden_entries - 1);
    if (above < 0)
      return;
    step = entry_height(above);
    if (above - 1 >= 0 && is_separator(get_entry(int16(above - 1))))
      step += entry_height(int16(above - 1));
    grid->set_scroll_row(grid->get_scroll_position() + step);
  } else {
    const int16 first = hidden_entries;
    step = entry_height(first);
    if (first + 1 < entry_count && is_separator(get_entry(int16(first + 1))))
      step += entry_height(int16(first + 1));
    int32 position = grid->get_scroll_position() - step;
    grid->set_scroll_row(position < 0 ? 0 : position);
  }
}

void WM_FLOATING_MENU::remove_arrows()
{
  if (!grid)
    return;
  if (saved_top_entry) {
    WM_SCREEN_OBJECT* entry = saved_top_entry;
    saved_top_entry = nullptr;
    grid->set_cell_object(0, up_arrow_row, entry);  // the kept arrow is only taken out
    entry->show(false);
  }
  if (saved_bottom_entry) {
    WM_SCREEN_OBJECT* entry = saved_bottom_entry;
    saved_bottom_entry = nullptr;
    grid->set_cell_object(0, down_arrow_row, entry);
    entry->show(false);
  }
  up_arrow_row = down_arrow_row = -1;
}

void WM_FLOATING_MENU::place_arrows()
{
  if (!grid)
    return;
  if (has_scroll_bar || !grid->needs_scrolling()) {
    remove_arrows();
    return;
  }
  const bool keyboard = grid->keyboard_navigation;
  auto make_arrow = [&](bool up) -> WM_BUTTON* {
    WM_STYLE_SET* look = up ? up_arrow_style : down_arrow_style;
    if (!look)
      look = &body_style;
    const char* caption = (look->ssef_flags & ssef_fm_hide_scrolling_arrows) ? "" : (up ? "^" : "v");
    WM_BUTTON* arrow = new (std::nothrow) WM_BUTTON(0, 0, 10, 10, look, caption, nullptr, &arrow_callback, this,
                                                    up ? nullptr : this, WM_EVENT_PRESS | WM_EVENT_REPEAT);
    if (arrow) {
      arrow->trigger_mode = WM_TRIGGER_AUTO_ACTIVATE;
      arrow->keep = true;  // taken in and out of cells, never deleted by the grid
    }
    return arrow;
  };
  if (hidden_entries > 0 && !saved_top_entry && hidden_entries < entry_count) {
    if (!up_arrow)
      up_arrow = make_arrow(true);
    WM_SCREEN_OBJECT* entry = grid->get_cell_object(0, hidden_entries);
    if (up_arrow && entry) {
      grid->remove_child(entry, false, false);
      saved_top_entry = entry;
      up_arrow_row = hidden_entries;
      up_arrow->focusable = keyboard;
      grid->set_cell_object(0, up_arrow_row, up_arrow);
      up_arrow->show(false);
    }
  }
  if (grid->get_scroll_position() > 0 && !saved_bottom_entry && last_visible_entry != up_arrow_row) {
    if (!down_arrow)
      down_arrow = make_arrow(false);
    WM_SCREEN_OBJECT* entry = grid->get_cell_object(0, last_visible_entry);
    if (down_arrow && entry) {
      grid->remove_child(entry, false, false);
      saved_bottom_entry = entry;
      down_arrow_row = last_visible_entry;
      down_arrow->focusable = keyboard;
      grid->set_cell_object(0, down_arrow_row, down_arrow);
      down_arrow->show(false);
    }
  }
}

// ---------------------------------------------------------------------------
// Closing
// ---------------------------------------------------------------------------

void WM_FLOATING_MENU::hide_recursive()
{
  for (int16 i = 0; i < entry_count; ++i) {
    WM_SCREEN_OBJECT* entry = get_entry(i);
    if (entry && (entry->kind & WMK_MENU)) {
      WM_MENU* sub = static_cast<WM_MENU*>(entry);
      if (sub->popup)
        sub->popup->hide_recursive();
    }
  }
  hide(false, true);
}

void WM_FLOATING_MENU::close_chain(bool animated, bool whole_chain)
{
  WM_MENU* owner = owner_menu;
  while (owner && owner->container) {
    WM_FLOATING_MENU* container = owner->container;
    if (animated)
      container->close_animated(!container->keep);
    else
      container->hide_recursive();
    owner->reset_button_states();
    if (!whole_chain)
      break;
    owner = container->owner_menu;
  }
}

void WM_FLOATING_MENU::choose()
{
  hide_recursive();
  close_chain(false, true);
  if (delete_when_done)
    finished = true;
  if (owner_menu)
    owner_menu->reset_button_states();
}

void WM_FLOATING_MENU::dismiss()
{
  close_animated(!keep);
  if (keep)
    reset_entries();
  close_chain(true, true);
}

// ---------------------------------------------------------------------------
// Input
// ---------------------------------------------------------------------------

int16 WM_FLOATING_MENU::focused_entry()
{
  if (!focus_object)
    return -1;
  for (int16 i = 0; i < entry_count; ++i)
    if (get_entry(i) == focus_object)
      return i;
  return -1;
}

void WM_FLOATING_MENU::focus_entry(int16 index)
{
  if (index < 0 || index >= entry_count)
    return;
  WM_BUTTON* item = get_item(index);
  if (!item)
    return;
  if (grid && !grid->is_row_visible(index))
    grid->scroll_to_row(index, false);
  item->focusable = true;
  if (!item->visible && item->parent == grid)
    item->show(false);
  item->set_focus();
}

int WM_FLOATING_MENU::monitor()
{
  lock_input_state();
  if (!key_queue.keys)
    reset_key_buffer(10);

  // 1.
  if (finished) {
    unlock_input_state();
    return WMM_CLOSE_POPUP;
  }
  if (visible && !was_visible) {
    hot_key_held = true;
    just_opened = true;
  }
  was_visible = visible;
  if (!visible) {
    unlock_input_state();
    return 0;
  }

  const int key = key_queue.last_raw_key;
  const bool up_placed = saved_top_entry != nullptr;
  const bool down_placed = saved_bottom_entry != nullptr;
  // 2.-3. Keyboard navigation.
  if (grid && grid->keyboard_navigation) {
    if (!is_nav_key(key)) {
      if (up_placed && focus_object == up_arrow) {
        remove_arrows();
        scroll_by_entry(true);
        relayout();
        focus_entry(hidden_entries);
        relayout();
      } else if (down_placed && focus_object == down_arrow) {
        remove_arrows();
        scroll_by_entry(false);
        relayout();
        focus_entry(last_visible_entry);
        relayout();
      }
    } else {
      const int16 focused = focused_entry();
      if (focused >= 0) {
        get_last_key();
        const int16 first_shown = hidden_entries, last_shown = last_visible_entry;
        remove_arrows();
        int target = focused;
        switch (key) {
          case OS_KEY_HOME:
            target = 0;
            break;
          case OS_KEY_END:
            target = entry_count - 1;
            break;
          case OS_KEY_PAGE_UP:
            target = focused - (last_shown - first_shown);
            if (target < 0)
              target = 0;
            if (target == first_shown && up_placed)
              ++target;
            break;
          default:  // Page Down
            target = focused + (last_shown - first_shown - 1);
            if (target > entry_count - 1)
              target = entry_count - 1;
            if (target == last_shown && down_placed)
              --target;
            break;
        }
        focus_entry(int16(target));
        relayout();
      }
    }
  } else if (is_nav_key(key) || (key >= OS_KEY_LEFT && key <= OS_KEY_UP)) {
    get_last_key();
    set_keyboard_mode(true);
  }

  // 4. Typing the start of an entry.
  if (const int typed = get_typed_key()) {
    const uint32 now = get_time_msec();
    size_t length = std::strlen(typed_prefix);
    if (now - last_typed_time > WM_FLOATING_MENU_TYPE_DELAY)
      length = 0;
    if (length < 5 && typed > 0 && typed < 256) {
      typed_prefix[length] = char(typed);
      typed_prefix[length + 1] = 0;
    } else if (length == 0) {
      typed_prefix[0] = 0;
    }
    last_typed_time = now;
    if (typed_prefix[0] && entry_count > 0) {
      const int16 focused = focused_entry();
      const int start = focused >= 0 ? focused + 1 : 0;
      for (int n = 0; n < entry_count; ++n) {
        const int16 i = int16((start + n) % entry_count);
        WM_BUTTON* item = get_item(i);
        if (item && starts_with_ignoring_case(item->get_title(), typed_prefix)) {
          set_keyboard_mode(true);
          remove_arrows();
          focus_entry(i);
          relayout();
          break;
        }
      }
    }
  }

  // 5.
  const bool hot_down = hot_key >= 0 && hot_key < 128 && is_key_down(hot_key);
  const bool close_down = is_key_down(OS_KEY_ESCAPE) || (!hot_key_held && hot_down);
  const bool activate_down = is_key_down(activation_key);

  // 6.
  const int16 mx = input_state.mouse_x, my = input_state.mouse_y;
  const bool left = (input_state.mouse_buttons & 1) != 0;
  const bool any_button = (input_state.mouse_buttons & 3) != 0;
  if (left && !button_was_down && grid && grid->scroll_bar && grid->scroll_bar->contains_point(mx, my))
    pressing_scroll_bar = true;
  const bool scroll_bar_press = pressing_scroll_bar;
  if (!left)
    pressing_scroll_bar = false;
  const int32 saved_buttons = input_state.mouse_buttons;
  if (just_opened)
    input_state.mouse_buttons &= ~1;

  // 7.
  const int32 position_before = grid ? grid->get_scroll_position() : 0;
  draggable = menu_draggable && !just_opened;
  WM_FLOATING_MENU* outer = monitored_floating_menu;
  monitored_floating_menu = this;
  const int result = WM_DIALOG::monitor();
  monitored_floating_menu = outer;
  input_state.mouse_buttons = saved_buttons;

  // 8. The wheel moved the grid: scroll by whole entries.
  if (grid && !has_scroll_bar && grid->get_scroll_position() != position_before) {
    remove_arrows();
    relayout();
    grid->set_scroll_row(grid->get_scroll_maximum() - hidden_height);
    relayout();
  }

  // 9. Keys released.
  if (visible && close_key_was_down && !close_down) {
    dismiss();
  } else if (visible && activate_key_was_down && !activate_down) {
    const int16 focused = focused_entry();
    if (focused >= hidden_entries && focused <= last_visible_entry)
      choose();
    else
      dismiss();
  }

  // 10. Mouse release.
  if (visible && button_was_down && !any_button && !just_opened && !title_contains_point(mx, my) &&
      !scroll_bar_press) {
    bool counts = true;
    if (owner_menu && owner_menu->container && owner_menu->container->contains_point(mx, my) &&
        !owner_menu->contains_point(mx, my))
      counts = false;
    if (counts) {
      WM_SCREEN_OBJECT* hit = nullptr;
      for (int16 i = hidden_entries; i <= last_visible_entry && i < entry_count; ++i) {
        WM_SCREEN_OBJECT* entry = grid ? grid->get_cell_object(0, i) : nullptr;
        if (entry && entry->visible && entry->contains_point(mx, my)) {
          hit = entry;
          break;
        }
      }
      const bool on_item = hit && (hit->kind & WMK_BUTTON) && !(hit->kind & WMK_MENU) && hit != up_arrow &&
                           hit != down_arrow;
      if (on_item)
        choose();
      else if (!contains_point_deep(mx, my))
        dismiss();
    }
  }

  // 11.
  if (!any_button)
    just_opened = false;
  if (!hot_down)
    hot_key_held = false;
  button_was_down = any_button;
  close_key_was_down = close_down;
  activate_key_was_down = activate_down;
  unlock_input_state();
  return result;
}
