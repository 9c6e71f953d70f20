// Players entering a game, forced replacements and the situation queries.
#include "test_game_lineups_fixture.h"

#include "player_entry.h"

namespace {

// The last leverage lookup the game made.
struct LOOKUP {
  int inning = -1;
  bool home_batting = false;
  int outs = -1;
  bool first = false, second = false, third = false;
  int difference = 99;
};
LOOKUP last_lookup;

bool record_lookup(int inning, bool home_batting, int outs, bool first, bool second, bool third, int difference,
                   double* value)
{
  last_lookup = {inning, home_batting, outs, first, second, third, difference};
  *value = 1.25;
  return true;
}

class PlayerEntryFixture : public LineupFixture {
 protected:
  void SetUp() override
  {
    LineupFixture::SetUp();
    make_roster(0, 5, 2, 9);
    make_roster(1, 5, 2, 9);
    make_game(false);
    set_up_side(0);
    set_up_side(1);
    saved_leverage = LINEUP_SERVICES::leverage_index;
    LINEUP_SERVICES::leverage_index = record_lookup;
  }
  void TearDown() override
  {
    LINEUP_SERVICES::leverage_index = saved_leverage;
    LineupFixture::TearDown();
  }
  decltype(LINEUP_SERVICES::leverage_index) saved_leverage = nullptr;
};

}  // namespace

TEST_F(PlayerEntryFixture, LeverageSituation)
{
  struct CASE {
    const char* name;
    int inning, batting, outs;
    bool on_first;
    int away_runs, home_runs;
    LOOKUP want;
  } cases[] = {
      {"middle of an inning", 3, 0, 1, true, 0, 0, {3, false, 1, true, false, false, 0}},
      {"after the top of the 5th", 5, 0, 3, true, 1, 0, {5, true, 0, false, false, false, -1}},
      {"after the bottom of the 5th", 5, 1, 3, true, 0, 0, {6, false, 0, false, false, false, 0}},
      {"12th inning uses the 9th", 12, 0, 0, false, 2, 2, {9, false, 0, false, false, false, 0}},
      {"home lead of 7", 4, 0, 0, false, 0, 7, {4, false, 0, false, false, false, 4}},
      {"home deficit of 6", 4, 0, 0, false, 6, 0, {4, false, 0, false, false, false, -4}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    scheduled.innings = static_cast<uint8>(c.inning);
    scheduled.runs0 = static_cast<decltype(scheduled.runs0)>(c.away_runs);
    scheduled.runs1 = static_cast<decltype(scheduled.runs1)>(c.home_runs);
    game->batting_team = static_cast<int16>(c.batting);
    game->fielding_team = static_cast<int16>(1 - c.batting);
    game->outs = static_cast<int16>(c.outs);
    game->runners[0] = c.on_first ? created[c.batting][8] : nullptr;
    last_lookup = LOOKUP();
    EXPECT_DOUBLE_EQ(game->get_current_leverage(), 1.25);
    EXPECT_EQ(last_lookup.inning, c.want.inning);
    EXPECT_EQ(last_lookup.home_batting, c.want.home_batting);
    EXPECT_EQ(last_lookup.outs, c.want.outs);
    EXPECT_EQ(last_lookup.first, c.want.first);
    EXPECT_EQ(last_lookup.difference, c.want.difference);
  }
  // No table row, and a game that is over: 0.
  LINEUP_SERVICES::leverage_index = [](int, bool, int, bool, bool, bool, int, double*) { return false; };
  scheduled.innings = 3;
  game->outs = 1;
  EXPECT_DOUBLE_EQ(game->get_current_leverage(), 0.0);
  LINEUP_SERVICES::leverage_index = record_lookup;
  game->game_over = 1;
  EXPECT_DOUBLE_EQ(game->get_current_leverage(), 0.0);
}

TEST_F(PlayerEntryFixture, BatterBatsLeft)
{
  PLAYER* b = created[0][8];
  PLAYER* p = created[1][0];
  struct CASE {
    int bats;
    bool pitcher_there;
    int throws;
    uint8 want;
  } cases[] = {{1, true, 1, 0}, {2, true, 2, 1}, {2, false, 1, 1}, {3, true, 2, 0}, {3, true, 1, 1}, {3, false, 1, 0}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bats << c.pitcher_there << c.throws);
    b->bats = static_cast<int8>(c.bats);
    p->throws = static_cast<int8>(c.throws);
    game->batter = b;
    game->pitcher = c.pitcher_there ? p : nullptr;
    game->update_batter_bats_left();
    EXPECT_EQ(game->batter_bats_left, c.want);
  }
  game->batter = nullptr;
  game->update_batter_bats_left();
  EXPECT_EQ(game->batter_bats_left, 0);
}

TEST(PitchBudget, OpenersAndCardModeStarters)
{
  struct CASE {
    bool opener;
    double k;
    int starter_budget, reliever_budget, readiness;
    bool card;
    int want;
  } cases[] = {
      {true, 1.0, 100, 40, 100, false, 35},   // above 30: halfway back to 30
      {true, 1.0, 100, 30, 100, false, 30},
      {true, 0.5, 100, 41, 100, false, 21},   // 20.5 rounds away from zero
      {false, 1.1, 95, 20, 100, false, 105},  // 104.5 -> 105
      {false, 1.0, 100, 20, 50, false, 100},  // readiness only counts in the card mode
      {false, 1.0, 100, 20, 50, true, 92},    // 100 - round(40 / 5)
      {false, 1.0, 10, 20, 0, true, 5},       // never below half
  };
  for (const CASE& c : cases) {
    PITCHER_FATIGUE f;
    f.starter_budget = c.starter_budget;
    f.reliever_budget = c.reliever_budget;
    f.starter_readiness = c.readiness;
    EXPECT_EQ(compute_pitch_budget(c.opener, c.k, f, c.card), c.want) << c.want;
  }
}

TEST_F(PlayerEntryFixture, PitcherTakesTheMound)
{
  PLAYER* p = game->sides[1].defense_by_position[1];
  ASSERT_NE(p, nullptr);
  static int lines = 0;
  lines = 0;
  auto saved = LINEUP_SERVICES::open_game_line;
  LINEUP_SERVICES::open_game_line = [](PLAYER*, SCHEDULED_GAME*, int kind, int position, bool started, TEAM*) {
    lines += kind == 1 && started ? 10 : 0;
    lines += kind == 2 && position == 1 ? 1 : 0;
  };
  game->start_pitcher_game(p, team(1));
  game->start_pitcher_game(p, team(1));  // a second entry does not repeat the position
  GAME_PLAYER_STATE* st = state(p);
  EXPECT_EQ(st->game_position, 1);
  EXPECT_EQ(st->game_bytes_a[0], 1);
  EXPECT_EQ(st->game_bytes_a[1], 0);
  EXPECT_EQ(st->moved_in_change, 1);
  EXPECT_EQ(st->game_flags[GAME_FLAG_WARMED_UP], 1);
  EXPECT_EQ(lines, 22);
  const PITCHER_FATIGUE f = lineup::fatigue_of(game, p);
  EXPECT_EQ(st->energy, compute_pitch_budget(false, game->get_stamina_factor(true), f, false));
  EXPECT_GT(st->energy, 0);
  LINEUP_SERVICES::open_game_line = saved;
}

TEST_F(PlayerEntryFixture, BatterGetsHisPosition)
{
  game->batting_team = 0;
  PLAYER* shortstop = game->sides[0].defense_by_position[6];
  game->start_batter_game(shortstop);
  EXPECT_EQ(state(shortstop)->game_position, 6);
  EXPECT_EQ(state(shortstop)->game_bytes_a[0], 6);
}

// Check only answers; a real run removes the player and answers false.
TEST_F(PlayerEntryFixture, ForcedReplacements)
{
  game->batting_team = 0;
  game->fielding_team = 1;
  game->pitcher = game->sides[1].defense_by_position[1];
  PLAYER* runner = game->sides[0].defense_by_position[4];
  game->batter = game->sides[0].defense_by_position[5];
  game->runners[1] = runner;
  EXPECT_FALSE(game->replace_unavailable_players(0, true));
  state(runner)->must_leave() = 1;
  EXPECT_TRUE(game->replace_unavailable_players(0, true));
  EXPECT_FALSE(game->replace_unavailable_players(0, false));
  // Taken out of the game and the batting order (a pinch runner, when the
  // bench has one, takes his base).
  ASSERT_NE(game->get_sub_marks(runner, false), nullptr);
  EXPECT_EQ(game->get_sub_marks(runner, false)->removed, 1);
  for (const GAME_LINEUP_SLOT& slot : game->sides[0].batting_order)
    EXPECT_NE(slot.player_id, runner->id);

  // The fielding side: an injured fielder, and no pitcher.
  PLAYER* center = game->sides[1].defense_by_position[8];
  state(center)->must_leave() = 1;
  EXPECT_TRUE(game->replace_unavailable_players(1, true));
  EXPECT_FALSE(game->replace_unavailable_players(1, false));
  EXPECT_EQ(game->sides[1].defense_by_position[8], nullptr);
  game->pitcher = nullptr;
  EXPECT_TRUE(game->replace_unavailable_players(1, true));
  // No batter: the batting side needs one.
  game->batter = nullptr;
  EXPECT_TRUE(game->replace_unavailable_players(0, true));
  game->game_over = 1;
  EXPECT_FALSE(game->replace_unavailable_players(0, true));
}
