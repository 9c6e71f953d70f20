// MESSAGE and NETWORK_MESSAGE: growth, positions, the stored and text forms,
// and the network header.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "message.h"

namespace {

std::string text_of(MESSAGE& m)
{
    std::vector<char> buffer(static_cast<size_t>(m.get_string_size()));
    EXPECT_TRUE(m.write_to_string(buffer.data(), static_cast<int32>(buffer.size())));
    return buffer.data();
}

TEST(Message, NetworkMessageWritesAfterItsZeroedHeader)
{
    NETWORK_MESSAGE m;
    EXPECT_EQ(m.tell(), 0);
    ASSERT_TRUE(m.put_32bit(0x01020304));
    ASSERT_EQ(m.get_size(), 37);
    for (int i = 0; i < 33; ++i)
        EXPECT_EQ(m.get_data()[i], 0) << i;
    EXPECT_EQ(m.get_data()[33], 4);
    EXPECT_EQ(m.tell(), 4);

    m.seek(0, false);
    int32 v = 0;
    ASSERT_TRUE(m.get_32bit(v));
    EXPECT_EQ(v, 0x01020304);
    EXPECT_FALSE(m.get_32bit(v));  // nothing left
    EXPECT_TRUE(m.has_error());
}

TEST(Message, SeekClampsToTheData)
{
    MESSAGE m;
    m.seek(5, false);  // empty: nothing happens
    EXPECT_EQ(m.tell(), 0);
    std::vector<uint8> fifty(50, 7);
    ASSERT_EQ(m.write(fifty.data(), 50), 50);

    struct CASE {
        int64 offset;
        bool from_end;
        int64 expect;
    } cases[] = {{0, true, 50}, {10, true, 40}, {-10, false, 0}, {20, false, 20}, {500, false, 50},
                 {500, true, 0}};
    for (const CASE& c : cases) {
        m.seek(c.offset, c.from_end);
        EXPECT_EQ(m.tell(), c.expect) << c.offset << " " << c.from_end;
    }

    NETWORK_MESSAGE n;
    n.put_32bit(1);
    n.seek(-10, false);
    EXPECT_EQ(n.get_position(), 33);
    EXPECT_EQ(n.tell(), 0);
}

TEST(Message, WritingInsideTheDataOverwritesWithoutGrowing)
{
    MESSAGE m;
    for (int32 i = 0; i < 1000; ++i)
        ASSERT_TRUE(m.put_32bit(i));
    ASSERT_EQ(m.get_size(), 4000);
    m.seek(8, false);
    ASSERT_TRUE(m.put_32bit(-1));
    EXPECT_EQ(m.get_size(), 4000);
    m.seek(3996, false);
    ASSERT_TRUE(m.put_64bit(int64(5)));  // crosses the end: grows by the rest only
    EXPECT_EQ(m.get_size(), 4004);

    m.seek(0, false);
    int32 v = 0;
    for (int32 i = 0; i < 999; ++i) {
        ASSERT_TRUE(m.get_32bit(v));
        EXPECT_EQ(v, i == 2 ? -1 : i);
    }
}

TEST(Message, TextForm)
{
    MESSAGE empty;
    EXPECT_EQ(text_of(empty), "000000000");

    MESSAGE m;
    const uint8 bytes[] = {0x0A, 0xFF};
    ASSERT_TRUE(m.set_data(bytes, 2, 1));
    EXPECT_EQ(text_of(m), "1000000020AFF");

    MESSAGE back;
    ASSERT_TRUE(back.set_from_string("1000000020AFF"));
    EXPECT_TRUE(back.is_equal(m));
    EXPECT_EQ(back.swap_flag, 1);
    EXPECT_EQ(back.tell(), 0);

    // Lower-case digits count; any other character counts as A.
    ASSERT_TRUE(back.set_from_string("0000000030aFz!!"));
    ASSERT_EQ(back.get_size(), 3);
    EXPECT_EQ(back.get_data()[0], 0x0A);
    EXPECT_EQ(back.get_data()[1], 0xFA);
    EXPECT_EQ(back.get_data()[2], 0xAA);

    struct CASE {
        const char* text;
    } bad[] = {{nullptr}, {"00000000"}, {"000000003AABB"}, {"0FFFFFFFF"}};
    for (const CASE& c : bad) {
        SCOPED_TRACE(c.text ? c.text : "null");
        MESSAGE t;
        EXPECT_FALSE(t.set_from_string(c.text));
        EXPECT_EQ(t.get_size(), 0);
    }

    char small[12];
    EXPECT_FALSE(m.write_to_string(small, sizeof small));  // needs 2 * 2 + 10
}

TEST(Message, StoredFormKeepsDataBytesAndSwapsTheSize)
{
    MESSAGE inner;
    inner.swap_flag = 1;
    for (uint8 i = 0; i < 10; ++i)
        inner.put_8bit(i);

    MESSAGE outer;
    outer.swap_flag = 1;  // the container stores big-endian
    ASSERT_TRUE(inner.put_to_data_device(&outer));
    ASSERT_EQ(outer.get_size(), 15);
    EXPECT_EQ(outer.get_data()[0], 1);
    EXPECT_EQ(outer.get_data()[4], 10);  // size, most significant byte first
    EXPECT_EQ(outer.get_data()[5], 0);

    outer.seek(0, false);
    MESSAGE read;
    ASSERT_TRUE(read.get_from_data_device(&outer));
    EXPECT_TRUE(read.is_equal(inner));
    EXPECT_EQ(read.swap_flag, 1);
    EXPECT_EQ(read.get_position(), 0);

    // A stored message cut short, or with a negative size, fails and stays empty.
    for (int32 keep : {3, 8, 14}) {
        SCOPED_TRACE(keep);
        MESSAGE cut;
        ASSERT_TRUE(cut.set_data(outer.get_data(), keep, 1));
        MESSAGE r;
        r.put_32bit(99);
        EXPECT_FALSE(r.get_from_data_device(&cut));
        EXPECT_EQ(r.get_size(), 0);
        EXPECT_TRUE(cut.has_error());
    }
    const uint8 negative[] = {0, 0xff, 0xff, 0xff, 0xff};
    MESSAGE neg;
    neg.set_data(negative, 5, 0);
    MESSAGE r;
    EXPECT_FALSE(r.get_from_data_device(&neg));
}

TEST(Message, CopyEqualityAndSetData)
{
    NETWORK_MESSAGE a;
    a.swap_flag = 1;
    a.put_32bit(42);
    MESSAGE b;
    b.copy_from(a);
    EXPECT_TRUE(b.is_equal(a));
    EXPECT_EQ(b.get_start_offset(), 33);
    EXPECT_EQ(b.tell(), 4);
    EXPECT_EQ(b.swap_flag, 1);
    b.seek(0, false);
    b.put_8bit(1);
    EXPECT_FALSE(b.is_equal(a));  // a deep copy

    MESSAGE c(a);
    EXPECT_TRUE(c.is_equal(a));
    MESSAGE empty;
    c.copy_from(empty);
    EXPECT_EQ(c.get_size(), 0);
    EXPECT_TRUE(c.is_equal(empty));

    const uint8 bytes[] = {1, 2, 3};
    EXPECT_FALSE(c.set_data(bytes, -1, 0));
    EXPECT_TRUE(c.set_data(bytes, 0, 1));
    EXPECT_EQ(c.get_size(), 0);
    EXPECT_EQ(c.swap_flag, 1);
    EXPECT_TRUE(c.set_data(bytes, 3, 0));
    EXPECT_EQ(c.get_size(), 3);
    EXPECT_EQ(c.get_position(), 0);
}

TEST(Message, NetworkHeader)
{
    NETWORK_MESSAGE m;
    uint64 v1 = 9, v2 = 9, v3 = 9, v4 = 9;
    EXPECT_EQ(m.get_header(&v1, &v2, &v3, &v4), 0u);
    EXPECT_EQ(v1 + v2 + v3 + v4, 0u);

    m.swap_flag = 1;
    m.set_header(1, 2, 3, 0x1122334455667788ull);
    ASSERT_EQ(m.get_size(), 33);
    EXPECT_EQ(m.get_data()[0], 1);
    ASSERT_TRUE(m.put_16bit(7));  // goes after the header
    EXPECT_EQ(m.get_size(), 35);
    EXPECT_EQ(m.tell(), 2);

    m.set_header(5, 6);  // zero values 3 and 4 keep what was there
    m.swap_flag = 0;
    EXPECT_EQ(m.get_header(&v1, &v2, &v3, nullptr), 0x1122334455667788ull);
    EXPECT_EQ(v1, 5u);
    EXPECT_EQ(v2, 6u);
    EXPECT_EQ(v3, 3u);
    EXPECT_EQ(m.swap_flag, 1);  // taken from byte 0

    // Data too short to hold a header reads as no header.
    NETWORK_MESSAGE s;
    const uint8 few[] = {1, 2, 3};
    s.set_data(few, 3, 0);
    EXPECT_EQ(s.get_header(&v1, &v2, &v3, &v4), 0u);
    EXPECT_EQ(v1, 0u);
}

} // namespace
