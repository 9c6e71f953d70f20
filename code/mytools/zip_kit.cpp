// Zip archive reading and unpacking on libzip.
#include "zip_kit.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "crypt_kit.h"
#include "text_encoding.h"

namespace {

std::string to_utf8(const char* internal) {
  if (internal == nullptr) return std::string();
  const int size = get_converted_size(internal, TEXT_ENCODING_INTERNAL, TEXT_ENCODING_UTF8);
  if (size <= 0) return std::string();
  std::string out(static_cast<size_t>(size) + 1, '\0');
  const int written = convert_text(internal, TEXT_ENCODING_INTERNAL, out.data(),
                                   TEXT_ENCODING_UTF8, TEXT_MODE_PLAIN, size + 1);
  out.resize(written > 0 ? static_cast<size_t>(written) : 0);
  return out;
}

void set_from_utf8(RUFT_STRING* out, const char* utf8) {
  out->set_from_encoding(utf8, TEXT_ENCODING_UTF8, TEXT_MODE_PLAIN);
}

bool is_separator(char c) { return c == '/' || c == '\\'; }

// Creates every missing folder of path (absolute, UTF-8).
bool make_folders(const std::string& path) {
  if (path.empty()) return false;
  for (size_t at = 1; at <= path.size(); ++at) {
    if (at < path.size() && path[at] != '/') continue;
    const std::string part = path.substr(0, at);
    struct stat info {};
    if (stat(part.c_str(), &info) == 0) {
      if (!S_ISDIR(info.st_mode)) return false;
      continue;
    }
    if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return false;
  }
  return true;
}

// The entry name with '\\' as '/' and without leading "./" pieces.
std::string normalised_name(const char* name) {
  std::string out(name);
  for (char& c : out)
    if (c == '\\') c = '/';
  while (out.compare(0, 2, "./") == 0) out.erase(0, 2);
  return out;
}

}  // namespace

ZIP_ARCHIVE::~ZIP_ARCHIVE() { close(); }

void ZIP_ARCHIVE::set_error(const char* text, const char* detail) {
  last_error.set(text);
  if (detail != nullptr && detail[0] != 0) {
    last_error.append(": ");
    last_error.append(detail);
  }
  kit_log("zip", last_error.c_str());
}

bool ZIP_ARCHIVE::open(const char* full_path) {
  close();
  last_error.clear();
  if (full_path == nullptr || full_path[0] == 0) {
    set_error("No archive path given");
    return false;
  }
  int code = 0;
  const std::string utf8 = to_utf8(full_path);
  archive = zip_open(utf8.c_str(), ZIP_RDONLY, &code);
  if (archive == nullptr) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    RUFT_STRING detail;
    detail.format("%s (%s)", zip_error_strerror(&error), full_path);
    zip_error_fini(&error);
    set_error("Unable to open archive", detail.c_str());
    return false;
  }
  path.set(full_path);
  kit_log("zip", path.c_str(), true);
  return true;
}

void ZIP_ARCHIVE::close() {
  if (archive != nullptr) zip_discard(archive);
  archive = nullptr;
  path.clear();
}

int32 ZIP_ARCHIVE::get_entry_count() const {
  if (archive == nullptr) return 0;
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  return count < 0 ? 0 : (count > 0x7fffffff ? 0x7fffffff : static_cast<int32>(count));
}

bool ZIP_ARCHIVE::get_entry(int32 index, ZIP_ENTRY_INFO* out) const {
  if (archive == nullptr || out == nullptr || index < 0 || index >= get_entry_count())
    return false;
  zip_stat_t info;
  zip_stat_init(&info);
  if (zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &info) != 0) return false;
  const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(index), ZIP_FL_ENC_GUESS);
  if (name == nullptr) return false;
  const std::string normal = normalised_name(name);
  set_from_utf8(&out->name, normal.c_str());
  out->is_folder = !normal.empty() && normal.back() == '/';
  out->size = (info.valid & ZIP_STAT_SIZE) ? static_cast<int64>(info.size) : 0;
  return true;
}

bool ZIP_ARCHIVE::is_safe_entry_name(const char* name) {
  if (name == nullptr || name[0] == 0) return false;
  if (is_separator(name[0])) return false;
  if (((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')) &&
      name[1] == ':')
    return false;
  const char* start = name;
  for (const char* p = name;; ++p) {
    if (*p == 0 || is_separator(*p)) {
      if (p - start == 2 && start[0] == '.' && start[1] == '.') return false;
      if (*p == 0) break;
      start = p + 1;
    }
  }
  return true;
}

bool ZIP_ARCHIVE::write_entry(int32 index, const char* utf8_folder, bool* is_file) {
  *is_file = false;
  const char* raw = zip_get_name(archive, static_cast<zip_uint64_t>(index), ZIP_FL_ENC_GUESS);
  if (raw == nullptr) {
    set_error("Unable to read entry name", zip_strerror(archive));
    return false;
  }
  if (!is_safe_entry_name(raw)) {
    set_error("Refused entry with a name outside the target folder", raw);
    return false;
  }
  const std::string name = normalised_name(raw);
  std::string target(utf8_folder);
  if (target.empty() || target.back() != '/') target.push_back('/');
  target += name;
  if (name.empty() || name.back() == '/') {
    if (!name.empty() && !make_folders(target.substr(0, target.size() - 1))) {
      set_error("Unable to create folder", target.c_str());
      return false;
    }
    return true;
  }
  const size_t slash = target.rfind('/');
  if (!make_folders(target.substr(0, slash))) {
    set_error("Unable to create folder", target.substr(0, slash).c_str());
    return false;
  }

  zip_file_t* source = zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0);
  if (source == nullptr) {
    set_error("Unable to read entry", zip_strerror(archive));
    return false;
  }
  // Written beside the target and renamed over it: a failure never leaves a
  // half-written file in place of the old one.
  std::string temporary = target + ".unzip-XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) {
    zip_fclose(source);
    set_error("Unable to write file", target.c_str());
    return false;
  }
  bool ok = true;
  std::vector<char> buffer(65536);
  for (;;) {
    const zip_int64_t n = zip_fread(source, buffer.data(), buffer.size());
    if (n < 0) {
      set_error("Unable to read entry", zip_file_strerror(source));
      ok = false;
      break;
    }
    if (n == 0) break;
    for (zip_int64_t done = 0; done < n;) {
      const ssize_t w = ::write(fd, buffer.data() + done, static_cast<size_t>(n - done));
      if (w <= 0) {
        set_error("Unable to write file", target.c_str());
        ok = false;
        break;
      }
      done += w;
    }
    if (!ok) break;
  }
  zip_fclose(source);

  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  mode_t mode = 0644;
  if (zip_file_get_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, &system,
                                       &attributes) == 0 &&
      system == ZIP_OPSYS_UNIX && ((attributes >> 16) & 0111) != 0)
    mode = 0755;
  if (ok) fchmod(fd, mode);
  if (::close(fd) != 0) ok = false;
  if (ok && std::rename(temporary.c_str(), target.c_str()) != 0) {
    set_error("Unable to replace file", target.c_str());
    ok = false;
  }
  if (!ok) unlink(temporary.c_str());
  *is_file = ok;
  return ok;
}

bool ZIP_ARCHIVE::extract_entry(int32 index, const char* folder_path) {
  last_error.clear();
  if (archive == nullptr || index < 0 || index >= get_entry_count() || folder_path == nullptr) {
    set_error("No such archive entry");
    return false;
  }
  const std::string folder = to_utf8(folder_path);
  if (!make_folders(folder)) {
    set_error("Unable to create folder", folder.c_str());
    return false;
  }
  bool is_file = false;
  return write_entry(index, folder.c_str(), &is_file);
}

int32 ZIP_ARCHIVE::unzip_all(const char* folder_path) {
  last_error.clear();
  if (archive == nullptr || folder_path == nullptr) {
    set_error("No archive open");
    if (progress != nullptr) progress->finished(0, false);
    return -1;
  }
  const int32 total = get_entry_count();
  // Refuse the whole archive before writing anything when one name would
  // land outside the target folder.
  for (int32 i = 0; i < total; ++i) {
    const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
    if (!is_safe_entry_name(name)) {
      set_error("Refused archive with an entry name outside the target folder",
                name != nullptr ? name : "(none)");
      if (progress != nullptr) progress->finished(0, false);
      return -1;
    }
  }
  const std::string folder = to_utf8(folder_path);
  if (!make_folders(folder)) {
    set_error("Unable to create folder", folder.c_str());
    if (progress != nullptr) progress->finished(0, false);
    return -1;
  }
  int32 written = 0;
  for (int32 i = 0; i < total; ++i) {
    if (progress != nullptr) {
      ZIP_ENTRY_INFO info;
      get_entry(i, &info);
      if (!progress->file_starting(info.name.c_str(), i, total)) {
        set_error("Unpacking stopped");
        progress->finished(written, false);
        return -1;
      }
    }
    bool is_file = false;
    if (!write_entry(i, folder.c_str(), &is_file)) {
      if (progress != nullptr) progress->finished(written, false);
      return -1;
    }
    if (is_file) ++written;
  }
  if (progress != nullptr) progress->finished(written, true);
  return written;
}
