// The computer manager's pre-pitch orders for the batting side.
#include "prepitch_decisions.h"

#include <algorithm>
#include <initializer_list>
#include <cmath>

#include "coach.h"
#include "database.h"
#include "defense_alignment.h"
#include "field_locations.h"
#include "game.h"
#include "game_setup.h"
#include "game_steps.h"
#include "ingame_manager.h"
#include "league.h"
#include "pa_ratings.h"
#include "pinch.h"
#include "play_common.h"
#include "player.h"
#include "random_numbers.h"
#include "team.h"

GAME_RUNNING_VALUES (*PREPITCH_SERVICES::running_values)(const GAME*, const PLAYER*) = nullptr;
OFFENSE_MANAGER (*PREPITCH_SERVICES::offense_manager)(const GAME*, int) = nullptr;

GAME_RUNNING_VALUES get_game_running_values(const GAME* game, const PLAYER* player)
{
  GAME_RUNNING_VALUES out;
  if (!player)
    return out;
  if (PREPITCH_SERVICES::running_values)
    return PREPITCH_SERVICES::running_values(game, player);
  const int injury = PA_RATING_SERVICES::injury_effect ? PA_RATING_SERVICES::injury_effect(player, 1) : 0;
  const int divisor = 1 + std::max(0, injury);
  out.speed = player->ratings.running.speed / divisor;
  out.stealing = player->ratings.running.stealing / divisor;
  out.baserunning = player->ratings.running.baserunning / divisor;
  out.catcher_arm = player->ratings.fielding.catcher_arm;
  return out;
}

OFFENSE_MANAGER get_offense_manager(const GAME* game, int team)
{
  if (PREPITCH_SERVICES::offense_manager)
    return PREPITCH_SERVICES::offense_manager(game, team);
  OFFENSE_MANAGER out;
  const TEAM* club = game ? game->get_team(team) : nullptr;
  if (club && club->manager != 0) {
    // The manager's strategic approach; one without a stored approach
    // manages conventionally.
    out.approach = APPROACH_CONVENTIONAL;
    const COACH* manager = game->database ? game->database->get_coach(club->manager) : nullptr;
    if (manager && manager->management_style >= APPROACH_CONVENTIONAL &&
        manager->management_style <= APPROACH_TACTICIAN)
      out.approach = manager->management_style;
  }
  out.number = get_alignment_manager_number(game, team);
  return out;
}

int prepitch_bunting_success()
{
  return play_engine_percent("GAME_BUNTING_SUCCESS");
}

void decide_offense_order_if_computer(GAME* game)
{
  if (game && game->is_computer_deciding(game->batting_team, CONTROL_OFFENSE))
    game->decide_offense_order();
}

void install_prepitch_decisions()
{
  GAME_PITCH_ENGINE::offense_decisions = decide_offense_order_if_computer;
  PINCH_SERVICES::decide_offense_order = decide_offense_order_if_computer;
  // The step's pitch-out and pickoff orders, the continuing pitch and the
  // baserunning read the same running values as these decisions.
  GAME_STEP_SERVICES::runner_ratings = [](const GAME* game, const PLAYER* runner, int* speed, int* stealing) {
    if (!runner)
      return;
    const GAME_RUNNING_VALUES values = get_game_running_values(game, runner);
    *speed = values.speed;
    *stealing = values.stealing;
  };
}

namespace {

bool chance(int scale, int value) { return random_chance(scale, value, 100); }

// A signed byte kept in its range (a huge lead must not wrap around into an
// eager steal).
int clamp_signed_byte(int v) { return std::clamp(v, -128, 127); }

// The player's own strategy bytes for the team (0 without a record or when
// he has no value of his own).
struct OWN_OVERRIDES {
  int stealing = 0;
  int bunt_for_hit = 0;
  int sac_bunt = 0;
  int hit_run = 0;
  bool two_way = false;
};

OWN_OVERRIDES get_own_overrides(const GAME& g, const PLAYER* player, int team)
{
  OWN_OVERRIDES out;
  const TEAM* club = g.get_team(team);
  const PLAYER_STRATEGY_STRUCT* record = find_player_strategy(player, club ? club->team_id : 0);
  if (!record)
    return out;
  out.stealing = signed_strategy_byte(record->strategy_stealing);
  out.bunt_for_hit = signed_strategy_byte(record->strategy_bunt_for_hit);
  out.sac_bunt = signed_strategy_byte(record->strategy_sac_bunt);
  out.hit_run = signed_strategy_byte(record->strategy_hit_run);
  out.two_way = record->strategy_two_way;
  return out;
}

// Whatever the decision reads of the situation, gathered once per call.
struct SITUATION {
  GAME* g = nullptr;
  PLAYER* batter = nullptr;
  int bt = 0;  // batting side
  int ft = 1;
  int S = 100, K = 100, P = 100;  // league averages of contact, avoid K, power
  int inning = 1;
  int outs = 0;
  int balls = 0;
  int strikes = 0;
  int runners = 0;
  bool on[3] = {};
  int deficit = 0;  // fielding side's runs - batting side's runs
  int lead = 0;
  int slot = 0;     // 0-based batting slot of the batter
  int steal_tendency = 0;
  int hit_run_tendency = 0;
  int bunt_tendency = 0;
  double sac_modifier = 1.0;
  bool modern = true;      // not a historical league up to 2022
  bool historical = false;
  int e = 0;               // card-mode shift of the rating thresholds
  bool pitcher_at_bat = false;
  GAME_RUNNING_VALUES batter_running;
  OWN_OVERRIDES batter_own;

  bool count_is(int b, int s) const { return balls == b && strikes == s; }
  bool within(int k) const { return std::abs(deficit) <= k; }
  bool tying_run_on() const { return runners >= deficit; }
  bool lone(int base) const { return runners == 1 && on[base]; }
  int sv(PLAYER* player, int kind) const { return g->get_strategy_value(bt, player, kind); }
};

bool is_pitcher_at_bat(const PLAYER* player, const OWN_OVERRIDES& own)
{
  return player && player->position == 1 && !own.two_way;
}

// Stage 1: hit and run. Returns false when the whole decision ends here.
bool decide_hit_and_run(SITUATION& s)
{
  GAME& g = *s.g;
  if (s.outs >= 2)
    return !s.count_is(3, 2);
  if (!s.lone(0))
    return true;
  if (!(s.count_is(0, 0) || s.count_is(0, 1) || s.count_is(1, 0) || s.count_is(1, 1) || s.count_is(2, 1)))
    return true;
  double base = 5000;
  double div = 1;
  if (s.within(1) && s.inning >= 7) {
    base = 500;
    div = 10;
  }
  PLAYER* runner = g.runners[0];
  const GAME_RUNNING_VALUES run = get_game_running_values(&g, runner);
  const double inner = std::trunc(s.hit_run_tendency * 2500 / div) + std::trunc(s.sv(s.batter, 3) * 1000 / div + base);
  const int a = round_half_away((200 - s.batter_running.speed) * inner / 200);
  const BATTING_RATINGS& r = s.batter->ratings.batting;
  if (a < 1 || r.contact + r.strikeouts <= s.S + s.K || run.stealing < 51 || run.speed + run.stealing > 279 ||
      r.power >= s.P)
    return true;
  if (s.slot >= 2 && s.slot <= 4 && s.batter_own.hit_run < 1)
    return true;
  if (chance(20000, a))
    g.offense_order = OFFENSE_HIT_AND_RUN;
  return true;
}

// The late-game and blow-out adjustment of a steal level (stages 2 and 3).
int steal_level(const SITUATION& s, PLAYER* runner, const GAME_RUNNING_VALUES& run, int lead_weight)
{
  int v = s.sv(runner, 1) + (run.speed > 200 ? 1 : 0);
  if (s.deficit >= 1 && s.deficit <= 3 && s.inning >= 8 && v <= 3)
    v = -5;
  if (!s.tying_run_on() && s.inning >= 8)
    v = -5;
  if (s.lead > 5)
    v = v - lead_weight * s.lead + 5 * lead_weight;
  return clamp_signed_byte(v);
}

// The modern game's damping of a steal value for a runner who is no born
// base stealer: the scale of the first band (stealing below 120, 150, 180
// over the era's adjustment e) he falls in.
double modern_steal_damping(double d, int stealing, int e, const double (&scale)[3])
{
  const int bands[3] = {120, 150, 180};
  for (int i = 0; i < 3; ++i)
    if (stealing < bands[i] + e)
      return round_half_away(d * scale[i]);
  return d;
}

// Stage 2: steal of second, possibly run and hit. True when the decision ends.
bool decide_steal_of_second(SITUATION& s)
{
  GAME& g = *s.g;
  if (!s.on[0] || s.on[1] || s.count_is(3, 0))
    return false;
  PLAYER* runner = g.runners[0];
  const GAME_RUNNING_VALUES run = get_game_running_values(&g, runner);
  const OWN_OVERRIDES own = get_own_overrides(g, runner, s.bt);
  const int v = steal_level(s, runner, run, 2);
  PLAYER* catcher = g.get_fielder(2);
  if (own.stealing < -4 || v < -4 || !catcher || !g.pitcher)
    return false;

  const int arm = get_game_running_values(&g, catcher).catcher_arm;
  const int hold = g.pitcher->ratings.pitching_misc.hold;
  const int e = s.e;
  double d = std::trunc(run.stealing + 2.0 * run.speed - std::trunc(arm / 2.0) + 200 - 1.5 * hold);
  if (s.steal_tendency == 2)
    d += 100;
  else if (s.steal_tendency == 1)
    d += 50;
  if (arm > 150 + e)
    d += 150 + e - arm;
  else if (arm < 80 + e)
    d += 80 + e - arm;
  if (hold > 150)
    d += 150 - hold;
  if (hold < 80)
    d += 80 - hold;
  if (run.speed > 120 + e)
    d += run.speed - 120 - e;
  if (s.modern && v < 2)
    d = modern_steal_damping(d, run.stealing, e, {0.8, 0.9, 0.95});
  double factor = 1 + 0.15 * v;
  g.adjust_steal_factor(runner, STEAL_FACTOR_SECOND, factor);
  if (s.pitcher_at_bat && s.outs == 2)
    d = 0;
  if (is_pitcher_at_bat(runner, own) && run.speed < 100)
    factor = 0;
  if (!chance(3500, round_half_away(d * factor)))
    return false;

  g.offense_order = OFFENSE_STEAL_SECOND;
  if (s.on[2])
    return true;
  const int k = clamp_signed_byte(s.sv(s.batter, 3) + s.hit_run_tendency);
  if (s.strikes == 2)
    g.offense_order = OFFENSE_RUN_AND_HIT;
  const BATTING_RATINGS& r = s.batter->ratings.batting;
  if (r.strikeouts + r.babip > (1 - k / 50.0) * (s.S + s.K) && random_int_1_to_n(10 - k) == 1)
    g.offense_order = OFFENSE_RUN_AND_HIT;
  return true;
}

// Stage 3: steal of third or double steal. True when the decision ends.
bool decide_steal_of_third(SITUATION& s)
{
  GAME& g = *s.g;
  if (!s.on[1] || s.on[2] || s.strikes >= 2 || s.count_is(3, 0))
    return false;
  PLAYER* runner = g.runners[1];
  const GAME_RUNNING_VALUES run = get_game_running_values(&g, runner);
  const OWN_OVERRIDES own = get_own_overrides(g, runner, s.bt);
  const int v = steal_level(s, runner, run, 3);
  PLAYER* catcher = g.get_fielder(2);
  if (own.stealing < -4 || v < -4 || !catcher)
    return false;

  const int arm = get_game_running_values(&g, catcher).catcher_arm;
  const int e = s.e;
  double d = run.speed + run.stealing - arm;
  if (s.steal_tendency == 2)
    d += 50;
  else if (s.steal_tendency == 1)
    d += 25;
  if (arm < 80 + e)
    d += 80 + e - arm;
  if (arm > 150 + e)
    d += 150 + e - arm;
  if (run.speed > 160 + e)
    d += run.speed - 160 - e;
  d = std::max(d, 10.0);
  if (s.modern && v < 2)
    d = modern_steal_damping(d, run.stealing, e, {0.6, 0.8, 0.9});
  double factor = 1 + 0.2 * v;
  g.adjust_steal_factor(runner, STEAL_FACTOR_THIRD, factor);
  if (s.pitcher_at_bat && s.outs == 2)
    d = 0;
  if (is_pitcher_at_bat(runner, own) && run.speed < 100)
    d = 0;
  if (!chance(2500, round_half_away(d * factor)))
    return false;

  g.offense_order = OFFENSE_STEAL_THIRD;
  if (!s.on[0])
    return true;
  const GAME_RUNNING_VALUES first = get_game_running_values(&g, g.runners[0]);
  if (random_int_in_range(0, 99) <= 49 || first.speed > 150) {
    if (first.stealing > 120)
      g.offense_order = OFFENSE_DOUBLE_STEAL;
    else if (random_int_1_to_n(250) < first.speed + 50)
      g.offense_order = OFFENSE_DOUBLE_STEAL;
  }
  return true;
}

// Stage 4: steal of home.
void decide_steal_of_home(SITUATION& s)
{
  GAME& g = *s.g;
  if (!s.lone(2) || s.outs < 1 || s.strikes >= 2 || s.count_is(3, 0))
    return;
  if (player_throws(g.pitcher) != HAND_LEFT || s.within(1) || s.lead >= 5)
    return;
  if (s.outs != 1 && random_int_1_to_n(3) != 1)
    return;
  PLAYER* runner = g.runners[2];
  const int f = s.sv(runner, 1);
  const OWN_OVERRIDES own = get_own_overrides(g, runner, s.bt);
  const GAME_RUNNING_VALUES run = get_game_running_values(&g, runner);
  if (own.stealing < -4 || f < -4 || run.speed + run.stealing <= 300 || s.batter->ratings.batting.contact >= s.S)
    return;
  if (random_int_1_to_n(130) < round_half_away((1 + 0.15 * f) * run.speed / 10))
    g.offense_order = OFFENSE_STEAL_HOME;
}

// Stage 5: run and hit on a full count.
void decide_full_count_run(SITUATION& s)
{
  GAME& g = *s.g;
  if (!s.lone(0) || !s.count_is(3, 2) || s.outs > 1)
    return;
  PLAYER* runner = g.runners[0];
  const GAME_RUNNING_VALUES run = get_game_running_values(&g, runner);
  int c = s.sv(runner, 1) + s.sv(runner, 2) + 2 * s.sv(s.batter, 3);
  if (s.inning < 7)
    c += 7 - s.inning;
  if (s.within(3))
    c += 2;
  const int q = clamp_signed_byte((4 * s.hit_run_tendency + c) / 2);
  const BATTING_RATINGS& r = s.batter->ratings.batting;
  const int diff = r.strikeouts - s.K;
  if (250 - 10 * q >= run.speed + run.stealing + run.baserunning + diff)
    return;
  if (random_int_1_to_n(600 - 10 * q) >= run.baserunning + diff + run.speed / 2 + run.stealing / 2)
    return;
  if (s.inning >= 8 && s.within(1) && s.deficit > 0)
    return;
  if (s.batter_running.speed < 75) {
    g.offense_order = OFFENSE_RUN_AND_HIT;
    return;
  }
  const int limit = 10 * q + diff + 400 + run.speed / 2 + run.baserunning / 2 + r.babip / 2 + r.eye / 2;
  if (random_int_1_to_n(1000) <= limit)
    g.offense_order = OFFENSE_RUN_AND_HIT;
}

bool is_one_of(int v, std::initializer_list<int> values)
{
  return std::find(values.begin(), values.end(), v) != values.end();
}

// Stage 6 step 3: bunt for a hit.
void decide_bunt_for_hit(SITUATION& s, int third_zone)
{
  GAME& g = *s.g;
  const int h = s.sv(s.batter, 27);
  const int r = s.batter->ratings.batting_misc.bunt_for_hit;
  const int m = r <= 150 ? 2 * r - 150 : 4 * r - 300;
  const int o = (m < 10 && s.batter_own.bunt_for_hit >= 1) ? 10 : std::max(m, 1);
  const double c = std::clamp(1 + 0.1 * h + 0.1 * s.bunt_tendency, 0.1, 2.5);
  int gv = round_half_away(o * c);
  if (s.outs == 2)
    gv = round_half_away(gv * 0.125);
  else if (s.outs == 1)
    gv = round_half_away(gv * 0.5);
  if (s.lead < 3) {
    if (s.deficit > 2)
      gv /= 2;
    else if (s.lead != 0)  // a tie leaves it as it is (no division by zero)
      gv /= s.lead;
  }
  if (h <= -5)
    gv = 0;
  if (s.inning >= 7) {
    if (r < 150 && s.within(2))
      gv = 0;
    if (g.get_hits(s.bt) == 0)
      gv = 0;
  }
  if (!is_one_of(third_zone, {28, 29, 31, 35, 36}))
    gv *= 2;
  const int A = g.league ? g.league->slot_rating_averages[0][0] : 0;
  const int ov = s.batter->value.offensive_value;
  if (A > 0 && A < ov)
    gv = 2 * A < ov ? gv / 4 : gv / 2;
  if (chance(3000, gv))
    g.offense_order = OFFENSE_BUNT;
}

// Stage 6 step 4: whether a sacrifice is worth evaluating.
bool sacrifice_considered(const SITUATION& s)
{
  GAME& g = *s.g;
  const int t = s.bunt_tendency;
  if (s.outs > 1 || s.runners < 1 || s.lone(2))
    return false;
  const int next = (s.slot + 1) % 9;
  const PLAYER* on_deck = g.get_lineup_player(s.bt, next);
  if (s.inning < 7 && on_deck && is_pitcher_at_bat(on_deck, get_own_overrides(g, on_deck, s.bt)))
    return false;
  if (s.inning >= 9 && !s.tying_run_on())
    return false;
  if (s.lone(0) && (s.deficit == 0 || (t >= 2 && s.within(3))))
    return true;
  if (s.inning < 9 && s.within(s.runners + t / 2 + 2))
    return true;
  if (s.lead == 1 || s.lead == 2)
    return true;
  if (s.sac_modifier > 1 && s.sac_modifier / 2 + t > 2.25)
    return true;
  if (s.deficit == 1)
    return true;
  if (s.lead <= 0 && s.tying_run_on() && s.outs == 0)
    return true;
  return s.pitcher_at_bat;
}

// Stage 6 steps 5-19: the sacrifice bunt.
void decide_sacrifice(SITUATION& s)
{
  GAME& g = *s.g;
  const int sv4 = s.sv(s.batter, 4);
  const int r = s.batter->ratings.batting_misc.bunt;
  const int t = s.bunt_tendency;
  const bool pab = s.pitcher_at_bat;

  // Value.
  int v = 3 * r + 50 * t;
  if (t >= 0)
    v += static_cast<int>(std::trunc(0.5 * (t + 1) * r));
  if (r > 100)
    v += r - 100;
  if (r > 200)
    v += r - 200;
  if (pab) {
    v += (v > 500 ? (v - 500) / 4 : 0) + 250;
    if (t > 0)
      v += 250 * t;
  }
  v = std::max(v, r);

  // Weight of the batter's bat.
  double m = 1.0;
  double ref = g.league ? g.league->slot_rating_averages[2][10] : 0;
  if (t < 0)
    ref = ref * (t + 20) / 20.0;
  const int ov = s.batter->value.offensive_value;
  if (!pab && ov > 0 && ref > 100) {
    m = (ov / ref) * (ov / ref);
    if (m > 1)
      m += (5 - t) * (m - 1) * (m - 1) / 25.0;
    const int power = s.batter->ratings.batting.power;
    if (s.P > 0 && power < s.P)
      m *= std::max(0.6, static_cast<double>(power) / s.P);
  }
  if (t < 1) {
    m = m * (m + 1) / 2;
    m = t >= -2 ? std::clamp(m, 0.25, 4.0) : std::clamp(m, 0.15, 6.0);
  } else {
    m = std::clamp(m, 0.5, 2.0);
  }

  // Lineup slot of a starter.
  const GAME_PLAYER_STATE* state = g.find_player_state(s.batter);
  if (state && state->started_game) {
    if (s.slot == 1) {
      const OFFENSE_MANAGER mgr = get_offense_manager(&g, s.bt);
      const int32 mod = mgr.number % 7;
      const bool modern_mind = mgr.approach == APPROACH_SABERMETRIC ||
                               (mgr.approach == APPROACH_UNORTHODOX && mod < 2) ||
                               (mgr.approach == APPROACH_TACTICIAN && mod < 4);
      if (modern_mind && m > 1)
        v /= 2;
      else if (t >= 1)
        v = static_cast<int>(std::trunc(v * (t / 5.0 + (mgr.approach == APPROACH_NONE ? 1.0 : 1.25))));
    } else if (s.slot == 2) {
      v /= 5;
    } else if (s.slot == 3) {
      v /= 3;
    } else if (s.slot == 4) {
      v /= 2;
    }
  }

  v = std::max(v, 10 * sv4 + 50);
  if (!pab && !s.tying_run_on())
    v = s.inning < 6 ? v / 3 : (s.inning <= 7 ? v / 5 : 0);
  if (!pab && s.outs >= 1) {
    v /= 2;
    if (s.inning >= 9 && s.deficit > 0)
      v = 0;
  }

  double J = (1 + 0.2 * sv4) / m;
  if (t >= 0 || m <= 1) {
    J += t / 10.0 * J;
    if (t > 1)
      J += (t - 1) / 5.0;
  } else {
    J = J / m * (1 + t / 10.0);
  }
  J = std::clamp(J, 0.1, 10.0);

  static const double inning_factor[] = {0.25, 1.4, 2.0, 1.7, 1.7, 1.2, 1.2};
  const double k = s.inning >= 1 && s.inning <= 7 ? inning_factor[s.inning - 1] : 1.0;
  const int M = static_cast<int>(std::trunc(v * k));

  int N = M;
  if (s.lone(0))
    N = 2 * M;
  else if (s.lone(1) && s.inning < 9)
    N = M >= 250 ? (M - 200) / 2 : 0;

  if (pab || g.bunt_attempted) {
    N = N >= 2000 ? N + 1000 : 3000;
  } else if (sv4 <= -5) {
    N = 0;
  } else if (s.lone(1) && s.outs > 0) {
    N /= 100;
  } else if (s.lone(0) && s.outs > 0 && s.deficit > 1) {
    N /= s.deficit + 5;
  } else if (s.lone(0) && s.outs > 0 && m > 0.8) {
    N /= 3;
  } else if (s.runners == 2 && s.outs > 0) {
    N /= 3;
  }

  if (pab && sv4 >= -3) {
    const int contact = s.batter->ratings.batting.contact;
    if (contact < round_half_away(0.6 * s.S))
      N = static_cast<int>(std::trunc(N * (sv4 / 5.0 + (s.outs == 0 ? 3 : 2))));
    else if (sv4 >= -2 && contact < round_half_away(0.8 * s.S))
      N = static_cast<int>(std::trunc(N * (sv4 / 5.0 + 2)));
  }

  if (s.inning >= 9 && s.deficit == 0 && s.outs == 0) {
    const double x = s.bt == 1 ? (s.on[0] ? 2 : 4) : 3;
    N = static_cast<int>(std::trunc(N * (t / 5.0 + x)));
  }

  double F = g.league ? g.league->sac_bunt_modifier : 1.0;
  F = std::clamp(F, 0.25, 4.0);
  if (pab && F < 1)
    F = (F + 1) / 2;
  int R = round_half_away(N * F * J);
  if (s.outs == 1 && !pab)
    R = round_half_away(R / 2.0);
  if (R < 10 && !(s.slot >= 2 && s.slot <= 4) && s.historical && t >= 0)
    R = 10;

  if (s.on[2] && !pab)
    R = 0;
  if (s.outs >= 1 && !pab && !(s.inning >= 8 && (s.deficit == 0 || s.deficit == 1)))
    R = 0;
  if (s.lone(1) && s.outs >= 1)
    R = 0;
  if (s.runners == 2 && s.on[2] && s.outs >= 1)
    R /= 5;
  if (pab && m > 0.75 && s.outs >= 1 && (s.on[1] || s.on[2]))
    R /= 3;

  if (!pab) {
    const int c8 = 8 * r;
    if (c8 < R)
      R = (R + c8) / 2;
    R = std::min(R, 1900);
  }
  if (g.is_batter_better_than_on_deck(0))
    R /= 4;
  if (chance(2000, R))
    g.offense_order = OFFENSE_BUNT;
}

// Stage 7: the squeeze; may replace a sacrifice of stage 6.
void decide_squeeze(SITUATION& s, int b14)
{
  GAME& g = *s.g;
  const int b = std::max(b14, 0);
  if (s.inning < 6 - (b + s.bunt_tendency) || s.outs == 2 || s.batter_own.sac_bunt < 0 || !s.on[2])
    return;
  if (s.runners > 1) {
    if (!s.on[0] || s.runners == 3)
      return;
    if (random_int_1_to_n(3) != 1)
      return;
  }
  const int rating = s.batter->ratings.batting_misc.bunt;
  if (g.get_runs(0) + g.get_runs(1) > 3 && s.inning < 9)
    return;
  if (s.outs == 0 && !(b14 >= 1 && rating > 100))
    return;
  if (!s.within(1))
    return;
  const int f = s.sv(s.batter, 5);
  const int o = (rating < 77 && s.batter_own.sac_bunt >= 1) ? 10 : 5 * rating - 375;
  const double c = std::clamp(s.sac_modifier, 0.5, 1.5) * (1 + 0.2 * f);
  if (!chance(2500, round_half_away(o * c)))
    return;
  g.offense_order = rating >= 100 ? OFFENSE_SQUEEZE : OFFENSE_SAFETY_SQUEEZE;
  if (PA_RATING_SERVICES::count && play_developer_tools())
    PA_RATING_SERVICES::count(PREPITCH_SQUEEZE_COUNTER, 1.0);
}

// Stage 6: bunts, then the squeeze.
void decide_bunts(SITUATION& s)
{
  GAME& g = *s.g;
  const STRATEGY_CELL* cell = g.get_team_strategy_record(s.bt);
  const int b14 = cell ? cell->values[14] : 0;
  if (prepitch_bunting_success() < 2)
    return;
  if (!s.pitcher_at_bat && !s.within(s.runners + 3))
    return;
  if (g.offense_order != OFFENSE_SWING_AWAY)
    return;
  if (s.slot >= 2 && s.slot <= 4 && s.bunt_tendency < 1)
    return;
  if (s.runners == 3 || (s.on[1] && s.on[2] && !s.on[0]))
    return;
  if (s.strikes == 2 && !s.pitcher_at_bat)
    return;
  if (s.count_is(3, 0))
    return;

  const int third_zone = alignment_spot(&g, 5).zone;
  bool for_hit = s.runners == 0 ||
                 (s.batter->ratings.batting_misc.bunt_for_hit > 150 && random_int_1_to_n(10) == 1);
  if (for_hit && is_one_of(third_zone, {28, 35, 36}) && is_playing_in(&g, 5))
    for_hit = false;
  if (for_hit)
    decide_bunt_for_hit(s, third_zone);
  else if (sacrifice_considered(s))
    decide_sacrifice(s);
  decide_squeeze(s, b14);
}

// The speed step of the steal factor.
double speed_step(int s)
{
  if (s >= 201)
    return 1 + (s - 200) / 200.0;
  if (s >= 181)
    return 0.8;
  if (s >= 161)
    return 0.6;
  if (s >= 141)
    return 0.4;
  if (s >= 121)
    return 0.2;
  if (s >= 100)
    return 0.0;
  if (s >= 80)
    return -0.1;
  if (s >= 60)
    return -0.2;
  if (s >= 40)
    return -0.3;
  if (s >= 20)
    return -0.4;
  return -0.5;
}

}  // namespace

void GAME::adjust_steal_factor(const PLAYER* runner, int kind, double& factor) const
{
  if (!runner || (kind != STEAL_FACTOR_SECOND && kind != STEAL_FACTOR_THIRD))
    return;
  const GAME_RUNNING_VALUES run = get_game_running_values(this, runner);
  const int s = run.speed;
  const int t = run.stealing;
  const double h = std::max(0.0, (s - 200) / 500.0);
  const int tendency = league ? league->stealing_bases : 0;
  const double attempts = league ? league->sb_attempt_modifier : 1.0;
  const bool third_taken = runners[2] != nullptr;
  double f = factor + speed_step(s);

  if (kind == STEAL_FACTOR_SECOND) {
    if (t < 150 && t < s)
      f += (s - t) / 400.0;
    if (strikes == 2) {
      f = (h + 0.5) * f;
      if (outs == 0)
        f *= 0.25;
      else if (outs == 1)
        f *= 0.5;
      if (s < 80)
        f = 0;
      if (outs == 2 && third_taken)
        f /= 5;
    } else {
      double x = 0;
      if (balls == 1 && strikes == 0)
        x = 0.65;
      else if (balls == 2 && strikes == 0)
        x = 0.25;
      else if (balls == 0 && strikes == 1)
        x = 0.55;
      else if (balls == 1 && strikes == 1)
        x = 0.5;
      else if (balls == 2 && strikes == 1)
        x = 0.3;
      else if (balls == 3 && strikes == 1)
        x = 0.1;
      if (x > 0)
        f *= h + x;
      if (outs == 1) {
        f *= 1.2;
      } else if (outs == 2) {
        f *= 1.35;
        if (third_taken)
          f /= 5;
      }
    }
    factor = (0.1 * tendency + 1.2) * f * attempts;
    return;
  }

  f += (f - 1) * 0.25;
  if (strikes == 2) {
    f = (h + 0.6) * f;
    if (outs == 0)
      f *= 0.25;
    else if (outs == 1)
      f *= 0.5;
    if (s < 80)
      f = 0;
    if (balls == 0)
      f *= 0.3;
  } else if (outs == 2) {
    if (get_runs(batting_team) <= get_runs(fielding_team))
      f = 0;
  } else if (outs == 1) {
    f = (h + 2) * f;
  }
  if (balls == 0 && strikes == 1)
    f *= h + 0.4;
  else if (balls == 1 && strikes == 0)
    f *= h + 0.5;
  else if (balls == 1 && strikes == 1)
    f *= h + 0.33;
  else if (balls == 2 && strikes == 0)
    f *= h + 0.15;
  else if (balls == 2 && strikes == 1)
    f *= h + 0.2;
  else if (balls == 3 && strikes == 1)
    f *= h + 0.05;
  if (outs == 2)
    f /= 3;
  factor = (0.1 * tendency + 0.35) * f * attempts;
}

void GAME::decide_offense_order()
{
  offense_order = OFFENSE_SWING_AWAY;
  if (!batter || !pitcher)
    return;

  SITUATION s;
  s.g = this;
  s.batter = batter;
  s.bt = batting_team == 1 ? 1 : 0;
  s.ft = 1 - s.bt;
  if (league) {
    s.S = league->avg_rating_contact ? league->avg_rating_contact : 100;
    s.K = league->avg_rating_strikeouts ? league->avg_rating_strikeouts : 100;
    s.P = league->avg_rating_power ? league->avg_rating_power : 100;
    s.steal_tendency = league->stealing_bases;
    s.hit_run_tendency = league->hit_and_run;
    s.bunt_tendency = league->bunting;
    s.sac_modifier = league->sac_bunt_modifier;
    s.historical = league->historical_league != 0;
    s.modern = !s.historical || league->season_year > 2022;
  }
  s.inning = get_inning();
  s.outs = outs;
  s.balls = balls;
  s.strikes = strikes;
  for (int b = 0; b < 3; ++b) {
    s.on[b] = runners[b] != nullptr;
    s.runners += s.on[b] ? 1 : 0;
  }
  s.deficit = get_runs(s.ft) - get_runs(s.bt);
  s.lead = -s.deficit;
  s.slot = std::clamp(static_cast<int>(batting_order_slot[s.bt]), 0, 8);
  const bool card_mode = play_card_mode();
  s.e = card_mode ? 20 : 0;
  s.batter_own = get_own_overrides(*this, batter, s.bt);
  s.pitcher_at_bat = is_pitcher_at_bat(batter, s.batter_own);
  s.batter_running = get_game_running_values(this, batter);

  if (!decide_hit_and_run(s))
    return;
  if (offense_order == OFFENSE_SWING_AWAY) {
    if (decide_steal_of_second(s) || decide_steal_of_third(s))
      return;
    decide_steal_of_home(s);
    if (offense_order == OFFENSE_SWING_AWAY)
      decide_full_count_run(s);
  }
  decide_bunts(s);
}
