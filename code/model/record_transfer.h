// A record's reader and writer in one: both run the record's single field
// routine, reading or writing, so the stored form is written down once.
#pragma once

#include "database_save_io.h"

// Runs fields(record, f) over device in the given direction; true when every
// field went through. The device's error flag is left to the caller (see
// transfer_result).
template <typename R>
bool transfer_record(DATA_DEVICE* device, bool writing, R& record, void (*fields)(R&, RECORD_FIELDS&))
{
  if (!device)
    return false;
  RECORD_FIELDS f(device, writing);
  fields(record, f);
  return f.ok();
}

// Defines TYPE's get_from_data_device and put_to_data_device as its one field
// routine FIELDS (void FIELDS(TYPE&, RECORD_FIELDS&)) run each way.
#define RECORD_IO_FROM_FIELDS(TYPE, FIELDS)                                 \
  bool TYPE::get_from_data_device(DATA_DEVICE* device)                      \
  {                                                                         \
    return transfer_record(device, false, *this, FIELDS);                   \
  }                                                                         \
  bool TYPE::put_to_data_device(DATA_DEVICE* device)                        \
  {                                                                         \
    return transfer_record(device, true, *this, FIELDS);                    \
  }

// The same, a failed transfer also setting the device's error flag.
#define RECORD_IO_FROM_FIELDS_FLAGGED(TYPE, FIELDS)                         \
  bool TYPE::get_from_data_device(DATA_DEVICE* device)                      \
  {                                                                         \
    return run_record_transfer(*this, device, false, FIELDS);               \
  }                                                                         \
  bool TYPE::put_to_data_device(DATA_DEVICE* device)                        \
  {                                                                         \
    return run_record_transfer(*this, device, true, FIELDS);                \
  }

// For a record whose stored form depends on a file version: defines TYPE's
// read_version, get_from_data_device (at the version in force, IN_FORCE) and
// put_to_data_device (at WRITTEN) over its one routine
// bool TRANSFER(TYPE&, DATA_DEVICE*, bool writing, int32 version).
#define RECORD_IO_AT_VERSION(TYPE, TRANSFER, IN_FORCE, WRITTEN)             \
  bool TYPE::read_version(DATA_DEVICE* device, int32 version)               \
  {                                                                         \
    return TRANSFER(*this, device, false, version);                         \
  }                                                                         \
  bool TYPE::get_from_data_device(DATA_DEVICE* device)                      \
  {                                                                         \
    return read_version(device, IN_FORCE);                                  \
  }                                                                         \
  bool TYPE::put_to_data_device(DATA_DEVICE* device)                        \
  {                                                                         \
    return TRANSFER(*this, device, true, WRITTEN);                          \
  }
