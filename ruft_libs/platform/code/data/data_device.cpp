// Byte-array, counted-string and colour transfers of DATA_DEVICE.
#include "data_device.h"

#include <new>

bool DATA_DEVICE::read_fully(void* dst, int32 len)
{
    if (len <= 0) {
        error_flag = len < 0 ? 1 : 0;
        return len == 0;
    }
    uint8* out = static_cast<uint8*>(dst);
    int32 got = 0;
    while (got < len) {
        int32 r = read(out + got, len - got);
        if (r <= 0)
            break;
        got += r;
    }
    error_flag = got == len ? 0 : 1;
    return error_flag == 0;
}

int64 DATA_DEVICE::remaining()
{
    const int64 here = tell();
    seek(0, true);
    const int64 end = tell();
    seek(here, false);
    return here >= 0 && end > here ? end - here : 0;
}

bool DATA_DEVICE::can_hold(int64 count, int64 min_bytes)
{
    if (count == 0) {
        error_flag = 0;
        return true;
    }
    if (min_bytes < 1)
        min_bytes = 1;
    if (count < 0 || count > remaining() / min_bytes) {
        error_flag = 1;
        return false;
    }
    error_flag = 0;
    return true;
}

bool DATA_DEVICE::put_counted_string(const char* text)
{
    size_t n = text ? std::strlen(text) : 0;
    if (n > 0x7fffffff) {
        error_flag = 1;
        return false;
    }
    if (!put_32bit(static_cast<int32>(n)))
        return false;
    return put_bytes(text, static_cast<int32>(n));
}

bool DATA_DEVICE::get_counted_string(char** out)
{
    if (!out) {
        error_flag = 1;
        return false;
    }
    *out = nullptr;
    // Count and text must arrive whole: a truncated file never yields a
    // half string or a count made of stray bytes.
    int32 n = 0;
    if (!get_32bit_whole(n))
        return false;
    if (n == 0)
        return true;
    if (!can_hold(n, 1))
        return false;
    char* text = new (std::nothrow) char[static_cast<size_t>(n) + 1];
    if (!text) {
        error_flag = 1;
        return false;
    }
    if (!read_fully(text, n)) {
        delete[] text;
        return false;
    }
    text[n] = 0;
    *out = text;
    return true;
}

// Pixels hold red in the low byte; files hold 0xAARRGGBB (blue low).
static uint32 exchange_red_blue(uint32 c)
{
    return (c & 0xff00ff00u) | ((c & 0xffu) << 16) | ((c >> 16) & 0xffu);
}

bool DATA_DEVICE::put_colour(colour value)
{
    return put_32bit(exchange_red_blue(value));
}

bool DATA_DEVICE::get_colour(colour& value)
{
    uint32 v = 0;
    bool ok = get_32bit(v);
    value = exchange_red_blue(v);
    return ok;
}
