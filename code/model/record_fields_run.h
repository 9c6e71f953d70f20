// Runs a record's field routine (one routine that reads and writes, over a
// RECORD_FIELDS) in one direction, for the record's get_from_data_device and
// put_to_data_device; true when every field moved.
#pragma once

#include "database_save_io.h"

template <typename RECORD>
bool run_record_fields(DATA_DEVICE* device, bool writing, RECORD& record,
                       void (*routine)(RECORD&, RECORD_FIELDS&))
{
  RECORD_FIELDS fields(device, writing);
  routine(record, fields);
  return fields.ok();
}
