// COACH: a coach, scout or other staff member (base PERSON). The fields the
// database core uses; the persons' code grows this class.
#pragma once

#include "person.h"

class COACH : public PERSON {
 public:
  COACH() { person_type = PERSON_TYPE_COACH; }
  ~COACH() override = default;
  uint8 position = 0;    // coach kind 1-10
  uint8 occupation = 0;  // staff role code
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;
};
