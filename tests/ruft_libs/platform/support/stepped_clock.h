// A millisecond clock behind get_time_msec that moves only when the test
// moves it; the system clock returns when the object goes out of scope.
#pragma once

#include <atomic>

#include "platform.h"

class STEPPED_CLOCK {
public:
  explicit STEPPED_CLOCK(uint32 start = 50000)
  {
    value.store(start);
    set_time_msec_source(&read);
  }
  ~STEPPED_CLOCK() { set_time_msec_source(nullptr); }
  STEPPED_CLOCK(const STEPPED_CLOCK&) = delete;
  STEPPED_CLOCK& operator=(const STEPPED_CLOCK&) = delete;

  uint32 now() const { return value.load(); }
  void advance(uint32 ms) { value.fetch_add(ms); }
  void set(uint32 ms) { value.store(ms); }

private:
  // Atomic: worker threads may read the clock while the test moves it.
  static uint32 read() { return value.load(); }
  static inline std::atomic<uint32> value{0};
};
