// Settings and codes of the IMAGE text operations (draw_text, get_text_width,
// draw_text_box). Texts are byte strings with inline codes:
//   0x02 a,r,g,b 0x02   text colour (decimal values); 0x02 0x02 restores the caller's
//   0x03 a,r,g,b 0x03   background colour; 0x03 0x03 restores the caller's
//   0x01                toggles hex mode: each character is four hex digits and an
//                       optional comma (the internal text encoding's escape runs)
#pragma once

#include "ruft_types.h"

// Inline code bytes.
constexpr char TEXT_CODE_HEX = 0x01;
constexpr char TEXT_CODE_COLOUR = 0x02;
constexpr char TEXT_CODE_BACKGROUND = 0x03;

// draw_text flags (bits 0-2: only the first set one applies, in this order).
enum : int {
  TEXT_FLAG_SHADOW = 0x01,
  TEXT_FLAG_EMBOSS = 0x02,    // "inset"
  TEXT_FLAG_ENGRAVE = 0x04,   // "chiselled"
  TEXT_FLAG_REFLECT = 0x80,
  // Box alignment (draw_text_box); neither of a pair = centred.
  TEXT_BOX_TOP = 0x08,
  TEXT_BOX_BOTTOM = 0x10,
  TEXT_BOX_LEFT = 0x20,
  TEXT_BOX_RIGHT = 0x40,
};

// Program-wide effect settings (the picture builder changes them for single
// elements and restores them afterwards). Colours are pixels.
struct TEXT_EFFECT_SETTINGS {
  int16 shadow_x = 2, shadow_y = 2;
  uint8 shadow_alpha = 50;
  colour shadow_colour = 0xFF000000u;
  int16 emboss_x = 1, emboss_y = 1;
  uint8 emboss_alpha = 100;
  colour emboss_dark = 0xFF000000u;
  colour emboss_light = 0xFFFFFFFFu;
  int16 engrave_x = 1, engrave_y = 1;
  double engrave_lighten = 0.15;
  double engrave_darken = -0.1;
  int16 underline_offset = 1;  // rows below the baseline
  uint8 opaque_threshold = 250; // coverage at or above it is written, below blended
};
extern TEXT_EFFECT_SETTINGS text_effect_settings;

// One line of the last text box layout.
constexpr int TEXT_BOX_MAX_LINES = 256;
enum : uint8 {
  TEXT_LINE_HEX = 0x01,       // hex mode at the line start
  TEXT_LINE_HYPHEN = 0x02,    // a "-" is drawn after the line
  TEXT_LINE_ELLIPSIS = 0x04,  // a "..." is drawn after the line
};
struct TEXT_BOX_LINE {
  int32 start;   // byte offset of the line in the text
  int32 count;   // characters; -1 = to the end of the text
  int32 width;   // pixels
  uint8 flags;   // TEXT_LINE_*
};
// The lines of the last draw_text_box / get_text_box_height layout (the
// table is shared: the layout is not reentrant).
const TEXT_BOX_LINE* get_text_box_lines(int* count);
