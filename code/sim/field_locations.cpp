#include "field_locations.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "game.h"
#include "league.h"
#include "player.h"
#include "random_numbers.h"
#include "translation.h"

FIELD_MODEL_POINT (*FIELD_MODEL::location_point)(const GAME*, int32, double, double, double) = nullptr;
FIELD_MODEL_POINT (*FIELD_MODEL::fielder_point)(const GAME*, int) = nullptr;
int (*FIELD_MODEL::position_rating)(const GAME*, int, int*) = nullptr;

namespace {

// ---- Alignment rows.

struct SPOT_ROW {
  const char* name;
  ALIGNMENT_SPOT spots[4];
};

const SPOT_ROW infield_rows[INFIELD_ALIGNMENT_COUNT] = {
    {"Infield Normal", {{12, 0.625f, 0.5f}, {22, 0.5f, 0.75f}, {28, 0.375f, 0.5f}, {38, 0.5f, 0.75f}}},
    {"Infield In", {{12, 0.625f, 0}, {22, 0.5f, 0}, {28, 0.375f, 0}, {38, 0.5f, 0}}},
    {"Corners In", {{12, 0.625f, 0}, {22, 0.5f, 0.75f}, {28, 0.375f, 0}, {38, 0.5f, 0.75f}}},
    {"Third In", {{12, 0.625f, 0.5f}, {22, 0.5f, 0.75f}, {28, 0.375f, 0}, {38, 0.5f, 0.75f}}},
    {"First In", {{12, 0.625f, 0}, {22, 0.5f, 0.75f}, {28, 0.375f, 0.5f}, {38, 0.5f, 0.75f}}},
    {"Guard Lines", {{12, 0.2f, 0.5f}, {22, 0.35f, 0.75f}, {28, 0.8f, 0.5f}, {38, 0.65f, 0.75f}}},
    {"IF Deep", {{12, 0.625f, 1}, {23, 0.5f, 0.15f}, {28, 0.375f, 1}, {39, 0.5f, 0.15f}}},
    {"DP Depth", {{12, 0.625f, 0.5f}, {22, 0.75f, 0.675f}, {28, 0.375f, 0.5f}, {38, 0.25f, 0.675f}}},
    {"Weak Shift Left", {{12, 1, 0.5f}, {24, 0, 0.75f}, {28, 0.375f, 0.5f}, {38, 0.65f, 0.75f}}},
    {"Shift Left", {{12, 1, 0.5f}, {24, 1, 0.75f}, {28, 0.5f, 0.5f}, {38, 0.8f, 0.75f}}},
    {"Hard Shift Left", {{12, 1, 0.5f}, {40, 0.5f, 0.75f}, {28, 0.65f, 0.5f}, {38, 1, 1}}},
    {"IF In Shift Left", {{12, 1, 0}, {40, 0.5f, 0}, {28, 0.5f, 0}, {38, 1, 0}}},
    {"Weak Shift Right", {{12, 0.5f, 0.5f}, {22, 0.25f, 0.75f}, {29, 0.5f, 0.5f}, {38, 0, 0.75f}}},
    {"Shift Right", {{12, 0.5f, 0.5f}, {22, 0, 0.75f}, {29, 0.5f, 0.5f}, {40, 0.25f, 0.75f}}},
    {"Shift R. Guard 3B", {{12, 0.5f, 0.5f}, {22, 0, 0.75f}, {29, 1, 0.25f}, {40, 0.75f, 0.75f}}},
    {"Hard Shift Right", {{12, 0.5f, 0.5f}, {13, 0.75f, 1}, {38, 0.75f, 0.5f}, {24, 0.75f, 0.75f}}},
    {"IF In Shift Right", {{12, 0.5f, 0}, {13, 1, 0}, {29, 0.5f, 0}, {24, 0.5f, 0}}},
    {"Deep Shift Right", {{12, 0.5f, 0.75f}, {14, 0.25f, 0.5f}, {38, 0.75f, 0.5f}, {24, 0.25f, 0.75f}}},
};

const SPOT_ROW outfield_rows[OUTFIELD_ALIGNMENT_COUNT] = {
    {"Outfield Normal", {{55, 0.5f, 0.75f}, {61, 0, 0.5f}, {76, 0.5f, 0.75f}}},
    {"Outfield In", {{55, 0.5f, 0}, {62, 0, 0.5f}, {76, 0.5f, 0}}},
    {"Outfield Shallow", {{55, 0.5f, 0.375f}, {61, 0, 0}, {76, 0.5f, 0.375f}}},
    {"Outfield Deep", {{48, 0.5f, 0.1875f}, {61, 0, 1}, {69, 0.5f, 0.1875f}}},
    {"OF Very Deep", {{48, 0.5f, 0.375f}, {64, 0, 0.375f}, {69, 0.5f, 0.375f}}},
    {"OF Shift Left", {{55, 0.75f, 0.75f}, {61, 0.5f, 0.5f}, {58, 0.25f, 0.75f}}},
    {"OF Shift Right", {{45, 0.75f, 0.75f}, {65, 0.5f, 0.5f}, {76, 0.25f, 0.75f}}},
};

struct ALIGNMENT_TABLE_BUILDER : DEFENSIVE_ALIGNMENT_TABLES {
  ALIGNMENT_TABLE_BUILDER()
  {
    for (int i = 0; i < INFIELD_ALIGNMENT_COUNT; ++i) {
      infield[i].name.set(translate(1, infield_rows[i].name));
      for (int s = 0; s < 4; ++s)
        infield[i].spots[s] = infield_rows[i].spots[s];
    }
    for (int i = 0; i < OUTFIELD_ALIGNMENT_COUNT; ++i) {
      outfield[i].name.set(translate(1, outfield_rows[i].name));
      for (int s = 0; s < 3; ++s)
        outfield[i].spots[s] = outfield_rows[i].spots[s];
    }
  }
};

// ---- Location tables, built once from their range lists.

struct RANGE {
  int low;
  int high;
};

struct LOCATION_TABLES {
  int sector[78];
  int column[109];
  int32 mirror[LOCATION_TABLE_SIZE];
  int32 toward_line[LOCATION_TABLE_SIZE];
  int32 toward_plate[88];
  bool foul[LOCATION_TABLE_SIZE];

  LOCATION_TABLES()
  {
    fill_sectors();
    fill_columns();
    fill_mirror();
    fill_toward_line();
    fill_toward_plate();
    for (bool& f : foul)
      f = false;
    for (int c : {5, 7, 9, 11, 17, 18, 21, 33, 34, 37, 50, 52, 54, 71, 73, 75, 86})
      foul[c] = true;
  }

  void fill_sectors()
  {
    for (int& s : sector)
      s = 3;
    const std::initializer_list<RANGE> rows[7] = {
        {{28, 28}, {32, 37}, {49, 54}},
        {{2, 3}, {6, 9}, {29, 31}, {48, 48}, {55, 56}},
        {{38, 39}, {43, 47}},
        {{24, 26}, {40, 42}, {61, 68}},
        {{22, 23}, {27, 27}, {57, 60}},
        {{0, 1}, {4, 5}, {10, 11}, {13, 15}, {69, 69}, {76, 77}},
        {{12, 12}, {16, 21}, {70, 75}},
    };
    for (int s = 0; s < 7; ++s)
      for (const RANGE& r : rows[s])
        for (int c = r.low; c <= r.high; ++c)
          sector[c] = s;
  }

  void fill_columns()
  {
    for (int& c : column)
      c = 0;
    const std::initializer_list<RANGE> rows[9] = {
        {{7, 7}, {9, 9}, {33, 35}, {37, 37}},
        {{6, 6}, {8, 8}, {28, 28}, {32, 32}, {36, 36}, {108, 108}},
        {{2, 3}, {29, 31}},
        {{38, 39}, {43, 43}},
        {{24, 26}, {40, 42}, {87, 87}, {107, 107}},
        {{22, 23}, {27, 27}},
        {{0, 1}, {13, 15}},
        {{4, 4}, {10, 10}, {12, 12}, {16, 17}, {20, 20}, {106, 106}},
        {{5, 5}, {11, 11}, {18, 19}, {21, 21}},
    };
    for (int col = 0; col < 9; ++col)
      for (const RANGE& r : rows[col])
        for (int c = r.low; c <= r.high; ++c)
          column[c] = col + 1;
  }

  void pair(int a, int b)
  {
    mirror[a] = b;
    mirror[b] = a;
  }

  void fill_mirror()
  {
    for (int c = 0; c < LOCATION_TABLE_SIZE; ++c)
      mirror[c] = c;
    pair(0, 2);
    pair(1, 3);
    pair(4, 6);
    pair(5, 7);
    pair(8, 10);
    pair(9, 11);
    for (int i = 0; i < 16; ++i)
      pair(12 + i, 28 + i);
    for (int i = 0; i < 4; ++i)
      pair(44 + i, 57 + i);
    for (int i = 0; i < 9; ++i)
      pair(48 + i, 69 + i);
    for (int i = 0; i < 4; ++i)
      pair(61 + i, 65 + i);
    for (int i = 0; i < 8; ++i)
      pair(121 + i, 137 - i);
  }

  void fill_toward_line()
  {
    for (int c = 0; c < LOCATION_TABLE_SIZE; ++c)
      toward_line[c] = c;
    static const int32 pairs[][2] = {
        {0, 15},    {1, 4},     {2, 87},    {3, 1},     {4, 5},     {5, 131},   {6, 3},     {7, 6},
        {8, 10},    {9, 8},     {10, 11},   {11, 130},  {12, 19},   {13, 12},   {14, 16},   {15, 20},
        {16, 17},   {17, 134},  {18, 133},  {19, 18},   {20, 21},   {21, 132},  {22, 13},   {23, 14},
        {24, 22},   {25, 23},   {26, 27},   {27, 15},   {28, 29},   {29, 38},   {30, 39},   {31, 43},
        {32, 30},   {33, 32},   {34, 35},   {35, 28},   {36, 31},   {37, 36},   {38, 40},   {39, 41},
        {40, 24},   {41, 25},   {42, 26},   {43, 42},   {44, 61},   {45, 62},   {46, 63},   {47, 64},
        {48, 44},   {49, 48},   {50, 49},   {51, 55},   {52, 51},   {53, 56},   {54, 53},   {55, 45},
        {56, 46},   {57, 69},   {58, 76},   {59, 77},   {60, 69},   {61, 65},   {62, 66},   {63, 67},
        {64, 68},   {65, 57},   {66, 58},   {67, 59},   {68, 60},   {69, 70},   {70, 71},   {71, 137},
        {72, 73},   {73, 136},  {74, 75},   {75, 135},  {76, 72},   {77, 74},   {78, 10},   {86, 129},
        {87, 0},    {88, 121},  {106, 18},  {107, 24},  {108, 35},  {110, 111}, {111, 5},   {120, 86},
        {121, 50},  {122, 52},  {123, 54},  {124, 33},  {125, 34},  {126, 37},  {127, 7},   {128, 9},
        {129, 86},
    };
    for (const auto& p : pairs)
      toward_line[p[0]] = p[1];
    for (int c = 79; c <= 84; ++c)
      toward_line[c] = c + 1;
    for (int c = 90; c <= 96; ++c)
      toward_line[c] = c + 1;
    for (int c = 98; c <= 104; ++c)
      toward_line[c] = c + 1;
    for (int c = 113; c <= 118; ++c)
      toward_line[c] = c + 1;
  }

  void fill_toward_plate()
  {
    static const int32 to[88] = {
        1,  10, 3,  8,  10, 11, 8,  9,  8,  9,  10, 11,                  // 0-11
        20, 15, 13, 4,  12, 18, 21, 20, 4,  5,  27, 22, 26, 24, 87, 0,   // 12-27
        36, 31, 29, 6,  28, 34, 37, 36, 6,  7,  43, 38, 42, 40, 87, 2,   // 28-43
        45, 46, 39, 44, 55, 51, 52, 53, 54, 32, 33, 56, 30,              // 44-56
        58, 59, 23, 57, 62, 63, 41, 61, 66, 67, 25, 65,                  // 57-68
        76, 72, 73, 74, 75, 16, 17, 77, 14,                              // 69-77
        10, 10, 10, 10, 10, 10, 10, 10, 10,                              // 78-86
        1,                                                               // 87
    };
    for (int c = 0; c < 88; ++c)
      toward_plate[c] = to[c];
  }
};

const LOCATION_TABLES& tables()
{
  static const LOCATION_TABLES t;
  return t;
}

bool in_list(int32 code, std::initializer_list<int32> list)
{
  for (int32 c : list)
    if (c == code)
      return true;
  return false;
}

bool in_range(int32 code, int32 low, int32 high) { return code >= low && code <= high; }

double draw_fraction()
{
  return static_cast<double>(get_thread_rng()->next()) / 4294967296.0;  // [0, 1)
}

constexpr double PI = 3.14159265358979323846;

FIELD_MODEL_POINT polar_point(double radius, double angle_degrees)
{
  // Angle 0 the left-field line, 90 the right-field line.
  const double phi = (angle_degrees - 45.0) * PI / 180.0;
  FIELD_MODEL_POINT p;
  p.x = radius * std::sin(phi);
  p.z = radius * std::cos(phi);
  return p;
}

double sector_angle(int sector) { return (sector + 0.5) * 90.0 / 7.0; }

FIELD_MODEL_POINT model_location_point(const GAME* game, int32 code, double across, double along, double height)
{
  return FIELD_MODEL::location_point ? FIELD_MODEL::location_point(game, code, across, along, height)
                                     : default_location_point(game, code, across, along, height);
}

FIELD_MODEL_POINT model_fielder_point(const GAME* game, int position)
{
  return FIELD_MODEL::fielder_point ? FIELD_MODEL::fielder_point(game, position)
                                    : default_fielder_point(game, position);
}

double point_distance(const FIELD_MODEL_POINT& a, const FIELD_MODEL_POINT& b)
{
  const double dx = a.x - b.x;
  const double dy = a.y - b.y;
  const double dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

int league_position_rating(const GAME* game, int position, int* average)
{
  if (FIELD_MODEL::position_rating)
    return FIELD_MODEL::position_rating(game, position, average);
  *average = game->league && position >= 0 && position < 10 ? game->league->avg_rating_fielding[position] : 0;
  PLAYER* player = game->get_fielder(position);
  const GAME_PLAYER_STATE* state = player ? game->find_player_state(player) : nullptr;
  return state ? state->position_ratings[position] : 0;
}

}  // namespace

// ---- Alignments.

const DEFENSIVE_ALIGNMENT_TABLES& get_defensive_alignment_names()
{
  static const ALIGNMENT_TABLE_BUILDER built;
  return built;
}

const INFIELD_ALIGNMENT* get_infield_alignments() { return get_defensive_alignment_names().infield; }
const OUTFIELD_ALIGNMENT* get_outfield_alignments() { return get_defensive_alignment_names().outfield; }

const INFIELD_ALIGNMENT& infield_alignment_row(int index)
{
  if (index < 0 || index >= INFIELD_ALIGNMENT_COUNT)
    index = IF_NORMAL;
  return get_infield_alignments()[index];
}

const OUTFIELD_ALIGNMENT& outfield_alignment_row(int index)
{
  if (index < 0 || index >= OUTFIELD_ALIGNMENT_COUNT)
    index = OF_NORMAL;
  return get_outfield_alignments()[index];
}

ALIGNMENT_SPOT alignment_spot(const GAME* game, int position)
{
  if (!game)
    return ALIGNMENT_SPOT();
  if (position >= 3 && position <= 6)
    return infield_alignment_row(game->infield_alignment).spots[position - 3];
  if (position >= 7 && position <= 9)
    return outfield_alignment_row(game->outfield_alignment).spots[position - 7];
  return ALIGNMENT_SPOT();
}

// ---- Location tables.

int location_sector(int32 code) { return code >= 0 && code < 78 ? tables().sector[code] : 3; }

int location_column(int32 code) { return code >= 0 && code < 109 ? tables().column[code] : 0; }

int location_depth_band(int32 code, double x)
{
  if (x < 0)
    x = 0.5;
  if (in_list(code, {1, 3, 8, 9, 10, 11, 86, 128, 129, 130}))
    return 0;
  if (in_list(code, {0, 2, 4, 5, 6, 7, 15, 20, 21, 26, 27, 31, 36, 37, 42, 43, 87, 126, 127, 131, 132}))
    return 1;
  if (in_list(code, {13, 24, 29, 40}))
    return x < 0.5 ? 2 : 3;
  if (in_list(code, {14, 16, 23, 25, 30, 32, 39, 41}))
    return x < 0.5 ? 3 : 4;
  if (in_list(code, {17, 134}))
    return 3;
  if (in_list(code, {33, 124}))
    return 4;
  return 2;
}

int location_depth_band(const GAME* game, int32 code, double x)
{
  if (x < 0 && game)
    x = game->play_random_2;
  return location_depth_band(code, x);
}

int outfield_zone(int32 code, bool deep)
{
  if (in_list(code, {44, 57, 61, 65}))
    return 3;
  if (in_list(code, {45, 55, 58, 62, 66, 76}))
    return 2;
  if (in_list(code, {46, 53, 54, 56, 59, 63, 67, 74, 75, 77, 123, 135}))
    return 1;
  if (in_list(code, {47, 60, 64, 68}))
    return 4;
  if (in_range(code, 48, 50) || in_range(code, 69, 71) || code == 121 || code == 137)
    return deep ? 4 : 3;
  if (in_list(code, {51, 52, 72, 73, 122, 136}))
    return deep ? 3 : 2;
  return 0;
}

int outfield_zone_of_ball(const GAME* game, int32 code, double x)
{
  if (code == -1)
    code = game ? game->ball_location : LOCATION_NONE;
  if (x < 0 && game)
    x = game->play_random_2;
  const bool deep = x >= 0 ? x > 0.55 : random_int_in_range(1, 100) < 35;
  return outfield_zone(code, deep);
}

int32 mirror_location(int32 code)
{
  return code >= 0 && code < LOCATION_TABLE_SIZE ? tables().mirror[code] : code;
}

int32 home_run_zone(int32 code)
{
  if (in_range(code, 44, 47))
    return 100;
  if (code == 48 || in_range(code, 55, 56))
    return 99;
  if (in_range(code, 49, 54))
    return 98;
  if (in_range(code, 57, 60))
    return 103;
  if (in_range(code, 61, 64))
    return 101;
  if (in_range(code, 65, 68))
    return 102;
  if (code == 69 || in_range(code, 76, 77))
    return 104;
  if (in_range(code, 70, 75))
    return 105;
  return 101;
}

int32 location_toward_line(int32 code)
{
  return code >= 0 && code < LOCATION_TABLE_SIZE ? tables().toward_line[code] : code;
}

int32 location_toward_plate(int32 code) { return code >= 0 && code < 88 ? tables().toward_plate[code] : 10; }

bool is_left_half_location(int32 code)
{
  return in_list(code, {2, 3, 6, 7, 8, 9}) || in_range(code, 28, 56) || in_range(code, 61, 64) ||
         in_range(code, 121, 128);
}

int32 location_toward_foul_line(int32 code)
{
  if (code < 0 || code >= LOCATION_TABLE_SIZE)
    return 10;
  if (is_left_half_location(code))
    return mirror_location(location_toward_line(mirror_location(code)));
  return location_toward_line(code);
}

bool is_foul_location(int32 code) { return code >= 0 && code < LOCATION_TABLE_SIZE && tables().foul[code]; }

void to_opposite_field(bool bats_left, int32& location)
{
  const bool right_side =
      in_range(location, 0, 1) || in_range(location, 12, 27) || in_range(location, 57, 60) || in_range(location, 65, 77);
  const bool left_side = in_range(location, 2, 3) || in_range(location, 28, 56) || in_range(location, 61, 64);
  if (bats_left ? right_side : left_side)
    location = mirror_location(location);
}

void to_pull_side(bool bats_left, int32& location)
{
  const bool right_side =
      in_range(location, 0, 1) || in_range(location, 12, 27) || in_range(location, 57, 60) || in_range(location, 65, 77);
  const bool left_side = in_range(location, 2, 3) || in_range(location, 28, 56) || in_range(location, 61, 64);
  if (bats_left ? left_side : right_side)
    location = mirror_location(location);
}

// ---- Fielders.

int32 fielder_spot(const GAME* game, int position)
{
  if (position == 1)
    return LOCATION_PITCHER;
  if (position == 0 || position == 2)
    return LOCATION_CATCHER;
  if (position == 3 && game && game->holding_runner)
    return FIELD_LOCATION_HOLDING_FIRST_BASEMAN;
  if (position >= 3 && position <= 9 && game)
    return alignment_spot(game, position).zone;
  return LOCATION_PITCHER;
}

namespace {

bool holding_first(const GAME* game, int position) { return position == 3 && game->holding_runner; }

}  // namespace

bool is_playing_in(GAME* game, int position)
{
  if (!game)
    return false;
  if (position == -1) {
    position = game->fielder;
    if (position >= 7 && position <= 9) {
      double distance;
      position = nearest_fielder(game, &distance, false);
    }
  }
  if (position == 1 || position == 2)
    return true;
  if (position >= 7 && position <= 9)
    return game->outfield_alignment == OF_IN || game->outfield_alignment == OF_SHALLOW;
  if (position < 3 || position > 6 || holding_first(game, position))
    return false;
  const ALIGNMENT_SPOT spot = alignment_spot(game, position);
  const int32 c = spot.zone;
  if (c > 43)
    return false;
  if (in_list(c, {12, 13, 22, 24, 28, 29, 38, 40}))
    return spot.depth < 0.375f;
  return in_list(c, {15, 20, 26, 27, 31, 36, 42, 43});
}

bool is_playing_very_deep(const GAME* game, int position)
{
  if (!game || position < 3 || position > 9 || holding_first(game, position))
    return false;
  if (position >= 7)
    return game->outfield_alignment == OF_VERY_DEEP;
  const ALIGNMENT_SPOT spot = alignment_spot(game, position);
  if (in_list(spot.zone, {14, 16, 23, 25, 30, 32, 39, 41}))
    return spot.depth >= 0.5f;
  return in_list(spot.zone, {46, 53, 56, 59, 63, 67, 74, 77});
}

bool is_playing_back(const GAME* game, int position)
{
  if (!game || position < 3 || position > 9 || holding_first(game, position))
    return false;
  if (position >= 7)
    return game->outfield_alignment == OF_DEEP || game->outfield_alignment == OF_VERY_DEEP;
  const ALIGNMENT_SPOT spot = alignment_spot(game, position);
  if (in_list(spot.zone, {12, 13, 22, 24, 28, 29, 38, 40}))
    return spot.depth >= 0.9f;
  return in_list(spot.zone, {14, 16, 23, 25, 30, 32, 39, 41});
}

double fielder_column(const GAME* game, int position)
{
  if (!game)
    return 0.0;
  if (position < 3 || position > 6)
    return location_column(fielder_spot(game, position));
  int32 c;
  double u;
  if (holding_first(game, position)) {
    c = FIELD_LOCATION_HOLDING_FIRST_BASEMAN;
    u = 0.25;
  } else {
    const ALIGNMENT_SPOT spot = alignment_spot(game, position);
    c = spot.zone;
    u = spot.across;
  }
  if (in_range(c, 24, 26))
    return 5.5 - 0.5 * u;
  if (in_range(c, 40, 42))
    return 5.0 - 0.5 * u;
  if (in_list(c, {28, 32, 36}))
    return u <= 0.75 ? (0.75 - u) * 4.0 / 3.0 + 1.5 : (1.0 - u) * 4.0 + 0.5;
  if (in_list(c, {12, 16, 20}))
    return u >= 0.25 ? (u - 0.25) * (-4.0 / 3.0) + 8.5 : 9.5 - 4.0 * u;
  return location_column(c) - (u - 0.5);
}

namespace {

int right_side_cover(int b2, int ss, int b3)
{
  if (in_list(ss, {24, 25, 26}) || in_range(ss, 38, 43))
    return 6;
  if (in_list(b2, {24, 25, 26, 40, 41, 42}))
    return 4;
  if (in_range(b3, 38, 43))
    return 5;
  if (in_list(b2, {38, 39, 43}))
    return 4;
  if (in_list(ss, {22, 23, 27}))
    return 6;
  if (in_range(b2, 22, 27)) {
    static const int by_code[6] = {4, 4, 6, 6, 6, 4};
    return by_code[b2 - 22];
  }
  return 6;
}

int left_side_cover(int b2, int ss, int b3)
{
  if (in_range(b2, 22, 27))
    return 4;
  if (in_range(ss, 22, 27))
    return 6;
  if (in_range(b2, 40, 42))
    return 4;
  if (in_range(ss, 38, 43))
    return 6;
  if (in_list(b2, {38, 39, 43}))
    return 4;
  if (in_range(b3, 38, 43))
    return 5;
  return 4;
}

}  // namespace

int second_base_cover(const GAME* game, bool double_play_pivot, int sector)
{
  if (!game)
    return 4;
  const INFIELD_ALIGNMENT& row = infield_alignment_row(game->infield_alignment);
  const int b2 = row.spots[1].zone;
  const int b3 = row.spots[2].zone;
  const int ss = row.spots[3].zone;
  int s = game->bunt_on_play ? 4 : (sector == -1 ? game->ball_sector : sector);
  const int32 ball = game->ball_location;

  if (double_play_pivot && s == 3) {
    if (ball == 24) {
      if (b2 == 22 || b2 == 24)
        return 4;
      if (ss == 22 || ss == 24)
        return 6;
    } else if (ball == 40) {
      if (ss == 38 || ss == 40)
        return 6;
      if (b3 == 38 || b3 == 40)
        return 5;
      if (b2 == 38 || b2 == 40)
        return 4;
    }
  }
  if (s == 3) {
    if (location_depth_band(game, ball, -1) > 0 && game->fielder != 1 && game->fielder != 2) {
      if (in_list(ball, {40, 41, 42, 61, 62, 63, 64}))
        return left_side_cover(b2, ss, b3);
      return right_side_cover(b2, ss, b3);
    }
    s = game->batter_bats_left ? 4 : 2;
  }
  if (s >= 4 && s <= 6)
    return right_side_cover(b2, ss, b3);
  return left_side_cover(b2, ss, b3);
}

int relay_infielder(const GAME* game)
{
  if (!game)
    return 6;
  const int c = second_base_cover(game, false, -1);
  if (c == 5)
    return game->ball_sector < 4 ? 6 : 4;
  if (c == 6)
    return game->ball_sector < 3 ? 6 : 4;
  return 6;
}

double position_weight(int position)
{
  static const double weights[9] = {1.0, 1.6, 0.35, 1.2, 1.15, 1.45, 0.55, 1.15, 0.6};
  return position >= 1 && position <= 9 ? weights[position - 1] : 0.0;
}

int nearest_fielder(GAME* game, double* distance, bool outfielders_too)
{
  double unused;
  if (!distance)
    distance = &unused;
  *distance = FLT_MAX;
  if (!game) {
    *distance = 100;
    return 6;
  }
  const int32 code = game->ball_location;
  double u = game->play_random_1 < 0 ? draw_fraction() : game->play_random_1;
  if (code == 12 || code == 35)
    u = u / 2 + 0.5;
  else if (code == 19 || code == 28)
    u = u / 2;
  const FIELD_MODEL_POINT ball = model_location_point(game, code, u, game->play_random_2, game->play_random_3);
  const int z = outfield_zone_of_ball(game, -1, -1);
  const int type = game->batted_ball_type;
  const bool popup = type == 3;
  const bool foul = is_foul_location(code);
  const bool historical_before_2023 = game->league && game->league->historical_league &&
                                      game->league->historical_year < 2023;

  int best = 6;
  double best_weight = 1.0;
  const int last = outfielders_too ? 9 : 6;
  for (int f = 1; f <= last; ++f) {
    const double weight = position_weight(f);
    // Fixed skip rules.
    if (f == 1) {
      if (type == 2)
        continue;
      if (!(code < 12 || code == 15 || code == LOCATION_PITCHER))
        continue;
    }
    if (f == 2 && !(popup || (type == 0 && game->ball_depth <= 0)))
      continue;
    if (f <= 6 && outfielders_too && z > 0)
      continue;

    double d = point_distance(model_fielder_point(game, f), ball);
    if (popup) {
      if ((f == 1 || f == 2) && random_int_in_range(0, 99) < 50)
        continue;
      const int b = location_depth_band(game, code, -1);
      if (foul) {
        if (b > 1) {
          if (f == 1 || f == 2)
            continue;
          d /= (weight + 1) / 2;
        } else if (f == 1 || f == 4 || f == 6) {
          continue;
        }
      } else {
        if (f == 2 && b > 0)
          continue;
        if (b <= 1) {
          if ((f == 5 || f == 6) && game->ball_sector >= 5)
            continue;
          if ((f == 3 || f == 4) && game->ball_sector <= 1)
            continue;
        }
        if (f >= 3)
          d /= (weight + 1) / 2;
      }
    } else if ((f == 1 || f == 2) && type == 0) {
      if (in_list(code, {26, 27, 42, 43}))
        continue;
      if (location_depth_band(game, code, -1) > 0 && game->ball_speed_class > 0)
        continue;
      if (f == 2 || game->ball_zone < 4)
        d *= 1.25;
    } else if (f >= 3 && f <= 6) {
      const int depth_class =
          is_playing_very_deep(game, f) ? 4 : (is_playing_back(game, f) ? 3 : (is_playing_in(game, f) ? 1 : 2));
      if (z > 0)
        d *= 1.5;
      if (type == 1 && depth_class < location_depth_band(game, code, -1))
        d *= 2;
      if (type == 0) {
        if (f == 3) {
          if (game->ball_zone < 7)
            continue;
          d *= game->holding_runner && game->ball_zone == 7 ? 1.5 : 1.1;
        }
        const double c = fielder_column(game, f);
        const double diff = std::fabs(c - game->ball_zone);
        if (diff < 0.5) {
          if (f != 3)
            d *= 0.85;
          if (std::abs(depth_class - game->ball_depth) >= 2)
            d *= 1.2;
        } else if ((c <= 1.5 && game->ball_zone > 2) || (c >= 8.5 && game->ball_zone <= 7)) {
          d *= 2;
        } else if (diff > 1) {
          d *= 1.1;
        }
      }
    }

    const double w = std::max(1.0, (weight + 1) / 2);
    if (f >= 3) {
      int average = 0;
      const int rating = league_position_rating(game, f, &average);
      if (average >= 1 && !historical_before_2023) {
        if (!game->get_fielder(f)) {
          // Nobody plays there: he cannot take the ball.
          *distance = 100;
          continue;
        }
        if (rating > average)
          d *= 1 - weight * (rating - average) / 2000.0;
      }
    }
    if (best_weight * d < *distance * w) {
      *distance = d;
      best_weight = w;
      best = f;
    }
  }
  if (*distance < 0 || *distance > 1000) {
    *distance = 100;
    return 6;
  }
  return best;
}

// ---- Default field model.

FIELD_MODEL_POINT default_location_point(const GAME*, int32 code, double across, double along, double)
{
  if (across < 0)
    across = draw_fraction();
  if (along < 0)
    along = draw_fraction();
  const double shift_angle = (across - 0.5) * 8.0;
  const double shift_radius = (along - 0.5) * 8.0;
  static const double band_radius[5] = {4.0, 14.0, 26.0, 34.0, 42.0};
  static const double zone_radius[5] = {0.0, 55.0, 70.0, 85.0, 100.0};

  switch (code) {
    case LOCATION_PLATE:
      return FIELD_MODEL_POINT();
    case LOCATION_CATCHER:
      return polar_point(-1.0, 45.0);
    case LOCATION_PITCHER:
      return polar_point(18.4 + shift_radius / 4, 45.0 + shift_angle / 4);
    case 106:
      return polar_point(27.4, 90.0);
    case 107:
      return polar_point(38.8, 45.0);
    case 108:
      return polar_point(27.4, 0.0);
    case 129:
      return polar_point(-6.0 - along * 4, 45.0 + shift_angle);
    default:
      break;
  }
  if (in_range(code, 98, 105)) {
    static const int sector_of_zone[8] = {0, 1, 2, 3, 3, 4, 5, 6};
    return polar_point(120.0 + shift_radius, sector_angle(sector_of_zone[code - 98]) + shift_angle);
  }
  if (in_range(code, 79, 97) || code < 0 || code >= LOCATION_TABLE_SIZE || in_range(code, 109, 120))
    return polar_point(27.0, 45.0);

  double angle;
  const int column = location_column(code);
  if (in_range(code, 121, 137))
    angle = code < 129 ? -6.0 : 96.0;
  else if (column > 0)
    angle = 5.0 + (column - 1) * 10.0;
  else
    angle = sector_angle(location_sector(code));
  if (is_foul_location(code))
    angle = angle < 45.0 ? -6.0 : 96.0;

  const int zone = outfield_zone(code, along > 0.55);
  const double radius = zone > 0 ? zone_radius[zone] : band_radius[location_depth_band(code, along)];
  return polar_point(radius + shift_radius, angle + shift_angle);
}

FIELD_MODEL_POINT default_fielder_point(const GAME* game, int position)
{
  const int32 spot = fielder_spot(game, position);
  if (position == 3 && game && game->holding_runner)
    return model_location_point(game, spot, 0.25, 0.0, 0.0);
  if (position >= 3 && position <= 9) {
    const ALIGNMENT_SPOT s = alignment_spot(game, position);
    return model_location_point(game, spot, s.across, s.depth, 0.0);
  }
  return model_location_point(game, spot, 0.5, 0.5, 0.0);
}
