// The platform text lookup table (see text_lookup.h).
#include "text_lookup.h"

#include <cstring>
#include <new>

#include "debug_tools/debug_stream.h"
#include "ptrarray.h"

namespace {

// Further texts kept with an entry; the lookup does not read them.
struct TEXT_LOOKUP_EXTRA {
    char* texts[3] = {nullptr, nullptr, nullptr};
    int32 number = 0;
    ~TEXT_LOOKUP_EXTRA()
    {
        for (char* text : texts)
            delete[] text;
    }
};

struct TEXT_LOOKUP_ENTRY {
    uint64 signature = 0;
    char* replacement = nullptr;
    TEXT_LOOKUP_EXTRA* extra = nullptr;
    ~TEXT_LOOKUP_ENTRY()
    {
        delete[] replacement;
        delete extra;
    }
};

void delete_entry(void* item)
{
    delete static_cast<TEXT_LOOKUP_ENTRY*>(item);
}

// The process-wide table, sorted by signature; cleared at exit.
struct TEXT_LOOKUP_TABLE {
    PTRARRAY entries;
    char* extra_text = nullptr;
    constexpr TEXT_LOOKUP_TABLE() { entries.item_callback = delete_entry; }
    ~TEXT_LOOKUP_TABLE() { clear(); }
    void clear()
    {
        entries.delete_all();
        delete[] extra_text;
        extra_text = nullptr;
    }
};

// Constant-initialised: usable from any other file's static initialisation.
constinit TEXT_LOOKUP_TABLE lookup_table;

int compare_signature(const void* key, const void* item, void*)
{
    uint64 a = *static_cast<const uint64*>(key);
    uint64 b = static_cast<const TEXT_LOOKUP_ENTRY*>(item)->signature;
    return a < b ? -1 : (a > b ? 1 : 0);
}

bool is_space_or_punct(unsigned char c)
{
    // The C locale's isspace and ispunct, independent of the process locale.
    return c == ' ' || (c >= '\t' && c <= '\r') || (c >= 33 && c <= 47) ||
           (c >= 58 && c <= 64) || (c >= 91 && c <= 96) || (c >= 123 && c <= 126);
}

char* copy_text(const char* text)
{
    size_t n = std::strlen(text);
    char* copy = new (std::nothrow) char[n + 1];
    if (copy != nullptr)
        std::memcpy(copy, text, n + 1);
    return copy;
}

}  // namespace

uint64 platform_text_signature(const char* text)
{
    if (text == nullptr || *text == 0)
        return 0;
    uint32 weighted = 0;
    uint32 even_sum = 0;
    uint32 separators = 0;
    size_t n = 0;
    for (const char* p = text; *p != 0; ++p) {
        ++n;
        int32 c = static_cast<int8>(*p);
        weighted += static_cast<uint32>(static_cast<int64>(n) * c);
        if (n % 2 == 0)
            even_sum += static_cast<uint32>(c);
        if (is_space_or_punct(static_cast<unsigned char>(*p)))
            ++separators;
    }
    uint64 first = static_cast<unsigned char>(text[0]);
    uint64 last = static_cast<unsigned char>(text[n - 1]);
    return (static_cast<uint64>(weighted & 0xFFFF)) |
           (static_cast<uint64>(n & 0xFF) << 16) |
           (static_cast<uint64>(separators & 0xFF) << 24) |
           (static_cast<uint64>(even_sum & 0xFFFF) << 32) | (first << 48) | (last << 56);
}

const char* lookup_platform_text(const char* text, bool* found)
{
    if (found != nullptr)
        *found = false;
    if (text == nullptr)
        return "";
    uint64 signature = platform_text_signature(text);
    int index = lookup_table.entries.find_sorted(&signature, compare_signature, nullptr);
    if (index < 0)
        return text;
    if (found != nullptr)
        *found = true;
    return static_cast<TEXT_LOOKUP_ENTRY*>(lookup_table.entries.items[index])->replacement;
}

bool add_platform_text(const char* text, const char* replacement)
{
    if (text == nullptr || replacement == nullptr)
        return false;
    uint64 signature = platform_text_signature(text);
    char* copy = copy_text(replacement);
    if (copy == nullptr) {
        format_message(&translation_debug_stream, "Unable to allocate translation text\n");
        return false;
    }
    PTRARRAY& entries = lookup_table.entries;
    int index = entries.find_sorted(&signature, compare_signature, nullptr);
    if (index >= 0) {
        TEXT_LOOKUP_ENTRY* entry = static_cast<TEXT_LOOKUP_ENTRY*>(entries.items[index]);
        delete[] entry->replacement;
        entry->replacement = copy;
        return true;
    }
    TEXT_LOOKUP_ENTRY* entry = new (std::nothrow) TEXT_LOOKUP_ENTRY;
    if (entry == nullptr || !entries.add(entry)) {
        delete[] copy;
        delete entry;
        format_message(&translation_debug_stream, "Unable to allocate translation entry\n");
        return false;
    }
    entry->signature = signature;
    entry->replacement = copy;
    // Keep the table sorted: move the new entry down to its place.
    int32 i = entries.count - 1;
    while (i > 0 &&
           static_cast<TEXT_LOOKUP_ENTRY*>(entries.items[i - 1])->signature > signature) {
        entries.items[i] = entries.items[i - 1];
        --i;
    }
    entries.items[i] = entry;
    return true;
}

void clear_platform_texts()
{
    lookup_table.clear();
}

int32 get_platform_text_count()
{
    return lookup_table.entries.count;
}
