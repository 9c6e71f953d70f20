// Small queries the lineup operations of GAME share: a player's readiness,
// freshness, fielding at a position, availability and freedom for a side,
// and the hand of the pitcher a side expects to face.
#pragma once

#include "game.h"
#include "starting_pitchers.h"

namespace lineup {

// Weights of a position's defence (index = position code) in the defence
// improvement of a prepared lineup.
extern const double POSITION_WEIGHT[11];

// The player's in-game state, made when he has none.
GAME_PLAYER_STATE* state_of(GAME* game, PLAYER* player);
PITCHER_FATIGUE fatigue_of(const GAME* game, const PLAYER* player);
int starter_readiness(const GAME* game, const PLAYER* player);
int reliever_readiness(const GAME* game, const PLAYER* player);
// condition_now of the game state (100 without one).
int freshness(const GAME* game, const PLAYER* player);
// Defence at a position counting experience (the game state's rating, else
// the player's defensive value); raw: the talent value.
int position_rating(const GAME* game, const PLAYER* player, int position, bool raw = false);
bool available(const GAME* game, int team, const PLAYER* player, int position, bool rest_rule, bool injury_check);
bool on_roster(const GAME* game, int team, const PLAYER* player);
// Not in the side's batting order and not its starter.
bool is_free(const GAME* game, int team, const PLAYER* player);
bool is_injured(const PLAYER* player);
// 2 when the pitcher the side expects to face throws left, else 1.
int expected_opposing_hand(const GAME* game, int team, bool with_opener_lineups_rule);
// Index 0-3 of the standard lineup and depth chart: vs RHP, vs LHP, each +2
// with a DH.
int lineup_kind(int hand, bool dh);
// The side's strategy threshold: the player's own value, else the team's.
int bench_fatigue(const PLAYER* player, const TEAM* team, int which);  // 0 bat, 1 SP, 2 RP

// Adds a position code to the player's positions of this game, at the first
// free entry, unless it repeats the entry before it.
void append_position_played(GAME_PLAYER_STATE* st, int position);
// Batting order slot 0-8 of the player with this id in a 9-slot order; -1
// when he does not bat (or for id 0).
int slot_of(const GAME_LINEUP_SLOT* order, int32 id);
// The pattern with the first occurrence of token replaced by value (null: "").
RUFT_STRING fill_token(const char* pattern, const char* token, const char* value);

}  // namespace lineup
