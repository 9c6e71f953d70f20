// Baserunning decisions: extra bases on singles and doubles, tag-ups on
// caught fly balls, the trailing runners on the throw and the outfielders'
// wild throws.
#include "baserunning.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <climits>
#include <cstdint>
#include <initializer_list>

#include "bases_outs.h"
#include "msgbox.h"
#include "field_locations.h"
#include "fielding_errors.h"
#include "fly_outs.h"
#include "game_setup.h"
#include "game_steps.h"
#include "hits.h"
#include "league.h"
#include "narration.h"
#include "play_common.h"
#include "player.h"
#include "process_play.h"
#include "random_numbers.h"
#include "scheduled_game.h"
#include "scoring_lines.h"
#include "translation.h"

void (*BASERUNNING_SERVICES::player_values)(const GAME*, const PLAYER*, BASERUNNING_PLAYER_VALUES*) = nullptr;
void (*BASERUNNING_SERVICES::position_values)(const GAME*, const PLAYER*, int, int*, int*, int*) = nullptr;
int (*BASERUNNING_SERVICES::coach_running)(const GAME*, int) = nullptr;
bool (*BASERUNNING_SERVICES::ask_send_question)(GAME*, const BASERUNNING_SEND_QUESTION&) = nullptr;
void (*BASERUNNING_SERVICES::credit_run_value)(GAME*, PLAYER*, bool, bool, int, int, int) = nullptr;
void (*BASERUNNING_SERVICES::credit_run_value_on_error)(GAME*, PLAYER*, int, int, int, PLAYER* const[3]) = nullptr;
bool (*BASERUNNING_SERVICES::run_odd_play)(GAME*, int) = nullptr;
int (*BASERUNNING_SERVICES::baserunning_xb_setting)(const GAME*) = nullptr;
double (*BASERUNNING_SERVICES::sac_fly_modifier)(const GAME*) = nullptr;
double (*BASERUNNING_SERVICES::outfield_assist_modifier)(const GAME*) = nullptr;
double (*BASERUNNING_SERVICES::position_error_modifier)(const GAME*, int) = nullptr;
bool (*BASERUNNING_SERVICES::card_level)(const GAME*) = nullptr;
int (*BASERUNNING_SERVICES::card_error_adjustment)(const GAME*, int) = nullptr;
int (*BASERUNNING_SERVICES::league_year)(const GAME*) = nullptr;
void (*BASERUNNING_SERVICES::developer_tally)(GAME*, const char*, int) = nullptr;

namespace {

using SERVICES = BASERUNNING_SERVICES;

// The smallest "Sac Flies" modifier the tag-up from third divides by.
constexpr double MIN_SAC_FLY_MODIFIER = 0.01;
// The smallest "Outfield Assists" modifier the second look divides by.
constexpr double MIN_OUTFIELD_ASSIST_MODIFIER = 0.01;

int draw(int low, int high) { return random_int_in_range(low, high); }

bool is_outfielder(int position) { return position >= 7 && position <= 9; }

int engine(const char* key) { return play_engine_percent(key); }

void tally(GAME* game, const char* name, int key)
{
  play_tally(SERVICES::developer_tally, nullptr, game, name, key);
}

bool card_mode_on() { return play_card_mode(); }

bool card_level(const GAME* game)
{
  if (SERVICES::card_level)
    return SERVICES::card_level(game);
  return card_mode_on() && game->league && game->league->league_level == 12;
}

int league_year(const GAME* game)
{
  if (SERVICES::league_year)
    return SERVICES::league_year(game);
  if (game->league)
    return game->league->season_year;
  return game->scheduled_game ? game->scheduled_game->year : 2000;
}

double sac_fly_modifier(const GAME* game)
{
  const double v = SERVICES::sac_fly_modifier ? SERVICES::sac_fly_modifier(game)
                   : game->league                ? game->league->sac_fly_modifier
                                                 : 1.0;
  return std::max(v, MIN_SAC_FLY_MODIFIER);
}

double outfield_assist_modifier(const GAME* game)
{
  const double v = SERVICES::outfield_assist_modifier ? SERVICES::outfield_assist_modifier(game)
                   : game->league                        ? game->league->of_assist_modifier
                                                         : 0.3;
  return std::max(v, MIN_OUTFIELD_ASSIST_MODIFIER);
}

double position_error_modifier(const GAME* game, int position)
{
  if (SERVICES::position_error_modifier)
    return SERVICES::position_error_modifier(game, position);
  if (game->league && position >= 0 && position < 10)
    return game->league->position_error_modifiers[position];
  return 1.0;
}

void report(const char* text)
{
  if (GAME_SETUP_SERVICES::pool_run_active && GAME_SETUP_SERVICES::pool_run_active())
    return;
  const char* shown = translate(1, text);
  if (PLAY_HOOKS::report_error)
    PLAY_HOOKS::report_error(shown);
  else
    error_msgbox(shown);
}

int runners_on(const GAME* game)
{
  int n = 0;
  for (PLAYER* r : game->runners)
    n += r ? 1 : 0;
  return n;
}

bool very_deep(const GAME* game) { return game->ball_very_deep[0] || game->ball_very_deep[1]; }

// The batting side's runs still needed to tie: the fielding side's runs less
// the batting side's, less the runs already in on this play.
int run_gap(const GAME* game)
{
  const int bat = game->batting_team == 1 ? 1 : 0;
  return game->get_runs(1 - bat) - game->get_runs(bat) - game->scoring_runners.count;
}

bool user_sends(const GAME* game)
{
  const int bat = game->batting_team;
  return (bat == 0 || bat == 1) && game->control_baserunning[bat] && !game->quick_sim;
}

int running_strategy(const GAME* game, const PLAYER* runner)
{
  const int bat = game->batting_team == 1 ? 1 : 0;
  return game->get_strategy_value(bat, const_cast<PLAYER*>(runner), 2);
}

int lead_aggressiveness(const GAME* game, const PLAYER* runner)
{
  int ag = 100 + 10 * running_strategy(game, runner);
  if (user_sends(game))
    ag = static_cast<int>(ag * 1.1);
  return ag;
}

int trailing_aggressiveness(const GAME* game, const PLAYER* runner) { return 100 + running_strategy(game, runner); }

int rv_of(const GAME* game, const PLAYER* runner)
{
  if (!runner)
    return 0;
  const BASERUNNING_PLAYER_VALUES v = get_baserunning_player_values(game, runner);
  return running_value(v.speed, v.baserunning);
}

// The batting side's base coach's running rating for a runner on base.
int coach_for(const GAME* game, int base)
{
  return SERVICES::coach_running ? SERVICES::coach_running(game, base == 0 ? 0 : 1) : -1;
}

void position_values(const GAME* game, const PLAYER* player, int position, int* experience, int* games,
                     int* condition)
{
  *experience = 200;
  *games = 0;
  *condition = 100;
  if (!player)
    return;
  if (SERVICES::position_values) {
    SERVICES::position_values(game, player, position, experience, games, condition);
    return;
  }
  if (position >= 0 && position < 10)
    *experience = player->ratings.fielding_experience[position];
  if (const GAME_PLAYER_STATE* state = game->find_player_state(player))
    *condition = state->condition_now;
}

// E: the effective arm of the fielder who holds the ball.
int holder_arm(const GAME* game)
{
  const int f = game->fielder;
  PLAYER* p = f >= 1 && f <= 9 ? game->get_fielder(f) : nullptr;
  if (!p)
    return 0;
  int x = 200, g = 0, h = 100;
  position_values(game, p, f, &x, &g, &h);
  return effective_arm(fielder_arm(game, f), x, card_level(game));
}

bool chance(int out_of, int value, int percent) { return random_chance(out_of, value, percent); }

// The run of the lead runner wins the game: the home side batting late with
// the score now tied.
bool lead_run_wins(const GAME* game, int gap)
{
  return game->batting_team == 1 && game->get_inning() >= 9 && gap == 0;
}

// The in-game injury checks of the players in order, stopping at the first
// that produced an injury.
void injury_checks(GAME* game, std::initializer_list<std::pair<PLAYER*, int>> checks)
{
  if (!PLAY_HOOKS::check_in_game_injury)
    return;
  for (const auto& c : checks) {
    if (game->injured_player)
      return;
    if (c.first)
      PLAY_HOOKS::check_in_game_injury(game, c.first, c.second);
  }
}

constexpr int INJURY_RUNNING = 1;
constexpr int INJURY_DEFENSE = 7;  // the fielder who made the throw: throwing the ball
constexpr int INJURY_BASE_COLLISION = 5;
constexpr int INJURY_PLATE_COLLISION = 6;

PLAYER* fielder_player(const GAME* game, int position)
{
  return position >= 1 && position <= 9 ? game->get_fielder(position) : nullptr;
}

void credit(GAME* game, PLAYER* runner, bool went, bool safe, int attempt, int safe_value)
{
  if (SERVICES::credit_run_value && runner)
    SERVICES::credit_run_value(game, runner, went, safe, attempt, safe_value, game->fielder);
}

// A runner thrown out on the bases: the assists, the putout, the out, the
// base emptied and the outfield-assist note. target: 0..2 the base he was
// thrown out at, 3 home.
void out_bookkeeping(GAME* game, int base, int target, bool relay_assists)
{
  PLAYER* runner = game->runners[base];
  const int f = game->fielder;
  const int r = game->receiver;
  const int relay = game->relay_fielder;
  if (f != r)
    game->credit_assist(f);
  if (relay_assists && relay > 0 && relay != f && relay != r)
    game->credit_assist(relay);
  game->credit_putout(r);
  game->runners[base] = nullptr;
  // An out runner no longer takes part in the earned-run reconstruction.
  const int index = game->earned_run_runners.index_of(runner);
  if (index >= 0)
    game->earned_run_runners.remove_at(index);
  if (is_outfielder(f) && f != r && runner)
    add_outfield_assist_note(game, f, runner, target);
  game->add_out();
}

// A double play on the bases: its box-score text, one credit to each
// participant and the counts.
void book_double_play(GAME* game, int p1, int p2, int p3, std::initializer_list<int> participants)
{
  game->append_double_play_text(p1, p2, p3);
  int done[6] = {};
  int n = 0;
  for (int p : participants) {
    if (p < 1 || p > 9 || std::find(done, done + n, p) != done + n)
      continue;
    done[n++] = p;
    game->credit_double_play(p);
  }
  const int side = game->fielding_team;
  if (side == 0 || side == 1)
    ++game->double_plays[side];
  game->count_league_double_play();
  if (game->half_inning_left_on_base > 0)
    --game->half_inning_left_on_base;
}

// The cases of the decision.
enum CASE_KIND : int {
  CASE_DOUBLE_THIRD = 1,  // 3a
  CASE_SINGLE_THIRD = 2,  // 3b
  CASE_TAG_THIRD = 3,     // 3c
  CASE_SINGLE_SECOND = 4, // 3d
  CASE_TAG_SECOND = 5,    // 3e
  CASE_TAG_FIRST = 6      // 3f
};

// Outcomes of the developer tally (key = 10 x case + outcome).
enum OUTCOME : int { OUTCOME_HOLD = 0, OUTCOME_SAFE = 1, OUTCOME_OUT = 2, OUTCOME_ERROR = 3, OUTCOME_UNTOUCHED = 4 };

struct DECISION {
  int kind = 0;
  int base = 0;
  PLAYER* runner = nullptr;
  PLAYER* start[3] = {};  // the runners when the decision began
  int attempt = 0;        // A
  int attempt_ref = 0;    // A0
  int safe_ref = 0;       // B0
  int safe_value = 0;     // SV
  int freq = 100;
  int succ = 100;
  bool look_oa = true;       // the second look scales by the OA modifier
  bool look_twice = false;   // a second look when the first fails
  bool blowout_scaling = false;
  bool fly_late = false;     // the fly-ball late rule
  const char* question = nullptr;
  // Common context.
  int gap = 0;  // D
  int depth = 0;  // Dp
  int sector = 3;  // k
  int arm = 0;     // E
  int rv = 0;
  bool late = false;
  // Results.
  bool safe = false;
  bool close = false;
};

void fill_context(GAME* game, DECISION& d)
{
  d.runner = game->runners[d.base];
  for (int b = 0; b < 3; ++b)
    d.start[b] = game->runners[b];
  d.gap = run_gap(game);
  d.depth = runner_ball_depth(game);
  d.sector = std::clamp(static_cast<int>(game->ball_sector), 0, 6);
  d.arm = holder_arm(game);
  d.rv = rv_of(game, d.runner);
  d.late = game->get_inning() >= 9;
}

// The case and its engine settings: the attempt frequency and success
// percents, the question put to a user who runs the offence.
void open_case(DECISION& d, int kind, const char* frequency_key, const char* success_key, const char* question)
{
  d.kind = kind;
  d.freq = engine(frequency_key);
  d.succ = engine(success_key);
  d.question = question;
}

// The extra-base factor of the league's "Baserunning XB" percent (42 when
// there is no league).
double league_xb_factor(const GAME* game)
{
  return extra_base_factor(SERVICES::baserunning_xb_setting ? SERVICES::baserunning_xb_setting(game)
                           : game->league                     ? game->league->baserunning_xb_pct
                                                              : 42);
}

// The common decision; true when the runner goes (d.safe, d.close set),
// false when he holds.
bool common_decision(GAME* game, DECISION& d)
{
  // 1. Late in the game only a run that ties or wins is worth the risk.
  const bool late_counts = d.fly_late ? d.late && d.gap >= 0 : d.late && d.gap > 0;
  if (late_counts) {
    if (d.fly_late) {
      if (runners_on(game) < d.gap)
        return false;
    } else if (d.gap > 1) {
      return false;
    }
    if (d.gap == 1) {
      d.attempt += d.safe_value / 4;
      d.attempt_ref += d.safe_ref / 4;
    }
  } else if (d.blowout_scaling && std::abs(d.gap) >= 7) {
    d.attempt_ref = static_cast<int>(static_cast<int64>(d.attempt_ref) * d.safe_ref / 100000);
    d.attempt = static_cast<int>(static_cast<int64>(d.attempt) * d.safe_value / 100000);
  }
  // 2. The try.
  bool goes = chance(100000, d.attempt, d.freq);
  if (goes) {
    // 3. Safe or out, and whether the play is close.
    d.safe = chance(100000, d.safe_value, d.succ);
    if (!d.safe) {
      d.close = true;
      game->close_play = 1;
    } else {
      d.close = second_look(game, d.safe_value, d.safe_ref, d.look_oa);
      if (!d.close && d.look_twice)
        d.close = second_look(game, d.safe_value, d.safe_ref, d.look_oa);
      if (d.close || draw(1, 3) == 1)
        game->close_play = 1;
      if (!game->remark_blocked && chance(200000, d.safe_value, d.succ))
        game->runner_remark = static_cast<int8>(draw(0, 99) < 50 ? BASERUN_REMARK_A : BASERUN_REMARK_B);
    }
    // 4. The user's call on a close play; the computer's second thought.
    if (user_sends(game)) {
      if (d.close && SERVICES::ask_send_question) {
        BASERUNNING_SEND_QUESTION q;
        q.runner = d.runner;
        q.destination = d.question;
        goes = SERVICES::ask_send_question(game, q);
      }
    } else if (!d.safe) {
      goes = chance(100000, d.safe_value, d.succ);
    }
  }
  if (!goes) {
    // 5. He holds.
    credit(game, d.runner, false, false, d.attempt_ref, d.safe_ref);
    tally(game, TALLY_BASERUNNING_DECISIONS, 10 * d.kind + OUTCOME_HOLD);
    return false;
  }
  tally(game, TALLY_BASERUNNING_DECISIONS, 10 * d.kind + (d.safe ? OUTCOME_SAFE : OUTCOME_OUT));
  return true;
}

// The outfielder's throw went wild: the run values and the play is over.
bool wild_throw(GAME* game, DECISION& d, int target)
{
  if (!outfield_throw_error(game, game->fielder, target))
    return false;
  if (SERVICES::credit_run_value_on_error && d.runner)
    SERVICES::credit_run_value_on_error(game, d.runner, d.attempt_ref, d.safe_ref, game->fielder, d.start);
  tally(game, TALLY_BASERUNNING_DECISIONS, 10 * d.kind + OUTCOME_ERROR);
  return true;
}

// A trailing runner's own safe roll on base 80,000.
bool trailing_safe_roll(GAME* game, PLAYER* runner, int base_of_runner, int depth)
{
  int ref = 80000;
  const int v = runner_safe_value(game, runner, ref, 100, depth, true, coach_for(game, base_of_runner + 1));
  return chance(100000, v, 100);
}

void score_lead(GAME* game) { game->advance_runner(2, 1, true); }

// Moves a runner on base one base when the base ahead is free.
void move_up_if_free(GAME* game, int base)
{
  if (game->runners[base] && (base == 2 || !game->runners[base + 1]))
    game->advance_runner(base, 1);
}

bool plate_collision_era(const GAME* game) { return league_year(game) <= 2013; }

// The runner now on third, trying to score after a hit: his safe value and
// the go-or-hold decision; false when he holds.
bool decide_lead_to_plate(GAME* game, DECISION& d, int outs)
{
  d.safe_ref = (outs < 2 ? 92000 : 95000) + (very_deep(game) ? 2000 : 0);
  d.safe_value = runner_safe_value(game, d.runner, d.safe_ref, game->runners_hold ? 50 : 100, d.depth, true,
                                   coach_for(game, 2));
  if (outs <= 1 && d.safe_value < d.safe_ref)
    d.attempt += static_cast<int>(d.rv / -200.0 * (d.safe_ref - d.safe_value) * 0.5);
  return common_decision(game, d);
}

// The lead runner scores before the trailing runner is tagged out at third.
void trailing_out_at_third(GAME* game, PLAYER* trailing)
{
  score_lead(game);
  out_bookkeeping(game, 1, 2, true);
  injury_checks(game, {{fielder_player(game, 5), INJURY_BASE_COLLISION}, {trailing, INJURY_RUNNING}});
}

// ---- 3a: the runner now on third after a double tries to score.
bool double_third(GAME* game, DECISION& d)
{
  open_case(d, CASE_DOUBLE_THIRD, SETTING_XB_THIRD_FREQUENCY, SETTING_XB_THIRD_SUCCESS, BASERUN_QUESTION_SCORE);
  d.look_twice = true;
  const double xb = league_xb_factor(game);
  const int outs = game->outs;
  const int ag = lead_aggressiveness(game, d.runner);
  int x = static_cast<int>(xb * 36000);
  if (outs == 1)
    x *= 2;
  else if (outs == 0)
    x /= 3;
  int y = x;
  if (very_deep(game))
    y = x + 10000;
  else if (game->ball_speed_class == 2 || game->batted_ball_type == 1)
    y = x - 15000;
  int a1 = -50 * d.arm + y + 200 * d.rv - 2500;
  if (!game->runner_going[0]) {
    if (outs <= 1 && (game->runner_breaks[0] || game->runners_hold))
      a1 = (-50 * d.arm + y + 200 * d.rv - 17500) / 2;
    else if ((!game->runners_before_play[1] && game->runners_before_play[2]) || game->holding_runner)
      a1 -= 10000;
  }
  d.attempt = blend_aggressiveness(game->runners_hold ? static_cast<int>(static_cast<int64>(a1) * ag / 1000) : a1,
                                   x, ag);
  d.attempt_ref = x;
  game->relay_fielder = relay_infielder(game);
  if (d.arm > 149 && draw(1, 2000) < d.arm)
    game->relay_fielder = 0;
  if (!decide_lead_to_plate(game, d, outs))
    return false;

  PLAYER* trailing = game->runners[1];
  bool trailing_goes = false;
  if (trailing) {
    int z = 0;
    if (!(d.late && d.gap > 2)) {
      z = d.depth >= 3 && d.sector >= 4 ? 40000 : 20000;
      if (d.late && d.gap == 1)
        z += 20000;
    }
    const int v = z + (d.safe ? 0 : 20000) + 20 * rv_of(game, trailing);
    trailing_goes = chance(100000, blend_aggressiveness(v, z, trailing_aggressiveness(game, trailing)),
                           engine(SETTING_XB_SECOND_FREQUENCY));
    if (!trailing_goes)
      credit(game, trailing, false, false, z, 80000);
  }

  narrate(game, PLAY_EVENT_EXTRA_BASE_TRY, 3, 0);
  game->receiver = 2;
  if (d.close && game->relay_fielder == 0 && wild_throw(game, d, 3))
    return true;

  if (d.safe) {
    credit(game, d.runner, true, true, d.attempt_ref, d.safe_ref);
    const bool wins = lead_run_wins(game, d.gap);
    if (!trailing_goes) {
      if (draw(0, 99) <= 49)
        game->relay_fielder = choose_cutoff(game);
      narrate(game, PLAY_EVENT_TAG_UP_OR_EXTRA_BASE_RESULT, 3, 0, 0, draw(0, 99) < 50 ? 1 : 0);
      score_lead(game);
      return true;
    }
    const bool trailing_safe = trailing_safe_roll(game, trailing, 1, d.depth) || wins;
    credit(game, trailing, true, trailing_safe, 0, 80000);
    game->receiver = 5;
    if (trailing_safe) {
      if (!wins)
        game->relay_fielder = choose_cutoff(game);
      narrate(game, PLAY_EVENT_TAG_UP_OR_EXTRA_BASE_RESULT, 3, 0, 0, 2);
      score_lead(game);
      game->advance_runner(1, 1);
      return true;
    }
    game->relay_fielder = relay_infielder(game);
    narrate(game, PLAY_EVENT_TAG_UP_OR_EXTRA_BASE_RESULT, 3, 0, 0, 3);
    trailing_out_at_third(game, trailing);
    return true;
  }

  // Out at the plate.
  credit(game, d.runner, true, false, d.attempt_ref, d.safe_ref);
  narrate(game, PLAY_EVENT_TAG_UP_OR_EXTRA_BASE_RESULT, 3, 1, 0, 0);
  injury_checks(game, {{d.runner, INJURY_RUNNING}});
  const int original_fielder = game->fielder;
  const int relay = game->relay_fielder;
  out_bookkeeping(game, 2, 3, true);
  if (trailing_goes && game->runners[1] == trailing && game->outs <= 2) {
    PLAYER* catcher = fielder_player(game, 2);
    const int catcher_arm = catcher ? get_baserunning_player_values(game, catcher).catcher_arm : 0;
    if (random_int_1_to_n(300 - catcher_arm) <= 9) {
      credit(game, trailing, true, false, 0, 80000);
      game->fielder = 2;
      game->receiver = 5;
      narrate(game, PLAY_EVENT_TAG_UP_OR_EXTRA_BASE_RESULT, 3, 1, 0, 2);
      out_bookkeeping(game, 1, 2, false);
      book_double_play(game, 2, 5, relay, {original_fielder, relay, 2, 5});
    } else if (draw(1, 10) == 1 && draw(1, 200) > catcher_arm) {
      credit(game, trailing, true, true, 0, 80000);
      narrate(game, PLAY_EVENT_TAG_UP_OR_EXTRA_BASE_RESULT, 3, 1, 0, 3);
      game->no_rbi_on_play = 1;
      game->error_on_play = 1;
      game->advance_runner(1, 2);
      ++game->half_inning_errors;
      game->charge_error(2, false);
    } else {
      credit(game, trailing, true, true, 0, 80000);
      if (draw(1, 30) == 1)
        narrate(game, PLAY_EVENT_TAG_UP_OR_EXTRA_BASE_RESULT, 3, 1, 0, 1);
      game->advance_runner(1, 1);
    }
  } else if (trailing_goes) {
    credit(game, trailing, true, true, 0, 80000);
  }
  return true;
}

// ---- 3b: the runner now on third after a single tries to score.
bool single_third(GAME* game, DECISION& d)
{
  open_case(d, CASE_SINGLE_THIRD, SETTING_XB_THIRD_FREQUENCY, SETTING_XB_THIRD_SUCCESS, BASERUN_QUESTION_SCORE);
  d.look_twice = true;
  const double xb = league_xb_factor(game);
  const int outs = game->outs;
  const int inning = game->get_inning();
  const int ag = lead_aggressiveness(game, d.runner);
  int x = round_half_away(xb * 60000);
  if (outs == 2)
    x = static_cast<int>(x * 1.5);
  else if (outs == 0)
    x = x * 2 / 3;
  const bool air = game->batted_ball_type != 0;
  int z;
  if (air && game->ball_speed_class == 2 && d.depth < 3)
    z = static_cast<int>(x * 0.75);
  else if (air && game->ball_speed_class == 1 && d.depth < 3)
    z = x;
  else
    z = static_cast<int>(x * 1.2);
  const int ad = std::abs(d.gap);
  int g;
  if (outs == 0 && ad >= 4) {
    g = z / 4;
  } else if (outs == 1 && ad > 3) {
    g = z / 2;
  } else {
    g = ad < 2 ? static_cast<int>(z * 1.25) : z;
    if (outs == 2 && ((inning > 4 && d.gap >= -3 && d.gap <= 0) || (inning < 9 && d.gap > 0 && d.gap <= 3)))
      g = (g + 100000) / 2;
  }
  int a1 = -50 * d.arm + g + 200 * d.rv;
  if (game->runner_going[1])
    a1 += 27500;
  else if (game->runner_breaks[1])
    a1 = (a1 - 17500) / 2;
  else
    a1 -= 7500;
  if (is_playing_in(game, game->fielder))
    a1 -= 30000;
  int a2 = game->runners_hold ? static_cast<int>(static_cast<int64>(a1) * ag / 1000) : a1;
  if (game->is_batter_better_than_on_deck(0))
    a2 = static_cast<int>(a2 * 1.25);
  d.attempt = blend_aggressiveness(a2, x, ag);
  d.attempt_ref = x;
  // The relay: mostly a direct throw; the deep right and center fields may
  // use the cutoff man.
  const int f = game->fielder;
  game->relay_fielder = 0;
  if (f == 9 || (f == 8 && d.depth >= 4) || (f == 8 && d.depth == 3 && d.sector >= 5)) {
    bool relay = d.depth >= 4 && d.arm > 100 && draw(1, 400) > d.arm;
    if (!relay)
      relay = f == 9 ? draw(1, 250) > d.arm : draw(1, 150) > d.arm;
    if (relay)
      game->relay_fielder = relay_infielder(game);
  }
  if (!decide_lead_to_plate(game, d, outs))
    return false;

  // The trailing runner, now on second, may go to third on the throw.
  const bool wins = lead_run_wins(game, d.gap);
  PLAYER* trailing = game->runners[1];
  bool trailing_goes = false;
  bool trailing_safe = false;
  int y0 = 0;
  if (trailing) {
    int y = 0;
    if (!(d.late && d.gap > 2))
      y = d.late && d.gap == 1 ? 40000 : 20000;
    y0 = d.depth >= 3 && d.sector >= 4 ? y + 20000 : y;
    if (d.sector < 3 && d.depth < 2)
      y0 /= 20;
    int v = 20 * rv_of(game, trailing) + (d.safe ? 0 : 30000) + (d.gap == 1 && inning == 9 ? 25000 : 0);
    int w = blend_aggressiveness(v, y0, trailing_aggressiveness(game, trailing)) + (wins ? 40000 : 0);
    trailing_safe = trailing_safe_roll(game, trailing, 1, d.depth);
    trailing_goes = chance(100000, wins || trailing_safe ? w + 5000 : w, engine(SETTING_XB_SECOND_FREQUENCY));
    if (!trailing_goes)
      credit(game, trailing, false, false, y0, 80000);
  }

  narrate(game, PLAY_EVENT_EXTRA_BASE_TRY, 3, 0);
  game->receiver = 2;
  PLAYER* catcher = fielder_player(game, 2);
  PLAYER* holder = fielder_player(game, game->fielder);

  if (d.safe) {
    credit(game, d.runner, true, true, d.attempt_ref, d.safe_ref);
    if (trailing_goes && !trailing_safe && !wins) {
      credit(game, trailing, true, false, y0, 80000);
      game->receiver = 5;
      game->relay_fielder = choose_cutoff(game);
      narrate(game, PLAY_EVENT_TAG_UP_OR_EXTRA_BASE_RESULT, 3, 0, 0, 3, 1);
      trailing_out_at_third(game, trailing);
      return true;
    }
    if (trailing_goes && trailing_safe && draw(1, 10) == 1) {
      credit(game, trailing, true, true, y0, 80000);
      game->receiver = 5;
      game->relay_fielder = choose_cutoff(game);
      narrate(game, PLAY_EVENT_TAG_UP_OR_EXTRA_BASE_RESULT, 3, 0, 0, 2, 1);
      score_lead(game);
      game->advance_runner(1, 1);
      return true;
    }
    if (trailing_goes)
      credit(game, trailing, true, true, y0, 80000);
    if (!wins && !d.close && d.depth > 2 && game->fielder != 7) {
      const bool skip = !trailing_goes && draw(0, 99) < 50;
      if (!skip && chance(100000, d.safe_value, 100)) {
        if (draw(1, 4) == 1)
          game->relay_fielder = choose_cutoff(game);
        narrate(game, PLAY_EVENT_TAG_UP_OR_EXTRA_BASE_RESULT, 3, 0, 0, 0, 0);
        score_lead(game);
        return true;
      }
    }
    if (plate_collision_era(game))
      game->plate_collision = draw(1, 1000) == 1 ? 1 : 0;
    narrate(game, PLAY_EVENT_TAG_UP_OR_EXTRA_BASE_RESULT, 3, 0, 0, 1, 0);
    score_lead(game);
    if (game->plate_collision)
      injury_checks(game, {{catcher, INJURY_PLATE_COLLISION}, {d.runner, INJURY_PLATE_COLLISION}});
    else
      injury_checks(game, {{d.runner, INJURY_RUNNING}, {holder, INJURY_DEFENSE}});
    if (trailing_goes)
      move_up_if_free(game, 1);
    move_up_if_free(game, 0);
    return true;
  }

  // Out at the plate.
  credit(game, d.runner, true, false, d.attempt_ref, d.safe_ref);
  if (trailing_goes)
    credit(game, trailing, true, true, y0, 80000);
  if (plate_collision_era(game))
    game->plate_collision = draw(1, 50) == 1 ? 1 : 0;
  narrate(game, PLAY_EVENT_TAG_UP_OR_EXTRA_BASE_RESULT, 3, 1, 0, 0, 0);
  out_bookkeeping(game, 2, 3, true);
  if (game->plate_collision)
    injury_checks(game, {{catcher, INJURY_PLATE_COLLISION}, {d.runner, INJURY_PLATE_COLLISION}});
  else
    injury_checks(game, {{d.runner, INJURY_RUNNING}, {holder, INJURY_DEFENSE}});
  if (game->outs <= 2) {
    if (trailing_goes)
      move_up_if_free(game, 1);
    move_up_if_free(game, 0);
  }
  return true;
}

// ---- 3c: the runner on third tags up on a caught fly.
bool tag_third(GAME* game, DECISION& d)
{
  open_case(d, CASE_TAG_THIRD, SETTING_TAGUP_THIRD_FREQUENCY, SETTING_TAGUP_THIRD_SUCCESS, BASERUN_QUESTION_TAG_THIRD);
  d.look_oa = false;
  const double sf = sac_fly_modifier(game);
  const int outs = game->outs;
  const int x = static_cast<int>(75000 * sf) + (outs == 2 ? 7500 : 0);
  const bool ordinary = sf < 0.9 && draw(1, 100) >= round_half_away(sf * 100) && d.depth < 3;
  bool automatic = false;
  if (!ordinary) {
    if (game->infield_hit) {
      // No play on him: he scores untouched.
      narrate(game, PLAY_EVENT_EXTRA_BASE_TRY, 3, 1);
      narrate(game, PLAY_EVENT_TAG_UP_OR_EXTRA_BASE_RESULT, 3, 0, 1);
      PLAYER* second = game->runners[1];
      score_lead(game);
      if (second) {
        const int r2 = rv_of(game, second);
        if ((d.depth >= 4 && draw(1, 200) < r2) || (d.depth == 3 && d.sector >= 4 && draw(1, 500) < r2))
          game->advance_runner(1, 1);
      }
      game->sacrifice = 1;
      tally(game, TALLY_BASERUNNING_DECISIONS, 10 * d.kind + OUTCOME_UNTOUCHED);
      return true;
    }
    automatic = d.depth >= 3;
  }
  int value;
  if (automatic)
    value = 90000;
  else if (d.depth == 2 || game->play_difficulty > 2)
    value = 75000;
  else if (d.depth == 1)
    value = 5000;
  else
    value = x;
  if (outs == 2 && d.depth > 1)
    value += 15000;
  value = static_cast<int>(value * sf);
  if (d.depth == 1 && d.rv > 100)
    value += 200 * d.rv - 20000;
  value += 100 * (d.rv - d.arm);
  if (game->is_batter_better_than_on_deck(0))
    value = static_cast<int>(value * 1.1);
  d.attempt = blend_aggressiveness(value, x, lead_aggressiveness(game, d.runner));
  if (automatic)
    d.attempt = user_sends(game) ? 100000 : d.attempt + (100000 - d.attempt) / 2;
  d.attempt_ref = x;
  d.safe_ref = 87000;
  d.safe_value = runner_safe_value(game, d.runner, d.safe_ref, 100, d.depth, false, coach_for(game, 2));
  d.safe_ref = 100000 - static_cast<int>((100000 - d.safe_ref) / sf);
  d.safe_value = 100000 - static_cast<int>((100000 - d.safe_value) / sf);
  if (plate_collision_era(game))
    game->plate_collision = d.depth == 2 && draw(1, 30) == 1 ? 1 : 0;
  if (!common_decision(game, d))
    return false;

  // The runner on second may tag as well.
  PLAYER* second = game->runners[1];
  bool second_tags = false;
  int w0 = 0;
  if (second) {
    w0 = 60000 + 40000 * ((automatic ? 1 : 0) - (d.sector < 4 ? 1 : 0)) + (d.safe ? 0 : 20000);
    if (d.late) {
      if (d.gap >= 3)
        w0 /= 2;
      if (d.gap == 1)
        w0 += 20000;
    }
    const int w = w0 + 20 * rv_of(game, second);
    second_tags = chance(100000, blend_aggressiveness(w + (d.safe ? 0 : 5000), w0, trailing_aggressiveness(game, second)),
                         engine(SETTING_TAGUP_THIRD_FREQUENCY));
    credit(game, second, second_tags, second_tags, w0, 80000);
  }

  narrate(game, PLAY_EVENT_EXTRA_BASE_TRY, 3, 1);
  game->receiver = 2;
  if (d.close && wild_throw(game, d, 3)) {
    game->sacrifice = 1;
    return true;
  }
  PLAYER* catcher = fielder_player(game, 2);
  PLAYER* holder = fielder_player(game, game->fielder);
  if (!d.safe) {
    credit(game, d.runner, true, false, d.attempt_ref, d.safe_ref);
    narrate(game, PLAY_EVENT_TAG_UP_OR_EXTRA_BASE_RESULT, 3, 1, 1, 0);
    const int f = game->fielder;
    out_bookkeeping(game, 2, 3, false);
    book_double_play(game, f, 2, 0, {f, 2});
    if (game->plate_collision)
      injury_checks(game, {{catcher, INJURY_PLATE_COLLISION}, {d.runner, INJURY_PLATE_COLLISION}});
    else
      injury_checks(game, {{d.runner, INJURY_RUNNING}, {holder, INJURY_DEFENSE}});
    if (game->outs_before_play < 2) {
      move_up_if_free(game, 1);
      move_up_if_free(game, 0);
    }
    return true;
  }
  credit(game, d.runner, true, true, d.attempt_ref, d.safe_ref);
  game->infield_hit = 0;
  narrate(game, PLAY_EVENT_TAG_UP_OR_EXTRA_BASE_RESULT, 3, 0, 1, 1);
  score_lead(game);
  game->sacrifice = 1;
  if (second_tags)
    move_up_if_free(game, 1);
  injury_checks(game, {{holder, INJURY_DEFENSE}});
  if (game->plate_collision)
    injury_checks(game, {{catcher, INJURY_PLATE_COLLISION}});
  return true;
}

// ---- 3d: the runner now on second after a single tries for third.
bool single_second(GAME* game, DECISION& d)
{
  open_case(d, CASE_SINGLE_SECOND, SETTING_XB_SECOND_FREQUENCY, SETTING_XB_SECOND_SUCCESS, BASERUN_QUESTION_ROUND_SECOND);
  d.blowout_scaling = true;
  const double xb = league_xb_factor(game);
  const int outs = game->outs;
  const int inning = game->get_inning();
  const int ag = lead_aggressiveness(game, d.runner);
  const int k = d.sector;
  const int x = round_half_away(xb * 30000) + (outs == 2 ? 20000 : 0);
  const int by_sector = k <= 1 ? 7000 : k == 2 ? 10000 : k == 3 ? 30000 : k == 4 ? 60000 : 90000;
  int v = round_half_away(xb * by_sector);
  const bool running = game->runner_going[0] != 0;
  if (game->batted_ball_type != 0) {
    if (game->ball_speed_class == 2)
      v = k > 2 && !running ? 0 : round_half_away(v * 0.7);
    else if (game->ball_speed_class == 0)
      v = round_half_away(v * 1.25);
  } else {
    v = round_half_away(v * 1.25);
  }
  v += 2500 * game->play_difficulty + (d.depth < 3 ? -2500 : 2500 * d.depth - 7500);
  if (is_playing_in(game, game->fielder))
    v -= 15000;
  if (outs == 2)
    v += 20000;
  v = round_half_away(v * (d.rv / 2 + 66) / 100.0);
  int a1 = v - 40 * d.arm + (running ? 25000 : 0);
  if (!running && game->batted_ball_type != 3) {
    if (k <= 2) {
      if (d.rv < 120)
        a1 += 100 * d.rv - 12000;
      if (k < 2 && d.rv < 150)
        a1 += 200 * d.rv - 30000;
    }
    a1 = std::max(a1, 0);
  }
  int percent = 100;
  if (game->runners_hold) {
    const int base_value = game->runner_breaks[0] ? std::max(2 * a1 / 3, a1 - 20000) : a1;
    a1 = static_cast<int>(static_cast<int64>(ag) * base_value / 1000);
    percent = 50;
  }
  d.attempt = blend_aggressiveness(a1, x, ag);
  d.attempt_ref = x;
  game->receiver = 5;
  game->relay_fielder = 0;
  if ((game->fielder == 8 || game->fielder == 9) && d.depth > 2 && d.arm < draw(1, 200))
    game->relay_fielder = relay_infielder(game);
  d.safe_ref = 95500 - 2000 * outs;
  d.safe_value = runner_safe_value(game, d.runner, d.safe_ref, percent, d.depth, true, coach_for(game, 1));
  if (!common_decision(game, d))
    return false;

  // The batter-runner, now on first, may go to second on the throw.
  PLAYER* batter_runner = game->runners[0];
  bool batter_goes = false;
  bool batter_safe = false;
  int u = 0;
  if (batter_runner) {
    const int on = runners_on(game);
    if (!(inning > 5 && on < d.gap)) {
      static const int by_outs[3] = {20000, 35000, 45000};
      u = by_outs[std::clamp(outs, 0, 2)];
      if (inning > 5 && d.gap == on)
        u += 20000;
    }
    if (d.depth > 1 && d.close) {
      batter_safe = trailing_safe_roll(game, batter_runner, 0, d.depth);
      const int value = 200 * rv_of(game, batter_runner) + (d.safe ? 0 : 25000) + (batter_safe ? 5000 : 0);
      batter_goes = chance(100000, blend_aggressiveness(value, u, trailing_aggressiveness(game, batter_runner)),
                           engine(SETTING_XB_SECOND_FREQUENCY));
    }
    credit(game, batter_runner, batter_goes, batter_goes && batter_safe, u, 80000);
  }

  narrate(game, PLAY_EVENT_EXTRA_BASE_TRY, 2, 0);
  game->receiver = 5;
  if (d.close && game->relay_fielder == 0 && wild_throw(game, d, 2))
    return true;
  if (game->fielder == 8 && d.close && !game->runners[2] && SERVICES::run_odd_play &&
      SERVICES::run_odd_play(game, 3)) {
    credit(game, d.runner, true, d.safe, d.attempt_ref, d.safe_ref);
    return true;
  }
  PLAYER* holder = fielder_player(game, game->fielder);
  if (d.safe) {
    credit(game, d.runner, true, true, d.attempt_ref, d.safe_ref);
    if (batter_goes && !batter_safe) {
      game->relay_fielder = relay_infielder(game);
      game->receiver = game->relay_fielder == 6 ? 4 : 6;
      narrate(game, PLAY_EVENT_TAG_UP_OR_EXTRA_BASE_RESULT, 2, 0, 0, 3);
      game->advance_runner(1, 1, true);
      PLAYER* receiver = fielder_player(game, game->receiver);
      out_bookkeeping(game, 0, 1, true);
      injury_checks(game, {{receiver, INJURY_BASE_COLLISION}, {batter_runner, INJURY_RUNNING}, {holder, INJURY_DEFENSE}});
      return true;
    }
    if (batter_goes) {
      const int t = game->relay_fielder == 0 ? 1 : (draw(1, 5) == 1 ? 2 : 1);
      narrate(game, PLAY_EVENT_TAG_UP_OR_EXTRA_BASE_RESULT, 2, 0, 0, t);
      game->advance_runner(1, 1, true);
      injury_checks(game, {{d.runner, INJURY_RUNNING}});
      game->advance_runner(0, 1);
      return true;
    }
    if (!d.close && draw(0, 99) < 50) {
      if (draw(0, 99) <= 49)
        game->relay_fielder = choose_cutoff(game);
      narrate(game, PLAY_EVENT_TAG_UP_OR_EXTRA_BASE_RESULT, 2, 0, 0, 0);
    } else {
      narrate(game, PLAY_EVENT_TAG_UP_OR_EXTRA_BASE_RESULT, 2, 0, 0, 1);
      injury_checks(game, {{holder, INJURY_DEFENSE}});
    }
    game->advance_runner(1, 1, true);
    injury_checks(game, {{d.runner, INJURY_RUNNING}});
    return true;
  }
  // Out at third.
  credit(game, d.runner, true, false, d.attempt_ref, d.safe_ref);
  narrate(game, PLAY_EVENT_TAG_UP_OR_EXTRA_BASE_RESULT, 2, 1, 0, 0);
  PLAYER* receiver = fielder_player(game, game->receiver);
  out_bookkeeping(game, 1, 2, true);
  injury_checks(game, {{d.runner, INJURY_RUNNING}, {receiver, INJURY_BASE_COLLISION}, {holder, INJURY_DEFENSE}});
  if (game->outs <= 2 && batter_goes)
    move_up_if_free(game, 0);
  return true;
}

// ---- 3e: the runner on second tags up on a caught fly.
bool tag_second(GAME* game, DECISION& d)
{
  open_case(d, CASE_TAG_SECOND, SETTING_TAGUP_SECOND_FREQUENCY, SETTING_TAGUP_SECOND_SUCCESS, BASERUN_QUESTION_TAG_SECOND);
  d.blowout_scaling = true;
  d.fly_late = true;
  const bool far_side = d.sector >= 4;
  int x, a1;
  if (d.depth == 3) {
    x = far_side ? 30000 : 15000;
    a1 = -50 * d.arm + x + 100 * d.rv;
  } else if (d.depth == 2) {
    x = far_side ? 10000 : 5000;
    a1 = 50 * (d.rv - d.arm) + x;
  } else {
    x = far_side ? 75000 : 50000;
    a1 = 100 * (d.rv - d.arm) + x;
  }
  if (a1 >= 30000 && game->infield_hit) {
    // No play on him: he takes third untouched.
    narrate(game, PLAY_EVENT_EXTRA_BASE_TRY, 2, 1);
    narrate(game, PLAY_EVENT_TAG_UP_OR_EXTRA_BASE_RESULT, 2, 0, 1, 1);
    game->advance_runner(1, 1, true);
    tally(game, TALLY_BASERUNNING_DECISIONS, 10 * d.kind + OUTCOME_UNTOUCHED);
    return true;
  }
  d.attempt = blend_aggressiveness(a1, x, lead_aggressiveness(game, d.runner));
  d.attempt_ref = x;
  d.safe_ref = 80000;
  d.safe_value = runner_safe_value(game, d.runner, d.safe_ref, 100, d.depth, true, -1);
  if (!common_decision(game, d))
    return false;
  narrate(game, PLAY_EVENT_EXTRA_BASE_TRY, 2, 1);
  game->receiver = 5;
  if (d.close && wild_throw(game, d, 2))
    return true;
  if (!d.safe) {
    credit(game, d.runner, true, false, d.attempt_ref, d.safe_ref);
    narrate(game, PLAY_EVENT_TAG_UP_OR_EXTRA_BASE_RESULT, 2, 1, 1, 0);
    const int f = game->fielder;
    out_bookkeeping(game, 1, 2, false);
    book_double_play(game, f, 5, 0, {f, 5});
    return true;
  }
  credit(game, d.runner, true, true, d.attempt_ref, d.safe_ref);
  narrate(game, PLAY_EVENT_TAG_UP_OR_EXTRA_BASE_RESULT, 2, 0, 1, 0);
  game->advance_runner(1, 1, true);
  return true;
}

// ---- 3f: the runner on first tags up on a deep caught fly.
bool tag_first(GAME* game, DECISION& d)
{
  open_case(d, CASE_TAG_FIRST, SETTING_TAGUP_FIRST_FREQUENCY, SETTING_TAGUP_FIRST_SUCCESS, BASERUN_QUESTION_TAG_FIRST);
  d.blowout_scaling = true;
  d.fly_late = true;
  const int speed = get_baserunning_player_values(game, d.runner).speed;
  d.attempt = blend_aggressiveness(100 * (speed - d.arm) + (d.depth == 4 ? 7000 : 0) + 3000, 3000,
                                   lead_aggressiveness(game, d.runner));
  d.attempt_ref = 3000;
  d.safe_ref = 90000;
  d.safe_value = runner_safe_value(game, d.runner, d.safe_ref, 100, d.depth, true, coach_for(game, 0));
  if (!common_decision(game, d))
    return false;
  narrate(game, PLAY_EVENT_EXTRA_BASE_TRY, 1, 1);
  game->receiver = relay_infielder(game) == 6 ? 4 : 6;
  if (d.safe) {
    credit(game, d.runner, true, true, d.attempt_ref, d.safe_ref);
    if (d.close)
      game->close_play = 1;
    narrate(game, PLAY_EVENT_TAG_UP_OR_EXTRA_BASE_RESULT, 1, 0, 0, 0);
    game->advance_runner(0, 1, true);
    return true;
  }
  credit(game, d.runner, true, false, d.attempt_ref, d.safe_ref);
  narrate(game, PLAY_EVENT_TAG_UP_OR_EXTRA_BASE_RESULT, 1, 1, 0, 0);
  const int f = game->fielder;
  const int r = game->receiver;
  out_bookkeeping(game, 0, 1, false);
  book_double_play(game, f, r, 0, {f, r});
  return true;
}

}  // namespace

// ---- Pure parts

double extra_base_factor(int xb_percent)
{
  const double x = xb_percent / 100.0;
  const double w = x >= 0.2 && x <= 0.8 ? x / 0.42 : 0.9523809523809524;
  return 2.0 * w - 1.0;
}

int running_value(int speed, int baserunning) { return round_half_away((speed + 2.0 * baserunning) / 3.0); }

int effective_arm(int arm, int experience, bool card_level)
{
  if (experience <= 199 && !card_level)
    return (experience + 200) / 2;
  return arm;
}

int runner_ball_depth(const GAME* game)
{
  if (game->batted_ball_type != 0)
    return game->flight_class;
  if (game->ball_very_deep[0] || game->ball_very_deep[1])
    return 4;
  if (game->pa_result == PA_DOUBLE || game->pa_result == PA_TRIPLE)
    return 3;
  return 2;
}

int outfield_throw_error_value(int error_rating, int card_adjustment, bool skip_experience, int experience,
                               int games, int condition)
{
  int d = 260 - error_rating + card_adjustment / 5;
  if (!skip_experience) {
    const int x = experience;
    const int g = games;
    if (x <= 19 && g <= 19)
      d = 4 * d + 200;
    else if (x >= 50 && x <= 99 && g <= 49)
      d = 2 * d + 100;
    else if (x < 200)
      d += round_half_away((200.0 - g) * (200.0 - x) / 200.0);
  }
  const int h = condition;
  if (h >= 50 && h <= 94)
    d += 100 - h;
  else if (h < 50)
    d += 200 - 3 * h;
  return d;
}

int blend_aggressiveness(int a, int b, int c)
{
  if (c == 10)
    return a;
  const int e = static_cast<int>(static_cast<double>(a) * (c - 100) / 200.0);
  int f = e;
  if (a > b && c >= 101)
    f = static_cast<int>(e + (c - 100) / 100.0 * (a - b));
  else if (a < b && c <= 99)
    f = static_cast<int>(e - (100 - c) / 100.0 * (b - a));
  const int g = static_cast<int>((c - 50) * (100000.0 - a) / 100.0);
  return f <= g ? a + f : a + g;
}

BASERUNNING_PLAYER_VALUES get_baserunning_player_values(const GAME* game, const PLAYER* player)
{
  return play_player_values(SERVICES::player_values, game, player, [&](BASERUNNING_PLAYER_VALUES& v) {
    v.speed = player->ratings.running.speed;
    if (GAME_STEP_SERVICES::runner_ratings) {
      int stealing = 0;
      GAME_STEP_SERVICES::runner_ratings(game, player, &v.speed, &stealing);
    }
    v.baserunning = player->ratings.running.baserunning;
    v.outfield_arm = player->ratings.fielding.outfield_arm;
    v.infield_arm = player->ratings.fielding.infield_arm;
    v.catcher_arm = player->ratings.fielding.catcher_arm;
    v.outfield_error = player->ratings.fielding.outfield_error;
  });
}

int fielder_arm(const GAME* game, int position)
{
  PLAYER* p = game && position >= 1 && position <= 9 ? game->get_fielder(position) : nullptr;
  if (!p)
    return 0;
  const BASERUNNING_PLAYER_VALUES v = get_baserunning_player_values(game, p);
  if (position >= 7)
    return v.outfield_arm;
  if (position == 2)
    return v.catcher_arm;
  return v.infield_arm;
}

// ---- The operations

int runner_safe_value(GAME* game, const PLAYER* runner, int& base, int percent, int depth, bool use_oa,
                      int coach_rating)
{
  if (!game || !runner)
    return base;
  const int s = running_strategy(game, runner);
  int f = round_half_away(base * (percent - 3.0 * s) / 100.0);
  const int arm = fielder_arm(game, game->fielder);
  int o;
  if (game->relay_fielder > 0 && game->relay_fielder <= 9 && game->get_fielder(game->relay_fielder)) {
    const int relay_arm = get_baserunning_player_values(game, game->get_fielder(game->relay_fielder)).infield_arm;
    o = -70 * arm - 30 * relay_arm;
  } else {
    o = -100 * arm;
  }
  base += 5000 * depth - 15000;
  f += 5000 * depth + 50 * rv_of(game, runner) + o - 15000;
  if (game->runners[1] == runner) {
    const int k = game->ball_sector;
    const int shift = k > 4 ? 10000 : k == 4 ? 5000 : k == 3 ? 0 : k == 2 ? -2500 : -5000;
    base += shift;
    f += shift;
  }
  if (game->runners_hold)
    f -= 10000;
  if (coach_rating >= 0)
    f += 50 * coach_rating - 6000;
  f = std::min(f, 98000);
  if (use_oa) {
    const double oa = outfield_assist_modifier(game);
    f = 100000 - round_half_away((100000 - f) * oa);
    base = 100000 - round_half_away((100000 - base) * oa);
  }
  return f;
}

bool second_look(GAME* game, int safe, int ref, bool use_oa)
{
  if (use_oa)
    ref = static_cast<int>(ref / outfield_assist_modifier(game) * 0.3);
  const int64 square = static_cast<int64>(ref) * ref / 100000;
  const int sq = static_cast<int>(std::clamp<int64>(square, INT32_MIN, INT32_MAX));
  if (random_chance(100000, sq, 100))
    return false;
  return random_chance(100000, safe, 100);
}

int choose_cutoff(const GAME* game)
{
  if (game->ball_location > 77 || location_sector(game->ball_location) > 1 || game->pa_result > PA_SINGLE)
    return 3;
  return relay_infielder(game);
}

bool outfield_throw_error(GAME* game, int pos, int base)
{
  if (!game || pos < 1 || pos > 9 || game->outs >= 3)
    return false;
  if (base == 3 && runners_on(game) < 2)
    return false;
  PLAYER* thrower = game->get_fielder(pos);
  if (!thrower)
    return false;
  const bool card = card_level(game);
  int x = 200, g = 0, h = 100;
  position_values(game, thrower, pos, &x, &g, &h);
  const int adjustment = card && SERVICES::card_error_adjustment ? SERVICES::card_error_adjustment(game, pos) : 0;
  const int d = outfield_throw_error_value(get_baserunning_player_values(game, thrower).outfield_error, adjustment,
                                           card, x, g, h);
  const int percent = round_half_away(engine("GAME_THROWING_ERROR_FREQUENCY") * position_error_modifier(game, pos));
  bool wild = random_chance(2000, std::max(d, 10), percent);
  if (!wild)
    wild = draw(1, 10000) == 1;
  if (!wild)
    return false;
  game->error_on_play = 1;
  game->runner_remark = 0;
  for (int b = 0; b < 3; ++b) {
    if (!game->runners[b] || (base == 3 && b == 2))
      continue;
    if (GAME::BASES_MARKS* m = game->get_bases_marks(game->runners[b], true))
      m->bases_to_score = static_cast<int16>(m->bases_to_score + 1);
  }
  narrate(game, PLAY_EVENT_ERROR, BASERUN_ERROR_KIND, pos, base, 1);
  game->advance_runner(2, 1);
  game->advance_runner(1, base == 2 ? 2 : 1);
  game->advance_runner(0, 1);
  ++game->half_inning_errors;
  game->charge_error(pos, false);
  tally(game, TALLY_OUTFIELD_THROWING_ERRORS, pos);
  return true;
}

bool advance_base_close(GAME* game, int base)
{
  if (!game || game->outs >= 3)
    return false;
  const bool late = game->get_inning() >= 9;
  if (late && game->batting_team == 1 && run_gap(game) < 0)
    return false;  // the game is already won
  game->plate_collision = 0;
  game->runner_remark = 0;
  game->remark_blocked = draw(1, 3) == 1 ? 1 : 0;
  game->close_play = 0;
  if (base < 0 || base > 2 || !game->runners[base]) {
    report(BASERUN_WRONG_BASE_TEXT);
    return false;
  }
  DECISION d;
  d.base = base;
  fill_context(game, d);
  const int pa = game->pa_result;
  switch (base) {
    case 2:
      if (pa == PA_DOUBLE)
        return double_third(game, d);
      if (pa == PA_SINGLE)
        return !game->infield_hit_candidate && single_third(game, d);
      if (pa == PA_FLY_OUT && game->runner_breaks[2])
        return tag_third(game, d);
      return false;
    case 1:
      if (pa == PA_SINGLE)
        return !game->infield_hit_candidate && single_second(game, d);
      if (pa == PA_FLY_OUT && game->runner_breaks[1] && !game->runners[2])
        return tag_second(game, d);
      return false;
    default:
      if (pa == PA_FLY_OUT && !game->runners[1] && game->runner_breaks[0] && d.depth > 2)
        return tag_first(game, d);
      return false;
  }
}

// ---- Installation

namespace {

bool outfield_throwing_error_hook(GAME* game, int position, int base)
{
  return outfield_throw_error(game, position, base);
}

}  // namespace

void install_baserunning()
{
  HITS_SERVICES::advance_base_close = advance_base_close;
  FLY_OUT_SERVICES::advance_base_close = advance_base_close;
  FIELDING_ERROR_SERVICES::outfield_throwing_error = outfield_throwing_error_hook;
}
