// The field reader of comma-separated import files: splits one line a field
// at a time, like a tokenizer with a remembered position.
#pragma once

// first set: starts at the beginning of line; otherwise continues from the
// remembered position (line is not used). Copies the next field into out, or
// skips it when out is null. The separator is always ','. Double quotes are
// dropped (they do not protect commas); escape runs of the internal encoding
// (between two 0x01 bytes) are kept whole, commas and quotes included.
// False only when a continuing call finds the line used up (or no line was
// started on this thread); an empty field gives an empty out and true.
// out must hold the longest field and its terminator.
// The position is kept per thread and points into the caller's line, which
// must stay unchanged until its last field has been read.
bool csv_next_field(char* line, char* out, bool first);
