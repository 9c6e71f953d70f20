#include "league.h"

#include "database.h"
#include "team.h"

void LEAGUE::get_teams(PTRARRAY* list, bool clear_first, DATABASE* db, int sub_league) const
{
  (void)sub_league;
  if (!db)
    db = current_database;
  if (!list)
    return;
  if (clear_first)
    list->remove_all();
  if (!db)
    return;
  for (int i = 0; i < db->teams.count; ++i) {
    auto* team = static_cast<TEAM*>(db->teams.get(i));
    if (team && team->league_id == id)
      list->add(team);
  }
}
