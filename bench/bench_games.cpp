// Whole games with the whole pitch and play engine: one game from first
// pitch to its end on the calling thread, a day of 15 games on the worker
// pool, and a 2,430-game season (162 days of 15 games) on the pool. The
// league is 30 teams of 26 average players (five starters, eight
// relievers, thirteen hitters); each game opens its players' game lines.
// Targets: about 330 games a second on one thread, a season in under 5 s
// on 15 workers.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "database.h"
#include "game_setup.h"
#include "game_simulation.h"
#include "game_steps.h"
#include "league.h"
#include "park.h"
#include "pitching_stats.h"
#include "batting_stats.h"
#include "play_resolution.h"
#include "player.h"
#include "random_numbers.h"
#include "scheduled_game.h"
#include "starting_pitchers.h"
#include "team.h"
#include "thread_pool.h"
#include "world.h"

namespace {

constexpr int TEAMS = 30;
constexpr int STARTERS = 5;
constexpr int RELIEVERS = 8;
constexpr int HITTERS = 13;
constexpr int ROSTER = STARTERS + RELIEVERS + HITTERS;

// The first nine hitters of the game roster bat, the ninth as the DH.
void fill_lineup(GAME* game, int team, bool)
{
  GAME_SIDE* side = game->get_side(team);
  int slot = 0;
  for (int i = 0; i < side->game_roster.count && slot < 9; ++i) {
    auto* player = static_cast<PLAYER*>(side->game_roster.get(i));
    if (!player || player->position == 1)
      continue;
    side->batting_order[slot].player_id = player->id;
    side->batting_order[slot].position = static_cast<uint8>(slot == 8 ? 10 : slot + 2);
    ++slot;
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
// The player record's position rating is not built yet (the set-up's
// default rates every fielder 0): an average fielder everywhere.
int average_position_rating(const PLAYER*, int, bool) { return 105; }
// Game lines as the lineup service opens them (kind 0 batting, 1 pitching).
void open_game_line(PLAYER* player, SCHEDULED_GAME*, int kind, int, bool, TEAM*)
{
  if (!player)
    return;
  if (kind == 0 && !player->current_game_batting_line) {
    player->current_game_batting_line = new BASIC_BATTING_STATS;
    player->game_batting.add(player->current_game_batting_line);
  } else if (kind == 1 && !player->current_game_pitching_line) {
    player->current_game_pitching_line = new BASIC_PITCHING_STATS;
    player->game_pitching.add(player->current_game_pitching_line);
  }
}

void give_average_ratings(PLAYER* p)
{
  for (BATTING_RATINGS* r : {&p->ratings.batting, &p->ratings.batting_vsr, &p->ratings.batting_vsl,
                             &p->ratings.batting_talent}) {
    r->contact = r->power = 100;
    r->gap = r->eye = r->strikeouts = 100;
    r->hp = 5;
  }
  for (PITCHING_RATINGS* r : {&p->ratings.pitching, &p->ratings.pitching_vsr, &p->ratings.pitching_vsl,
                              &p->ratings.pitching_talent}) {
    r->stuff = 100;
    r->control = r->movement = 100;
    r->hp = 5;
    r->balk = r->wild_pitch = 50;
  }
  p->ratings.pitching_misc.ground_fly = 54;
  p->ratings.pitching_misc.velocity = 10;
  p->ratings.pitching_misc.hold = 100;
  p->ratings.pitches.fastball = p->ratings.pitches.slider = 60;
  p->ratings.pitches.changeup = p->ratings.pitches.curveball = 60;
  FIELDING_RATINGS& f = p->ratings.fielding;
  f.infield_range = f.infield_arm = f.turn_double_play = f.outfield_range = f.outfield_arm = 100;
  f.catcher_arm = f.catcher_ability = f.infield_error = f.outfield_error = 100;
  for (uint8& x : p->ratings.fielding_experience)
    x = 200;
  p->ratings.running.speed = p->ratings.running.stealing = p->ratings.running.baserunning = 100;
  // The persistent random numbers a created player draws (matchup noise
  // centres on them): spread by the id, not all zero.
  for (int k = 0; k < 2; ++k)
    p->random_numbers[k] = static_cast<int32>((static_cast<uint32>(p->id) * 2654435761u + 40503u * k) & 0x7fffffff);
  p->bats = 3;
  p->throws = static_cast<int8>(p->id % 2 == 0 ? 2 : 1);
}

// A league of 30 teams, a dry park, the lineup services and the engine.
struct BENCH_WORLD {
  BENCH_WORLD()
  {
    db.world = new WORLD;
    auto* league = new LEAGUE;
    league->league_id = 3;
    league->league_state = LEAGUE_STATE_REGULAR_SEASON;
    league->season_year = 2023;
    db.world->leagues.add(league);
    db.world->get_league(3);
    db.world->current_date = CALENDAR_DATE(15, 6, 2023);
    auto* park = new PARK;
    park->capacity = 40000;
    for (int m = 0; m < 12; ++m) {
      park->temperature[m] = 70;
      park->rain[m] = 0;
    }
    db.add_park(new PARK);
    db.add_park(park);
    for (int t = 0; t < TEAMS; ++t) {
      auto* team = new TEAM;
      team->league_id = 3;
      db.add_team(team, false);
      team->team_id = t + 1;
      team->park_id = 2;
      team->rotation_size = STARTERS;
      for (int i = 0; i < ROSTER; ++i) {
        auto* p = new PLAYER;
        db.add_player(p);
        team->active_roster[i] = p->id;
        give_average_ratings(p);
        if (i < STARTERS + RELIEVERS) {
          p->position = 1;
          p->ratings.pitching_misc.stamina = static_cast<uint8>(i < STARTERS ? 150 : 70);
          if (i < STARTERS)
            team->rotation[i] = p->id;
        } else {
          p->position = static_cast<uint8>(2 + (i - STARTERS - RELIEVERS) % 8);
        }
      }
    }
    // League totals of the average player's line (the environment).
    league->league_totals_ab = 165000;
    league->league_totals_h = 43000;
    league->league_totals_d = 8400;
    league->league_totals_t = 900;
    league->league_totals_hr = 4400;
    league->league_totals_bb = 15500;
    league->league_totals_hp = 1500;
    league->league_totals_k = 30000;
    league->league_totals_pa = 165000 + 15500 + 1500;
    league->league_totals_babip = 0.300;
    current_database = &db;
    GAME_SETUP_SERVICES::select_game_lineup = fill_lineup;
    GAME_SETUP_SERVICES::rain_out_draw = no_rain_out;
    GAME_SETUP_SERVICES::check_starting_pitcher = place_starter;
    GAME_SETUP_SERVICES::prepare_lineup = no_lineup;
    GAME_SETUP_SERVICES::sim_settings = dh_settings;
    GAME_SETUP_SERVICES::position_rating = average_position_rating;
    LINEUP_SERVICES::open_game_line = open_game_line;
    install_play_resolution();
  }
  ~BENCH_WORLD() { current_database = nullptr; }

  // Rested, healthy, eligible players with no open game lines.
  void refresh_players()
  {
    for (int id = 1; id <= TEAMS * ROSTER; ++id) {
      PLAYER* p = db.get_player_by_id(id);
      if (!p)
        continue;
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

  // One day: the 15 pairs of the 30 teams, rotated by the day's number.
  void play_day(int day, int32* id)
  {
    std::vector<std::unique_ptr<SCHEDULED_GAME>> games;
    PTRARRAY list;
    for (int pair = 0; pair < TEAMS / 2; ++pair) {
      const int away = (2 * pair + day) % TEAMS + 1;
      const int home = (2 * pair + 1 + day) % TEAMS + 1;
      games.push_back(make_game((*id)++, away, home));
      list.add(games.back().get());
    }
    run_task(std::make_shared<SIM_GAME_HELPER>(&list, nullptr, 1), list.count, -1);
    for (const auto& g : games)
      played += g->played ? 1 : 0;
  }
  int64_t played = 0;  // games played to their end

  DATABASE db{"Bench"};
};

void BM_StepOneGame(benchmark::State& state)
{
  BENCH_WORLD world;
  get_thread_rng()->seed(17);
  int32 id = 1;
  int64_t played = 0;
  for (auto _ : state) {
    state.PauseTiming();
    world.refresh_players();
    auto scheduled = world.make_game(id, 1 + id % 15, 16 + id % 15);
    ++id;
    state.ResumeTiming();
    if (sim_a_game(scheduled.get(), true))
      ++played;
  }
  state.counters["games/s"] = benchmark::Counter(static_cast<double>(played), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StepOneGame)->Unit(benchmark::kMillisecond);

void BM_DayOfGamesOnThePool(benchmark::State& state)
{
  BENCH_WORLD world;
  THREAD_POOL pool;
  THREAD_POOL* saved = global_thread_pool;
  global_thread_pool = &pool;
  pool.start(15);
  int32 id = 1;
  int day = 0;
  for (auto _ : state) {
    state.PauseTiming();
    world.refresh_players();
    state.ResumeTiming();
    world.play_day(day++, &id);
  }
  state.counters["games/s"] = benchmark::Counter(static_cast<double>(world.played), benchmark::Counter::kIsRate);
  pool.stop();
  global_thread_pool = saved;
}
BENCHMARK(BM_DayOfGamesOnThePool)->Unit(benchmark::kMillisecond)->UseRealTime();

// 162 days of 15 games: the season's 2,430 games, day by day as the world
// plays them.
void BM_SeasonOnThePool(benchmark::State& state)
{
  BENCH_WORLD world;
  THREAD_POOL pool;
  THREAD_POOL* saved = global_thread_pool;
  global_thread_pool = &pool;
  pool.start(static_cast<int>(state.range(0)));
  int32 id = 1;
  for (auto _ : state) {
    for (int day = 0; day < 162; ++day) {
      state.PauseTiming();
      world.refresh_players();
      state.ResumeTiming();
      world.play_day(day, &id);
    }
  }
  state.counters["games/s"] = benchmark::Counter(static_cast<double>(world.played), benchmark::Counter::kIsRate);
  state.counters["games"] = static_cast<double>(world.played);
  pool.stop();
  global_thread_pool = saved;
}
BENCHMARK(BM_SeasonOnThePool)->Arg(1)->Arg(15)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
