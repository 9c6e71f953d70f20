// Game lineups: choice (standard, daily, historical), preparation (removals,
// depth-chart starts, open positions, defence) and legality for full and
// thin rosters.
#include "test_game_lineups_fixture.h"

#include <cstdio>

#include "league_records.h"

namespace {

struct ROSTER_CASE {
  const char* name;
  int starters, relievers, fielders;
  bool dh;
};

class LegalLineupTest : public LineupFixture, public testing::WithParamInterface<ROSTER_CASE> {};

}  // namespace

// Every constructed roster ends with nine batters, each position once, the
// DH as the game says and the starter in place; short rosters are filled
// with temporary players.
TEST_P(LegalLineupTest, LineupIsLegal)
{
  const ROSTER_CASE& c = GetParam();
  make_roster(0, c.starters, c.relievers, c.fielders);
  make_roster(1, 5, 7, 13);
  make_game(c.dh);
  set_up_side(1);
  set_up_side(0);
  EXPECT_EQ(lineup_fault(0), "");
  EXPECT_EQ(lineup_fault(1), "");
  EXPECT_EQ(game->dh_in_use[0] != 0, c.dh);
}

INSTANTIATE_TEST_SUITE_P(Rosters, LegalLineupTest,
                         testing::Values(ROSTER_CASE{"full", 5, 7, 13, false}, ROSTER_CASE{"full_dh", 5, 7, 13, true},
                                         ROSTER_CASE{"eight_fielders", 1, 0, 8, false},
                                         ROSTER_CASE{"eight_fielders_dh", 1, 0, 8, true},
                                         ROSTER_CASE{"three_fielders", 1, 1, 3, false},
                                         ROSTER_CASE{"no_fielders_dh", 2, 0, 0, true},
                                         ROSTER_CASE{"no_pitchers", 0, 0, 10, false},
                                         ROSTER_CASE{"no_pitchers_dh", 0, 0, 12, true}),
                         [](const testing::TestParamInfo<ROSTER_CASE>& info) { return std::string(info.param.name); });

// An injured regular leaves; a rated bench shortstop takes his place, and
// without one the wider search still never brings the injured man back.
TEST_F(LineupFixture, InjuredRegularIsReplacedAndNeverReturns)
{
  for (int fielders : {14, 12}) {
    SCOPED_TRACE(fielders);
    created[0].clear();
    make_roster(0, 5, 2, fielders);
    if (created[1].empty())
      make_roster(1, 5, 2, 12);
    PLAYER* shortstop = db.get_player_by_id(team(0)->lineups[0].spots[4].player_id);
    ASSERT_EQ(shortstop->position, 6);
    shortstop->injuries.add(new PLAYER_INJURY);
    make_game(false);
    set_up_side(0);
    EXPECT_EQ(lineup_fault(0), "");
    EXPECT_FALSE(game->is_in_batting_order(0, shortstop->id));
    PLAYER* new_ss = game->sides[0].defense_by_position[6];
    ASSERT_NE(new_ss, nullptr);
    if (fielders == 14) {
      EXPECT_EQ(new_ss, created[0][7 + 12]);
    }
  }
}

TEST_F(LineupFixture, CheckOnlyRemovesWithoutFilling)
{
  make_roster(0, 5, 2, 12);
  make_roster(1, 5, 2, 12);
  PLAYER* catcher = db.get_player_by_id(team(0)->lineups[0].spots[0].player_id);
  catcher->is_suspended = 1;
  make_game(false);
  game->check_starting_pitcher(0, true);
  game->select_game_lineup(0);
  game->prepare_lineup(0, true, false);
  EXPECT_EQ(game->sides[0].batting_order[0].player_id, 0);
  EXPECT_EQ(game->first_open_position(0), 2);
}

// ---- Daily lineups

class DailyLineupFixture : public LineupFixture {
 protected:
  void SetUp() override
  {
    LineupFixture::SetUp();
    make_roster(0, 5, 2, 13);
    make_roster(1, 5, 2, 13);
    team(0)->use_daily_lineups = 1;
  }
  // A daily lineup vs right-handers from the standard DH lineup.
  DAILY_LINEUP& daily()
  {
    DAILY_LINEUP& d = team(0)->daily_lineups[scheduled.game_id];
    d.flag_a = 1;
    d.lineup_a = team(0)->lineups[2];
    return d;
  }
};

TEST_F(DailyLineupFixture, UsableDailyLineupIsTaken)
{
  DAILY_LINEUP& d = daily();
  std::swap(d.lineup_a.spots[0], d.lineup_a.spots[3]);
  make_game(true);
  game->check_starting_pitcher(0, true);
  game->select_game_lineup(0);
  EXPECT_EQ(game->daily_lineup_used[0], 1);
  EXPECT_EQ(game->sides[0].batting_order[0].player_id, d.lineup_a.spots[0].player_id);
}

TEST_F(DailyLineupFixture, UnusableDailyLineupsFallBackToStandard)
{
  struct CASE {
    const char* name;
    bool dh;
    int empties;
  } cases[] = {{"four empty entries", true, 4}, {"DH in a game without DH", false, 0}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    DAILY_LINEUP& d = daily();
    for (int i = 0; i < c.empties; ++i)
      d.lineup_a.spots[i] = LINEUP_SPOT();
    make_game(c.dh);
    game->check_starting_pitcher(0, true);
    game->select_game_lineup(0);
    EXPECT_EQ(game->daily_lineup_used[0], 0);
    EXPECT_EQ(game->sides[0].batting_order[0].player_id, team(0)->lineups[c.dh ? 2 : 0].spots[0].player_id);
  }
}

TEST_F(DailyLineupFixture, FullDailyLineupWithoutDhEmptiesLastSlotWithoutPosition)
{
  DAILY_LINEUP& d = daily();
  d.lineup_a = team(0)->lineups[0];
  d.lineup_a.spots[8].player_id = created[0][7 + 8]->id;  // a ninth fielder, no position
  d.lineup_a.spots[8].position = 0;
  std::swap(d.lineup_a.spots[8], d.lineup_a.spots[5]);
  make_game(false);
  game->check_starting_pitcher(0, true);
  game->select_game_lineup(0);
  EXPECT_EQ(game->pitcher_batting_slot[0], 5);
  EXPECT_EQ(game->sides[0].batting_order[5].player_id, 0);
}

// ---- Depth-chart starts

class DepthChartFixture : public LineupFixture {
 protected:
  void SetUp() override
  {
    LineupFixture::SetUp();
    make_roster(0, 5, 2, 10);  // fielders 9 and 10 are a spare catcher and first baseman
    make_roster(1, 5, 2, 10);
    catcher = db.get_player_by_id(team(0)->lineups[0].spots[0].player_id);
    backup = created[0][7 + 8];
    ASSERT_EQ(backup->position, 2);
    DEPTH_CHART_ENTRY& c = team(0)->depth_charts[0][2];
    c.starter_id = catcher->id;
    c.slots[0].player_id = backup->id;
    c.slots[0].value = 3;
  }
  PLAYER* catcher = nullptr;
  PLAYER* backup = nullptr;
};

TEST_F(DepthChartFixture, TiredRegularGivesWayToUtility)
{
  make_game(false);
  state(catcher)->condition_now = 80;
  set_up_side(0);
  EXPECT_EQ(game->sides[0].defense_by_position[2], backup);
  EXPECT_EQ(lineup_fault(0), "");
}

// The catcher's utility is the regular first baseman: he moves behind the
// plate and the first baseman's own utility takes the catcher's slot at first.
TEST_F(DepthChartFixture, UtilityInTheOrderMovesAndHisUtilityStarts)
{
  PLAYER* first = db.get_player_by_id(team(0)->lineups[0].spots[1].player_id);
  PLAYER* bench_first = created[0][7 + 9];
  ASSERT_EQ(first->position, 3);
  ASSERT_EQ(bench_first->position, 3);
  first->value.defensive_value[2] = 120;
  DEPTH_CHART_ENTRY& c = team(0)->depth_charts[0][2];
  c.slots[0] = {first->id, 1};
  DEPTH_CHART_ENTRY& f = team(0)->depth_charts[0][3];
  f.starter_id = first->id;
  f.slots[0] = {bench_first->id, 2};
  make_game(false);
  state(catcher)->condition_now = 80;
  set_up_side(0);
  EXPECT_EQ(lineup_fault(0), "");
  EXPECT_EQ(game->sides[0].defense_by_position[2], first);
  EXPECT_EQ(game->sides[0].defense_by_position[3], bench_first);
  EXPECT_FALSE(game->is_in_batting_order(0, catcher->id));
  EXPECT_EQ(state(first)->moved_in_change, 1);
}

TEST_F(DepthChartFixture, CatcherOfFirstGameOfDoubleheaderRestsInSecond)
{
  static int32 caught_today = 0;
  caught_today = catcher->id;
  auto saved = LINEUP_SERVICES::last_played;
  LINEUP_SERVICES::last_played = [](const PLAYER* p, int position, CALENDAR_DATE* date) {
    if (p->id != caught_today || position != 2)
      return false;
    date->set(10, 6, 2026);
    return true;
  };
  team(0)->add_game_result(GAME_RESULT());
  for (bool doubleheader : {false, true}) {
    SCOPED_TRACE(doubleheader);
    caught_today = doubleheader ? catcher->id : 0;
    make_game(false);
    game->importance[0] = 1;  // a rested regular is not due by fatigue
    set_up_side(0);
    EXPECT_EQ(game->sides[0].defense_by_position[2], doubleheader ? backup : catcher);
  }
  LINEUP_SERVICES::last_played = saved;
}

TEST_F(DepthChartFixture, UtilityStartsByRotation)
{
  struct CASE {
    int type, starts, games_played;
    bool starts_today;
  } cases[] = {
      {GT_REGULAR, 1, 5, false},     // fewer than two: never by rotation
      {GT_EXHIBITION, 3, 2, true},   // third game
      {GT_EXHIBITION, 3, 5, true},   // sixth
      {GT_EXHIBITION, 3, 8, true},   // ninth
      {GT_EXHIBITION, 3, 3, false},
      {GT_EXHIBITION, 3, 0, false},
      {GT_REGULAR, 3, 0, false},     // a regular season not begun
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.starts << " " << c.games_played);
    team(0)->clear_game_results(0);
    for (int i = 0; i < c.games_played; ++i)
      team(0)->add_game_result(GAME_RESULT());
    scheduled.game_type = static_cast<uint16>(c.type);
    make_game(false);
    EXPECT_EQ(game->utility_starts_today(0, backup, 2, c.starts, catcher, nullptr), c.starts_today);
  }
}

// ---- Historical lineups

TEST_F(LineupFixture, HistoricalLineupBringsRealPlayers)
{
  make_roster(0, 5, 2, 9);
  make_roster(1, 5, 2, 9);
  // A free agent who played in the real game.
  auto* stranger = new PLAYER;
  db.add_player(stranger);
  stranger->position = 4;
  stranger->historical_id = "realguy";
  LEAGUE_HISTORICAL_LINEUP real;
  for (int i = 0; i < 8; ++i) {
    PLAYER* p = created[0][7 + i];
    char key[8];
    std::snprintf(key, sizeof key, "h%d", i);
    p->historical_id = key;
    real.lineup_1_players[i] = p->historical_id;
    real.lineup_1_positions[i] = p->position;
  }
  real.lineup_1_players[2] = "realguy";  // in place of the second baseman
  real.lineup_1_positions[2] = 4;
  real.lineup_1_players[8] = RUFT_STRING("");
  make_game(false);
  game->historical_game = &real;
  game->sides[0].defense_by_position[1] = created[0][0];
  EXPECT_TRUE(game->check_starting_pitcher(0, true));
  game->select_game_lineup(0);
  EXPECT_EQ(stranger->team_id, team(0)->team_id);
  EXPECT_EQ(game->sides[0].batting_order[2].player_id, stranger->id);
  EXPECT_EQ(game->sides[0].batting_order[2].position, 4);
  EXPECT_EQ(team(0)->lineups[0].spots[2].player_id, stranger->id);
  game->historical_game = nullptr;
}

TEST_F(LineupFixture, AssignRealLineupsMovesPlayersBetweenTeams)
{
  static std::vector<std::string> texts;
  texts.clear();
  auto saved_tx = LINEUP_SERVICES::team_transaction;
  auto saved_sign = LINEUP_SERVICES::sign_player;
  LINEUP_SERVICES::team_transaction = [](TEAM* t, const char* text) {
    char line[200];
    std::snprintf(line, sizeof line, "%s: %s", t->name.c_str(), text);
    texts.emplace_back(line);
  };
  auto* farm = new TEAM("Farm");
  db.add_team(farm, false);
  farm->team_id = 3;
  farm->parent_team_id = 1;
  auto* p = new PLAYER;
  db.add_player(p);
  p->set_first_name("Al");
  p->team_id = 3;
  make_game(false);
  EXPECT_TRUE(game->assign_real_lineups(p, 0));  // same organisation
  EXPECT_EQ(p->team_id, 1);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("Visitors: Added"), std::string::npos);
  EXPECT_NE(texts[0].find("(Historical Lineup)"), std::string::npos);

  texts.clear();
  EXPECT_TRUE(game->assign_real_lineups(p, 1));  // another organisation
  EXPECT_EQ(p->team_id, 2);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].rfind("Visitors: Lost", 0), 0u);

  LINEUP_SERVICES::sign_player = [](TEAM*, PLAYER*) { return false; };
  EXPECT_FALSE(game->assign_real_lineups(p, 0));
  EXPECT_FALSE(game->assign_real_lineups(nullptr, 0));
  LINEUP_SERVICES::team_transaction = saved_tx;
  LINEUP_SERVICES::sign_player = saved_sign;
}

// ---- Batting order of newcomers

// A bench third baseman whose own spot is second pushes the regulars there
// down to the slot the injured man left; at the top, a regular with a far
// better leadoff value moves up and the newcomer bats in his place.
TEST_F(LineupFixture, NewcomersAreSlottedIntoTheOrder)
{
  struct CASE {
    const char* name;
    int injured_slot;  // 0-based slot of the standard lineup
    int own_spot;      // the newcomer's lineup spot (1-9; 0 none)
    int leadoff_slot;  // a regular with a high leadoff value (-1 none)
  } cases[] = {{"push down", 3, 2, -1}, {"leadoff moves up", 0, 0, 5}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    created[0].clear();
    created[1].clear();
    make_roster(0, 5, 0, 16);  // bench: one more at every position
    make_roster(1, 5, 0, 9);
    const LINEUP before = team(0)->lineups[0];
    PLAYER* hurt = db.get_player_by_id(before.spots[c.injured_slot].player_id);
    hurt->injuries.add(new PLAYER_INJURY);
    PLAYER* bench = created[0][5 + 8 + c.injured_slot];
    ASSERT_EQ(bench->position, hurt->position);
    bench->value.overall_value = 3000;  // the one picked for the position
    find_player_strategy(bench, 1)->strategy_lineup_vs_rhp = static_cast<uint8>(c.own_spot);
    if (c.leadoff_slot >= 0)
      db.get_player_by_id(before.spots[c.leadoff_slot].player_id)->value.leadoff_value_vsr = 900;
    make_game(false);
    set_up_side(0);
    ASSERT_EQ(lineup_fault(0), "");
    const GAME_LINEUP_SLOT* order = game->sides[0].batting_order;
    if (c.leadoff_slot < 0) {
      EXPECT_EQ(order[1].player_id, bench->id);
      EXPECT_EQ(order[2].player_id, before.spots[1].player_id);
      EXPECT_EQ(order[3].player_id, before.spots[2].player_id);
    } else {
      EXPECT_EQ(order[0].player_id, before.spots[c.leadoff_slot].player_id);
      EXPECT_EQ(order[c.leadoff_slot].player_id, bench->id);
    }
  }
}
