// Field geometry shared by the play engine, the narration and the 3D view:
// location codes (where a ball is or a fielder stands) and their fixed
// tables (sector, lateral column, depth band, outfield zone, mirror image,
// neighbouring spots), the defensive alignment tables, and the tests built
// on them (playing in, deep or back; who covers second; who relays; which
// fielder is nearest the ball).
//
// Location codes: 0-11 around home plate and the mound (5, 7, 9, 11 foul),
// 12-27 right side of the infield, 28-43 their mirror images on the left,
// 44-77 outfield, 78 catcher, 86 the plate, 87 the pitcher, 79-97 base paths
// and special groups of the field model, 98-105 beyond the wall, 106-108 the
// bases (first, second, third), 121-137 foul territory along the lines.
// -1 is no location. Sectors run 0 (left-field line) .. 6 (right-field line);
// lateral columns 1 (third-base line) .. 9 (first-base line), 0 outside the
// infield; depth bands 0 (at the plate) .. 4 (deep).
//
// Everything here is a pure function of the game and the tables, except
// where a draw of the calling thread's generator is noted.
#pragma once

#include "ruft_string.h"
#include "ruft_types.h"

class GAME;

// ---- Location codes with a fixed meaning.
constexpr int32 LOCATION_NONE = -1;
constexpr int32 LOCATION_CATCHER = 78;
constexpr int32 LOCATION_PLATE = 86;
constexpr int32 LOCATION_PITCHER = 87;
constexpr int32 FIELD_LOCATION_HOLDING_FIRST_BASEMAN = 19;
constexpr int32 FIELD_LOCATION_FIRST_BASE = 106;  // 107 second, 108 third
constexpr int32 FIELD_LOCATION_HOME_PLATE = 78;
constexpr int32 LOCATION_TABLE_SIZE = 138;  // codes 0..137

// ---- Defensive alignments.

// A spot of an alignment: a location code and fractions 0-1 inside its cell
// (across: 0 the cell's second side, 1 its first side; depth, the "along"
// fraction: 0 the cell's front edge toward home plate, 1 its back edge).
struct ALIGNMENT_SPOT {
  int32 zone = 0;  // location code
  float across = 0.0f;
  float depth = 0.0f;
};

constexpr int INFIELD_ALIGNMENT_COUNT = 18;
constexpr int OUTFIELD_ALIGNMENT_COUNT = 7;

// Spots in order: first baseman, second baseman, third baseman, shortstop.
struct INFIELD_ALIGNMENT {
  RUFT_STRING name;  // translated when the table is built
  ALIGNMENT_SPOT spots[4];
};

// Spots in order: left, center, right fielder.
struct OUTFIELD_ALIGNMENT {
  RUFT_STRING name;
  ALIGNMENT_SPOT spots[3];
};

// Infield alignment indexes (GAME::infield_alignment).
enum INFIELD_ALIGNMENT_INDEX : int32 {
  IF_NORMAL = 0,
  IF_IN = 1,
  IF_CORNERS_IN = 2,
  IF_THIRD_IN = 3,
  IF_FIRST_IN = 4,
  IF_GUARD_LINES = 5,
  IF_DEEP = 6,
  IF_DP_DEPTH = 7,
  IF_WEAK_SHIFT_LEFT = 8,
  IF_SHIFT_LEFT = 9,
  IF_HARD_SHIFT_LEFT = 10,
  IF_IN_SHIFT_LEFT = 11,
  IF_WEAK_SHIFT_RIGHT = 12,
  IF_SHIFT_RIGHT = 13,
  IF_SHIFT_RIGHT_GUARD_3B = 14,
  IF_HARD_SHIFT_RIGHT = 15,
  IF_IN_SHIFT_RIGHT = 16,
  IF_DEEP_SHIFT_RIGHT = 17
};

// Outfield alignment indexes (GAME::outfield_alignment).
enum OUTFIELD_ALIGNMENT_INDEX : int32 {
  OF_NORMAL = 0,
  OF_IN = 1,
  OF_SHALLOW = 2,
  OF_DEEP = 3,
  OF_VERY_DEEP = 4,
  OF_SHIFT_LEFT = 5,
  OF_SHIFT_RIGHT = 6
};

struct DEFENSIVE_ALIGNMENT_TABLES {
  INFIELD_ALIGNMENT infield[INFIELD_ALIGNMENT_COUNT];
  OUTFIELD_ALIGNMENT outfield[OUTFIELD_ALIGNMENT_COUNT];
};

// The alignment tables with their translated names, built on the first call
// (other callers wait for it); they live until the program ends.
const DEFENSIVE_ALIGNMENT_TABLES& get_defensive_alignment_names();
// The two halves of the same tables.
const INFIELD_ALIGNMENT* get_infield_alignments();
const OUTFIELD_ALIGNMENT* get_outfield_alignments();
// A row of the tables; an index outside its table gives row 0.
const INFIELD_ALIGNMENT& infield_alignment_row(int index);
const OUTFIELD_ALIGNMENT& outfield_alignment_row(int index);
// The spot of a fielder 3..9 in the game's current alignments (the first
// baseman's alignment spot even when he holds the runner); a zero spot for
// any other position.
ALIGNMENT_SPOT alignment_spot(const GAME* game, int position);

// ---- Location tables.
int location_sector(int32 code);  // codes 78 and above (and below 0): 3
int location_column(int32 code);  // 0..9
// 0..4; x below 0 reads the game's play_random_2 (the game-less form reads 0.5).
int location_depth_band(int32 code, double x);
int location_depth_band(const GAME* game, int32 code, double x);
int outfield_zone(int32 code, bool deep);  // 1 shallow .. 4 at the wall, 0 not outfield
// code -1: ball_location; x below 0: play_random_2; with x still negative the
// deep half is a draw (U(1..100) below 35).
int outfield_zone_of_ball(const GAME* game, int32 code, double x);
int32 mirror_location(int32 code);
int32 home_run_zone(int32 code);  // 98..105; 101 outside 44..77
int32 location_toward_line(int32 code);
int32 location_toward_plate(int32 code);
bool is_foul_location(int32 code);
// The left half of the field (its codes mirror onto the right half).
bool is_left_half_location(int32 code);
// One step toward the nearer foul line on either half (location_toward_line
// through the mirror image on the left half); 10 for codes beyond the table.
int32 location_toward_foul_line(int32 code);
// Mirror the location when it lies on the batter's pull side
// (to_opposite_field) or on his opposite-field side (to_pull_side).
void to_opposite_field(bool bats_left, int32& location);
void to_pull_side(bool bats_left, int32& location);

// ---- Fielders and the alignments. Positions 1 pitcher .. 9 right field.
int32 fielder_spot(const GAME* game, int position);
// Position -1 takes the play's fielder, and for an outfielder the nearest
// infielder.
bool is_playing_in(GAME* game, int position);
bool is_playing_very_deep(const GAME* game, int position);
bool is_playing_back(const GAME* game, int position);
// Where an infielder (3..6) stands on the 1..9 lateral scale.
double fielder_column(const GAME* game, int position);
// The fielder who covers second base; sector -1 reads ball_sector.
int second_base_cover(const GAME* game, bool double_play_pivot, int sector);
// The infielder who takes the relay from the outfield.
int relay_infielder(const GAME* game);
// The fielder nearest the ball after weighting; *distance gets his
// distance (100 when none). Draws on pop-ups.
int nearest_fielder(GAME* game, double* distance, bool outfielders_too);

// ---- The field model the distances come from. Points are in metres from
// home plate (x toward the first-base side, z toward center field). The 3D
// view's field model installs its own; the defaults are a flat polar layout
// of the location tables, and a fielder stands on his fielder_spot.
struct FIELD_MODEL_POINT {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};
struct FIELD_MODEL {
  // A location's point; each fraction 0..1, a negative one is drawn U[0, 1).
  static FIELD_MODEL_POINT (*location_point)(const GAME* game, int32 code, double across, double along,
                                             double height);
  // The fielder's current point.
  static FIELD_MODEL_POINT (*fielder_point)(const GAME* game, int position);
  // The fielder's rating at a position and the league's average there
  // (0: no average); null: the game's in-game position rating and the
  // league's average fielding rating.
  static int (*position_rating)(const GAME* game, int position, int* league_average);
};
FIELD_MODEL_POINT default_location_point(const GAME* game, int32 code, double across, double along, double height);
FIELD_MODEL_POINT default_fielder_point(const GAME* game, int position);

// Weight of a position 1..9 in the nearest-fielder choice (0 otherwise).
double position_weight(int position);
