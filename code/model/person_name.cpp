// PERSON_NAME: stored form.
#include "person_name.h"

#include "database_save_io.h"

namespace {
void transfer_fields(PERSON_NAME& r, RECORD_FIELDS& f)
{
  f.i32(r.id).text(r.base_spelling).text(r.local_spelling).u8(r.first_name).u8(r.nickname);
  f.u8(r.not_random);
}
}  // namespace

bool PERSON_NAME::get_from_data_device(DATA_DEVICE* device)
{
  RECORD_FIELDS fields(device, false);
  transfer_fields(*this, fields);
  return fields.ok();
}

bool PERSON_NAME::put_to_data_device(DATA_DEVICE* device)
{
  RECORD_FIELDS fields(device, true);
  transfer_fields(*this, fields);
  return fields.ok();
}
