// An in-memory device for the stored-form tests: reads and writes at the
// position; writes overwrite and grow the bytes, and a write that would pass
// write_limit takes nothing.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "data_device.h"

class BYTE_VECTOR_DEVICE : public DATA_DEVICE {
public:
    int64 tell() override { return static_cast<int64>(pos); }
    void seek(int64 offset, bool from_end) override
    {
        pos = from_end ? bytes.size() - static_cast<size_t>(offset) : static_cast<size_t>(offset);
    }
    int32 read(void* dst, int32 len) override
    {
        if (len <= 0 || pos >= bytes.size())
            return 0;
        const size_t n = std::min(static_cast<size_t>(len), bytes.size() - pos);
        std::memcpy(dst, bytes.data() + pos, n);
        pos += n;
        return static_cast<int32>(n);
    }
    int32 write(const void* src, int32 len) override
    {
        if (len <= 0 || pos + static_cast<size_t>(len) > write_limit)
            return 0;
        const size_t n = static_cast<size_t>(len);
        if (bytes.size() < pos + n)
            bytes.resize(pos + n);
        std::memcpy(bytes.data() + pos, src, n);
        pos += n;
        return len;
    }

    std::vector<uint8> bytes;
    size_t pos = 0;
    size_t write_limit = SIZE_MAX;
};
