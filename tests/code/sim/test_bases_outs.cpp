// Bases, outs and runs: runner advances and their walk-off guard, walks and
// the catcher's interference, outs with their innings, fielding credits, the
// box-score play texts, the play record and the earned-run reconstruction.
#include <vector>

#include "bases_outs.h"
#include "field_locations.h"
#include "human_manager.h"
#include "narration.h"
#include "process_play.h"
#include "scheduled_game.h"
#include "support/play_situation.h"

using namespace step_test;
using play_test::events;

// Top of the third, visitors batting, nobody on.
class BasesOutsTest : public PlaySituationFixture {};

TEST_F(BasesOutsTest, WalkPushesOnlyForcedRunners)
{
  struct CASE {
    int on[3];
    int after[3];  // slot + 1 of the runner on each base afterwards, 9 = the batter
    int runs;
  };
  const CASE cases[] = {
      {{1, 1, 1}, {9, 6, 7}, 1},
      {{0, 1, 1}, {9, 7, 8}, 0},
      {{1, 0, 1}, {9, 6, 8}, 0},
      {{0, 0, 0}, {9, 0, 0}, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.on[0] << c.on[1] << c.on[2]);
    put_runners(c.on[0], c.on[1], c.on[2]);
    game->scoring_runners.remove_all();
    PLAYER* batter = game->batter;
    const BASIC_BATTING_STATS before = *batter->current_game_batting_line;
    game->award_walk(false, false);
    for (int b = 0; b < 3; ++b) {
      PLAYER* expected = c.after[b] == 9 ? batter : (c.after[b] ? hitter(0, c.after[b] - 1) : nullptr);
      EXPECT_EQ(game->runners[b], expected) << "base " << b;
    }
    EXPECT_EQ(game->scoring_runners.count, c.runs);
    if (c.runs) {
      EXPECT_EQ(game->scoring_runners.get(0), hitter(0, 7));
    }
    EXPECT_EQ(batter->current_game_batting_line->bb, before.bb + 1);
    EXPECT_EQ(batter->current_game_batting_line->pa, before.pa + 1);
    EXPECT_EQ(batter->current_game_batting_line->ab, before.ab);
    EXPECT_EQ(game->play_record.result, PA_WALK);
  }
  EXPECT_EQ(game->half_inning_walks, 4);
  EXPECT_EQ(game->pitcher->current_game_pitching_line->bb, 4);
  EXPECT_EQ(game->pitcher->current_game_pitching_line->bf, 4);
}

TEST_F(BasesOutsTest, AdvancesPushRunnersAheadAndRaiseEvents)
{
  put_runners(1, 1, 1);
  game->advance_runner(0, 2, false);
  EXPECT_EQ(game->scoring_runners.count, 2);
  EXPECT_EQ(game->runners[2], hitter(0, 5));
  EXPECT_EQ(game->runners[0], nullptr);
  EXPECT_EQ(game->runners[1], nullptr);
  // Third scores first (2, 0), then second (1, 2), then first (0, 2).
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(play_test::event_head(0, 3), (std::vector<int>{PLAY_EVENT_RUNNER_ADVANCES, 2, 0}));
  EXPECT_EQ(play_test::event_head(1, 3), (std::vector<int>{PLAY_EVENT_RUNNER_ADVANCES, 1, 2}));
  EXPECT_EQ(play_test::event_head(2, 3), (std::vector<int>{PLAY_EVENT_RUNNER_ADVANCES, 0, 2}));

  // Silent: no event of its own, the pushed runners still tell theirs.
  events.clear();
  game->scoring_runners.remove_all();
  put_runners(1, 0, 1);
  game->advance_runner(0, 1, true);
  EXPECT_EQ(game->runners[1], hitter(0, 5));
  EXPECT_EQ(game->runners[2], hitter(0, 7));  // not forced
  EXPECT_TRUE(events.empty());

  // Three outs: nothing at all.
  game->outs = 3;
  put_runners(1, 1, 1);
  game->advance_runner(0, 3, false);
  game->advance_runner(2, 1, false);
  EXPECT_EQ(game->runners[0], hitter(0, 5));
  EXPECT_EQ(game->runners[2], hitter(0, 7));
  EXPECT_EQ(game->scoring_runners.count, 0);
  EXPECT_TRUE(events.empty());
}

TEST_F(BasesOutsTest, WalkOffStopsTheRunnersBehindTheWinningRun)
{
  scheduled.innings = 9;
  scheduled.runs0 = scheduled.runs1 = 2;
  game->batting_team = 1;
  game->fielding_team = 0;
  PLAYER* r[3] = {hitter(1, 5), hitter(1, 6), hitter(1, 7)};
  for (int b = 0; b < 3; ++b)
    game->runners[b] = r[b];
  // A single advancing every runner one base, third first.
  for (int b = 2; b >= 0; --b)
    game->advance_runner(b, 1, false);
  EXPECT_EQ(game->scoring_runners.count, 1);
  EXPECT_EQ(game->runners[0], r[0]);
  EXPECT_EQ(game->runners[1], r[1]);
  EXPECT_EQ(game->runners[2], nullptr);

  // A triple from first: the runner from second stops behind the winning
  // run, and the runner from first neither passes him nor scores.
  game->scoring_runners.remove_all();
  game->runners[0] = r[0];
  game->runners[1] = r[1];
  game->runners[2] = r[2];
  game->advance_runner(0, 3, false);
  EXPECT_EQ(game->scoring_runners.count, 1);
  EXPECT_EQ(game->runners[0], r[0]);
  EXPECT_EQ(game->runners[1], r[1]);

  // Silent advances are not guarded (a home run scores everybody).
  game->scoring_runners.remove_all();
  game->runners[2] = r[2];
  for (int b = 2; b >= 0; --b)
    game->advance_runner(b, 3 - b, true);
  EXPECT_EQ(game->scoring_runners.count, 3);
}

TEST_F(BasesOutsTest, ThreeOutsGiveEveryFielderAnInning)
{
  PLAYER* p = game->pitcher;
  for (int i = 0; i < 3; ++i)
    game->add_out();
  EXPECT_EQ(game->outs, 3);
  EXPECT_EQ(p->current_game_pitching_line->ip, 1);
  EXPECT_EQ(p->current_game_pitching_line->ipf, 0);
  EXPECT_EQ(game->position_totals.pitching.ip, 1);
  for (int pos = 1; pos <= 9; ++pos) {
    SCOPED_TRACE(pos);
    PLAYER* f = game->get_fielder(pos);
    ASSERT_NE(f, nullptr);
    const BASIC_FIELDING_STATS* line = game->find_player_state(f)->game_fielding;
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->ip, 1);
    EXPECT_EQ(line->ipf, 0);
    EXPECT_EQ(game->position_fielding[pos][PF_INNINGS], 1);
    EXPECT_EQ(game->position_fielding[pos][PF_THIRDS], 0);
    EXPECT_EQ(game->get_bases_marks(f, false)->outs_at_position[pos], 3);
  }
}

TEST_F(BasesOutsTest, FieldingCreditsGoToLinesAndPositionCounters)
{
  game->credit_putout(3);
  game->credit_assist(6);
  game->charge_error(5, true);
  game->credit_double_play(4);
  game->credit_triple_play(4);
  game->play_difficulty = 2;
  game->fielder = 8;
  game->record_fielding_chance(0, 1);  // no beaten infielder: the fielder
  game->beaten_infielder = 6;
  game->record_fielding_chance(0, 0);
  game->record_fielding_chance(7, 2);  // made only
  const auto line = [&](int pos) { return game->find_player_state(game->get_fielder(pos))->game_fielding; };
  EXPECT_EQ(line(3)->po, 1);
  EXPECT_EQ(line(3)->tc, 1);
  EXPECT_EQ(line(6)->a, 1);
  EXPECT_EQ(line(5)->e, 1);
  EXPECT_EQ(line(5)->roe, 1);
  EXPECT_EQ(line(4)->dp, 1);
  EXPECT_EQ(line(4)->tp, 1);
  EXPECT_EQ(line(8)->opps[2], 1);
  EXPECT_EQ(line(8)->opps_made[2], 1);
  EXPECT_EQ(line(6)->opps[2], 1);
  EXPECT_EQ(line(6)->opps_made[2], 0);
  EXPECT_EQ(line(7)->opps[2], 0);
  EXPECT_EQ(line(7)->opps_made[2], 1);
  EXPECT_EQ(game->position_fielding[3][PF_PUTOUTS], 1);
  EXPECT_EQ(game->position_fielding[6][PF_ASSISTS], 1);
  EXPECT_EQ(game->position_fielding[5][PF_ERRORS_BATTER_REACHES], 1);
  EXPECT_EQ(game->position_fielding[8][PF_CHANCES_BY_BAND + 2], 1);
  EXPECT_EQ(game->position_fielding[8][PF_MADE_BY_BAND + 2], 1);
  EXPECT_EQ(game->position_totals.fielding[3].po, 1);
  EXPECT_EQ(game->get_errors(1), 1);  // the fielding side's line score
  EXPECT_EQ(game->last_error_position, 5);
  // No fielder, no credit; positions past 9 are skipped.
  game->sides[1].defense_by_position[9] = nullptr;
  game->credit_putout(9);
  game->credit_putout(12);
  EXPECT_EQ(game->position_fielding[9][PF_PUTOUTS], 0);
}

TEST_F(BasesOutsTest, PlayTextsNameTheFielders)
{
  for (int pos = 4; pos <= 6; ++pos)
    game->get_fielder(pos)->set_last_name(pos == 4 ? "Ames" : (pos == 6 ? "Cole" : "Bard"), &db);
  game->append_double_play_text(6, 4, 3);  // first baseman has no name record: left out
  game->double_plays[1] = 1;
  game->append_double_play_text(4, 6, 0);
  EXPECT_STREQ(game->double_play_text[1].c_str(), "Cole-Ames, Ames-Cole");
  game->append_triple_play_text(5, 4, 0);
  game->triple_plays[1] = 1;
  game->append_triple_play_text(6, 4, 0);
  EXPECT_STREQ(game->triple_play_text[1].c_str(), "Bard-AmesCole-Ames");
  game->simulated_copy = 1;
  game->append_triple_play_text(6, 4, 0);
  EXPECT_STREQ(game->triple_play_text[1].c_str(), "Bard-AmesCole-Ames");
}

TEST_F(BasesOutsTest, PlayRecordHoldsTheSituation)
{
  put_runners(1, 0, 1);
  game->balls = 2;
  game->strikes = 1;
  game->outs = 1;
  game->batting_order_slot[0] = 4;
  scheduled.runs0 = 1;
  scheduled.runs1 = 3;
  game->ball_location = -1;
  game->exit_velocity = 150;
  game->launch_angle = 20;
  game->play_random_1 = 0.5f;
  game->play_random_2 = 0.99f;
  game->fill_play_record(PA_SINGLE);
  const GAME::PLAY_RECORD& r = game->play_record;
  EXPECT_EQ(r.pitcher_id, game->pitcher->id);
  EXPECT_EQ(r.slot_plus_one, 5);
  EXPECT_EQ(r.balls, 2);
  EXPECT_EQ(r.strikes, 1);
  EXPECT_EQ(r.result, PA_SINGLE);
  EXPECT_EQ(r.runner_on[0], 1);
  EXPECT_EQ(r.runner_on[1], 0);
  EXPECT_EQ(r.runner_on[2], 1);
  EXPECT_EQ(r.close_game, 1);
  EXPECT_EQ(r.home_minus_away, 2);
  EXPECT_EQ(r.inning, 3);
  EXPECT_EQ(r.outs, 1);
  EXPECT_EQ(r.location, PLAY_RECORD_NO_LOCATION);
  EXPECT_EQ(r.exit_velocity, 150);
  EXPECT_EQ(r.spot, (15 << 4) | 8);  // 7.5 rounds to 8, 14.85 to 15

  // A home run puts its zone; walks keep no ball data.
  game->hit_distance = 410;
  game->ball_location = 60;
  game->play_random_3 = 0.2f;
  game->fill_play_record(PA_HOME_RUN);
  EXPECT_EQ(game->play_record.location, home_run_zone(60));
  EXPECT_EQ(game->play_record.spot & 0x0F, 4);  // (0.05 + 0.2) x 15 = 3.75
  game->fill_play_record(PA_WALK);
  EXPECT_EQ(game->play_record.exit_velocity, 0);
  EXPECT_EQ(game->play_record.launch_angle, 0);
  EXPECT_EQ(game->play_record.location, 60);
}

TEST_F(BasesOutsTest, EarnedRunsFollowTheErrorFreeInning)
{
  PLAYER* starter = game->pitcher;
  // A single, then a double: the runner from first would have scored.
  game->pa_result = PA_SINGLE;
  game->pitch_result = PITCH_RESULT_PA_ENDS;
  game->put_batter_on_base(0);
  PLAYER* first = game->batter;
  game->charge_earned_runs(false);
  EXPECT_EQ(game->get_bases_marks(first, false)->bases_to_score, 3);
  // He scores; the step books the run before the reconstruction.
  game->runners[0] = nullptr;
  starter->current_game_pitching_line->r = 1;
  game->batter = hitter(0, 1);
  game->pa_result = PA_HOME_RUN;
  game->put_batter_on_base(3);
  starter->current_game_pitching_line->r = 2;
  game->charge_earned_runs(false);
  EXPECT_EQ(starter->current_game_pitching_line->er, 2);
  EXPECT_EQ(game->position_totals.pitching.er, 2);
  EXPECT_EQ(game->earned_run_runners.count, 0);
  const BASIC_FIELDING_STATS* catcher = game->find_player_state(game->get_fielder(2))->game_fielding;
  ASSERT_NE(catcher, nullptr);
  EXPECT_EQ(catcher->er, 2);

  // Reached on an error: his run is unearned.
  game->batter = hitter(0, 2);
  game->error_on_play = 1;
  game->pa_result = PA_HOME_RUN;
  game->put_batter_on_base(3);
  game->error_on_play = 0;
  starter->current_game_pitching_line->r = 3;
  game->charge_earned_runs(false);
  EXPECT_EQ(starter->current_game_pitching_line->er, 2);

  // A walk ends on a ball, not on a pitch that ends the plate appearance:
  // it still moves the reconstruction on once the plate appearance is over.
  game->batter = hitter(0, 6);
  game->pa_result = PA_WALK;
  game->pitch_result = PITCH_RESULT_BALL;
  game->put_batter_on_base(0);
  game->pa_complete = 0;
  game->charge_earned_runs(false);
  EXPECT_EQ(game->get_bases_marks(hitter(0, 6), false)->bases_to_score, 4);
  game->pa_complete = 1;
  game->charge_earned_runs(false);
  EXPECT_EQ(game->get_bases_marks(hitter(0, 6), false)->bases_to_score, 3);
  game->earned_run_runners.remove_all();
  game->pa_complete = 0;
  game->pitch_result = PITCH_RESULT_PA_ENDS;

  // Errors plus outs past two end the reconstruction for the half inning.
  game->batter = hitter(0, 3);
  game->pa_result = PA_WALK;
  game->put_batter_on_base(0);
  game->outs = 2;
  game->half_inning_errors_for_earned_runs = 1;
  game->charge_earned_runs(false);
  EXPECT_EQ(game->earned_run_runners.count, 0);
  game->half_inning_errors_for_earned_runs = 0;
  game->outs = 0;
  game->batter = hitter(0, 4);
  game->pa_result = PA_HOME_RUN;
  game->put_batter_on_base(3);
  game->charge_earned_runs(false);
  game->pa_result = PA_GROUND_OUT;
  game->outs = 3;
  game->earned_run_runners.add(hitter(0, 5));
  game->get_bases_marks(hitter(0, 5), true)->bases_to_score = 1;
  game->charge_earned_runs(true);  // ground out with three outs: no bases
  EXPECT_EQ(game->get_bases_marks(hitter(0, 5), false)->bases_to_score, 1);
}

TEST_F(BasesOutsTest, RunnersInheritTheDataOfTheBaseTheyTake)
{
  PLAYER* old_pitcher = game->sides[1].defense_by_position[1];
  PLAYER* forced = hitter(0, 5);
  game->runners_before_play[0] = forced;
  game->find_player_state(forced)->responsible_pitcher = old_pitcher;
  game->get_bases_marks(forced, true)->bases_to_score = 3;
  // A fielder's choice: the batter is on first, the runner out at second.
  game->runners[0] = game->batter;
  game->find_player_state(game->batter)->responsible_pitcher = nullptr;
  game->inherit_runner_responsibility();
  EXPECT_EQ(game->find_player_state(game->batter)->responsible_pitcher, old_pitcher);
  EXPECT_EQ(game->get_bases_marks(game->batter, false)->bases_to_score, 3);
  // Not after an error.
  game->find_player_state(game->batter)->responsible_pitcher = nullptr;
  game->error_on_play = 1;
  game->inherit_runner_responsibility();
  EXPECT_EQ(game->find_player_state(game->batter)->responsible_pitcher, nullptr);
}

TEST_F(BasesOutsTest, CatcherInterferenceIsAnErrorWithoutAnAtBat)
{
  put_runners(1, 0, 0);
  PLAYER* batter = game->batter;
  game->award_catcher_interference();
  EXPECT_EQ(game->runners[0], batter);
  EXPECT_EQ(game->runners[1], hitter(0, 5));
  EXPECT_EQ(batter->current_game_batting_line->ci, 1);
  EXPECT_EQ(batter->current_game_batting_line->pa, 1);
  EXPECT_EQ(batter->current_game_batting_line->ab, 0);
  EXPECT_EQ(game->pitcher->current_game_pitching_line->ci, 1);
  EXPECT_EQ(game->get_errors(1), 1);
  EXPECT_EQ(game->half_inning_errors, 1);
  EXPECT_EQ(game->position_fielding[2][PF_ERRORS_BATTER_REACHES], 1);
  EXPECT_TRUE(game->get_bases_marks(batter, false)->reached_on_error);
  EXPECT_EQ(game->play_record.result, PA_CATCHER_INTERFERENCE);
}

namespace {

std::vector<std::vector<int>> streaks;
void record_streak(GAME*, PLAYER* p, int kind, int value) { streaks.push_back({p->id, kind, value}); }
std::vector<int32> awarded;
void record_award(GAME*, int32 manager, PLAYER*, int code, const RUFT_STRING&, const RUFT_STRING&)
{
  awarded.push_back(manager * 1000 + code);
}
bool counts = true;

}  // namespace

TEST_F(BasesOutsTest, PlateAppearanceStreaks)
{
  BASES_SERVICES::update_streak = record_streak;
  const int b = game->batter->id;
  const int p = game->pitcher->id;
  struct CASE {
    int result;
    bool pinch;
    bool sacrifice;
    std::vector<std::vector<int>> expected;
  };
  const std::vector<CASE> cases = {
      {PA_HOME_RUN, true, false, {{b, 18, 1}, {b, 17, 1}, {b, 13, 1}, {b, 14, 1}, {p, 16, 0}, {p, 21, 0}}},
      {PA_SINGLE, false, false, {{b, 13, 1}, {b, 14, 1}, {p, 16, 0}, {p, 21, 0}}},
      {PA_WALK, true, false, {{b, 14, 1}, {p, 16, 0}}},
      {PA_STRIKEOUT, false, false, {{b, 13, 0}, {b, 14, 0}, {p, 16, 1}}},
      {PA_GROUND_OUT, false, true, {{p, 16, 0}}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.result);
    streaks.clear();
    game->pa_result = c.result;
    game->sacrifice = c.sacrifice ? 1 : 0;
    game->sides[0].batting_order[0].position = static_cast<uint8>(c.pinch ? 11 : 2);
    game->update_plate_appearance_streaks();
    EXPECT_EQ(streaks, c.expected);
  }
  BASES_SERVICES::update_streak = nullptr;
}

TEST_F(BasesOutsTest, PostGameNoteGoesToTheSidesHumanManager)
{
  BASES_SERVICES::counts_for_achievements = [](const GAME*) { return counts; };
  BASES_SERVICES::award_manager_achievement = record_award;
  db.add_human_manager(new HUMAN_MANAGER);
  game->teams[1]->human_id = 1;
  const RUFT_STRING text("walk-off"), extra;
  awarded.clear();
  game->post_game_note(0, game->batter, 7, text, extra);  // no human manager
  game->post_game_note(1, game->batter, 7, text, extra);
  counts = false;
  game->post_game_note(1, game->batter, 8, text, extra);  // the game type gives none
  counts = true;
  game->teams[1]->human_id = 5;  // outside the list
  game->post_game_note(1, game->batter, 9, text, extra);
  EXPECT_EQ(awarded, (std::vector<int32>{1007}));
  BASES_SERVICES::counts_for_achievements = nullptr;
  BASES_SERVICES::award_manager_achievement = nullptr;
}
