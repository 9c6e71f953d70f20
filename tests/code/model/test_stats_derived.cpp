// Statistics arithmetic: derived rates of hand-computed lines (including
// zero denominators), adding lines with the innings carry, scaling,
// best-of records, game score and minor-league translation.
#include <gtest/gtest.h>

#include "batting_stats.h"
#include "fielding_stats.h"
#include "pitching_stats.h"
#include "stats_context.h"

namespace {

constexpr double kTol = 1e-6;

BATTING_STATS hand_batting_line()
{
  BATTING_STATS b;
  b.ab = 500;
  b.h = 150;
  b.d = 30;
  b.t = 5;
  b.hr = 20;
  b.bb = 60;
  b.ibb = 5;
  b.hp = 5;
  b.sf = 5;
  b.sh = 2;
  b.k = 100;
  b.sb = 10;
  b.cs = 5;
  b.gdp = 10;
  return b;
}

PITCHING_STATS hand_pitching_line()
{
  PITCHING_STATS p;
  p.ip = 200;
  p.ipf = 1;
  p.er = 70;
  p.r = 75;
  p.hra = 20;
  p.bb = 50;
  p.iw = 3;
  p.ha = 180;
  p.da = 35;
  p.ta = 4;
  p.k = 200;
  p.hp = 5;
  p.ab = 760;
  p.sf = 5;
  p.bf = 820;
  p.g = 30;
  p.gs = 30;
  p.qs = 20;
  p.cg = 2;
  p.rs = 150;
  p.pi = 3000;
  p.w = 15;
  p.l = 8;
  p.gb = 300;
  p.fb = 200;
  return p;
}

TEST(StatsDerived, BattingLineByHand)
{
  BATTING_STATS b = hand_batting_line();
  b.compute_derived();
  EXPECT_EQ(b.pa, 570);  // filled: ab + bb + sf + hp
  EXPECT_EQ(b.s, 95);
  EXPECT_EQ(b.tb, 250);
  EXPECT_EQ(b.ebh, 55);
  struct ROW {
    const char* name;
    double value, expected;
  } rows[] = {
      {"avg", b.avg, 0.3},
      {"obp", b.obp, 215.0 / 570.0},
      {"slg", b.slg, 0.5},
      {"ops", b.ops, 215.0 / 570.0 + 0.5},
      {"iso", b.iso, 0.2},
      {"babip", b.babip, 130.0 / 385.0},
      {"k_pct", b.k_pct, 100.0 / 570.0 * 100.0},
      {"bb_pct", b.bb_pct, 60.0 / 570.0 * 100.0},
      {"rc", b.rc, 95.95804195804196},
      {"rc27", b.rc27, 6.964696593728853},
      {"sbp", b.sbp, 200.0 / 3.0},
  };
  for (const ROW& r : rows) EXPECT_NEAR(r.value, r.expected, kTol) << r.name;
}

TEST(StatsDerived, BattingZeroDenominatorsKeepPreviousValues)
{
  BATTING_STATS b;
  b.bb = 3;
  b.sbp = 55.0;  // sb + cs = 0 keeps it
  b.sf = -1;
  b.compute_derived();
  EXPECT_EQ(b.sf, 0);
  EXPECT_EQ(b.pa, 3);
  EXPECT_DOUBLE_EQ(b.avg, 0.0);
  EXPECT_DOUBLE_EQ(b.obp, 1.0);
  EXPECT_DOUBLE_EQ(b.k_pct, 0.0);
  EXPECT_DOUBLE_EQ(b.babip, 0.0);
  EXPECT_DOUBLE_EQ(b.sbp, 55.0);
  EXPECT_DOUBLE_EQ(b.ops, 1.0);
}

TEST(StatsDerived, PitchingLineByHand)
{
  PITCHING_STATS p = hand_pitching_line();
  p.calc_advanced_stats(nullptr);  // no stats context: fixed FIP constant 3.2, base 4
  const double i = 200.0 + 1.0 / 3.0;
  struct ROW {
    const char* name;
    double value, expected;
  } rows[] = {
      {"era", p.era, 630.0 / i},
      {"whip", p.whip, 230.0 / i},
      {"k9", p.k9, 1800.0 / i},
      {"bb9", p.bb9, 450.0 / i},
      {"h9", p.h9, 1620.0 / i},
      {"hr9", p.hr9, 180.0 / i},
      {"r9", p.r9, 9.0 * 235.0 / i},
      {"kbb", p.kbb, 4.0},
      {"pig", p.pig, 100.0},
      {"qsp", p.qsp, 20.0 / 30.0},
      {"cgp", p.cgp, 2.0 / 30.0},
      {"rsg", p.rsg, 5.0},
      {"gbfbp", p.gbfbp, 0.6},
      {"avg", p.avg, 180.0 / 760.0},
      {"slg", p.slg, 283.0 / 760.0},
      {"obp", p.obp, 235.0 / 820.0},
      {"ops", p.ops, 235.0 / 820.0 + 283.0 / 760.0},
      {"babip", p.babip, 160.0 / 545.0},
      {"winp", p.winp, 15.0 / 23.0},
      {"kp", p.kp, 200.0 * 100.0 / 820.0},
      {"kbbp", p.kbbp, 150.0 * 100.0 / 820.0},
      {"lob_pct", p.lob_pct, 160.0 * 100.0 / 207.0},
      {"fip", p.fip, 3.279866888519135},
      {"fip_minus", p.fip_minus, 81.99667221297837},
      {"era_plus", p.era_plus, 100.0},
  };
  for (const ROW& r : rows) EXPECT_NEAR(r.value, r.expected, kTol) << r.name;
  EXPECT_EQ(p.tb, 283);
}

TEST(StatsDerived, PitchingZeroDenominatorsAndStrandClamp)
{
  PITCHING_STATS empty;
  empty.calc_advanced_stats(nullptr);
  EXPECT_DOUBLE_EQ(empty.era, 0.0);
  EXPECT_DOUBLE_EQ(empty.whip, 0.0);
  EXPECT_DOUBLE_EQ(empty.fip, 0.0);
  EXPECT_DOUBLE_EQ(empty.lob_pct, 0.0);
  EXPECT_DOUBLE_EQ(empty.war, 0.0);  // no games

  PITCHING_STATS p;
  p.ha = 10;
  p.bb = 3;
  p.compute_derived();
  EXPECT_DOUBLE_EQ(p.lob_pct, 100.0);
  p.r = 20;
  p.compute_derived();
  EXPECT_DOUBLE_EQ(p.lob_pct, 0.0);

  // FIP never below zero.
  PITCHING_STATS k_only;
  k_only.ip = 3;
  k_only.k = 9;
  k_only.calc_fip(3.2, 4.0, 1.0);
  EXPECT_DOUBLE_EQ(k_only.fip, 0.0);
}

TEST(StatsDerived, InningsCarryWhenAddingAndScaling)
{
  BASIC_PITCHING_STATS a, b;
  a.ip = 5;
  a.ipf = 2;
  b.ip = 3;
  b.ipf = 2;
  PITCHING_STATS total;
  total.add_game_line(a);
  total.add_game_line(b);
  EXPECT_EQ(total.ip, 9);
  EXPECT_EQ(total.ipf, 1);

  PITCHING_STATS other;
  other.ip = 1;
  other.ipf = 2;
  total.add(other);
  EXPECT_EQ(total.ip, 11);
  EXPECT_EQ(total.ipf, 0);

  PITCHING_STATS scaled;
  scaled.ip = 10;
  scaled.ipf = 2;
  scaled.k = 9;
  scaled.scale(0.5);
  EXPECT_EQ(scaled.ip, 5);
  EXPECT_EQ(scaled.ipf, 1);
  EXPECT_EQ(scaled.k, 5);  // 4.5 rounds away from zero
}

TEST(StatsDerived, AddingCopiesIdsWeightsRatesAndLevels)
{
  BASIC_BATTING_STATS first;
  first.year = 2020;
  first.team_id = 3;
  first.level_id = 1;
  first.pa = 100;
  first.ab = 90;
  first.h = 30;
  first.label.set("A");
  BASIC_BATTING_STATS second = first;
  second.team_id = 4;
  second.level_id = 4;
  second.pa = 300;
  second.label.set("B");
  BATTING_STATS total;
  total.add_game_line(first);
  total.add_game_line(second);
  EXPECT_EQ(total.team_id, 4);
  EXPECT_STREQ(total.label.c_str(), "B");
  EXPECT_EQ(total.pa, 400);
  EXPECT_EQ(total.level_weight, 400);
  EXPECT_DOUBLE_EQ(total.average_level, (100.0 * 1 + 300.0 * 4) / 400.0);

  BATTING_STATS x, y;
  x.pa = 100;
  x.woba = 0.300;
  x.ops_plus = 90;
  y.pa = 300;
  y.woba = 0.400;
  y.ops_plus = 130;
  x.add(y);
  EXPECT_NEAR(x.woba, 0.375, kTol);
  EXPECT_NEAR(x.ops_plus, 120.0, kTol);

  // ERA+ averages as run ratios weighted by innings.
  PITCHING_STATS p, q;
  p.ip = 100;
  p.era_plus = 200;  // ratio 0.5
  q.ip = 100;
  q.era_plus = 100;  // ratio 1.0
  p.add(q);
  EXPECT_NEAR(p.era_plus, 100.0 / 0.75, kTol);
  PITCHING_STATS shut, other;
  shut.ip = 9;
  shut.era_plus = 999;  // ratio 0
  other.ip = 9;
  other.era_plus = 0;  // ratio 999
  shut.add(other);
  EXPECT_NEAR(shut.era_plus, 100.0 / 499.5, kTol);
}

TEST(StatsDerived, ScaleTo162GamesDoublesAnEightyOneGameLine)
{
  BATTING_STATS half = hand_batting_line();
  half.g = 81;
  half.war = 1.6;
  half.compute_derived();
  BATTING_STATS full;
  half.scale_to_162_games(&full);
  EXPECT_EQ(full.g, 162);
  EXPECT_EQ(full.h, 300);
  EXPECT_EQ(full.hr, 40);
  EXPECT_EQ(full.pa, 1140);
  EXPECT_DOUBLE_EQ(full.war, 3.0);  // 3.2 rounded to a whole number
  EXPECT_NEAR(full.avg, 0.3, kTol);

  BATTING_STATS none;
  BATTING_STATS untouched;
  untouched.h = 7;
  none.scale_to_162_games(&untouched);
  EXPECT_EQ(untouched.h, 7);

  BATTING_STATS scaled = hand_batting_line();
  scaled.war = 2.0;
  scaled.scale(0.25);
  EXPECT_EQ(scaled.h, 38);  // 37.5 rounds up
  EXPECT_EQ(scaled.t, 1);   // 1.25
  EXPECT_DOUBLE_EQ(scaled.war, 0.5);
}

TEST(StatsDerived, MinorLeagueLinesTranslated)
{
  BASIC_BATTING_STATS line;
  line.level_id = 3;  // f = 0.8
  line.ab = 400;
  line.h = 100;
  line.hr = 10;
  line.k = 80;
  line.bb = 40;
  line.hp = 5;
  line.sf = 3;
  line.sh = 2;
  BASIC_BATTING_STATS out;
  line.copy_translated(&out);
  EXPECT_EQ(out.h, 80);
  EXPECT_EQ(out.hr, 7);   // 10 x 0.8 x 0.9 = 7.2
  EXPECT_EQ(out.k, 120);  // 80 / 0.8 x 1.2
  EXPECT_EQ(out.bb, 32);
  EXPECT_EQ(out.hp, 4);
  EXPECT_EQ(out.pa, 400 + 32 + 4 + 3 + 2);

  line.level_id = 1;
  line.label.set("top");
  line.copy_translated(&out);
  EXPECT_EQ(out.h, 100);
  EXPECT_STREQ(out.label.c_str(), "top");

  line.level_id = 20;  // 0.95 - 1.0 is below the 0.3 floor
  line.copy_translated(&out);
  EXPECT_EQ(out.h, 30);

  BASIC_PITCHING_STATS pitch;
  pitch.level_id = 3;
  pitch.ip = 10;
  pitch.ipf = 1;
  pitch.ha = 8;
  pitch.hra = 2;
  pitch.k = 10;
  pitch.bb = 4;
  pitch.iw = 1;
  pitch.hp = 1;
  BASIC_PITCHING_STATS pout;
  pitch.copy_translated(&pout);
  EXPECT_EQ(pout.ha, 10);
  EXPECT_EQ(pout.hra, 3);  // 2 / 0.8 / 0.8 = 3.125
  EXPECT_EQ(pout.k, 8);
  EXPECT_EQ(pout.bb, 5);
  EXPECT_EQ(pout.bf, 30 + 1 + 10 + 5 + 1 + 1);
}

TEST(StatsDerived, GameScore)
{
  BASIC_BATTING_STATS line;
  line.ab = 4;
  line.h = 2;
  line.r = 1;
  line.hr = 1;
  line.rbi = 3;
  line.bb = 1;
  EXPECT_EQ(line.game_score(), 16 + 7 + 5 + 21 + 5 - 8);
}

// A world with one league of 162 games.
class ONE_LEAGUE_CONTEXT : public STATS_CONTEXT {
 public:
  ONE_LEAGUE_CONTEXT()
  {
    league.league_id = 1;
    league.games_per_season = 162;
    set_stats_context(this);
  }
  ~ONE_LEAGUE_CONTEXT() override { set_stats_context(nullptr); }
  STATS_LEAGUE_DATA* get_league(int32 id) override { return id == 1 ? &league : nullptr; }
  STATS_LEAGUE_DATA* get_first_league() override { return &league; }
  STATS_LEAGUE_DATA league;
};

TEST(StatsDerived, BestOfRecordsNeedQualifyingPlateAppearances)
{
  ONE_LEAGUE_CONTEXT context;
  for (int pa : {502, 503}) {
    BATTING_STATS line;
    line.league_id = 1;
    line.pa = pa;
    line.ab = pa;
    line.h = pa / 3;
    line.hr = 5;
    line.compute_derived();
    BATTING_STATS best;
    line.keep_best(&best);
    EXPECT_EQ(best.hr, 5);
    EXPECT_DOUBLE_EQ(best.avg, pa == 503 ? line.avg : 0.0) << pa;
  }
  // A line whose league is gone measures against the first league.
  BATTING_STATS orphan;
  orphan.league_id = 77;
  BATTING_STATS best;
  orphan.keep_best(&best);
  EXPECT_EQ(orphan.league_id, 1);

  // Pitching: a reliever's qualifier is a quarter of the games.
  PITCHING_STATS reliever;
  reliever.league_id = 1;
  reliever.g = 60;
  reliever.ip = 41;
  reliever.era = 2.0;
  PITCHING_STATS pbest;
  EXPECT_EQ(reliever.keep_best(&pbest), 40);
  EXPECT_DOUBLE_EQ(pbest.era, 2.0);
  PITCHING_STATS starter;
  starter.league_id = 1;
  starter.g = 30;
  starter.gs = 30;
  starter.ip = 150;
  starter.era = 1.5;
  EXPECT_EQ(starter.keep_best(&pbest), 162);
  EXPECT_DOUBLE_EQ(pbest.era, 2.0);  // not qualified
  EXPECT_EQ(pbest.ip, 150);
}

TEST(StatsDerived, FieldingAddSumsAndDerives)
{
  BASIC_FIELDING_STATS a;
  a.position = 6;
  a.ip = 50;
  a.ipf = 2;
  a.tc = 100;
  a.e = 4;
  a.a = 60;
  a.po = 36;
  a.plays = 100;
  a.plays_base = 100;
  BASIC_FIELDING_STATS b = a;
  b.ipf = 1;
  FIELDING_STATS total;
  total.add_game_line(a);
  total.add_game_line(b);
  EXPECT_EQ(total.ip, 101);
  EXPECT_EQ(total.ipf, 0);
  EXPECT_EQ(total.tc, 200);
  EXPECT_DOUBLE_EQ(total.pct, 0.96);
  EXPECT_NEAR(total.range, 9.0 * 192 / 101.0, kTol);
  // Without a league each line scores o x (plays - plays_base - roe) = 0.
  EXPECT_NEAR(total.zr, 0.0, kTol);
  EXPECT_NEAR(total.eff, 1.0, kTol);
}

}  // namespace
