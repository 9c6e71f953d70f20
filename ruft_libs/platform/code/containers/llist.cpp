// Doubly linked lists with an iteration cursor (see llist.h).
#include "llist.h"

#include <cstring>
#include <new>

#include "debug_tools/debug_stream.h"
#include "platform.h"

namespace {

// A node whose links disagree with first/last means the list was corrupted by a
// caller (e.g. a node handed to the wrong list). Report it and carry on.
void report_broken_links(const char* what)
{
    DEBUG_MESSAGE(&platform_debug_stream, "Error: LLIST node with inconsistent links (%s)\n",
                  what);
    debug_break();
}

}  // namespace

LLIST::~LLIST()
{
    remove_all();
}

bool LLIST::insert_copy(const void* source, int16 length)
{
    if (length < 0 || (source == nullptr && length > 0))
        return false;
    char* copy = new (std::nothrow) char[length > 0 ? length : 1];
    if (copy == nullptr)
        return false;
    LLIST_NODE* node = new (std::nothrow) LLIST_NODE;
    if (node == nullptr) {
        delete[] copy;
        return false;
    }
    if (length > 0)
        std::memcpy(copy, source, static_cast<size_t>(length));
    node->item = copy;

    if (first == nullptr) {
        node->next = nullptr;
        node->previous = nullptr;
        first = last = node;
    } else if (cursor != nullptr) {
        node->next = cursor;
        node->previous = cursor->previous;
        if (cursor->previous != nullptr)
            cursor->previous->next = node;
        else
            first = node;
        cursor->previous = node;
    } else {
        node->next = nullptr;
        node->previous = last;
        last->next = node;
        last = node;
    }
    ++count;
    return true;
}

bool LLIST::add(const void* source, int16 length)
{
    return insert_copy(source, length);
}

void* LLIST::get_next(LLIST_NODE** node_out)
{
    if (cursor == nullptr)
        return nullptr;
    LLIST_NODE* node = cursor;
    if (node_out != nullptr)
        *node_out = node;
    cursor = node->next;
    return node->item;
}

void* LLIST::get_previous(LLIST_NODE** node_out)
{
    if (cursor == nullptr)
        return nullptr;
    LLIST_NODE* node = cursor;
    if (node_out != nullptr)
        *node_out = node;
    cursor = node->previous;
    return node->item;
}

LLIST_NODE* LLIST::find_node_by_item(void* item) const
{
    for (LLIST_NODE* node = first; node != nullptr; node = node->next)
        if (node->item == item)
            return node;
    return nullptr;
}

bool LLIST::remove(void* item)
{
    LLIST_NODE* node = find_node_by_item(item);
    return node != nullptr && remove_node(node);
}

bool LLIST::remove_node(LLIST_NODE* node)
{
    if (node == nullptr)
        return false;

    if (node->previous != nullptr)
        node->previous->next = node->next;
    else if (node == first)
        first = node->next;
    else
        report_broken_links("no previous node but not first");

    if (node->next != nullptr)
        node->next->previous = node->previous;
    else if (node == last)
        last = node->previous;
    else
        report_broken_links("no next node but not last");

    if (cursor == node)
        cursor = nullptr;
    call_item_callback(node);
    --count;
    delete[] static_cast<char*>(node->item);
    delete node;
    return true;
}

void LLIST::call_item_callback(LLIST_NODE* node)
{
    if (item_callback != nullptr)
        item_callback(node->item, node);
}

void LLIST::remove_all()
{
    // Each node is unlinked before its callback runs, so a callback that walks or
    // changes the list only ever sees a consistent list of the nodes still to go.
    while (first != nullptr) {
        LLIST_NODE* node = first;
        first = node->next;
        if (first != nullptr)
            first->previous = nullptr;
        else
            last = nullptr;
        if (cursor == node)
            cursor = nullptr;
        --count;
        call_item_callback(node);
        delete[] static_cast<char*>(node->item);
        delete node;
    }
    count = 0;
    first = last = cursor = nullptr;
}

// ---- PTRLLIST

PTRLLIST::~PTRLLIST()
{
    // Still a PTRLLIST here, so the item callback receives the stored pointers.
    remove_all();
}

bool PTRLLIST::add(const void* pointer, int16 /*length*/)
{
    return insert_copy(&pointer, static_cast<int16>(sizeof(pointer)));
}

void* PTRLLIST::get_next(LLIST_NODE** node_out)
{
    LLIST_NODE* node = nullptr;
    if (LLIST::get_next(&node) == nullptr)
        return nullptr;
    if (node_out != nullptr)
        *node_out = node;
    return stored_pointer(node);
}

void* PTRLLIST::get_previous(LLIST_NODE** node_out)
{
    LLIST_NODE* node = nullptr;
    if (LLIST::get_previous(&node) == nullptr)
        return nullptr;
    if (node_out != nullptr)
        *node_out = node;
    return stored_pointer(node);
}

bool PTRLLIST::remove(void* pointer)
{
    for (LLIST_NODE* node = first; node != nullptr; node = node->next)
        if (stored_pointer(node) == pointer)
            return remove_node(node);
    return false;
}

void PTRLLIST::call_item_callback(LLIST_NODE* node)
{
    void* value = stored_pointer(node);
    if (item_callback != nullptr && value != nullptr)
        item_callback(value, node);
}
