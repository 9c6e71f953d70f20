// Pitch location: offsets inside a cell and their edge moves, the umpire's
// called-strike chance, and the cells each location class ends in.
#include <gtest/gtest.h>

#include <cmath>

#include "test_pitch_fixture.h"

namespace {

bool in_zone(int column, int row) { return column >= 2 && column <= 4 && row >= 3 && row <= 5; }

PITCH_RECORD pitch_at(int column, int row, int x, int y)
{
  PITCH_RECORD p;
  set_pitch_cell(p, column, row);
  set_pitch_offsets(p, x, y);
  return p;
}

}  // namespace

// Every cell: an unmoved pitch lies inside its cell; a moved one only in
// the cells the edge moves name, by the amounts they name; far outside is
// 30 cm per column beyond the middle.
TEST(PitchLocation, OffsetsStayInTheirCellUnlessAnEdgeMoveApplies)
{
  get_thread_rng()->seed(7);
  for (int column = 0; column < PITCH_GRID_COLUMNS; ++column) {
    for (int row = 0; row < PITCH_GRID_ROWS; ++row) {
      const PITCH_CELL_RANGE cx = pitch_column_range(column);
      const PITCH_CELL_RANGE cy = pitch_row_range(row);
      int moved = 0;
      for (int i = 0; i < 3000; ++i) {
        PITCH_RECORD p;
        set_pitch_cell(p, column, row);
        const bool edge = place_pitch_in_cell(p, false);
        const int x = pitch_offset_x_of(p);
        const int y = pitch_offset_y_of(p);
        EXPECT_EQ(pitch_column_of(p), column);
        EXPECT_EQ(pitch_row_of(p), row);
        if (!edge) {
          EXPECT_TRUE(x >= cx.lo && x < cx.hi && y >= cy.lo && y < cy.hi) << column << "," << row << ": " << x << "," << y;
          continue;
        }
        ++moved;
        // The six edge moves: one offset set to a band, the other left in the cell.
        const bool x_in = x >= cx.lo && x < cx.hi;
        const bool y_in = y >= cy.lo && y < cy.hi;
        const bool zone_rows = row >= 3 && row <= 5;
        const bool zone_columns = column >= 2 && column <= 4;
        auto band = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
        const bool fits = (y_in && zone_rows &&
                           ((column == 4 && band(x, -34, -30)) || (column == 2 && band(x, 30, 34)) ||
                            (column == 5 && band(x, -28, -24)) || (column == 1 && band(x, 24, 28)))) ||
                          (x_in && zone_columns && ((row == 3 && band(y, -17, -13)) || (row == 2 && band(y, -38, -34))));
        EXPECT_TRUE(fits) << column << "," << row << ": " << x << "," << y;
      }
      const bool can_move = ((column >= 1 && column <= 5 && column != 3) && row >= 3 && row <= 5) ||
                            (column >= 2 && column <= 4 && (row == 2 || row == 3));
      if (!can_move)
        EXPECT_EQ(moved, 0) << column << "," << row;
      else
        EXPECT_GT(moved, 0) << column << "," << row;
    }
  }
  for (int column : {0, 3, 6}) {
    PITCH_RECORD p;
    set_pitch_cell(p, column, 7);
    EXPECT_FALSE(place_pitch_in_cell(p, true));
    const PITCH_CELL_RANGE cx = pitch_column_range(column);
    const int shift = (3 - column) * 10;
    EXPECT_GE(pitch_offset_x_of(p), cx.lo + shift);
    EXPECT_LT(pitch_offset_x_of(p), cx.hi + shift);
  }
}

TEST(PitchLocation, CalledStrikeProbabilityTable)
{
  struct CASE {
    int column, row, x, y;
    double expected;
  } cases[] = {
      {3, 4, 0, 0, 1.0},       // the middle cell is always a strike
      {3, 4, 13, 17, 1.0},
      {3, 0, 0, -70, 0.0},     // rows 0, 1, 7 and columns 0, 6 never are
      {3, 1, 0, -50, 0.0},
      {3, 7, 0, 50, 0.0},
      {0, 4, 40, 0, 0.0},
      {6, 4, -40, 0, 0.0},
      {3, 3, 0, -18, 0.99},    // clamped at the top
      {1, 2, 37, -48, 0.01},   // and at the bottom
      {5, 6, -38, 40, 0.0},    // beyond 1.75 half-widths
      {2, 4, 20, 0, ((1.75 - 20 / 21.5) + 1.5) / 2.5 - (20 / 21.5) / 6},
      {4, 5, -14, 30, ((1.75 - 14 / 21.5) + (1.5 - 30 / 33.0)) / 2.5 - std::abs(14 / 21.5 - 30 / 33.0) / 6},
  };
  for (const CASE& c : cases)
    EXPECT_NEAR(called_strike_probability(pitch_at(c.column, c.row, c.x, c.y)), c.expected, 1e-9)
        << c.column << "," << c.row << " " << c.x << "," << c.y;
  // The grid (column 0 .. 6 left to right, row 7 at the top): '1' always a
  // strike, '0' never, 'p' a chance between 0.01 and 0.99 wherever a pitch
  // placed in the cell lands.
  const char* grid[PITCH_GRID_ROWS] = {"0000000", "0000000", "0ppppp0", "0ppppp0",
                                       "0pp1pp0", "0ppppp0", "0ppppp0", "0000000"};
  get_thread_rng()->seed(11);
  for (int row = 0; row < PITCH_GRID_ROWS; ++row) {
    for (int column = 0; column < PITCH_GRID_COLUMNS; ++column) {
      const char kind = grid[row][column];
      for (int i = 0; i < 500; ++i) {
        PITCH_RECORD p;
        set_pitch_cell(p, column, row);
        place_pitch_in_cell(p, false);
        const double chance = called_strike_probability(p);
        if (kind == '1')
          EXPECT_EQ(chance, 1.0);
        else if (kind == '0')
          EXPECT_EQ(chance, 0.0) << column << "," << row;
        else
          EXPECT_TRUE(chance >= 0.01 && chance <= 0.99) << column << "," << row << ": " << chance;
      }
    }
  }
  // The corner of the zone (1 half-width, 1 half-height) is the 0.5 line.
  EXPECT_GT(called_strike_probability(pitch_at(2, 6, 21, 33)), 0.5);
  EXPECT_LT(called_strike_probability(pitch_at(2, 6, 22, 33)), 0.5);
}

// Classes 0-2 end outside the zone, 3 and 4 inside; only class 4 keeps the
// middle cell; a pitch that hits the batter is on his side, rows 2-4; a
// ground ball is never hit off the top row.
TEST_F(PitchFixture, LocationClassesEndInTheirCells)
{
  struct CASE {
    int location_class;
    int pitch_result;
    int pa_result;
    bool zone;
    bool middle_possible;
  } cases[] = {
      {0, PITCH_RESULT_BALL, PA_SINGLE, false, false},
      {0, PITCH_RESULT_SWINGING_STRIKE, PA_STRIKEOUT, false, false},
      {1, PITCH_RESULT_BALL, PA_WALK, false, false},
      {2, PITCH_RESULT_BALL, PA_WALK, false, false},
      {2, PITCH_RESULT_CALLED_STRIKE, PA_STRIKEOUT, false, false},
      {3, PITCH_RESULT_CALLED_STRIKE, PA_STRIKEOUT, true, false},
      {3, PITCH_RESULT_PA_ENDS, PA_DOUBLE, true, false},
      {4, PITCH_RESULT_FOUL, PA_OUT_IN_PLAY, true, true},
      {4, PITCH_RESULT_PA_ENDS, PA_HOME_RUN, true, true},
  };
  for (bool left : {false, true}) {
    game->batter_bats_left = left ? 1 : 0;
    for (const CASE& c : cases) {
      game->pitch_result = c.pitch_result;
      game->pa_result = c.pa_result;
      int middle = 0;
      for (int i = 0; i < 2000; ++i) {
        game->ball_sector = i % 7;
        game->start_new_pitch();
        set_pitch_type(game->pitches.current, 1 + i % PITCH_TYPE_COUNT);
        game->choose_pitch_cell(c.location_class);
        const int column = pitch_column_of(game->pitches.current);
        const int row = pitch_row_of(game->pitches.current);
        ASSERT_TRUE(column >= 0 && column < PITCH_GRID_COLUMNS && row >= 0 && row < PITCH_GRID_ROWS);
        EXPECT_EQ(in_zone(column, row), c.zone) << "class " << c.location_class << " at " << column << "," << row;
        middle += (column == 3 && row == 4) ? 1 : 0;
      }
      if (c.middle_possible)
        EXPECT_GT(middle, 0) << "class " << c.location_class;
      else
        EXPECT_EQ(middle, 0) << "class " << c.location_class;
      game->archive_pitches();
    }

    // Hit by the pitch: column 0 for a right-handed batter, 6 for a left.
    game->pitch_result = PITCH_RESULT_PA_ENDS;
    game->pa_result = PA_HIT_BY_PITCH;
    for (int i = 0; i < 300; ++i) {
      game->start_new_pitch();
      game->choose_pitch_cell(LOCATION_WELL_OFF);
      EXPECT_EQ(pitch_column_of(game->pitches.current), left ? 6 : 0);
      EXPECT_TRUE(pitch_row_of(game->pitches.current) >= 2 && pitch_row_of(game->pitches.current) <= 4);
    }
    game->archive_pitches();
  }

  game->pitch_result = PITCH_RESULT_PA_ENDS;
  game->pa_result = PA_GROUND_OUT;
  game->batted_ball_type = 0;
  for (int i = 0; i < 2000; ++i) {
    game->start_new_pitch();
    game->choose_pitch_cell(i % 5);
    EXPECT_NE(pitch_row_of(game->pitches.current), 7);
  }
}

// The edge mark follows place_pitch_in_cell, and is dropped while a runner
// is going.
TEST_F(PitchFixture, EdgePitchIsClearedWhileARunnerIsGoing)
{
  game->pitch_result = PITCH_RESULT_CALLED_STRIKE;
  game->pa_result = PA_OUT_IN_PLAY;
  int edges = 0;
  for (int i = 0; i < 3000; ++i) {
    game->start_new_pitch();
    game->choose_pitch_cell(LOCATION_EDGE_INSIDE);
    edges += game->edge_pitch;
  }
  EXPECT_GT(edges, 0);
  game->runner_going[0] = 1;
  for (int i = 0; i < 3000; ++i) {
    game->start_new_pitch();
    game->choose_pitch_cell(LOCATION_EDGE_INSIDE);
    EXPECT_EQ(game->edge_pitch, 0);
  }
  // Without a current pitch nothing happens.
  game->archive_pitches();
  game->choose_pitch_cell(LOCATION_MIDDLE);
  EXPECT_FALSE(game->pitches.has_current);
}
