// Shared helpers of the screens that build tables with the window manager's
// grid: a (semi-transparent) frame background, grids placed on such a frame
// inset by the skin's box-shadow sizes, heading cells, blank rows, row
// height, scrolling to the end and cell width.
//
// The grid operations take the grid as their first argument.
//
// Application thread only.
#pragma once

#include "ruft_string.h"
#include "ruft_types.h"

class WM_GRID;
class WM_SCREEN_OBJECT;
class WM_SCRIPT;
class WM_STYLE_SET;

// The "Semi-Transparent Background" preference ("Yes" = true).
extern bool semi_transparent_background;

// A label without text over the rectangle (inclusive corners), added to the
// parent: "GRID_BACKGROUND_TRANSPARENT" when the preference is on and opaque
// is false, else "GRID_BACKGROUND".
WM_SCRIPT* add_frame_background(WM_SCREEN_OBJECT* parent, int16 left, int16 top, int16 right,
                                int16 bottom, bool opaque);
WM_SCRIPT* add_plain_frame_background(WM_SCREEN_OBJECT* parent, int16 left, int16 top,
                                      int16 right, int16 bottom);

// Grids on a frame (framed true: the frame is added to the parent and the
// grid inset by "BOX_SHADOW_LEFT" at both sides and "BOX_SHADOW_BOTTOM" at
// the bottom). The grid is returned, not yet a child of anything.
WM_GRID* make_framed_grid(WM_SCREEN_OBJECT* parent, int16 left, int16 top, int16 right,
                          int16 bottom, int16 row_height, int16 column_count,
                          const int16* column_widths, WM_STYLE_SET* style,
                          WM_STYLE_SET* alternate_style, bool framed);
WM_GRID* make_framed_grid_2(WM_SCREEN_OBJECT* parent, int16 left, int16 top, int16 right,
                            int16 bottom, int16 column_count, const int16* column_widths,
                            int16 row_gap, WM_STYLE_SET* style, WM_STYLE_SET* alternate_style,
                            bool framed);
WM_GRID* make_framed_grid_3(WM_SCREEN_OBJECT* parent, int16 left, int16 top, int16 right,
                            int16 bottom, int16 row_height, int16 column_count,
                            const int16* column_widths, WM_STYLE_SET* style,
                            WM_STYLE_SET* alternate_style, bool framed);
WM_GRID* make_framed_grid_4(WM_SCREEN_OBJECT* parent, int16 left, int16 top, int16 right,
                            int16 bottom, int16 column_count, const int16* column_widths,
                            int16 row_gap, WM_STYLE_SET* style, bool framed);

// Heading cell: the text is upper-cased in place (the caller's string
// changes) and put into (column, row) in "GRID_HEADLINE" (title false, the
// row as high as the standard control height + 6) or "GRID_TITLE_LEFT_FIRST"
// / "GRID_TITLE_LEFT" (title true). The grid's row height is restored.
WM_SCRIPT* grid_put_text_cell(WM_GRID* grid, RUFT_STRING& text, int16 column, int16 row,
                              bool title);
// The same with the standard control height and "GRID_HEADLINE_SMALL".
WM_SCRIPT* grid_put_plain_text_cell(WM_GRID* grid, RUFT_STRING& text, int16 column, int16 row);
// A " " label in "GRID_ENTRY_SMALL_RIGHT" in every column of the row.
void grid_fill_row_with_blanks(WM_GRID* grid, int16 row);
// Row gap 0; height 0 = the style's default; the rows added next get
// max(1, height - line spacing); the scroll bar steps by half a row.
void grid_set_row_height(WM_GRID* grid, int16 height);
// Scrolls so that the last rows show (redrawn when shown).
void grid_scroll_to_end(WM_GRID* grid);
// right - left of the cell's rectangle (laid out with the scroll bar when
// the grid has one); 0 for a cell that does not exist.
int16 grid_get_cell_width(WM_GRID* grid, int16 column, int16 row);
