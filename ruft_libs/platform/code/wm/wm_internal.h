// Window-manager internals shared by its source files: list helpers, the
// clip-window save/restore, and calls into the image operations that another
// part of the platform provides. Those calls compile against whatever of the
// IMAGE interface exists: an operation that is not there yet does nothing.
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

// ---- image operations (present once the image library provides them) ----

template <typename I>
inline bool image_blit(I* target, const I* source, int sx, int sy, int dx, int dy, int w, int h, int mode)
{
  if constexpr (requires(I* d, I* s) { d->blit(s, int16(0), int16(0), int16(0), int16(0), int16(0), int16(0), 0); }) {
    if (!target || !source)
      return false;
    target->blit(const_cast<I*>(source), int16(sx), int16(sy), int16(dx), int16(dy), int16(w), int16(h), mode);
    return true;
  } else {
    (void)target, (void)source, (void)sx, (void)sy, (void)dx, (void)dy, (void)w, (void)h, (void)mode;
    return false;
  }
}

template <typename I>
inline bool image_draw_line(I* target, int x1, int y1, int x2, int y2, const colour* c, int width, bool blend)
{
  if constexpr (requires(I* d, const colour* k) { d->draw_line(int16(0), int16(0), int16(0), int16(0), k, 1, false); }) {
    if (!target)
      return false;
    target->draw_line(int16(x1), int16(y1), int16(x2), int16(y2), c, width, blend);
    return true;
  } else {
    (void)target, (void)x1, (void)y1, (void)x2, (void)y2, (void)c, (void)width, (void)blend;
    return false;
  }
}

template <typename I>
inline bool image_clear(I* target, const colour* c, bool ignore_clip)
{
  if constexpr (requires(I* d, const colour* k) { d->clear(k, false); }) {
    if (!target)
      return false;
    target->clear(c, ignore_clip);
    return true;
  } else {
    (void)target, (void)c, (void)ignore_clip;
    return false;
  }
}

// Alpha of every pixel inside the clip window (plain loop when the image
// library offers no set_alpha).
template <typename I>
inline void image_set_alpha(I* target, uint8 alpha)
{
  if (!target || !target->has_pixels())
    return;
  if constexpr (requires(I* d) { d->set_alpha(uint8(0), false, false); }) {
    target->set_alpha(alpha, false, false);
  } else {
    for (int16 py = 0; py < target->height; ++py)
      for (int16 px = 0; px < target->width; ++px) {
        colour* p = target->pixels + (int)py * target->row_length + px;
        *p = (*p & 0x00FFFFFFu) | (colour(alpha) << 24);
      }
  }
}

template <typename I>
inline bool image_scale(I* target, int w, int h, bool smooth)
{
  if constexpr (requires(I* d) { d->scale(int16(0), int16(0), false, static_cast<I*>(nullptr)); }) {
    if (!target)
      return false;
    target->scale(int16(w), int16(h), smooth, static_cast<I*>(nullptr));
    return true;
  } else {
    (void)target, (void)w, (void)h, (void)smooth;
    return false;
  }
}

// Whether the image library's operations are there (tests skip what needs them).
template <typename I = IMAGE>
constexpr bool has_image_blit()
{
  return requires(I* d, I* s) { d->blit(s, int16(0), int16(0), int16(0), int16(0), int16(0), int16(0), 0); };
}
template <typename I = IMAGE>
constexpr bool has_image_draw_line()
{
  return requires(I* d, const colour* k) { d->draw_line(int16(0), int16(0), int16(0), int16(0), k, 1, false); };
}

}  // namespace wm_detail
