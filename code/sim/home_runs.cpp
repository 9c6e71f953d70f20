// Home runs: over the fence or inside the park, the distance and the leap at
// the wall, the runs, and the notes of grand slams, leadoff and walk-off
// home runs.
#include <algorithm>
#include <cmath>

#include "bases_outs.h"
#include "batted_ball.h"
#include "field_locations.h"
#include "hits.h"
#include "narration.h"
#include "player.h"
#include "process_play.h"
#include "random_numbers.h"
#include "scheduled_game.h"
#include "scoring_lines.h"
#include "translation.h"

using namespace hits_detail;

double inside_the_park_formula(int fence, int power, int speed, bool artificial_turf, int year)
{
  double p = (fence - 320) * ((550 - power) / 2 + speed) / 1000.0;
  if (fence > 410)
    p += (fence + speed / 10 - 410) * 0.5;
  if (artificial_turf)
    p *= 1.25;
  if (year <= 1909)
    p *= 1.3;
  else if (year <= 1929)
    p *= 1.0 - 0.04 * (year - 1910);
  else if (year <= 1949)
    p *= 0.1;
  else if (year <= 1964)
    p *= 0.075;
  else if (year <= 1979)
    p *= 0.05;
  else
    p *= 0.03;
  return p;
}

double inside_the_park_percent(int fence, int sector, int power, int speed, bool artificial_turf, int year,
                               bool no_home_run, int flight_class, bool range_changed, bool range_checked,
                               bool wind_decided)
{
  if (no_home_run || (flight_class <= 3 && range_changed && range_checked))
    return 100.0;
  if (fence < 320 || (sector >= 1 && sector <= 5 && fence < 365))
    return 0.0;
  if (fence <= 470) {
    if ((!wind_decided && !range_changed) || fence >= 420)
      return inside_the_park_formula(fence, power, speed, artificial_turf, year);
    return 0.0;
  }
  return 100.0;
}

namespace {

// The landing depth of a ball over the fence (play_random_2).
float landing_depth(GAME* game, int power)
{
  if (game->wind_decided || (game->range_changed_result && game->range_checked))
    return static_cast<float>(draw(1, 5) / 100.0);
  const int sector = game->ball_sector;
  const bool pull_side = game->batter_bats_left ? sector >= 3 && sector <= 6 : sector >= 0 && sector <= 3;
  if (pull_side && power > 100 && draw(1, 500) < power - 100) {
    double x = draw(1, 50) / 100.0 + 0.5;
    if (draw(1, 5) == 1)
      x += (1.0 - x) / 2;
    if (power > 120 && draw(1, 3) == 1)
      x += (1.0 - x) / 2;
    if (power > 160 && draw(1, 5) == 1)
      x += (1.0 - x) / 2;
    return static_cast<float>(x);
  }
  return static_cast<float>(draw(1, 50) / 100.0);
}

// The batter's celebration on the 3D view's queued movements.
void home_run_animation(GAME* game, bool walk_off, int runners, const HIT_PLAYER_VALUES& batter)
{
  if (!game->view_3d || game->hit_distance <= 0 || game->play_random_2 <= 0.5f)
    return;
  const int lead = game->get_runs(game->batting_team) - game->get_runs(game->fielding_team);
  if (lead < 0 && runners < -lead)
    return;
  int n = lead > 0 ? 10000 : 1000;
  if (walk_off)
    n /= 2;
  if (batter.personality_type == 3 || batter.personality_type == 7)
    n /= 4;
  if (random_int_1_to_n(n) != 1 || !HITS_SERVICES::home_run_animation)
    return;
  int c = draw(1, 6);
  if (game->batter_bats_left && (c == 3 || c == 5 || c == 6))
    c = draw(0, 99) < 50 ? 1 : 2;
  else if (c == 4)
    c = draw(0, 99) < 50 ? 3 : 5;
  static const int animations[7] = {0, 306, 320, 321, 322, 323, 324};
  const int animation = c == 1 && game->batter_bats_left ? 314 : animations[c];
  if (HITS_SERVICES::home_run_animation(game, animation))
    game->play_happened = 1;
}

void achievement(GAME* game, int kind, const RUFT_STRING& text)
{
  if (HITS_SERVICES::add_game_achievement)
    HITS_SERVICES::add_game_achievement(game, game->batter, kind, text,
                                        game->scheduled_game ? game->scheduled_game->league_id : 0);
}

RUFT_STRING versus_note(GAME* game)
{
  RUFT_STRING note(translate(1, " Versus the %teamname on %date.", "EX:  Versus the AAA team on 1/25/2021."));
  replace_once(note, "%teamname", team_tag(game, game->fielding_team).c_str());
  replace_once(note, "%date", today_text(game).c_str());
  return note;
}

}  // namespace

void handle_home_run(GAME* game)
{
  if (!game || !game->batter)
    return;
  const HIT_PLAYER_VALUES batter = get_hit_player_values(game, game->batter);
  const int sector = std::clamp(static_cast<int>(game->ball_sector), 0, 6);
  const int fence = fence_distance(game, sector);
  const int wall = wall_height(game, sector);
  const bool turf = HITS_SERVICES::artificial_turf && HITS_SERVICES::artificial_turf(game);
  game->hit_distance = 0;
  double p = inside_the_park_percent(fence, sector, batter.power, batter.speed, turf, league_year(game),
                                     game->no_home_run, game->flight_class, game->range_changed_result,
                                     game->range_checked, game->wind_decided);

  // A home run that wins the game.
  bool walk_off = false;
  const int runners = game->count_runners();
  if (game->get_inning() >= 9 && game->batting_team == 1) {
    const int d = game->get_runs(0) - game->get_runs(1);
    if (d >= 0 && runners >= d) {
      game->play_happened = 1;
      walk_off = true;
      if (runners > d) {
        // The winning run is on base: the ball is over the fence.
        game->no_home_run = 0;
        p = 0.0;
      }
    }
  }

  bool inside = game->no_home_run != 0;
  if (!inside && draw(1, 10000) < round_half_away(100 * p))
    inside = !(walk_off && runners > 0 && p < 100);
  if (inside) {
    game->hit_distance = INSIDE_THE_PARK_DISTANCE;
    game->play_happened = 1;
  } else {
    const int type = game->batted_ball_type;
    const int d0 = fence + (type == 1 ? round_half_away(wall * 1.2) : round_half_away(wall * 0.5));
    game->play_random_2 = landing_depth(game, batter.power);
    game->hit_distance = home_run_distance(game, type, game->ball_location);
    const int f = game->fielder;
    const bool playing_in = is_playing_in(game, f);
    if (wall < 15 && game->hit_distance < d0 + 30 && !playing_in) {
      game->runners_hold = 1;
      if (is_playing_very_deep(game, f) || (is_playing_back(game, f) && draw(0, 99) < 50) ||
          game->play_random_2 < 0.15f || game->wind_decided || game->range_changed_result) {
        game->hit_description = HIT_DESC_AT_THE_WALL;
        if (game->is_score_within(3) || game->range_changed_result)
          game->play_happened = 1;
      }
    } else if (game->hit_distance < d0 + 15) {
      game->runners_hold = 1;
      if (wall < 11 && !playing_in && game->hit_distance < 400)
        game->hit_description = HIT_DESC_AT_THE_WALL;
    }
  }
  game->exit_velocity = compute_exit_velocity(game);
  game->launch_angle = static_cast<int8>(compute_launch_angle(game));
  home_run_animation(game, walk_off, runners, batter);

  game->fill_play_record(PA_HOME_RUN);
  game->new_short_batting_line();
  if (!inside) {
    narrate(game, PLAY_EVENT_HOME_RUN, 0);
    ball_marker(game, false, 0);
  } else {
    if (game->retrieving_outfielder > 0)
      game->fielder = game->retrieving_outfielder;
    game->receiver = 2;
    game->relay_fielder = relay_infielder(game);
    game->close_play = 1;
    game->ball_very_deep[0] = 1;
    narrate(game, PLAY_EVENT_HOME_RUN, 1);
  }
  // Everybody scores, also past the winning run.
  game->advance_runner(2, 1, true);
  game->advance_runner(1, 2, true);
  game->advance_runner(0, 3, true);
  game->put_batter_on_base(3);
  add_scoring_line(game, PA_HOME_RUN, 0, 0, 0);
  const int side = game->batting_team == 1 ? 1 : 0;
  if (!game->first_home_run_batter[side])
    game->first_home_run_batter[side] = game->batter;

  credit_hit(game, 4, true);
  if (inside)
    game->record_fielding_chance(0, 0);
  count_hit(game);
  ++game->half_inning_home_runs;
  narrate(game, PLAY_EVENT_PLAY_REMARK, PA_HOME_RUN);
  check_records(game, PA_HOME_RUN);
  tally(game, TALLY_HOME_RUNS, sector);
  if (inside)
    tally(game, TALLY_INSIDE_THE_PARK, sector);

  if (!counts_for_achievements(game))
    return;
  const int runs = game->scoring_runners.count;
  if (runs >= 4 && !walk_off)
    achievement(game, 0, versus_note(game));
  if (game->get_inning() == 1 && game->batting_order_slot[side] == 0 && game->half_inning_hits == 1 &&
      game->half_inning_baserunners == 1)
    achievement(game, 2, versus_note(game));
  if (walk_off)
    walk_off_note(game, 4);
}
