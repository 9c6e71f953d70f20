// Growable array of pointers, the generic sort and binary search, and the
// process-wide array defaults.
#pragma once

#include "ruft_types.h"

// Compare callback of the sort and search routines: only the low 16 bits of the
// result count, read as a signed 16-bit value (negative, zero, positive).
typedef int (*RUFT_COMPARE)(const void* first, const void* second, void* context);

// Called with each item that leaves a PTRARRAY through its removal operations.
typedef void (*PTRARRAY_ITEM_CALLBACK)(void* item);

// Process-wide defaults taken by every new PTRARRAY (each clamped to 0..1024).
constexpr int16 PTRARRAY_DEFAULT_GROW_STEP = 10;
constexpr int32 PTRARRAY_DEFAULT_INITIAL_SIZE = 0;
constexpr int32 PTRARRAY_MAX_GROW_STEP = 1024;
constexpr int32 PTRARRAY_MAX_INITIAL_SIZE = 1024;

struct PTRARRAY {
  void** items = nullptr;   // C allocator; null while empty
  int32 capacity = 0;
  int32 count = 0;
  int16 grow_step;
  int32 initial_size;
  PTRARRAY_ITEM_CALLBACK item_callback = nullptr;

  // constexpr so that process-wide arrays are ready before any static constructor.
  constexpr PTRARRAY()
      : grow_step(static_cast<int16>(clamp_default(PTRARRAY_DEFAULT_GROW_STEP, PTRARRAY_MAX_GROW_STEP))),
        initial_size(clamp_default(PTRARRAY_DEFAULT_INITIAL_SIZE, PTRARRAY_MAX_INITIAL_SIZE))
  {
  }
  ~PTRARRAY();  // delete_all()
  PTRARRAY(const PTRARRAY&) = delete;
  PTRARRAY& operator=(const PTRARRAY&) = delete;

  // Appends, growing first when full; false (array unchanged) when it cannot grow.
  bool add(void* item);
  bool remove_at(int index);
  // Moves the last item into the freed slot (order not kept).
  bool remove_at_fast(int index);
  // Item callback on every item, then count 0; storage kept.
  void remove_all();
  // Item callback on every item, then the storage is freed.
  void delete_all();
  // Makes room for n items: when the capacity already suffices nothing changes
  // (not even the count); otherwise the storage grows along the growth sequence,
  // the new slots (from the old capacity on) receive fill and the count becomes n.
  // False for a negative n or when memory runs out (array unchanged).
  bool set_count(int n, void* fill);
  // compare receives two items and user_data.
  void sort(RUFT_COMPARE compare, void* user_data);
  // compare receives the key, an item and user_data; index of a match or -1.
  int find_sorted(const void* key, RUFT_COMPARE compare, void* user_data) const;

  // items[index], or null outside 0..count-1.
  void* get(int index) const;
  // Index of the first item equal to `item`, or -1.
  int index_of(const void* item) const;

 private:
  static constexpr int32 clamp_default(int32 value, int32 maximum)
  {
    return value < 0 ? 0 : (value > maximum ? maximum : value);
  }
};

// Sorts count elements of element_size bytes in place (not stable); compare
// receives pointers to two elements and the context.
void quick_sort(void* base, uint32 count, uint32 element_size, RUFT_COMPARE compare,
                void* context);

// Binary search over a sorted array; compare receives the key and a pointer to
// an element. The matching element, or null.
void* binary_search_items(const void* key, const void* base, uint32 count,
                          uint32 element_size, RUFT_COMPARE compare, void* context);
