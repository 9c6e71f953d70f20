// The in-game manager's shared measures and its smaller decisions:
// intentional walks, batter sides, keeping fielders in and the lineup check.
#include "ingame_manager.h"

#include <algorithm>
#include <cmath>

#include "game.h"
#include "league.h"
#include "pitching_stats.h"
#include "player.h"
#include "player_subrecords.h"
#include "scheduled_game.h"
#include "team.h"

PLAYER* (*GAME::manager_find_substitute_hook)(const GAME*, int, int, bool, PTRARRAY*) = nullptr;

// ---- Vocabulary

int signed_strategy_byte(uint8 stored)
{
  return stored == 100 ? 0 : static_cast<int8>(stored);
}

PLAYER_STRATEGY_STRUCT* find_player_strategy(const PLAYER* player, int32 team_id)
{
  if (!player)
    return nullptr;
  for (int i = 0; i < player->strategies.count; ++i) {
    auto* record = static_cast<PLAYER_STRATEGY_STRUCT*>(player->strategies.get(i));
    if (record && record->team_id == team_id)
      return record;
  }
  return nullptr;
}

PITCHER_STRATEGY get_pitcher_strategy(const PLAYER* player, int32 team_id)
{
  PITCHER_STRATEGY out;
  if (const PLAYER_STRATEGY_STRUCT* record = find_player_strategy(player, team_id)) {
    out.override_team = record->strategy_override_team;
    out.hook_start = signed_strategy_byte(record->strategy_hook_start);
    out.hook_relief = signed_strategy_byte(record->strategy_hook_relief);
    out.pitch_count_limit = record->strategy_pitch_count;
    out.batters_faced_limit = record->strategy_batters_faced;
    // A position player's strategy_position is a depth-chart position.
    const int primary = player->position == 1 ? record->strategy_position : 0;
    const int secondary = record->strategy_staff_role;
    const int usage = record->strategy_role_extra;
    out.primary_role = primary <= ROLE_MOP_UP ? primary : 0;
    out.secondary_role = secondary <= ROLE_MOP_UP ? secondary : 0;
    out.usage_option = usage <= USAGE_AVOID_HIGH_LEVERAGE ? usage : 1;
    out.two_way = record->strategy_two_way;
    out.bench_days = record->strategy_bench_days;
  }
  return out;
}

INGAME_MANAGER_RULES manager_rules_from_league(const LEAGUE* league)
{
  INGAME_MANAGER_RULES rules;
  rules.card_mode = card_mode_game;
  if (!league)
    return rules;
  rules.use_of_relievers = league->use_of_relievers;
  rules.use_of_closers = league->use_of_closers;
  rules.pitcher_stamina = league->pitcher_stamina;
  rules.pinch_hit_for_pitchers = league->pinch_hit_for_pitchers;
  rules.hook_for_starters = league->sp_hook;
  rules.hook_for_relievers = league->rp_hook;
  rules.rp_min = league->rp_min;
  rules.stamina_factor_mound = league->sp_stamina_modifier;
  rules.stamina_factor_staff = league->rp_stamina_modifier;
  rules.phase = league->league_state == LEAGUE_STATE_SPRING_TRAINING ? 1
                : league->league_state == LEAGUE_STATE_PLAYOFFS     ? 3
                                                                    : 2;
  rules.league_level = league->league_level;
  rules.avg_rating_contact = league->avg_rating_contact;
  rules.avg_rating_power = league->avg_rating_power;
  return rules;
}

int player_bats(const PLAYER* player) { return player ? player->bats : 0; }
int player_throws(const PLAYER* player) { return player ? player->throws : 0; }
bool player_is_pitcher(const PLAYER* player) { return player && player->position == 1; }
int player_pitching_value(const PLAYER* player) { return player ? player->value.pitching_value : 0; }
int player_pitching_value_vs(const PLAYER* player, int batter_hand)
{
  if (!player)
    return 0;
  return batter_hand == HAND_LEFT ? player->value.pitching_value_vsl : player->value.pitching_value_vsr;
}
int player_offensive_value_vsl(const PLAYER* player) { return player ? player->value.offensive_value_vsl : 0; }
int player_offensive_value_vsr(const PLAYER* player) { return player ? player->value.offensive_value_vsr : 0; }
int player_overall_value(const PLAYER* player) { return player ? player->value.overall_value : 0; }
int32 player_id_of(const PLAYER* player) { return player ? player->id : 0; }
int player_contact_vs(const PLAYER* player, int pitcher_hand)
{
  if (!player)
    return 0;
  return pitcher_hand == HAND_LEFT ? player->ratings.batting_vsl.contact : player->ratings.batting_vsr.contact;
}
int player_power_vs(const PLAYER* player, int pitcher_hand)
{
  if (!player)
    return 0;
  return pitcher_hand == HAND_LEFT ? player->ratings.batting_vsl.power : player->ratings.batting_vsr.power;
}
bool player_has_injury(const PLAYER* player) { return player && player->injuries.count > 0; }
bool player_has_serious_injury(const PLAYER* player)
{
  if (!player)
    return false;
  for (int i = 0; i < player->injuries.count; ++i) {
    auto* injury = static_cast<const PLAYER_INJURY*>(player->injuries.get(i));
    if (injury && !injury->day_to_day)
      return true;
  }
  return false;
}

int pitching_line_outs(const BASIC_PITCHING_STATS* line)
{
  return line ? 3 * line->ip + line->ipf : 0;
}

// ---- Game helpers

void GAME::load_manager_rules() { manager_rules = manager_rules_from_league(league); }

int GAME::get_importance(int team) const
{
  return (team == 0 || team == 1) && importance[team] > 0 ? importance[team] : 0;
}

PLAYER* GAME::get_current_pitcher(int team) const
{
  if ((team != 0 && team != 1) || pitchers_used[team].count == 0)
    return nullptr;
  return static_cast<PLAYER*>(pitchers_used[team].get(pitchers_used[team].count - 1));
}

const BASIC_PITCHING_STATS* GAME::get_game_pitching(const PLAYER* player)
{
  return player ? player->current_game_pitching_line : nullptr;
}

bool GAME::has_game_flag(const PLAYER* player, int flag) const
{
  const GAME_PLAYER_STATE* state = find_player_state(player);
  return state && flag >= 0 && flag < 10 && state->game_flags[flag] != 0;
}

void GAME::set_game_flag(PLAYER* player, int flag, bool on)
{
  GAME_PLAYER_STATE* state = find_player_state(player);
  if (state && flag >= 0 && flag < 10)
    state->game_flags[flag] = on ? 1 : 0;
}

bool GAME::is_handled_as_starter(const PLAYER* pitcher_player) const
{
  const GAME_PLAYER_STATE* state = find_player_state(pitcher_player);
  return state && (state->started_game != 0) != (state->starter_like != 0);
}

int GAME::get_fatigue_level(PLAYER* pitcher_player) const
{
  return static_cast<int>(get_pitcher_fatigue_level(pitcher_player, true));
}

int GAME::get_effective_hook(PLAYER* pitcher_player, bool as_starter) const
{
  int team = fielding_team;
  for (int t = 0; t < 2; ++t)
    if (sides[t].game_roster.index_of(pitcher_player) >= 0)
      team = t;
  const int category = as_starter ? STRATEGY_HOOK_START : STRATEGY_HOOK_RELIEF;
  const PITCHER_STRATEGY own = get_pitcher_strategy(pitcher_player, teams[team] ? teams[team]->team_id : 0);
  int h = as_starter ? manager_rules.hook_for_starters : manager_rules.hook_for_relievers;
  if (!own.override_team)
    h += get_strategy_value(team, nullptr, category);
  h += as_starter ? own.hook_start : own.hook_relief;
  return std::clamp(h, -5, 5);
}

bool GAME::is_rotation_starter(int team, const PLAYER* player) const
{
  const TEAM* club = get_team(team);
  if (!club || !player || player->id == 0)
    return false;
  for (int32 id : club->rotation)
    if (id == player->id)
      return true;
  return false;
}

bool GAME::is_pitcher_available(PLAYER* player, int team, bool check_rest, bool check_injury, int importance_value,
                                bool bench_override) const
{
  return is_available_at_position(team, player, 1, check_rest, check_injury, importance_value, bench_override);
}

// ---- Shared measures

double GAME::get_stamina_factor(bool for_pitcher_on_mound) const
{
  double x = for_pitcher_on_mound ? manager_rules.stamina_factor_mound : manager_rules.stamina_factor_staff;
  x = std::min(x, 4.0);
  if (!weather.roof_closed) {
    const int t = weather.temperature;
    if (t >= 101)
      x *= 0.85;
    else if (t >= 96)
      x *= 0.9;
    else if (t >= 91 || t < 40)
      x *= 0.95;
  }
  return x;
}

bool GAME::may_change_pitcher(int team, bool only_when_fielding) const
{
  if (team != 0 && team != 1)
    return false;
  const bool batting = team == batting_team;
  if (batting && only_when_fielding)
    return false;
  PLAYER* now = get_current_pitcher(team);
  if (!now)
    return true;
  const GAME_PLAYER_STATE* state = find_player_state(now);
  if ((state && state->game_flags[GAME_FLAG_MUST_LEAVE]) || fresh_start || player_has_serious_injury(now))
    return true;
  if (batting && !(get_inning() == 1 && batting_team == 0))
    return true;
  const BASIC_PITCHING_STATS* line = get_game_pitching(now);
  if (!line)
    return false;
  if (state && state->inning_entered >= get_inning())
    return line->bf >= manager_rules.rp_min;
  return true;
}

bool GAME::usage_option_allows(int usage_option) const
{
  if (usage_option != USAGE_AVOID_HIGH_LEVERAGE)
    return true;
  const bool high = leverage_before_play >= 2.0 || (is_score_within(3) && get_inning() >= 6) ||
                    (is_score_within(5) && count_runners() > 0);
  return !high;
}

bool GAME::is_lead_within(int team, int runs) const
{
  if (team != 0 && team != 1)
    return false;
  const int lead = get_score_difference(team);
  if (lead >= 1 && lead <= runs) {
    if (get_inning() < 9 || outs == 0 || (team == 0 && batting_team == 0))
      return true;
  }
  return team == fielding_team && lead > 0 && lead <= runs + count_runners();
}

int GAME::get_bullpen_depth(int team) const
{
  const TEAM* club = get_team(team);
  const GAME_SIDE* side = get_side(team);
  if (!side)
    return BULLPEN_NONE;
  const int inning = get_inning();
  const bool extra = (team == 1 && batting_team == 0) || (team == 0 && get_score_difference(1) < 5);
  const int b = std::max(2, 9 - inning + (extra ? 1 : 0));
  const bool starters_relieve = club && club->starters_may_relieve;
  const int32 club_id = club ? club->team_id : 0;
  int n = 0;
  int all = 0;
  int fresh = 0;
  for (int i = 0; i < side->game_roster.count; ++i) {
    auto* player = static_cast<PLAYER*>(side->game_roster.get(i));
    if (!player)
      continue;
    if (!player_is_pitcher(player) && !get_pitcher_strategy(player, club_id).two_way)
      continue;
    if (!starters_relieve && is_rotation_starter(team, player))
      continue;
    if (!is_pitcher_available(player, team, true, true, get_importance(team), false))
      continue;
    const GAME_PLAYER_STATE* state = find_player_state(player);
    if (state && state->needs_rest)
      continue;
    const int energy = state ? state->energy : 0;
    const int condition = state ? state->condition_at_start : 100;
    all += energy;
    if (condition < 75) {
      n += 1;
      continue;
    }
    fresh += energy;
    n += (b < 5 || energy < 41) ? 1 : 2;
    if (b >= 6 && energy >= 61)
      n += 1;
  }
  if (n == 0)
    return BULLPEN_NONE;
  if (n == 1)
    return BULLPEN_VERY_THIN;
  if (n < b)
    return BULLPEN_VERY_THIN;
  if (n == 2 && inning < 8)
    return BULLPEN_THIN;
  if (n == b)
    return BULLPEN_THIN;
  const int a = (fresh + all) / 2;
  if (a < 20 * b)
    return BULLPEN_THIN;
  if (n <= 3 && inning < 9)
    return BULLPEN_ADEQUATE;
  return a < 25 * b ? BULLPEN_ADEQUATE : BULLPEN_PLENTIFUL;
}

// ---- Batter sides

namespace {

// Whether a batter counts as a left-handed hitter: bats left, or switch
// hitting and better against right-handed pitching.
bool hits_left(const PLAYER* player)
{
  const int bats = player_bats(player);
  return bats == HAND_LEFT ||
         (bats == HAND_SWITCH && player_offensive_value_vsl(player) < player_offensive_value_vsr(player));
}

}  // namespace

int GAME::get_batter_bats(int team) const
{
  if (team != 0 && team != 1)
    team = batting_team;
  const int slot = batting_order_slot[batting_team] % 9;
  return player_bats(lookup_player(sides[team].batting_order[slot < 0 ? 0 : slot].player_id));
}

int GAME::get_batter_side(int team) const
{
  if (team != 0 && team != 1)
    team = batting_team;
  const int slot = batting_order_slot[batting_team] % 9;
  const PLAYER* player = lookup_player(sides[team].batting_order[slot < 0 ? 0 : slot].player_id);
  if (!player)
    return HAND_RIGHT;
  return hits_left(player) ? HAND_LEFT : HAND_RIGHT;
}

int GAME::get_upcoming_batters_side(int team, int count) const
{
  if (team != 0 && team != 1)
    team = batting_team;
  int lefts = 0;
  int rights = 0;
  const int start = std::max(0, static_cast<int>(batting_order_slot[team]));
  for (int i = 0; i < count; ++i) {
    const PLAYER* player = lookup_player(sides[team].batting_order[(start + i) % 9].player_id);
    if (!player)
      continue;
    if (hits_left(player))
      ++lefts;
    else
      ++rights;
  }
  return lefts > rights ? HAND_LEFT : HAND_RIGHT;
}

// ---- Intentional walk

bool GAME::is_batter_worth_walking(int tendency) const
{
  if (!batter || !pitcher)
    return false;
  const int team = batting_team;
  const int next = (std::max(0, static_cast<int>(batting_order_slot[team])) + 1) % 9;
  PLAYER* on_deck = lookup_player(sides[team].batting_order[next].player_id);
  if (!on_deck)
    return false;
  const GAME_PLAYER_STATE* deck_state = find_player_state(on_deck);
  const int deck_position = deck_state ? deck_state->game_position : sides[team].batting_order[next].position;
  if (player_is_pitcher(on_deck) && deck_position == 1 &&
      !get_pitcher_strategy(on_deck, teams[team] ? teams[team]->team_id : 0).two_way &&
      (get_inning() > 6 || pitchers_used[team].count > 1))
    return false;
  const double c = 1.2 - 0.025 * tendency;
  const int hand = player_throws(pitcher);
  const bool batter_same = player_bats(batter) == hand;
  const bool deck_same = player_bats(on_deck) == hand;
  double d = c;
  if (deck_same && !batter_same)
    d = c - 0.1;
  else if (batter_same && !deck_same)
    d = c + 0.1;
  const bool left = hand == HAND_LEFT;
  const int batter_value = left ? player_offensive_value_vsl(batter) : player_offensive_value_vsr(batter);
  const int deck_value = left ? player_offensive_value_vsl(on_deck) : player_offensive_value_vsr(on_deck);
  return std::round(deck_value * std::max(1.05, d)) < batter_value;
}

bool GAME::wants_intentional_walk() const
{
  if (!batter || !pitcher)
    return false;
  const int f = fielding_team;
  const int b = batting_team;
  const int next = (std::max(0, static_cast<int>(batting_order_slot[b])) + 1) % 9;
  const bool pitcher_next = next == pitcher_batting_slot[b];

  int a = std::clamp(get_strategy_value(f, pitcher, STRATEGY_INTENTIONAL_WALK), -5, 5);
  if (manager_rules.phase == 1)
    a -= 3;
  if (a < -4)
    return false;
  if (pitcher_next)
    a += 4;
  const bool dangerous = is_batter_worth_walking(a);

  const BASIC_PITCHING_STATS* line = get_game_pitching(pitcher);
  if (!line || line->bf == 0)
    return false;
  if (balls < strikes || (strikes == 2 && balls < 3))
    return false;

  const int inning = get_inning();
  const int on = count_runners();
  const int lead = get_score_difference(f);
  if (inning >= 9 && !runners[0] && dangerous && (is_winning(f) || is_tied()) && lead < on)
    return true;
  if (outs < 2 && on == 1 && pitcher_next)
    return false;
  if (lead > on || runners[0] || on == 0)
    return false;
  if (outs == 2 && a < 2 && !pitcher_next)
    return false;
  if (!is_score_within(a / 2 + 3))
    return false;
  if (is_winning(f) && lead <= on + 2 && !pitcher_next)
    return false;
  const int t = static_cast<int>(std::round(a / 1.5));
  return inning >= 7 - t && dangerous;
}

// ---- Fielders and lineups

bool GAME::keeps_fielder_in(int team, PLAYER* player, bool lenient) const
{
  if (!player || (team != 0 && team != 1))
    return false;
  const GAME_PLAYER_STATE* state = find_player_state(player);
  int c = state ? state->game_position : 0;
  if (c < 2 || c > 9) {
    if (player == batter && (c == 1 || c == 10))
      return false;
    if (!batter)
      return false;
    const GAME_PLAYER_STATE* batter_state = find_player_state(batter);
    c = batter_state ? batter_state->game_position : 0;
    if (c < 2 || c > 9)
      return false;
  }
  if (const TEAM* club = get_team(team)) {
    const PLAYER* opposing = sides[other_team(team)].defense_by_position[1];
    const int kind = (player_throws(opposing) == HAND_LEFT ? 1 : 0) + (dh_in_use[team] ? 2 : 0);
    for (int position = 2; position <= 9; ++position)
      if (player->id != 0 && club->depth_charts[kind][position].starter_id == player->id)
        return true;
  }
  PLAYER* replacement = manager_find_substitute_hook ? manager_find_substitute_hook(this, team, c, false, nullptr)
                                                     : nullptr;
  if (!replacement)
    return true;
  const GAME_PLAYER_STATE* replacement_state = find_player_state(replacement);
  const double own = state ? state->position_ratings[c] : 0;
  const double other = replacement_state ? replacement_state->position_ratings[c] : 0;
  return own > 1.3 * other || (lenient && own > 0.85 * other);
}

bool GAME::lineup_needs_repair(int team)
{
  if (team != 0 && team != 1)
    return false;
  if (!fresh_start && team == batting_team && !batter)
    return true;
  bool broken = false;
  bool tolerated = false;
  for (GAME_LINEUP_SLOT& slot : sides[team].batting_order) {
    if (slot.position >= 1 && slot.position <= 10 && slot.player_id != 0)
      continue;
    // Before the game a side without a DH may still wait for its pitcher.
    if (fresh_start && !dh_in_use[team] && !tolerated) {
      tolerated = true;
      continue;
    }
    slot.position = 0;
    broken = true;
  }
  return !sides[team].defense_by_position[1] || broken;
}
