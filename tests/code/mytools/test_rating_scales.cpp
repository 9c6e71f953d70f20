// Rating scales, bands, stars, grades, bar positions and level words, with
// and without an open world.
#include <gtest/gtest.h>

#include <string>

#include "rating_scales.h"
#include "rating_scales_world.h"
#include "thread_scratch.h"

namespace {

class RatingScales : public ::testing::Test {
 protected:
  void SetUp() override { close_world(); }
  void TearDown() override { close_world(); }

  static void close_world()
  {
    set_open_world_settings(nullptr);
    set_card_mode_running(false);
  }
  static void open_world(WORLD_RATING_SETTINGS settings) { set_open_world_settings(&settings); }
};

}  // namespace

TEST_F(RatingScales, ShownValuesPerScale)
{
  struct CASE {
    int rating, scale, expected;
  } cases[] = {
      {1, 1, 1},     {40, 1, 1},    {41, 1, 2},    {200, 1, 5},   {250, 1, 7},
      {200, 2, 10},  {250, 2, 13},  {1, 3, 2},     {51, 3, 4},    {200, 3, 8},
      {100, 4, 10},  {200, 4, 20},  {1, 5, 20},    {250, 5, 95},  {100, 5, 50},
      {9, 5, 20},    {10, 5, 25},    {1, 6, 1},     {200, 6, 100}, {59, 7, 2},    {60, 7, 3},
      {139, 7, 3},   {140, 7, 4},   {250, 7, 4},   {150, 9, 1},   {250, 9, 2},
      {0, 5, 0},     {100, 0, 0},   {65536, 5, 0}, {65536 + 100, 5, 50},
  };
  for (const CASE& c : cases)
    EXPECT_EQ(get_rating_on_scale(c.rating, c.scale), c.expected)
        << c.rating << " on scale " << c.scale;
}

TEST_F(RatingScales, CutRatingsCapsAtTheScaleMaximum)
{
  open_world({.cut_ratings = 1});
  struct CASE {
    int rating, scale, expected;
  } cases[] = {{250, 5, 80}, {250, 1, 5}, {250, 2, 10}, {250, 3, 8},
               {250, 6, 100}, {250, 9, 1}, {250, 7, 4}, {100, 5, 50}};
  for (const CASE& c : cases)
    EXPECT_EQ(get_rating_on_scale(c.rating, c.scale), c.expected) << c.rating << "/" << c.scale;
  open_world({.cut_ratings = 0});
  EXPECT_EQ(get_rating_on_scale(250, 5), 95);
}

TEST_F(RatingScales, InternalValuesFromShownValues)
{
  struct CASE {
    int value, scale, expected;
  } cases[] = {
      {20, 5, 1},   {80, 5, 200}, {50, 5, 100}, {5, 1, 200},  {9, 4, 90},   {10, 2, 200},
      {8, 3, 200},  {2, 3, 1},    {5, 3, 100},  {1, 6, 1},    {100, 6, 198}, {2, 7, 50},
      {3, 7, 100},  {4, 7, 150},  {7, 1, 250},  {9, 12, 1},   {0, 5, 0},    {5, 0, 0},
      {-3, 2, 1},   {1000, 1, 250},
  };
  for (const CASE& c : cases)
    EXPECT_EQ(get_rating_from_scale(c.value, c.scale), c.expected) << c.value << "/" << c.scale;

  EXPECT_STREQ(get_rating_scale_string(0, 5, nullptr), "-");
  EXPECT_STREQ(get_rating_scale_string(100, 0, nullptr), "-");
  EXPECT_STREQ(get_rating_scale_string(250, 5, nullptr), "95");
  THREAD_SCRATCH* scratch = get_thread_scratch();
  scratch->next_buffer = 9;
  EXPECT_EQ(get_rating_scale_string(100, 6, scratch), scratch->buffers[9]);
  EXPECT_STREQ(scratch->buffers[9], "50");
}

TEST_F(RatingScales, BandsOfShownValues)
{
  struct CASE {
    int value, scale, expected;
  } cases[] = {
      {1, 1, 1},   {2, 1, 2},   {5, 1, 5},   {7, 1, 5},   {2, 2, 1},   {3, 2, 2},   {6, 2, 3},
      {8, 2, 4},   {9, 2, 5},   {3, 3, 1},   {4, 3, 2},   {6, 3, 4},   {7, 3, 5},   {4, 4, 1},
      {8, 4, 2},   {12, 4, 3},  {16, 4, 4},  {17, 4, 5},  {32, 5, 1},  {33, 5, 2},  {52, 5, 3},
      {67, 5, 4},  {68, 5, 5},  {19, 6, 1},  {20, 6, 2},  {79, 6, 4},  {80, 6, 5},  {10, 7, 3},
      {10, 0, 3},  {10, 11, 3}, {0, 5, 0},
  };
  for (const CASE& c : cases)
    EXPECT_EQ(get_rating_band(c.value, c.scale), c.expected) << c.value << "/" << c.scale;
}

TEST_F(RatingScales, WorldScaleBands)
{
  struct CASE {
    WORLD_RATING_SETTINGS world;
    int rating, expected;
  } cases[] = {
      {{.rating_scale = 5}, 1, 1},     // 20
      {{.rating_scale = 5}, 120, 3},   // 55
      {{.rating_scale = 5}, 150, 4},   // 65
      {{.rating_scale = 5}, 200, 5},   // 80
      {{.rating_scale = 3}, 100, 3},   // 5
      {{.rating_scale = 3}, 1, 1},     // 2
      {{.rating_scale = 6}, 1, 1},     // (1 - 1) / 99 * 4 + 1
      {{.rating_scale = 6}, 100, 3},   // 50
      {{.rating_scale = 6}, 200, 5},   // 100
      {{.rating_scale = 2}, 100, 3},   // 5: (5 - 1) / 9 * 4 + 1 = 2.78
      {{.rating_scale = 0, .talent_rating_scale = 4}, 200, 5},
      {{.rating_scale = 0, .talent_rating_scale = 0}, 120, 3},  // span 0: 3 on the 1-5 scale
      {{.rating_scale = 7}, 120, 3},   // span 2: the 1-5 scale, 3 -> (3 - 1) / 4 * 4 + 1
      {{.rating_scale = 7}, 130, 4},   // 4 on the 1-5 scale
      {{.rating_scale = 1}, 250, 5},   // 7 limited to 5
      {{.rating_scale = 5}, 0, 0},
  };
  for (const CASE& c : cases) {
    open_world(c.world);
    EXPECT_EQ(get_world_scale_band(c.rating), c.expected)
        << "scale " << int(c.world.rating_scale) << "/" << int(c.world.talent_rating_scale)
        << " rating " << c.rating;
  }
  close_world();
  EXPECT_EQ(get_world_scale_band(130), 4) << "no world: the 1-5 scale";
}

TEST_F(RatingScales, StarsAndGrades)
{
  struct CASE {
    int rating;
    double stars;
    int grade_from_stars, grade;
  } cases[] = {
      {78, 5.0, 7, 7},  {77, 4.5, 6, 7},  {72, 4.5, 6, 6},  {71, 4.0, 6, 6},  {65, 4.0, 6, 6},
      {64, 3.5, 5, 6},  {59, 3.5, 5, 5},  {58, 3.0, 5, 5},  {51, 3.0, 5, 4},  {50, 2.5, 4, 4},
      {43, 2.5, 4, 3},  {42, 2.0, 3, 3},  {35, 2.0, 3, 2},  {34, 1.5, 2, 2},  {25, 1.5, 2, 1},
      {24, 1.0, 1, 1},  {21, 1.0, 1, 1},  {20, 0.5, 1, 1},  {0, 0.5, 1, 1},
      {256 + 78, 5.0, 7, 7},  // taken as an unsigned byte
      {-1, 5.0, 7, 7},        // 255
  };
  for (const CASE& c : cases) {
    EXPECT_EQ(get_stars_of_rating(c.rating), c.stars) << c.rating;
    EXPECT_EQ(get_rating_grade(c.rating, true), c.grade_from_stars) << c.rating;
    EXPECT_EQ(get_rating_grade(c.rating, false), c.grade) << c.rating;
  }
}

TEST_F(RatingScales, BarPositions)
{
  struct CASE {
    int value, scale, expected;
  } cases[] = {
      {1, 1, 1},   {5, 1, 20},  {3, 1, 10},  {7, 1, 20},  {5, 2, 10},  {10, 2, 20}, {2, 3, 1},
      {8, 3, 20},  {5, 3, 10},  {80, 5, 20}, {20, 5, 1},  {50, 5, 10}, {1, 6, 1},   {100, 6, 20},
      {50, 6, 10}, {3, 7, 12},  {4, 7, 16},  {7, 4, 7},   {25, 4, 20}, {0, 1, 0},   {-4, 6, 0},
  };
  for (const CASE& c : cases) {
    int v = c.value;
    get_rating_bar_position(&v, c.scale);
    EXPECT_EQ(v, c.expected) << c.value << "/" << c.scale;
  }
  get_rating_bar_position(nullptr, 1);

  // The card mode and world mode 2 compress the value first.
  struct COMPRESSED {
    int value, scale, expected;
  } compressed[] = {
      {1, 4, 1},    // round(0.8) = 1
      {25, 4, 20},  // 20
      {60, 6, 10},  // round(35 * 0.85) + 20 = 50 -> (100 - 1) / 10 + 1
      {100, 6, 17}, // round(35 * 0.8) + 54 = 82 -> (164 - 1) / 10 + 1
  };
  for (int way = 0; way < 2; way++) {
    if (way == 0)
      set_card_mode_running(true);
    else
      open_world({.mode = 2});
    for (const COMPRESSED& c : compressed) {
      int v = c.value;
      get_rating_bar_position(&v, c.scale);
      EXPECT_EQ(v, c.expected) << c.value << "/" << c.scale << " way " << way;
    }
    close_world();
  }
  open_world({.mode = 1});
  int v = 100;
  get_rating_bar_position(&v, 6);
  EXPECT_EQ(v, 20) << "other world modes do not compress";
}

TEST_F(RatingScales, LevelWordsByWidth)
{
  struct CASE {
    int rating, width;
    const char* expected;
  } cases[] = {
      {1, 10, "VL"},      {41, 44, "LO"},       {81, 1, "AV"},        {121, 30, "HI"},
      {200, 20, "VH"},    {250, 20, "VH"},      {1, 45, "V.Low"},     {41, 60, "Low"},
      {81, 80, "Avg"},    {121, 50, "High"},    {200, 70, "V.High"},  {1, 81, "Very Low"},
      {41, 0, "Low"},     {81, -5, "Average"},  {121, 200, "High"},   {200, 100, "Very High"},
      {0, 100, "Very Low"},
  };
  for (const CASE& c : cases)
    EXPECT_EQ(std::string(get_rating_level_string(c.rating, c.width)->c_str()), c.expected)
        << c.rating << " width " << c.width;
}
