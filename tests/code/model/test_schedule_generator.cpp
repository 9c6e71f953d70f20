// Season schedules: validity over several league shapes, series lengths,
// calendar rules, repeatability, the entry point and the grid arrays.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "calendar_date.h"
#include "database.h"
#include "league.h"
#include "msgbox.h"
#include "random_numbers.h"
#include "round_robin.h"
#include "schedule_generator.h"
#include "scheduled_game.h"
#include "team.h"
#include "trace_log.h"
#include "world.h"

namespace {

int day_number(int day, int month, int year)
{
  static const CALENDAR_DATE epoch(1, 1, 2000);
  return CALENDAR_DATE(day, month, year).get_days_since(epoch);
}
int day_number(const CALENDAR_DATE& d) { return day_number(d.day, d.month, d.year); }
int day_number(const SCHEDULED_GAME* g) { return day_number(g->day, g->month, g->year); }

struct TEAM_TALLY {
  int games = 0;
  int home = 0;
};

class ScheduleTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    db.world = new WORLD;
    db.world->current_date.set(1, 3, 2030);
    saved_current = current_database;
    current_database = &db;
    get_thread_rng()->seed(20301);
    schedule_file_loader = nullptr;
    season_events_creator = nullptr;
  }
  void TearDown() override
  {
    current_database = saved_current;
    schedule_file_loader = nullptr;
    season_events_creator = nullptr;
    set_msgbox_hook(nullptr);
  }

  // teams_per_division has one entry per division of each sub-league.
  LEAGUE* add_league(int id, const std::vector<std::vector<int>>& shape, int games, int series)
  {
    auto* league = new LEAGUE;
    league->league_id = id;
    league->name.set("Test League");
    league->rules_schedule_games_per_team = static_cast<int16>(games);
    league->rules_schedule_typical_series = static_cast<int16>(series);
    league->start_date.set(2, 4, 2030);
    for (const auto& divisions : shape) {
      SUB_LEAGUE* sub = league->add_sub_league();
      for (int count : divisions) {
        DIVISION* division = sub->add_division();
        for (int t = 0; t < count; ++t) {
          auto* team = new TEAM;
          team->league_id = id;
          db.add_team(team, false);
          division->team_ids.push_back(team->team_id);
        }
      }
    }
    db.world->leagues.add(league);
    return league;
  }

  std::vector<SCHEDULED_GAME*> games_of(int league_id) const
  {
    std::vector<SCHEDULED_GAME*> out;
    for (int i = 0; i < db.world->scheduled_games.count; ++i) {
      auto* g = static_cast<SCHEDULED_GAME*>(db.world->scheduled_games.get(i));
      if (!g->deleted && g->league_id == league_id)
        out.push_back(g);
    }
    return out;
  }

  std::map<int32, TEAM_TALLY> tally(int league_id) const
  {
    std::map<int32, TEAM_TALLY> out;
    for (const SCHEDULED_GAME* g : games_of(league_id)) {
      ++out[g->home_team].games;
      ++out[g->home_team].home;
      ++out[g->away_team].games;
    }
    return out;
  }

  // No team plays twice on a day; every game is between two different teams
  // of the league and dated.
  void expect_one_game_a_day(int league_id) const
  {
    std::set<std::pair<int32, int>> seen;
    for (const SCHEDULED_GAME* g : games_of(league_id)) {
      ASSERT_NE(g->home_team, g->away_team);
      ASSERT_GT(g->year, 0);
      EXPECT_TRUE(seen.insert({g->home_team, day_number(g)}).second) << "team " << g->home_team;
      EXPECT_TRUE(seen.insert({g->away_team, day_number(g)}).second) << "team " << g->away_team;
    }
  }

  std::string fingerprint(int league_id) const
  {
    std::string text;
    for (const SCHEDULED_GAME* g : games_of(league_id))
      text += std::to_string(g->game_id) + ":" + std::to_string(day_number(g)) + ":" +
              std::to_string(g->away_team) + "@" + std::to_string(g->home_team) + "/" +
              std::to_string(g->time) + ";";
    return text;
  }

  DATABASE db{nullptr};
  DATABASE* saved_current = nullptr;
};

// ---------------------------------------------------------------------------
// Validity over league shapes

struct SHAPE_CASE {
  const char* name;
  std::vector<std::vector<int>> shape;
  int games;
  int series;
  bool round_robin;
  int season_days;  // round robin only
  int min_games;    // per team
  int max_games;
  int max_home_gap;  // |home - away| allowed per team
};

class ScheduleShapes : public ScheduleTest, public ::testing::WithParamInterface<SHAPE_CASE> {};

TEST_P(ScheduleShapes, EveryScheduleIsValid)
{
  const SHAPE_CASE& c = GetParam();
  LEAGUE* league = add_league(7, c.shape, c.games, c.series);
  league->schedule_reload_3 = c.round_robin;
  league->season_length_days = static_cast<int16>(c.season_days);
  league->common_off_days = 1;
  if (c.round_robin) {
    league->is_tournament = 1;
    league->rules_schedule_balanced = 1;
    league->rules_schedule_inter_league = 1;
  }
  ASSERT_EQ(make_schedule_for_league(db.world, 7, nullptr, nullptr, GT_REGULAR, false), 1);

  const int expected_type = c.round_robin ? GT_TOURNAMENT : GT_REGULAR;
  for (const SCHEDULED_GAME* g : games_of(7))
    ASSERT_EQ(g->game_type, expected_type);
  expect_one_game_a_day(7);

  // Every team of the league plays its games, each pair within a sub-league
  // (or across the whole league for the round robin).
  std::map<int32, int> sub_of;
  for (int s = 0; s < league->sub_league_count(); ++s)
    for (int d = 0; d < league->get_sub_league(s)->division_count(); ++d)
      for (int32 id : league->get_sub_league(s)->get_division(d)->team_ids)
        sub_of[id] = s;
  if (!c.round_robin) {
    for (const SCHEDULED_GAME* g : games_of(7))
      ASSERT_EQ(sub_of[g->home_team], sub_of[g->away_team]);
  }
  const auto counts = tally(7);
  ASSERT_EQ(counts.size(), sub_of.size());
  for (const auto& [team, t] : counts) {
    EXPECT_GE(t.games, c.min_games) << c.name << " team " << team;
    EXPECT_LE(t.games, c.max_games) << c.name << " team " << team;
    EXPECT_LE(std::abs(2 * t.home - t.games), c.max_home_gap)
        << c.name << " team " << team << " home " << t.home << " of " << t.games;
  }

  // The calendar: from the start date; for the series generator off days
  // come after 12 game days (or after 9 to 11 when the next would be a
  // Thursday), and one four-day all-star break falls at the first series
  // boundary from the Monday of the week of day 0.65 * games - 1.
  std::set<int> days;
  for (const SCHEDULED_GAME* g : games_of(7))
    days.insert(day_number(g));
  EXPECT_EQ(*days.begin(), day_number(league->start_date));
  if (c.round_robin) {
    EXPECT_LT(*days.rbegin() - *days.begin(), std::max(c.season_days, c.games));
    return;
  }
  CALENDAR_DATE monday = league->start_date;
  monday.add_days(static_cast<int>(c.games * 0.65 - 1));
  monday.add_days(2 - get_weekday(monday.year, monday.day, monday.month));
  ASSERT_TRUE(league->allstar_date.is_set());
  const int allstar = day_number(league->allstar_date);
  const int first_break_day = allstar - 1;
  EXPECT_GE(first_break_day - day_number(monday), 0);
  EXPECT_LE(first_break_day - day_number(monday), 3);
  int run = 1;
  int breaks = 0;
  for (auto it = std::next(days.begin()); it != days.end(); ++it) {
    const int gap = *it - *std::prev(it) - 1;
    if (gap == 0) {
      ++run;
      continue;
    }
    if (gap == 4) {
      ++breaks;
      EXPECT_EQ(*std::prev(it) + 1, first_break_day);
    } else {
      ASSERT_EQ(gap, 1) << c.name << " off stretch after day " << *std::prev(it);
      CALENDAR_DATE off(1, 1, 2000);
      off.add_days(*std::prev(it) + 1);
      const bool thursday = get_weekday(off.year, off.day, off.month) == 5;
      EXPECT_TRUE(run > 11 || (thursday && run > 9)) << c.name << " run " << run;
      EXPECT_LE(run, 11 + c.series + 1) << c.name;
    }
    run = 1;
  }
  EXPECT_EQ(breaks, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ScheduleShapes,
    ::testing::Values(
        // 30 teams, 2 sub-leagues of 3 divisions: 15 teams each, so each team
        // sits out its bye series (3 or 4 of the 54 rounds).
        SHAPE_CASE{"thirty", {{5, 5, 5}, {5, 5, 5}}, 162, 3, false, 0, 150, 153, 1},
        SHAPE_CASE{"eight", {{4, 4}}, 140, 3, false, 0, 140, 140, 0},
        SHAPE_CASE{"odd_seven", {{7}}, 120, 3, false, 0, 99, 105, 1},
        SHAPE_CASE{"round_robin_tournament", {{3, 3}}, 10, 1, true, 14, 10, 10, 1}),
    [](const ::testing::TestParamInfo<SHAPE_CASE>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Series lengths

// Series are runs of consecutive dates against one opponent.
std::map<int, int> series_lengths_of(const std::vector<SCHEDULED_GAME*>& games, int32 team)
{
  std::vector<std::pair<int, int32>> dated;
  for (const SCHEDULED_GAME* g : games)
    if (g->home_team == team || g->away_team == team)
      dated.push_back({day_number(g), g->home_team == team ? g->away_team : g->home_team});
  std::sort(dated.begin(), dated.end());
  std::map<int, int> lengths;
  int run = 0;
  for (size_t i = 0; i < dated.size(); ++i) {
    ++run;
    const bool ends = i + 1 == dated.size() || dated[i + 1].second != dated[i].second ||
                      dated[i + 1].first != dated[i].first + 1;
    if (ends) {
      ++lengths[run];
      run = 0;
    }
  }
  return lengths;
}

TEST_F(ScheduleTest, SeriesLengthsFillTheSeason)
{
  struct CASE {
    int games, series, played;
    std::map<int, int> lengths;
  };
  const CASE cases[] = {
      {162, 3, 162, {{3, 54}}},
      {160, 3, 160, {{2, 2}, {3, 52}}},
      {161, 3, 161, {{3, 51}, {4, 2}}},
      // No odd length fits: six rounds go empty and fewer games are played.
      {161, 4, 140, {{4, 35}}},
      // A series length of 0 is taken as single games.
      {14, 0, 14, {{1, 14}}},
  };
  int id = 1;
  for (const CASE& c : cases) {
    LEAGUE* league = add_league(id, {{4, 4}}, c.games, c.series);
    league->allstar_game = 0;
    ASSERT_EQ(make_schedule_for_league(db.world, id, nullptr, nullptr, GT_REGULAR, false), 1);
    const auto games = games_of(id);
    for (const auto& [team, t] : tally(id)) {
      EXPECT_EQ(t.games, c.played) << c.games << "/" << c.series;
      EXPECT_EQ(series_lengths_of(games, team), c.lengths) << c.games << "/" << c.series;
    }
    ++id;
  }
}

// ---------------------------------------------------------------------------
// Calendar and repeatability

TEST_F(ScheduleTest, StartInThePastMovesToToday)
{
  add_league(3, {{2, 2}}, 12, 3);
  const CALENDAR_DATE past(10, 1, 2030);
  ASSERT_EQ(make_schedule_for_league(db.world, 3, &past, nullptr, GT_REGULAR, false), 1);
  int first = 1 << 30;
  for (const SCHEDULED_GAME* g : games_of(3))
    first = std::min(first, day_number(g));
  EXPECT_EQ(first, day_number(db.world->current_date));
  EXPECT_EQ(tally(3).size(), 4u);
}

TEST_F(ScheduleTest, SameSeedSameScheduleOtherSeedAnother)
{
  add_league(4, {{3, 3}, {4}}, 60, 3);
  get_thread_rng()->seed(99);
  ASSERT_EQ(make_schedule_for_league(db.world, 4, nullptr, nullptr, GT_REGULAR, false), 1);
  const std::string first = fingerprint(4);

  get_thread_rng()->seed(99);
  ASSERT_EQ(make_schedule_for_league(db.world, 4, nullptr, nullptr, GT_REGULAR, false), 1);
  EXPECT_EQ(fingerprint(4), first);
  // The old schedule was replaced, not added to.
  EXPECT_EQ(games_of(4).size(), 10u * 60 / 2);

  get_thread_rng()->seed(100);
  ASSERT_EQ(make_schedule_for_league(db.world, 4, nullptr, nullptr, GT_REGULAR, false), 1);
  EXPECT_NE(fingerprint(4), first);
}

// ---------------------------------------------------------------------------
// Entry point

int loader_result = 0;
int loader_calls = 0;
int events_calls = 0;
int fake_loader(LEAGUE* league, bool allow)
{
  ++loader_calls;
  league->start_date.set(1, 1, 2031);
  league->preferred_start_date.set(1, 1, 2031);
  return allow ? loader_result : 0;
}
void fake_events(LEAGUE*, bool first, bool second)
{
  EXPECT_FALSE(first);
  EXPECT_TRUE(second);
  ++events_calls;
}

TEST_F(ScheduleTest, EntryPointOutcomes)
{
  EXPECT_EQ(make_schedule_for_league(db.world, 42, nullptr, nullptr, GT_REGULAR, true), 0);

  LEAGUE* league = add_league(5, {{2, 2}}, 12, 3);
  league->structure_changed = 1;
  league->schedule_reload_1 = 1;
  schedule_file_loader = fake_loader;
  season_events_creator = fake_events;
  loader_calls = events_calls = 0;

  // A loaded file wins: nothing generated, the loader's dates kept.
  loader_result = 2;
  EXPECT_EQ(make_schedule_for_league(db.world, 5, nullptr, nullptr, GT_REGULAR, true), 2);
  EXPECT_TRUE(games_of(5).empty());
  EXPECT_EQ(league->start_date.year, 2031);
  EXPECT_EQ(league->structure_changed, 0);
  EXPECT_EQ(league->schedule_reload_1, 0);
  EXPECT_EQ(events_calls, 0);

  // No file: the dates come back and the generator runs.
  league->start_date.set(2, 4, 2030);
  league->preferred_start_date.set(0, 0, 0);
  league->structure_changed = 1;
  EXPECT_EQ(make_schedule_for_league(db.world, 5, nullptr, nullptr, GT_REGULAR, false), 1);
  EXPECT_EQ(league->start_date.year, 2030);
  EXPECT_FALSE(league->preferred_start_date.is_set());
  EXPECT_EQ(games_of(5).size(), 4u * 12 / 2);
  EXPECT_EQ(league->structure_changed, 0);
  EXPECT_EQ(events_calls, 1);

  // No regular season: the old schedule goes, nothing new comes.
  league->rules_schedule_games_per_team = 0;
  EXPECT_EQ(make_schedule_for_league(db.world, 5, nullptr, nullptr, GT_REGULAR, false), 1);
  EXPECT_TRUE(games_of(5).empty());
  EXPECT_EQ(loader_calls, 3);

  // A round robin that cannot be made fails.
  league->rules_schedule_games_per_team = 7;
  league->schedule_reload_3 = 1;
  league->common_off_days = 1;
  EXPECT_EQ(make_schedule_for_league(db.world, 5, nullptr, nullptr, GT_REGULAR, false), 0);
}

TEST_F(ScheduleTest, SpringScheduleKeepsTheSeasonAndUsesItsOwnRules)
{
  add_league(6, {{2, 2}}, 12, 3);
  ASSERT_EQ(make_schedule_for_league(db.world, 6, nullptr, nullptr, GT_REGULAR, false), 1);
  SCHEDULE_RULES spring;
  spring.games_per_team = 6;
  spring.typical_series = 1;
  const CALENDAR_DATE start(1, 3, 2030);
  ASSERT_EQ(make_schedule_for_league(db.world, 6, &start, &spring, GT_SPRING, false), 1);
  int regular = 0, training = 0;
  for (const SCHEDULED_GAME* g : games_of(6))
    (g->game_type == GT_SPRING ? training : regular) += 1;
  EXPECT_EQ(regular, 4 * 12 / 2);
  EXPECT_EQ(training, 4 * 6 / 2);
}

TEST_F(ScheduleTest, EmptySubLeagueStopsTheRun)
{
  reset_trace_state();
  add_league(8, {{}, {2, 2}}, 12, 3);
  EXPECT_EQ(make_schedule_for_league(db.world, 8, nullptr, nullptr, GT_REGULAR, false), 1);
  EXPECT_TRUE(games_of(8).empty());
  const std::string trace = get_pending_trace_text().c_str();
  EXPECT_NE(trace.find("Schedule Generator: League = Test League - game type = GT_REGULAR"),
            std::string::npos) << trace;
  EXPECT_NE(trace.find("League = Test League, sub league 1 - No teams! Didn't generate a schedule"),
            std::string::npos) << trace;
  reset_trace_state();
}

// ---------------------------------------------------------------------------
// World schedule list

TEST_F(ScheduleTest, AddReusesDeletedSlotsAndClearKeepsOtherLeagues)
{
  auto make = [](int league_id, int type) {
    auto* g = new SCHEDULED_GAME;
    g->league_id = league_id;
    g->game_type = static_cast<uint16>(type);
    g->home_team = 1;
    g->away_team = 2;
    return g;
  };
  WORLD& w = *db.world;
  ASSERT_TRUE(w.add_scheduled_game(make(1, GT_REGULAR)));
  ASSERT_TRUE(w.add_scheduled_game(make(1, GT_SPRING)));
  ASSERT_TRUE(w.add_scheduled_game(make(2, GT_REGULAR)));
  w.clear_schedule(1, true);
  EXPECT_FALSE(static_cast<SCHEDULED_GAME*>(w.scheduled_games.get(0))->deleted);
  EXPECT_TRUE(static_cast<SCHEDULED_GAME*>(w.scheduled_games.get(1))->deleted);
  SCHEDULED_GAME* reused = make(1, GT_REGULAR);
  ASSERT_TRUE(w.add_scheduled_game(reused));
  EXPECT_EQ(reused->game_id, 2);
  EXPECT_EQ(w.scheduled_games.count, 3);
  w.clear_schedule(1, false);
  EXPECT_TRUE(static_cast<SCHEDULED_GAME*>(w.scheduled_games.get(0))->deleted);
  EXPECT_FALSE(static_cast<SCHEDULED_GAME*>(w.scheduled_games.get(2))->deleted);
  EXPECT_FALSE(w.add_scheduled_game(nullptr));
}

TEST_F(ScheduleTest, ClearingOneSubLeagueKeepsTheOther)
{
  LEAGUE* league = add_league(11, {{2}, {2}}, 4, 1);
  const int32 a = league->get_sub_league(0)->get_division(0)->team_ids[0];
  const int32 b = league->get_sub_league(0)->get_division(0)->team_ids[1];
  const int32 c = league->get_sub_league(1)->get_division(0)->team_ids[0];
  const int32 d = league->get_sub_league(1)->get_division(0)->team_ids[1];
  struct ROW {
    int league_id, type;
    int32 away, home;
    bool deleted_after;
  };
  const ROW rows[] = {
      {11, GT_REGULAR, a, b, false},  {11, GT_REGULAR, c, d, true},
      {11, GT_ALLSTAR, b, c, true},   {11, GT_EXHIBITION, c, d, false},
      {11, GT_SPRING, a, b, true},    {12, GT_REGULAR, c, d, false},
  };
  for (const ROW& r : rows) {
    auto* g = new SCHEDULED_GAME;
    g->league_id = r.league_id;
    g->game_type = static_cast<uint16>(r.type);
    g->away_team = r.away;
    g->home_team = r.home;
    g->played = true;
    g->runs0 = 3;
    ASSERT_TRUE(db.world->add_scheduled_game(g));
  }
  clear_sub_league_schedule(db.world, league, 1);
  for (int i = 0; i < 6; ++i) {
    auto* g = static_cast<SCHEDULED_GAME*>(db.world->scheduled_games.get(i));
    EXPECT_EQ(g->deleted, rows[i].deleted_after) << i;
  }
  // The regular-season game of the cleared sub-league lost its result.
  EXPECT_FALSE(static_cast<SCHEDULED_GAME*>(db.world->scheduled_games.get(1))->played);
}

TEST_F(ScheduleTest, CountsALeaguesGamesOnADate)
{
  LEAGUE* league = add_league(11, {{2}}, 4, 1);
  const int32 a = league->get_sub_league(0)->get_division(0)->team_ids[0];
  struct ROW {
    int league_id;
    int32 home;
    int day;
    bool deleted, played;
  };
  // Its own game, another league's game at its team's park, a played game,
  // a deleted one, another date and another league's game.
  const ROW rows[] = {{11, 0, 5, false, false}, {12, a, 5, false, false}, {11, 0, 5, false, true},
                      {11, 0, 5, true, false},  {11, 0, 6, false, false}, {12, 0, 5, false, false}};
  for (const ROW& r : rows) {
    auto* g = new SCHEDULED_GAME;
    g->league_id = r.league_id;
    g->home_team = r.home;
    g->day = static_cast<uint8>(r.day);
    g->month = 7;
    g->year = 2024;
    g->played = r.played;
    ASSERT_TRUE(db.world->add_scheduled_game(g));
    g->deleted = r.deleted;
  }
  EXPECT_EQ(db.world->count_games_on_date(11, 5, 7, 2024), 3);
  EXPECT_EQ(db.world->count_games_on_date(0, 5, 7, 2024), 4);
  EXPECT_EQ(db.world->count_games_on_date(11, 5, 8, 2024), 0);
}

PTRARRAY* side_list_for_test()
{
  static PTRARRAY list;
  return &list;
}

TEST_F(ScheduleTest, SimulationRunTakesTheGamesAside)
{
  add_league(13, {{2}}, 4, 2);
  SCHEDULE_GENERATOR::simulation_side_list = side_list_for_test;
  const uint8 result = make_schedule_for_league(db.world, 13, nullptr, nullptr, GT_REGULAR, false);
  SCHEDULE_GENERATOR::simulation_side_list = nullptr;
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(games_of(13).empty());
  PTRARRAY* list = side_list_for_test();
  ASSERT_EQ(list->count, 4);
  for (int i = 0; i < list->count; ++i) {
    auto* g = static_cast<SCHEDULED_GAME*>(list->get(i));
    EXPECT_EQ(g->game_id, -(i + 1));
    delete g;
  }
  list->remove_all();
}

// ---------------------------------------------------------------------------
// Grid arrays

std::vector<std::string> boxes;
int record_box(const char* title, const char* text, int)
{
  boxes.push_back(std::string(title) + "|" + text);
  return MSGBOX_ANSWER_OK;
}

TEST_F(ScheduleTest, GridArraysCheckEveryIndex)
{
  set_msgbox_hook(record_box);
  boxes.clear();
  ARRAY_2D_LONG longs(3, 2);
  longs.set(2, 1, 7);
  longs.increment(2, 1);
  EXPECT_EQ(longs.elements[2 + 1 * 3], 8);
  longs.set(3, 0, 5);
  EXPECT_EQ(longs.get(0, 2), 0);
  ARRAY_2D_SHORT shorts(2, 2);
  shorts.fill(-2);
  EXPECT_EQ(shorts.get(1, 1), -2);
  EXPECT_EQ(shorts.get(-1, 0), 0);
  ARRAY_2D_CBOOL bools(1, 1);
  bools.set(0, 5, 1);
  ARRAY_3D_SHORT cube(2, 3, 4);
  cube.set(1, 2, 3, 9);
  EXPECT_EQ(cube.elements[1 + (2 + 3 * 3) * 2], 9);
  EXPECT_EQ(cube.get(0, 0, 4), 0);
  const std::vector<std::string> expected = {
      "Error|ARRAY_2D_LONG::is_index_ok - invalid element_x",
      "Error|ARRAY_2D_LONG::is_index_ok - invalid element_y",
      "Error|ARRAY_2D_SHORT::is_index_ok - invalid element_x",
      "Error|ARRAY_2D_CBOOL::is_index_ok - invalid element_y",
      "Error|ARRAY_3D_SHORT::is_index_ok - invalid element_z",
  };
  EXPECT_EQ(boxes, expected);
  for (int i = 0; i < longs.element_count; ++i)
    EXPECT_EQ(longs.elements[i], i == 5 ? 8 : 0);
}

}  // namespace
