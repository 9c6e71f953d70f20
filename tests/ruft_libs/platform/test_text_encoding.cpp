// Encodings, conversion, comparison and case tables.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "text_encoding.h"

namespace {

// 'a', U+0101, U+4E2D, 'b' in the internal encoding.
const char kMixedInternal[] = "a\x01,0101,4e2d\x01" "b";

std::vector<uint32> decode_all(const void* text, int encoding) {
  std::vector<uint32> out;
  const uint8* p = static_cast<const uint8*>(text);
  bool state = false;
  int16 len = 0;
  for (uint32 c; (c = decode_char(p, encoding, &len, &state)) != 0; p += len) out.push_back(c);
  return out;
}

std::string convert(const void* src, int from, int to, int mode = TEXT_MODE_PLAIN) {
  int size = convert_text(src, from, nullptr, to, mode, -1);
  std::string out(size_t(size) + 2, '\xAA');
  int written = convert_text(src, from, out.data(), to, mode, size + 2);
  EXPECT_EQ(written, size);
  out.resize(size_t(written));
  return out;
}

}  // namespace

TEST(TextEncoding, InternalDecodingAcceptsLooseRunsAndStopsAtBadOnes) {
  struct CASE {
    const char* text;
    std::vector<uint32> chars;
  } cases[] = {
      {kMixedInternal, {'a', 0x101, 0x4E2D, 'b'}},
      {"\x01" "0101\x01", {0x101}},            // comma missing
      {"\x01,4E2D\x01", {0x4E2D}},             // upper-case digits
      {"\x01,01G1\x01", {}},                   // bad digit ends the text
      {"x\x01,01", {'x'}},                     // run cut short by the terminator
      {"\x01\x01z", {'z'}},                    // empty run
      {"\xe9\xff", {0xE9, 0xFF}},              // Latin-1 bytes
  };
  for (const CASE& c : cases) {
    EXPECT_EQ(decode_all(c.text, TEXT_ENCODING_INTERNAL), c.chars) << c.text;
    EXPECT_EQ(get_text_length(c.text, TEXT_ENCODING_INTERNAL), int(c.chars.size())) << c.text;
  }
  // The length of a run character includes the markers and comma it consumed.
  int16 len = 0;
  bool state = false;
  EXPECT_EQ(decode_char(kMixedInternal + 1, TEXT_ENCODING_INTERNAL, &len, &state), 0x101u);
  EXPECT_EQ(len, 6);
  EXPECT_TRUE(state);
  EXPECT_EQ(decode_char(kMixedInternal + 12, TEXT_ENCODING_INTERNAL, &len, &state), uint32('b'));
  EXPECT_EQ(len, 2);
  EXPECT_FALSE(state);
  len = 7;
  EXPECT_EQ(decode_char("a", 9, &len, nullptr), 0u);
  EXPECT_EQ(len, 0);
  EXPECT_EQ(get_text_length(nullptr, TEXT_ENCODING_UTF8), 0);
  EXPECT_EQ(get_text_length("abc", 0), 0);
}

TEST(TextEncoding, EncodeCharOpensAndClosesRuns) {
  char out[16] = {};
  bool state = false;
  EXPECT_EQ(encode_char(out, TEXT_ENCODING_INTERNAL, 0x4E2D, &state), 6);
  EXPECT_EQ(std::string(out, 6), "\x01,4e2d");
  EXPECT_EQ(encode_char(out, TEXT_ENCODING_INTERNAL, 0x101, &state), 5);
  EXPECT_EQ(encode_char(out, TEXT_ENCODING_INTERNAL, 'z', &state), 2);
  EXPECT_EQ(std::string(out, 2), "\x01z");
  EXPECT_FALSE(state);
  EXPECT_EQ(encode_char(nullptr, TEXT_ENCODING_UTF8, 0x110000, nullptr), 0);
  EXPECT_EQ(encode_char(nullptr, TEXT_ENCODING_UTF16, 0x110000, nullptr), 0);
  EXPECT_EQ(encode_char(nullptr, TEXT_ENCODING_UTF16, 0x10000, nullptr), 4);
  EXPECT_EQ(encode_char(nullptr, 6, 'a', nullptr), 0);
}

TEST(TextEncoding, ConvertsBetweenEncodings) {
  EXPECT_EQ(convert(kMixedInternal, TEXT_ENCODING_INTERNAL, TEXT_ENCODING_UTF8),
            "a\xC4\x81\xE4\xB8\xAD" "b");
  EXPECT_EQ(convert("a\x01,0101\x01" "b", TEXT_ENCODING_INTERNAL, TEXT_ENCODING_UTF8), "a\xC4\x81" "b");
  // Characters above U+FFFF keep their low 16 bits in the internal encoding.
  EXPECT_EQ(convert("\xF0\x9F\x98\x80", TEXT_ENCODING_UTF8, TEXT_ENCODING_INTERNAL), "\x01,f600\x01");
  // Internal to internal normalises: comma added, digits lower-cased, run closed.
  EXPECT_EQ(convert("\x01" "0101,4E2D", TEXT_ENCODING_INTERNAL, TEXT_ENCODING_INTERNAL),
            "\x01,0101,4e2d\x01");

  // Characters that would read back as the end of the text or as a run marker
  // are written as '?'.
  EXPECT_EQ(convert("\xF0\x90\x80\x80", TEXT_ENCODING_UTF8, TEXT_ENCODING_INTERNAL), "?");
  EXPECT_EQ(convert("x\x01y", TEXT_ENCODING_8BIT, TEXT_ENCODING_INTERNAL), "x?y");
  EXPECT_EQ(convert("\xC4\x80z", TEXT_ENCODING_UTF8, TEXT_ENCODING_8BIT), "?z");

  // UTF-8 -> UTF-16 -> UTF-8 keeps every character, surrogate pairs included.
  const char utf8[] = "A\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80z";
  std::string utf16 = convert(utf8, TEXT_ENCODING_UTF8, TEXT_ENCODING_UTF16);
  ASSERT_EQ(utf16.size(), 12u);  // 4 single units + 1 pair
  std::vector<uint32> expected = {'A', 0xE9, 0x4E2D, 0x1F600, 'z'};
  std::u16string units(utf16.size() / 2 + 1, u'\0');
  std::memcpy(units.data(), utf16.data(), utf16.size());
  EXPECT_EQ(decode_all(units.data(), TEXT_ENCODING_UTF16), expected);
  EXPECT_EQ(convert(units.data(), TEXT_ENCODING_UTF16, TEXT_ENCODING_UTF8), utf8);

  // UTF-16 text starting with U+0100 (bytes 00 01) is one character, not empty.
  const char16_t one[] = {0x0100, 0};
  EXPECT_EQ(get_text_length(one, TEXT_ENCODING_UTF16), 1);
  // A sequence cut off by the terminator does not read past it.
  EXPECT_EQ(decode_all("a\xE4\xB8", TEXT_ENCODING_UTF8), (std::vector<uint32>{'a', 0xE4, 0xB8}));
  const char16_t lone[] = {0xD83D, 0};
  EXPECT_EQ(decode_all(lone, TEXT_ENCODING_UTF16), std::vector<uint32>{0xD83D});
  // A stray continuation byte is a character of its own value.
  EXPECT_EQ(decode_all("\x81", TEXT_ENCODING_UTF8), std::vector<uint32>{0x81});

  // Null and empty sources write just the terminator; unknown encodings write nothing.
  char out[4] = {'x', 'x', 'x', 'x'};
  EXPECT_EQ(convert_text(nullptr, TEXT_ENCODING_UTF8, out, TEXT_ENCODING_UTF16, 0, 4), 0);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1], 0);
  out[0] = 'x';
  EXPECT_EQ(convert_text("abc", 7, out, TEXT_ENCODING_UTF8, 0, 4), 0);
  EXPECT_EQ(out[0], 'x');
  EXPECT_EQ(get_converted_size("\xC3\xA9", TEXT_ENCODING_UTF8, TEXT_ENCODING_INTERNAL), 1);
}

TEST(TextEncoding, ModesReplaceOrTransliterate) {
  struct CASE {
    const char* utf8;
    int mode;
    const char* expected;  // encoding 1
  } cases[] = {
      {"\xC3\xA9", TEXT_MODE_ASCII, "?"},        {"\xC3\xA9", TEXT_MODE_LATIN1, "\xE9"},
      {"\xC3\xA9", TEXT_MODE_PLAIN, "\xE9"},     {"\xC3\xA9", TEXT_MODE_SORT_KEY, "e"},
      {"\xC3\x86ro", TEXT_MODE_SORT_KEY, "AEro"}, {"\xE4\xB8\xAD", TEXT_MODE_LATIN1, "?"},
      {"\xC3\x9F\xC3\xBE", TEXT_MODE_SORT_KEY, "?p"},
  };
  for (const CASE& c : cases)
    EXPECT_EQ(convert(c.utf8, TEXT_ENCODING_UTF8, TEXT_ENCODING_8BIT, c.mode), c.expected)
        << c.utf8 << " mode " << c.mode;
}

TEST(TextEncoding, SizeLimitCutsAtCharacterBoundaryWithRunClosed) {
  char out[8];
  std::memset(out, 'x', sizeof out);
  EXPECT_EQ(convert_text("abc", TEXT_ENCODING_8BIT, out, TEXT_ENCODING_8BIT, 0, 3), 2);
  EXPECT_STREQ(out, "ab");
  EXPECT_EQ(convert_text("abc", TEXT_ENCODING_8BIT, out, TEXT_ENCODING_8BIT, 0, 0), -1);
  EXPECT_EQ(convert_text("abc", TEXT_ENCODING_8BIT, out, TEXT_ENCODING_UTF16, 0, 1), -1);

  // For every destination and every size: never more than size bytes, always
  // terminated, and the output decodes to a prefix of the source.
  const char utf8[] = "a\xC4\x81\xE4\xB8\xAD" "b\xF0\x9F\x98\x80\xC3\xA9" "c";
  std::vector<uint32> all = decode_all(utf8, TEXT_ENCODING_UTF8);
  for (int to = 1; to <= 5; ++to) {
    int full = get_converted_size(utf8, TEXT_ENCODING_UTF8, to);
    int term = to == TEXT_ENCODING_UTF16 ? 2 : 1;
    for (int size = term; size <= full + term; ++size) {
      std::vector<uint8> buffer(size_t(size) + 8, 0xAA);
      int written = convert_text(utf8, TEXT_ENCODING_UTF8, buffer.data(), to, 0, size);
      ASSERT_GE(written, 0);
      ASSERT_LE(written + term, size) << "encoding " << to << " size " << size;
      EXPECT_EQ(buffer[size_t(written)], 0);
      EXPECT_EQ(buffer[size_t(size)], 0xAA) << "wrote past the limit";
      std::vector<uint32> got = decode_all(buffer.data(), to);
      ASSERT_LE(got.size(), all.size());
      for (size_t i = 0; i < got.size(); ++i) {
        uint32 want = all[i];
        if (to <= TEXT_ENCODING_8BIT_B) want = (want & 0xFF) ? (want & 0xFF) : '?';
        if (to == TEXT_ENCODING_INTERNAL) want &= 0xFFFF;
        EXPECT_EQ(got[i], want) << "encoding " << to << " size " << size << " char " << i;
      }
      if (size == full + term) {
        EXPECT_EQ(got.size(), all.size());
      }
    }
  }
}

TEST(TextEncoding, CompareText) {
  const char* const a_uml = "\xE4";  // ä in encoding 1
  const char* const A_uml = "\xC4";  // Ä
  struct CASE {
    const char* a;
    const char* b;
    bool ignore_case;
    int mode;
    int16 max_chars;
    int expected;
  } cases[] = {
      {a_uml, A_uml, true, 0, -1, 0},
      {a_uml, A_uml, false, 0, -1, 1},
      {"\xC6", "A", false, 3, -1, 1},   // Æ > A
      {"\xC6", "AE", false, 3, -1, 1},  // 'AE' against 'A' for the first character
      {"\xE9", "e", false, 3, -1, 0},   // é = e
      {"abc", "abd", false, 0, 2, 0},
      {"abc", "abd", false, 0, 3, -1},
      {"abc", "abd", false, 0, 0, 0},
      {"abc", "abd", false, 0, -5, 0},
      {"ab", "abc", false, 0, -1, -1},
      {"\xE9", "\xE8", false, 1, -1, 0},  // both become '?'
      {"", "", false, 3, -1, 0},
  };
  for (const CASE& c : cases)
    EXPECT_EQ(compare_text(c.a, TEXT_ENCODING_8BIT, c.b, TEXT_ENCODING_8BIT, c.ignore_case, c.mode,
                           c.max_chars),
              c.expected)
        << c.a << " vs " << c.b << " mode " << c.mode;

  EXPECT_EQ(compare_text(nullptr, 1, nullptr, 1, false, 0, -1), 0);
  EXPECT_EQ(compare_text(nullptr, 1, "", 1, false, 0, -1), -1);
  EXPECT_EQ(compare_text("", 1, nullptr, 1, false, 0, -1), 1);
  // Different encodings of the same characters compare equal; case folding
  // reaches characters held in escape runs.
  EXPECT_EQ(compare_text("a\xC4\x81\xE4\xB8\xAD" "b", TEXT_ENCODING_UTF8, kMixedInternal,
                         TEXT_ENCODING_INTERNAL, false, 0, -1),
            0);
  EXPECT_EQ(compare_text("\x01,0430\x01", TEXT_ENCODING_INTERNAL, "\x01,0410\x01",
                         TEXT_ENCODING_INTERNAL, true, 0, -1),
            0);
}

TEST(TextEncoding, CaseTables) {
  struct CASE {
    uint32 lower, upper;
  } pairs[] = {
      {'a', 'A'},       {0xE0, 0xC0},     {0xFE, 0xDE},     {0xFF, 0x178},    {0x101, 0x100},
      {0x12F, 0x12E},   {0x14B, 0x14A},   {0x1C6, 0x1C4},   {0x1F3, 0x1F1},   {0x253, 0x181},
      {0x259, 0x18F},   {0x292, 0x1B7},   {0x3AC, 0x386},   {0x3C3, 0x3A3},   {0x3CE, 0x38F},
      {0x430, 0x410},   {0x451, 0x401},   {0x45F, 0x40F},   {0x4F9, 0x4F8},   {0x561, 0x531},
      {0x10D0, 0x10A0}, {0x1E01, 0x1E00}, {0x1EF9, 0x1EF8}, {0x1F51, 0x1F59}, {0x1FE1, 0x1FE9},
      {0x24D0, 0x24B6}, {0xFF5A, 0xFF3A},
  };
  for (const CASE& p : pairs) {
    EXPECT_EQ(to_upper_char(p.lower), p.upper) << std::hex << p.lower;
    EXPECT_EQ(to_lower_char(p.upper), p.lower) << std::hex << p.upper;
  }
  EXPECT_EQ(to_upper_char(0x131), uint32('I'));
  EXPECT_EQ(to_lower_char('I'), uint32('i'));
  EXPECT_EQ(to_upper_char(0x258), 0x18Eu);
  // Absent on purpose: later Unicode additions and title-case digraphs.
  for (uint32 cp : {0x1DDu, 0xB5u, 0x17Fu, 0x219u, 0x450u, 0x1C5u, 0x1F52u, 0x100u, 0xF7u, 0xD7u})
    EXPECT_EQ(to_upper_char(cp), cp) << std::hex << cp;

  // The lower table is the exact inverse of the upper table (except 'I').
  int mapped = 0;
  for (uint32 cp = 0; cp < 0x20000; ++cp) {
    uint32 up = to_upper_char(cp);
    if (up != cp) {
      ++mapped;
      if (cp != 0x131) {
        EXPECT_EQ(to_lower_char(up), cp) << std::hex << cp;
      }
    }
    uint32 low = to_lower_char(cp);
    if (low != cp) {
      EXPECT_EQ(to_upper_char(low), cp) << std::hex << cp;
    }
  }
  EXPECT_GT(mapped, 600);
}

TEST(TextEncoding, SortKeys) {
  struct CASE {
    uint32 cp;
    const char* key;
  } cases[] = {{0xC0, "A"}, {0xC5, "A"}, {0xC6, "AE"}, {0xD0, "D"}, {0xD8, "O"}, {0xDD, "Y"},
               {0xE6, "ae"}, {0xF0, "d"}, {0xFD, "y"}, {0xFE, "p"}, {0xD7, "?"}, {0xDE, "?"},
               {0xDF, "?"}, {0xF7, "?"}, {0xFF, "?"}, {0x100, "?"}, {'x', "x"}, {0, ""},
               {0x80, "?"}};
  char buffer[2];
  for (const CASE& c : cases) EXPECT_STREQ(get_sort_key_char(c.cp, buffer), c.key) << std::hex << c.cp;
  EXPECT_STREQ(get_sort_key_char('q', nullptr), "q");
}

TEST(TextEncoding, CaseInsensitiveCStrings) {
  EXPECT_EQ(strcmpi("Hello", "hELLO"), 0);
  EXPECT_EQ(strcmpi("abc", "ABD"), -1);
  EXPECT_EQ(strcmpi("abd", "ABC"), 1);
  EXPECT_EQ(strcmpi("ab", "abc"), -1);
  EXPECT_EQ(strcmpi("\xC4", "\xE4"), -1);  // only A-Z fold
  EXPECT_EQ(strncmpi("ABc", "abd", 2), 0);
  EXPECT_EQ(strncmpi("ABc", "abd", 3), -1);
  EXPECT_EQ(strncmpi("x", "y", 0), -1);      // first character always compared
  EXPECT_EQ(strncmpi("xa", "xb", 65537), 0);  // n read as 16 bits: 1
}
