// Whole games with the whole engine, many seeds: every play conserves its
// runners and scores exactly the runners who crossed the plate; every plate
// appearance ends by a sound count; every finished game's books balance
// (runs, hits, errors, outs, putouts, PA = R + LOB + outs - placed runners,
// the pitchers of record); the same seed plays the same game pitch for
// pitch. VARO_INVARIANT_GAMES sets the number of games (default 3,000).
#include <chrono>
#include <cstdio>
#include <string>
#include <utility>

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

class GameInvariantsTest : public AverageLeagueFixture {};

TEST_F(GameInvariantsTest, LongSeededRunKeepsEveryInvariant)
{
  const int games = game_count("VARO_INVARIANT_GAMES", 3000);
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

// The mends the long run called for, each on a staged situation: the game
// of a seed stepped to its first pitch, then the situation set by hand.
class PlayBookkeepingTest : public AverageLeagueFixture {
 protected:
  GAME* at_first_pitch(uint32 seed)
  {
    GAME* game = new_game(seed);
    GAME::step(game, STEP_OFFENSE);
    EXPECT_EQ(game->step_state, STEP_PITCH);
    return game;
  }
  // Home players 2..4 of team 2's batting order as runners.
  PLAYER* home_player(GAME* game, int slot) { return game->lookup_player(game->sides[1].batting_order[slot].player_id); }
};

TEST_F(PlayBookkeepingTest, BatterReachingOnAForceForTheThirdOutIsLeftOnBase)
{
  GAME* game = at_first_pitch(5);
  PLAYER* batter = game->batter;
  ASSERT_NE(batter, nullptr);
  // The runner from first was forced at second for the third out.
  game->runners[0] = nullptr;
  game->outs = 3;
  game->put_batter_on_base(0);
  EXPECT_EQ(game->runners[0], batter);
  EXPECT_EQ(game->scoring_runners.count, 0);
  EXPECT_TRUE(game->pa_over);
  delete game;
}

TEST_F(PlayBookkeepingTest, WalkOffWithTheBasesLoadedLosesNobody)
{
  struct CASE {
    const char* name;
    bool walk;  // else a single's batter placed at first after the winning run scored
  };
  for (const CASE& c : {CASE{"walk", true}, CASE{"batter to first", false}}) {
    SCOPED_TRACE(c.name);
    GAME* game = at_first_pitch(9);
    // Bottom of the 9th, tied, the bases loaded with home players.
    scheduled.innings = 9;
    game->batting_team = 1;
    game->fielding_team = 0;
    game->batter = home_player(game, 0);
    PLAYER* on[3] = {home_player(game, 1), home_player(game, 2), home_player(game, 3)};
    for (int b = 0; b < 3; ++b)
      game->runners[b] = on[b];
    if (c.walk) {
      game->award_walk(false, true);
    } else {
      game->advance_runner(2, 1);  // the winning run scores; the others stop
      game->put_batter_on_base(0);
    }
    ASSERT_EQ(game->scoring_runners.count, 1);
    EXPECT_EQ(game->scoring_runners.get(0), on[2]);
    // The batter took first and forced the two runners ahead of him on.
    EXPECT_EQ(game->runners[0], game->batter);
    EXPECT_EQ(game->runners[1], on[0]);
    EXPECT_EQ(game->runners[2], on[1]);
    delete game;
  }
}

namespace {
int sure_pickoff(const char* key) { return std::string(key) == "GAME_PICKOFF_SUCCESS" ? 100000 : 0; }
}  // namespace

TEST_F(PlayBookkeepingTest, PickoffCreditsThePitchersAssistAndTheCoversPutout)
{
  struct CASE {
    int base;
    int cover;  // -1: the second-base cover of the alignment (4 or 6)
  };
  for (const CASE& c : {CASE{0, 3}, CASE{1, -1}, CASE{2, 5}}) {
    SCOPED_TRACE(testing::Message() << "base " << c.base);
    GAME* game = at_first_pitch(21);
    PLAYER* runner = game->lookup_player(game->sides[0].batting_order[8].player_id);
    game->runners[c.base] = runner;
    game->holding_runner = 1;
    game->defense_order = DEFENSE_PICKOFF_FIRST + c.base;
    auto* saved = GAME_STEP_SERVICES::engine_setting;
    GAME_STEP_SERVICES::engine_setting = sure_pickoff;
    auto fielding = [&](int position) {
      GAME_PLAYER_STATE* st = game->find_player_state(game->get_fielder(position));
      const BASIC_FIELDING_STATS* line = st ? st->get_game_fielding(true) : nullptr;
      return line ? std::make_pair(static_cast<int>(line->po), static_cast<int>(line->a)) : std::make_pair(-1, -1);
    };
    const auto pitcher_before = fielding(1);
    int po_before = 0;
    for (int p = 3; p <= 6; ++p)
      po_before += fielding(p).first;
    GAME::step(game, STEP_PITCH);
    GAME_STEP_SERVICES::engine_setting = saved;
    EXPECT_EQ(game->outs, 1);
    EXPECT_EQ(game->runners[c.base], nullptr);
    EXPECT_EQ(fielding(1).second, pitcher_before.second + 1);
    int po_after = 0;
    for (int p = 3; p <= 6; ++p)
      po_after += fielding(p).first;
    EXPECT_EQ(po_after, po_before + 1);
    if (c.cover > 0) {
      EXPECT_EQ(fielding(c.cover).first, 1);
    }
    delete game;
  }
}
