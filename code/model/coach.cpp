// COACH: stored form.
#include "coach.h"

#include "record_transfer.h"

namespace {
void transfer_fields(COACH& r, RECORD_FIELDS& f)
{
  r.transfer_person_fields(f);
  f.u8(r.position).u8(r.occupation);
}
}  // namespace

RECORD_IO_FROM_FIELDS(COACH, transfer_fields)
