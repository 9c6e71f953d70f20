// MESSAGE: a growable in-memory byte stream. It is a DATA_DEVICE, so records
// write themselves into it with the ordinary value operations, and a
// DATA_DEVICE_CLIENT, so the whole message can be stored on another device or
// turned into a printable hexadecimal text. The swap flag travels with the
// message in both stored forms.
//
// NETWORK_MESSAGE reserves a 33-byte header at the start of the data: byte 0
// the swap flag, then four 64-bit values in the machine's byte order.
#pragma once

#include "data_device.h"
#include "ruft_types.h"

class MESSAGE : public DATA_DEVICE, public DATA_DEVICE_CLIENT {
public:
    MESSAGE();
    MESSAGE(const MESSAGE& other);
    MESSAGE& operator=(const MESSAGE& other);
    ~MESSAGE() override;

    // Position relative to the start offset; 0 for an empty message.
    int64 tell() override;
    // Nothing for an empty message; else size - offset (from_end) or start
    // offset + offset, clamped to start offset .. size.
    void seek(int64 offset, bool from_end = false) override;
    // The smaller of len and the bytes left after the position.
    int32 read(void* dst, int32 len) override;
    // len (0 when len <= 0 or memory runs out); grows the data as needed and
    // overwrites bytes already there.
    int32 write(const void* src, int32 len) override;
    // Bytes after the position.
    int64 remaining() override { return size > position ? size - position : 0; }

    // Frees the data; size and position 0 (flags, start offset and grow step stay).
    virtual void clear();

    // Stored form: one byte swap flag, the size (32-bit, device swap rule),
    // then the size bytes unchanged. Reading leaves the position at 0.
    bool get_from_data_device(DATA_DEVICE* device) override;
    bool put_to_data_device(DATA_DEVICE* device) override;

    // Text form: '0' + swap flag, the size as "%08X", then "%02X" per byte.
    virtual bool set_from_string(const char* text);
    // buffer_size must be at least get_string_size().
    virtual bool write_to_string(char* buffer, int32 buffer_size);
    // Bytes write_to_string needs, terminator included (2 * size + 10).
    int32 get_string_size() const { return 2 * size + 10; }

    // Swap flag, size, position and start offset copied, data made an equal
    // copy; cleared when memory runs out.
    void copy_from(const MESSAGE& other);
    void copy_from(const MESSAGE* other)
    {
        if (other)
            copy_from(*other);
    }
    // Same size and, when not empty, the same bytes.
    bool is_equal(const MESSAGE& other) const;
    bool is_equal(const MESSAGE* other) const { return other && is_equal(*other); }
    // Clears, sets the swap flag and copies count bytes (count < 0 fails,
    // 0 gives an empty message). The position stays 0.
    bool set_data(const void* bytes, int32 count, uint8 swap);

    const uint8* get_data() const { return data; }
    int32 get_size() const { return size; }
    int32 get_position() const { return position; }
    int16 get_start_offset() const { return start_offset; }
    int32 get_grow_step() const { return grow_step; }
    void set_grow_step(int32 step) { grow_step = step < 0 ? 0 : step; }
    bool is_empty() const { return size == 0; }

protected:
    explicit MESSAGE(int16 reserved_start);
    // Makes room for at least new_size bytes; false when memory runs out.
    bool reserve(int32 new_size);

    uint8* data = nullptr;   // owned; null when empty
    int32 size = 0;          // bytes held in data
    int32 position = 0;      // next byte, counted from the start of data
    int16 start_offset = 0;  // bytes reserved at the start of data
    int32 grow_step = 0;     // least growth of data in bytes
    int32 allocated = 0;     // bytes allocated for data (>= size)
};

constexpr int16 NETWORK_MESSAGE_HEADER_SIZE = 33;

class NETWORK_MESSAGE : public MESSAGE {
public:
    NETWORK_MESSAGE();
    NETWORK_MESSAGE(const NETWORK_MESSAGE& other) = default;
    NETWORK_MESSAGE& operator=(const NETWORK_MESSAGE& other) = default;
    ~NETWORK_MESSAGE() override = default;

    // An empty message first gets its zeroed header area. Byte 0 takes the
    // swap flag; value 3 and value 4 are written only when non-zero.
    virtual void set_header(uint64 value1, uint64 value2, uint64 value3 = 0, uint64 value4 = 0);
    // All outputs (null allowed) zeroed first; for a message holding a header
    // the swap flag is taken from byte 0 and the values read. Returns value 4.
    virtual uint64 get_header(uint64* value1, uint64* value2, uint64* value3, uint64* value4);
};
