// Growable pointer array (see ptrarray.h).
#include "ptrarray.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Reallocates to new_capacity slots; the slots from the old capacity on get fill.
bool resize_storage(PTRARRAY* array, int32 new_capacity, void* fill)
{
    void** grown = static_cast<void**>(
        std::realloc(array->items, static_cast<size_t>(new_capacity) * sizeof(void*)));
    if (grown == nullptr)
        return false;
    for (int32 i = array->capacity; i < new_capacity; ++i)
        grown[i] = fill;
    array->items = grown;
    array->capacity = new_capacity;
    return true;
}

struct ITEM_COMPARE {
    RUFT_COMPARE compare;
    void* user_data;
};

// The sort and search hand element addresses; PTRARRAY callers compare the items.
int compare_items(const void* first, const void* second, void* context)
{
    const ITEM_COMPARE* c = static_cast<const ITEM_COMPARE*>(context);
    return c->compare(*static_cast<void* const*>(first), *static_cast<void* const*>(second),
                      c->user_data);
}

int compare_key_with_item(const void* key, const void* element, void* context)
{
    const ITEM_COMPARE* c = static_cast<const ITEM_COMPARE*>(context);
    return c->compare(key, *static_cast<void* const*>(element), c->user_data);
}

}  // namespace

PTRARRAY::~PTRARRAY()
{
    delete_all();
}

bool PTRARRAY::add(void* item)
{
    if (count >= capacity) {
        // A grow step (or first-allocation size) below 1 leaves no room: refuse.
        int32 step = grow_step;
        int32 target = items == nullptr ? std::max<int32>(initial_size, step) : capacity + step;
        if (step < 1 && items != nullptr)
            return false;
        if (target <= count || target < 1)
            return false;
        if (!resize_storage(this, target, nullptr))
            return false;
    }
    items[count++] = item;
    return true;
}

bool PTRARRAY::remove_at(int index)
{
    if (index < 0 || index >= count)
        return false;
    void* item = items[index];
    // The item leaves the array before its callback runs, so a callback that
    // touches this array (an object removing itself, say) sees it consistent.
    std::memmove(items + index, items + index + 1,
                 static_cast<size_t>(count - index - 1) * sizeof(void*));
    items[--count] = nullptr;
    if (item_callback != nullptr)
        item_callback(item);
    return true;
}

bool PTRARRAY::remove_at_fast(int index)
{
    if (index < 0 || index >= count)
        return false;
    void* item = items[index];
    items[index] = items[count - 1];
    items[--count] = nullptr;
    if (item_callback != nullptr)
        item_callback(item);
    return true;
}

void PTRARRAY::remove_all()
{
    if (item_callback != nullptr)
        for (int32 i = 0; i < count; ++i)
            item_callback(items[i]);
    if (items != nullptr)
        std::memset(items, 0, static_cast<size_t>(capacity) * sizeof(void*));
    count = 0;
}

void PTRARRAY::delete_all()
{
    remove_all();
    std::free(items);
    items = nullptr;
    capacity = 0;
    count = 0;
}

// Makes room for n items. When the storage already suffices nothing changes (the
// count included); otherwise the storage grows to the next size in the array's
// growth sequence, the new slots receive fill, and the count becomes n.
bool PTRARRAY::set_count(int n, void* fill)
{
    if (n < 0)
        return false;
    int32 step = grow_step;
    int64 target = std::max<int32>(initial_size, step);
    if (step < 1) {
        target = std::max<int64>(target, n);
    } else {
        while (target < n)
            target += step;
    }
    if (target <= capacity)
        return true;
    if (target > INT32_MAX / static_cast<int64>(sizeof(void*)))
        return false;
    if (!resize_storage(this, static_cast<int32>(target), fill))
        return false;
    // Never drop items that are already held (their callback would be skipped).
    count = std::max<int32>(count, n);
    return true;
}

void PTRARRAY::sort(RUFT_COMPARE compare, void* user_data)
{
    if (compare == nullptr || count < 2)
        return;
    ITEM_COMPARE c{compare, user_data};
    quick_sort(items, static_cast<uint32>(count), sizeof(void*), compare_items, &c);
}

int PTRARRAY::find_sorted(const void* key, RUFT_COMPARE compare, void* user_data) const
{
    if (compare == nullptr || count < 1)
        return -1;
    ITEM_COMPARE c{compare, user_data};
    void* hit = binary_search_items(key, items, static_cast<uint32>(count), sizeof(void*),
                                    compare_key_with_item, &c);
    if (hit == nullptr)
        return -1;
    return static_cast<int>(static_cast<void**>(hit) - items);
}

void* PTRARRAY::get(int index) const
{
    return index >= 0 && index < count ? items[index] : nullptr;
}

int PTRARRAY::index_of(const void* item) const
{
    for (int32 i = 0; i < count; ++i)
        if (items[i] == item)
            return i;
    return -1;
}

// ---- Binary search

void* binary_search_items(const void* key, const void* base, uint32 count,
                          uint32 element_size, RUFT_COMPARE compare, void* context)
{
    if (base == nullptr || compare == nullptr)
        return nullptr;
    const char* elements = static_cast<const char*>(base);
    uint32 lo = 0;
    uint32 hi = count;
    while (lo < hi) {
        uint32 mid = lo + (hi - lo) / 2;
        const char* element = elements + static_cast<size_t>(mid) * element_size;
        int16 r = static_cast<int16>(compare(key, element, context));
        if (r == 0)
            return const_cast<char*>(element);
        if (r < 0)
            hi = mid;
        else
            lo = mid + 1;
    }
    return nullptr;
}
