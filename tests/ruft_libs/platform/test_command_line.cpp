#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "command_line.h"
#include "debug_tools/debug_stream.h"
#include "folder.h"
#include "platform_settings.h"
#include "timing_trace.h"

namespace {

std::string read_file(const std::string &path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each test runs with its own application folder (where "ruft_args.txt" is
// looked for) and its own home.
class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Forked children share this test's temporary folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    char pattern[] = "/tmp/varo_command_line_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    temp = pattern;
    setenv("HOME", temp.c_str(), 1);
    setenv("XDG_CONFIG_HOME", temp.c_str(), 1);
    setenv("XDG_DATA_HOME", temp.c_str(), 1);
    FOLDER app;
    ASSERT_TRUE(app.set_path(temp.c_str()));
    set_base_path(&app, "varo_test");
    output_path = temp + "/stdout.txt";
  }
  void TearDown() override {
    parse_command_line(0, nullptr, nullptr, nullptr);
    set_base_path(nullptr, nullptr);
    std::string command = "rm -rf '" + temp + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
  }

  void write_argument_file(const char *text) { std::ofstream(temp + "/ruft_args.txt") << text; }

  // Parses and returns the filtered arguments; out receives standard output.
  std::vector<std::string> parse(std::vector<const char *> args, std::string *out = nullptr) {
    std::vector<char *> argv;
    for (const char *arg : args) argv.push_back(const_cast<char *>(arg));
    argv.push_back(nullptr);
    int16 count = -1;
    char **vector = nullptr;
    ::testing::internal::CaptureStdout();
    parse_command_line(int(args.size()), argv.data(), &count, &vector);
    std::string printed = ::testing::internal::GetCapturedStdout();
    if (out) *out = printed;
    std::vector<std::string> result;
    for (int i = 0; i < count; i++) result.push_back(vector[i]);
    EXPECT_EQ(vector[count], nullptr);
    return result;
  }

  // Runs the parser in a child that must end with status -1; answers what it
  // printed.
  std::string parse_and_expect_exit(std::vector<const char *> args) {
    std::vector<char *> argv;
    for (const char *arg : args) argv.push_back(const_cast<char *>(arg));
    argv.push_back(nullptr);
    std::string path = output_path;
    EXPECT_EXIT(
        {
          if (std::freopen(path.c_str(), "w", stdout) == nullptr) std::_Exit(3);
          int16 count = 0;
          char **vector = nullptr;
          parse_command_line(int(args.size()), argv.data(), &count, &vector);
          std::fflush(stdout);
          std::_Exit(0);
        },
        ::testing::ExitedWithCode(255), "");
    return read_file(path);
  }

  std::string temp, output_path;
};

TEST_F(CommandLineTest, DropsDesktopArgumentsAndKeepsTheRestInOrder) {
  std::string out;
  std::vector<std::string> args = parse({"prog", "-psn_0_12345", "-NSDocumentRevisionsDebugMode", "YES", "-a",
                                         "-NSDocumentRevisionsDebugMode", "NO", "--RUFT-VARSZ-CONTINUE", "b",
                                         "YES", "-psn_1"},
                                        &out);
  EXPECT_EQ(args, (std::vector<std::string>{"prog", "-a", "NO", "b", "YES", "-psn_1"}));
  EXPECT_EQ(out.rfind("Standard Varible Sizes\n", 0), 0u);
  EXPECT_EQ(out.substr(out.size() - 3), ")\n\n");
}

TEST_F(CommandLineTest, ArgumentFileFollowsTheProcessArguments) {
  write_argument_file("--ruft-timing\n\n-foo\n");
  set_timing_output(false);
  std::string out;
  std::vector<std::string> args = parse({"prog", "x"}, &out);
  EXPECT_EQ(args, (std::vector<std::string>{"prog", "x", "-foo"}));
  EXPECT_EQ(out, "Enabling timing trace\n");
  EXPECT_TRUE(get_timing_output());

  // Every call rebuilds from scratch; shut-down frees and a later call works.
  EXPECT_EQ(parse({"prog"}), (std::vector<std::string>{"prog", "-foo"}));
  parse_command_line(0, nullptr, nullptr, nullptr);
  std::remove((temp + "/ruft_args.txt").c_str());
  EXPECT_EQ(parse({"prog"}), (std::vector<std::string>{"prog"}));
}

TEST_F(CommandLineTest, ContinuingOptionsPrintAndGoOn) {
  const char *saved = platform_settings.application_name;
  platform_settings.application_name = "Test App";
  struct CASE {
    const char *option;
    const char *start;
  } cases[] = {{"--ruft-version-continue", "Test App (64 bit) "},
               {"--ruft-info-continue", "Running a 64bit application\n\nApp:                        Test App\n"},
               {"--ruft-varsz-continue", "Standard Varible Sizes\n"},
               {"--ruft-echodebug=trace-7", ""}};
  for (const CASE &c : cases) {
    std::string out;
    EXPECT_EQ(parse({"prog", c.option, "z"}, &out), (std::vector<std::string>{"prog", "z"})) << c.option;
    EXPECT_EQ(out.rfind(c.start, 0), 0u) << c.option << ": " << out;
    if (c.start[0]) {
      EXPECT_EQ(out.substr(out.size() - 2), "\n\n") << c.option;
    }
  }
  platform_settings.application_name = saved;
  EXPECT_STREQ(get_debug_echo_id(), "trace-7");
  std::string info;
  parse({"prog", "--ruft-info-continue"}, &info);
  EXPECT_NE(info.find("\n\nComputer Name:           "), std::string::npos);
}

TEST_F(CommandLineTest, ShowAndLogChannelsByNumberOrAll) {
  int16 count = DEBUG_STREAM::get_channel_count();
  ASSERT_GT(count, 1);
  DEBUG_STREAM *last = DEBUG_STREAM::get_channel(int16(count - 1));
  ASSERT_NE(last, nullptr);
  last->set_flags(0);
  std::string number = std::to_string(count - 1);
  std::string log_option = "--ruft-logdebug=" + number;
  std::string show_option = "--ruft-SHOWDEBUG=" + number;
  std::string out;
  parse({"prog", log_option.c_str(), show_option.c_str()}, &out);
  EXPECT_EQ(out, "Logging debug channel " + number + "\nEnabling debug channel " + number + "\n");
  EXPECT_EQ(last->get_flags(), DSF_LOG_TO_FILE | DSF_WRITE_TO_CONSOLE);
  EXPECT_EQ(DSF_LOG_TO_FILE, 0xAC);

  for (int16 i = 0; i < count; i++) DEBUG_STREAM::get_channel(i)->set_flags(0);
  parse({"prog", "--ruft-showdebug=all"}, &out);
  EXPECT_EQ(out, "Enabling all " + std::to_string(count) + " debug channels\n");
  for (int16 i = 0; i < count; i++) EXPECT_EQ(DEBUG_STREAM::get_channel(i)->get_flags(), DSF_WRITE_TO_CONSOLE);
  parse({"prog", "--ruft-logdebug=all"}, &out);
  EXPECT_EQ(out, "Logging all " + std::to_string(count) + " debug channels\n");
  for (int16 i = 0; i < count; i++) DEBUG_STREAM::get_channel(i)->set_flags(0);
}

TEST_F(CommandLineTest, UnknownOptionShowsTheUsageAndEnds) {
  std::string out = parse_and_expect_exit({"prog", "--rufty"});
  std::string usage = get_command_line_usage_text("prog");
  EXPECT_EQ(out, "ERROR: Command line option \"--rufty\" is not known\n\n" + usage);
  EXPECT_EQ(usage.rfind("usage: prog [--ruft | --ruft-listdebug | --ruft-showdebug=x | --ruft-varsz | "
                        "--ruft-varsz-continue | --ruft-info | --ruft-info-continue ]\n\n"
                        "  --ruft                  - show usage and exit\n"
                        "  --ruft-listdebug        - list debug channels\n",
                        0),
            0u);
  EXPECT_NE(usage.find("  --ruft-version-continue - show version info and continue\n"
                       "  --ruft-timing           - show timing trace\n\n"
                       "NOTE: Command line args can be specified one per line in the file ruft_args.txt "
                       "located next to the application file.\n\n"),
            std::string::npos);
  EXPECT_EQ(parse_and_expect_exit({"prog", "--RUFT"}), usage);
}

TEST_F(CommandLineTest, EndingOptions) {
  std::string out = parse_and_expect_exit({"prog", "--ruft-showdebug=999"});
  EXPECT_EQ(out, "Enabling debug channel 999\nERROR: Stream 999 was not found\n\n");

  out = parse_and_expect_exit({"prog", "--ruft-listdebug"});
  EXPECT_EQ(out.rfind("ID   Name\n--------------------\n\n", 0), 0u);
  EXPECT_NE(out.find("\n 0   " + std::string(DEBUG_STREAM::get_channel(0)->get_name()) + "\n"), std::string::npos);
  EXPECT_EQ(out.substr(out.size() - 2), "\n\n");

  out = parse_and_expect_exit({"prog", "--ruft-varsz"});
  EXPECT_EQ(out.rfind("Standard Varible Sizes\n", 0), 0u);

  // An ending option in the argument file ends the program as well.
  write_argument_file("--ruft-version\n");
  out = parse_and_expect_exit({"prog"});
  EXPECT_NE(out.find(" (64 bit) "), std::string::npos);
}

}  // namespace
