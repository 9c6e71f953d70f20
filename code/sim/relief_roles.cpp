// The bullpen's role-based choices: a reliever of a given role, the
// match-up reliever for the batter now, and the batter's threat to a hand.
#include "relief_roles.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game.h"
#include "ingame_manager.h"
#include "player.h"
#include "scheduled_game.h"
#include "team.h"

const char* get_usage_option_text(int role, int usage_option)
{
  if (usage_option == USAGE_AVOID_HIGH_LEVERAGE &&
      (role == ROLE_SPECIALIST || role == ROLE_SETUP || role == ROLE_STOPPER || role == ROLE_CLOSER))
    return "avoid high leverage";
  if (usage_option < 0 || usage_option > 2)
    return "";
  static const char* const specialist[3] = {"vs LHB", "vs RHB", ""};
  static const char* const setup[3] = {"6th or later", "7th or later", "8th or later"};
  static const char* const stopper[3] = {"7th & close game", "8th & close game", "8th or later & lead"};
  static const char* const closer[3] = {"8th or later", "8th+ or later", "9th or later"};
  switch (role) {
    case ROLE_SPECIALIST: return specialist[usage_option];
    case ROLE_SETUP: return setup[usage_option];
    case ROLE_STOPPER: return stopper[usage_option];
    case ROLE_CLOSER: return closer[usage_option];
    default: return "";
  }
}

namespace {

struct ROLE_CANDIDATE {
  PLAYER* player;
  PITCHER_STRATEGY strategy;
};

// Usage option for ordering: highest first, "avoid high leverage" last.
int usage_rank(int usage_option) { return usage_option == USAGE_AVOID_HIGH_LEVERAGE ? -1 : usage_option; }

}  // namespace

int32 GAME::pick_reliever_by_role(int side, int role) const
{
  if (side != 0 && side != 1)
    return 0;
  if (scheduled_game && scheduled_game->game_type == GT_SPRING)
    return 0;
  const TEAM* club = get_team(side);
  const int32 club_id = club ? club->team_id : 0;
  const bool starters_relieve = club && club->starters_may_relieve;
  const int imp = get_importance(side);

  std::vector<ROLE_CANDIDATE> candidates;
  for (int i = 0; i < sides[side].game_roster.count; ++i) {
    auto* player = static_cast<PLAYER*>(sides[side].game_roster.get(i));
    if (!player || !is_pitcher_available(player, side, true, true, imp, false))
      continue;
    const GAME_PLAYER_STATE* state = find_player_state(player);
    const int condition = state ? state->condition_at_start : 100;
    if (condition <= 74 && imp <= 0)
      continue;
    const PITCHER_STRATEGY strategy = get_pitcher_strategy(player, club_id);
    if (strategy.primary_role != role)
      continue;
    if (!starters_relieve && is_rotation_starter(side, player))
      continue;
    candidates.push_back({player, strategy});
  }
  if (candidates.empty())
    return 0;
  std::stable_sort(candidates.begin(), candidates.end(), [](const ROLE_CANDIDATE& x, const ROLE_CANDIDATE& y) {
    const int ux = usage_rank(x.strategy.usage_option);
    const int uy = usage_rank(y.strategy.usage_option);
    if (ux != uy)
      return ux > uy;
    const int px = player_pitching_value(x.player);
    const int py = player_pitching_value(y.player);
    if (px != py)
      return px > py;
    return player_id_of(x.player) < player_id_of(y.player);
  });

  const int inning = get_inning();
  const int on = count_runners();
  const bool protecting = is_lead_within(side, 3);

  if (role == ROLE_SPECIALIST) {
    if (inning < 7)
      return 0;
    if (!protecting && !is_tied() && !is_score_within(on + 2))
      return 0;
    const int bats = get_batter_bats(batting_team);
    const PLAYER* now = sides[side].defense_by_position[1] ? sides[side].defense_by_position[1]
                                                           : get_current_pitcher(side);
    const int now_throws = player_throws(now);
    const bool low_leverage_open = leverage_before_play < 2.0 && !is_score_within(on + 3);
    for (const ROLE_CANDIDATE& c : candidates) {
      const int throws = player_throws(c.player);
      const int usage = c.strategy.usage_option;
      const bool secondary = c.strategy.secondary_role == ROLE_SPECIALIST;
      const bool avoid = usage == USAGE_AVOID_HIGH_LEVERAGE && low_leverage_open;
      const bool vs_left = usage == USAGE_LESS_OFTEN || ((secondary || avoid) && throws == HAND_LEFT);
      const bool vs_right = usage == USAGE_NORMAL || ((secondary || avoid) && throws == HAND_RIGHT);
      if (vs_left && bats == HAND_LEFT && (!now || now_throws == HAND_RIGHT))
        return player_id_of(c.player);
      if (vs_right && bats == HAND_RIGHT && (!now || now_throws == HAND_LEFT))
        return player_id_of(c.player);
    }
    return 0;
  }

  if (role == ROLE_SETUP) {
    // A fully rested setup man lets the search go on in a two-run game.
    bool rested = false;
    for (const ROLE_CANDIDATE& c : candidates) {
      const GAME_PLAYER_STATE* state = find_player_state(c.player);
      if (!state || state->condition_at_start >= 100)
        rested = true;
    }
    if (!is_score_within(1) && !protecting && !(rested && is_score_within(2)))
      return 0;
    for (const ROLE_CANDIDATE& c : candidates) {
      const int usage = c.strategy.usage_option;
      const bool secondary = c.strategy.secondary_role == ROLE_SETUP;
      if (((usage == USAGE_MORE_OFTEN || secondary) && inning >= 8) ||
          ((usage == USAGE_NORMAL || secondary) && inning >= 7) || (usage == USAGE_LESS_OFTEN && inning >= 6))
        return player_id_of(c.player);
    }
    return 0;
  }

  if (role == ROLE_STOPPER) {
    const bool close = is_score_within(2) || protecting;
    for (const ROLE_CANDIDATE& c : candidates) {
      const int usage = c.strategy.usage_option;
      const bool secondary = c.strategy.secondary_role == ROLE_STOPPER;
      if ((usage == USAGE_MORE_OFTEN || secondary) && inning >= 8 && is_winning(side) && !lead_at_least(7))
        return player_id_of(c.player);
      if (((usage == USAGE_NORMAL && inning >= 8) || (usage == USAGE_LESS_OFTEN && inning >= 7)) && close)
        return player_id_of(c.player);
    }
    return 0;
  }

  if (role == ROLE_CLOSER) {
    if (!protecting)
      return 0;
    for (const ROLE_CANDIDATE& c : candidates) {
      const int usage = c.strategy.usage_option;
      if (usage == USAGE_LESS_OFTEN && inning >= 8)
        return player_id_of(c.player);
      if (usage == USAGE_NORMAL && inning >= 8 && on > 0 && (outs >= 1 || on > 1))
        return player_id_of(c.player);
      if (usage == USAGE_MORE_OFTEN && inning >= 9)
        return player_id_of(c.player);
    }
    return 0;
  }
  return 0;
}

bool GAME::hitter_threatens(int pitcher_hand, int batters_ahead, int matchup_setting) const
{
  const int team = batting_team;
  if (team != 0 && team != 1)
    return false;
  const int slot = (std::max(0, static_cast<int>(batting_order_slot[team])) + std::max(0, batters_ahead)) % 9;
  const PLAYER* hitter = lookup_player(sides[team].batting_order[slot].player_id);
  if (!hitter || (pitcher_hand != HAND_RIGHT && pitcher_hand != HAND_LEFT))
    return false;
  const double c = manager_rules.avg_rating_contact ? manager_rules.avg_rating_contact : 100;
  const double p = manager_rules.avg_rating_power ? manager_rules.avg_rating_power : 100;
  double v = manager_rules.mean_offensive_value;
  if (v == 0) {
    static const int by_level[10] = {800, 650, 500, 400, 300, 500, 700, 600, 300, 250};
    const int level = manager_rules.league_level;
    v = level >= 2 && level <= 11 ? by_level[level - 2] : 1100;
  }
  const double x = (manager_rules.card_mode ? 1.25 : 1.5) - matchup_setting / 50.0;
  const int offense =
      pitcher_hand == HAND_RIGHT ? player_offensive_value_vsr(hitter) : player_offensive_value_vsl(hitter);
  return v * x < offense || p * x < player_power_vs(hitter, pitcher_hand) ||
         c * x <= player_contact_vs(hitter, pitcher_hand);
}

bool GAME::wants_matchup_reliever(int side)
{
  if (side != 0 && side != 1)
    return false;
  const INGAME_MANAGER_RULES& rules = manager_rules;
  if (rules.use_of_relievers <= 1)
    return false;
  const int lr = strategy_byte(get_team_strategy_record(side), STRATEGY_LR_PITCHING);
  const int imp = get_importance(side);
  const int inning = get_inning();
  if (inning < 7 - (lr < 1 ? 0 : (lr + 1) / 2) - imp)
    return false;
  const double lev = leverage_before_play;
  const int on = count_runners();
  if (!is_tied() && lev >= 2.0 && !is_score_within(imp / 2 + on + 2))
    return false;
  if (!(lev > 0.8))
    return false;
  const int depth = get_bullpen_depth(side);
  if (depth > imp / 2 + 1)
    return false;
  PLAYER* now = get_current_pitcher(side);
  const int h = get_batter_bats(batting_team);
  if (!now || (h != HAND_RIGHT && h != HAND_LEFT))
    return false;
  const TEAM* club = get_team(side);
  const int32 club_id = club ? club->team_id : 0;
  const int now_throws = player_throws(now);
  if (h == now_throws) {
    if (now_throws == HAND_LEFT || has_game_flag(now, GAME_FLAG_SPECIALIST_ENTRY) ||
        get_pitcher_strategy(now, club_id).primary_role > ROLE_MIDDLE_RELIEF)
      return false;
  }

  int o;
  if (rules.rp_min > 1) {
    int threats = 0;
    for (int i = 0; i < rules.rp_min; ++i)
      if (hitter_threatens(h, i, lr))
        ++threats;
    if (threats > rules.rp_min / 2)
      return false;
    o = get_upcoming_batters_side(batting_team, rules.rp_min) == h ? lr + 2 : lr - threats - 2;
  } else {
    if (!hitter_threatens(now_throws, 0, lr))
      return false;
    o = lr;
  }

  // The usage options that name the batter's hand, and the pitcher's hand.
  const int same_usage = h == HAND_RIGHT ? USAGE_NORMAL : USAGE_LESS_OFTEN;
  const int other_usage = h == HAND_RIGHT ? USAGE_LESS_OFTEN : USAGE_NORMAL;
  const bool starters_relieve = club && club->starters_may_relieve;
  // Kept per thread: the test can run before every batter.
  thread_local std::vector<ROLE_CANDIDATE> candidates;
  candidates.clear();
  for (int i = 0; i < sides[side].game_roster.count; ++i) {
    auto* player = static_cast<PLAYER*>(sides[side].game_roster.get(i));
    if (!player || player == now || !is_pitcher_available(player, side, false, true, imp, false))
      continue;
    if (!starters_relieve && is_rotation_starter(side, player))
      continue;
    const PITCHER_STRATEGY s = get_pitcher_strategy(player, club_id);
    const int throws = player_throws(player);
    bool fits;
    if (s.primary_role == ROLE_SPECIALIST) {
      fits = s.usage_option == same_usage ||
             (throws == h && ((s.usage_option == other_usage && s.secondary_role == ROLE_SPECIALIST) ||
                              ((s.usage_option == USAGE_MORE_OFTEN || s.usage_option == USAGE_AVOID_HIGH_LEVERAGE) &&
                               (usage_option_allows(s.usage_option) || s.secondary_role == ROLE_SPECIALIST))));
    } else {
      fits = throws == h && s.secondary_role == ROLE_SPECIALIST;
    }
    if (!fits)
      continue;
    const GAME_PLAYER_STATE* state = find_player_state(player);
    if (state && state->needs_rest && state->condition_at_start < 45 - 10 * imp)
      continue;
    candidates.push_back({player, s});
  }
  stable_sort_small(candidates, [h](const ROLE_CANDIDATE& x, const ROLE_CANDIDATE& y) {
    const int vx = player_pitching_value_vs(x.player, h);
    const int vy = player_pitching_value_vs(y.player, h);
    if (vx != vy)
      return vx > vy;
    return player_id_of(x.player) < player_id_of(y.player);
  });

  const int slot = std::max(0, static_cast<int>(batting_order_slot[batting_team])) % 9;
  const PLAYER* hitter = lookup_player(sides[batting_team].batting_order[slot].player_id);
  for (const ROLE_CANDIDATE& c : candidates) {
    int a = o + (depth <= 0 ? 1 : 0) + (lev >= 2.0 ? 1 : 0) + (imp > 0 ? 1 : 0) + rules.use_of_relievers;
    if (c.strategy.primary_role == ROLE_SPECIALIST && c.strategy.secondary_role == ROLE_NONE)
      a = static_cast<int>(a + (lev + 1) * std::max(o, 0) * 0.5 + 2);
    a = std::clamp(a, -15, 15);
    int value_now = player_pitching_value_vs(now, h);
    const int vsl = player_offensive_value_vsl(hitter);
    const int vsr = player_offensive_value_vsr(hitter);
    if (hitter && player_throws(c.player) != now_throws && vsl > 0 && vsr > 0) {
      const int g = std::max(0, now_throws == HAND_LEFT ? vsl - vsr : vsr - vsl);
      value_now -= std::min(g, value_now / 4);
    }
    const double d = std::round(((10 - a) * 0.035 / ((lev + 1) * 0.5) + 1) * value_now);
    if (d < player_pitching_value_vs(c.player, h)) {
      set_game_flag(c.player, GAME_FLAG_SPECIALIST_ENTRY, true);
      planned_pitcher = c.player;
      return true;
    }
  }
  return false;
}
