// PTRARRAY growth and removal, the generic quicksort and binary search.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "ptrarray.h"

namespace {

void* p(intptr_t v)
{
    return reinterpret_cast<void*>(v);
}

std::vector<intptr_t> values(const PTRARRAY& a)
{
    std::vector<intptr_t> out;
    for (int i = 0; i < a.count; ++i)
        out.push_back(reinterpret_cast<intptr_t>(a.items[i]));
    return out;
}

std::vector<intptr_t> removed;
void record_removed(void* item)
{
    removed.push_back(reinterpret_cast<intptr_t>(item));
}

}  // namespace

TEST(Ptrarray, GrowsByStepAndFromInitialSize)
{
    PTRARRAY a;
    EXPECT_EQ(a.grow_step, 10);
    EXPECT_EQ(a.initial_size, 0);
    for (int i = 1; i <= 10; ++i)
        ASSERT_TRUE(a.add(p(i)));
    EXPECT_EQ(a.capacity, 10);
    ASSERT_TRUE(a.add(p(11)));
    EXPECT_EQ(a.capacity, 20);
    EXPECT_EQ(a.count, 11);
    for (int i = a.count; i < a.capacity; ++i)
        EXPECT_EQ(a.items[i], nullptr);

    PTRARRAY b;
    b.initial_size = 100;
    ASSERT_TRUE(b.add(p(1)));
    EXPECT_EQ(b.capacity, 100);
}

TEST(Ptrarray, ZeroGrowStepRefusesItemsItHasNoRoomFor)
{
    PTRARRAY a;
    a.grow_step = 0;
    EXPECT_FALSE(a.add(p(1)));
    EXPECT_EQ(a.count, 0);
    a.initial_size = 2;
    EXPECT_TRUE(a.add(p(1)));
    EXPECT_TRUE(a.add(p(2)));
    EXPECT_FALSE(a.add(p(3)));
    EXPECT_EQ(values(a), (std::vector<intptr_t>{1, 2}));
}

TEST(Ptrarray, RemovalsCallTheCallbackAndKeepOrderAsDocumented)
{
    removed.clear();
    PTRARRAY a;
    a.item_callback = record_removed;
    for (int i = 1; i <= 5; ++i)
        a.add(p(i));

    EXPECT_TRUE(a.remove_at(1));
    EXPECT_EQ(values(a), (std::vector<intptr_t>{1, 3, 4, 5}));
    EXPECT_TRUE(a.remove_at_fast(0));
    EXPECT_EQ(values(a), (std::vector<intptr_t>{5, 3, 4}));
    for (int bad : {-1, 3, 100}) {
        EXPECT_FALSE(a.remove_at(bad));
        EXPECT_FALSE(a.remove_at_fast(bad));
    }
    EXPECT_EQ(removed, (std::vector<intptr_t>{2, 1}));

    a.remove_all();
    EXPECT_EQ(removed, (std::vector<intptr_t>{2, 1, 5, 3, 4}));
    EXPECT_EQ(a.count, 0);
    EXPECT_NE(a.items, nullptr);  // storage kept for reuse
    a.add(p(9));
    a.delete_all();
    EXPECT_EQ(a.items, nullptr);
    EXPECT_EQ(a.capacity, 0);
    EXPECT_EQ(a.item_callback, record_removed);
    EXPECT_EQ(removed.back(), 9);
}

TEST(Ptrarray, RemoveAtFastOfTheFrontMovesTheLastItem)
{
    PTRARRAY a;
    for (int i : {'A', 'B', 'C'})
        a.add(p(i));
    EXPECT_TRUE(a.remove_at_fast(0));
    EXPECT_EQ(values(a), (std::vector<intptr_t>{'C', 'B'}));
}

namespace {
// An item whose deletion takes it out of the array it lives in (a common owner
// pattern); removal must not then shift the array a second time.
PTRARRAY* self_removing_home = nullptr;
void remove_self(void* item)
{
    int index = self_removing_home->index_of(item);
    if (index >= 0)
        self_removing_home->remove_at(index);
}
}  // namespace

TEST(Ptrarray, CallbackThatReentersTheArrayDoesNotCorruptIt)
{
    PTRARRAY a;
    self_removing_home = &a;
    a.item_callback = remove_self;
    for (int i = 1; i <= 4; ++i)
        a.add(p(i));
    EXPECT_TRUE(a.remove_at(1));
    EXPECT_EQ(values(a), (std::vector<intptr_t>{1, 3, 4}));
    a.item_callback = nullptr;
}

TEST(Ptrarray, SetCountGrowsAndFillsOnlyWhenCapacityIsShort)
{
    PTRARRAY a;
    a.add(p(1));
    a.add(p(2));
    ASSERT_EQ(a.capacity, 10);
    // Enough room: nothing changes, also for n above the count.
    EXPECT_TRUE(a.set_count(7, p(99)));
    EXPECT_EQ(a.count, 2);
    EXPECT_EQ(a.capacity, 10);
    EXPECT_EQ(a.items[5], nullptr);

    EXPECT_TRUE(a.set_count(25, p(99)));
    EXPECT_EQ(a.capacity, 30);
    EXPECT_EQ(a.count, 25);
    EXPECT_EQ(a.items[9], nullptr);  // below the old capacity: untouched
    for (int i = 10; i < 30; ++i)
        EXPECT_EQ(a.items[i], p(99));

    PTRARRAY b;
    b.grow_step = 0;  // would never reach n by stepping
    EXPECT_TRUE(b.set_count(3, p(7)));
    EXPECT_EQ(b.capacity, 3);
    EXPECT_EQ(b.count, 3);
    EXPECT_FALSE(b.set_count(-1, nullptr));
}

// ---- sort and search

namespace {

struct RECORD {
    int key;
    int serial;
    char padding[3];  // 11 bytes plus alignment: exercises byte-wise swapping too
};

int compare_records(const void* a, const void* b, void*)
{
    return static_cast<const RECORD*>(a)->key - static_cast<const RECORD*>(b)->key;
}

int compare_ints(const void* a, const void* b, void* calls)
{
    if (calls != nullptr)
        ++*static_cast<long*>(calls);
    int x = *static_cast<const int*>(a);
    int y = *static_cast<const int*>(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

int compare_item_values(const void* a, const void* b, void*)
{
    intptr_t x = reinterpret_cast<intptr_t>(a);
    intptr_t y = reinterpret_cast<intptr_t>(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

}  // namespace

TEST(QuickSort, SortsMixedInputsOfManySizes)
{
    std::mt19937 rng(12345);
    for (int n : {0, 1, 2, 6, 7, 8, 40, 41, 100, 1000, 5000}) {
        for (int shape = 0; shape < 5; ++shape) {
            std::vector<int> v(n);
            for (int i = 0; i < n; ++i) {
                switch (shape) {
                case 0: v[i] = static_cast<int>(rng() % 1000); break;  // random
                case 1: v[i] = i; break;                               // sorted
                case 2: v[i] = n - i; break;                           // reversed
                case 3: v[i] = static_cast<int>(rng() % 3); break;     // many equal
                case 4: v[i] = (i % 2) ? i : n - i; break;             // organ pipe
                }
            }
            std::vector<int> expected = v;
            std::sort(expected.begin(), expected.end());
            quick_sort(v.data(), static_cast<uint32>(n), sizeof(int), compare_ints, nullptr);
            EXPECT_EQ(v, expected) << "n=" << n << " shape=" << shape;
        }
    }
}

TEST(QuickSort, SortsUnalignedRecordsByteWise)
{
    std::vector<RECORD> records;
    for (int i = 0; i < 300; ++i)
        records.push_back(RECORD{(i * 7919) % 101, i, {'a', 'b', 'c'}});
    quick_sort(records.data(), static_cast<uint32>(records.size()), sizeof(RECORD),
               compare_records, nullptr);
    for (size_t i = 1; i < records.size(); ++i)
        ASSERT_LE(records[i - 1].key, records[i].key);
    for (const RECORD& r : records)
        ASSERT_EQ(r.padding[2], 'c');
}

TEST(QuickSort, AlreadySortedInputCostsLinearComparisons)
{
    const int n = 10000;
    std::vector<int> v(n);
    for (int i = 0; i < n; ++i)
        v[i] = i;
    long calls = 0;
    quick_sort(v.data(), n, sizeof(int), compare_ints, &calls);
    EXPECT_LT(calls, 4L * n);
    EXPECT_TRUE(std::is_sorted(v.begin(), v.end()));
}

TEST(QuickSort, OnlyTheLow16BitsOfACompareResultCount)
{
    // 65536 has zero low bits: "equal"; 32768 reads as negative.
    auto equal = [](const void*, const void*, void*) { return 65536; };
    auto negative = [](const void*, const void*, void*) { return 32768; };
    int key = 0;
    int items[5] = {1, 2, 3, 4, 5};
    EXPECT_EQ(binary_search_items(&key, items, 5, sizeof(int), equal, nullptr), &items[2]);
    // Always "key < element": the range empties to the left.
    EXPECT_EQ(binary_search_items(&key, items, 5, sizeof(int), negative, nullptr), nullptr);
}

TEST(BinarySearch, FindsEveryElementAndMissesGaps)
{
    int items[] = {1, 3, 5, 7, 9, 11};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(binary_search_items(&items[i], items, 6, sizeof(int), compare_ints, nullptr),
                  &items[i]);
    for (int missing : {0, 4, 12})
        EXPECT_EQ(binary_search_items(&missing, items, 6, sizeof(int), compare_ints, nullptr),
                  nullptr);
    EXPECT_EQ(binary_search_items(&items[0], items, 0, sizeof(int), compare_ints, nullptr),
              nullptr);
}

TEST(Ptrarray, SortAndFindSortedCompareItemsNotSlots)
{
    PTRARRAY a;
    for (int v : {50, 10, 40, 20, 30, 60, 5, 45})
        a.add(p(v));
    a.sort(compare_item_values, nullptr);
    EXPECT_EQ(values(a), (std::vector<intptr_t>{5, 10, 20, 30, 40, 45, 50, 60}));
    EXPECT_EQ(a.find_sorted(p(40), compare_item_values, nullptr), 4);
    EXPECT_EQ(a.find_sorted(p(5), compare_item_values, nullptr), 0);
    EXPECT_EQ(a.find_sorted(p(41), compare_item_values, nullptr), -1);
    PTRARRAY empty;
    EXPECT_EQ(empty.find_sorted(p(1), compare_item_values, nullptr), -1);
}
