// Random generators, draw helpers and repeatable sequences.

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "ptrarray.h"
#include "random_numbers.h"

TEST(Rng, StandardSeedingAndFreshSeeds)
{
  RNG standard(5489u);
  for (int i = 1; i < 10000; i++) standard.next();
  EXPECT_EQ(standard.next(), 4123659995u) << "the standard MT19937 check value";

  RNG a, b;
  EXPECT_NE(a.next(), RNG(5489u).next()) << "the default engine is reseeded from the system";
  std::vector<uint32> first, second;
  for (int i = 0; i < 4; i++) first.push_back(a.next()), second.push_back(b.next());
  EXPECT_NE(first, second);

  a.seed(77);
  RNG c(77);
  EXPECT_EQ(a.next(), c.next());
}

TEST(Rng, UniformMasksAndRejects)
{
  // 0..5: R = 6, mask 7; masked 6 and 7 are drawn again.
  for (uint32 seed = 1; seed < 200; seed++) {
    RNG rng(seed), reference(seed);
    uint32 u;
    int rejected = 0;
    while ((u = reference.next() & 7u) >= 6u) rejected++;
    ASSERT_EQ(rng.uniform(0, 5), int(u)) << "seed " << seed;
    ASSERT_EQ(rng.next(), reference.next()) << "one draw per rejected value, seed " << seed;
  }
  // A power-of-two range takes the low bits unchanged.
  RNG rng(9), reference(9);
  EXPECT_EQ(rng.uniform(10, 17), 10 + int(reference.next() & 7u));
  // The full 32-bit range is the raw output.
  EXPECT_EQ(rng.uniform(INT_MIN, INT_MAX), int(reference.next() ^ 0x80000000u));
}

TEST(Rng, UniformStaysInRangeAndCoversIt)
{
  RNG rng(123);
  struct RANGE {
    int low, high;
  };
  for (RANGE r : {RANGE{1, 2}, RANGE{-3, 3}, RANGE{0, 9}, RANGE{5, 20}}) {
    std::set<int> seen;
    for (int i = 0; i < 4000; i++) {
      int v = rng.uniform(r.low, r.high);
      ASSERT_GE(v, r.low);
      ASSERT_LE(v, r.high);
      seen.insert(v);
    }
    EXPECT_EQ(int(seen.size()), r.high - r.low + 1);
  }
  int v = rng.uniform(INT_MIN + 1, INT_MAX - 1);
  EXPECT_TRUE(v > INT_MIN && v < INT_MAX);
}

TEST(RandomDraws, FixedResultsWithoutDrawing)
{
  struct CASE {
    int got, expected;
  };
  RNG before = *get_thread_rng();
  for (CASE c : {CASE{random_int_1_to_n(0), 0}, CASE{random_int_1_to_n(-5), 0},
                 CASE{random_int_1_to_n(1), 1}, CASE{random_int_in_range(7, 7), 7},
                 CASE{random_int_in_range(9, 3), 9}})
    EXPECT_EQ(c.got, c.expected);
  EXPECT_FALSE(random_chance(100, 0, 100));
  EXPECT_FALSE(random_chance(100, -2, 100));
  EXPECT_TRUE(before == *get_thread_rng()) << "none of these draws";
}

TEST(RandomDraws, RangesDrawFromTheThreadGenerator)
{
  get_thread_rng()->seed(2024);
  RNG reference(2024);
  for (int i = 0; i < 100; i++) {
    ASSERT_EQ(random_int_1_to_n(6), reference.uniform(1, 6));
    ASSERT_EQ(random_int_in_range(-4, 4), reference.uniform(-4, 4));
  }
}

// random_chance's finer resolution: checked draw by draw against the thread's
// generator with the scaled out_of and threshold.
TEST(RandomDraws, ChanceScalesItsResolution)
{
  struct CASE {
    int out_of, chance, percent;
    int scaled_out_of, threshold;
  };
  const CASE cases[] = {
      {1000, 5, 50, 10000, 25},  // scaled once; 50 x 50 refuses the second step
      {2000, 3, 100, 2000, 3},   // percent 100 never scales
      {20, 1, 50, 2000, 50},     // scaled by 100
      {30000000, 5, 50, 30000000, 3},  // out_of too large to scale (2.5 rounds to 3)
      {100, 20, 50, 100, 10},    // 20 x 50 is above 999
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.out_of << ", " << c.chance << ", " << c.percent);
    get_thread_rng()->seed(99);
    RNG reference(99);
    int hits = 0;
    for (int i = 0; i < 3000; i++) {
      bool expected = reference.uniform(1, c.scaled_out_of) <= c.threshold;
      ASSERT_EQ(random_chance(c.out_of, c.chance, c.percent), expected) << "draw " << i;
      hits += expected;
    }
    (void)hits;
  }
  // out_of 1 (and below) decides without a draw.
  EXPECT_TRUE(random_chance(1, 1, 100));
  EXPECT_TRUE(random_chance(0, 1, 100));
}

TEST(RandomDraws, ShuffleKeepsItemsAndMovesThem)
{
  int values[50];
  PTRARRAY list;
  for (int& v : values) list.add(&v);
  get_thread_rng()->seed(5);
  shuffle_list(&list);
  std::set<void*> items(list.items, list.items + list.count);
  EXPECT_EQ(items.size(), 50u);
  int moved = 0;
  for (int i = 0; i < 50; i++) moved += list.items[i] != &values[i];
  EXPECT_GT(moved, 25);

  PTRARRAY single;
  single.add(&values[0]);
  RNG before = *get_thread_rng();
  shuffle_list(&single);
  shuffle_list(nullptr);
  EXPECT_EQ(single.items[0], &values[0]);
  EXPECT_TRUE(before == *get_thread_rng());
  list.remove_all();
  single.remove_all();
}

TEST(RandomSequence, RepeatsForTheSameSeedAndPosition)
{
  RANDOM_SEQUENCE a, b;
  a.seed(31337);
  b.seed(31337);
  EXPECT_EQ(a.cache.size(), 1u) << "seeding draws position 0";
  std::vector<int> forward;
  for (int i = 0; i < 40; i++) forward.push_back(a.value(i, 1, 100));
  for (int i = 39; i >= 0; i--) EXPECT_EQ(b.value(i, 1, 100), forward[size_t(i)]);
  for (int i = 0; i < 40; i++) EXPECT_EQ(a.value(i, 1, 100), forward[size_t(i)]) << "kept values";

  // Position 0 is the first engine output scaled into the range.
  RNG reference(31337);
  float fraction = float(reference.next()) * 0x1p-32f;
  EXPECT_EQ(a.value(0, 0, 999), int(1000.0f * fraction));

  EXPECT_EQ(a.value(-1, 0, 10), 0);
  EXPECT_EQ(a.value(3, 5, 5), 5);
  EXPECT_EQ(a.value(3, 9, 2), 9);
  for (int i = 0; i < 200; i++) {
    int v = a.value(i, -5, 5);
    ASSERT_GE(v, -5);
    ASSERT_LE(v, 5);
  }
  a.seed(1);
  EXPECT_EQ(a.cache.size(), 1u) << "seed starts over";
  EXPECT_EQ(a.seed_value, 1);
}

TEST(StringToInt, Texts)
{
  struct CASE {
    const char* text;
    int expected;
  };
  for (CASE c : {CASE{nullptr, 0}, CASE{"", 0}, CASE{"42", 42}, CASE{"-17abc", -17},
                 CASE{"  8", 8}, CASE{"x9", 0}}) {
    RUFT_STRING text;
    if (c.text) text.set(c.text);
    EXPECT_EQ(string_to_int(text), c.expected) << (c.text ? c.text : "(null)");
  }
}
