// Whole seeded games: every pitcher's pitches are counted once, and the game
// line, the count the season rows take from it and the wear after the game
// all show the pitches he threw.
#include <map>

#include "team_results.h"
#include "test_whole_games_support.h"

namespace {

std::map<const PLAYER*, int> thrown;
void (*inner_throw)(GAME*) = nullptr;

int pitches_made(GAME* game)
{
  return game->get_pitches_this_pa()->count() + (game->pitches.has_current ? 1 : 0);
}

// Counts the pitch records each throw makes (an automatic walk makes none).
void counting_throw(GAME* game)
{
  const PLAYER* pitcher = game->pitcher;
  const int before = pitches_made(game);
  inner_throw(game);
  if (pitches_made(game) > before)
    ++thrown[pitcher];
}

}  // namespace

class PitchCountsTest : public AverageLeagueFixture {};

TEST_F(PitchCountsTest, LinesCountsAndWearShowThePitchesThrown)
{
  db.world->position_player_fatigue = 0;  // the wear is the pitches alone
  inner_throw = PLAY_HOOKS::throw_pitch ? PLAY_HOOKS::throw_pitch : [](GAME* game) { game->throw_pitch(); };
  PLAY_HOOKS::throw_pitch = counting_throw;
  int pitchers_checked = 0;
  for (uint32 seed = 7100; seed < 7112; ++seed) {
    SCOPED_TRACE(seed);
    thrown.clear();
    GAME* game = new_game(seed);
    for (int guard = 0; !game->game_over && guard < 40000; ++guard)
      GAME::step(game, 0);
    ASSERT_TRUE(game->game_over);
    ASSERT_TRUE(game->credits_done);
    int total = 0;
    for (int side = 0; side < 2; ++side) {
      for (int i = 0; i < game->pitchers_used[side].count; ++i) {
        auto* p = static_cast<PLAYER*>(game->pitchers_used[side].get(i));
        const int n = thrown[p];
        ASSERT_NE(p->current_game_pitching_line, nullptr);
        EXPECT_EQ(game->find_player_state(p)->pitch_count, n) << p->id;
        EXPECT_EQ(p->current_game_pitching_line->pi, n) << p->id;
        // The season rows take the line less what the play events gave them.
        EXPECT_EQ(p->game_events_pitching.pi, 0) << p->id;
        EXPECT_EQ(p->fatigue_points, n) << p->id;
        total += n;
        ++pitchers_checked;
      }
    }
    EXPECT_GT(total, 150);
    delete game;
  }
  PLAY_HOOKS::throw_pitch = inner_throw;
  EXPECT_GT(pitchers_checked, 24);
}
