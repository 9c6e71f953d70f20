// Stolen-base attempts on a pitch that does not put the ball in play.
#include "steals.h"

#include <algorithm>
#include <cmath>

#include "baserunning.h"
#include "bases_outs.h"
#include "coach.h"
#include "continue_pitch.h"
#include "database.h"
#include "field_locations.h"
#include "fielder_choice.h"
#include "fielding_errors.h"
#include "game_setup.h"
#include "game_steps.h"
#include "ground_outs.h"
#include "hits.h"
#include "league.h"
#include "narration.h"
#include "pitch_selection.h"
#include "play_common.h"
#include "player.h"
#include "prepitch_decisions.h"
#include "process_play.h"
#include "random_numbers.h"
#include "scoring_lines.h"
#include "team.h"

int (*STEAL_SERVICES::coach_running)(const COACH*) = nullptr;
COACH* (*STEAL_SERVICES::base_coach)(const GAME*, int) = nullptr;
int (*STEAL_SERVICES::stealing_tendency)(const GAME*) = nullptr;
double (*STEAL_SERVICES::success_modifier)(const GAME*) = nullptr;
int (*STEAL_SERVICES::stealing_success)() = nullptr;
bool (*STEAL_SERVICES::card_mode)() = nullptr;
bool (*STEAL_SERVICES::developer_tools)() = nullptr;
void (*STEAL_SERVICES::developer_tally)(GAME*, const char*, int) = nullptr;

using SERVICES = STEAL_SERVICES;

namespace {

constexpr int COACH_NEUTRAL = 120;

int round_away(double x) { return static_cast<int>(std::round(x)); }
int trunc_int(double x) { return static_cast<int>(std::trunc(x)); }

bool card_mode_on() { return play_card_mode(SERVICES::card_mode); }

void tally(GAME* game, const char* name, int key)
{
  play_tally(SERVICES::developer_tally, SERVICES::developer_tools, game, name, key);
}

int coach_rating(const COACH* coach)
{
  if (!coach)
    return COACH_NEUTRAL;
  return SERVICES::coach_running ? SERVICES::coach_running(coach) : COACH_NEUTRAL;
}

COACH* find_base_coach(const GAME* game, int which)
{
  if (SERVICES::base_coach)
    return SERVICES::base_coach(game, which);
  const TEAM* team = game->get_team(game->batting_team);
  if (!team || !game->database)
    return nullptr;
  const int32 id = which == 0 ? team->first_base_coach : team->third_base_coach;
  return id > 0 ? game->database->get_coach(id) : nullptr;
}

int league_tendency(const GAME* game)
{
  if (SERVICES::stealing_tendency)
    return SERVICES::stealing_tendency(game);
  return game->league ? std::clamp<int>(game->league->stealing_bases, -2, 2) : 0;
}

double league_success_modifier(const GAME* game)
{
  if (SERVICES::success_modifier)
    return SERVICES::success_modifier(game);
  return game->league ? game->league->sb_success_modifier : 1.0;
}

int engine_stealing_success()
{
  if (SERVICES::stealing_success)
    return SERVICES::stealing_success();
  return play_engine_percent("GAME_STEALING_SUCCESS");
}

int pitcher_hold(const GAME* game) { return game->pitcher ? game->pitcher->ratings.pitching_misc.hold : 0; }
bool pitcher_left(const GAME* game) { return game->pitcher && game->pitcher->throws == 2; }
bool pitcher_right(const GAME* game) { return game->pitcher && game->pitcher->throws == 1; }
bool pitch_out(const GAME* game) { return game->defense_order == ORDER_PITCH_OUT; }

// The stealing factor F of a stealing rating already shifted by the card
// mode (single precision, as stored).
float stealing_factor(int x)
{
  if (x < 100)
    return 0.8f;
  if (x > 180)
    return 1.12f;
  return 0.8f + (1.12f - 0.8f) * static_cast<float>(x - 100) / 80.0f;
}

// The catcher's arm after fatigue; -1 for a card catcher worn out to 0.
int catcher_arm(const GAME* game, bool card)
{
  const PLAYER* catcher = game->get_fielder(2);
  if (!catcher)
    return 0;
  int a = get_continue_pitch_player(game, catcher).arm;
  const int f = get_fielding_player_values(game, catcher).fatigue;
  if (card && f <= 0)
    return -1;
  if (f < 90) {
    a = trunc_int(static_cast<double>(a) * f / 90.0);
    if (f < 50)
      a = trunc_int(static_cast<double>(a) * f / 50.0);
  }
  return a;
}

// The pitch actually thrown: a fastball, sinker or cutter reaches the
// catcher sooner, a slow pitch gives the runner time, and the lowest and
// highest rows of the grid make the catcher's throw harder or easier.
// slow_cap and slow_divisor differ by kind.
int pitch_adjusted(const GAME* game, int v, double slow_cap, double slow_divisor)
{
  if (!game->pitches.has_current)
    return v;
  const int type = pitch_type_of(game->pitches.current);
  const int speed = pitch_speed_of(game->pitches.current);
  if (type == 1 || type == 7 || type == 10)
    v = round_away(0.95 * v);
  else if (speed < 90)
    v = round_away(v * std::min(slow_cap, 1.0 + (90 - speed) / slow_divisor));
  const int row = pitch_row_of(game->pitches.current);
  if (row == 6)
    v = trunc_int(0.9 * v);
  else if (row == 0)
    v = trunc_int(1.1 * v);
  return v;
}

int final_value(int v, bool worn_card_catcher)
{
  if (worn_card_catcher)
    return v > 999 ? 999 : (v + 1000) / 2;
  return std::min(v, 980);
}

// The league's stolen-base success modifier q for a steal of value v: a
// modifier above 1 fades out between 500 and 900 so that it cannot push a
// likely steal past certainty.
double blended_modifier(double q, int v)
{
  if (q <= 1.0)
    return q;
  if (v >= 901)
    return 1.0;
  if (v >= 500) {
    const double w = (v - 500) / 400.0;
    return q * (1.0 - w) + w;
  }
  return q;
}

void raise_injury_check(GAME* game, PLAYER* runner)
{
  if (PLAY_HOOKS::check_in_game_injury && runner)
    PLAY_HOOKS::check_in_game_injury(game, runner, 2);
}

void strikeout_double_play(GAME* game)
{
  game->credit_double_play(game->receiver);
  game->credit_double_play(2);
  game->append_double_play_text(2, game->receiver, 0);
  if (game->fielding_team == 0 || game->fielding_team == 1)
    ++game->double_plays[game->fielding_team];
  game->count_league_double_play();
  if (game->half_inning_left_on_base > 0)
    --game->half_inning_left_on_base;
  tally(game, TALLY_STRIKEOUT_DOUBLE_PLAY, game->receiver);
}

bool steal_of_third(GAME* game, COACH* coach, PLAYER* other, bool strikeout_on_pitch)
{
  PLAYER* runner = game->runners[1];
  game->fielder = 2;
  const int v = game->steal_success_value(*runner, STEAL_THIRD, coach, false);
  const double q = blended_modifier(league_success_modifier(game), v);
  game->receiver = 5;
  if (check_throwing_error(game, 2, THROW_TO_THIRD, false, true)) {
    record_steal_attempt(game, runner, STEAL_THIRD, false, other, false);
    tally(game, TALLY_STEAL_WILD_THROW, STEAL_THIRD);
    return true;
  }
  const int percent = round_away(q * engine_stealing_success());
  bool caught = v <= 0 || !random_chance(1000, v, percent);
  if (!caught)
    caught = random_int_in_range(1, 50) == 7;
  const GAME_RUNNING_VALUES run = get_game_running_values(game, runner);
  if (!caught) {
    const bool no_throw = run.speed + run.stealing >= 301 && random_int_in_range(1, 6) == 1 && !pitch_out(game);
    narrate(game, PLAY_EVENT_STEAL, STEAL_THIRD, 0, no_throw ? 1 : 0, strikeout_on_pitch ? 1 : 0, 0);
    add_scoring_line(game, PLAY_EVENT_STEAL, STEAL_THIRD, 0, 0);
    game->advance_runner(1, 1, true);
    record_steal_attempt(game, runner, STEAL_THIRD, false, other, false);
    tally(game, TALLY_STEALS, STEAL_THIRD * 10);
    narrate(game, PLAY_EVENT_PLAY_REMARK, STEAL_PLAY_REMARK);
  } else {
    narrate(game, PLAY_EVENT_STEAL, STEAL_THIRD, 1, 0, strikeout_on_pitch ? 1 : 0, 0);
    add_scoring_line(game, PLAY_EVENT_STEAL, STEAL_THIRD, 1, 0);
    game->add_out();
    game->credit_assist(2);
    game->credit_putout(5);
    record_steal_attempt(game, runner, STEAL_THIRD, true, other, false);
    if (strikeout_on_pitch)
      strikeout_double_play(game);
    tally(game, TALLY_STEALS, STEAL_THIRD * 10 + 1);
    game->runners[1] = nullptr;
  }
  if (game->runner_going[0] && game->runners[0])
    game->advance_runner(0, 1, false);
  raise_injury_check(game, runner);
  return true;
}

// The fielding side does not contest the steal of second.
bool defensive_indifference(const GAME* game)
{
  if (game->runner_going[1] && game->runners[1])
    return false;
  const int inning = game->get_inning();
  const bool holding = game->holding_runner != 0;
  if (game->runners[2] && game->is_tied() && inning >= 9)
    return true;
  if (inning >= 7 && !holding && game->get_score_difference(game->fielding_team) > game->count_runners())
    return true;
  return inning >= 8 && game->lead_at_least(7) && game->offense_order == ORDER_STEAL_SECOND && !game->runners[1] &&
         !holding;
}

bool steal_of_second(GAME* game, COACH* coach, PLAYER* other, bool strikeout_on_pitch)
{
  PLAYER* runner = game->runners[0];
  game->fielder = 2;
  game->receiver = second_base_cover(game, true, game->batter_bats_left ? 5 : 1);
  if (game->receiver < 1 || game->receiver > 9)
    game->receiver = 4;
  const bool indifference = defensive_indifference(game);
  if (!indifference && check_throwing_error(game, 2, THROW_TO_SECOND, false, true)) {
    record_steal_attempt(game, runner, STEAL_SECOND, false, other, false);
    tally(game, TALLY_STEAL_WILD_THROW, STEAL_SECOND);
    return true;
  }
  const int v = game->steal_success_value(*runner, STEAL_SECOND, coach, false);
  const double q = blended_modifier(league_success_modifier(game), v);
  bool caught = false;
  if (!indifference) {
    caught = random_int_in_range(1, 50) == 7;
    if (!caught)
      caught = v <= 0 || !random_chance(1000, v, round_away(q * engine_stealing_success()));
  }
  const bool second_going = game->runner_going[1] && game->runners[1];
  if (!caught) {
    const GAME_RUNNING_VALUES run = get_game_running_values(game, runner);
    const bool no_throw = run.speed + run.stealing >= 301 && random_int_in_range(1, 4) == 1 && !pitch_out(game);
    narrate(game, PLAY_EVENT_STEAL, STEAL_SECOND, 0, no_throw || indifference ? 1 : 0, strikeout_on_pitch ? 1 : 0,
            indifference ? 1 : 0);
    add_scoring_line(game, PLAY_EVENT_STEAL, STEAL_SECOND, 0, 0);
    if (second_going)
      game->advance_runner(1, 1, true);
    game->advance_runner(0, 1, true);
    if (indifference)
      tally(game, TALLY_STEAL_INDIFFERENCE, 0);
    else
      record_steal_attempt(game, runner, STEAL_SECOND, false, other, false);
    narrate(game, PLAY_EVENT_PLAY_REMARK, STEAL_PLAY_REMARK);
    tally(game, TALLY_STEALS, STEAL_SECOND * 10);
  } else {
    narrate(game, PLAY_EVENT_STEAL, STEAL_SECOND, 1, 0, strikeout_on_pitch ? 1 : 0, 0);
    add_scoring_line(game, PLAY_EVENT_STEAL, STEAL_SECOND, 1, 0);
    game->add_out();
    game->credit_assist(2);
    game->credit_putout(game->receiver);
    record_steal_attempt(game, runner, STEAL_SECOND, true, other, false);
    if (strikeout_on_pitch)
      strikeout_double_play(game);
    if (game->outs < 3 && second_going)
      game->advance_runner(1, 1, true);
    game->runners[0] = nullptr;
    tally(game, TALLY_STEALS, STEAL_SECOND * 10 + 1);
  }
  raise_injury_check(game, runner);
  return true;
}

bool steal_of_home(GAME* game, COACH* coach)
{
  PLAYER* runner = game->runners[2];
  const int v = game->steal_success_value(*runner, STEAL_HOME, coach, false);
  game->receiver = 0;
  const int p = round_away(engine_stealing_success() * league_success_modifier(game));
  if (v > 0 && random_chance(1000, v, p)) {
    narrate(game, PLAY_EVENT_STEAL, STEAL_HOME, 0, 0, 0, 0);
    add_scoring_line(game, PLAY_EVENT_STEAL, STEAL_HOME, 0, 0);
    game->advance_runner(2, 1, true);
    record_steal_attempt(game, runner, STEAL_HOME, false, nullptr, false);
    tally(game, TALLY_STEALS, STEAL_HOME * 10);
  } else {
    narrate(game, PLAY_EVENT_STEAL, STEAL_HOME, 1, 0, 0, 0);
    add_scoring_line(game, PLAY_EVENT_STEAL, STEAL_HOME, 1, 0);
    game->add_out();
    game->credit_putout(2);
    record_steal_attempt(game, runner, STEAL_HOME, true, nullptr, false);
    game->runners[2] = nullptr;
    tally(game, TALLY_STEALS, STEAL_HOME * 10 + 1);
  }
  if (game->runner_going[1] && game->runners[1])
    game->advance_runner(1, 1, false);
  if (game->runner_going[0] && game->runners[0])
    game->advance_runner(0, 1, false);
  return true;
}

// The called-off check of an ordered steal (orders 6..9). *answer gets the
// result of resolve_steal_attempts when it returns true.
bool called_off_check(GAME* game, COACH* coach, bool* answer)
{
  const int order = game->offense_order;
  PLAYER* runner = order == ORDER_STEAL_SECOND ? game->runners[0]
                   : order == ORDER_STEAL_HOME ? game->runners[2]
                                               : game->runners[1];
  if (!runner) {
    *answer = false;
    return true;
  }
  const bool holding = game->holding_runner != 0;
  int n = 2200;
  if (order == ORDER_STEAL_SECOND)
    n = (holding ? 2200 : 1100) + (pitcher_left(game) ? 250 : 0);
  else if (order == ORDER_STEAL_HOME)
    n = 3200;
  const int kind = order == ORDER_STEAL_HOME ? STEAL_HOME : order == ORDER_STEAL_THIRD ? STEAL_THIRD : STEAL_SECOND;
  const int reference = order == ORDER_STEAL_HOME ? 250 : order == ORDER_STEAL_THIRD ? 800 : 700;

  const GAME_RUNNING_VALUES run = get_game_running_values(game, runner);
  int s = run.stealing + (coach ? (coach_rating(coach) - COACH_NEUTRAL) / 2 : 0);
  s = std::max(s, 50);
  const int t = league_tendency(game);
  const double base = t < 0 ? 100 + 20 * t : 100 + 40 * t;
  const int e = game->steal_success_value(*runner, kind, coach, true);
  double m = e <= reference ? base + (e - reference) / 40.0 * (s / 250.0 + 1.0)
                            : base + (e - reference) / 10.0 * s / 250.0;
  if (run.speed > 100) {
    m = (m + 200.0) / 2.0;
    if (run.speed > 180)
      m += run.speed - 180;
  }
  double big_m = 10.0 * m;
  if (game->get_inning() > 7 && game->lead_at_least(7) && order == ORDER_STEAL_SECOND && !game->runners[1] && !holding)
    big_m *= 2.0;
  const int side = game->batting_team;
  if (!game->quick_sim && side >= 0 && side <= 1 && game->game_settings.human_offense[side]) {
    double x = 1.0;
    if (order == ORDER_STEAL_SECOND)
      game->adjust_steal_factor(runner, STEAL_FACTOR_SECOND, x);
    else if (order == ORDER_STEAL_THIRD || order == ORDER_DOUBLE_STEAL)
      game->adjust_steal_factor(runner, STEAL_FACTOR_THIRD, x);
    big_m = big_m * (x + 1.0) / 2.0;
  }
  const int g = random_int_1_to_n(n);
  bool off = round_away(big_m) <= g;
  if (!off)
    off = random_int_in_range(1, 1000) < (100 - run.speed) / 5 + pitcher_hold(game);
  if (!off)
    return false;

  game->steal_called_off = 1;
  game->steal_held_runner = runner;
  narrate(game, PLAY_EVENT_STEAL, STEAL_EVENT_CALLED_OFF, 0, 0, 0, 0);
  for (int b = 0; b < 3; ++b)
    game->runner_going[b] = game->runner_stealing[b] = 0;
  tally(game, TALLY_STEAL_CALLED_OFF, order);
  *answer = side >= 0 && side <= 1 && game->control_offense[side] != 0;
  return true;
}

bool pickoff_odd_play_hook(GAME* game) { return run_odd_play(game, ODD_PICKOFF_RUNDOWN); }
void picked_off_hook(GAME* game, PLAYER* runner) { record_steal_attempt(game, runner, STEAL_SECOND, true, nullptr, true); }

bool steal_attempt_hook(GAME* game, int mode) { return game && game->resolve_steal_attempts(mode != 0); }
void steal_on_pitch_hook(GAME* game, int value)
{
  if (game)
    game->resolve_steal_attempts(value != 0);
}

}  // namespace

int GAME::steal_success_value(PLAYER& runner, int kind, COACH* coach, bool estimate)
{
  const GAME_RUNNING_VALUES run = get_game_running_values(this, &runner);
  const int sp = run.speed;
  const int st = run.stealing;
  const int h = pitcher_hold(this);
  const int t = league_tendency(this);

  if (kind == STEAL_HOME) {
    int d = st + sp / 2;
    if (sp < 150)
      d -= (150 - sp) / 5;
    if (pitcher_left(this))
      d = trunc_int(d * 1.25);
    int e = d - h / 2;
    if (e > 250)
      e = (e + 250) / 2;
    return std::max(e, 10);
  }
  if (kind != STEAL_SECOND && kind != STEAL_THIRD)
    return 0;

  const bool card = card_mode_on();
  const int c = card ? 20 : 0;
  const int a = catcher_arm(this, card);
  const bool worn = card && a == -1;
  const float f = stealing_factor(st - c);
  const bool weak = a < c + 80;
  const bool strong = a > c + 150;
  const int l = c + 80 - a;
  const int k = a - c - 150;
  const bool use_pitch = !estimate;

  int v;
  if (kind == STEAL_SECOND) {
    int cc = trunc_int(2.5 * st + 450 - a / 2 - h);
    cc += holding_runner ? -50 : 150;
    if (pitcher_left(this))
      cc -= 40;
    if (coach)
      cc += (coach_rating(coach) - COACH_NEUTRAL) / 5;
    v = round_away(static_cast<double>(f) * (cc + std::max(0, st - 200) - 10 * t));
    if (weak) {
      const double w = std::min(2.0, 1.0 + l / 1000.0);
      v = trunc_int(trunc_int(v * w) + l * w);
      if (a < 40)
        v = std::max(v, st / 2 + 800 - a);
    } else if (strong) {
      const double w = std::clamp(1.0 - k / 2000.0, 0.5, 0.95);
      v = trunc_int(v * w) - 2 * k;
    }
    if (h < 80) {
      const double w = std::min(1.5, 1.0 + (80 - h) / 1000.0);
      v = trunc_int(trunc_int(v * w) + (100 - h) * w);
      if (h < 41)
        v = std::max(v, st / 2 + 650 - h);
    } else if (h > 150) {
      const double w = std::clamp(1.0 - (h - 150) / 2000.0, 0.65, 0.95);
      v = trunc_int(v * w) - 2 * h + 300;
    }
    if (use_pitch) {
      v = pitch_adjusted(this, v, 1.1, 200.0);
      if (pitch_out(this))
        v = worn ? round_away(0.75 * v) : std::min(round_away(0.4 * v), 400);
    }
    const bool stealing = runner_stealing[0] != 0;
    if (!stealing || offense_order == ORDER_HIT_AND_RUN) {
      v = std::min(round_away(0.65 * v), st / 2 + 500);
    } else if (offense_order == ORDER_SEND_FORCED || offense_order == ORDER_RUN_AND_HIT) {
      v = std::min(round_away(0.75 * v), st / 2 + 500);
    }
    if (v > st / 2 + 650)
      v = (v + st / 2 + 650) / 2;
    return final_value(v, worn);
  }

  int cc = round_away(3.5 * st) - a - h + 400;
  if (offense_order == ORDER_SEND_FORCED)
    cc = trunc_int(0.75 * cc);
  v = round_away(static_cast<double>(f) * (cc - 10 * t));
  if (weak) {
    const double w = std::min(2.0, 1.05 + l / 1000.0);
    v = trunc_int(v * w) + 2 * l;
    if (a < 40)
      v = std::max(v, st / 2 + 800);
  } else if (strong) {
    const double w = std::clamp(0.95 - k / 2000.0, 0.5, 0.95);
    v = trunc_int(v * w) - 2 * k;
  }
  if (use_pitch)
    v = pitch_adjusted(this, v, 1.15, 100.0);
  v = round_away((batter_bats_left ? 0.95 : 1.05) * v);
  if (offense_order == ORDER_RUN_AND_HIT && strikes < 2)
    v = round_away(0.8 * v);
  else if (!runner_stealing[1])
    v = round_away(0.7 * v);
  if (use_pitch && pitch_out(this))
    v = worn ? round_away(0.75 * v) : std::min(round_away(0.3 * v), 400);
  if (pitcher_right(this))
    v -= 50;
  if (v > st / 2 + 700)
    v = (v + st / 2 + 700) / 2;
  return final_value(v, worn);
}

bool GAME::resolve_steal_attempts(bool strikeout_on_pitch)
{
  COACH* coach = nullptr;
  const int order = offense_order;
  if (order == ORDER_STEAL_SECOND || order == ORDER_SEND_FORCED || order == ORDER_HIT_AND_RUN ||
      order == ORDER_RUN_AND_HIT)
    coach = find_base_coach(this, 0);
  else if (order == ORDER_STEAL_HOME)
    coach = find_base_coach(this, 1);

  if (outs > 2)
    return false;
  const int result = pitches.has_current ? pitch_result_of(pitches.current) : pitch_result;
  if (result == PITCH_RESULT_FOUL || pitch_result == PITCH_RESULT_FOUL)
    return false;
  bool any = false;
  for (int b = 0; b < 3; ++b)
    any = any || runner_going[b] || runner_stealing[b];
  if (!any)
    return false;

  if (order >= ORDER_STEAL_SECOND && order <= ORDER_DOUBLE_STEAL) {
    bool answer = false;
    if (called_off_check(this, coach, &answer))
      return answer;
  }

  if (runner_going[2] && runners[2])
    return steal_of_home(this, coach);

  if (runner_going[1] && runners[1]) {
    if (!runner_going[0] || !runners[0])
      return steal_of_third(this, coach, nullptr, strikeout_on_pitch);
    const bool late_tie = is_tied() && batting_team == 1 && get_inning() >= 9;
    bool to_second = false;
    if (!late_tie) {
      const GAME_RUNNING_VALUES first = get_game_running_values(this, runners[0]);
      const GAME_RUNNING_VALUES second = get_game_running_values(this, runners[1]);
      to_second = (first.stealing + first.speed < 2 * second.speed && outs == 2) ||
                  (first.speed < second.speed / 2 && random_int_in_range(0, 99) < 50);
    }
    if (to_second)
      return steal_of_second(this, coach, runners[1], strikeout_on_pitch);
    return steal_of_third(this, coach, runners[0], strikeout_on_pitch);
  }

  if (runner_going[0] && runners[0])
    return steal_of_second(this, coach, nullptr, strikeout_on_pitch);
  // Flags without a runner to move: nothing was played.
  return false;
}

void install_steals()
{
  CONTINUE_PITCH_HOOKS::steal_attempt = steal_attempt_hook;
  BASES_SERVICES::steal_on_pitch = steal_on_pitch_hook;
  GROUND_OUT_SERVICES::run_odd_play = run_odd_play;
  HITS_SERVICES::run_odd_play = run_odd_play;
  BASERUNNING_SERVICES::run_odd_play = run_odd_play;
  GAME_STEP_SERVICES::pickoff_odd_play = pickoff_odd_play_hook;
  GAME_STEP_SERVICES::picked_off_caught_stealing = picked_off_hook;
}
