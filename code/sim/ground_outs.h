// Ground-ball outs and double plays. The ground-out handler decides what the
// defence does with a grounder that ends the plate appearance in an out: the
// plain out at first with the runners moving up, a force at second or third,
// the play at the plate, a double play, or the rare 5-4-3 triple play. The
// double-play attempts name the pivot, give the errors their chance, roll
// once and book either the double play or the fielder's choice that remains.
//
// Decision tree of play_ground_out (S speed class, D difficulty, Z column,
// B depth band, F the fielder; "runners up" is the plain out at first):
//   bases empty          -> odd play, else out at first (kind 4 one in 1,000)
//   < 2 outs, third breaks
//     loaded and F near  -> DP 18 (home, then first)
//     tied bottom 9+, or (first empty or going) and near -> play at the plate
//     close/loaded/near  -> throw-home value roll: DP 18 or the plate
//   < 2 outs, runner on first -> rules 1..10: runners up, DP 25, the 5-4-3
//                            play, DP 23, DP 22/21, else DP 19
//   < 2 outs, first empty -> out at first, or a force at third (17 or 12)
//   2 outs               -> out at first, force at third, or force at second
#pragma once

#include "game.h"
#include "ruft_string.h"
#include "ruft_types.h"

// Kinds of play_double_play (and the first value of play event 1015).
constexpr int DP_HOME_TO_FIRST = 18;      // bases loaded: home, relay to first
constexpr int DP_PIVOT_AT_SECOND = 19;    // to the pivot at second, relay to first
constexpr int DP_FIELDER_TAKES_BAG = 20;  // event value of 19 when the fielder steps on second
constexpr int DP_PIVOT_SIMPLE = 21;       // the same pivot play with a simpler chance
constexpr int DP_FIRST_THEN_SECOND = 22;  // first baseman steps on first, throws to second
constexpr int DP_THIRD_TO_FIRST = 23;     // fielder steps on third, throws to first
constexpr int DP_TRIPLE_PLAY_543 = 24;    // event value of the 5-4-3 play
constexpr int DP_FIRST_TO_SHORT = 25;     // to first, the first baseman throws to the shortstop

// Description codes the ground out leaves in hit_description.
constexpr int GROUND_DESC_HARD_OFF_PITCHER = 2;
constexpr int GROUND_DESC_DIVING = 6;
constexpr int GROUND_DESC_NEAR_FIELDER = 8;
constexpr int GROUND_DESC_SLOW_ROLLER = 9;
constexpr int GROUND_DESC_BARE_HAND = 10;
constexpr int GROUND_DESC_CHARGING = 12;

// Outcome of a double-play attempt.
enum DOUBLE_PLAY_OUTCOME : int {
  DP_OUTCOME_NONE = 0,            // an error ended it, or nothing happened (card mode)
  DP_OUTCOME_FIELDERS_CHOICE = 1, // one out, the batter safe
  DP_OUTCOME_DOUBLE_PLAY = 2,
  DP_OUTCOME_TRIPLE_PLAY = 3,
  DP_OUTCOME_PLAIN_OUT = 4        // an unknown kind counted as a plain ground out
};

// The handler of pa_result 4 (PLAY_HOOKS::result_handlers[4]).
void play_ground_out(GAME* game);
// The description code of the ground ball (hit_description), set only where
// a rule applies; reads fielder, ball_speed_class, play_difficulty,
// ball_zone, ball_location and range_changed_result.
void set_ground_ball_description(GAME* game);
// The throw-home value of a ground ball with the runner on third breaking
// (near: the fielder is the pitcher or catcher or plays in).
int throw_home_value(GAME* game, bool near);

// A double-play attempt of a kind above by the play's fielder; the batter's
// plate appearance is credited. third_holds: the runner on third stays put.
DOUBLE_PLAY_OUTCOME play_double_play(GAME* game, int kind, bool third_holds);
// The 5-4-3 play of a hard grounder to the third baseman at the line: a
// triple play or a double play (or an error).
DOUBLE_PLAY_OUTCOME play_ground_ball_triple_play(GAME* game);

// The fielder at position (3..6) stands beside second base in the current
// infield alignment; false for any other position.
bool is_at_double_play_depth(const GAME* game, int position);
// A fielder's turn-double-play value: his rating x (fielding experience at
// his game position / 200), rounded; the full rating without a position
// 1..9 in the game. 0 without a player.
int turn_double_play_value(const GAME* game, const PLAYER* player);
// The same lowered by 20 in the card mode, then held to 1..200.
int clamped_turn_double_play_value(const GAME* game, const PLAYER* player);

// Services of other parts of the engine; each starts null and a null hook
// does what is noted.
struct GROUND_OUT_SERVICES {
  // An odd play of a kind; true when one was played. Null: none.
  static bool (*run_odd_play)(GAME* game, int kind);
  // The runners' break decision on the ground ball (sets runner_breaks).
  // Null: decide_ground_ball_breaks.
  static void (*decide_breaks)(GAME* game);
  // The league's ground double-play modifier. Null: the league's
  // gdp_modifier (1.0 without a league).
  static double (*double_play_modifier)(const GAME* game);
  // The card-collecting team mode is on. Null: card_mode_game.
  static bool (*card_mode)();
  // A parallel simulation job runs on the worker pool (no error box). Null: false.
  static bool (*parallel_job_running)();
  // The batting team's tagged name for a note. Null: the team's name.
  static RUFT_STRING (*team_name_tag)(const GAME* game, int side);
  // The batter-versus-pitcher record of a plate appearance. Null: nothing.
  static void (*record_batter_vs_pitcher)(GAME* game, PLAYER* batter, int game_type, int32 pitcher_id,
                                          int result);
  // The developer tools are on / a developer tally (under the database's
  // lock). Null: off / nothing.
  static bool (*developer_tools)();
  static void (*developer_tally)(GAME* game, const char* name, int key);
};

constexpr const char* TALLY_GROUND_DOUBLE_PLAYS = "Groundball double plays by fielder";
constexpr const char* TALLY_GROUND_TRIPLE_PLAYS = "Groundball triple plays";

// Installs the ground-out handler (install_play_resolution).
void install_ground_outs();
