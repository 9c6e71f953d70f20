// FIELD_TRANSFER: one routine that both reads and writes a record's fields,
// so that a record's reader and writer cannot drift apart. A record's
// get_from_data_device / put_to_data_device each run its transfer routine
// with fields of the matching direction; the first failed step stops every
// later one and makes ok() false (the device's error flag tells what failed).
// SELF is the concrete field class, so that steps chain on it: DATA_FIELDS
// for the lower libraries' records, RECORD_FIELDS (the saved game's) adds
// its own steps.
#pragma once

#include "data_device.h"
#include "ruft_types.h"

template <typename SELF>
class FIELD_TRANSFER {
 public:
  FIELD_TRANSFER(DATA_DEVICE* on_device, bool write) : device(on_device), writing(write) {}

  bool is_writing() const { return writing; }
  bool ok() const { return good; }

  // Integer fields of any width are stored in the step's width: writing
  // keeps the value's low bits, reading widens into the field.
  template <typename T>
  SELF& u8(T& value)
  {
    return stored_as<uint8>(value);
  }
  template <typename T>
  SELF& i16(T& value)
  {
    return stored_as<int16>(value);
  }
  template <typename T>
  SELF& i32(T& value)
  {
    return stored_as<int32>(value);
  }
  SELF& f32(float& value)
  {
    if (good)
      good = writing ? device->put_float(value) : device->get_float(value);
    return self();
  }
  SELF& f64(double& value)
  {
    if (good)
      good = writing ? device->put_double(value) : device->get_double(value);
    return self();
  }
  SELF& u64(uint64& value)
  {
    if (good)
      good = writing ? device->put_64bit(value) : device->get_64bit(value);
    return self();
  }
  // An owned C text in the counted form; reading replaces the pointer
  // (the caller frees what it held before).
  SELF& counted_text(char*& value)
  {
    if (good)
      good = writing ? device->put_counted_string(value) : device->get_counted_string(&value);
    return self();
  }
  // A colour in its stored form (red and blue exchanged).
  SELF& colour_value(colour& value)
  {
    if (good)
      good = writing ? device->put_colour(value) : device->get_colour(value);
    return self();
  }
  // A nested record (its own reader or writer).
  SELF& record(DATA_DEVICE_CLIENT& value)
  {
    if (good)
      good = writing ? value.put_to_data_device(device) : value.get_from_data_device(device);
    return self();
  }

 protected:
  SELF& self() { return static_cast<SELF&>(*this); }

  template <typename S, typename T>
  SELF& stored_as(T& value)
  {
    if (!good)
      return self();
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
    return self();
  }

  DATA_DEVICE* device;
  bool writing;
  bool good = true;
};
