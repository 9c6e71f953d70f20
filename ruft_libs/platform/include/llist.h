// Doubly linked lists with a built-in iteration cursor.
//
// LLIST owns a byte copy of every item handed to add(); PTRLLIST stores pointer
// values and never frees what they point to unless its item callback does.
//
// Iteration: set `cursor` to `first` (or `last`) and call get_next()
// (get_previous()) until it returns null. A node handed out through node_out may
// be removed with remove_node() during the walk: the cursor already points past it.
#pragma once

#include <cstring>

#include "ruft_types.h"

struct LLIST_NODE {
  void* item;          // owned copy (array new); for PTRLLIST holds a pointer value
  LLIST_NODE* next;
  LLIST_NODE* previous;
};

// Called with a node's item (PTRLLIST: the stored pointer) just before the node goes.
typedef void (*LLIST_ITEM_CALLBACK)(void* item, LLIST_NODE* node);

class LLIST {
 public:
  // Empty list; constexpr so that process-wide lists are ready before any static
  // constructor runs.
  constexpr LLIST()
      : count(0), first(nullptr), last(nullptr), cursor(nullptr), item_callback(nullptr)
  {
  }
  virtual ~LLIST();
  LLIST(const LLIST&) = delete;
  LLIST& operator=(const LLIST&) = delete;

  // Item at the cursor, cursor moved on; null when the cursor is null.
  virtual void* get_next(LLIST_NODE** node_out = nullptr);
  virtual void* get_previous(LLIST_NODE** node_out = nullptr);
  // Removes the first node whose item copy is `item` (identity, not content).
  virtual bool remove(void* item);
  // Copies `length` bytes of `source` into a new node: inserted before the
  // cursor node when iterating, else appended. False (list unchanged) on failure.
  virtual bool add(const void* source, int16 length);
  virtual void call_item_callback(LLIST_NODE* node);

  bool remove_node(LLIST_NODE* node);
  void remove_all();

  int32 count;
  LLIST_NODE* first;
  LLIST_NODE* last;
  LLIST_NODE* cursor;
  LLIST_ITEM_CALLBACK item_callback;

 protected:
  // Allocates and links a node holding a copy of the bytes; false on failure.
  bool insert_copy(const void* source, int16 length);
  LLIST_NODE* find_node_by_item(void* item) const;
};

class PTRLLIST : public LLIST {
 public:
  PTRLLIST() = default;
  ~PTRLLIST() override;

  // The stored pointer at the cursor (null at the end), cursor moved on.
  void* get_next(LLIST_NODE** node_out = nullptr) override;
  void* get_previous(LLIST_NODE** node_out = nullptr) override;
  // Removes the first node whose stored pointer equals `pointer`.
  bool remove(void* pointer) override;
  // Stores the pointer value itself; the length argument is ignored.
  bool add(const void* pointer, int16 length = sizeof(void*)) override;
  void call_item_callback(LLIST_NODE* node) override;

  // Stored pointer value of a node (null for a null node). Inline: the window
  // manager reads it for every child on every drawn rectangle.
  static void* stored_pointer(const LLIST_NODE* node)
  {
    if (node == nullptr || node->item == nullptr)
      return nullptr;
    void* value;
    std::memcpy(&value, node->item, sizeof(value));
    return value;
  }
};
