// Ground-ball outs and double plays: which play the defence makes for each
// situation, the double-play attempts with their runners, credits and
// events, the 5-4-3 play, and the values the attempts read.
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "bases_outs.h"
#include "field_locations.h"
#include "fielder_choice.h"
#include "fielding_errors.h"
#include "game_steps.h"
#include "ground_outs.h"
#include "league.h"
#include "narration.h"
#include "process_play.h"
#include "random_numbers.h"
#include "scheduled_game.h"
#include "support/play_situation.h"

using namespace step_test;
using play_test::events;

namespace {

int dp_percent = 100;
int tp_percent = 100;
int engine_setting(const char* key)
{
  if (std::strcmp(key, "GAME_DOUBLE_PLAY_FREQUENCY") == 0)
    return dp_percent;
  if (std::strcmp(key, "GAME_TRIPLE_PLAY_FREQUENCY") == 0)
    return tp_percent;
  return 100;
}
int no_errors() { return 0; }

// The runners' breaks the test sets (the break decision has its own tests).
uint8 test_breaks[3] = {};
void set_breaks(GAME* game)
{
  for (int b = 0; b < 3; ++b)
    game->runner_breaks[b] = game->runners[b] ? test_breaks[b] : 0;
}

int speed = 100;
void player_values(const GAME*, const PLAYER* player, FIELDING_PLAYER_VALUES* v)
{
  *v = FIELDING_PLAYER_VALUES();
  v->card_player = player && player->has_card;
  v->speed = speed;
  v->baserunning = 100;
  v->infield_arm = 150;
}
int position_rating(const GAME*, int, bool) { return 150; }

std::vector<std::string> reported;
void report(const char* text) { reported.push_back(text); }
bool card_on = false;
bool card_mode() { return card_on; }
double dp_modifier(const GAME*) { return 1.0; }
std::vector<int> record_kinds;
void record_check(GAME*, PLAYER*, int kind) { record_kinds.push_back(kind); }

constexpr int SURE = 1000000;  // a percent that makes any positive chance certain

}  // namespace

class GroundOutsTest : public PlaySituationFixture {
 protected:
  void before_game() override
  {
    GAME_STEP_SERVICES::engine_setting = engine_setting;
    FIELDING_ERROR_SERVICES::fielding_error_frequency = no_errors;
    FIELDING_ERROR_SERVICES::throwing_error_frequency = no_errors;
    FIELDER_CHOICE_SERVICES::player_values = player_values;
    FIELDER_CHOICE_SERVICES::position_rating = position_rating;
    GROUND_OUT_SERVICES::decide_breaks = set_breaks;
    GROUND_OUT_SERVICES::card_mode = card_mode;
    GROUND_OUT_SERVICES::double_play_modifier = dp_modifier;
    PLAY_HOOKS::report_error = report;
    BASES_SERVICES::check_game_records = record_check;
    reported.clear();
    record_kinds.clear();
    card_on = false;
    dp_percent = tp_percent = 100;
    speed = 100;
    test_breaks[0] = test_breaks[1] = test_breaks[2] = 0;
    db.world->ticker_on = 1;  // scoring lines are written
  }
  void SetUp() override
  {
    PlaySituationFixture::SetUp();
    for (int p = 1; p <= 9; ++p) {
      PLAYER* f = game->get_fielder(p);
      ASSERT_NE(f, nullptr) << p;
      f->ratings.fielding.turn_double_play = 120;
      f->ratings.fielding.infield_range = 120;
      f->ratings.fielding.catcher_arm = 120;
      f->ratings.fielding_experience[p] = 200;
    }
    game->pa_result = PA_GROUND_OUT;
    game->batted_ball_type = 0;
    game->infield_alignment = IF_NORMAL;
    game->ball_location = 38;
    game->ball_sector = 2;
    game->ball_speed_class = 1;
    game->play_difficulty = 0;
    game->ball_zone = 4;
    game->ball_depth = 2;
    game->batter_bats_left = 0;
    get_thread_rng()->seed(11);
  }
  void TearDown() override
  {
    FIELDING_ERROR_SERVICES::fielding_error_frequency = nullptr;
    FIELDING_ERROR_SERVICES::throwing_error_frequency = nullptr;
    FIELDER_CHOICE_SERVICES::player_values = nullptr;
    FIELDER_CHOICE_SERVICES::position_rating = nullptr;
    GROUND_OUT_SERVICES::decide_breaks = nullptr;
    GROUND_OUT_SERVICES::card_mode = nullptr;
    GROUND_OUT_SERVICES::double_play_modifier = nullptr;
    PLAY_HOOKS::report_error = nullptr;
    BASES_SERVICES::check_game_records = nullptr;
    PlaySituationFixture::TearDown();
  }
  // Runners from the visitors' slots 5, 6, 7 on the bases given (1 = on),
  // none of them going.
  void put_runners(int first, int second, int third)
  {
    PlaySituationFixture::put_runners(first, second, third);
    for (int b = 0; b < 3; ++b)
      game->runner_going[b] = 0;
  }
  // The bases as codes: 0 empty, 1..3 the runner who started on first ..
  // third, 9 the batter.
  std::vector<int> bases()
  {
    std::vector<int> out;
    for (int b = 0; b < 3; ++b) {
      const PLAYER* r = game->runners[b];
      int code = -1;
      if (!r)
        code = 0;
      else if (r == game->batter)
        code = 9;
      else
        for (int i = 0; i < 3; ++i)
          if (r == hitter(0, 5 + i))
            code = i + 1;
      out.push_back(code);
    }
    return out;
  }
  // The first event of a kind (its five values), empty when none.
  std::vector<int> first_event(int kind) { return play_test::event_values(kind); }
  BASIC_FIELDING_STATS* fielding(int position) { return game_fielding(position); }
  // Putouts and assists by position 1..9 (index 0 unused).
  std::vector<int> putouts()
  {
    std::vector<int> v(10, 0);
    for (int p = 1; p <= 9; ++p)
      v[p] = game->position_fielding[p][PF_PUTOUTS];
    return v;
  }
  std::vector<int> assists()
  {
    std::vector<int> v(10, 0);
    for (int p = 1; p <= 9; ++p)
      v[p] = game->position_fielding[p][PF_ASSISTS];
    return v;
  }
  void reset_play()
  {
    events.clear();
    game->scoring_runners.remove_all();
    game->error_on_play = 0;
    game->last_scoring_line.set("");
    for (int p = 1; p <= 9; ++p)
      for (int i = 0; i < 58; ++i)
        game->position_fielding[p][i] = 0;
    game->double_plays[0] = game->double_plays[1] = 0;
    game->triple_plays[0] = game->triple_plays[1] = 0;
    game->hit_description = 0;
  }
  bool line_says(const char* text) { return std::strstr(game->last_scoring_line.c_str(), text) != nullptr; }

};

// The handler's choice of play for each situation.
TEST_F(GroundOutsTest, HandlerChoosesThePlay)
{
  struct CASE {
    const char* name;
    int on[3];
    int outs;
    int breaks[3];
    int going[3];
    int fielder, zone, depth, speed_class, difficulty, sector;
    int alignment;
    int dp;  // double-play frequency
    int event;             // play event expected first among 1013/1015/1016
    int v1, v2;            // its first two values (v1 -1: any)
    int v4;                // its fourth value (1015: 1 fielder's choice), -1 any
    int outs_after;
    std::vector<int> bases_after;
    int runs;
    const char* line;      // part of the scoring line
  };
  const CASE cases[] = {
      {"bases empty, second baseman", {0, 0, 0}, 0, {0, 0, 0}, {0, 0, 0}, 4, 6, 2, 1, 0, 4, IF_NORMAL, 100,
       PLAY_EVENT_GROUND_OUT_OR_FIELDERS_CHOICE, 1, 1, 0, 1, {0, 0, 0}, 0, "grounds out"},
      {"outfielder turned into the shortstop", {0, 0, 0}, 1, {0, 0, 0}, {0, 0, 0}, 8, 5, 2, 1, 0, 3, IF_NORMAL,
       100, PLAY_EVENT_GROUND_OUT_OR_FIELDERS_CHOICE, 1, 1, 0, 2, {0, 0, 0}, 0, "grounds out"},
      {"runner going: out at first, runner up", {1, 0, 0}, 0, {1, 0, 0}, {1, 0, 0}, 6, 4, 2, 1, 0, 2, IF_NORMAL,
       SURE, PLAY_EVENT_GROUND_OUT_OR_FIELDERS_CHOICE, 1, 1, 0, 1, {0, 1, 0}, 0, "grounds out"},
      {"soft roller with a runner on first", {1, 0, 0}, 0, {1, 0, 0}, {0, 0, 0}, 6, 4, 2, 0, 0, 2, IF_NORMAL, SURE,
       PLAY_EVENT_GROUND_OUT_OR_FIELDERS_CHOICE, 1, 1, 0, 1, {0, 1, 0}, 0, "grounds out"},
      {"shortstop at column 4: pivot double play", {1, 0, 0}, 0, {1, 0, 0}, {0, 0, 0}, 6, 4, 2, 1, 0, 2,
       IF_NORMAL, SURE, PLAY_EVENT_DOUBLE_PLAY, DP_PIVOT_AT_SECOND, 2, 0, 2, {0, 0, 0}, 0, "double play"},
      {"pivot fails: fielder's choice", {1, 0, 0}, 0, {1, 0, 0}, {0, 0, 0}, 6, 4, 2, 1, 0, 2, IF_NORMAL, 0,
       PLAY_EVENT_DOUBLE_PLAY, DP_PIVOT_AT_SECOND, 2, 1, 1, {9, 0, 0}, 0, "fielders choice"},
      {"first baseman deep at the line: 3-6 kind 22", {1, 0, 0}, 0, {1, 0, 0}, {0, 0, 0}, 3, 9, 2, 1, 0, 5,
       IF_NORMAL, SURE, PLAY_EVENT_DOUBLE_PLAY, DP_FIRST_THEN_SECOND, 1, 0, 2, {0, 0, 0}, 0, "double play"},
      {"first baseman elsewhere: kind 21", {1, 0, 0}, 0, {1, 0, 0}, {0, 0, 0}, 3, 8, 2, 1, 0, 5, IF_NORMAL, SURE,
       PLAY_EVENT_DOUBLE_PLAY, DP_PIVOT_SIMPLE, 2, 0, 2, {0, 0, 0}, 0, "double play"},
      {"third baseman at the line, medium ball: kind 23", {1, 1, 0}, 0, {1, 1, 0}, {0, 0, 0}, 5, 1, 2, 1, 0, 1,
       IF_NORMAL, SURE, PLAY_EVENT_DOUBLE_PLAY, DP_THIRD_TO_FIRST, 3, 0, 2, {0, 1, 0}, 0, "double play"},
      {"runner on third holds on the double play", {1, 0, 1}, 0, {1, 0, 0}, {0, 0, 0}, 6, 4, 2, 1, 0, 2,
       IF_NORMAL, SURE, PLAY_EVENT_DOUBLE_PLAY, DP_PIVOT_AT_SECOND, 2, 0, 2, {0, 0, 3}, 0, "double play"},
      {"loaded, third holding, runner going: nobody pushed", {1, 1, 1}, 1, {1, 1, 0}, {1, 0, 0}, 6, 4, 2, 1, 0, 2,
       IF_NORMAL, SURE, PLAY_EVENT_GROUND_OUT_OR_FIELDERS_CHOICE, 1, 1, 0, 2, {1, 2, 3}, 0, "grounds out"},
      {"third holds on the out at first, first empty", {0, 0, 1}, 1, {0, 0, 0}, {0, 0, 0}, 6, 4, 2, 1, 0, 2,
       IF_NORMAL, SURE, PLAY_EVENT_GROUND_OUT_OR_FIELDERS_CHOICE, 1, 1, 0, 2, {0, 0, 3}, 0, "grounds out"},
      {"third breaks, first empty, infield in: play at the plate", {0, 0, 1}, 0, {0, 0, 1}, {0, 0, 0}, 6, 4, 1, 1,
       0, 2, IF_IN, SURE, PLAY_EVENT_GROUND_OUT_OR_FIELDERS_CHOICE, -1, 4, -1, -1, {9, 0, 0}, -1,
       "fielders choice"},
      {"loaded, pitcher fields: home to first", {1, 1, 1}, 0, {1, 1, 1}, {0, 0, 0}, 1, 5, 1, 1, 0, 3, IF_NORMAL,
       SURE, PLAY_EVENT_DOUBLE_PLAY, DP_HOME_TO_FIRST, 4, 0, 2, {0, 1, 2}, 0, "double play"},
      {"loaded, runner on third ran: only the force at home", {1, 1, 1}, 0, {1, 1, 1}, {0, 0, 1}, 1, 5, 1, 1, 0, 3,
       IF_NORMAL, SURE, PLAY_EVENT_DOUBLE_PLAY, DP_HOME_TO_FIRST, 4, 1, 1, {9, 1, 2}, 0, "fielders choice"},
      {"two outs, runner going: play at first", {1, 0, 0}, 2, {1, 0, 0}, {1, 0, 0}, 6, 5, 2, 1, 0, 3, IF_NORMAL,
       SURE, PLAY_EVENT_GROUND_OUT_OR_FIELDERS_CHOICE, 1, 1, 0, 3, {1, 0, 0}, 0, "grounds out"},
      {"two outs, shallow ball: play at first", {1, 0, 0}, 2, {1, 0, 0}, {0, 0, 0}, 4, 5, 1, 1, 0, 3, IF_NORMAL,
       SURE, PLAY_EVENT_GROUND_OUT_OR_FIELDERS_CHOICE, 1, 1, 0, 3, {1, 0, 0}, 0, "grounds out"},
      {"two outs, shortstop routine: force at second", {1, 0, 0}, 2, {1, 0, 0}, {0, 0, 0}, 6, 5, 2, 1, 0, 5,
       IF_NORMAL, SURE, PLAY_EVENT_GROUND_OUT_OR_FIELDERS_CHOICE, -1, 2, 0, 3, {0, 0, 0}, 0, "fielders choice"},
      {"two outs, third baseman at the line: force at third", {1, 1, 0}, 2, {1, 1, 0}, {0, 0, 0}, 5, 2, 2, 1, 0, 1,
       IF_NORMAL, SURE, PLAY_EVENT_GROUND_OUT_OR_FIELDERS_CHOICE, 5, 3, 0, 3, {0, 0, 0}, 0, "fielders choice"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    reset_play();
    put_runners(c.on[0], c.on[1], c.on[2]);
    for (int b = 0; b < 3; ++b) {
      test_breaks[b] = static_cast<uint8>(c.breaks[b]);
      game->runner_going[b] = static_cast<uint8>(c.going[b]);
    }
    game->outs = static_cast<int16>(c.outs);
    game->fielder = c.fielder;
    game->ball_zone = c.zone;
    game->ball_depth = c.depth;
    game->ball_speed_class = c.speed_class;
    game->play_difficulty = c.difficulty;
    game->ball_sector = c.sector;
    game->infield_alignment = c.alignment;
    dp_percent = c.dp;
    play_ground_out(game);
    ASSERT_EQ(game->error_on_play, 0);
    std::vector<int> e = first_event(c.event);
    ASSERT_FALSE(e.empty()) << "event " << c.event;
    if (c.v1 >= 0) {
      EXPECT_EQ(e[0], c.v1);
    }
    EXPECT_EQ(e[1], c.v2);
    if (c.v4 >= 0) {
      EXPECT_EQ(e[3], c.v4);
    }
    if (c.outs_after >= 0) {
      EXPECT_EQ(game->outs, c.outs_after);
    }
    if (game->outs < 3) {
      EXPECT_EQ(bases(), c.bases_after);
    }
    if (c.runs >= 0) {
      EXPECT_EQ(game->scoring_runners.count, c.runs);
    }
    EXPECT_TRUE(line_says(c.line)) << game->last_scoring_line.c_str();
    EXPECT_EQ(game->play_record.result, PA_GROUND_OUT);
  }
  // Every plate appearance above ended in one game-record check.
  EXPECT_EQ(record_kinds.size(), std::size(cases));
}

// The outfielder who fields a grounder is replaced by the shortstop, who
// gets the assist.
TEST_F(GroundOutsTest, OutfielderBecomesTheShortstop)
{
  put_runners(0, 0, 0);
  game->fielder = 7;
  play_ground_out(game);
  EXPECT_EQ(game->fielder, 6);
  EXPECT_EQ(assists()[6], 1);
  EXPECT_EQ(putouts()[3], 1);
}

// Bottom of the ninth, tied, runner on third breaking: always the plate.
TEST_F(GroundOutsTest, WalkOffSpotAlwaysPlaysAtThePlate)
{
  scheduled.innings = 9;
  game->batting_team = 1;
  game->fielding_team = 0;
  game->pitcher = game->sides[0].defense_by_position[1];
  if (!game->pitcher->current_game_pitching_line)
    game->start_pitcher_game(game->pitcher, game->teams[0]);
  scheduled.runs0 = scheduled.runs1 = 2;
  for (int seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    get_thread_rng()->seed(seed);
    reset_play();
    put_runners(1, 0, 1);
    test_breaks[0] = 1;
    test_breaks[2] = 1;
    game->outs = 1;
    game->fielder = 6;
    game->ball_zone = 4;
    game->infield_alignment = IF_NORMAL;
    play_ground_out(game);
    if (game->error_on_play)
      continue;
    const std::vector<int> e = first_event(PLAY_EVENT_GROUND_OUT_OR_FIELDERS_CHOICE);
    ASSERT_FALSE(e.empty());
    EXPECT_EQ(e[1], 4);  // home
    EXPECT_TRUE(first_event(PLAY_EVENT_DOUBLE_PLAY).empty());
  }
}

// Bases loaded, the runner from third out at the plate, the others up one:
// each runner who moved up carries his lead runner's marks, however often
// the handler and the step's end hand them on.
TEST_F(GroundOutsTest, RunnersMovingUpKeepTheirLeadRunnersMarks)
{
  scheduled.innings = 9;
  game->batting_team = 1;
  game->fielding_team = 0;
  game->pitcher = game->sides[0].defense_by_position[1];
  if (!game->pitcher->current_game_pitching_line)
    game->start_pitcher_game(game->pitcher, game->teams[0]);
  scheduled.runs0 = scheduled.runs1 = 2;
  put_runners(1, 1, 1);
  test_breaks[2] = 1;
  game->outs = 1;
  game->fielder = 6;
  game->infield_alignment = IF_NORMAL;
  PLAYER* before[3] = {game->runners[0], game->runners[1], game->runners[2]};
  PLAYER* pitchers[3] = {hitter(1, 1), hitter(1, 2), hitter(1, 3)};
  for (int b = 0; b < 3; ++b) {
    game->find_player_state(before[b])->responsible_pitcher = pitchers[b];
    GAME::BASES_MARKS* m = game->get_bases_marks(before[b], true);
    m->bases_to_score = static_cast<int16>(3 - b);
    m->reached_on_error = b == 0 ? 1 : 0;
  }
  play_ground_out(game);
  ASSERT_EQ(game->error_on_play, 0);
  ASSERT_EQ(game->runners[0], game->batter);
  ASSERT_EQ(game->runners[1], before[0]);
  ASSERT_EQ(game->runners[2], before[1]);
  ASSERT_EQ(game->outs, 2);  // the runner from third out at the plate
  auto marks = [&] {
    std::vector<std::tuple<PLAYER*, int, int>> out;
    for (int b = 0; b < 3; ++b) {
      const GAME::BASES_MARKS* m = game->get_bases_marks(game->runners[b], true);
      out.emplace_back(game->find_player_state(game->runners[b])->responsible_pitcher, m->bases_to_score,
                       m->reached_on_error);
    }
    return out;
  };
  const std::vector<std::tuple<PLAYER*, int, int>> expected = {
      {pitchers[0], 3, 1}, {pitchers[1], 2, 0}, {pitchers[2], 1, 0}};
  EXPECT_EQ(marks(), expected);
  game->earned_run_play = 1;
  after_play_earned_runs(game);
  EXPECT_EQ(marks(), expected);
}

// The description codes the ground out leaves for the narration.
TEST_F(GroundOutsTest, DescriptionCodes)
{
  struct CASE {
    const char* name;
    int fielder, speed_class, difficulty, zone, range_changed;
    int32 location;
    int expected;  // -1: either 8 or 6 (a coin)
  };
  const CASE cases[] = {
      {"pitcher, medium ball", 1, 1, 0, 5, 0, 87, GROUND_DESC_NEAR_FIELDER},
      {"pitcher, hard and hard to play", 1, 2, 3, 5, 0, 87, GROUND_DESC_HARD_OFF_PITCHER},
      {"pitcher, hard and easy", 1, 2, 1, 5, 0, 87, 0},
      {"catcher: nothing", 2, 1, 4, 5, 0, 78, 0},
      {"very hard away from the shortstop", 6, 1, 4, 8, 0, 20, GROUND_DESC_DIVING},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    game->hit_description = 0;
    game->fielder = c.fielder;
    game->ball_speed_class = c.speed_class;
    game->play_difficulty = c.difficulty;
    game->ball_zone = c.zone;
    game->range_changed_result = static_cast<uint8>(c.range_changed);
    game->ball_location = c.location;
    set_ground_ball_description(game);
    EXPECT_EQ(game->hit_description, c.expected);
  }
}

// Each attempt kind: outs, runners, runs, credits and its event.
TEST_F(GroundOutsTest, DoublePlayAttempts)
{
  struct CASE {
    const char* name;
    int kind;
    int on[3];
    int outs;
    bool third_holds;
    int fielder, sector;
    int dp;
    int going_third;
    DOUBLE_PLAY_OUTCOME outcome;
    int event_kind, event_base, event_value, event_fc;
    int outs_after;
    std::vector<int> bases_after;
    int runs;
    std::vector<int> putout_positions;  // one entry per putout
    std::vector<int> assist_positions;
    int gdp;
  };
  const CASE cases[] = {
      {"18 turned, nobody out", DP_HOME_TO_FIRST, {1, 1, 1}, 0, false, 5, 1, SURE, 0, DP_OUTCOME_DOUBLE_PLAY,
       18, 4, 1, 0, 2, {0, 1, 2}, 0, {2, 3}, {2, 5}, 1},
      {"18 with the runner going: force at home only", DP_HOME_TO_FIRST, {1, 1, 1}, 0, false, 5, 1, SURE, 1,
       DP_OUTCOME_FIELDERS_CHOICE, 18, 4, 1, 1, 1, {9, 1, 2}, 0, {2}, {5}, 0},
      {"18 fielded by the catcher", DP_HOME_TO_FIRST, {1, 1, 1}, 0, false, 2, 3, SURE, 0, DP_OUTCOME_DOUBLE_PLAY,
       18, 4, 1, 0, 2, {0, 1, 2}, 0, {2, 3}, {2}, 1},
      {"19 with one out ends the inning, nobody moves", DP_PIVOT_AT_SECOND, {1, 1, 0}, 1, true, 6, 2, SURE, 0,
       DP_OUTCOME_DOUBLE_PLAY, 19, 2, 1, 0, 3, {}, 0, {3, 4}, {4, 6}, 1},
      {"19 nobody out: second to third", DP_PIVOT_AT_SECOND, {1, 1, 0}, 0, true, 6, 2, SURE, 0,
       DP_OUTCOME_DOUBLE_PLAY, 19, 2, 1, 0, 2, {0, 0, 2}, 0, {3, 4}, {4, 6}, 1},
      {"19 turned, third holds: second is not pushed", DP_PIVOT_AT_SECOND, {1, 1, 1}, 0, true, 6, 2, SURE, 0,
       DP_OUTCOME_DOUBLE_PLAY, 19, 2, 1, 0, 2, {0, 2, 3}, 0, {3, 4}, {4, 6}, 1},
      {"19 fielder's choice, third holds", DP_PIVOT_AT_SECOND, {1, 0, 1}, 0, true, 6, 2, 0, 0,
       DP_OUTCOME_FIELDERS_CHOICE, 19, 2, 1, 1, 1, {9, 0, 3}, 0, {4}, {6}, 0},
      {"19 fielder's choice, third scores", DP_PIVOT_AT_SECOND, {1, 0, 1}, 0, false, 6, 2, 0, 0,
       DP_OUTCOME_FIELDERS_CHOICE, 19, 2, 1, 1, 1, {9, 0, 0}, 1, {4}, {6}, 0},
      {"19 own bag away from the middle: no chance", DP_PIVOT_AT_SECOND, {1, 0, 0}, 0, false, 4, 1, SURE, 0,
       DP_OUTCOME_FIELDERS_CHOICE, DP_FIELDER_TAKES_BAG, 2, 1, 1, 1, {9, 0, 0}, 0, {4}, {}, 0},
      {"21 turned: third moves up despite holding", DP_PIVOT_SIMPLE, {1, 0, 1}, 0, true, 3, 5, SURE, 0,
       DP_OUTCOME_DOUBLE_PLAY, 21, 2, 1, 0, 2, {0, 0, 0}, 1, {6, -1}, {3, 6}, 1},
      {"21 fielder's choice, third holds", DP_PIVOT_SIMPLE, {1, 0, 1}, 0, true, 3, 5, 0, 0,
       DP_OUTCOME_FIELDERS_CHOICE, 21, 2, 1, 1, 1, {9, 0, 3}, 0, {6}, {3}, 0},
      {"22 turned", DP_FIRST_THEN_SECOND, {1, 0, 0}, 0, false, 3, 5, SURE, 0, DP_OUTCOME_DOUBLE_PLAY, 22, 1, 2,
       0, 2, {0, 0, 0}, 0, {3, 6}, {3}, 1},
      {"22 fielder's choice, third holds", DP_FIRST_THEN_SECOND, {1, 0, 1}, 0, true, 3, 5, 0, 0,
       DP_OUTCOME_FIELDERS_CHOICE, 22, 1, 2, 1, 1, {0, 1, 3}, 0, {3}, {}, 0},
      {"23 turned: third scores, first to second", DP_THIRD_TO_FIRST, {1, 1, 1}, 0, false, 5, 1, SURE, 0,
       DP_OUTCOME_DOUBLE_PLAY, 23, 3, 1, 0, 2, {0, 1, 0}, 1, {3, 5}, {5}, 1},
      {"23 fielder's choice", DP_THIRD_TO_FIRST, {1, 1, 0}, 0, false, 5, 1, 0, 0, DP_OUTCOME_FIELDERS_CHOICE, 23,
       3, 1, 1, 1, {9, 1, 0}, 0, {5}, {}, 0},
      {"25 turns two even at frequency 0", DP_FIRST_TO_SHORT, {1, 0, 0}, 0, false, 4, 4, 0, 0,
       DP_OUTCOME_DOUBLE_PLAY, 25, 1, 2, 0, 2, {0, 0, 0}, 0, {3, 6}, {3, 4}, 1},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    reset_play();
    put_runners(c.on[0], c.on[1], c.on[2]);
    game->runner_going[2] = static_cast<uint8>(c.going_third);
    game->outs = static_cast<int16>(c.outs);
    game->fielder = c.fielder;
    game->ball_sector = c.sector;
    game->ball_zone = 4;
    game->ball_depth = 2;
    game->ball_speed_class = 1;
    game->play_difficulty = 0;
    dp_percent = c.dp;
    PLAYER* batter = game->batter;
    const BASIC_BATTING_STATS before = *batter->current_game_batting_line;
    const int dp_before = game->pitcher->current_game_pitching_line->dp;
    EXPECT_EQ(play_double_play(game, c.kind, c.third_holds), c.outcome);
    EXPECT_EQ(game->third_holds_on_double_play, c.third_holds ? 1 : 0);
    const std::vector<int> e = first_event(PLAY_EVENT_DOUBLE_PLAY);
    ASSERT_FALSE(e.empty());
    EXPECT_EQ(e[0], c.event_kind);
    EXPECT_EQ(e[1], c.event_base);
    EXPECT_EQ(e[2], c.event_value);
    EXPECT_EQ(e[3], c.event_fc);
    EXPECT_EQ(game->outs, c.outs_after);
    if (game->outs < 3) {
      EXPECT_EQ(bases(), c.bases_after);
    }
    EXPECT_EQ(game->scoring_runners.count, c.runs);
    std::vector<int> want_po(10, 0), want_a(10, 0);
    for (int p : c.putout_positions)
      ++want_po[p < 0 ? game->relay_fielder : p];
    for (int p : c.assist_positions)
      ++want_a[p];
    EXPECT_EQ(putouts(), want_po);
    EXPECT_EQ(assists(), want_a);
    EXPECT_EQ(batter->current_game_batting_line->ab, before.ab + 1);
    EXPECT_EQ(batter->current_game_batting_line->gdp, before.gdp + c.gdp);
    EXPECT_EQ(game->pitcher->current_game_pitching_line->dp, dp_before + c.gdp);
    EXPECT_EQ(game->double_plays[1], c.gdp);
    if (c.gdp) {
      EXPECT_EQ(game->no_rbi_on_play, 1);
      EXPECT_TRUE(line_says("double play")) << game->last_scoring_line.c_str();
    } else {
      EXPECT_TRUE(line_says("fielders choice")) << game->last_scoring_line.c_str();
    }
  }
}

// An unknown kind and the card mode's excluded fielders: a plain ground out
// (the batter out, nobody moves, no double-play event).
TEST_F(GroundOutsTest, UnknownKindAndCardModeArePlainOuts)
{
  struct CASE {
    const char* name;
    int kind;
    bool card;
    bool reported;
  };
  const CASE cases[] = {
      {"unknown kind", 17, false, true},
      {"card player in a tournament league", DP_PIVOT_AT_SECOND, true, false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    reset_play();
    reported.clear();
    put_runners(1, 0, 1);
    game->outs = 0;
    game->fielder = 6;
    dp_percent = SURE;
    card_on = c.card;
    game->league->league_level = c.card ? 12 : 3;
    game->get_fielder(6)->has_card = c.card ? 1 : 0;
    const BASIC_BATTING_STATS before = *game->batter->current_game_batting_line;
    EXPECT_EQ(play_double_play(game, c.kind, false), DP_OUTCOME_PLAIN_OUT);
    EXPECT_EQ(game->outs, 1);
    EXPECT_EQ(bases(), (std::vector<int>{1, 0, 3}));
    EXPECT_TRUE(first_event(PLAY_EVENT_DOUBLE_PLAY).empty());
    EXPECT_EQ(game->batter->current_game_batting_line->ab, before.ab + 1);
    EXPECT_EQ(game->batter->current_game_batting_line->gdp, before.gdp);
    ASSERT_EQ(reported.size(), c.reported ? 1u : 0u);
    if (c.reported) {
      EXPECT_EQ(reported[0], "Missing DP!");
    }
  }
  card_on = false;
}

// The 5-4-3 play: a triple play when the roll allows, else a double play
// with the batter safe and the runner from third scoring.
TEST_F(GroundOutsTest, FiveFourThreePlay)
{
  struct CASE {
    const char* name;
    int tp;
    DOUBLE_PLAY_OUTCOME outcome;
    int outs_after;
    int runs;
    int triple_plays;
    int double_plays;
  };
  const CASE cases[] = {
      {"triple play", SURE, DP_OUTCOME_TRIPLE_PLAY, 3, 0, 1, 0},
      {"double play, third scores", 0, DP_OUTCOME_DOUBLE_PLAY, 2, 1, 0, 1},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    reset_play();
    put_runners(1, 1, 1);
    game->outs = 0;
    game->fielder = 5;
    game->ball_sector = 1;
    tp_percent = c.tp;
    EXPECT_EQ(play_ground_ball_triple_play(game), c.outcome);
    EXPECT_EQ(game->outs, c.outs_after);
    EXPECT_EQ(game->scoring_runners.count, c.runs);
    EXPECT_EQ(game->triple_plays[1], c.triple_plays);
    EXPECT_EQ(game->double_plays[1], c.double_plays);
    EXPECT_EQ(game->receiver, 4);
    EXPECT_EQ(game->relay_fielder, 3);
    const std::vector<int> e = first_event(PLAY_EVENT_TRIPLE_PLAY);
    ASSERT_FALSE(e.empty());
    EXPECT_EQ(e[0], DP_TRIPLE_PLAY_543);
    EXPECT_EQ(e[1], c.triple_plays ? 0 : 1);
    EXPECT_EQ(game->play_happened, 1);
    if (!c.triple_plays) {
      EXPECT_EQ(bases(), (std::vector<int>{9, 0, 0}));
    }
    EXPECT_EQ(putouts()[5], 1);
    EXPECT_EQ(putouts()[4], 1);
    EXPECT_EQ(putouts()[3], c.triple_plays);
  }
}

// The handler reaches the 5-4-3 play: runners on first and second, nobody
// out, a hard grounder to the third baseman at the line.
TEST_F(GroundOutsTest, HandlerReachesTheFiveFourThreePlay)
{
  game->get_fielder(5)->ratings.fielding.turn_double_play = 255;  // U(1..300) below it 85 %
  tp_percent = SURE;
  int triples = 0;
  for (int seed = 1; seed <= 10; ++seed) {
    get_thread_rng()->seed(seed);
    reset_play();
    put_runners(1, 1, 0);
    test_breaks[0] = test_breaks[1] = 1;
    game->outs = 0;
    game->fielder = 5;
    game->ball_zone = 1;
    game->ball_depth = 2;
    game->ball_speed_class = 2;
    game->ball_sector = 1;
    play_ground_out(game);
    if (!first_event(PLAY_EVENT_TRIPLE_PLAY).empty()) {
      ++triples;
      EXPECT_EQ(game->outs, 3);
    } else if (!game->error_on_play) {
      EXPECT_EQ(first_event(PLAY_EVENT_DOUBLE_PLAY)[0], DP_THIRD_TO_FIRST);
    }
  }
  EXPECT_GE(triples, 5);
}

TEST_F(GroundOutsTest, TurnValuesAndDoublePlayDepth)
{
  PLAYER* ss = game->get_fielder(6);
  GAME_PLAYER_STATE* st = game->find_player_state(ss);
  ASSERT_NE(st, nullptr);
  struct CASE {
    int rating, experience, position;
    bool card;
    int value, clamped;
  };
  const CASE cases[] = {
      {150, 200, 6, false, 150, 150}, {150, 100, 6, false, 75, 75}, {151, 101, 6, false, 76, 76},
      {150, 10, 0, false, 150, 150},  {10, 200, 6, true, 10, 1},    {250, 200, 6, false, 250, 200},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rating << " " << c.experience << " " << c.position);
    ss->ratings.fielding.turn_double_play = static_cast<uint8>(c.rating);
    ss->ratings.fielding_experience[6] = static_cast<uint8>(c.experience);
    st->game_position = static_cast<uint8>(c.position);
    card_on = c.card;
    EXPECT_EQ(turn_double_play_value(game, ss), c.value);
    EXPECT_EQ(clamped_turn_double_play_value(game, ss), c.clamped);
  }
  card_on = false;
  EXPECT_EQ(turn_double_play_value(game, nullptr), 0);

  game->infield_alignment = IF_NORMAL;
  EXPECT_FALSE(is_at_double_play_depth(game, 6));
  game->infield_alignment = IF_SHIFT_RIGHT;  // shortstop at 40
  EXPECT_TRUE(is_at_double_play_depth(game, 6));
  EXPECT_FALSE(is_at_double_play_depth(game, 8));
  EXPECT_FALSE(is_at_double_play_depth(game, 1));
}

// The handler is installed for ground outs.
TEST_F(GroundOutsTest, InstalledAsTheGroundOutHandler)
{
  PLAY_HOOKS::HANDLER saved = PLAY_HOOKS::result_handlers[PA_GROUND_OUT];
  install_ground_outs();
  EXPECT_EQ(PLAY_HOOKS::result_handlers[PA_GROUND_OUT], play_ground_out);
  PLAY_HOOKS::result_handlers[PA_GROUND_OUT] = saved;
}

// The throw-home value with arm 150 and position ratings 150 (base 500).
TEST_F(GroundOutsTest, ThrowHomeValue)
{
  struct CASE {
    const char* name;
    int on[3];
    bool near;
    int inning, speed_class, difficulty, zone, depth;
    int value;
  };
  const CASE cases[] = {
      {"lone runner early: quartered, then halved", {0, 0, 1}, false, 3, 1, 0, 4, 2, -50},
      {"first and third, hard ball up the middle", {1, 0, 1}, false, 7, 2, 1, 5, 1, 212},
      {"loaded, near, up the middle", {1, 1, 1}, true, 8, 1, 0, 4, 2, 950},
      {"second and third, late, hard to play", {0, 1, 1}, false, 9, 0, 3, 2, 2, 500},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    put_runners(c.on[0], c.on[1], c.on[2]);
    scheduled.innings = static_cast<uint8>(c.inning);
    game->fielder = 6;
    game->ball_speed_class = c.speed_class;
    game->play_difficulty = c.difficulty;
    game->ball_zone = c.zone;
    game->ball_depth = c.depth;
    EXPECT_EQ(throw_home_value(game, c.near), c.value);
  }
}
