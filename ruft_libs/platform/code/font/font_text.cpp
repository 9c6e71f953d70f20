// Inline-code walker, font resolution and glyph fetching of the text operations.
#include "font_text_internal.h"

#include <cstdio>
#include <cstring>

#include "colour/colour.h"
#include "font_text.h"
#include "image.h"

TEXT_EFFECT_SETTINGS text_effect_settings;

bool resolve_text_font(const IMAGE* image, int font, int16 width, int16 height, TEXT_FONT* out)
{
  if (font == -1 || font == 255)
    font = image->current_font;
  if (width == -1)
    width = image->current_font_width;
  if (height == -1)
    height = image->current_font_height;
  if (font < 0 || font > FONT_MAX_ID || width < 1 || height < 1)
    return false;
  FONT_RECORD* record = FONT_SYSTEM::get_usable_font(font);
  if (!record)
    return false;
  out->font = record;
  out->id = font;
  out->width = width;
  out->height = height;
  return true;
}

namespace {

bool is_hex_digit(char c)
{
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int hex_value(char c)
{
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  return c - 'A' + 10;
}

// A colour sequence opened by marker at text[pos]: "a,r,g,b" up to the next
// marker (consumed) or the end. An empty sequence restores the caller's colour;
// an unreadable one leaves the colour as it is.
void read_colour_sequence(const char* text, int32* pos, char marker, colour* current, colour caller)
{
  int32 p = *pos + 1;
  if (text[p] == marker) {
    *current = caller;
    *pos = p + 1;
    return;
  }
  int32 end = p;
  while (text[end] && text[end] != marker)
    ++end;
  char buffer[64];
  int32 length = end - p;
  if (length > (int32)sizeof(buffer) - 1)
    length = (int32)sizeof(buffer) - 1;
  std::memcpy(buffer, text + p, (size_t)length);
  buffer[length] = 0;
  short a = 0, r = 0, g = 0, b = 0;
  if (std::sscanf(buffer, "%hd,%hd,%hd,%hd", &a, &r, &g, &b) == 4)
    *current = make_colour((uint8)r, (uint8)g, (uint8)b, (uint8)a);
  *pos = text[end] == marker ? end + 1 : end;
}

}  // namespace

bool TEXT_WALKER::next(int32* code)
{
  for (;;) {
    if (text[pos] == TEXT_CODE_COLOUR)
      read_colour_sequence(text, &pos, TEXT_CODE_COLOUR, &text_colour, caller_text);
    if (text[pos] == TEXT_CODE_BACKGROUND)
      read_colour_sequence(text, &pos, TEXT_CODE_BACKGROUND, &background, caller_background);
    char c = text[pos];
    if (c == 0)
      return false;
    if (c == TEXT_CODE_HEX) {
      hex = !hex;
      ++pos;
      if (text[pos] == ',')
        ++pos;
      continue;
    }
    if (hex) {
      if (is_hex_digit(text[pos]) && is_hex_digit(text[pos + 1]) && is_hex_digit(text[pos + 2]) &&
          is_hex_digit(text[pos + 3])) {
        *code = (hex_value(text[pos]) << 12) | (hex_value(text[pos + 1]) << 8) |
                (hex_value(text[pos + 2]) << 4) | hex_value(text[pos + 3]);
        pos += 4;
        if (text[pos] == ',')
          ++pos;
        return true;
      }
      // Not a group: hex mode ends and the group is dropped up to and
      // including its first non-hex character.
      hex = false;
      while (is_hex_digit(text[pos]))
        ++pos;
      if (text[pos] == 0)
        return false;
      ++pos;
      continue;
    }
    *code = (uint8)c;
    ++pos;
    return true;
  }
}

TEXT_GLYPH::TEXT_GLYPH(const TEXT_FONT& font, int32 code)
{
  // Faces have no tab glyph (they would show their missing-glyph box); a tab
  // is a blank.
  if (code == '\t')
    code = ' ';
  if (code >= FONT_DIRECT_GLYPHS && !FONT_SYSTEM::get_non_english_text()) {
    glyph = FONT_SYSTEM::new_temporary_glyph();
    if (!glyph)
      return;
    temporary = true;
  }
  FONT_SYSTEM::get_glyph(&glyph, code, font.id, font.width, font.height);
}

TEXT_GLYPH::~TEXT_GLYPH()
{
  if (temporary)
    FONT_SYSTEM::free_temporary_glyph(glyph);
}

int32 text_char_advance(const TEXT_FONT& font, int32 code)
{
  TEXT_GLYPH glyph(font, code);
  return glyph.get() ? glyph.get()->advance : 0;
}
