// Shared helpers of the window manager's record readers and writers: the
// page tool manager's records and the style sets.
#pragma once

#include <cstring>

#include "data_device.h"
#include "debug_tools/debug_stream.h"
#include "ruft_types.h"

namespace ptm_io {

// One whole value under the device's swap rule; a short read fails (the
// device's own value operations accept a partial transfer).
template <typename T>
bool get(DATA_DEVICE* device, T& out)
{
  T value;
  if (!device->read_fully(&value, (int32)sizeof(T)))
    return false;
  if (sizeof(T) > 1 && device->swap_flag)
    DATA_DEVICE::reverse_bytes(&value, (int32)sizeof(T));
  out = value;
  return true;
}

template <typename T>
bool put(DATA_DEVICE* device, T value)
{
  if constexpr (sizeof(T) == 1)
    return device->put_8bit(value);
  else if constexpr (sizeof(T) == 2)
    return device->put_16bit(value);
  else if constexpr (sizeof(T) == 4)
    return device->put_32bit(value);
  else
    return device->put_64bit(value);
}

// Sets the device's error flag, reports the field and answers false.
bool fail(DATA_DEVICE* device, const char* record, const char* field);

// A counted list's count: n must be >= 0 and plausible for the bytes the
// device has left (each record needs at least min_bytes on file), so a
// corrupt count never makes millions of records.
bool check_count(DATA_DEVICE* device, int32 n, int32 min_bytes, const char* record);

// A new[] copy of text, null for null / empty.
char* copy_text(const char* text);
inline void free_text(char*& text)
{
  delete[] text;
  text = nullptr;
}
// Replaces *slot with a copy of text (the same text again changes nothing).
void replace_text(char*& slot, const char* text);

}  // namespace ptm_io
