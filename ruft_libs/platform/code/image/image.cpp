// IMAGE record: buffer, set-up, clip window, dirty rectangle, single pixels,
// the stored form, the in-memory block form and foreign pixel buffers.
#include "image.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "debug_tools/debug_stream.h"
#include "platform.h"

DEBUG_STREAM image_debug_stream("Image Class Debug");

namespace {

const char k_stored_tag[10] = {'r', 'u', 'f', 't', 'r', 'a', 'w', 'i', 'm', 'g'};
const uint8 k_stored_version = 1;

inline int16 clamp16(int v, int lo, int hi)
{
  if (v < lo) v = lo;
  if (v > hi) v = hi;
  return (int16)v;
}

}  // namespace

IMAGE::IMAGE()
{
  reset_fields();
  setup(-1, -1);
}

IMAGE::~IMAGE()
{
  free_buffer();
}

void IMAGE::reset_fields()
{
  origin_x = origin_y = 0;
  height = width = 0;
  row_length = 0;
  extra_rows = 0;
  row_alignment = 0;
  buffer_extra_rows = buffer_row_alignment = 0;
  pixels = nullptr;
  fixed_buffer = 0;
  clip_left = clip_right = clip_top = clip_bottom = -1;
  drawing_enabled = 0;
  keep_aspect = 0;
  current_font = 10;
  current_font_width = 22;
  current_font_height = 22;
  dirty_left = dirty_right = dirty_top = dirty_bottom = -1;
  maximum_width = maximum_height = 0;
  cache_entry = nullptr;
  keep_alpha_when_blending = 0;
}

void IMAGE::free_buffer()
{
  std::free(pixels);
  pixels = nullptr;
}

void IMAGE::init(int16 w, int16 h)
{
  reset_fields();
  setup(w, h);
}

void IMAGE::setup(int16 w, int16 h)
{
  if (fixed_buffer)
    return;
  maximum_width = maximum_height = 0;

  if (pixels && w == width && h == height && extra_rows == buffer_extra_rows &&
      row_alignment == buffer_row_alignment) {
    add_dirty_rect(origin_x, origin_y, (int16)(origin_x + width - 1), (int16)(origin_y + height - 1));
    set_clip_window(0, 0, (int16)(width - 1), (int16)(height - 1));
    return;
  }

  free_buffer();
  bool failed = false;
  if (w >= 1 && h >= 1) {
    if (width > 0 && height > 0)
      add_dirty_rect(origin_x, origin_y, (int16)(origin_x + width - 1), (int16)(origin_y + height - 1));
    height = h;
    width = w;
    int stride = w;
    if (row_alignment >= 2)
      stride = (w + row_alignment - 1) / row_alignment * row_alignment;
    if (stride > 32767) {
      failed = true;
    } else {
      row_length = (int16)stride;
      int rows = h + (extra_rows > 0 ? extra_rows : 0);
      size_t count = (size_t)stride * (size_t)rows;
      pixels = static_cast<colour*>(std::calloc(count, sizeof(colour)));
      if (!pixels) {
        failed = true;
      } else {
        buffer_extra_rows = extra_rows;
        buffer_row_alignment = row_alignment;
        set_clip_window(0, 0, (int16)(w - 1), (int16)(h - 1));
        drawing_enabled = 1;
        return;
      }
    }
  }

  if (failed) {
    DEBUG_MESSAGE(&image_debug_stream, "Unable to allocate image buffer");
    debug_break();
  }
  row_length = 0;
  height = 0;
  width = 0;
  dirty_left = dirty_right = dirty_top = dirty_bottom = -1;
  clip_left = clip_right = clip_top = clip_bottom = -1;
  drawing_enabled = 1;
}

void IMAGE::set_clip_window(int16 x1, int16 y1, int16 x2, int16 y2)
{
  if (width <= 0 || height <= 0) {
    clip_left = clip_right = clip_top = clip_bottom = -1;
    return;
  }
  int lo_x = origin_x, hi_x = origin_x + width - 1;
  int lo_y = origin_y, hi_y = origin_y + height - 1;
  int16 ax = clamp16(x1, lo_x, hi_x), bx = clamp16(x2, lo_x, hi_x);
  int16 ay = clamp16(y1, lo_y, hi_y), by = clamp16(y2, lo_y, hi_y);
  clip_left = ax < bx ? ax : bx;
  clip_right = ax < bx ? bx : ax;
  clip_top = ay < by ? ay : by;
  clip_bottom = ay < by ? by : ay;
}

void IMAGE::narrow_clip_window(int16 x1, int16 y1, int16 x2, int16 y2)
{
  if (width <= 0 || height <= 0 || clip_left == -1 || clip_right == -1 || clip_top == -1 ||
      clip_bottom == -1) {
    clip_left = clip_right = clip_top = clip_bottom = -1;
    return;
  }
  int lo_x = origin_x, hi_x = origin_x + width - 1;
  int lo_y = origin_y, hi_y = origin_y + height - 1;
  int ax = clamp16(x1, lo_x, hi_x), bx = clamp16(x2, lo_x, hi_x);
  int ay = clamp16(y1, lo_y, hi_y), by = clamp16(y2, lo_y, hi_y);
  int left = ax < bx ? ax : bx, right = ax < bx ? bx : ax;
  int top = ay < by ? ay : by, bottom = ay < by ? by : ay;
  if (left < clip_left) left = clip_left;
  if (right > clip_right) right = clip_right;
  if (top < clip_top) top = clip_top;
  if (bottom > clip_bottom) bottom = clip_bottom;
  if (left > right || top > bottom) {
    clip_left = clip_right = clip_top = clip_bottom = -1;
    return;
  }
  clip_left = (int16)left;
  clip_right = (int16)right;
  clip_top = (int16)top;
  clip_bottom = (int16)bottom;
}

void IMAGE::add_dirty_rect(int16 x1, int16 y1, int16 x2, int16 y2)
{
  if (width <= 0 || height <= 0)
    return;
  int lo_x = origin_x, hi_x = origin_x + width - 1;
  int lo_y = origin_y, hi_y = origin_y + height - 1;
  int16 ax = clamp16(x1, lo_x, hi_x), bx = clamp16(x2, lo_x, hi_x);
  int16 ay = clamp16(y1, lo_y, hi_y), by = clamp16(y2, lo_y, hi_y);
  int16 left = ax < bx ? ax : bx, right = ax < bx ? bx : ax;
  int16 top = ay < by ? ay : by, bottom = ay < by ? by : ay;
  dirty_left = (dirty_left == -1 || left < dirty_left) ? left : dirty_left;
  dirty_top = (dirty_top == -1 || top < dirty_top) ? top : dirty_top;
  dirty_right = (dirty_right == -1 || right > dirty_right) ? right : dirty_right;
  dirty_bottom = (dirty_bottom == -1 || bottom > dirty_bottom) ? bottom : dirty_bottom;
}

void IMAGE::reset_dirty_rect()
{
  dirty_left = dirty_right = dirty_top = dirty_bottom = -1;
}

void IMAGE::get_pixel(int16 x, int16 y, colour* out) const
{
  if (!out)
    return;
  if (pixels && clip_left != -1 && x >= clip_left && x <= clip_right && y >= clip_top &&
      y <= clip_bottom)
    *out = *pixel_address(x, y);
  else
    *out = 0;
}

colour IMAGE::get_pixel(int16 x, int16 y) const
{
  colour c = 0;
  get_pixel(x, y, &c);
  return c;
}

void IMAGE::put_pixel(int16 x, int16 y, colour value)
{
  if (pixels && clip_left != -1 && x >= clip_left && x <= clip_right && y >= clip_top &&
      y <= clip_bottom)
    *pixel_address(x, y) = value;
}

bool IMAGE::get_from_data_device(DATA_DEVICE* device)
{
  if (!device)
    return false;
  char tag[10];
  if (!device->get_bytes(tag, 10) || std::memcmp(tag, k_stored_tag, 10) != 0)
    return false;
  uint8 version = 0;
  if (!device->get_8bit(version) || version != k_stored_version)
    return false;
  int16 w = 0, h = 0;
  if (!device->get_16bit(w) || !device->get_16bit(h))
    return false;
  // The pixels must be there before any are allocated.
  if (w > 0 && h > 0 && !device->can_hold(static_cast<int64>(w) * h, 4))
    return false;
  setup(w, h);
  if (w == 0 || h == 0)
    return true;
  if (!pixels)
    return false;
  // A size the lock kept from changing cannot take the stored pixels.
  if (width != w || height != h)
    return false;
  for (int y = 0; y < h; ++y) {
    colour* row = pixels + (size_t)y * row_length;
    for (int x = 0; x < w; ++x) {
      uint32 v = 0;
      if (!device->get_32bit(v))
        return false;
      row[x] = image_swap_red_blue(v);
    }
  }
  return true;
}

bool IMAGE::put_to_data_device(DATA_DEVICE* device)
{
  if (!device)
    return false;
  if (!device->put_bytes(k_stored_tag, 10) || !device->put_8bit(k_stored_version))
    return false;
  int16 w = pixels ? width : 0, h = pixels ? height : 0;
  if (!device->put_16bit(w) || !device->put_16bit(h))
    return false;
  for (int y = 0; y < h; ++y) {
    const colour* row = pixels + (size_t)y * row_length;
    for (int x = 0; x < w; ++x)
      if (!device->put_32bit(image_swap_red_blue(row[x])))
        return false;
  }
  return true;
}

bool IMAGE::set_from_memory(const uint8* block)
{
  if (!block)
    return false;
  int16 w = (int16)((block[1] << 8) | block[2]);
  int16 h = (int16)((block[3] << 8) | block[4]);
  setup(w, h);
  if (h == 0 || (h & 0x8000) || w <= 0)
    return true;
  if (!pixels)
    return false;
  const uint8* src = block + 5;
  for (int y = 0; y < height && y < h; ++y) {
    colour* row = pixels + (size_t)y * row_length;
    for (int x = 0; x < w; ++x, src += 4)
      if (x < width)
        row[x] = (colour)src[2] | ((colour)src[1] << 8) | ((colour)src[0] << 16) | ((colour)src[3] << 24);
  }
  return true;
}

void IMAGE::write_pixels(void* buffer, int buffer_row_length, int direction, int format, bool rotate) const
{
  if (!buffer || !pixels)
    return;
  colour* out = static_cast<colour*>(buffer);
  const bool swap = format == IMAGE_FORMAT_BGRA;
  const bool up = (direction & 0xFF) == 0xFF;
  if (!rotate) {
    int stride = buffer_row_length < 0 ? width : buffer_row_length;
    for (int y = 0; y < height; ++y) {
      const colour* src = pixels + (size_t)y * row_length;
      colour* dst = out + (size_t)(up ? height - 1 - y : y) * stride;
      for (int x = 0; x < width; ++x)
        dst[x] = swap ? image_swap_red_blue(src[x]) : src[x];
    }
  } else {
    // Buffer row k holds image column k, read from the bottom row upwards.
    int stride = buffer_row_length < 0 ? height : buffer_row_length;
    for (int k = 0; k < width; ++k) {
      colour* dst = out + (size_t)(up ? width - 1 - k : k) * stride;
      for (int i = 0; i < height; ++i) {
        colour v = pixels[(size_t)(height - 1 - i) * row_length + k];
        dst[i] = swap ? image_swap_red_blue(v) : v;
      }
    }
  }
}

void IMAGE::read_pixels(const void* buffer, int16 w, int16 h, int buffer_row_length, int direction,
                        int format, bool rotate)
{
  setup(w, h);
  if (!buffer || !pixels || width != w || height != h)
    return;
  const colour* in = static_cast<const colour*>(buffer);
  const bool swap = format == IMAGE_FORMAT_BGRA;
  const bool up = (direction & 0xFF) == 0xFF;
  if (!rotate) {
    int stride = buffer_row_length < 0 ? width : buffer_row_length;
    for (int y = 0; y < height; ++y) {
      const colour* src = in + (size_t)(up ? height - 1 - y : y) * stride;
      colour* dst = pixels + (size_t)y * row_length;
      for (int x = 0; x < width; ++x)
        dst[x] = swap ? image_swap_red_blue(src[x]) : src[x];
    }
  } else {
    // The inverse of write_pixels with rotate: buffer row k is image column k,
    // its first entry the bottom pixel.
    int stride = buffer_row_length < 0 ? height : buffer_row_length;
    for (int k = 0; k < width; ++k) {
      const colour* src = in + (size_t)(up ? width - 1 - k : k) * stride;
      for (int i = 0; i < height; ++i) {
        colour v = swap ? image_swap_red_blue(src[i]) : src[i];
        pixels[(size_t)(height - 1 - i) * row_length + k] = v;
      }
    }
  }
  add_dirty_rect(origin_x, origin_y, (int16)(origin_x + width - 1), (int16)(origin_y + height - 1));
}

void IMAGE::mirror()
{
  if (!pixels)
    return;
  if (fixed_buffer) {
    // The size lock keeps the buffer: swap in place.
    for (int y = 0; y < height; ++y) {
      colour* row = pixels + (size_t)y * row_length;
      for (int a = 0, b = width - 1; a < b; ++a, --b) {
        colour t = row[a];
        row[a] = row[b];
        row[b] = t;
      }
    }
    add_dirty_rect(origin_x, origin_y, (int16)(origin_x + width - 1), (int16)(origin_y + height - 1));
    return;
  }
  colour* old = pixels;
  int16 old_stride = row_length;
  pixels = nullptr;  // detached: setup makes a new buffer of the same size
  int16 w = width, h = height;
  width = height = 0;
  setup(w, h);
  if (!pixels) {
    std::free(old);
    return;
  }
  for (int y = 0; y < h; ++y) {
    const colour* src = old + (size_t)y * old_stride;
    colour* dst = pixels + (size_t)y * row_length;
    for (int k = 0; k < w; ++k)
      dst[k] = src[w - 1 - k];
  }
  std::free(old);
  add_dirty_rect(origin_x, origin_y, (int16)(origin_x + width - 1), (int16)(origin_y + height - 1));
}

double IMAGE::get_average_luminance() const
{
  if (!pixels || clip_left == -1 || clip_right == -1 || clip_top == -1 || clip_bottom == -1)
    return 0.0;
  int left = clip_left < origin_x ? origin_x : clip_left;
  int top = clip_top < origin_y ? origin_y : clip_top;
  int right = clip_right > origin_x + width - 1 ? origin_x + width - 1 : clip_right;
  int bottom = clip_bottom > origin_y + height - 1 ? origin_y + height - 1 : clip_bottom;
  double sum = 0.0;
  long count = 0;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      colour p = *pixel_address((int16)x, (int16)y);
      if ((p >> 24) == 0)
        continue;
      double r = p & 0xFF, g = (p >> 8) & 0xFF, b = (p >> 16) & 0xFF;
      sum += (0.299 * r + 0.587 * g + 0.114 * b) / 255.0;
      ++count;
    }
  }
  return count ? sum / (double)count : 0.0;
}
