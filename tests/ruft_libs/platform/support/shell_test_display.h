// Test helpers for the application shell: a private X server (Xvfb) on a free
// display, and a private HOME / XDG / TMPDIR tree so that the shell's folders
// (debug settings, "$temp", configuration) stay inside the test.
#pragma once

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace shell_test {

inline bool find_program(const char* name, std::string* path_out = nullptr)
{
  const char* path = getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos)
      end = dirs.size();
    std::string candidate = dirs.substr(start, end - start) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) {
      if (path_out)
        *path_out = candidate;
      return true;
    }
    start = end + 1;
  }
  return false;
}

// Makes a private temporary tree and points HOME, the XDG folders and TMPDIR
// into it. Returns its path ("" on failure).
inline std::string make_private_home()
{
  char pattern[] = "/tmp/varo_shell_test_XXXXXX";
  if (!mkdtemp(pattern))
    return "";
  std::string root = pattern;
  const char* subs[] = {"/config", "/data", "/cache", "/tmp", "/docs"};
  for (const char* sub : subs)
    mkdir((root + sub).c_str(), 0700);
  setenv("HOME", root.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
  setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
  setenv("XDG_CACHE_HOME", (root + "/cache").c_str(), 1);
  setenv("XDG_DOCUMENTS_DIR", (root + "/docs").c_str(), 1);
  setenv("TMPDIR", (root + "/tmp").c_str(), 1);
  return root;
}

inline void remove_tree(const std::string& root)
{
  if (root.size() < 10 || root.rfind("/tmp/varo_shell_test_", 0) != 0)
    return;
  pid_t pid = fork();
  if (pid == 0) {
    execlp("rm", "rm", "-rf", root.c_str(), (char*)nullptr);
    _exit(127);
  }
  if (pid > 0) {
    int status = 0;
    waitpid(pid, &status, 0);
  }
}

// One Xvfb server for the life of the object; DISPLAY points at it.
class XVFB_SERVER {
public:
  // False when Xvfb is not installed (the caller skips) or did not start.
  bool start(const char* screen = "1280x800x24")
  {
    if (!find_program("Xvfb"))
      return false;
    int fds[2];
    if (pipe(fds) != 0)
      return false;
    pid_ = fork();
    if (pid_ < 0) {
      close(fds[0]);
      close(fds[1]);
      return false;
    }
    if (pid_ == 0) {
      // The server goes when the test process goes, however it ends.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      close(fds[0]);
      int null_fd = open("/dev/null", O_RDWR);
      if (null_fd >= 0) {
        dup2(null_fd, 0);
        dup2(null_fd, 1);
        dup2(null_fd, 2);
      }
      std::string fd_text = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd_text.c_str(), "-screen", "0", screen, "-nolisten", "tcp",
             "-noreset", (char*)nullptr);
      _exit(127);
    }
    close(fds[1]);
    // The server writes its display number once it listens; the limit only
    // guards against a server that hangs (far beyond a loaded machine's
    // slowest start).
    std::string number;
    struct pollfd p = {fds[0], POLLIN, 0};
    for (int waited = 0; waited < 120000;) {
      int r = poll(&p, 1, 100);
      waited += 100;
      if (r > 0) {
        char c;
        ssize_t n = read(fds[0], &c, 1);
        if (n <= 0)
          break;
        if (c == '\n')
          break;
        number += c;
      }
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        break;
      }
    }
    close(fds[0]);
    if (number.empty() || pid_ <= 0) {
      stop();
      return false;
    }
    display_ = ":" + number;
    setenv("DISPLAY", display_.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    return true;
  }

  void stop()
  {
    if (pid_ > 0) {
      // Xvfb only notes a SIGTERM and acts on it when it wakes; one that lands
      // just before it goes to sleep waiting for clients is lost until its next
      // timer, minutes away. Repeat the signal until it has gone, and kill it
      // after five seconds.
      kill(pid_, SIGTERM);
      int status = 0;
      for (int waited_ms = 0;; waited_ms += 10) {
        pid_t r = waitpid(pid_, &status, WNOHANG);
        if (r == pid_ || (r < 0 && errno != EINTR))
          break;
        if (waited_ms >= 5000) {
          kill(pid_, SIGKILL);
          waitpid(pid_, &status, 0);
          break;
        }
        usleep(10000);
        if (waited_ms % 200 == 190)
          kill(pid_, SIGTERM);
      }
      pid_ = -1;
    }
    unsetenv("DISPLAY");
  }

  ~XVFB_SERVER() { stop(); }

  const std::string& display() const { return display_; }

private:
  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace shell_test
