// Shared pieces of the IMAGE text operations: the inline-code walker, font
// resolution and glyph fetching.
#pragma once

#include "font_system.h"
#include "ruft_types.h"

class IMAGE;

// A usable font at a pixel size, after -1/255 defaults were applied.
struct TEXT_FONT {
  FONT_RECORD* font = nullptr;
  int id = -1;
  int16 width = 0, height = 0;
};

// False when the font id (-1 or 255 = the image's current font) is above 127,
// beyond the font table or without face, or a size (-1 = current) is below 1.
bool resolve_text_font(const IMAGE* image, int font, int16 width, int16 height, TEXT_FONT* out);

// Walks a text character by character, consuming the inline codes: at most
// one text-colour sequence, then at most one background sequence, then hex
// toggles, then the character.
struct TEXT_WALKER {
  const char* text = nullptr;
  int32 pos = 0;
  bool hex = false;
  colour text_colour = 0, background = 0;  // current
  colour caller_text = 0, caller_background = 0;  // restored by 0x02 0x02 / 0x03 0x03

  TEXT_WALKER(const char* t, bool hex_mode, colour text_c = 0, colour background_c = 0)
      : text(t), hex(hex_mode), text_colour(text_c), background(background_c),
        caller_text(text_c), caller_background(background_c)
  {
  }
  // The next character's code; false at the end of the text.
  bool next(int32* code);
};

// The glyph of code, rendered when needed. Codes from 256 up without the
// non-English switch come in a temporary record that release() frees.
class TEXT_GLYPH {
public:
  TEXT_GLYPH(const TEXT_FONT& font, int32 code);
  ~TEXT_GLYPH();
  TEXT_GLYPH(const TEXT_GLYPH&) = delete;
  TEXT_GLYPH& operator=(const TEXT_GLYPH&) = delete;
  const FONT_GLYPH* get() const { return glyph; }

private:
  FONT_GLYPH* glyph = nullptr;
  bool temporary = false;
};

// Advance of one character (0 when its glyph cannot be had).
int32 text_char_advance(const TEXT_FONT& font, int32 code);
