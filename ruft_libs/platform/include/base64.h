// Standard Base64 (RFC 4648 alphabet, '=' padding, no line breaks) and the
// keyless byte scramble. A scrambled block of n text bytes is n + 2 bytes:
// random value a, the scrambled bytes, random value b.
#pragma once

#include "ruft_types.h"

// Returns the encoded length (n + 2) / 3 * 4; writes the text and a
// terminator only when output is given and output_size >= length + 1.
int base64_encode(const void* data, int n, char* output, int output_size);

// -1 for a null text, a length that is not a multiple of 4 or a character
// outside the alphabet; 0 for an empty text; otherwise the decoded size,
// decoding only when output is given and output_size is large enough.
int base64_decode(const char* text, void* output, int output_size);

// data null: size query (n + 2). 0 when output_size < n + 2.
int scramble_bytes(const void* data, int n, void* output, int output_size);

// data null: size query (n - 2). 0 when output_size < n - 2.
int unscramble_bytes(const void* data, int n, void* output, int output_size);
