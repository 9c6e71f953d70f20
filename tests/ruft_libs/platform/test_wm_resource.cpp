// Resource lookup by name, the skin folder scans (fonts, style sets,
// constants, images, colours) over small folder trees made per test, the
// font callbacks of the style-set text files and the picture blit onto a
// page-manager screen image.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>

#include "colour/colour.h"
#include "config_file.h"
#include "folder.h"
#include "font_system.h"
#include "image.h"
#include "image_cache.h"
#include "parameter.h"
#include "support/wm_test_support.h"
#include "wm/wm_ptm.h"
#include "wm/wm_resource.h"

namespace {

constexpr colour argb(uint32 v) { return colour_from_argb(v); }

class ResourceTest : public wm_test::WmFixture {
protected:
  void SetUp() override
  {
    WmFixture::SetUp();
    skin = home + "/skin";
    ptm = new WM_PAGE_TOOL_MANAGER();
  }
  void TearDown() override
  {
    delete ptm;
    ptm = nullptr;
    if (global_image_cache)
      global_image_cache->clear();
    WmFixture::TearDown();
  }

  // Writes a file under the skin folder, making its folders.
  void put(const std::string& relative, const std::string& text)
  {
    const std::string full = skin + "/" + relative;
    std::system(("mkdir -p '" + full.substr(0, full.rfind('/')) + "'").c_str());
    std::ofstream(full, std::ios::binary) << text;
  }
  FOLDER folder(const std::string& relative = "")
  {
    FOLDER f;
    EXPECT_TRUE(f.set_path((skin + (relative.empty() ? "" : "/" + relative)).c_str()));
    return f;
  }
  void copy_font(const std::string& relative)
  {
    put(relative, "");
    std::system(("cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf '" + skin + "/" + relative + "'").c_str());
  }

  std::string skin;
  WM_PAGE_TOOL_MANAGER* ptm = nullptr;
};

// ---------------------------------------------------------------------------
// Lookup
// ---------------------------------------------------------------------------

TEST_F(ResourceTest, LookupsFindNamesInSortedLists)
{
  int index = 7;
  EXPECT_EQ(ptm->find_style_set("any", &index), nullptr);
  EXPECT_EQ(index, -1);
  EXPECT_EQ(ptm->find_font("any", &index), nullptr);
  EXPECT_EQ(index, -1);

  for (const char* name : {"beta", "Alpha", "alpha", "gamma"}) {
    ptm->add_colour();
    ptm->last_colour()->set_name(name);
    ptm->add_constant();
    ptm->last_constant()->set_name(name);
    ptm->add_style_set();
    ptm->last_style_set()->set_name(name);
  }
  ptm->add_image();
  ptm->last_image()->set_name(nullptr);  // no name: compares as ""
  ptm->add_image();
  ptm->last_image()->set_name("logo");
  ptm->sort_lists();

  // Byte order: upper case first.
  EXPECT_STREQ(ptm->colours[0]->name, "Alpha");
  EXPECT_STREQ(ptm->colours[1]->name, "alpha");
  EXPECT_STREQ(ptm->colours[3]->name, "gamma");

  struct CASE {
    const char* name;
    int expected;
  } const cases[] = {{"Alpha", 0}, {"alpha", 1}, {"beta", 2}, {"gamma", 3}, {"ALPHA", -1}, {"delta", -1}};
  for (const CASE& c : cases) {
    WM_PTM_COLOUR_INFO* colour_info = ptm->find_colour(c.name, &index);
    EXPECT_EQ(index, c.expected) << c.name;
    EXPECT_EQ(colour_info != nullptr, c.expected >= 0) << c.name;
    if (colour_info) {
      EXPECT_STREQ(colour_info->name, c.name);
    }
    EXPECT_EQ(ptm->find_constant(c.name, nullptr) != nullptr, c.expected >= 0) << c.name;
    ptm->find_style_set(c.name, &index);
    EXPECT_EQ(index, c.expected) << c.name;
  }
  EXPECT_EQ(ptm->find_image("", &index), ptm->images[0]);
  EXPECT_EQ(index, 0);
  EXPECT_STREQ(ptm->find_image("logo")->name, "logo");
}

// ---------------------------------------------------------------------------
// Fonts and the font callbacks
// ---------------------------------------------------------------------------

TEST_F(ResourceTest, FontScanFindsTheWholeTreeAndLoadsAfterwards)
{
  copy_font("fonts/Body.ttf");
  copy_font("fonts/sub/Title.OTF");
  copy_font("fonts/sub/deeper/Caption.ttf");
  copy_font("fonts/.Hidden.ttf");
  put("fonts/readme.txt", "not a font");
  put("fonts/sub/broken.ttf", "this is no font file");
  FONT_SYSTEM::init();

  static WM_PAGE_TOOL_MANAGER* scanning = nullptr;
  static bool loaded_early = false;
  scanning = ptm;
  loaded_early = false;
  ptm_progress_hook = [](WM_SCREEN_OBJECT*) {
    for (int32 i = 0; i < scanning->font_count; ++i)
      loaded_early |= scanning->fonts[i]->font_id != 255;
  };
  FOLDER fonts = folder("fonts");
  ptm->scan_fonts(&fonts);
  ptm_progress_hook = nullptr;

  EXPECT_FALSE(loaded_early);
  EXPECT_EQ(ptm_scan_folder, nullptr);
  EXPECT_FALSE(ptm_font_scan_nested);
  ASSERT_EQ(ptm->font_count, 5);
  const char* names[] = {".Hidden", "Body", "Caption", "Title", "broken"};  // name order
  for (int i = 0; i < 5; ++i)
    EXPECT_STREQ(ptm->fonts[i]->name, names[i]);
  EXPECT_STREQ(ptm->find_font("Title")->file_name, "Title.OTF");
  EXPECT_STREQ(ptm->find_font("Caption")->file_name, "Caption.ttf");
  const std::string caption_path = ptm->find_font("Caption")->folder_path;
  EXPECT_NE(caption_path.find("sub/deeper"), std::string::npos) << caption_path;
  for (const char* name : {"Body", "Caption", "Title", ".Hidden"})
    EXPECT_NE(ptm->find_font(name)->font_id, 255) << name;
  EXPECT_EQ(ptm->find_font("broken")->font_id, 255);

  // The callbacks of the style-set text files.
  const int body = ptm->find_font("Body")->font_id;
  EXPECT_EQ(font_id_from_name("Body", ptm), body);
  EXPECT_EQ(font_id_from_name("Nope", ptm), -1);
  EXPECT_EQ(font_id_from_name("Body", nullptr), -1);
  EXPECT_STREQ(font_name_from_id(body, ptm), "Body");
  EXPECT_STREQ(font_name_from_id(body | 0x100, ptm), "Body");  // low byte only
  EXPECT_EQ(font_name_from_id(200, ptm), nullptr);

  delete ptm;  // releases the fonts
  ptm = new WM_PAGE_TOOL_MANAGER();
  FONT_SYSTEM::shutdown();
}

// ---------------------------------------------------------------------------
// Style sets
// ---------------------------------------------------------------------------

TEST_F(ResourceTest, StyleSetScanReadsTextFilesWithFontNames)
{
  ptm->add_font();
  ptm->last_font()->set_name("Body");
  ptm->last_font()->font_id = 30;

  // A complete text file, written by the style set itself.
  {
    WM_STYLE_SET style;
    style.set_name("Buttons");
    style.set_image_filename("button");
    style.shading_type = 3;
    style.bg_colour = argb(0xFF102030u);
    style.font_id = 30;
    std::system(("mkdir -p '" + skin + "/style_sets/more'").c_str());
    FOLDER sets = folder("style_sets/more");
    CONFIG_FILE file;
    ptm_setup_config_file(&file, "buttons.ss", true);
    ASSERT_TRUE(style.save_text(&file, &font_name_from_id, ptm, &sets));
  }
  put("style_sets/incomplete.SS", "name\n\tHalf\n");
  put("style_sets/empty.ss", "");
  put("style_sets/notes.txt", "name\n\tIgnored\n");

  FOLDER sets = folder("style_sets");
  const std::string log = modules_output([&] { ptm->scan_style_sets(&sets, false); });
  EXPECT_NE(log.find("incomplete.SS is incomplete"), std::string::npos) << log;
  EXPECT_NE(log.find("empty.ss is incomplete"), std::string::npos) << log;
  ptm->sort_style_sets();
  ASSERT_EQ(ptm->style_set_count, 3);
  WM_STYLE_SET* buttons = ptm->find_style_set("Buttons");
  ASSERT_NE(buttons, nullptr);
  EXPECT_EQ(buttons->font_id, 30);
  EXPECT_EQ(buttons->bg_colour, argb(0xFF102030u));
  EXPECT_EQ(buttons->shading_type, 3);
  EXPECT_NE(ptm->find_style_set("Half"), nullptr);           // what the file gave
  EXPECT_NE(ptm->find_style_set("Style Set 1"), nullptr);    // nothing given: the default name
  EXPECT_EQ(ptm_scan_folder, nullptr);
}

TEST_F(ResourceTest, RewriteNormalisesStyleSetsAndKeepsTheirFont)
{
  ptm->add_font();
  ptm->last_font()->set_name("Body");
  ptm->last_font()->font_id = 30;
  // Written by the style set (font id 30 named "Body"), then a comment added by hand.
  {
    WM_STYLE_SET style;
    style.set_name("A");
    style.set_image_filename("a");
    style.shading_type = 2;
    style.font_id = 30;
    std::system(("mkdir -p '" + skin + "/style_sets'").c_str());
    FOLDER sets = folder("style_sets");
    CONFIG_FILE file;
    ptm_setup_config_file(&file, "a.ss", true);
    ASSERT_TRUE(style.save_text(&file, &font_name_from_id, ptm, &sets));
    std::ifstream in(skin + "/style_sets/a.ss");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    put("style_sets/a.ss", "# hand-written\n" + text);
  }
  FOLDER sets = folder("style_sets");
  ptm->scan_style_sets(&sets, true);
  ASSERT_EQ(ptm->style_set_count, 1);
  EXPECT_EQ(ptm->style_sets[0]->font_id, 30);

  std::ifstream in(skin + "/style_sets/a.ss");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.find("hand-written"), std::string::npos) << "not rewritten";
  EXPECT_NE(text.find("ssf_draw_border"), std::string::npos) << text;
  struct stat info;
  EXPECT_NE(stat((skin + "/style_sets/a.ss.rewrite").c_str(), &info), 0);  // no side file left

  // The rewritten file reads back to the same style set, font included.
  ptm->set_style_set_count(0);
  ptm->scan_style_sets(&sets, false);
  ASSERT_EQ(ptm->style_set_count, 1);
  EXPECT_STREQ(ptm->style_sets[0]->name, "A");
  EXPECT_EQ(ptm->style_sets[0]->font_id, 30);
  EXPECT_EQ(ptm->style_sets[0]->shading_type, 2);
}

// ---------------------------------------------------------------------------
// Constants, images, colours
// ---------------------------------------------------------------------------

TEST_F(ResourceTest, ConstantsTakeTheirTypeFromTheFirstWord)
{
  put("constants/main.cfg",
      "gap\n\t32bit_int 42\ntitle\n\tHello World\nplain\n\tword\nratio\n\t64bit_float 1.5\n"
      "small\n\t8bit_unsigned_int 300\nptr\n\tpointer 77\nodd\n\tunknown_type 5\n");
  put("constants/deeper/more.cfg", "deep\n\t16bit_int -7\n");
  put("constants/broken.cfg", "dangling key without value");
  FOLDER constants = folder("constants");
  ptm->scan_constants(&constants);
  ptm->sort_constants();
  ASSERT_EQ(ptm->constant_count, 8);

  const PARAMETER& gap = ptm->find_constant("gap")->value;
  EXPECT_EQ(gap.get_type(), PARAMETER_32BIT_INT);
  for (int slot : {PARAMETER_VALUE, PARAMETER_MINIMUM, PARAMETER_MAXIMUM})
    EXPECT_EQ(gap.get_int_value(slot), 42) << slot;

  struct TEXT_CASE {
    const char* name;
    const char* text;
  } const texts[] = {{"title", "Hello World"}, {"plain", "word"}, {"odd", "unknown_type 5"}};
  for (const TEXT_CASE& c : texts) {
    const PARAMETER& p = ptm->find_constant(c.name)->value;
    EXPECT_EQ(p.get_type(), PARAMETER_STRING) << c.name;
    EXPECT_STREQ(p.get_text(PARAMETER_VALUE), c.text) << c.name;
  }
  EXPECT_DOUBLE_EQ(ptm->find_constant("ratio")->value.get_double_value(PARAMETER_VALUE), 1.5);
  EXPECT_EQ(ptm->find_constant("deep")->value.get_int_value(PARAMETER_VALUE), -7);
  // The limits come from the same text, so an out-of-range value is pinned too.
  const PARAMETER& small = ptm->find_constant("small")->value;
  EXPECT_EQ(small.get_type(), PARAMETER_8BIT_UNSIGNED_INT);
  EXPECT_EQ(small.get_int_value(PARAMETER_VALUE), small.get_int_value(PARAMETER_MAXIMUM));
  // A pointer constant from a text would point into freed text: it stays null.
  const PARAMETER& ptr = ptm->find_constant("ptr")->value;
  EXPECT_EQ(ptr.get_type(), PARAMETER_POINTER);
  EXPECT_EQ(ptr.get_pointer_value(PARAMETER_VALUE), nullptr);
}

TEST_F(ResourceTest, ImagesAndColoursComeFromCfgEntries)
{
  IMAGE picture;
  picture.init(3, 2);
  const colour blue = argb(0xFF0000FFu);
  picture.clear(&blue, true);
  std::system(("mkdir -p '" + skin + "/images/icons'").c_str());
  FOLDER icons = folder("images/icons");
  ASSERT_TRUE(picture.save_png_file(&icons, "star.png"));
  put("images/icons/icons.cfg", "star\n\tstar.png\nghost\n\tnone.png\n");
  put("images/bad.cfg", std::string("\x01\x02\xff\x00garbage", 11));
  put("colours/colours.CFG", "red\n\t#FFFF0000\nhalf\n\t#80FFFFFF\n");

  FOLDER images = folder("images");
  ptm->scan_images(&images);
  ptm->sort_images();
  WM_PTM_IMAGE_INFO* star = ptm->find_image("star");
  ASSERT_NE(star, nullptr);
  EXPECT_STREQ(star->file_name, "star.png");
  ASSERT_NE(star->image, nullptr);
  EXPECT_EQ(star->image->get_width(), 3);
  EXPECT_NE(std::string(star->folder_path).find("icons"), std::string::npos) << star->folder_path;
  ASSERT_NE(ptm->find_image("ghost"), nullptr);
  EXPECT_EQ(ptm->find_image("ghost")->image, nullptr);

  FOLDER colours = folder("colours");
  ptm->scan_colours(&colours);
  ptm->sort_colours();
  ASSERT_EQ(ptm->colour_count, 2);
  EXPECT_EQ(ptm->find_colour("red")->value, argb(0xFFFF0000u));
  EXPECT_EQ(ptm->find_colour("half")->value, argb(0x80FFFFFFu));

  // A scanned skin survives the file: save, load, same lookups.
  FOLDER dir = folder();
  ASSERT_TRUE(ptm->save(&dir, WM_PTM_FILE_NAME, true));
  ptm->clear();
  ASSERT_TRUE(ptm->load(&dir, WM_PTM_FILE_NAME, nullptr));
  ASSERT_NE(ptm->find_image("star"), nullptr);
  EXPECT_NE(ptm->find_image("star")->image, nullptr);
  EXPECT_EQ(ptm->find_colour("half")->value, argb(0x80FFFFFFu));
}

TEST_F(ResourceTest, ScansOfMissingFoldersAddNothing)
{
  put("missing/x", "");
  FOLDER nowhere = folder("missing");
  std::system(("rm -rf '" + skin + "/missing'").c_str());
  ptm->scan_fonts(&nowhere);
  ptm->scan_style_sets(&nowhere, false);
  ptm->scan_constants(&nowhere);
  ptm->scan_images(nullptr);
  EXPECT_EQ(ptm->font_count + ptm->style_set_count + ptm->constant_count + ptm->image_count, 0);
}

// ---------------------------------------------------------------------------
// Small helpers
// ---------------------------------------------------------------------------

TEST_F(ResourceTest, ConfigFileSetUpAndPictureOntoScreen)
{
  CONFIG_FILE file;
  ptm_setup_config_file(&file, "buttons.ss", true);
  EXPECT_STREQ(file.get_file_name(), "buttons.ss");
  EXPECT_TRUE(file.is_cached());
  FOLDER prefs;
  prefs.set("$USERPREFS");
  EXPECT_TRUE(file.folder.is_same_folder(prefs));

  IMAGE picture;
  picture.init(4, 4);
  const colour red = argb(0xFFFF0000u);
  picture.clear(&red, true);
  wm_draw_to_screen(manager, &picture, 10, 20, 0);
  IMAGE& screen = manager->screen_images[0];
  ASSERT_EQ(screen.get_width(), wm_test::SCREEN_W);
  ASSERT_EQ(screen.get_height(), wm_test::SCREEN_H);
  screen.set_clip_window(0, 0, wm_test::SCREEN_W - 1, wm_test::SCREEN_H - 1);
  EXPECT_EQ(screen.get_pixel(11, 21), red);
  EXPECT_EQ(screen.get_pixel(0, 0), argb(0xFF000000u));  // cleared to opaque black

  // A second picture keeps what the first one drew.
  const colour green = argb(0xFF00FF00u);
  picture.clear(&green, true);
  wm_draw_to_screen(manager, &picture, 100, 100, 0);
  screen.set_clip_window(0, 0, wm_test::SCREEN_W - 1, wm_test::SCREEN_H - 1);
  EXPECT_EQ(screen.get_pixel(11, 21), red);
  EXPECT_EQ(screen.get_pixel(101, 101), green);

  wm_draw_to_screen(manager, &picture, 0, 0, 64);  // ignored
  wm_draw_to_screen(nullptr, &picture, 0, 0, 0);
}

}  // namespace
