// Character tree from two-part text keys to lists of values (see string_trie.h).
#include "string_trie.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "llist.h"

namespace {

STRING_TRIE_NODE* new_node(char character)
{
    STRING_TRIE_NODE* node =
        static_cast<STRING_TRIE_NODE*>(std::calloc(1, sizeof(STRING_TRIE_NODE)));
    if (node != nullptr)
        node->character = character;
    return node;
}

STRING_TRIE_NODE* find_child(const STRING_TRIE_NODE* node, char character)
{
    for (int32 i = 0; i < node->child_count; ++i)
        if (node->children[i]->character == character)
            return node->children[i];
    return nullptr;
}

bool is_empty_key(const char* first, const char* second)
{
    return (first == nullptr || *first == 0) && (second == nullptr || *second == 0);
}

}  // namespace

STRING_TRIE::~STRING_TRIE()
{
    clear();
}

STRING_TRIE_NODE* STRING_TRIE::find_node(const char* first, const char* second,
                                         STRING_TRIE_NODE** parent_out, bool* created_out)
{
    if (parent_out != nullptr)
        *parent_out = nullptr;
    if (created_out != nullptr)
        *created_out = false;

    if (root == nullptr) {
        if (created_out == nullptr)
            return nullptr;
        root = new_node(0);
        if (root == nullptr)
            return nullptr;
        *created_out = true;
    }

    STRING_TRIE_NODE* node = root;
    STRING_TRIE_NODE* parent = nullptr;
    const char* parts[2] = {first, second};
    for (const char* part : parts) {
        if (part == nullptr)
            continue;
        for (const char* p = part; *p != 0; ++p) {
            parent = node;
            STRING_TRIE_NODE* child = find_child(node, *p);
            if (child == nullptr) {
                if (created_out == nullptr)
                    return nullptr;
                child = new_node(*p);
                if (child == nullptr)
                    return nullptr;
                STRING_TRIE_NODE** grown = static_cast<STRING_TRIE_NODE**>(std::realloc(
                    node->children, (node->child_count + 1) * sizeof(STRING_TRIE_NODE*)));
                if (grown == nullptr) {
                    std::free(child);
                    return nullptr;
                }
                grown[node->child_count++] = child;
                node->children = grown;
                *created_out = true;
            }
            node = child;
        }
    }
    if (parent_out != nullptr)
        *parent_out = parent;
    return node;
}

bool STRING_TRIE::add(void* value, const char* first, const char* second)
{
    if (is_empty_key(first, second))
        return false;
    bool created = false;
    STRING_TRIE_NODE* node = find_node(first, second, nullptr, &created);
    if (node == nullptr)
        return false;
    STRING_TRIE_ENTRY* entry =
        static_cast<STRING_TRIE_ENTRY*>(std::malloc(sizeof(STRING_TRIE_ENTRY)));
    if (entry == nullptr)
        return false;
    STRING_TRIE_ENTRY** grown = static_cast<STRING_TRIE_ENTRY**>(
        std::realloc(node->values, (node->value_count + 1) * sizeof(STRING_TRIE_ENTRY*)));
    if (grown == nullptr) {
        std::free(entry);
        return false;
    }
    node->values = grown;
    node->values[node->value_count++] = entry;
    entry->value = value;
    entry->next = first_entry;
    first_entry = entry;
    ++entry_count;
    return true;
}

bool STRING_TRIE::remove(void* value, const char* first, const char* second)
{
    if (is_empty_key(first, second))
        return false;
    STRING_TRIE_NODE* node = find_node(first, second, nullptr, nullptr);
    if (node == nullptr)
        return false;
    int32 index = node->value_count - 1;
    while (index >= 0 && node->values[index]->value != value)
        --index;
    if (index < 0)
        return false;
    STRING_TRIE_ENTRY* entry = node->values[index];

    for (STRING_TRIE_ENTRY** link = &first_entry; *link != nullptr; link = &(*link)->next) {
        if (*link == entry) {
            *link = entry->next;
            break;
        }
    }
    if (entry_cursor == entry)
        entry_cursor = entry->next;
    --entry_count;

    // Close the gap before the callback so a callback that reaches back into the
    // trie finds it consistent.
    std::memmove(node->values + index, node->values + index + 1,
                 (node->value_count - index - 1) * sizeof(STRING_TRIE_ENTRY*));
    if (--node->value_count == 0) {
        std::free(node->values);
        node->values = nullptr;
    } else {
        STRING_TRIE_ENTRY** shrunk = static_cast<STRING_TRIE_ENTRY**>(
            std::realloc(node->values, node->value_count * sizeof(STRING_TRIE_ENTRY*)));
        if (shrunk != nullptr)
            node->values = shrunk;
    }
    std::free(entry);
    if (value_callback != nullptr)
        value_callback(value);
    return true;
}

void STRING_TRIE::get_values(PTRLLIST* out, const char* first, const char* second)
{
    if (out == nullptr)
        return;
    out->remove_all();
    STRING_TRIE_NODE* node = find_node(first, second, nullptr, nullptr);
    if (node == nullptr)
        return;
    for (int32 i = 0; i < node->value_count; ++i)
        out->add(node->values[i]->value);
}

void STRING_TRIE::clear()
{
    // Detach first: a value callback that reaches back into the trie finds it empty.
    STRING_TRIE_NODE* old_root = root;
    root = nullptr;
    first_entry = nullptr;
    entry_cursor = nullptr;
    entry_count = 0;
    if (old_root != nullptr) {
        destroy_node(old_root, value_callback);
        std::free(old_root);
    }
}

void STRING_TRIE::destroy_node(STRING_TRIE_NODE* node, STRING_TRIE_VALUE_CALLBACK callback)
{
    if (node == nullptr)
        return;
    // Depth-first, the node's own values before its children's, without recursion:
    // keys are as deep as they are long.
    std::vector<STRING_TRIE_NODE*> pending{node};
    while (!pending.empty()) {
        STRING_TRIE_NODE* current = pending.back();
        pending.pop_back();
        for (int32 i = 0; i < current->value_count; ++i) {
            STRING_TRIE_ENTRY* entry = current->values[i];
            if (callback != nullptr && entry->value != nullptr)
                callback(entry->value);
            std::free(entry);
        }
        std::free(current->values);
        for (int32 i = current->child_count - 1; i >= 0; --i)
            pending.push_back(current->children[i]);
        std::free(current->children);
        if (current != node) {
            std::free(current);
        } else {
            node->values = nullptr;
            node->children = nullptr;
            node->value_count = 0;
            node->child_count = 0;
            node->character = 0;
        }
    }
}
