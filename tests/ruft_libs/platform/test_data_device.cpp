// DATA_DEVICE value operations: byte order, the error flag, counted strings,
// colours and the versioned readers.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "data_device.h"
#include "data_file.h"
#include "support/memory_device.h"

namespace {

std::vector<uint8> B(std::initializer_list<int> list)
{
    std::vector<uint8> v;
    for (int x : list)
        v.push_back(static_cast<uint8>(x));
    return v;
}

TEST(DataDevice, IntegersAreMachineOrderOrReversedWhenSwapping)
{
    for (uint8 swap : {0, 1}) {
        SCOPED_TRACE(swap);
        BYTE_VECTOR_DEVICE d;
        d.swap_flag = swap;
        ASSERT_TRUE(d.put_16bit(0x0102));
        ASSERT_TRUE(d.put_32bit(0x01020304));
        ASSERT_TRUE(d.put_64bit(0x0102030405060708ull));
        if (swap)
            EXPECT_EQ(d.bytes, B({1, 2, 1, 2, 3, 4, 1, 2, 3, 4, 5, 6, 7, 8}));
        else
            EXPECT_EQ(d.bytes, B({2, 1, 4, 3, 2, 1, 8, 7, 6, 5, 4, 3, 2, 1}));

        d.seek(0, false);
        int16 a = 0;
        uint32 b = 0;
        int64 c = 0;
        ASSERT_TRUE(d.get_16bit(a));
        ASSERT_TRUE(d.get_32bit(b));
        ASSERT_TRUE(d.get_64bit(c));
        EXPECT_EQ(a, 0x0102);
        EXPECT_EQ(b, 0x01020304u);
        EXPECT_EQ(c, 0x0102030405060708ll);
    }
}

TEST(DataDevice, FloatsSurviveSwappingBothWaysButNotAMismatch)
{
    BYTE_VECTOR_DEVICE d;
    d.swap_flag = 1;
    ASSERT_TRUE(d.put_float(1.5f));
    ASSERT_TRUE(d.put_double(-2.25));
    d.seek(0, false);
    float f = 0;
    double g = 0;
    ASSERT_TRUE(d.get_float(f));
    ASSERT_TRUE(d.get_double(g));
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(g, -2.25);

    // Written plain, read swapped: the four bytes come back reversed.
    BYTE_VECTOR_DEVICE p;
    ASSERT_TRUE(p.put_float(1.5f));
    p.seek(0, false);
    p.swap_flag = 1;
    float r = 0;
    ASSERT_TRUE(p.get_float(r));
    float expect = 1.5f;
    DATA_DEVICE::reverse_bytes(&expect, 4);
    EXPECT_EQ(std::memcmp(&r, &expect, 4), 0);
}

TEST(DataDevice, OldDoublesReadAsSixtyFourBitValues)
{
    BYTE_VECTOR_DEVICE d;
    d.swap_flag = 1;
    ASSERT_TRUE(d.put_double(3.0));
    int x = 7;
    ASSERT_TRUE(d.put_64bit(&x));
    d.seek(0, false);
    double old = 0;
    ASSERT_TRUE(d.get_64bit(old));
    EXPECT_EQ(static_cast<float>(old), 3.0f);
    int* back = nullptr;
    ASSERT_TRUE(d.get_64bit(back));
    EXPECT_EQ(back, &x);
}

TEST(DataDevice, ErrorFlagDescribesOnlyTheLastTransfer)
{
    BYTE_VECTOR_DEVICE d;
    d.bytes = B({1, 2, 3, 4, 5});
    int32 v = 0;
    ASSERT_TRUE(d.get_32bit(v));
    EXPECT_EQ(d.error_flag, 0);

    // One byte left: a value cut short by the end of the data fails.
    EXPECT_FALSE(d.get_32bit(v));
    EXPECT_EQ(d.error_flag, 1);

    // Nothing left: false and the flag, for every kind of value.
    int16 s;
    float f;
    bool b;
    uint8 c;
    EXPECT_FALSE(d.get_32bit(v));
    EXPECT_EQ(d.error_flag, 1);
    EXPECT_FALSE(d.get_16bit(s));
    EXPECT_FALSE(d.get_float(f));
    EXPECT_FALSE(d.get_bool(b));
    EXPECT_FALSE(d.get_8bit(c));
    EXPECT_TRUE(d.has_error());

    d.seek(0, false);
    EXPECT_TRUE(d.get_8bit(c));
    EXPECT_EQ(d.error_flag, 0);
}

TEST(DataDevice, CountedStrings)
{
    BYTE_VECTOR_DEVICE d;
    d.swap_flag = 1;
    ASSERT_TRUE(d.put_counted_string("abc"));
    ASSERT_TRUE(d.put_counted_string(nullptr));
    ASSERT_TRUE(d.put_counted_string(""));
    EXPECT_EQ(d.bytes, B({0, 0, 0, 3, 'a', 'b', 'c', 0, 0, 0, 0, 0, 0, 0, 0}));

    d.seek(0, false);
    char* text = nullptr;
    ASSERT_TRUE(d.get_counted_string(&text));
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "abc");
    delete[] text;
    ASSERT_TRUE(d.get_counted_string(&text));
    EXPECT_EQ(text, nullptr);

    struct CASE {
        const char* name;
        std::vector<uint8> bytes;
    } bad[] = {
        {"negative count", B({0xff, 0xff, 0xff, 0xff})},
        {"text cut short", B({0, 0, 0, 5, 'a', 'b'})},
        {"count cut short", B({0, 0})},
    };
    for (const CASE& c : bad) {
        SCOPED_TRACE(c.name);
        BYTE_VECTOR_DEVICE t;
        t.swap_flag = 1;
        t.bytes = c.bytes;
        text = reinterpret_cast<char*>(1);
        EXPECT_FALSE(t.get_counted_string(&text));
        EXPECT_EQ(text, nullptr);
        EXPECT_TRUE(t.has_error());
    }
}

TEST(DataDevice, ColoursAreStoredWithRedAndBlueExchanged)
{
    BYTE_VECTOR_DEVICE d;
    const colour pixel = 0x11223344;  // alpha 11, blue 22, green 33, red 44
    ASSERT_TRUE(d.put_colour(pixel));
    EXPECT_EQ(d.bytes, B({0x22, 0x33, 0x44, 0x11}));  // 0x11443322
    d.seek(0, false);
    colour back = 0;
    ASSERT_TRUE(d.get_colour(back));
    EXPECT_EQ(back, pixel);
}

TEST(DataDevice, VersionedReadersChooseTheWidthByFileVersion)
{
    struct CASE {
        int32 version;
        int64 consumed;
    } cases[] = {{9, 4}, {10, 2}, {11, 2}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.version);
        BYTE_VECTOR_DEVICE d;
        d.swap_flag = 1;
        if (c.version < 10)
            d.put_32bit(0x00051234);
        else
            d.put_16bit(0x1234);
        d.seek(0, false);
        int16 v = 0;
        ASSERT_TRUE(DATA_FILE::read_short_versioned(&d, &v, c.version, 10));
        EXPECT_EQ(v, 0x1234);
        EXPECT_EQ(d.tell(), c.consumed);
    }

    BYTE_VECTOR_DEVICE d;
    d.swap_flag = 1;
    d.put_32bit(0x000001ab);
    d.put_8bit(0xcd);
    d.seek(0, false);
    uint8 b = 0;
    char ch = 0;
    ASSERT_TRUE(DATA_FILE::read_byte_versioned(&d, &b, 3, 4));
    EXPECT_EQ(b, 0xab);
    ASSERT_TRUE(DATA_FILE::read_byte_versioned_2(&d, &ch, 4, 4));
    EXPECT_EQ(static_cast<uint8>(ch), 0xcd);
    EXPECT_FALSE(DATA_FILE::read_byte_versioned(&d, &b, 4, 4));
    EXPECT_TRUE(d.has_error());
}

// The client contract: fields in a fixed order, false at the first failure.
struct POINT_RECORD : DATA_DEVICE_CLIENT {
    int32 x = 0;
    int16 y = 0;
    double z = 0;
    bool get_from_data_device(DATA_DEVICE* d) override
    {
        return d->get_32bit(x) && d->get_16bit(y) && d->get_double(z);
    }
    bool put_to_data_device(DATA_DEVICE* d) override
    {
        return d->put_32bit(x) && d->put_16bit(y) && d->put_double(z);
    }
};

TEST(DataDevice, ClientRoundTripAndTruncatedRecord)
{
    BYTE_VECTOR_DEVICE d;
    POINT_RECORD a;
    a.x = -5;
    a.y = 300;
    a.z = 0.125;
    ASSERT_TRUE(a.put_to_data_device(&d));
    d.seek(0, false);
    POINT_RECORD b;
    ASSERT_TRUE(b.get_from_data_device(&d));
    EXPECT_EQ(b.x, -5);
    EXPECT_EQ(b.y, 300);
    EXPECT_EQ(b.z, 0.125);

    d.bytes.resize(6);  // the double is gone
    d.seek(0, false);
    POINT_RECORD c;
    EXPECT_FALSE(c.get_from_data_device(&d));
    EXPECT_TRUE(d.has_error());
}

} // namespace
