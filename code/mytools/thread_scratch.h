// Per-thread scratch memory for functions that return text.
//
// Every thread owns (through its THREAD_CONTEXT, thread_pool.h) a ring of 256
// temporary strings and 16 rotating 16 KB text buffers. A text handed out from
// them stays valid only for a fixed number of further requests on the same
// thread: a temporary string until the ring comes back to it (at most 255
// further strings), a buffer for exactly 15 further buffers. Callers copy what
// they keep, or hold a string with TEMP_STRING_HOLDER.
#pragma once

#include "ruft_string.h"
#include "ruft_types.h"

constexpr int TEMP_STRING_COUNT = 256;
constexpr int TEMP_BUFFER_COUNT = 16;
constexpr int TEMP_BUFFER_SIZE = 16384;  // bytes, terminating zero included

struct THREAD_SCRATCH {
  int32 next_string = 0;  // ring position of the next temporary string (0..255)
  int32 next_buffer = 0;  // position of the next text buffer (0..15)
  RUFT_STRING strings[TEMP_STRING_COUNT];
  uint8 in_use[TEMP_STRING_COUNT] = {};  // 1 = held, skipped by get_temp_string
  char buffers[TEMP_BUFFER_COUNT][TEMP_BUFFER_SIZE] = {};

  THREAD_SCRATCH() = default;
  THREAD_SCRATCH(const THREAD_SCRATCH&) = delete;
  THREAD_SCRATCH& operator=(const THREAD_SCRATCH&) = delete;
};

// The calling thread's scratch, created with its context on first use.
THREAD_SCRATCH* get_thread_scratch();

// The next free temporary string of scratch (null: the calling thread's). Its
// old contents are left in it. With hold the string is marked held and its
// position is written to slot_out (which is left alone otherwise). When every
// string is held, "No available strings!" is reported and the string at the
// current position is handed out anyway.
RUFT_STRING* get_temp_string(THREAD_SCRATCH* scratch, int* slot_out, bool hold);
// get_temp_string on the calling thread's scratch, without hold.
RUFT_STRING* new_temp_string();
// The calling thread's next raw text buffer (TEMP_BUFFER_SIZE bytes).
char* get_temp_buffer();

// Keeps one temporary string of the calling thread held across many calls.
class TEMP_STRING_HOLDER {
 public:
  TEMP_STRING_HOLDER() = default;
  ~TEMP_STRING_HOLDER() { release(); }
  TEMP_STRING_HOLDER(const TEMP_STRING_HOLDER&) = delete;
  TEMP_STRING_HOLDER& operator=(const TEMP_STRING_HOLDER&) = delete;
  TEMP_STRING_HOLDER(TEMP_STRING_HOLDER&& other) noexcept;
  TEMP_STRING_HOLDER& operator=(TEMP_STRING_HOLDER&& other) noexcept;

  // Releases the current slot, if any, and holds a new temporary string.
  RUFT_STRING* acquire();
  // Clears the held flag of the slot (when there is one) and forgets the string.
  void release();

  RUFT_STRING* get() const { return string; }

  THREAD_SCRATCH* owner = nullptr;
  RUFT_STRING* string = nullptr;
  int32 slot = -1;
};
