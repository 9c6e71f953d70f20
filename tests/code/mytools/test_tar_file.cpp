// Tar archives: the written layout, unpacking (folders, empty files,
// backslashes, name variants, searches, gzip), and archives that are hostile,
// cut short or corrupt.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data_file.h"
#include "folder.h"
#include "tar_file.h"

namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void write_file(const fs::path& path, const std::string& data) {
  std::ofstream out(path, std::ios::binary);
  out << data;
}

// One ustar header as another tool would write it (checksum included).
std::string header(const std::string& name, size_t size, char type = '0') {
  std::string h(512, '\0');
  std::memcpy(&h[0], name.data(), std::min<size_t>(name.size(), 100));
  std::memcpy(&h[100], "000644 ", 7);
  char octal[16];
  std::snprintf(octal, sizeof(octal), "%011o ", static_cast<unsigned>(size));
  std::memcpy(&h[124], octal, 12);
  std::memcpy(&h[136], "00000000000 ", 12);
  h[156] = type;
  std::memcpy(&h[257], "ustar", 6);
  std::memcpy(&h[263], "00", 2);
  std::memset(&h[148], ' ', 8);
  unsigned sum = 0;
  for (unsigned char c : h) sum += c;
  std::snprintf(octal, sizeof(octal), "%06o", sum);
  std::memcpy(&h[148], octal, 7);
  return h;
}

std::string entry(const std::string& name, const std::string& data, char type = '0') {
  std::string e = header(name, data.size(), type) + data;
  e.append((512 - data.size() % 512) % 512, '\0');
  return e;
}

const std::string END(1024, '\0');

class TarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/varo_tar_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    fs::create_directories(root / "in");
    fs::create_directories(root / "out");
    ASSERT_TRUE(in.set_path((root / "in").c_str()));
    ASSERT_TRUE(out.set_path((root / "out").c_str()));
  }
  void TearDown() override { fs::remove_all(root); }

  // Opens an archive made of bytes (written into "in" under name).
  bool open_bytes(TAR_FILE& tar, const std::string& bytes, const char* name = "t.tar") {
    write_file(root / "in" / name, bytes);
    return tar.open(name, in);
  }

  fs::path root;
  FOLDER in, out;
};

TEST_F(TarTest, WrittenLayoutMatchesUstar) {
  write_file(root / "in" / "big.bin", std::string(1000, 'x'));
  write_file(root / "in" / "exact.bin", std::string(512, 'y'));
  write_file(root / "in" / "empty.bin", "");
  TAR_FILE tar;
  ASSERT_TRUE(tar.create("pack.tar", in));
  ASSERT_TRUE(tar.add_file("big.bin", "sub", in));
  ASSERT_TRUE(tar.add_file("exact.bin", nullptr, in));
  ASSERT_TRUE(tar.add_file("empty.bin", "", in));
  tar.finish();
  ASSERT_TRUE(tar.close());

  const std::string bytes = read_file(root / "in" / "pack.tar");
  // 1000 bytes: header, data and 24 zero bytes; 512 bytes: no padding; empty:
  // header only; then two zero blocks.
  ASSERT_EQ(bytes.size(), 512u + 1024 + 512 + 512 + 512 + 1024);
  const std::string h = bytes.substr(0, 512);
  EXPECT_EQ(std::string(h.c_str()), "sub/big.bin");
  EXPECT_EQ(h.substr(100, 8), std::string("000644 \0", 8));
  EXPECT_EQ(h.substr(108, 8), std::string("000000 \0", 8));
  EXPECT_EQ(h.substr(124, 12), "00000001750 ");
  EXPECT_EQ(h[156], '0');
  EXPECT_EQ(h.substr(257, 6), std::string("ustar\0", 6));
  EXPECT_EQ(h.substr(263, 2), "00");
  EXPECT_EQ(h[154], '\0');
  EXPECT_EQ(h[155], ' ');
  unsigned sum = 0;
  for (int i = 0; i < 512; ++i) sum += (i >= 148 && i < 156) ? ' ' : static_cast<unsigned char>(h[i]);
  EXPECT_EQ(std::stoul(h.substr(148, 6), nullptr, 8), sum);
  EXPECT_EQ(bytes.substr(1512, 24), std::string(24, '\0'));
  EXPECT_EQ(std::string(bytes.c_str() + 1536), "exact.bin");
  EXPECT_EQ(std::string(bytes.c_str() + 2560), "empty.bin");
  EXPECT_EQ(bytes.substr(bytes.size() - 1024), END);

  // And it reads back.
  TAR_FILE reader;
  ASSERT_TRUE(reader.open("pack.tar", in));
  EXPECT_TRUE(reader.unpack_all(out));
  EXPECT_EQ(read_file(root / "out" / "sub" / "big.bin"), std::string(1000, 'x'));
  EXPECT_EQ(read_file(root / "out" / "exact.bin"), std::string(512, 'y'));
  EXPECT_TRUE(fs::exists(root / "out" / "empty.bin"));
  reader.close();
}

TEST_F(TarTest, AddFileRefusesWhatCannotBeStored) {
  write_file(root / "in" / "f.txt", "abc");
  TAR_FILE tar;
  EXPECT_FALSE(tar.add_file("f.txt", nullptr, in));  // no archive
  ASSERT_TRUE(tar.create("p.tar", in));
  EXPECT_FALSE(tar.add_file("missing.txt", nullptr, in));
  EXPECT_FALSE(tar.add_file("f.txt", std::string(97, 'd').c_str(), in));  // 101 bytes
  tar.close();
  EXPECT_EQ(fs::file_size(root / "in" / "p.tar"), 0u);
}

TEST_F(TarTest, UnpacksFoldersAndCountsFiles) {
  TAR_FILE tar;
  ASSERT_TRUE(open_bytes(tar, entry("a/", "", '5') + entry("a/b.txt", "hello") +
                                  entry("c.txt", "") + entry("d.txt", "xyz") + END));
  EXPECT_TRUE(tar.unpack_all(out));
  EXPECT_EQ(tar.unpacked_count, 3);
  EXPECT_EQ(read_file(root / "out" / "a" / "b.txt"), "hello");
  EXPECT_EQ(fs::file_size(root / "out" / "c.txt"), 0u);
  EXPECT_EQ(read_file(root / "out" / "d.txt"), "xyz");
  EXPECT_TRUE(tar.message.is_empty());

  // An empty last entry is created but not counted; an archive without its
  // closing blocks ends cleanly at its last entry.
  TAR_FILE tail;
  ASSERT_TRUE(open_bytes(tail, entry("x.txt", "1") + entry("last.txt", ""), "tail.tar"));
  EXPECT_TRUE(tail.unpack_all(out));
  EXPECT_EQ(tail.unpacked_count, 1);
  EXPECT_TRUE(fs::exists(root / "out" / "last.txt"));
  tar.close();
  tail.close();
}

TEST_F(TarTest, BackslashNamesAndNameVariants) {
  write_file(root / "out" / "logo_40.png", "old");
  write_file(root / "out" / "LOGO_small.jpg", "old");
  write_file(root / "out" / "logo.jpg", "keep");
  fs::create_directories(root / "out" / "logo_old");
  TAR_FILE tar;
  tar.delete_variants = true;
  ASSERT_TRUE(open_bytes(tar, entry("pics\\team.png", "p") + entry("logo.png", "new") + END));
  EXPECT_TRUE(tar.unpack_all(out));
  EXPECT_EQ(read_file(root / "out" / "pics" / "team.png"), "p");
  EXPECT_EQ(read_file(root / "out" / "logo.png"), "new");
  EXPECT_FALSE(fs::exists(root / "out" / "logo_40.png"));
  EXPECT_FALSE(fs::exists(root / "out" / "LOGO_small.jpg"));
  EXPECT_TRUE(fs::exists(root / "out" / "logo.jpg"));
  EXPECT_TRUE(fs::is_directory(root / "out" / "logo_old"));
  tar.close();
}

TEST_F(TarTest, FindEntryUnpacksMatchesOnly) {
  const std::string bytes = entry("info/readme.txt", "r") + entry("league/Status.dat", "s1") +
                            entry("team/status.txt", "s2") + END;
  TAR_FILE tar;
  ASSERT_TRUE(open_bytes(tar, bytes));
  int32 count = -1;
  EXPECT_TRUE(tar.find_entry(out, "STATUS", true, &count));
  EXPECT_EQ(count, 1);
  EXPECT_EQ(read_file(root / "out" / "league" / "Status.dat"), "s1");
  EXPECT_FALSE(fs::exists(root / "out" / "team"));
  EXPECT_FALSE(fs::exists(root / "out" / "info"));

  EXPECT_TRUE(tar.find_entry(out, "status", false, &count));
  EXPECT_EQ(count, 2);
  EXPECT_EQ(read_file(root / "out" / "team" / "status.txt"), "s2");

  EXPECT_TRUE(tar.find_entry(out, "nomatch", false, &count));
  EXPECT_EQ(count, 0);
  EXPECT_FALSE(tar.find_entry(out, "", false, &count));
  EXPECT_FALSE(tar.find_entry(out, nullptr, false, &count));
  tar.close();
}

TEST_F(TarTest, GzipArchivesAndWholeFiles) {
  const std::string plain = entry("g/one.txt", "gzipped") + END;
  write_file(root / "in" / "pack.tar", plain);
  ASSERT_TRUE(TAR_FILE::gzip_file("pack.tar", in, "pack.TGZ"));
  ASSERT_TRUE(TAR_FILE::gzip_file("pack.tar", in, nullptr));
  EXPECT_TRUE(fs::exists(root / "in" / "pack.tar.gz"));
  EXPECT_NE(read_file(root / "in" / "pack.TGZ"), plain);

  TAR_FILE tar;
  ASSERT_TRUE(tar.open("pack.TGZ", in));
  EXPECT_TRUE(tar.unpack_all(out));
  EXPECT_EQ(read_file(root / "out" / "g" / "one.txt"), "gzipped");
  tar.close();

  EXPECT_TRUE(TAR_FILE::gunzip_file("pack.tar.gz", "copy.tar", in));
  EXPECT_EQ(read_file(root / "in" / "copy.tar"), plain);
  EXPECT_FALSE(TAR_FILE::gunzip_file("pack.tar.gz", "pack.tar.gz", in));
  EXPECT_FALSE(TAR_FILE::gunzip_file(nullptr, "x", in));
  EXPECT_TRUE(fs::exists(root / "in" / "pack.tar.gz"));

  // A compressed file cut short is not reported as a success.
  const std::string gz = read_file(root / "in" / "pack.tar.gz");
  write_file(root / "in" / "cut.gz", gz.substr(0, gz.size() / 2));
  EXPECT_FALSE(TAR_FILE::gunzip_file("cut.gz", "cut.tar", in));
  TAR_FILE cut;
  ASSERT_TRUE(cut.open("cut.gz", in));
  EXPECT_FALSE(cut.unpack_all(out));
  EXPECT_FALSE(cut.message.is_empty());
  cut.close();
}

TEST_F(TarTest, EntriesNeverLeaveTheTarget) {
  struct CASE {
    const char* name;
  } cases[] = {{"../escape.txt"}, {"a/../../escape.txt"}, {"/tmp/escape_abs.txt"},
               {"..\\escape.txt"}, {"C:escape.txt"}, {"a/.."}};
  std::string bytes;
  for (const CASE& c : cases) bytes += entry(c.name, "evil data that must not become a header");
  // A symbolic link and an extended header are not files either.
  bytes += entry("link.txt", "", '2') + entry("PaxHeaders/good.txt", "30 path=whatever\n", 'x');
  bytes += entry("good.txt", "fine") + END;
  TAR_FILE tar;
  ASSERT_TRUE(open_bytes(tar, bytes));
  EXPECT_TRUE(tar.unpack_all(out));
  EXPECT_EQ(tar.unpacked_count, 1);
  EXPECT_EQ(read_file(root / "out" / "good.txt"), "fine");
  EXPECT_FALSE(fs::exists(root / "escape.txt"));
  EXPECT_FALSE(fs::exists(root / "in" / "escape.txt"));
  EXPECT_FALSE(fs::exists("/tmp/escape_abs.txt"));
  EXPECT_FALSE(fs::exists(root / "out" / "tmp"));
  EXPECT_FALSE(fs::exists(root / "out" / "PaxHeaders"));
  // Only the good file (and the folder "a" made on the way) is in the target.
  int files = 0;
  for (const auto& e : fs::recursive_directory_iterator(root / "out"))
    if (e.is_regular_file()) ++files;
  EXPECT_EQ(files, 1);
  tar.close();

  for (const CASE& c : cases) EXPECT_FALSE(TAR_FILE::is_safe_entry_name(c.name)) << c.name;
  EXPECT_TRUE(TAR_FILE::is_safe_entry_name("a/b..c/d.txt"));
}

TEST_F(TarTest, TruncatedAndCorruptArchivesFail) {
  const std::string good = entry("first.txt", "complete");
  const std::string big = entry("second.bin", std::string(2000, 'z'));
  struct CASE {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"data cut short", good + big.substr(0, 512 + 1024)},
      {"header cut short", good + big.substr(0, 300)},
      {"bad checksum", good + [&] {
         std::string h = header("second.bin", 4);
         h[0] = 'X';
         return h + std::string(512, 'q') + END;
       }()},
      {"garbage block", good + std::string(512, '\x7f') + END},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(root / "out");
    fs::create_directories(root / "out");
    TAR_FILE tar;
    ASSERT_TRUE(open_bytes(tar, c.bytes));
    EXPECT_FALSE(tar.unpack_all(out));
    EXPECT_FALSE(tar.message.is_empty());
    EXPECT_EQ(read_file(root / "out" / "first.txt"), "complete");
    // No partial or made-up file is left behind.
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(root / "out"))
      if (e.is_regular_file()) ++files;
    EXPECT_EQ(files, 1);
    tar.close();
  }

  TAR_FILE none;
  EXPECT_FALSE(none.unpack_all(out));
  EXPECT_FALSE(none.open("missing.tar", in));
}

}  // namespace
