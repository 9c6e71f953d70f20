// Replay capture and the per-pitch game services.
//
// After every pitch the game step hands the pitch to the game's replays
// (capture_pitch_replays): the whole-game replay (save_replay), the
// highlight replay (generate_highlights, notable pitches only) and the
// last-pitch replay of a watched game (shown_replay, emptied before each
// capture). One capture (capture_replay_entry) writes the replay's header on
// first use and one GAME_REPLAY_ENTRY: the pitch's play-by-play lines, a
// snapshot of the scoreboard and the bases, the play code and, with a 3D
// view, the pitch's movement. The replay types, their stored form and their
// playback belong to the replay model (game_view.h, GAME_REPLAY::factory).
//
// The per-pitch services (per_pitch_services.cpp): the bullpen warm-up step,
// keeping the day's other running games in step with the watched one, and
// recognising a half-inning in which the pitcher struck out the side.
#pragma once

#include "ruft_types.h"

class GAME;
class GAME_REPLAY;
class WORLD;

// Play codes of a replay entry besides the plate appearance's result (the
// pa_result of a plate appearance that ended on the pitch).
enum REPLAY_PLAY_CODE : int32 {
  REPLAY_PLAY_INTENTIONAL_WALK = -1,
  REPLAY_PLAY_NOTHING = -2,        // nothing on the field changed
  REPLAY_PLAY_SACRIFICE_FLY = -3,
  REPLAY_PLAY_SACRIFICE = -4,
  REPLAY_PLAY_FIELD_CHANGE = -5,   // a run, an error, an out or a runner's move
  REPLAY_PLAY_PICKOFF_FIRST = -6,
  REPLAY_PLAY_PICKOFF_SECOND = -7,
  REPLAY_PLAY_PICKOFF_THIRD = -8
};

// Captures the pitch into one replay slot. A null slot gets a new replay
// (GAME_REPLAY::factory) with its header first; false (nothing captured)
// when no replay can be made or for a null game or slot pointer. The lines
// of pbp_lines are copied, not consumed; the caller empties a last-pitch
// replay before capturing into it.
bool capture_replay_entry(GAME* game, int runs_on_play, GAME_REPLAY** replay, double win_probability_change);

// The play code of the pitch just played as a capture works it out; the
// entry's pitch_result byte goes to *pitch_result_out when given.
int32 compute_replay_play_code(const GAME* game, int runs_on_play, uint8* pitch_result_out);

// Deletes a replay's entries (the header stays; current_entry -1).
void clear_replay_entries(GAME_REPLAY* replay);

// The notable pitch the highlight replay takes: the game is over, or a
// finished plate appearance of a ball put in play, a hit or a strikeout or
// walk that mattered (late runs in a close game, a large swing of the win
// probability, a high leverage, an extra-base hit, several runs).
bool is_highlight_pitch(const GAME* game, int runs_on_play, double win_probability_change);

// The step's captures after a pitch: game_replay while save_replay is set,
// highlights_replay while generate_highlights is set and the pitch is
// notable, shown_replay (emptied first) while the game is watched (sim_output
// clear). Nothing for a quick_sim game.
void capture_pitch_replays(GAME* game, int runs_on_play);

// Outside operations of the capture; null: nothing.
struct REPLAY_CAPTURE_SERVICES {
  // Closes the pitch's 3D movement sequence before it is copied
  // (mode 0, the entry's pitch result, its pitch type).
  static void (*finish_pitch_movement)(GAME* game, int mode, int pitch_result, int pitch_type);
};

// ---- Per-pitch services (per_pitch_services.cpp)

// Bullpen warm-up levels.
constexpr int WARMUP_READY_LEVEL = 14;  // above it a reliever is warmed up
constexpr int WARMUP_MAX_LEVEL = 56;    // above it a reliever tires

// Process-wide switch of the game page: "Automatically sit relievers before
// they tire" (1, the default) or "Full manual control over bullpen warmups"
// (0). Changed only on the application thread between pitches.
struct PER_PITCH_SETTINGS {
  static uint8 auto_sit_relievers;
};

// One warm-up step of both bullpens (away, then home); ten_steps at the
// change of sides. Nothing while the game's warm-up rule is off.
void bullpen_warmup_step(GAME* game, bool ten_steps);

// Runs the day's other running games up to the watched clock time (start
// plus elapsed seconds of this game); finished games are ended, deleted and
// removed from the world's list, which is then topped up. Returns at once
// for game types 4, 7 and 8, for a quick game that is neither page-stepped
// nor watched, and when called from a game being caught up.
void keep_other_games_in_step(GAME* game);

// The current strikeout is the third out of a half-inning whose three outs
// were all strikeouts by this pitcher.
bool struck_out_the_side(const GAME* game);

// Outside services of keep_other_games_in_step, each with a plain default.
struct PER_PITCH_SERVICES {
  // The world of the game (default: its database's world).
  static WORLD* (*get_world)(const GAME* game);
  // Adds the day's remaining games to the running list (default: nothing).
  static void (*top_up_running_games)(WORLD* world);
  // One game step of a game being caught up (default: GAME::step(game, 0)).
  static void (*step_game)(GAME* game);
  // Ends a finished game before it is deleted (default: end_game).
  static void (*finish_game)(GAME* game);
  // The millisecond clock of the pacing stamps (default: get_time_msec).
  static int64 (*time_msec)();
};

// Installs the captures and the per-pitch services into the game step
// (install_play_resolution calls it).
// The final state of a finished game, once, into the whole-game replay.
void capture_final_replay_state(GAME* game);
void install_replay_capture();
