// Rating scales and grades.
//
// Ratings are held as numbers from 1 to 200 (up to 250 occur) and shown on a
// scale the user picks per world. These functions convert between the two,
// cut shown values into five bands, give star counts, seven-step grades, bar
// positions and level words. They read the open world's rating settings
// (rating_scales_world.h).
#pragma once

#include "ruft_string.h"
#include "ruft_types.h"

struct THREAD_SCRATCH;

// Scale codes (the world options rating_scale, talent_rating_scale,
// coach_rating_scale and other_rating_scale).
enum : int32 {
  RATING_SCALE_NONE = 0,      // always 0
  RATING_SCALE_1_5 = 1,
  RATING_SCALE_1_10 = 2,
  RATING_SCALE_2_8 = 3,
  RATING_SCALE_1_20 = 4,
  RATING_SCALE_20_80 = 5,     // in fives
  RATING_SCALE_1_100 = 6,
  RATING_SCALE_GRADES = 7     // three grades 2, 3, 4
};

// Shown range of a scale code: (0, 0) for 0 ... (2, 4) for 7; (1, 1) above.
int get_rating_scale_minimum(int scale);
int get_rating_scale_maximum(int scale);

// The shown value of an internal rating (0 for rating 0 or scale 0); capped at
// the scale's maximum when the open world has cut_ratings set (not scale 7).
int get_rating_on_scale(int rating, int scale);
// The internal value of a shown value (0 for value 0 or scale 0); 1-250 for
// scales 1-6.
int get_rating_from_scale(int value, int scale);
// get_rating_on_scale as "%d" in the next rotating buffer of scratch (null:
// the calling thread's); "-" when it is 0.
const char* get_rating_scale_string(int rating, int scale, THREAD_SCRATCH* scratch);
// Band 1 (worst) to 5 (best) of a shown value; 0 for value 0; 3 for scales 0,
// 7 and unknown codes.
int get_rating_band(int value, int scale);
// Band 1-5 of an internal rating on the open world's rating scale (its talent
// scale when that is 0); 0 for rating 0.
int get_world_scale_band(int rating);
// 0.5 to 5 stars of a rating (taken as an unsigned byte).
double get_stars_of_rating(int rating);
// Grade 1-7, from the star count or from the rating itself.
int get_rating_grade(int rating, bool from_stars);
// Replaces a shown value by its position 1-20 on a bar graph; 0 or below
// becomes 0; null does nothing.
void get_rating_bar_position(int* value, int scale);
// "Very Low" ... "Very High" (abbreviated for narrow widths 1-80) of an
// internal rating, translated. A temporary string.
RUFT_STRING* get_rating_level_string(int rating, int width);
