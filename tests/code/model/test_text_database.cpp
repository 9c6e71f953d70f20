// The game's SQLite text database: opening, tables, upgrade, statements,
// counting and emptying.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "database.h"
#include "support/model_test_support.h"
#include "text_database.h"
#include "txt_file_cache.h"

namespace {

int flushes = 0;
void count_flush() { ++flushes; }

class TextDatabaseTest : public ::testing::Test {
 protected:
  void TearDown() override { txt_file_cache_hooks = TXT_FILE_CACHE_HOOKS(); }
  MODEL_TEST_FOLDERS dirs;
  std::string file_path(const char* game) const
  {
    return dirs.saved_games() + "/" + game + "/temp/text_data.sqlite3";
  }
};

// Inserts one row through a prepared statement with bound values.
void insert_news(DATABASE& db, int league, const char* date, const char* text, int season)
{
  sqlite3_stmt* s = db.stmt_insert_league_news;
  ASSERT_NE(s, nullptr);
  sqlite3_reset(s);
  sqlite3_bind_int(s, 1, league);
  sqlite3_bind_text(s, 2, date, -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(s, 3, text, -1, SQLITE_TRANSIENT);
  sqlite3_bind_int(s, 4, season);
  ASSERT_EQ(sqlite3_step(s), SQLITE_DONE);
}

}  // namespace

TEST_F(TextDatabaseTest, NothingToDoOrSwitchedOff)
{
  DATABASE unnamed(nullptr);
  unnamed.text_database_active = 1;
  EXPECT_TRUE(unnamed.init_sql_db());
  EXPECT_EQ(unnamed.text_database, nullptr);

  DATABASE off("Off Game");
  off.text_database_active = 0;
  EXPECT_FALSE(off.init_sql_db());
  EXPECT_FALSE(path_exists(file_path("Off Game.lg")));
}

TEST_F(TextDatabaseTest, OpensWithEveryTableAndStatement)
{
  DATABASE db("Log Game");
  db.text_database_active = 1;
  ASSERT_TRUE(db.init_sql_db());
  ASSERT_TRUE(path_exists(file_path("Log Game.lg")));
  TEXT_DATABASE* tdb = db.text_database;
  ASSERT_NE(tdb, nullptr);
  for (int i = 0; i < TEXT_DATABASE_TABLE_COUNT; ++i) {
    SCOPED_TRACE(get_text_database_table_name(i));
    EXPECT_EQ(tdb->get_record_count(get_text_database_table_name(i)), 0);
    EXPECT_TRUE(tdb->has_season_column(get_text_database_table_name(i)));
  }
  for (sqlite3_stmt* s :
       {db.stmt_insert_league_transactions, db.stmt_insert_team_transactions,
        db.stmt_insert_league_injuries, db.stmt_insert_team_injuries, db.stmt_insert_league_news,
        db.stmt_insert_team_news, db.stmt_insert_player_history, db.stmt_insert_league_draft_log,
        db.stmt_insert_league_fa_draft_log, db.stmt_insert_league_fantasy_draft_log,
        db.stmt_insert_league_rule5_draft_log, db.stmt_insert_league_expansion_draft_log,
        db.stmt_insert_team_development, db.stmt_player_history_update_player_id})
    EXPECT_NE(s, nullptr);

  // Text with quotes goes in as a bound value, unchanged.
  insert_news(db, 3, "20300401", "O'Neil's \"big\" day'); DROP TABLE league_news; --", 2030);
  EXPECT_EQ(tdb->get_record_count("league_news"), 1);
  EXPECT_EQ(tdb->get_record_count("no_such_table"), -1);
  EXPECT_EQ(tdb->get_record_count("league_news; DROP TABLE team_news"), -1);
  EXPECT_EQ(tdb->get_record_count(nullptr), -1);
  EXPECT_FALSE(tdb->execute("THIS IS NOT SQL"));
  RUFT_STRING error;
  TEXT_DATABASE::get_error_text(&error, tdb);
  EXPECT_EQ(std::string(error.c_str()).rfind("Error code: 1 - ", 0), 0u) << error.c_str();

  // Emptying restarts the ids.
  EXPECT_TRUE(truncate_tables(tdb));
  EXPECT_EQ(tdb->get_record_count("league_news"), 0);
  insert_news(db, 3, "20300402", "again", 2030);
  sqlite3_stmt* s = tdb->prepare("SELECT news_id, news_text FROM league_news;");
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(s, 0), 1);
  sqlite3_finalize(s);
}

TEST_F(TextDatabaseTest, TruncateOnAnEmptyDatabaseSucceeds)
{
  DATABASE db("Empty Game");
  db.text_database_active = 1;
  ASSERT_TRUE(db.init_sql_db());
  EXPECT_TRUE(truncate_tables(db.text_database));
  EXPECT_FALSE(truncate_tables(nullptr));
}

TEST_F(TextDatabaseTest, OlderFileGetsTheSeasonColumn)
{
  // A file from before the season column: the nine checked tables lack it.
  std::string path = file_path("Old Game.lg");
  write_file_bytes(path, "");
  std::remove(path.c_str());
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
  const char* old_tables[] = {"league_draft_log", "league_transactions", "team_transactions",
                              "league_news",      "team_news",           "league_injuries",
                              "team_injuries",    "team_development",    "player_history"};
  for (const char* table : old_tables) {
    std::string sql = std::string("CREATE TABLE ") + table +
                      " (id INTEGER PRIMARY KEY AUTOINCREMENT, league_id INTEGER, "
                      "team_id INTEGER, player_id INTEGER, transaction_date VARCHAR(8), "
                      "transaction_type INTEGER DEFAULT 0, transaction_text TEXT, "
                      "news_date VARCHAR(8), news_text TEXT, injury_date VARCHAR(8), "
                      "injury_text TEXT, history_date VARCHAR(8), history_text TEXT, "
                      "draft_date VARCHAR(8), draft_text TEXT, development_date VARCHAR(8), "
                      "development_text TEXT);";
    ASSERT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << table;
  }
  sqlite3_close(raw);

  DATABASE db("Old Game");
  db.text_database_active = 1;
  ASSERT_TRUE(db.init_sql_db());
  for (const char* table : old_tables)
    EXPECT_TRUE(db.text_database->has_season_column(table)) << table;
  insert_news(db, 1, "20290101", "old file, new row", 2029);
}

TEST_F(TextDatabaseTest, SecondInitClosesTheFirstAfterFlushingTheQueue)
{
  txt_file_cache_hooks.flush = count_flush;
  DATABASE db("Twice Game");
  db.text_database_active = 1;
  ASSERT_TRUE(db.init_sql_db());
  insert_news(db, 1, "20300101", "kept", 2030);
  flushes = 0;
  ASSERT_TRUE(db.init_sql_db());
  EXPECT_GE(flushes, 1);
  EXPECT_EQ(db.text_database->get_record_count("league_news"), 1);
  db.close_sql_db();
  EXPECT_EQ(db.text_database, nullptr);
  EXPECT_EQ(db.stmt_insert_league_news, nullptr);
}

TEST_F(TextDatabaseTest, UnopenableFileFailsAndLeavesNothingOpen)
{
  // A folder where the database file should be.
  MODEL_TEST_FOLDERS::folder_at(file_path("Blocked Game.lg"));
  DATABASE db("Blocked Game");
  db.text_database_active = 1;
  EXPECT_FALSE(db.init_sql_db());
  EXPECT_EQ(db.text_database, nullptr);
  EXPECT_EQ(db.stmt_insert_league_news, nullptr);
}
