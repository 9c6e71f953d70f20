// Stored records in memory, for the model tests and benches: a data device
// over a string, the bytes a record writes, the check that a reader fails on
// every cut-short input, and little-endian byte builders for older forms.
// Header only, so that a bench can include it without the test helpers.
#pragma once

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include "data_device.h"
#include "ruft_types.h"

// Reads and writes a string; reads past the end come back short.
class MEMORY_DEVICE : public DATA_DEVICE {
 public:
  MEMORY_DEVICE() = default;
  explicit MEMORY_DEVICE(std::string data) : bytes(std::move(data)) {}
  std::string bytes;
  int64 pos = 0;
  int64 tell() override { return pos; }
  void seek(int64 offset, bool from_end) override
  {
    pos = from_end ? static_cast<int64>(bytes.size()) - offset : offset;
  }
  int32 read(void* dst, int32 len) override
  {
    const int64 left = static_cast<int64>(bytes.size()) - pos;
    const int32 n = static_cast<int32>(std::max<int64>(0, std::min<int64>(len, left)));
    std::memcpy(dst, bytes.data() + pos, static_cast<size_t>(n));
    pos += n;
    return n;
  }
  int32 write(const void* src, int32 len) override
  {
    if (pos + len > static_cast<int64>(bytes.size()))
      bytes.resize(static_cast<size_t>(pos + len));
    std::memcpy(bytes.data() + pos, src, static_cast<size_t>(len));
    pos += len;
    return len;
  }
};

// The bytes a record writes through put_to_data_device; "<write failed>"
// when the write fails.
template <typename T>
std::string bytes_of(T& record)
{
  MEMORY_DEVICE device;
  if (!record.put_to_data_device(&device))
    return "<write failed>";
  return device.bytes;
}

// The bytes put writes; "<write failed>" when it fails.
inline std::string written_by(const std::function<bool(DATA_DEVICE*)>& put)
{
  MEMORY_DEVICE device;
  if (!put(&device))
    return "<write failed>";
  return device.bytes;
}

// Index of the first byte where a and b differ (the shorter length when one
// is a prefix of the other; npos when equal).
inline size_t first_difference(const std::string& a, const std::string& b)
{
  if (a == b)
    return std::string::npos;
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i])
    ++i;
  return i;
}

// Every strict prefix of bytes must make read fail with the error flag set.
// Returns the first length that did not, or -1.
inline int first_accepted_prefix(const std::string& bytes,
                                 const std::function<bool(DATA_DEVICE*)>& read)
{
  for (size_t n = 0; n < bytes.size(); ++n) {
    MEMORY_DEVICE device(bytes.substr(0, n));
    if (read(&device) || !device.has_error())
      return static_cast<int>(n);
  }
  return -1;
}

// Little-endian 32-bit value written over bytes at offset.
inline void poke32(std::string& bytes, size_t offset, int32 value)
{
  for (int i = 0; i < 4; ++i)
    bytes[offset + static_cast<size_t>(i)] =
        static_cast<char>((static_cast<uint32>(value) >> (8 * i)) & 0xFF);
}

inline std::string int32_bytes(int32 v)
{
  std::string out(4, '\0');
  poke32(out, 0, v);
  return out;
}

// Little-endian bytes of an older stored form.
struct BYTES {
  std::string s;
  BYTES& u8(int v)
  {
    s.push_back(static_cast<char>(v & 0xff));
    return *this;
  }
  BYTES& i16(int v) { return u8(v).u8(v >> 8); }
  BYTES& i32(int32 v) { return i16(v & 0xffff).i16((v >> 16) & 0xffff); }
  BYTES& f32(float v) { return raw(&v, 4); }
  BYTES& f64(double v) { return raw(&v, 8); }
  BYTES& text(const std::string& t)
  {
    i32(static_cast<int32>(t.size()));
    s += t;
    return *this;
  }
  // A CALENDAR_DATE as its writer stores it, at midnight.
  BYTES& date(int d, int m, int y) { return u8(d).u8(m).i16(y).u8(0).u8(0).u8(0); }

 private:
  BYTES& raw(const void* v, size_t n)
  {
    s.append(static_cast<const char*>(v), n);
    return *this;
  }
};

// The bytes as lower-case hex, for comparing stored forms with pinned ones.
inline std::string hex_of(const std::string& bytes)
{
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}
