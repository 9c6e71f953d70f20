// Temporary strings, held strings and rotating text buffers.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "thread_pool.h"
#include "thread_scratch.h"

namespace {

std::vector<std::string> reported;
void record_error(const char* text, const char* extra)
{
  reported.push_back(std::string(text) + (extra ? extra : ""));
}

int index_of(THREAD_SCRATCH& scratch, RUFT_STRING* string) { return int(string - scratch.strings); }

}  // namespace

TEST(TempStrings, RingHandsOutEveryStringOnceFromTheCurrentPosition)
{
  auto scratch = std::make_unique<THREAD_SCRATCH>();
  scratch->next_string = 200;
  for (int i = 0; i < TEMP_STRING_COUNT; i++)
    ASSERT_EQ(index_of(*scratch, get_temp_string(scratch.get(), nullptr, false)), (200 + i) % 256);
  EXPECT_EQ(index_of(*scratch, get_temp_string(scratch.get(), nullptr, false)), 200)
      << "the 257th is the first again";
}

TEST(TempStrings, HeldStringsAreSkipped)
{
  auto scratch = std::make_unique<THREAD_SCRATCH>();
  scratch->in_use[10] = scratch->in_use[11] = 1;
  scratch->next_string = 10;
  int slot = -7;
  EXPECT_EQ(index_of(*scratch, get_temp_string(scratch.get(), &slot, false)), 12);
  EXPECT_EQ(slot, -7) << "slot_out is written only with hold";
  EXPECT_EQ(scratch->next_string, 13);

  // Holding at the ring's end wraps to 0.
  scratch->next_string = 255;
  EXPECT_EQ(index_of(*scratch, get_temp_string(scratch.get(), &slot, true)), 255);
  EXPECT_EQ(slot, 255);
  EXPECT_EQ(scratch->in_use[255], 1);
  EXPECT_EQ(scratch->next_string, 0);
}

TEST(TempStrings, AllHeldReportsAndHandsOutTheCurrentString)
{
  auto scratch = std::make_unique<THREAD_SCRATCH>();
  for (uint8& flag : scratch->in_use) flag = 1;
  scratch->next_string = 42;
  reported.clear();
  set_utility_error_handler(record_error);
  EXPECT_EQ(index_of(*scratch, get_temp_string(scratch.get(), nullptr, false)), 42);
  EXPECT_EQ(index_of(*scratch, get_temp_string(scratch.get(), nullptr, false)), 43);
  set_utility_error_handler(nullptr);
  ASSERT_EQ(reported.size(), 2u) << "one report per request";
  EXPECT_EQ(reported[0], "No available strings!");
}

TEST(TempStrings, HolderKeepsItsStringOutOfTheRing)
{
  RUFT_STRING* held_string;
  int held_slot;
  {
    TEMP_STRING_HOLDER holder;
    RUFT_STRING* first = holder.acquire();
    int first_slot = holder.slot;
    EXPECT_EQ(get_thread_scratch()->in_use[first_slot], 1);
    first->set("kept");
    // A full turn of the ring does not touch the held string.
    for (int i = 0; i < 600; i++) new_temp_string()->set("other");
    EXPECT_STREQ(first->c_str(), "kept");

    held_string = holder.acquire();
    held_slot = holder.slot;
    EXPECT_NE(held_slot, first_slot);
    EXPECT_EQ(get_thread_scratch()->in_use[first_slot], 0) << "acquire releases the previous slot";
    EXPECT_EQ(get_thread_scratch()->in_use[held_slot], 1);
    EXPECT_EQ(holder.get(), held_string);
  }
  EXPECT_EQ(get_thread_scratch()->in_use[held_slot], 0) << "destruction releases";

  TEMP_STRING_HOLDER empty;
  empty.release();
  EXPECT_EQ(empty.slot, -1);
  EXPECT_EQ(empty.string, nullptr);
}

TEST(TempStrings, MovedHolderReleasesOnce)
{
  TEMP_STRING_HOLDER a;
  a.acquire();
  int slot = a.slot;
  TEMP_STRING_HOLDER b(std::move(a));
  a.release();  // the moved-from holder owns nothing
  EXPECT_EQ(get_thread_scratch()->in_use[slot], 1);
  b.release();
  EXPECT_EQ(get_thread_scratch()->in_use[slot], 0);
}

TEST(TempBuffers, SeventeenthBufferIsTheFirstAgain)
{
  std::vector<char*> buffers;
  for (int i = 0; i < 17; i++) buffers.push_back(get_temp_buffer());
  EXPECT_EQ(buffers[16], buffers[0]);
  for (int i = 1; i < 16; i++) EXPECT_NE(buffers[size_t(i)], buffers[0]);
  // The buffers are full-size, distinct areas.
  for (int i = 1; i < 16; i++)
    EXPECT_GE(std::abs(buffers[size_t(i)] - buffers[size_t(i - 1)]), TEMP_BUFFER_SIZE);
}

TEST(TempStrings, EachWorkerWritesItsOwnScratch)
{
  class FORMAT_TASK : public TASK {
   public:
    const char* get_thread_name() override { return "t_format"; }
    void run(const TASK_RANGE& range) override
    {
      for (int i = range.first; i <= range.last; i++) {
        RUFT_STRING* text = new_temp_string();
        text->format("item %d", i);
        char* buffer = get_temp_buffer();
        snprintf(buffer, TEMP_BUFFER_SIZE, "%s!", text->c_str());
        results[size_t(i)] = buffer;
      }
    }
    std::vector<std::string> results = std::vector<std::string>(5000);
  };
  THREAD_POOL pool;
  pool.start(6);
  auto task = std::make_shared<FORMAT_TASK>();
  std::shared_ptr<TASK> held = task;
  pool.run(held, 5000, 24);
  pool.stop();
  for (int i = 0; i < 5000; i++) ASSERT_EQ(task->results[size_t(i)], "item " + std::to_string(i) + "!");
}
