// IMAGE blit and blend: the blend rule shared by every partial write, the
// clipped rectangle copy with its four pixel modes, and the forms that copy
// to or from the back buffer.
#include <cstdlib>
#include <cstring>

#include "back_buffer.h"
#include "image.h"

uint8 image_opaque_threshold = 250;

void IMAGE::blend(colour* destination, colour source, uint8 alpha)
{
  if (!destination)
    return;
  const colour d = *destination;
  const uint32 a = alpha, na = 255u - alpha;
  const uint32 r = ((source & 0xFFu) * a + (d & 0xFFu) * na) >> 8;
  const uint32 g = (((source >> 8) & 0xFFu) * a + ((d >> 8) & 0xFFu) * na) >> 8;
  const uint32 b = (((source >> 16) & 0xFFu) * a + ((d >> 16) & 0xFFu) * na) >> 8;
  *destination = (d & 0xFF000000u) | r | (g << 8) | (b << 16);
}

void IMAGE::blit(const IMAGE* source, int16 source_x, int16 source_y, int16 dest_x, int16 dest_y,
                 int16 w16, int16 h16, int mode)
{
  if (!drawing_enabled || clip_left == -1 || clip_right == -1 || clip_top == -1 || clip_bottom == -1)
    return;
  if (!source || !source->pixels || !pixels || w16 < 1 || h16 < 1)
    return;

  int sx = source_x, sy = source_y, dx = dest_x, dy = dest_y, w = w16, h = h16;
  // Destination clip, left and top.
  if (dx < clip_left) {
    int d = clip_left - dx;
    sx += d;
    w -= d;
    dx = clip_left;
  }
  if (dy < clip_top) {
    int d = clip_top - dy;
    sy += d;
    h -= d;
    dy = clip_top;
  }
  if (dx >= origin_x + width || dy >= origin_y + height)
    return;
  // Source bounds.
  if (sx < 0) {
    w += sx;
    dx -= sx;
    sx = 0;
  }
  if (sy < 0) {
    h += sy;
    dy -= sy;
    sy = 0;
  }
  if (sx >= source->width || sy >= source->height || w <= 0 || h <= 0)
    return;
  if (sx + w > source->width)
    w = source->width - sx;
  if (sy + h > source->height)
    h = source->height - sy;
  // Destination clip, right and bottom.
  if (dx + w - 1 > clip_right)
    w = clip_right - dx + 1;
  if (dy + h - 1 > clip_bottom)
    h = clip_bottom - dy + 1;
  if (w <= 0 || h <= 0)
    return;

  add_dirty_rect((int16)dx, (int16)dy, (int16)(dx + w - 1), (int16)(dy + h - 1));

  // A blit of an image onto itself reads from a snapshot of the rectangle.
  colour* snapshot = nullptr;
  const colour* src_base;
  int src_stride;
  if (source == this) {
    snapshot = static_cast<colour*>(std::malloc((size_t)w * (size_t)h * sizeof(colour)));
    if (!snapshot)
      return;
    for (int y = 0; y < h; ++y)
      std::memcpy(snapshot + (size_t)y * w, source->pixels + (size_t)(sy + y) * source->row_length + sx,
                  (size_t)w * sizeof(colour));
    src_base = snapshot;
    src_stride = w;
  } else {
    src_base = source->pixels + (size_t)sy * source->row_length + sx;
    src_stride = source->row_length;
  }

  const uint32 threshold = image_opaque_threshold;
  const bool keep_alpha = keep_alpha_when_blending != 0;
  for (int y = 0; y < h; ++y) {
    const colour* s = src_base + (size_t)y * src_stride;
    colour* d = pixels + (size_t)(dy - origin_y + y) * row_length + (dx - origin_x);
    switch (mode) {
    case IMAGE_BLIT_COPY:
      std::memcpy(d, s, (size_t)w * sizeof(colour));
      break;
    case IMAGE_BLIT_MASK:
      for (int x = 0; x < w; ++x)
        d[x] = (d[x] & 0x00FFFFFFu) | ((s[x] >> 24) ? 0xFF000000u : 0u);
      break;
    case IMAGE_BLIT_MULTIPLY:
      for (int x = 0; x < w; ++x)
        d[x] = (d[x] & 0x00FFFFFFu) | (((d[x] >> 24) * (s[x] >> 24) / 255u) << 24);
      break;
    default:
      for (int x = 0; x < w; ++x) {
        const colour sp = s[x];
        const uint32 sa = sp >> 24;
        if (sa == 0)
          continue;
        if (keep_alpha) {
          const uint32 da = d[x] >> 24;
          if (da == 0) {
            d[x] = sp;
            continue;
          }
          if (sa >= threshold)
            d[x] = sp;
          else
            blend(&d[x], sp, (uint8)sa);
          d[x] = (d[x] & 0x00FFFFFFu) | ((da > sa ? da : sa) << 24);
        } else if (sa >= threshold) {
          d[x] = sp;
        } else {
          blend(&d[x], sp, (uint8)sa);
        }
      }
      break;
    }
  }
  std::free(snapshot);
}

void IMAGE::grab(int16 x, int16 y, const IMAGE* source, int mode)
{
  if (!source)
    source = get_back_buffer(0);
  if (!source || source == this)
    return;
  blit(source, x, y, origin_x, origin_y, width, height, mode);
}

void IMAGE::put_to(int16 x, int16 y, IMAGE* destination, int mode) const
{
  if (!destination)
    destination = get_back_buffer(0);
  if (!destination || destination == this)
    return;
  destination->blit(this, 0, 0, x, y, width, height, mode);
}

void IMAGE::put_rect_to(int16 dest_x, int16 dest_y, int16 source_x, int16 source_y, int16 w, int16 h,
                        IMAGE* destination, int mode) const
{
  if (!destination)
    destination = get_back_buffer(0);
  if (!destination || destination == this)
    return;
  destination->blit(this, source_x, source_y, dest_x, dest_y, w, h, mode);
}

void IMAGE::draw_image_at(const IMAGE* source, int16 x, int16 y, IMAGE* target, int mode)
{
  if (!source)
    return;
  source->put_to(x, y, target, mode);
}

IMAGE* IMAGE::copy_from(const IMAGE* other)
{
  if (other == this)
    return this;
  if (!other || !other->pixels || other->width <= 0 || other->height <= 0) {
    setup(0, 0);
    return this;
  }
  setup(other->width, other->height);
  blit(other, 0, 0, origin_x, origin_y, other->width, other->height, IMAGE_BLIT_COPY);
  return this;
}
