// GAME::step: the seven-state machine that moves a game on pitch by pitch,
// with the run, lead, inning and clock bookkeeping of every play.
#include "game_steps.h"

#include <algorithm>
#include <cmath>

#include "database.h"
#include "field_locations.h"
#include "game_delays.h"
#include "game_pbp.h"
#include "game_setup.h"
#include "ingame_manager.h"
#include "league.h"
#include "lineup_changes.h"
#include "pinch.h"
#include "pitching_stats.h"
#include "process_play.h"
#include "player.h"
#include "random_numbers.h"
#include "scheduled_game.h"
#include "substitutions.h"
#include "team.h"

namespace {

// The computer's pre-pitch management of the fielding side, after the
// pitching-change check: the reliever once a change is wanted, then the
// substitution pass when a half-inning starts, the lineup is broken or a new
// pitcher comes in.
void manage_fielding_side(GAME* game, int team)
{
  PLAYER* reliever = nullptr;
  if (game->needs_new_pitcher[team]) {
    const bool planned = game->planned_pitcher != nullptr;
    reliever = planned ? game->planned_pitcher : SUBSTITUTION_SERVICES::choose_new_pitcher(game, team);
    if (reliever) {
      game->planned_pitcher = reliever;
      game->set_game_flag(reliever, GAME_FLAG_PLANNED_ENTRY, planned);
    } else if (game->sides[team].defense_by_position[1]) {
      // Nobody to bring in: he stays, and the side stops asking this batter.
      game->needs_new_pitcher[team] = 0;
    }
  }
  if (game->inning_start || game->lineup_needs_repair(team) || reliever)
    game->make_substitutions(team, reliever);
}

void manage_batting_side(GAME* game, int team)
{
  if (team == game->batting_team)
    game->make_batting_substitutions();
}

// A pure pinch hitter for a batting slot left empty.
PLAYER* pinch_hitter_for_empty_slot(GAME* game, int team, int slot)
{
  PLAYER* p = game->find_substitute(team, POSITION_PINCH_HITTER, false, nullptr);
  if (!p)
    p = game->find_substitute(team, POSITION_PINCH_HITTER, true, nullptr);
  if (!p || !game->insert_player_lineup(team, p, slot, POSITION_PINCH_HITTER))
    return nullptr;
  return p;
}

}  // namespace

void (*GAME_PITCH_ENGINE::pre_pitch_decisions)(GAME*, bool) = nullptr;
void (*GAME_PITCH_ENGINE::offense_decisions)(GAME*) = nullptr;
void (*GAME_PITCH_ENGINE::choose_pitch)(GAME*, PITCH_RECORD*) = nullptr;
int (*GAME_PITCH_ENGINE::pitch_result)(GAME*, const PITCH_RECORD*) = nullptr;
void (*GAME_PITCH_ENGINE::ball_in_play)(GAME*) = nullptr;
void (*GAME_PITCH_ENGINE::end_plate_appearance)(GAME*) = nullptr;

void (*GAME_STEP_SERVICES::play_event)(GAME*, int32, int32) = nullptr;
void (*GAME_STEP_SERVICES::fielding_management)(GAME*, int) = manage_fielding_side;
void (*GAME_STEP_SERVICES::batting_management)(GAME*, int) = manage_batting_side;
void (*GAME_STEP_SERVICES::defensive_alignment)(GAME*) = nullptr;
bool (*GAME_STEP_SERVICES::wants_intentional_walk)(GAME*) = nullptr;
PLAYER* (*GAME_STEP_SERVICES::find_pinch_hitter)(GAME*, int, int) = pinch_hitter_for_empty_slot;
void (*GAME_STEP_SERVICES::run_credits)(GAME*) = nullptr;
void (*GAME_STEP_SERVICES::team_results)(GAME*) = nullptr;
void (*GAME_STEP_SERVICES::post_game_news)(GAME*) = nullptr;
void (*GAME_STEP_SERVICES::capture_replays)(GAME*, int) = nullptr;
void (*GAME_STEP_SERVICES::capture_final_state)(GAME*) = nullptr;
void (*GAME_STEP_SERVICES::update_live_scores)(GAME*) = nullptr;
int (*GAME_STEP_SERVICES::extra_inning_rule)(const GAME*) = nullptr;
int (*GAME_STEP_SERVICES::balk_tendency)(const GAME*, const PLAYER*) = nullptr;
void (*GAME_STEP_SERVICES::runner_ratings)(const GAME*, const PLAYER*, int*, int*) = nullptr;
void (*GAME_STEP_SERVICES::pitcher_ratings)(const GAME*, const PLAYER*, int*, int*) = nullptr;
int (*GAME_STEP_SERVICES::engine_setting)(const char*) = nullptr;
bool (*GAME_STEP_SERVICES::pickoff_odd_play)(GAME*) = nullptr;
void (*GAME_STEP_SERVICES::picked_off_caught_stealing)(GAME*, PLAYER*) = nullptr;

using STEPS = GAME_STEP_SERVICES;

namespace {

void play_event(GAME* game, int32 event, int32 value)
{
  if (STEPS::play_event)
    STEPS::play_event(game, event, value);
}

int engine_setting(const char* key) { return STEPS::engine_setting ? STEPS::engine_setting(key) : 100; }

void runner_ratings(const GAME* game, const PLAYER* runner, int* speed, int* stealing)
{
  *speed = 100;
  *stealing = 100;
  if (STEPS::runner_ratings)
    STEPS::runner_ratings(game, runner, speed, stealing);
}

void pitcher_ratings(const GAME* game, const PLAYER* p, int* hold, int* balk)
{
  *hold = 0;
  *balk = 0;
  if (STEPS::pitcher_ratings)
    STEPS::pitcher_ratings(game, p, hold, balk);
}

void bullpen_update(GAME* game, bool change_of_sides)
{
  if (GAME_DELAY_HOOKS::update_bullpen_warmups)
    GAME_DELAY_HOOKS::update_bullpen_warmups(game, change_of_sides);
}

// The batter's turn at bat: the inning he last came to bat in.
void mark_turn_at_bat(GAME* game)
{
  if (GAME::LINEUP_ENTRY* entry = game->batter ? game->get_lineup_entry(game->batter, true) : nullptr)
    entry->last_at_bat_inning = static_cast<int16>(std::clamp(game->get_inning(), 0, 32767));
}

bool two_way(const GAME* game, const PLAYER* player, int team)
{
  const TEAM* club = game->get_team(team);
  return get_pitcher_strategy(player, club ? club->team_id : 0).two_way;
}

}  // namespace

// ---- The machine

bool GAME::step(GAME* game, int target)
{
  if (!game)
    return false;
  game->half_inning_changed = 0;
  game->step_text_needed =
      (game->save_replay || game->generate_recap || game->generate_wpa_graph || !game->game_settings.simulated) ? 1
                                                                                                              : 0;
  if (game->step_state < STEP_PRE_PITCH || game->step_state > STEP_NEXT)
    game->step_state = STEP_PRE_PITCH;
  game->pause_reason = 0;

  bool completed = false;
  if (game->game_over)
    return false;
  if (target == 0) {
    // Through the states until back at state 1: from state 1 a whole pitch.
    int guard = 0;
    do {
      game->step_state_work(game->step_state);
      completed = completed || game->play_done != 0;
    } while (game->step_state != STEP_PRE_PITCH && ++guard < 16);
  } else if (target == -1) {
    const bool before = game->play_done != 0;
    game->step_state_work(game->step_state);
    completed = game->play_done != 0 || (before && game->step_state == STEP_PRE_PITCH);
  } else if (target >= STEP_PRE_PITCH && target <= STEP_NEXT) {
    int guard = 0;
    game->stepping_to_target = target < STEP_OFFENSE ? 1 : 0;
    while (game->step_state != target && !game->game_over && ++guard < 16) {
      game->step_state_work(game->step_state);
      completed = completed || game->play_done != 0;
    }
    if (!game->game_over) {
      game->step_state_work(target);
      completed = completed || game->play_done != 0;
    }
    game->stepping_to_target = 0;
  }

  if (game->pause_option && game->offense_order == 3 && (game->strikes == 2 || game->balls == 3)) {
    game->pause_reason = 1;
    completed = true;
  }
  if (game->game_over && !game->credits_done) {
    game->credits_done = 1;
    if (STEPS::capture_final_state)
      STEPS::capture_final_state(game);
    if (STEPS::run_credits)
      STEPS::run_credits(game);
    if (STEPS::team_results)
      STEPS::team_results(game);
    if (STEPS::post_game_news)
      STEPS::post_game_news(game);
  }
  return completed;
}

void GAME::step_state_work(int state)
{
  switch (state) {
    case STEP_PRE_PITCH:
      step_pre_pitch();
      break;
    case STEP_SNAPSHOT:
      step_snapshot();
      break;
    case STEP_DEFENSE:
      step_defense();
      step_between_defense_and_offense();
      break;
    case STEP_OFFENSE:
      step_offense();
      break;
    case STEP_PITCH:
      step_pitch();
      break;
    case STEP_AFTER_PLAY:
      step_after_play();
      break;
    default:
      step_next();
      break;
  }
}

void GAME::ensure_game_lines()
{
  if (pitcher && !pitcher->current_game_pitching_line)
    start_pitcher_game(pitcher, teams[fielding_team]);
  if (batter && !batter->current_game_batting_line)
    start_batter_game(batter);
}

// State 1: pitching changes and substitutions.
void GAME::step_pre_pitch()
{
  const bool fielding_forced = replace_unavailable_players(fielding_team, true);
  const bool batting_forced = replace_unavailable_players(batting_team, true);
  if (!fielding_forced && !batting_forced) {
    pending_replacement = nullptr;
    injured_player = nullptr;  // the next injury check may hurt somebody again
  }
  if (is_computer_deciding(fielding_team, CONTROL_SUBSTITUTIONS)) {
    planned_pitcher = nullptr;
    step_pitching_change_check(fielding_team);
    if (STEPS::fielding_management)
      STEPS::fielding_management(this, fielding_team);
    // The hooks may have changed the pitcher on the mound.
    if (PLAYER* now = sides[fielding_team].defense_by_position[1])
      pitcher = now;
  }
  if (pitcher && !pitcher->current_game_pitching_line)
    start_pitcher_game(pitcher, teams[fielding_team]);
  if (is_computer_deciding(batting_team, CONTROL_SUBSTITUTIONS) && STEPS::batting_management)
    STEPS::batting_management(this, batting_team);
  if (batter && !batter->current_game_batting_line)
    start_batter_game(batter);
  step_state = STEP_SNAPSHOT;
}

// The pitching-change check of a computer-managed fielding side: marks
// needs_new_pitcher when the pitcher on the mound should come out. The
// forced limits (injury, fatigue) come first; the manager's own hook rules
// decide the rest.
void GAME::step_pitching_change_check(int team)
{
  TEAM* club = teams[team];
  if (!club || !pitcher)
    return;
  GAME_PLAYER_STATE* st = find_player_state(pitcher);
  if (!st)
    return;
  if (player_has_serious_injury(pitcher)) {
    needs_new_pitcher[team] = 1;
    return;
  }
  const int pc = st->pitch_count >= NO_PITCH_COUNT ? 0 : st->pitch_count;
  if (pc > 0 && batter) {
    // Never in the middle of an at-bat, nor just before a walk is ordered.
    if (balls != 0 || strikes != 0)
      return;
    if (STEPS::wants_intentional_walk ? STEPS::wants_intentional_walk(this) : wants_intentional_walk())
      return;
  }
  const int f = get_fatigue_level(pitcher);
  bool change = pc > 60 && f > 5;
  if (after_delay)
    change = change || (pc > 30 && f > 3) || f > 4 || (delay_minutes > 30 && f > 2);
  if (change) {
    if (can_substitute(this, team, VACANCY_PITCHER, true))
      needs_new_pitcher[team] = 1;
    return;
  }
  const BASIC_PITCHING_STATS* line = get_game_pitching(pitcher);
  if (!line)
    return;
  if (scheduled_game && scheduled_game->game_type == GT_SPRING && inning_start) {
    const PITCHER_STRATEGY strategy = get_pitcher_strategy(pitcher, club->team_id);
    const int inning = get_inning();
    const int role = strategy.primary_role;
    const bool starter_role = role == 2 || role == 4 || strategy.secondary_role == 2 || strategy.secondary_role == 4;
    if ((line->ip >= 1 && available_pitchers[team] > 12 - inning && !starter_role) || role == 3 || role == 5 ||
        role == 6 || (inning >= 9 && available_pitchers[team] > 4 && line->bf > 2)) {
      if (can_substitute(this, team, VACANCY_PITCHER, false))
        needs_new_pitcher[team] = 1;
      return;
    }
  }
  if (PINCH_SERVICES::should_change_pitcher(this, team, pitcher, false) &&
      can_substitute(this, team, VACANCY_PITCHER, false))
    needs_new_pitcher[team] = 1;
}

// State 2: the situation before the pitch.
void GAME::step_snapshot()
{
  outs_before_play = outs;
  for (int b = 0; b < 3; ++b)
    runners_before_play[b] = runners[b];
  responsibility_taken = 0;
  count_before_pitch[0] = balls;
  count_before_pitch[1] = strikes;
  for (int t = 0; t < 2; ++t) {
    hits_before_play[t] = static_cast<int16>(get_hits(t));
    errors_before_play[t] = static_cast<int16>(get_errors(t));
  }
  win_prob_before_play = get_win_probability(batting_team);
  leverage_before_play = get_current_leverage();
  step_state = STEP_DEFENSE;
}

// State 3: the fielding side's orders.
void GAME::step_defense()
{
  if (is_computer_deciding(fielding_team, CONTROL_DEFENSE)) {
    if (STEPS::defensive_alignment)
      STEPS::defensive_alignment(this);
    else
      choose_defensive_alignment();
  }
  if (is_computer_deciding(fielding_team, CONTROL_PITCHING) && batter) {
    defense_order = DEFENSE_PITCH;
    holding_runner = should_hold_runner() ? 1 : 0;
    const bool walk = STEPS::wants_intentional_walk ? STEPS::wants_intentional_walk(this) : wants_intentional_walk();
    if (walk)
      defense_order = DEFENSE_INTENTIONAL_WALK;
    else
      step_pitch_around_order(fielding_team);
    step_pickoff_orders(fielding_team);
  }
  if (save_movements)
    init_fielder_positions();
  ensure_game_lines();
  step_state = STEP_OFFENSE;
}

// Pitching around a dangerous batter with first base open late in a close
// game, and around a batter who already has two big hits.
void GAME::step_pitch_around_order(int team)
{
  const int on = count_runners();
  if (!runners[0] && on >= 1) {
    int a = get_strategy_value(team, pitcher, 6);
    if (league && league->league_state == LEAGUE_STATE_SPRING_TRAINING)
      a -= 3;
    if (a >= -4) {
      const int t = round_half_away(a / 1.5);
      const int margin = std::abs(get_runs(0) - get_runs(1));
      const int inning = get_inning();
      const bool old_era = league && league->historical_league && league->season_year <= 2010;
      if (old_era ? (margin <= 1 && inning >= 7 - t && is_batter_worth_walking(a))
                  : (margin <= 2 && inning >= 6 - t && is_batter_worth_walking(a - 2))) {
        defense_order = DEFENSE_PITCH_AROUND;
        return;
      }
    }
  }
  const BASIC_BATTING_STATS* line = batter ? batter->current_game_batting_line : nullptr;
  if (line && line->d + line->t + line->hr > 1 && on < 3)
    defense_order = DEFENSE_PITCH_AROUND;
}

// Pitch-out and pickoff orders; they replace the orders above when they fire.
void GAME::step_pickoff_orders(int team)
{
  if (!count_runners())
    return;
  const int h = get_strategy_value(team, pitcher, 24);
  const int lead = get_runs(team) - get_runs(1 - team);
  RNG* rng = get_thread_rng();

  if (runners[0] && !runners[1] && !runners[2]) {
    int s, v;
    runner_ratings(this, runners[0], &s, &v);
    const bool count_ok = (balls == 1 && strikes == 1) || balls == 0;
    if (s + v > 300 && count_ok && lead >= 0 && lead <= 3) {
      const int n = std::max(static_cast<int>((0.25 * h + 1) * s), s / 10);
      if (rng->uniform(1, 5000) < n) {
        defense_order = DEFENSE_PITCH_OUT;
        return;
      }
    }
  }

  if (!(balls == 3 && strikes == 0)) {
    int base = -1;
    if (runners[0] && !runners[1] && holding_runner)
      base = 0;
    else if (runners[1] && !runners[2])
      base = 1;
    if (base >= 0) {
      PLAYER* r = runners[base];
      int s, v;
      runner_ratings(this, r, &s, &v);
      int d = std::clamp(h, -10, 10);
      if (get_inning() >= 8 && ((lead >= 1 && lead <= 3 && h < 4) || lead > count_runners()))
        d = -5;
      double f = 1 + 0.15 * d;
      if (f < 1)
        f = (f + 1) / 2;
      if (r->position == 1 && !two_way(this, r, batting_team) && s < 100)
        f = 0;
      if (base == 1 && v < 100)
        f /= 2;
      f *= base == 0 ? 0.95 : 0.06;
      int x = round_half_away((2 * v + 150) * f);
      if (x > 999)
        x = 1000;
      const int n = base == 0 ? std::max(x, v) : std::max(x, v / 10);
      if (random_chance(3000, n, engine_setting("GAME_PICKOFF_FREQUENCY")))
        defense_order = base == 0 ? DEFENSE_PICKOFF_FIRST : DEFENSE_PICKOFF_SECOND;
    }
  }

  if (runners[2] && is_score_within(2) && outs >= 1 && !(balls == 3 && strikes == 0)) {
    int s, v;
    runner_ratings(this, runners[2], &s, &v);
    if (s >= 151 && rng->uniform(1, 2000) <= 3)
      defense_order = DEFENSE_PICKOFF_THIRD;
  }
}

// Between states 3 and 4: the pre-pitch decisions.
void GAME::step_between_defense_and_offense()
{
  if (!stepping_to_target) {
    inning_start = 0;
  }
  if (batter && pitcher) {
    bool compute = false;
    bool behind = false;
    if (new_situation) {
      compute = true;
      after_delay = 0;
      new_situation = 0;
    } else if (defense_order != last_defense_order &&
               (defense_order == 2 || defense_order == 3 || defense_order == 9)) {
      compute = true;
      behind = strikes < balls;
    } else if (last_offense_order == 2 && (offense_order == 1 || offense_order == 12 || offense_order == 13) &&
               !(strikes < balls)) {
      compute = true;
      behind = true;
    }
    if (compute) {
      if (GAME_PITCH_ENGINE::pre_pitch_decisions)
        GAME_PITCH_ENGINE::pre_pitch_decisions(this, behind);
      else
        play_code = 1;
    }
  }
  last_defense_order = defense_order;
  last_offense_order = offense_order;
}

// State 4: the batting side's orders.
void GAME::step_offense()
{
  if (is_computer_deciding(batting_team, CONTROL_OFFENSE) && GAME_PITCH_ENGINE::offense_decisions)
    GAME_PITCH_ENGINE::offense_decisions(this);
  step_state = STEP_PITCH;
}

// State 5: weather, intentional walk, balk, pickoff or the pitch.
void GAME::step_pitch()
{
  reset_play_animation();
  if (save_movements)
    init_fielder_positions();
  play_done = 0;
  run_without_batted_ball = 0;

  if (balls == 0 && strikes == 0 && !is_game_over() && !quick_sim && !weather.roof_closed) {
    if (weather_step()) {
      play_done = 1;
      step_state = STEP_AFTER_PLAY;
      return;
    }
  }

  const int season = league ? league->historical_year : (scheduled_game ? scheduled_game->year : 0);
  bool event = false;
  if (defense_order == DEFENSE_INTENTIONAL_WALK && season >= STEP_AUTOMATIC_WALK_SEASON && batter) {
    mark_turn_at_bat(this);
    elapsed_seconds += STEP_SECONDS_SHORT_EVENT;
    automatic_intentional_walk(this);
    run_without_batted_ball = 1;
    event = true;
  } else if (count_runners() > 0 && step_balk()) {
    event = true;
  } else if (defense_order >= DEFENSE_PICKOFF_FIRST && defense_order <= DEFENSE_PICKOFF_THIRD && step_pickoff()) {
    event = true;
  } else {
    mark_turn_at_bat(this);
    step_throw_pitch();
    event = true;
  }

  if (outs >= 3 || is_game_over()) {
    half_inning_left_on_base = static_cast<int16>(count_runners());
    left_on_base[batting_team] = static_cast<int16>(left_on_base[batting_team] + half_inning_left_on_base);
    // A play that ended the half-inning may have told it already (a bunt).
    if (!half_inning_told)
      play_event(this, EVENT_END_HALF_INNING, 0);
  }
  play_done = event ? 1 : 0;
  step_state = STEP_AFTER_PLAY;
}

bool GAME::step_balk()
{
  int hold, balk;
  pitcher_ratings(this, pitcher, &hold, &balk);
  const int tendency = STEPS::balk_tendency ? STEPS::balk_tendency(this, pitcher) : 0;
  const int b = tendency + (get_thread_rng()->uniform(0, 99) < 50 ? 1 : 0);
  const double factor = league ? league->balk_modifier : 1.0;
  const int r = round_half_away(engine_setting("GAME_BALK_FREQUENCY") * factor);
  if (b <= 0 || !random_chance(2200, b, r))
    return false;
  play_event(this, EVENT_BALK, 0);
  for (int base = 2; base >= 0; --base)
    advance_runner(base, 1, false);
  run_without_batted_ball = 1;
  if (pitcher && pitcher->current_game_pitching_line)
    ++pitcher->current_game_pitching_line->bk;
  elapsed_seconds += STEP_SECONDS_LONG_EVENT;
  return true;
}

// A pickoff throw; false when the pitch is thrown instead.
bool GAME::step_pickoff()
{
  const int base = defense_order - DEFENSE_PICKOFF_FIRST;
  PLAYER* runner = runners[base];
  if (!runner)
    return false;
  int h, balk_rating, u, v;
  pitcher_ratings(this, pitcher, &h, &balk_rating);
  runner_ratings(this, runner, &u, &v);
  double a = 800 + 2 * h - v + (pitcher && pitcher->throws == 2 ? 50 : 0);
  if (base == 0 && (offense_order == 6 || offense_order == 11 || offense_order == 13))
    a += 400 - v;
  if (base == 1 && (offense_order == 7 || offense_order == 9 || offense_order == 11))
    a += 200 - v / 2.0;
  if (u > 180)
    a /= 5;
  else if (u > 160)
    a /= 4;
  else if (u > 140)
    a /= 3;
  else if (u > 120)
    a /= 2;
  double effective;
  if (base == 0)
    effective = !holding_runner ? 1 : (runners[1] ? 5 : a);
  else if (base == 1)
    effective = (runners[2] ? 5 : a) / 4;
  else
    effective = a / 8;

  // A lone runner on first who is going may break for second on the throw.
  const bool lone_runner_on_first = base == 0 && !runners[1] && !runners[2];
  const bool runner_going_order =
      offense_order == 6 || offense_order == 11 || offense_order == 12 || offense_order == 13;
  if (lone_runner_on_first && runner_going_order && STEPS::pickoff_odd_play && STEPS::pickoff_odd_play(this)) {
    bullpen_update(this, false);
    return true;
  }

  if (random_chance(6000 + 10 * balk_rating, 20, 100)) {
    play_event(this, EVENT_PICKOFF, 2 * 10 + base);
    for (int b = 2; b >= 0; --b)
      advance_runner(b, 1, false);
    run_without_batted_ball = 1;
    if (pitcher && pitcher->current_game_pitching_line)
      ++pitcher->current_game_pitching_line->bk;
    elapsed_seconds += STEP_SECONDS_LONG_EVENT;
  } else if (random_chance(50000, static_cast<int>(effective), engine_setting("GAME_PICKOFF_SUCCESS"))) {
    play_event(this, EVENT_PICKOFF, 1 * 10 + base);
    // Picked off first: booked as caught stealing in 2 of 3 cases when he
    // was stealing or sent, else in 1 of 3.
    if (lone_runner_on_first && STEPS::picked_off_caught_stealing &&
        get_thread_rng()->uniform(1, 6) <= (offense_order == 6 || offense_order == 11 ? 4 : 2))
      STEPS::picked_off_caught_stealing(this, runner);
    // The pitcher's assist and the covering fielder's putout.
    credit_assist(1);
    credit_putout(base == 0 ? 3 : base == 1 ? second_base_cover(this, false, 3) : 5);
    runners[base] = nullptr;
    add_out();
    elapsed_seconds += STEP_SECONDS_LONG_EVENT;
  } else if (auto_play) {
    defense_order = DEFENSE_PITCH;
    return false;
  } else {
    play_event(this, EVENT_PICKOFF, base);
    elapsed_seconds += STEP_SECONDS_SHORT_EVENT;
  }
  if (get_thread_rng()->uniform(0, 99) < 50)
    bullpen_update(this, false);
  return true;
}

// The pitch thrown and the play processed: with the play resolution
// installed the pitch is thrown and processed by it; otherwise the test
// engine of GAME_PITCH_ENGINE (or one event per plate appearance) runs.
void GAME::step_throw_pitch()
{
  if (play_resolution_installed() && batter) {
    play_pitch(this);
    return;
  }
  if (!batter || !GAME_PITCH_ENGINE::choose_pitch) {
    if (GAME_PITCH_ENGINE::end_plate_appearance)
      GAME_PITCH_ENGINE::end_plate_appearance(this);
    if (!pa_over && outs < 3)
      put_batter_out();
    pa_over = 1;
    return;
  }
  PITCH_RECORD* pitch = start_new_pitch();
  GAME_PITCH_ENGINE::choose_pitch(this, pitch);
  const int outcome = GAME_PITCH_ENGINE::pitch_result ? GAME_PITCH_ENGINE::pitch_result(this, pitch) : PITCH_IN_PLAY;
  // The record keeps the pitch result code (0 ball, 1 swinging strike,
  // 2 called strike, 3 foul, 4 the plate appearance ends).
  static const uint8 result_of_outcome[] = {0, 0, 2, 1, 3, 4, 4};
  pitch->result = outcome >= 0 && outcome <= PITCH_HIT_BY_PITCH ? result_of_outcome[outcome] : 4;

  if (batter && batter->current_game_batting_line)
    ++batter->current_game_batting_line->pitches_seen;
  if (GAME_PLAYER_STATE* ps = find_player_state(pitcher)) {
    if (ps->pitch_count < NO_PITCH_COUNT - 1)
      ++ps->pitch_count;
  }
  // The pitching line takes the game's pitch count once, with the credits.

  switch (outcome) {
    case PITCH_BALL:
      if (++balls >= 4)
        award_walk(false, false);
      break;
    case PITCH_HIT_BY_PITCH:
      plain_hit_by_pitch(this);
      break;
    case PITCH_FOUL:
      if (strikes < 2)
        ++strikes;
      break;
    case PITCH_CALLED_STRIKE:
    case PITCH_SWINGING_STRIKE:
      if (++strikes >= 3)
        put_batter_out();
      break;
    default:
      if (GAME_PITCH_ENGINE::ball_in_play)
        GAME_PITCH_ENGINE::ball_in_play(this);
      if (!pa_over && outs < 3)
        put_batter_out();
      pa_over = 1;
      ball_put_in_play = 1;
      break;
  }
}

// State 6: runs, leads, win probability.
void GAME::step_after_play()
{
  const bool resolution = play_resolution_installed();
  const int runs_on_play = scoring_runners.count;
  SCHEDULED_GAME* s = scheduled_game;
  for (int i = 0; i < scoring_runners.count; ++i) {
    auto* runner = static_cast<PLAYER*>(scoring_runners.get(i));
    if (s) {
      uint8& runs = batting_team == 0 ? s->runs0 : s->runs1;
      if (runs >= STEP_MAX_RUNS) {
        game_over = 1;
        continue;
      }
      ++runs;
      const int inning = get_inning();
      if (inning >= 0 && inning <= 39 && s->score[batting_team][inning] < 250)
        ++s->score[batting_team][inning];
    }
    // The half-inning summary already counted the runs of its last play.
    if (!half_inning_told)
      ++half_inning_runs;
    if (runner && runner->current_game_batting_line)
      ++runner->current_game_batting_line->r;
    bool rbi;
    if (resolution) {
      // Runs of a finished plate appearance earn RBIs; the play's no-RBI
      // rule takes the first scorer's (every scorer's with two outs); the
      // batter drives himself in only with a home run.
      rbi = pa_complete && !(no_rbi_on_play && (i == 0 || outs == 2)) && no_rbi_runners.index_of(runner) < 0 &&
            (runner != batter || pa_result == 9);
    } else {
      // Without a batted ball only the second and later runners earn an
      // RBI, and not with two outs.
      rbi = (!run_without_batted_ball || (i >= 1 && outs != 2)) && runner != batter;
    }
    if (rbi && batter && batter->current_game_batting_line)
      ++batter->current_game_batting_line->rbi;
    GAME_PLAYER_STATE* rs = find_player_state(runner);
    PLAYER* responsible = rs && rs->responsible_pitcher ? rs->responsible_pitcher : pitcher;
    // Unearned once the outs lost to errors would have ended the half-inning
    // (the play resolution charges earned runs itself after the play).
    const bool earned =
        !resolution && !(error_outs > 0 && error_outs + outs >= 3) && tracked_runners.index_of(runner) < 0;
    if (responsible && responsible->current_game_pitching_line) {
      ++responsible->current_game_pitching_line->r;
      if (earned)
        ++responsible->current_game_pitching_line->er;
    }
    if (responsible != pitcher) {
      if (GAME_PLAYER_STATE* ps = find_player_state(pitcher))
        if (ps->inherited_runners_scored < 255)
          ++ps->inherited_runners_scored;
    }
  }
  if (runs_on_play > 0)
    step_lead_tracking(runs_on_play);
  if (resolution)
    after_play_earned_runs(this);
  // The captures read the play's scorers and lines.
  if (STEPS::capture_replays)
    STEPS::capture_replays(this, runs_on_play);
  scoring_runners.remove_all();
  // The lines of this pitch are told; the next pitch starts a fresh list.
  clear_pbp(this);

  if (!quick_sim) {
    // Win probability added: the batter's at the end of his plate
    // appearance, the pitcher's against him.
    const double w = get_win_probability(batting_team) - win_prob_before_play;
    if (pa_over && batter && batter->current_game_batting_line)
      batter->current_game_batting_line->wpa += static_cast<float>(w);
    if (pa_over && pitcher && pitcher->current_game_pitching_line)
      pitcher->current_game_pitching_line->wpa -= static_cast<float>(w);
  }
  step_state = STEP_NEXT;
}

void GAME::step_lead_tracking(int runs_on_play)
{
  const int diff = get_runs(1) - get_runs(0);
  const int16 leader = diff > 0 ? 1 : (diff < 0 ? 0 : 2);
  if (leader == leading_team)
    return;
  leading_team = leader;
  if (leader == 2) {
    winning_pitcher = nullptr;
    losing_pitcher = nullptr;
    return;
  }
  PTRARRAY& used = pitchers_used[leader];
  winning_pitcher = nullptr;
  for (int i = used.count - 1; i >= 0; --i) {
    auto* p = static_cast<PLAYER*>(used.get(i));
    const GAME_PLAYER_STATE* st = find_player_state(p);
    const BASIC_PITCHING_STATS* line = p ? p->current_game_pitching_line : nullptr;
    if ((st && st->started_game) || (line && (line->bf || line->pi || line->ip || line->ipf)) ||
        (st && st->pitch_count > 0 && st->pitch_count < NO_PITCH_COUNT)) {
      winning_pitcher = p;
      break;
    }
  }
  if (!winning_pitcher && used.count > 0)
    winning_pitcher = static_cast<PLAYER*>(used.get(used.count - 1));
  // The loss goes to the pitcher responsible for the runner whose run gave
  // the lead: position (runs on the play) - (new margin) of the scorers.
  const int index = runs_on_play - std::abs(diff);
  losing_pitcher = pitcher;
  if (index >= 0 && index < scoring_runners.count) {
    const GAME_PLAYER_STATE* rs = find_player_state(static_cast<PLAYER*>(scoring_runners.get(index)));
    if (rs && rs->responsible_pitcher)
      losing_pitcher = rs->responsible_pitcher;
  }
}

// State 7: the end of the plate appearance and of the half-inning.
void GAME::step_next()
{
  game_over = is_game_over() ? 1 : 0;
  if (!game_over && pa_over) {
    pa_over = 0;
    balls = 0;
    strikes = 0;
    archive_pitches();
    if (GAME_PLAYER_STATE* st = find_player_state(batter))
      if (st->plate_appearances < 255)
        ++st->plate_appearances;
    ++half_inning_pa_count;
    batting_order_slot[batting_team] = static_cast<int16>((batting_order_slot[batting_team] + 1) % 9);
    new_situation = 1;
    if (outs < 3)
      step_next_batter();
  }
  if (!game_over && outs >= 3)
    step_change_sides();

  // The bullpens warm up before the other games catch up with this one.
  if (game_settings.pitcher_warmup_rule)
    bullpen_update(this, false);
  if (GAME_STEP_SERVICES::update_live_scores)
    GAME_STEP_SERVICES::update_live_scores(this);
  else if (GAME_DELAY_HOOKS::update_live_scores)
    GAME_DELAY_HOOKS::update_live_scores(this);
  defense_order = DEFENSE_PITCH;
  offense_order = 1;
  holding_runner = runners[0] && !runners[1] ? 1 : 0;
  pending_replacement = nullptr;
  if (!sim_output)
    step_crowd_excitement();
  for (int b = 0; b < 3; ++b)
    runners_before_play[b] = runners[b];
  responsibility_taken = 0;
  play_done = 0;
  step_state = STEP_PRE_PITCH;
}

void GAME::step_next_batter()
{
  GAME_SIDE& side = sides[batting_team];
  PLAYER* next = nullptr;
  for (int tries = 0; tries < 9 && !next; ++tries) {
    const int slot = batting_order_slot[batting_team];
    next = lookup_player(side.batting_order[slot].player_id);
    if (!next && STEPS::find_pinch_hitter)
      next = STEPS::find_pinch_hitter(this, batting_team, slot);
    if (!next)
      batting_order_slot[batting_team] = static_cast<int16>((slot + 1) % 9);
  }
  batter = next;
  if (batter) {
    if (GAME_PLAYER_STATE* st = find_player_state(batter)) {
      st->responsible_pitcher = pitcher;
      st->inning_entered = st->inning_entered ? st->inning_entered : static_cast<uint8>(std::clamp(get_inning(), 0, 255));
    }
    batter_bats_left = bats_left_against(batter, pitcher);
  }
  reset_play_fields();
}

void GAME::reset_play_fields()
{
  play_type = 0;
  ball_location = 0;
  fielding_position = 0;
  hit_distance = 0;
  exit_velocity = 0;
  ball_put_in_play = 0;
  defense_order = DEFENSE_PITCH;
  offense_order = 1;
}

void GAME::step_change_sides()
{
  inning_start = 1;
  half_inning_told = 0;
  planned_pitcher = nullptr;
  pending_replacement = nullptr;
  injured_player = nullptr;
  balls = 0;
  strikes = 0;
  archive_pitches();
  tracked_runners.remove_all();
  half_inning_pa_count = 0;
  if (batting_team == 1 && scheduled_game && scheduled_game->innings < 255)
    ++scheduled_game->innings;

  batting_team = static_cast<int16>(1 - batting_team);
  fielding_team = static_cast<int16>(1 - fielding_team);
  outs = 0;
  for (int b = 0; b < 3; ++b)
    runners[b] = nullptr;
  half_inning_runs = 0;
  half_inning_hits = 0;
  half_inning_errors = 0;
  error_outs = 0;
  PLAYER* mound = sides[fielding_team].defense_by_position[1];
  pitcher = mound ? mound : get_current_pitcher(fielding_team);
  batter = nullptr;
  step_next_batter();
  play_event(this, EVENT_START_HALF_INNING, get_inning());
  bullpen_update(this, true);
  elapsed_seconds += STEP_SECONDS_CHANGE_SIDES;
  half_inning_changed = 1;
  new_situation = 1;
  step_extra_inning_runner();
}

void GAME::step_extra_inning_runner()
{
  if (get_inning() < 10 || !batter)
    return;
  const int rule = STEPS::extra_inning_rule ? STEPS::extra_inning_rule(this) : 0;
  const int type = scheduled_game ? static_cast<int>(scheduled_game->game_type) : static_cast<int>(GT_REGULAR);
  bool applies = false;
  if (rule == 2)
    applies = true;
  else if (rule == 1)
    applies = type != GT_PLAYOFF && type != GT_TOURNAMENT_PLAYOFF;
  else if (rule == 3)
    applies = type == GT_SPRING;
  if (!applies)
    return;
  const GAME_SIDE& side = sides[batting_team];
  int slot = batting_order_slot[batting_team];
  for (int i = 0; i < 8; ++i) {
    slot = (slot + 8) % 9;  // one slot back
    PLAYER* p = lookup_player(side.batting_order[slot].player_id);
    if (!p || p == batter)
      continue;
    const bool pitcher_batting = side.batting_order[slot].position == 1 || p->position == 1;
    if (pitcher_batting && !two_way(this, p, batting_team) && side.batting_order[slot].position != 10)
      continue;
    runners[1] = p;
    if (GAME_PLAYER_STATE* st = find_player_state(p)) {
      st->responsible_pitcher = pitcher;
      st->flag_c = 1;  // placed by rule
    }
    play_event(this, EVENT_EXTRA_INNING_RUNNER, p->id);
    return;
  }
}

void GAME::step_crowd_excitement()
{
  const int inning = get_inning();
  int e = static_cast<int>((get_current_leverage() - 1) * 10);
  const int m = get_runs(1) - get_runs(0);
  if (m < -2)
    e -= 3;
  if (m < -3)
    e -= 5;
  if (m < -5)
    e -= 10;
  if (m < -10)
    e -= 20;
  if (get_importance(1) == 0) {
    if (m > 5)
      e -= 3;
    if (m > 10)
      e -= 3;
  }
  const int on = count_runners();
  const int type = scheduled_game ? static_cast<int>(scheduled_game->game_type) : static_cast<int>(GT_REGULAR);
  if (batting_team == 1) {
    e += 2 * on;
    if (m > 0)
      e += 2 * m;
    else if (m == 0 && inning >= 7)
      e = 2 * on + 3 * inning + e - 6;
    else if (inning >= 8 && -m <= on + 1)
      e += 20;
    else if (inning >= 9 && -m <= outs)
      e += 16 - 4 * outs;
  } else {
    if (inning >= 6 && get_hits(1) == 0)
      e += 7 * inning - 35;
    if (inning >= 9 && m < 0)
      e = (is_score_within(3) || type == GT_PLAYOFF) ? 4 * outs + e + 10 : 2 * outs + 2;
  }
  if (!is_counting_game_type(type))
    e /= 5;
  set_crowd_excitement(e);
}

// ---- Suspended games

void save_suspended_game(GAME* game)
{
  if (!game || !game->database || !game->scheduled_game)
    return;
  if (GAME_SETUP_SERVICES::prepare_notes)
    GAME_SETUP_SERVICES::prepare_notes(game);
  game->scheduled_game->in_progress = true;
  save_game_in_progress(game, nullptr);
}

void GAME::save_game_in_progress(GAME* game) { save_suspended_game(game); }
