// Record marks, their order, the career record book and the qualifying
// minimum of record lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "league.h"
#include "league_history.h"
#include "record_book.h"
#include "support/record_io_support.h"


namespace {

RECORD_ENTRY mark(int value, int player, int day = 1, int year = 2020, int extra = 0, int hour = 0)
{
  RECORD_ENTRY e;
  e.value = static_cast<int16>(value);
  e.player_id = player;
  e.team_id = player % 7;
  e.date.set(day, 5, year);
  e.date.hour = static_cast<int8>(hour);
  e.extra = extra;
  return e;
}

std::vector<int> players_of_row(const CAREER_RECORD_BOOK& book, int row)
{
  std::vector<int> out;
  for (int i = 0; i < book.count(row); ++i) out.push_back(book.get(row, i)->player_id);
  return out;
}

}  // namespace

TEST(RecordEntryOrder, EachKeyDecidesOnlyWhenThoseBeforeAreEqual)
{
  struct Case {
    const char* what;
    RECORD_ENTRY a, b;
    int expected;  // sign with the flag clear
  };
  const Case cases[] = {
      {"larger value first", mark(5, 1), mark(4, 9, 30, 2030, 9), -1},
      {"later date first", mark(5, 1, 2), mark(5, 9, 1, 2020, 9), -1},
      {"later year beats later day", mark(5, 1, 1, 2021), mark(5, 9, 28, 2020), -1},
      {"later time of day first", mark(5, 1, 1, 2020, 0, 13), mark(5, 9, 1, 2020, 9, 12), -1},
      {"larger player first", mark(5, 9), mark(5, 1, 1, 2020, 9), -1},
      {"larger extra first", mark(5, 1, 1, 2020, 3), mark(5, 1, 1, 2020, 2), -1},
      {"all equal", mark(5, 1), mark(5, 1), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto sign = [](int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); };
    EXPECT_EQ(sign(compare_record_entries(&c.a, &c.b, false)), c.expected);
    EXPECT_EQ(sign(compare_record_entries(&c.b, &c.a, false)), -c.expected);
    EXPECT_EQ(sign(compare_record_entries(&c.a, &c.b, true)), -c.expected);
  }
  // A single-game book's game id is the same number as extra.
  RECORD_ENTRY e = mark(1, 1, 1, 2020, 77);
  EXPECT_EQ(e.game_id, 77);
}

TEST(CareerRecordBook, RowsAndCapacities)
{
  EXPECT_EQ(CAREER_RECORD_BOOK::row_stat_code(0), 505);
  EXPECT_EQ(CAREER_RECORD_BOOK::row_stat_code(10), 607);
  EXPECT_EQ(CAREER_RECORD_BOOK::row_stat_code(11), 505);
  EXPECT_EQ(CAREER_RECORD_BOOK::row_stat_code(20), 625);
  EXPECT_EQ(CAREER_RECORD_BOOK::row_stat_code(22), 0);
  EXPECT_EQ(CAREER_RECORD_BOOK::row_capacity(10), 10);
  EXPECT_EQ(CAREER_RECORD_BOOK::row_capacity(11), 25);
  EXPECT_EQ(CAREER_RECORD_BOOK::row_capacity(-1), 0);
}

TEST(CareerRecordBook, EmptyBookIsTwentyTwoZeroCounts)
{
  CAREER_RECORD_BOOK book;
  const std::string bytes = written_by([&](DATA_DEVICE* d) { return book.put_to_data_device(d); });
  EXPECT_EQ(bytes, std::string(22 * 4, '\0'));
  CAREER_RECORD_BOOK back;
  MEMORY_DEVICE in(bytes);
  ASSERT_TRUE(back.get_from_data_device(&in));
  for (int row = 0; row < CAREER_RECORD_BOOK::ROW_COUNT; ++row) EXPECT_EQ(back.count(row), 0);
}

TEST(CareerRecordBook, StoredRowsComeBackSortedAndWriteBackIdentically)
{
  // Row 3 stored out of order by hand: 20 (p1), 40 (p2), 40 (p3) on one date.
  std::string bytes;
  auto put_mark = [&](RECORD_ENTRY e) {
    MEMORY_DEVICE d;
    ASSERT_TRUE(e.put_to_data_device(&d));
    bytes += d.bytes;
  };
  for (int row = 0; row < CAREER_RECORD_BOOK::ROW_COUNT; ++row) {
    if (row != 3 && row != 15) {
      bytes += int32_bytes(0);
      continue;
    }
    if (row == 3) {
      bytes += int32_bytes(3);
      put_mark(mark(20, 1));
      put_mark(mark(40, 2));
      put_mark(mark(40, 3));
    } else {
      bytes += int32_bytes(1);
      put_mark(mark(700, 8, 3, 2019));
    }
  }
  CAREER_RECORD_BOOK book;
  MEMORY_DEVICE in(bytes);
  ASSERT_TRUE(book.get_from_data_device(&in));
  EXPECT_EQ(players_of_row(book, 3), (std::vector<int>{3, 2, 1}));
  ASSERT_EQ(book.count(15), 1);
  EXPECT_EQ(book.get(15, 0)->value, 700);
  EXPECT_EQ(book.get(15, 0)->date.year, 2019);

  const std::string once = written_by([&](DATA_DEVICE* d) { return book.put_to_data_device(d); });
  CAREER_RECORD_BOOK again;
  MEMORY_DEVICE in2(once);
  ASSERT_TRUE(again.get_from_data_device(&in2));
  EXPECT_EQ(written_by([&](DATA_DEVICE* d) { return again.put_to_data_device(d); }), once);

  book.clear();
  for (int row = 0; row < CAREER_RECORD_BOOK::ROW_COUNT; ++row) EXPECT_EQ(book.count(row), 0);
}

TEST(CareerRecordBook, AddMarkKeepsTheBestUpToCapacity)
{
  CAREER_RECORD_BOOK book;
  for (int v = 1; v <= 12; ++v) book.add_mark(0, mark(v, v));
  ASSERT_EQ(book.count(0), 10);
  EXPECT_EQ(book.get(0, 0)->value, 12);
  EXPECT_EQ(book.get(0, 9)->value, 3);
  EXPECT_FALSE(book.add_mark(0, mark(2, 99)));  // below the 10th: dropped again
  EXPECT_TRUE(book.add_mark(0, mark(3, 99)));   // ties the 10th, larger player
  EXPECT_EQ(book.get(0, 9)->player_id, 99);
  for (int v = 1; v <= 30; ++v) book.add_mark(11, mark(v, v));
  EXPECT_EQ(book.count(11), 25);
  EXPECT_FALSE(book.add_mark(22, mark(1, 1)));
}

TEST(CareerRecordBook, BadInputFailsCleanly)
{
  CAREER_RECORD_BOOK source;
  source.add_mark(0, mark(9, 1));
  source.add_mark(21, mark(4, 2));
  const std::string good = written_by([&](DATA_DEVICE* d) { return source.put_to_data_device(d); });

  struct Case {
    const char* what;
    std::string bytes;
  };
  std::string negative = good;
  std::memcpy(negative.data(), int32_bytes(-1).data(), 4);
  const Case cases[] = {
      {"negative count", negative},
      {"count larger than the data", int32_bytes(1000000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CAREER_RECORD_BOOK book;
    MEMORY_DEVICE in(c.bytes);
    EXPECT_FALSE(book.get_from_data_device(&in));
    EXPECT_TRUE(in.has_error());
  }
  EXPECT_EQ(first_accepted_prefix(good,
                                  [](DATA_DEVICE* d) {
                                    CAREER_RECORD_BOOK book;
                                    return book.get_from_data_device(d);
                                  }),
            -1);
}

TEST(RecordMinimum, PlayingTimeByStatisticKindAndHistory)
{
  struct Case {
    const char* what;
    int code, mode, seasons, games, expected;
  };
  const Case cases[] = {
      {"batting, new 162-game league", 528, 0, 0, 162, 502},
      {"pitching, new 162-game league", 634, 0, 0, 162, 162},
      {"other, mode 0", 719, 0, 0, 162, 650},
      {"other, mode 1", 719, 1, 0, 162, 648},
      {"batting, 23 seasons (factor capped at 6)", 528, 0, 23, 162, 3000},
      {"batting, 40 seasons same as 23", 528, 0, 40, 162, 3000},
      {"batting, 7 seasons (factor 2)", 528, 0, 7, 162, 1000},
      {"pitching, no games", 634, 0, 3, 0, 0},
      {"batting, no games", 528, 0, 3, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(record_minimum_for(c.code, c.mode, c.seasons, c.games), c.expected);
  }
}

TEST(RecordMinimum, LeagueAsksWithItsHistoryAndSchedule)
{
  LEAGUE league;
  league.rules_schedule_games_per_team = 162;
  EXPECT_EQ(league.get_record_minimum(528, 0), 502);
  for (int year = 2000; year < 2007; ++year)
    league.history[year] = new LEAGUE_HISTORY;
  EXPECT_EQ(league.get_record_minimum(528, 0), 1000);  // seven seasons: factor 2
  EXPECT_EQ(league.get_record_minimum(719, 1), record_minimum_for(719, 1, 7, 162));
}

TEST(RecordBooks, DestroyedBooksLeaveNoMarksBehind)
{
  const int32 before = RECORD_ENTRY::get_live_count();
  {
    CAREER_RECORD_BOOK career;
    career.add_mark(4, mark(3, 1));
    career.add_mark(15, mark(9, 2));
    RECORD_BOOK single;
    single.enter_game_value(1, 1, 2, 4, nullptr, CALENDAR_DATE(1, 1, 2020), nullptr, nullptr);
    EXPECT_EQ(RECORD_ENTRY::get_live_count(), before + 3);
  }
  EXPECT_EQ(RECORD_ENTRY::get_live_count(), before);
}
