// DATA_FIELDS: one routine that both reads and writes a record's fields, for
// the records of the lower libraries, so that a record's reader and writer
// cannot drift apart. A record's get_from_data_device / put_to_data_device
// each run its transfer routine with a DATA_FIELDS of the matching
// direction; the first failed step stops every later one and makes ok()
// false (the device's error flag tells what failed).
#pragma once

#include "data_device.h"
#include "ruft_types.h"

class DATA_FIELDS {
 public:
  DATA_FIELDS(DATA_DEVICE* on_device, bool write) : device(on_device), writing(write) {}

  bool is_writing() const { return writing; }
  bool ok() const { return good; }

  // Integer fields of any width are stored in the step's width: writing
  // keeps the value's low bits, reading widens into the field.
  template <typename T>
  DATA_FIELDS& u8(T& value)
  {
    return stored_as<uint8>(value);
  }
  template <typename T>
  DATA_FIELDS& i16(T& value)
  {
    return stored_as<int16>(value);
  }
  template <typename T>
  DATA_FIELDS& i32(T& value)
  {
    return stored_as<int32>(value);
  }
  DATA_FIELDS& f32(float& value)
  {
    if (good)
      good = writing ? device->put_float(value) : device->get_float(value);
    return *this;
  }
  DATA_FIELDS& f64(double& value)
  {
    if (good)
      good = writing ? device->put_double(value) : device->get_double(value);
    return *this;
  }
  DATA_FIELDS& u64(uint64& value)
  {
    if (good)
      good = writing ? device->put_64bit(value) : device->get_64bit(value);
    return *this;
  }
  // An owned C text in the counted form; reading replaces the pointer
  // (the caller frees what it held before).
  DATA_FIELDS& counted_text(char*& value)
  {
    if (good)
      good = writing ? device->put_counted_string(value) : device->get_counted_string(&value);
    return *this;
  }
  // A colour in its stored form (red and blue exchanged).
  DATA_FIELDS& colour_value(colour& value)
  {
    if (good)
      good = writing ? device->put_colour(value) : device->get_colour(value);
    return *this;
  }
  // A nested record (its own reader or writer).
  DATA_FIELDS& record(DATA_DEVICE_CLIENT& value)
  {
    if (good)
      good = writing ? value.put_to_data_device(device) : value.get_from_data_device(device);
    return *this;
  }

 private:
  template <typename S, typename T>
  DATA_FIELDS& stored_as(T& value)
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
