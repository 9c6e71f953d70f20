// Fielding and throwing errors. Every play in which a fielder handles the
// ball asks, in this order, whether he fumbles it (check_fielding_error),
// whether his throw is wild (check_throwing_error) and whether the fielder
// taking the throw drops it (check_dropped_throw). A check that finds an
// error carries the whole play out itself (error event, runners, batter on
// base, error charged, plate appearance credited) and returns true; the
// calling play then stops. False leaves the game untouched (only random
// draws are used up).
#pragma once

#include "game.h"
#include "ruft_types.h"

// Base codes of a throw (3 is home).
constexpr int THROW_TO_FIRST = 0;
constexpr int THROW_TO_SECOND = 1;
constexpr int THROW_TO_THIRD = 2;
constexpr int THROW_TO_HOME = 3;

// Play event 1017's first value: how the error came about.
constexpr int ERROR_KIND_FIELDING = 0;
constexpr int ERROR_KIND_THROWING = 1;
constexpr int ERROR_KIND_DROPPED_THROW = 3;
constexpr int ERROR_KIND_CATCHER_THROW = 6;  // catcher's throw on runners alone

// The fielder at position (1..9) fumbles the ball. Called first in every
// fielding play.
bool check_fielding_error(GAME* game, int position);
// The fielder at position throws wildly to base (0 first .. 3 home).
// batter_play: the batter is running and reaches on the error; false for
// throws on runners alone (a catcher's throw on a steal). credit_pa: credit
// the plate appearance at the end. Outfielders (7..9) get the outfield
// throwing-error check of the baserunning decisions instead.
bool check_throwing_error(GAME* game, int position, int base, bool batter_play, bool credit_pa);
// The fielder at receiver drops the throw from thrower at base.
bool check_dropped_throw(GAME* game, int receiver, int thrower, int base);
// The three checks of an assisted play in their order: the fielder's
// fumble, his throw to base (batter_play true, credit_pa true) and the
// receiver's drop. True when one of them found (and completed) an error.
bool check_play_errors(GAME* game, int thrower, int receiver, int base);

// The chance of one check: an error when a uniform integer in 1..scale is at
// most value x percent / 100, or else when a uniform 1..10,000 comes out 1.
// possible false: the check cannot find an error (no draw is made).
struct ERROR_CHANCE {
  bool possible = false;
  int value = 0;
  int scale = 1;
  int percent = 100;
};
// The chances the checks above roll, computed without drawing.
ERROR_CHANCE fielding_error_chance(const GAME* game, int position);
ERROR_CHANCE throwing_error_chance(const GAME* game, int position, int base, bool batter_play);
ERROR_CHANCE dropped_throw_chance(const GAME* game, int receiver, int thrower, int base);
// The roll of a possible chance.
bool roll_error(const ERROR_CHANCE& chance);

// What the checks read of a fielder (his ratings 1..250, higher better, and
// his state in the game).
struct ERROR_FIELDER_VALUES {
  int infield_error = 125;
  int outfield_error = 125;
  int catcher_ability = 125;
  int catcher_arm = 125;
  int experience = 200;        // fielding experience at the position, 0..200
  int natural_rating = 200;    // position rating without the experience factor
  int fatigue = 100;           // 100 rested
  bool card_player = false;    // a card of the card-collecting team mode
};

// The services the checks use from other parts of the engine. Each starts
// null; a null hook does what is noted.
struct FIELDING_ERROR_SERVICES {
  // The outfield throwing-error check of the baserunning decisions
  // (position 7..9, base). Null: no error.
  static bool (*outfield_throwing_error)(GAME* game, int position, int base);
  // A fielder's values at a position. Null: the player's ratings, his
  // fielding experience, his natural position rating and his condition.
  static void (*fielder_values)(const GAME* game, const PLAYER* player, int position, ERROR_FIELDER_VALUES* values);
  // The league's error factor of a position 1..9. Null: 1.0.
  static double (*error_factor)(const GAME* game, int position);
  // The league's average position rating at a position. Null: 0.
  static int (*average_position_rating)(const GAME* game, int position);
  // The engine modifiers (integer percentages, 100 neutral). Null: 100.
  static int (*fielding_error_frequency)();
  static int (*throwing_error_frequency)();
  // The card-collecting team mode is on. Null: off.
  static bool (*card_mode)();
  // The developer tools are on. Null: off.
  static bool (*developer_tools)();
  // A developer tally (only called with the developer tools on), under the
  // database's lock: a named counter with a key. Null: nothing.
  static void (*developer_tally)(GAME* game, const char* name, int key);
};

// Tally names of the developer counters.
constexpr const char* TALLY_LOW_FATIGUE_CATCH = "Low Fatigue error_catch: ";
constexpr const char* TALLY_LOW_FATIGUE_THROW = "Low Fatigue error throw: ";
constexpr const char* TALLY_FIELDING_ERRORS = "Fielding errors by position";
constexpr const char* TALLY_THROWING_ERRORS = "Throwing errors by position";

// Installs the checks' defaults (install_play_resolution).
void install_fielding_errors();
