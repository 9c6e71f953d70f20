// Per-thread random generators, repeatable sequences and draw helpers.

#include "random_numbers.h"

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "ptrarray.h"
#include "thread_pool.h"

namespace {

// One 32-bit value of the system's random device; without one, a mix of the
// clocks and an address keeps threads and runs apart.
uint32 system_random_value()
{
  try {
    std::random_device device("/dev/urandom");
    return static_cast<uint32>(device());
  } catch (...) {
    uint64 mixed = uint64(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                   uint64(std::chrono::system_clock::now().time_since_epoch().count()) ^
                   uint64(reinterpret_cast<uintptr_t>(&mixed));
    return uint32(mixed ^ (mixed >> 32));
  }
}

}  // namespace

RNG::RNG() : std::mt19937() { seed(system_random_value()); }

int RNG::uniform(int low, int high)
{
  if (low >= high) return low;
  uint32 range = uint32(high) - uint32(low) + 1u;
  if (range == 0) return int(uint32(low) + next());  // the full 32-bit range
  // 2^w is the smallest power of two not below range.
  int w = std::bit_width(range - 1u);
  uint32 mask = w >= 32 ? 0xFFFFFFFFu : ((1u << w) - 1u);
  uint32 u;
  do {
    u = next() & mask;
  } while (u >= range);
  return int(uint32(low) + u);
}

RNG* get_thread_rng() { return &get_current_thread_context().rng; }

int random_int_1_to_n(int n)
{
  if (n <= 0) return 0;
  if (n == 1) return 1;
  return get_thread_rng()->uniform(1, n);
}

int random_int_in_range(int low, int high)
{
  if (low >= high) return low;
  return get_thread_rng()->uniform(low, high);
}

bool random_chance(int out_of, int chance, int percent)
{
  if (chance <= 0) return false;
  int64 scaled_out_of = out_of;
  int64 scaled_chance = chance;
  const int64 out_of_limit = 21474835;
  if (percent != 100 && scaled_chance * percent <= 999 && scaled_out_of <= out_of_limit) {
    int64 factor = 10;
    if (scaled_chance * 10 * percent <= 999 && scaled_out_of * 10 <= out_of_limit) factor = 100;
    scaled_out_of *= factor;
    scaled_chance *= factor;
  }
  int64 draw;
  if (scaled_out_of <= 0)
    draw = 0;
  else if (scaled_out_of == 1)
    draw = 1;
  else
    draw = get_thread_rng()->uniform(1, int(scaled_out_of));
  double threshold = std::round(double(scaled_chance) * double(percent) / 100.0);
  return double(draw) <= threshold;
}

void shuffle_list(PTRARRAY* list)
{
  if (list == nullptr || list->count < 2) return;
  for (int i = list->count - 1; i >= 1; i--) {
    int j = get_thread_rng()->uniform(0, i);
    void* swap = list->items[i];
    list->items[i] = list->items[j];
    list->items[j] = swap;
  }
}

// ---------------------------------------------------------------------------
// RANDOM_SEQUENCE

RANDOM_SEQUENCE::RANDOM_SEQUENCE() = default;

void RANDOM_SEQUENCE::seed(int32 value)
{
  seed_value = value;
  engine.seed(uint32(value));
  cache.clear();
  extend(0);
}

void RANDOM_SEQUENCE::extend(int index)
{
  if (index < 0) return;
  while (cache.size() <= size_t(index)) {
    cache.push_back(float(engine.next()) * 0x1p-32f);
  }
}

int RANDOM_SEQUENCE::value(int index, int low, int high)
{
  if (index < 0) return 0;
  if (low >= high) return low;
  extend(index);
  float span = float(int64(high) - int64(low) + 1);
  int64 c = int64(span * cache[size_t(index)]);
  if (c < 0) return low;
  int64 result = int64(low) + c;
  return result > high ? high : int(result);
}

int string_to_int(const RUFT_STRING& text)
{
  if (text.text == nullptr || text.text[0] == 0) return 0;
  return std::atoi(text.text);
}
