// IMAGE text box: line breaking, hyphen and ellipsis endings, alignment and
// the height of wrapped text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "font_system.h"
#include "font_text.h"
#include "image.h"
#include "support/font_test_support.h"

namespace {

constexpr colour BLACK = 0xFF000000u;
constexpr colour WHITE = 0xFFFFFFFFu;
constexpr int16 H = 16;  // line height of every box here

struct LINE {
  std::string text;  // the line's own bytes (count characters, plain texts only)
  int32 count, width;
  uint8 flags;
};

class FontTextBox : public testing::Test {
protected:
  void SetUp() override
  {
    if (fonts.available == 0)
      GTEST_SKIP() << "stand-in font packages not installed";
    FONT_SYSTEM::init();
    ASSERT_NE(FONT_SYSTEM::get_usable_font(10), nullptr);
    image.setup(300, 200);
    image.clear(&BLACK, true);
  }
  int width(const char* text) const { return image.get_text_width(10, H, H, text); }

  // Lays text out in a box of the width and line count; the lines as laid out.
  std::vector<LINE> layout(const char* text, int box_width, int lines, int flags = TEXT_BOX_LEFT | TEXT_BOX_TOP)
  {
    image.draw_text_box(0, 0, (int16)(box_width - 1), (int16)(lines * H - 1), &WHITE, nullptr, nullptr,
                        10, H, H, text, flags);
    int count = 0;
    const TEXT_BOX_LINE* table = get_text_box_lines(&count);
    std::vector<LINE> out;
    for (int i = 0; i < count; ++i) {
      const TEXT_BOX_LINE& l = table[i];
      std::string bytes = l.count < 0 ? std::string(text + l.start) : std::string(text + l.start, l.count);
      out.push_back({bytes, l.count, l.width, l.flags});
    }
    return out;
  }

  FONT_TEST_FOLDER fonts{[](const std::string& name) { return name == "BabelSans.ttf"; }};
  IMAGE image;
};

TEST_F(FontTextBox, BreaksAtBlanksWithoutLeadingBlanks)
{
  const char* text = "  alpha beta\tgamma delta epsilon";
  const int box = width("alpha beta") + 4;
  std::vector<LINE> lines = layout(text, box, 8);
  ASSERT_GE(lines.size(), 3u);
  std::string joined;
  for (const LINE& line : lines) {
    ASSERT_FALSE(line.text.empty());
    EXPECT_NE(line.text[0], ' ');
    EXPECT_NE(line.text[0], '\t');
    EXPECT_LT(line.width, box);
    EXPECT_EQ(line.width, width(line.text.c_str()));
    EXPECT_EQ(line.flags & (TEXT_LINE_HYPHEN | TEXT_LINE_ELLIPSIS), 0);
    joined += line.text + "|";
  }
  EXPECT_EQ(lines[0].text, "alpha beta");
  EXPECT_EQ(joined.find("gamma"), joined.find("|gamma") + 1) << joined;  // whole words only
}

TEST_F(FontTextBox, OverlongWordIsSplitWithADrawnHyphen)
{
  const char* text = "Extraordinarily";
  const int box = width("Extraord") + 2;
  std::vector<LINE> lines = layout(text, box, 4);
  ASSERT_GE(lines.size(), 2u);
  std::string joined;
  for (size_t i = 0; i < lines.size(); ++i) {
    joined += lines[i].text;
    if (i + 1 < lines.size()) {
      EXPECT_TRUE(lines[i].flags & TEXT_LINE_HYPHEN) << i;
      EXPECT_LT(lines[i].width + width("-"), box) << i;
    }
  }
  EXPECT_EQ(joined, text);
  EXPECT_FALSE(lines.back().flags & TEXT_LINE_HYPHEN);
  // The hyphen is drawn inside the box.
  IMAGE probe;
  probe.setup(300, 200);
  probe.clear(&BLACK, true);
  probe.draw_text(0, 0, &WHITE, nullptr, nullptr, 10, H, H, lines[0].text.c_str(), 0, -1, 0);
  int extra = 0;
  for (int y = 0; y < H; ++y)
    for (int x = lines[0].width; x < box; ++x)
      extra += image.get_pixel(x, y) != probe.get_pixel(x, y);
  EXPECT_GT(extra, 0);
}

TEST_F(FontTextBox, HyphenatedWordBreaksAfterItsHyphen)
{
  const char* text = "well-known";
  std::vector<LINE> lines = layout(text, std::max(width("well-k"), width("known")) + 2, 3);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "well-");
  EXPECT_EQ(lines[0].flags & TEXT_LINE_HYPHEN, 0);  // no second hyphen
  EXPECT_EQ(lines[1].text, "known");
}

TEST_F(FontTextBox, LastLineEndsWithAnEllipsisOnlyWhenTheRestDoesNotFit)
{
  // Three lines allowed, far more text.
  std::vector<LINE> lines = layout("one two three four five six seven eight nine ten", width("one two") + 3, 3);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(lines[2].flags & TEXT_LINE_ELLIPSIS);
  EXPECT_LE(lines[2].width + width("..."), width("one two") + 3);

  // One line: the rest fits exactly, so it is drawn whole without "...".
  lines = layout("abcd", width("abcd"), 1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].count, -1);
  EXPECT_EQ(lines[0].width, width("abcd"));
  EXPECT_EQ(lines[0].flags & TEXT_LINE_ELLIPSIS, 0);
  lines = layout("abcde", width("abcd"), 1);
  EXPECT_TRUE(lines[0].flags & TEXT_LINE_ELLIPSIS);
  // The rest of the last line stops at its newline.
  lines = layout("abcd\nxyz", width("abcd"), 1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "abcd");
  EXPECT_EQ(lines[0].flags & TEXT_LINE_ELLIPSIS, 0);

  // A box lower than one line still lays out one line.
  image.draw_text_box(0, 0, 199, 4, &WHITE, nullptr, nullptr, 10, H, H, "short", TEXT_BOX_TOP);
  int count = 0;
  get_text_box_lines(&count);
  EXPECT_EQ(count, 1);
}

TEST_F(FontTextBox, NewlinesStartLinesAndNarrowBoxesStillEnd)
{
  std::vector<LINE> lines = layout("ab\ncd\n\nef", 200, 6);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].text, "ab");
  EXPECT_EQ(lines[1].text, "cd");
  EXPECT_EQ(lines[2].count, 0);
  EXPECT_EQ(lines[3].text, "ef");

  // A box narrower than any character: one character per line, no endless loop.
  lines = layout("abc", 1, 5);
  ASSERT_EQ(lines.size(), 3u);
  for (const LINE& line : lines)
    EXPECT_EQ(line.count, 1);

  // Hex groups stay whole across a break and the next line knows it is in hex mode.
  const char* hex = "\x01,0041,0042,0043,0044,0045,0046,0047,0048\x01";
  lines = layout(hex, width("ABCD") + 2, 4);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_TRUE(lines[1].flags & TEXT_LINE_HEX);
  int total = 0;
  for (const LINE& line : lines)
    total += line.count < 0 ? 0 : line.count;
  EXPECT_EQ(total, 8);
}

TEST_F(FontTextBox, AlignmentPlacesLinesInTheBox)
{
  const int16 x1 = 20, y1 = 20, x2 = 219, y2 = 139;  // 200 x 120
  struct CASE {
    int flags;
    int left, right, top, bottom;  // expected ink edges, -1 = not checked
    const char* what;
  } cases[] = {
      {TEXT_BOX_LEFT | TEXT_BOX_TOP, x1, -1, y1, -1, "top left"},
      {TEXT_BOX_RIGHT | TEXT_BOX_BOTTOM, -1, x2, -1, y2, "bottom right"},
      {0, -1, -1, -1, -1, "centred"},
  };
  const char* text = "Hit";
  for (const CASE& c : cases) {
    image.clear(&BLACK, true);
    image.draw_text_box(x1, y1, x2, y2, &WHITE, nullptr, nullptr, 10, H, H, text, c.flags);
    int left = 1000, right = -1, top = 1000, bottom = -1;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 300; ++x)
        if (image.get_pixel(x, y) != BLACK) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
    ASSERT_GE(right, 0) << c.what;
    EXPECT_GE(left, x1) << c.what;
    EXPECT_LE(right, x2) << c.what;
    EXPECT_GE(top, y1 - 1) << c.what;
    EXPECT_LE(bottom, y2) << c.what;
    if (c.left >= 0) { EXPECT_LE(left, c.left + 2) << c.what; }
    if (c.right >= 0) { EXPECT_GE(right, c.right - 3) << c.what; }
    if (c.top >= 0) { EXPECT_LE(top, c.top + 4) << c.what; }
    if (c.bottom >= 0) { EXPECT_GE(bottom, c.bottom - 6) << c.what; }
    if (c.flags == 0) {
      EXPECT_NEAR((left - x1) - (x2 - right), 0, 3) << c.what;
      EXPECT_NEAR((top - y1) + (bottom - y1), y2 - y1, 12) << c.what;
    }
  }

  // Right alignment keeps a line's "..." inside the box.
  image.clear(&BLACK, true);
  image.draw_text_box(x1, y1, 120, y1 + H - 1, &WHITE, nullptr, nullptr, 10, H, H,
                      "a sentence far too long for one line", TEXT_BOX_RIGHT | TEXT_BOX_TOP);
  int count = 0;
  EXPECT_TRUE(get_text_box_lines(&count)[0].flags & TEXT_LINE_ELLIPSIS);
  int right = -1;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 300; ++x)
      if (image.get_pixel(x, y) != BLACK)
        right = std::max(right, x);
  EXPECT_LE(right, 120);
  EXPECT_GE(right, 110);
}

TEST_F(FontTextBox, HeightOfWrappedText)
{
  EXPECT_EQ(image.get_text_box_height(200, 10, H, H, "ab\ncd"), 2 * H);
  const char* text = "one two three four five six seven eight nine ten";
  const int narrow = width("one two") + 3;
  const int16 height = image.get_text_box_height((int16)narrow, 10, H, H, text);
  std::vector<LINE> lines = layout(text, narrow, 40);
  EXPECT_EQ(height, (int16)(lines.size() * H));
  EXPECT_GT(lines.size(), 4u);

  struct CASE {
    int font;
    int16 w, h;
    const char* text;
    int16 box_height, wrapped_height;
  } cases[] = {
      {10, H, H, nullptr, H, 0},
      {10, H, H, "", H, 0},
      {50, H, H, "text", H, 0},
      {10, 0, H, "text", H, 0},
      {10, H, H, "text", H, H},
  };
  for (const CASE& c : cases) {
    EXPECT_EQ(image.get_text_box_height(200, c.font, c.w, c.h, c.text), c.box_height);
    EXPECT_EQ(image.get_wrapped_text_height(200, c.font, c.w, c.h, c.text), c.wrapped_height);
  }
}

}  // namespace
