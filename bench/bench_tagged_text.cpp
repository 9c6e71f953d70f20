// Tagged-text parsing of long runs: openers without a complete span and
// complete spans, at growing lengths. The reported complexity should stay
// linear (a quadratic rescan of the openers shows as N^2).
#include <benchmark/benchmark.h>

#include <string>

#include "tagged_text.h"

namespace {

void BM_ParseOpeners(benchmark::State& state)
{
  const std::string text = std::string(size_t(state.range(0)), '<') + ":";
  for (auto _ : state) {
    TAGGED_TEXT parsed;
    parsed.set_text(text.c_str());
    benchmark::DoNotOptimize(parsed.get_tag_count());
  }
  state.SetComplexityN(state.range(0));
}

void BM_ParseSpans(benchmark::State& state)
{
  std::string text;
  for (int64_t i = 0; i < state.range(0); ++i)
    text += "<a:b#c>";
  for (auto _ : state) {
    TAGGED_TEXT parsed;
    parsed.set_text(text.c_str());
    benchmark::DoNotOptimize(parsed.get_tag_count());
  }
  state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_ParseOpeners)->RangeMultiplier(4)->Range(12500, 200000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseSpans)->RangeMultiplier(4)->Range(2500, 40000)->Complexity()->Unit(benchmark::kMillisecond);
