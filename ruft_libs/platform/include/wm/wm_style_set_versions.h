// Versions of the style set's binary record; WM_STYLE_SET_VERSION is written.
#pragma once

#include "ruft_types.h"

constexpr int32 WM_STYLE_SET_V_FIRST = 0;             // the first colours, flags, font and sizes
constexpr int32 WM_STYLE_SET_V_MOUSE_OVER = 2;        // mouse-over colour and text colour
constexpr int32 WM_STYLE_SET_V_FLASHING_TEXT = 3;     // flashing text colour
constexpr int32 WM_STYLE_SET_V_FLASHING = 4;          // flashing colour
constexpr int32 WM_STYLE_SET_V_ACTIVE_TEXT = 5;       // active text colour
constexpr int32 WM_STYLE_SET_V_IMAGE_PATH = 6;        // image path as a fixed text (before: a folder record)
constexpr int32 WM_STYLE_SET_V_SSSF_FLAGS = 7;        // third flag byte (before: the default)
constexpr int32 WM_STYLE_SET_V_UNDERLINE = 8;         // underline colour
constexpr int32 WM_STYLE_SET_V_DISABLED = 9;          // disabled colour and text colour
