// CONTRACT_OFFER: a contract offer made to a player.
#pragma once

#include "calendar_date.h"
#include "data_device.h"
#include "ruft_types.h"

class CONTRACT_OFFER : public DATA_DEVICE_CLIENT {
 public:
  ~CONTRACT_OFFER() override = default;
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;

  int32 id = 0;
  int32 player_id = 0;
  uint8 void_flag = 0;  // withdrawn; its slot may be reused
  int32 team_id = 0;
  int16 season_year = 0;
  CALENDAR_DATE date{0, 0, 0};
  uint8 extension = 0;  // made to a player under contract
  uint8 kept_open = 0;  // stays valid up to 180 days
  // Terms the consistency pass checks; the contracts code stores them.
  uint8 is_major = 0;
  uint8 years = 0;
};
