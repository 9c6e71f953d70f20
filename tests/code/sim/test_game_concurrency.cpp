// Games built, saved and read on several threads at once share nothing but
// the read-only world. The threads are the platform's, as the worker pool's
// are, so that each has its own random generator.
#include <atomic>
#include <memory>
#include <vector>

#include "message.h"
#include "ruft_thread.h"
#include "test_game_fixture.h"

class GameConcurrencyTest : public GameFixture {
 public:
  // Builds, saves and reads back games; counts the rounds that go wrong.
  void play(int worker)
  {
    SCHEDULED_GAME own = scheduled;
    own.game_id = 100 + worker;
    for (int round = 0; round < 40; ++round) {
      GAME game(&own, GAME_SETTINGS(), &db, true);
      for (int id = 1; id <= 10; ++id) {
        game.sides[id <= 5 ? 0 : 1].game_roster.add(db.get_player_by_id(id));
        game.add_player_state(db.get_player_by_id(id))->pitch_count = static_cast<int16>(worker * 10 + id);
      }
      game.outs = static_cast<int16>(round % 3);
      for (int p = 0; p < 5; ++p)
        game.start_new_pitch()->result = static_cast<uint8>(worker);
      game.archive_pitches();
      game.start_new_pitch();
      MESSAGE first;
      MESSAGE second;
      GAME back(&own, GAME_SETTINGS(), &db, true);
      const bool written = game.put_to_data_device(&first);
      first.seek(0);
      if (!written || !back.get_from_data_device(&first) || !back.put_to_data_device(&second) ||
          !first.is_equal(second) || back.find_player_state(db.get_player_by_id(7))->pitch_count != worker * 10 + 7 ||
          game.get_previous_pitch_outcome() != worker || back.get_current_pitch() == nullptr || back.is_game_over())
        ++failures;
    }
  }

  std::atomic<int> failures{0};
};

namespace {

struct WORKER_ARGS {
  GameConcurrencyTest* test;
  int worker;
};

void worker_entry()
{
  auto* args = static_cast<WORKER_ARGS*>(get_thread_user_data());
  args->test->play(args->worker);
}

}  // namespace

TEST_F(GameConcurrencyTest, GamesOnWorkerThreadsRoundTripIndependently)
{
  constexpr int workers = 8;
  WORKER_ARGS args[workers];
  std::vector<RUFT_THREAD*> threads;
  for (int w = 0; w < workers; ++w) {
    args[w] = {this, w};
    RUFT_THREAD* thread = create_thread(worker_entry, &args[w]);
    ASSERT_NE(thread, nullptr);
    threads.push_back(thread);
  }
  for (RUFT_THREAD* thread : threads) {
    join_thread(thread);
    destroy_thread(thread);
  }
  EXPECT_EQ(failures.load(), 0);
}
