// Colour utilities: colour texts, RGB/HSL/CMYK conversions, brightness matching,
// contrast guard, mask mixing and darkening.
//
// A colour holds red in bits 0-7, green 8-15, blue 16-23 and alpha 24-31. Colour texts and
// the named constants below are written 0xAARRGGBB (red and blue exchanged); use
// colour_from_argb() to turn them into the in-memory form.
#pragma once

#include "ruft_types.h"

class IMAGE;

// Exchanges the red and blue bytes (0xAARRGGBB <-> in-memory form; the swap is its own inverse).
constexpr colour colour_from_argb(uint32 argb)
{
    return (argb & 0xFF00FF00u) | ((argb >> 16) & 0xFFu) | ((argb & 0xFFu) << 16);
}
constexpr uint32 colour_to_argb(colour value) { return colour_from_argb(value); }

// In-memory colour from channels.
constexpr colour make_colour(uint8 red, uint8 green, uint8 blue, uint8 alpha = 255)
{
    return colour(red) | (colour(green) << 8) | (colour(blue) << 16) | (colour(alpha) << 24);
}
constexpr uint8 colour_red(colour c) { return uint8(c & 0xFF); }
constexpr uint8 colour_green(colour c) { return uint8((c >> 8) & 0xFF); }
constexpr uint8 colour_blue(colour c) { return uint8((c >> 16) & 0xFF); }
constexpr uint8 colour_alpha(colour c) { return uint8((c >> 24) & 0xFF); }

// Named colours, written form 0xAARRGGBB.
#define NO_COLOUR 0x00000000u
#define COLOUR_BLACK 0xFF000000u
#define COLOUR_WHITE 0xFFFFFFFFu
#define COLOUR_GREY 0xFF808080u
#define COLOUR_LIGHT_GREY 0xFFC0C0C0u
#define COLOUR_DARK_GREY 0xFF404040u
#define COLOUR_RED 0xFFFF0000u
#define COLOUR_GREEN 0xFF00FF00u
#define COLOUR_BLUE 0xFF0000FFu
#define COLOUR_YELLOW 0xFFFFFF00u
#define COLOUR_CYAN 0xFF00FFFFu
#define COLOUR_MAGENTA 0xFFFF00FFu
#define COLOUR_ORANGE 0xFFFF8000u

// Parses a colour text ("#", "%", "&" or "@" forms, optional "AHSL"/"ACMYK" tag).
// A null text, an unknown first character or a malformed value leaves the colour unchanged.
void get_colour_from_string(colour* out, const char* text);

// HSL and CMYK components (and alpha in those forms) run from 0 to 1.
void rgb_to_hsl(colour value, double* alpha, double* hue, double* saturation, double* lightness);
void hsl_to_rgb(colour* out, double alpha, double hue, double saturation, double lightness);
void cmyk_to_rgb(colour* out, double alpha, double cyan, double magenta, double yellow, double black);

// Gives target the hue of source at target's own brightness; target keeps its alpha.
void match_colour_brightness(colour* target, colour source);
// True when colour and reference are too close in hue, saturation and lightness; unless
// test_only, colour then gets the reference's lightness moved 0.2 away from the middle.
bool ensure_colour_contrast(colour* value, colour reference, bool test_only);
// Opaque white for dark colours (red + green + blue < 384), else opaque black.
void get_contrast_colour(colour* out, colour value);
// Mixes three colours by the pixel's red, green and blue weights.
void mix_mask_colours(colour* pixel, colour colour1, colour colour2, colour colour3);
// Darkens (positive) or lightens (negative) by percent, -100..100. Out of range records
// platform error 4096 and returns report_last_error's result (colour unchanged); otherwise
// clears the last error and returns its empty argument text.
const char* darken_colour(colour* value, int32 percent);

// Drawing shortcuts that fill in default colours for the image routines (colours by
// pointer, as the image routines take them). They are defined beside the IMAGE drawing
// routines they forward to; until those exist in the library, calling them fails to link.
// IMAGE::fill_round_rect, flat fill, percentage 0, second colour black.
void draw_box_default(IMAGE* image, int16 x1, int16 y1, int16 x2, int16 y2, const colour* fill,
                      int16 radius, int32 corners, bool blend);
// IMAGE::draw_text_in_box with no third colour.
void draw_text_in_box_default(IMAGE* image, int16 x1, int16 y1, int16 x2, int16 y2,
                              const colour* text_colour, const colour* second_colour, uint8 font,
                              int16 x_size, int16 y_size, const char* text, int32 flags);
// IMAGE::draw_text with no third colour; extra is the character count (-1 all).
void draw_text_default(IMAGE* image, int16 x, int16 y, const colour* text_colour,
                       const colour* second_colour, uint8 font, int16 x_size, int16 y_size,
                       const char* text, int32 flags, int32 extra);
