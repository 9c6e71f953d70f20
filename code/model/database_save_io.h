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

  template <typename T>
  RECORD_FIELDS& u8(T& value)
  {
    static_assert(sizeof(T) == 1);
    if (good)
      good = writing ? device->put_8bit(value) : device->get_8bit(value);
    return *this;
  }
  template <typename T>
  RECORD_FIELDS& i16(T& value)
  {
    static_assert(sizeof(T) == 2);
    if (good)
      good = writing ? device->put_16bit(value) : device->get_16bit(value);
    return *this;
  }
  template <typename T>
  RECORD_FIELDS& i32(T& value)
  {
    static_assert(sizeof(T) == 4);
    if (good)
      good = writing ? device->put_32bit(value) : device->get_32bit(value);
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
  DATA_DEVICE* device;
  bool writing;
  bool good = true;
};
