// Starting pitchers (tired-starter review, openers, no starter at all), the
// search for a player for a position, the first open position and the
// league-leader ranks.
#include "test_game_lineups_fixture.h"

#include <string>

namespace {

// A pitcher's starter readiness through the game state's condition.
void set_readiness(GAME* game, PLAYER* p, int readiness)
{
  game->find_player_state(p)->condition_at_start = static_cast<uint8>(readiness);
}

}  // namespace

TEST_F(LineupFixture, RestedPlannedStarterIsKept)
{
  make_roster(0, 5, 3, 10);
  make_roster(1, 5, 3, 10);
  make_game(false);
  PLAYER* planned = created[0][2];
  game->sides[0].defense_by_position[1] = planned;
  EXPECT_TRUE(game->check_starting_pitcher(0, false));
  EXPECT_EQ(game->sides[0].defense_by_position[1], planned);
  EXPECT_EQ(game->sides[0].starting_pitcher_id, planned->id);
}

// Strict rotation: a 70 % starter without a cut is not tired and keeps the
// ball against a long reliever; with his own cut of 80 he is tired and the
// next rested rotation starter takes over.
TEST_F(LineupFixture, TiredStarterReviewFollowsTheCut)
{
  struct CASE {
    int own_cut;
    bool replaced;
  } cases[] = {{0, false}, {80, true}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.own_cut);
    created[0].clear();
    created[1].clear();
    make_roster(0, 5, 0, 9);
    make_roster(1, 5, 0, 9);
    make_player(0, 1, ROLE_LONG_RELIEF);
    TEAM* t = team(0);
    t->rotation_mode = 1;
    make_game(false);
    PLAYER* s = created[0][0];
    set_readiness(game, s, 70);
    find_player_strategy(s, t->team_id)->strategy_sp_bench_fatigue = static_cast<uint8>(c.own_cut);
    game->sides[0].defense_by_position[1] = s;
    EXPECT_TRUE(game->check_starting_pitcher(0, false));
    PLAYER* now = game->sides[0].defense_by_position[1];
    EXPECT_EQ(now != s, c.replaced);
    if (c.replaced) {
      EXPECT_TRUE(is_team_rotation_starter(t, now->id));
    }
  }
}

TEST_F(LineupFixture, OpenerChanceBelowZeroNeverUsesOpener)
{
  make_roster(0, 5, 0, 9);
  make_roster(1, 5, 0, 9);
  PLAYER* opener = make_player(0, 1, ROLE_MIDDLE_RELIEF, ROLE_OPENER);
  make_player(0, 1, ROLE_LONG_RELIEF, ROLE_FOLLOWER);
  league()->use_of_openers = 5;
  team(0)->opener_use = -3;  // 5 - 3 - 3 = -1
  for (int i = 0; i < 30; ++i) {
    make_game(false);
    game->sides[0].defense_by_position[1] = created[0][0];
    game->check_starting_pitcher(0, false);
    ASSERT_NE(game->sides[0].defense_by_position[1], opener);
    ASSERT_EQ(game->planned_follower[0], nullptr);
  }
}

// A starter limited to 30 pitches always gets an opener when the chance is
// below 10; the planned follower is the pitcher marked as follower.
TEST_F(LineupFixture, ShortPitchLimitAlwaysBringsAnOpener)
{
  make_roster(0, 5, 0, 9);
  make_roster(1, 5, 0, 9);
  PLAYER* opener = make_player(0, 1, ROLE_MIDDLE_RELIEF, ROLE_OPENER);
  PLAYER* follower = make_player(0, 1, ROLE_LONG_RELIEF, ROLE_FOLLOWER);
  league()->use_of_openers = 5;
  PLAYER* s = created[0][0];
  find_player_strategy(s, 1)->strategy_pitch_count = 30;
  for (int i = 0; i < 30; ++i) {
    make_game(false);
    game->sides[0].defense_by_position[1] = s;
    EXPECT_TRUE(game->check_starting_pitcher(0, false));
    ASSERT_EQ(game->sides[0].defense_by_position[1], opener);
    ASSERT_EQ(game->planned_follower[0], follower);
    EXPECT_EQ(game->find_player_state(opener)->starter_like, 1);
  }
}

TEST_F(LineupFixture, NoStarterAtAllIsReportedUnlessQuiet)
{
  static std::string shown;
  shown.clear();
  auto saved = LINEUP_SERVICES::error_message;
  LINEUP_SERVICES::error_message = [](const char* text) { shown = text; };
  make_roster(1, 5, 0, 9);
  make_game(false);  // the visitors have nobody
  PLAYER* stranger = created[1][0];
  game->sides[0].defense_by_position[1] = stranger;  // not on their roster

  EXPECT_FALSE(game->check_starting_pitcher(0, true));
  EXPECT_EQ(shown, "");
  EXPECT_EQ(game->sides[0].defense_by_position[1], stranger);  // quiet: nothing cleared

  EXPECT_FALSE(game->check_starting_pitcher(0, false));
  EXPECT_EQ(shown, "Visitors: No starting pitcher found!");
  EXPECT_EQ(game->sides[0].defense_by_position[1], nullptr);
  EXPECT_EQ(game->sides[0].starting_pitcher_id, 0);

  shown.clear();
  auto saved_pool = LINEUP_SERVICES::pool_run_active;
  LINEUP_SERVICES::pool_run_active = [] { return true; };
  EXPECT_FALSE(game->check_starting_pitcher(0, false));
  EXPECT_EQ(shown, "");  // dropped inside a pool run
  LINEUP_SERVICES::pool_run_active = saved_pool;
  LINEUP_SERVICES::error_message = saved;
}

TEST_F(LineupFixture, PickedPlayersAreFreeAndFollowTheDepthChart)
{
  make_roster(0, 5, 2, 12);
  make_roster(1, 5, 2, 12);
  TEAM* t = team(0);
  PLAYER* catcher2 = created[0][7 + 8];
  ASSERT_EQ(catcher2->position, 2);
  catcher2->value.overall_value = 2000;  // the better of the two catchers
  PLAYER* third_base2 = created[0][7 + 11];
  ASSERT_EQ(third_base2->position, 5);
  t->depth_charts[0][2].starter_id = third_base2->id;  // depth chart first, even off position
  make_game(false);
  set_up_side(0);
  GAME_SIDE& side = game->sides[0];
  // Take the catcher out: the chart's backup is asked first.
  side.batting_order[0] = GAME_LINEUP_SLOT();
  EXPECT_EQ(game->pick_player_for_position(0, 2, true), third_base2->id);
  t->depth_charts[0][2].starter_id = 0;
  EXPECT_EQ(game->pick_player_for_position(0, 2, true), catcher2->id);
  // Never someone in the batting order or the starter.
  for (int pos = 1; pos <= 10; ++pos) {
    const int32 id = game->pick_player_for_position(0, pos, false);
    SCOPED_TRACE(pos);
    EXPECT_FALSE(game->is_in_batting_order(0, id));
    EXPECT_NE(id, side.starting_pitcher_id);
  }
}

TEST_F(LineupFixture, ThinRosterGetsTemporaryFielder)
{
  make_roster(0, 1, 0, 0);
  make_roster(1, 1, 0, 0);
  make_game(false);
  game->check_starting_pitcher(0, false);
  const int32 id = game->pick_player_for_position(0, 6, false);
  EXPECT_LT(id, 0);
  EXPECT_GE(game->sides[0].game_roster.index_of(game->lookup_player(id)), 0);
  // A narrow search does not make one.
  game->sides[0].batting_order[0] = {id, 6};
  EXPECT_EQ(game->pick_player_for_position(0, 2, true), 0);
}

TEST_F(LineupFixture, FirstOpenPosition)
{
  make_roster(0, 1, 0, 8);
  make_roster(1, 1, 0, 8);
  struct CASE {
    const char* name;
    std::vector<int> missing;
    bool dh;
    int expected;
  } cases[] = {
      {"shortstop before catcher", {2, 6}, false, 6},
      {"catcher", {2}, false, 2},
      {"order 8,4,5,9,7,3", {3, 7, 9}, false, 9},
      {"all held without DH", {}, false, 0},
      {"DH last", {}, true, 10},
      {"DH after fielders", {3}, true, 3},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    make_game(c.dh);
    GAME_SIDE& side = game->sides[0];
    for (int i = 0; i < 8; ++i) {
      PLAYER* p = created[0][1 + i];
      side.batting_order[i] = {p->id, p->position};
      for (int m : c.missing)
        if (p->position == m)
          side.batting_order[i] = GAME_LINEUP_SLOT();
    }
    EXPECT_EQ(game->first_open_position(0), c.expected);
  }
}

TEST(LeagueLeaderRanks, TiesShareRankAndWalkStops)
{
  const double most[] = {30, 28, 28, 25, 25, 25, 20, 19, 18, 17};
  int ranks[10] = {};
  ASSERT_EQ(rank_league_leaders(most, 10, false, ranks), 6);
  const int want[] = {1, 2, 2, 4, 4, 4};
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(ranks[i], want[i]) << i;
  // Lower is better (earned run average): ties after the fifth continue.
  const double era[] = {1.5, 2.0, 2.5, 2.5, 3.0, 3.0, 3.0, 3.1};
  ASSERT_EQ(rank_league_leaders(era, 8, true, ranks), 7);
  EXPECT_EQ(ranks[6], 5);
  EXPECT_EQ(rank_league_leaders(era, 0, true, ranks), 0);
}

TEST(LineupVocabulary, FatigueClassesAndRoleNames)
{
  struct CASE {
    int value, pitcher_class, batter_class;
  } cases[] = {{34, 5, 5}, {35, 4, 4}, {49, 4, 4}, {50, 3, 4}, {59, 3, 4}, {60, 3, 3},
               {74, 3, 3}, {75, 0, 3},  {89, 0, 3}, {90, 0, 0}, {100, 0, 0}};
  for (const CASE& c : cases) {
    EXPECT_EQ(pitcher_fatigue_class(c.value), c.pitcher_class) << c.value;
    EXPECT_EQ(batter_fatigue_class(c.value), c.batter_class) << c.value;
  }
  EXPECT_STREQ(pitcher_role_abbreviation(2), "EmSP");
  EXPECT_STREQ(pitcher_role_abbreviation(12), "Mop");
  EXPECT_STREQ(pitcher_role_abbreviation(13), "");
  PITCHER_FATIGUE f{95, 30, 80, 60};
  const PITCHER_FATIGUE back = PITCHER_FATIGUE::unpack(f.pack());
  EXPECT_EQ(back.starter_budget, 95);
  EXPECT_EQ(back.reliever_budget, 30);
  EXPECT_EQ(back.starter_readiness, 80);
  EXPECT_EQ(back.reliever_readiness, 60);
}

// Spring training: a starter who pitched three days ago gives way to a fully
// rested emergency starter; one idle for ten days starts himself.
TEST_F(LineupFixture, SpringTrainingStarterTurn)
{
  static int idle = 0;
  static int32 starter_id = 0;
  auto saved = LINEUP_SERVICES::last_played;
  LINEUP_SERVICES::last_played = [](const PLAYER* p, int, CALENDAR_DATE* date) {
    if (p->id != starter_id)
      return false;
    date->set(10, 6, 2026);
    date->subtract_days(idle);
    return true;
  };
  make_roster(0, 5, 0, 9);
  make_roster(1, 5, 0, 9);
  PLAYER* emergency = make_player(0, 1, ROLE_EMERGENCY_STARTER);
  PLAYER* s = created[0][0];
  starter_id = s->id;
  scheduled.game_type = GT_SPRING;
  for (int days : {3, 10}) {
    SCOPED_TRACE(days);
    idle = days;
    make_game(false);
    game->sides[0].defense_by_position[1] = s;
    EXPECT_TRUE(game->check_starting_pitcher(0, false));
    EXPECT_EQ(game->sides[0].defense_by_position[1], days == 3 ? emergency : s);
  }
  LINEUP_SERVICES::last_played = saved;
}
