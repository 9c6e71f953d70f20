// Page tool manager records and file: every record in every writable
// version (save -> load -> save gives the same bytes, checked against
// committed golden files), hand-built files of the old layouts, byte order,
// truncated and corrupt files, the image cache inside the file, and the
// manager's hooks.
//
// VARO_WRITE_PTM_FIXTURES=1 rewrites tests/fixtures/ptm/ from the model below.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "colour/colour.h"
#include "data_file.h"
#include "debug_tools/fatal_error.h"
#include "folder.h"
#include "font_system.h"
#include "image.h"
#include "image_cache.h"
#include "input.h"
#include "support/wm_test_support.h"
#include "wm/wm_button.h"
#include "wm/wm_keyboard.h"
#include "wm/wm_ptm.h"
#include "support/memory_device.h"

namespace {

using Bytes = std::vector<uint8>;

Bytes read_bytes(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void write_bytes(const std::string& path, const Bytes& bytes)
{
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), (std::streamsize)bytes.size());
}

// Little-endian record builder for hand-made files.
struct BUILD {
  Bytes b;
  BUILD& u8(uint32 v) { b.push_back(uint8(v)); return *this; }
  BUILD& i16(int v) { u8(uint32(v) & 0xFF); return u8((uint32(v) >> 8) & 0xFF); }
  BUILD& i32(int64 v) { i16(int(v & 0xFFFF)); return i16(int((uint64(v) >> 16) & 0xFFFF)); }
  BUILD& str(const std::string& s)
  {
    i32((int64)s.size());
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
  BUILD& argb(uint32 v) { return i32(v); }  // a colour as written (0xAARRGGBB)
};

constexpr colour argb(uint32 v) { return colour_from_argb(v); }

// Every field away from its default, lists already in name order (so that
// a load, which sorts, changes no index). Pages link images only from
// version 17: older files store a page's image by file name, which a load
// turns into a new image record.
void build_model(WM_PAGE_TOOL_MANAGER& m, int version)
{
  m.clear();
  m.set_name("Test Skin");
  m.window_settings.title.set("VARO");
  m.window_settings.width = 1280;
  m.window_settings.height = 800;
  m.window_settings.mode = 0;
  m.window_settings.minimum_width = 1024;
  m.byte_a = 3;
  m.byte_b = 4;
  m.byte_c = 5;
  m.colour1 = argb(0xFF010203u);
  m.colour2 = argb(0xFF040506u);
  m.colour3 = argb(0x80070809u);
  m.colour4 = argb(0xFF0A0B0Cu);
  m.colour5 = argb(0xFF0D0E0Fu);
  m.number_a = 321;
  m.number_b = 7;
  m.byte_d = 9;
  m.number_c = 800;
  m.number_d = 11;
  m.number_e = 12;
  m.menu_animation = WM_DIALOG_ANIMATION{0x0031, 150, 250, 200};
  m.list_box_animation = WM_DIALOG_ANIMATION{0x0022, 120, 220, 210};
  m.dialog_animation = WM_DIALOG_ANIMATION{0x047C, 333, 999, 190};
  m.style_set1.shading_type = 4;
  m.style_set2.fg_colour = argb(0xFF123456u);
  m.style_set3.border_left_gap = 3;
  m.style_set4.font_x_sz = 14;
  m.switch_e = 0;
  m.switch_f = 1;
  m.switch_g = 1;
  m.switch_h = 0;
  m.switch_i = 0;

  m.add_style_set();
  m.last_style_set()->set_name("Alpha");
  m.add_style_set();
  m.last_style_set()->set_name("Beta");
  m.last_style_set()->shading_type = 2;

  m.add_font();
  m.last_font()->set_name("Mono");
  m.last_font()->set_file_name("mono_missing.ttf");
  m.last_font()->set_folder_path("$ROOT1/tmp");
  m.add_font();
  m.last_font()->set_name("Sans");
  m.last_font()->set_file_name("sans_missing.ttf");
  m.last_font()->set_folder_path("$ROOT1/tmp");

  m.add_colour();
  m.last_colour()->set_name("Accent");
  m.last_colour()->value = make_colour(0x11, 0x22, 0x33, 0xFF);
  m.add_colour();
  m.last_colour()->set_name("Back");
  m.last_colour()->value = argb(0x80FFFFFFu);

  m.add_image();
  m.last_image()->set_name("Logo");
  m.last_image()->set_file_name("logo_missing.png");
  m.last_image()->set_folder_path("$ROOT1/tmp");
  m.add_image();
  m.last_image()->set_name("Page art");
  m.last_image()->set_file_name("art_missing.png");
  m.last_image()->set_folder_path("$ROOT1/tmp");

  m.add_constant();
  m.last_constant()->set_name("Gap");
  PARAMETER& gap = m.last_constant()->value;
  gap.set_type(PARAMETER_32BIT_INT);
  gap.set_from_string(PARAMETER_MINIMUM, "42");
  gap.set_from_string(PARAMETER_MAXIMUM, "42");
  gap.set_from_string(PARAMETER_VALUE, "42");
  m.add_constant();
  m.last_constant()->set_name("Title");
  m.last_constant()->value.set_from_string(PARAMETER_VALUE, "hello");

  auto fill_object = [&](WM_PTM_OBJECT_INFO& o, uint64 kind, const char* text) {
    o.option = 6;
    o.kind = kind;
    o.label1 = new char[3]{'L', '1', 0};
    o.value1 = -5;
    o.value2 = 70000;
    o.value3 = 0;
    o.left = 10;
    o.top = 20;
    o.right = 110;
    o.bottom = 40;
    o.set_text(text);
    o.description.set("describes it");
    o.style_set = m.style_sets[0];
    o.value4 = 44;
    o.switch1 = 0;
    o.switch2 = 1;
    o.hot_key = 36;  // Return
    o.switch3 = 3;
    o.switch4 = 0;
    o.image = m.images[0];
    o.value5 = 21;
    o.value6 = 2;
    o.second_style_set = m.style_sets[1];
    o.value7 = 7;
    o.value8 = 8;
  };

  m.add_dialog();
  WM_PTM_DIALOG_INFO* dialog = m.dialogs[0];
  dialog->name = new char[8]{'C', 'o', 'n', 'f', 'i', 'r', 'm', 0};
  dialog->x = 10;
  dialog->y = 20;
  dialog->width = 300;
  dialog->height = 150;
  dialog->set_object_count(1);
  fill_object(dialog->objects[0], WMK_SCRIPT, "Sure?");

  m.set_area_count(2);
  WM_PTM_AREA_INFO& main = m.areas[0];
  main.name = new char[5]{'M', 'a', 'i', 'n', 0};
  main.width = 1024;
  main.height = 700;
  main.value = 3;
  main.set_page_count(2);
  WM_PTM_PAGE_INFO& home = main.pages[0];
  home.id = 26;
  home.name = new char[5]{'H', 'o', 'm', 'e', 0};
  if (version >= 17)
    home.image = m.images[1];
  home.value = version >= 17 ? 5 : 0;
  home.description.set("the home page");
  home.set_object_count(2);
  WM_PTM_OBJECT_INFO& button = home.objects[0];
  fill_object(button, WMK_BUTTON, "OK");
  button.ensure_style_set()->fg_colour = argb(0xFF00FF00u);
  button.set_child_count(1);
  fill_object(button.children[0], WMK_SCRIPT | (1ull << 40), "child");
  fill_object(home.objects[1], WMK_IMAGE, nullptr);
  main.pages[1].id = 3;
  m.areas[1].name = new char[5]{'S', 'i', 'd', 'e', 0};
}

std::string fixture_path(int version)
{
  char name[64];
  std::snprintf(name, sizeof(name), "/tests/fixtures/ptm/ptm_v%02d.bin", version);
  return std::string(VARO_SOURCE_DIR) + name;
}

class PtmTest : public wm_test::WmFixture {
protected:
  void SetUp() override
  {
    WmFixture::SetUp();
    ASSERT_TRUE(dir.set_path(home.c_str()));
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

  std::string path(const char* name) { return home + "/" + name; }

  Bytes save_bytes(int version, bool with_cache = false, const char* name = "out.bin")
  {
    EXPECT_TRUE(ptm->save(&dir, name, with_cache, (int16)version));
    return read_bytes(path(name));
  }

  bool load_bytes(const Bytes& bytes, bool* had = nullptr)
  {
    write_bytes(path("in.bin"), bytes);
    return ptm->load(&dir, "in.bin", had);
  }

  FOLDER dir;
  WM_PAGE_TOOL_MANAGER* ptm = nullptr;
};

// ---------------------------------------------------------------------------
// Every writable version: byte-stable round trip and golden file
// ---------------------------------------------------------------------------

TEST_F(PtmTest, EveryVersionRoundTripsByteForByteAndMatchesItsGoldenFile)
{
  const bool write_fixtures = std::getenv("VARO_WRITE_PTM_FIXTURES") != nullptr;
  for (int v = WM_PTM_OLDEST_WRITABLE; v <= WM_PTM_FILE_VERSION; ++v) {
    SCOPED_TRACE("version " + std::to_string(v));
    build_model(*ptm, v);
    const Bytes first = save_bytes(v);
    ASSERT_GT(first.size(), 3u);
    EXPECT_EQ(first[0], 0);  // byte-order byte
    EXPECT_EQ(first[1] | (first[2] << 8), v);

    ptm->clear();
    ASSERT_TRUE(load_bytes(first));
    EXPECT_TRUE(ptm->loaded);
    EXPECT_EQ(ptm_file_version, v);
    const Bytes second = save_bytes(v);
    EXPECT_EQ(second, first);
    if (second != first)
      write_bytes(path("second.bin"), second), write_bytes(path("first.bin"), first),
          std::system(("cmp -l " + path("first.bin") + " " + path("second.bin") + " | head -5").c_str());

    if (write_fixtures)
      write_bytes(fixture_path(v), first);
    const Bytes golden = read_bytes(fixture_path(v));
    EXPECT_EQ(golden, first) << "golden file differs: " << fixture_path(v);
  }
}

TEST_F(PtmTest, GoldenFilesLoadWithTheirVersionsFields)
{
  struct CASE {
    int version;
    int32 number_d;     // 10 before 17
    uint8 switch_f;     // 0 before 18
    uint8 switch_g;     // 0 before 28
    uint8 byte_b;       // 1 before 23
    int32 dialogs;      // 0 before 24
    uint16 menu_flags;  // four switches before 25 (bits 0x10, 0x20, 0x01, 0x02)
    int16 slide_time;   // default before 25
  } const cases[] = {
      {8, 10, 0, 0, 1, 0, 0x0031, 100},   {12, 10, 0, 0, 1, 0, 0x0031, 100},
      {17, 11, 0, 0, 1, 0, 0x0031, 100},  {18, 11, 1, 0, 1, 0, 0x0031, 100},
      {23, 11, 1, 0, 4, 0, 0x0031, 100},  {24, 11, 1, 0, 4, 1, 0x0031, 100},
      {25, 11, 1, 0, 4, 1, 0x0031, 150},  {28, 11, 1, 1, 4, 1, 0x0031, 150},
      {29, 11, 1, 1, 4, 1, 0x0031, 150},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE("version " + std::to_string(c.version));
    ASSERT_TRUE(load_bytes(read_bytes(fixture_path(c.version))));
    EXPECT_STREQ(ptm->name, "Test Skin");
    EXPECT_EQ(ptm->window_settings.width, 1280);
    EXPECT_EQ(ptm->window_settings.minimum_width, c.version >= 29 ? 1024 : -1);
    EXPECT_EQ(ptm->number_d, c.number_d);
    EXPECT_EQ(ptm->switch_f, c.switch_f);
    EXPECT_EQ(ptm->switch_g, c.switch_g);
    EXPECT_EQ(ptm->byte_b, c.byte_b);
    EXPECT_EQ(ptm->dialog_count, c.dialogs);
    EXPECT_EQ(ptm->menu_animation.flags, c.menu_flags);
    EXPECT_EQ(ptm->menu_animation.slide_time, c.slide_time);
    ASSERT_EQ(ptm->area_count, 2);
    ASSERT_EQ(ptm->areas[0].page_count, 2);
    const WM_PTM_OBJECT_INFO& button = ptm->areas[0].pages[0].objects[0];
    EXPECT_EQ(button.kind, WMK_BUTTON);
    // Version 8 stores the areas before the style-set list; the link still resolves.
    EXPECT_EQ(button.style_set, ptm->find_style_set("Alpha"));
    EXPECT_EQ(button.value1, -5);
    EXPECT_EQ(button.switch2, 1);
    EXPECT_EQ(button.switch3, 3);
    EXPECT_EQ(button.hot_key, c.version >= 19 ? 36 : -1);
    EXPECT_EQ(button.image, c.version >= 17 ? ptm->find_image("Logo") : nullptr);
    EXPECT_EQ(button.value7, c.version >= 20 ? 7 : -1);
    EXPECT_EQ(button.second_style_set, c.version >= 21 ? ptm->find_style_set("Beta") : nullptr);
    EXPECT_EQ(button.option, c.version >= 22 ? 6 : 0);
    EXPECT_STREQ(button.description.c_str(), c.version >= 26 ? "describes it" : "OK");
    EXPECT_EQ(button.children[0].kind, c.version >= 27 ? (uint64(WMK_SCRIPT) | (1ull << 40)) : uint64(WMK_SCRIPT));
    EXPECT_EQ(ptm->find_constant("Gap")->value.get_int_value(PARAMETER_VALUE), 42);
  }
}

// ---------------------------------------------------------------------------
// Version 29 in detail
// ---------------------------------------------------------------------------

TEST_F(PtmTest, SaveAndLoadGiveTheSameListsInNameOrder)
{
  build_model(*ptm, 29);
  // Out of order on purpose: the load sorts.
  std::swap(ptm->colours[0], ptm->colours[1]);
  std::swap(ptm->fonts[0], ptm->fonts[1]);
  ASSERT_TRUE(ptm->save(&dir, "skin.bin", false));
  ptm->clear();
  ASSERT_TRUE(ptm->load(&dir, "skin.bin", nullptr));

  EXPECT_STREQ(ptm->name, "Test Skin");
  EXPECT_STREQ(ptm->window_settings.title.c_str(), "VARO");
  EXPECT_EQ(ptm->colour3, argb(0x80070809u));
  EXPECT_EQ(ptm->number_a, 321);
  EXPECT_EQ(ptm->number_e, 12);
  EXPECT_EQ(ptm->list_box_animation.drag_alpha, 210);
  EXPECT_EQ(ptm->dialog_animation.fade_time, 999);
  EXPECT_EQ(ptm->style_set1.shading_type, 4);
  EXPECT_EQ(ptm->style_set2.fg_colour, argb(0xFF123456u));
  EXPECT_EQ(ptm->style_set3.border_left_gap, 3);
  EXPECT_EQ(ptm->style_set4.font_x_sz, 14);
  EXPECT_EQ(ptm->switch_i, 0);

  ASSERT_EQ(ptm->colour_count, 2);
  EXPECT_STREQ(ptm->colours[0]->name, "Accent");
  EXPECT_STREQ(ptm->colours[1]->name, "Back");
  EXPECT_STREQ(ptm->fonts[0]->name, "Mono");
  EXPECT_STREQ(ptm->fonts[0]->file_name, "mono_missing.ttf");
  EXPECT_STREQ(ptm->fonts[0]->folder_path, "$ROOT1/tmp");
  EXPECT_EQ(ptm->fonts[0]->font_id, 255);
  EXPECT_EQ(ptm->find_constant("Gap")->value.get_type(), PARAMETER_32BIT_INT);
  EXPECT_STREQ(ptm->find_constant("Title")->value.get_text(PARAMETER_VALUE), "hello");

  const WM_PTM_PAGE_INFO& home = ptm->areas[0].pages[0];
  EXPECT_EQ(home.id, 26);
  EXPECT_EQ(home.image, ptm->find_image("Page art"));
  EXPECT_EQ(home.value, 5);
  EXPECT_STREQ(home.description.c_str(), "the home page");
  const WM_PTM_OBJECT_INFO& button = home.objects[0];
  EXPECT_EQ(button.style_set, ptm->find_style_set("Alpha"));
  ASSERT_NE(button.own_style_set, nullptr);
  EXPECT_EQ(button.own_style_set->fg_colour, argb(0xFF00FF00u));
  EXPECT_EQ(home.objects[1].own_style_set, nullptr);
  EXPECT_EQ(home.objects[1].text, nullptr);
  EXPECT_STREQ(button.label1, "L1");
  EXPECT_EQ(button.label2, nullptr);
  EXPECT_EQ(button.value2, 70000);
  EXPECT_EQ(button.right, 110);
  EXPECT_EQ(button.value4, 44);
  EXPECT_EQ(button.value5, 21);
  EXPECT_EQ(button.runtime1, -1);
  ASSERT_EQ(button.child_count, 1);
  EXPECT_STREQ(button.children[0].text, "child");
  EXPECT_STREQ(ptm->dialogs[0]->objects[0].text, "Sure?");
  EXPECT_EQ(ptm->dialogs[0]->height, 150);
}

TEST_F(PtmTest, FileWithLeadingOrderByteIsReadSwapped)
{
  build_model(*ptm, 29);
  const Bytes plain = save_bytes(29);

  // The same content written big-endian, behind an order byte of 1.
  DATA_FILE* raw = dir.open_data_file("raw.bin", DATA_FILE_WRITE, 1, false);
  ASSERT_NE(raw, nullptr);
  ASSERT_TRUE(raw->put_16bit((int16)29));
  ASSERT_TRUE(raw->put_8bit((uint8)0));
  ASSERT_TRUE(ptm->put_to_data_device(raw));
  ASSERT_TRUE(close_data_file(raw));
  Bytes swapped = read_bytes(path("raw.bin"));
  swapped.insert(swapped.begin(), 1);
  ASSERT_EQ(swapped.size(), plain.size());
  EXPECT_NE(swapped, plain);
  EXPECT_EQ(swapped[1], 0);  // the version itself is swapped
  EXPECT_EQ(swapped[2], 29);

  ptm->clear();
  ASSERT_TRUE(load_bytes(swapped));
  EXPECT_EQ(ptm->areas[0].pages[0].objects[0].value2, 70000);
  EXPECT_EQ(save_bytes(29), plain);
}

// ---------------------------------------------------------------------------
// Files of version 7 and older (hand-built: the writers never produce them)
// ---------------------------------------------------------------------------

// One old object: header, kind-specific part, then children.
void old_object(BUILD& f, int v, int old_type, int16 shading, uint32 flags, uint8 g,
                const std::string& image_name, int children)
{
  f.i32(old_type).i32(5).i32(-1).i32(2).i32(3).u8(0);
  f.i16(1).i16(2).i16(30).i16(40);
  if (v >= 2)
    f.str("L1").str("");
  if (old_type == 2) {
    f.str("OK");
    if (v >= 7)
      f.str("L3");
    for (uint32 c : {0xFF000001u, 0xFF000002u, 0xFF000003u, 0xFF000004u, 0xFF000005u, 0xFF000006u})
      f.argb(c);
    f.i32(99);
    if (v >= 5)
      f.i32(flags);
    else
      f.i16((int)flags);
    f.i16(shading).u8(0).u8(g);
    if (v >= 3)
      f.str(image_name);
    if (v >= 4)
      f.u8(0);
    if (v >= 6)
      f.u8(7).i16(12).i16(14);
  } else if (old_type != 4) {
    f.str("Hello");
    f.argb(0xFF0000AAu).argb(0xFF0000BBu).argb(0xFF0000CCu);
    f.i16((int)flags).i16(shading);
    if (v >= 6)
      f.u8(7).i16(12).i16(14);
  }
  f.i32(children);
}

Bytes old_file(int v)
{
  BUILD f;
  f.u8(0).i16(v);
  f.str("Old").i16(640).i16(480).u8(0).u8(2).i32(500);
  f.argb(0xFF111111u).argb(0xFF222222u).argb(0xFF333333u);
  for (uint32 c = 1; c <= 8; ++c)
    f.argb(0xFF000000u | c);
  f.u8(0);  // switch E
  f.i32(1).str("Main").i16(0).i16(0).i16(640).i16(480).i32(-1);
  f.i32(1).i32(26).str("Start").str("start.png");
  f.i32(3);
  // F bits 0, 4, 9, 16 (bit 16 only where F is 32-bit), G set.
  const uint32 button_flags = v >= 5 ? 0x10211u : 0x0211u;
  old_object(f, v, 2, 0x000F, button_flags, 1, std::string(300, 'b'), 0);
  old_object(f, v, 1, (int16)0x8001, 0x8081u, 0, "", 0);  // F bits 0, 7, 15
  old_object(f, v, 4, 0, 0, 0, "", 1);
  old_object(f, v, 4, 0, 0, 0, "", 0);  // the image's child
  if (v != 0)
    f.i32(9);  // number B
  return f.b;
}

TEST_F(PtmTest, OldLayoutsConvertTheirObjectsAndHeader)
{
  for (int v : {0, 2, 3, 5, 6, 7}) {
    SCOPED_TRACE("version " + std::to_string(v));
    ASSERT_TRUE(load_bytes(old_file(v)));
    EXPECT_STREQ(ptm->name, "Old");
    EXPECT_EQ(ptm->window_settings.height, 480);
    EXPECT_EQ(ptm->number_c, 500);
    EXPECT_EQ(ptm->number_b, v == 0 ? 6 : 9);
    EXPECT_EQ(ptm->style_set2.bg_colour, argb(0xFF000001u));
    EXPECT_EQ(ptm->style_set4.highlight_text_colour, argb(0xFF000008u));
    EXPECT_EQ(ptm->switch_e, 0);
    EXPECT_EQ(ptm->style_set_count, 0);

    ASSERT_EQ(ptm->area_count, 1);
    const WM_PTM_PAGE_INFO& page = ptm->areas[0].pages[0];
    ASSERT_NE(page.image, nullptr);
    EXPECT_STREQ(page.image->name, "Page 1a");
    EXPECT_STREQ(page.image->file_name, "start.png");
    ASSERT_EQ(page.object_count, 3);

    const WM_PTM_OBJECT_INFO& button = page.objects[0];
    ASSERT_NE(button.own_style_set, nullptr);
    const WM_STYLE_SET& bs = *button.own_style_set;
    EXPECT_EQ(button.kind, WMK_BUTTON);
    EXPECT_EQ(bs.shading_type, 5);
    EXPECT_EQ(bs.visible, 0);
    EXPECT_EQ(button.value1, -1);
    EXPECT_EQ(button.bottom, 40);
    EXPECT_STREQ(button.label1, v >= 2 ? "L1" : nullptr);
    EXPECT_STREQ(button.text, "OK");
    EXPECT_STREQ(button.description.c_str(), "OK");
    EXPECT_STREQ(button.label3, v >= 7 ? "L3" : nullptr);
    EXPECT_EQ(bs.bg_colour, argb(0xFF000001u));
    EXPECT_EQ(bs.highlight_text_colour, argb(0xFF000006u));
    EXPECT_EQ(bs.shading_flags, 0x000F);
    EXPECT_EQ(bs.ssf_flags, v >= 5 ? 0x4045u : 0x0045u);
    EXPECT_EQ(bs.ssef_flags, 0x06u);
    if (v >= 3) {
      EXPECT_EQ(std::string(bs.image_filename), std::string(255, 'b'));
      EXPECT_STREQ(bs.image_path, "$DATA/buttons");
    } else {
      EXPECT_EQ(bs.image_filename, nullptr);
    }
    EXPECT_EQ(button.switch1, v >= 4 ? 0 : 1);
    EXPECT_EQ(bs.font_id, v >= 6 ? 7 : 255);

    const WM_STYLE_SET& ss = *page.objects[1].own_style_set;
    EXPECT_EQ(page.objects[1].kind, WMK_SCRIPT);
    EXPECT_STREQ(page.objects[1].text, "Hello");
    EXPECT_EQ(ss.fading_colour, argb(0xFF0000CCu));
    EXPECT_EQ(ss.ssf_flags, 0x2000Bu);
    EXPECT_EQ(ss.ssef_flags, 0u);
    EXPECT_EQ(ss.shading_flags, 0x8001);

    EXPECT_EQ(page.objects[2].kind, WMK_IMAGE);
    EXPECT_EQ(page.objects[2].child_count, 1);

    // Converted once, the file is stable in the current layout.
    const Bytes converted = save_bytes(29);
    ASSERT_TRUE(load_bytes(converted));
    EXPECT_EQ(save_bytes(29), converted);
  }
}

TEST(PtmOldFlags, ConversionTables)
{
  struct CASE {
    uint32 f;
    bool negative;
    uint32 button_ssf, script_ssf;
  } const cases[] = {
      {1u << 0, false, 0x40, 0x03},       {1u << 1, false, 0x80, 0x05},
      {1u << 2, false, 0, 0x40},          {1u << 6, false, 0, 0x20},
      {1u << 8, false, 0x20, 0x10},       {1u << 9, false, 0x05, 0x400},
      {1u << 9, true, 0x03, 0x400},       {1u << 12, false, 0x01, 0x4000},
      {1u << 15, false, 0x2000, 0x20000}, {1u << 21, false, 0x80000, 0},
  };
  for (const CASE& c : cases) {
    EXPECT_EQ(ptm_old_button_ssf(c.f, c.negative), c.button_ssf) << std::hex << c.f;
    EXPECT_EQ(ptm_old_script_ssf(c.f), c.script_ssf) << std::hex << c.f;
  }
  EXPECT_EQ(ptm_old_button_ssef(0, 0), 0u);
  EXPECT_EQ(ptm_old_button_ssef(0xF0, 0), 0x3Cu);
  EXPECT_EQ(ptm_old_button_ssef(0x100, 3), 0x02u);
}

// ---------------------------------------------------------------------------
// Versions, the image cache in the file, bad files
// ---------------------------------------------------------------------------

TEST_F(PtmTest, UnknownVersionsAreRejectedBeforeAnythingIsRead)
{
  build_model(*ptm, 29);
  ASSERT_TRUE(ptm->save(&dir, "good.bin", false));
  ASSERT_TRUE(ptm->load(&dir, "good.bin", nullptr));
  for (int version : {30, 0x8000, 0xFFFF}) {
    Bytes bad = read_bytes(path("good.bin"));
    bad[1] = uint8(version);
    bad[2] = uint8(version >> 8);
    EXPECT_FALSE(load_bytes(bad)) << version;
    EXPECT_TRUE(ptm->loaded);  // failed before the application record
    EXPECT_EQ(ptm->style_set_count, 2);
    EXPECT_EQ(ptm_file_version, 29);
  }
  EXPECT_FALSE(ptm->load(&dir, "missing.bin", nullptr));
  EXPECT_FALSE(ptm->save(&dir, "old.bin", false, 7));
}

TEST_F(PtmTest, ImageCacheTravelsInTheFileFromVersion15)
{
  IMAGE picture;
  picture.init(4, 3);
  const colour red = argb(0xFFFF0000u);
  picture.clear(&red, true);
  ASSERT_TRUE(picture.save_png_file(&dir, "pic.png"));

  build_model(*ptm, 29);
  ptm->images[0]->set_file_name("pic.png");
  ptm->images[0]->set_folder_path(dir.get_path());
  ASSERT_NE(ptm->images[0]->load_image(), nullptr);
  ASSERT_TRUE(ptm->save(&dir, "cached.bin", true));
  ASSERT_TRUE(ptm->save(&dir, "v14.bin", true, 14));  // no room for the cache
  ptm->clear();
  global_image_cache->clear();
  ASSERT_EQ(std::remove(path("pic.png").c_str()), 0);

  bool had = false;
  ASSERT_TRUE(ptm->load(&dir, "cached.bin", &had));
  EXPECT_TRUE(had);
  EXPECT_EQ(ibox_load_mode, 8);
  IMAGE* image = ptm->find_image("Logo")->image;
  ASSERT_NE(image, nullptr);  // from the file's cache: pic.png is gone
  EXPECT_EQ(image->get_width(), 4);

  ASSERT_TRUE(ptm->load(&dir, "cached.bin", nullptr));  // null flag pointer
  EXPECT_EQ(ibox_load_mode, 8);

  ASSERT_TRUE(ptm->load(&dir, "v14.bin", &had));
  EXPECT_FALSE(had);
  EXPECT_EQ(ibox_load_mode, 1);
  EXPECT_EQ(read_bytes(path("v14.bin"))[3], 9);  // the name's count follows the version directly
}

TEST_F(PtmTest, TruncatedFilesFailCleanly)
{
  build_model(*ptm, 29);
  const Bytes whole = save_bytes(29);
  std::vector<size_t> cuts = {0, 1, 2, 3, 4, 7, whole.size() - 1, whole.size() - 4};
  for (size_t n = 5; n < whole.size(); n += 61)
    cuts.push_back(n);
  for (size_t cut : cuts) {
    ptm->loaded = true;
    EXPECT_FALSE(load_bytes(Bytes(whole.begin(), whole.begin() + (long)cut))) << cut;
    // Up to the version (and its cache flag) the earlier state stays.
    EXPECT_EQ(ptm->loaded, cut <= 3) << cut;
  }
  const std::string log = modules_output([&] { load_bytes(Bytes(whole.begin(), whole.end() - 1)); });
  EXPECT_NE(log.find("in.bin: bad application record"), std::string::npos) << log;
  ASSERT_TRUE(load_bytes(whole));
}

TEST_F(PtmTest, CorruptCountsFailWithoutHugeAllocations)
{
  ptm->clear();
  const Bytes empty = save_bytes(29);
  // The file ends with the five list counts, the dialog count, the area count.
  const size_t style_count = empty.size() - 28, area_count = empty.size() - 4;
  for (size_t at : {style_count, area_count}) {
    for (uint32 bad : {0x7FFFFFFFu, 0x40000000u, 0xFFFFFFFFu}) {
      Bytes b = empty;
      std::memcpy(&b[at], &bad, 4);
      EXPECT_FALSE(load_bytes(b)) << at << " " << bad;
      EXPECT_FALSE(ptm->loaded);
    }
  }
  // A negative string count inside a record.
  build_model(*ptm, 29);
  Bytes b = save_bytes(29);
  const uint32 negative = 0x80000000u;
  std::memcpy(&b[4], &negative, 4);  // the application's name
  EXPECT_FALSE(load_bytes(b));
}

TEST_F(PtmTest, DeeplyNestedChildrenAreRefused)
{
  ptm_file_version = WM_PTM_FILE_VERSION;
  auto chain = [](int depth) {
    WM_PTM_OBJECT_INFO top;
    WM_PTM_OBJECT_INFO* at = &top;
    for (int i = 0; i < depth; ++i) {
      at->set_child_count(1);
      at = &at->children[0];
    }
    BYTE_VECTOR_DEVICE d;
    EXPECT_TRUE(top.put_to_data_device(&d));
    d.pos = 0;
    WM_PTM_OBJECT_INFO read;
    return read.get_from_data_device(&d);
  };
  EXPECT_TRUE(chain(64));
  EXPECT_FALSE(chain(65));
  EXPECT_FALSE(chain(5000));
}

TEST_F(PtmTest, RandomlyDamagedFilesNeverCrash)
{
  build_model(*ptm, 29);
  const Bytes whole = save_bytes(29);
  std::mt19937 random(1234);
  int loaded = 0;
  for (int round = 0; round < 300; ++round) {
    Bytes b = whole;
    const int hits = 1 + int(random() % 4);
    for (int i = 0; i < hits; ++i)
      b[4 + random() % (b.size() - 4)] = uint8(random());
    loaded += load_bytes(b) ? 1 : 0;
  }
  // Many damaged bytes are plain values: some loads still succeed.
  EXPECT_GT(loaded, 0);
  ASSERT_TRUE(load_bytes(whole));
}

// ---------------------------------------------------------------------------
// Record details
// ---------------------------------------------------------------------------

TEST(PtmEncoding, CountedStringsAndColours)
{
  BYTE_VECTOR_DEVICE d;
  ASSERT_TRUE(write_counted_string(&d, nullptr));
  ASSERT_TRUE(write_counted_string(&d, ""));
  const uint32 c = make_colour(0x11, 0x22, 0x33, 0xFF);
  ASSERT_TRUE(write_colour(&d, &c));
  // Written as 0xAARRGGBB, little-endian: blue, green, red, alpha.
  EXPECT_EQ(d.bytes, (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0x33, 0x22, 0x11, 0xFF}));

  d.pos = 0;
  char* text = (char*)1;
  ASSERT_TRUE(d.get_counted_string(&text));
  EXPECT_EQ(text, nullptr);
  d.pos = 8;
  colour back = 0;
  ASSERT_TRUE(read_colour(&d, &back));
  EXPECT_EQ(back, c);
}

TEST_F(PtmTest, BadLinksAreDroppedAndWrittenAsNone)
{
  ptm_file_version = WM_PTM_FILE_VERSION;
  build_model(*ptm, 29);
  BYTE_VECTOR_DEVICE d;
  WM_PTM_OBJECT_INFO& source = ptm->areas[0].pages[0].objects[1];
  source.set_child_count(0);
  ASSERT_TRUE(source.put_to_data_device(&d));
  // Style-set index 5 and image index 9 with 2 of each in the lists.
  // option, kind, "L1", two values, no label 2, value 3, placement, no own
  // style set, no text, the description "describes it".
  const size_t style_index_at = 1 + 8 + 6 + 4 + 4 + 4 + 4 + 8 + 1 + 4 + 16;
  int32 five = 5;
  std::memcpy(&d.bytes[style_index_at], &five, 4);
  WM_PTM_OBJECT_INFO read;
  d.pos = 0;
  ASSERT_TRUE(read.get_from_data_device(&d));
  EXPECT_EQ(read.style_set, nullptr);
  EXPECT_EQ(read.image, ptm->images[0]);

  BYTE_VECTOR_DEVICE again;
  ASSERT_TRUE(read.put_to_data_device(&again));
  int32 stored = 0;
  std::memcpy(&stored, &again.bytes[style_index_at], 4);
  EXPECT_EQ(stored, -1);

  // Without a manager no index resolves.
  WM_PAGE_TOOL_MANAGER* saved = ptm_lookup_manager;
  ptm_lookup_manager = nullptr;
  d.pos = 0;
  ASSERT_TRUE(read.get_from_data_device(&d));
  EXPECT_EQ(read.image, nullptr);
  ptm_lookup_manager = saved;
}

TEST_F(PtmTest, OldPageImagesBecomeImageRecords)
{
  // Version 16 files name a page's image by file; version 8 reads the areas
  // before the image list, which must not take the page images with it.
  for (int v : {16, 8}) {
    SCOPED_TRACE(v);
    build_model(*ptm, v);
    ptm->areas[0].pages[0].image = ptm->images[1];
    const Bytes bytes = save_bytes(v);
    ASSERT_TRUE(load_bytes(bytes));
    ASSERT_EQ(ptm->image_count, 3);
    const WM_PTM_IMAGE_INFO* made = ptm->find_image("Page 1a");
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->file_name, "art_missing.png");
    EXPECT_EQ(ptm->areas[0].pages[0].image, made);
    EXPECT_EQ(ptm->areas[0].pages[0].value, 0);
    EXPECT_EQ(ptm->areas[0].pages[1].image, nullptr);  // empty name: no record
  }
}

TEST_F(PtmTest, AddNamesRecordsByTheirCount)
{
  ptm->clear();
  ASSERT_TRUE(ptm->add_style_set());
  EXPECT_STREQ(ptm->style_sets[0]->name, "Style Set 1");
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(ptm->add_font());
  EXPECT_STREQ(ptm->fonts[2]->name, "Font 3");
  ASSERT_TRUE(ptm->add_colour());
  ASSERT_TRUE(ptm->add_image());
  ASSERT_TRUE(ptm->add_constant());
  EXPECT_STREQ(ptm->colours[0]->name, "Colour 1");
  EXPECT_STREQ(ptm->images[0]->name, "Image 1");
  EXPECT_STREQ(ptm->constants[0]->name, "Constant 1");

  ASSERT_TRUE(ptm->set_font_count(2));
  EXPECT_EQ(ptm->font_count, 2);
  EXPECT_EQ(ptm->fonts[0]->name, nullptr);
  EXPECT_FALSE(ptm->set_colour_count(-1));
  EXPECT_EQ(ptm->colour_count, 0);

  // Setters copy; the same text again keeps the buffer; null frees.
  WM_PTM_COLOUR_INFO colour_info;
  colour_info.set_name("x");
  const char* before = colour_info.name;
  colour_info.set_name("x");
  EXPECT_EQ(colour_info.name, before);
  colour_info.set_name(nullptr);
  EXPECT_EQ(colour_info.name, nullptr);

  // clear() restores the defaults.
  build_model(*ptm, 29);
  ptm->clear();
  EXPECT_EQ(ptm->style_set_count, 0);
  EXPECT_EQ(ptm->area_count, 0);
  EXPECT_EQ(ptm->number_c, 700);
  EXPECT_EQ(ptm->colour5, argb(0xFFFFFF00u));
  EXPECT_EQ(ptm->style_set1.ssf_flags, 0x10Bu);
  EXPECT_EQ(ptm->style_set4.highlight_colour, argb(0xFFFF0000u));
  EXPECT_EQ(ptm->menu_animation.fade_time, 200);
  EXPECT_EQ(ptm->dialog_animation.flags, 0x047C);
}

TEST_F(PtmTest, FontRecordsFallBackToAnyFreeSlot)
{
  const std::string fonts = home + "/fonts";
  ASSERT_EQ(std::system(("mkdir -p '" + fonts + "' && cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf '" +
                         fonts + "/'").c_str()),
            0);
  FONT_SYSTEM::init();
  ptm_file_version = WM_PTM_FILE_VERSION;
  {
    WM_PTM_FONT_INFO font;
    font.set_file_name("DejaVuSans.ttf");
    font.set_name("DejaVuSans");
    font.set_folder_path(fonts.c_str());
    font.font_id = 5;  // a built-in slot: refused for this file
    ASSERT_TRUE(font.load_font());
    EXPECT_GE(font.font_id, FONT_BUILTIN_COUNT);
    EXPECT_NE(font.font_id, 255);

    WM_PTM_FONT_INFO missing;
    missing.set_file_name("nothing.ttf");
    missing.set_folder_path(fonts.c_str());
    missing.font_id = 60;
    EXPECT_FALSE(missing.load_font());
    EXPECT_EQ(missing.font_id, 255);

    // Read back from a record, the font is loaded again.
    BYTE_VECTOR_DEVICE d;
    ASSERT_TRUE(font.put_to_data_device(&d));
    const uint8 slot = font.font_id;
    font.release_font();
    WM_PTM_FONT_INFO read;
    d.pos = 0;
    ASSERT_TRUE(read.get_from_data_device(&d));
    EXPECT_EQ(read.font_id, slot);
  }
  FONT_SYSTEM::shutdown();
}

// ---------------------------------------------------------------------------
// The manager
// ---------------------------------------------------------------------------

void construct_second_manager()
{
  // The fatal report's stop goes to stderr, where the death test looks.
  static const FATAL_ERROR_HOOKS hooks{nullptr, [] {}, [](const char* message, int32) {
                                         std::fprintf(stderr, "stopped: %s\n", message);
                                       }};
  set_fatal_error_hooks(&hooks);
  WM_PAGE_TOOL_MANAGER second;
}

TEST_F(PtmTest, SecondManagerIsFatal)
{
  EXPECT_DEATH(construct_second_manager(), "stopped: Two page tool managers declared");
}

TEST_F(PtmTest, DumpAndShutdownHooksAreInstalled)
{
  build_model(*ptm, 29);
  wm_test::TEST_BOX* box = add_box(1, 1, 5, 5);
  bool deleted = false;
  box->deleted_flag = &deleted;
  box->ptm_info = &ptm->areas[0].pages[0].objects[0];
  const std::string dump = box->dump().c_str();
  EXPECT_NE(dump.find("PTM Text: OK"), std::string::npos) << dump;
  EXPECT_NE(dump.find("PTM Discription: describes it"), std::string::npos) << dump;
  EXPECT_NE(dump.find("PTM Styleset: Alpha"), std::string::npos) << dump;
  box->ptm_info = nullptr;

  ptm->images[0]->load_image();  // a missing file still leaves a cache entry
  ASSERT_GT(global_image_cache->get_entry_count(), 0);
  wm_tooltip_style_ready = true;
  init_dialog_default_styles();
  WM_STYLE_SET key_style;
  keyboard_styles_owned = false;
  keyboard_key_style = &key_style;
  wm_shutdown();
  wm_shut_down = false;
  EXPECT_TRUE(deleted);
  EXPECT_TRUE(manager->get_area(0)->rebuild_request);
  EXPECT_FALSE(wm_tooltip_style_ready);
  EXPECT_FALSE(dialog_default_styles_done);
  EXPECT_EQ(keyboard_key_style, nullptr);
  EXPECT_EQ(ptm->style_set_count, 0);
  EXPECT_EQ(ptm->area_count, 0);
  EXPECT_EQ(global_image_cache->get_entry_count(), 0);
}

TEST_F(PtmTest, DestructorClearsTheCurrentManager)
{
  EXPECT_EQ(ptm_current_manager, ptm);
  EXPECT_EQ(ptm_lookup_manager, ptm);
  delete ptm;
  ptm = nullptr;
  EXPECT_EQ(ptm_current_manager, nullptr);
  EXPECT_EQ(ptm_lookup_manager, nullptr);
  wm_shutdown();  // the hook is gone: nothing to do
  wm_shut_down = false;
  ptm = new WM_PAGE_TOOL_MANAGER();
}

TEST_F(PtmTest, ProgressHookIsCalledWhileLoading)
{
  static int calls = 0;
  static WM_SCREEN_OBJECT* seen = nullptr;
  calls = 0;
  build_model(*ptm, 29);
  ASSERT_TRUE(ptm->save(&dir, "p.bin", false));
  ptm_progress_object = root;
  ptm_progress_hook = [](WM_SCREEN_OBJECT* object) {
    ++calls;
    seen = object;
  };
  ASSERT_TRUE(ptm->load(&dir, "p.bin", nullptr));
  ptm_progress_hook = nullptr;
  ptm_progress_object = nullptr;
  // Load steps plus one per listed record (9 resources, 1 dialog, 2 areas).
  EXPECT_GE(calls, 12 + 5);
  EXPECT_EQ(seen, root);
}

}  // namespace
