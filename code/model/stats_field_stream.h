// STATS_FIELD_STREAM: the optional-field block of the statistics stored
// forms. One presence bit per field (set when the value differs from its
// default; a bool is its bit and carries no data), the bitmap bytes (bit i of
// byte k is field 8k+i, least significant first), then the data of the
// present fields in field order. The record's field routine runs twice: a
// bitmap pass and a data pass, so reader and writer walk one field list.
#pragma once

#include <cmath>
#include <cstring>
#include <type_traits>
#include <vector>

#include "data_device.h"
#include "ruft_string.h"
#include "ruft_types.h"

class STATS_FIELD_STREAM {
 public:
  STATS_FIELD_STREAM(DATA_DEVICE* device_in, bool writing_in) : device(device_in), writing(writing_in) {}

  // Runs fields(stream) for both passes with the bitmap in between.
  template <typename F>
  bool run(F&& fields)
  {
    bitmap_pass = true;
    cursor = 0;
    if (!fields(*this)) return false;
    const int32 byte_count = (cursor + 7) / 8;
    bits.resize(static_cast<size_t>(byte_count), 0);
    if (writing) {
      if (!device->put_bytes(bits.data(), byte_count)) return false;
    } else {
      std::fill(bits.begin(), bits.end(), 0);
      if (!device->get_bytes(bits.data(), byte_count)) return false;
    }
    bitmap_pass = false;
    cursor = 0;
    return fields(*this);
  }

  bool is_writing() const { return writing; }

  // 1-byte value of any integral field (the low byte is stored).
  template <typename T>
  bool transfer_int8(T& value, std::type_identity_t<T> def = 0)
  {
    return transfer(value != def, [&] {
      uint8 b = static_cast<uint8>(value);
      return device->put_8bit(b);
    }, [&] {
      uint8 b = 0;
      if (!device->get_8bit(b)) return false;
      if constexpr (std::is_signed_v<T>)
        value = static_cast<T>(static_cast<int8>(b));
      else
        value = static_cast<T>(b);
      return true;
    }, [&] { value = def; });
  }
  template <typename T>
  bool transfer_int16(T& value, std::type_identity_t<T> def = 0)
  {
    return transfer(value != def, [&] { return device->put_16bit(static_cast<int16>(value)); }, [&] {
      int16 v = 0;
      if (!device->get_16bit(v)) return false;
      value = static_cast<T>(v);
      return true;
    }, [&] { value = def; });
  }
  template <typename T>
  bool transfer_int32(T& value, std::type_identity_t<T> def = 0)
  {
    return transfer(value != def, [&] { return device->put_32bit(static_cast<int32>(value)); }, [&] {
      int32 v = 0;
      if (!device->get_32bit(v)) return false;
      value = static_cast<T>(v);
      return true;
    }, [&] { value = def; });
  }
  bool transfer_bool(bool& value)
  {
    if (!claim_bit()) return false;
    const int32 bit = cursor - 1;
    if (bitmap_pass) {
      if (writing) set_bit(bit, value);
    } else if (!writing) {
      value = get_bit(bit);
    }
    return true;
  }
  // 32-bit real; a NaN always differs from the default.
  bool transfer_float(float& value, float def = 0.0f)
  {
    return transfer(differs(value, def), [&] { return device->put_float(value); },
                    [&] { return device->get_float(value); }, [&] { value = def; });
  }
  // 64-bit real, swapped like a 64-bit integer.
  bool transfer_double(double& value, double def = 0.0)
  {
    return transfer(differs(value, def), [&] { return device->put_double(value); },
                    [&] { return device->get_double(value); }, [&] { value = def; });
  }
  // A float field stored as a 64-bit real (narrowed on reading).
  bool transfer_double_as_float(float& value, float def = 0.0f)
  {
    double d = value;
    if (!transfer_double(d, static_cast<double>(def))) return false;
    if (!writing) value = static_cast<float>(d);
    return true;
  }
  // Default: the empty text.
  bool transfer_string(RUFT_STRING& value)
  {
    return transfer(!value.is_empty(), [&] { return value.put_to_data_device(device); },
                    [&] {
                      // A text cut short must leave the device's error flag set.
                      if (value.get_from_data_device(device)) return true;
                      device->set_error(true);
                      return false;
                    }, [&] { value.clear(); });
  }

 private:
  static bool differs(double a, double b) { return std::isnan(a) || std::isnan(b) || a != b; }

  bool claim_bit()
  {
    ++cursor;
    const size_t need = static_cast<size_t>((cursor + 7) / 8);
    if (bits.size() < need) {
      if (!bitmap_pass) return false;  // more fields than the map holds
      bits.resize(need, 0);
    }
    return true;
  }
  void set_bit(int32 bit, bool on)
  {
    uint8 mask = static_cast<uint8>(1u << (bit & 7));
    if (on)
      bits[static_cast<size_t>(bit >> 3)] |= mask;
    else
      bits[static_cast<size_t>(bit >> 3)] &= static_cast<uint8>(~mask);
  }
  bool get_bit(int32 bit) const { return (bits[static_cast<size_t>(bit >> 3)] >> (bit & 7)) & 1; }

  template <typename P, typename G, typename D>
  bool transfer(bool present, P&& put, G&& get, D&& set_default)
  {
    if (!claim_bit()) return false;
    const int32 bit = cursor - 1;
    if (bitmap_pass) {
      if (writing) set_bit(bit, present);
      return true;
    }
    if (!get_bit(bit)) {
      if (!writing) set_default();
      return true;
    }
    return writing ? put() : get();
  }

  DATA_DEVICE* device;
  bool writing;
  bool bitmap_pass = true;
  int32 cursor = 0;
  std::vector<uint8> bits;
};
