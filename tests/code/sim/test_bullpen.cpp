// The bullpen decisions: the role a situation needs, the late-inning
// reliever, the role search with its fall-backs, and the follow-up reliever.
#include <set>

#include "bullpen.h"
#include "random_numbers.h"
#include "test_ingame_manager_support.h"

namespace {

class BullpenTest : public ManagerFixture {
 protected:
  void SetUp() override
  {
    ManagerFixture::SetUp();
    get_thread_rng()->seed(2024);
  }
  // A new game; the players lose the roles, injuries, rest and values
  // earlier cases gave.
  void fresh_game()
  {
    reset_game();
    for (int id = 1; id <= 12; ++id) {
      PLAYER* p = player(id);
      p->strategies.remove_all();
      p->injuries.remove_all();
      for (uint16& pitches : p->fatigue_pitches)
        pitches = 0;
      p->value.pitching_value_vsl = p->value.pitching_value_vsr = 0;
    }
  }
  // The home team (players 6-10) in the field in the top of the inning.
  void home_fielding(int inning) { set_half(inning, true); }
  void pitched_days_ago(int id, int days_ago, int pitches = 20)
  {
    player(id)->fatigue_pitches[6 - days_ago] = static_cast<uint16>(pitches);
  }
  void injure(int id)
  {
    auto* injury = new PLAYER_INJURY;
    injury->day_to_day = false;
    player(id)->injuries.add(injury);
  }
};

// ---- Role needed

TEST_F(BullpenTest, ReliefRoleFollowsTheSituation)
{
  struct CASE {
    const char* name;
    int inning;
    bool top;
    int away, home;
    const char* bases;
    int importance;
    double leverage;
    bool situation_only;
    int expected;
  };
  const CASE cases[] = {
      // The home team batting in the bottom of the 8th plans for the 9th.
      {"home batting, bottom 8th, leads by 2", 8, false, 2, 4, "", 0, 0.0, false, ROLE_CLOSER},
      {"early innings", 2, true, 0, 0, "", 0, 0.0, false, ROLE_EMERGENCY_STARTER},
      {"middle innings", 5, true, 0, 0, "", 0, 0.0, false, ROLE_LONG_RELIEF},
      {"late, small lead", 8, true, 3, 5, "", 0, 0.0, false, ROLE_SETUP},
      {"late, close, low leverage", 7, true, 1, 3, "", 0, 0.0, false, ROLE_MIDDLE_RELIEF},
      {"high leverage in the field", 7, true, 2, 2, "", 0, 2.5, false, ROLE_HIGH_LEVERAGE},
      {"important, runners on, close", 5, true, 2, 2, "1", 2, 0.0, false, ROLE_HIGH_LEVERAGE},
      {"important, runners on, situation only", 5, true, 2, 2, "1", 2, 0.0, true, ROLE_MIDDLE_RELIEF},
      {"blow-out by I + 5", 7, true, 0, 7, "", 0, 0.0, false, ROLE_LONG_RELIEF},
      {"11th, lead of exactly 5 with I = 1", 11, true, 5, 0, "", 1, 0.0, false, ROLE_MOP_UP},
      {"11th, lead of 6 with I = 1", 11, true, 6, 0, "", 1, 0.0, false, ROLE_LONG_RELIEF},
      {"10th, lead of 5 with I = 1", 10, true, 5, 0, "", 1, 0.0, false, ROLE_MIDDLE_RELIEF},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    fresh_game();
    set_half(c.inning, c.top);
    set_score(c.away, c.home);
    set_runners(c.bases);
    game->importance[1] = c.importance;
    game->leverage_before_play = c.leverage;
    EXPECT_EQ(c.expected, game->choose_relief_role(1, c.situation_only));
  }
}

TEST_F(BullpenTest, OpenerIsFollowedEarly)
{
  home_fielding(3);
  make_pitcher(6, HAND_RIGHT);
  put_on_mound(6);
  state(6)->starter_like = 1;
  EXPECT_EQ(ROLE_FOLLOWER, game->choose_relief_role(1, false));
  state(6)->starter_like = 0;
  EXPECT_EQ(ROLE_EMERGENCY_STARTER, game->choose_relief_role(1, false));
  game->planned_follower[1] = player(7);
  EXPECT_EQ(ROLE_FOLLOWER, game->choose_relief_role(1, false));
}

// ---- Late-inning reliever

TEST_F(BullpenTest, TiedGameCloserWaitsByHisRest)
{
  struct CASE {
    int inning;
    int days_ago;  // his last day with pitches
    bool expected;
  };
  const CASE cases[] = {
      {9, 1, false}, {10, 1, false}, {11, 1, true},  // pitched yesterday
      {9, 2, false}, {10, 2, true},                  // two days before
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "inning " << c.inning << ", pitched " << c.days_ago << " days ago");
    fresh_game();
    for (uint16& p : player(2)->fatigue_pitches)
      p = 0;
    game->manager_rules.use_of_closers = 1;
    set_half(c.inning, false);  // visitors in the field
    set_score(3, 3);
    make_pitcher(1, HAND_RIGHT);
    put_on_mound(1);
    make_pitcher(2, HAND_RIGHT);
    set_roles(2, ROLE_CLOSER);
    pitched_days_ago(2, c.days_ago);
    EXPECT_EQ(c.expected, game->wants_late_inning_reliever(0, false));
    // The planned closer and his mark stay only with a true answer.
    EXPECT_EQ(c.expected ? player(2) : nullptr, game->planned_pitcher);
    EXPECT_EQ(c.expected ? 1 : 0, state(2)->late_inning_entry);
  }
}

TEST_F(BullpenTest, LateRelieverLooksAheadWithoutMarking)
{
  game->manager_rules.use_of_closers = 2;
  set_half(9, true);
  set_score(2, 3);
  make_pitcher(6, HAND_RIGHT);
  put_on_mound(6);
  make_pitcher(7, HAND_LEFT);
  set_roles(7, ROLE_CLOSER);
  EXPECT_TRUE(game->wants_late_inning_reliever(1, true));
  EXPECT_EQ(nullptr, game->planned_pitcher);
  EXPECT_EQ(0, state(7)->late_inning_entry);
  // A pitcher already brought in for the late innings stays.
  state(6)->late_inning_entry = 1;
  EXPECT_FALSE(game->wants_late_inning_reliever(1, false));
}

// ---- Reliever for a role

TEST_F(BullpenTest, RoleSearchFallsBackThroughRelatedRoles)
{
  struct CASE {
    const char* name;
    int role_7;  // primary roles of the two relievers besides the injured closer
    int role_8;
    int need;
    int expected;  // player id; 0 none
  };
  const CASE cases[] = {
      {"closer injured: the stopper", ROLE_STOPPER, ROLE_MIDDLE_RELIEF, ROLE_CLOSER, 7},
      {"closer injured: the setup man", ROLE_SETUP, ROLE_NONE, ROLE_CLOSER, 7},
      {"closer injured: down to middle relief", ROLE_STARTER, ROLE_MIDDLE_RELIEF, ROLE_CLOSER, 8},
      // The last row takes both and ranks them by energy.
      {"closer injured: the last row", ROLE_STARTER, ROLE_NONE, ROLE_CLOSER, 7},
      {"specialist need ends at emergency starter", ROLE_EMERGENCY_STARTER, ROLE_NONE, ROLE_SPECIALIST, 7},
      {"mop-up falls back to long relief", ROLE_LONG_RELIEF, ROLE_NONE, ROLE_MOP_UP, 7},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    fresh_game();
    home_fielding(6);
    set_score(2, 2);
    make_pitcher(6, HAND_RIGHT);
    put_on_mound(6);
    make_pitcher(9, HAND_RIGHT);
    set_roles(9, ROLE_CLOSER);
    injure(9);
    make_pitcher(7, HAND_RIGHT, 40);
    set_roles(7, c.role_7);
    make_pitcher(8, HAND_RIGHT, 30);
    set_roles(8, c.role_8);
    PLAYER* chosen = game->find_reliever_for_role(1, c.need);
    EXPECT_EQ(c.expected, chosen ? chosen->id : 0);
  }
}

TEST_F(BullpenTest, LongReliefTakesTheRestedManFirst)
{
  home_fielding(5);
  make_pitcher(6, HAND_RIGHT);
  put_on_mound(6);
  make_pitcher(7, HAND_RIGHT, 80);  // more energy: first in the final ranking
  set_roles(7, ROLE_LONG_RELIEF);
  pitched_days_ago(7, 3);  // once in the last four days
  make_pitcher(8, HAND_RIGHT, 40);
  set_roles(8, ROLE_LONG_RELIEF);
  // The first pass takes only the man who has not pitched in four days.
  EXPECT_EQ(player(8), game->find_reliever_for_role(1, ROLE_LONG_RELIEF));
  // Without him the rested-rule pass takes the other.
  game->pitchers_used[1].add(player(8));
  EXPECT_EQ(player(7), game->find_reliever_for_role(1, ROLE_LONG_RELIEF));
}

TEST_F(BullpenTest, PlannedFollowerIsReturnedAtOnce)
{
  home_fielding(2);
  make_pitcher(6, HAND_RIGHT);
  put_on_mound(6);
  make_pitcher(7, HAND_RIGHT);
  set_roles(7, ROLE_FOLLOWER);
  make_pitcher(8, HAND_LEFT, 50, 60);  // starter readiness 60
  game->planned_follower[1] = player(8);
  EXPECT_EQ(player(8), game->find_reliever_for_role(1, ROLE_FOLLOWER));
  // Not ready enough: the follower pass decides.
  state(8)->condition_at_start = 45;
  EXPECT_EQ(player(7), game->find_reliever_for_role(1, ROLE_FOLLOWER));
}

TEST_F(BullpenTest, NoPitcherLeftGivesNone)
{
  home_fielding(4);
  make_pitcher(6, HAND_RIGHT);
  put_on_mound(6);
  for (int id = 7; id <= 10; ++id)
    game->set_game_flag(player(id), GAME_FLAG_USED_IN_GAME, true);
  for (int need : {ROLE_CLOSER, ROLE_MIDDLE_RELIEF, ROLE_HIGH_LEVERAGE, ROLE_NONE})
    EXPECT_EQ(nullptr, game->find_reliever_for_role(1, need)) << need;
}

TEST_F(BullpenTest, GhostPlayersFillAnEmptyBullpen)
{
  auto* parent = new LEAGUE;
  parent->league_id = 4;
  parent->ghost_players = 1;
  db.world->leagues.add(parent);
  game->league->parent_league_id = 4;
  home_fielding(4);
  make_pitcher(6, HAND_RIGHT);
  put_on_mound(6);
  for (int id = 7; id <= 10; ++id)
    game->set_game_flag(player(id), GAME_FLAG_USED_IN_GAME, true);
  PLAYER* temporary = game->find_reliever_for_role(1, ROLE_MIDDLE_RELIEF);
  ASSERT_NE(nullptr, temporary);
  EXPECT_LT(temporary->id, 0);
  EXPECT_GE(game->sides[1].game_roster.index_of(temporary), 0);
  game->league->parent_league_id = 0;
}

TEST_F(BullpenTest, SpringTrainingDrawsAmongTheFullyRested)
{
  scheduled.game_type = GT_SPRING;
  home_fielding(6);
  make_pitcher(6, HAND_RIGHT);
  put_on_mound(6);
  const int condition[] = {100, 90, 100, 85};
  for (int id = 7; id <= 10; ++id) {
    make_pitcher(id, HAND_RIGHT, 50, condition[id - 7]);
    set_roles(id, ROLE_MIDDLE_RELIEF);
    pitched_days_ago(id, 5);  // no preferred candidates in the 6th
  }
  std::set<int> chosen;
  for (int i = 0; i < 40; ++i) {
    PLAYER* p = game->find_reliever_for_role(1, ROLE_MIDDLE_RELIEF);
    ASSERT_NE(nullptr, p);
    chosen.insert(p->id);
  }
  EXPECT_EQ((std::set<int>{7, 9}), chosen);
}

TEST_F(BullpenTest, FinalChoiceBlendsBullpenAndSplitValues)
{
  struct CASE {
    const char* name;
    int use_of_relievers;  // weight of the split value
    int batter_bats;
    int expected;
  };
  const CASE cases[] = {
      {"split weighs most", 0, HAND_RIGHT, 8},
      {"bullpen value weighs more", -2, HAND_RIGHT, 7},
      {"a left-handed thrower against a left-handed batter", 0, HAND_LEFT, 9},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    fresh_game();
    game->manager_rules.use_of_relievers = c.use_of_relievers;
    game->importance[1] = 2;
    game->leverage_before_play = 1.0;
    home_fielding(7);
    set_score(2, 2);
    make_hitter(1, 0, c.batter_bats, 500, 500);
    make_pitcher(6, HAND_RIGHT);
    put_on_mound(6);
    const int bullpen_value[] = {100, 0, 0};
    const int split[] = {50, 120, 10};
    for (int id = 7; id <= 9; ++id) {
      make_pitcher(id, id == 9 ? HAND_LEFT : HAND_RIGHT);
      set_roles(id, ROLE_MIDDLE_RELIEF);
      player(id)->value.relief_value = static_cast<int16>(bullpen_value[id - 7]);
      player(id)->value.pitching_value_vsr = player(id)->value.pitching_value_vsl =
          static_cast<int16>(split[id - 7]);
      pitched_days_ago(id, 2);  // none preferred
    }
    PLAYER* chosen = game->find_reliever_for_role(1, ROLE_MIDDLE_RELIEF);
    EXPECT_EQ(c.expected, chosen ? chosen->id : 0);
  }
}

// ---- Follow-up reliever

TEST_F(BullpenTest, FollowUpPrefersTheLeftHanderAgainstALeftHandedBatter)
{
  struct CASE {
    const char* name;
    bool with_middle_reliever;
    int expected;
    bool specialist_mark;
  };
  const CASE cases[] = {
      {"left-handed middle reliever with usage 2", true, 8, false},
      {"left-handed specialist", false, 9, true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    fresh_game();
    home_fielding(7);
    set_score(2, 2);
    make_hitter(1, 0, HAND_LEFT, 700, 700);
    make_pitcher(6, HAND_RIGHT, 50);
    player(6)->value.pitching_value_vsl = 100;
    put_on_mound(6);
    give_line(6, 5);
    state(6)->pitch_count = 30;
    make_pitcher(7, HAND_RIGHT);  // better split, but same hand as the pitcher
    set_roles(7, ROLE_SETUP);
    player(7)->value.pitching_value_vsl = 90;
    if (c.with_middle_reliever) {
      make_pitcher(8, HAND_LEFT);
      set_roles(8, ROLE_MIDDLE_RELIEF, ROLE_NONE, USAGE_MORE_OFTEN);
      player(8)->value.pitching_value_vsl = 60;
    }
    // A specialist qualifies through his high-leverage secondary role.
    make_pitcher(9, HAND_LEFT);
    set_roles(9, ROLE_SPECIALIST, ROLE_HIGH_LEVERAGE);
    player(9)->value.pitching_value_vsl = 50;
    game->leverage_before_play = 2.5;
    PLAYER* chosen = game->choose_follow_up_reliever(1);
    ASSERT_NE(nullptr, chosen);
    EXPECT_EQ(c.expected, chosen->id);
    EXPECT_EQ(c.specialist_mark, game->has_game_flag(chosen, GAME_FLAG_SPECIALIST_ENTRY));
  }
}

TEST_F(BullpenTest, FollowUpWaitsOutsideCloseLateGames)
{
  home_fielding(7);
  make_hitter(1, 0, HAND_LEFT, 700, 700);
  make_pitcher(6, HAND_RIGHT);
  put_on_mound(6);
  give_line(6, 5);
  make_pitcher(8, HAND_LEFT);
  set_roles(8, ROLE_MIDDLE_RELIEF, ROLE_NONE, USAGE_MORE_OFTEN);
  player(8)->value.pitching_value_vsl = 300;
  set_score(0, 5);  // not within 3
  EXPECT_EQ(nullptr, game->choose_follow_up_reliever(1));
  set_score(2, 2);
  scheduled.innings = 5;
  EXPECT_EQ(nullptr, game->choose_follow_up_reliever(1));
  scheduled.innings = 7;
  EXPECT_EQ(player(8), game->choose_follow_up_reliever(1));
}

}  // namespace
