// Stolen-base attempts (the runner's chance, the called-off steal, steals of
// second, third and home, the double steal's throw, defensive indifference,
// the strike-out double play, the catcher's wild throw), the bookkeeping of
// a stolen base or caught stealing, and the odd plays.
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "baserunning.h"
#include "bases_outs.h"
#include "continue_pitch.h"
#include "fielder_choice.h"
#include "fielding_errors.h"
#include "game_steps.h"
#include "ground_outs.h"
#include "hits.h"
#include "league.h"
#include "narration.h"
#include "pitch_selection.h"
#include "play_resolution.h"
#include "prepitch_decisions.h"
#include "process_play.h"
#include "random_numbers.h"
#include "scheduled_game.h"
#include "steals.h"
#include "support/play_situation.h"

namespace {

using play_test::events;

using EVENT = play_test::NAMED_EVENT;

std::map<int32, GAME_RUNNING_VALUES> running;
GAME_RUNNING_VALUES running_values(const GAME*, const PLAYER* player)
{
  auto it = running.find(player->id);
  if (it != running.end())
    return it->second;
  GAME_RUNNING_VALUES v;
  v.speed = 100;
  v.stealing = 100;
  v.baserunning = 100;
  return v;
}

int catcher_arm_value = 100;
void pitch_player_values(const GAME*, const PLAYER*, CONTINUE_PITCH_PLAYER* v) { v->arm = catcher_arm_value; }

int catcher_fatigue = 100;
void fielding_values(const GAME*, const PLAYER*, FIELDING_PLAYER_VALUES* v) { v->fatigue = catcher_fatigue; }

int tendency = 0;
int stealing_tendency(const GAME*) { return tendency; }
double modifier = 1.0;
double success_modifier(const GAME*) { return modifier; }
int engine_percent = 100;
int stealing_success() { return engine_percent; }
bool card = false;
bool card_mode() { return card; }
int no_throwing_errors() { return 0; }
int many_throwing_errors() { return 100000; }

std::vector<std::pair<PLAYER*, int>> injuries;
void injury_check(GAME*, PLAYER* player, int kind) { injuries.push_back({player, kind}); }

std::vector<std::pair<PLAYER*, int>> records;
void check_records(GAME*, PLAYER* player, int kind) { records.push_back({player, kind}); }

struct STREAK {
  PLAYER* player;
  int kind, value;
};
std::vector<STREAK> streaks;
void update_streak(GAME*, PLAYER* player, int kind, int value) { streaks.push_back({player, kind, value}); }

// The batting team's win expectancy: 0.40, plus 0.10 per runner on second
// or third, less 0.15 per out.
double win_expectancy(int, int, int outs, bool, bool second, bool third, int)
{
  return 0.40 + (second ? 0.10 : 0.0) + (third ? 0.10 : 0.0) - 0.15 * outs;
}

// The steal and odd-play hooks the installed engine leaves behind,
// cleared.
void clear_steal_hooks()
{
  GAME_STEP_SERVICES::pickoff_odd_play = nullptr;
  GAME_STEP_SERVICES::picked_off_caught_stealing = nullptr;
  CONTINUE_PITCH_HOOKS::steal_attempt = nullptr;
  BASES_SERVICES::steal_on_pitch = nullptr;
  GROUND_OUT_SERVICES::run_odd_play = nullptr;
  HITS_SERVICES::run_odd_play = nullptr;
  BASERUNNING_SERVICES::run_odd_play = nullptr;
}

}  // namespace

class StealsTest : public PlaySituationFixture {
 protected:
  void before_game() override
  {
    running.clear();
    injuries.clear();
    records.clear();
    streaks.clear();
    catcher_arm_value = 100;
    catcher_fatigue = 100;
    tendency = 0;
    modifier = 1.0;
    engine_percent = 100;
    card = false;
    PREPITCH_SERVICES::running_values = running_values;
    CONTINUE_PITCH_HOOKS::player_values = pitch_player_values;
    FIELDER_CHOICE_SERVICES::player_values = fielding_values;
    STEAL_SERVICES::stealing_tendency = stealing_tendency;
    STEAL_SERVICES::success_modifier = success_modifier;
    STEAL_SERVICES::stealing_success = stealing_success;
    STEAL_SERVICES::card_mode = card_mode;
    FIELDING_ERROR_SERVICES::throwing_error_frequency = no_throwing_errors;
    PLAY_HOOKS::check_in_game_injury = injury_check;
    BASES_SERVICES::check_game_records = check_records;
    BASES_SERVICES::update_streak = update_streak;
    GAME_VIEW::win_expectancy_hook = win_expectancy;
  }
  void SetUp() override
  {
    PlaySituationFixture::SetUp();
    after_new_game();
  }
  void TearDown() override
  {
    PREPITCH_SERVICES::running_values = nullptr;
    CONTINUE_PITCH_HOOKS::player_values = nullptr;
    FIELDER_CHOICE_SERVICES::player_values = nullptr;
    STEAL_SERVICES::stealing_tendency = nullptr;
    STEAL_SERVICES::success_modifier = nullptr;
    STEAL_SERVICES::stealing_success = nullptr;
    STEAL_SERVICES::card_mode = nullptr;
    FIELDING_ERROR_SERVICES::throwing_error_frequency = nullptr;
    PLAY_HOOKS::check_in_game_injury = nullptr;
    BASES_SERVICES::check_game_records = nullptr;
    BASES_SERVICES::update_streak = nullptr;
    GAME_VIEW::win_expectancy_hook = nullptr;
    PlaySituationFixture::TearDown();
  }

  // A fresh game: top of the third, visitors batting, nobody on, a ball.
  void new_game()
  {
    start_situation();
    after_new_game();
  }
  // The home starter throws right and holds runners averagely; the offence
  // is the manager's; no pitch yet.
  void after_new_game()
  {
    game->pitcher->throws = 1;
    game->pitcher->ratings.pitching_misc.hold = 100;
    game->control_offense[0] = 0;
    game->pitch_result = 0;
    game->pitches.has_current = false;
    events.clear();
    injuries.clear();
    records.clear();
    streaks.clear();
  }

  PLAYER* catcher() { return game->get_fielder(2); }
  void set_running(PLAYER* p, int speed, int stealing, int baserunning = 100)
  {
    GAME_RUNNING_VALUES v;
    v.speed = speed;
    v.stealing = stealing;
    v.baserunning = baserunning;
    running[p->id] = v;
  }
  // A runner going and stealing on the bases given.
  void go(int first, int second, int third)
  {
    const int on[3] = {first, second, third};
    for (int b = 0; b < 3; ++b)
      game->runner_going[b] = game->runner_stealing[b] = static_cast<uint8>(on[b]);
  }
  int count(int event, int v1 = -1) const
  {
    return v1 < 0 ? play_test::count_events(event) : play_test::count_events(event, v1);
  }
  const EVENT* find(int event) const { return play_test::find_named_event(event); }
  int catcher_attempts_against()
  {
    GAME_PLAYER_STATE* st = game->find_player_state(catcher());
    BASIC_FIELDING_STATS* line = st ? st->get_game_fielding(true) : nullptr;
    return line ? line->sba : -1;
  }
  // A seed whose first draw of U(low..high) is value.
  static uint32 seed_for(int low, int high, int value)
  {
    for (uint32 s = 1; s < 2000000; ++s) {
      get_thread_rng()->seed(s);
      if (random_int_in_range(low, high) == value)
        return s;
    }
    return 0;
  }

};

// ---- The runner's chance

TEST_F(StealsTest, SuccessValueTable)
{
  struct CASE {
    const char* what;
    int kind;
    int speed, stealing, arm, fatigue, hold, throws;
    bool holding, left_batter, stealing_flag, card_mode, estimate;
    int order, defense, pitch_type, pitch_speed, row;
    int expected;
  };
  const CASE cases[] = {
      // Home: d = st + sp/2 (- (150 - sp)/5), x1.25 for a left-hander, e = d - h/2, halved above 250.
      {"home average", 3, 150, 150, 100, 100, 100, 1, false, false, true, false, false, 8, 1, 0, 0, 3, 175},
      {"home left-hander", 3, 150, 150, 100, 100, 100, 2, false, false, true, false, false, 8, 1, 0, 0, 3, 231},
      {"home slow runner", 3, 100, 150, 100, 100, 100, 1, false, false, true, false, false, 8, 1, 0, 0, 3, 140},
      {"home fast past 250", 3, 200, 250, 100, 100, 0, 1, false, false, true, false, false, 8, 1, 0, 0, 3, 300},
      {"home floor 10", 3, 0, 0, 100, 100, 200, 1, false, false, true, false, false, 8, 1, 0, 0, 3, 10},
      // Second: C = 825, capped toward st/2 + 650.
      {"second average", 1, 150, 150, 100, 100, 100, 1, false, false, true, false, true, 6, 1, 0, 0, 3, 775},
      {"second held on", 1, 150, 150, 100, 100, 100, 1, true, false, true, false, true, 6, 1, 0, 0, 3, 625},
      {"second weak arm", 1, 150, 150, 50, 100, 100, 1, false, false, true, false, true, 6, 1, 0, 0, 3, 815},
      {"second fastball", 1, 150, 150, 100, 100, 100, 1, false, false, true, false, false, 6, 1, 1, 95, 3, 754},
      {"second pitch out", 1, 150, 150, 100, 100, 100, 1, false, false, true, false, false, 6, 10, 2, 90, 3, 330},
      {"second pitch out fast runner", 1, 200, 250, 100, 100, 100, 1, false, false, true, false, false, 6, 10, 2, 90,
       3, 400},
      {"second estimate ignores pitch out", 1, 150, 150, 100, 100, 100, 1, false, false, true, false, true, 6, 10, 2,
       90, 3, 775},
      {"second runner only going", 1, 150, 150, 100, 100, 100, 1, false, false, false, false, true, 12, 1, 0, 0, 3,
       536},
      {"second tired card catcher", 1, 150, 150, 100, 0, 100, 1, false, false, true, true, true, 6, 1, 0, 0, 3, 930},
      // Third: C = 725, x1.05 for a right-handed batter, -50 for a right-handed pitcher.
      {"third average", 2, 150, 150, 100, 100, 100, 1, false, false, true, false, true, 7, 1, 0, 0, 3, 711},
      {"third runner not stealing", 2, 150, 150, 100, 100, 100, 1, false, false, false, false, true, 7, 1, 0, 0, 3,
       483},
      {"third pitch out", 2, 150, 150, 100, 100, 100, 1, false, false, true, false, false, 7, 10, 2, 90, 3, 178},
  };
  PLAYER* runner = hitter(0, 5);
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    set_running(runner, c.speed, c.stealing);
    catcher_arm_value = c.arm;
    catcher_fatigue = c.fatigue;
    card = c.card_mode;
    game->pitcher->ratings.pitching_misc.hold = static_cast<uint8>(c.hold);
    game->pitcher->throws = static_cast<uint8>(c.throws);
    game->holding_runner = c.holding ? 1 : 0;
    game->batter_bats_left = c.left_batter ? 1 : 0;
    game->runner_stealing[0] = game->runner_stealing[1] = c.stealing_flag ? 1 : 0;
    game->offense_order = c.order;
    game->defense_order = c.defense;
    game->pitches.has_current = c.pitch_type != 0;
    set_pitch_type(game->pitches.current, c.pitch_type);
    set_pitch_speed(game->pitches.current, c.pitch_speed);
    set_pitch_cell(game->pitches.current, 3, c.row);
    EXPECT_EQ(game->steal_success_value(*runner, c.kind, nullptr, c.estimate), c.expected);
  }
}

// ---- resolve_steal_attempts

TEST_F(StealsTest, NothingHappensWithoutAPlayableSteal)
{
  struct CASE {
    const char* what;
    int outs, pitch_result;
    int going[3];
    int on[3];
  };
  const CASE cases[] = {
      {"three outs", 3, 0, {1, 0, 0}, {1, 0, 0}},
      {"foul ball", 1, 3, {1, 0, 0}, {1, 0, 0}},
      {"nobody going", 1, 0, {0, 0, 0}, {1, 1, 0}},
      // Flags left over without a runner on the base: nothing to play.
      {"flag without a runner", 1, 0, {0, 1, 0}, {1, 0, 0}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    events.clear();
    put_runners(c.on[0], c.on[1], c.on[2]);
    go(c.going[0], c.going[1], c.going[2]);
    game->outs = static_cast<int16>(c.outs);
    game->pitch_result = c.pitch_result;
    game->offense_order = 12;
    PLAYER* before[3] = {game->runners[0], game->runners[1], game->runners[2]};
    EXPECT_FALSE(game->resolve_steal_attempts(false));
    EXPECT_EQ(game->outs, c.outs);
    for (int b = 0; b < 3; ++b) {
      EXPECT_EQ(game->runners[b], before[b]);
    }
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(game->steal_attempts, 0);
  }
}

TEST_F(StealsTest, CalledOffStealClearsEveryFlag)
{
  put_runners(1, 1, 0);
  // A slow runner who cannot steal against a strong hold: always called off.
  set_running(game->runners[0], 20, 0);
  game->pitcher->ratings.pitching_misc.hold = 200;
  game->offense_order = ORDER_STEAL_SECOND;
  go(1, 1, 1);
  for (uint8 control : {uint8(0), uint8(1)}) {
    SCOPED_TRACE(control);
    events.clear();
    go(1, 1, 1);
    game->steal_called_off = 0;
    game->control_offense[0] = control;
    get_thread_rng()->seed(5);
    EXPECT_EQ(game->resolve_steal_attempts(false), control != 0);
    EXPECT_EQ(game->steal_called_off, 1);
    EXPECT_EQ(game->steal_held_runner, game->runners[0]);
    for (int b = 0; b < 3; ++b) {
      EXPECT_EQ(game->runner_going[b], 0);
      EXPECT_EQ(game->runner_stealing[b], 0);
    }
    const EVENT* e = find(PLAY_EVENT_STEAL);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->v1, STEAL_EVENT_CALLED_OFF);
    EXPECT_EQ(game->runners[0], hitter(0, 5));  // nobody moved
  }
  // An order without its runner: nothing.
  events.clear();
  put_runners(0, 1, 0);
  go(1, 1, 0);
  game->steal_called_off = 0;
  EXPECT_FALSE(game->resolve_steal_attempts(false));
  EXPECT_EQ(game->steal_called_off, 0);
  EXPECT_TRUE(events.empty());
}

TEST_F(StealsTest, StealOutcomes)
{
  // engine_percent huge: every random_chance succeeds; 0: every one fails.
  struct CASE {
    const char* what;
    int on[3], going[3];
    int order, percent;
    bool strikeout;
    int runner_slot;  // visitors' slot of the runner who steals
    int end_base;     // where he ends: 0..2, 3 scored, -1 out
    int outs;
    int putout;       // position credited with the putout (0 none)
    int injury_checks;
  };
  const CASE cases[] = {
      {"home safe", {0, 0, 1}, {0, 0, 1}, ORDER_HIT_AND_RUN, 100000, false, 7, 3, 1, 0, 0},
      {"home caught", {0, 0, 1}, {0, 0, 1}, ORDER_HIT_AND_RUN, 0, false, 7, -1, 2, 2, 0},
      {"third safe", {0, 1, 0}, {0, 1, 0}, ORDER_HIT_AND_RUN, 100000, false, 6, 2, 1, 0, 1},
      {"third caught", {0, 1, 0}, {0, 1, 0}, ORDER_HIT_AND_RUN, 0, false, 6, -1, 2, 5, 1},
      {"second caught", {1, 0, 0}, {1, 0, 0}, ORDER_HIT_AND_RUN, 0, false, 5, -1, 2, -1, 1},
      {"second caught on strike three", {1, 0, 0}, {1, 0, 0}, ORDER_HIT_AND_RUN, 0, true, 5, -1, 2, -1, 1},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    new_game();
    engine_percent = 100;
    put_runners(c.on[0], c.on[1], c.on[2]);
    go(c.going[0], c.going[1], c.going[2]);
    game->outs = 1;
    game->offense_order = c.order;
    engine_percent = c.percent;
    PLAYER* runner = hitter(0, c.runner_slot);
    get_thread_rng()->seed(11);
    EXPECT_TRUE(game->resolve_steal_attempts(c.strikeout));
    EXPECT_EQ(game->outs, c.outs);
    if (c.end_base >= 0 && c.end_base <= 2) {
      EXPECT_EQ(game->runners[c.end_base], runner);
    }
    if (c.end_base == 3) {
      EXPECT_EQ(game->scoring_runners.count, 1);
    }
    for (int b = 0; b < 3; ++b)
      if (c.end_base != b) {
        EXPECT_NE(game->runners[b], runner);
      }
    const EVENT* e = find(PLAY_EVENT_STEAL);
    ASSERT_NE(e, nullptr);
    const int kind = c.runner_slot == 7 ? 3 : c.runner_slot == 6 ? 2 : 1;
    EXPECT_EQ(e->v1, kind);
    EXPECT_EQ(e->v2, c.end_base < 0 ? 1 : 0);
    EXPECT_EQ(e->v4, kind != 3 && c.strikeout ? 1 : 0);
    const int putout = c.putout < 0 ? game->receiver : c.putout;
    if (putout > 0) {
      EXPECT_EQ(game->position_fielding[putout][PF_PUTOUTS], 1);
    }
    if (c.end_base < 0 && kind != 3) {
      EXPECT_EQ(game->position_fielding[2][PF_ASSISTS], 1);
    }
    EXPECT_EQ(static_cast<int>(injuries.size()), c.injury_checks);
    if (c.injury_checks) {
      EXPECT_EQ(injuries[0].first, runner);
      EXPECT_EQ(injuries[0].second, 2);
    }
    // Caught on strike three: a double play of the catcher and the receiver.
    EXPECT_EQ(game->double_plays[1], c.strikeout ? 1 : 0);
    EXPECT_EQ(game->position_fielding[2][PF_DOUBLE_PLAYS], c.strikeout ? 1 : 0);
    if (c.strikeout) {
      EXPECT_EQ(game->position_fielding[game->receiver][PF_DOUBLE_PLAYS], 1);
    }
    // Every attempt is booked against the catcher.
    EXPECT_EQ(game->steal_attempts, 1);
    EXPECT_EQ(game->caught_stealing, c.end_base < 0 ? 1 : 0);
    EXPECT_EQ(catcher_attempts_against(), 1);
  }
}

TEST_F(StealsTest, StealOfHomeHasNoOneInFiftyCaughtDraw)
{
  // A sure steal of home is never caught, unlike the steals of second and
  // third, which lose one in fifty to the catcher whatever the odds.
  engine_percent = 100000;
  int caught_home = 0, caught_third = 0;
  get_thread_rng()->seed(31);
  for (int i = 0; i < 600; ++i) {
    new_game();
    engine_percent = 100000;
    const bool third = i % 2 == 1;
    put_runners(0, third ? 1 : 0, third ? 0 : 1);
    go(0, third ? 1 : 0, third ? 0 : 1);
    game->offense_order = ORDER_HIT_AND_RUN;
    ASSERT_TRUE(game->resolve_steal_attempts(false));
    const EVENT* e = find(PLAY_EVENT_STEAL);
    ASSERT_NE(e, nullptr);
    (e->v1 == STEAL_HOME ? caught_home : caught_third) += e->v2;
  }
  EXPECT_EQ(caught_home, 0);
  EXPECT_GT(caught_third, 0);
  EXPECT_LT(caught_third, 20);
}

TEST_F(StealsTest, DoubleStealThrowChoice)
{
  struct CASE {
    const char* what;
    int first_speed, second_speed;
    bool late_tie;
    int low, high;  // throws to second out of 400
  };
  const CASE cases[] = {
      {"slow trailer: half to second", 40, 200, false, 150, 250},
      {"even runners: always third", 150, 150, false, 0, 0},
      {"tied, home team, ninth: always third", 40, 200, true, 0, 0},
  };
  get_thread_rng()->seed(21);
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    int to_second = 0;
    for (int i = 0; i < 400; ++i) {
      new_game();
      engine_percent = 100000;
      if (c.late_tie) {
        scheduled.innings = 9;
        game->batting_team = 1;
        game->fielding_team = 0;
        game->pitcher = game->sides[0].defense_by_position[1];
        game->runners[0] = hitter(1, 5);
        game->runners[1] = hitter(1, 6);
        game->runners[2] = nullptr;
      } else {
        put_runners(1, 1, 0);
      }
      set_running(game->runners[0], c.first_speed, 100);
      set_running(game->runners[1], c.second_speed, 100);
      go(1, 1, 0);
      game->offense_order = ORDER_HIT_AND_RUN;
      game->outs = 0;
      ASSERT_TRUE(game->resolve_steal_attempts(false));
      const EVENT* e = find(PLAY_EVENT_STEAL);
      ASSERT_NE(e, nullptr);
      to_second += e->v1 == STEAL_SECOND ? 1 : 0;
    }
    EXPECT_GE(to_second, c.low);
    EXPECT_LE(to_second, c.high);
  }
}

TEST_F(StealsTest, DefensiveIndifferenceBooksNoStolenBase)
{
  // Ninth inning, tied, runners on first and third: the defence lets him go.
  scheduled.innings = 9;
  put_runners(1, 0, 1);
  go(1, 0, 0);
  game->offense_order = ORDER_STEAL_SECOND;
  game->outs = 1;
  PLAYER* runner = game->runners[0];
  const int sb_before = runner->current_game_batting_line->sb;
  // Never called off: a fast, able runner.
  set_running(runner, 250, 250);
  game->pitcher->ratings.pitching_misc.hold = 0;
  get_thread_rng()->seed(3);
  ASSERT_TRUE(game->resolve_steal_attempts(false));
  EXPECT_EQ(game->runners[1], runner);
  EXPECT_EQ(game->runners[0], nullptr);
  const EVENT* e = find(PLAY_EVENT_STEAL);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->v1, STEAL_SECOND);
  EXPECT_EQ(e->v2, 0);
  EXPECT_EQ(e->v3, 1);  // no throw
  EXPECT_EQ(e->v5, 1);  // indifference
  EXPECT_EQ(runner->current_game_batting_line->sb, sb_before);
  EXPECT_EQ(game->steal_attempts, 0);
  EXPECT_EQ(catcher_attempts_against(), 0);
  EXPECT_EQ(game->side_stolen_bases[0], 0);
  EXPECT_EQ(game->first_steal_runner[0], nullptr);
}

TEST_F(StealsTest, CatchersWildThrowCountsAsStolenBase)
{
  FIELDING_ERROR_SERVICES::throwing_error_frequency = many_throwing_errors;
  put_runners(1, 0, 0);
  go(1, 0, 0);
  game->offense_order = ORDER_HIT_AND_RUN;
  game->outs = 1;
  PLAYER* runner = game->runners[0];
  const int sb_before = runner->current_game_batting_line->sb;
  get_thread_rng()->seed(4);
  ASSERT_TRUE(game->resolve_steal_attempts(false));
  EXPECT_EQ(game->outs, 1);
  EXPECT_EQ(runner->current_game_batting_line->sb, sb_before + 1);
  EXPECT_EQ(game->steal_attempts, 1);
  EXPECT_EQ(game->runners[0], nullptr);  // the error moved him on
  EXPECT_GE(game->position_fielding[2][PF_ERRORS], 1);
  EXPECT_EQ(find(PLAY_EVENT_STEAL), nullptr);  // the error tells the play
}

// ---- record_steal_attempt

TEST_F(StealsTest, BookkeepingOfAttempts)
{
  struct CASE {
    const char* what;
    int base;
    bool caught, with_other, skip_catcher;
    int runner_sb, runner_cs, other_sb;
    double runner_share, other_share;  // of the win-probability change
    int catcher_sba, catcher_rto, pitcher_sb, pitcher_cs;
    int streaks;  // streak updates
  };
  const CASE cases[] = {
      {"stolen base", 1, false, false, false, 1, 0, 0, 1.0, 0.0, 1, 0, 1, 0, 1},
      {"caught stealing", 2, true, false, false, 0, 1, 0, 1.0, 0.0, 1, 1, 0, 1, 1},
      {"double steal safe: split", 2, false, true, false, 1, 0, 1, 0.5, 0.5, 1, 0, 1, 0, 2},
      {"double steal caught: lead runner carries it", 2, true, true, false, 0, 1, 0, 1.0, 0.0, 1, 1, 0, 1, 1},
      {"pickoff: catcher untouched", 1, true, false, true, 0, 1, 0, 1.0, 0.0, 0, 0, 0, 1, 1},
      {"steal of home", 3, false, false, false, 1, 0, 0, 1.0, 0.0, 1, 0, 1, 0, 1},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    new_game();
    put_runners(0, 1, 0);
    PLAYER* runner = hitter(0, 5);
    PLAYER* other = c.with_other ? hitter(0, 4) : nullptr;
    BASIC_BATTING_STATS before = *runner->current_game_batting_line;
    BASIC_BATTING_STATS other_before = *hitter(0, 4)->current_game_batting_line;
    const BASIC_PITCHING_STATS pitcher_before = *game->pitcher->current_game_pitching_line;
    game->win_prob_before_play = 0.30;
    const double d = game->get_win_probability(0) - 0.30;  // 0.05 with a runner on second, 1 out
    record_steal_attempt(game, runner, c.base, c.caught, other, c.skip_catcher);

    EXPECT_EQ(runner->current_game_batting_line->sb - before.sb, c.runner_sb);
    EXPECT_EQ(runner->current_game_batting_line->cs - before.cs, c.runner_cs);
    EXPECT_NEAR(runner->current_game_batting_line->wpa - before.wpa, d * c.runner_share, 1e-6);
    EXPECT_EQ(hitter(0, 4)->current_game_batting_line->sb - other_before.sb, c.other_sb);
    EXPECT_NEAR(hitter(0, 4)->current_game_batting_line->wpa - other_before.wpa, d * c.other_share, 1e-6);
    EXPECT_EQ(catcher_attempts_against(), c.catcher_sba);
    EXPECT_EQ(game->position_totals.fielding[2].rto, c.catcher_rto);
    EXPECT_EQ(game->steal_attempts, c.catcher_sba);
    EXPECT_EQ(game->pitcher->current_game_pitching_line->sb - pitcher_before.sb, c.pitcher_sb);
    EXPECT_EQ(game->pitcher->current_game_pitching_line->cs - pitcher_before.cs, c.pitcher_cs);
    EXPECT_EQ(game->position_totals.fielding[1].sba, 1);  // the pitcher's attempt against
    EXPECT_EQ(game->side_stolen_bases[0], c.runner_sb + c.other_sb);
    EXPECT_EQ(game->side_caught_stealing[0], c.runner_cs);
    EXPECT_EQ(game->first_steal_runner[0], c.caught ? nullptr : runner);
    EXPECT_EQ(game->home_steal_runner[0], !c.caught && c.base == 3 ? runner : nullptr);
    int sb_records = 0;
    for (const auto& r : records)
      sb_records += r.second == RECORD_STOLEN_BASE ? 1 : 0;
    EXPECT_EQ(sb_records, c.runner_sb + c.other_sb);
    ASSERT_EQ(static_cast<int>(streaks.size()), c.streaks);
    EXPECT_EQ(streaks[0].player, runner);
    EXPECT_EQ(streaks[0].kind, STREAK_SUCCESSFUL_STEALS);
    EXPECT_EQ(streaks[0].value, c.caught ? 0 : 1);
  }
}

TEST_F(StealsTest, BookkeepingWithoutARunnerDoesNothing)
{
  record_steal_attempt(game, nullptr, 1, false, nullptr, false);
  record_steal_attempt(nullptr, hitter(0, 5), 1, false, nullptr, false);
  EXPECT_EQ(game->steal_attempts, 0);
  EXPECT_TRUE(streaks.empty());
}

// ---- Odd plays

TEST_F(StealsTest, OddPlayFiresOnItsOneDraw)
{
  struct CASE {
    const char* what;
    int kind, low, high, value;
  };
  const CASE cases[] = {
      {"hidden ball: 77 of 1000", ODD_HIDDEN_BALL, 1, 1000, 77},
      {"missed first: 1 of 500", ODD_MISSED_FIRST, 1, 500, 1},
      {"runner rundown: 1 of 20", ODD_RUNNER_RUNDOWN, 1, 20, 1},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    const uint32 hit = seed_for(c.low, c.high, c.value);
    ASSERT_NE(hit, 0u);
    for (uint32 seed : {hit, hit + 1}) {
      new_game();
      put_runners(0, 1, 1);
      game->ball_zone = 9;
      game->ball_depth = 3;
      game->fielder = 8;
      get_thread_rng()->seed(seed);
      const bool fires = random_int_in_range(c.low, c.high) == c.value;
      get_thread_rng()->seed(seed);
      EXPECT_EQ(run_odd_play(game, c.kind), fires);
      EXPECT_EQ(count(PLAY_EVENT_ODD_PLAY, c.kind), fires ? 1 : 0);
    }
  }
}

TEST_F(StealsTest, OddPlayOutcomes)
{
  struct CASE {
    const char* what;
    int kind;
    int on[3];
    int low, high, value;  // the draw that lets it happen
    int outs_after;
    int putout;            // position with the putout, 0 none
    int assists[3];        // positions with an assist
    int event_out;         // value 2 of event 1036
  };
  const CASE cases[] = {
      {"hidden ball trick", ODD_HIDDEN_BALL, {0, 0, 1}, 1, 1000, 77, 2, 5, {0, 0, 0}, 0},
      {"missed first base", ODD_MISSED_FIRST, {0, 0, 0}, 1, 500, 1, 2, 3, {9, 0, 0}, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    new_game();
    put_runners(c.on[0], c.on[1], c.on[2]);
    game->outs = 1;
    game->ball_zone = 9;
    game->ball_depth = 2;
    game->retrieving_outfielder = 0;
    const int ab_before = game->batter->current_game_batting_line->ab;
    const int h_before = game->batter->current_game_batting_line->h;
    get_thread_rng()->seed(seed_for(c.low, c.high, c.value));
    ASSERT_TRUE(run_odd_play(game, c.kind));
    EXPECT_EQ(game->outs, c.outs_after);
    EXPECT_EQ(game->position_fielding[c.putout][PF_PUTOUTS], 1);
    for (int a : c.assists)
      if (a) {
        EXPECT_EQ(game->position_fielding[a][PF_ASSISTS], 1);
      }
    const EVENT* e = find(PLAY_EVENT_ODD_PLAY);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->v1, c.kind);
    EXPECT_EQ(e->v2, c.event_out);
    EXPECT_EQ(game->runners[2], nullptr);
    if (c.kind == ODD_MISSED_FIRST) {
      // An at-bat without a hit, and the other-at-bat records check.
      EXPECT_EQ(game->batter->current_game_batting_line->ab, ab_before + 1);
      EXPECT_EQ(game->batter->current_game_batting_line->h, h_before);
      EXPECT_EQ(game->retrieving_outfielder, 9);
      EXPECT_EQ(game->ball_depth, 4);
      ASSERT_FALSE(records.empty());
      EXPECT_EQ(records.back().second, RECORD_OTHER_AT_BAT);
    }
  }
}

TEST_F(StealsTest, PickoffRundownBooksTheStealWithoutTheCatcher)
{
  put_runners(1, 0, 0);
  PLAYER* runner = game->runners[0];
  // The runner never beats the rundown (running value 0).
  set_running(runner, 0, 0, 0);
  FIELDER_CHOICE_SERVICES::player_values = nullptr;
  get_thread_rng()->seed(seed_for(1, 50, 1));
  const int cs_before = runner->current_game_batting_line->cs;
  ASSERT_TRUE(run_odd_play(game, ODD_PICKOFF_RUNDOWN));
  EXPECT_EQ(game->runners[0], nullptr);
  EXPECT_EQ(game->outs, 1);
  EXPECT_EQ(runner->current_game_batting_line->cs, cs_before + 1);
  EXPECT_EQ(catcher_attempts_against(), 0);
  EXPECT_EQ(game->steal_attempts, 0);
  EXPECT_EQ(game->pitcher->current_game_pitching_line->cs, 1);
  EXPECT_EQ(game->position_fielding[4][PF_PUTOUTS], 1);
  EXPECT_EQ(game->elapsed_seconds, ODD_PLAY_PICKOFF_SECONDS);
  EXPECT_EQ(game->play_happened, 1);
  const EVENT* e = find(PLAY_EVENT_ODD_PLAY);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->v1, ODD_PICKOFF_RUNDOWN);
  EXPECT_EQ(e->v2, 1);
}

TEST_F(StealsTest, PickoffRundownFrequencyUnderSendForced)
{
  // 1/50, and under "Send Forced" a further 1/20: 1/50 + 49/50 x 1/20.
  struct CASE {
    int order;
    double p;
  };
  const CASE cases[] = {{1, 1.0 / 50}, {ORDER_SEND_FORCED, 1.0 / 50 + 49.0 / 50 / 20}};
  get_thread_rng()->seed(99);
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.order);
    const int n = 20000;
    int happened = 0;
    game->offense_order = c.order;
    for (int i = 0; i < n; ++i) {
      put_runners(1, 0, 0);
      game->outs = 0;
      happened += run_odd_play(game, ODD_PICKOFF_RUNDOWN) ? 1 : 0;
    }
    const double se = std::sqrt(c.p * (1 - c.p) / n);
    EXPECT_NEAR(static_cast<double>(happened) / n, c.p, 3 * se);
  }
}

TEST_F(StealsTest, OddPlaysRefuseWhenOverOrUnknown)
{
  put_runners(1, 1, 1);
  game->fielder = 8;
  EXPECT_FALSE(run_odd_play(game, 5));
  EXPECT_FALSE(run_odd_play(game, -1));
  EXPECT_FALSE(run_odd_play(nullptr, ODD_HIDDEN_BALL));
  game->game_over = 1;
  for (int kind = 0; kind <= 4; ++kind) {
    get_thread_rng()->seed(seed_for(1, 1000, 77));
    EXPECT_FALSE(run_odd_play(game, kind));
  }
  EXPECT_EQ(game->outs, 0);
  EXPECT_TRUE(events.empty());
}

// ---- Wiring

TEST_F(StealsTest, InstalledIntoThePitchAndTheWalk)
{
  install_play_resolution();
  EXPECT_NE(CONTINUE_PITCH_HOOKS::steal_attempt, nullptr);
  EXPECT_NE(BASES_SERVICES::steal_on_pitch, nullptr);
  EXPECT_EQ(GROUND_OUT_SERVICES::run_odd_play, &run_odd_play);
  EXPECT_EQ(HITS_SERVICES::run_odd_play, &run_odd_play);
  EXPECT_EQ(BASERUNNING_SERVICES::run_odd_play, &run_odd_play);

  // A ball with the runner on first stealing: the continuing pitch plays
  // the steal.
  put_runners(1, 0, 0);
  go(1, 0, 0);
  game->offense_order = ORDER_HIT_AND_RUN;
  engine_percent = 0;
  game->pitch_result = 0;
  events.clear();
  get_thread_rng()->seed(8);
  EXPECT_TRUE(process_continuing_pitch(game));
  EXPECT_EQ(game->runners[0], nullptr);
  EXPECT_EQ(game->outs, 1);
  EXPECT_EQ(count(PLAY_EVENT_STEAL, STEAL_SECOND), 1);

  uninstall_play_resolution();
  reset_play_hooks();
  clear_steal_hooks();
}

TEST_F(StealsTest, StepPickoffOffersTheRundownAndBooksCaughtStealing)
{
  install_steals();
  // Throws to first with a lone runner who is stealing: over many throws
  // the rundown happens now and then, and pickoff outs are booked as caught
  // stealing without the catcher.
  int rundowns = 0, outs_without_rundown = 0, caught_booked = 0;
  get_thread_rng()->seed(17);
  for (int i = 0; i < 6000 && (rundowns == 0 || outs_without_rundown < 6); ++i) {
    new_game();
    put_runners(1, 0, 0);
    PLAYER* runner = game->runners[0];
    set_running(runner, 0, 0, 0);
    game->holding_runner = 1;
    game->defense_order = DEFENSE_PICKOFF_FIRST;
    game->offense_order = ORDER_STEAL_SECOND;
    game->balls = 1;
    game->step_state = STEP_PITCH;
    const int cs_before = runner->current_game_batting_line->cs;
    GAME::step(game, -1);
    if (count(PLAY_EVENT_ODD_PLAY, ODD_PICKOFF_RUNDOWN) == 1) {
      ++rundowns;
      EXPECT_EQ(count(1025), 0);  // no throw of its own
    } else if (game->outs == 1 && game->runners[0] == nullptr && count(PLAY_EVENT_ODD_PLAY) == 0) {
      ++outs_without_rundown;
      caught_booked += runner->current_game_batting_line->cs - cs_before;
    }
    EXPECT_EQ(catcher_attempts_against(), 0);
  }
  EXPECT_GT(rundowns, 0);
  EXPECT_GT(outs_without_rundown, 0);
  EXPECT_GT(caught_booked, 0);
  EXPECT_LE(caught_booked, outs_without_rundown);
  clear_steal_hooks();
}

// ---- Whole games with the installed engine

class StealsInGamesTest : public FreshGameFixture {
 protected:
  void SetUp() override
  {
    StepGameFixture::SetUp();
    step_test::remove_engine();
    saved_open = LINEUP_SERVICES::open_game_line;
    LINEUP_SERVICES::open_game_line = play_test::open_game_line;
    // Fast, able runners against average catchers: the computer runs a lot.
    for (int id = 1; player(id); ++id) {
      PLAYER* p = player(id);
      p->ratings.running.speed = 170;
      p->ratings.running.stealing = 170;
      p->ratings.running.baserunning = 120;
      p->ratings.fielding.catcher_arm = 100;
      p->ratings.pitching_misc.hold = 90;
      for (BATTING_RATINGS* r : {&p->ratings.batting, &p->ratings.batting_vsr, &p->ratings.batting_vsl}) {
        r->contact = 100;
        r->gap = 100;
        r->power = 100;
        r->eye = 100;
        r->strikeouts = 100;
      }
      for (PITCHING_RATINGS* r : {&p->ratings.pitching, &p->ratings.pitching_vsr, &p->ratings.pitching_vsl}) {
        r->stuff = 100;
        r->control = 100;
        r->movement = 100;
      }
      p->ratings.pitches.fastball = 60;
      p->ratings.pitches.slider = 60;
    }
    install_play_resolution();
  }
  void TearDown() override
  {
    uninstall_play_resolution();
    reset_play_hooks();
    clear_steal_hooks();
    LINEUP_SERVICES::open_game_line = saved_open;
    StepGameFixture::TearDown();
  }
  void (*saved_open)(PLAYER*, SCHEDULED_GAME*, int, int, bool, TEAM*) = nullptr;
};

TEST_F(StealsInGamesTest, StolenBaseBooksAgree)
{
  int attempts = 0;
  for (uint32 seed = 40; seed < 52; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    GAME* game = fresh_game(seed);
    for (int guard = 0; !game->game_over && guard < 20000; ++guard)
      GAME::step(game, 0);
    EXPECT_TRUE(game->game_over);
    for (int t = 0; t < 2; ++t) {
      int sb = 0, cs = 0;
      std::set<const PLAYER*> seen;
      for (int i = 0; i < game->sides[t].game_roster.count; ++i) {
        auto* p = static_cast<const PLAYER*>(game->sides[t].game_roster.get(i));
        if (!p || !seen.insert(p).second || !p->current_game_batting_line)
          continue;
        sb += p->current_game_batting_line->sb;
        cs += p->current_game_batting_line->cs;
      }
      EXPECT_EQ(sb, game->side_stolen_bases[t]);
      EXPECT_EQ(cs, game->side_caught_stealing[t]);
      EXPECT_EQ(game->first_steal_runner[t] != nullptr, sb > 0);
    }
    // Every attempt the catcher faced is one of the game's attempts.
    EXPECT_EQ(game->position_totals.fielding[2].sba, game->steal_attempts);
    EXPECT_EQ(game->position_totals.fielding[2].rto, game->caught_stealing);
    attempts += game->steal_attempts;
    delete game;
  }
  EXPECT_GT(attempts, 0);
}
