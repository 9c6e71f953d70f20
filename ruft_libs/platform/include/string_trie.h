// Character tree mapping a two-part text key (e.g. folder + file name) to a
// list of values. Keys compare byte by byte, case-sensitive.
#pragma once

#include "ruft_types.h"

class PTRLLIST;

// Called with each value that leaves the trie.
typedef void (*STRING_TRIE_VALUE_CALLBACK)(void* value);

struct STRING_TRIE_ENTRY {
  void* value;
  STRING_TRIE_ENTRY* next;
};

struct STRING_TRIE_NODE {
  char character;
  int32 value_count;
  STRING_TRIE_ENTRY** values;   // C allocator
  int32 child_count;
  STRING_TRIE_NODE** children;  // C allocator, in insertion order
};

struct STRING_TRIE {
  STRING_TRIE_NODE* root = nullptr;          // created by the first insertion
  STRING_TRIE_ENTRY* first_entry = nullptr;  // every stored value, newest first
  STRING_TRIE_ENTRY* entry_cursor = nullptr; // public iteration position
  int32 entry_count = 0;
  STRING_TRIE_VALUE_CALLBACK value_callback = nullptr;

  STRING_TRIE() = default;
  // clear(): the value callback sees every value still stored.
  ~STRING_TRIE();
  STRING_TRIE(const STRING_TRIE&) = delete;
  STRING_TRIE& operator=(const STRING_TRIE&) = delete;

  // Node of the key first + second (second may be null). With created_out null
  // only looks up; otherwise creates missing nodes and sets *created_out when it
  // did. parent_out receives the node before the final one (null for an empty key).
  STRING_TRIE_NODE* find_node(const char* first, const char* second,
                              STRING_TRIE_NODE** parent_out, bool* created_out);
  bool add(void* value, const char* first, const char* second);
  // Removes the later entry holding `value` under the key; false when none.
  bool remove(void* value, const char* first, const char* second);
  // Empties `out`, then adds every value of the key's node in insertion order.
  void get_values(PTRLLIST* out, const char* first, const char* second);
  void clear();
  // Frees the node's entries (callback with each value) and its subtree; the
  // node itself is not freed.
  static void destroy_node(STRING_TRIE_NODE* node, STRING_TRIE_VALUE_CALLBACK callback);
};
