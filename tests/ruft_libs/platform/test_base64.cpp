// Base64 and the byte scramble.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "base64.h"
#include "ruft_random.h"
#include "ruft_string.h"

namespace {

std::string encode(const std::string& bytes) {
  int length = base64_encode(bytes.data(), int(bytes.size()), nullptr, 0);
  std::string out(size_t(length) + 1, '#');
  EXPECT_EQ(base64_encode(bytes.data(), int(bytes.size()), out.data(), int(out.size())), length);
  EXPECT_EQ(out[size_t(length)], 0);
  out.resize(size_t(length));
  return out;
}

}  // namespace

TEST(Base64, Encode) {
  struct CASE {
    std::string in, out;
  } cases[] = {
      {"", ""},          {"a", "YQ=="},   {"ab", "YWI="},
      {"abc", "YWJj"},   {"abcd", "YWJjZA=="},
      {std::string("\xFB\xFF\x00", 3), "+/8A"},
  };
  for (const CASE& c : cases) EXPECT_EQ(encode(c.in), c.out);

  char small[4] = {'x', 'x', 'x', 'x'};  // 4 characters need 5 bytes
  EXPECT_EQ(base64_encode("a", 1, small, 4), 4);
  EXPECT_EQ(small[0], 'x');
}

TEST(Base64, Decode) {
  struct CASE {
    const char* text;
    int result;
    std::string bytes;
  } cases[] = {
      {"YQ==", 1, "a"},     {"YWI=", 2, "ab"},  {"YWJj", 3, "abc"},   {"", 0, ""},
      {"YQ=", -1, ""},      {"Y!==", -1, ""},   {"=QAA", -1, ""},     {"YQ=A", -1, ""},
      {"Y\xC3\xA9=", -1, ""}, {nullptr, -1, ""},
  };
  for (const CASE& c : cases) {
    char out[16] = {};
    EXPECT_EQ(base64_decode(c.text, out, sizeof out), c.result) << (c.text ? c.text : "null");
    if (c.result > 0) {
      EXPECT_EQ(std::string(out, size_t(c.result)), c.bytes);
    }
  }
  // Size queries and short outputs answer the size and write nothing.
  char out[2] = {'x', 'x'};
  EXPECT_EQ(base64_decode("YWJj", nullptr, 0), 3);
  EXPECT_EQ(base64_decode("YWJj", out, 2), 3);
  EXPECT_EQ(out[0], 'x');
  // A '=' quad before the end stops decoding; the size still comes from the length.
  char wide[8];
  std::memset(wide, '#', sizeof wide);
  EXPECT_EQ(base64_decode("YQ==YWJj", wide, 6), 6);
  EXPECT_EQ(wide[0], 'a');
  EXPECT_EQ(wide[6], '#');

  // Every byte value survives a round trip, at every padding length.
  std::string all;
  for (int i = 0; i < 256; ++i) all.push_back(char(i));
  for (size_t n = 250; n <= 256; ++n) {
    std::string text = encode(all.substr(0, n));
    std::string back(n, 0);
    ASSERT_EQ(base64_decode(text.c_str(), back.data(), int(n)), int(n));
    EXPECT_EQ(back, all.substr(0, n));
  }
}

TEST(Scramble, BlockLayoutAndRoundTrip) {
  EXPECT_EQ(scramble_bytes(nullptr, 5, nullptr, 0), 7);
  EXPECT_EQ(unscramble_bytes(nullptr, 7, nullptr, 0), 5);
  uint8 block[8];
  EXPECT_EQ(scramble_bytes("AB", 2, block, 3), 0);
  EXPECT_EQ(unscramble_bytes(block, 4, block, 1), 0);
  EXPECT_EQ(unscramble_bytes(block, 2, nullptr, 0), 0);

  // The stored layout: a, the mixed bytes, b.
  seed_random(get_platform_random(), 12345u << 10);
  ASSERT_EQ(scramble_bytes("AB", 2, block, sizeof block), 4);
  uint8 a = block[0], b = block[3];
  EXPECT_EQ(block[1], uint8(b ^ 0 ^ 0 ^ uint8(~'A')));
  EXPECT_EQ(block[2], uint8(b ^ 'A' ^ a ^ uint8(~'B')));
  char plain[4] = {};
  EXPECT_EQ(unscramble_bytes(block, 4, plain, sizeof plain), 2);
  EXPECT_EQ(std::string(plain, 2), "AB");

  // The random values are never 0; a long text survives.
  std::string text;
  for (int i = 0; i < 1000; ++i) text.push_back(char(i * 7 + 3));
  std::vector<uint8> big(text.size() + 2), back(text.size());
  std::set<int> seen_a;
  for (int round = 0; round < 300; ++round) {
    ASSERT_EQ(scramble_bytes(text.data(), int(text.size()), big.data(), int(big.size())), int(big.size()));
    EXPECT_GE(big.front(), 1);
    EXPECT_GE(big.back(), 1);
    seen_a.insert(big.front());
    ASSERT_EQ(unscramble_bytes(big.data(), int(big.size()), back.data(), int(back.size())), int(text.size()));
    EXPECT_EQ(std::memcmp(back.data(), text.data(), text.size()), 0);
  }
  EXPECT_GT(seen_a.size(), 50u);
}

TEST(Scramble, RuftStringBase64AndScramble) {
  RUFT_STRING s;
  s.set_base64("abc", 3);
  EXPECT_STREQ(s.text, "YWJj");
  char out[8] = {};
  EXPECT_EQ(s.get_base64_data(out, sizeof out), 3);
  EXPECT_STREQ(out, "abc");
  EXPECT_EQ(s.get_base64_data(nullptr, 0), 3);
  s.set_base64(nullptr, 3);
  s.set_base64("x", 0);
  EXPECT_STREQ(s.text, "YWJj");
  s.set_base64(s.text, 4);  // its own text as the data
  EXPECT_STREQ(s.text, "WVdKag==");
  s.set("abc");
  EXPECT_EQ(s.get_base64_data(nullptr, 0), -1);
  EXPECT_EQ(RUFT_STRING("").get_base64_data(out, 8), 0);

  const char* original = "Pa\xDF" "word \x01,4e2d\x01!";
  RUFT_STRING first(original), second(original);
  first.scramble();
  second.scramble();
  size_t n = std::strlen(original);
  EXPECT_EQ(first.get_byte_length(), int((n + 4) / 3 * 4));
  EXPECT_NE(std::string(first.text), std::string(second.text));  // fresh random values
  for (const char* c = first.text; *c; ++c) EXPECT_TRUE(std::isalnum(uint8(*c)) || std::strchr("+/=", *c));
  first.unscramble();
  second.unscramble();
  EXPECT_STREQ(first.text, original);
  EXPECT_STREQ(second.text, original);

  RUFT_STRING empty(""), none;
  empty.scramble();
  none.unscramble();
  EXPECT_STREQ(empty.text, "");
  EXPECT_EQ(none.text, nullptr);
  RUFT_STRING tiny;
  tiny.set_base64("ab", 2);  // a block of 2 bytes holds no text
  tiny.unscramble();
  EXPECT_STREQ(tiny.text, "YWI=");
  RUFT_STRING broken("not base64!!");
  broken.unscramble();
  EXPECT_STREQ(broken.text, "not base64!!");
}
