// HUMAN_MANAGER: a human user's manager (base PERSON). The fields the
// database core uses; the persons' code grows this class.
#pragma once

#include "person.h"

class HUMAN_MANAGER : public PERSON {
 public:
  HUMAN_MANAGER() { person_type = PERSON_TYPE_HUMAN_MANAGER; }
  ~HUMAN_MANAGER() override = default;
  // The league's commissioner.
  bool is_commish() const { return commissioner != 0; }
  uint8 commissioner = 0;
  uint8 role = 0;
  uint8 password_set = 0;
  uint8 new_manager = 0;
  RUFT_STRING identifier;
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;
};
