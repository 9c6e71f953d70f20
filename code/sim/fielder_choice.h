// Who plays a ball in play and how hard the play is: the fielder and the
// difficulty band (with the result changes an unreachable or an easy ball
// brings), the outfielder who retrieves a ball through the infield, the
// infield plays graded against the defensive alignment, and the range and
// wind checks that let the fielder's quality and the wind overrule the drawn
// result.
#pragma once

#include "game.h"
#include "ruft_types.h"

// Difficulty bands (GAME::play_difficulty).
constexpr int PLAY_ROUTINE = 0;
constexpr int PLAY_VERY_HARD = 4;
constexpr int PLAY_OUT_OF_REACH = 5;

// The zone counters of GAME::position_fielding (balls in the fielder's zone,
// and the base of his efficiency rate).
constexpr int PF_ZONE_PLAYS = 12;
constexpr int PF_ZONE_PLAYS_BASE = 13;

// Kinds of is_covering_base.
constexpr int COVER_SECOND_BASE = 0;
constexpr int COVER_THIRD_BASE = 1;

// Chooses fielder and play_difficulty for the ball in play (batted_ball_type,
// ball_location, ball_sector, flight_class, ... set); clears receiver and
// relay_fielder; may change pa_result (a ball out of reach falls in, an easy
// one is caught, a shallow-played hit loses a base).
void set_up_fielder(GAME* game);
// Sets retrieving_outfielder, beaten_infielder and backup_outfielder. Runs
// again whenever a later step turns the ball into a hit through the infield.
void set_up_retrieving_outfielder(GAME* game);
// kind 0: position covers second base; kind 1: position covers third base
// (the third baseman, or the shortstop when he stands at third's spots).
// Any other kind: false.
bool is_covering_base(const GAME* game, int position, int kind);
// The fielder who plays a location by default (0 for none).
int default_fielder_for_location(int32 location);

// Grades a ball an infielder, the pitcher or the catcher plays against the
// alignment: changes play_difficulty, may change pa_result and
// infield_hit_candidate, and runs set_up_retrieving_outfielder for a ball
// that gets through. d: the nearest-fielder distance (pitcher and catcher).
void rate_infield_play(GAME* game, double d);

// The range and wind checks of a ball in play with their bookkeeping (zone
// statistics, infield hits, the league's range-play balance). Installed as
// PLAY_HOOKS::range_and_wind_checks.
void range_and_wind_checks(GAME* game);

// The wind blows out toward / in from the ball's sector (wind direction
// codes 0..7; sectors 0..6).
bool wind_blows_out_to_sector(int direction, int sector);
bool wind_blows_in_on_sector(int direction, int sector);
// The range scale before the band's factor: round((100 - influence)/100 x
// 1000 + 1000), at least 1.
int range_base_scale(int defense_influence);

// What the fielder choice and the range check read of a player.
struct FIELDING_PLAYER_VALUES {
  int speed = 100;           // in-game speed
  int baserunning = 0;       // in-game baserunning value
  int power = 0;             // in-game power rating
  int infield_arm = 0;       // in-game infield arm
  int fatigue = 100;         // fatigue level, 100 rested
  int running_injury = 0;    // running injury effect 0..3
  bool card_player = false;  // a card of the card-collecting team mode
};
FIELDING_PLAYER_VALUES get_fielding_player_values(const GAME* game, const PLAYER* player);
// The fielder's position rating at a position (1..9), with the experience
// factor or without it (his natural rating); 0 without a player there.
int fielding_position_rating(const GAME* game, int position, bool with_experience);

// Values of other subsystems the fielder choice reads; each starts null and
// a null hook does what is noted.
struct FIELDER_CHOICE_SERVICES {
  // Player values. Null: the player's ratings and his in-game state.
  static void (*player_values)(const GAME* game, const PLAYER* player, FIELDING_PLAYER_VALUES* values);
  // The rating at a position of the player there. Null: the in-game position
  // rating (with experience) or CONTINUE_PITCH_HOOKS::natural_position_rating.
  static int (*position_rating)(const GAME* game, int position, bool with_experience);
  // The park's wall height (feet) in a sector 0..6. Null: the game's park
  // (10 without a park).
  static int (*wall_height)(const GAME* game, int sector);
  // The card-collecting team mode is on. Null: card_mode_game.
  static bool (*card_mode)();
  // The developer tools are on. Null: GAME_SETUP_SERVICES::developer_tools.
  static bool (*developer_tools)();
  // A developer tally (only called while the developer tools are on): a
  // named counter with up to three keys. Null: nothing.
  static void (*developer_tally)(const char* name, int a, int b, int c);
  // Reports an internal fault ("NO BALL PERSON :("). Null:
  // PLAY_HOOKS::report_error.
  static void (*report_error)(const char* text);
  // A parallel simulation job is running on the worker pool. Null:
  // GAME_SETUP_SERVICES::pool_run_active.
  static bool (*parallel_job_running)();
  // Moves the league's range-play balance of a position by delta. Null: the
  // league's range_play_balance under the league's lock.
  static void (*range_play_balance)(GAME* game, int position, int delta);
  // The spread of the league's position ratings at a position. Null: the
  // league's average_deviations_b of the position.
  static double (*position_spread)(const LEAGUE* league, int position);
};

// Installs range_and_wind_checks into the play hooks (install_play_resolution).
void install_fielder_choice();
