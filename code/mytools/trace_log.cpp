// Trace log, folder walking, path texts, delimited fields and small text tools.
#include "trace_log.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <mutex>
#include <string>

#include "calendar_date.h"
#include "date_texts.h"
#include "debug_tools/debug_stream.h"
#include "folder.h"
#include "platform.h"
#include "ptrarray.h"
#include "random_numbers.h"
#include "ruft_thread.h"
#include "shell_services.h"
#include "text_encoding.h"
#include "thread_scratch.h"
#include "wm/wm_style_set.h"

bool gs_trace_mode = false;
bool trace_only_in_trace_mode = false;
DEBUG_STREAM* trace_stream = nullptr;
bool trace_console_echo = false;

namespace {

// The source name every trace write reports.
constexpr const char* TRACE_SOURCE = "project/code/mytools/tools";
constexpr int MAX_COMPONENT = 255;
constexpr int MAX_FIELD_BYTES = 16383;

RUFT_MUTEX* trace_mutex = nullptr;
std::once_flag trace_mutex_once;
RUFT_MUTEX* print_mutex = nullptr;
std::once_flag print_mutex_once;

// Shared state of log_trace, used only under the trace mutex.
RUFT_STRING& current_line() {
  static RUFT_STRING* line = new RUFT_STRING();  // never destroyed: traced at exit too
  return *line;
}
RUFT_STRING& pending_text() {
  static RUFT_STRING* text = new RUFT_STRING();
  return *text;
}
bool header_written = false;
TRACE_ABOUT_TEXT_FUNCTION about_text_function = nullptr;
TEXT_WIDTH_FUNCTION text_width_function = nullptr;

class TRACE_LOCK {
 public:
  TRACE_LOCK() {
    ensure_trace_mutex();
    lock_mutex(trace_mutex);
  }
  ~TRACE_LOCK() { unlock_mutex(trace_mutex); }
  TRACE_LOCK(const TRACE_LOCK&) = delete;
  TRACE_LOCK& operator=(const TRACE_LOCK&) = delete;
};

// Width in the style's font on the back buffer (0 while there is none).
int style_text_width(WM_STYLE_SET* style, const char* text) {
  return style->get_text_width(nullptr, text);
}

bool is_separator(char c) { return c == '/' || c == '\\'; }

// Position of the last byte of text for which match() holds, outside escape
// runs; null when none.
template <typename MATCH>
const char* find_last_outside_runs(const char* text, MATCH match) {
  const char* found = nullptr;
  bool in_run = false;
  for (const char* p = text; *p != 0; ++p) {
    if (*p == TEXT_RUN_MARKER)
      in_run = !in_run;
    else if (!in_run && match(*p))
      found = p;
  }
  return found;
}

// The local date and time, layout 15 (year-month-day hours:minutes:seconds);
// nothing while there is no worker pool.
void append_date_time(RUFT_STRING* line) {
  CALENDAR_DATE now;
  now.set_to_now();
  line->append(get_date_string(&now, 15));
}

void trim(RUFT_STRING* text) {
  text->trim_left();
  text->trim_right();
}

int nothing_written() { return gs_trace_mode ? 1 : 0; }

// Enters one path component; ".." moves up, "." stays.
bool step_into(FOLDER* folder, const std::string& component, bool create, bool allow_up) {
  if (component.empty() || component == ".") return true;
  if (static_cast<int>(component.size()) > MAX_COMPONENT) return false;
  if (component == "..") return allow_up && folder->move_up();
  return folder->move_down(component.c_str(), create);
}

}  // namespace

// ---- Trace -------------------------------------------------------------------

void ensure_trace_mutex() {
  std::call_once(trace_mutex_once, [] { trace_mutex = create_mutex(true); });
}

RUFT_MUTEX* get_trace_mutex() {
  ensure_trace_mutex();
  return trace_mutex;
}

void set_trace_about_text_function(TRACE_ABOUT_TEXT_FUNCTION function) {
  TRACE_LOCK lock;
  about_text_function = function;
}

int log_trace(const char* where, const char* text, const char* e1, const char* e2,
              const char* e3, const char* e4, const char* e5, const char* e6, const char* e7,
              DEBUG_STREAM* stream) {
  if (text == nullptr || text[0] == 0) return nothing_written();
  if (!gs_trace_mode && trace_only_in_trace_mode) return nothing_written();

  TRACE_LOCK lock;
  RUFT_STRING& line = current_line();
  line.clear();
  if (where != nullptr) {
    append_date_time(&line);
    line.append(" ");
    line.append(where);
    line.append(": ");
  }
  line.append(text);
  for (const char* extra : {e1, e2, e3, e4, e5, e6, e7}) {
    if (extra == nullptr) continue;
    line.append(" ");
    line.append(extra);
  }

  DEBUG_STREAM* target = stream != nullptr ? stream : trace_stream;
  if (target == nullptr) {
    trim(&line);
    RUFT_STRING& pending = pending_text();
    pending.append(line);
    pending.append("\n");
    return 0;
  }
  // A channel with every output off writes nothing; the pending lines then
  // wait for a channel that does.
  if (target->get_flags() == 0) return nothing_written();

  if (!header_written) {
    header_written = true;
    const char* about = about_text_function != nullptr ? about_text_function()
                                                       : get_about_text(true);
    if (about != nullptr && about[0] != 0) target->write(TRACE_SOURCE, __LINE__, about, true);
  }
  RUFT_STRING& pending = pending_text();
  if (!pending.is_empty()) {
    trim(&pending);
    target->write(TRACE_SOURCE, __LINE__, pending.c_str(), true);
    pending.clear();
  }
  trim(&line);
  target->write(TRACE_SOURCE, __LINE__, line.c_str(), true);
  return 0;
}

RUFT_STRING get_pending_trace_text() {
  TRACE_LOCK lock;
  return RUFT_STRING(pending_text().c_str());
}

void reset_trace_state() {
  TRACE_LOCK lock;
  pending_text().clear();
  current_line().clear();
  header_written = false;
}

void debug_print(const char* text) {
  if (text == nullptr) return;
  std::call_once(print_mutex_once, [] { print_mutex = create_mutex(true); });
  lock_mutex(print_mutex);
  if (gs_trace_mode && trace_stream != nullptr && trace_stream->get_flags() != 0)
    trace_stream->write(TRACE_SOURCE, __LINE__, text, false);
  if (trace_console_echo) {
    std::printf("%s", text);
    std::fflush(stdout);
  }
  unlock_mutex(print_mutex);
}

void fatal_error(const char* message) { fatal_exit(message, -1); }

// ---- Folder walking ------------------------------------------------------------

bool goto_absolute_path(const char* path, FOLDER* folder, bool create) {
  if (path == nullptr || folder == nullptr) return false;
  if (gs_trace_mode) log_trace("goto_absolute_path", "Trying to open this path: ", path);
  if (folder->set_path(path)) {
    if (gs_trace_mode)
      log_trace("goto_absolute_path", "Success. Current path is: ", folder->get_path());
    return true;
  }

  folder->set("$APP");
  while (folder->move_up()) {
  }
  std::string copy(path);
  if (copy.size() >= static_cast<size_t>(FOLDER_PATH_SIZE)) return false;

  TRACE_LOCK lock;
  if (copy.empty()) {
    if (gs_trace_mode) log_trace("goto_absolute_path", "Failed (1)");
    return false;
  }

  size_t start = 0;
  const size_t colon = copy.find(':');
  if (colon != std::string::npos) {
    // A root named before the colon ("Home:", "File System:").
    const std::string root = copy.substr(0, colon);
    std::string current(folder->get_path());
    current = current.substr(0, current.find(':'));
    if (strcmpi(root.c_str(), current.c_str()) != 0) {
      for (int r = 0; r < FOLDER_ROOT_COUNT; ++r) {
        std::string name(get_root_folder_name(r) ? get_root_folder_name(r) : "");
        name = name.substr(0, name.find(':'));
        if (strcmpi(name.c_str(), root.c_str()) == 0) {
          folder->set_to_root(r);
          while (folder->move_up()) {
          }
          break;
        }
      }
    }
    start = colon + 1;
  } else {
    const size_t current_length = std::strlen(folder->get_path());
    if (current_length > 1 && copy.compare(0, current_length, folder->get_path()) == 0)
      start = current_length;
    else if (copy[0] == '/')
      folder->set_to_root(1);  // an absolute path walks from the file-system root
  }

  const std::string rest = copy.substr(start);
  if (rest.empty() || !folder->set_path(rest.c_str())) {
    std::string component;
    bool in_run = false;
    bool ok = true;
    for (size_t i = 0; i <= rest.size() && ok; ++i) {
      const char c = i < rest.size() ? rest[i] : 0;
      if (c == TEXT_RUN_MARKER) in_run = !in_run;
      if (c == 0 || (!in_run && (c == '/' || c == ':' || c == '\\'))) {
        if (!component.empty() &&
            (static_cast<int>(component.size()) > MAX_COMPONENT ||
             !folder->move_down(component.c_str(), create)))
          ok = false;
        component.clear();
      } else {
        component.push_back(c);
      }
    }
    if (!ok) {
      folder->set("$MYAPP");
      if (gs_trace_mode) log_trace("goto_absolute_path", "Failed (2)");
      return false;
    }
  }
  if (gs_trace_mode)
    log_trace("goto_absolute_path", "Success. Current path is: ", folder->get_path());
  return true;
}

bool goto_relative_path(FOLDER* folder, const char* path) {
  if (folder == nullptr || path == nullptr) return false;
  const char* p = path;
  for (;;) {
    if (is_separator(*p))
      ++p;
    else if (p[0] == '.' && is_separator(p[1]))
      p += 2;
    else
      break;
  }
  bool ok = true;
  std::string component;
  for (;; ++p) {
    if (*p == 0 || is_separator(*p)) {
      if (!step_into(folder, component, false, true)) ok = false;  // go on with the next
      component.clear();
      if (*p == 0) break;
    } else {
      component.push_back(*p);
    }
  }
  return ok;
}

bool create_relative_path(FOLDER* folder, const char* path) {
  if (folder == nullptr || path == nullptr) return false;
  const char* p = path;
  if (*p == '/') ++p;
  std::string component;
  for (;; ++p) {
    if (*p == 0 || *p == '/') {
      // Archive entries lay out folders: ".." would climb out of the target,
      // and a failed step would create the rest in the wrong place.
      if (component == "..") return false;
      if (!step_into(folder, component, true, false)) return false;
      component.clear();
      if (*p == 0) break;
    } else {
      component.push_back(*p);
    }
  }
  return true;
}

// ---- Path texts -----------------------------------------------------------------

char* get_last_dot_ptr(char* text) {
  return const_cast<char*>(get_last_dot_ptr(static_cast<const char*>(text)));
}

const char* get_last_dot_ptr(const char* text) {
  if (text == nullptr) return nullptr;
  const char* last = find_last_outside_runs(text, is_separator);
  return last != nullptr ? last + 1 : text;
}

void get_file_name_of_path(RUFT_STRING* out, const char* path) {
  if (out == nullptr) return;
  out->clear();
  if (path == nullptr) return;
  const char* name = get_last_dot_ptr(path);
  const char* dot = find_last_outside_runs(name, [](char c) { return c == '.'; });
  if (dot == nullptr) {
    out->set(name);
  } else {
    std::string part(name, static_cast<size_t>(dot - name));
    out->set(part.c_str());
  }
}

const char* get_file_extension_ptr(const char* path) {
  if (path == nullptr) return nullptr;
  // Only the file-name part: a dot in a folder name is no extension.
  const char* name = get_last_dot_ptr(path);
  const char* dot = find_last_outside_runs(name, [](char c) { return c == '.'; });
  return dot != nullptr ? dot + 1 : "";
}

const char* get_directory_of_path(const char* path) {
  thread_local std::string buffer;
  buffer.clear();
  if (path == nullptr) return buffer.c_str();
  const char* last = nullptr;
  for (const char* p = path; *p != 0; ++p)
    if (is_separator(*p)) last = p;
  if (last != nullptr) buffer.assign(path, static_cast<size_t>(last - path));
  return buffer.c_str();
}

const char* get_directory_part(const char* path) {
  if (path == nullptr) return nullptr;
  thread_local std::string buffer;
  buffer.clear();
  const char* last = find_last_outside_runs(path, is_separator);
  if (last != nullptr) buffer.assign(path, static_cast<size_t>(last - path + 1));
  return buffer.c_str();
}

const char* get_file_name_ptr(const char* path) {
  if (path == nullptr) return nullptr;
  const char* name = path;
  for (const char* p = path; *p != 0; ++p)
    if (is_separator(*p)) name = p + 1;
  return name;
}

void split_path(const char* path, FOLDER* folder, RUFT_STRING* name, RUFT_STRING* extension) {
  if (path == nullptr) return;
  const std::string directory(get_directory_part(path));
  if (folder != nullptr) goto_relative_path(folder, directory.c_str());
  const char* file = get_last_dot_ptr(path);
  if (name != nullptr) name->set(file);
  if (extension != nullptr) extension->set(get_file_extension_ptr(file));
}

// ---- Delimited fields --------------------------------------------------------------

bool get_delimited_field(int index, const RUFT_STRING& text, RUFT_STRING* out,
                         const char* delimiter) {
  if (out == nullptr) return false;
  out->clear();
  if (delimiter == nullptr || delimiter[0] == 0 || index < 0) return false;
  const char mark = delimiter[0];
  const char* s = text.c_str();

  // Start of every field (after each delimiter outside escape runs).
  const char* start = s;
  if (index > 0) {
    int seen = 0;
    const char* last_field = nullptr;
    bool in_run = false;
    for (const char* p = s; *p != 0; ++p) {
      if (*p == TEXT_RUN_MARKER) {
        in_run = !in_run;
      } else if (!in_run && *p == mark) {
        ++seen;
        last_field = p + 1;
        if (seen == index) break;
      }
    }
    if (seen == 0) return false;
    start = last_field;
  }
  const char* end = start;
  bool in_run = false;
  for (; *end != 0; ++end) {
    if (*end == TEXT_RUN_MARKER)
      in_run = !in_run;
    else if (!in_run && *end == mark)
      break;
  }
  if (end > start && *start == '"') ++start;
  if (end > start && end[-1] == '"') --end;
  if (end <= start) return false;
  size_t length = static_cast<size_t>(end - start);
  if (length > static_cast<size_t>(MAX_FIELD_BYTES)) length = MAX_FIELD_BYTES;
  out->set(std::string(start, length).c_str());
  return true;
}

int get_delimited_int(int index, const RUFT_STRING& text, const char* delimiter) {
  RUFT_STRING* field = new_temp_string();
  if (!get_delimited_field(index, text, field, delimiter)) return 0;
  return std::atoi(field->c_str());
}

long get_delimited_long(int index, const RUFT_STRING& text, const char* delimiter) {
  RUFT_STRING* field = new_temp_string();
  if (!get_delimited_field(index, text, field, delimiter)) return 0;
  return std::atol(field->c_str());
}

double get_delimited_double(int index, const RUFT_STRING& text, const char* delimiter) {
  RUFT_STRING* field = new_temp_string();
  if (!get_delimited_field(index, text, field, delimiter)) return 0;
  return std::atof(field->c_str());
}

void split_string(const char* text, const char* delimiter, PTRARRAY* list) {
  if (text == nullptr || delimiter == nullptr || list == nullptr || delimiter[0] == 0) return;
  if (list->item_callback == nullptr) list->item_callback = RUFT_STRING::delete_string;
  const char mark = delimiter[0];
  std::string piece;
  bool in_run = false;
  for (const char* p = text;; ++p) {
    if (*p == 0) {
      if (!piece.empty()) list->add(new RUFT_STRING(piece.c_str()));
      break;
    }
    if (*p == TEXT_RUN_MARKER) in_run = !in_run;
    if (!in_run && *p == mark) {
      list->add(new RUFT_STRING(piece.c_str()));
      piece.clear();
    } else {
      piece.push_back(*p);
    }
  }
}

// ---- Character classes -------------------------------------------------------------

bool is_digits_text(const char* text) {
  if (text == nullptr || text[0] == 0) return false;
  if (!(text[0] >= '0' && text[0] <= '9') && text[0] != TEXT_RUN_MARKER) return false;
  bool in_run = false;
  for (const char* p = text; *p != 0; ++p) {
    if (*p == TEXT_RUN_MARKER)
      in_run = !in_run;
    else if (!in_run && !(*p >= '0' && *p <= '9'))
      return false;
  }
  return true;
}

bool is_hex_text(const char* text) {
  if (text == nullptr || text[0] == 0) return false;
  for (const char* p = text; *p != 0; ++p) {
    const char c = *p;
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f')))
      return false;
  }
  return true;
}

bool is_word_character(const char* ch) {
  if (ch == nullptr || ch[0] == 0) return false;
  return std::strchr("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890_", ch[0]) !=
         nullptr;
}

// ---- Fitting and the rating draw -------------------------------------------------------

void set_text_width_function(TEXT_WIDTH_FUNCTION function) { text_width_function = function; }

void fit_text_to_width(RUFT_STRING* text, WM_STYLE_SET* style, int max_width) {
  if (text == nullptr) return;
  // Line breaks become blanks; tags "<label:link>" become their labels.
  std::string s(text->c_str());
  for (char& c : s)
    if (c == '\n') c = ' ';
  std::string reduced;
  for (char c : s)
    if (c != '<') reduced.push_back(c);
  s.clear();
  for (size_t i = 0; i < reduced.size(); ++i) {
    if (reduced[i] == ':' && i + 1 < reduced.size() && reduced[i + 1] != ' ') {
      const size_t close = reduced.find('>', i);
      if (close != std::string::npos) {
        i = close;
        continue;
      }
    }
    s.push_back(reduced[i]);
  }
  text->set(s.c_str());

  TEXT_WIDTH_FUNCTION measure = text_width_function;
  if (measure == nullptr) {
    if (style == nullptr) return;
    measure = style_text_width;
  }
  if (measure(style, text->c_str()) <= max_width) return;
  text->append("...");
  for (;;) {
    const int before = text->get_length() - 3;
    if (before <= 0) break;
    const int cut = before >= 2 ? 2 : 1;
    text->remove_range(before - cut, before - 1);
    if (measure(style, text->c_str()) <= max_width) break;
  }
}

int pick_rating_from_weights(double weights[20]) {
  if (weights == nullptr) return 1;
  long long rounded[20];
  long long total = 0;
  for (int j = 0; j < 20; ++j) {
    weights[j] *= 100.0;
    const double r = std::isnan(weights[j]) ? 0.0 : std::round(weights[j]);
    rounded[j] = static_cast<long long>(r);
    total += rounded[j];
  }
  long long d = 0;
  if (total == 1)
    d = 1;
  else if (total > 1)
    d = random_int_1_to_n(static_cast<int>(total > 0x7fffffff ? 0x7fffffff : total));
  long long f = 0;
  for (int j = 0; j < 20; ++j) {
    const long long g = f + rounded[j];
    if (f <= d && d <= g) return 10 * j + random_int_1_to_n(10);
    f = g;
  }
  return 1;
}
