// Window-manager internals shared by its source files: list helpers, the
// clip-window save/restore and the image operations it draws with.
#pragma once

#include <vector>

#include "image.h"
#include "llist.h"
#include "wm/wm_screen_object.h"

namespace wm_detail {

inline WM_SCREEN_OBJECT* object_of(const LLIST_NODE* node)
{
  return static_cast<WM_SCREEN_OBJECT*>(PTRLLIST::stored_pointer(node));
}

inline bool list_contains(const PTRLLIST& list, const WM_SCREEN_OBJECT* object)
{
  for (LLIST_NODE* node = list.first; node; node = node->next)
    if (object_of(node) == object)
      return true;
  return false;
}

// Appends at the end whatever the list's iteration cursor says.
inline bool list_append(PTRLLIST& list, WM_SCREEN_OBJECT* object)
{
  LLIST_NODE* saved = list.cursor;
  list.cursor = nullptr;
  bool ok = list.add(object);
  list.cursor = saved;
  return ok;
}

// A copy of the list's objects, so callers may change the list while walking it.
inline std::vector<WM_SCREEN_OBJECT*> snapshot(const PTRLLIST& list)
{
  std::vector<WM_SCREEN_OBJECT*> out;
  out.reserve(static_cast<size_t>(list.count > 0 ? list.count : 0));
  for (LLIST_NODE* node = list.first; node; node = node->next)
    out.push_back(object_of(node));
  return out;
}

struct SAVED_CLIP {
  int16 left, right, top, bottom;
};

inline SAVED_CLIP save_clip(const IMAGE* image)
{
  return {image->clip_left, image->clip_right, image->clip_top, image->clip_bottom};
}

inline void restore_clip(IMAGE* image, const SAVED_CLIP& clip)
{
  image->clip_left = clip.left;
  image->clip_right = clip.right;
  image->clip_top = clip.top;
  image->clip_bottom = clip.bottom;
}

// ---- image operations used by the drawing and the transitions ----

inline void image_blit(IMAGE* target, const IMAGE* source, int sx, int sy, int dx, int dy, int w, int h, int mode)
{
  if (target && source)
    target->blit(source, int16(sx), int16(sy), int16(dx), int16(dy), int16(w), int16(h), mode);
}

inline void image_draw_line(IMAGE* target, int x1, int y1, int x2, int y2, const colour* c, int width, bool blend)
{
  if (target)
    target->draw_line(int16(x1), int16(y1), int16(x2), int16(y2), c, width, blend);
}

inline void image_clear(IMAGE* target, const colour* c, bool ignore_clip)
{
  if (target)
    target->clear(c, ignore_clip);
}

// Alpha of every pixel inside the clip window.
inline void image_set_alpha(IMAGE* target, uint8 alpha)
{
  if (target && target->has_pixels())
    target->set_alpha(alpha, false, false);
}

inline void image_scale(IMAGE* target, int w, int h, bool smooth)
{
  if (target)
    target->scale(int16(w), int16(h), smooth, nullptr);
}

// The font and gap fields of the text widgets: a font of 255 or a size of -1
// takes the screen's current one, a gap of -1 the object's border width and a
// spacing of -1 the left / top gap.
template <typename WIDGET>
void resolve_font_and_gaps(WIDGET& w, uint8 font, int16 font_x, int16 font_y, int16 gap_l, int16 gap_r,
                           int16 gap_t, int16 gap_b, int16 spacing_x, int16 spacing_y)
{
  IMAGE* screen = wm_font_image();
  w.font_id = font == 255 ? screen->current_font : font;
  w.font_x_size = font_x == -1 ? screen->current_font_width : font_x;
  w.font_y_size = font_y == -1 ? screen->current_font_height : font_y;

  const int16 border = w.get_border_width(1);
  w.gap_left = gap_l == -1 ? border : gap_l;
  w.gap_right = gap_r == -1 ? border : gap_r;
  w.gap_top = gap_t == -1 ? border : gap_t;
  w.gap_bottom = gap_b == -1 ? border : gap_b;
  w.x_spacing = spacing_x == -1 ? w.gap_left : spacing_x;
  w.y_spacing = spacing_y == -1 ? w.gap_top : spacing_y;
}

}  // namespace wm_detail
