// A small world for game tests: one league, two teams, twelve players and
// one scheduled game between the teams.
#pragma once

#include <gtest/gtest.h>

#include "game.h"
#include "substitutions.h"
#include "support/sim_test_support.h"

class GameFixture : public testing::Test {
 protected:
  void SetUp() override
  {
    make_two_team_world(db, scheduled);
    // The real substitution operations, as install_play_resolution sets them.
    install_substitution_services();
    for (int i = 0; i < 12; ++i)
      db.add_player(new PLAYER);
  }
  void TearDown() override { current_database = nullptr; }

  PLAYER* player(int id) { return db.get_player_by_id(id); }

  // A game with players 1-5 on the visitors' roster and 6-10 on the home
  // team's, each with an in-game state.
  GAME* make_game(const GAME_SETTINGS& settings = GAME_SETTINGS())
  {
    auto* game = new GAME(&scheduled, settings, &db, false);
    for (int id = 1; id <= 10; ++id) {
      const int t = id <= 5 ? 0 : 1;
      game->sides[t].game_roster.add(player(id));
      GAME_PLAYER_STATE* state = game->add_player_state(player(id));
      state->game_team_id = state->game_team_id_2 = t + 1;
    }
    return game;
  }

  DATABASE db{"Game Test"};
  SCHEDULED_GAME scheduled;
};
