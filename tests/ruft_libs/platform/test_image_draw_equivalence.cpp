// The row-wise rounded fill and the brightness passes against the plain
// per-pixel forms they replace: every pixel must come out the same.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "image.h"

namespace {

// ---- the per-pixel forms ----

int clamp_channel(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

colour shade_pixel(colour p, int percent)
{
  const int f = 100 - percent;
  const int r = clamp_channel((int)(p & 0xFF) * f / 100);
  const int g = clamp_channel((int)((p >> 8) & 0xFF) * f / 100);
  const int b = clamp_channel((int)((p >> 16) & 0xFF) * f / 100);
  return (p & 0xFF000000u) | (colour)r | ((colour)g << 8) | ((colour)b << 16);
}

colour grey_pixel(colour p)
{
  const int r = p & 0xFF, g = (p >> 8) & 0xFF, b = (p >> 16) & 0xFF;
  const int v = image_grey_luminance ? (r * 30 + g * 59 + b * 11) / 100 : (r + g + b) / 3;
  return (p & 0xFF000000u) | (colour)v | ((colour)v << 8) | ((colour)v << 16);
}

colour interpolate(colour from, colour to, int k, int steps)
{
  if (steps <= 0)
    return from;
  colour out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const int a = (int)((from >> shift) & 0xFF), b = (int)((to >> shift) & 0xFF);
    out |= (colour)((a + k * (b - a) / steps) & 0xFF) << shift;
  }
  return out;
}

// Pixels only (the caller compares the dirty rectangle separately).
void reference_fill_rounded_rect(IMAGE& image, int x1, int y1, int x2, int y2, int radius, int corners, colour c1,
                                 colour c2, int percent, int kind, bool blended)
{
  const int l = x1 < x2 ? x1 : x2, r = x1 < x2 ? x2 : x1, t = y1 < y2 ? y1 : y2, b = y1 < y2 ? y2 : y1;
  if (radius == -1)
    radius = IMAGE::get_default_corner_radius((int16)l, (int16)t, (int16)r, (int16)b);
  if (radius < 1)
    return;
  if (kind == IMAGE_ROUND_FILL_SOLID && blended && (c1 >> 24) == 0)
    return;
  if (kind == IMAGE_ROUND_FILL_SHADE && percent > 100)
    percent = 100;
  const int al = std::max<int>(l, image.clip_left), ar = std::min<int>(r, image.clip_right);
  const int at = std::max<int>(t, image.clip_top), ab = std::min<int>(b, image.clip_bottom);
  const int rad = radius;
  for (int y = at; y <= ab; ++y)
    for (int x = al; x <= ar; ++x) {
      colour* p = image.pixel_address((int16)x, (int16)y);
      int cx = 0, cy = 0;
      bool in_corner = false;
      if (x < l + rad && y < t + rad && (corners & IMAGE_CORNER_TOP_LEFT)) {
        cx = l + rad; cy = t + rad; in_corner = true;
      } else if (x > r - rad && y < t + rad && (corners & IMAGE_CORNER_TOP_RIGHT)) {
        cx = r - rad; cy = t + rad; in_corner = true;
      } else if (x < l + rad && y > b - rad && (corners & IMAGE_CORNER_BOTTOM_LEFT)) {
        cx = l + rad; cy = b - rad; in_corner = true;
      } else if (x > r - rad && y > b - rad && (corners & IMAGE_CORNER_BOTTOM_RIGHT)) {
        cx = r - rad; cy = b - rad; in_corner = true;
      }
      if (in_corner && (int)std::sqrt((double)(uint32)((cx - x) * (cx - x) + (cy - y) * (cy - y))) >= rad)
        continue;
      switch (kind) {
      case IMAGE_ROUND_FILL_SOLID:
        if (!blended)
          *p = c1;
        else if ((c1 >> 24) >= image_opaque_threshold)
          *p = c1;
        else if ((c1 >> 24) != 0)
          IMAGE::blend(p, c1, (uint8)(c1 >> 24));
        break;
      case IMAGE_ROUND_FILL_GRADIENT_X: *p = interpolate(c1, c2, x - l, r - l) | 0xFF000000u; break;
      case IMAGE_ROUND_FILL_GRADIENT_Y: *p = interpolate(c1, c2, y - t, b - t) | 0xFF000000u; break;
      case IMAGE_ROUND_FILL_SHADE:
        if (percent >= -100)
          *p = shade_pixel(*p, percent);
        break;
      case IMAGE_ROUND_FILL_GREY: *p = grey_pixel(*p); break;
      default: break;
      }
    }
}

void randomise(IMAGE& image, std::mt19937& rng)
{
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      image.pixels[y * image.row_length + x] = (colour)rng();
}

std::vector<colour> pixels_of(const IMAGE& image)
{
  std::vector<colour> out;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      out.push_back(image.pixels[y * image.row_length + x]);
  return out;
}

TEST(ImageDrawEquivalence, RoundedFillMatchesThePerPixelFormOverRandomCases)
{
  std::mt19937 rng(20261217);
  auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  auto random_colour = [&]() {
    static const int alphas[] = {0, 1, 128, 249, 250, 255};
    return ((colour)rng() & 0x00FFFFFFu) | ((colour)(pick(0, 1) ? alphas[pick(0, 5)] : pick(0, 255)) << 24);
  };
  IMAGE actual, expected;
  actual.setup(41, 33);
  expected.setup(41, 33);
  for (int i = 0; i < 30000; ++i) {
    const int cl = pick(-2, 40), cr = pick(-2, 44), ct = pick(-2, 32), cb = pick(-2, 36);
    const int x1 = pick(-12, 52), x2 = pick(-12, 52), y1 = pick(-12, 44), y2 = pick(-12, 44);
    const int size = std::min(std::abs(x2 - x1), std::abs(y2 - y1)) + 1;
    int radius;
    switch (pick(0, 3)) {
    case 0: radius = -1; break;
    case 1: radius = pick(0, size / 2 + 1); break;
    case 2: radius = pick(size / 2, size + 2); break;  // corners overlapping
    default: radius = pick(1, 80); break;
    }
    const int corners = pick(0, 15), kind = pick(0, 5), percent = pick(-130, 130);
    const bool blended = pick(0, 1);
    const colour c1 = random_colour(), c2 = random_colour();
    image_grey_luminance = pick(0, 1);

    randomise(actual, rng);
    std::copy(actual.pixels, actual.pixels + actual.row_length * actual.height, expected.pixels);
    for (IMAGE* image : {&actual, &expected}) {
      image->set_clip_window((int16)cl, (int16)ct, (int16)cr, (int16)cb);
      image->drawing_enabled = 1;
    }
    actual.fill_rounded_rect((int16)x1, (int16)y1, (int16)x2, (int16)y2, (int16)radius, corners, &c1, &c2, percent,
                             kind, blended);
    reference_fill_rounded_rect(expected, x1, y1, x2, y2, radius, corners, c1, c2, percent, kind, blended);
    ASSERT_EQ(pixels_of(actual), pixels_of(expected))
        << "case " << i << ": rect " << x1 << "," << y1 << " - " << x2 << "," << y2 << " radius " << radius
        << " corners " << corners << " kind " << kind << " blended " << blended << " percent " << percent;
  }
  image_grey_luminance = true;
}

// Every channel value under every percentage, on both brightness passes.
TEST(ImageDrawEquivalence, BrightnessMatchesTheDivisionForEveryChannelAndPercent)
{
  IMAGE image;
  image.setup(256, 2);
  image.drawing_enabled = 1;
  std::vector<colour> source;
  for (int row = 0; row < 2; ++row)
    for (int v = 0; v < 256; ++v)
      source.push_back((colour)v | ((colour)(255 - v) << 8) | ((colour)(v ^ 0x5A) << 16) |
                       ((colour)(row ? v : 255 - v) << 24));
  auto load = [&]() {
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 256; ++x)
        image.pixels[y * image.row_length + x] = source[(size_t)(y * 256 + x)];
  };
  for (int percent = -101; percent <= 101; ++percent) {
    // Outside -100..100: below is ignored, above counts as 100.
    const int effective = percent > 100 ? 100 : percent;
    std::vector<colour> expected = source;
    if (percent >= -100)
      for (colour& p : expected)
        p = shade_pixel(p, effective);

    load();
    image.set_clip_window(0, 0, 255, 1);
    image.change_brightness_rect(0, 0, 255, 1, percent);
    ASSERT_EQ(pixels_of(image), expected) << "change_brightness_rect " << percent;

    load();
    image.change_brightness(percent);
    ASSERT_EQ(pixels_of(image), expected) << "change_brightness " << percent;
  }

  // Clipped: only the clip window changes.
  load();
  image.set_clip_window(10, 1, 20, 1);
  image.change_brightness_rect(0, 0, 255, 1, 40);
  std::vector<colour> expected = source;
  for (int x = 10; x <= 20; ++x)
    expected[(size_t)(256 + x)] = shade_pixel(expected[(size_t)(256 + x)], 40);
  EXPECT_EQ(pixels_of(image), expected);
}

bool keep_going(int) { return true; }

// With a progress report the vertical pass runs down the columns (the plain
// form); without one it runs along rows. Both must give the same pixels, for
// reductions, enlargements and odd strides.
TEST(ImageDrawEquivalence, SmoothScaleRowPassMatchesTheColumnPass)
{
  std::mt19937 rng(7);
  struct SIZES {
    int sw, sh, dw, dh;
  };
  const SIZES cases[] = {{64, 48, 17, 13}, {37, 29, 80, 95}, {50, 50, 50, 7}, {9, 120, 30, 33},
                         {1, 1, 5, 4},     {200, 3, 7, 1},   {3, 200, 2, 61}};
  for (const SIZES& c : cases) {
    const int src_stride = c.sw + 3, dst_stride = c.dw + 5;
    std::vector<colour> source((size_t)src_stride * c.sh);
    for (colour& p : source)
      p = (colour)rng();
    std::vector<colour> rows((size_t)dst_stride * c.dh, 0x12345678u), columns = rows;
    C2PassScale plain(&keep_going), quick;
    ASSERT_EQ(plain.scale(source.data(), c.sw, src_stride, c.sh, columns.data(), c.dw, dst_stride, c.dh),
              columns.data());
    ASSERT_EQ(quick.scale(source.data(), c.sw, src_stride, c.sh, rows.data(), c.dw, dst_stride, c.dh), rows.data());
    EXPECT_EQ(rows, columns) << c.sw << "x" << c.sh << " to " << c.dw << "x" << c.dh;
  }
}

}  // namespace
