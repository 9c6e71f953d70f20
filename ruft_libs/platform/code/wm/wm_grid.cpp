// WM_GRID: construction, column layout, rows and cells, style metrics.
// Scrolling and input are in wm_grid_scroll.cpp, drawing in wm_grid_draw.cpp.
#include "wm/wm_grid.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "image_cache.h"
#include "input.h"
#include "wm/wm_draw.h"
#include "wm/wm_page_manager.h"
#include "wm/wm_script.h"
#include "wm/wm_scrollbar.h"
#include "wm_internal.h"

float wm_grid_default_wheel_multiplier = 1.0f;

namespace {

const WM_STYLE_SET* default_style()
{
  static WM_STYLE_SET style;
  return &style;
}

// The page manager's focus walk over a grid's cells: every row in use, row
// by row, cell by cell.
void walk_grid_cells(WM_SCREEN_OBJECT* object, WM_GRID_CELL_VISITOR visit, void* context)
{
  WM_GRID* grid = dynamic_cast<WM_GRID*>(object);
  if (!grid || !visit)
    return;
  for (int16 r = 0; r < grid->row_count; ++r) {
    WM_GRID::ROW* row = grid->rows[r];
    if (!row || !row->cells)
      continue;
    for (int16 c = 0; c < row->cell_count; ++c)
      if (row->cells[c])
        visit(row->cells[c], context);
  }
}

struct FOCUS_WALK_INSTALLER {
  FOCUS_WALK_INSTALLER() { set_grid_focus_walk(&walk_grid_cells); }
} focus_walk_installer;

}  // namespace

void wm_grid_install_focus_walk()
{
  set_grid_focus_walk(&walk_grid_cells);
}

// ---------------------------------------------------------------------------
// Rows
// ---------------------------------------------------------------------------

WM_GRID::ROW::~ROW()
{
  delete[] cells;
  delete[] cell_left_x;
  delete[] cell_left_x_sb;
  delete[] cell_right_x;
  delete[] cell_right_x_sb;
  delete[] widths;
}

bool WM_GRID::ROW::is_empty() const
{
  for (int16 c = 0; c < cell_count; ++c)
    if (cells && cells[c])
      return false;
  return true;
}

void WM_GRID::ROW_IMAGE::delete_me(void* item)
{
  delete static_cast<ROW_IMAGE*>(item);
}

int16 WM_GRID::spacing() const
{
  return style.y_spacing < 0 ? 0 : style.y_spacing;
}

int32 WM_GRID::row_top(int16 index) const
{
  if (index <= 0 || row_count == 0)
    return 0;
  if (index > row_count)
    index = row_count;
  return rows[index - 1]->bottom;
}

int32 WM_GRID::row_space(int16 index) const
{
  if (index < 0 || index >= row_count)
    return 0;
  return rows[index]->height + spacing();
}

int16 WM_GRID::fixed_row_height() const
{
  if (!(style.ssef_flags & ssef_grid_fix_top_row) || row_count == 0)
    return 0;
  return int16(rows[0]->height + spacing());
}

int16 WM_GRID::get_visible_height() const
{
  return int16(height - style.border_top_gap - style.border_bottom_gap);
}

int32 WM_GRID::get_content_height() const
{
  if (row_count == 0)
    return 0;
  return rows[row_count - 1]->bottom - spacing();
}

void WM_GRID::init_row(ROW* row, int16 height_with_spacing, int32 previous_bottom)
{
  const int16 ct = style.cell_top_gap, cb = style.cell_bottom_gap;
  row->height = int16(std::max<int>(height_with_spacing - spacing(), ct + cb + 1));
  row->cell_top = ct;
  row->cell_bottom = int16(row->height - ct - cb - 1);
  row->bottom = row->height + spacing() + previous_bottom;
  layout_row(row, width);
}

// Column layout of one row for a grid width (both the plain and the
// scroll-bar variant).
void WM_GRID::layout_row(ROW* row, int16 grid_width)
{
  WM_SCREEN_OBJECT** old_cells = row->cells;
  const int16 old_count = row->cell_count;
  delete[] row->cell_left_x;
  delete[] row->cell_left_x_sb;
  delete[] row->cell_right_x;
  delete[] row->cell_right_x_sb;
  delete[] row->widths;
  row->cell_left_x = row->cell_left_x_sb = row->cell_right_x = row->cell_right_x_sb = nullptr;
  row->widths = nullptr;
  row->cells = nullptr;
  row->cell_count = 0;

  const int16 n = column_count;
  if (n > 0) {
    row->cells = new (std::nothrow) WM_SCREEN_OBJECT*[n]();
    row->cell_left_x = new (std::nothrow) int16[n];
    row->cell_left_x_sb = new (std::nothrow) int16[n];
    row->cell_right_x = new (std::nothrow) int16[n];
    row->cell_right_x_sb = new (std::nothrow) int16[n];
    row->widths = new (std::nothrow) uint16[n];
    if (!row->cells || !row->cell_left_x || !row->cell_left_x_sb || !row->cell_right_x || !row->cell_right_x_sb ||
        !row->widths) {
      // A row whose arrays cannot be had stays empty.
      delete[] row->cells;
      delete[] row->cell_left_x;
      delete[] row->cell_left_x_sb;
      delete[] row->cell_right_x;
      delete[] row->cell_right_x_sb;
      delete[] row->widths;
      row->cells = nullptr;
      row->cell_left_x = row->cell_left_x_sb = row->cell_right_x = row->cell_right_x_sb = nullptr;
      row->widths = nullptr;
    } else {
      row->cell_count = n;
    }
  }
  // Objects of columns that still exist stay; the others are deleted.
  if (old_cells) {
    for (int16 c = 0; c < old_count; ++c) {
      if (!old_cells[c])
        continue;
      if (c < row->cell_count)
        row->cells[c] = old_cells[c];
      else
        delete_cell_object(old_cells[c]);
    }
    delete[] old_cells;
  }
  if (row->cell_count == 0)
    return;

  const int bl = style.border_left_gap, br = style.border_right_gap;
  const int cl = style.cell_left_gap, cr = style.cell_right_gap;
  const int xs = style.x_spacing < 0 ? 0 : style.x_spacing;
  const int sw = style.grid_scrollbar_width, m = extra_scroll_bar_margin;
  int fixed = 0, total = 0;
  for (int16 c = 0; c < n; ++c) {
    const int w = column_widths ? column_widths[c] : 1;
    row->widths[c] = uint16(w);
    if (w < 0)
      fixed += -w + cr + xs + cl;
    else
      total += w;
  }
  const int A = grid_width - bl - br;
  int G = 0, S = 0;
  for (int16 c = 0; c < n; ++c) {
    const int w = column_widths ? column_widths[c] : 1;
    const int base = S + xs / 2 + bl + cl;
    row->cell_left_x[c] = int16(base + (total ? (A - fixed) * G / total : 0));
    row->cell_left_x_sb[c] = int16(base + (total ? (A - fixed - m - sw) * G / total : 0));
    if (c > 0) {
      row->cell_right_x[c - 1] = int16(row->cell_left_x[c] - xs - cl - cr - 1);
      row->cell_right_x_sb[c - 1] = int16(row->cell_left_x_sb[c] - xs - cl - cr - 1);
    }
    if (w < 0)
      S += -w + cr + xs + cl;
    else
      G += w;
  }
  row->cell_right_x[n - 1] = int16(grid_width - br - cr - 1);
  row->cell_right_x_sb[n - 1] = int16(grid_width - sw - br - m - cr - 2);
}

void WM_GRID::delete_cell_object(WM_SCREEN_OBJECT* object)
{
  if (!object)
    return;
  if (focus_object == object)
    object->release_focus();
  object->hide(false, false);
  object->parent = nullptr;
  if (object->keep)
    return;
  delete object;
}

void WM_GRID::delete_row(ROW* row, bool delete_objects)
{
  if (!row)
    return;
  if (delete_objects && row->cells)
    for (int16 c = 0; c < row->cell_count; ++c) {
      delete_cell_object(row->cells[c]);
      row->cells[c] = nullptr;
    }
  delete row;
}

void WM_GRID::recompute_bottoms()
{
  int32 bottom = 0;
  for (int16 r = 0; r < row_count; ++r) {
    bottom += rows[r]->height + spacing();
    rows[r]->bottom = bottom;
  }
}

void WM_GRID::recompute_last_visible()
{
  if (row_count == 0) {
    first_visible_row = 0;
    last_visible_row = -1;
    return;
  }
  if (first_visible_row >= row_count)
    first_visible_row = int16(row_count - 1);
  if (first_visible_row < 0)
    first_visible_row = 0;
  const int32 top = row_top(first_visible_row);
  const int16 vh = get_visible_height();
  last_visible_row = first_visible_row;
  for (int16 r = first_visible_row; r < row_count; ++r)
    if (row_top(r) - top < vh)
      last_visible_row = r;
}

// ---------------------------------------------------------------------------
// Scroll state
// ---------------------------------------------------------------------------

void WM_GRID::set_scroll_maximum(int32 maximum)
{
  scroll_state.set_int_value(PARAMETER_MAXIMUM, maximum < 0 ? 0 : maximum);
}

void WM_GRID::set_scroll_position(int32 position)
{
  scroll_state.set_int_value(PARAMETER_VALUE, position);
}

void WM_GRID::recompute_maximum()
{
  const int32 maximum = std::max<int32>(0, get_content_height() - get_visible_height());
  if (maximum != get_scroll_maximum()) {
    set_scroll_maximum(maximum);
    redraw();
  }
}

void WM_GRID::redraw()
{
  if (visible)
    show(false);
}

float WM_GRID::effective_multiplier() const
{
  return wheel_multiplier > 0.0f ? wheel_multiplier : wm_grid_default_wheel_multiplier;
}

// Half a row times the multiplier; at least 1.
int32 WM_GRID::wheel_step() const
{
  const float multiplier = effective_multiplier();
  const int32 step = int32(float(row_height) / 2.0f * multiplier);
  return (multiplier == 0.0f || step == 0) ? 1 : step;
}

void WM_GRID::update_scroll_bar_slider()
{
  if (!scroll_bar)
    return;
  const int32 content = get_content_height();
  int32 length = scroll_bar_style.scrollbar_slider_width;
  if (content > 0)
    length = std::max<int32>(int32(int64(get_visible_height()) * scroll_bar->track_length / content), length);
  if (length > 0x7FFF)
    length = 0x7FFF;
  scroll_bar->slider_length = int16(length < 4 ? 4 : length);
  scroll_bar->compute_track();
  if (scroll_bar->visible)
    scroll_bar->show(false);
}

void WM_GRID::delete_scroll_bar()
{
  if (!scroll_bar)
    return;
  WM_SCROLLBAR* bar = scroll_bar;
  scroll_bar = nullptr;
  if (focus_object == bar)
    bar->release_focus();
  if (wm_wheel_target == bar)
    wm_wheel_target = needs_scrolling() && !(style.ssef_flags & ssef_grid_dont_scroll) ? this : nullptr;
  bar->hide(false, false);
  bar->parent = nullptr;
  delete bar;
}

// ---------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------

void WM_GRID::setup(int16 left, int16 top, int16 right, int16 bottom, int16 columns, const int16* widths,
                    WM_STYLE_SET* grid_style, WM_STYLE_SET* bar_style)
{
  wm_grid_install_focus_walk();
  row_images.item_callback = &ROW_IMAGE::delete_me;
  for (IBOX& box : state_images)
    box.cache = global_image_cache;

  // 1.
  rows = nullptr;
  row_count = 0;
  first_visible_row = 0;
  last_visible_row = -1;
  maximum_rows = WM_GRID_DEFAULT_MAXIMUM_ROWS;
  scroll_state.set_type(PARAMETER_32BIT_INT);
  scroll_state.set_int_value(PARAMETER_MINIMUM, 0);
  scroll_state.set_int_value(PARAMETER_MAXIMUM, 0);
  scroll_state.set_int_value(PARAMETER_VALUE, 0);
  mouse_over_row = -1;
  wheel_multiplier = 0.0f;
  extra_scroll_bar_margin = 0;

  // 2. The style with its defaults filled in.
  style.copy_from(grid_style ? grid_style : default_style());
  IMAGE* screen = wm_font_image();
  if (style.font_id == 255)
    style.font_id = screen->current_font;
  if (style.font_x_sz == -1)
    style.font_x_sz = screen->current_font_width;
  if (style.font_y_sz == -1)
    style.font_y_sz = screen->current_font_height;
  const int16 border = get_shading_border_width(style.shading_type);
  for (int16* gap : {&style.border_left_gap, &style.border_right_gap, &style.border_top_gap, &style.border_bottom_gap})
    if (*gap == -1)
      *gap = border;
  for (int16* gap : {&style.cell_left_gap, &style.cell_right_gap, &style.cell_top_gap, &style.cell_bottom_gap})
    if (*gap == -1)
      *gap = 0;

  // 3.
  x = left;
  y = top;
  width = int16(right - left + 1);
  height = int16(bottom - top + 1);
  if (width < 2 || height <= 1) {
    width = 6;
    height = 6;
  }

  // 4.
  scroll_bar_style.copy_from(bar_style ? bar_style : default_style());
  two_tone_strength = style.grid_two_tone_value;
  set_columns(columns, widths);
  load_state_images();

  // 5.
  shading_type = style.shading_type;
  kind |= WMK_GRID;

  // 6.
  if (!(style.ssef_flags & ssef_grid_dont_scroll) && !wm_wheel_target)
    wm_take_wheel(this);
}

WM_GRID::WM_GRID(int16 left, int16 top, int16 right, int16 bottom, int16 height_of_rows, int16 columns,
                 const int16* widths, WM_STYLE_SET* grid_style, WM_STYLE_SET* bar_style, WM_CALLBACK cb, void* d1,
                 void* d2)
    : WM_SCREEN_OBJECT(grid_style ? grid_style->visible != 0 : true, cb, d1, d2)
{
  setup(left, top, right, bottom, columns, widths, grid_style, bar_style);
  set_row_height(height_of_rows);
}

WM_GRID::WM_GRID(int16 left, int16 top, int16 right, int16 bottom, int16 columns, const int16* widths,
                 int16 per_page, WM_STYLE_SET* grid_style, WM_STYLE_SET* bar_style, WM_CALLBACK cb, void* d1,
                 void* d2)
    : WM_SCREEN_OBJECT(grid_style ? grid_style->visible != 0 : true, cb, d1, d2)
{
  setup(left, top, right, bottom, columns, widths, grid_style, bar_style);
  rows_per_page = per_page;
  apply_rows_per_page();
}

WM_GRID::~WM_GRID()
{
  clear(false);
  top_row_backdrop.setup(-1, -1);
  row_images.delete_all();
  if (!wm_shut_down)
    release_state_images();
  if (wm_wheel_target == this)
    wm_wheel_target = nullptr;
}

void WM_GRID::load_state_images()
{
  static const char* const suffixes[6] = {"", "_over", "_over_highlighted", "_highlighted", "_alternate",
                                          "_y_spacing"};
  static const int slots[6] = {WM_SSI_PLAIN, WM_SSI_OVER, WM_SSI_OVER_HIGHLIGHTED, WM_SSI_HIGHLIGHTED,
                               WM_SSI_ALTERNATE, WM_SSI_Y_SPACING};
  if (!style.image_filename) {
    release_state_images();
    return;
  }
  for (int i = 0; i < 6; ++i) {
    if (style.images_loaded()) {
      if (IBOX* source = style.state_images[slots[i]])
        state_images[i].copy_from(source);
      else
        state_images[i].release();
    } else {
      RUFT_STRING name;
      name.format("%s%s", style.image_filename, suffixes[i]);
      state_images[i].load(style.image_path, name.c_str(), ibox_load_mode);
    }
  }
}

void WM_GRID::release_state_images()
{
  for (IBOX& box : state_images)
    box.release();
}

// ---------------------------------------------------------------------------
// Style metrics
// ---------------------------------------------------------------------------

namespace {

int16 border_gap_metric(const WM_STYLE_SET* style, int16 gap)
{
  if (gap != -1)
    return gap;
  if (style->ssf_flags & ssf_draw_border)
    return int16(WM_SCREEN_OBJECT::get_shading_border_width(style->shading_type) + 1);
  return 1;
}

}  // namespace

int16 WM_GRID::get_style_border_width(const WM_STYLE_SET* s)
{
  if (!s)
    return 0;
  return int16(border_gap_metric(s, s->border_left_gap) + border_gap_metric(s, s->border_right_gap));
}

int16 WM_GRID::get_style_border_height(const WM_STYLE_SET* s)
{
  if (!s)
    return 0;
  return int16(border_gap_metric(s, s->border_top_gap) + border_gap_metric(s, s->border_bottom_gap));
}

int16 WM_GRID::get_style_cell_gap_width(const WM_STYLE_SET* s)
{
  if (!s)
    return 0;
  return int16((s->cell_left_gap == -1 ? 0 : s->cell_left_gap) + (s->cell_right_gap == -1 ? 0 : s->cell_right_gap));
}

int16 WM_GRID::get_style_cell_gap_height(const WM_STYLE_SET* s)
{
  if (!s)
    return 0;
  return int16((s->cell_top_gap == -1 ? 0 : s->cell_top_gap) + (s->cell_bottom_gap == -1 ? 0 : s->cell_bottom_gap));
}

int16 WM_GRID::get_default_row_height(const WM_STYLE_SET* s, const WM_STYLE_SET* font_style, int16* cell_top)
{
  if (!s)
    s = default_style();
  const WM_STYLE_SET* f = font_style ? font_style : s;
  const int16 font_y = f->font_y_sz == -1 ? wm_font_image()->current_font_height : f->font_y_sz;
  const int16 border = get_shading_border_width(s->shading_type);
  const int16 bt = s->border_top_gap == -1 ? border : s->border_top_gap;
  const int16 bb = s->border_bottom_gap == -1 ? border : s->border_bottom_gap;
  const int16 ct = s->cell_top_gap == -1 ? 0 : s->cell_top_gap;
  const int16 cb = s->cell_bottom_gap == -1 ? 0 : s->cell_bottom_gap;
  const int16 sp = s->y_spacing == -1 ? 0 : s->y_spacing;
  if (cell_top)
    *cell_top = int16(bt + ct);
  return int16(font_y + bt + bb + ct + cb + sp);
}

// ---------------------------------------------------------------------------
// Layout settings
// ---------------------------------------------------------------------------

void WM_GRID::set_row_height(int16 h)
{
  rows_per_page = 0;
  if (h == 0)
    h = get_default_row_height(&style);
  row_height = int16(std::max(1, h - spacing()));
  if (scroll_bar && row_height >= 2)
    scroll_bar->line_step = row_height / 2;
}

void WM_GRID::apply_rows_per_page()
{
  if (rows_per_page <= 0)
    return;
  const int sp = spacing();
  row_height = int16(std::max(1, (height + sp - style.border_top_gap - style.border_bottom_gap) / rows_per_page - sp));
  const int16 ct = style.cell_top_gap, cb = style.cell_bottom_gap;
  for (int16 r = 0; r < row_count; ++r) {
    ROW* row = rows[r];
    row->height = int16(std::max<int>(row_height, ct + cb + 1));
    row->cell_bottom = int16(row->height - ct - cb - 1);
  }
  recompute_bottoms();
}

void WM_GRID::set_columns(int16 count, const int16* widths)
{
  if (count <= 0)
    return;
  delete[] column_widths;
  column_widths = nullptr;
  column_count = 0;
  int16* copy = new (std::nothrow) int16[count];
  if (!copy)
    return;
  for (int16 c = 0; c < count; ++c)
    copy[c] = widths ? widths[c] : 1;
  column_widths = copy;
  column_count = count;
}

// ---------------------------------------------------------------------------
// Cells
// ---------------------------------------------------------------------------

bool WM_GRID::cell_accepts(int16 column, int16 row) const
{
  if (row < 0 || column < 0)
    return false;
  if (maximum_rows != -1 && row >= maximum_rows)
    return false;
  // Row numbers are 16-bit: even an unlimited grid stops below the largest.
  if (row >= INT16_MAX)
    return false;
  if (row < row_count)
    return column < rows[row]->cell_count;
  return column < column_count;
}

WM_SCREEN_OBJECT* WM_GRID::set_cell_object(int16 column, int16 row, WM_SCREEN_OBJECT* object)
{
  if (!cell_accepts(column, row))
    return nullptr;

  // 2.
  const int16 vh = get_visible_height();
  const bool was_taller = row_count > 0 && get_content_height() > vh;

  // 3. New rows up to this one.
  if (row >= row_count) {
    ROW** grown = static_cast<ROW**>(std::realloc(rows, sizeof(ROW*) * size_t(row + 1)));
    if (!grown)
      return nullptr;
    rows = grown;
    if (last_visible_row == -1)
      last_visible_row = 0;
    const int32 old_content_bottom = row_count > 0 ? rows[row_count - 1]->bottom : 0;
    const int32 first_top = row_top(first_visible_row);
    for (int16 r = row_count; r <= row; ++r) {
      ROW* fresh = new (std::nothrow) ROW();
      if (!fresh) {
        row_count = r;  // keep what was made
        recompute_maximum();
        return nullptr;
      }
      init_row(fresh, int16(row_height + spacing()), r > 0 ? rows[r - 1]->bottom : 0);
      rows[r] = fresh;
      row_count = int16(r + 1);
      if (row_top(r) - first_top < vh)
        last_visible_row = r;
    }
    const int32 added = rows[row_count - 1]->bottom - old_content_bottom;
    recompute_maximum();
    if (!(style.ssef_flags & ssef_grid_dont_scroll))
      set_scroll_position(get_scroll_position() + added);
    if (!cell_accepts(column, row))
      return nullptr;  // the row's arrays could not be had
  }

  // 4. The content now needs the scroll-bar layout: existing cells move over.
  const bool now_taller = get_content_height() > vh;
  if (!was_taller && now_taller) {
    const bool with_bar = !(style.ssef_flags & (ssef_grid_no_scrollbar | ssef_grid_dont_scroll));
    for (int16 r = 0; r < row_count; ++r) {
      ROW* existing = rows[r];
      for (int16 c = 0; c < existing->cell_count; ++c) {
        WM_SCREEN_OBJECT* cell = existing->cells[c];
        if (!cell)
          continue;
        int16 x1, y1, x2, y2;
        get_cell_rect(c, r, &x1, &y1, &x2, &y2, with_bar);
        cell->resize(int16(x2 - x1 + 1), int16(y2 - y1 + 1), true);
        cell->move_to(x1, y1);
      }
    }
  }

  // 5.
  ROW* target = rows[row];
  if (object) {
    object->set_layer(layer);
    redraw();
    int16 x1, y1, x2, y2;
    get_cell_rect(column, row, &x1, &y1, &x2, &y2, scroll_bar != nullptr);
    object->resize(int16(x2 - x1 + 1), int16(y2 - y1 + 1), true);
    object->move_to(x1, y1);
  }

  // 6.
  update_scroll_bar_slider();

  // 7.
  WM_SCREEN_OBJECT* previous = target->cells[column];
  target->cells[column] = nullptr;
  if (previous && previous != object)
    delete_cell_object(previous);
  target->cells[column] = object;
  if (object && object->parent != this)
    object->set_parent(this);
  return object;
}

WM_SCRIPT* WM_GRID::set_cell_text(int16 column, int16 row, const char* text, WM_STYLE_SET* text_style)
{
  if (!cell_accepts(column, row))
    return nullptr;
  int16 x1, y1, x2, y2;
  get_cell_rect(column, row, &x1, &y1, &x2, &y2, scroll_bar != nullptr);
  WM_SCRIPT* label = new (std::nothrow) WM_SCRIPT(x1, y1, x2, y2, text_style ? text_style : &style, text);
  if (!label)
    return nullptr;
  if (!set_cell_object(column, row, label)) {
    label->set_parent(this);  // attached once, so its deletion is not reported as a leak
    label->parent = nullptr;
    delete label;
    return nullptr;
  }
  return label;
}

WM_SCREEN_OBJECT* WM_GRID::get_cell_object(int16 column, int16 row)
{
  if (row < 0 || row >= row_count || column < 0)
    return nullptr;
  ROW* r = rows[row];
  if (!r || !r->cells || column >= r->cell_count)
    return nullptr;
  return r->cells[column];
}

bool WM_GRID::get_cell_rect(int16 column, int16 row, int16* x1, int16* y1, int16* x2, int16* y2,
                            bool scroll_bar_layout)
{
  // 1.
  ROW templ;
  init_row(&templ, int16(row_height + spacing()), 0);
  LAYOUT layout = compute_layout(templ);
  const int sp = spacing();

  // 2.
  int32 n = 0;
  bool is_visible = false;
  const ROW* source = &templ;
  if (row >= 0 && row < row_count) {
    n = row_top(row) - row_top(first_visible_row);
    is_visible = first_visible_row <= row && row <= last_visible_row;
    source = rows[row];
  } else if (row >= row_count) {
    const int32 last_bottom = last_visible_row >= 0 && last_visible_row < row_count ? rows[last_visible_row]->bottom : 0;
    n = last_bottom - row_top(first_visible_row) + int32(row - last_visible_row - 1) * (sp + templ.height);
    is_visible = row - last_visible_row <= layout.fillers;
  }

  // 3.
  int32 own_extra = 0;
  if (layout.odd_space > 0 && row >= first_visible_row) {
    for (int32 k = first_visible_row; k < row; ++k)
      n += extra_pixels(k, layout);
    own_extra = extra_pixels(row, layout);
  }

  // 4.
  int left = x, right = x + width - 1;
  if (source->cell_count > 0 && column >= 0 && column < source->cell_count) {
    left = x + (scroll_bar_layout ? source->cell_left_x_sb[column] : source->cell_left_x[column]);
    right = x + (scroll_bar_layout ? source->cell_right_x_sb[column] : source->cell_right_x[column]);
    if (column == source->cell_count - 1)
      right += source->last_cell_extra_width;
  }
  if (x1)
    *x1 = int16(left);
  if (x2)
    *x2 = int16(right);
  // Measured below the top border, where the render pass puts the rows
  // (only the scroll offset inside the first visible row is left out).
  const int32 top = y + style.border_top_gap + n;
  if (y1)
    *y1 = int16(top + source->cell_top);
  if (y2)
    *y2 = int16(top + source->cell_bottom + own_extra);
  return is_visible;
}

WM_GRID::LAYOUT WM_GRID::compute_layout(const ROW& templ) const
{
  LAYOUT out{0, 0, 0, false};
  const int32 vh = get_visible_height();
  const int32 sp = spacing();
  const bool dont_scroll = (style.ssef_flags & ssef_grid_dont_scroll) != 0;
  if (row_count > 0 && last_visible_row >= first_visible_row && last_visible_row < row_count)
    out.span = rows[last_visible_row]->bottom - row_top(first_visible_row);
  const int32 space = sp + templ.height;
  out.fillers = rows_per_page ? rows_per_page + first_visible_row - last_visible_row - 1
                              : (space > 0 ? (vh - out.span) / space : 0);
  if (out.fillers < 0)
    out.fillers = 0;
  out.scrolling = !(dont_scroll || row_count == 0 || vh >= get_content_height());
  if (!out.scrolling) {
    const int32 f = out.fillers;
    out.odd_space = f ? vh - out.span - (f * templ.height + (f - 1) * sp) : vh - out.span;
    if (out.odd_space < 0 || (style.ssef_flags & ssef_grid_dont_pad_odd_space))
      out.odd_space = 0;
  }
  return out;
}

// Extra pixels of the displayed row at index: the odd space spread over the
// displayed rows, the first ones taking one more.
int32 WM_GRID::extra_pixels(int32 index, const LAYOUT& layout) const
{
  if (layout.odd_space <= 0)
    return 0;
  const int32 last = last_visible_row < first_visible_row ? first_visible_row - 1 : last_visible_row;
  const int32 n = last - first_visible_row + 1 + layout.fillers;
  if (n <= 0)
    return 0;
  return layout.odd_space / n + ((index - first_visible_row) < layout.odd_space % n ? 1 : 0);
}

void WM_GRID::clear(bool keep_columns)
{
  for (int16 r = 0; r < row_count; ++r)
    delete_row(rows[r], true);
  std::free(rows);
  rows = nullptr;
  row_count = 0;
  delete_scroll_bar();
  if (!keep_columns) {
    delete[] column_widths;
    column_widths = nullptr;
    column_count = 0;
  }
  first_visible_row = 0;
  last_visible_row = -1;
  scroll_state.set_int_value(PARAMETER_MAXIMUM, 0);
  scroll_state.set_int_value(PARAMETER_VALUE, 0);
  last_position = last_maximum = -1;
  mouse_over_row = -1;
  redraw();
}

void WM_GRID::delete_rows(int16 first, int16 last)
{
  if (first < 0 || first > last || last >= row_count)
    return;
  for (int16 r = first; r <= last; ++r)
    delete_row(rows[r], true);
  const int16 removed = int16(last - first + 1);
  for (int16 r = first; r + removed < row_count; ++r)
    rows[r] = rows[r + removed];
  row_count = int16(row_count - removed);
  if (row_count == 0) {
    std::free(rows);
    rows = nullptr;
  }
  // The kept rows keep their own widths; the grid takes the last kept row's.
  if (row_count > 0) {
    const ROW* last_kept = rows[row_count - 1];
    if (last_kept->cell_count > 0 && last_kept->widths) {
      int16* copy = new (std::nothrow) int16[last_kept->cell_count];
      if (copy) {
        for (int16 c = 0; c < last_kept->cell_count; ++c)
          copy[c] = int16(last_kept->widths[c]);
        delete[] column_widths;
        column_widths = copy;
        column_count = last_kept->cell_count;
      }
    }
  }
  if (mouse_over_row > last)
    mouse_over_row = int16(mouse_over_row - removed);
  else if (mouse_over_row >= first)
    mouse_over_row = -1;
  recompute_bottoms();
  recompute_maximum();
  if (!needs_scrolling())
    delete_scroll_bar();
  else
    update_scroll_bar_slider();
  recompute_last_visible();
  last_position = last_maximum = -1;
  refresh_visible_rows(false);
  redraw();
}

void WM_GRID::reset_rows(int16 first, int16 last)
{
  if (row_count == 0)
    return;
  if (first < 0)
    first = 0;
  if (last >= row_count)
    last = int16(row_count - 1);
  for (int16 r = first; r <= last; ++r) {
    ROW* row = rows[r];
    for (int16 c = 0; c < row->cell_count; ++c) {
      delete_cell_object(row->cells[c]);
      row->cells[c] = nullptr;
    }
    layout_row(row, width);
  }
  redraw();
}

void WM_GRID::set_row_image(int16 row, IBOX* base, IBOX* over, IBOX* over_highlighted, IBOX* highlighted)
{
  if (row < 0)
    return;
  while (row_images.count <= row)
    if (!row_images.add(nullptr))
      return;
  ROW_IMAGE* entry = new (std::nothrow) ROW_IMAGE();
  if (!entry)
    return;
  entry->base = base;
  entry->over = over;
  entry->over_highlighted = over_highlighted;
  entry->highlighted = highlighted;
  ROW_IMAGE::delete_me(row_images.items[row]);
  row_images.items[row] = entry;
  redraw();
}

// ---------------------------------------------------------------------------
// Geometry, layers, children, searching
// ---------------------------------------------------------------------------

void WM_GRID::move_to(int16 new_x, int16 new_y)
{
  if (new_x == x && new_y == y)
    return;
  const int dx = new_x - x, dy = new_y - y;
  for (int16 r = 0; r < row_count; ++r)
    for (int16 c = 0; c < rows[r]->cell_count; ++c)
      if (WM_SCREEN_OBJECT* cell = rows[r]->cells[c])
        cell->move_to(int16(cell->get_x() + dx), int16(cell->get_y() + dy));
  if (scroll_bar)
    scroll_bar->move_to(int16(scroll_bar->x + dx), int16(scroll_bar->y + dy));
  WM_SCREEN_OBJECT::move_to(new_x, new_y);
}

void WM_GRID::resize(int16 new_width, int16 new_height, bool with_children)
{
  if (new_width == width && new_height == height)
    return;
  WM_SCREEN_OBJECT::resize(new_width, new_height, with_children);
  delete_scroll_bar();
  apply_rows_per_page();
  recompute_maximum();
  last_position = last_maximum = -1;
  for (int16 r = 0; r < row_count; ++r)
    layout_row(rows[r], width);
  recompute_last_visible();
}

void WM_GRID::set_layer(int16 new_layer)
{
  WM_SCREEN_OBJECT::set_layer(new_layer);
  if (scroll_bar)
    scroll_bar->set_layer(new_layer);
  for (int16 r = 0; r < row_count; ++r)
    for (int16 c = 0; c < rows[r]->cell_count; ++c)
      if (WM_SCREEN_OBJECT* cell = rows[r]->cells[c])
        cell->set_layer(new_layer);
}

void WM_GRID::remove_child(WM_SCREEN_OBJECT* object, bool delete_it, bool make_relative)
{
  if (!object)
    return;
  for (int16 r = 0; r < row_count; ++r)
    for (int16 c = 0; c < rows[r]->cell_count; ++c)
      if (rows[r]->cells[c] == object) {
        rows[r]->cells[c] = nullptr;
        object->hide(false, false);
        object->parent = nullptr;
        if (delete_it && !object->keep)
          delete object;
        redraw();
        return;
      }
  WM_SCREEN_OBJECT::remove_child(object, delete_it, make_relative);
}

WM_SCREEN_OBJECT* WM_GRID::find_object_at(int16 px, int16 py)
{
  if (!visible || !hit_test(px, py))
    return nullptr;
  WM_SCREEN_OBJECT* found = WM_SCREEN_OBJECT::find_object_at(px, py);
  if (!found)
    found = this;
  if (scroll_bar)
    if (WM_SCREEN_OBJECT* hit = scroll_bar->find_object_at(px, py))
      found = hit;
  const bool fixed = (style.ssef_flags & ssef_grid_fix_top_row) != 0;
  for (int16 r = first_visible_row; r <= last_visible_row && r < row_count; ++r)
    for (int16 c = 0; c < rows[r]->cell_count; ++c)
      if (WM_SCREEN_OBJECT* cell = rows[r]->cells[c])
        if (cell->visible)
          if (WM_SCREEN_OBJECT* hit = cell->find_object_at(px, py))
            found = hit;
  if (fixed && row_count > 0 && first_visible_row > 0)
    for (int16 c = 0; c < rows[0]->cell_count; ++c)
      if (WM_SCREEN_OBJECT* cell = rows[0]->cells[c])
        if (cell->visible)
          if (WM_SCREEN_OBJECT* hit = cell->find_object_at(px, py))
            found = hit;
  return found;
}

WM_SCREEN_OBJECT* WM_GRID::find_object(WM_OBJECT_PREDICATE predicate, void* argument)
{
  if (!visible)
    return nullptr;
  if (WM_SCREEN_OBJECT* hit = WM_SCREEN_OBJECT::find_object(predicate, argument))
    return hit;
  if (scroll_bar)
    if (WM_SCREEN_OBJECT* hit = scroll_bar->find_object(predicate, argument))
      return hit;
  for (int16 r = first_visible_row; r <= last_visible_row && r < row_count; ++r)
    for (int16 c = 0; c < rows[r]->cell_count; ++c)
      if (WM_SCREEN_OBJECT* cell = rows[r]->cells[c])
        if (WM_SCREEN_OBJECT* hit = cell->find_object(predicate, argument))
          return hit;
  if ((style.ssef_flags & ssef_grid_fix_top_row) && row_count > 0 && first_visible_row > 0)
    for (int16 c = 0; c < rows[0]->cell_count; ++c)
      if (WM_SCREEN_OBJECT* cell = rows[0]->cells[c])
        if (WM_SCREEN_OBJECT* hit = cell->find_object(predicate, argument))
          return hit;
  return nullptr;
}
