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
class FOLDER;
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

// Blit modes, outline sides, rounded corners, rounded-fill kinds, circle kinds.
enum : int {
  IMAGE_BLIT_BLEND = 0, IMAGE_BLIT_COPY = 1, IMAGE_BLIT_MASK = 2, IMAGE_BLIT_MULTIPLY = 3,
  IMAGE_SIDE_LEFT = 1, IMAGE_SIDE_RIGHT = 2, IMAGE_SIDE_TOP = 4, IMAGE_SIDE_BOTTOM = 8,
  IMAGE_CORNER_TOP_LEFT = 1, IMAGE_CORNER_TOP_RIGHT = 2, IMAGE_CORNER_BOTTOM_LEFT = 4,
  IMAGE_CORNER_BOTTOM_RIGHT = 8,
  IMAGE_ROUND_FILL_SOLID = 0, IMAGE_ROUND_FILL_GRADIENT_X = 1, IMAGE_ROUND_FILL_GRADIENT_Y = 2,
  IMAGE_ROUND_FILL_SHADE = 3, IMAGE_ROUND_FILL_GREY = 4,
  IMAGE_CIRCLE_OUTLINE = 0, IMAGE_CIRCLE_DISC = 1, IMAGE_CIRCLE_BRIGHTNESS = 2,
};

// Program-wide image settings.
extern uint8 image_opaque_threshold;   // 250: a laid-over alpha at or above it replaces
extern bool image_fast_scaling;        // nearest-pixel scaling for loads and the cache (stored default on)
extern bool image_grey_luminance;      // grey = 30 % red, 59 % green, 11 % blue; else the plain mean
extern int image_blur_radius;          // 16
extern int image_blur_passes;          // 3
// Replaceable smooth resampler (null = the built-in two-pass bilinear one).
typedef void (*IMAGE_SMOOTH_SCALE_HOOK)(const colour* source, int source_width, int source_row_length,
                                        int source_height, colour* dest, int dest_width,
                                        int dest_row_length, int dest_height);
extern IMAGE_SMOOTH_SCALE_HOOK image_smooth_scale_hook;
// Values of the "Author" and "Website" text chunks of saved PNG files.
extern const char* image_png_author;
extern const char* image_png_website;
// Display gamma PNG files are corrected to (2.2: sRGB files load unchanged).
extern double image_png_screen_gamma;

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

  // ---- Blit and blend (image_blit.cpp) ----
  // Mixes source into *destination at alpha: each colour channel becomes
  // (source * alpha + destination * (255 - alpha)) / 256; alpha kept.
  static void blend(colour* destination, colour source, uint8 alpha);
  static void blend_pixel(colour* pixel, const colour* value, int weight)
  {
    if (pixel && value)
      blend(pixel, *value, (uint8)(weight < 0 ? 0 : weight > 255 ? 255 : weight));
  }
  // Copies a rectangle of source into this image, clipped to both images and
  // to the clip window. Modes: IMAGE_BLIT_BLEND (0 and any unknown value),
  // IMAGE_BLIT_COPY, IMAGE_BLIT_MASK (alpha 255 where the source shows, else
  // 0), IMAGE_BLIT_MULTIPLY (alpha * source alpha / 255).
  void blit(const IMAGE* source, int16 source_x, int16 source_y, int16 dest_x, int16 dest_y,
            int16 w, int16 h, int mode);
  // This whole image from source at (x, y); null = the back buffer.
  void grab(int16 x, int16 y, const IMAGE* source, int mode);
  // This whole image (or a rectangle of it) to destination; null = the back buffer.
  void put_to(int16 x, int16 y, IMAGE* destination, int mode) const;
  void put_rect_to(int16 dest_x, int16 dest_y, int16 source_x, int16 source_y, int16 w, int16 h,
                   IMAGE* destination, int mode) const;
  static void draw_image_at(const IMAGE* source, int16 x, int16 y, IMAGE* target, int mode);
  void mark_dirty(int16 x1, int16 y1, int16 x2, int16 y2) { add_dirty_rect(x1, y1, x2, y2); }
  // setup(other's size) and a plain copy of its pixels; returns this.
  IMAGE* copy_from(const IMAGE* other);

  // ---- Scaling (image_scale.cpp) ----
  // Resizes this image (source null) or fills it from source at the new size.
  // -1 for a side derives it from the current size; keep_aspect and the
  // maximum width/height are honoured. Does nothing under the size lock.
  void scale(int16 new_width, int16 new_height, bool smooth, const IMAGE* source);

  // ---- Drawing primitives and recolouring (image_draw.cpp) ----
  // Colours are passed by pointer; null or alpha 0 is "no colour" where the
  // operation blends. Rectangles: two inclusive corners in any order.
  void clear(const colour* value, bool ignore_clip = false);
  void fill_rect(int16 x1, int16 y1, int16 x2, int16 y2, const colour* value, bool blended);
  void draw_line(int16 x1, int16 y1, int16 x2, int16 y2, const colour* value, int thickness, bool blended);
  // sides: IMAGE_SIDE_* bits.
  void draw_rect(int16 x1, int16 y1, int16 x2, int16 y2, const colour* value, int thickness = 1,
                 int sides = 15);
  void fill_gradient_horizontal(int16 x1, int16 y1, int16 x2, int16 y2, const colour* left,
                                const colour* right, bool blended);
  void fill_gradient_vertical(int16 x1, int16 y1, int16 x2, int16 y2, const colour* top,
                              const colour* bottom, bool blended);
  void fill_gradient_x(int16 x1, int16 y1, int16 x2, int16 y2, const colour* from, const colour* to, bool blended)
  {
    fill_gradient_horizontal(x1, y1, x2, y2, from, to, blended);
  }
  void fill_gradient_y(int16 x1, int16 y1, int16 x2, int16 y2, const colour* from, const colour* to, bool blended)
  {
    fill_gradient_vertical(x1, y1, x2, y2, from, to, blended);
  }
  // The smaller of (x2 - x1 + 1) / 3 and (y2 - y1 + 1) / 3.
  static int16 get_default_corner_radius(int16 x1, int16 y1, int16 x2, int16 y2);
  static int16 get_corner_radius(int16 x1, int16 y1, int16 x2, int16 y2)
  {
    return get_default_corner_radius(x1, y1, x2, y2);
  }
  // corners: IMAGE_CORNER_* bits; radius -1 = the default corner radius.
  void draw_rounded_rect(int16 x1, int16 y1, int16 x2, int16 y2, const colour* value, int16 radius,
                         int corners);
  void draw_round_rect(int16 x1, int16 y1, int16 x2, int16 y2, const colour* value, int16 radius, int corners)
  {
    draw_rounded_rect(x1, y1, x2, y2, value, radius, corners);
  }
  // kind: IMAGE_ROUND_FILL_*.
  void fill_rounded_rect(int16 x1, int16 y1, int16 x2, int16 y2, int16 radius, int corners,
                         const colour* first, const colour* second, int percent, int kind, bool blended);
  void fill_round_rect(int16 x1, int16 y1, int16 x2, int16 y2, int16 radius, int corners,
                       const colour* first, const colour* second, int percent, int kind, bool blended)
  {
    fill_rounded_rect(x1, y1, x2, y2, radius, corners, first, second, percent, kind, blended);
  }
  // Quarter circle joining the edges that meet at corner (x, y); quadrant is
  // one IMAGE_CORNER_* bit.
  void draw_corner_arc(int16 x, int16 y, int radius, int quadrant, const colour* value);
  void draw_xor_rect(int16 x1, int16 y1, int16 x2, int16 y2, const colour* value);
  void xor_rect(int16 x1, int16 y1, int16 x2, int16 y2, const colour* value) { draw_xor_rect(x1, y1, x2, y2, value); }
  // radius or passes of 0 or less take image_blur_radius / image_blur_passes.
  void blur_rect(int16 x1, int16 y1, int16 x2, int16 y2, int radius, int passes);
  // kind: IMAGE_CIRCLE_OUTLINE, IMAGE_CIRCLE_DISC, IMAGE_CIRCLE_BRIGHTNESS.
  void draw_circle(int16 centre_x, int16 centre_y, int16 radius, const colour* value, int percent,
                   int kind, int line_width, bool smooth, bool blended);
  void greyscale();
  void greyscale_rect(int16 x1, int16 y1, int16 x2, int16 y2);
  void make_grey() { greyscale(); }
  void make_grey_rect(int16 x1, int16 y1, int16 x2, int16 y2) { greyscale_rect(x1, y1, x2, y2); }
  // Darkens (positive) or lightens (negative) by percent.
  void change_brightness(int percent);
  void change_brightness_rect(int16 x1, int16 y1, int16 x2, int16 y2, int percent);
  void shade_rect(int16 x1, int16 y1, int16 x2, int16 y2, int percent) { change_brightness_rect(x1, y1, x2, y2, percent); }
  void recolour(const colour* value);
  void trialpha(const colour* colour1, const colour* colour2, const colour* colour3, bool keep_alpha);
  void set_alpha(uint8 alpha, bool multiply, bool only_visible);

  // ---- Image files (image_files.cpp) ----
  // By extension (.png .pcx .jpg .raw .gzraw, any case) or by trying; then
  // scaled to width x height (-1 keeps a side).
  bool load_file(const FOLDER* folder, const char* name, int16 w = -1, int16 h = -1);
  bool load_png_file(const FOLDER* folder, const char* name, bool skip_check = false);
  bool load_pcx_file(const FOLDER* folder, const char* name, bool skip_check = false);
  bool load_raw_file(const FOLDER* folder, const char* name, bool skip_check = false);
  bool load_gzraw_file(const FOLDER* folder, const char* name, bool skip_check = false);
  bool load_jpeg_file(const FOLDER* folder, const char* name, int16 w, int16 h, bool skip_check = false);
  bool load_png(DATA_DEVICE* device);
  bool load_pcx(DATA_DEVICE* device);
  // w or h above 0: the picture comes out at that size by row/column replication.
  bool load_jpeg(DATA_DEVICE* device, int16 w, int16 h);
  bool save_png(DATA_DEVICE* device) const;
  bool save_png_file(const FOLDER* folder, const char* name) const;
  bool save_jpeg(DATA_DEVICE* device, int quality, bool progressive) const;

  // ---- Text (image_text*.cpp; codes and flags in font_text.h) ----
  // font -1 or 255 and sizes -1 take current_font / current_font_width / _height.
  // One run with its top-left at (x, y); colours: text, background and
  // underline (null or alpha 0 = none); flags TEXT_FLAG_*; count -1 = all.
  void draw_text(int16 x, int16 y, const colour* text_colour, const colour* background,
                 const colour* underline, int font, int16 width, int16 height, const char* text,
                 int flags = 0, int32 count = -1, int hex_mode = 0);
  // printf into 5,120 bytes, then draw_text (no underline, flags 0).
  void draw_text_printf(int16 x, int16 y, const colour* text_colour, const colour* background,
                        int font, int16 width, int16 height, const char* format, ...)
      __attribute__((format(printf, 9, 10)));
  void draw_text_format(int16 x, int16 y, const colour* text_colour, const colour* background,
                        int font, int16 width, int16 height, const char* format, ...)
      __attribute__((format(printf, 9, 10)));
  // Sum of the advances of the first count characters; the byte length when
  // the font is unusable; 0 for a null or empty text or a count of 0.
  int get_text_width(int font, int16 width, int16 height, const char* text, int32 count = -1,
                     int hex_mode = 0) const;
  // Word-wrapped text in the box (x1, y1)-(x2, y2), aligned by TEXT_BOX_* flags.
  void draw_text_box(int16 x1, int16 y1, int16 x2, int16 y2, const colour* text_colour,
                     const colour* background, const colour* underline, int font, int16 width,
                     int16 height, const char* text, int flags);
  void draw_text_in_box(int16 x1, int16 y1, int16 x2, int16 y2, const colour* text_colour,
                        const colour* background, const colour* underline, int font,
                        int16 width, int16 height, const char* text, int flags)
  {
    draw_text_box(x1, y1, x2, y2, text_colour, background, underline, font, width, height, text, flags);
  }
  // Lines x height of the text wrapped to box_width; one line height for a
  // null or empty text or an unusable font.
  int16 get_text_box_height(int16 box_width, int font, int16 width, int16 height,
                            const char* text) const;
  // The same, but 0 for a null or empty text, an unusable font or sizes below 1.
  int16 get_wrapped_text_height(int16 box_width, int font, int16 width, int16 height,
                                const char* text) const;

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

// Two-pass bilinear resampler (horizontal pass into a temporary, then
// vertical). The callback gets a percentage and answers false to abort.
class C2PassScale {
public:
  typedef bool (*PROGRESS_CALLBACK)(int percent);
  explicit C2PassScale(PROGRESS_CALLBACK callback = nullptr) : progress(callback) {}
  virtual ~C2PassScale() = default;
  // The destination, or null when aborted (or out of memory).
  colour* scale(const colour* source, int source_width, int source_row_length, int source_height,
                colour* dest, int dest_width, int dest_row_length, int dest_height);
  bool aborted = false;

private:
  PROGRESS_CALLBACK progress;
};
