// AUTO_COUNT: a mix-in that keeps a count of the live instances of one class
// (leak checks and memory statistics). It adds no data to the record.
#pragma once

#include <atomic>

#include "ruft_types.h"

template <typename T>
class AUTO_COUNT {
 public:
  AUTO_COUNT() { live().fetch_add(1, std::memory_order_relaxed); }
  AUTO_COUNT(const AUTO_COUNT&) { live().fetch_add(1, std::memory_order_relaxed); }
  AUTO_COUNT& operator=(const AUTO_COUNT&) = default;
  ~AUTO_COUNT() { live().fetch_sub(1, std::memory_order_relaxed); }

  static int32 get_live_count() { return live().load(std::memory_order_relaxed); }

 private:
  static std::atomic<int32>& live()
  {
    static std::atomic<int32> count{0};
    return count;
  }
};
