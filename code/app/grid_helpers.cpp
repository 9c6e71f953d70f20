#include "grid_helpers.h"

#include "game_style_sets.h"
#include "gui_skin.h"
#include "screen_scaling.h"
#include "wm/wm_grid.h"
#include "wm/wm_script.h"
#include "wm/wm_scrollbar.h"

bool semi_transparent_background = true;

namespace {

// A game style set by its skin name: the program-wide copy when the table
// lists it and it is loaded, else the skin's own.
WM_STYLE_SET* game_style(const char* name)
{
  WM_STYLE_SET* s = find_varo_style_set(name);
  if (s && varo_style_sets_loaded())
    return s;
  return get_skin_style_set(gui_skin(), name);
}

int16 box_shadow_left() { return varo_layout_numbers[VLN_BOX_SHADOW_LEFT]; }
int16 box_shadow_bottom() { return varo_layout_numbers[VLN_BOX_SHADOW_BOTTOM]; }

}  // namespace

WM_SCRIPT* add_frame_background(WM_SCREEN_OBJECT* parent, int16 left, int16 top, int16 right,
                                int16 bottom, bool opaque)
{
  const char* name = semi_transparent_background && !opaque ? "GRID_BACKGROUND_TRANSPARENT"
                                                            : "GRID_BACKGROUND";
  WM_SCRIPT* label = new WM_SCRIPT(left, top, right, bottom, game_style(name), nullptr);
  if (parent)
    parent->add_child(label, false);
  return label;
}

WM_SCRIPT* add_plain_frame_background(WM_SCREEN_OBJECT* parent, int16 left, int16 top,
                                      int16 right, int16 bottom)
{
  return add_frame_background(parent, left, top, right, bottom, false);
}

WM_GRID* make_framed_grid(WM_SCREEN_OBJECT* parent, int16 left, int16 top, int16 right,
                          int16 bottom, int16 row_height, int16 column_count,
                          const int16* column_widths, WM_STYLE_SET* style,
                          WM_STYLE_SET* alternate_style, bool framed)
{
  if (framed) {
    add_frame_background(parent, left, top, right, int16(bottom - 1), false);
    return new WM_GRID(int16(left + box_shadow_left()), top, int16(right - box_shadow_left()),
                       int16(bottom - box_shadow_bottom() - 3), row_height, column_count,
                       column_widths, style, alternate_style, nullptr, nullptr, nullptr);
  }
  return new WM_GRID(left, top, right, bottom, row_height, column_count, column_widths, style,
                     alternate_style, nullptr, nullptr, nullptr);
}

WM_GRID* make_framed_grid_3(WM_SCREEN_OBJECT* parent, int16 left, int16 top, int16 right,
                            int16 bottom, int16 row_height, int16 column_count,
                            const int16* column_widths, WM_STYLE_SET* style,
                            WM_STYLE_SET* alternate_style, bool framed)
{
  if (framed) {
    add_plain_frame_background(parent, left, top, right, int16(bottom - 1));
    return new WM_GRID(int16(left + box_shadow_left()), top, int16(right - box_shadow_left()),
                       int16(bottom - box_shadow_bottom() - 4), row_height, column_count,
                       column_widths, style, alternate_style, nullptr, nullptr, nullptr);
  }
  return new WM_GRID(left, int16(top + 2), right, bottom, row_height, column_count, column_widths,
                     style, alternate_style, nullptr, nullptr, nullptr);
}

WM_GRID* make_framed_grid_2(WM_SCREEN_OBJECT* parent, int16 left, int16 top, int16 right,
                            int16 bottom, int16 column_count, const int16* column_widths,
                            int16 row_gap, WM_STYLE_SET* style, WM_STYLE_SET* alternate_style,
                            bool framed)
{
  if (framed) {
    add_frame_background(parent, left, top, right, int16(bottom - 1), false);
    return new WM_GRID(int16(left + box_shadow_left()), top, int16(right - box_shadow_left()),
                       int16(bottom - box_shadow_bottom() - 3), column_count, column_widths,
                       row_gap, style, alternate_style, nullptr, nullptr, nullptr);
  }
  return new WM_GRID(left, top, right, bottom, column_count, column_widths, row_gap, style,
                     alternate_style, nullptr, nullptr, nullptr);
}

WM_GRID* make_framed_grid_4(WM_SCREEN_OBJECT* parent, int16 left, int16 top, int16 right,
                            int16 bottom, int16 column_count, const int16* column_widths,
                            int16 row_gap, WM_STYLE_SET* style, bool framed)
{
  WM_STYLE_SET* bar = game_style("TABLE_SCROLLBAR");
  if (framed) {
    add_plain_frame_background(parent, left, top, right, int16(bottom - 1));
    return new WM_GRID(int16(left + box_shadow_left()), top, int16(right - box_shadow_left()),
                       int16(bottom - box_shadow_bottom() - 4), column_count, column_widths,
                       row_gap, style, bar, nullptr, nullptr, nullptr);
  }
  return new WM_GRID(left, top, right, bottom, column_count, column_widths, row_gap, style, bar,
                     nullptr, nullptr, nullptr);
}

namespace {

WM_SCRIPT* put_heading(WM_GRID* grid, RUFT_STRING& text, int16 column, int16 row, int16 height,
                       WM_STYLE_SET* style)
{
  text.make_upper();
  // The row height as set_row_height was given it (the stored height lacks
  // the line spacing).
  const int16 saved = int16(grid->row_height + (grid->style.y_spacing < 0 ? 0 : grid->style.y_spacing));
  if (height > 0)
    grid_set_row_height(grid, height);
  WM_SCRIPT* label = grid->set_cell_text(column, row, text.c_str(), style);
  grid_set_row_height(grid, saved);
  return label;
}

}  // namespace

WM_SCRIPT* grid_put_text_cell(WM_GRID* grid, RUFT_STRING& text, int16 column, int16 row,
                              bool title)
{
  if (!grid)
    return nullptr;
  WM_STYLE_SET* style = !title     ? game_style("GRID_HEADLINE")
                        : column == 0 ? game_style("GRID_TITLE_LEFT_FIRST")
                                      : game_style("GRID_TITLE_LEFT");
  return put_heading(grid, text, column, row,
                     title ? int16(0) : int16(ui_standard_control_height + 6), style);
}

WM_SCRIPT* grid_put_plain_text_cell(WM_GRID* grid, RUFT_STRING& text, int16 column, int16 row)
{
  if (!grid)
    return nullptr;
  return put_heading(grid, text, column, row, ui_standard_control_height,
                     game_style("GRID_HEADLINE_SMALL"));
}

void grid_fill_row_with_blanks(WM_GRID* grid, int16 row)
{
  if (!grid)
    return;
  WM_STYLE_SET* style = get_skin_style_set(gui_skin(), "GRID_ENTRY_SMALL_RIGHT");
  for (int16 c = 0; c < grid->column_count; ++c)
    grid->set_cell_text(c, row, " ", style);
}

void grid_set_row_height(WM_GRID* grid, int16 height)
{
  if (grid)
    grid->set_row_height(height);
}

void grid_scroll_to_end(WM_GRID* grid)
{
  if (!grid)
    return;
  // Position 0 shows the last rows (the maximum shows the top).
  grid->set_scroll_row(0);
}

int16 grid_get_cell_width(WM_GRID* grid, int16 column, int16 row)
{
  if (!grid || !grid->get_row(row) || column < 0 || column >= grid->get_row(row)->cell_count)
    return 0;
  int16 x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  grid->get_cell_rect(column, row, &x1, &y1, &x2, &y2, grid->scroll_bar != nullptr);
  return int16(x2 - x1);
}
