// PARK: stored form.
#include "park.h"

#include "database_save_io.h"

namespace {
void transfer_fields(PARK& r, RECORD_FIELDS& f)
{
  f.i32(r.id).u8(r.deleted).text(r.name).i32(r.city_id).i32(r.park_number).u8(r.defaults_set);
}
}  // namespace

bool PARK::get_from_data_device(DATA_DEVICE* device)
{
  RECORD_FIELDS fields(device, false);
  transfer_fields(*this, fields);
  return fields.ok();
}

bool PARK::put_to_data_device(DATA_DEVICE* device)
{
  RECORD_FIELDS fields(device, true);
  transfer_fields(*this, fields);
  return fields.ok();
}
