// HUMAN_MANAGER: stored form.
#include "human_manager.h"

#include "record_transfer.h"

namespace {
void transfer_fields(HUMAN_MANAGER& r, RECORD_FIELDS& f)
{
  r.transfer_person_fields(f);
  f.u8(r.commissioner).u8(r.role).u8(r.password_set).u8(r.new_manager).text(r.identifier);
}
}  // namespace

RECORD_IO_FROM_FIELDS(HUMAN_MANAGER, transfer_fields)
