#include "world.h"

#include "league.h"

WORLD::~WORLD()
{
  for (int i = 0; i < leagues.count; ++i)
    delete static_cast<LEAGUE*>(leagues.get(i));
  leagues.remove_all();
  for (int i = 0; i < nations.count; ++i)
    delete static_cast<NATION*>(nations.get(i));
  nations.remove_all();
}

LEAGUE* WORLD::get_league(int32 id) const
{
  if (id <= 0)
    return nullptr;
  for (int i = 0; i < leagues.count; ++i) {
    auto* league = static_cast<LEAGUE*>(leagues.get(i));
    if (league && league->id == id)
      return league;
  }
  return nullptr;
}

LEAGUE* WORLD::find_tournament(int32 id) const
{
  LEAGUE* league = get_league(id);
  return league && league->is_tournament ? league : nullptr;
}
