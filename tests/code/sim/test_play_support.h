// Game lines for the play-resolution tests: the players' game batting and
// pitching lines are opened as the set-up's lineup service would (the
// player owns them through his game lists).
#pragma once

#include "batting_stats.h"
#include "game_lineups.h"
#include "pitching_stats.h"
#include "player.h"
#include "starting_pitchers.h"

namespace play_test {

// kind 0 batting, 1 pitching; other kinds (fielding) are kept by the game.
inline void open_game_line(PLAYER* player, SCHEDULED_GAME*, int kind, int, bool, TEAM*)
{
  if (!player)
    return;
  if (kind == 0 && !player->current_game_batting_line) {
    player->current_game_batting_line = new BASIC_BATTING_STATS;
    player->game_batting.add(player->current_game_batting_line);
  } else if (kind == 1 && !player->current_game_pitching_line) {
    player->current_game_pitching_line = new BASIC_PITCHING_STATS;
    player->game_pitching.add(player->current_game_pitching_line);
  }
}

}  // namespace play_test
