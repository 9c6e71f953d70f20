// Tagged-text parsing: words, spans and their tags, field limits, and
// malformed markup from game data and users.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "tagged_text.h"

namespace {

// Words joined by "|"; a linked word is followed by [tag:value].
std::string describe(const TAGGED_TEXT& t)
{
  std::string out;
  for (int32 i = 0; i < t.get_word_count(); ++i) {
    const TAGGED_TEXT_WORD* w = t.get_word(i);
    if (i)
      out += "|";
    out += w->text;
    if (w->tag)
      out += std::string("[") + w->tag->tag + ":" + w->tag->value + "]";
  }
  return out;
}

struct PARSE_CASE {
  const char* name;
  const char* text;
  const char* words;
  int tags;
};

const PARSE_CASE parse_cases[] = {
    {"links and trailing full stop", "Traded <John Smith:player#1234> to the <Tigers:team#7>.",
     "Traded| |John Smith[player:1234]| |to| |the| |Tigers.[team:7]", 2},
    {"letters after the span unlink it", "<Smith:player#5>xyz", "Smithxyz", 1},
    {"apostrophe stays linked", "<Smith:player#5>'s", "Smith's[player:5]", 1},
    {"comma stays linked", "<Smith:player#5>, then", "Smith,[player:5]| |then", 1},
    {"text directly before belongs to the link", "abc<X:team#3>", "abcX[team:3]", 1},
    {"lone bracket", "a<b", "a<b", 0},
    {"spaced bracket", "a < b", "a| |<| |b", 0},
    {"blanks inside the span's parts", "x <y: z # w > v", "x| |y[ z : w ]| |v", 1},
    {"empty label shows nothing", "<:value_high#1>", "", 1},
    {"empty parts", "<:#>", "", 1},
    {"colon but no hash", "<a:b>", "<a:b>", 0},
    {"hash before colon", "<a#b:c>", "<a#b:c>", 0},
    {"no closing bracket", "<a:b#c", "<a:b#c", 0},
    {"second span incomplete", "<a:b#c> <d:e", "a[b:c]| |<d:e", 1},
    {"closing bracket before the opener", ">:#<", ">:#<", 0},
    {"bracket inside the label is shown", "<<a:b#c>", "<a[b:c]", 1},
    {"search runs over line breaks", "<a\nb:t#1>", "a[t:1]|\n|b[t:1]", 1},
    {"nested opener in the tag", "<a:<b:c#d>#e>", "a#e>", 1},
    {"tab and line feed split", "a\tb\nc", "a|\t|b|\n|c", 0},
    {"line feed splits a label", "<A B\nC:team#2>", "A B[team:2]|\n|C[team:2]", 1},
    {"carriage return is ordinary", "a\rb", "a\rb", 0},
    {"two blanks", "a  b", "a| | |b", 0},
    {"placeholder is not a break", "a(nl)b", "a(nl)b", 0},
    {"empty", "", "", 0},
};

void PrintTo(const PARSE_CASE& c, std::ostream* os) { *os << c.name; }

class TaggedTextParse : public ::testing::TestWithParam<PARSE_CASE> {};

TEST_P(TaggedTextParse, WordsAndTags)
{
  const PARSE_CASE& c = GetParam();
  TAGGED_TEXT t;
  t.set_text(c.text);
  EXPECT_EQ(describe(t), c.words) << c.name;
  EXPECT_EQ(t.get_tag_count(), c.tags) << c.name;
  EXPECT_STREQ(t.get_text(), c.text) << "the text is kept exactly as given";
}

INSTANTIATE_TEST_SUITE_P(Cases, TaggedTextParse, ::testing::ValuesIn(parse_cases));

TEST(TaggedText, SpanFieldsAreSplitAtTheirSeparators)
{
  TAGGED_TEXT t;
  t.set_text("x <y: z # w > v");
  ASSERT_EQ(t.get_tag_count(), 1);
  EXPECT_STREQ(t.get_tag(0)->label, "y");
  EXPECT_STREQ(t.get_tag(0)->tag, " z ");
  EXPECT_STREQ(t.get_tag(0)->value, " w ");
}

TEST(TaggedText, NullTextAndResetReplaceEverything)
{
  TAGGED_TEXT t;
  t.set_text("<a:b#c> d");
  EXPECT_EQ(t.get_word_count(), 3);
  t.set_text(nullptr);
  EXPECT_STREQ(t.get_text(), "");
  EXPECT_EQ(t.get_word_count(), 0);
  EXPECT_EQ(t.get_tag_count(), 0);
  EXPECT_EQ(t.get_word(0), nullptr);
  EXPECT_EQ(t.get_tag(-1), nullptr);
}

TEST(TaggedText, LongFieldsAreCutAt255)
{
  const std::string long_part(300, 'L');
  TAGGED_TEXT t;
  t.set_text(("<" + long_part + ":" + long_part + "#" + long_part + ">").c_str());
  ASSERT_EQ(t.get_tag_count(), 1);
  EXPECT_EQ(std::strlen(t.get_tag(0)->label), 255u);
  EXPECT_EQ(std::strlen(t.get_tag(0)->tag), 255u);
  EXPECT_EQ(std::strlen(t.get_tag(0)->value), 255u);
  ASSERT_EQ(t.get_word_count(), 1);
  EXPECT_EQ(std::strlen(t.get_word(0)->text), 255u);
  EXPECT_EQ(t.get_word(0)->tag, t.get_tag(0));
}

TEST(TaggedText, LongWordsAreSplitAt255)
{
  struct {
    std::string text;
    std::string words;
  } cases[] = {
      {std::string(300, 'a'), std::string(255, 'a') + "|" + std::string(45, 'a')},
      // A splitting character right after the cut becomes its own word.
      {std::string(255, 'a') + ",bc", std::string(255, 'a') + "|,|bc"},
      {std::string(255, 'a') + "-bc", std::string(255, 'a') + "|-|bc"},
      {std::string(255, 'a') + "=", std::string(255, 'a') + "|="},
      {std::string(255, 'a') + "xbc", std::string(255, 'a') + "|xbc"},
  };
  for (const auto& c : cases) {
    TAGGED_TEXT t;
    t.set_text(c.text.c_str());
    EXPECT_EQ(describe(t), c.words);
  }
}

// Malformed or hostile markup: whatever the bytes, parsing ends, every word
// and field stays within its 255 bytes, and linked words point into the
// tag list.
TEST(TaggedText, RandomMarkupStaysInBounds)
{
  std::mt19937 rng(1234);
  const char alphabet[] = "<<<::##>>  \t\nab'.,xyz";
  for (int round = 0; round < 300; ++round) {
    std::string text;
    const int n = int(rng() % 600);
    for (int i = 0; i < n; ++i)
      text.push_back(alphabet[rng() % (sizeof(alphabet) - 1)]);
    TAGGED_TEXT t;
    t.set_text(text.c_str());
    for (int32 i = 0; i < t.get_word_count(); ++i) {
      const TAGGED_TEXT_WORD* w = t.get_word(i);
      ASSERT_LE(std::strlen(w->text), 255u);
      ASSERT_GT(std::strlen(w->text), 0u);
      if (w->tag) {
        ASSERT_GE(t.tags.index_of(w->tag), 0);
      }
    }
  }
}

// Long runs of openers: none becomes a tag without its complete span, and
// every complete span does (the parse time is bench_tagged_text's).
TEST(TaggedText, ManyOpenersAndSpans)
{
  const std::string openers(200000, '<');
  std::string spans;
  for (int i = 0; i < 40000; ++i)
    spans += "<a:b#c>";
  TAGGED_TEXT a, b;
  a.set_text((openers + ":").c_str());
  b.set_text(spans.c_str());
  EXPECT_EQ(a.get_tag_count(), 0);
  EXPECT_EQ(b.get_tag_count(), 40000);
}

TEST(TaggedText, RemoveMarkupOpeners)
{
  RUFT_STRING name("<Big:player#1> <Al");
  RUFT_STRING copy = remove_markup_openers(name);
  EXPECT_STREQ(name.c_str(), "Big:player#1> Al");
  EXPECT_STREQ(copy.c_str(), "Big:player#1> Al");
  TAGGED_TEXT t;
  t.set_text(("Signed " + std::string(copy.c_str())).c_str());
  EXPECT_EQ(t.get_tag_count(), 0);
}

TEST(TaggedText, FindTaggedSpanRejectsBadStarts)
{
  int32 c = -1, h = -1, e = -1;
  EXPECT_FALSE(find_tagged_span(nullptr, 0, 0, &c, &h, &e));
  EXPECT_FALSE(find_tagged_span("a:b#c>", 6, 0, &c, &h, &e));
  EXPECT_FALSE(find_tagged_span("<a:b#c>", 7, 7, &c, &h, &e));
  EXPECT_FALSE(find_tagged_span("<a:b#c>", 7, -1, &c, &h, &e));
  ASSERT_TRUE(find_tagged_span("<a:b#c>", 7, 0, &c, &h, &e));
  EXPECT_EQ(c, 2);
  EXPECT_EQ(h, 4);
  EXPECT_EQ(e, 6);
}

}  // namespace
