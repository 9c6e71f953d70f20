// Base64 and the keyless byte scramble, on byte buffers and on RUFT_STRING.
#include "base64.h"

#include <cstdlib>
#include <cstring>

#include "ruft_random.h"
#include "ruft_string.h"

namespace {

const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int sextet(uint8 c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

int base64_encode(const void* data, int n, char* output, int output_size) {
  if (n < 0) return 0;
  int length = (n + 2) / 3 * 4;
  if (output == nullptr || output_size < length + 1 || (data == nullptr && n > 0)) return length;
  const uint8* in = static_cast<const uint8*>(data);
  char* out = output;
  int i = 0;
  for (; i + 2 < n; i += 3) {
    uint32 v = (uint32(in[i]) << 16) | (uint32(in[i + 1]) << 8) | in[i + 2];
    *out++ = alphabet[(v >> 18) & 63];
    *out++ = alphabet[(v >> 12) & 63];
    *out++ = alphabet[(v >> 6) & 63];
    *out++ = alphabet[v & 63];
  }
  if (i < n) {
    uint32 v = uint32(in[i]) << 16;
    if (i + 1 < n) v |= uint32(in[i + 1]) << 8;
    *out++ = alphabet[(v >> 18) & 63];
    *out++ = alphabet[(v >> 12) & 63];
    *out++ = i + 1 < n ? alphabet[(v >> 6) & 63] : '=';
    *out++ = '=';
  }
  *out = 0;
  return length;
}

int base64_decode(const char* text, void* output, int output_size) {
  if (text == nullptr) return -1;
  int length = int(std::strlen(text));
  if (length % 4 != 0) return -1;
  if (length == 0) return 0;
  int size = length / 4 * 3;
  if (text[length - 1] == '=') --size;
  if (text[length - 2] == '=') --size;
  if (output == nullptr || output_size < size) return size;

  uint8* out = static_cast<uint8*>(output);
  int written = 0;
  for (int q = 0; q < length; q += 4) {
    const uint8* quad = reinterpret_cast<const uint8*>(text + q);
    int s0 = sextet(quad[0]), s1 = sextet(quad[1]);
    if (s0 < 0 || s1 < 0) return -1;
    bool pad2 = quad[2] == '=', pad3 = quad[3] == '=';
    int s2 = pad2 ? 0 : sextet(quad[2]);
    int s3 = pad3 ? 0 : sextet(quad[3]);
    if (s2 < 0 || s3 < 0 || (pad2 && !pad3)) return -1;
    uint32 v = (uint32(s0) << 18) | (uint32(s1) << 12) | (uint32(s2) << 6) | uint32(s3);
    // Never past the size computed from the length: a '=' before the last
    // quad must not let later quads overrun the caller's buffer.
    if (written < size) out[written++] = uint8(v >> 16);
    if (!pad2 && written < size) out[written++] = uint8(v >> 8);
    if (!pad3 && written < size) out[written++] = uint8(v);
    if (pad3) break;
    char after = text[q + 4];
    if (after == 0 || after == '\r') break;
  }
  return size;
}

int scramble_bytes(const void* data, int n, void* output, int output_size) {
  if (data == nullptr) return n + 2;
  if (n < 0 || output == nullptr || output_size < n + 2) return 0;
  const uint8* d = static_cast<const uint8*>(data);
  uint8* o = static_cast<uint8*>(output);
  uint8 a = uint8(random_range(1, 256));
  uint8 b = uint8(random_range(1, 256));
  uint8 sum = 0;
  for (int i = 0; i < n; ++i) {
    o[i + 1] = uint8(b ^ sum ^ uint8(a * i) ^ uint8(~d[i]));
    sum = uint8(sum + d[i]);
  }
  o[0] = a;
  o[n + 1] = b;
  return n + 2;
}

int unscramble_bytes(const void* data, int n, void* output, int output_size) {
  if (data == nullptr) return n - 2;
  if (output_size < n - 2) return 0;
  if (n <= 2 || output == nullptr) return n - 2;
  const uint8* d = static_cast<const uint8*>(data);
  uint8* o = static_cast<uint8*>(output);
  uint8 a = d[0], b = d[n - 1];
  uint8 sum = 0;
  for (int i = 0; i < n - 2; ++i) {
    uint8 c = uint8(b ^ sum ^ uint8(a * i) ^ uint8(~d[i + 1]));
    o[i] = c;
    sum = uint8(sum + c);
  }
  return n - 2;
}

// ---- RUFT_STRING ---------------------------------------------------------------

void RUFT_STRING::set_base64(const void* data, int n) {
  if (data == nullptr || n <= 0) return;
  // The bytes may be our own text: encode from a copy then.
  void* own_copy = nullptr;
  const char* bytes = static_cast<const char*>(data);
  if (text != nullptr && bytes >= text && bytes < text + capacity) {
    own_copy = std::malloc(size_t(n));
    if (own_copy == nullptr) return;
    std::memcpy(own_copy, data, size_t(n));
    data = own_copy;
  }
  int length = base64_encode(data, n, nullptr, 0);
  if (reserve(length + 1))
    base64_encode(data, n, text, capacity);
  else
    free_buffer();
  std::free(own_copy);
}

int RUFT_STRING::get_base64_data(void* output, int output_size) const {
  if (is_empty()) return 0;
  if (output != nullptr && output_size > 0) return base64_decode(text, output, output_size);
  return base64_decode(text, nullptr, 0);
}

void RUFT_STRING::scramble() {
  if (is_empty()) return;
  int n = get_byte_length();
  uint8* block = static_cast<uint8*>(std::malloc(size_t(n) + 2));
  if (block == nullptr) return;
  scramble_bytes(text, n, block, n + 2);
  set_base64(block, n + 2);
  std::free(block);
}

void RUFT_STRING::unscramble() {
  if (text == nullptr) return;
  int n = base64_decode(text, nullptr, 0);
  if (n <= 2) return;
  uint8* block = static_cast<uint8*>(std::calloc(size_t(n), 1));
  if (block == nullptr) return;
  // A text that is not Base64 stays as it is rather than turning into noise.
  if (base64_decode(text, block, n) == n && reserve(n - 1)) {
    unscramble_bytes(block, n, text, capacity);
    text[n - 2] = 0;
  }
  std::free(block);
}
