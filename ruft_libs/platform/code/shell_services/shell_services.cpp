// Small operating-system services: clipboard, opening files and addresses,
// the executable's path, header dates, unique stamps, screens, about text.
#include "shell_services.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>

#include "debug_tools/debug_stream.h"
#include "folder.h"
#include "platform.h"
#include "platform_settings.h"
#include "text_encoding.h"

// ---------------------------------------------------------------------------
// Clipboard

namespace {

// The clipboard text as UTF-8 (SDL's copy, freed with SDL_free), or null when
// there is none.
char *fetch_clipboard_utf8() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return nullptr;
  char *text = SDL_GetClipboardText();
  if (text == nullptr) return nullptr;
  if (text[0] == 0) {
    SDL_free(text);
    return nullptr;
  }
  return text;
}

}  // namespace

bool clipboard_has_text(void) {
  char *text = fetch_clipboard_utf8();
  if (text == nullptr) return false;
  SDL_free(text);
  return true;
}

int get_clipboard_text_size(void) {
  char *text = fetch_clipboard_utf8();
  if (text == nullptr) return 0;
  int size = get_converted_size(text, TEXT_ENCODING_UTF8, TEXT_ENCODING_INTERNAL) + 1;
  SDL_free(text);
  return size;
}

bool get_clipboard_text(char *buffer, int size) {
  if (buffer == nullptr || size <= 0) return false;
  char *text = fetch_clipboard_utf8();
  if (text == nullptr) return false;
  int written = convert_text(text, TEXT_ENCODING_UTF8, buffer, TEXT_ENCODING_INTERNAL, TEXT_MODE_PLAIN, size);
  SDL_free(text);
  if (written < 0) written = 0;
  buffer[written < size ? written : size - 1] = 0;
  buffer[size - 1] = 0;
  return true;
}

void set_clipboard_text(const char *text) {
  if (text == nullptr || SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  int size = get_converted_size(text, TEXT_ENCODING_INTERNAL, TEXT_ENCODING_UTF8) + 1;
  char *utf8 = static_cast<char *>(std::malloc(size_t(size)));
  if (utf8 == nullptr) return;
  int written = convert_text(text, TEXT_ENCODING_INTERNAL, utf8, TEXT_ENCODING_UTF8, TEXT_MODE_PLAIN, size);
  utf8[written < 0 ? 0 : written] = 0;
  if (SDL_SetClipboardText(utf8) != 0) {
    format_message(&platform_debug_stream, "set_clipboard_text - %s\n", SDL_GetError());
  }
  std::free(utf8);
}

// ---------------------------------------------------------------------------
// Other applications

namespace {

// Milliseconds to wait for the opener to report; a handler that keeps it
// running longer counts as opened and is reaped in the background.
constexpr int OPENER_WAIT_MSEC = 3000;

std::string to_utf8(const char *internal_text) {
  int size = get_converted_size(internal_text, TEXT_ENCODING_INTERNAL, TEXT_ENCODING_UTF8) + 1;
  std::string out(size_t(size), '\0');
  int written = convert_text(internal_text, TEXT_ENCODING_INTERNAL, out.data(), TEXT_ENCODING_UTF8,
                             TEXT_MODE_PLAIN, size);
  out.resize(written < 0 ? 0 : size_t(written));
  return out;
}

// Runs "xdg-open <target>" without a shell, so the target is one argument
// whatever characters it holds. True when the opener accepted it.
bool run_opener(const std::string &target) {
  const char *argv[] = {"xdg-open", target.c_str(), nullptr};
  pid_t pid = fork();
  if (pid < 0) {
    format_message(&platform_debug_stream, "open externally - fork failed: %s\n", std::strerror(errno));
    return false;
  }
  if (pid == 0) {
    // Child: keep the game's files and sockets out of the opened program.
    long max_fd = sysconf(_SC_OPEN_MAX);
    if (max_fd < 0 || max_fd > 65536) max_fd = 65536;
    for (int fd = 3; fd < max_fd; fd++) close(fd);
    setsid();
    execvp(argv[0], const_cast<char *const *>(argv));
    _exit(127);
  }
  const uint32 start = get_time_msec();
  for (;;) {
    int status = 0;
    pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
      if (!ok) {
        format_message(&platform_debug_stream, "open externally - \"%s\" was not opened (status %d)\n",
                       target.c_str(), WIFEXITED(status) ? WEXITSTATUS(status) : -1);
      }
      return ok;
    }
    if (done < 0 && errno != EINTR) return false;
    if (get_time_msec() - start >= uint32(OPENER_WAIT_MSEC)) {
      std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
      }).detach();
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

bool starts_with_no_case(const char *text, const char *prefix) {
  return strncasecmp(text, prefix, std::strlen(prefix)) == 0;
}

}  // namespace

bool open_url_externally(const char *url) {
  if (url == nullptr || url[0] == 0) return false;
  // Only web and mail addresses: other schemes (file:, custom handlers) would
  // let an address from outside start local programs.
  if (!starts_with_no_case(url, "http://") && !starts_with_no_case(url, "https://") &&
      !starts_with_no_case(url, "mailto:")) {
    format_message(&platform_debug_stream, "open_url_externally - refused \"%s\"\n", url);
    return false;
  }
  return run_opener(to_utf8(url));
}

bool open_file_externally(FOLDER *folder, const char *file_name) {
  bool has_name = file_name != nullptr && file_name[0] != 0;
  std::string target;
  if (folder != nullptr) {
    target = to_utf8(folder->get_full_path(has_name ? file_name : nullptr));
  } else if (has_name) {
    target = to_utf8(file_name);
    // A relative name must not read as an option of the opener.
    if (target[0] == '-') {
      std::string prefixed = "./";
      prefixed.append(target);
      target.swap(prefixed);
    }
  } else {
    return false;
  }
  if (target.empty()) return false;
  if (access(target.c_str(), F_OK) != 0) {
    format_message(&platform_debug_stream, "open_file_externally - \"%s\" does not exist\n", target.c_str());
    return false;
  }
  return run_opener(target);
}

// ---------------------------------------------------------------------------
// Program location

bool get_executable_path(FOLDER *folder, char *name, int name_size) {
  const char *path = get_executable_path();
  if (path == nullptr || path[0] == 0) return false;
  const char *slash = std::strrchr(path, '/');
  if (slash == nullptr) return false;
  if (folder != nullptr) {
    // The directory keeps its leading "/" when the executable sits in the root.
    size_t length = slash == path ? 1 : size_t(slash - path);
    std::string directory(path, length);
    if (!folder->set_path(directory.c_str())) return false;
  }
  if (name != nullptr && name_size > 0) {
    std::snprintf(name, size_t(name_size), "%s", slash + 1);
  }
  return true;
}

// ---------------------------------------------------------------------------
// Time

const char *format_gmt_date(int64 time_seconds) {
  static const char *const day_names[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char *const month_names[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // One buffer per thread: debug channels stamp their lines from any thread.
  static thread_local char buffer[64];
  time_t t = time_t(time_seconds);
  struct tm parts;
  if (gmtime_r(&t, &parts) == nullptr) {
    buffer[0] = 0;
    return buffer;
  }
  std::snprintf(buffer, sizeof(buffer), "%s, %02d %s %04d %02d:%02d:%02d GMT", day_names[parts.tm_wday],
                parts.tm_mday, month_names[parts.tm_mon], parts.tm_year + 1900, parts.tm_hour, parts.tm_min,
                parts.tm_sec);
  return buffer;
}

int get_unique_time_stamp(void) {
  static std::atomic<int> last{0};
  int previous = last.load();
  for (;;) {
    int now = int(std::time(nullptr));
    int next = previous >= now ? previous + 1 : now;
    if (last.compare_exchange_weak(previous, next)) return next;
  }
}

// ---------------------------------------------------------------------------
// Several screens

int get_screen_of_point(int x, int y) {
  if (int16(x) < 0 || int16(y) < 0) return 0;
  return ((x >> 12) & 7) * 8 + ((y >> 12) & 0xF);
}

int get_screen_x_base(int screen) { return (screen & 0x38) << 9; }

int get_screen_y_base(int screen) { return (screen & 7) << 12; }

// ---------------------------------------------------------------------------
// About text

const char *get_about_text(bool with_maker_credit) {
  static char buffer[1024];
  std::snprintf(buffer, sizeof(buffer),
                "%s\nBuilt on %s at %s\n\nThis program was developed %susing the RUFT Development Libraries."
                "\n\nThe libraries draw with OpenGL through SDL2 and use FreeType, zlib, expat and OpenSSL.",
                platform_settings.application_name ? platform_settings.application_name : "",
                __DATE__, __TIME__, with_maker_credit ? "by the makers of the RUFT libraries " : "");
  return buffer;
}

// ---------------------------------------------------------------------------
// Fixed answers

void show_busy_message(const char *) {}

bool fatal_hook_query(void) { return false; }

void fatal_hook_run(bool) {}
