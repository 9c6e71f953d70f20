// Per-thread temporary strings and text buffers.

#include "thread_scratch.h"

#include <utility>

#include "thread_pool.h"

THREAD_SCRATCH* get_thread_scratch() { return &get_current_thread_context().scratch; }

RUFT_STRING* get_temp_string(THREAD_SCRATCH* scratch, int* slot_out, bool hold)
{
  if (scratch == nullptr) scratch = get_thread_scratch();
  int p = scratch->next_string;
  if (p < 0 || p >= TEMP_STRING_COUNT) p = 0;
  int steps = 0;
  while (scratch->in_use[p] && steps < TEMP_STRING_COUNT) {
    p = (p + 1) % TEMP_STRING_COUNT;
    scratch->next_string = p;
    steps++;
  }
  if (steps == TEMP_STRING_COUNT) report_utility_error("No available strings!");
  if (hold) {
    scratch->in_use[p] = 1;
    if (slot_out != nullptr) *slot_out = p;
  }
  scratch->next_string = (p + 1) % TEMP_STRING_COUNT;
  return &scratch->strings[p];
}

RUFT_STRING* new_temp_string() { return get_temp_string(get_thread_scratch(), nullptr, false); }

char* get_temp_buffer()
{
  THREAD_SCRATCH* scratch = get_thread_scratch();
  int a = scratch->next_buffer;
  if (a < 0 || a >= TEMP_BUFFER_COUNT) a = 0;
  scratch->next_buffer = (a + 1) % TEMP_BUFFER_COUNT;
  return scratch->buffers[a];
}

// ---------------------------------------------------------------------------
// TEMP_STRING_HOLDER

TEMP_STRING_HOLDER::TEMP_STRING_HOLDER(TEMP_STRING_HOLDER&& other) noexcept
    : owner(std::exchange(other.owner, nullptr)),
      string(std::exchange(other.string, nullptr)),
      slot(std::exchange(other.slot, -1))
{
}

TEMP_STRING_HOLDER& TEMP_STRING_HOLDER::operator=(TEMP_STRING_HOLDER&& other) noexcept
{
  if (this != &other) {
    release();
    owner = std::exchange(other.owner, nullptr);
    string = std::exchange(other.string, nullptr);
    slot = std::exchange(other.slot, -1);
  }
  return *this;
}

RUFT_STRING* TEMP_STRING_HOLDER::acquire()
{
  THREAD_SCRATCH* scratch = get_thread_scratch();
  if (slot >= 0) {
    if (owner != nullptr) owner->in_use[slot] = 0;
    string = nullptr;
    slot = -1;
  }
  owner = scratch;
  int held = -1;
  string = get_temp_string(scratch, &held, true);
  slot = held;
  return string;
}

void TEMP_STRING_HOLDER::release()
{
  if (owner != nullptr && slot >= 0 && slot < TEMP_STRING_COUNT) owner->in_use[slot] = 0;
  string = nullptr;
  slot = -1;
}
