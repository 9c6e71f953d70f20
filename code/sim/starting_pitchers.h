// The vocabulary the lineup operations share (positions, pitcher roles,
// fatigue classes, a player's strategy for his team) and the services they
// call that belong to other parts of the program. Each service is a hook with
// a plain default so that games can be set up before those parts exist.
#pragma once

#include "ingame_manager.h"
#include "ruft_types.h"

class CALENDAR_DATE;
class GAME;
class LEAGUE;
class PLAYER;
class PLAYER_STRATEGY_STRUCT;
class SCHEDULED_GAME;
class TEAM;

enum LINEUP_POSITION : int {
  POS_NONE = 0, POS_P = 1, POS_C = 2, POS_1B = 3, POS_2B = 4, POS_3B = 5, POS_SS = 6,
  POS_LF = 7, POS_CF = 8, POS_RF = 9, POS_DH = 10
};

// Pitcher role codes (ROLE_*) are those of ingame_manager.h.

// "SP", "EmSP", ... ; "" for 0 and unknown codes.
const char* pitcher_role_abbreviation(int role);

// Fatigue class 5 (exhausted), 4, 3 or 0 (rested) of a pitcher's readiness
// (starter or reliever) and of a position player's freshness.
int pitcher_fatigue_class(int readiness);
int batter_fatigue_class(int freshness);
constexpr int FATIGUE_EXHAUSTED = 5;

// The packed value PLAYER::get_pitcher_fatigue gives: starter pitch budget
// in bits 0-15, reliever budget in bits 16-31, starter readiness in bits
// 32-39, reliever readiness in bits 40-47.
struct PITCHER_FATIGUE {
  int starter_budget = 0;
  int reliever_budget = 0;
  int starter_readiness = 100;
  int reliever_readiness = 100;
  static PITCHER_FATIGUE unpack(uint64 packed);
  uint64 pack() const;
};

// Roles read from the strategy record (get_pitcher_strategy; 0 without one).
int player_primary_role(const PLAYER* player, const TEAM* team);
int player_secondary_role(const PLAYER* player, const TEAM* team);
// Primary position 1, or a two-way player by his strategy.
bool is_pitcher(const PLAYER* player, const TEAM* team);
bool is_team_rotation_starter(const TEAM* team, int32 player_id);
// The card-mode world, where some rules differ.
bool lineup_card_mode();

// Leader ranks of one category from values in list order (best first):
// rank = 1 + players before with a strictly better value; the walk stops at
// the first player after the fifth whose value is worse than the one before.
// Returns how many ranks were written to ranks (at most count).
int rank_league_leaders(const double* values, int count, bool lower_is_better, int* ranks);
// Stores the leader ranks of the players of a league before a day's games;
// leader_rank_of answers them (0 = unranked) for the games' player states.
void refresh_league_leader_ranks(int32 league_id);
int leader_rank_of(int32 player_id, int category);

// Services of other parts of the program the lineup code calls.
struct LINEUP_SERVICES {
  // PLAYER::get_pitcher_fatigue (packed as PITCHER_FATIGUE). Default: the
  // game state's condition_at_start for both readinesses, budgets from the
  // stamina rating.
  static uint64 (*pitcher_fatigue)(const GAME* game, const PLAYER* player);
  // PLAYER::can_play_today. Default: freshness above 34.
  static bool (*can_play_today)(const GAME* game, const PLAYER* player, int position, int importance);
  // PLAYER::get_usable_pitch_count in a league. Default 3.
  static int (*usable_pitch_count)(const PLAYER* player, const LEAGUE* league);
  // TEAM::get_probable_starter of the next game. Default: null.
  static PLAYER* (*probable_starter)(const TEAM* team);
  // GAME::replace_pitcher and GAME::remove_player (in-game substitutions).
  // Defaults: the pitcher or player leaves his place empty.
  static void (*replace_pitcher)(GAME* game, int team, bool leave_open);
  static void (*remove_player)(GAME* game, int team, PLAYER* player, bool no_replacement);
  // The leverage table lookup; false when the table has no such row.
  static bool (*leverage_index)(int inning, bool home_batting, int outs, bool first, bool second, bool third,
                                int home_score_difference, double* value);
  // PLAYER::open_game_{batting,pitching,fielding}_line: kind 0 batting,
  // 1 pitching, 2 fielding. Default: the player's own operations.
  static void (*open_game_line)(PLAYER* player, SCHEDULED_GAME* scheduled, int kind, int position, bool started,
                                TEAM* team);
  // The league-leader list of a statistic for a sub-league: fills up to max
  // players and values best first; returns the count. Default: none.
  static int (*league_leaders)(LEAGUE* league, int sub_league, int statistic_id, PLAYER** players,
                               double* values, int max);
  // Roster services of the historical lineups. Defaults: add/sign set the
  // team id; detach and leave clear it; transaction and history do nothing.
  static void (*add_player)(TEAM* team, PLAYER* player);
  static bool (*sign_player)(TEAM* team, PLAYER* player);
  static void (*detach_player)(TEAM* team, PLAYER* player);
  static void (*leave_team)(PLAYER* player);
  static void (*team_transaction)(TEAM* team, const char* text);
  static void (*player_history)(PLAYER* player, const char* text);
  // The player's newest game-log entry with a played mark (at position, 0
  // any) and its date; false when there is none. Default: none.
  static bool (*last_played)(const PLAYER* player, int position, CALENDAR_DATE* date);
  // Before a side's lineup is chosen: when the team's human manager is only
  // its general manager and the manager coach keeps full control of
  // lineups, the computer rebuilds the team's active roster, ratings,
  // standard lineups, depth charts and pitching staff. Default: nothing.
  static void (*rebuild_delegated_plans)(TEAM* team);
  // Shown when a side has no starter (outside pool runs); null: trace only.
  static void (*error_message)(const char* text);
  // True while a worker-pool run is active (messages are dropped then).
  static bool (*pool_run_active)();
};
