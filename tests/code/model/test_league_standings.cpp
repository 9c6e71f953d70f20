// The standings order with every tie-break, the division team list, the
// list swap and the final standings.
#include <gtest/gtest.h>

#include <pthread.h>

#include <cerrno>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "database.h"
#include "league.h"
#include "league_records.h"
#include "ruft_thread.h"
#include "team.h"
#include "world.h"
#include "support/league_test_support.h"

namespace {

// A league of two sub-leagues with two divisions each:
//   sub-league 0: division 0 teams 1, 3; division 1 teams 5, 7
//   sub-league 1: division 0 teams 2, 4; division 1 teams 6, 8
// Every team has played 10 games, 5-5, .500, unless a case says otherwise.
class LeagueStandingsTest : public ::testing::Test, public LEAGUE_TEST_WORLD {
 public:
  void SetUp() override
  {
    open(1, 9, 2030, 2, 2);
    LEAGUE::clear_team_standings_marks();
    for (int id = 1; id <= 8; ++id) {
      // every draw 0 unless a case says otherwise
      LEAGUE::set_team_lot_number(add_team((id - 1) % 2, (id - 1) / 4), 19);
      record(id, 5, 5);
    }
  }
  void TearDown() override
  {
    close();
    LEAGUE::clear_team_standings_marks();
    LEAGUE::team_record_pct = nullptr;
    LEAGUE::prediction_active = nullptr;
  }
  // A fresh league for the next case of a table.
  void rebuild()
  {
    TearDown();
    SetUp();
  }

  TEAM_STATS_STRUCT& stats(int id) { return team(id)->add_team_stats(1); }

  // One game between a and b, entered on both sides.
  void play(int a, int b, int runs_a, int runs_b, int league_id = 1)
  {
    GAME_RESULT result;
    result.league_id = league_id;
    result.opponent_id = b;
    result.runs_scored = static_cast<uint8>(runs_a);
    result.runs_allowed = static_cast<uint8>(runs_b);
    team(a)->add_game_result(result);
    result.opponent_id = a;
    result.runs_scored = static_cast<uint8>(runs_b);
    result.runs_allowed = static_cast<uint8>(runs_a);
    team(b)->add_game_result(result);
  }

  std::vector<int> order(LEAGUE* with, const std::vector<int>& ids, int criterion = 0,
                         int first = 0, int count = -1)
  {
    PTRARRAY list;
    for (int id : ids)
      list.add(id ? team(id) : nullptr);
    LEAGUE::sort_teams_for_standings(with, &list, first, count, criterion);
    std::vector<int> result;
    for (int i = 0; i < list.count; ++i) {
      auto* t = static_cast<TEAM*>(list.get(i));
      result.push_back(t ? t->team_id : 0);
    }
    list.remove_all();
    return result;
  }

};

}  // namespace

// Each row ties teams 1 and 2 on every earlier criterion and lets exactly one
// rule put team 2 first; without that rule the cascade would end at the team
// id and keep team 1 first.
TEST_F(LeagueStandingsTest, EachTieBreakDecidesItsOwnTie)
{
  struct CASE {
    const char* rule;
    std::function<void(LeagueStandingsTest&)> build;
    std::vector<int> expected;
  };
  const CASE cases[] = {
      {"1 stored percentage", [](LeagueStandingsTest& t) { t.stats(2).pct = 0.6; }, {2, 1}},
      {"2 wins minus losses",
       [](LeagueStandingsTest& t) {
         t.stats(2).w = 6;
         t.stats(2).l = 4;
       },
       {2, 1}},
      {"3 head to head: a 7-6 season series with even runs",
       [](LeagueStandingsTest& t) {
         for (int i = 0; i < 13; ++i)
           t.play(2, 1, i < 7 ? 3 : (i < 12 ? 1 : 0), 2);
       },
       {2, 1}},
      {"4 record against the own division",
       [](LeagueStandingsTest& t) {
         t.play(2, 4, 5, 1);  // team 4 shares team 2's division
         t.play(1, 5, 5, 1);  // team 5 is in the other division of team 1's sub-league
       },
       {2, 1}},
      {"5 record against the own sub-league (interleague play)",
       [](LeagueStandingsTest& t) {
         t.league->rules_schedule_inter_league = 1;
         t.play(2, 6, 5, 1);  // same sub-league, other division
         t.play(1, 4, 5, 1);  // other sub-league
       },
       {2, 1}},
      {"5 is void without interleague play",
       [](LeagueStandingsTest& t) { t.play(2, 6, 5, 1); },
       {1, 2}},
      {"6 head-to-head run difference",
       [](LeagueStandingsTest& t) {
         t.play(2, 1, 10, 0);
         t.play(2, 1, 1, 2);
       },
       {2, 1}},
      {"7 season run difference",
       [](LeagueStandingsTest& t) {
         t.stats(2).batting.r = 700;
         t.stats(2).pitching.r = 600;
         t.stats(1).batting.r = 650;
         t.stats(1).pitching.r = 650;
       },
       {2, 1}},
      {"8 runs allowed per inning",
       [](LeagueStandingsTest& t) {
         t.stats(1).batting.r = t.stats(1).pitching.r = 3000;
         t.stats(2).batting.r = t.stats(2).pitching.r = 1500;
         t.stats(1).pitching.ip = t.stats(2).pitching.ip = 1000;
       },
       {2, 1}},
      {"9 earned runs per inning after a truncated tie (700 and 600 in 1,450 innings)",
       [](LeagueStandingsTest& t) {
         t.stats(1).pitching.r = 700;
         t.stats(1).batting.r = 800;
         t.stats(2).pitching.r = 600;
         t.stats(2).batting.r = 700;
         t.stats(1).pitching.ip = t.stats(2).pitching.ip = 1450;
         t.stats(1).pitching.er = 1500;
         t.stats(2).pitching.er = 500;
       },
       {2, 1}},
      {"10 the season's draw",
       [](LeagueStandingsTest& t) {
         LEAGUE::set_team_lot_number(t.team(1), 19);  // (0 x 2030) mod 17 = 0
         LEAGUE::set_team_lot_number(t.team(2), 1);   // 2030 mod 17 = 7
       },
       {2, 1}},
  };
  for (const CASE& c : cases) {
    rebuild();
    c.build(*this);
    EXPECT_EQ(order(league, {1, 2}), c.expected) << c.rule;
  }
}

TEST_F(LeagueStandingsTest, LastRulesOrderByDrawThenLowerId)
{
  // Everything ties and both lots give the same draw: the lower id first.
  LEAGUE::set_team_lot_number(team(1), 19);
  LEAGUE::set_team_lot_number(team(2), 38);
  EXPECT_EQ(order(league, {2, 1}), (std::vector<int>{1, 2}));
  // Teams that have not played draw -team_id, so the lower id ranks first
  // whatever their lots.
  LEAGUE::set_team_lot_number(team(2), 1);
  stats(1).g = stats(2).g = 0;
  EXPECT_EQ(order(league, {2, 1}), (std::vector<int>{1, 2}));
}

TEST_F(LeagueStandingsTest, NoInningsPitchedSortsLast)
{
  stats(2).pitching.ip = 0;  // key -10000
  stats(1).pitching.ip = 100;
  stats(1).pitching.r = 5000;  // 50 runs an inning
  stats(1).batting.r = 5000;
  EXPECT_EQ(order(league, {2, 1}, 8), (std::vector<int>{1, 2}));
  EXPECT_EQ(LEAGUE::team_sort_key(team(2)), -10000);
}

TEST_F(LeagueStandingsTest, TieBreakGamesLeaveTheRegularSeasonPercentage)
{
  // With tie-break records the league ranks by percentage of its scheduled
  // games. Team 2 went 3-1 in its first four and lost the tie-break game;
  // team 1 went 2-2 and won it: both 3-2 (.600) stored.
  league->tiebreaker_games.add(new TIEBREAKER);
  league->rules_schedule_games_per_team = 4;
  for (int id : {1, 2}) {
    stats(id).g = 5;
    stats(id).w = 3;
    stats(id).l = 2;
    stats(id).pct = 0.6;
  }
  play(2, 3, 1, 0);
  play(2, 3, 1, 0);
  play(2, 3, 1, 0);
  play(2, 3, 0, 1);
  play(1, 4, 1, 0);
  play(1, 4, 1, 0);
  play(1, 4, 0, 1);
  play(1, 4, 0, 1);
  play(2, 1, 0, 1);  // the tie-break game
  EXPECT_EQ(order(league, {1, 2}), (std::vector<int>{2, 1}));

  // While the world's flag keeps stored percentages the tie stands and the
  // later rules decide (head to head: team 1 won the tie-break game).
  db->world->extra_flag_9 = 1;
  EXPECT_EQ(order(league, {2, 1}), (std::vector<int>{1, 2}));
  db->world->extra_flag_9 = 0;

  // Results that do not match the games count ask the schedule's record.
  stats(2).g = 6;
  LEAGUE::team_record_pct = [](const TEAM* t, int32) { return t->team_id == 2 ? 0.1 : 0.9; };
  EXPECT_EQ(order(league, {2, 1}), (std::vector<int>{1, 2}));
}

TEST_F(LeagueStandingsTest, SeedingPutsWildCardsLast)
{
  // Division winners (position 1) first, wild cards after them; each group
  // in percentage order.
  const int winners[] = {1, 2, 3};
  const double winner_pct[] = {0.55, 0.5, 0.57};
  for (int i = 0; i < 3; ++i) {
    stats(winners[i]).pos = 1;
    stats(winners[i]).pct = winner_pct[i];
  }
  for (int id : {4, 5}) {
    stats(id).pos = 2;
    LEAGUE::set_team_wild_card(team(id), true);
  }
  stats(4).pct = 0.6;
  stats(5).pct = 0.58;
  stats(6).pos = 2000;  // no position: key 1
  stats(6).pct = 0.9;
  EXPECT_EQ(order(league, {4, 1, 5, 2, 3}, -1), (std::vector<int>{3, 1, 2, 4, 5}));
  EXPECT_EQ(order(league, {4, 6}, -1), (std::vector<int>{6, 4}));
  LEAGUE::set_team_wild_card(team(4), false);
  LEAGUE::set_team_wild_card(team(5), false);
}

TEST_F(LeagueStandingsTest, RangesAndBadInput)
{
  stats(1).pct = 0.1;
  stats(2).pct = 0.2;
  stats(3).pct = 0.3;
  stats(4).pct = 0.4;
  // Only positions 1 .. end are ordered.
  EXPECT_EQ(order(league, {1, 2, 3, 4}, 0, 1, -1), (std::vector<int>{1, 4, 3, 2}));
  EXPECT_EQ(order(league, {1, 2, 3, 4}, 0, 1, 2), (std::vector<int>{1, 3, 2, 4}));
  // Empty ranges, a first index past the end and null entries change nothing.
  EXPECT_EQ(order(league, {1, 2, 3}, 0, 0, 0), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(order(league, {1, 2, 3}, 0, 5, 2), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(order(league, {1, 2, 3}, 0, -2, 2), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(order(league, {1, 0, 3, 4}), (std::vector<int>{1, 0, 4, 3}));
  EXPECT_EQ(order(league, {0, 0}), (std::vector<int>{0, 0}));
  // A criterion outside the table orders nothing.
  EXPECT_EQ(order(league, {1, 2, 3}, 12), (std::vector<int>{1, 2, 3}));
  LEAGUE::sort_teams_for_standings(league, nullptr, 0, -1, 0);
}

TEST_F(LeagueStandingsTest, WithoutALeague)
{
  // Percentages come from the results; division and sub-league records give 0.
  play(1, 3, 0, 1);
  play(1, 3, 0, 1);
  play(2, 3, 1, 0);
  play(2, 3, 0, 1);
  for (int id : {1, 2}) {
    stats(id).g = 2;
    stats(id).pct = 0.9;
  }
  EXPECT_EQ(order(nullptr, {1, 2}), (std::vector<int>{2, 1}));
  play(1, 5, 1, 0);  // a division game of team 1
  stats(1).g = 3;
  EXPECT_EQ(order(nullptr, {2, 1}, 4), (std::vector<int>{1, 2}));  // down to the id
}

TEST_F(LeagueStandingsTest, TheOrderHoldsTheLeagueLock)
{
  // The schedule-record hook runs inside the order: another thread cannot
  // take the league's mutex then, and the cascade's own nested calls can.
  static RUFT_MUTEX* mutex;
  static int busy;
  mutex = league_mutex(league);
  busy = 0;
  LEAGUE::team_record_pct = [](const TEAM*, int32) {
    std::thread other([] {
      if (pthread_mutex_trylock(&mutex->mutex) == EBUSY)
        ++busy;
      else
        pthread_mutex_unlock(&mutex->mutex);
    });
    other.join();
    return 0.5;
  };
  stats(1).g = stats(2).g = 11;  // more games than results: ask the hook
  league->tiebreaker_games.add(new TIEBREAKER);
  order(league, {1, 2});
  EXPECT_EQ(busy, 2);
  EXPECT_EQ(pthread_mutex_trylock(&mutex->mutex), 0);
  pthread_mutex_unlock(&mutex->mutex);
}

// ---------------------------------------------------------------------------

TEST_F(LeagueStandingsTest, DivisionTeamsAndSwap)
{
  PTRARRAY list;
  list.add(team(8));
  league->get_sub_league(1)->get_division(0)->team_ids = {0, 4, 77, 2};
  league->get_division_teams(&list, 1, 0);
  ASSERT_EQ(list.count, 2);
  EXPECT_EQ(static_cast<TEAM*>(list.get(0))->team_id, 4);
  EXPECT_EQ(static_cast<TEAM*>(list.get(1))->team_id, 2);

  LEAGUE::swap_list_items(&list, 0, 1);
  EXPECT_EQ(static_cast<TEAM*>(list.get(0))->team_id, 2);
  for (auto bad : {std::pair{0, 2}, std::pair{-1, 0}, std::pair{1, 5}})
    LEAGUE::swap_list_items(&list, bad.first, bad.second);
  EXPECT_EQ(static_cast<TEAM*>(list.get(0))->team_id, 2);
  EXPECT_EQ(static_cast<TEAM*>(list.get(1))->team_id, 4);

  for (auto bad : {std::pair{2, 0}, std::pair{0, 2}, std::pair{-1, 0}}) {
    league->get_division_teams(&list, bad.first, bad.second);
    EXPECT_EQ(list.count, 0);
  }
  list.remove_all();
}

TEST_F(LeagueStandingsTest, FinalStandingsFromThePlayoffTree)
{
  for (int id = 1; id <= 8; ++id)
    stats(id).pct = 0.4 + id * 0.01;
  stats(5).pct = 0.9;  // the best records missed the later rounds
  stats(4).pct = 0.85;
  const auto series = [this](int round, int a, int b, int winner, bool played) {
    auto* s = new PLAYOFF_SERIES;
    s->round = static_cast<uint8>(round);
    s->team_id0 = a;
    s->team_id1 = b;
    s->winner = winner;
    s->played = played ? 1 : 0;
    league->playoffs.fixtures.add(s);
  };
  league->playoffs.max_round = 3;
  league->playoffs.round = 2;
  series(0, 1, 8, 1, true);
  series(0, 3, 7, 3, false);  // a bye for team 3: team 7 is no playoff team
  series(0, 2, 4, 2, true);
  series(1, 1, 3, 3, true);
  series(1, 2, 6, 6, true);
  series(2, 3, 6, 6, true);  // team 6 champion
  const auto final_ids = [this]() {
    PTRARRAY list;
    league->get_final_standings(&list);
    std::vector<int> ids;
    for (int i = 0; i < list.count; ++i)
      ids.push_back(static_cast<TEAM*>(list.get(i))->team_id);
    list.remove_all();
    return ids;
  };

  league->league_state = LEAGUE_STATE_REGULAR_SEASON;
  EXPECT_EQ(final_ids(), (std::vector<int>{5, 4, 8, 7, 6, 3, 2, 1}));  // standings alone

  // Champion and finalist, the semi-final losers by record, the first-round
  // losers by record, then everybody else by record.
  league->league_state = LEAGUE_STATE_PLAYOFFS;
  EXPECT_EQ(final_ids(), (std::vector<int>{6, 3, 2, 1, 4, 8, 5, 7}));

  // A series naming no team ends the list where it stands.
  series(0, 5, 0, 5, true);
  EXPECT_EQ(final_ids(), (std::vector<int>{6, 3, 2, 1, 8, 4}));
}
