// The pitching-change decisions: the near-limit test, the hook test run
// before each batter, and the choice of the new pitcher. No randomness.
#include <algorithm>
#include <cmath>

#include "bullpen.h"
#include "game.h"
#include "ingame_manager.h"
#include "pitching_stats.h"
#include "player.h"
#include "scheduled_game.h"
#include "team.h"

namespace {

bool is_conditioned(const PLAYER* p) { return GAME::is_conditioned_hook ? GAME::is_conditioned_hook(p) : true; }

// A play code counts as reached when it is 2 or 6 or more.
bool code_reached(int code) { return code == 2 || code >= 6; }

}  // namespace

bool GAME::is_pitcher_near_limit(int team, PLAYER* pitcher_player)
{
  if ((team != 0 && team != 1) || !pitcher_player)
    return false;
  const int inning = get_inning();
  const int imp = get_importance(team);
  if (inning < 6 && imp == 0)
    return false;
  const int depth = get_bullpen_depth(team);
  if (depth == BULLPEN_NONE)
    return false;
  if (get_fatigue_level(pitcher_player) > 3)
    return true;
  const BASIC_PITCHING_STATS* line = get_game_pitching(pitcher_player);
  const GAME_PLAYER_STATE* st = find_player_state(pitcher_player);
  if (!line || !st)
    return false;
  const bool started = st->started_game != 0;
  const int s = get_effective_hook(pitcher_player, started) + 5;
  const int on = count_runners();

  int u = 0;
  if (team == batting_team) {
    u = on;
  } else if (started || (pitching_line_outs(line) <= outs &&
                         st->inherited_runners - st->inherited_runners_scored <= on)) {
    u = st->inherited_runners_scored + on - st->inherited_runners;
  }
  int s2 = s;
  if (lead_at_least(6)) {
    s2 = s + 10;
    u -= 2;
  }
  int q = imp - depth / 2 + u + (line->ip + 2 < line->ha + line->bb ? 1 : 0) + (line->r > line->ip ? line->r - line->ip : 0);
  if (started) {
    if (line->r == 0)
      q += s > 5 ? -1 : -2;
    if (line->ha < 2)
      q -= 1;
    if (line->ha + line->bb <= line->ip)
      q -= 1;
    if (inning < 7)
      q -= 1;
    if (inning < 8)
      q -= 1;
  }
  const int margin = 3 * q > -11 ? std::min(3 * q + 10, 25 - 2 * s2) : 0;
  if (st->energy - st->pitch_count < margin)
    return true;
  if (is_conditioned(pitcher_player)) {
    const TEAM* club = get_team(team);
    const PITCHER_STRATEGY strategy = get_pitcher_strategy(pitcher_player, club ? club->team_id : 0);
    if (strategy.batters_faced_limit > 0 && line->bf + 2 > strategy.batters_faced_limit)
      return true;
  }
  return false;
}

bool GAME::should_change_pitcher(int team, PLAYER* pitcher_player, bool before_inning)
{
  if ((team != 0 && team != 1) || !pitcher_player)
    return false;
  const BASIC_PITCHING_STATS* line = get_game_pitching(pitcher_player);
  GAME_PLAYER_STATE* st = find_player_state(pitcher_player);
  if (!line || !st)
    return false;
  const TEAM* club = get_team(team);
  const PITCHER_STRATEGY strategy = get_pitcher_strategy(pitcher_player, club ? club->team_id : 0);
  const int f = get_fatigue_level(pitcher_player);
  const int depth = get_bullpen_depth(team);
  const int imp = get_importance(team);
  const int o = other_team(team);
  const bool b = before_inning;
  const int hb = b && team == 1 ? 1 : 0;
  const int inning = get_inning();
  const int on = count_runners();
  const int pc = st->pitch_count;
  const int energy = st->energy;
  const bool started = st->started_game != 0;
  const bool late = st->late_inning_entry != 0;
  const int batting_newest = recent_play_codes[batting_team][9];
  const int o_newest = recent_play_codes[o][9];
  const int o_before = recent_play_codes[o][8];
  const bool fielding = team == fielding_team;

  // 1. Keep-in flag.
  const bool conditioned = is_conditioned(pitcher_player);
  bool keep = !conditioned;
  if (!manager_rules.card_mode && f < 3)
    keep = depth > 2 || !conditioned || lead_at_least(10);

  // 2. Early margin.
  const int d = (batting_newest == 2 || batting_newest == 9) ? -4 : (f < 3 && on == 0 ? 0 : -2);

  // 3. Pitch and batter limits.
  const int m = strategy.pitch_count_limit;
  if (!keep) {
    if (m > 0) {
      if (pc >= m + d && (on > 0 || outs != 2))
        return true;
    } else if (club) {
      if (started) {
        if (club->sp_max_pitch_count > 0 && pc >= club->sp_max_pitch_count + d)
          return true;
      } else if (club->rp_max_pitch_count > 0 && pc >= club->rp_max_pitch_count + d) {
        if (inning >= 7 || get_score_difference(o) < 7)
          return true;
      }
    }
    if (strategy.batters_faced_limit > 0 && line->bf >= strategy.batters_faced_limit)
      return true;
  }

  // 4. Two out, nobody on: he finishes the inning.
  if (fielding && on == 0 && outs == 2 && batting_newest != 9)
    return false;

  // 5. Openers and followers.
  if (st->starter_like) {
    if (started) {
      if (line->bf > 8 || b || line->ip > 1)
        return true;
      if (line->bf > 4 && fielding && on == 0 && outs == 0)
        return true;
      PLAYER* follower = find_reliever_for_role(team, ROLE_FOLLOWER);
      if (!follower) {
        if (f > 2)
          return true;
      } else {
        if (!planned_pitcher) {
          planned_pitcher = follower;
          if (!planned_follower[team])
            planned_follower[team] = follower;
        }
        if (f > 2)
          return true;
        const int hand = player_throws(follower);
        if (hand != player_throws(pitcher_player) && hand == get_batter_side(o))
          return true;
      }
      if (pc > std::max(20, m) && on > 0 && get_batter_bats(o) != player_throws(pitcher_player))
        return true;
      if (line->r + on > 3)
        return true;
    } else if (line->bf > 26 && line->ha > 0 && batting_order_slot[o] < 5) {
      return true;
    }
  }

  // 6. A late-inning reliever in extra innings.
  if (late && inning > 9 - hb && (b || inning_start) && (imp == 0 || f > 4 || line->ip > 1)) {
    if (line->ip > 1 && f > 3)
      return true;
    if (imp < 2 && line->ip > 1 && f > 2 && (b || !is_winning(team)))
      return true;
    if (manager_rules.use_of_closers > 1 && f > 1 && imp == 0)
      return true;
    if (line->r > 2 || line->ip + 1 < line->bb + line->ha)
      return true;
  }

  // 7. Blow-outs: a middle reliever eats innings.
  const int role = strategy.primary_role;
  if (role != ROLE_SETUP && role != ROLE_STOPPER && role != ROLE_CLOSER && !b && imp == 0 && !started &&
      lead_at_least(7) && line->r < line->ip + 4 && f < 5)
    return false;

  // 8. Pitch budget.
  const int uor = manager_rules.use_of_relievers;
  const bool as_starter = is_handled_as_starter(pitcher_player);
  const int reference = manager_rules.reference_pitching_value;
  const int overall = player_overall_value(pitcher_player);
  const bool workhorse =
      !((reference > 0 && overall > 0 && overall < round_half_away(reference * 1.05)) ||
        pitcher_player->ratings.pitching_misc.stamina <= 119);
  const int ceiling = std::min(5 * manager_rules.pitcher_stamina, 3 * manager_rules.hook_for_starters) + 110;
  const bool budget_rule =
      as_starter && pc > ceiling && line->r >= 1 && line->ip <= 7 && !workhorse && uor >= 2;
  if (budget_rule) {
    if (!b && !inning_start) {
      if ((outs == 0 && on == 0 && half_inning_runs == 0) || on > 0) {
        const int x = pc + (line->ip > 5 ? on : on - 10) + half_inning_runs + 5 * (3 - outs) - (keep ? 5 : 0) -
                      5 * depth + 10;
        if (energy < x)
          return true;
      }
    } else {
      int a = line->r + 20;
      if (line->ip > 3 && pc / line->ip < 20)
        a = line->r + pc / line->ip;
      if (line->ip <= 5)
        a -= 10;
      if (keep)
        a -= 5;
      if (energy < pc - 5 * depth + a + 10)
        return true;
    }
  } else if (uor >= 3 && !started && inning >= 7 - hb && inning <= 9 - hb && !lead_at_least(5)) {
    if (b) {
      if (energy < pc + 20)
        return true;
    } else if (inning_start && (imp < 2 || !late) && outs == 0 && on == 0 && half_inning_runs == 0 &&
               energy < pc + 20) {
      return true;
    }
  }
  if (late && !b && pc < energy && imp > 1 && st->inning_entered == inning)
    return false;

  // 9. Runs allowed.
  const int phfp = manager_rules.pinch_hit_for_pitchers;
  int k = (uor <= 1 ? 1 : uor == 2 ? 0 : -1) + (phfp == -2 ? 2 : phfp == -1 ? 1 : 0);
  const bool quiet = !b && !inning_start;
  const bool planned_entry = has_game_flag(pitcher_player, GAME_FLAG_PLANNED_ENTRY);
  const int o_lead = get_score_difference(o);
  if (as_starter) {
    const int h = get_effective_hook(pitcher_player, true);
    const int s = h + 5;
    if (k > 0 && o_lead >= 5 && inning >= 7)
      k /= 2;
    bool decided = false;
    bool keep_in = false;
    if (imp < 2) {
      if (pc < h + 55 && line->r + on < s / 2 + 7)
        keep_in = true;
      else if (pc < 2 * s + 50 && line->r + on < s / 2 + 7 && depth > 1)
        keep_in = true;
    }
    if (keep_in)
      return false;
    double x = 0.5 * s + k + 2.5;
    if (energy > 0)
      x += 2.0 * (pc - energy / 2) / energy;
    const int pv = player_pitching_value(pitcher_player);
    if (reference > 0 && pv > 0)
      x += static_cast<double>(pv - reference) / reference;
    x += (9.0 + hb - inning) / 9.0;
    if (f == 0)
      x += 1;
    if (keep)
      x += 1;
    double y;
    if (quiet) {
      y = x + 0.5 * depth;
    } else {
      const double dd = (depth < 3 || x - 1 >= 6) ? depth / 2.0 : depth;
      y = x - 1 + dd;
    }
    if (lead_at_least(6) && line->er < 6) {
      y += 1;
      if (depth > 2)
        y += 0.5 * depth;
    }
    if (imp == 0 && !b && on == 0 && inning < 6 - hb && depth > 2 && line->r < line->ip) {
      if (line->bf < 18)
        y += 1;
      if (!(!lead_at_least(7) && pc >= 3 * energy / 4 && line->bf > 26))
        y += 1;
    }
    auto newest_rule = [&]() {
      if (code_reached(o_newest))
        y -= code_reached(o_before) ? 1.5 : 1.0;
    };
    if (quiet) {
      newest_rule();
    } else {
      if (o_lead >= 1 && o_lead <= 3 && inning >= 7 - hb)
        y -= 1;
      if (!b)
        newest_rule();
      else if (o_lead >= 3 && inning >= 8 - hb)
        y -= 1;
    }
    if (imp == 0 && inning <= 5 - hb && !b && on == 0 && o_newest != 9)
      y += 1;
    if (pv > 0 && reference > 0) {
      const bool ace = club && (club->rotation[0] == pitcher_player->id || club->rotation[1] == pitcher_player->id) &&
                       !b && pv - reference > manager_rules.pitching_value_spread;
      if (!(ace || imp < 1 || is_winning(team))) {
        if (b || on > 0) {
          y -= 0.5;
          if (imp >= 3 && h < 0)
            y -= 1;
        } else {
          y = std::max(y, 5.0);
          decided = true;
        }
      }
    }
    if (!decided) {
      if (b && y > 5 && is_score_within(3))
        y = (y + 5) / 2;
      if (!b)
        y = std::max(y, 5.0);
      else
        y = y < 4 ? 4 : std::max(y, 5.0);
    }
    double z = y > 6 ? (y + 6) / 2 : y;
    if (z > 2 && imp > 2)
      z -= 1;
    z = std::max(z, 2.0);
    const int n = round_half_away(z);
    if (line->r >= n || line->er >= static_cast<int>(z))
      return true;
  } else {
    const int h = get_effective_hook(pitcher_player, false);
    const int s = h + 5;
    double x = (0.5 * s + k + 2.5) / 2;
    if (uor < 0)
      x += 1;
    if (planned_entry)
      x += 1;
    double y = !b ? x + 0.5 * depth : x - 1 + (depth < 3 ? depth / 2.0 : depth);
    if (lead_at_least(6) && depth > 2 && line->r < depth)
      y += 0.5 * depth;
    if (!b && code_reached(o_newest) && code_reached(o_before))
      y -= 1;
    if ((lead_at_least(5) && inning >= 6 - hb) || get_score_difference(team) > 5 || inning < 6 - hb)
      y += 2;
    if (imp > 0 && !is_winning(team) && (b || on > 0) && !planned_entry) {
      y -= 1;
      if (imp >= 3 && h < 0)
        y -= 0.5;
    }
    y = std::max(y, late ? 4.0 : 3.0);
    if (!b && on > 0 && is_score_within(on + 1) && !late && !planned_entry) {
      planned_pitcher = choose_follow_up_reliever(team);
      if (!planned_pitcher)
        y += 1;
      else if (imp > 2)
        y -= 1;
    }
    const double z = y > 4 ? (y + 4) / 2 : y;
    const int n = std::max(1, round_half_away(z));
    if (line->r >= n || line->er >= static_cast<int>(z))
      return true;
    planned_pitcher = nullptr;
  }

  // 10. A tiring pitcher with runners on before the inning.
  return b && on > 0 && outs < 2 && is_pitcher_near_limit(team, pitcher_player);
}

PLAYER* GAME::choose_new_pitcher(int team)
{
  if (team != 0 && team != 1)
    return nullptr;
  int32 id = pick_reliever_by_role(team, ROLE_CLOSER);
  if (id == 0)
    id = pick_reliever_by_role(team, ROLE_STOPPER);
  if (PLAYER* late = id != 0 ? lookup_player(id) : nullptr) {
    if (GAME_PLAYER_STATE* st = find_player_state(late)) {
      st->late_inning_entry = 1;
      st->game_flags[GAME_FLAG_SPECIALIST_ENTRY] = 0;
    }
    return late;
  }
  const int role = choose_relief_role(team, false);
  if (scheduled_game && scheduled_game->game_type == GT_SPRING)
    return find_reliever_for_role(team, role == ROLE_CLOSER ? ROLE_CLOSER : ROLE_MIDDLE_RELIEF);
  if (role == ROLE_CLOSER)
    return find_reliever_for_role(team, ROLE_CLOSER);
  if (PLAYER* specialist = lookup_player(pick_reliever_by_role(team, ROLE_SPECIALIST))) {
    set_game_flag(specialist, GAME_FLAG_SPECIALIST_ENTRY, true);
    return specialist;
  }
  if (PLAYER* setup = lookup_player(pick_reliever_by_role(team, ROLE_SETUP)))
    return setup;
  return find_reliever_for_role(team, role);
}
