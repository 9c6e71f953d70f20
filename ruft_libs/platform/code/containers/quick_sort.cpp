// Three-way-partitioning quicksort (Bentley & McIlroy, "Engineering a Sort
// Function"): median-of-three / ninther pivots, equal keys gathered at the ends
// and swapped into the middle, insertion sort for small or already ordered ranges.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "ptrarray.h"

namespace {

struct SORTER {
    RUFT_COMPARE compare;
    void* context;
    size_t size;
    bool word_swap;  // element size and base 8-aligned: swap as 64-bit words

    // Only the low 16 bits of a compare result count, as a signed value.
    int cmp(const char* a, const char* b) const
    {
        return static_cast<int16>(compare(a, b, context));
    }

    void swap(char* a, char* b) const
    {
        if (a == b)
            return;
        if (word_swap) {
            for (size_t i = 0; i < size; i += 8) {
                uint64 t;
                std::memcpy(&t, a + i, 8);
                std::memcpy(a + i, b + i, 8);
                std::memcpy(b + i, &t, 8);
            }
        } else {
            for (size_t i = 0; i < size; ++i) {
                char t = a[i];
                a[i] = b[i];
                b[i] = t;
            }
        }
    }

    // Swaps n bytes (a whole number of elements) between two ranges.
    void swap_range(char* a, char* b, size_t n) const
    {
        for (size_t done = 0; done < n; done += size)
            swap(a + done, b + done);
    }

    char* median3(char* a, char* b, char* c) const
    {
        return cmp(a, b) < 0 ? (cmp(b, c) < 0 ? b : (cmp(a, c) < 0 ? c : a))
                             : (cmp(b, c) > 0 ? b : (cmp(a, c) < 0 ? a : c));
    }

    void insertion_sort(char* a, size_t n) const
    {
        char* end = a + n * size;
        for (char* pm = a + size; pm < end; pm += size)
            for (char* pl = pm; pl > a && cmp(pl - size, pl) > 0; pl -= size)
                swap(pl, pl - size);
    }

    void sort(char* a, size_t n) const
    {
        for (;;) {
            if (n < 7) {
                insertion_sort(a, n);
                return;
            }
            char* pm = a + (n / 2) * size;
            if (n > 7) {
                char* pl = a;
                char* pn = a + (n - 1) * size;
                if (n > 40) {
                    size_t d = (n / 8) * size;
                    pl = median3(pl, pl + d, pl + 2 * d);
                    pm = median3(pm - d, pm, pm + d);
                    pn = median3(pn - 2 * d, pn - d, pn);
                }
                pm = median3(pl, pm, pn);
            }
            swap(a, pm);

            bool swapped = false;
            char* pa = a + size;
            char* pb = pa;
            char* pc = a + (n - 1) * size;
            char* pd = pc;
            for (;;) {
                int r;
                while (pb <= pc && (r = cmp(pb, a)) <= 0) {
                    if (r == 0) {
                        swapped = true;
                        swap(pa, pb);
                        pa += size;
                    }
                    pb += size;
                }
                while (pb <= pc && (r = cmp(pc, a)) >= 0) {
                    if (r == 0) {
                        swapped = true;
                        swap(pc, pd);
                        pd -= size;
                    }
                    pc -= size;
                }
                if (pb > pc)
                    break;
                swap(pb, pc);
                swapped = true;
                pb += size;
                pc -= size;
            }
            if (!swapped) {
                // Nothing moved: the range is (nearly) in order already.
                insertion_sort(a, n);
                return;
            }

            char* pn = a + n * size;
            size_t r = std::min<size_t>(pa - a, pb - pa);
            swap_range(a, pb - r, r);
            r = std::min<size_t>(pd - pc, pn - pd - size);
            swap_range(pb, pn - r, r);

            // Recurse into the smaller side and loop on the larger one, which
            // bounds the stack depth by log2(n).
            size_t left = static_cast<size_t>(pb - pa) / size;
            size_t right = static_cast<size_t>(pd - pc) / size;
            char* right_base = pn - (pd - pc);
            if (left <= right) {
                if (left > 1)
                    sort(a, left);
                if (right <= 1)
                    return;
                a = right_base;
                n = right;
            } else {
                if (right > 1)
                    sort(right_base, right);
                if (left <= 1)
                    return;
                n = left;
            }
        }
    }
};

}  // namespace

void quick_sort(void* base, uint32 count, uint32 element_size, RUFT_COMPARE compare,
                void* context)
{
    if (base == nullptr || compare == nullptr || element_size == 0 || count < 2)
        return;
    SORTER s;
    s.compare = compare;
    s.context = context;
    s.size = element_size;
    s.word_swap = element_size % 8 == 0 && reinterpret_cast<uintptr_t>(base) % 8 == 0;
    s.sort(static_cast<char*>(base), count);
}
