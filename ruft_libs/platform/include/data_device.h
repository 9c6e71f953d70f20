// DATA_DEVICE: the binary stream every record is stored on, and
// DATA_DEVICE_CLIENT: the base of every object that can store itself on one.
//
// A device carries two flags. The error flag is rewritten by every value
// operation: set when its transfer did not move the whole value (a value cut
// short by the end of the data is a failure, never half a number), cleared
// otherwise, so it only ever describes the most recent transfer. The swap flag, when non-zero,
// byte-reverses every multi-byte value on its way to and from the device
// (single bytes and byte arrays are never touched).
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "ruft_types.h"

class DATA_DEVICE {
public:
    DATA_DEVICE() = default;
    virtual ~DATA_DEVICE() = default;
    DATA_DEVICE(const DATA_DEVICE&) = default;
    DATA_DEVICE& operator=(const DATA_DEVICE&) = default;

    // Position of the next byte, counted from the device's logical start.
    virtual int64 tell() = 0;
    // from_end false: offset bytes from the logical start. from_end true:
    // counted back from the end (offset 0 is the end of the data; a positive
    // offset moves towards the start).
    virtual void seek(int64 offset, bool from_end = false) = 0;
    // Count of bytes copied; 0 at the end, on error or when the device cannot read.
    virtual int32 read(void* dst, int32 len) = 0;
    // Count of bytes taken; 0 on error or when the device cannot write.
    virtual int32 write(const void* src, int32 len) = 0;

    uint8 error_flag = 0;
    uint8 swap_flag = 0;

    bool has_error() const { return error_flag != 0; }
    void set_error(bool on) { error_flag = on ? 1 : 0; }
    void clear_error() { error_flag = 0; }
    bool get_swap() const { return swap_flag != 0; }
    void set_swap(uint8 swap) { swap_flag = swap; }

    // Reverses n bytes in place: byte i and byte n-1-i exchanged.
    static void reverse_bytes(void* bytes, int32 n)
    {
        uint8* p = static_cast<uint8*>(bytes);
        for (int32 i = 0, j = n - 1; i < j; ++i, --j) {
            uint8 t = p[i];
            p[i] = p[j];
            p[j] = t;
        }
    }

    // ---- Value operations. Each moves exactly one value through read/write,
    // sets the error flag unless the whole value moved (clears it otherwise) and returns
    // true on success. Getters read straight into the caller's variable and
    // reverse it there when swapping; putters reverse a copy.

    template <typename T>
        requires(sizeof(T) == 2 && (std::is_integral_v<T> || std::is_enum_v<T>))
    bool get_16bit(T& value) { return get_swapped(&value, 2); }
    template <typename T>
        requires(sizeof(T) == 4 && (std::is_integral_v<T> || std::is_enum_v<T>))
    bool get_32bit(T& value) { return get_swapped(&value, 4); }
    // 64-bit integers, pointers stored as numbers, and (for old files) doubles.
    template <typename T>
        requires(sizeof(T) == 8 && (std::is_integral_v<T> || std::is_enum_v<T> ||
                                    std::is_floating_point_v<T> || std::is_pointer_v<T>))
    bool get_64bit(T& value) { return get_swapped(&value, 8); }
    bool get_float(float& value) { return get_swapped(&value, 4); }
    bool get_double(double& value) { return get_swapped(&value, 8); }

    template <typename T>
        requires(std::is_integral_v<T> || std::is_enum_v<T>)
    bool put_16bit(T value) { uint16 v = static_cast<uint16>(value); return put_swapped(&v, 2); }
    template <typename T>
        requires(std::is_integral_v<T> || std::is_enum_v<T>)
    bool put_32bit(T value) { uint32 v = static_cast<uint32>(value); return put_swapped(&v, 4); }
    template <typename T>
        requires(std::is_integral_v<T> || std::is_enum_v<T> || std::is_floating_point_v<T> ||
                 std::is_pointer_v<T>)
    bool put_64bit(T value)
    {
        uint64 v;
        if constexpr (std::is_floating_point_v<T>) {
            double d = static_cast<double>(value);
            std::memcpy(&v, &d, 8);
        } else if constexpr (std::is_pointer_v<T>) {
            v = static_cast<uint64>(reinterpret_cast<std::uintptr_t>(value));
        } else {
            v = static_cast<uint64>(value);
        }
        return put_swapped(&v, 8);
    }
    bool put_float(float value) { return put_swapped(&value, 4); }
    bool put_double(double value) { return put_swapped(&value, 8); }

    // Booleans, 8-bit fields and byte arrays: plain read/write of their size,
    // never swapped; the error flag follows the same rule.
    template <typename T>
        requires(sizeof(T) == 1 && (std::is_integral_v<T> || std::is_enum_v<T>))
    bool get_8bit(T& value) { return get_bytes(&value, 1); }
    template <typename T>
        requires(std::is_integral_v<T> || std::is_enum_v<T>)
    bool put_8bit(T value) { uint8 v = static_cast<uint8>(value); return put_bytes(&v, 1); }
    bool get_bool(bool& value)
    {
        uint8 v = 0;
        bool ok = get_bytes(&v, 1);
        value = v != 0;
        return ok;
    }
    bool put_bool(bool value) { uint8 v = value ? 1 : 0; return put_bytes(&v, 1); }
    // A byte array of len bytes; len 0 moves nothing and succeeds.
    bool get_bytes(void* dst, int32 len)
    {
        if (len <= 0)
            return empty_transfer(len);
        if (window_get(dst, len)) {
            error_flag = 0;
            return true;
        }
        return read_fully(dst, len);
    }
    bool put_bytes(const void* src, int32 len)
    {
        if (len <= 0)
            return empty_transfer(len);
        if (window_put(src, len))
            error_flag = 0;
        else
            error_flag = write(src, len) == len ? 0 : 1;
        return error_flag == 0;
    }
    // All len bytes or failure: repeats read until they came or none comes.
    // For lengths and counts, where a value cut short must not pass.
    bool read_fully(void* dst, int32 len);
    // A 32-bit value that must arrive whole (swap rule applied).
    template <typename T>
        requires(sizeof(T) == 4 && (std::is_integral_v<T> || std::is_enum_v<T>))
    bool get_32bit_whole(T& value)
    {
        bool ok = read_fully(&value, 4);
        if (swap_flag)
            reverse_bytes(&value, 4);
        return ok;
    }

    // Bytes between the position and the end of the data. The default
    // measures with tell and seek (and returns to the position); devices
    // that know their size answer directly.
    virtual int64 remaining();
    // Whether count stored items of at least min_bytes bytes each (taken as 1
    // when smaller) can still follow. A negative count, or one larger than
    // the remaining data can hold, sets the error flag and returns false.
    // Every stored count is checked with it before anything is allocated or
    // looped for it.
    bool can_hold(int64 count, int64 min_bytes);
    // A stored count of T's width (swap rule; it must arrive whole) checked
    // with can_hold. On failure count is 0 and the error flag set.
    template <typename T>
        requires((sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4 || sizeof(T) == 8) &&
                 std::is_integral_v<T>)
    bool get_count(T& count, int64 min_bytes)
    {
        T value = 0;
        bool ok = read_fully(&value, static_cast<int32>(sizeof(T)));
        if (swap_flag)
            reverse_bytes(&value, static_cast<int32>(sizeof(T)));
        count = 0;
        if (!ok)
            return false;
        if constexpr (std::is_unsigned_v<T> && sizeof(T) == 8) {
            if (value > static_cast<T>(INT64_MAX)) {
                error_flag = 1;
                return false;
            }
        }
        if (!can_hold(static_cast<int64>(value), min_bytes))
            return false;
        count = value;
        return true;
    }

    // Counted string: int32 byte count (swap rule), the bytes, no terminator;
    // a count of 0 means no text. put: a null text writes count 0.
    bool put_counted_string(const char* text);
    // get: *out receives a new[]-allocated zero-terminated text, or null for
    // count 0 (and on failure). Counts below 0 or beyond the remaining data
    // fail before anything is allocated.
    bool get_counted_string(char** out);

    // One colour as 0xAARRGGBB (red and blue exchanged against the in-memory
    // pixel), then the 32-bit swap rule.
    bool put_colour(colour value);
    bool get_colour(colour& value);

protected:
    // Optional direct window into a device's buffer, so that value operations
    // move small values without a virtual call. A device that offers one keeps
    // window_next at its position; the value operations may read up to
    // read_limit and write up to (not reaching) write_limit. Both limits equal
    // to window_next (or all null) means no window: every transfer goes
    // through read/write. A device using a window must take window_next back
    // as its position at the start of each of its own operations.
    uint8* window_next = nullptr;
    uint8* read_limit = nullptr;
    uint8* write_limit = nullptr;

private:
    bool empty_transfer(int32 len)
    {
        error_flag = len < 0 ? 1 : 0;
        return len == 0;
    }
    bool window_get(void* dst, int32 n)
    {
        if (read_limit - window_next < n)
            return false;
        std::memcpy(dst, window_next, static_cast<size_t>(n));
        window_next += n;
        return true;
    }
    bool window_put(const void* src, int32 n)
    {
        if (write_limit - window_next <= n)
            return false;
        std::memcpy(window_next, src, static_cast<size_t>(n));
        window_next += n;
        return true;
    }
    bool get_swapped(void* value, int32 n)
    {
        if (window_get(value, n))
            error_flag = 0;
        else
            read_fully(value, n);
        if (swap_flag)
            reverse_bytes(value, n);
        return error_flag == 0;
    }
    bool put_swapped(void* copy, int32 n)
    {
        if (swap_flag)
            reverse_bytes(copy, n);
        if (window_put(copy, n))
            error_flag = 0;
        else
            error_flag = write(copy, n) == n ? 0 : 1;
        return error_flag == 0;
    }
};

class DATA_DEVICE_CLIENT {
public:
    DATA_DEVICE_CLIENT() = default;
    virtual ~DATA_DEVICE_CLIENT() = default;
    DATA_DEVICE_CLIENT(const DATA_DEVICE_CLIENT&) = default;
    DATA_DEVICE_CLIENT& operator=(const DATA_DEVICE_CLIENT&) = default;

    // Read or write the object's fields in a fixed order with the value
    // operations; stop at the first failed one and return false.
    virtual bool get_from_data_device(DATA_DEVICE* device) = 0;
    virtual bool put_to_data_device(DATA_DEVICE* device) = 0;
};
