// Set-up of the tests that run the whole program in a window: a private home,
// a private X server, a private copy of the program data, start-up's fatal
// messages kept instead of ending the process, and one run of the program.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../../../ruft_libs/platform/support/shell_test_display.h"
#include "app_fatal.h"
#include "app_framework.h"
#include "app_settings.h"
#include "back_buffer.h"
#include "loading_sequence.h"
#include "platform.h"
#include "platform_settings.h"

namespace windowed_app {

// The fatal stops start-up asked for in this process.
inline std::vector<std::string>& fatal_stops()
{
  static std::vector<std::string> stops;
  return stops;
}

// From here start-up shows no message box and keeps each fatal stop instead
// of ending the process; the loading sequence starts afresh.
inline void keep_fatal_stops(bool as_server)
{
  fatal_stops().clear();
  reset_loading_sequence();
  FATAL_STARTUP_HOOKS hooks;
  hooks.show_message = [](const char*, const char*) {};
  hooks.stop = [](const char* text, int) { fatal_stops().push_back(text ? text : ""); };
  set_fatal_startup_hooks(&hooks);
  server_mode = as_server;
}

// The step of a test's script, run on the application thread after each
// frame of the program's own monitor while the program goes on.
inline void (*&script_step())()
{
  static void (*step)() = nullptr;
  return step;
}

// The program's hooks, its monitor followed by the script's step.
inline RUFT_APP_HOOKS hooks_with_script(void (*step)())
{
  script_step() = step;
  RUFT_APP_HOOKS hooks = get_application_hooks();
  hooks.monitor = [] {
    const int result = app_monitor();
    if (result)
      script_step()();
    return result;
  };
  return hooks;
}

class WINDOWED_APP {
public:
  // From a fixture's SetUp, which then returns when the test was skipped or
  // failed (::testing::Test::IsSkipped() || HasFatalFailure()). A home set
  // beforehand is used (and left to its maker); otherwise a private one is made.
  void set_up(const char* screen = "1280x800x24")
  {
    if (home.empty()) {
      home = shell_test::make_private_home();
      own_home = true;
      ASSERT_FALSE(home.empty());
    }
    if (!shell_test::find_program("Xvfb"))
      GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_TRUE(server.start(screen)) << "Xvfb did not start";
    keep_fatal_stops(false);
    // A private copy of the program data: a windowed start writes the skin's
    // cache into its skin folder, which must not be the repository's.
    data_copy = home + "/program_data";
    const std::string command = "cp -rL '" + std::string(VARO_SOURCE_DIR) + "/data' '" + data_copy +
                                "' && rm -f '" + data_copy + "/skins/varo dark/skin.bin'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    data_argument = "path_app_data=" + data_copy;
  }

  // The folder of this home's app.cfg.
  std::string config_folder() const { return home + "/data/VARO Developments/VARO Vavuderu 24/config"; }

  // Replaces this home's app.cfg ("" removes it).
  void write_app_cfg(const std::string& text)
  {
    const std::string folder = config_folder();
    ASSERT_EQ(std::system(("mkdir -p '" + folder + "' && rm -f '" + folder + "/app.cfg'").c_str()), 0);
    if (text.empty())
      return;
    FILE* f = std::fopen((folder + "/app.cfg").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs(text.c_str(), f);
    std::fclose(f);
  }

  // One run of the program on the private data, with a frame probe and a
  // main-thread step for the run only.
  int run(RUFT_APP_HOOKS hooks, RUFT_FRAME_PROBE probe, RUFT_MAIN_THREAD_CALLBACK main_thread_step)
  {
    set_frame_probe(probe);
    platform_settings.macos_main_thread_callback = main_thread_step;
    std::string argument = data_argument;
    char a0[] = "varo";
    char* argv[] = {a0, argument.data(), nullptr};
    const int rc = ruft_main(2, argv, &hooks);
    platform_settings.macos_main_thread_callback = nullptr;
    set_frame_probe(nullptr);
    return rc;
  }

  // From the fixture's TearDown.
  void tear_down()
  {
    set_frame_probe(nullptr);
    platform_settings.macos_main_thread_callback = nullptr;
    set_fatal_startup_hooks(nullptr);
    server.stop();
    if (own_home)
      shell_test::remove_tree(home);
  }

  shell_test::XVFB_SERVER server;
  std::string home, data_copy, data_argument;

private:
  bool own_home = false;
};

}  // namespace windowed_app
