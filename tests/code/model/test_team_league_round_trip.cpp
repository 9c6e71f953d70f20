// A whole league of teams through their saved forms: 30 teams with full
// rosters, finances and histories in 2 sub-leagues of 3 divisions each, the
// teams as teams.dat stores them and the league as world.dat stores it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database.h"
#include "league.h"
#include "record_book.h"
#include "test_team_io_support.h"
#include "world.h"


namespace {

constexpr int32 LEAGUE_ID = 1;
constexpr int TEAM_COUNT = 30;

class TeamLeagueRoundTrip : public testing::Test {
 protected:
  void SetUp() override
  {
    db.world = new WORLD;
    league = new LEAGUE;
    league->league_id = LEAGUE_ID;
    league->name.set("Coastal League");
    league->abbr.set("CL");
    db.world->leagues.add(league);
    // A live league's record books carry its id (the reader sets it so).
    for (RECORD_BOOK* book : {league->record_book_1, league->record_book_2})
      if (book)
        book->league_id = LEAGUE_ID;
    current_database = &db;
    team_current_version = TEAM_VERSION;
    league_current_version = LEAGUE_SAVE_VERSION;

    int32 next_id = 1;
    for (int s = 0; s < 2; ++s) {
      SUB_LEAGUE* sub = league->add_sub_league();
      sub->name.set(s == 0 ? "North" : "South");
      sub->abbr.set(s == 0 ? "N" : "S");
      sub->designated_hitter = static_cast<uint8>(s);
      for (int d = 0; d < 3; ++d) {
        DIVISION* division = sub->add_division();
        division->name.format("Division %d", d + 1);
        for (int k = 0; k < 5; ++k) {
          auto* team = new TEAM;
          team_test::fill_team(*team, next_id);
          db.add_team(team, false);
          make_league_team(*team, s);
          division->team_ids.push_back(team->team_id);
          ++next_id;
        }
      }
    }
  }
  void TearDown() override { current_database = nullptr; }

  // A member of the league: every roster slot taken, this season's line,
  // five seasons of history.
  void make_league_team(TEAM& t, int sub_league)
  {
    t.league_id = LEAGUE_ID;
    t.sub_league_id = sub_league;
    t.parent_team_id = 0;
    for (int slot = 0; slot < 200; ++slot) {
      t.roster[slot] = t.team_id * 1000 + slot;
      t.secondary_roster[slot] = slot < 40 ? t.roster[slot] : 0;
      t.active_roster[slot] = slot < 26 ? t.roster[slot] : 0;
    }
    t.team_stats.clear();
    TEAM_STATS_STRUCT& line = t.team_stats[LEAGUE_ID];
    line.g = 81;
    line.w = static_cast<uint16>(30 + t.team_id);
    line.l = static_cast<uint16>(81 - line.w);
    line.batting.pa = 3100;
    t.finances.cash = 1000000 * t.team_id;
    t.last_finances.budget = 900000 * t.team_id;
    t.delete_owned_records();
    for (int year = 2019; year <= 2023; ++year) {
      auto* history = new TEAM_HISTORY;
      history->team_id = t.team_id;
      history->year = static_cast<int16>(year);
      history->league_id = LEAGUE_ID;
      history->sub_league_id = static_cast<int8>(sub_league);
      history->w = static_cast<uint16>(70 + year % 20);
      history->l = static_cast<uint16>(162 - history->w);
      history->finances.gate_revenue = year * 1000 + t.team_id;
      history->name = t.name;
      t.team_histories.add(history);
    }
  }

  std::string save_teams()
  {
    MEMORY_DEVICE device;
    for (int i = 0; i < db.teams.count; ++i)
      EXPECT_TRUE(static_cast<TEAM*>(db.teams.get(i))->put_to_data_device(&device)) << i;
    return device.bytes;
  }

  DATABASE db{"League Round Trip"};
  LEAGUE* league = nullptr;
};

TEST_F(TeamLeagueRoundTrip, LeagueOfThirtyTeamsLoadsBackEqual)
{
  const std::string teams_first = save_teams();
  MEMORY_DEVICE league_out;
  ASSERT_TRUE(league->put_to_data_device(&league_out));

  // Load into fresh records.
  MEMORY_DEVICE teams_in(teams_first);
  PTRARRAY loaded;
  for (int i = 0; i < TEAM_COUNT; ++i) {
    auto* team = new TEAM;
    ASSERT_TRUE(team->get_from_data_device(&teams_in)) << i;
    loaded.add(team);
  }
  EXPECT_EQ(teams_in.pos, static_cast<int64>(teams_first.size()));
  EXPECT_TRUE(team_ids_match_slots(loaded));
  league_out.pos = 0;
  LEAGUE league_back;
  ASSERT_TRUE(league_back.get_from_data_device(&league_out));
  EXPECT_EQ(league_out.pos, static_cast<int64>(league_out.bytes.size()));

  // Structure.
  ASSERT_EQ(league_back.sub_league_count(), 2);
  EXPECT_EQ(league_back.count_teams(), TEAM_COUNT);
  for (int s = 0; s < 2; ++s) {
    EXPECT_EQ(league_back.get_sub_league(s)->division_count(), 3);
    EXPECT_EQ(league_back.count_teams(s), 15);
  }
  for (int i = 0; i < TEAM_COUNT; ++i) {
    auto* before = static_cast<TEAM*>(db.teams.get(i));
    auto* after = static_cast<TEAM*>(loaded.get(i));
    SCOPED_TRACE(before->team_id);
    EXPECT_EQ(league_back.find_team_division(after->team_id, after->sub_league_id),
              league->find_team_division(before->team_id, before->sub_league_id));
    EXPECT_EQ(after->roster[199], before->roster[199]);
    EXPECT_EQ(after->active_roster[25], before->active_roster[25]);
    EXPECT_EQ(after->finances.cash, before->finances.cash);
    EXPECT_EQ(after->team_stats[LEAGUE_ID].w, before->team_stats[LEAGUE_ID].w);
    ASSERT_EQ(after->team_histories.count, 5);
    auto* last = static_cast<TEAM_HISTORY*>(after->team_histories.get(4));
    EXPECT_EQ(last->year, 2023);
    EXPECT_EQ(last->finances.gate_revenue, 2023 * 1000 + before->team_id);
  }

  // Saving what was loaded gives the same bytes for both files.
  for (int i = 0; i < db.teams.count; ++i)
    delete static_cast<TEAM*>(db.teams.get(i));
  db.teams.remove_all();
  for (int i = 0; i < loaded.count; ++i)
    db.teams.add(loaded.get(i));
  loaded.remove_all();
  const std::string teams_second = save_teams();
  EXPECT_TRUE(teams_first == teams_second)
      << "teams differ at byte " << first_difference(teams_first, teams_second);
  MEMORY_DEVICE league_again;
  ASSERT_TRUE(league_back.put_to_data_device(&league_again));
  EXPECT_TRUE(league_again.bytes == league_out.bytes)
      << "league differs at byte " << first_difference(league_again.bytes, league_out.bytes);

}

}  // namespace
