// A league of average players reproduces the league it was given: over
// thousands of whole games with the whole engine, the rates per plate
// appearance and per game land within 5 % of the league's totals.
// VARO_LEAGUE_RATE_GAMES sets the number of games (default 6,000),
// VARO_LEAGUE_CALIBRATION_GAMES the games of a calibration season (2,430).
//
// The league is one that calibrates its modifiers on its own totals, as
// every preseason does: seasons simulated with the engine, each event's
// modifier corrected by target over simulated, four passes, the home-run
// modifier then lowered by 4 %. The environment of every game is the
// league's totals with those modifiers. Its totals are made from the
// average player's own rates.
// Because the modifiers are fitted first, a chance that is off by a constant
// factor is corrected away here; the hand-worked chances of test_pa_result
// (modifiers at 1.0) are what catch such a fault.
//
// Expected values: the totals per plate appearance as the league counts
// them (AB + BB + HBP); OBP adds the games' sacrifice flies. Runs have no
// total in the league: the expected runs are the base runs of the league's
// events (with the running game its modifiers set: stolen bases, caught
// stealing, double plays) over the plate appearances the games had. Stolen bases and errors
// have no rate either: the calibration sets their modifiers only from an
// era's line, which a league on its own totals has not; they are printed
// beside the league's modifiers and checked for being present. The output
// also gives the base runs of the measured events, the running game, the
// runners' advancement on singles and doubles and, per result code, the
// first drawing of each plate appearance against the result played.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "test_whole_games_support.h"

using namespace whole_games;

namespace {

struct RATE_ROW {
  const char* name;
  double expected;
  double measured;
  bool checked;            // within 5 %
  const char* note = "";  // what is known to move this rate
};

// Base runs of a line (per plate appearance values work the same), the
// full form with the outs and bases of the running game: caught stealing
// and double plays take runners off, stolen bases move them.
struct RUNNING_GAME {
  double sb = 0, cs = 0, gdp = 0, ibb = 0;
};
double base_runs(double h, double d, double t, double hr, double bb, double hbp, double ab, const RUNNING_GAME& run)
{
  const double singles = h - d - t - hr;
  const double tb = singles + 2 * d + 3 * t + 4 * hr;
  const double a = h + bb + hbp - hr - run.cs - run.gdp;
  const double b = (1.4 * tb - 0.6 * h - 3 * hr + 0.1 * (bb + hbp - run.ibb) + 0.9 * (run.sb - run.cs - run.gdp)) * 1.1;
  const double c = ab - h + run.cs + run.gdp;
  return b + c > 0 ? a * b / (b + c) + hr : 0.0;
}

// Where the plate appearances' results came from: the first drawing of each
// plate appearance against its final result, and the redrawings between.
struct ORIGINS {
  long first[PA_RESULT_KINDS] = {};       // first drawing of the plate appearance
  long final_result[PA_RESULT_KINDS] = {};  // result the handler played
  long changed_to[PA_RESULT_KINDS] = {};  // final result differs from the first drawing
  long redraws = 0, count_adjusted = 0;
  long by_meeting[4] = {};  // first drawings by the batter's meetings with the pitcher (0, 1, 2, 3+)
  long designated = 0;      // first drawings of a designated or pinch hitter
  // Runners' advancement on singles and doubles: [kind][from base] ->
  // chances, and how many reached home (scored) or third.
  long advance_chances[2][3] = {}, advance_home[2][3] = {}, advance_third[2][3] = {};
  // Of those singles with a runner on second: the runners held (their
  // extra-base attempt cut to a tenth) and the infield singles (none).
  long second_held = 0, second_infield = 0;
  int current_first = -1;
};
ORIGINS origins;
void (*chained_decide)(GAME*, bool, int) = nullptr;
PLAY_HOOKS::HANDLER chained_handlers[PA_RESULT_KINDS] = {};

void watching_decide(GAME* game, bool behind, int mode)
{
  const bool first = game->pitches.this_pa.records.empty() && !game->pitches.has_current && game->balls == 0 &&
                     game->strikes == 0 && origins.current_first < 0;
  chained_decide(game, behind, mode);
  if (first) {
    if (const GAME::SUB_PLAYER_MARKS* m = game->get_sub_marks(game->batter, false))
      ++origins.by_meeting[std::min<int>(m->times_faced_pitcher, 3)];
    else
      ++origins.by_meeting[0];
    if (const GAME_PLAYER_STATE* st = game->find_player_state(game->batter))
      if (st->game_position == 10 || st->game_position == 11)
        ++origins.designated;
    origins.current_first = game->pa_result;
    if (game->pa_result >= 0 && game->pa_result < PA_RESULT_KINDS)
      ++origins.first[game->pa_result];
  } else {
    ++origins.redraws;
    if (behind)
      ++origins.count_adjusted;
  }
}
void watching_handler(GAME* game)
{
  const int r = game->pa_result;
  ++origins.final_result[r];
  const int f = origins.current_first;
  const bool same = f == r || (f == PA_OUT_IN_PLAY && (r == PA_GROUND_OUT || r == PA_FLY_OUT));
  if (!same)
    ++origins.changed_to[r];
  origins.current_first = -1;
  const int kind = r == PA_SINGLE ? 0 : r == PA_DOUBLE ? 1 : -1;
  PLAYER* before[3] = {game->runners[0], game->runners[1], game->runners[2]};
  const int outs = game->outs;
  chained_handlers[r](game);
  if (kind < 0 || outs == 2)
    return;
  if (kind == 0 && before[1]) {
    origins.second_held += game->runners_hold ? 1 : 0;
    origins.second_infield += game->infield_hit_candidate ? 1 : 0;
  }
  for (int b = 0; b < 3; ++b) {
    if (!before[b])
      continue;
    ++origins.advance_chances[kind][b];
    for (int i = 0; i < game->scoring_runners.count; ++i)
      if (game->scoring_runners.get(i) == before[b])
        ++origins.advance_home[kind][b];
    if (game->runners[2] == before[b])
      ++origins.advance_third[kind][b];
  }
}

}  // namespace

class LeagueRatesTest : public AverageLeagueFixture {};

TEST_F(LeagueRatesTest, AverageLeagueReproducesItsEnvironment)
{
  // 6,000 games: triples and hit batsmen, the rarest events, come to about
  // 3,000 each, so that the sampling error stays well inside 5 %.
  const int games = game_count("VARO_LEAGUE_RATE_GAMES", 6000);
  const int season = game_count("VARO_LEAGUE_CALIBRATION_GAMES", 2430);
  PLAY_HOOKS::report_error = [](const char*) {};
  // The league's modifiers from its own totals, as every preseason sets
  // them; the games below are played with them.
  calibrate_total_modifiers(season);
  origins = ORIGINS();
  chained_decide = PLAY_HOOKS::decide_pa_result;
  PLAY_HOOKS::decide_pa_result = watching_decide;
  for (int r = 0; r < PA_RESULT_KINDS; ++r) {
    chained_handlers[r] = PLAY_HOOKS::result_handlers[r];
    if (chained_handlers[r])
      PLAY_HOOKS::result_handlers[r] = watching_handler;
  }
  SIDE_TOTALS sum;
  long runs = 0, errors = 0, sb = 0, cs = 0, attempts = 0, caught = 0;
  LEAGUE_ENVIRONMENT env;
  for (int g = 0; g < games; ++g) {
    GAME* game = new_game(50000u + static_cast<uint32>(g));
    if (g == 0)
      env = game->environment;
    play_to_end(game);
    ASSERT_TRUE(game->game_over) << "seed " << 50000 + g;
    attempts += game->steal_attempts;
    caught += game->caught_stealing;
    for (int t = 0; t < 2; ++t) {
      const SIDE_TOTALS s = side_totals(game, t);
      sum.pa += s.pa;
      sum.ab += s.ab;
      sum.h += s.h;
      sum.d += s.d;
      sum.t += s.t;
      sum.hr += s.hr;
      sum.bb += s.bb;
      sum.ibb += s.ibb;
      sum.k += s.k;
      sum.hp += s.hp;
      sum.ci += s.ci;
      sum.sf += s.sf;
      sum.sh += s.sh;
      sb += s.sb;
      cs += s.cs;
      sum.gdp += s.gdp;
      sum.wp += s.wp;
      sum.bk += s.bk;
      sum.r += game->left_on_base[t];  // left on base
      errors += game->get_errors(t);
      runs += game->get_runs(t);
    }
    delete game;
  }
  PLAY_HOOKS::report_error = nullptr;
  PLAY_HOOKS::decide_pa_result = chained_decide;
  for (int r = 0; r < PA_RESULT_KINDS; ++r)
    if (chained_handlers[r])
      PLAY_HOOKS::result_handlers[r] = chained_handlers[r];

  // The environment is the league's: its rates are the totals', its
  // factors the calibrated modifiers.
  const LEAGUE* lg = league();
  EXPECT_NEAR(env.walk_rate, rates.walk, 1e-4);
  EXPECT_NEAR(env.strikeout_rate, rates.strikeout, 1e-4);
  EXPECT_NEAR(env.home_run_rate, rates.home_run, 1e-4);
  EXPECT_NEAR(env.babip, rates.babip, 1e-4);
  EXPECT_DOUBLE_EQ(env.home_run_factor, lg->league_totals_mod_hr);
  EXPECT_DOUBLE_EQ(env.hit_factor, lg->league_totals_mod_h);
  EXPECT_DOUBLE_EQ(env.double_factor, lg->league_totals_mod_d);

  // Expected: the league's totals, per plate appearance as the league
  // counts them (AB + BB + HBP); OBP adds the sacrifice flies the games had.
  const BATTING_TOTALS target = league_targets(lg);
  const double tpa = target.pa();
  const double h = target.h / tpa, d = target.d / tpa, t = target.t / tpa, hr = target.hr / tpa;
  const double bb = target.bb / tpa, hbp = target.hp / tpa, k = target.k / tpa, ab = target.ab / tpa;
  const double tb = h + d + 2 * t + 3 * hr;
  const double mpa = static_cast<double>(sum.ab) + sum.bb + sum.hp;
  const double sf = sum.sf / mpa;
  const double game_count_d = games;
  // Runs: the league records none; the runs its events make by the
  // base-runs estimate, with the running game its modifiers set (stolen
  // bases, caught stealing, double plays, intentional walks as played),
  // over the plate appearances the games had.
  const RUNNING_GAME running{sb / mpa, cs / mpa, sum.gdp / mpa, sum.ibb / mpa};
  const RUNNING_GAME running_total{static_cast<double>(sb), static_cast<double>(cs), static_cast<double>(sum.gdp),
                                   static_cast<double>(sum.ibb)};
  const double runs_expected = base_runs(h, d, t, hr, bb, hbp, ab, running) * mpa / game_count_d;

  const double mh = sum.h, mab = sum.ab;
  const double mtb = sum.h + sum.d + 2.0 * sum.t + 3.0 * sum.hr;
  const RATE_ROW rows[] = {
      {"runs per game", runs_expected, runs / game_count_d, true,
       ": the runs the games make from their events, against the base runs of the league's events"},
      {"  by base runs", base_runs(mh, sum.d, sum.t, sum.hr, sum.bb, sum.hp, mab, running_total) / game_count_d, runs / game_count_d,
       false},
      {"AVG", h / ab, mh / mab, true},
      {"OBP", (h + bb + hbp) / (1 + sf), (mh + sum.bb + sum.hp) / (mpa + sum.sf), true},
      {"SLG", tb / ab, mtb / mab, true},
      {"K per PA", k, sum.k / mpa, true},
      {"BB per PA", bb, sum.bb / mpa, true},
      {"HBP per PA", hbp, sum.hp / mpa, true},
      {"HR per PA", hr, sum.hr / mpa, true, ": the calibration's last step lowers the home-run modifier by 4 %"},
      {"2B per PA", d, sum.d / mpa, true},
      {"3B per PA", t, sum.t / mpa, true},
      {"SB per game", 0.0, sb / game_count_d, false},
      {"CS per game", 0.0, cs / game_count_d, false},
      {"errors per game", 0.0, errors / game_count_d, false},
  };
  printf("%d games, %.0f plate appearances (%.1f per game), %.2f%% sacrifices, %ld intentional walks\n", games,
         static_cast<double>(sum.pa), sum.pa / game_count_d, 100.0 * (sum.sf + sum.sh) / sum.pa,
         static_cast<long>(sum.ibb));
  printf("modifiers after %d-game seasons: H %.3f 2B %.3f 3B %.3f HR %.3f BB %.3f HBP %.3f K %.3f\n", season,
         lg->league_totals_mod_h, lg->league_totals_mod_d, lg->league_totals_mod_t, lg->league_totals_mod_hr,
         lg->league_totals_mod_bb, lg->league_totals_mod_hp, lg->league_totals_mod_k);
  printf("per game: %.3f double plays grounded into, %.3f wild pitches, %.3f balks, %.3f sacrifice flies, %.3f "
         "sacrifice bunts, %.3f left on base\n",
         sum.gdp / game_count_d, sum.wp / game_count_d, sum.bk / game_count_d, sum.sf / game_count_d,
         sum.sh / game_count_d, sum.r / game_count_d);
  printf("steal attempts %.3f per game, %.3f caught (the steal resolution's own counts)\n", attempts / game_count_d,
         caught / game_count_d);
  printf("league sb attempt modifier %.2f, sb success modifier %.2f, error modifier %.2f\n",
         league()->sb_attempt_modifier, league()->sb_success_modifier, league()->error_modifier);
  printf("%-16s %10s %10s %8s\n", "rate", "expected", "measured", "diff");
  for (const RATE_ROW& r : rows) {
    const double diff = r.expected > 0 ? 100.0 * (r.measured - r.expected) / r.expected : 0.0;
    printf("%-16s %10.4f %10.4f %7.1f%%%s\n", r.name, r.expected, r.measured, diff, r.checked ? "" : "  (shown)");
  }
  for (const RATE_ROW& r : rows) {
    if (!r.checked)
      continue;
    EXPECT_NEAR(r.measured, r.expected, 0.05 * r.expected) << r.name << r.note;
  }
  // How the results came about: first drawings against the results played.
  printf("results: code first-drawing played (changed from another drawing); %ld redrawings, %ld count-adjusted\n",
         origins.redraws, origins.count_adjusted);
  for (int r = 1; r < PA_RESULT_KINDS; ++r)
    printf("  %2d %8ld %8ld (%ld)\n", r, origins.first[r], origins.final_result[r], origins.changed_to[r]);
  printf("first drawings by meeting with the pitcher: %ld first, %ld second, %ld third, %ld later; %ld of a DH "
         "or pinch hitter\n",
         origins.by_meeting[0], origins.by_meeting[1], origins.by_meeting[2], origins.by_meeting[3], origins.designated);
  for (int kind = 0; kind < 2; ++kind)
    for (int b = 0; b < 2; ++b)
      printf("%s, runner on %s (fewer than two outs): %ld, %.1f%% scored, %.1f%% to third\n",
             kind ? "doubles" : "singles", b ? "second" : "first", origins.advance_chances[kind][b],
             100.0 * origins.advance_home[kind][b] / std::max(1L, origins.advance_chances[kind][b]),
             100.0 * origins.advance_third[kind][b] / std::max(1L, origins.advance_chances[kind][b]));
  printf("singles with a runner on second (fewer than two outs): %.1f%% with the runners held, %.1f%% infield "
         "singles\n",
         100.0 * origins.second_held / std::max(1L, origins.advance_chances[0][1]),
         100.0 * origins.second_infield / std::max(1L, origins.advance_chances[0][1]));
  // Stolen bases and errors happen in a league of average players.
  EXPECT_GT(sb, 0);
  EXPECT_GT(errors, 0);
}


// Which league option derives the environment from the average ratings:
// "automatically control the in-game engine". A league that calibrates its
// modifiers (auto-calc) plays with those modifiers and its own totals.
TEST(LeagueEnvironmentOption, AutoCalcKeepsModifiersEngineControlRecalibrates)
{
  LEAGUE league;
  league.league_totals_ab = 5500;
  league.league_totals_h = 1400;
  league.league_totals_d = 280;
  league.league_totals_t = 30;
  league.league_totals_hr = 150;
  league.league_totals_bb = 500;
  league.league_totals_hp = 50;
  league.league_totals_k = 1200;
  league.league_totals_pa = 6050;
  league.league_totals_babip = 0.295;
  league.avg_rating_contact = league.avg_rating_gap = league.avg_rating_power = 100;
  league.avg_rating_eye = league.avg_rating_strikeouts = 100;
  league.avg_rating_stuff = league.avg_rating_movement = league.avg_rating_control = 100;
  league.league_totals_mod_hr = 0.8;
  league.league_totals_mod_h = 1.1;
  const double E = 550 + 6050 - 500 - 50;  // AB x 0.1 + PA - BB - HBP

  league.auto_calc_modifiers = 1;
  league.auto_in_game_engine = 0;
  LEAGUE_ENVIRONMENT e;
  compute_league_environment(&league, false, &e);
  EXPECT_DOUBLE_EQ(e.home_run_factor, 0.8);
  EXPECT_DOUBLE_EQ(e.hit_factor, 1.1);
  EXPECT_DOUBLE_EQ(e.home_run_rate, 150 / E);
  EXPECT_DOUBLE_EQ(e.walk_rate, 500.0 / 6050.0);

  league.auto_in_game_engine = 1;
  compute_league_environment(&league, false, &e);
  EXPECT_DOUBLE_EQ(e.home_run_factor, 1.0);
  EXPECT_DOUBLE_EQ(e.hit_factor, 1.0);
  EXPECT_NE(e.home_run_rate, 150 / E);
}
