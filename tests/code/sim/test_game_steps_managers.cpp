// Whole games through the step machine with the computer managers at work:
// pitching changes and pinch hitters happen, and every lineup stays legal
// after each change.
#include <set>
#include <string>

#include "batting_stats.h"
#include "pitching_stats.h"
#include "starting_pitchers.h"
#include "test_game_steps_fixture.h"

using namespace step_test;

namespace {

// Without a designated hitter: fielders 2-9 bat first to eighth, the
// starting pitcher ninth.
void lineup_without_dh(GAME* game, int team, bool)
{
  GAME_SIDE* side = game->get_side(team);
  for (int slot = 0; slot < 8; ++slot) {
    auto* player = static_cast<PLAYER*>(side->game_roster.get(slot + 1));
    side->batting_order[slot].player_id = player->id;
    side->batting_order[slot].position = static_cast<uint8>(slot + 2);
  }
  side->batting_order[8].player_id = side->starting_pitcher_id;
  side->batting_order[8].position = 1;
  game->pitcher_batting_slot[team] = 8;
}

// Balls in play as the fixture's engine, with hits charged to the pitcher
// (the managers read them).
void ball_in_play_with_hits(GAME* game)
{
  if (get_thread_rng()->uniform(0, 99) < 70) {
    game->put_batter_out();
    return;
  }
  single(game);
  if (game->pitcher && game->pitcher->current_game_pitching_line)
    ++game->pitcher->current_game_pitching_line->ha;
}

// The game's batting and pitching lines (the managers read them), owned by
// the player's lists.
void open_line(PLAYER* player, SCHEDULED_GAME* scheduled, int kind, int, bool, TEAM*)
{
  const int32 id = scheduled ? scheduled->game_id : 0;
  if (kind == 0 && !player->current_game_batting_line) {
    auto* line = new BASIC_BATTING_STATS;
    line->game_id = id;
    player->game_batting.add(line);
    player->current_game_batting_line = line;
  } else if (kind == 1 && !player->current_game_pitching_line) {
    auto* line = new BASIC_PITCHING_STATS;
    line->game_id = id;
    player->game_pitching.add(line);
    player->current_game_pitching_line = line;
  }
}

GAME_SETTINGS settings_without_dh(SCHEDULED_GAME* game)
{
  GAME_SETTINGS settings = dh_settings(game);
  settings.designated_hitter = 0;
  return settings;
}

// What one side's lineup looked like and who has left it.
struct SIDE_WATCH {
  std::set<int32> in_game;  // batting order and mound now
  std::set<int32> removed;  // were in, left: may not come back
  int pitchers = 0;
  int pinch_hitters = 0;
};

std::set<int32> lineup_of(const GAME* game, int team)
{
  std::set<int32> ids;
  const GAME_SIDE* side = game->get_side(team);
  for (const GAME_LINEUP_SLOT& slot : side->batting_order)
    if (slot.player_id != 0)
      ids.insert(slot.player_id);
  if (const PLAYER* p = side->defense_by_position[1])
    ids.insert(p->id);
  return ids;
}

}  // namespace

class GameStepsManagersTest : public StepGameFixture {
 protected:
  void SetUp() override
  {
    StepGameFixture::SetUp();
    for (int t = 0; t < 2; ++t) {
      for (int k = 0; k < 8; ++k)
        player(t * 10 + k + 2)->position = static_cast<uint8>(k + 2);
      add_reserves(t, 6, 6);
    }
    GAME_SETUP_SERVICES::select_game_lineup = lineup_without_dh;
    GAME_SETUP_SERVICES::sim_settings = settings_without_dh;
    install_pitch_engine();
    GAME_PITCH_ENGINE::ball_in_play = ball_in_play_with_hits;
    saved_open_line = LINEUP_SERVICES::open_game_line;
    LINEUP_SERVICES::open_game_line = open_line;
  }
  void TearDown() override
  {
    LINEUP_SERVICES::open_game_line = saved_open_line;
    StepGameFixture::TearDown();
  }
  void (*saved_open_line)(PLAYER*, SCHEDULED_GAME*, int, int, bool, TEAM*) = nullptr;

  // Nine batters in nine slots, nobody twice; the fielding side covers
  // each position 1-9 once, with the pitcher batting for himself.
  static void expect_legal(const GAME* game, int team, bool fielding)
  {
    const GAME_SIDE* side = game->get_side(team);
    std::set<int32> batters;
    int held[13] = {};
    for (const GAME_LINEUP_SLOT& slot : side->batting_order) {
      EXPECT_NE(slot.player_id, 0);
      EXPECT_TRUE(batters.insert(slot.player_id).second) << "player " << slot.player_id << " bats twice";
      if (slot.position <= 12)
        ++held[slot.position];
    }
    if (!fielding)
      return;
    for (int pos = 1; pos <= 9; ++pos)
      EXPECT_EQ(held[pos], 1) << "position " << pos;
    EXPECT_EQ(held[10] + held[11] + held[12], 0);
    const PLAYER* mound = side->defense_by_position[1];
    ASSERT_NE(mound, nullptr);
    EXPECT_EQ(batters.count(mound->id), 1u);
  }

  void watch(const GAME* game, SIDE_WATCH* sides)
  {
    for (int t = 0; t < 2; ++t) {
      SIDE_WATCH& w = sides[t];
      const std::set<int32> now = lineup_of(game, t);
      for (int32 id : now) {
        EXPECT_EQ(w.removed.count(id), 0u) << "removed player " << id << " came back";
        if (!w.in_game.count(id)) {
          const GAME_SIDE* side = game->get_side(t);
          if (side->defense_by_position[1] && side->defense_by_position[1]->id == id)
            ++w.pitchers;
          for (const GAME_LINEUP_SLOT& slot : side->batting_order)
            if (slot.player_id == id && slot.position == 11)
              ++w.pinch_hitters;
        }
      }
      for (int32 id : w.in_game)
        if (!now.count(id))
          w.removed.insert(id);
      w.in_game = now;
    }
  }
};

TEST_F(GameStepsManagersTest, ManagersChangePitchersAndPinchHitWithLegalLineups)
{
  int changes = 0;
  int pinch_hitters = 0;
  for (uint32 seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    scheduled.clear();
    scheduled.innings = 1;
    scheduled.game_id = static_cast<int32>(seed);
    for (int t = 0; t < 2; ++t)
      for (int32 id : team(t)->active_roster)
        if (PLAYER* p = id ? player(id) : nullptr) {
          p->current_game_batting_line = nullptr;
          p->current_game_pitching_line = nullptr;
        }
    get_thread_rng()->seed(seed);
    GAME* game = set_up();
    SIDE_WATCH sides[2];
    for (int t = 0; t < 2; ++t) {
      sides[t].in_game = lineup_of(game, t);
      expect_legal(game, t, true);
    }
    for (int guard = 0; !game->game_over && guard < 20000; ++guard) {
      // The pre-pitch work (changes and substitutions) once, then the pitch.
      GAME::step(game, STEP_PRE_PITCH);
      watch(game, sides);
      expect_legal(game, game->fielding_team, true);
      expect_legal(game, game->batting_team, false);
      if (testing::Test::HasFailure())
        break;
      GAME::step(game, 0);
      watch(game, sides);
    }
    ASSERT_TRUE(game->game_over);
    for (const SIDE_WATCH& w : sides) {
      changes += w.pitchers;
      pinch_hitters += w.pinch_hitters;
    }
    delete game;
    if (testing::Test::HasFailure())
      break;
  }
  EXPECT_GT(changes, 0);
  EXPECT_GT(pinch_hitters, 0);
}
