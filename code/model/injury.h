// INJURY_TYPE: one entry of the catalogue of injury types, and
// OFF_FIELD_INJURY: an off-field incident. The reference-data code grows
// these classes.
#pragma once

#include "ruft_string.h"
#include "ruft_types.h"

class INJURY_TYPE {
 public:
  virtual ~INJURY_TYPE() = default;
  int32 id = 0;
  RUFT_STRING name;
  int32 min_age = 0;
  int32 max_age = 0;
  int32 frequency = 0;
  uint8 areas[5] = {};  // body-area flags 1-5
  uint8 any_age = 0;
  uint8 recurrence = 0;  // 0 never, 1 sometimes, 2 always
  uint8 kind = 0;        // kind 11 is never drawn
  int32 day_to_day_effect = 0;  // 0: never day-to-day
};

class OFF_FIELD_INJURY {
 public:
  virtual ~OFF_FIELD_INJURY() = default;
  int8 code = 0;
  bool restricted = false;
  int16 first_year = 0;  // 0 = any year
  RUFT_STRING text;
};
