// The consistency pass of teams, leagues and persons (DATABASE::check_teams).
#include <gtest/gtest.h>

#include "coach.h"
#include "database.h"
#include "human_manager.h"
#include "league.h"
#include "park.h"
#include "player.h"
#include "team.h"
#include "world.h"

namespace {

class ConsistencyTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    db.world = new WORLD;
    for (int id : {1, 2}) {
      auto* league = new LEAGUE;
      league->league_id = id;
      league->league_level = id;
      db.world->leagues.add(league);
    }
    auto* nation = new NATION;
    nation->id = 4;
    db.world->nations.add(nation);
    for (int league : {1, 1, 0}) {
      auto* team = new TEAM;
      team->league_id = league;
      db.add_team(team, false);
    }
  }
  TEAM* team(int id) { return db.get_team(id); }
  LEAGUE* league(int id) { return db.world->get_league(id); }
  DATABASE db{nullptr};
};

}  // namespace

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
}

TEST_F(ConsistencyTest, ADeletedAffiliateOfALiveParentComesBack)
{
  team(2)->deleted = 1;
  team(2)->parent_team_id = 1;
  team(1)->affiliate_ids[0] = 2;
  db.check_teams();
  EXPECT_FALSE(team(2)->deleted);
}

TEST_F(ConsistencyTest, PersonsLoseLinksThatNameNothing)
{
  struct CASE {
    int32 team_id, league_id, last_league_id, last_team_id;
    int32 want_team, want_league, want_last_league, want_org;
  } cases[] = {
      {9, 1, 0, 0, 0, 1, 0, 0},   // team 9 does not exist
      {1, 7, 0, 0, 0, 0, 0, 0},   // league 7 does not exist: off the team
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
}

TEST_F(ConsistencyTest, StaffAndManagers)
{
  auto* on_deleted = new COACH;
  on_deleted->team_id = 3;  // a team without league, deleted by the pass
  on_deleted->league_id = 1;
  db.add_coach(on_deleted);
  auto* staff = new COACH;
  staff->team_id = 2;
  db.add_coach(staff);
  team(1)->human_team = 1;
  team(1)->human_id = 1;
  team(1)->parent_team_id = 2;
  auto* manager = new HUMAN_MANAGER;
  manager->team_id = 1;
  manager->organization_id = 5;
  db.add_human_manager(manager);
  db.check_teams();
  EXPECT_EQ(on_deleted->team_id, 0);
  EXPECT_EQ(on_deleted->league_id, 0);
  EXPECT_EQ(staff->organization_id, 2);
  EXPECT_EQ(staff->league_id, 1);
  EXPECT_EQ(manager->organization_id, 2);
  EXPECT_EQ(on_deleted->id, 1);
  EXPECT_EQ(staff->id, 2);
}
