// A game in progress for the substitution tests: both sides set up with
// their lineups, the home side in the field, and a check that a side's
// lineup is legal while the game runs.
#pragma once

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "substitutions.h"
#include "test_game_lineups_fixture.h"

class SubstitutionFixture : public LineupFixture {
 protected:
  // Visitors bat, the home side fields; inning, score and the next batters
  // as given.
  void start_game(bool dh, int fielders = 13, int inning = 3)
  {
    make_roster(0, 5, 4, fielders);
    make_roster(1, 5, 4, fielders);
    make_game(dh);
    set_up_side(0);
    set_up_side(1);
    for (int s = 0; s < 2; ++s) {
      PLAYER* sp = game->sides[s].defense_by_position[1];
      game->pitchers_used[s].add(sp);
      if (GAME_PLAYER_STATE* st = state(sp)) {
        st->game_position = 1;
        st->started_game = 1;
      }
      for (const GAME_LINEUP_SLOT& slot : game->sides[s].batting_order)
        if (PLAYER* p = game->lookup_player(slot.player_id)) {
          state(p)->game_position = slot.position;
          game->slot_history[s][&slot - game->sides[s].batting_order].add(p);
        }
    }
    game->batting_team = 0;
    game->fielding_team = 1;
    game->fresh_start = 0;
    game->inning_start = 0;
    game->control_substitutions[0] = game->control_substitutions[1] = 0;
    scheduled.innings = static_cast<uint8>(inning);
    game->pitcher = game->sides[1].defense_by_position[1];
  }

  // Drops the game and the made players' lists so that a table case can
  // start a new one.
  void reset()
  {
    delete game;
    game = nullptr;
    created[0].clear();
    created[1].clear();
  }

  // The depth chart's defensive substitute at a position, in every kind.
  void set_defensive_sub(int side, int position, PLAYER* p)
  {
    for (int kind = 0; kind < 4; ++kind)
      team(side)->depth_charts[kind][position].slots[2].player_id = p ? p->id : 0;
  }

  void set_score(int visitors, int home)
  {
    scheduled.runs0 = static_cast<uint8>(visitors);
    scheduled.runs1 = static_cast<uint8>(home);
  }

  PLAYER* at(int side, int slot) { return game->lookup_player(game->sides[side].batting_order[slot].player_id); }
  int slot_with_position(int side, int position)
  {
    for (int k = 0; k < 9; ++k)
      if (game->sides[side].batting_order[k].position == position)
        return k;
    return -1;
  }
  PLAYER* bench_player(int side, int position)
  {
    for (PLAYER* p : created[side])
      if (p->position == position && !game->is_in_batting_order(side, p->id) &&
          p != game->sides[side].defense_by_position[1])
        return p;
    return nullptr;
  }
  // The side's bench of position players is cut to the ones kept.
  void keep_bench(int side, std::vector<PLAYER*> keep)
  {
    PTRARRAY& roster = game->sides[side].game_roster;
    for (PLAYER* p : created[side])
      if (p->position != 1 && !game->is_in_batting_order(side, p->id) &&
          std::find(keep.begin(), keep.end(), p) == keep.end() && roster.index_of(p) >= 0)
        roster.remove_at(roster.index_of(p));
  }
  PLAYER* free_reliever(int side)
  {
    for (PLAYER* p : created[side])
      if (p->position == 1 && !game->is_rotation_starter(side, p) && game->pitchers_used[side].index_of(p) < 0)
        return p;
    return nullptr;
  }

  // Empty when the side's lineup is legal during play, else what is wrong.
  std::string play_fault(int side)
  {
    const GAME_SIDE& s = game->sides[side];
    const bool dh = game->dh_in_use[side] != 0;
    PLAYER* pitcher = s.defense_by_position[1];
    if (!pitcher)
      return "no pitcher";
    std::set<int32> ids;
    std::set<int> positions;
    for (const GAME_LINEUP_SLOT& slot : s.batting_order) {
      if (slot.player_id == 0)
        return "empty slot";
      if (!ids.insert(slot.player_id).second)
        return "player twice";
      if (!positions.insert(slot.position).second)
        return "position twice: " + std::to_string(slot.position);
      PLAYER* p = game->lookup_player(slot.player_id);
      const GAME::SUB_PLAYER_MARKS* m = game->get_sub_marks(p, false);
      if (m && m->removed)
        return "removed player back in the lineup";
      if (slot.position >= 1 && slot.position <= 10 && s.defense_by_position[slot.position] != p)
        return "defence differs at " + std::to_string(slot.position);
    }
    for (int pos = dh ? 2 : 1; pos <= (dh ? 10 : 9); ++pos)
      if (!positions.count(pos))
        return "position missing: " + std::to_string(pos);
    if (dh && ids.count(pitcher->id))
      return "pitcher bats with a DH";
    if (!dh && s.batting_order[game->pitcher_batting_slot[side]].player_id != pitcher->id)
      return "pitcher's slot wrong";
    return "";
  }
};
