// What ratings mean: each batting and pitching rating maps to an expected
// count of one kind of event per 550 at bats, both ways. Pure functions of
// their arguments (the player's few fields come in a RATE_PLAYER_TRAITS).
#pragma once

#include "ruft_types.h"
#include "player_subrecords_ratings.h"

struct PARK_FACTORS;

// Expected batting line (counts per `ab`, normally 550).
struct BATTING_RATES {
  double avg = 0.0;
  double obp = 0.0;
  double slg = 0.0;
  double babip = 0.0;
  double h = 0.0;
  double d = 0.0;
  double t = 0.0;
  double hr = 0.0;
  double bb = 0.0;
  double k = 0.0;
  double hp = 0.0;
  double ab = 0.0;
  double pa = 0.0;

  void calc_babip();
  void calc_averages();
  // Sums the counts of other, then averages and BABIP.
  void add(const BATTING_RATES& other);
  // Applies a park's factors for a batter of that side; a factor of 0 or
  // less disables its part.
  void apply_park_factors(const PARK_FACTORS& factors, bool left_handed_batter);
};

// Expected pitching line.
struct PITCHING_RATES {
  double ab = 0.0;
  double bf = 0.0;
  double h = 0.0;
  double ip = 0.0;
  double era = 0.0;  // expected ERA
  double avg = 0.0;
  double obp = 0.0;
  double slg = 0.0;
  double hr = 0.0;
  double bb = 0.0;
  double k = 0.0;
  double hp = 0.0;
  double bk = 0.0;
  double wp = 0.0;
  double babip = 0.0;

  void rescale(double factor);
  // Expected ERA; ground_fly 0 counts as 54. Returns the linear-weights ERA.
  double calc_era(int ground_fly);
  void add(const PITCHING_RATES& other);
};

// The player fields the conversions read, taken from the player record.
struct RATE_PLAYER_TRAITS {
  int running_speed = 0;       // true running_ratings_speed
  double triples_share = 0.0;  // 0 = not set
  int height = 183;            // cm
  int throws = 1;              // 1 right, 2 left, 3 switch
  int ground_fly = 0;          // true pitching_ratings_misc_ground_fly
  bool has_card = false;
  int ratings_year = 0;
  bool starting_pitcher = false;  // role 11
};

// Builds the stuff rating that yields k strikeouts per 550 at bats (the
// player's pitch set is rebuilt around it). Installed by the pitches code;
// without it the stuff scale is inverted directly.
using STUFF_FROM_STRIKEOUTS_HOOK = int (*)(const RATE_PLAYER_TRAITS* player, double strikeouts, bool reliever);
void set_stuff_from_strikeouts_hook(STUFF_FROM_STRIKEOUTS_HOOK hook);

// --- scales ---
double contact_to_average(int r);
int average_to_contact(double avg);
double babip_rating_to_babip(int r);
int babip_to_babip_rating(double b);
double gap_to_extra_base_hits(int r);
int extra_base_hits_to_gap(double x);
double power_to_home_runs(int r);
int home_runs_to_power(double hr);
double eye_to_walks(int r);
int walks_to_eye(double bb);
double strikeouts_rating_to_strikeouts(int r);
int strikeouts_to_strikeouts_rating(double k);
double control_to_walks(int r);
int walks_to_control(double bb);
double stuff_to_strikeouts(int r);
double movement_to_home_run_rate(int movement, int ground_fly);
int home_run_rate_to_movement(double x);
double pitcher_babip_rating_to_babip(int r);
int babip_to_pitcher_babip_rating(double b);

// --- conversions ---
void batting_ratings_to_rates(BATTING_RATES* out, BATTING_RATINGS ratings, int target_ab,
                              const RATE_PLAYER_TRAITS* player);
// Rescales rates in place to 550 at bats (when above 0).
void batting_rates_to_ratings(BATTING_RATES* rates, BATTING_RATINGS* out);
// Returns the linear-weights part of the ERA.
double pitching_ratings_to_rates(PITCHING_RATES* out, const PITCHING_RATINGS& ratings, int babip_rating,
                                 int ground_fly);
void pitching_rates_to_ratings(const RATE_PLAYER_TRAITS* player, PITCHING_RATES* rates, PITCHING_RATINGS* out);
// The pitcher's BABIP rating 1..250 from his ratings and build.
int calc_expected_babip(const RATE_PLAYER_TRAITS& player, int16 stuff, int control, int movement, int16 knuckleball);

// Neutralising a line played in a park (bats/throws 1 right, 2 left, 3 switch).
class BASIC_BATTING_STATS;
class BASIC_PITCHING_STATS;
void neutralize_batting_line(int bats, BASIC_BATTING_STATS* line, const PARK_FACTORS& factors, bool halve);
void neutralize_pitching_line(int throws, BASIC_PITCHING_STATS* line, const PARK_FACTORS& factors, bool halve);
