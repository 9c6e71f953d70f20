// Game workers offer single-game values to one record book at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <thread>
#include <vector>

#include "team_stats.h"

TEST(RecordBookConcurrency, ParallelEntriesKeepTheBest25InOrder)
{
  constexpr int kThreads = 8;
  constexpr int kValuesPerThread = 400;
  RECORD_BOOK book;
  // Every (thread, i) offers a distinct value to two categories, one value
  // also to a second game kind; each thread plays its own games.
  auto value_of = [](int thread, int i) { return (i * kThreads + thread) % 3001; };
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t) {
    workers.emplace_back([&book, &value_of, t] {
      for (int i = 0; i < kValuesPerThread; ++i) {
        RECORD_GAME_INFO game;
        game.game_id = t * 100000 + i + 1;
        game.innings = (i % 2) ? 9 : 12;
        const CALENDAR_DATE date(1 + i % 28, 1 + i % 12, 2020);
        bool record = false, tie = false;
        book.enter_game_value(t + 1, 50 + t, 5, value_of(t, i), &game, date, &record, &tie);
        book.enter_game_value(t + 1, 50 + t, 11, value_of(t, i) / 2, &game, date, &record, &tie);
      }
    });
  }
  for (std::thread& w : workers) w.join();

  for (int category : {5, 11}) {
    for (int list : {0, 1}) {
      SCOPED_TRACE(testing::Message() << "category " << category << " list " << list);
      std::vector<int> offered;
      for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kValuesPerThread; ++i)
          if ((i % 2 ? 0 : 1) == list) offered.push_back(category == 5 ? value_of(t, i) : value_of(t, i) / 2);
      std::sort(offered.rbegin(), offered.rend());
      offered.resize(RECORD_BOOK::LIST_CAPACITY);

      ASSERT_EQ(book.count(category, list), RECORD_BOOK::LIST_CAPACITY);
      std::vector<int> kept;
      for (int i = 0; i < book.count(category, list); ++i) {
        kept.push_back(book.get(category, list, i)->value);
        if (i > 0) {
          EXPECT_LE(compare_record_entries(book.get(category, list, i - 1), book.get(category, list, i), false), 0);
        }
      }
      EXPECT_EQ(kept, offered);
    }
  }
}
