// STORYLINE: stored form; STORYLINE_ENGINE: its storyline list.
#include "storyline_engine.h"

#include "database_save_io.h"

namespace {
void transfer_fields(STORYLINE& r, RECORD_FIELDS& f)
{
  f.i32(r.id).text(r.name).u8(r.excluded).i32(r.times_used);
}
}  // namespace

bool STORYLINE::get_from_data_device(DATA_DEVICE* device)
{
  RECORD_FIELDS fields(device, false);
  transfer_fields(*this, fields);
  return fields.ok();
}

bool STORYLINE::put_to_data_device(DATA_DEVICE* device)
{
  RECORD_FIELDS fields(device, true);
  transfer_fields(*this, fields);
  return fields.ok();
}

void STORYLINE_ENGINE::clear_storylines()
{
  for (int i = 0; i < storylines.count; ++i)
    delete static_cast<STORYLINE*>(storylines.get(i));
  storylines.remove_all();
}
