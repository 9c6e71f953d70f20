// A world with several leagues and the full geography saved and loaded as a
// whole game folder by the database: world.dat comes back byte for byte
// (the header's save time aside).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "database.h"
#include "database_load.h"
#include "database_save.h"
#include "human_manager.h"
#include "msgbox.h"
#include "park.h"
#include "team.h"
#include "trace_log.h"
#include "saved_game_file.h"
#include "support/model_test_support.h"
#include "test_world_file_support.h"

namespace {

int answer_ok(const char*, const char*, int) { return MSGBOX_ANSWER_OK; }

// World texts are scrambled with random bytes: the same seed writes the same file.
bool seed_before_world(const char* name)
{
  if (std::strcmp(name, "world.dat") == 0)
    seed_random(get_platform_random(), 4321);
  return true;
}

const CALENDAR_DATE save_time = [] {
  CALENDAR_DATE date;
  date.set_date_time(17, 12, 2026, 20, 15, 30);
  return date;
}();

class WorldGameFolderTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    DATABASE::use_sql_db_in_newly_created_databases = false;
    build_database_file_table();
    write_file_bytes(dirs.cust_data() + "/database/off_field_injuries_english.txt",
                     "// code, restricted, first year, text\n3,0,0,Car accident\n");
    set_msgbox_hook(answer_ok);
    save_time_override = &save_time;
    database_file_write_hook = seed_before_world;
  }
  void TearDown() override
  {
    current_database = nullptr;
    delete db;
    save_time_override = nullptr;
    database_file_write_hook = nullptr;
    set_msgbox_hook(nullptr);
    DATABASE::use_sql_db_in_newly_created_databases = true;
  }
  std::string world_file() const
  {
    return without_save_time(read_file_bytes(dirs.saved_games() + "/World Game.lg/world.dat"));
  }

  MODEL_TEST_FOLDERS dirs;
  DATABASE* db = nullptr;
};

TEST_F(WorldGameFolderTest, SaveLoadSaveKeepsWorldDat)
{
  db = new DATABASE("World Game");
  current_database = db;
  ASSERT_TRUE(db->prepare_game_folders());
  db->world = new WORLD(db);
  fill_world(db->world, true, 3);
  // Leagues without teams do not survive the save's consistency pass.
  auto* park = new PARK;
  park->name.set("Park");
  park->defaults_set = 1;
  db->add_park(park);
  for (int i = 0; i < 6; ++i) {
    auto* team = new TEAM;
    team->name.format("Team %d", i + 1);
    team->abbr.format("T%d", i + 1);
    team->league_id = 1 + i / 2;
    team->nation_id = 1;
    team->park_id = 1;
    db->add_team(team, false);
  }
  // ... nor leagues whose divisions hold none.
  for (int i = 0; i < db->world->leagues.count; ++i) {
    auto* league = static_cast<LEAGUE*>(db->world->leagues.get(i));
    if (league->sub_league_count() == 0)
      league->add_sub_league()->add_division()->team_ids = {2 * league->league_id - 1,
                                                            2 * league->league_id};
  }
  auto* manager = new HUMAN_MANAGER;
  manager->team_id = 1;
  manager->league_id = 1;
  db->add_human_manager(manager);
  db->current_manager = manager;  // the save keeps its position in the world
  current_league_id = 1;
  db->database_loaded = 1;
  ASSERT_TRUE(db->save_database(false, false));
  const std::string first = world_file();
  ASSERT_GT(first.size(), static_cast<size_t>(SAVED_GAME_FILE_BODY_OFFSET));

  db->database_loaded = 0;
  delete db;
  db = new DATABASE("World Game");
  current_database = db;
  ASSERT_TRUE(db->load_database(4, true, false))
      << load_status << " " << db->load_error_text.c_str() << get_pending_trace_text().c_str();
  WORLD* w = db->world;
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->leagues.count, 3);
  EXPECT_EQ(w->nations.count, 2);
  EXPECT_EQ(w->cities.count, 2);
  EXPECT_EQ(w->schools.count, 1);
  EXPECT_EQ(w->scheduled_games.count, 3);
  EXPECT_STREQ(w->commissioner_password_key.c_str(), "key-text");

  ASSERT_TRUE(db->save_database(false, false));
  const std::string second = world_file();
  ASSERT_EQ(second.size(), first.size());
  size_t differs = std::string::npos;
  for (size_t i = 0; i < first.size() && differs == std::string::npos; ++i)
    if (first[i] != second[i])
      differs = i;
  EXPECT_EQ(differs, std::string::npos);
}

}  // namespace
