// Folder trees and file sets: copying and deleting trees (with progress,
// cancel and failures), pattern operations, picture-file stepping, saved-game
// detection, writability, zip unpacking and the card mode's folders.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "file_helpers.h"
#include "folder.h"
#include "folder_operations.h"
#include "trace_log.h"

namespace {

namespace fs = std::filesystem;

void write_file(const fs::path& path, const std::string& data) {
  std::ofstream out(path, std::ios::binary);
  out << data;
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::set<std::string> names_in(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

struct HOOK_LOG {
  std::vector<std::string> progress;
  std::vector<std::string> boxes;  // "title|text"
  bool window_open = false;
  bool cancel = false;
};
HOOK_LOG hook_log;

constexpr uid_t NOBODY = 65534;

// Runs body in a child process as an unprivileged user (permissions are not
// enforced for root) and returns its exit status; -1 when that is impossible.
int run_unprivileged(const std::function<int()>& body) {
  if (geteuid() != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    if (setgid(NOBODY) != 0 || setuid(NOBODY) != 0) _exit(99);
    _exit(body());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class FolderOperations : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/varo_fops_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    ASSERT_TRUE(base.set_path(root.c_str()));
    hook_log = HOOK_LOG{};
    utility_services = UTILITY_SERVICES{};
    utility_services.set_progress_text = [](const char* t) { hook_log.progress.push_back(t); };
    utility_services.progress_window_open = [] { return hook_log.window_open; };
    utility_services.progress_cancel_requested = [] { return hook_log.cancel; };
    utility_services.message_box = [](const char* title, const char* text) {
      hook_log.boxes.push_back(std::string(title) + "|" + text);
    };
    reset_trace_state();
  }
  void TearDown() override {
    utility_services = UTILITY_SERVICES{};
    fs::remove_all(root);
  }

  FOLDER at(const char* sub) {
    fs::create_directories(root / sub);
    FOLDER f;
    EXPECT_TRUE(f.set_path((root / sub).c_str()));
    return f;
  }

  fs::path root;
  FOLDER base;
};

TEST_F(FolderOperations, CopyTreeCopiesVisibleEntries) {
  fs::create_directories(root / "src" / "sub" / "deeper");
  write_file(root / "src" / "a.txt", "a");
  write_file(root / "src" / ".hidden", "h");
  write_file(root / "src" / "sub" / "b.txt", "bb");
  write_file(root / "src" / "sub" / "deeper" / "c.txt", "ccc");
  fs::create_directories(root / "src" / "empty");
  // A link back to an enclosing folder is not followed; a link elsewhere is.
  fs::create_directory_symlink(root / "src", root / "src" / "sub" / "loop");
  fs::create_directories(root / "elsewhere");
  write_file(root / "elsewhere" / "e.txt", "e");
  fs::create_directory_symlink(root / "elsewhere", root / "src" / "linked");
  FOLDER source = at("src"), target = at("dst");
  int copied = 0, failed = 0, folders = 0, folders_failed = 0;
  EXPECT_EQ(copy_tree(&source, &target, false, &copied, &failed, &folders, &folders_failed),
            COPY_TREE_DONE);
  EXPECT_EQ(copied, 4);
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(folders, 4);
  EXPECT_FALSE(fs::exists(root / "dst" / "sub" / "loop"));
  EXPECT_EQ(read_file(root / "dst" / "linked" / "e.txt"), "e");
  EXPECT_EQ(folders_failed, 0);
  EXPECT_EQ(read_file(root / "dst" / "sub" / "deeper" / "c.txt"), "ccc");
  EXPECT_TRUE(fs::is_directory(root / "dst" / "empty"));
  EXPECT_FALSE(fs::exists(root / "dst" / ".hidden"));
  // The progress window was closed: no status text was set.
  EXPECT_TRUE(hook_log.progress.empty());

  FOLDER empty = at("nothing"), other = at("dst2");
  EXPECT_EQ(copy_tree(&empty, &other, true, nullptr, nullptr, nullptr, nullptr), COPY_TREE_DONE);
  EXPECT_NE(std::string(get_pending_trace_text().c_str()).find(": Successfully copied 0 files."),
            std::string::npos);
}

TEST_F(FolderOperations, CopyTreeProgressAndCancel) {
  FOLDER source = at("src"), target = at("dst");
  for (const char* n : {"1.txt", "2.txt", "3.txt"}) write_file(root / "src" / n, n);
  hook_log.window_open = true;
  EXPECT_EQ(copy_tree(&source, &target, false, nullptr, nullptr, nullptr, nullptr), COPY_TREE_DONE);
  ASSERT_FALSE(hook_log.progress.empty());
  EXPECT_EQ(hook_log.progress[0], "Copying folder 'src'...");

  hook_log.cancel = true;
  FOLDER target2 = at("dst2");
  int copied = 0;
  EXPECT_EQ(copy_tree(&source, &target2, false, &copied, nullptr, nullptr, nullptr),
            COPY_TREE_CANCELLED);
  EXPECT_EQ(copied, 0);
  EXPECT_TRUE(names_in(root / "dst2").empty());
  // Quiet copies are not cancelled.
  EXPECT_EQ(copy_tree(&source, &target2, true, &copied, nullptr, nullptr, nullptr), COPY_TREE_DONE);
  EXPECT_EQ(copied, 3);
}

TEST_F(FolderOperations, CopyTreeStopsAtUnlistableFolder) {
  FOLDER source = at("src"), target = at("dst");
  fs::create_directories(root / "src" / "locked");
  write_file(root / "src" / "locked" / "x.txt", "x");
  chmod((root / "src" / "locked").c_str(), 0);
  ASSERT_EQ(chown(root.c_str(), NOBODY, NOBODY), 0);
  for (const char* d : {"src", "dst"}) ASSERT_EQ(chown((root / d).c_str(), NOBODY, NOBODY), 0);
  const int status = run_unprivileged([&] {
    int folders_failed = 0;
    const int r = copy_tree(&source, &target, true, nullptr, nullptr, nullptr, &folders_failed);
    return (r == COPY_TREE_UNREADABLE ? 1 : 0) | (folders_failed == 1 ? 2 : 0);
  });
  if (status < 0) GTEST_SKIP() << "needs root to drop privileges";
  EXPECT_EQ(status, 3);
  chmod((root / "src" / "locked").c_str(), 0755);
}

TEST_F(FolderOperations, DeleteTree) {
  fs::create_directories(root / "doomed" / "a" / "b");
  write_file(root / "doomed" / "1.txt", "1");
  write_file(root / "doomed" / ".dot", "2");
  write_file(root / "doomed" / "a" / "b" / "3.txt", "3");
  // A link to a folder outside the tree goes, what it points to stays.
  fs::create_directories(root / "keep");
  write_file(root / "keep" / "precious.txt", "p");
  fs::create_directory_symlink(root / "keep", root / "doomed" / "a" / "link");
  EXPECT_TRUE(delete_tree(&base, RUFT_STRING("doomed"), false));
  EXPECT_EQ(read_file(root / "keep" / "precious.txt"), "p");
  EXPECT_FALSE(fs::exists(root / "doomed"));
  ASSERT_EQ(hook_log.boxes.size(), 1u);
  EXPECT_EQ(hook_log.boxes[0], "Success|Deleted 4 files.");  // the link counts as a file
  EXPECT_STREQ(base.get_path(), root.c_str());
  // Nothing to delete: nothing happens.
  EXPECT_TRUE(delete_tree(&base, RUFT_STRING("absent"), true));
  EXPECT_TRUE(delete_tree(&base, RUFT_STRING(""), true));
}

TEST_F(FolderOperations, DeleteTreeReportsWhatStays) {
  // A sticky folder: the unprivileged user may delete its own four files but
  // not root's fifth, so the folder stays too.
  fs::create_directories(root / "doomed");
  ASSERT_EQ(chown(root.c_str(), NOBODY, NOBODY), 0);
  chmod((root / "doomed").c_str(), 01777);
  for (const char* n : {"1", "2", "3", "4", "5"}) write_file(root / "doomed" / n, n);
  for (const char* n : {"1", "2", "3", "4"})
    ASSERT_EQ(chown((root / "doomed" / n).c_str(), NOBODY, NOBODY), 0);
  const int status = run_unprivileged([&] {
    const bool ok = delete_tree(&base, RUFT_STRING("doomed"), false);
    const bool box = hook_log.boxes.size() == 1 &&
                     hook_log.boxes[0] ==
                         "Attention|Deleted 4 files. 1 files could not be deleted. 1 folders "
                         "could not be deleted.";
    return (ok ? 0 : 1) | (box ? 2 : 0);
  });
  if (status < 0) GTEST_SKIP() << "needs root to drop privileges";
  EXPECT_EQ(status, 3);
  EXPECT_EQ(names_in(root / "doomed"), std::set<std::string>{"5"});
}

TEST_F(FolderOperations, PatternOperations) {
  FOLDER f = at("pics");
  for (const char* n : {"logo.png", "logo_2.PNG", "team.png", "notes.txt", ".x.png"})
    write_file(root / "pics" / n, n);
  fs::create_directories(root / "pics" / "dir.png");
  EXPECT_TRUE(delete_files_matching(&f, ".png", 1));
  EXPECT_EQ(names_in(root / "pics"), (std::set<std::string>{"notes.txt", ".x.png", "dir.png"}));

  FOLDER src = at("src"), dst = at("dst");
  write_file(root / "src" / "a.dat", "new");
  write_file(root / "src" / ".h", "h");
  write_file(root / "dst" / "a.dat", "old");
  EXPECT_TRUE(copy_all_files(&src, &dst));
  EXPECT_EQ(read_file(root / "dst" / "a.dat"), "new");
  EXPECT_FALSE(fs::exists(root / "dst" / ".h"));
  FOLDER gone = at("gone");
  fs::remove_all(root / "gone");
  EXPECT_TRUE(copy_all_files(&gone, &dst));
}

TEST_F(FolderOperations, RenameFilesWithPrefix) {
  FOLDER f = at("r");
  for (const char* n : {"team_logo.png", "TEAM_x.png", "team2.png", "team", "teamteam.txt", "other"})
    write_file(root / "r" / n, n);
  write_file(root / "r" / "club_logo.png", "was here");
  rename_files_with_prefix(&f, RUFT_STRING("team"), RUFT_STRING("club"));
  EXPECT_EQ(names_in(root / "r"), (std::set<std::string>{"club_logo.png", "TEAM_x.png", "team2.png",
                                                         "club", "clubteam.txt", "other"}));
  EXPECT_EQ(read_file(root / "r" / "club_logo.png"), "team_logo.png");
  EXPECT_EQ(read_file(root / "r" / "TEAM_x.png"), "TEAM_x.png");  // kept, not lost
}

TEST_F(FolderOperations, ChangeFileExtensions) {
  FOLDER f = at("e");
  for (const char* n : {"a.JPG", "b.jpg", "b.jpeg", "c.png", "d.jpg.txt"}) write_file(root / "e" / n, n);
  EXPECT_TRUE(change_file_extensions(&f, ".jpg", ".jpeg", nullptr, 0, false));
  EXPECT_EQ(names_in(root / "e"),
            (std::set<std::string>{"a.jpeg", "b.jpg", "b.jpeg", "c.png", "d.jpg.txt"}));
  EXPECT_EQ(read_file(root / "e" / "b.jpeg"), "b.jpeg");  // skipped: target exists
  EXPECT_TRUE(change_file_extensions(&f, ".jpg", ".jpeg", "b", 2, true));
  EXPECT_EQ(read_file(root / "e" / "b.jpeg"), "b.jpg");
  // Same extension with overwrite: the file must survive.
  EXPECT_TRUE(change_file_extensions(&f, ".png", ".png", nullptr, 0, true));
  EXPECT_TRUE(fs::exists(root / "e" / "c.png"));
  EXPECT_FALSE(change_file_extensions(&f, nullptr, ".x", nullptr, 0, true));
  EXPECT_FALSE(change_file_extensions(&f, ".x", nullptr, nullptr, 0, true));
}

TEST_F(FolderOperations, PickingFiles) {
  FOLDER f = at("p");
  for (const char* n : {"face_b.png", "Face_a.PNG", "face_c.jpg", "other.png", "face_d"})
    write_file(root / "p" / n, n);
  fs::create_directories(root / "p" / "face_dir.png");
  RUFT_STRING out;
  EXPECT_TRUE(get_first_file(&f, &out, RUFT_STRING("face")));
  EXPECT_STREQ(out.c_str(), "Face_a.PNG");
  EXPECT_FALSE(get_first_file(&f, &out, RUFT_STRING("zzz")));
  EXPECT_STREQ(out.c_str(), "");

  std::set<std::string> picked;
  for (int i = 0; i < 200; ++i) {
    pick_random_file(&f, "FACE", "png", &out);
    picked.insert(out.c_str());
  }
  EXPECT_EQ(picked, (std::set<std::string>{"face_b.png", "Face_a.PNG"}));
  pick_random_file(&f, "face", "gif", &out);
  EXPECT_STREQ(out.c_str(), "");
  pick_random_file(&f, "other", nullptr, &out);
  EXPECT_STREQ(out.c_str(), "other.png");

  // Stepping: sorted case-sensitively ("Face_a" before "face_b"), wrapping.
  const RUFT_STRING prefix("face"), pattern(".png");
  struct STEP {
    const char* current;
    const char* next;
  } steps[] = {{"", "Face_a.PNG"}, {"face_a.png", "face_b.png"}, {"FACE_B.PNG", "Face_a.PNG"},
               {"unknown", "Face_a.PNG"}};
  for (const STEP& s : steps) {
    get_next_file_name(&out, &f, prefix, pattern, RUFT_STRING(s.current));
    EXPECT_STREQ(out.c_str(), s.next) << s.current;
  }
  get_next_file_name(&out, &f, RUFT_STRING("none"), pattern, RUFT_STRING(""));
  EXPECT_STREQ(out.c_str(), "");

  const RUFT_STRING a("a"), b("b");
  EXPECT_EQ(compare_texts_for_sort(&a, &b, 1), -1);
  EXPECT_EQ(compare_texts_for_sort(&b, &a, 1), 1);
  EXPECT_EQ(compare_texts_for_sort(&a, &b, 0), 1);
  EXPECT_EQ(compare_texts_for_sort(&a, &a, 0), 0);
}

TEST_F(FolderOperations, SavedGamesAndWritableFolders) {
  FOLDER saves = at("saves");
  ASSERT_TRUE(register_path_alias("$SAVEDGAMES", saves));
  fs::create_directories(root / "saves" / "Old.LG");
  write_file(root / "saves" / "world.dat", "not in a league folder");
  EXPECT_FALSE(saved_game_exists());
  write_file(root / "saves" / "Old.LG" / "world.dat", "w");
  EXPECT_TRUE(saved_game_exists());

  RUFT_STRING message("stale");
  EXPECT_TRUE(test_folder_writable(root.c_str(), &message));
  EXPECT_STREQ(message.c_str(), "");
  EXPECT_FALSE(fs::exists(root / "test.test"));
  EXPECT_TRUE(test_folder_writable("$SAVEDGAMES", &message));

  const std::string missing = (root / "missing").string();
  EXPECT_FALSE(test_folder_writable(missing.c_str(), &message));
  const std::string text = message.c_str();
  EXPECT_EQ(text.rfind("Could not write to the following folder:\n", 0), 0u);
  EXPECT_NE(text.find("\n(" + missing + ")\nPlease re-install VARO."), std::string::npos);
  EXPECT_FALSE(test_folder_writable(nullptr, &message));
  EXPECT_NE(std::string(message.c_str()).find("(NULL)"), std::string::npos);
}

void make_zip(const fs::path& path, const std::vector<std::pair<std::string, std::string>>& items) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr);
  for (const auto& [name, data] : items) {
    if (!name.empty() && name.back() == '/') {
      zip_dir_add(archive, name.c_str(), ZIP_FL_ENC_UTF_8);
      continue;
    }
    zip_source_t* source = zip_source_buffer(archive, data.data(), data.size(), 0);
    ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0);
  }
  ASSERT_EQ(zip_close(archive), 0);
}

TEST_F(FolderOperations, UnzipArchives) {
  FOLDER src = at("src"), all = at("all"), some = at("some");
  make_zip(root / "src" / "pack.zip", {{"pics/", ""},
                                       {"pics/a.PNG", "A"},
                                       {"pics/b.jpg", "B"},
                                       {"readme.txt", "R"},
                                       {"noext", "N"}});
  hook_log.window_open = true;
  int dummy = 0;
  EXPECT_TRUE(unzip_archive(&src, "pack.zip", &all, &dummy));
  EXPECT_EQ(read_file(root / "all" / "pics" / "a.PNG"), "A");
  EXPECT_EQ(read_file(root / "all" / "noext"), "N");
  EXPECT_FALSE(hook_log.progress.empty());
  EXPECT_NE(std::string(get_pending_trace_text().c_str()).find("Source file: pack.zip - Success: unzipped"),
            std::string::npos);

  RUFT_STRING result;
  EXPECT_TRUE(unzip_archive_with_result(&result, &src, "pack.zip", &some, nullptr, "|.png|.txt|"));
  EXPECT_STREQ(result.c_str(), "Success: unzipped 2 files");
  EXPECT_TRUE(fs::exists(root / "some" / "pics" / "a.PNG"));
  EXPECT_TRUE(fs::exists(root / "some" / "readme.txt"));
  EXPECT_FALSE(fs::exists(root / "some" / "pics" / "b.jpg"));
  EXPECT_TRUE(unzip_archive_with_result(&result, &src, "pack.zip", &some, nullptr, "|.gif|"));
  EXPECT_STREQ(result.c_str(), "Success: unzipped 0 files");

  struct FAIL {
    const char* name;
    const char* text;
  } fails[] = {{nullptr, "Error: missing parameter"},
               {"absent.zip", "Error: missing source file"},
               {"bad.zip", "Error: unable to open archive file"}};
  write_file(root / "src" / "bad.zip", "not a zip archive");
  for (const FAIL& f : fails) {
    EXPECT_FALSE(unzip_archive_with_result(&result, &src, f.name, &some, nullptr, nullptr));
    EXPECT_STREQ(result.c_str(), f.text);
  }

  // A cancel request in the progress window stops the unpacking.
  hook_log.cancel = true;
  FOLDER stopped = at("stopped");
  EXPECT_FALSE(unzip_archive_with_result(&result, &src, "pack.zip", &stopped, &dummy, nullptr));
  EXPECT_FALSE(fs::exists(root / "stopped" / "readme.txt"));
}

TEST_F(FolderOperations, CardModeFolders) {
  FOLDER user = at("userdata");
  ASSERT_TRUE(register_path_alias("$MYUSERDATA", user));
  create_kx_folders(" Big Bob: 2 ");
  for (const char* p : {"online_data/avatars", "online_data/cache", "online_data/big_bob__2/data"})
    EXPECT_TRUE(fs::is_directory(root / "userdata" / p)) << p;
  FOLDER f;
  ASSERT_TRUE(f.set("$ONLINEUSERDATA"));
  EXPECT_EQ(fs::path(f.get_path()), root / "userdata" / "online_data" / "big_bob__2");
  ASSERT_TRUE(f.set("$ONLINEDATA"));
  EXPECT_EQ(fs::path(f.get_path()), root / "userdata" / "online_data");

  // A name that is nothing but dots or blanks gets no folder of its own.
  create_kx_folders("..");
  ASSERT_TRUE(f.set("$ONLINEUSERDATA"));
  EXPECT_EQ(fs::path(f.get_path()), root / "userdata" / "online_data");
}

}  // namespace
