// A team's statistics lines, game results and single-game record book: saved
// forms by version, the team's look-ups, and the record book's entry rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database.h"
#include "player.h"
#include "scheduled_game.h"
#include "team.h"
#include "team_stats.h"
#include "support/record_io_support.h"
#include "world.h"


namespace {

TEAM_STATS_STRUCT filled_stats()
{
  TEAM_STATS_STRUCT s;
  s.batting.ab = 5400;
  s.batting.pa = 6100;
  s.batting.hr = 210;
  s.pitching.k = 1300;
  s.bullpen_pitching.k = 500;
  s.starting_pitching.k = 800;
  s.fielding.e = 90;
  s.g = 162;
  s.w = 95;
  s.l = 66;
  s.t = 1;
  s.pos = 2;
  s.pct = 95.0 / 161.0;
  s.gb = 3.5;
  s.streak = -4;
  s.magic_number = 7;
  s.clinch_status = 2;
  s.aux_standing_byte = 9;
  s.race_deficit = 14;
  // Consistent lines: their readers recompute the derived values.
  s.batting.compute_derived();
  for (PITCHING_STATS* p : {&s.pitching, &s.bullpen_pitching, &s.starting_pitching}) p->compute_derived();
  s.fielding.compute_derived();
  return s;
}

CALENDAR_DATE day(int d, int year = 2024) { return CALENDAR_DATE(d, 6, year); }

RECORD_GAME_INFO game(int id, int type = GT_REGULAR, int innings = 9)
{
  RECORD_GAME_INFO g;
  g.game_id = id;
  g.game_type = type;
  g.innings = innings;
  return g;
}

std::vector<int> values_of(const RECORD_BOOK& book, int category, int list)
{
  std::vector<int> out;
  for (int i = 0; i < book.count(category, list); ++i) out.push_back(book.get(category, list, i)->value);
  return out;
}

}  // namespace

// ---- TEAM_STATS_STRUCT and GAME_RESULT saved forms

TEST(TeamStatsStruct, VersionsCarryStandingsBytesAndTiesFromTheirVersion)
{
  const TEAM_STATS_STRUCT source = filled_stats();
  struct Case {
    int32 version;
    bool standings, ties;
  };
  const Case cases[] = {{64, false, false}, {65, true, false}, {108, true, false},
                        {109, true, true}, {TEAM_VERSION, true, true}};
  size_t base_size = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    TEAM_STATS_STRUCT copy = source;
    const std::string bytes = written_by([&](DATA_DEVICE* d) { return copy.write_version(d, c.version); });
    if (c.version == 64) base_size = bytes.size();
    EXPECT_EQ(bytes.size(), base_size + (c.standings ? 3 : 0) + (c.ties ? 2 : 0));
    TEAM_STATS_STRUCT back;
    MEMORY_DEVICE in(bytes);
    ASSERT_TRUE(back.read_version(&in, c.version));
    EXPECT_EQ(in.pos, static_cast<int64>(bytes.size()));
    EXPECT_EQ(back.batting.hr, 210);
    EXPECT_EQ(back.starting_pitching.k, 800);
    EXPECT_EQ(back.fielding.e, 90);
    EXPECT_EQ(back.w, 95);
    EXPECT_DOUBLE_EQ(back.gb, 3.5);
    EXPECT_EQ(back.streak, -4);
    EXPECT_EQ(back.clinch_status, c.standings ? 2 : 0);
    EXPECT_EQ(back.race_deficit, c.standings ? 14 : 0);
    EXPECT_EQ(back.aux_standing_byte, c.standings ? 9 : 0);
    EXPECT_EQ(back.t, c.ties ? 1 : 0);
    EXPECT_EQ(written_by([&](DATA_DEVICE* d) { return back.write_version(d, c.version); }), bytes);
  }
  TEAM_STATS_STRUCT reset = source;
  reset.reset();
  EXPECT_EQ(reset.w, 0);
  EXPECT_EQ(reset.batting.hr, 0);
  EXPECT_EQ(reset.clinch_status, 0);
}

TEST(GameResult, LeagueIdFromVersion64)
{
  GAME_RESULT r;
  r.day = 12;
  r.month = 7;
  r.opponent_id = 14;
  r.league_id = 3;
  r.runs_scored = 5;
  r.runs_allowed = 2;
  r.home = 1;
  EXPECT_TRUE(r.is_win());
  for (int32 version : {63, 64, TEAM_VERSION}) {
    SCOPED_TRACE(version);
    const std::string bytes = written_by([&](DATA_DEVICE* d) { return r.write_version(d, version); });
    EXPECT_EQ(bytes.size(), version >= 64 ? 13u : 9u);
    GAME_RESULT back;
    MEMORY_DEVICE in(bytes);
    ASSERT_TRUE(back.read_version(&in, version));
    EXPECT_EQ(back.opponent_id, 14);
    EXPECT_EQ(back.home, 1);
    EXPECT_EQ(back.league_id, version >= 64 ? 3 : 0);
  }
}

// ---- TEAM look-ups

TEST(TeamStatsLookup, LeagueResolutionAndTheSharedEmptyLine)
{
  TEAM team;
  team.fallback_league_id = 8;
  team.add_team_stats(8).w = 40;  // league 0 and league_id 0: the fallback
  EXPECT_EQ(team.get_team_stats(0).w, 40);
  team.league_id = 5;
  team.add_team_stats(0).w = 70;
  EXPECT_EQ(team.get_team_stats(5).w, 70);
  EXPECT_EQ(team.get_team_stats(0).w, 70);

  const TEAM_STATS_STRUCT& none = team.get_team_stats(99);
  EXPECT_EQ(&none, &team.get_team_stats(123));
  TEAM other;
  EXPECT_EQ(&none, &other.get_team_stats(5));
  EXPECT_EQ(none.w, 0);
  EXPECT_EQ(none.batting.ab, 0);
  EXPECT_EQ(team.team_stats.count(99), 0u);
}

TEST(TeamGameResults, ClearOneLeagueKeepsTheOthersInOrder)
{
  TEAM team;
  const int leagues[] = {1, 2, 1, 3, 2, 1};
  for (int i = 0; i < 6; ++i) {
    GAME_RESULT r;
    r.day = static_cast<uint8>(i + 1);
    r.league_id = leagues[i];
    team.add_game_result(r);
  }
  team.clear_game_results(1);
  ASSERT_EQ(team.count_game_results(), 3);
  EXPECT_EQ(team.get_game_result(0)->day, 2);
  EXPECT_EQ(team.get_game_result(1)->day, 4);
  EXPECT_EQ(team.get_game_result(2)->day, 5);
  team.clear_game_results(0);
  EXPECT_EQ(team.count_game_results(), 0);
}

// ---- RECORD_BOOK saved form

TEST(RecordBookSavedForm, RoundTripAndOlderVersions)
{
  RECORD_BOOK book;
  book.league_id = 4;
  bool record = false, tie = false;
  book.enter_game_value(10, 1, 1, 5, nullptr, day(1), &record, &tie);
  book.enter_game_value(11, 1, 1, 5, nullptr, day(3), &record, &tie);
  book.enter_game_value(12, 2, 11, 14, nullptr, day(2), &record, &tie);
  const RECORD_GAME_INFO playoff = game(77, GT_PLAYOFF, 12);
  book.enter_game_value(13, 2, 5, 3, &playoff, day(9), &record, &tie);

  const std::string bytes = written_by([&](DATA_DEVICE* d) { return book.put_to_data_device(d); });
  const size_t entry_size = 7 + 4 + 4 + 4 + 2;
  EXPECT_EQ(bytes.size(), 4 + 34 * 6 * 4 + 4 * entry_size);
  RECORD_BOOK back;
  MEMORY_DEVICE in(bytes);
  ASSERT_TRUE(back.read_version(&in, 224));
  EXPECT_EQ(back.league_id, 4);
  // Equal values: the newer date first.
  ASSERT_EQ(back.count(1, 0), 2);
  EXPECT_EQ(back.get(1, 0, 0)->player_id, 11);
  ASSERT_EQ(back.count(5, 3), 1);
  EXPECT_EQ(back.get(5, 3, 0)->game_id, 77);
  EXPECT_EQ(written_by([&](DATA_DEVICE* d) { return back.write_version(d, 224); }), bytes);

  // League version 29 or lower: the league id alone.
  const std::string old = written_by([&](DATA_DEVICE* d) { return book.write_version(d, 29); });
  EXPECT_EQ(old, int32_bytes(4));
  RECORD_BOOK from_old;
  MEMORY_DEVICE old_in(old);
  ASSERT_TRUE(from_old.read_version(&old_in, 29));
  EXPECT_EQ(from_old.league_id, 4);
  EXPECT_EQ(from_old.count(1, 0), 0);
}

TEST(RecordBookSavedForm, StoredCategoriesPast11AreReadAndDropped)
{
  RECORD_ENTRY e;
  e.value = 3;
  e.player_id = 5;
  e.date.set(1, 1, 2000);
  MEMORY_DEVICE one;
  ASSERT_TRUE(e.put_to_data_device(&one));
  // Category 20, list 4 holds 3 entries; category 0 list 0 holds two out of order.
  std::string bytes = int32_bytes(9);
  for (int category = 0; category < 34; ++category)
    for (int list = 0; list < 6; ++list) {
      if (category == 20 && list == 4) {
        bytes += int32_bytes(3) + one.bytes + one.bytes + one.bytes;
      } else if (category == 0 && list == 0) {
        RECORD_ENTRY low = e, high = e;
        high.value = 8;
        MEMORY_DEVICE two;
        ASSERT_TRUE(low.put_to_data_device(&two) && high.put_to_data_device(&two));
        bytes += int32_bytes(2) + two.bytes;
      } else {
        bytes += int32_bytes(0);
      }
    }
  RECORD_BOOK book;
  MEMORY_DEVICE in(bytes);
  ASSERT_TRUE(book.read_version(&in, 224));
  EXPECT_EQ(in.pos, static_cast<int64>(bytes.size()));
  EXPECT_EQ(values_of(book, 0, 0), (std::vector<int>{8, 3}));
  int total = 0;
  for (int category = 0; category < RECORD_BOOK::CATEGORY_COUNT; ++category)
    for (int list = 0; list < RECORD_BOOK::LIST_COUNT; ++list) total += book.count(category, list);
  EXPECT_EQ(total, 2);
}

TEST(RecordBookSavedForm, BadInputFailsCleanly)
{
  RECORD_BOOK book;
  book.league_id = 2;
  book.enter_game_value(1, 1, 3, 4, nullptr, day(1), nullptr, nullptr);
  const std::string good = written_by([&](DATA_DEVICE* d) { return book.put_to_data_device(d); });
  std::string negative = good;
  std::memcpy(negative.data() + 4, int32_bytes(-2).data(), 4);
  std::string huge = good;
  std::memcpy(huge.data() + 4, int32_bytes(0x7fffffff).data(), 4);

  struct Case {
    const char* what;
    std::string bytes;
  };
  for (const Case& c : {Case{"negative list count", negative}, Case{"count beyond the data", huge}}) {
    SCOPED_TRACE(c.what);
    RECORD_BOOK back;
    MEMORY_DEVICE in(c.bytes);
    EXPECT_FALSE(back.read_version(&in, 224));
    EXPECT_TRUE(in.has_error());
  }
  // Cut short at every byte: each record kind fails with the error flag set.
  TEAM_STATS_STRUCT stats = filled_stats();
  GAME_RESULT result;
  struct Cut {
    const char* what;
    std::string bytes;
    std::function<bool(DATA_DEVICE*)> read;
  };
  const Cut cuts[] = {
      {"record book", good, [](DATA_DEVICE* d) { RECORD_BOOK b; return b.read_version(d, 224); }},
      {"statistics line", written_by([&](DATA_DEVICE* d) { return stats.put_to_data_device(d); }),
       [](DATA_DEVICE* d) { TEAM_STATS_STRUCT s; return s.read_version(d, TEAM_VERSION); }},
      {"game result", written_by([&](DATA_DEVICE* d) { return result.put_to_data_device(d); }),
       [](DATA_DEVICE* d) { GAME_RESULT r; return r.read_version(d, TEAM_VERSION); }},
  };
  for (const Cut& c : cuts) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(first_accepted_prefix(c.bytes, c.read), -1);
  }
}

// ---- RECORD_BOOK entry

TEST(RecordBookEntry, ListByGameKind)
{
  struct Case {
    int type, innings, list;
  };
  const Case cases[] = {{GT_REGULAR, 9, 0},      {GT_REGULAR, 10, 1},   {GT_TOURNAMENT, 9, 0},
                        {GT_TOURNAMENT, 11, 1},  {GT_PLAYOFF, 9, 2},    {GT_PLAYOFF, 13, 3},
                        {GT_TOURNAMENT_PLAYOFF, 9, 2}, {GT_EXHIBITION, 9, -1}, {GT_SPRING, 9, -1},
                        {GT_ALLSTAR, 9, -1},     {GT_HR_DERBY, 9, -1},  {GT_PROSPECTS, 9, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " innings " << c.innings);
    EXPECT_EQ(RECORD_BOOK::list_for_game(c.type, c.innings), c.list);
    RECORD_BOOK book;
    const RECORD_GAME_INFO g = game(5, c.type, c.innings);
    bool record = true, tie = true;
    book.enter_game_value(1, 1, 1, 3, &g, day(1), &record, &tie);
    int total = 0;
    for (int list = 0; list < RECORD_BOOK::LIST_COUNT; ++list) total += book.count(1, list);
    EXPECT_EQ(total, c.list < 0 ? 0 : 1);
    if (c.list >= 0) {
      EXPECT_EQ(book.count(1, c.list), 1);
    }
    EXPECT_EQ(record, c.list >= 0);
    EXPECT_FALSE(tie);
  }
}

TEST(RecordBookEntry, RecordTieAndNewsLine)
{
  struct Step {
    const char* what;
    int category, value, player, game_id;
    bool news, record, tie;
  };
  // Steps run in order on one book.
  const Step steps[] = {
      {"4 hits: a record, silent", 1, 4, 1, 1, false, true, false},
      {"5 hits: a record worth a line", 1, 5, 2, 2, true, true, false},
      {"5 hits again: ties the record, still above the bar", 1, 5, 3, 3, true, true, true},
      {"3 hits: no record", 1, 3, 4, 4, false, false, false},
      {"8 at bats: record", 0, 8, 1, 1, true, true, false},
      {"8 at bats again: a tie, never a line for at bats", 0, 8, 2, 2, false, true, true},
      {"11 strikeouts: record, not above the bar", 11, 11, 1, 1, false, true, false},
      {"12 strikeouts: worth a line", 11, 12, 2, 2, true, true, false},
      {"bad category", 12, 50, 1, 1, false, false, false},
  };
  RECORD_BOOK book;
  int d = 1;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    const RECORD_GAME_INFO g = game(s.game_id);
    bool record = !s.record, tie = !s.tie;
    EXPECT_EQ(book.enter_game_value(s.player, 30, s.category, s.value, &g, day(d++), &record, &tie), s.news);
    EXPECT_EQ(record, s.record);
    EXPECT_EQ(tie, s.tie);
  }
  EXPECT_EQ(values_of(book, 1, 0), (std::vector<int>{5, 5, 4, 3}));
  // Equal values: the later date leads.
  EXPECT_EQ(book.get(1, 0, 0)->player_id, 3);
  EXPECT_EQ(book.get(1, 0, 0)->team_id, 30);
}

TEST(RecordBookEntry, SamePlayerAndGameUpdatesItsEntry)
{
  RECORD_BOOK book;
  const RECORD_GAME_INFO g = game(40);
  book.enter_game_value(7, 1, 6, 2, &g, day(1), nullptr, nullptr);
  book.enter_game_value(7, 1, 6, 5, &g, day(1), nullptr, nullptr);
  const RECORD_GAME_INFO other = game(41);
  book.enter_game_value(7, 1, 6, 3, &other, day(2), nullptr, nullptr);
  EXPECT_EQ(values_of(book, 6, 0), (std::vector<int>{5, 3}));
  // Values beyond 16 bits are kept at the limit.
  book.enter_game_value(8, 1, 6, 40000, &other, day(3), nullptr, nullptr);
  EXPECT_EQ(book.get(6, 0, 0)->value, 32767);
}

TEST(RecordBookEntry, FullListTakesAnEqualValueButNotALowerOne)
{
  RECORD_BOOK book;
  for (int i = 0; i < 25; ++i) {
    const RECORD_GAME_INFO g = game(100 + i);
    book.enter_game_value(i + 1, 1, 2, 10 + i, &g, day(1), nullptr, nullptr);
  }
  ASSERT_EQ(book.count(2, 0), 25);
  const RECORD_GAME_INFO lower = game(500);
  bool record = true, tie = true;
  EXPECT_FALSE(book.enter_game_value(90, 1, 2, 9, &lower, day(2), &record, &tie));
  EXPECT_FALSE(record);
  EXPECT_EQ(book.count(2, 0), 25);
  EXPECT_EQ(book.get(2, 0, 24)->value, 10);

  // Equal to the 25th, and newer: it stays, the older 10 goes.
  const RECORD_GAME_INFO equal = game(501);
  EXPECT_FALSE(book.enter_game_value(91, 1, 2, 10, &equal, day(3), &record, &tie));
  EXPECT_FALSE(record);
  ASSERT_EQ(book.count(2, 0), 25);
  EXPECT_EQ(book.get(2, 0, 24)->player_id, 91);
  EXPECT_EQ(book.get(2, 0, 0)->value, 34);
}

TEST(RecordBookEntry, PlayerAndScheduledGameFormUsesTheWorldDate)
{
  DATABASE db{nullptr};
  db.world = new WORLD;
  db.world->current_date.set(14, 8, 2026);
  current_database = &db;
  PLAYER player;
  player.id = 31;
  player.team_id = 6;
  SCHEDULED_GAME long_game;
  long_game.game_id = 900;
  long_game.game_type = GT_REGULAR;
  long_game.innings = 11;
  SCHEDULED_GAME exhibition;
  exhibition.game_type = GT_EXHIBITION;

  RECORD_BOOK book;
  bool record = false, tie = false;
  EXPECT_TRUE(book.enter_game_value(&player, 7, 5, &long_game, &record, &tie));
  EXPECT_FALSE(book.enter_game_value(&player, 7, 9, &exhibition, &record, &tie));
  EXPECT_FALSE(record);
  EXPECT_FALSE(book.enter_game_value(nullptr, 7, 9, &long_game, &record, &tie));
  book.enter_game_value(&player, 3, 1, nullptr, &record, &tie);  // no game: list 0
  current_database = nullptr;

  ASSERT_EQ(book.count(7, 1), 1);
  const RECORD_BOOK_ENTRY* e = book.get(7, 1, 0);
  EXPECT_EQ(e->player_id, 31);
  EXPECT_EQ(e->team_id, 6);
  EXPECT_EQ(e->game_id, 900);
  EXPECT_EQ(e->date.year, 2026);
  EXPECT_EQ(e->date.day, 14);
  ASSERT_EQ(book.count(3, 0), 1);
  EXPECT_EQ(book.get(3, 0, 0)->game_id, 0);
}
