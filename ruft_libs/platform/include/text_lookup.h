// The platform text lookup: a process-wide table mapping texts to replacement
// texts, keyed by a 64-bit signature of the text and kept sorted by it. The
// program registers no entries, so every lookup returns the text it was given.
#pragma once

#include "ruft_types.h"

// Signature of a zero-terminated text (0 for null or empty); characters as int8:
// bits 0-15 sum of (1-based position x character); 16-23 length; 24-31 count of
// C-locale white space and punctuation; 32-47 sum of the characters at even
// positions (2nd, 4th ...); 48-55 first byte; 56-63 last byte.
uint64 platform_text_signature(const char* text);

// found (when given) is cleared first. A null text gives "". On a hit sets found
// and returns the replacement, otherwise returns text itself.
const char* lookup_platform_text(const char* text, bool* found = nullptr);

// Registers (or replaces) the replacement of a text; false for null texts or when
// memory runs out.
bool add_platform_text(const char* text, const char* replacement);
// Frees every entry and the table's extra text.
void clear_platform_texts();
int32 get_platform_text_count();
