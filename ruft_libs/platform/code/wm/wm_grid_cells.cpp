// WM_GRID: button cells (kept apart from the grid's core so that a grid
// without buttons does not pull in the button class).
#include <new>

#include "wm/wm_button.h"
#include "wm/wm_grid.h"

WM_BUTTON* WM_GRID::set_cell_button(int16 column, int16 row, const char* text, WM_STYLE_SET* button_style,
                                    WM_CALLBACK cb, void* d1, void* d2, uint8 event_mask)
{
  if (!cell_accepts(column, row))
    return nullptr;
  int16 x1, y1, x2, y2;
  get_cell_rect(column, row, &x1, &y1, &x2, &y2, scroll_bar != nullptr);
  WM_BUTTON* button = new (std::nothrow) WM_BUTTON(x1, y1, x2, y2, button_style, text, nullptr, cb, d1, d2, event_mask);
  if (!button)
    return nullptr;
  if (!set_cell_object(column, row, button)) {
    button->set_parent(this);  // attached once, so its deletion is not reported as a leak
    button->parent = nullptr;
    delete button;
    return nullptr;
  }
  return button;
}

WM_BUTTON* WM_GRID::set_cell_plain_button(int16 column, int16 row, const char* text, const ::colour* text_colour,
                                          const ::colour* background, uint32 button_flags, WM_CALLBACK cb, void* d1,
                                          void* d2, uint8 event_mask)
{
  if (!cell_accepts(column, row))
    return nullptr;
  int16 x1, y1, x2, y2;
  get_cell_rect(column, row, &x1, &y1, &x2, &y2, scroll_bar != nullptr);
  WM_BUTTON* button = new (std::nothrow)
      WM_BUTTON(x1, y1, x2, y2, background, text_colour, text, int8(style.font_id), style.font_x_sz, style.font_y_sz,
                WM_TRIGGER_NORMAL, button_flags, 0, cb, d1, d2, true, event_mask);
  if (!button)
    return nullptr;
  button->event_mask = event_mask;
  if (!set_cell_object(column, row, button)) {
    button->set_parent(this);
    button->parent = nullptr;
    delete button;
    return nullptr;
  }
  return button;
}
