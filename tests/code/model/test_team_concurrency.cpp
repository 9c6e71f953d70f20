// Game workers report finished games and retained salaries of one team at
// the same time; the team's recursive mutex must lose none of them.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "team.h"
#include "team_stats.h"

namespace {

constexpr int THREADS = 8;
constexpr int GAMES_PER_THREAD = 400;

TEST(TeamConcurrency, ConcurrentResultUpdatesLoseNothing)
{
  TEAM team("Port Ellis", "PEL", "Herons");
  team.league_id = 7;
  std::vector<std::thread> workers;
  for (int w = 0; w < THREADS; ++w)
    workers.emplace_back([&team, w] {
      for (int g = 0; g < GAMES_PER_THREAD; ++g) {
        GAME_RESULT result;
        result.opponent_id = w + 1;
        result.runs_scored = static_cast<uint8>(g % 3);
        result.runs_allowed = 1;
        team.record_finished_game(result, 10);
        // The lock is recursive: a holder may call locked operations.
        TEAM_LOCK hold(&team);
        const int32 player_id = w * GAMES_PER_THREAD + g + 1;
        team.set_retained_salary_share(player_id, static_cast<int8>(g % 100));
        if (g % 2)
          team.erase_retained_salary_share(player_id);
      }
    });
  for (std::thread& worker : workers)
    worker.join();

  const int total = THREADS * GAMES_PER_THREAD;
  EXPECT_EQ(team.game_results.count, total);
  const TEAM_STATS_STRUCT& line = team.team_stats[7];
  EXPECT_EQ(line.g, total);
  int wins = 0, ties = 0;
  for (int g = 0; g < GAMES_PER_THREAD; ++g) {
    wins += g % 3 == 2;
    ties += g % 3 == 1;
  }
  EXPECT_EQ(line.w, THREADS * wins);
  EXPECT_EQ(line.t, THREADS * ties);
  EXPECT_EQ(line.w + line.l + line.t, total);
  EXPECT_EQ(team.finances.gate_revenue, 10 * total);
  EXPECT_EQ(team.retained_salary_shares.size(), static_cast<size_t>(total / 2));
  int per_opponent[THREADS] = {};
  for (int i = 0; i < team.game_results.count; ++i)
    ++per_opponent[static_cast<GAME_RESULT*>(team.game_results.get(i))->opponent_id - 1];
  for (int count : per_opponent)
    EXPECT_EQ(count, GAMES_PER_THREAD);
}

}  // namespace
