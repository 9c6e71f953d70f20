// The playoff tree from the qualification slots, the teams the slots stand
// for, and series creation with the choice of home field.
#include <gtest/gtest.h>

#include <vector>

#include "database.h"
#include "league.h"
#include "playoffs.h"
#include "scheduled_game.h"
#include "team.h"
#include "world.h"
#include "support/league_test_support.h"

namespace {

PLAYOFF_QUALIFIER_STRUCT division_winner(int div, int sl = 0)
{
  PLAYOFF_QUALIFIER_STRUCT q;
  q.sl = static_cast<uint8>(sl);
  q.div = static_cast<uint8>(div);
  q.pos = 1;
  q.bye = false;
  return q;
}

// Hand-made slots d0 .. d(n-1) (division winners; the higher division is the
// stronger slot) set up without a league.
void hand_tree(PLAYOFFS_STRUCT& p, int mode, int n)
{
  p.use_custom = true;
  p.seeding_mode = 0;
  p.play_off_mode = static_cast<uint8>(mode);
  for (int i = 0; i < n; ++i)
    p.qualifiers.push_back(division_winner(i));
  p.set_up_tree(nullptr);
}

// The division of a slot, -1 for a bye.
int div_of(const PLAYOFF_QUALIFIER_STRUCT& q) { return q.bye ? -1 : q.div; }

std::vector<std::pair<int, int>> pairings(const PLAYOFFS_STRUCT& p)
{
  std::vector<std::pair<int, int>> out;
  for (const PLAYOFF_MATCHUP& m : p.matchups)
    out.emplace_back(div_of(m.first), div_of(m.second));
  return out;
}

using PAIRS = std::vector<std::pair<int, int>>;

}  // namespace

TEST(PlayoffTree, BracketsFromHandMadeSlots)
{
  struct CASE {
    const char* name;
    int mode, slots, max_round;
    PAIRS pairs;
  };
  const CASE cases[] = {
      // Strength 1 is d7: 1-8, 4-5, 3-6, 2-7.
      {"eight, single elimination", PLAYOFF_MODE_WILDCARDS, 8, 3, {{0, 7}, {3, 4}, {2, 5}, {1, 6}}},
      // Two byes go to the two strongest slots.
      {"six, single elimination", PLAYOFF_MODE_WILDCARDS, 6, 3, {{-1, 5}, {1, 2}, {0, 3}, {-1, 4}}},
      {"two", PLAYOFF_MODE_DIVISION_WINNERS, 2, 1, {{1, 0}}},
      {"twelve, modified double elimination", PLAYOFF_MODE_MODIFIED_DOUBLE, 12, 0, {}},
      {"eight, double elimination", PLAYOFF_MODE_DOUBLE, 8, 4, {{0, 7}, {3, 4}, {2, 5}, {1, 6}}},
      // Three byes; the two weakest meet.
      {"five, ladder", PLAYOFF_MODE_LADDER, 5, 4, {{4, -1}, {3, -1}, {2, -1}, {1, 0}}},
      {"one", PLAYOFF_MODE_WILDCARDS, 1, 0, {}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    PLAYOFFS_STRUCT p;
    hand_tree(p, c.mode, c.slots);
    EXPECT_EQ(p.max_round, c.max_round);
    if (c.max_round > 0) {
      EXPECT_EQ(pairings(p), c.pairs);
    }
  }
}

TEST(PlayoffTree, RoundRobinPoolsGrowToFitAndDealInASnake)
{
  PLAYOFFS_STRUCT ten;
  ten.rr_pool_size = 4;
  ten.get_round(0)->best_of = 3;
  ten.get_round(0)->mode = 2;
  hand_tree(ten, PLAYOFF_MODE_ROUND_ROBIN, 10);
  EXPECT_EQ(ten.rr_pool_size, 5);
  EXPECT_EQ(ten.find_round(0)->best_of, 4);  // a single round robin of five
  EXPECT_GE(ten.find_round(0)->mode, 4);
  EXPECT_EQ(ten.max_round, 3);  // two pools, four go on
  EXPECT_EQ(ten.matchups.size(), 6u);

  // Four pools of four: by strength order d0 (weakest) .. d15 the pools are
  // {0, 7, 8, 15}, {1, 6, 9, 14}, {2, 5, 10, 13}, {3, 4, 11, 12}.
  PLAYOFFS_STRUCT sixteen;
  sixteen.rr_pool_size = 4;
  hand_tree(sixteen, PLAYOFF_MODE_ROUND_ROBIN, 16);
  EXPECT_EQ(sixteen.max_round, 4);
  EXPECT_EQ(pairings(sixteen), (PAIRS{{0, 7}, {8, 15}, {1, 6}, {9, 14}, {2, 5}, {10, 13}, {3, 4}, {11, 12}}));
}

// ---------------------------------------------------------------------------
// With a league: two sub-leagues, two divisions of three teams each.
//   sub-league 0: division 0 teams 1, 2, 3; division 1 teams 4, 5, 6
//   sub-league 1: division 0 teams 7, 8, 9; division 1 teams 10, 11, 12

class PlayoffLeagueTest : public ::testing::Test, public LEAGUE_TEST_WORLD {
 public:
  void SetUp() override
  {
    LEAGUE::clear_team_standings_marks();
    open(1, 10, 2030, 2, 2);
    for (int id = 1; id <= 12; ++id) {
      LEAGUE::set_team_lot_number(add_team((id - 1) / 6, ((id - 1) / 3) % 2), 19);
      record(id, 5, 5);
    }
  }
  void TearDown() override
  {
    close();
    LEAGUE::clear_team_standings_marks();
  }
  // The first scheduled game (its home team hosts the pattern's "h" games).
  const SCHEDULED_GAME* game(int i) const
  {
    return static_cast<const SCHEDULED_GAME*>(db->world->scheduled_games.get(i));
  }
};

TEST_F(PlayoffLeagueTest, SlotsResolveToTeamsByTheStandingsOrder)
{
  // Sub-league 0: 2 (8-2) leads division 0, 5 (7-3) division 1; the best of
  // the rest are 1 and 6 at .600, where 6's 6-4 beats 1's 3-2.
  record(2, 8, 2);
  record(5, 7, 3);
  record(1, 3, 2);
  record(6, 6, 4);
  record(3, 0, 10);
  record(4, 4, 6);
  PLAYOFFS_STRUCT& p = league->playoffs;
  p.play_off_mode = PLAYOFF_MODE_WILDCARDS;
  p.make_default_qualifiers(league, false);
  ASSERT_EQ(p.qualifiers.size(), 8u);

  EXPECT_EQ(league->get_division_team(0, 0, 1), team(2));
  EXPECT_EQ(league->get_division_team(0, 1, 1), team(5));
  EXPECT_EQ(league->get_division_team(0, 1, 3), team(4));
  EXPECT_EQ(league->get_division_team(0, 1, 4), nullptr);
  EXPECT_EQ(league->get_wildcard_team(0, 1), team(6));
  EXPECT_EQ(league->get_wildcard_team(0, 2), team(1));
  EXPECT_EQ(league->get_wildcard_team(0, 3), team(4));
  // Division winners are seeded before the wildcards.
  EXPECT_EQ(league->get_seeded_team(0, 1), team(2));
  EXPECT_EQ(league->get_seeded_team(0, 2), team(5));
  EXPECT_EQ(league->get_seeded_team(0, 3), team(6));
  EXPECT_EQ(league->get_seeded_team(0, 5), nullptr);
  EXPECT_EQ(get_standings_seed(league, team(1)), 4);
  EXPECT_EQ(get_standings_seed(league, team(3)), 255);
  EXPECT_EQ(get_standings_seed(nullptr, team(1)), 255);

  // Ranks: sub-league 0 first; inside it positions before wildcards.
  EXPECT_EQ(get_qualifier_rank(league, team(5)), 0);  // higher division first at equal position
  EXPECT_EQ(get_qualifier_rank(league, team(2)), 1);
  EXPECT_EQ(get_qualifier_rank(league, team(1)), 3);
  EXPECT_EQ(get_qualifier_rank(league, team(3)), 0);  // no slot
  EXPECT_EQ(get_qualifier_rank(nullptr, team(2)), 1);
}

TEST_F(PlayoffLeagueTest, TwoSubLeaguesGetABracketEach)
{
  PLAYOFFS_STRUCT& p = league->playoffs;
  p.play_off_mode = PLAYOFF_MODE_WILDCARDS;
  p.set_up_tree(league);
  EXPECT_EQ(p.seeding_mode, 1);
  EXPECT_EQ(p.max_round, 3);
  EXPECT_EQ(p.num_wild_cards, 2);
  ASSERT_EQ(p.matchups.size(), 4u);
  const int expected[4][3] = {{0, 4, 1}, {0, 3, 2}, {1, 4, 1}, {1, 3, 2}};  // sub-league, seeds
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(p.matchups[i].first.sl, expected[i][0]);
    EXPECT_EQ(p.matchups[i].second.sl, expected[i][0]);
    EXPECT_EQ(p.matchups[i].first.seed, expected[i][1]);
    EXPECT_EQ(p.matchups[i].second.seed, expected[i][2]);
  }

  // prepare keeps hand-made slots unless they are too few for the pairings.
  p.use_custom = true;
  p.qualifiers.clear();
  p.qualifiers.push_back(division_winner(0));
  p.qualifiers.push_back(division_winner(7));  // no such division: a wildcard
  p.matchups.clear();
  p.prepare(league, nullptr);
  ASSERT_EQ(p.qualifiers.size(), 2u);
  EXPECT_EQ(p.qualifiers[1].wcpos, 1);
  EXPECT_EQ(p.qualifiers[1].pos, 0);
  EXPECT_EQ(p.qualifiers[1].league_id, 1);
  EXPECT_EQ(p.max_round, 1);
}

TEST_F(PlayoffLeagueTest, ASeriesWithoutOpponentIsAWalkover)
{
  PLAYOFFS_STRUCT& p = league->playoffs;
  p.max_round = 2;
  p.get_round(0)->best_of = 5;
  PLAYOFF_FIXTURE* x = p.make_series(team(3), nullptr, league, nullptr, -1, false);
  ASSERT_NE(x, nullptr);
  EXPECT_TRUE(x->finished);
  EXPECT_EQ(x->winner, 3);
  EXPECT_EQ(x->result0, 3);
  EXPECT_EQ(x->result1, 0);
  EXPECT_EQ(team(3)->playoff_mark, 1);
  EXPECT_EQ(db->world->scheduled_games.count, 0);

  // Inserted at an index, before the walkover.
  PLAYOFF_FIXTURE* y = p.make_series(nullptr, team(9), league, nullptr, 0, false);
  EXPECT_EQ(p.get_fixture(0), y);
  EXPECT_EQ(y->winner, 9);
  EXPECT_EQ(y->result1, 3);
}

TEST_F(PlayoffLeagueTest, FinalHomeFieldAlternatesBetweenSubLeaguesByYear)
{
  struct CASE {
    int year;
    int host;
  };
  const CASE cases[] = {{1993, 1}, {1994, 7}, {1995, 7}, {1996, 1}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.year);
    db->world->current_date.set(10, 10, c.year);
    PLAYOFFS_STRUCT& p = league->playoffs;
    p.reset_progress();
    p.max_round = 1;
    p.alternate_home = true;
    p.make_series(team(1), team(7), league, nullptr, -1, false);
    const SCHEDULED_GAME* first = game(db->world->scheduled_games.count - 7);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->home_team, c.host);
    EXPECT_EQ(first->game_type, GT_PLAYOFF);
    EXPECT_TRUE(first->playoff_game);
  }
  // The all-star rule gives the final to the winning sub-league.
  PLAYOFFS_STRUCT& p = league->playoffs;
  p.alternate_home = false;
  p.allstar_winner_homefield = true;
  for (int winner : {0, 1}) {
    p.allstar_winner = static_cast<uint8>(winner);
    p.make_series(team(1), team(7), league, nullptr, -1, false);
    EXPECT_EQ(game(db->world->scheduled_games.count - 7)->home_team, winner == 1 ? 7 : 1);
  }
}

TEST_F(PlayoffLeagueTest, TheBetterSeedHostsWhicheverSideItIsGiven)
{
  record(2, 8, 2);
  record(5, 7, 3);
  PLAYOFFS_STRUCT& p = league->playoffs;
  p.play_off_mode = PLAYOFF_MODE_WILDCARDS;
  p.set_up_tree(league);
  ASSERT_EQ(p.seeding_mode, 1);
  ASSERT_TRUE(p.wc_seeded_last);
  for (bool swapped : {false, true}) {
    SCOPED_TRACE(swapped);
    const int before = db->world->scheduled_games.count;
    TEAM* a = swapped ? team(5) : team(2);
    TEAM* b = swapped ? team(2) : team(5);
    p.make_series(a, b, league, nullptr, -1, false);
    EXPECT_EQ(game(before)->home_team, 2);
  }
  // Double elimination: the second team hosts.
  p.play_off_mode = PLAYOFF_MODE_DOUBLE;
  const int before = db->world->scheduled_games.count;
  p.make_series(team(2), team(5), league, nullptr, -1, false);
  EXPECT_EQ(game(before)->home_team, 5);
}

TEST(PlayoffTree, AssociationPlayoffsTakeTheMemberLeaguesChampions)
{
  int placeholder = 0;
  auto* association = reinterpret_cast<ASSOCIATION*>(&placeholder);  // only handed to the hook
  PLAYOFFS_STRUCT::association_league_ids = [](ASSOCIATION*, std::vector<int32>* ids) {
    *ids = {4, 9, 11, 12};
  };
  PLAYOFFS_STRUCT p;
  p.prepare(nullptr, association);
  PLAYOFFS_STRUCT::association_league_ids = nullptr;
  ASSERT_EQ(p.qualifiers.size(), 4u);
  EXPECT_EQ(p.qualifiers[3].league_id, 12);
  EXPECT_EQ(p.max_round, 2);
  ASSERT_EQ(p.matchups.size(), 2u);
  EXPECT_FALSE(p.matchups[0].first.bye);
  EXPECT_FALSE(p.matchups[1].second.bye);

  // Without league or association nothing is set up.
  PLAYOFFS_STRUCT none;
  none.qualifier_mode = 2;
  none.prepare(nullptr, nullptr);
  EXPECT_EQ(none.max_round, 0);
  EXPECT_TRUE(none.matchups.empty());
}
