#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "colour/colour.h"
#include "debug_tools/debug_stream.h"

namespace {

struct PARSE_CASE {
    const char* text;
    colour expected;
};

class ColourParse : public ::testing::TestWithParam<PARSE_CASE> {};

TEST_P(ColourParse, GivesExpectedColour)
{
    colour c = 0x12345678;
    get_colour_from_string(&c, GetParam().text);
    EXPECT_EQ(c, GetParam().expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ColourParse,
    ::testing::Values(
        PARSE_CASE{"#FF0000", make_colour(255, 0, 0, 255)},
        PARSE_CASE{"#80FF0000", make_colour(255, 0, 0, 128)},
        PARSE_CASE{"#  FF0000", make_colour(255, 0, 0, 255)},
        PARSE_CASE{"#0000ff", make_colour(0, 0, 255, 255)},
        PARSE_CASE{"#00123456", make_colour(0x12, 0x34, 0x56, 0)},
        PARSE_CASE{"%100,100,0,0", make_colour(255, 0, 0, 255)},
        PARSE_CASE{"%50,0,100,0", make_colour(0, 255, 0, 127)},
        PARSE_CASE{"&255,0,0,255", make_colour(0, 0, 255, 255)},
        PARSE_CASE{"&255,256,1,2", make_colour(0, 1, 2, 255)},
        PARSE_CASE{"@0.5,1,1,1", make_colour(255, 255, 255, 127)},
        PARSE_CASE{"@1,0,0.5,0", make_colour(0, 127, 0, 255)},
        // CMYK: black 1 is black whatever the inks; cyan alone gives cyan.
        PARSE_CASE{"#ACMYK FF1234ABFF", make_colour(0, 0, 0, 255)},
        PARSE_CASE{"%ACMYK 100,100,0,0,0", make_colour(0, 255, 255, 255)},
        PARSE_CASE{"&acmyk 255,0,255,0,0", make_colour(255, 0, 255, 255)},
        PARSE_CASE{"@ACMYK 1,0,0,1,0", make_colour(255, 255, 0, 255)},
        // HSL: pure hues at full saturation and half lightness.
        PARSE_CASE{"%AHSL 100,0,100,50", make_colour(255, 0, 0, 255)},
        PARSE_CASE{"@ahsl 1,0.3333333333,1,0.5", make_colour(0, 255, 0, 255)},
        PARSE_CASE{"&AHSL 255,170,255,0", make_colour(0, 0, 0, 255)},
        // Left unchanged: unknown first character, malformed values.
        PARSE_CASE{"FF0000", 0x12345678},
        PARSE_CASE{"", 0x12345678},
        PARSE_CASE{"#", 0x12345678},
        PARSE_CASE{"#XYZ", 0x12345678},
        PARSE_CASE{"#1FF000000", 0x12345678},
        PARSE_CASE{"%1,2", 0x12345678},
        PARSE_CASE{"#AHSL FF00", 0x12345678},
        PARSE_CASE{"@ACMYK 1,0,0,0", 0x12345678}));

TEST(Colour, NullTextOrOutputChangesNothing)
{
    colour c = 0xABCDEF01;
    get_colour_from_string(&c, nullptr);
    EXPECT_EQ(c, 0xABCDEF01u);
    get_colour_from_string(nullptr, "#FF0000");   // must not crash
}

TEST(Colour, HashAhslGivesGreyOfLightness128)
{
    colour c = 0;
    get_colour_from_string(&c, "#AHSL FF000080");
    double a, h, s, l;
    rgb_to_hsl(c, &a, &h, &s, &l);
    EXPECT_EQ(colour_red(c), 128);
    EXPECT_EQ(colour_green(c), 128);
    EXPECT_EQ(colour_blue(c), 128);
    EXPECT_EQ(colour_alpha(c), 255);
    EXPECT_NEAR(l, 128.0 / 255.0, 1e-9);
    EXPECT_DOUBLE_EQ(s, 0.0);
}

TEST(Colour, ArgbConstantsSwapRedAndBlue)
{
    EXPECT_EQ(colour_from_argb(COLOUR_RED), make_colour(255, 0, 0, 255));
    EXPECT_EQ(colour_from_argb(COLOUR_YELLOW), make_colour(255, 255, 0, 255));
    EXPECT_EQ(colour_to_argb(make_colour(1, 2, 3, 4)), 0x04010203u);
}

TEST(Colour, HslKnownValuesAndRoundTrip)
{
    struct {
        colour c;
        double h, s, l;
    } known[] = {
        {make_colour(255, 0, 0), 0.0, 1.0, 0.5},
        {make_colour(0, 255, 0), 1.0 / 3.0, 1.0, 0.5},
        {make_colour(0, 0, 255), 2.0 / 3.0, 1.0, 0.5},
        {make_colour(255, 0, 128), 0.916340, 1.0, 0.5},   // red maximum with green < blue wraps by 6
        {make_colour(255, 255, 255), 0.0, 0.0, 1.0},
    };
    for (auto& k : known) {
        double a, h, s, l;
        rgb_to_hsl(k.c, &a, &h, &s, &l);
        EXPECT_NEAR(h, k.h, 1e-5);
        EXPECT_NEAR(s, k.s, 1e-9);
        EXPECT_NEAR(l, k.l, 1e-9);
        EXPECT_DOUBLE_EQ(a, 1.0);
    }
    const colour samples[] = {make_colour(12, 200, 77, 255), make_colour(250, 249, 3, 10), make_colour(90, 90, 91, 128),
                              make_colour(1, 2, 254, 0)};
    for (colour c : samples) {
        double a, h, s, l;
        rgb_to_hsl(c, &a, &h, &s, &l);
        colour back = 0;
        hsl_to_rgb(&back, a, h, s, l);
        for (int shift = 0; shift < 32; shift += 8)
            EXPECT_NEAR(double((back >> shift) & 0xFF), double((c >> shift) & 0xFF), 1.0) << std::hex << c;
    }
}

TEST(Colour, ContrastColourThreshold)
{
    colour out = 0;
    get_contrast_colour(&out, make_colour(128, 128, 127));
    EXPECT_EQ(out, make_colour(255, 255, 255, 255));
    get_contrast_colour(&out, make_colour(128, 128, 128, 0));
    EXPECT_EQ(out, make_colour(0, 0, 0, 255));
}

TEST(Colour, DarkenInAndOutOfRange)
{
    colour c = make_colour(100, 201, 50, 77);
    const char* result = darken_colour(&c, 50);
    ASSERT_NE(result, nullptr);
    EXPECT_STREQ(result, "");
    EXPECT_EQ(c, make_colour(50, 100, 25, 77));
    EXPECT_EQ(get_last_error_code(), RUFT_ERR_NONE);

    c = make_colour(100, 201, 50, 77);
    darken_colour(&c, -100);
    EXPECT_EQ(c, make_colour(200, 255, 100, 77));

    c = make_colour(100, 201, 50, 77);
    platform_debug_stream.set_flags(0);
    result = darken_colour(&c, 101);
    EXPECT_EQ(c, make_colour(100, 201, 50, 77));
    EXPECT_EQ(get_last_error_code(), RUFT_ERR_COLOUR_DARKEN_PERCENT);
    ASSERT_NE(result, nullptr);
    EXPECT_STREQ(result, "Error: Colour darkening percentage was over 100% or less than -100% which makes no sense.");

    // With the platform channel on, the report goes there with its source location.
    platform_debug_stream.set_flags(DSF_WRITE_TO_CONSOLE | DSF_WRITE_CODE_LOCATION);
    testing::internal::CaptureStdout();
    result = darken_colour(&c, -101);
    std::string out = testing::internal::GetCapturedStdout();
    platform_debug_stream.set_flags(0);
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(out, "(ruft_libs/platform/include/colour,187) : Error: Colour darkening percentage was over 100% or "
                   "less than -100% which makes no sense.\n");
}

TEST(Colour, ContrastGuard)
{
    colour c = 0, reference = 0;
    hsl_to_rgb(&c, 1.0, 0.3, 0.5, 0.7);
    reference = c;
    colour before = c;
    EXPECT_TRUE(ensure_colour_contrast(&c, reference, true));
    EXPECT_EQ(c, before);   // test only

    EXPECT_TRUE(ensure_colour_contrast(&c, reference, false));
    double a, h, s, l;
    rgb_to_hsl(c, &a, &h, &s, &l);
    EXPECT_NEAR(l, 0.5, 0.01);
    EXPECT_NEAR(h, 0.3, 0.01);
    EXPECT_EQ(colour_alpha(c), 255);

    // A dark reference moves the colour up.
    hsl_to_rgb(&c, 1.0, 0.6, 0.4, 0.3);
    EXPECT_TRUE(ensure_colour_contrast(&c, c, false));
    rgb_to_hsl(c, &a, &h, &s, &l);
    EXPECT_NEAR(l, 0.5, 0.01);

    // Far enough apart: false, unchanged.
    c = make_colour(255, 0, 0);
    EXPECT_FALSE(ensure_colour_contrast(&c, make_colour(0, 0, 255), false));
    EXPECT_EQ(c, make_colour(255, 0, 0));
}

TEST(Colour, MatchBrightness)
{
    struct {
        colour target, source, expected;
    } cases[] = {
        // Equal brightness: the source's channels as they are, the target's alpha.
        {make_colour(100, 100, 100, 9), make_colour(200, 100, 0, 255), make_colour(200, 100, 0, 9)},
        // Darker source is lifted towards white.
        {make_colour(150, 150, 150, 255), make_colour(50, 50, 50, 255), make_colour(150, 150, 150, 255)},
        {make_colour(150, 150, 150, 255), make_colour(0, 0, 150, 255), make_colour(124, 124, 201, 255)},
        // Brighter source is scaled down.
        {make_colour(100, 100, 100, 255), make_colour(200, 200, 200, 255), make_colour(100, 100, 100, 255)},
        // Black source counts as brightness 1, never divides by zero.
        {make_colour(0, 0, 0, 255), make_colour(0, 0, 0, 255), make_colour(0, 0, 0, 255)},
    };
    for (auto& k : cases) {
        colour t = k.target;
        match_colour_brightness(&t, k.source);
        EXPECT_EQ(t, k.expected) << std::hex << k.source;
    }
}

TEST(Colour, MaskMixing)
{
    const colour red = make_colour(255, 0, 0, 255);
    const colour blue = make_colour(0, 0, 255, 255);
    const colour green = make_colour(0, 255, 0, 255);
    struct {
        colour pixel, c1, c2, c3, expected;
    } cases[] = {
        {make_colour(255, 0, 0), red, blue, green, red},                          // first colour alone
        {make_colour(255, 255, 0), red, blue, green, blue},                       // strong second replaces
        {make_colour(255, 128, 0), red, blue, green, make_colour(126, 0, 127, 255)},   // weaker one blends
        {make_colour(0, 0, 200), red, blue, green, make_colour(0, 255, 0, 200)},  // only the third
        {make_colour(0, 0, 0), red, blue, green, 0},                              // no weight: nothing
        {make_colour(255, 100, 0), make_colour(255, 0, 0, 0), blue, green, make_colour(0, 0, 255, 100)},  // alpha 0 skipped
        {make_colour(128, 0, 0), make_colour(255, 0, 0, 128), blue, green, make_colour(255, 0, 0, 64)},
        {make_colour(200, 0, 100), red, blue, green, make_colour(154, 99, 0, 255)},  // blend; sum limited to 255
    };
    for (auto& k : cases) {
        colour p = k.pixel;
        mix_mask_colours(&p, k.c1, k.c2, k.c3);
        EXPECT_EQ(p, k.expected) << std::hex << k.pixel;
    }
}

} // namespace
