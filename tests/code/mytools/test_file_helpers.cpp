// File-name cleaning, extensions, path texts, file information, data files
// opened with retries and whole text files.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data_file.h"
#include "file_helpers.h"
#include "folder.h"

namespace {

namespace fs = std::filesystem;

std::string cleaned(const char* text, bool blanks, bool lower) {
  RUFT_STRING s(text);
  const int n = make_valid_file_name(&s, blanks, lower);
  EXPECT_EQ(n, static_cast<int>(std::strlen(s.c_str())));
  return s.c_str();
}

TEST(FileHelpers, ValidFileNames) {
  EXPECT_EQ(cleaned("  My League: East/West  ", true, true), "my_league__east_west");
  EXPECT_EQ(cleaned("A \"b\" 'c' *?<>|&,\\d", false, false), "A _b_ _c_ ________d");
  EXPECT_EQ(cleaned("Tab\there\r\n", false, false), "Tab_here");
  EXPECT_EQ(cleaned("\xC4RGER", false, true), "\xE4rger");  // Latin-1 lower case
  // Escape runs keep their commas and letters.
  EXPECT_EQ(cleaned("X\x01,0141\x01 Y", true, true), "x\x01,0141\x01_y");

  RUFT_STRING dots("...");
  make_valid_file_name_without_dots(&dots);
  EXPECT_STREQ(dots.c_str(), "");
  RUFT_STRING name(" v1.2 Final ");
  make_valid_file_name_without_dots(&name);
  EXPECT_STREQ(name.c_str(), "v12_final");
}

TEST(FileHelpers, ExtensionsAndPictures) {
  struct CASE {
    const char* path;
    const char* without;
    const char* with;
  } cases[] = {{"a/b/report.html", "html", ".html"},
               {"archive.tar.gz", "gz", ".gz"},
               {"my.folder/file", "folder/file", ".folder/file"},
               {"noext", "", ""},
               {nullptr, "", ""}};
  for (const CASE& c : cases) {
    RUFT_STRING out("stale");
    get_file_extension(c.path, &out, false);
    EXPECT_STREQ(out.c_str(), c.without);
    get_file_extension(c.path, &out, true);
    EXPECT_STREQ(out.c_str(), c.with);
  }
  EXPECT_TRUE(is_image_file_name("face.JPEG"));
  EXPECT_TRUE(is_image_file_name("x.bmp"));
  EXPECT_FALSE(is_image_file_name(".png"));
  EXPECT_FALSE(is_image_file_name("notes.txt"));
  EXPECT_FALSE(is_image_file_name("png"));
  EXPECT_FALSE(is_image_file_name(nullptr));
}

TEST(FileHelpers, PathTexts) {
  struct APPEND {
    const char* path;
    const char* name;
    bool trailing;
    const char* expected;
  } appends[] = {{"", "a", false, "a"},
                 {" /base ", "sub", true, "/base/sub/"},
                 {"/base/", "sub/", true, "/base/sub/"},
                 {"c:\\games", "x\\y", false, "c:/games/x/y"},
                 {"/a", "//b", false, "/a//b"}};  // "///" keeps two
  for (const APPEND& a : appends) {
    RUFT_STRING path(a.path);
    append_path_component(&path, a.name, a.trailing);
    EXPECT_STREQ(path.c_str(), a.expected) << a.path << " + " << a.name;
  }
  RUFT_STRING unchanged("/x");
  append_path_component(&unchanged, nullptr, true);
  EXPECT_STREQ(unchanged.c_str(), "/x");

  EXPECT_STREQ(make_nested_folder_path("1234567")->c_str(), "123/456/7");
  EXPECT_STREQ(make_nested_folder_path("123456.png")->c_str(), "123/456/");
  EXPECT_STREQ(make_nested_folder_path(nullptr)->c_str(), "");
}

TEST(FileHelpers, ShortenPath) {
  const char* path = "/home/user/games/varo/saved_games/league.lg/world.dat";
  EXPECT_STREQ(shorten_path(path, 200)->c_str(), path);
  EXPECT_STREQ(shorten_path("/a/bb", 2)->c_str(), "/a/bb");  // fewer than three '/'
  EXPECT_STREQ(shorten_path(nullptr, 10)->c_str(), "");
  // Middle components go first, merged into one "...".
  EXPECT_STREQ(shorten_path(path, 40)->c_str(), "/home/user/.../league.lg/world.dat");
  const std::string tight = shorten_path(path, 20)->c_str();
  EXPECT_LE(tight.size(), 30u);
  EXPECT_NE(tight.find("..."), std::string::npos);
  EXPECT_EQ(tight.substr(tight.size() - 10), "/world.dat");
}

class FileHelpersFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/varo_fh_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    ASSERT_TRUE(folder.set_path(root.c_str()));
    utility_services = UTILITY_SERVICES{};
    utility_services.error_box = [](const char* text) { error_texts().push_back(text); };
    utility_services.silent_error = [](const char* text) { silent_texts().push_back(text); };
    error_texts().clear();
    silent_texts().clear();
  }
  void TearDown() override {
    utility_services = UTILITY_SERVICES{};
    fs::remove_all(root);
  }
  static std::vector<std::string>& error_texts() {
    static std::vector<std::string> texts;
    return texts;
  }
  static std::vector<std::string>& silent_texts() {
    static std::vector<std::string> texts;
    return texts;
  }

  fs::path root;
  FOLDER folder;
};

TEST_F(FileHelpersFolder, RelativePathTexts) {
  fs::create_directories(root / "a" / "b");
  FOLDER below(folder), parent(folder);
  ASSERT_TRUE(below.move_down("a") && below.move_down("b"));
  ASSERT_TRUE(parent.move_up());
  RUFT_STRING out;
  get_relative_path_text(&folder, &below, &out);
  EXPECT_STREQ(out.c_str(), "a/b");
  get_relative_path_text(&folder, &parent, &out);
  EXPECT_STREQ(out.c_str(), "..");
  get_relative_path_text(&folder, &folder, &out);
  EXPECT_STREQ(out.c_str(), ".");
  get_relative_path_text(&below, &folder, &out);
  EXPECT_STREQ(out.c_str(), "../..");
}

TEST_F(FileHelpersFolder, FileInformation) {
  { std::ofstream(root / "f.bin") << "12345"; }
  // 5 January 2020, 14:30:09 UTC.
  const auto stamp = std::chrono::sys_seconds(std::chrono::seconds(1578234609));
  fs::last_write_time(root / "f.bin", std::chrono::file_clock::from_sys(stamp));
  unsigned size = 0;
  int time = 0;
  EXPECT_TRUE(get_file_size("f.bin", &folder, &size));
  EXPECT_EQ(size, 5u);
  EXPECT_TRUE(get_file_modification_time("f.bin", &folder, &time));
  EXPECT_EQ(time, 1578234609);
  EXPECT_FALSE(get_file_size("missing", &folder, &size));
  EXPECT_FALSE(get_file_size("", &folder, &size));
  EXPECT_FALSE(get_file_modification_time(nullptr, &folder, &time));
}

TEST_F(FileHelpersFolder, OpenDataFileSavely) {
  // Reading a missing file: null at once, nothing shown.
  EXPECT_EQ(open_data_file_savely(&folder, "missing.dat", DATA_FILE_READ, false), nullptr);
  EXPECT_TRUE(error_texts().empty());
  EXPECT_TRUE(silent_texts().empty());

  DATA_FILE* file = open_data_file_savely(&folder, "new.dat", DATA_FILE_WRITE, false);
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(file->put_32bit(int32(7)));
  close_data_file(file);
  file = open_data_file_savely(&folder, "new.dat", DATA_FILE_READ_WRITE, false);
  ASSERT_NE(file, nullptr);
  file->seek(0);  // the platform's read-write files need a seek before the first read
  int32 value = 0;
  EXPECT_TRUE(file->get_32bit(value));
  EXPECT_EQ(value, 7);
  close_data_file(file);

  // A file that can never be opened (its name is a folder): retries, then
  // one error to the trace (quiet) or to the error box.
  fs::create_directories(root / "blocked");
  EXPECT_EQ(open_data_file_savely(&folder, "blocked", DATA_FILE_WRITE, true), nullptr);
  ASSERT_EQ(silent_texts().size(), 1u);
  EXPECT_NE(silent_texts()[0].find("open_data_file_savely - could not open file '"), std::string::npos);
  EXPECT_NE(silent_texts()[0].find("/blocked'"), std::string::npos);
  EXPECT_TRUE(error_texts().empty());
  EXPECT_TRUE(fs::is_directory(root / "blocked"));
}

TEST_F(FileHelpersFolder, WholeTextFiles) {
  const std::string long_line(6000, 'j');
  ASSERT_TRUE(write_text_file(&folder, "t.txt", ("first\n\n" + long_line + "\nlast").c_str()));
  ASSERT_TRUE(read_text_file(&folder, "t.txt"));
  EXPECT_EQ(std::string(get_text_file_buffer().c_str()), "first\n\n" + long_line + "\nlast\n");

  EXPECT_FALSE(read_text_file(&folder, "missing.txt"));
  EXPECT_STREQ(get_text_file_buffer().c_str(), "");
  EXPECT_FALSE(read_text_file(&folder, nullptr));
  EXPECT_FALSE(write_text_file(&folder, nullptr, "x"));
  EXPECT_FALSE(write_text_file(&folder, "x.txt", nullptr));
  EXPECT_FALSE(write_text_file(&folder, "no/such/folder.txt", "x"));
}

}  // namespace
