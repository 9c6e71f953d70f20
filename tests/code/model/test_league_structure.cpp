// League structure queries, derived settings, playoff rounds and the
// all-star and futures teams and games.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar_date.h"
#include "colour/colour.h"
#include "database.h"
#include "league.h"
#include "league_event.h"
#include "scheduled_game.h"
#include "team.h"
#include "world.h"

namespace {

class LeagueStructureTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    db.world = new WORLD;
    db.world->current_date.set(1, 6, 2030);
    saved_current = current_database;
    current_database = &db;
    LEAGUE::skin_colour = nullptr;
    LEAGUE::build_playoff_tree = nullptr;
  }
  void TearDown() override
  {
    current_database = saved_current;
    LEAGUE::skin_colour = nullptr;
    LEAGUE::build_playoff_tree = nullptr;
  }

  LEAGUE* add_league(int id, int level = LEAGUE_LEVEL_MAJOR, int parent = 0)
  {
    auto* league = new LEAGUE;
    league->league_id = id;
    league->league_level = static_cast<uint8>(level);
    league->parent_league_id = parent;
    db.world->leagues.add(league);
    return league;
  }

  // sub_leagues x divisions x teams, team ids in order of creation.
  LEAGUE* add_structured_league(int id, int sub_leagues, int divisions, int teams)
  {
    LEAGUE* league = add_league(id);
    for (int s = 0; s < sub_leagues; ++s) {
      SUB_LEAGUE* sub = league->add_sub_league();
      for (int d = 0; d < divisions; ++d) {
        DIVISION* division = sub->add_division();
        for (int t = 0; t < teams; ++t)
          division->team_ids.push_back(add_team(id)->team_id);
      }
    }
    return league;
  }

  TEAM* add_team(int league_id, int park_id = 0)
  {
    auto* team = new TEAM;
    team->league_id = league_id;
    team->park_id = park_id;
    db.add_team(team, false);
    return team;
  }

  SCHEDULED_GAME* add_game(int league_id, int type, int home, int away)
  {
    auto* game = new SCHEDULED_GAME;
    game->league_id = league_id;
    game->game_type = static_cast<uint16>(type);
    game->home_team = home;
    game->away_team = away;
    db.world->scheduled_games.add(game);
    game->game_id = db.world->scheduled_games.count;
    return game;
  }

  std::vector<int> live_games(int league_id, int type)
  {
    std::vector<int> ids;
    for (int i = 0; i < db.world->scheduled_games.count; ++i) {
      auto* game = static_cast<SCHEDULED_GAME*>(db.world->scheduled_games.get(i));
      if (!game->deleted && game->league_id == league_id && game->game_type == type)
        ids.push_back(game->game_id);
    }
    return ids;
  }

  SCHEDULED_GAME* game(int id) { return static_cast<SCHEDULED_GAME*>(db.world->scheduled_games.get(id - 1)); }

  static std::vector<int> ids_of(const PTRARRAY& list)
  {
    std::vector<int> ids;
    for (int i = 0; i < list.count; ++i)
      ids.push_back(static_cast<TEAM*>(list.get(i))->team_id);
    return ids;
  }

  DATABASE db{nullptr};
  DATABASE* saved_current = nullptr;
};

std::vector<int> range_ids(int first, int last)
{
  std::vector<int> ids;
  for (int id = first; id <= last; ++id)
    ids.push_back(id);
  return ids;
}

}  // namespace

// ---------------------------------------------------------------------------
// Queries

TEST_F(LeagueStructureTest, ThirtyTeamsInTwoSubLeaguesOfThreeDivisions)
{
  LEAGUE* league = add_structured_league(1, 2, 3, 5);
  EXPECT_EQ(league->count_teams(), 30);
  EXPECT_EQ(league->count_teams(0), 15);
  EXPECT_EQ(league->count_teams(1), 15);
  EXPECT_EQ(league->count_teams(2), 0);

  PTRARRAY list;
  EXPECT_EQ(league->get_teams(&list, true, &db), 2);
  EXPECT_EQ(ids_of(list), range_ids(1, 30));  // sub-league, then division order
  EXPECT_EQ(league->get_teams(&list, true, nullptr, 1), 2);
  EXPECT_EQ(ids_of(list), range_ids(16, 30));
  // The selector counts as 16 bits: 0xFFFF is -1, all sub-leagues.
  league->get_teams(&list, true, &db, 0xFFFF);
  EXPECT_EQ(list.count, 30);
  // Without the clear flag the teams are appended.
  league->get_teams(&list, false, &db, 0);
  EXPECT_EQ(list.count, 45);
  league->get_teams(&list, true, &db, 7);
  EXPECT_EQ(list.count, 0);

  // Team 28: sub-league 1, division 2.
  EXPECT_EQ(league->find_team_division(28), 2);
  EXPECT_EQ(league->find_team_division(28, 1), 2);
  EXPECT_EQ(league->find_team_division(28, 0), 0);  // not in that sub-league
  EXPECT_EQ(league->find_team_division(7), 1);
  EXPECT_EQ(league->find_team_division(3), 0);   // division 0
  EXPECT_EQ(league->find_team_division(99), 0);  // unknown
}

TEST_F(LeagueStructureTest, EightTeamsWithoutDivisions)
{
  // One sub-league whose single division holds every team.
  LEAGUE* league = add_structured_league(1, 1, 1, 8);
  EXPECT_EQ(league->count_teams(), 8);
  PTRARRAY list;
  EXPECT_EQ(league->get_teams(&list, true), 1);
  EXPECT_EQ(ids_of(list), range_ids(1, 8));
  for (int id = 1; id <= 8; ++id)
    EXPECT_EQ(league->find_team_division(id), 0);

  // One sub-league with one division plays one table: mode 0 becomes 1.
  league->playoffs.play_off_mode = 0;
  league->update_playoff_rounds();
  EXPECT_EQ(league->playoffs.play_off_mode, 1);

  // An odd number of divisions in one sub-league holds no all-star game.
  league->set_up_allstar_teams();
  EXPECT_EQ(league->allstar_game, 0);
  EXPECT_EQ(db.teams.count, 8);
}

TEST_F(LeagueStructureTest, MissingStructureAndTeamsAreSkipped)
{
  LEAGUE* empty = add_league(1);
  PTRARRAY list;
  EXPECT_EQ(empty->get_teams(&list, true), 0);
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(empty->count_teams(), 0);
  EXPECT_EQ(empty->find_team_division(1), 0);

  LEAGUE* league = add_structured_league(2, 1, 2, 2);  // teams 1-4
  // Id 0 and the id of an empty database slot are left out of the lists.
  league->get_sub_league(0)->get_division(1)->team_ids.push_back(0);
  league->get_sub_league(0)->get_division(1)->team_ids.push_back(40);
  league->get_teams(&list, true);
  EXPECT_EQ(ids_of(list), range_ids(1, 4));
  EXPECT_EQ(league->count_teams(), 6);  // the stored ids, as they are
  league->get_division_teams(&list, 0, 1);
  EXPECT_EQ(ids_of(list), range_ids(3, 4));
  EXPECT_EQ(league->get_teams(nullptr, true), 1);
}

TEST_F(LeagueStructureTest, MinorLeaguesByLevelThenReputation)
{
  LEAGUE* top = add_league(1);
  LEAGUE* other_top = add_league(2);
  struct MINOR {
    int id, level, reputation;
    bool deleted, feeds;
  };
  const MINOR minors[] = {
      {10, LEAGUE_LEVEL_INDEPENDENT, 9, false, false},  // counts as level 13
      {11, LEAGUE_LEVEL_DOUBLE_A, 4, false, false},
      {12, LEAGUE_LEVEL_TRIPLE_A, 3, false, false},
      {13, LEAGUE_LEVEL_TOURNAMENT, 9, false, false},  // counts as level 14
      {14, LEAGUE_LEVEL_TRIPLE_A, 8, false, false},
      {15, LEAGUE_LEVEL_TRIPLE_A, 9, true, false},   // deleted
      {16, LEAGUE_LEVEL_SINGLE_A, 9, false, true},   // feeds a draft
      {17, LEAGUE_LEVEL_ROOKIE, 5, false, false},
  };
  for (const MINOR& m : minors) {
    LEAGUE* league = add_league(m.id, m.level, 1);
    league->reputation = m.reputation;
    league->deleted = m.deleted;
    league->feeding_league_id = m.feeds ? 1 : 0;
  }
  LEAGUE* feeder_only = add_league(20);
  add_league(21, LEAGUE_LEVEL_TRIPLE_A, 20)->feeding_league_id = 20;

  EXPECT_TRUE(top->has_minor_leagues());
  EXPECT_FALSE(other_top->has_minor_leagues());
  EXPECT_FALSE(feeder_only->has_minor_leagues());

  PTRARRAY list;
  top->get_minor_leagues(&list);
  std::vector<int> order;
  for (int i = 0; i < list.count; ++i)
    order.push_back(static_cast<LEAGUE*>(list.get(i))->league_id);
  EXPECT_EQ(order, (std::vector<int>{14, 12, 11, 17, 10, 13}));
  list.remove_all();
  other_top->get_minor_leagues(&list);
  EXPECT_EQ(list.count, 0);
}

TEST_F(LeagueStructureTest, RealLeagueByOrganisationNameOrTopLeague)
{
  LEAGUE* korea = add_league(1);
  korea->name.set("korean vavuderu organizati\xf3n");  // case and accent ignored
  LEAGUE* futures = add_league(2, LEAGUE_LEVEL_TRIPLE_A, 1);
  futures->name.set("KBO Futures");
  LEAGUE* grand_child = add_league(3, LEAGUE_LEVEL_DOUBLE_A, 2);
  LEAGUE* deleted_minor = add_league(4, LEAGUE_LEVEL_TRIPLE_A, 1);
  deleted_minor->deleted = 1;
  LEAGUE* renamed = add_league(5);
  renamed->untranslated_name.set("Major League Vavuderu");
  renamed->name.set("Liga Mayor");
  LEAGUE* orphan = add_league(6, LEAGUE_LEVEL_TRIPLE_A, 99);

  struct CASE {
    const LEAGUE* league;
    int code;
    bool expected;
  };
  const CASE cases[] = {
      {korea, 7, true},          {korea, 1, false},        {futures, 7, true},
      {grand_child, 7, false},   {deleted_minor, 7, false}, {renamed, 1, true},
      {renamed, 7, false},       {orphan, 7, false},
  };
  for (const CASE& c : cases)
    EXPECT_EQ(c.league->is_real_league(c.code), c.expected)
        << "league " << c.league->league_id << " code " << c.code;
  EXPECT_STREQ(LEAGUE::organisation_name(2, true), "DUV Partner Leagues");
  EXPECT_STREQ(LEAGUE::organisation_name(5, true), "Fictional Vavuderu League");
}

// ---------------------------------------------------------------------------
// Derived settings

TEST_F(LeagueStructureTest, RosterShape)
{
  struct CASE {
    int roster, rotation, relievers_use, stamina, historical_year, season_year, parent;
    int no_dh, dh, players_no_dh, players_dh, rotation_after;
  };
  const CASE cases[] = {
      {26, 5, 2, -1, 2020, 2020, 0, 8, 8, 13, 13, 5},
      {26, 5, 2, -1, 2000, 2000, 0, 8, 7, 13, 14, 5},  // DH staffs one smaller up to 2011
      {26, 5, 2, -1, 2000, 0, 0, 8, 8, 13, 13, 5},     // no season year
      {0, 5, 2, -1, 2020, 2020, 0, 7, 7, 13, 13, 5},   // limit 0 reads as 25
      {26, 5, 0, -1, 2020, 2020, 0, 7, 7, 14, 14, 5},  // few relievers used
      {20, 5, 2, -1, 2020, 2020, 0, 5, 5, 10, 10, 5},  // small roster trims a reliever
      {16, 6, 0, 0, 2020, 2020, 1, 2, 2, 8, 8, 6},     // minor league keeps one more
      {16, 6, 0, 0, 2020, 2020, 0, 1, 1, 9, 9, 6},
      {26, 5, 2, -1, 1880, 1880, 0, 1, 1, 22, 22, 3},
      {12, 5, 2, -1, 1880, 1880, 0, 1, 1, 8, 8, 3},
      {26, 5, 2, -1, 1871, 1871, 0, 1, 1, 24, 24, 1},
      {26, 5, 2, -1, 1874, 1874, 0, 1, 1, 23, 23, 2},
      {26, 5, 2, -1, 1885, 1885, 0, 2, 2, 21, 21, 3},
      {26, 5, 2, -1, 1900, 1900, 0, 3, 3, 20, 20, 3},
      {26, 5, 2, -1, 1901, 1901, 0, 8, 7, 13, 14, 5},
      {26, 5, 2, -1, 0, 2023, 0, 8, 7, 13, 14, 5},  // no historical year: no old shape
      {8, 5, 2, -1, 2020, 2020, 0, 4, 4, 0, 0, 5},  // never a negative player count
  };
  for (const CASE& c : cases) {
    LEAGUE league;
    league.rules_active_roster_limit = static_cast<int16>(c.roster);
    league.rotation_size = static_cast<int8>(c.rotation);
    league.use_of_relievers = static_cast<int8>(c.relievers_use);
    league.pitcher_stamina = static_cast<int8>(c.stamina);
    league.historical_year = static_cast<int16>(c.historical_year);
    league.season_year = c.season_year;
    league.parent_league_id = c.parent;
    league.set_roster_shape();
    const std::string label = "roster " + std::to_string(c.roster) + " year " +
                              std::to_string(c.historical_year);
    EXPECT_EQ(league.relievers_no_dh, c.no_dh) << label;
    EXPECT_EQ(league.relievers_dh, c.dh) << label;
    EXPECT_EQ(league.position_players_no_dh, c.players_no_dh) << label;
    EXPECT_EQ(league.position_players_dh, c.players_dh) << label;
    EXPECT_EQ(league.rotation_size, c.rotation_after) << label;
    EXPECT_EQ(league.depth_by_potential, c.parent != 0 ? 1 : 0) << label;
  }
}

TEST_F(LeagueStructureTest, MilestonesFollowTheSeasonLength)
{
  LEAGUE league;
  league.set_milestones(60);
  EXPECT_EQ(league.milestone_hr_career, 100);
  EXPECT_EQ(league.milestone_hr_season, 20);
  EXPECT_EQ(league.milestone_rbi_career, 250);
  EXPECT_EQ(league.milestone_k_career, 750);
  EXPECT_EQ(league.milestone_sb_season, 15);
  league.set_milestones(1);  // tiny seasons keep one step
  EXPECT_EQ(league.milestone_hr_career, 100);
  EXPECT_EQ(league.milestone_w_season, 5);
  EXPECT_EQ(league.milestone_rbi_season, 10);
  league.set_milestones(162);
  const int16 bases[] = {300, 50, 200, 20, 1000, 150, 1000, 300, 2000, 2000, 40, 500};
  const int16 values[] = {league.milestone_hr_career,  league.milestone_hr_season,
                          league.milestone_w_career,   league.milestone_w_season,
                          league.milestone_rbi_career, league.milestone_rbi_season,
                          league.milestone_r_career,   league.milestone_sv_career,
                          league.milestone_k_career,   league.milestone_hits_career,
                          league.milestone_sb_season,  league.milestone_sb_career};
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(values[i], bases[i]) << i;
  // No games: the thresholds stay rather than dropping to 0.
  league.set_milestones(0);
  EXPECT_EQ(league.milestone_hr_career, 300);
}

TEST_F(LeagueStructureTest, ExtraBaseDefaultByEra)
{
  const int cases[][2] = {{1940, 50}, {2020, 40}, {1900, 55}, {0, 42},
                          {1944, 49}, {1936, 51}, {1800, 55}, {2100, 40}};
  for (const auto& c : cases) {
    LEAGUE league;
    league.season_year = c[0];
    league.set_default_baserunning_xb_pct();
    EXPECT_EQ(league.baserunning_xb_pct, c[1]) << c[0];
  }
}

// ---------------------------------------------------------------------------
// Playoff rounds

namespace {
struct ROUND_EXPECTED {
  const char* name;
  const char* abbr;
  int best_of;
  int mode;
};

void expect_rounds(LEAGUE* league, const std::vector<ROUND_EXPECTED>& expected)
{
  ASSERT_EQ(league->playoffs.rounds.count, static_cast<int>(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) {
    const auto* round = static_cast<PLAYOFF_ROUND*>(league->playoffs.rounds.get(static_cast<int>(i)));
    EXPECT_STREQ(round->name.c_str(), expected[i].name) << i;
    EXPECT_STREQ(round->abbr.c_str(), expected[i].abbr) << i;
    EXPECT_EQ(round->best_of, expected[i].best_of) << i;
    EXPECT_EQ(round->mode, expected[i].mode) << i;
  }
}

int tree_builds = 0;
bool last_tree_custom = false;
int tree_max_round = 0;
void record_tree(LEAGUE* league, bool custom)
{
  ++tree_builds;
  last_tree_custom = custom;
  if (!custom && tree_max_round > 0)
    league->playoffs.max_round = static_cast<uint8>(tree_max_round);
}
}  // namespace

TEST_F(LeagueStructureTest, StandardRoundsOfTwoSubLeaguesOfThreeDivisions)
{
  LEAGUE* league = add_structured_league(1, 2, 3, 5);
  LEAGUE::build_playoff_tree = record_tree;
  tree_builds = 0;
  league->playoffs.qualifiers.push_back(PLAYOFF_QUALIFIER_STRUCT());
  league->set_default_playoff_rounds(true);
  EXPECT_EQ(league->playoffs.use_custom, 1);
  EXPECT_EQ(league->playoffs.max_round, 4);
  EXPECT_EQ(league->playoffs.play_off_mode, 1);
  EXPECT_EQ(league->playoffs.num_wild_cards, 2);
  EXPECT_EQ(league->playoffs.wc_seeded_last, 1);
  EXPECT_TRUE(league->playoffs.qualifiers.empty());
  EXPECT_EQ(tree_builds, 1);
  EXPECT_TRUE(last_tree_custom);
  expect_rounds(league, {{"Wildcard Game", "WC", 1, 0},
                         {"Division Series", "DS", 5, 3},
                         {"League Championship Series", "CS", 7, 3},
                         {"World Series", "WS", 7, 3}});

  league->set_default_playoff_rounds(false);
  EXPECT_EQ(league->playoffs.num_wild_cards, 3);
  expect_rounds(league, {{"Wildcard Series", "WC", 3, 0},
                         {"Division Series", "DS", 5, 3},
                         {"League Championship Series", "CS", 7, 3},
                         {"World Series", "WS", 7, 3}});

  // Nothing changes while the season or the playoffs run.
  for (uint8 state : {LEAGUE_STATE_REGULAR_SEASON, LEAGUE_STATE_PLAYOFFS}) {
    league->league_state = state;
    league->set_default_playoff_rounds(true);
    EXPECT_EQ(league->playoffs.num_wild_cards, 3);
  }
}

TEST_F(LeagueStructureTest, StandardRoundsAreNamedFromTheLast)
{
  LEAGUE* league = add_structured_league(1, 2, 2, 4);
  league->playoffs.use_custom = 1;
  league->playoffs.max_round = 3;  // set by the tree of an earlier build
  league->set_default_playoff_rounds(false);
  EXPECT_EQ(league->playoffs.use_custom, 0);
  EXPECT_EQ(league->playoffs.play_off_mode, 1);
  expect_rounds(league, {{"Division Series", "DS", 5, 3},
                         {"League Championship Series", "CS", 7, 3},
                         {"World Series", "WS", 7, 3}});

  LEAGUE::build_playoff_tree = record_tree;
  tree_max_round = 5;
  league->set_default_playoff_rounds(false);
  tree_max_round = 0;
  expect_rounds(league, {{"Round 1", "R1", 7, 3},
                         {"Wildcard Series", "WC", 5, 3},
                         {"Division Series", "DS", 7, 3},
                         {"League Championship Series", "CS", 7, 3},
                         {"World Series", "WS", 7, 3}});
}

TEST_F(LeagueStructureTest, CustomRoundCountFromTheQualifiers)
{
  struct CASE {
    int qualifiers, mode, expected;
  };
  const CASE cases[] = {{6, 1, 3}, {8, 1, 3}, {9, 1, 4}, {6, 2, 4}, {6, 5, 4},
                        {6, 4, 5}, {1, 1, 0}, {0, 1, 0}, {0, 4, 0}};
  for (const CASE& c : cases) {
    LEAGUE league;
    league.playoffs.use_custom = 1;
    league.playoffs.play_off_mode = static_cast<uint8>(c.mode);
    for (int i = 0; i < c.qualifiers; ++i)
      league.playoffs.qualifiers.push_back(PLAYOFF_QUALIFIER_STRUCT());
    league.update_playoff_rounds();
    EXPECT_EQ(league.playoffs.max_round, c.expected) << c.qualifiers << " in mode " << c.mode;
  }

  // Split seasons end with 3, 6, 7 ... divisions in the first sub-league.
  for (int divisions : {3, 4, 6}) {
    LEAGUE league;
    SUB_LEAGUE* sub = league.add_sub_league();
    for (int d = 0; d < divisions; ++d)
      sub->add_division();
    league.playoffs.split_season = 1;
    league.update_playoff_rounds();
    EXPECT_EQ(league.playoffs.split_season, divisions == 4 ? 1 : 0) << divisions;
  }
}

// ---------------------------------------------------------------------------
// All-star and futures teams

namespace {
uint32 test_skin(const char* name)
{
  const std::string text(name);
  if (text == "TEAM_COLOR_RED_1")
    return make_colour(0xC0, 0x10, 0x20);
  if (text == "TEAM_COLOR_BLUE_1")
    return make_colour(0x10, 0x20, 0xC0);
  if (text == "TEAM_COLOR_YELLOW_1")
    return make_colour(0xF0, 0xE0, 0x10);
  if (text == "TEAM_COLOR_BLACK")
    return make_colour(0, 0, 0);
  if (text == "TEAM_COLOR_WHITE")
    return make_colour(0xFF, 0xFF, 0xFF);
  return 0;
}
}  // namespace

TEST_F(LeagueStructureTest, AllStarTeamsNamedByTheStructure)
{
  LEAGUE::skin_colour = test_skin;
  struct CASE {
    int sub_leagues, divisions;
    const char* sub_name;  // given to sub-league or division 1, else empty
    const char* names[2];
    const char* abbrs[2];
    int sub_league_ids[2];
  };
  const CASE cases[] = {
      {2, 2, nullptr, {"Subleague 1", "Subleague 2"}, {"SL1", "SL2"}, {0, 1}},
      {2, 1, "National", {"Subleague 1", "National"}, {"SL1", "NAT"}, {0, 1}},
      {1, 4, nullptr, {"Team 1", "Team 2"}, {"AS1", "AS2"}, {0, 0}},
      {1, 2, nullptr, {"Divisions 1", "Divisions 2"}, {"AS1", "AS2"}, {0, 0}},
      {1, 2, "East", {"Divisions 1", "East"}, {"AS1", "AS2"}, {0, 0}},
      {0, 0, nullptr, {"Team 1", "Team 2"}, {"AS1", "AS2"}, {0, 0}},
  };
  int league_id = 1;
  for (const CASE& c : cases) {
    LEAGUE* league = add_structured_league(league_id++, c.sub_leagues, c.divisions, 2);
    league->league_level = LEAGUE_LEVEL_DOUBLE_A;
    if (c.sub_name && c.sub_leagues == 2) {
      league->get_sub_league(1)->name.set(c.sub_name);
      league->get_sub_league(1)->abbr.set("NAT");
    } else if (c.sub_name) {
      league->get_sub_league(0)->get_division(1)->name.set(c.sub_name);
    }
    const int teams_before = db.teams.count;
    league->set_up_allstar_teams();
    ASSERT_EQ(db.teams.count, teams_before + 2);
    EXPECT_EQ(league->allstar_team_id0, teams_before + 1);
    EXPECT_EQ(league->allstar_team_id1, teams_before + 2);
    for (int i = 0; i < 2; ++i) {
      TEAM* team = db.get_team(i == 0 ? league->allstar_team_id0 : league->allstar_team_id1);
      const std::string label = "case " + std::to_string(league->league_id) + " team " + std::to_string(i);
      EXPECT_EQ(team->name.c_str(), std::string(c.names[i])) << label;
      EXPECT_EQ(team->abbr.c_str(), std::string(c.abbrs[i])) << label;
      EXPECT_STREQ(team->nickname.c_str(), "All-Stars") << label;
      EXPECT_EQ(team->sub_league_id, c.sub_league_ids[i]) << label;
      EXPECT_TRUE(team->allstar_team);
      EXPECT_EQ(team->league_id, league->league_id);
      EXPECT_EQ(team->level, LEAGUE_LEVEL_DOUBLE_A);
    }
    // Red and blue exchanged: the team keeps 0xRRGGBB.
    EXPECT_EQ(db.get_team(league->allstar_team_id0)->background_color_id & 0xFFFFFFu, 0xC01020u);
    EXPECT_EQ(db.get_team(league->allstar_team_id1)->background_color_id & 0xFFFFFFu, 0x1020C0u);
    EXPECT_EQ(db.get_team(league->allstar_team_id0)->text_color_id & 0xFFFFFFu, 0x000000u);
    EXPECT_EQ(db.get_team(league->allstar_team_id1)->text_color_id & 0xFFFFFFu, 0xFFFFFFu);
  }
}

TEST_F(LeagueStructureTest, AllStarTeamsAreKeptOrReplaced)
{
  LEAGUE* league = add_structured_league(1, 2, 1, 2);  // teams 1-4
  add_league(2);
  league->set_up_allstar_teams();
  ASSERT_EQ(league->allstar_team_id0, 5);
  ASSERT_EQ(league->allstar_team_id1, 6);
  league->set_up_allstar_teams();
  EXPECT_EQ(db.teams.count, 6);  // both kept

  // A deleted team, a team that is no all-star team and one of another
  // league are replaced by new teams.
  struct CASE {
    void (*spoil)(TEAM*);
  };
  const CASE cases[] = {{[](TEAM* t) { t->deleted = true; }},
                        {[](TEAM* t) { t->allstar_team = false; }},
                        {[](TEAM* t) { t->league_id = 2; }}};
  for (const CASE& c : cases) {
    c.spoil(db.get_team(league->allstar_team_id0));
    const int kept = league->allstar_team_id1;
    league->set_up_allstar_teams();
    EXPECT_EQ(league->allstar_team_id0, db.teams.count);
    EXPECT_EQ(league->allstar_team_id1, kept);
  }
  // A game without the all-star game keeps its teams as they are.
  league->allstar_game = 0;
  const int count = db.teams.count;
  db.get_team(league->allstar_team_id0)->deleted = true;
  league->set_up_allstar_teams();
  EXPECT_EQ(db.teams.count, count);
}

TEST_F(LeagueStructureTest, OddDivisionsInOneSubLeagueVoidTheAllStarGame)
{
  LEAGUE* league = add_structured_league(1, 1, 3, 2);
  add_structured_league(2, 1, 3, 2);
  SCHEDULED_GAME* ours = add_game(1, GT_ALLSTAR, 1, 2);
  SCHEDULED_GAME* other_league = add_game(2, GT_ALLSTAR, 7, 8);
  SCHEDULED_GAME* regular = add_game(1, GT_REGULAR, 1, 2);
  std::vector<LEAGUE_EVENT*> events;
  for (int16 type : {LE_ALLSTAR_GAME, LE_PROSPECTS_GAME, LE_HR_CHALLENGE, LE_ALLSTAR_TEAMS,
                     LE_ALLSTAR_VOTING, LE_OPENING_DAY}) {
    auto* event = new LEAGUE_EVENT;
    event->type = type;
    event->league_id = 1;
    db.world->league_events.add(event);
    events.push_back(event);
  }
  auto* foreign_event = new LEAGUE_EVENT;
  foreign_event->type = LE_ALLSTAR_GAME;
  foreign_event->league_id = 2;
  db.world->league_events.add(foreign_event);

  league->set_up_allstar_teams();
  EXPECT_EQ(league->allstar_game, 0);
  EXPECT_EQ(league->futures_game, 0);
  EXPECT_EQ(league->derby_enabled, 0);
  EXPECT_TRUE(ours->deleted);
  EXPECT_FALSE(other_league->deleted);
  EXPECT_FALSE(regular->deleted);
  for (size_t i = 0; i + 1 < events.size(); ++i)
    EXPECT_EQ(events[i]->deleted, 1) << events[i]->type;
  EXPECT_EQ(events.back()->deleted, 0);
  EXPECT_EQ(foreign_event->deleted, 0);
  EXPECT_EQ(db.teams.count, 12);
}

TEST_F(LeagueStructureTest, FuturesTeamsNationAgainstTheWorld)
{
  LEAGUE::skin_colour = test_skin;
  auto* nation = new NATION;
  nation->id = 3;
  nation->name.set("Canada");
  nation->abbreviation.set("CAN");
  db.world->add_nation(nation);
  LEAGUE* league = add_structured_league(1, 2, 1, 2);  // teams 1-4
  league->nation_id = 3;
  league->futures_format = 0;
  SCHEDULED_GAME* futures = add_game(1, GT_PROSPECTS, 1, 2);

  league->set_up_futures_teams();
  TEAM* home = db.get_team(league->futures_team_ids[0]);
  TEAM* world_team = db.get_team(league->futures_team_ids[1]);
  ASSERT_TRUE(home && world_team);
  EXPECT_STREQ(home->name.c_str(), "Canada");
  EXPECT_STREQ(home->abbr.c_str(), "CAN");
  EXPECT_STREQ(home->nickname.c_str(), "Future Stars");
  EXPECT_EQ(home->background_color_id & 0xFFFFFFu, 0xC01020u);
  EXPECT_EQ(home->text_color_id & 0xFFFFFFu, 0xFFFFFFu);
  EXPECT_STREQ(world_team->name.c_str(), "World");
  EXPECT_STREQ(world_team->abbr.c_str(), "WFS");
  EXPECT_EQ(world_team->background_color_id & 0xFFFFFFu, 0xF0E010u);
  EXPECT_EQ(world_team->sub_league_id, 0);
  EXPECT_TRUE(world_team->allstar_team);
  // The scheduled futures game now names the two teams.
  EXPECT_EQ(futures->home_team, league->futures_team_ids[1]);
  EXPECT_EQ(futures->away_team, league->futures_team_ids[0]);

  // A league of an unknown nation plays its futures game by sub-league.
  league->nation_id = 77;
  league->set_up_futures_teams();
  EXPECT_EQ(league->futures_format, 1);
  EXPECT_STREQ(db.get_team(league->futures_team_ids[0])->name.c_str(), "Subleague 1");
  EXPECT_STREQ(db.get_team(league->futures_team_ids[1])->abbr.c_str(), "SL2");
  EXPECT_EQ(db.get_team(league->futures_team_ids[1])->sub_league_id, 1);
  EXPECT_EQ(futures->home_team, league->futures_team_ids[1]);
}

TEST_F(LeagueStructureTest, FuturesTeamsOfOneSubLeagueUseTheirOwnPrefix)
{
  LEAGUE* league = add_structured_league(1, 1, 4, 1);
  league->set_up_futures_teams();  // no nation: by sub-league
  EXPECT_STREQ(db.get_team(league->futures_team_ids[0])->name.c_str(), "Team 1");
  EXPECT_STREQ(db.get_team(league->futures_team_ids[0])->abbr.c_str(), "FS1");
  EXPECT_STREQ(db.get_team(league->futures_team_ids[1])->nickname.c_str(), "Future Stars");
  LEAGUE* two = add_structured_league(2, 1, 2, 1);
  two->set_up_futures_teams();
  EXPECT_STREQ(db.get_team(two->futures_team_ids[1])->name.c_str(), "Divisions 2");
  EXPECT_STREQ(db.get_team(two->futures_team_ids[1])->abbr.c_str(), "FS2");
}

// ---------------------------------------------------------------------------
// Scheduling

TEST_F(LeagueStructureTest, AllStarGameScheduledAndRescheduled)
{
  LEAGUE* league = add_structured_league(1, 2, 1, 1);  // team 1 in sub-league 0, team 2 in 1
  db.get_team(1)->park_id = 11;
  db.get_team(2)->park_id = 22;
  league->season_year = 2030;  // even: all-star team 0 at home
  league->start_date.set(1, 4, 2030);
  league->allstar_date.set(12, 7, 2029);  // last year's date, a Thursday
  league->auto_schedule_allstar = 1;
  SCHEDULED_GAME* deleted_slot = add_game(9, GT_REGULAR, 0, 0);
  deleted_slot->deleted = true;

  league->schedule_allstar_game();
  const int home0 = league->allstar_team_id0, home1 = league->allstar_team_id1;
  ASSERT_GT(home0, 0);
  std::vector<int> games = live_games(1, GT_ALLSTAR);
  ASSERT_EQ(games.size(), 1u);
  EXPECT_EQ(games[0], 1);  // the deleted slot is reused
  SCHEDULED_GAME* first = game(games[0]);
  const int32 first_id = first->game_id;
  EXPECT_EQ(first->home_team, home0);
  EXPECT_EQ(first->away_team, home1);
  EXPECT_EQ(first->time, 1905);
  // Moved into this season, to the Tuesday of its week: 12 July 2030 is a
  // Friday, so 9 July.
  EXPECT_EQ(first->year, 2030);
  EXPECT_EQ(first->month, 7);
  EXPECT_EQ(first->day, 9);
  EXPECT_EQ(db.get_team(home0)->park_id, 11);  // a park of its own sub-league

  // Rescheduling while that game stands exchanges home and away.
  league->schedule_allstar_game();
  games = live_games(1, GT_ALLSTAR);
  ASSERT_EQ(games.size(), 1u);
  EXPECT_EQ(game(games[0])->home_team, home1);
  EXPECT_EQ(game(games[0])->away_team, home0);
  // The old game was marked deleted and the new one took (and freed) its slot.
  EXPECT_EQ(game(games[0])->game_id, first_id);
  EXPECT_EQ(db.get_team(home1)->park_id, 22);

  // Without a live game the season's parity decides: odd, team 1 at home.
  game(games[0])->deleted = true;
  league->season_year = 2031;
  league->schedule_allstar_game();
  games = live_games(1, GT_ALLSTAR);
  ASSERT_EQ(games.size(), 1u);
  EXPECT_EQ(game(games[0])->home_team, home1);
}

TEST_F(LeagueStructureTest, AllStarGameNeedsHostsAndAnEvenStructure)
{
  // The home sub-league has no teams: nothing is scheduled.
  LEAGUE* league = add_league(1);
  league->add_sub_league()->add_division();
  league->add_sub_league()->add_division()->team_ids.push_back(add_team(1)->team_id);
  league->season_year = 2030;
  league->schedule_allstar_game();
  EXPECT_TRUE(live_games(1, GT_ALLSTAR).empty());

  // An odd division count in one sub-league switches the game off.
  LEAGUE* odd = add_structured_league(2, 1, 1, 2);
  SCHEDULED_GAME* old = add_game(2, GT_ALLSTAR, 1, 2);
  odd->schedule_allstar_game();
  EXPECT_EQ(odd->allstar_game, 0);
  EXPECT_TRUE(old->deleted);
  EXPECT_TRUE(live_games(2, GT_ALLSTAR).empty());
}

TEST_F(LeagueStructureTest, FuturesGameBeforeTheAllStarGame)
{
  LEAGUE* league = add_structured_league(1, 2, 1, 1);
  league->season_year = 2031;
  league->allstar_date.set(15, 7, 2031);
  league->schedule_allstar_game();
  db.get_team(league->allstar_team_id0)->park_id = 40;
  db.get_team(league->allstar_team_id1)->park_id = 41;

  league->futures_game = 0;
  league->schedule_futures_game();
  EXPECT_TRUE(live_games(1, GT_PROSPECTS).empty());

  league->futures_game = 1;
  league->schedule_futures_game();
  std::vector<int> games = live_games(1, GT_PROSPECTS);
  ASSERT_EQ(games.size(), 1u);
  SCHEDULED_GAME* futures = game(games[0]);
  EXPECT_EQ(futures->home_team, league->futures_team_ids[1]);  // odd year
  EXPECT_EQ(futures->day, 13);  // two days before
  EXPECT_EQ(futures->month, 7);
  EXPECT_EQ(futures->time, 1705);
  EXPECT_EQ(db.get_team(league->futures_team_ids[0])->park_id, 40);
  EXPECT_EQ(db.get_team(league->futures_team_ids[1])->park_id, 41);

  league->schedule_futures_game();
  games = live_games(1, GT_PROSPECTS);
  ASSERT_EQ(games.size(), 1u);
  EXPECT_EQ(game(games[0])->home_team, league->futures_team_ids[0]);
}
