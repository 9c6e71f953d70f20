// Encoders, decoders and converters of the five text encodings, character-wise
// comparison, and the program's own case tables.
#include "text_encoding.h"

#include <array>
#include <cstring>

#include "platform.h"

namespace {

bool valid_encoding(int encoding) { return encoding >= 1 && encoding <= 5; }

int hex_value(uint8 c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

const char hex_digits[] = "0123456789abcdef";

uint16 read_unit(const uint8* p) {
  uint16 unit;
  std::memcpy(&unit, p, 2);
  return unit;
}

void write_unit(uint8* p, uint16 unit) { std::memcpy(p, &unit, 2); }

int utf8_length(uint32 cp) {
  if (cp < 0x80) return 1;
  if (cp < 0x800) return 2;
  if (cp < 0x10000) return 3;
  if (cp <= 0x10FFFF) return 4;
  return 0;
}

// ---- Case tables -----------------------------------------------------------

// A row maps every step-th code point from first to last onto cp + offset.
struct CASE_ROW {
  uint32 first;
  uint32 last;
  uint32 step;
  int32 offset;
};

constexpr CASE_ROW upper_rows[] = {
    {0x0061, 0x007A, 1, -32},   {0x00E0, 0x00F6, 1, -32},   {0x00F8, 0x00FE, 1, -32},
    {0x00FF, 0x00FF, 1, 121},   {0x0101, 0x012F, 2, -1},    {0x0131, 0x0131, 1, -232},
    {0x0133, 0x0137, 2, -1},    {0x013A, 0x0148, 2, -1},    {0x014B, 0x0177, 2, -1},
    {0x017A, 0x017E, 2, -1},    {0x0183, 0x0185, 2, -1},    {0x0188, 0x0188, 1, -1},
    {0x018C, 0x018C, 1, -1},    {0x0192, 0x0192, 1, -1},    {0x0199, 0x0199, 1, -1},
    {0x01A1, 0x01A5, 2, -1},    {0x01A8, 0x01A8, 1, -1},    {0x01AD, 0x01AD, 1, -1},
    {0x01B0, 0x01B0, 1, -1},    {0x01B4, 0x01B6, 2, -1},    {0x01B9, 0x01B9, 1, -1},
    {0x01BD, 0x01BD, 1, -1},    {0x01C6, 0x01C6, 1, -2},    {0x01C9, 0x01C9, 1, -2},
    {0x01CC, 0x01CC, 1, -2},    {0x01F3, 0x01F3, 1, -2},    {0x01CE, 0x01DC, 2, -1},
    {0x01DF, 0x01EF, 2, -1},    {0x01F5, 0x01F5, 1, -1},    {0x01FB, 0x0217, 2, -1},
    {0x0253, 0x0253, 1, -210},  {0x0254, 0x0254, 1, -206},  {0x0257, 0x0257, 1, -205},
    {0x0260, 0x0260, 1, -205},  {0x0258, 0x0259, 1, -202},  {0x025B, 0x025B, 1, -203},
    {0x0263, 0x0263, 1, -207},  {0x0268, 0x0268, 1, -209},  {0x0269, 0x0269, 1, -211},
    {0x026F, 0x026F, 1, -211},  {0x0272, 0x0272, 1, -213},  {0x0275, 0x0275, 1, -214},
    {0x0283, 0x0283, 1, -218},  {0x0288, 0x0288, 1, -218},  {0x028A, 0x028B, 1, -217},
    {0x0292, 0x0292, 1, -219},  {0x03AC, 0x03AC, 1, -38},   {0x03AD, 0x03AF, 1, -37},
    {0x03B1, 0x03C1, 1, -32},   {0x03C3, 0x03CB, 1, -32},   {0x03CC, 0x03CC, 1, -64},
    {0x03CD, 0x03CE, 1, -63},   {0x03E3, 0x03EF, 2, -1},    {0x0430, 0x044F, 1, -32},
    {0x0451, 0x045C, 1, -80},   {0x045E, 0x045F, 1, -80},   {0x0461, 0x0481, 2, -1},
    {0x0491, 0x04BF, 2, -1},    {0x04C2, 0x04C4, 2, -1},    {0x04C8, 0x04C8, 1, -1},
    {0x04CC, 0x04CC, 1, -1},    {0x04D1, 0x04EB, 2, -1},    {0x04EF, 0x04F5, 2, -1},
    {0x04F9, 0x04F9, 1, -1},    {0x0561, 0x0586, 1, -48},   {0x10D0, 0x10F5, 1, -48},
    {0x1E01, 0x1E95, 2, -1},    {0x1EA1, 0x1EF9, 2, -1},    {0x1F00, 0x1F07, 1, 8},
    {0x1F10, 0x1F15, 1, 8},     {0x1F20, 0x1F27, 1, 8},     {0x1F30, 0x1F37, 1, 8},
    {0x1F40, 0x1F45, 1, 8},     {0x1F51, 0x1F57, 2, 8},     {0x1F60, 0x1F67, 1, 8},
    {0x1F80, 0x1F87, 1, 8},     {0x1F90, 0x1F97, 1, 8},     {0x1FA0, 0x1FA7, 1, 8},
    {0x1FB0, 0x1FB1, 1, 8},     {0x1FD0, 0x1FD1, 1, 8},     {0x1FE0, 0x1FE1, 1, 8},
    {0x24D0, 0x24E9, 1, -26},   {0xFF41, 0xFF5A, 1, -32},
};

constexpr bool row_holds(const CASE_ROW& row, uint32 cp) {
  return cp >= row.first && cp <= row.last && (cp - row.first) % row.step == 0;
}

constexpr int32 upper_offset(uint32 cp) {
  for (const CASE_ROW& row : upper_rows)
    if (row_holds(row, cp)) return row.offset;
  return 0;
}

// Inverse of the upper table; the first row that maps onto cp wins, so 'I'
// goes back to 'i' rather than to U+0131.
constexpr int32 lower_offset(uint32 cp) {
  for (const CASE_ROW& row : upper_rows) {
    int64 source = int64(cp) - row.offset;
    if (source >= 0 && row_holds(row, uint32(source))) return -row.offset;
  }
  return 0;
}

// Dense blocks hold nearly all mappings; the few outside fall back to the rows.
constexpr uint32 low_block_end = 0x0600;
constexpr uint32 greek_block_first = 0x1E00;
constexpr uint32 greek_block_end = 0x2000;

template <int32 (*OFFSET)(uint32), uint32 FIRST, uint32 END>
constexpr std::array<int16, END - FIRST> make_block() {
  std::array<int16, END - FIRST> block{};
  for (uint32 cp = FIRST; cp < END; ++cp) block[cp - FIRST] = int16(OFFSET(cp));
  return block;
}

constexpr auto upper_low = make_block<upper_offset, 0, low_block_end>();
constexpr auto lower_low = make_block<lower_offset, 0, low_block_end>();
constexpr auto upper_greek = make_block<upper_offset, greek_block_first, greek_block_end>();
constexpr auto lower_greek = make_block<lower_offset, greek_block_first, greek_block_end>();

static_assert(upper_low[0x131] + 0x131 == 'I');
static_assert(lower_low['I'] + 'I' == 'i');
static_assert(upper_low[0xFF] + 0xFF == 0x178);

// ---- Sort keys -------------------------------------------------------------

// Sort-key texts of U+00C0..U+00FF; null where the key is '?'.
const char* const latin1_keys[64] = {
    "A", "A", "A", "A", "A", "A", "AE", "C",  "E", "E", "E", "E", "I", "I", "I", "I",
    "D", "N", "O", "O", "O", "O", "O",  nullptr, "O", "U", "U", "U", "U", "Y", nullptr, nullptr,
    "a", "a", "a", "a", "a", "a", "ae", "c",  "e", "e", "e", "e", "i", "i", "i", "i",
    "d", "n", "o", "o", "o", "o", "o",  nullptr, "o", "u", "u", "u", "u", "y", "p", nullptr,
};

char shared_sort_key_buffer[2];

// The code point an internal-encoding writer actually stores: only the low 16
// bits survive, and values that would read back as the end of the text or as
// a run marker become '?'.
uint32 internal_value(uint32 cp) {
  if (cp > 0xFFFF) {
    cp &= 0xFFFF;
    if (cp == 0) cp = '?';
  }
  if (cp == uint32(TEXT_RUN_MARKER)) cp = '?';
  return cp;
}

int ascii_lower(int c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }

}  // namespace

// ---- Characters --------------------------------------------------------------

uint32 decode_char(const void* text, int encoding, int16* length_out, bool* run_state) {
  if (!valid_encoding(encoding) || text == nullptr) {
    if (length_out) *length_out = 0;
    return 0;
  }
  const uint8* p = static_cast<const uint8*>(text);
  switch (encoding) {
    case TEXT_ENCODING_8BIT:
    case TEXT_ENCODING_8BIT_B:
      if (p[0] == 0) return 0;
      if (length_out) *length_out = 1;
      return p[0];

    case TEXT_ENCODING_INTERNAL: {
      bool local_state = false;
      bool& in_run = run_state ? *run_state : local_state;
      int pos = 0;
      for (;;) {
        uint8 b = p[pos];
        if (b == 0) return 0;
        if (b == uint8(TEXT_RUN_MARKER)) {
          in_run = !in_run;
          ++pos;
          continue;
        }
        if (!in_run) {
          if (length_out) *length_out = int16(pos + 1);
          return b;
        }
        if (b == ',') ++pos;  // writers always put the comma; readers allow it missing
        uint32 cp = 0;
        for (int k = 0; k < 4; ++k) {
          int digit = hex_value(p[pos + k]);  // stops at the terminator (not a digit)
          if (digit < 0) return 0;
          cp = (cp << 4) | uint32(digit);
        }
        if (length_out) *length_out = int16(pos + 4);
        return cp;
      }
    }

    case TEXT_ENCODING_UTF8: {
      uint8 b = p[0];
      if (b == 0) return 0;
      int extra = 0;
      uint32 cp = b;
      if (b >= 0xC0 && b <= 0xDF) {
        extra = 1;
        cp = b & 0x1F;
      } else if (b >= 0xE0 && b <= 0xEF) {
        extra = 2;
        cp = b & 0x0F;
      } else if (b >= 0xF0 && b <= 0xF7) {
        extra = 3;
        cp = b & 0x07;
      }
      // Continuation bytes are not validated, but a sequence cut short by the
      // end of the text must not read past the terminator: the lead byte then
      // stands for itself.
      for (int k = 1; k <= extra; ++k) {
        if (p[k] == 0) {
          if (length_out) *length_out = 1;
          return b;
        }
        cp = (cp << 6) | (p[k] & 0x3F);
      }
      if (length_out) *length_out = int16(extra + 1);
      return cp;
    }

    case TEXT_ENCODING_UTF16: {
      uint16 first = read_unit(p);
      if (first == 0) return 0;
      if (first >= 0xD800 && first <= 0xDBFF) {
        uint16 second = read_unit(p + 2);
        if (second != 0) {  // an unpaired lead unit at the end stands for itself
          if (length_out) *length_out = 4;
          return ((uint32(first & 0x3FF) << 10) | (second & 0x3FF)) + 0x10000;
        }
      }
      if (length_out) *length_out = 2;
      return first;
    }
  }
  return 0;
}

int encode_char(void* out, int encoding, uint32 code_point, bool* run_state) {
  uint8* o = static_cast<uint8*>(out);
  switch (encoding) {
    case TEXT_ENCODING_8BIT:
    case TEXT_ENCODING_8BIT_B:
      // The low byte; one that is 0 would end the text early, so it becomes '?'.
      if (o) o[0] = (code_point & 0xFF) != 0 ? uint8(code_point) : uint8('?');
      return 1;

    case TEXT_ENCODING_INTERNAL: {
      bool local_state = false;
      bool& in_run = run_state ? *run_state : local_state;
      code_point = internal_value(code_point);
      if (code_point >= 256) {
        int n = 0;
        if (!in_run) {
          if (o) o[n] = uint8(TEXT_RUN_MARKER);
          ++n;
          in_run = true;
        }
        if (o) {
          o[n] = ',';
          o[n + 1] = uint8(hex_digits[(code_point >> 12) & 0xF]);
          o[n + 2] = uint8(hex_digits[(code_point >> 8) & 0xF]);
          o[n + 3] = uint8(hex_digits[(code_point >> 4) & 0xF]);
          o[n + 4] = uint8(hex_digits[code_point & 0xF]);
        }
        return n + 5;
      }
      int n = 0;
      if (in_run) {
        if (o) o[n] = uint8(TEXT_RUN_MARKER);
        ++n;
        in_run = false;
      }
      if (o) o[n] = uint8(code_point);
      return n + 1;
    }

    case TEXT_ENCODING_UTF8: {
      int n = utf8_length(code_point);
      if (o) {
        switch (n) {
          case 1:
            o[0] = uint8(code_point);
            break;
          case 2:
            o[0] = uint8(0xC0 | (code_point >> 6));
            o[1] = uint8(0x80 | (code_point & 0x3F));
            break;
          case 3:
            o[0] = uint8(0xE0 | (code_point >> 12));
            o[1] = uint8(0x80 | ((code_point >> 6) & 0x3F));
            o[2] = uint8(0x80 | (code_point & 0x3F));
            break;
          case 4:
            o[0] = uint8(0xF0 | (code_point >> 18));
            o[1] = uint8(0x80 | ((code_point >> 12) & 0x3F));
            o[2] = uint8(0x80 | ((code_point >> 6) & 0x3F));
            o[3] = uint8(0x80 | (code_point & 0x3F));
            break;
        }
      }
      return n;
    }

    case TEXT_ENCODING_UTF16:
      if (code_point <= 0xFFFF) {
        if (o) write_unit(o, uint16(code_point));
        return 2;
      }
      if (code_point <= 0x10FFFF) {
        if (o) {
          uint32 v = code_point - 0x10000;
          write_unit(o, uint16(0xD800 | (v >> 10)));
          write_unit(o + 2, uint16(0xDC00 | (v & 0x3FF)));
        }
        return 4;
      }
      return 0;
  }
  return 0;
}

int get_text_length(const void* text, int encoding) {
  if (text == nullptr || !valid_encoding(encoding)) return 0;
  const uint8* p = static_cast<const uint8*>(text);
  if (encoding != TEXT_ENCODING_UTF16 && encoding != TEXT_ENCODING_UTF8 &&
      (encoding != TEXT_ENCODING_INTERNAL ||
       std::strchr(reinterpret_cast<const char*>(p), TEXT_RUN_MARKER) == nullptr))
    return int(std::strlen(reinterpret_cast<const char*>(p)));
  bool state = false;
  int count = 0;
  int16 len = 0;
  while (decode_char(p, encoding, &len, &state) != 0) {
    p += len;
    ++count;
  }
  return count;
}

// ---- Conversion -------------------------------------------------------------

int convert_text(const void* source, int source_encoding, void* destination,
                 int destination_encoding, int mode, int destination_size) {
  if (!valid_encoding(source_encoding) || !valid_encoding(destination_encoding)) return 0;
  uint8* dst = static_cast<uint8*>(destination);
  const bool limited = destination_size != -1;
  const int terminator = destination_encoding == TEXT_ENCODING_UTF16 ? 2 : 1;
  if (limited && destination_size < terminator) {
    debug_break();
    return -1;
  }

  int count = 0;
  bool dst_state = false;
  const uint8* p = static_cast<const uint8*>(source);
  if (p != nullptr) {
    bool src_state = false;
    int16 len = 0;
    char key_buffer[2];
    bool full = false;
    while (!full) {
      uint32 cp = decode_char(p, source_encoding, &len, &src_state);
      if (cp == 0) break;
      p += len;

      uint32 chars[2];
      int n_chars = 1;
      chars[0] = cp;
      if (mode == TEXT_MODE_ASCII && cp > 127) {
        chars[0] = '?';
      } else if (mode == TEXT_MODE_LATIN1 && cp > 255) {
        chars[0] = '?';
      } else if (mode == TEXT_MODE_SORT_KEY) {
        const char* key = get_sort_key_char(cp, key_buffer);
        n_chars = 0;
        for (; key[n_chars] != 0 && n_chars < 2; ++n_chars) chars[n_chars] = uint8(key[n_chars]);
      }

      for (int k = 0; k < n_chars; ++k) {
        uint32 c = chars[k];
        if (limited) {
          bool fits;
          switch (destination_encoding) {
            case TEXT_ENCODING_INTERNAL:
              // Room must stay for the run's closing marker and the terminator.
              if (internal_value(c) < 256)
                fits = count + (dst_state ? 2 : 1) <= destination_size - 1;
              else
                fits = count + (dst_state ? 5 : 6) <= destination_size - 2;
              break;
            case TEXT_ENCODING_UTF8:
              fits = count + utf8_length(c) < destination_size;
              break;
            case TEXT_ENCODING_UTF16:
              fits = count + (c > 0xFFFF ? 4 : 2) <= destination_size - 2;
              break;
            default:
              fits = count < destination_size - 1;
              break;
          }
          if (!fits) {
            full = true;
            break;
          }
        }
        count += encode_char(dst ? dst + count : nullptr, destination_encoding, c, &dst_state);
      }
    }
  }

  if (dst_state) {  // close the open run
    if (dst) dst[count] = uint8(TEXT_RUN_MARKER);
    ++count;
  }
  if (dst) {
    dst[count] = 0;
    if (terminator == 2) dst[count + 1] = 0;
  }
  return count;
}

int get_converted_size(const void* source, int source_encoding, int destination_encoding) {
  return convert_text(source, source_encoding, nullptr, destination_encoding, TEXT_MODE_PLAIN, -1);
}

// ---- Comparison -------------------------------------------------------------

int compare_text(const void* text_a, int encoding_a, const void* text_b, int encoding_b,
                 bool ignore_case, int mode, int16 max_chars) {
  if (text_a == nullptr && text_b == nullptr) return 0;
  if (text_a == nullptr) return -1;
  if (text_b == nullptr) return 1;
  if (max_chars != -1 && max_chars <= 0) return 0;
  if (!valid_encoding(encoding_a) || !valid_encoding(encoding_b)) return 0;

  const uint8* a = static_cast<const uint8*>(text_a);
  const uint8* b = static_cast<const uint8*>(text_b);
  bool state_a = false, state_b = false;
  char key_a[2], key_b[2];
  int compared = 0;
  // Plain bytes outside runs are decoded inline: they are nearly all text.
  const bool bytes_a = encoding_a <= TEXT_ENCODING_INTERNAL;
  const bool bytes_b = encoding_b <= TEXT_ENCODING_INTERNAL;
  for (;;) {
    int16 len_a = 0, len_b = 0;
    uint32 ca, cb;
    if (bytes_a && !state_a && *a != uint8(TEXT_RUN_MARKER)) {
      ca = *a;
      len_a = 1;
    } else {
      ca = decode_char(a, encoding_a, &len_a, &state_a);
    }
    if (bytes_b && !state_b && *b != uint8(TEXT_RUN_MARKER)) {
      cb = *b;
      len_b = 1;
    } else {
      cb = decode_char(b, encoding_b, &len_b, &state_b);
    }
    if (ca != 0) a += len_a;
    if (cb != 0) b += len_b;
    if (ignore_case) {
      ca = to_upper_char(ca);
      cb = to_upper_char(cb);
    }
    if (mode == TEXT_MODE_SORT_KEY) {
      int r = std::strcmp(get_sort_key_char(ca, key_a), get_sort_key_char(cb, key_b));
      if (r != 0) return r < 0 ? -1 : 1;
      if (ca == 0 && cb == 0) return 0;
    } else {
      if (mode == TEXT_MODE_ASCII) {
        if (ca > 127) ca = '?';
        if (cb > 127) cb = '?';
      } else if (mode == TEXT_MODE_LATIN1) {
        if (ca > 255) ca = '?';
        if (cb > 255) cb = '?';
      }
      if (ca != cb) return ca < cb ? -1 : 1;
      if (ca == 0) return 0;
    }
    if (max_chars != -1 && ++compared >= max_chars) return 0;
  }
}

uint32 to_upper_char(uint32 cp) {
  if (cp < low_block_end) return uint32(int32(cp) + upper_low[cp]);
  if (cp >= greek_block_first && cp < greek_block_end)
    return uint32(int32(cp) + upper_greek[cp - greek_block_first]);
  if ((cp >= 0x10D0 && cp <= 0x10F5) || (cp >= 0x24D0 && cp <= 0x24E9) ||
      (cp >= 0xFF41 && cp <= 0xFF5A))
    return uint32(int32(cp) + upper_offset(cp));
  return cp;
}

uint32 to_lower_char(uint32 cp) {
  if (cp < low_block_end) return uint32(int32(cp) + lower_low[cp]);
  if (cp >= greek_block_first && cp < greek_block_end)
    return uint32(int32(cp) + lower_greek[cp - greek_block_first]);
  if ((cp >= 0x10A0 && cp <= 0x10C5) || (cp >= 0x24B6 && cp <= 0x24CF) ||
      (cp >= 0xFF21 && cp <= 0xFF3A))
    return uint32(int32(cp) + lower_offset(cp));
  return cp;
}

const char* get_sort_key_char(uint32 cp, char* buffer) {
  if (cp >= 0xC0 && cp <= 0xFF && latin1_keys[cp - 0xC0] != nullptr) return latin1_keys[cp - 0xC0];
  char* out = buffer ? buffer : shared_sort_key_buffer;
  out[0] = cp < 128 ? char(cp) : '?';
  out[1] = 0;
  return out;
}

// ---- C strings --------------------------------------------------------------

int strcmpi(const char* a, const char* b) {
  if (a == nullptr || b == nullptr) return a == b ? 0 : (a == nullptr ? -1 : 1);
  for (;; ++a, ++b) {
    int ca = ascii_lower(uint8(*a)), cb = ascii_lower(uint8(*b));
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) return 0;
  }
}

int strncmpi(const char* a, const char* b, int n) {
  if (a == nullptr || b == nullptr) return a == b ? 0 : (a == nullptr ? -1 : 1);
  const int16 limit = int16(n);
  int16 i = 0;
  do {
    int ca = ascii_lower(uint8(a[i])), cb = ascii_lower(uint8(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) return 0;
    ++i;
  } while (i < limit);
  return 0;
}
