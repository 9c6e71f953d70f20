// Text encodings of the program and Unicode case mapping.
//
// All text is kept in the internal encoding: 8-bit text where characters
// 0-255 are single bytes (ISO 8859-1) and characters from 256 up are written
// in escape runs. Byte 1 opens and closes a run; inside a run every character
// is a comma and four hexadecimal digits (the low 16 bits of its code point).
// Example: 'a', U+0101, U+4E2D, 'b' -> "a\x01,0101,4e2d\x01b".
//
// Every operation takes the encoding of each text as a number (1-5); any
// other number makes it return 0.
#pragma once

#include "ruft_types.h"

// Encoding numbers.
constexpr int TEXT_ENCODING_8BIT = 1;      // one byte per character, code point = byte
constexpr int TEXT_ENCODING_8BIT_B = 2;    // handled exactly like 1
constexpr int TEXT_ENCODING_INTERNAL = 3;  // 8-bit with escape runs (see above)
constexpr int TEXT_ENCODING_UTF8 = 4;
constexpr int TEXT_ENCODING_UTF16 = 5;     // machine byte order (little-endian)

// Conversion and comparison modes.
constexpr int TEXT_MODE_PLAIN = 0;     // characters unchanged
constexpr int TEXT_MODE_ASCII = 1;     // characters above 127 become '?'
constexpr int TEXT_MODE_LATIN1 = 2;    // characters above 255 become '?'
constexpr int TEXT_MODE_SORT_KEY = 3;  // each character becomes its sort-key text

// The run marker byte of the internal encoding.
constexpr char TEXT_RUN_MARKER = 1;

// Decodes the character at `text`. Stores its length in bytes in *length_out
// (for the internal encoding including the run markers and commas consumed)
// and updates *run_state (null: a local state starting outside a run is used).
// Returns 0 at the end of the text (length not stored) and for an unknown
// encoding (length 0).
uint32 decode_char(const void* text, int encoding, int16* length_out, bool* run_state);

// Writes one character at `out` (null: only counts) and returns the bytes
// written; 0 when the code point cannot be written in that encoding.
// For the internal encoding *run_state tracks whether a run is open (null:
// treated as outside a run, and the run is not remembered).
int encode_char(void* out, int encoding, uint32 code_point, bool* run_state);

// Characters before the end of the text; 0 for null, empty or unknown encoding.
int get_text_length(const void* text, int encoding);

// Converts `source` into `destination` (null: only counts) with `mode`
// applied to every character. destination_size is in bytes (-1: unlimited).
// Output that does not fit is cut at a character boundary with an open run
// closed. Returns the bytes written without the terminator, or -1 when not
// even the terminator fits.
int convert_text(const void* source, int source_encoding, void* destination,
                 int destination_encoding, int mode, int destination_size);

// Bytes needed (without terminator) to convert `source` with mode 0.
int get_converted_size(const void* source, int source_encoding, int destination_encoding);

// Character-wise comparison of two texts in their own encodings.
// Returns <0, 0 or >0. Null sorts before any text. max_chars -1: all
// characters; 0 or less otherwise: 0.
int compare_text(const void* text_a, int encoding_a, const void* text_b, int encoding_b,
                 bool ignore_case, int mode, int16 max_chars);

// The program's own simple case mappings (code points not listed map to
// themselves).
uint32 to_upper_char(uint32 code_point);
uint32 to_lower_char(uint32 code_point);

// Sort-key text of a character: accented Latin-1 letters become their base
// letters ("AE" for Æ), other characters below 128 stand for themselves,
// everything else is "?". Written into `buffer` (2 bytes) when the result is
// not a fixed text; with a null buffer one shared process-wide buffer is used
// (not thread-safe).
const char* get_sort_key_char(uint32 code_point, char* buffer);

// Case-insensitive C-string comparisons (C locale tolower); -1, 0 or 1.
// strncmpi reads n as a 16-bit value and always compares the first character.
int strcmpi(const char* a, const char* b);
int strncmpi(const char* a, const char* b, int n);
