// MESSAGE and NETWORK_MESSAGE: growable in-memory byte streams.
#include "message.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

MESSAGE::MESSAGE() : MESSAGE(0) {}

MESSAGE::MESSAGE(int16 reserved_start) : start_offset(reserved_start)
{
    MESSAGE::clear();
}

MESSAGE::MESSAGE(const MESSAGE& other) : DATA_DEVICE(other), DATA_DEVICE_CLIENT(other)
{
    data = nullptr;
    size = position = allocated = 0;
    grow_step = other.grow_step;
    copy_from(other);
}

MESSAGE& MESSAGE::operator=(const MESSAGE& other)
{
    if (this != &other) {
        copy_from(other);
        grow_step = other.grow_step;
    }
    return *this;
}

MESSAGE::~MESSAGE()
{
    std::free(data);
}

void MESSAGE::clear()
{
    std::free(data);
    data = nullptr;
    size = position = allocated = 0;
}

bool MESSAGE::reserve(int32 new_size)
{
    if (new_size <= allocated)
        return true;
    // The logical size grows by exactly what is written; the allocation
    // grows geometrically so that many small writes stay linear.
    int64 want = static_cast<int64>(allocated) * 2;
    if (want < new_size)
        want = new_size;
    if (want < 64)
        want = 64;
    if (want > 0x7fffffff)
        want = 0x7fffffff;
    void* grown = std::realloc(data, static_cast<size_t>(want));
    if (!grown) {
        grown = std::realloc(data, static_cast<size_t>(new_size));
        if (!grown)
            return false;
        want = new_size;
    }
    data = static_cast<uint8*>(grown);
    allocated = static_cast<int32>(want);
    return true;
}

int64 MESSAGE::tell()
{
    if (size == 0)
        return 0;
    return position - start_offset;
}

void MESSAGE::seek(int64 offset, bool from_end)
{
    if (size == 0)
        return;
    int64 target = from_end ? static_cast<int64>(size) - offset
                            : static_cast<int64>(start_offset) + offset;
    if (target > size)
        target = size;
    if (target < start_offset)
        target = start_offset;
    position = static_cast<int32>(target);
}

int32 MESSAGE::read(void* dst, int32 len)
{
    if (size == 0 || len <= 0 || !dst || position >= size)
        return 0;
    int32 n = size - position;
    if (n > len)
        n = len;
    std::memcpy(dst, data + position, static_cast<size_t>(n));
    position += n;
    return n;
}

int32 MESSAGE::write(const void* src, int32 len)
{
    if (len <= 0 || !src)
        return 0;
    bool was_empty = size == 0;
    int32 base = was_empty ? start_offset : position;
    if (static_cast<int64>(base) + len > 0x7fffffff)
        return 0;
    if (base + len > size) {
        int32 grow = len > grow_step ? len : grow_step;
        if (static_cast<int64>(base) + grow > 0x7fffffff)
            grow = len;
        int32 new_size = base + grow;
        if (!reserve(new_size))
            return 0;
        if (was_empty) {
            position = start_offset;
            std::memset(data, 0, static_cast<size_t>(start_offset));
        }
        size = new_size;
    }
    std::memcpy(data + position, src, static_cast<size_t>(len));
    position += len;
    return len;
}

bool MESSAGE::get_from_data_device(DATA_DEVICE* device)
{
    clear();
    if (!device)
        return false;
    uint8 swap = 0;
    if (!device->get_8bit(swap))
        return false;
    swap_flag = swap;
    // The size is checked against the data left before anything is reserved.
    int32 n = 0;
    if (!device->get_count(n, 1))
        return false;
    if (n == 0)
        return true;
    if (!reserve(n))
        return false;
    if (!device->read_fully(data, n)) {
        // Cut short: never keep data shorter than its size.
        clear();
        return false;
    }
    size = n;
    position = 0;
    return true;
}

bool MESSAGE::put_to_data_device(DATA_DEVICE* device)
{
    if (!device)
        return false;
    if (!device->put_8bit(swap_flag))
        return false;
    if (!device->put_32bit(size))
        return false;
    return device->put_bytes(data, size);
}

static int hex_value(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool MESSAGE::set_from_string(const char* text)
{
    if (!text || strnlen(text, 9) <= 8)
        return false;
    clear();
    swap_flag = static_cast<uint8>(text[0] - '0');
    // The size: up to eight hexadecimal digits, ending at the first other character.
    uint32 count = 0;
    for (int i = 1; i <= 8; ++i) {
        int v = hex_value(text[i]);
        if (v < 0)
            break;
        count = (count << 4) | static_cast<uint32>(v);
    }
    int32 n = static_cast<int32>(count);
    if (n < 0)
        return false;
    if (n == 0)
        return true;
    size_t need = 9 + 2 * static_cast<size_t>(n);
    if (strnlen(text, need) < need)
        return false;
    if (!reserve(n))
        return false;
    const char* p = text + 9;
    for (int32 i = 0; i < n; ++i, p += 2) {
        // Any character that is not a digit counts as the digit A.
        int hi = hex_value(p[0]);
        int lo = hex_value(p[1]);
        if (hi < 0)
            hi = 10;
        if (lo < 0)
            lo = 10;
        data[i] = static_cast<uint8>((hi << 4) | lo);
    }
    size = n;
    position = 0;
    return true;
}

bool MESSAGE::write_to_string(char* buffer, int32 buffer_size)
{
    if (!buffer || buffer_size < get_string_size())
        return false;
    static const char digits[] = "0123456789ABCDEF";
    std::snprintf(buffer, 10, "%c%08X", '0' + swap_flag, static_cast<uint32>(size));
    char* p = buffer + 9;
    for (int32 i = 0; i < size; ++i) {
        *p++ = digits[data[i] >> 4];
        *p++ = digits[data[i] & 15];
    }
    *p = 0;
    return true;
}

void MESSAGE::copy_from(const MESSAGE& other)
{
    if (this == &other)
        return;
    clear();
    swap_flag = other.swap_flag;
    start_offset = other.start_offset;
    if (other.size == 0 || !other.data) {
        position = other.position;
        return;
    }
    if (!reserve(other.size)) {
        clear();
        return;
    }
    std::memcpy(data, other.data, static_cast<size_t>(other.size));
    size = other.size;
    position = other.position;
}

bool MESSAGE::is_equal(const MESSAGE& other) const
{
    if (size != other.size)
        return false;
    if (size == 0)
        return true;
    if (!data || !other.data)
        return false;
    return std::memcmp(data, other.data, static_cast<size_t>(size)) == 0;
}

bool MESSAGE::set_data(const void* bytes, int32 count, uint8 swap)
{
    clear();
    swap_flag = swap;
    if (count < 0)
        return false;
    if (count == 0)
        return true;
    if (!bytes || !reserve(count))
        return false;
    std::memcpy(data, bytes, static_cast<size_t>(count));
    size = count;
    return true;
}

// ---------------------------------------------------------------------------

NETWORK_MESSAGE::NETWORK_MESSAGE() : MESSAGE(NETWORK_MESSAGE_HEADER_SIZE) {}

void NETWORK_MESSAGE::set_header(uint64 value1, uint64 value2, uint64 value3, uint64 value4)
{
    if (size == 0) {
        if (!reserve(NETWORK_MESSAGE_HEADER_SIZE))
            return;
        std::memset(data, 0, NETWORK_MESSAGE_HEADER_SIZE);
        size = NETWORK_MESSAGE_HEADER_SIZE;
        position = NETWORK_MESSAGE_HEADER_SIZE;
    }
    if (size < NETWORK_MESSAGE_HEADER_SIZE)
        return;  // data set from elsewhere, too short to hold a header
    data[0] = swap_flag;
    std::memcpy(data + 1, &value1, 8);
    std::memcpy(data + 9, &value2, 8);
    if (value3)
        std::memcpy(data + 17, &value3, 8);
    if (value4)
        std::memcpy(data + 25, &value4, 8);
}

uint64 NETWORK_MESSAGE::get_header(uint64* value1, uint64* value2, uint64* value3,
                                   uint64* value4)
{
    uint64 v[4] = {0, 0, 0, 0};
    if (size >= NETWORK_MESSAGE_HEADER_SIZE && data) {
        swap_flag = data[0];
        for (int i = 0; i < 4; ++i)
            std::memcpy(&v[i], data + 1 + 8 * i, 8);
    }
    if (value1)
        *value1 = v[0];
    if (value2)
        *value2 = v[1];
    if (value3)
        *value3 = v[2];
    if (value4)
        *value4 = v[3];
    return v[3];
}
