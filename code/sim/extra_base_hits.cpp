// Doubles and triples, and whether the runners break with a ball in the air.
#include <algorithm>
#include <cstdlib>

#include "bases_outs.h"
#include "field_locations.h"
#include "fielder_choice.h"
#include "force_plays.h"
#include "hits.h"
#include "narration.h"
#include "player.h"
#include "process_play.h"
#include "random_numbers.h"
#include "scoring_lines.h"

using namespace hits_detail;

namespace {

bool is_outfielder(int position) { return position >= 7 && position <= 9; }

int arm_of(const GAME* game, int position)
{
  return get_hit_player_values(game, game->get_fielder(position)).outfield_arm;
}

// Ground balls and line drives to the wall down a line put the marker in
// the corner.
void corner_marker(GAME* game)
{
  if (game->ball_sector == 0)
    ball_marker(game, true, 49);
  else if (game->ball_sector == 6)
    ball_marker(game, true, 70);
}

void walk_off_check(GAME* game, int bases)
{
  if (counts_for_achievements(game) && is_walk_off(game))
    walk_off_note(game, bases);
}

}  // namespace

void decide_runner_breaks(GAME* game)
{
  if (!game)
    return;
  const int f = game->fielder;
  int z = 0;
  if (is_outfielder(f)) {
    const ALIGNMENT_SPOT spot = alignment_spot(game, f);
    z = outfield_zone_of_ball(game, spot.zone, spot.depth);
  }
  uint8* breaks = game->runner_breaks;
  if (game->outs >= 2) {
    breaks[0] = breaks[1] = breaks[2] = 0;
    return;
  }
  const int type = game->batted_ball_type;
  const int fc = game->flight_class;
  const int difficulty = game->play_difficulty;
  if (difficulty <= 4) {
    bool hold;
    if (type == 3 || game->hit_description == 2 || game->hit_description == 3 || difficulty < 2)
      hold = true;
    else if (type == 1 && fc == 0 && !is_playing_in(game, -1))
      hold = true;
    else if (type == 1 || type == 2)
      hold = game->range_changed_result || (fc < 2 && !(is_outfielder(f) && std::abs(z - fc) > 1));
    else
      hold = false;
    if (hold)
      game->runners_hold = 1;
  }
  const bool on_base = game->runners[0] || game->runners[1] || game->runners[2];
  if (!((type == 2 || (type == 1 && is_outfielder(f))) && on_base)) {
    breaks[0] = breaks[1] = breaks[2] = 0;
    return;
  }
  const int m = runner_running_value(game, game->runners[0]);
  breaks[0] = game->runners[0] && !game->runners_hold && ((m > 75 && fc == 4) || (m > 125 && fc == 3)) ? 1 : 0;
  breaks[1] = fc >= 2 && (game->ball_sector >= 3 || fc > 2) ? 1 : 0;
  breaks[2] = game->runners[2] && is_outfielder(f) ? 1 : 0;

  PLAYER* lead = game->runners[1] ? game->runners[1] : game->runners[0];
  const int a = lead ? get_hit_player_values(game, lead).baserunning_rating : 0;
  if (a > 0 && fc >= 2) {
    if (game->outs == 0) {
      if (difficulty < 2) {
        breaks[0] = game->runners[0] ? 1 : 0;
        breaks[1] = game->runners[1] ? 1 : 0;
      } else if (difficulty <= 3) {
        if (draw(1, 400) < a && game->pa_result == PA_FLY_OUT)
          breaks[0] = breaks[1] = 1;
      }
    } else {
      if (difficulty == 0) {
        if (draw(1, 400) < a)
          breaks[0] = breaks[1] = 1;
      } else if (difficulty == 1) {
        if (game->pa_result >= PA_SINGLE && game->pa_result <= PA_HOME_RUN && draw(1, 400) < a)
          breaks[0] = breaks[1] = 0;
      } else {
        breaks[0] = breaks[1] = 0;
      }
    }
  }
  if (!game->runners[1]) {
    breaks[1] = 0;
    if (!game->runners[0])
      breaks[0] = 0;
  } else {
    breaks[0] = game->runners[0] ? breaks[1] : 0;
  }
}

void handle_double(GAME* game)
{
  if (!game || !game->batter)
    return;
  game->fill_play_record(PA_DOUBLE);
  game->new_short_batting_line();
  if (game->retrieving_outfielder > 0)
    game->fielder = game->retrieving_outfielder;
  const int type = game->batted_ball_type;
  const int fc = game->flight_class;
  const int sector = game->ball_sector;

  if (game->ball_very_deep[1] || type == 3) {
    game->ball_very_deep[0] = 0;
  } else if (type == 1 || type == 2) {
    if (game->play_difficulty < 2 && (fc > 3 || type == 1 || (fc == 3 && draw(0, 99) < 50)))
      game->ball_very_deep[0] = 1;
  } else if (type == 0 && (sector == 0 || sector == 6)) {
    const bool turf = HITS_SERVICES::artificial_turf && HITS_SERVICES::artificial_turf(game);
    if (turf || fence_distance(game, sector) < 320 || draw(0, 99) < 50)
      game->ball_very_deep[0] = 1;
  }
  decide_runner_breaks(game);

  const HIT_PLAYER_VALUES batter = get_hit_player_values(game, game->batter);
  const int arm = arm_of(game, game->fielder);
  const int wall = wall_height(game, sector);
  int detail = 0;
  bool out = false;
  if (game->ball_speed_class == 2 && (type == 1 || type == 2) && fc >= 4 && wall < 10 &&
      random_int_1_to_n(5 * wall + 20) <= 2) {
    // Ground-rule double: everybody takes two bases at most.
    narrate(game, PLAY_EVENT_DOUBLE, DOUBLE_EVENT_GROUND_RULE);
    game->advance_runner(2, 1);
    game->advance_runner(1, 2);
    game->advance_runner(0, 2);
    seat_batter(game, 1);
  } else if (game->count_runners() == 0 && is_outfielder(game->retrieving_outfielder) &&
             draw(1, 5000) < 220 - batter.baserunning && game->ball_very_deep[0] && !(sector < 3 && fc < 4)) {
    // Thrown out trying for third.
    game->receiver = 5;
    game->close_play = 1;
    if (draw(1, 200) > arm) {
      const int relay = relay_infielder(game);
      game->relay_fielder = relay == 5 ? 6 : relay;
    }
    narrate(game, PLAY_EVENT_DOUBLE, DOUBLE_EVENT_OUT_STRETCHING);
    game->credit_assist(game->fielder);
    if (game->relay_fielder > 0)
      game->credit_assist(game->relay_fielder);
    game->credit_putout(5);
    add_outfield_assist_note(game, game->fielder, game->batter, 2);
    game->put_batter_out();
    detail = 1;
    out = true;
  } else {
    game->receiver = relay_infielder(game) == 6 ? 4 : 6;
    if (game->ball_very_deep[0] && draw(1, 200) > arm)
      game->relay_fielder = relay_infielder(game);
    if (!game->runners[0] || game->runner_going[0]) {
      if (!game->ball_very_deep[1] && game->ball_very_deep[0] && !game->runners_hold &&
          draw(1, 300) < batter.speed / 2 - arm / 2 + 100) {
        game->infield_hit = 1;
        if (game->relay_fielder == 0 && !game->runners[0] && sector > 2 &&
            draw(1, 150) < (batter.speed - 50) / 2)
          game->close_play = 2;
      } else if (game->relay_fielder > 0 || !game->ball_very_deep[0]) {
        game->close_play = 1;
      } else {
        game->close_play = draw(1, 200) < batter.speed ? 0 : 1;
      }
    }
    narrate(game, PLAY_EVENT_DOUBLE, DOUBLE_EVENT_CLEAN);
    PLAYER* from_first = game->runners[0];
    const bool first_going = from_first && game->runner_going[0];
    game->advance_runner(2, 1);
    game->advance_runner(1, 2);
    game->advance_runner(0, 2);
    seat_batter(game, 1);
    if (first_going && game->runners[2] == from_first)
      game->advance_runner(2, 1);
    bool tried = false;
    if (game->runners[2])
      tried = offer_next_base(game, 2);
    if (!tried) {
      if (game->close_play == 2 || (game->close_play == 0 && draw(0, 99) < 50))
        game->relay_fielder = relay_infielder(game);
      if (game->runners[2])
        narrate(game, PLAY_EVENT_RUNNER_HOLDS, 2);
    }
    narrate(game, PLAY_EVENT_DOUBLE_COMPLETED, tried ? 1 : 0);
  }
  add_scoring_line(game, PA_DOUBLE, detail, 0, 0);
  if (game->ball_very_deep[0] && (type == 0 || type == 1))
    corner_marker(game);
  credit_hit(game, 2, true);
  game->record_fielding_chance(0, 0);
  count_hit(game);
  if (!out)
    narrate(game, PLAY_EVENT_PLAY_REMARK, PA_DOUBLE);
  check_records(game, PA_DOUBLE);
  walk_off_check(game, 2);
  if (!out && game->runners[1])
    injury_check(game, game->runners[1], 1);
}

void handle_triple(GAME* game)
{
  if (!game || !game->batter)
    return;
  game->fill_play_record(PA_TRIPLE);
  game->new_short_batting_line();
  if (game->retrieving_outfielder > 0)
    game->fielder = game->retrieving_outfielder;
  game->ball_very_deep[0] = 1;

  const int speed = get_hit_player_values(game, game->batter).speed;
  const int arm = arm_of(game, game->fielder);
  if (draw(1, 300) < speed / 2 - arm / 2 + 25) {
    game->infield_hit = 1;
    if (speed < 151)
      game->close_play = 1;
    else
      game->close_play = draw(1, 200) >= speed - 150 ? 1 : 0;
  } else {
    game->close_play = 1;
  }
  game->receiver = 5;
  if (game->ball_sector > 2 && (arm < 150 || draw(1, 400) > arm)) {
    game->relay_fielder = relay_infielder(game);
    if (game->infield_hit)
      game->close_play = 1;
  } else if (game->close_play == 0 && game->infield_hit && draw(1, 20) == 1) {
    game->close_play = 2;
  }
  decide_runner_breaks(game);

  narrate(game, PLAY_EVENT_TRIPLE);
  game->advance_runner(2, 1);
  game->advance_runner(1, 2);
  game->advance_runner(0, 3);
  seat_batter(game, 2);
  add_scoring_line(game, PA_TRIPLE, 0, 0, 0);
  if (game->batted_ball_type == 0 || game->batted_ball_type == 1)
    corner_marker(game);
  credit_hit(game, 3, true);
  game->record_fielding_chance(0, 0);
  count_hit(game);
  const bool odd = HITS_SERVICES::run_odd_play && HITS_SERVICES::run_odd_play(game, 0);
  if (!odd)
    narrate(game, PLAY_EVENT_PLAY_REMARK, PA_TRIPLE);
  check_records(game, PA_TRIPLE);
  walk_off_check(game, 3);
  injury_check(game, game->runners[2], 1);
}
