// Advanced statistics against a league: wOBA and its run values, OPS+,
// wRC+, stolen-base runs, FIP/FIP-/ERA+, WAR, SIERA, linear weights, rating
// estimates, and fielding zone rating and efficiency. Hand-computed values.
#include <gtest/gtest.h>

#include <map>

#include "batting_stats.h"
#include "fielding_stats.h"
#include "pitching_stats.h"
#include "stats_context.h"
#include "player_subrecords_ratings.h"

namespace {

constexpr double kTol = 1e-6;

// A world of one league (id 1, season 2026), with optional teams.
class TEST_CONTEXT : public STATS_CONTEXT {
 public:
  TEST_CONTEXT()
  {
    league.league_id = 1;
    league.season_year = 2026;
    set_stats_context(this);
  }
  ~TEST_CONTEXT() override { set_stats_context(nullptr); }
  STATS_LEAGUE_DATA* get_league(int32 id) override { return id == 1 ? &league : nullptr; }
  bool team_exists(int32 id) override { return teams.count(id) != 0; }
  int32 team_sub_league(int32 id, int) override { return teams.count(id) ? teams[id].sub_league : -1; }
  double park_run_factor(int32 id, int, const BATTING_STATS*) override
  {
    return teams.count(id) ? teams[id].run_factor : 1.0;
  }
  struct TEAM_INFO {
    int32 sub_league = 0;
    double run_factor = 1.0;
  };
  std::map<int32, TEAM_INFO> teams;
  STATS_LEAGUE_DATA league;
};

// League batting totals whose wOBA with the default weights is exactly the
// default league wOBA 0.315 and whose runs per PA are 0.12.
void set_neutral_league_batting(BATTING_STATS& totals)
{
  totals.ab = 900;
  totals.h = 248;
  totals.d = 40;
  totals.hr = 8;
  totals.bb = 100;
  totals.pa = 1000;
  totals.r = 120;
  totals.compute_derived();
}

BATTING_STATS hitter(int year)
{
  BATTING_STATS b;
  b.league_id = 1;
  b.year = static_cast<int16>(year);
  b.ab = 89;
  b.h = 30;
  b.d = 5;
  b.t = 1;
  b.hr = 4;
  b.bb = 10;
  b.hp = 1;
  b.pa = 100;
  b.sb = 10;
  b.cs = 5;
  b.ubr = 0.5;
  return b;
}

TEST(StatsAdvanced, BattingWithoutLeagueKeepsFirstStepValues)
{
  BATTING_STATS b = hitter(2025);
  b.calc_advanced_stats();  // no context at all
  EXPECT_NEAR(b.woba, 0.4151, kTol);
  EXPECT_NEAR(b.wrc, (0.13 + 0.074) * 100, kTol);
  EXPECT_NEAR(b.wraa, 7.4, kTol);
  EXPECT_NEAR(b.batting_runs, 7.4, kTol);
  EXPECT_DOUBLE_EQ(b.ops_plus, 100.0);
  EXPECT_DOUBLE_EQ(b.wrc_plus, 100.0);
  EXPECT_DOUBLE_EQ(b.wsb, 0.0);
  EXPECT_DOUBLE_EQ(b.bsr, 0.0);

  TEST_CONTEXT context;
  BATTING_STATS lost = hitter(2025);
  lost.league_id = 9;
  lost.calc_advanced_stats();
  EXPECT_DOUBLE_EQ(lost.ops_plus, 100.0);
  EXPECT_DOUBLE_EQ(lost.wrc_plus, 100.0);
}

TEST(StatsAdvanced, BattingAgainstLeagueByHand)
{
  TEST_CONTEXT context;
  set_neutral_league_batting(context.league.batting_totals);
  // A past season without a history entry: default weights, the league's
  // current totals, no park.
  BATTING_STATS b = hitter(2025);
  BATTING_RATINGS estimate;
  b.calc_advanced_stats(&estimate);
  const double e = (0.4185 - 0.315) / 1.3;
  struct ROW {
    const char* name;
    double value, expected;
  } rows[] = {
      {"avg", b.avg, 30.0 / 89.0},
      {"obp", b.obp, 0.41},
      {"slg", b.slg, 49.0 / 89.0},
      {"woba", b.woba, 0.4185},
      {"wraa", b.wraa, e * 100},
      {"wrc", b.wrc, (0.12 + e) * 100},
      {"batting_runs", b.batting_runs, e * 100},
      {"wrc_plus", b.wrc_plus, (e + 0.12) / 0.12 * 100},
      {"ops_plus", b.ops_plus, ((49.0 / 89.0) / (312.0 / 900.0) + 0.41 / 0.348 - 1) * 100},
      // No steals in the league: 0.2 x 10 - 0.38 x 5.
      {"wsb", b.wsb, 0.1},
      {"bsr", b.bsr, 0.6},
  };
  for (const ROW& r : rows) EXPECT_NEAR(r.value, r.expected, kTol) << r.name;
  EXPECT_GE(estimate.contact, 1);
  EXPECT_EQ(estimate.babip, 0);

  // A park that plays big for runs lowers the park-adjusted batting runs.
  context.teams[5] = {0, 1.1};
  BATTING_STATS c = hitter(2026);
  c.team_id = 5;
  context.league.batting_totals.pa = 1000;  // season past 500 PA: no rebuild needed
  c.calc_advanced_stats();
  BATTING_STATS neutral = hitter(2026);
  neutral.calc_advanced_stats();
  EXPECT_NEAR(neutral.batting_runs - c.batting_runs, 0.1 * 0.12 * 100, kTol);

  // The current season's OPS+ line has the league's second totals record
  // taken off: 800 AB, 200 H, 40 2B, 8 HR, 100 BB -> OBP 1/3, SLG 0.33.
  context.league.batting_totals_subtract.ab = 100;
  context.league.batting_totals_subtract.h = 48;
  context.league.batting_totals_subtract.pa = 100;
  BATTING_STATS now = hitter(2026);
  now.calc_advanced_stats();
  EXPECT_NEAR(now.ops_plus, ((49.0 / 89.0) / 0.33 + 0.41 / (1.0 / 3.0) - 1) * 100, kTol);
}

TEST(StatsAdvanced, YoungSeasonMeasuresAgainstReferenceTotals)
{
  TEST_CONTEXT context;
  context.league.batting_totals.pa = 300;  // too few: reference totals stand in
  context.league.reference_totals = {5000, 1300, 250, 30, 150, 500, 50, 1000, 5550};
  BATTING_STATS b = hitter(2026);
  b.calc_advanced_stats();
  // Reference totals: fixed-weight wOBA 0.329694, base-runs estimate 694
  // runs, weights rebuilt with 4.3 / 27 runs per out (scale 1.245363).
  EXPECT_NEAR(b.woba, 0.42057936163634907, kTol);
  EXPECT_NEAR(b.wraa, 7.297928084841596, kTol);
  EXPECT_NEAR(b.wrc, 19.8024325893461, kTol);
  EXPECT_NEAR(b.wrc_plus, 158.36239318569287, kTol);
  EXPECT_NEAR(b.batting_runs, 7.297928084841596, kTol);
  EXPECT_NEAR(b.wsb, 0.04035897359183016, kTol);  // no steals in the reference totals
}

TEST(StatsAdvanced, ParkFactorsApplyHalfTheirEffect)
{
  BATTING_STATS b;
  b.ab = 400;
  b.h = 100;
  b.d = 20;
  b.t = 3;
  b.hr = 20;
  PARK_FACTORS park;
  park.avg_l = 1.1;
  park.avg_r = 1.1;
  park.d = 1.2;
  park.hr_l = 1.3;
  park.hr_r = 1.3;
  b.apply_park_factors(park);
  EXPECT_EQ(b.h, 105);
  EXPECT_EQ(b.d, 22);
  EXPECT_EQ(b.t, 3);
  EXPECT_EQ(b.hr, 23);
  EXPECT_EQ(b.tb, 105 + 22 + 6 + 69);
  EXPECT_NEAR(b.avg, 105.0 / 400, kTol);

  PARK_FACTORS off;
  off.avg_l = 0;
  off.avg_r = 0;
  BATTING_STATS same;
  same.h = 10;
  same.apply_park_factors(off);
  EXPECT_EQ(same.h, 10);
}

TEST(StatsAdvanced, StolenBaseRunsChargeTheLeagueRate)
{
  TEST_CONTEXT context;
  set_neutral_league_batting(context.league.batting_totals);
  context.league.batting_totals.sb = 80;
  context.league.batting_totals.cs = 20;
  BATTING_STATS b = hitter(2025);
  b.calc_advanced_stats();
  // League: uBB 100, singles 200, HBP 0.
  const double league_rate = (0.2 * 80 - 0.38 * 20) / 300.0;
  EXPECT_NEAR(b.wsb, 0.1 - (10 + 20 + 1) * league_rate, kTol);
}

TEST(StatsAdvanced, LinearWeightsFromTotals)
{
  BATTING_STATS small;
  small.ab = 200;
  LINEAR_WEIGHTS w;
  w.w_hr = 5;
  w.compute_from_totals(small, 0.16);
  EXPECT_DOUBLE_EQ(w.w_hr, 2.1);  // 200 at bats or fewer: the default set

  BATTING_STATS t;
  t.ab = 5000;
  t.h = 1300;
  t.d = 250;
  t.t = 30;
  t.hr = 150;
  t.bb = 500;
  t.ibb = 30;
  t.hp = 50;
  t.sb = 100;
  t.cs = 40;
  t.sf = 40;
  t.woba = 0.32;
  t.s = 1300 - 430;
  LINEAR_WEIGHTS lw;
  lw.compute_from_totals(t, 4.3 / 27.0);
  EXPECT_NEAR(lw.lg_woba, 0.32, kTol);
  EXPECT_NEAR(lw.woba_scale, 1.2421032893884203, kTol);
  EXPECT_NEAR(lw.w_bb, 0.6990490398022708, kTol);
  EXPECT_NEAR(lw.w_1b, 0.891575049657476, kTol);
  EXPECT_NEAR(lw.w_hr, 2.066282734640191, kTol);
  EXPECT_NEAR(lw.run_sb, 0.24842065787768408, kTol);
  EXPECT_NEAR(lw.run_cs, 0.4887906462871098, kTol);
}

PITCHING_STATS starter()
{
  PITCHING_STATS p;
  p.league_id = 1;
  p.ip = 200;
  p.ipf = 1;
  p.er = 70;
  p.r = 75;
  p.hra = 20;
  p.bb = 50;
  p.iw = 3;
  p.ha = 180;
  p.k = 200;
  p.hp = 5;
  p.ab = 760;
  p.bf = 820;
  p.g = 30;
  p.gs = 30;
  return p;
}

TEST(StatsAdvanced, PitchingWarWithoutLeagueByHand)
{
  TEST_CONTEXT context;
  PITCHING_STATS p = starter();
  p.league_id = 9;  // no such league: RA9 4.4, ER share 0.92
  p.calc_advanced_stats();
  EXPECT_NEAR(p.fip, 3.279866888519135, kTol);
  EXPECT_NEAR(p.war, 4.705486609096531, kTol);
  EXPECT_NEAR(p.ra9war, 5.2125806031821345, kTol);
  EXPECT_DOUBLE_EQ(p.era_plus, 100.0);
}

TEST(StatsAdvanced, RelieverLeverageCreditedFromOne)
{
  TEST_CONTEXT context;
  auto reliever = [](float li) {
    PITCHING_STATS p;
    p.league_id = 9;
    p.g = 50;
    p.ip = 60;
    p.bf = 240;
    p.r = 20;
    p.er = 18;
    p.k = 60;
    p.bb = 20;
    p.hra = 5;
    p.li = li;
    p.calc_advanced_stats();
    return p;
  };
  const PITCHING_STATS low = reliever(120);    // average leverage 0.5
  const PITCHING_STATS one = reliever(240);    // 1.0
  const PITCHING_STATS high = reliever(480);   // 2.0
  EXPECT_NEAR(low.war, one.war, kTol);
  EXPECT_NEAR(high.war, one.war * 1.5, kTol);
  EXPECT_NEAR(high.ra9war, one.ra9war * 1.5, kTol);
}

TEST(StatsAdvanced, PitchingAgainstLeagueTotals)
{
  TEST_CONTEXT context;
  PITCHING_STATS& lp = context.league.pitching_totals;
  lp.ip = 1000;
  lp.er = 400;
  lp.r = 440;
  lp.hra = 100;
  lp.bb = 350;
  lp.hp = 30;
  lp.iw = 20;
  lp.k = 800;
  lp.compute_derived();  // ERA 3.6, raw FIP 0.78 -> constant 2.82
  const double era = 630.0 / (200.0 + 1.0 / 3.0);
  const double fip = 16.0 / (200.0 + 1.0 / 3.0) + 2.82;

  PITCHING_STATS p = starter();
  p.calc_advanced_stats();
  EXPECT_NEAR(p.fip, fip, kTol);
  EXPECT_NEAR(p.fip_minus, fip / 3.6 * 100, kTol);
  EXPECT_NEAR(p.era_plus, 3.6 / era * 100, kTol);

  // A hitter-friendly park.
  context.teams[3] = {0, 1.05};
  PITCHING_STATS park = starter();
  park.team_id = 3;
  park.calc_advanced_stats();
  EXPECT_NEAR(park.fip_minus, 0.95 * fip / 3.6 * 100, kTol);
  EXPECT_NEAR(park.era_plus, 3.6 * 1.05 / era * 100, kTol);

  // The designated-hitter sub-league's ERA base is 10% higher.
  context.league.sub_leagues = {{0, true}, {1, false}};
  context.teams[4] = {0, 1.0};
  PITCHING_STATS dh = starter();
  dh.team_id = 4;
  dh.calc_advanced_stats();
  EXPECT_NEAR(dh.fip, fip, kTol);
  EXPECT_NEAR(dh.fip_minus, fip / 3.96 * 100, kTol);
  EXPECT_NEAR(dh.era_plus, 3.96 / era * 100, kTol);

  // No earned runs with innings: 999.
  PITCHING_STATS perfect;
  perfect.league_id = 1;
  perfect.ip = 9;
  perfect.k = 27;
  perfect.ab = 27;
  perfect.bf = 27;
  perfect.g = 1;
  perfect.gs = 1;
  perfect.calc_advanced_stats();
  EXPECT_DOUBLE_EQ(perfect.era_plus, 999.0);
}

TEST(StatsAdvanced, PastSeasonUsesHistoryEntry)
{
  TEST_CONTEXT context;
  STATS_LEAGUE_SEASON season;
  season.year = 2020;
  PITCHING_STATS& sp = season.pitching[1];
  sp.ip = 1000;
  sp.er = 500;
  sp.r = 500;
  sp.compute_derived();  // ERA 4.5, raw FIP 0
  context.league.history.push_back(season);
  context.teams[8] = {1, 1.0};
  PITCHING_STATS p = starter();
  p.year = 2020;
  p.team_id = 8;
  p.calc_advanced_stats();
  EXPECT_NEAR(p.fip, 16.0 / (200.0 + 1.0 / 3.0) + 4.5, kTol);
  EXPECT_NEAR(p.era_plus, 4.5 / (630.0 / (200.0 + 1.0 / 3.0)) * 100, kTol);
}

TEST(StatsAdvanced, SieraAndRatingEstimates)
{
  PITCHING_STATS p;
  p.bf = 100;
  p.k = 25;
  p.bb = 8;
  p.gb = 40;
  p.fb = 30;
  EXPECT_NEAR(p.calc_siera(), 3.3840625, kTol);
  p.gb = 30;
  p.fb = 40;
  EXPECT_NEAR(p.calc_siera(), 3.1990025, kTol);
  p.bf = 0;
  EXPECT_DOUBLE_EQ(p.calc_siera(), 0.0);

  EXPECT_EQ(estimate_rating_from_rate(100, 100, 250, false, 0.25, 0.3, 20), 123);
  EXPECT_EQ(estimate_rating_from_rate(100, 100, 250, true, 0.25, 0.3, 20), 77);
  EXPECT_EQ(estimate_rating_from_rate(100, 100, 250, false, 0.25, 0.9, 20), 250);
  EXPECT_EQ(estimate_rating_from_rate(100, 100, 250, false, 0.0, 0.3, 20), 100);  // no league spread
}

// Fielding: a shortstop (6) unless the case says otherwise.
FIELDING_STATS fielder(int position)
{
  FIELDING_STATS f;
  f.league_id = 1;
  f.year = 2026;
  f.position = static_cast<int16>(position);
  return f;
}

TEST(StatsAdvanced, ZoneRatingWithoutLeagueUsesDefaults)
{
  struct CASE {
    int position;
    double o;  // single value after the position blend
  } cases[] = {{6, 0.6}, {3, 0.66}, {5, 0.66}, {8, 0.9}};
  for (const CASE& c : cases) {
    FIELDING_STATS f = fielder(c.position);
    f.league_id = 9;
    f.plays = 100;
    f.plays_base = 110;
    f.roe = 2;
    f.calc_advanced_stats(false);
    // League plays and base count 250 each: D = 1, E = 0.
    EXPECT_NEAR(f.zr, -12 * c.o, kTol) << c.position;
    EXPECT_NEAR(f.eff, 98.0 / 110.0, kTol);
  }
}

TEST(StatsAdvanced, ThinLeagueOpportunitiesRegressed)
{
  FIELDING_STATS f = fielder(6);
  f.league_id = 9;
  f.opps[0] = 10;
  f.opps_made[0] = 10;
  f.opps[5] = 4;
  f.opps_made[5] = 2;
  f.calc_advanced_stats(false);
  // Class 0: 237 made of 250; class 5: 250 opportunities, none made.
  EXPECT_NEAR(f.zr, 0.6 * ((10 - 237.0 * 10 / 250) + 2) / 2, kTol);
}

TEST(StatsAdvanced, CatcherRunningGameAndPassedBalls)
{
  // No league: no steal attempts against him -> (rto - 0.3 sba) x 0.685.
  FIELDING_STATS c = fielder(2);
  c.league_id = 9;
  c.rto = 2;
  c.pb = 5;
  c.ip = 90;
  c.calc_advanced_stats(true);
  EXPECT_NEAR(c.zr, 2 * 0.685 - 0.25 * (5 - 0.0075 * 90), kTol);
  FIELDING_STATS plain = c;
  plain.calc_advanced_stats(false);
  EXPECT_NEAR(plain.zr, -0.25 * (5 - 0.0075 * 90), kTol);

  TEST_CONTEXT context;
  context.league.batting_totals.sb = 800;
  context.league.batting_totals.cs = 300;
  context.league.pitching_totals.ip = 1400;
  context.league.fielding_totals[2].pb = 70;
  FIELDING_STATS thrower = fielder(2);
  thrower.ip = 900;
  thrower.sba = 100;
  thrower.rto = 30;
  thrower.pb = 6;
  thrower.calc_advanced_stats(true);
  EXPECT_NEAR(thrower.zr, 20.928636363636365, kTol);
}

}  // namespace
