// The GUI skin: loading a skin folder (text files and the skin.bin cache),
// the fall-backs of an incomplete or broken folder, the name lookups and the
// font-size rules; and the program-wide style objects copied from the skin.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "colour/colour.h"
#include "folder.h"
#include "game_style_sets.h"
#include "global_objects.h"
#include "gui_skin.h"
#include "image.h"
#include "../../ruft_libs/platform/support/wm_test_support.h"
#include "wm/wm_dialog.h"
#include "wm/wm_page_manager.h"
#include "wm/wm_style_set.h"

namespace {

const std::string REPO_SKIN = std::string(VARO_SOURCE_DIR) + "/data/skins/varo dark";

void write_text(const std::string& path, const std::string& text)
{
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::string read_text(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

bool file_exists(const std::string& path) { return std::ifstream(path).good(); }

class GuiSkinTest : public wm_test::WmFixture {
protected:
  void SetUp() override
  {
    WmFixture::SetUp();
    app = home + "/app";
    cust = home + "/cust";
    std::system(("mkdir -p '" + app + "/skins' '" + cust + "'").c_str());
    register_alias("$MYAPPDATA", app);
    register_alias("$MYCUSTDATA", cust);
    GUI_SKIN::reset_module_state();
    gui_skin_manager.clear();
  }

  void TearDown() override
  {
    gui_skin_manager.clear();
    GUI_SKIN::reset_module_state();
    WmFixture::TearDown();
  }

  static void register_alias(const char* alias, const std::string& path)
  {
    FOLDER folder;
    ASSERT_TRUE(folder.set_path(path.c_str()));
    ASSERT_TRUE(register_path_alias(alias, folder));
  }

  // A copy of the repository's default skin under the given name.
  std::string copy_repo_skin(const char* name = "varo dark")
  {
    const std::string target = app + "/skins/" + name;
    std::system(("cp -r '" + REPO_SKIN + "' '" + target + "' && rm -f '" + target + "/skin.bin'").c_str());
    return target;
  }

  bool load(const char* name = "varo dark", int step = 0, int font_set = 0, bool force = false)
  {
    return GUI_SKIN::load(name, step, font_set, GUI_SKIN_PRIMARY_BASE, GUI_SKIN_PREFERRED_BASE, force);
  }

  std::string app, cust;
};

// ---------------------------------------------------------------------------

TEST_F(GuiSkinTest, LoadsTheDefaultSkinAndWritesItsCache)
{
  const std::string skin = copy_repo_skin();
  ASSERT_TRUE(load());
  EXPECT_TRUE(GUI_SKIN::is_loaded());
  EXPECT_STREQ(GUI_SKIN::get_current_skin_name(), "varo dark");
  EXPECT_TRUE(file_exists(skin + "/skin.bin"));

  WM_STYLE_SET* dialog = get_skin_style_set(gui_skin(), "DIALOG_BACKGROUND");
  ASSERT_NE(dialog, GUI_SKIN::empty_style_set());
  EXPECT_STREQ(dialog->name, "DIALOG_BACKGROUND");
  EXPECT_EQ(get_skin_constant(gui_skin(), "UPPER_AREA_HEIGHT"), 96);
  EXPECT_EQ(get_skin_constant(gui_skin(), "USE_TEAM_COLORS"), 1);
  EXPECT_EQ(*get_skin_colour("DEFAULT_BACKGROUND_COLOUR"), colour_from_argb(0xFF16191Eu));
  IMAGE* loading = get_skin_image(gui_skin(), "loading");
  ASSERT_NE(loading, GUI_SKIN::empty_image());
  EXPECT_EQ(loading->get_width(), 64);
  EXPECT_EQ(loading->get_height(), 8);
  EXPECT_EQ(GUI_SKIN::get_base_font_width(), 14);
}

TEST_F(GuiSkinTest, SecondLoadReadsTheCacheAndAdaptsFontsOnce)
{
  copy_repo_skin();
  ASSERT_TRUE(load("varo dark", 2, 0));
  const int32 style_sets = gui_skin_manager.style_set_count;
  const int32 colours = gui_skin_manager.colour_count;
  // 14 at step 2 becomes 17, made even 16.
  EXPECT_EQ(get_skin_style_set(gui_skin(), "DEFAULT")->font_x_sz, 16);

  // The text files are gone: only the cache can give the skin now.
  std::system(("rm -rf '" + app + "/skins/varo dark/style_sets'").c_str());
  ASSERT_TRUE(load("varo dark", 2, 0));
  EXPECT_EQ(gui_skin_manager.style_set_count, style_sets);
  EXPECT_EQ(gui_skin_manager.colour_count, colours);
  EXPECT_EQ(get_skin_style_set(gui_skin(), "DEFAULT")->font_x_sz, 16);
  EXPECT_EQ(get_skin_image(gui_skin(), "loading")->get_width(), 64);

  // Forced, the rebuild needs the text files and fails without them.
  EXPECT_FALSE(load("varo dark", 2, 0, true));
  EXPECT_FALSE(GUI_SKIN::is_loaded());
  EXPECT_EQ(get_skin_style_set(gui_skin(), "DEFAULT"), GUI_SKIN::empty_style_set());
  EXPECT_STREQ(GUI_SKIN::get_current_skin_name(), "varo dark");  // the old name stays
}

TEST_F(GuiSkinTest, BrokenOrRejectedCacheIsRebuiltFromTheFiles)
{
  const std::string skin = copy_repo_skin();
  struct CASE {
    const char* what;
    std::string bytes;
  };
  std::string version30("\x00\x1e\x00", 3);  // byte order 0, version 30
  const CASE cases[] = {{"garbage", "not a skin cache at all"},
                        {"cut short", std::string("\x00\x1d\x00\x01", 4)},
                        {"version 30", version30 + std::string(64, '\0')}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    write_text(skin + "/skin.bin", c.bytes);
    ASSERT_TRUE(load());
    EXPECT_NE(get_skin_style_set(gui_skin(), "DIALOG_TITLE"), GUI_SKIN::empty_style_set());
    EXPECT_NE(read_text(skin + "/skin.bin"), c.bytes);  // rewritten by the rebuild
  }
}

TEST_F(GuiSkinTest, IncompleteOrMissingFolderFails)
{
  struct CASE {
    const char* what;
    const char* remove;  // path inside the skin folder
  };
  const CASE cases[] = {{"no defaults.cfg", "defaults.cfg"},
                        {"no default.ss", "style_sets/default.ss"},
                        {"no constants", "constants"},
                        {"no images", "images"},
                        {"no colours", "colours"}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string skin = copy_repo_skin("broken");
    std::system(("rm -rf '" + skin + "/" + c.remove + "'").c_str());
    EXPECT_FALSE(is_skin_folder_complete("broken", GUI_SKIN_PRIMARY_BASE));
    EXPECT_FALSE(load("broken"));
    EXPECT_FALSE(GUI_SKIN::is_loaded());
    EXPECT_EQ(get_skin_constant(gui_skin(), "UPPER_AREA_HEIGHT"), 0);
    std::system(("rm -rf '" + skin + "'").c_str());
  }
  EXPECT_FALSE(load("no such skin"));
  EXPECT_FALSE(load(""));
  EXPECT_FALSE(GUI_SKIN::load("varo dark", 0, 0, nullptr, GUI_SKIN_PREFERRED_BASE, false));
}

TEST_F(GuiSkinTest, MalformedEntriesGiveFallbacksNotFailures)
{
  const std::string skin = copy_repo_skin();
  write_text(skin + "/style_sets/zz_broken.ss", "name\n\tHALF_WRITTEN\n");
  write_text(skin + "/style_sets/zz_binary.ss", std::string("\x01\x02\xff\x00garbage", 11));
  write_text(skin + "/constants/extra.cfg",
             "TYPED\n\t32bit_int 150\nWORDS\n\tabc 150\nWIDE\n\t16bit_int 70000\nEMPTY\n\t\n");
  write_text(skin + "/colours/extra.cfg", "BAD_COLOUR\n\tnot a colour\n");
  write_text(skin + "/images/extra.cfg", "MISSING_PICTURE\n\tnowhere.png\n");
  ASSERT_TRUE(load());

  EXPECT_EQ(get_skin_constant(gui_skin(), "TYPED"), 150);
  EXPECT_EQ(get_skin_constant(gui_skin(), "WORDS"), 0);  // a string constant reads as 0
  EXPECT_EQ(get_skin_constant(gui_skin(), "EMPTY"), 0);
  get_skin_constant(gui_skin(), "WIDE");                 // stored through 16 bits, no crash
  EXPECT_EQ(get_skin_image(gui_skin(), "MISSING_PICTURE"), GUI_SKIN::empty_image());
  get_skin_colour("BAD_COLOUR");
  // The good entries are all there.
  EXPECT_NE(get_skin_style_set(gui_skin(), "DIALOG_LABEL"), GUI_SKIN::empty_style_set());
  EXPECT_EQ(get_skin_constant(gui_skin(), "LOWER_AREA_HEIGHT"), 40);
}

TEST_F(GuiSkinTest, PreferredBaseWinsWhenItHasTheSkinsFolder)
{
  copy_repo_skin();
  // Without a skins folder the preferred base is passed over.
  ASSERT_TRUE(load());
  std::system(("mkdir -p '" + cust + "/skins' && cp -r '" + REPO_SKIN + "' '" + cust + "/skins/varo dark' && rm -f '" +
               cust + "/skins/varo dark/skin.bin'")
                  .c_str());
  write_text(cust + "/skins/varo dark/constants/own.cfg", "OWN_CONSTANT\n\t16bit_int 7\n");
  ASSERT_TRUE(load());
  EXPECT_EQ(get_skin_constant(gui_skin(), "OWN_CONSTANT"), 7);
  EXPECT_TRUE(file_exists(cust + "/skins/varo dark/skin.bin"));
}

TEST_F(GuiSkinTest, LookupsUsePrefixCacheIndexAndStableFallbacks)
{
  const std::string skin = copy_repo_skin();
  WM_STYLE_SET tab;
  for (const char* name : {"TAB", "DIALOG_TAB"}) {
    std::string text = read_text(skin + "/style_sets/dialog_label.ss");
    text.replace(text.find("DIALOG_LABEL"), 12, name);
    write_text(skin + "/style_sets/" + name + ".ss", text);
  }
  ASSERT_TRUE(load());

  EXPECT_STREQ(get_skin_style_set(gui_skin(), "TAB", "DIALOG")->name, "DIALOG_TAB");
  EXPECT_STREQ(get_skin_style_set(gui_skin(), "TAB", "")->name, "TAB");
  EXPECT_STREQ(get_skin_style_set(gui_skin(), "TAB", nullptr)->name, "TAB");

  // A stale index is caught by the name and replaced.
  int32 index = 0;
  WM_STYLE_SET* found = get_skin_style_set(gui_skin(), "DIALOG_TITLE", nullptr, &index);
  EXPECT_STREQ(found->name, "DIALOG_TITLE");
  ASSERT_GE(index, 0);
  EXPECT_EQ(gui_skin_manager.style_sets[index], found);
  EXPECT_EQ(get_skin_style_set(gui_skin(), "DIALOG_TITLE", nullptr, &index), found);
  index = 9999;
  EXPECT_EQ(get_skin_style_set(gui_skin(), "DIALOG_TITLE", nullptr, &index), found);
  EXPECT_EQ(gui_skin_manager.style_sets[index], found);

  int16 constant_index = -1;
  EXPECT_EQ(get_skin_constant(gui_skin(), "UPPER_AREA_HEIGHT", nullptr, &constant_index), 96);
  EXPECT_GE(constant_index, 0);
  const int16 kept = constant_index;
  EXPECT_EQ(get_skin_constant(gui_skin(), "NO_SUCH_CONSTANT", nullptr, &constant_index), 0);
  EXPECT_EQ(constant_index, kept);  // a miss leaves the index alone

  // Misses: the same empty objects each time; the colour fallback reads 0
  // even after a caller wrote through it.
  WM_STYLE_SET* empty = get_skin_style_set(gui_skin(), "NO_SUCH_SET");
  EXPECT_EQ(get_skin_style_set(gui_skin(), nullptr), empty);
  EXPECT_EQ(get_skin_style_set(nullptr, "DIALOG_TITLE"), empty);
  int32 image_index = 5;
  EXPECT_EQ(get_skin_image(gui_skin(), "NO_SUCH_IMAGE", &image_index), GUI_SKIN::empty_image());
  EXPECT_EQ(image_index, -1);
  colour* missing = get_skin_colour("NO_SUCH_COLOUR");
  *missing = 0xFFFFFFFFu;
  EXPECT_EQ(*get_skin_colour("NO_SUCH_COLOUR"), 0u);
  EXPECT_EQ(*get_skin_colour(nullptr), 0u);
  EXPECT_EQ(get_skin_font_id(nullptr), -1);
  EXPECT_EQ(get_skin_font_id("NoSuchFont"), -1);
  // Colours can be changed through the pointer (team colours do that).
  *get_skin_colour("TEAM_COLOR_RED_1") = 0xFF0000FFu;
  EXPECT_EQ(*get_skin_colour("TEAM_COLOR_RED_1"), 0xFF0000FFu);
}

TEST(GuiSkinRules, FontSizeRules)
{
  struct CASE {
    int value, step;
    int style_width, style_height;  // rule B then E
  };
  const CASE cases[] = {
      {11, 2, 14, 14}, {20, 2, 22, 22}, {24, 2, 24, 24}, {12, 1, 14, 14}, {13, 1, 16, 16}, {24, 1, 24, 24},
      {12, -1, 11 + 1, 10},   // width: 12 < 14 loses 1 -> 11 -> 12; height loses 2 -> 10
      {14, -2, 12, 12}, {9, 0, 10, 10}, {17, 0, 16, 16}, {-1, 0, -1, -1}, {0, 3, 0, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " at step " << c.step);
    EXPECT_EQ(GUI_SKIN::make_even(GUI_SKIN::adapt_style_font_size(c.value, c.step, false)), c.style_width);
    EXPECT_EQ(GUI_SKIN::make_even(GUI_SKIN::adapt_style_font_size(c.value, c.step, true)), c.style_height);
  }
  EXPECT_EQ(GUI_SKIN::adapt_default_font_size(12, -1), 10);
  EXPECT_EQ(GUI_SKIN::adapt_default_font_size(11, -1), 10);
}

TEST_F(GuiSkinTest, FontSetZeroWidensTheDefaultFont)
{
  copy_repo_skin();
  ASSERT_TRUE(load("varo dark", 0, 1));
  const int16 width_set1 = back_buffer->current_font_width;
  const int16 height_set1 = back_buffer->current_font_height;
  ASSERT_TRUE(load("varo dark", 0, 0));
  EXPECT_EQ(back_buffer->current_font_width, width_set1 + 2);
  EXPECT_EQ(back_buffer->current_font_height, height_set1);
  ASSERT_TRUE(load("varo dark", 0, 4));
  EXPECT_EQ(back_buffer->current_font_width, width_set1 + 2);
  EXPECT_EQ(back_buffer->current_font_height, height_set1 + 2);
}

// ---------------------------------------------------------------------------
// Program-wide style objects
// ---------------------------------------------------------------------------

TEST_F(GuiSkinTest, StyleObjectsMirrorTheCurrentSkin)
{
  // An empty skin: every copy is the empty style set; not yet loaded.
  load_varo_style_sets();
  EXPECT_FALSE(varo_style_sets_loaded());
  EXPECT_EQ(varo_style_sets[VSS_DEFAULT].font_x_sz, -1);
  EXPECT_EQ(varo_layout_numbers[VLN_USE_TEAM_COLORS], 0);
  EXPECT_EQ(varo_images[VIM_RED_DOT].get_width(), 0);

  copy_repo_skin();
  ASSERT_TRUE(load());
  load_varo_style_sets();
  EXPECT_TRUE(varo_style_sets_loaded());
  EXPECT_STREQ(varo_style_sets[VSS_DIALOG_TITLE].name, "DIALOG_TITLE");
  EXPECT_EQ(varo_style_sets[VSS_DIALOG_TITLE].bg_colour, get_skin_style_set(gui_skin(), "DIALOG_TITLE")->bg_colour);
  EXPECT_EQ(varo_layout_numbers[VLN_USE_TEAM_COLORS], 1);
  EXPECT_EQ(varo_colours[VCO_SCOREBOARD_YELLOW], *get_skin_colour("SCOREBOARD_YELLOW"));
  EXPECT_EQ(varo_images[VIM_RED_DOT].get_width(), 12);
  EXPECT_EQ(find_varo_style_set("DRAG_BUTTON"), &varo_style_sets[VSS_DRAG_BUTTON]);
  EXPECT_EQ(find_varo_style_set("NOT_LISTED"), nullptr);

  // A dialog made without styles takes the skin's frame and title.
  WM_DIALOG dialog(10, 10, 100, 80, "T", nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(dialog.frame_style.bg_colour, get_skin_style_set(gui_skin(), "DIALOG_BACKGROUND")->bg_colour);
  EXPECT_EQ(dialog.title_style.bg_colour, get_skin_style_set(gui_skin(), "DIALOG_TITLE")->bg_colour);

  // A second skin replaces the copies.
  const std::string other = copy_repo_skin("other");
  std::string text = read_text(other + "/style_sets/dialog_title.ss");
  const size_t at = text.find("bg_colour\n\t#");
  text.replace(at + 12, 8, "FF112233");
  write_text(other + "/style_sets/dialog_title.ss", text);
  ASSERT_TRUE(load("other"));
  load_varo_style_sets();
  EXPECT_EQ(varo_style_sets[VSS_DIALOG_TITLE].bg_colour, colour_from_argb(0xFF112233u));
}

// ---------------------------------------------------------------------------
// Program-wide objects
// ---------------------------------------------------------------------------

TEST(GlobalObjects, ContentPackagesToInstallAfterAnUpdate)
{
  struct CASE {
    int major, minor, build;
    std::vector<std::string> expected;
  };
  const CASE cases[] = {
      {24, 9, 80, {"statistic_files.zip"}},
      {24, 11, 85, {}},
      {23, 1, 1, {}},
      {25, 1, 1, {}},
      {24, 8, 75, {"world_template_files.zip", "database_files.zip", "statistic_files.zip"}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.major << "." << c.minor << "." << c.build);
    PTRARRAY out;
    const int n = content_packages_to_reinstall(c.major, c.minor, c.build, &out);
    ASSERT_EQ(n, (int)c.expected.size());
    for (int i = 0; i < n; ++i)
      EXPECT_EQ(std::string((const char*)out.get(i)), c.expected[i]);
    out.remove_all();
  }
  make_version_text();
  EXPECT_STREQ(version_text.c_str(), "24.11.85");
  EXPECT_EQ(ptm_current_manager, &gui_skin_manager);
}

TEST(GlobalObjects, PageManagerIsMadeOnceAndAgainAfterAShutDown)
{
  ASSERT_EQ(the_page_manager, nullptr);
  VARO_PAGE_MANAGER* first = get_varo_page_manager();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(the_page_manager, first);
  EXPECT_EQ(first->area_count, VARO_PAGE_MANAGER_AREAS);
  EXPECT_EQ(get_varo_page_manager(), first);

  // After the window manager shut down, a later run gets a fresh one.
  wm_shut_down = true;
  VARO_PAGE_MANAGER* second = get_varo_page_manager();
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(wm_shut_down);
  EXPECT_EQ(the_page_manager, second);
  destroy_varo_page_manager();
  EXPECT_EQ(the_page_manager, nullptr);
}

}  // namespace
