// Paths, file names and file helpers, and the interface services table.
#include "file_helpers.h"

#include <dirent.h>

#include <cstring>
#include <string>

#include "data_file.h"
#include "folder.h"
#include "folder_ops.h"
#include "platform.h"
#include "ruft_thread.h"
#include "text_encoding.h"
#include "text_file.h"
#include "thread_pool.h"
#include "thread_scratch.h"
#include "trace_log.h"

UTILITY_SERVICES utility_services;

namespace {

constexpr char RUN_MARKER = 1;
constexpr const char* INVALID_FILE_NAME_CHARS = "\"'/\\:*?<>|&,\r\n\t";
constexpr int OPEN_RETRIES = 5;
constexpr int OPEN_RETRY_WAIT_MSEC = 400;

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// Latin-1 lower case of one byte of the internal encoding (outside runs).
char latin1_lower(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  if (u >= 'A' && u <= 'Z') return static_cast<char>(u + 32);
  if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return static_cast<char>(u + 32);
  return c;
}

// Characters of a text in the internal encoding (a run character counts one).
int char_length(const std::string& s) { return RUFT_STRING(s.c_str()).get_length(); }

RUFT_STRING& shared_text_buffer() {
  static RUFT_STRING buffer;
  return buffer;
}

}  // namespace

// ---- Services --------------------------------------------------------------

void utility_open_progress_window(const char* title, const char* hint) {
  if (utility_services.open_progress_window) utility_services.open_progress_window(title, hint);
}

bool utility_progress_window_open() {
  return utility_services.progress_window_open && utility_services.progress_window_open();
}

void utility_set_progress_text(const char* text) {
  if (utility_services.set_progress_text) utility_services.set_progress_text(text);
}

bool utility_progress_cancel_requested() {
  return utility_services.progress_cancel_requested && utility_services.progress_cancel_requested();
}

void utility_refresh_screen_throttled() {
  if (utility_services.refresh_screen_throttled) utility_services.refresh_screen_throttled();
}

void utility_message_box(const char* title, const char* text) {
  if (utility_services.message_box) {
    utility_services.message_box(title, text);
    return;
  }
  log_trace("msgbox", title, text);
}

void utility_error_box(const char* text) {
  if (utility_services.error_box) {
    utility_services.error_box(text);
    return;
  }
  report_utility_error(text);
}

void silent_error_msg(const char* text) {
  if (utility_services.silent_error) {
    utility_services.silent_error(text);
    return;
  }
  log_trace("ERROR", text);
}

// ---- File names --------------------------------------------------------------

int make_valid_file_name(RUFT_STRING* name, bool replace_blanks, bool lower_case) {
  if (name == nullptr) return 0;
  std::string s = name->c_str();
  bool in_run = false;
  if (lower_case) {
    for (char& c : s) {
      if (c == RUN_MARKER) in_run = !in_run;
      else if (!in_run) c = latin1_lower(c);
    }
  }
  size_t first = 0, last = s.size();
  while (first < last && is_space(s[first])) ++first;
  while (last > first && is_space(s[last - 1])) --last;
  s = s.substr(first, last - first);
  in_run = false;
  for (char& c : s) {
    if (c == RUN_MARKER) {
      in_run = !in_run;
      continue;
    }
    if (in_run) continue;
    if ((c != 0 && std::strchr(INVALID_FILE_NAME_CHARS, c) != nullptr) || (replace_blanks && c == ' '))
      c = '_';
  }
  name->set(s.c_str());
  return static_cast<int>(s.size());
}

void make_valid_file_name_without_dots(RUFT_STRING* name) {
  if (name == nullptr) return;
  std::string s = name->c_str();
  std::string out;
  for (char c : s)
    if (c != '.') out.push_back(c);
  name->set(out.c_str());
  if (!out.empty()) make_valid_file_name(name, true, true);
}

void get_file_extension(const char* path, RUFT_STRING* out, bool with_dot) {
  if (out == nullptr) return;
  out->clear();
  if (path == nullptr) return;
  const char* dot = std::strrchr(path, '.');
  if (dot == nullptr) return;
  out->set(with_dot ? dot : dot + 1);
}

bool is_image_file_name(const char* name) {
  if (name == nullptr) return false;
  static const char* const extensions[] = {".png", ".jpg", ".jpeg", ".gif", ".pcx", ".bmp"};
  const size_t n = std::strlen(name);
  for (const char* ext : extensions) {
    const size_t m = std::strlen(ext);
    if (n > m && strcasecmp(name + n - m, ext) == 0) return true;
  }
  return false;
}

// ---- Path texts ----------------------------------------------------------------

RUFT_STRING* shorten_path(const char* path, unsigned max_length) {
  RUFT_STRING* result = new_temp_string();
  result->clear();
  if (path == nullptr) return result;
  std::string s = path;
  size_t slashes = 0;
  for (char c : s)
    if (c == '/') ++slashes;
  if (slashes < 3 || static_cast<unsigned>(char_length(s)) <= max_length) {
    result->set(s.c_str());
    return result;
  }
  // Round 0 finds the starting point behind the third '/'.
  size_t c = s.find('/');
  size_t n = s.find('/', c + 1);
  size_t search = n + 1;
  for (int round = 1; round < 10; ++round) {
    if (static_cast<unsigned>(char_length(s)) <= max_length) break;
    c = search < s.size() ? s.find('/', search) : std::string::npos;
    n = c == std::string::npos ? std::string::npos : s.find('/', c + 1);
    if (n == std::string::npos) {
      search = 0;  // start again from the beginning, now the leading components
      continue;
    }
    s = s.substr(0, c + 1) + "..." + s.substr(n);
    int merges = 0;
    for (size_t at = s.find("/.../.../"); at != std::string::npos; at = s.find("/.../.../")) {
      s.replace(at, 9, "/.../");
      ++merges;
    }
    const long next = static_cast<long>(c) + 4 - 4L * merges;
    search = next > 0 ? static_cast<size_t>(next) : 0;
  }
  result->set(s.c_str());
  return result;
}

void append_path_component(RUFT_STRING* path, const char* name, bool trailing_slash) {
  if (path == nullptr || name == nullptr) return;
  path->trim_left();
  path->trim_right();
  std::string s = path->c_str();
  if (!s.empty() && s.back() != '/') s += '/';
  s += name;
  if (trailing_slash && (s.empty() || s.back() != '/')) s += '/';
  for (char& ch : s)
    if (ch == '\\') ch = '/';
  // One pass from the start: each "//" found becomes "/" and the search goes
  // on behind it, so "///" keeps two.
  for (size_t at = s.find("//"); at != std::string::npos; at = s.find("//", at + 1))
    s.erase(at, 1);
  path->set(s.c_str());
}

void get_relative_path_text(const FOLDER* from, const FOLDER* to, RUFT_STRING* out) {
  if (out == nullptr) return;
  out->clear();
  if (from == nullptr || to == nullptr) return;
  char buffer[FOLDER_PATH_SIZE] = {};
  if (!to->get_relative_text(*from, buffer, sizeof(buffer)) || buffer[0] == 0) return;
  std::string s;
  for (const char* p = buffer; *p != 0;) {
    if (std::strncmp(p, "$HERE", 5) == 0) {
      s.push_back('.');
      p += 5;
    } else {
      s.push_back(*p++);
    }
  }
  for (size_t at = s.find("//"); at != std::string::npos; at = s.find("//", at))
    s.erase(at, 1);
  // "./" at the start or after a '/' goes; "../" stays.
  for (size_t at = 0; at + 1 < s.size();) {
    if (s[at] == '.' && s[at + 1] == '/' && (at == 0 || s[at - 1] == '/')) {
      s.erase(at, 2);
      continue;
    }
    ++at;
  }
  for (size_t at = s.find("\\\\"); at != std::string::npos; at = s.find("\\\\", at + 1))
    s.erase(at, 1);
  out->set(s.c_str());
}

RUFT_STRING* make_nested_folder_path(const char* name) {
  RUFT_STRING* result = new_temp_string();
  result->clear();
  if (name == nullptr) return result;
  std::string s;
  int in_group = 0;
  for (const char* p = name; *p != 0 && *p != '.'; ++p) {
    s.push_back(*p);
    if (++in_group == 3) {
      s.push_back('/');
      in_group = 0;
    }
  }
  result->set(s.c_str());
  return result;
}

// ---- System paths ------------------------------------------------------------

std::string internal_to_utf8(const char* text) {
  if (text == nullptr) return std::string();
  const int size = get_converted_size(text, TEXT_ENCODING_INTERNAL, TEXT_ENCODING_UTF8);
  if (size <= 0) return std::string();
  std::string out(static_cast<size_t>(size) + 1, '\0');
  const int written = convert_text(text, TEXT_ENCODING_INTERNAL, out.data(), TEXT_ENCODING_UTF8,
                                   TEXT_MODE_PLAIN, size + 1);
  out.resize(written > 0 ? static_cast<size_t>(written) : 0);
  return out;
}

bool folder_can_be_listed(const FOLDER& folder) {
  DIR* dir = opendir(internal_to_utf8(folder.get_path()).c_str());
  if (dir == nullptr) return false;
  closedir(dir);
  return true;
}

// ---- File information --------------------------------------------------------

bool get_file_modification_time(const char* name, const FOLDER* folder, int* time) {
  if (name == nullptr || *name == 0 || folder == nullptr) return false;
  FILE_INFO info;
  if (!folder->get_file_info(name, info)) return false;
  if (time != nullptr) *time = static_cast<int>(info.modified);
  return true;
}

bool get_file_size(const char* name, const FOLDER* folder, unsigned* size) {
  if (name == nullptr || *name == 0 || folder == nullptr) return false;
  FILE_INFO info;
  if (!folder->get_file_info(name, info)) return false;
  if (size != nullptr) *size = info.size;
  return true;
}

// ---- Opening and whole files -------------------------------------------------

DATA_FILE* open_data_file_savely(FOLDER* folder, const char* name, int mode, bool quiet) {
  if (folder == nullptr || name == nullptr || *name == 0) return nullptr;
  if (mode == DATA_FILE_READ && !folder->file_exists(name)) return nullptr;
  DATA_FILE* file = folder->open_data_file(name, mode);
  if (file != nullptr) return file;
  if (mode == DATA_FILE_WRITE || (mode == DATA_FILE_READ_WRITE && !folder->file_exists(name))) {
    folder->delete_file(name);
    mode = DATA_FILE_WRITE;
  }
  for (int attempt = 0; attempt < OPEN_RETRIES; ++attempt) {
    file = folder->open_data_file(name, mode);
    if (file != nullptr) return file;
    // Someone may hold the file for a moment; keep the window answering.
    for (int waited = 0; waited < OPEN_RETRY_WAIT_MSEC; waited += 20) {
      utility_refresh_screen_throttled();
      sleep_msec(20);
    }
  }
  std::string text = "open_data_file_savely - could not open file '";
  text += folder->get_name();
  text += "/";
  text += name;
  text += "'";
  if (quiet)
    silent_error_msg(text.c_str());
  else
    visible_error_msg(text.c_str());
  return nullptr;
}

void visible_error_msg(const char* text) {
  if (text == nullptr) {
    show_system_message("Error", "Error, visible_error_msg called with invalid parameter");
    return;
  }
  log_trace("ERROR", text);
  utility_error_box(text);
}

RUFT_STRING& get_text_file_buffer() { return shared_text_buffer(); }

bool read_text_file(FOLDER* folder, const char* name) {
  RUFT_STRING& buffer = shared_text_buffer();
  buffer.clear();
  if (folder == nullptr || name == nullptr) return false;
  TEXT_FILE* file = folder->open_text_file(name, TEXT_FILE_READ);
  if (file == nullptr) return false;
  // Whole lines: a line longer than a fixed buffer must not be broken up by
  // an inserted line feed (the online services parse JSON from here).
  RUFT_STRING line;
  while (!file->at_end()) {
    line.clear();
    if (!file->read_whole_line(line)) break;
    buffer.append(line);
    buffer.append("\n");
  }
  close_text_file(file);
  return true;
}

bool write_text_file(FOLDER* folder, const char* name, const char* text) {
  if (folder == nullptr || name == nullptr || text == nullptr) return false;
  TEXT_FILE* file = folder->open_text_file(name, TEXT_FILE_WRITE, false);
  if (file == nullptr) return false;
  const bool ok = file->write_string(text);
  close_text_file(file);
  return ok;
}
