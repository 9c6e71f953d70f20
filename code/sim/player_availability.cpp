// Whether a player may be used in a game: the one availability rule that
// lineups, pitcher searches and substitutions share.
#include <algorithm>

#include "game.h"
#include "game_lineups.h"
#include "ingame_manager.h"
#include "player.h"
#include "starting_pitchers.h"
#include "team.h"

bool (*GAME::available_at_position_hook)(const GAME*, int, const PLAYER*, int, bool, bool, int, bool) = nullptr;

bool GAME::is_available_at_position(int team, const PLAYER* player, int position, bool rest_rule, bool injury_check,
                                    int importance_value, bool bench_override) const
{
  if (!player)
    return false;
  if (available_at_position_hook)
    return available_at_position_hook(this, team, player, position, rest_rule, injury_check, importance_value,
                                      bench_override);
  if (player->is_deleted())
    return false;
  if (has_game_flag(player, GAME_FLAG_USED_IN_GAME))
    return false;
  if (std::any_of(std::begin(pitchers_used), std::end(pitchers_used),
                  [&](const PTRARRAY& used) { return used.index_of(const_cast<PLAYER*>(player)) >= 0; }))
    return false;
  if (player->is_suspended && manager_rules.phase != 1)
    return false;
  // With the check an injury beyond day-to-day keeps him out; day-to-day
  // ones pass here (their rules by importance are the player record's).
  if (injury_check && player_has_serious_injury(player))
    return false;
  if (rest_rule) {
    const GAME_PLAYER_STATE* state = find_player_state(player);
    if (position == 1 && state && state->needs_rest)
      return false;
    if (position != 1 && batter_fatigue_class(lineup::freshness(this, player)) >= FATIGUE_EXHAUSTED)
      return false;
  }
  const TEAM* club = get_team(team);
  const PITCHER_STRATEGY own = get_pitcher_strategy(player, club ? club->team_id : 0);
  if (own.bench_days > 0 && !(bench_override && (!rest_rule || !player_has_injury(player))))
    return false;
  return true;
}
