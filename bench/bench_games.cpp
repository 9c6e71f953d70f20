// Games through the step machine: one game from first pitch to its end with a
// plate-appearance engine, and a day of 15 games on the worker pool.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "database.h"
#include "game_setup.h"
#include "game_simulation.h"
#include "game_steps.h"
#include "league.h"
#include "park.h"
#include "player.h"
#include "random_numbers.h"
#include "scheduled_game.h"
#include "team.h"
#include "thread_pool.h"
#include "world.h"

namespace {

constexpr int TEAMS = 30;

void fill_lineup(GAME* game, int team, bool)
{
  GAME_SIDE* side = game->get_side(team);
  for (int slot = 0; slot < 9 && slot + 1 < side->game_roster.count; ++slot) {
    auto* player = static_cast<PLAYER*>(side->game_roster.get(slot + 1));
    side->batting_order[slot].player_id = player->id;
    side->batting_order[slot].position = static_cast<uint8>(slot == 8 ? 10 : slot + 2);
  }
}
bool place_starter(GAME* game, int team, bool)
{
  GAME_SIDE* side = game->get_side(team);
  side->defense_by_position[1] = game->lookup_player(side->starting_pitcher_id);
  return side->defense_by_position[1] != nullptr;
}
void no_lineup(GAME*, int, bool) {}
int no_rain_out() { return 3; }
GAME_SETTINGS dh_settings(SCHEDULED_GAME* game)
{
  GAME_SETTINGS settings;
  settings.designated_hitter = 1;
  settings.simulated = 1;
  settings.park_id = game->park_id;
  return settings;
}
void plate_appearance(GAME* game)
{
  const int draw = get_thread_rng()->uniform(0, 99);
  if (draw < 60) {
    game->record_out(true);
  } else if (draw < 75) {
    game->process_walk();
  } else {
    for (int base = 2; base >= 0; --base)
      game->advance_runner(base);
    game->put_batter_on_base(0);
  }
}

// A league of 30 teams of ten players, a dry park, the lineup services.
struct BENCH_WORLD {
  BENCH_WORLD()
  {
    db.world = new WORLD;
    auto* league = new LEAGUE;
    league->league_id = 3;
    league->league_state = LEAGUE_STATE_REGULAR_SEASON;
    db.world->leagues.add(league);
    db.world->get_league(3);
    db.world->current_date = CALENDAR_DATE(15, 6, 2023);
    auto* park = new PARK;
    park->capacity = 40000;
    for (int m = 0; m < 12; ++m)
      park->temperature[m] = 70;
    db.add_park(new PARK);
    db.add_park(park);
    for (int t = 0; t < TEAMS; ++t) {
      auto* team = new TEAM;
      team->league_id = 3;
      db.add_team(team, false);
      team->team_id = t + 1;
      team->park_id = 2;
      team->rotation_size = 1;
      for (int i = 0; i < 10; ++i) {
        db.add_player(new PLAYER);
        team->active_roster[i] = t * 10 + i + 1;
      }
      team->rotation[0] = t * 10 + 1;
      db.get_player_by_id(t * 10 + 1)->position = 1;
    }
    current_database = &db;
    GAME_SETUP_SERVICES::select_game_lineup = fill_lineup;
    GAME_SETUP_SERVICES::rain_out_draw = no_rain_out;
    GAME_SETUP_SERVICES::check_starting_pitcher = place_starter;
    GAME_SETUP_SERVICES::prepare_lineup = no_lineup;
    GAME_SETUP_SERVICES::sim_settings = dh_settings;
    GAME_PITCH_ENGINE::end_plate_appearance = plate_appearance;
  }
  ~BENCH_WORLD() { current_database = nullptr; }

  std::unique_ptr<SCHEDULED_GAME> make_game(int32 id, int32 away, int32 home)
  {
    auto game = std::make_unique<SCHEDULED_GAME>();
    game->game_id = id;
    game->league_id = 3;
    game->away_team = away;
    game->home_team = home;
    game->day = 15;
    game->month = 6;
    game->year = 2023;
    game->time = 1905;
    return game;
  }

  DATABASE db{"Bench"};
};

void BM_StepOneGame(benchmark::State& state)
{
  BENCH_WORLD world;
  int32 id = 1;
  for (auto _ : state) {
    auto scheduled = world.make_game(id++, 1, 2);
    benchmark::DoNotOptimize(sim_a_game(scheduled.get(), true));
  }
}
BENCHMARK(BM_StepOneGame);

void BM_DayOfGamesOnThePool(benchmark::State& state)
{
  BENCH_WORLD world;
  THREAD_POOL pool;
  THREAD_POOL* saved = global_thread_pool;
  global_thread_pool = &pool;
  pool.start(15);
  int32 id = 1;
  for (auto _ : state) {
    std::vector<std::unique_ptr<SCHEDULED_GAME>> games;
    PTRARRAY list;
    for (int pair = 0; pair < TEAMS / 2; ++pair) {
      games.push_back(world.make_game(id++, 2 * pair + 1, 2 * pair + 2));
      list.add(games.back().get());
    }
    run_task(std::make_shared<SIM_GAME_HELPER>(&list, nullptr, 1), list.count, -1);
  }
  pool.stop();
  global_thread_pool = saved;
}
BENCHMARK(BM_DayOfGamesOnThePool)->Unit(benchmark::kMillisecond);

}  // namespace
