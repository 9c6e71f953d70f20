// IMAGE drawing primitives and recolouring: clear, fills, gradients, lines,
// outlines, rounded frames and fills, supersampled circles, the XOR marquee,
// box blur, and the grey, brightness, tint, three-colour and alpha passes.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "colour/colour.h"
#include "debug_tools/debug_stream.h"
#include "image.h"
#include "platform.h"

bool image_grey_luminance = true;
int image_blur_radius = 16;
int image_blur_passes = 3;

namespace {

// Sub-sample mask limit of the circle (three sub-samples per pixel each way).
constexpr long k_circle_mask_bytes = 3145728;

inline colour colour_of(const colour* value) { return value ? *value : 0u; }

inline int clamp_channel(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

inline colour with_alpha(colour c, uint32 alpha) { return (c & 0x00FFFFFFu) | (alpha << 24); }

// The blend rule: alpha 0 writes nothing, at or above the threshold the
// colour replaces, anything between is mixed.
inline void put_blended(colour* p, colour c)
{
  const uint32 a = c >> 24;
  if (a == 0)
    return;
  if (a >= image_opaque_threshold)
    *p = c;
  else
    IMAGE::blend(p, c, (uint8)a);
}

inline void put_by_rule(colour* p, colour c, bool blended)
{
  if (blended)
    put_blended(p, c);
  else
    *p = c;
}

inline colour grey_pixel(colour p)
{
  const int r = p & 0xFF, g = (p >> 8) & 0xFF, b = (p >> 16) & 0xFF;
  const int v = image_grey_luminance ? (r * 30 + g * 59 + b * 11) / 100 : (r + g + b) / 3;
  return (p & 0xFF000000u) | (colour)v | ((colour)v << 8) | ((colour)v << 16);
}

// Darkens (positive percent) or lightens (negative), alpha kept.
inline colour shade_pixel(colour p, int percent)
{
  const int f = 100 - percent;
  const int r = clamp_channel((int)(p & 0xFF) * f / 100);
  const int g = clamp_channel((int)((p >> 8) & 0xFF) * f / 100);
  const int b = clamp_channel((int)((p >> 16) & 0xFF) * f / 100);
  return (p & 0xFF000000u) | (colour)r | ((colour)g << 8) | ((colour)b << 16);
}

// Maps the pixel's grey level onto the colour (alpha kept).
inline colour tint_pixel(colour p, colour c)
{
  const int grey = ((int)(p & 0xFF) + (int)((p >> 8) & 0xFF) + (int)((p >> 16) & 0xFF)) / 3;
  int cg = ((int)(c & 0xFF) + (int)((c >> 8) & 0xFF) + (int)((c >> 16) & 0xFF)) / 3;
  if (cg < 1)
    cg = 1;
  colour out = p & 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const int ch = (int)((c >> shift) & 0xFF);
    int v;
    if (grey > cg)
      v = cg >= 255 ? 255 : ch + (255 - ch) * (grey - cg) / (255 - cg);
    else
      v = ch * grey / cg;
    out |= (colour)clamp_channel(v) << shift;
  }
  return out;
}

inline colour interpolate(colour from, colour to, int k, int steps)
{
  if (steps <= 0)
    return from;
  colour out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const int a = (int)((from >> shift) & 0xFF), b = (int)((to >> shift) & 0xFF);
    out |= (colour)((a + k * (b - a) / steps) & 0xFF) << shift;
  }
  return out;
}

inline uint32 isqrt(uint32 v) { return (uint32)std::sqrt((double)v); }

// Smallest distance (at least 1) from a corner's centre column at which a
// pixel dy rows from the centre row lies at or beyond the radius.
inline int corner_inset(long long rad2, int dy)
{
  const long long m = rad2 - (long long)dy * dy;
  long long s = m > 0 ? (long long)std::sqrt((double)m) : 0;
  if (s * s < m)
    ++s;
  return s < 1 ? 1 : (int)s;
}

// shade_pixel over a span for percent in [-100, 100]. channel * (100 - percent)
// is at most 51000: it fits 16 bits, and there x / 100 equals
// ((x >> 2) * 41944) >> 20 exactly (as (x * 83887) >> 23 does in 32 bits).
inline void shade_span(colour* p, int n, int percent)
{
  const uint32 f = (uint32)(100 - percent);
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i factor = _mm_set1_epi16((short)f);
  const __m128i magic = _mm_set1_epi16((short)41944);
  const __m128i alpha = _mm_set1_epi32((int)0xFF000000u);
  for (; i + 4 <= n; i += 4) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    __m128i lo = _mm_unpacklo_epi8(v, zero), hi = _mm_unpackhi_epi8(v, zero);
    lo = _mm_srli_epi16(_mm_mulhi_epu16(_mm_srli_epi16(_mm_mullo_epi16(lo, factor), 2), magic), 4);
    hi = _mm_srli_epi16(_mm_mulhi_epu16(_mm_srli_epi16(_mm_mullo_epi16(hi, factor), 2), magic), 4);
    // The pack saturates at 255 (lightening); alpha comes from the source.
    const __m128i out = _mm_or_si128(_mm_andnot_si128(alpha, _mm_packus_epi16(lo, hi)), _mm_and_si128(alpha, v));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), out);
  }
#endif
  const uint32 m = f * 83887u;
  for (; i < n; ++i) {
    const uint32 v = p[i];
    const uint32 r = std::min<uint32>(((v & 0xFFu) * m) >> 23, 255u);
    const uint32 g = std::min<uint32>((((v >> 8) & 0xFFu) * m) >> 23, 255u);
    const uint32 b = std::min<uint32>((((v >> 16) & 0xFFu) * m) >> 23, 255u);
    p[i] = (v & 0xFF000000u) | r | (g << 8) | (b << 16);
  }
}

struct RECT {
  int left, top, right, bottom;
};

}  // namespace

// ---- common checks ----

namespace {

// Drawing enabled, a clip window, and pixels (reported when missing).
bool can_draw(const IMAGE* image)
{
  if (!image->drawing_enabled || image->clip_left == -1 || image->clip_right == -1 || image->clip_top == -1 ||
      image->clip_bottom == -1)
    return false;
  if (!image->pixels) {
    DEBUG_MESSAGE(&image_debug_stream, "Image setup not called");
    debug_break();
    return false;
  }
  return true;
}

// The rectangle (corners in any order) cut to the clip window; false when nothing is left.
bool clip_rect(const IMAGE* image, int x1, int y1, int x2, int y2, RECT* out)
{
  int l = x1 < x2 ? x1 : x2, r = x1 < x2 ? x2 : x1;
  int t = y1 < y2 ? y1 : y2, b = y1 < y2 ? y2 : y1;
  if (l < image->clip_left)
    l = image->clip_left;
  if (r > image->clip_right)
    r = image->clip_right;
  if (t < image->clip_top)
    t = image->clip_top;
  if (b > image->clip_bottom)
    b = image->clip_bottom;
  if (l > r || t > b)
    return false;
  *out = {l, t, r, b};
  return true;
}

// The clip window limited to the image, for the whole-image passes.
bool whole_image_rect(const IMAGE* image, RECT* out)
{
  if (image->width <= 0 || image->height <= 0 || !image->pixels || image->clip_left == -1 ||
      image->clip_right == -1 || image->clip_top == -1 || image->clip_bottom == -1)
    return false;
  RECT r = {image->clip_left, image->clip_top, image->clip_right, image->clip_bottom};
  if (r.left < image->origin_x)
    r.left = image->origin_x;
  if (r.top < image->origin_y)
    r.top = image->origin_y;
  if (r.right > image->origin_x + image->width - 1)
    r.right = image->origin_x + image->width - 1;
  if (r.bottom > image->origin_y + image->height - 1)
    r.bottom = image->origin_y + image->height - 1;
  if (r.left > r.right || r.top > r.bottom)
    return false;
  *out = r;
  return true;
}

inline bool in_clip(const IMAGE* image, int x, int y)
{
  return x >= image->clip_left && x <= image->clip_right && y >= image->clip_top && y <= image->clip_bottom;
}

void mark(IMAGE* image, const RECT& r)
{
  image->add_dirty_rect((int16)r.left, (int16)r.top, (int16)r.right, (int16)r.bottom);
}

template <typename F>
void for_each_pixel(IMAGE* image, const RECT& r, F&& f)
{
  for (int y = r.top; y <= r.bottom; ++y) {
    colour* p = image->pixel_address((int16)r.left, (int16)y);
    for (int x = r.left; x <= r.right; ++x, ++p)
      f(p, x, y);
  }
}

void report_transparent()
{
  DEBUG_MESSAGE(&image_debug_stream, "Invalid use of transparent");
  debug_break();
}

}  // namespace

// ---- fills ----

void IMAGE::clear(const colour* value, bool ignore_clip)
{
  if (!ignore_clip) {
    fill_rect(origin_x, origin_y, (int16)(origin_x + width - 1), (int16)(origin_y + height - 1), value, false);
    return;
  }
  const int16 l = clip_left, r = clip_right, t = clip_top, b = clip_bottom;
  const uint8 enabled = drawing_enabled;
  set_clip_window(origin_x, origin_y, (int16)(origin_x + width - 1), (int16)(origin_y + height - 1));
  drawing_enabled = 1;
  fill_rect(origin_x, origin_y, (int16)(origin_x + width - 1), (int16)(origin_y + height - 1), value, false);
  clip_left = l;
  clip_right = r;
  clip_top = t;
  clip_bottom = b;
  drawing_enabled = enabled;
}

void IMAGE::fill_rect(int16 x1, int16 y1, int16 x2, int16 y2, const colour* value, bool blended)
{
  if (!can_draw(this))
    return;
  const colour c = colour_of(value);
  if (blended && (c >> 24) == 0)
    return;
  RECT r;
  if (!clip_rect(this, x1, y1, x2, y2, &r))
    return;
  mark(this, r);
  if (!blended || (c >> 24) >= image_opaque_threshold)
    for_each_pixel(this, r, [c](colour* p, int, int) { *p = c; });
  else
    for_each_pixel(this, r, [c](colour* p, int, int) { IMAGE::blend(p, c, (uint8)(c >> 24)); });
}

void IMAGE::fill_gradient_horizontal(int16 x1, int16 y1, int16 x2, int16 y2, const colour* left_colour,
                                     const colour* right_colour, bool blended)
{
  if (!can_draw(this))
    return;
  RECT r;
  if (!clip_rect(this, x1, y1, x2, y2, &r))
    return;
  const int first = x1 < x2 ? x1 : x2, steps = (x1 < x2 ? x2 - x1 : x1 - x2);
  const colour a = colour_of(left_colour), b = colour_of(right_colour);
  mark(this, r);
  for_each_pixel(this, r, [&](colour* p, int x, int) { put_by_rule(p, interpolate(a, b, x - first, steps), blended); });
}

void IMAGE::fill_gradient_vertical(int16 x1, int16 y1, int16 x2, int16 y2, const colour* top_colour,
                                   const colour* bottom_colour, bool blended)
{
  if (!can_draw(this))
    return;
  RECT r;
  if (!clip_rect(this, x1, y1, x2, y2, &r))
    return;
  const int first = y1 < y2 ? y1 : y2, steps = (y1 < y2 ? y2 - y1 : y1 - y2);
  const colour a = colour_of(top_colour), b = colour_of(bottom_colour);
  mark(this, r);
  for (int y = r.top; y <= r.bottom; ++y) {
    const colour c = interpolate(a, b, y - first, steps);
    colour* p = pixel_address((int16)r.left, (int16)y);
    for (int x = r.left; x <= r.right; ++x, ++p)
      put_by_rule(p, c, blended);
  }
}

// ---- lines and outlines ----

void IMAGE::draw_line(int16 x1, int16 y1, int16 x2, int16 y2, const colour* value, int thickness, bool blended)
{
  if (!can_draw(this))
    return;
  const colour c = colour_of(value);
  if ((c >> 24) == 0)
    return;
  if (thickness < 1)
    thickness = 1;
  int ax = x1, ay = y1, bx = x2, by = y2;
  const int dx = std::abs(bx - ax), dy = std::abs(by - ay);
  const bool shallow = dx >= dy;
  if ((shallow && ax > bx) || (!shallow && ay > by)) {
    std::swap(ax, bx);
    std::swap(ay, by);
  }
  const int major = shallow ? dx : dy, minor = shallow ? dy : dx;
  const int step = shallow ? (by > ay ? 1 : by < ay ? -1 : 0) : (bx > ax ? 1 : bx < ax ? -1 : 0);
  const int low = -thickness / 2, high = low + thickness - 1;

  if (shallow)
    add_dirty_rect((int16)ax, (int16)((ay < by ? ay : by) + low), (int16)bx, (int16)((ay < by ? by : ay) + high));
  else
    add_dirty_rect((int16)((ax < bx ? ax : bx) + low), (int16)ay, (int16)((ax < bx ? bx : ax) + high), (int16)by);

  for (int offset = low; offset <= high; ++offset) {
    int error = 0, m = shallow ? ay : ax;
    for (int k = 0; k <= major; ++k) {
      if (error >= major && major > 0) {
        m += step;
        error -= major;
      }
      const int px = shallow ? ax + k : m + offset, py = shallow ? m + offset : ay + k;
      if (in_clip(this, px, py))
        put_by_rule(pixel_address((int16)px, (int16)py), c, blended);
      error += minor;
    }
  }
}

void IMAGE::draw_rect(int16 x1, int16 y1, int16 x2, int16 y2, const colour* value, int thickness, int sides)
{
  if (!can_draw(this))
    return;
  const colour c = colour_of(value);
  if ((c >> 24) == 0) {
    report_transparent();
    return;
  }
  if (thickness < 1)
    thickness = 1;
  int l0 = x1 < x2 ? x1 : x2, r0 = x1 < x2 ? x2 : x1, t0 = y1 < y2 ? y1 : y2, b0 = y1 < y2 ? y2 : y1;
  for (int i = 0; i < thickness; ++i) {
    const int o = thickness / 2 - i;  // the outer outline lies thickness / 2 outside
    const int l = l0 - o, r = r0 + o, t = t0 - o, b = b0 + o;
    if (l > r || t > b)
      break;
    RECT area;
    if (sides & IMAGE_SIDE_TOP && clip_rect(this, l + 1, t, r - 1, t, &area) && l + 1 <= r - 1) {
      mark(this, area);
      for_each_pixel(this, area, [c](colour* p, int, int) { put_blended(p, c); });
    }
    if (sides & IMAGE_SIDE_BOTTOM && b != t && clip_rect(this, l + 1, b, r - 1, b, &area) && l + 1 <= r - 1) {
      mark(this, area);
      for_each_pixel(this, area, [c](colour* p, int, int) { put_blended(p, c); });
    }
    if (sides & IMAGE_SIDE_LEFT && clip_rect(this, l, t, l, b, &area)) {
      mark(this, area);
      for_each_pixel(this, area, [c](colour* p, int, int) { put_blended(p, c); });
    }
    if (sides & IMAGE_SIDE_RIGHT && r != l && clip_rect(this, r, t, r, b, &area)) {
      mark(this, area);
      for_each_pixel(this, area, [c](colour* p, int, int) { put_blended(p, c); });
    }
  }
}

void IMAGE::draw_xor_rect(int16 x1, int16 y1, int16 x2, int16 y2, const colour* value)
{
  if (!can_draw(this))
    return;
  const colour c = colour_of(value);
  if ((c >> 24) == 0) {
    report_transparent();
    return;
  }
  const int l = x1 < x2 ? x1 : x2, r = x1 < x2 ? x2 : x1, t = y1 < y2 ? y1 : y2, b = y1 < y2 ? y2 : y1;
  const colour mask = c & 0x00FFFFFFu;
  auto invert = [mask](colour* p, int, int) { *p = (*p ^ mask) | 0xFF000000u; };
  RECT area;
  // Rows and columns each cover the full extent: the corners are inverted twice.
  if (clip_rect(this, l, t, r, t, &area)) {
    mark(this, area);
    for_each_pixel(this, area, invert);
  }
  if (b != t && clip_rect(this, l, b, r, b, &area)) {
    mark(this, area);
    for_each_pixel(this, area, invert);
  }
  if (clip_rect(this, l, t, l, b, &area)) {
    mark(this, area);
    for_each_pixel(this, area, invert);
  }
  if (r != l && clip_rect(this, r, t, r, b, &area)) {
    mark(this, area);
    for_each_pixel(this, area, invert);
  }
}

// ---- rounded frames and fills ----

int16 IMAGE::get_default_corner_radius(int16 x1, int16 y1, int16 x2, int16 y2)
{
  const int a = (x2 - x1 + 1) / 3, b = (y2 - y1 + 1) / 3;
  return (int16)(a < b ? a : b);
}

void IMAGE::draw_corner_arc(int16 x, int16 y, int radius, int quadrant, const colour* value)
{
  if (radius < 0 || (radius & 0x8000))
    return;
  int sx, sy;  // direction from the centre towards the corner
  switch (quadrant) {
  case IMAGE_CORNER_TOP_LEFT: sx = -1; sy = -1; break;
  case IMAGE_CORNER_TOP_RIGHT: sx = 1; sy = -1; break;
  case IMAGE_CORNER_BOTTOM_LEFT: sx = -1; sy = 1; break;
  case IMAGE_CORNER_BOTTOM_RIGHT: sx = 1; sy = 1; break;
  default: return;
  }
  const int cx = x - sx * radius, cy = y - sy * radius;
  int px = cx + sx * radius, py = cy;  // i = 0: on the side edge
  for (int i = 1; i <= radius; ++i) {
    const int d = (int)isqrt((uint32)(radius * radius - i * i));
    const int nx = cx + sx * d, ny = cy + sy * i;
    draw_line((int16)px, (int16)py, (int16)nx, (int16)ny, value, 1, true);
    px = nx;
    py = ny;
  }
}

void IMAGE::draw_rounded_rect(int16 x1, int16 y1, int16 x2, int16 y2, const colour* value, int16 radius, int corners)
{
  if (!can_draw(this))
    return;
  if ((colour_of(value) >> 24) == 0)
    return;
  const int16 l = x1 < x2 ? x1 : x2, r = x1 < x2 ? x2 : x1, t = y1 < y2 ? y1 : y2, b = y1 < y2 ? y2 : y1;
  if (radius == -1)
    radius = get_default_corner_radius(l, t, r, b);
  if (radius < 1)
    corners = 0;
  const int tl = corners & IMAGE_CORNER_TOP_LEFT ? radius : 0, tr = corners & IMAGE_CORNER_TOP_RIGHT ? radius : 0;
  const int bl = corners & IMAGE_CORNER_BOTTOM_LEFT ? radius : 0, br = corners & IMAGE_CORNER_BOTTOM_RIGHT ? radius : 0;
  // Straight edges between the corners (square corners belong to the rows).
  draw_line((int16)(l + tl), t, (int16)(r - tr), t, value, 1, true);
  if (b != t)
    draw_line((int16)(l + bl), b, (int16)(r - br), b, value, 1, true);
  const int lt = t + (tl ? tl : 1), lb = b - (bl ? bl : 1), rt = t + (tr ? tr : 1), rb = b - (br ? br : 1);
  if (lt <= lb)
    draw_line(l, (int16)lt, l, (int16)lb, value, 1, true);
  if (r != l && rt <= rb)
    draw_line(r, (int16)rt, r, (int16)rb, value, 1, true);
  if (tl)
    draw_corner_arc(l, t, radius, IMAGE_CORNER_TOP_LEFT, value);
  if (tr)
    draw_corner_arc(r, t, radius, IMAGE_CORNER_TOP_RIGHT, value);
  if (bl)
    draw_corner_arc(l, b, radius, IMAGE_CORNER_BOTTOM_LEFT, value);
  if (br)
    draw_corner_arc(r, b, radius, IMAGE_CORNER_BOTTOM_RIGHT, value);
}

void IMAGE::fill_rounded_rect(int16 x1, int16 y1, int16 x2, int16 y2, int16 radius, int corners,
                              const colour* first, const colour* second, int percent, int kind, bool blended)
{
  if (!can_draw(this))
    return;
  const int l = x1 < x2 ? x1 : x2, r = x1 < x2 ? x2 : x1, t = y1 < y2 ? y1 : y2, b = y1 < y2 ? y2 : y1;
  if (radius == -1)
    radius = get_default_corner_radius((int16)l, (int16)t, (int16)r, (int16)b);
  if (radius < 1)
    return;
  const colour c1 = colour_of(first), c2 = colour_of(second);
  if (kind == IMAGE_ROUND_FILL_SOLID && blended && (c1 >> 24) == 0)
    return;
  if (kind == IMAGE_ROUND_FILL_SHADE && percent > 100)
    percent = 100;
  RECT area;
  if (!clip_rect(this, l, t, r, b, &area))
    return;
  mark(this, area);
  const int rad = radius;
  const long long rad2 = (long long)rad * rad;
  const int w = area.right - area.left + 1;

  // Horizontal gradient: one colour per column, worked out once.
  std::vector<colour> columns;
  if (kind == IMAGE_ROUND_FILL_GRADIENT_X) {
    columns.resize((size_t)w);
    for (int x = area.left; x <= area.right; ++x)
      columns[(size_t)(x - area.left)] = interpolate(c1, c2, x - l, r - l) | 0xFF000000u;
  }
  const bool solid_copy = !blended || (c1 >> 24) >= image_opaque_threshold;

  for (int y = area.top; y <= area.bottom; ++y) {
    // A pixel is governed by the first rounded corner, in the order top-left,
    // top-right, bottom-left, bottom-right, whose quarter square holds it, and
    // is left out when its distance from that corner's centre is at least the
    // radius. Per row this leaves one span: find the first corner on each side.
    const bool top_row = y < t + rad, bottom_row = y > b - rad;
    int left_corner = -1, right_corner = -1, left_dy = 0, right_dy = 0;
    if (top_row && (corners & IMAGE_CORNER_TOP_LEFT)) {
      left_corner = 0;
      left_dy = t + rad - y;
    } else if (bottom_row && (corners & IMAGE_CORNER_BOTTOM_LEFT)) {
      left_corner = 2;
      left_dy = y - (b - rad);
    }
    if (top_row && (corners & IMAGE_CORNER_TOP_RIGHT)) {
      right_corner = 1;
      right_dy = t + rad - y;
    } else if (bottom_row && (corners & IMAGE_CORNER_BOTTOM_RIGHT)) {
      right_corner = 3;
      right_dy = y - (b - rad);
    }
    int lo = area.left, hi = area.right;
    // Last column cut by the left corner, first column cut by the right one.
    const int left_cut = left_corner < 0 ? 0 : l + rad - corner_inset(rad2, left_dy);
    const int right_cut = right_corner < 0 ? 0 : r - rad + corner_inset(rad2, right_dy);
    if (left_corner >= 0 && right_corner >= 0) {
      if (left_corner < right_corner) {
        lo = std::max(lo, left_cut + 1);
        hi = std::min(hi, std::max(l + rad, right_cut) - 1);
      } else {
        lo = std::max(lo, std::min(r - rad, left_cut) + 1);
        hi = std::min(hi, right_cut - 1);
      }
    } else if (left_corner >= 0) {
      lo = std::max(lo, left_cut + 1);
    } else if (right_corner >= 0) {
      hi = std::min(hi, right_cut - 1);
    }
    if (lo > hi)
      continue;
    colour* p = pixel_address((int16)lo, (int16)y);
    const int n = hi - lo + 1;
    switch (kind) {
    case IMAGE_ROUND_FILL_SOLID:
      if (solid_copy)
        std::fill(p, p + n, c1);
      else
        for (int i = 0; i < n; ++i)
          IMAGE::blend(p + i, c1, (uint8)(c1 >> 24));
      break;
    case IMAGE_ROUND_FILL_GRADIENT_X:
      std::copy(columns.begin() + (lo - area.left), columns.begin() + (lo - area.left) + n, p);
      break;
    case IMAGE_ROUND_FILL_GRADIENT_Y: std::fill(p, p + n, interpolate(c1, c2, y - t, b - t) | 0xFF000000u); break;
    case IMAGE_ROUND_FILL_SHADE:
      if (percent >= -100)
        shade_span(p, n, percent);
      break;
    case IMAGE_ROUND_FILL_GREY:
      for (int i = 0; i < n; ++i)
        p[i] = grey_pixel(p[i]);
      break;
    default: break;
    }
  }
}

// ---- circle ----

void IMAGE::draw_circle(int16 centre_x, int16 centre_y, int16 radius, const colour* value, int percent, int kind,
                        int line_width, bool smooth, bool blended)
{
  if (!can_draw(this))
    return;
  if (radius < 1)
    return;
  if (line_width < 0)
    line_width = 0;
  const int C = radius + line_width / 2;
  const long side = 6L * C + 3;
  if (side * side > k_circle_mask_bytes)
    return;
  if (kind == IMAGE_CIRCLE_OUTLINE && line_width < 1)
    line_width = 1;
  if (percent > 100)
    percent = 100;
  const colour c = colour_of(value);
  const long outer = 3L * C, inner = kind == IMAGE_CIRCLE_OUTLINE ? 3L * C - 3L * line_width : -1;
  const long outer2 = outer * outer, inner2 = inner < 0 ? -1 : inner * inner;

  RECT area;
  if (!clip_rect(this, centre_x - C, centre_y - C, centre_x + C, centre_y + C, &area))
    return;
  mark(this, area);
  for_each_pixel(this, area, [&](colour* p, int x, int y) {
    // Sub-samples of this pixel, in sub-sample units from the centre sub-sample.
    int n = 0;
    for (int j = -1; j <= 1; ++j) {
      const long v = 3L * (y - centre_y) + j;
      for (int i = -1; i <= 1; ++i) {
        const long u = 3L * (x - centre_x) + i;
        const long d2 = u * u + v * v;
        if (d2 <= outer2 && d2 > inner2)
          ++n;
      }
    }
    if (n == 0)
      return;
    if (kind == IMAGE_CIRCLE_BRIGHTNESS) {
      if (!smooth) {
        if (n >= 4)
          put_blended(p, c);
        return;
      }
      const colour changed = shade_pixel(*p, percent);
      if (n == 9) {
        *p = changed;
        return;
      }
      colour out = 0xFF000000u;
      for (int shift = 0; shift < 24; shift += 8) {
        const int ch = clamp_channel((int)((changed >> shift) & 0xFF));
        const int orig = (int)((*p >> shift) & 0xFF);
        out |= (colour)((ch * n + orig * (9 - n)) / 9) << shift;
      }
      *p = out;
      return;
    }
    if (smooth) {
      const colour sc = n == 9 ? c : with_alpha(c, (c >> 24) * (uint32)n / 9u);
      put_by_rule(p, sc, blended);
    } else if (n >= 4) {
      put_by_rule(p, c, blended);
    }
  });
}

// ---- blur ----

void IMAGE::blur_rect(int16 x1, int16 y1, int16 x2, int16 y2, int radius, int passes)
{
  if (!can_draw(this))
    return;
  if (radius <= 0)
    radius = image_blur_radius;
  if (passes <= 0)
    passes = image_blur_passes;
  if (radius <= 0 || passes <= 0)
    return;
  RECT area;
  if (!clip_rect(this, x1, y1, x2, y2, &area))
    return;
  mark(this, area);
  const int w = area.right - area.left + 1, h = area.bottom - area.top + 1;
  const int rows = h + 2 * radius, span = 2 * radius;
  const int img_l = origin_x, img_r = origin_x + width - 1, img_t = origin_y, img_b = origin_y + height - 1;
  uint32* temp = static_cast<uint32*>(std::malloc((size_t)rows * (size_t)w * 4 * sizeof(uint32)));
  if (!temp)
    return;
  auto clampi = [](int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; };
  for (int pass = 0; pass < passes; ++pass) {
    // Horizontal pass into the temporary (with radius rows of margin above and below).
    for (int ry = 0; ry < rows; ++ry) {
      const int y = clampi(area.top - radius + ry, img_t, img_b);
      const colour* row = pixel_address(origin_x, (int16)y);
      uint32 sum[4] = {0, 0, 0, 0};
      for (int k = area.left - radius; k < area.left + radius; ++k) {
        const colour p = row[clampi(k, img_l, img_r) - origin_x];
        for (int ch = 0; ch < 4; ++ch)
          sum[ch] += (p >> (ch * 8)) & 0xFF;
      }
      uint32* out = &temp[(size_t)ry * w * 4];
      for (int x = area.left; x <= area.right; ++x) {
        for (int ch = 0; ch < 4; ++ch)
          out[(x - area.left) * 4 + ch] = sum[ch] / (uint32)span;
        const colour add = row[clampi(x + radius, img_l, img_r) - origin_x];
        const colour sub = row[clampi(x - radius, img_l, img_r) - origin_x];
        for (int ch = 0; ch < 4; ++ch)
          sum[ch] = sum[ch] + ((add >> (ch * 8)) & 0xFF) - ((sub >> (ch * 8)) & 0xFF);
      }
    }
    // Vertical pass back into the image.
    for (int x = 0; x < w; ++x) {
      uint32 sum[4] = {0, 0, 0, 0};
      for (int k = 0; k < span; ++k)
        for (int ch = 0; ch < 4; ++ch)
          sum[ch] += temp[((size_t)k * w + x) * 4 + ch];
      for (int y = 0; y < h; ++y) {
        colour v = 0;
        for (int ch = 0; ch < 4; ++ch)
          v |= (colour)(sum[ch] / (uint32)span) << (ch * 8);
        *pixel_address((int16)(area.left + x), (int16)(area.top + y)) = v;
        if (y + 1 < h)
          for (int ch = 0; ch < 4; ++ch)
            sum[ch] = sum[ch] + temp[((size_t)(y + span) * w + x) * 4 + ch] - temp[((size_t)y * w + x) * 4 + ch];
      }
    }
  }
  std::free(temp);
}

// ---- recolouring ----

void IMAGE::greyscale_rect(int16 x1, int16 y1, int16 x2, int16 y2)
{
  if (!can_draw(this))
    return;
  RECT area;
  if (!clip_rect(this, x1, y1, x2, y2, &area))
    return;
  mark(this, area);
  for_each_pixel(this, area, [](colour* p, int, int) { *p = grey_pixel(*p); });
}

void IMAGE::greyscale()
{
  RECT area;
  if (!whole_image_rect(this, &area))
    return;
  mark(this, area);
  for_each_pixel(this, area, [](colour* p, int, int) { *p = grey_pixel(*p); });
}

void IMAGE::change_brightness_rect(int16 x1, int16 y1, int16 x2, int16 y2, int percent)
{
  if (!can_draw(this))
    return;
  if (percent < -100)
    return;
  if (percent > 100)
    percent = 100;
  RECT area;
  if (!clip_rect(this, x1, y1, x2, y2, &area))
    return;
  mark(this, area);
  for (int y = area.top; y <= area.bottom; ++y)
    shade_span(pixel_address((int16)area.left, (int16)y), area.right - area.left + 1, percent);
}

void IMAGE::change_brightness(int percent)
{
  if (percent < -100)
    return;
  if (percent > 100)
    percent = 100;
  RECT area;
  if (!whole_image_rect(this, &area))
    return;
  mark(this, area);
  for (int y = area.top; y <= area.bottom; ++y)
    shade_span(pixel_address((int16)area.left, (int16)y), area.right - area.left + 1, percent);
}

void IMAGE::recolour(const colour* value)
{
  RECT area;
  if (!value || !whole_image_rect(this, &area))
    return;
  const colour c = *value;
  mark(this, area);
  for_each_pixel(this, area, [c](colour* p, int, int) { *p = tint_pixel(*p, c); });
}

void IMAGE::trialpha(const colour* colour1, const colour* colour2, const colour* colour3, bool keep_alpha)
{
  RECT area;
  if (!whole_image_rect(this, &area))
    return;
  const colour a = colour_of(colour1), b = colour_of(colour2), c = colour_of(colour3);
  mark(this, area);
  for_each_pixel(this, area, [&](colour* p, int, int) {
    const uint32 old_alpha = *p >> 24;
    colour v = *p;
    mix_mask_colours(&v, a, b, c);
    if (keep_alpha)
      v = with_alpha(v, (v >> 24) * old_alpha / 255u);
    *p = v;
  });
}

void IMAGE::set_alpha(uint8 alpha, bool multiply, bool only_visible)
{
  RECT area;
  if (!whole_image_rect(this, &area))
    return;
  mark(this, area);
  if (multiply)
    for_each_pixel(this, area, [alpha](colour* p, int, int) { *p = with_alpha(*p, (*p >> 24) * alpha / 255u); });
  else if (only_visible)
    for_each_pixel(this, area, [alpha](colour* p, int, int) {
      if (*p >> 24)
        *p = with_alpha(*p, alpha);
    });
  else
    for_each_pixel(this, area, [alpha](colour* p, int, int) { *p = with_alpha(*p, alpha); });
}

// ---- default-colour shortcut of the colour utilities ----

void draw_box_default(IMAGE* image, int16 x1, int16 y1, int16 x2, int16 y2, const colour* fill, int16 radius,
                      int32 corners, bool blend)
{
  if (!image)
    return;
  if (radius == 0 || corners == 0) {
    // A square box: the rounded fill draws nothing for radius 0.
    image->fill_rect(x1, y1, x2, y2, fill, blend);
    return;
  }
  const colour black = colour_from_argb(COLOUR_BLACK);
  image->fill_rounded_rect(x1, y1, x2, y2, radius, corners, fill, &black, 0, IMAGE_ROUND_FILL_SOLID, blend);
}
