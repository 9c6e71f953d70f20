// Screen scaling: screens are designed for a 1920 x 1080 back buffer; these
// scale a designed length to the current back buffer. Also the program-wide
// UI metrics that the resolution change sets (control heights at the
// effective font-size step).
//
// Application thread only.
#pragma once

#include "ruft_types.h"

constexpr int16 DESIGN_SCREEN_WIDTH = 1920;
constexpr int16 DESIGN_SCREEN_HEIGHT = 1080;

// v / 1920 x back-buffer width in single precision, rounded half away from
// zero (0 gives 0). Without a back buffer the length is returned unchanged.
int16 scale_to_screen_width(int16 value);
// The same with 1080 and the back-buffer height.
int16 scale_to_screen_height(int16 value);
// The same computations for a given screen size (tests, layout planning).
int16 scale_length(int16 value, int16 design_size, int16 screen_size);

// UI metrics (standard size: 30, 26 and 20; font-size step -2..2).
extern int16 ui_large_control_height;
extern int16 ui_standard_control_height;
extern int16 ui_small_control_height;
extern int ui_font_size_step;
