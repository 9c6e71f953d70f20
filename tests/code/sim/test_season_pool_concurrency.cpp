// A season of a small league played day by day on the worker pool with the
// whole engine installed as the program installs it, and temporary players
// made by games on several workers at once. Built and run under
// ThreadSanitizer with the other threaded tests.
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "test_whole_games_support.h"
#include "thread_pool.h"

namespace {

constexpr int kTeams = 8;
constexpr int kDays = 162;  // a team's full season, day by day
constexpr int kWorkers = 4;

// Each game draws from its own seed, whichever thread plays it.
void seed_by_id(SCHEDULED_GAME* game) { get_thread_rng()->seed(static_cast<uint32>(game->game_id) * 7919u); }

// The day's pairings of the round robin (circle method: team 0 stays,
// the others turn one place a day); first index away, second home.
std::vector<std::pair<int, int>> pairings(int day)
{
  std::vector<int> ring;
  for (int t = 1; t < kTeams; ++t)
    ring.push_back(t);
  const int turn = day % (kTeams - 1);
  std::vector<int> order{0};
  for (int i = 0; i < kTeams - 1; ++i)
    order.push_back(ring[(i + turn) % (kTeams - 1)]);
  std::vector<std::pair<int, int>> out;
  for (int i = 0; i < kTeams / 2; ++i) {
    const int a = order[i], b = order[kTeams - 1 - i];
    out.push_back(day % 2 == 0 ? std::make_pair(a, b) : std::make_pair(b, a));
  }
  return out;
}

// The pool of the test, published as the global pool while it lives.
class TEST_POOL {
 public:
  explicit TEST_POOL(int workers) : saved_(global_thread_pool)
  {
    global_thread_pool = &pool_;
    pool_.start(workers);
  }
  ~TEST_POOL()
  {
    pool_.stop();
    global_thread_pool = saved_;
  }

 private:
  THREAD_POOL pool_;
  THREAD_POOL* saved_;
};

}  // namespace

// Eight teams of average players with a bench and a bullpen, the league's
// totals those players' rates, the whole engine installed.
class SeasonOnThePoolTest : public StepGameFixture {
 protected:
  void SetUp() override
  {
    StepGameFixture::SetUp();
    for (int t = 2; t < kTeams; ++t)
      set_up_team(t);
    for (int t = 0; t < kTeams; ++t)
      add_reserves(t, 6, 5);
    step_test::remove_engine();
    saved_open = LINEUP_SERVICES::open_game_line;
    LINEUP_SERVICES::open_game_line = play_test::open_game_line;
    saved_position_rating = GAME_SETUP_SERVICES::position_rating;
    GAME_SETUP_SERVICES::position_rating = whole_games::average_position_rating;
    saved_starting = SIM_GAME_SERVICES::game_starting;
    SIM_GAME_SERVICES::game_starting = seed_by_id;
    for (int id = 1; player(id); ++id)
      whole_games::give_average_ratings(player(id));
    for (int t = 0; t < kTeams; ++t)
      for (int i = 0; i < 40 && team(t)->active_roster[i]; ++i)
        if (PLAYER* p = player(team(t)->active_roster[i]); p && p->position == 1)
          p->ratings.pitching_misc.stamina = 120;
    whole_games::set_league_totals(league(), whole_games::average_player_league_rates(player(1)));
    league()->historical_year = static_cast<int16>(league()->season_year);
    league()->auto_calc_modifiers = 1;
    league()->auto_in_game_engine = 0;
    install_play_resolution();
  }
  void TearDown() override
  {
    uninstall_play_resolution();
    LINEUP_SERVICES::open_game_line = saved_open;
    GAME_SETUP_SERVICES::position_rating = saved_position_rating;
    SIM_GAME_SERVICES::game_starting = saved_starting;
    StepGameFixture::TearDown();
  }

  // Before a day: fresh game lines, the players rested and healthy.
  void refresh_players()
  {
    for (int id = 1; player(id); ++id) {
      PLAYER* p = player(id);
      p->current_game_batting_line = nullptr;
      p->current_game_pitching_line = nullptr;
      p->clear_injuries();
      p->is_suspended = 0;
      p->games_suspended = 0;
      for (uint16& f : p->fatigue_pitches)
        f = 0;
      p->fatigue_value = 0;
      p->fatigue_points = 0;
      p->fatigue_played_today = 0;
      p->fatigue_counter = 0;
      p->fatigue_state = 0;
    }
  }

  void (*saved_open)(PLAYER*, SCHEDULED_GAME*, int, int, bool, TEAM*) = nullptr;
  int (*saved_position_rating)(const PLAYER*, int, bool) = nullptr;
  void (*saved_starting)(SCHEDULED_GAME*) = nullptr;
};

// Every game of the season is played to a decision, every team plays every
// day, the wins and losses balance, and the world's clock is no game's.
TEST_F(SeasonOnThePoolTest, EveryDayOfTheSeasonIsPlayedOnThePool)
{
  TEST_POOL pool(kWorkers);
  std::vector<std::unique_ptr<SCHEDULED_GAME>> season;
  std::map<int, int> games_of, wins_of;
  int32 next_id = 1;
  for (int day = 0; day < kDays; ++day) {
    SCOPED_TRACE(testing::Message() << "day " << day);
    refresh_players();
    PTRARRAY list;
    for (const auto& [away, home] : pairings(day)) {
      auto game = std::make_unique<SCHEDULED_GAME>();
      game->game_id = next_id++;
      game->league_id = 3;
      game->away_team = away + 1;
      game->home_team = home + 1;
      game->day = static_cast<uint8>(1 + day % 28);
      game->month = static_cast<uint8>(4 + day / 28);
      game->year = 2023;
      game->time = 1905;
      list.add(game.get());
      season.push_back(std::move(game));
    }
    auto helper = std::make_shared<SIM_GAME_HELPER>(&list, nullptr, 1);
    run_task(helper, list.count, -1);
    EXPECT_EQ(helper->finished.count, kTeams / 2);
    EXPECT_EQ(helper->running.count, 0);
  }
  for (const auto& g : season) {
    ASSERT_TRUE(g->played) << g->game_id;
    EXPECT_NE(g->runs0, g->runs1) << g->game_id;
    EXPECT_GE(g->innings, 9) << g->game_id;
    ++games_of[g->away_team];
    ++games_of[g->home_team];
    ++wins_of[g->runs0 > g->runs1 ? g->away_team : g->home_team];
  }
  int wins = 0;
  for (int t = 1; t <= kTeams; ++t) {
    EXPECT_EQ(games_of[t], kDays) << "team " << t;
    wins += wins_of[t];
  }
  EXPECT_EQ(wins, kDays * kTeams / 2);
  EXPECT_EQ(db.world->rts_clock, 0);
  EXPECT_EQ(db.world->games_in_progress.count, 0);
}

namespace {

constexpr int kShortGames = 8;
constexpr int kStandIns = 25;

// Games on the pool whose sides run short: each makes its stand-ins.
class STAND_IN_TASK : public TASK {
 public:
  explicit STAND_IN_TASK(std::vector<GAME*>* list) : games(list) {}
  const char* get_thread_name() override { return "t_stand_ins"; }
  void run(const TASK_RANGE& range) override
  {
    for (int i = range.first; i <= range.last; ++i) {
      GAME* game = (*games)[static_cast<size_t>(i)];
      for (int k = 0; k < kStandIns; ++k)
        game->add_temporary_player(game->league, k % 2, k % 2 ? 1 : 2 + k % 8);
    }
  }
  std::vector<GAME*>* games;
};

}  // namespace

// Games on several workers making temporary players at the same time each
// get their own, every one found again by his id.
TEST_F(SeasonOnThePoolTest, GamesOnTheWorkersMakeTheirOwnTemporaryPlayers)
{
  std::vector<std::unique_ptr<GAME>> owned;
  std::vector<GAME*> games;
  for (int g = 0; g < kShortGames; ++g) {
    owned.push_back(std::make_unique<GAME>(&scheduled, GAME_SETTINGS(), &db, false));
    games.push_back(owned.back().get());
  }
  {
    TEST_POOL pool(kWorkers);
    run_task(std::make_shared<STAND_IN_TASK>(&games), kShortGames, kShortGames);
  }
  std::set<const PLAYER*> seen;
  std::set<int32> ids;
  for (GAME* game : games)
    for (int side = 0; side < 2; ++side) {
      const PTRARRAY& roster = game->sides[side].game_roster;
      EXPECT_EQ(roster.count, kStandIns / 2 + (side == 0 ? kStandIns % 2 : 0));
      for (int i = 0; i < roster.count; ++i) {
        auto* p = static_cast<const PLAYER*>(roster.get(i));
        EXPECT_TRUE(seen.insert(p).second) << "a stand-in of two games: " << p->id;
        ids.insert(p->id);
        EXPECT_EQ(db.get_player_by_id(p->id), p);
      }
    }
  EXPECT_EQ(seen.size(), static_cast<size_t>(kShortGames * kStandIns));
  EXPECT_EQ(ids.size(), seen.size());
  EXPECT_EQ(db.temporary_players.count, kShortGames * kStandIns);
}
