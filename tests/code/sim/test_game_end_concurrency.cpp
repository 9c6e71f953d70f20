// Games that share a league end on two threads at once: the league's
// positional totals, the developer counters and the mail list are shared.
// The threads are the platform's, as the worker pool's are, so that each has
// its own random generator.

#include <functional>

#include "ruft_thread.h"

#include "human_manager.h"
#include "league.h"
#include "mail_message.h"
#include "test_box_score_support.h"

using GameEndConcurrencyTest = FinishedGameTest;

namespace {

void worker_entry()
{
  (*static_cast<std::function<void()>*>(get_thread_user_data()))();
}

}  // namespace

TEST_F(GameEndConcurrencyTest, TwoWorkersEndGamesOfOneLeague)
{
  constexpr int games_per_worker = 25;
  for (int t = 2; t < 4; ++t) {
    auto* club = new TEAM;
    club->league_id = 3;
    db.add_team(club, false);
    club->team_id = t + 1;
  }
  db.add_human_manager(new HUMAN_MANAGER);
  db.add_human_manager(new HUMAN_MANAGER);
  team(1)->human_id = 1;
  team(3)->human_id = 2;
  wants_game_recap_mail_hook = [](const HUMAN_MANAGER*) { return true; };
  database_app_services.developer_tools_enabled = true;

  SCHEDULED_GAME schedules[2][games_per_worker];
  auto worker = [&](int w) {
    for (int i = 0; i < games_per_worker; ++i) {
      SCHEDULED_GAME& s = schedules[w][i];
      s.game_id = 100 + w * games_per_worker + i;
      s.league_id = 3;
      s.away_team = w * 2 + 1;
      s.home_team = w * 2 + 2;
      s.day = 10;
      s.month = 6;
      s.year = 2024;
      s.innings = 9;
      s.score[1][5] = 2;
      s.runs1 = 2;
      GAME game(&s, GAME_SETTINGS(), &db, false);
      game.game_over = 1;
      game.generate_recap = 1;
      game.elapsed_seconds = 60;
      game.position_totals.batting[2].h = 1;
      game.position_totals.pitching.k = 2;
      game.position_totals.fielding[4].po = 3;
      end_game(&game);
    }
  };
  std::function<void()> jobs[2] = {[&] { worker(0); }, [&] { worker(1); }};
  RUFT_THREAD* threads[2] = {create_thread(worker_entry, &jobs[0]), create_thread(worker_entry, &jobs[1])};
  for (RUFT_THREAD* thread : threads) {
    ASSERT_NE(thread, nullptr);
    join_thread(thread);
    destroy_thread(thread);
  }
  database_app_services.developer_tools_enabled = false;

  EXPECT_EQ(league()->batting_totals[2].h, 2 * games_per_worker);
  EXPECT_EQ(league()->pitching_totals.k, 4 * games_per_worker);
  EXPECT_EQ(league()->fielding_totals[4].po, 6 * games_per_worker);
  EXPECT_EQ(db.debug_counters.games_within_nine, 2 * games_per_worker);
  EXPECT_EQ(db.debug_counters.game_minutes, 2 * games_per_worker);
  EXPECT_EQ(db.messages.count, 2 * games_per_worker);
  EXPECT_EQ(db.message_recipients.count, 2 * games_per_worker);
  for (int t = 0; t < 4; ++t)
    EXPECT_EQ(team(t)->get_team_stats(3).g, games_per_worker);
  for (int i = 0; i < db.messages.count; ++i)
    EXPECT_EQ(static_cast<MAIL_MESSAGE*>(db.messages.get(i))->id, i + 1);
}
