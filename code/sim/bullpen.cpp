// The bullpen decisions: the role a situation needs, the late-inning
// reliever, the role search with its fall-backs and final ranking, and the
// follow-up reliever.
#include "bullpen.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "database.h"
#include "game.h"
#include "game_lineups.h"
#include "ingame_manager.h"
#include "league.h"
#include "person.h"
#include "player.h"
#include "random_numbers.h"
#include "scheduled_game.h"
#include "starting_pitchers.h"
#include "team.h"
#include "team_stats.h"
#include "world.h"

// ---- Services

int RECENT_PITCHES::days_pitched(int last_n) const
{
  last_n = std::clamp(last_n, 0, 6);
  int n = 0;
  for (int i = 6 - last_n; i < 6; ++i)
    if (pitches[i] != 0)
      ++n;
  return n;
}

namespace {

RECENT_PITCHES default_recent_pitches(const PLAYER* player)
{
  RECENT_PITCHES out;
  if (player)
    for (int i = 0; i < 6; ++i)
      out.pitches[i] = player->fatigue_pitches[i];
  return out;
}

int default_days_since(const PLAYER* player)
{
  const RECENT_PITCHES recent = BULLPEN_SERVICES::recent_pitches(player);
  for (int i = 5; i >= 0; --i)
    if (recent.pitches[i] != 0)
      return 6 - i;
  return -1;
}

int default_workload(const GAME* game, const PLAYER* player)
{
  return PITCHER_FATIGUE::unpack(LINEUP_SERVICES::pitcher_fatigue(game, player)).reliever_readiness;
}

int default_bullpen_value(const PLAYER* player) { return player ? player->value.relief_value : 0; }
int default_relief_appearances(const GAME*, const PLAYER*) { return 0; }
bool default_crucial(const TEAM*) { return false; }
int default_allow_starters(const LEAGUE*) { return 0; }
int default_style(const TEAM*) { return 0; }
bool default_computer_sets_staff(const GAME* game, int team)
{
  return game->is_computer_deciding(team, CONTROL_PITCHING);
}
int32 default_next_starter(const GAME* game, int team)
{
  const PLAYER* p = LINEUP_SERVICES::probable_starter(game->get_team(team));
  return p ? p->id : 0;
}

}  // namespace

RECENT_PITCHES (*BULLPEN_SERVICES::recent_pitches)(const PLAYER*) = default_recent_pitches;
int (*BULLPEN_SERVICES::days_since_last_pitched)(const PLAYER*) = default_days_since;
int (*BULLPEN_SERVICES::workload_readiness)(const GAME*, const PLAYER*) = default_workload;
int (*BULLPEN_SERVICES::bullpen_value)(const PLAYER*) = default_bullpen_value;
int (*BULLPEN_SERVICES::season_relief_appearances)(const GAME*, const PLAYER*) = default_relief_appearances;
bool (*BULLPEN_SERVICES::sp_in_relief_crucial)(const TEAM*) = default_crucial;
int (*BULLPEN_SERVICES::allow_starters_in_relief)(const LEAGUE*) = default_allow_starters;
int (*BULLPEN_SERVICES::management_style)(const TEAM*) = default_style;
bool (*BULLPEN_SERVICES::computer_sets_staff)(const GAME*, int) = default_computer_sets_staff;
int32 (*BULLPEN_SERVICES::next_probable_starter)(const GAME*, int) = default_next_starter;

namespace {

using PLAYER_LIST = std::vector<PLAYER*>;

// The facts about a team's pitchers the bullpen decisions share.
struct BULLPEN_VIEW {
  BULLPEN_VIEW(GAME& game_ref, int team) : g(game_ref), t(team), o(team == 0 ? 1 : 0)
  {
    club = g.get_team(t);
    club_id = club ? club->team_id : 0;
    imp = g.get_importance(t);
    inning = g.get_inning();
    lev = g.leverage_before_play;
    type = g.scheduled_game ? static_cast<int>(g.scheduled_game->game_type) : static_cast<int>(GT_REGULAR);
    spring = type == GT_SPRING;
    sp_in_relief = club && club->starters_may_relieve;
    on = g.count_runners();
  }

  GAME_PLAYER_STATE* state(const PLAYER* p) const { return g.find_player_state(p); }
  PITCHER_STRATEGY strat(const PLAYER* p) const { return get_pitcher_strategy(p, club_id); }
  bool has_role(const PLAYER* p, int role) const
  {
    const PITCHER_STRATEGY s = strat(p);
    return s.primary_role == role || s.secondary_role == role;
  }
  int primary(const PLAYER* p) const { return strat(p).primary_role; }
  int secondary(const PLAYER* p) const { return strat(p).secondary_role; }
  int usage(const PLAYER* p) const { return strat(p).usage_option; }
  int cond(const PLAYER* p) const
  {
    const GAME_PLAYER_STATE* st = state(p);
    return st ? st->condition_at_start : 100;
  }
  bool needs_rest(const PLAYER* p) const
  {
    const GAME_PLAYER_STATE* st = state(p);
    return st && st->needs_rest;
  }
  RECENT_PITCHES recent(const PLAYER* p) const { return BULLPEN_SERVICES::recent_pitches(p); }
  bool rested(const PLAYER* p) const { return recent(p).days_pitched(4) <= 1; }
  bool pitched_within(const PLAYER* p, int d) const { return recent(p).pitched_within(d); }
  int starter_readiness(const PLAYER* p) const
  {
    return PITCHER_FATIGUE::unpack(LINEUP_SERVICES::pitcher_fatigue(&g, p)).starter_readiness;
  }
  int reliever_readiness(const PLAYER* p) const
  {
    return PITCHER_FATIGUE::unpack(LINEUP_SERVICES::pitcher_fatigue(&g, p)).reliever_readiness;
  }
  bool rot(const PLAYER* p) const { return g.is_rotation_starter(t, p); }
  bool not_rot_star(const PLAYER* p) const { return !rot(p) || sp_in_relief; }
  bool pitcher_kind(const PLAYER* p) const { return player_is_pitcher(p) || strat(p).two_way; }
  bool on_roster(const PLAYER* p) const
  {
    const GAME_SIDE* side = g.get_side(t);
    return p && side && side->game_roster.index_of(const_cast<PLAYER*>(p)) >= 0;
  }
  bool available(PLAYER* p, bool rest, bool day_to_day, int importance_value, bool bench_override) const
  {
    return g.is_pitcher_available(p, t, rest, day_to_day, importance_value, bench_override);
  }
  // On the roster, a pitcher (or two-way) and available as a pitcher.
  bool candidate(PLAYER* p, bool bench_override) const
  {
    return on_roster(p) && pitcher_kind(p) && available(p, true, true, imp, bench_override);
  }
  int lead() const { return g.get_score_difference(t); }
  int games_played() const { return club ? club->get_team_stats().g : 0; }
  PLAYER_LIST roster() const
  {
    PLAYER_LIST out;
    fill_roster(out);
    return out;
  }
  // The roster into a list the caller keeps (no allocation once it has room).
  void fill_roster(PLAYER_LIST& out) const
  {
    out.clear();
    const GAME_SIDE* side = g.get_side(t);
    for (int i = 0; side && i < side->game_roster.count; ++i)
      if (auto* p = static_cast<PLAYER*>(side->game_roster.get(i)))
        out.push_back(p);
  }

  GAME& g;
  int t;
  int o;
  TEAM* club = nullptr;
  int32 club_id = 0;
  int imp = 0;
  int inning = 1;
  double lev = 0.0;
  int type = GT_REGULAR;
  bool spring = false;
  bool sp_in_relief = false;
  int on = 0;
};

bool late_closer_gate(const BULLPEN_VIEW& v, bool looking_ahead, bool need_readiness, const PLAYER* candidate)
{
  if (v.t == 1 || v.imp > 0)
    return true;
  if (v.inning < 10 || !(looking_ahead || (v.g.outs == 0 && v.on == 0)))
    return false;
  const RECENT_PITCHES recent = v.recent(candidate);
  if (need_readiness)
    return v.cond(candidate) == 100 && recent.days_pitched(2) == 0;
  return recent.pitches[5] == 0;
}

}  // namespace

// ---- Role needed

int GAME::choose_relief_role(int team, bool situation_only)
{
  if (team != 0 && team != 1)
    return ROLE_MIDDLE_RELIEF;
  const BULLPEN_VIEW v(*this, team);
  const int i = v.imp;
  const int n = v.inning + (team == 1 && batting_team == 1 ? 1 : 0);
  const bool fielding = team == fielding_team;
  const int lead = v.lead();

  if (pitchers_used[team].count == 1 && n < 5) {
    auto* first = static_cast<PLAYER*>(pitchers_used[team].get(0));
    const GAME_PLAYER_STATE* st = find_player_state(first);
    if ((st && st->starter_like) || planned_follower[team])
      return ROLE_FOLLOWER;
  }
  if (n > 8) {
    if (is_lead_within(team, 3))
      return ROLE_CLOSER;
    if ((team == 1 || i > 0) && is_tied())
      return ROLE_CLOSER;
  }
  if (!v.spring) {
    if (wants_late_inning_reliever(team, false))
      return ROLE_CLOSER;
    if (v.type == GT_ALLSTAR)
      return n < 5 ? ROLE_LONG_RELIEF : ROLE_MIDDLE_RELIEF;
  }

  // 0: no role yet, -1: go on at the lead rules at once.
  auto situation_rules = [&]() {
    if (n > 7 && ((lead <= -1 && lead >= -2) || (lead >= 1 && lead <= 4)))
      return static_cast<int>(ROLE_SETUP);
    if (i > 1 && n > 6) {
      const int m = fielding ? v.on + 2 : 3;
      return lead >= 1 && lead <= m ? static_cast<int>(ROLE_SETUP) : -1;
    }
    return 0;
  };
  bool to_lead_rules = false;
  if (situation_only || !fielding) {
    const int r = situation_rules();
    if (r > 0)
      return r;
    to_lead_rules = r < 0;
  } else if (i > 2 || n > 5) {
    if (v.lev >= 2.0)
      return ROLE_HIGH_LEVERAGE;
    const int r = situation_rules();
    if (r > 0)
      return r;
    to_lead_rules = r < 0;
  }
  if (!to_lead_rules) {
    if (i > 1 && n < 7 && fielding && v.on > 0) {
      if (situation_only)
        return ROLE_MIDDLE_RELIEF;
      // A game within three runs counts as close.
      return is_score_within(3) ? ROLE_HIGH_LEVERAGE : ROLE_MIDDLE_RELIEF;
    }
    if (n < 4)
      return ROLE_EMERGENCY_STARTER;
    if (i < 3 && n < 6)
      return ROLE_LONG_RELIEF;
  }
  if (lead_at_least(i + 5))
    return ROLE_LONG_RELIEF;
  if (v.inning >= 11 && lead_at_least(i + 15 - v.inning))
    return ROLE_MOP_UP;
  if (v.lev <= 0.8 && lead_at_least(8))
    return ROLE_LONG_RELIEF;
  return ROLE_MIDDLE_RELIEF;
}

// ---- Late-inning reliever

bool GAME::wants_late_inning_reliever(int team, bool looking_ahead)
{
  if (team != 0 && team != 1)
    return false;
  const BULLPEN_VIEW v(*this, team);
  const int uc = manager_rules.use_of_closers;
  int m = uc < 0 ? 1 : uc <= 1 ? 2 : 3;
  int e = team == 1 && looking_ahead ? 1 : 0;
  if (v.imp > 1 && BULLPEN_SERVICES::computer_sets_staff(this, team)) {
    ++m;
    ++e;
  }
  PLAYER* now = sides[team].defense_by_position[1];
  if (const GAME_PLAYER_STATE* st = find_player_state(now); st && st->late_inning_entry)
    return false;

  // Per-thread lists: this runs before every batter.
  thread_local PLAYER_LIST list;
  thread_local PLAYER_LIST roster;

  // Roster order: primary role, usage (avoid-high-leverage last), value, id.
  {
    v.fill_roster(list);
    stable_sort_small(list, [&v](const PLAYER* x, const PLAYER* y) {
      const PITCHER_STRATEGY sx = v.strat(x);
      const PITCHER_STRATEGY sy = v.strat(y);
      if (sx.primary_role != sy.primary_role)
        return sx.primary_role > sy.primary_role;
      const int ux = sx.usage_option == USAGE_AVOID_HIGH_LEVERAGE ? -1 : sx.usage_option;
      const int uy = sy.usage_option == USAGE_AVOID_HIGH_LEVERAGE ? -1 : sy.usage_option;
      if (ux != uy)
        return ux > uy;
      if (player_pitching_value(x) != player_pitching_value(y))
        return player_pitching_value(x) > player_pitching_value(y);
      return player_id_of(x) > player_id_of(y);
    });
    PTRARRAY& stored = sides[team].game_roster;
    if (static_cast<int>(list.size()) == stored.count)
      for (int k = 0; k < stored.count; ++k)
        stored.items[k] = list[static_cast<size_t>(k)];
  }

  const int inning = v.inning;
  PLAYER* cand = nullptr;
  PLAYER* regular = nullptr;
  v.fill_roster(roster);
  if (inning >= 9 - e) {
    for (PLAYER* p : roster) {
      const PITCHER_STRATEGY s = v.strat(p);
      const bool ok = v.available(p, true, true, v.imp, false);
      if (s.primary_role == ROLE_CLOSER && !v.rot(p)) {
        if ((!v.spring || v.cond(p) == 100) && ok) {
          cand = p;
          break;
        }
        if (!v.spring && !regular)
          regular = p;
        continue;
      }
      if (v.spring && v.cond(p) == 100 && ok &&
          (s.secondary_role == ROLE_CLOSER || v.has_role(p, ROLE_SETUP) || v.has_role(p, ROLE_STOPPER) ||
           s.secondary_role == ROLE_HIGH_LEVERAGE)) {
        cand = p;
        break;
      }
    }
    if (regular && !cand)
      for (PLAYER* p : roster)
        if (v.secondary(p) == ROLE_CLOSER && !v.rot(p) && v.available(p, true, true, v.imp, false)) {
          cand = p;
          break;
        }
  }
  if (!cand) {
    if (inning < 7 - e)
      return false;
    for (PLAYER* p : roster)
      if (v.primary(p) == ROLE_STOPPER && !v.rot(p) && v.available(p, true, true, v.imp, false)) {
        cand = p;
        break;
      }
    if (!cand)
      return false;
  }
  GAME_PLAYER_STATE* cand_state = find_player_state(cand);
  if (!looking_ahead) {
    planned_pitcher = cand;
    if (cand_state)
      cand_state->late_inning_entry = 1;
  }
  PITCHER_STRATEGY u = v.strat(cand);
  if (u.primary_role != ROLE_STOPPER && u.primary_role != ROLE_CLOSER && regular)
    u = v.strat(regular);

  const int lead = v.lead();
  const bool tied = is_tied();
  const bool home = team == 1;
  const int cond = v.cond(cand);
  const RECENT_PITCHES recent = v.recent(cand);
  const bool bases_empty_none_out = outs == 0 && v.on == 0;

  auto decide = [&]() -> bool {
    if (v.imp > 2 && inning > 8 && is_score_within(3) && uc > 0)
      return true;
    if (u.primary_role == ROLE_STOPPER && uc >= -1) {
      const int from = u.usage_option == USAGE_LESS_OFTEN ? 7 - e : 8 - e;
      if (inning >= from) {
        if (u.usage_option == USAGE_MORE_OFTEN) {
          if ((lead >= 1 && lead <= m) || tied)
            return true;
        } else if (u.usage_option == USAGE_NORMAL || u.usage_option == USAGE_LESS_OFTEN) {
          if (is_score_within(m) || is_lead_within(team, m))
            return true;
        }
      }
    }
    if (lead_at_least(5) && v.type == GT_REGULAR && (v.club ? v.club->count_game_results() : 0) < 5)
      return false;
    if (lead_at_least(5) && v.type == GT_REGULAR && cond < 100)
      return false;
    auto tie_rule_c = [&]() {
      return home || v.imp > 0 || (inning > 9 && (looking_ahead || bases_empty_none_out) && cond > 59);
    };
    switch (std::clamp(uc, -2, 2)) {
      case -2:
        return inning >= 10 && is_lead_within(team, 1) && !looking_ahead && v.on > 0;
      case -1: {
        if (inning >= 10 - e && is_lead_within(team, m))
          return true;
        const GAME_PLAYER_STATE* st = find_player_state(now);
        const int left = st ? st->energy - st->pitch_count : 0;
        return now && left < 10 && inning >= 9 - e && is_lead_within(team, m) && (looking_ahead || v.on > 0);
      }
      case 0:
        if (inning < 9 - e)
          return false;
        if (is_lead_within(team, m))
          return true;
        return is_lead_within(team, 3) && outs == 0 && random_int_in_range(1, 3) == 1 && v.on == 0;
      case 1: {
        if (inning >= 9 - e && is_lead_within(team, m))
          return true;
        if (tied) {
          if (inning >= 9 - e && late_closer_gate(v, looking_ahead, true, cand))
            return true;
          if (inning >= 10 - e && late_closer_gate(v, looking_ahead, false, cand))
            return true;
          if (inning >= 11 - e && tie_rule_c())
            return true;
        }
        if (inning >= 9 - e && lead < 6 && !recent.pitched_within(3) && v.type == GT_REGULAR &&
            v.games_played() > 14)
          return true;
        if (!regular && !looking_ahead && inning > 8 && home) {
          const int d = -lead;
          if ((d == 1 || (d >= 2 && v.on >= d)) && recent.days_pitched(2) == 0)
            return true;
        }
        return false;
      }
      default: {  // 2: very often
        if (inning >= 9 - e) {
          if (is_lead_within(team, m))
            return true;
          if (tied && ((home && cond == 100) || v.imp > 0))
            return true;
        }
        if (tied && inning >= 10 - e && late_closer_gate(v, looking_ahead, false, cand))
          return true;
        if (tied && inning >= 11 - e && tie_rule_c())
          return true;
        if (inning >= 9 - e && !home && tied && BULLPEN_SERVICES::management_style(v.club) == 2)
          return true;
        if (looking_ahead)
          return false;
        if (v.imp > 1 && inning > 7 && v.on > 1 && is_lead_within(team, v.on + 1))
          return true;
        if (u.primary_role == ROLE_CLOSER && u.usage_option < 2 && inning > 7 && is_lead_within(team, m) &&
            v.on > 0) {
          const bool strict = !(outs == 2 || manager_rules.phase == 3);
          if (!strict || (lead >= 1 && lead <= v.on + 1)) {
            const int c9 = recent_play_codes[batting_team][9];
            const int c8 = recent_play_codes[batting_team][8];
            if ((c9 < 6 && c8 == 2) || (c9 >= 6 && c8 < 10))
              return true;
          }
        }
        if (!regular) {
          if (inning > 8 && home && lead == -1 && (outs == 0 || v.on > 0) && cond == 100 &&
              !recent.pitched_within(3))
            return true;
          if (inning >= 9 - e && lead < 5 && outs == 0 && cond == 100) {
            if (recent.pitched_within(3))
              return false;
            if (v.type == GT_REGULAR && v.games_played() > 10)
              return true;
          }
        }
        return false;
      }
    }
  };
  const bool result = decide();
  if (!result && !looking_ahead) {
    if (cand_state)
      cand_state->late_inning_entry = 0;
    planned_pitcher = nullptr;
  }
  return result;
}

// ---- Reliever for a role

namespace {

// The candidate lists of one role search.
struct ROLE_SEARCH : BULLPEN_VIEW {
  ROLE_SEARCH(GAME& game_ref, int team) : BULLPEN_VIEW(game_ref, team)
  {
    const PLAYER_LIST all = roster();
    bool set = false;
    if (all.size() >= 2)
      set = static_cast<int>(g.get_pitcher_fatigue_level(all[1], false)) >= 6;
    if (set)
      for (PLAYER* p : all)
        if (candidate(p, false) && !needs_rest(p) && (!rot(p) || sp_in_relief)) {
          set = false;
          break;
        }
    exhausted = set;
  }

  // A pass over the roster's pitching candidates (bench override X unless
  // given); it runs only while C is empty unless it adds to a filled list.
  void pass(const std::function<bool(PLAYER*)>& test, bool adds_to_filled = false, int bench_override = -1)
  {
    if (!c.empty() && !adds_to_filled)
      return;
    const bool override_flag = bench_override < 0 ? exhausted : bench_override != 0;
    for (PLAYER* p : roster())
      if (candidate(p, override_flag) && test(p))
        c.push_back(p);
  }
  // Exclusion of the rotation pass: both probable starters, today's only, or none.
  enum EXCLUDE { BOTH_PROBABLE, TODAYS, NONE };
  void rotation_pass(EXCLUDE exclude, const std::function<bool(PLAYER*)>& test, bool adds_to_filled = false,
                     int bench_override = -1)
  {
    if (!c.empty() && !adds_to_filled)
      return;
    if (!club)
      return;
    const bool override_flag = bench_override < 0 ? exhausted : bench_override != 0;
    const int32 today = g.sides[t].starting_pitcher_id;
    const int32 next = BULLPEN_SERVICES::next_probable_starter(&g, t);
    for (int32 id : club->rotation) {
      PLAYER* p = id != 0 ? g.lookup_player(id) : nullptr;
      if (!p || !candidate(p, override_flag))
        continue;
      if (exclude != NONE && id == today)
        continue;
      if (exclude == BOTH_PROBABLE && id == next)
        continue;
      if (spring && cond(p) != 100)
        continue;
      if (test(p))
        c.push_back(p);
    }
  }
  int largest_bullpen_value() const
  {
    int best = 0;
    bool any = false;
    for (PLAYER* p : c) {
      const int b = BULLPEN_SERVICES::bullpen_value(p);
      best = any ? std::max(best, b) : b;
      any = true;
    }
    return best;
  }
  // The next rotation starter when available at his own position with the
  // rest rule, without the day-to-day check, at importance -1.
  PLAYER* next_rotation_starter() const
  {
    if (!club || club->rotation_size <= 0)
      return nullptr;
    const int slot = club->next_starter < club->rotation_size && club->next_starter >= 0 ? club->next_starter : 0;
    PLAYER* p = g.lookup_player(club->rotation[std::min(slot, 5)]);
    if (!p || !on_roster(p))
      return nullptr;
    const int position = player_is_pitcher(p) ? 1 : std::max(1, static_cast<int>(p->position));
    return g.is_available_at_position(t, p, position, true, false, -1) ? p : nullptr;
  }

  bool exhausted = false;
  PLAYER_LIST c;
  PLAYER_LIST p_list;
  bool last_resort = false;
};

bool is_used_in_game(const GAME& g, PLAYER* p)
{
  if (g.has_game_flag(p, GAME_FLAG_USED_IN_GAME))
    return true;
  for (const PTRARRAY& used : g.pitchers_used)
    if (used.index_of(p) >= 0)
      return true;
  return false;
}

int name_order(const PLAYER* x, const PLAYER* y)
{
  const int last = std::strcmp(x->get_last_name_text().c_str(), y->get_last_name_text().c_str());
  return last != 0 ? last : std::strcmp(x->get_first_name().c_str(), y->get_first_name().c_str());
}

template <typename KEY>
void sort_desc_by(PLAYER_LIST& list, KEY key)
{
  std::stable_sort(list.begin(), list.end(), [&key](PLAYER* x, PLAYER* y) {
    const auto kx = key(x);
    const auto ky = key(y);
    if (kx != ky)
      return kx > ky;
    return player_id_of(x) > player_id_of(y);
  });
}

PLAYER* draw_from(const PLAYER_LIST& list)
{
  if (list.empty())
    return nullptr;
  return list[static_cast<size_t>(random_int_1_to_n(static_cast<int>(list.size())) - 1)];
}

// Runs the passes of a need into s.c and s.p_list; true when a pass names
// the player at once (*out). *fallback gets the next need (-1 none).
bool run_passes(GAME& g, ROLE_SEARCH& s, int need, PLAYER** out, int* fallback)
{
  const int i = s.imp;
  const double lev = s.lev;
  const int inning = s.inning;
  const int lead = s.lead();
  const bool all_star = is_allstar_game_type(s.type);
  const int uor = g.manager_rules.use_of_relievers;
  *out = nullptr;
  auto first_rested_closer = [&]() -> PLAYER* {
    for (PLAYER* p : s.roster())
      if (s.candidate(p, s.exhausted) && s.primary(p) == ROLE_CLOSER && !s.rot(p) && !s.pitched_within(p, 5))
        return p;
    return nullptr;
  };
  switch (need) {
    case ROLE_EMERGENCY_STARTER:
      s.pass([&](PLAYER* p) { return s.primary(p) == 2 && !s.pitched_within(p, 3); });
      s.pass([&](PLAYER* p) { return s.primary(p) == 2; });
      s.pass([&](PLAYER* p) { return s.secondary(p) == 2; });
      s.pass([&](PLAYER* p) { return !s.rot(p) && s.has_role(p, ROLE_FOLLOWER); });
      s.pass([&](PLAYER* p) { return !s.rot(p) && s.has_role(p, ROLE_LONG_RELIEF); });
      s.pass([&](PLAYER* p) {
        return s.not_rot_star(p) && s.has_role(p, ROLE_FOLLOWER) && s.starter_readiness(p) > 49;
      });
      if (s.sp_in_relief || all_star)
        s.rotation_pass(ROLE_SEARCH::BOTH_PROBABLE, [](PLAYER*) { return true; });
      *fallback = 0;
      return false;
    case ROLE_SPECIALIST:
    case ROLE_STOPPER:
    case ROLE_CLOSER:
      if (s.spring) {
        if (g.wants_late_inning_reliever(s.t, false) && g.planned_pitcher) {
          *out = g.planned_pitcher;
          return true;
        }
        return run_passes(g, s, ROLE_MIDDLE_RELIEF, out, fallback);
      }
      s.pass([&](PLAYER* p) { return s.primary(p) == need && !s.rot(p); });
      s.pass([&](PLAYER* p) { return s.secondary(p) == need && s.not_rot_star(p); });
      if (s.sp_in_relief)
        s.rotation_pass(
            ROLE_SEARCH::TODAYS, [&](PLAYER* p) { return s.secondary(p) == need && s.cond(p) == 100; }, true);
      *fallback = need - 1;
      return false;
    case ROLE_LONG_RELIEF: {
      if (s.games_played() > 5 && inning > 8 && lead >= 5)
        if ((*out = first_rested_closer()) != nullptr)
          return true;
      if (lev <= 0.8 || g.lead_at_least(i + 5) || (lev < 2.0 && i + 4 <= inning && inning < 7)) {
        for (PLAYER* p : s.roster()) {
          if (!s.candidate(p, s.exhausted) || s.pitched_within(p, 4) || s.rot(p))
            continue;
          const int u = s.usage(p);
          if (s.has_role(p, ROLE_LONG_RELIEF) || u == USAGE_AVOID_HIGH_LEVERAGE) {
            s.c.push_back(p);
            if (u == USAGE_MORE_OFTEN)
              s.p_list.push_back(p);
          } else if (inning > 5 && s.has_role(p, ROLE_MIDDLE_RELIEF)) {
            s.c.push_back(p);
          }
        }
      }
      s.pass([&](PLAYER* p) { return s.primary(p) == ROLE_LONG_RELIEF && s.rested(p) && !s.rot(p); });
      if (g.lead_at_least(7))
        s.pass([&](PLAYER* p) {
          return s.secondary(p) == ROLE_MOP_UP && s.recent(p).days_pitched(5) <= 2 && !s.rot(p);
        });
      if (s.sp_in_relief &&
          (BULLPEN_SERVICES::allow_starters_in_relief(g.league) > 0 || i > 1 || s.c.empty() || lev >= 2.0))
        s.rotation_pass(
            ROLE_SEARCH::TODAYS,
            [&](PLAYER* p) { return s.secondary(p) == ROLE_LONG_RELIEF && s.cond(p) == 100; }, true);
      s.pass([&](PLAYER* p) { return s.primary(p) == ROLE_LONG_RELIEF && !s.rot(p); });
      s.pass([&](PLAYER* p) { return s.secondary(p) == ROLE_LONG_RELIEF && s.not_rot_star(p); });
      s.pass([&](PLAYER* p) { return s.primary(p) == ROLE_MIDDLE_RELIEF && !s.rot(p); });
      if (s.sp_in_relief || all_star) {
        const double threshold = all_star ? 0.0 : 1.2 * s.largest_bullpen_value();
        s.rotation_pass(
            ROLE_SEARCH::BOTH_PROBABLE, [&](PLAYER* p) { return BULLPEN_SERVICES::bullpen_value(p) > threshold; },
            true);
      }
      *fallback = ROLE_EMERGENCY_STARTER;
      return false;
    }
    case ROLE_MIDDLE_RELIEF: {
      *fallback = ROLE_LONG_RELIEF;
      if (all_star) {
        s.rotation_pass(ROLE_SEARCH::NONE, [&](PLAYER* p) { return s.primary(p) > ROLE_LONG_RELIEF; });
        return false;
      }
      if (s.spring) {
        s.pass([&](PLAYER* p) {
          if (player_has_injury(p) || s.cond(p) < 100 || s.rot(p))
            return false;
          const int days = BULLPEN_SERVICES::days_since_last_pitched(p);
          const int role = s.primary(p);
          if (days < 0 || days >= 7 ||
              ((days == 5 || days == 6) && ((inning < 6 && (role == 4 || role == 2)) ||
                                             (inning > 6 && (role == 5 || role == 6)))))
            s.p_list.push_back(p);
          return true;
        });
        s.pass([&](PLAYER* p) { return s.cond(p) >= 80 && !s.rot(p); });
        s.pass([&](PLAYER* p) { return !s.rot(p); });
        return false;
      }
      if (lead >= 1 && lead < 5 && i == 0 && inning > 8)
        if ((*out = first_rested_closer()) != nullptr)
          return true;
      auto usage_ok = [&](PLAYER* p) {
        const int u = s.usage(p);
        return u != USAGE_LESS_OFTEN && g.usage_option_allows(u);
      };
      if (lev <= 0.8)
        s.pass([&](PLAYER* p) {
          if (s.primary(p) != ROLE_MIDDLE_RELIEF || s.pitched_within(p, 5) || s.rot(p))
            return false;
          if (s.secondary(p) == ROLE_EMERGENCY_STARTER)
            s.p_list.push_back(p);
          return true;
        });
      const bool pass1_found = !s.c.empty();
      if (lev > 0.8 || !pass1_found || g.lead_at_least(i + 5))
        s.pass(
            [&](PLAYER* p) {
              if (s.primary(p) != ROLE_MIDDLE_RELIEF || s.rot(p) || !usage_ok(p) ||
                  !(s.recent(p).days_pitched(5) < 2 || i > 0))
                return false;
              if (s.usage(p) == USAGE_MORE_OFTEN && s.cond(p) > 94)
                s.p_list.push_back(p);
              if (!s.pitched_within(p, 5))
                s.p_list.push_back(p);
              return true;
            },
            true);
      if ((g.is_tied() || (lead >= 1 && lead <= 2)) && (inning > 6 || s.c.empty()))
        s.pass(
            [&](PLAYER* p) {
              if (s.primary(p) != ROLE_SETUP || !(s.rested(p) || i > 0) || s.rot(p) ||
                  inning < s.usage(p) + 6)
                return false;
              if (s.cond(p) > 89)
                s.p_list.push_back(p);
              return true;
            },
            inning > 6);
      s.pass([&](PLAYER* p) {
        return s.primary(p) == ROLE_MIDDLE_RELIEF && !s.rot(p) && BULLPEN_SERVICES::workload_readiness(&g, p) > 89 &&
               usage_ok(p) && (s.rested(p) || i > 0);
      });
      if (s.sp_in_relief)
        s.rotation_pass(ROLE_SEARCH::TODAYS,
                        [&](PLAYER* p) { return s.secondary(p) == ROLE_MIDDLE_RELIEF && s.cond(p) == 100; });
      s.pass([&](PLAYER* p) {
        return s.primary(p) == ROLE_MIDDLE_RELIEF && !s.rot(p) && usage_ok(p) && (s.rested(p) || i > 0);
      });
      s.pass([&](PLAYER* p) { return s.primary(p) == ROLE_MIDDLE_RELIEF && !s.rot(p) && s.cond(p) > 74; });
      s.pass([&](PLAYER* p) { return s.primary(p) == ROLE_MIDDLE_RELIEF && !s.rot(p); });
      s.pass([&](PLAYER* p) { return s.secondary(p) == ROLE_MIDDLE_RELIEF && s.not_rot_star(p); });
      s.pass([&](PLAYER* p) { return s.has_role(p, ROLE_MIDDLE_RELIEF) && s.not_rot_star(p); });
      if (s.sp_in_relief &&
          (BULLPEN_SERVICES::allow_starters_in_relief(g.league) > 0 || i > 1 || s.c.empty() || lev >= 2.0)) {
        const double threshold = 1.2 * s.largest_bullpen_value();
        s.rotation_pass(
            ROLE_SEARCH::BOTH_PROBABLE, [&](PLAYER* p) { return BULLPEN_SERVICES::bullpen_value(p) > threshold; },
            true);
      }
      return false;
    }
    case ROLE_SETUP: {
      auto ready = [&](PLAYER* p) { return s.cond(p) > 79 || i > 0; };
      s.pass([&](PLAYER* p) {
        return s.primary(p) == ROLE_SETUP && ready(p) && !s.rot(p) && (s.rested(p) || i > 0);
      });
      s.pass([&](PLAYER* p) { return s.secondary(p) == ROLE_SETUP && ready(p) && s.not_rot_star(p); });
      s.pass([&](PLAYER* p) { return s.primary(p) == ROLE_SETUP && ready(p) && !s.rot(p); });
      if (s.sp_in_relief)
        s.rotation_pass(
            ROLE_SEARCH::TODAYS, [&](PLAYER* p) { return s.secondary(p) == ROLE_SETUP && s.cond(p) == 100; }, true);
      *fallback = ROLE_MIDDLE_RELIEF;
      return false;
    }
    case ROLE_HIGH_LEVERAGE:
      for (PLAYER* p : s.roster()) {
        if (!s.candidate(p, s.exhausted) || !s.not_rot_star(p))
          continue;
        if (s.rested(p) && (uor < 3 || s.cond(p) > 79 || i > 0) && s.secondary(p) == ROLE_HIGH_LEVERAGE)
          s.c.push_back(p);
        if ((uor < 3 || s.cond(p) > 74 || i > 0) && s.has_role(p, ROLE_STOPPER))
          s.c.push_back(p);
      }
      *fallback = s.c.empty() ? g.choose_relief_role(s.t, true) : -1;
      return false;
    case ROLE_FOLLOWER: {
      PLAYER* planned = g.planned_follower[s.t];
      if (planned && s.on_roster(planned) && s.available(planned, true, true, i, s.exhausted) &&
          s.starter_readiness(planned) > 49) {
        *out = planned;
        return true;
      }
      s.pass([&](PLAYER* p) {
        return !s.rot(p) && s.has_role(p, ROLE_FOLLOWER) && s.starter_readiness(p) > 49;
      });
      s.pass([&](PLAYER* p) { return s.has_role(p, ROLE_FOLLOWER) && s.starter_readiness(p) > 49; });
      *fallback = ROLE_EMERGENCY_STARTER;
      return false;
    }
    case ROLE_MOP_UP:
      s.pass([&](PLAYER* p) {
        return s.recent(p).days_pitched(4) <= 1 && (uor < 3 || s.cond(p) > 79 || i == 0) &&
               s.secondary(p) == ROLE_MOP_UP && s.not_rot_star(p);
      });
      *fallback = ROLE_LONG_RELIEF;
      return false;
    default:
      break;
  }

  // Any other need: widening passes down to the last resorts.
  *fallback = -1;
  // Passes 1-3 without the bench override, a rest pass, then 1-3 with it.
  for (int bench = 0; bench < 2; ++bench) {
    s.pass([&](PLAYER* p) { return !s.rot(p) && s.cond(p) > 74 && s.primary(p) == ROLE_MIDDLE_RELIEF; }, false,
           bench);
    s.pass([&](PLAYER* p) { return !s.rot(p) && s.primary(p) == ROLE_MIDDLE_RELIEF; }, false, bench);
    s.pass([&](PLAYER* p) {
      const int role = s.primary(p);
      return !s.rot(p) && role < ROLE_STOPPER && role != ROLE_SPECIALIST;
    }, false, bench);
    if (bench == 0)
      s.pass([&](PLAYER* p) { return !s.rot(p) && !s.needs_rest(p); });
  }
  if ((s.c.empty() && s.sp_in_relief) || all_star)
    s.rotation_pass(ROLE_SEARCH::BOTH_PROBABLE, [](PLAYER*) { return true; }, true);
  if (s.c.empty() && g.league && g.league->parent_league_id > 0 && g.database && g.database->world) {
    const LEAGUE* parent = g.database->world->get_league(g.league->parent_league_id);
    if (parent && parent->ghost_players) {
      const int32 id = g.add_temporary_player(g.league, s.t, 1);
      if (PLAYER* temporary = id != 0 ? g.lookup_player(id) : nullptr) {
        *out = temporary;
        return true;
      }
    }
  }
  if (s.c.empty() && g.get_score_difference(s.o) > 10 && g.get_bullpen_depth(s.t) != BULLPEN_PLENTIFUL &&
      !all_star)
    for (PLAYER* p : s.roster())
      if (!s.pitcher_kind(p) && s.available(p, true, true, i, true) && !is_used_in_game(g, p))
        s.c.push_back(p);
  if (s.c.empty() && i > 2 &&
      (s.sp_in_relief || (BULLPEN_SERVICES::sp_in_relief_crucial(s.club) && lev >= 2.0)))
    s.rotation_pass(ROLE_SEARCH::BOTH_PROBABLE, [](PLAYER*) { return true; }, false, 1);
  auto last_resort = [&](bool any_starter) {
    if (!s.c.empty())
      return;
    for (PLAYER* p : s.roster())
      if (s.on_roster(p) && s.pitcher_kind(p) && s.available(p, false, false, i, true) &&
          (any_starter || (!s.rot(p) && s.primary(p) != ROLE_CLOSER)))
        s.c.push_back(p);
    s.last_resort = !s.c.empty();
  };
  last_resort(false);
  if (s.sp_in_relief)
    last_resort(true);
  auto rotation_slots = [&](bool spring_rest_rule) {
    if (!s.c.empty() || !s.club)
      return;
    for (int32 id : s.club->rotation) {
      PLAYER* p = id != 0 ? g.lookup_player(id) : nullptr;
      if (!p || !s.candidate(p, true))
        continue;
      if (s.spring && (spring_rest_rule ? s.needs_rest(p) : s.cond(p) != 100))
        continue;
      s.c.push_back(p);
    }
  };
  rotation_slots(false);
  rotation_slots(true);
  const bool playoff_or_event =
      s.type == GT_PLAYOFF || s.type == GT_TOURNAMENT_PLAYOFF || all_star;
  if (s.c.empty() && playoff_or_event)
    if (PLAYER* next = s.next_rotation_starter())
      s.c.push_back(next);
  if (s.c.empty() && all_star)
    for (PLAYER* p : s.roster())
      if (s.pitcher_kind(p) && s.available(p, false, false, -1, false))
        s.c.push_back(p);
  auto anyone = [&](bool rotation_rule) {
    if (!s.c.empty())
      return;
    PTRARRAY& roster = g.sides[s.t].game_roster;
    PLAYER_LIST list = s.roster();
    sort_desc_by(list, [](PLAYER* p) { return player_pitching_value(p); });
    if (static_cast<int>(list.size()) == roster.count)
      for (int k = 0; k < roster.count; ++k)
        roster.items[k] = list[static_cast<size_t>(k)];
    for (PLAYER* p : list)
      if (!is_used_in_game(g, p) && !(rotation_rule && s.rot(p)) && !p->is_suspended &&
          (!player_has_injury(p) || s.available(p, false, false, -1, false)))
        s.c.push_back(p);
  };
  anyone(true);
  if (s.c.empty())
    if (PLAYER* next = s.next_rotation_starter())
      s.c.push_back(next);
  anyone(false);
  return false;
}

}  // namespace

namespace {

PLAYER* final_choice(GAME& g, ROLE_SEARCH& s, int need)
{
  PLAYER_LIST& c = s.c;
  if (c.empty())
    return nullptr;
  if (c.size() == 1)
    return c[0];
  const int i = s.imp;
  const int inning = s.inning;
  const int batter_bats = g.get_batter_bats(s.o);

  if (g.league && g.league->parent_league_id > 0)
    for (PLAYER* p : c)
      if (p->rehab_days > 0 && s.reliever_readiness(p) > 49 && random_int_in_range(1, 100) < s.cond(p))
        return p;

  if (s.spring) {
    PLAYER_LIST pool;
    if (batter_bats == HAND_LEFT && inning > 7 && g.is_score_within(3)) {
      sort_desc_by(c, [](PLAYER* p) { return player_pitching_value_vs(p, HAND_LEFT); });
      for (PLAYER* p : c)
        if (player_throws(p) == HAND_LEFT && s.cond(p) == 100)
          pool.push_back(p);
    } else {
      if (!s.p_list.empty() && random_int_in_range(0, 99) <= 49)
        return draw_from(s.p_list);
      for (PLAYER* p : c)
        if (s.cond(p) == 100)
          pool.push_back(p);
    }
    return draw_from(pool.empty() ? c : pool);
  }

  if (need < ROLE_MIDDLE_RELIEF && need != ROLE_SPECIALIST && i < 2) {
    std::stable_sort(c.begin(), c.end(), [&s](PLAYER* x, PLAYER* y) {
      const GAME_PLAYER_STATE* sx = s.state(x);
      const GAME_PLAYER_STATE* sy = s.state(y);
      const int ex = sx ? sx->energy : 0;
      const int ey = sy ? sy->energy : 0;
      if (ex != ey)
        return ex > ey;
      const int tx = x->ratings.pitching_misc.stamina;
      const int ty = y->ratings.pitching_misc.stamina;
      if (tx != ty)
        return tx > ty;
      return name_order(x, y) < 0;
    });
    return c[0];
  }

  if (g.is_score_within(s.on + 2) && inning > 6 && batter_bats == HAND_LEFT) {
    PLAYER_LIST sorted = c;
    sort_desc_by(sorted, [](PLAYER* p) { return player_pitching_value_vs(p, HAND_LEFT); });
    for (PLAYER* p : sorted)
      if (player_throws(p) == HAND_LEFT) {
        if (s.primary(p) == ROLE_SPECIALIST)
          g.set_game_flag(p, GAME_FLAG_SPECIALIST_ENTRY, true);
        return p;
      }
  }

  const int h = g.get_upcoming_batters_side(s.o, 3);
  if (!g.is_score_within(3) || inning < 6 || s.p_list.empty()) {
    const double w =
        std::clamp((g.manager_rules.use_of_relievers + g.get_strategy_value(s.t, nullptr, STRATEGY_LR_PITCHING)) / 20.0 +
                       0.65,
                   0.0, 1.0);
    auto score = [&](PLAYER* p) {
      const int split = player_pitching_value_vs(p, h);
      int value = static_cast<int>(std::round(BULLPEN_SERVICES::bullpen_value(p) * (1.0 - w) + split * w));
      const int cond = s.cond(p);
      if (i < 2 && cond < 90)
        value = value * cond / 90;
      return value;
    };
    std::stable_sort(c.begin(), c.end(), [&](PLAYER* x, PLAYER* y) {
      const int ax = score(x);
      const int ay = score(y);
      if (ax != ay)
        return ax > ay;
      return s.cond(x) > s.cond(y);
    });
    if ((need == ROLE_LONG_RELIEF || need == ROLE_MIDDLE_RELIEF) && i == 0 &&
        (!g.is_score_within(3) || inning < 8))
      for (PLAYER* p : c) {
        const int role = s.primary(p);
        if (role != ROLE_SETUP && role != ROLE_CLOSER && !s.pitched_within(p, 5))
          return p;
      }
    if (s.last_resort || !g.is_score_within(4)) {
      if (!g.lead_at_least(7) || s.on > 2) {
        if (!g.lead_at_least(2 * i + 5)) {
          std::stable_sort(c.begin(), c.end(), [&](PLAYER* x, PLAYER* y) {
            if (s.cond(x) != s.cond(y))
              return s.cond(x) > s.cond(y);
            return score(x) > score(y);
          });
          return c[0];
        }
        for (PLAYER* p : c) {
          const int role = s.primary(p);
          if (role != ROLE_SETUP && role != ROLE_CLOSER && s.recent(p).days_pitched(5) <= 1)
            return p;
        }
        return draw_from(c);
      }
      std::stable_sort(c.begin(), c.end(), [&](PLAYER* x, PLAYER* y) {
        const int rx = BULLPEN_SERVICES::season_relief_appearances(&g, x);
        const int ry = BULLPEN_SERVICES::season_relief_appearances(&g, y);
        if (rx != ry)
          return rx > ry;
        return score(x) > score(y);
      });
      return c.back();
    }
    if (i > 2) {
      auto split = [&](PLAYER* p) {
        const int v = player_pitching_value_vs(p, h);
        return s.rot(p) ? static_cast<int>(v * 0.85) : v;
      };
      std::stable_sort(c.begin(), c.end(), [&](PLAYER* x, PLAYER* y) {
        if (split(x) != split(y))
          return split(x) > split(y);
        return BULLPEN_SERVICES::bullpen_value(x) > BULLPEN_SERVICES::bullpen_value(y);
      });
    }
    return c[0];
  }
  PLAYER_LIST& p = s.p_list;
  sort_desc_by(p, [h](PLAYER* x) { return player_pitching_value_vs(x, h); });
  if (batter_bats == HAND_LEFT)
    for (PLAYER* x : p)
      if (player_throws(x) == HAND_LEFT)
        return x;
  return p[0];
}

}  // namespace

PLAYER* GAME::find_reliever_for_role(int team, int role)
{
  if (team != 0 && team != 1)
    return nullptr;
  int need = role;
  // Each fall-back moves to a wider need; the chain ends at the last row.
  for (int guard = 0; guard < 16 && need >= 0; ++guard) {
    ROLE_SEARCH search(*this, team);
    PLAYER* at_once = nullptr;
    int fallback = -1;
    if (run_passes(*this, search, need, &at_once, &fallback))
      return at_once;
    if (!search.c.empty())
      return final_choice(*this, search, need);
    need = fallback;
  }
  return nullptr;
}

// ---- Follow-up reliever

PLAYER* GAME::choose_follow_up_reliever(int team)
{
  if (team != 0 && team != 1)
    return nullptr;
  const BULLPEN_VIEW v(*this, team);
  const int inning = v.inning;
  if (!is_score_within(3) || inning <= 5)
    return nullptr;
  if (inning == 6 && v.imp >= 1 && v.on > 0)
    return nullptr;
  PLAYER* q = sides[team].defense_by_position[1];
  if (!q || !may_change_pitcher(team, false))
    return nullptr;
  const int b = get_batter_bats(v.o);
  const int s = get_batter_side(v.o);
  const int q_throws = player_throws(q);
  const BASIC_PITCHING_STATS* line = get_game_pitching(q);
  if ((line ? line->bf : 0) <= 2 && b == q_throws)
    return nullptr;
  const PITCHER_STRATEGY qs = v.strat(q);
  const bool winning = is_winning(team);

  PLAYER_LIST list;
  for (PLAYER* p : v.roster()) {
    if (p == q || v.needs_rest(p) || !(v.cond(p) > 89 || v.imp > 1) || !v.candidate(p, false) || v.rot(p))
      continue;
    const PITCHER_STRATEGY ps = v.strat(p);
    bool fits = false;
    if (ps.usage_option != USAGE_AVOID_HIGH_LEVERAGE && ps.secondary_role != ROLE_MOP_UP) {
      switch (ps.primary_role) {
        case ROLE_MIDDLE_RELIEF:
          fits = ps.usage_option == USAGE_MORE_OFTEN ||
                 (ps.usage_option == USAGE_NORMAL && qs.primary_role <= ROLE_LONG_RELIEF);
          break;
        case ROLE_SETUP: fits = true; break;
        case ROLE_STOPPER:
          fits = inning >= ps.usage_option + 6 || (ps.usage_option == USAGE_MORE_OFTEN && inning >= 8 && winning);
          break;
        case ROLE_CLOSER: fits = inning >= 9 && winning; break;
        default: break;
      }
    }
    if (ps.secondary_role == ROLE_HIGH_LEVERAGE && v.lev >= 2.0)
      fits = true;
    if (fits)
      list.push_back(p);
  }

  const int k = get_strategy_value(team, nullptr, STRATEGY_LR_PITCHING) + 5;
  const int reference = (b == HAND_LEFT || (b == HAND_SWITCH && q_throws == HAND_RIGHT))
                            ? player_pitching_value_vs(q, HAND_LEFT)
                            : player_pitching_value_vs(q, HAND_RIGHT);
  int threshold = b == q_throws ? reference + 20 * k + 50 + (s == HAND_LEFT ? 10 * k + 50 : 0) : reference - 25;
  const GAME_PLAYER_STATE* q_state = find_player_state(q);
  if (get_fatigue_level(q) <= 3)
    threshold = static_cast<int>(threshold * 1.05);
  if (qs.primary_role >= ROLE_SETUP)
    threshold = static_cast<int>(threshold * 1.05);
  if (!q_state || q_state->pitch_count <= 9)
    threshold = static_cast<int>(threshold * 1.25);

  const int sort_hand = b == HAND_LEFT ? HAND_LEFT : HAND_RIGHT;
  sort_desc_by(list, [sort_hand](PLAYER* p) { return player_pitching_value_vs(p, sort_hand); });
  for (PLAYER* p : list) {
    const PITCHER_STRATEGY ps = v.strat(p);
    const int throws = player_throws(p);
    if (ps.primary_role == ROLE_SPECIALIST && b != throws)
      continue;
    int value = s == b ? player_pitching_value_vs(p, s)
                       : (player_pitching_value_vs(p, HAND_LEFT) + player_pitching_value_vs(p, HAND_RIGHT)) / 2;
    if (b == throws && throws != q_throws)
      value += 20 * k + 30 + (s == HAND_LEFT ? 10 * k : 0);
    if (throws == q_throws) {
      const bool tired_left =
          throws == HAND_LEFT && q_state && q_state->pitch_count < q_state->energy - 15;
      value = static_cast<int>(value * (tired_left ? 0.55 : 0.8));
    }
    if (ps.secondary_role == ROLE_HIGH_LEVERAGE && qs.secondary_role != ROLE_HIGH_LEVERAGE && v.lev >= 2.0)
      value = static_cast<int>(value * 1.1);
    if (value > threshold) {
      if (ps.primary_role == ROLE_SPECIALIST && b == throws)
        set_game_flag(p, GAME_FLAG_SPECIALIST_ENTRY, true);
      return p;
    }
  }
  return nullptr;
}
