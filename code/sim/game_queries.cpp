// The game queries with logic of their own: end of game, score situation,
// strategy values, pitcher fatigue and text timing.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game.h"
#include "ingame_manager.h"
#include "league.h"
#include "player.h"
#include "player_subrecords.h"
#include "scheduled_game.h"
#include "team.h"

bool GAME::is_game_over() const
{
  if (game_over)
    return true;
  const bool called = called_game != 0;
  const int inning = get_inning();
  if (inning < 9)
    return called;
  // Runs crossing the plate on the play being resolved count already.
  const int scoring = scoring_runners.count;
  const int lead = get_score_difference(1) + (batting_team == 1 ? scoring : -scoring);
  bool over;
  if (batting_team == 0)
    over = (lead >= 1 && (outs == 3 || called)) || (lead < 1 && called);
  else
    over = lead >= 1 || (outs == 3 && lead < 0) || called;

  const int tie_inning = league_rules.tie_inning;
  const int type = scheduled_game ? static_cast<int>(scheduled_game->game_type) : static_cast<int>(GT_REGULAR);
  if (tie_inning != 0 && outs == 3 && batting_team == 1 && type != GT_PLAYOFF && type != GT_TOURNAMENT_PLAYOFF) {
    const bool s = (tie_inning == 1 && type == GT_SPRING) ? true : over;
    const bool no_tiebreakers = !league || league->tiebreaker_games.count == 0;
    if (type == GT_SPRING || ((type == GT_REGULAR || type == GT_TOURNAMENT) && no_tiebreakers))
      over = inning == tie_inning ? true : s;
  }
  return over;
}

bool GAME::is_score_within(int n) const
{
  const int difference = std::abs(get_runs(0) - get_runs(1));
  return difference == 0 || (difference >= 1 && difference <= n);
}

const STRATEGY_CELL* GAME::get_team_strategy_record(int team) const
{
  TEAM* club = get_team(team);
  if (!club)
    return nullptr;
  const int inning = get_inning();
  const int phase = inning < 7 ? 0 : (inning < 9 ? 1 : 2);
  int situation;
  const int difference = get_score_difference(team);
  if (is_score_within(1))
    situation = 2;
  else if (difference <= -4)
    situation = 0;
  else if (difference < 0)
    situation = 1;
  else if (difference >= 4)
    situation = 4;
  else
    situation = 3;
  return &club->strategy_grid[phase][situation];
}

bool is_counting_game_type(int type)
{
  return type == GT_REGULAR || type == GT_PLAYOFF || type == GT_TOURNAMENT || type == GT_TOURNAMENT_PLAYOFF;
}

int round_half_away(double v) { return static_cast<int>(std::round(v)); }

bool is_allstar_game_type(int type) { return type == GT_ALLSTAR || type == GT_HR_DERBY || type == GT_PROSPECTS; }

int strategy_byte(const STRATEGY_CELL* cell, int category)
{
  if (!cell)
    return 0;
  const int index = GAME::strategy_byte_hook ? GAME::strategy_byte_hook(category)
                                             : (category >= 1 && category <= 24 ? category - 1 : -1);
  return index >= 0 && index < 24 ? cell->values[index] : 0;
}

namespace {

// The player's own value of a category in his strategy record; 100 = none.
int player_strategy_field(const PLAYER_STRATEGY_STRUCT& record, int category)
{
  switch (category) {
    case 1: return record.strategy_stealing;
    case 2: return record.strategy_running;
    case 3: return record.strategy_hit_run;
    case 4:
    case 5: return record.strategy_sac_bunt;
    case 6: return record.strategy_pitch_around;
    case 7: return record.strategy_intentional_walk;
    case 8: return record.strategy_infield_in;
    case 9: return record.strategy_infield_shift;
    case 10: return record.strategy_hook_start;
    case 11: return record.strategy_hook_relief;
    case 19: return record.strategy_outfield_shift;
    case 24: return record.strategy_hold_runner;
    case 25: return record.strategy_guard_lines;
    case 26: return record.strategy_reserved_27;
    case 27: return record.strategy_bunt_for_hit;
    case 28: return record.strategy_outfield_depth;
    default: return 100;
  }
}

}  // namespace

int GAME::get_strategy_value(int team, PLAYER* player, int category) const
{
  int lo = -6;
  int hi = 6;
  TEAM* club = get_team(team);
  if (club && coach_control_hook) {
    int v = 0;
    const int control = coach_control_hook(club, category, &v);
    if (control == 1) {
      if (v > -4)
        lo = v - 3;
      if (v < 4)
        hi = v + 3;
    } else if (control == 0) {
      if (v > -6)
        lo = v - 1;
      if (v < 6)
        hi = v + 1;
    }
  }
  int value = strategy_byte(get_team_strategy_record(team), category);
  if (player && club) {
    if (const PLAYER_STRATEGY_STRUCT* record = find_player_strategy(player, club->team_id)) {
      const int field = player_strategy_field(*record, category);
      if (field != 100) {
        if (record->strategy_override_team)
          value = 0;
        value += static_cast<int8>(field);
      }
    }
  }
  return std::clamp(value, lo, hi);
}

float GAME::get_pitcher_fatigue_level(PLAYER* pitcher_player, bool with_strategy) const
{
  if (!pitcher_player)
    return 0.0f;
  const GAME_PLAYER_STATE* state = find_player_state(pitcher_player);
  const int count = state ? state->pitch_count : 0;
  if (count >= NO_PITCH_COUNT)
    return 6.0f;
  const double e = state ? state->energy : 0;
  double e_adjusted = e;
  if (with_strategy) {
    const bool conditioned = is_conditioned_hook ? is_conditioned_hook(pitcher_player) : true;
    const int team = (teams[0] && state && state->game_team_id == teams[0]->team_id) ? 0 : 1;
    const bool starter = state && state->started_game;
    const int setting = starter ? league_rules.starter_fatigue : league_rules.reliever_fatigue;
    double h = setting + get_strategy_value(team, pitcher_player, starter ? 10 : 11);
    if (h > 7)
      h = 7;
    if (h < 0) {
      if (!conditioned)
        h = 0;
      else if (h < -7)
        h = -7;
    }
    if (starter && setting < 0)
      h += setting / 2.0;
    double a = (starter ? 5.0 : 3.0) * h;
    const double limit = e / 4.0;
    if (std::fabs(a) > limit)
      a = a < 0 ? -limit : limit;
    e_adjusted = e + a;
    if (!conditioned) {
      e_adjusted += 10;
      if (e_adjusted < 55)
        e_adjusted = (e_adjusted + 55) / 2.0;
    }
  }
  const double x = std::max(12.0, e_adjusted);
  const double f = std::clamp(100.0 / x, 1.0, 4.0);
  const double budget = x * f;
  const double p = f * count;
  const double limits[7] = {0.0, budget - 30, budget - 15, budget - 5, budget, 1.2 * budget, 1.5 * budget};
  int band = 0;
  double lower = 0.0;
  double upper = 0.0;
  if (p >= limits[6]) {
    band = 6;
    lower = limits[6];
    upper = count > lower ? count : lower + 1;
  } else {
    for (int b = 0; b < 6; ++b)
      if (p >= limits[b])
        band = b;
    lower = limits[band];
    upper = limits[band + 1];
  }
  double fraction = upper > lower ? (p - lower) / (upper - lower) : 0.0;
  fraction = std::clamp(fraction, 0.0, 0.99);
  return static_cast<float>(band + fraction);
}

// ---- Text timing

namespace {

// Bytes of a text outside tags (a tag runs from '<' to '>').
int visible_bytes(const RUFT_STRING& text)
{
  const char* s = text.c_str();
  if (!s)
    return 0;
  int n = 0;
  bool in_tag = false;
  for (; *s; ++s) {
    if (in_tag) {
      if (*s == '>')
        in_tag = false;
    } else if (*s == '<') {
      in_tag = true;
    } else {
      ++n;
    }
  }
  return n;
}

}  // namespace

float GAME::get_text_end_time(bool same_item_spacing)
{
  const int32 delay = text_delay_ms;
  const bool per_character = text_delay_mode == 1;
  const int current = current_view_item;
  float result = 0.0f;
  const TIMED_MARKER* previous = nullptr;
  for (int i = 0; i < timed_markers.count; ++i) {
    auto* marker = static_cast<TIMED_MARKER*>(timed_markers.get(i));
    if (delay == 0 && marker->view_item != current) {
      marker->time = 0.0f;
      result = 0.0f;
      previous = marker;
      continue;
    }
    float t = 0.0f;
    if (previous) {
      const double d = per_character ? static_cast<double>(delay) * visible_bytes(previous->text) : delay;
      if (marker->view_item != previous->view_item && !same_item_spacing)
        t = previous->time + static_cast<float>(d / 2000.0);
      else
        t = previous->time + static_cast<float>(d / 1000.0);
    }
    if (t > marker->time)
      marker->time = t;
    result = t;
    previous = marker;
  }
  const VIEW_ITEM* item = current_item();
  if (item && item->text_time > 0.0f) {
    const float limit = item->text_time;
    for (int i = 0; i < timed_markers.count; ++i) {
      auto* marker = static_cast<TIMED_MARKER*>(timed_markers.get(i));
      if (marker->view_item < current && marker->time > limit)
        marker->time = limit;
    }
    if (timed_markers.count > 0)
      result = static_cast<TIMED_MARKER*>(timed_markers.get(timed_markers.count - 1))->time;
  }
  return result;
}

float GAME::get_current_marker_time() const
{
  const VIEW_ITEM* item = current_item();
  if (!item)
    return 0.0f;
  if (item->kind == VIEW_ITEM_TEXT)
    return item->text_time;
  for (int i = 0; i < timed_markers.count; ++i) {
    auto* marker = static_cast<const TIMED_MARKER*>(timed_markers.get(i));
    if (marker->view_item == current_view_item)
      return marker->time;
  }
  return 0.0f;
}
