// WEATHER: one weather table. The reference-data code grows this class.
#pragma once

#include "data_device.h"
#include "ruft_types.h"

class WEATHER : public DATA_DEVICE_CLIENT {
 public:
  ~WEATHER() override = default;
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;

  int32 city_id = 0;
};
