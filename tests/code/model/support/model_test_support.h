// Shared set-up of the model tests: a private temporary folder with HOME and
// XDG variables pointing into it, the game's path aliases, whole files, the
// committed fixtures and a capture of the message boxes.
#pragma once

#include <string>
#include <vector>

#include "folder.h"
#include "msgbox.h"

class DATABASE;

// Clears current_database and setup_database for its lifetime and puts the
// previous ones back: no world is loaded or being built unless a test sets one.
class NO_OPEN_DATABASE {
 public:
  NO_OPEN_DATABASE();
  ~NO_OPEN_DATABASE();
  NO_OPEN_DATABASE(const NO_OPEN_DATABASE&) = delete;
  NO_OPEN_DATABASE& operator=(const NO_OPEN_DATABASE&) = delete;

 private:
  DATABASE* saved_current;
  DATABASE* saved_setup;
};

class MODEL_TEST_FOLDERS {
 public:
  // Makes the temp root, sets HOME/XDG_*, registers $SAVEDGAMES, $MYCUSTDATA
  // and $MYAPPDATA below it.
  MODEL_TEST_FOLDERS();
  ~MODEL_TEST_FOLDERS();
  MODEL_TEST_FOLDERS(const MODEL_TEST_FOLDERS&) = delete;
  MODEL_TEST_FOLDERS& operator=(const MODEL_TEST_FOLDERS&) = delete;

  const std::string& root() const { return root_path; }
  std::string saved_games() const { return root_path + "/saved_games"; }
  std::string cust_data() const { return root_path + "/cust_data"; }
  // A FOLDER at an absolute path (created first).
  static FOLDER folder_at(const std::string& path);

 private:
  std::string root_path;
};

// Whole-file helpers.
std::string read_file_bytes(const std::string& path);
void write_file_bytes(const std::string& path, const std::string& bytes);
bool path_exists(const std::string& path);

// A saved-game .dat file's bytes with the header's save date and time zeroed:
// the header takes them from the clock at the write, so two saves of the same
// game differ there only. Shorter input comes back unchanged.
std::string without_save_time(std::string bytes);

// The SHA-256 sum of bytes, 64 lower-case hex digits.
std::string sha256_hex(const std::string& bytes);

// A committed fixture of tests/fixtures/model.
std::string model_fixture_path(const std::string& name);
// The fixture's bytes; with VARO_WRITE_FIXTURES set in the environment, made
// is written there first. Empty when the file is missing.
std::string golden_fixture(const std::string& name, const std::string& made);

// Records every message box ("title|text") while alive and answers OK.
struct BOX_CAPTURE {
  static std::vector<std::string>& texts()
  {
    static std::vector<std::string> list;
    return list;
  }
  static int hook(const char* title, const char* text, int)
  {
    texts().push_back(std::string(title ? title : "") + "|" + (text ? text : ""));
    return MSGBOX_ANSWER_OK;
  }
  BOX_CAPTURE()
  {
    texts().clear();
    set_msgbox_hook(hook);
  }
  ~BOX_CAPTURE() { set_msgbox_hook(nullptr); }
};
