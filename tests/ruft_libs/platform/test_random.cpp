// The platform random generator against the reference MT19937.
#include <gtest/gtest.h>

#include <climits>
#include <ctime>
#include <random>
#include <vector>

#include "ruft_random.h"

namespace {

// random_in_range(INT_MIN, 0) spans exactly 2^31, so it exposes the raw 31-bit draw.
uint32 raw_draw(RUFT_RANDOM* g)
{
    return static_cast<uint32>(static_cast<int64>(random_in_range(g, INT_MIN, 0)) - INT_MIN);
}

// The k-th output (0-based) of the reference generator seeded with base, top bit cleared.
std::vector<uint32> reference_block(uint32 base)
{
    std::mt19937 mt(base);
    std::vector<uint32> out(RUFT_RANDOM_WORDS);
    for (uint32& word : out)
        word = static_cast<uint32>(mt()) & 0x7FFFFFFFu;
    return out;
}

}  // namespace

TEST(Random, DrawsWalkTheReferenceBlockDownwardsAndReseedFromState397)
{
    RUFT_RANDOM g;
    const uint32 seed = (123456u << 10) | 1023u;  // low bits 1023: start at 623
    seed_random(&g, seed);
    EXPECT_EQ(g.seed_base, 123456u << 10);
    EXPECT_EQ(g.next_index, 623);

    std::vector<uint32> block = reference_block(123456u << 10);
    for (int k = 623; k >= 0; --k)
        ASSERT_EQ(raw_draw(&g), block[k]) << "index " << k;
    EXPECT_EQ(g.next_index, -1);

    uint32 reseed_base = g.state[397] & ~0x3FFu;
    std::vector<uint32> next_block = reference_block(reseed_base);
    EXPECT_EQ(raw_draw(&g), next_block[623]);
    EXPECT_EQ(g.seed_base, reseed_base);
    EXPECT_EQ(g.next_index, 622);
}

TEST(Random, LowSeedBitsPickTheStartIndex)
{
    RUFT_RANDOM g;
    seed_random(&g, (77u << 10) | 5u);
    EXPECT_EQ(g.next_index, 5);
    std::vector<uint32> block = reference_block(77u << 10);
    for (int k = 5; k >= 0; --k)
        EXPECT_EQ(raw_draw(&g), block[k]);
    uint32 before = g.seed_base;
    raw_draw(&g);  // the 7th draw reseeds
    EXPECT_NE(g.seed_base, before);
    EXPECT_EQ(g.next_index, 622);

    seed_random(&g, 700u);  // 700 > 623: clamped to the last word
    EXPECT_EQ(g.next_index, 623);
}

TEST(Random, SameSeedSameSequence)
{
    RUFT_RANDOM a, b;
    seed_random(&a, 0xDEADBEEF);
    seed_random(&b, 0xDEADBEEF);
    for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(random_in_range(&a, -1000, 1000), random_in_range(&b, -1000, 1000));
}

TEST(Random, RangesStayInsideTheirBounds)
{
    EXPECT_EQ(random_range(5, 5), 5);
    EXPECT_EQ(random_range(7, 3), 7);
    EXPECT_EQ(random_below(0), 0);
    EXPECT_EQ(random_below(-4), 0);

    bool seen[256] = {};
    for (int i = 0; i < 20000; ++i) {
        int v = random_range(1, 256);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 255);
        seen[v] = true;
    }
    int distinct = 0;
    for (int v = 1; v < 256; ++v)
        distinct += seen[v];
    EXPECT_EQ(distinct, 255);  // 20000 draws cover every value

    RUFT_RANDOM g;
    seed_random(&g, 42);
    for (int i = 0; i < 1000; ++i) {
        int v = random_in_range(&g, INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        ASSERT_LT(random_in_range(&g, 0, 1), 1);
    }
}

namespace {
// The platform generator as it stands before main(), whatever the tests draw later.
const RUFT_RANDOM startup_state = *get_platform_random();
}  // namespace

TEST(Random, PlatformGeneratorIsSeededFromTheClockAtStartUp)
{
    // time() << 10, within the last minute: low bits 0, so word 0 is drawn first.
    uint32 now = static_cast<uint32>(static_cast<uint64>(std::time(nullptr)) << 10);
    EXPECT_EQ(startup_state.next_index, 0);
    EXPECT_LE(now - startup_state.seed_base, 60u << 10);

    // The same seed again: the first draw takes word 0 and the second reseeds.
    seed_random_from_time();
    RUFT_RANDOM* g = get_platform_random();
    random_below(10);
    EXPECT_EQ(g->next_index, -1);
    random_below(10);
    EXPECT_EQ(g->next_index, 622);
}
