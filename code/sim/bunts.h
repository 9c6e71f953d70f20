// Bunts: the whole pitch of a bunt order (bunt, squeeze bunt, safety
// squeeze). The batter takes the pitch, misses it, bunts it foul, pops it up
// or puts it on the ground; a ball in play is fielded by the pitcher, the
// catcher or an infielder, who goes for the lead runner, the runner from
// third or the batter at first. The operation moves the runners, credits the
// fielders and closes the plate appearance itself (GAME::resolve_bunt in
// game.h's bunts block, installed as PLAY_HOOKS::resolve_bunt).
//
// Draws come from the calling thread's generator, so the same seed plays
// the same bunt.
#pragma once

#include "game.h"
#include "ruft_types.h"

// The first value of play event 1027 (bunt).
constexpr int BUNT_EVENT_TAKE = 0;     // (0) the batter takes the pitch
constexpr int BUNT_EVENT_MISSED = 1;   // (1, 0 strike / 1 strike three / 2 strikeout DP / 3 strike three, runner play)
constexpr int BUNT_EVENT_FOUL = 2;     // (2, 0 foul / 1 foul on strike three)
constexpr int BUNT_EVENT_GROUND = 3;   // (3, base of the play 0 first / 1 sacrifice / 2 second / 3 third / 4 home, outcome)
constexpr int BUNT_EVENT_POP_UP = 4;   // (4, 0 caught / 1 runner doubled off, base 0..2)

// Second value of the ground-ball event: where the play was made.
constexpr int BUNT_PLAY_AT_FIRST = 0;     // bunt for a hit
constexpr int BUNT_PLAY_SACRIFICE = 1;    // sacrifice with a force in order
constexpr int BUNT_PLAY_AT_SECOND = 2;    // lead runner at second
constexpr int BUNT_PLAY_AT_THIRD = 3;     // lead runner at third
constexpr int BUNT_PLAY_SQUEEZE = 4;      // the runner from third on a squeeze

// Ball locations a bunt goes to.
constexpr int32 BUNT_FOUL_AT_PLATE = 86;
constexpr int32 BUNT_LOCATION_PITCHER = 87;

// The location one step farther from home plate (codes without a deeper
// step, 79..85, 88 and above and negative ones, map to themselves). The
// home-run derby and the 3D movement generator repeat it until a code of 79
// or more (over the fence).
int32 deeper_location(int32 code);

// The bunt resolution as a free function (PLAY_HOOKS::resolve_bunt). False
// without a game.
bool resolve_bunt(GAME* game);

// What the bunt reads of a player.
struct BUNT_PLAYER_VALUES {
  int sacrifice_bunt = 0;  // B, 1..250
  int bunt_for_hit = 0;    // H, 1..250
  int avoid_k = 0;         // K, 1..250
  int intelligence = 0;    // I, personality byte
  int speed = 100;         // S, in-game speed
};

// ---- Stages, usable on their own.

// Who fields a bunt put in play and where it goes (fielder, ball_location,
// and play_random_2 for the depth of some spots): true for a bunt placed
// away from a corner infielder playing back (the pitcher has to field it).
// False without a game.
bool choose_bunt_fielder(GAME* game, const BUNT_PLAYER_VALUES& batter);
// A bunt put in play with the fielder (1..6) and the spot already chosen:
// the pop-up or the play on the ground, the runners, the credits and the
// closed plate appearance, as resolve_bunt plays it. False without a game
// or for another fielder.
bool play_bunt_in_play(GAME* game, int fielder, int32 location, bool placed);
// Defaults: the player's true ratings and his in-game speed; zeros (speed
// 100) without a player.
BUNT_PLAYER_VALUES get_bunt_player_values(const GAME* game, const PLAYER* player);

// The services of other parts of the program the bunt uses. Each starts
// null; a null hook does what is noted.
struct BUNT_SERVICES {
  // Player values. Null: get_bunt_player_values' defaults.
  static void (*player_values)(const GAME* game, const PLAYER* player, BUNT_PLAYER_VALUES* values);
  // The league's "Sac Bunts" modifier. Null: the league's sac_bunt_modifier
  // (1.0 without a league).
  static double (*sac_bunt_modifier)(const GAME* game);
  // The engine modifiers "GAME_BUNTING_SUCCESS" and
  // "GAME_BUNT_FOR_HIT_SUCCESS" (percent). Null: the step's engine setting
  // (100 without one).
  static int (*bunting_success)();
  static int (*bunt_for_hit_success)();
  // The steal resolution of the runners going on a missed bunt; true when a
  // runner play took place. Null: GAME::resolve_steal_attempts(false).
  static bool (*resolve_steal_attempts)(GAME* game);
  // One more sacrifice bunt in the league's tally (game type 1), under the
  // league's totals lock. Null: nothing (the league keeps no such tally yet).
  static void (*league_sacrifice_tally)(GAME* game);
  // The 3D view resets its play animation and prepares the bunt's play.
  // Null: nothing.
  static void (*prepare_3d_play)(GAME* game);
  // The developer tools are on. Null: GAME_SETUP_SERVICES::developer_tools.
  static bool (*developer_tools)();
  // A developer counter (only called while the developer tools are on).
  // Null: nothing.
  static void (*developer_tally)(GAME* game, const char* name, int key);
};

// Developer counter of the bunt outcomes (key: the outcome below).
constexpr const char* TALLY_BUNTS = "Bunt outcomes: ";
enum BUNT_TALLY_KEY : int {
  BUNT_TALLY_TAKE = 0,
  BUNT_TALLY_WALK = 1,
  BUNT_TALLY_MISSED = 2,
  BUNT_TALLY_MISSED_STRIKEOUT = 3,
  BUNT_TALLY_STRIKEOUT_DOUBLE_PLAY = 4,
  BUNT_TALLY_FOUL = 5,
  BUNT_TALLY_FOUL_STRIKEOUT = 6,
  BUNT_TALLY_POP_UP = 7,
  BUNT_TALLY_POP_UP_DOUBLE_PLAY = 8,
  BUNT_TALLY_SQUEEZE_SCORES = 9,
  BUNT_TALLY_SQUEEZE_OUT_AT_PLATE = 10,
  BUNT_TALLY_SQUEEZE_HIT = 11,
  BUNT_TALLY_SQUEEZE_OUT_AT_FIRST = 12,
  BUNT_TALLY_SACRIFICE_ERROR = 13,
  BUNT_TALLY_SACRIFICE_HIT = 14,
  BUNT_TALLY_SACRIFICE = 15,
  BUNT_TALLY_LEAD_ERROR = 16,
  BUNT_TALLY_LEAD_SAFE = 17,
  BUNT_TALLY_LEAD_DOUBLE_PLAY = 18,
  BUNT_TALLY_LEAD_OUT = 19,
  BUNT_TALLY_HIT_ERROR = 20,
  BUNT_TALLY_HIT = 21,
  BUNT_TALLY_HIT_OUT = 22
};

// Installs resolve_bunt as PLAY_HOOKS::resolve_bunt (install_play_resolution).
void install_bunts();
