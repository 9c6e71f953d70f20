// PARK: a ballpark, and PARK_MODEL: a 3D park model in use. The fields the
// database core uses; the parks code grows these classes.
#pragma once

#include "ruft_string.h"
#include "ruft_types.h"

class PARK {
 public:
  virtual ~PARK() = default;
  int32 id = 0;
  uint8 deleted = 0;
  RUFT_STRING name;
  int32 city_id = 0;
  int32 park_number = 0;
};

class PARK_MODEL {
 public:
  virtual ~PARK_MODEL() = default;
  RUFT_STRING name;
};
