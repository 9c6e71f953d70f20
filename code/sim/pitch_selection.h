// Pitch selection and location: every pitch of a plate appearance is drawn
// to fit the result drawn in advance (GAME::pa_result). GAME::throw_pitch
// (game.h, block "Pitch selection") draws the pitch's result from the count
// tables, applies the orders, the batter's eye and the pitcher's fatigue,
// builds the pitch record (type, speed, grid cell and offsets), decides
// checked swings and lets the catcher's framing sway the umpire's call.
//
// The pitch record's bytes (game.h, PITCH_RECORD) are read and written
// through the accessors below: the offsets are signed, the result is a copy
// of GAME::pitch_result (PITCH_RESULT).
#pragma once

#include "game.h"
#include "game_steps.h"
#include "pa_result.h"
#include "prepitch_decisions.h"
#include "ruft_types.h"

class LEAGUE;
class PLAYER;

// Pitch types (byte 0) are the PITCH_FASTBALL .. PITCH_KNUCKLECURVE codes of
// player_subrecords_ratings.h.

// GAME::pitch_result values (and byte 7).
enum PITCH_RESULT : int32 {
  PITCH_RESULT_BALL = 0,
  PITCH_RESULT_SWINGING_STRIKE = 1,
  PITCH_RESULT_CALLED_STRIKE = 2,
  PITCH_RESULT_FOUL = 3,
  PITCH_RESULT_PA_ENDS = 4  // the plate appearance ends with pa_result
};

// Orders of the fielding side read here besides those of game_steps.h
// (GAME::defense_order); the batting side's are prepitch_decisions.h's
// OFFENSE_ORDER, the result codes pa_result.h's PA_RESULT_CODE.
constexpr int32 DEFENSE_PITCH_TO_CONTACT = 3;
constexpr int32 DEFENSE_HIT_BATTER = 9;

// Location classes of a pitch, turned into a grid cell by choose_pitch_cell.
enum PITCH_LOCATION_CLASS : int {
  LOCATION_CLASS_NONE = -1,
  LOCATION_WELL_OFF = 0,     // well off the plate
  LOCATION_OFF = 1,          // off the plate
  LOCATION_EDGE_OUTSIDE = 2, // on the edge, just outside
  LOCATION_EDGE_INSIDE = 3,  // on the edge, inside the zone
  LOCATION_MIDDLE = 4        // over the middle
};

// The location grid: 7 columns (0 on a right-handed batter's side) x 8 rows
// (0 lowest); columns 2..4 and rows 3..5 are the strike zone.
constexpr int PITCH_GRID_COLUMNS = 7;
constexpr int PITCH_GRID_ROWS = 8;
constexpr double STRIKE_ZONE_HALF_WIDTH_CM = 21.5;
constexpr double STRIKE_ZONE_HALF_HEIGHT_CM = 33.0;
// Offset ranges of a cell: lo <= offset < hi (cm).
struct PITCH_CELL_RANGE {
  int lo;
  int hi;
};
PITCH_CELL_RANGE pitch_column_range(int column);  // {0, 0} outside 0..6
PITCH_CELL_RANGE pitch_row_range(int row);        // {0, 0} outside 0..7

// ---- The pitch record's bytes by meaning.
inline int pitch_type_of(const PITCH_RECORD& p) { return p.pitch_type; }
inline int pitch_column_of(const PITCH_RECORD& p) { return p.column; }
inline int pitch_row_of(const PITCH_RECORD& p) { return p.row; }
inline int pitch_offset_x_of(const PITCH_RECORD& p) { return static_cast<int8>(p.offset_x); }
inline int pitch_offset_y_of(const PITCH_RECORD& p) { return static_cast<int8>(p.offset_y); }
inline int pitch_speed_of(const PITCH_RECORD& p) { return p.speed; }
inline bool pitch_is_strike(const PITCH_RECORD& p) { return p.strike_flag != 0; }
inline int pitch_result_of(const PITCH_RECORD& p) { return p.result; }
inline void set_pitch_type(PITCH_RECORD& p, int type) { p.pitch_type = static_cast<uint8>(type); }
inline void set_pitch_cell(PITCH_RECORD& p, int column, int row)
{
  p.column = static_cast<uint8>(column);
  p.row = static_cast<uint8>(row);
}
inline void set_pitch_offsets(PITCH_RECORD& p, int x_cm, int y_cm)
{
  p.offset_x = static_cast<uint8>(static_cast<int8>(x_cm));
  p.offset_y = static_cast<uint8>(static_cast<int8>(y_cm));
}
inline void set_pitch_speed(PITCH_RECORD& p, int mph) { p.speed = static_cast<uint8>(mph < 0 ? 0 : mph); }
inline void set_pitch_strike(PITCH_RECORD& p, bool strike) { p.strike_flag = strike ? 1 : 0; }
inline void set_pitch_result(PITCH_RECORD& p, int result) { p.result = static_cast<uint8>(result); }

// ---- Count tables. One row of the pitch-result table of a result group
// and count: a draw d in 1..n gives the first result whose bound is at least
// d (ball, swinging, called, foul, ends); a bound of -1 cannot occur.
struct PITCH_TABLE_ROW {
  int n = 0;
  int bound[5] = {-1, -1, -1, -1, -1};
};
// The row for pa_result (1..11) at balls 0..3 and strikes 0..2; power and
// contact are the batter's true ratings (they size the 3-0 rows of the
// ball-in-play groups). n = 0 for a result or count outside the tables.
PITCH_TABLE_ROW pitch_table_row(int pa_result, int balls, int strikes, int power, int contact);
// The pitch result of draw d (1..n) in a row; -1 when d lies past every bound.
int pitch_result_from_row(const PITCH_TABLE_ROW& row, int d);

// ---- Speed and type.
// Base speed (mph) and spread of a velocity band (above 20: 99 and 5).
void pitch_speed_base(int velocity_band, int* base, int* spread);
// A pitcher's repertoire: rated pitches (true ratings, rating > 0), best
// first (ties in type order); the first entry is the primary pitch.
struct PITCH_REPERTOIRE {
  int count = 0;
  int type[PITCH_TYPE_COUNT] = {};
  int rating[PITCH_TYPE_COUNT] = {};
};
PITCH_REPERTOIRE pitch_repertoire_of(const PLAYER* pitcher);

// ---- Location (pitch_location.cpp).
// Draws the offsets inside the record's cell; far_outside moves the pitch
// (3 - column) x 10 cm further out and returns false. Otherwise true when
// one of the edge moves was applied (most carry it over a cell edge).
bool place_pitch_in_cell(PITCH_RECORD& pitch, bool far_outside);
// The chance that a taken pitch is called a strike: 0 outside rows 1..6 /
// columns 1..5 and far from the zone, 1.0 in the middle cell, else
// 0.01..0.99 from the offsets.
double called_strike_probability(const PITCH_RECORD& pitch);

// ---- Services read by the pitch code. Null: the plain value noted.
struct PITCH_SELECTION_SERVICES {
  // Counts a framing attempt of a simulated copy in the league's framing
  // counters (location class 2 or 3); called under the league's mutex.
  // Null: nothing.
  static void (*count_framing_attempt)(LEAGUE* league, int location_class);
  // The 3D movement generator takes the pitch (or the walk without
  // pitches: pitch null). Null: nothing.
  static void (*queue_3d_pitch)(GAME* game, const PITCH_RECORD* pitch);
  // The game page's simulate-ahead mode or the in-game debug log asks for
  // the introductions in a quick game. Null: no.
  static bool (*wants_introductions)(const GAME* game);
  // Developer tally of a branch (only with the developer tools on; the
  // tally keeps its own lock): kind PITCH_TALLY_*, value as noted there.
  // Null: nothing.
  static void (*developer_tally)(GAME* game, int kind, int value);
};
// Kinds of PITCH_SELECTION_SERVICES::developer_tally.
enum PITCH_TALLY : int {
  PITCH_TALLY_FRAMING_TRY = 0,     // value: location class 2 or 3
  PITCH_TALLY_FRAMING_CHANGE = 1,  // value: 1 strike gained, 0 strike lost
  PITCH_TALLY_STRIKEOUT_KIND = 2,  // value: pitch result 1 swinging, 2 called
  PITCH_TALLY_PITCH_OUT_BALL = 3   // value: 0
};

// The league's catcher framing impact 0..10 (its setting, or the era's
// value for the default setting); 0 without a league.
int league_framing_impact(const LEAGUE* league);

// Nothing to install: the play resolution calls GAME::throw_pitch and
// GAME::introduce_new_players through its own hooks (process_play.h), and
// the services above belong to later parts.
void install_pitch_selection();
