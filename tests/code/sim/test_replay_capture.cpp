// Replay capture after each pitch and the per-pitch services: bullpen
// warm-ups, keeping other games in step, struck out the side.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "database.h"
#include "game.h"
#include "game_pbp.h"
#include "game_steps.h"
#include "league.h"
#include "pa_result.h"
#include "player.h"
#include "player_entry.h"
#include "random_numbers.h"
#include "replay_capture.h"
#include "scheduled_game.h"
#include "substitutions.h"
#include "team.h"
#include "test_game_steps_fixture.h"
#include "thread_pool.h"
#include "world.h"

namespace {

class TestReplay : public GAME_REPLAY {
 public:
  bool get_from_data_device(DATA_DEVICE*) override { return true; }
  bool put_to_data_device(DATA_DEVICE*) override { return true; }
};
GAME_REPLAY* make_replay() { return new TestReplay; }

GAME_REPLAY_ENTRY* entry_at(GAME_REPLAY* r, int i) { return static_cast<GAME_REPLAY_ENTRY*>(r->plays.get(i)); }

std::vector<int> finish_calls;
void record_finish(GAME*, int mode, int pitch_result, int pitch_type)
{
  finish_calls = {mode, pitch_result, pitch_type};
}

class ReplayCaptureTest : public GameFixture {
 protected:
  void SetUp() override
  {
    GameFixture::SetUp();
    saved_factory = GAME_REPLAY::factory;
    GAME_REPLAY::factory = make_replay;
    REPLAY_CAPTURE_SERVICES::finish_pitch_movement = record_finish;
    finish_calls.clear();
    db.world->current_date = CALENDAR_DATE(21, 1, 2021);
    game = make_game();
    game->sides[1].defense_by_position[1] = player(6);
    game->sides[1].defense_by_position[2] = player(7);
    for (int slot = 0; slot < 5; ++slot) {
      game->sides[0].batting_order[slot].player_id = slot + 1;
      game->sides[0].batting_order[slot].position = static_cast<uint8>(slot + 2);
    }
    player(1)->set_last_name("Ace", &db);
    player(6)->set_last_name("Hurler", &db);
    game->batter = player(1);
    game->pitcher = player(6);
  }
  void TearDown() override
  {
    delete game;
    GAME_REPLAY::factory = saved_factory;
    REPLAY_CAPTURE_SERVICES::finish_pitch_movement = nullptr;
    GameFixture::TearDown();
  }
  GAME_PBP* add_line(const char* text, float show, int entry)
  {
    auto* line = new GAME_PBP(RUFT_STRING(text));
    line->show_time = show;
    line->entry_index = entry;
    game->pbp_lines.add(line);
    return line;
  }

  GAME* game = nullptr;
  GAME_REPLAY* (*saved_factory)() = nullptr;
};

TEST_F(ReplayCaptureTest, FirstCaptureWritesHeaderAndLaterOnlyLineScoreAndEntry)
{
  game->crowd_size = 55;
  game->attendance = 31000;
  game->save_replay = 1;
  scheduled.game_id = 4711;
  GAME_PBP* line = add_line("Ball one.", 1.5f, 2);
  line->sounds.push_back(std::make_shared<GAME_PBP_SOUND>(SOUND_CHEER_LIGHT, 3));
  GAME_REPLAY* replay = nullptr;
  game->replay_entry_counter = 7;
  ASSERT_TRUE(capture_replay_entry(game, 0, &replay, 0.25));
  ASSERT_NE(replay, nullptr);
  std::unique_ptr<GAME_REPLAY> owned(replay);

  EXPECT_EQ(replay->away_team_id, game->teams[0]->team_id);
  EXPECT_EQ(replay->home_team_id, game->teams[1]->team_id);
  EXPECT_EQ(replay->crowd_level, 55);
  EXPECT_EQ(replay->attendance, 31000);
  EXPECT_EQ(replay->scheduled_game_id, 4711);
  EXPECT_EQ(replay->year, game->league->season_year);
  const std::string title = replay->title.c_str();
  EXPECT_NE(title.find(std::string(replay->away_name.c_str()) + " vs. " + replay->home_name.c_str()),
            std::string::npos)
      << title;
  EXPECT_EQ(title.find('%'), std::string::npos) << title;
  EXPECT_EQ(replay->current_entry, 0);
  EXPECT_EQ(game->replay_entry_counter, 8);

  GAME_REPLAY_ENTRY* e = entry_at(replay, 0);
  EXPECT_EQ(e->number, 7);
  ASSERT_EQ(e->lines.count, 1);
  EXPECT_STREQ(e->lines.line(0)->text.c_str(), "Ball one.");
  EXPECT_FLOAT_EQ(e->lines.line(0)->show_time, 1.5f);
  EXPECT_EQ(e->lines.line(0)->entry_index, 2);
  ASSERT_EQ(e->lines.line(0)->sounds.size(), 1u);
  EXPECT_EQ(e->lines.line(0)->sounds[0].get(), line->sounds[0].get());  // shared, not copied
  EXPECT_FLOAT_EQ(e->wpa, 0.25f);

  // The game's lines go; the entry keeps its copies.
  clear_pbp(game);
  EXPECT_STREQ(e->lines.line(0)->text.c_str(), "Ball one.");

  // A later capture keeps the header and adds an entry without lines.
  replay->title = "kept";
  scheduled.score[0][1] = 2;
  ASSERT_TRUE(capture_replay_entry(game, 0, &replay, 0.0));
  EXPECT_STREQ(replay->title.c_str(), "kept");
  EXPECT_EQ(replay->current_entry, 1);
  EXPECT_EQ(entry_at(replay, 1)->lines.count, 0);
  EXPECT_EQ(entry_at(replay, 1)->number, 8);
  EXPECT_EQ(replay->line_score[0][1], 2);
  // The line score only grows.
  scheduled.score[0][1] = 1;
  ASSERT_TRUE(capture_replay_entry(game, 0, &replay, 0.0));
  EXPECT_EQ(replay->line_score[0][1], 2);
}

TEST_F(ReplayCaptureTest, NoReplayModelMeansNothingCaptured)
{
  GAME_REPLAY::factory = nullptr;
  GAME_REPLAY* replay = nullptr;
  EXPECT_FALSE(capture_replay_entry(game, 0, &replay, 0.0));
  EXPECT_EQ(replay, nullptr);
  EXPECT_EQ(game->replay_entry_counter, 0);
  EXPECT_FALSE(capture_replay_entry(game, 0, nullptr, 0.0));
}

struct PLAY_CODE_CASE {
  const char* name;
  int pa_result, pitch_result, balls, strikes, order, sacrifice, year, runs, error, outs_grew, runner_moved;
  int expected_code, expected_pitch_result;
};

TEST_F(ReplayCaptureTest, PlayCodeTable)
{
  const PLAY_CODE_CASE cases[] = {
      {"single in play", 6, 4, 1, 1, 1, 0, 2020, 0, 0, 0, 0, 6, 4},
      {"strikeout on count", 1, 1, 0, 3, 1, 0, 2020, 0, 0, 0, 0, 1, 4},
      {"walk on count", 2, 0, 4, 0, 1, 0, 2020, 0, 0, 0, 0, 2, 4},
      {"intentional ball four", 2, 0, 4, 0, 8, 0, 2010, 0, 0, 0, 0, -1, 4},
      {"intentional ball before four, old", 2, 0, 2, 0, 8, 0, 2010, 0, 0, 0, 0, -2, 0},
      {"intentional ordered, from 2017", 2, 0, 0, 0, 8, 0, 2017, 0, 0, 0, 0, -1, 0},
      {"intentional ends on pitch", 2, 4, 0, 0, 8, 0, 2016, 0, 0, 0, 0, -1, 4},
      {"pickoff first", 6, 0, 1, 0, 5, 0, 2020, 0, 0, 0, 0, -6, 0},
      {"pickoff third with out", 6, 0, 1, 0, 7, 0, 2020, 0, 0, 1, 0, -8, 0},
      {"sacrifice fly", 5, 4, 0, 0, 1, 1, 2020, 1, 0, 1, 0, -3, 4},
      {"sacrifice bunt", 4, 4, 0, 0, 1, 1, 2020, 0, 0, 1, 1, -4, 4},
      {"ball, nothing moved", 6, 0, 1, 0, 1, 0, 2020, 0, 0, 0, 0, -2, 0},
      {"ball, runner stole", 6, 0, 1, 0, 1, 0, 2020, 0, 0, 0, 1, -5, 0},
      {"foul, error", 6, 3, 0, 1, 1, 0, 2020, 0, 1, 0, 0, -5, 3},
      {"wild pitch run", 6, 0, 1, 0, 1, 0, 2020, 1, 0, 0, 0, -5, 0},
      {"caught stealing", 6, 1, 0, 1, 1, 0, 2020, 0, 0, 1, 0, -5, 1},
      {"out in play unplaced", 3, 4, 0, 0, 1, 0, 2020, 0, 0, 1, 0, -5, 4},
  };
  for (const PLAY_CODE_CASE& c : cases) {
    SCOPED_TRACE(c.name);
    game->pa_result = c.pa_result;
    game->pitch_result = c.pitch_result;
    game->balls = static_cast<int16>(c.balls);
    game->strikes = static_cast<int16>(c.strikes);
    game->defense_order = c.order;
    game->sacrifice = static_cast<uint8>(c.sacrifice);
    game->league->historical_year = static_cast<int16>(c.year);
    game->error_on_play = static_cast<uint8>(c.error);
    game->outs_before_play = 0;
    game->outs = static_cast<int16>(c.outs_grew);
    for (int b = 0; b < 3; ++b)
      game->runners_before_play[b] = game->runners[b] = nullptr;
    game->runners_before_play[0] = player(2);
    game->runners[0] = c.runner_moved ? nullptr : player(2);
    if (c.runner_moved)
      game->runners[1] = player(2);
    uint8 p = 99;
    EXPECT_EQ(compute_replay_play_code(game, c.runs, &p), c.expected_code);
    EXPECT_EQ(p, c.expected_pitch_result);
  }
}

TEST_F(ReplayCaptureTest, SnapshotOfScoreBasesAndPitch)
{
  game->save_replay = 1;
  scheduled.innings = 3;
  scheduled.runs0 = 5;
  scheduled.runs1 = 2;
  scheduled.score[0][3] = 3;  // two of them on this pitch
  game->batting_team = 0;
  game->fielding_team = 1;
  game->hits_before_play[0] = 4;
  game->errors_before_play[1] = 1;
  game->runners_before_play[1] = player(2);
  game->count_before_pitch[0] = 2;
  game->count_before_pitch[1] = 1;
  game->pa_result = 7;
  game->pitch_result = 4;
  game->hit_distance = 0x12345;
  game->fielding_position = 11;  // out of range: 0
  game->exit_velocity = 160;
  game->launch_angle = 20;
  game->leverage_before_play = 1.75;
  game->pitches.has_current = false;
  game->pitches.has_last = true;
  game->pitches.last.pitch_type = 4;
  game->pitches.last.speed = 91;
  game->pa_complete = 1;
  game->scoring_runners.add(player(3));
  game->scoring_runners.add(player(2));
  GAME_REPLAY* replay = nullptr;
  ASSERT_TRUE(capture_replay_entry(game, 2, &replay, 0.1));
  std::unique_ptr<GAME_REPLAY> owned(replay);
  const GAME_REPLAY_ENTRY* e = entry_at(replay, 0);
  EXPECT_EQ(e->score_before[0], 3);
  EXPECT_EQ(e->score_before[1], 2);
  EXPECT_EQ(e->inning_runs_before[0], 1);
  EXPECT_EQ(e->hits_before[0], 4);
  EXPECT_EQ(e->errors_before[1], 1);
  EXPECT_EQ(e->count_before[0], 2);
  EXPECT_EQ(e->count_before[1], 1);
  EXPECT_EQ(e->runner_ids[1], 2);
  EXPECT_EQ(e->runner_ids[0], 0);
  EXPECT_EQ(e->lineup_ids[0], 1);
  EXPECT_EQ(e->lineup_positions[0], 2);
  EXPECT_STREQ(e->lineup_names[0].c_str(), "Ace");
  EXPECT_EQ(e->fielder_ids[0], 6);
  EXPECT_STREQ(e->fielder_names[0].c_str(), "Hurler");
  EXPECT_EQ(e->fielder, 0);
  EXPECT_EQ(e->hr_distance, 0x2345);
  EXPECT_EQ(e->play_code, 7);
  EXPECT_EQ(e->pitch_type, 4);  // from the last pitch record
  EXPECT_EQ(e->pitch_speed, 91);
  EXPECT_EQ(e->exit_velocity, 160);
  EXPECT_EQ(e->launch_angle, 20);
  EXPECT_EQ(e->kind, REPLAY_KIND_PLATE_APPEARANCE);
  EXPECT_EQ(e->result, 7);
  EXPECT_EQ(e->rbi, 2);
  EXPECT_FLOAT_EQ(e->leverage, 1.75f);
  EXPECT_EQ(e->runs_on_play, 2);
  // The play's no-RBI rule takes the first scorer's.
  game->no_rbi_on_play = 1;
  ASSERT_TRUE(capture_replay_entry(game, 2, &replay, 0.1));
  EXPECT_EQ(entry_at(replay, 1)->rbi, 1);
  game->no_rbi_on_play = 0;
  game->scoring_runners.remove_all();
  clear_replay_entries(replay);

  // A ball: no batted-ball measures, no pitch at all gives type and speed 0;
  // a watched game that records nothing gets ids without names.
  game->save_replay = 0;
  game->pa_result = 6;
  game->pitch_result = 0;
  game->balls = 1;
  game->pitches.has_last = false;
  ASSERT_TRUE(capture_replay_entry(game, 0, &replay, 0.0));
  EXPECT_EQ(replay->current_entry, 0);
  const GAME_REPLAY_ENTRY* b = entry_at(replay, 0);
  EXPECT_EQ(b->exit_velocity, 0);
  EXPECT_EQ(b->launch_angle, 0);
  EXPECT_EQ(b->pitch_type, 0);
  EXPECT_EQ(b->pitch_speed, 0);
  EXPECT_EQ(b->lineup_ids[0], 1);
  EXPECT_TRUE(b->lineup_names[0].is_empty());
  EXPECT_EQ(b->kind, 0);
}

TEST_F(ReplayCaptureTest, WalkOffIsMarked)
{
  scheduled.innings = 9;
  scheduled.runs0 = 3;
  scheduled.runs1 = 4;
  game->batting_team = 1;
  game->fielding_team = 0;
  game->game_over = 1;
  game->pa_result = 6;
  game->pitch_result = 4;
  GAME_REPLAY* replay = nullptr;
  ASSERT_TRUE(capture_replay_entry(game, 1, &replay, 0.4));
  std::unique_ptr<GAME_REPLAY> owned(replay);
  EXPECT_EQ(entry_at(replay, 0)->walk_off, 1);
  EXPECT_EQ(entry_at(replay, 0)->ended_game, 1);
  ASSERT_TRUE(capture_replay_entry(game, 0, &replay, 0.0));
  EXPECT_EQ(entry_at(replay, 1)->walk_off, 0);  // no run on the pitch
}

TEST_F(ReplayCaptureTest, MovementCopiedOnlyWithA3DView)
{
  game->infield_alignment = 3;
  game->holding_runner = 1;
  add_line("Swung on and missed.", 0.0f, 0);
  GAME_PBP* second = add_line("Strike two.", 1.0f, 1);
  MOVEMENT_ENTRY* m0 = add_movement_entry(game);
  MOVEMENT_ENTRY* m1 = add_movement_entry(game);
  m0->batter_animation = 12;
  m1->lines.push_back(second);
  game->pitch_result = 1;
  game->pitches.has_current = true;
  game->pitches.current.pitch_type = 5;

  GAME_REPLAY* replay = nullptr;
  ASSERT_TRUE(capture_replay_entry(game, 0, &replay, 0.0));
  std::unique_ptr<GAME_REPLAY> owned(replay);
  const GAME_REPLAY_ENTRY* plain = entry_at(replay, 0);
  EXPECT_TRUE(plain->movement_copy.movements.empty());
  EXPECT_EQ(plain->infield_alignment, 0);
  EXPECT_EQ(plain->holding_flag, 0);
  EXPECT_TRUE(finish_calls.empty());

  game->view_3d = 1;
  ASSERT_TRUE(capture_replay_entry(game, 0, &replay, 0.0));
  const GAME_REPLAY_ENTRY* e = entry_at(replay, 1);
  EXPECT_EQ(finish_calls, (std::vector<int>{0, 1, 5}));
  EXPECT_EQ(e->infield_alignment, 3);
  EXPECT_EQ(e->holding_flag, 1);
  ASSERT_EQ(e->movement_copy.movement_count, 2);
  EXPECT_EQ(e->movement_copy.line_count, 1);
  EXPECT_EQ(e->movement_copy.movements[0]->batter_animation, 12);
  ASSERT_EQ(e->movement_copy.movements[1]->lines.size(), 1u);
  // The copy shows the entry's own line, which outlives the game's.
  EXPECT_EQ(e->movement_copy.movements[1]->lines[0], e->lines.line(1));
  clear_pbp(game);
  EXPECT_STREQ(e->movement_copy.movements[1]->lines[0]->text.c_str(), "Strike two.");
}

TEST_F(ReplayCaptureTest, StepSlotsFollowTheOutputs)
{
  game->sim_output = 0;
  game->save_replay = 1;
  game->generate_highlights = 1;
  game->pa_result = 6;
  game->pitch_result = 0;  // a ball: no highlight
  game->balls = 1;
  capture_pitch_replays(game, 0);
  capture_pitch_replays(game, 0);
  ASSERT_NE(game->game_replay, nullptr);
  ASSERT_NE(game->shown_replay, nullptr);
  EXPECT_EQ(game->game_replay->plays.count, 2);
  EXPECT_EQ(game->shown_replay->plays.count, 1);  // emptied before each capture
  EXPECT_EQ(game->shown_replay->current_entry, 0);
  EXPECT_EQ(game->highlights_replay, nullptr);

  // A home run in play is a highlight.
  game->pa_result = 9;
  game->pitch_result = 4;
  game->ball_location = 40;
  capture_pitch_replays(game, 1);
  ASSERT_NE(game->highlights_replay, nullptr);
  EXPECT_EQ(game->highlights_replay->plays.count, 1);

  // A quick game records nothing.
  game->quick_sim = 1;
  capture_pitch_replays(game, 0);
  EXPECT_EQ(game->game_replay->plays.count, 3);
}

struct HIGHLIGHT_CASE {
  const char* name;
  int pa_result, pitch_result, order, location, inning, runs0, runs1, runs_on_play;
  double w;
  bool expected;
};

TEST_F(ReplayCaptureTest, HighlightTable)
{
  const HIGHLIGHT_CASE cases[] = {
      {"home run", 9, 4, 1, 40, 2, 0, 5, 1, 0.0, true},
      {"triple", 8, 4, 1, 40, 2, 0, 5, 0, 0.0, true},
      {"home run without location", 9, 4, 1, 0, 2, 0, 5, 1, 0.0, false},
      {"quiet single", 6, 4, 1, 40, 2, 0, 5, 0, 0.01, false},
      {"single with big swing", 6, 4, 1, 40, 2, 0, 5, 0, 0.08, true},
      {"late run in close game", 6, 4, 1, 40, 7, 2, 3, 1, 0.0, true},
      {"two runs", 6, 4, 1, 40, 2, 0, 9, 2, 0.0, true},
      {"pitch that goes on", 9, 0, 1, 40, 2, 0, 5, 0, 0.5, false},
      {"pickoff", 9, 4, 5, 40, 2, 0, 5, 1, 0.5, false},
      {"out in play unplaced", 3, 4, 1, 40, 2, 0, 5, 0, 0.5, false},
  };
  for (const HIGHLIGHT_CASE& c : cases) {
    SCOPED_TRACE(c.name);
    game->pa_result = c.pa_result;
    game->pitch_result = c.pitch_result;
    game->defense_order = c.order;
    game->ball_location = c.location;
    scheduled.innings = static_cast<uint8>(c.inning);
    scheduled.runs0 = static_cast<uint8>(c.runs0);
    scheduled.runs1 = static_cast<uint8>(c.runs1);
    game->balls = 0;
    game->strikes = 0;
    game->leverage_before_play = 0.5;
    EXPECT_EQ(is_highlight_pitch(game, c.runs_on_play, c.w), c.expected);
  }
}

// ---- The step calls the capture before it clears the pitch's lines.

int lines_at_capture = -1;
void note_capture(GAME* game, int runs)
{
  lines_at_capture = game->pbp_lines.count;
  capture_pitch_replays(game, runs);
}

class ReplayStepTest : public StepGameFixture {};

TEST_F(ReplayStepTest, StepCapturesEveryPitchBeforeClearingLines)
{
  auto saved_capture = GAME_STEP_SERVICES::capture_replays;
  auto saved_factory = GAME_REPLAY::factory;
  GAME_STEP_SERVICES::capture_replays = note_capture;
  GAME_REPLAY::factory = make_replay;
  GAME* game = set_up();
  game->save_replay = 1;
  game->quick_sim = 0;
  game->pbp_lines.add(new GAME_PBP(RUFT_STRING("Here is the pitch.")));
  GAME::step(game, 0);
  EXPECT_GE(lines_at_capture, 1);
  EXPECT_EQ(game->pbp_lines.count, 0);
  ASSERT_NE(game->game_replay, nullptr);
  EXPECT_EQ(game->game_replay->plays.count, 1);
  EXPECT_GE(entry_at(game->game_replay, 0)->lines.count, 1);
  GAME::step(game, 0);
  EXPECT_EQ(game->game_replay->plays.count, 2);
  delete game;
  GAME_STEP_SERVICES::capture_replays = saved_capture;
  GAME_REPLAY::factory = saved_factory;
}

// A finished game adds its final state to the whole-game replay once.
TEST_F(ReplayStepTest, FinalStateIsAddedOnceWhenTheGameIsOver)
{
  auto saved_final = GAME_STEP_SERVICES::capture_final_state;
  auto saved_factory = GAME_REPLAY::factory;
  GAME_STEP_SERVICES::capture_final_state = capture_final_replay_state;
  GAME_REPLAY::factory = make_replay;
  GAME* game = set_up();
  game->save_replay = 1;
  game->quick_sim = 0;
  // A called game ends at the next state 7.
  game->called_game = 1;
  game->step_state = STEP_NEXT;
  GAME::step(game, -1);
  ASSERT_TRUE(game->game_over);
  ASSERT_NE(game->game_replay, nullptr);
  const int after_end = game->game_replay->plays.count;
  EXPECT_EQ(after_end, 1);
  GAME::step(game, 0);
  EXPECT_EQ(game->game_replay->plays.count, after_end);
  delete game;
  GAME_STEP_SERVICES::capture_final_state = saved_final;
  GAME_REPLAY::factory = saved_factory;
}

// ---- Bullpen warm-ups

class BullpenWarmupTest : public GameFixture {
 protected:
  void SetUp() override
  {
    GameFixture::SetUp();
    saved_auto = PER_PITCH_SETTINGS::auto_sit_relievers;
    saved_rule = PA_RESULT_SERVICES::warmup_rule;
    game = make_game();
    game->game_settings.pitcher_warmup_rule = 1;
    game->sides[0].defense_by_position[1] = player(1);
    game->sides[1].defense_by_position[1] = player(6);
    game->batting_team = 0;
    game->fielding_team = 1;
    get_thread_rng()->seed(1234);
  }
  void TearDown() override
  {
    delete game;
    PER_PITCH_SETTINGS::auto_sit_relievers = saved_auto;
    PA_RESULT_SERVICES::warmup_rule = saved_rule;
    GameFixture::TearDown();
  }
  GAME_PLAYER_STATE* state(int id) { return game->find_player_state(player(id)); }
  int& level(int id) { return game->get_warmup_mark(player(id), true)->warmup_level; }
  uint8& warming(int id) { return state(id)->game_flags[GAME_FLAG_WARMING]; }
  uint8& warmed(int id) { return state(id)->game_flags[GAME_FLAG_WARMED_UP]; }

  GAME* game = nullptr;
  uint8 saved_auto = 1;
  bool (*saved_rule)(const GAME*, int) = nullptr;
};

TEST_F(BullpenWarmupTest, RelieverWarmsUpJumpsAndSitsDownAt56)
{
  // Player 7 warms up for the fielding side; player 8 sits.
  warming(7) = 1;
  game->warming_up[1][0] = 7;
  int warmed_at = -1;
  for (int pitch = 0; pitch < 100 && warming(7); ++pitch) {
    const bool before = warmed(7) != 0;
    bullpen_warmup_step(game, false);
    if (!before && warmed(7)) {
      warmed_at = level(7);
      EXPECT_GE(warmed_at, 29);
    }
    EXPECT_LE(level(7), WARMUP_MAX_LEVEL);
  }
  EXPECT_GE(warmed_at, 29);
  EXPECT_EQ(warming(7), 0);  // sat down automatically
  EXPECT_EQ(level(7), WARMUP_MAX_LEVEL);
  EXPECT_EQ(game->warming_up[1][0], 0);
  EXPECT_EQ(level(8), 0);
  EXPECT_EQ(warmed(8), 0);
}

TEST_F(BullpenWarmupTest, TenStepsClimbTenAndStopAt56)
{
  // The batting side's reliever: no fielding extra, no draws.
  warming(2) = 1;
  std::vector<int> levels;
  for (int i = 0; i < 6; ++i) {
    bullpen_warmup_step(game, true);
    levels.push_back(level(2));
  }
  EXPECT_EQ(levels, (std::vector<int>{10, 34, 44, 54, 56, 56}));
  EXPECT_EQ(warmed(2), 1);

  // Already past 56 (no automatic sitting): ten more a step.
  PER_PITCH_SETTINGS::auto_sit_relievers = 0;
  level(2) = 60;
  bullpen_warmup_step(game, true);
  EXPECT_EQ(level(2), 70);
}

TEST_F(BullpenWarmupTest, OverworkedRelieverTiresWithoutAutomaticSitting)
{
  PER_PITCH_SETTINGS::auto_sit_relievers = 0;
  warming(2) = 1;
  warmed(2) = 1;
  level(2) = 60;
  state(2)->condition_now = 30;
  state(2)->energy = 40;
  std::vector<int> rest;
  for (int i = 0; i < 5; ++i) {
    bullpen_warmup_step(game, false);
    rest.push_back(state(2)->condition_now);
  }
  EXPECT_EQ(rest, (std::vector<int>{27, 24, 21, 18, 18}));  // stops below 21
  EXPECT_EQ(warming(2), 1);
  EXPECT_LT(state(2)->energy, 40);  // 49 in 100 a pitch at rest 79 or less
  EXPECT_GE(state(2)->energy, 35);

  // The limit never falls below 10.
  state(2)->energy = 10;
  for (int i = 0; i < 20; ++i)
    bullpen_warmup_step(game, false);
  EXPECT_EQ(state(2)->energy, 10);
}

TEST_F(BullpenWarmupTest, CoolingWaivedRuleOffAndTheMound)
{
  // A reliever who stopped cools down one level a pitch, ten at a change.
  level(8) = 16;
  warmed(8) = 1;
  bullpen_warmup_step(game, false);
  EXPECT_EQ(level(8), 15);
  EXPECT_EQ(warmed(8), 1);
  bullpen_warmup_step(game, false);
  EXPECT_EQ(level(8), 14);
  EXPECT_EQ(warmed(8), 0);
  // The pitcher on the mound loosens up one level a pitch until ready.
  EXPECT_EQ(level(6), 2);
  EXPECT_EQ(warmed(6), 0);
  bullpen_warmup_step(game, true);
  EXPECT_EQ(level(8), 4);
  EXPECT_EQ(warmed(6), 1);  // ten steps make him ready at once
  bullpen_warmup_step(game, true);
  EXPECT_EQ(level(8), 0);

  // Waived: everybody ready at level 0.
  level(9) = 30;
  warming(9) = 1;
  game->warmup_waived = 1;
  bullpen_warmup_step(game, false);
  EXPECT_EQ(level(9), 0);
  EXPECT_EQ(warmed(9), 1);
  game->warmup_waived = 0;

  // The side's rule off: its relievers are cleared; the other side's kept.
  PA_RESULT_SERVICES::warmup_rule = [](const GAME*, int side) { return side == 0; };
  level(9) = 30;
  level(3) = 30;
  warming(3) = 1;
  bullpen_warmup_step(game, false);
  EXPECT_EQ(level(9), 0);
  EXPECT_EQ(warming(9), 0);
  EXPECT_EQ(warmed(9), 0);
  EXPECT_GT(level(3), 30);

  // The game's rule off: nothing moves.
  game->game_settings.pitcher_warmup_rule = 0;
  const int before = level(3);
  bullpen_warmup_step(game, false);
  EXPECT_EQ(level(3), before);
}

// ---- Struck out the side

struct STRUCK_OUT_CASE {
  const char* name;
  int pa_result, outs, older, previous, last, pa_complete, strikeouts;
  bool expected;
};

TEST_F(ReplayCaptureTest, StruckOutTheSideTable)
{
  const STRUCK_OUT_CASE cases[] = {
      {"three strikeouts", 1, 3, 1, 1, 1, 1, 3, true},
      {"entered, walk before", 1, 3, 2, 1, 1, 1, 3, false},
      {"not entered yet", 1, 3, 2, 1, 1, 0, 3, true},
      {"walk just before", 1, 3, 1, 2, 1, 1, 3, false},
      {"two outs", 1, 2, 1, 1, 1, 1, 3, false},
      {"not a strikeout", 4, 3, 1, 1, 1, 1, 3, false},
      {"pitcher's second strikeout", 1, 3, 1, 1, 1, 1, 2, false},
  };
  game->batting_team = 0;
  game->start_pitcher_game(game->pitcher, game->teams[1]);
  BASIC_PITCHING_STATS* line = game->pitcher->current_game_pitching_line;
  ASSERT_NE(line, nullptr);
  for (const STRUCK_OUT_CASE& c : cases) {
    SCOPED_TRACE(c.name);
    game->pa_result = c.pa_result;
    game->outs = static_cast<int16>(c.outs);
    game->recent_play_codes[0][7] = c.older;
    game->recent_play_codes[0][8] = c.previous;
    game->recent_play_codes[0][9] = c.last;
    game->pa_complete = static_cast<uint8>(c.pa_complete);
    line->k = static_cast<int16>(c.strikeouts);
    EXPECT_EQ(struck_out_the_side(game), c.expected);
  }
}

// ---- Other games kept in step

WORLD* test_world = nullptr;
WORLD* world_of(const GAME*) { return test_world; }
int finished = 0;
void count_finish(GAME*) { ++finished; }
int top_ups = 0;
void count_top_up(WORLD*) { ++top_ups; }
int64 fixed_time() { return 777; }
// A minute a step; the game is over at its limit (game_value_b seconds).
void minute_step(GAME* game)
{
  game->elapsed_seconds += 60;
  if (game->game_value_b > 0 && game->elapsed_seconds >= game->game_value_b)
    game->game_over = 1;
  // A game being caught up starts no catch-up of its own.
  keep_other_games_in_step(game);
}

class OtherGamesTest : public GameFixture {
 protected:
  void SetUp() override
  {
    GameFixture::SetUp();
    saved_world = PER_PITCH_SERVICES::get_world;
    saved_step = PER_PITCH_SERVICES::step_game;
    saved_finish = PER_PITCH_SERVICES::finish_game;
    saved_top_up = PER_PITCH_SERVICES::top_up_running_games;
    saved_time = PER_PITCH_SERVICES::time_msec;
    test_world = db.world;
    PER_PITCH_SERVICES::get_world = world_of;
    PER_PITCH_SERVICES::step_game = minute_step;
    PER_PITCH_SERVICES::finish_game = count_finish;
    PER_PITCH_SERVICES::top_up_running_games = count_top_up;
    PER_PITCH_SERVICES::time_msec = fixed_time;
    finished = 0;
    top_ups = 0;
    watched = new GAME(&scheduled, GAME_SETTINGS(), nullptr, false);
    watched->start_seconds = 19 * 3600;
    watched->elapsed_seconds = 1800;
  }
  void TearDown() override
  {
    for (int i = 0; i < db.world->games_in_progress.count; ++i)
      delete static_cast<GAME*>(db.world->games_in_progress.get(i));
    db.world->games_in_progress.remove_all();
    delete watched;
    PER_PITCH_SERVICES::get_world = saved_world;
    PER_PITCH_SERVICES::step_game = saved_step;
    PER_PITCH_SERVICES::finish_game = saved_finish;
    PER_PITCH_SERVICES::top_up_running_games = saved_top_up;
    PER_PITCH_SERVICES::time_msec = saved_time;
    test_world = nullptr;
    GameFixture::TearDown();
  }
  // A running game of its own schedule entry starting at start_hour that is
  // over after limit seconds (0: never).
  GAME* add_running(int start_hour, int elapsed, int limit)
  {
    others.push_back(std::make_unique<SCHEDULED_GAME>());
    auto* g = new GAME(others.back().get(), GAME_SETTINGS(), nullptr, true);
    g->start_seconds = start_hour * 3600;
    g->elapsed_seconds = elapsed;
    g->game_value_b = limit;
    db.world->games_in_progress.add(g);
    return g;
  }
  int32 clock(const GAME* g) const { return g->start_seconds + g->elapsed_seconds; }

  GAME* watched = nullptr;
  std::vector<std::unique_ptr<SCHEDULED_GAME>> others;
  WORLD* (*saved_world)(const GAME*) = nullptr;
  void (*saved_step)(GAME*) = nullptr;
  void (*saved_finish)(GAME*) = nullptr;
  void (*saved_top_up)(WORLD*) = nullptr;
  int64 (*saved_time)() = nullptr;
};

TEST_F(OtherGamesTest, CatchesUpEndsFinishedGamesAndKeepsWalking)
{
  GAME* behind = add_running(19, 0, 0);
  add_running(19, 0, 600);  // finishes while caught up
  GAME* after_it = add_running(18, 3000, 0);
  GAME* ahead = add_running(20, 0, 0);
  db.world->games_in_progress.add(watched);
  const int32 target = clock(watched);

  keep_other_games_in_step(watched);
  EXPECT_EQ(db.world->rts_clock, target);
  EXPECT_GE(clock(behind), target);
  EXPECT_LT(clock(behind), target + 60);
  EXPECT_GE(clock(after_it), target);  // handled in the same pass
  EXPECT_EQ(ahead->elapsed_seconds, 0);
  EXPECT_EQ(watched->elapsed_seconds, 1800);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(top_ups, 1);
  ASSERT_EQ(db.world->games_in_progress.count, 4);
  EXPECT_EQ(db.world->games_in_progress.index_of(after_it), 1);
  for (int32 stamp : db.world->rts_clock_stamps)
    EXPECT_EQ(stamp, 777);
  db.world->games_in_progress.remove_at(db.world->games_in_progress.index_of(watched));
}

// A game played without a screen (as the day's games on the worker pool
// are) moves neither the world's clock nor its running games, unless it
// plays itself on the game page or is the watched game; while the pool
// plays games, not even the game on the screen does.
TEST_F(OtherGamesTest, OnlyTheGameOnTheScreenKeepsOthersInStep)
{
  struct CASE {
    const char* name;
    bool sim_output, auto_play, watched, pool_busy, steps;
  };
  const CASE cases[] = {
      {"on the screen", false, false, false, false, true},
      {"without a screen", true, false, false, false, false},
      {"without a screen, playing itself", true, true, false, false, true},
      {"without a screen, watched", true, false, true, false, true},
      {"on the screen while the pool plays", false, false, false, true, false},
  };
  GAME* behind = add_running(19, 0, 0);
  THREAD_POOL busy_pool;
  busy_pool.pending_pieces = 1;
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    behind->elapsed_seconds = 0;
    db.world->rts_clock = 0;
    for (int32& stamp : db.world->rts_clock_stamps)
      stamp = 0;
    watched->sim_output = c.sim_output ? 1 : 0;
    watched->auto_play = c.auto_play ? 1 : 0;
    db.world->rts_watched_game = c.watched ? &scheduled : nullptr;
    THREAD_POOL* saved_pool = global_thread_pool;
    if (c.pool_busy)
      global_thread_pool = &busy_pool;
    keep_other_games_in_step(watched);
    global_thread_pool = saved_pool;
    if (c.steps) {
      EXPECT_EQ(db.world->rts_clock, clock(watched));
      EXPECT_GE(clock(behind), clock(watched));
      EXPECT_EQ(db.world->rts_clock_stamps[0], 777);
    } else {
      EXPECT_EQ(db.world->rts_clock, 0);
      EXPECT_EQ(behind->elapsed_seconds, 0);
      EXPECT_EQ(db.world->rts_clock_stamps[0], 0);
    }
  }
  db.world->rts_watched_game = nullptr;
  busy_pool.pending_pieces = 0;
}

TEST_F(OtherGamesTest, QuickUnwatchedAndShowcaseGamesReturnAtOnce)
{
  GAME* behind = add_running(19, 0, 0);
  watched->quick_sim = 1;
  keep_other_games_in_step(watched);
  EXPECT_EQ(behind->elapsed_seconds, 0);
  EXPECT_EQ(db.world->rts_clock, 0);

  // Quick but stepped by the game page, or the watched game: it works.
  watched->page_stepping = 1;
  keep_other_games_in_step(watched);
  EXPECT_GE(clock(behind), clock(watched));
  watched->page_stepping = 0;
  behind->elapsed_seconds = 0;
  db.world->rts_watched_game = &scheduled;
  keep_other_games_in_step(watched);
  EXPECT_GE(clock(behind), clock(watched));
  db.world->rts_watched_game = nullptr;

  // The all-star game never does.
  behind->elapsed_seconds = 0;
  watched->quick_sim = 0;
  scheduled.game_type = GT_ALLSTAR;
  keep_other_games_in_step(watched);
  EXPECT_EQ(behind->elapsed_seconds, 0);
  scheduled.game_type = GT_REGULAR;
}

}  // namespace
