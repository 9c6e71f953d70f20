// The pre-game roster check on full, thin and illegal rosters.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "roster_check.h"
#include "test_game_lineups_fixture.h"

namespace {

int ghost_calls = 0;
void count_ghosts(TEAM*, bool, bool) { ++ghost_calls; }
std::set<int32> foreign_ids;
bool listed_foreign(const PLAYER* p, const LEAGUE*, const TEAM*) { return p && foreign_ids.count(p->id) > 0; }

}  // namespace

class RosterCheck : public LineupFixture {
 protected:
  void SetUp() override
  {
    LineupFixture::SetUp();
    ghost_calls = 0;
    foreign_ids.clear();
    ROSTER_CHECK_SERVICES::add_ghost_players = count_ghosts;
    ROSTER_CHECK_SERVICES::is_foreign = listed_foreign;
    LEAGUE* l = league();
    l->rules_active_roster_limit = 26;
    l->rules_secondary_roster_limit = 40;
    l->league_state = LEAGUE_STATE_REGULAR_SEASON;
  }
  void TearDown() override
  {
    ROSTER_CHECK_SERVICES::add_ghost_players = saved_ghosts;
    ROSTER_CHECK_SERVICES::is_foreign = saved_foreign;
    LineupFixture::TearDown();
  }

  // Players on the home team's active roster (and roster list).
  void fill(int pitchers, int hitters)
  {
    TEAM* t = team(1);
    for (int i = 0; i < pitchers + hitters; ++i) {
      PLAYER* p = make_player(1, i < pitchers ? 1 : 2 + i % 8);
      if (i >= pitchers)
        p->ratings.pitching_misc.stamina = 0;
      t->active_roster[active_count++] = p->id;
      t->roster[roster_count++] = p->id;
    }
  }
  bool check(bool no_repair, bool computer = true)
  {
    message = RUFT_STRING("");
    return check_roster_before_game(team(1), game, &scheduled, league(), no_repair, computer, &code, &message);
  }
  std::string text() const { return message.c_str(); }

  uint8 code = 99;
  RUFT_STRING message;
  int active_count = 0;
  int roster_count = 0;
  void (*saved_ghosts)(TEAM*, bool, bool) = ROSTER_CHECK_SERVICES::add_ghost_players;
  bool (*saved_foreign)(const PLAYER*, const LEAGUE*, const TEAM*) = ROSTER_CHECK_SERVICES::is_foreign;
};

TEST_F(RosterCheck, FullRosterIsLegal)
{
  fill(12, 13);
  EXPECT_TRUE(check(true));
  EXPECT_EQ(code, ROSTER_LEGAL);
  EXPECT_EQ(text(), "");
}

// A quick game that must not be repaired gets four temporary pitchers and
// eight temporary fielders and plays.
TEST_F(RosterCheck, QuickGameGetsTemporaryPlayers)
{
  fill(4, 8);
  make_game(false);
  game->quick_sim = 1;
  game->sides[1].game_roster.remove_all();
  EXPECT_TRUE(check(true));
  const PTRARRAY& roster = game->sides[1].game_roster;
  ASSERT_EQ(roster.count, 24);
  int temporary_pitchers = 0;
  for (int i = 12; i < 24; ++i) {
    auto* p = static_cast<PLAYER*>(roster.get(i));
    EXPECT_LT(p->id, 0);
    temporary_pitchers += p->position == 1 ? 1 : 0;
  }
  EXPECT_EQ(temporary_pitchers, 4);
}

// Two games short of players at the same time each get temporary players of
// their own, each found again by his id.
TEST_F(RosterCheck, EachGameGetsItsOwnTemporaryPlayers)
{
  fill(4, 8);
  std::set<PLAYER*> seen;
  std::set<int32> ids;
  std::unique_ptr<GAME> first;
  for (int g = 0; g < 2; ++g) {
    SCOPED_TRACE(g);
    make_game(false);
    game->quick_sim = 1;
    game->sides[1].game_roster.remove_all();
    ASSERT_TRUE(check(true));
    const PTRARRAY& roster = game->sides[1].game_roster;
    ASSERT_EQ(roster.count, 24);
    for (int i = 12; i < 24; ++i) {
      auto* p = static_cast<PLAYER*>(roster.get(i));
      EXPECT_TRUE(seen.insert(p).second) << "shared with the first game: " << p->id;
      ids.insert(p->id);
      EXPECT_EQ(db.get_player_by_id(p->id), p);
    }
    if (g == 0) {
      first.reset(game);
      game = nullptr;
    }
  }
  EXPECT_EQ(ids.size(), 24u);
}

// In a league whose parent plays with ghost players, too few available
// pitchers bring ghost players and code 1, and the team still plays.
TEST_F(RosterCheck, GhostPlayersFillAThinStaff)
{
  auto* parent = new LEAGUE;
  parent->league_id = 4;
  parent->ghost_players = 1;
  db.world->leagues.add(parent);
  league()->parent_league_id = 4;
  fill(4, 16);
  make_game(false);
  game->sides[1].game_roster.remove_all();
  EXPECT_TRUE(check(false));
  EXPECT_EQ(code, ROSTER_TOO_FEW);
  EXPECT_EQ(ghost_calls, 1);

  fill(1, 0);  // a fifth pitcher: no ghosts needed
  ghost_calls = 0;
  EXPECT_TRUE(check(false));
  EXPECT_EQ(code, ROSTER_LEGAL);
  EXPECT_EQ(ghost_calls, 0);
}

TEST_F(RosterCheck, ShortTournamentRosterWithoutRepairs)
{
  league()->is_tournament = 1;
  fill(5, 9);
  EXPECT_FALSE(check(true));
  EXPECT_EQ(code, ROSTER_TOO_FEW);
  EXPECT_EQ(text(), "");
  EXPECT_TRUE(check(false));  // repairs: ghost players
  EXPECT_EQ(ghost_calls, 1);
}

// Active limits: spring training takes the larger of its own limit and the
// secondary limit; an affiliate's rehab players do not count; a limit below
// 15 is not enforced.
TEST_F(RosterCheck, ActiveLimitTable)
{
  struct ROW {
    const char* name;
    int type, active, secondary, spring, players, rehab;
    bool affiliate, legal;
  };
  const ROW rows[] = {
      {"spring limit 40 allows 40", GT_SPRING, 26, 40, 40, 40, 0, false, true},
      {"spring limit 40, 41 players", GT_SPRING, 26, 40, 40, 41, 0, false, false},
      {"regular season over the limit", GT_REGULAR, 25, 40, 0, 26, 0, false, false},
      {"affiliate with one on rehab", GT_REGULAR, 25, 40, 0, 26, 1, true, true},
      {"limit below 15", GT_REGULAR, 10, 0, 0, 12, 0, false, true},
      {"exhibition: no limit", GT_EXHIBITION, 25, 40, 0, 30, 0, false, true},
  };
  for (const ROW& row : rows) {
    SCOPED_TRACE(row.name);
    TEAM* t = team(1);
    std::fill(std::begin(t->active_roster), std::end(t->active_roster), 0);
    active_count = 0;
    created[1].clear();
    scheduled.game_type = static_cast<uint16>(row.type);
    LEAGUE* l = league();
    l->rules_active_roster_limit = static_cast<int16>(row.active);
    l->rules_secondary_roster_limit = static_cast<int16>(row.secondary);
    l->spring_limit = static_cast<int16>(row.spring);
    t->parent_team_id = row.affiliate ? 1 : 0;
    fill(10, row.players - 10);
    for (int i = 0; i < row.rehab; ++i)
      created[1][static_cast<size_t>(i)]->rehab_days = 5;
    EXPECT_EQ(check(true), row.legal);
    EXPECT_EQ(code, row.legal ? ROSTER_LEGAL : ROSTER_ACTIVE_TOO_MANY);
  }
}

TEST_F(RosterCheck, TooFewPlayers)
{
  fill(3, 5);
  EXPECT_FALSE(check(true));
  EXPECT_EQ(code, ROSTER_TOO_FEW);
  EXPECT_EQ(text(), "");
  // The repairs of the roster code cannot help here (they do nothing by
  // default): the active-roster message.
  EXPECT_FALSE(check(false));
  EXPECT_EQ(code, ROSTER_TOO_FEW);
  EXPECT_EQ(text(), "Homers has an illegal number of players on the active roster! (8)");
}

TEST_F(RosterCheck, ReserveRoster)
{
  league()->reserve_roster_limit = 2;
  fill(10, 10);
  for (int i = 0; i < 5; ++i)
    team(1)->roster[roster_count++] = make_player(1, 3)->id;  // not active
  EXPECT_FALSE(check(false));
  EXPECT_EQ(code, ROSTER_RESERVE_TOO_MANY);
  EXPECT_EQ(text(), "Homers has an illegal number of players on the reserve roster! (5/2)");
}

TEST_F(RosterCheck, ForeignPlayers)
{
  LEAGUE* l = league();
  l->rules_foreigner_hitter_limit = 2;
  l->rules_foreigner_pitcher_limit = 3;
  fill(10, 12);
  for (int i = 10; i < 13; ++i)
    foreign_ids.insert(created[1][static_cast<size_t>(i)]->id);
  EXPECT_FALSE(check(false));
  EXPECT_EQ(code, ROSTER_FOREIGN_TOO_MANY);
  EXPECT_EQ(text(), "Homers has an illegal number of foreign players on the active roster!(max hitters: 3/2) ");

  l->rules_foreigner_limit = 2;
  foreign_ids.insert(created[1][0]->id);  // one foreign pitcher: total 4 of 2
  EXPECT_FALSE(check(false));
  EXPECT_EQ(text(),
            "Homers has an illegal number of foreign players on the active roster!(total: 4/2) (max hitters: 3/2) ");
  scheduled.game_type = GT_SPRING;  // not checked in spring training
  EXPECT_TRUE(check(false));
}

TEST_F(RosterCheck, NoPitchers)
{
  fill(0, 9);
  EXPECT_FALSE(check(false));
  EXPECT_EQ(code, ROSTER_NO_PITCHER);
  EXPECT_EQ(text(), "Homers has no pitchers on the active roster!");
  // Pitchers by position but none with a pitching stamina: still illegal.
  for (PLAYER* p : created[1])
    p->position = 1;
  EXPECT_FALSE(check(true));
  EXPECT_EQ(code, ROSTER_NO_PITCHER);
}

// A roster move that sends the extra foreigner away lets the team play.
TEST_F(RosterCheck, ForeignRepairThatHelpsLetsTheTeamPlay)
{
  league()->rules_foreigner_hitter_limit = 2;
  fill(10, 12);
  for (int i = 10; i < 13; ++i)
    foreign_ids.insert(created[1][static_cast<size_t>(i)]->id);
  auto saved = ROSTER_CHECK_SERVICES::update_roster;
  ROSTER_CHECK_SERVICES::update_roster = [](TEAM*, int, int, int) { foreign_ids.erase(foreign_ids.begin()); };
  const bool ok = check(false);
  ROSTER_CHECK_SERVICES::update_roster = saved;
  EXPECT_TRUE(ok);
  EXPECT_EQ(code, ROSTER_LEGAL);
  EXPECT_TRUE(check(true));  // the two foreigners left are within the limit
}

// The game set-up's form writes what stays illegal into the game log.
TEST_F(RosterCheck, GameSideFormLogsTheMessage)
{
  fill(3, 5);
  make_game(false);
  EXPECT_FALSE(check_game_side_roster(game, 1));
  ASSERT_GT(game->game_texts.count, 0);
  EXPECT_STREQ(static_cast<RUFT_STRING*>(game->game_texts.get(game->game_texts.count - 1))->c_str(),
               "Homers has an illegal number of players on the active roster! (8)");
  EXPECT_FALSE(check_game_side_roster(game, 2));
}
