// TRADE: a trade proposal or pending trade, and TRADE_LOG: a completed
// trade's record.
#pragma once

#include "calendar_date.h"
#include "data_device.h"
#include "ruft_types.h"

class TRADE : public DATA_DEVICE_CLIENT {
 public:
  ~TRADE() override = default;
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;

  // Both teams set and not marked invalid.
  bool is_valid() const { return !invalid && team1_id > 0 && team2_id > 0; }
  // At least one player on either side.
  bool has_items() const
  {
    for (int i = 0; i < 10; ++i)
      if (players1[i] != 0 || players2[i] != 0)
        return true;
    return false;
  }

  int32 id = 0;
  int32 team1_id = 0;
  int32 team2_id = 0;
  int32 players1[10] = {};  // first side's player ids
  int32 players2[10] = {};  // second side's player ids
  CALENDAR_DATE date{0, 0, 0};
  uint8 pending = 0;
  uint8 offered = 0;
  uint8 human_team = 0;
  uint8 invalid = 0;
  uint8 deleted = 0;
};

class TRADE_LOG : public DATA_DEVICE_CLIENT {
 public:
  ~TRADE_LOG() override = default;
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;

  int32 trade_id = 0;
  CALENDAR_DATE date{0, 0, 0};
};
