// Tar archives (ustar layout), plain or gzip-compressed.
#include "tar_file.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "data_file.h"
#include "file_helpers.h"
#include "folder_ops.h"
#include "trace_log.h"

namespace {

constexpr int64 TAR_MAX_READ_SIZE = 0x7FFFFFFF;     // sizes are signed 32-bit when read
constexpr uint64 TAR_MAX_WRITE_SIZE = 0xFFFFFFFFu;  // and below 4 GiB when written

bool ends_with_nocase(const char* text, const char* tail) {
  const size_t n = std::strlen(text), m = std::strlen(tail);
  return n >= m && strcasecmp(text + n - m, tail) == 0;
}

bool block_is_zero(const uint8* block) {
  for (int32 i = 0; i < TAR_BLOCK_SIZE; ++i)
    if (block[i] != 0) return false;
  return true;
}

// Octal digits with leading zeros, then the terminator (blank or zero byte).
void write_octal(uint8* field, int digits, uint64 value) {
  for (int i = digits - 1; i >= 0; --i) {
    field[i] = static_cast<uint8>('0' + (value & 7));
    value >>= 3;
  }
}

// The header's checksum field as a number; -1 when it holds no octal digits.
int64 parse_checksum_field(const uint8* field) {
  int64 value = 0;
  int digits = 0;
  for (int i = 0; i < 8; ++i) {
    const uint8 c = field[i];
    if (c == ' ' && digits == 0) continue;
    if (c < '0' || c > '7') break;
    value = value * 8 + (c - '0');
    ++digits;
  }
  return digits > 0 ? value : -1;
}

// Sums of the header with the checksum field taken as blanks: unsigned (the
// standard) and signed (written by some old tools).
void header_sums(const uint8* block, int64* unsigned_sum, int64* signed_sum) {
  int64 u = 0, s = 0;
  for (int32 i = 0; i < TAR_BLOCK_SIZE; ++i) {
    const uint8 c = (i >= 148 && i < 156) ? ' ' : block[i];
    u += c;
    s += static_cast<int8>(c);
  }
  *unsigned_sum = u;
  *signed_sum = s;
}

// Deletes the files of folder whose names begin with base (any case).
void delete_name_variants(const FOLDER& folder, const std::string& base) {
  FOLDER_SCAN* scan = folder.start_scan(base.c_str(), true, FOLDER_MATCH_STARTS_NOCASE, true);
  if (scan == nullptr) return;
  std::vector<std::string> names;
  FOLDER_ENTRY entry;
  while (scan->get_next(entry))
    if (!entry.is_folder) names.emplace_back(entry.name);
  FOLDER_SCAN::end_scan(scan);
  for (const std::string& n : names) folder.delete_file(n.c_str());
}

}  // namespace

TAR_FILE::TAR_FILE() = default;

TAR_FILE::~TAR_FILE() = default;

bool TAR_FILE::open(const char* file_name, const FOLDER& in_folder) {
  name.set(file_name);
  folder = in_folder;
  if (archive != nullptr) close_data_file(archive);
  if (file_name == nullptr || *file_name == 0) return false;
  const bool compressed = ends_with_nocase(file_name, ".gz") || ends_with_nocase(file_name, ".tgz");
  archive = folder.open_data_file(file_name, DATA_FILE_READ, 0, compressed);
  return archive != nullptr;
}

bool TAR_FILE::create(const char* file_name, const FOLDER& in_folder) {
  name.set(file_name);
  folder = in_folder;
  if (archive != nullptr) close_data_file(archive);
  if (file_name == nullptr || *file_name == 0) return false;
  archive = folder.open_data_file(file_name, DATA_FILE_WRITE);
  if (archive == nullptr && folder.file_exists(file_name) && folder.delete_file(file_name))
    archive = folder.open_data_file(file_name, DATA_FILE_WRITE);
  return archive != nullptr;
}

bool TAR_FILE::close() {
  if (archive == nullptr) return true;
  return close_data_file(archive);
}

void TAR_FILE::add_message(const char* text, const char* detail) {
  message.append(text);
  if (detail != nullptr) message.append(detail);
}

void TAR_FILE::check_stream() {
  if (archive != nullptr && archive->had_stream_error() && message.is_empty())
    add_message("TAR_FILE::unpack_file - error reading from tar file");
}

bool TAR_FILE::is_safe_entry_name(const char* entry) {
  if (entry == nullptr || *entry == 0) return false;
  if (entry[0] == '/' || entry[0] == '\\') return false;
  if (((entry[0] >= 'A' && entry[0] <= 'Z') || (entry[0] >= 'a' && entry[0] <= 'z')) &&
      entry[1] == ':')
    return false;
  const char* start = entry;
  for (const char* p = entry;; ++p) {
    if (*p == 0 || *p == '/' || *p == '\\') {
      if (p - start == 2 && start[0] == '.' && start[1] == '.') return false;
      if (*p == 0) break;
      start = p + 1;
    }
  }
  return true;
}

bool TAR_FILE::read_header() {
  entry_name[0] = 0;
  entry_size = 0;
  entry_type = 0;
  if (archive == nullptr) return false;
  int32 got = 0;
  while (got < TAR_BLOCK_SIZE) {
    const int32 r = archive->read(block + got, TAR_BLOCK_SIZE - got);
    if (r <= 0) break;
    got += r;
  }
  if (got == 0) {
    check_stream();  // a gzip stream that failed looks like an early end
    return false;
  }
  if (got < TAR_BLOCK_SIZE) {
    add_message("TAR_FILE::read_header - archive cut short");
    return false;
  }
  std::memcpy(entry_name, block, TAR_NAME_SIZE);
  entry_name[TAR_NAME_SIZE] = 0;
  int64 size = 0;
  for (int i = 0; i < 11; ++i) {
    const uint8 c = block[124 + i];
    size = size * 8 + ((c >= '0' && c <= '9') ? c - '0' : 0);
  }
  if (block_is_zero(block)) return false;
  // Garbage read as a header would lay out arbitrary files; a header must
  // carry its own checksum.
  int64 unsigned_sum = 0, signed_sum = 0;
  header_sums(block, &unsigned_sum, &signed_sum);
  const int64 stored = parse_checksum_field(block + 148);
  if (stored < 0 || (stored != unsigned_sum && stored != signed_sum)) {
    add_message("TAR_FILE::read_header - corrupt header block");
    entry_name[0] = 0;
    return false;
  }
  if (size > TAR_MAX_READ_SIZE) {
    add_message("TAR_FILE::read_header - entry too large: ", entry_name);
    return false;
  }
  entry_size = static_cast<int32>(size);
  entry_type = static_cast<char>(block[156]);
  // A folder entry written without its trailing "/" (type '5').
  if (block[156] == '5') {
    const size_t n = std::strlen(entry_name);
    if (n > 0 && n < TAR_NAME_SIZE && entry_name[n - 1] != '/') {
      entry_name[n] = '/';
      entry_name[n + 1] = 0;
    }
  }
  return true;
}

bool TAR_FILE::skip_data(int64 size) {
  int64 total = 0;
  while (total < size) {
    const int32 r = archive->read(block, TAR_BLOCK_SIZE);
    if (r <= 0) return false;
    total += r;
  }
  return true;
}

int32 TAR_FILE::peek_after_empty() {
  const int64 position = archive->tell();
  const int32 r = archive->read(block, TAR_BLOCK_SIZE);
  if (r <= 0) return TAR_UNPACK_NOTHING;
  if (!block_is_zero(block)) {
    archive->seek(position);
    return TAR_UNPACK_EMPTY_FILE;
  }
  return TAR_UNPACK_NOTHING;
}

int32 TAR_FILE::unpack_file(const FOLDER& target) {
  message.clear();
  if (archive == nullptr) return TAR_UNPACK_NOTHING;
  std::string entry(entry_name);
  for (char& c : entry)
    if (c == '\\') c = '/';
  const size_t slash = entry.rfind('/');
  const std::string folder_part = slash == std::string::npos ? std::string() : entry.substr(0, slash);
  const std::string file_part = slash == std::string::npos ? entry : entry.substr(slash + 1);

  // Entries never leave the target folder; a refused entry's data is passed
  // over so that it is not read as further headers.
  // Links, devices and the extended headers of other tools would become
  // junk files under made-up names: they are passed over like unsafe names.
  const bool other_type =
      entry_type != '0' && entry_type != 0 && entry_type != '7' && entry_type != '5';
  FOLDER place(target);
  if (other_type || !is_safe_entry_name(entry.c_str()) || file_part == "." ||
      !create_relative_path(&place, folder_part.c_str())) {
    log_trace("TAR_FILE::unpack_file", "Entry not unpacked:", entry_name);
    if (entry_size > 0 && !skip_data(entry_size)) {
      add_message("TAR_FILE::unpack_file - error reading from tar file");
      return TAR_UNPACK_ERROR;
    }
    return TAR_UNPACK_NOTHING;
  }
  if (file_part.empty()) return TAR_UNPACK_FOLDER;

  if (delete_variants) {
    const size_t dot = file_part.rfind('.');
    delete_name_variants(place, (dot == std::string::npos ? file_part : file_part.substr(0, dot)) + "_");
  }

  DATA_FILE* out = place.open_data_file(file_part.c_str(), DATA_FILE_WRITE);
  if (out == nullptr) {
    place.set_file_mode(file_part.c_str(), 0700);
    out = place.open_data_file(file_part.c_str(), DATA_FILE_WRITE);
  }
  if (out == nullptr) {
    add_message("TAR_FILE::unpack_file - cannot open target file ", file_part.c_str());
    return TAR_UNPACK_ERROR;
  }

  int32 result = TAR_UNPACK_FILE;
  if (entry_size > 0) {
    int64 total = 0;
    while (total < entry_size) {
      const int32 r = archive->read(block, TAR_BLOCK_SIZE);
      if (r <= 0) break;
      total += r;
      const int32 n = total >= entry_size ? static_cast<int32>(entry_size - total + r) : r;
      if (out->write(block, n) != n) {
        add_message("TAR_FILE::unpack_file - error reading from tar file");
        result = TAR_UNPACK_ERROR;
        break;
      }
    }
    // Data cut short (or a failing gzip stream) would leave a truncated file
    // that looks complete: report it and remove the piece.
    if (result == TAR_UNPACK_FILE && (total < entry_size || archive->had_stream_error())) {
      add_message("TAR_FILE::unpack_file - error reading from tar file");
      result = TAR_UNPACK_ERROR;
    }
  } else {
    result = peek_after_empty();
  }
  const bool closed = close_data_file(out);
  if (result == TAR_UNPACK_ERROR) {
    place.delete_file(file_part.c_str());
  } else if (!closed) {
    add_message("TAR_FILE::unpack_file - cannot write target file ", file_part.c_str());
    place.delete_file(file_part.c_str());
    result = TAR_UNPACK_ERROR;
  }
  return result;
}

bool TAR_FILE::unpack_all(const FOLDER& target) {
  unpacked_count = 0;
  message.clear();
  if (archive == nullptr) return false;
  archive->seek(0);
  while (read_header()) {
    const int32 result = unpack_file(target);
    if (result == TAR_UNPACK_EMPTY_FILE || result == TAR_UNPACK_FILE) ++unpacked_count;
    if (result == TAR_UNPACK_ERROR) break;
  }
  check_stream();
  return message.is_empty();
}

bool TAR_FILE::find_entry(const FOLDER& target, const char* text, bool stop_at_first,
                          int32* count_out) {
  if (text == nullptr || *text == 0) return false;
  unpacked_count = 0;
  if (count_out != nullptr) *count_out = 0;
  message.clear();
  if (archive == nullptr) return false;
  archive->seek(0);
  const RUFT_STRING wanted(text);
  bool result = true;
  while (read_header()) {
    const RUFT_STRING entry(entry_name);
    if (entry.find(wanted.c_str(), 0, false) >= 0) {
      const int32 r = unpack_file(target);
      if (r == TAR_UNPACK_EMPTY_FILE || r == TAR_UNPACK_FILE) {
        ++unpacked_count;
        if (count_out != nullptr) ++*count_out;
        result = true;
      } else {
        result = false;
      }
      if (r == TAR_UNPACK_ERROR || stop_at_first) break;
    } else if (entry_size > 0) {
      if (!skip_data(entry_size)) {
        add_message("TAR_FILE::unpack_file - error reading from tar file");
        result = false;
        break;
      }
    } else {
      peek_after_empty();
    }
  }
  check_stream();
  if (!message.is_empty()) result = false;
  return result;
}

bool TAR_FILE::add_file(const char* file_name, const char* archive_folder,
                        const FOLDER& in_folder) {
  if (archive == nullptr || file_name == nullptr || *file_name == 0) return false;
  std::string entry;
  if (archive_folder != nullptr && *archive_folder != 0) {
    entry = archive_folder;
    entry += '/';
  }
  entry += file_name;
  // The header has room for 100 bytes and no prefix field is used.
  if (entry.size() > static_cast<size_t>(TAR_NAME_SIZE)) return false;

  DATA_FILE* source = in_folder.open_data_file(file_name, DATA_FILE_READ);
  if (source == nullptr) return false;
  const uint64 size = source->get_size();
  if (size > TAR_MAX_WRITE_SIZE) {
    close_data_file(source);
    return false;
  }
  FILE_INFO info;
  const uint64 modified = in_folder.get_file_info(file_name, info) ? info.modified : 0;

  uint8 header[TAR_BLOCK_SIZE] = {};
  std::memcpy(header, entry.data(), entry.size());
  std::memcpy(header + 100, "000644 ", 8);
  std::memcpy(header + 108, "000000 ", 8);
  std::memcpy(header + 116, "000000 ", 8);
  write_octal(header + 124, 11, size);
  header[135] = ' ';
  write_octal(header + 136, 11, modified);
  header[147] = ' ';
  std::memset(header + 148, ' ', 8);
  header[156] = '0';
  std::memcpy(header + 257, "ustar", 6);
  std::memcpy(header + 263, "00", 2);
  uint32 sum = 0;
  for (int32 i = 0; i < TAR_BLOCK_SIZE; ++i) sum += header[i];
  write_octal(header + 148, 6, sum);
  header[154] = 0;
  header[155] = ' ';

  archive->seek(0, true);
  bool ok = archive->write(header, TAR_BLOCK_SIZE) == TAR_BLOCK_SIZE;
  uint64 copied = 0;
  uint8 piece[TAR_BLOCK_SIZE];
  int32 last = TAR_BLOCK_SIZE;
  while (ok && copied < size) {
    const int32 r = source->read(piece, TAR_BLOCK_SIZE);
    if (r <= 0) break;
    ok = archive->write(piece, r) == r;
    copied += static_cast<uint64>(r);
    last = r;
  }
  if (ok && last < TAR_BLOCK_SIZE) {
    uint8 zeros[TAR_BLOCK_SIZE] = {};
    ok = archive->write(zeros, TAR_BLOCK_SIZE - last) == TAR_BLOCK_SIZE - last;
  }
  close_data_file(source);
  // A file that gave fewer bytes than its header says leaves the archive
  // unreadable from here on; the owner deletes it.
  return ok && copied == size;
}

void TAR_FILE::finish() {
  if (archive == nullptr) return;
  uint8 zeros[2 * TAR_BLOCK_SIZE] = {};
  archive->seek(0, true);
  archive->write(zeros, sizeof(zeros));
}

bool TAR_FILE::gzip_file(const char* file_name, const FOLDER& in_folder, const char* target_name) {
  if (file_name == nullptr || *file_name == 0) return false;
  DATA_FILE* source = in_folder.open_data_file(file_name, DATA_FILE_READ);
  if (source == nullptr) return false;
  std::string target = target_name != nullptr ? target_name : std::string(file_name) + ".gz";
  const std::string path = internal_to_utf8(in_folder.get_full_path(target.c_str()));
  gzFile gz = gzopen(path.c_str(), "wb");
  if (gz == nullptr) {
    close_data_file(source);
    return false;
  }
  char buffer[4096];
  bool ok = true;
  for (;;) {
    const int32 r = source->read(buffer, sizeof(buffer));
    if (r <= 0) break;
    if (gzwrite(gz, buffer, static_cast<unsigned>(r)) != r) {
      ok = false;  // a full disk must not pass as a finished archive
      break;
    }
  }
  if (gzclose(gz) != Z_OK) ok = false;
  close_data_file(source);
  return ok;
}

bool TAR_FILE::gunzip_file(const char* source_name, const char* target_name,
                           const FOLDER& in_folder) {
  if (source_name == nullptr || target_name == nullptr || *source_name == 0 ||
      *target_name == 0 || std::strcmp(source_name, target_name) == 0)
    return false;
  DATA_FILE* target = in_folder.open_data_file(target_name, DATA_FILE_WRITE);
  if (target == nullptr) return false;
  const std::string path = internal_to_utf8(in_folder.get_full_path(source_name));
  gzFile gz = gzopen(path.c_str(), "rb");
  if (gz == nullptr) {
    close_data_file(target);
    return false;
  }
  char buffer[4095];
  bool ok = true;
  for (;;) {
    const int r = gzread(gz, buffer, sizeof(buffer));
    if (r < 0) {
      ok = false;  // corrupt stream
      break;
    }
    if (r == 0) {
      // A stream cut short ends like a complete one; zlib tells them apart.
      int code = Z_OK;
      gzerror(gz, &code);
      if (code != Z_OK && code != Z_STREAM_END) ok = false;
      break;
    }
    if (target->write(buffer, r) != r) {
      ok = false;
      break;
    }
  }
  gzclose(gz);
  if (!close_data_file(target)) ok = false;
  return ok;
}
