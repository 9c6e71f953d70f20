// HUMAN_MANAGER: stored form.
#include "human_manager.h"

#include "database_save_io.h"

namespace {
void transfer_fields(HUMAN_MANAGER& r, RECORD_FIELDS& f)
{
  r.transfer_person_fields(f);
  f.u8(r.commissioner).u8(r.role).u8(r.password_set).u8(r.new_manager).text(r.identifier);
}
}  // namespace

bool HUMAN_MANAGER::get_from_data_device(DATA_DEVICE* device)
{
  RECORD_FIELDS fields(device, false);
  transfer_fields(*this, fields);
  return fields.ok();
}

bool HUMAN_MANAGER::put_to_data_device(DATA_DEVICE* device)
{
  RECORD_FIELDS fields(device, true);
  transfer_fields(*this, fields);
  return fields.ok();
}
