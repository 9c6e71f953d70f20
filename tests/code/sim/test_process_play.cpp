// process_play: which pitch ends a plate appearance, the runners sent on the
// pitch, the hand-over to the result handlers and the bunt resolution, and
// the end-of-plate-appearance bookkeeping.
#include <vector>

#include "bases_outs.h"
#include "process_play.h"
#include "scheduled_game.h"
#include "test_game_steps_fixture.h"
#include "test_play_support.h"

using namespace step_test;

namespace {

std::vector<int> handled;
bool continue_answer = false;
int continued = 0;
bool count_continue(GAME*)
{
  ++continued;
  return continue_answer;
}
bool bunt_answer(GAME* game)
{
  game->put_batter_out();
  return true;
}
PLAY_HOOKS::HANDLER plain_of[PA_RESULT_KINDS];
void recording_handler(GAME* game)
{
  handled.push_back(game->pa_result);
  plain_of[game->pa_result](game);
}

}  // namespace

class ProcessPlayTest : public StepGameFixture {
 protected:
  void SetUp() override
  {
    StepGameFixture::SetUp();
    saved_open = LINEUP_SERVICES::open_game_line;
    LINEUP_SERVICES::open_game_line = play_test::open_game_line;
    install_process_play();
    reset_play_hooks();
    for (int r = 0; r < PA_RESULT_KINDS; ++r) {
      plain_of[r] = PLAY_HOOKS::result_handlers[r];
      if (plain_of[r])
        PLAY_HOOKS::result_handlers[r] = recording_handler;
    }
    PLAY_HOOKS::continue_pitch = count_continue;
    handled.clear();
    continued = 0;
    continue_answer = false;
    game = set_up();
    scheduled.innings = 4;
    game->batting_team = 0;
    game->fielding_team = 1;
    game->pitcher = game->sides[1].defense_by_position[1];
    game->start_pitcher_game(game->pitcher, game->teams[1]);
    for (int slot = 0; slot < 9; ++slot)
      game->start_batter_game(hitter(slot));
    game->batter = hitter(0);
    game->start_new_pitch();
  }
  void TearDown() override
  {
    uninstall_play_resolution();
    LINEUP_SERVICES::open_game_line = saved_open;
    delete game;
    StepGameFixture::TearDown();
  }
  PLAYER* hitter(int slot) { return game->lookup_player(game->sides[0].batting_order[slot].player_id); }
  void pitch(int pa_result, int pitch_result, int balls, int strikes)
  {
    game->pa_result = pa_result;
    game->pitch_result = pitch_result;
    game->balls = static_cast<int16>(balls);
    game->strikes = static_cast<int16>(strikes);
    game->pa_complete = 0;
  }

  GAME* game = nullptr;
  void (*saved_open)(PLAYER*, SCHEDULED_GAME*, int, int, bool, TEAM*) = nullptr;
};

TEST_F(ProcessPlayTest, OnlyTheRightPitchEndsThePlateAppearance)
{
  struct CASE {
    int pa_result, pitch_result, balls, strikes;
    bool ends;
  };
  const CASE cases[] = {
      {PA_WALK, PITCH_RESULT_CALLED_STRIKE, 3, 1, false},
      {PA_WALK, PITCH_RESULT_BALL, 2, 1, false},
      {PA_WALK, PITCH_RESULT_BALL, 3, 1, true},
      {PA_STRIKEOUT, PITCH_RESULT_FOUL, 1, 2, false},
      {PA_STRIKEOUT, PITCH_RESULT_SWINGING_STRIKE, 1, 1, false},
      {PA_STRIKEOUT, PITCH_RESULT_CALLED_STRIKE, 0, 2, true},
      {PA_SINGLE, PITCH_RESULT_FOUL, 0, 2, false},
      {PA_SINGLE, PITCH_RESULT_BALL, 3, 0, false},
      {PA_SINGLE, PITCH_RESULT_PA_ENDS, 0, 0, true},
      {PA_HIT_BY_PITCH, PITCH_RESULT_BALL, 0, 0, false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pa_result << " " << c.pitch_result << " " << c.balls << "-" << c.strikes);
    handled.clear();
    continued = 0;
    game->outs = 0;
    for (int b = 0; b < 3; ++b)
      game->runners[b] = nullptr;
    pitch(c.pa_result, c.pitch_result, c.balls, c.strikes);
    const int32 clock = game->elapsed_seconds;
    const bool play = process_play(game);
    EXPECT_EQ(play, c.ends);
    EXPECT_EQ(game->pa_complete != 0, c.ends);
    EXPECT_EQ(continued, c.ends ? 0 : 1);
    if (c.ends) {
      ASSERT_EQ(handled.size(), 1u);
      EXPECT_EQ(handled[0], c.pa_result);
      EXPECT_EQ(game->recent_play_codes[0][9], c.pa_result);
    } else {
      EXPECT_TRUE(handled.empty());
      EXPECT_EQ(game->elapsed_seconds, clock);
    }
    if (c.ends && c.pa_result == PA_WALK) {
      EXPECT_EQ(game->elapsed_seconds - clock, 45);
      EXPECT_EQ(game->runners[0], game->batter);
    }
  }
}

TEST_F(ProcessPlayTest, RunnersSentOnThePitch)
{
  struct CASE {
    int order, balls, strikes, outs;
    int on[3];
    int going[3];
    int stealing[3];
  };
  const CASE cases[] = {
      {1, 3, 2, 2, {1, 1, 0}, {1, 1, 0}, {0, 0, 0}},   // full count, two outs: forced runners go
      {1, 3, 2, 1, {1, 1, 0}, {0, 0, 0}, {0, 0, 0}},   // not with one out
      {12, 0, 0, 0, {1, 0, 1}, {1, 0, 0}, {0, 0, 0}},  // hit and run, second empty: third stays
      {13, 0, 0, 0, {1, 1, 1}, {1, 1, 1}, {0, 0, 0}},
      {6, 0, 0, 0, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}},
      {9, 0, 0, 0, {1, 1, 0}, {1, 1, 0}, {1, 1, 0}},
      {8, 0, 0, 0, {1, 0, 0}, {0, 0, 0}, {0, 0, 0}},   // steal home with third empty
      {11, 0, 0, 0, {1, 0, 1}, {1, 0, 0}, {1, 0, 0}},  // send forced: only the chain
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "order " << c.order);
    for (int b = 0; b < 3; ++b)
      game->runners[b] = c.on[b] ? hitter(5 + b) : nullptr;
    game->offense_order = c.order;
    game->outs = static_cast<int16>(c.outs);
    game->edge_pitch = 1;
    pitch(PA_SINGLE, PITCH_RESULT_BALL, c.balls == 3 ? 2 : c.balls, c.strikes);
    game->balls = static_cast<int16>(c.balls);
    process_play(game);  // a ball that continues the plate appearance
    bool any = false;
    for (int b = 0; b < 3; ++b) {
      EXPECT_EQ(game->runner_going[b], c.going[b]) << "base " << b;
      EXPECT_EQ(game->runner_stealing[b], c.stealing[b]) << "base " << b;
      any = any || c.going[b];
    }
    EXPECT_EQ(game->edge_pitch, any ? 0 : 1);
  }
}

TEST_F(ProcessPlayTest, IntentionalWalkAndBuntOrders)
{
  // The walk order: the intentional balls before the fourth are ordinary
  // balls that continue the plate appearance; the fourth ends it as an
  // intentional walk, whatever result was drawn.
  // A bunt order does not bunt at them.
  game->defense_order = DEFENSE_INTENTIONAL_WALK;
  game->offense_order = 3;
  PLAY_HOOKS::resolve_bunt = bunt_answer;
  for (int balls = 0; balls < 3; ++balls) {
    pitch(PA_WALK, PITCH_RESULT_BALL, balls, 0);
    continued = 0;
    EXPECT_FALSE(process_play(game)) << balls;
    EXPECT_EQ(continued, 1) << balls;
    EXPECT_EQ(game->pa_complete, 0) << balls;
  }
  EXPECT_TRUE(handled.empty());
  EXPECT_EQ(game->outs, 0);
  game->offense_order = 1;
  PLAY_HOOKS::resolve_bunt = nullptr;
  pitch(PA_HOME_RUN, PITCH_RESULT_BALL, 3, 0);
  const int32 clock = game->elapsed_seconds;
  EXPECT_TRUE(process_play(game));
  EXPECT_EQ(game->runners[0], game->batter);
  EXPECT_EQ(game->batter->current_game_batting_line->ibb, 1);
  EXPECT_EQ(game->play_record.intentional_walk, 1);
  EXPECT_EQ(game->elapsed_seconds - clock, 45);
  EXPECT_EQ(game->pa_complete, 1);
  game->defense_order = 1;

  // A bunt order hands the pitch to the bunt resolution and returns its
  // answer; no end-of-plate-appearance bookkeeping here.
  PLAY_HOOKS::resolve_bunt = bunt_answer;
  game->batter = hitter(1);
  game->offense_order = 3;
  const int32 recent = game->recent_play_codes[0][9];
  pitch(PA_SINGLE, PITCH_RESULT_PA_ENDS, 0, 0);
  game->outs = 2;
  EXPECT_TRUE(process_play(game));
  EXPECT_EQ(game->outs, 3);
  EXPECT_EQ(game->pa_complete, 0);
  EXPECT_EQ(game->recent_play_codes[0][9], recent);
  EXPECT_TRUE(handled.empty());
  // Without a bunt resolution the pitch is played as a swing.
  PLAY_HOOKS::resolve_bunt = nullptr;
  game->outs = 0;
  pitch(PA_SINGLE, PITCH_RESULT_PA_ENDS, 0, 0);
  EXPECT_TRUE(process_play(game));
  ASSERT_EQ(handled.size(), 1u);
  EXPECT_EQ(handled[0], PA_SINGLE);
}

TEST_F(ProcessPlayTest, StrikeoutLeavesTheRunnersOnBase)
{
  game->runners[0] = hitter(5);
  game->runners[1] = hitter(6);
  pitch(PA_STRIKEOUT, PITCH_RESULT_SWINGING_STRIKE, 1, 2);
  EXPECT_TRUE(process_play(game));
  const GAME::BASES_MARKS* m = game->get_bases_marks(game->batter, false);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->left_on_base, 2);
  EXPECT_EQ(game->outs, 1);
  EXPECT_EQ(game->batter->current_game_batting_line->k, 1);
  EXPECT_EQ(game->pitcher->current_game_pitching_line->k, 1);
  EXPECT_EQ(game->elapsed_seconds, 35);

  // A single scoring one of two runners: one left of the two he found on.
  game->batter = hitter(1);
  game->runners[0] = hitter(5);
  game->runners[2] = hitter(7);
  game->runners[1] = nullptr;
  pitch(PA_SINGLE, PITCH_RESULT_PA_ENDS, 0, 0);
  EXPECT_TRUE(process_play(game));
  EXPECT_EQ(game->scoring_runners.count, 1);
  EXPECT_EQ(game->get_bases_marks(game->batter, false)->runners_on_when_up, 1);
  EXPECT_EQ(game->get_bases_marks(game->batter, false)->left_on_base, 0);
  EXPECT_EQ(game->get_hits(0), 1);
}

TEST_F(ProcessPlayTest, NoCurrentPitchIsReported)
{
  static int reports = 0;
  PLAY_HOOKS::report_error = [](const char*) { ++reports; };
  game->archive_pitches();
  pitch(PA_SINGLE, PITCH_RESULT_PA_ENDS, 0, 0);
  EXPECT_FALSE(process_play(game));
  EXPECT_EQ(reports, 1);
  EXPECT_TRUE(handled.empty());
  EXPECT_EQ(game->pa_complete, 0);
  PLAY_HOOKS::report_error = nullptr;
}

namespace {

std::vector<std::vector<int>> decisions;
void record_decision(GAME* game, bool behind, int mode)
{
  decisions.push_back({behind ? 1 : 0, mode});
  game->pa_result = PA_SINGLE;
}
std::vector<int> script;
void scripted_pitch(GAME* game)
{
  PITCH_RECORD* p = game->start_new_pitch();
  game->pitch_result = script.empty() ? PITCH_RESULT_BALL : script.front();
  if (!script.empty())
    script.erase(script.begin());
  set_pitch_result(*p, game->pitch_result);
}

}  // namespace

// The step's pitch: the redraw check before it, the count after it and the
// end of the plate appearance.
TEST_F(ProcessPlayTest, StepPitchRedrawsAndCounts)
{
  PLAY_HOOKS::decide_pa_result = record_decision;
  PLAY_HOOKS::throw_pitch = scripted_pitch;
  decisions.clear();
  game->pa_result_stale = 1;
  game->previous_orders[0] = game->previous_orders[1] = 1;
  script = {PITCH_RESULT_BALL};
  ASSERT_TRUE(play_pitch(game));
  // A new half inning and a stale result: one drawing with (false, 0).
  EXPECT_EQ(decisions, (std::vector<std::vector<int>>{{0, 0}}));
  EXPECT_EQ(game->pa_result_stale, 0);
  EXPECT_EQ(game->balls, 1);

  // "Pitch Around" newly ordered: drawn again, behind in the count.
  game->defense_order = 2;
  script = {PITCH_RESULT_FOUL};
  play_pitch(game);
  EXPECT_EQ(decisions.back(), (std::vector<int>{1, 0}));
  EXPECT_EQ(game->strikes, 1);
  // The same order again: no drawing.
  script = {PITCH_RESULT_FOUL};
  play_pitch(game);
  EXPECT_EQ(decisions.size(), 2u);
  EXPECT_EQ(game->strikes, 2);
  // Two-strike fouls leave the count.
  script = {PITCH_RESULT_FOUL};
  play_pitch(game);
  EXPECT_EQ(game->strikes, 2);
  // "Take Pitch" then "Swing Away!" with strikes >= balls: drawn (true, 0).
  game->defense_order = 1;
  game->offense_order = 2;
  script = {PITCH_RESULT_BALL};
  play_pitch(game);
  game->offense_order = 1;
  script = {PITCH_RESULT_PA_ENDS};
  PLAYER* batter = game->batter;
  play_pitch(game);
  EXPECT_EQ(decisions.back(), (std::vector<int>{1, 0}));
  EXPECT_EQ(decisions.size(), 3u);
  // The single ended the plate appearance.
  EXPECT_EQ(game->pa_over, 1);
  EXPECT_EQ(game->pa_result_stale, 1);
  EXPECT_EQ(game->runners[0], batter);
  EXPECT_EQ(game->get_sub_marks(batter, false)->times_faced_pitcher, 1);
  EXPECT_EQ(game->batter->current_game_batting_line->pitches_seen, 6);
}

TEST_F(ProcessPlayTest, CountPastItsEndEndsThePlateAppearanceSoundly)
{
  static int reports = 0;
  PLAY_HOOKS::report_error = [](const char*) { ++reports; };
  PLAY_HOOKS::throw_pitch = scripted_pitch;
  PLAY_HOOKS::decide_pa_result = [](GAME* game, bool, int) { game->pa_result = PA_STRIKEOUT; };
  // A pitch engine that throws ball four against a strikeout result.
  script = {PITCH_RESULT_BALL, PITCH_RESULT_BALL, PITCH_RESULT_BALL, PITCH_RESULT_BALL};
  game->pa_result_stale = 1;
  PLAYER* batter = game->batter;
  for (int i = 0; i < 4; ++i)
    play_pitch(game);
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(game->pa_result, PA_WALK);
  EXPECT_EQ(game->runners[0], batter);
  EXPECT_EQ(batter->current_game_batting_line->bb, 1);
  EXPECT_EQ(game->balls, 3);
  EXPECT_EQ(game->pa_over, 1);
  PLAY_HOOKS::report_error = nullptr;
}

// The intentional walk through the step's pitch with the pitch selection:
// before 2017 four pitched balls, each counted, the walk on the fourth;
// from 2017 on the walk without a pitch, nothing counted and no pitch record
// needed.
TEST_F(ProcessPlayTest, IntentionalWalkPitchedOrGranted)
{
  static int reports = 0;
  PLAY_HOOKS::report_error = [](const char*) { ++reports; };
  PLAY_HOOKS::decide_pa_result = [](GAME* game, bool, int) { game->pa_result = PA_SINGLE; };
  PLAY_HOOKS::throw_pitch = [](GAME* game) { game->throw_pitch(); };
  struct CASE {
    int year;
    int pitches;  // thrown until the walk, each counted
  };
  const CASE cases[] = {{2016, 4}, {2017, 0}};
  int slot = 1;
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.year);
    reports = 0;
    game->league->historical_year = static_cast<int16>(c.year);
    game->batter = hitter(slot++);
    game->runners[0] = nullptr;
    game->balls = game->strikes = 0;
    game->archive_pitches();
    game->pa_result_stale = 1;
    game->defense_order = DEFENSE_INTENTIONAL_WALK;
    PLAYER* batter = game->batter;
    const int32 count_before = game->find_player_state(game->pitcher)->pitch_count;
    const int16 pi_before = game->pitcher->current_game_pitching_line->pi;
    const int32 half_before = game->half_inning_pitches;
    const int calls = c.pitches > 0 ? c.pitches : 1;
    for (int i = 0; i < calls; ++i) {
      EXPECT_EQ(game->pa_complete, 0) << "pitch " << i;
      ASSERT_TRUE(play_pitch(game));
    }
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(game->pa_complete, 1);
    EXPECT_EQ(game->runners[0], batter);
    EXPECT_EQ(batter->current_game_batting_line->ibb, 1);
    EXPECT_EQ(game->play_record.intentional_walk, 1);
    EXPECT_EQ(game->find_player_state(game->pitcher)->pitch_count - count_before, c.pitches);
    // The line takes the game's count once, with the credits.
    EXPECT_EQ(game->pitcher->current_game_pitching_line->pi - pi_before, 0);
    EXPECT_EQ(batter->current_game_batting_line->pitches_seen, c.pitches);
    EXPECT_EQ(game->half_inning_pitches - half_before, c.pitches);
    EXPECT_EQ(game->get_pitches_this_pa()->count() + (game->pitches.has_current ? 1 : 0), c.pitches);
    game->pa_complete = 0;
  }
  PLAY_HOOKS::report_error = nullptr;
}
