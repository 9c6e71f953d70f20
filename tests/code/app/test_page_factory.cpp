// The page factory: the page-id table, builders registered per page class,
// the ids it cannot make, the card-mode pages, the reading rule of a page's
// state, and links that come out of a cut or odd page-link file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "data_file.h"
#include "folder.h"
#include "msgbox.h"
#include "page_factory.h"
#include "page_ids.h"
#include "page_link.h"
#include "trace_log.h"

namespace {

std::vector<std::string> boxes;
int keep_box(const char*, const char* text, int)
{
  boxes.push_back(text ? text : "");
  return MSGBOX_ANSWER_OK;
}

struct BUILT {
  int32 link_id = 0;
  int32 built_id = 0;
  int32 user_id = -1;
  int32 tab = -1;
  uint8 flag = 9;
  bool reader_ok = false;
};
std::vector<BUILT> built;

// A player-page-like builder: int32 user id [message], int32 tab item id
// and byte flag [one message for both].
bool build_player(PAGE_LINK* link, int32 page_id)
{
  BUILT page;
  page.link_id = page_id;
  page.built_id = get_built_page_id(page_id);
  PAGE_LINK_READER reader(link, "PLAYER_PAGE");
  reader.read_int32(&page.user_id, "user id");
  reader.read_int32(&page.tab, "tab item id");
  reader.read_byte(&page.flag, "tab item id");
  page.reader_ok = reader.ok();
  built.push_back(page);
  return true;
}

bool build_plain(PAGE_LINK* link, int32 page_id)
{
  BUILT page;
  page.link_id = page_id;
  page.built_id = get_built_page_id(page_id);
  PAGE_LINK_READER reader(link, "DRAFT_PAGE");
  reader.read_int32(&page.user_id);  // no message
  page.reader_ok = reader.ok();
  built.push_back(page);
  return true;
}

bool card_mode = false;
bool card_mode_query() { return card_mode; }

class PageFactory : public ::testing::Test {
protected:
  void SetUp() override
  {
    boxes.clear();
    built.clear();
    card_mode = false;
    set_msgbox_hook(keep_box);
    set_page_factory_card_mode(card_mode_query);
    clear_page_builders();
    reset_trace_state();
  }
  void TearDown() override
  {
    clear_page_builders();
    set_page_factory_card_mode(nullptr);
    set_msgbox_hook(nullptr);
    reset_trace_state();
  }
};

TEST_F(PageFactory, IdTableKnowsEveryIdAndItsAliases)
{
  int count = 0;
  const PAGE_ID_INFO* table = get_page_id_table(&count);
  ASSERT_EQ(count, 59);
  for (int i = 1; i < count; ++i)
    EXPECT_LT(table[i - 1].id, table[i].id);

  for (int32 id : {0, 2, 29, 33, 42, 47, 51, 52, 56, 57, 58, 59, 60, -1})
    EXPECT_FALSE(is_buildable_page_id(id)) << id;
  for (int32 id : {1, 3, 4, 22, 26, 35, 46, 48, 50, 53, 54, 55})
    EXPECT_TRUE(is_buildable_page_id(id)) << id;

  EXPECT_EQ(get_built_page_id(6), 5);
  EXPECT_EQ(get_built_page_id(35), 28);
  EXPECT_EQ(get_built_page_id(54), 28);
  EXPECT_EQ(get_built_page_id(48), 18);
  EXPECT_EQ(get_built_page_id(4), 4);
  EXPECT_STREQ(get_page_class_name(34), "PLAYER_CONTRACT_PAGE");
  EXPECT_STREQ(get_page_class_name(58), "");
  EXPECT_EQ(get_page_id_info(29)->area, 3);
}

TEST_F(PageFactory, IdsItCannotMakeAnswerFalseWithOnlyATraceLine)
{
  ASSERT_TRUE(register_page_builder(4, build_player));
  EXPECT_FALSE(register_page_builder(29, build_player));  // never built from a link
  for (int32 id : {0, 2, 29, 33, 42, 47, 51, 52, 56, 57, 59, 1000, -5}) {
    PAGE_LINK link;
    link.page_id = id;
    reset_trace_state();
    EXPECT_FALSE(link.create_page()) << id;
    EXPECT_NE(get_pending_trace_text().find("invalid page id"), std::string::npos) << id;
  }
  // A buildable id whose class has not registered yet is answered alike.
  PAGE_LINK team;
  team.page_id = 3;
  EXPECT_FALSE(team.create_page());
  EXPECT_TRUE(built.empty());
  EXPECT_TRUE(boxes.empty());
}

TEST_F(PageFactory, AliasesBuildThePageOfTheirClass)
{
  ASSERT_TRUE(register_page_builder(28, build_plain));
  for (int32 id : {28, 35, 54}) {
    PAGE_LINK link;
    link.page_id = id;
    link.put_32bit(int32(id * 10));
    ASSERT_TRUE(link.create_page()) << id;
  }
  ASSERT_EQ(built.size(), 3u);
  for (const BUILT& page : built) {
    EXPECT_EQ(page.built_id, 28);
    EXPECT_EQ(page.user_id, page.link_id * 10);
  }
  EXPECT_EQ(find_page_builder(35), &build_plain);
  EXPECT_EQ(find_page_builder(48), nullptr);  // 18 has not registered
  unregister_page_builder(28);
  EXPECT_EQ(find_page_builder(54), nullptr);
}

TEST_F(PageFactory, CardModePagesAreOnlyBuiltInTheCardMode)
{
  ASSERT_TRUE(register_page_builder(50, build_plain));
  PAGE_LINK link;
  link.page_id = 50;
  EXPECT_TRUE(link.create_page());  // nothing built, still true
  EXPECT_TRUE(built.empty());
  card_mode = true;
  EXPECT_TRUE(link.create_page());
  EXPECT_EQ(built.size(), 1u);
}

// The reading rule: the first read with a message that fails shows it and
// ends the reading; reads without a message only set the error flag.
TEST_F(PageFactory, StateIsReadFromTheStartAndStopsAtTheFirstFailedRead)
{
  ASSERT_TRUE(register_page_builder(4, build_player));
  struct CASE {
    int values;  // int32 values present (the byte counts as the third)
    const char* message;
    int32 user_id, tab;
    uint8 flag;
  } cases[] = {
      {0, "PLAYER_PAGE::PLAYER_PAGE - unable to read user id from page link", -1, -1, 9},
      {1, "PLAYER_PAGE::PLAYER_PAGE - unable to read tab item id from page link", 7, -1, 9},
      {2, "PLAYER_PAGE::PLAYER_PAGE - unable to read tab item id from page link", 7, 3, 9},
      {3, nullptr, 7, 3, 1},
  };
  for (const CASE& c : cases) {
    boxes.clear();
    built.clear();
    PAGE_LINK link;
    link.page_id = 4;
    if (c.values > 0)
      link.put_32bit(int32(7));
    if (c.values > 1)
      link.put_32bit(int32(3));
    if (c.values > 2) {
      link.put_8bit(uint8(1));
      link.put_32bit(int32(99));  // the trailing value the writer adds
    }
    // The read position is wherever the writer left it: the factory starts
    // from the beginning of the bytes.
    ASSERT_TRUE(link.create_page()) << c.values;
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(built[0].user_id, c.user_id);
    EXPECT_EQ(built[0].tab, c.tab);
    EXPECT_EQ(built[0].flag, c.flag);
    if (c.message) {
      ASSERT_EQ(boxes.size(), 1u) << c.values;  // only the first failure speaks
      EXPECT_EQ(boxes[0], c.message);
      EXPECT_FALSE(built[0].reader_ok);
    } else {
      EXPECT_TRUE(boxes.empty());
      EXPECT_TRUE(built[0].reader_ok);
    }
  }

  // Reads without a message: no box, the error flag only.
  ASSERT_TRUE(register_page_builder(28, build_plain));
  PAGE_LINK empty;
  empty.page_id = 35;
  boxes.clear();
  built.clear();
  EXPECT_TRUE(empty.create_page());
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(built[0].user_id, -1);
  EXPECT_TRUE(built[0].reader_ok);
  EXPECT_TRUE(empty.has_error());
}

// A page-link file cut short or naming an unknown page id: the read fails
// with its message, or the link is refused by the factory; nothing crashes.
TEST_F(PageFactory, LinksFromACutOrOddFileFailCleanly)
{
  char pattern[] = "/tmp/varo_factory_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  FOLDER folder;
  ASSERT_TRUE(folder.set_path(pattern));
  ASSERT_TRUE(register_page_builder(4, build_player));

  PAGE_LINK unknown;
  unknown.page_id = 58;
  unknown.set_title("Gone");
  PAGE_LINK player;
  player.page_id = 4;
  player.put_32bit(int32(5));
  DATA_FILE* file = folder.open_data_file("links", DATA_FILE_WRITE, DATA_FILE_ORDER_BYTE);
  ASSERT_NE(file, nullptr);
  ASSERT_TRUE(unknown.put_to_data_device(file));
  ASSERT_TRUE(player.put_to_data_device(file));
  ASSERT_TRUE(close_data_file(file));
  const int64 size = 1 + 17 + 17;  // order byte, two links

  // The whole file: the unknown id is refused, the player page is built.
  file = folder.open_data_file("links", DATA_FILE_READ, DATA_FILE_ORDER_BYTE);
  ASSERT_NE(file, nullptr);
  PAGE_LINK link;
  ASSERT_TRUE(link.get_from_data_device(file));
  EXPECT_FALSE(link.create_page());
  ASSERT_TRUE(link.get_from_data_device(file));
  EXPECT_TRUE(link.create_page());
  EXPECT_EQ(built.size(), 1u);
  close_data_file(file);

  // Cut inside the second link's state: its read fails with a message.
  ASSERT_EQ(truncate(folder.get_full_path("links"), size - 10), 0);
  file = folder.open_data_file("links", DATA_FILE_READ, DATA_FILE_ORDER_BYTE);
  ASSERT_TRUE(link.get_from_data_device(file));
  boxes.clear();
  EXPECT_FALSE(link.get_from_data_device(file));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "PAGE_LINK::get_from_data_device - unable to get from data device");
  EXPECT_EQ(link.title, nullptr);
  EXPECT_EQ(link.page_id, 0);
  close_data_file(file);
  std::system((std::string("rm -rf '") + pattern + "'").c_str());
}

}  // namespace
