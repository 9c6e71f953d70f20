// A batter's and a pitcher's line of the game in words, and the pitcher's
// game score.
#include "test_records_fixture.h"
#include "thread_pool.h"

namespace {

using namespace records_test;

class GameLinesTest : public RecordsFixture {
 protected:
  // Dates are written only while a worker pool exists.
  void SetUp() override
  {
    RecordsFixture::SetUp();
    saved_pool = global_thread_pool;
    global_thread_pool = &pool;
  }
  void TearDown() override
  {
    global_thread_pool = saved_pool;
    RecordsFixture::TearDown();
  }
  THREAD_POOL pool;
  THREAD_POOL* saved_pool = nullptr;
};

struct BATTER_CASE {
  const char* name;
  BASIC_BATTING_STATS line;
  bool dated;
  const char* text;
};

TEST_F(GameLinesTest, BatterLines)
{
  const BATTER_CASE cases[] = {
      {"hitless", line_of(4, 0, 0, 0, 0, 0, 0, 0, 0, 0), false, "<Al Ace:player#1>, 0 for 4 vs. the <Denver:team#2>"},
      {"one of each: no counts", line_of(5, 3, 1, 0, 1, 2, 4, 0, 1, 0), false,
       "<Al Ace:player#1>, 3 for 5, 2B, HR, 4 RBI, 2 R, BB vs. the <Denver:team#2>"},
      {"two of each: counts with a space, home runs without", line_of(5, 5, 2, 2, 2, 2, 2, 2, 2, 0), false,
       "<Al Ace:player#1>, 5 for 5, 2 2B, 2 3B, 2HR, 2 RBI, 2 R, 2 SB, 2 BB vs. the <Denver:team#2>"},
      {"one stolen base, one triple", line_of(3, 1, 0, 1, 0, 0, 0, 1, 0, 0), false,
       "<Al Ace:player#1>, 1 for 3, 3B, SB vs. the <Denver:team#2>"},
      {"dated: no name, the date behind", line_of(4, 2, 0, 0, 0, 0, 0, 0, 0, 0), true,
       "2 for 4 vs. the <Denver:team#2> on May 1st, 2023."},
  };
  for (const BATTER_CASE& c : cases) {
    SCOPED_TRACE(c.name);
    batting(1) = c.line;
    EXPECT_STREQ(make_batter_game_line(player(1), db.get_team(2), c.dated)->c_str(), c.text);
  }
}

TEST_F(GameLinesTest, PitcherLinesAndGameScore)
{
  BASIC_PITCHING_STATS& line = pitching(6);
  line.ip = 6;
  line.ipf = 2;
  line.ha = 5;
  line.r = 3;
  line.er = 2;
  line.bb = 2;
  line.k = 7;
  line.pi = 101;
  EXPECT_STREQ(make_pitcher_game_line(player(6), db.get_team(1), false, false)->c_str(),
               "<Fay Fox:player#6>, 6.2 IP, 5 HA, 3 R, 2 BB, 7 K, 101 pitches vs. the <Boston:team#1>");
  // The game's own count, given while the game is still open, is the one shown.
  EXPECT_STREQ(make_pitcher_game_line(player(6), db.get_team(1), false, false, 87)->c_str(),
               "<Fay Fox:player#6>, 6.2 IP, 5 HA, 3 R, 2 BB, 7 K, 87 pitches vs. the <Boston:team#1>");
  EXPECT_STREQ(make_pitcher_game_line(player(6), db.get_team(1), true, true)->c_str(),
               "59 game score vs. the <Boston:team#1> on May 1st, 2023.");

  struct SCORE_CASE {
    int ip, ipf, ha, r, er, bb, k, score;
  } scores[] = {
      {4, 0, 5, 3, 2, 2, 3, 43},   // 42 + 12 + 8 + 3 - 2 - 10 - 6 - 4
      {9, 0, 0, 0, 0, 0, 27, 114},
      {0, 1, 6, 6, 6, 2, 0, 5},    // a short, bad start
      {0, 0, 8, 9, 9, 3, 0, -13},   // below zero is kept
  };
  for (const SCORE_CASE& s : scores)
    EXPECT_EQ(pitcher_game_score(s.ip, s.ipf, s.ha, s.r, s.er, s.bb, s.k), s.score);
}

TEST_F(GameLinesTest, MissingGameLinesReadAsZero)
{
  EXPECT_STREQ(make_batter_game_line(player(3), db.get_team(2), false)->c_str(),
               "<Cy Cole:player#3>, 0 for 0 vs. the <Denver:team#2>");
  EXPECT_STREQ(make_pitcher_game_line(player(7), nullptr, false, true)->c_str(), "<Gus Gray:player#7>, 42 game score vs. the ");
}

}  // namespace
