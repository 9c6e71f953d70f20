// The engine's reader of plain sound files: RIFF WAVE and AIFF / AIFC.
// Every length read from the file is checked against the bytes that are
// really there, so corrupt or truncated files give a code, never a read
// beyond the image.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include <sys/stat.h>

#include "sound_engine.h"

namespace {

uint16 le16(const uint8* p) { return uint16(p[0] | (p[1] << 8)); }
uint32 le32(const uint8* p) { return uint32(p[0]) | (uint32(p[1]) << 8) | (uint32(p[2]) << 16) | (uint32(p[3]) << 24); }
uint16 be16(const uint8* p) { return uint16((p[0] << 8) | p[1]); }
uint32 be32(const uint8* p) { return (uint32(p[0]) << 24) | (uint32(p[1]) << 16) | (uint32(p[2]) << 8) | uint32(p[3]); }

// The 80-bit IEEE extended value of an AIFF sample rate.
double extended_to_double(const uint8* p)
{
    int exponent = ((p[0] & 0x7F) << 8) | p[1];
    uint64 mantissa = 0;
    for (int i = 0; i < 8; i++)
        mantissa = (mantissa << 8) | p[2 + i];
    if (exponent == 0 && mantissa == 0)
        return 0.0;
    if (exponent == 0x7FFF)
        return 0.0;  // infinity or NaN: no usable rate
    double value = std::ldexp(double(mantissa), exponent - 16383 - 63);
    return (p[0] & 0x80) ? -value : value;
}

// Copies the sample bytes out, cut to whole frames.
int take_data(const uint8* start, uint64 length, uint32 frame_bytes, uint8** data, uint32* size)
{
    if (frame_bytes > 0)
        length -= length % frame_bytes;
    if (length == 0)
        return SOUND_FILE_ERR_SIZE;
    if (length > 0xFFFFFFFFull)
        return SOUND_FILE_ERR_NO_MEMORY;
    uint8* copy = new (std::nothrow) uint8[length];
    if (copy == nullptr)
        return SOUND_FILE_ERR_NO_MEMORY;
    std::memcpy(copy, start, length);
    *data = copy;
    *size = uint32(length);
    return 0;
}

int parse_wave(const uint8* bytes, uint64 length, SOUND_FILE_FORMAT* format, uint8** data,
               uint32* size)
{
    uint64 at = 12;
    bool have_format = false;
    uint16 block_align = 0;
    const uint8* data_start = nullptr;
    uint64 data_length = 0;
    bool data_cut = false;

    while (at + 8 <= length) {
        const uint8* chunk = bytes + at;
        uint64 chunk_size = le32(chunk + 4);
        uint64 available = length - at - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunk_size < 16 || available < 16)
                return SOUND_FILE_ERR_FORMAT;
            const uint8* f = chunk + 8;
            uint16 tag = le16(f);
            format->channels = le16(f + 2);
            format->sample_rate = le32(f + 4);
            block_align = le16(f + 12);
            format->bits_per_sample = le16(f + 14);
            format->big_endian = false;
            format->linear_pcm = tag == 1;
            if (tag == 0xFFFE && chunk_size >= 40 && available >= 40) {
                // The extensible form names its real format in the sub-format id.
                uint16 sub = le16(f + 24);
                format->linear_pcm = sub == 1;
            }
            format->is_signed = format->bits_per_sample > 8;
            have_format = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data_start = chunk + 8;
            data_length = chunk_size;
            if (chunk_size > available) {
                data_cut = true;
                data_length = available;
            }
        }
        if (chunk_size > available)
            break;
        at += 8 + chunk_size + (chunk_size & 1);
    }
    if (!have_format || format->channels == 0 || format->sample_rate <= 0.0 ||
        format->bits_per_sample == 0 || block_align == 0)
        return SOUND_FILE_ERR_FORMAT;
    if (data_start == nullptr)
        return SOUND_FILE_ERR_SIZE;
    if (data_cut)
        return SOUND_FILE_ERR_READ;
    return take_data(data_start, data_length, block_align, data, size);
}

int parse_aiff(const uint8* bytes, uint64 length, bool compressed_form, SOUND_FILE_FORMAT* format,
               uint8** data, uint32* size)
{
    uint64 at = 12;
    bool have_format = false;
    uint32 frames = 0;
    const uint8* data_start = nullptr;
    uint64 data_length = 0;

    while (at + 8 <= length) {
        const uint8* chunk = bytes + at;
        uint64 chunk_size = be32(chunk + 4);
        uint64 available = length - at - 8;
        if (std::memcmp(chunk, "COMM", 4) == 0) {
            if (chunk_size < 18 || available < 18)
                return SOUND_FILE_ERR_FORMAT;
            const uint8* c = chunk + 8;
            format->channels = be16(c);
            frames = be32(c + 2);
            format->bits_per_sample = be16(c + 6);
            format->sample_rate = extended_to_double(c + 8);
            format->linear_pcm = true;
            format->big_endian = true;
            format->is_signed = true;
            if (compressed_form) {
                if (chunk_size < 22 || available < 22)
                    return SOUND_FILE_ERR_FORMAT;
                if (std::memcmp(c + 18, "sowt", 4) == 0)
                    format->big_endian = false;
                else if (std::memcmp(c + 18, "NONE", 4) != 0 && std::memcmp(c + 18, "twos", 4) != 0)
                    format->linear_pcm = false;
            }
            have_format = true;
        } else if (std::memcmp(chunk, "SSND", 4) == 0) {
            if (chunk_size < 8 || available < 8)
                return SOUND_FILE_ERR_SIZE;
            uint64 offset = be32(chunk + 8);
            uint64 body = (chunk_size > available ? available : chunk_size) - 8;
            if (offset > body)
                return SOUND_FILE_ERR_READ;
            data_start = chunk + 16 + offset;
            data_length = body - offset;
        }
        if (chunk_size > available)
            break;
        at += 8 + chunk_size + (chunk_size & 1);
    }
    if (!have_format || format->channels == 0 || format->sample_rate <= 0.0 ||
        format->bits_per_sample == 0)
        return SOUND_FILE_ERR_FORMAT;
    if (data_start == nullptr)
        return SOUND_FILE_ERR_SIZE;
    uint64 frame_bytes = uint64(format->channels) * ((format->bits_per_sample + 7) / 8);
    uint64 wanted = uint64(frames) * frame_bytes;
    if (wanted > data_length)
        return SOUND_FILE_ERR_READ;
    return take_data(data_start, wanted, uint32(frame_bytes), data, size);
}

}  // namespace

int sound_file_parse(const uint8* bytes, uint64 length, SOUND_FILE_FORMAT* format, uint8** data,
                     uint32* size)
{
    if (format == nullptr || data == nullptr || size == nullptr)
        return SOUND_FILE_ERR_OPEN;
    *data = nullptr;
    *size = 0;
    *format = SOUND_FILE_FORMAT{0.0, 0, 0, false, false, false};
    if (bytes == nullptr || length < 12)
        return SOUND_FILE_ERR_OPEN;
    if (std::memcmp(bytes, "RIFF", 4) == 0 && std::memcmp(bytes + 8, "WAVE", 4) == 0)
        return parse_wave(bytes, length, format, data, size);
    if (std::memcmp(bytes, "FORM", 4) == 0 && std::memcmp(bytes + 8, "AIFF", 4) == 0)
        return parse_aiff(bytes, length, false, format, data, size);
    if (std::memcmp(bytes, "FORM", 4) == 0 && std::memcmp(bytes + 8, "AIFC", 4) == 0)
        return parse_aiff(bytes, length, true, format, data, size);
    return SOUND_FILE_ERR_OPEN;
}

int sound_file_read(const char* path, SOUND_FILE_FORMAT* format, uint8** data, uint32* size)
{
    if (data != nullptr)
        *data = nullptr;
    if (size != nullptr)
        *size = 0;
    if (path == nullptr || format == nullptr || data == nullptr || size == nullptr)
        return SOUND_FILE_ERR_OPEN;
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return SOUND_FILE_ERR_OPEN;
    struct stat st;
    if (fstat(fileno(file), &st) != 0 || !S_ISREG(st.st_mode)) {
        std::fclose(file);
        return SOUND_FILE_ERR_OPEN;
    }
    std::vector<uint8> bytes;
    try {
        bytes.resize(size_t(st.st_size));
    } catch (...) {
        std::fclose(file);
        return SOUND_FILE_ERR_NO_MEMORY;
    }
    size_t got = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    bytes.resize(got);
    return sound_file_parse(bytes.data(), bytes.size(), format, data, size);
}
