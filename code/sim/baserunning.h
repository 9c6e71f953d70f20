// Baserunning decisions: after a ball in play has moved the runners by the
// bases the hit gives, the lead runner may try for one more base (after a
// single the runners now on second and third, after a double the runner now
// on third), and on a caught fly ball the runners tag up. advance_base_close
// decides for one runner whether he tries, whether he is safe, what the
// trailing runner does on the throw and who throws, and books the result
// with the bases, outs and runs operations. The caller raises play event
// 1039 (runner holds) when it returns false.
//
// Draws come from the calling thread's generator, so the same seed plays the
// same decision.
#pragma once

#include "game.h"
#include "ruft_string.h"
#include "ruft_types.h"

// ---- The decision.

// The runner on base (0 first, 1 second, 2 third) may take one more base.
// True when he went (safe or out) or the play ended otherwise; false when he
// holds (also with three outs, a game already won, a missing runner, or a
// base and result the decision does not cover).
bool advance_base_close(GAME* game, int base);

// Blends an attempt value a toward its reference b by a percent c (10 returns
// a unchanged).
int blend_aggressiveness(int a, int b, int c);

// The safe value (per 100,000, at most 98,000) of the runner against the
// fielder who holds the ball; base (the reference value) is updated the same
// way. coach_rating: the base coach's running rating, negative without one.
// No runner: returns base unchanged.
int runner_safe_value(GAME* game, const PLAYER* runner, int& base, int percent, int depth, bool use_oa,
                      int coach_rating);

// A second look at a safe play: false when the reference's square misses,
// else the safe roll again. True marks the play as close.
bool second_look(GAME* game, int safe, int ref, bool use_oa);

// The relay man: the first baseman (3) for a ball beyond the outfield codes,
// one off the left side or an extra-base hit; else the cutoff man.
int choose_cutoff(const GAME* game);

// The outfielder at pos throws wildly to base (3 home, 2 third). On a wild
// throw it moves the runners, charges the error and returns true.
bool outfield_throw_error(GAME* game, int pos, int base);

// ---- Pure parts, usable on their own.

// The extra-base factor of the league's "Baserunning XB% (20 - 80)" value:
// 1.0 at 42; a value outside 20..80 counts as 40.
double extra_base_factor(int xb_percent);
// RV: round((speed + 2 x baserunning) / 3).
int running_value(int speed, int baserunning);
// E: the fielder's arm, or (experience + 200) / 2 when his experience at the
// position is 199 or less (not in the card mode's tournament level).
int effective_arm(int arm, int experience, bool card_level);
// Dp: the ball's depth for the runners.
int runner_ball_depth(const GAME* game);
// The outfield throwing-error value d before the chance is drawn: 260 - the
// error rating (+ card adjustment), the experience and games rules (skipped
// when skip_experience), the condition rule.
int outfield_throw_error_value(int error_rating, int card_adjustment, bool skip_experience, int experience,
                               int games, int condition);

// ---- Values, texts and codes.

// Play event 1020's throw kinds.
constexpr int BASERUN_THROW_NONE = 0;
constexpr int BASERUN_THROW = 1;
// Play event 1017's first value for an outfielder's wild throw.
constexpr int BASERUN_ERROR_KIND = 5;
// runner_remark values of a good baserunning play.
constexpr int BASERUN_REMARK_A = 15;
constexpr int BASERUN_REMARK_B = 16;

constexpr const char* BASERUN_WRONG_BASE_TEXT = "Wrong base in advance_base_close!";
// The question parts of the cases (translated by the question's builder).
constexpr const char* BASERUN_QUESTION_SCORE = "round third base and try to score?";
constexpr const char* BASERUN_QUESTION_TAG_THIRD = "tag up from third base and try to score?";
constexpr const char* BASERUN_QUESTION_ROUND_SECOND = "round second base and try for third base?";
constexpr const char* BASERUN_QUESTION_TAG_SECOND = "tag up from second base and try for third base?";
constexpr const char* BASERUN_QUESTION_TAG_FIRST = "tag up from first base and try for second base?";

// Engine settings (engine.cfg, percent, 100 neutral).
constexpr const char* SETTING_XB_THIRD_FREQUENCY = "GAME_EXTRA_BASE_FROM_THIRD_FREQUENCY";
constexpr const char* SETTING_XB_THIRD_SUCCESS = "GAME_EXTRA_BASE_FROM_THIRD_SUCCESS";
constexpr const char* SETTING_XB_SECOND_FREQUENCY = "GAME_EXTRA_BASE_FROM_SECOND_FREQUENCY";
constexpr const char* SETTING_XB_SECOND_SUCCESS = "GAME_EXTRA_BASE_FROM_SECOND_SUCCESS";
constexpr const char* SETTING_TAGUP_FIRST_FREQUENCY = "GAME_TAGUP_FIRST_FREQUENCY";
constexpr const char* SETTING_TAGUP_FIRST_SUCCESS = "GAME_TAGUP_FIRST_SUCCESS";
constexpr const char* SETTING_TAGUP_SECOND_FREQUENCY = "GAME_TAGUP_SECOND_FREQUENCY";
constexpr const char* SETTING_TAGUP_SECOND_SUCCESS = "GAME_TAGUP_SECOND_SUCCESS";
constexpr const char* SETTING_TAGUP_THIRD_FREQUENCY = "GAME_TAGUP_THIRD_FREQUENCY";
constexpr const char* SETTING_TAGUP_THIRD_SUCCESS = "GAME_TAGUP_THIRD_SUCCESS";

// Developer tally names (only with the developer tools on).
constexpr const char* TALLY_BASERUNNING_DECISIONS = "Baserunning decisions by case and outcome";
constexpr const char* TALLY_OUTFIELD_THROWING_ERRORS = "Outfield throwing errors by position";

// What the decisions read of a player (in-game values).
struct BASERUNNING_PLAYER_VALUES {
  int speed = 100;
  int baserunning = 100;
  int outfield_arm = 100;
  int infield_arm = 100;    // also the relay arm
  int catcher_arm = 100;
  int outfield_error = 125;
};
BASERUNNING_PLAYER_VALUES get_baserunning_player_values(const GAME* game, const PLAYER* player);
// The arm of the fielder at a position (outfield arm 7..9, catcher arm 2,
// infield arm otherwise) before the experience rule; 0 without a player.
int fielder_arm(const GAME* game, int position);

// The question asked of the user (the runner send question): the runner,
// the case's question part; true sends him.
struct BASERUNNING_SEND_QUESTION {
  const PLAYER* runner = nullptr;
  const char* destination = nullptr;
};

// Services of other parts of the engine; each starts null and a null hook
// does what is noted.
struct BASERUNNING_SERVICES {
  // Player values. Null: the stored ratings with the in-game speed.
  static void (*player_values)(const GAME* game, const PLAYER* player, BASERUNNING_PLAYER_VALUES* values);
  // A fielder's experience (0..200), games at the position and condition
  // (0..100). Null: his stored experience, 0 games, his condition now.
  static void (*position_values)(const GAME* game, const PLAYER* player, int position, int* experience,
                                 int* games, int* condition);
  // The running rating of the batting side's base coach (0 first-base
  // coach, 1 third-base coach); negative without one. Null: no coach.
  static int (*coach_running)(const GAME* game, int which);
  // Asks the user whether to send the runner. Null: sent, as the computer
  // would send him.
  static bool (*ask_send_question)(GAME* game, const BASERUNNING_SEND_QUESTION& question);
  // The run-value credit of one decision (attempt and safe reference values
  // per 100,000, the fielder's position). Null: nothing.
  static void (*credit_run_value)(GAME* game, PLAYER* runner, bool went, bool safe, int attempt, int safe_value,
                                  int fielder_position);
  // The credit when the outfielder's throw went wild, from the runners that
  // stood when the decision began. Null: nothing.
  static void (*credit_run_value_on_error)(GAME* game, PLAYER* runner, int attempt, int safe_value,
                                           int fielder_position, PLAYER* const runners_at_start[3]);
  // An odd play of a kind (3 a rundown); true when one was played. Null:
  // none.
  static bool (*run_odd_play)(GAME* game, int kind);
  // The league's "Baserunning XB% (20 - 80)". Null: the league's value (42
  // without a league).
  static int (*baserunning_xb_setting)(const GAME* game);
  // The league's "Sac Flies" and "Outfield Assists" modifiers. Null: the
  // league's (1.0 and 0.3 without a league).
  static double (*sac_fly_modifier)(const GAME* game);
  static double (*outfield_assist_modifier)(const GAME* game);
  // The league's error modifier of a position. Null: the league's.
  static double (*position_error_modifier)(const GAME* game, int position);
  // The game is played at the card mode's tournament level (league level
  // 12 with the card mode on). Null: the league's level and the card mode.
  static bool (*card_level)(const GAME* game);
  // The card league's error adjustment of a position. Null: 0.
  static int (*card_error_adjustment)(const GAME* game, int position);
  // The league's year. Null: the league's season year.
  static int (*league_year)(const GAME* game);
  // A developer tally. Null: nothing.
  static void (*developer_tally)(GAME* game, const char* name, int key);
};

// Installs the decisions into the hits, the fly outs and the fielding
// errors (install_play_resolution).
void install_baserunning();
