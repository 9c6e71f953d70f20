// Team history rows: the presence-bitmap form of every version from 90, the
// legacy form, golden files of older versions, damaged input, and the team's
// queries over its rows.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "database.h"
#include "database_save_io.h"
#include "league.h"
#include "player.h"
#include "support/model_test_support.h"
#include "team.h"
#include "team_history.h"
#include "support/record_io_support.h"
#include "world.h"


namespace {

// A row with every stored field away from its default.
TEAM_HISTORY full_row()
{
  TEAM_HISTORY h;
  h.team_id = 12;
  h.year = 2031;
  h.league_id = 3;
  h.sub_league_id = 1;
  h.division_id = 2;
  h.name.set("Harbor City");
  h.nickname.set("Gulls");
  h.abbr.set("HCG");
  h.league_name.set("Coast League");
  h.batting.ab = 5000;
  h.batting.pa = 5600;
  h.batting.h = 1300;
  h.batting.compute_derived();
  h.pitching.k = 1200;
  h.pitching.compute_derived();
  h.fielding.e = 80;
  h.fielding.compute_derived();
  h.g = 162;
  h.w = 90;
  h.l = 70;
  h.t = 2;
  h.pos = 2;
  h.gb = 4.5;
  h.streak = -3;
  h.magic_number = 5;
  h.season_score = 612;
  h.manager_is_human = true;
  h.won_manager_of_the_year = true;
  h.fired = true;
  h.made_playoffs = true;
  h.won_playoffs = true;
  h.promoted = true;
  h.relegated = true;
  h.best_hitter_id = 101;
  h.best_pitcher_id = 102;
  h.best_rookie_id = 103;
  h.manager_id = 9;
  h.manager_job = 2;
  h.manager_value = 77;
  h.position_in_division = 2;
  h.league_level = 1;
  for (int i = 0; i < TEAM_HISTORY::SERIES_COUNT; ++i) {
    h.playoff_series[i].opponent_team_id = 20 + i;
    h.playoff_series[i].round = static_cast<int16>(i);
    h.playoff_series[i].wins = static_cast<int8>(i % 5);
    h.playoff_series[i].losses = static_cast<int8>(4 - i % 5);
  }
  h.park_avg_l = 1.01;
  h.park_avg_r = 0.99;
  h.park_d = 1.1;
  h.park_t = 0.8;
  h.park_hr_r = 1.2;
  h.park_hr_l = 1.15;
  TEAM_FINANCES& f = h.finances;
  f.attendance = 2000000;
  f.gate_revenue = 30000000;
  f.season_ticket_revenue = 10000000;
  f.playoff_revenue = 1000;
  f.media_revenue = 2000;
  f.merchandising_revenue = 3000;
  f.revenue_sharing = -4000;
  f.cash = 5000;
  f.player_expenses = 6000;
  f.staff_expenses = 7000;
  f.fan_interest = 60;
  f.fan_loyalty = 7;
  f.fan_modifier = -2;
  f.national_media_contract = 8000;
  f.national_media_contract_expires = 3;
  f.market = 15;
  f.budget = 9000;
  f.cash_owner = 100;
  f.cash_trades = 200;
  f.local_media_contract = 300;
  f.local_media_contract_expires = 2;
  f.development_budget = 400;
  f.draft_budget = 500;
  f.draft_expenses = 600;
  for (int i = 0; i < TEAM_FINANCES::MISC_SLOTS; ++i) f.misc_player_expenses[i] = 10 + i;
  f.season_tickets = 9000;
  f.previous_balance = -700;
  f.scouting_budget = 800;
  f.intl_fa_budget = 900;
  f.int_fa_cap = 1100;
  f.next_int_fa_cap = 1200;
  f.luxury_sharing = 1300;
  f.int_fa_cap_base = 1400;
  f.next_int_fa_cap_base = 1500;
  f.spent_in_intl = 1600;
  f.gate_share_gained = 1700;
  f.gate_share_lost = 1800;
  return h;
}

std::string write_row(TEAM_HISTORY& h, int32 version, bool card)
{
  return written_by([&](DATA_DEVICE* d) { return h.write_version(d, version, card); });
}

bool read_row(const std::string& bytes, int32 version, bool card, TEAM_HISTORY* out, int64* consumed = nullptr)
{
  MEMORY_DEVICE in(bytes);
  const bool ok = out->read_version(&in, version, card);
  if (consumed) *consumed = in.pos;
  return ok;
}

}  // namespace

// ---- bitmap form

TEST(TeamHistorySavedForm, CurrentVersionRoundTripsByteForByte)
{
  for (bool card : {false, true}) {
    SCOPED_TRACE(card ? "card mode" : "ordinary");
    TEAM_HISTORY h = full_row();
    const std::string bytes = write_row(h, TEAM_HISTORY_CURRENT_VERSION, card);
    TEAM_HISTORY back;
    int64 consumed = 0;
    ASSERT_TRUE(read_row(bytes, TEAM_HISTORY_CURRENT_VERSION, card, &back, &consumed));
    EXPECT_EQ(consumed, static_cast<int64>(bytes.size()));
    EXPECT_EQ(write_row(back, TEAM_HISTORY_CURRENT_VERSION, card), bytes);
    EXPECT_EQ(back.team_id, 12);
    EXPECT_EQ(back.year, 2031);
    EXPECT_STREQ(back.name.c_str(), "Harbor City");
    EXPECT_EQ(back.batting.h, 1300);
    EXPECT_EQ(back.t, 2);
    EXPECT_TRUE(back.fired && back.relegated && back.won_manager_of_the_year);
    EXPECT_EQ(back.playoff_series[9].opponent_team_id, 29);
    EXPECT_DOUBLE_EQ(back.park_hr_l, 1.15);
    EXPECT_DOUBLE_EQ(back.pct, 90.0 / 160.0);
    EXPECT_EQ(back.finances.attendance, 2000000);
    // Card mode: the league's name and no finance fields; otherwise the reverse.
    EXPECT_STREQ(back.league_name.c_str(), card ? "Coast League" : "");
    EXPECT_EQ(back.finances.gate_share_lost, card ? 0 : 1800);
    EXPECT_EQ(back.manager_value, card ? 0 : 77);
    EXPECT_DOUBLE_EQ(back.finances.ticket_price, card ? 0.0 : 20.0);
  }
}

TEST(TeamHistorySavedForm, DefaultRowStoresAClearBitmapOnly)
{
  struct Case {
    bool card;
    size_t map_bytes;  // ceil(field count / 8)
  };
  for (const Case& c : {Case{false, 16}, Case{true, 10}}) {
    SCOPED_TRACE(c.card ? "card mode" : "ordinary");
    TEAM_HISTORY h;
    const std::string plain = write_row(h, TEAM_HISTORY_CURRENT_VERSION, c.card);
    EXPECT_EQ(plain.substr(0, c.map_bytes), std::string(c.map_bytes, '\0'));
    TEAM_HISTORY lines_only;
    const std::string lines = written_by([&](DATA_DEVICE* d) {
      return lines_only.batting.put_to_data_device(d) && lines_only.pitching.put_to_data_device(d) &&
             lines_only.fielding.put_to_data_device(d);
    });
    EXPECT_EQ(plain.size(), c.map_bytes + 4 + 2 + lines.size());
    // A true flag lives in its bit alone.
    h.fired = true;
    const std::string flagged = write_row(h, TEAM_HISTORY_CURRENT_VERSION, c.card);
    EXPECT_EQ(flagged.size(), plain.size());
    EXPECT_EQ(static_cast<uint8>(flagged[0]), 1);
  }
}

TEST(TeamHistorySavedForm, FieldsArriveWithTheirVersion)
{
  struct Case {
    int32 version;
    bool gate_share, park, ties, cap, luxury, cap_base;
  };
  const Case cases[] = {
      {90, false, false, false, false, false, false},  {100, false, false, false, false, false, false},
      {101, true, false, false, false, false, false},  {108, true, true, false, false, false, false},
      {109, true, true, true, false, false, false},    {111, true, true, true, true, false, false},
      {112, true, true, true, true, true, false},      {114, true, true, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    TEAM_HISTORY h = full_row();
    const std::string bytes = write_row(h, c.version, false);
    TEAM_HISTORY back;
    int64 consumed = 0;
    ASSERT_TRUE(read_row(bytes, c.version, false, &back, &consumed));
    EXPECT_EQ(consumed, static_cast<int64>(bytes.size()));
    EXPECT_EQ(back.finances.gate_share_gained, c.gate_share ? 1700 : 0);
    EXPECT_DOUBLE_EQ(back.park_d, c.park ? 1.1 : 0.0);
    EXPECT_EQ(back.t, c.ties ? 2 : 0);
    EXPECT_EQ(back.finances.next_int_fa_cap, c.cap ? 1200 : 0);
    EXPECT_EQ(back.finances.luxury_sharing, c.luxury ? 1300 : 0);
    EXPECT_EQ(back.finances.int_fa_cap_base, c.cap_base ? 1400 : 0);
    EXPECT_EQ(back.finances.spent_in_intl, 1600);
    EXPECT_EQ(back.best_rookie_id, 103);
    EXPECT_EQ(write_row(back, c.version, false), bytes);
  }
}

TEST(TeamHistorySavedForm, Versions90To96CarryASkippedList)
{
  TEAM_HISTORY h = full_row();
  const std::string v93 = write_row(h, 93, false);
  const std::string v97 = write_row(h, 97, false);
  EXPECT_EQ(v93.size(), v97.size() + 2);
  EXPECT_EQ(v93.substr(v93.size() - 2), std::string(2, '\0'));
  // A stored list of two values is read past.
  std::string with_list = v93.substr(0, v93.size() - 2);
  const int16 two = 2;
  with_list.append(reinterpret_cast<const char*>(&two), 2);
  with_list += int32_bytes(5) + int32_bytes(6);
  TEAM_HISTORY back;
  int64 consumed = 0;
  ASSERT_TRUE(read_row(with_list, 93, false, &back, &consumed));
  EXPECT_EQ(consumed, static_cast<int64>(with_list.size()));
  EXPECT_EQ(back.fielding.e, 80);
}

// ---- legacy form

TEST(TeamHistoryLegacyForm, FieldsByVersionAndCardMode)
{
  struct Case {
    int32 version;
    bool card;
    int misc_slots;
    bool cash_owner, manager_job, league_name, promoted, level;
  };
  const Case cases[] = {
      {10, false, 0, false, false, false, false, false},
      {16, false, 0, true, true, false, false, false},
      {40, false, 10, true, true, false, false, false},
      {40, true, 9, true, true, true, false, false},
      {68, false, 10, true, true, false, true, true},
      {89, true, 9, true, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "version " << c.version << (c.card ? " card" : ""));
    TEAM_HISTORY h = full_row();
    h.pct = 0.123;  // the legacy form keeps the stored percentage
    const std::string bytes = write_row(h, c.version, c.card);
    TEAM_HISTORY back;
    int64 consumed = 0;
    ASSERT_TRUE(read_row(bytes, c.version, c.card, &back, &consumed));
    EXPECT_EQ(consumed, static_cast<int64>(bytes.size()));
    EXPECT_EQ(back.year, 2031);
    EXPECT_TRUE(back.fired);
    EXPECT_DOUBLE_EQ(back.pct, 0.123);
    EXPECT_EQ(back.division_id, 2);
    EXPECT_EQ(back.playoff_series[3].wins, 3);
    EXPECT_EQ(back.finances.attendance, 2000000);
    // Season ticket revenue arrives with version 44.
    EXPECT_DOUBLE_EQ(back.finances.ticket_price, c.version >= 44 ? 20.0 : 15.0);
    EXPECT_EQ(back.finances.misc_player_expenses[8], c.misc_slots >= 9 ? 18 : 0);
    EXPECT_EQ(back.finances.misc_player_expenses[9], c.misc_slots == 10 ? 19 : 0);
    EXPECT_EQ(back.finances.cash_owner, c.cash_owner ? 100 : 0);
    EXPECT_EQ(back.manager_job, c.manager_job ? 2 : 0);
    EXPECT_STREQ(back.league_name.c_str(), c.league_name ? "Coast League" : "");
    EXPECT_EQ(back.promoted, c.promoted);
    EXPECT_EQ(back.league_level, c.level ? 1 : 0);
    EXPECT_EQ(back.t, 0);
    EXPECT_EQ(write_row(back, c.version, c.card), bytes);
  }
}

// Golden files written once by this code in older forms (VARO_WRITE_FIXTURES=1
// writes them again).
TEST(TeamHistorySavedForm, GoldenOlderVersionsReadAndWriteBackUnchanged)
{
  struct Case {
    const char* file;
    int32 version;
    bool card;
  };
  const Case cases[] = {{"team_history_v40.dat", 40, false},
                        {"team_history_v40_card.dat", 40, true},
                        {"team_history_v93.dat", 93, false},
                        {"team_history_v100.dat", 100, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TEAM_HISTORY made = full_row();
    const std::string golden = golden_fixture(c.file, write_row(made, c.version, c.card));
    ASSERT_FALSE(golden.empty()) << model_fixture_path(c.file);
    TEAM_HISTORY back;
    ASSERT_TRUE(read_row(golden, c.version, c.card, &back));
    EXPECT_STREQ(back.nickname.c_str(), "Gulls");
    EXPECT_EQ(back.best_pitcher_id, 102);
    EXPECT_EQ(back.finances.gate_share_gained, 0);  // none of these versions holds it
    EXPECT_EQ(back.t, 0);
    EXPECT_EQ(write_row(back, c.version, c.card), golden);
  }
}

TEST(TeamHistorySavedForm, BadInputFailsCleanly)
{
  TEAM_HISTORY h = full_row();
  struct Cut {
    int32 version;
    bool card;
  };
  for (const Cut& c : {Cut{TEAM_HISTORY_CURRENT_VERSION, false}, Cut{TEAM_HISTORY_CURRENT_VERSION, true},
                       Cut{93, false}, Cut{40, true}}) {
    SCOPED_TRACE(testing::Message() << "cut short, version " << c.version);
    const std::string bytes = write_row(h, c.version, c.card);
    EXPECT_EQ(first_accepted_prefix(bytes,
                                    [&](DATA_DEVICE* d) {
                                      TEAM_HISTORY back;
                                      return back.read_version(d, c.version, c.card);
                                    }),
              -1);
  }
  // Negative skipped-list counts and versions nobody wrote.
  std::string v93 = write_row(h, 93, false);
  v93[v93.size() - 1] = static_cast<char>(0xff);
  v93[v93.size() - 2] = static_cast<char>(0xff);
  std::string v40 = write_row(h, 40, false);
  struct Case {
    const char* what;
    std::string bytes;
    int32 version;
  };
  const Case cases[] = {
      {"negative list count (93)", v93, 93},
      {"version 0", write_row(h, 40, false), 0},
      {"version above the current one", write_row(h, TEAM_HISTORY_CURRENT_VERSION, false), 119},
      {"negative version", v40, -5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TEAM_HISTORY back;
    MEMORY_DEVICE in(c.bytes);
    EXPECT_FALSE(back.read_version(&in, c.version, false));
    EXPECT_TRUE(in.has_error());
  }
  // The legacy list count sits after the first revenue block: patch it.
  TEAM_HISTORY probe;
  const std::string head = written_by([&](DATA_DEVICE* d) {
    RECORD_FIELDS r(d, true);
    int32 i = 0;
    int16 s = 0;
    uint8 b = 0;
    double x = 0;
    r.i32(i).u8(b).i32(i).record(probe.batting).record(probe.pitching).record(probe.fielding);
    r.i16(s).i16(s).i16(s).i16(s).f64(x).f64(x).i16(s).i16(s).i32(i).i32(i).i32(i).i32(i);
    r.i16(s).u8(b).u8(b).i32(i).i32(i).i32(i).i32(i);
    return r.ok();
  });
  TEAM_HISTORY plain;
  std::string legacy = write_row(plain, 40, false);
  std::memcpy(legacy.data() + head.size(), int32_bytes(-1).data(), 4);
  TEAM_HISTORY back;
  MEMORY_DEVICE in(legacy);
  EXPECT_FALSE(back.read_version(&in, 40, false));
  EXPECT_TRUE(in.has_error());
}

TEST(TeamHistory, WinningPercentage)
{
  EXPECT_DOUBLE_EQ(winning_percentage(0, 0, 5), 0.0);
  EXPECT_DOUBLE_EQ(winning_percentage(3, 0, 0), 1.0);
  EXPECT_DOUBLE_EQ(winning_percentage(2, 0, 4), 1.0);
  EXPECT_DOUBLE_EQ(winning_percentage(0, 0, 0), 0.0);
  // Only ties played: wins over games.
  TEAM_HISTORY h;
  h.g = 5;
  TEAM_HISTORY back;
  ASSERT_TRUE(read_row(write_row(h, TEAM_HISTORY_CURRENT_VERSION, false), TEAM_HISTORY_CURRENT_VERSION, false, &back));
  EXPECT_DOUBLE_EQ(back.pct, 0.0);
}

// ---- the team's queries

class TeamHistoryQueries : public ::testing::Test {
 protected:
  void SetUp() override
  {
    db.world = new WORLD;
    league = new LEAGUE;
    league->league_id = 3;
    league->season_year = 2024;
    db.world->leagues.add(league);
    team = new TEAM("Harbor City", "HCG", "Gulls");
    team->league_id = 3;
    db.add_team(team, false);
    current_database = &db;
  }
  void TearDown() override { current_database = nullptr; }

  TEAM_HISTORY* add_row(int year, int32 league_id, const char* name, const char* nickname, int w, int l)
  {
    auto* h = new TEAM_HISTORY;
    h->team_id = team->team_id;
    h->year = static_cast<int16>(year);
    h->league_id = league_id;
    h->name.set(name);
    h->nickname.set(nickname);
    h->w = static_cast<uint16>(w);
    h->l = static_cast<uint16>(l);
    h->g = static_cast<uint16>(w + l);
    h->batting.h = 10 * w;
    team->add_team_history(h);
    return h;
  }

  DATABASE db{nullptr};
  LEAGUE* league = nullptr;
  TEAM* team = nullptr;
};

TEST_F(TeamHistoryQueries, NamesOfAYearAndFormerNames)
{
  add_row(2020, 3, "Old Town", "Crows", 80, 82)->abbr.set("OTC");
  add_row(2021, 7, "Elsewhere", "Foxes", 70, 92);
  add_row(2021, 3, "Old Town", "Gulls", 85, 77);
  add_row(2021, 9, "Third", "", 60, 102);
  add_row(2022, 3, "Harbor City", "Gulls", 90, 72);
  add_row(2023, 3, "Old Town", "Crows", 88, 74);

  EXPECT_STREQ(team->get_name_for_year(2021, true).c_str(), "Elsewhere Foxes");  // oldest row wins
  EXPECT_STREQ(team->get_name_for_year(2021, false).c_str(), "Elsewhere");
  EXPECT_STREQ(team->get_name_for_year(1999, true).c_str(), "Harbor City Gulls");
  EXPECT_STREQ(team->get_nickname_for_year(2020).c_str(), "Crows");
  EXPECT_STREQ(team->get_nickname_for_year(1999).c_str(), "Gulls");
  EXPECT_STREQ(team->get_abbr_for_year(2020).c_str(), "OTC");
  EXPECT_STREQ(team->get_abbr_for_year(2021).c_str(), "HCG");

  RUFT_STRING former;
  team->get_former_names_text(&former);
  EXPECT_STREQ(former.c_str(), "Old Town Crows, Old Town Gulls, Old Town Crows");

  EXPECT_TRUE(team->has_played_in_league(3));
  EXPECT_TRUE(team->has_played_in_league(9));
  EXPECT_FALSE(team->has_played_in_league(4));
}

TEST_F(TeamHistoryQueries, AllTimeRecordAddsTheRunningSeasonOnce)
{
  add_row(2022, 3, "Harbor City", "Gulls", 90, 72)->made_playoffs = true;
  TEAM_HISTORY* won = add_row(2023, 3, "Harbor City", "Gulls", 100, 62);
  won->made_playoffs = won->won_playoffs = true;
  add_row(2023, 7, "Harbor City", "Gulls", 10, 5);
  TEAM_STATS_STRUCT& live = team->add_team_stats(3);
  live.w = 20;
  live.l = 10;

  double pct = 0;
  EXPECT_EQ(team->compute_all_time_record(3, &pct), 210);
  EXPECT_EQ(team->season_view.standings.l, 144);
  EXPECT_EQ(team->season_view.standings.streak, 2);        // playoff appearances
  EXPECT_EQ(team->season_view.standings.magic_number, 1);  // titles
  EXPECT_DOUBLE_EQ(pct, 210.0 / 354.0);
  EXPECT_EQ(team->compute_all_time_record(0, nullptr), 220);
  EXPECT_EQ(team->compute_all_time_record(7, nullptr), 10);

  // Once this season has its row, the live line is not counted again.
  add_row(2024, 3, "Harbor City", "Gulls", 20, 10);
  EXPECT_EQ(team->compute_all_time_record(3, nullptr), 210);
}

TEST_F(TeamHistoryQueries, SeasonViewFromRowsOrTheLiveLine)
{
  add_row(2022, 3, "Harbor City", "Gulls", 90, 72)->gb = 2.0;
  add_row(2022, 3, "Harbor City", "Gulls", 10, 8)->gb = 1.0;
  TEAM_STATS_STRUCT& live = team->add_team_stats(3);
  live.w = 3;
  live.l = 1;
  live.g = 4;
  live.streak = 2;
  live.batting.h = 33;

  team->load_season_view(2022, 0);
  const TEAM_STANDINGS_VIEW& v = team->season_view.standings;
  EXPECT_EQ(v.w, 100);
  EXPECT_EQ(v.l, 80);
  EXPECT_DOUBLE_EQ(v.gb, 3.0);
  EXPECT_EQ(team->season_view.batting.h, 1000);
  EXPECT_DOUBLE_EQ(v.pct, 100.0 / 180.0);

  team->load_season_view(2024, 3);
  EXPECT_EQ(v.w, 3);
  EXPECT_EQ(v.streak, 2);
  EXPECT_EQ(team->season_view.batting.h, 33);
  EXPECT_DOUBLE_EQ(v.pct, 0.75);

  team->load_season_view(2019, 3);  // a past year without rows: empty
  EXPECT_EQ(v.w, 0);
  EXPECT_EQ(v.g, 0);
}

TEST_F(TeamHistoryQueries, PostseasonText)
{
  for (const char* round : {"Division Series", "Final"}) {
    auto* settings = new PLAYOFF_ROUND;
    settings->name.set(round);
    league->playoffs.rounds.add(settings);
  }
  league->playoffs.max_round = 2;

  struct Case {
    const char* what;
    int32 league_id;
    bool made, won;
    std::vector<std::array<int, 3>> series;  // round, wins, losses
    const char* expected;
  };
  const Case cases[] = {
      {"no playoffs", 3, false, false, {}, "-"},
      {"made it, no series", 3, true, false, {}, "Made Playoffs"},
      {"won a round, lost the next", 3, true, false, {{0, 4, 1}, {1, 2, 4}}, "Lost Final (4-2)"},
      {"one game won", 3, true, false, {{0, 1, 0}}, "Won Division Series"},
      {"champion", 3, true, true, {{1, 4, 3}}, "WON Final"},
      {"champion of a league gone", 55, true, true, {}, "WON Championship"},
      {"league gone: round numbers", 55, true, false, {{1, 3, 4}}, "Lost in round 1 (4-3)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TEAM_HISTORY h;
    h.league_id = c.league_id;
    h.made_playoffs = c.made;
    h.won_playoffs = c.won;
    for (size_t i = 0; i < c.series.size(); ++i) {
      h.playoff_series[i].opponent_team_id = 5;
      h.playoff_series[i].round = static_cast<int16>(c.series[i][0]);
      h.playoff_series[i].wins = static_cast<int8>(c.series[i][1]);
      h.playoff_series[i].losses = static_cast<int8>(c.series[i][2]);
    }
    EXPECT_STREQ(h.get_postseason_text("-").c_str(), c.expected);
  }
}

TEST_F(TeamHistoryQueries, ConstructorTakesTheTeamsLeagueAndSubLeague)
{
  team->sub_league_id = 1;
  TEAM_HISTORY h(team->team_id);
  EXPECT_EQ(h.team_id, team->team_id);
  EXPECT_EQ(h.league_id, 3);
  EXPECT_EQ(h.sub_league_id, 1);
  EXPECT_EQ(h.year, 0);
  TEAM_HISTORY none(999);
  EXPECT_EQ(none.league_id, 0);
}

TEST_F(TeamHistoryQueries, SeasonPlayersAreCollectedOnce)
{
  struct Line {
    int team, year, league;
    bool pitching, deleted;
  };
  const Line lines[] = {{1, 2022, 3, false, false}, {1, 2022, 3, true, false}, {1, 2021, 3, false, false},
                        {2, 2022, 3, false, false}, {1, 2022, 4, true, false}, {1, 2022, 3, false, true}};
  for (const Line& l : lines) {
    auto* p = new PLAYER;
    p->deleted = l.deleted;
    if (l.pitching) {
      auto* row = new BASIC_PITCHING_STATS;
      row->team_id = l.team;
      row->year = static_cast<int16>(l.year);
      row->league_id = l.league;
      p->career_pitching.add(row);
    } else {
      auto* row = new BASIC_BATTING_STATS;
      row->team_id = l.team;
      row->year = static_cast<int16>(l.year);
      row->league_id = l.league;
      p->career_batting.add(row);
    }
    db.add_player(p);
  }
  TEAM_HISTORY h;
  h.team_id = 1;
  h.year = 2022;
  h.league_id = 3;
  h.collect_player_ids();
  ASSERT_EQ(h.season_player_ids.size(), 2u);
  EXPECT_EQ(h.season_player_ids[0], static_cast<PLAYER*>(db.players.get(0))->id);
  EXPECT_EQ(h.season_player_ids[1], static_cast<PLAYER*>(db.players.get(1))->id);
  h.season_player_ids = {42};
  h.collect_player_ids();  // already filled: unchanged
  EXPECT_EQ(h.season_player_ids, std::vector<int32>{42});
}

TEST(TeamHistorySavedForm, PlainReadAndWriteFollowTheVersionAndModeInForce)
{
  const int32 saved_version = team_current_version;
  const int32 saved_mode = DATABASE::protection_mode;
  TEAM_HISTORY h = full_row();
  team_current_version = 100;
  DATABASE::protection_mode = 2;  // a card-mode game
  TEAM_HISTORY back;
  MEMORY_DEVICE in(write_row(h, 100, true));
  EXPECT_TRUE(back.get_from_data_device(&in));
  EXPECT_STREQ(back.league_name.c_str(), "Coast League");
  EXPECT_EQ(written_by([&](DATA_DEVICE* d) { return h.put_to_data_device(d); }),
            write_row(h, TEAM_HISTORY_CURRENT_VERSION, true));
  team_current_version = saved_version;
  DATABASE::protection_mode = saved_mode;
}
