// RECORD_FIELDS: the saved game's field transfer (field_transfer.h) with the
// steps of its records: checked list counts, old forms' skipped and widened
// fields, arrays, texts and dates.
#pragma once

#include "calendar_date.h"
#include "data_device.h"
#include "field_transfer.h"
#include "ruft_string.h"
#include "ruft_types.h"

class RECORD_FIELDS : public FIELD_TRANSFER<RECORD_FIELDS> {
 public:
  using FIELD_TRANSFER::FIELD_TRANSFER;

  // An int32 list count of items stored in at least min_bytes bytes each: a
  // negative one read back, or one the remaining data cannot hold, is
  // damage, which sets the device's error flag and stops the transfer.
  RECORD_FIELDS& list_count(int32& value, int64 min_bytes = 1)
  {
    i32(value);
    if (good && !writing && !device->can_hold(value, min_bytes))
      good = false;
    return self();
  }

  // A 16-bit field that the form still carries but nothing uses.
  RECORD_FIELDS& skip16()
  {
    int16 scratch = 0;
    return i16(scratch);
  }

  // An old 32-bit field read into a narrower one (low bits kept); writes nothing.
  template <typename T>
  RECORD_FIELDS& wide_i32(T& value)
  {
    int32 v = 0;
    if (good && !writing && (good = device->get_32bit(v)))
      value = static_cast<T>(v);
    return self();
  }

  // Bytes an old form carried and the record no longer keeps; writes nothing.
  RECORD_FIELDS& skip(int bytes)
  {
    uint8 scratch = 0;
    for (int i = 0; i < bytes && good && !writing; ++i)
      good = device->get_8bit(scratch);
    return self();
  }

  RECORD_FIELDS& i64(int64& value)
  {
    if (good)
      good = writing ? device->put_64bit(value) : device->get_64bit(value);
    return self();
  }

  template <typename T, int N>
  RECORD_FIELDS& i32_array(T (&values)[N])
  {
    for (int i = 0; i < N && good; ++i)
      i32(values[i]);
    return self();
  }

  template <typename T, int N>
  RECORD_FIELDS& u8_array(T (&values)[N])
  {
    for (int i = 0; i < N && good; ++i)
      u8(values[i]);
    return self();
  }

  RECORD_FIELDS& text(RUFT_STRING& value)
  {
    if (good)
      good = writing ? value.put_to_data_device(device) : value.get_from_data_device(device);
    return self();
  }

  // The date's own stored form.
  RECORD_FIELDS& date(CALENDAR_DATE& value)
  {
    if (good)
      good = writing ? value.put_to_data_device(device) : value.get_from_data_device(device);
    return self();
  }
};

// Ends a record transfer: a failed one leaves the device's error flag set.
inline bool transfer_result(DATA_DEVICE* device, bool ok)
{
  if (!ok)
    device->set_error(true);
  return ok;
}

// A nested record transferred at a version chosen by its parent record (the
// record offers read_version / write_version), for RECORD_FIELDS::record.
template <typename T>
class RECORD_AT_VERSION : public DATA_DEVICE_CLIENT {
 public:
  RECORD_AT_VERSION(T& record, int32 version) : r(record), v(version) {}
  bool get_from_data_device(DATA_DEVICE* device) override { return r.read_version(device, v); }
  bool put_to_data_device(DATA_DEVICE* device) override { return r.write_version(device, v); }

 private:
  T& r;
  int32 v;
};

// The shared body of a record's reader and writer: runs the record's one
// transfer routine, transfer(record, fields[, version]), in the direction
// asked; a failed transfer leaves the device's error flag set.
template <typename RECORD, typename TRANSFER, typename... VERSION>
bool run_record_transfer(RECORD& record, DATA_DEVICE* device, bool writing, TRANSFER transfer,
                         VERSION... version)
{
  if (!device)
    return false;
  RECORD_FIELDS fields(device, writing);
  transfer(record, fields, version...);
  return transfer_result(device, fields.ok());
}

// Defines CLASS::read_version and CLASS::write_version as the two
// directions of TRANSFER(CLASS&, RECORD_FIELDS&, int32 version).
#define DEFINE_RECORD_TRANSFER_VERSION_IO(CLASS, TRANSFER)                    \
  bool CLASS::read_version(DATA_DEVICE* device, int32 version)                \
  {                                                                           \
    return run_record_transfer(*this, device, false, TRANSFER, version);      \
  }                                                                           \
  bool CLASS::write_version(DATA_DEVICE* device, int32 version)               \
  {                                                                           \
    return run_record_transfer(*this, device, true, TRANSFER, version);       \
  }
