// RUFT_STRING: storage, editing, search, serialisation and clipboard.
#include "ruft_string.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "debug_tools/debug_stream.h"
#include "ptrarray.h"
#include "shell_services.h"

const int32 ruft_string_default_minimum_size = 50;

namespace {

constexpr int format_buffer_size = 1024;
// vsnprintf limit: with the terminator at most 1,022 bytes survive.
constexpr int format_limit = 1023;

// Reading a stored string grows its buffer in steps of this size, so a broken
// byte count cannot make us allocate gigabytes before the device runs dry.
constexpr int32 read_chunk = 64 * 1024;

char empty_text[1] = {0};

bool has_runs(const char* text) { return std::strchr(text, TEXT_RUN_MARKER) != nullptr; }

bool points_into(const char* p, const char* buffer, int32 capacity) {
  return buffer != nullptr && p != nullptr && p >= buffer && p < buffer + capacity;
}

// A cursor over the characters of an internal-encoding text.
struct CHAR_CURSOR {
  const char* text;
  int pos = 0;         // byte offset of the next character
  bool state = false;  // run state at pos
  uint32 current = 0;  // last decoded character
  int16 length = 0;

  explicit CHAR_CURSOR(const char* t) : text(t) {}

  // Decodes the next character; false at the end of the text.
  bool next() {
    current = decode_char(text + pos, TEXT_ENCODING_INTERNAL, &length, &state);
    if (current == 0) return false;
    pos += length;
    return true;
  }
  // Skips n characters; false when the text ends first.
  bool skip(int n) {
    for (int i = 0; i < n; ++i)
      if (!next()) return false;
    return true;
  }
};

// Writes characters into a buffer in the normal form.
struct CHAR_WRITER {
  char* out;
  int count = 0;
  bool state = false;

  explicit CHAR_WRITER(char* o) : out(o) {}
  void put(uint32 cp) { count += encode_char(out + count, TEXT_ENCODING_INTERNAL, cp, &state); }
  void put_byte(char c) { out[count++] = c; }
  void put_bytes(const char* s, int n) {
    std::memcpy(out + count, s, size_t(n));
    count += n;
  }
  // Copies every remaining character of the cursor.
  void put_rest(CHAR_CURSOR& cursor) {
    while (cursor.next()) put(cursor.current);
  }
  void finish() {
    if (state) {
      out[count++] = TEXT_RUN_MARKER;
      state = false;
    }
    out[count] = 0;
  }
};

// Match of the decoded pattern at the cursor's position (cursor copied).
bool matches_at(CHAR_CURSOR cursor, const char* pattern, bool case_sensitive) {
  CHAR_CURSOR pat(pattern);
  while (pat.next()) {
    if (!cursor.next()) return false;
    uint32 a = cursor.current, b = pat.current;
    if (!case_sensitive) {
      a = to_upper_char(a);
      b = to_upper_char(b);
    }
    if (a != b) return false;
  }
  return true;
}

RUFT_STRING& shared_text_copy() {
  static RUFT_STRING shared;
  return shared;
}

int shared_char_value = 0;

// to_upper_char for the bytes 0-255, where the result stays below 256
// (ÿ, whose upper case is U+0178, maps to itself).
struct LATIN1_UPPER {
  uint8 map[256];
  LATIN1_UPPER() {
    for (int c = 0; c < 256; ++c) {
      uint32 upper = to_upper_char(uint32(c));
      map[c] = upper < 256 ? uint8(upper) : uint8(c);
    }
  }
};

const uint8* latin1_upper() {
  static const LATIN1_UPPER table;
  return table.map;
}

}  // namespace

// ---- Construction and storage ---------------------------------------------

RUFT_STRING::RUFT_STRING() : text(nullptr), capacity(0), minimum_size(ruft_string_default_minimum_size) {}

RUFT_STRING::RUFT_STRING(const RUFT_STRING& source) : RUFT_STRING() { set(source.text); }

RUFT_STRING::RUFT_STRING(RUFT_STRING&& source) noexcept
    : DATA_DEVICE_CLIENT(),
      text(source.text),
      capacity(source.capacity),
      minimum_size(ruft_string_default_minimum_size) {
  source.text = nullptr;
  source.capacity = 0;
}

RUFT_STRING::RUFT_STRING(const char* text_in) : RUFT_STRING() { set(text_in); }

RUFT_STRING& RUFT_STRING::operator=(const RUFT_STRING& source) {
  if (this != &source) {
    if (source.text == nullptr)
      free_buffer();  // so the copy compares equal to its source
    else
      set(source.text);
  }
  return *this;
}

RUFT_STRING& RUFT_STRING::operator=(RUFT_STRING&& source) noexcept {
  if (this != &source) {
    free_buffer();
    text = source.text;
    capacity = source.capacity;
    source.text = nullptr;
    source.capacity = 0;
  }
  return *this;
}

RUFT_STRING& RUFT_STRING::operator=(const char* text_in) { return set(text_in); }

RUFT_STRING::~RUFT_STRING() { free_buffer(); }

RUFT_STRING RUFT_STRING::construct_joined(const char* head, const RUFT_STRING& tail) {
  RUFT_STRING result;
  result.set(head);
  result.append(tail.text);
  return result;
}

RUFT_STRING RUFT_STRING::construct_substring(const RUFT_STRING& source, int first, int last) {
  RUFT_STRING result;
  result.set("");
  int source_bytes = source.get_byte_length();
  // A cut inside a run adds at most an opening and a closing marker.
  if (!result.reserve(source.capacity > source_bytes + 3 ? source.capacity : source_bytes + 3))
    return result;
  if (first < 0 || source.is_empty() || (last >= 0 && last < first)) return result;
  CHAR_CURSOR cursor(source.text);
  if (!cursor.skip(first)) return result;
  CHAR_WRITER writer(result.text);
  for (int i = first; last < 0 || i <= last; ++i) {
    if (!cursor.next()) break;
    writer.put(cursor.current);
  }
  writer.finish();
  return result;
}

RUFT_STRING RUFT_STRING::construct_left(const RUFT_STRING& source, int n) {
  if (n <= 0 || source.is_empty()) {
    RUFT_STRING result;
    result.set("");
    return result;
  }
  return construct_substring(source, 0, n - 1);
}

RUFT_STRING RUFT_STRING::construct_right(const RUFT_STRING& source, int n) {
  int length = source.get_length();
  if (n <= 0 || length == 0 || n > length) {
    RUFT_STRING result;
    result.set("");
    return result;
  }
  return construct_substring(source, length - n, -1);
}

int RUFT_STRING::free_buffer() {
  std::free(text);
  text = nullptr;
  capacity = 0;
  return 0;
}

bool RUFT_STRING::reserve(int n) {
  if (n < minimum_size) n = minimum_size;
  if (text != nullptr && capacity >= n) return true;
  if (n <= 0) return false;
  char* grown = static_cast<char*>(std::realloc(text, size_t(n)));
  if (grown == nullptr) return false;
  if (text == nullptr) grown[0] = 0;
  text = grown;
  capacity = n;
  return true;
}

void RUFT_STRING::clear() {
  if (minimum_size == 0) {
    free_buffer();
  } else if (text != nullptr) {
    text[0] = 0;
  }
}

RUFT_STRING& RUFT_STRING::set(const char* text_in) {
  if (text_in == nullptr) {
    clear();
    return *this;
  }
  // The source may lie in our own buffer (set(get_text_from(n))): work on a copy.
  char* own_copy = nullptr;
  if (points_into(text_in, text, capacity)) {
    own_copy = strdup(text_in);
    if (own_copy == nullptr) return *this;
    text_in = own_copy;
  }
  int bytes = int(std::strlen(text_in));
  if (!has_runs(text_in)) {
    // Plain 8-bit text is already in the normal form.
    if (reserve(bytes + 2))
      std::memcpy(text, text_in, size_t(bytes) + 1);
    else
      clear();
  } else {
    int normal = get_converted_size(text_in, TEXT_ENCODING_INTERNAL, TEXT_ENCODING_INTERNAL);
    int need = bytes + 2 > normal + 1 ? bytes + 2 : normal + 1;
    if (reserve(need))
      convert_text(text_in, TEXT_ENCODING_INTERNAL, text, TEXT_ENCODING_INTERNAL, TEXT_MODE_PLAIN, capacity);
    else
      clear();
  }
  std::free(own_copy);
  return *this;
}

int RUFT_STRING::set_from_encoding(const void* text_in, int encoding, int mode) {
  int size = convert_text(text_in, encoding, nullptr, TEXT_ENCODING_INTERNAL, mode, -1);
  if (size < 0 || !reserve(size + 1)) return 0;
  if (text_in != nullptr && points_into(static_cast<const char*>(text_in), text, capacity)) {
    RUFT_STRING converted;
    int written = converted.set_from_encoding(text_in, encoding, mode);
    std::swap(text, converted.text);
    std::swap(capacity, converted.capacity);
    return written;
  }
  return convert_text(text_in, encoding, text, TEXT_ENCODING_INTERNAL, mode, capacity);
}

void RUFT_STRING::set_short(int16 value) {
  if (reserve(30)) std::snprintf(text, size_t(capacity), "%hd", value);
}

void RUFT_STRING::set_int(int value) {
  if (reserve(30)) std::snprintf(text, size_t(capacity), "%d", value);
}

void RUFT_STRING::set_double(double value) {
  int need = std::snprintf(nullptr, 0, "%lf", value) + 1;
  if (reserve(need > 30 ? need : 30)) std::snprintf(text, size_t(capacity), "%lf", value);
}

void RUFT_STRING::vformat(const char* fmt, va_list args) {
  if (fmt == nullptr) return;
  char buffer[format_buffer_size];
  std::vsnprintf(buffer, format_limit, fmt, args);
  set(buffer);
}

void RUFT_STRING::append_vformat(const char* fmt, va_list args) {
  if (fmt == nullptr) return;
  char buffer[format_buffer_size];
  std::vsnprintf(buffer, format_limit, fmt, args);
  append(buffer);
}

void RUFT_STRING::format(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  vformat(fmt, args);
  va_end(args);
}

void RUFT_STRING::append_format(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  append_vformat(fmt, args);
  va_end(args);
}

RUFT_STRING& RUFT_STRING::append(const char* text_in) {
  if (text_in == nullptr) return *this;
  if (text == nullptr) return set(text_in);
  char* own_copy = nullptr;
  if (points_into(text_in, text, capacity)) {
    own_copy = strdup(text_in);
    if (own_copy == nullptr) return *this;
    text_in = own_copy;
  }
  int old_bytes = int(std::strlen(text));
  int bytes = int(std::strlen(text_in));
  if (!has_runs(text_in)) {
    if (reserve(old_bytes + bytes + 2)) std::memcpy(text + old_bytes, text_in, size_t(bytes) + 1);
  } else {
    // A text with missing commas or an unclosed run grows when normalised.
    int normal = get_converted_size(text_in, TEXT_ENCODING_INTERNAL, TEXT_ENCODING_INTERNAL);
    int need = old_bytes + (bytes + 2 > normal + 1 ? bytes + 2 : normal + 1);
    if (reserve(need)) {
      convert_text(text_in, TEXT_ENCODING_INTERNAL, text + old_bytes, TEXT_ENCODING_INTERNAL,
                   TEXT_MODE_PLAIN, capacity - old_bytes);
      // A closing marker followed by an opening one: join the two runs.
      if (old_bytes > 0 && text[old_bytes - 1] == TEXT_RUN_MARKER && text[old_bytes] == TEXT_RUN_MARKER)
        std::memmove(text + old_bytes - 1, text + old_bytes + 1, std::strlen(text + old_bytes + 1) + 1);
    }
  }
  std::free(own_copy);
  return *this;
}

RUFT_STRING& RUFT_STRING::append(const RUFT_STRING& other) {
  if (&other == this) {
    RUFT_STRING copy(other);
    return append(copy.text);
  }
  return append(other.text);
}

void RUFT_STRING::append_short(int16 value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%hd", value);
  append(buffer);
}

void RUFT_STRING::append_int(int value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%d", value);
  append(buffer);
}

RUFT_STRING RUFT_STRING::operator+(const RUFT_STRING& other) const {
  RUFT_STRING result(*this);
  result.append(other.text);
  return result;
}

RUFT_STRING RUFT_STRING::operator+(const char* other) const {
  RUFT_STRING result(*this);
  result.append(other);
  return result;
}

RUFT_STRING operator+(const char* head, const RUFT_STRING& tail) {
  return RUFT_STRING::construct_joined(head, tail);
}

// ---- Access -------------------------------------------------------------------

int RUFT_STRING::get_length() const { return text ? get_text_length(text, TEXT_ENCODING_INTERNAL) : 0; }

int RUFT_STRING::get_byte_length() const { return text ? int(std::strlen(text)) : 0; }

const char* RUFT_STRING::get_text_from(unsigned n) const {
  if (text == nullptr) return empty_text;
  if (n == 0) return text;
  CHAR_CURSOR cursor(text);
  for (unsigned i = 0; i < n; ++i)
    if (!cursor.next()) return empty_text;
  const char* at = text + cursor.pos;
  if (*at == 0) return empty_text;
  if (!cursor.state) return at;
  // Character n follows the run's closing marker: it starts outside the run.
  if (*at == TEXT_RUN_MARKER) return at + 1;
  // Inside a run: a copy that opens its own run.
  RUFT_STRING& shared = shared_text_copy();
  int rest = int(std::strlen(at));
  if (!shared.reserve(rest + 3)) return empty_text;
  shared.text[0] = TEXT_RUN_MARKER;
  shared.text[1] = ',';
  const char* tail = *at == ',' ? at + 1 : at;
  std::memcpy(shared.text + 2, tail, std::strlen(tail) + 1);
  return shared.text;
}

int* RUFT_STRING::get_char_at(int index) const {
  shared_char_value = 0;
  if (text != nullptr && index >= 0) {
    CHAR_CURSOR cursor(text);
    if (cursor.skip(index) && cursor.next()) shared_char_value = int(cursor.current);
  }
  return &shared_char_value;
}

// ---- Editing ----------------------------------------------------------------

void RUFT_STRING::insert(const RUFT_STRING& other, int index) {
  if (other.is_empty() || index < 0) return;
  if (&other == this) {
    RUFT_STRING copy(other);
    insert(copy, index);
    return;
  }
  if (is_empty()) {
    set(other.text);
    return;
  }
  CHAR_CURSOR cursor(text);
  if (!cursor.skip(index) || text[cursor.pos] == 0 ||
      (text[cursor.pos] == TEXT_RUN_MARKER && text[cursor.pos + 1] == 0)) {
    append(other.text);
    return;
  }
  int size = get_byte_length() + other.get_byte_length() + 10;
  if (size < minimum_size) size = minimum_size;
  char* rebuilt = static_cast<char*>(std::malloc(size_t(size)));
  if (rebuilt == nullptr) return;
  CHAR_WRITER writer(rebuilt);
  CHAR_CURSOR head(text);
  for (int i = 0; i < index && head.next(); ++i) writer.put(head.current);
  CHAR_CURSOR inserted(other.text);
  writer.put_rest(inserted);
  writer.put_rest(head);
  writer.finish();
  std::free(text);
  text = rebuilt;
  capacity = size;
}

void RUFT_STRING::insert_text(const char* text_in, int index) {
  RUFT_STRING temporary;
  temporary.set(text_in);
  insert(temporary, index);
}

bool RUFT_STRING::remove_range(int first, int last) {
  if (text == nullptr || first < 0) return false;
  int length = get_length();
  if (last == -1) last = length - 1;
  if (last < first || last >= length) return false;
  int size = capacity + 2;
  char* rebuilt = static_cast<char*>(std::malloc(size_t(size)));
  if (rebuilt == nullptr) return false;
  CHAR_WRITER writer(rebuilt);
  CHAR_CURSOR cursor(text);
  for (int i = 0; cursor.next(); ++i)
    if (i < first || i > last) writer.put(cursor.current);
  writer.finish();
  std::free(text);
  text = rebuilt;
  capacity = size;
  return true;
}

bool RUFT_STRING::replace_next(const char* pattern, const char* replacement, int* position) {
  if (pattern == nullptr || text == nullptr || position == nullptr || *position < 0) return false;
  int at = find(pattern, *position, true);
  if (at < 0) return false;
  int pattern_length = get_text_length(pattern, TEXT_ENCODING_INTERNAL);
  remove_range(at, at + pattern_length - 1);
  insert_text(replacement, at);
  *position = at + get_text_length(replacement, TEXT_ENCODING_INTERNAL);
  return true;
}

void RUFT_STRING::trim_right() {
  if (text == nullptr) return;
  int n = int(std::strlen(text));
  while (n > 0 && uint8(text[n - 1]) < 128 && std::isspace(uint8(text[n - 1]))) --n;
  text[n] = 0;
}

void RUFT_STRING::trim_left() {
  if (text == nullptr) return;
  int n = 0;
  while (text[n] != 0 && uint8(text[n]) < 128 && std::isspace(uint8(text[n]))) ++n;
  if (n > 0) std::memmove(text, text + n, std::strlen(text + n) + 1);
}

// Upper-casing in place touches only bytes outside escape runs; a character
// whose upper-case form lies above 255 (ÿ) stays as it is.
void RUFT_STRING::capitalise_words(bool after_hyphen) {
  if (text == nullptr) return;
  bool in_run = false;
  bool word_start = true;
  for (int i = 0; text[i] != 0; ++i) {
    uint8 b = uint8(text[i]);
    if (b == uint8(TEXT_RUN_MARKER)) {
      in_run = !in_run;
      word_start = false;
      continue;
    }
    if (in_run) continue;
    if (word_start) text[i] = char(latin1_upper()[b]);
    word_start = (b < 128 && std::isspace(b)) || (after_hyphen && b == '-');
  }
}

void RUFT_STRING::make_upper() {
  if (text == nullptr) return;
  const uint8* upper = latin1_upper();
  bool in_run = false;
  for (char* p = text; *p != 0; ++p) {
    uint8 b = uint8(*p);
    if (b == uint8(TEXT_RUN_MARKER))
      in_run = !in_run;
    else if (!in_run)
      *p = char(upper[b]);
  }
}

void RUFT_STRING::make_ascii() {
  if (text == nullptr) return;
  int size = convert_text(text, TEXT_ENCODING_INTERNAL, nullptr, TEXT_ENCODING_8BIT, TEXT_MODE_SORT_KEY, -1) + 1;
  if (size < minimum_size) size = minimum_size;
  char* converted = static_cast<char*>(std::malloc(size_t(size)));
  if (converted == nullptr) return;
  convert_text(text, TEXT_ENCODING_INTERNAL, converted, TEXT_ENCODING_8BIT, TEXT_MODE_SORT_KEY, size);
  std::free(text);
  text = converted;
  capacity = size;
}

void RUFT_STRING::escape_xml(bool escape_high) {
  if (text == nullptr) return;
  int extra = 0;
  CHAR_CURSOR scan(text);
  while (scan.next()) {
    uint32 c = scan.current;
    switch (c) {
      case '"': extra += 5; break;
      case '%': case '&': case '\'': extra += 4; break;
      case '<': case '>': extra += 3; break;
      default:
        if (c >= 256) extra += 7;
        else if (escape_high && c >= 128) extra += 5;
    }
  }
  if (extra == 0) return;
  int size = get_byte_length() + extra + 1;
  if (size < minimum_size) size = minimum_size;
  char* escaped = static_cast<char*>(std::malloc(size_t(size)));
  if (escaped == nullptr) return;
  int n = 0;
  CHAR_CURSOR cursor(text);
  while (cursor.next()) {
    uint32 c = cursor.current;
    const char* entity = nullptr;
    switch (c) {
      case '"': entity = "&quot;"; break;
      case '%': entity = "&#37;"; break;
      case '&': entity = "&amp;"; break;
      case '\'': entity = "&#39;"; break;
      case '<': entity = "&lt;"; break;
      case '>': entity = "&gt;"; break;
    }
    if (entity != nullptr) {
      size_t len = std::strlen(entity);
      std::memcpy(escaped + n, entity, len);
      n += int(len);
    } else if (c >= 256) {
      n += std::snprintf(escaped + n, size_t(size - n), "&#x%04x;", unsigned(c));
    } else if (escape_high && c >= 128) {
      n += std::snprintf(escaped + n, size_t(size - n), "&#x%02x;", unsigned(c));
    } else {
      escaped[n++] = char(c);
    }
  }
  escaped[n] = 0;
  std::free(text);
  text = escaped;
  capacity = size;
}

// ---- Search, numbers, pieces ---------------------------------------------------

int RUFT_STRING::find(const char* pattern, int start, bool case_sensitive) const {
  if (pattern == nullptr || pattern[0] == 0 || text == nullptr) return -1;
  if (start < 0) start = 0;
  CHAR_CURSOR cursor(text);
  if (!cursor.skip(start)) return -1;
  for (int index = start;; ++index) {
    if (matches_at(cursor, pattern, case_sensitive)) return index;
    if (!cursor.next()) return -1;
  }
}

int RUFT_STRING::find_last(const char* pattern, int limit, bool case_sensitive) const {
  if (pattern == nullptr || pattern[0] == 0 || text == nullptr) return -1;
  int found = -1;
  CHAR_CURSOR cursor(text);
  for (int index = 0; limit < 0 || index <= limit; ++index) {
    if (matches_at(cursor, pattern, case_sensitive)) found = index;
    if (!cursor.next()) break;
  }
  return found;
}

int RUFT_STRING::get_int_of_range(int first, int last) const {
  RUFT_STRING piece = construct_substring(*this, first, last);
  int value = 0;
  if (piece.is_empty() || std::sscanf(piece.text, "%d", &value) != 1) return 0;
  return value;
}

unsigned RUFT_STRING::get_unsigned_of_range(int first, int last) const {
  RUFT_STRING piece = construct_substring(*this, first, last);
  unsigned value = 0;
  if (piece.is_empty() || std::sscanf(piece.text, "%u", &value) != 1) return 0;
  return value;
}

int RUFT_STRING::split(PTRARRAY& out, char separator, int max_pieces) const {
  out.delete_all();
  out.item_callback = delete_string;
  if (is_empty()) return out.count;
  const int16 limit = int16(max_pieces);
  const uint32 wanted = uint8(separator);

  // Adds the characters between two cursors as a new piece.
  auto add_piece = [&out, this](const CHAR_CURSOR& from, int count) {
    if (count <= 0) return;
    RUFT_STRING* piece = new RUFT_STRING;
    if (!piece->reserve(get_byte_length() + 3)) {
      delete piece;
      return;
    }
    CHAR_CURSOR cursor = from;
    CHAR_WRITER writer(piece->text);
    for (int i = 0; i < count && cursor.next(); ++i) writer.put(cursor.current);
    writer.finish();
    if (!out.add(piece)) delete piece;
  };

  CHAR_CURSOR piece_start(text);
  if (limit == 1) {
    add_piece(piece_start, get_length());
    return out.count;
  }
  CHAR_CURSOR cursor(text);
  int piece_length = 0;
  while (cursor.next()) {
    if (cursor.current != wanted) {
      ++piece_length;
      continue;
    }
    add_piece(piece_start, piece_length);
    piece_start = cursor;
    piece_length = 0;
    if (limit > 1 && out.count >= limit - 1) {
      // The rest, further separators included, is the last piece.
      CHAR_CURSOR counter = cursor;
      int rest = 0;
      while (counter.next()) ++rest;
      add_piece(piece_start, rest);
      return out.count;
    }
  }
  add_piece(piece_start, piece_length);
  return out.count;
}

void RUFT_STRING::delete_string(void* item) { delete static_cast<RUFT_STRING*>(item); }

// ---- Comparison -------------------------------------------------------------

bool ruft_strings_equal(const RUFT_STRING& string, const char* text) {
  if (string.text == nullptr || text == nullptr) return string.text == nullptr && text == nullptr;
  return compare_text(string.text, TEXT_ENCODING_INTERNAL, text, TEXT_ENCODING_INTERNAL, false,
                      TEXT_MODE_PLAIN, -1) == 0;
}

bool RUFT_STRING::is_equal_to(const RUFT_STRING& other) const { return ruft_strings_equal(*this, other.text); }

bool RUFT_STRING::operator==(const char* other) const { return ruft_strings_equal(*this, other); }

int RUFT_STRING::compare_to(const RUFT_STRING& other, bool ignore_case, int mode) const {
  return compare_text(text, TEXT_ENCODING_INTERNAL, other.text, TEXT_ENCODING_INTERNAL, ignore_case, mode, -1);
}

// ---- Serialisation ----------------------------------------------------------

bool RUFT_STRING::put_to_data_device(DATA_DEVICE* device) {
  if (device == nullptr) return false;
  int32 n = text ? int32(std::strlen(text)) : 0;
  if (!device->put_32bit(n)) return false;
  if (n > 0 && device->write(text, n) != n) {
    device->set_error(true);
    return false;
  }
  return true;
}

bool RUFT_STRING::get_from_data_device(DATA_DEVICE* device) {
  clear();
  if (device == nullptr) return false;
  int32 n = 0;
  if (device->read(&n, 4) != 4) {
    device->set_error(true);
    return false;
  }
  device->clear_error();
  if (device->swap_flag) DATA_DEVICE::reverse_bytes(&n, 4);
  if (n == 0) return true;
  if (n < 0 || n == INT32_MAX) {
    DEBUG_MESSAGE(&platform_debug_stream, "RUFT_STRING::get_from_data_device - bad byte count %d\n", int(n));
    device->set_error(true);
    return false;
  }
  int32 done = 0;
  while (done < n) {
    int32 step = n - done < read_chunk ? n - done : read_chunk;
    if (!reserve(done + step + 1)) {
      if (text) text[0] = 0;
      device->set_error(true);
      return false;
    }
    int32 got = device->read(text + done, step);
    if (got != step) {
      text[0] = 0;
      DEBUG_MESSAGE(&platform_debug_stream, "RUFT_STRING::get_from_data_device - %d of %d bytes read\n",
                    int(done + (got > 0 ? got : 0)), int(n));
      device->set_error(true);
      return false;
    }
    done += step;
  }
  text[n] = 0;
  return true;
}

// ---- Clipboard --------------------------------------------------------------

void RUFT_STRING::copy_to_clipboard() const { set_clipboard_text(c_str()); }

void RUFT_STRING::paste_from_clipboard() {
  int size = get_clipboard_text_size();
  if (size < 1) return;
  char* buffer = static_cast<char*>(std::malloc(size_t(size) + 1));
  if (buffer == nullptr) return;
  if (get_clipboard_text(buffer, size + 1)) {
    free_buffer();
    set(buffer);
  }
  std::free(buffer);
}
