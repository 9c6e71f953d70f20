// PACKED_RECORD_FIELDS: the steps of RECORD_FIELDS over the packed
// optional-field form, so that a record whose plain and packed forms carry
// the same fields lists them once, in a routine templated on the field
// runner. Every field is optional with the default 0 (false, empty text); a
// bool field is a map bit without data bytes, where the plain form stores a
// byte. The first failed step stops every later one.
#pragma once

#include <type_traits>

#include "packed_fields.h"
#include "ruft_string.h"
#include "ruft_types.h"

class PACKED_RECORD_FIELDS {
 public:
  explicit PACKED_RECORD_FIELDS(VARO_BITFIELD_STREAM& on_stream) : stream(on_stream) {}

  bool is_writing() const { return stream.writing; }
  bool ok() const { return good; }

  template <typename T>
  PACKED_RECORD_FIELDS& u8(T& value)
  {
    if constexpr (std::is_same_v<T, bool>)
      return step([&] { return stream.transfer_bool(&value); });
    else
      return as<uint8>(value, &VARO_BITFIELD_STREAM::transfer_uint8);
  }
  template <typename T>
  PACKED_RECORD_FIELDS& i16(T& value)
  {
    return as<int16>(value, &VARO_BITFIELD_STREAM::transfer_int16);
  }
  template <typename T>
  PACKED_RECORD_FIELDS& i32(T& value)
  {
    return as<int32>(value, &VARO_BITFIELD_STREAM::transfer_int32);
  }
  template <typename T, int N>
  PACKED_RECORD_FIELDS& u8_array(T (&values)[N])
  {
    for (T& value : values)
      u8(value);
    return *this;
  }
  PACKED_RECORD_FIELDS& text(RUFT_STRING& value)
  {
    return step([&] { return stream.transfer_string_default(&value, ""); });
  }

 private:
  template <typename F>
  PACKED_RECORD_FIELDS& step(F&& run)
  {
    if (good)
      good = run();
    return *this;
  }
  template <typename S, typename T>
  PACKED_RECORD_FIELDS& as(T& value, bool (VARO_BITFIELD_STREAM::*transfer)(S*, S, bool))
  {
    if (!good)
      return *this;
    S stored = static_cast<S>(value);
    good = (stream.*transfer)(&stored, 0, false);
    if (good && !stream.writing)
      value = static_cast<T>(stored);
    return *this;
  }

  VARO_BITFIELD_STREAM& stream;
  bool good = true;
};
