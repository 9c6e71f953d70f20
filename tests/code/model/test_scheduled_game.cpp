// SCHEDULED_GAME: the saved forms of every world file version, and the
// operations of one game (date, local time, twilight, start time, filters,
// file names).
#include <gtest/gtest.h>

#include "database.h"
#include "saved_game_file.h"
#include "support/model_test_support.h"
#include "team.h"
#include "test_world_file_support.h"
#include "support/record_io_support.h"

namespace {


SCHEDULED_GAME sample_game()
{
  SCHEDULED_GAME g;
  g.game_id = 12;
  g.league_id = 1;
  g.home_team = 1;
  g.away_team = 2;
  g.attendance = 31000;
  g.day = 4;
  g.month = 7;
  g.year = 2031;
  g.time = 1905;
  g.game_type = GT_PLAYOFF;
  g.played = true;
  g.playoff_game = true;
  g.innings = 10;
  g.score[0][3] = 2;
  g.score[1][10] = 1;
  g.runs0 = 2;
  g.runs1 = 3;
  g.hits1 = 9;
  g.errors0 = 1;
  g.temperature = 78;
  g.rain = 2;
  g.team_marks[1] = 5;
  g.winning_pitcher = 101;
  g.save_pitcher = 102;
  g.starter0 = 103;
  g.player_of_the_game = 104;
  g.replay_saved = true;
  g.highlights_saved = true;
  g.at_away_park = true;
  g.note.set("Walk-off in the tenth");
  g.park_id = 4;
  return g;
}

// The fields of a version, compared (a later field absent from the form
// must read back as 0).
void expect_same(const SCHEDULED_GAME& a, const SCHEDULED_GAME& b, int32 version)
{
  EXPECT_EQ(b.game_id, a.game_id);
  EXPECT_EQ(b.attendance, a.attendance);
  EXPECT_EQ(b.year, a.year);
  EXPECT_EQ(b.time, a.time);
  EXPECT_EQ(b.game_type, a.game_type);
  EXPECT_EQ(b.playoff_game, a.playoff_game);
  EXPECT_EQ(b.score[0][3], a.score[0][3]);
  EXPECT_EQ(b.score[1][10], a.score[1][10]);
  EXPECT_EQ(b.rain, a.rain);
  EXPECT_EQ(b.team_marks[1], a.team_marks[1]);
  EXPECT_EQ(b.starter0, a.starter0);
  EXPECT_STREQ(b.note.c_str(), a.note.c_str());
  EXPECT_EQ(b.at_away_park, a.at_away_park);
  EXPECT_EQ(b.player_of_the_game, version >= 79 ? a.player_of_the_game : 0);
  EXPECT_EQ(b.highlights_saved, version >= 94 && a.highlights_saved);
  EXPECT_EQ(b.park_id, version >= 116 ? a.park_id : 0);
}

TEST(ScheduledGameSavedForm, EveryVersionRoundTrips)
{
  const SCHEDULED_GAME game = sample_game();
  for (int32 version : {138, 127, 126, 116, 115, 94, 93, 79, 78, 12}) {
    SCOPED_TRACE(version);
    MEMORY_DEVICE out;
    ASSERT_TRUE(const_cast<SCHEDULED_GAME&>(game).write_version(&out, version));
    SCHEDULED_GAME back;
    MEMORY_DEVICE in(out.bytes);
    ASSERT_TRUE(back.read_version(&in, version));
    EXPECT_EQ(in.pos, static_cast<int64>(out.bytes.size()));
    expect_same(game, back, version);
    MEMORY_DEVICE again;
    ASSERT_TRUE(back.write_version(&again, version));
    if (version >= 116) {
      EXPECT_EQ(again.bytes, out.bytes);
    }
    EXPECT_EQ(first_accepted_prefix(out.bytes,
                                    [&](DATA_DEVICE* d) {
                                      SCHEDULED_GAME partial;
                                      return partial.read_version(d, version);
                                    }),
              -1);
  }
  // The packed form keeps only what differs from the defaults.
  MEMORY_DEVICE packed, plain, empty;
  SCHEDULED_GAME blank;
  ASSERT_TRUE(blank.write_version(&empty, 138));
  ASSERT_TRUE(const_cast<SCHEDULED_GAME&>(game).write_version(&packed, 138));
  ASSERT_TRUE(const_cast<SCHEDULED_GAME&>(game).write_version(&plain, 126));
  EXPECT_LT(packed.bytes.size(), plain.bytes.size());
  EXPECT_LT(empty.bytes.size(), 20u);

  // A game without one of its teams comes back deleted.
  for (int side = 0; side < 2; ++side) {
    SCHEDULED_GAME half = sample_game();
    (side ? half.home_team : half.away_team) = 0;
    MEMORY_DEVICE out;
    ASSERT_TRUE(half.write_version(&out, 138));
    SCHEDULED_GAME back;
    out.pos = 0;
    ASSERT_TRUE(back.read_version(&out, 138));
    EXPECT_TRUE(back.deleted);
  }
}

TEST(ScheduledGameSavedForm, StoredBytesArePinned)
{
  // The bytes of the packed form and of the plain forms around each change,
  // as the separate plain and packed field lists wrote them.
  const SCHEDULED_GAME game = sample_game();
  const std::pair<int32, const char*> pinned[] = {
      {138,
       "ff3bdd10000000006c00020000803d0c000000187900000100000002000000010000000407ef077107650000"
       "006600000003000a6700000002014e0203090205011500000057616c6b2d6f666620696e207468652074656e"
       "7468680000000400"},
      {126,
       "0c000000187900000100000002000000010000000407ef07710765000000000000006600000003000a000001"
       "000001670000000200014e000000000200000000000000000000000000000000000000000000000000000000"
       "0000000000000000000000000309000205000000000000000000000100000000000000000000000000000000"
       "000000000000000000000000001500000057616c6b2d6f666620696e207468652074656e7468010001680000"
       "00010400"},
      {115,
       "0c000000187900000100000002000000010000000407ef07710765000000000000006600000003000a000001"
       "000001670000000200014e000000000200000000000000000000000000000000000000000000000000000000"
       "0000000000000000000000000309000205000000000000000000000100000000000000000000000000000000"
       "000000000000000000000000001500000057616c6b2d6f666620696e207468652074656e7468010001000000"
       "6800000001"},
      {93,
       "0c000000187900000100000002000000010000000407ef07710765000000000000006600000003000a000001"
       "000001670000000200014e000000000200000000000000000000000000000000000000000000000000000000"
       "0000000000000000000000000309000205000000000000000000000100000000000000000000000000000000"
       "000000000000000000000000001500000057616c6b2d6f666620696e207468652074656e7468010001000000"
       "68000000"},
      {78,
       "0c000000187900000100000002000000010000000407ef07710765000000000000006600000003000a000001"
       "000001670000000200014e000000000200000000000000000000000000000000000000000000000000000000"
       "0000000000000000000000000309000205000000000000000000000100000000000000000000000000000000"
       "000000000000000000000000001500000057616c6b2d6f666620696e207468652074656e7468010001000000"}};
  for (const auto& [version, hex] : pinned) {
    MEMORY_DEVICE out;
    ASSERT_TRUE(const_cast<SCHEDULED_GAME&>(game).write_version(&out, version));
    EXPECT_EQ(hex_of(out.bytes), hex) << version;
  }
}

TEST(ScheduledGame, DateClearFileNamesAndFilters)
{
  SCHEDULED_GAME g = sample_game();
  CALENDAR_DATE date;
  EXPECT_TRUE(g.get_date(&date)->is_set());
  EXPECT_EQ(date.month, 7);
  for (int missing = 0; missing < 3; ++missing) {
    SCHEDULED_GAME h = sample_game();
    if (missing == 0)
      h.day = 0;
    else if (missing == 1)
      h.month = 0;
    else
      h.year = 0;
    EXPECT_FALSE(h.get_date(&date)->is_set());
  }

  g.clear();
  EXPECT_EQ(g.game_id, 12);
  EXPECT_EQ(g.home_team, 1);
  EXPECT_EQ(g.time, 1905);
  EXPECT_TRUE(g.playoff_game);
  EXPECT_FALSE(g.played);
  EXPECT_EQ(g.runs1, 0);
  EXPECT_EQ(g.score[1][10], 0);
  EXPECT_EQ(g.park_id, 0);
  EXPECT_TRUE(g.note.is_empty());

  EXPECT_STREQ(g.make_log_html_file_name().c_str(), "log_12.html");
  EXPECT_STREQ(g.make_log_file_name().c_str(), "log_12.txt");
  EXPECT_STREQ(g.make_replay_file_name().c_str(), "replay_12.rpl");
  EXPECT_STREQ(g.make_highlights_file_name().c_str(), "highlight_12.rpl");
  EXPECT_STREQ(SCHEDULED_GAME::make_wpa_graph_file_name(7).c_str(), "wpa_7.png");
  EXPECT_STREQ(SCHEDULED_GAME::make_box_score_file_name(7).c_str(), "game_box_7.html");

  // Without a database: only kind 0 and all-star games pass.
  EXPECT_TRUE(g.passes_filter(GAME_FILTER_ALL_LEAGUES));
  EXPECT_FALSE(g.passes_filter(GAME_FILTER_HUMAN_TEAMS));
  EXPECT_FALSE(g.passes_filter(5));
  g.game_type = GT_ALLSTAR;
  for (uint8 kind = 0; kind <= 5; ++kind)
    EXPECT_TRUE(g.passes_filter(kind)) << int(kind);
}

// A database with one world: two teams in two cities of two time zones.
class ScheduledGamePlaceTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    DATABASE::use_sql_db_in_newly_created_databases = false;
    db = new DATABASE("Game Test");
    current_database = db;
    db->world = new WORLD(db);
    WORLD* w = db->world;
    const float zones[2] = {-6.0f, 1.0f};
    const double latitudes[2] = {40.0, -40.0};
    for (int i = 0; i < 2; ++i) {
      auto* nation = new NATION;
      nation->name.format("Nation %d", i + 1);
      w->add_nation(nation);
      auto* state = new STATE;
      state->name.format("State %d", i + 1);
      w->add_state(nation, state);
      auto* city = new CITY;
      city->name.format("City %d", i + 1);
      city->time_zone = zones[i];
      city->latitude = latitudes[i];
      w->add_city(nation, state, city);
      auto* team = new TEAM;
      team->name.format("Team %d", i + 1);
      team->nation_id = nation->id;
      team->city_id = city->id;
      team->league_id = 1;
      db->add_team(team, false);
    }
    auto* league = new LEAGUE;
    league->league_id = 1;
    w->leagues.add(league);
  }
  void TearDown() override
  {
    current_database = nullptr;
    delete db;
    DATABASE::use_sql_db_in_newly_created_databases = true;
  }
  MODEL_TEST_FOLDERS dirs;
  DATABASE* db = nullptr;
};

TEST_F(ScheduledGamePlaceTest, LocalTimeTwilightAndStartTime)
{
  SCHEDULED_GAME g = sample_game();
  g.at_away_park = false;
  g.home_team = 1;  // six hours behind UTC
  g.time = 2300;
  EXPECT_EQ(g.get_local_start_time(0.0f), 2900);  // no wrap past midnight
  g.home_team = 2;  // one hour ahead
  g.time = 200;
  EXPECT_EQ(g.get_local_start_time(0.0f), 100);
  g.time = 30;
  EXPECT_EQ(g.get_local_start_time(0.0f), 2330);  // a negative time gains a day

  // 40 degrees north or south: 30 + 17 * 30 / 23 minutes.
  for (int32 team : {1, 2}) {
    g.home_team = team;
    EXPECT_EQ(g.get_twilight_minutes(), 52) << team;
  }
  g.home_team = 9;  // no such team: no place
  EXPECT_EQ(g.get_location_city(), nullptr);
  EXPECT_EQ(g.get_twilight_minutes(), 30);

  // "Force Daytime", slot 2: 11:35 rounded to the half hour.
  LEAGUE* league = db->world->get_league(1);
  league->rules_schedule_game_times = 1;
  g.home_team = 2;
  g.month = 4;  // early darkness: no extra half hour
  g.day = 1;
  g.set_start_time(2);
  EXPECT_EQ(g.time, 1130);
  // "Force Evening" draws 18:05 to 21:05, an hour later where darkness comes late.
  league->rules_schedule_game_times = 3;
  for (int i = 0; i < 50; ++i) {
    g.set_start_time(-1);
    const int sunset = g.get_sunset_offset();
    int drawn = sunset >= 100 ? g.time - 100 : g.time;
    if (sunset >= 100 && g.time % 100 == 35)
      drawn -= 30;
    EXPECT_TRUE(drawn == 1805 || drawn == 1905 || drawn == 2005 || drawn == 2105) << g.time;
  }
}

TEST_F(ScheduledGamePlaceTest, DesignatedHitterRules)
{
  LEAGUE* league = db->world->get_league(1);
  SUB_LEAGUE* american = league->add_sub_league();
  american->sub_league_id = 0;
  american->designated_hitter = 1;
  SUB_LEAGUE* national = league->add_sub_league();
  national->sub_league_id = 1;
  db->get_team(2)->sub_league_id = 1;
  league->asg_force_dh = 0;
  struct CASE {
    int32 home;
    uint16 type;
    uint8 historical;
    bool expected;
  } cases[] = {
      {1, GT_REGULAR, 0, true},   // the home team's sub-league decides
      {2, GT_REGULAR, 0, false},
      {1, GT_ALLSTAR, 0, true},
      {1, GT_ALLSTAR, 1, false},  // a historical all-star game before 1989
      {1, GT_REGULAR, 1, true},
      {9, GT_REGULAR, 0, false},  // no such team
  };
  for (const CASE& c : cases) {
    SCHEDULED_GAME g = sample_game();
    g.league_id = 1;
    g.home_team = c.home;
    g.game_type = c.type;
    league->historical_league = c.historical;
    league->historical_year = 1975;
    EXPECT_EQ(g.uses_designated_hitter(), c.expected) << c.home << " " << c.type;
  }
  league->asg_force_dh = 1;
  SCHEDULED_GAME g = sample_game();
  g.home_team = 2;
  g.game_type = GT_HR_DERBY;
  EXPECT_TRUE(g.uses_designated_hitter());
  g.league_id = 5;  // no league
  EXPECT_FALSE(g.uses_designated_hitter());
}

}  // namespace
