// End of a finished game: the one place where a game leaves its traces
// outside the game object (league totals, outputs, replays, rotations,
// suspensions, the players' game records, the teams' results and the
// scheduled game's played mark). The caller deletes the game afterwards.
#pragma once

#include "game.h"

// Closes a game whose game_over is set; a game not over, or one already
// ended, is left alone.
void end_game(GAME* game);

// The team results of the game (update_team_results: results lists,
// standings, streaks, wear, series) unless recorded for this game already.
void record_game_results(GAME* game);

// Operations of other subsystems that end_game calls (null: nothing).
// The player's own end-of-game clean-up (fatigue, streaks, ...).
extern void (*player_end_game_cleanup_hook)(PLAYER* player, GAME* game);
// Rebuilds the team's rotation (slot -1: keep the next starter).
extern void (*team_auto_set_rotation_hook)(TEAM* team, int slot);
// Takes the players generated for this game off the team and deletes them.
extern void (*team_remove_temporary_players_hook)(TEAM* team, bool all);
// Gate revenue of the home team for this game (null: 0).
extern int32 (*game_gate_revenue_hook)(GAME* game);

// Clears the player's per-game records: the game line pointers and the
// display records of this game.
void clear_game_records(PLAYER* player);
