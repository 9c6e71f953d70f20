// Stolen-base attempts on a pitch that does not put the ball in play (the
// called-off steal, steals of second, third and home, the double steal, the
// catcher's wild throw, defensive indifference and the strike-out double
// play), the bookkeeping of one stolen base or caught stealing, and the rare
// plays the regular resolution never produces (odd plays). The GAME
// operations resolve_steal_attempts and steal_success_value are declared in
// game.h's steals block.
#pragma once

#include "game.h"
#include "ruft_types.h"

class COACH;

// Kinds of steal_success_value and bases of record_steal_attempt.
constexpr int STEAL_SECOND = 1;
constexpr int STEAL_THIRD = 2;
constexpr int STEAL_HOME = 3;

// Batting orders that start runners (GAME::offense_order).
constexpr int ORDER_STEAL_SECOND = 6;
constexpr int ORDER_STEAL_THIRD = 7;
constexpr int ORDER_STEAL_HOME = 8;
constexpr int ORDER_DOUBLE_STEAL = 9;
constexpr int ORDER_SEND_FORCED = 11;
constexpr int ORDER_HIT_AND_RUN = 12;
constexpr int ORDER_RUN_AND_HIT = 13;
// The fielding side's pitch out (GAME::defense_order).
constexpr int ORDER_PITCH_OUT = 10;

// The narration's steal event (1021): first value.
constexpr int STEAL_EVENT_CALLED_OFF = 4;
// The play remark after a stolen base (event 1035).
constexpr int STEAL_PLAY_REMARK = 12;
// The narration of the threat of a steal: the estimate above this.
constexpr int STEAL_THREAT_VALUE = 850;

// Streak kind of successful steals (BASES_SERVICES::update_streak).
constexpr int STREAK_SUCCESSFUL_STEALS = 15;
// Record event of a stolen base and of the appeal out
// (BASES_SERVICES::check_game_records).
constexpr int RECORD_STOLEN_BASE = -5;
constexpr int RECORD_OTHER_AT_BAT = -2;

// Kinds of run_odd_play.
enum ODD_PLAY_KIND : int {
  ODD_HIDDEN_BALL = 0,        // hidden-ball trick at third
  ODD_MISSED_FIRST = 1,       // batter out on appeal for missing first
  ODD_SINGLE_RUNDOWN = 2,     // line-drive single to right, batter in a rundown
  ODD_RUNNER_RUNDOWN = 3,     // runner from second caught between second and third
  ODD_PICKOFF_RUNDOWN = 4     // picked off first, breaks for second
};
// Seconds of the pickoff rundown.
constexpr int32 ODD_PLAY_PICKOFF_SECONDS = 120;

// One odd play of a kind at the one moment it can happen; true when it
// happened (the caller then skips its own handling of the play). False when
// the game is over, the draw misses, its situation is not there or the kind
// is unknown (nothing changed).
bool run_odd_play(GAME* game, int kind);

// Books one stolen base (caught false) or caught stealing of runner at base
// (1 second, 2 third, 3 home): the catcher's lines and the game's counts
// (unless skip_catcher: a pickoff), the pitcher's lines, the runner's short,
// game and total batting lines with his share of the win-probability change,
// the side's counts and the streak of successful steals. other_runner: the
// second runner of a successful double steal (shares the stolen base's win
// probability; his lines get a stolen base too); null for none. Nothing
// without a runner.
void record_steal_attempt(GAME* game, PLAYER* runner, int base, bool caught, PLAYER* other_runner,
                          bool skip_catcher);

// The services the steals use from other parts of the program; each starts
// null and a null hook does what is noted.
struct STEAL_SERVICES {
  // The running rating of a base coach (120 neutral). Null: 120.
  static int (*coach_running)(const COACH* coach);
  // The batting team's base coach (0 first-base coach, 1 third-base coach).
  // Null: the team's coach id of the role in the database's coach list
  // (none for id 0 or unknown).
  static COACH* (*base_coach)(const GAME* game, int which);
  // The league's "Stealing Bases" tendency (-2..2). Null: the league's
  // stealing_bases (0 without a league).
  static int (*stealing_tendency)(const GAME* game);
  // The league's "Stolen Base Success %" modifier. Null: the league's
  // sb_success_modifier (1.0 without a league).
  static double (*success_modifier)(const GAME* game);
  // The engine modifier "GAME_STEALING_SUCCESS". Null: the step's engine
  // setting (100 without one).
  static int (*stealing_success)();
  // The card-collecting team mode is on. Null: GAME_SETUP_SERVICES::card_mode.
  static bool (*card_mode)();
  // The developer tools are on. Null: GAME_SETUP_SERVICES::developer_tools.
  static bool (*developer_tools)();
  // A developer counter (only called while the developer tools are on).
  // Null: nothing.
  static void (*developer_tally)(GAME* game, const char* name, int key);
};

// Developer counter names.
constexpr const char* TALLY_STEALS = "Steals: ";           // key: kind*10 + caught
constexpr const char* TALLY_STEAL_CALLED_OFF = "Steals called off: ";
constexpr const char* TALLY_STEAL_INDIFFERENCE = "Defensive indifference: ";
constexpr const char* TALLY_STEAL_WILD_THROW = "Steal wild throws: ";
constexpr const char* TALLY_STRIKEOUT_DOUBLE_PLAY = "Strike-out double plays: ";
constexpr const char* TALLY_ODD_PLAYS = "Odd plays: ";     // key: the kind

// Installs the steals into CONTINUE_PITCH_HOOKS::steal_attempt and
// BASES_SERVICES::steal_on_pitch, run_odd_play into the odd-play hooks of
// the ground outs, hits and baserunning, and the pickoff at first (its
// rundown and its caught stealing) into the game step's services
// (install_play_resolution).
void install_steals();
