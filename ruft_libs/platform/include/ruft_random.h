// The platform's pseudo-random generator: MT19937 whose seed's low 10 bits pick
// the first draw's index and which reseeds itself from its own state when a block
// of 624 words is used up. Draws count down through the block.
#pragma once

#include "ruft_types.h"

constexpr int RUFT_RANDOM_WORDS = 624;

struct RUFT_RANDOM {
  int32 next_index;   // next word to draw, counting down; -1 = block used up
  uint32 seed_base;   // the seed with its low 10 bits cleared
  uint32 state[RUFT_RANDOM_WORDS];
};

void seed_random(RUFT_RANDOM* generator, uint32 seed);
// lo when lo >= hi; otherwise one draw in lo..hi-1.
int random_in_range(RUFT_RANDOM* generator, int lo, int hi);

// The process-wide generator, seeded from the clock at start-up. Not locked:
// drawn from by one thread at a time.
RUFT_RANDOM* get_platform_random();
int random_range(int lo, int hi);
int random_below(int hi);
// Seeds the process-wide generator with time() << 10.
void seed_random_from_time();
