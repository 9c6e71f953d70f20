// Reading a whole game folder: games in progress, the reference data and
// pictures steps, and the links of ongoing stories go to their subsystems.
#include <gtest/gtest.h>

#include <cstring>

#include "data_file.h"
#include "database.h"
#include "database_load.h"
#include "database_save.h"
#include "human_manager.h"
#include "league.h"
#include "load_services.h"
#include "msgbox.h"
#include "park.h"
#include "saved_game_file.h"
#include "scheduled_game.h"
#include "support/model_test_support.h"
#include "team.h"
#include "test_world_file_support.h"

namespace {

int answer_ok(const char*, const char*, int) { return MSGBOX_ANSWER_OK; }

struct CALLS {
  int games = 0;
  int linked = 0;
  int pictures = 0;
  int injuries = 0;
  int32 park_id = 0;
  int32 payload = 0;
  bool fail_injuries = false;
  bool fail_story_links = false;
};
CALLS calls;

class LoadStagesWorldTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    calls = CALLS{};
    load_services = LOAD_SERVICES{};
    DATABASE::use_sql_db_in_newly_created_databases = false;
    build_database_file_table();
    write_file_bytes(dirs.cust_data() + "/database/off_field_injuries_english.txt",
                     "3,0,0,Car accident\n");
    set_msgbox_hook(answer_ok);
    db = new DATABASE("Stage Game");
    current_database = db;
    ASSERT_TRUE(db->prepare_game_folders());
    db->world = new WORLD(db);
    fill_world(db->world, false, 1);
    auto* park = new PARK;
    park->defaults_set = 1;
    db->add_park(park);
    auto* league = static_cast<LEAGUE*>(db->world->leagues.get(0));
    league->clear_sub_leagues();
    DIVISION* division = league->add_sub_league()->add_division();
    for (int i = 0; i < 2; ++i) {
      auto* team = new TEAM;
      team->name.format("Team %d", i + 1);
      team->league_id = league->league_id;
      team->park_id = 1;
      db->add_team(team, false);
      division->team_ids.push_back(team->team_id);
    }
    auto* manager = new HUMAN_MANAGER;
    manager->team_id = 1;
    manager->league_id = league->league_id;
    db->add_human_manager(manager);
    db->current_manager = manager;
    current_league_id = league->league_id;
    db->database_loaded = 1;
    ASSERT_TRUE(db->save_database(false, false));
    ASSERT_GT(db->world->scheduled_games.count, 0);
  }
  void TearDown() override
  {
    load_services = LOAD_SERVICES{};
    current_database = nullptr;
    delete db;
    set_msgbox_hook(nullptr);
    DATABASE::use_sql_db_in_newly_created_databases = true;
  }

  // games_in_progress.dat with one game of the schedule whose engine record
  // is a single number, and one ticker item after it.
  void write_games_in_progress(int32 game_id)
  {
    DATA_FILE* file = db->game_folder->open_data_file(GAMES_IN_PROGRESS_FILE_NAME, DATA_FILE_WRITE,
                                                      DATA_FILE_ORDER_BYTE, false);
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(write_saved_game_file_header(file, GAMES_IN_PROGRESS_FILE_NAME,
                                             GAMES_IN_PROGRESS_FILE_VERSION, 0,
                                             &db->world->current_date));
    file->put_8bit(uint8(0));
    for (int32 value : {0, 1, 0, 60})
      file->put_32bit(value);
    db->world->rts_target_date.put_to_data_device(file);
    file->put_32bit(int32(1));
    file->put_32bit(game_id);
    file->put_32bit(int32(1));  // park
    file->put_8bit(uint8(2));   // start option
    file->put_32bit(int32(4242));
    file->put_32bit(int32(1));  // ticker items
    RUFT_STRING text("Ticker");
    text.put_to_data_device(file);
    for (int k = 0; k < 3; ++k)
      file->put_16bit(int16(k));
    file->put_32bit(int32(1));
    file->put_32bit(int32(2));
    file->put_16bit(int16(3));
    file->put_8bit(uint8(1));
    file->put_32bit(int32(9));
    ASSERT_TRUE(close_data_file(file));
  }
  bool reload()
  {
    db->database_loaded = 0;
    delete db;
    db = new DATABASE("Stage Game");
    current_database = db;
    return db->load_database(4, true, false);
  }

  MODEL_TEST_FOLDERS dirs;
  DATABASE* db = nullptr;
};

void install_services()
{
  load_services.read_game_in_progress = [](DATABASE*, SCHEDULED_GAME*, int32 park_id, uint8,
                                           DATA_DEVICE* device) {
    ++calls.games;
    calls.park_id = park_id;
    return device->get_32bit(calls.payload);
  };
  load_services.link_games_in_progress = [](WORLD*) { ++calls.linked; };
  load_services.check_all_picture_files = [](DATABASE*) { ++calls.pictures; };
  load_services.load_injuries = [](DATABASE*) {
    ++calls.injuries;
    return !calls.fail_injuries;
  };
  load_services.link_ongoing_stories = [](DATABASE*) { return !calls.fail_story_links; };
}

}  // namespace

TEST_F(LoadStagesWorldTest, GamesInProgressGoToTheGameEngine)
{
  write_games_in_progress(1);
  install_services();
  ASSERT_TRUE(reload());
  EXPECT_EQ(calls.games, 1);
  EXPECT_EQ(calls.park_id, 1);
  EXPECT_EQ(calls.payload, 4242);
  EXPECT_EQ(calls.linked, 1);
  EXPECT_EQ(calls.pictures, 1);
  EXPECT_EQ(calls.injuries, 1);
  EXPECT_TRUE(static_cast<SCHEDULED_GAME*>(db->world->scheduled_games.get(0))->in_progress);
  ASSERT_EQ(db->world->live_ticker.count, 1);
  EXPECT_STREQ(static_cast<LIVE_TICKER_ITEM*>(db->world->live_ticker.get(0))->text.c_str(),
               "Ticker");
}

TEST_F(LoadStagesWorldTest, GamesOutsideTheScheduleOrWithoutAnEngineAreSkipped)
{
  for (bool with_engine : {false, true}) {
    SCOPED_TRACE(with_engine);
    write_games_in_progress(with_engine ? 999 : 1);
    calls = CALLS{};
    load_services = LOAD_SERVICES{};
    if (with_engine)
      install_services();
    ASSERT_TRUE(reload());
    EXPECT_EQ(calls.games, 0);
    EXPECT_EQ(db->world->live_ticker.count, 0);  // the rest of the file is skipped
  }
}

TEST_F(LoadStagesWorldTest, FailingReferenceDataOrStoryLinksFailTheLoad)
{
  install_services();
  calls.fail_injuries = true;
  EXPECT_FALSE(reload());
  EXPECT_EQ(load_status, LOAD_STATUS_INCOMPLETE);
  calls.fail_injuries = false;
  calls.fail_story_links = true;
  EXPECT_FALSE(reload());
  calls.fail_story_links = false;
  EXPECT_TRUE(reload());
}
