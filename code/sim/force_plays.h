// Ground outs and force plays, and the runners who break with a ground ball.
// Each play first gives the fielding and throwing errors their chance (an
// error completes the play there, fielding_errors.h), then decides what the
// runner's speed allows, credits putouts and assists, raises play event 1013
// and records the out. The caller chooses the play and puts the batter on
// first where the play leaves him safe.
#pragma once

#include "game.h"
#include "ruft_types.h"

// Kinds of play_out_at_first.
constexpr int OUT_AT_FIRST_THROWN = 1;      // thrown out (or the first baseman takes it)
constexpr int OUT_AT_FIRST_OFF_PITCHER = 4; // hard grounder off the pitcher, deflected to a fielder
// Kinds of play_force_at_third.
constexpr int FORCE_THIRD_UNASSISTED = 12;  // the third baseman steps on third
constexpr int FORCE_THIRD_THROWN = 17;      // the fielder throws to the third baseman
// Kinds of play_force_at_second: 11..13 the fielder steps on second; 14, 15,
// 16 the second baseman, third baseman, shortstop takes the throw; any other
// kind: receiver as the caller set it (0 or the fielder himself: the
// shortstop, or the second baseman when the shortstop fielded the ball).
constexpr int FORCE_SECOND_UNASSISTED_FIRST = 11;
constexpr int FORCE_SECOND_UNASSISTED_LAST = 13;
constexpr int FORCE_SECOND_TO_SECOND_BASEMAN = 14;
constexpr int FORCE_SECOND_TO_THIRD_BASEMAN = 15;
constexpr int FORCE_SECOND_TO_SHORTSTOP = 16;

// The batter thrown out at first (kind 1), or the grounder off the pitcher
// (kind 4). Callers use kind 4 for one ground out in 1,000 fielded at
// position 4 or above.
void play_out_at_first(GAME* game, int kind);
// The runner from second forced (or tagged) at third.
void play_force_at_third(GAME* game, int kind);
// The runner from first forced at second; first base is left empty.
void play_force_at_second(GAME* game, int kind);
// The fielder throws home to get the runner from third.
void play_at_the_plate(GAME* game);

// Which runners run with a ground ball in the infield: sets runner_breaks.
void decide_ground_ball_breaks(GAME* game);
// The percent the break chances are scaled by: the league's "Baserunning
// XB%" setting against its norm of 42, held to 80..125.
int ground_ball_break_percent(const GAME* game);

// A runner's running value: round((speed + 2 x baserunning) / 3) of his
// in-game ratings; 0 without a runner.
int runner_running_value(const GAME* game, const PLAYER* runner);

// Services of other parts of the engine; null hooks do what is noted.
struct FORCE_PLAY_SERVICES {
  // The league's "Baserunning XB% (20 - 80)" setting. Null: 42.
  static int (*baserunning_xb_setting)(const GAME* game);
  // The developer tools are on / a developer tally. Null: off / nothing.
  static bool (*developer_tools)();
  static void (*developer_tally)(GAME* game, const char* name, int key);
};

constexpr const char* TALLY_PITCHER_COVERS_FIRST = "First-base plays covered by the pitcher";
constexpr const char* TALLY_UNASSISTED_AT_FIRST = "Unassisted plays at first";

// Installs the plays' defaults (install_play_resolution).
void install_force_plays();
