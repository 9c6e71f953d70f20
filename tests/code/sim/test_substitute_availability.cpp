// can_substitute: a side is never left without a legal replacement for a
// hitter, a pitcher or a fielder.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "bullpen.h"
#include "lineup_changes.h"
#include "scheduled_game.h"
#include "test_substitutions_support.h"

namespace {

class SubstituteAvailability : public SubstitutionFixture {
 protected:
  void TearDown() override
  {
    BULLPEN_SERVICES::sp_in_relief_crucial = saved_crucial;
    SubstitutionFixture::TearDown();
  }
  // Every reliever of the side has pitched already.
  void use_up_relievers(int side)
  {
    for (PLAYER* p : created[side])
      if (p->position == 1 && !game->is_rotation_starter(side, p) && game->pitchers_used[side].index_of(p) < 0)
        game->pitchers_used[side].add(p);
  }
  decltype(BULLPEN_SERVICES::sp_in_relief_crucial) saved_crucial = BULLPEN_SERVICES::sp_in_relief_crucial;
};

TEST_F(SubstituteAvailability, KindsOutOfRangeAreFalse)
{
  start_game(false);
  for (int kind : {-1, 11, 12, 40})
    EXPECT_FALSE(can_substitute(game, 0, kind, true)) << kind;
  EXPECT_FALSE(can_substitute(game, 2, 0, true));
  EXPECT_FALSE(can_substitute(nullptr, 0, 0, true));
}

TEST_F(SubstituteAvailability, AnyHitterNeedsAnAvailableBenchPlayer)
{
  start_game(false);
  for (int kind : {0, 10})
    EXPECT_TRUE(can_substitute(game, 0, kind, false)) << kind;
  // Bench players who have appeared do not count, nor do plain pitchers.
  PLAYER* last = bench_player(0, 6);
  keep_bench(0, {last});
  EXPECT_TRUE(can_substitute(game, 0, 0, false));
  game->set_game_flag(last, GAME_FLAG_USED_IN_GAME, true);
  EXPECT_FALSE(can_substitute(game, 0, 0, false));
  EXPECT_FALSE(can_substitute(game, 0, 10, true));
}

TEST_F(SubstituteAvailability, PitcherVacancy)
{
  // A fresh reliever.
  start_game(false);
  EXPECT_TRUE(can_substitute(game, 1, 1, false));
  // A worn reliever counts only in an emergency.
  use_up_relievers(1);
  PLAYER* worn = created[1][5];  // the first reliever
  ASSERT_FALSE(game->is_rotation_starter(1, worn));
  game->pitchers_used[1].remove_at(game->pitchers_used[1].index_of(worn));
  state(worn)->needs_rest = 1;
  EXPECT_FALSE(can_substitute(game, 1, 1, false));
  EXPECT_TRUE(can_substitute(game, 1, 1, true));
  reset();

  // Only rotation members left and starters may not relieve: false, even
  // with the current pitcher spent and emergency set.
  start_game(false);
  use_up_relievers(1);
  team(1)->starters_may_relieve = false;
  BULLPEN_SERVICES::sp_in_relief_crucial = [](const TEAM*) { return false; };
  EXPECT_FALSE(can_substitute(game, 1, 1, true));
  PLAYER* on_mound = game->sides[1].defense_by_position[1];
  state(on_mound)->energy = 100;
  state(on_mound)->pitch_count = 200;
  EXPECT_FALSE(can_substitute(game, 1, 1, true));
  // "YES": with the pitcher spent a starter comes in; with him fresh not.
  team(1)->starters_may_relieve = true;
  EXPECT_TRUE(can_substitute(game, 1, 1, false));
  state(on_mound)->pitch_count = 0;
  EXPECT_FALSE(can_substitute(game, 1, 1, false));
  reset();

  // "Only in Crucial Situations": trailing in the ninth while batting.
  start_game(false, 13, 9);
  use_up_relievers(0);
  team(0)->starters_may_relieve = false;
  BULLPEN_SERVICES::sp_in_relief_crucial = [](const TEAM*) { return true; };
  set_score(2, 3);
  EXPECT_TRUE(can_substitute(game, 0, 1, false));
  set_score(3, 3);  // tied: needs a runner on base
  EXPECT_FALSE(can_substitute(game, 0, 1, false));
  game->runners[0] = at(0, 0);
  EXPECT_TRUE(can_substitute(game, 0, 1, false));
}

TEST_F(SubstituteAvailability, BackupCatcherIsKeptForTheCatchersJob)
{
  struct CASE {
    int type;
    int inning;
    int kind;
    bool answer;
  } cases[] = {
      {GT_REGULAR, 3, 2, false},    // one catcher: not before the ninth
      {GT_EXHIBITION, 3, 2, true},  // in an exhibition he counts
      {GT_REGULAR, 9, 2, true},
      {GT_REGULAR, 3, 3, false},    // nor is he used at first base early
      {GT_ALLSTAR, 3, 3, true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.inning << " " << c.kind);
    start_game(false, 13, c.inning);
    scheduled.game_type = static_cast<uint16>(c.type);
    PLAYER* catcher = bench_player(1, 2);
    ASSERT_NE(catcher, nullptr);
    catcher->value.defensive_value[3] = 60;
    keep_bench(1, {catcher});
    EXPECT_EQ(can_substitute(game, 1, c.kind, false), c.answer);
    reset();
  }
  // Two catchers: one may replace the other.
  start_game(false);
  PLAYER* catcher = bench_player(1, 2);
  PLAYER* spare = make_player(1, 2);
  game->sides[1].game_roster.add(spare);
  game->add_player_state(spare);
  keep_bench(1, {catcher, spare});
  EXPECT_TRUE(can_substitute(game, 1, 2, false));
}

TEST_F(SubstituteAvailability, TiredFielderCountsOnlyInAnEmergencyOrWhenTrailingLate)
{
  struct CASE {
    int inning;
    int visitors, home;
    bool emergency;
    bool answer;
  } cases[] = {
      {3, 0, 0, false, false}, {3, 0, 0, true, true}, {9, 0, 1, false, true},  // visitors trail in the ninth
      {9, 1, 0, false, false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.inning << " " << c.emergency);
    start_game(false, 13, c.inning);
    set_score(c.visitors, c.home);
    PLAYER* shortstop = bench_player(0, 6);
    keep_bench(0, {shortstop});
    state(shortstop)->tired_at_start = 1;
    EXPECT_EQ(can_substitute(game, 0, 6, c.emergency), c.answer);
    reset();
  }
}

TEST_F(SubstituteAvailability, OpenPositionsNeedEnoughQualifiedPlayers)
{
  // Shortstop and second base are open; one bench infielder can fill only one.
  start_game(false);
  const int ss = slot_with_position(1, 6);
  const int second = slot_with_position(1, 4);
  game->sides[1].batting_order[ss].position = 0;
  game->sides[1].batting_order[second].position = 11;
  // The shortstop no longer rates anywhere; the second baseman covers second.
  at(1, ss)->value.defensive_value[6] = 0;
  PLAYER* a = bench_player(1, 6);
  keep_bench(1, {a});
  EXPECT_FALSE(can_substitute(game, 1, 6, false));
  // A second infielder who rates at short makes it.
  PLAYER* b = make_player(1, 6);
  game->sides[1].game_roster.add(b);
  game->add_player_state(b);
  EXPECT_TRUE(can_substitute(game, 1, 6, false));
  // With all positions held, one qualified player is enough.
  reset();
  start_game(false);
  keep_bench(1, {bench_player(1, 6)});
  EXPECT_TRUE(can_substitute(game, 1, 6, false));
}

}  // namespace
