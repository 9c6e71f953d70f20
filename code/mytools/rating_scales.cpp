// Rating scales and grades.

#include "rating_scales.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "number_texts.h"
#include "rating_scales_world.h"
#include "thread_scratch.h"
#include "translation.h"

namespace {

// (minimum, maximum) of scale codes 0-7.
const int scale_limits[8][2] = {{0, 0}, {1, 5}, {1, 10}, {2, 8}, {1, 20}, {20, 80}, {1, 100}, {2, 4}};

// Rounding half away from zero.
int round_half_away(double x) { return static_cast<int>(std::round(x)); }

bool world_cuts_ratings()
{
  const WORLD_RATING_SETTINGS* world = get_open_world_settings();
  return world != nullptr && world->cut_ratings != 0;
}

}  // namespace

int get_rating_scale_minimum(int scale)
{
  if (scale >= 0 && scale <= 7) return scale_limits[scale][0];
  return 1;
}

int get_rating_scale_maximum(int scale)
{
  if (scale >= 0 && scale <= 7) return scale_limits[scale][1];
  return 1;
}

int get_rating_on_scale(int rating, int scale)
{
  int16 r = static_cast<int16>(rating);
  if (r == 0 || scale == 0) return 0;
  int x = r - 1;
  int shown;
  switch (scale) {
    case RATING_SCALE_2_8:  // steps of 33.333...: x / (100 / 3)
      shown = round_half_away(x * 3 / 100.0) + 2;
      break;
    case RATING_SCALE_20_80:  // steps of 16.666...: x / (50 / 3), in fives
      shown = round_half_away(x * 3 / 50.0) * 5 + 20;
      break;
    case RATING_SCALE_GRADES:
      return r < 60 ? 2 : r < 140 ? 3 : 4;
    case RATING_SCALE_1_5:
    case RATING_SCALE_1_10:
    case RATING_SCALE_1_20:
    case RATING_SCALE_1_100:
      shown = x / (200 / get_rating_scale_maximum(scale)) + 1;
      break;
    default:  // a single grade
      shown = x / 200 + 1;
      break;
  }
  if (world_cuts_ratings()) shown = std::min(shown, get_rating_scale_maximum(scale));
  return static_cast<int16>(shown);
}

int get_rating_from_scale(int value, int scale)
{
  int v = static_cast<int16>(value);
  if (v == 0 || scale == 0) return 0;
  int rating;
  switch (scale) {
    case RATING_SCALE_1_5: rating = v * 40; break;
    case RATING_SCALE_1_10: rating = v * 20; break;
    case RATING_SCALE_2_8: rating = round_half_away((v - 2) * 33.333); break;
    case RATING_SCALE_1_20: rating = v * 10; break;
    case RATING_SCALE_20_80: rating = round_half_away((v - 20) * 3.33333); break;
    case RATING_SCALE_1_100: rating = v * 2 - 2; break;
    case RATING_SCALE_GRADES: return v < 3 ? 50 : v == 3 ? 100 : 150;
    default: return 1;
  }
  return std::clamp(rating, 1, 250);
}

const char* get_rating_scale_string(int rating, int scale, THREAD_SCRATCH* scratch)
{
  int shown = get_rating_on_scale(rating, scale);
  if (shown == 0) return "-";
  char* buffer = take_scratch_buffer(scratch);
  snprintf(buffer, TEMP_BUFFER_SIZE, "%d", shown);
  return buffer;
}

int get_rating_band(int value, int scale)
{
  if (value == 0) return 0;
  // Lowest value of bands 2, 3, 4 and 5 per scale.
  static const int starts[7][4] = {{0, 0, 0, 0},     {2, 3, 4, 5},    {3, 5, 7, 9},
                                   {4, 5, 6, 7},     {5, 9, 13, 17},  {33, 43, 53, 68},
                                   {20, 40, 60, 80}};
  if (scale < 1 || scale > 6) return 3;
  int band = 1;
  for (int i = 0; i < 4; i++)
    if (value >= starts[scale][i]) band = i + 2;
  return band;
}

int get_world_scale_band(int rating)
{
  if (rating == 0) return 0;
  const WORLD_RATING_SETTINGS* world = get_open_world_settings();
  int s = 0;
  if (world != nullptr) s = world->rating_scale != 0 ? world->rating_scale : world->talent_rating_scale;
  int span = get_rating_scale_maximum(s) - get_rating_scale_minimum(s);
  int divisor = span;
  if (span < 4) {
    s = RATING_SCALE_1_5;
    divisor = 4;
  }
  int e = get_rating_on_scale(rating, s);
  if (s == RATING_SCALE_2_8 || s == RATING_SCALE_20_80) {
    int v = s == RATING_SCALE_20_80 ? e / 10 : e;
    return v < 4 ? 1 : v == 4 ? 2 : v == 5 ? 3 : v == 6 ? 4 : 5;
  }
  int band = round_half_away(double(e - get_rating_scale_minimum(s)) / divisor * 4 + 1);
  return std::clamp(band, 1, 5);
}

double get_stars_of_rating(int rating)
{
  int r = static_cast<uint8>(rating);
  if (r > 77) return 5.0;
  if (r >= 72) return 4.5;
  if (r >= 65) return 4.0;
  if (r >= 59) return 3.5;
  if (r >= 51) return 3.0;
  if (r >= 43) return 2.5;
  if (r >= 35) return 2.0;
  if (r >= 25) return 1.5;
  if (r >= 21) return 1.0;
  return 0.5;
}

int get_rating_grade(int rating, bool from_stars)
{
  if (from_stars) {
    double s = get_stars_of_rating(rating);
    if (s <= 1.0) return 1;
    if (s <= 1.5) return 2;
    if (s <= 2.0) return 3;
    if (s <= 2.5) return 4;
    if (s <= 3.5) return 5;
    if (s <= 4.5) return 6;
    return 7;
  }
  int r = static_cast<uint8>(rating);
  if (r < 28) return 1;
  if (r < 38) return 2;
  if (r < 48) return 3;
  if (r < 53) return 4;
  if (r < 63) return 5;
  if (r < 73) return 6;
  return 7;
}

void get_rating_bar_position(int* value, int scale)
{
  if (value == nullptr) return;
  int v = *value;
  if (v <= 0) {
    *value = 0;
    return;
  }
  const WORLD_RATING_SETTINGS* world = get_open_world_settings();
  if (is_card_mode_running() || (world != nullptr && world->mode == 2)) {
    if (v <= 25)
      v = std::max(1, round_half_away(v * 0.8));
    else if (v <= 65)
      v = round_half_away((v - 25) * 0.85) + 20;
    else
      v = round_half_away((v - 65) * 0.8) + 54;
  }
  switch (scale) {
    case RATING_SCALE_1_5: v = 5 * v - 5; break;
    case RATING_SCALE_1_10: v = 2 * v; break;
    case RATING_SCALE_2_8: v = round_half_away((v - 2) / 3.0 * 10); break;
    case RATING_SCALE_20_80: v = round_half_away((v - 20) / 3.0); break;
    case RATING_SCALE_1_100: v = (2 * v - 1) / 10 + 1; break;
    case RATING_SCALE_GRADES: v = 4 * v; break;
    default: break;
  }
  *value = std::clamp(v, 1, 20);
}

RUFT_STRING* get_rating_level_string(int rating, int width)
{
  struct WORDS {
    const char* narrow;
    const char* narrow_comment;
    const char* middle;
    const char* middle_comment;
    const char* wide;
  };
  static const WORDS words[5] = {
      {"VL", "Abbreviation for Very Low", "V.Low", "Abbreviation for Very Low", "Very Low"},
      {"LO", "Abbreviation for Low", "Low", nullptr, "Low"},
      {"AV", "Abbreviation for Average", "Avg", "Abbreviation for Average", "Average"},
      {"HI", "Abbreviation for High", "High", nullptr, "High"},
      {"VH", "Abbreviation for Very High", "V.High", "Abbreviation for Very High", "Very High"}};
  int e = std::clamp(get_rating_on_scale(rating, RATING_SCALE_1_5), 1, 5);
  const WORDS& w = words[e - 1];
  const char* text;
  if (width >= 1 && width <= 44)
    text = translate(TEXT_TYPE_INTERFACE, w.narrow, w.narrow_comment);
  else if (width >= 45 && width <= 80)
    text = translate(TEXT_TYPE_INTERFACE, w.middle, w.middle_comment);
  else
    text = translate(TEXT_TYPE_INTERFACE, w.wide, nullptr);
  RUFT_STRING* out = new_temp_string();
  out->set(text);
  return out;
}
