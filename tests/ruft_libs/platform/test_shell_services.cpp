#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "folder.h"
#include "platform_settings.h"
#include "shell_services.h"
#include "support/stepped_clock.h"

namespace {

std::string make_temp_folder() {
  char pattern[] = "/tmp/varo_shell_services_XXXXXX";
  const char *made = mkdtemp(pattern);
  return made ? made : "";
}

std::string read_file(const std::string &path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(GmtDate, FormatsRfc1123Dates) {
  struct CASE {
    int64 seconds;
    const char *text;
  } cases[] = {{0, "Thu, 01 Jan 1970 00:00:00 GMT"},
               {951782400, "Tue, 29 Feb 2000 00:00:00 GMT"},
               {1700000000, "Tue, 14 Nov 2023 22:13:20 GMT"},
               {4102444799LL, "Thu, 31 Dec 2099 23:59:59 GMT"}};
  for (const CASE &c : cases) EXPECT_STREQ(format_gmt_date(c.seconds), c.text);
  // One shared buffer, overwritten by the next call.
  const char *first = format_gmt_date(0);
  EXPECT_EQ(format_gmt_date(60), first);
  EXPECT_STREQ(first, "Thu, 01 Jan 1970 00:01:00 GMT");

  // Threads stamping at once each read their own date.
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; t++) {
    threads.emplace_back([t, &wrong, &cases] {
      for (int i = 0; i < 20000; i++) {
        if (std::strcmp(format_gmt_date(cases[t].seconds), cases[t].text) != 0) wrong++;
      }
    });
  }
  for (auto &thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
}

TEST(UniqueTimeStamp, StrictlyIncreasesAcrossThreads) {
  int now = int(std::time(nullptr));
  int t = get_unique_time_stamp();
  EXPECT_GE(t, now);

  std::vector<int> stamps[4];
  std::vector<std::thread> threads;
  for (auto &list : stamps) {
    threads.emplace_back([&list] {
      for (int i = 0; i < 1000; i++) list.push_back(get_unique_time_stamp());
    });
  }
  for (auto &thread : threads) thread.join();
  std::set<int> all;
  for (auto &list : stamps) all.insert(list.begin(), list.end());
  EXPECT_EQ(all.size(), 4000u);
  EXPECT_GT(*all.begin(), t);

  // 4000 stamps put the last one at least 4000 s past t, ahead of the clock
  // (this test takes far less): every further stamp is exactly one more.
  const int last = *all.rbegin();
  EXPECT_GE(last, t + 4000);
  EXPECT_EQ(get_unique_time_stamp(), last + 1);
  EXPECT_EQ(get_unique_time_stamp(), last + 2);
}

TEST(Screens, PointsAndBases) {
  struct CASE {
    int x, y, screen;
  } cases[] = {{0, 0, 0}, {4095, 4095, 0}, {4096, 0, 8}, {0, 4096, 1}, {8192, 4096, 17}, {-1, 5000, 0}, {5000, -1, 0}, {0x10000 - 1, 0, 0}};
  for (const CASE &c : cases) EXPECT_EQ(get_screen_of_point(c.x, c.y), c.screen) << c.x << "," << c.y;
  EXPECT_EQ(get_screen_x_base(8), 4096);
  EXPECT_EQ(get_screen_y_base(8), 0);
  EXPECT_EQ(get_screen_x_base(17), 8192);
  EXPECT_EQ(get_screen_y_base(17), 4096);
  EXPECT_EQ(get_screen_x_base(0), 0);
}

TEST(AboutText, NamesTheApplicationAndTheCreditOnlyWhenAsked) {
  const char *saved = platform_settings.application_name;
  platform_settings.application_name = "Test App";
  std::string with_credit = get_about_text(true);
  std::string without = get_about_text(false);
  platform_settings.application_name = saved;
  EXPECT_EQ(with_credit.rfind("Test App\nBuilt on ", 0), 0u);
  EXPECT_NE(with_credit.find(" at "), std::string::npos);
  EXPECT_NE(without.find("\n\nThis program was developed using the RUFT Development Libraries."), std::string::npos);
  EXPECT_EQ(with_credit.find("developed using"), std::string::npos);
  EXPECT_GT(with_credit.size(), without.size());
  EXPECT_FALSE(fatal_hook_query());
  show_busy_message("Saving");
  show_busy_message(nullptr);
}

class ClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
  void TearDown() override { SDL_Quit(); }
};

TEST_F(ClipboardTest, TextIsCutToTheBuffer) {
  set_clipboard_text("abcdef");
  EXPECT_TRUE(clipboard_has_text());
  EXPECT_EQ(get_clipboard_text_size(), 7);
  char buffer[4] = {'x', 'x', 'x', 'x'};
  ASSERT_TRUE(get_clipboard_text(buffer, sizeof(buffer)));
  EXPECT_STREQ(buffer, "abc");
}

TEST_F(ClipboardTest, ConvertsBetweenInternalTextAndUtf8) {
  set_clipboard_text("\xe9t\xe9 a\x01,4e2d\x01" "b");
  char *raw = SDL_GetClipboardText();
  EXPECT_STREQ(raw, "\xc3\xa9t\xc3\xa9 a\xe4\xb8\xad" "b");
  SDL_free(raw);
  char buffer[64];
  ASSERT_EQ(get_clipboard_text_size(), int(std::strlen("\xe9t\xe9 a\x01,4e2d\x01" "b")) + 1);
  ASSERT_TRUE(get_clipboard_text(buffer, sizeof(buffer)));
  EXPECT_STREQ(buffer, "\xe9t\xe9 a\x01,4e2d\x01" "b");
}

TEST_F(ClipboardTest, EmptyClipboardLeavesTheBufferAlone) {
  SDL_SetClipboardText("");
  EXPECT_FALSE(clipboard_has_text());
  EXPECT_EQ(get_clipboard_text_size(), 0);
  char buffer[8] = "keep";
  EXPECT_FALSE(get_clipboard_text(buffer, sizeof(buffer)));
  EXPECT_STREQ(buffer, "keep");
  EXPECT_FALSE(get_clipboard_text(nullptr, 8));
  SDL_Quit();
  EXPECT_FALSE(clipboard_has_text());  // no video subsystem: no clipboard
  set_clipboard_text("ignored");
}

// The opener is found on PATH; a stand-in records its arguments, one a line.
class OpenExternallyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = make_temp_folder();
    ASSERT_FALSE(folder.empty());
    log_path = folder + "/opened.txt";
    std::string script = folder + "/xdg-open";
    std::ofstream out(script);
    out << "#!/bin/sh\n"
           "printf '%s\\n' \"$#\" >> '" << log_path << "'\n"
           "for a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << log_path << "'; done\n"
           "exit ${FAKE_OPENER_STATUS:-0}\n";
    out.close();
    chmod(script.c_str(), 0755);
    const char *path = std::getenv("PATH");
    saved_path = path ? path : "";
    setenv("PATH", (folder + ":" + saved_path).c_str(), 1);
    unsetenv("FAKE_OPENER_STATUS");
  }
  void TearDown() override {
    setenv("PATH", saved_path.c_str(), 1);
    std::string command = "rm -rf '" + folder + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
  }

  std::string folder, log_path, saved_path;
  // The opener's wait never runs out: every result is the stand-in's own,
  // however long it takes to start.
  STEPPED_CLOCK clock;
};

TEST_F(OpenExternallyTest, PathIsOneArgumentWhateverItHolds) {
  std::string name = "odd name; touch pwned $(id) 'q'.txt";
  std::ofstream(folder + "/" + name) << "x";
  FOLDER where;
  ASSERT_TRUE(where.set_path(folder.c_str()));
  ASSERT_TRUE(open_file_externally(&where, name.c_str()));
  EXPECT_EQ(read_file(log_path), "1\n" + folder + "/" + name + "\n");
  EXPECT_NE(access((folder + "/pwned").c_str(), F_OK), 0);

  // No name opens the folder itself.
  std::remove(log_path.c_str());
  ASSERT_TRUE(open_file_externally(&where, nullptr));
  EXPECT_EQ(read_file(log_path), "1\n" + folder + "\n");

  // A missing file or a failing opener reports failure.
  EXPECT_FALSE(open_file_externally(&where, "missing.txt"));
  setenv("FAKE_OPENER_STATUS", "3", 1);
  EXPECT_FALSE(open_file_externally(&where, name.c_str()));
  EXPECT_FALSE(open_file_externally(nullptr, nullptr));
}

TEST_F(OpenExternallyTest, RelativeNameIsNotTakenForAnOption) {
  std::string cwd_saved(4096, '\0');
  ASSERT_NE(getcwd(cwd_saved.data(), cwd_saved.size()), nullptr);
  ASSERT_EQ(chdir(folder.c_str()), 0);
  std::ofstream("-help") << "x";
  bool opened = open_file_externally(nullptr, "-help");
  EXPECT_EQ(chdir(cwd_saved.c_str()), 0);
  ASSERT_TRUE(opened);
  EXPECT_EQ(read_file(log_path), "1\n./-help\n");
}

TEST_F(OpenExternallyTest, OnlyWebAndMailAddressesAreOpened) {
  struct CASE {
    const char *url;
    bool opened;
  } cases[] = {{"https://example.com/a b?x=1&y=$(id)", true},
               {"HTTP://example.com/", true},
               {"mailto:someone@example.com", true},
               {"file:///etc/passwd", false},
               {"--help", false},
               {"javascript:alert(1)", false},
               {"", false},
               {nullptr, false}};
  for (const CASE &c : cases) {
    std::remove(log_path.c_str());
    EXPECT_EQ(open_url_externally(c.url), c.opened) << (c.url ? c.url : "(null)");
    if (c.opened) {
      EXPECT_EQ(read_file(log_path), std::string("1\n") + c.url + "\n");
    } else {
      EXPECT_NE(access(log_path.c_str(), F_OK), 0);
    }
  }
}

TEST(ExecutablePath, SplitsFolderAndName) {
  char expected[4096];
  ssize_t length = readlink("/proc/self/exe", expected, sizeof(expected) - 1);
  ASSERT_GT(length, 0);
  expected[length] = 0;
  std::string full = expected;
  FOLDER folder;
  char name[256];
  ASSERT_TRUE(get_executable_path(&folder, name, sizeof(name)));
  EXPECT_EQ(std::string(folder.get_path()) + "/" + name, full);
  char short_name[4];
  ASSERT_TRUE(get_executable_path(nullptr, short_name, sizeof(short_name)));
  EXPECT_EQ(std::strlen(short_name), 3u);
}

}  // namespace
