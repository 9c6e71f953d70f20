// world.dat: the round trip of a full world, the table of record versions,
// protection data, older file versions from golden fixtures, the reader's
// repairs, and damaged input.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "crypt_kit.h"
#include "database.h"
#include "league.h"
#include "msgbox.h"
#include "person.h"
#include "player_subrecords.h"
#include "record_versions.h"
#include "saved_game_file.h"
#include "stats_context.h"
#include "support/model_test_support.h"
#include "team.h"
#include "trace_log.h"
#include "test_world_file_support.h"
#include "support/record_io_support.h"

namespace {

int silent_box(const char*, const char*, int) { return MSGBOX_ANSWER_OK; }

class WorldFileTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    DATABASE::use_sql_db_in_newly_created_databases = false;
    build_database_file_table();
    set_msgbox_hook(silent_box);
    db = new DATABASE("World Test");
    current_database = db;
    DATABASE::protection_mode = 0;
    stories = new STORYLINE_ENGINE(db);
  }
  void TearDown() override
  {
    for (WORLD* w : worlds)
      delete w;
    delete stories;
    current_database = nullptr;
    delete db;
    DATABASE::protection_mode = 0;
    set_written_record_versions();
    world_current_file_version = WORLD_FILE_VERSION;
    set_msgbox_hook(nullptr);
    DATABASE::use_sql_db_in_newly_created_databases = true;
  }

  WORLD* new_world()
  {
    worlds.push_back(new WORLD(db));
    return worlds.back();
  }
  WORLD* full_world(bool with_geography = true, int leagues = 3)
  {
    WORLD* w = new_world();
    fill_world(w, with_geography, leagues);
    return w;
  }
  // A fresh world read from bytes; null when the read fails.
  WORLD* read_world(const std::string& bytes, bool* device_error = nullptr)
  {
    WORLD* w = new_world();
    w->story_container = stories;
    MEMORY_DEVICE in(bytes);
    bool ok = w->get_from_data_device(&in);
    if (device_error)
      *device_error = in.has_error();
    return ok ? w : nullptr;
  }

  MODEL_TEST_FOLDERS dirs;
  DATABASE* db = nullptr;
  STORYLINE_ENGINE* stories = nullptr;
  std::vector<WORLD*> worlds;
};

// Offset just past the cipher IV text of a version-138 body (the start of
// the protection text).
size_t protection_text_offset(const std::string& bytes)
{
  MEMORY_DEVICE in(bytes);
  CALENDAR_DATE date;
  int32 value = 0;
  date.get_from_data_device(&in);
  for (int i = 0; i < 2 + RECORD_VERSION_COUNT; ++i)
    in.get_32bit(value);
  RUFT_STRING text;
  for (int i = 0; i < 4; ++i)
    text.get_from_data_device(&in);
  return static_cast<size_t>(in.pos);
}

// The body with its protection text replaced by another plain text.
std::string with_protection_text(const std::string& bytes, const char* plain)
{
  size_t at = protection_text_offset(bytes);
  MEMORY_DEVICE in(bytes);
  in.pos = static_cast<int64>(at);
  RUFT_STRING old_text;
  old_text.get_from_data_device(&in);
  RUFT_STRING enciphered;
  shared_crypt.encrypt_string_encoded(plain, &enciphered);
  MEMORY_DEVICE out;
  enciphered.put_to_data_device(&out);
  return bytes.substr(0, at) + out.bytes + bytes.substr(static_cast<size_t>(in.pos));
}


TEST_F(WorldFileTest, FullWorldRoundTripIsByteIdentical)
{
  WORLD* first = full_world();
  const std::string bytes = world_bytes(first, stories);
  ASSERT_FALSE(bytes.empty());
  // Credentials and the time stamp are not stored as plain text.
  for (const char* secret : {"key-text", "AB CD EF", "2019-12-17 20:15:30", "v2"})
    EXPECT_EQ(bytes.find(secret), std::string::npos) << secret;

  WORLD* second = read_world(bytes);
  ASSERT_NE(second, nullptr);
  const std::string again = world_bytes(second, stories);
  EXPECT_EQ(first_difference(again, bytes), std::string::npos)
      << "sizes " << bytes.size() << ", " << again.size();

  EXPECT_STREQ(second->commissioner_password_key.c_str(), "key-text");
  EXPECT_STREQ(second->main_commissioner_password.c_str(), "AB CD EF");
  EXPECT_STREQ(second->hosted_league_value_3.c_str(), "v3");
  EXPECT_STREQ(second->world_tag.c_str(), first->world_tag.c_str());
  EXPECT_EQ(second->time_stamp.second, 30);
  EXPECT_EQ(db->save_timestamp.minute, 15);  // ties players.dat to this file
  EXPECT_EQ(second->rts_target_date.day, 12);
  EXPECT_EQ(second->coach_rating_scale, 2);
  EXPECT_EQ(second->data_language, 2);
  EXPECT_EQ(second->injury_frequency_short, -2);
  EXPECT_EQ(second->injury_frequency_long, -4);
  EXPECT_EQ(second->option_numbers[2], 77);
  EXPECT_EQ(second->automator_steps[8], 1);
  EXPECT_EQ(second->automator_steps[13], 0);
  EXPECT_EQ(second->trading_deadline_minutes, 9);
  EXPECT_EQ(second->languages.count, 2);
  EXPECT_EQ(second->ethnicities.count, 1);
  EXPECT_EQ(second->continents.count, 2);
  EXPECT_EQ(second->nations.count, 2);
  EXPECT_EQ(second->states.count, 2);
  EXPECT_EQ(second->cities.count, 2);
  EXPECT_EQ(second->regions.count, 1);
  EXPECT_EQ(second->schools.count, 1);
  ASSERT_EQ(second->leagues.count, 3);
  EXPECT_EQ(second->get_league(3)->parent_league_id, 1);
  ASSERT_EQ(second->scheduled_games.count, 3);
  auto* game = static_cast<SCHEDULED_GAME*>(second->scheduled_games.get(0));
  EXPECT_STREQ(game->note.c_str(), "Walk-off");
  EXPECT_EQ(game->score[1][9], 2);
  ASSERT_EQ(second->league_events.count, 2);
  EXPECT_EQ(static_cast<LEAGUE_EVENT*>(second->league_events.get(1))->real_sim_date, 702);
  ASSERT_EQ(second->rescheduled_games.count(2), 1u);
  EXPECT_EQ(second->rescheduled_games[2]->day, 9);
  EXPECT_EQ(second->tournaments.count(7), 1u);
  NATION* usa = second->get_nation(1);
  ASSERT_NE(usa, nullptr);
  EXPECT_TRUE(usa->this_is_the_usa);
}

TEST_F(WorldFileTest, VersionTableGovernsTheOtherReaders)
{
  const std::string bytes = world_bytes(full_world(), stories);
  person_current_version = 1;
  team_current_version = 1;
  stats_file_versions().pitching = 1;
  ASSERT_NE(read_world(bytes), nullptr);
  EXPECT_EQ(person_current_version, 12);
  EXPECT_EQ(player_award_current_version, 3);
  EXPECT_EQ(team_current_version, 118);
  EXPECT_EQ(league_current_version, 224);
  EXPECT_EQ(players_current_file_version, 137);
  EXPECT_EQ(stats_file_versions().pitching, 12);
  EXPECT_EQ(world_current_file_version, 138);

  // A version 4 file has no table: every class is read as version 1.
  WORLD* empty = new_world();
  empty->current_date.set(1, 1, 2000);
  const std::string old = world_bytes(empty, stories, 4);
  WORLD* read_back = read_world(old);
  ASSERT_NE(read_back, nullptr);
  EXPECT_EQ(read_back->world_record_version, 1);
  EXPECT_EQ(person_current_version, 1);
  EXPECT_EQ(team_current_version, 1);
  EXPECT_EQ(record_version(RV_OUTFIT), 1);
}

// Damaged input: every case fails with the device's error flag set and
// without a crash.
TEST_F(WorldFileTest, DamagedInputFailsCleanly)
{
  const std::string good = world_bytes(full_world(), stories);
  const size_t table = 7 + 4 + 4;  // date, start year, file version
  auto with_table_entry = [&](int slot, int32 value) {
    std::string bytes = good;
    std::memcpy(&bytes[table + 4 * slot], &value, 4);
    return bytes;
  };
  std::string bad_hash = [&] {
    DATABASE::protection_mode = 3;
    find_database_file_info("teams.dat")->hash.set("ABCDEF");
    find_database_file_info("teams.dat")->name.set("bogus.dat");
    std::string bytes = world_bytes(full_world(), stories);
    find_database_file_info("bogus.dat")->name.set("teams.dat");
    DATABASE::protection_mode = 0;
    return bytes;
  }();
  struct CASE {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"player version above this program's", with_table_entry(RV_PLAYER, 999)},
      {"negative league version", with_table_entry(RV_LEAGUE, -1)},
      {"team version above this program's", with_table_entry(RV_TEAM, 119)},
      {"protection mode 4", with_protection_text(good, "42031-05-12 10:00:00")},
      {"protection mode not a digit", with_protection_text(good, "x2031-05-12 10:00:00")},
      {"protection date without a day", with_protection_text(good, "00000-00-00 00:00:00")},
      {"protection text not enciphered", [&] {
         std::string bytes = good;
         bytes[protection_text_offset(good) + 6] = 'Z';
         return bytes;
       }()},
      {"hash of a file the game does not have", bad_hash},
      {"file version above this program's", [&] {
         std::string bytes = good;
         int32 v = 139;
         std::memcpy(&bytes[7 + 4], &v, 4);
         return bytes;
       }()},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    person_current_version = 12;
    bool device_error = false;
    EXPECT_EQ(read_world(c.bytes, &device_error), nullptr);
    EXPECT_TRUE(device_error);
  }
  // A damaged table puts none of its values in force.
  person_current_version = 5;
  EXPECT_EQ(read_world(with_table_entry(RV_PLAYER, 999)), nullptr);
  EXPECT_EQ(person_current_version, 1);  // the default before the table
  EXPECT_EQ(players_current_file_version, 1);

  // Cut at every byte.
  for (size_t n = 0; n < good.size(); ++n) {
    bool device_error = false;
    ASSERT_EQ(read_world(good.substr(0, n), &device_error), nullptr) << n;
    EXPECT_TRUE(device_error) << n;
    if (worlds.size() > 8) {
      delete worlds.back();
      worlds.pop_back();
      reset_trace_state();  // the untraced lines would pile up
    }
  }
}

TEST_F(WorldFileTest, ProtectionModeAndFileHashes)
{
  WORLD* w = full_world();
  const size_t plain_size = world_bytes(w, stories).size();

  DATABASE::protection_mode = 3;
  db->protection_date = CALENDAR_DATE(0, 0, 0);
  clear_database_file_hashes();
  find_database_file_info("teams.dat")->hash.set("0123456789ABCDEF");
  const std::string bytes = world_bytes(w, stories);
  EXPECT_TRUE(db->protection_date.is_set());  // set to now when missing
  EXPECT_GT(bytes.size(), plain_size);        // mode 3 carries the hash list
  EXPECT_EQ(bytes.find("teams.dat"), std::string::npos);  // names enciphered

  DATABASE::protection_mode = 0;
  clear_database_file_hashes();
  const CALENDAR_DATE written = db->protection_date;
  db->protection_date = CALENDAR_DATE(0, 0, 0);
  ASSERT_NE(read_world(bytes), nullptr);
  EXPECT_EQ(DATABASE::protection_mode, 3);
  EXPECT_STREQ(find_database_file_info("teams.dat")->hash.c_str(), "0123456789ABCDEF");
  EXPECT_EQ(db->protection_date.day, written.day);
  EXPECT_EQ(db->protection_date.second, written.second);

  // Card mode and challenge mode give the database its protection record.
  for (int mode : {2, 1}) {
    SCOPED_TRACE(mode);
    DATABASE::protection_mode = mode;
    WORLD* source = full_world();
    source->trading_hard_mode = 0;
    const std::string protected_bytes = world_bytes(source, stories);
    DATABASE::protection_mode = 0;
    delete db->protection_data;
    db->protection_data = nullptr;
    pending_challenge = true;
    WORLD* read_back = read_world(protected_bytes);
    ASSERT_NE(read_back, nullptr);
    EXPECT_EQ(DATABASE::protection_mode, mode);
    EXPECT_NE(db->protection_data, nullptr);
    if (mode == 1) {
      EXPECT_FALSE(pending_challenge);
    }
  }
  DATABASE::protection_mode = 0;
}

TEST_F(WorldFileTest, CustomFoldersComeBackWhenTheyExist)
{
  const std::string jerseys = dirs.root() + "/custom_jerseys";
  const std::string gone = dirs.root() + "/custom_logos";
  db->folders[DBF_CUSTOM_2] = new FOLDER(MODEL_TEST_FOLDERS::folder_at(jerseys));
  db->folders[DBF_CUSTOM_7] = new FOLDER(MODEL_TEST_FOLDERS::folder_at(gone));
  const std::string bytes = world_bytes(full_world(), stories);
  std::filesystem::remove_all(gone);
  for (DATABASE_FOLDER kind : {DBF_CUSTOM_2, DBF_CUSTOM_7}) {
    delete db->folders[kind];
    db->folders[kind] = nullptr;
  }
  ASSERT_NE(read_world(bytes), nullptr);
  ASSERT_NE(db->folders[DBF_CUSTOM_2], nullptr);
  EXPECT_NE(std::string(db->folders[DBF_CUSTOM_2]->get_full_path()).find("custom_jerseys"),
            std::string::npos);
  EXPECT_EQ(db->folders[DBF_CUSTOM_7], nullptr);  // no longer a directory

  // A folder the database already has is kept, unless the reset flag is up.
  FOLDER* own = new FOLDER(MODEL_TEST_FOLDERS::folder_at(dirs.root() + "/own"));
  delete db->folders[DBF_CUSTOM_2];
  db->folders[DBF_CUSTOM_2] = own;
  ASSERT_NE(read_world(bytes), nullptr);
  EXPECT_EQ(db->folders[DBF_CUSTOM_2], own);
  reset_custom_folders = true;
  ASSERT_NE(read_world(bytes), nullptr);
  reset_custom_folders = false;
  ASSERT_NE(db->folders[DBF_CUSTOM_2], nullptr);
  EXPECT_NE(std::string(db->folders[DBF_CUSTOM_2]->get_full_path()).find("custom_jerseys"),
            std::string::npos);
}

// Styles of the picture kit for the beard block.
struct TEST_BEARD {
  int32 id;
  int16 weight;
};
std::vector<TEST_BEARD> test_beards;

TEST_F(WorldFileTest, BeardFrequenciesFivePairsPerStyle)
{
  beard_style_access.count = [] { return static_cast<int>(test_beards.size()); };
  beard_style_access.get = [](int i, int32* id, int16* weight) {
    *id = test_beards[i].id;
    *weight = test_beards[i].weight;
    return true;
  };
  beard_style_access.set_weight = [](int i, int16 weight) { test_beards[i].weight = weight; };
  WORLD* w = full_world();
  test_beards.clear();
  const size_t none = world_bytes(w, stories).size();
  test_beards = {{11, 500}, {12, 700}};
  const std::string bytes = world_bytes(w, stories);
  EXPECT_EQ(bytes.size(), none + 2 * 5 * (4 + 2));  // count 2 holds ten pairs
  test_beards = {{12, 1}, {11, 1}};
  ASSERT_NE(read_world(bytes), nullptr);
  EXPECT_EQ(test_beards[0].weight, 700);
  EXPECT_EQ(test_beards[1].weight, 500);
  beard_style_access = BEARD_STYLE_ACCESS();
}

TEST_F(WorldFileTest, ReaderRepairsOfStoredValues)
{
  WORLD* w = full_world(false);  // no continents, no languages
  auto* orphan = static_cast<LEAGUE*>(w->leagues.get(2));
  orphan->parent_league_id = 99;
  orphan->feeding_league_id = 98;
  static_cast<SCHEDULED_GAME*>(w->scheduled_games.get(1))->away_team = 0;
  auto* unnamed = new TOURNAMENT;  // league id 0
  w->tournaments[0] = unnamed;
  w->facegen_background_mode = 7;
  w->talent_randomness = 0;
  w->no_beard_frequency = -5;
  w->data_language = 4;
  WORLD* read_back = read_world(world_bytes(w, stories));
  ASSERT_NE(read_back, nullptr);
  ASSERT_EQ(read_back->continents.count, 6);
  EXPECT_STREQ(static_cast<CONTINENT*>(read_back->continents.get(3))->name.c_str(), "North America");
  EXPECT_EQ(read_back->get_league(3)->parent_league_id, 0);
  EXPECT_EQ(read_back->get_league(3)->feeding_league_id, 0);
  EXPECT_TRUE(static_cast<SCHEDULED_GAME*>(read_back->scheduled_games.get(1))->deleted);
  EXPECT_FALSE(static_cast<SCHEDULED_GAME*>(read_back->scheduled_games.get(0))->deleted);
  EXPECT_EQ(read_back->tournaments.size(), 1u);
  EXPECT_EQ(read_back->facegen_background_mode, 2);
  EXPECT_EQ(read_back->talent_randomness, 100);
  EXPECT_EQ(read_back->no_beard_frequency, 0);
  EXPECT_EQ(read_back->data_language, 1);  // only a stored 2 stays

  // Without a story container the world is neither written nor read.
  MEMORY_DEVICE out;
  w->story_container = nullptr;
  EXPECT_FALSE(w->put_to_data_device(&out));
}

// Golden files of older versions, written once by this code
// (VARO_WRITE_FIXTURES=1 writes them again).
TEST_F(WorldFileTest, OlderVersionsFromGoldenFixtures)
{
  for (int version : {12, 34, 43, 77, 97, 108, 129}) {
    SCOPED_TRACE(version);
    WORLD* source = full_world(version >= 35, 1);
    if (version == 77) {
      auto* old_event = new LEAGUE_EVENT(CALENDAR_DATE(3, 7, 2031), 31, 1, "Old award");
      source->league_events.add(old_event);
    }
    const std::string golden =
        golden_fixture("world_v" + std::to_string(version) + ".dat", world_bytes(source, stories, version));
    ASSERT_FALSE(golden.empty());
    WORLD* w = read_world(golden);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(world_current_file_version, version);
    EXPECT_EQ(w->leagues.count, 1);
    EXPECT_EQ(w->scheduled_games.count, 3);
    EXPECT_STREQ(w->commissioner_password_key.c_str(), "key-text");
    EXPECT_EQ(w->data_language, version >= 123 ? 2 : 1);  // stored from 123
    EXPECT_EQ(w->time_stamp.year == 2019, version >= 103);  // kept only from 103
    switch (version) {
      case 12:
        EXPECT_EQ(golden.find("key-text"), std::string::npos);
        EXPECT_STREQ(w->main_commissioner_password.c_str(), "AB CD EF");
        EXPECT_EQ(w->continents.count, 6);
        break;
      case 34:
        EXPECT_EQ(w->states.count, 0);
        EXPECT_EQ(w->cities.count, 0);
        EXPECT_EQ(w->relative_ratings, 1);
        break;
      case 77: {
        ASSERT_EQ(w->league_events.count, 3);
        auto type = [w](int i) { return static_cast<LEAGUE_EVENT*>(w->league_events.get(i))->type; };
        EXPECT_EQ(type(0), LE_TRADING_DEADLINE);
        EXPECT_EQ(type(2), 101);  // 31 -> 33 -> 34 -> 35 -> 101
        EXPECT_EQ(w->wpa_mode, w->recap_mode);
        EXPECT_EQ(w->states.count, 2);
        break;
      }
      case 43:  // the nation flags are set by name before 48
        ASSERT_NE(w->get_nation(1), nullptr);
        EXPECT_TRUE(w->get_nation(1)->this_is_the_usa);
        EXPECT_EQ(w->languages.count, 39);
        break;
      case 97:
        EXPECT_EQ(DATABASE::protection_mode, 0);
        EXPECT_TRUE(db->protection_date.is_set());
        break;
      case 108:
        EXPECT_EQ(w->languages.count, 39);  // the built-in table
        EXPECT_EQ(w->extra_flag_8, 1);
        break;
      case 129:
        EXPECT_EQ(w->languages.count, 2);
        EXPECT_EQ(static_cast<LEAGUE_EVENT*>(w->league_events.get(1))->real_sim_date, 0);
        EXPECT_EQ(w->trading_deadline_minutes, 4);
        break;
    }
  }
}

}  // namespace
