// DATA_FIELDS: the field transfer of the lower libraries' records (see
// field_transfer.h).
#pragma once

#include "field_transfer.h"

class DATA_FIELDS : public FIELD_TRANSFER<DATA_FIELDS> {
 public:
  using FIELD_TRANSFER::FIELD_TRANSFER;
};
