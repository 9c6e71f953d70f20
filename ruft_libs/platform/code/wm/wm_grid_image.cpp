// WM_GRID: picture cells (apart from the core so that a grid without
// pictures does not pull in the picture class).
#include <new>

#include "wm/wm_grid.h"
#include "wm/wm_image.h"

WM_IMAGE* WM_GRID::set_cell_image(int16 column, int16 row, const IMAGE* image, WM_CALLBACK cb, void* d1, void* d2,
                                  int flag)
{
  if (!cell_accepts(column, row))
    return nullptr;
  int16 x1, y1, x2, y2;
  get_cell_rect(column, row, &x1, &y1, &x2, &y2, scroll_bar != nullptr);
  WM_IMAGE* picture = new (std::nothrow)
      WM_IMAGE(x1, y1, int16(x2 - x1 + 1), int16(y2 - y1 + 1), true, cb, d1, d2, uint8(flag));
  if (!picture)
    return nullptr;
  picture->set_image(image, true);
  if (!set_cell_object(column, row, picture)) {
    picture->set_parent(this);  // attached once, so its deletion is not reported as a leak
    picture->parent = nullptr;
    delete picture;
    return nullptr;
  }
  return picture;
}
