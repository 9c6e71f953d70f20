// Platform threads and mutexes: ids, user data, the thread list, mutex kinds.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <vector>

#include "ruft_thread.h"

namespace {

std::atomic<int> seen_id{-1};
std::atomic<void*> seen_user_data{nullptr};
std::atomic<bool> seen_self{false};

void record_context()
{
    // First line of the entry: the record must already be listed.
    seen_id = get_thread_id(nullptr);
    seen_user_data = get_thread_user_data(nullptr);
    RUFT_THREAD* self = get_current_thread();
    seen_self = self != nullptr && self->thread_id == seen_id.load();
}

void do_nothing()
{
}

}  // namespace

TEST(Thread, IdsStartAtOneAndAreNeverReused)
{
    int context = 0;
    RUFT_THREAD* first = create_thread(record_context, &context);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->thread_id, 1);  // each test runs in its own process
    EXPECT_EQ(join_thread(first), 0);
    EXPECT_EQ(seen_id.load(), 1);
    EXPECT_EQ(seen_user_data.load(), &context);
    EXPECT_TRUE(seen_self.load());
    destroy_thread(first);

    RUFT_THREAD* second = create_thread(do_nothing, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->thread_id, 2);
    join_thread(second);
    destroy_thread(second);
    EXPECT_EQ(get_max_threads(), 511);
    EXPECT_EQ(create_thread(nullptr, nullptr), nullptr);
}

TEST(Thread, MainThreadHasNoRecord)
{
    EXPECT_EQ(get_current_thread(), nullptr);
    EXPECT_EQ(get_thread_id(nullptr), 0);
    EXPECT_EQ(get_thread_user_data(nullptr), nullptr);
    set_thread_user_data(&seen_id, nullptr);  // no record: nothing happens
    EXPECT_EQ(get_thread_user_data(nullptr), nullptr);
}

namespace {
std::atomic<bool> release_worker{false};
void wait_for_release()
{
    while (!release_worker.load())
        sched_yield();
    seen_user_data = get_thread_user_data(nullptr);
}
}  // namespace

TEST(Thread, UserDataSetFromOutsideIsSeenByTheThread)
{
    int a = 0, b = 0;
    release_worker = false;
    RUFT_THREAD* t = create_thread(wait_for_release, &a);
    ASSERT_NE(t, nullptr);
    set_thread_user_data(&b, t);
    EXPECT_EQ(get_thread_user_data(t), &b);
    release_worker = true;
    join_thread(t);
    EXPECT_EQ(seen_user_data.load(), &b);
    destroy_thread(t);
}

namespace {
std::atomic<int> id_mismatches{0};
struct EXPECTED_ID {
    std::atomic<int> id{0};
};
void check_own_record()
{
    EXPECTED_ID* expected = static_cast<EXPECTED_ID*>(get_thread_user_data(nullptr));
    if (expected == nullptr) {
        ++id_mismatches;
        return;
    }
    while (expected->id.load() == 0)  // filled in by the creator after create_thread
        sched_yield();
    for (int i = 0; i < 200; ++i) {
        RUFT_THREAD* self = get_current_thread();
        if (self == nullptr || self->thread_id != expected->id.load() ||
            get_thread_id(nullptr) != expected->id.load())
            ++id_mismatches;
    }
}
}  // namespace

TEST(Thread, ConcurrentCreateAndDestroyKeepsOtherRecordsIntact)
{
    // Batches of threads keep looking themselves up while the previous batch is
    // joined and destroyed.
    std::vector<EXPECTED_ID> expected(200);
    std::vector<RUFT_THREAD*> previous;
    int next = 0;
    int last_id = 0;
    for (int batch = 0; batch < 10; ++batch) {
        std::vector<RUFT_THREAD*> current;
        for (int i = 0; i < 20; ++i, ++next) {
            RUFT_THREAD* t = create_thread(check_own_record, &expected[next]);
            ASSERT_NE(t, nullptr);
            EXPECT_GT(t->thread_id, last_id);
            last_id = t->thread_id;
            expected[next].id = t->thread_id;
            current.push_back(t);
        }
        for (RUFT_THREAD* t : previous) {
            EXPECT_EQ(join_thread(t), 0);
            destroy_thread(t);
        }
        previous = current;
    }
    for (RUFT_THREAD* t : previous) {
        EXPECT_EQ(join_thread(t), 0);
        destroy_thread(t);
    }
    EXPECT_EQ(id_mismatches.load(), 0);
}

TEST(Mutex, RecursiveMutexNestsAndPlainMutexReportsMisuse)
{
    RUFT_MUTEX* recursive = create_mutex(true);
    ASSERT_NE(recursive, nullptr);
    EXPECT_EQ(lock_mutex(recursive), 0);
    EXPECT_EQ(lock_mutex(recursive), 0);
    EXPECT_EQ(unlock_mutex(recursive), 0);
    EXPECT_EQ(unlock_mutex(recursive), 0);
    destroy_mutex(recursive);

    RUFT_MUTEX* plain = create_mutex(false);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(lock_mutex(plain), 0);
    EXPECT_EQ(unlock_mutex(plain), 0);
    destroy_mutex(plain);

    EXPECT_EQ(lock_mutex(nullptr), EINVAL);
    EXPECT_EQ(unlock_mutex(nullptr), EINVAL);
}

namespace {
RUFT_MUTEX* counter_mutex = nullptr;
long shared_counter = 0;
void add_many()
{
    for (int i = 0; i < 100000; ++i) {
        lock_mutex(counter_mutex);
        ++shared_counter;
        unlock_mutex(counter_mutex);
    }
}
}  // namespace

TEST(Mutex, SerialisesThreads)
{
    counter_mutex = create_mutex(false);
    ASSERT_NE(counter_mutex, nullptr);
    std::vector<RUFT_THREAD*> threads;
    for (int i = 0; i < 4; ++i)
        threads.push_back(create_thread(add_many, nullptr));
    for (RUFT_THREAD* t : threads) {
        ASSERT_NE(t, nullptr);
        join_thread(t);
        destroy_thread(t);
    }
    EXPECT_EQ(shared_counter, 400000);
    destroy_mutex(counter_mutex);
}
