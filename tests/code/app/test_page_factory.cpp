// The page factory: the page-id table, builders registered per page class,
// the ids it cannot make, the card-mode pages, the reading rule of a page's
// state, and links that come out of a cut or odd page-link file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "calendar_date.h"
#include "data_file.h"
#include "database.h"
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


// ---------------------------------------------------------------------------
// Layouts of the page links.

bool game_is_open = true;
bool game_open_query() { return game_is_open; }

class PageLinkLayouts : public PageFactory {
protected:
  void SetUp() override
  {
    PageFactory::SetUp();
    set_page_factory_game_open(game_open_query);
    game_is_open = true;
    current_league_id = 77;
    page_factory_values = PAGE_FACTORY_VALUES();
  }
  void TearDown() override
  {
    set_page_factory_game_open(nullptr);
    current_league_id = 0;
    PageFactory::TearDown();
  }
};

// An empty link: the pages without state build normally, the fallback
// pages take the current league silently, every other page shows the
// message of its first value.
TEST_F(PageLinkLayouts, EmptyLinksShowTheFirstValuesMessage)
{
  for (int32 id = 1; id <= PAGE_ID_FACTORY_MAX; ++id) {
    if (!is_buildable_page_id(id))
      continue;
    boxes.clear();
    PAGE_LINK link;
    link.page_id = id;
    PAGE_LINK_STATE state;
    ASSERT_TRUE(read_page_link_state(&link, id, &state)) << id;
    const std::string name = get_page_class_name(get_built_page_id(id));
    std::string expected = name + "::" + name + " - unable to read user id from page link";
    bool fallback = false;
    switch (id) {
      case 1: case 22: case 48: case 11: case 45: case 50: case 53: expected.clear(); break;
      case 5: case 6: case 21: case 43: case 44: expected.clear(); fallback = true; break;
      case 26: expected = "BROWSER_PAGE::BROWSER_PAGE - unable to read html_disk_manager from page link"; break;
      case 55: expected = "SELECT_PLAYER_PAGE::SELECT_PLAYER_PAGE - unable to read from page link"; break;
      default: break;
    }
    if (expected.empty()) {
      EXPECT_TRUE(boxes.empty()) << id;
    } else {
      ASSERT_EQ(boxes.size(), 1u) << id;
      EXPECT_EQ(boxes[0], expected);
    }
    EXPECT_EQ(state.fell_back, fallback) << id;
    if (fallback) {
      EXPECT_EQ(state.get_int(0), 77) << id;
    }
    EXPECT_EQ(state.complete, id == 1 || id == 22 || id == 48) << id;
  }
  // Without an open game there is no fallback.
  game_is_open = false;
  PAGE_LINK link;
  PAGE_LINK_STATE state;
  read_page_link_state(&link, 21, &state);
  EXPECT_FALSE(state.fell_back);
  EXPECT_FALSE(state.was_read(0));
  game_is_open = true;
  read_page_link_state(&link, 21, &state);
  EXPECT_EQ(state.get_int(1), 77);  // the second value takes the user id too
}

// Every layout writes and reads back value for value, consuming exactly
// what was written, with the conditional parts taken and left out.
TEST_F(PageLinkLayouts, EveryLayoutRoundTrips)
{
  for (int32 id = 1; id <= PAGE_ID_FACTORY_MAX; ++id) {
    if (!is_buildable_page_id(id))
      continue;
    for (int flag : {1, 0}) {
      PAGE_LINK_STATE out = make_page_link_state(id);
      ASSERT_EQ(out.values.size(), size_t(get_page_link_layout_size(id))) << id;
      for (size_t i = 0; i < out.values.size(); ++i) {
        PAGE_LINK_VALUE& v = out.values[i];
        v.number = v.kind == PLV_BYTE ? flag : int64(i + 1);
        v.real = float(i) + 0.5f;
        v.text.format("t%d", int(i));
        v.ids = {int32(i), int32(i + 100)};
        if (v.date)
          *v.date = CALENDAR_DATE(3, 4, 2001);
        if (v.folder)
          v.folder->set_path("/tmp");
      }
      PAGE_LINK link;
      link.page_id = id;
      ASSERT_TRUE(write_page_link_state(&link, out)) << id;
      PAGE_LINK_STATE back;
      ASSERT_TRUE(read_page_link_state(&link, id, &back)) << id;
      EXPECT_TRUE(back.complete) << id << " flag " << flag;
      EXPECT_EQ(link.tell(), link.get_size()) << id;
      EXPECT_TRUE(boxes.empty()) << id;
      for (size_t i = 0; i < back.values.size(); ++i) {
        const PAGE_LINK_VALUE& v = back.values[i];
        if (!v.present)
          continue;
        EXPECT_TRUE(v.read) << id << " value " << i;
        switch (v.kind) {
          case PLV_TEXT: case PLV_SHORT_TEXT: EXPECT_EQ(v.text, out.values[i].text) << id; break;
          case PLV_ID_LIST: EXPECT_EQ(v.ids, out.values[i].ids) << id; break;
          case PLV_FLOAT: EXPECT_EQ(v.real, out.values[i].real) << id; break;
          case PLV_DATE: case PLV_FOLDER: break;
          default: EXPECT_EQ(v.number, out.values[i].number) << id << " value " << i;
        }
      }
    }
  }
}

TEST_F(PageLinkLayouts, ReadingWritesTheProgramWideValues)
{
  struct CASE {
    int32 id;
    int32 user;
    int32 league;  // current league afterwards
  } cases[] = {{13, 5, 5}, {17, 6, 6}, {39, 8, 8}, {3, 9, 77}, {48, 10, 77}};
  for (const CASE& c : cases) {
    current_league_id = 77;
    PAGE_LINK_STATE state = make_page_link_state(c.id);
    if (!state.values.empty())
      state.values[0].number = c.user;
    PAGE_LINK link;
    ASSERT_TRUE(write_page_link_state(&link, state));
    ASSERT_TRUE(read_page_link_state(&link, c.id, &state));
    EXPECT_EQ(current_league_id, c.league) << c.id;
  }

  // The standings page sets the league only once its second value was read.
  current_league_id = 77;
  PAGE_LINK standings;
  standings.put_32bit(int32(4));
  PAGE_LINK_STATE state;
  read_page_link_state(&standings, 15, &state);
  EXPECT_EQ(current_league_id, 77);
  EXPECT_EQ(boxes.size(), 0u);  // the second value has no message

  PAGE_LINK player;
  player.put_32bit(int32(321));
  read_page_link_state(&player, 4, &state);
  EXPECT_EQ(page_factory_values.selected_person_id, 321);

  PAGE_LINK history;
  read_page_link_state(&history, 19, &state);
  EXPECT_EQ(page_factory_values.statistics_split, 24);

  // The history page's short text: one byte a character, all consumed,
  // at most 79 kept.
  state = make_page_link_state(19);
  state.values[5].text.set(std::string(120, 'h').c_str());
  PAGE_LINK with_text;
  ASSERT_TRUE(write_page_link_state(&with_text, state));
  ASSERT_TRUE(read_page_link_state(&with_text, 19, &state));
  EXPECT_TRUE(state.complete);
  EXPECT_EQ(std::string(state.values[5].text.c_str()), std::string(79, 'h'));

  // A draft link read whole names the draft page's league.
  state = make_page_link_state(54);
  state.values[0].number = 12;
  PAGE_LINK draft;
  ASSERT_TRUE(write_page_link_state(&draft, state));
  ASSERT_TRUE(read_page_link_state(&draft, 54, &state));
  EXPECT_EQ(page_factory_values.draft_page_league_id, 12);
}

}  // namespace
