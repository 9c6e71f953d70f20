// The small league records: saved forms, the transaction line's versions,
// cut-short input, historical transaction codes, accomplishment texts and
// lineup keys.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "league.h"
#include "league_records.h"
#include "support/record_io_support.h"


namespace {

TIEBREAKER make_tiebreaker()
{
  TIEBREAKER t;
  t.game_id = 4711;
  t.teams[0].team_id = 12;
  t.teams[1].team_id = 0;
  t.teams[1].source_game = 1;
  t.teams[1].source_winner = false;
  return t;
}

LEAGUE_ACCOMPLISHMENT make_accomplishment()
{
  LEAGUE_ACCOMPLISHMENT a;
  a.player_id = 901;
  a.team_id = 7;
  a.date = CALENDAR_DATE(14, 8, 2031);
  a.type = LEAGUE_ACCOMPLISHMENT::MILESTONE_HOME_RUNS;
  a.year = 2031;
  for (int i = 0; i < 5; ++i)
    a.values[i] = static_cast<int16>(500 - i * 120);
  return a;
}

LEAGUE_TRANS make_trans()
{
  LEAGUE_TRANS t;
  t.date.set_date_time(3, 4, 2030, 13, 45, 10);
  t.type = 17;
  t.player_id = 55;
  t.team_id = 3;
  t.other_team_id = 9;
  t.text.set("Traded to the Harbor Cats");
  t.flag = 2;
  return t;
}

LEAGUE_HISTORICAL_TRANSACTION make_historical_transaction()
{
  LEAGUE_HISTORICAL_TRANSACTION t;
  EXPECT_TRUE(t.set_from_source("T", CALENDAR_DATE(30, 7, 1961), "smithj01", "BOS", "NYA"));
  t.status = 3;
  return t;
}

LEAGUE_HISTORICAL_LINEUP make_lineup()
{
  LEAGUE_HISTORICAL_LINEUP l;
  l.date = CALENDAR_DATE(12, 5, 1927);
  l.game_number = 2;
  l.used = 1;
  l.team_key_1.set("NYA");
  l.team_key_2.set("BOS");
  l.pitcher_key_1.set("hoytw101");
  l.pitcher_key_2.set("ruffr101");
  for (int i = 0; i < 9; ++i) {
    l.lineup_1_players[i].format("a%d", i);
    l.lineup_2_players[i].format("b%d", i);
    l.lineup_1_positions[i] = static_cast<uint8>(i + 1);
    l.lineup_2_positions[i] = static_cast<uint8>(9 - i);
  }
  return l;
}

// Each record written, read into a fresh one and written again.
struct RECORD_CASE {
  const char* name;
  std::function<std::string()> write;
  std::function<bool(MEMORY_DEVICE&, std::string*)> read_and_rewrite;
};

template <typename T>
RECORD_CASE record_case(const char* name, std::function<T()> make)
{
  return RECORD_CASE{name,
                     [make] {
                       T r = make();
                       return bytes_of(r);
                     },
                     [](MEMORY_DEVICE& device, std::string* again) {
                       T r;
                       if (!r.get_from_data_device(&device))
                         return false;
                       *again = bytes_of(r);
                       return true;
                     }};
}

std::vector<RECORD_CASE> all_records()
{
  return {
      record_case<TIEBREAKER>("tiebreaker", make_tiebreaker),
      record_case<LEAGUE_VALUE>("value", [] { return LEAGUE_VALUE(7, -1234); }),
      record_case<LEAGUE_ACCOMPLISHMENT>("accomplishment", make_accomplishment),
      record_case<LEAGUE_TRANS>("transaction line", make_trans),
      record_case<LEAGUE_HISTORICAL_TRANSACTION>("historical transaction", make_historical_transaction),
      record_case<LEAGUE_HISTORICAL_LINEUP>("historical lineup", make_lineup),
  };
}

TEST(LeagueRecords, EveryRecordSurvivesSaveLoadSaveByteForByte)
{
  league_current_version = LEAGUE_SAVE_VERSION;
  for (const RECORD_CASE& c : all_records()) {
    SCOPED_TRACE(c.name);
    const std::string first = c.write();
    MEMORY_DEVICE device(first);
    std::string again;
    ASSERT_TRUE(c.read_and_rewrite(device, &again));
    EXPECT_EQ(device.pos, static_cast<int64>(first.size()));
    EXPECT_EQ(again, first);
  }
}

TEST(LeagueRecords, EveryRecordCutShortAtAnyByteFails)
{
  league_current_version = LEAGUE_SAVE_VERSION;
  for (const RECORD_CASE& c : all_records()) {
    SCOPED_TRACE(c.name);
    const std::string whole = c.write();
    for (size_t cut = 0; cut < whole.size(); ++cut) {
      MEMORY_DEVICE device(whole.substr(0, cut));
      std::string again;
      EXPECT_FALSE(c.read_and_rewrite(device, &again)) << "cut at " << cut;
      EXPECT_TRUE(device.has_error()) << "cut at " << cut;
    }
  }
}

TEST(LeagueRecords, FieldsComeBackWithTheirValues)
{
  TIEBREAKER fresh;
  std::string bytes = bytes_of(fresh);
  EXPECT_EQ(bytes.size(), 4u + 2 * 9u);
  MEMORY_DEVICE device(bytes);
  TIEBREAKER read;
  read.teams[0].source_game = 5;
  read.teams[1].source_winner = false;
  ASSERT_TRUE(read.get_from_data_device(&device));
  for (const TIEBREAK_TEAM& slot : read.teams) {
    EXPECT_EQ(slot.source_game, -1);
    EXPECT_TRUE(slot.source_winner);
    EXPECT_FALSE(slot.has_source(3));
  }

  TIEBREAKER made = make_tiebreaker();
  MEMORY_DEVICE device2(bytes_of(made));
  ASSERT_TRUE(read.get_from_data_device(&device2));
  EXPECT_EQ(read.game_id, 4711);
  EXPECT_EQ(read.teams[0].team_id, 12);
  EXPECT_TRUE(read.teams[1].has_source(2));
  EXPECT_FALSE(read.teams[1].has_source(1));
  EXPECT_FALSE(read.teams[1].source_winner);

  LEAGUE_HISTORICAL_LINEUP lineup = make_lineup();
  MEMORY_DEVICE device3(bytes_of(lineup));
  LEAGUE_HISTORICAL_LINEUP back;
  ASSERT_TRUE(back.get_from_data_device(&device3));
  EXPECT_EQ(back.date.year, 1927);
  EXPECT_EQ(back.game_number, 2);
  EXPECT_STREQ(back.pitcher_key_2.c_str(), "ruffr101");
  EXPECT_STREQ(back.lineup_1_players[8].c_str(), "a8");
  EXPECT_EQ(back.lineup_2_positions[0], 9);
}

// A transaction line of a league record version: the second team and text
// from 49, the flag from 50.
TEST(LeagueRecords, TransactionLineReadsTheFormOfItsVersion)
{
  struct CASE {
    int32 version;
    size_t size;
    int32 other_team;
    const char* text;
    uint8 flag;
  } cases[] = {
      {48, 4 + 4 + 1 + 7, 0, "", 0},
      {49, 4 + 4 + 1 + 7 + 4 + 4 + 25, 9, "Traded to the Harbor Cats", 0},
      {50, 4 + 4 + 1 + 7 + 4 + 4 + 25 + 1, 9, "Traded to the Harbor Cats", 2},
      {224, 4 + 4 + 1 + 7 + 4 + 4 + 25 + 1, 9, "Traded to the Harbor Cats", 2},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.version);
    LEAGUE_TRANS made = make_trans();
    MEMORY_DEVICE out;
    ASSERT_TRUE(made.write_version(&out, c.version));
    EXPECT_EQ(out.bytes.size(), c.size);
    league_current_version = c.version;
    MEMORY_DEVICE in(out.bytes);
    LEAGUE_TRANS read;
    ASSERT_TRUE(read.get_from_data_device(&in));
    EXPECT_EQ(in.pos, static_cast<int64>(c.size));
    EXPECT_EQ(read.player_id, 55);
    EXPECT_EQ(read.team_id, 3);
    EXPECT_EQ(read.type, 17);
    EXPECT_EQ(read.date.minute, 45);
    EXPECT_EQ(read.other_team_id, c.other_team);
    EXPECT_STREQ(read.text.c_str(), c.text);
    EXPECT_EQ(read.flag, c.flag);
  }
  league_current_version = LEAGUE_SAVE_VERSION;
}

TEST(LeagueRecords, HistoricalTransactionCodesMapToKinds)
{
  struct CASE {
    const char* code;
    int kind;
  } cases[] = {
      {"F", 0},  {"FO", 0}, {"VG", 0}, {"D", 1},  {"DR", 2},  {"IN", 3}, {"IA", 4},
      {"J", 5},  {"WF", 5}, {"MR", 6}, {"XR", 6}, {"P", 7},   {"C", 7},  {"LR", 8},
      {"T", 9},  {"TR", 10}, {"W", 11}, {"WR", 12}, {"XP", 13}, {"FG", 14}, {"R", 15},
      {"V", 15}, {"Z", 16}, {"", -1}, {"f", -1}, {"TX", -1}, {"ZZ", -1},
  };
  for (const CASE& c : cases)
    EXPECT_EQ(LEAGUE_HISTORICAL_TRANSACTION::kind_from_code(c.code), c.kind) << c.code;
  EXPECT_EQ(LEAGUE_HISTORICAL_TRANSACTION::kind_from_code(nullptr), -1);

  LEAGUE_HISTORICAL_TRANSACTION t;
  CALENDAR_DATE day;
  day.set_date_time(14, 12, 1960, 9, 30, 0);
  ASSERT_TRUE(t.set_from_source("X", day, "p1", "WS1", "MIN"));
  EXPECT_EQ(t.type, LEAGUE_HISTORICAL_TRANSACTION::EXPANSION_PICK);
  EXPECT_EQ(t.date.day, 1);
  EXPECT_EQ(t.date.month, 11);
  EXPECT_EQ(t.date.year, 1960);
  EXPECT_EQ(t.date.hour, 0);
  EXPECT_EQ(t.date.minute, 0);

  ASSERT_TRUE(t.set_from_source("W", day, "p2", "WS1", "MIN"));
  EXPECT_EQ(t.date.day, 14);
  EXPECT_EQ(t.date.month, 12);
  EXPECT_EQ(t.date.hour, 0);
  EXPECT_EQ(t.status, 0);

  EXPECT_FALSE(t.set_from_source("Q", day, "p3", "A", "B"));
  EXPECT_STREQ(t.player_key.c_str(), "p2");  // untouched
}

TEST(LeagueRecords, AccomplishmentTextsFillNameLeagueAndOrdinal)
{
  struct CASE {
    uint8 type;
    int16 value;
    const char* text;
  } cases[] = {
      {9, 0, "Wins the Test League triple-crown!!"},
      {10, 3000, "Collects his 3000th career Test League hit!"},
      {11, 501, "Hits his 501st career Test League home run!"},
      {12, 1002, "Collects his 1002nd career Test League RBI!"},
      {13, 1013, "Scores his 1013th career Test League run!"},
      {14, 23, "Earns his 23rd career Test League victory!"},
      {15, 112, "Collects his 112th career Test League strikeout!"},
      {16, 300, "Earns his 300th career Test League save!"},
  };
  for (const CASE& c : cases) {
    LEAGUE_ACCOMPLISHMENT a;
    a.type = c.type;
    a.values[0] = c.value;
    RUFT_STRING out;
    ASSERT_TRUE(a.format_history_text("Joe Doe", "Test League", &out));
    EXPECT_STREQ(out.c_str(), c.text);
  }
  for (uint8 type : {0, 1, 8, 17, 18}) {
    LEAGUE_ACCOMPLISHMENT a;
    a.type = type;
    RUFT_STRING out("kept");
    EXPECT_FALSE(a.format_history_text("Joe", "L", &out));
    EXPECT_STREQ(out.c_str(), "kept");
  }
}

TEST(LeagueRecords, LineupMatchesTeamAndPlayerKeys)
{
  LEAGUE_HISTORICAL_LINEUP l = make_lineup();
  EXPECT_TRUE(l.has_team_key("NYA"));
  EXPECT_TRUE(l.has_team_key("BOS"));
  EXPECT_FALSE(l.has_team_key("nya"));
  EXPECT_FALSE(l.has_team_key(""));
  EXPECT_TRUE(l.has_player_key("ruffr101"));
  EXPECT_TRUE(l.has_player_key("a0"));
  EXPECT_TRUE(l.has_player_key("b8"));
  EXPECT_FALSE(l.has_player_key("c1"));
  LEAGUE_HISTORICAL_LINEUP empty;
  EXPECT_FALSE(empty.has_player_key(""));
  EXPECT_FALSE(empty.has_team_key(nullptr));
  EXPECT_FALSE(empty.date.is_set());
}

}  // namespace
