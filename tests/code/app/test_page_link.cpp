// PAGE_LINK: its stored form byte by byte, the text form of "page" links,
// the failure messages of a cut or bad stored link, and copying.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "message.h"
#include "msgbox.h"
#include "page_link.h"

namespace {

std::vector<std::string> boxes;
int keep_box(const char*, const char* text, int)
{
  boxes.push_back(text ? text : "");
  return MSGBOX_ANSWER_OK;
}

class PageLink : public ::testing::Test {
protected:
  void SetUp() override
  {
    boxes.clear();
    set_msgbox_hook(keep_box);
  }
  void TearDown() override { set_msgbox_hook(nullptr); }
};

std::vector<uint8> bytes_of(const MESSAGE& m)
{
  return std::vector<uint8>(m.get_data(), m.get_data() + m.get_size());
}

// A link of page 4 with three state values and a title.
void make_link(PAGE_LINK* link, const char* title = "Player Page")
{
  link->page_id = 4;
  link->put_32bit(int32(1234));
  link->put_32bit(int32(2));
  link->put_8bit(uint8(1));
  link->set_title(title);
}

std::vector<uint8> stored(PAGE_LINK& link, uint8 device_swap = 0)
{
  MESSAGE device;
  device.set_swap(device_swap);
  EXPECT_TRUE(link.put_to_data_device(&device));
  return bytes_of(device);
}

TEST_F(PageLink, EmptyLinkIsThirteenBytesAndStoresExactlyAsLaidOut)
{
  PAGE_LINK empty;
  EXPECT_EQ(stored(empty), std::vector<uint8>(13, 0));

  // Golden bytes of a small link on a plain device: swap byte, size 2, the
  // state bytes, page id 13, title length 2, "AB".
  PAGE_LINK link;
  link.page_id = 13;
  link.put_8bit(uint8(7));
  link.put_8bit(uint8(9));
  link.set_title("AB");
  const std::vector<uint8> expected = {0, 2, 0, 0, 0, 7, 9, 13, 0, 0, 0, 2, 0, 0, 0, 'A', 'B'};
  EXPECT_EQ(stored(link), expected);

  // On a swapping device the sizes, id and length turn round; bytes do not.
  const std::vector<uint8> swapped = {0, 0, 0, 0, 2, 7, 9, 0, 0, 0, 13, 0, 0, 0, 2, 'A', 'B'};
  EXPECT_EQ(stored(link, 1), swapped);
}

TEST_F(PageLink, SaveLoadSaveGivesTheSameBytes)
{
  for (uint8 swap : {0, 1}) {
    for (const char* title : std::vector<const char*>{"Player Page", "", nullptr}) {
      PAGE_LINK link;
      make_link(&link, title);
      MESSAGE device;
      device.set_swap(swap);
      ASSERT_TRUE(link.put_to_data_device(&device));
      device.seek(0);
      PAGE_LINK back;
      ASSERT_TRUE(back.get_from_data_device(&device));
      EXPECT_EQ(back.page_id, 4);
      EXPECT_TRUE(back.is_equal(link));
      ASSERT_NE(back.title, nullptr);  // a null title reads back as ""
      EXPECT_STREQ(back.get_title(), title ? title : "");
      MESSAGE again;
      again.set_swap(swap);
      ASSERT_TRUE(back.put_to_data_device(&again));
      EXPECT_EQ(bytes_of(device), bytes_of(again));
    }
  }
  EXPECT_TRUE(boxes.empty());
}

TEST_F(PageLink, TitleOf255BytesRoundTripsAndLongerTitlesAreCutOnWriting)
{
  const std::string t255(255, 'x');
  PAGE_LINK link;
  link.page_id = 3;
  link.set_title(t255.c_str());
  MESSAGE device;
  ASSERT_TRUE(link.put_to_data_device(&device));
  device.seek(0);
  PAGE_LINK back;
  ASSERT_TRUE(back.get_from_data_device(&device));
  EXPECT_EQ(std::string(back.get_title()), t255);

  // 300 bytes would not read back: they are cut to what the reader takes,
  // never inside a UTF-8 character.
  std::string long_title(254, 'y');
  long_title += "\xC3\xA9\xC3\xA9";  // two 2-byte characters across byte 255
  link.set_title(long_title.c_str());
  MESSAGE cut;
  ASSERT_TRUE(link.put_to_data_device(&cut));
  cut.seek(0);
  ASSERT_TRUE(back.get_from_data_device(&cut));
  EXPECT_EQ(std::string(back.get_title()), std::string(254, 'y'));
}

// Each cut point of a stored link fails with its own message (none for the
// title length), keeps what was read before and never crashes.
TEST_F(PageLink, CutOrBadStoredLinksFailWithTheirMessages)
{
  PAGE_LINK link;
  make_link(&link);
  const std::vector<uint8> whole = stored(link);
  const size_t message_end = 1 + 4 + 9;  // swap, size, 9 state bytes
  struct CASE {
    size_t keep;
    const char* message;  // null = no box
    int32 page_id;
  } cases[] = {
      {0, "PAGE_LINK::get_from_data_device - unable to get from data device", 0},
      {3, "PAGE_LINK::get_from_data_device - unable to get from data device", 0},
      {message_end - 1, "PAGE_LINK::get_from_data_device - unable to get from data device", 0},
      {message_end + 2, "PAGE_LINK::get_from_data_device - unable to read page id from data device", 0},
      {message_end + 4 + 1, nullptr, 4},
      {whole.size() - 1, "PAGE_LINK::get_from_data_device - unable to read message from data device", 4},
  };
  for (const CASE& c : cases) {
    boxes.clear();
    MESSAGE device;
    device.set_data(whole.data(), int32(c.keep), 0);
    PAGE_LINK back;
    back.opened_from_link_text = 1;
    back.set_title("old");
    EXPECT_FALSE(back.get_from_data_device(&device)) << c.keep;
    EXPECT_TRUE(device.has_error()) << c.keep;
    if (c.message) {
      ASSERT_EQ(boxes.size(), 1u) << c.keep;
      EXPECT_EQ(boxes[0], c.message);
    } else {
      EXPECT_TRUE(boxes.empty()) << c.keep;
    }
    EXPECT_EQ(back.page_id, c.page_id) << c.keep;
    EXPECT_EQ(back.title, nullptr);            // cleared by the read
    EXPECT_EQ(back.opened_from_link_text, 1);  // flags are not stored
  }

  // A title length of 256 (or negative) is refused.
  for (int32 bad : {256, -1}) {
    boxes.clear();
    MESSAGE device;
    device.set_data(whole.data(), int32(message_end + 4), 0);
    device.seek(0, true);
    device.put_32bit(bad);
    device.seek(0);
    PAGE_LINK back;
    EXPECT_FALSE(back.get_from_data_device(&device));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "PAGE_LINK::get_from_data_device - invalid length of message");
  }
}

TEST_F(PageLink, ReadingIntoALinkReplacesItsStateAndKeepsItsFlags)
{
  PAGE_LINK source;
  make_link(&source, "New");
  MESSAGE device;
  ASSERT_TRUE(source.put_to_data_device(&device));
  device.seek(0);

  PAGE_LINK target;
  target.page_id = 9;
  target.put_32bit(int32(77));
  target.set_title("A much longer old title");
  target.bookmark = true;
  target.opened_from_link_text = 1;
  ASSERT_TRUE(target.get_from_data_device(&device));
  EXPECT_TRUE(target.is_equal(source));
  EXPECT_STREQ(target.get_title(), "New");
  EXPECT_TRUE(target.bookmark);
  EXPECT_EQ(target.opened_from_link_text, 1);
}

TEST_F(PageLink, CopyEqualityAndClear)
{
  PAGE_LINK a;
  make_link(&a, "One");
  a.bookmark = true;
  a.opened_from_link_text = 1;
  PAGE_LINK b(a);
  EXPECT_TRUE(b.is_same_screen(a));
  EXPECT_TRUE(b.bookmark);
  EXPECT_EQ(b.opened_from_link_text, 1);
  EXPECT_NE(b.title, a.title);  // a buffer of its own
  b.copy_from(b);               // onto itself: nothing
  EXPECT_STREQ(b.get_title(), "One");

  b.set_title("Other");
  EXPECT_TRUE(b.is_equal(a));  // titles do not count
  EXPECT_FALSE(b.is_same_screen(a));
  b.page_id = 5;
  EXPECT_FALSE(b.is_equal(a));
  b.page_id = 4;
  b.put_8bit(uint8(0));  // one more state byte
  EXPECT_FALSE(b.is_equal(a));

  b.clear();
  EXPECT_EQ(b.page_id, 0);
  EXPECT_EQ(b.title, nullptr);
  EXPECT_TRUE(b.is_empty());
  EXPECT_TRUE(b.bookmark);  // clear leaves the flags
}

TEST_F(PageLink, PageLinkTextRoundTripsAndBadTextsFail)
{
  PAGE_LINK link;
  make_link(&link, "Player Page");
  RUFT_STRING text;
  ASSERT_TRUE(link.write_link_text(&text));
  EXPECT_EQ(text.c_str()[0], '0');
  PAGE_LINK back;
  ASSERT_TRUE(back.set_from_link_text(text.c_str()));
  EXPECT_TRUE(back.is_same_screen(link));
  EXPECT_TRUE(boxes.empty());

  EXPECT_FALSE(back.set_from_link_text("zz"));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "PAGE_DEFINITION::set_from_string - unable to get from string");

  // A valid message text whose bytes are no stored link.
  boxes.clear();
  EXPECT_FALSE(back.set_from_link_text("000000002ABCD"));
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back(), "PAGE_DEFINITION::set_from_string - unable to get from data device");
}

}  // namespace
