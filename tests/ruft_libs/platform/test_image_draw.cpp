// IMAGE drawing primitives and recolouring.
#include <gtest/gtest.h>

#include "image.h"

namespace {

constexpr colour rgba(uint32 r, uint32 g, uint32 b, uint32 a) { return r | (g << 8) | (b << 16) | (a << 24); }

void fill(IMAGE& image, colour value)
{
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      image.pixels[y * image.row_length + x] = value;
}

colour at(const IMAGE& image, int x, int y) { return image.pixels[y * image.row_length + x]; }

int count(const IMAGE& image, colour value)
{
  int n = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      n += at(image, x, y) == value;
  return n;
}

// Renders the image as rows of '#' (equal to value) and '.' for shape checks.
std::string shape(const IMAGE& image, colour value)
{
  std::string s;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x)
      s += at(image, x, y) == value ? '#' : '.';
    s += '\n';
  }
  return s;
}

const colour WHITE = rgba(255, 255, 255, 255), RED = rgba(255, 0, 0, 255), BLACK = rgba(0, 0, 0, 255);

TEST(ImageDraw, ClearRespectsOrLiftsTheClipWindow)
{
  IMAGE image;
  image.setup(6, 6);
  image.set_clip_window(2, 2, 3, 3);
  image.drawing_enabled = 0;
  image.clear(&RED, true);
  EXPECT_EQ(count(image, RED), 36);
  EXPECT_EQ(image.clip_left, 2);
  EXPECT_EQ(image.clip_bottom, 3);
  EXPECT_EQ(image.drawing_enabled, 0);

  image.drawing_enabled = 1;
  image.clear(&WHITE, false);
  EXPECT_EQ(count(image, WHITE), 4);
  image.clear(nullptr, true);  // no colour: transparent black
  EXPECT_EQ(count(image, 0), 36);
}

TEST(ImageDraw, FillRectBlendAndCopyRules)
{
  IMAGE image;
  image.setup(4, 4);
  fill(image, RED);
  const colour clear_blue = rgba(0, 0, 255, 0);
  image.reset_dirty_rect();
  image.fill_rect(0, 0, 3, 3, &clear_blue, true);
  EXPECT_EQ(count(image, RED), 16);
  EXPECT_FALSE(image.has_dirty_rect());

  image.fill_rect(3, 3, 2, 2, &clear_blue, false);  // corners in any order; written as given
  EXPECT_EQ(at(image, 2, 2), clear_blue);
  EXPECT_EQ(at(image, 3, 3), clear_blue);
  EXPECT_EQ(image.dirty_left, 2);

  const colour half_white = rgba(255, 255, 255, 128);
  image.fill_rect(0, 0, 0, 0, &half_white, true);
  EXPECT_EQ(at(image, 0, 0), rgba(254, 127, 127, 255));

  // Outside the clip window nothing is written.
  image.set_clip_window(0, 0, 1, 1);
  image.reset_dirty_rect();
  image.fill_rect(2, 2, 3, 3, &WHITE, false);
  EXPECT_FALSE(image.has_dirty_rect());
}

TEST(ImageDraw, OperationsOnAnImageWithoutPixelsDoNothing)
{
  IMAGE image;
  image.setup(0, 5);
  EXPECT_EQ(image.clip_left, -1);
  image.fill_rect(0, 0, 3, 3, &RED, false);
  image.draw_line(0, 0, 3, 3, &RED, 1, false);
  image.draw_circle(2, 2, 2, &RED, 0, 1, 0, false, false);
  image.greyscale();
  image.set_alpha(0, false, false);
  EXPECT_EQ(image.pixels, nullptr);

  // A clip window without pixels is reported and ignored.
  image.clip_left = image.clip_top = 0;
  image.clip_right = image.clip_bottom = 3;
  image.fill_rect(0, 0, 3, 3, &RED, false);
  EXPECT_EQ(image.pixels, nullptr);
}

TEST(ImageDraw, LinesRunBetweenBothEnds)
{
  IMAGE image;
  image.setup(5, 3);
  image.draw_line(4, 2, 0, 0, &RED, 1, false);
  EXPECT_EQ(shape(image, RED), "##...\n..##.\n....#\n");

  image.setup(3, 5);
  fill(image, 0);
  image.draw_line(0, 0, 1, 4, &RED, 1, false);
  EXPECT_EQ(at(image, 0, 0), RED);
  EXPECT_EQ(at(image, 1, 4), RED);
  EXPECT_EQ(count(image, RED), 5);  // one pixel per row of a steep line

  // Thickness 3 draws three parallel lines around the given one.
  image.setup(6, 5);
  fill(image, 0);
  image.draw_line(0, 2, 5, 2, &RED, 3, false);
  EXPECT_EQ(shape(image, RED), "......\n######\n######\n######\n......\n");

  // Transparent colour draws nothing.
  const colour none = rgba(255, 0, 0, 0);
  fill(image, 0);
  image.draw_line(0, 0, 5, 4, &none, 1, false);
  EXPECT_EQ(count(image, 0), 30);
}

TEST(ImageDraw, RectOutlineSidesAndThickness)
{
  IMAGE image;
  image.setup(5, 4);
  image.draw_rect(0, 0, 4, 3, &RED, 1, IMAGE_SIDE_LEFT | IMAGE_SIDE_TOP);
  EXPECT_EQ(shape(image, RED), "####.\n#....\n#....\n#....\n");

  fill(image, 0);
  image.draw_rect(0, 0, 4, 3, &RED, 1, 15);
  EXPECT_EQ(shape(image, RED), "#####\n#...#\n#...#\n#####\n");

  // Thickness 2: outer outline one pixel outside the given one.
  image.setup(6, 6);
  image.draw_rect(1, 1, 4, 4, &RED, 2, 15);
  EXPECT_EQ(shape(image, RED), "######\n######\n##..##\n##..##\n######\n######\n");

  // Transparent colour draws nothing.
  fill(image, 0);
  const colour none = 0;
  image.draw_rect(0, 0, 5, 5, &none, 1, 15);
  EXPECT_EQ(count(image, 0), 36);
}

TEST(ImageDraw, XorRectTwiceRestoresColoursWithOpaqueAlpha)
{
  IMAGE image;
  image.setup(5, 4);
  fill(image, rgba(10, 20, 30, 100));
  const colour mask = rgba(0xFF, 0x0F, 0, 255);
  image.draw_xor_rect(0, 0, 4, 3, &mask);
  EXPECT_EQ(at(image, 2, 0), rgba(10 ^ 0xFF, 20 ^ 0x0F, 30, 255));
  EXPECT_EQ(at(image, 0, 0), rgba(10, 20, 30, 255));  // corners inverted twice
  EXPECT_EQ(at(image, 2, 1), rgba(10, 20, 30, 100));  // inside untouched
  image.draw_xor_rect(0, 0, 4, 3, &mask);
  EXPECT_EQ(at(image, 2, 0), rgba(10, 20, 30, 255));
  EXPECT_EQ(at(image, 0, 3), rgba(10, 20, 30, 255));
}

TEST(ImageDraw, GradientsInterpolateEveryChannel)
{
  IMAGE image;
  image.setup(5, 2);
  const colour from = rgba(0, 100, 200, 0), to = rgba(200, 100, 0, 200);
  image.fill_gradient_horizontal(4, 1, 0, 0, &from, &to, false);
  EXPECT_EQ(at(image, 0, 0), from);
  EXPECT_EQ(at(image, 2, 1), rgba(100, 100, 100, 100));
  EXPECT_EQ(at(image, 4, 0), to);

  image.setup(1, 3);
  image.fill_gradient_y(0, 0, 0, 2, &from, &to, false);
  EXPECT_EQ(at(image, 0, 1), rgba(100, 100, 100, 100));

  // One pixel wide: the start colour.
  image.setup(1, 1);
  image.fill_gradient_horizontal(0, 0, 0, 0, &from, &to, false);
  EXPECT_EQ(at(image, 0, 0), from);
}

TEST(ImageDraw, CornerRadiusAndRoundedShapes)
{
  EXPECT_EQ(IMAGE::get_default_corner_radius(0, 0, 29, 11), 4);
  EXPECT_EQ(IMAGE::get_corner_radius(10, 10, 12, 40), 1);

  IMAGE image;
  image.setup(7, 7);
  image.fill_rounded_rect(0, 0, 6, 6, 3, IMAGE_CORNER_TOP_LEFT, &RED, nullptr, 0, IMAGE_ROUND_FILL_SOLID, false);
  EXPECT_EQ(shape(image, RED), "...####\n.######\n.######\n#######\n#######\n#######\n#######\n");

  // Radius below 1 draws nothing; -1 takes the default.
  image.setup(30, 12);
  image.fill_rounded_rect(0, 0, 29, 11, 0, 15, &RED, nullptr, 0, 0, false);
  EXPECT_EQ(count(image, RED), 0);
  image.fill_round_rect(0, 0, 29, 11, -1, 15, &RED, nullptr, 0, 0, false);
  EXPECT_EQ(at(image, 0, 0), 0u);
  EXPECT_EQ(at(image, 4, 4), RED);
  EXPECT_EQ(at(image, 29, 11), 0u);

  // Outline with the default radius on 30 x 12: corner pixels empty, edges drawn.
  image.clear(nullptr, true);
  image.draw_rounded_rect(0, 0, 29, 11, &RED, -1, 15);
  EXPECT_EQ(at(image, 0, 0), 0u);
  EXPECT_EQ(at(image, 15, 0), RED);
  EXPECT_EQ(at(image, 0, 6), RED);
  EXPECT_EQ(at(image, 4, 0), RED);   // the top edge starts radius 4 in
  EXPECT_EQ(at(image, 0, 4), RED);   // the arc reaches the side edge
  EXPECT_EQ(at(image, 5, 5), 0u);    // hollow
}

TEST(ImageDraw, RoundedFillKinds)
{
  IMAGE image;
  image.setup(3, 3);
  fill(image, rgba(100, 50, 200, 77));
  image.fill_rounded_rect(0, 0, 2, 2, 1, 0, nullptr, nullptr, 50, IMAGE_ROUND_FILL_SHADE, false);
  EXPECT_EQ(at(image, 1, 1), rgba(50, 25, 100, 77));
  image.fill_rounded_rect(0, 0, 2, 2, 1, 0, nullptr, nullptr, 0, IMAGE_ROUND_FILL_GREY, false);
  EXPECT_EQ(at(image, 1, 1), rgba(40, 40, 40, 77));  // 30/59/11 luminance

  const colour a = rgba(0, 0, 0, 10), b = rgba(200, 0, 0, 10);
  image.fill_rounded_rect(0, 0, 2, 2, 1, 0, &a, &b, 0, IMAGE_ROUND_FILL_GRADIENT_X, false);
  EXPECT_EQ(at(image, 1, 0), rgba(100, 0, 0, 255));  // rounded-fill gradients are opaque
  image.fill_rounded_rect(0, 0, 2, 2, 1, 0, &a, &b, 0, IMAGE_ROUND_FILL_GRADIENT_Y, false);
  EXPECT_EQ(at(image, 0, 2), rgba(200, 0, 0, 255));
}

TEST(ImageDraw, CirclesDiscOutlineAndMaskLimit)
{
  IMAGE image;
  image.setup(21, 21);
  image.draw_circle(10, 10, 5, &RED, 0, IMAGE_CIRCLE_DISC, 0, false, false);
  EXPECT_EQ(at(image, 10, 10), RED);
  EXPECT_EQ(at(image, 15, 10), RED);
  EXPECT_EQ(at(image, 10, 5), RED);
  EXPECT_EQ(at(image, 16, 10), 0u);
  EXPECT_EQ(at(image, 14, 14), 0u);  // outside the disc's diagonal
  EXPECT_EQ(image.dirty_left, 5);
  EXPECT_EQ(image.dirty_bottom, 15);
  // Symmetric.
  EXPECT_EQ(shape(image, RED), [&] {
    IMAGE m;
    m.copy_from(&image);
    m.mirror();
    return shape(m, RED);
  }());

  // A transparent colour copied makes a transparent disc.
  fill(image, WHITE);
  const colour none = 0;
  image.draw_circle(10, 10, 3, &none, 0, IMAGE_CIRCLE_DISC, 0, false, false);
  EXPECT_EQ(at(image, 10, 10), 0u);

  // Outline: ring pixels drawn, the centre left alone.
  fill(image, 0);
  image.draw_circle(10, 10, 6, &RED, 0, IMAGE_CIRCLE_OUTLINE, 1, false, true);
  EXPECT_EQ(at(image, 16, 10), RED);
  EXPECT_EQ(at(image, 10, 10), 0u);

  // Smooth edges take partial alpha.
  fill(image, 0);
  image.draw_circle(10, 10, 6, &RED, 0, IMAGE_CIRCLE_DISC, 0, true, false);
  bool partial = false;
  for (int x = 0; x < 21; ++x)
    partial |= (at(image, x, 7) >> 24) > 0 && (at(image, x, 7) >> 24) < 255;
  EXPECT_TRUE(partial);

  // Brightness disc darkens the middle fully.
  fill(image, rgba(200, 100, 50, 255));
  image.draw_circle(10, 10, 4, nullptr, 50, IMAGE_CIRCLE_BRIGHTNESS, 0, true, false);
  EXPECT_EQ(at(image, 10, 10), rgba(100, 50, 25, 255));
  EXPECT_EQ(at(image, 0, 0), rgba(200, 100, 50, 255));

  // Radius 300 needs more than the 3 MB mask and is not drawn; 200 is.
  IMAGE big;
  big.setup(10, 10);
  big.draw_circle(5, 5, 300, &RED, 0, IMAGE_CIRCLE_DISC, 0, false, false);
  EXPECT_EQ(count(big, RED), 0);
  big.draw_circle(5, 5, 200, &RED, 0, IMAGE_CIRCLE_DISC, 0, false, false);
  EXPECT_EQ(count(big, RED), 100);
  big.draw_circle(5, 5, 0, &WHITE, 0, IMAGE_CIRCLE_DISC, 0, false, false);
  EXPECT_EQ(count(big, WHITE), 0);
}

TEST(ImageDraw, BlurAveragesAndKeepsUniformAreas)
{
  IMAGE image;
  image.setup(20, 20);
  fill(image, rgba(80, 80, 80, 255));
  image.blur_rect(0, 0, 19, 19, 3, 2);
  EXPECT_EQ(count(image, rgba(80, 80, 80, 255)), 400);

  // A single bright column spreads out and keeps its total roughly.
  fill(image, BLACK);
  for (int y = 0; y < 20; ++y)
    image.pixels[y * 20 + 10] = rgba(240, 240, 240, 255);
  image.blur_rect(0, 0, 19, 19, 2, 1);
  EXPECT_EQ(at(image, 10, 10) & 0xFF, 60u);  // 240 / (2 * radius)
  EXPECT_EQ(at(image, 9, 10) & 0xFF, 60u);
  EXPECT_EQ(at(image, 13, 10) & 0xFF, 0u);

  // Only the rectangle changes; 0 takes the default settings.
  fill(image, BLACK);
  image.pixels[0] = WHITE;
  image.blur_rect(10, 10, 19, 19, 0, 0);
  EXPECT_EQ(at(image, 0, 0), WHITE);
}

TEST(ImageDraw, BrightnessAndGreyPasses)
{
  IMAGE image;
  image.setup(2, 1);
  fill(image, rgba(100, 200, 50, 9));
  image.change_brightness_rect(0, 0, 1, 0, -150);  // below -100: nothing
  EXPECT_EQ(at(image, 0, 0), rgba(100, 200, 50, 9));
  image.change_brightness_rect(0, 0, 0, 0, 150);  // counts as 100: black
  EXPECT_EQ(at(image, 0, 0), rgba(0, 0, 0, 9));
  image.shade_rect(1, 0, 1, 0, -50);  // lighten, clamped
  EXPECT_EQ(at(image, 1, 0), rgba(150, 255, 75, 9));

  // Whole-image passes ignore the drawing-enabled flag and keep to the clip window.
  fill(image, rgba(100, 200, 50, 9));
  image.drawing_enabled = 0;
  image.set_clip_window(1, 0, 1, 0);
  image.change_brightness(20);
  EXPECT_EQ(at(image, 0, 0), rgba(100, 200, 50, 9));
  EXPECT_EQ(at(image, 1, 0), rgba(80, 160, 40, 9));
  image.greyscale();
  EXPECT_EQ(at(image, 1, 0), rgba(122, 122, 122, 9));

  image_grey_luminance = false;
  image.set_clip_window(0, 0, 1, 0);
  image.drawing_enabled = 1;
  image.make_grey_rect(0, 0, 0, 0);
  image_grey_luminance = true;
  EXPECT_EQ(at(image, 0, 0), rgba(116, 116, 116, 9));
}

TEST(ImageDraw, RecolourTintsByGreyLevel)
{
  IMAGE image;
  image.setup(3, 1);
  image.pixels[0] = rgba(0, 0, 0, 200);
  image.pixels[1] = rgba(255, 255, 255, 255);
  image.pixels[2] = rgba(50, 50, 50, 255);
  const colour tint = rgba(200, 100, 0, 255);  // grey 100
  image.recolour(&tint);
  EXPECT_EQ(at(image, 0, 0), rgba(0, 0, 0, 200));
  EXPECT_EQ(at(image, 1, 0), rgba(255, 255, 255, 255));
  EXPECT_EQ(at(image, 2, 0), rgba(100, 50, 0, 255));
}

TEST(ImageDraw, TrialphaMixesByChannelWeights)
{
  IMAGE image;
  image.setup(4, 1);
  image.pixels[0] = rgba(255, 0, 0, 255);   // colour 1 only
  image.pixels[1] = rgba(0, 0, 0, 255);     // no weight: transparent black
  image.pixels[2] = rgba(255, 255, 0, 255); // colour 2 laid over colour 1
  image.pixels[3] = rgba(0, 0, 255, 128);   // colour 3 only, keep alpha
  const colour c1 = rgba(200, 0, 0, 255), c2 = rgba(0, 200, 0, 255), c3 = rgba(0, 0, 200, 255);
  image.trialpha(&c1, &c2, &c3, true);
  EXPECT_EQ(at(image, 0, 0), rgba(200, 0, 0, 255));
  EXPECT_EQ(at(image, 1, 0), 0u);
  EXPECT_EQ(at(image, 2, 0), rgba(0, 200, 0, 255));
  EXPECT_EQ(at(image, 3, 0), rgba(0, 0, 200, 128));
}

TEST(ImageDraw, SetAlphaModes)
{
  IMAGE image;
  image.setup(2, 1);
  image.pixels[0] = rgba(1, 2, 3, 0);
  image.pixels[1] = rgba(1, 2, 3, 200);
  image.set_alpha(100, false, true);
  EXPECT_EQ(at(image, 0, 0), rgba(1, 2, 3, 0));
  EXPECT_EQ(at(image, 1, 0), rgba(1, 2, 3, 100));
  image.set_alpha(128, true, false);
  EXPECT_EQ(at(image, 1, 0), rgba(1, 2, 3, 50));
  image.set_alpha(7, false, false);
  EXPECT_EQ(at(image, 0, 0), rgba(1, 2, 3, 7));
}

}  // namespace
