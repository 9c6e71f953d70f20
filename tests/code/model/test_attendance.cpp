// Game attendance: the expected crowd, records by split, the wild-card cut,
// crowd levels, the fixed-crowd and playoff games (hand-computed ranges) and
// the invariants of the percentage model over many seeded draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "attendance.h"
#include "database.h"
#include "league.h"
#include "park.h"
#include "random_numbers.h"
#include "scheduled_game.h"
#include "team.h"
#include "team_stats.h"
#include "world.h"

namespace {

// League 1 (162 games, average attendance 30,000, no financial rules), one
// sub-league of two divisions: teams 1, 2 in division 0, teams 3, 4 in
// division 1. Every team plays in park 1 (capacity 40,000) with fan interest
// 50, so the expected crowd is 6,000 + 50 x 343 = 23,150.
class AttendanceTest : public ::testing::Test {
 public:
  void SetUp() override
  {
    db = new DATABASE(nullptr);
    db->world = new WORLD;
    db->world->current_date.set(14, 7, 2030);  // a Sunday
    saved_current = current_database;
    current_database = db;
    league = new LEAGUE;
    league->league_id = 1;
    league->rules_schedule_games_per_team = 162;
    league->rules_average_attendance = 30000;
    league->rules_financials = 0;
    db->world->leagues.add(league);
    SUB_LEAGUE* sub = league->add_sub_league();
    sub->add_division();
    sub->add_division();
    auto* park = new PARK;
    park->capacity = 40000;
    db->add_park(park);
    for (int id = 1; id <= 4; ++id) {
      auto* team = new TEAM;
      team->league_id = 1;
      team->park_id = 1;
      team->finances.fan_interest = 50;
      team->finances.market = 6;
      team->finances.ticket_price = 20.0;
      db->add_team(team, false);
      sub->get_division((id - 1) / 2)->team_ids.push_back(id);
      TEAM_STATS_STRUCT& stats = team->add_team_stats(1);
      stats.g = 60;
      stats.w = 30;
      stats.l = 30;
      stats.pct = 0.5;
    }
    game.game_id = 1;
    game.league_id = 1;
    game.home_team = 1;
    game.away_team = 2;
    game.day = 14;
    game.month = 7;
    game.year = 2030;
  }
  void TearDown() override
  {
    ATTENDANCE_SERVICES::apply_ticket_prices = saved_prices;
    delete db;
    current_database = saved_current;
  }

  TEAM* team(int id) { return db->get_team(id); }
  PARK* park() { return db->get_park(1); }
  void add_results(int id, int home_wins, int home_losses, int away_wins)
  {
    GAME_RESULT r;
    r.league_id = 1;
    auto add = [&](int home, int scored, int allowed) {
      r.home = static_cast<uint8>(home);
      r.runs_scored = static_cast<uint8>(scored);
      r.runs_allowed = static_cast<uint8>(allowed);
      team(id)->add_game_result(r);
    };
    for (int i = 0; i < home_wins; ++i)
      add(1, 5, 2);
    for (int i = 0; i < home_losses; ++i)
      add(1, 1, 2);
    for (int i = 0; i < away_wins; ++i)
      add(0, 3, 0);
  }
  // Attendances of n seeded draws.
  std::vector<int> draws(int n, int sky = 1, PARK* with_park = nullptr)
  {
    std::vector<int> out;
    for (int seed = 1; seed <= n; ++seed) {
      get_thread_rng()->seed(static_cast<uint32>(seed));
      compute_attendance(&game, with_park, sky, db);
      out.push_back(game.attendance);
    }
    return out;
  }
  static double mean(const std::vector<int>& v)
  {
    double sum = 0;
    for (int x : v)
      sum += x;
    return v.empty() ? 0 : sum / v.size();
  }

  DATABASE* db = nullptr;
  DATABASE* saved_current = nullptr;
  LEAGUE* league = nullptr;
  SCHEDULED_GAME game;
  decltype(ATTENDANCE_SERVICES::apply_ticket_prices) saved_prices =
      ATTENDANCE_SERVICES::apply_ticket_prices;
};

}  // namespace

TEST_F(AttendanceTest, ExpectedAttendanceFollowsLeagueAverage)
{
  struct CASE {
    int average;
    bool tournament;
    int fan;
    int expected;
  } cases[] = {
      {30000, false, 50, 23150},  // 6,000 + 50 x round(342.86)
      {30000, false, 0, 6000},
      {35, false, 10, 7 + 10 * 0},  // round(28 / 70) = 0
      {105, false, 2, 21 + 2 * 1},  // round(84 / 70) = 1
      {30000, true, 50, 30000},
      {0, false, 50, 0},
      {0, true, 50, 0},
  };
  for (const CASE& c : cases) {
    league->rules_average_attendance = c.average;
    league->is_tournament = c.tournament;
    EXPECT_EQ(league_expected_attendance(league, c.fan), c.expected) << c.average;
  }
  EXPECT_EQ(league_expected_attendance(nullptr, 50), 0);
}

TEST_F(AttendanceTest, FanInterestAddsModifierWithinBounds)
{
  struct CASE {
    int interest, modifier, expected;
  } cases[] = {{50, 0, 50}, {50, 7, 57}, {95, 20, 100}, {3, -10, 1}};
  for (const CASE& c : cases) {
    team(1)->finances.fan_interest = static_cast<int16>(c.interest);
    team(1)->finances.fan_modifier = static_cast<int16>(c.modifier);
    EXPECT_EQ(team_fan_interest(team(1)), c.expected);
  }
}

TEST_F(AttendanceTest, RecordsBySplitCountHomeAndLatestGames)
{
  add_results(1, 3, 2, 0);  // oldest: 3-2 at home
  add_results(1, 0, 0, 8);  // then 8 road wins
  GAME_RESULT other_league;
  other_league.league_id = 9;
  other_league.runs_allowed = 4;
  team(1)->add_game_result(other_league);

  const WON_LOST home = team_record_by_split(team(1), 1, SPLIT_HOME);
  EXPECT_EQ(home.games, 5);
  EXPECT_EQ(home.wins, 3);
  EXPECT_EQ(home.losses, 2);
  const WON_LOST last10 = team_record_by_split(team(1), 1, SPLIT_LAST_10);
  EXPECT_EQ(last10.wins, 8);  // the 8 road wins and the two home losses before them
  EXPECT_EQ(last10.losses, 2);
  const WON_LOST last20 = team_record_by_split(team(1), 1, SPLIT_LAST_20);
  EXPECT_EQ(last20.games, 13);
  EXPECT_EQ(team_record_by_split(team(1), 0, SPLIT_OVERALL).games, 14);
  EXPECT_EQ(team_record_by_split(nullptr, 1, SPLIT_HOME).games, 0);
}

TEST_F(AttendanceTest, WildCardCutIsTheWthBestTrailingTeam)
{
  // Division 0: 1 (.600) leads 2 (.550); division 1: 3 (.580) leads 4 (.500).
  const double pct[] = {0.600, 0.550, 0.580, 0.500};
  for (int id = 1; id <= 4; ++id) {
    TEAM_STATS_STRUCT& s = team(id)->add_team_stats(1);
    s.pct = pct[id - 1];
    s.w = static_cast<uint16>(pct[id - 1] * 100);
    s.l = static_cast<uint16>(100 - s.w);
    s.g = 100;
  }
  league->playoffs.num_wild_cards = 0;
  EXPECT_DOUBLE_EQ(wild_card_cut(league, team(2), db), 1.0);
  league->playoffs.num_wild_cards = 1;
  EXPECT_DOUBLE_EQ(wild_card_cut(league, team(4), db), 0.550);
  league->playoffs.num_wild_cards = 2;
  EXPECT_DOUBLE_EQ(wild_card_cut(league, team(4), db), 0.500);
  league->playoffs.num_wild_cards = 3;  // only two trailing teams
  EXPECT_DOUBLE_EQ(wild_card_cut(league, team(4), db), 1.0);
}

TEST(AttendanceLevel, CrowdLevelAgainstReference)
{
  struct CASE {
    int attendance, capacity, average, level;
  } cases[] = {
      {38000, 40000, 30000, 4},  // ref 40,000: 95 %
      {37999, 40000, 30000, 3},
      {28000, 40000, 30000, 3},
      {20000, 40000, 30000, 2},
      {12000, 40000, 30000, 1},
      {11999, 40000, 30000, 0},
      {28500, 50000, 20000, 4},  // ref 1.5 x 20,000 = 30,000
      {100, 0, 30000, 2},        // no reference crowd
      {100, 40000, 0, 2},
  };
  for (const CASE& c : cases)
    EXPECT_EQ(attendance_crowd_level(c.attendance, c.capacity, c.average), c.level)
        << c.attendance << " " << c.capacity;
}

TEST_F(AttendanceTest, MissingPiecesGiveNoCrowd)
{
  struct CASE {
    const char* why;
    int league_id, home, away, average;
  } cases[] = {
      {"no league", 7, 1, 2, 30000},
      {"no host", 1, 9, 2, 30000},
      {"no visitor", 1, 1, 0, 30000},
      {"no expected crowd", 1, 1, 2, 0},
  };
  for (const CASE& c : cases) {
    game.league_id = c.league_id;
    game.home_team = c.home;
    game.away_team = c.away;
    league->rules_average_attendance = c.average;
    game.attendance = 555;
    EXPECT_EQ(compute_attendance(&game, park(), 1, db), 0) << c.why;
    EXPECT_EQ(game.attendance, 0) << c.why;
  }
}

TEST_F(AttendanceTest, AllStarEventsFillThePark)
{
  for (uint16 type : {GT_ALLSTAR, GT_HR_DERBY, GT_PROSPECTS}) {
    game.game_type = type;
    EXPECT_EQ(compute_attendance(&game, nullptr, 4, db), 4);  // park of the host
    EXPECT_EQ(game.attendance, 40000);
    park()->capacity = 0;  // no capacity: the league's average
    EXPECT_EQ(compute_attendance(&game, nullptr, 1, db), 4);
    EXPECT_EQ(game.attendance, 30000);
    park()->capacity = 40000;
  }
}

TEST_F(AttendanceTest, PlayoffCrowdByRoundHandComputed)
{
  // E = 23,150, C = 40,000: t = (46,300 + 40,000) / 2 = 43,150.
  game.game_type = GT_PLAYOFF;
  league->playoffs.max_round = 4;
  struct CASE {
    int round;
    int low, high;  // a0 - (a0/100) x k .. a0 - 1
  } cases[] = {
      {0, 43150 - 431 * 4, 43149},  // a0 = t, k = 4
      {1, 45846 - 458 * 3, 45845},  // a0 = t + 0.25 x 0.25 x t = 45,846, k = 3
      {3, 64725 - 647, 64724},      // last round: 1.5 t, k = 1; above the capacity
  };
  for (const CASE& c : cases) {
    league->playoffs.round = static_cast<uint8>(c.round);
    const std::vector<int> all = draws(300);
    for (int a : all) {
      EXPECT_GE(a, c.low) << c.round;
      EXPECT_LE(a, c.high) << c.round;
    }
    EXPECT_LT(*std::min_element(all.begin(), all.end()), c.low + (c.high - c.low) / 10);
    EXPECT_GT(*std::max_element(all.begin(), all.end()), c.high - (c.high - c.low) / 10);
  }
  // A small crowd in a big park is topped up from the empty seats.
  park()->capacity = 200000;
  league->playoffs.round = 3;
  // t = (46,300 + 46,300) / 2 = 46,300; a0 = 69,450; a < 69,449 + (200,000 - a) / 50.
  for (int a : draws(50)) {
    EXPECT_GE(a, 69450 - 694 + 1);
    EXPECT_LE(a, 69449 + (200000 - 68756) / 50);
  }
}

TEST_F(AttendanceTest, ExhibitionHandComputedRange)
{
  // E / 5 = 4,630; p = 31..80 gives a = 1,435..3,704; then + 1..400 (capacity
  // / 100), - 1..50.
  game.game_type = GT_EXHIBITION;
  const std::vector<int> all = draws(400);
  for (int a : all) {
    EXPECT_GE(a, 1435 + 1 - 50);
    EXPECT_LE(a, 3704 + 400 - 1);
  }
  EXPECT_LT(*std::min_element(all.begin(), all.end()), 1700);
  EXPECT_GT(*std::max_element(all.begin(), all.end()), 3600);
}

TEST_F(AttendanceTest, GamesStayWithinTenAndCapacityAndAboveSeasonTickets)
{
  park()->capacity = 20000;  // E above the capacity: many draws hit the top
  for (int financial = 0; financial < 2; ++financial) {
    league->rules_financials = static_cast<uint8>(financial);
    team(1)->finances.season_tickets = financial ? 6000 : 0;
    for (uint16 type : {GT_REGULAR, GT_EXHIBITION, GT_SPRING, GT_TOURNAMENT, GT_TOURNAMENT_PLAYOFF}) {
      game.game_type = type;
      for (int standing = 0; standing < 3; ++standing) {
        TEAM_STATS_STRUCT& s = team(1)->add_team_stats(1);
        s.g = static_cast<uint16>(standing == 0 ? 10 : standing == 1 ? 150 : 162);
        s.gb = standing == 1 ? 30 : 0;
        for (int a : draws(60, standing == 2 ? 4 : 1)) {
          EXPECT_GE(a, 10);
          EXPECT_LE(a, 20000);
          if (financial) {
            EXPECT_GE(a, 6001) << type;
          }
        }
      }
    }
  }
  // A tiny park: never below 10 even when the model asks for less.
  park()->capacity = 30;
  league->rules_financials = 0;
  team(1)->finances.season_tickets = 0;
  game.game_type = GT_EXHIBITION;
  for (int a : draws(50))
    EXPECT_EQ(a, std::clamp(a, 10, 30));
}

TEST_F(AttendanceTest, FirstHomeGameDrawsTwiceTheShareOfTheExpectedCrowd)
{
  park()->capacity = 100000;
  game.game_type = GT_REGULAR;
  const double first = mean(draws(300));
  add_results(1, 1, 0, 0);  // one decided home game: base 100
  const double later = mean(draws(300));
  // The base moves the share by 100 points of E = 23,150 (a little less: the
  // win adds 1 to the last-10 and last-20 forms).
  EXPECT_NEAR(first - later, 23150, 2500);
}

TEST_F(AttendanceTest, StormySkyAndAwayParkLowerTheCrowd)
{
  park()->capacity = 100000;
  add_results(1, 1, 1, 0);
  game.game_type = GT_REGULAR;
  const double clear = mean(draws(300, 1));
  const double stormy = mean(draws(300, 4));
  EXPECT_NEAR(clear - stormy, 0.155 * 23150, 800);  // 10 + 1..10 points
  // At the away team's park that team hosts, 20 points down.
  add_results(2, 1, 1, 0);
  game.at_away_park = true;
  EXPECT_NEAR(clear - mean(draws(300, 1)), 0.20 * 23150, 800);
}

TEST_F(AttendanceTest, SpecialParkFillsAtLeastHalf)
{
  game.park_id = 1;
  game.game_type = GT_EXHIBITION;  // on its own about 9 % of the capacity
  for (int a : draws(200))
    EXPECT_GE(a, 20000 + 1 - 50);
}

TEST_F(AttendanceTest, FinancialRulesHandTicketPricesTheSeasonTicketCrowd)
{
  static int seen_attendance, seen_capacity;
  static double seen_price, seen_fair, seen_season;
  ATTENDANCE_SERVICES::apply_ticket_prices = [](LEAGUE*, int* a, int capacity, double price,
                                                double fair, double season) {
    seen_attendance = *a;
    seen_capacity = capacity;
    seen_price = price;
    seen_fair = fair;
    seen_season = season;
    return 50.0;
  };
  league->rules_financials = 1;
  TEAM_FINANCES& f = team(1)->finances;
  f.season_tickets = 20000;
  f.season_ticket_revenue = 8100000;
  game.game_type = GT_TOURNAMENT;
  game.park_id = 0;
  compute_attendance(&game, park(), 1, db);
  // a = max(1.25 t, t / 2 + p (E - t / 2) / 100) with p at most 100: 25,000.
  EXPECT_EQ(seen_attendance, 25000);
  EXPECT_EQ(seen_capacity, 40000);
  EXPECT_DOUBLE_EQ(seen_price, 20.0);
  EXPECT_DOUBLE_EQ(seen_fair, 20.0);
  EXPECT_DOUBLE_EQ(seen_season, 8100000.0 / 20000 / 81);  // per game of 81 home games
  // The share the prices give decides: 50 % of 40,000 + 1..400 - 1..50.
  EXPECT_GE(game.attendance, 20000 + 1 - 50);
  EXPECT_LE(game.attendance, 20000 + 400 - 1);

  // A playoff game prices season tickets from the season's takings, within
  // half and twice the ticket price.
  game.game_type = GT_PLAYOFF;
  f.attendance = 100000;
  f.gate_revenue = 100000000;  // (8.1 M + 100 M) / 100,000 = 1,081: held at 40
  compute_attendance(&game, park(), 1, db);
  EXPECT_DOUBLE_EQ(seen_season, 40.0);
  EXPECT_DOUBLE_EQ(seen_fair, 22.0);  // 1.1 x the fair price
}
