// CONTRACT_OFFER: stored form.
#include "contract_offer.h"

#include "record_transfer.h"

namespace {
void transfer_fields(CONTRACT_OFFER& r, RECORD_FIELDS& f)
{
  f.i32(r.id).i32(r.player_id).u8(r.void_flag).i32(r.team_id).i16(r.season_year);
  f.date(r.date).u8(r.extension).u8(r.kept_open);
}
}  // namespace

RECORD_IO_FROM_FIELDS(CONTRACT_OFFER, transfer_fields)
