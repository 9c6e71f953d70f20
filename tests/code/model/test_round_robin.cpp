// Round-robin scheduler: meetings per pair and park, odd groups, spare days
// as common off days or catch-up days, series, group choice and refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "calendar_date.h"
#include "database.h"
#include "league.h"
#include "random_numbers.h"
#include "round_robin.h"
#include "schedule_generator.h"
#include "scheduled_game.h"
#include "team.h"
#include "world.h"

namespace {

int day_number(const SCHEDULED_GAME* g)
{
  static const CALENDAR_DATE epoch(1, 1, 2000);
  return CALENDAR_DATE(g->day, g->month, g->year).get_days_since(epoch);
}

class RoundRobinTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    db.world = new WORLD;
    db.world->current_date.set(1, 3, 2030);
    saved_current = current_database;
    current_database = &db;
    get_thread_rng()->seed(777);
    start.set(1, 5, 2030);
  }
  void TearDown() override { current_database = saved_current; }

  void add_teams(int count)
  {
    for (int i = 0; i < count; ++i) {
      auto* team = new TEAM;
      team->league_id = 9;
      db.add_team(team, false);
      group.add(team);
    }
  }

  SCHEDULE_RULES rules_of(int games, int series, int days, bool common_off_days)
  {
    SCHEDULE_RULES rules;
    rules.games_per_team = static_cast<uint16>(games);
    rules.typical_series = static_cast<uint16>(series);
    rules.season_length_days = static_cast<uint16>(days);
    rules.common_off_days = common_off_days;
    return rules;
  }

  std::vector<SCHEDULED_GAME*> games() const
  {
    std::vector<SCHEDULED_GAME*> out;
    for (int i = 0; i < db.world->scheduled_games.count; ++i) {
      auto* g = static_cast<SCHEDULED_GAME*>(db.world->scheduled_games.get(i));
      if (!g->deleted)
        out.push_back(g);
    }
    return out;
  }

  // Games per team; fails when a team plays twice on a day.
  std::map<int32, int> games_per_team() const
  {
    std::map<int32, int> count;
    std::set<std::pair<int32, int>> seen;
    for (const SCHEDULED_GAME* g : games()) {
      EXPECT_TRUE(seen.insert({g->home_team, day_number(g)}).second);
      EXPECT_TRUE(seen.insert({g->away_team, day_number(g)}).second);
      ++count[g->home_team];
      ++count[g->away_team];
    }
    return count;
  }

  // (away, home) -> games
  std::map<std::pair<int32, int32>, int> visits() const
  {
    std::map<std::pair<int32, int32>, int> out;
    for (const SCHEDULED_GAME* g : games())
      ++out[{g->away_team, g->home_team}];
    return out;
  }

  std::set<int> game_days() const
  {
    std::set<int> days;
    for (const SCHEDULED_GAME* g : games())
      days.insert(day_number(g));
    return days;
  }

  static int32 id_at(const ROUND_ROBIN_SCHEDULER& s, int index)
  {
    return static_cast<TEAM*>(s.teams.get(index))->team_id;
  }

  DATABASE db{nullptr};
  DATABASE* saved_current = nullptr;
  PTRARRAY group;  // TEAM*, owned by the database
  CALENDAR_DATE start;
};

TEST_F(RoundRobinTest, FourTeamsMeetOnceAtEachPark)
{
  add_teams(4);
  const SCHEDULE_RULES rules = rules_of(6, 1, 6, true);
  ROUND_ROBIN_SCHEDULER scheduler(nullptr, &start, GT_REGULAR, &rules, &group);
  ASSERT_TRUE(scheduler.generate());
  for (const auto& [team, n] : games_per_team())
    EXPECT_EQ(n, 6) << team;
  // Every ordered pair once: each pair meets at both parks.
  const auto v = visits();
  EXPECT_EQ(v.size(), 12u);
  for (const auto& [pair, n] : v)
    EXPECT_EQ(n, 1) << pair.first << "@" << pair.second;
  // No spare days: six consecutive days of two games each.
  const std::set<int> days = game_days();
  ASSERT_EQ(days.size(), 6u);
  EXPECT_EQ(*days.rbegin() - *days.begin(), 5);
  EXPECT_EQ(games().size(), 12u);
}

TEST_F(RoundRobinTest, OddGroupRestsOneTeamEachRound)
{
  add_teams(5);
  const SCHEDULE_RULES rules = rules_of(8, 1, 0, true);
  ROUND_ROBIN_SCHEDULER scheduler(nullptr, &start, GT_REGULAR, &rules, &group);
  ASSERT_TRUE(scheduler.generate());
  for (const auto& [team, n] : games_per_team())
    EXPECT_EQ(n, 8) << team;
  for (const auto& [pair, n] : visits())
    EXPECT_EQ(n, 1) << pair.first << "@" << pair.second;
  // round(5 * 8 / 4) = 10 rounds on consecutive days, two games a day.
  const std::set<int> days = game_days();
  EXPECT_EQ(days.size(), 10u);
  EXPECT_EQ(*days.rbegin() - *days.begin(), 9);
}

TEST_F(RoundRobinTest, SingleMeetingGoesToTheParkByIndexParity)
{
  add_teams(6);
  const SCHEDULE_RULES rules = rules_of(5, 1, 5, true);
  ROUND_ROBIN_SCHEDULER scheduler(nullptr, &start, GT_REGULAR, &rules, &group);
  ASSERT_TRUE(scheduler.generate());
  const auto v = visits();
  for (int i = 0; i < 6; ++i)
    for (int j = i + 1; j < 6; ++j) {
      const int32 a = id_at(scheduler, i);
      const int32 b = id_at(scheduler, j);
      const bool j_home = (i + j) % 2 == 1;
      EXPECT_EQ(v.count({j_home ? a : b, j_home ? b : a}), 1u) << i << "," << j;
      EXPECT_EQ(v.count({j_home ? b : a, j_home ? a : b}), 0u) << i << "," << j;
    }
}

TEST_F(RoundRobinTest, SpareDaysAreCommonOffDays)
{
  add_teams(4);
  const SCHEDULE_RULES rules = rules_of(6, 1, 10, true);
  ROUND_ROBIN_SCHEDULER scheduler(nullptr, &start, GT_REGULAR, &rules, &group);
  ASSERT_TRUE(scheduler.generate());
  for (const auto& [team, n] : games_per_team())
    EXPECT_EQ(n, 6);
  // Six game days inside the ten-day span; every game day is a full round.
  const std::set<int> days = game_days();
  EXPECT_EQ(days.size(), 6u);
  EXPECT_LE(*days.rbegin() - *days.begin(), 9);
  std::map<int, int> per_day;
  for (const SCHEDULED_GAME* g : games())
    ++per_day[day_number(g)];
  for (const auto& [day, n] : per_day)
    EXPECT_EQ(n, 2) << day;
}

TEST_F(RoundRobinTest, HeldBackGamesArePlayedOnSpareDays)
{
  // Without common off days single games wait for catch-up days, and the
  // season still ends within its length.
  bool some_held = false;
  for (uint32 seed = 1; seed <= 6; ++seed) {
    get_thread_rng()->seed(seed);
    db.world->scheduled_games.delete_all();
    group.remove_all();
    add_teams(8);
    const SCHEDULE_RULES rules = rules_of(14, 1, 24, false);
    ROUND_ROBIN_SCHEDULER scheduler(nullptr, &start, GT_REGULAR, &rules, &group);
    ASSERT_TRUE(scheduler.generate());
    for (const auto& [team, n] : games_per_team())
      ASSERT_EQ(n, 14) << "seed " << seed;
    std::map<int, int> per_day;
    for (const SCHEDULED_GAME* g : games())
      ++per_day[day_number(g)];
    for (const auto& [day, n] : per_day)
      some_held = some_held || n < 4;
    EXPECT_LE(per_day.rbegin()->first - per_day.begin()->first, 23);
  }
  EXPECT_TRUE(some_held);
}

TEST_F(RoundRobinTest, SeasonLengthEqualToGamesHoldsNothingBack)
{
  add_teams(6);
  const SCHEDULE_RULES rules = rules_of(10, 1, 10, false);
  ROUND_ROBIN_SCHEDULER scheduler(nullptr, &start, GT_REGULAR, &rules, &group);
  ASSERT_TRUE(scheduler.generate());
  std::map<int, int> per_day;
  for (const SCHEDULED_GAME* g : games())
    ++per_day[day_number(g)];
  EXPECT_EQ(per_day.size(), 10u);
  for (const auto& [day, n] : per_day)
    EXPECT_EQ(n, 3);
}

TEST_F(RoundRobinTest, SeriesAreConsecutiveDaysAtOnePark)
{
  add_teams(4);
  const SCHEDULE_RULES rules = rules_of(9, 3, 9, true);
  ROUND_ROBIN_SCHEDULER scheduler(nullptr, &start, GT_REGULAR, &rules, &group);
  ASSERT_TRUE(scheduler.generate());
  for (const auto& [team, n] : games_per_team())
    EXPECT_EQ(n, 9);
  // Each (away, home) pair plays in blocks of three consecutive days.
  std::map<std::pair<int32, int32>, std::vector<int>> days;
  for (const SCHEDULED_GAME* g : games())
    days[{g->away_team, g->home_team}].push_back(day_number(g));
  for (auto& [pair, list] : days) {
    std::sort(list.begin(), list.end());
    ASSERT_EQ(list.size() % 3, 0u);
    for (size_t i = 0; i < list.size(); i += 3) {
      EXPECT_EQ(list[i + 1], list[i] + 1);
      EXPECT_EQ(list[i + 2], list[i] + 2);
    }
  }
}

TEST_F(RoundRobinTest, RefusesRulesItCannotMeet)
{
  add_teams(4);
  struct CASE {
    int games, series;
    bool common_off_days;
  };
  for (const CASE& c : {CASE{0, 1, true}, CASE{7, 3, true}, CASE{6, 3, false}}) {
    const SCHEDULE_RULES rules = rules_of(c.games, c.series, 0, c.common_off_days);
    ROUND_ROBIN_SCHEDULER scheduler(nullptr, &start, GT_REGULAR, &rules, &group);
    EXPECT_FALSE(scheduler.generate()) << c.games << "/" << c.series;
  }
  EXPECT_TRUE(games().empty());
  // A group of one has nobody to meet.
  group.remove_all();
  add_teams(1);
  const SCHEDULE_RULES rules = rules_of(4, 1, 0, true);
  ROUND_ROBIN_SCHEDULER alone(nullptr, &start, GT_REGULAR, &rules, &group);
  EXPECT_TRUE(alone.generate());
  EXPECT_TRUE(games().empty());
}

TEST_F(RoundRobinTest, LeagueGroupsFollowBalanceAndInterleague)
{
  auto* league = new LEAGUE;
  league->league_id = 9;
  for (int s = 0; s < 2; ++s) {
    SUB_LEAGUE* sub = league->add_sub_league();
    for (int d = 0; d < 2; ++d) {
      DIVISION* division = sub->add_division();
      for (int t = 0; t < 4; ++t) {
        auto* team = new TEAM;
        team->league_id = 9;
        db.add_team(team, false);
        division->team_ids.push_back(team->team_id);
      }
    }
  }
  db.world->leagues.add(league);
  auto group_of = [&](int32 id, bool by_division) {
    for (int s = 0; s < 2; ++s)
      for (int d = 0; d < 2; ++d)
        if (league->get_sub_league(s)->get_division(d)->has_team(id))
          return by_division ? s * 2 + d : s;
    return -1;
  };
  struct CASE {
    bool balanced, inter_league;
    int games;
    int grouping;  // 0 whole league, 1 sub-league, 2 division
  };
  for (const CASE& c : {CASE{true, true, 15, 0}, CASE{true, false, 7, 1}, CASE{false, false, 3, 2}}) {
    db.world->scheduled_games.delete_all();
    SCHEDULE_RULES rules = rules_of(c.games, 1, c.games, true);
    rules.balanced = c.balanced;
    rules.inter_league = c.inter_league;
    ROUND_ROBIN_SCHEDULER scheduler(league, &start, GT_REGULAR, &rules);
    ASSERT_TRUE(scheduler.generate());
    std::set<std::pair<int32, int32>> pairs;
    for (const SCHEDULED_GAME* g : games()) {
      if (c.grouping > 0) {
        EXPECT_EQ(group_of(g->home_team, c.grouping == 2), group_of(g->away_team, c.grouping == 2));
      }
      pairs.insert({std::min(g->home_team, g->away_team), std::max(g->home_team, g->away_team)});
    }
    // A single round robin: every pair of a group meets once.
    const size_t group_size = c.grouping == 0 ? 16 : (c.grouping == 1 ? 8 : 4);
    EXPECT_EQ(pairs.size(), (16 / group_size) * group_size * (group_size - 1) / 2);
    for (const auto& [team, n] : games_per_team())
      EXPECT_EQ(n, c.games);
  }
}

TEST_F(RoundRobinTest, SameSeedSameSchedule)
{
  add_teams(6);
  const SCHEDULE_RULES rules = rules_of(10, 1, 16, false);
  auto run = [&] {
    db.world->scheduled_games.delete_all();
    get_thread_rng()->seed(4242);
    ROUND_ROBIN_SCHEDULER scheduler(nullptr, &start, GT_REGULAR, &rules, &group);
    EXPECT_TRUE(scheduler.generate());
    std::string text;
    for (const SCHEDULED_GAME* g : games())
      text += std::to_string(day_number(g)) + ":" + std::to_string(g->away_team) + "@" +
              std::to_string(g->home_team) + "/" + std::to_string(g->time) + ";";
    return text;
  };
  const std::string first = run();
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(run(), first);
}

}  // namespace
