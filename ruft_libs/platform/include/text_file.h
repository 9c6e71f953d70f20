// TEXT_FILE: line- and character-wise text reading and writing, translating
// between the file's encoding and the internal encoding.
//
// A file is UTF-16 (recognised by, or written with, a byte-order mark) or
// 8-bit. 8-bit files are read as UTF-8 and drop to ISO 8859-1 for the rest of
// the file at the first malformed sequence. CR, LF and CR LF all read as one
// line feed. Text files are opened by FOLDER::open_text_file and closed by
// close_text_file (folder.h).
#pragma once

#include <cstdio>

#include "folder.h"
#include "ruft_string.h"
#include "ruft_types.h"

class TEXT_FILE {
public:
    TEXT_FILE();
    ~TEXT_FILE();  // frees the line buffer; closing is close_text_file's job
    TEXT_FILE(const TEXT_FILE&) = delete;
    TEXT_FILE& operator=(const TEXT_FILE&) = delete;

    // Reads characters into buffer (size bytes, at most 32767) in the internal
    // encoding; with stop_at_line_end one line without its line end. True when
    // at least one byte was stored or a line end was met; false at once for a
    // null buffer or file, or a mode other than read.
    bool read_text(char* buffer, bool stop_at_line_end, int16 size);
    // One line into out (unchanged when nothing could be read). A line longer
    // than line_size is cut; its rest comes with the next call.
    bool read_line(RUFT_STRING& out);
    // One whole line of any length into out (unchanged when nothing could be read).
    bool read_whole_line(RUFT_STRING& out);
    // One character (low 8 bits); CR, LF and CR LF give one '\n'.
    bool read_char(char* out);
    // Writes an internal-encoding text (mode write or append). Line feeds are
    // LF in 8-bit files and one CR unit in UTF-16 files.
    bool write_string(const char* text);
    // One character to an 8-bit file: UTF-8 while utf8 is set, else its low byte.
    bool write_char(uint32 code_point);

    // One code point of an 8-bit file (see the class comment); -1 at the end.
    int32 read_utf8_char();

    // True at the end of the file (or without a file).
    bool at_end() const
    {
        return file == nullptr ||
               (std::feof(file) != 0 && pending[0] == 0 && carry_unit < 0);
    }

    int16 read_size;     // callers' own buffer size for read_text; 256
    int16 line_size;     // bytes of the read_line buffer; 1024
    char* line_buffer;   // new[] on the first read_line
    int32 mode;          // TEXT_FILE_READ / WRITE / APPEND
    FILE* file;
    int32 last_line_end; // the last CR (13) or LF (10) read, to merge CR LF
    int32 pending[3];    // read-ahead bytes of the UTF-8 reader; 0 = empty slot
    uint8 unicode;       // UTF-16 file
    uint8 swapped;       // UTF-16 in the other byte order (big-endian)
    uint8 utf8;          // 8-bit text read as UTF-8; cleared for good at the first bad sequence
    FOLDER folder;       // where the file was opened
    RUFT_STRING name;    // the file name

private:
    int32 read_unit();
    int32 next_pending();

    int32 carry_unit = -1;    // a unit that did not fit the last read_text; read first next time
    uint8 stopped_full = 0;   // the last read_text ended because its buffer was full
};
