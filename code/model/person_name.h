// PERSON_NAME: a first name or last name of the name table. The
// reference-data code grows this class.
#pragma once

#include "data_device.h"
#include "ruft_string.h"
#include "ruft_types.h"

class PERSON_NAME : public DATA_DEVICE_CLIENT {
 public:
  ~PERSON_NAME() override = default;
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;

  int32 id = 0;
  RUFT_STRING base_spelling;
  RUFT_STRING local_spelling;
  uint8 first_name = 0;
  uint8 nickname = 0;
  uint8 not_random = 0;  // excluded from random draws
};
