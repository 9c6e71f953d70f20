// The shared availability rule at hitter and pitcher positions; the pitcher
// rules of rest, benching and suspension are in test_ingame_manager.cpp.
#include <gtest/gtest.h>

#include <memory>

#include "ingame_manager.h"
#include "player_subrecords.h"
#include "test_game_fixture.h"

namespace {

class PlayerAvailability : public GameFixture {
 protected:
  void TearDown() override
  {
    GAME::available_at_position_hook = nullptr;
    GameFixture::TearDown();
  }
  static void injure(PLAYER* p, bool day_to_day)
  {
    auto* injury = new PLAYER_INJURY;
    injury->day_to_day = day_to_day ? 1 : 0;
    p->injuries.add(injury);
  }
};

TEST_F(PlayerAvailability, OneRuleForEveryPosition)
{
  enum SETUP { FIT, TIRED, RESTING, USED, PITCHED, HURT, DAY_TO_DAY, DELETED };
  struct CASE {
    const char* name;
    SETUP setup;
    int position;
    bool rest_rule, injury_check, expected;
  };
  const CASE cases[] = {
      {"fit fielder", FIT, 5, true, true, true},
      {"tired fielder, rest checked", TIRED, 5, true, true, false},
      {"tired fielder, rest ignored", TIRED, 5, false, true, true},
      {"resting pitcher", RESTING, 1, true, false, false},
      {"resting pitcher, rest ignored", RESTING, 1, false, false, true},
      {"resting pitcher as a hitter", RESTING, 10, true, false, true},
      {"already in the game", USED, 11, false, false, false},
      {"has pitched", PITCHED, 10, false, false, false},
      {"injured, checked", HURT, 10, true, true, false},
      {"injured, not checked", HURT, 10, true, false, true},
      {"day-to-day, checked", DAY_TO_DAY, 10, true, true, true},
      {"deleted", DELETED, 10, false, false, false},
  };
  for (const CASE& c : cases) {
    std::unique_ptr<GAME> game(make_game());
    PLAYER* p = player(3);
    GAME_PLAYER_STATE* state = game->find_player_state(p);
    switch (c.setup) {
      case FIT: break;
      case TIRED: state->condition_now = 34; break;
      case RESTING: state->needs_rest = 1; break;
      case USED: game->set_game_flag(p, GAME_FLAG_USED_IN_GAME, true); break;
      case PITCHED: game->pitchers_used[0].add(p); break;
      case HURT: injure(p, false); break;
      case DAY_TO_DAY: injure(p, true); break;
      case DELETED: p->set_deleted(true); break;
    }
    EXPECT_EQ(game->is_available_at_position(0, p, c.position, c.rest_rule, c.injury_check, 0), c.expected)
        << c.name;
    game.reset();
    p->clear_injuries();
    p->set_deleted(false);
  }
}

TEST_F(PlayerAvailability, HookDecidesForLineupsAndPitchersAlike)
{
  std::unique_ptr<GAME> game(make_game());
  GAME::available_at_position_hook = [](const GAME*, int, const PLAYER* p, int position, bool, bool, int, bool) {
    return p->id == 2 && position != 1;
  };
  EXPECT_TRUE(game->is_available_at_position(0, player(2), 5, true, true, 0));
  EXPECT_FALSE(game->is_available_at_position(0, player(3), 5, true, true, 0));
  EXPECT_FALSE(game->is_pitcher_available(player(2), 0, false, false, 0, false));
  EXPECT_TRUE(game->is_available_at_position(0, player(2), 10, true, true, 0)) << "lineup code asks the same hook";
  EXPECT_FALSE(game->is_available_at_position(0, nullptr, 5, false, false, 0));
}

}  // namespace
