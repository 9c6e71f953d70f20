// The batted ball of a ball in play: type, location, tendencies, the wall
// ball, cell fractions, flight, zone, depth and speed class.
#include "batted_ball.h"

#include <algorithm>
#include <cmath>

#include "bases_outs.h"
#include "continue_pitch.h"
#include "field_locations.h"
#include "fielder_choice.h"
#include "game.h"
#include "game_pbp.h"
#include "game_steps.h"
#include "league.h"
#include "pa_result.h"
#include "park.h"
#include "play_common.h"
#include "player.h"
#include "process_play.h"
#include "random_numbers.h"

void (*BATTED_BALL_SERVICES::batter_values)(const GAME*, PLAYER*, PLAYER*, BATTED_BALL_BATTER*) = nullptr;
int (*BATTED_BALL_SERVICES::league_average_power)(const GAME*) = nullptr;
int (*BATTED_BALL_SERVICES::frames_till_key_frame)(int) = nullptr;

namespace {

struct ENTRY {
  int32 location;
  int weight;
};

struct TABLE {
  const ENTRY* entries;
  int count;
};

template <size_t N>
constexpr TABLE table_of(const ENTRY (&e)[N])
{
  return TABLE{e, static_cast<int>(N)};
}

// ---- The spray tables, entries in draw order.

const ENTRY t1[] = {{35, 5000},  {28, 5000}, {29, 5000}, {38, 12500}, {40, 5000}, {24, 5000}, {22, 12500},
                    {13, 5000},  {12, 5000}, {19, 5000}, {32, 3000},  {30, 3000}, {39, 6000}, {41, 3000},
                    {25, 3000},  {23, 6000}, {14, 3000}, {16, 3000},  {87, 5000}};
const ENTRY t2[] = {{53, 1280}, {56, 4800}, {46, 1600}, {63, 1600}, {67, 1600}, {59, 1600}, {77, 4800},
                    {74, 1280}, {51, 2080}, {55, 9600}, {45, 7040}, {62, 8800}, {66, 8800}, {58, 7040},
                    {76, 9600}, {72, 2080}, {49, 160},  {48, 2400}, {44, 3200}, {61, 7200}, {65, 7200},
                    {57, 3200}, {69, 2400}, {70, 160},  {47, 80},   {64, 160},  {68, 160},  {60, 80}};
const ENTRY t3[] = {{54, 33333}, {75, 33333}, {52, 15000}, {73, 15000}, {50, 1667}, {71, 1667}};
const ENTRY t4[] = {{53, 1333}, {56, 3333}, {46, 4000}, {63, 1667}, {67, 1667}, {59, 4000}, {77, 3333},
                    {74, 1333}, {51, 1667}, {55, 6667}, {45, 6667}, {62, 5000}, {66, 5000}, {58, 6667},
                    {76, 6667}, {72, 1667}, {49, 667},  {48, 5000}, {44, 3333}, {61, 6667}, {65, 6667},
                    {57, 3333}, {69, 5000}, {70, 667},  {47, 667},  {64, 3333}, {68, 3333}, {60, 665}};
const ENTRY t5[] = {{9, 1647},  {8, 678},   {10, 484},  {11, 936},  {7, 5715},  {6, 1001},  {3, 1808},
                    {1, 807},   {4, 936},   {5, 2519},  {2, 2228},  {87, 2841}, {0, 517},   {37, 7265},
                    {36, 2196}, {31, 5425}, {43, 3713}, {42, 3261}, {26, 678},  {27, 1744}, {15, 2293},
                    {20, 1130}, {21, 2777}, {34, 3713}, {35, 840},  {28, 2034}, {29, 4779}, {38, 6813},
                    {40, 6038}, {24, 2938}, {22, 3100}, {13, 2325}, {12, 807},  {19, 387},  {18, 1162},
                    {33, 291},  {32, 387},  {30, 710},  {39, 2034}, {41, 2648}, {25, 2583}, {23, 1324},
                    {14, 1582}, {16, 581},  {17, 323},  {0, 2}};
const ENTRY t6[] = {{9, 1193},  {8, 283},   {10, 506},  {11, 1173}, {7, 2265},  {6, 526},   {3, 1254},
                    {1, 910},   {4, 2124},  {5, 6553},  {2, 1112},  {87, 2508}, {0, 1112},  {37, 2892},
                    {36, 566},  {31, 1659}, {43, 1517}, {42, 2245}, {26, 728},  {27, 3580}, {15, 5623},
                    {20, 5036}, {21, 9850}, {34, 829},  {35, 162},  {28, 445},  {29, 1537}, {38, 2994},
                    {40, 3236}, {24, 3904}, {22, 5279}, {13, 6088}, {12, 2265}, {19, 1436}, {18, 5218},
                    {33, 61},   {32, 142},  {30, 445},  {39, 1112}, {41, 1800}, {25, 2326}, {23, 1841},
                    {14, 1841}, {16, 1133}, {17, 688},  {0, 3}};
const ENTRY t7[] = {{35, 3125}, {29, 26042}, {40, 20833}, {24, 20833}, {13, 26042}, {19, 3125}};
const ENTRY t8[] = {{32, 2892}, {30, 5004}, {39, 4588}, {41, 4145}, {25, 4145}, {23, 4588}, {14, 5004},
                    {16, 2892}, {53, 3146}, {56, 9816}, {46, 7759}, {63, 7590}, {67, 7590}, {59, 7759},
                    {77, 9816}, {74, 3146}, {51, 711},  {45, 4349}, {58, 4349}, {72, 711}};
const ENTRY t9[] = {{32, 7655}, {30, 8672}, {39, 5766}, {41, 3731}, {25, 3731}, {23, 5766}, {14, 8672},
                    {16, 7655}, {53, 3246}, {56, 2544}, {46, 8818}, {63, 8697}, {67, 8697}, {59, 8818},
                    {77, 2544}, {74, 3246}, {51, 291},  {45, 581},  {58, 581},  {72, 289}};
const ENTRY t10[] = {{8, 680},    {10, 680},   {6, 680},    {3, 680},    {1, 680},    {4, 680},    {2, 680},
                     {87, 680},   {0, 680},    {36, 680},   {31, 680},   {43, 680},   {42, 680},   {26, 680},
                     {27, 680},   {15, 680},   {20, 680},   {35, 680},   {28, 680},   {29, 680},   {38, 680},
                     {40, 680},   {24, 680},   {22, 680},   {13, 680},   {12, 680},   {19, 680},   {32, 12245},
                     {30, 6803},  {39, 11565}, {41, 10204}, {25, 10204}, {23, 11565}, {14, 6803},  {16, 12251}};
const ENTRY t11[] = {{32, 5724},  {16, 5724}, {53, 8090}, {74, 8090}, {51, 10196}, {45, 4900},
                     {58, 4900},  {72, 10196}, {49, 3545}, {44, 9133}, {57, 9133},  {70, 3545},
                     {47, 5108},  {64, 3305}, {68, 3305}, {60, 5106}};
const ENTRY t12[] = {{49, 2652},  {44, 10614}, {57, 10614}, {70, 2593},
                     {47, 11393}, {64, 25371}, {68, 25371}, {60, 11392}};
const ENTRY t13[] = {{35, 88026}, {19, 11974}};
const ENTRY t14[] = {{35, 31009}, {19, 68991}};
const ENTRY t15[] = {{32, 15000}, {30, 8333},  {39, 14167}, {41, 12500},
                     {25, 12500}, {23, 14167}, {14, 8333},  {16, 15000}};
const ENTRY t16[] = {{35, 20689}, {19, 79311}};
const ENTRY t17[] = {{49, 2041},  {48, 4082},  {69, 6122},  {70, 4082},
                     {47, 10204}, {64, 16327}, {68, 16327}, {60, 40815}};
const ENTRY t18[] = {{49, 5580},  {48, 8036},  {47, 7366},  {64, 4464}, {68, 10491},
                     {60, 10379}, {69, 28795}, {70, 24888}, {60, 1}};
const ENTRY t19[] = {{8, 442},    {10, 319},  {6, 522},   {3, 1683},  {1, 1941},  {4, 381},   {2, 682},
                     {87, 1984},  {0, 1898},  {36, 1666}, {31, 7653}, {43, 2279}, {42, 728},  {26, 617},
                     {27, 1615},  {15, 4221}, {20, 883},  {35, 1329}, {28, 3765}, {29, 14074}, {38, 22749},
                     {40, 2647},  {24, 2507}, {22, 11600}, {13, 7492}, {12, 2003}, {19, 643},  {32, 49},
                     {30, 338},   {39, 418},  {41, 166},  {25, 240},  {23, 233},  {14, 197},  {16, 36}};
const ENTRY t20[] = {{8, 518},    {10, 304},  {6, 311},   {3, 1615},  {1, 2215},  {4, 600},   {2, 455},
                     {87, 1843},  {0, 1981},  {36, 359},  {31, 2402}, {43, 1291}, {42, 669},  {26, 649},
                     {27, 2381},  {15, 5314}, {20, 1539}, {35, 807},  {28, 2522}, {29, 7296}, {38, 12908},
                     {40, 3660},  {24, 3240}, {22, 21098}, {13, 9920}, {12, 7382}, {19, 2566}, {32, 55},
                     {30, 166},   {39, 235},  {41, 186},  {25, 152},  {23, 883},  {14, 2264}, {16, 214}};
const ENTRY t21[] = {{32, 2222},  {30, 22222}, {39, 4444},  {41, 26667}, {25, 26667},
                     {23, 4444},  {14, 11111}, {16, 2222},  {25, 1}};
const ENTRY t22[] = {{32, 1667},  {30, 5000},  {39, 3333}, {41, 25000},
                     {25, 25000}, {23, 6667},  {14, 30000}, {16, 3333}};
const ENTRY t23[] = {{8, 1658},  {10, 276},  {6, 8292},  {3, 2211},  {1, 2211},  {4, 2211},  {2, 2764},
                     {0, 2764},  {36, 8292}, {31, 11056}, {43, 6633}, {42, 3870}, {26, 3870}, {27, 2764},
                     {15, 4699}, {20, 3317}, {35, 332},  {28, 221},  {29, 4146}, {38, 2488}, {40, 5528},
                     {24, 5528}, {22, 3040}, {13, 2488}, {12, 111},  {19, 221},  {32, 276},  {30, 1658},
                     {39, 1658}, {41, 1658}, {25, 1658}, {23, 1106}, {14, 829},  {16, 166}};
const ENTRY t24[] = {{8, 1600},  {10, 1600}, {6, 3400},  {3, 3000},  {1, 3000},  {4, 3400},  {2, 2000},
                     {0, 2000},  {36, 3600}, {31, 6000}, {43, 7600}, {42, 5000}, {26, 5000}, {27, 5200},
                     {15, 7000}, {20, 3600}, {29, 2000}, {38, 3800}, {40, 6000}, {24, 6000}, {22, 3800},
                     {13, 3000}, {32, 600},  {30, 2000}, {39, 600},  {41, 3000}, {25, 3000}, {23, 600},
                     {14, 2000}, {16, 600}};

const TABLE tables[SPRAY_TABLE_COUNT] = {
    table_of(t1),  table_of(t2),  table_of(t3),  table_of(t4),  table_of(t5),  table_of(t6),
    table_of(t7),  table_of(t8),  table_of(t9),  table_of(t10), table_of(t11), table_of(t12),
    table_of(t13), table_of(t14), table_of(t15), table_of(t16), table_of(t17), table_of(t18),
    table_of(t19), table_of(t20), table_of(t21), table_of(t22), table_of(t23), table_of(t24),
};

constexpr int TABLE_DRAW_MAX = 100000;

int u(int low, int high) { return random_int_in_range(low, high); }

int32 table_draw(int table) { return spray_table_location(table, u(1, TABLE_DRAW_MAX)); }

float uniform_fraction() { return static_cast<float>(static_cast<double>(get_thread_rng()->next()) / 4294967296.0); }

int engine_setting(const char* key) { return play_engine_percent(key); }

int league_average_power(const GAME* game)
{
  if (BATTED_BALL_SERVICES::league_average_power)
    return BATTED_BALL_SERVICES::league_average_power(game);
  return game->league ? game->league->avg_rating_power : 0;
}

// The line-drive split of an out or a single: the infield table when the
// ground-ball part wins.
bool line_drive_stays_infield(float gb, float fb, double gb_scale, double fb_scale)
{
  const double a = gb * gb_scale;
  const int x = random_int_1_to_n(static_cast<int>(fb * fb_scale + a));
  return a > x;
}

void apply_groundball_rule(int type, bool bats_left, int32& location)
{
  if (type == HITTER_SPRAY) {
    if (u(1, 100) < 30)
      to_opposite_field(bats_left, location);
  } else if (type == HITTER_PULL) {
    if (u(1, 100) < 50)
      to_pull_side(bats_left, location);
  } else if (type == HITTER_EXTREME_PULL) {
    if (u(1, 100) < 90)
      to_pull_side(bats_left, location);
  }
}

void apply_flyball_rule(int type, bool bats_left, int32& location)
{
  if (type == HITTER_SPRAY) {
    if (u(1, 100) < 45)
      to_opposite_field(bats_left, location);
  } else if (type == HITTER_PULL) {
    if (u(1, 100) <= 44)
      to_pull_side(bats_left, location);
  }
}

// Type and location of a fresh ball (everything drawn). Returns whether the
// location is an infield line drive.
bool draw_type_and_location(GAME* game, const BATTED_BALL_BATTER& v, float gb, float fb)
{
  const bool left = game->batter_bats_left != 0;
  float f_gb = gb;
  float f_fb = fb;
  float f_ld = v.ld;
  float f_pu = v.pu;
  int32 type = BATTED_NONE;
  int result = game->pa_result;
  if (result == PA_HOME_RUN && game->no_home_run)
    result = PA_TRIPLE;  // the ball stays in the park: the triple's weights

  switch (result) {
    case PA_OUT_IN_PLAY:
      if (game->runners[2] && game->outs <= 1 && game->is_score_within(3))
        f_fb = static_cast<float>(f_fb * 1.25);
      type = draw_batted_ball_type(13388, 8297, 2117, 2498, f_gb, f_fb, f_ld, f_pu);
      game->pa_result = type == BATTED_GROUND_BALL ? PA_GROUND_OUT : PA_FLY_OUT;
      break;
    case PA_GROUND_OUT:
      type = BATTED_GROUND_BALL;
      break;
    case PA_FLY_OUT:
      type = draw_batted_ball_type(0, 29899, 10216, 3322, f_gb, f_fb, f_ld, f_pu);
      break;
    case PA_SINGLE:
      if (game->runners[0] && game->runners[1] && game->outs <= 1)
        f_pu = 0.0f;
      type = draw_batted_ball_type(10850, 2286, 11865, 75, f_gb, f_fb, f_ld, f_pu);
      break;
    case PA_DOUBLE:
      if (((game->runners[0] || game->runners[1]) && game->outs <= 1) || v.speed <= 99)
        f_pu = 0.0f;
      type = draw_batted_ball_type(1049, 3279, 4597, 5, f_gb, f_fb, f_ld, f_pu);
      break;
    case PA_TRIPLE:
      type = draw_batted_ball_type(600, 4690, 3540, 0, f_gb, f_fb, f_ld, f_pu);
      break;
    case PA_HOME_RUN:
      type = draw_batted_ball_type(0, 4588, 403, 0, f_gb, f_fb, f_ld, f_pu);
      break;
    default:
      break;
  }
  if (type == BATTED_NONE)
    type = BATTED_GROUND_BALL;
  game->batted_ball_type = type;

  int32 location = LOCATION_NONE;
  bool infield_line_drive = false;
  switch (game->pa_result) {
    case PA_GROUND_OUT:
      location = ground_ball_location(u(1, TABLE_DRAW_MAX), left);
      break;
    case PA_FLY_OUT:
      if (type == BATTED_GROUND_BALL) {
        location = ground_ball_location(u(1, TABLE_DRAW_MAX), left);
      } else if (type == BATTED_LINE_DRIVE) {
        infield_line_drive = line_drive_stays_infield(f_gb, f_fb, 250.0, 750.0);
        location = table_draw(infield_line_drive ? SPRAY_OUT_LINE_DRIVE_INFIELD : SPRAY_OUT_LINE_DRIVE_OUTFIELD);
      } else if (type == BATTED_FLY_BALL) {
        location = table_draw(u(1, 50) == 1 ? SPRAY_OUT_FOUL_FLY : SPRAY_OUT_FLY);
      } else {
        location = table_draw(left ? SPRAY_OUT_POP_UP_LEFT : SPRAY_OUT_POP_UP_RIGHT);
      }
      break;
    case PA_SINGLE:
      if (type == BATTED_GROUND_BALL) {
        const int draw = u(1, TABLE_DRAW_MAX);  // before the infield-hit check
        location = ground_single_location(draw, left, check_infield_hit_candidate(game));
      } else if (type == BATTED_LINE_DRIVE) {
        infield_line_drive = line_drive_stays_infield(f_gb, f_fb, 80.0, 920.0);
        location =
            table_draw(infield_line_drive ? SPRAY_SINGLE_LINE_DRIVE_INFIELD : SPRAY_SINGLE_LINE_DRIVE_OUTFIELD);
      } else if (type == BATTED_FLY_BALL) {
        location = table_draw(SPRAY_SINGLE_FLY);
      } else {
        location = table_draw(SPRAY_SINGLE_POP_UP);
      }
      break;
    case PA_DOUBLE:
      if (type == BATTED_GROUND_BALL)
        location = table_draw(left ? SPRAY_DOUBLE_GROUND_LEFT : SPRAY_DOUBLE_GROUND_RIGHT);
      else if (type == BATTED_LINE_DRIVE)
        location = table_draw(SPRAY_DOUBLE_LINE_DRIVE);
      else if (type == BATTED_FLY_BALL)
        location = table_draw(SPRAY_DOUBLE_FLY);
      else
        location = table_draw(SPRAY_DOUBLE_POP_UP);
      break;
    case PA_TRIPLE:
    case PA_HOME_RUN: {
      const bool in_park = game->pa_result == PA_TRIPLE || game->no_home_run;
      if (type == BATTED_GROUND_BALL) {
        location = table_draw(SPRAY_TRIPLE_GROUND);
      } else if (type == BATTED_LINE_DRIVE || type == BATTED_FLY_BALL) {
        if (in_park) {
          location = game->park ? game->park->pick_triple_location() : LOCATION_NONE;
          if (location == LOCATION_NONE)
            location = table_draw(SPRAY_TRIPLE_AIR);
        } else {
          location = home_run_direction(game, type);
        }
      }
      break;
    }
    default:
      break;
  }
  if (location == LOCATION_NONE)
    location = LOCATION_PITCHER;
  game->ball_location = location;
  return infield_line_drive;
}

// The batter's pull or spray tendencies move the ball.
void apply_tendencies(GAME* game, const BATTED_BALL_BATTER& v, bool infield_line_drive)
{
  const bool left = game->batter_bats_left != 0;
  const int32 type = game->batted_ball_type;
  int32& location = game->ball_location;
  if (location > 77 || location_sector(location) == 3) {
    if (u(0, 99) > 49)
      return;
  }
  if (type == BATTED_FLY_BALL || (type == BATTED_LINE_DRIVE && !infield_line_drive)) {
    if (u(1, 100) <= 9) {
      to_opposite_field(left, location);
      return;
    }
  }
  bool groundball_rule = type == BATTED_GROUND_BALL;
  if (type == BATTED_LINE_DRIVE) {
    const int z = outfield_zone_of_ball(game, -1, -1);
    groundball_rule = random_int_1_to_n(z + 5) <= 3;
  }
  if (groundball_rule)
    apply_groundball_rule(v.groundball_type, left, location);
  else
    apply_flyball_rule(v.flyball_type, left, location);
}

// A batter short of the league's power does not reach the wall.
void apply_wall_ball(GAME* game, const BATTED_BALL_BATTER& v)
{
  if (!game->league || game->pa_result == PA_HOME_RUN)
    return;
  const int average = league_average_power(game);
  if (average <= 0 || outfield_zone_of_ball(game, -1, -1) != 4)
    return;
  const int t = static_cast<int>(static_cast<double>(v.power) / average * 100.0);
  if (t <= 79 && u(1, 80) >= t)
    game->ball_location = location_toward_plate(game->ball_location);
}

void adjust_cell_fractions(GAME* game, const BATTED_BALL_BATTER& v)
{
  const int32 c = game->ball_location;
  const int result = game->pa_result;
  if (c == 35) {
    game->play_random_1 = game->play_random_1 * 0.5f + 0.5f;
  } else if (c == 19 || (c == 16 && result >= PA_DOUBLE)) {
    game->play_random_1 = game->play_random_1 * 0.5f;
  } else if (c == 32 && result >= PA_DOUBLE) {
    game->play_random_1 = game->play_random_1 * 0.5f + 0.5f;
  } else if (result == PA_HOME_RUN && (c == 48 || c == 49 || c == 69 || c == 70)) {
    game->play_random_2 = 1.0f;
  } else if (game->batted_ball_type == BATTED_GROUND_BALL) {
    bool pulled = false;
    if (v.groundball_type == HITTER_EXTREME_PULL)
      pulled = u(1, 100) < 16;
    else if (v.groundball_type == HITTER_PULL)
      pulled = u(1, 100) <= 5;
    if (pulled)
      game->play_random_1 = game->play_random_1 * 0.5f + (game->batter_bats_left ? 0.0f : 0.5f);
  }
}

void set_flight_zone_depth(GAME* game)
{
  if (game->batted_ball_type != BATTED_GROUND_BALL) {
    game->flight_class = outfield_zone_of_ball(game, -1, -1);
    game->ball_zone = 0;
    game->ball_depth = -1;
    if (game->batted_ball_type == BATTED_POP_UP && game->flight_class >= 3)
      game->batted_ball_type = BATTED_FLY_BALL;
    if ((game->pa_result == PA_DOUBLE || game->pa_result == PA_TRIPLE) &&
        (game->batted_ball_type == BATTED_LINE_DRIVE || game->batted_ball_type == BATTED_FLY_BALL) &&
        game->flight_class >= 4 && u(1, 4) == 1)
      game->ball_very_deep[1] = 1;
  } else {
    game->flight_class = -1;
    game->ball_zone = location_column(game->ball_location);
    game->ball_depth = location_depth_band(game, game->ball_location, -1);
  }
}

int ground_ball_speed(const GAME* game)
{
  const int result = game->pa_result;
  const int depth = game->ball_depth;
  if (result == PA_DOUBLE || result == PA_TRIPLE)
    return BALL_HARD;
  if (result == PA_SINGLE) {
    if (depth < 2)
      return BALL_SOFT;
    return u(1, 3) == 1 ? BALL_MEDIUM : BALL_HARD;
  }
  switch (depth) {
    case 0:
      return BALL_SOFT;
    case 1:
      return u(1, 3) == 1 ? BALL_SOFT : BALL_MEDIUM;
    case 2:
      return u(1, 3) == 1 ? BALL_HARD : BALL_MEDIUM;
    case 3:
      return u(0, 99) <= 49 ? BALL_HARD : BALL_MEDIUM;
    case 4:
      return BALL_HARD;
    default:
      return BALL_MEDIUM;
  }
}

int speed_class(GAME* game)
{
  switch (game->batted_ball_type) {
    case BATTED_GROUND_BALL:
      return ground_ball_speed(game);
    case BATTED_LINE_DRIVE:
      if (game->pa_result == PA_FLY_OUT) {
        if (outfield_zone_of_ball(game, -1, -1) == 0)
          return BALL_SOFT;
        return u(1, 4) == 1 ? BALL_HARD : BALL_MEDIUM;
      }
      if (game->flight_class > 2)
        return BALL_HARD;
      return u(0, 99) <= 49 ? BALL_HARD : BALL_MEDIUM;
    case BATTED_FLY_BALL: {
      int s = BALL_MEDIUM;
      if (game->pa_result == PA_FLY_OUT && u(1, 4) == 1)
        s = BALL_SOFT;
      if (game->flight_class >= 3 && u(0, 99) <= 49)
        s = BALL_HARD;
      return s;
    }
    case BATTED_POP_UP:
      return BALL_SOFT;
    default:
      return BALL_MEDIUM;
  }
}

// The pitcher's control of contact moves the speed class by one.
void adjust_speed_for_pitcher(GAME* game)
{
  if (!game->pitcher || !game->batter)
    return;
  const bool talent = game->league && game->league->feeding_league_id != 0;
  const int s = PA_RESULT_SERVICES::pitcher_babip_rating
                    ? PA_RESULT_SERVICES::pitcher_babip_rating(game->pitcher, game->batter_bats_left ? 2 : 1, talent)
                    : 0;
  int& c = game->ball_speed_class;
  if (c == BALL_SOFT) {
    if (u(1, 10000) < s)
      c = BALL_MEDIUM;
  } else if (c == BALL_MEDIUM || c == BALL_HARD) {
    if (u(1, 10000) < 250 - s)
      --c;
    else if (c == BALL_MEDIUM && u(1, 10000) < s)
      c = BALL_HARD;
  }
}

// The 3D view's batter starts his swing early on a slow roller.
void infield_hit_swing(GAME* game)
{
  if (!game->infield_hit_candidate)
    return;
  const int i = game->pitch_entry_index;
  if (i < 0 || i >= game->movement_entry_count)
    return;
  MOVEMENT_ENTRY* entry = game->movement_entries.get(i);
  if (!entry)
    return;
  entry->batter_animation = game->batter_bats_left ? INFIELD_HIT_SWING_LEFT : INFIELD_HIT_SWING_RIGHT;
  entry->animation_rate = 1.0f;
  const int frames =
      BATTED_BALL_SERVICES::frames_till_key_frame ? BATTED_BALL_SERVICES::frames_till_key_frame(entry->batter_animation)
                                                  : 0;
  entry->start_time = -static_cast<float>(frames) / 60.0f;
  game->contact_entry_index = game->pitch_entry_index;
}

void marker_hook(GAME* game, int mode, int32 location) { place_ball_marker(game, mode != 0, location); }

void chosen_location_hook(GAME* game, int32 location) { set_up_batted_ball(game, location); }

}  // namespace

// ---- Tables.

int32 spray_table_location(int table, int draw)
{
  if (table < 1 || table > SPRAY_TABLE_COUNT || draw < 1)
    return LOCATION_NONE;
  const TABLE& t = tables[table - 1];
  int upper = 0;
  for (int i = 0; i < t.count; ++i) {
    upper += t.entries[i].weight;
    if (draw <= upper)
      return t.entries[i].location;
  }
  return LOCATION_NONE;
}

int spray_table_total(int table)
{
  if (table < 1 || table > SPRAY_TABLE_COUNT)
    return 0;
  const TABLE& t = tables[table - 1];
  int total = 0;
  for (int i = 0; i < t.count; ++i)
    total += t.entries[i].weight;
  return total;
}

// ---- Stages.

int draw_batted_ball_type(int w_gb, int w_fb, int w_ld, int w_pu, float f_gb, float f_fb, float f_ld, float f_pu)
{
  const int a = round_half_away(w_gb * static_cast<double>(f_gb));
  const int b = round_half_away(w_fb * static_cast<double>(f_fb));
  const int c = round_half_away(w_ld * static_cast<double>(f_ld));
  const int d = round_half_away(w_pu * static_cast<double>(f_pu));
  const int total = a + b + c + d;
  if (total <= 0)
    return BATTED_GROUND_BALL;
  const int r = random_int_1_to_n(total);
  if (r <= a)
    return BATTED_GROUND_BALL;
  if (r <= a + b)
    return BATTED_FLY_BALL;
  if (r <= a + b + c)
    return BATTED_LINE_DRIVE;
  return BATTED_POP_UP;
}

int32 ground_ball_location(int draw, bool bats_left)
{
  return spray_table_location(bats_left ? SPRAY_GROUND_OUT_LEFT : SPRAY_GROUND_OUT_RIGHT, draw);
}

int32 ground_single_location(int draw, bool bats_left, bool infield_hit)
{
  if (infield_hit)
    return spray_table_location(bats_left ? SPRAY_INFIELD_HIT_LEFT : SPRAY_INFIELD_HIT_RIGHT, draw);
  return spray_table_location(bats_left ? SPRAY_GROUND_SINGLE_LEFT : SPRAY_GROUND_SINGLE_RIGHT, draw);
}

bool check_infield_hit_candidate(GAME* game)
{
  if (!game)
    return false;
  const BATTED_BALL_BATTER v = get_batted_ball_batter(game, game->batter, game->pitcher);
  const int base = game->batter_bats_left ? 330 : 300;
  const int s = v.speed;
  int chance = s < 100 ? base - 300 + 3 * s : base - 200 + 2 * s;
  chance = std::max(chance, 5);
  const bool candidate = random_chance(1000, chance, engine_setting("GAME_IFH_FREQUENCY"));
  game->infield_hit_candidate = candidate ? 1 : 0;
  return candidate;
}

int32 home_run_direction(GAME* game, int ball_type)
{
  const bool left = game && game->batter_bats_left != 0;
  const PARK* park = game ? game->park : nullptr;
  if (park) {
    const BATTED_BALL_BATTER v = get_batted_ball_batter(game, game->batter, game->pitcher);
    const double p = v.talent_power;
    double f = std::clamp((300.0 - p) / 300.0 + 1.0, 1.0, 2.5);
    if (v.groundball_type == HITTER_EXTREME_PULL)
      f *= 4;
    else if (v.groundball_type == HITTER_PULL)
      f *= 2;
    else if (v.groundball_type == HITTER_SPRAY)
      f *= 0.5;
    const double g = std::max(0.5, f);
    int m = 0;
    for (int i = 0; i < 7; ++i)
      m = std::max(m, park->fence_distance[i] + park->wall_height[i]);
    int weights[7];
    int total = 0;
    for (int i = 0; i < 7; ++i) {
      const int wall = park->wall_height[i];
      double v_i = m + 5 - (park->fence_distance[i] + wall);
      if (ball_type == BATTED_LINE_DRIVE && wall > 0)
        v_i = round_half_away(v_i * 10.0 / wall);
      const double v2 = v_i > 50 ? (v_i + 150) * 0.25 : v_i;
      double h = (v2 + p * 50.0 / 200.0) / (p / 200.0 + 1.0);
      if ((!left && i <= 2) || (left && i >= 4))
        h *= g;
      if (i == 0 || i == 6)
        h *= 0.5;
      weights[i] = std::max(5, static_cast<int>(std::floor(h + 0.5)));
      total += weights[i];
    }
    int r = random_int_1_to_n(total);
    static const int32 by_sector[7] = {49, 48, 47, -2, 60, 69, 70};
    for (int i = 0; i < 7; ++i) {
      if (r < weights[i]) {
        if (by_sector[i] != -2)
          return by_sector[i];
        const int x = random_int_1_to_n(park->fence_distance[2] + park->fence_distance[4]);
        return x <= park->fence_distance[2] ? 68 : 64;
      }
      r -= weights[i];
    }
  }
  const int32 location = table_draw(SPRAY_HOME_RUN);
  return left ? location : mirror_location(location);
}

BATTED_BALL_BATTER get_batted_ball_batter(const GAME* game, PLAYER* batter, PLAYER* pitcher)
{
  BATTED_BALL_BATTER v;
  if (BATTED_BALL_SERVICES::batter_values) {
    BATTED_BALL_SERVICES::batter_values(game, batter, pitcher, &v);
    return v;
  }
  if (batter) {
    v.groundball_type = batter->ratings.batting_misc.gb_hitter_type;
    v.flyball_type = batter->ratings.batting_misc.fb_hitter_type;
    v.speed = batter->ratings.running.speed;
    v.power = batter->ratings.batting.power;
    v.talent_power = batter->ratings.batting_talent.power;
    batted_ball_profile(batter, pitcher, game ? game->league : nullptr, &v.gb, &v.fb, &v.ld, &v.pu);
  }
  return v;
}

void batted_ball_profile(const PLAYER* batter, const PLAYER* pitcher, const LEAGUE* league, float* gb, float* fb,
                         float* ld, float* pu)
{
  double g = 100.0;
  double f = 100.0;
  double l = 100.0;
  if (batter) {
    const BATTING_RATINGS& r = batter->ratings.batting_talent;
    const int b = r.babip;
    const int gap = r.gap;
    const int power = r.power;
    auto average = [](int league_value, int own) { return league_value < 2 ? own : league_value; };
    const int avg_babip = average(league ? league->avg_rating_babip : 0, b);
    const int avg_gap = average(league ? league->avg_rating_gap : 0, gap);
    const int avg_power = average(league ? league->avg_rating_power : 0, power);
    const int32 seed = batter->random_numbers[1];  // remainders keep the seed's sign
    constexpr double k = 10.0;
    g = std::clamp(100.0 + (b + seed % 41 - avg_babip - 21) * k / 20.0, 50.0, 200.0);
    f = std::clamp(100.0 + (avg_babip + power + seed % 43 - b - avg_power - 22) * k / 10.0, 50.0, 200.0);
    l = std::clamp(100.0 + k * (b + gap + seed % 45 - avg_babip - avg_gap - 23) / 20.0, 60.0, 140.0);
  }
  // A pitcher without a ground/fly rating counts as neutral (54) rather
  // than one who never gives up a ground ball.
  if (pitcher && pitcher->ratings.pitching_misc.ground_fly > 0)
    g = pitcher->ratings.pitching_misc.ground_fly * g / 54.0;
  if (gb)
    *gb = static_cast<float>(g);
  if (fb)
    *fb = static_cast<float>(f);
  if (ld)
    *ld = static_cast<float>(l);
  if (pu)
    *pu = static_cast<float>(f);
}

// ---- The whole set-up.

void set_up_batted_ball(GAME* game, int32 given_location)
{
  if (!game)
    return;
  game->infield_hit_candidate = 0;
  game->ball_very_deep[1] = 0;
  const BATTED_BALL_BATTER v = get_batted_ball_batter(game, game->batter, game->pitcher);
  if (given_location != 0) {
    game->ball_location = given_location;
  } else {
    game->batted_ball_type = BATTED_NONE;
    game->ball_location = LOCATION_NONE;
    const double league_gb = game->league ? game->league->groundball_modifier : 1.0;
    const float gb = static_cast<float>(v.gb * (engine_setting("GAME_GROUNDBALL_FLYBALL_FACTOR") * league_gb / 100.0));
    const bool infield_line_drive = draw_type_and_location(game, v, gb, v.fb);
    const bool air_extra_base = (game->pa_result == PA_TRIPLE || game->pa_result == PA_HOME_RUN) &&
                                game->batted_ball_type != BATTED_GROUND_BALL;
    if (!air_extra_base) {
      apply_tendencies(game, v, infield_line_drive);
      apply_wall_ball(game, v);
    }
  }

  game->ball_sector = location_sector(game->ball_location);
  game->play_random_1 = uniform_fraction();
  game->play_random_2 = uniform_fraction();
  game->play_random_3 = uniform_fraction();
  game->play_roll = u(1, TABLE_DRAW_MAX);
  adjust_cell_fractions(game, v);
  set_flight_zone_depth(game);
  game->ball_speed_class = speed_class(game);
  adjust_speed_for_pitcher(game);
  game->exit_velocity = compute_exit_velocity(game);
  game->launch_angle = static_cast<int8>(std::clamp(static_cast<int>(compute_launch_angle(game)), -128, 127));
  infield_hit_swing(game);
  place_ball_marker(game, false, 0);
}

void set_up_ball_in_play_order(GAME* game)
{
  if (!game)
    return;
  set_up_batted_ball(game, 0);
  set_up_fielder(game);
  set_up_retrieving_outfielder(game);
}

void install_batted_ball()
{
  PLAY_HOOKS::set_up_ball_in_play = set_up_ball_in_play_order;
  CONTINUE_PITCH_HOOKS::set_up_batted_ball = chosen_location_hook;
  CONTINUE_PITCH_HOOKS::place_ball_marker = marker_hook;
  BASES_SERVICES::place_ball_marker = marker_hook;
}
