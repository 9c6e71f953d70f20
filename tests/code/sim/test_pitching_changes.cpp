// The pitching-change decisions: the hook test, the near-limit test and the
// choice of the new pitcher. Situations put the home team (players 6-10) in
// the field in the top of an inning with player 6 on the mound.
#include "bullpen.h"
#include "random_numbers.h"
#include "test_ingame_manager_support.h"

namespace {

class PitchingChangeTest : public ManagerFixture {
 protected:
  void SetUp() override
  {
    ManagerFixture::SetUp();
    get_thread_rng()->seed(7);
  }
  void fresh_game()
  {
    reset_game();
    for (int id = 1; id <= 12; ++id) {
      player(id)->strategies.remove_all();
      for (uint16& pitches : player(id)->fatigue_pitches)
        pitches = 0;
    }
  }
  // Player 6 on the mound for the home team in the field, with a line.
  BASIC_PITCHING_STATS* mound(int inning, bool started, int energy, int pitch_count, int bf = 5)
  {
    set_half(inning, true);
    make_pitcher(6, HAND_RIGHT, energy);
    put_on_mound(6, started ? 1 : inning);
    state(6)->started_game = started ? 1 : 0;
    state(6)->pitch_count = static_cast<int16>(pitch_count);
    BASIC_PITCHING_STATS* line = give_line(6, bf);
    return line;
  }
  // Relievers 7.. in the home bullpen.
  void bullpen(int count, int energy)
  {
    for (int id = 7; id < 7 + count; ++id) {
      make_pitcher(id, HAND_RIGHT, energy);
      set_roles(id, ROLE_MIDDLE_RELIEF);
    }
  }
  void batting_code(int code) { game->recent_play_codes[game->batting_team][9] = code; }
};

TEST_F(PitchingChangeTest, StarterFinishesTheInningWithTwoOutAndNobodyOn)
{
  // A spent starter who has allowed eight runs: the runs rule would take him out.
  BASIC_PITCHING_STATS* line = mound(3, true, 0, 100, 20);
  line->ip = 2;
  line->r = line->er = 8;
  game->outs = 2;
  batting_code(4);
  EXPECT_FALSE(game->should_change_pitcher(1, player(6), false));
  // After a newest play code 9 the two-out rule does not hold him.
  batting_code(9);
  EXPECT_TRUE(game->should_change_pitcher(1, player(6), false));
  // The team's pitch limit comes before that rule.
  batting_code(4);
  game->teams[1]->sp_max_pitch_count = 90;
  EXPECT_TRUE(game->should_change_pitcher(1, player(6), false));
}

TEST_F(PitchingChangeTest, RelieverPitchLimitBitesByTheSituation)
{
  struct CASE {
    const char* bases;
    int outs;
    int code;  // the batting team's newest play code
    int pitch_count;
    bool expected;
  };
  const CASE cases[] = {
      {"1", 0, 4, 23, true},  {"1", 0, 4, 22, false},  // runners on: from 23
      {"", 0, 4, 25, true},   {"", 0, 4, 24, false},   // bases empty: from 25
      {"", 2, 4, 30, false},                           // two out, nobody on
      {"", 0, 2, 21, true},   {"", 0, 9, 21, true},    // codes 2 and 9: from 21
      {"", 0, 2, 20, false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "bases '" << c.bases << "', outs " << c.outs << ", code " << c.code
                                    << ", pitches " << c.pitch_count);
    fresh_game();
    set_score(2, 2);
    mound(8, false, 100, c.pitch_count);
    set_roles(6, ROLE_MIDDLE_RELIEF)->strategy_pitch_count = 25;
    bullpen(2, 0);
    set_runners(c.bases);
    game->outs = static_cast<int16>(c.outs);
    batting_code(c.code);
    ASSERT_LE(game->get_bullpen_depth(1), BULLPEN_THIN);
    ASSERT_LT(game->get_fatigue_level(player(6)), 3);
    EXPECT_EQ(c.expected, game->should_change_pitcher(1, player(6), false));
  }
}

TEST_F(PitchingChangeTest, TeamRelieverLimitWaitsInABlowOutBeforeTheSeventh)
{
  for (int inning : {5, 7}) {
    SCOPED_TRACE(inning);
    fresh_game();
    set_score(8, 0);
    mound(inning, false, 100, 35);
    game->teams[1]->rp_max_pitch_count = 30;
    bullpen(3, 45);
    ASSERT_LE(game->get_bullpen_depth(1), BULLPEN_THIN);
    EXPECT_EQ(inning == 7, game->should_change_pitcher(1, player(6), false));
  }
}

TEST_F(PitchingChangeTest, MiddleRelieverEatsInningsInABlowOut)
{
  struct CASE {
    int innings;
    int runs;
    bool expected;
  };
  // Kept while his runs stay below his innings + 4 (the runs rule alone
  // would take him out after six runs in three innings).
  const CASE cases[] = {{1, 2, false}, {3, 6, false}, {1, 5, true}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.runs << " runs in " << c.innings << " innings");
    fresh_game();
    set_score(1, 9);
    BASIC_PITCHING_STATS* line = mound(7, false, 100, 97);
    line->ip = static_cast<int16>(c.innings);
    line->r = line->er = static_cast<int16>(c.runs);
    set_roles(6, ROLE_MIDDLE_RELIEF);
    bullpen(2, 0);
    ASSERT_EQ(3, game->get_fatigue_level(player(6)));
    EXPECT_EQ(c.expected, game->should_change_pitcher(1, player(6), false));
  }
}

TEST_F(PitchingChangeTest, LateInningAndBudgetRules)
{
  struct CASE {
    const char* name;
    int inning;
    bool late_entry;
    int use_of_relievers;
    bool before_inning;
    int innings_pitched;
    int energy;
    int pitch_count;
    bool expected;
  };
  const CASE cases[] = {
      {"closer tiring in his second extra inning", 10, true, 0, false, 2, 50, 51, true},
      {"closer tiring in his first extra inning", 10, true, 0, false, 1, 50, 51, false},
      {"extreme bullpen use: under 20 pitches left before the inning", 8, false, 3, true, 0, 30, 15, true},
      {"extreme bullpen use: enough left", 8, false, 3, true, 0, 40, 15, false},
      {"normal bullpen use: the budget rule is off", 8, false, 1, true, 0, 30, 15, false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    fresh_game();
    game->manager_rules.use_of_relievers = c.use_of_relievers;
    set_score(2, 2);
    BASIC_PITCHING_STATS* line = mound(c.inning, false, c.energy, c.pitch_count);
    line->ip = static_cast<int16>(c.innings_pitched);
    set_roles(6, ROLE_CLOSER);
    state(6)->late_inning_entry = c.late_entry ? 1 : 0;
    game->inning_start = 1;
    bullpen(2, 0);
    EXPECT_EQ(c.expected, game->should_change_pitcher(1, player(6), c.before_inning));
  }
}

TEST_F(PitchingChangeTest, OpenerPlansHisFollower)
{
  make_hitter(1, 0, HAND_RIGHT, 500, 500);
  BASIC_PITCHING_STATS* line = mound(2, true, 60, 10, 3);
  state(6)->starter_like = 1;
  make_pitcher(7, HAND_RIGHT);
  set_roles(7, ROLE_FOLLOWER);
  EXPECT_FALSE(game->should_change_pitcher(1, player(6), false));
  EXPECT_EQ(player(7), game->planned_follower[1]);
  // Once through the order's first nine he comes out.
  line->bf = 9;
  EXPECT_TRUE(game->should_change_pitcher(1, player(6), false));
  // Before the inning he never stays.
  line->bf = 3;
  EXPECT_TRUE(game->should_change_pitcher(1, player(6), true));
}

TEST_F(PitchingChangeTest, NoLineNoChange)
{
  set_half(7, true);
  make_pitcher(6, HAND_RIGHT, 10);
  put_on_mound(6);
  state(6)->pitch_count = 300;
  EXPECT_FALSE(game->should_change_pitcher(1, player(6), true));
  EXPECT_FALSE(game->is_pitcher_near_limit(1, player(6)));
}

TEST_F(PitchingChangeTest, NearLimitByMarginFatigueAndBatters)
{
  struct CASE {
    const char* name;
    int inning;
    int spares;  // available relievers
    int pitch_count;
    int batters_limit;
    bool expected;
  };
  const CASE cases[] = {
      {"ten pitches left, margin 13", 7, 2, 40, 0, true},
      {"twenty pitches left", 7, 2, 30, 0, false},
      {"before the 6th at importance 0", 5, 2, 40, 0, false},
      {"no bullpen", 7, 0, 40, 0, false},
      {"tired (fatigue above 3)", 7, 2, 60, 0, true},
      {"batters-faced limit near", 7, 2, 10, 9, true},
      {"batters-faced limit further off", 7, 2, 10, 11, false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    fresh_game();
    BASIC_PITCHING_STATS* line = mound(c.inning, false, 50, c.pitch_count, 8);
    line->ip = 1;
    line->ha = 3;
    line->bb = 1;
    line->r = 2;
    set_roles(6, ROLE_MIDDLE_RELIEF)->strategy_batters_faced = static_cast<uint8>(c.batters_limit);
    bullpen(c.spares, 0);
    EXPECT_EQ(c.expected, game->is_pitcher_near_limit(1, player(6)));
  }
}

TEST_F(PitchingChangeTest, NewPitcherByRoleAndGame)
{
  struct CASE {
    const char* name;
    int game_type;
    int inning;
    int expected;
  };
  const CASE cases[] = {
      {"emergency starter early", GT_REGULAR, 3, 7},
      {"middle reliever as long relief", GT_REGULAR, 5, 8},
      {"spring training: the fully rested", GT_SPRING, 3, 8},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    fresh_game();
    scheduled.game_type = static_cast<uint16>(c.game_type);
    set_score(2, 2);
    mound(c.inning, true, 80, 90);
    make_pitcher(7, HAND_RIGHT, 50, 90);
    set_roles(7, ROLE_EMERGENCY_STARTER);
    make_pitcher(8, HAND_RIGHT, 50, 100);
    set_roles(8, ROLE_MIDDLE_RELIEF);
    PLAYER* chosen = game->choose_new_pitcher(1);
    EXPECT_EQ(c.expected, chosen ? chosen->id : 0);
  }
}

TEST_F(PitchingChangeTest, CloserComesInMarkedForTheLateInnings)
{
  set_score(1, 3);
  mound(9, true, 80, 90);
  make_pitcher(7, HAND_RIGHT);
  set_roles(7, ROLE_CLOSER, ROLE_NONE, USAGE_LESS_OFTEN);
  game->set_game_flag(player(7), GAME_FLAG_SPECIALIST_ENTRY, true);
  EXPECT_EQ(player(7), game->choose_new_pitcher(1));
  EXPECT_EQ(1, state(7)->late_inning_entry);
  EXPECT_FALSE(game->has_game_flag(player(7), GAME_FLAG_SPECIALIST_ENTRY));
}

TEST_F(PitchingChangeTest, NoRelieverLeavesNone)
{
  mound(6, true, 80, 90);
  for (int id = 7; id <= 10; ++id)
    game->set_game_flag(player(id), GAME_FLAG_USED_IN_GAME, true);
  EXPECT_EQ(nullptr, game->choose_new_pitcher(1));
}

}  // namespace
