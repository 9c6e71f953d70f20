// WEATHER: stored form.
#include "weather.h"

#include "database_save_io.h"

namespace {
void transfer_fields(WEATHER& r, RECORD_FIELDS& f)
{
  f.i32(r.city_id);
}
}  // namespace

bool WEATHER::get_from_data_device(DATA_DEVICE* device)
{
  RECORD_FIELDS fields(device, false);
  transfer_fields(*this, fields);
  return fields.ok();
}

bool WEATHER::put_to_data_device(DATA_DEVICE* device)
{
  RECORD_FIELDS fields(device, true);
  transfer_fields(*this, fields);
  return fields.ok();
}
