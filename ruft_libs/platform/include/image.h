// IMAGE: the 32-bit bitmap of the whole program. Every screen, widget,
// picture and glyph run is drawn into or loaded into one; the back buffer of
// the window is an IMAGE too.
//
// A pixel is a 32-bit value with red in bits 0-7, green 8-15, blue 16-23 and
// alpha 24-31 (in memory: red, green, blue, alpha). Alpha 0 is transparent.
//
// Coordinates passed to the operations are in image space: the top-left pixel
// has the coordinate (origin_x, origin_y). The clip window limits every
// drawing operation; the dirty rectangle collects the area written since the
// owner last reset it (the back buffer's owner presents it and resets it).
#pragma once

#include "data_device.h"
#include "ruft_types.h"

class DEBUG_STREAM;
struct IMAGE_CACHE_ENTRY;

// The image debug channel, "Image Class Debug".
extern DEBUG_STREAM image_debug_stream;

// Foreign-buffer layouts of IMAGE::write_pixels / IMAGE::read_pixels.
enum : int {
  IMAGE_FORMAT_BGRA = 0,  // red and blue exchanged (bytes blue, green, red, alpha)
  IMAGE_FORMAT_RGBA = 1,  // as stored (bytes red, green, blue, alpha)
  IMAGE_DIRECTION_DOWN = 1,      // first image row = first buffer row
  IMAGE_DIRECTION_UP = 255,      // first image row = last buffer row (-1 as a byte)
};

class IMAGE : public DATA_DEVICE_CLIENT {
public:
  // An empty image: no pixels, origin 0, 0, font 10 at 22 x 22, no cache entry.
  IMAGE();
  virtual ~IMAGE();
  IMAGE(const IMAGE&) = delete;             // copy explicitly (copy_from)
  IMAGE& operator=(const IMAGE&) = delete;

  // Stored form: "ruftrawimg", version 1, int16 width and height, then the
  // pixels row by row as 32-bit 0xAARRGGBB values.
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;

  // Resets the record to the constructor's defaults (without freeing a
  // buffer it may hold: callers pass records whose buffer is not theirs),
  // then setup(width, height). -1, -1 gives an empty image.
  void init(int16 width, int16 height);

  // A fresh zeroed buffer of the size. Does nothing while the fixed-buffer
  // flag (the size lock) is set. The same size and layout keeps the pixels and
  // only resets the clip window and marks the image dirty. Below 1 in either
  // direction (or on a failed allocation) the image becomes empty.
  void setup(int16 width, int16 height);

  // Clip window from two corners in any order, clamped into the image.
  void set_clip_window(int16 x1, int16 y1, int16 x2, int16 y2);
  // Intersects the clip window with the rectangle; no overlap empties it.
  void narrow_clip_window(int16 x1, int16 y1, int16 x2, int16 y2);
  // Merges the rectangle (clamped into the image) into the dirty rectangle.
  void add_dirty_rect(int16 x1, int16 y1, int16 x2, int16 y2);
  // Forgets the dirty rectangle (all -1).
  void reset_dirty_rect();
  bool has_dirty_rect() const { return dirty_left != -1 && dirty_right != -1 && dirty_top != -1 && dirty_bottom != -1; }

  // One pixel inside the clip window; outside (or without pixels) get_pixel
  // answers transparent black and put_pixel does nothing. Neither marks the
  // dirty rectangle.
  void get_pixel(int16 x, int16 y, colour* out) const;
  colour get_pixel(int16 x, int16 y) const;
  void put_pixel(int16 x, int16 y, colour value);

  // In-memory block: byte 0 unused, width and height big-endian at 1 and 3,
  // then width x height pixels as blue, green, red, alpha. False only when no
  // buffer could be allocated.
  bool set_from_memory(const uint8* block);

  // Whole image to a foreign buffer / image set up from a foreign buffer.
  // row_length in pixels (-1 = width); direction IMAGE_DIRECTION_*; format
  // IMAGE_FORMAT_*; rotate: each buffer row takes one image column read from
  // the bottom row upwards.
  void write_pixels(void* buffer, int row_length, int direction, int format, bool rotate) const;
  void read_pixels(const void* buffer, int16 width, int16 height, int row_length, int direction,
                   int format, bool rotate);

  // Flips the image left to right.
  void mirror();
  // Mean luminance 0..1 of the clip window's pixels with alpha above 0.
  double get_average_luminance() const;

  int16 get_width() const { return width; }
  int16 get_height() const { return height; }
  colour* get_pixels() const { return pixels; }
  bool has_pixels() const { return pixels != nullptr; }
  // Address of pixel (x, y) given in image space, unchecked.
  colour* pixel_address(int16 x, int16 y) const { return pixels + (int)(y - origin_y) * row_length + (x - origin_x); }

  // Fields, in declared order.
  int16 origin_x = 0, origin_y = 0;
  int16 height = 0, width = 0;
  int16 row_length = 0;     // pixels per buffer row (stride)
  int16 extra_rows = 0;     // zeroed rows below the last one, never drawn
  int16 row_alignment = 0;  // the stride is rounded up to it when 2 or more
  int16 buffer_extra_rows = 0, buffer_row_alignment = 0;  // layout the buffer was made with
  colour* pixels = nullptr;
  uint8 fixed_buffer = 0;   // size lock: setup (and scaling) leave the image alone
  int16 clip_left = -1, clip_right = -1, clip_top = -1, clip_bottom = -1;
  uint8 drawing_enabled = 0;
  uint8 keep_aspect = 0;
  uint8 current_font = 10;
  int16 current_font_width = 22, current_font_height = 22;
  int16 dirty_left = -1, dirty_right = -1, dirty_top = -1, dirty_bottom = -1;
  int16 maximum_width = 0, maximum_height = 0;
  IMAGE_CACHE_ENTRY* cache_entry = nullptr;
  uint8 keep_alpha_when_blending = 0;

protected:
  void reset_fields();
  void free_buffer();
};

// Exchanges the red and blue bytes of a pixel (0xAARRGGBB <-> pixel).
inline colour image_swap_red_blue(colour c)
{
  return (c & 0xFF00FF00u) | ((c >> 16) & 0xFFu) | ((c & 0xFFu) << 16);
}
