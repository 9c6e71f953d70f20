// RUFT_STRING case-insensitive comparison and upper-casing over one million
// strings of mixed scripts (ASCII, Latin-1, Greek, Cyrillic, CJK in escape runs).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ruft_string.h"

namespace {

constexpr int kStrings = 1000000;

// UTF-8 word parts; each string joins a few of them.
const char* const kParts[] = {
    "Smith",          "Garc\xC3\xAD" "a",   "M\xC3\xBCller",        "\xC3\x86sir",
    "O'Brien",        "Jos\xC3\xA9",        "\xCE\x9D\xCE\xAF\xCE\xBA\xCE\xBF\xCF\x82",  // Νίκος
    "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD",     // Иван
    "\xE7\x94\xB0\xE4\xB8\xAD",             // 田中
    "Nguy\xE1\xBB\x85n",                    // Nguyễn
    "van der Berg",   "\xC3\x98stergaard",  "Dvo\xC5\x99\xC3\xA1k",  "Ji-ho",
};
constexpr int kPartCount = int(sizeof kParts / sizeof kParts[0]);

struct DATA {
  std::vector<RUFT_STRING> originals;
  std::vector<RUFT_STRING> other_case;  // the same texts in upper case (UTF-8 level)
};

const DATA& data() {
  static DATA* d = [] {
    DATA* made = new DATA;
    made->originals.resize(kStrings);
    made->other_case.resize(kStrings);
    uint32 x = 2463534242u;
    for (int i = 0; i < kStrings; ++i) {
      std::string utf8;
      int parts = 2 + int(i % 3);
      for (int k = 0; k < parts; ++k) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        if (k) utf8 += ' ';
        utf8 += kParts[x % kPartCount];
      }
      made->originals[size_t(i)].set_from_encoding(utf8.c_str(), TEXT_ENCODING_UTF8, TEXT_MODE_PLAIN);
      // The partner differs in case everywhere the tables reach, runs included.
      RUFT_STRING& partner = made->other_case[size_t(i)];
      const RUFT_STRING& source = made->originals[size_t(i)];
      partner.set("");
      int length = source.get_length();
      std::string internal;
      bool state = false;
      for (int c = 0; c < length; ++c) {
        char buffer[8];
        int n = encode_char(buffer, TEXT_ENCODING_INTERNAL, to_upper_char(uint32(*source.get_char_at(c))), &state);
        internal.append(buffer, size_t(n));
      }
      if (state) internal += TEXT_RUN_MARKER;
      partner.set(internal.c_str());
    }
    return made;
  }();
  return *d;
}

void BM_CompareIgnoreCase(benchmark::State& state) {
  const DATA& d = data();
  for (auto _ : state) {
    int equal = 0;
    for (int i = 0; i < kStrings; ++i)
      equal += d.originals[size_t(i)].compare_to(d.other_case[size_t(i)], true) == 0;
    benchmark::DoNotOptimize(equal);
    if (equal != kStrings) state.SkipWithError("case-insensitive comparison failed");
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kStrings);
}
BENCHMARK(BM_CompareIgnoreCase)->Unit(benchmark::kMillisecond);

// Neighbouring strings: mostly different, as in a sort.
void BM_CompareIgnoreCaseNeighbours(benchmark::State& state) {
  const DATA& d = data();
  for (auto _ : state) {
    int sum = 0;
    for (int i = 1; i < kStrings; ++i) sum += d.originals[size_t(i)].compare_to(d.originals[size_t(i - 1)], true);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * (kStrings - 1));
}
BENCHMARK(BM_CompareIgnoreCaseNeighbours)->Unit(benchmark::kMillisecond);

void BM_MakeUpper(benchmark::State& state) {
  const DATA& d = data();
  std::vector<RUFT_STRING> work(kStrings);
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < kStrings; ++i) work[size_t(i)].set(d.originals[size_t(i)].text);  // buffers reused
    state.ResumeTiming();
    for (int i = 0; i < kStrings; ++i) work[size_t(i)].make_upper();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kStrings);
}
BENCHMARK(BM_MakeUpper)->Unit(benchmark::kMillisecond);

}  // namespace
