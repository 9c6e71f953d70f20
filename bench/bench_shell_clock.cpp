// How long sleep_msec really sleeps, by the monotonic clock.
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform.h"

static void BM_SleepMsec(benchmark::State& state)
{
  const uint32 asked = static_cast<uint32>(state.range(0));
  double overshoot_ms = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    sleep_msec(asked);
    const std::chrono::duration<double, std::milli> slept = std::chrono::steady_clock::now() - start;
    overshoot_ms += slept.count() - asked;
  }
  state.counters["overshoot_ms"] = benchmark::Counter(overshoot_ms, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SleepMsec)->Arg(30)->Arg(1500)->Iterations(3)->UseRealTime();
