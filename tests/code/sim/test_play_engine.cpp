// The pitch and play engine in whole games: the plain engine (the plain
// pitches, result rates and handlers) and the whole installed engine. The
// same seed plays the same game pitch for pitch; every plate appearance ends
// by a sound count (a walk on ball four, a strikeout on strike three, no
// foul ending one); runs, outs and the line score agree with the players'
// lines.
#include <set>
#include <tuple>
#include <vector>

#include "bases_outs.h"
#include "rating_rates.h"
#include "play_resolution.h"
#include "process_play.h"
#include "scheduled_game.h"
#include "support/play_situation.h"

using namespace step_test;

namespace {

// What the checks saw over a run of games.
struct TALLY {
  int plate_appearances = 0;
  int walks = 0;
  int strikeouts = 0;
  int fouls_with_two_strikes = 0;
  std::vector<std::string> faults;
  int by_result[PA_RESULT_KINDS] = {};
  int reports = 0;
};
TALLY tally;
PLAY_HOOKS::HANDLER installed_handlers[PA_RESULT_KINDS];

void fault(const GAME* game, const char* what)
{
  tally.faults.push_back(std::string(what) + " (result " + std::to_string(game->pa_result) + ", pitch " +
                         std::to_string(game->pitch_result) + ", count " + std::to_string(game->balls) + "-" +
                         std::to_string(game->strikes) + ")");
}

// Wraps every result handler: the plate appearance must end by its count.
void checking_handler(GAME* game)
{
  const int result = game->pa_result;
  int balls, strikes, fouls;
  play_test::count_pitches(game, &balls, &strikes, &fouls);
  ++tally.plate_appearances;
  if (result >= 0 && result < PA_RESULT_KINDS)
    ++tally.by_result[result];
  tally.fouls_with_two_strikes += fouls;
  if (result == PA_WALK) {
    ++tally.walks;
    if (balls != 4 || game->pitch_result != PITCH_RESULT_BALL || game->balls != 3)
      fault(game, "walk without ball four");
  } else if (result == PA_STRIKEOUT) {
    ++tally.strikeouts;
    const bool strike = game->pitch_result == PITCH_RESULT_SWINGING_STRIKE ||
                        game->pitch_result == PITCH_RESULT_CALLED_STRIKE;
    if (strikes != 3 || !strike || game->strikes != 2)
      fault(game, "strikeout without strike three");
  } else if (game->pitch_result != PITCH_RESULT_PA_ENDS) {
    fault(game, "plate appearance ended by a pitch that continues it");
  }
  if (balls > 4 || strikes > 3)
    fault(game, "count past its end");
  installed_handlers[result](game);
}

void count_report(const char*) { ++tally.reports; }

// The situation after a step, compared pitch for pitch.
using SNAPSHOT = std::tuple<int, int, int, int, int, int, int, int, int, int, int, int32>;
SNAPSHOT snapshot(const GAME* game)
{
  auto id = [](const PLAYER* p) { return p ? p->id : 0; };
  return {game->balls,       game->strikes,        game->outs,          id(game->runners[0]),
          id(game->runners[1]), id(game->runners[2]), game->get_runs(0), game->get_runs(1),
          game->pitch_result, game->pa_result,     id(game->batter),    game->elapsed_seconds};
}

}  // namespace

class PlayEngineTest : public FreshGameFixture, public testing::WithParamInterface<bool> {
 protected:
  void SetUp() override
  {
    StepGameFixture::SetUp();
    remove_engine();
    saved_open = LINEUP_SERVICES::open_game_line;
    LINEUP_SERVICES::open_game_line = play_test::open_game_line;
    for (int id = 1; player(id); ++id)
      play_test::give_average_ratings(player(id));
    install_play_resolution();
    if (!GetParam())
      reset_play_hooks();  // the plain engine
    for (int r = 0; r < PA_RESULT_KINDS; ++r) {
      installed_handlers[r] = PLAY_HOOKS::result_handlers[r];
      if (installed_handlers[r])
        PLAY_HOOKS::result_handlers[r] = checking_handler;
    }
    PLAY_HOOKS::report_error = count_report;
    tally = TALLY();
  }
  void TearDown() override
  {
    PLAY_HOOKS::report_error = nullptr;
    uninstall_play_resolution();
    LINEUP_SERVICES::open_game_line = saved_open;
    StepGameFixture::TearDown();
  }

  GAME* new_game(uint32 seed)
  {
    GAME* game = fresh_game(seed);
    // The league's rates are those of its (average) players.
    play_test::set_rates_between(game->environment, player(1), player(1));
    return game;
  }

  // Plays to the end, checking the count after every step.
  std::vector<SNAPSHOT> play(GAME* game)
  {
    std::vector<SNAPSHOT> seen;
    for (int guard = 0; !game->game_over && guard < 20000; ++guard) {
      GAME::step(game, 0);
      if (game->balls < 0 || game->balls > 3 || game->strikes < 0 || game->strikes > 2 || game->outs > 3)
        fault(game, "count out of range between pitches");
      seen.push_back(snapshot(game));
    }
    return seen;
  }

  // Runs, hits, outs and plate appearances agree between the line score
  // and the players' lines.
  void check_books(const GAME* game)
  {
    for (int t = 0; t < 2; ++t) {
      SCOPED_TRACE(testing::Message() << "team " << t);
      int by_inning = 0;
      for (int i = 0; i < SCHEDULED_GAME_SCORE_INNINGS; ++i)
        by_inning += game->get_inning_runs(i, t);
      EXPECT_EQ(by_inning, game->get_runs(t));
      int r = 0, h = 0, pa = 0, k = 0;
      std::set<const PLAYER*> seen;
      for (int i = 0; i < game->sides[t].game_roster.count; ++i) {
        auto* p = static_cast<const PLAYER*>(game->sides[t].game_roster.get(i));
        if (!p || !seen.insert(p).second || !p->current_game_batting_line)
          continue;
        r += p->current_game_batting_line->r;
        h += p->current_game_batting_line->h;
        pa += p->current_game_batting_line->pa;
        k += p->current_game_batting_line->k;
      }
      EXPECT_EQ(r, game->get_runs(t));
      EXPECT_EQ(h, game->get_hits(t));
      // The other side's pitchers.
      int runs_allowed = 0, earned = 0, faced = 0, strikeouts = 0, thirds = 0;
      std::set<const PLAYER*> pitchers;
      const PTRARRAY& used = game->pitchers_used[1 - t];
      for (int i = 0; i < used.count; ++i) {
        auto* p = static_cast<const PLAYER*>(used.get(i));
        if (!p || !pitchers.insert(p).second || !p->current_game_pitching_line)
          continue;
        const BASIC_PITCHING_STATS& line = *p->current_game_pitching_line;
        runs_allowed += line.r;
        earned += line.er;
        faced += line.bf;
        strikeouts += line.k;
        thirds += line.ip * 3 + line.ipf;
        EXPECT_LE(line.er, line.r);
      }
      EXPECT_EQ(runs_allowed, game->get_runs(t));
      EXPECT_EQ(faced, pa);
      EXPECT_EQ(strikeouts, k);
      // Outs made by team t: three in every half it finished, and those of
      // the half the game ended in.
      const int inning = game->get_inning();
      const int finished = t == 0 ? (game->batting_team == 0 ? inning - 1 : inning)
                                  : inning - 1;
      int outs = 3 * finished;
      if (game->batting_team == t)
        outs += game->outs;
      EXPECT_EQ(thirds, outs);
    }
  }

  void (*saved_open)(PLAYER*, SCHEDULED_GAME*, int, int, bool, TEAM*) = nullptr;
};

TEST_P(PlayEngineTest, SameSeedSameGamePitchForPitch)
{
  for (uint32 seed : {3u, 11u}) {
    SCOPED_TRACE(seed);
    GAME* first = new_game(seed);
    const std::vector<SNAPSHOT> a = play(first);
    const step_test::RESULT ra = result_of(first);
    delete first;
    GAME* second = new_game(seed);
    const std::vector<SNAPSHOT> b = play(second);
    EXPECT_TRUE(second->game_over);
    EXPECT_EQ(result_of(second), ra);
    delete second;
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
      ASSERT_EQ(a[i], b[i]) << "step " << i;
  }
}

TEST_P(PlayEngineTest, CountsAndBooksAreSoundOverManyGames)
{
  for (uint32 seed = 100; seed < 130; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    GAME* game = new_game(seed);
    play(game);
    if (!game->game_over) {
      testing::Message m;
      for (int r = 0; r < PA_RESULT_KINDS; ++r)
        m << tally.by_result[r] << " ";
      ADD_FAILURE() << "inning " << game->get_inning() << " runs " << game->get_runs(0) << "-" << game->get_runs(1)
                    << " results " << m;
    }
    ASSERT_TRUE(game->game_over);
    EXPECT_GE(game->get_inning(), 9);
    EXPECT_NE(game->get_runs(0), game->get_runs(1));
    check_books(game);
    delete game;
  }
  for (size_t i = 0; i < tally.faults.size() && i < 10; ++i)
    ADD_FAILURE() << tally.faults[i];
  EXPECT_TRUE(tally.faults.empty()) << tally.faults.size() << " faults";
  EXPECT_EQ(tally.reports, 0);
  // The games were real games: walks, strikeouts and two-strike fouls that
  // kept plate appearances going all happened.
  EXPECT_GT(tally.plate_appearances, 30 * 60);
  EXPECT_GT(tally.walks, 0);
  EXPECT_GT(tally.strikeouts, 0);
  EXPECT_GT(tally.fouls_with_two_strikes, 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, PlayEngineTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Whole" : "Plain"; });

namespace {
// Runs of the half-inning as the summary tells them against the line score.
void (*saved_play_event)(GAME*, int32, int32) = nullptr;
std::vector<std::pair<int, int>> told_runs;  // (summary, line score incl. the last play)
void watch_half_inning_end(GAME* game, int32 event, int32 value)
{
  const int before = game->get_inning_runs(game->get_inning(), game->batting_team);
  if (saved_play_event)
    saved_play_event(game, event, value);
  if (event == EVENT_END_HALF_INNING)
    told_runs.emplace_back(game->half_inning_runs, before + game->scoring_runners.count);
}
}  // namespace

TEST_P(PlayEngineTest, HalfInningSummaryCountsEachRunOnce)
{
  saved_play_event = GAME_STEP_SERVICES::play_event;
  GAME_STEP_SERVICES::play_event = watch_half_inning_end;
  told_runs.clear();
  int runs = 0;
  for (uint32 seed = 200; seed < 210; ++seed) {
    GAME* game = new_game(seed);
    play(game);
    runs += game->get_runs(0) + game->get_runs(1);
    // After the last play the step booked the runs without counting them
    // into the summary a second time.
    EXPECT_LE(game->half_inning_runs, game->get_inning_runs(game->get_inning(), game->batting_team));
    delete game;
  }
  GAME_STEP_SERVICES::play_event = saved_play_event;
  ASSERT_FALSE(told_runs.empty());
  EXPECT_GT(runs, 0);
  for (const auto& [summary, line] : told_runs)
    EXPECT_EQ(summary, line);
}
