// Colour texts, model conversions and the small colour operations of the renderers.
#include "colour/colour.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "debug_tools/debug_stream.h"

namespace {

// Opacity at or above which a laid-over colour replaces the pixel.
constexpr int mask_opacity_threshold = 250;

uint8 unit_to_byte(double value)
{
    if (!(value > 0.0))
        return 0;
    if (value >= 1.0)
        return 255;
    // The small bias keeps exact fractions such as 128/255 from truncating one short.
    double scaled = value * 255.0 + 1e-9;
    return scaled >= 255.0 ? 255 : uint8(scaled);
}

double clamp_unit(double value)
{
    if (!(value > 0.0))
        return 0.0;
    return value > 1.0 ? 1.0 : value;
}

const char* skip_blanks(const char* text)
{
    while (*text == ' ' || *text == '\t')
        ++text;
    return text;
}

enum COLOUR_MODEL { MODEL_RGB, MODEL_HSL, MODEL_CMYK };

// Reads `count` two-digit hexadecimal values.
bool read_hex_pairs(const char* text, int count, double* values)
{
    for (int i = 0; i < count; ++i) {
        int value = 0;
        for (int d = 0; d < 2; ++d) {
            char c = text[i * 2 + d];
            if (!std::isxdigit(uint8(c)))
                return false;
            value = value * 16 + (std::isdigit(uint8(c)) ? c - '0' : std::tolower(uint8(c)) - 'a' + 10);
        }
        values[i] = value / 255.0;
    }
    return true;
}

bool read_ints(const char* text, int count, int* values)
{
    short v[5] = {0, 0, 0, 0, 0};
    int got = count == 5 ? std::sscanf(text, "%hd,%hd,%hd,%hd,%hd", &v[0], &v[1], &v[2], &v[3], &v[4])
                         : std::sscanf(text, "%hd,%hd,%hd,%hd", &v[0], &v[1], &v[2], &v[3]);
    if (got != count)
        return false;
    for (int i = 0; i < count; ++i)
        values[i] = v[i];
    return true;
}

bool read_doubles(const char* text, int count, double* values)
{
    int got = count == 5 ? std::sscanf(text, "%lf,%lf,%lf,%lf,%lf", &values[0], &values[1], &values[2],
                                       &values[3], &values[4])
                         : std::sscanf(text, "%lf,%lf,%lf,%lf", &values[0], &values[1], &values[2], &values[3]);
    return got == count;
}

uint8 clamp_byte(int value) { return value < 0 ? 0 : value > 255 ? 255 : uint8(value); }

// Channel-wise (pixel * (255 - weight) + colour * weight) / 256, the pixel's alpha kept.
void blend_into(colour* pixel, colour over, int weight)
{
    colour result = *pixel & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        int p = int((*pixel >> shift) & 0xFF);
        int c = int((over >> shift) & 0xFF);
        result |= colour(((p * (255 - weight) + c * weight) / 256) & 0xFF) << shift;
    }
    *pixel = result;
}

double hue_to_rgb(double p, double q, double t)
{
    if (t < 0.0)
        t += 1.0;
    if (t > 1.0)
        t -= 1.0;
    if (t < 1.0 / 6.0)
        return p + (q - p) * 6.0 * t;
    if (t < 0.5)
        return q;
    if (t < 2.0 / 3.0)
        return p + (q - p) * (2.0 / 3.0 - t) * 6.0;
    return p;
}

} // namespace

void get_colour_from_string(colour* out, const char* text)
{
    if (!out || !text)
        return;
    char form = text[0];
    if (form != '#' && form != '%' && form != '&' && form != '@')
        return;
    const char* p = skip_blanks(text + 1);
    COLOUR_MODEL model = MODEL_RGB;
    if (strncasecmp(p, "AHSL", 4) == 0) {
        model = MODEL_HSL;
        p = skip_blanks(p + 4);
    } else if (strncasecmp(p, "ACMYK", 5) == 0) {
        model = MODEL_CMYK;
        p = skip_blanks(p + 5);
    }
    int count = model == MODEL_CMYK ? 5 : 4;
    double unit[5] = {0, 0, 0, 0, 0};   // alpha first, then the model's components

    if (form == '#') {
        if (model == MODEL_RGB) {
            int digits = 0;
            uint32 value = 0;
            for (; std::isxdigit(uint8(p[digits])); ++digits) {
                char c = p[digits];
                value = value * 16 + uint32(std::isdigit(uint8(c)) ? c - '0' : std::tolower(uint8(c)) - 'a' + 10);
            }
            // More than 0xAARRGGBB holds is not a colour.
            if (digits == 0 || digits > 8)
                return;
            if (digits <= 6)
                value |= 0xFF000000u;
            *out = colour_from_argb(value);
            return;
        }
        if (!read_hex_pairs(p, count, unit))
            return;
    } else if (form == '%' || form == '&') {
        int values[5];
        if (!read_ints(p, count, values))
            return;
        if (model == MODEL_RGB) {
            uint8 ch[4];
            for (int i = 0; i < 4; ++i)
                ch[i] = form == '%' ? clamp_byte(values[i] * 255 / 100) : uint8(values[i] & 0xFF);
            *out = make_colour(ch[1], ch[2], ch[3], ch[0]);
            return;
        }
        for (int i = 0; i < count; ++i)
            unit[i] = values[i] / (form == '%' ? 100.0 : 255.0);
    } else {
        if (!read_doubles(p, count, unit))
            return;
        if (model == MODEL_RGB) {
            *out = make_colour(unit_to_byte(unit[1]), unit_to_byte(unit[2]), unit_to_byte(unit[3]),
                               unit_to_byte(unit[0]));
            return;
        }
    }
    if (model == MODEL_HSL)
        hsl_to_rgb(out, unit[0], unit[1], unit[2], unit[3]);
    else
        cmyk_to_rgb(out, unit[0], unit[1], unit[2], unit[3], unit[4]);
}

void rgb_to_hsl(colour value, double* alpha, double* hue, double* saturation, double* lightness)
{
    double r = colour_red(value) / 255.0;
    double g = colour_green(value) / 255.0;
    double b = colour_blue(value) / 255.0;
    double a = colour_alpha(value) / 255.0;
    double mx = std::fmax(r, std::fmax(g, b));
    double mn = std::fmin(r, std::fmin(g, b));
    double h = 0.0, s = 0.0, l = (mx + mn) / 2.0;
    if (mx != mn) {
        double d = mx - mn;
        s = l > 0.5 ? d / (2.0 - mx - mn) : d / (mx + mn);
        if (mx == r)
            h = (g - b) / d + (g < b ? 6.0 : 0.0);
        else if (mx == g)
            h = (b - r) / d + 2.0;
        else
            h = (r - g) / d + 4.0;
        h /= 6.0;
    }
    if (alpha)
        *alpha = a;
    if (hue)
        *hue = clamp_unit(h);
    if (saturation)
        *saturation = clamp_unit(s);
    if (lightness)
        *lightness = clamp_unit(l);
}

void hsl_to_rgb(colour* out, double alpha, double hue, double saturation, double lightness)
{
    if (!out)
        return;
    double r, g, b;
    if (saturation == 0.0) {
        r = g = b = lightness;
    } else {
        double q = lightness < 0.5 ? lightness * (1.0 + saturation)
                                   : lightness + saturation - lightness * saturation;
        double p = 2.0 * lightness - q;
        r = hue_to_rgb(p, q, hue + 1.0 / 3.0);
        g = hue_to_rgb(p, q, hue);
        b = hue_to_rgb(p, q, hue - 1.0 / 3.0);
    }
    *out = make_colour(unit_to_byte(r), unit_to_byte(g), unit_to_byte(b), unit_to_byte(alpha));
}

void cmyk_to_rgb(colour* out, double alpha, double cyan, double magenta, double yellow, double black)
{
    if (!out)
        return;
    double k = 1.0 - clamp_unit(black);
    *out = make_colour(unit_to_byte((1.0 - clamp_unit(cyan)) * k), unit_to_byte((1.0 - clamp_unit(magenta)) * k),
                       unit_to_byte((1.0 - clamp_unit(yellow)) * k), unit_to_byte(alpha));
}

void match_colour_brightness(colour* target, colour source)
{
    if (!target)
        return;
    int f = (colour_red(*target) + colour_green(*target) + colour_blue(*target)) / 3;
    int sum = colour_red(source) + colour_green(source) + colour_blue(source);
    int g = sum < 3 ? 1 : sum / 3;
    int ch[3] = {colour_red(source), colour_green(source), colour_blue(source)};
    for (int& c : ch) {
        if (g < f)
            c = c + (f - g) * (255 - c) / (255 - g);
        else
            c = c * f / g;
        c = clamp_byte(c);
    }
    *target = make_colour(uint8(ch[0]), uint8(ch[1]), uint8(ch[2]), colour_alpha(*target));
}

bool ensure_colour_contrast(colour* value, colour reference, bool test_only)
{
    if (!value)
        return false;
    double a, h, s, l, ra, rh, rs, rl;
    rgb_to_hsl(*value, &a, &h, &s, &l);
    rgb_to_hsl(reference, &ra, &rh, &rs, &rl);
    if (std::fabs(h - rh) >= 0.2 || std::fabs(s - rs) >= 0.2 || std::fabs(l - rl) >= 0.2)
        return false;
    if (!test_only)
        hsl_to_rgb(value, a, h, s, rl > 0.5 ? rl - 0.2 : rl + 0.2);
    return true;
}

void get_contrast_colour(colour* out, colour value)
{
    if (!out)
        return;
    int sum = colour_red(value) + colour_green(value) + colour_blue(value);
    *out = sum < 384 ? make_colour(255, 255, 255, 255) : make_colour(0, 0, 0, 255);
}

void mix_mask_colours(colour* pixel, colour colour1, colour colour2, colour colour3)
{
    if (!pixel)
        return;
    const int weight[3] = {colour_red(*pixel), colour_green(*pixel), colour_blue(*pixel)};
    const colour colours[3] = {colour1, colour2, colour3};
    int base = -1;
    for (int i = 0; i < 3; ++i) {
        if (weight[i] != 0 && colour_alpha(colours[i]) != 0) {
            base = i;
            break;
        }
    }
    if (base < 0) {
        *pixel = 0;
        return;
    }
    colour result = colours[base];
    int alpha_sum = weight[base] * colour_alpha(colours[base]) / 255;
    for (int i = base + 1; i < 3; ++i) {
        if (colour_alpha(colours[i]) == 0)
            continue;
        int strength = colour_alpha(colours[i]) * weight[i] / 255;
        if (strength >= mask_opacity_threshold)
            result = colours[i];
        else if (strength > 0)
            blend_into(&result, colours[i], strength);
        alpha_sum += weight[i];
    }
    if (alpha_sum > 255)
        alpha_sum = 255;
    *pixel = (result & 0x00FFFFFFu) | (colour(alpha_sum) << 24);
}

const char* darken_colour(colour* value, int32 percent)
{
    if (percent < -100 || percent > 100) {
        set_last_error(RUFT_ERR_COLOUR_DARKEN_PERCENT, nullptr);
        return report_last_error("ruft_libs/platform/include/colour", 187);
    }
    if (value) {
        int ch[3] = {colour_red(*value), colour_green(*value), colour_blue(*value)};
        for (int& c : ch)
            c = clamp_byte(c * (100 - percent) / 100);
        *value = make_colour(uint8(ch[0]), uint8(ch[1]), uint8(ch[2]), colour_alpha(*value));
    }
    set_last_error(RUFT_ERR_NONE, nullptr);
    return get_last_error_argument();
}
