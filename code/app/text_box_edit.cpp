// The input side of TEXT_BOX_BASE: focus, caret and selection marks, keys,
// mouse, clipboard, undo history and the edit menu.
#include <algorithm>
#include <cstring>
#include <string>

#include "input.h"
#include "shell_services.h"
#include "tagged_text.h"
#include "text_box.h"
#include "translation.h"
#include "wm/wm_button.h"
#include "wm/wm_floating_menu.h"
#include "wm/wm_grid.h"
#include "wm/wm_page_manager.h"
#include "wm/wm_script.h"
#include "wm/wm_text_edit.h"

namespace {

bool shift_held() { return is_key_down(OS_KEY_SHIFT) || is_key_down(OS_KEY_RIGHT_SHIFT); }
bool command_held()
{
  return is_key_down(OS_KEY_COMMAND) || is_key_down(OS_KEY_CONTROL) ||
         is_key_down(OS_KEY_RIGHT_CONTROL);
}

char* snapshot(const char* t)
{
  const size_t n = std::strlen(t);
  char* out = new char[n + 1];
  std::memcpy(out, t, n + 1);
  return out;
}

bool clipboard_has()
{
  return text_box_clipboard.has_text ? text_box_clipboard.has_text() : clipboard_has_text();
}

void clipboard_set(const char* t)
{
  if (text_box_clipboard.set_text)
    text_box_clipboard.set_text(t);
  else
    set_clipboard_text(t);
}

// At most max_bytes bytes of the clipboard text.
bool clipboard_get(std::string* out, int max_bytes)
{
  if (text_box_clipboard.get_text) {
    RUFT_STRING t;
    if (!text_box_clipboard.get_text(&t, max_bytes))
      return false;
    *out = t.c_str();
  } else {
    const int size = get_clipboard_text_size();
    if (size <= 0)
      return false;
    std::string buffer(size_t(size) + 1, '\0');
    if (!get_clipboard_text(buffer.data(), size))
      return false;
    buffer.resize(std::strlen(buffer.c_str()));
    *out = buffer;
  }
  if (int(out->size()) > max_bytes)
    out->resize(size_t(std::max(0, max_bytes)));
  return true;
}

constexpr int KEY_CHAR_RETURN = 10;
constexpr int KEY_CHAR_BACKSPACE = 8;

}  // namespace

TEXT_BOX_CLIPBOARD text_box_clipboard;

// ---------------------------------------------------------------------------
// Caret and selection
// ---------------------------------------------------------------------------

void TEXT_BOX_BASE::clear_marks()
{
  for (auto& line : lines)
    for (auto& cell : line)
      if (cell.run) {
        cell.run->caret_offset = -1;
        cell.run->selection_start = cell.run->selection_end = -1;
      }
  caret_shown = false;
}

void TEXT_BOX_BASE::show_caret_and_selection()
{
  clear_marks();
  if (has_selection()) {
    const int32 a = get_text_index(selection_start), b = get_text_index(selection_end);
    for (auto& line : lines)
      for (auto& cell : line) {
        if (!cell.run || cell.terminator)
          continue;
        const int32 from = std::max<int32>(a, cell.first);
        const int32 to = std::min<int32>(b, cell.last + 1);
        if (from >= to)
          continue;
        if (cell.atomic) {
          cell.run->selection_start = 0;
          cell.run->selection_end = cell.run->get_width();
        } else {
          cell.run->selection_start = cell.run->get_text_width(from - cell.first);
          cell.run->selection_end = cell.run->get_text_width(to - cell.first);
        }
      }
  } else if (caret.is_set() && (flags & TEXT_BOX_EDITABLE) && focus_object == this) {
    TEXT_BOX_CELL& cell = lines[caret.row][caret.run];
    if (cell.run) {
      cell.run->caret_offset = caret.pixel;
      caret_shown = true;
    }
  }
  if (visible)
    show(true);
}

void TEXT_BOX_BASE::place_caret_at_index(int32 index)
{
  if (lines.empty())
    return;
  caret = position_of_index(std::max<int32>(0, index));
  selection_start = selection_end = TEXT_BOX_POSITION();
  show_caret_and_selection();
  keep_caret_visible();
}

void TEXT_BOX_BASE::set_caret_index(int32 index)
{
  if (needs_layout || !grid)
    layout();
  place_caret_at_index(index);
}

bool TEXT_BOX_BASE::get_selection_range(int32* start, int32* end) const
{
  if (!has_selection())
    return false;
  *start = get_text_index(selection_start);
  *end = get_text_index(selection_end);
  return true;
}

void TEXT_BOX_BASE::set_selection(const TEXT_BOX_POSITION& a, const TEXT_BOX_POSITION& b,
                                  bool active_start)
{
  const int32 ia = get_text_index(a), ib = get_text_index(b);
  if (ia == ib) {
    selection_start = selection_end = TEXT_BOX_POSITION();
    return;
  }
  selection_start = ia < ib ? a : b;
  selection_end = ia < ib ? b : a;
  selection_active_start = active_start;
}

void TEXT_BOX_BASE::set_selection_range(int32 start, int32 end)
{
  if (needs_layout || !grid)
    layout();
  if (lines.empty())
    return;
  start = std::clamp<int32>(start, 0, get_length());
  end = std::clamp<int32>(end, 0, get_length());
  caret = position_of_index(start);
  set_selection(position_of_index(start), position_of_index(end), false);
  show_caret_and_selection();
}

void TEXT_BOX_BASE::keep_caret_visible()
{
  if (!grid || !caret.is_set() || !grid->needs_scrolling())
    return;
  const int16 row = caret.row;
  if (row == 0)
    grid->scroll_to_row(0, true);
  else if (row == int16(lines.size() - 1))
    grid->set_scroll_row(0);
  else if (row < grid->first_visible_row || row > grid->last_visible_row) {
    const int16 visible_rows = int16(std::max(1, grid->last_visible_row - grid->first_visible_row + 1));
    grid->scroll_to_row(int16(std::max(0, row - visible_rows / 2)), true);
  }
}

// ---------------------------------------------------------------------------
// Focus and monitor
// ---------------------------------------------------------------------------

void TEXT_BOX_BASE::set_focus()
{
  if (focus_object == this || !is_focusable())
    return;
  if (!grid || needs_layout)
    layout();
  WM_SCREEN_OBJECT::set_focus();
  const TEXT_BOX_POSITION keep_start = selection_start, keep_end = selection_end;
  caret = position_of_index(get_length());
  if (!(flags & TEXT_BOX_SELECTABLE)) {
    selection_start = selection_end = TEXT_BOX_POSITION();
  } else {
    selection_start = keep_start;
    selection_end = keep_end;
  }
  show_caret_and_selection();
}

int TEXT_BOX_BASE::monitor()
{
  if (needs_layout && width > 1 && height > 1) {
    layout();
    caret = position_of_index(get_length());
    show_caret_and_selection();
  }
  if (!visible)
    return 0;
  const int child_result = WM_SCREEN_OBJECT::monitor();
  if (child_result)
    return child_result;
  if (!enabled)
    return 0;
  if (focus_object != this && (caret_shown || has_selection())) {
    // Lost the focus: marks hidden, the selection itself is kept.
    clear_marks();
    if (visible)
      show(true);
  }
  int result = handle_mouse();
  if (result)
    return result;
  if (focus_object == this)
    result = handle_keys();
  return result;
}

int TEXT_BOX_BASE::notify_change()
{
  if (flags & TEXT_BOX_NOTIFY_CHANGES)
    return fire_callback(this);
  return 0;
}

// ---------------------------------------------------------------------------
// Mouse
// ---------------------------------------------------------------------------

int TEXT_BOX_BASE::handle_mouse()
{
  lock_input_state();
  const int16 mx = input_state.mouse_x, my = input_state.mouse_y;
  const int32 buttons = input_state.mouse_buttons;
  unlock_input_state();
  const bool left = buttons & 1, right = (buttons & 2) != 0;
  const bool left_pressed = left && !(last_buttons & 1);
  const bool right_pressed = right && !(last_buttons & 2);
  const bool right_released = !right && (last_buttons & 2);
  const bool moved = mx != last_mouse_x || my != last_mouse_y;
  last_buttons = buttons;
  last_mouse_x = mx;
  last_mouse_y = my;

  bool inside = false;
  if (grid) {
    const int16 bar = grid->needs_scrolling() ? grid->style.grid_scrollbar_width : int16(0);
    inside = mx >= grid->x && my >= grid->y && mx < grid->x + grid->width - bar &&
             my < grid->y + grid->height;
  }
  if (inside && is_focusable() && the_page_manager)
    the_page_manager->cursor_request = 5;

  if ((left_pressed || right_pressed) && inside && is_focusable() && focus_object != this)
    set_focus();
  if (!left)
    press_inside = false;
  if (right_pressed)
    right_press_inside = inside;

  int result = 0;
  if (focus_object == this && !lines.empty()) {
    const bool selectable = (flags & TEXT_BOX_SELECTABLE) != 0;
    if (left_pressed && inside) {
      press_inside = true;
      const TEXT_BOX_POSITION at = position_at_point(mx, my);
      if (shift_held() && selectable) {
        // Extend from the anchor, keeping the far end of a selection.
        TEXT_BOX_POSITION anchor = caret;
        if (has_selection())
          anchor = selection_active_start ? selection_end : selection_start;
        caret = anchor;
        set_selection(anchor, at, get_text_index(at) < get_text_index(anchor));
      } else {
        selection_start = selection_end = TEXT_BOX_POSITION();
        caret = at;
      }
      show_caret_and_selection();
    } else if (left && press_inside && moved && selectable) {
      const TEXT_BOX_POSITION at = position_at_point(mx, my);
      set_selection(caret, at, get_text_index(at) < get_text_index(caret));
      show_caret_and_selection();
    }
  }
  if (right_released && right_press_inside) {
    right_press_inside = false;
    if (flags & TEXT_BOX_EDIT_MENU) {
      open_edit_menu(mx, my);
      result = 1;
    }
  }
  return result;
}

// ---------------------------------------------------------------------------
// Keys
// ---------------------------------------------------------------------------

int TEXT_BOX_BASE::handle_keys()
{
  // Keys wait while the left button is held after a press inside the text.
  if (press_inside)
    return 0;
  if (lines.empty())
    return 0;
  const bool shift = shift_held(), command = command_held();
  const bool selectable = (flags & TEXT_BOX_SELECTABLE) != 0;
  const bool editable = (flags & TEXT_BOX_EDITABLE) != 0;
  const int raw = key_queue.last_raw_key;

  // Movement keys.
  int kind = 0;  // 1 left-collapsing, 2 right-collapsing
  bool (TEXT_BOX_BASE::*move)(TEXT_BOX_POSITION*) const = nullptr;
  switch (raw) {
    case OS_KEY_LEFT:
      move = command ? &TEXT_BOX_BASE::move_word_left : &TEXT_BOX_BASE::move_char_left;
      kind = 1;
      break;
    case OS_KEY_RIGHT:
      move = command ? &TEXT_BOX_BASE::move_word_right : &TEXT_BOX_BASE::move_char_right;
      kind = 2;
      break;
    case OS_KEY_UP:
      move = &TEXT_BOX_BASE::move_line_up;
      kind = 1;
      break;
    case OS_KEY_DOWN:
      move = &TEXT_BOX_BASE::move_line_down;
      kind = 2;
      break;
    case OS_KEY_HOME:
      move = command ? &TEXT_BOX_BASE::move_text_start : &TEXT_BOX_BASE::move_line_start;
      kind = 1;
      break;
    case OS_KEY_END:
      move = command ? &TEXT_BOX_BASE::move_text_end : &TEXT_BOX_BASE::move_line_end;
      kind = 2;
      break;
    default:
      break;
  }
  if (move) {
    get_last_key();
    if (shift && selectable) {
      TEXT_BOX_POSITION active = caret;
      if (has_selection())
        active = selection_active_start ? selection_start : selection_end;
      if ((this->*move)(&active))
        set_selection(caret, active, get_text_index(active) < get_text_index(caret));
    } else if (has_selection()) {
      caret = kind == 1 ? selection_start : selection_end;
      selection_start = selection_end = TEXT_BOX_POSITION();
    } else {
      (this->*move)(&caret);
    }
    show_caret_and_selection();
    keep_caret_visible();
    return 0;
  }

  if (raw == OS_KEY_BACKSPACE || raw == OS_KEY_DELETE) {
    get_last_key();
    // The typed side of the same key.
    if (key_queue.last_index >= 0 && key_queue.keys && key_queue.keys[0] == KEY_CHAR_BACKSPACE)
      get_typed_key();
    if (!editable)
      return 0;
    record_history_step();
    if (!remove_at_caret(raw == OS_KEY_BACKSPACE)) {
      undo_history.remove_at(undo_history.count - 1);
      return 0;
    }
    return notify_change();
  }

  const int c = get_typed_key();
  const int pending_raw = key_queue.last_raw_key;
  const bool return_key =
      c == KEY_CHAR_RETURN ||
      (c == 0 && (pending_raw == OS_KEY_RETURN || pending_raw == OS_KEY_KEYPAD_ENTER));
  // The key of a handled character is used up; others (Tab, Escape ...) stay
  // for the page and the dialog.
  if (return_key || c >= 32 || c == KEY_CHAR_BACKSPACE)
    get_last_key();
  if (return_key) {
    if (!editable)
      return 0;
    if (flags & TEXT_BOX_RETURN_FIRES) {
      return_pressed = true;
      const int result = fire_callback(this);
      return_pressed = false;
      undo_history.delete_all();
      undo_pos = -1;
      return result;
    }
    if (!(flags & TEXT_BOX_MULTI_LINE))
      return 0;
    int32 a = 0, b = 0;
    const int32 selected = get_selection_range(&a, &b) ? b - a : 0;
    if (get_length() - selected >= max_length)
      return 0;
    record_history_step();
    insert_text_at_caret("\n");
    return notify_change();
  }
  if (c == 0)
    return 0;
  if (command) {
    switch (c | 0x20) {
      case 'a':
        select_all();
        return 0;
      case 'c':
        copy();
        return 0;
      case 'x':
        cut();
        return 0;
      case 'v':
        paste();
        return 0;
      case 'z':
        if (shift)
          redo();
        else
          undo();
        return 0;
      default:
        return 0;
    }
  }
  if (c == KEY_CHAR_BACKSPACE) {
    if (!editable)
      return 0;
    record_history_step();
    if (!remove_at_caret(true)) {
      undo_history.remove_at(undo_history.count - 1);
      return 0;
    }
    return notify_change();
  }
  if (c < 32 || !editable || !allowed(c))
    return 0;
  int32 a = 0, b = 0;
  const int32 selected = get_selection_range(&a, &b) ? b - a : 0;
  if (get_length() - selected >= max_length)
    return 0;
  RUFT_STRING one;
  set_string_from_char(&one, unsigned(c));
  record_history_step();
  insert_text_at_caret(one.c_str());
  return notify_change();
}

bool TEXT_BOX_BASE::allowed(int character) const
{
  if (!allowed_characters)
    return true;
  if (character <= 0 || character > 255)
    return false;
  return std::strchr(allowed_characters, character) != nullptr;
}

// ---------------------------------------------------------------------------
// Editing
// ---------------------------------------------------------------------------

void TEXT_BOX_BASE::insert_text_at_caret(const char* insert)
{
  int32 at = get_caret_index();
  int32 a = 0, b = 0;
  std::string t = text.c_str();
  if (get_selection_range(&a, &b)) {
    a = std::clamp<int32>(a, 0, int32(t.size()));
    b = std::clamp<int32>(b, a, int32(t.size()));
    t.erase(size_t(a), size_t(b - a));
    at = a;
  }
  if (at < 0)
    at = int32(t.size());
  at = std::clamp<int32>(at, 0, int32(t.size()));
  t.insert(size_t(at), insert);
  text.set(t.c_str());
  layout();
  place_caret_at_index(at + int32(std::strlen(insert)));
}

bool TEXT_BOX_BASE::remove_at_caret(bool backwards)
{
  std::string t = text.c_str();
  int32 a = 0, b = 0;
  if (!get_selection_range(&a, &b)) {
    if (!caret.is_set())
      return false;
    const int32 at = get_caret_index();
    if (backwards) {
      if (at <= 0)
        return false;
      a = at - 1;
      b = at;
      // A span before the caret goes as a whole.
      TEXT_BOX_POSITION before = caret;
      if (step_left(&before)) {
        const TEXT_BOX_CELL& cell = lines[before.row][before.run];
        if (cell.atomic && cell.last == at - 1)
          a = cell.first;
      }
    } else {
      if (at >= get_length())
        return false;
      a = at;
      b = at + 1;
      const TEXT_BOX_CELL& cell = lines[caret.row][caret.run];
      if (cell.atomic && cell.first == at)
        b = cell.last + 1;
    }
  }
  a = std::clamp<int32>(a, 0, int32(t.size()));
  b = std::clamp<int32>(b, a, int32(t.size()));
  if (a == b)
    return false;
  t.erase(size_t(a), size_t(b - a));
  text.set(t.c_str());
  layout();
  place_caret_at_index(a);
  return true;
}

void TEXT_BOX_BASE::record_history_step()
{
  if (undo_pos == -1) {
    undo_history.add(snapshot(text.c_str()));
    return;
  }
  while (undo_history.count > undo_pos + 1)
    undo_history.remove_at(undo_history.count - 1);
  undo_pos = -1;
}

bool TEXT_BOX_BASE::can_undo() const
{
  return (flags & TEXT_BOX_EDITABLE) && undo_history.count > 0 && undo_pos != 0;
}

bool TEXT_BOX_BASE::can_redo() const
{
  return (flags & TEXT_BOX_EDITABLE) && undo_history.count > 0 && undo_pos != -1;
}

void TEXT_BOX_BASE::undo()
{
  if (!can_undo())
    return;
  if (undo_pos == -1) {
    undo_history.add(snapshot(text.c_str()));
    undo_pos = undo_history.count - 2;
  } else {
    --undo_pos;
  }
  set_text(static_cast<const char*>(undo_history.get(undo_pos)));
  notify_change();
}

void TEXT_BOX_BASE::redo()
{
  if (!can_redo())
    return;
  ++undo_pos;
  set_text(static_cast<const char*>(undo_history.get(undo_pos)));
  if (undo_pos == undo_history.count - 1) {
    undo_history.remove_at(undo_pos);
    undo_pos = -1;
  }
  notify_change();
}

RUFT_STRING TEXT_BOX_BASE::clean_text(const char* source) const
{
  std::string t = source ? source : "";
  for (char& c : t)
    if (c == '\r')
      c = '\n';
  if (flags & TEXT_BOX_PLAIN) {
    std::string out;
    const int32 n = int32(t.size());
    for (int32 i = 0; i < n; ++i) {
      if (t[size_t(i)] != '<') {
        out.push_back(t[size_t(i)]);
        continue;
      }
      int32 colon, hash, close;
      if (!find_tagged_span(t.c_str(), n, i, &colon, &hash, &close))
        break;  // the text ends at an incomplete span
      const std::string kind = t.substr(size_t(colon + 1), size_t(hash - colon - 1));
      if (kind.size() == 6 && strncasecmp(kind.c_str(), "colour", 6) == 0) {
        i = close;
        continue;
      }
      out.append(t, size_t(i), size_t(close - i + 1));
      i = close;
    }
    t = out;
  }
  return RUFT_STRING(t.c_str());
}

void TEXT_BOX_BASE::select_all()
{
  if (!(flags & TEXT_BOX_SELECTABLE))
    return;
  if (needs_layout || !grid)
    layout();
  if (lines.empty())
    return;
  caret = position_of_index(get_length());
  if (get_length() > 0) {
    TEXT_BOX_POSITION start;
    move_text_start(&start);
    set_selection(start, caret, true);
  } else {
    selection_start = selection_end = TEXT_BOX_POSITION();
  }
  show_caret_and_selection();
}

void TEXT_BOX_BASE::copy()
{
  int32 a = 0, b = 0;
  if (!get_selection_range(&a, &b) || a < 0 || b > get_length() || a >= b)
    return;
  const std::string part(text.c_str() + a, size_t(b - a));
  clipboard_set(part.c_str());
}

void TEXT_BOX_BASE::cut()
{
  int32 a = 0, b = 0;
  if (!(flags & TEXT_BOX_EDITABLE) || !get_selection_range(&a, &b) || a < 0 ||
      b > get_length() || a >= b)
    return;
  const std::string part(text.c_str() + a, size_t(b - a));
  clipboard_set(clean_text(part.c_str()).c_str());
  record_history_step();
  remove_at_caret(true);
  notify_change();
}

void TEXT_BOX_BASE::paste()
{
  if (!(flags & TEXT_BOX_EDITABLE) || !clipboard_has())
    return;
  int32 a = 0, b = 0;
  const int32 selected = get_selection_range(&a, &b) ? b - a : 0;
  const int32 room = max_length - (get_length() - selected);
  if (room <= 0)
    return;
  std::string buffer;
  if (!clipboard_get(&buffer, room))
    return;
  RUFT_STRING cleaned = clean_text(buffer.c_str());
  std::string insert = cleaned.c_str();
  if (insert.empty() || int32(insert.size()) > room)
    return;
  if (allowed_characters)
    for (char& c : insert)
      if (!allowed((unsigned char)c))
        c = '?';
  record_history_step();
  insert_text_at_caret(insert.c_str());
  notify_change();
}

// ---------------------------------------------------------------------------
// Edit menu
// ---------------------------------------------------------------------------

int TEXT_BOX_BASE::edit_menu_callback(WM_SCREEN_OBJECT*, void* data1, void* data2)
{
  TEXT_BOX_BASE* box = static_cast<TEXT_BOX_BASE*>(data1);
  if (!box)
    return 0;
  switch (int(reinterpret_cast<intptr_t>(data2))) {
    case TEXT_BOX_MENU_UNDO:
      box->undo();
      break;
    case TEXT_BOX_MENU_REDO:
      box->redo();
      break;
    case TEXT_BOX_MENU_CUT:
      box->cut();
      break;
    case TEXT_BOX_MENU_COPY:
      box->copy();
      break;
    case TEXT_BOX_MENU_PASTE:
      box->paste();
      break;
    case TEXT_BOX_MENU_SELECT_ALL:
      box->select_all();
      break;
    default:
      break;
  }
  box->edit_menu = nullptr;
  return 0;
}

void TEXT_BOX_BASE::open_edit_menu(int16 px, int16 py)
{
  if (edit_menu && WM_SCREEN_OBJECT::is_popup(edit_menu))
    remove_popup(edit_menu, true, false);
  edit_menu = nullptr;
  auto style = [this](const char* name) { return get_skin_style_set(skin, name); };
  WM_FLOATING_MENU* menu = new WM_FLOATING_MENU(
      px, py, nullptr, style("FLOATING_MENU_POPUP"), style("FLOATING_MENU_TITLE"),
      style("FLOATING_MENU_ITEM"), style("FLOATING_MENU_ITEM_ALTERNATE"), false, false,
      style("FLOATING_MENU_SEPARATOR"), style("FLOATING_MENU_SCROLL_UP"),
      style("FLOATING_MENU_SCROLL_DOWN"), nullptr, nullptr, nullptr);
  int32 a = 0, b = 0;
  const bool selection = get_selection_range(&a, &b);
  const bool editable = (flags & TEXT_BOX_EDITABLE) != 0;
  const bool all_selected = selection && a == 0 && b == get_length();
  struct ENTRY {
    const char* text;
    int id;
    bool enabled;
    bool separator;
  } entries[] = {
      {"Undo", TEXT_BOX_MENU_UNDO, can_undo(), false},
      {"Redo", TEXT_BOX_MENU_REDO, can_redo(), false},
      {"Cut", TEXT_BOX_MENU_CUT, editable && selection, true},
      {"Copy", TEXT_BOX_MENU_COPY, selection, false},
      {"Paste", TEXT_BOX_MENU_PASTE, editable && clipboard_has(), false},
      {"Select All", TEXT_BOX_MENU_SELECT_ALL,
       (flags & TEXT_BOX_SELECTABLE) != 0 && !all_selected && get_length() > 0, true},
  };
  for (const ENTRY& e : entries) {
    WM_BUTTON* item = menu->add_item(translate(1, e.text), &TEXT_BOX_BASE::edit_menu_callback,
                                     this, reinterpret_cast<void*>(intptr_t(e.id)), e.separator);
    if (item && !e.enabled)
      item->enabled = false;
  }
  add_popup(menu, false);
  edit_menu = menu;
}

// ---------------------------------------------------------------------------

TEXT_BOX_BASE* make_message_text_box(GUI_SKIN_HANDLE skin, int16 content_width,
                                     int16 content_height, const char* message, int16* growth,
                                     int16 max_growth)
{
  TEXT_BOX_BASE* box =
      new TEXT_BOX_BASE(skin, 0, 0, int16(content_width - 2), int16(content_height - 2), "", -1,
                        nullptr, TEXT_BOX_MULTI_LINE, "DIALOG_MESSAGE", nullptr, nullptr, nullptr);
  box->set_text(message);
  int16 grown = 0;
  while ((!box->has_grid() || box->needs_scroll_bar()) && grown < max_growth) {
    grown = int16(grown + 8);
    box->resize(int16(box->get_width() + 8), int16(box->get_height() + 8), true);
  }
  if (growth)
    *growth = grown;
  return box;
}
