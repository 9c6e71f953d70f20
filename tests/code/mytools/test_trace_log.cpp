// Trace log, folder walking, path texts, delimited fields and text tools.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "debug_tools/debug_stream.h"
#include "folder.h"
#include "ptrarray.h"
#include "thread_pool.h"
#include "trace_log.h"

namespace {

namespace fs = std::filesystem;

// One home for the whole run (the platform keeps the home folder it first
// sees); each test works in its own folder below it.
const std::string& run_home() {
  static const std::string home = [] {
    char pattern[] = "/tmp/varo_trace_XXXXXX";
    const char* made = mkdtemp(pattern);
    std::string path = made ? made : "/tmp";
    setenv("HOME", path.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (path + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (path + "/data").c_str(), 1);
    return path;
  }();
  return home;
}

const char* about_text() { return "ABOUT TEXT"; }

class TraceLog : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/XXXXXX";
    std::string base = run_home() + pattern;
    ASSERT_NE(mkdtemp(base.data()), nullptr);
    temp = base;
    reset_trace_state();
    trace_stream = nullptr;
    gs_trace_mode = false;
    trace_only_in_trace_mode = false;
    trace_console_echo = false;
    set_trace_about_text_function(about_text);
  }
  void TearDown() override {
    trace_stream = nullptr;
    gs_trace_mode = false;
    trace_only_in_trace_mode = false;
    trace_console_echo = false;
    global_thread_pool = nullptr;
    std::error_code ignored;
    fs::remove_all(temp, ignored);
  }

  FOLDER folder_at(const std::string& path) {
    FOLDER folder;
    EXPECT_TRUE(folder.set_path(path.c_str())) << path;
    return folder;
  }

  std::string temp;
};

TEST_F(TraceLog, EarlyLinesWaitAndFollowTheAboutText) {
  EXPECT_EQ(log_trace("startup", "first line  "), 0);
  EXPECT_EQ(log_trace(nullptr, "second", "x", nullptr, "y"), 0);
  EXPECT_STREQ(get_pending_trace_text().c_str(), "startup: first line\nsecond x y\n");

  DEBUG_STREAM stream("kit trace test", DSF_WRITE_TO_CONSOLE, false);
  trace_stream = &stream;
  testing::internal::CaptureStdout();
  EXPECT_EQ(log_trace("now", "third"), 0);
  log_trace("now", "fourth");
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "ABOUT TEXT\nstartup: first line\nsecond x y\nnow: third\nnow: fourth\n");
  EXPECT_STREQ(get_pending_trace_text().c_str(), "");
}

TEST_F(TraceLog, TraceModeDecidesOnceStartUpHasReadItsSettings) {
  DEBUG_STREAM stream("kit trace mode", DSF_WRITE_TO_CONSOLE, false);
  trace_stream = &stream;
  struct CASE {
    bool trace_mode, only_in_trace_mode;
    const char* text;
    int result;
    const char* output;
  } cases[] = {
      {false, false, "during start-up", 0, "ABOUT TEXT\nduring start-up\n"},
      {false, true, "after start-up", 0, ""},
      {true, true, "in trace mode", 0, "in trace mode\n"},
      {true, true, nullptr, 1, ""},
      {true, true, "", 1, ""},
      {false, false, nullptr, 0, ""},
  };
  for (const CASE& c : cases) {
    gs_trace_mode = c.trace_mode;
    trace_only_in_trace_mode = c.only_in_trace_mode;
    testing::internal::CaptureStdout();
    EXPECT_EQ(log_trace(nullptr, c.text), c.result) << (c.text ? c.text : "null");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.output);
  }
}

TEST_F(TraceLog, LinesCarryDateWhereAndGoToTheGivenStream) {
  THREAD_POOL pool;
  global_thread_pool = &pool;
  DEBUG_STREAM main_stream("kit main", DSF_WRITE_TO_CONSOLE, false);
  DEBUG_STREAM silent("kit silent", 0, false);
  trace_stream = &main_stream;

  testing::internal::CaptureStdout();
  log_trace("APP::step", "text", "e1", nullptr, "e3", nullptr, nullptr, nullptr, "e7");
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(std::regex_match(
      out, std::regex("ABOUT TEXT\n\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d APP::step: text e1 "
                      "e3 e7\n")))
      << out;

  // A channel with every output off writes nothing; later lines still come out.
  log_trace(nullptr, "quiet", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
            &silent);
  DEBUG_STREAM other("kit other", DSF_WRITE_TO_CONSOLE, false);
  testing::internal::CaptureStdout();
  log_trace(nullptr, "elsewhere", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
            &other);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "elsewhere\n");
  global_thread_pool = nullptr;
}

TEST_F(TraceLog, LinesFromManyThreadsStayWhole) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t] {
      const std::string name = "thread" + std::to_string(t);
      for (int i = 0; i < 250; ++i) log_trace(nullptr, name.c_str(), std::to_string(i).c_str());
    });
  for (std::thread& thread : threads) thread.join();
  std::istringstream lines(get_pending_trace_text().c_str());
  std::string line;
  int count = 0;
  const std::regex whole("thread[0-3] \\d+");
  while (std::getline(lines, line)) {
    ++count;
    EXPECT_TRUE(std::regex_match(line, whole)) << line;
  }
  EXPECT_EQ(count, 1000);
}

TEST_F(TraceLog, DebugPrintWritesRawText) {
  DEBUG_STREAM stream("kit print", DSF_WRITE_TO_CONSOLE, false);
  trace_stream = &stream;
  testing::internal::CaptureStdout();
  debug_print("not in trace mode");
  gs_trace_mode = true;
  debug_print("a");
  trace_console_echo = true;
  debug_print("b");
  debug_print(nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "abb");  // no newlines, stream + echo
}

TEST_F(TraceLog, FatalErrorEndsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(fatal_error("stop now"), testing::ExitedWithCode(255), "");
}

TEST_F(TraceLog, AbsolutePathsAreReachedOrCreated) {
  FOLDER folder;
  EXPECT_TRUE(goto_absolute_path(temp.c_str(), &folder, false));
  EXPECT_EQ(std::string(folder.get_path()), temp);

  const std::string deep = temp + "/made/here";
  EXPECT_TRUE(goto_absolute_path(deep.c_str(), &folder, true));
  EXPECT_EQ(std::string(folder.get_path()), deep);
  EXPECT_TRUE(fs::is_directory(deep));

  const std::string rooted = "File System:" + temp + "/rooted";
  EXPECT_TRUE(goto_absolute_path(rooted.c_str(), &folder, true));
  EXPECT_EQ(std::string(folder.get_path()), temp + "/rooted");

  // A path that cannot be reached leaves the folder at $MYAPP.
  fs::create_directories(temp + "/myapp");
  ASSERT_TRUE(register_path_alias("$MYAPP", folder_at(temp + "/myapp")));
  EXPECT_FALSE(goto_absolute_path((temp + "/missing/deeper").c_str(), &folder, false));
  EXPECT_EQ(std::string(folder.get_path()), temp + "/myapp");
  EXPECT_FALSE(fs::exists(temp + "/missing"));

  EXPECT_FALSE(goto_absolute_path("", &folder, false));
  EXPECT_FALSE(goto_absolute_path(nullptr, &folder, false));
}

TEST_F(TraceLog, RelativeWalksMoveUpDownAndGoOnAfterAFailure) {
  fs::create_directories(temp + "/a/b");
  fs::create_directories(temp + "/c");
  struct CASE {
    const char* path;
    bool result;
    const char* end;  // below temp
  } cases[] = {
      {"./a/b", true, "/a/b"},   {"/a/../c", true, "/c"},     {"\\a\\b\\", true, "/a/b"},
      {"a/missing/b", false, "/a/b"}, {"", true, ""},        {"./././c", true, "/c"},
  };
  for (const CASE& c : cases) {
    FOLDER folder = folder_at(temp);
    EXPECT_EQ(goto_relative_path(&folder, c.path), c.result) << c.path;
    EXPECT_EQ(std::string(folder.get_path()), temp + c.end) << c.path;
  }
  FOLDER folder = folder_at(temp);
  EXPECT_FALSE(goto_relative_path(&folder, nullptr));

  // split_path walks into the directory part.
  RUFT_STRING name, extension;
  split_path("a/b/report.final.html", &folder, &name, &extension);
  EXPECT_EQ(std::string(folder.get_path()), temp + "/a/b");
  EXPECT_STREQ(name.c_str(), "report.final.html");
  EXPECT_STREQ(extension.c_str(), "html");
}

TEST_F(TraceLog, CreatedPathsStayInsideTheStartFolder) {
  fs::create_directories(temp + "/target");
  FOLDER folder = folder_at(temp + "/target");
  EXPECT_TRUE(create_relative_path(&folder, "/x/y/z"));
  EXPECT_EQ(std::string(folder.get_path()), temp + "/target/x/y/z");

  folder = folder_at(temp + "/target");
  EXPECT_FALSE(create_relative_path(&folder, "x/../../evil"));
  EXPECT_FALSE(fs::exists(temp + "/evil"));
  EXPECT_FALSE(create_relative_path(nullptr, "x"));
}

TEST_F(TraceLog, PathTextsSplitIntoFolderNameAndExtension) {
  RUFT_STRING out;
  get_file_name_of_path(&out, "a/b/report.html");
  EXPECT_STREQ(out.c_str(), "report");
  get_file_name_of_path(&out, "C:\\dir\\x.tar.gz");
  EXPECT_STREQ(out.c_str(), "x.tar");
  get_file_name_of_path(&out, nullptr);
  EXPECT_STREQ(out.c_str(), "");

  EXPECT_STREQ(get_file_extension_ptr("archive.tar.gz"), "gz");
  EXPECT_STREQ(get_file_extension_ptr("no_extension"), "");
  EXPECT_STREQ(get_file_extension_ptr("dir.d/file"), "");
  EXPECT_EQ(get_file_extension_ptr(nullptr), nullptr);

  EXPECT_STREQ(get_last_dot_ptr("a/b\\c.txt"), "c.txt");
  EXPECT_STREQ(get_last_dot_ptr("plain"), "plain");
  EXPECT_EQ(get_last_dot_ptr(static_cast<const char*>(nullptr)), nullptr);

  EXPECT_STREQ(get_directory_part("a/b/c.txt"), "a/b/");
  EXPECT_STREQ(get_directory_part("c.txt"), "");
  EXPECT_EQ(get_directory_part(nullptr), nullptr);
  EXPECT_STREQ(get_directory_of_path("a/b/c.txt"), "a/b");
  EXPECT_STREQ(get_directory_of_path("c.txt"), "");
  EXPECT_STREQ(get_file_name_ptr("a\\b/c"), "c");

  // A separator-like byte inside an escape run is no separator: runs hold
  // commas and hex digits, so a '.' or '/' cannot occur there, but the marker
  // toggling must not hide later separators.
  EXPECT_STREQ(get_file_extension_ptr("n\x01,0101\x01me.txt"), "txt");
  EXPECT_STREQ(get_directory_part("d\x01,4e2d\x01/f.txt"), "d\x01,4e2d\x01/");
}

TEST_F(TraceLog, DelimitedFieldsFollowTheImportRules) {
  struct CASE {
    const char* text;
    int index;
    bool result;
    const char* field;
  } cases[] = {
      {"a,\"b\",c", 1, true, "b"},   {"a,\"b\",c", 5, true, "c"},
      {"a,\"b\",c", 0, true, "a"},   {"abc", 0, true, "abc"},
      {"abc", 1, false, ""},         {"a,,c", 1, false, ""},
      {"a,\"\",c", 1, false, ""},    {"a,b,", 2, false, ""},
      {"x\x01,0101\x01y,z", 0, true, "x\x01,0101\x01y"},
      {"x\x01,0101\x01y,z", 1, true, "z"},
  };
  for (const CASE& c : cases) {
    RUFT_STRING out("stale");
    EXPECT_EQ(get_delimited_field(c.index, RUFT_STRING(c.text), &out, ","), c.result)
        << c.text << " " << c.index;
    EXPECT_STREQ(out.c_str(), c.field) << c.text << " " << c.index;
  }
  EXPECT_EQ(get_delimited_int(1, RUFT_STRING("1;22;333"), ";"), 22);
  EXPECT_EQ(get_delimited_long(2, RUFT_STRING("1;22;4000000000"), ";"), 4000000000L);
  EXPECT_DOUBLE_EQ(get_delimited_double(1, RUFT_STRING("1.5,2.25"), ","), 2.25);
  EXPECT_EQ(get_delimited_int(1, RUFT_STRING("7"), ","), 0);
}

TEST_F(TraceLog, SplitStringKeepsInnerEmptyPieces) {
  auto pieces = [](const char* text, const char* delimiter) {
    PTRARRAY list;
    split_string(text, delimiter, &list);
    std::vector<std::string> out;
    for (int i = 0; i < list.count; ++i)
      out.push_back(static_cast<RUFT_STRING*>(list.get(i))->c_str());
    return out;  // the list deletes its strings
  };
  EXPECT_EQ(pieces("a;;b;", ";"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(pieces(";a", ";"), (std::vector<std::string>{"", "a"}));
  EXPECT_EQ(pieces("x\x01,0101\x01y,z", ","), (std::vector<std::string>{"x\x01,0101\x01y", "z"}));
  EXPECT_TRUE(pieces(nullptr, ";").empty());
  EXPECT_TRUE(pieces("a;b", nullptr).empty());
}

TEST_F(TraceLog, CharacterClasses) {
  EXPECT_TRUE(is_digits_text("0123"));
  EXPECT_TRUE(is_digits_text("\x01,0661\x01" "12"));
  EXPECT_FALSE(is_digits_text("12a"));
  EXPECT_FALSE(is_digits_text(""));
  EXPECT_FALSE(is_digits_text(nullptr));
  EXPECT_TRUE(is_hex_text("0aF9"));
  EXPECT_FALSE(is_hex_text("0x1"));
  EXPECT_FALSE(is_hex_text("\x01"));
  EXPECT_FALSE(is_hex_text(""));
  for (const char* yes : {"a", "Z", "5", "_"}) EXPECT_TRUE(is_word_character(yes)) << yes;
  for (const char* no : {"-", " ", "", "\xe9"}) EXPECT_FALSE(is_word_character(no)) << no;
  EXPECT_FALSE(is_word_character(nullptr));
}

TEST_F(TraceLog, RatingsAreDrawnFromTheWeightedBand) {
  for (int i = 0; i < 200; ++i) {
    double weights[20] = {};
    weights[3] = 1.0;
    const int rating = pick_rating_from_weights(weights);
    ASSERT_GE(rating, 31);
    ASSERT_LE(rating, 40);
    ASSERT_DOUBLE_EQ(weights[3], 100.0);  // scaled in place
  }
  bool seen_low = false, seen_high = false;
  for (int i = 0; i < 400; ++i) {
    double weights[20] = {};
    weights[0] = 0.5;
    weights[19] = 0.5;
    const int rating = pick_rating_from_weights(weights);
    ASSERT_TRUE((rating >= 1 && rating <= 10) || (rating >= 191 && rating <= 200)) << rating;
    seen_low |= rating <= 10;
    seen_high |= rating > 190;
  }
  EXPECT_TRUE(seen_low && seen_high);
  double none[20] = {};
  const int rating = pick_rating_from_weights(none);
  EXPECT_TRUE(rating >= 1 && rating <= 10);
}

int ten_pixels_per_character(WM_STYLE_SET*, const char* text) {
  return 10 * get_text_length(text, TEXT_ENCODING_INTERNAL);
}

TEST_F(TraceLog, TextsAreFittedToAWidth) {
  set_text_width_function(nullptr);
  RUFT_STRING text("<Babe Ruth:p123> hits\nhome run");
  fit_text_to_width(&text, nullptr, 10);  // nothing measures: only the tags go
  EXPECT_STREQ(text.c_str(), "Babe Ruth hits home run");

  set_text_width_function(ten_pixels_per_character);
  struct CASE {
    const char* text;
    int width;
    const char* fitted;
  } cases[] = {
      {"Note: no tag", 1000, "Note: no tag"},
      {"abcdefghij", 100, "abcdefghij"},
      {"abcdefghij", 60, "ab..."},
      {"abcdefghij", 0, "..."},
      {"abc\x01,4e2d,4e2e\x01", 45, "a..."},  // escape runs count as characters
  };
  for (const CASE& c : cases) {
    RUFT_STRING s(c.text);
    fit_text_to_width(&s, nullptr, c.width);
    EXPECT_STREQ(s.c_str(), c.fitted) << c.text << " " << c.width;
  }
  set_text_width_function(nullptr);
}

}  // namespace
