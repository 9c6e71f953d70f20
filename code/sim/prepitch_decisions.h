// The computer manager's pre-pitch orders for the batting side: hit and
// run, steals of second, third and home, double steals, run and hit, bunts
// for a hit, sacrifices and squeezes, decided once per pitch into
// GAME::offense_order. The decisions themselves are GAME members (game.h,
// block "Pre-pitch decisions"):
//
//   decide_offense_order()              the batting side's order of this pitch
//   adjust_steal_factor(r, kind, f)     count, outs and speed scaling of a
//                                       steal's frequency (shared with the
//                                       steal resolution)
//   is_batter_better_than_on_deck(m)    the batter against the on-deck man
//
// Every draw comes from the calling thread's generator, so a game repeats
// for the same seed. A side whose offense the user directs is never decided
// for: the installed hooks ask GAME::is_computer_deciding first.
#pragma once

#include "ruft_types.h"

class GAME;
class PLAYER;

// Orders of the batting side (GAME::offense_order), the game page's buttons.
enum OFFENSE_ORDER : int32 {
  OFFENSE_SWING_AWAY = 1,
  OFFENSE_TAKE_PITCH = 2,      // the user's only
  OFFENSE_BUNT = 3,            // "Bunt for Hit" with the bases empty
  OFFENSE_SQUEEZE = 4,
  OFFENSE_SAFETY_SQUEEZE = 5,
  OFFENSE_STEAL_SECOND = 6,
  OFFENSE_STEAL_THIRD = 7,
  OFFENSE_STEAL_HOME = 8,
  OFFENSE_DOUBLE_STEAL = 9,
  OFFENSE_SEND_FORCED = 11,    // the user's only
  OFFENSE_HIT_AND_RUN = 12,
  OFFENSE_RUN_AND_HIT = 13
};

// Kinds of GAME::adjust_steal_factor; any other kind leaves the factor alone.
constexpr int STEAL_FACTOR_SECOND = 1;
constexpr int STEAL_FACTOR_THIRD = 2;

// A manager's strategic approach (0: the team has no manager).
enum MANAGER_APPROACH : int {
  APPROACH_NONE = 0,
  APPROACH_CONVENTIONAL = 1,
  APPROACH_SABERMETRIC = 2,
  APPROACH_SMALLBALL = 3,
  APPROACH_UNORTHODOX = 4,
  APPROACH_TACTICIAN = 5
};

// A player's running values in this game (his speed, stealing and
// baserunning ratings divided by one plus his running injury effect) and
// his catcher arm.
struct GAME_RUNNING_VALUES {
  int speed = 0;
  int stealing = 0;
  int baserunning = 0;
  int catcher_arm = 0;
};
// Zeroes for no player; the hook's answer when set, else the stored ratings.
GAME_RUNNING_VALUES get_game_running_values(const GAME* game, const PLAYER* player);

// The batting side's manager as the decisions see him: approach and the
// stored number whose remainder modulo 7 varies his behaviour.
struct OFFENSE_MANAGER {
  int approach = APPROACH_NONE;
  int32 number = 0;
};
// The hook's answer when set; else a team with a manager id is a
// conventional manager, and the number is the alignment manager number.
OFFENSE_MANAGER get_offense_manager(const GAME* game, int team);

// What the decisions read of other parts of the game, each with a plain
// default so that the decisions run before those parts are linked in.
struct PREPITCH_SERVICES {
  // The in-game running values. Null: the stored running ratings and
  // catcher arm, the running ones divided by one plus the running injury
  // effect of PA_RATING_SERVICES::injury_effect.
  static GAME_RUNNING_VALUES (*running_values)(const GAME* game, const PLAYER* player);
  // The team's manager. Null: see get_offense_manager.
  static OFFENSE_MANAGER (*offense_manager)(const GAME* game, int team);
};

// The developer counter a squeeze order raises (PA_RATING_SERVICES::count,
// only while GAME_SETUP_SERVICES::developer_tools answers true).
constexpr const char* PREPITCH_SQUEEZE_COUNTER = "Squeeze Ordered: ";

// The engine factor "GAME_BUNTING_SUCCESS" (100 normal) through the step's
// engine-setting service.
int prepitch_bunting_success();

// The batting side's decision for a hook: decide_offense_order when the
// computer makes the batting side's offensive decisions, else nothing.
void decide_offense_order_if_computer(GAME* game);

// Sets GAME_PITCH_ENGINE::offense_decisions and the pinch-hitter pass's
// PINCH_SERVICES::decide_offense_order to decide_offense_order_if_computer,
// and GAME_STEP_SERVICES::runner_ratings to the game speed and stealing of
// get_game_running_values.
void install_prepitch_decisions();
