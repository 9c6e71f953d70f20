// PARAMETER: typed conversion, clamping, text parsing and the stored form.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "parameter.h"
#include "support/memory_device.h"

namespace {

PARAMETER ranged(int32 type, int32 minimum, int32 maximum)
{
    PARAMETER p;
    p.set_type(type);
    p.set_int_value(PARAMETER_MINIMUM, minimum);
    p.set_int_value(PARAMETER_MAXIMUM, maximum);
    return p;
}

}  // namespace

TEST(Parameter, NewParameterIsAStringHoldingACopy)
{
    char text[] = "hello";
    PARAMETER p(text);
    text[0] = 'J';
    EXPECT_EQ(p.get_type(), PARAMETER_STRING);
    EXPECT_STREQ(p.get_text(PARAMETER_VALUE), "hello");
    EXPECT_EQ(p.get_text(PARAMETER_MINIMUM), nullptr);
    PARAMETER empty(nullptr);
    EXPECT_STREQ(empty.get_text(PARAMETER_VALUE), "");

    PARAMETER copy(p);  // deep copy: both free their own text
    EXPECT_NE(copy.get_text(PARAMETER_VALUE), p.get_text(PARAMETER_VALUE));
    empty = copy;
    EXPECT_STREQ(empty.get_text(PARAMETER_VALUE), "hello");
}

TEST(Parameter, TypeNamesMapToCodes)
{
    const char* names[] = {"8bit_int",           "8bit_unsigned_int", "16bit_int",
                           "16bit_unsigned_int", "32bit_int",         "32bit_unsigned_int",
                           "32bit_float",        "64bit_float",       "string",
                           "pointer"};
    for (int32 code = 0; code < 10; ++code) {
        EXPECT_EQ(PARAMETER::type_from_name(names[code]), code);
        EXPECT_STREQ(PARAMETER::type_name(code), names[code]);
    }
    for (const char* bad : {"STRING", "int", "", "pointer "})
        EXPECT_EQ(PARAMETER::type_from_name(bad), -1);
    EXPECT_EQ(PARAMETER::type_from_name(nullptr), -1);
}

TEST(Parameter, ValuesAreTruncatedToTheTypeThenClamped)
{
    struct CASE {
        int32 type;
        int32 minimum, maximum;
        int32 set;
        int32 expected;
    } cases[] = {
        {PARAMETER_16BIT_UNSIGNED_INT, 10, 20, 5, 10},
        {PARAMETER_16BIT_UNSIGNED_INT, 10, 20, 70000, 20},     // low bits 4464, then clamped
        {PARAMETER_16BIT_UNSIGNED_INT, 0, 65535, 70000, 4464},
        {PARAMETER_8BIT_INT, -128, 127, 200, -56},
        {PARAMETER_8BIT_UNSIGNED_INT, 0, 255, -1, 255},
        {PARAMETER_16BIT_INT, -100, 100, -5000, -100},
        {PARAMETER_32BIT_INT, -5, 5, 7, 5},
        {PARAMETER_32BIT_UNSIGNED_INT, 0, 100, -1, 100},        // huge unsigned: clamped
        {PARAMETER_32BIT_FLOAT, -2, 2, 3, 2},
        {PARAMETER_64BIT_FLOAT, 1, 9, -3, 1},
        {PARAMETER_POINTER, 0, 0, 1234, 1234},                   // pointers are not clamped
    };
    for (const CASE& c : cases) {
        PARAMETER p = ranged(c.type, c.minimum, c.maximum);
        p.set_int_value(PARAMETER_VALUE, c.set);
        EXPECT_EQ(p.get_int_value(PARAMETER_VALUE), c.expected)
            << PARAMETER::type_name(c.type) << " set " << c.set;
    }
}

TEST(Parameter, RangeDefaultsToZeroSoMaximumComesFirst)
{
    PARAMETER p;
    p.set_type(PARAMETER_32BIT_INT);
    p.set_int_value(PARAMETER_VALUE, 7);
    EXPECT_EQ(p.get_int_value(PARAMETER_VALUE), 0);
    p.set_int_value(PARAMETER_MAXIMUM, 10);
    p.set_int_value(PARAMETER_VALUE, 7);
    EXPECT_EQ(p.get_int_value(PARAMETER_VALUE), 7);
    p.set_int_value(PARAMETER_MAXIMUM, 3);  // lowering the range clamps the value
    EXPECT_EQ(p.get_int_value(PARAMETER_VALUE), 3);
}

TEST(Parameter, UnsignedSetterAndFloatTruncation)
{
    PARAMETER u = ranged(PARAMETER_32BIT_UNSIGNED_INT, 0, -1);  // max 0xFFFFFFFF
    u.set_unsigned_value(PARAMETER_VALUE, 4000000000u);
    EXPECT_EQ(u.get_unsigned_value(PARAMETER_VALUE), 4000000000u);

    PARAMETER f = ranged(PARAMETER_64BIT_FLOAT, -100, 100);
    f.set_from_string(PARAMETER_VALUE, "-7.9");
    EXPECT_EQ(f.get_int_value(PARAMETER_VALUE), -7);  // toward zero
    EXPECT_DOUBLE_EQ(f.get_double_value(PARAMETER_VALUE), -7.9);
    f.set_double_value(PARAMETER_VALUE, 1e300);
    EXPECT_DOUBLE_EQ(f.get_double_value(PARAMETER_VALUE), 100);
}

TEST(Parameter, TextsParseByTypeAndBadTextsChangeNothing)
{
    PARAMETER p = ranged(PARAMETER_8BIT_INT, -128, 127);
    EXPECT_TRUE(p.set_from_string(PARAMETER_VALUE, "200"));
    EXPECT_EQ(p.get_int_value(PARAMETER_VALUE), -56);
    EXPECT_TRUE(p.set_from_string(PARAMETER_VALUE, "  12xyz"));
    EXPECT_EQ(p.get_int_value(PARAMETER_VALUE), 12);
    for (const char* bad : {"abc", "", "-"})
        EXPECT_FALSE(p.set_from_string(PARAMETER_VALUE, bad)) << bad;
    EXPECT_FALSE(p.set_from_string(PARAMETER_VALUE, nullptr));
    EXPECT_FALSE(p.set_from_string(3, "1"));
    EXPECT_EQ(p.get_int_value(PARAMETER_VALUE), 12);

    PARAMETER f = ranged(PARAMETER_32BIT_FLOAT, -10, 10);
    EXPECT_FALSE(f.set_from_string(PARAMETER_VALUE, "nan"));  // cannot be kept in range
    EXPECT_TRUE(f.set_from_string(PARAMETER_VALUE, "2.5"));
    EXPECT_FLOAT_EQ(static_cast<float>(f.get_double_value(PARAMETER_VALUE)), 2.5f);

    PARAMETER s;
    s.set_type(PARAMETER_STRING);
    EXPECT_TRUE(s.set_from_string(PARAMETER_VALUE, "42abc"));
    EXPECT_EQ(s.get_int_value(PARAMETER_VALUE), 42);
    s.set_from_string(PARAMETER_VALUE, "abc");
    EXPECT_EQ(s.get_int_value(PARAMETER_VALUE), 0);
    s.set_int_value(PARAMETER_VALUE, -17);
    EXPECT_STREQ(s.get_text(PARAMETER_VALUE), "-17");
    s.set_unsigned_value(PARAMETER_MAXIMUM, 4000000000u);
    EXPECT_STREQ(s.get_text(PARAMETER_MAXIMUM), "4000000000");

    const char* text = "address";
    PARAMETER ptr;
    ptr.set_type(PARAMETER_POINTER);
    EXPECT_TRUE(ptr.set_from_string(PARAMETER_VALUE, text));
    EXPECT_EQ(ptr.get_pointer_value(PARAMETER_VALUE), text);
}

TEST(Parameter, SetTypeResetsSlotsAndFreesOldTexts)
{
    PARAMETER p("text");
    p.set_type(PARAMETER_16BIT_INT);
    for (int slot : {PARAMETER_VALUE, PARAMETER_MINIMUM, PARAMETER_MAXIMUM})
        EXPECT_EQ(p.get_int_value(slot), 0);
    EXPECT_EQ(p.get_text(PARAMETER_VALUE), nullptr);
    p.set_type(PARAMETER_STRING);
    for (int slot : {PARAMETER_VALUE, PARAMETER_MINIMUM, PARAMETER_MAXIMUM})
        EXPECT_STREQ(p.get_text(slot), "");
    p.set_type(42);  // unknown: only the type changes
    EXPECT_EQ(p.get_type(), 42);
    EXPECT_EQ(p.get_int_value(PARAMETER_VALUE), 0);
}

TEST(Parameter, StoredFormRoundTripsEveryType)
{
    struct CASE {
        int32 type;
        size_t stored_bytes;
    } cases[] = {
        {PARAMETER_8BIT_INT, 1 + 3},  {PARAMETER_8BIT_UNSIGNED_INT, 1 + 3},
        {PARAMETER_16BIT_INT, 1 + 6}, {PARAMETER_16BIT_UNSIGNED_INT, 1 + 6},
        {PARAMETER_32BIT_INT, 13},    {PARAMETER_32BIT_UNSIGNED_INT, 13},
        {PARAMETER_32BIT_FLOAT, 13},  {PARAMETER_64BIT_FLOAT, 1 + 24},
        {PARAMETER_POINTER, 1 + 24},
    };
    for (const CASE& c : cases) {
        PARAMETER p = ranged(c.type, 3, 90);
        p.set_int_value(PARAMETER_VALUE, 77);
        BYTE_VECTOR_DEVICE device;
        ASSERT_TRUE(p.put_to_data_device(&device));
        EXPECT_EQ(device.bytes.size(), c.stored_bytes) << PARAMETER::type_name(c.type);
        EXPECT_EQ(device.bytes[0], c.type);

        PARAMETER back("to be replaced");
        device.seek(0, false);
        ASSERT_TRUE(back.get_from_data_device(&device));
        EXPECT_EQ(back.get_type(), c.type);
        EXPECT_EQ(back.get_int_value(PARAMETER_VALUE), 77);
        EXPECT_EQ(back.get_int_value(PARAMETER_MINIMUM), 3);
        EXPECT_EQ(back.get_int_value(PARAMETER_MAXIMUM), 90);
    }
}

TEST(Parameter, StoredStringsUseCountedTextsAndSwapRules)
{
    PARAMETER p("abc");
    BYTE_VECTOR_DEVICE device;
    device.swap_flag = 1;
    ASSERT_TRUE(p.put_to_data_device(&device));
    // type, then "abc" as a big-endian length, then two absent texts (length 0).
    std::vector<uint8> expected = {8, 0, 0, 0, 3, 'a', 'b', 'c', 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(device.bytes, expected);

    PARAMETER back(nullptr);
    device.seek(0, false);
    ASSERT_TRUE(back.get_from_data_device(&device));
    EXPECT_STREQ(back.get_text(PARAMETER_VALUE), "abc");
    EXPECT_EQ(back.get_text(PARAMETER_MINIMUM), nullptr);
}

TEST(Parameter, TruncatedInputFailsAndLeavesNoStaleTexts)
{
    PARAMETER source("a longer text");
    BYTE_VECTOR_DEVICE full;
    ASSERT_TRUE(source.put_to_data_device(&full));
    for (size_t cut = 0; cut < full.bytes.size(); ++cut) {
        BYTE_VECTOR_DEVICE device;
        device.bytes.assign(full.bytes.begin(), full.bytes.begin() + cut);
        PARAMETER p("old");
        EXPECT_FALSE(p.get_from_data_device(&device)) << "cut at " << cut;
        EXPECT_TRUE(device.has_error());
        if (p.get_type() == PARAMETER_STRING && p.get_text(PARAMETER_VALUE) != nullptr) {
            EXPECT_STRNE(p.get_text(PARAMETER_VALUE), "old");
        }
    }

    // A number parameter read over a string one: no text pointer survives as a number.
    BYTE_VECTOR_DEVICE device;
    PARAMETER number = ranged(PARAMETER_32BIT_INT, 0, 5);
    number.set_int_value(PARAMETER_VALUE, 4);
    number.put_to_data_device(&device);
    device.seek(0, false);
    PARAMETER p("was a string");
    ASSERT_TRUE(p.get_from_data_device(&device));
    EXPECT_EQ(p.get_int_value(PARAMETER_VALUE), 4);
}

TEST(Parameter, UnknownTypeCodesCarryNoSlots)
{
    BYTE_VECTOR_DEVICE device;
    device.bytes = {200, 1, 2, 3};
    PARAMETER p("x");
    ASSERT_TRUE(p.get_from_data_device(&device));
    EXPECT_EQ(p.get_type(), 200);
    EXPECT_EQ(device.tell(), 1);
    BYTE_VECTOR_DEVICE out;
    ASSERT_TRUE(p.put_to_data_device(&out));
    EXPECT_EQ(out.bytes, std::vector<uint8>{200});
}
