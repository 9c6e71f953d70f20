// sim_a_game and SIM_GAME_HELPER on the calling thread: refusals, tournament
// retyping, suspension and resumption, the job's passes and queue, template
// copies and the progress wake-ups.
#include <vector>

#include "league.h"
#include "test_game_steps_fixture.h"
#include "world.h"

using namespace step_test;

namespace {

std::vector<int32> started;  // ids in the order games were started
void note_start(SCHEDULED_GAME* game) { started.push_back(game->game_id); }
int reschedules = 0;
void count_reschedule(DATABASE*, SCHEDULED_GAME*) { ++reschedules; }
int rotation_resets = 0;
void count_rotation(TEAM*, int) { ++rotation_resets; }
// Suspends the game at the first plate appearance of the 5th inning.
void suspend_in_fifth(GAME* game)
{
  if (game->get_inning() == 5 && !game->scheduled_game->in_progress && game->half_inning_pa_count == 0 &&
      game->batting_team == 0) {
    game->postponed = 1;
    return;
  }
  drawn_plate_appearance(game);
}
int32 postponed_id = 0;
bool postponed_note(DATABASE*, int32 id) { return id == postponed_id; }

}  // namespace

class GameSimulationTest : public StepGameFixture {
 protected:
  void SetUp() override
  {
    StepGameFixture::SetUp();
    started.clear();
    reschedules = 0;
    rotation_resets = 0;
    db.game_folder = &folder;
    SIM_GAME_SERVICES::game_starting = note_start;
    SIM_GAME_SERVICES::reschedule_game = count_reschedule;
    SIM_GAME_SERVICES::auto_set_rotation = count_rotation;
  }
  void TearDown() override
  {
    SIM_GAME_SERVICES::game_starting = saved.game_starting;
    SIM_GAME_SERVICES::reschedule_game = saved.reschedule_game;
    SIM_GAME_SERVICES::auto_set_rotation = saved.auto_set_rotation;
    SIM_GAME_SERVICES::postponed_today = saved.postponed_today;
    db.game_folder = nullptr;
    StepGameFixture::TearDown();
  }

  // A scheduled game of the fixture's league between teams (1-based ids).
  SCHEDULED_GAME* add_game(int32 id, int32 away, int32 home, uint16 type = GT_REGULAR)
  {
    auto* game = new SCHEDULED_GAME;
    game->game_id = id;
    game->league_id = 3;
    game->away_team = away;
    game->home_team = home;
    game->game_type = type;
    game->day = 15;
    game->month = 6;
    game->year = 2023;
    game->time = 1905;
    owned.push_back(game);
    list.add(game);
    return game;
  }

  struct SAVED {
    void (*game_starting)(SCHEDULED_GAME*) = SIM_GAME_SERVICES::game_starting;
    void (*reschedule_game)(DATABASE*, SCHEDULED_GAME*) = SIM_GAME_SERVICES::reschedule_game;
    void (*auto_set_rotation)(TEAM*, int) = SIM_GAME_SERVICES::auto_set_rotation;
    bool (*postponed_today)(DATABASE*, int32) = SIM_GAME_SERVICES::postponed_today;
  } saved;
  PTRARRAY list;  // pointers only
  struct OWNED {
    ~OWNED()
    {
      for (SCHEDULED_GAME* g : games)
        delete g;
    }
    void push_back(SCHEDULED_GAME* g) { games.push_back(g); }
    std::vector<SCHEDULED_GAME*> games;
  } owned;
};

TEST_F(GameSimulationTest, PlaysAGameToItsEndAndRefusesBadOnes)
{
  SCHEDULED_GAME* game = add_game(5, 1, 2);
  EXPECT_TRUE(sim_a_game(game, true));
  EXPECT_TRUE(game->played);
  EXPECT_GE(game->innings, 9);
  EXPECT_NE(game->runs0, game->runs1);

  struct CASE {
    const char* name;
    int32 away, home;
  };
  const CASE refusals[] = {{"same team", 1, 1}, {"missing team", 1, 9}, {"no team", 0, 2}};
  for (const CASE& c : refusals) {
    SCOPED_TRACE(c.name);
    SCHEDULED_GAME* bad = add_game(6, c.away, c.home);
    EXPECT_FALSE(sim_a_game(bad, true));
    EXPECT_TRUE(bad->deleted);
    EXPECT_FALSE(bad->played);
  }
  // A deleted team is refused too.
  team(1)->deleted = true;
  SCHEDULED_GAME* deleted_team = add_game(7, 1, 2);
  EXPECT_FALSE(sim_a_game(deleted_team, true));
  EXPECT_TRUE(deleted_team->deleted);
  team(1)->deleted = false;
}

TEST_F(GameSimulationTest, NothingIsPlayedWhileTheTradingDeadlineRuns)
{
  db.world->trading_deadline_day_active = 1;
  SCHEDULED_GAME* game = add_game(5, 1, 2);
  EXPECT_FALSE(sim_a_game(game, true));
  EXPECT_FALSE(game->played);
  EXPECT_FALSE(game->deleted);
  EXPECT_TRUE(started.empty());
  db.world->trading_deadline_day_active = 0;
}

TEST_F(GameSimulationTest, TournamentGamesAreRetyped)
{
  league()->is_tournament = 1;
  const uint16 cases[][2] = {{GT_REGULAR, GT_TOURNAMENT}, {GT_PLAYOFF, GT_TOURNAMENT_PLAYOFF}, {GT_SPRING, GT_SPRING}};
  int32 id = 10;
  for (const auto& c : cases) {
    SCHEDULED_GAME* game = add_game(id++, 1, 2, c[0]);
    EXPECT_TRUE(sim_a_game(game, true));
    EXPECT_EQ(game->game_type, c[1]);
  }
  league()->is_tournament = 0;
}

TEST_F(GameSimulationTest, SuspendedGameIsStoredMovedAndResumed)
{
  GAME_PITCH_ENGINE::end_plate_appearance = suspend_in_fifth;
  for (int t = 0; t < 2; ++t)
    for (int i = 0; i < 5; ++i)
      team(t)->rotation[i] = t * 10 + 1;
  team(0)->rotation_size = 5;
  team(0)->next_starter = 5;
  team(1)->rotation_size = 5;
  team(1)->next_starter = 2;
  SCHEDULED_GAME* game = add_game(31, 1, 2);
  EXPECT_TRUE(sim_a_game(game, true));
  EXPECT_FALSE(game->played);
  EXPECT_TRUE(game->in_progress);
  EXPECT_EQ(game->innings, 5);
  EXPECT_EQ(reschedules, 1);
  EXPECT_EQ(rotation_resets, 2);
  EXPECT_EQ(team(0)->next_starter, 1);  // wraps after the rotation size
  EXPECT_EQ(team(1)->next_starter, 3);
  EXPECT_TRUE(std::filesystem::exists(dir + "/game_31.game"));
  const int runs_before[2] = {game->runs0, game->runs1};

  // On its new date the begin pass plays it from the stored state.
  list.remove_all();
  list.add(game);
  SIM_GAME_HELPER helper(&list, nullptr, 1);
  helper.begin();
  EXPECT_TRUE(game->played);
  EXPECT_GE(game->innings, 9);
  EXPECT_GE(game->runs0, runs_before[0]);
  EXPECT_GE(game->runs1, runs_before[1]);
  EXPECT_EQ(helper.finished.count, 1);
  EXPECT_EQ(helper.next_game(), nullptr);
}

TEST_F(GameSimulationTest, StoredGameThatCannotBeReadStartsAfresh)
{
  SCHEDULED_GAME* game = add_game(32, 1, 2);
  game->in_progress = true;  // no file
  EXPECT_TRUE(sim_a_game(game, true));
  EXPECT_FALSE(game->in_progress);
  EXPECT_TRUE(game->played);
}

TEST_F(GameSimulationTest, GamesOfOneTeamAreHeldBackAndPlayedInOrder)
{
  // A doubleheader and a third game of team 1 (against 5), one game of
  // teams 3 and 4, and a game of team 5 after its game against team 1.
  for (int t = 2; t < 6; ++t)
    set_up_team(t);
  SCHEDULED_GAME* first = add_game(41, 1, 2);
  SCHEDULED_GAME* second = add_game(42, 2, 1);
  SCHEDULED_GAME* other = add_game(43, 3, 4);
  SCHEDULED_GAME* third = add_game(44, 1, 5);
  SCHEDULED_GAME* behind = add_game(45, 6, 5);
  SIM_GAME_HELPER helper(&list, nullptr, 1);
  helper.begin();
  EXPECT_TRUE(started.empty());  // nothing needs the calling thread

  // Workers at once: the first takes game 41, the second may not take 42
  // (same teams) and takes 43; 44 shares team 1 with 41, and 45 must not
  // overtake 44 of its team 5.
  EXPECT_EQ(helper.next_game(), first);
  EXPECT_EQ(helper.next_game(), other);
  EXPECT_EQ(helper.next_game(), nullptr);
  EXPECT_EQ(helper.held_back.count, 3);
  EXPECT_FALSE(helper.lock_players(second, false, false));  // busy players
  helper.finish_game(other, sim_a_game(other, false));
  helper.finish_game(first, sim_a_game(first, false));
  EXPECT_EQ(helper.next_game(), nullptr);  // held-back games wait for the end pass
  EXPECT_TRUE(helper.lock_players(second, false, false));
  helper.end();
  EXPECT_EQ(started, (std::vector<int32>{43, 41, 42, 44, 45}));
  for (SCHEDULED_GAME* g : {first, second, other, third, behind})
    EXPECT_TRUE(g->played);
  EXPECT_TRUE(helper.is_finished(second));
}

TEST_F(GameSimulationTest, EndPassSkipsGamesPostponedToday)
{
  SCHEDULED_GAME* moved = add_game(51, 1, 2);
  postponed_id = 51;
  SIM_GAME_SERVICES::postponed_today = postponed_note;
  SIM_GAME_HELPER helper(&list, nullptr, 1);
  helper.begin();
  helper.end();
  EXPECT_TRUE(started.empty());
  EXPECT_FALSE(moved->played);
}

TEST_F(GameSimulationTest, CallingThreadGamesArePlayedInTheBeginPass)
{
  set_up_team(2);
  set_up_team(3);
  struct CASE {
    uint16 type;
    bool in_progress;
    bool begin_pass;
  };
  const CASE cases[] = {{GT_REGULAR, false, false}, {GT_ALLSTAR, false, true},   {GT_TOURNAMENT, false, true},
                        {GT_PROSPECTS, false, true}, {GT_EXHIBITION, false, false}, {GT_REGULAR, true, true}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " in progress " << c.in_progress);
    list.remove_all();
    started.clear();
    SCHEDULED_GAME* game = add_game(60 + c.type, 3, 4, c.type);
    game->in_progress = c.in_progress;
    SIM_GAME_HELPER helper(&list, nullptr, 1);
    helper.begin();
    EXPECT_EQ(!started.empty(), c.begin_pass);
    EXPECT_EQ(helper.next_game() == nullptr, c.begin_pass);
  }
}

TEST_F(GameSimulationTest, TemplateCopiesLeaveTheRealGamesAlone)
{
  SCHEDULED_GAME templ;
  templ.game_id = 900;
  SCHEDULED_GAME* real = add_game(71, 1, 2);
  SCHEDULED_GAME* broken = add_game(72, 1, 1);
  SIM_GAME_HELPER helper(&list, &templ, 3);
  helper.begin();
  EXPECT_TRUE(started.empty());
  EXPECT_TRUE(helper.sim_copy(templ.game_id, real, 3, true));
  EXPECT_EQ(started.back(), 900);
  EXPECT_FALSE(real->played);
  EXPECT_EQ(real->runs0 + real->runs1, 0);
  EXPECT_EQ(real->game_type, GT_REGULAR);
  EXPECT_TRUE(helper.open);
  // A copy that cannot be played closes the queue.
  EXPECT_FALSE(helper.sim_copy(templ.game_id, broken, 3, true));
  EXPECT_FALSE(helper.open);
  EXPECT_EQ(helper.next_game(), nullptr);
  EXPECT_FALSE(broken->deleted);
}

TEST_F(GameSimulationTest, ProgressWakesTheWaitingThreadEveryTwentyGames)
{
  std::vector<SCHEDULED_GAME*> games;
  for (int i = 0; i < 41; ++i)
    games.push_back(add_game(100 + i, 1, 2));
  SIM_GAME_HELPER helper(&list, nullptr, 1);
  for (int i = 0; i < 41; ++i) {
    helper.finish_game(games[static_cast<size_t>(i)], i % 2 == 0);
    const int done = i + 1;
    EXPECT_EQ(helper.progress_wakeups, done / 20) << done;
  }
  EXPECT_EQ(helper.finished.count, 21);
  EXPECT_EQ(helper.held_back.count, 20);
}
