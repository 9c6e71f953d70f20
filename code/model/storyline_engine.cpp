// STORYLINE: stored form; STORYLINE_ENGINE: its storyline list.
#include "storyline_engine.h"

#include "record_transfer.h"

namespace {
void transfer_fields(STORYLINE& r, RECORD_FIELDS& f)
{
  f.i32(r.id).text(r.name).u8(r.excluded).i32(r.times_used);
}
}  // namespace

bool STORYLINE::get_from_data_device(DATA_DEVICE* device)
{
  return transfer_record(device, false, *this, transfer_fields);
}

bool STORYLINE::put_to_data_device(DATA_DEVICE* device)
{
  return transfer_record(device, true, *this, transfer_fields);
}

void STORYLINE_ENGINE::clear_storylines()
{
  for (int i = 0; i < storylines.count; ++i)
    delete static_cast<STORYLINE*>(storylines.get(i));
  storylines.remove_all();
}
