// IMAGE blit and blend, copy_from, and scaling.
#include <gtest/gtest.h>

#include "image.h"

namespace {

void fill(IMAGE& image, colour value)
{
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      image.pixels[y * image.row_length + x] = value;
}

colour at(const IMAGE& image, int x, int y) { return image.pixels[y * image.row_length + x]; }

constexpr colour rgba(uint32 r, uint32 g, uint32 b, uint32 a) { return r | (g << 8) | (b << 16) | (a << 24); }

TEST(ImageBlend, WhiteOverBlackAtHalfDividesBy256AndKeepsDestinationAlpha)
{
  colour d = rgba(0, 0, 0, 77);
  IMAGE::blend(&d, rgba(255, 255, 255, 255), 128);
  EXPECT_EQ(d, rgba(127, 127, 127, 77));
}

TEST(ImageBlit, BlendModeThresholdAndModes)
{
  struct CASE {
    int mode;
    colour src, dst, expected;
    uint8 keep_alpha;
  } cases[] = {
      {0, rgba(200, 100, 50, 250), rgba(0, 0, 0, 255), rgba(200, 100, 50, 250), 0},         // at threshold: replaced
      {0, rgba(200, 0, 0, 249), rgba(0, 0, 0, 255), rgba(200 * 249 / 256, 0, 0, 255), 0},   // below: blended, alpha kept
      {0, rgba(200, 0, 0, 0), rgba(1, 2, 3, 4), rgba(1, 2, 3, 4), 0},                       // transparent: untouched
      {7, rgba(9, 9, 9, 255), rgba(1, 2, 3, 4), rgba(9, 9, 9, 255), 0},                     // unknown mode blends
      {1, rgba(9, 8, 7, 0), rgba(1, 2, 3, 4), rgba(9, 8, 7, 0), 0},                         // copy
      {2, rgba(9, 8, 7, 1), rgba(1, 2, 3, 4), rgba(1, 2, 3, 255), 0},                       // mask: present
      {2, rgba(9, 8, 7, 0), rgba(1, 2, 3, 255), rgba(1, 2, 3, 0), 0},                       // mask: absent
      {3, rgba(9, 8, 7, 128), rgba(1, 2, 3, 255), rgba(1, 2, 3, 128), 0},                   // multiply
      {3, rgba(9, 8, 7, 100), rgba(1, 2, 3, 200), rgba(1, 2, 3, 200 * 100 / 255), 0},
      {0, rgba(50, 60, 70, 100), rgba(1, 2, 3, 0), rgba(50, 60, 70, 100), 1},            // keep alpha, empty dest
      {0, rgba(255, 0, 0, 200), rgba(0, 0, 0, 40), rgba(255 * 200 / 256, 0, 0, 200), 1}, // keep alpha: max
      {0, rgba(255, 0, 0, 20), rgba(0, 0, 0, 240), rgba(255 * 20 / 256, 0, 0, 240), 1},
  };
  for (const CASE& c : cases) {
    IMAGE src, dst;
    src.setup(2, 2);
    dst.setup(2, 2);
    fill(src, c.src);
    fill(dst, c.dst);
    dst.keep_alpha_when_blending = c.keep_alpha;
    dst.blit(&src, 0, 0, 0, 0, 2, 2, c.mode);
    EXPECT_EQ(at(dst, 1, 1), c.expected) << "mode " << c.mode << " src " << std::hex << c.src;
  }
}

TEST(ImageBlit, ClipsToSourceDestinationAndClipWindow)
{
  IMAGE src, dst;
  src.setup(6, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x)
      src.pixels[y * src.row_length + x] = rgba(x, y, 0, 255);

  // Negative source x of -3: source column 0 lands at destination x + 3, width 3 shorter.
  dst.setup(10, 10);
  dst.reset_dirty_rect();
  dst.blit(&src, -3, 0, 2, 1, 5, 1, 1);
  EXPECT_EQ(at(dst, 4, 1), 0u);
  EXPECT_EQ(at(dst, 5, 1), rgba(0, 0, 0, 255));
  EXPECT_EQ(at(dst, 6, 1), rgba(1, 0, 0, 255));
  EXPECT_EQ(at(dst, 7, 1), 0u);
  EXPECT_EQ(dst.dirty_left, 5);
  EXPECT_EQ(dst.dirty_right, 6);

  // Clip window cuts left and right edges; the source start moves with it.
  dst.setup(10, 10);
  fill(dst, 0);
  dst.set_clip_window(3, 0, 4, 9);
  dst.blit(&src, 0, 0, 1, 0, 6, 4, 1);
  EXPECT_EQ(at(dst, 2, 0), 0u);
  EXPECT_EQ(at(dst, 3, 0), rgba(2, 0, 0, 255));
  EXPECT_EQ(at(dst, 4, 3), rgba(3, 3, 0, 255));
  EXPECT_EQ(at(dst, 5, 0), 0u);

  // Entirely left of the clip window: nothing written, dirty rectangle untouched.
  dst.reset_dirty_rect();
  dst.blit(&src, 0, 0, -10, 0, 6, 4, 1);
  EXPECT_FALSE(dst.has_dirty_rect());

  // The source's right and bottom edges limit the rectangle.
  dst.setup(10, 10);
  fill(dst, 0);
  dst.blit(&src, 4, 2, 0, 0, 9, 9, 1);
  EXPECT_EQ(at(dst, 1, 1), rgba(5, 3, 0, 255));
  EXPECT_EQ(at(dst, 2, 0), 0u);
  EXPECT_EQ(at(dst, 0, 2), 0u);

  // Disabled drawing, empty source and zero size write nothing.
  IMAGE empty;
  dst.reset_dirty_rect();
  dst.blit(&empty, 0, 0, 0, 0, 5, 5, 1);
  dst.blit(&src, 0, 0, 0, 0, 0, 5, 1);
  dst.drawing_enabled = 0;
  dst.blit(&src, 0, 0, 0, 0, 5, 5, 1);
  EXPECT_FALSE(dst.has_dirty_rect());
}

TEST(ImageBlit, OriginShiftsTheDestinationOnly)
{
  IMAGE src, dst;
  src.setup(2, 1);
  src.pixels[0] = rgba(1, 0, 0, 255);
  src.pixels[1] = rgba(2, 0, 0, 255);
  dst.origin_x = 100;
  dst.origin_y = 50;
  dst.setup(4, 4);
  dst.set_clip_window(100, 50, 103, 53);
  dst.blit(&src, 0, 0, 101, 52, 2, 1, 1);
  EXPECT_EQ(at(dst, 1, 2), rgba(1, 0, 0, 255));
  EXPECT_EQ(at(dst, 2, 2), rgba(2, 0, 0, 255));
}

TEST(ImageBlit, MaskModeMakesAnOpaqueImageTransparentWhereTheSourceIs)
{
  IMAGE src, dst;
  src.setup(3, 1);
  dst.setup(3, 1);
  fill(dst, rgba(10, 20, 30, 255));
  src.pixels[1] = rgba(0, 0, 0, 5);
  dst.blit(&src, 0, 0, 0, 0, 3, 1, 2);
  EXPECT_EQ(at(dst, 0, 0), rgba(10, 20, 30, 0));
  EXPECT_EQ(at(dst, 1, 0), rgba(10, 20, 30, 255));
}

TEST(ImageBlit, OverlappingSelfBlitReadsTheOriginalPixels)
{
  IMAGE image;
  image.setup(5, 1);
  for (int x = 0; x < 5; ++x)
    image.pixels[x] = rgba(x, 0, 0, 255);
  image.blit(&image, 0, 0, 1, 0, 4, 1, 1);
  for (int x = 1; x < 5; ++x)
    EXPECT_EQ(at(image, x, 0), rgba(x - 1, 0, 0, 255));
}

TEST(ImageBlit, GrabPutToAndSelf)
{
  IMAGE big, small;
  big.setup(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      big.pixels[y * 8 + x] = rgba(x, y, 0, 255);
  small.setup(2, 2);
  small.grab(3, 4, &big, 1);
  EXPECT_EQ(at(small, 0, 0), rgba(3, 4, 0, 255));
  EXPECT_EQ(at(small, 1, 1), rgba(4, 5, 0, 255));

  fill(small, rgba(9, 9, 9, 255));
  small.grab(0, 0, &small, 1);  // itself: nothing
  EXPECT_EQ(at(small, 0, 0), rgba(9, 9, 9, 255));

  small.put_to(6, 6, &big, 1);
  EXPECT_EQ(at(big, 7, 7), rgba(9, 9, 9, 255));
  EXPECT_EQ(at(big, 5, 5), rgba(5, 5, 0, 255));

  small.pixels[1] = rgba(1, 1, 1, 255);
  small.put_rect_to(0, 0, 1, 0, 1, 1, &big, 1);
  EXPECT_EQ(at(big, 0, 0), rgba(1, 1, 1, 255));
  EXPECT_EQ(at(big, 1, 0), rgba(1, 0, 0, 255));

  IMAGE::draw_image_at(&small, 0, 7, &big, 1);
  EXPECT_EQ(at(big, 0, 7), rgba(9, 9, 9, 255));
}

TEST(ImageCopyFrom, CopiesSizeAndPixelsAndEmptiesOnEmptySource)
{
  IMAGE src, dst;
  src.setup(40, 30);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x)
      src.pixels[y * src.row_length + x] = rgba(x, y, x + y, (x * 7) & 255);
  EXPECT_EQ(dst.copy_from(&src), &dst);
  ASSERT_EQ(dst.width, 40);
  ASSERT_EQ(dst.height, 30);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x)
      ASSERT_EQ(at(dst, x, y), at(src, x, y));
  EXPECT_EQ(dst.cache_entry, nullptr);

  IMAGE empty;
  dst.copy_from(&empty);
  EXPECT_EQ(dst.pixels, nullptr);
  EXPECT_EQ(dst.width, 0);
}

// ---- scaling ----

struct SCALE_CASE {
  int16 w, h;
  uint8 keep_aspect;
  int16 max_w, max_h;
  int16 expect_w, expect_h;
};

TEST(ImageScale, TargetSizeFromAspectAndLimits)
{
  const SCALE_CASE cases[] = {
      {100, -1, 1, 0, 0, 100, 50},   // keep aspect: width leads
      {100, -1, 0, 0, 0, 100, 100},  // without: the height stays
      {100, -1, 1, 0, 40, 80, 40},   // a derived height beyond its limit takes the lead
      {-1, 25, 1, 0, 0, 50, 25},     // height leads
      {100, 100, 1, 0, 0, 100, 50},  // width leads when its ratio is the larger
      {50, 100, 0, 0, 0, 50, 100},
      {300, -1, 0, 150, 0, 150, 100},
      {-1, -1, 0, 0, 0, 200, 100},
  };
  for (const SCALE_CASE& c : cases) {
    IMAGE image;
    image.setup(200, 100);
    image.keep_aspect = c.keep_aspect;
    image.maximum_width = c.max_w;
    image.maximum_height = c.max_h;
    image.scale(c.w, c.h, false, nullptr);
    EXPECT_EQ(image.width, c.expect_w) << c.w << "x" << c.h << " aspect " << (int)c.keep_aspect;
    EXPECT_EQ(image.height, c.expect_h) << c.w << "x" << c.h << " aspect " << (int)c.keep_aspect;
    EXPECT_EQ(image.maximum_width, c.max_w);  // restored after the new set-up
    EXPECT_EQ(image.maximum_height, c.max_h);
  }
}

TEST(ImageScale, SameSizeOnlyMarksDirtyAndLockOrNegativeDoNothing)
{
  IMAGE image;
  image.setup(4, 3);
  fill(image, rgba(1, 2, 3, 4));
  colour* buffer = image.pixels;
  image.reset_dirty_rect();
  image.scale(4, 3, true, nullptr);
  EXPECT_EQ(image.pixels, buffer);
  EXPECT_EQ(at(image, 3, 2), rgba(1, 2, 3, 4));
  EXPECT_EQ(image.dirty_right, 3);
  EXPECT_EQ(image.dirty_bottom, 2);

  image.scale(-5, 3, false, nullptr);
  EXPECT_EQ(image.width, 4);
  image.fixed_buffer = 1;
  image.scale(8, 8, false, nullptr);
  EXPECT_EQ(image.width, 4);
}

TEST(ImageScale, FastScalingPicksNearestColumnsAndRows)
{
  IMAGE image;
  image.setup(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      image.pixels[y * 4 + x] = rgba(x, y, 0, 255);
  image.scale(2, 2, false, nullptr);
  ASSERT_EQ(image.width, 2);
  EXPECT_EQ(at(image, 0, 0), rgba(0, 0, 0, 255));
  EXPECT_EQ(at(image, 1, 0), rgba(2, 0, 0, 255));
  EXPECT_EQ(at(image, 1, 1), rgba(2, 2, 0, 255));

  // Enlarging repeats pixels.
  image.scale(4, 4, false, nullptr);
  EXPECT_EQ(at(image, 1, 0), rgba(0, 0, 0, 255));
  EXPECT_EQ(at(image, 2, 3), rgba(2, 2, 0, 255));
}

TEST(ImageScale, FromSourceLeavesTheSourceAndCopiesAtSameSize)
{
  IMAGE src, dst;
  src.setup(4, 2);
  fill(src, rgba(5, 6, 7, 255));
  dst.scale(8, 4, false, &src);
  EXPECT_EQ(dst.width, 8);
  EXPECT_EQ(dst.height, 4);
  EXPECT_EQ(at(dst, 7, 3), rgba(5, 6, 7, 255));
  EXPECT_EQ(src.width, 4);

  IMAGE same;
  same.scale(4, 2, true, &src);
  EXPECT_EQ(same.width, 4);
  EXPECT_EQ(at(same, 3, 1), rgba(5, 6, 7, 255));
}

TEST(ImageScale, SmoothScalingKeepsAUniformColourWithinTruncationLoss)
{
  const int16 sizes[][2] = {{100, 50}, {7, 3}, {333, 171}, {1, 1}};
  for (const auto& s : sizes) {
    IMAGE image;
    image.setup(60, 40);
    fill(image, rgba(200, 100, 30, 255));
    image.scale(s[0], s[1], true, nullptr);
    ASSERT_EQ(image.width, s[0]);
    ASSERT_EQ(image.height, s[1]);
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) {
        colour p = at(image, x, y);
        ASSERT_NEAR((int)(p & 0xFF), 200, 2) << s[0] << "x" << s[1] << " at " << x << "," << y;
        ASSERT_NEAR((int)((p >> 8) & 0xFF), 100, 2);
        ASSERT_NEAR((int)((p >> 16) & 0xFF), 30, 2);
        ASSERT_NEAR((int)(p >> 24), 255, 2);
      }
  }
}

TEST(ImageScale, SmoothScalingBlendsNeighboursAndUsesTheHook)
{
  IMAGE image;
  image.setup(2, 1);
  image.pixels[0] = rgba(0, 0, 0, 255);
  image.pixels[1] = rgba(200, 0, 0, 255);
  image.scale(4, 1, true, nullptr);
  // Values rise monotonically from the dark end to the bright one.
  int previous = -1;
  for (int x = 0; x < 4; ++x) {
    int r = (int)(at(image, x, 0) & 0xFF);
    EXPECT_GE(r, previous);
    previous = r;
  }
  EXPECT_GT((int)(at(image, 1, 0) & 0xFF), 0);
  EXPECT_LT((int)(at(image, 1, 0) & 0xFF), 200);

  static int calls = 0;
  image_smooth_scale_hook = [](const colour*, int, int, int, colour* dest, int dw, int drl, int dh) {
    ++calls;
    for (int y = 0; y < dh; ++y)
      for (int x = 0; x < dw; ++x)
        dest[y * drl + x] = 0xFF123456u;
  };
  image.scale(3, 3, true, nullptr);
  image_smooth_scale_hook = nullptr;
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(at(image, 2, 2), 0xFF123456u);
}

TEST(ImageScale, TwoPassScaleCallbackCanAbort)
{
  colour src[4] = {1, 2, 3, 4};
  colour dst[16] = {};
  C2PassScale scaler([](int percent) { return percent < 50; });
  EXPECT_EQ(scaler.scale(src, 2, 2, 2, dst, 4, 4, 4), nullptr);
  EXPECT_TRUE(scaler.aborted);
  C2PassScale plain;
  EXPECT_EQ(plain.scale(src, 2, 2, 2, dst, 4, 4, 4), dst);
  EXPECT_FALSE(plain.aborted);
}

}  // namespace
