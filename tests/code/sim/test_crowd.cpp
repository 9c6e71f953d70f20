// Crowd intensity (a table of hand-computed cases) and the league batting
// environment: rates, factors, the percentage factor, league BABIP and the
// recalibration against the league's average player; the GAME operations.
#include <gtest/gtest.h>

#include <cmath>

#include "crowd.h"
#include "game.h"
#include "league.h"
#include "scheduled_game.h"
#include "team.h"
#include "team_stats.h"

TEST(Crowd, IntensityFromKindSeasonAndCrowd)
{
  struct CASE {
    const char* why;
    CROWD_INPUT in;
    int expected;
  } cases[] = {
      // type, away park, attendance, importance, pct, games, per team, undecided, visitor
      {"playoff, 30,000, importance 2", {3, false, 30000, 2, 0.5, 100, 162, false, 30}, 61},
      {"exhibition, 3,000: minimum", {1, false, 3000, 0, 0.5, 0, 162, false, 30}, 10},
      {"all-star", {4, false, 40000, 0, 0.5, 0, 162, false, 30}, 56},
      {"tournament at the away park", {5, true, 14000, 1, 0.5, 0, 162, false, 30}, 20},
      {"early season, any pct", {0, false, 4000, 0, 0.2, 54, 162, false, 30}, 30},
      {"no decision yet", {0, false, 4000, 0, 0.0, 0, 162, true, 30}, 32},  // (35 + 30) / 2
      {"undecided outside the regular season", {8 + 1, false, 4000, 0, 0.0, 0, 162, true, 30}, 30},
      {"strong home team", {0, false, 4000, 0, 0.650, 55, 162, false, 30}, 32},  // (35 + 30) / 2
      {"weak home team", {0, false, 4000, 0, 0.350, 55, 162, false, 30}, 25},
      {"poor home team", {0, false, 4000, 0, 0.420, 55, 162, false, 20}, 22},   // (25 + 20) / 2
      {"crowd value of the visitor", {0, false, 4000, 0, 0.5, 80, 162, false, 70}, 50},
      {"small crowd lowers", {0, false, 1500, 0, 0.5, 80, 162, false, 30}, 28},  // -2500/1000 = -2
      {"huge importance is capped", {3, false, 60000, 10, 0.5, 0, 162, false, 30}, 90},
  };
  for (const CASE& c : cases)
    EXPECT_EQ(crowd_intensity(c.in), c.expected) << c.why;
}

namespace {

// Totals of a plain season: AB 5,500, H 1,400, 2B 280, 3B 30, HR 150, BB 500,
// HBP 50, K 1,200, PA 6,050.
void fill_totals(LEAGUE* league)
{
  league->league_totals_ab = 5500;
  league->league_totals_h = 1400;
  league->league_totals_d = 280;
  league->league_totals_t = 30;
  league->league_totals_hr = 150;
  league->league_totals_bb = 500;
  league->league_totals_hp = 50;
  league->league_totals_k = 1200;
  league->league_totals_pa = 6050;
  league->league_totals_babip = 0.295;
  league->avg_rating_stuff = 120;
  league->avg_rating_power = 100;
}

class EnvironmentTest : public ::testing::Test {
 public:
  void TearDown() override
  {
    LEAGUE_ENVIRONMENT_SERVICES::environment_flag = saved_flag;
    LEAGUE_ENVIRONMENT_SERVICES::percentage_setting = saved_setting;
    LEAGUE_ENVIRONMENT_SERVICES::average_player_rates = saved_rates;
  }
  decltype(LEAGUE_ENVIRONMENT_SERVICES::environment_flag) saved_flag =
      LEAGUE_ENVIRONMENT_SERVICES::environment_flag;
  decltype(LEAGUE_ENVIRONMENT_SERVICES::percentage_setting) saved_setting =
      LEAGUE_ENVIRONMENT_SERVICES::percentage_setting;
  decltype(LEAGUE_ENVIRONMENT_SERVICES::average_player_rates) saved_rates =
      LEAGUE_ENVIRONMENT_SERVICES::average_player_rates;
};

}  // namespace

TEST_F(EnvironmentTest, RatesAndSharesFromTheTotals)
{
  LEAGUE league;
  fill_totals(&league);
  league.auto_calc_modifiers = 0;
  LEAGUE_ENVIRONMENT e;
  compute_league_environment(&league, false, &e);
  const double E = 550 + 6050 - 500 - 50;  // AB x 0.1 + PA - BB - HBP
  EXPECT_DOUBLE_EQ(e.babip, 1250.0 / 4150.0);
  EXPECT_DOUBLE_EQ(e.strikeout_rate, 1200 / E);
  EXPECT_DOUBLE_EQ(e.walk_rate, 500.0 / 6050.0);
  EXPECT_DOUBLE_EQ(e.home_run_rate, 150 / E);
  EXPECT_DOUBLE_EQ(e.hit_by_pitch_rate, 50 / E);
  EXPECT_DOUBLE_EQ(e.double_share, 0.2);
  EXPECT_DOUBLE_EQ(e.triple_share, 30.0 / 1400.0);
  EXPECT_DOUBLE_EQ(e.double_share_sd, std::sqrt(0.2 * 0.8));
  EXPECT_DOUBLE_EQ(e.babip_sd, std::sqrt(e.babip * (1 - e.babip)));
  EXPECT_DOUBLE_EQ(e.league_babip, 0.295);  // average stuff 120: unchanged

  league.avg_rating_stuff = 100;
  compute_league_environment(&league, false, &e);
  EXPECT_DOUBLE_EQ(e.league_babip, 0.295 + 10 / 2000.0 * 0.5);

  // Empty totals: zero rates, nothing undefined.
  LEAGUE empty;
  compute_league_environment(&empty, false, &e);
  for (double v : {e.babip, e.strikeout_rate, e.walk_rate, e.double_share, e.triple_share,
                   e.home_run_rate, e.hit_by_pitch_rate, e.babip_sd})
    EXPECT_EQ(v, 0.0);
}

TEST_F(EnvironmentTest, StoredFactorsAndPercentageSetting)
{
  LEAGUE league;
  fill_totals(&league);
  league.league_totals_mod_h = 1.1;
  league.league_totals_mod_d = 0.0;  // not positive: stays 1.0
  league.league_totals_mod_t = 0.9;
  league.league_totals_mod_hr = 1.2;
  league.league_totals_mod_bb = -1.0;
  league.league_totals_mod_hp = 0.8;
  league.league_totals_mod_k = 1.05;
  league.feeding_league_id = 3;  // no recalibration in any case here
  struct CASE {
    bool flag, card_mode, stored;
  } cases[] = {{false, false, true}, {true, false, false}, {true, true, true}};
  for (const CASE& c : cases) {
    LEAGUE_ENVIRONMENT_SERVICES::environment_flag = c.flag ? +[](const LEAGUE*) { return true; }
                                                           : +[](const LEAGUE*) { return false; };
    LEAGUE_ENVIRONMENT e;
    compute_league_environment(&league, c.card_mode, &e);
    EXPECT_DOUBLE_EQ(e.hit_factor, c.stored ? 1.1 : 1.0);
    EXPECT_DOUBLE_EQ(e.double_factor, 1.0);
    EXPECT_DOUBLE_EQ(e.triple_factor, c.stored ? 0.9 : 1.0);
    EXPECT_DOUBLE_EQ(e.home_run_factor, c.stored ? 1.2 : 1.0);
    EXPECT_DOUBLE_EQ(e.walk_factor, 1.0);
    EXPECT_DOUBLE_EQ(e.hit_by_pitch_factor, c.stored ? 0.8 : 1.0);
    EXPECT_DOUBLE_EQ(e.strikeout_factor, c.stored ? 1.05 : 1.0);
  }

  struct SETTING {
    int setting;
    double factor;
  } settings[] = {{42, 1.0}, {90, 0.9047619047619049}, {10, 0.9047619047619049},
                  {21, 0.0}, {80, 2 * (0.8 / 0.42) - 1}};
  for (const SETTING& s : settings) {
    league.baserunning_xb_pct = static_cast<uint8>(s.setting);
    LEAGUE_ENVIRONMENT e;
    compute_league_environment(&league, false, &e);
    EXPECT_NEAR(e.percentage_factor, s.factor, 1e-12) << s.setting;
  }
}

TEST_F(EnvironmentTest, RecalibrationScalesTotalsToTheAveragePlayer)
{
  LEAGUE_ENVIRONMENT_SERVICES::environment_flag = [](const LEAGUE*) { return true; };
  LEAGUE_ENVIRONMENT_SERVICES::average_player_rates = [](const LEAGUE*) {
    AVERAGE_PLAYER_RATES r;
    r.b_ab = 550, r.b_pa = 600, r.b_hr = 12.1, r.b_bb = 44, r.b_k = 110, r.b_babip = 0.3;
    r.p_ab = 550, r.p_pa = 600, r.p_hr = 16.5, r.p_bb = 48, r.p_k = 120, r.p_babip = 0.31;
    r.hb = 6, r.hp = 5;
    return r;
  };
  LEAGUE league;
  fill_totals(&league);
  LEAGUE_ENVIRONMENT e;
  compute_league_environment(&league, false, &e);

  // HR = 5,500 x .022 x .03 / (1.1 x 150 / 5,500) = 121.
  const double AB = 5500, HR = 121;
  // BB: Q = AB / (1 - (44/600)(48/600) / (0.9 x 500 / 6,050)) + 50.
  double Q = AB / (1 - (44.0 / 600) * (48.0 / 600) / (0.9 * 500 / 6050)) + 50;
  const double BB = Q - 50 - AB;
  // HBP: Q = AB / (1 - (6/600)(5/600) / (50 / Q)) + BB.
  Q = AB / (1 - (6.0 / 600) * (5.0 / 600) / (50 / Q)) + BB;
  const double HP = Q - BB - AB;
  const double K = Q * (110.0 / 600) * (120.0 / 600) / (1200 / Q);
  const double PA = BB + AB + HP;
  const double E = AB * 0.1 + PA - BB - HP;
  EXPECT_NEAR(e.home_run_rate, HR / E, 1e-12);
  EXPECT_NEAR(e.walk_rate, BB / PA, 1e-12);
  EXPECT_NEAR(e.hit_by_pitch_rate, HP / E, 1e-12);
  EXPECT_NEAR(e.strikeout_rate, K / E, 1e-12);
  EXPECT_NEAR(e.babip, 0.31 * 0.3 / (1250.0 / 4150.0), 1e-12);
  EXPECT_NEAR(e.double_share, 0.2, 1e-12);  // shares of the new hits stay
  EXPECT_NEAR(e.triple_share, 30.0 / 1400.0, 1e-12);

  // A league fed by another league, or without average power, keeps its totals.
  for (int variant = 0; variant < 2; ++variant) {
    LEAGUE other;
    fill_totals(&other);
    if (variant == 0)
      other.feeding_league_id = 2;
    else
      other.avg_rating_power = 0;
    compute_league_environment(&other, false, &e);
    EXPECT_DOUBLE_EQ(e.walk_rate, 500.0 / 6050.0) << variant;
  }
}

TEST_F(EnvironmentTest, AveragePlayerFromLeagueRatingsGivesUsableRates)
{
  LEAGUE league;
  fill_totals(&league);
  league.avg_rating_contact = 200;
  league.avg_rating_gap = 50;
  league.avg_rating_eye = 50;
  league.avg_rating_strikeouts = 50;
  league.avg_rating_movement = 50;
  league.avg_rating_control = 50;
  const AVERAGE_PLAYER_RATES r = average_player_rates_from_ratings(&league);
  for (double v : {r.b_ab, r.b_pa, r.b_hr, r.b_bb, r.b_k, r.b_babip, r.p_ab, r.p_pa, r.p_hr,
                   r.p_bb, r.p_k, r.p_babip}) {
    EXPECT_TRUE(std::isfinite(v));
    EXPECT_GT(v, 0.0);
  }
  EXPECT_GE(r.b_pa, r.b_ab);
  EXPECT_GE(r.p_pa, r.p_ab);
  // The full calculation stays finite and positive with them.
  league.auto_in_game_engine = 1;
  LEAGUE_ENVIRONMENT e;
  compute_league_environment(&league, false, &e);
  for (double v : {e.babip, e.strikeout_rate, e.walk_rate, e.home_run_rate, e.hit_by_pitch_rate})
    EXPECT_TRUE(std::isfinite(v) && v > 0 && v < 1) << v;
}

TEST(CrowdGame, GameOperationsReadTheirGame)
{
  SCHEDULED_GAME scheduled;
  scheduled.game_type = GT_PLAYOFF;
  GAME game(&scheduled, GAME_SETTINGS(), nullptr, false);
  game.attendance = 30000;
  game.importance[1] = 2;
  game.crowd_excitement = 9;
  game.set_crowd_intensity();
  EXPECT_EQ(game.crowd_size, 61);
  EXPECT_EQ(game.crowd_excitement, 0);

  game.crowd_size = 44;
  game.quick_sim = 1;
  game.set_crowd_intensity();
  EXPECT_EQ(game.crowd_size, 44);
  game.quick_sim = 0;
  game.sim_output = 1;
  game.set_crowd_intensity();
  EXPECT_EQ(game.crowd_size, 44);

  // Calibration: nothing without a league, the league's rates with one.
  game.league = nullptr;
  game.environment.walk_rate = 0.5;
  game.calibrate_league_environment();
  EXPECT_EQ(game.environment.walk_rate, 0.5);
  LEAGUE league;
  fill_totals(&league);
  game.league = &league;
  game.calibrate_league_environment();
  EXPECT_DOUBLE_EQ(game.environment.walk_rate, 500.0 / 6050.0);
  EXPECT_DOUBLE_EQ(game.environment.league_babip, 0.295);
  game.league = nullptr;
}
