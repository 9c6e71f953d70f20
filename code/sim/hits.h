// Hits: singles (with the walk-off infield single, the outfielder's error,
// the batter out stretching, the runner hit by the batted ball), doubles and
// triples (ground-rule doubles, out stretching, relays), home runs (inside
// the park or over the fence, the leap at the wall, grand slams, leadoff and
// walk-off notes), and the decision whether runners break with a ball in the
// air, which the fly-out handler uses too.
//
// Draws come from the calling thread's generator, so the same seed plays the
// same hit.
#pragma once

#include "game.h"
#include "ruft_string.h"
#include "ruft_types.h"

// ---- The handlers (PLAY_HOOKS::result_handlers[6..9]).

// A single. forced: every runner moves up only when forced (a bunt single).
void handle_single(GAME* game, bool forced);
void handle_double(GAME* game);
void handle_triple(GAME* game);
void handle_home_run(GAME* game);

// Sets runners_hold and runner_breaks[3] before a ball in the air is played
// out (fly outs, singles, doubles, triples).
void decide_runner_breaks(GAME* game);

// Installs the four handlers (install_play_resolution).
void install_hits();

// ---- Description codes the single leaves in hit_description.
constexpr int HIT_DESC_HARD_OFF_PITCHER = 2;
constexpr int HIT_DESC_SHOESTRING = 3;
constexpr int HIT_DESC_DIVING = 6;
constexpr int HIT_DESC_NEAR_FIELDER = 8;
constexpr int HIT_DESC_SLOW_ROLLER = 9;
constexpr int HIT_DESC_BARE_HAND = 10;
constexpr int HIT_DESC_CHARGING = 12;
constexpr int HIT_DESC_BEAT_THROW = 13;
constexpr int HIT_DESC_BEAT_THROW_DIVING = 14;
// The home run left the park over a leaping outfielder's glove.
constexpr int HIT_DESC_AT_THE_WALL = 1;

// Values of play event 1008 (single).
constexpr int SINGLE_EVENT_CLEAN = 0;
constexpr int SINGLE_EVENT_OUT_STRETCHING = 1;
constexpr int SINGLE_EVENT_FIRST_RUNNER_HIT = 2;
constexpr int SINGLE_EVENT_SECOND_RUNNER_HIT = 3;
constexpr int SINGLE_EVENT_WALK_OFF_INFIELD = 4;
// Value 1 of play event 1017 for an outfielder's error on a single.
constexpr int SINGLE_ERROR_KIND = 4;
// Values of play event 1009 (double).
constexpr int DOUBLE_EVENT_CLEAN = 0;
constexpr int DOUBLE_EVENT_OUT_STRETCHING = 1;
constexpr int DOUBLE_EVENT_GROUND_RULE = 2;
// hit_distance of an inside-the-park home run.
constexpr int32 INSIDE_THE_PARK_DISTANCE = -15;
// Post-game note code of a walk-off hit; manager achievements of a walk-off
// home run and a walk-off grand slam.
constexpr int WALK_OFF_NOTE_CODE = 241;
constexpr int WALK_OFF_HOME_RUN_ACHIEVEMENT = 16;
constexpr int WALK_OFF_GRAND_SLAM_ACHIEVEMENT = 17;

// ---- Pure parts, usable on their own.

// The outfielder's error value of a single before the chance is drawn:
// e = 260 - error rating (+ card adjustment), the experience rules (skipped
// when skip_experience), x1.25 for a hard ball, doubled with runners on, at
// least 10.
int single_outfield_error_value(int error_rating, int card_adjustment, bool skip_experience, int experience,
                                int position_rating, bool hard_ball, bool runners_on);

// The inside-the-park percent of a home run by the formula (fence F in the
// ball's sector, power P, speed S, artificial turf, the league's year),
// before the rules that set it to 0 or 100.
double inside_the_park_formula(int fence, int power, int speed, bool artificial_turf, int year);
// The whole percent rule: 100 when no_home_run or a range-changed low ball,
// 0 for short fences, the formula in 320..470 (0 when the wind or the range
// check decided and the fence is under 420), 100 beyond 470.
double inside_the_park_percent(int fence, int sector, int power, int speed, bool artificial_turf, int year,
                               bool no_home_run, int flight_class, bool range_changed, bool range_checked,
                               bool wind_decided);

// The walk-off sentence of a hit (bases 1 single, 2 double, 3 triple, 4 home
// run) with runs on the play, the fielding team's name tag, the date text,
// the winning and losing runs and the inning: "<walk string> versus the
// <team> on <date> , final score <w>-<l> ( <inning>)." in the forms of each
// hit.
RUFT_STRING walk_off_sentence(int bases, int runs, const RUFT_STRING& team_tag, const RUFT_STRING& date,
                              int winner_runs, int loser_runs, int inning);

// ---- What the hits read of the players and the other parts of the engine.

struct HIT_PLAYER_VALUES {
  int speed = 100;                // in-game speed
  int baserunning = 0;            // in-game baserunning
  int baserunning_rating = 0;     // running_ratings_baserunning (byte)
  int power = 100;                // game-time power
  int outfield_arm = 100;         // in-game outfield arm
  int outfield_range = 100;       // current outfield range
  int outfield_error = 100;       // current outfield error rating
  int infield_error = 100;        // current infield error rating
  int personality_type = 0;
};
HIT_PLAYER_VALUES get_hit_player_values(const GAME* game, const PLAYER* player);

// Each hook starts null; a null hook does what is noted.
struct HITS_SERVICES {
  // Player values. Null: the stored ratings and the in-game speed.
  static void (*player_values)(const GAME* game, const PLAYER* player, HIT_PLAYER_VALUES* values);
  // A fielder's fielding experience (0..200) and in-game rating (0..200) at
  // a position. Null: his stored experience and the in-game position rating.
  static void (*position_values)(const GAME* game, const PLAYER* player, int position, int* experience,
                                 int* rating);
  // The baserunning decision whether the runner on base tries for the next
  // base on a hit; true when he goes (the decision moves him itself). The
  // baserunning decisions install advance_base_close (baserunning.h) here.
  // Null: he holds where the forced advance put him.
  static bool (*advance_base_close)(GAME* game, int base);
  // An odd play of a kind; true when one was played. Null: none.
  static bool (*run_odd_play)(GAME* game, int kind);
  // A game achievement of the player (kind 0 grand slam, 1 walk-off, 2
  // leadoff home run). Null: nothing.
  static void (*add_game_achievement)(GAME* game, PLAYER* player, int kind, const RUFT_STRING& text,
                                      int32 league_id);
  // The batter-versus-pitcher record of a plate appearance. Null: the
  // ground outs' service (GROUND_OUT_SERVICES), else nothing.
  static void (*record_batter_vs_pitcher)(GAME* game, PLAYER* batter, int game_type, int32 pitcher_id,
                                          int result);
  // The batter's game line against the fielding team. Null: "".
  static RUFT_STRING (*batter_game_line)(GAME* game, PLAYER* batter, int fielding_side);
  // A team's tagged name. Null: the ground outs' service, else the team's
  // name.
  static RUFT_STRING (*team_name_tag)(const GAME* game, int side);
  // The database's game mode. Null: 0.
  static int (*database_game_mode)(const GAME* game);
  // The league's per-position error adjustment of the card mode. Null: 0.
  static int (*card_error_adjustment)(const GAME* game, int position);
  // The league's level. Null: the league record's.
  static int (*league_level)(const GAME* game);
  // The league's year. Null: the league record's.
  static int (*league_year)(const GAME* game);
  // The park's field is artificial turf. Null: false (grass).
  static bool (*artificial_turf)(const GAME* game);
  // The home-run animation of the 3D view: when the queued movements hold
  // two consecutive home-run movements at the current position, the first
  // gets the batter's animation (306/314, 320..324) and true is returned.
  // Null: false.
  static bool (*home_run_animation)(GAME* game, int animation);
  // A developer tally (only with the developer tools on). Null: nothing.
  static void (*developer_tally)(GAME* game, const char* name, int key);
};

constexpr const char* TALLY_OUTFIELD_ERRORS_ON_SINGLES = "Outfield errors on singles by position";
constexpr const char* TALLY_HOME_RUNS = "Home runs";
constexpr const char* TALLY_INSIDE_THE_PARK = "Inside-the-park home runs";

// ---- Shared by the hit handlers (singles.cpp).
namespace hits_detail {

// U(a..b) of the calling thread's generator.
int draw(int low, int high);
bool card_mode_on();
bool developer_tools_on();
void tally(GAME* game, const char* name, int key);
// The league's level and year.
int league_level(const GAME* game);
int league_year(const GAME* game);
// The park's fence distance and wall height in a sector (400 and 10 feet
// without a park).
int fence_distance(const GAME* game, int sector);
int wall_height(const GAME* game, int sector);
// game_counts_for_achievements.
bool counts_for_achievements(const GAME* game);
// The post-game note of a walk-off may be given: not a quick game (or the
// card mode), and more than 19 managed steps or a game mode other than 1.
bool manager_note_allowed(const GAME* game);
// The home side is batting in the ninth or later, was not ahead before the
// play and the runs of this play (scoring_runners) exceed the visitors' lead.
bool is_walk_off(const GAME* game);
// The walk-off note of a hit of 1..4 bases: the player's achievement and,
// where allowed, the post-game note (home runs: the manager achievement).
void walk_off_note(GAME* game, int bases);
// The fielding team's tagged name and today's date (format 18).
RUFT_STRING team_tag(const GAME* game, int side);
RUFT_STRING today_text(const GAME* game);
// The batter's game line against the fielding team.
RUFT_STRING batter_game_line(GAME* game);
// Credits the hit of 1..4 bases on the plate appearance's lines and merges
// them; with_versus: the batter-versus-pitcher record when league_state is
// above 2.
void credit_hit(GAME* game, int bases, bool with_versus);
// The half inning's hits and baserunners and the line score's hits + 1.
void count_hit(GAME* game);
// check_game_records for the batter.
void check_records(GAME* game, int kind);
// The in-game injury check of a player (kind 1 running the bases).
void injury_check(GAME* game, PLAYER* player, int kind);
// The ball marker on a location code (explicit) or the ball's own.
void ball_marker(GAME* game, bool explicit_location, int32 location);
// The batter takes base 0..2 (3 scores) with put_batter_on_base; runners
// that the walk-off guard of advance_runner left in his way first move up
// without a play.
void seat_batter(GAME* game, int base);
// The baserunning decision of the runner on base; false when he holds.
bool offer_next_base(GAME* game, int base);
// The first match of pattern replaced from the start of the text.
void replace_once(RUFT_STRING& text, const char* pattern, const char* value);

}  // namespace hits_detail
