// Test helpers of the application start-up: a private home (HOME and the
// XDG folders in a fresh temporary folder), a program data folder built from
// the repository's data, a start-up run that ends at the first fatal message
// instead of ending the process, and small file helpers.
#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app_config.h"
#include "app_fatal.h"
#include "app_framework.h"
#include "app_settings.h"
#include "data_file.h"
#include "folder.h"
#include "date_texts.h"
#include "engine_factors.h"
#include "local_user.h"
#include "logo_page.h"
#include "loading_sequence.h"
#include "loading_settings.h"
#include "progress_dialog.h"
#include "thread_pool.h"
#include "trace_log.h"
#include "translation.h"

namespace app_test {

inline void write_file(const std::string& path, const std::string& bytes)
{
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

inline std::string read_file(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

inline bool exists(const std::string& path)
{
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

inline void make_dirs(const std::string& path)
{
  std::string so_far;
  std::stringstream parts(path);
  std::string part;
  while (std::getline(parts, part, '/')) {
    so_far += part + "/";
    mkdir(so_far.c_str(), 0700);
  }
}

inline void remove_tree(const std::string& root)
{
  if (root.rfind("/tmp/varo_app_", 0) == 0)
    std::system(("rm -rf '" + root + "'").c_str());
}

// Messages shown and stops asked for by start-up in this process.
struct FATAL_CAPTURE {
  std::vector<std::string> messages;  // every message box (fatal or not)
  std::vector<std::string> stops;     // fatal stops
};
inline FATAL_CAPTURE& capture()
{
  static FATAL_CAPTURE c;
  return c;
}
inline void capture_message(const char*, const char* text)
{
  capture().messages.push_back(text ? text : "");
}
inline void capture_stop(const char* text, int)
{
  capture().stops.push_back(text ? text : "");
}

// A private home and a program data folder for one test.
class APP_TEST_HOME {
public:
  APP_TEST_HOME()
  {
    char pattern[] = "/tmp/varo_app_XXXXXX";
    if (!mkdtemp(pattern))
      return;
    root = pattern;
    for (const char* sub : {"/config", "/share", "/cache", "/tmp", "/docs"})
      mkdir((root + sub).c_str(), 0700);
    setenv("HOME", root.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root + "/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", (root + "/cache").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (root + "/docs").c_str(), 1);
    setenv("TMPDIR", (root + "/tmp").c_str(), 1);
    app_data = root + "/app_data";
    user_folder = root + "/share/VARO Developments/VARO Vavuderu 24";
    make_dirs(app_data + "/fonts/font0");
    make_dirs(app_data + "/skins");
    make_dirs(app_data + "/default_data/misc");
    const std::string source = std::string(VARO_SOURCE_DIR) + "/data/";
    write_file(app_data + "/background.png", read_file(source + "background.png"));
    for (const char* l : {"english", "korean", "spanish", "japanese", "chinese"})
      write_file(app_data + "/default_data/misc/hints_" + l + ".txt", "A hint.\n");
  }
  ~APP_TEST_HOME() { remove_tree(root); }

  std::string prefs() const { return user_folder + "/config"; }

  // The loading picture and a skin folder "name" that the skin check accepts.
  void add_loading_picture() const
  {
    write_file(app_data + "/loading.png", read_file(std::string(VARO_SOURCE_DIR) + "/data/loading.png"));
  }
  void add_skin(const std::string& name) const
  {
    const std::string skin = app_data + "/skins/" + name;
    for (const char* sub : {"/style_sets", "/constants", "/images", "/colours"})
      make_dirs(skin + sub);
    const std::string source = std::string(VARO_SOURCE_DIR) + "/data/skins/varo dark";
    write_file(skin + "/defaults.cfg", read_file(source + "/defaults.cfg"));
    write_file(skin + "/style_sets/default.ss", read_file(source + "/style_sets/default.ss"));
  }

  std::string root, app_data, user_folder;
};

// Everything start-up leaves behind, back to the state of a new process.
inline void reset_startup_state()
{
  reset_app_settings();
  trace_stream = nullptr;
  reset_trace_state();
  gs_trace_mode = false;
  trace_only_in_trace_mode = false;
  threading_enabled = true;
  language = LANGUAGE_NOT_CHOSEN;
  clear_startup_failed();
  translation_store.clear();
  config_files.opened = false;
  config_files.app.set_file(APP_CFG_NAME, true);
  config_files.engine.set_file(ENGINE_CFG_NAME, true);
  local_user.set_defaults();
  reset_logo_page();
  reset_loading_sequence();
  capture() = FATAL_CAPTURE{};
  FATAL_STARTUP_HOOKS hooks;
  hooks.show_message = capture_message;
  hooks.stop = capture_stop;
  set_fatal_startup_hooks(&hooks);
}

// Writes the user's settings record into the preferences folder.
inline void write_user_dat(const APP_TEST_HOME& home, int lang, int font, int threads)
{
  make_dirs(home.prefs());
  FOLDER prefs;
  ASSERT_TRUE(prefs.set_path(home.prefs().c_str()));
  LOCAL_USER user;
  user.language = lang;
  user.font_set = (int16)font;
  user.thread_count = threads;
  user.eula_accepted = true;
  DATA_FILE* file = prefs.open_data_file(LOCAL_USER_FILE_NAME, 1, 255);
  ASSERT_NE(file, nullptr);
  ASSERT_TRUE(user.put_to_data_device(file));
  close_data_file(file);
}

// One start-up in server mode (no window) with the test's program data
// folder and further arguments. Answers whether it ran to its end.
inline bool run_startup(const APP_TEST_HOME& home, std::vector<std::string> extra = {},
                        bool with_app_data = true,
                        const std::function<void(APP_FRAMEWORK*)>& inspect = nullptr,
                        bool server = true)
{
  reset_startup_state();
  server_mode = server;
  std::vector<std::string> args = {"varo"};
  if (with_app_data)
    args.push_back("path_app_data=" + home.app_data);
  for (auto& e : extra)
    args.push_back(e);
  std::vector<char*> argv;
  for (auto& a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  app_startup_on_construction = true;
  APP_FRAMEWORK* app = new APP_FRAMEWORK((int16)args.size(), argv.data());
  const bool ok = app->is_started();
  if (inspect)
    inspect(app);
  delete app;
  destroy_worker_pool();
  return ok;
}

inline std::string first_stop()
{
  return capture().stops.empty() ? std::string() : capture().stops.front();
}

}  // namespace app_test
