// Constructed rosters for the lineup tests: a league, two teams and players
// made to measure (pitchers with roles, fielders rated at their position),
// with a game between the teams whose rosters hold them.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game.h"
#include "game_lineups.h"
#include "starting_pitchers.h"
#include "substitutions.h"
#include "support/sim_test_support.h"

class LineupFixture : public testing::Test {
 protected:
  void SetUp() override
  {
    make_two_team_world(db, scheduled, "Visitors", "Homers");
    // The real substitution operations, as install_play_resolution sets them.
    install_substitution_services();
    league()->use_of_openers = 0;
    scheduled.day = 10;
    scheduled.month = 6;
    scheduled.year = 2026;
  }
  void TearDown() override
  {
    delete game;
    game = nullptr;
    current_database = nullptr;
  }

  TEAM* team(int side) { return db.get_team(side + 1); }
  LEAGUE* league() { return db.world->get_league(3); }

  // A new player of the side's team; pitchers get primary and secondary
  // roles in their strategy record.
  PLAYER* make_player(int side, int position, int primary_role = 0, int secondary_role = 0)
  {
    auto* p = new PLAYER;
    db.add_player(p);
    p->position = static_cast<uint8>(position);
    p->team_id = side + 1;
    p->throws = 1;
    p->bats = 1;
    p->ratings.pitching_misc.stamina = 60;
    p->value.offensive_value = static_cast<int16>(position == 1 ? 200 : 1000 - 10 * position);
    p->value.pitching_value = static_cast<int16>(position == 1 ? 900 : 100);
    p->value.overall_value = p->value.offensive_value;
    if (position >= 2 && position <= 9) {
      p->value.defensive_value[position] = 150;
      p->value.defensive_value_talent[position] = 150;
    }
    add_strategy_record(p, side + 1, primary_role, secondary_role);
    created[side].push_back(p);
    return p;
  }

  // A roster of the side: rotation starters (role 1), relievers (role 5)
  // and fielders at 2,3,...,9,2,3,... . Standard lineups name the first
  // eight fielders at their positions (and the ninth as DH when present).
  void make_roster(int side, int starters, int relievers, int fielders)
  {
    TEAM* t = team(side);
    for (int i = 0; i < starters; ++i) {
      PLAYER* p = make_player(side, 1, ROLE_STARTER);
      if (i < 6)
        t->rotation[i] = p->id;
    }
    t->rotation_size = static_cast<int8>(std::min(starters, 6));
    t->next_starter = 1;
    for (int i = 0; i < relievers; ++i)
      make_player(side, 1, ROLE_MIDDLE_RELIEF);
    std::vector<PLAYER*> field;
    for (int i = 0; i < fielders; ++i)
      field.push_back(make_player(side, 2 + i % 8));
    for (int kind = 0; kind < 4; ++kind) {
      LINEUP& l = t->lineups[kind];
      l = LINEUP();
      for (int i = 0; i < 8 && i < fielders; ++i) {
        l.spots[i].player_id = field[i]->id;
        l.spots[i].position = static_cast<int8>(field[i]->position);
      }
      if (kind >= 2 && fielders > 8) {
        l.spots[8].player_id = field[8]->id;
        l.spots[8].position = 10;
      }
    }
  }

  // The game with the created players on the rosters, each with a state.
  GAME* make_game(bool dh)
  {
    GAME_SETTINGS settings;
    settings.designated_hitter = dh ? 1 : 0;
    delete game;
    game = new GAME(&scheduled, settings, &db, false);
    for (int side = 0; side < 2; ++side)
      for (PLAYER* p : created[side]) {
        game->sides[side].game_roster.add(p);
        GAME_PLAYER_STATE* st = game->add_player_state(p);
        st->game_team_id = st->game_team_id_2 = side + 1;
      }
    return game;
  }

  GAME_PLAYER_STATE* state(PLAYER* p) { return game->find_player_state(p); }

  // Starter check, lineup choice and preparation, then the starter into the
  // pitcher's slot: what the game set-up does for a side.
  bool set_up_side(int side)
  {
    const bool ok = game->check_starting_pitcher(side, true);
    game->select_game_lineup(side);
    game->prepare_lineup(side, false, false);
    game->fill_pitcher_slot(side);
    return ok;
  }

  // Empty when the side's lineup is legal, else what is wrong.
  std::string lineup_fault(int side)
  {
    const GAME_SIDE& s = game->sides[side];
    PLAYER* sp = s.defense_by_position[1];
    if (!sp || s.starting_pitcher_id != sp->id)
      return "starter not in place";
    std::set<int32> ids;
    std::set<int> positions;
    for (const GAME_LINEUP_SLOT& slot : s.batting_order) {
      if (slot.player_id == 0)
        return "empty slot";
      if (!ids.insert(slot.player_id).second)
        return "player twice";
      if (!positions.insert(slot.position).second)
        return "position twice";
      PLAYER* p = game->lookup_player(slot.player_id);
      if (!p || s.game_roster.index_of(p) < 0)
        return "player off the roster";
      if (slot.position >= 2 && s.defense_by_position[slot.position] != p)
        return "defence differs from batting order";
    }
    const bool dh = game->dh_in_use[side] != 0;
    for (int pos = dh ? 2 : 1; pos <= (dh ? 10 : 9); ++pos)
      if (!positions.count(pos))
        return "position missing";
    if (dh && ids.count(sp->id))
      return "starter bats with a DH";
    if (!dh && game->pitcher_batting_slot[side] >= 0 &&
        s.batting_order[game->pitcher_batting_slot[side]].player_id != sp->id)
      return "pitcher's slot without the starter";
    return "";
  }

  DATABASE db{"Lineup Test"};
  SCHEDULED_GAME scheduled;
  std::vector<PLAYER*> created[2];
  GAME* game = nullptr;
};
