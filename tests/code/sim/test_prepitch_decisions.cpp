// The batting side's pre-pitch orders: one table of situations with the
// frequency of each order over many seeded decisions (the expected values
// worked out by hand from the decision's rules), the steal factor, and the
// guard that keeps the computer away from a side the user directs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "coach.h"
#include "field_locations.h"
#include "game_setup.h"
#include "game_steps.h"
#include "pa_ratings.h"
#include "pinch.h"
#include "play_resolution.h"
#include "prepitch_decisions.h"
#include "random_numbers.h"
#include "test_game_fixture.h"

namespace {

int bunting_success_setting = 100;
int engine_setting_for_test(const char* key)
{
  return std::strcmp(key, "GAME_BUNTING_SUCCESS") == 0 ? bunting_success_setting : 100;
}

struct SITUATION_ROW {
  const char* name;
  // Count, outs, runners ("13": first and third), score, inning. The
  // visitors bat.
  int balls = 0;
  int strikes = 0;
  int outs = 0;
  const char* bases = "";
  int runs = 0;
  int opponent_runs = 0;
  int inning = 3;
  int hits = 1;  // the batting side's hits so far
  // Runners on first, second, third.
  int runner_speed[3] = {100, 100, 100};
  int runner_stealing[3] = {100, 100, 100};
  int runner_baserunning[3] = {100, 100, 100};
  bool first_runner_is_pitcher = false;
  int first_runner_steal_override = 100;  // 100: none
  // The batter.
  int slot = 0;
  int contact = 120;
  int avoid_k = 100;
  int power = 80;
  int sac_bunt = 50;
  int bunt_for_hit = 0;
  int speed = 100;
  bool batter_is_pitcher = false;
  bool batter_two_way = false;
  // The fielding side and the settings.
  int pitcher_throws = 1;
  bool catcher = true;
  int infield_alignment = IF_NORMAL;
  int bunting_success = 100;
  int squeeze_byte = 0;  // the team strategy's squeeze setting
  // Expected frequency of each order listed (the others are not checked).
  std::map<int, double> expected;
};

class PrepitchFixture : public GameFixture {
 protected:
  void SetUp() override
  {
    GameFixture::SetUp();
    saved_pinch_hook = PINCH_SERVICES::decide_offense_order;
    GAME_STEP_SERVICES::engine_setting = engine_setting_for_test;
    bunting_success_setting = 100;
    league = db.world->get_league(3);
    league->hit_and_run = 0;
    league->stealing_bases = 0;
    league->bunting = 0;
    league->sac_bunt_modifier = 1.0;
    league->sb_attempt_modifier = 1.0;
    league->historical_league = 0;
    game = make_game();
    game->league = league;
  }
  void TearDown() override
  {
    delete game;
    GAME_STEP_SERVICES::engine_setting = nullptr;
    GAME_PITCH_ENGINE::offense_decisions = nullptr;
    PINCH_SERVICES::decide_offense_order = saved_pinch_hook;
    GameFixture::TearDown();
  }

  // Visitors bat: batter 1, runners 2-4; the home side fields pitcher 6 and
  // catcher 7.
  void set_up(const SITUATION_ROW& row)
  {
    bunting_success_setting = row.bunting_success;
    scheduled.innings = static_cast<uint8>(row.inning);
    scheduled.runs0 = static_cast<uint8>(row.runs);
    scheduled.runs1 = static_cast<uint8>(row.opponent_runs);
    scheduled.hits0 = static_cast<uint8>(row.hits);
    game->batting_team = 0;
    game->fielding_team = 1;
    game->balls = static_cast<int16>(row.balls);
    game->strikes = static_cast<int16>(row.strikes);
    game->outs = static_cast<int16>(row.outs);
    game->batting_order_slot[0] = static_cast<int16>(row.slot);
    game->infield_alignment = row.infield_alignment;
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 9; ++j)
        game->teams[0]->strategy_grid[i][j].values[14] = static_cast<int8>(row.squeeze_byte);

    PLAYER* b = player(1);
    b->position = row.batter_is_pitcher ? 1 : 7;
    b->ratings.batting.contact = static_cast<int16>(row.contact);
    b->ratings.batting.strikeouts = static_cast<uint8>(row.avoid_k);
    b->ratings.batting.power = static_cast<int16>(row.power);
    b->ratings.batting_misc.bunt = static_cast<uint8>(row.sac_bunt);
    b->ratings.batting_misc.bunt_for_hit = static_cast<uint8>(row.bunt_for_hit);
    b->ratings.running.speed = static_cast<uint8>(row.speed);
    if (row.batter_two_way)
      add_strategy_record(b, 1, 0)->strategy_two_way = true;
    game->batter = b;

    for (int base = 0; base < 3; ++base) {
      PLAYER* r = player(2 + base);
      r->position = base == 0 && row.first_runner_is_pitcher ? 1 : 8;
      r->ratings.running.speed = static_cast<uint8>(row.runner_speed[base]);
      r->ratings.running.stealing = static_cast<uint8>(row.runner_stealing[base]);
      r->ratings.running.baserunning = static_cast<uint8>(row.runner_baserunning[base]);
      game->runners[base] = std::strchr(row.bases, '1' + base) ? r : nullptr;
    }
    if (row.first_runner_steal_override != 100)
      add_strategy_record(player(2), 1, 0)->strategy_stealing = static_cast<uint8>(row.first_runner_steal_override);

    PLAYER* p = player(6);
    p->position = 1;
    p->throws = static_cast<int8>(row.pitcher_throws);
    p->ratings.pitching_misc.hold = 100;
    game->pitcher = p;
    PLAYER* c = player(7);
    c->ratings.fielding.catcher_arm = 100;
    game->sides[1].defense_by_position[1] = p;
    game->sides[1].defense_by_position[2] = row.catcher ? c : nullptr;
  }

  GAME* game = nullptr;
  LEAGUE* league = nullptr;
  void (*saved_pinch_hook)(GAME*) = nullptr;
};

TEST_F(PrepitchFixture, SituationsGiveTheirOrdersAtTheExpectedFrequencies)
{
  const std::vector<SITUATION_ROW> rows = {
      {.name = "two outs and a full count: everybody runs by rule, no order",
       .balls = 3, .strikes = 2, .outs = 2, .bases = "1",
       .runner_speed = {200, 100, 100}, .runner_stealing = {200, 100, 100},
       .expected = {{OFFENSE_SWING_AWAY, 1.0}}},
      // Hit and run a = 2500 of 20000; steal d = 240 x factor 1.2 of 3500;
      // sacrifice R = 550 of 2000, each when the earlier ones did not fire.
      {.name = "early tie, lone runner on first: hit and run, steal, sacrifice",
       .bases = "1",
       .expected = {{OFFENSE_HIT_AND_RUN, 0.125},
                    {OFFENSE_STEAL_SECOND, 0.875 * 288 / 3500.0},
                    {OFFENSE_BUNT, 0.875 * (1 - 288 / 3500.0) * 0.275}}},
      // d = 456, factor 1.68: 766 of 3500; the runner on third keeps it a steal.
      {.name = "runners on first and third: a steal stays a steal",
       .bases = "13", .runner_speed = {150, 100, 100}, .runner_stealing = {150, 100, 100},
       .expected = {{OFFENSE_STEAL_SECOND, 766 / 3500.0}, {OFFENSE_RUN_AND_HIT, 0.0}, {OFFENSE_BUNT, 0.0}}},
      // Two strikes: factor 0.21, 96 of 3500, always turned into run and hit.
      {.name = "two strikes turn a steal of second into run and hit",
       .strikes = 2, .bases = "1", .runner_speed = {150, 100, 100}, .runner_stealing = {150, 100, 100},
       .expected = {{OFFENSE_RUN_AND_HIT, 96 / 3500.0}, {OFFENSE_STEAL_SECOND, 0.0}}},
      {.name = "a runner told never to steal does not go",
       .bases = "1", .runner_speed = {150, 100, 100}, .runner_stealing = {150, 100, 100},
       .first_runner_steal_override = static_cast<uint8>(-5),
       .expected = {{OFFENSE_STEAL_SECOND, 0.0}, {OFFENSE_RUN_AND_HIT, 0.0}}},
      // A lead of 70 must not wrap the steal level around into eagerness.
      {.name = "a huge lead: no steal",
       .strikes = 2, .bases = "1", .runs = 70,
       .runner_speed = {150, 100, 100}, .runner_stealing = {150, 100, 100},
       .expected = {{OFFENSE_SWING_AWAY, 1.0}}},
      // d = 340, factor 0.7: 238 of 2500, half of them a double steal.
      {.name = "runners on first and second: steal of third or double steal",
       .bases = "12", .runner_speed = {100, 200, 100}, .runner_stealing = {150, 200, 100},
       .expected = {{OFFENSE_STEAL_THIRD, 0.5 * 238 / 2500.0}, {OFFENSE_DOUBLE_STEAL, 0.5 * 238 / 2500.0}}},
      // Draw 1..130 below 20.
      {.name = "steal of home against a left-hander, down by three",
       .outs = 1, .bases = "3", .opponent_runs = 3,
       .runner_speed = {100, 100, 200}, .runner_stealing = {100, 100, 150}, .contact = 80,
       .pitcher_throws = 2,
       .expected = {{OFFENSE_STEAL_HOME, 19 / 130.0}}},
      {.name = "no steal of home against a right-hander",
       .outs = 1, .bases = "3", .opponent_runs = 3,
       .runner_speed = {100, 100, 200}, .runner_stealing = {100, 100, 150}, .contact = 80,
       .expected = {{OFFENSE_STEAL_HOME, 0.0}}},
      // No catcher: no steal. Then 299 of 570 and 580 of 1000.
      {.name = "full count, lone runner on first: run and hit",
       .balls = 3, .strikes = 2, .bases = "1",
       .runner_speed = {150, 100, 100}, .runner_stealing = {150, 100, 100},
       .runner_baserunning = {150, 100, 100}, .catcher = false,
       .expected = {{OFFENSE_RUN_AND_HIT, 299 / 570.0 * 0.58}}},
      {.name = "a pitcher at bat bunts even with two strikes",
       .strikes = 2, .bases = "1", .runner_speed = {10, 100, 100}, .runner_stealing = {10, 100, 100},
       .first_runner_is_pitcher = true, .contact = 50, .batter_is_pitcher = true,
       .expected = {{OFFENSE_BUNT, 1.0}}},
      {.name = "a position player never bunts with two strikes",
       .strikes = 2, .bases = "1", .runner_speed = {10, 100, 100}, .runner_stealing = {10, 100, 100},
       .first_runner_is_pitcher = true, .contact = 50,
       .expected = {{OFFENSE_SWING_AWAY, 1.0}}},
      {.name = "a two-way player at bat is no pitcher at bat",
       .strikes = 2, .bases = "1", .runner_speed = {10, 100, 100}, .runner_stealing = {10, 100, 100},
       .first_runner_is_pitcher = true, .contact = 50, .batter_is_pitcher = true, .batter_two_way = true,
       .expected = {{OFFENSE_SWING_AWAY, 1.0}}},
      {.name = "bunting success 1: the computer never bunts",
       .strikes = 2, .bases = "1", .runner_speed = {10, 100, 100}, .runner_stealing = {10, 100, 100},
       .first_runner_is_pitcher = true, .contact = 50, .batter_is_pitcher = true, .bunting_success = 1,
       .expected = {{OFFENSE_SWING_AWAY, 1.0}}},
      {.name = "the third hitter does not bunt while the league rarely bunts",
       .bases = "1", .runner_speed = {10, 100, 100}, .runner_stealing = {10, 100, 100},
       .first_runner_is_pitcher = true, .slot = 2,
       .expected = {{OFFENSE_SWING_AWAY, 1.0}}},
      // Bunt for a hit: g = 500 of 3000 (a tie leaves g as it is).
      {.name = "bunt for a hit in a late tie once the team has a hit",
       .inning = 7, .bunt_for_hit = 200,
       .expected = {{OFFENSE_BUNT, 500 / 3000.0}}},
      {.name = "no bunt for a hit late while the team has no hit",
       .inning = 7, .hits = 0, .bunt_for_hit = 200,
       .expected = {{OFFENSE_SWING_AWAY, 1.0}}},
      {.name = "no bunt for a hit into a third baseman playing in",
       .bunt_for_hit = 200, .infield_alignment = IF_IN,
       .expected = {{OFFENSE_SWING_AWAY, 1.0}}},
      {.name = "a shifted third baseman doubles the bunt for a hit",
       .bunt_for_hit = 200, .infield_alignment = IF_HARD_SHIFT_RIGHT,
       .expected = {{OFFENSE_BUNT, 1000 / 3000.0}}},
      // Sacrifice R = 400 of 2000; squeeze 1 in 3 times 375 of 2500, after it.
      {.name = "a squeeze replaces a sacrifice of the same call",
       .outs = 1, .bases = "13", .inning = 7,
       .runner_speed = {10, 100, 100}, .runner_stealing = {10, 100, 100},
       .first_runner_is_pitcher = true, .contact = 50, .sac_bunt = 150, .batter_is_pitcher = true,
       .expected = {{OFFENSE_BUNT, 0.2 * 0.95}, {OFFENSE_SQUEEZE, 0.05}}},
      {.name = "squeeze with nobody out when the team's squeeze setting asks for it",
       .bases = "3", .inning = 7, .sac_bunt = 150, .squeeze_byte = 1,
       .expected = {{OFFENSE_SQUEEZE, 375 / 2500.0}}},
      {.name = "no squeeze with nobody out otherwise",
       .bases = "3", .inning = 7, .sac_bunt = 150,
       .expected = {{OFFENSE_SQUEEZE, 0.0}, {OFFENSE_SAFETY_SQUEEZE, 0.0}}},
      {.name = "a weak bunter does not squeeze with nobody out",
       .bases = "3", .inning = 7, .sac_bunt = 99, .squeeze_byte = 1,
       .expected = {{OFFENSE_SQUEEZE, 0.0}, {OFFENSE_SAFETY_SQUEEZE, 0.0}}},
      {.name = "a weak bunter's squeeze with one out is a safety squeeze",
       .outs = 1, .bases = "3", .inning = 7, .sac_bunt = 90,
       .expected = {{OFFENSE_SAFETY_SQUEEZE, 75 / 2500.0}, {OFFENSE_SQUEEZE, 0.0}}},
  };

  const int trials = 20000;
  uint32 seed = 1;
  for (const SITUATION_ROW& row : rows) {
    SCOPED_TRACE(row.name);
    for (int id = 1; id <= 12; ++id)
      player(id)->remove_strategies(0);
    set_up(row);
    get_thread_rng()->seed(seed++);
    std::map<int, int> counts;
    for (int i = 0; i < trials; ++i) {
      game->offense_order = 99;
      game->decide_offense_order();
      ++counts[game->offense_order];
    }
    for (const auto& [order, p] : row.expected) {
      const double seen = static_cast<double>(counts[order]) / trials;
      const double tolerance = 4 * std::sqrt(p * (1 - p) / trials) + 0.002;
      EXPECT_NEAR(seen, p, tolerance) << "order " << order;
    }
  }
}

TEST_F(PrepitchFixture, StealFactorScalesForSpeedCountAndOuts)
{
  struct ROW {
    const char* name;
    int kind;
    int speed, stealing;
    int balls, strikes, outs;
    bool third_taken;
    int lead;
    int tendency;
    double attempts;
    double expected;
  };
  const ROW rows[] = {
      {"second, average runner, first pitch", 1, 100, 100, 0, 0, 0, false, 0, 0, 1.0, 1.2},
      {"second, tendency and attempts modifier", 1, 100, 100, 0, 0, 0, false, 0, 2, 0.6, 1.4 * 0.6},
      // step 1.25, +0.375 for stealing below speed, x (0.1 + 0.65), x 1.35 / 5.
      {"second, fast runner, 1-0, two outs, third taken", 1, 250, 100, 1, 0, 2, true, 0, 0, 1.0,
       1.2 * 2.625 * 0.75 * 1.35 / 5},
      {"second, two strikes, slow runner", 1, 70, 100, 0, 2, 0, false, 0, 0, 1.0, 0.0},
      {"second, two strikes, one out", 1, 150, 150, 1, 2, 1, false, 0, 0, 1.0, 1.2 * 1.4 * 0.5 * 0.5},
      {"third, fast runner, first pitch", 2, 200, 200, 0, 0, 0, false, 0, 0, 1.0, 0.35 * 2.0},
      {"third, two outs, trailing", 2, 150, 150, 1, 0, 2, false, -1, 0, 1.0, 0.0},
      {"third, two outs, leading, 0-1", 2, 100, 100, 0, 1, 2, false, 1, 0, 1.0, 0.35 * 0.4 / 3},
      {"third, two strikes, no ball yet, one out", 2, 100, 100, 0, 2, 1, false, 0, 0, 1.0, 0.35 * 0.6 * 0.5 * 0.3},
      {"third, one out, 1-1", 2, 100, 100, 1, 1, 1, false, 0, 0, 1.0, 0.35 * 2 * 0.33},
      {"other kinds leave the factor alone", 3, 250, 250, 0, 0, 2, true, 0, 2, 0.5, 1.0},
  };
  PLAYER* runner = player(2);
  for (const ROW& row : rows) {
    SCOPED_TRACE(row.name);
    runner->ratings.running.speed = static_cast<uint8>(row.speed);
    runner->ratings.running.stealing = static_cast<uint8>(row.stealing);
    game->batting_team = 0;
    game->fielding_team = 1;
    game->balls = static_cast<int16>(row.balls);
    game->strikes = static_cast<int16>(row.strikes);
    game->outs = static_cast<int16>(row.outs);
    game->runners[2] = row.third_taken ? player(4) : nullptr;
    scheduled.runs0 = static_cast<uint8>(row.lead > 0 ? row.lead : 0);
    scheduled.runs1 = static_cast<uint8>(row.lead < 0 ? -row.lead : 0);
    league->stealing_bases = static_cast<int8>(row.tendency);
    league->sb_attempt_modifier = row.attempts;
    double factor = 1.0;
    game->adjust_steal_factor(runner, row.kind, factor);
    EXPECT_NEAR(factor, row.expected, 1e-9);
  }
  double factor = 0.7;
  game->adjust_steal_factor(nullptr, 1, factor);
  EXPECT_EQ(factor, 0.7);
}

TEST_F(PrepitchFixture, TheUserDirectedOffenseIsNeverDecidedFor)
{
  // A pitcher at bat who always bunts when the computer decides.
  SITUATION_ROW row{.name = "pitcher bunts", .strikes = 2, .bases = "1", .expected = {}};
  row.runner_speed[0] = row.runner_stealing[0] = 10;
  row.first_runner_is_pitcher = true;
  row.contact = 50;
  row.batter_is_pitcher = true;
  set_up(row);
  install_play_resolution();
  ASSERT_EQ(GAME_PITCH_ENGINE::offense_decisions, &decide_offense_order_if_computer);
  ASSERT_EQ(PINCH_SERVICES::decide_offense_order, &decide_offense_order_if_computer);

  game->control_offense[0] = 1;
  game->auto_play = 0;
  game->sim_output = 0;
  ASSERT_FALSE(game->is_computer_deciding(0, CONTROL_OFFENSE));
  game->offense_order = OFFENSE_TAKE_PITCH;
  GAME_PITCH_ENGINE::offense_decisions(game);
  PINCH_SERVICES::decide_offense_order(game);
  EXPECT_EQ(game->offense_order, OFFENSE_TAKE_PITCH);

  // The game plays itself: the computer takes over again.
  game->auto_play = 1;
  GAME_PITCH_ENGINE::offense_decisions(game);
  EXPECT_EQ(game->offense_order, OFFENSE_BUNT);

  // The fielding side's control does not matter for the batting side.
  game->auto_play = 0;
  game->control_offense[0] = 0;
  game->control_offense[1] = 1;
  game->offense_order = OFFENSE_TAKE_PITCH;
  PINCH_SERVICES::decide_offense_order(game);
  EXPECT_EQ(game->offense_order, OFFENSE_BUNT);
}

TEST_F(PrepitchFixture, NoBatterOrNoPitcherSwingsAway)
{
  SITUATION_ROW row{.name = "pitcher bunts", .strikes = 2, .bases = "1", .expected = {}};
  row.runner_speed[0] = row.runner_stealing[0] = 10;
  row.first_runner_is_pitcher = true;
  row.contact = 50;
  row.batter_is_pitcher = true;
  set_up(row);
  game->batter = nullptr;
  game->offense_order = OFFENSE_STEAL_SECOND;
  game->decide_offense_order();
  EXPECT_EQ(game->offense_order, OFFENSE_SWING_AWAY);
  game->batter = player(1);
  game->pitcher = nullptr;
  game->offense_order = OFFENSE_STEAL_SECOND;
  game->decide_offense_order();
  EXPECT_EQ(game->offense_order, OFFENSE_SWING_AWAY);
}

TEST_F(PrepitchFixture, RunningValuesComeFromTheRatingsLessARunningInjury)
{
  PLAYER* p = player(3);
  p->ratings.running.speed = 150;
  p->ratings.running.stealing = 91;
  p->ratings.running.baserunning = 60;
  p->ratings.fielding.catcher_arm = 120;
  GAME_RUNNING_VALUES v = get_game_running_values(game, p);
  EXPECT_EQ(v.speed, 150);
  EXPECT_EQ(v.stealing, 91);
  EXPECT_EQ(v.baserunning, 60);
  EXPECT_EQ(v.catcher_arm, 120);

  auto* saved = PA_RATING_SERVICES::injury_effect;
  PA_RATING_SERVICES::injury_effect = [](const PLAYER*, int kind) { return kind == 1 ? 2 : 0; };
  v = get_game_running_values(game, p);
  PA_RATING_SERVICES::injury_effect = saved;
  EXPECT_EQ(v.speed, 50);
  EXPECT_EQ(v.stealing, 30);
  EXPECT_EQ(v.baserunning, 20);
  EXPECT_EQ(v.catcher_arm, 120);

  v = get_game_running_values(game, nullptr);
  EXPECT_EQ(v.speed, 0);
}

}  // namespace

namespace {

int squeeze_counts = 0;
bool developer_tools_on = false;

TEST_F(PrepitchFixture, ASqueezeRaisesTheDeveloperCounterOnlyWithTheToolsOn)
{
  // A strong bunter told to squeeze, one out, lone runner on third: every
  // call squeezes.
  SITUATION_ROW row{.name = "sure squeeze", .outs = 1, .bases = "3", .inning = 7, .sac_bunt = 250, .expected = {}};
  set_up(row);
  league->sac_bunt_modifier = 1.5;
  add_strategy_record(player(1), 1, 0)->strategy_sac_bunt = 6;
  auto* saved_tools = GAME_SETUP_SERVICES::developer_tools;
  auto* saved_count = PA_RATING_SERVICES::count;
  GAME_SETUP_SERVICES::developer_tools = [] { return developer_tools_on; };
  PA_RATING_SERVICES::count = [](const char* name, double amount) {
    if (std::strcmp(name, PREPITCH_SQUEEZE_COUNTER) == 0)
      squeeze_counts += static_cast<int>(amount);
  };
  for (bool on : {false, true}) {
    developer_tools_on = on;
    squeeze_counts = 0;
    for (int i = 0; i < 20; ++i) {
      game->decide_offense_order();
      EXPECT_EQ(game->offense_order, OFFENSE_SQUEEZE);
    }
    EXPECT_EQ(squeeze_counts, on ? 20 : 0);
  }
  GAME_SETUP_SERVICES::developer_tools = saved_tools;
  PA_RATING_SERVICES::count = saved_count;
}

}  // namespace

// The batting side's manager decides with his own strategic approach; a
// manager without one manages conventionally, a team without one has none.
TEST_F(PrepitchFixture, TheManagerDecidesWithHisStrategicApproach)
{
  TEAM* club = game->teams[0];
  club->manager = 0;
  EXPECT_EQ(get_offense_manager(game, 0).approach, APPROACH_NONE);
  auto* coach = new COACH;
  db.add_coach(coach);
  club->manager = coach->id;
  for (const auto& [style, approach] :
       {std::pair{0, APPROACH_CONVENTIONAL}, std::pair{2, APPROACH_SABERMETRIC}, std::pair{4, APPROACH_UNORTHODOX},
        std::pair{5, APPROACH_TACTICIAN}, std::pair{9, APPROACH_CONVENTIONAL}}) {
    coach->management_style = static_cast<uint8>(style);
    EXPECT_EQ(get_offense_manager(game, 0).approach, approach) << style;
  }
  club->manager = 0;
}
