// TEXT_DATABASE and the DATABASE operations that open and close it.
#include "text_database.h"

#include <sqlite3.h>

#include <cstring>

#include "database.h"
#include "database_app_services.h"
#include "game_files.h"
#include "text_encoding.h"
#include "trace_log.h"
#include "txt_file_cache.h"

namespace {

struct TABLE_INFO {
  const char* name;
  const char* log_name;  // as the creation failure names it
  const char* sql;
};

const TABLE_INFO tables[TEXT_DATABASE_TABLE_COUNT] = {
    {"league_transactions", "league_transactions",
     "CREATE TABLE IF NOT EXISTS league_transactions (transaction_id INTEGER PRIMARY KEY "
     "AUTOINCREMENT, league_id INTEGER, transaction_date VARCHAR(8), transaction_type INTEGER "
     "DEFAULT 0, transaction_text TEXT, season INTEGER); CREATE INDEX IF NOT EXISTS "
     "league_transactions_league_id ON league_transactions (league_id); CREATE INDEX IF NOT "
     "EXISTS league_transactions_transaction_date ON league_transactions (transaction_date); "
     "CREATE INDEX IF NOT EXISTS league_transactions_season ON league_transactions (season); "
     "CREATE INDEX IF NOT EXISTS league_transactions_transaction_type ON league_transactions "
     "(transaction_type);"},
    {"team_transactions", "team_transactions",
     "CREATE TABLE IF NOT EXISTS team_transactions (transaction_id INTEGER PRIMARY KEY "
     "AUTOINCREMENT, team_id INTEGER, transaction_date VARCHAR(8), transaction_type INTEGER "
     "DEFAULT 0, transaction_text TEXT, season INTEGER); CREATE INDEX IF NOT EXISTS "
     "team_transactions_team_id ON team_transactions (team_id); CREATE INDEX IF NOT EXISTS "
     "team_transactions_season ON team_transactions (season); CREATE INDEX IF NOT EXISTS "
     "team_transactions_transaction_date ON team_transactions (transaction_date); CREATE INDEX "
     "IF NOT EXISTS team_transactions_transaction_type ON team_transactions (transaction_type);"},
    {"league_news", "league_news",
     "CREATE TABLE IF NOT EXISTS league_news (news_id INTEGER PRIMARY KEY AUTOINCREMENT, "
     "league_id INTEGER, news_date VARCHAR(8), news_text TEXT, season INTEGER); CREATE INDEX IF "
     "NOT EXISTS league_news_league_id ON league_news (league_id); CREATE INDEX IF NOT EXISTS "
     "league_news_date ON league_news (news_date);"},
    {"team_news", "team_news",
     "CREATE TABLE IF NOT EXISTS team_news (news_id INTEGER PRIMARY KEY AUTOINCREMENT, team_id "
     "INTEGER, news_date VARCHAR(8), news_text TEXT, season INTEGER); CREATE INDEX IF NOT EXISTS "
     "team_news_team_id ON team_news (team_id); CREATE INDEX IF NOT EXISTS team_news_date ON "
     "team_news (news_date);"},
    {"league_injuries", "league_injury",
     "CREATE TABLE IF NOT EXISTS league_injuries (injury_id INTEGER PRIMARY KEY AUTOINCREMENT, "
     "league_id INTEGER, injury_date VARCHAR(8), injury_text TEXT, season INTEGER); CREATE INDEX "
     "IF NOT EXISTS league_injuries_league_id ON league_injuries (league_id); CREATE INDEX IF NOT "
     "EXISTS league_injuries_date ON league_injuries (injury_date);"},
    {"team_injuries", "team_injury",
     "CREATE TABLE IF NOT EXISTS team_injuries (injury_id INTEGER PRIMARY KEY AUTOINCREMENT, "
     "team_id INTEGER, injury_date VARCHAR(8), injury_text TEXT, season INTEGER); CREATE INDEX IF "
     "NOT EXISTS team_injuries_team_id ON team_injuries (team_id); CREATE INDEX IF NOT EXISTS "
     "team_injuries_date ON team_injuries (injury_date);"},
    {"player_history", "player_history",
     "CREATE TABLE IF NOT EXISTS player_history (history_id INTEGER PRIMARY KEY AUTOINCREMENT, "
     "player_id INTEGER, history_date VARCHAR(8), history_text TEXT, season INTEGER); CREATE "
     "INDEX IF NOT EXISTS player_history_player_id ON player_history (player_id); CREATE INDEX IF "
     "NOT EXISTS player_history_date ON player_history (history_date);"},
    {"league_draft_log", "league_draft_log",
     "CREATE TABLE IF NOT EXISTS league_draft_log (draft_id INTEGER PRIMARY KEY AUTOINCREMENT, "
     "league_id INTEGER, draft_date VARCHAR(8), draft_text TEXT, season INTEGER); CREATE INDEX "
     "IF NOT EXISTS league_draft_log_league_id ON league_draft_log (league_id); CREATE INDEX IF "
     "NOT EXISTS league_draft_log_date ON league_draft_log (draft_date);"},
    {"league_fa_draft_log", "league_fa_draft_log",
     "CREATE TABLE IF NOT EXISTS league_fa_draft_log (draft_id INTEGER PRIMARY KEY "
     "AUTOINCREMENT, league_id INTEGER, draft_date VARCHAR(8), draft_text TEXT, season INTEGER); "
     "CREATE INDEX IF NOT EXISTS league_fa_draft_log_league_id ON league_fa_draft_log "
     "(league_id); CREATE INDEX IF NOT EXISTS league_fa_draft_log_date ON league_fa_draft_log "
     "(draft_date);"},
    {"league_fantasy_draft_log", "league_fantasy_draft_log",
     "CREATE TABLE IF NOT EXISTS league_fantasy_draft_log (draft_id INTEGER PRIMARY KEY "
     "AUTOINCREMENT, league_id INTEGER, draft_date VARCHAR(8), draft_text TEXT, season "
     "INTEGER); CREATE INDEX IF NOT EXISTS league_fantasy_draft_log_league_id ON "
     "league_fantasy_draft_log (league_id); CREATE INDEX IF NOT EXISTS "
     "league_fantasy_draft_log_date ON league_fantasy_draft_log (draft_date);"},
    {"league_rule5_draft_log", "league_rule5_draft_log",
     "CREATE TABLE IF NOT EXISTS league_rule5_draft_log (draft_id INTEGER PRIMARY KEY "
     "AUTOINCREMENT, league_id INTEGER, draft_date VARCHAR(8), draft_text TEXT, season "
     "INTEGER); CREATE INDEX IF NOT EXISTS league_rule5_draft_log_league_id ON "
     "league_rule5_draft_log (league_id); CREATE INDEX IF NOT EXISTS league_rule5_draft_log_date "
     "ON league_rule5_draft_log (draft_date);"},
    {"league_expansion_draft_log", "league_expansion_draft_log",
     "CREATE TABLE IF NOT EXISTS league_expansion_draft_log (draft_id INTEGER PRIMARY KEY "
     "AUTOINCREMENT, league_id INTEGER, draft_date VARCHAR(8), draft_text TEXT, season "
     "INTEGER); CREATE INDEX IF NOT EXISTS league_expansion_draft_log_league_id ON "
     "league_expansion_draft_log (league_id); CREATE INDEX IF NOT EXISTS "
     "league_expansion_draft_log_date ON league_expansion_draft_log (draft_date);"},
    {"team_development", "team_development",
     "CREATE TABLE IF NOT EXISTS team_development (team_development_id INTEGER PRIMARY KEY "
     "AUTOINCREMENT, team_id INTEGER, development_date VARCHAR(8), development_text TEXT, season "
     "INTEGER); CREATE INDEX IF NOT EXISTS team_development_team_id ON team_development "
     "(team_id); CREATE INDEX IF NOT EXISTS team_development_date ON team_development "
     "(development_date);"},
    {"game_logs", "game_logs",
     "CREATE TABLE IF NOT EXISTS game_logs (game_log_id INTEGER PRIMARY KEY AUTOINCREMENT, "
     "game_id INTEGER, game_log_code INTEGER, game_log_text TEXT, season INTEGER); CREATE INDEX "
     "IF NOT EXISTS game_logs_game_id ON game_logs (game_id); CREATE INDEX IF NOT EXISTS "
     "game_logs_game_log_code ON game_logs (game_log_code);"},
};

// Tables that older files may lack the season column in, in upgrade order.
const char* const season_upgrade_tables[] = {
    "league_draft_log", "league_transactions", "team_transactions", "league_news", "team_news",
    "league_injuries",  "team_injuries",       "team_development",  "player_history"};

struct STATEMENT_INFO {
  const char* member;
  const char* sql;
};

// In preparation order.
const STATEMENT_INFO statements[TEXT_DATABASE_TABLE_COUNT] = {
    {"stmt_insert_league_transactions",
     "INSERT INTO league_transactions(league_id, transaction_date, transaction_text, season, "
     "transaction_type) VALUES(?, ?, ?, ?, ?);"},
    {"stmt_insert_team_transactions",
     "INSERT INTO team_transactions(team_id, transaction_date, transaction_text, season, "
     "transaction_type) VALUES(?, ?, ?, ?, ?);"},
    {"stmt_insert_league_news",
     "INSERT INTO league_news(league_id, news_date, news_text, season) VALUES(?, ?, ?, ?);"},
    {"stmt_insert_team_news",
     "INSERT INTO team_news(team_id, news_date, news_text, season) VALUES(?, ?, ?, ?);"},
    {"stmt_insert_league_injuries",
     "INSERT INTO league_injuries(league_id, injury_date, injury_text, season) VALUES(?, ?, ?, "
     "?);"},
    {"stmt_insert_team_injuries",
     "INSERT INTO team_injuries(team_id, injury_date, injury_text, season) VALUES(?, ?, ?, ?);"},
    {"stmt_insert_player_history",
     "INSERT INTO player_history(player_id, history_date, history_text, season) VALUES(?, ?, ?, "
     "?);"},
    {"stmt_insert_league_draft_log",
     "INSERT INTO league_draft_log(league_id, draft_date, draft_text, season) VALUES(?, ?, ?, "
     "?);"},
    {"stmt_insert_league_fa_draft_log",
     "INSERT INTO league_fa_draft_log(league_id, draft_date, draft_text, season) VALUES(?, ?, ?, "
     "?);"},
    {"stmt_insert_league_fantasy_draft_log",
     "INSERT INTO league_fantasy_draft_log(league_id, draft_date, draft_text, season) VALUES(?, "
     "?, ?, ?);"},
    {"stmt_insert_league_rule5_draft_log",
     "INSERT INTO league_rule5_draft_log(league_id, draft_date, draft_text, season) VALUES(?, ?, "
     "?, ?);"},
    {"stmt_insert_league_expansion_draft_log",
     "INSERT INTO league_expansion_draft_log(league_id, draft_date, draft_text, season) "
     "VALUES(?, ?, ?, ?);"},
    {"stmt_insert_team_development",
     "INSERT INTO team_development(team_id, development_date, development_text, season) "
     "VALUES(?, ?, ?, ?);"},
    {"stmt_player_history_update_player_id",
     "UPDATE player_history SET player_id=? WHERE player_id=?;"},
};

int ignore_rows(void*, int, char**, char**) { return 0; }

// The table names this program creates; SQL built from a name accepts only these.
bool is_known_table(const char* name)
{
  if (!name)
    return false;
  if (std::strcmp(name, "sqlite_sequence") == 0)
    return true;
  for (const TABLE_INFO& table : tables)
    if (std::strcmp(table.name, name) == 0)
      return true;
  return false;
}

// SQLite's quoting of an identifier ("name" with inner quotes doubled).
RUFT_STRING quote_identifier(const char* name)
{
  RUFT_STRING out("\"");
  for (const char* p = name; *p; ++p) {
    char c[3] = {*p, 0, 0};
    if (*p == '"')
      c[1] = '"';
    out.append(c);
  }
  out.append("\"");
  return out;
}

// Adds the season column to a table that lacks it; a failure is logged only.
void add_season_column(TEXT_DATABASE* db, const char* table, const char* tag)
{
  if (db->has_season_column(table))
    return;
  RUFT_STRING sql;
  sql.format("ALTER TABLE %s ADD COLUMN season INTEGER;", table);
  if (!db->execute(sql.c_str())) {
    RUFT_STRING line, error;
    line.format("Unable  added field season to table %s.", table);
    TEXT_DATABASE::get_error_text(&error, db);
    log_trace(tag, line.c_str(), error.c_str());
  }
}

}  // namespace

const char* get_text_database_table_name(int index)
{
  return index >= 0 && index < TEXT_DATABASE_TABLE_COUNT ? tables[index].name : nullptr;
}

const char* get_text_database_table_sql(int index)
{
  return index >= 0 && index < TEXT_DATABASE_TABLE_COUNT ? tables[index].sql : nullptr;
}

// ---- TEXT_DATABASE

TEXT_DATABASE::~TEXT_DATABASE() { close(); }

bool TEXT_DATABASE::open(const char* utf8_path)
{
  close();
  int rc = sqlite3_open_v2(utf8_path, &connection,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    last_error.set(connection ? sqlite3_errmsg(connection) : sqlite3_errstr(rc));
    log_trace("db_open", "Can't open database:", last_error.c_str());
    close();
    return false;
  }
  return true;
}

void TEXT_DATABASE::close()
{
  if (exec_error) {
    sqlite3_free(exec_error);
    exec_error = nullptr;
  }
  if (connection) {
    sqlite3_close_v2(connection);
    connection = nullptr;
  }
}

bool TEXT_DATABASE::execute(const char* sql)
{
  if (!connection || !sql)
    return false;
  int rc = SQLITE_BUSY;
  for (int attempt = 0; attempt < TEXT_DATABASE_BUSY_ATTEMPTS; ++attempt) {
    if (attempt > 0)
      process_application_events();
    if (exec_error) {
      sqlite3_free(exec_error);
      exec_error = nullptr;
    }
    rc = sqlite3_exec(connection, sql, ignore_rows, nullptr, &exec_error);
    if (rc != SQLITE_BUSY)
      break;
  }
  if (rc == SQLITE_BUSY)
    return false;
  if (rc != SQLITE_OK) {
    RUFT_STRING code;
    code.format("%d", sqlite3_errcode(connection));
    log_trace("execute", "Error: sqlite3_step failed. Error code and message:",
              exec_error ? exec_error : "", " - ", code.c_str(), sqlite3_errmsg(connection));
    return false;
  }
  return true;
}

sqlite3_stmt* TEXT_DATABASE::prepare(const char* sql)
{
  if (!connection || !sql)
    return nullptr;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(connection, sql, static_cast<int>(std::strlen(sql)) + 1, &statement,
                         nullptr) != SQLITE_OK) {
    sqlite3_finalize(statement);
    return nullptr;
  }
  return statement;
}

int text_database_step(sqlite3_stmt* statement)
{
  int rc = SQLITE_BUSY;
  for (int attempt = 0; attempt < TEXT_DATABASE_BUSY_ATTEMPTS; ++attempt) {
    if (attempt > 0)
      process_application_events();
    rc = sqlite3_step(statement);
    if (rc != SQLITE_BUSY)
      break;
  }
  return rc;
}

void TEXT_DATABASE::get_error_text(RUFT_STRING* out, const TEXT_DATABASE* db)
{
  if (!out)
    return;
  if (!db || !db->connection) {
    out->format("Error code: %d - %s", 0, "no connection");
    return;
  }
  out->format("Error code: %d - %s", sqlite3_errcode(db->connection),
              sqlite3_errmsg(db->connection));
}

int TEXT_DATABASE::get_record_count(const char* table)
{
  // The name goes into the statement text: only the program's own tables.
  if (!table || !is_known_table(table))
    return -1;
  RUFT_STRING sql("SELECT COUNT(*) AS record_count FROM ");
  sql.append(quote_identifier(table));
  sql.append(";");
  sqlite3_stmt* statement = prepare(sql.c_str());
  if (!statement)
    return -1;
  int rc = text_database_step(statement);
  int result = -1;
  if (rc == SQLITE_DONE)
    result = 0;
  else if (rc == SQLITE_ROW)
    result = sqlite3_column_int(statement, 0);
  sqlite3_finalize(statement);
  return result;
}

bool TEXT_DATABASE::has_season_column(const char* table)
{
  if (!table || !is_known_table(table))
    return false;
  RUFT_STRING sql("PRAGMA table_info(");
  sql.append(quote_identifier(table));
  sql.append(")");
  sqlite3_stmt* statement = prepare(sql.c_str());
  if (!statement)
    return false;
  bool found = false;
  while (text_database_step(statement) == SQLITE_ROW) {
    const unsigned char* column = sqlite3_column_text(statement, 1);
    if (column && sqlite3_stricmp(reinterpret_cast<const char*>(column), "season") == 0) {
      found = true;
      break;
    }
  }
  sqlite3_finalize(statement);
  return found;
}

bool TEXT_DATABASE::table_exists(const char* table)
{
  sqlite3_stmt* statement =
      prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?;");
  if (!statement)
    return false;
  sqlite3_bind_text(statement, 1, table ? table : "", -1, SQLITE_TRANSIENT);
  bool found = text_database_step(statement) == SQLITE_ROW;
  sqlite3_finalize(statement);
  return found;
}

bool truncate_tables(TEXT_DATABASE* db)
{
  if (!db || !db->connection)
    return false;
  const char* tag = "truncate_tables";
  sqlite3_stmt* statement =
      db->prepare("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name;");
  if (!statement) {
    RUFT_STRING code;
    code.format("%d", sqlite3_errcode(db->connection));
    log_trace(tag,
              "Error: could not create select statement for truncate_tables. Error code and "
              "message:",
              code.c_str(), sqlite3_errmsg(db->connection));
    return false;
  }
  bool result = true;
  for (;;) {
    int rc = text_database_step(statement);
    if (rc == SQLITE_DONE)
      break;
    if (rc != SQLITE_ROW) {
      result = false;
      break;
    }
    const unsigned char* column = sqlite3_column_text(statement, 0);
    RUFT_STRING name(column ? reinterpret_cast<const char*>(column) : "");
    if (name.is_empty())
      continue;
    RUFT_STRING sql("DELETE FROM ");
    sql.append(quote_identifier(name.c_str()));
    if (db->execute(sql.c_str())) {
      log_trace(tag, "Successfully deleted all records from table", name.c_str());
    } else {
      RUFT_STRING code;
      code.format("%d", sqlite3_errcode(db->connection));
      log_trace(tag, "Error: could not delete records from table", name.c_str(),
                "Error code and message:", code.c_str(), sqlite3_errmsg(db->connection));
      result = false;
    }
  }
  sqlite3_finalize(statement);
  return result;
}

// ---- DATABASE

sqlite3_stmt** DATABASE::statement_slot(int index)
{
  sqlite3_stmt** slots[TEXT_DATABASE_TABLE_COUNT] = {
      &stmt_insert_league_transactions, &stmt_insert_team_transactions,
      &stmt_insert_league_news,         &stmt_insert_team_news,
      &stmt_insert_league_injuries,     &stmt_insert_team_injuries,
      &stmt_insert_player_history,      &stmt_insert_league_draft_log,
      &stmt_insert_league_fa_draft_log, &stmt_insert_league_fantasy_draft_log,
      &stmt_insert_league_rule5_draft_log, &stmt_insert_league_expansion_draft_log,
      &stmt_insert_team_development,    &stmt_player_history_update_player_id};
  return slots[index];
}

void DATABASE::close_sql_db()
{
  TXT_FILE_CACHE::flush_txt_file_cache();
  for (int i = 0; i < TEXT_DATABASE_TABLE_COUNT; ++i) {
    sqlite3_stmt** slot = statement_slot(i);
    if (*slot) {
      sqlite3_finalize(*slot);
      *slot = nullptr;
    }
  }
  delete text_database;
  text_database = nullptr;
}

bool DATABASE::init_sql_db()
{
  const char* tag = "DATABASE::init_sql_db";
  if (!text_database_active)
    return false;
  if (display_name.is_empty())
    return true;
  close_sql_db();
  text_database = new TEXT_DATABASE;

  FOLDER folder;
  folder.set("$APP");
  if (!folder.set("$SAVEDGAMES", true)) {
    log_trace(tag, "Error: could not open saved games folder");
    return false;
  }
  if (!goto_saved_games_folder(&folder, game_folder_name.c_str(), true)) {
    log_trace(tag, "Error: could not open game folder");
    return false;
  }
  if (!folder.move_down("temp", true)) {
    log_trace(tag, "Error: could not open temp folder");
    return false;
  }
  // Folder paths are held in the internal encoding; SQLite wants UTF-8.
  RUFT_STRING path(folder.get_full_path(TEXT_DATABASE_FILE_NAME));
  char utf8_path[FOLDER_PATH_SIZE * 2];
  convert_text(path.c_str(), TEXT_ENCODING_INTERNAL, utf8_path, TEXT_ENCODING_UTF8, 0,
               sizeof utf8_path);
  if (!text_database->open(utf8_path)) {
    log_trace(tag, "Error: could not open or create database file");
    log_trace(tag, "path is:", folder.get_full_path());
    close_sql_db();
    return false;
  }
  log_trace(tag, "Successfully opened SQLite database. Using SQLite version", "3.37.0");

  for (const char* pragma : {"PRAGMA page_size = 4096;", "PRAGMA cache_size = 25600;",
                             "PRAGMA locking_mode = EXCLUSIVE;", "PRAGMA synchronous = NORMAL;",
                             "PRAGMA journal_mode = WAL;"})
    text_database->execute(pragma);

  // An older file's tables may lack the season column that the creation
  // SQL indexes; add it first so that those index statements can succeed.
  for (const char* table : season_upgrade_tables)
    if (text_database->table_exists(table))
      add_season_column(text_database, table, tag);

  for (const TABLE_INFO& table : tables) {
    if (!text_database->execute(table.sql)) {
      RUFT_STRING line("Error: could not create table ");
      line.append(table.log_name);
      log_trace(tag, line.c_str());
      return false;
    }
  }

  for (const char* table : season_upgrade_tables)
    add_season_column(text_database, table, tag);

  for (int i = 0; i < TEXT_DATABASE_TABLE_COUNT; ++i) {
    sqlite3_stmt* statement = text_database->prepare(statements[i].sql);
    if (!statement) {
      RUFT_STRING line("Error: could not create statement ");
      line.append(statements[i].member);
      log_trace(tag, line.c_str());
      return false;
    }
    *statement_slot(i) = statement;
  }
  return true;
}
