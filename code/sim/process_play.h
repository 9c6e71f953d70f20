// process_play: what a thrown pitch does. A pitch that continues the plate
// appearance goes to the continuing-pitch handling; one that ends it goes to
// the handler of its result through a table of hooks, whose defaults do the
// plain bookkeeping with the bases, outs and runs operations.
#pragma once

#include "bases_outs.h"
#include "game.h"

// The play of a pitch; true when it produced a play (the plate appearance
// ended, runners moved, a foul fly was dropped or a foul was a long drive).
bool process_play(GAME* game);

// The step's pitch: the redraw check of pa_result, the per-pitch flags, the
// pitch thrown and processed, the ball or strike of a plate appearance that
// goes on, and the end of one that is over (pa_over, times faced). False
// without a batter.
bool play_pitch(GAME* game);
// An intentional walk without a pitch (the whole plate appearance).
void automatic_intentional_walk(GAME* game);
// After a play: the earned-run reconstruction and the runners' inherited
// responsibility (once per play).
void after_play_earned_runs(GAME* game);

// The hooks of the play resolution; the other parts of the engine install
// theirs from their install_<topic>().
struct PLAY_HOOKS {
  using HANDLER = void (*)(GAME* game);
  // The handler of each plate-appearance result (index: the pa_result code).
  // Defaults: strikeout, walk, ground and fly out, single, double, triple,
  // home run, hit by pitch and catcher's interference with plain bookkeeping.
  static HANDLER result_handlers[PA_RESULT_KINDS];
  // A pitch that continues the plate appearance; returns the play flag.
  // Default: false (the step adds the ball or strike).
  static bool (*continue_pitch)(GAME* game);
  // A bunt order's whole pitch; returns the play flag. Default: the pitch
  // is treated as a swing.
  static bool (*resolve_bunt)(GAME* game);
  // The ball-in-play set-up (batted ball, fielder and difficulty, retrieving
  // outfielder). Default: a ball-in-play out becomes a ground out or a fly
  // out by a coin.
  static void (*set_up_ball_in_play)(GAME* game);
  // The range and wind checks with their bookkeeping. Default: nothing.
  static void (*range_and_wind_checks)(GAME* game);
  // New players on the field are introduced (watched games).
  static void (*introduce_new_players)(GAME* game);
  // The in-game injury check of a player (kind 0 pitching).
  static void (*check_in_game_injury)(GAME* game, PLAYER* player, int kind);
  // The pitch thrown: pitch_result and the current pitch. Default: a plain
  // pitch that fits pa_result.
  static void (*throw_pitch)(GAME* game);
  // The plate appearance's result drawn into pa_result. Default: a plain
  // draw from fixed rates.
  static void (*decide_pa_result)(GAME* game, bool behind_in_count, int mode);
  // Developer tally of ball-in-play results (only with developer tools on).
  static void (*tally_ball_in_play)(GAME* game);
  // The error-report message of an internal inconsistency.
  static void (*report_error)(const char* text);
};

// Installs the hooks above that this part owns (the defaults) and the play
// resolution into the game step; called by install_play_resolution.
void install_process_play();
// The play resolution is installed: the step throws pitches with
// PLAY_HOOKS::throw_pitch and processes them with process_play.
bool play_resolution_installed();
// Puts every hook above back to its plain default (the plain engine: plain
// pitches, fixed result rates, plain handlers); the step keeps using the
// play resolution when it is installed (tests).
void reset_play_hooks();
// The step goes back to its own engine hooks (GAME_PITCH_ENGINE); tests.
void uninstall_play_resolution();

// The plain handlers (the defaults of result_handlers).
void plain_strikeout(GAME* game);
void plain_walk(GAME* game);
void plain_ground_out(GAME* game);
void plain_fly_out(GAME* game);
void plain_single(GAME* game);
void plain_double(GAME* game);
void plain_triple(GAME* game);
void plain_home_run(GAME* game);
void plain_hit_by_pitch(GAME* game);
void plain_catcher_interference(GAME* game);
// A hit of 1-4 bases: runners forced ahead by the batter's bases.
void plain_hit(GAME* game, int bases);
