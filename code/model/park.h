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

  // Field dimensions and diagrams (the play engine reads them)
  // Not yet part of the stored form. Sectors run 0 (left-field line) ..
  // 6 (right-field line).
  int16 fence_distance[7] = {330, 370, 390, 400, 390, 370, 330};  // feet
  int16 wall_height[7] = {10, 10, 10, 10, 10, 10, 10};            // feet
  // The park drawings of the game page: per diagram an x and a y (screen
  // units, y growing downward) for each location code 0..99; 78 is home
  // plate, 79..85 the fence points of sectors 0..6. The first
  // diagram_count diagrams are filled; diagram 2 is the tall one.
  struct DIAGRAM_POINT {
    int16 x = 0;
    int16 y = 0;
  };
  static constexpr int DIAGRAM_COUNT = 4;
  static constexpr int DIAGRAM_POINTS = 100;
  DIAGRAM_POINT diagrams[DIAGRAM_COUNT][DIAGRAM_POINTS] = {};
  uint8 diagram_count = 0;
  // A deep outfield location for a triple, weighted by the fence distances
  // (a draw of the calling thread's generator); -1 when none is chosen.
  int pick_triple_location() const;
  // End of the field dimensions block.
};

class PARK_MODEL {
 public:
  virtual ~PARK_MODEL() = default;
  RUFT_STRING name;
};
