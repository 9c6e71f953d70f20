// Playoff progress: counting games into series, the daily step through every
// format to one champion, elimination, and pool ranking with tie-breaks.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "database.h"
#include "league.h"
#include "playoffs.h"
#include "scheduled_game.h"
#include "team.h"
#include "world.h"

namespace {

std::map<int, std::vector<int>> g_events;  // team id -> player events
int g_storylines = 0;

void note_event(TEAM* team, int event) { g_events[team->team_id].push_back(event); }
void note_storyline(LEAGUE*, TEAM*, int code, int value)
{
  if (code == 42 && value == 12)
    ++g_storylines;
}

class PlayoffProgressTest : public ::testing::Test {
 public:
  void SetUp() override
  {
    saved = current_database;
    db = new DATABASE(nullptr);
    db->world = new WORLD;
    db->world->current_date.set(1, 10, 1990);
    current_database = db;
    league = new LEAGUE;
    league->league_id = 1;
    league->rules_schedule_games_per_team = 10;
    db->world->leagues.add(league);
    league->add_sub_league()->add_division();
    g_events.clear();
    g_storylines = 0;
    PLAYOFFS_STRUCT::team_player_event = note_event;
    PLAYOFFS_STRUCT::storyline_event = note_storyline;
  }
  void TearDown() override
  {
    PLAYOFFS_STRUCT::team_player_event = nullptr;
    PLAYOFFS_STRUCT::storyline_event = nullptr;
    PLAYOFFS_STRUCT::simulation_games = nullptr;
    sim_games.delete_all();
    current_database = saved;
    delete db;
  }
  void add_teams(int n)
  {
    for (int id = 1; id <= n; ++id) {
      auto* t = new TEAM;
      t->league_id = 1;
      db->add_team(t, false);
      t->random_value_1 = id * 7;
      league->get_sub_league(0)->get_division(0)->team_ids.push_back(id);
      record(id, 100 - id, 50 + id);  // team 1 the best
    }
  }
  TEAM* team(int id) { return id > 0 ? db->get_team(id) : nullptr; }
  void record(int id, int w, int l)
  {
    TEAM_STATS_STRUCT& s = team(id)->add_team_stats(1);
    s.g = static_cast<int16>(w + l);
    s.w = static_cast<int16>(w);
    s.l = static_cast<int16>(l);
    s.pct = static_cast<double>(w) / (w + l);
  }
  PTRARRAY& games() { return db->world->scheduled_games; }
  SCHEDULED_GAME* game(int i) { return static_cast<SCHEDULED_GAME*>(games().get(i)); }
  // A played game on the world's date plus offset days.
  SCHEDULED_GAME* played(int away, int home, int away_runs, int home_runs, int offset = 0)
  {
    CALENDAR_DATE d = db->world->current_date;
    d.add_days(offset);
    SCHEDULED_GAME* g = league->playoffs.add_playoff_game(away, home, d, league);
    g->played = true;
    g->runs0 = static_cast<uint8>(away_runs);
    g->runs1 = static_cast<uint8>(home_runs);
    return g;
  }
  PLAYOFF_FIXTURE* fixture(int a, int b, int round, int winner, int best_of = 7)
  {
    auto* x = new PLAYOFF_FIXTURE;
    x->team_id0 = a;
    x->team_id1 = b;
    x->round = static_cast<uint8>(round);
    x->best_of = static_cast<uint8>(best_of);
    x->winner = winner;
    x->finished = winner != 0;
    league->playoffs.fixtures.add(x);
    return x;
  }

  DATABASE* saved = nullptr;
  DATABASE* db = nullptr;
  LEAGUE* league = nullptr;
  PTRARRAY sim_games;
};

// ---------------------------------------------------------------------------

TEST_F(PlayoffProgressTest, SeriesCountsWinsTiesAndSweeps)
{
  add_teams(2);
  PLAYOFFS_STRUCT& p = league->playoffs;
  p.max_round = 1;
  p.get_round(0)->best_of = 7;
  p.round_dates.push_back(db->world->current_date);
  PLAYOFF_FIXTURE* x = p.make_series(team(1), team(2), league, nullptr, -1, false);
  ASSERT_NE(x, nullptr);
  ASSERT_EQ(games().count, 7);
  EXPECT_EQ(p.find_series_of_game(game(0)), x);
  EXPECT_FALSE(p.is_series_under_way(1));

  // Team 2 hosts games 0 and 1 ("hh aaa hh"). Game 0 ends tied: a home win.
  ASSERT_EQ(game(0)->home_team, 2);
  ASSERT_EQ(game(2)->away_team, 2);
  auto win_for_2 = [&](SCHEDULED_GAME* g, bool tie) {
    g->played = true;
    g->runs0 = g->away_team == 2 ? 6 : 3;
    g->runs1 = tie ? 3 : (g->home_team == 2 ? 6 : 3);
  };
  bool sweep = true;
  for (int i = 0; i < 3; ++i) {
    win_for_2(game(i), i == 0);
    EXPECT_FALSE(p.record_game_result(game(i), &sweep)) << i;
    EXPECT_FALSE(sweep);
  }
  EXPECT_EQ(game(0)->runs1, 4);
  EXPECT_EQ(x->wins_of(2), 3);
  EXPECT_EQ(x->wins_of(1), 0);
  EXPECT_TRUE(p.is_series_under_way(2));

  // The fourth win decides the series 4-0: sweep, the rest deleted. The
  // deciding game is recorded before the end of the game marks it played,
  // and stays.
  SCHEDULED_GAME* g = game(3);
  win_for_2(g, false);
  g->played = false;
  EXPECT_TRUE(p.record_game_result(g, &sweep));
  EXPECT_FALSE(g->deleted);
  g->played = true;
  EXPECT_TRUE(sweep);
  EXPECT_TRUE(x->finished);
  EXPECT_EQ(x->winner, 2);
  EXPECT_EQ(x->played, 4);
  for (int i = 4; i < 7; ++i)
    EXPECT_TRUE(game(i)->deleted) << i;
  EXPECT_FALSE(p.is_series_under_way(2));

  // A stray result cannot reopen a decided series; unknown games fail.
  EXPECT_FALSE(p.record_game_result(game(4), nullptr));
  EXPECT_EQ(x->played, 4);
  SCHEDULED_GAME other;
  other.home_team = 7;
  other.away_team = 8;
  EXPECT_FALSE(p.record_game_result(&other, nullptr));
  EXPECT_FALSE(p.record_game_result(nullptr, nullptr));

  PTRARRAY list;
  p.get_series_games(list, x);
  EXPECT_EQ(list.count, 4);
  list.remove_all();
}

TEST_F(PlayoffProgressTest, AdvanceWaitsWhileAGameOfTheRoundIsPending)
{
  add_teams(4);
  PLAYOFFS_STRUCT& p = league->playoffs;
  p.max_round = 2;
  p.get_round(0)->best_of = 1;
  p.round_dates.push_back(db->world->current_date);
  PLAYOFF_FIXTURE* a = p.make_series(team(4), team(1), league, nullptr, -1, false);
  p.make_series(team(3), team(2), league, nullptr, -1, false);
  ASSERT_EQ(games().count, 2);
  SCHEDULED_GAME* g = game(0);
  g->played = true;
  g->runs1 = 2;
  EXPECT_TRUE(p.record_game_result(g, nullptr));
  EXPECT_EQ(a->winner, 1);

  EXPECT_FALSE(p.advance(league, nullptr));
  EXPECT_EQ(p.round, 0);
  EXPECT_EQ(p.fixture_count(), 2);
  EXPECT_EQ(p.round_dates.size(), 1u);
  EXPECT_TRUE(g_events.empty());

  // Without a league or association the step cannot know: it waits too.
  EXPECT_FALSE(p.advance(nullptr, nullptr));
  EXPECT_EQ(p.fixture_count(), 2);
}

// A seeded playoff: every day's games get drawn results, then the daily step
// runs, until a champion is crowned.
struct FORMAT {
  const char* name;
  int mode;
  int teams;
  std::vector<std::pair<int, int>> first_round;  // team ids, 0 = bye
  int max_round;
  bool reseed = false;
  int seeding_mode = 0;
  int pool_mode = 0;
  bool simulated = false;
};

TEST_F(PlayoffProgressTest, SeededPlayoffsEndWithOneChampionInEveryFormat)
{
  const std::vector<FORMAT> formats = {
      {"bracket of four", PLAYOFF_MODE_DIVISION_WINNERS, 4, {{4, 1}, {3, 2}}, 2},
      {"six with byes", PLAYOFF_MODE_WILDCARDS, 6, {{1, 0}, {5, 4}, {2, 0}, {6, 3}}, 3},
      {"eight reseeded by record", PLAYOFF_MODE_WILDCARDS, 8, {{8, 1}, {5, 4}, {7, 2}, {6, 3}}, 3, true, 1},
      {"eight reseeded by rank", PLAYOFF_MODE_WILDCARDS, 8, {{8, 1}, {5, 4}, {7, 2}, {6, 3}}, 3, true, 0},
      {"modified double of four", PLAYOFF_MODE_MODIFIED_DOUBLE, 4, {{4, 1}, {3, 2}}, 3},
      {"modified double of eight", PLAYOFF_MODE_MODIFIED_DOUBLE, 8, {{8, 1}, {5, 4}, {7, 2}, {6, 3}}, 4},
      {"double of four", PLAYOFF_MODE_DOUBLE, 4, {{4, 1}, {3, 2}}, 3},
      {"double of eight", PLAYOFF_MODE_DOUBLE, 8, {{8, 1}, {5, 4}, {7, 2}, {6, 3}}, 4},
      {"ladder of four", PLAYOFF_MODE_LADDER, 4, {{1, 0}, {2, 0}, {3, 4}}, 3},
      {"ladder of five", PLAYOFF_MODE_LADDER, 5, {{1, 0}, {2, 0}, {3, 0}, {4, 5}}, 4},
      {"two pools paired", PLAYOFF_MODE_ROUND_ROBIN, 8, {{1, 8}, {4, 5}, {2, 7}, {3, 6}}, 3},
      {"two pools kept apart", PLAYOFF_MODE_ROUND_ROBIN, 8, {{1, 8}, {4, 5}, {2, 7}, {3, 6}}, 3, false, 0, 1},
      {"simulated double of eight", PLAYOFF_MODE_DOUBLE, 8, {{8, 1}, {5, 4}, {7, 2}, {6, 3}}, 4, false, 0, 0,
       true},
      {"simulated pools", PLAYOFF_MODE_ROUND_ROBIN, 8, {{1, 8}, {4, 5}, {2, 7}, {3, 6}}, 3, false, 0, 0, true},
  };
  for (const FORMAT& f : formats) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
      SCOPED_TRACE(std::string(f.name) + " seed " + std::to_string(seed));
      TearDown();
      SetUp();
      add_teams(f.teams);
      PLAYOFFS_STRUCT& p = league->playoffs;
      p.play_off_mode = static_cast<uint8>(f.mode);
      p.max_round = static_cast<uint8>(f.max_round);
      p.reseed = f.reseed;
      p.seeding_mode = static_cast<uint8>(f.seeding_mode);
      p.rr_pool_mode = static_cast<uint8>(f.pool_mode);
      p.rr_pool_size = 4;
      p.rr_pool_advance = 2;
      p.simulated = f.simulated;
      if (f.simulated) {
        PLAYOFFS_STRUCT::simulation_games = &sim_games;
        p.sim_date = db->world->current_date;
      }
      for (int i = 0; i < f.teams; ++i) {
        PLAYOFF_QUALIFIER_STRUCT q;
        q.bye = false;
        q.div = 0;
        q.pos = static_cast<uint8>(i + 1);
        p.qualifiers.push_back(q);
      }
      for (int r = 0; r < f.max_round; ++r)
        p.get_round(r)->best_of = static_cast<uint8>(r % 2 == 0 ? 3 : 5);
      CALENDAR_DATE& today = f.simulated ? p.sim_date : db->world->current_date;
      p.round_dates.push_back(today);
      PTRARRAY& list = f.simulated ? sim_games : games();

      if (f.mode == PLAYOFF_MODE_ROUND_ROBIN) {
        for (const auto& [a, b] : f.first_round) {
          auto* x = new PLAYOFF_FIXTURE;
          x->team_id0 = a;
          x->team_id1 = b;
          p.fixtures.add(x);
        }
        // Each pool plays a single round robin over three days.
        const int pools[2][4] = {{1, 8, 4, 5}, {2, 7, 3, 6}};
        const int days[6][2][2] = {{{0, 1}, {2, 3}}, {{0, 2}, {1, 3}}, {{0, 3}, {1, 2}}};
        for (const auto& pool : pools)
          for (int d = 0; d < 3; ++d)
            for (const auto& m : days[d]) {
              CALENDAR_DATE on = today;
              on.add_days(d + 1);
              p.add_playoff_game(pool[m[0]], pool[m[1]], on, league);
            }
      } else {
        for (const auto& [a, b] : f.first_round)
          ASSERT_NE(p.make_series(team(a), team(b), league, nullptr, -1, false), nullptr);
      }

      std::mt19937 rng(seed);
      std::uniform_int_distribution<int> runs(0, 9);
      bool over = false;
      for (int day = 0; day < 200 && !over; ++day) {
        // The daily step runs before the day's games, as a new round's
        // first games may be dated today.
        over = p.advance(league, nullptr);
        for (int i = 0; !over && i < list.count; ++i) {
          auto* g = static_cast<SCHEDULED_GAME*>(list.get(i));
          CALENDAR_DATE d;
          if (g->deleted || g->played || !g->get_date(&d) || d.get_days_since(today) != 0)
            continue;
          ASSERT_FALSE(p.is_team_eliminated(g->home_team)) << "team " << g->home_team << " day " << day;
          ASSERT_FALSE(p.is_team_eliminated(g->away_team)) << "team " << g->away_team << " day " << day;
          g->played = true;
          g->runs0 = static_cast<uint8>(runs(rng));
          g->runs1 = static_cast<uint8>(runs(rng));
          p.record_game_result(g, nullptr);
        }
        today.add_days(1);
      }
      ASSERT_TRUE(over);
      ASSERT_GT(p.winner, 0);
      EXPECT_EQ(p.round, f.max_round - 1);  // every round was played
      EXPECT_EQ(p.round_dates.size(), static_cast<size_t>(f.max_round));
      EXPECT_TRUE(p.advance(league, nullptr));  // repeats nothing

      // By the results alone exactly the champion survives.
      const int32 champion = p.winner;
      std::string tree;
      for (int i = 0; i < p.fixture_count(); ++i) {
        const PLAYOFF_FIXTURE* x = p.get_fixture(i);
        tree += " r" + std::to_string(x->round) + ":" + std::to_string(x->team_id0) + "-" +
                std::to_string(x->team_id1) + ">" + std::to_string(x->winner);
      }
      SCOPED_TRACE("champion " + std::to_string(champion) + tree);
      p.winner = 0;
      for (int id = 1; id <= f.teams; ++id) {
        EXPECT_TRUE(p.has_team(id)) << id;
        EXPECT_EQ(p.is_team_eliminated(id), id != champion) << id;
      }
      p.winner = champion;
      for (int i = 0; i < list.count; ++i) {
        const auto* g = static_cast<const SCHEDULED_GAME*>(list.get(i));
        EXPECT_TRUE(g->played || g->deleted) << "game " << i << " left over";
      }

      if (f.simulated) {
        EXPECT_TRUE(g_events.empty());
        EXPECT_EQ(g_storylines, 0);
        continue;
      }
      // Each team told once: out, or champion; the storyline once.
      for (int id = 1; id <= f.teams; ++id)
        EXPECT_EQ(g_events[id], std::vector<int>{id == champion ? 11 : 10}) << id;
      EXPECT_EQ(g_storylines, 1);
      EXPECT_EQ(team(champion)->finances.fan_modifier, 10);
    }
  }
}

TEST_F(PlayoffProgressTest, AStalledOrEmptyTreeStillEndsCleanly)
{
  add_teams(4);
  PLAYOFFS_STRUCT& p = league->playoffs;
  p.max_round = 2;
  p.round_dates.push_back(db->world->current_date);

  // No series at all and nothing pending: the league's playoffs are off.
  EXPECT_TRUE(p.advance(league, nullptr));
  EXPECT_EQ(p.winner, 0);
  EXPECT_EQ(league->disable_playoffs, 1);

  // The last series lost its games: it is decided from those played.
  league->disable_playoffs = 0;
  fixture(3, 4, 0, 0);
  played(3, 4, 5, 2, -1);
  played(4, 3, 1, 0, -2);
  played(4, 3, 0, 6, -3);
  EXPECT_TRUE(p.advance(league, nullptr));
  EXPECT_EQ(p.winner, 3);
  EXPECT_EQ(p.get_fixture(0)->result0, 2);
  EXPECT_EQ(p.get_fixture(0)->result1, 1);

  // A series that names one team only: that team wins.
  p.fixtures.delete_all();
  p.winner = 0;
  fixture(0, 2, 0, 0);
  EXPECT_TRUE(p.advance(league, nullptr));
  EXPECT_EQ(p.winner, 2);

  // Disabled playoffs pair nothing: the first team still in is champion.
  p.fixtures.delete_all();
  p.winner = 0;
  fixture(1, 4, 0, 4);
  fixture(2, 3, 0, 2);
  league->disable_playoffs = 1;
  EXPECT_TRUE(p.advance(league, nullptr));
  EXPECT_EQ(p.winner, 4);
  EXPECT_EQ(p.fixture_count(), 2);

  // An association waits on any member league's pending game.
  p.fixtures.delete_all();
  p.winner = 0;
  fixture(1, 4, 0, 0);
  CALENDAR_DATE later = db->world->current_date;
  later.add_days(1);
  p.add_playoff_game(1, 4, later, league);
  PLAYOFFS_STRUCT::association_league_ids = [](ASSOCIATION*, std::vector<int32>* ids) { ids->push_back(1); };
  auto* association = reinterpret_cast<ASSOCIATION*>(&p);  // never looked into
  EXPECT_FALSE(p.advance(nullptr, association));
  PLAYOFFS_STRUCT::association_league_ids = nullptr;
  EXPECT_TRUE(p.advance(nullptr, association));  // no member league: stalled
}

TEST_F(PlayoffProgressTest, EliminationCountsLivesByFormat)
{
  add_teams(8);
  PLAYOFFS_STRUCT& p = league->playoffs;
  struct CASE {
    const char* name;
    int mode;
    int max_round;
    std::vector<std::vector<int>> fixtures;  // a, b, round, winner
    int team;
    bool eliminated;
  };
  const CASE cases[] = {
      {"single loss", PLAYOFF_MODE_WILDCARDS, 3, {{1, 2, 0, 2}}, 1, true},
      {"winner", PLAYOFF_MODE_WILDCARDS, 3, {{1, 2, 0, 2}}, 2, false},
      {"open series", PLAYOFF_MODE_WILDCARDS, 3, {{1, 2, 0, 0}}, 1, false},
      {"double: one loss", PLAYOFF_MODE_DOUBLE, 4, {{1, 2, 0, 2}}, 1, false},
      {"double: two losses", PLAYOFF_MODE_DOUBLE, 4, {{1, 2, 0, 2}, {1, 3, 0, 3}}, 1, true},
      {"double: lost final", PLAYOFF_MODE_DOUBLE, 4, {{1, 2, 3, 2}}, 1, true},
      {"modified: one early loss", PLAYOFF_MODE_MODIFIED_DOUBLE, 4, {{1, 2, 1, 2}}, 1, false},
      {"modified: loss in round 2", PLAYOFF_MODE_MODIFIED_DOUBLE, 4, {{1, 2, 2, 2}}, 1, true},
      {"pools: no later round yet", PLAYOFF_MODE_ROUND_ROBIN, 3, {{1, 2, 0, 0}}, 1, false},
      {"pools: skipped by the next round", PLAYOFF_MODE_ROUND_ROBIN, 3, {{1, 2, 0, 0}, {5, 4, 1, 0}}, 1, true},
      {"pools: lost later", PLAYOFF_MODE_ROUND_ROBIN, 3, {{1, 2, 0, 0}, {3, 1, 1, 3}}, 1, true},
      {"not in the tree", PLAYOFF_MODE_WILDCARDS, 3, {{1, 2, 0, 2}}, 6, false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    p.fixtures.delete_all();
    p.play_off_mode = static_cast<uint8>(c.mode);
    p.max_round = static_cast<uint8>(c.max_round);
    for (const auto& v : c.fixtures)
      fixture(v[0], v[1], v[2], v[3]);
    EXPECT_EQ(p.is_team_eliminated(c.team), c.eliminated);
  }
}

TEST_F(PlayoffProgressTest, ReseedingByRecordPairsBestWithWorstWeakerFirst)
{
  add_teams(8);
  PLAYOFFS_STRUCT& p = league->playoffs;
  p.play_off_mode = PLAYOFF_MODE_WILDCARDS;
  p.reseed = true;
  p.seeding_mode = 1;
  p.max_round = 3;
  p.round_dates.push_back(db->world->current_date);
  // The first-round winners 2, 3, 5, 8, their records in a shuffled order.
  record(2, 60, 40);  // .600 second
  record(3, 50, 50);  // .500 third
  record(5, 70, 30);  // .700 best
  record(8, 40, 60);  // .400 worst
  fixture(1, 8, 0, 8);
  fixture(4, 5, 0, 5);
  fixture(7, 2, 0, 2);
  fixture(6, 3, 0, 3);
  EXPECT_FALSE(p.advance(league, nullptr));
  EXPECT_EQ(p.round, 1);
  ASSERT_EQ(p.fixture_count(), 6);
  EXPECT_EQ(p.get_fixture(4)->team_id0, 8);
  EXPECT_EQ(p.get_fixture(4)->team_id1, 5);
  EXPECT_EQ(p.get_fixture(5)->team_id0, 3);
  EXPECT_EQ(p.get_fixture(5)->team_id1, 2);
  EXPECT_EQ(p.round_dates.size(), 2u);
  for (int id : {1, 4, 6, 7})
    EXPECT_EQ(g_events[id], std::vector<int>{10}) << id;
}

TEST_F(PlayoffProgressTest, PoolTiesBreakByRunsAndPoolsPairCrosswise)
{
  add_teams(8);
  PLAYOFFS_STRUCT& p = league->playoffs;
  p.play_off_mode = PLAYOFF_MODE_ROUND_ROBIN;
  p.max_round = 3;
  p.rr_pool_size = 4;
  p.rr_pool_advance = 2;
  p.round_dates.push_back(db->world->current_date);
  // Pool A = 1, 8, 4, 5 and pool B = 2, 7, 3, 6 with pool wins.
  auto pool_fixture = [&](int a, int b, int wa, int wb) {
    PLAYOFF_FIXTURE* x = fixture(a, b, 0, 0, 3);
    x->result0 = static_cast<uint8>(wa);
    x->result1 = static_cast<uint8>(wb);
  };
  pool_fixture(1, 8, 2, 2);  // 1 and 8 tie on two wins; 4 has three
  pool_fixture(4, 5, 3, 0);
  pool_fixture(2, 7, 1, 3);  // 7 first, then 6 and 2 tie on one... 6 has 2
  pool_fixture(3, 6, 0, 2);
  // 8 beat 1 by more runs over their meetings: 8 ranks above 1.
  played(1, 8, 2, 7, -2);
  played(8, 1, 3, 4, -1);
  EXPECT_EQ(get_playoff_run_difference(team(8), team(1), false), 4);
  EXPECT_EQ(get_playoff_run_difference(team(8), team(1), true), -1);
  EXPECT_EQ(get_playoff_run_difference(team(8), team(8), false), 0);

  EXPECT_EQ(get_pool_rank(&p, team(4)), 1);
  EXPECT_EQ(get_pool_rank(&p, team(8)), 2);
  EXPECT_EQ(get_pool_rank(&p, team(1)), 3);
  EXPECT_EQ(get_pool_rank(&p, team(7)), 1);
  EXPECT_EQ(get_pool_rank(&p, team(3)), 4);
  EXPECT_EQ(get_pool_rank(&p, nullptr), 0);
  EXPECT_EQ(PLAYOFFS_STRUCT::pool_rank, &get_pool_rank);

  // Games of the pool round belong to no series; first-round games list.
  EXPECT_EQ(p.find_series_of_game(game(0)), nullptr);
  PTRARRAY teams, list;
  teams.add(team(1));
  teams.add(team(8));
  p.get_first_round_games(list, teams);
  EXPECT_EQ(list.count, 0);  // played before the first round date
  list.remove_all();
  teams.remove_all();

  EXPECT_FALSE(p.advance(league, nullptr));
  EXPECT_EQ(p.round, 1);
  ASSERT_EQ(p.fixture_count(), 6);
  // A's first (4) meets B's second (6), B's first (7) meets A's second (8);
  // each pool winner listed second.
  EXPECT_EQ(p.get_fixture(4)->team_id0, 6);
  EXPECT_EQ(p.get_fixture(4)->team_id1, 4);
  EXPECT_EQ(p.get_fixture(5)->team_id0, 8);
  EXPECT_EQ(p.get_fixture(5)->team_id1, 7);
  for (int id : {1, 5, 2, 3}) {
    EXPECT_TRUE(p.is_team_eliminated(id)) << id;
    EXPECT_EQ(g_events[id], std::vector<int>{10}) << id;
  }
}

TEST_F(PlayoffProgressTest, PoolGamesFinishTheirPairOnceNothingIsLeft)
{
  add_teams(5);
  PLAYOFFS_STRUCT& p = league->playoffs;
  p.play_off_mode = PLAYOFF_MODE_ROUND_ROBIN;
  p.max_round = 2;
  p.round_dates.push_back(db->world->current_date);
  PLAYOFF_FIXTURE* a = fixture(1, 2, 0, 0, 3);
  PLAYOFF_FIXTURE* b = fixture(3, 4, 0, 0, 3);
  PLAYOFF_FIXTURE* lone = fixture(5, 0, 0, 0, 3);
  SCHEDULED_GAME* first = played(1, 3, 2, 5, 1);  // 3 wins at home
  SCHEDULED_GAME* second = played(4, 2, 1, 1, 2);  // a tie: the away side
  second->played = false;

  EXPECT_FALSE(p.record_game_result(first, nullptr));  // 2 and 4 still to play
  EXPECT_EQ(b->result0, 1);
  EXPECT_EQ(a->played, 1);
  EXPECT_EQ(b->played, 1);
  EXPECT_EQ(first->runs1, 5);  // no tie rule in the pool round

  // The game being recorded finishes the pair although the end of the game
  // marks it played only afterwards.
  EXPECT_TRUE(p.record_game_result(second, nullptr));
  second->played = true;
  EXPECT_EQ(b->result1, 1);
  EXPECT_EQ(second->runs1, 1);
  EXPECT_TRUE(a->finished);
  EXPECT_TRUE(b->finished);
  EXPECT_EQ(p.find_series_of_game(first), nullptr);

  // A fixture without partner waits for the daily step.
  SCHEDULED_GAME* third = played(5, 1, 4, 0, 3);
  EXPECT_FALSE(p.record_game_result(third, nullptr));
  EXPECT_EQ(lone->result0, 1);
  EXPECT_FALSE(lone->finished);

  // The pool round's games among listed teams.
  PTRARRAY teams, list;
  for (int id : {1, 2, 3})
    teams.add(team(id));
  p.get_first_round_games(list, teams);
  ASSERT_EQ(list.count, 1);
  EXPECT_EQ(list.get(0), first);
  list.remove_all();
  teams.remove_all();
}

TEST(PoolRanking, TiesFallThroughTheLevelsInOrder)
{
  // Without played games every run level ties: the fixed random numbers
  // decide, and equal keys keep their order.
  DATABASE* saved = current_database;
  DATABASE db(nullptr);
  db.world = new WORLD;
  db.world->current_date.set(1, 10, 2000);
  current_database = &db;
  std::vector<TEAM*> teams;
  PTRARRAY list;
  const int randoms[4] = {1, 2, 3, 1};  // keys (r % 19) * 2000 % 17: 11, 5, 16, 11
  const int wins[4] = {2, 2, 2, 3};
  for (int i = 0; i < 4; ++i) {
    auto* t = new TEAM;
    db.add_team(t, false);
    t->random_value_1 = randoms[i];
    t->pool_wins = wins[i];
    list.add(t);
    teams.push_back(t);
  }
  rank_teams(list, 0, -1, 0);
  EXPECT_EQ(list.get(0), teams[3]);
  EXPECT_EQ(list.get(1), teams[2]);
  EXPECT_EQ(list.get(2), teams[0]);
  EXPECT_EQ(list.get(3), teams[1]);
  // A range leaves the rest alone.
  rank_teams(list, 2, 1, 0);
  EXPECT_EQ(list.get(2), teams[0]);
  list.remove_all();
  current_database = saved;
}

}  // namespace
