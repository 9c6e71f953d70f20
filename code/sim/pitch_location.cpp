// Where a pitch crosses the plate: the cell of the 7 x 8 grid that fits the
// pitch's outcome, its offsets inside the cell and the umpire's chance of a
// called strike there.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game.h"
#include "pitch_selection.h"
#include "player.h"
#include "random_numbers.h"

namespace {

// Offset ranges (cm): column 0 is on a right-handed batter's side.
constexpr PITCH_CELL_RANGE column_ranges[PITCH_GRID_COLUMNS] = {
    {37, 58}, {29, 37}, {14, 29}, {-14, 14}, {-29, -14}, {-37, -29}, {-58, -37}};
constexpr PITCH_CELL_RANGE row_ranges[PITCH_GRID_ROWS] = {
    {-78, -60}, {-60, -48}, {-48, -33}, {-33, -18}, {-18, 18}, {18, 33}, {33, 48}, {48, 60}};

int percent() { return random_int_in_range(0, 99); }
bool one_in(int n) { return random_int_1_to_n(n) == 1; }

// Pitch types that drop: they stay low more often.
bool is_sinking_type(int type)
{
  return type == PITCH_CURVEBALL || type == PITCH_FORKBALL || type == PITCH_SINKER || type == PITCH_KNUCKLECURVE;
}

// Columns 0/1 <-> 5/6 and 2 <-> 4: the other side of the plate.
int mirror_column(int column)
{
  switch (column) {
    case 0:
    case 1: return 5;
    case 2: return 4;
    case 4: return 2;
    case 5:
    case 6: return 1;
    default: return column;
  }
}

bool any_runner_going(const GAME& game)
{
  return game.runner_going[0] || game.runner_going[1] || game.runner_going[2];
}

}  // namespace

PITCH_CELL_RANGE pitch_column_range(int column)
{
  return column >= 0 && column < PITCH_GRID_COLUMNS ? column_ranges[column] : PITCH_CELL_RANGE{0, 0};
}

PITCH_CELL_RANGE pitch_row_range(int row)
{
  return row >= 0 && row < PITCH_GRID_ROWS ? row_ranges[row] : PITCH_CELL_RANGE{0, 0};
}

bool place_pitch_in_cell(PITCH_RECORD& pitch, bool far_outside)
{
  const int column = std::clamp(pitch_column_of(pitch), 0, PITCH_GRID_COLUMNS - 1);
  const int row = std::clamp(pitch_row_of(pitch), 0, PITCH_GRID_ROWS - 1);
  const PITCH_CELL_RANGE cx = column_ranges[column];
  const PITCH_CELL_RANGE cy = row_ranges[row];
  int x = cx.lo + random_int_1_to_n(cx.hi - cx.lo) - 1;
  int y = cy.lo + random_int_1_to_n(cy.hi - cy.lo) - 1;
  if (far_outside) {
    x += (3 - column) * 10;
    set_pitch_offsets(pitch, x, y);
    return false;
  }
  const bool zone_rows = row >= 3 && row <= 5;
  const bool zone_columns = column >= 2 && column <= 4;
  bool moved = true;
  if (one_in(30) && column == 4 && zone_rows)
    x = -29 - random_int_1_to_n(5);
  else if (one_in(30) && column == 2 && zone_rows)
    x = 29 + random_int_1_to_n(5);
  else if (one_in(150) && column == 5 && zone_rows)
    x = -29 + random_int_1_to_n(5);
  else if (one_in(150) && column == 1 && zone_rows)
    x = 29 - random_int_1_to_n(5);
  else if (one_in(20) && row == 3 && zone_columns)
    y = -18 + random_int_1_to_n(5);
  else if (one_in(150) && row == 2 && zone_columns)
    y = -33 - random_int_1_to_n(5);
  else
    moved = false;
  set_pitch_offsets(pitch, x, y);
  return moved;
}

double called_strike_probability(const PITCH_RECORD& pitch)
{
  const int column = pitch_column_of(pitch);
  const int row = pitch_row_of(pitch);
  if (row <= 1 || row >= 7 || column <= 0 || column >= 6)
    return 0.0;
  if (column == 3 && row == 4)
    return 1.0;
  const double u = std::abs(pitch_offset_x_of(pitch)) / STRIKE_ZONE_HALF_WIDTH_CM;
  const double v = std::abs(pitch_offset_y_of(pitch)) / STRIKE_ZONE_HALF_HEIGHT_CM;
  if (u > 1.75 || v > 1.5)
    return 0.0;
  const double p = ((1.75 - u) + (1.5 - v)) / 2.5 - std::abs(u - v) / 6.0;
  return std::clamp(p, 0.01, 0.99);
}

void GAME::choose_pitch_cell(int location_class)
{
  if (!pitches.has_current)
    return;
  PITCH_RECORD& pitch = pitches.current;
  const int r1 = random_int_1_to_n(100);
  const int r2 = random_int_1_to_n(100);

  int ground_fly = 0, velocity = 0, thrown = 0, limit = 0;
  if (pitcher) {
    ground_fly = pitcher->ratings.pitching_misc.ground_fly;
    velocity = pitcher->ratings.pitching_misc.velocity;
  }
  if (const GAME_PLAYER_STATE* state = find_player_state(pitcher)) {
    thrown = state->pitch_count >= NO_PITCH_COUNT ? 0 : state->pitch_count;
    limit = state->energy;
  }
  const int height = ground_fly >= 45 ? ground_fly + 40 - velocity / 2 : ground_fly + 30 - velocity / 2;
  const int fatigue = thrown - limit > -10 ? (thrown - limit + 10) / 2 : 0;
  const int type = pitch_type_of(pitch);
  const int sinking = is_sinking_type(type) ? 20 : 0;
  const bool left = batter_bats_left != 0;
  const bool ends = pitch_result == PITCH_RESULT_PA_ENDS;
  const bool ends_long_hit = ends && pa_result >= PA_DOUBLE && pa_result <= PA_HOME_RUN;
  // The row of a pitch on the zone's upper or lower edge.
  auto edge_row = [&]() { return r2 >= std::min(95, height - fatigue + sinking) ? 5 : 3; };

  int column = 3;
  int row = 4;
  switch (location_class) {
    case LOCATION_WELL_OFF:
      if (ends && pa_result == PA_HIT_BY_PITCH) {
        column = left ? 6 : 0;
        row = random_int_1_to_n(3) + 1;
      } else if (pitch_result == PITCH_RESULT_SWINGING_STRIKE &&
                 (type == PITCH_SLIDER || type == PITCH_CURVEBALL || type == PITCH_SCREWBALL ||
                  type == PITCH_KNUCKLECURVE) &&
                 percent() < 50) {
        column = left ? 0 : 6;
        row = random_int_in_range(3, 5);
      } else if (pitch_result == PITCH_RESULT_SWINGING_STRIKE) {
        column = random_int_in_range(2, 4);
        row = r2 > 39 && !is_sinking_type(type) ? 7 : 0;
      } else if (r1 < 50) {
        column = random_int_in_range(2, 4);
        row = r2 <= 39 ? 0 : (r2 < std::min(95, height) ? 1 : 7);
      } else if (r1 < 80) {
        row = random_int_1_to_n(5) + 1;
        column = r2 < 50 ? 0 : 6;
      } else {
        row = r2 < 40 ? 0 : (r2 < 80 ? 1 : 7);
        column = random_int_1_to_n(100) < 50 ? 0 : 6;
      }
      break;
    case LOCATION_OFF:
    case LOCATION_EDGE_OUTSIDE:
      if (r1 < 40) {
        column = random_int_in_range(2, 4);
        row = r2 >= std::min(95, height - fatigue) ? 6 : 2;
      } else if (r1 < 70) {
        row = random_int_in_range(3, 5);
        column = r2 > 49 ? 5 : 1;
      } else {
        row = r2 >= std::min(95, height - fatigue + sinking) ? 6 : 2;
        column = random_int_1_to_n(100) > 49 ? 5 : 1;
        // On the edge: one step toward the zone from the corner cell.
        if (location_class == LOCATION_EDGE_OUTSIDE) {
          if (percent() < 50)
            column = column == 1 ? 2 : 4;
          else
            row = row == 2 ? 3 : 5;
        }
      }
      break;
    case LOCATION_EDGE_INSIDE:
    case LOCATION_MIDDLE: {
      if (location_class == LOCATION_MIDDLE && one_in(7))
        break;
      if (r1 < 40) {
        if (ends_long_hit && one_in(3))
          row = 5;
        else
          row = edge_row();
      } else if (r1 < 70) {
        column = r2 >= (left ? 70 : 30) ? 4 : 2;
      } else {
        if (ends_long_hit && one_in(3))
          row = 5;
        else
          row = edge_row();
        column = r2 > (left ? 69 : 29) ? 4 : 2;
        if (location_class == LOCATION_MIDDLE) {
          if (percent() < 50)
            column = 3;
          else
            row = 4;
        }
      }
      break;
    }
    default:
      break;
  }

  // End rule 1: a ball put in play is pulled or pushed to the side of its
  // sector; every other pitch goes to rule 2.
  bool pulled_rule = false;
  if (ends && pa_result < PA_HIT_BY_PITCH &&
      ((pa_result >= PA_SINGLE && pa_result <= PA_HOME_RUN) || (pa_result < PA_SINGLE && percent() < 50))) {
    if (left) {
      if (ball_sector < 3 && column > 3) {
        pulled_rule = true;
        if (!one_in(7))
          column = mirror_column(column);
      } else if (ball_sector >= 4 && (column == 0 || column == 1)) {
        pulled_rule = true;
        if (one_in(3) || column == 0)
          column = mirror_column(column);
      }
    } else {
      if (ball_sector >= 4 && column <= 2) {
        pulled_rule = true;
        if (!one_in(7))
          column = mirror_column(column);
      } else if (ball_sector <= 2 && (column == 5 || column == 6)) {
        pulled_rule = true;
        if (one_in(3) || column == 6)
          column = mirror_column(column);
      }
    }
  }
  // End rule 2: only a pitch over the middle stays in the middle cell.
  if (!pulled_rule && location_class != LOCATION_MIDDLE && column == 3 && row == 4) {
    if (percent() < 50)
      column = percent() < 50 ? 4 : 2;
    else
      row = percent() < 50 ? 5 : 3;
  }
  // End rule 3: a ground ball is not hit off a high pitch.
  if (ends && pa_result < PA_HIT_BY_PITCH && batted_ball_type == 0) {
    if (row == 7)
      row = 1;
    else if (row == 6 && !one_in(20))
      row = 2;
  }
  set_pitch_cell(pitch, column, row);
  edge_pitch = place_pitch_in_cell(pitch, false) ? 1 : 0;
  if (any_runner_going(*this))
    edge_pitch = 0;
}
