// Infield plays graded against the defensive alignment: how far the ball
// passes from the infielder on the lateral 1..9 scale, his depth against the
// ball's, crowding and covering duties, then the shift rolls that turn close
// outs into hits and close hits into outs.
#include <algorithm>
#include <cmath>

#include "batted_ball.h"
#include "field_locations.h"
#include "fielder_choice.h"
#include "fielder_choice_internal.h"
#include "pa_result.h"
#include "random_numbers.h"

using namespace fielder_choice_detail;

namespace {

bool in_set(int32 code, std::initializer_list<int32> list)
{
  return std::find(list.begin(), list.end(), code) != list.end();
}

// The band of a ball the catcher or the pitcher plays: from the location,
// then the ball's speed and the distance to it.
int battery_band(const GAME* game, double d)
{
  const int32 loc = game->ball_location;
  int b;
  if (game->fielder == 2) {
    b = (loc >= 8 && loc <= 11) || loc == LOCATION_PLATE ? 0 : 1;
  } else if ((loc >= 0 && loc <= 4) || loc == 6 || loc == LOCATION_PITCHER) {
    b = 0;
  } else if (loc == 8 || loc == 10 || loc == 15) {
    b = 1;
  } else {
    b = 2;
  }
  switch (game->ball_speed_class) {
    case BALL_SOFT:
      if (b > 0 && d < 10)
        --b;
      else if (d > 10)
        ++b;
      break;
    case BALL_MEDIUM:
      if (d > 10)
        ++b;
      break;
    default:
      ++b;
      break;
  }
  return b;
}

bool runner_going_to_covered_base(const GAME* game, int position)
{
  if (game->runners[0] && game->runner_going[0] && is_covering_base(game, position, COVER_SECOND_BASE))
    return true;
  return game->runners[1] && game->runner_going[1] && is_covering_base(game, position, COVER_THIRD_BASE);
}

bool guards_line(double x, int col) { return (x <= 1.55 && col == 1) || (x >= 8.45 && col == 9); }

}  // namespace

void rate_infield_play(GAME* game, double d)
{
  if (!game)
    return;
  const int f = game->fielder;
  if (f == 1 || f == 2) {
    game->play_difficulty = std::clamp(battery_band(game, d), 0, 5);
    return;
  }
  if (f < 3 || f > 6)
    return;

  const bool ground = game->batted_ball_type == BATTED_GROUND_BALL;
  const int speed = game->ball_speed_class;
  const bool soft = speed == BALL_SOFT;
  const bool medium = speed == BALL_MEDIUM;
  const bool hard = speed == BALL_HARD;
  const bool candidate = game->infield_hit_candidate != 0;
  const bool holding = game->holding_runner != 0;
  int b = game->play_difficulty;
  int hit = 0;
  int out = 0;
  bool through = false;
  bool positioned = false;
  bool very_deep = false;
  bool infield_hit = false;
  bool hit_outright = false;

  // 1-2. Where the ball passes the fielder.
  if (ground && game->pa_result >= PA_DOUBLE)
    ++b;
  const double X = fielder_column(game, f);
  int col;
  int depth;
  if (ground) {
    col = game->ball_zone;
    depth = game->ball_depth;
  } else {
    depth = location_depth_band(game, game->ball_location, -1);
    col = location_column(game->ball_location);
  }
  const float B = static_cast<float>(col) + 0.5f - game->play_random_1;
  double D = std::fabs(X - B);
  if (f == 3 && holding && B <= 8)
    D += 0.5;

  // 3. His depth against the ball's.
  int K;
  if (is_playing_in(game, f)) {
    K = 1;
    infield_hit = false;
    if (depth <= 0) {
      b -= 1;
      out = 1000;
    } else if (depth == 1) {
      b -= 2;
      out = 1000;
    } else {
      if (candidate) {
        if (hard) {
          through = true;
          hit = 1000;
        } else {
          out = 1000;
        }
      } else if (depth == 2) {
        hit = 500;
      } else {
        through = true;
        hit = 1000;
      }
      b += depth - 1;
    }
    b += speed;
    if (game->pa_result >= PA_SINGLE && !candidate)
      ++b;
  } else if (is_playing_very_deep(game, f)) {
    K = 4;
    positioned = true;
    very_deep = true;
    infield_hit = depth < 3;
    if (speed <= BALL_MEDIUM)
      ++b;
    if (depth <= 1 && soft)
      ++b;
    else if (depth >= 3)
      --b;
    if (game->batted_ball_type == BATTED_LINE_DRIVE && speed <= BALL_MEDIUM)
      --b;
  } else if (is_playing_back(game, f)) {
    K = 3;
    positioned = true;
    infield_hit = depth < 3;
    if (depth >= 3)
      --b;
    if (game->batted_ball_type == BATTED_LINE_DRIVE && speed <= BALL_MEDIUM)
      --b;
  } else {
    K = 2;
    infield_hit = depth < 3;
    if (col <= 4 && depth == 1)
      b -= soft ? 1 : 2;
  }

  // 4-9. Result, covering, line drives, crowding, the lines, first base.
  if (game->pa_result >= PA_DOUBLE)
    ++b;
  else if (game->pa_result == PA_GROUND_OUT)
    --b;
  if (runner_going_to_covered_base(game, f))
    ++b;
  if (game->batted_ball_type == BATTED_LINE_DRIVE) {
    if (hard || random_int_1_to_n(4) == 1)
      ++b;
  }
  int n = 0;
  for (int other = 3; other <= 6; ++other) {
    const double xo = fielder_column(game, other);
    if (other == f || std::fabs(xo - col) <= 1.1 || guards_line(xo, col))
      ++n;
  }
  if (guards_line(X, col))
    b -= 2;
  else if (f == 3 && holding && col >= 8)
    b -= 1;
  else
    b += 1;
  if (f == 3 && speed <= BALL_MEDIUM)
    b += game->pa_result >= PA_SINGLE ? 1 : -1;

  if (!ground) {
    // 10. Air balls: a close fly out gets easier.
    if (game->pa_result == PA_FLY_OUT && b <= 2 && D < 1.0 &&
        random_int_1_to_n(static_cast<int>(std::trunc(D * 100))) <= 24)
      --b;
  } else {
    // 11. Ground balls.
    if (game->pa_result >= PA_DOUBLE) {
      if (D > 1.1)
        ++b;
      else if (D < 0.55)
        --b;
    }
    if (depth >= 3 && hard)
      ++b;
    if (D < 1.0) {
      if (std::abs(K - depth) <= 1 && medium)
        b -= 2;
      else if (!soft)
        b -= 1;
    }
    if (f == 6 && D > 0.55) {
      if (game->pa_result == PA_GROUND_OUT)
        ++b;
    } else if (f == 5) {
      if (D > 0.75 && game->pa_result == PA_GROUND_OUT)
        ++b;
      if (col >= X && medium) {
        --b;
      } else if (soft && depth < K) {
        if (random_int_in_range(0, 99) <= 49)
          b += D >= 0.5 ? 2 : 1;
      }
    }
    if (f == 4) {
      if (D > 0.55 && hard && random_int_in_range(0, 99) <= 49)
        ++b;
      if (D < 1.1 && medium && depth == K - 1)
        --b;
    }
  }

  // 12. Hit and out values by the ball's column.
  if (col == 1) {
    if (X < 2.0)
      out = static_cast<int>(std::trunc((2.0 - X) * 1000));
    else if (D > 1.1)
      hit += static_cast<int>(std::trunc((D - 1) * 1000));
  } else if (col == 9) {
    if (X > 8.0 && !holding)
      out = static_cast<int>(std::trunc((X - 8) * 1000));
    else if (D > 1.1)
      hit += static_cast<int>(std::trunc((D - 1) * 1000));
  } else if (col == 2 || col == 4 || col == 6 || col == 8) {
    if (hit <= 999 && D > 0.55)
      hit += static_cast<int>(std::trunc((D - 0.5) * 150));
    if (positioned) {
      if (depth < 0)
        hit = 1000;
      else if (depth == 3)
        out = 500;
      else if (depth == 2) {
        if (very_deep && soft)
          hit = 1000;
      } else if (depth == 1)
        hit = (K - speed) * 150;
      else if (very_deep && depth == 4)
        out = 1000;
    }
    infield_hit = infield_hit || (soft && depth < K);
  } else {
    if (D > 1.1 && (n < 2 || D > 1.35)) {
      const int v = hit > 999 ? 1000 : static_cast<int>(std::trunc(hit + (D - 1) * 350 + 50));
      hit = positioned || n >= 2 ? v : static_cast<int>(std::trunc(v + (D - 1) * 250));
    } else if (D < 0.9) {
      const double E = (1 - D) * 500;
      const int T = static_cast<int>(std::trunc(out + 200 + E));
      const int W = static_cast<int>(std::trunc(T * (1 - (b - 1) / 10.0)));
      out = candidate ? static_cast<int>(std::trunc(W + E)) : W;
    }
    if (positioned) {
      if (depth < 0)
        hit_outright = true;
      else if (depth == 3)
        out += 250;
      else if (depth == 1)
        hit = (K - speed) * 200;
      else if (very_deep && depth == 4)
        out = 1000;
    }
  }

  // 13. Chances per thousand.
  int hit_chance = hit <= 0 ? 0 : (hit >= 1000 ? 1000 : hit / 2);
  if (hit_outright)
    hit_chance = 1000;
  const int out_chance = out >= 1000 ? 1000 : std::max(out, 0) / 2;

  // 14. The shift rolls.
  const int pa = game->pa_result;
  if (pa >= PA_OUT_IN_PLAY && pa <= PA_FLY_OUT) {
    if (b >= 5 && hit_chance < 1000)
      --b;
    const int percent = engine_percent("GAME_SHIFT_HIT_FREQUENCY");
    if (random_chance(1000, hit_chance, percent) ||
        (pa == PA_FLY_OUT && random_chance(1000, hit_chance, percent)))
      ++b;
  } else {
    if (b < 0 && out_chance < 1000)
      ++b;
    if (pa >= PA_SINGLE) {
      const int percent = engine_percent("GAME_SHIFT_OUT_FREQUENCY");
      if (random_chance(1000, out_chance, percent))
        b -= 2;
      else if (random_chance(1000, out_chance, percent))
        b -= 1;
    }
  }

  // 15. Outcome.
  if (b < 0) {
    game->play_difficulty = 0;
    if (game->pa_result >= PA_SINGLE) {
      tally("infield_hit_to_out", f, game->infield_alignment, game->pa_result);
      game->pa_result = ground ? PA_GROUND_OUT : PA_FLY_OUT;
      game->infield_hit_candidate = 0;
    }
    return;
  }
  if (!through && b < 5) {
    game->play_difficulty = b;
    return;
  }
  game->play_difficulty = 5;
  if (!through && (game->pa_result < PA_OUT_IN_PLAY || game->pa_result > PA_FLY_OUT))
    return;
  if (game->pa_result >= PA_OUT_IN_PLAY && game->pa_result <= PA_FLY_OUT)
    tally("infield_out_to_hit", f, game->infield_alignment, game->pa_result);
  game->pa_result = PA_SINGLE;
  game->infield_hit_candidate = infield_hit ? 1 : 0;
  if (infield_hit)
    return;
  if (in_set(game->ball_location, {16, 17, 32, 33}))
    game->pa_result = extra_base_result(get_fielding_player_values(game, game->batter).speed, 101, 3000);
  set_up_retrieving_outfielder(game);
}
