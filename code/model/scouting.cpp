#include "scouting.h"

void SCOUTING_REPORT::init(int32 player, int32 scout)
{
  player_id = player;
  scout_id = scout;
  team_id = 0;
}

void SCOUTING_SET::add(SCOUTING_REPORT* report)
{
  if (!report)
    return;
  auto [it, inserted] = reports.emplace(report->player_id, report);
  if (!inserted && it->second != report) {
    delete it->second;
    it->second = report;
  }
}

SCOUTING_REPORT* SCOUTING_SET::find(int32 player_id) const
{
  auto it = reports.find(player_id);
  return it == reports.end() ? nullptr : it->second;
}

void SCOUTING_SET::remove_player(int32 player_id)
{
  auto it = reports.find(player_id);
  if (it == reports.end())
    return;
  delete it->second;
  reports.erase(it);
}

void SCOUTING_SET::clear()
{
  for (auto& entry : reports)
    delete entry.second;
  reports.clear();
}
