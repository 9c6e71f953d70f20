// IMAGE text runs: drawing with effects and measuring.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "../font/font_text_internal.h"
#include "colour/colour.h"
#include "debug_tools/debug_stream.h"
#include "font_system.h"
#include "font_text.h"
#include "image.h"
#include "platform.h"

namespace {

// One glyph run. lightness 0 = colour mode; otherwise each covered pixel's
// HSL lightness moves by up to that amount.
struct TEXT_PASS {
  int16 x = 0, y = 0;
  colour text = 0, background = 0, underline = 0;
  double lightness = 0.0;
  bool reflect = false;
  bool inline_text_colours = true;  // 0x02 sequences change the text colour
  bool backgrounds = true;          // the caller's and inline backgrounds are drawn
};

// Bounding box of what a pass wrote, for the dirty rectangle.
struct WRITTEN_AREA {
  int left = 0, top = 0, right = -1, bottom = -1;
  void add(int x, int y)
  {
    if (right < left) {
      left = right = x;
      top = bottom = y;
      return;
    }
    if (x < left) left = x;
    if (x > right) right = x;
    if (y < top) top = y;
    if (y > bottom) bottom = y;
  }
};

class RUN_PAINTER {
public:
  RUN_PAINTER(IMAGE* target, const TEXT_PASS& run)
      : image(target), pass(run), threshold(text_effect_settings.opaque_threshold)
  {
  }

  // One pixel of a glyph in colour mode at coverage c (0..255).
  void paint_colour(int x, int y, colour value, int c)
  {
    if (c <= 0 || !inside(x, y))
      return;
    colour* p = image->pixel_address((int16)x, (int16)y);
    if (c >= threshold)
      *p = value;
    else
      IMAGE::blend(p, value, (uint8)c);
    area.add(x, y);
  }

  // One pixel of a glyph in lightness mode, moved by amount.
  void paint_lightness(int x, int y, double amount)
  {
    if (amount == 0.0 || !inside(x, y))
      return;
    colour* p = image->pixel_address((int16)x, (int16)y);
    double a, h, s, l;
    rgb_to_hsl(*p, &a, &h, &s, &l);
    l += amount;
    l = l < 0.0 ? 0.0 : (l > 1.0 ? 1.0 : l);
    colour out = 0;
    hsl_to_rgb(&out, 1.0, h, s, l);
    *p = (out & 0x00FFFFFFu) | (*p & 0xFF000000u);
    area.add(x, y);
  }

  // A blended rectangle (inclusive corners) in the colour.
  void fill(int x1, int y1, int x2, int y2, colour value)
  {
    int alpha = colour_alpha(value);
    if (alpha == 0)
      return;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x)
        paint_colour(x, y, value, alpha);
  }

  void draw_glyph(const FONT_GLYPH* glyph, int pen_x, int baseline, colour text_colour,
                  uint8 maximum_grey, int mirror_row)
  {
    const int left = pen_x + glyph->left;
    const int top = baseline - glyph->top - 1;
    if (pass.lightness == 0.0) {
      const int text_alpha = colour_alpha(text_colour);
      colour_rows(glyph, left, top, 1, text_colour, text_alpha, maximum_grey);
      if (pass.reflect)
        colour_rows(glyph, left, 2 * mirror_row - top, -1, text_colour, text_alpha, maximum_grey);
      return;
    }
    const int rows = glyph->rows;
    for (int j = 0; j < rows; ++j) {
      const uint8* line = glyph->bitmap + (size_t)j * glyph->pitch;
      const int y = top + j;
      const int k = rows - 1 - j;  // 0 = the row nearest the mirror row
      for (int i = 0; i < glyph->bitmap_width; ++i) {
        const int grey = line[i];
        if (grey == 0)
          continue;
        const int x = left + i;
        double amount = pass.lightness;
        double reflected = amount * (rows - k) / rows / 3.0;
        if (grey < maximum_grey) {
          amount = grey * amount / maximum_grey;
          reflected = grey * reflected / maximum_grey;
        }
        paint_lightness(x, y, amount);
        if (pass.reflect)
          paint_lightness(x, 2 * mirror_row - y, reflected);
      }
    }
  }

  void mark_dirty()
  {
    if (area.right >= area.left)
      image->add_dirty_rect((int16)area.left, (int16)area.top, (int16)area.right, (int16)area.bottom);
  }

private:
  // The glyph's rows in colour mode, clipped once per glyph. Bitmap row j
  // lands on row first_row + direction * j; the mirrored copy (direction -1)
  // fades by (rows - k) / rows / 3, k counting from the row nearest the mirror.
  void colour_rows(const FONT_GLYPH* glyph, int left, int first_row, int direction, colour value,
                   int text_alpha, int maximum_grey)
  {
    const int rows = glyph->rows;
    const int x0 = left > image->clip_left ? left : image->clip_left;
    const int right = left + glyph->bitmap_width - 1;
    const int x1 = right < image->clip_right ? right : image->clip_right;
    if (x0 > x1 || rows == 0)
      return;
    int written_top = 1 << 30, written_bottom = -(1 << 30);
    for (int j = 0; j < rows; ++j) {
      const int y = first_row + direction * j;
      if (y < image->clip_top || y > image->clip_bottom)
        continue;
      const uint8* source = glyph->bitmap + (size_t)j * glyph->pitch + (x0 - left);
      colour* target = image->pixel_address((int16)x0, (int16)y);
      const int fade = direction > 0 ? 0 : rows - (rows - 1 - j);  // rows - k
      for (int i = 0; i <= x1 - x0; ++i) {
        const int grey = source[i];
        if (grey == 0)
          continue;
        int c = text_alpha == 255 ? grey : text_alpha * grey / maximum_grey;
        if (direction < 0)
          c = c * fade / rows / 3;
        if (c <= 0)
          continue;
        if (c >= threshold)
          target[i] = value;
        else
          IMAGE::blend(target + i, value, (uint8)c);
      }
      written_top = y < written_top ? y : written_top;
      written_bottom = y > written_bottom ? y : written_bottom;
    }
    if (written_top <= written_bottom) {
      area.add(x0, written_top);
      area.add(x1, written_bottom);
    }
  }

  bool inside(int x, int y) const
  {
    return x >= image->clip_left && x <= image->clip_right && y >= image->clip_top &&
           y <= image->clip_bottom;
  }

  IMAGE* image;
  const TEXT_PASS& pass;
  int threshold;
  WRITTEN_AREA area;
};

void draw_run(IMAGE* image, const TEXT_FONT& font, const char* text, int32 count, bool hex,
              const TEXT_PASS& pass)
{
  RUN_PAINTER painter(image, pass);
  TEXT_WALKER walker(text, hex, pass.text, pass.background);
  const int right_edge = image->origin_x + image->width;
  const int mirror_row = pass.y + font.height;
  const uint8 maximum_grey = font.font->maximum_grey;
  int pen_x = pass.x;
  int baseline_offset = 0;
  int32 drawn = 0;
  int32 code = 0;
  while ((count < 0 || drawn < count) && pen_x < right_edge && walker.next(&code)) {
    ++drawn;
    TEXT_GLYPH holder(font, code);
    const FONT_GLYPH* glyph = holder.get();
    if (!glyph)
      continue;
    if (baseline_offset == 0) {
      const int span = glyph->face_height - glyph->line_gap;
      if (span == 0) {
        format_message(&image_debug_stream,
                       "WARNING: Glyph height not valid (glyph->height: %d, glyph->line_gap: %d)\n",
                       (int)glyph->face_height, (int)glyph->line_gap);
        debug_break();
        continue;
      }
      baseline_offset = glyph->face_descender * font.height / span;
    }
    const int baseline = pass.y + font.height + baseline_offset;
    const colour text_colour = pass.inline_text_colours ? walker.text_colour : pass.text;
    if (pass.backgrounds && colour_alpha(walker.background) != 0 && glyph->advance > 0)
      painter.fill(pen_x, pass.y, pen_x + glyph->advance - 1, pass.y + font.height - 1,
                   walker.background);
    if (colour_alpha(pass.underline) != 0 && glyph->advance > 0) {
      const int row = baseline + text_effect_settings.underline_offset;
      painter.fill(pen_x, row, pen_x + glyph->advance - 1, row, pass.underline);
    }
    if (maximum_grey == 0) {
      format_message(&image_debug_stream, "WARNING: max_grey not set (%d)\n", (int)maximum_grey);
      debug_break();
    } else if (glyph->bitmap) {
      painter.draw_glyph(glyph, pen_x, baseline, text_colour, maximum_grey, mirror_row);
    }
    pen_x += glyph->advance;
  }
  painter.mark_dirty();
}

colour with_alpha(colour value, uint8 alpha)
{
  return (value & 0x00FFFFFFu) | ((colour)alpha << 24);
}

}  // namespace

void IMAGE::draw_text(int16 x, int16 y, const colour* text_colour, const colour* background,
                      const colour* underline, int font, int16 width, int16 height,
                      const char* text, int flags, int32 count, int hex_mode)
{
  if (!text || !*text || count == 0 || !drawing_enabled || clip_left == -1 || clip_right == -1 ||
      clip_top == -1 || clip_bottom == -1)
    return;
  if (!pixels) {
    format_message(&image_debug_stream, "Image setup not called\n");
    debug_break();
    return;
  }
  TEXT_FONT resolved;
  if (!resolve_text_font(this, font, width, height, &resolved))
    return;
  const TEXT_EFFECT_SETTINGS& fx = text_effect_settings;
  const bool hex = hex_mode != 0;

  TEXT_PASS main;
  main.x = x;
  main.y = y;
  main.text = text_colour ? *text_colour : 0;
  main.background = background ? *background : 0;
  main.underline = underline ? *underline : 0;
  main.reflect = (flags & TEXT_FLAG_REFLECT) != 0;

  if (flags & TEXT_FLAG_SHADOW) {
    TEXT_PASS shadow = main;
    shadow.x = (int16)(x + fx.shadow_x);
    shadow.y = (int16)(y + fx.shadow_y);
    shadow.text = with_alpha(fx.shadow_colour, fx.shadow_alpha);
    shadow.inline_text_colours = false;
    draw_run(this, resolved, text, count, hex, shadow);
    main.background = 0;
    main.underline = 0;
    main.backgrounds = false;
  } else if (flags & TEXT_FLAG_EMBOSS) {
    double a, h, s, l;
    rgb_to_hsl(main.text, &a, &h, &s, &l);
    TEXT_PASS emboss = main;
    if (l > 0.5) {
      emboss.x = (int16)(x - fx.emboss_x);
      emboss.y = (int16)(y - fx.emboss_y);
      emboss.text = with_alpha(fx.emboss_dark, fx.emboss_alpha);
    } else {
      emboss.x = (int16)(x + fx.emboss_x);
      emboss.y = (int16)(y + fx.emboss_y);
      emboss.text = with_alpha(fx.emboss_light, fx.emboss_alpha);
    }
    emboss.background = 0;
    emboss.underline = 0;
    emboss.backgrounds = false;
    emboss.inline_text_colours = false;
    draw_run(this, resolved, text, count, hex, emboss);
    main.background = 0;
    main.backgrounds = false;
  } else if (flags & TEXT_FLAG_ENGRAVE) {
    TEXT_PASS engrave = main;
    engrave.x = (int16)(x + fx.engrave_x);
    engrave.y = (int16)(y + fx.engrave_y);
    engrave.lightness = fx.engrave_lighten;
    engrave.background = 0;
    engrave.underline = 0;
    engrave.backgrounds = false;
    draw_run(this, resolved, text, count, hex, engrave);
    main.lightness = fx.engrave_darken;
    main.background = 0;
    main.backgrounds = false;
  }
  draw_run(this, resolved, text, count, hex, main);
}

namespace {

// The text of a printf format (cut at 5119 bytes) drawn as draw_text draws it.
void draw_formatted_text(IMAGE* image, int16 x, int16 y, const colour* text_colour, const colour* background,
                         int font, int16 width, int16 height, const char* format, va_list args)
{
  char buffer[5120];
  std::vsnprintf(buffer, sizeof(buffer), format, args);
  image->draw_text(x, y, text_colour, background, nullptr, font, width, height, buffer, 0, -1, 0);
}

}  // namespace

void IMAGE::draw_text_printf(int16 x, int16 y, const colour* text_colour, const colour* background,
                             int font, int16 width, int16 height, const char* format, ...)
{
  if (!format)
    return;
  va_list args;
  va_start(args, format);
  draw_formatted_text(this, x, y, text_colour, background, font, width, height, format, args);
  va_end(args);
}

void IMAGE::draw_text_format(int16 x, int16 y, const colour* text_colour, const colour* background,
                             int font, int16 width, int16 height, const char* format, ...)
{
  if (!format)
    return;
  va_list args;
  va_start(args, format);
  draw_formatted_text(this, x, y, text_colour, background, font, width, height, format, args);
  va_end(args);
}

int IMAGE::get_text_width(int font, int16 width, int16 height, const char* text, int32 count,
                          int hex_mode) const
{
  if (!text || !*text || count == 0)
    return 0;
  TEXT_FONT resolved;
  if (!resolve_text_font(this, font, width, height, &resolved))
    return (int)std::strlen(text);
  TEXT_WALKER walker(text, hex_mode != 0);
  int total = 0;
  int32 measured = 0;
  int32 code = 0;
  while ((count < 0 || measured < count) && walker.next(&code)) {
    ++measured;
    total += text_char_advance(resolved, code);
  }
  return total;
}

// Drawing shortcuts declared with the colour utilities.
void draw_text_default(IMAGE* image, int16 x, int16 y, const colour* text_colour,
                       const colour* second_colour, uint8 font, int16 x_size, int16 y_size,
                       const char* text, int32 flags, int32 extra)
{
  if (image)
    image->draw_text(x, y, text_colour, second_colour, nullptr, font, x_size, y_size, text, flags,
                     extra, 0);
}

void draw_text_in_box_default(IMAGE* image, int16 x1, int16 y1, int16 x2, int16 y2,
                              const colour* text_colour, const colour* second_colour, uint8 font,
                              int16 x_size, int16 y_size, const char* text, int32 flags)
{
  if (image)
    image->draw_text_box(x1, y1, x2, y2, text_colour, second_colour, nullptr, font, x_size, y_size,
                         text, flags);
}
