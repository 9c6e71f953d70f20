// The runner send question and the run values of baserunning decisions.
//
// A user who runs the offence is asked, on a close play, whether to send the
// runner; the question names the ball's depth, the runner's speed and the
// arm of the fielder who holds the ball. Every decision, whoever takes it,
// is valued in runs against the run expectancy of the bases and outs: the
// runner's baserunning runs (ubr) gain what the outcome beat the expected
// value by, the throwing fielder's arm runs lose half of it (all of it on a
// wild throw).
#pragma once

#include "game.h"
#include "ruft_string.h"

// ---- Run expectancy.

// Runs expected for the rest of the half-inning; base_state = 1 (first) +
// 2 (second) + 4 (third). 0 for a state or outs outside the table.
double run_expectancy(int base_state, int outs);

// The values of one decision from the bases (mask as above), the runner's
// base (0 first, 1 second, 2 third), the outs and the reference values (per
// 100,000).
struct RUN_VALUE_PARTS {
  double hold = 0.0;      // h
  double safe = 0.0;      // f
  double out = 0.0;       // l
  double safe_rate = 0.0; // t
  double attempt_rate = 0.0;  // a
  double expected = 0.0;
};
RUN_VALUE_PARTS compute_run_value_parts(int base_state, int runner_base, int outs, int attempt, int safe_value);
// actual - expected of an outcome: not went (hold), went and safe, went and out.
double run_value_delta(const RUN_VALUE_PARTS& parts, bool went, bool safe);

// The base mask of three runner slots.
int base_state_of(PLAYER* const runners[3]);

// ---- Credits (the baserunning decisions' hooks).

// One decision, with the bases and outs as they stand: delta to the runner's
// ubr, -delta/2 to the arm of the fielder at fielder_position. Nothing when
// the runner is not on base.
void credit_run_value(GAME* game, PLAYER* runner, bool went, bool safe, int attempt, int safe_value,
                      int fielder_position);
// The outfielder's throw went wild: the values from the runners that stood
// when the decision began; actual is the safe value; delta to ubr and the
// whole delta off the arm.
void credit_run_value_on_error(GAME* game, PLAYER* runner, int attempt, int safe_value, int fielder_position,
                               PLAYER* const runners_at_start[3]);
// Adds to the runner's ubr and the fielder's arm on their lines of this game,
// which join the season rows (and so the career) when the game closes.
void add_runner_ubr(GAME* game, PLAYER* runner, double delta);
void add_fielder_arm(GAME* game, PLAYER* fielder, double delta);

// ---- The question.

constexpr const char* RUNNER_SEND_TITLE = "Question";

// The runner sentence's English text of a band (speed above baserunning:
// slow/fast in place of bad/good).
const char* runner_send_runner_text(int band, bool speed_over_baserunning);
// The arm sentence's English text of an arm band ("and" when the arm's shown
// value is at least the runner's, else "but").
const char* runner_send_arm_text(int band, bool and_form);
// The depth sentence of the ball.
const char* runner_send_depth_text(bool very_deep, int flight_class);

// Builds the question for the runner and the destination part (untranslated
// English, for example "round third base and try to score?"). On a game with
// a 3D view it also prepares the view's pause.
void build_send_question(GAME* game, RUFT_STRING& text, const PLAYER* runner, const char* destination);
// Asks the question; true sends the runner. A quick game, or a game without
// a page, sends him without asking.
bool ask_send_question(GAME* game, const RUFT_STRING& text);

// What the question needs of the screens. Each starts null and a null hook
// does what is noted.
struct RUNNER_SEND_SERVICES {
  // The game page asks: refreshes its scoreboard, runs the application loop
  // once, plays the play on to the moment of decision and shows a blocking
  // YES/NO box with the title and text. 1 YES, 0 NO, negative when the game
  // has no page. Null: no page (the runner is sent).
  static int (*ask_user)(GAME* game, const char* title, const char* text);
  // Prepares the 3D view's play for the pause: places the cutoff man's
  // movement when it has none and queues the runner's pause with the lean.
  // Null: nothing.
  static void (*prepare_view_pause)(GAME* game, double lean);
  // The rating display scale. Null: the open world's player rating scale
  // (0 without a world).
  static int (*rating_scale)(const GAME* game);
};

// Installs the question and the credits into the baserunning decisions
// (install_play_resolution).
void install_runner_send();
