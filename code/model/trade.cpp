// TRADE and TRADE_LOG: stored forms.
#include "trade.h"

#include "record_transfer.h"

namespace {
void transfer_fields(TRADE& r, RECORD_FIELDS& f)
{
  f.i32(r.id).i32(r.team1_id).i32(r.team2_id).i32_array(r.players1).i32_array(r.players2);
  f.date(r.date).u8(r.pending).u8(r.offered).u8(r.human_team).u8(r.invalid).u8(r.deleted);
}
}  // namespace

RECORD_IO_FROM_FIELDS(TRADE, transfer_fields)

namespace {
void transfer_log_fields(TRADE_LOG& r, RECORD_FIELDS& f)
{
  f.i32(r.trade_id).date(r.date);
}
}  // namespace

RECORD_IO_FROM_FIELDS(TRADE_LOG, transfer_log_fields)
