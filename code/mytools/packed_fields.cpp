// Packed optional fields of saved records.
#include "packed_fields.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "calendar_date.h"

// ---- VARO_BITFIELD

VARO_BITFIELD::VARO_BITFIELD(int32 bit_count) { set_count(bit_count); }

void VARO_BITFIELD::set_count(int32 n) {
  if (n < 0) n = 0;
  reserve_bits(n);
  count = n;
}

void VARO_BITFIELD::reserve_bits(int32 n) {
  if (n > static_cast<int32>(bits.size())) bits.resize(static_cast<size_t>(n), false);
}

bool VARO_BITFIELD::get_bit(int32 index) const {
  return index >= 0 && index < static_cast<int32>(bits.size()) && bits[static_cast<size_t>(index)];
}

void VARO_BITFIELD::set_bit(int32 index, bool on) {
  if (index >= 0 && index < static_cast<int32>(bits.size())) bits[static_cast<size_t>(index)] = on;
}

void VARO_BITFIELD::clear_bits() { std::fill(bits.begin(), bits.end(), false); }

bool VARO_BITFIELD::get_from_data_device(DATA_DEVICE* device) {
  if (device == nullptr) return false;
  reserve_bits(count);
  const int32 n = get_byte_count();
  for (int32 k = 0; k < n; ++k) {
    uint8 byte = 0;
    if (!device->get_8bit(byte)) return false;
    for (int32 i = 0; i < 8 && 8 * k + i < count; ++i) set_bit(8 * k + i, (byte >> i) & 1);
  }
  return true;
}

bool VARO_BITFIELD::put_to_data_device(DATA_DEVICE* device) {
  if (device == nullptr) return false;
  const int32 n = get_byte_count();
  for (int32 k = 0; k < n; ++k) {
    uint8 byte = 0;
    for (int32 i = 0; i < 8 && 8 * k + i < count; ++i)
      if (get_bit(8 * k + i)) byte = static_cast<uint8>(byte | (1u << i));
    if (!device->put_8bit(byte)) return false;
  }
  return true;
}

// ---- VARO_BITFIELD_STREAM

VARO_BITFIELD_STREAM::VARO_BITFIELD_STREAM(DATA_DEVICE* device_in, bool writing_in,
                                           int32 field_count)
    : device(device_in), grow(field_count < 0), writing(writing_in) {
  if (field_count > 0) presence.set_count(field_count);
}

bool VARO_BITFIELD_STREAM::transfer_map() {
  bitmap_pass = false;
  cursor = 0;
  if (device == nullptr) return false;
  const bool ok = writing ? presence.put_to_data_device(device)
                          : presence.get_from_data_device(device);
  if (!ok) device->set_error(true);
  return ok;
}

bool VARO_BITFIELD_STREAM::claim_bit() {
  if (grow) {
    const int32 wanted = (cursor / 8) * 8 + 8;
    if (wanted > presence.count) {
      if (presence.get_storage_size() <= wanted) presence.reserve_bits(2 * wanted);
      presence.count = wanted;
    }
  }
  if (cursor >= presence.count) {
    // No value is ever written (or read) without its bit.
    if (device != nullptr) device->set_error(true);
    return false;
  }
  return true;
}

bool VARO_BITFIELD_STREAM::transfer_raw(void* value, const void* default_value, int32 size,
                                        bool differs, bool swap, bool direct) {
  if (device == nullptr) return false;
  if (!direct) {
    if (!claim_bit()) return false;
    const int32 bit = cursor++;
    if (bitmap_pass) {
      if (writing) presence.set_bit(bit, differs);
      return true;
    }
    if (!presence.get_bit(bit)) {
      if (!writing) std::memcpy(value, default_value, static_cast<size_t>(size));
      return true;
    }
  } else if (bitmap_pass) {
    return true;
  }
  uint8 bytes[8];
  if (writing) {
    std::memcpy(bytes, value, static_cast<size_t>(size));
    if (swap && device->get_swap()) DATA_DEVICE::reverse_bytes(bytes, size);
    return device->put_bytes(bytes, size);
  }
  if (!device->get_bytes(bytes, size)) return false;
  if (swap && device->get_swap()) DATA_DEVICE::reverse_bytes(bytes, size);
  std::memcpy(value, bytes, static_cast<size_t>(size));
  return true;
}

bool VARO_BITFIELD_STREAM::transfer_bool(bool* value) {
  if (device == nullptr || value == nullptr) return false;
  if (!claim_bit()) return false;
  const int32 bit = cursor++;
  if (bitmap_pass) {
    if (writing) presence.set_bit(bit, *value);
  } else if (!writing) {
    *value = presence.get_bit(bit);
  }
  return true;
}

bool VARO_BITFIELD_STREAM::transfer_int8(int8* value, int8 default_value, bool direct) {
  if (value == nullptr) return false;
  return transfer_raw(value, &default_value, 1, *value != default_value, false, direct);
}

bool VARO_BITFIELD_STREAM::transfer_uint8(uint8* value, uint8 default_value, bool direct) {
  if (value == nullptr) return false;
  return transfer_raw(value, &default_value, 1, *value != default_value, false, direct);
}

bool VARO_BITFIELD_STREAM::transfer_int16(int16* value, int16 default_value, bool direct) {
  if (value == nullptr) return false;
  return transfer_raw(value, &default_value, 2, *value != default_value, true, direct);
}

bool VARO_BITFIELD_STREAM::transfer_uint16(uint16* value, uint16 default_value, bool direct) {
  if (value == nullptr) return false;
  return transfer_raw(value, &default_value, 2, *value != default_value, true, direct);
}

bool VARO_BITFIELD_STREAM::transfer_int32(int32* value, int32 default_value, bool direct) {
  if (value == nullptr) return false;
  return transfer_raw(value, &default_value, 4, *value != default_value, true, direct);
}

bool VARO_BITFIELD_STREAM::transfer_float(float* value, float default_value) {
  if (value == nullptr) return false;
  const bool differs =
      *value != default_value || std::isnan(*value) || std::isnan(default_value);
  return transfer_raw(value, &default_value, 4, differs, true, false);
}

bool VARO_BITFIELD_STREAM::transfer_double(double* value, double default_value) {
  if (value == nullptr) return false;
  const bool differs =
      *value != default_value || std::isnan(*value) || std::isnan(default_value);
  return transfer_raw(value, &default_value, 8, differs, true, false);
}

bool VARO_BITFIELD_STREAM::transfer_double_as_float(float* value, float default_value) {
  if (value == nullptr) return false;
  double wide = *value;
  if (!transfer_double(&wide, default_value)) return false;
  if (!writing) *value = static_cast<float>(wide);
  return true;
}

bool VARO_BITFIELD_STREAM::transfer_date(CALENDAR_DATE* value) {
  if (device == nullptr || value == nullptr) return false;
  if (!claim_bit()) return false;
  const int32 bit = cursor++;
  if (bitmap_pass) {
    if (writing) presence.set_bit(bit, value->is_set());
    return true;
  }
  if (!presence.get_bit(bit)) {
    if (!writing) {
      value->year = 0;
      value->day = value->month = value->hour = value->minute = value->second = 0;
    }
    return true;
  }
  return writing ? value->put_to_data_device(device) : value->get_from_data_device(device);
}

bool VARO_BITFIELD_STREAM::transfer_string(RUFT_STRING* value, const RUFT_STRING& default_value) {
  if (device == nullptr || value == nullptr) return false;
  if (!claim_bit()) return false;
  const int32 bit = cursor++;
  if (bitmap_pass) {
    if (writing) presence.set_bit(bit, std::strcmp(value->c_str(), default_value.c_str()) != 0);
    return true;
  }
  if (!presence.get_bit(bit)) {
    if (!writing) *value = default_value;
    return true;
  }
  return writing ? value->put_to_data_device(device) : value->get_from_data_device(device);
}

bool VARO_BITFIELD_STREAM::transfer_string_default(RUFT_STRING* value, const char* default_value) {
  const RUFT_STRING fallback(default_value);
  return transfer_string(value, fallback);
}

bool transfer_packed_record(DATA_DEVICE* device, bool writing, int32 field_count,
                            const std::function<bool(VARO_BITFIELD_STREAM&)>& routine) {
  if (device == nullptr || !routine) return false;
  VARO_BITFIELD_STREAM stream(device, writing, field_count);
  if (!routine(stream)) return false;
  if (!stream.transfer_map()) return false;
  return routine(stream);
}
