// Whole games with the whole engine and the lineup service's own game lines
// (no test stand-in): every player who played has his game lines, the
// books balance, and at the end of each game his season rows hold what his
// game lines held, the game counted once.
#include <map>

#include "game_end.h"
#include "ingame_manager.h"
#include "test_whole_games_support.h"

using namespace whole_games;

namespace {

// What one player's season rows should hold after the games.
struct EXPECTED {
  BASIC_BATTING_STATS* batting_row = nullptr;
  BASIC_PITCHING_STATS* pitching_row = nullptr;
  int batting_games = 0, pa = 0, h = 0, r = 0, bb = 0;
  int pitching_games = 0, starts = 0, relief = 0, thirds = 0, k = 0, er = 0;
};

class GameLinesOpenTest : public AverageLeagueFixture {
 protected:
  void SetUp() override
  {
    AverageLeagueFixture::SetUp();
    LINEUP_SERVICES::open_game_line = saved_open;  // the service's own
  }
};

TEST_F(GameLinesOpenTest, PlayersWhoPlayedHaveTheirLinesAndSeasonRows)
{
  TALLY tally;
  start_watching(&tally);
  std::map<PLAYER*, EXPECTED> expected;
  for (uint32 seed : {11u, 2024u, 31337u, 777u, 90210u}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    GAME* game = new_game(seed);
    const int32 game_id = game->scheduled_game->game_id;
    GAME_WATCH watch;
    play_watched(game, tally, watch);
    ASSERT_TRUE(game->game_over);
    check_finished_game(game, tally, watch, true);

    for (int t = 0; t < 2; ++t) {
      const GAME_SIDE& side = game->sides[t];
      int box_pa = 0;
      for (int i = 0; i < side.game_roster.count; ++i) {
        auto* p = static_cast<PLAYER*>(side.game_roster.get(i));
        const GAME_PLAYER_STATE* st = p ? game->find_player_state(p) : nullptr;
        if (!st || !st->game_flags[GAME_FLAG_USED_IN_GAME])
          continue;
        SCOPED_TRACE(testing::Message() << "player " << p->id);
        const bool pitched = game->pitchers_used[t].index_of(p) >= 0;
        EXPECTED& e = expected[p];
        if (pitched) {
          const BASIC_PITCHING_STATS* line = p->current_game_pitching_line;
          ASSERT_NE(line, nullptr);
          EXPECT_EQ(line->game_id, game_id);
          EXPECT_EQ(line->g, 1);
          ASSERT_NE(p->open_pitching_row, nullptr);
          EXPECT_TRUE(e.pitching_row == nullptr || e.pitching_row == p->open_pitching_row);
          e.pitching_row = p->open_pitching_row;
          ++e.pitching_games;
          e.starts += line->gs;
          e.relief += line->ra;
          EXPECT_EQ(line->gs + line->ra, 1);
          e.thirds += line->ip * 3 + line->ipf;
          e.k += line->k;
          e.er += line->er;
        }
        // Everybody used but a pitcher who never came to bat has a batting
        // line; everybody on the field a fielding line.
        const BASIC_BATTING_STATS* line = p->current_game_batting_line;
        if (!pitched || st->plate_appearances > 0) {
          ASSERT_NE(line, nullptr);
          EXPECT_EQ(line->game_id, game_id);
        }
        if (line && line->game_id == game_id) {
          ASSERT_NE(p->open_batting_row, nullptr);
          EXPECT_TRUE(e.batting_row == nullptr || e.batting_row == p->open_batting_row);
          e.batting_row = p->open_batting_row;
          ++e.batting_games;
          e.pa += line->pa;
          e.h += line->h;
          e.r += line->r;
          e.bb += line->bb;
          box_pa += line->pa;
        }
        if (st->game_position >= 1 && st->game_position <= 9) {
          EXPECT_TRUE(p->current_game_fielding_line);
        }
      }
      EXPECT_EQ(box_pa, side_totals(game, t).pa);
      EXPECT_GT(box_pa, 25);
    }
    end_game(game);
    for (auto& [p, e] : expected) {
      EXPECT_EQ(p->open_batting_row, nullptr);
      EXPECT_FALSE(p->current_game_fielding_line);
    }
    delete game;
  }
  stop_watching();
  for (const std::string& f : tally.faults)
    ADD_FAILURE() << f;
  EXPECT_EQ(tally.fault_count, 0);

  // The season rows: each game counted once, the game lines' counts added.
  int batters = 0, pitchers = 0;
  for (const auto& [p, e] : expected) {
    SCOPED_TRACE(testing::Message() << "player " << p->id);
    if (e.batting_row) {
      ++batters;
      EXPECT_EQ(e.batting_row->split_id, 1);
      EXPECT_EQ(e.batting_row->g, e.batting_games);
      EXPECT_EQ(e.batting_row->pa, e.pa);
      EXPECT_EQ(e.batting_row->h, e.h);
      EXPECT_EQ(e.batting_row->r, e.r);
      EXPECT_EQ(e.batting_row->bb, e.bb);
    }
    if (e.pitching_row) {
      ++pitchers;
      EXPECT_EQ(e.pitching_row->g, e.pitching_games);
      EXPECT_EQ(e.pitching_row->gs, e.starts);
      EXPECT_EQ(e.pitching_row->ra, e.relief);
      EXPECT_EQ(e.pitching_row->ip * 3 + e.pitching_row->ipf, e.thirds);
      EXPECT_EQ(e.pitching_row->k, e.k);
      EXPECT_EQ(e.pitching_row->er, e.er);
    }
  }
  EXPECT_GE(batters, 18);
  EXPECT_GE(pitchers, 2);
}

}  // namespace
