// PLAYER: a player (base PERSON). This holds what the database core reads
// and sets; the player record's own code grows this class.
#pragma once

#include "person.h"
#include "ptrarray.h"

class CONTRACT_OFFER;
class LEAGUE;

class PLAYER : public PERSON {
 public:
  PLAYER() { person_type = PERSON_TYPE_PLAYER; }
  ~PLAYER() override = default;

  // Takes him off his team: team, organisation and league ids cleared.
  void clear_team_links();
  // Popularity and preferred role; an unlisted player keeps his last values.
  void update_popularity();
  void update_preferred_role();
  // Clears the best-offer id, voids every offer of his list and empties it.
  void clear_contract_offers();
  bool is_linked_copy() const { return linked_copy != 0; }
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;

  uint8 dummy = 0;            // card-mode card player, temporary player, discarded by the loader
  uint8 unlisted = 0;
  int16 unlisted_year = 0;
  uint8 linked_copy = 0;
  uint8 link_kind = 0;
  int32 linked_player_id = 0;
  uint8 position = 0;
  int32 popularity = 0;
  uint8 preferred_role = 0;
  RUFT_STRING card_id;
  RUFT_STRING historical_id;
  RUFT_STRING import_id_1;
  RUFT_STRING import_id_2;
  RUFT_STRING import_id_3;
  int32 best_contract_offer_id = 0;
  uint8 card_display = 0;     // shown as a card (card-mode players)
  int32 draft_league_id = 0;
  PTRARRAY contract_offers;  // CONTRACT_OFFER*, not owned
};

// Set while a card-mode game is saved or read (the player writer and reader
// look at it).
extern bool player_card_mode_io;

// A new player for the league and position (null league: none). Player
// generation fills in ratings and names; here he gets the position.
PLAYER* create_new_player(LEAGUE* league, int position);
