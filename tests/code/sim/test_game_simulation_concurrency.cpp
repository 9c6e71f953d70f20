// The day's games on the worker pool: 15 workers play 15 games at once, the
// games that share their teams wait for the end pass, and every game ends
// exactly as when the same list is played one game after another.
#include <map>
#include <memory>
#include <vector>

#include "test_game_steps_fixture.h"
#include "thread_pool.h"

using namespace step_test;

namespace {

// Each game draws from its own seed, whichever thread plays it.
void seed_by_id(SCHEDULED_GAME* game) { get_thread_rng()->seed(static_cast<uint32>(game->game_id) * 7919u); }

constexpr int kPairs = 15;
constexpr int kRounds = 3;

}  // namespace

class GameSimulationConcurrencyTest : public StepGameFixture {
 protected:
  void SetUp() override
  {
    StepGameFixture::SetUp();
    for (int t = 2; t < 2 * kPairs; ++t)
      set_up_team(t);
    saved_starting = SIM_GAME_SERVICES::game_starting;
    SIM_GAME_SERVICES::game_starting = seed_by_id;
  }
  void TearDown() override
  {
    SIM_GAME_SERVICES::game_starting = saved_starting;
    StepGameFixture::TearDown();
  }

  // Rounds of one game per pair of teams; a pair's later games share its teams.
  void make_day(std::vector<std::unique_ptr<SCHEDULED_GAME>>& games, PTRARRAY& list)
  {
    for (int round = 0; round < kRounds; ++round)
      for (int pair = 0; pair < kPairs; ++pair) {
        auto game = std::make_unique<SCHEDULED_GAME>();
        game->game_id = 1000 + round * kPairs + pair;
        game->league_id = 3;
        game->away_team = 2 * pair + 1 + (round % 2);
        game->home_team = 2 * pair + 2 - (round % 2);
        game->day = 15;
        game->month = 6;
        game->year = 2023;
        game->time = 1905;
        list.add(game.get());
        games.push_back(std::move(game));
      }
  }

  std::map<int32, RESULT> results_of(const std::vector<std::unique_ptr<SCHEDULED_GAME>>& games)
  {
    std::map<int32, RESULT> out;
    for (const auto& g : games) {
      EXPECT_TRUE(g->played) << g->game_id;
      RESULT r;
      r.runs[0] = g->runs0;
      r.runs[1] = g->runs1;
      r.hits[0] = g->hits0;
      r.hits[1] = g->hits1;
      r.innings = g->innings;
      out[g->game_id] = r;
    }
    return out;
  }

  void (*saved_starting)(SCHEDULED_GAME*) = nullptr;
};

TEST_F(GameSimulationConcurrencyTest, PoolResultsMatchOneAfterAnother)
{
  std::vector<std::unique_ptr<SCHEDULED_GAME>> serial_games;
  PTRARRAY serial_list;
  make_day(serial_games, serial_list);
  std::shared_ptr<TASK> serial = std::make_shared<SIM_GAME_HELPER>(&serial_list, nullptr, 1);
  run_task_serial(serial, serial_list.count);
  const auto expected = results_of(serial_games);
  EXPECT_EQ(static_cast<SIM_GAME_HELPER*>(serial.get())->finished.count, kPairs * kRounds);

  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE(run);
    std::vector<std::unique_ptr<SCHEDULED_GAME>> games;
    PTRARRAY list;
    make_day(games, list);
    THREAD_POOL pool;
    THREAD_POOL* saved_pool = global_thread_pool;
    global_thread_pool = &pool;
    pool.start(kPairs);
    auto helper = std::make_shared<SIM_GAME_HELPER>(&list, nullptr, 1);
    run_task(helper, list.count, -1);
    pool.stop();
    global_thread_pool = saved_pool;

    EXPECT_EQ(results_of(games), expected);
    EXPECT_EQ(helper->running.count, 0);
    EXPECT_EQ(helper->finished.count, kPairs * kRounds);
    // Every game of a later round shares its teams with a round-1 game; those
    // that a worker met while the round-1 game ran were held back.
    for (int i = 0; i < helper->held_back.count; ++i)
      EXPECT_GE(static_cast<SCHEDULED_GAME*>(helper->held_back.get(i))->game_id, 1000 + kPairs);
  }
}
