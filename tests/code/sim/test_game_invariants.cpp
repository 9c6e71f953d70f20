// Whole games with the whole engine, many seeds: every play conserves its
// runners and scores exactly the runners who crossed the plate; every plate
// appearance ends by a sound count; every finished game's books balance
// (runs, hits, errors, outs, putouts, PA = R + LOB + outs - placed runners,
// the pitchers of record); the same seed plays the same game pitch for
// pitch. VARO_INVARIANT_GAMES sets the number of games (default 1,500).
#include <chrono>
#include <cstdio>

#include "test_whole_games_support.h"

using namespace whole_games;

namespace {

int engine_reports = 0;
std::string first_report;
void count_report(const char* text)
{
  if (engine_reports++ == 0 && text)
    first_report = text;
}

void report_faults(const TALLY& t)
{
  for (const std::string& f : t.faults)
    ADD_FAILURE() << f;
  for (const auto& [kind, count] : t.fault_kinds)
    ADD_FAILURE() << count << " x " << kind;
  EXPECT_EQ(t.fault_count, 0) << t.fault_count << " faults in " << t.games << " games";
}

}  // namespace

class GameInvariantsTest : public WholeGameFixture {};

TEST_F(GameInvariantsTest, LongSeededRunKeepsEveryInvariant)
{
  const int games = game_count("VARO_INVARIANT_GAMES", 1500);
  TALLY tally;
  start_watching(&tally);
  engine_reports = 0;
  PLAY_HOOKS::report_error = count_report;
  const auto start = std::chrono::steady_clock::now();
  long runs = 0, innings = 0;
  for (int g = 0; g < games; ++g) {
    const uint32 seed = 1000u + static_cast<uint32>(g);
    GAME* game = new_game(seed);
    GAME_WATCH watch;
    play_watched(game, tally, watch);
    check_finished_game(game, tally, watch, true);
    runs += game->get_runs(0) + game->get_runs(1);
    innings += game->get_inning();
    delete game;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  stop_watching();
  PLAY_HOOKS::report_error = nullptr;
  printf("%d games in %.2f s: %ld pitches (%ld framed, %ld not), %ld plate appearances through the handlers, "
         "%ld half-innings, %ld walk-offs, %ld extra-inning games, %.2f runs per game, %.2f innings per game\n",
         games, seconds, tally.pitches, tally.plays_checked, tally.plays_unchecked, tally.plate_appearances,
         tally.half_innings, tally.walk_offs, tally.extra_innings, runs / static_cast<double>(games),
         innings / static_cast<double>(games));
  report_faults(tally);
  // The engine reported no inconsistency of its own.
  EXPECT_EQ(engine_reports, 0) << first_report;
  // The games were real games: walks on ball four, strikeouts on strike
  // three, two-strike fouls that kept plate appearances going, walk-offs.
  EXPECT_GT(tally.plate_appearances, games * 60L);
  EXPECT_GT(tally.walks_on_four, 0);
  EXPECT_GT(tally.strikeouts_on_three, 0);
  EXPECT_GT(tally.fouls_with_two_strikes, 0);
  EXPECT_GT(tally.walk_offs, 0);
  EXPECT_GT(tally.plays_checked, tally.pitches * 9 / 10);
}

TEST_F(GameInvariantsTest, SameSeedSameGamePitchForPitch)
{
  TALLY tally;
  start_watching(&tally);
  PLAY_HOOKS::report_error = count_report;
  for (uint32 seed : {7u, 4242u, 90001u}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::vector<SNAPSHOT> a, b;
    GAME_WATCH wa, wb;
    GAME* first = new_game(seed);
    play_watched(first, tally, wa, &a);
    const step_test::RESULT ra = result_of(first);
    const SIDE_TOTALS first_lines[2] = {side_totals(first, 0), side_totals(first, 1)};
    delete first;
    GAME* second = new_game(seed);
    play_watched(second, tally, wb, &b);
    EXPECT_TRUE(second->game_over);
    EXPECT_EQ(result_of(second), ra);
    for (int t = 0; t < 2; ++t) {
      const SIDE_TOTALS s = side_totals(second, t);
      EXPECT_EQ(s.pa, first_lines[t].pa);
      EXPECT_EQ(s.k, first_lines[t].k);
      EXPECT_EQ(s.bb, first_lines[t].bb);
      EXPECT_EQ(s.po, first_lines[t].po);
      EXPECT_EQ(s.thirds, first_lines[t].thirds);
    }
    delete second;
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
      ASSERT_EQ(a[i], b[i]) << "pitch " << i;
    // Another seed plays another game.
    EXPECT_GT(a.size(), 100u);
  }
  stop_watching();
  PLAY_HOOKS::report_error = nullptr;
  report_faults(tally);
}
