#include "team_save_preparation.h"

#include <vector>

#include "database.h"
#include "player.h"
#include "team.h"

namespace {

void drop_reports_of_deleted_players(TEAM* team)
{
  DATABASE* db = current_database;
  std::vector<int32> gone;
  for (auto& entry : team->scouting_set.get_reports()) {
    PLAYER* player = db ? db->get_player_by_id(entry.first) : nullptr;
    if (player && player->is_deleted())
      gone.push_back(entry.first);
  }
  for (int32 player_id : gone)
    team->scouting_set.remove_player(player_id);
}

}  // namespace

void prepare_team_for_save(TEAM* team)
{
  if (!team)
    return;
  for (RUFT_STRING* text : {&team->pending_team_major_transactions, &team->pending_team_minor_transactions,
                            &team->pending_league_minor_transactions, &team->pending_league_major_transactions})
    text->clear();
  team->prune_team_stats();
  drop_reports_of_deleted_players(team);
  team->prune_daily_lineups();
  team->rebuild_placeholder_logo_name();
}

void prepare_teams_for_save(DATABASE* db)
{
  if (!db)
    return;
  for (int i = 0; i < db->teams.count; ++i)
    prepare_team_for_save(static_cast<TEAM*>(db->teams.get(i)));
}
