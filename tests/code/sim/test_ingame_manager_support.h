// Small situations for the in-game manager's tests: a game between the
// fixture's teams (visitors 1-5, home 6-10) with helpers that set the score,
// the inning, the runners, pitchers and their strategy records.
#pragma once

#include <memory>

#include "ingame_manager.h"
#include "player_subrecords.h"
#include "test_game_fixture.h"

class ManagerFixture : public GameFixture {
 protected:
  void SetUp() override
  {
    GameFixture::SetUp();
    game.reset(make_game());
    game->fresh_start = 0;
    game->manager_rules = INGAME_MANAGER_RULES();
  }
  void TearDown() override
  {
    game.reset();
    GAME::manager_find_substitute_hook = nullptr;
    GameFixture::TearDown();
  }

  // A new game; the players lose the hands and positions earlier cases gave.
  void reset_game()
  {
    game.reset();
    for (int id = 1; id <= 12; ++id) {
      player(id)->position = 0;
      player(id)->bats = player(id)->throws = 0;
    }
    game.reset(make_game());
    game->fresh_start = 0;
    game->manager_rules = INGAME_MANAGER_RULES();
  }
  void set_score(int away, int home)
  {
    scheduled.runs0 = static_cast<uint8>(away);
    scheduled.runs1 = static_cast<uint8>(home);
  }
  // Inning and half: top (visitors bat) or bottom (home team bats).
  void set_half(int inning, bool top)
  {
    scheduled.innings = static_cast<uint8>(inning);
    game->batting_team = top ? 0 : 1;
    game->fielding_team = top ? 1 : 0;
  }
  // Runners by base: "1-3" puts runners on first and third ("" none).
  void set_runners(const char* bases)
  {
    for (int b = 0; b < 3; ++b)
      game->runners[b] = nullptr;
    for (const char* s = bases; *s; ++s)
      if (*s >= '1' && *s <= '3')
        game->runners[*s - '1'] = player(11);
  }
  GAME_PLAYER_STATE* state(int id) { return game->find_player_state(player(id)); }
  int team_of(int id) const { return id <= 5 ? 0 : 1; }
  int32 team_id_of(int id) const { return id <= 5 ? 1 : 2; }

  // A pitcher (primary position 1) with his hand and today's values.
  PLAYER* make_pitcher(int id, int throws, int energy = 50, int condition = 100)
  {
    PLAYER* p = player(id);
    p->position = 1;
    p->throws = static_cast<int8>(throws);
    state(id)->energy = static_cast<int16>(energy);
    state(id)->condition_at_start = static_cast<uint8>(condition);
    return p;
  }
  // His strategy record for his side's team.
  PLAYER_STRATEGY_STRUCT* set_roles(int id, int primary, int secondary = 0, int usage = 1)
  {
    return add_strategy_record(player(id), team_id_of(id), primary, secondary, usage);
  }
  // A game pitching line with bf batters faced.
  BASIC_PITCHING_STATS* give_line(int id, int bf)
  {
    auto* line = new BASIC_PITCHING_STATS;
    line->bf = static_cast<int16>(bf);
    player(id)->game_pitching.add(line);
    player(id)->current_game_pitching_line = line;
    return line;
  }
  // Puts him on the mound for his side, entered in the inning.
  void put_on_mound(int id, int inning_entered = 1)
  {
    const int t = team_of(id);
    game->pitchers_used[t].add(player(id));
    game->sides[t].defense_by_position[1] = player(id);
    state(id)->inning_entered = static_cast<uint8>(inning_entered);
    if (t == game->fielding_team)
      game->pitcher = player(id);
  }
  // A hitter with his side and split values in a batting slot of his team.
  PLAYER* make_hitter(int id, int slot, int bats, int vsl, int vsr, int position = 3)
  {
    PLAYER* p = player(id);
    p->bats = static_cast<int8>(bats);
    p->value.offensive_value_vsl = static_cast<int16>(vsl);
    p->value.offensive_value_vsr = static_cast<int16>(vsr);
    game->sides[team_of(id)].batting_order[slot] = {p->id, static_cast<uint8>(position)};
    if (GAME_PLAYER_STATE* s = state(id))
      s->game_position = static_cast<uint8>(position);
    return p;
  }
  // Every situation cell of a team's strategy grid gets the byte.
  void set_team_strategy(int team, int category, int value)
  {
    for (auto& phase : game->teams[team]->strategy_grid)
      for (auto& cell : phase)
        cell.values[category - 1] = static_cast<int8>(value);
  }

  std::unique_ptr<GAME> game;
};
