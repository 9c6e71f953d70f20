// Pinch hitters and pinch runners of a computer-managed batting side
// (GAME::make_batting_substitutions, game.h block "Pinch hitters and roster
// check"). The operations this decision uses that belong to other parts of
// the game come through PINCH_SERVICES, each with a plain default so the
// decision runs before those parts are linked in.
#pragma once

#include "ruft_types.h"

class GAME;
class LEAGUE;
class PLAYER;
class PTRARRAY;
struct CALENDAR_DATE;

// Team strategy categories read by the pinch decisions.
constexpr int STRATEGY_PINCH_HIT_PITCHERS = 13;  // "PINCH HIT FOR PITCHERS"
constexpr int STRATEGY_PINCH_HIT_BATTERS = 14;   // "PINCH HIT FOR BATTERS"
constexpr int STRATEGY_PINCH_RUNNERS = 15;       // "USE PINCH RUNNERS"
constexpr int STRATEGY_LR_BATTING = 18;          // "L/R BATTING MATCHUPS"

// Position codes of the two kinds of substitute.
constexpr int POSITION_PINCH_HITTER = 11;
constexpr int POSITION_PINCH_RUNNER = 12;

// A player's pinch-hitting settings for a team (his strategy record; the
// signed values read 0 when not set).
struct PINCH_STRATEGY {
  bool override_team = false;
  bool never_pinch_hit = false;
  int ph_min_inning = 0;  // 0 not set
  int ph_tendency = 0;
  int ph_platoon_usage = 0;
  bool save_for_high_leverage_ph = false;
  bool two_way = false;
};
PINCH_STRATEGY get_pinch_strategy(const PLAYER* player, int32 team_id);

struct PINCH_SERVICES {
  // GAME::decide_offense_order: the batting side's orders for the coming
  // pitch. Default: nothing.
  static void (*decide_offense_order)(GAME* game);
  // GAME::has_substitute_for: a bench player can replace one at the
  // position code (0 any hitter). Default: an available bench hitter who is
  // not in the batting order.
  static bool (*has_substitute_for)(const GAME* game, int team, int position, bool flag);
  // GAME::find_substitute: the bench player to take over the position code
  // (11 a pure pinch hitter). Default: the game's own.
  static PLAYER* (*find_substitute)(GAME* game, int team, int position, bool relaxed, PTRARRAY* exclusions);
  // GAME::insert_player_lineup: the player takes the batting slot with the
  // position code. Default: the game's own.
  static void (*insert_player_lineup)(GAME* game, int team, PLAYER* player, int slot, int position);
  // The pitching-change tests of the in-game manager. Defaults: the game's own.
  static bool (*is_pitcher_near_limit)(GAME* game, int team, PLAYER* pitcher);
  static bool (*should_change_pitcher)(GAME* game, int team, PLAYER* pitcher, bool before_inning);
  static bool (*wants_late_inning_reliever)(GAME* game, int team, bool looking_ahead);
  // PLAYER::is_day_to_day. Default: no injury other than day-to-day ones.
  static bool (*is_day_to_day)(const PLAYER* player);
  // PLAYER::get_last_game_date; false when unset. Default: LINEUP_SERVICES::last_played.
  static bool (*last_game_date)(const PLAYER* player, CALENDAR_DATE* date);
  // The player's speed in this game (100 normal). Default: the alignment
  // batter's game speed.
  static int (*game_speed)(const GAME* game, PLAYER* player);
  // The league's kept random number. Default 0.
  static int32 (*league_random_number)(const LEAGUE* league);
  // The developer tools are on (the pinch-runner counter is kept). Default false.
  static bool (*developer_tools_on)();
};

// Database counter of pinch runners put in while the developer tools are
// on (raised under the database lock).
extern int32 pinch_runner_counter;
