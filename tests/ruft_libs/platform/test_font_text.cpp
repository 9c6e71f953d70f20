// IMAGE text runs: inline colour and hex codes, measuring, effects, clipping
// and the refusals for unusable fonts, texts and images.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "colour/colour.h"
#include "font_system.h"
#include "font_text.h"
#include "image.h"
#include "support/font_test_support.h"

namespace {

constexpr colour BLACK = 0xFF000000u;
constexpr colour WHITE = 0xFFFFFFFFu;
constexpr colour GREY = 0xFF808080u;
constexpr colour RED = 0xFF0000FFu;    // pixels: red in the lowest byte
constexpr colour GREEN = 0xFF00FF00u;
constexpr colour BLUE = 0xFFFF0000u;

// Bounding box of the pixels that differ from a background colour.
struct INK {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1, count = 0;
};
INK find_ink(const IMAGE& image, colour background, int x1 = 0, int y1 = 0, int x2 = -1, int y2 = -1)
{
  if (x2 < 0) x2 = image.get_width() - 1;
  if (y2 < 0) y2 = image.get_height() - 1;
  INK ink;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (image.get_pixel(x, y) != background) {
        ++ink.count;
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y);
      }
  return ink;
}

int count_colour(const IMAGE& image, colour value, int x1, int y1, int x2, int y2)
{
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      n += image.get_pixel(x, y) == value;
  return n;
}

class FontText : public testing::Test {
protected:
  void SetUp() override
  {
    if (fonts.available == 0)
      GTEST_SKIP() << "stand-in font packages not installed";
    FONT_SYSTEM::init();
    ASSERT_NE(FONT_SYSTEM::get_usable_font(10), nullptr);
    image.setup(240, 60);
    image.clear(&BLACK, true);
  }
  int width(const char* text, int32 count = -1, int hex = 0) const
  {
    return image.get_text_width(10, 20, 20, text, count, hex);
  }
  int advance(int32 code) const
  {
    FONT_SYSTEM::set_non_english_text(true);
    FONT_GLYPH* glyph = nullptr;
    FONT_SYSTEM::get_glyph(&glyph, code, 10, 20, 20);
    FONT_SYSTEM::set_non_english_text(false);
    return glyph ? glyph->advance : -1;
  }

  FONT_TEST_FOLDER fonts{[](const std::string& name) { return name == "BabelSans.ttf"; }};
  IMAGE image;
};

TEST_F(FontText, InlineCodesChangeAndRestoreColours)
{
  // A, B in the caller's colour, C red, D the caller's colour again.
  const char* text = "AB\x02" "255,255,0,0\x02" "C\x02\x02" "D";
  image.draw_text(0, 5, &GREEN, nullptr, nullptr, 10, 20, 20, text, 0, -1, 0);
  const int c_left = width(text, 2), c_right = width(text, 3), end = width(text);
  ASSERT_EQ(end, width("ABCD"));
  EXPECT_GT(count_colour(image, RED, c_left, 0, c_right - 1, 59), 20);
  EXPECT_EQ(count_colour(image, RED, 0, 0, c_left - 2, 59), 0);
  EXPECT_EQ(count_colour(image, RED, c_right + 1, 0, 239, 59), 0);
  EXPECT_GT(count_colour(image, GREEN, 0, 0, c_left - 1, 59), 20);
  EXPECT_GT(count_colour(image, GREEN, c_right, 0, end, 59), 20);
  EXPECT_EQ(count_colour(image, GREEN, c_left + 2, 0, c_right - 2, 59), 0);

  // A background sequence paints the cells of the characters it covers.
  image.clear(&BLACK, true);
  const char* boxed = "x\x03" "255,0,0,255\x03" "x\x03\x03" "x";
  image.draw_text(0, 5, &WHITE, nullptr, nullptr, 10, 20, 20, boxed, 0, -1, 0);
  const int x = width("x");
  EXPECT_EQ(image.get_pixel(x + x / 2, 6), BLUE);
  EXPECT_EQ(image.get_pixel(x / 2, 6), BLACK);
  EXPECT_EQ(image.get_pixel(2 * x + x / 2, 6), BLACK);
}

TEST_F(FontText, WidthSkipsCodesAndCountsCharacters)
{
  struct CASE {
    const char* text;
    int32 count;
    int hex;
    int expected;
    const char* what;
  } cases[] = {
      {"Hello", 2, 0, width("He"), "first two letters"},
      {"Hello", 0, 0, 0, "count 0"},
      {"", -1, 0, 0, "empty text"},
      {"A\x02" "255,1,2,3\x02" "B\x03" "9,9,9,9\x03" "C", -1, 0, width("ABC"), "colour codes"},
      {"A\x02\x02" "B", -1, 0, width("AB"), "colour restore"},
      {"\x01,0041,0042\x01" "C", -1, 0, width("ABC"), "hex groups"},
      {"0041,0042", -1, 1, width("AB"), "hex mode from the caller"},
      {"\x01,0041,0042\x01" "C", 2, 0, width("AB"), "a hex group is one character"},
      {"\x01" "12G4", -1, 0, width("4"), "a broken group ends hex mode"},
      {"\x01,4E2D,0041\x01", -1, 0, advance(0x4E2D) + width("A"), "a wide code"},
  };
  for (const CASE& c : cases)
    EXPECT_EQ(image.get_text_width(10, 20, 20, c.text, c.count, c.hex), c.expected) << c.what;
  // Unusable fonts or sizes measure the bytes.
  EXPECT_EQ(image.get_text_width(50, 20, 20, "Hello"), 5);
  EXPECT_EQ(image.get_text_width(200, 20, 20, "Hello"), 5);
  EXPECT_EQ(image.get_text_width(10, 0, 20, "Hello"), 5);
  EXPECT_EQ(image.get_text_width(10, 20, 20, nullptr), 0);
  // -1 / 255 take the image's current font and sizes.
  image.current_font_width = image.current_font_height = 20;
  EXPECT_EQ(image.get_text_width(-1, -1, -1, "Hello"), width("Hello"));
  EXPECT_EQ(image.get_text_width(255, -1, -1, "Hello"), width("Hello"));
}

TEST_F(FontText, RunsStayInsideTheClipWindowAndMarkWhatTheyWrote)
{
  image.set_clip_window(20, 10, 80, 30);
  image.reset_dirty_rect();
  image.draw_text(-7, 8, &WHITE, nullptr, nullptr, 10, 20, 20, "Wide text running past the clip", 0);
  image.set_clip_window(0, 0, 239, 59);  // get_pixel reads inside the clip window only
  const INK ink = find_ink(image, BLACK);
  ASSERT_GT(ink.count, 0);
  EXPECT_GE(ink.left, 20);
  EXPECT_LE(ink.right, 80);
  EXPECT_GE(ink.top, 10);
  EXPECT_LE(ink.bottom, 30);
  ASSERT_TRUE(image.has_dirty_rect());
  EXPECT_LE(image.dirty_left, ink.left);
  EXPECT_GE(image.dirty_right, ink.right);
  EXPECT_LE(image.dirty_top, ink.top);
  EXPECT_GE(image.dirty_bottom, ink.bottom);
  EXPECT_GE(image.dirty_left, 20);
  EXPECT_LE(image.dirty_right, 80);

  // A run off the right edge draws nothing and does not fail.
  image.clear(&BLACK, true);
  image.draw_text(235, 5, &WHITE, nullptr, nullptr, 10, 20, 20, "Mmm", 0);
  EXPECT_EQ(find_ink(image, BLACK, 0, 0, 230, 59).count, 0);
}

TEST_F(FontText, EffectsDrawTheirExtraPasses)
{
  struct CASE {
    int flags;
    colour text;
    bool darker, lighter, text_colour_pixels;
    const char* what;
  } cases[] = {
      {0, WHITE, false, true, true, "plain"},
      {TEXT_FLAG_SHADOW, WHITE, true, true, true, "shadow: dark copy at +2,+2"},
      {TEXT_FLAG_EMBOSS, WHITE, true, true, true, "emboss of light text: dark copy"},
      {TEXT_FLAG_EMBOSS, BLACK, true, true, true, "emboss of dark text: light copy"},
      {TEXT_FLAG_ENGRAVE, RED, true, true, false, "engrave: lightness only"},
      {TEXT_FLAG_SHADOW | TEXT_FLAG_ENGRAVE, WHITE, true, true, true, "shadow wins"},
  };
  for (const CASE& c : cases) {
    image.clear(&GREY, true);
    image.draw_text(10, 10, &c.text, nullptr, nullptr, 10, 24, 24, "Emboss", c.flags, -1, 0);
    int darker = 0, lighter = 0;
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 240; ++x) {
        const colour p = image.get_pixel(x, y);
        const int g = colour_green(p);
        darker += g < 0x70 && colour_red(p) < 0x70;
        lighter += g > 0x90;
        EXPECT_EQ(colour_alpha(p), 255);
      }
    EXPECT_EQ(darker > 0, c.darker) << c.what;
    EXPECT_EQ(lighter > 0, c.lighter || c.text == WHITE) << c.what;
    EXPECT_EQ(count_colour(image, c.text, 0, 0, 239, 59) > 0, c.text_colour_pixels) << c.what;
  }
}

TEST_F(FontText, ShadowDrawsTheBackgroundOnceAtItsOffset)
{
  image.draw_text(10, 10, &WHITE, &BLUE, nullptr, 10, 20, 20, "x", TEXT_FLAG_SHADOW, -1, 0);
  const int x = width("x");
  EXPECT_EQ(image.get_pixel(12, 12), BLUE);
  EXPECT_EQ(image.get_pixel(12 + x - 1, 12 + 19), BLUE);
  EXPECT_EQ(image.get_pixel(11, 11), BLACK);
  EXPECT_EQ(image.get_pixel(12 + x, 13), BLACK);
  EXPECT_EQ(image.get_pixel(13, 12 + 20), BLACK);
}

TEST_F(FontText, BackgroundAndUnderlineCoverEachCellOnce)
{
  image.clear(&WHITE, true);
  const colour half_blue = 0x80FF0000u;
  const colour underline = RED;
  const char* text = "aaaa";
  const int w = width(text);
  image.draw_text(5, 10, &BLACK, &half_blue, &underline, 10, 20, 20, text, 0, -1, 0);
  // Row 11 lies above the lower-case letters: background only, one shade
  // across every cell boundary.
  const colour shade = image.get_pixel(5, 11);
  EXPECT_NE(shade, WHITE);
  for (int x = 5; x < 5 + w; ++x)
    ASSERT_EQ(image.get_pixel(x, 11), shade) << x;
  EXPECT_EQ(image.get_pixel(5 + w, 11), WHITE);
  EXPECT_EQ(image.get_pixel(4, 11), WHITE);
  EXPECT_EQ(image.get_pixel(10, 9), WHITE);
  EXPECT_EQ(image.get_pixel(10, 30), WHITE);  // the cell is rows 10..29
  // Exactly one row carries the underline across the whole run.
  int underline_rows = 0;
  for (int y = 0; y < 60; ++y)
    underline_rows += count_colour(image, underline, 5, y, 5 + w - 1, y) == w;
  EXPECT_EQ(underline_rows, 1);
  EXPECT_EQ(count_colour(image, underline, 5 + w, 0, 239, 59), 0);
}

TEST_F(FontText, ReflectionMirrorsFaintlyBelowTheCell)
{
  image.draw_text(10, 5, &WHITE, nullptr, nullptr, 10, 20, 20, "EH", 0, -1, 0);
  EXPECT_EQ(find_ink(image, BLACK, 0, 25, 239, 59).count, 0);
  image.draw_text(10, 5, &WHITE, nullptr, nullptr, 10, 20, 20, "EH", TEXT_FLAG_REFLECT, -1, 0);
  const INK below = find_ink(image, BLACK, 0, 25, 239, 59);
  ASSERT_GT(below.count, 20);
  int brightest = 0;
  for (int y = 25; y < 60; ++y)
    for (int x = 0; x < 240; ++x)
      brightest = std::max(brightest, (int)colour_red(image.get_pixel(x, y)));
  EXPECT_LE(brightest, 255 / 3 + 1);
  EXPECT_GT(brightest, 40);
}

TEST_F(FontText, FormattedTextDrawsLikeThePlainRun)
{
  IMAGE plain;
  plain.setup(240, 60);
  plain.clear(&BLACK, true);
  plain.draw_text(3, 4, &WHITE, nullptr, nullptr, 10, 20, 20, "Score 42-7", 0, -1, 0);
  image.draw_text_printf(3, 4, &WHITE, nullptr, 10, 20, 20, "Score %d-%s", 42, "7");
  EXPECT_EQ(std::memcmp(plain.get_pixels(), image.get_pixels(), 240 * 60 * 4), 0);
  image.clear(&BLACK, true);
  image.draw_text_format(3, 4, &WHITE, nullptr, 10, 20, 20, "Score %d-%d", 42, 7);
  EXPECT_EQ(std::memcmp(plain.get_pixels(), image.get_pixels(), 240 * 60 * 4), 0);
}

TEST_F(FontText, UnusableRequestsDrawNothing)
{
  struct CASE {
    int font;
    int16 w, h;
    const char* text;
    int32 count;
  } cases[] = {
      {10, 20, 20, nullptr, -1}, {10, 20, 20, "", -1},     {10, 20, 20, "Text", 0},
      {50, 20, 20, "Text", -1},  {200, 20, 20, "Text", -1}, {10, 0, 20, "Text", -1},
      {10, 20, -5, "Text", -1},
  };
  for (const CASE& c : cases) {
    image.draw_text(5, 5, &WHITE, &BLUE, &RED, c.font, c.w, c.h, c.text, 0, c.count, 0);
    if (c.count != 0)
      image.draw_text_box(0, 0, 239, 59, &WHITE, &BLUE, &RED, c.font, c.w, c.h, c.text, 0);
  }
  EXPECT_EQ(find_ink(image, BLACK).count, 0);

  // An empty clip window or disabled drawing: nothing either.
  image.narrow_clip_window(300, 300, 310, 310);
  image.draw_text(5, 5, &WHITE, nullptr, nullptr, 10, 20, 20, "Text", 0, -1, 0);
  image.draw_text_box(0, 0, 239, 59, &WHITE, nullptr, nullptr, 10, 20, 20, "Text", 0);
  image.set_clip_window(0, 0, 239, 59);
  image.drawing_enabled = 0;
  image.draw_text(5, 5, &WHITE, nullptr, nullptr, 10, 20, 20, "Text", 0, -1, 0);
  image.drawing_enabled = 1;
  EXPECT_EQ(find_ink(image, BLACK).count, 0);

  // An image without pixels says so.
  IMAGE empty;
  IMAGE_CHANNEL_CAPTURE capture;
  empty.clip_left = empty.clip_top = 0;
  empty.clip_right = empty.clip_bottom = 10;
  empty.draw_text(0, 0, &WHITE, nullptr, nullptr, 10, 20, 20, "Text", 0, -1, 0);
  EXPECT_NE(capture.finish().find("Image setup not called"), std::string::npos);

  // The current font (-1 or 255) draws like font 10 at the current sizes.
  image.draw_text(5, 5, &WHITE, nullptr, nullptr, 255, -1, -1, "Text", 0, -1, 0);
  EXPECT_GT(find_ink(image, BLACK).count, 0);
}

}  // namespace
