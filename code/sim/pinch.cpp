// Pinch hitters and pinch runners of a computer-managed batting side.
#include "pinch.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "calendar_date.h"
#include "database.h"
#include "defense_alignment.h"
#include "game.h"
#include "game_lineups.h"
#include "league.h"
#include "lineup_changes.h"
#include "player.h"
#include "random_numbers.h"
#include "scheduled_game.h"
#include "starting_pitchers.h"
#include "team.h"
#include "world.h"

int32 pinch_runner_counter = 0;

namespace {

// ---- Service defaults

void default_offense_order(GAME*) {}

// On the side's roster and never in this game yet (not in any batting slot's
// history, not among its pitchers).
bool on_bench(const GAME* game, int team, const PLAYER* player)
{
  const GAME_SIDE* side = game->get_side(team);
  if (!side || !player || side->game_roster.index_of(const_cast<PLAYER*>(player)) < 0)
    return false;
  if (side->defense_by_position[1] == player || game->is_in_batting_order(team, player->id))
    return false;
  if (game->pitchers_used[team].index_of(const_cast<PLAYER*>(player)) >= 0)
    return false;
  for (const PTRARRAY& history : game->slot_history[team])
    if (history.index_of(const_cast<PLAYER*>(player)) >= 0)
      return false;
  return !game->has_game_flag(player, GAME_FLAG_USED_IN_GAME);
}

bool is_position_player(const PLAYER* player, int32 team_id)
{
  return player && (player->position != 1 || get_pinch_strategy(player, team_id).two_way);
}

// The pinch decisions ask whether a hitter can come in, whatever the
// position of the player he would replace.
bool default_has_substitute(const GAME* game, int team, int, bool emergency)
{
  return can_substitute(game, team, VACANCY_ANY_HITTER, emergency);
}

PLAYER* default_find_substitute(GAME* game, int team, int position, bool relaxed, PTRARRAY* exclusions)
{
  return game->find_substitute(team, position, relaxed, exclusions);
}

void default_insert_player(GAME* game, int team, PLAYER* player, int slot, int position)
{
  game->insert_player_lineup(team, player, slot, position);
}

bool default_near_limit(GAME* game, int team, PLAYER* pitcher) { return game->is_pitcher_near_limit(team, pitcher); }
bool default_change_test(GAME* game, int team, PLAYER* pitcher, bool before_inning)
{
  return game->should_change_pitcher(team, pitcher, before_inning);
}
bool default_reliever_test(GAME* game, int team, bool looking_ahead)
{
  return game->wants_late_inning_reliever(team, looking_ahead);
}
bool default_day_to_day(const PLAYER* player) { return !player_has_serious_injury(player); }
bool default_last_game_date(const PLAYER* player, CALENDAR_DATE* date)
{
  return LINEUP_SERVICES::last_played(player, 0, date);
}
int default_game_speed(const GAME* game, PLAYER* player) { return get_alignment_batter(game, player).game_speed; }
int32 default_league_random(const LEAGUE*) { return 0; }
bool default_developer_tools() { return false; }

}  // namespace

void (*PINCH_SERVICES::decide_offense_order)(GAME*) = default_offense_order;
bool (*PINCH_SERVICES::has_substitute_for)(const GAME*, int, int, bool) = default_has_substitute;
PLAYER* (*PINCH_SERVICES::find_substitute)(GAME*, int, int, bool, PTRARRAY*) = default_find_substitute;
void (*PINCH_SERVICES::insert_player_lineup)(GAME*, int, PLAYER*, int, int) = default_insert_player;
bool (*PINCH_SERVICES::is_pitcher_near_limit)(GAME*, int, PLAYER*) = default_near_limit;
bool (*PINCH_SERVICES::should_change_pitcher)(GAME*, int, PLAYER*, bool) = default_change_test;
bool (*PINCH_SERVICES::wants_late_inning_reliever)(GAME*, int, bool) = default_reliever_test;
bool (*PINCH_SERVICES::is_day_to_day)(const PLAYER*) = default_day_to_day;
bool (*PINCH_SERVICES::last_game_date)(const PLAYER*, CALENDAR_DATE*) = default_last_game_date;
int (*PINCH_SERVICES::game_speed)(const GAME*, PLAYER*) = default_game_speed;
int32 (*PINCH_SERVICES::league_random_number)(const LEAGUE*) = default_league_random;
bool (*PINCH_SERVICES::developer_tools_on)() = default_developer_tools;

PINCH_STRATEGY get_pinch_strategy(const PLAYER* player, int32 team_id)
{
  PINCH_STRATEGY s;
  const PLAYER_STRATEGY_STRUCT* r = player ? find_player_strategy(player, team_id) : nullptr;
  if (!r)
    return s;
  s.override_team = r->strategy_override_team;
  s.never_pinch_hit = r->strategy_never_pinch_hit;
  s.ph_min_inning = r->strategy_ph_min_inning == 100 ? 0 : r->strategy_ph_min_inning;
  s.ph_tendency = signed_strategy_byte(r->strategy_ph_for_player);
  s.ph_platoon_usage = signed_strategy_byte(r->strategy_ph_platoon);
  s.save_for_high_leverage_ph = r->strategy_save_for_leverage;
  s.two_way = r->strategy_two_way;
  return s;
}

namespace {

enum PH_OUTCOME { PH_NONE, PH_REST, PH_CHOSEN };

// What one pass of make_batting_substitutions reads again and again.
struct PINCH_PASS {
  GAME* g = nullptr;
  TEAM* club = nullptr;
  int32 team_id = 0;
  int t = 0;
  int o = 1;
  int inning = 0;
  int imp = 0;
  double li = 0.0;
  int runners = 0;
  int type = 0;
  PLAYER* batter = nullptr;
  int phb = 0;
  int php = 0;
  int upr = 0;
  int lrb = 0;
  bool changed = false;

  int deficit() const { return g->get_runs(o) - g->get_runs(t); }
  bool trails() const { return deficit() > 0; }
  int lead() const { return -deficit(); }
  int changes(int team) const { return g->pitchers_used[team].count; }
  bool exhibition_star() const { return is_allstar_game_type(type); }
  PINCH_STRATEGY strategy(const PLAYER* p) const { return get_pinch_strategy(p, team_id); }
  int position_of(const PLAYER* p) const
  {
    const GAME_PLAYER_STATE* st = g->find_player_state(p);
    return st ? st->game_position : 0;
  }
  int rating_at(const PLAYER* p, int position) const
  {
    const GAME_PLAYER_STATE* st = g->find_player_state(p);
    return st && position >= 0 && position < 10 ? st->position_ratings[position] : 0;
  }
  bool pitcher_only(const PLAYER* p) const { return p && p->position == 1 && !strategy(p).two_way; }
  bool keeps(PLAYER* p, bool lenient) const { return g->keeps_fielder_in(t, p, lenient); }
  // Depth chart of the situation (dh: the side's DH use, or the other one).
  const DEPTH_CHART_ENTRY* chart(int position, bool other_dh = false) const
  {
    if (!club || position < 0 || position > 12)
      return nullptr;
    const PLAYER* opposing = g->sides[o].defense_by_position[1];
    const bool dh = (g->dh_in_use[t] != 0) != other_dh;
    return &club->depth_charts[lineup::lineup_kind(player_throws(opposing) == HAND_LEFT ? 2 : 1, dh)][position];
  }
  // Place 0-3 of the player in the pinch-hitter (11) or pinch-runner (12)
  // list; -1 when not listed.
  int list_place(int code, const PLAYER* p) const
  {
    const DEPTH_CHART_ENTRY* c = chart(code);
    for (int i = 0; c && p && i < 4; ++i)
      if (c->slots[i].player_id != 0 && c->slots[i].player_id == p->id)
        return i;
    return -1;
  }
  // 0 backup, 1 first utility, 2 second utility at the position; -1 none.
  int depth_role(int position, const PLAYER* p, bool other_dh = false) const
  {
    const DEPTH_CHART_ENTRY* c = chart(position, other_dh);
    for (int i = 0; c && p && i < 3; ++i)
      if (c->slots[i].player_id != 0 && c->slots[i].player_id == p->id)
        return i;
    return -1;
  }
  bool computer_orders() const
  {
    return g->control_offense[t] == 0 || ((g->auto_play || g->sim_output) && !g->manual_override);
  }
};

int value_against(const PLAYER* p, int hand)
{
  return hand == HAND_LEFT ? player_offensive_value_vsl(p) : player_offensive_value_vsr(p);
}

bool draw_50() { return get_thread_rng()->uniform(0, 99) < 50; }

// ---- Pinch hitter for a position player

PH_OUTCOME position_player_decision(PINCH_PASS& s, PLAYER** chosen)
{
  GAME* g = s.g;
  PLAYER* b = s.batter;
  const PINCH_STRATEGY bs = s.strategy(b);
  const int inning = s.inning;
  if (s.phb == -5)
    return PH_NONE;
  if (s.type != GT_SPRING) {
    if (s.lead() >= 1 && s.lead() <= s.imp + 6 && s.keeps(b, false))
      return PH_NONE;
    if (g->is_winning(s.t) && inning <= 6 && s.keeps(b, true) && s.li < 2.0)
      return PH_NONE;
  }
  // Minimum inning.
  int x;
  if (bs.ph_min_inning > 0) {
    x = bs.ph_min_inning;
  } else if (s.club && s.club->pinch_hit_inning > 0) {
    x = s.club->pinch_hit_inning;
  } else {
    const int p = std::clamp((bs.override_team ? 0 : s.lrb) + bs.ph_platoon_usage, -6, 6);
    int m = 9;
    if (s.trails() && s.deficit() <= s.runners + 1)
      m = 7 - s.imp;
    if (s.changes(s.o) >= 2) {
      if (player_bats(b) == player_throws(g->pitcher)) {
        m -= 1;
        if (p > 0)
          m -= (p + 1) / 2;
      } else {
        m += 1;
        if (p < 0)
          m += (-p - 1) / 2;
      }
    }
    if (g->is_winning(s.t) && s.keeps(b, true))
      m += 1;
    if (!g->is_winning(s.t) && s.li >= 2.0 && (s.imp > 0 || s.changes(s.o) >= 2))
      m = inning;
    if (s.phb > 0)
      m -= (s.phb + 1) / 2;
    x = std::min(m, 9);
  }
  if (inning < x)
    return PH_REST;
  if (inning <= 6 && s.changes(s.o) == 1 && s.li < 2.0)
    return PH_NONE;

  // The regular of the slot and his aggressiveness.
  const GAME_SIDE& side = g->sides[s.t];
  PLAYER* regular = g->lookup_player(side.batting_order[g->batting_order_slot[s.t]].player_id);
  if (!regular)
    return PH_REST;
  const PINCH_STRATEGY gs = s.strategy(regular);
  const int k = (gs.override_team ? 0 : s.phb) + gs.ph_tendency;
  if (k < -4)
    return PH_REST;
  if ((k == -3 && inning <= 7) || (k == -4 && inning <= 8))
    if (gs.ph_min_inning == 0 && s.club && s.club->pinch_hit_inning > 0)
      return PH_REST;
  int a = k >= 6 ? 2 * k - 5 : k;
  if (a < 0)
    a *= 2;
  float f = (static_cast<float>(a) / 100.0f + 0.85f) * static_cast<float>(s.li + 1.0) * 0.5f;
  if (f > 0.75f && inning <= 8)
    f = (static_cast<float>(9 - inning) * 0.75f + f) / static_cast<float>(10 - inning);
  f = std::min(f, 2.0f * static_cast<float>(a) / 100.0f + 1.25f);

  // Candidates.
  const bool before_ninth = inning < 9;
  const PLAYER* first_ph = s.g->lookup_player(s.chart(POSITION_PINCH_HITTER)
                                                   ? s.chart(POSITION_PINCH_HITTER)->slots[0].player_id
                                                   : 0);
  // Kept per thread so the per-batter decision does not allocate.
  thread_local std::vector<PLAYER*> candidates;
  candidates.clear();
  for (int i = 0; i < side.game_roster.count; ++i) {
    auto* c = static_cast<PLAYER*>(side.game_roster.get(i));
    if (!is_position_player(c, s.team_id) || !on_bench(g, s.t, c))
      continue;
    if (!g->is_available_at_position(s.t, c, POSITION_PINCH_HITTER, s.imp == 0, true, s.imp))
      continue;
    if (s.type == GT_SPRING) {
      bool backup = false;
      for (int pos = 2; pos <= 10 && !backup; ++pos)
        backup = s.depth_role(pos, c) == 0 || s.depth_role(pos, c, true) == 0;
      if (backup)
        continue;
    }
    if (before_ninth && c->position == 2 && c != first_ph &&
        !((inning >= 8 && g->is_score_within(s.runners)) || s.type == GT_EXHIBITION))
      continue;
    candidates.push_back(c);
  }
  if (candidates.empty())
    return PH_REST;

  const int h = player_throws(g->pitcher) == HAND_LEFT ? HAND_LEFT : HAND_RIGHT;
  int d = h == HAND_LEFT ? g->pitcher->value.pitching_value_vsl - g->pitcher->value.pitching_value_vsr
                         : g->pitcher->value.pitching_value_vsr - g->pitcher->value.pitching_value_vsl;
  int base = value_against(regular, h);
  const int limit = base / 10;
  if (d > 0)
    d = std::min(d, limit);
  else if (d < 0)
    d = std::max(d, -limit);
  if (regular->current_game_batting_line)
    base += 2 * regular->current_game_batting_line->game_score();
  const int l = (gs.override_team ? 0 : s.lrb) + gs.ph_platoon_usage;
  double xv = (l / 40.0 + 0.5) * d;
  double mv;
  const bool regular_same_side = player_bats(regular) == h;
  if (regular_same_side) {
    xv = base - xv;
    mv = 0.85 - l / 100.0;
  } else {
    xv = base + xv;
    mv = 1.15 + l / 100.0;
  }
  int v = static_cast<int>((100 - a) * std::trunc(mv * std::trunc(xv)) * 1.05 / 100.0);
  const int league_ph = g->league ? g->league->pinch_hit_for_position_players : -1;
  if (league_ph < 2)
    v = static_cast<int>((1.2 - league_ph / 10.0) * v);
  if (inning <= 8 && g->is_winning(s.t) && s.keeps(regular, true))
    v = static_cast<int>(1.2 * v);
  const double floor_value = (1.1 - a / 200.0) * v;

  stable_sort_small(candidates, [h](const PLAYER* x1, const PLAYER* x2) {
    const int v1 = value_against(x1, h);
    const int v2 = value_against(x2, h);
    return v1 != v2 ? v1 > v2 : x1->id > x2->id;
  });
  const int regular_position = s.position_of(regular);
  struct SCORED {
    PLAYER* p;
    int sort_value;
    int base_sort_value;
  };
  thread_local std::vector<SCORED> qualified;
  qualified.clear();
  static const double high_bonus[4] = {2.0, 1.5, 1.25, 1.15};
  static const double low_bonus[4] = {1.2, 1.1, 1.05, 1.025};
  static const double depth_bonus[3] = {1.1, 1.05, 1.025};
  for (PLAYER* c : candidates) {
    const PINCH_STRATEGY cs = s.strategy(c);
    const bool same_side = player_bats(c) == h;
    int sv = value_against(c, h) + (same_side ? -d : d);
    const int u = std::clamp((cs.override_team ? 0 : s.lrb) + cs.ph_platoon_usage, -6, 6);
    if (u > 0) {
      const double shift = (u / 40.0 + 0.5) * d;
      if (same_side)
        sv = static_cast<int>((0.95 - 2.0 * u / 100.0) * std::trunc(sv - shift));
      else
        sv = static_cast<int>((1.05 + 2.0 * u / 100.0) * std::trunc(sv + shift));
    }
    if ((a < 5 || u < 0) && player_bats(c) == player_bats(regular))
      sv = static_cast<int>(sv * 0.8);
    if (a > 5 && u > 0 && regular_same_side && player_bats(regular) != HAND_SWITCH && !same_side)
      sv = static_cast<int>(sv * (1.0 + u / 100.0));
    const int base_sv = sv;
    const int place = s.list_place(POSITION_PINCH_HITTER, c);
    if (s.li >= 2.0) {
      if (place >= 0)
        sv = static_cast<int>(sv * high_bonus[place]);
    } else {
      if (place >= 0)
        sv = static_cast<int>(sv * low_bonus[place]);
      if (g->is_winning(s.t) && inning >= 6 && s.keeps(c, false))
        sv = static_cast<int>(sv * 1.1);
      if (regular_position >= 2 && regular_position <= 9 && inning <= 8) {
        if (s.rating_at(c, regular_position) > s.rating_at(regular, regular_position))
          sv = static_cast<int>(sv * 1.1);
        const int role = s.depth_role(regular_position, c);
        if (role >= 0)
          sv = static_cast<int>(sv * depth_bonus[role]);
      }
      if (cs.save_for_high_leverage_ph)
        continue;
    }
    if (v < base_sv * f && floor_value < sv && v < base_sv)
      qualified.push_back({c, sv, base_sv});
  }
  stable_sort_small(qualified, [](const SCORED& x1, const SCORED& x2) {
    return x1.sort_value != x2.sort_value ? x1.sort_value > x2.sort_value
                                          : x1.base_sort_value > x2.base_sort_value;
  });

  // The choice.
  PLAYER* pick = nullptr;
  if (s.li >= 2.0)
    for (const SCORED& q : qualified)
      if (s.strategy(q.p).save_for_high_leverage_ph || (s.list_place(POSITION_PINCH_HITTER, q.p) >= 0 &&
                                                        s.list_place(POSITION_PINCH_HITTER, q.p) <= 1)) {
        pick = q.p;
        break;
      }
  for (size_t i = 0; !pick && i < qualified.size(); ++i) {
    const bool first_now = (inning >= 7 && s.runners > 0 && g->is_score_within(s.runners)) ||
                           (inning >= 8 && (s.trails() || g->is_tied()));
    if (candidates.size() == 1 || i > 0 || inning >= 9 || first_now)
      pick = qualified[i].p;
  }
  if (!pick)
    return PH_REST;

  // A hot batter stays in unless the platoon edge is clear.
  const BASIC_BATTING_STATS* line = b ? b->current_game_batting_line : nullptr;
  if (s.imp == 0 && line && (line->h > 2 || line->hr > 1)) {
    const bool better = value_against(pick, h) >= 1.2 * value_against(b, h);
    const bool stands = better && player_bats(pick) != player_bats(b) && player_bats(b) != HAND_SWITCH &&
                        !(player_bats(pick) == HAND_SWITCH && h != player_bats(b));
    if (!stands)
      return PH_REST;
  }
  *chosen = pick;
  return PH_CHOSEN;
}

// A tired or valuable regular makes way in a lopsided game.
PLAYER* rest_rule(PINCH_PASS& s)
{
  GAME* g = s.g;
  PLAYER* b = s.batter;
  const int inning = s.inning;
  if ((inning <= 6 && s.changes(s.o) == 1) || s.imp > 1)
    return nullptr;
  const GAME_PLAYER_STATE* bst = g->find_player_state(b);
  const int condition = bst ? bst->condition_now : 100;
  const int position = s.position_of(b);
  const bool injuries_on = g->database && g->database->world && g->database->world->injuries;
  if (!g->lead_at_least(s.imp + 7) || inning < s.imp / 2 + 7)
    return nullptr;
  if (!((position <= 9 && injuries_on) || condition < 100 || player_has_injury(b)))
    return nullptr;
  PLAYER* sub = PINCH_SERVICES::find_substitute(g, s.t, position, false, nullptr);
  if (!sub || player_overall_value(sub) >= player_overall_value(b) || player_has_injury(sub))
    return nullptr;
  const int n = (s.phb <= -1 && s.phb >= -4) ? 1 - s.phb : 1;
  bool go = (inning >= 8 && random_int_1_to_n(40 * n) == 1) ||
            (g->lead_at_least(10) && random_int_1_to_n(25 * n) == 1) || condition <= 94;
  if (!go && !g->quick_sim) {
    CALENDAR_DATE last{0, 0, 0};
    if (!PINCH_SERVICES::last_game_date(sub, &last) || last.year == 0) {
      go = true;
    } else if (g->database && g->database->world) {
      go = g->database->world->current_date.get_days_since(last) >= 6;
    }
  }
  return go ? sub : nullptr;
}

// ---- Pinch hitter for the pitcher

bool starter_path(PINCH_PASS& s, PLAYER* b)
{
  GAME* g = s.g;
  const int inning = s.inning;
  const int lp = g->manager_rules.pinch_hit_for_pitchers;
  const int q2 = s.php / 2;
  const int bp = g->get_bullpen_depth(s.t);
  const int fatigue = static_cast<int>(g->get_pitcher_fatigue_level(b, true));
  const int r = s.runners;
  const BASIC_PITCHING_STATS* line = GAME::get_game_pitching(b);
  const GAME_PLAYER_STATE* st = g->find_player_state(b);
  if (line) {
    if (s.exhibition_star()) {
      const int year = g->scheduled_game ? g->scheduled_game->year : 0;
      if (line->ip >= (year < 2014 ? 2 : 1))
        return true;
    }
    if (s.type == GT_SPRING && line->ip > 3 && g->available_pitchers[s.t] > 11 - inning)
      return true;
    if (line->ha == 0 && (s.lead() >= 2 || (r < 2 && g->outs > 0)))
      return false;
    if (!s.trails() && st && st->pitch_count < st->energy && inning >= 7 && (inning <= 8 || s.t == 0) &&
        (r < 2 || g->offense_order == 3 || s.imp == 0) && line->r == 0)
      return false;
  }
  if (PINCH_SERVICES::is_pitcher_near_limit(g, s.t, b) || PINCH_SERVICES::should_change_pitcher(g, s.t, b, true))
    return true;
  if (inning >= 8 && s.trails() && r > 0)
    return true;
  if (inning >= 9 && s.trails())
    return true;
  if (inning >= 9 && g->manager_rules.pitcher_stamina < 0 && g->is_tied())
    return true;
  if (PINCH_SERVICES::wants_late_inning_reliever(g, s.t, true))
    return true;
  if (!g->is_handled_as_starter(b))
    return true;
  if (lp == -2 && line && line->r < 5)
    return false;
  if ((lp == -2 || lp == -1) && (r == 0 || g->get_score_difference(s.t) > 0))
    return false;
  const int q = s.t == 0 ? 6 - q2 + 1 : 6 - q2;
  if (lp == 2 && s.trails() && inning >= q)
    return true;
  if (fatigue == 0 && (g->are_bases_empty() || s.imp == 0) && (g->is_tied() || g->is_winning(s.t) || inning <= 7))
    return false;
  int y = q - lp + 2;
  if (fatigue < 3)
    y = std::max(y, inning) + 1;
  int z = y - 1 + (s.lead() >= 2 ? 1 : 0) + (r == 0 ? 1 : 0) - (s.deficit() >= 2 ? 1 : 0) - (s.imp > 0 ? 1 : 0);
  z = std::max(z, 5);
  if (s.imp > 2)
    z -= 1;
  if (s.club && b->id != 0 && (s.club->rotation[0] == b->id || s.club->rotation[1] == b->id))
    z += 1;
  if (bp >= 2 && bp <= 4)
    z += bp - 1;
  if (line) {
    if (line->r < 2)
      z += 1;
    if (s.imp == 0 && r == 0 && g->is_winning(s.t)) {
      const int w = line->bb + line->ha + q2;
      if (w + line->er <= line->ip - lp + 3)
        z += 1;
      if (w < line->ip)
        z += 1;
    }
  }
  return inning >= std::min(z, 9);
}

bool reliever_path(PINCH_PASS& s, PLAYER* b)
{
  GAME* g = s.g;
  const int inning = s.inning;
  const int lp = g->manager_rules.pinch_hit_for_pitchers;
  const int q2 = s.php / 2;
  const int bp = g->get_bullpen_depth(s.t);
  const int fatigue = static_cast<int>(g->get_pitcher_fatigue_level(b, true));
  const int r = s.runners;
  const int imp = s.imp;
  const BASIC_PITCHING_STATS* line = GAME::get_game_pitching(b);
  const GAME_PLAYER_STATE* st = g->find_player_state(b);
  if (s.exhibition_star() && line && line->bf > 0)
    return true;
  if (g->has_game_flag(b, GAME_FLAG_SPECIALIST_ENTRY)) {
    const int next_slot = (g->batting_order_slot[s.o] + 1) % 9;
    const PLAYER* next = g->lookup_player(g->sides[s.o].batting_order[next_slot].player_id);
    if (next && player_bats(next) != player_throws(b))
      return true;
  }
  if (PINCH_SERVICES::wants_late_inning_reliever(g, s.t, true) ||
      PINCH_SERVICES::should_change_pitcher(g, s.t, b, true))
    return true;
  if (imp == 0 && inning <= (s.t == 1 ? 4 : 5) && fatigue < 4)
    return false;
  if (PINCH_SERVICES::is_pitcher_near_limit(g, s.t, b))
    return true;
  if (st && st->late_inning_entry && s.lead() >= 1 && s.lead() <= 3 && fatigue < 3)
    return false;
  const int x = std::min(imp + q2 - bp + r + 6, 6);
  if (inning >= 7) {
    const int y = (x > 2 || bp > 2) ? x : 3;
    if ((s.trails() && s.deficit() <= y) || g->is_tied())
      return true;
  }
  if (inning >= 9 && s.trails())
    return true;
  if (bp > 0 && r < bp && inning <= 6 && fatigue < 3)
    return false;
  if (g->lead_at_least(imp + 7) && fatigue < 3 && r < 2 && g->outs != 0)
    return false;
  if (bp == 0) {
    if (imp == 0 && inning >= 7 && !g->lead_at_least(7) && g->manager_rules.use_of_relievers > 1)
      return true;
  } else if (imp < 2 && bp > 3 && g->lead_at_least(4) && fatigue < 5) {
    return false;
  }
  if (lp == -2 || (lp == -1 && (r == 0 || inning <= 7)))
    return false;
  if (imp > 1) {
    if (bp == 0)
      return true;
    if (g->lead_at_least(imp + 7) && (r > 0 || g->outs != 0) && r < 2 && inning <= 7 - lp)
      return false;
    if (inning > 6 - (q2 + imp) || (bp < 2 && !g->lead_at_least(imp + 6)))
      return true;
    if (r == 0 && g->outs > 0)
      return false;
    if (!g->lead_at_least(lp + 5) || r != 1)
      return true;
    return g->outs == 0;
  }
  if (g->lead_at_least(7) && (r > 0 || g->outs != 0) && r < 2 && inning <= 7 - lp)
    return false;
  if (inning > 6 - q2 || r > 1)
    return true;
  return r > 0 && g->outs == 2;
}

bool hit_for_pitcher(PINCH_PASS& s)
{
  PLAYER* b = s.batter;
  if (!PINCH_SERVICES::has_substitute_for(s.g, s.t, 0, false) || !b || b->position != 1 || s.strategy(b).two_way)
    return false;
  if (s.changes(s.t) == 1 || s.g->is_handled_as_starter(b))
    return starter_path(s, b);
  return reliever_path(s, b);
}

// ---- Putting the pinch hitter in

void put_in(PINCH_PASS& s, bool relaxed)
{
  GAME* g = s.g;
  PLAYER* b = s.batter;
  if (!g->planned_pitcher || s.pitcher_only(g->planned_pitcher)) {
    const int b_position = b ? s.position_of(b) : 0;
    int code = (!b || b_position == 1) ? POSITION_PINCH_HITTER : b_position;
    if ((s.exhibition_star() && s.inning >= 8) || (!s.exhibition_star() && s.type != GT_SPRING && s.inning >= 6))
      code = POSITION_PINCH_HITTER;
    g->planned_pitcher = PINCH_SERVICES::find_substitute(g, s.t, code, relaxed, nullptr);
  }
  const int slot = g->batting_order_slot[s.t];
  bool insert = g->planned_pitcher != nullptr;
  if (insert && b && !relaxed && slot == g->pitcher_batting_slot[s.t] && !s.pitcher_only(b))
    insert = g->planned_pitcher->value.offensive_value >= 1.25 * b->value.offensive_value;
  if (insert) {
    PINCH_SERVICES::insert_player_lineup(g, s.t, g->planned_pitcher, slot, POSITION_PINCH_HITTER);
    s.changed = true;
  }
  g->planned_pitcher = nullptr;
  if (s.computer_orders())
    PINCH_SERVICES::decide_offense_order(g);
}

// The pinch-hitter part; true when a player is to be put in (relaxed tells
// how), false for no pinch hitter.
bool pinch_hitter_step(PINCH_PASS& s, bool* relaxed)
{
  GAME* g = s.g;
  PLAYER* b = s.batter;
  *relaxed = true;
  if (!b || g->has_game_flag(b, GAME_FLAG_MUST_LEAVE) ||
      (player_has_injury(b) && !PINCH_SERVICES::is_day_to_day(b)))
    return true;
  *relaxed = false;
  const BASIC_BATTING_STATS* line = b->current_game_batting_line;
  const int position = s.position_of(b);
  if (g->balls + g->strikes > 0 || s.strategy(b).never_pinch_hit || !line ||
      !PINCH_SERVICES::has_substitute_for(g, s.t, position, false))
    return false;
  const int inning = s.inning;
  if (s.exhibition_star() && line->pa >= 2 && inning >= 4 && (line->pa > 2 || draw_50()))
    return true;
  if (s.type == GT_SPRING) {
    if (line->pa >= 3 && inning >= 4) {
      const int experience = position >= 0 && position < 10 ? b->ratings.fielding_experience[position] : 0;
      if (position > 9 || 15 * line->pa + experience > 199 || draw_50())
        return true;
    }
    if (line->pa >= 2 && inning >= 3 && (b->rust > 10 || inning >= 6 || draw_50()))
      return true;
  }
  if (position != 1 && (position == POSITION_PINCH_HITTER || g->offense_order == 3))
    return false;
  if (inning == 1 && s.t == 0)
    return false;
  if (g->pitcher_batting_slot[s.t] != g->batting_order_slot[s.t]) {
    PLAYER* chosen = nullptr;
    const PH_OUTCOME outcome = position_player_decision(s, &chosen);
    if (outcome == PH_REST)
      chosen = rest_rule(s);
    if (!chosen)
      return false;
    g->planned_pitcher = chosen;
    return true;
  }
  if (!hit_for_pitcher(s))
    return false;
  *relaxed = true;
  return true;
}

// ---- Pinch runner

int runner_value(const PLAYER* p, bool stealing)
{
  return p ? (stealing ? p->value.stealing_value : p->value.running_value) : 0;
}

void put_runner_in(PINCH_PASS& s, PLAYER* runner, PLAYER* replacement)
{
  GAME* g = s.g;
  int slot = -1;
  for (int i = 0; i < 9 && slot < 0; ++i)
    if (g->sides[s.t].batting_order[i].player_id == runner->id)
      slot = i;
  if (slot < 0)
    return;
  PINCH_SERVICES::insert_player_lineup(g, s.t, replacement, slot, POSITION_PINCH_RUNNER);
  s.changed = true;
  if (PINCH_SERVICES::developer_tools_on()) {
    if (g->database) {
      DATABASE_LOCK hold(g->database);
      ++pinch_runner_counter;
    }
  }
}

void pinch_runner_step(PINCH_PASS& s)
{
  GAME* g = s.g;
  const int inning = s.inning;
  const int r = s.runners;
  if (!g->pitcher || g->balls + g->strikes > 0 || r == 0 || s.upr == -5 || inning <= 6 - s.upr / 2)
    return;
  PLAYER* const* on = g->runners;
  PLAYER* q = nullptr;
  bool stealing = true;
  if (on[0] && !on[1] && !on[2]) {
    q = on[0];
  } else if (on[0] && !on[1] && on[2]) {
    if (s.deficit() != 2)
      return;
    q = on[0];
  } else if (on[0] && on[1] && !on[2]) {
    q = on[1];
    stealing = false;
  } else {
    return;
  }
  const int q_position = s.position_of(q);
  const BASIC_BATTING_STATS* q_line = q->current_game_batting_line;
  if (s.exhibition_star() && q_line && q_line->pa >= 2 && q_position <= 9) {
    PLAYER* sub = PINCH_SERVICES::find_substitute(g, s.t, q_position, false, nullptr);
    if (sub && s.rating_at(sub, q_position) >= 0.8 * s.rating_at(q, q_position) &&
        sub->value.running_value > q->value.running_value) {
      put_runner_in(s, q, sub);
      return;
    }
  }
  const int slot = g->batting_order_slot[s.t];
  if ((slot == 2 || slot == 3) && inning <= 7)
    return;
  const int32 numbers = (s.club ? s.club->random_value_1 : 0) + PINCH_SERVICES::league_random_number(g->league);
  if (s.upr + 6 <= ((numbers % 26) + 26) % 26 || !g->is_score_within(2) || s.lead() >= 2)
    if (!(r == 1 && inning >= 8 && (g->is_tied() || s.deficit() == 1)))
      return;
  const bool movable = q_position > 9 || (PINCH_SERVICES::has_substitute_for(g, s.t, q_position, false) && q_position != 1);
  if (!movable || (slot == 0 && PINCH_SERVICES::game_speed(g, q) >= 100) || (q_line && q_line->sb != 0))
    return;
  const GAME_SIDE& side = g->sides[s.t];
  static const double bonus[4] = {1.5, 1.25, 1.1, 1.05};
  PLAYER* best = nullptr;
  long best_sort = 0;
  for (int i = 0; i < side.game_roster.count; ++i) {
    auto* c = static_cast<PLAYER*>(side.game_roster.get(i));
    if (!is_position_player(c, s.team_id) || !on_bench(g, s.t, c))
      continue;
    if (!g->is_available_at_position(s.t, c, 10, true, true, s.imp))
      continue;
    const int place = s.list_place(POSITION_PINCH_RUNNER, c);
    const long sv = std::lround(runner_value(c, stealing) * (place >= 0 ? bonus[place] : 1.0));
    if (!best || sv > best_sort) {
      best = c;
      best_sort = sv;
    }
  }
  if (!best)
    return;
  const double factor = stealing ? (g->outs == 2 ? 7.0 : 2.0) : 1.5;
  const int q_value = runner_value(q, stealing);
  const long threshold = std::lround(((5 - s.upr) * 0.1 + factor) * q_value);
  const int p_value = runner_value(best, stealing);
  if (p_value > threshold && p_value - q_value > 50)
    put_runner_in(s, q, best);
}

}  // namespace

void GAME::make_batting_substitutions()
{
  PINCH_PASS s;
  s.g = this;
  s.t = batting_team == 1 ? 1 : 0;
  s.o = other_team(s.t);
  s.club = teams[s.t];
  s.team_id = s.club ? s.club->team_id : 0;
  if (s.computer_orders())
    PINCH_SERVICES::decide_offense_order(this);
  planned_pitcher = nullptr;
  if (!pitcher)
    return;
  s.inning = get_inning();
  s.imp = get_importance(s.t);
  s.li = leverage_before_play;
  s.runners = count_runners();
  s.type = scheduled_game ? static_cast<int>(scheduled_game->game_type) : 0;
  s.batter = batter;
  s.phb = get_strategy_value(s.t, nullptr, STRATEGY_PINCH_HIT_BATTERS);
  s.php = get_strategy_value(s.t, nullptr, STRATEGY_PINCH_HIT_PITCHERS);
  s.upr = get_strategy_value(s.t, nullptr, STRATEGY_PINCH_RUNNERS);
  s.lrb = get_strategy_value(s.t, nullptr, STRATEGY_LR_BATTING);

  bool relaxed = false;
  if (!needs_new_pitcher[s.o] && pinch_hitter_step(s, &relaxed))
    put_in(s, relaxed);
  planned_pitcher = nullptr;
  s.runners = count_runners();
  pinch_runner_step(s);
  if (s.changed && !sim_output)
    init_fielder_positions();
}
