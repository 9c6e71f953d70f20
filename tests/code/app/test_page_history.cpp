// The page history (entries, cursor, the 100-entry limit, skipping the
// pages of one person) and history navigation driven headless: pages are
// built from their links by the factory, shown by the page manager, and the
// back buffer is read after each move.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../ruft_libs/platform/support/wm_test_support.h"
#include "global_objects.h"
#include "msgbox.h"
#include "page_base.h"
#include "page_factory.h"
#include "page_history.h"
#include "remembered_links.h"

using namespace wm_test;

namespace {

std::vector<std::string> boxes;
int keep_box(const char*, const char* text, int)
{
  boxes.push_back(text ? text : "");
  return MSGBOX_ANSWER_OK;
}

PAGE_LINK make_link(int32 page_id, int32 user_id, const char* title = "T")
{
  PAGE_LINK link;
  link.page_id = page_id;
  link.put_32bit(user_id);
  link.set_title(title);
  return link;
}

// A history of the page ids, the cursor on the last.
void fill(PAGE_HISTORY* history, const std::vector<int32>& ids)
{
  int32 n = 0;
  for (int32 id : ids) {
    PAGE_LINK link = make_link(id, ++n);
    history->add_page(&link, nullptr, nullptr);
  }
}

class FAKE_BROWSER : public PAGE_HISTORY_BROWSER {
public:
  FAKE_BROWSER(const char* file, int32 instance_number) : file_name(file), instance(instance_number)
  {
    folder.set_path("/tmp");
  }
  const FOLDER& get_history_folder() const override { return folder; }
  const char* get_history_file_name() const override { return file_name.c_str(); }
  const char* get_history_address() const override { return file_name.c_str(); }
  int32 get_history_instance() const override { return instance; }
  bool get_history_scroll_position(int32* position) const override
  {
    *position = scroll;
    return true;
  }
  FOLDER folder;
  std::string file_name;
  int32 instance;
  int32 scroll = 40;
};

TEST(PageHistory, AddingKeepsOneEntryPerPlaceAndAtMostOneHundred)
{
  PAGE_HISTORY history;
  EXPECT_EQ(history.get_cursor(), -1);
  PAGE_LINK a = make_link(13, 1, "League");
  history.add_page(&a, nullptr, nullptr);
  history.add_page(&a, nullptr, nullptr);  // same place: nothing added
  EXPECT_EQ(history.get_count(), 1);
  a.set_title("League 2");                 // another title: a new place
  history.add_page(&a, nullptr, nullptr);
  EXPECT_EQ(history.get_count(), 2);

  // Back twice, then a new page: the forward places go.
  fill(&history, {3, 4});
  ASSERT_TRUE(history.step_back(false));
  ASSERT_TRUE(history.step_back(false));
  PAGE_LINK c = make_link(27, 9);
  PAGE_HISTORY_ENTRY* entry = history.add_page(&c, nullptr, nullptr);
  EXPECT_EQ(history.get_count(), 3);
  EXPECT_EQ(history.get_cursor(), 2);
  EXPECT_EQ(entry->page_id, 27);
  EXPECT_FALSE(history.step_forward());

  // The 101st place drops the oldest.
  history.clear();
  std::vector<int32> ids(101, 13);
  fill(&history, ids);
  EXPECT_EQ(history.get_count(), PAGE_HISTORY_MAX);
  EXPECT_EQ(history.get_cursor(), PAGE_HISTORY_MAX - 1);
  PAGE_LINK first;
  ASSERT_TRUE(history.get_entry(0)->link_text.get_length() > 0);
  history.step_back(false);
  ASSERT_TRUE(history.get_current_page_link(&first));
  first.seek(0);
  int32 user = 0;
  first.get_32bit(user);
  EXPECT_EQ(user, 100);  // entries 2..101 are left
}

TEST(PageHistory, EntriesGiveBackTheirLinksAndBrowserPlaces)
{
  PAGE_HISTORY history;
  PAGE_LINK link = make_link(4, 77, "Player");
  link.bookmark = true;
  history.add_page(&link, nullptr, nullptr);
  PAGE_LINK back;
  back.bookmark = true;
  ASSERT_TRUE(history.get_current_page_link(&back));
  EXPECT_TRUE(back.is_same_screen(link));
  EXPECT_FALSE(back.bookmark);
  EXPECT_EQ(history.get_current_entry()->browser_instance, -1);

  FAKE_BROWSER report("report.html", 7);
  history.add_browser_address(&report);
  history.add_browser_address(&report);  // same path: one entry
  EXPECT_EQ(history.get_count(), 2);
  EXPECT_FALSE(history.get_current_page_link(&back));  // no page id
  EXPECT_STREQ(history.get_current_browser_file(), "report.html");
  EXPECT_EQ(history.get_current_entry()->scroll_position, 40);
  EXPECT_TRUE(history.set_scroll_position(&report, 120));
  EXPECT_EQ(history.get_current_entry()->scroll_position, 120);
  FAKE_BROWSER other("x.html", 8);
  EXPECT_FALSE(history.set_scroll_position(&other, 1));
  EXPECT_FALSE(history.set_scroll_position(nullptr, 1));

  PAGE_HISTORY empty;
  EXPECT_EQ(empty.get_current_browser_file(), nullptr);
  EXPECT_FALSE(empty.get_current_page_link(&back));
  EXPECT_FALSE(empty.step_back(true));
  EXPECT_FALSE(empty.step_forward());
}

// Back past the pages of one person: player (4), coach (27) and contract
// (34, counted as a player page once the skip runs).
TEST(PageHistory, BackWithSkippingPassesThePagesOfOneKind)
{
  struct CASE {
    std::vector<int32> ids;  // cursor on the last
    bool skip;
    int32 landing;           // index
  } cases[] = {
      {{3, 4, 4, 34, 4}, true, 0},     // team T, A, B, contract B, C -> T
      {{3, 4, 4, 27, 4}, true, 3},     // a coach page stops the skip
      {{1, 3, 4, 4, 34, 4}, true, 1},  // lands on the team page, not before
      {{3, 4, 4}, true, 0},
      {{3, 4, 4}, false, 1},
      {{1, 3}, true, 0},               // from the second entry: one step
      {{13, 3, 4, 34, 34}, true, 1},   // an earlier contract and the player page before it go
      {{13, 3, 4, 34}, true, 2},       // a player page right before a contract page stops it
      {{13, 3, 34, 34}, true, 1},
      {{13, 27, 27, 27}, true, 0},
  };
  for (const CASE& c : cases) {
    PAGE_HISTORY history;
    fill(&history, c.ids);
    ASSERT_TRUE(history.step_back(c.skip));
    EXPECT_EQ(history.get_cursor(), c.landing) << ::testing::PrintToString(c.ids);
  }
  PAGE_HISTORY one;
  fill(&one, {13});
  EXPECT_FALSE(one.step_back(true));
  EXPECT_EQ(one.get_cursor(), 0);
}

// ---------------------------------------------------------------------------
// Navigation, headless.

const colour page_colours[] = {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u};
int pages_built = 0;

// A content page of the test: shows a box in the colour of its user id and
// records itself as the page base does.
class NAV_PAGE : public WM_PAGE_BASE {
public:
  NAV_PAGE(int32 id, int32 user) : user_id(user) { page_id = id; }
  void create(WM_PAGE_MANAGER*) override
  {
    add_object(new TEST_BOX(0, 0, 40, 40, page_colours[user_id % 3]), false);
    PAGE_LINK link;
    link.page_id = page_id;
    link.put_32bit(user_id);
    link.set_title("Nav");
    REMEMBERED_PAGE_LINKS::remember_titled_page(&link);
    if (page_history_requests.from_history)
      page_history_requests.from_history = false;
    else
      page_history->add_page(&link, nullptr, nullptr);
  }
  int handle_page(WM_SCREEN_OBJECT*, void*, void*) override { return 0; }
  int32 user_id;
};

bool build_nav_page(PAGE_LINK* link, int32 page_id)
{
  int32 user = 0;
  PAGE_LINK_READER reader(link, "LEAGUE_HOME_PAGE");
  reader.read_int32(&user, "user id");
  NAV_PAGE* page = new NAV_PAGE(get_built_page_id(page_id), user);
  page->register_page(0, the_page_manager, true, false, page_id);
  ++pages_built;
  return true;
}

class PageNavigation : public WmFixture {
protected:
  void SetUp() override
  {
    WmFixture::SetUp();
    boxes.clear();
    set_msgbox_hook(keep_box);
    clear_page_builders();
    register_page_builder(13, build_nav_page);
    register_page_builder(3, build_nav_page);
    create_page_history();
    current_page_link.clear();
    page_history_requests = PAGE_HISTORY_REQUESTS();
    page_history_browser_hooks = PAGE_HISTORY_BROWSER_HOOKS();
    pages_built = 0;
  }
  void TearDown() override
  {
    destroy_page_history();
    clear_page_builders();
    set_msgbox_hook(nullptr);
    page_history_navigating = false;
    pending_history_entry = false;
    WmFixture::TearDown();
  }
  // Carries out an action code as the page manager does, then draws a frame.
  void show(int code)
  {
    if (code == WMM_GOTO_PAGE)
      manager->run_transition(WMM_GOTO_PAGE, 0);
    manager->monitor(true);
  }
  void open(int32 page_id, int32 user)
  {
    PAGE_LINK link = make_link(page_id, user);
    ASSERT_TRUE(link.create_page());
    show(WMM_GOTO_PAGE);
  }
};

TEST_F(PageNavigation, BackAndForwardRebuildEachPageFromItsLink)
{
  open(13, 0);
  EXPECT_EQ(pixel(20, 20), page_colours[0]);
  open(3, 1);
  EXPECT_EQ(pixel(20, 20), page_colours[1]);
  open(13, 2);
  EXPECT_EQ(pixel(20, 20), page_colours[2]);
  EXPECT_EQ(pixel(100, 100), BACKGROUND);
  ASSERT_EQ(page_history->get_count(), 3);

  struct MOVE {
    bool back;
    int answer;
    colour shown;
    int32 cursor;
  } moves[] = {
      {true, WMM_GOTO_PAGE, page_colours[1], 1},
      {true, WMM_GOTO_PAGE, page_colours[0], 0},
      {true, 0, page_colours[0], 0},  // on the first entry: nothing
      {false, WMM_GOTO_PAGE, page_colours[1], 1},
      {false, WMM_GOTO_PAGE, page_colours[2], 2},
      {false, 0, page_colours[2], 2},  // on the last entry: nothing
  };
  for (const MOVE& m : moves) {
    const int answer = navigate_page_history(m.back, false);
    EXPECT_EQ(answer, m.answer);
    show(answer);
    EXPECT_EQ(pixel(20, 20), m.shown);
    EXPECT_EQ(page_history->get_cursor(), m.cursor);
    EXPECT_EQ(page_history->get_count(), 3);  // moving never records
  }
  EXPECT_EQ(current_page_link.page_id, 13);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(PageNavigation, APageThatCannotBeBuiltKeepsTheCursorAndShowsTheError)
{
  open(13, 0);
  open(3, 1);
  // An entry of a page whose class has gone.
  PAGE_LINK gone = make_link(36, 5);
  page_history->add_page(&gone, nullptr, nullptr);
  open(13, 2);
  EXPECT_EQ(navigate_page_history(true, false), 0);
  EXPECT_EQ(page_history->get_cursor(), 2);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "UPPER_AREA_PAGE::handle - unable to create page");
  EXPECT_FALSE(page_history_requests.from_history);
  show(0);
  EXPECT_EQ(pixel(20, 20), page_colours[2]);  // the screen stays
}

bool panel_shown = true;
bool browser_panel_shown() { return panel_shown; }
int browser_pages = 0;
bool make_browser_page(const FOLDER&, const char*)
{
  ++browser_pages;
  return true;
}

TEST_F(PageNavigation, BrowserEntriesReloadInPlaceOrBuildABrowserPage)
{
  page_history_browser_hooks.browser_panel_shown = browser_panel_shown;
  page_history_browser_hooks.make_browser_page = make_browser_page;
  FAKE_BROWSER report("a.html", 3);
  page_history->add_browser_address(&report);
  open(13, 0);

  // The panel on screen reloads the report itself.
  panel_shown = true;
  EXPECT_EQ(navigate_page_history(true, false), 0);
  EXPECT_TRUE(page_history_requests.reload);
  EXPECT_STREQ(page_history_requests.reload_file.c_str(), "a.html");
  EXPECT_EQ(page_history_requests.browser_instance, 3);
  EXPECT_EQ(pages_built, 1);

  // Without a panel a browser page is built.
  page_history_requests = PAGE_HISTORY_REQUESTS();
  navigate_page_history(false, false);
  panel_shown = false;
  browser_pages = 0;
  EXPECT_EQ(navigate_page_history(true, false), WMM_GOTO_PAGE);
  EXPECT_EQ(browser_pages, 1);
  EXPECT_TRUE(page_history_requests.from_history);
  EXPECT_EQ(page_history_requests.scroll_position, 40);

  // An entry with a page and a browser whose page is the one shown reloads
  // the panel instead of building the page again.
  page_history->clear();
  page_history_requests = PAGE_HISTORY_REQUESTS();
  PAGE_LINK page = make_link(13, 0, "Nav");
  page_history->add_page(&page, &report, nullptr);
  open(3, 1);
  current_page_link.copy_from(page);
  panel_shown = true;
  pages_built = 0;
  EXPECT_EQ(navigate_page_history(true, false), 0);
  EXPECT_TRUE(page_history_requests.reload);
  EXPECT_EQ(pages_built, 0);
}

}  // namespace
