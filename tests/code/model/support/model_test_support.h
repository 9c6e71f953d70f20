// Shared set-up of the database tests: a private temporary folder with HOME
// and XDG variables pointing into it, and the game's path aliases.
#pragma once

#include <string>

#include "folder.h"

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
