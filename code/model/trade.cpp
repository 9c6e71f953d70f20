// TRADE and TRADE_LOG: stored forms.
#include "trade.h"

#include "database_save_io.h"

namespace {
void transfer_fields(TRADE& r, RECORD_FIELDS& f)
{
  f.i32(r.id).i32(r.team1_id).i32(r.team2_id).i32_array(r.players1).i32_array(r.players2);
  f.date(r.date).u8(r.pending).u8(r.offered).u8(r.human_team).u8(r.invalid).u8(r.deleted);
}
}  // namespace

bool TRADE::get_from_data_device(DATA_DEVICE* device)
{
  RECORD_FIELDS fields(device, false);
  transfer_fields(*this, fields);
  return fields.ok();
}

bool TRADE::put_to_data_device(DATA_DEVICE* device)
{
  RECORD_FIELDS fields(device, true);
  transfer_fields(*this, fields);
  return fields.ok();
}

bool TRADE_LOG::get_from_data_device(DATA_DEVICE* device)
{
  RECORD_FIELDS fields(device, false);
  fields.i32(trade_id).date(date);
  return fields.ok();
}

bool TRADE_LOG::put_to_data_device(DATA_DEVICE* device)
{
  RECORD_FIELDS fields(device, true);
  fields.i32(trade_id).date(date);
  return fields.ok();
}
