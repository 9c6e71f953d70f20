// The field reader of comma-separated import files.
#include "csv_reader.h"

namespace {

// The byte that ended the previous field (a comma or the line's terminator).
// Kept per thread: two importers on different threads never share a line.
thread_local char* csv_cursor = nullptr;

constexpr char RUN_MARKER = 1;

}  // namespace

bool csv_next_field(char* line, char* out, bool first) {
  char* p;
  if (first) {
    if (line == nullptr) {
      csv_cursor = nullptr;
      if (out != nullptr) *out = 0;
      return false;
    }
    p = line;
  } else {
    if (csv_cursor == nullptr || *csv_cursor == 0) return false;
    p = csv_cursor + 1;  // over the comma that ended the previous field
  }
  bool in_run = false;
  char* o = out;
  for (;; ++p) {
    const char c = *p;
    if (c == 0) break;
    if (c == RUN_MARKER) {
      in_run = !in_run;
      if (o != nullptr) *o++ = c;
      continue;
    }
    if (!in_run) {
      if (c == ',') break;
      if (c == '"') continue;
    }
    if (o != nullptr) *o++ = c;
  }
  csv_cursor = p;
  if (o != nullptr) *o = 0;
  return true;
}
