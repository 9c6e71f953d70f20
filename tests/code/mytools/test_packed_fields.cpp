// Packed optional fields: stored bytes of typical records, round trips in both
// byte orders, growing and fixed maps, and maps that are too small.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "calendar_date.h"
#include "message.h"
#include "packed_fields.h"

namespace {

// A record with every kind of field, including a direct one in the middle.
struct SAMPLE {
  bool flags[3] = {};
  int8 tiny = 0;
  int16 small = 0;
  int32 direct = 0;
  int32 big = 7;  // default 7
  CALENDAR_DATE date{0, 0, 0};
  RUFT_STRING nick;
  RUFT_STRING home{"Home"};
  float rate = 0.0f;
  double ratio = 1.0;

  bool transfer(VARO_BITFIELD_STREAM& s) {
    return s.transfer_bool(&flags[0]) && s.transfer_bool(&flags[1]) &&
           s.transfer_bool(&flags[2]) && s.transfer_int8(&tiny, 0, false) &&
           s.transfer_int16(&small, 0, false) && s.transfer_int32(&direct, 0, true) &&
           s.transfer_int32(&big, 7, false) && s.transfer_date(&date) &&
           s.transfer_string_default(&nick, "") && s.transfer_string_default(&home, "Home") &&
           s.transfer_float(&rate, 0.0f) && s.transfer_double(&ratio, 1.0);
  }
};

std::string bytes_of(MESSAGE& m) {
  return std::string(reinterpret_cast<const char*>(m.get_data()), static_cast<size_t>(m.get_size()));
}

bool save(SAMPLE& s, MESSAGE& m, int32 fields) {
  return transfer_packed_record(&m, true, fields, [&](VARO_BITFIELD_STREAM& st) { return s.transfer(st); });
}

bool load(SAMPLE& s, MESSAGE& m, int32 fields) {
  m.seek(0);
  return transfer_packed_record(&m, false, fields, [&](VARO_BITFIELD_STREAM& st) { return s.transfer(st); });
}

TEST(PackedFields, DefaultsCostOnlyTheMapAndDirectFields) {
  SAMPLE s;
  s.direct = 0x01020304;
  MESSAGE m;
  ASSERT_TRUE(save(s, m, -1));
  // 11 bit fields grow the map to 16 bits; then only the direct int32.
  EXPECT_EQ(bytes_of(m), std::string("\0\0\x04\x03\x02\x01", 6));

  SAMPLE back;
  back.tiny = 9, back.big = 99, back.nick.set("x"), back.home.set("y");
  back.date = CALENDAR_DATE(5, 6, 2020);
  back.date.hour = 3;
  back.rate = 2.0f;
  ASSERT_TRUE(load(back, m, -1));
  EXPECT_EQ(back.tiny, 0);
  EXPECT_EQ(back.big, 7);
  EXPECT_EQ(back.direct, 0x01020304);
  EXPECT_TRUE(back.nick.is_empty());
  EXPECT_STREQ(back.home.c_str(), "Home");
  EXPECT_EQ(back.date.year, 0);
  EXPECT_EQ(back.date.day, 0);
  EXPECT_EQ(back.date.hour, 0);
  EXPECT_EQ(back.rate, 0.0f);
  EXPECT_EQ(back.ratio, 1.0);
}

TEST(PackedFields, RoundTripInBothByteOrders) {
  for (uint8 swap : {uint8(0), uint8(1)}) {
    SCOPED_TRACE(swap);
    SAMPLE s;
    s.flags[1] = true;
    s.tiny = -3;
    s.small = 0x1234;
    s.direct = -5;
    s.big = 0x0A0B0C0D;
    s.date = CALENDAR_DATE(7, 5, 2024);
    s.date.hour = 13;
    s.nick.set("Ace");
    s.home.set("");
    s.rate = NAN;
    s.ratio = 2.5;
    MESSAGE m;
    m.swap_flag = swap;
    ASSERT_TRUE(save(s, m, 12));  // fixed map: 12 bits -> 2 bytes

    const std::string b = bytes_of(m);
    // Map: bools 0-2 (only bit 1), tiny(3), small(4), big(5), date(6), nick(7);
    // byte 2: home(8), rate(9), ratio(10).
    EXPECT_EQ(static_cast<uint8>(b[0]), 0xFA);
    EXPECT_EQ(static_cast<uint8>(b[1]), 0x07);
    EXPECT_EQ(static_cast<uint8>(b[2]), 0xFD);  // int8 never swapped
    EXPECT_EQ(b.substr(3, 2), swap ? std::string("\x12\x34") : std::string("\x34\x12"));

    SAMPLE back;
    back.flags[0] = true;
    ASSERT_TRUE(load(back, m, 12));
    EXPECT_FALSE(back.flags[0]);
    EXPECT_TRUE(back.flags[1]);
    EXPECT_EQ(back.tiny, -3);
    EXPECT_EQ(back.small, 0x1234);
    EXPECT_EQ(back.direct, -5);
    EXPECT_EQ(back.big, 0x0A0B0C0D);
    EXPECT_EQ(back.date.day, 7);
    EXPECT_EQ(back.date.hour, 13);
    EXPECT_STREQ(back.nick.c_str(), "Ace");
    EXPECT_TRUE(back.home.is_empty());
    EXPECT_TRUE(std::isnan(back.rate));
    EXPECT_EQ(back.ratio, 2.5);

    // Save -> load -> save gives the same bytes.
    MESSAGE again;
    again.swap_flag = swap;
    ASSERT_TRUE(save(back, again, 12));
    EXPECT_EQ(bytes_of(again), b);
  }
}

TEST(PackedFields, WideUnsignedAndFloatKeptAsDouble) {
  // A 16-bit count above the signed range, and a float stored as a 64-bit
  // real: 8 bytes, swapped like any wide value, narrowed when read back.
  for (uint8 swap : {uint8(0), uint8(1)}) {
    SCOPED_TRACE(swap);
    uint16 count = 0xFFFE;
    float rate = 1.5f;
    float unset = 0.25f;  // equal to its default: absent
    auto routine = [&](VARO_BITFIELD_STREAM& s) {
      return s.transfer_uint16(&count, 0, false) && s.transfer_double_as_float(&rate, 0.0f) &&
             s.transfer_double_as_float(&unset, 0.25f);
    };
    MESSAGE m;
    m.swap_flag = swap;
    ASSERT_TRUE(transfer_packed_record(&m, true, -1, routine));
    const std::string b = bytes_of(m);
    ASSERT_EQ(b.size(), 1u + 2u + 8u);
    EXPECT_EQ(static_cast<uint8>(b[0]), 0x03);
    EXPECT_EQ(b.substr(1, 2), swap ? std::string("\xFF\xFE") : std::string("\xFE\xFF"));
    std::string wide(8, '\0');
    const double d = 1.5;
    std::memcpy(wide.data(), &d, 8);
    if (swap) std::reverse(wide.begin(), wide.end());
    EXPECT_EQ(b.substr(3), wide);

    count = 1;
    rate = 9.0f;
    unset = 7.0f;
    m.seek(0);
    ASSERT_TRUE(transfer_packed_record(&m, false, -1, routine));
    EXPECT_EQ(count, 0xFFFE);
    EXPECT_EQ(rate, 1.5f);
    EXPECT_EQ(unset, 0.25f);
  }
}

TEST(PackedFields, MapSizes) {
  struct CASE {
    int bools;
    int32 fields;
    size_t bytes;
  } cases[] = {{8, -1, 1}, {9, -1, 2}, {23, 23, 3}, {16, -1, 2}, {0, -1, 0}};
  for (const CASE& c : cases) {
    bool values[32] = {};
    values[c.bools > 0 ? c.bools - 1 : 0] = c.bools > 0;
    MESSAGE m;
    auto routine = [&](VARO_BITFIELD_STREAM& s) {
      for (int i = 0; i < c.bools; ++i)
        if (!s.transfer_bool(&values[i])) return false;
      return true;
    };
    ASSERT_TRUE(transfer_packed_record(&m, true, c.fields, routine));
    EXPECT_EQ(static_cast<size_t>(m.get_size()), c.bytes) << c.bools;
    bool back[32] = {};
    m.seek(0);
    ASSERT_TRUE(transfer_packed_record(&m, false, c.fields, [&](VARO_BITFIELD_STREAM& s) {
      for (int i = 0; i < c.bools; ++i)
        if (!s.transfer_bool(&back[i])) return false;
      return true;
    }));
    EXPECT_EQ(std::memcmp(back, values, sizeof(back)), 0);
  }
}

TEST(PackedFields, FailuresStopTheRecord) {
  // More fields than a fixed map holds: fails in both directions, nothing
  // written for the field beyond the map.
  int32 a = 1, b = 2;
  auto two = [&](VARO_BITFIELD_STREAM& s) {
    return s.transfer_int32(&a, 0, false) && s.transfer_int32(&b, 0, false);
  };
  MESSAGE m;
  EXPECT_FALSE(transfer_packed_record(&m, true, 1, two));
  EXPECT_TRUE(m.error_flag);
  EXPECT_EQ(m.get_size(), 0);

  // A stored record cut short fails the read.
  MESSAGE full;
  ASSERT_TRUE(transfer_packed_record(&full, true, -1, two));
  MESSAGE cut;
  cut.write(full.get_data(), full.get_size() - 2);
  cut.seek(0);
  EXPECT_FALSE(transfer_packed_record(&cut, false, -1, two));
  EXPECT_TRUE(cut.error_flag);
}

}  // namespace
