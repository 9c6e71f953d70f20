// The ground-out handler: what the defence does with a grounder that ends
// the plate appearance in an out (decision tree in ground_outs.h).
#include "ground_outs.h"

#include <cstdlib>

#include "bases_outs.h"
#include "field_locations.h"
#include "fielder_choice.h"
#include "fielding_errors.h"
#include "force_plays.h"
#include "ground_outs_internal.h"
#include "narration.h"
#include "player.h"
#include "process_play.h"
#include "random_numbers.h"
#include "scoring_lines.h"

using namespace ground_outs_detail;

namespace {

// The third baseman's alignment spot lies near the line.
bool third_baseman_near_line(const GAME* game)
{
  switch (alignment_spot(game, 5).zone) {
    case 28:
    case 29:
    case 31:
    case 35:
    case 36:
      return true;
    default:
      return false;
  }
}

// Out at first of the bases-empty kind: one in 1,000 off the pitcher.
int out_at_first_kind(const GAME* game)
{
  return random_int_1_to_n(1000) == 1 && game->fielder > 3 ? OUT_AT_FIRST_OFF_PITCHER : OUT_AT_FIRST_THROWN;
}

void closing_line(GAME* game, int a) { add_scoring_line(game, PA_GROUND_OUT, 0, a, 0); }

// The runner on second moves up when third base is empty and he broke.
void second_up_if_breaking(GAME* game)
{
  if (game->runners[1] && !game->runners[2] && game->runner_breaks[1])
    game->advance_runner(1, 1, false);
}

// The runner on third scores unless he holds.
void third_scores_unless_holding(GAME* game, bool third_holds)
{
  if (!third_holds && game->runners[2])
    game->advance_runner(2, 1, false);
}

// The batter out at first with a runner on first: the runners move up (a
// runner is never pushed past one who holds).
void out_at_first_runners_up(GAME* game, bool third_holds)
{
  play_out_at_first(game, OUT_AT_FIRST_THROWN);
  if (game->error_on_play)
    return;
  if (game->outs < 3) {
    third_scores_unless_holding(game, third_holds);
    second_up_if_breaking(game);
    if (game->runners[0] && !game->runners[1])
      game->advance_runner(0, 1, false);
  }
  game->inherit_runner_responsibility();
  if (game->error_on_play)
    return;
  closing_line(game, 0);
}

// The batter out at first with first base empty: the others move up.
void out_at_first_others_up(GAME* game, bool third_holds)
{
  play_out_at_first(game, out_at_first_kind(game));
  if (game->error_on_play)
    return;
  if (game->outs < 3) {
    third_scores_unless_holding(game, third_holds);
    second_up_if_breaking(game);
  }
  game->inherit_runner_responsibility();
  closing_line(game, 0);
}

// The batter reaches first on a play made on a runner (fielder's choice).
void batter_to_first(GAME* game)
{
  // Once the winning run is in, a runner left standing on first is forced
  // on by the batter (put_batter_on_base) rather than the batter lost.
  if (game->runners[0] != game->batter && (!game->runners[0] || game->is_game_over()))
    game->put_batter_on_base(0);
}

// The play at the plate with the runners behind moving up and the batter
// safe at first; false when an error ended it.
bool plate_play_runners_up(GAME* game)
{
  play_at_the_plate(game);
  if (game->error_on_play)
    return false;
  game->advance_runner(1, 1, false);
  game->advance_runner(0, 1, false);
  batter_to_first(game);
  return true;
}

// Step for fewer than two outs with a breaking runner on third; true when
// the play was decided here.
bool runner_on_third_breaking(GAME* game)
{
  const int f = game->fielder;
  const bool near = f == 1 || f == 2 || is_playing_in(game, f);
  const bool loaded = game->count_runners() == 3;
  if (loaded && near) {
    play_double_play(game, DP_HOME_TO_FIRST, false);
    return true;
  }
  const bool walk_off_spot =
      game->get_runs(0) == game->get_runs(1) && game->batting_team == 1 && game->get_inning() >= 9;
  if (walk_off_spot || ((!game->runners[0] || game->runner_going[0]) && near)) {
    if (plate_play_runners_up(game))
      add_scoring_line(game, PA_GROUND_OUT, 0, 1, 0);
    return true;
  }
  if (game->is_score_within(3) || loaded || near) {
    if (random_chance(1000, throw_home_value(game, near), 100)) {
      if (loaded) {
        play_double_play(game, DP_HOME_TO_FIRST, false);
        return true;
      }
      if (!plate_play_runners_up(game))
        return true;
      game->inherit_runner_responsibility();
      if (game->error_on_play)
        return true;
      closing_line(game, 1);
      return true;
    }
  }
  return false;
}

// Fewer than two outs, a runner on first.
void runner_on_first(GAME* game, bool third_holds)
{
  const int f = game->fielder;
  const int s = game->ball_speed_class;
  const int d = game->play_difficulty;
  const int z = game->ball_zone;
  const int b = game->ball_depth;
  const bool going = game->runner_going[0] != 0;
  const int rating = fielding_position_rating(game, f, true);

  if (going && (f == 2 || s < 2 || d != 0))
    return out_at_first_runners_up(game, third_holds);
  if ((f > 2 && s == 0) || (d > 2 && b < 2))
    return out_at_first_runners_up(game, third_holds);
  if (f > 2 && is_playing_in(game, f))
    return out_at_first_runners_up(game, third_holds);
  if (d > 3 && random_int_1_to_n(400) > rating)
    return out_at_first_runners_up(game, third_holds);
  if (f == 4 && z > 6 && d >= 3)
    return out_at_first_runners_up(game, third_holds);
  if (!(f == 4 && z > 6)) {
    if (d > 2 && random_int_1_to_n(300) > rating)
      return out_at_first_runners_up(game, third_holds);
    if (f == 6 && z >= 6)
      return out_at_first_runners_up(game, third_holds);
  }
  if (going)
    return out_at_first_runners_up(game, third_holds);
  if (f == 4 && z == 7 && !game->runners[1] && !game->runners[2] && b > 1 &&
      random_int_1_to_n(20 * ground_outs_detail::player_values(game, game->runners[0]).speed) == 1) {
    play_double_play(game, DP_FIRST_TO_SHORT, third_holds);
    return;
  }
  if (game->runners[1] && f == 5 && third_baseman_near_line(game)) {
    const PLAYER* third = game->get_fielder(5);
    if (z == 1 && b >= 2) {
      const int turn = third ? third->ratings.fielding.turn_double_play : 0;
      if (game->outs == 0 && s == 2 && random_int_1_to_n(300) < turn)
        play_ground_ball_triple_play(game);
      else
        play_double_play(game, DP_THIRD_TO_FIRST, third_holds);
      return;
    }
    if (z == 2 && b >= 2 && random_int_1_to_n(1000) < (third ? third->ratings.fielding.infield_range : 0)) {
      play_double_play(game, DP_THIRD_TO_FIRST, third_holds);
      return;
    }
  }
  if (f == 3) {
    play_double_play(game, z == 9 && b == 2 ? DP_FIRST_THEN_SECOND : DP_PIVOT_SIMPLE, third_holds);
    return;
  }
  play_double_play(game, DP_PIVOT_AT_SECOND, third_holds);
}

// Fewer than two outs, first base empty.
void first_base_empty(GAME* game, bool third_holds)
{
  const int f = game->fielder;
  const int z = game->ball_zone;
  const int b = game->ball_depth;
  bool force = false;
  int kind = 0;
  if (game->runners[2]) {
    // Out at first, the others up.
  } else if (game->runners[1] && z <= 4 && game->runner_breaks[1] && (f == 3 || f == 4 || f == 6) && b > 1 &&
             third_baseman_near_line(game) &&
             random_int_1_to_n(2000) <= ground_outs_detail::player_values(game, game->get_fielder(f)).infield_arm) {
    force = true;
    kind = FORCE_THIRD_THROWN;
  } else if (game->runners[1] && game->runner_going[1] && z <= 4 && f == 5 && third_baseman_near_line(game) &&
             (b == 2 || b == 3)) {
    if (random_int_1_to_n(2000) <= fielding_position_rating(game, 5, true)) {
      force = true;
      kind = FORCE_THIRD_UNASSISTED;
    }
  }
  if (!force) {
    out_at_first_others_up(game, third_holds);
    return;
  }
  play_force_at_third(game, kind);
  batter_to_first(game);
  if (!game->error_on_play)
    add_scoring_line(game, PA_GROUND_OUT, 0, 1, 0);
}

// Two outs.
void two_outs(GAME* game)
{
  const int f = game->fielder;
  const int z = game->ball_zone;
  const int b = game->ball_depth;
  if (!game->runners[0]) {
    play_out_at_first(game, OUT_AT_FIRST_THROWN);
    if (!game->error_on_play)
      closing_line(game, 0);
    return;
  }
  if (z <= 2 && f == 5 && game->runners[1] && b == 2) {
    play_force_at_third(game, FORCE_THIRD_UNASSISTED);
    if (!game->error_on_play) {
      batter_to_first(game);
      closing_line(game, 1);
    }
    return;
  }
  bool at_first = game->runner_going[0] || f < 4 || f > 6 || (f == 4 && z > 5) || b < 2 ||
                  (game->play_difficulty > 1 && random_int_1_to_n(3) != 1);
  int kind = 0;
  if (!at_first) {
    const int c = second_base_cover(game, true, -1);
    game->receiver = c;
    if (c == f) {
      kind = f == 6 ? 13 : f == 5 ? 12 : f == 4 ? 11 : 0;
      at_first = kind == 0;
    } else {
      kind = c == 6 ? FORCE_SECOND_TO_SHORTSTOP : c == 4 ? FORCE_SECOND_TO_SECOND_BASEMAN : FORCE_SECOND_TO_THIRD_BASEMAN;
    }
  }
  if (at_first) {
    play_out_at_first(game, OUT_AT_FIRST_THROWN);
    if (!game->error_on_play)
      closing_line(game, 0);
    return;
  }
  play_force_at_second(game, kind);
  if (game->error_on_play)
    return;
  batter_to_first(game);
  closing_line(game, 1);
}

}  // namespace

// ---- Description code

void set_ground_ball_description(GAME* game)
{
  if (!game)
    return;
  const int f = game->fielder;
  const int s = game->ball_speed_class;
  const int d = game->play_difficulty;
  const int z = game->ball_zone;
  if (s > 0 && f == 1) {
    if (s == 1)
      game->hit_description = GROUND_DESC_NEAR_FIELDER;
    else if (s == 2 && d > 2)
      game->hit_description = GROUND_DESC_HARD_OFF_PITCHER;
    return;
  }
  if (f < 3 || f > 6)
    return;
  const ALIGNMENT_SPOT spot = alignment_spot(game, f);
  const int column = location_column(spot.zone);
  if (s > 0) {
    if (d == 4 || (d > 2 && game->range_changed_result)) {
      if (std::abs(column - z) < 2 && random_int_in_range(0, 99) < 50)
        game->hit_description = GROUND_DESC_NEAR_FIELDER;
      else if (column != z && d == 4)
        game->hit_description = GROUND_DESC_DIVING;
    } else if (f >= 4 && d > 1) {
      const int ball_band = location_depth_band(game, game->ball_location, -1.0);
      const int spot_band = location_depth_band(game, spot.zone, spot.depth);
      if (ball_band < spot_band && column == z)
        game->hit_description = GROUND_DESC_CHARGING;
    }
    return;
  }
  if (f > 3) {
    const int e = location_depth_band(game, spot.zone, spot.depth);
    const int b = location_depth_band(game, game->ball_location, -1.0);
    if (e >= b) {
      if (f == 5 && column >= location_column(game->ball_location) && random_int_in_range(0, 99) < 50)
        game->hit_description = GROUND_DESC_BARE_HAND;
      else if (b < e)
        game->hit_description = random_int_in_range(0, 99) < 50 ? GROUND_DESC_CHARGING : GROUND_DESC_SLOW_ROLLER;
      else
        game->hit_description = GROUND_DESC_SLOW_ROLLER;
    }
  }
}

int throw_home_value(GAME* game, bool near)
{
  const int f = game->fielder;
  const int arm = ground_outs_detail::player_values(game, game->get_fielder(f)).infield_arm;
  const int r = fielding_position_rating(game, f, true);
  const int n = fielding_position_rating(game, f, false);
  int v = arm + (r + n) / 2 + 200;
  if (near)
    v *= 3;
  if (game->count_runners() == 3)
    v += 100;
  if (game->ball_speed_class == 2)
    v += 150;
  v += (3 - game->play_difficulty) * 100;
  if (game->runners[0]) {
    if (!game->runners[1])
      v /= 2;
    if (std::abs(game->ball_zone - 5) <= 1 && game->ball_depth > 0 && game->ball_speed_class > 0)
      v /= 2;
  }
  const int inning = game->get_inning();
  if (inning >= 1 && inning <= 4)
    v = v / 4 - 100;
  if (game->count_runners() == 1)
    v = v / 2 - 100;
  return v;
}

// ---- The handler

void play_ground_out(GAME* game)
{
  if (!game)
    return;
  game->fill_play_record(PA_GROUND_OUT);
  game->new_short_batting_line();
  game->infield_hit = 0;
  (GROUND_OUT_SERVICES::decide_breaks ? GROUND_OUT_SERVICES::decide_breaks : decide_ground_ball_breaks)(game);
  if (game->fielder >= 7 && game->fielder <= 9)
    game->fielder = 6;
  else if (game->fielder < 1 || game->fielder > 9)
    game->fielder = 6;  // a ground ball nobody was set to field
  set_ground_ball_description(game);
  const int u = random_int_in_range(1, 100);
  game->runner_remark = static_cast<int8>(u < 21 ? 1 : u <= 40 ? 2 : 0);

  bool third_holds = true;
  const bool empty = !game->runners[0] && !game->runners[1] && !game->runners[2];
  if (empty) {
    if (GROUND_OUT_SERVICES::run_odd_play && GROUND_OUT_SERVICES::run_odd_play(game, 1))
      return;
    play_out_at_first(game, out_at_first_kind(game));
    if (!game->error_on_play)
      closing_line(game, 0);
    return;
  }
  if (game->outs < 2) {
    if (game->runners[2] && game->runner_breaks[2]) {
      third_holds = false;
      if (runner_on_third_breaking(game)) {
        game->inherit_runner_responsibility();
        return;
      }
    }
    if (game->runners[0]) {
      runner_on_first(game, third_holds);
      // Double-play calls end with the runners' responsibility (the outs at
      // first have done it themselves).
      game->inherit_runner_responsibility();
      return;
    }
    first_base_empty(game, third_holds);
    game->inherit_runner_responsibility();
    return;
  }
  two_outs(game);
}

void install_ground_outs() { PLAY_HOOKS::result_handlers[PA_GROUND_OUT] = play_ground_out; }
