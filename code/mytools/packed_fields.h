// Packed optional fields of saved records: a bit map of the fields that hold
// something other than their default, followed only by the values of those
// fields. One transfer routine per record serves reading and writing, run
// twice: the bit-map pass decides (writing) or counts (reading) the bits, the
// data pass moves the values.
//
//   bool PERSON_EXTRA::transfer(VARO_BITFIELD_STREAM& s) {
//     return s.transfer_int32(&wins, 0, false) && s.transfer_bool(&retired) &&
//            s.transfer_date(&debut) && s.transfer_string_default(&nick, "");
//   }
//   transfer_packed_record(device, writing, -1,
//                          [&](VARO_BITFIELD_STREAM& s) { return transfer(s); });
//
// Stored form: the map bytes (ceil(count / 8), bit i of byte k is field
// 8k + i from the least significant bit), then in field order the bytes of
// every direct field and every present optional field.
#pragma once

#include <functional>
#include <vector>

#include "data_device.h"
#include "ruft_string.h"
#include "ruft_types.h"

class CALENDAR_DATE;

class VARO_BITFIELD : public DATA_DEVICE_CLIENT {
 public:
  VARO_BITFIELD() = default;
  // count bits, all clear.
  explicit VARO_BITFIELD(int32 bit_count);
  ~VARO_BITFIELD() override = default;

  // count = n; the storage grows to hold n bits (new bits clear).
  void set_count(int32 n);
  // Makes the storage hold at least n bits (new bits clear); count unchanged.
  void reserve_bits(int32 n);
  int32 get_storage_size() const { return static_cast<int32>(bits.size()); }
  // Bits outside the storage read as clear; setting one outside is ignored.
  bool get_bit(int32 index) const;
  void set_bit(int32 index, bool on);
  void clear_bits();
  int32 get_byte_count() const { return count > 0 ? (count + 7) / 8 : 0; }

  // Reads ceil(count / 8) bytes (count must be set; its storage is grown to
  // count when smaller) and sets bits 0..count-1 from them.
  bool get_from_data_device(DATA_DEVICE* device) override;
  // Writes ceil(count / 8) bytes of bits 0..count-1 (unused high bits 0).
  bool put_to_data_device(DATA_DEVICE* device) override;

  std::vector<bool> bits;
  int32 count = 0;
};

class VARO_BITFIELD_STREAM {
 public:
  // field_count >= 0: a fixed map of that many bits; -1: the map grows as
  // fields are met.
  VARO_BITFIELD_STREAM(DATA_DEVICE* device, bool writing, int32 field_count);

  // Ends the bit-map pass: bitmap_pass off, cursor 0, then writes or reads
  // the map. False (device error flag set) on failure.
  bool transfer_map();

  // ---- Transfers (each true on success). Direct int forms use no bit and
  // move the value in the data pass unconditionally.
  bool transfer_bool(bool* value);
  bool transfer_int8(int8* value, int8 default_value, bool direct);
  bool transfer_uint8(uint8* value, uint8 default_value, bool direct);
  bool transfer_int16(int16* value, int16 default_value, bool direct);
  bool transfer_uint16(uint16* value, uint16 default_value, bool direct);
  bool transfer_int32(int32* value, int32 default_value, bool direct);
  // A set date (day, month and year above 0) is present; an absent date
  // reads back with all six fields 0.
  bool transfer_date(CALENDAR_DATE* value);
  // Present when the texts differ.
  bool transfer_string(RUFT_STRING* value, const RUFT_STRING& default_value);
  bool transfer_string_default(RUFT_STRING* value, const char* default_value);
  // Present when the values differ or either is not a number.
  bool transfer_float(float* value, float default_value);
  bool transfer_double(double* value, double default_value);
  // A float field kept as a 64-bit real (narrowed on reading).
  bool transfer_double_as_float(float* value, float default_value);

  DATA_DEVICE* device;
  bool grow;
  bool writing;
  bool bitmap_pass = true;
  int32 cursor = 0;
  VARO_BITFIELD presence;

 private:
  // Grows the map for the cursor (when grow is on) and checks it has room.
  // False (device error flag set) when the map is too small.
  bool claim_bit();
  // One optional fixed-size value: bit decision, then the bytes (swapped
  // when the device says so and swap is set).
  bool transfer_raw(void* value, const void* default_value, int32 size, bool differs,
                    bool swap, bool direct);
};

// Runs routine twice over one record as described above, with the map moved
// in between. field_count as in VARO_BITFIELD_STREAM. False when any step
// failed (the device's error flag tells the caller).
bool transfer_packed_record(DATA_DEVICE* device, bool writing, int32 field_count,
                            const std::function<bool(VARO_BITFIELD_STREAM&)>& routine);
