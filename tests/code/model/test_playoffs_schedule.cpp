// Playoff game scheduling: patterns, series dates and home field, start
// times, simulated structures and the pool round.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database.h"
#include "league.h"
#include "playoffs.h"
#include "scheduled_game.h"
#include "team.h"
#include "world.h"
#include "support/league_test_support.h"

TEST(PlayoffPatterns, TableByLengthIndexAndAdvantage)
{
  struct CASE {
    int best_of, index, advantage;
    const char* pattern;
  };
  const CASE cases[] = {
      {7, 3, 0, "hh aaa hh"},  {7, 3, 1, "h aaa hh"},   {7, 0, 5, "hhh hhh h"},  {7, 3, 2, "hh aa h"},
      {7, 1, 3, "h aa h"},      {5, 3, 0, "hh aa h"},    {5, 0, 2, "hhh"},        {5, 9, 0, ""},
      {3, 1, 0, "a hh"},       {3, 5, 1, "h a"},        {1, 0, 3, "h"}, {1, 4, 0, ""},          {9, 6, 0, "hh aa hh aa h"},
      {9, 6, 1, "h aa hh aa h"}, {9, 3, 2, "hh aaa hh"}, {9, 3, 4, "hh aa h"},  {4, 0, 0, ""},
  };
  for (const CASE& c : cases)
    EXPECT_STREQ(PLAYOFFS_STRUCT::get_series_pattern(c.best_of, c.index, c.advantage), c.pattern)
        << c.best_of << "/" << c.index << "/" << c.advantage;

  PLAYOFFS_STRUCT p;
  p.max_round = 2;
  p.get_round(0)->best_of = 5;
  p.get_round(0)->mode = 20;  // past the table: the default pattern
  EXPECT_STREQ(p.get_round_pattern(0).c_str(), "hh aa h");
  EXPECT_STREQ(p.get_round_pattern(5).c_str(), "hh aaa hh");  // no record: best of 7, index 3
  EXPECT_EQ(p.get_round_length(0), 8);                       // 7 days and a day off
  EXPECT_EQ(p.get_round_length(1), 10);                      // the last round
  EXPECT_EQ(p.get_round_length(2), 0);
  p.stagger = true;
  EXPECT_EQ(p.get_round_length(0), 9);

  // The pool round spans its days; only the length counts.
  PLAYOFFS_STRUCT pool;
  pool.play_off_mode = PLAYOFF_MODE_ROUND_ROBIN;
  pool.max_round = 3;
  pool.get_round(0)->best_of = 3;
  pool.get_round(0)->mode = 5;
  EXPECT_STREQ(pool.get_round_pattern(0).c_str(), "hah  ");
  EXPECT_EQ(pool.get_round_length(0), 6);
  pool.stagger = true;
  EXPECT_EQ(pool.get_round_length(0), 7);
  EXPECT_EQ(playoff_game_time(1925), 1405);
  EXPECT_EQ(playoff_game_time(1960), 1335);
  EXPECT_EQ(playoff_game_time(1950), 1305);
  EXPECT_EQ(playoff_game_time(1940), 1335);
}

namespace {

class PlayoffScheduleTest : public ::testing::Test, public LEAGUE_TEST_WORLD {
 public:
  void SetUp() override
  {
    open(1, 10, 1990, 1, 1);
    for (int id = 1; id <= 4; ++id)
      add_team(0, 0);
    playoffs().max_round = 2;
    playoffs().stagger = false;  // a new league staggers its series
  }
  void TearDown() override
  {
    close();
    PLAYOFFS_STRUCT::simulation_games = nullptr;
  }
  PLAYOFFS_STRUCT& playoffs() { return league->playoffs; }
  std::vector<const SCHEDULED_GAME*> games() const
  {
    std::vector<const SCHEDULED_GAME*> out;
    for (int i = 0; i < db->world->scheduled_games.count; ++i)
      out.push_back(static_cast<const SCHEDULED_GAME*>(db->world->scheduled_games.get(i)));
    return out;
  }
  // "day:home" for each game.
  std::vector<std::string> layout() const
  {
    std::vector<std::string> out;
    for (const SCHEDULED_GAME* g : games())
      out.push_back(std::to_string(g->day) + ":" + std::to_string(g->home_team));
    return out;
  }
};

}  // namespace

TEST_F(PlayoffScheduleTest, SeriesFollowsItsPatternFromTheNextDay)
{
  PLAYOFF_FIXTURE* x = playoffs().schedule_series(2, 1, league, nullptr, -1, false);
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->best_of, 7);
  EXPECT_EQ(x->team_id0, 2);
  EXPECT_EQ(x->team_id1, 1);
  // "hh aaa hh" from 2 October: home, home, off, away x3, off, home, home.
  EXPECT_EQ(layout(), (std::vector<std::string>{"2:1", "3:1", "5:2", "6:2", "7:2", "9:1", "10:1"}));
  for (const SCHEDULED_GAME* g : games()) {
    EXPECT_EQ(g->month, 10);
    EXPECT_EQ(g->year, 1990);
    EXPECT_EQ(g->league_id, 1);
    EXPECT_EQ(g->game_type, GT_PLAYOFF);
    EXPECT_TRUE(g->playoff_game);
    EXPECT_EQ(g->away_team, g->home_team == 1 ? 2 : 1);
    EXPECT_GT(g->game_id, 0);
  }
  // 1990: the first game of a day at 2005, the second at 1305.
  playoffs().schedule_series(4, 3, league, nullptr, -1, false);
  const auto all = games();
  ASSERT_EQ(all.size(), 14u);
  EXPECT_EQ(all[0]->time, 2005);
  EXPECT_EQ(all[7]->time, 1305);
}

TEST_F(PlayoffScheduleTest, AdvantageIsCreditedAndRefilledSeriesSkipPlayedGames)
{
  playoffs().playoff_advantage = 1;
  PLAYOFF_FIXTURE* x = playoffs().schedule_series(2, 1, league, nullptr, -1, false);
  EXPECT_EQ(layout(), (std::vector<std::string>{"2:1", "4:2", "5:2", "6:2", "8:1", "9:1"}));  // "h aaa hh"
  EXPECT_EQ(x->played, 1);
  EXPECT_EQ(x->result1, 1);
  EXPECT_EQ(x->result0, 0);

  // A refilled best of 5 with two games played: "hh aa h" goes on with
  // "aa h", the blank before it not counted; ids come from the fixture.
  PLAYOFFS_STRUCT& p = playoffs();
  p.playoff_advantage = 0;
  p.round = 1;
  p.get_round(1)->best_of = 5;
  p.get_round(1)->mode = 3;
  PLAYOFF_FIXTURE refill;
  refill.team_id0 = 4;
  refill.team_id1 = 3;
  refill.played = 2;
  refill.result0 = 1;
  refill.result1 = 1;
  const int before = db->world->scheduled_games.count;
  p.schedule_series(0, 0, league, &refill, -1, true);  // starts today
  const auto all = games();
  ASSERT_EQ(all.size(), static_cast<size_t>(before + 3));
  EXPECT_EQ(all[before]->day, 1);
  EXPECT_EQ(all[before]->home_team, 4);
  EXPECT_EQ(all[before + 1]->day, 2);
  EXPECT_EQ(all[before + 2]->day, 4);
  EXPECT_EQ(all[before + 2]->home_team, 3);
  EXPECT_EQ(refill.best_of, 5);
  EXPECT_EQ(refill.played, 2);  // only the first round gets the advantage
}

TEST_F(PlayoffScheduleTest, LaterRoundsWaitForTheLongestOpenSeries)
{
  PLAYOFFS_STRUCT& p = playoffs();
  p.max_round = 3;
  auto* open = new PLAYOFF_FIXTURE{1, 2, 0, false, 7, 3, 0, 2, 1};
  auto* done = new PLAYOFF_FIXTURE{3, 4, 3, true, 7, 4, 0, 4, 0};
  p.fixtures.add(open);
  p.fixtures.add(done);
  p.round = 1;
  // Round 0 lasts 10 days; 4 of 7 games remain: 10 * 4 / 7 = 5 days, then one.
  EXPECT_EQ(p.get_series_start_date(1, false).day, 7);
  // Fixed start dates: the round length after the last round date.
  p.fixed_start_dates = true;
  p.round_dates.push_back(CALENDAR_DATE(28, 9, 1990));
  EXPECT_EQ(p.get_series_start_date(1, false).day, 8);  // 28 Sep and a 10-day round
  p.round_dates.back() = CALENDAR_DATE(1, 9, 1990);     // long past: no wait
  EXPECT_EQ(p.get_series_start_date(1, false).day, 2);
  // No home team: the next round's start.
  p.fixed_start_dates = false;
  p.round = 0;
  EXPECT_EQ(p.get_series_start_date(0, false).day, 7);

  // Stagger: the sub-league of the year's parity starts a day earlier,
  // except in the last round.
  PLAYOFFS_STRUCT s;
  s.max_round = 2;
  s.stagger = true;
  db->get_team(1)->sub_league_id = 0;
  db->get_team(2)->sub_league_id = 1;
  EXPECT_EQ(s.get_series_start_date(1, false).day, 2);  // 1990 is even: sub-league 0 first
  EXPECT_EQ(s.get_series_start_date(2, false).day, 3);
  EXPECT_EQ(s.get_series_start_date(1, true).day, 1);  // card tournament: no day added
  s.round = 1;
  EXPECT_EQ(s.get_series_start_date(1, false).day, 2);
}

TEST_F(PlayoffScheduleTest, StartTimesFollowTheYearAndTournamentsGetTheirType)
{
  struct CASE {
    int year;
    uint16 time;
  };
  for (const CASE& c : {CASE{1920, 1405}, CASE{1930, 1335}, CASE{1955, 1305}, CASE{1960, 1335}}) {
    const CALENDAR_DATE date(5, 10, c.year);
    const SCHEDULED_GAME* g = playoffs().add_playoff_game(1, 2, date, league);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->time, c.time) << c.year;
  }
  league->is_tournament = 1;
  const SCHEDULED_GAME* t = playoffs().add_playoff_game(1, 2, CALENDAR_DATE(5, 10, 1990), league);
  EXPECT_EQ(t->game_type, GT_TOURNAMENT_PLAYOFF);
  EXPECT_EQ(t->time, 2005);
  // Without a league the home team's league is used.
  const SCHEDULED_GAME* n = playoffs().add_playoff_game(2, 3, CALENDAR_DATE(6, 10, 1990), nullptr);
  EXPECT_EQ(n->league_id, 1);
  EXPECT_EQ(n->game_type, GT_TOURNAMENT_PLAYOFF);
}

TEST_F(PlayoffScheduleTest, SimulatedStructuresUseTheirOwnListAndDate)
{
  PLAYOFFS_STRUCT& p = playoffs();
  p.simulated = true;
  p.sim_date = CALENDAR_DATE(20, 10, 2001);
  EXPECT_EQ(p.add_playoff_game(1, 2, p.sim_date, league), nullptr);  // no list: refused

  PTRARRAY sim_games;
  PLAYOFFS_STRUCT::simulation_games = &sim_games;
  p.schedule_series(2, 1, league, nullptr, -1, false);
  EXPECT_EQ(db->world->scheduled_games.count, 0);
  ASSERT_EQ(sim_games.count, 7);
  for (int i = 0; i < sim_games.count; ++i) {
    auto* g = static_cast<SCHEDULED_GAME*>(sim_games.get(i));
    EXPECT_EQ(g->game_type, GT_EXHIBITION);
    EXPECT_EQ(g->game_id, -(i + 1));
    EXPECT_EQ(g->month, 10);
    EXPECT_EQ(g->year, 2001);
  }
  EXPECT_EQ(static_cast<SCHEDULED_GAME*>(sim_games.get(0))->day, 21);
  for (int i = 0; i < sim_games.count; ++i)
    delete static_cast<SCHEDULED_GAME*>(sim_games.get(i));
  sim_games.remove_all();
}

TEST_F(PlayoffScheduleTest, PoolRoundIsPlayedWithinItsSpan)
{
  PLAYOFFS_STRUCT& p = playoffs();
  p.play_off_mode = PLAYOFF_MODE_ROUND_ROBIN;
  p.get_round(0)->best_of = 3;
  p.get_round(0)->mode = 5;
  PTRARRAY pool;
  for (int id = 1; id <= 4; ++id)
    pool.add(db->get_team(id));
  p.schedule_pool_round(pool, league, false);
  const auto all = games();
  ASSERT_EQ(all.size(), 6u);  // each of four teams plays the other three once
  for (const SCHEDULED_GAME* g : all) {
    EXPECT_EQ(g->game_type, GT_PLAYOFF);
    EXPECT_GE(g->day, 2);
    EXPECT_LE(g->day, 6);
  }
  PTRARRAY none;
  p.schedule_pool_round(none, league, false);
  EXPECT_EQ(games().size(), 6u);
  pool.remove_all();
}
