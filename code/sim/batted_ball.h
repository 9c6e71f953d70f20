// The batted ball of a plate appearance that ends with the ball in play: its
// type (ground ball, line drive, fly ball, pop-up), where it goes (a location
// code of field_locations.h, from the spray tables shifted by the batter's
// tendencies, his power near the wall and for home runs the park's fences),
// how hard it was hit, its cell fractions and play roll, the exit velocity
// and launch angle (ball_measurements.cpp), and its marker on the park
// drawing of the game page (ball_marker.cpp).
//
// Draws come from the calling thread's generator.
#pragma once

#include "ruft_types.h"

class GAME;
class LEAGUE;
class PARK;
class PLAYER;

// Batted-ball types (GAME::batted_ball_type).
enum BATTED_BALL_TYPE : int32 {
  BATTED_NONE = -1,
  BATTED_GROUND_BALL = 0,
  BATTED_LINE_DRIVE = 1,
  BATTED_FLY_BALL = 2,
  BATTED_POP_UP = 3
};

// Speed classes (GAME::ball_speed_class).
enum BALL_SPEED_CLASS : int32 { BALL_SOFT = 0, BALL_MEDIUM = 1, BALL_HARD = 2 };

// Hitter types of the batter's groundball and flyball tendencies.
enum HITTER_TYPE : int { HITTER_NORMAL = 0, HITTER_SPRAY = 1, HITTER_PULL = 2, HITTER_EXTREME_PULL = 3 };

// ---- The whole set-up.

// Sets up the batted ball of a ball in play. given_location 0 draws
// everything (type, location, tendencies, the wall ball; an out in play
// becomes a ground out or a fly out); any other value is taken as the
// location and only the ball's data is drawn (sector, cell fractions, play
// roll, flight, zone, depth, speed class, measurements). Ends with the ball
// marker. Nothing without a game.
void set_up_batted_ball(GAME* game, int32 given_location = 0);

// The ball-in-play set-up in its fixed order: the batted ball, then the
// fielder and the difficulty and the retrieving outfielder (fielder_choice.h).
// Installed as PLAY_HOOKS::set_up_ball_in_play.
void set_up_ball_in_play_order(GAME* game);

// Installs the set-up, the batted ball of a chosen location (foul balls) and
// the ball marker into the play resolution's hooks.
void install_batted_ball();

// ---- Stages, usable on their own (the defensive-spray panel and the
// home-run derby sweep them too).

// Weighted choice of a type: the weights times the factors, each rounded
// half away from zero; a total of 0 gives a ground ball.
int draw_batted_ball_type(int w_gb, int w_fb, int w_ld, int w_pu, float f_gb, float f_fb, float f_ld, float f_pu);
// Location of a ground-ball out for a draw 1..100,000.
int32 ground_ball_location(int draw, bool bats_left);
// Location of a ground-ball single for a draw 1..100,000.
int32 ground_single_location(int draw, bool bats_left, bool infield_hit);
// Decides and stores GAME::infield_hit_candidate (the ground single is a slow
// roller that may be an infield hit) and returns it.
bool check_infield_hit_candidate(GAME* game);
// The home run's location from the park's fences (line drive or fly ball);
// the fixed home-run table without a park or when no sector is drawn.
int32 home_run_direction(GAME* game, int ball_type);
// to_opposite_field and to_pull_side: field_locations.h.

// The spray tables by name; each sums to 100,000.
enum SPRAY_TABLE : int {
  SPRAY_OUT_LINE_DRIVE_INFIELD = 1,   // T1
  SPRAY_OUT_LINE_DRIVE_OUTFIELD,      // T2
  SPRAY_OUT_FOUL_FLY,                 // T3
  SPRAY_OUT_FLY,                      // T4
  SPRAY_OUT_POP_UP_LEFT,              // T5
  SPRAY_OUT_POP_UP_RIGHT,             // T6
  SPRAY_SINGLE_LINE_DRIVE_INFIELD,    // T7
  SPRAY_SINGLE_LINE_DRIVE_OUTFIELD,   // T8
  SPRAY_SINGLE_FLY,                   // T9
  SPRAY_SINGLE_POP_UP,                // T10
  SPRAY_DOUBLE_LINE_DRIVE,            // T11
  SPRAY_DOUBLE_FLY,                   // T12
  SPRAY_DOUBLE_GROUND_RIGHT,          // T13
  SPRAY_DOUBLE_GROUND_LEFT,           // T14
  SPRAY_DOUBLE_POP_UP,                // T15
  SPRAY_TRIPLE_GROUND,                // T16
  SPRAY_TRIPLE_AIR,                   // T17
  SPRAY_HOME_RUN,                     // T18 (left-handed view)
  SPRAY_GROUND_OUT_RIGHT,             // T19
  SPRAY_GROUND_OUT_LEFT,              // T20
  SPRAY_GROUND_SINGLE_RIGHT,          // T21
  SPRAY_GROUND_SINGLE_LEFT,           // T22
  SPRAY_INFIELD_HIT_RIGHT,            // T23
  SPRAY_INFIELD_HIT_LEFT,             // T24
  SPRAY_TABLE_COUNT = 24
};
// The entry of a table for a draw 1..100,000 (entries in listed order, each
// covering its cumulative range); -1 for an unknown table or a draw outside.
int32 spray_table_location(int table, int draw);
// The total weight of a table (100,000 for every table); 0 when unknown.
int spray_table_total(int table);

// ---- What the set-up reads of the players, the league and the 3D view.
// Defaults read the stored records; the player and league code may replace
// them through BATTED_BALL_SERVICES.

struct BATTED_BALL_BATTER {
  // Batted-ball profile, 100 neutral each; the pitcher's ground-ball
  // tendency is folded into gb.
  float gb = 100.0f;
  float fb = 100.0f;
  float ld = 100.0f;
  float pu = 100.0f;
  int groundball_type = HITTER_NORMAL;
  int flyball_type = HITTER_NORMAL;
  int speed = 100;         // in-game speed value
  int power = 100;         // overall batting power
  int talent_power = 100;  // talent batting power (home-run direction)
};
BATTED_BALL_BATTER get_batted_ball_batter(const GAME* game, PLAYER* batter, PLAYER* pitcher);
// The batter's batted-ball profile from his talent gap, power and BABIP
// against the league's averages (his own rating where an average is below
// 2) and his second random number: gb and fb 50..200, ld 60..140, pu = fb;
// with a pitcher, gb times his ground/fly rating / 54.
void batted_ball_profile(const PLAYER* batter, const PLAYER* pitcher, const LEAGUE* league, float* gb, float* fb,
                         float* ld, float* pu);

struct BATTED_BALL_SERVICES {
  // The batter's values against the pitcher (pitcher may be null).
  // Null: the stored ratings, profile 100 with gb x ground/fly / 54.
  static void (*batter_values)(const GAME* game, PLAYER* batter, PLAYER* pitcher, BATTED_BALL_BATTER* values);
  // The league's average power rating (0: none). Null: the league record's.
  static int (*league_average_power)(const GAME* game);
  // Frames until the key frame of a 3D animation. Null: 0.
  static int (*frames_till_key_frame)(int animation);
};

// The infield-hit swing of the 3D view's batter.
constexpr int32 INFIELD_HIT_SWING_RIGHT = 313;
constexpr int32 INFIELD_HIT_SWING_LEFT = 312;

// ---- Measurements (ball_measurements.cpp).

// Exit velocity in km/h (0..200) of the ball in play; the caller stores it.
uint8 compute_exit_velocity(GAME* game);
// Launch angle in degrees; the caller stores it truncated toward zero.
float compute_launch_angle(GAME* game);
// The distance in feet of a home run of the type to location code, from the
// park's fence and wall in the code's sector and the landing point of its
// home-run zone with the three cell fractions (the game, when given, supplies
// its field model). A park-less call uses a 400-foot fence and no wall.
int home_run_distance(const GAME* game, const PARK* park, const float fractions[3], int ball_type, int32 code);
// The same with the game's park and cell fractions.
int home_run_distance(const GAME* game, int ball_type, int32 code);

// ---- The ball marker (ball_marker.cpp).

// Draws the ball's point on the park drawing: explicit_location set draws
// the given location code, otherwise the ball's (a home run beyond the
// fence of its sector). Changes nothing in the simulation; a quick game
// without replay or highlight recording is left alone.
void place_ball_marker(GAME* game, bool explicit_location, int32 location);
// The point of a location code 0..99 on a diagram of the park: the park's
// drawing when it has that diagram, else the built-in drawing (480 units
// high, 580 on diagram 2). (0, 0) for other codes.
void diagram_point(const PARK* park, int diagram, int32 code, int* x, int* y);
// The diagram's height in screen units (580 on diagram 2, else 480).
int diagram_height(int diagram);
