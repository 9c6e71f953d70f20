// WM_GRID: scrolling, the visible rows, the wheel, keys, focus movement
// between cells and the per-frame monitor and animate passes.
#include <algorithm>

#include "input.h"
#include "wm/wm_grid.h"
#include "wm/wm_page_manager.h"
#include "wm/wm_scrollbar.h"

// ---------------------------------------------------------------------------
// Rows on screen
// ---------------------------------------------------------------------------

bool WM_GRID::needs_scrolling()
{
  return row_count > 0 && get_content_height() > get_visible_height();
}

bool WM_GRID::get_row_span(int16 row, int32* top, int32* bottom)
{
  if (row < 0 || row >= row_count)
    return false;
  const int32 bt = style.border_top_gap;
  int32 t;
  if ((style.ssef_flags & ssef_grid_fix_top_row) && row == 0) {
    t = y + bt;
  } else {
    const bool scrolled = needs_scrolling() && !(style.ssef_flags & (ssef_grid_dont_scroll | ssef_grid_scroll_by_line));
    const int32 d = scrolled ? row_top(first_visible_row) - get_scroll_offset() : 0;
    t = y + bt + d + row_top(row) - row_top(first_visible_row);
  }
  if (top)
    *top = t;
  if (bottom)
    *bottom = t + rows[row]->height - 1;
  return true;
}

bool WM_GRID::is_row_visible(int16 row)
{
  int32 top = 0, bottom = 0;
  if (!get_row_span(row, &top, &bottom))
    return false;
  if ((style.ssef_flags & ssef_grid_fix_top_row) && row == 0)
    return true;
  const int32 inner_top = y + style.border_top_gap + fixed_row_height();
  const int32 inner_bottom = y + height - style.border_bottom_gap - 1;
  return top >= inner_top && bottom <= inner_bottom;
}

void WM_GRID::refresh_visible_rows(bool from_resize)
{
  if ((style.ssef_flags & ssef_grid_dont_scroll) || row_count == 0)
    return;
  const int32 position = get_scroll_position(), maximum = get_scroll_maximum();
  if (position == last_position && maximum == last_maximum)
    return;
  last_position = position;
  last_maximum = maximum;

  // 1.
  const int32 o = maximum - position;
  int16 fv = first_visible_row;
  if (fv >= row_count)
    fv = int16(row_count - 1);
  if (fv < 0)
    fv = 0;
  while (fv > 0 && rows[fv - 1]->bottom > o)
    --fv;
  while (fv < row_count - 1 && rows[fv]->bottom <= o)
    ++fv;
  first_visible_row = fv;

  // 2.
  const int32 vh = get_visible_height();
  const int32 hidden = from_resize ? 0 : std::max<int32>(0, o - row_top(fv));
  const int32 top = row_top(fv);
  last_visible_row = fv;
  for (int16 r = fv; r < row_count; ++r)
    if (row_top(r) - top <= vh + hidden)
      last_visible_row = r;

  // 3.
  move_focus_into_view();

  // 4.
  redraw();
}

// A focused cell that scrolled out of view hands the focus to the same
// column of the nearest wholly visible row.
void WM_GRID::move_focus_into_view()
{
  int16 column = 0, row = 0;
  if (!find_focus_cell(&column, &row, true) || is_row_visible(row))
    return;
  const int16 middle = int16((first_visible_row + last_visible_row) / 2);
  const int step = row > middle ? -1 : 1;
  for (int r = row + step; r >= 0 && r < row_count; r += step) {
    if (!is_row_visible(int16(r)))
      continue;
    WM_SCREEN_OBJECT* cell = get_cell_object(column, int16(r));
    if (cell && cell->visible && cell->is_focusable()) {
      cell->set_focus();
      return;
    }
  }
}

void WM_GRID::scroll_to_row(int16 row, bool at_top)
{
  if ((style.ssef_flags & ssef_grid_dont_scroll) || row_count == 0)
    return;
  if (row > row_count - 1)
    row = int16(row_count - 1);
  if (row < 1)
    row = 1;
  if (row >= row_count)
    return;  // a single row: nothing to scroll to
  if (!at_top && is_row_visible(row))
    return;
  const int32 fixed = fixed_row_height();
  int32 offset = rows[row - 1]->bottom - fixed;
  if (!at_top)
    offset -= (get_visible_height() - fixed) / 2;
  const int32 maximum = get_scroll_maximum();
  offset = std::clamp<int32>(offset, 0, maximum);
  set_scroll_position(maximum - offset);
  if (visible)
    refresh_visible_rows(false);
}

void WM_GRID::set_scroll_row(int32 position)
{
  set_scroll_position(position);
  if (visible)
    refresh_visible_rows(false);
}

// ---------------------------------------------------------------------------
// Focus between cells
// ---------------------------------------------------------------------------

bool WM_GRID::find_focus_cell(int16* column, int16* row, bool all_rows)
{
  if (!focus_object)
    return false;
  for (int16 r = 0; r < row_count; ++r) {
    const ROW* current = rows[r];
    for (int16 c = 0; c < current->cell_count; ++c) {
      if (current->cells[c] != focus_object)
        continue;
      if (!all_rows && !is_row_visible(r))
        return false;
      if (column)
        *column = c;
      if (row)
        *row = r;
      return true;
    }
  }
  return false;
}

WM_SCREEN_OBJECT* WM_GRID::find_next_cell(int direction, int16 column, int16 row, int16* out_column,
                                          int16* out_row, bool focusable_only)
{
  int dc = 0, dr = 0;
  switch (direction) {
    case WM_GRID_LEFT: dc = -1; break;
    case WM_GRID_RIGHT: dc = 1; break;
    case WM_GRID_UP: dr = -1; break;
    case WM_GRID_DOWN: dr = 1; break;
    default: return nullptr;
  }
  for (int c = column + dc, r = row + dr; r >= 0 && r < row_count && c >= 0 && c < rows[r]->cell_count;
       c += dc, r += dr) {
    WM_SCREEN_OBJECT* cell = rows[r]->cells[c];
    if (!cell || !cell->visible || (focusable_only && !cell->is_focusable()))
      continue;
    if (out_column)
      *out_column = int16(c);
    if (out_row)
      *out_row = int16(r);
    return cell;
  }
  return nullptr;
}

void WM_GRID::focus_cell(int16 column, int16 row)
{
  WM_SCREEN_OBJECT* cell = get_cell_object(column, row);
  if (!cell || !cell->is_focusable())
    return;
  int16 from_column = 0, from_row = 0;
  if (!find_focus_cell(&from_column, &from_row, true)) {
    from_row = first_visible_row;
    if (from_row == 0 && row > 0)
      from_row = 1;
  }
  if (from_row >= row_count)
    from_row = int16(row_count - 1);
  cell->set_focus();
  if (!is_row_visible(row) && !(style.ssef_flags & ssef_grid_dont_scroll)) {
    set_scroll_position(get_scroll_position() + rows[from_row]->bottom - rows[row]->bottom);
    if (visible)
      refresh_visible_rows(false);
  }
}

// ---------------------------------------------------------------------------
// Step sizes of the scroll bar
// ---------------------------------------------------------------------------

int WM_GRID::get_scroll_step(WM_SCROLLBAR* bar, int kind)
{
  WM_GRID* grid = bar ? static_cast<WM_GRID*>(bar->owner) : nullptr;
  if (!grid)
    return 1;
  return grid->compute_scroll_step(kind);
}

int32 WM_GRID::compute_scroll_step(int kind)
{
  if ((kind == WM_GRID_LINE_UP || kind == WM_GRID_LINE_DOWN) && fixed_line_step)
    return fixed_line_step;
  if ((kind == WM_GRID_PAGE_UP || kind == WM_GRID_PAGE_DOWN) && fixed_page_step)
    return fixed_page_step;
  if (row_count == 0)
    return 0;
  const int32 o = get_scroll_offset();
  const int32 vh = get_visible_height();
  int16 j = 0;
  while (j < row_count - 1 && rows[j]->bottom <= o)
    ++j;
  const int32 bottom_j = rows[j]->bottom;
  switch (kind) {
    case WM_GRID_LINE_UP: {
      const int32 hidden = o + row_space(j) - bottom_j;
      if (hidden != 0)
        return hidden;
      return j > 0 ? row_space(int16(j - 1)) : 0;
    }
    case WM_GRID_LINE_DOWN:
      return bottom_j - o;
    case WM_GRID_PAGE_UP: {
      int16 k = j;
      while (k > 0 && rows[k - 1]->bottom >= bottom_j - vh)
        --k;
      return o + row_space(j) - rows[k]->bottom;
    }
    case WM_GRID_PAGE_DOWN: {
      int16 n = int16(j + 1);
      while (n < row_count && rows[n]->bottom < bottom_j + vh - 1)
        ++n;
      if (n >= row_count)
        n = row_count;
      return rows[n - 1]->bottom - row_space(j) - o;
    }
    default:
      return 0;
  }
}

// ---------------------------------------------------------------------------
// Monitor and animate
// ---------------------------------------------------------------------------

int WM_GRID::monitor()
{
  lock_input_state();
  // 1.
  if (!visible) {
    mouse_over_row = -1;
    unlock_input_state();
    return 0;
  }
  // 2.
  int result = WM_SCREEN_OBJECT::monitor();
  const bool dont_scroll = (style.ssef_flags & ssef_grid_dont_scroll) != 0;
  const bool fixed = (style.ssef_flags & ssef_grid_fix_top_row) != 0;
  const int16 mx = input_state.mouse_x, my = input_state.mouse_y;
  const bool on_grid = hit_test(mx, my);

  // 3. Wheel.
  if (!dont_scroll && on_grid) {
    if (!scroll_bar && needs_scrolling() && wm_wheel_target != this)
      wm_take_wheel(this);
    else if (scroll_bar && wm_wheel_target != scroll_bar)
      wm_take_wheel(scroll_bar);
  }
  if (!dont_scroll && !scroll_bar && wm_wheel_target == this && input_state.wheel_total != 0) {
    set_scroll_position(get_scroll_position() + input_state.wheel_total * wheel_step());
    input_state.wheel_total = 0;
  }

  // 4-5. Keys.
  if (keyboard_navigation && result == 0) {
    if (!key_queue.keys)
      reset_key_buffer(10);
    const int key = key_queue.last_raw_key;
    bool taken = false;
    if (key >= OS_KEY_LEFT && key <= OS_KEY_UP) {
      int16 column = 0, row = 0;
      if (find_focus_cell(&column, &row, false)) {
        get_last_key();
        taken = true;
        static const int directions[4] = {WM_GRID_LEFT, WM_GRID_RIGHT, WM_GRID_DOWN, WM_GRID_UP};
        int16 next_column = 0, next_row = 0;
        WM_SCREEN_OBJECT* next =
            find_next_cell(directions[key - OS_KEY_LEFT], column, row, &next_column, &next_row, true);
        if (next) {
          next->set_focus();
          if (!dont_scroll && !is_row_visible(next_row))
            set_scroll_position(get_scroll_position() + rows[row]->bottom - rows[next_row]->bottom);
        }
      }
    }
    // A grid that never scrolls has no scroll bar; it swallows the scroll
    // keys while the focus lies in one of its cells.
    const bool keys_ours = (scroll_bar && wm_wheel_target == scroll_bar) ||
                           (dont_scroll && find_focus_cell(nullptr, nullptr, true));
    if (!taken && keys_ours) {
      const bool modifier = is_key_down(OS_KEY_COMMAND) || is_key_down(OS_KEY_CONTROL);
      int32 change = 0;
      bool known = true;
      switch (key) {
        case OS_KEY_HOME:
          if (!dont_scroll)
            set_scroll_position(get_scroll_maximum());
          break;
        case OS_KEY_END:
          if (!dont_scroll)
            set_scroll_position(0);
          break;
        case OS_KEY_PAGE_UP:
          change = dont_scroll ? 0 : compute_scroll_step(WM_GRID_PAGE_UP);
          break;
        case OS_KEY_PAGE_DOWN:
          change = dont_scroll ? 0 : -compute_scroll_step(WM_GRID_PAGE_DOWN);
          break;
        case OS_KEY_DOWN:
          change = dont_scroll ? 0 : -compute_scroll_step(modifier ? WM_GRID_PAGE_DOWN : WM_GRID_LINE_DOWN);
          break;
        case OS_KEY_UP:
          change = dont_scroll ? 0 : compute_scroll_step(modifier ? WM_GRID_PAGE_UP : WM_GRID_LINE_UP);
          break;
        default:
          known = false;
          break;
      }
      if (known) {
        get_last_key();
        if (change)
          set_scroll_position(get_scroll_position() + change);
        redraw();
      }
    }
  }

  // 6. Scroll bar, then a scrolled-away fixed top row.
  if (result == 0 && scroll_bar)
    result = scroll_bar->monitor();
  int16 over_row = -1;
  auto in_row_rect = [&](const ROW* row) {
    return row->screen_left <= mx && mx <= row->screen_right && row->screen_top <= my && my <= row->screen_bottom;
  };
  auto monitor_row0_cells = [&]() {
    for (int16 c = 0; row_count > 0 && c < rows[0]->cell_count && result == 0; ++c)
      if (WM_SCREEN_OBJECT* cell = rows[0]->cells[c])
        result = cell->monitor();
  };

  // 7. A press in a corner of the border reaches no cell.
  const int16 saved_x = input_state.mouse_x, saved_y = input_state.mouse_y;
  const bool in_border_x = mx < x + style.border_left_gap || mx > x + width - 1 - style.border_right_gap;
  const bool in_border_y = my < y + style.border_top_gap || my > y + height - 1 - style.border_bottom_gap;
  const bool corner = on_grid && in_border_x && in_border_y;
  if (corner) {
    input_state.mouse_x = int16(x - 1);
    input_state.mouse_y = int16(y - 1);
  }

  bool over_fixed = false;
  if (result == 0 && fixed && row_count > 0 && first_visible_row > 0) {
    monitor_row0_cells();
    over_fixed = row_count > 0 && in_row_rect(rows[0]);
  } else if (fixed && row_count > 0) {
    over_fixed = in_row_rect(rows[0]);
  }

  // 8. Cells of the visible rows.
  const int32 inner_bottom = y + height - style.border_bottom_gap;
  const int32 vh = get_visible_height();
  // Rows are looked up again after every cell: a cell's callback may have
  // changed the grid.
  for (int16 r = first_visible_row; r <= last_visible_row && r < row_count; ++r) {
    if (in_row_rect(rows[r]))
      over_row = r;
    if (result != 0)
      continue;
    if (fixed && r == 0 && first_visible_row > 0)
      continue;
    for (int16 c = 0; r < row_count && c < rows[r]->cell_count && result == 0; ++c) {
      WM_SCREEN_OBJECT* cell = rows[r]->cells[c];
      if (!cell)
        continue;
      const int32 centre = cell->get_y() + cell->get_height() / 2;
      if (centre >= inner_bottom && vh >= cell->get_height())
        continue;
      result = cell->monitor();
    }
  }
  if (over_fixed)
    over_row = 0;
  if (corner) {
    input_state.mouse_x = saved_x;
    input_state.mouse_y = saved_y;
  }

  // 9.
  if (over_row != mouse_over_row) {
    mouse_over_row = over_row;
    if (state_images[IMAGE_OVER].is_loaded() || (style.mouse_over_colour >> 24))
      redraw();
  }
  refresh_visible_rows(false);
  unlock_input_state();
  return result;
}

int WM_GRID::animate(bool popups)
{
  if (!visible)
    return 0;
  int result = WM_SCREEN_OBJECT::animate(popups);
  if (result == 0 && scroll_bar)
    result = scroll_bar->animate(false);
  if (result == 0 && (style.ssef_flags & ssef_grid_fix_top_row) && row_count > 0 && first_visible_row > 0)
    for (int16 c = 0; row_count > 0 && c < rows[0]->cell_count && result == 0; ++c)
      if (WM_SCREEN_OBJECT* cell = rows[0]->cells[c])
        result = cell->animate(false);
  for (int16 r = first_visible_row; r <= last_visible_row && r < row_count && result == 0; ++r)
    for (int16 c = 0; r < row_count && c < rows[r]->cell_count && result == 0; ++c)
      if (WM_SCREEN_OBJECT* cell = rows[r]->cells[c])
        result = cell->animate(false);
  refresh_visible_rows(false);
  return result;
}
