// CONTRACT_OFFER: a contract offer. The fields the database core uses; the
// contracts code grows this class.
#pragma once

#include "ruft_types.h"

class CONTRACT_OFFER {
 public:
  virtual ~CONTRACT_OFFER() = default;
  int32 id = 0;
  int32 player_id = 0;
  uint8 void_flag = 0;  // withdrawn; its slot may be reused
};
