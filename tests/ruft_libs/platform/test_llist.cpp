// LLIST and PTRLLIST: insertion at the cursor, walks with removal, callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "llist.h"

namespace {

std::string contents(LLIST& list)
{
    std::string out;
    list.cursor = list.first;
    while (const char* item = static_cast<const char*>(list.get_next()))
        out += *item;
    return out;
}

std::string contents_backwards(LLIST& list)
{
    std::string out;
    list.cursor = list.last;
    while (const char* item = static_cast<const char*>(list.get_previous()))
        out += *item;
    return out;
}

void add_char(LLIST& list, char c)
{
    ASSERT_TRUE(list.add(&c, 1));
}

}  // namespace

TEST(Llist, AddsAppendOrInsertBeforeCursorAndKeepLinks)
{
    LLIST list;
    for (char c : std::string("ABC"))
        add_char(list, c);
    EXPECT_EQ(contents(list), "ABC");

    list.cursor = list.first->next;  // B
    add_char(list, 'D');
    list.cursor = list.first;  // insert before the first node: becomes first
    add_char(list, 'E');
    list.cursor = nullptr;
    EXPECT_EQ(contents(list), "EADBC");
    EXPECT_EQ(contents_backwards(list), "CBDAE");
    EXPECT_EQ(list.count, 5);
    EXPECT_EQ(list.first->previous, nullptr);
    EXPECT_EQ(list.last->next, nullptr);
}

TEST(Llist, ItemsAreOwnedCopies)
{
    LLIST list;
    char buffer[4] = "xyz";
    ASSERT_TRUE(list.add(buffer, 4));
    buffer[0] = 'Q';
    EXPECT_STREQ(static_cast<char*>(list.first->item), "xyz");
    EXPECT_NE(list.first->item, static_cast<void*>(buffer));

    // remove() matches the copy's identity, not its content.
    EXPECT_FALSE(list.remove(buffer));
    EXPECT_TRUE(list.remove(list.first->item));
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.first, nullptr);
    EXPECT_EQ(list.last, nullptr);
}

TEST(Llist, BadAddsLeaveTheListUnchanged)
{
    LLIST list;
    add_char(list, 'A');
    list.cursor = list.first;
    EXPECT_FALSE(list.add(nullptr, 4));
    EXPECT_FALSE(list.add("abc", -1));
    EXPECT_EQ(list.count, 1);
    EXPECT_EQ(list.cursor, list.first);
    EXPECT_TRUE(list.add("", 0));  // an empty item is allowed
    EXPECT_EQ(list.count, 2);
}

TEST(Llist, WalkRemovingEveryVisitedNodeVisitsEachOnce)
{
    LLIST list;
    for (char c : std::string("ABCDE"))
        add_char(list, c);
    std::string seen;
    list.cursor = list.first;
    LLIST_NODE* node = nullptr;
    while (const char* item = static_cast<const char*>(list.get_next(&node))) {
        seen += *item;
        if (*item != 'C') {
            EXPECT_TRUE(list.remove_node(node));
        }
    }
    EXPECT_EQ(seen, "ABCDE");
    EXPECT_EQ(list.count, 1);
    EXPECT_EQ(contents(list), "C");
    EXPECT_EQ(list.first, list.last);
}

TEST(Llist, RemovingTheCursorNodeEndsTheWalk)
{
    LLIST list;
    for (char c : std::string("ABC"))
        add_char(list, c);
    list.cursor = list.first->next;
    EXPECT_TRUE(list.remove_node(list.cursor));
    EXPECT_EQ(list.cursor, nullptr);
    EXPECT_EQ(list.get_next(), nullptr);
    EXPECT_EQ(contents(list), "AC");
    EXPECT_EQ(contents_backwards(list), "CA");
}

namespace {
std::vector<char> callback_items;
void record_item(void* item, LLIST_NODE*)
{
    callback_items.push_back(*static_cast<char*>(item));
}
}  // namespace

TEST(Llist, RemoveAllAndDestructionCallTheCallbackInOrder)
{
    callback_items.clear();
    {
        LLIST list;
        list.item_callback = record_item;
        for (char c : std::string("ABC"))
            add_char(list, c);
        list.remove_all();
        EXPECT_EQ(std::string(callback_items.begin(), callback_items.end()), "ABC");
        EXPECT_EQ(list.count, 0);
        EXPECT_EQ(list.first, nullptr);
        EXPECT_EQ(list.cursor, nullptr);
        add_char(list, 'D');
        list.remove(list.first->item);
    }
    EXPECT_EQ(std::string(callback_items.begin(), callback_items.end()), "ABCD");
}

// ---- PTRLLIST

namespace {
struct OWNED {
    int id;
    std::vector<int>* deleted;
    ~OWNED() { deleted->push_back(id); }
};
void delete_owned(void* item, LLIST_NODE*)
{
    delete static_cast<OWNED*>(item);
}
}  // namespace

TEST(Ptrllist, StoresPointerValuesAndRemovesFirstOccurrence)
{
    int a = 1, b = 2;
    PTRLLIST list;
    ASSERT_TRUE(list.add(&a));
    ASSERT_TRUE(list.add(&b));
    ASSERT_TRUE(list.add(&a));
    ASSERT_TRUE(list.add(nullptr));

    std::vector<void*> seen;
    list.cursor = list.first;
    for (int i = 0; i < 3; ++i)
        seen.push_back(list.get_next());
    EXPECT_EQ(seen, (std::vector<void*>{&a, &b, &a}));

    EXPECT_TRUE(list.remove(&a));
    EXPECT_EQ(list.count, 3);
    EXPECT_EQ(PTRLLIST::stored_pointer(list.first), &b);
    EXPECT_EQ(PTRLLIST::stored_pointer(list.first->next), &a);
    EXPECT_TRUE(list.remove(nullptr));
    EXPECT_FALSE(list.remove(&seen));
    EXPECT_EQ(list.count, 2);

    list.cursor = list.last;
    LLIST_NODE* node = nullptr;
    EXPECT_EQ(list.get_previous(&node), &a);
    EXPECT_EQ(node, list.last);
}

TEST(Ptrllist, CallbackDeletesReferentsButSkipsNullPointers)
{
    std::vector<int> deleted;
    {
        PTRLLIST list;
        list.item_callback = delete_owned;
        list.add(new OWNED{1, &deleted});
        list.add(nullptr);
        list.add(new OWNED{2, &deleted});
        list.add(new OWNED{3, &deleted});
        OWNED* second = static_cast<OWNED*>(PTRLLIST::stored_pointer(list.first->next->next));
        EXPECT_TRUE(list.remove(second));
        EXPECT_EQ(deleted, (std::vector<int>{2}));
    }  // the destructor still sees stored pointers
    EXPECT_EQ(deleted, (std::vector<int>{2, 1, 3}));
}
