// Style-set frames: line patterns per shading type, raised and sunken sides,
// rounded corners, and where the frame colours come from.
#include <gtest/gtest.h>

#include <vector>

#include "colour/colour.h"
#include "image.h"
#include "image_cache.h"
#include "wm/wm_screen_object.h"
#include "wm/wm_style_set.h"
#include "wm/wm_style_set_frame.h"

namespace {

constexpr colour GREY = 0xFF808080u;
constexpr colour WHITE = 0xFFFFFFFFu;
constexpr colour BLACK = 0xFF000000u;
constexpr colour YELLOW = colour_from_argb(0xFFFFFF00u);
constexpr colour rgba(uint32 r, uint32 g, uint32 b, uint32 a) { return r | (g << 8) | (b << 16) | (a << 24); }

// The frame rectangle of every case: (10, 20)-(109, 69).
constexpr int16 X1 = 10, Y1 = 20, X2 = 109, Y2 = 69;

class WmStyleFrame : public ::testing::Test {
protected:
  void SetUp() override
  {
    init_image_globals();  // frame colours back to grey, white, black, yellow
    image.setup(130, 90);
  }
  void draw(uint16 flags, int32 type, const WM_SCREEN_OBJECT* object = nullptr,
            const colour* base = nullptr, int16 radius = -1)
  {
    colour none = 0;
    image.clear(&none);
    wm_draw_frame(&image, object, X1, Y1, X2, Y2, flags, base ? base : &none, type, radius);
  }
  colour at(int x, int y) const { return image.get_pixel((int16)x, (int16)y); }
  // Whether every drawn pixel lies inside the rectangle (inclusive).
  bool all_inside(int l, int t, int r, int b) const
  {
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x)
        if (at(x, y) && (x < l || x > r || y < t || y > b))
          return false;
    return true;
  }
  int drawn_count() const
  {
    int n = 0;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x)
        n += at(x, y) != 0;
    return n;
  }

  IMAGE image;
};

struct PIXEL {
  int x, y;
  colour expected;
};

TEST_F(WmStyleFrame, LinePatternsByTypeAndSide)
{
  struct CASE {
    const char* what;
    int32 type;
    uint16 flags;
    std::vector<PIXEL> pixels;
  } const cases[] = {
      {"groove raised", 2, 0x000F,
       {{50, 20, GREY}, {50, 21, BLACK}, {50, 22, WHITE}, {50, 23, 0},
        {10, 45, GREY}, {11, 45, BLACK}, {12, 45, WHITE},
        {50, 69, WHITE}, {50, 68, BLACK}, {50, 67, GREY},
        {109, 45, WHITE}, {108, 45, BLACK}, {107, 45, GREY},
        // corners: the edges are drawn top, left, bottom, right
        {10, 20, GREY}, {109, 20, WHITE}, {10, 69, WHITE}, {12, 67, GREY}}},
      {"groove sunken swaps only the bevel line", 2, 0x800F,
       {{50, 20, GREY}, {50, 21, BLACK}, {50, 22, GREY},
        {50, 69, WHITE}, {50, 68, BLACK}, {50, 67, WHITE}, {12, 45, GREY}, {107, 45, WHITE}}},
      {"outline ignores sunken", 3, 0x800F,
       {{50, 20, YELLOW}, {50, 69, YELLOW}, {10, 45, YELLOW}, {109, 45, YELLOW}, {50, 21, 0}}},
      {"one bevel sunken", 4, 0x800F, {{50, 20, GREY}, {10, 45, GREY}, {50, 69, WHITE}, {109, 45, WHITE}}},
      {"outline and bevel, no right edge", 5, 0x0007,
       {{50, 20, YELLOW}, {50, 21, WHITE}, {10, 45, YELLOW}, {11, 45, WHITE},
        {50, 69, YELLOW}, {50, 68, GREY}, {109, 45, 0}, {108, 45, 0}, {109, 20, YELLOW}}},
      {"two bevels", 6, 0x000F, {{50, 20, WHITE}, {50, 21, WHITE}, {50, 22, 0}, {109, 45, GREY}, {108, 45, GREY}}},
      {"outline and two bevels", 7, 0x000F, {{50, 20, YELLOW}, {50, 22, WHITE}, {50, 23, 0}, {50, 67, GREY}}},
      {"three bevels sunken", 8, 0x800F, {{50, 22, GREY}, {50, 23, 0}, {107, 45, WHITE}}},
      {"outline and three bevels", 9, 0x000F, {{50, 20, YELLOW}, {50, 23, WHITE}, {50, 24, 0}, {106, 45, GREY}}},
      {"type 0 draws nothing", 0, 0x00FF, {}},
      {"type 10 draws nothing", 10, 0x00FF, {}},
      {"type 1 without an object is two bevels", 1, 0x000F, {{50, 21, WHITE}, {50, 22, 0}}},
      {"no edge bits draw nothing", 9, 0x8000, {}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    draw(c.flags, c.type);
    for (const PIXEL& p : c.pixels)
      EXPECT_EQ(at(p.x, p.y), p.expected) << "at " << p.x << "," << p.y;
    if (c.pixels.empty()) {
      EXPECT_EQ(drawn_count(), 0);
    }
    EXPECT_TRUE(all_inside(X1, Y1, X2, Y2));
  }
}

TEST_F(WmStyleFrame, ShadingTypeOneStandsForTheObjectsType)
{
  WM_SCREEN_OBJECT object(true, nullptr, nullptr, nullptr);
  object.shading_type = 3;
  draw(0x000F, 1, &object);
  EXPECT_EQ(at(50, 20), YELLOW);
  EXPECT_EQ(at(50, 21), 0u);

  object.shading_type = 1;  // and its own 1 is the default type 6
  draw(0x000F, 1, &object);
  EXPECT_EQ(at(50, 21), WHITE);
  EXPECT_EQ(at(50, 22), 0u);

  // An explicit type is not replaced.
  draw(0x000F, 4, &object);
  EXPECT_EQ(at(50, 21), 0u);
  EXPECT_EQ(wm_resolve_shading_type(nullptr, 1), 6);
}

TEST_F(WmStyleFrame, RoundedCorners)
{
  // Flags 255, radius -1: r = min(100 / 3, 50 / 3) = 16; the top lines run 26..93, 27..92, 28..91.
  draw(0x00FF, 2);
  const colour groove_lines[3] = {GREY, BLACK, WHITE};
  for (int k = 0; k < 3; ++k) {
    EXPECT_NE(at(26 + k, 20 + k), 0u) << k;
    EXPECT_NE(at(93 - k, 20 + k), 0u) << k;
    EXPECT_EQ(at(50, 20 + k), groove_lines[k]);
  }
  EXPECT_EQ(at(50, 69), GREY);  // the etched line is dark on every side when rounded
  EXPECT_EQ(at(109, 45), GREY);
  EXPECT_EQ(at(10, 20), 0u);    // the corner pixel itself lies outside the arc
  EXPECT_EQ(at(10, 36), GREY);  // arc meets the left edge at y1 + r
  EXPECT_EQ(at(107, 67 - 16), GREY);  // bevel line of the bottom-right corner, raised = dark

  // Right edge with its top-right corner rounded: from y1 + r down, plus the arc.
  draw(0x0028, 3);
  EXPECT_EQ(at(109, 36), YELLOW);
  EXPECT_EQ(at(109, 69), YELLOW);
  EXPECT_EQ(at(109, 30), 0u);
  EXPECT_EQ(at(93, 20), YELLOW);  // arc's far end on the top side
  EXPECT_EQ(at(60, 20), 0u);      // no top edge
  EXPECT_TRUE(all_inside(93, 20, 109, 69));

  // With the bottom-right corner instead: down to y2 - r, then the arc.
  draw(0x0088, 3);
  EXPECT_EQ(at(109, 20), YELLOW);
  EXPECT_EQ(at(109, 53), YELLOW);
  EXPECT_EQ(at(109, 60), 0u);
  EXPECT_EQ(at(93, 69), YELLOW);
  EXPECT_TRUE(all_inside(93, 20, 109, 69));

  // A corner bit alone draws only the nested arcs.
  for (int32 type = 2; type <= 9; ++type) {
    draw(0x0010, type);
    EXPECT_GT(drawn_count(), 0) << type;
    EXPECT_TRUE(all_inside(10, 20, 10 + 3 + 16, 20 + 3 + 16)) << type;
    EXPECT_EQ(at(50, 20), 0u);
  }

  // An explicit radius replaces the derived one.
  draw(0x00FF, 4, nullptr, nullptr, 5);
  EXPECT_EQ(at(15, 20), WHITE);
  EXPECT_EQ(at(10, 25), WHITE);
  EXPECT_EQ(at(10, 21), 0u);
}

TEST_F(WmStyleFrame, TwoPixelWideRoundedFrameHasNoRadius)
{
  colour none = 0;
  image.clear(&none);
  wm_draw_frame(&image, nullptr, 10, 20, 11, 69, 0x00FF, &none, 4, -1);
  EXPECT_EQ(at(10, 45), WHITE);
  EXPECT_EQ(at(11, 45), GREY);
  EXPECT_EQ(at(10, 20), WHITE);  // r = 0: the edges run to the corners
  EXPECT_EQ(at(11, 69), GREY);
}

TEST_F(WmStyleFrame, FrameColourSources)
{
  WM_SCREEN_OBJECT object(true, nullptr, nullptr, nullptr);
  const colour base100 = rgba(100, 100, 100, 255);
  struct CASE {
    const char* what;
    colour object_colour, frame_dark, frame_light;
    const colour* base;
    colour dark, light;
  } const cases[] = {
      {"frame colours win over the base", 0, GREY, WHITE, &base100, GREY, WHITE},
      {"base darkened and lightened", 0, 0, 0, &base100, rgba(70, 70, 70, 255), rgba(130, 130, 130, 255)},
      {"object colour overrides everything, alpha kept", rgba(100, 100, 100, 0x80), GREY, WHITE,
       &base100, rgba(70, 70, 70, 0x80), rgba(130, 130, 130, 0x80)},
      {"lightening caps at 255", rgba(200, 10, 0, 255), 0, 0, nullptr, rgba(140, 7, 0, 255),
       rgba(255, 13, 0, 255)},
      {"one override each", 0, rgba(1, 2, 3, 255), 0, &base100, rgba(1, 2, 3, 255), rgba(130, 130, 130, 255)},
      {"nothing set", 0, 0, 0, nullptr, GREY, WHITE},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    object.colour = c.object_colour;
    frame_dark_colour = c.frame_dark;
    frame_light_colour = c.frame_light;
    colour dark = 1, light = 1;
    wm_get_frame_colours(&object, c.base, &dark, &light);
    EXPECT_EQ(dark, c.dark);
    EXPECT_EQ(light, c.light);
  }

  // The drawing uses them: a raised one-bevel frame of the object's colour.
  object.colour = rgba(100, 100, 100, 255);
  draw(0x000F, 4, &object);
  EXPECT_EQ(at(50, 20), rgba(130, 130, 130, 255));
  EXPECT_EQ(at(50, 69), rgba(70, 70, 70, 255));
}

}  // namespace
