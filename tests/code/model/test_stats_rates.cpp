// Ratings and expected event rates per 550 at bats: the scales' edges,
// conversions both ways, the expected ERA, the pitcher's BABIP rating and
// park neutralisation.
#include <gtest/gtest.h>

#include "batting_stats.h"
#include "pitching_stats.h"
#include "rating_rates.h"
#include "stats_context.h"

namespace {

constexpr double kTol = 1e-9;

TEST(StatsRates, ScaleEdges)
{
  struct ROW {
    const char* name;
    double value, expected;
  } rows[] = {
      {"power 1", power_to_home_runs(1), 0.05},
      {"power 100", power_to_home_runs(100), 16.0},
      {"power 200", power_to_home_runs(200), 50.0},
      {"strikeouts 250 floor", strikeouts_rating_to_strikeouts(250), 10.0},
      {"strikeouts 100", strikeouts_rating_to_strikeouts(100), 100.0},
      {"stuff 300", stuff_to_strikeouts(300), 250.0},
      {"stuff 560", stuff_to_strikeouts(560), 380.0},
      {"control 100", control_to_walks(100), 50.0},
      {"control 250 floor", control_to_walks(250), 5.0},
      {"pitcher babip 120", pitcher_babip_rating_to_babip(120), 0.29333333333333333},
      {"pitcher babip 1 clamp", pitcher_babip_rating_to_babip(1), 0.3 + 109.0 / 1500},
      {"movement 100 no g/f", movement_to_home_run_rate(100, 0), 11.0},
      {"movement 100 g/f 70", movement_to_home_run_rate(100, 70), 11.0 * 4 * 0.2},
      {"contact 100", contact_to_average(100), 0.265},
      {"babip rating 100", babip_rating_to_babip(100), 100.0 / 666 + 0.15},
  };
  for (const ROW& r : rows) EXPECT_NEAR(r.value, r.expected, kTol) << r.name;

  struct BACK {
    const char* name;
    int value, expected;
  } back[] = {
      {"walks 50", walks_to_control(50), 100},
      {"walks 20", walks_to_control(20), 200},
      {"walks 5", walks_to_control(5), 250},
      {"hr 11", home_run_rate_to_movement(11), 100},
      {"hr 0", home_run_rate_to_movement(0), 250},
      {"babip .3", babip_to_pitcher_babip_rating(0.3), 110},
      {"babip .1", babip_to_pitcher_babip_rating(0.1), 250},
      {"k 10", strikeouts_to_strikeouts_rating(10), 240},
      {"k 100", strikeouts_to_strikeouts_rating(100), 100},
      {"avg .4", average_to_contact(0.4), 235},
      {"hr 0.05", home_runs_to_power(0.05), 1},
  };
  for (const BACK& r : back) EXPECT_EQ(r.value, r.expected) << r.name;
}

TEST(StatsRates, BattingRatingsRoundTripThroughRates)
{
  const BATTING_RATINGS sets[] = {
      {.gap = 70, .eye = 100, .strikeouts = 100, .hp = 5, .babip = 100, .contact = 100, .power = 100},
      {.gap = 150, .eye = 180, .strikeouts = 60, .hp = 10, .babip = 160, .contact = 250, .power = 300},
      {.gap = 30, .eye = 30, .strikeouts = 200, .hp = 0, .babip = 60, .contact = 40, .power = 20},
  };
  for (const BATTING_RATINGS& in : sets) {
    BATTING_RATES rates;
    batting_ratings_to_rates(&rates, in, 600, nullptr);
    EXPECT_NEAR(rates.ab, 600, kTol);
    BATTING_RATINGS out;
    batting_rates_to_ratings(&rates, &out);
    EXPECT_NEAR(rates.ab, 550, kTol);  // rescaled in place
    EXPECT_EQ(out.power, in.power);
    EXPECT_EQ(out.eye, in.eye);
    EXPECT_EQ(out.strikeouts, in.strikeouts);
    EXPECT_EQ(out.gap, in.gap);
    EXPECT_EQ(out.babip, in.babip);
    EXPECT_EQ(out.hp, in.hp);
  }
}

TEST(StatsRates, MissingBabipRatingComesFromContactThroughTheScale)
{
  BATTING_RATINGS r{.gap = 70, .eye = 100, .strikeouts = 100, .hp = 0, .babip = 0, .contact = 100, .power = 100};
  BATTING_RATES rates;
  batting_ratings_to_rates(&rates, r, 550, nullptr);
  // Contact 100 implies BABIP 0.29896..., rating 99, which reads 99/666 + 0.15.
  EXPECT_NEAR(rates.babip, 0.29864864864864865, kTol);
  EXPECT_NEAR(rates.avg, 0.26475184275184277, kTol);
  EXPECT_NEAR(rates.hr, 16.0, kTol);
  EXPECT_NEAR(rates.pa, 600.0, kTol);
  // Without a player a tenth of the extra-base hits are triples.
  EXPECT_NEAR(rates.t, 2.0, kTol);
  EXPECT_NEAR(rates.d, 18.0, kTol);

  RATE_PLAYER_TRAITS slow;
  slow.running_speed = 40;
  batting_ratings_to_rates(&rates, r, 550, &slow);
  EXPECT_NEAR(rates.t, 20.0 / 25, kTol);
  RATE_PLAYER_TRAITS fast;
  fast.running_speed = 150;
  batting_ratings_to_rates(&rates, r, 550, &fast);
  EXPECT_NEAR(rates.t, 20.0 / 7, kTol);
  RATE_PLAYER_TRAITS share;
  share.triples_share = 0.25;
  batting_ratings_to_rates(&rates, r, 550, &share);
  EXPECT_NEAR(rates.t, 5.0, kTol);
}

TEST(StatsRates, ZeroAtBatLineIsNotRescaled)
{
  BATTING_RATES rates;
  rates.hr = 16;
  rates.bb = 50;
  rates.k = 100;
  BATTING_RATINGS out;
  batting_rates_to_ratings(&rates, &out);
  EXPECT_EQ(out.power, 100);
  EXPECT_EQ(out.eye, 100);
  EXPECT_EQ(out.strikeouts, 100);
  EXPECT_DOUBLE_EQ(rates.ab, 0.0);
}

TEST(StatsRates, PitchingRatingsRoundTripAndExpectedEra)
{
  PITCHING_RATINGS in{150, 120, 110, 2, 6, 4};
  PITCHING_RATES rates;
  pitching_ratings_to_rates(&rates, in, 0, 60);
  EXPECT_NEAR(rates.k, 150, kTol);
  EXPECT_NEAR(rates.babip, 0.29333333333333333, 1e-12);  // rating 0 reads as 120
  EXPECT_GT(rates.era, 0.0);
  rates.rescale(2.0);
  RATE_PLAYER_TRAITS player;
  player.ground_fly = 60;
  PITCHING_RATINGS out;
  pitching_rates_to_ratings(&player, &rates, &out);
  EXPECT_EQ(out.control, in.control);
  EXPECT_EQ(out.movement, in.movement);
  EXPECT_EQ(out.stuff, in.stuff);
  EXPECT_EQ(out.balk, in.balk);
  EXPECT_EQ(out.wild_pitch, in.wild_pitch);

  // Without a ground/fly rating neither direction applies the factor.
  PITCHING_RATES plain;
  pitching_ratings_to_rates(&plain, in, 120, 0);
  PITCHING_RATINGS plain_out;
  pitching_rates_to_ratings(nullptr, &plain, &plain_out);
  EXPECT_EQ(plain_out.movement, in.movement);

  PITCHING_RATES line;
  line.ab = 550;
  line.bf = 600;
  line.h = 140;
  line.hr = 15;
  line.bb = 45;
  line.k = 110;
  line.hp = 5;
  line.ip = 150;
  line.babip = 0.3;
  // Ground/fly 0 counts as 54 (no net ground-ball term).
  EXPECT_NEAR(line.calc_era(0), 4.09769145, 1e-9);
  EXPECT_NEAR(line.era, 4.11848468296845, 1e-6);
  PITCHING_RATES none;
  none.era = 7;
  none.calc_era(0);
  EXPECT_DOUBLE_EQ(none.era, 7.0);  // no innings: nothing set
}

TEST(StatsRates, ExpectedPitcherBabip)
{
  RATE_PLAYER_TRAITS p;
  p.ground_fly = 54;
  EXPECT_EQ(calc_expected_babip(p, 130, 50, 50, 0), 75);  // 0.323
  p.throws = 2;
  EXPECT_EQ(calc_expected_babip(p, 130, 50, 50, 0), 72);  // 0.325
  p.throws = 1;
  p.ratings_year = 1990;
  // Knuckleball 200: -0.025, and -0.015 more for an imported older player:
  // 0.283 -> (0.3 - 0.283) / 0.6 x 900 + 110 = 135.5, truncated.
  EXPECT_EQ(calc_expected_babip(p, 130, 50, 50, 200), 135);
  p.has_card = true;  // card players skip the import adjustment: 0.3105 -> 94.25
  EXPECT_EQ(calc_expected_babip(p, 130, 50, 50, 100), 94);
}

TEST(StatsRates, StatsLinesToRatesAndNeutralParks)
{
  BATTING_STATS b;
  b.ab = 275;
  b.h = 75;
  b.d = 15;
  b.hr = 10;
  b.bb = 25;
  b.k = 50;
  BATTING_RATES rates;
  b.to_rates(&rates);
  EXPECT_NEAR(rates.h, 150, kTol);
  EXPECT_NEAR(rates.pa, 600, kTol);
  EXPECT_NEAR(rates.avg, 75.0 / 275, kTol);
  BATTING_STATS empty;
  empty.to_rates(&rates);
  EXPECT_DOUBLE_EQ(rates.h, 0.0);

  BASIC_BATTING_STATS line;
  line.ab = 400;
  line.pa = 450;
  line.h = 100;
  line.hr = 20;
  line.d = 22;
  PARK_FACTORS park;
  park.avg_r = 1.2;
  park.hr_r = 1.5;
  park.d = 1.2;
  neutralize_batting_line(1, &line, park, false);
  EXPECT_EQ(line.hr, 16);
  EXPECT_EQ(line.h, 73 + 16);
  EXPECT_EQ(line.ab, 396);
  EXPECT_EQ(line.pa, 446);
  EXPECT_EQ(line.d, 20);

  // A switch hitter: (left + 2 right) / 3 of each factor; home runs are not
  // divided twice into the hits.
  BASIC_BATTING_STATS switch_hitter;
  switch_hitter.ab = 400;
  switch_hitter.pa = 450;
  switch_hitter.h = 100;
  switch_hitter.hr = 20;
  PARK_FACTORS mixed;
  mixed.avg_l = 0.9;
  mixed.avg_r = 1.2;  // mix 1.1 -> divisor 1.05
  mixed.hr_l = 1.2;
  mixed.hr_r = 1.2;   // divisor 1.1
  neutralize_batting_line(3, &switch_hitter, mixed, false);
  EXPECT_EQ(switch_hitter.hr, 18);
  EXPECT_EQ(switch_hitter.h, 76 + 18);  // 80 / 1.05 = 76.19
  EXPECT_EQ(switch_hitter.ab, 398);

  BASIC_PITCHING_STATS pitch;
  pitch.ha = 100;
  pitch.hra = 20;
  pitch.bf = 500;
  pitch.ab = 450;
  PARK_FACTORS hr_park;
  hr_park.hr_r = 1.5;
  hr_park.hr_l = 1.5;
  neutralize_pitching_line(1, &pitch, hr_park, true);  // halved: 1.25 -> divisor 1.125
  EXPECT_EQ(pitch.hra, 18);
  EXPECT_EQ(pitch.ha, 98);
  EXPECT_EQ(pitch.bf, 498);
}

}  // namespace
