#include "defense_alignment.h"

#include <cmath>
#include <cstdlib>

#include "game.h"
#include "league.h"
#include "performance_timer.h"
#include "prepitch_decisions.h"
#include "player.h"
#include "team.h"

ALIGNMENT_BATTER (*alignment_batter_hook)(const GAME*, PLAYER*) = nullptr;
int32 (*alignment_manager_number_hook)(const GAME*, int) = nullptr;
void (*league_power_line_hook)(const LEAGUE*, double*, double*) = nullptr;
void (*runner_speed_values_hook)(const GAME*, PLAYER*, int[2]) = nullptr;

namespace {

constexpr float DEGREES_TO_RADIANS = 0.017453292f;

FIELD_POINT scene_point(const FIELD_SCENE* engine, float distance, float angle_degrees)
{
  const float theta = angle_degrees * DEGREES_TO_RADIANS + engine->park_rotation;
  const float scale = engine->distance_scale * engine->scene_scale;
  FIELD_POINT point;
  point.x = std::cos(theta) * distance * scale;
  point.y = engine->ground_height * engine->scene_scale;
  point.z = -std::sin(theta) * distance * scale;
  return point;
}

void set_figure(SCENE_FIGURE& figure, const FIELD_POINT& point)
{
  figure.moving = 0;
  figure.position = point;
  figure.home = point;
}

FIELD_SCENE* scene_of(const GAME* game) { return dynamic_cast<FIELD_SCENE*>(game->engine_3d); }

}  // namespace

// ---- FIELD_SCENE defaults: a model without zones or spots.

bool FIELD_SCENE::get_zone_quad(int32, FIELD_ZONE_QUAD*) const { return false; }
bool FIELD_SCENE::fixed_spot_to_position(int32, FIELD_POINT*) const { return false; }
FIELD_POINT FIELD_SCENE::field_location_to_position(int32, float, float, float) const { return FIELD_POINT(); }
FIELD_POINT FIELD_SCENE::point_between_locations(int32, int32, float) const { return FIELD_POINT(); }
void FIELD_SCENE::assign_player(int actor, PLAYER* player, bool)
{
  if (actor >= 0 && actor < SCENE_ACTOR_COUNT)
    actors[actor].player = player;
}
void FIELD_SCENE::refresh_actor(int) {}
void FIELD_SCENE::turn_actors_to_home() {}
void FIELD_SCENE::place_batter(PLAYER* batter, bool, bool quick) { assign_player(SCENE_BATTER_ACTOR, batter, quick); }
void FIELD_SCENE::start_sequence(int) { sequence_running = 1; }

// ---- Placement.

bool alignment_spot_to_position(const FIELD_SCENE* engine, const ALIGNMENT_SPOT& spot, FIELD_POINT* point)
{
  *point = FIELD_POINT();
  FIELD_ZONE_QUAD quad;
  if (!engine || !engine->get_zone_quad(spot.zone, &quad))
    return false;
  const float a = spot.across;
  const float d = spot.depth;
  const float distance = (1 - d) * ((1 - a) * quad.front_second.distance + a * quad.front_first.distance) +
                         d * ((1 - a) * quad.back_second.distance + a * quad.back_first.distance);
  const float angle = (1 - d) * ((1 - a) * quad.front_second.angle + a * quad.front_first.angle) +
                      d * ((1 - a) * quad.back_second.angle + a * quad.back_first.angle);
  *point = scene_point(engine, distance, angle);
  return true;
}

void place_fielders(bool holding_runner, FIELD_SCENE* engine, int infield, int outfield)
{
  if (!engine)
    return;
  if (infield < 0 || infield >= INFIELD_ALIGNMENT_COUNT)
    infield = IF_NORMAL;
  if (outfield < 0 || outfield >= OUTFIELD_ALIGNMENT_COUNT)
    outfield = OF_NORMAL;
  const INFIELD_ALIGNMENT& in = get_infield_alignments()[infield];
  const OUTFIELD_ALIGNMENT& out = get_outfield_alignments()[outfield];
  FIELD_POINT point;
  for (int i = 0; i < 4; ++i) {
    if (i == 0 && holding_runner)
      point = engine->field_location_to_position(FIELD_LOCATION_HOLDING_FIRST_BASEMAN, 0.25f, 0.0f, -1.0f);
    else
      alignment_spot_to_position(engine, in.spots[i], &point);
    set_figure(engine->fielders[3 + i], point);
  }
  for (int i = 0; i < 3; ++i) {
    alignment_spot_to_position(engine, out.spots[i], &point);
    set_figure(engine->fielders[7 + i], point);
  }
  set_figure(engine->fielders[1], scene_point(engine, 3.03f, 0.0f));
  if (engine->fixed_spot_to_position(FIELD_SPOT_CATCHER, &point))
    set_figure(engine->fielders[2], point);
}

void GAME::apply_alignments()
{
  if (FIELD_SCENE* scene = scene_of(this))
    place_fielders(holding_runner != 0, scene, infield_alignment, outfield_alignment);
}

void init_fielder_positions_of(GAME* game)
{
  FIELD_SCENE* scene = game ? scene_of(game) : nullptr;
  if (!scene)
    return;
  const bool shown = game->sim_output == 0;
  const bool timed = shown && performance_table;
  if (timed)
    performance_table->start_section("init_fielder_positions");

  scene->sequence_running = 0;
  scene->home_team_batting = game->batting_team == 1 ? 1 : 0;
  scene->step_value = 0.0072f;

  const GAME_SIDE* defense = game->get_side(game->fielding_team);
  for (int position = 1; position <= 9; ++position) {
    scene->assign_player(position + 2, defense ? defense->defense_by_position[position] : nullptr, !shown);
    if (shown)
      scene->refresh_actor(position + 2);
  }
  game->apply_alignments();
  scene->place_batter(game->batter, game->batter_bats_left != 0, !shown);

  static const int32 lead_from[3] = {FIELD_LOCATION_FIRST_BASE, FIELD_LOCATION_FIRST_BASE + 1,
                                     FIELD_LOCATION_FIRST_BASE + 2};
  static const int32 lead_to[3] = {FIELD_LOCATION_FIRST_BASE + 1, FIELD_LOCATION_FIRST_BASE + 2,
                                   FIELD_LOCATION_HOME_PLATE};
  for (int base = 0; base < 3; ++base) {
    const int actor = SCENE_FIRST_RUNNER_ACTOR + base;
    SCENE_FIGURE& figure = scene->actors[actor];
    PLAYER* runner = game->runners_before_play[base];
    if (!runner) {
      figure.hidden = 1;
      figure.position = figure.home = FIELD_POINT{-1.0f, -1.0f, -1.0f};
      scene->update_needed = 1;
      if (game->save_movements == 0)
        scene->refresh_actor(actor);
    } else if (game->save_movements == 0) {
      FIELD_POINT point;
      if (scene->fixed_spot_to_position(FIELD_SPOT_FIRST_RUNNER + base, &point)) {
        figure.position = figure.home = point;
        figure.hidden = 0;
      }
    } else {
      scene->assign_player(actor, runner, !shown);
      const float fraction = base == 0 ? (game->holding_runner ? 0.10f : 0.15f) : 0.2f;
      const FIELD_POINT point = scene->point_between_locations(lead_from[base], lead_to[base], fraction);
      scene->refresh_actor(actor);
      figure.hidden = 0;
      set_figure(figure, point);
    }
  }
  if (shown) {
    scene->turn_actors_to_home();
    scene->start_sequence(SCENE_SEQUENCE_NEW_PLAY);
  }
  if (timed)
    if (PERFORMANCE_SECTION* section = performance_table->find_section("init_fielder_positions"))
      section->stop(1);
}

// ---- Inputs of the choice.

ALIGNMENT_BATTER get_alignment_batter(const GAME* game, PLAYER* batter)
{
  if (alignment_batter_hook)
    return alignment_batter_hook(game, batter);
  ALIGNMENT_BATTER b;
  if (!batter)
    return b;
  const GAME_PLAYER_STATE* state = game ? game->find_player_state(batter) : nullptr;
  b.pitcher_batting = state && state->game_position == 1;
  b.power = batter->ratings.batting.power;
  b.game_speed = batter->ratings.running.speed;
  b.groundball_type = batter->ratings.batting_misc.gb_hitter_type;
  b.flyball_type = batter->ratings.batting_misc.fb_hitter_type;
  b.sacrifice_bunting = batter->ratings.batting_misc.bunt;
  b.bunt_for_hit = batter->ratings.batting_misc.bunt_for_hit;
  b.random_number_1 = batter->random_numbers[0];
  b.random_number_2 = batter->random_numbers[1];
  return b;
}

int32 get_alignment_manager_number(const GAME* game, int team)
{
  if (alignment_manager_number_hook)
    return alignment_manager_number_hook(game, team);
  const TEAM* club = game ? game->get_team(team) : nullptr;
  return club ? club->random_value_1 : 0;
}

void get_league_power_line(const LEAGUE* league, double* average, double* spread)
{
  *average = 0.0;
  *spread = 0.0;
  if (league_power_line_hook)
    league_power_line_hook(league, average, spread);
  else if (league)
    *average = league->avg_rating_power;
  if (*average == 0.0)
    *average = 100.0;
  if (*spread == 0.0)
    *spread = 15.0;
}

void get_runner_speed_values(const GAME* game, PLAYER* runner, int values[2])
{
  values[0] = values[1] = 0;
  if (runner_speed_values_hook) {
    runner_speed_values_hook(game, runner, values);
    return;
  }
  if (runner) {
    values[0] = runner->ratings.running.speed;
    values[1] = runner->ratings.running.stealing;
  }
}

// ---- The choice.

namespace {

// A value 0-99 fixed for the pair of numbers.
int fixed_draw(int64 a, int64 b, int modulus)
{
  const int64 v = (a + b) % modulus;
  return static_cast<int>(v < 0 ? v + modulus : v);
}

}  // namespace

bool GAME::should_hold_runner() const
{
  if (!runners[0] || runners[1])
    return false;
  const int h = get_strategy_value(fielding_team, pitcher, 24);
  if (lead_at_least(h / 2 + 7)) {
    if (get_inning() < 10)
      return false;
    if (count_runners() >= get_score_difference(fielding_team))
      return false;
  }
  // The runner's running values of this game (a running injury lowers them).
  const GAME_RUNNING_VALUES v = get_game_running_values(this, runners[0]);
  const int bar = 40 - 2 * h;
  return v.speed > bar || v.stealing > bar || v.baserunning > bar;
}

void GAME::choose_defensive_alignment()
{
  infield_alignment = IF_NORMAL;
  outfield_alignment = OF_NORMAL;
  holding_runner = should_hold_runner() ? 1 : 0;
  if (!batter)
    return;

  const int ft = fielding_team;
  const int bt = batting_team;
  const int inning = get_inning();
  const ALIGNMENT_BATTER b = get_alignment_batter(this, batter);
  const bool first = runners[0] != nullptr;
  const bool second = runners[1] != nullptr;
  const bool third = runners[2] != nullptr;
  const int on_base = count_runners();
  const bool loaded = on_base == 3;
  const bool empty = on_base == 0;
  const int slot = batting_order_slot[bt] % 9;  // 0-based
  const bool heart_of_order = slot >= 2 && slot <= 4;
  const bool bats_left = batter_bats_left != 0;
  const int32 r0 = get_alignment_manager_number(this, ft);
  const int draw = fixed_draw(r0, b.random_number_1, 100);
  const int importance_value = importance[ft] > 0 ? importance[ft] : 0;
  const int fielding_lead = get_score_difference(ft);
  const int batting_lead = get_score_difference(bt);
  const double setting = league ? league->infield_shifts : 0;
  const bool banned = league && league->ban_infield_shifts != 0;
  double average_power;
  double spread;
  get_league_power_line(league, &average_power, &spread);
  auto sv = [&](int kind) { return get_strategy_value(ft, pitcher, kind); };

  // Bunt defences.
  int infield = IF_NORMAL;
  if (b.pitcher_batting && outs < 2 && !loaded && (!second || !third) && !empty && (first || (second && outs == 0)))
    infield = IF_CORNERS_IN;
  const int c = sv(26);
  if (first && !third && outs < 2 && is_score_within(1) && !heart_of_order && b.sacrifice_bunting > 80 - 2 * c &&
      inning >= 6 - round_half_away(c / 1.5))
    infield = IF_CORNERS_IN;
  if (empty && outs < 2 && is_score_within(3) && !heart_of_order && b.bunt_for_hit > 150 - 4 * c) {
    const int t = (b.bunt_for_hit - 150) / 8;
    if (inning >= 5 - t - c)
      infield = IF_THIRD_IN;
  }
  if (ball_put_in_play && strikes != 2)
    infield = empty ? IF_THIRD_IN : IF_CORNERS_IN;

  // Shift parameters.
  const int s9 = sv(9);
  const double y = s9 / 2.0 + setting;
  const int z = b.groundball_type;
  int f = static_cast<int>(6 - y - z) - (empty ? 2 : 0);
  int p = static_cast<int>(5 * s9 + 30 * y + 60);
  if (!bats_left)
    p = static_cast<int>(p / (2 - s9 / 10.0) - 15);
  int m = static_cast<int>(2 * y + 4);
  int u = static_cast<int>(average_power - (y - 1) * spread);
  if (setting > 1 && z == 3) {
    m += 3;
    u = 0;
    f = 0;
  }

  bool shift = false;
  if (infield == IF_NORMAL && s9 > -5 && z != 1 && is_score_within(m) && b.power > u && inning >= f &&
      (empty || setting >= 0)) {
    const int pull_chance = p / 2 - 10;
    if (z == 3)
      shift = draw < p;
    else if (z == 2)
      shift = draw < pull_chance;
    else if (z == 0)
      shift = draw < pull_chance / 2 - 10;
  }

  // Infield in.
  bool infield_in = false;
  if (third && outs < 2) {
    int i8 = sv(8);
    if (i8 >= 0)
      i8 += importance_value;
    bool ruled_out = !is_score_within(i8 > 2 ? 4 : 3) || (inning > 8 && fielding_lead > 1);
    bool decided = false;
    if (!ruled_out && !first && !second && is_score_within(1) &&
        (inning >= 6 - importance_value || inning >= 6 - i8 / 2)) {
      infield_in = true;
      decided = true;
    }
    if (!ruled_out && !decided) {
      if (b.pitcher_batting) {
        infield_in = true;
      } else {
        const bool within1 = is_score_within(1);
        if (!within1 && inning > 8 && !loaded && on_base > 1)
          ruled_out = true;
        else if (i8 < 1 && second && !loaded && !is_tied() && batting_lead != 1)
          ruled_out = true;
        else if (!within1 && !second && (!first || outs != 1) && !is_score_within(i8 > 2 ? 2 : 1) &&
                 (batting_lead <= 0 || i8 < 1 || first))
          ruled_out = true;
        else if (!within1 && second && !loaded && (batting_lead <= 0 || i8 < 1))
          ruled_out = true;
        if (!ruled_out)
          infield_in = inning >= 6 - round_half_away(i8 / 1.5);
      }
    }
  }

  // Combine.
  if (shift && infield_in) {
    infield = banned ? IF_IN : (bats_left ? IF_IN_SHIFT_RIGHT : IF_IN_SHIFT_LEFT);
  } else if (infield_in) {
    if (first && !loaded)
      infield = (outs == 0 && inning > 6 && is_score_within(1)) ? IF_IN : IF_CORNERS_IN;
    else
      infield = IF_IN;
  } else if (shift) {
    if (bats_left) {
      if (banned)
        infield = IF_WEAK_SHIFT_RIGHT;
      else if (b.bunt_for_hit > 120 && is_score_within(m))
        infield = IF_SHIFT_RIGHT_GUARD_3B;
      else if ((second || third) && is_score_within(m / 2 + 1))
        infield = b.groundball_type != 0 ? IF_SHIFT_RIGHT_GUARD_3B : IF_WEAK_SHIFT_RIGHT;
    }
    if (infield == IF_NORMAL) {
      const int n = (z == 2 && b.power > average_power) + (b.game_speed < 100) + (z == 3) + (s9 > 6) + (s9 > 3) +
                    (setting > 2) + (setting > 1) + (bats_left ? 1 : 0) + (b.power > average_power);
      if (n < 4 || banned)
        infield = bats_left ? IF_WEAK_SHIFT_RIGHT : IF_WEAK_SHIFT_LEFT;
      else if (n == 4)
        infield = bats_left ? IF_SHIFT_RIGHT : IF_SHIFT_LEFT;
      else if (n <= 6)
        infield = bats_left ? IF_HARD_SHIFT_RIGHT : IF_HARD_SHIFT_LEFT;
      else
        infield = bats_left ? IF_DEEP_SHIFT_RIGHT : IF_HARD_SHIFT_LEFT;
    }
  } else if (infield == IF_NORMAL && is_score_within(3) && inning > f) {
    const int g = sv(25);
    const int guard_inning = g > 2 ? 7 : (g > -3 ? 8 : 9);
    bool deep_rule = false;
    bool double_play_rule = false;
    if (fielding_lead == 1) {
      if (empty || (first && !second && !third)) {
        if (inning >= guard_inning)
          infield = IF_GUARD_LINES;
      } else if (third) {
        double_play_rule = true;
      } else if (second && !first) {
        deep_rule = true;
      }
    } else if (third || first) {
      double_play_rule = true;
    } else {
      deep_rule = true;
    }
    if (deep_rule) {
      if (fixed_draw(r0, 0, 17) + b.random_number_2 + b.game_speed < 100 && b.power > u)
        infield = IF_DEEP;
      double_play_rule = first;
    }
    if (double_play_rule && first && !second && outs < 2)
      infield = IF_DP_DEPTH;
  }
  infield_alignment = infield;

  // Outfield.
  const int h = sv(28);
  const double d = average_power - spread + (h < 0 ? spread * h / 10.0 : 0.0);
  const int late_inning = h > 0 ? 9 - (h + 1) / 2 : 9;
  int outfield = OF_NORMAL;
  if (bt == 1 && third && outs != 2 && is_tied() && inning >= 9) {
    outfield = OF_IN;
  } else if ((b.power < d - spread && empty) || (b.power < d && third && outs < 2)) {
    if (!(b.batter_type == 2 || h <= -5))
      outfield = OF_SHALLOW;
  } else if (h > -5) {
    // The batting side trails by exactly the runners on base: keep the ball
    // in front of the outfielders.
    const bool tying_runs_on = first && -batting_lead == on_base && outs != 2;
    const bool deep = infield == IF_GUARD_LINES || (bt == 1 && tying_runs_on && inning > 8) ||
                      (inning >= late_inning && tying_runs_on);
    if (deep)
      outfield = (b.power > average_power + spread + (2 - h) * spread / 10.0 && inning >= late_inning)
                     ? OF_VERY_DEEP
                     : OF_DEEP;
  }
  if (outfield == OF_NORMAL) {
    const int k = sv(19);
    if (b.flyball_type != 0 && draw < 10 * k + 50 && (b.batter_type == 2 || (b.batter_type == 3 && k >= 3))) {
      if (!bats_left)
        outfield = b.flyball_type == 1 ? OF_SHIFT_RIGHT : OF_SHIFT_LEFT;
      else
        outfield = b.flyball_type == 1 ? OF_SHIFT_LEFT : OF_SHIFT_RIGHT;
    }
  }
  outfield_alignment = outfield;
  apply_alignments();
}
