// Hits: singles (clean, infield, forced, the outfielder's error, the batter
// out stretching, walk-offs), doubles and triples (runners, ground-rule
// doubles, out stretching, the runner's send decision), home runs (inside
// the park or over the fence, runs, notes) and the runners' break decision,
// in a game set up in the middle of an inning.
#include <string>
#include <vector>

#include "bases_outs.h"
#include "date_texts.h"
#include "field_locations.h"
#include "fielding_errors.h"
#include "hits.h"
#include "narration.h"
#include "park.h"
#include "process_play.h"
#include "random_numbers.h"
#include "scheduled_game.h"
#include "support/play_situation.h"

using namespace step_test;
using play_test::events;
using play_test::has_event;

namespace {

// Player values the tests choose: one set for the batter, one for everybody
// else.
HIT_PLAYER_VALUES batter_values;
HIT_PLAYER_VALUES other_values;
const PLAYER* values_batter = nullptr;
void test_values(const GAME*, const PLAYER* player, HIT_PLAYER_VALUES* v)
{
  *v = player == values_batter ? batter_values : other_values;
}

int error_percent = 0;
int fielding_frequency() { return error_percent; }

int send_answer = 0;  // 0 holds, 1 goes (and scores from third)
std::vector<int> send_bases;
bool send_runner(GAME* game, int base)
{
  send_bases.push_back(base);
  if (!send_answer)
    return false;
  game->advance_runner(base, 1);
  return true;
}

bool odd_answer = false;
std::vector<int> odd_kinds;
bool odd_play(GAME*, int kind)
{
  odd_kinds.push_back(kind);
  return odd_answer;
}

struct ACHIEVEMENT {
  int kind;
  std::string text;
};
std::vector<ACHIEVEMENT> achievements;
void add_achievement(GAME*, PLAYER*, int kind, const RUFT_STRING& text, int32)
{
  achievements.push_back({kind, text.c_str()});
}
bool counts(const GAME*) { return true; }
RUFT_STRING tag(const GAME*, int side)
{
  return RUFT_STRING(side == 0 ? "Visitors" : "Hosts");
}

std::vector<int> versus_results;
void record_versus(GAME*, PLAYER*, int, int32, int result) { versus_results.push_back(result); }

std::vector<int> injuries;
void injury(GAME*, PLAYER*, int kind) { injuries.push_back(kind); }

}  // namespace

class HitsTest : public PlaySituationFixture {
 protected:
  void before_game() override
  {
    send_bases.clear();
    odd_kinds.clear();
    achievements.clear();
    injuries.clear();
    send_answer = 0;
    odd_answer = false;
    error_percent = 0;
    batter_values = HIT_PLAYER_VALUES();
    other_values = HIT_PLAYER_VALUES();
    HITS_SERVICES::player_values = test_values;
    HITS_SERVICES::advance_base_close = send_runner;
    HITS_SERVICES::run_odd_play = odd_play;
    HITS_SERVICES::add_game_achievement = add_achievement;
    HITS_SERVICES::team_name_tag = tag;
    BASES_SERVICES::counts_for_achievements = counts;
    PLAY_HOOKS::check_in_game_injury = injury;
    FIELDING_ERROR_SERVICES::fielding_error_frequency = fielding_frequency;
    get_thread_rng()->seed(4711);
  }
  void SetUp() override
  {
    PlaySituationFixture::SetUp();
    values_batter = game->batter;
    game->park->wall_height[3] = 10;
  }
  void TearDown() override
  {
    HITS_SERVICES::player_values = nullptr;
    HITS_SERVICES::advance_base_close = nullptr;
    HITS_SERVICES::run_odd_play = nullptr;
    HITS_SERVICES::add_game_achievement = nullptr;
    HITS_SERVICES::team_name_tag = nullptr;
    BASES_SERVICES::counts_for_achievements = nullptr;
    PLAY_HOOKS::check_in_game_injury = nullptr;
    FIELDING_ERROR_SERVICES::fielding_error_frequency = nullptr;
    PlaySituationFixture::TearDown();
  }
  // Slot + 1 of the runner on each base (9: the batter, 0: empty).
  std::vector<int> bases() const
  {
    std::vector<int> out;
    for (PLAYER* r : game->runners) {
      int code = 0;
      if (r == game->batter)
        code = 9;
      else
        for (int slot = 0; slot < 9; ++slot)
          if (r && r->id == game->sides[0].batting_order[slot].player_id)
            code = slot + 1;
      out.push_back(code);
    }
    return out;
  }
  // A fresh ball in play of a type to a fielder (retrieving outfielder of).
  void ball(int type, int fielder, int of, int location, int difficulty = 2)
  {
    events.clear();
    game->scoring_runners.remove_all();
    game->batted_ball_type = type;
    game->fielder = fielder;
    game->retrieving_outfielder = of;
    game->ball_location = location;
    game->ball_sector = 3;
    game->ball_zone = 5;
    game->ball_speed_class = 1;
    game->flight_class = 2;
    game->play_difficulty = difficulty;
    game->infield_hit_candidate = 0;
    game->infield_hit = 0;
    game->hit_description = 0;
    game->runners_hold = 0;
    game->ball_very_deep[0] = game->ball_very_deep[1] = 0;
    game->relay_fielder = game->receiver = 0;
    game->error_on_play = 0;
    game->no_home_run = 0;
    game->range_changed_result = game->range_checked = game->wind_decided = 0;
    for (int b = 0; b < 3; ++b)
      game->runner_going[b] = game->runner_breaks[b] = 0;
  }
  int hits_of(int team) const { return team == 0 ? scheduled.hits0 : scheduled.hits1; }
  std::string date_text() const
  {
    return get_date_string(&db.world->current_date, 18);
  }
  // Bottom of an inning with the home side's and the visitors' runs.
  void home_batting(int inning, int home_runs, int away_runs)
  {
    scheduled.innings = static_cast<uint8>(inning);
    scheduled.runs1 = static_cast<uint8>(home_runs);
    scheduled.runs0 = static_cast<uint8>(away_runs);
    game->batting_team = 1;
    game->fielding_team = 0;
    game->batter = game->lookup_player(game->sides[1].batting_order[0].player_id);
    values_batter = game->batter;
    game->pitcher = game->sides[0].defense_by_position[1];
    if (!game->pitcher->current_game_pitching_line)
      game->start_pitcher_game(game->pitcher, game->teams[0]);
  }
  void put_home_runners(int first, int second, int third)
  {
    const int on[3] = {first, second, third};
    for (int b = 0; b < 3; ++b) {
      game->runners[b] = on[b] ? game->lookup_player(game->sides[1].batting_order[5 + b].player_id) : nullptr;
      game->runners_before_play[b] = game->runners[b];
    }
  }

};

// ---- Pure parts

TEST(HitsPure, OutfieldErrorValue)
{
  struct CASE {
    int rating, card, experience, position_rating;
    bool skip, hard, runners;
    int expected;
  };
  const CASE cases[] = {
      {200, 0, 200, 200, false, false, false, 60},    // full experience: e alone
      {200, 0, 10, 10, false, false, false, 440},     // new at the position, weak there: 4e + 200
      {200, 0, 10, 30, false, false, false, 330},     // 3e + 150
      {200, 0, 30, 40, false, false, false, 330},
      {200, 0, 60, 40, false, false, false, 220},     // 2e + 100
      {200, 0, 100, 100, false, false, false, 110},   // e + round(100 x 100 / 200)
      {200, 0, 10, 10, true, false, false, 60},       // card tournament: no experience rules
      {200, 0, 200, 200, false, true, true, 150},     // x1.25 truncated, doubled with runners on
      {255, 0, 200, 200, false, false, false, 10},    // at least 10
      {200, 20, 200, 200, false, false, false, 80},   // card-mode adjustment
  };
  for (const CASE& c : cases)
    EXPECT_EQ(single_outfield_error_value(c.rating, c.card, c.skip, c.experience, c.position_rating, c.hard,
                                          c.runners),
              c.expected)
        << c.rating << " " << c.experience << " " << c.position_rating;
}

TEST(HitsPure, InsideTheParkPercent)
{
  // 470-foot center field, speed 100, power 150: 45 + 35 = 80, x 0.03 in 2020.
  EXPECT_NEAR(inside_the_park_formula(470, 150, 100, false, 2020), 2.4, 1e-9);
  EXPECT_NEAR(inside_the_park_formula(470, 150, 100, false, 1900), 104.0, 1e-9);
  EXPECT_NEAR(inside_the_park_formula(470, 150, 100, true, 1920), 80 * 1.25 * 0.6, 1e-9);
  struct CASE {
    int fence, sector;
    bool no_hr;
    int flight;
    bool range_changed, range_checked, wind;
    double expected;
  };
  const double formula = inside_the_park_formula(470, 150, 100, false, 2020);
  const CASE cases[] = {
      {470, 3, false, 4, false, false, false, formula},
      {310, 0, false, 4, false, false, false, 0.0},     // short fence
      {350, 3, false, 4, false, false, false, 0.0},     // under 365 in the middle sectors
      {350, 0, false, 4, false, false, false, inside_the_park_formula(350, 150, 100, false, 2020)},
      {400, 3, false, 4, false, false, true, 0.0},      // the wind decided, fence under 420
      {430, 3, false, 4, false, false, true, inside_the_park_formula(430, 150, 100, false, 2020)},
      {480, 3, false, 4, false, false, false, 100.0},   // beyond 470
      {330, 0, true, 4, false, false, false, 100.0},    // cannot clear the fence
      {330, 0, false, 3, true, true, false, 100.0},     // a low ball the range check made a home run
      {330, 0, false, 4, true, true, false, 0.0},
  };
  for (const CASE& c : cases)
    EXPECT_NEAR(inside_the_park_percent(c.fence, c.sector, 150, 100, false, 2020, c.no_hr, c.flight,
                                        c.range_changed, c.range_checked, c.wind),
                c.expected, 1e-9)
        << c.fence << " " << c.sector;
}

TEST(HitsPure, WalkOffSentences)
{
  const RUFT_STRING team("Hosts");
  const RUFT_STRING date("6/15/2023");
  struct CASE {
    int bases, runs, w, l, inning;
    const char* expected;
  };
  const CASE cases[] = {
      {1, 2, 6, 5, 11, " Walk-off 2-RBI single versus the Hosts on 6/15/2023 , final score 6-5  (11)."},
      {1, 1, 4, 3, 9, " Walk-off RBI single versus the Hosts on 6/15/2023 , final score 4-3 ."},
      {2, 1, 4, 3, 9, "Walk-off RBI double versus the Hosts on 6/15/2023, final score 4-3."},
      {2, 3, 7, 4, 10, "Walk-off 3-RBI double versus the Hosts on 6/15/2023, final score 7-4 (10)."},
      {3, 2, 5, 4, 9, "Walk-off 2-RBI triple versus the Hosts on 6/15/2023 , final score 5-4 "},
      {4, 1, 3, 2, 11, "Walk-off solo home run versus the Hosts on 6/15/2023 , final score 3-2  (11)."},
      {4, 4, 8, 5, 9, "Walk-off GRAND SLAM versus the Hosts on 6/15/2023 , final score 8-5 ."},
  };
  for (const CASE& c : cases)
    EXPECT_STREQ(walk_off_sentence(c.bases, c.runs, team, date, c.w, c.l, c.inning).c_str(), c.expected);
}

// ---- Singles

TEST_F(HitsTest, SingleMovesRunnersByTheSituation)
{
  struct CASE {
    const char* name;
    int on[3];
    int type, fielder, of, location;
    bool infield;
    int outs;
    int going[3];
    int send;
    std::vector<int> after;
    int runs;
    int held;  // base of the runner_holds event, -1 none
  };
  const CASE cases[] = {
      {"clean, lead runner holds", {1, 1, 0}, 1, 8, 8, 60, false, 0, {0, 0, 0}, 0, {9, 6, 7}, 0, 2},
      {"clean, lead runner sent home", {1, 1, 0}, 1, 8, 8, 60, false, 0, {0, 0, 0}, 1, {9, 6, 0}, 1, -1},
      {"runner from first going takes third", {1, 0, 0}, 1, 8, 8, 60, false, 0, {1, 0, 0}, 0, {9, 0, 6}, 0, -1},
      {"runner from second going scores", {0, 1, 0}, 1, 8, 8, 60, false, 0, {0, 1, 0}, 0, {9, 0, 0}, 1, -1},
      {"infield single by the catcher holds second and third", {0, 1, 1}, 0, 2, 0, 3, true, 1, {0, 0, 0}, 0,
       {9, 7, 8}, 0, -1},
      {"infield single by the pitcher, third open", {0, 1, 0}, 0, 1, 0, 3, true, 0, {0, 0, 0}, 0,
       {9, 0, 7}, 0, -1},
      {"infield single with two outs moves everybody", {0, 1, 1}, 0, 2, 0, 3, true, 2, {0, 0, 0}, 0,
       {9, 0, 7}, 1, -1},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    put_runners(c.on[0], c.on[1], c.on[2]);
    ball(c.type, c.fielder, c.of, c.location);
    game->outs = static_cast<int16>(c.outs);
    game->infield_hit_candidate = c.infield ? 1 : 0;
    for (int b = 0; b < 3; ++b)
      game->runner_going[b] = static_cast<uint8>(c.going[b]);
    send_answer = c.send;
    const int hits_before = hits_of(0);
    handle_single(game, false);
    EXPECT_EQ(bases(), c.after);
    EXPECT_EQ(game->scoring_runners.count, c.runs);
    EXPECT_EQ(game->outs, c.outs);
    EXPECT_TRUE(has_event(PLAY_EVENT_SINGLE, SINGLE_EVENT_CLEAN));
    EXPECT_TRUE(has_event(PLAY_EVENT_PLAY_REMARK, 6));
    EXPECT_EQ(has_event(PLAY_EVENT_RUNNER_HOLDS), c.held >= 0);
    if (c.held >= 0) {
      EXPECT_TRUE(has_event(PLAY_EVENT_RUNNER_HOLDS, c.held));
    }
    EXPECT_EQ(hits_of(0), hits_before + 1);
  }
  EXPECT_EQ(game->batter->current_game_batting_line->h, 7);
  EXPECT_EQ(game->pitcher->current_game_pitching_line->ha, 7);
}

TEST_F(HitsTest, InfieldSingleDescriptions)
{
  const int shortstop_column = location_column(alignment_spot(game, 6).zone);
  const int far_zone = shortstop_column > 4 ? shortstop_column - 3 : shortstop_column + 3;
  struct CASE {
    const char* name;
    int fielder, speed, zone, infield_hit;
    int expected;
  };
  const CASE cases[] = {
      {"hard ball off the pitcher", 1, 2, 5, 0, HIT_DESC_HARD_OFF_PITCHER},
      {"medium ball near the pitcher", 1, 1, 5, 0, HIT_DESC_NEAR_FIELDER},
      {"diving shortstop, beaten by the runner", 6, 2, far_zone, 1, HIT_DESC_BEAT_THROW_DIVING},
      {"diving shortstop", 6, 2, far_zone, 0, HIT_DESC_DIVING},
      {"the catcher keeps the code", 2, 2, 5, 0, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    put_runners(0, 0, 0);
    ball(0, c.fielder, 0, 24);
    game->infield_hit_candidate = 1;
    game->infield_hit = static_cast<uint8>(c.infield_hit);
    game->ball_speed_class = c.speed;
    game->ball_zone = c.zone;
    handle_single(game, false);
    EXPECT_EQ(game->hit_description, c.expected);
    EXPECT_EQ(game->receiver, 3);
  }
}

TEST_F(HitsTest, EveryHitJoinsTheBatterVersusPitcherRecord)
{
  versus_results.clear();
  HITS_SERVICES::record_batter_vs_pitcher = record_versus;
  game->league_state = 3;
  put_runners(0, 0, 0);
  ball(1, 8, 8, 60);
  handle_single(game, false);
  put_runners(0, 0, 0);
  ball(0, 5, 7, 45);
  handle_double(game);
  put_runners(0, 0, 0);
  ball(2, 9, 9, 70);
  handle_triple(game);
  put_runners(0, 0, 0);
  ball(2, 8, 8, 60);
  handle_home_run(game);
  game->league_state = 2;  // not kept below 3
  put_runners(0, 0, 0);
  ball(1, 8, 8, 60);
  handle_single(game, false);
  HITS_SERVICES::record_batter_vs_pitcher = nullptr;
  EXPECT_EQ(versus_results, (std::vector<int>{PA_SINGLE, PA_DOUBLE, PA_TRIPLE, PA_HOME_RUN}));
}

TEST_F(HitsTest, ForcedSingleMovesOnlyForcedRunners)
{
  put_runners(0, 1, 1);
  ball(0, 1, 0, 3);
  handle_single(game, true);
  EXPECT_EQ(bases(), (std::vector<int>{9, 7, 8}));
  EXPECT_FALSE(has_event(PLAY_EVENT_PLAY_REMARK));
  put_runners(1, 1, 0);
  ball(0, 1, 0, 3);
  handle_single(game, true);
  EXPECT_EQ(bases(), (std::vector<int>{9, 6, 7}));
  // The bunt single is an infield single: the batter's injury check.
  EXPECT_EQ(injuries, (std::vector<int>{1, 1}));
}

TEST_F(HitsTest, OutfieldErrorOnSingle)
{
  error_percent = 100000;  // the error always happens
  put_runners(1, 1, 1);
  ball(1, 8, 8, 60);
  handle_single(game, false);
  // The runners from third and second score, the runner from first goes to
  // third and the batter to second.
  EXPECT_EQ(game->scoring_runners.count, 2);
  EXPECT_EQ(bases(), (std::vector<int>{0, 9, 6}));
  EXPECT_TRUE(has_event(PLAY_EVENT_ERROR, SINGLE_ERROR_KIND));
  EXPECT_FALSE(has_event(PLAY_EVENT_PLAY_REMARK));
  EXPECT_EQ(game->error_on_play, 1);
  EXPECT_EQ(game->half_inning_errors, 1);
  EXPECT_EQ(game->position_fielding[8][PF_ERRORS], 1);
  EXPECT_EQ(scheduled.errors1, 1);
  // A hit all the same; the batter's run would be earned.
  EXPECT_EQ(game->batter->current_game_batting_line->h, 1);
  EXPECT_EQ(game->get_bases_marks(game->batter, false)->reached_on_error, 0);

  // The earned-run reconstruction moves everybody by the single's one base:
  // the runner from third scores an earned run, the runner from second would
  // stand on third, the runner from first on second, the batter on first.
  put_runners(1, 1, 1);
  for (int b = 0; b < 3; ++b) {
    GAME::BASES_MARKS* m = game->get_bases_marks(game->runners[b], true);
    m->bases_to_score = static_cast<int16>(3 - b);
    m->reached_on_error = 0;
    game->add_player_state(game->runners[b])->responsible_pitcher = game->pitcher;
    game->earned_run_runners.add(game->runners[b]);
  }
  PLAYER* from[3] = {game->runners[0], game->runners[1], game->runners[2]};
  ball(1, 8, 8, 60);
  game->pa_result = PA_SINGLE;
  game->pitch_result = PITCH_RESULT_PA_ENDS;
  const int er = game->pitcher->current_game_pitching_line->er;
  handle_single(game, false);
  ASSERT_TRUE(has_event(PLAY_EVENT_ERROR));
  game->pitcher->current_game_pitching_line->r += 2;  // the step books the two runs
  game->charge_earned_runs(false);
  EXPECT_EQ(game->pitcher->current_game_pitching_line->er, er + 1);
  EXPECT_EQ(game->get_bases_marks(from[1], false)->bases_to_score, 1);
  EXPECT_EQ(game->get_bases_marks(from[0], false)->bases_to_score, 2);
  EXPECT_EQ(game->get_bases_marks(game->batter, false)->bases_to_score, 3);
  game->earned_run_runners.remove_all();

  // Never on a pop-up, nor without an outfielder retrieving the ball.
  struct CASE {
    int type, of;
  };
  for (const CASE& c : {CASE{3, 8}, CASE{1, 0}}) {
    put_runners(0, 0, 0);
    ball(c.type, c.of > 0 ? c.of : 4, c.of, c.of > 0 ? 60 : 20);
    handle_single(game, false);
    EXPECT_FALSE(has_event(PLAY_EVENT_ERROR)) << c.type << " " << c.of;
  }
}

TEST_F(HitsTest, BatterOutStretchingSingle)
{
  batter_values.baserunning = -100000;  // he always tries
  struct CASE {
    int on[3];
    int type;
    bool out;
  };
  const CASE cases[] = {
      {{0, 1, 1}, 2, true},   // fly ball, first base open
      {{1, 0, 0}, 2, false},  // never with a runner on first
      {{0, 0, 0}, 1, false},  // nor on a line drive
      {{0, 0, 0}, 0, false},  // nor on a ground ball
  };
  for (const CASE& c : cases) {
    put_runners(c.on[0], c.on[1], c.on[2]);
    ball(c.type, 8, 8, c.type == 0 ? 56 : 60);
    game->outs = 0;
    handle_single(game, false);
    EXPECT_EQ(has_event(PLAY_EVENT_SINGLE, SINGLE_EVENT_OUT_STRETCHING), c.out) << c.type;
    EXPECT_EQ(game->outs, c.out ? 1 : 0);
  }
  // The out: runners from third and second score, assist and putout.
  put_runners(0, 1, 1);
  ball(2, 8, 8, 60);
  game->outs = 0;
  const int assists = game->position_fielding[8][PF_ASSISTS];
  handle_single(game, false);
  EXPECT_EQ(game->scoring_runners.count, 2);
  EXPECT_EQ(bases(), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(game->position_fielding[8][PF_ASSISTS], assists + 1);
  EXPECT_GT(game->position_fielding[game->receiver][PF_PUTOUTS], 0);
  EXPECT_FALSE(has_event(PLAY_EVENT_PLAY_REMARK));
  EXPECT_EQ(game->batter->current_game_batting_line->h, 5);  // a hit every time
}

TEST_F(HitsTest, OddPlayEndsTheSingle)
{
  odd_answer = true;
  put_runners(0, 0, 0);
  ball(1, 9, 9, 70);
  handle_single(game, false);
  EXPECT_EQ(odd_kinds, (std::vector<int>{2}));
  EXPECT_FALSE(has_event(PLAY_EVENT_SINGLE));
  EXPECT_FALSE(has_event(PLAY_EVENT_PLAY_REMARK));
}

TEST_F(HitsTest, WalkOffSingles)
{
  struct CASE {
    const char* name;
    int inning, home, away;
    int on[3];
    bool batting_home;
    int going_second;
    bool infield;
    int runs;
    const char* note;  // nullptr: no achievement
  };
  const std::string d = date_text();
  const std::string two_rbi = " Walk-off 2-RBI single versus the Visitors on " + d + " , final score 6-5  (11).";
  const std::string infield = " Walk-off RBI single versus the Visitors on " + d + " , final score 3-2 .";
  const CASE cases[] = {
      {"two runs in the eleventh", 11, 4, 5, {0, 1, 1}, true, 1, false, 2, two_rbi.c_str()},
      {"infield single, tied in the ninth", 9, 2, 2, {1, 0, 1}, true, 0, true, 1, infield.c_str()},
      {"only ties", 9, 3, 4, {0, 0, 1}, true, 0, false, 1, nullptr},
      {"the visitors in the ninth", 9, 2, 2, {0, 0, 1}, false, 0, false, 1, nullptr},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    achievements.clear();
    if (c.batting_home) {
      home_batting(c.inning, c.home, c.away);
      put_home_runners(c.on[0], c.on[1], c.on[2]);
    } else {
      scheduled.innings = static_cast<uint8>(c.inning);
      scheduled.runs0 = static_cast<uint8>(c.away);
      scheduled.runs1 = static_cast<uint8>(c.home);
      game->batting_team = 0;
      game->fielding_team = 1;
      put_runners(c.on[0], c.on[1], c.on[2]);
    }
    ball(c.infield ? 0 : 1, c.infield ? 6 : 8, c.infield ? 0 : 8, c.infield ? 24 : 60);
    game->infield_hit_candidate = c.infield ? 1 : 0;
    game->runner_going[1] = static_cast<uint8>(c.going_second);
    handle_single(game, false);
    EXPECT_EQ(game->scoring_runners.count, c.runs);
    if (c.infield) {
      EXPECT_TRUE(has_event(PLAY_EVENT_SINGLE, SINGLE_EVENT_WALK_OFF_INFIELD));
      EXPECT_EQ(game->receiver, 2);
      // Nobody shares a base with the batter.
      EXPECT_EQ(game->runners[0], game->batter);
    }
    if (c.note) {
      ASSERT_EQ(achievements.size(), 1u);
      EXPECT_EQ(achievements[0].kind, 1);
      EXPECT_EQ(achievements[0].text, c.note);
    } else {
      EXPECT_TRUE(achievements.empty());
    }
  }
}

TEST_F(HitsTest, WalkOffSingleKeepsRunnersOffTheBatterBase)
{
  // Bottom of the ninth, tied, runners on first and third: the runner from
  // third wins it and the advances stop, but the runner on first moves up so
  // the batter has first base to himself.
  home_batting(9, 3, 3);
  put_home_runners(1, 0, 1);
  ball(1, 8, 8, 60);
  handle_single(game, false);
  EXPECT_EQ(game->scoring_runners.count, 1);
  EXPECT_EQ(game->runners[0], game->batter);
  EXPECT_NE(game->runners[1], nullptr);
}

// ---- Runner breaks

TEST_F(HitsTest, RunnerBreaks)
{
  struct CASE {
    const char* name;
    int on[3];
    int outs, type, fielder, flight, difficulty, lead_rating, first_value;
    std::vector<int> breaks;
    int hold;
  };
  const CASE cases[] = {
      {"two outs clear everything", {1, 1, 1}, 2, 2, 8, 4, 3, 0, 200, {0, 0, 0}, 0},
      {"routine fly, one out, aggressive lead runner", {1, 1, 0}, 1, 2, 8, 3, 0, 401, 0, {1, 1, 0}, 1},
      {"hard fly, one out: never", {1, 1, 0}, 1, 2, 8, 3, 2, 401, 200, {0, 0, 0}, 0},
      {"the runner on third breaks on a ball to an outfielder", {0, 0, 1}, 0, 2, 8, 2, 3, 0, 200, {0, 0, 1}, 0},
      {"second empty: the first runner's own decision", {1, 0, 0}, 0, 2, 8, 4, 3, 0, 200, {1, 0, 0}, 0},
      {"second empty, slow runner", {1, 0, 0}, 0, 2, 8, 4, 3, 0, 50, {0, 0, 0}, 0},
      {"ground ball: flags cleared", {1, 1, 0}, 0, 0, 6, 0, 3, 0, 200, {0, 0, 0}, 0},
      {"pop-up holds the runners", {1, 1, 0}, 0, 3, 4, 0, 2, 0, 200, {0, 0, 0}, 1},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    put_runners(c.on[0], c.on[1], c.on[2]);
    ball(c.type, c.fielder, 0, c.type == 0 ? 24 : 60, c.difficulty);
    game->outs = static_cast<int16>(c.outs);
    game->flight_class = c.flight;
    game->ball_sector = 3;
    game->pa_result = PA_FLY_OUT;
    other_values.baserunning_rating = c.lead_rating;
    other_values.speed = c.first_value;
    other_values.baserunning = c.first_value;
    // runner_running_value reads the stored ratings.
    for (PLAYER* r : game->runners)
      if (r) {
        r->ratings.running.speed = static_cast<uint8>(c.first_value > 255 ? 255 : c.first_value);
        r->ratings.running.baserunning = static_cast<uint8>(c.first_value > 255 ? 255 : c.first_value);
      }
    decide_runner_breaks(game);
    EXPECT_EQ((std::vector<int>{game->runner_breaks[0], game->runner_breaks[1], game->runner_breaks[2]}),
              c.breaks);
    EXPECT_EQ(game->runners_hold, c.hold);
  }
}

// ---- Doubles and triples

TEST_F(HitsTest, DoubleMovesRunners)
{
  struct CASE {
    const char* name;
    int on[3];
    int going_first;
    int send;
    std::vector<int> after;
    int runs;
    int completed;  // value of event 1010
  };
  const CASE cases[] = {
      {"bases loaded, the runner from first holds at third", {1, 1, 1}, 0, 0, {0, 9, 6}, 2, 0},
      {"the runner from first sent home", {1, 0, 0}, 0, 1, {0, 9, 0}, 1, 1},
      {"the runner from first was going and scores", {1, 0, 0}, 1, 0, {0, 9, 0}, 1, 0},
      {"bases empty", {0, 0, 0}, 0, 0, {0, 9, 0}, 0, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    put_runners(c.on[0], c.on[1], c.on[2]);
    ball(0, 5, 7, 45);  // a grounder past third: no ground-rule double
    game->runner_going[0] = static_cast<uint8>(c.going_first);
    send_answer = c.send;
    send_bases.clear();
    handle_double(game);
    EXPECT_EQ(bases(), c.after);
    EXPECT_EQ(game->scoring_runners.count, c.runs);
    EXPECT_TRUE(has_event(PLAY_EVENT_DOUBLE, DOUBLE_EVENT_CLEAN));
    EXPECT_TRUE(has_event(PLAY_EVENT_DOUBLE_COMPLETED, c.completed));
    EXPECT_TRUE(has_event(PLAY_EVENT_PLAY_REMARK, 7));
    EXPECT_EQ(game->fielder, 7);
  }
  EXPECT_EQ(game->batter->current_game_batting_line->d, 4);
  EXPECT_EQ(game->batter->current_game_batting_line->h, 4);
  EXPECT_EQ(injuries.size(), 4u);
}

TEST_F(HitsTest, GroundRuleDoubleDependsOnTheWall)
{
  // A hard deep drive: 2 in 5 x wall + 20 against a wall under 10 feet.
  struct CASE {
    int wall;
    int trials;
    int low, high;
  };
  // 9 feet: p = 2/65; 3 standard errors around 3000 x p.
  const CASE cases[] = {{10, 3000, 0, 0}, {9, 3000, 62, 123}};
  for (const CASE& c : cases) {
    game->park->wall_height[3] = static_cast<int16>(c.wall);
    int count = 0;
    for (int i = 0; i < c.trials; ++i) {
      put_runners(0, 0, 0);
      ball(1, 8, 8, 60);
      game->ball_speed_class = 2;
      game->flight_class = 4;
      handle_double(game);
      if (has_event(PLAY_EVENT_DOUBLE, DOUBLE_EVENT_GROUND_RULE)) {
        ++count;
        EXPECT_EQ(bases(), (std::vector<int>{0, 9, 0}));
      }
    }
    EXPECT_GE(count, c.low) << c.wall;
    EXPECT_LE(count, c.high) << c.wall;
  }
}

TEST_F(HitsTest, DoubleOutStretching)
{
  batter_values.baserunning = -100000;
  other_values.outfield_arm = 300;  // no relay
  for (int with_runner = 0; with_runner < 2; ++with_runner) {
    put_runners(with_runner, 0, 0);
    ball(1, 8, 8, 60, 0);  // a routine line drive to the wall
    game->outs = 0;
    handle_double(game);
    EXPECT_EQ(has_event(PLAY_EVENT_DOUBLE, DOUBLE_EVENT_OUT_STRETCHING), with_runner == 0);
    EXPECT_EQ(game->outs, with_runner == 0 ? 1 : 0);
    EXPECT_EQ(has_event(PLAY_EVENT_PLAY_REMARK), with_runner == 1);
  }
}

TEST_F(HitsTest, TripleClearsTheBases)
{
  put_runners(1, 1, 1);
  ball(2, 9, 9, 70);
  handle_triple(game);
  EXPECT_EQ(game->scoring_runners.count, 3);
  EXPECT_EQ(bases(), (std::vector<int>{0, 0, 9}));
  EXPECT_TRUE(has_event(PLAY_EVENT_TRIPLE));
  EXPECT_TRUE(has_event(PLAY_EVENT_PLAY_REMARK, 8));
  EXPECT_EQ(odd_kinds, (std::vector<int>{0}));
  EXPECT_EQ(game->ball_very_deep[0], 1);
  EXPECT_EQ(game->receiver, 5);
  EXPECT_EQ(game->batter->current_game_batting_line->t, 1);
  EXPECT_EQ(injuries, (std::vector<int>{1}));
  // An odd play after the triple takes the remark's place.
  odd_answer = true;
  put_runners(0, 0, 0);
  ball(2, 9, 9, 70);
  handle_triple(game);
  EXPECT_FALSE(has_event(PLAY_EVENT_PLAY_REMARK));
}

TEST_F(HitsTest, WalkOffDoubleNote)
{
  home_batting(10, 5, 6);
  put_home_runners(0, 1, 1);
  ball(0, 5, 7, 45);
  handle_double(game);
  EXPECT_EQ(game->scoring_runners.count, 2);
  ASSERT_EQ(achievements.size(), 1u);
  EXPECT_EQ(achievements[0].text,
            "Walk-off 2-RBI double versus the Visitors on " + date_text() + ", final score 7-6 (10).");
}

// ---- Home runs

TEST_F(HitsTest, HomeRunInsideOrOverTheFence)
{
  struct CASE {
    const char* name;
    bool no_home_run;
    bool walk_off_with_runner_on;
    int flight;
    bool range_changed;
    bool inside;
  };
  const CASE cases[] = {
      {"cannot clear the fence", true, false, 4, false, true},
      {"a low ball the range check made a home run", false, false, 3, true, true},
      {"the winning run on base", true, true, 4, false, false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.walk_off_with_runner_on) {
      home_batting(9, 3, 3);
      put_home_runners(1, 0, 0);
    } else {
      put_runners(0, 0, 0);
    }
    ball(2, 8, 8, 60);
    game->flight_class = c.flight;
    game->no_home_run = c.no_home_run ? 1 : 0;
    game->range_changed_result = game->range_checked = c.range_changed ? 1 : 0;
    handle_home_run(game);
    EXPECT_EQ(game->hit_distance == INSIDE_THE_PARK_DISTANCE, c.inside);
    EXPECT_TRUE(has_event(PLAY_EVENT_HOME_RUN, c.inside ? 1 : 0));
    if (!c.inside) {
      EXPECT_GT(game->hit_distance, 0);
    }
    EXPECT_EQ(game->scoring_runners.index_of(game->batter) >= 0, true);
  }
}

TEST_F(HitsTest, GrandSlamScoresEverybody)
{
  put_runners(1, 1, 1);
  ball(2, 7, 7, 50);
  const int hr_before = game->half_inning_home_runs;
  handle_home_run(game);
  EXPECT_EQ(game->scoring_runners.count, 4);
  EXPECT_EQ(bases(), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(game->first_home_run_batter[0], game->batter);
  EXPECT_EQ(game->half_inning_home_runs, hr_before + 1);
  EXPECT_EQ(game->batter->current_game_batting_line->hr, 1);
  EXPECT_EQ(game->pitcher->current_game_pitching_line->hra, 1);
  EXPECT_TRUE(has_event(PLAY_EVENT_PLAY_REMARK, 9));
  ASSERT_EQ(achievements.size(), 1u);
  EXPECT_EQ(achievements[0].kind, 0);
  EXPECT_EQ(achievements[0].text, " Versus the Hosts on " + date_text() + ".");
}

TEST_F(HitsTest, LeadoffAndWalkOffHomeRunNotes)
{
  // Leadoff: first inning, first batter, first hit of the half inning.
  scheduled.innings = 1;
  game->batting_order_slot[0] = 0;
  game->half_inning_hits = 0;
  game->half_inning_baserunners = 0;
  put_runners(0, 0, 0);
  ball(2, 8, 8, 60);
  handle_home_run(game);
  ASSERT_EQ(achievements.size(), 1u);
  EXPECT_EQ(achievements[0].kind, 2);

  // Walk-off solo home run in the eleventh: the winning run is the batter.
  achievements.clear();
  home_batting(11, 2, 2);
  put_home_runners(0, 0, 0);
  ball(2, 8, 8, 60);
  handle_home_run(game);
  EXPECT_EQ(game->play_happened, 1);
  ASSERT_EQ(achievements.size(), 1u);
  EXPECT_EQ(achievements[0].kind, 1);
  EXPECT_EQ(achievements[0].text,
            "Walk-off solo home run versus the Visitors on " + date_text() + " , final score 3-2  (11).");

  // A walk-off grand slam is not also a plain grand slam.
  achievements.clear();
  home_batting(9, 2, 5);
  put_home_runners(1, 1, 1);
  ball(2, 8, 8, 60);
  handle_home_run(game);
  ASSERT_EQ(achievements.size(), 1u);
  EXPECT_EQ(achievements[0].text,
            "Walk-off GRAND SLAM versus the Visitors on " + date_text() + " , final score 6-5 .");
}
