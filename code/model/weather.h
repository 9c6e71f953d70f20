// WEATHER: one weather table. The reference-data code grows this class.
#pragma once

#include "ruft_types.h"

class WEATHER {
 public:
  virtual ~WEATHER() = default;
  int32 city_id = 0;
};
