// COACH: stored form.
#include "coach.h"

#include "database_save_io.h"

namespace {
void transfer_fields(COACH& r, RECORD_FIELDS& f)
{
  r.transfer_person_fields(f);
  f.u8(r.position).u8(r.occupation);
}
}  // namespace

bool COACH::get_from_data_device(DATA_DEVICE* device)
{
  RECORD_FIELDS fields(device, false);
  transfer_fields(*this, fields);
  return fields.ok();
}

bool COACH::put_to_data_device(DATA_DEVICE* device)
{
  RECORD_FIELDS fields(device, true);
  transfer_fields(*this, fields);
  return fields.ok();
}
