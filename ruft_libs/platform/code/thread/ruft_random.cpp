// The platform random generator (see ruft_random.h).
#include "ruft_random.h"

#include <algorithm>
#include <ctime>

namespace {

constexpr int MT_M = 397;
constexpr uint32 MT_MATRIX = 0x9908B0DFu;
constexpr uint32 MT_UPPER = 0x80000000u;
constexpr uint32 MT_LOWER = 0x7FFFFFFFu;

void twist(uint32* state)
{
    for (int k = 0; k < RUFT_RANDOM_WORDS; ++k) {
        uint32 y = (state[k] & MT_UPPER) | (state[(k + 1) % RUFT_RANDOM_WORDS] & MT_LOWER);
        state[k] = state[(k + MT_M) % RUFT_RANDOM_WORDS] ^ (y >> 1) ^ ((y & 1) ? MT_MATRIX : 0);
    }
}

RUFT_RANDOM platform_random;
bool platform_random_seeded = false;  // constant-initialised, so safe before main()

// Seeded from the clock during static initialisation; get_platform_random seeds it
// too should another file's static initialisation draw first.
const bool seeded_at_start = (seed_random_from_time(), true);

}  // namespace

void seed_random(RUFT_RANDOM* generator, uint32 seed)
{
    if (generator == nullptr)
        return;
    generator->seed_base = seed & ~0x3FFu;
    generator->next_index = std::min<int32>(static_cast<int32>(seed & 0x3FF), RUFT_RANDOM_WORDS - 1);
    uint32* state = generator->state;
    state[0] = generator->seed_base;
    for (int k = 1; k < RUFT_RANDOM_WORDS; ++k)
        state[k] = 1812433253u * (state[k - 1] ^ (state[k - 1] >> 30)) + static_cast<uint32>(k);
    twist(state);
}

int random_in_range(RUFT_RANDOM* generator, int lo, int hi)
{
    if (lo >= hi || generator == nullptr)
        return lo;
    if (generator->next_index < 0)
        seed_random(generator, generator->state[MT_M] | 0x3FFu);
    uint32 y = generator->state[generator->next_index--];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    int64 r = static_cast<int64>(y & 0x7FFFFFFFu);
    int64 span = static_cast<int64>(hi) - static_cast<int64>(lo);
    return static_cast<int>(static_cast<int64>(lo) + ((span * r) >> 31));
}

RUFT_RANDOM* get_platform_random()
{
    (void)seeded_at_start;
    if (!platform_random_seeded)
        seed_random_from_time();
    return &platform_random;
}

int random_range(int lo, int hi)
{
    return random_in_range(get_platform_random(), lo, hi);
}

int random_below(int hi)
{
    return random_in_range(get_platform_random(), 0, hi);
}

void seed_random_from_time()
{
    seed_random(&platform_random,
                static_cast<uint32>(static_cast<uint64>(std::time(nullptr)) << 10));
    platform_random_seeded = true;
}
