// Exit velocity, launch angle and home-run distance of a batted ball: shown
// to the user and stored with the play, derived from the ball the engine has
// already decided and its play roll; they never change the outcome.
#include <algorithm>
#include <cmath>

#include "batted_ball.h"
#include "field_locations.h"
#include "game.h"
#include "pa_result.h"
#include "park.h"
#include "random_numbers.h"

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double FEET_PER_METRE = 3.28084;

// Heights (metres) of a pop-up by class 0..4.
double pop_up_height(int k)
{
  static const double heights[5] = {7, 16, 25, 33, 52};
  return k >= 0 && k <= 4 ? heights[k] : 2;
}

FIELD_MODEL_POINT location_point(const GAME* game, int32 code, double across, double along, double height)
{
  return FIELD_MODEL::location_point ? FIELD_MODEL::location_point(game, code, across, along, height)
                                     : default_location_point(game, code, across, along, height);
}

double distance_from_plate(const FIELD_MODEL_POINT& p) { return std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z); }

// (R mod n + 1) / 10: a tenth-step value 0.1 .. n/10 from the play roll.
double tenths(int32 roll, int n) { return (roll % n + 1) / 10.0; }

bool is_bunt_order(int order) { return order >= 3 && order <= 5; }

}  // namespace

float compute_launch_angle(GAME* game)
{
  if (!game)
    return 0.0f;
  const int32 r = std::max<int32>(game->play_roll, 0);
  const int type = game->batted_ball_type;
  const int fc = game->flight_class;
  const int sc = game->ball_speed_class;
  const int result = game->pa_result;
  double a;

  if (type == BATTED_FLY_BALL || (game->long_foul_drive && type != BATTED_POP_UP)) {
    if ((result == PA_HOME_RUN && !game->foul_ball_hit) || game->long_foul_drive) {
      a = ((r % 102) + (r % 75) + 2) / 10.0 + 22.5;
      if (game->hit_distance > 400)
        a = (a + 30) / 2;
    } else {
      a = tenths(r, 50) + 35 - 2 * fc - 3 * sc;
      if (result == PA_TRIPLE && fc == 4)
        return static_cast<float>(a + 5);
      if (result == PA_DOUBLE || result == PA_TRIPLE || result == PA_HOME_RUN)
        a -= 5;
      if (result == PA_SINGLE && !game->long_foul_drive)
        a *= 0.75;
    }
    return static_cast<float>(a);
  }

  if (type == BATTED_POP_UP) {
    int k;
    if (fc >= 3)
      k = 4;
    else
      k = (fc > 0 ? 1 : 0) + 1 + random_int_1_to_n(fc > 0 ? 2 : 3);
    const double h = pop_up_height(k);
    const double height = static_cast<double>(get_thread_rng()->next()) / 4294967296.0;
    const FIELD_MODEL_POINT spot =
        location_point(game, game->ball_location, game->play_random_1, game->play_random_2, height);
    const double d = distance_from_plate(spot);
    a = std::atan(h / (std::max(d, 3.0) * 0.5)) * 180.0 / PI;
    a = std::min(a, 88.5);
    // Halved for the pop-up of a bunt on this play.
    if (game->bunt_on_play)
      a /= 2;
    return static_cast<float>(a);
  }

  if (type == BATTED_LINE_DRIVE) {
    const int z = outfield_zone_of_ball(game, -1, -1);
    a = tenths(r, 50) + z + 25 - 5 * sc;
    if (result == PA_DOUBLE || result == PA_TRIPLE)
      a -= 5;
    else if (result == PA_HOME_RUN)
      a = tenths(r, 99) + 20;
    else if (result == PA_FLY_OUT && z == 0)
      a -= 10;
    a = std::max(a, 10.0);
    if (z > 3)
      a = std::max(a, 15.0);
    return static_cast<float>(a);
  }

  // Ground ball.
  a = tenths(r, 50) + 3 * game->ball_depth - 2 * sc;
  if (result == PA_GROUND_OUT && a > 5)
    a -= 5;
  a = std::min(a, 9.0);
  if (game->fielder == 2)
    a -= 5;
  if (game->infield_hit_candidate)
    a -= 5 * sc;
  return static_cast<float>(a);
}

uint8 compute_exit_velocity(GAME* game)
{
  if (!game)
    return 0;
  const int32 r = std::max<int32>(game->play_roll, 0);
  const int type = game->batted_ball_type;
  const int fc = game->flight_class;
  const int sc = game->ball_speed_class;
  const int result = game->pa_result;
  double v;

  if (is_bunt_order(game->offense_order)) {
    v = tenths(r, 100) + 80;
    return static_cast<uint8>(round_half_away(v));
  }
  if (type == BATTED_GROUND_BALL || (type == BATTED_LINE_DRIVE && fc < 1) || type == BATTED_NONE) {
    if (sc == BALL_HARD)
      v = (random_int_in_range(1, 149) + r % 150 + 1) / 10.0 + 150;
    else if (sc == BALL_MEDIUM)
      v = (r % 149 + r % 180 + 2) / 10.0 + 120;
    else if (sc == BALL_SOFT)
      v = (random_int_in_range(1, 149) + r % 150 + 1) / 10.0 + 95;
    else
      v = -1;
    if (result > PA_FLY_OUT && !game->infield_hit_candidate && v < 160)
      v = tenths(r, 100) + 150;
  } else {
    const double a = compute_launch_angle(game);
    if (type == BATTED_POP_UP) {
      v = (fc - 2) + (2 * sc - 2) + a + 10 + tenths(r, 100) - 5;
      v *= 1.6;
    } else if (result == PA_HOME_RUN && game->hit_distance > 0) {
      v = std::floor(game->hit_distance / 4.0) + (40 - a) / 5 + tenths(r, 100) - 5 + tenths(r, 101) - 5;
      if (v < 100)
        v = (v + 100) / 2;
      else if (v > 115)
        v = (v + 115) / 2;
      v *= 1.6;
    } else {
      v = 10 * sc - 10 + 100 - a / 3;
      if (type == BATTED_LINE_DRIVE) {
        v += tenths(r, 100) - 5;
      } else {
        if (a > 30)
          v += (a - 30) / 5;
        v += fc + tenths(r, 100) - 5;
      }
      v += tenths(r, 101) - 5;
      v *= 1.6;
    }
  }
  if (result != PA_HOME_RUN) {
    if (sc == BALL_HARD && r % 1000 < 15)
      v += 10;
    else if (sc == BALL_SOFT && r % 1000 < 15)
      v -= 10;
  }
  if (v > 176)
    v = (v + 176) / 2;
  v = std::clamp(v, 0.0, 200.0);
  return static_cast<uint8>(round_half_away(v));
}

int home_run_distance(const GAME* game, const PARK* park, const float fractions[3], int ball_type, int32 code)
{
  const int s = location_sector(code);
  const int fence = park ? park->fence_distance[s] : 400;
  const int wall = park ? park->wall_height[s] : 0;
  double dist = fence + round_half_away(wall * (ball_type == BATTED_LINE_DRIVE ? 1.5 : 0.5));
  if (wall > 9)
    dist += (wall - 9) * random_int_in_range(1, 10) / 10.0;
  const float f1 = fractions ? fractions[0] : 0.5f;
  const float f2 = fractions ? fractions[1] : 0.5f;
  const float f3 = fractions ? fractions[2] : 0.5f;
  const FIELD_MODEL_POINT landing = location_point(game, home_run_zone(code), f1, f2, f3);
  const int feet = static_cast<int16>(distance_from_plate(landing) * FEET_PER_METRE);
  return static_cast<int>(std::max(dist + 50.0 * f2, static_cast<double>(feet)));
}

int home_run_distance(const GAME* game, int ball_type, int32 code)
{
  if (!game)
    return home_run_distance(nullptr, nullptr, nullptr, ball_type, code);
  const float fractions[3] = {game->play_random_1, game->play_random_2, game->play_random_3};
  return home_run_distance(game, game->park, fractions, ball_type, code);
}
