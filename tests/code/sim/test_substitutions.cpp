// In-game substitution primitives: lineup moves, bringing in and taking out
// pitchers and players, and the lineup staying legal after each of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "player_entry.h"
#include "test_substitutions_support.h"

namespace {

class Substitutions : public SubstitutionFixture {};

TEST_F(Substitutions, StartingLineupsAreLegal)
{
  start_game(true);
  EXPECT_EQ(play_fault(0), "");
  EXPECT_EQ(play_fault(1), "");
}

TEST_F(Substitutions, DhTakingTheFieldPutsThePitcherInTheFirstBasemansSlot)
{
  start_game(true);
  const int side = 1;
  const int dh_slot = slot_with_position(side, 10);
  const int first_slot = slot_with_position(side, 3);
  ASSERT_GE(dh_slot, 0);
  ASSERT_GE(first_slot, 0);
  PLAYER* dh = at(side, dh_slot);
  PLAYER* first_baseman = at(side, first_slot);
  PLAYER* pitcher = game->sides[side].defense_by_position[1];
  // Only slots before the first baseman's hold other fielders.
  for (int k = 0; k < first_slot; ++k)
    ASSERT_NE(game->sides[side].batting_order[k].player_id, 0);

  ASSERT_TRUE(game->change_lineup_defense(side, dh_slot, 3));
  const GAME_SIDE& s = game->sides[side];
  EXPECT_EQ(s.batting_order[first_slot].player_id, pitcher->id);
  EXPECT_EQ(s.batting_order[first_slot].position, 1);
  EXPECT_EQ(game->pitcher_batting_slot[side], first_slot);
  EXPECT_EQ(game->slot_history[side][first_slot].get(game->slot_history[side][first_slot].count - 1), pitcher);
  EXPECT_EQ(game->dh_in_use[side], 0);
  EXPECT_EQ(s.defense_by_position[10], nullptr);
  EXPECT_EQ(s.defense_by_position[3], dh);
  EXPECT_EQ(s.batting_order[dh_slot].position, 3);
  EXPECT_EQ(state(dh)->game_position, 3);
  EXPECT_TRUE(game->get_sub_marks(first_baseman, false)->removed);
  EXPECT_EQ(play_fault(side), "");
}

TEST_F(Substitutions, LeavingRunnerInThePitchersNewSlotIsReplacedByThePitcher)
{
  start_game(true);
  const int side = 0;  // the batting side
  const int dh_slot = slot_with_position(side, 10);
  const int first_slot = slot_with_position(side, 3);
  PLAYER* runner = at(side, first_slot);
  PLAYER* pitcher = game->sides[side].defense_by_position[1];
  game->runners[1] = runner;
  state(runner)->game_flags[GAME_FLAG_MUST_LEAVE] = 1;
  ASSERT_TRUE(game->change_lineup_defense(side, dh_slot, 3));
  EXPECT_EQ(game->runners[1], pitcher);
  EXPECT_EQ(play_fault(side), "");
}

TEST_F(Substitutions, RelieverMovedOffTheMoundBeforeFacingABatterWasNeverUsed)
{
  for (int faced : {0, 1}) {
    SCOPED_TRACE(faced);
    start_game(false);
    const int side = 1;
    PLAYER* reliever = free_reliever(side);
    game->bring_in_pitcher(side, reliever, true);
    ASSERT_EQ(game->sides[side].defense_by_position[1], reliever);
    ASSERT_GE(game->pitchers_used[side].index_of(reliever), 0);
    BASIC_PITCHING_STATS line;
    line.bf = static_cast<int16>(faced);
    reliever->current_game_pitching_line = &line;
    const int slot = game->pitcher_batting_slot[side];
    ASSERT_TRUE(game->change_lineup_defense(side, slot, 7));
    reliever->current_game_pitching_line = nullptr;
    const bool listed = game->pitchers_used[side].index_of(reliever) >= 0;
    bool pitched = false;
    for (uint8 code : state(reliever)->game_bytes_a)
      pitched = pitched || code == 1;
    EXPECT_EQ(listed, faced == 1);
    EXPECT_EQ(pitched, faced == 1);
    EXPECT_EQ(state(reliever)->game_position, 7);
    reset();
  }
}

TEST_F(Substitutions, RefusedChangesReportOnlyOutsidePoolRuns)
{
  start_game(false);
  static std::vector<std::string> shown;
  static bool pool = false;
  auto saved_msg = LINEUP_SERVICES::error_message;
  auto saved_pool = LINEUP_SERVICES::pool_run_active;
  LINEUP_SERVICES::error_message = [](const char* text) { shown.push_back(text); };
  LINEUP_SERVICES::pool_run_active = [] { return pool; };
  GAME_LINEUP_SLOT before[9];
  std::copy(game->sides[1].batting_order, game->sides[1].batting_order + 9, before);
  struct CASE {
    int slot;
    bool empty;
    bool in_pool;
    const char* message;
  } cases[] = {
      {9, false, false, "Invalid spot in change_lineup_defense!"},
      {-1, false, false, "Invalid spot in change_lineup_defense!"},
      {2, true, false, "No Player in change_lineup_defense!"},
      {9, false, true, nullptr},
      {2, true, true, nullptr},
  };
  for (const CASE& c : cases) {
    shown.clear();
    pool = c.in_pool;
    const int32 keep = game->sides[1].batting_order[2].player_id;
    if (c.empty)
      game->sides[1].batting_order[2].player_id = 0;
    EXPECT_FALSE(game->change_lineup_defense(1, c.slot, 5));
    game->sides[1].batting_order[2].player_id = keep;
    if (c.message)
      EXPECT_EQ(shown, std::vector<std::string>{c.message});
    else
      EXPECT_TRUE(shown.empty());
  }
  for (int k = 0; k < 9; ++k)
    EXPECT_EQ(game->sides[1].batting_order[k].position, before[k].position);
  LINEUP_SERVICES::error_message = saved_msg;
  LINEUP_SERVICES::pool_run_active = saved_pool;
}

TEST_F(Substitutions, BringingInThePitcherOnTheMoundChangesNothing)
{
  start_game(false);
  PLAYER* sp = game->sides[1].defense_by_position[1];
  const int32 seconds = game->elapsed_seconds;
  const uint8 moved = state(sp)->moved_in_change;
  game->new_situation = 0;
  game->bring_in_pitcher(1, sp, true);
  EXPECT_EQ(game->elapsed_seconds, seconds);
  EXPECT_EQ(state(sp)->moved_in_change, moved);
  EXPECT_EQ(game->new_situation, 0);
  EXPECT_EQ(game->pitchers_used[1].count, 1);
}

TEST_F(Substitutions, PitchingChangeTakesTimeExceptAtTheStartOfAHalfInning)
{
  start_game(false);
  for (int i = 0; i < 3; ++i) {
    PLAYER* reliever = free_reliever(1);
    ASSERT_NE(reliever, nullptr);
    const int32 before = game->elapsed_seconds;
    game->inning_start = i == 2 ? 1 : 0;
    game->bring_in_pitcher(1, reliever, true);
    const int32 added = game->elapsed_seconds - before;
    if (i == 2) {
      EXPECT_EQ(added, 0);
    } else {
      EXPECT_GE(added, 141);
      EXPECT_LE(added, 160);
    }
    EXPECT_EQ(play_fault(1), "");
  }
}

TEST_F(Substitutions, HomeRelieverBroughtInWhileHomeBatsEntersNextInning)
{
  start_game(false, 13, 6);
  game->batting_team = 1;
  game->fielding_team = 0;
  PLAYER* home = free_reliever(1);
  PLAYER* away = free_reliever(0);
  game->bring_in_pitcher(1, home, true);
  game->batting_team = 0;
  game->fielding_team = 1;
  game->bring_in_pitcher(0, away, true);
  EXPECT_EQ(state(home)->inning_entered, 7);
  EXPECT_EQ(state(away)->inning_entered, 6);
}

TEST_F(Substitutions, ExtraInningRunnerIsChargedToTheNewPitcher)
{
  for (int xi : {1, 0}) {
    SCOPED_TRACE(xi);
    start_game(false, 13, 10);
    league()->xi = static_cast<uint8>(xi);
    PLAYER* runner = at(0, 4);
    game->runners[1] = runner;
    game->get_sub_marks(runner, true)->reached_base_code = 0;
    game->inning_start = 1;
    PLAYER* reliever = free_reliever(1);
    game->bring_in_pitcher(1, reliever, true);
    if (xi) {
      EXPECT_EQ(state(runner)->responsible_pitcher, reliever);
      EXPECT_EQ(state(reliever)->inherited_runners, 0);
    } else {
      EXPECT_EQ(state(reliever)->inherited_runners, 1);
    }
    reset();
  }
}

TEST_F(Substitutions, RunnersBecomeUnearnedAfterTheInningShouldHaveEnded)
{
  start_game(false);
  PLAYER* a = at(0, 1);
  PLAYER* b = at(0, 2);
  game->runners[0] = a;
  game->runners[2] = b;
  game->outs = 2;
  game->error_outs = 1;
  game->bring_in_pitcher(1, free_reliever(1), true);
  EXPECT_EQ(state(a)->game_flags[GAME_FLAG_UNEARNED], 1);
  EXPECT_EQ(state(b)->game_flags[GAME_FLAG_UNEARNED], 1);
  EXPECT_EQ(game->error_outs, 0);
  EXPECT_EQ(state(free_reliever(1) ? game->sides[1].defense_by_position[1] : nullptr)->inherited_runners, 2);
}

TEST_F(Substitutions, SaveSituationMarksOfARelieverInTheSeventh)
{
  struct CASE {
    int lead;
    int runners;
    bool opportunity;
    bool tying_run_near;
  } cases[] = {
      {3, 0, true, false},
      {2, 0, true, true},
      {5, 3, true, true},
      {5, 0, false, false},
      {0, 0, false, false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.lead * 10 + c.runners);
    start_game(false, 13, 7);
    set_score(0, c.lead);
    for (int b = 0; b < c.runners; ++b)
      game->runners[b] = at(0, b);
    PLAYER* reliever = free_reliever(1);
    game->bring_in_pitcher(1, reliever, true);
    EXPECT_EQ(state(reliever)->game_flags[GAME_FLAG_SAVE_OPPORTUNITY], c.opportunity ? 1 : 0);
    EXPECT_EQ(state(reliever)->game_flags[GAME_FLAG_SAVE_SITUATION_ENTRY], c.opportunity ? 1 : 0);
    EXPECT_EQ(state(reliever)->game_flags[GAME_FLAG_TYING_RUN_NEAR], c.tying_run_near ? 1 : 0);
    const auto& holds = game->hold_situation_pitchers;
    EXPECT_EQ(std::count(holds.begin(), holds.end(), reliever->id), c.opportunity ? 1 : 0);
    reset();
  }
}

TEST_F(Substitutions, InjuredDhRunningIsReplacedByAPinchRunner)
{
  start_game(true, 13, 7);
  const int dh_slot = slot_with_position(0, 10);
  PLAYER* dh = at(0, dh_slot);
  game->runners[0] = dh;
  game->remove_player(0, dh, false);
  const GAME_SIDE& s = game->sides[0];
  EXPECT_EQ(game->injury_in_play, 1);
  PLAYER* runner = game->runners[0];
  ASSERT_NE(runner, nullptr);
  EXPECT_NE(runner, dh);
  EXPECT_EQ(s.batting_order[dh_slot].player_id, runner->id);
  // Whoever takes the DH's spot while the side uses a DH becomes the DH.
  EXPECT_EQ(s.batting_order[dh_slot].position, 10);
  EXPECT_EQ(s.defense_by_position[10], runner);
  EXPECT_TRUE(game->get_sub_marks(dh, false)->removed);
}

TEST_F(Substitutions, InjuredDhOfAUserSideKeepsTheSlotPosition)
{
  start_game(true, 13, 7);
  game->control_substitutions[0] = 1;
  const int dh_slot = slot_with_position(0, 10);
  PLAYER* dh = at(0, dh_slot);
  game->remove_player(0, dh, false);
  EXPECT_EQ(game->sides[0].batting_order[dh_slot].player_id, 0);
  EXPECT_EQ(game->sides[0].batting_order[dh_slot].position, 10);
}

TEST_F(Substitutions, TakeOutPlayerForAUserSideKeepsThePositionOfTheSlotDueToBat)
{
  start_game(false);
  game->control_substitutions[0] = 1;
  game->batting_order_slot[0] = 3;
  PLAYER* due = at(0, 3);
  PLAYER* other = at(0, 5);
  const uint8 due_position = game->sides[0].batting_order[3].position;
  EXPECT_TRUE(game->take_out_player(0, due));
  EXPECT_TRUE(game->take_out_player(0, other));
  EXPECT_EQ(game->sides[0].batting_order[3].player_id, 0);
  EXPECT_EQ(game->sides[0].batting_order[3].position, due_position);
  EXPECT_EQ(game->sides[0].batting_order[5].player_id, 0);
  EXPECT_EQ(game->sides[0].batting_order[5].position, 0);
}

TEST_F(Substitutions, TakeOutPlayerForTheComputerFindsAReplacementOrATemporaryPlayer)
{
  // One bench player; none but unused pitchers (one of them goes in); nobody.
  for (int bench : {1, 0, -1}) {
    SCOPED_TRACE(bench);
    start_game(false, bench > 0 ? 9 : 8);
    if (bench < 0)
      for (PLAYER* p : created[1])
        if (p->position == 1 && game->pitchers_used[1].index_of(p) < 0)
          game->pitchers_used[1].add(p);
    PLAYER* gone = at(1, 2);
    const int position = game->sides[1].batting_order[2].position;
    EXPECT_EQ(game->take_out_player(1, gone), bench >= 0);
    PLAYER* now = at(1, 2);
    ASSERT_NE(now, nullptr);
    EXPECT_NE(now, gone);
    EXPECT_EQ(now->id < 0, bench < 0);
    EXPECT_EQ(now->position == 1, bench == 0);
    EXPECT_EQ(game->sides[1].batting_order[2].position, position);
    EXPECT_EQ(play_fault(1), "");
    reset();
  }
}

TEST_F(Substitutions, ReplacePitcherByTheComputerKeepsTheLineupLegal)
{
  for (bool dh : {false, true}) {
    SCOPED_TRACE(dh);
    start_game(dh);
    PLAYER* old = game->sides[1].defense_by_position[1];
    game->replace_pitcher(1, false);
    PLAYER* now = game->sides[1].defense_by_position[1];
    ASSERT_NE(now, nullptr);
    EXPECT_NE(now, old);
    EXPECT_EQ(game->pitcher, now);
    EXPECT_EQ(game->needs_new_pitcher[1], 0);
    EXPECT_EQ(play_fault(1), "");
    reset();
  }
}

TEST_F(Substitutions, ReplacePitcherForTheUserLeavesTheMoundOpen)
{
  start_game(false);
  game->control_substitutions[1] = 1;
  PLAYER* old = game->sides[1].defense_by_position[1];
  const int slot = game->pitcher_batting_slot[1];
  game->replace_pitcher(1, false);
  EXPECT_EQ(game->sides[1].defense_by_position[1], nullptr);
  EXPECT_EQ(game->pitcher, nullptr);
  EXPECT_EQ(game->sides[1].batting_order[slot].player_id, 0);
  EXPECT_EQ(game->needs_new_pitcher[1], 1);
  EXPECT_TRUE(game->get_sub_marks(old, false)->removed);
}

TEST_F(Substitutions, OperationsDoNothingOnceTheGameIsOver)
{
  start_game(false);
  game->game_over = 1;
  PLAYER* pitcher = game->sides[1].defense_by_position[1];
  const int32 first = game->sides[1].batting_order[0].player_id;
  game->replace_pitcher(1, false);
  game->remove_player(1, at(1, 0), false);
  EXPECT_EQ(game->sides[1].defense_by_position[1], pitcher);
  EXPECT_EQ(game->sides[1].batting_order[0].player_id, first);
}

TEST_F(Substitutions, RemovedPlayerNeverReturns)
{
  start_game(false);
  PLAYER* gone = at(1, 4);
  PLAYER* bench = bench_player(1, 3);
  ASSERT_NE(bench, nullptr);
  ASSERT_TRUE(game->insert_player_lineup(1, bench, 4, game->sides[1].batting_order[4].position));
  EXPECT_FALSE(game->insert_player_lineup(1, gone, 6, 7));
  const PTRARRAY* none = nullptr;
  for (int position = 2; position <= 12; ++position)
    EXPECT_NE(game->find_substitute(1, position, true, none), gone);
  // A pitcher who was relieved does not take the mound again.
  PLAYER* starter = game->sides[1].defense_by_position[1];
  game->replace_pitcher(1, false);
  PLAYER* reliever = game->sides[1].defense_by_position[1];
  ASSERT_NE(reliever, starter);
  game->bring_in_pitcher(1, starter, true);
  EXPECT_EQ(game->sides[1].defense_by_position[1], reliever);
  EXPECT_EQ(play_fault(1), "");
}

TEST_F(Substitutions, TwoWayStarterStaysAsDhUnlessHeMustLeave)
{
  for (bool must_leave : {false, true}) {
    SCOPED_TRACE(must_leave);
    start_game(false);
    game->game_settings.designated_hitter = 1;
    league()->sp_stay = 1;
    PLAYER* starter = game->sides[1].defense_by_position[1];
    find_player_strategy(starter, team(1)->team_id)->strategy_two_way = true;
    state(starter)->game_flags[GAME_FLAG_MUST_LEAVE] = must_leave ? 1 : 0;
    const int slot = game->pitcher_batting_slot[1];
    PLAYER* reliever = free_reliever(1);
    game->bring_in_pitcher(1, reliever, true);
    EXPECT_EQ(game->sides[1].defense_by_position[1], reliever);
    EXPECT_EQ(game->dh_in_use[1], must_leave ? 0 : 1);
    EXPECT_EQ(at(1, slot), must_leave ? reliever : starter);
    EXPECT_EQ(game->sides[1].batting_order[slot].position, must_leave ? 1 : 10);
    EXPECT_EQ(play_fault(1), "");
    reset();
  }
}

TEST_F(Substitutions, SubstituteSearchPrefersTheDepthChartAndSkipsExclusions)
{
  start_game(false);
  PLAYER* listed = bench_player(1, 3);
  PLAYER* better = bench_player(1, 4);
  state(listed)->position_ratings[7] = 40;
  state(better)->position_ratings[7] = 120;
  for (int kind = 0; kind < 4; ++kind)
    team(1)->depth_charts[kind][7].slots[0].player_id = listed->id;  // the first substitute
  EXPECT_EQ(game->find_substitute(1, 7, false, nullptr), listed);
  PTRARRAY skip;
  skip.add(listed);
  EXPECT_EQ(game->find_substitute(1, 7, false, &skip), better);
  // A tired player comes in only when the search is relaxed.
  state(better)->condition_now = 20;
  EXPECT_NE(game->find_substitute(1, 7, false, &skip), better);
  EXPECT_EQ(game->find_substitute(1, 7, true, &skip), better);
}

}  // namespace
