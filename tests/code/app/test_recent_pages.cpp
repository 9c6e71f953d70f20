// Recent and bookmarked page links with their files in the game's
// page_links folder, and the remembered current, starting and default
// links and the field delimiter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bookmarks.h"
#include "data_file.h"
#include "folder.h"
#include "global_objects.h"
#include "database_app_services.h"
#include "load_services.h"
#include "loading_settings.h"
#include "message.h"
#include "msgbox.h"
#include "page_base.h"
#include "page_factory.h"
#include "page_history.h"
#include "recent_pages.h"
#include "remembered_links.h"
#include "../../ruft_libs/platform/support/memory_limit.h"

namespace {

std::vector<std::string> boxes;
int keep_box(const char*, const char* text, int)
{
  boxes.push_back(text ? text : "");
  return MSGBOX_ANSWER_OK;
}

bool game_open = true;
bool card_mode = false;
FOLDER game_folder;
bool is_game_open() { return game_open; }
bool is_card_mode() { return card_mode; }
const FOLDER* get_game_folder() { return &game_folder; }

PAGE_LINK make_link(int32 page_id, int32 user_id, const char* title = "T")
{
  PAGE_LINK link;
  link.page_id = page_id;
  link.put_32bit(user_id);
  link.set_title(title);
  return link;
}

int32 user_of(const PAGE_LINK* link)
{
  PAGE_LINK copy(*link);
  copy.seek(0);
  int32 user = -1;
  copy.get_32bit(user);
  return user;
}

class PageLinks : public ::testing::Test {
protected:
  void SetUp() override
  {
    char pattern[] = "/tmp/varo_links_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    home = pattern;
    ASSERT_TRUE(game_folder.set_path(pattern));
    game_open = true;
    card_mode = false;
    page_link_store_hooks.game_open = is_game_open;
    page_link_store_hooks.card_mode = is_card_mode;
    page_link_store_hooks.game_folder = get_game_folder;
    boxes.clear();
    set_msgbox_hook(keep_box);
    reset_links();
  }
  void TearDown() override
  {
    reset_links();
    page_link_store_hooks = PAGE_LINK_STORE_HOOKS();
    set_msgbox_hook(nullptr);
    set_field_delimiter_writer(nullptr);
    std::system(("rm -rf '" + home + "'").c_str());
  }
  void reset_links()
  {
    RECENT_PAGE_LINKS::clear_recent_page_links();
    BOOKMARK_PAGE_LINKS::clear_bookmark_page_links();
    current_page_link.clear();
    starting_page_link.clear();
    default_page_link.clear();
  }
  std::string file_bytes(const char* name)
  {
    std::ifstream in(home + "/page_links/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void write_file(const char* name, const std::string& bytes)
  {
    std::system(("mkdir -p '" + home + "/page_links'").c_str());
    std::ofstream out(home + "/page_links/" + name, std::ios::binary);
    out << bytes;
  }
  std::string home;
};

TEST_F(PageLinks, RecentListKeepsFifteenNewestFirstWithoutDuplicates)
{
  for (int32 i = 1; i <= 16; ++i)
    RECENT_PAGE_LINKS::add_recent_page_link(make_link(13, i));
  ASSERT_EQ(RECENT_PAGE_LINKS::get_count(), 15);
  EXPECT_EQ(user_of(RECENT_PAGE_LINKS::get(0)), 16);
  EXPECT_EQ(user_of(RECENT_PAGE_LINKS::get(14)), 2);  // 1 dropped

  // A listed page shown again moves to the front, keeping its old title.
  RECENT_PAGE_LINKS::add_recent_page_link(make_link(13, 5, "Other title"));
  EXPECT_EQ(RECENT_PAGE_LINKS::get_count(), 15);
  EXPECT_EQ(user_of(RECENT_PAGE_LINKS::get(0)), 5);
  EXPECT_STREQ(RECENT_PAGE_LINKS::get(0)->get_title(), "T");
  EXPECT_EQ(user_of(RECENT_PAGE_LINKS::get(1)), 16);

  // The new-game and auto-play pages are not recorded.
  RECENT_PAGE_LINKS::add_recent_page_link(make_link(22, 1));
  RECENT_PAGE_LINKS::add_recent_page_link(make_link(33, 1));
  EXPECT_EQ(RECENT_PAGE_LINKS::get(0)->page_id, 13);

  PAGE_LINK out;
  out.bookmark = true;
  ASSERT_TRUE(RECENT_PAGE_LINKS::get_recent_page_link(0, &out));
  EXPECT_FALSE(out.bookmark);
  EXPECT_FALSE(RECENT_PAGE_LINKS::get_recent_page_link(15, &out));
  EXPECT_FALSE(RECENT_PAGE_LINKS::get_recent_page_link(-1, &out));
}

TEST_F(PageLinks, BookmarksRenameInPlaceAndCarryTheBookmarkFlag)
{
  ASSERT_TRUE(BOOKMARK_PAGE_LINKS::add_bookmark_page_link(make_link(3, 1, "Team")));
  ASSERT_TRUE(BOOKMARK_PAGE_LINKS::add_bookmark_page_link(make_link(4, 2, "Player")));
  ASSERT_TRUE(BOOKMARK_PAGE_LINKS::add_bookmark_page_link(make_link(3, 1, "My team")));
  ASSERT_EQ(BOOKMARK_PAGE_LINKS::get_count(), 2);
  EXPECT_STREQ(BOOKMARK_PAGE_LINKS::get(0)->get_title(), "My team");

  PAGE_LINK out;
  ASSERT_TRUE(BOOKMARK_PAGE_LINKS::get_bookmark_page_link(1, &out));
  EXPECT_TRUE(out.bookmark);
  EXPECT_EQ(out.page_id, 4);
  EXPECT_FALSE(BOOKMARK_PAGE_LINKS::get_bookmark_page_link(2, &out));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "APP_FRAMEWORK::get_bookmark_page_link - invalid index");
}

// Save, clear, load, save: both files come out byte for byte the same, and
// the starting and default links travel with the bookmarks.
TEST_F(PageLinks, FilesRoundTripByteForByte)
{
  for (int32 i = 1; i <= 3; ++i)
    RECENT_PAGE_LINKS::add_recent_page_link(make_link(13 + i, i, "Recent"));
  BOOKMARK_PAGE_LINKS::add_bookmark_page_link(make_link(3, 7, "Team"));
  starting_page_link = make_link(4, 8, "Start");
  default_page_link = make_link(5, 9, "Home");
  RECENT_PAGE_LINKS::save_recent_page_links();
  BOOKMARK_PAGE_LINKS::save_bookmark_page_links();
  const std::string recent = file_bytes(RECENT_PAGE_LINKS_FILE_NAME);
  const std::string bookmarks = file_bytes(BOOKMARK_PAGE_LINKS_FILE_NAME);
  ASSERT_EQ(recent.size(), 1u + 2u + 3u * (1 + 4 + 4 + 4 + 4 + 6));
  EXPECT_EQ(recent[0], 0);

  reset_links();
  RECENT_PAGE_LINKS::load_recent_page_links();
  BOOKMARK_PAGE_LINKS::load_bookmark_page_links();
  EXPECT_EQ(RECENT_PAGE_LINKS::get_count(), 3);
  EXPECT_EQ(user_of(RECENT_PAGE_LINKS::get(0)), 3);
  EXPECT_EQ(BOOKMARK_PAGE_LINKS::get_count(), 1);
  EXPECT_STREQ(starting_page_link.get_title(), "Start");
  EXPECT_EQ(default_page_link.page_id, 5);

  RECENT_PAGE_LINKS::save_recent_page_links();
  BOOKMARK_PAGE_LINKS::save_bookmark_page_links();
  EXPECT_EQ(file_bytes(RECENT_PAGE_LINKS_FILE_NAME), recent);
  EXPECT_EQ(file_bytes(BOOKMARK_PAGE_LINKS_FILE_NAME), bookmarks);
  EXPECT_TRUE(boxes.empty());
}

// The navigation services make a game that opens read back the recent links,
// the bookmarks and the starting link that closing it wrote.
TEST_F(PageLinks, OpeningAGameReadsBackTheLinksClosingItWrote)
{
  install_page_navigation_services();
  ASSERT_NE(load_services.load_page_links, nullptr);
  RECENT_PAGE_LINKS::add_recent_page_link(make_link(14, 1, "Recent"));
  BOOKMARK_PAGE_LINKS::add_bookmark_page_link(make_link(3, 7, "Team"));
  starting_page_link = make_link(4, 8, "Start");
  RECENT_PAGE_LINKS::save_recent_page_links();
  BOOKMARK_PAGE_LINKS::save_bookmark_page_links();
  reset_links();

  load_services.load_page_links(nullptr);
  EXPECT_EQ(RECENT_PAGE_LINKS::get_count(), 1);
  EXPECT_EQ(user_of(RECENT_PAGE_LINKS::get(0)), 1);
  ASSERT_EQ(BOOKMARK_PAGE_LINKS::get_count(), 1);
  EXPECT_EQ(user_of(BOOKMARK_PAGE_LINKS::get(0)), 7);
  EXPECT_STREQ(starting_page_link.get_title(), "Start");
  EXPECT_TRUE(boxes.empty());
  load_services = LOAD_SERVICES();
  database_app_services = DATABASE_APP_SERVICES();
  page_base_hooks = PAGE_BASE_HOOKS();
  destroy_page_history();
}

TEST_F(PageLinks, NothingIsSavedOrLoadedWithoutAGameAndModesKeepTheirOwnFiles)
{
  BOOKMARK_PAGE_LINKS::add_bookmark_page_link(make_link(3, 7));
  game_open = false;
  RECENT_PAGE_LINKS::add_recent_page_link(make_link(13, 1));
  RECENT_PAGE_LINKS::save_recent_page_links();
  BOOKMARK_PAGE_LINKS::save_bookmark_page_links();
  EXPECT_FALSE(game_folder.file_exists("page_links"));
  BOOKMARK_PAGE_LINKS::load_bookmark_page_links();
  EXPECT_EQ(BOOKMARK_PAGE_LINKS::get_count(), 1);  // untouched

  game_open = true;
  card_mode = true;
  BOOKMARK_PAGE_LINKS::save_bookmark_page_links();
  EXPECT_FALSE(file_bytes(KX_BOOKMARK_PAGE_LINKS_FILE_NAME).empty());
  EXPECT_TRUE(file_bytes(BOOKMARK_PAGE_LINKS_FILE_NAME).empty());
  card_mode = false;
  BOOKMARK_PAGE_LINKS::clear_bookmark_page_links();
  BOOKMARK_PAGE_LINKS::load_bookmark_page_links();  // no ordinary file
  EXPECT_EQ(BOOKMARK_PAGE_LINKS::get_count(), 0);
  card_mode = true;
  BOOKMARK_PAGE_LINKS::load_bookmark_page_links();
  EXPECT_EQ(BOOKMARK_PAGE_LINKS::get_count(), 1);
  EXPECT_TRUE(boxes.empty());
}

// Bad or cut files: the "invalid number" and "unable to read" messages, the
// links read so far kept, a stored new-game link dropped; never a crash.
TEST_F(PageLinks, BadFilesLoadWhatTheyCanWithTheirMessages)
{
  write_file(RECENT_PAGE_LINKS_FILE_NAME, std::string("\0\xFF\xFF", 3));  // count -1
  write_file(BOOKMARK_PAGE_LINKS_FILE_NAME, std::string("\0\xFF\xFF", 3));
  RECENT_PAGE_LINKS::load_recent_page_links();
  BOOKMARK_PAGE_LINKS::load_bookmark_page_links();
  EXPECT_EQ(RECENT_PAGE_LINKS::get_count(), 0);
  EXPECT_EQ(BOOKMARK_PAGE_LINKS::get_count(), 0);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0], "APP_FRAMEWORK::load_recent_page_links - invalid number of recent page links");
  EXPECT_EQ(boxes[1], "APP_FRAMEWORK::load_bookmark_page_links - invalid number of bookmark page links");

  // Three recent links stored, the file cut inside the third.
  for (int32 i = 1; i <= 3; ++i)
    RECENT_PAGE_LINKS::add_recent_page_link(make_link(13, i));
  RECENT_PAGE_LINKS::save_recent_page_links();
  std::string bytes = file_bytes(RECENT_PAGE_LINKS_FILE_NAME);
  write_file(RECENT_PAGE_LINKS_FILE_NAME, bytes.substr(0, bytes.size() - 2));
  boxes.clear();
  RECENT_PAGE_LINKS::load_recent_page_links();
  EXPECT_EQ(RECENT_PAGE_LINKS::get_count(), 2);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back(), "APP_FRAMEWORK::load_recent_page_links - unable to read page link from file");

  // A bookmarks file whose starting and default links name the new-game page.
  starting_page_link = make_link(22, 1, "New game");
  default_page_link = make_link(22, 1, "New game");
  BOOKMARK_PAGE_LINKS::save_bookmark_page_links();
  starting_page_link.clear();
  BOOKMARK_PAGE_LINKS::load_bookmark_page_links();
  EXPECT_EQ(starting_page_link.page_id, 0);
  EXPECT_TRUE(starting_page_link.is_empty());
  EXPECT_EQ(starting_page_link.title, nullptr);
  EXPECT_EQ(default_page_link.page_id, 0);

  // A file with more links than the list holds gives the newest 15.
  MESSAGE many;
  many.put_8bit(uint8(0));
  many.put_16bit(int16(20));
  for (int32 i = 1; i <= 20; ++i) {
    PAGE_LINK link = make_link(13, i);
    link.put_to_data_device(&many);
  }
  write_file(RECENT_PAGE_LINKS_FILE_NAME, std::string(reinterpret_cast<const char*>(many.get_data()),
                                                      size_t(many.get_size())));
  boxes.clear();
  RECENT_PAGE_LINKS::load_recent_page_links();
  EXPECT_EQ(RECENT_PAGE_LINKS::get_count(), 15);
  EXPECT_EQ(user_of(RECENT_PAGE_LINKS::get(0)), 1);
  EXPECT_TRUE(boxes.empty());

  // A bookmarks file that ends after the count: a count the file cannot hold.
  write_file(BOOKMARK_PAGE_LINKS_FILE_NAME, std::string("\0\x02\x00", 3));
  boxes.clear();
  BOOKMARK_PAGE_LINKS::load_bookmark_page_links();
  EXPECT_EQ(BOOKMARK_PAGE_LINKS::get_count(), 0);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back(), "APP_FRAMEWORK::load_bookmark_page_links - invalid number of bookmark page links");
}

// Stored link sizes and counts larger than the file fail the load with the
// message, without allocating what they claim (run under a memory limit).
TEST_F(PageLinks, DamagedSizesAndCountsFailWithinTheFile)
{
  if (!memory_limit_supported())
    GTEST_SKIP() << "address-space limits do not work under sanitizers";
  // Order byte, int16 count, then one link: swap byte, data size, data.
  auto file = [](int16 count, uint32 size) {
    std::string bytes(1, '\0');
    bytes.append(reinterpret_cast<const char*>(&count), 2);
    bytes.push_back('\0');
    bytes.append(reinterpret_cast<const char*>(&size), 4);
    bytes.append("abcdefghijklmnop");
    return bytes;
  };
  const std::string unreadable_recent = "APP_FRAMEWORK::load_recent_page_links - unable to read page link from file";
  const std::string unreadable_bookmark =
      "APP_FRAMEWORK::load_bookmark_page_links - unable to read page link from file";
  struct CASE {
    const char* name;
    bool recent;
    std::string bytes;
    std::string message;
  } const cases[] = {
      {"recent link of 300 MB", true, file(1, 300u << 20), unreadable_recent},
      {"bookmark of nearly 2 GiB", false, file(1, 0x7ffffff0u), unreadable_bookmark},
      {"recent link cut short", true, file(1, 10), unreadable_recent},
      {"30000 recent links in one", true, file(30000, 4),
       "APP_FRAMEWORK::load_recent_page_links - invalid number of recent page links"},
      {"30000 bookmarks in one", false, file(30000, 4),
       "APP_FRAMEWORK::load_bookmark_page_links - invalid number of bookmark page links"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    const char* name = c.recent ? RECENT_PAGE_LINKS_FILE_NAME : BOOKMARK_PAGE_LINKS_FILE_NAME;
    write_file(name, c.bytes);
    const std::string problem = run_with_memory_limit([&c] {
      boxes.clear();
      if (c.recent)
        RECENT_PAGE_LINKS::load_recent_page_links();
      else
        BOOKMARK_PAGE_LINKS::load_bookmark_page_links();
      const int count = c.recent ? RECENT_PAGE_LINKS::get_count() : BOOKMARK_PAGE_LINKS::get_count();
      return count == 0 && std::find(boxes.begin(), boxes.end(), c.message) != boxes.end();
    });
    EXPECT_EQ(problem, "");
    std::system(("rm -f '" + home + "/page_links/" + name + "'").c_str());
  }
}

TEST_F(PageLinks, RememberedLinksFollowTheTitledPages)
{
  // The first titled page other than the new-game page becomes the
  // starting and the default page.
  PAGE_LINK new_game = make_link(22, 0);
  REMEMBERED_PAGE_LINKS::remember_titled_page(&new_game);
  EXPECT_EQ(current_page_link.page_id, 22);
  EXPECT_EQ(starting_page_link.page_id, 0);
  PAGE_LINK league = make_link(13, 1, "League");
  REMEMBERED_PAGE_LINKS::remember_titled_page(&league);
  EXPECT_TRUE(starting_page_link.is_equal(league));
  EXPECT_TRUE(default_page_link.is_equal(league));
  PAGE_LINK team = make_link(3, 2, "Team");
  REMEMBERED_PAGE_LINKS::remember_titled_page(&team);
  EXPECT_TRUE(starting_page_link.is_equal(league));  // set once
  REMEMBERED_PAGE_LINKS::remember_titled_page(nullptr);
  EXPECT_EQ(current_page_link.page_id, 0);

  // Setting an equal starting page keeps its old title.
  REMEMBERED_PAGE_LINKS::set_starting_page_link(make_link(13, 1, "Renamed"));
  EXPECT_STREQ(starting_page_link.get_title(), "League");
  REMEMBERED_PAGE_LINKS::set_starting_page_link(team);
  EXPECT_STREQ(starting_page_link.get_title(), "Team");

  // Getting it sets the bookmark flag, unless the link equals it already.
  PAGE_LINK out;
  REMEMBERED_PAGE_LINKS::get_starting_page_link(&out);
  EXPECT_TRUE(out.bookmark);
  EXPECT_TRUE(out.is_equal(team));
  PAGE_LINK equal = make_link(3, 2, "x");
  REMEMBERED_PAGE_LINKS::get_starting_page_link(&equal);
  EXPECT_FALSE(equal.bookmark);
  EXPECT_STREQ(equal.get_title(), "x");
  REMEMBERED_PAGE_LINKS::get_default_page_link(&out);
  EXPECT_TRUE(out.is_equal(league));
}

std::vector<std::string> written;
bool writer_ok = true;
bool keep_delimiter(const char* text)
{
  written.push_back(text);
  return writer_ok;
}

TEST_F(PageLinks, FieldDelimiter)
{
  struct CASE {
    const char* stored;
    const char* used;
  } cases[] = {{";", ";"}, {" \t ", ","}, {" | ", "|"}, {";;", ","}, {"", ","}, {nullptr, ","}};
  for (const CASE& c : cases) {
    init_field_delimiter(c.stored);
    EXPECT_STREQ(csv_delimiter.c_str(), c.used) << (c.stored ? c.stored : "null");
  }

  set_field_delimiter_writer(keep_delimiter);
  written.clear();
  init_field_delimiter(",");
  set_field_delimiter(",");  // unchanged: nothing written
  EXPECT_TRUE(written.empty());
  set_field_delimiter(";;");  // kept as given; the next start-up falls back
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0], ";;");
  EXPECT_STREQ(csv_delimiter.c_str(), ";;");
  writer_ok = false;
  set_field_delimiter("\t");
  writer_ok = true;
  EXPECT_STREQ(csv_delimiter.c_str(), "\t");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "APP_FRAMEWORK::set_field_delimiter - unable to write field delimiter to app.cfg config file");
  EXPECT_STREQ(card_player_display_name("Ann", "Lee").c_str(), "Ann Lee");
}

}  // namespace

#include "../../ruft_libs/platform/support/wm_test_support.h"
#include "wm/wm_script.h"

namespace {

class ColouredBoxes : public wm_test::WmFixture {};

TEST_F(ColouredBoxes, BoxesTakeTheirInclusiveCorners)
{
  WM_SCRIPT* (*makers[])(int16, int16, int16, int16) = {create_white_box, create_black_box,
                                                        create_grey_box, create_light_grey_box,
                                                        create_green_box, create_yellow_box};
  for (auto make : makers) {
    WM_SCRIPT* box = make(10, 20, 49, 29);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->x, 10);
    EXPECT_EQ(box->y, 20);
    EXPECT_EQ(box->width, 40);
    EXPECT_EQ(box->height, 10);
    delete box;
  }
}

}  // namespace
