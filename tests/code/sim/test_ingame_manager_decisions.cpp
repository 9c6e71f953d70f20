// The in-game manager's smaller decisions: intentional walks, batter sides,
// keeping a fielder in and the lineup check.
#include "team.h"
#include "test_ingame_manager_support.h"

class WalkTest : public ManagerFixture {
 protected:
  // Bottom of the 9th, tied 2-2, runner on third, one out, 3-2 count. The
  // visitors' right-hander 1 has faced five batters; home batter 7 (slot 3)
  // hits right-handed pitching twice as well as on-deck hitter 8.
  void SetUp() override
  {
    ManagerFixture::SetUp();
    set_half(9, false);
    set_score(2, 2);
    set_runners("3");
    game->outs = 1;
    game->balls = 3;
    game->strikes = 2;
    make_pitcher(1, HAND_RIGHT);
    put_on_mound(1, 1);
    line = give_line(1, 5);
    game->batter = make_hitter(7, 3, HAND_RIGHT, 100, 100);
    make_hitter(8, 4, HAND_RIGHT, 50, 50);
    game->batting_order_slot[1] = 3;
  }
  BASIC_PITCHING_STATS* line = nullptr;
};

TEST_F(WalkTest, LateAndCloseWalkDependsOnTheCount)
{
  struct CASE {
    int balls;
    int strikes;
    int outs;
    bool expected;
  };
  const CASE cases[] = {
      {3, 2, 1, true},  {3, 2, 0, true},  {3, 2, 2, true},  {1, 0, 1, true},  {0, 0, 1, true},  {1, 1, 1, true},
      {3, 0, 1, true},  {0, 2, 1, false}, {1, 2, 1, false}, {2, 2, 1, false}, {0, 1, 1, false}, {1, 2, 0, false},
  };
  for (const CASE& c : cases) {
    game->balls = static_cast<int16>(c.balls);
    game->strikes = static_cast<int16>(c.strikes);
    game->outs = static_cast<int16>(c.outs);
    EXPECT_EQ(game->wants_intentional_walk(), c.expected) << c.balls << "-" << c.strikes << ", " << c.outs << " out";
  }
}

TEST_F(WalkTest, WalkNeedsADangerousBatterAnOpenBaseAndAPitcherWhoHasPitched)
{
  ASSERT_TRUE(game->wants_intentional_walk());
  make_hitter(8, 4, HAND_RIGHT, 95, 95);
  EXPECT_FALSE(game->wants_intentional_walk()) << "on-deck hitter nearly as good";
  make_hitter(8, 4, HAND_RIGHT, 50, 50);
  set_runners("13");
  EXPECT_FALSE(game->wants_intentional_walk()) << "first base occupied";
  set_runners("3");
  line->bf = 0;
  EXPECT_FALSE(game->wants_intentional_walk()) << "pitcher has faced nobody";
  line->bf = 5;
  game->batter = nullptr;
  EXPECT_FALSE(game->wants_intentional_walk()) << "no batter";
  game->batter = player(7);
  // Spring training lowers the tendency by 3; below -4 nobody is walked.
  game->manager_rules.phase = 1;
  EXPECT_TRUE(game->wants_intentional_walk());
  set_team_strategy(0, STRATEGY_INTENTIONAL_WALK, -2);
  EXPECT_FALSE(game->wants_intentional_walk());
}

TEST_F(WalkTest, EarlierInningsDependOnScoreAndRunners)
{
  struct CASE {
    const char* name;
    int inning;
    int away;
    int home;
    const char* runners;
    int outs;
    bool expected;
  };
  const CASE cases[] = {
      {"tie in the 8th, second and third, one out", 8, 2, 2, "23", 1, true},
      {"visitor up 2 in the 8th, second and third, one out", 8, 4, 2, "23", 1, false},
      {"visitor up 2, two out", 8, 4, 2, "23", 2, false},
      {"visitor up 1, second and third", 8, 3, 2, "23", 1, false},
      {"tie in the 6th", 6, 2, 2, "23", 1, false},
      {"visitor down 4", 8, 1, 5, "23", 1, false},
      {"bases empty", 8, 2, 2, "", 1, false},
  };
  for (const CASE& c : cases) {
    set_half(c.inning, false);
    set_score(c.away, c.home);
    set_runners(c.runners);
    game->outs = static_cast<int16>(c.outs);
    EXPECT_EQ(game->wants_intentional_walk(), c.expected) << c.name;
  }
}

TEST_F(WalkTest, WalkingToReachThePitcherStartsInTheFourth)
{
  // The home pitcher 8 bats next without a designated hitter.
  make_pitcher(8, HAND_RIGHT);
  make_hitter(8, 4, HAND_RIGHT, 10, 10, 1);
  game->pitchers_used[1].add(player(8));
  game->pitcher_batting_slot[1] = 4;
  set_runners("2");
  game->outs = 2;
  struct CASE {
    int inning;
    int outs;
    int pitcher_slot;
    bool expected;
  };
  const CASE cases[] = {
      {4, 2, 4, true},    // a = 0 + 4: from the 7 - 3 = 4th inning
      {3, 2, 4, false},   // too early
      {4, 1, 4, false},   // one runner, fewer than two out: the pitcher bunts
      {4, 2, -1, false},  // no pitcher on deck: two out and a < 2
  };
  for (const CASE& c : cases) {
    set_half(c.inning, false);
    game->outs = static_cast<int16>(c.outs);
    game->pitcher_batting_slot[1] = static_cast<int16>(c.pitcher_slot);
    EXPECT_EQ(game->wants_intentional_walk(), c.expected) << c.inning << " " << c.outs << " " << c.pitcher_slot;
  }
  // Late in the game the pitcher would be hit for: no walk to reach him.
  set_half(7, false);
  game->outs = 2;
  game->pitcher_batting_slot[1] = 4;
  EXPECT_FALSE(game->is_batter_worth_walking(4));
}

class BatterSideTest : public ManagerFixture {};

TEST_F(BatterSideTest, SideOfTheBatterNow)
{
  struct CASE {
    int bats;
    int vsl;
    int vsr;
    int side;
  };
  const CASE cases[] = {{HAND_RIGHT, 50, 90, 1}, {HAND_LEFT, 90, 50, 2}, {HAND_SWITCH, 70, 70, 1},
                        {HAND_SWITCH, 80, 70, 1}, {HAND_SWITCH, 60, 70, 2}};
  set_half(3, true);
  for (const CASE& c : cases) {
    make_hitter(2, 0, c.bats, c.vsl, c.vsr);
    EXPECT_EQ(game->get_batter_side(0), c.side) << c.bats << " " << c.vsl << "/" << c.vsr;
    EXPECT_EQ(game->get_batter_side(-1), c.side);
    EXPECT_EQ(game->get_batter_bats(0), c.bats);
  }
  game->batting_order_slot[0] = 5;  // empty slot
  EXPECT_EQ(game->get_batter_side(0), 1);
  EXPECT_EQ(game->get_batter_bats(0), 0);
}

TEST_F(BatterSideTest, UpcomingBattersWrapAndSkipEmptySlots)
{
  set_half(3, true);
  make_hitter(1, 7, HAND_LEFT, 80, 60);
  make_hitter(2, 8, HAND_LEFT, 80, 60);
  make_hitter(3, 0, HAND_SWITCH, 80, 60);  // better against left-handers: right
  make_hitter(4, 1, HAND_RIGHT, 60, 80);
  game->batting_order_slot[0] = 7;
  EXPECT_EQ(game->get_upcoming_batters_side(0, 3), 2);
  EXPECT_EQ(game->get_upcoming_batters_side(0, 4), 1) << "two against two";
  EXPECT_EQ(game->get_upcoming_batters_side(0, 0), 1);
  game->batting_order_slot[0] = 2;  // slots 2-6 are empty
  EXPECT_EQ(game->get_upcoming_batters_side(0, 5), 1);
  EXPECT_EQ(game->get_upcoming_batters_side(0, 7), 2) << "slots 2-6 empty, then 7 and 8 bat left";
}

class FielderTest : public ManagerFixture {
 protected:
  void SetUp() override
  {
    ManagerFixture::SetUp();
    set_half(7, false);
    make_pitcher(1, HAND_RIGHT);
    put_on_mound(1, 1);
    make_hitter(7, 5, HAND_RIGHT, 50, 50, 6);
    state(7)->position_ratings[6] = 70;
    state(8)->game_position = 0;
  }
  static PLAYER* substitute;
  static PLAYER* find_substitute(const GAME*, int, int, bool, PTRARRAY*) { return substitute; }
};
PLAYER* FielderTest::substitute = nullptr;

TEST_F(FielderTest, KeepsFielderAgainstTheBestReplacement)
{
  EXPECT_TRUE(game->keeps_fielder_in(1, player(7), false)) << "no replacement";
  EXPECT_FALSE(game->keeps_fielder_in(1, nullptr, false));
  substitute = player(8);
  GAME::manager_find_substitute_hook = find_substitute;
  struct CASE {
    int own;
    int other;
    bool lenient;
    bool expected;
  };
  const CASE cases[] = {{70, 50, false, true}, {65, 50, false, false}, {60, 50, true, true},
                        {42, 50, true, false}, {43, 50, true, true},   {1, 0, false, true}};
  for (const CASE& c : cases) {
    state(7)->position_ratings[6] = static_cast<int16>(c.own);
    state(8)->position_ratings[6] = static_cast<int16>(c.other);
    EXPECT_EQ(game->keeps_fielder_in(1, player(7), c.lenient), c.expected) << c.own << " vs " << c.other;
  }
  // A planned starter of the lineup kind always stays: kind 1 against a
  // left-hander, 3 with a designated hitter as well.
  state(7)->position_ratings[6] = 10;
  state(8)->position_ratings[6] = 50;
  game->teams[1]->depth_charts[3][6].starter_id = 7;
  EXPECT_FALSE(game->keeps_fielder_in(1, player(7), false));
  player(1)->throws = HAND_LEFT;
  game->dh_in_use[1] = 1;
  EXPECT_TRUE(game->keeps_fielder_in(1, player(7), false));
}

TEST_F(FielderTest, NonFieldersAreJudgedAtTheBattersPosition)
{
  substitute = player(8);
  GAME::manager_find_substitute_hook = find_substitute;
  // The designated hitter at bat is not a fielder to keep.
  make_hitter(9, 6, HAND_RIGHT, 50, 50, 10);
  game->batter = player(9);
  EXPECT_FALSE(game->keeps_fielder_in(1, player(9), false));
  // A pinch hitter is measured where the batter plays.
  make_hitter(10, 0, HAND_RIGHT, 50, 50, 11);
  game->batter = player(7);
  state(10)->position_ratings[6] = 90;
  state(8)->position_ratings[6] = 50;
  EXPECT_TRUE(game->keeps_fielder_in(1, player(10), false));
  game->batter = nullptr;
  EXPECT_FALSE(game->keeps_fielder_in(1, player(10), false));
}

class LineupCheckTest : public ManagerFixture {
 protected:
  void full_lineup(int team)
  {
    for (int slot = 0; slot < 9; ++slot)
      game->sides[team].batting_order[slot] = {slot + 1, static_cast<uint8>(slot + 2 > 10 ? 1 : slot + 2)};
    game->sides[team].defense_by_position[1] = player(team == 0 ? 1 : 6);
  }
};

TEST_F(LineupCheckTest, BrokenSlotsAreClearedAndReported)
{
  struct CASE {
    const char* name;
    bool fresh;
    bool dh;
    int empty_slots;
    bool pitcher;
    bool expected;
    int cleared;
  };
  const CASE cases[] = {
      {"complete", false, false, 0, true, false, 0},
      {"fresh, no DH, one empty slot", true, false, 1, true, false, 0},
      {"fresh, no DH, two empty slots", true, false, 2, true, true, 1},
      {"fresh, DH, one empty slot", true, true, 1, true, true, 1},
      {"started, one empty slot", false, false, 1, true, true, 1},
      {"fresh, no DH, one empty slot, no pitcher", true, false, 1, false, true, 0},
  };
  for (const CASE& c : cases) {
    full_lineup(1);
    game->fresh_start = c.fresh ? 1 : 0;
    game->dh_in_use[1] = c.dh ? 1 : 0;
    for (int i = 0; i < c.empty_slots; ++i)
      game->sides[1].batting_order[2 + 3 * i].player_id = 0;
    if (!c.pitcher)
      game->sides[1].defense_by_position[1] = nullptr;
    set_half(1, true);
    EXPECT_EQ(game->lineup_needs_repair(1), c.expected) << c.name;
    int cleared = 0;
    for (const GAME_LINEUP_SLOT& slot : game->sides[1].batting_order)
      cleared += slot.position == 0 ? 1 : 0;
    EXPECT_EQ(cleared, c.cleared) << c.name;
  }
  // Bad position codes break a slot as an empty id does.
  full_lineup(1);
  game->fresh_start = 0;
  game->sides[1].batting_order[4].position = 12;
  EXPECT_TRUE(game->lineup_needs_repair(1));
  EXPECT_EQ(game->sides[1].batting_order[4].position, 0);
}

TEST_F(LineupCheckTest, BattingSideWithoutBatterNeedsRepairOnceStarted)
{
  full_lineup(0);
  set_half(2, true);
  game->batter = nullptr;
  EXPECT_TRUE(game->lineup_needs_repair(0));
  game->fresh_start = 1;
  EXPECT_FALSE(game->lineup_needs_repair(0));
  game->fresh_start = 0;
  game->batter = player(1);
  EXPECT_FALSE(game->lineup_needs_repair(0));
  EXPECT_FALSE(game->lineup_needs_repair(5));
}
