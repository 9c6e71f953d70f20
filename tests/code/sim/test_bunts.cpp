// Bunts: the take, the missed and the foul bunt, who fields a bunt, the
// pop-up and its double plays, the squeeze, the sacrifice with the play on
// the lead runner, the bunt for a hit, and the plate appearance the bunt
// closes.
#include <cmath>
#include <cstring>
#include <set>
#include <vector>

#include "bases_outs.h"
#include "bunts.h"
#include "field_locations.h"
#include "fielder_choice.h"
#include "fielding_errors.h"
#include "league.h"
#include "narration.h"
#include "pitch_selection.h"
#include "play_resolution.h"
#include "prepitch_decisions.h"
#include "process_play.h"
#include "random_numbers.h"
#include "scheduled_game.h"
#include "support/play_situation.h"

using namespace step_test;
using play_test::events;

namespace {

// Player values: the batter's and every runner's.
BUNT_PLAYER_VALUES batter_values;
int runner_speed = 100;
PLAYER* current_batter = nullptr;
void player_values(const GAME*, const PLAYER* player, BUNT_PLAYER_VALUES* v)
{
  if (player == current_batter) {
    *v = batter_values;
  } else {
    *v = BUNT_PLAYER_VALUES();
    v->speed = runner_speed;
  }
}

double sac_modifier = 1.0;
double sac_bunt_modifier(const GAME*) { return sac_modifier; }
int bunting = 100;
int bunting_success() { return bunting; }
int bunt_for_hit = 100;
int bunt_for_hit_success() { return bunt_for_hit; }

// The steal resolution of a missed squeeze: 0 nothing, 1 the runner
// scores, 2 he is caught at the plate.
int steal_outcome = 0;
int steal_calls = 0;
bool steal_stub(GAME* game)
{
  ++steal_calls;
  if (steal_outcome == 1) {
    game->advance_runner(2, 1, true);
    return true;
  }
  if (steal_outcome == 2) {
    game->runners[2] = nullptr;
    game->add_out();
    return true;
  }
  return false;
}

int league_sacrifices = 0;
void sacrifice_tally(GAME*) { ++league_sacrifices; }

int rating_value = 100;
int position_rating(const GAME*, int, bool) { return rating_value; }
int throwing_percent = 0;
int throwing_frequency() { return throwing_percent; }

std::vector<int> record_kinds;
void record_check(GAME*, PLAYER*, int kind) { record_kinds.push_back(kind); }
int markers = 0;
void marker(GAME*, int, int32) { ++markers; }

constexpr int SURE = 10000000;

}  // namespace

class BuntsTest : public PlaySituationFixture {
 protected:
  void before_game() override
  {
    BUNT_SERVICES::player_values = player_values;
    BUNT_SERVICES::sac_bunt_modifier = sac_bunt_modifier;
    BUNT_SERVICES::bunting_success = bunting_success;
    BUNT_SERVICES::bunt_for_hit_success = bunt_for_hit_success;
    BUNT_SERVICES::resolve_steal_attempts = steal_stub;
    BUNT_SERVICES::league_sacrifice_tally = sacrifice_tally;
    FIELDER_CHOICE_SERVICES::position_rating = position_rating;
    FIELDING_ERROR_SERVICES::throwing_error_frequency = throwing_frequency;
    BASES_SERVICES::check_game_records = record_check;
    BASES_SERVICES::place_ball_marker = marker;
  }
  void SetUp() override
  {
    PlaySituationFixture::SetUp();
    scheduled.game_type = 1;
    current_batter = game->batter;
    get_thread_rng()->seed(7);
    fresh();
  }
  void TearDown() override
  {
    BUNT_SERVICES::player_values = nullptr;
    BUNT_SERVICES::sac_bunt_modifier = nullptr;
    BUNT_SERVICES::bunting_success = nullptr;
    BUNT_SERVICES::bunt_for_hit_success = nullptr;
    BUNT_SERVICES::resolve_steal_attempts = nullptr;
    BUNT_SERVICES::league_sacrifice_tally = nullptr;
    FIELDER_CHOICE_SERVICES::position_rating = nullptr;
    FIELDING_ERROR_SERVICES::throwing_error_frequency = nullptr;
    BASES_SERVICES::check_game_records = nullptr;
    BASES_SERVICES::place_ball_marker = nullptr;
    uninstall_play_resolution();
    PlaySituationFixture::TearDown();
  }
  // A new pitch to the batter: nobody on, nobody out, a called strike
  // thrown, neutral values.
  void fresh()
  {
    events.clear();
    record_kinds.clear();
    put_runners(0, 0, 0);
    for (int b = 0; b < 3; ++b)
      game->runner_going[b] = game->runner_stealing[b] = game->runner_breaks[b] = 0;
    game->outs = game->balls = game->strikes = 0;
    game->scoring_runners.remove_all();
    game->error_on_play = 0;
    game->no_rbi_on_play = 0;
    game->sacrifice = 0;
    game->infield_hit = game->infield_hit_candidate = 0;
    game->pa_complete = 0;
    game->pa_result_stale = 0;
    game->pa_result = PA_OUT_IN_PLAY;
    game->play_difficulty = 0;
    game->infield_alignment = IF_NORMAL;
    game->outfield_alignment = OF_NORMAL;
    game->holding_runner = 0;
    game->offense_order = OFFENSE_BUNT;
    game->defense_order = 1;
    game->double_plays[0] = game->double_plays[1] = 0;
    game->half_inning_left_on_base = 0;
    std::memset(game->position_fielding, 0, sizeof(game->position_fielding));
    scheduled.innings = 3;
    scheduled.runs0 = scheduled.runs1 = 0;
    batter_values = BUNT_PLAYER_VALUES();
    batter_values.sacrifice_bunt = 250;
    batter_values.bunt_for_hit = 100;
    batter_values.avoid_k = 0;
    batter_values.speed = 100;
    runner_speed = 100;
    sac_modifier = 1.0;
    bunting = bunt_for_hit = 100;
    steal_outcome = steal_calls = 0;
    league_sacrifices = 0;
    rating_value = 100;
    throwing_percent = 0;
    markers = 0;
    throw_pitch(PITCH_RESULT_CALLED_STRIKE);
  }
  void throw_pitch(int result)
  {
    PITCH_RECORD* pitch = game->start_new_pitch();
    set_pitch_result(*pitch, result);
    game->pitch_result = result;
  }
  std::vector<int> bunt_event()
  {
    const std::vector<int>* e = play_test::find_event(PLAY_EVENT_BUNT);
    return e ? std::vector<int>{(*e)[1], (*e)[2], (*e)[3]} : std::vector<int>();
  }
  bool has_event(int kind) { return play_test::has_event(kind); }
  int putouts(int p) { return game->position_fielding[p][PF_PUTOUTS]; }
  int assists(int p) { return game->position_fielding[p][PF_ASSISTS]; }
  int dps(int p) { return game->position_fielding[p][PF_DOUBLE_PLAYS]; }
  BASIC_BATTING_STATS& line() { return *game->batter->current_game_batting_line; }

};

TEST(DeeperLocation, StepsAwayFromThePlateAndEndsBeyondTheFence)
{
  const int pairs[][2] = {{0, 27}, {1, 0},   {11, 5},  {14, 77}, {21, 18}, {47, 81}, {50, 88},
                          {71, 89}, {78, 8}, {79, 79}, {85, 85}, {86, 78}, {87, 26}, {88, 88},
                          {120, 120}, {-1, -1}};
  for (const auto& p : pairs)
    EXPECT_EQ(deeper_location(p[0]), p[1]) << p[0];
  // Repeated, every field spot reaches a code beyond the fence.
  for (int code = 0; code <= 87; ++code) {
    int c = code;
    int steps = 0;
    while (c < 79 && steps < 30) {
      c = deeper_location(c);
      ++steps;
    }
    EXPECT_GE(c, 79) << code;
  }
}

TEST_F(BuntsTest, TakesMissesAndTheRunnerOnASqueeze)
{
  struct CASE {
    const char* name;
    int order;
    int defense;
    int thrown;
    int balls, strikes, outs;
    int third;          // runner on third
    int steal;          // steal stub outcome
    bool answer;
    int pitch_after;
    std::vector<int> event;  // 1027's values; empty: none
    int pa_result;           // -9: unchanged
    int outs_after;
    bool complete;
    bool stale;
    int catcher_dp;
  };
  const CASE cases[] = {
      {"pitch out: the batter takes", OFFENSE_BUNT, DEFENSE_PITCH_OUT, 0, 1, 0, 0, 0, 0, false, 0, {0, 0, 0}, -9, 0,
       false, false, 0},
      {"ball four taken: a walk", OFFENSE_SAFETY_SQUEEZE, DEFENSE_PITCH_OUT, 0, 3, 1, 0, 0, 0, true, 0, {0, 0, 0},
       PA_WALK, 0, true, true, 0},
      {"squeeze into a pitch out: missed, runner scores", OFFENSE_SQUEEZE, DEFENSE_PITCH_OUT, 0, 0, 0, 0, 1, 1, true,
       1, {}, -9, 0, false, true, 0},
      {"missed with one strike, runner caught", OFFENSE_SQUEEZE, DEFENSE_PITCH_OUT, 0, 0, 1, 0, 1, 2, true, 1, {},
       -9, 1, false, true, 0},
      {"strike three, runner caught: strikeout double play", OFFENSE_SQUEEZE, DEFENSE_PITCH_OUT, 0, 0, 2, 0, 1, 2,
       true, 1, {1, 2, 0}, PA_STRIKEOUT, 2, true, true, 1},
      {"strike three, runner scores", OFFENSE_SQUEEZE, DEFENSE_PITCH_OUT, 0, 0, 2, 1, 1, 1, true, 1, {1, 3, 0},
       PA_STRIKEOUT, 2, true, true, 0},
      {"strike three with two outs: out at once", OFFENSE_SQUEEZE, DEFENSE_PITCH_OUT, 0, 0, 2, 2, 1, 1, true, 1,
       {1, 1, 0}, PA_STRIKEOUT, 3, true, true, 0},
      {"runner caught for the third out: no strike three", OFFENSE_SQUEEZE, DEFENSE_PITCH_OUT, 0, 0, 1, 2, 1, 2, true,
       1, {}, -9, 3, false, true, 0},
      {"a ball taken by a patient batter", OFFENSE_BUNT, 1, 0, 2, 1, 0, 0, 0, false, 0, {0, 0, 0}, -9, 0, false,
       false, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    throw_pitch(c.thrown);
    game->offense_order = c.order;
    game->defense_order = c.defense;
    game->balls = c.balls;
    game->strikes = c.strikes;
    game->outs = c.outs;
    put_runners(0, 0, c.third);
    if (c.third)
      game->runner_going[2] = game->runner_stealing[2] = 1;
    steal_outcome = c.steal;
    batter_values.avoid_k = 301;  // takes every ball
    const int putouts_before = putouts(2);
    EXPECT_EQ(game->resolve_bunt(), c.answer);
    EXPECT_EQ(game->pitch_result, c.pitch_after);
    EXPECT_EQ(bunt_event(), c.event);
    if (c.pa_result != -9) {
      EXPECT_EQ(game->pa_result, c.pa_result);
    }
    EXPECT_EQ(game->outs, c.outs_after);
    EXPECT_EQ(game->pa_complete != 0, c.complete);
    EXPECT_EQ(game->pa_result_stale != 0, c.stale);
    EXPECT_EQ(dps(2), c.catcher_dp);
    EXPECT_EQ(game->double_plays[1], c.catcher_dp);
    EXPECT_EQ(game->bunt_attempted, 1);
    EXPECT_EQ(game->bunt_on_play, 1);
    if (c.pa_result == PA_STRIKEOUT) {
      EXPECT_EQ(putouts(2), putouts_before + 1);
      EXPECT_TRUE(has_event(PLAY_EVENT_STRIKEOUT));
    }
    if (c.pa_result == PA_WALK) {
      EXPECT_EQ(on_base(0), 9);
    }
    // A runner going is only played out on a squeeze.
    EXPECT_EQ(steal_calls, c.third && !(c.strikes == 2 && c.outs == 2) ? 1 : 0);
  }
}

TEST_F(BuntsTest, MissAndFoulChancesFollowTheBuntRating)
{
  struct CASE {
    const char* name;
    double modifier;
    int bunt_rating;
    int thrown;
    bool bases_empty_bunt;  // "Bunt for Hit" with the bases empty
    double miss;            // expected share of missed bunts
    double foul;            // expected share of fouls among the rest
  };
  const CASE cases[] = {
      {"strike, B 1", 1.0, 1, PITCH_RESULT_CALLED_STRIKE, false, 798.0 / 7000, 2998.0 / 7000},
      {"ball, B 100", 1.0, 100, PITCH_RESULT_BALL, false, 1100.0 / 7000, 3800.0 / 7000},
      {"bases empty, B 250", 1.0, 250, PITCH_RESULT_CALLED_STRIKE, true, 1300.0 / 7000, 3000.0 / 7000},
      {"no league scale: at most one half", 0.0, 1, PITCH_RESULT_CALLED_STRIKE, false, 0.5, 0.5},
  };
  const int trials = 3000;
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    int missed = 0, fouled = 0, rest = 0;
    for (int i = 0; i < trials; ++i) {
      fresh();
      sac_modifier = c.modifier;
      batter_values.sacrifice_bunt = c.bunt_rating;
      batter_values.avoid_k = -200;  // never takes
      throw_pitch(c.thrown);
      if (!c.bases_empty_bunt) {
        put_runners(1, 0, 0);
        game->offense_order = OFFENSE_BUNT;
      }
      game->resolve_bunt();
      const std::vector<int> e = bunt_event();
      ASSERT_FALSE(e.empty());
      if (e[0] == BUNT_EVENT_MISSED)
        ++missed;
      else if (e[0] == BUNT_EVENT_FOUL)
        ++fouled;
      else
        ++rest;
    }
    const double miss = static_cast<double>(missed) / trials;
    const double se_miss = std::sqrt(c.miss * (1 - c.miss) / trials);
    EXPECT_NEAR(miss, c.miss, 3 * se_miss + 0.005);
    const int others = fouled + rest;
    const double foul = static_cast<double>(fouled) / others;
    const double se_foul = std::sqrt(c.foul * (1 - c.foul) / others);
    EXPECT_NEAR(foul, c.foul, 3 * se_foul + 0.005);
  }
}

TEST_F(BuntsTest, FoulBuntCountsAFoulOrEndsOnStrikeThree)
{
  struct CASE {
    const char* name;
    int strikes;
    bool stale_before;  // the redraw flag was already set
  };
  const CASE cases[] = {
      {"one strike: a foul", 1, false},
      {"two strikes: strikeout", 2, false},
      {"two strikes, redraw flag set: still a strikeout", 2, true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    bool seen = false;
    for (int seed = 1; seed < 400 && !seen; ++seed) {
      fresh();
      get_thread_rng()->seed(seed);
      sac_modifier = 0.0;  // fouls half the time
      batter_values.sacrifice_bunt = 1;
      game->strikes = c.strikes;
      game->pa_result_stale = c.stale_before ? 1 : 0;
      const int k_before = line().k;
      const bool answer = game->resolve_bunt();
      const std::vector<int> e = bunt_event();
      if (e.empty() || e[0] != BUNT_EVENT_FOUL)
        continue;
      seen = true;
      EXPECT_EQ(game->batted_ball_type, 0);
      EXPECT_TRUE(game->ball_location == BUNT_FOUL_AT_PLATE || is_foul_location(game->ball_location) ||
                  game->ball_location < 79)
          << game->ball_location;
      EXPECT_EQ(markers, 1);
      EXPECT_EQ(game->pa_result_stale, 1);
      if (c.strikes < 2) {
        EXPECT_FALSE(answer);
        EXPECT_EQ(e[1], 0);
        EXPECT_EQ(game->pitch_result, PITCH_RESULT_FOUL);
        EXPECT_EQ(game->outs, 0);
        EXPECT_EQ(game->pa_complete, 0);
      } else {
        EXPECT_TRUE(answer);
        EXPECT_EQ(e[1], 1);
        EXPECT_EQ(game->pitch_result, PITCH_RESULT_PA_ENDS);
        EXPECT_EQ(game->pa_result, PA_STRIKEOUT);
        EXPECT_EQ(game->outs, 1);
        EXPECT_EQ(putouts(2), 1);
        EXPECT_EQ(line().k, k_before + 1);
        EXPECT_EQ(game->pa_complete, 1);
      }
    }
    EXPECT_TRUE(seen);
  }
}

TEST_F(BuntsTest, WhoFieldsTheBunt)
{
  struct CASE {
    const char* name;
    int alignment;
    double pitcher, catcher, first, third;  // expected shares
    bool placed_possible;
  };
  // Normal depth: r = U(1..1025) alone (the middle infielders stay back, so
  // the last nine go to the pitcher too).
  const CASE cases[] = {
      {"normal", IF_NORMAL, 485.0 / 1025, 162.0 / 1025, 209.0 / 1025, 169.0 / 1025, false},
  };
  const int trials = 20000;
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    game->infield_alignment = c.alignment;
    int by[7] = {};
    std::set<int> pitcher_spots;
    int placed = 0;
    for (int i = 0; i < trials; ++i) {
      placed += choose_bunt_fielder(game, batter_values) ? 1 : 0;
      ASSERT_GE(game->fielder, 1);
      ASSERT_LE(game->fielder, 6);
      ++by[game->fielder];
      if (game->fielder == 1)
        pitcher_spots.insert(game->ball_location);
      if (game->fielder == 2) {
        EXPECT_TRUE(game->ball_location == 8 || game->ball_location == 10);
      }
    }
    const auto near = [&](int count, double share) {
      EXPECT_NEAR(static_cast<double>(count) / trials, share, 3 * std::sqrt(share * (1 - share) / trials));
    };
    near(by[1], c.pitcher);
    near(by[2], c.catcher);
    near(by[3], c.first);
    near(by[5], c.third);
    EXPECT_EQ(placed > 0, c.placed_possible);
    EXPECT_EQ(pitcher_spots, (std::set<int>{0, 1, 2, 3, 87}));
  }

  // Corners back: the placed bunts and the corners' share go to the pitcher.
  fresh();
  game->infield_alignment = IF_DEEP;
  ASSERT_TRUE(is_playing_back(game, 3));
  ASSERT_TRUE(is_playing_back(game, 5));
  batter_values.bunt_for_hit = 250;
  batter_values.intelligence = 250;
  int placed = 0, corners = 0;
  for (int i = 0; i < 5000; ++i) {
    if (choose_bunt_fielder(game, batter_values)) {
      ++placed;
      EXPECT_EQ(game->fielder, 1);
    }
    corners += game->fielder == 3 || game->fielder == 5 ? 1 : 0;
  }
  EXPECT_EQ(corners, 0);
  // The third-base side at 400 in 1,000, then the first-base side at 300.
  EXPECT_NEAR(placed / 5000.0, 0.4 + 0.6 * 0.3, 0.03);
}

TEST_F(BuntsTest, BuntsOnTheGround)
{
  struct CASE {
    const char* name;
    int order;
    int first, second, third;
    int outs;
    int inning;
    int fielder;
    int32 location;
    bool placed;
    int bunting;      // bunting_success
    int bunt_hit;     // bunt_for_hit_success
    int rating;       // fielders' position rating
    int batter_speed;
    std::vector<int> event;
    int pa_result;
    int outs_after;
    int bases[3];     // who is on first, second, third after
    int runs;         // scoring_runners
    int sh, ab, h, gdp;
    int sacrifices;   // league tally
    int fielder_dp;   // double plays credited to the fielder
  };
  const CASE cases[] = {
      {"bunt for a hit, beaten out", OFFENSE_BUNT, 0, 0, 0, 0, 3, 5, 36, false, 100, SURE, 100, 100, {3, 0, 0},
       PA_SINGLE, 0, {9, 0, 0}, 0, 0, 1, 1, 0, 0, 0},
      {"bunt for a hit, thrown out", OFFENSE_BUNT, 0, 0, 0, 0, 3, 5, 36, false, 100, 0, 100, 100, {3, 0, 1},
       PA_GROUND_OUT, 1, {0, 0, 0}, 0, 0, 1, 0, 0, 0, 0},
      {"placed bunt: always a hit", OFFENSE_BUNT, 0, 0, 0, 0, 3, 1, 36, true, 100, 100, 250, 1, {3, 0, 0}, PA_SINGLE,
       0, {9, 0, 0}, 0, 0, 1, 1, 0, 0, 0},
      {"runner on third alone: held, batter out", OFFENSE_BUNT, 0, 0, 1, 0, 3, 1, 1, false, 100, 0, 100, 100,
       {3, 0, 1}, PA_GROUND_OUT, 1, {0, 0, 8}, 0, 0, 1, 0, 0, 0, 0},
      {"second and third: held, batter beats it out", OFFENSE_BUNT, 0, 1, 1, 0, 3, 1, 1, false, 100, SURE, 100, 100,
       {3, 0, 0}, PA_SINGLE, 0, {9, 7, 8}, 0, 0, 1, 1, 0, 0, 0},
      {"sacrifice: runner to second", OFFENSE_BUNT, 1, 0, 0, 0, 3, 1, 1, false, 200, 0, 100, 100, {3, 1, 1},
       PA_GROUND_OUT, 1, {0, 6, 0}, 0, 1, 0, 0, 0, 1, 0},
      {"sacrifice beaten out", OFFENSE_BUNT, 1, 0, 0, 0, 3, 1, 1, false, 200, SURE, 100, 100, {3, 1, 0}, PA_SINGLE, 0,
       {9, 6, 0}, 0, 0, 1, 1, 0, 0, 0},
      {"lead runner forced at second", OFFENSE_BUNT, 1, 0, 0, 0, 3, 5, 36, false, -SURE, 0, 1000, 100, {3, 2, 1},
       PA_GROUND_OUT, 1, {9, 0, 0}, 0, 0, 1, 0, 0, 0, 0},
      {"lead runner safe at second", OFFENSE_BUNT, 1, 0, 0, 0, 3, 5, 36, false, -SURE, 0, -1000, 100, {3, 2, 0},
       PA_GROUND_OUT, 0, {9, 6, 0}, 0, 1, 0, 0, 0, 1, 0},
      {"lead runner forced at third", OFFENSE_BUNT, 1, 1, 0, 0, 3, 5, 36, false, -SURE, 0, 1000, 100, {3, 3, 1},
       PA_GROUND_OUT, 1, {9, 6, 0}, 0, 0, 1, 0, 0, 0, 0},
      {"pitcher turns the double play", OFFENSE_BUNT, 1, 0, 0, 0, 3, 1, 1, false, -SURE, 0, 1000, -200, {3, 2, 2},
       PA_GROUND_OUT, 2, {0, 0, 0}, 0, 0, 1, 0, 1, 0, 1},
      {"squeeze works", OFFENSE_SQUEEZE, 0, 0, 1, 0, 3, 1, 1, false, SURE, 0, 100, 100, {3, 4, 2}, PA_GROUND_OUT, 0,
       {9, 0, 0}, 1, 1, 0, 0, 0, 1, 0},
      {"squeeze: runner out at the plate", OFFENSE_SQUEEZE, 0, 0, 1, 0, 3, 1, 1, false, 0, 0, 100, 100, {3, 4, 3},
       PA_GROUND_OUT, 1, {9, 0, 0}, 0, 0, 1, 0, 0, 0, 0},
      {"squeeze with two outs: beaten out, run scores", OFFENSE_SQUEEZE, 0, 0, 1, 2, 3, 1, 1, false, 100, SURE, 100,
       100, {3, 4, 0}, PA_SINGLE, 2, {9, 0, 0}, 1, 0, 1, 1, 0, 0, 0},
      {"squeeze with two outs: out at first, no run, no sacrifice", OFFENSE_SQUEEZE, 0, 0, 1, 2, 3, 1, 1, false, 100,
       0, 100, 100, {3, 4, 1}, PA_GROUND_OUT, 3, {0, 0, 8}, 0, 0, 1, 0, 0, 0, 0},
      {"squeeze with one out: out at first, run scores", OFFENSE_SQUEEZE, 0, 0, 1, 1, 3, 5, 36, true, 100, 0, 100, 100,
       {3, 4, 1}, PA_GROUND_OUT, 2, {0, 0, 0}, 1, 1, 0, 0, 0, 1, 0},
      {"late and close: home even with two outs", OFFENSE_SQUEEZE, 0, 0, 1, 2, 8, 1, 1, false, 0, SURE, 100, 100,
       {3, 4, 3}, PA_GROUND_OUT, 3, {0, 0, 8}, 0, 0, 1, 0, 0, 0, 0},
      {"safety squeeze: the runner breaks on the ground ball", OFFENSE_SAFETY_SQUEEZE, 0, 0, 1, 0, 3, 1, 1, false,
       SURE, 0, 100, 100, {3, 4, 2}, PA_GROUND_OUT, 0, {9, 0, 0}, 1, 1, 0, 0, 0, 1, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    game->offense_order = c.order;
    put_runners(c.first, c.second, c.third);
    game->outs = c.outs;
    scheduled.innings = static_cast<uint8>(c.inning);
    bunting = c.bunting;
    bunt_for_hit = c.bunt_hit;
    rating_value = c.rating;
    batter_values.speed = c.batter_speed;
    const BASIC_BATTING_STATS before = line();
    EXPECT_TRUE(play_bunt_in_play(game, c.fielder, c.location, c.placed));
    EXPECT_EQ(bunt_event(), c.event);
    EXPECT_EQ(game->pa_result, c.pa_result);
    EXPECT_EQ(game->outs, c.outs_after);
    for (int b = 0; b < 3; ++b)
      EXPECT_EQ(on_base(b), c.bases[b]) << "base " << b;
    EXPECT_EQ(game->scoring_runners.count, c.runs);
    EXPECT_EQ(line().pa, before.pa + 1);
    EXPECT_EQ(line().sh, before.sh + c.sh);
    EXPECT_EQ(line().ab, before.ab + c.ab);
    EXPECT_EQ(line().h, before.h + c.h);
    EXPECT_EQ(line().gdp, before.gdp + c.gdp);
    EXPECT_EQ(league_sacrifices, c.sacrifices);
    EXPECT_EQ(dps(game->fielder), c.fielder_dp);
    EXPECT_EQ(game->double_plays[1], c.fielder_dp);
    EXPECT_EQ(game->pitch_result, PITCH_RESULT_PA_ENDS);
    EXPECT_EQ(game->pa_complete, 1);
    EXPECT_EQ(game->pa_result_stale, 1);
    EXPECT_EQ(game->batted_ball_type, 0);
    EXPECT_EQ(game->ball_speed_class, 0);
    // The fielder's bunt counts in his zone (not a play at the plate): a
    // single as a chance only.
    const int* pf = game->position_fielding[game->fielder];
    const bool at_plate = c.event[1] == BUNT_PLAY_SQUEEZE && c.event[2] >= 2;
    EXPECT_EQ(pf[PF_ZONE_PLAYS] + pf[PF_ZONE_PLAYS_BASE] >= 1, !at_plate);
    if (c.pa_result == PA_SINGLE) {
      EXPECT_EQ(pf[PF_ZONE_PLAYS_BASE], 1);
      EXPECT_EQ(pf[PF_ZONE_PLAYS], 0);
      EXPECT_EQ(game->infield_hit, c.placed ? 1 : 0);
    }
    // Every out on the play has its putout.
    int total_putouts = 0;
    for (int p = 1; p <= 9; ++p)
      total_putouts += putouts(p);
    EXPECT_EQ(total_putouts, c.outs_after - c.outs);
  }
}

TEST_F(BuntsTest, MiddleInfielderCoveringSecondDoesNotThrowToHimself)
{
  // A middle infielder who plays in and fields the bunt while the
  // alignment names him the cover of second: the other one covers.
  int played = 0;
  for (int alignment = 0; alignment < INFIELD_ALIGNMENT_COUNT; ++alignment) {
    for (int f : {4, 6}) {
      fresh();
      game->infield_alignment = alignment;
      game->bunt_on_play = 1;
      game->fielder = f;
      if (!is_playing_in(game, f) || second_base_cover(game, false, -1) != f)
        continue;
      SCOPED_TRACE(alignment);
      put_runners(1, 0, 0);
      bunting = -SURE;
      rating_value = 1000;
      play_bunt_in_play(game, f, 22, false);
      ASSERT_EQ(bunt_event(), (std::vector<int>{3, 2, 1}));
      EXPECT_EQ(game->receiver, f == 4 ? 6 : 4);
      EXPECT_EQ(assists(f), 1);
      EXPECT_EQ(putouts(game->receiver), 1);
      EXPECT_EQ(putouts(f), 0);
      ++played;
    }
  }
  EXPECT_GT(played, 0);
}

TEST_F(BuntsTest, PopUps)
{
  struct CASE {
    const char* name;
    int order;
    int first, second, third;
    int outs;
    int fielder;
    int32 location;
    int rating;
    std::vector<int> event;
    int outs_after;
    int bases[3];
    int receiver;
    int dp;  // double plays credited to the fielder and the receiver
  };
  const CASE cases[] = {
      {"pop-out to the catcher", OFFENSE_BUNT, 0, 0, 0, 0, 2, 8, 100, {4, 0, 0}, 1, {0, 0, 0}, 0, 0},
      {"squeeze popped up: runner from third doubled off", OFFENSE_SQUEEZE, 0, 0, 1, 0, 1, 1, 0, {4, 1, 2}, 2,
       {0, 0, 0}, 5, 1},
      {"runner from first doubled off", OFFENSE_BUNT, 1, 0, 0, 1, 1, 1, 1001, {4, 1, 0}, 3, {0, 0, 0}, 3, 1},
      {"first baseman catches it: second baseman covers", OFFENSE_BUNT, 1, 0, 0, 0, 3, 20, 1001, {4, 1, 0}, 2,
       {0, 0, 0}, 4, 1},
      {"no runner doubled off by a weak fielder", OFFENSE_BUNT, 1, 0, 0, 0, 1, 1, 0, {4, 0, 0}, 1, {6, 0, 0}, 0, 0},
      {"two outs: the catch ends it", OFFENSE_BUNT, 1, 0, 0, 2, 1, 1, 1001, {4, 0, 0}, 3, {6, 0, 0}, 0, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    game->offense_order = c.order;
    batter_values.sacrifice_bunt = -1750;  // 2000 in 2000: always popped up
    put_runners(c.first, c.second, c.third);
    game->outs = c.outs;
    rating_value = c.rating;
    const BASIC_BATTING_STATS before = line();
    EXPECT_TRUE(play_bunt_in_play(game, c.fielder, c.location, false));
    EXPECT_EQ(bunt_event(), c.event);
    EXPECT_EQ(game->pa_result, PA_FLY_OUT);
    EXPECT_EQ(game->outs, c.outs_after);
    for (int b = 0; b < 3; ++b)
      EXPECT_EQ(on_base(b), c.bases[b]) << "base " << b;
    if (c.receiver) {
      EXPECT_EQ(game->receiver, c.receiver);
      EXPECT_EQ(putouts(c.receiver), 1);
      EXPECT_EQ(assists(c.fielder), 1);
      EXPECT_EQ(dps(c.receiver), c.dp);
    }
    EXPECT_EQ(putouts(c.fielder), 1);
    EXPECT_EQ(dps(c.fielder), c.dp);
    EXPECT_EQ(game->double_plays[1], c.dp);
    // A pop-up caught by anyone but the catcher on a double play is a liner;
    // one caught by a fielder playing in is one now and then.
    if (c.dp && c.fielder != 2) {
      EXPECT_EQ(game->batted_ball_type, 1);
    } else if (c.fielder == 2) {
      EXPECT_EQ(game->batted_ball_type, 3);
    } else {
      EXPECT_TRUE(game->batted_ball_type == 1 || game->batted_ball_type == 3);
    }
    EXPECT_EQ(line().ab, before.ab + 1);
    EXPECT_EQ(line().sh, before.sh);
    EXPECT_EQ(game->position_fielding[c.fielder][PF_ZONE_PLAYS], 1);
    EXPECT_EQ(game->position_fielding[c.fielder][PF_ZONE_PLAYS_BASE], 0);
    EXPECT_EQ(record_kinds, std::vector<int>{-2});
  }

  // With a bunt rating of 1 the pop-up chance is 248 in 2,000.
  int popped = 0;
  const int trials = 6000;
  for (int i = 0; i < trials; ++i) {
    fresh();
    batter_values.sacrifice_bunt = 1;
    play_bunt_in_play(game, 1, 1, false);
    popped += bunt_event() == std::vector<int>{4, 0, 0} ? 1 : 0;
  }
  const double share = 248.0 / 2000;
  EXPECT_NEAR(popped / static_cast<double>(trials), share, 3 * std::sqrt(share * (1 - share) / trials));
}

TEST_F(BuntsTest, ThrowingErrorOnABuntCreditsThePlateAppearanceOnce)
{
  struct CASE {
    const char* name;
    int first, second;
    int bunting;  // -SURE: the play goes to the lead runner
    int sh, ab;
    bool no_rbi;
  };
  const CASE cases[] = {
      {"sacrifice: wild throw to first", 1, 0, 200, 1, 0, false},
      {"lead runner: wild throw to second", 1, 0, -SURE, 1, 0, true},
      {"bunt for a hit: wild throw to first", 0, 0, 100, 0, 1, true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    bool seen = false;
    for (int seed = 1; seed < 200 && !seen; ++seed) {
      fresh();
      get_thread_rng()->seed(seed);
      put_runners(c.first, c.second, 0);
      throwing_percent = SURE;
      bunting = c.bunting;
      bunt_for_hit = 0;
      rating_value = 1000;
      const BASIC_BATTING_STATS before = line();
      const int errors_before = game->position_fielding[5][PF_ERRORS];
      play_bunt_in_play(game, 5, 36, false);
      if (!game->error_on_play)
        continue;
      seen = true;
      EXPECT_EQ(game->position_fielding[5][PF_ERRORS], errors_before + 1);
      EXPECT_EQ(game->pa_result, PA_GROUND_OUT);
      EXPECT_EQ(game->outs, 0);
      EXPECT_NE(on_base(0) + on_base(1), 0);
      EXPECT_EQ(line().pa, before.pa + 1);
      EXPECT_EQ(line().sh, before.sh + c.sh);
      EXPECT_EQ(line().ab, before.ab + c.ab);
      EXPECT_EQ(game->no_rbi_on_play != 0, c.no_rbi);
      EXPECT_EQ(league_sacrifices, c.sh);
      EXPECT_EQ(game->pa_complete, 1);
    }
    EXPECT_TRUE(seen);
  }
}

TEST_F(BuntsTest, ManyBuntsKeepTheBasesSound)
{
  // Every situation and order, the real draws: no runner lost or doubled,
  // outs never past three, a finished plate appearance always flagged.
  int finished = 0;
  for (int i = 0; i < 3000; ++i) {
    fresh();
    get_thread_rng()->seed(1000 + i);
    const int situation = i % 8;
    put_runners(situation & 1, (situation >> 1) & 1, (situation >> 2) & 1);
    game->outs = (i / 8) % 3;
    game->strikes = (i / 24) % 3;
    game->balls = (i / 72) % 4;
    game->offense_order = OFFENSE_BUNT + (i / 5) % 3;
    game->infield_alignment = (i / 7) % INFIELD_ALIGNMENT_COUNT;
    batter_values.sacrifice_bunt = 1 + (i * 37) % 250;
    batter_values.bunt_for_hit = 1 + (i * 53) % 250;
    batter_values.avoid_k = 1 + (i * 71) % 250;
    batter_values.speed = 20 + (i * 29) % 200;
    runner_speed = 20 + (i * 17) % 200;
    rating_value = (i * 13) % 250;
    throwing_percent = 100;
    if (game->offense_order == OFFENSE_SQUEEZE && game->runners[2])
      game->runner_going[2] = game->runner_stealing[2] = 1;
    throw_pitch(i % 3 == 0 ? PITCH_RESULT_BALL : PITCH_RESULT_CALLED_STRIKE);
    std::vector<PLAYER*> before;
    for (int b = 0; b < 3; ++b)
      if (game->runners[b])
        before.push_back(game->runners[b]);
    const int outs_before = game->outs;
    game->resolve_bunt();
    ASSERT_LE(game->outs, 3);
    std::set<PLAYER*> on;
    int count = 0;
    for (int b = 0; b < 3; ++b)
      if (game->runners[b]) {
        on.insert(game->runners[b]);
        ++count;
      }
    ASSERT_EQ(static_cast<int>(on.size()), count) << "a runner on two bases, case " << i;
    if (game->outs < 3) {
      // Everyone is on base, scored or out.
      const int people = static_cast<int>(before.size()) + (game->pa_complete ? 1 : 0);
      EXPECT_EQ(people, count + game->scoring_runners.count + (game->outs - outs_before)) << "case " << i;
    }
    if (game->pa_complete) {
      ++finished;
      EXPECT_EQ(game->pa_result_stale, 1);
      EXPECT_TRUE(game->pa_result == PA_STRIKEOUT || game->pa_result == PA_WALK ||
                  game->pa_result == PA_GROUND_OUT || game->pa_result == PA_FLY_OUT || game->pa_result == PA_SINGLE)
          << game->pa_result;
    }
  }
  EXPECT_GT(finished, 1000);
}

TEST_F(BuntsTest, ProcessPlayHandsTheBuntOrderOver)
{
  install_play_resolution();
  BUNT_SERVICES::player_values = player_values;
  EXPECT_EQ(PLAY_HOOKS::resolve_bunt, &resolve_bunt);
  fresh();
  game->pitches.has_current = true;
  game->defense_order = DEFENSE_PITCH_OUT;
  game->offense_order = OFFENSE_BUNT;
  const int32 seconds = game->elapsed_seconds;
  EXPECT_FALSE(process_play(game));  // a pitch out taken
  EXPECT_EQ(bunt_event(), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(game->elapsed_seconds, seconds + 45);
  EXPECT_EQ(game->bunt_attempted, 1);
  EXPECT_FALSE(resolve_bunt(nullptr));
  EXPECT_FALSE(play_bunt_in_play(game, 7, 50, false));
  EXPECT_FALSE(choose_bunt_fielder(nullptr, BUNT_PLAYER_VALUES()));
}
