// RECORD_FIELDS: one routine that both reads and writes a record's fields,
// so that a record's reader and writer cannot drift apart. A record's
// get_from_data_device / put_to_data_device each run its transfer routine
// with a RECORD_FIELDS of the matching direction; the first failed value
// operation stops every later one and makes ok() false.
#pragma once

#include "calendar_date.h"
#include "data_device.h"
#include "ruft_string.h"
#include "ruft_types.h"

class RECORD_FIELDS {
 public:
  RECORD_FIELDS(DATA_DEVICE* on_device, bool write) : device(on_device), writing(write) {}

  bool is_writing() const { return writing; }
  bool ok() const { return good; }

  // Integer fields of any width are stored in the step's width: writing
  // keeps the value's low bits, reading widens into the field.
  template <typename T>
  RECORD_FIELDS& u8(T& value)
  {
    return stored_as<uint8>(value);
  }
  template <typename T>
  RECORD_FIELDS& i16(T& value)
  {
    return stored_as<int16>(value);
  }
  template <typename T>
  RECORD_FIELDS& i32(T& value)
  {
    return stored_as<int32>(value);
  }
  // An int32 list count of items stored in at least min_bytes bytes each: a
  // negative one read back, or one the remaining data cannot hold, is
  // damage, which sets the device's error flag and stops the transfer.
  RECORD_FIELDS& list_count(int32& value, int64 min_bytes = 1)
  {
    i32(value);
    if (good && !writing && !device->can_hold(value, min_bytes))
      good = false;
    return *this;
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
    return *this;
  }
  // Bytes an old form carried and the record no longer keeps; writes nothing.
  RECORD_FIELDS& skip(int bytes)
  {
    uint8 scratch = 0;
    for (int i = 0; i < bytes && good && !writing; ++i)
      good = device->get_8bit(scratch);
    return *this;
  }
  RECORD_FIELDS& f64(double& value)
  {
    if (good)
      good = writing ? device->put_double(value) : device->get_double(value);
    return *this;
  }
  RECORD_FIELDS& i64(int64& value)
  {
    if (good)
      good = writing ? device->put_64bit(value) : device->get_64bit(value);
    return *this;
  }
  template <typename T, int N>
  RECORD_FIELDS& i32_array(T (&values)[N])
  {
    for (T& value : values)
      i32(value);
    return *this;
  }
  template <typename T, int N>
  RECORD_FIELDS& u8_array(T (&values)[N])
  {
    for (T& value : values)
      u8(value);
    return *this;
  }
  RECORD_FIELDS& text(RUFT_STRING& value)
  {
    if (good)
      good = writing ? value.put_to_data_device(device) : value.get_from_data_device(device);
    return *this;
  }
  // The date's own stored form.
  RECORD_FIELDS& date(CALENDAR_DATE& value)
  {
    if (good)
      good = writing ? value.put_to_data_device(device) : value.get_from_data_device(device);
    return *this;
  }
  RECORD_FIELDS& colour_value(colour& value)
  {
    if (good)
      good = writing ? device->put_colour(value) : device->get_colour(value);
    return *this;
  }
  // A nested record (its own reader or writer).
  RECORD_FIELDS& record(DATA_DEVICE_CLIENT& value)
  {
    if (good)
      good = writing ? value.put_to_data_device(device) : value.get_from_data_device(device);
    return *this;
  }

 private:
  template <typename S, typename T>
  RECORD_FIELDS& stored_as(T& value)
  {
    if (!good)
      return *this;
    if (writing) {
      const S stored = static_cast<S>(value);
      if constexpr (sizeof(S) == 1)
        good = device->put_8bit(stored);
      else if constexpr (sizeof(S) == 2)
        good = device->put_16bit(stored);
      else
        good = device->put_32bit(stored);
    } else {
      S stored = 0;
      if constexpr (sizeof(S) == 1)
        good = device->get_8bit(stored);
      else if constexpr (sizeof(S) == 2)
        good = device->get_16bit(stored);
      else
        good = device->get_32bit(stored);
      if (good)
        value = static_cast<T>(stored);
    }
    return *this;
  }

  DATA_DEVICE* device;
  bool writing;
  bool good = true;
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

// Defines CLASS::get_from_data_device and CLASS::put_to_data_device as the
// two directions of TRANSFER(CLASS&, RECORD_FIELDS&).
#define DEFINE_RECORD_TRANSFER_IO(CLASS, TRANSFER)                   \
  bool CLASS::get_from_data_device(DATA_DEVICE* device)              \
  {                                                                  \
    return run_record_transfer(*this, device, false, TRANSFER);      \
  }                                                                  \
  bool CLASS::put_to_data_device(DATA_DEVICE* device)                \
  {                                                                  \
    return run_record_transfer(*this, device, true, TRANSFER);       \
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
