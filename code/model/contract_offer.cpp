// CONTRACT_OFFER: stored form.
#include "contract_offer.h"

#include "database_save_io.h"

namespace {
void transfer_fields(CONTRACT_OFFER& r, RECORD_FIELDS& f)
{
  f.i32(r.id).i32(r.player_id).u8(r.void_flag).i32(r.team_id).i16(r.season_year);
  f.date(r.date).u8(r.extension).u8(r.kept_open);
}
}  // namespace

bool CONTRACT_OFFER::get_from_data_device(DATA_DEVICE* device)
{
  RECORD_FIELDS fields(device, false);
  transfer_fields(*this, fields);
  return fields.ok();
}

bool CONTRACT_OFFER::put_to_data_device(DATA_DEVICE* device)
{
  RECORD_FIELDS fields(device, true);
  transfer_fields(*this, fields);
  return fields.ok();
}
