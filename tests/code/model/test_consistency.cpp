// The consistency pass of teams, leagues and persons (DATABASE::check_teams).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "coach.h"
#include "consistency.h"
#include "contract_offer.h"
#include "database.h"
#include "human_manager.h"
#include "league.h"
#include "league_event.h"
#include "nation.h"
#include "park.h"
#include "player.h"
#include "scouting.h"
#include "support/model_test_support.h"
#include "team.h"
#include "world.h"

namespace {

// A world with league 1 (teams 1 and 2 in one division) and league 2 (no
// team), and team 3 without a league.
class ConsistencyTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    consistency_services = CONSISTENCY_SERVICES{};
    database_app_services.developer_tools_enabled = false;
    DATABASE::protection_mode = 0;
    db.world = new WORLD;
    db.world->current_date.set(1, 4, 2030);
    for (int id : {1, 2}) {
      auto* league = new LEAGUE;
      league->league_id = id;
      league->league_level = static_cast<uint8>(id);
      db.world->leagues.add(league);
    }
    league(1)->add_sub_league()->add_division()->team_ids = {1, 2};
    auto* nation = new NATION;
    nation->id = 4;
    db.world->nations.add(nation);
    for (int league_id : {1, 1, 0}) {
      auto* team = new TEAM;
      team->league_id = league_id;
      db.add_team(team, false);
    }
  }
  void TearDown() override
  {
    consistency_services = CONSISTENCY_SERVICES{};
    database_app_services.developer_tools_enabled = false;
  }
  TEAM* team(int id) { return db.get_team(id); }
  LEAGUE* league(int id) { return db.world->get_league(id); }
  PLAYER* add_player(int32 team_id)
  {
    auto* player = new PLAYER;
    player->team_id = team_id;
    player->league_id = team_id ? 1 : 0;
    player->nation_id = 4;
    db.add_player(player);
    return player;
  }
  COACH* add_coach(int32 team_id, uint8 occupation)
  {
    auto* coach = new COACH;
    coach->team_id = team_id;
    coach->occupation = occupation;
    coach->last_name_id = 1;
    db.add_coach(coach);
    return coach;
  }
  DATABASE db{nullptr};
};

}  // namespace

// ---- Leagues and teams

TEST_F(ConsistencyTest, TeamsAndLeaguesWithoutEachOther)
{
  db.check_teams();
  EXPECT_FALSE(team(1)->deleted);
  EXPECT_EQ(team(1)->level, 1);
  EXPECT_TRUE(team(3)->deleted);      // no league
  EXPECT_TRUE(league(2)->deleted);    // no teams
  EXPECT_FALSE(league(1)->deleted);
  EXPECT_EQ(db.min_team_id, 1);
  EXPECT_EQ(db.max_team_id, 3);
  EXPECT_EQ(db.min_league_id, 1);
  EXPECT_EQ(db.max_league_id, 2);
}

TEST_F(ConsistencyTest, TeamIdsFollowTheirSlotsUnlessTheWorldIsCardMode)
{
  team(1)->team_id = 7;
  team(2)->team_id = 0;
  db.world->card_mode_world = 1;
  db.check_teams();
  EXPECT_EQ(static_cast<TEAM*>(db.teams.get(0))->team_id, 7);
  EXPECT_EQ(static_cast<TEAM*>(db.teams.get(1))->team_id, 0);
  EXPECT_EQ(db.min_team_id, -1);  // nothing at all changed

  db.world->card_mode_world = 0;
  db.check_teams();
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(static_cast<TEAM*>(db.teams.get(i))->team_id, i + 1);

  DATABASE empty(nullptr);
  empty.world = new WORLD;
  empty.check_teams();
  EXPECT_EQ(empty.min_team_id, -1);
  EXPECT_EQ(empty.max_team_id, -1);
}

TEST_F(ConsistencyTest, LeagueRulesAreRepaired)
{
  LEAGUE* l = league(1);
  l->rules_minimum_salary = 0;
  for (int32& salary : l->rules_player_salary)
    salary = 0;
  l->parent_league_id = 2;
  league(2)->deleted = 1;
  l->season_year = 2023;
  l->gdp_modifier = 6;
  l->of_assist_modifier = 2;
  l->ldp_modifier = 6;
  l->sb_attempt_modifier = 5000;  // kept within 0.001 .. 999
  l->balk_modifier = 0;
  db.check_teams();
  EXPECT_EQ(l->rules_minimum_salary, 1);
  for (int s = 0; s < 8; ++s)
    EXPECT_EQ(l->rules_player_salary[s], s + 1);
  EXPECT_DOUBLE_EQ(l->gdp_modifier, 0.9);
  EXPECT_DOUBLE_EQ(l->of_assist_modifier, 0.3);
  EXPECT_DOUBLE_EQ(l->ldp_modifier, 0.5);
  EXPECT_DOUBLE_EQ(l->sb_attempt_modifier, 999.0);
  EXPECT_DOUBLE_EQ(l->balk_modifier, 0.001);
  EXPECT_EQ(l->parent_league_id, 0);  // league 2 was deleted

  l->season_year = 2022;
  l->parent_league_id = 2;
  l->gdp_modifier = 6;
  db.check_teams();
  EXPECT_DOUBLE_EQ(l->gdp_modifier, 6.0);
}

TEST_F(ConsistencyTest, AverageAttendanceIsZeroOrAtLeast250)
{
  const struct {
    int32 stored, expected;
  } cases[] = {{0, 0}, {1, 250}, {249, 250}, {250, 250}, {9999999, 9999999}, {10000000, 250}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    league(1)->rules_average_attendance = c.stored;
    db.check_teams();
    EXPECT_EQ(league(1)->rules_average_attendance, c.expected);
  }
}

TEST_F(ConsistencyTest, ALeagueWithoutTeamsIsDeletedUnlessDeveloperToolsAreOn)
{
  league(2)->feeding_league_id = 1;
  database_app_services.developer_tools_enabled = true;
  db.check_teams();
  EXPECT_FALSE(league(2)->deleted);
  EXPECT_EQ(league(2)->feeding_league_id, 1);
  database_app_services.developer_tools_enabled = false;
  db.check_teams();
  EXPECT_TRUE(league(2)->deleted);
  EXPECT_EQ(league(2)->feeding_league_id, 0);
}

TEST_F(ConsistencyTest, DeletedTeamsComeBackOnlyUnderALiveParentInALiveLeague)
{
  team(2)->deleted = true;
  team(2)->parent_team_id = 1;
  team(1)->affiliate_ids[3] = 2;
  team(3)->deleted = true;
  team(3)->league_id = 9;  // names no league
  team(3)->parent_team_id = 1;
  team(1)->affiliate_ids[4] = 3;
  db.check_teams();
  EXPECT_FALSE(team(2)->deleted);
  EXPECT_TRUE(team(3)->deleted);
}

TEST_F(ConsistencyTest, APlayerOnTwoRostersStaysWithOneTeam)
{
  const struct {
    bool first_human, second_human;
    int32 team_id;
    int32 keeper;  // 0: both keep him
  } cases[] = {
      {false, false, 2, 2},
      {false, false, 1, 1},
      {true, false, 2, 1},
      {false, true, 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keeper);
    PLAYER* p = add_player(c.team_id);
    p->uniform_number = 12;
    team(1)->human_team = c.first_human;
    team(2)->human_team = c.second_human;
    team(1)->roster[0] = p->id;
    team(2)->roster[5] = p->id;
    db.check_teams();
    const int32 other = c.keeper == 1 ? 2 : 1;
    EXPECT_EQ(p->team_id, c.keeper);
    EXPECT_NE(std::find(std::begin(team(c.keeper)->roster), std::end(team(c.keeper)->roster),
                        p->id),
              std::end(team(c.keeper)->roster));
    EXPECT_EQ(std::find(std::begin(team(other)->roster), std::end(team(other)->roster), p->id),
              std::end(team(other)->roster));
    for (TEAM* t : {team(1), team(2)})
      std::fill(std::begin(t->roster), std::end(t->roster), 0);
  }
}

TEST_F(ConsistencyTest, RosterListsDropDeadEntriesAndRetiredPlayers)
{
  PLAYER* retired = add_player(1);
  retired->retired = true;
  PLAYER* elsewhere = add_player(2);
  PLAYER* numberless = add_player(1);
  numberless->uniform_number = 255;
  PLAYER* wearer = add_player(1);
  wearer->uniform_number = 1;
  TEAM* t = team(1);
  t->roster[0] = retired->id;
  t->roster[1] = elsewhere->id;
  t->roster[2] = numberless->id;
  t->roster[3] = numberless->id;  // twice
  t->roster[4] = 99;              // no such player
  t->roster[5] = -3;
  t->roster[6] = wearer->id;
  t->active_roster[0] = t->active_roster[1] = numberless->id;
  t->international_complex[0] = elsewhere->id;
  t->rotation[0] = 99;
  t->depth_charts[0][2].starter_id = 99;
  db.check_teams();
  EXPECT_EQ(retired->team_id, 0);
  EXPECT_EQ(retired->last_team_id, 1);
  EXPECT_EQ(elsewhere->team_id, 2);
  EXPECT_EQ(numberless->uniform_number, 2);  // 1 is taken
  const int32 expected_roster[] = {0, 0, numberless->id, 0, 0, 0, wearer->id};
  for (int k = 0; k < 7; ++k)
    EXPECT_EQ(t->roster[k], expected_roster[k]) << k;
  EXPECT_EQ(t->active_roster[0], numberless->id);
  EXPECT_EQ(t->active_roster[1], 0);
  EXPECT_EQ(t->international_complex[0], 0);
  EXPECT_EQ(t->rotation[0], 0);
  EXPECT_EQ(t->depth_charts[0][2].starter_id, 0);
}

TEST_F(ConsistencyTest, InjuredPlayersOutsideTheOrganisationJoinTheRoster)
{
  PLAYER* injured = add_player(1);
  team(1)->injured_list[0] = injured->id;
  db.check_teams();
  EXPECT_EQ(team(1)->roster[0], injured->id);

  // With a full roster list he is not added.
  DATABASE full(nullptr);
  full.world = new WORLD;
  auto* l = new LEAGUE;
  l->league_id = 1;
  l->add_sub_league()->add_division()->team_ids = {1};
  full.world->leagues.add(l);
  auto* t = new TEAM;
  t->league_id = 1;
  full.add_team(t, false);
  for (int k = 0; k < 201; ++k) {
    auto* p = new PLAYER;
    p->team_id = 1;
    p->league_id = 1;
    full.add_player(p);
    if (k < 200)
      t->roster[k] = p->id;
  }
  t->injured_list[0] = 201;
  full.check_teams();
  EXPECT_EQ(std::count(std::begin(t->roster), std::end(t->roster), 201), 0);
  EXPECT_EQ(full.get_player_by_id(201)->league_id, 1);  // follows the team all the same
}

TEST_F(ConsistencyTest, StaffSlotsBindTheirCoachesAndFireTheRest)
{
  team(1)->human_team = true;
  team(1)->human_id = 1;
  team(1)->parent_team_id = 2;
  team(2)->affiliate_ids[0] = 1;
  auto* manager = new HUMAN_MANAGER;
  manager->team_id = 1;
  manager->organization_id = 5;
  manager->role = 0;  // field manager: the team needs no coach as manager
  db.add_human_manager(manager);
  COACH* field_manager = add_coach(1, 2);
  team(1)->manager = field_manager->id;
  COACH* wrong_job = add_coach(2, 4);
  team(2)->bench_coach = wrong_job->id;  // slot 3, occupation 4
  COACH* nameless = add_coach(2, 5);
  nameless->last_name_id = 0;
  team(2)->hitting_coach = nameless->id;
  COACH* coach = add_coach(2, 4);
  team(2)->pitching_coach = coach->id;
  coach->organization_id = 0;
  coach->league_id = 0;
  team(2)->general_manager = -4;
  db.check_teams();
  EXPECT_EQ(team(1)->manager, 0);
  EXPECT_EQ(field_manager->team_id, 0);
  EXPECT_EQ(team(2)->bench_coach, 0);
  EXPECT_EQ(team(2)->general_manager, 0);
  EXPECT_EQ(team(2)->hitting_coach, 0);
  EXPECT_TRUE(nameless->deleted);
  EXPECT_TRUE(nameless->retired);
  EXPECT_EQ(coach->team_id, 2);
  EXPECT_EQ(coach->organization_id, 2);
  EXPECT_EQ(coach->league_id, 1);
  EXPECT_EQ(manager->organization_id, 2);
}

TEST_F(ConsistencyTest, OwnersGetTheirDefaultsAndLoseGoalsWithoutOwnerGoals)
{
  COACH* owner = add_coach(1, 13);
  owner->owner_attitudes[0] = 0;
  owner->owner_attitudes[2] = 0;
  owner->owner_goals.resize(3);
  team(1)->owner = owner->id;
  int hired = 0;
  static int* hired_count = nullptr;
  hired_count = &hired;
  consistency_services.hire_owner = [](TEAM*) { ++*hired_count; };
  db.world->use_owner_goals = 0;
  current_database = &db;
  db.check_teams();
  current_database = nullptr;
  EXPECT_EQ(owner->position, 9);
  EXPECT_EQ(owner->occupation, 13);
  EXPECT_EQ(owner->team_id, 1);
  EXPECT_EQ(owner->owner_attitudes[0], 5);
  EXPECT_EQ(owner->owner_attitudes[2], 3);
  EXPECT_TRUE(owner->owner_goals.empty());
  EXPECT_EQ(hired, 1);  // team 2 has no owner
}

TEST_F(ConsistencyTest, HallOfFameEventsFollowTheLeagueSettings)
{
  const struct {
    uint8 disabled, override_flag, state;
    bool existing;
    int want_scheduled;
    uint8 want_handled;
  } cases[] = {
      {0, 0, 4, false, 1, 0},
      {0, 0, 3, false, 0, 0},
      {1, 0, 4, true, 0, 1},
      {1, 1, 4, false, 1, 0},
  };
  static int scheduled = 0;
  consistency_services.schedule_hall_of_fame_events = [](LEAGUE*, bool) { ++scheduled; };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.want_scheduled * 10 + c.want_handled);
    scheduled = 0;
    for (int i = 0; i < db.world->league_events.count; ++i)
      delete static_cast<LEAGUE_EVENT*>(db.world->league_events.get(i));
    db.world->league_events.remove_all();
    LEAGUE* l = league(1);
    l->hall_of_fame_disabled = c.disabled;
    l->hall_of_fame_override = c.override_flag;
    l->league_state = c.state;
    if (c.existing)
      db.world->league_events.add(new LEAGUE_EVENT(db.world->current_date, LE_HOF_VOTING, 1,
                                                   "Hall of Fame Voting Begins"));
    db.check_teams();
    EXPECT_EQ(scheduled, c.want_scheduled);
    if (c.existing) {
      EXPECT_EQ(static_cast<LEAGUE_EVENT*>(db.world->league_events.get(0))->event_over,
                c.want_handled);
    }
  }
}

// ---- Players, coaches and managers

TEST_F(ConsistencyTest, PersonsLoseLinksThatNameNothing)
{
  struct CASE {
    int32 team_id, league_id, last_league_id, last_team_id;
    int32 want_team, want_league, want_last_league, want_org;
  } cases[] = {
      {9, 1, 0, 0, 0, 1, 0, 0},   // team 9 does not exist
      {1, 7, 0, 0, 0, 0, 7, 0},   // league 7 does not exist: he leaves the team
      {2, 0, 0, 0, 2, 1, 0, 2},   // league and organisation from the team
      {0, 0, 0, 1, 0, 0, 1, 0},   // last league from the last team
      {0, 0, 8, 1, 0, 0, 0, 0},   // last league 8 names nothing: last fields cleared
  };
  for (const CASE& c : cases) {
    auto* player = new PLAYER;
    player->team_id = c.team_id;
    player->league_id = c.league_id;
    player->last_league_id = c.last_league_id;
    player->last_team_id = c.last_team_id;
    db.add_player(player);
  }
  db.check_teams();
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    PLAYER* p = db.get_player_by_id(i + 1);
    EXPECT_EQ(p->team_id, cases[i].want_team);
    EXPECT_EQ(p->league_id, cases[i].want_league);
    EXPECT_EQ(p->last_league_id, cases[i].want_last_league);
    EXPECT_EQ(p->organization_id, cases[i].want_org);
    EXPECT_EQ(p->nation_id, 4);  // the first selectable nation
  }
  EXPECT_EQ(team(2)->roster[0], 3);  // the player joined his team's roster list
}

TEST_F(ConsistencyTest, PlayerFieldsAreRepaired)
{
  consistency_services.get_pitcher_role_from_career = [](PLAYER* p) {
    return static_cast<int>(p->weight);  // the test stores the code there
  };
  const struct {
    bool retired;
    int16 career_code;
    uint8 experience, duv, pro;
    uint8 want_position, want_role, want_experience;
  } cases[] = {
      {true, 11, 0, 0, 0, 1, 11, 0},
      {true, 6, 0, 0, 0, 6, 0, 0},
      {true, 1, 0, 0, 0, 1, 12, 0},
      {true, 15, 0, 0, 0, 1, 12, 0},
      {false, 11, 201, 3, 7, 1, 12, 7},  // active: position 1 without a pitcher role
      {false, 0, 200, 3, 7, 1, 12, 200},
  };
  std::vector<PLAYER*> players;
  for (const auto& c : cases) {
    PLAYER* p = add_player(0);
    p->retired = c.retired;
    p->weight = c.career_code;
    p->position = 1;
    p->role = 0;
    p->experience = c.experience;
    p->duv_service_years = c.duv;
    p->pro_service_years = c.pro;
    players.push_back(p);
  }
  db.check_teams();
  for (size_t i = 0; i < players.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(players[i]->position, cases[i].want_position);
    EXPECT_EQ(players[i]->role, cases[i].want_role);
    EXPECT_EQ(players[i]->experience, cases[i].want_experience);
  }
}

TEST_F(ConsistencyTest, PlayersFollowTheirTeamsLists)
{
  PLAYER* unlisted = add_player(1);
  unlisted->league_id = 2;
  PLAYER* in_complex = add_player(1);
  in_complex->league_id = 2;
  team(1)->international_complex[0] = in_complex->id;
  league(2)->add_sub_league()->add_division()->team_ids = {3};  // keeps league 2 alive
  team(3)->league_id = 2;
  PLAYER* contracted = add_player(2);
  contracted->organization_id = 2;
  contracted->contract.team_id = 0;
  contracted->contract.is_major = 1;
  db.check_teams();
  EXPECT_EQ(team(1)->roster[0], unlisted->id);
  EXPECT_EQ(unlisted->league_id, 1);
  EXPECT_EQ(in_complex->league_id, 2);
  EXPECT_EQ(std::count(std::begin(team(1)->roster), std::end(team(1)->roster), in_complex->id),
            0);
  EXPECT_EQ(contracted->contract.team_id, 2);
  EXPECT_EQ(contracted->organization_id, 2);
}

TEST_F(ConsistencyTest, FreeAgentsTakeTheirPositionByUsageOnceNoRookie)
{
  consistency_services.is_rookie = [](PLAYER* p, int, int) { return p->height == 1; };
  consistency_services.get_position_by_usage = [](PLAYER* p, int, int) {
    return static_cast<int>(p->weight);
  };
  const struct {
    int16 rookie, usage;
    uint8 want_position, want_role;
  } cases[] = {{1, 6, 3, 0}, {0, 6, 6, 0}, {0, 13, 1, 13}};
  std::vector<PLAYER*> players;
  for (const auto& c : cases) {
    PLAYER* p = add_player(0);
    p->free_agent = true;
    p->height = c.rookie;
    p->weight = c.usage;
    p->position = 3;
    players.push_back(p);
  }
  db.check_teams();
  for (size_t i = 0; i < players.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(players[i]->position, cases[i].want_position);
    EXPECT_EQ(players[i]->role, cases[i].want_role);
  }
}

TEST_F(ConsistencyTest, LoansToFinishedTournamentsEnd)
{
  auto* tournament = new TOURNAMENT;
  tournament->league_id = 50;
  tournament->league_state = LEAGUE_STATE_OFFSEASON;
  db.world->tournaments[50] = tournament;
  auto* running = new TOURNAMENT;
  running->league_id = 51;
  running->league_state = LEAGUE_STATE_REGULAR_SEASON;
  db.world->tournaments[51] = running;
  PLAYER* back = add_player(1);
  back->loan_league_id = 50;
  back->loan_team_id = 3;
  back->loaned_out = 1;
  PLAYER* away = add_player(1);
  away->loan_league_id = 51;
  away->loan_team_id = 3;
  db.check_teams();
  EXPECT_EQ(back->loan_league_id, 0);
  EXPECT_EQ(back->loan_team_id, 0);
  EXPECT_EQ(back->loaned_out, 0);
  EXPECT_EQ(away->loan_league_id, 51);
}

TEST_F(ConsistencyTest, StaleGameLogsAndOffersGo)
{
  PLAYER* p = add_player(1);
  auto* line = new BASIC_BATTING_STATS;
  line->game_id = 4;  // no scheduled games at all
  p->game_batting.add(line);
  p->current_game_batting_line = line;
  p->best_contract_offer_id = 3;
  auto* offer = new CONTRACT_OFFER;
  offer->is_major = 1;
  offer->years = 0;
  db.add_contract_offer(offer);
  p->contract_offers.add(offer);
  p->ratings.pitching.balk = 40;
  p->ratings.pitching.wild_pitch = 60;
  db.check_teams();
  EXPECT_EQ(p->game_batting.count, 0);
  EXPECT_EQ(p->current_game_batting_line, nullptr);
  EXPECT_EQ(p->best_contract_offer_id, 0);
  EXPECT_EQ(offer->is_major, 0);
  EXPECT_EQ(p->ratings.pitching_vsr.balk, 40);
  EXPECT_EQ(p->ratings.pitching_vsl.wild_pitch, 60);
}

TEST_F(ConsistencyTest, CoachesWithoutTeamsAndTheirValues)
{
  static int generated = 0;
  generated = 0;
  consistency_services.generate_values = [](COACH*, bool) { ++generated; };
  const struct {
    uint8 kind;
    uint8 want_occupation;
  } kinds[] = {{1, 2}, {3, 1}, {7, 6}, {8, 12}, {9, 13}, {10, 14}, {11, 2}, {0, 2}};
  std::vector<COACH*> coaches;
  for (const auto& k : kinds) {
    COACH* c = add_coach(0, 0);
    c->position = k.kind;
    c->value_stats = 1;
    coaches.push_back(c);
  }
  coaches[0]->value_stats = 0;  // all four values 0: drawn anew
  db.check_teams();
  for (size_t i = 0; i < coaches.size(); ++i)
    EXPECT_EQ(coaches[i]->occupation, kinds[i].want_occupation) << i;
  EXPECT_EQ(generated, 1);
}

TEST_F(ConsistencyTest, OnlyWorkingOwnersKeepUpToTwentyGoals)
{
  const struct {
    size_t goals;
    bool owner_of_team;
    size_t want;
  } cases[] = {{20, true, 20}, {21, true, 0}, {5, false, 0}};
  std::vector<COACH*> coaches;
  for (const auto& c : cases) {
    const int32 team_id = c.owner_of_team ? static_cast<int32>(coaches.size()) + 1 : 0;
    COACH* coach = add_coach(team_id, 13);
    coach->owner_goals.resize(c.goals);
    if (team_id)
      team(team_id)->owner = coach->id;
    coaches.push_back(coach);
  }
  db.check_teams();
  for (size_t i = 0; i < coaches.size(); ++i)
    EXPECT_EQ(coaches[i]->owner_goals.size(), cases[i].want) << i;
}

TEST_F(ConsistencyTest, CoachTasksOfRolesTheTeamDoesNotEmployGo)
{
  consistency_services.has_personnel_role = [](TEAM*, int role, bool, DATABASE*) {
    return role != 9;
  };
  COACH* c = add_coach(0, 0);
  c->tasks = {{0, 1, 1, 9}, {0, 1, 1, 4}, {5, 0, 1, 9}};
  db.check_teams();
  ASSERT_EQ(c->tasks.size(), 2u);
  EXPECT_EQ(c->tasks[0].owner_id, c->id);
  EXPECT_EQ(c->tasks[0].role, 4);
  EXPECT_EQ(c->tasks[1].owner_id, 5);
}

TEST_F(ConsistencyTest, StaffOnDeletedTeamsAreFired)
{
  COACH* on_deleted = add_coach(3, 2);  // team 3 has no league and is deleted
  on_deleted->league_id = 1;
  team(3)->manager = on_deleted->id;
  db.check_teams();
  EXPECT_EQ(on_deleted->team_id, 0);
  EXPECT_EQ(on_deleted->league_id, 0);
  EXPECT_EQ(on_deleted->last_team_id, 3);
  EXPECT_EQ(team(3)->manager, 0);
  EXPECT_EQ(on_deleted->id, 1);
}

// Scouts and instructors have no staff slot: a live team keeps them across
// passes, a deleted team still lets them go.
TEST_F(ConsistencyTest, CoachesWithoutAStaffSlotStayWithTheirTeam)
{
  COACH* scout = add_coach(2, 7);
  COACH* instructor = add_coach(2, 10);
  COACH* on_deleted = add_coach(3, 7);
  db.check_teams();
  db.check_teams();
  EXPECT_EQ(scout->team_id, 2);
  EXPECT_EQ(instructor->team_id, 2);
  EXPECT_EQ(on_deleted->team_id, 0);
}

TEST_F(ConsistencyTest, HumanManagersAndScoutingReports)
{
  auto* m = new HUMAN_MANAGER;
  m->loan_team_id = 8;
  m->loan_league_id = 1;
  m->person_type = 0;
  m->shortlists.resize(23);
  m->shortlists[19].name.set("twentieth");
  db.add_human_manager(m);
  PLAYER* retired = add_player(0);
  retired->retired = true;
  PLAYER* active = add_player(0);
  for (PLAYER* p : {retired, active}) {
    auto* report = new SCOUTING_REPORT;
    report->init(p->id, -1);
    db.add_scouting_report(report);
  }
  db.check_teams();
  EXPECT_EQ(m->loan_team_id, 0);
  EXPECT_EQ(m->loan_league_id, 0);
  EXPECT_EQ(m->person_type, PERSON_TYPE_HUMAN_MANAGER);
  ASSERT_EQ(m->shortlists.size(), 20u);
  EXPECT_STREQ(m->shortlists[19].name.c_str(), "twentieth");
  EXPECT_EQ(db.scouting_set.find(retired->id), nullptr);
  EXPECT_NE(db.scouting_set.find(active->id), nullptr);
}

TEST_F(ConsistencyTest, BackgroundPicturesOfTeamsAndLeagues)
{
  MODEL_TEST_FOLDERS dirs;
  const std::string path = dirs.root() + "/backgrounds";
  db.folders[DBF_BACKGROUNDS] = new FOLDER(MODEL_TEST_FOLDERS::folder_at(path));
  write_file_bytes(path + "/st_louis_cards.png", "x");
  write_file_bytes(path + "/st_louis_cards.jpg", "x");
  write_file_bytes(path + "/all_stars.oi", "x");
  write_file_bytes(path + "/big_league.jpg", "x");
  team(1)->name.set("St. Louis");
  team(1)->nickname.set("Cards");
  team(2)->name.set("All");
  team(2)->nickname.set("Stars");
  team(2)->allstar_team = true;
  league(1)->name.set("Big League");
  league(1)->background_picture.set("gone.png");
  db.assign_background_file_names();
  EXPECT_STREQ(team(1)->background_picture.c_str(), "st_louis_cards.png");
  EXPECT_TRUE(team(2)->background_picture.is_empty());
  EXPECT_STREQ(league(1)->background_picture.c_str(), "big_league.jpg");
}

TEST_F(ConsistencyTest, PersonTeamLinksAndManagerRoles)
{
  PLAYER* p = add_player(1);
  p->organization_id = 1;
  p->free_agent = false;
  EXPECT_EQ(p->leave_team(false), 1);
  EXPECT_EQ(p->last_team_id, 1);
  EXPECT_EQ(p->last_league_id, 1);
  EXPECT_TRUE(p->free_agent);
  p->leave_team(false);  // leaving again keeps the team he left
  EXPECT_EQ(p->last_team_id, 1);
  p->set_team(2, 0, 1, false);
  EXPECT_EQ(p->team_id, 2);
  EXPECT_EQ(p->organization_id, 2);
  EXPECT_FALSE(p->free_agent);
  p->set_team(3, 1, 1, true);
  EXPECT_EQ(p->loan_team_id, 3);
  EXPECT_EQ(p->leave_team(true), 1);
  EXPECT_EQ(p->loan_team_id, 0);
  EXPECT_EQ(p->team_id, 2);

  team(2)->parent_team_id = 1;  // team 2 is an affiliate
  auto* m = new HUMAN_MANAGER;
  db.add_human_manager(m);
  const struct {
    uint8 role;
    int32 team_id;
    bool field, manager_mode;
  } cases[] = {{0, 1, true, false}, {1, 1, false, true}, {2, 1, true, true}, {1, 2, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.role * 10 + c.team_id);
    m->role = c.role;
    m->team_id = c.team_id;
    EXPECT_EQ(m->has_field_manager_role(&db), c.field);
    EXPECT_EQ(m->is_manager_mode(&db), c.manager_mode);
  }
  m->make_identifier();
  EXPECT_GE(m->identifier.get_length(), 21);
  EXPECT_LE(m->identifier.get_length(), 30);
}
