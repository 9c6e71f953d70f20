// Saved-game file header, the version rule and the file hashes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "calendar_date.h"
#include "data_file.h"
#include "database.h"
#include "saved_game_file.h"
#include "support/model_test_support.h"
#include "world.h"

namespace {

const std::string fixture_dir = std::string(VARO_SOURCE_DIR) + "/tests/fixtures/model";

// Writes a header-only file with the data-file layer's byte-order byte.
void write_header_file(FOLDER& folder, const char* file_name, const char* stored_name,
                       int version, int count, const CALENDAR_DATE* date)
{
  DATA_FILE* file = folder.open_data_file(file_name, DATA_FILE_WRITE, DATA_FILE_ORDER_BYTE);
  ASSERT_NE(file, nullptr);
  ASSERT_TRUE(write_saved_game_file_header(file, stored_name, version, count, date));
  file->put_32bit(77);  // a body value
  close_data_file(file);
}

int32 int_at(const std::string& bytes, size_t offset)
{
  int32 value;
  std::memcpy(&value, bytes.data() + offset, 4);
  return value;
}

class SavedGameFileTest : public ::testing::Test {
 protected:
  MODEL_TEST_FOLDERS dirs;
  FOLDER folder = MODEL_TEST_FOLDERS::folder_at(dirs.root() + "/game");
  std::string path(const char* name) { return dirs.root() + "/game/" + name; }
};

}  // namespace

TEST_F(SavedGameFileTest, HeaderLayoutMatchesGoldenFileAndReadsBack)
{
  CALENDAR_DATE date(3, 4, 2030);
  write_header_file(folder, "players.dat", "players.dat", PLAYERS_FILE_VERSION, 5, &date);
  std::string bytes = read_file_bytes(path("players.dat"));
  ASSERT_EQ(bytes.size(), 1u + 172u + 4u);

  const std::string golden = golden_fixture("players_header_v137.dat", bytes);
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(without_save_time(bytes), without_save_time(golden));

  // Spot checks of the layout a reader of another program relies on.
  EXPECT_EQ(bytes[0], 0);
  EXPECT_EQ(bytes.substr(1, 4), "VARO");
  EXPECT_EQ(int_at(bytes, 5), 24);
  EXPECT_STREQ(bytes.c_str() + 25, "players.dat");
  EXPECT_EQ(int_at(bytes, 75), 3);
  EXPECT_EQ(int_at(bytes, 83), 2030);
  EXPECT_EQ(int_at(bytes, 111), 137);
  EXPECT_EQ(int_at(bytes, 115), 5);
  EXPECT_EQ(bytes.substr(119, 3), std::string("\x01" "02", 3));
  EXPECT_EQ(int_at(bytes, 169), 1234);

  // The committed file reads back, leaving the device at the body.
  FOLDER fixtures = MODEL_TEST_FOLDERS::folder_at(fixture_dir);
  DATA_FILE* file =
      fixtures.open_data_file("players_header_v137.dat", DATA_FILE_READ, DATA_FILE_ORDER_BYTE);
  ASSERT_NE(file, nullptr);
  int version = 0, count = 0;
  EXPECT_FALSE(read_saved_game_file_header(file, "players_header_v137.dat", &version, &count))
      << "the stored name is players.dat";
  file->seek(0);
  EXPECT_TRUE(read_saved_game_file_header(file, "players.dat", &version, &count));
  EXPECT_EQ(version, 137);
  EXPECT_EQ(count, 5);
  int32 body = 0;
  EXPECT_TRUE(file->get_32bit(body));
  EXPECT_EQ(body, 77);
  close_data_file(file);
}

TEST_F(SavedGameFileTest, NoOrInvalidGameDateWritesZeros)
{
  CALENDAR_DATE unset(0, 0, 0);
  write_header_file(folder, "a.dat", "a.dat", 1, 0, nullptr);
  write_header_file(folder, "b.dat", "b.dat", 1, 0, &unset);
  for (const char* name : {"a.dat", "b.dat"}) {
    std::string bytes = read_file_bytes(path(name));
    EXPECT_EQ(int_at(bytes, 75), 0);
    EXPECT_EQ(int_at(bytes, 79), 0);
    EXPECT_EQ(int_at(bytes, 83), 0);
  }
}

TEST_F(SavedGameFileTest, SwappedFileReadsBackOnASwappingDevice)
{
  // A file from a machine of the other byte order: leading byte 1, every
  // integer big-endian.
  DATA_FILE* file = folder.open_data_file("teams.dat", DATA_FILE_WRITE, 0);
  ASSERT_NE(file, nullptr);
  file->put_8bit(1);
  file->set_swap(1);
  CALENDAR_DATE date(9, 10, 2031);
  ASSERT_TRUE(write_saved_game_file_header(file, "teams.dat", 118, 42, &date));
  close_data_file(file);

  std::string bytes = read_file_bytes(path("teams.dat"));
  EXPECT_EQ(bytes.substr(5, 4), std::string("\0\0\0\x18", 4));

  int version = 0, count = 0;
  file = folder.open_data_file("teams.dat", DATA_FILE_READ, DATA_FILE_ORDER_BYTE);
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(read_saved_game_file_header(file, "teams.dat", &version, &count));
  EXPECT_EQ(version, 118);
  EXPECT_EQ(count, 42);
  close_data_file(file);
}

TEST_F(SavedGameFileTest, NullArgumentsFailWithoutWriting)
{
  DATA_FILE* file = folder.open_data_file("x.dat", DATA_FILE_WRITE, DATA_FILE_ORDER_BYTE);
  EXPECT_FALSE(write_saved_game_file_header(file, nullptr, 1, 0, nullptr));
  EXPECT_FALSE(write_saved_game_file_header(nullptr, "x.dat", 1, 0, nullptr));
  close_data_file(file);
  EXPECT_EQ(read_file_bytes(path("x.dat")).size(), 1u);

  int version = 0, count = 0;
  EXPECT_FALSE(read_saved_game_file_header(nullptr, "x.dat", &version, &count));
  EXPECT_EQ(version, -1);
  EXPECT_EQ(count, -1);
}

// Bad input of every kind gives its outcome and message, never a crash.
TEST_F(SavedGameFileTest, BadFilesGiveTheirOutcome)
{
  CALENDAR_DATE date(1, 5, 2030);
  write_header_file(folder, "good.dat", "players.dat", PLAYERS_FILE_VERSION, 9, &date);
  const std::string good = read_file_bytes(path("good.dat"));

  auto with_int = [&](size_t offset, int32 value) {
    std::string bytes = good;
    std::memcpy(bytes.data() + offset, &value, 4);
    return bytes;
  };
  struct CASE {
    const char* what;
    std::string bytes;  // "-" = no file at all
    SAVED_GAME_FILE_STATUS status;
    int version;        // after the call
    int generation;
  };
  std::string bad_magic = good;
  bad_magic[2] = 'X';
  std::string other_name = good;
  std::memcpy(other_name.data() + 25, "retired.dat", 12);
  const CASE cases[] = {
      {"intact file", good, SAVED_GAME_FILE_OK, 137, 24},
      {"older version", with_int(111, 136), SAVED_GAME_FILE_OK, 136, 24},
      {"newer version", with_int(111, 138), SAVED_GAME_FILE_NEWER, 138, 24},
      {"missing file", "-", SAVED_GAME_FILE_MISSING, 0, -1},
      {"zero bytes", "", SAVED_GAME_FILE_EMPTY, 0, -1},
      {"only the byte-order byte", std::string(1, '\0'), SAVED_GAME_FILE_EMPTY, 0, -1},
      {"cut inside the name", good.substr(0, 40), SAVED_GAME_FILE_BAD_HEADER, -1, 24},
      {"cut inside the magic", good.substr(0, 3), SAVED_GAME_FILE_BAD_HEADER, -1, -1},
      {"cut inside the end marker", good.substr(0, 171), SAVED_GAME_FILE_BAD_HEADER, 137, 24},
      {"file of another name", other_name, SAVED_GAME_FILE_BAD_HEADER, -1, 24},
      {"wrong end marker", with_int(169, 1235), SAVED_GAME_FILE_BAD_HEADER, 137, 24},
      {"wrong magic (only the generation check sees it)", bad_magic, SAVED_GAME_FILE_OK, 137,
       -1},
      {"generation 23 (the loader refuses it)", with_int(5, 23), SAVED_GAME_FILE_OK, 137, 23},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    FOLDER dir = MODEL_TEST_FOLDERS::folder_at(dirs.root() + "/case");
    dir.delete_file("players.dat");
    if (c.bytes != "-")
      write_file_bytes(dirs.root() + "/case/players.dat", c.bytes);

    int version = 0, count = 0;
    DATA_FILE* file = nullptr;
    RUFT_STRING error;
    SAVED_GAME_FILE_STATUS status = open_saved_game_file(
        &dir, "players.dat", PLAYERS_FILE_VERSION, &version, &count, &file, "load_players", &error);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(version, c.version);
    EXPECT_STREQ(error.c_str(), get_saved_game_file_status_text(c.status));
    if (status == SAVED_GAME_FILE_OK) {
      ASSERT_NE(file, nullptr);
      EXPECT_EQ(count, 9);
      int32 body = 0;
      EXPECT_TRUE(file->get_32bit(body));
      EXPECT_EQ(body, 77);
      close_data_file(file);
    } else {
      EXPECT_EQ(file, nullptr);
    }
    EXPECT_EQ(get_saved_game_file_generation(&dir, "players.dat"), c.generation);
  }
  EXPECT_STREQ(get_saved_game_file_status_text(SAVED_GAME_FILE_NEWER),
               "You tried to load a saved game which was saved with a newer build of VARO and "
               "which is not compatible. Please install the latest update of VARO!");
}

TEST_F(SavedGameFileTest, EmptyFilePassesTheHeaderReaderWithVersionMinusOne)
{
  write_file_bytes(path("empty.dat"), std::string(1, '\0'));
  DATA_FILE* file = folder.open_data_file("empty.dat", DATA_FILE_READ, DATA_FILE_ORDER_BYTE);
  ASSERT_NE(file, nullptr);
  int version = 0, count = 5;
  EXPECT_TRUE(read_saved_game_file_header(file, "empty.dat", &version, &count));
  EXPECT_EQ(version, -1);
  EXPECT_EQ(count, 0);
  close_data_file(file);
}

TEST_F(SavedGameFileTest, SetCurrentFileVersionsRestoresEveryKind)
{
  players_current_file_version = 100;
  world_current_file_version = 90;
  kx_current_file_version = -1;
  WORLD world;
  set_current_file_versions(&world);
  EXPECT_EQ(players_current_file_version, 137);
  EXPECT_EQ(world_current_file_version, 138);
  EXPECT_EQ(kx_current_file_version, 1);
  EXPECT_EQ(world.format, 2);
  set_current_file_versions(nullptr);  // no world: nothing else to set
}

TEST_F(SavedGameFileTest, FileTableHasTheSeventeenFilesInOrder)
{
  build_database_file_table();
  ASSERT_EQ(database_file_table.count, 17);
  auto* first = static_cast<DATABASE_FILE_INFO*>(database_file_table.get(0));
  auto* faces = static_cast<DATABASE_FILE_INFO*>(database_file_table.get(2));
  auto* in_progress = static_cast<DATABASE_FILE_INFO*>(database_file_table.get(15));
  auto* last = static_cast<DATABASE_FILE_INFO*>(database_file_table.get(16));
  EXPECT_STREQ(first->name.c_str(), "world.dat");
  EXPECT_TRUE(first->required && first->online_league_file && first->online_league_mandatory);
  EXPECT_STREQ(faces->name.c_str(), "faces.dat");
  EXPECT_TRUE(!faces->required && faces->online_league_file && !faces->online_league_mandatory);
  EXPECT_STREQ(in_progress->name.c_str(), "games_in_progress.dat");
  EXPECT_FALSE(in_progress->required || in_progress->online_league_file);
  EXPECT_STREQ(last->name.c_str(), "text_data.dat");
}

TEST_F(SavedGameFileTest, FileHashesByProtectionMode)
{
  build_database_file_table();
  write_file_bytes(path("PLAYERS.DAT"), "abc");
  write_file_bytes(path("unknown.dat"), "abc");
  DATABASE db("hash game");

  // A name differing only in letter case finds the entry; SHA-1 in upper-case hex.
  ASSERT_TRUE(db.set_hash_for_database_file_from_file(&folder, "PLAYERS.DAT"));
  EXPECT_STREQ(find_database_file_info("players.dat")->hash.c_str(),
               "A9993E364706816ABA3E25717850C26C9CD0D89D");
  EXPECT_FALSE(db.set_hash_for_database_file_from_file(&folder, "unknown.dat"));
  EXPECT_FALSE(db.set_hash_for_database_file_from_file(&folder, nullptr));
  EXPECT_FALSE(db.set_hash_for_database_file_from_file(&folder, "teams.dat"))
      << "a file that cannot be read";
  EXPECT_TRUE(find_database_file_info("teams.dat")->hash.is_empty());

  struct CASE {
    const char* what;
    int mode;
    const char* contents;
    const char* name;
    bool expected;
  };
  const CASE cases[] = {
      {"challenge game, unchanged file", 1, "abc", "players.dat", true},
      {"challenge game, changed file", 1, "abd", "players.dat", false},
      {"card-mode game, changed file passes", 2, "abd", "players.dat", true},
      {"online league, changed file", 3, "abd", "players.dat", false},
      {"file without a stored hash", 1, "abc", "teams.dat", false},
      {"file not in the table", 1, "abc", "unknown.dat", false},
      {"card-mode game, file not in the table", 2, "abc", "unknown.dat", true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    DATABASE::protection_mode = c.mode;
    write_file_bytes(path(c.name), c.contents);
    EXPECT_EQ(db.validate_database_file_hash(&folder, c.name), c.expected);
  }
  DATABASE::protection_mode = 1;
  EXPECT_FALSE(db.validate_database_file_hash(&folder, nullptr));

  clear_database_file_hashes();
  EXPECT_TRUE(find_database_file_info("players.dat")->hash.is_empty());
  DATABASE::protection_mode = 0;
}
