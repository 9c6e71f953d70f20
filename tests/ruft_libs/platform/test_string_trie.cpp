// STRING_TRIE: two-part keys, shared prefixes, duplicate values, removal order.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "llist.h"
#include "string_trie.h"

namespace {

void* v(intptr_t x)
{
    return reinterpret_cast<void*>(x);
}

std::vector<intptr_t> values_of(STRING_TRIE& trie, const char* first, const char* second)
{
    PTRLLIST out;
    trie.get_values(&out, first, second);
    std::vector<intptr_t> result;
    out.cursor = out.first;
    while (void* value = out.get_next())
        result.push_back(reinterpret_cast<intptr_t>(value));
    return result;
}

int count_nodes(const STRING_TRIE_NODE* node)
{
    if (node == nullptr)
        return 0;
    int n = 1;
    for (int i = 0; i < node->child_count; ++i)
        n += count_nodes(node->children[i]);
    return n;
}

std::vector<intptr_t> callback_values;
void record_value(void* value)
{
    callback_values.push_back(reinterpret_cast<intptr_t>(value));
}

}  // namespace

TEST(StringTrie, SharedPrefixesMakeNodesOnceAndValuesBelongToTheirKey)
{
    STRING_TRIE trie;
    EXPECT_EQ(trie.find_node("ab", nullptr, nullptr, nullptr), nullptr);  // no root yet
    ASSERT_TRUE(trie.add(v(1), "ab", nullptr));
    ASSERT_TRUE(trie.add(v(1), "abc", nullptr));
    EXPECT_EQ(count_nodes(trie.root), 4);  // root, a, b, c
    EXPECT_EQ(values_of(trie, "ab", nullptr), (std::vector<intptr_t>{1}));
    EXPECT_TRUE(values_of(trie, "a", nullptr).empty());
    EXPECT_TRUE(values_of(trie, "abcd", nullptr).empty());
    EXPECT_TRUE(values_of(trie, "AB", nullptr).empty());  // case-sensitive
    EXPECT_EQ(trie.entry_count, 2);
}

TEST(StringTrie, KeyPartsJoinIntoOneKey)
{
    STRING_TRIE trie;
    ASSERT_TRUE(trie.add(v(7), "dir/", "file"));
    EXPECT_EQ(trie.find_node("dir/", "file", nullptr, nullptr),
              trie.find_node("dir/f", "ile", nullptr, nullptr));
    EXPECT_EQ(values_of(trie, "dir/file", nullptr), (std::vector<intptr_t>{7}));
    EXPECT_EQ(values_of(trie, "", "dir/file"), (std::vector<intptr_t>{7}));
}

TEST(StringTrie, FindNodeReportsCreationAndParent)
{
    STRING_TRIE trie;
    bool created = false;
    STRING_TRIE_NODE* parent = nullptr;
    STRING_TRIE_NODE* xy = trie.find_node("x", "y", &parent, &created);
    ASSERT_NE(xy, nullptr);
    EXPECT_TRUE(created);
    EXPECT_EQ(xy->character, 'y');
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->character, 'x');
    EXPECT_EQ(trie.find_node("xy", nullptr, nullptr, &created), xy);
    EXPECT_FALSE(created);
    EXPECT_EQ(trie.find_node("", nullptr, &parent, nullptr), trie.root);
    EXPECT_EQ(parent, nullptr);
}

TEST(StringTrie, EmptyKeysAreRefused)
{
    STRING_TRIE trie;
    EXPECT_FALSE(trie.add(v(1), "", nullptr));
    EXPECT_FALSE(trie.add(v(1), nullptr, nullptr));
    EXPECT_FALSE(trie.remove(v(1), "", ""));
    EXPECT_EQ(trie.entry_count, 0);
}

TEST(StringTrie, RemoveTakesTheLaterDuplicateAndKeepsTheEntryListConsistent)
{
    callback_values.clear();
    STRING_TRIE trie;
    trie.value_callback = record_value;
    trie.add(v(5), "k", nullptr);
    trie.add(v(6), "k", nullptr);
    trie.add(v(5), "k", nullptr);
    trie.add(v(9), "other", nullptr);
    STRING_TRIE_NODE* node = trie.find_node("k", nullptr, nullptr, nullptr);
    STRING_TRIE_ENTRY* earlier = node->values[0];
    STRING_TRIE_ENTRY* later = node->values[2];

    STRING_TRIE_ENTRY* after_later = later->next;
    trie.entry_cursor = later;
    EXPECT_TRUE(trie.remove(v(5), "k", nullptr));
    EXPECT_EQ(node->value_count, 2);
    EXPECT_EQ(node->values[0], earlier);
    EXPECT_EQ(trie.entry_cursor, after_later);  // the cursor moved on
    ASSERT_NE(after_later, nullptr);
    EXPECT_EQ(after_later->value, v(6));
    EXPECT_EQ(callback_values, (std::vector<intptr_t>{5}));
    EXPECT_EQ(values_of(trie, "k", nullptr), (std::vector<intptr_t>{5, 6}));

    // The entry list, newest first, no longer holds the removed entry.
    std::vector<intptr_t> listed;
    for (STRING_TRIE_ENTRY* e = trie.first_entry; e != nullptr; e = e->next)
        listed.push_back(reinterpret_cast<intptr_t>(e->value));
    EXPECT_EQ(listed, (std::vector<intptr_t>{9, 6, 5}));
    EXPECT_EQ(trie.entry_count, 3);

    EXPECT_FALSE(trie.remove(v(42), "k", nullptr));
    EXPECT_FALSE(trie.remove(v(5), "missing", nullptr));
    EXPECT_FALSE(trie.remove(v(5), "ot", nullptr));  // a node without that value
}

TEST(StringTrie, GetValuesEmptiesTheOutputListFirst)
{
    STRING_TRIE trie;
    trie.add(v(1), "key", nullptr);
    trie.add(v(2), "key", nullptr);
    PTRLLIST out;
    int stale = 0;
    out.add(&stale);
    trie.get_values(&out, "key", nullptr);
    EXPECT_EQ(out.count, 2);
    trie.get_values(&out, "none", nullptr);
    EXPECT_EQ(out.count, 0);
}

TEST(StringTrie, ClearAndDestructionHandEveryValueToTheCallback)
{
    callback_values.clear();
    {
        STRING_TRIE trie;
        trie.value_callback = record_value;
        trie.add(v(1), "a", nullptr);
        trie.add(v(2), "ab", nullptr);
        trie.add(v(3), "b", nullptr);
        trie.clear();
        EXPECT_EQ(callback_values, (std::vector<intptr_t>{1, 2, 3}));
        EXPECT_EQ(trie.root, nullptr);
        EXPECT_EQ(trie.first_entry, nullptr);
        EXPECT_EQ(trie.entry_count, 0);
        trie.add(v(4), "again", nullptr);
    }
    EXPECT_EQ(callback_values, (std::vector<intptr_t>{1, 2, 3, 4}));
}

TEST(StringTrie, VeryLongKeysDoNotExhaustTheStack)
{
    callback_values.clear();
    std::string key(200000, 'x');
    {
        STRING_TRIE trie;
        trie.value_callback = record_value;
        ASSERT_TRUE(trie.add(v(1), key.c_str(), nullptr));
        EXPECT_EQ(values_of(trie, key.c_str(), nullptr), (std::vector<intptr_t>{1}));
    }
    EXPECT_EQ(callback_values, (std::vector<intptr_t>{1}));
}
