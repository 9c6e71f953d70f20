#include "player.h"

#include "contract_offer.h"
#include "database_save_io.h"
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

bool player_card_mode_io = false;

namespace {
void transfer_player_fields(PLAYER& p, RECORD_FIELDS& f)
{
  p.transfer_person_fields(f);
  f.u8(p.dummy).u8(p.unlisted).i16(p.unlisted_year).u8(p.linked_copy).u8(p.link_kind);
  f.i32(p.linked_player_id).u8(p.position).i32(p.popularity).u8(p.preferred_role);
  f.text(p.card_id).text(p.historical_id).text(p.import_id_1).text(p.import_id_2);
  f.text(p.import_id_3).i32(p.best_contract_offer_id).u8(p.card_display).i32(p.draft_league_id);
}
}  // namespace

bool PLAYER::get_from_data_device(DATA_DEVICE* device)
{
  RECORD_FIELDS fields(device, false);
  transfer_player_fields(*this, fields);
  return fields.ok();
}

bool PLAYER::put_to_data_device(DATA_DEVICE* device)
{
  RECORD_FIELDS fields(device, true);
  transfer_player_fields(*this, fields);
  return fields.ok();
}
