// TEXT_DATABASE: the game's SQLite text database "text_data.sqlite3" in the
// game's temp folder, holding the text logs (transactions, news, injuries,
// player histories, draft logs, team development, game logs) as rows.
// Every row is written through prepared statements with bound values.
#pragma once

#include "ruft_string.h"

struct sqlite3;
struct sqlite3_stmt;

constexpr const char* TEXT_DATABASE_FILE_NAME = "text_data.sqlite3";
// Attempts of one SQL run or step while SQLite answers busy (99 retries).
constexpr int TEXT_DATABASE_BUSY_ATTEMPTS = 100;

class TEXT_DATABASE {
 public:
  TEXT_DATABASE() = default;
  ~TEXT_DATABASE();
  TEXT_DATABASE(const TEXT_DATABASE&) = delete;
  TEXT_DATABASE& operator=(const TEXT_DATABASE&) = delete;

  // Opens (creating) the file at a UTF-8 path; false with last_error set.
  bool open(const char* utf8_path);
  void close();
  bool is_open() const { return connection != nullptr; }

  // Runs one or more SQL statements, ignoring rows; retries while busy.
  bool execute(const char* sql);
  // Rows of the table; -1 on any failure (also for a table that does not exist).
  int get_record_count(const char* table);
  // "Error code: %d - %s" with the connection's last error code and message.
  static void get_error_text(RUFT_STRING* out, const TEXT_DATABASE* db);
  // The table has a column named "season" (letter case ignored).
  bool has_season_column(const char* table);
  // A table of that name exists.
  bool table_exists(const char* table);
  // Prepares a statement (null on failure).
  sqlite3_stmt* prepare(const char* sql);

  sqlite3* connection = nullptr;
  char* exec_error = nullptr;  // SQLite's message of the last failed run (sqlite3_free)
  RUFT_STRING last_error;      // message of a failed open
};

// Empties every table of the database (SQLite's own counter table too, so
// ids start at 1 again); true when every table was emptied.
bool truncate_tables(TEXT_DATABASE* db);

// Steps a statement, retrying while busy (events processed in between) up to
// TEXT_DATABASE_BUSY_ATTEMPTS attempts; returns SQLite's last answer.
int text_database_step(sqlite3_stmt* statement);

// The 14 log tables in creation order, and their creation SQL.
constexpr int TEXT_DATABASE_TABLE_COUNT = 14;
const char* get_text_database_table_name(int index);
const char* get_text_database_table_sql(int index);
