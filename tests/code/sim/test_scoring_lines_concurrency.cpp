// Games of one day run on several workers at once and all post their scoring
// updates to the one ticker list of the world.
#include <functional>

#include "ruft_thread.h"
#include "scoring_lines.h"
#include "test_game_fixture.h"

namespace {

void worker_entry() { (*static_cast<std::function<void()>*>(get_thread_user_data()))(); }

using ScoringLinesConcurrencyTest = GameFixture;

TEST_F(ScoringLinesConcurrencyTest, TwoWorkersPostToOneTicker)
{
  constexpr int plays_per_worker = 400;
  SCHEDULED_GAME schedules[2];
  auto worker = [&](int w) {
    schedules[w] = scheduled;
    schedules[w].game_id = 100 + w;
    GAME game(&schedules[w], GAME_SETTINGS(), &db, false);
    game.batter = player(1 + w);
    game.scoring_runners.add(player(3 + w));
    for (int i = 0; i < plays_per_worker; ++i)
      add_scoring_line(&game, 6);
  };
  std::function<void()> jobs[2] = {[&] { worker(0); }, [&] { worker(1); }};
  RUFT_THREAD* threads[2] = {create_thread(worker_entry, &jobs[0]), create_thread(worker_entry, &jobs[1])};
  for (RUFT_THREAD* thread : threads) {
    ASSERT_NE(thread, nullptr);
    join_thread(thread);
    destroy_thread(thread);
  }
  ASSERT_EQ(db.world->live_ticker.count, 2 * plays_per_worker);
  for (int i = 0; i < db.world->live_ticker.count; ++i) {
    auto* item = static_cast<TICKER_ITEM*>(db.world->live_ticker.get(i));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(ticker_is_scoring_update(*item), 1);
  }
}

}  // namespace
