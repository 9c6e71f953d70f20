// A parallel pass of one million CPU-bound items on the worker pool (one
// worker per processor) against the same pass on one thread.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "random_numbers.h"
#include "thread_pool.h"

namespace {

constexpr int ITEMS = 1000000;

// Each item mixes its number through a few hundred integer rounds and draws
// from the thread's generator, like the day's per-player updates.
class MIX_TASK : public TASK {
 public:
  MIX_TASK() : results(ITEMS) {}
  const char* get_thread_name() override { return "t_bench_mix"; }
  void run(const TASK_RANGE& range) override
  {
    RNG* rng = get_thread_rng();
    for (int i = range.first; i <= range.last; i++) {
      uint64 x = uint64(i) * 0x9E3779B97F4A7C15ull + 1;
      for (int round = 0; round < 200; round++) {
        x ^= x >> 29;
        x *= 0xBF58476D1CE4E5B9ull;
        x ^= x >> 32;
      }
      results[size_t(i)] = x + uint64(rng->uniform(1, 100));
    }
  }
  std::vector<uint64> results;
};

THREAD_POOL& bench_pool()
{
  static THREAD_POOL* pool = [] {
    THREAD_POOL* made = new THREAD_POOL;
    made->start(-1);
    global_thread_pool = made;
    return made;
  }();
  return *pool;
}

void BM_PassOneThread(benchmark::State& state)
{
  std::shared_ptr<TASK> task = std::make_shared<MIX_TASK>();
  for (auto _ : state) {
    run_task_serial(task, ITEMS);
    benchmark::DoNotOptimize(static_cast<MIX_TASK*>(task.get())->results.data());
  }
  state.SetItemsProcessed(state.iterations() * ITEMS);
}
BENCHMARK(BM_PassOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();

// pieces -1: one per worker; 50 and 1000: the finer splits callers ask for.
void BM_PassWorkerPool(benchmark::State& state)
{
  THREAD_POOL& pool = bench_pool();
  std::shared_ptr<TASK> task = std::make_shared<MIX_TASK>();
  for (auto _ : state) {
    pool.run(task, ITEMS, int(state.range(0)));
    benchmark::DoNotOptimize(static_cast<MIX_TASK*>(task.get())->results.data());
  }
  state.SetItemsProcessed(state.iterations() * ITEMS);
  state.counters["workers"] = double(pool.worker_count.load());
}
BENCHMARK(BM_PassWorkerPool)->Arg(-1)->Arg(50)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
