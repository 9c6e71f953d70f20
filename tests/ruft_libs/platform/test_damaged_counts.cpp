// Platform readers on damaged input: stored counts and sizes that the data
// cannot hold fail the read before anything is allocated for them. Each
// case runs in a child under an address-space limit (support/memory_limit.h).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "animation.h"
#include "data_device.h"
#include "data_file.h"
#include "image.h"
#include "message.h"
#include "parameter.h"
#include "support/memory_device.h"
#include "support/memory_limit.h"
#include "support/temp_folder_test.h"
#include "wm/wm_style_set.h"

namespace {

using BYTES = std::vector<uint8>;

// Little-endian stores (the devices below do not swap).
void add32(BYTES& b, uint32 v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<uint8>(v >> (8 * i)));
}
void add16(BYTES& b, uint16 v)
{
    b.push_back(static_cast<uint8>(v));
    b.push_back(static_cast<uint8>(v >> 8));
}
void add_text(BYTES& b, const char* text) { b.insert(b.end(), text, text + std::strlen(text)); }

constexpr uint32 k_300_mb = 300u << 20;  // fits the child's limit: an allocation would show
constexpr uint32 k_near_2_gib = 0x7ffffff0u;

BYTES counted(uint32 count, const char* text)
{
    BYTES b;
    add32(b, count);
    add_text(b, text);
    return b;
}

// A stored MESSAGE: swap byte, size, data.
BYTES message(uint32 size, const char* data)
{
    BYTES b{0};
    add32(b, size);
    add_text(b, data);
    return b;
}

BYTES image_head(int16 w, int16 h)
{
    BYTES b;
    add_text(b, "ruftrawimg");
    b.push_back(1);
    add16(b, static_cast<uint16>(w));
    add16(b, static_cast<uint16>(h));
    add32(b, 0xff000000u);  // one pixel
    return b;
}

struct CASE {
    const char* name;
    BYTES bytes;
    std::function<bool(DATA_DEVICE*)> read;  // true when the read succeeded
};

bool read_string(DATA_DEVICE* d)
{
    char* text = nullptr;
    const bool ok = d->get_counted_string(&text);
    delete[] text;
    return ok;
}
bool read_message(DATA_DEVICE* d)
{
    MESSAGE m;
    return m.get_from_data_device(d);
}
bool read_image(DATA_DEVICE* d)
{
    IMAGE image;
    return image.get_from_data_device(d);
}
bool read_animation(DATA_DEVICE* d)
{
    ANIMATION animation;
    return animation.get_from_data_device(d);
}
bool read_parameter(DATA_DEVICE* d)
{
    PARAMETER parameter;
    return parameter.get_from_data_device(d);
}
bool read_style_set(DATA_DEVICE* d)
{
    WM_STYLE_SET set;
    return set.get_from_data_device(d);
}

std::vector<CASE> damaged_cases()
{
    BYTES animation{1};
    add32(animation, 1000000);
    add32(animation, 0);
    BYTES parameter{PARAMETER_STRING};
    add32(parameter, k_300_mb);
    add_text(parameter, "abc");
    BYTES style_set;
    add32(style_set, 9);
    add32(style_set, k_300_mb);
    return {
        {"string cut short", counted(10, "abc"), read_string},
        {"string of 300 MB", counted(k_300_mb, "abc"), read_string},
        {"string of nearly 2 GiB", counted(k_near_2_gib, "abc"), read_string},
        {"negative string count", counted(0xffffffffu, "abc"), read_string},
        {"message cut short", message(10, "abc"), read_message},
        {"message of 300 MB", message(k_300_mb, "abc"), read_message},
        {"message of nearly 2 GiB", message(k_near_2_gib, "abc"), read_message},
        {"image of 10000 x 10000 with one pixel", image_head(10000, 10000), read_image},
        {"animation of a million frames", animation, read_animation},
        {"parameter text of 300 MB", parameter, read_parameter},
        {"style set name of 300 MB", style_set, read_style_set},
    };
}

TEST(DamagedCounts, PlatformReadersFailWithinTheInput)
{
    if (!memory_limit_supported())
        GTEST_SKIP() << "address-space limits do not work under sanitizers";
    for (const CASE& c : damaged_cases()) {
        SCOPED_TRACE(c.name);
        const std::string problem = run_with_memory_limit([&c] {
            BYTE_VECTOR_DEVICE device;
            device.bytes = c.bytes;
            return !c.read(&device) && device.has_error();
        });
        EXPECT_EQ(problem, "");
    }
}

// Sound data of the same kinds still reads: the checks count what is left
// after the position, not the whole data.
TEST(DamagedCounts, CountsThatFitTheRemainingDataStillRead)
{
    BYTE_VECTOR_DEVICE device;
    device.bytes = counted(3, "abc");
    BYTES more = message(2, "xy");
    device.bytes.insert(device.bytes.begin(), {7, 7, 7});
    device.bytes.insert(device.bytes.end(), more.begin(), more.end());
    device.seek(3, false);
    EXPECT_EQ(device.remaining(), 7 + 7);
    char* text = nullptr;
    ASSERT_TRUE(device.get_counted_string(&text));
    EXPECT_STREQ(text, "abc");
    delete[] text;
    MESSAGE m;
    ASSERT_TRUE(m.get_from_data_device(&device));
    EXPECT_EQ(m.get_size(), 2);
    EXPECT_EQ(m.remaining(), 2);
    EXPECT_EQ(device.remaining(), 0);
}

class DamagedCountsOnFiles : public TEMP_FOLDER_TEST {
protected:
    DamagedCountsOnFiles() : TEMP_FOLDER_TEST("varo_counts_") {}
};

// A data file knows its size, plain or compressed, with or without the
// byte-order byte: a string count beyond it fails before any allocation.
TEST_F(DamagedCountsOnFiles, FilesMeasureWhatIsLeft)
{
    if (!memory_limit_supported())
        GTEST_SKIP() << "address-space limits do not work under sanitizers";
    for (bool compressed : {false, true}) {
        for (uint8 order : {uint8{0}, DATA_FILE_ORDER_BYTE}) {
            SCOPED_TRACE(std::string(compressed ? "gzip" : "plain") + (order ? " with order byte" : ""));
            const char* name = "counts.dat";
            DATA_FILE* out = open_data_file(&folder, name, DATA_FILE_WRITE, order, compressed);
            ASSERT_NE(out, nullptr);
            ASSERT_TRUE(out->put_counted_string("hello"));
            ASSERT_TRUE(out->put_32bit(k_300_mb));
            ASSERT_TRUE(out->put_bytes("abc", 3));
            ASSERT_TRUE(close_data_file(out));

            const std::string problem = run_with_memory_limit([&] {
                DATA_FILE* in = open_data_file(&folder, name, DATA_FILE_READ, order, compressed);
                if (!in)
                    return false;
                // 4 + 5 + 4 + 3 bytes, 9 of them read by the first string.
                char* text = nullptr;
                bool ok = in->remaining() == 16 && in->get_counted_string(&text) &&
                          std::strcmp(text, "hello") == 0 && in->remaining() == 7;
                delete[] text;
                text = nullptr;
                ok = ok && !in->get_counted_string(&text) && in->has_error() && !text;
                close_data_file(in);
                return ok;
            });
            EXPECT_EQ(problem, "");
        }
    }
}

}  // namespace
