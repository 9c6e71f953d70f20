// The step machine of a game: GAME::step moves a game on by one pitch (or an
// event in its place: an automatic intentional walk, a balk, a pickoff throw,
// a weather event) through seven saved states, so that a game can stop after
// any state and resume there. The step keeps the game's books (who bats and
// pitches, count, outs, innings, runs, leads, clock); the outcome of a pitch
// comes from the pitch engine below and the managers' decisions from the
// services below.
#pragma once

#include "game.h"
#include "ruft_types.h"

// The states of GAME::step_state (values outside 1-7 are read as 1).
enum GAME_STEP_STATE : int16 {
  STEP_PRE_PITCH = 1,   // pitching changes and substitutions
  STEP_SNAPSHOT = 2,    // the situation before the pitch
  STEP_DEFENSE = 3,     // the fielding side's orders
  STEP_OFFENSE = 4,     // the batting side's orders
  STEP_PITCH = 5,       // weather, intentional walk, balk, pickoff or pitch
  STEP_AFTER_PLAY = 6,  // runs, leads, win probability, replay
  STEP_NEXT = 7         // end of plate appearance and half-inning, game over
};

// Orders of the fielding side (GAME::defense_order).
enum GAME_DEFENSE_ORDER : int32 {
  DEFENSE_PITCH = 1,
  DEFENSE_PITCH_AROUND = 2,
  DEFENSE_PICKOFF_FIRST = 5,
  DEFENSE_PICKOFF_SECOND = 6,
  DEFENSE_PICKOFF_THIRD = 7,
  DEFENSE_INTENTIONAL_WALK = 8,
  DEFENSE_PITCH_OUT = 10
};

// Outcomes of a pitch as the engine hook reports them (stored in
// PITCH_RECORD::result as the pitch result code).
enum GAME_PITCH_OUTCOME : uint8 {
  PITCH_NONE = 0,
  PITCH_BALL = 1,
  PITCH_CALLED_STRIKE = 2,
  PITCH_SWINGING_STRIKE = 3,
  PITCH_FOUL = 4,
  PITCH_IN_PLAY = 5,
  PITCH_HIT_BY_PITCH = 6
};

// Play-by-play events the step reports.
enum GAME_STEP_EVENT : int32 {
  EVENT_BALK = 1022,
  EVENT_PICKOFF = 1025,
  EVENT_APPEAR_BATTER = 1028,
  EVENT_APPEAR_PITCHER = 1029,
  EVENT_APPEAR_FIELDER = 1030,
  EVENT_GAME_OPENING = 1031,
  EVENT_END_HALF_INNING = 1033,
  EVENT_START_HALF_INNING = 1034,
  EVENT_EXTRA_INNING_RUNNER = 1040
};

// Clock seconds the step adds.
constexpr int32 STEP_SECONDS_SHORT_EVENT = 25;  // automatic walk, pickoff throw safe
constexpr int32 STEP_SECONDS_LONG_EVENT = 45;   // balk, pickoff out
constexpr int32 STEP_SECONDS_CHANGE_SIDES = 150;

// A team's runs stop here; the run past it ends the game.
constexpr int STEP_MAX_RUNS = 250;
// From this season an intentional walk throws no pitch.
constexpr int STEP_AUTOMATIC_WALK_SEASON = 2017;

// A test engine of pitches and plays. Every hook starts null; a game runs
// without them (each plate appearance then ends through
// end_plate_appearance). Once install_play_resolution() has run, the step
// throws and processes every pitch with the play resolution instead
// (process_play.h).
struct GAME_PITCH_ENGINE {
  // The pre-pitch decisions: play_code from the orders and the count.
  // Null: play_code 1.
  static void (*pre_pitch_decisions)(GAME* game, bool behind_in_count);
  // The batting side's orders (steal, bunt, hit-and-run) into
  // offense_order. Null: order 1.
  static void (*offense_decisions)(GAME* game);
  // Chooses and throws the pitch into the record (kind, location, speed).
  // Null: no pitch is thrown; the plate appearance ends through
  // end_plate_appearance.
  static void (*choose_pitch)(GAME* game, PITCH_RECORD* pitch);
  // The pitch's outcome (a GAME_PITCH_OUTCOME) once thrown. Null: in play.
  static int (*pitch_result)(GAME* game, const PITCH_RECORD* pitch);
  // Resolves a ball put in play: runners (GAME::advance_runner,
  // GAME::put_batter_on_base), outs (GAME::add_out, GAME::put_batter_out),
  // pa_over. Null: the batter is out.
  static void (*ball_in_play)(GAME* game);
  // Ends the plate appearance in one event when no pitch engine is
  // installed (the same tools as ball_in_play). Null: the batter is out.
  static void (*end_plate_appearance)(GAME* game);
};

// Services of the managers, the play-by-play and the screens that the step
// calls. Null: the plain behaviour noted.
struct GAME_STEP_SERVICES {
  // A play-by-play event (balk, pickoff, half-inning, extra runner). Null:
  // nothing.
  static void (*play_event)(GAME* game, int32 event, int32 value);
  // The fielding side's pre-pitch management when the computer makes its
  // substitutions, after the pitching-change check: the reliever
  // (GAME::choose_new_pitcher) and the substitution pass
  // (GAME::make_substitutions). Default: those; null: nothing.
  static void (*fielding_management)(GAME* game, int team);
  // The batting side's pinch hitters and runners. Default:
  // GAME::make_batting_substitutions; null: nothing.
  static void (*batting_management)(GAME* game, int team);
  // The fielding side's alignment choice. Null: GAME::choose_defensive_alignment.
  static void (*defensive_alignment)(GAME* game);
  // The computer orders an intentional walk now. Null: GAME::wants_intentional_walk.
  static bool (*wants_intentional_walk)(GAME* game);
  // A pinch hitter for an empty batting slot (inserted into the lineup);
  // null result: none. Default: GAME::find_substitute and
  // GAME::insert_player_lineup at position 11; null hook: none.
  static PLAYER* (*find_pinch_hitter)(GAME* game, int team, int slot);
  // End-of-game credits and news, once per game. Null: nothing.
  static void (*run_credits)(GAME* game);
  // The team results of the finished game, right after the credits (end_game
  // still records them for a game whose step did not). Null: nothing.
  static void (*team_results)(GAME* game);
  static void (*post_game_news)(GAME* game);
  // The replay captures of every pitch, before its play-by-play lines are
  // cleared (runs_on_play: the runs of this pitch). Null: nothing.
  static void (*capture_replays)(GAME* game, int runs_on_play);
  // The game's final state, added once to the whole-game replay when the
  // game is over (before the credits). Null: nothing.
  static void (*capture_final_state)(GAME* game);
  // The live-score catch-up after every pitch. Null: GAME_DELAY_HOOKS::update_live_scores.
  static void (*update_live_scores)(GAME* game);
  // The league's extra-inning runner rule: 0 none, 1 except playoff games,
  // 2 always, 3 only spring training. Null: 0.
  static int (*extra_inning_rule)(const GAME* game);
  // The pitcher's balk tendency (added to a 50 % coin). Null: 0.
  static int (*balk_tendency)(const GAME* game, const PLAYER* pitcher);
  // A runner's in-game speed and stealing rating. Null: 100 and 100.
  static void (*runner_ratings)(const GAME* game, const PLAYER* runner, int* speed, int* stealing);
  // The pitcher's hold rating and balk rating. Null: 0 and 0.
  static void (*pitcher_ratings)(const GAME* game, const PLAYER* pitcher, int* hold, int* balk);
  // The engine setting of a key ("GAME_BALK_FREQUENCY", ...). Null: 100.
  static int (*engine_setting)(const char* key);
  // The odd play of a pickoff throw to first with a lone runner who is
  // going: he breaks for second and is caught in a rundown or steals the
  // base. True when it happened (no throw is made then). Null: none.
  static bool (*pickoff_odd_play)(GAME* game);
  // A runner picked off first booked as caught stealing at second. Null:
  // nothing.
  static void (*picked_off_caught_stealing)(GAME* game, PLAYER* runner);
};

// Stores a suspended game (the scheduled game's in_progress set) in the open
// saved game's folder; nothing without one.
void save_suspended_game(GAME* game);
