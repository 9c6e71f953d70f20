// install_play_resolution sets the hooks the step and the play code read
// whatever objects the program links: the substitution operations and the
// runners' game speed and stealing.
#include "game_steps.h"
#include "pa_ratings.h"
#include "play_resolution.h"
#include "prepitch_decisions.h"
#include "process_play.h"
#include "starting_pitchers.h"
#include "test_game_fixture.h"

namespace {

class PlayResolutionInstallTest : public GameFixture {
 protected:
  void TearDown() override
  {
    uninstall_play_resolution();
    GAME_STEP_SERVICES::runner_ratings = nullptr;
    PA_RATING_SERVICES::injury_effect = saved_injury;
    GameFixture::TearDown();
  }
  int (*saved_injury)(const PLAYER*, int) = PA_RATING_SERVICES::injury_effect;
};

TEST_F(PlayResolutionInstallTest, InstallsSubstitutionsAndRunnerRatings)
{
  GAME::manager_find_substitute_hook = nullptr;
  LINEUP_SERVICES::replace_pitcher = nullptr;
  LINEUP_SERVICES::remove_player = nullptr;
  GAME_STEP_SERVICES::runner_ratings = nullptr;
  install_play_resolution();
  EXPECT_NE(GAME::manager_find_substitute_hook, nullptr);
  EXPECT_NE(LINEUP_SERVICES::replace_pitcher, nullptr);
  EXPECT_NE(LINEUP_SERVICES::remove_player, nullptr);
  ASSERT_NE(GAME_STEP_SERVICES::runner_ratings, nullptr);

  // The game values: the running ratings divided by one plus the running
  // injury effect.
  PLAYER* runner = player(3);
  runner->ratings.running.speed = 150;
  runner->ratings.running.stealing = 121;
  struct CASE {
    int injury, speed, stealing;
  };
  const CASE cases[] = {{0, 150, 121}, {1, 75, 60}, {2, 50, 40}};
  GAME* game = make_game();
  static int injury = 0;
  PA_RATING_SERVICES::injury_effect = [](const PLAYER*, int kind) { return kind == 1 ? injury : 0; };
  for (const CASE& c : cases) {
    injury = c.injury;
    int speed = 100, stealing = 100;
    GAME_STEP_SERVICES::runner_ratings(game, runner, &speed, &stealing);
    EXPECT_EQ(speed, c.speed) << "injury " << c.injury;
    EXPECT_EQ(stealing, c.stealing) << "injury " << c.injury;
  }
  // No runner: the step's neutral values stay.
  int speed = 100, stealing = 100;
  GAME_STEP_SERVICES::runner_ratings(game, nullptr, &speed, &stealing);
  EXPECT_EQ(speed, 100);
  EXPECT_EQ(stealing, 100);
  delete game;
}

}  // namespace
