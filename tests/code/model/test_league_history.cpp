// LEAGUE_HISTORY: the current saved form and the older forms of earlier league
// record versions (golden fixtures written by this code), cut-short and
// damaged input, the structure copied from a league, and the games per team
// of a past season.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "database.h"
#include "league.h"
#include "league_history.h"
#include "support/model_test_support.h"
#include "team.h"
#include "team_history.h"
#include "support/record_io_support.h"
#include "world.h"


namespace {

void add_structure(PTRARRAY& list)
{
  for (int s = 0; s < 2; ++s) {
    auto* sub = new SUB_LEAGUE();
    sub->sub_league_id = s;
    sub->name.format("Conference %d", s + 1);
    sub->abbr.format("C%d", s + 1);
    sub->gender = s;
    sub->designated_hitter = static_cast<uint8>(s == 0);
    for (int d = 0; d < 2; ++d) {
      DIVISION* division = sub->add_division();
      division->division_id = d;
      division->name.format("Division %d-%d", s, d);
      division->gender = 1;
      for (int t = 0; t < 3; ++t)
        division->team_ids.push_back(s * 6 + d * 3 + t + 1);
    }
    list.add(sub);
  }
}

// A history with every saved member away from its default.
LEAGUE_HISTORY* make_history(int year)
{
  auto* h = new LEAGUE_HISTORY(0);
  h->league_id = 3;
  h->year = year;
  for (int s = 0; s < 2; ++s) {
    h->batting_stats[s].ab = 5000 + s;
    h->batting_stats[s].h = 1400 + s;
    h->batting_stats[s].pa = 5600 + s;
    h->batting_stats[s].year = static_cast<int16>(year);
    h->pitching_stats[s].ip = 1450 + s;
    h->fielding_stats[s].po = 4300 + s;
    h->best_hitter_id[s] = 10 + s;
    h->best_pitcher_id[s] = 20 + s;
    h->best_rookie_id[s] = 30 + s;
    h->custom_award_id[s] = 40 + s;
    h->best_reliever_id[s] = 50 + s;
    h->best_manager_id[s] = 60 + s;
    for (int i = 0; i < 10; ++i)
      h->best_fielder_id[s][i] = 100 * (s + 1) + i;
    for (int i = 0; i < 11; ++i)
      h->offense_award_ids[s][i] = 300 * (s + 1) + i;
    for (int i = 0; i < 50; ++i)
      h->all_stars[s][i] = 1000 * (s + 1) + i;
  }
  for (int i = 0; i < 10; ++i)
    h->extra_fielding_stats[i].e = i + 1;
  h->allstar_host_team_id = 8;
  h->games_per_team = 154;
  h->woba_weights[0] = 0.5;  // not saved
  add_structure(h->sub_leagues);
  h->hall_of_fame_ballot.push_back({77, 81.5});
  h->hall_of_fame_ballot.push_back({78, 4.25});
  PLAYOFFS_STRUCT& p = *h->playoffs;
  p.max_round = 3;
  p.play_off_mode = 1;
  p.round = 2;
  p.num_wild_cards = 1;
  p.split_season = 1;
  p.winner = 5;
  p.allstar_winner_homefield = 1;
  for (int r = 0; r < 3; ++r) {
    PLAYOFF_ROUND* round = p.get_round(r);
    round->best_of = static_cast<uint8>(5 + 2 * (r == 2));
    round->name.format("Stage %d", r + 1);
    round->abbr.format("S%d", r + 1);
  }
  for (int i = 0; i < 2; ++i) {
    auto* series = new PLAYOFF_SERIES();
    series->team_id0 = 1 + i;
    series->team_id1 = 4 + i;
    series->winner = 1 + i;
    series->finished = 1;
    series->best_of = 5;
    series->played = 4;
    series->round = static_cast<uint8>(i);
    p.fixtures.add(series);
  }
  return h;
}

std::string write_at(LEAGUE_HISTORY& h, int32 version)
{
  MEMORY_DEVICE device;
  EXPECT_TRUE(h.write_version(&device, version));
  return device.bytes;
}

void expect_same_structure(const PTRARRAY& a, const PTRARRAY& b)
{
  ASSERT_EQ(a.count, b.count);
  for (int s = 0; s < a.count; ++s) {
    auto* x = static_cast<SUB_LEAGUE*>(a.get(s));
    auto* y = static_cast<SUB_LEAGUE*>(b.get(s));
    EXPECT_EQ(x->sub_league_id, y->sub_league_id);
    EXPECT_STREQ(x->name.c_str(), y->name.c_str());
    EXPECT_STREQ(x->abbr.c_str(), y->abbr.c_str());
    EXPECT_EQ(x->gender, y->gender);
    EXPECT_EQ(x->designated_hitter, y->designated_hitter);
    ASSERT_EQ(x->division_count(), y->division_count());
    for (int d = 0; d < x->division_count(); ++d) {
      EXPECT_EQ(x->get_division(d)->division_id, y->get_division(d)->division_id);
      EXPECT_STREQ(x->get_division(d)->name.c_str(), y->get_division(d)->name.c_str());
      EXPECT_EQ(x->get_division(d)->gender, y->get_division(d)->gender);
      EXPECT_EQ(x->get_division(d)->team_ids, y->get_division(d)->team_ids);
    }
  }
}

TEST(LeagueHistory, CurrentFormComesBackExceptManagerAndWeights)
{
  LEAGUE_HISTORY* made = make_history(1998);
  const std::string bytes = write_at(*made, LEAGUE_SAVE_VERSION);
  MEMORY_DEVICE device(bytes);
  LEAGUE_HISTORY read(0);
  league_current_version = LEAGUE_SAVE_VERSION;
  ASSERT_TRUE(read.get_from_data_device(&device));
  EXPECT_EQ(device.pos, static_cast<int64>(bytes.size()));

  EXPECT_EQ(read.league_id, 3);
  EXPECT_EQ(read.year, 1998);
  for (int s = 0; s < 2; ++s) {
    EXPECT_EQ(read.batting_stats[s].ab, 5000 + s);
    EXPECT_EQ(read.pitching_stats[s].ip, 1450 + s);
    EXPECT_EQ(read.fielding_stats[s].po, 4300 + s);
    EXPECT_EQ(read.best_hitter_id[s], 10 + s);
    EXPECT_EQ(read.best_pitcher_id[s], 20 + s);
    EXPECT_EQ(read.best_rookie_id[s], 30 + s);
    EXPECT_EQ(read.custom_award_id[s], 40 + s);
    EXPECT_EQ(read.best_reliever_id[s], 50 + s);
    EXPECT_EQ(read.best_manager_id[s], 0);
    EXPECT_EQ(read.best_fielder_id[s][9], 100 * (s + 1) + 9);
    EXPECT_EQ(read.offense_award_ids[s][10], 300 * (s + 1) + 10);
    EXPECT_EQ(read.all_stars[s][49], 1000 * (s + 1) + 49);
  }
  EXPECT_EQ(read.extra_fielding_stats[9].e, 10);
  EXPECT_EQ(read.allstar_host_team_id, 8);
  EXPECT_EQ(read.games_per_team, 154);
  EXPECT_DOUBLE_EQ(read.woba_weights[0], 0.315);
  EXPECT_DOUBLE_EQ(read.woba_weights[9], -0.38);
  ASSERT_EQ(read.hall_of_fame_ballot.size(), 2u);
  EXPECT_EQ(read.hall_of_fame_ballot[1].player_id, 78);
  EXPECT_DOUBLE_EQ(read.hall_of_fame_ballot[1].vote_percentage, 4.25);
  expect_same_structure(made->sub_leagues, read.sub_leagues);
  EXPECT_EQ(read.playoffs->winner, 5);
  EXPECT_EQ(read.playoffs->fixtures.count, 2);

  std::string again = write_at(read, LEAGUE_SAVE_VERSION);
  EXPECT_TRUE(again == bytes) << "differs at " << first_difference(again, bytes);
  delete made;
}

// Older forms by league record version, each a committed fixture written by
// this code (VARO_WRITE_FIXTURES=1 writes them again).
TEST(LeagueHistory, OlderFormsReadFromGoldenFixtures)
{
  for (int32 version : {95, 101, 119, 120, 133, 190}) {
    SCOPED_TRACE(version);
    LEAGUE_HISTORY* made = make_history(1960);
    const std::string name = "league_history_v" + std::to_string(version) + ".dat";
    const std::string bytes = write_at(*made, version);
    const std::string golden = golden_fixture(name, bytes);
    ASSERT_FALSE(golden.empty()) << model_fixture_path(name);
    EXPECT_TRUE(golden == bytes) << "writer drifted at " << first_difference(golden, bytes);

    MEMORY_DEVICE device(golden);
    LEAGUE_HISTORY read(0);
    ASSERT_TRUE(read.read_version(&device, version));
    EXPECT_EQ(device.pos, static_cast<int64>(golden.size()));
    expect_same_structure(made->sub_leagues, read.sub_leagues);
    EXPECT_EQ(read.all_stars[1][29], 2029);
    EXPECT_EQ(read.all_stars[1][30], version >= 102 ? 2030 : 0);
    EXPECT_EQ(read.all_stars[0][49], version >= 102 ? 1049 : 0);
    EXPECT_EQ(read.offense_award_ids[0][0], version >= 96 ? 300 : 0);
    EXPECT_EQ(read.best_reliever_id[1], version >= 96 ? 51 : 0);
    EXPECT_EQ(read.hall_of_fame_ballot.size(), version >= 91 ? 2u : 0u);
    EXPECT_EQ(read.allstar_host_team_id, version >= 190 ? 8 : 0);
    EXPECT_EQ(read.games_per_team, 0);
    EXPECT_EQ(read.extra_fielding_stats[3].e, 4);

    const PLAYOFFS_STRUCT& p = *read.playoffs;
    EXPECT_EQ(p.max_round, 3);
    EXPECT_EQ(p.round, 2);
    EXPECT_EQ(p.winner, 5);
    EXPECT_EQ(p.split_season, 1);
    ASSERT_EQ(p.fixtures.count, 2);
    auto* series = p.get_fixture(1);
    EXPECT_EQ(series->team_id1, 5);
    EXPECT_EQ(series->played, 4);
    EXPECT_EQ(series->round, 1);
    // Before 120 every record holds 50 rounds and no abbreviations.
    ASSERT_EQ(p.rounds.count, version < 120 ? 50 : 3);
    auto* third = static_cast<PLAYOFF_ROUND*>(p.rounds.get(2));
    EXPECT_EQ(third->best_of, 7);
    EXPECT_STREQ(third->name.c_str(), "Stage 3");
    EXPECT_STREQ(third->abbr.c_str(), version >= 121 ? "S3" : "R3");
    if (version < 120) {
      EXPECT_STREQ(static_cast<PLAYOFF_ROUND*>(p.rounds.get(49))->name.c_str(), "Round 50");
    }

    std::string again = write_at(read, version);
    if (version >= 121) {
      EXPECT_TRUE(again == golden) << "differs at " << first_difference(again, golden);
    }
    delete made;
  }
}

TEST(LeagueHistory, CutShortOrDamagedInputFails)
{
  LEAGUE_HISTORY* made = make_history(2001);
  const std::string whole = write_at(*made, LEAGUE_SAVE_VERSION);
  EXPECT_EQ(first_accepted_prefix(whole,
                                  [](DATA_DEVICE* d) {
                                    LEAGUE_HISTORY read(0);
                                    return read.read_version(d, LEAGUE_SAVE_VERSION);
                                  }),
            -1);

  delete made;

  // Negative counts fail. Each case marks the entry after a count with a
  // unique value and overwrites the count (found from the mark) with -1.
  struct CASE {
    const char* name;
    int32 version;
    int32 mark;
    int back;  // bytes from the mark back to the count
  } cases[] = {
      {"sub-league count", LEAGUE_SAVE_VERSION, 0x5A5A5A02, 4},
      {"division count", LEAGUE_SAVE_VERSION, 0x5A5A5A05, 4},
      {"team count", LEAGUE_SAVE_VERSION, 0x5A5A5A01, 4},
      {"ballot count", LEAGUE_SAVE_VERSION, 0x5A5A5A03, 4},
      {"old fixture count", 133, 0x5A5A5A04, 10},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    LEAGUE_HISTORY* h = make_history(2001);
    auto* sub = static_cast<SUB_LEAGUE*>(h->sub_leagues.get(0));
    sub->sub_league_id = 0x5A5A5A02;
    sub->get_division(0)->division_id = 0x5A5A5A05;
    sub->get_division(0)->team_ids.front() = 0x5A5A5A01;
    h->hall_of_fame_ballot.front().player_id = 0x5A5A5A03;
    h->playoffs->get_fixture(0)->team_id0 = 0x5A5A5A04;
    std::string bytes = write_at(*h, c.version);
    const std::string mark(reinterpret_cast<const char*>(&c.mark), 4);
    const size_t at = bytes.find(mark);
    ASSERT_NE(at, std::string::npos);
    poke32(bytes, at - static_cast<size_t>(c.back), -1);
    MEMORY_DEVICE device(bytes);
    LEAGUE_HISTORY read(0);
    EXPECT_FALSE(read.read_version(&device, c.version));
    EXPECT_TRUE(device.has_error());
    delete h;
  }
}

// A history of league 0 has an empty structure; of an existing league, a
// copy of the league's current structure.
TEST(LeagueHistory, NewHistoryCopiesTheLeagueStructure)
{
  LEAGUE_HISTORY none(0);
  EXPECT_EQ(none.sub_leagues.count, 0);
  EXPECT_EQ(none.league_id, 0);
  ASSERT_NE(none.playoffs, nullptr);

  DATABASE db(nullptr);
  db.world = new WORLD;
  auto* league = new LEAGUE;
  league->league_id = 4;
  add_structure(league->sub_leagues);
  db.world->leagues.add(league);
  current_database = &db;
  LEAGUE_HISTORY copy(4);
  EXPECT_EQ(copy.league_id, 4);
  expect_same_structure(league->sub_leagues, copy.sub_leagues);
  EXPECT_NE(copy.sub_leagues.get(0), league->sub_leagues.get(0));
  LEAGUE_HISTORY unknown(9);
  EXPECT_EQ(unknown.sub_leagues.count, 0);
  current_database = nullptr;
}

TEST(LeagueHistory, GamesPerTeamOfAPastSeasonComeFromTeamHistories)
{
  DATABASE db(nullptr);
  db.world = new WORLD;
  auto* league = new LEAGUE;
  league->league_id = 1;
  league->season_year = 2025;
  league->league_state = LEAGUE_STATE_REGULAR_SEASON;
  league->rules_schedule_games_per_team = 162;
  db.world->leagues.add(league);
  current_database = &db;
  const int games[] = {160, 162, 161};
  for (int i = 0; i < 3; ++i) {
    auto* team = new TEAM;
    team->league_id = 1;
    db.add_team(team, false);
    auto* row = new TEAM_HISTORY(team->team_id);
    row->year = 2024;
    row->league_id = 1;
    row->g = static_cast<uint16>(games[i]);
    team->add_team_history(row);
    auto* other = new TEAM_HISTORY(team->team_id);  // another league's season
    other->year = 2024;
    other->league_id = 2;
    other->g = 40;
    team->add_team_history(other);
  }
  auto* history = new LEAGUE_HISTORY(0);
  history->year = 2024;
  auto* sub = new SUB_LEAGUE();
  DIVISION* division = sub->add_division();
  division->team_ids = {1, 2, 3, 0};
  history->sub_leagues.add(sub);
  league->history[2024] = history;

  EXPECT_EQ(league->get_games_per_team_in_year(2024), 161);
  EXPECT_EQ(league->get_games_per_team_in_year(2025), 162);  // current, regular season
  EXPECT_EQ(league->get_games_per_team_in_year(2030), 162);
  EXPECT_EQ(league->get_games_per_team_in_year(2019), 162);  // no history
  league->league_state = LEAGUE_STATE_OFFSEASON;
  EXPECT_EQ(league->get_games_per_team_in_year(2025), 162);  // no history of 2025 either
  division->team_ids = {0};
  EXPECT_EQ(league->get_games_per_team_in_year(2024), 162);  // nothing played
  current_database = nullptr;
}

}  // namespace
