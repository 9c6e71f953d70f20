// PARK: a ballpark, and PARK_MODEL: a 3D park model in use. The fields the
// database core uses; the parks code grows these classes.
#pragma once

#include "data_device.h"
#include "ruft_string.h"
#include "ruft_types.h"

class PARK : public DATA_DEVICE_CLIENT {
 public:
  ~PARK() override = default;
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;
  // The default values of a park that has none stored yet.
  void init_defaults() { defaults_set = 1; }
  int32 id = 0;
  uint8 deleted = 0;
  RUFT_STRING name;
  int32 city_id = 0;
  int32 park_number = 0;
  uint8 defaults_set = 0;

  // Climate and capacity (weather.cpp)
  // Not yet part of the stored form; WEATHER::copy_to_park fills the climate.
  uint8 type = 0;  // 0 open ballpark, 1 dome, 2 retractable roof
  int16 temperature[12] = {};
  int16 rain[12] = {};
  int16 wind = 0;
  int8 wind_direction = 0;  // 0-7
  int32 capacity = 0;
  // End of the climate block.
};

class PARK_MODEL {
 public:
  virtual ~PARK_MODEL() = default;
  RUFT_STRING name;
};
