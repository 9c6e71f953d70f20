// The view answers and game queries of a game.
#include <cmath>
#include <memory>

#include "player_subrecords.h"
#include "test_game_fixture.h"

class GameQueryTest : public GameFixture {
 protected:
  void SetUp() override
  {
    GameFixture::SetUp();
    game.reset(make_game());
  }
  void TearDown() override
  {
    game.reset();
    GAME::coach_control_hook = nullptr;
    GAME_VIEW::win_expectancy_hook = nullptr;
    GameFixture::TearDown();
  }
  void set_score(int away, int home)
  {
    scheduled.runs0 = static_cast<uint8>(away);
    scheduled.runs1 = static_cast<uint8>(home);
  }

  std::unique_ptr<GAME> game;
};

TEST_F(GameQueryTest, NewGameStartsAtTheStartValues)
{
  EXPECT_EQ(game->teams[0], db.get_team(1));
  EXPECT_EQ(game->teams[1], db.get_team(2));
  EXPECT_EQ(game->get_league(), db.world->get_league(3));
  EXPECT_EQ(game->get_batting_team(), 0);
  EXPECT_EQ(game->get_fielding_team(), 1);
  EXPECT_EQ(game->get_crowd_level(), 4);
  EXPECT_EQ(game->get_step_state(), 1);
  EXPECT_GE(game->get_temperature(), 74);
  EXPECT_LE(game->get_temperature(), 76);
  EXPECT_EQ(game->start_seconds, 19 * 3600 + 5 * 60);
  EXPECT_EQ(game->get_game_value_c_ref(), -1);
  EXPECT_EQ(game->importance[1], -1);
  EXPECT_EQ(game->play_fielder_3, -1);
  EXPECT_FALSE(game->is_replay());
}

TEST_F(GameQueryTest, InningRunsAndFielders)
{
  scheduled.score[1][0] = 4;
  scheduled.score[1][39] = 2;
  EXPECT_EQ(game->get_inning_runs(0, 1), 4);
  EXPECT_EQ(game->get_inning_runs(39, 1), 2);
  EXPECT_EQ(game->get_inning_runs(40, 1), 0);

  game->sides[1].defense_by_position[6] = player(8);
  game->fielding_position = 6;
  EXPECT_EQ(game->get_fielder(0), player(8));
  EXPECT_EQ(game->get_fielder(6), player(8));
  for (int outside : {0, 10, -1}) {
    game->fielding_position = outside;
    EXPECT_EQ(game->get_fielder(0), nullptr);
  }
  EXPECT_EQ(game->get_fielder(10), nullptr);

  game->sides[0].batting_order[2] = {4, 8};
  EXPECT_EQ(game->get_lineup_player(0, 2), player(4));
  EXPECT_EQ(game->get_lineup_position(0, 2), 8);
  game->sides[0].batting_order[3] = {999, 3};
  EXPECT_EQ(game->get_lineup_player(0, 3), nullptr);
  EXPECT_EQ(game->get_roster_player(1, 4), player(10));
  EXPECT_EQ(game->get_roster_player(1, 5), nullptr);
}

TEST_F(GameQueryTest, EndOfGameTest)
{
  struct Case {
    const char* name;
    int inning, batting, outs, away, home, scoring, tie_inning, type, called;
    bool over;
  };
  const Case cases[] = {
      {"tied after three outs in the 9th goes on", 9, 1, 3, 2, 2, 0, 0, GT_REGULAR, 0, false},
      {"home run scoring on the play ends it", 9, 1, 0, 2, 2, 1, 0, GT_REGULAR, 0, true},
      {"visitors ahead after three outs in the 9th", 9, 1, 3, 3, 2, 0, 0, GT_REGULAR, 0, true},
      {"home ahead after the top of the 9th", 9, 0, 3, 2, 3, 0, 0, GT_REGULAR, 0, true},
      {"home ahead, top of the 9th under way", 9, 0, 1, 2, 3, 0, 0, GT_REGULAR, 0, false},
      {"visitors scoring on the play keep it going", 9, 0, 3, 2, 3, 1, 0, GT_REGULAR, 0, false},
      {"called before the 9th", 5, 0, 1, 0, 0, 0, 0, GT_REGULAR, 1, true},
      {"not called before the 9th", 8, 1, 3, 0, 5, 0, 0, GT_REGULAR, 0, false},
      {"tie limit reached", 12, 1, 3, 4, 4, 0, 12, GT_REGULAR, 0, true},
      {"tie limit not yet reached", 11, 1, 3, 4, 4, 0, 12, GT_REGULAR, 0, false},
      {"no tie limit in playoffs", 12, 1, 3, 4, 4, 0, 12, GT_PLAYOFF, 0, false},
      {"spring setting 1 ends any tied 9th", 9, 1, 3, 4, 4, 0, 1, GT_SPRING, 0, true},
      {"exhibitions play on", 12, 1, 3, 4, 4, 0, 12, GT_EXHIBITION, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scheduled.innings = static_cast<uint8>(c.inning);
    scheduled.game_type = static_cast<uint16>(c.type);
    game->batting_team = static_cast<int16>(c.batting);
    game->outs = static_cast<int16>(c.outs);
    set_score(c.away, c.home);
    game->scoring_runners.remove_all();
    for (int i = 0; i < c.scoring; ++i)
      game->scoring_runners.add(player(9));
    game->league_rules.tie_inning = static_cast<uint8>(c.tie_inning);
    game->called_game = static_cast<uint8>(c.called);
    EXPECT_EQ(game->is_game_over(), c.over);
  }
  game->game_over = 1;
  EXPECT_TRUE(game->is_game_over());
}

TEST_F(GameQueryTest, WinProbability)
{
  // After the last out of a game the home team won.
  scheduled.innings = 9;
  game->batting_team = 0;
  game->outs = 3;
  set_score(1, 2);
  EXPECT_DOUBLE_EQ(game->get_win_probability(1), 1.0);
  EXPECT_DOUBLE_EQ(game->get_win_probability(0), 0.0);
  game->game_over = 1;
  set_score(2, 2);
  EXPECT_DOUBLE_EQ(game->get_win_probability(0), 0.5);

  // During play the table answers for the batting team.
  game->game_over = 0;
  scheduled.innings = 3;
  GAME_VIEW::win_expectancy_hook = [](int, int, int, bool, bool, bool, int) { return 0.7; };
  game->outs = 1;
  EXPECT_DOUBLE_EQ(game->get_win_probability(0), 0.7);
  EXPECT_NEAR(game->get_win_probability(1), 0.3, 1e-12);
  game->outs = 3;  // the table already answers for the next batting team
  EXPECT_NEAR(game->get_win_probability(0), 0.3, 1e-12);
  GAME_VIEW::win_expectancy_hook = [](int, int, int, bool, bool, bool, int) { return 1.0; };
  game->outs = 0;
  EXPECT_DOUBLE_EQ(game->get_win_probability(0), 0.9999);
}

TEST_F(GameQueryTest, PitcherFatigueLevel)
{
  PLAYER* pitcher = player(6);
  GAME_PLAYER_STATE* state = game->find_player_state(pitcher);
  state->energy = 100;
  const struct {
    int pitches;
    float level;
  } without_strategy[] = {{0, 0.0f}, {35, 0.5f}, {85, 2.0f}, {150, 6.0f}, {500, 6.0f}};
  for (const auto& c : without_strategy) {
    state->pitch_count = static_cast<int16>(c.pitches);
    EXPECT_NEAR(game->get_pitcher_fatigue_level(pitcher, false), c.level, 1e-5) << c.pitches;
  }
  EXPECT_EQ(game->get_pitcher_fatigue_level(nullptr, false), 0.0f);

  // A reliever with a slow hook from the league: energy 100 + 3 * 2.
  game->league_rules.reliever_fatigue = 2;
  state->pitch_count = 76;
  EXPECT_NEAR(game->get_pitcher_fatigue_level(pitcher, true), 1.0f, 1e-5);
  // A tired-out budget: energy 20 measured on a scale of 100.
  state->energy = 20;
  state->pitch_count = 20;
  EXPECT_NEAR(game->get_pitcher_fatigue_level(pitcher, false), 4.0f, 1e-5);
}

TEST_F(GameQueryTest, ClockAndDaylight)
{
  const struct {
    int start, seconds;
    const char* clock;
    int now;
  } cases[] = {
      {2350, 20 * 60, "12:10 AM", 2410},
      {1930, 30 * 60, "8:00 PM", 2000},
      {1905, 0, "7:05 PM", 1905},
      {1905, 89, "7:06 PM", 1906},  // 1.48 minutes round to 1
      {1905, 90, "7:07 PM", 1907},  // 1.5 rounds away from zero
  };
  for (const auto& c : cases) {
    game->start_time_hhmm = c.start;
    game->elapsed_seconds = c.seconds;
    EXPECT_STREQ(game->get_clock_text().c_str(), c.clock);
    EXPECT_EQ(game->get_time_now_hhmm(), c.now);
  }
  game->start_time_hhmm = 1000;
  game->elapsed_seconds = 0;
  EXPECT_EQ(game->get_daylight_level(), 0);
  game->start_time_hhmm = 2350;
  game->elapsed_seconds = 20 * 60;  // 2410: still night past midnight
  EXPECT_EQ(game->get_daylight_level(), 2);
  EXPECT_TRUE(game->set_lighting(1 - game->lighting));
  EXPECT_FALSE(game->set_lighting(game->lighting));
}

TEST_F(GameQueryTest, StrategyRecordAndValues)
{
  TEAM* home = db.get_team(2);
  const struct {
    int inning, away, home, phase, situation;
  } records[] = {
      {1, 0, 0, 0, 2}, {6, 1, 0, 0, 2}, {7, 3, 1, 1, 1}, {8, 0, 3, 1, 3},
      {9, 0, 4, 2, 4}, {12, 9, 1, 2, 0}, {5, 4, 0, 0, 0},
  };
  for (const auto& c : records) {
    scheduled.innings = static_cast<uint8>(c.inning);
    set_score(c.away, c.home);
    EXPECT_EQ(game->get_team_strategy_record(1), &home->strategy_grid[c.phase][c.situation])
        << c.inning << " " << c.away << "-" << c.home;
  }

  scheduled.innings = 1;
  set_score(0, 0);
  home->strategy_grid[0][2].values[0] = 5;  // category 1
  home->strategy_grid[0][2].values[9] = -2;  // category 10
  EXPECT_EQ(game->get_strategy_value(1, nullptr, 1), 5);

  // The player's own value is added, or replaces the team's with override.
  auto* record = new PLAYER_STRATEGY_STRUCT;
  record->team_id = 2;
  record->strategy_stealing = 100;  // no value of his own
  record->strategy_hook_start = 3;
  player(6)->strategies.add(record);
  EXPECT_EQ(game->get_strategy_value(1, player(6), 1), 5);
  EXPECT_EQ(game->get_strategy_value(1, player(6), 10), 1);
  record->strategy_override_team = true;
  EXPECT_EQ(game->get_strategy_value(1, player(6), 10), 3);
  record->strategy_hook_start = static_cast<uint8>(-9);
  EXPECT_EQ(game->get_strategy_value(1, player(6), 10), -6);

  // A manager coach keeping control narrows the bounds around his value.
  GAME::coach_control_hook = [](const TEAM*, int, int* v) {
    *v = 1;
    return 0;
  };
  EXPECT_EQ(game->get_strategy_value(1, nullptr, 1), 2);
  GAME::coach_control_hook = [](const TEAM*, int, int* v) {
    *v = 1;
    return 1;
  };
  EXPECT_EQ(game->get_strategy_value(1, nullptr, 1), 4);
  GAME::coach_control_hook = [](const TEAM*, int, int* v) {
    *v = 6;
    return 0;
  };
  EXPECT_EQ(game->get_strategy_value(1, nullptr, 1), 5) << "no upper bound at the coach's own limit";
}

TEST_F(GameQueryTest, PitchQueries)
{
  game->default_pitch_outcome = 9;
  EXPECT_EQ(game->get_current_pitch_outcome(), 9);
  EXPECT_EQ(game->get_previous_pitch_outcome(), 0);
  EXPECT_EQ(game->get_current_pitch_kind(), 0);

  PITCH_RECORD* first = game->start_new_pitch();
  EXPECT_EQ(first->pitch_type, 1);
  EXPECT_EQ(first->column, 3);
  EXPECT_EQ(first->row, 4);
  first->result = 1;
  first->pitch_type = 2;
  EXPECT_EQ(game->get_current_pitch_outcome(), 1);
  EXPECT_EQ(game->get_previous_pitch_outcome(), 0);
  PITCH_RECORD* second = game->start_new_pitch();
  second->result = 2;
  second->pitch_type = 3;
  EXPECT_EQ(game->get_previous_pitch_outcome(), 1);
  EXPECT_EQ(game->get_previous_pitch_kind(), 2);

  game->archive_pitches();
  EXPECT_EQ(game->get_current_pitch(), nullptr);
  EXPECT_EQ(game->pitches.this_pa.count(), 0);
  ASSERT_EQ(game->pitches.previous_pa.count(), 2);
  EXPECT_EQ(game->get_current_pitch_outcome(), 9);
  PITCH_RECORD* next = game->start_new_pitch();
  next->result = 5;
  // The opening pitch of a plate appearance follows the last of the one before.
  EXPECT_EQ(game->get_previous_pitch_outcome(), 2);
  EXPECT_EQ(game->get_previous_pitch_kind(), 3);
}

TEST_F(GameQueryTest, ScoreBaseAndControlHelpers)
{
  set_score(3, 5);
  EXPECT_EQ(game->get_score_difference(1), 2);
  EXPECT_TRUE(game->is_winning(1));
  EXPECT_FALSE(game->is_tied());
  EXPECT_TRUE(game->lead_at_least(2));
  EXPECT_FALSE(game->lead_at_least(3));
  EXPECT_FALSE(game->is_score_within(1));
  EXPECT_TRUE(game->is_score_within(2));
  set_score(4, 4);
  EXPECT_TRUE(game->is_score_within(0));

  EXPECT_TRUE(game->are_bases_empty());
  game->runners[0] = player(1);
  game->runners[2] = player(2);
  EXPECT_EQ(game->count_runners(), 2);
  game->runners[1] = player(3);
  EXPECT_TRUE(game->are_bases_loaded());

  EXPECT_FALSE(game->is_human_deciding());
  game->control_defense[1] = 1;
  EXPECT_TRUE(game->is_human_deciding());

  // Who decides: the user's control, unless the game plays itself.
  EXPECT_FALSE(game->is_computer_deciding(1, CONTROL_DEFENSE));
  EXPECT_TRUE(game->is_computer_deciding(0, CONTROL_DEFENSE));
  game->auto_play = 1;
  EXPECT_TRUE(game->is_computer_deciding(1, CONTROL_DEFENSE));
  game->manual_override = 1;
  EXPECT_FALSE(game->is_computer_deciding(1, CONTROL_DEFENSE));
  game->control_substitutions[1] = 1;
  game->sim_output = 1;
  EXPECT_FALSE(game->is_computer_deciding(1, CONTROL_SUBSTITUTIONS)) << "auto_play keeps substitutions";
  game->auto_play = 0;
  EXPECT_TRUE(game->is_computer_deciding(1, CONTROL_SUBSTITUTIONS));
  game->auto_substitutions_off = 1;
  EXPECT_FALSE(game->is_computer_deciding(1, CONTROL_SUBSTITUTIONS));

  // Batting side: left-handed, or switch-hitting against a right-hander.
  PLAYER* lefty = player(11);
  PLAYER* switcher = player(12);
  lefty->bats = 2;
  lefty->throws = 2;
  switcher->bats = 3;
  switcher->throws = 1;
  EXPECT_EQ(GAME::bats_left_against(lefty, switcher), 1);
  EXPECT_EQ(GAME::bats_left_against(switcher, switcher), 1);
  EXPECT_EQ(GAME::bats_left_against(switcher, lefty), 0);
  EXPECT_EQ(GAME::bats_left_against(player(1), lefty), 0);
  EXPECT_EQ(GAME::bats_left_against(switcher, nullptr), 0);  // no pitcher yet: right side

  game->crowd_size = 50;
  game->set_crowd_excitement(40);
  EXPECT_EQ(game->crowd_excitement, 25);
  game->set_crowd_excitement(-30);
  EXPECT_EQ(game->crowd_excitement, -25);

  // Bit 0x8000 names the batter, else the base of a runner.
  EXPECT_STREQ(game->get_batter_or_runner_name(0x8000, false).c_str(), "");
  player(5)->set_first_name("Abe");
  player(5)->set_last_name("Lowe");
  game->batter = player(5);
  EXPECT_STREQ(game->get_batter_or_runner_name(0x8000, false).c_str(), player(5)->get_full_name(false).c_str());
  EXPECT_STRNE(game->get_batter_or_runner_name(0x8000, false).c_str(), "");
  EXPECT_STREQ(game->get_batter_or_runner_name(1, true).c_str(), player(3)->get_short_name(false).c_str());
  game->sides[1].defense_by_position[4] = player(9);
  EXPECT_STREQ(game->get_fielder_name(4, false).c_str(), player(9)->get_full_name(false).c_str());
  EXPECT_STREQ(game->get_fielder_name(11, false).c_str(), "");
}

namespace {

struct CountedEngine : ENGINE_3D {
  CountedEngine() { ++live; }
  ~CountedEngine() override { --live; }
  static int live;
};
int CountedEngine::live = 0;

}  // namespace

TEST_F(GameQueryTest, EngineIsMadeOnDemandAndHandedToTheReplays)
{
  ENGINE_3D::factory = [] { return static_cast<ENGINE_3D*>(new CountedEngine); };
  struct Recording : GAME_REPLAY {
    bool get_from_data_device(DATA_DEVICE*) override { return true; }
    bool put_to_data_device(DATA_DEVICE*) override { return true; }
  };
  auto* highlights = new Recording;
  game->highlights_replay = highlights;
  game->sim_output = 0;
  EXPECT_EQ(game->create_3d_engine(), highlights);
  EXPECT_EQ(CountedEngine::live, 1);
  EXPECT_EQ(highlights->engine_3d, game->engine_3d);
  EXPECT_EQ(game->save_movements, 1);
  EXPECT_EQ(game->generate_highlights, 1);
  game->create_3d_engine();
  EXPECT_EQ(CountedEngine::live, 1) << "an existing engine is kept";

  EXPECT_EQ(game->reset_3d_engine(true), nullptr);
  EXPECT_EQ(CountedEngine::live, 0);
  EXPECT_EQ(highlights->engine_3d, nullptr) << "no replay keeps a deleted engine";
  EXPECT_EQ(game->reset_3d_engine(false), highlights);
  EXPECT_EQ(CountedEngine::live, 1);
  game.reset();
  EXPECT_EQ(CountedEngine::live, 0);
  ENGINE_3D::factory = nullptr;
}

TEST_F(GameQueryTest, TextTiming)
{
  GAME_VIEW::text_delay_ms = 1000;
  GAME_VIEW::text_delay_mode = 0;
  for (int i = 0; i < 3; ++i)
    game->view_items.add(new VIEW_ITEM);
  game->current_view_item = 2;
  const int items[] = {1, 1, 2};
  for (int item : items) {
    auto* marker = new TIMED_MARKER;
    marker->view_item = item;
    marker->text = "<b>Ball</b> one";
    game->timed_markers.add(marker);
  }
  auto time_of = [&](int i) { return static_cast<TIMED_MARKER*>(game->timed_markers.get(i))->time; };
  // 0, +1 s within the item, +0.5 s into the next item.
  EXPECT_FLOAT_EQ(game->get_text_end_time(false), 1.5f);
  EXPECT_FLOAT_EQ(time_of(1), 1.0f);
  EXPECT_FLOAT_EQ(game->get_current_marker_time(), 1.5f);

  // Per character: 8 visible bytes of 100 ms each, a full step across items.
  GAME_VIEW::text_delay_ms = 100;
  GAME_VIEW::text_delay_mode = 1;
  for (int i = 0; i < 3; ++i)
    static_cast<TIMED_MARKER*>(game->timed_markers.get(i))->time = 0.0f;
  EXPECT_FLOAT_EQ(game->get_text_end_time(true), 1.6f);

  // The current item's text time caps the markers of earlier items.
  static_cast<VIEW_ITEM*>(game->view_items.get(2))->text_time = 0.5f;
  EXPECT_FLOAT_EQ(game->get_text_end_time(true), 1.6f);
  EXPECT_FLOAT_EQ(time_of(1), 0.5f);
  static_cast<VIEW_ITEM*>(game->view_items.get(2))->kind = VIEW_ITEM_TEXT;
  EXPECT_FLOAT_EQ(game->get_current_marker_time(), 0.5f);

  game->reset_play_animation();
  EXPECT_EQ(game->timed_markers.count, 0);
  game->reset_view_state();
  EXPECT_EQ(game->view_items.count, 0);
  EXPECT_FALSE(game->has_current_view_item());
  GAME_VIEW::text_delay_ms = 0;
  GAME_VIEW::text_delay_mode = 0;
}
