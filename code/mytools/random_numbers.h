// Random numbers of the game: one MT19937 generator per thread (kept in the
// thread's context of the worker pool), repeatable sequences for per-person
// traits, and the small draw helpers.
//
// Every uniform integer is drawn by one rule (RNG::uniform): mask the engine's
// output to the smallest power of two not below the range and draw again
// while the value lies outside it.
#pragma once

#include <random>
#include <vector>

#include "ruft_string.h"
#include "ruft_types.h"

struct PTRARRAY;

// The standard 32-bit Mersenne Twister. Usable wherever a standard uniform
// random bit generator is expected.
class RNG : public std::mt19937 {
 public:
  // Standard default seed 5489, then seeded once more with one 32-bit value of
  // the operating system's random device, so no two threads or runs share a
  // sequence.
  RNG();
  // Seeded with value (repeatable draws).
  explicit RNG(uint32 value) : std::mt19937(value) {}

  // Standard MT19937 seeding.
  void seed(uint32 value) { std::mt19937::seed(value); }
  uint32 next() { return static_cast<uint32>((*this)()); }

  // Uniform integer in low..high (low below high; low itself otherwise).
  int uniform(int low, int high);
};

// The calling thread's generator (created with its context).
RNG* get_thread_rng();

// 0 for n <= 0, 1 for n == 1 (no draw), else uniform in 1..n.
int random_int_1_to_n(int n);
// low when low >= high, else uniform in low..high.
int random_int_in_range(int low, int high);
// True with probability chance * percent / 100 in out_of, drawn at a finer
// resolution when percent is not 100 and the numbers allow it.
bool random_chance(int out_of, int chance, int percent);
// Shuffles the list's pointers in place (Fisher-Yates, thread's generator).
void shuffle_list(PTRARRAY* list);

// Values that repeat for the same seed and position: every value drawn is kept.
class RANDOM_SEQUENCE {
 public:
  RANDOM_SEQUENCE();  // engine as RNG(), seed 0, empty cache

  // Restarts the sequence: engine seeded with value, cache emptied and
  // extended to hold position 0.
  void seed(int32 value);
  // Draws values into the cache until it holds position index.
  void extend(int index);
  // The value at position index scaled into low..high: 0 for a negative index,
  // low when low >= high.
  int value(int index, int low, int high);

  RNG engine;
  int32 seed_value = 0;
  std::vector<float> cache;  // position i -> a value in 0..1
};

// 0 for a string without text, else atoi of the text.
int string_to_int(const RUFT_STRING& text);
