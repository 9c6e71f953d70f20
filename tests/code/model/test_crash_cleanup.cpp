// The simulated-date marker and the clean-up of dated text logs that ran
// ahead of the saved game after a crash.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "calendar_date.h"
#include "database.h"
#include "database_init.h"
#include "date_texts.h"
#include "league.h"
#include "player.h"
#include "support/model_test_support.h"
#include "team.h"
#include "thread_pool.h"
#include "trace_log.h"
#include "world.h"

namespace {

class CrashCleanupTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    DATABASE::use_sql_db_in_newly_created_databases = false;
    db = new DATABASE("Crash");
    ASSERT_TRUE(db->prepare_game_folders());
    db->world = new WORLD(db);
    db->world->database = db;
    db->world->current_date.set(10, 6, 2030);
    game = dirs.saved_games() + "/Crash.lg";
  }
  void TearDown() override
  {
    delete db;
    DATABASE::use_sql_db_in_newly_created_databases = true;
  }
  std::string marker_path() const { return game + "/settings/" + LAST_DATE_SIMULATED_FILE_NAME; }
  // The marker's stored form: day, month, 16-bit year in the machine's
  // order, hour, minute, second.
  static std::string marker(int day, int month, int year)
  {
    std::string bytes(7, '\0');
    bytes[0] = static_cast<char>(day);
    bytes[1] = static_cast<char>(month);
    const int16 y = static_cast<int16>(year);
    std::memcpy(&bytes[2], &y, 2);
    return bytes;
  }

  MODEL_TEST_FOLDERS dirs;
  DATABASE* db = nullptr;
  std::string game;
};

}  // namespace

TEST_F(CrashCleanupTest, LogsAreCutAtTheFirstLineAfterTheDate)
{
  const struct {
    const char* what;
    std::string text;
    const char* want;  // null: unchanged
  } cases[] = {
      {"a line of the date itself stays", "20300609\ta\n20300610\tb\n", nullptr},
      {"everything from the first later line goes",
       "20300601\ta\n\nnote\n20300611\tb\n20300601\tc\nplain\n", "20300601\ta\n\nnote\n"},
      {"30 February carries no date", "20300230\ta\n20290101\tb\n", nullptr},
      {"undated lines only", "header\n2030061\tx\n2030x611\ty\n203006110z\n", nullptr},
      {"a later first line empties the file", "20310101\ta\n20300101\tb\n", ""},
      {"a long kept line is copied whole",
       "20300101\t" + std::string(5000, 'x') + "\n20300612\tz\n", nullptr},
  };
  const std::string folder_path = game + "/news/txt/leagues";
  FOLDER* folder = db->get_folder(DBF_TXT_LEAGUES);
  ASSERT_NE(folder, nullptr);
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = "log_" + std::to_string(++n) + ".txt";
    const std::string text = c.text;
    std::string want = c.want ? std::string(c.want) : text;
    if (n == 6)
      want = "20300101\t" + std::string(5000, 'x') + "\n";
    write_file_bytes(folder_path + "/" + name, text);
    db->world->delete_inconsistent_data(db->world->current_date, folder, name.c_str());
    EXPECT_EQ(read_file_bytes(folder_path + "/" + name), want);
    EXPECT_FALSE(path_exists(folder_path + "/" + name + ".tmp"));
  }
  // A missing file is left alone.
  db->world->delete_inconsistent_data(db->world->current_date, folder, "missing.txt");
  EXPECT_FALSE(path_exists(folder_path + "/missing.txt"));
}

TEST_F(CrashCleanupTest, MarkerIsSevenBytesWithoutAnOrderByte)
{
  db->world->write_last_date_simulated();
  EXPECT_EQ(read_file_bytes(marker_path()), marker(10, 6, 2030));
}

TEST_F(CrashCleanupTest, MarkerAheadOfTheGameCutsEveryLogAndIsRewritten)
{
  auto* league = new LEAGUE;
  league->league_id = 3;
  db->world->leagues.add(league);
  auto* gone_league = new LEAGUE;
  gone_league->league_id = 4;
  gone_league->deleted = 1;
  db->world->leagues.add(gone_league);
  auto* team = new TEAM;
  db->add_team(team, false);
  auto* gone_team = new TEAM;
  db->add_team(gone_team, false);
  gone_team->deleted = true;
  auto* player = new PLAYER;
  db->add_player(player);

  const std::string ahead = "20300601\tkept\n20300611\tahead\n";
  const std::string cut = "20300601\tkept\n";
  std::string files[] = {
      game + "/news/txt/leagues/league_3_transactions.txt",
      game + "/news/txt/leagues/league_3_all_transactions.txt",
      game + "/news/txt/leagues/league_3_news.txt",
      game + "/news/txt/leagues/league_3_injuries.txt",
      game + "/news/txt/teams/team_" + std::to_string(team->team_id) + "_transactions.txt",
      game + "/news/txt/teams/team_" + std::to_string(team->team_id) + "_all_transactions.txt",
      game + "/news/txt/teams/team_" + std::to_string(team->team_id) + "_news.txt",
      game + "/news/txt/teams/team_" + std::to_string(gone_team->team_id) + "_injuries.txt",
      game + "/news/txt/players/player_" + std::to_string(player->id) + "_history.txt",
  };
  const std::string deleted_league_log = game + "/news/txt/leagues/league_4_news.txt";
  for (const auto& path : files)
    write_file_bytes(path, ahead);
  write_file_bytes(deleted_league_log, ahead);

  // A marker of the game's own date changes nothing.
  write_file_bytes(marker_path(), marker(10, 6, 2030));
  db->world->check_date_simulated();
  for (const auto& path : files)
    EXPECT_EQ(read_file_bytes(path), ahead) << path;

  // One day ahead: every log is cut back and the marker holds the game date.
  THREAD_POOL pool;  // dates are written into the trace only with a pool
  THREAD_POOL* saved_pool = global_thread_pool;
  global_thread_pool = &pool;
  reset_trace_state();
  write_file_bytes(marker_path(), marker(11, 6, 2030));
  db->world->check_date_simulated();
  for (const auto& path : files)
    EXPECT_EQ(read_file_bytes(path), cut) << path;
  EXPECT_EQ(read_file_bytes(deleted_league_log), ahead);  // deleted leagues are skipped
  EXPECT_EQ(read_file_bytes(marker_path()), marker(10, 6, 2030));

  CALENDAR_DATE last(11, 6, 2030);
  const std::string last_text = get_date_string(&last, 2);
  const std::string today_text = get_date_string(&db->world->current_date, 2);
  global_thread_pool = saved_pool;
  const std::string trace = get_pending_trace_text().c_str();
  reset_trace_state();
  ASSERT_FALSE(last_text.empty());
  const size_t at = trace.find("crashed w/o saving the database! Last simulated date =");
  ASSERT_NE(at, std::string::npos) << trace;
  const size_t last_at = trace.find(last_text, at);
  const size_t label_at = trace.find("last game date in database =", at);
  EXPECT_NE(last_at, std::string::npos) << trace;
  EXPECT_LT(last_at, label_at);
  EXPECT_NE(trace.find(today_text, label_at), std::string::npos) << trace;
  EXPECT_NE(trace.find("Deleted 1 lines from player_"), std::string::npos) << trace;
}
