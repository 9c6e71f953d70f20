// players.dat throughput: saving and loading 100,000 players with ten
// seasons of batting, pitching and fielding lines each, and a career query
// over all of them.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "player.h"
#include "saved_game_file.h"
#include "../tests/code/model/support/record_io_support.h"

namespace {

constexpr int PLAYER_COUNT = 100000;
constexpr int SEASONS = 10;

PLAYER* make_player(std::mt19937& rng, int id)
{
  auto draw = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
  auto* p = new PLAYER;
  p->set_id(id);
  p->retired = id % 9 == 0 ? 1 : 0;
  p->date_of_birth.set(draw(1, 28), draw(1, 12), draw(1960, 2005));
  p->position = static_cast<uint8>(draw(1, 9));
  p->ratings.batting.contact = static_cast<int16>(draw(1, 450));
  p->ratings.pitching.stuff = static_cast<int16>(draw(1, 550));
  p->ratings.pitches.fastball = static_cast<int16>(draw(0, 250));
  p->ratings.pitching_misc.arm_slot = 3;
  p->morale = static_cast<int16>(draw(-500, 500));
  p->historical_id.format("h%d", id);
  for (int s = 0; s < SEASONS; ++s) {
    auto* b = new BASIC_BATTING_STATS;
    b->year = static_cast<int16>(2020 + s);
    b->team_id = draw(1, 30);
    b->league_id = 1;
    b->level_id = 1;
    b->split_id = 1;
    b->g = static_cast<int16>(draw(1, 162));
    b->ab = static_cast<int16>(draw(0, 650));
    b->h = static_cast<int16>(draw(0, b->ab));
    b->pa = static_cast<int16>(b->ab + draw(0, 80));
    p->career_batting.add(b);
    auto* pl = new BASIC_PITCHING_STATS;
    pl->year = b->year;
    pl->league_id = 1;
    pl->split_id = 1;
    pl->level_id = 1;
    pl->g = static_cast<uint8>(draw(0, 70));
    pl->ip = static_cast<int16>(draw(0, 220));
    p->career_pitching.add(pl);
    auto* f = new BASIC_FIELDING_STATS;
    f->year = b->year;
    f->league_id = 1;
    f->position = p->position;
    f->g = b->g;
    p->career_fielding.add(f);
  }
  return p;
}

struct WORLD_OF_PLAYERS {
  std::vector<PLAYER*> players;
  std::string saved;
  WORLD_OF_PLAYERS()
  {
    players_current_file_version = PLAYERS_FILE_VERSION;
    std::mt19937 rng(42);
    players.reserve(PLAYER_COUNT);
    for (int i = 0; i < PLAYER_COUNT; ++i)
      players.push_back(make_player(rng, i + 1));
    MEMORY_DEVICE device;
    for (PLAYER* p : players)
      p->put_to_data_device(&device);
    saved = std::move(device.bytes);
  }
  ~WORLD_OF_PLAYERS()
  {
    for (PLAYER* p : players)
      delete p;
  }
};

WORLD_OF_PLAYERS& world()
{
  static WORLD_OF_PLAYERS instance;
  return instance;
}

void BM_SavePlayers(benchmark::State& state)
{
  WORLD_OF_PLAYERS& w = world();
  for (auto _ : state) {
    MEMORY_DEVICE device;
    device.bytes.reserve(w.saved.size());
    bool ok = true;
    for (PLAYER* p : w.players)
      ok = p->put_to_data_device(&device) && ok;
    if (!ok || device.bytes.size() != w.saved.size())
      state.SkipWithError("save failed");
    benchmark::DoNotOptimize(device.bytes.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(w.saved.size()));
  state.counters["players"] = PLAYER_COUNT;
  state.counters["MB"] = static_cast<double>(w.saved.size()) / 1e6;
}

void BM_LoadPlayers(benchmark::State& state)
{
  WORLD_OF_PLAYERS& w = world();
  for (auto _ : state) {
    MEMORY_DEVICE device;
    device.bytes = w.saved;
    std::vector<PLAYER*> loaded;
    loaded.reserve(PLAYER_COUNT);
    bool ok = true;
    for (int i = 0; i < PLAYER_COUNT && ok; ++i) {
      auto* p = new PLAYER;
      ok = p->get_from_data_device(&device);
      loaded.push_back(p);
    }
    if (!ok)
      state.SkipWithError("load failed");
    state.PauseTiming();
    for (PLAYER* p : loaded)
      delete p;
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(w.saved.size()));
}

void BM_CareerQueryAllPlayers(benchmark::State& state)
{
  WORLD_OF_PLAYERS& w = world();
  for (auto _ : state) {
    int64 hits = 0;
    for (PLAYER* p : w.players) {
      BATTING_STATS career;
      p->get_career_batting_stats(&career, 0, 1, 0, 0, 0, false);
      hits += career.h;
    }
    benchmark::DoNotOptimize(hits);
  }
  state.counters["players"] = PLAYER_COUNT;
}

}  // namespace

BENCHMARK(BM_SavePlayers)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadPlayers)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CareerQueryAllPlayers)->Unit(benchmark::kMillisecond)->Iterations(3);
