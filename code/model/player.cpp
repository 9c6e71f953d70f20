#include "player.h"

#include "contract_offer.h"
#include "league.h"

void PLAYER::clear_team_links()
{
  team_id = 0;
  organization_id = 0;
  league_id = 0;
}

void PLAYER::update_popularity()
{
  if (unlisted)
    return;
}

void PLAYER::update_preferred_role()
{
  if (unlisted)
    return;
}

void PLAYER::clear_contract_offers()
{
  best_contract_offer_id = 0;
  for (int i = 0; i < contract_offers.count; ++i) {
    auto* offer = static_cast<CONTRACT_OFFER*>(contract_offers.get(i));
    if (offer)
      offer->void_flag = 1;
  }
  contract_offers.remove_all();
}

PLAYER* create_new_player(LEAGUE* league, int position)
{
  auto* player = new PLAYER;
  player->position = static_cast<uint8>(position);
  if (league)
    player->league_id = league->id;
  return player;
}
