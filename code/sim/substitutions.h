// In-game substitutions: the primitives that change a side's lineup while a
// game runs (GAME::change_lineup_defense, insert_player_lineup,
// bring_in_pitcher, replace_pitcher, remove_player, take_out_player) and the
// computer manager's substitution pass (GAME::make_substitutions,
// GAME::fill_position). The GAME members are declared in game.h, block
// "Substitutions"; this header holds their vocabulary and outside services.
#pragma once

#include <vector>

#include "game.h"

// GAME_PLAYER_STATE::game_flags entries kept by the substitutions (saved
// with the game): warming up in the bullpen; entered in a save situation
// (booked as an opportunity, and as a save-situation entry); the tying run
// was near when he entered; a run scored by this runner is unearned.
constexpr int GAME_FLAG_WARMING = 0;
constexpr int GAME_FLAG_SAVE_OPPORTUNITY = 1;
constexpr int GAME_FLAG_SAVE_SITUATION_ENTRY = 2;
constexpr int GAME_FLAG_TYING_RUN_NEAR = 8;
constexpr int GAME_FLAG_UNEARNED = 9;

// Codes of the moves that chose a player in the substitution pass
// (GAME::SUB_PLAYER_MARKS::entry_codes).
enum SUB_ENTRY_CODE : int {
  SUB_CODE_DH = 2,
  SUB_CODE_POOL_PITCHER = 3,
  SUB_CODE_NEW_PITCHER = 4,
  SUB_CODE_CHAIN = 5,
  SUB_CODE_BENCH_DEF_SUB = 6,
  SUB_CODE_OPEN_NO_BENCH = 7,
  SUB_CODE_OPEN_BETTER = 8,
  SUB_CODE_POOL_ABOVE_TENDENCY = 10,
  SUB_CODE_COVER_AND_REPLACE = 11,
  SUB_CODE_POOL_UNCOVERED = 12,
  SUB_CODE_BENCH_UNCOVERED = 13,
  SUB_CODE_FILL_FIRST = 14,
  SUB_CODE_FILL_SECOND = 34,
  SUB_CODE_SPRING = 54,
  SUB_CODE_CHAIN_BENCH = 105,
  SUB_CODE_CONFIRMED = 255
};

// Fill order of uncovered positions: C, SS, CF, 2B, 3B, RF, LF, 1B.
extern const int SUB_FILL_ORDER[8];

// The working state of one substitution pass (not kept after it).
struct GAME::SUBSTITUTION_PASS {
  int side = 0;
  bool covered[11] = {};
  PLAYER* player_at[11] = {};
  int slot_of[11] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  bool placed[11] = {true};  // [0]: slots without a position count as open
  std::vector<PLAYER*> pool;        // in the order, no valid position
  std::vector<PLAYER*> newcomers;   // from the bench, in order chosen
  PLAYER* bench_sub[11] = {};
  PLAYER* lineup_sub[11] = {};
  PLAYER* taken_out = nullptr;  // the double switch's player to take out
  PLAYER* new_pitcher = nullptr;
  int dh_slot = -1;             // the slot of a DH who had to leave
  bool used_dh_at_start = false;

  bool in_pool(const PLAYER* p) const;
  bool is_newcomer(const PLAYER* p) const;
  void drop_from_pool(const PLAYER* p);
};

// Services of other parts of the program the substitutions call. Each is a
// hook with a plain default so that games can be played before those parts
// exist; their own code installs the real operation.
struct SUBSTITUTION_SERVICES {
  // GAME::choose_new_pitcher (the pitching-change logic) and
  // GAME::choose_relief_role for the situation only (8: the closer's spot).
  // Defaults: those operations; tests replace them.
  static PLAYER* (*choose_new_pitcher)(GAME* game, int side);
  static int (*choose_relief_role)(GAME* game, int side);
  // The signed substitution tendency of the team's manager (its bench coach
  // when it has none); false when the team has neither. Default: none.
  static bool (*substitution_tendency)(const GAME* game, const TEAM* team, int* tendency);
  // PLAYER::get_value_at_position. Default: offensive value plus the
  // weighted in-game rating at the position.
  static double (*value_at_position)(const GAME* game, const PLAYER* player, int position);
  // PLAYER::is_day_to_day: his injury lets him play on. Default: no injury
  // beyond day-to-day.
  static bool (*is_day_to_day)(const PLAYER* player);
  // The pitcher may not start (card-mode world rule). Default: false.
  static bool (*may_not_start)(const PLAYER* player);
  // The pitching line of this game is registered from the game's working
  // line (scheduled game and batter side known). Default: nothing.
  static void (*register_pitching_line)(GAME* game, PLAYER* pitcher);
  // Developer counters (specialist entries, defensive-chain fill attempts),
  // raised under the database lock while developer tools are on. Default:
  // nothing.
  static void (*count_developer_event)(int kind);
};
constexpr int SUB_DEV_SPECIALIST_ENTRY = 1;
constexpr int SUB_DEV_FILL_ATTEMPT = 2;

// The depth chart's entries at a position (kind 0-3, position 0-12).
int32 depth_chart_backup(const TEAM* team, int kind, int position);
int32 depth_chart_defensive_sub(const TEAM* team, int kind, int position);

// Installs the substitution operations into the hooks that stand in for
// them elsewhere (LINEUP_SERVICES::replace_pitcher/remove_player,
// GAME::manager_find_substitute_hook); install_play_resolution calls it.
// Calling it again is harmless.
void install_substitution_services();
