// Folder file operations: scans and their match modes, file lists, file
// information, copying, moving, removing trees and unique names.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "folder.h"
#include "folder_ops.h"
#include "support/temp_folder_test.h"

namespace fs = std::filesystem;

namespace {

class FolderOpsTest : public TEMP_FOLDER_TEST {
protected:
    FolderOpsTest() : TEMP_FOLDER_TEST("varo_fops_") {}

    std::vector<std::string> scan(const char* pattern, int mode, bool hidden = false,
                                  bool apply_to_folders = false)
    {
        std::vector<std::string> names;
        FOLDER_SCAN* s = folder.start_scan(pattern, hidden, mode, apply_to_folders);
        FOLDER_ENTRY entry;
        while (s != nullptr && s->get_next(entry))
            names.push_back(entry.name);
        FOLDER_SCAN::end_scan(s);
        return names;
    }
};

using NAMES = std::vector<std::string>;

TEST_F(FolderOpsTest, ScanMatchModes)
{
    for (const char* name : {"Notes.TXT", "notes.txt", "readme.md", ".notes.txt"})
        put(name, "x");
    fs::create_directory(root + "/notes");
    struct CASE {
        const char* pattern;
        int mode;
        NAMES expected;
    } cases[] = {
        {nullptr, 0, {"Notes.TXT", "notes", "notes.txt", "readme.md"}},
        {".txt", FOLDER_MATCH_ENDS, {"notes", "notes.txt"}},  // folders pass unless asked
        {".txt", FOLDER_MATCH_ENDS_NOCASE, {"Notes.TXT", "notes", "notes.txt"}},
        {"notes", FOLDER_MATCH_STARTS, {"notes", "notes.txt"}},
        {"NOTES", FOLDER_MATCH_STARTS_NOCASE, {"Notes.TXT", "notes", "notes.txt"}},
        {"me", FOLDER_MATCH_CONTAINS, {"notes", "readme.md"}},
        {"T", FOLDER_MATCH_CONTAINS, {"Notes.TXT", "notes"}},
        {"s.T", FOLDER_MATCH_CONTAINS_NOCASE, {"Notes.TXT", "notes", "notes.txt"}},
        {"notes.txt", FOLDER_MATCH_EQUALS, {"notes", "notes.txt"}},
        {"notes.txt", FOLDER_MATCH_EQUALS_NOCASE, {"Notes.TXT", "notes", "notes.txt"}},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(scan(c.pattern, c.mode), c.expected) << (c.pattern ? c.pattern : "") << c.mode;

    EXPECT_EQ(scan(".txt", FOLDER_MATCH_ENDS, false, true), NAMES({"notes.txt"}));
    // Hidden names only when asked for, pattern or not.
    EXPECT_EQ(scan("notes.txt", FOLDER_MATCH_ENDS, true, true),
              NAMES({".notes.txt", "notes.txt"}));
}

TEST_F(FolderOpsTest, ScanEntriesCarryTheirInformation)
{
    put("data.bin", std::string(3000, 'x'));
    chmod((root + "/data.bin").c_str(), 0640);
    put("caf\xC3\xA9.txt", "");  // UTF-8 on disk, internal encoding in the entry
    FOLDER_SCAN* s = folder.start_scan(nullptr, false, 0, false);
    ASSERT_NE(s, nullptr);
    FOLDER_ENTRY entry;
    ASSERT_TRUE(s->get_next(entry));
    EXPECT_STREQ(entry.name, "caf\xE9.txt");
    ASSERT_TRUE(s->get_next(entry));
    EXPECT_STREQ(entry.name, "data.bin");
    EXPECT_EQ(entry.size, 3000u);
    EXPECT_EQ(entry.permissions, 0600u);
    EXPECT_FALSE(entry.is_folder);
    EXPECT_TRUE(entry.folder.is_same_folder(folder));
    EXPECT_GT(entry.modified, 1600000000u);
    EXPECT_FALSE(s->get_next(entry));
    FOLDER_SCAN::end_scan(s);

    ASSERT_TRUE(folder.move_down("empty", true));
    EXPECT_EQ(folder.start_scan(nullptr, true, 0, false), nullptr);
}

TEST_F(FolderOpsTest, FileListsOfFilesOrFoldersAndAppending)
{
    for (const char* name : {"a.txt", "b.txt", "c.png"})
        put(name, "x");
    chmod((root + "/b.txt").c_str(), 0444);
    fs::create_directory(root + "/dir1");
    fs::create_directory(root + "/dir2");

    FOLDER_FILE_INFO* list = nullptr;
    int32 count = 0;
    folder.get_file_list(false, false, false, list, count, ".txt", FOLDER_MATCH_ENDS, 1, 0);
    ASSERT_EQ(count, 2);
    EXPECT_STREQ(list[0].name, "a.txt");
    EXPECT_STREQ(list[1].name, "b.txt");
    EXPECT_FALSE(list[0].read_only);
    EXPECT_TRUE(list[1].read_only);
    EXPECT_TRUE(list[1].folder.is_same_folder(folder));

    folder.get_file_list(true, false, true, list, count);
    ASSERT_EQ(count, 4);
    EXPECT_STREQ(list[0].name, "a.txt");  // the earlier records stay in front
    EXPECT_STREQ(list[2].name, "dir1");
    EXPECT_STREQ(list[3].name, "dir2");
    EXPECT_TRUE(list[3].is_folder);

    folder.get_file_list(false, false, false, list, count, "png", FOLDER_MATCH_ENDS);
    ASSERT_EQ(count, 1);
    EXPECT_STREQ(list[0].name, "c.png");
    FOLDER::free_file_list(list);
    EXPECT_EQ(list, nullptr);
}

TEST_F(FolderOpsTest, FileInfoAndSizeTexts)
{
    put(".hidden", "abc");
    FILE_INFO info;
    ASSERT_TRUE(folder.get_file_info(".hidden", info));
    EXPECT_TRUE(info.hidden);
    EXPECT_FALSE(info.is_folder);
    EXPECT_EQ(info.size, 3u);
    EXPECT_FALSE(folder.get_file_info("absent", info));

    struct CASE {
        uint32 size;
        const char* text;
    } cases[] = {
        {0, "0.0 b"},           {1024, "1024.0 b"},      {1025, "1.0 k"},
        {1048576, "1024.0 k"},  {1048577, "1.0 M"},      {1073741825u, "1.0 G"},
        {3221225472u, "3.0 G"},
    };
    for (const CASE& c : cases) {
        info.size = c.size;
        EXPECT_STREQ(info.get_size_text(), c.text) << c.size;
    }
}

TEST_F(FolderOpsTest, OpeningFiles)
{
    EXPECT_EQ(folder.open_file("absent.bin", "rb"), nullptr);
    FILE* f = folder.open_file("absent.bin", "r+b");  // created
    ASSERT_NE(f, nullptr);
    int fd = duplicate_file_handle(f);
    EXPECT_GE(fd, 0);
    close(fd);
    close_file(f);
    EXPECT_TRUE(folder.file_exists("absent.bin"));
    EXPECT_EQ(folder.open_file("", "rb"), nullptr);
    EXPECT_EQ(folder.open_file("x", nullptr), nullptr);
    EXPECT_EQ(duplicate_file_handle(nullptr), -1);

    EXPECT_FALSE(folder.file_exists("nothing"));
    EXPECT_TRUE(folder.file_exists("nothing", 1));
    EXPECT_FALSE(folder.file_exists(nullptr));
    fs::create_directory(root + "/dir");
    EXPECT_FALSE(folder.file_exists("dir"));  // a folder is not a file
}

TEST_F(FolderOpsTest, CopyMoveDeleteAndModes)
{
    put("src.txt", "payload");
    FOLDER target = folder;
    ASSERT_TRUE(target.move_down("target", true));

    EXPECT_FALSE(folder.copy_file("src.txt", target, nullptr));
    EXPECT_FALSE(folder.copy_file(nullptr, target, "x"));
    put("target/dst.txt", "old contents that are longer");
    EXPECT_TRUE(folder.copy_file("src.txt", target, "dst.txt"));
    EXPECT_EQ(get("target/dst.txt"), "payload");
    EXPECT_TRUE(folder.copy_file("src.txt", folder, "src.txt"));  // onto itself: kept
    EXPECT_EQ(get("src.txt"), "payload");
    EXPECT_FALSE(folder.copy_file("absent", target, "y"));
    EXPECT_FALSE(target.file_exists("y"));

    EXPECT_TRUE(folder.move_file("src.txt", target));
    EXPECT_FALSE(folder.file_exists("src.txt"));
    EXPECT_EQ(get("target/src.txt"), "payload");
    EXPECT_TRUE(target.move_file("src.txt", folder, "back.txt"));
    EXPECT_EQ(get("back.txt"), "payload");

    EXPECT_TRUE(folder.set_file_mode("back.txt", 0600));
    EXPECT_EQ(fs::status(root + "/back.txt").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(folder.delete_file("back.txt"));
    EXPECT_FALSE(folder.delete_file("back.txt"));
}

TEST_F(FolderOpsTest, RemovingFolderTreesNeverFollowsLinks)
{
    fs::create_directories(root + "/tree/a/b");
    fs::create_directories(root + "/tree/.hidden");
    put("tree/a/b/file", "x");
    put("tree/top", "x");
    fs::create_directories(root + "/outside");
    put("outside/keep", "x");
    fs::create_directory_symlink(root + "/outside", root + "/tree/link");

    EXPECT_FALSE(folder.remove_folder("tree", false));  // not empty
    EXPECT_TRUE(folder.delete_folder_contents("tree"));
    EXPECT_TRUE(fs::is_directory(root + "/tree"));
    EXPECT_TRUE(fs::is_empty(root + "/tree"));
    EXPECT_TRUE(fs::exists(root + "/outside/keep"));

    fs::create_directories(root + "/tree/x/y");
    EXPECT_TRUE(folder.remove_folder("tree", true));
    EXPECT_FALSE(fs::exists(root + "/tree"));
    EXPECT_FALSE(folder.delete_folder_contents("tree"));
}

TEST_F(FolderOpsTest, UniqueFileNames)
{
    char buffer[32];
    ASSERT_TRUE(folder.make_unique_file_name(buffer, sizeof(buffer), ".tmp"));
    ASSERT_EQ(std::strlen(buffer), 12u);
    EXPECT_EQ(std::string(buffer).substr(8), ".tmp");
    EXPECT_EQ(std::string(buffer).find_first_not_of("0123456789ABCDEF"), 8u);
    EXPECT_FALSE(folder.file_exists(buffer));

    // A taken name is skipped.
    put(buffer, "taken");
    char second[32];
    ASSERT_TRUE(folder.make_unique_file_name(second, sizeof(second), ".tmp"));
    EXPECT_STRNE(second, buffer);

    EXPECT_FALSE(folder.make_unique_file_name(buffer, 12, ".tmp"));  // needs suffix + 9
    EXPECT_TRUE(folder.make_unique_file_name(buffer, 13, ".tmp"));
    EXPECT_FALSE(folder.make_unique_file_name(nullptr, 32, ".tmp"));
    EXPECT_FALSE(folder.make_unique_file_name(buffer, 32, nullptr));
}

}  // namespace
