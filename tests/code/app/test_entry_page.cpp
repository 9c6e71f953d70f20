// The start screen and the screen layouts: the page's measures, the last
// game it offers, a build on the real skin read back from the back buffer,
// its commands, and which areas each layout shows.
// Headless: the page manager draws into the in-memory back buffer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../../../ruft_libs/platform/code/shell/shell_internal.h"
#include "../../ruft_libs/platform/support/wm_test_support.h"
#include "back_buffer.h"
#include "entry_page.h"
#include "folder.h"
#include "game_style_sets.h"
#include "global_objects.h"
#include "gui_skin.h"
#include "input.h"
#include "llist.h"
#include "local_user.h"
#include "page_base.h"
#include "screen_background.h"
#include "screen_layout.h"
#include "wm/wm_button.h"
#include "wm/wm_page_manager.h"
#include "wm/wm_script.h"

namespace {

TEST(EntryPageMetrics, FollowThePageSize)
{
  struct {
    int w, h;
    bool all_modes;
    int logo_h;
    ENTRY_PAGE_METRICS want;
  } cases[] = {
      // Narrow: 500-wide columns without a gap, no big logo below 850.
      {1024, 800, false, 90, {99, 500, 0, 12, 512, 24, false}},
      {1024, 800, true, 90, {99, 500, 0, 12, 512, 0, false}},
      // Wide: W / 2 - 4 R, a gap of 50.
      {1440, 900, false, 98, {182, 624, 50, 71, 745, 24, true}},
      {1920, 1080, true, 98, {182, 650, 50, 285, 985, 16, true}},
      {1920, 1080, false, 98, {182, 650, 50, 285, 985, 40, true}},
      {1100, 1000, false, 0, {84, 500, 50, 25, 575, 40, true}},
  };
  for (const auto& c : cases) {
    const ENTRY_PAGE_METRICS m = entry_page_metrics(c.w, c.h, 24, c.all_modes, c.logo_h);
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    EXPECT_EQ(m.top, c.want.top);
    EXPECT_EQ(m.panel_width, c.want.panel_width);
    EXPECT_EQ(m.gap, c.want.gap);
    EXPECT_EQ(m.left_x, c.want.left_x);
    EXPECT_EQ(m.right_x, c.want.right_x);
    EXPECT_EQ(m.spacing, c.want.spacing);
    EXPECT_EQ(m.big_logo, c.want.big_logo);
  }
}

TEST(EntryPageLastGame, CardModeGamesAreNeverOfferedAndLeaguesLoseTheirExtension)
{
  struct {
    const char* path;
    const char* shown;
  } cases[] = {{"Season.lg", "Season"}, {"Season.LG", "Season"}, {"Cards.kx", ""}, {"Cards.KX", ""},
               {"Plain", "Plain"},      {"", ""},               {nullptr, ""},   {"a.lgx", "a.lgx"}};
  for (const auto& c : cases) {
    RUFT_STRING out("stale");
    entry_page_last_game_name(c.path, &out);
    EXPECT_STREQ(out.c_str(), c.shown) << (c.path ? c.path : "(null)");
  }
}

constexpr int W = 1024, H = 800;

class EntryPageTest : public wm_test::WmFixture {
protected:
  int16 area_count() const override { return 8; }

  void SetUp() override
  {
    WmFixture::SetUp();
    resize_back_buffer(W, H);
    back_buffer = get_back_buffer(0);
    std::system(("mkdir -p '" + home + "/app/skins' '" + home + "/saved' && cp -r '" VARO_SOURCE_DIR
                 "/data/skins/varo dark' '" + home + "/app/skins/' && rm -f '" + home +
                 "/app/skins/varo dark/skin.bin'")
                    .c_str());
    FOLDER app, saved;
    ASSERT_TRUE(app.set_path((home + "/app").c_str()));
    ASSERT_TRUE(saved.set_path((home + "/saved").c_str()));
    ASSERT_TRUE(register_path_alias("$MYAPPDATA", app));
    ASSERT_TRUE(register_path_alias("$MYCUSTDATA", app));
    ASSERT_TRUE(register_path_alias("$SAVEDGAMES", saved));
    ASSERT_TRUE(GUI_SKIN::load("varo dark", 0, 0, GUI_SKIN_PRIMARY_BASE, GUI_SKIN_PREFERRED_BASE, false));
    load_varo_style_sets();
    local_user.current_game_path.set("");
    input_state.mouse_x = input_state.mouse_y = -1;
    input_state.mouse_buttons = 0;
    shell_state.quit_request = 0;
    for (int a = 0; a < area_count(); ++a)
      manager->get_area_root(a)->resize(W, H, false);
    set_screen_layout(SCREEN_LAYOUT_START_SCREEN, false, false);
  }

  void TearDown() override
  {
    shell_state.quit_request = 0;
    WmFixture::TearDown();
    gui_skin_manager.clear();
  }

  ENTRY_PAGE* show()
  {
    builds_before = entry_page_builds;
    auto* page = new ENTRY_PAGE();
    manager->set_current_area(AREA_START_SCREEN);
    manager->goto_page(AREA_START_SCREEN);
    frame();
    return page;
  }
  int frame() { return manager->monitor(false); }
  colour at(int px, int py)
  {
    back_buffer->set_clip_window(0, 0, W - 1, H - 1);
    return back_buffer->get_pixel((int16)px, (int16)py) & 0x00FFFFFFu;
  }
  void click(WM_SCREEN_OBJECT* object)
  {
    input_state.mouse_x = (int16)(object->x + object->width / 2);
    input_state.mouse_y = (int16)(object->y + object->height / 2);
    set_mouse_button(INPUT_BUTTON_LEFT, true);
    frame();
    set_mouse_button(INPUT_BUTTON_LEFT, false);
    frame();
  }
  // The buttons of the last build that send the command code.
  std::vector<WM_BUTTON*> buttons(int32 code)
  {
    std::vector<WM_BUTTON*> out;
    if (!entry_page || !entry_page->container)
      return out;
    for (LLIST_NODE* node = entry_page->container->children.first; node; node = node->next) {
      auto* b = dynamic_cast<WM_BUTTON*>(static_cast<WM_SCREEN_OBJECT*>(PTRLLIST::stored_pointer(node)));
      if (b && b->callback == &WM_PAGE_BASE::dispatch_handle_page &&
          reinterpret_cast<intptr_t>(b->data1) == code)
        out.push_back(b);
    }
    return out;
  }
  int32 builds_before = 0;
};

TEST_F(EntryPageTest, BuildsOnTheSkinWithEveryWayIntoAGame)
{
  ENTRY_PAGE* page = show();
  ASSERT_EQ(entry_page, page);
  EXPECT_EQ(entry_page_builds, builds_before + 1);
  EXPECT_EQ(page->panel_width, 500);
  EXPECT_EQ(page->show_all_modes, 0) << "an 800-pixel screen hides the extra modes";
  // Each way into a game is a title and a description button of one width.
  for (int32 code : {ENTRY_CONTINUE, ENTRY_LOAD, ENTRY_TUTORIAL, ENTRY_STANDARD, ENTRY_HISTORICAL, ENTRY_CUSTOM}) {
    std::vector<WM_BUTTON*> pair = buttons(code);
    ASSERT_EQ(pair.size(), 2u) << code;
    EXPECT_EQ(pair[0]->width, pair[1]->width) << code;
    EXPECT_EQ(pair[0]->x, 12 + 32) << code;
  }
  EXPECT_EQ(buttons(ENTRY_QUICK_START).size(), 0u);
  EXPECT_EQ(buttons(ENTRY_MORE_MODES).size(), 1u);
  // Without a last game CONTINUE is there but disabled.
  EXPECT_FALSE(buttons(ENTRY_CONTINUE)[0]->enabled);
  EXPECT_TRUE(buttons(ENTRY_LOAD)[0]->enabled);
  for (int32 code : {ENTRY_QUIT, ENTRY_SETTINGS, ENTRY_PRIVACY})
    EXPECT_EQ(buttons(code).size(), 1u) << code;
  EXPECT_GT(buttons(ENTRY_QUIT)[0]->icon.width, 0) << "QUIT shows the skin's EXIT picture";

  // The skin's look: the generated background picture, not the fill the
  // fixture left, and not one flat colour.
  const colour corner = at(2, 2), lower = at(W - 3, H - 100);
  EXPECT_NE(corner, wm_test::BACKGROUND & 0x00FFFFFFu);
  EXPECT_NE(corner, lower) << "the background fades from sky to field";
  // The headline bar of the game modes has the skin's accent colour
  // (#2F80ED, red in the low byte of a pixel).
  EXPECT_EQ(at(12 + 20, 99 + 2), 0xED802Fu);
}

TEST_F(EntryPageTest, ALastGameOnDiskIsOfferedAndAMissingOneIsNot)
{
  std::system(("mkdir -p '" + home + "/saved/Season.lg' && touch '" + home + "/saved/Season.lg/world.dat'").c_str());
  local_user.current_game_path.set("Season.lg");
  ENTRY_PAGE* page = show();
  EXPECT_STREQ(page->last_game_name.c_str(), "Season");
  EXPECT_TRUE(buttons(ENTRY_CONTINUE)[0]->enabled);
  EXPECT_STREQ(buttons(ENTRY_CONTINUE)[1]->get_title(), "Last played game: Season");

  // A missing game, like a new user's none, leaves no dangling "Last played
  // game: " but says there is nothing to continue.
  local_user.current_game_path.set("Gone.lg");
  page->create(manager);
  EXPECT_STREQ(page->last_game_name.c_str(), "");
  EXPECT_FALSE(buttons(ENTRY_CONTINUE)[0]->enabled);
  EXPECT_STREQ(buttons(ENTRY_CONTINUE)[1]->get_title(), "No game to continue");
}

TEST_F(EntryPageTest, MoreModesRebuildsWithTheExtraEntriesAndQuitAsksTheProgramToEnd)
{
  ENTRY_PAGE* page = show();
  click(buttons(ENTRY_MORE_MODES)[0]);
  frame();
  EXPECT_EQ(page->show_all_modes, 1);
  EXPECT_GT(entry_page_builds, builds_before + 1);
  for (int32 code : {ENTRY_QUICK_START, ENTRY_IMPORT, ENTRY_EXHIBITION})
    EXPECT_EQ(buttons(code).size(), 2u) << code;
  EXPECT_EQ(buttons(ENTRY_MORE_MODES).size(), 0u);

  EXPECT_EQ(shell_state.quit_request, 0);
  // The rebuilt page's buttons first see the pointer where it is.
  frame();
  frame();
  click(buttons(ENTRY_QUIT)[0]);
  EXPECT_EQ(shell_state.quit_request, 1);
}

// ---- Screen layouts

class ScreenLayoutTest : public wm_test::WmFixture {
protected:
  int16 area_count() const override { return 8; }
  void SetUp() override
  {
    WmFixture::SetUp();
    screen_layout.toolbar_collapsed = false;
  }
  void TearDown() override
  {
    screen_layout.layout_mode = screen_layout.single_area = 0;
    screen_layout.toolbar_collapsed = false;
    screen_background_hooks.draw_app_background = nullptr;
    WmFixture::TearDown();
  }
  std::string shown()
  {
    std::string out;
    for (int a = 0; a < 8; ++a)
      out += manager->get_area_root(a)->visible ? '1' : '0';
    return out;
  }
};

TEST_F(ScreenLayoutTest, EachModeShowsItsAreas)
{
  struct {
    int32 mode;
    bool collapsed;
    const char* visible;  // areas 0..7
    int32 single;
  } cases[] = {{SCREEN_LAYOUT_STANDARD, false, "11100000", 0},
               {SCREEN_LAYOUT_STANDARD, true, "10100000", 0},
               {SCREEN_LAYOUT_START_SCREEN, false, "00001000", 4},
               {SCREEN_LAYOUT_FULL_SCREEN, false, "00000100", 5},
               {SCREEN_LAYOUT_GAME_VIEW, false, "00010000", 3},
               {SCREEN_LAYOUT_CONSTRUCTION_KIT, false, "00000001", 7},
               {SCREEN_LAYOUT_STANDARD_TOO, false, "11100000", 0}};
  for (const auto& c : cases) {
    screen_layout.toolbar_collapsed = c.collapsed;
    set_screen_layout(c.mode, false, false);
    EXPECT_EQ(shown(), c.visible) << c.mode;
    EXPECT_EQ(screen_layout.single_area, c.single) << c.mode;
    EXPECT_EQ(screen_layout.layout_mode, c.mode);
  }
  // An unknown mode re-applies the table as it stands.
  set_screen_layout(SCREEN_LAYOUT_GAME_VIEW, false, false);
  for (int32 odd : {7, -1}) {
    set_screen_layout(odd, false, false);
    EXPECT_EQ(shown(), "00010000") << odd;
    EXPECT_EQ(screen_layout.single_area, 3);
  }
}

TEST_F(ScreenLayoutTest, TheGameViewTakesTheWholeScreenAndTheBackgroundIsRebuiltOnRequest)
{
  WM_SCREEN_OBJECT* view = manager->get_area_root(3);
  view->move_to(10, 10);
  view->resize(100, 100, false);
  set_screen_layout(SCREEN_LAYOUT_GAME_VIEW, false, false);
  EXPECT_EQ(view->x, 0);
  EXPECT_EQ(view->height, get_screen_height(0));
  EXPECT_EQ(view->width, get_screen_width(0));

  static int rebuilt = 0;
  rebuilt = 0;
  screen_background_hooks.draw_app_background = [](bool force) { rebuilt += force ? 1 : 0; };
  screen_layout.cached_background_width = 640;
  set_screen_layout(SCREEN_LAYOUT_STANDARD, true, true);
  screen_background_hooks.draw_app_background = nullptr;
  EXPECT_EQ(rebuilt, 1);
  EXPECT_EQ(screen_layout.cached_background_width, 0);
}

}  // namespace
