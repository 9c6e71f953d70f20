// TEXT_FILE: reading UTF-16 and 8-bit (UTF-8, falling back to ISO 8859-1)
// text into the internal encoding, and writing it back.
#include "text_file.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "text_encoding.h"

namespace {

// Pending bytes are stored with this bit so that a NUL byte is not taken for
// an empty slot.
constexpr int32 PENDING_FLAG = 0x100;

int hex_value(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

TEXT_FILE::TEXT_FILE()
    : read_size(256),
      line_size(1024),
      line_buffer(nullptr),
      mode(TEXT_FILE_READ),
      file(nullptr),
      last_line_end(0),
      pending{0, 0, 0},
      unicode(0),
      swapped(0),
      utf8(1)
{
}

TEXT_FILE::~TEXT_FILE()
{
    delete[] line_buffer;
    line_buffer = nullptr;
}

int32 TEXT_FILE::next_pending()
{
    int32 value = pending[0];
    pending[0] = pending[1];
    pending[1] = pending[2];
    pending[2] = 0;
    return value & 0xFF;
}

int32 TEXT_FILE::read_utf8_char()
{
    if (file == nullptr)
        return -1;
    if (pending[0] != 0)
        return next_pending();
    int c = std::fgetc(file);
    if (c == EOF)
        return -1;
    if (!utf8)
        return c;

    if (c == 0xEF && std::ftell(file) == 1) {
        int b1 = std::fgetc(file);
        int b2 = b1 == EOF ? EOF : std::fgetc(file);
        if (b1 == 0xBB && b2 == 0xBF)
            return read_utf8_char();  // byte-order mark: skipped
        // Not a mark: decode 0xEF as the lead byte of an ordinary sequence.
        std::fseek(file, 1, SEEK_SET);
    }

    int extra;
    uint32 code;
    if (c >= 0xC0 && c <= 0xDF) {
        extra = 1;
        code = static_cast<uint32>(c & 0x1F);
    } else if (c >= 0xE0 && c <= 0xEF) {
        extra = 2;
        code = static_cast<uint32>(c & 0x0F);
    } else if (c >= 0xF0 && c <= 0xF7) {
        extra = 3;
        code = static_cast<uint32>(c & 0x07);
    } else {
        if (c >= 0x80)
            utf8 = 0;  // stray continuation byte or 0xF8-0xFF
        return c;
    }

    int got[3];
    int n = 0;
    for (int i = 0; i < extra; ++i) {
        int b = std::fgetc(file);
        if (b == EOF || (b & 0xC0) != 0x80) {
            // Broken off: give back what was read, read 8-bit from here on.
            for (int k = 0; k < n; ++k)
                pending[k] = got[k] | PENDING_FLAG;
            if (b != EOF)
                pending[n] = b | PENDING_FLAG;
            utf8 = 0;
            return c;
        }
        got[n++] = b;
        code = (code << 6) | static_cast<uint32>(b & 0x3F);
    }
    return static_cast<int32>(code);
}

int32 TEXT_FILE::read_unit()
{
    if (file == nullptr)
        return -1;
    if (unicode) {
        unsigned char bytes[2];
        if (std::fread(bytes, 1, 2, file) != 2)
            return -1;
        // Machine order is little-endian; a swapped file is big-endian.
        if (swapped)
            return (bytes[0] << 8) | bytes[1];
        return bytes[0] | (bytes[1] << 8);
    }
    return read_utf8_char();
}

bool TEXT_FILE::read_text(char* buffer, bool stop_at_line_end, int16 size)
{
    stopped_full = 0;
    if (buffer == nullptr || file == nullptr || mode != TEXT_FILE_READ || size < 2) {
        if (buffer != nullptr && size == 1)
            buffer[0] = 0;
        return false;
    }
    const int limit = size - 1;
    int i = 0;
    bool run = false;

    auto finish = [&]() {
        if (run)
            buffer[i++] = TEXT_RUN_MARKER;
        buffer[i] = 0;
    };

    while (i < limit) {
        int32 unit;
        if (carry_unit >= 0) {
            unit = carry_unit;
            carry_unit = -1;
        } else {
            unit = read_unit();
            if (unit == 13 || unit == 10) {
                if (last_line_end == 13 && unit == 10) {
                    last_line_end = 10;
                    continue;  // the LF of a CR LF pair
                }
                last_line_end = unit;
                unit = 10;
            } else if (unit >= 0) {
                last_line_end = 0;
            }
        }

        if (unit < 0) {
            finish();
            return i > 0;
        }
        if (unit == 10 && stop_at_line_end) {
            finish();
            return true;
        }
        if (unit == TEXT_RUN_MARKER)
            continue;  // U+0001 cannot stand in an internal text
        if (unit >= 256) {
            if (i + 6 >= limit) {
                carry_unit = unit;  // read first by the next call
                stopped_full = 1;
                finish();
                return true;
            }
            if (!run) {
                buffer[i++] = TEXT_RUN_MARKER;
                run = true;
            }
            std::snprintf(buffer + i, 6, ",%04X", static_cast<unsigned>(unit & 0xFFFF));
            i += 5;
        } else {
            if (run) {
                if (i + 1 >= limit) {
                    carry_unit = unit;
                    stopped_full = 1;
                    finish();
                    return true;
                }
                buffer[i++] = TEXT_RUN_MARKER;
                run = false;
            }
            buffer[i++] = static_cast<char>(unit);
        }
    }
    stopped_full = 1;
    finish();
    return true;
}

bool TEXT_FILE::read_line(RUFT_STRING& out)
{
    if (file == nullptr || (mode != TEXT_FILE_READ && mode != TEXT_FILE_APPEND))
        return false;
    if (line_size < 2)
        line_size = 1024;
    if (line_buffer == nullptr) {
        line_buffer = new (std::nothrow) char[static_cast<size_t>(line_size)];
        if (line_buffer == nullptr)
            return false;
    }
    if (!read_text(line_buffer, true, line_size))
        return false;
    out.set(line_buffer);
    return true;
}

bool TEXT_FILE::read_whole_line(RUFT_STRING& out)
{
    if (file == nullptr || mode != TEXT_FILE_READ)
        return false;
    char chunk[1024];
    if (!read_text(chunk, true, sizeof(chunk)))
        return false;
    std::string line = chunk;
    while (stopped_full) {
        if (!read_text(chunk, true, sizeof(chunk)))
            break;
        // Joining two chunks: a run closed at the end of one and opened at
        // the start of the next becomes one run again (set() normalises).
        line += chunk;
    }
    out.set(line.c_str());
    return true;
}

bool TEXT_FILE::read_char(char* out)
{
    if (out == nullptr || file == nullptr || mode != TEXT_FILE_READ)
        return false;
    for (;;) {
        int32 unit;
        if (carry_unit >= 0) {
            unit = carry_unit;
            carry_unit = -1;
        } else {
            unit = read_unit();
            if (unit < 0)
                return false;
            if (unit == 13 || unit == 10) {
                if (last_line_end == 13 && unit == 10) {
                    last_line_end = 10;
                    continue;
                }
                last_line_end = unit;
                unit = 10;
            } else {
                last_line_end = 0;
            }
        }
        *out = static_cast<char>(unit & 0xFF);
        return true;
    }
}

bool TEXT_FILE::write_char(uint32 code_point)
{
    if (file == nullptr || (mode != TEXT_FILE_WRITE && mode != TEXT_FILE_APPEND))
        return false;
    pending[0] = pending[1] = pending[2] = 0;
    if (unicode) {
        uint16 unit = static_cast<uint16>(code_point);
        return std::fwrite(&unit, 2, 1, file) == 1;
    }
    if (!utf8)
        return std::fputc(static_cast<int>(code_point & 0xFF), file) != EOF;
    char bytes[4];
    int n = encode_char(bytes, TEXT_ENCODING_UTF8, code_point, nullptr);
    if (n <= 0)
        return false;
    return std::fwrite(bytes, 1, static_cast<size_t>(n), file) == static_cast<size_t>(n);
}

bool TEXT_FILE::write_string(const char* text)
{
    if (text == nullptr || file == nullptr ||
        (mode != TEXT_FILE_WRITE && mode != TEXT_FILE_APPEND))
        return false;

    auto emit = [this](uint32 code) -> bool {
        if (unicode) {
            // Line feeds are one CR unit in UTF-16 files.
            uint16 unit = code == 10 ? uint16(0x000D) : static_cast<uint16>(code);
            return std::fwrite(&unit, 2, 1, file) == 1;
        }
        return write_char(code);
    };

    bool run = false;
    const char* p = text;
    while (*p != 0) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c == static_cast<unsigned char>(TEXT_RUN_MARKER)) {
            run = !run;
            ++p;
            if (run && *p == ',')
                ++p;
            continue;
        }
        if (!run) {
            if (!emit(c))
                return false;
            ++p;
            continue;
        }
        if (c == ',') {
            ++p;
            continue;
        }
        int d0 = hex_value(p[0]);
        int d1 = d0 < 0 ? -1 : hex_value(p[1]);
        int d2 = d1 < 0 ? -1 : hex_value(p[2]);
        int d3 = d2 < 0 ? -1 : hex_value(p[3]);
        if (d3 < 0) {
            ++p;  // not a hexadecimal digit inside a run: skipped
            continue;
        }
        uint32 code = static_cast<uint32>((d0 << 12) | (d1 << 8) | (d2 << 4) | d3);
        p += 4;
        if (*p == ',')
            ++p;
        if (!emit(code))
            return false;
    }
    return true;
}
