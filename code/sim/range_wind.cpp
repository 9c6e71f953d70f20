// The range and wind checks of a ball in play: the fielder's range (rated
// against his league, worn down by injury and fatigue) may turn an out into
// a hit or a hit into an out; the wind may carry a deep fly over the fence
// or hold a home run in the park; an outfielder at a low wall may take a
// home run away. Then the bookkeeping: infield hits, the ball marker, the
// fielders' zone counters and the retrieving outfielder of a new hit.
#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

#include "bases_outs.h"
#include "batted_ball.h"
#include "field_locations.h"
#include "fielder_choice.h"
#include "fielder_choice_internal.h"
#include "fielding_stats.h"
#include "league.h"
#include "park.h"
#include "pa_result.h"
#include "process_play.h"
#include "random_numbers.h"

using namespace fielder_choice_detail;

namespace {

constexpr int CARD_TOURNAMENT_LEVEL = 12;

struct BAND_LIMITS {
  double lo_infield, lo_outfield, hi_infield, hi_outfield, scale;
};
constexpr BAND_LIMITS band_limits[5] = {
    {92, 96, 98, 99.5, 1.0}, {65, 75, 90, 95, 1.25}, {35, 35, 65, 65, 1.0}, {20, 20, 40, 40, 1.25}, {5, 5, 20, 20, 1.0},
};

bool is_tournament_league(const GAME* game)
{
  return game->league && game->league->league_level == CARD_TOURNAMENT_LEVEL;
}

void move_range_play_balance(GAME* game, int f, int delta)
{
  const bool normal = f < 7 ? game->infield_alignment == 0 : game->outfield_alignment == 0;
  if (!game->simulated_copy || !normal)
    return;
  if (FIELDER_CHOICE_SERVICES::range_play_balance) {
    FIELDER_CHOICE_SERVICES::range_play_balance(game, f, delta);
    return;
  }
  if (!game->league)
    return;
  LEAGUE_LOCK lock(game->league);
  game->league->range_play_balance[f] += delta;
}

double position_spread(const LEAGUE* league, int position)
{
  if (FIELDER_CHOICE_SERVICES::position_spread)
    return FIELDER_CHOICE_SERVICES::position_spread(league, position);
  return league && position >= 0 && position < 10 ? league->average_deviations_b[position] : 0.0;
}

int wall_height(const GAME* game, int sector)
{
  if (FIELDER_CHOICE_SERVICES::wall_height)
    return FIELDER_CHOICE_SERVICES::wall_height(game, sector);
  return game->park && sector >= 0 && sector < 7 ? game->park->wall_height[sector] : 10;
}

// The wind's odds value against a batter of power P: 200 - 100 P / the
// league's average (200 - P without an average), truncated.
int power_gap(const GAME* game, int power)
{
  const int average = game->league ? game->league->avg_rating_power : 0;
  if (average < 1)
    return 200 - power;
  return static_cast<int>(std::trunc(200 - 100.0 * power / average));
}

// Scales the wind's odds to the league's home-run rate (0.03 per at bat is
// neutral); at least 1, so the odds' draw keeps a range.
int league_wind_scale(const GAME* game, int w)
{
  const LEAGUE* league = game->league;
  if (league && league->league_totals_ab > 0 && league->league_totals_hr > 0)
    return std::max(1, round_half_away(w * 0.03 / (static_cast<double>(league->league_totals_hr) /
                                                   league->league_totals_ab)));
  return w;
}

// The zone counters of the fielder at the position: plays (balls in his
// zone) and plays_base (the base of his efficiency rate).
void add_zone_plays(GAME* game, int position, bool plays, bool plays_base)
{
  PLAYER* player = game->get_fielder(position);
  if (!player)
    return;
  auto bump = [](auto& value) {
    if (value < std::numeric_limits<std::remove_reference_t<decltype(value)>>::max())
      ++value;
  };
  auto apply = [plays, plays_base, bump](auto& line) {
    if (plays)
      bump(line.plays);
    if (plays_base)
      bump(line.plays_base);
  };
  if (GAME_PLAYER_STATE* state = game->find_player_state(player)) {
    if (BASIC_FIELDING_STATS* line = state->get_game_fielding(true))
      apply(*line);
  }
  apply(game->position_totals.fielding[position]);
  if (plays)
    ++game->position_fielding[position][PF_ZONE_PLAYS];
  if (plays_base)
    ++game->position_fielding[position][PF_ZONE_PLAYS_BASE];
}

void mark_infield_hit(GAME* game)
{
  if (game->pa_result != PA_SINGLE || !game->infield_hit_candidate || game->fielder < 4 || game->fielder > 9)
    return;
  PLAYER* player = game->get_fielder(game->fielder);
  if (!player)
    return;
  const FIELDING_PLAYER_VALUES fielder = get_fielding_player_values(game, player);
  if (game->range_changed_result && fielder.infield_arm >= 101)
    game->infield_hit = 1;
  const int speed = get_fielding_player_values(game, game->batter).speed;
  if (game->play_difficulty > 2)
    game->infield_hit = 1;
  else if (random_int_1_to_n(5) == 1)
    game->infield_hit = 1;
  else if (speed >= 121 && random_int_in_range(0, 99) < 50)
    game->infield_hit = 1;
  else if (speed >= 161 && random_int_in_range(0, 99) < 50)
    game->infield_hit = 1;
}

void bookkeeping(GAME* game, bool checked)
{
  game->range_changed_result = checked && game->pa_result != game->pa_result_before_range ? 1 : 0;
  mark_infield_hit(game);
  if (game->range_changed_result) {
    if (game->wind_decided)
      game->range_changed_result = 0;
    else if (BASES_SERVICES::place_ball_marker)
      BASES_SERVICES::place_ball_marker(game, 0, 0);
  }
  if (game->range_checked && game->fielder >= 1 && game->fielder <= 9 && game->get_fielder(game->fielder)) {
    const auto is_out = [](int pa) { return pa == PA_GROUND_OUT || pa == PA_FLY_OUT || pa == PA_OUT_IN_PLAY; };
    const bool was_out = is_out(game->pa_result_before_range);
    const bool now_out = is_out(game->pa_result);
    if (was_out && now_out)
      add_zone_plays(game, game->fielder, true, true);
    else if (was_out)
      add_zone_plays(game, game->fielder, false, true);
    else if (now_out)
      add_zone_plays(game, game->fielder, true, false);
  }
  if (game->range_changed_result && game->pa_result >= PA_SINGLE && game->pa_result <= PA_HOME_RUN)
    set_up_retrieving_outfielder(game);
}

}  // namespace

bool wind_blows_out_to_sector(int direction, int sector)
{
  switch (sector) {
    case 0:
      return direction == 0 || direction == 7;
    case 1:
    case 2:
      return direction == 0 || direction == 1;
    case 3:
      return direction == 1;
    case 4:
    case 5:
      return direction == 1 || direction == 2;
    case 6:
      return direction == 2 || direction == 3;
    default:
      return false;
  }
}

bool wind_blows_in_on_sector(int direction, int sector)
{
  switch (sector) {
    case 0:
      return direction == 3 || direction == 4;
    case 1:
    case 2:
      return direction == 4 || direction == 5;
    case 3:
      return direction == 5;
    case 4:
    case 5:
      return direction == 5 || direction == 6;
    case 6:
      return direction == 6 || direction == 7;
    default:
      return false;
  }
}

int range_base_scale(int defense_influence)
{
  return std::max(1, round_half_away((100 - defense_influence) / 100.0 * 1000 + 1000));
}

void range_and_wind_checks(GAME* game)
{
  if (!game)
    return;
  // Who is checked.
  int f = game->fielder;
  const int type = game->batted_ball_type;
  if (f < 1 || f > 9 || (type == BATTED_POP_UP && f < 7) || is_foul_location(game->ball_location) ||
      (game->play_difficulty == 5 && game->pa_result != PA_HOME_RUN)) {
    bookkeeping(game, false);
    return;
  }
  if (game->pa_result >= PA_SINGLE && game->pa_result <= PA_TRIPLE && game->beaten_infielder >= 1 &&
      game->beaten_infielder <= 6)
    f = game->beaten_infielder;
  PLAYER* checked = game->get_fielder(f);
  if (!checked) {
    bookkeeping(game, false);
    return;
  }
  const bool card = card_mode_on();
  const FIELDING_PLAYER_VALUES fv = get_fielding_player_values(game, checked);
  const FIELDING_PLAYER_VALUES bv = get_fielding_player_values(game, game->batter);
  const LEAGUE* league = game->league;

  // 2-3. Band and range scale.
  const int band = std::clamp(game->play_difficulty, 0, 4);
  int S = range_base_scale(engine_percent("GAME_DEFENSE_INFLUENCE"));
  if (type == BATTED_LINE_DRIVE && outfield_zone_of_ball(game, -1, -1) == 0)
    S *= 5;
  else if (f == 1)
    S *= 2;
  else if (type == BATTED_LINE_DRIVE)
    S *= 2;
  if (card)
    S = static_cast<int>(S * 1.25);
  else if (league && league->historical_league && league->historical_year <= 2021)
    S = static_cast<int>(S * 1.45);

  // 4-5. The range value, rated against the league.
  int r = fielding_position_rating(game, f, true);
  double lo_r = card ? 100 : 50;
  double hi_r = card ? 250 : 160;
  const int A = league ? league->avg_rating_fielding[f] : 0;
  if (A > 100 && (card || !league->historical_league || league->historical_year > 2022 || league->parent_league_id)) {
    const int d = std::max({static_cast<int>(std::trunc(position_spread(league, f))), A / 20, 10});
    const int z = std::clamp(static_cast<int>(std::trunc((static_cast<double>(r - A) / d) * 20 + 120)), 1, 220);
    const double hi = A + 1.5 * d;
    const double lo = A - 2.5 * d;
    if (!card) {
      S = S + 120 - std::abs(z - 120);
      r = (z + 2 * r) / 3;
      hi_r = (2 * hi + 150) / 3;
      lo_r = (2 * lo + 70) / 3;
    } else {
      r = (z + r) / 2;
      hi_r = (hi + 180) / 2;
      lo_r = (lo + 80) / 2;
    }
  }
  if (developer_tools_on())
    tally("range_value", f, band, r);

  // 6-7. Injury and fatigue.
  if (f > 2 && fv.running_injury > 0) {
    static const double injury_factor[4] = {1.0, 0.8, 0.65, 0.35};
    r = round_half_away(r * injury_factor[std::min(fv.running_injury, 3)]);
  }
  const int c = fv.fatigue;
  if (c < 95) {
    if (r > 0)
      r = round_half_away((c + 100) * r / 200.0);
    if (c < 50) {
      r = r + c - 50;
      tally("range_low_fatigue", f, c, 0);
    }
  }

  // 8-9. Stretch and floor.
  if (!card) {
    if (r >= 176)
      r = 2 * r - 175;
    else if (r < 50)
      r = 2 * r - 50;
  } else if (fv.card_player) {
    if (game->pa_result >= PA_SINGLE && game->pa_result <= PA_HOME_RUN) {
      bookkeeping(game, false);
      return;
    }
    if (r > 200)
      r = 2 * r - 200;
  } else if (is_tournament_league(game)) {
    r = -100;
  } else {
    r = static_cast<int>(std::min(static_cast<double>(r / 2), lo_r / 2));
    if (r > 200)
      r = 2 * r - 200;
  }
  if (!fv.card_player)
    r = std::max(r, c - 100);

  // The league's range factor of the position.
  r = round_half_away(r * (league ? league->position_range_modifiers[f] : 1.0));

  // A deep fly carried out by the wind.
  if (type == BATTED_FLY_BALL && game->pa_result == PA_FLY_OUT && game->flight_class >= 4 && game->weather.wind_speed != 0 &&
      wind_blows_out_to_sector(game->weather.wind_direction, game->ball_sector)) {
    int w = std::clamp(power_gap(game, bv.power), 70, 150) + 10;
    w = league_wind_scale(game, w);
    if (random_int_1_to_n(75 * w) <= 15 * game->weather.wind_speed) {
      game->pa_result = PA_HOME_RUN;
      game->play_difficulty = 4;
      game->wind_decided = 1;
      tally("wind_home_run", game->ball_sector, game->weather.wind_direction, game->weather.wind_speed);
      bookkeeping(game, true);
      return;
    }
  }

  // The band's limits.
  const bool outfielder = f >= 7;
  double lo = outfielder ? band_limits[band].lo_outfield : band_limits[band].lo_infield;
  double hi = outfielder ? band_limits[band].hi_outfield : band_limits[band].hi_infield;
  S = static_cast<int>(S * band_limits[band].scale);
  if ((f == 3 || f == 5) && band <= 2) {
    lo = (lo + 100) / 2;
    hi = (hi + 100) / 2;
  }

  const int pa = game->pa_result;
  if (pa == PA_GROUND_OUT || pa == PA_FLY_OUT) {
    // An out the fielder's range lets through.
    game->range_checked = 1;
    double cap = 150 / (5 - band);
    if (card && is_tournament_league(game) && fv.card_player) {
      cap *= 1.5;
      lo -= 5;
      hi_r = 250;
      lo_r = 150;
    }
    double p = ((hi - lo) * (1 - (r - lo_r) / (hi_r - lo_r)) * 50) / ((hi + lo) / 2);
    p = std::min(std::max(p, band * 0.1), cap);
    tally("range_check", f, band, type);
    if (random_int_1_to_n(S) <= 10 * p) {
      move_range_play_balance(game, f, -1);
      game->pa_result = PA_SINGLE;
      if (type == BATTED_GROUND_BALL) {
        const int32 loc = game->ball_location;
        if (loc == 16 || loc == 17 || loc == 32 || loc == 33) {
          game->pa_result = extra_base_result(bv.speed, 101, 3000);
        } else if (f < 7 && location_depth_band(game, loc, -1) < 3 && band >= 2) {
          game->infield_hit_candidate = 1;
        }
      } else if (game->flight_class == 3 || game->flight_class == 4) {
        if (game->flight_class == 3 && bv.speed > 100 && random_int_1_to_n(2000) == 1) {
          game->pa_result = PA_HOME_RUN;
        } else if (game->flight_class == 4 && wall_height(game, game->ball_sector) < 9 &&
                   is_playing_back(game, game->fielder) &&
                   random_int_1_to_n(20000) < fielding_position_rating(game, game->fielder, false)) {
          game->pa_result = PA_HOME_RUN;
        } else {
          game->pa_result = random_int_1_to_n(1500) < bv.speed ? PA_TRIPLE : PA_DOUBLE;
        }
      }
      tally("range_out_to_hit", f, band, type);
    }
  } else if (pa >= PA_SINGLE && pa <= PA_TRIPLE) {
    // A hit the fielder's range takes away.
    game->range_checked = 1;
    const double cap = 150 / (band + 1);
    double p = ((hi - lo) * ((r - lo_r) / (hi_r - lo_r)) * 50) / (100 - (lo + hi) / 2);
    p = std::min(std::max(p, 0.1), cap);
    tally("range_check", f, band, type);
    if (random_int_1_to_n(S) <= 10 * p) {
      move_range_play_balance(game, f, 1);
      game->pa_result = type == BATTED_GROUND_BALL ? PA_GROUND_OUT : PA_FLY_OUT;
      if (f == game->beaten_infielder) {
        game->fielder = f;
        game->beaten_infielder = 0;
      }
      game->retrieving_outfielder = 0;
      tally("range_hit_to_out", f, band, type);
    }
  } else if (pa == PA_HOME_RUN && type == BATTED_FLY_BALL && !card) {
    // A home run held in by the wind or taken away at the wall.
    if (game->weather.wind_speed != 0 && wind_blows_in_on_sector(game->weather.wind_direction, game->ball_sector)) {
      const int x = power_gap(game, bv.power);
      int w = x >= 131 ? 70 : (x <= 49 ? 150 : 200 - x);
      w = league_wind_scale(game, w + 10);
      if (random_int_1_to_n(75 * w) <= 15 * game->weather.wind_speed) {
        game->pa_result = PA_FLY_OUT;
        game->wind_decided = 1;
        game->play_difficulty = 2;
        tally("wind_out", game->ball_sector, game->weather.wind_direction, game->weather.wind_speed);
      }
    }
    if (!game->wind_decided && wall_height(game, game->ball_sector) < 9 && !is_playing_in(game, game->fielder)) {
      int v = 5 * fielding_position_rating(game, f, true);
      v = v <= 250 ? 1 : v - 250;
      if (is_playing_very_deep(game, game->fielder))
        v *= 2;
      else if (is_playing_back(game, game->fielder))
        v = static_cast<int>(v * 1.5);
      if (random_int_1_to_n(50 * S) <= v) {
        game->pa_result = PA_FLY_OUT;
        game->range_checked = 1;
        tally("wall_catch", f, game->ball_sector, 0);
      }
    }
  }

  // Bookkeeping.
  bookkeeping(game, true);
}
