// Record marks shared by every record book, the single-game record book of a
// team or a league, and a league's book of its all-time best single seasons
// and careers.
#pragma once

#include "calendar_date.h"
#include "data_device.h"
#include "ptrarray.h"
#include "ruft_types.h"
#include "stats_auto_count.h"

class DEBUG_STREAM;
class PLAYER;
class SCHEDULED_GAME;
struct RUFT_MUTEX;

// Debug channel of the team-part records ("VARO Team Records").
DEBUG_STREAM& team_records_channel();

// One mark of a record book. A single-game book keeps the scheduled game's id
// in the last number (game_id); the career book leaves it 0 (extra). Live
// marks are counted (leak checks).
struct RECORD_ENTRY : public AUTO_COUNT<RECORD_ENTRY> {
  RECORD_ENTRY() = default;

  // Stored form: date, player_id, team_id, extra, value (int16).
  bool get_from_data_device(DATA_DEVICE* device);
  bool put_to_data_device(DATA_DEVICE* device) const;

  int32 player_id = 0;
  int32 team_id = 0;
  int16 value = 0;
  CALENDAR_DATE date{0, 0, 0};  // unset until the mark is entered
  union {
    int32 extra = 0;
    int32 game_id;
  };
};

// The single-game books name their entries this way.
using RECORD_BOOK_ENTRY = RECORD_ENTRY;

// Row order of every book: value larger first, then later date (year, month,
// day, then time of day), then larger player_id, then larger extra; each step
// reversed when descending is set. Negative when a goes first, 0 when equal.
int compare_record_entries(const RECORD_ENTRY* a, const RECORD_ENTRY* b, bool descending);
// The PTRARRAY comparator: compare_record_entries with the flag clear.
int compare_record_entries_callback(const void* a, const void* b, void* context);

// Sorts an array of RECORD_ENTRY* into book order.
void sort_record_entries(PTRARRAY* entries);
// Deletes every RECORD_ENTRY of the array and frees its storage.
void delete_record_entries(PTRARRAY* entries);

// League record versions above this one store the record book's lists.
constexpr int32 RECORD_BOOK_VERSION_LISTS = 29;

// What the record book needs of the game a value was reached in.
struct RECORD_GAME_INFO {
  int32 game_id = 0;
  int game_type = 0;  // scheduled-game type: 0 regular, 3 playoff, 5/6 tournament
  int innings = 9;    // innings the game went
};

// Single-game records: 12 categories x 6 lists, each list best first and at
// most 25 long. Categories: 0 at bats, 1 hits, 2 runs, 3 doubles, 4 triples,
// 5 home runs, 6 runs batted in, 7 stolen bases, 8 a batter's walks, 9 a
// batter's strikeouts, 10 a pitcher's walks, 11 a pitcher's strikeouts.
// Lists: 0 regular season and tournament games of at most 9 innings, 1 the
// same longer, 2 playoff games of at most 9 innings, 3 the same longer.
class RECORD_BOOK : public DATA_DEVICE_CLIENT {
 public:
  static constexpr int CATEGORY_COUNT = 12;
  static constexpr int LIST_COUNT = 6;
  static constexpr int TOTAL_LISTS = CATEGORY_COUNT * LIST_COUNT;  // 72
  static constexpr int STORED_CATEGORY_COUNT = 34;  // the saved form's categories
  static constexpr int LIST_CAPACITY = 25;

  RECORD_BOOK();
  // Frees the lists and the mutex, deleting any entries still held.
  ~RECORD_BOOK() override;
  RECORD_BOOK(const RECORD_BOOK&) = delete;
  RECORD_BOOK& operator=(const RECORD_BOOK&) = delete;

  // At the league record version in force.
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;
  // At a given league record version: 29 or lower is the league id alone.
  bool read_version(DATA_DEVICE* device, int32 league_version);
  bool write_version(DATA_DEVICE* device, int32 league_version);

  // Empty state: league id 0, every list empty (entries deleted).
  void init();
  // Deletes every entry of the 72 lists and empties them.
  void clear();
  void clear_entries() { clear(); }

  PTRARRAY* get_list(int category, int list);
  const PTRARRAY* get_list(int category, int list) const;
  int count(int category, int list) const;
  RECORD_BOOK_ENTRY* get(int category, int list, int index) const;

  // Offers a single-game value. game null: list 0 and game id 0. is_record
  // and is_tie (either may be null) tell whether the value now leads its list
  // or ties the leader. True when the record is worth a news line. The date
  // is the world's current date, the team the player's.
  bool enter_game_value(const PLAYER* player, int category, int value,
                        const SCHEDULED_GAME* game, bool* is_record, bool* is_tie);
  // The same with the player's and game's data given (game null as above).
  bool enter_game_value(int32 player_id, int32 team_id, int category, int value,
                        const RECORD_GAME_INFO* game, const CALENDAR_DATE& date,
                        bool* is_record, bool* is_tie);
  // The list a game's value goes to: 0-3, or -1 for a game that never enters
  // the book (exhibition, spring training, all-star ...).
  static int list_for_game(int game_type, int innings);
  // The value a record must exceed to be worth a news line.
  static int news_bar(int category);

  int32 league_id = 0;
  PTRARRAY lists[TOTAL_LISTS];  // RECORD_BOOK_ENTRY*, owned; index category * 6 + list

 private:
  RUFT_MUTEX* mutex = nullptr;  // plain: held while a value is entered
};

// A league's best single seasons (rows 0-10, at most 10 marks each) and best
// career totals (rows 11-21, at most 25 each) of eleven statistics.
class CAREER_RECORD_BOOK : public DATA_DEVICE_CLIENT {
 public:
  static constexpr int ROW_COUNT = 22;
  static constexpr int STAT_COUNT = 11;
  static constexpr int SEASON_ROW_CAPACITY = 10;
  static constexpr int CAREER_ROW_CAPACITY = 25;

  CAREER_RECORD_BOOK();
  // Frees the rows' storage and the lock; clear() first deletes the marks
  // (done here too, so a forgotten clear loses no memory).
  ~CAREER_RECORD_BOOK() override;
  CAREER_RECORD_BOOK(const CAREER_RECORD_BOOK&) = delete;
  CAREER_RECORD_BOOK& operator=(const CAREER_RECORD_BOOK&) = delete;

  // The 22 rows, each an int32 count then its marks; each row is sorted after
  // reading. False (device error flag set) at the first failed step; marks
  // read so far stay.
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;

  // Deletes every mark and frees the rows' storage.
  void clear();

  // Statistic code of a row (505 hits ... 607 saves); 0 outside 0-21.
  static int row_stat_code(int row);
  // 10 for rows 0-10, 25 for rows 11-21, 0 outside.
  static int row_capacity(int row);

  int count(int row) const;
  // The mark at index of row, or null.
  RECORD_ENTRY* get(int row, int index) const;

  // A new mark for row under the book's lock: appended, the row re-sorted and
  // the marks past the row's capacity deleted. True when the mark stayed in
  // the row. False for a bad row.
  bool add_mark(int row, const RECORD_ENTRY& mark);

  // Offers a player's full total of a row under the book's lock. The
  // player's entry (in a season row only one dated in season_year or
  // later) takes the value, the date and the team, or a new entry is added;
  // a full row refuses a value below its last entry. position (1-based, 0
  // when not kept), tie (the entry below has the same value) and other_id
  // (the player of the entry below, 0 none) describe the entry afterwards.
  // news: now first, tied with the entry below before, and the second
  // entry another player's of another year, with history_seasons at least
  // 1 (season rows) or 5 (career rows). True when worth announcing: kept,
  // value 5 or more, moved up or tied with the entry below before, and
  // history_seasons at least 1 (season) or 5 (career). Any out pointer may
  // be null.
  bool check_record(int32 player_id, int32 team_id, int row, int value, int season_year,
                    int history_seasons, const CALENDAR_DATE& now, uint8* position, bool* tie,
                    int32* other_id, bool* news);

  void lock() const;
  void unlock() const;

  int32 owner_league_id = 0;  // set by the league reader, not stored
  PTRARRAY rows[ROW_COUNT];   // RECORD_ENTRY*, owned, book order

 private:
  RUFT_MUTEX* mutex = nullptr;  // plain
};

// The playing time a player needs to enter a record or leader list of a rate
// statistic: history_seasons is the size of the league's history map,
// games_per_team its scheduled games per team. Batting codes 500-549 answer
// plate appearances, pitching codes 600-685 innings, other codes games.
int record_minimum_for(int stat_code, int mode, int history_seasons, int games_per_team);
