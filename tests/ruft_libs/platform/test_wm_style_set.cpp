// WM_STYLE_SET: defaults, the binary record (all versions), copying,
// measurements, the default dialog styles and the state image boxes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>

#include "colour/colour.h"
#include "folder.h"
#include "ibox.h"
#include "image.h"
#include "image_cache.h"
#include "wm/wm_page_manager.h"
#include "wm/wm_style_set.h"
#include "support/memory_device.h"

namespace {

// Builds records byte by byte (little-endian, as the host writes them unswapped).
struct RECORD {
  std::vector<uint8> b;
  RECORD& i8(uint8 v) { b.push_back(v); return *this; }
  RECORD& i16(int v) { i8(uint8(v)); return i8(uint8(v >> 8)); }
  RECORD& i32(uint32 v) { i16(int(v & 0xFFFF)); return i16(int(v >> 16)); }
  RECORD& str(const char* s)
  {
    i32((uint32)std::strlen(s));
    b.insert(b.end(), s, s + std::strlen(s));
    return *this;
  }
  RECORD& path(const char* s)
  {
    std::vector<uint8> p(2048, 0);
    std::memcpy(p.data(), s, std::strlen(s));
    b.insert(b.end(), p.begin(), p.end());
    return *this;
  }
};

// A record of the given version whose colours are 0xFF0000nn (written form) in
// record order, with every field a version holds set to a recognisable value.
RECORD record_of_version(int version)
{
  RECORD r;
  r.i32(version).str("btn").str("Buttons");
  if (version >= 6)
    r.path("$APP/skin");
  else
    r.i8(255).path("$APP");  // FOLDER record: marker and alias text
  r.i32(4);
  uint32 n = 1;
  auto c = [&] { r.i32(0xFF000000u | n++); };
  for (int i = 0; i < 6; ++i) c();  // fg .. active
  if (version >= 5) c(); else ++n;  // active_text
  c();                              // shading_base
  if (version >= 2) { c(); c(); } else n += 2;
  if (version >= 4) c(); else ++n;  // flashing
  if (version >= 3) c(); else ++n;  // flashing_text
  if (version >= 9) { c(); c(); } else n += 2;
  if (version >= 8) c();            // underline
  r.i8(0).i32(0x1234).i32(0x56780000u);
  if (version >= 7)
    r.i8(0x11);
  r.i16(0x8007).i8(3);
  for (int i = 0; i < 16; ++i)
    r.i16(100 + i);
  return r;
}

colour written(uint32 argb) { return colour_from_argb(argb); }

std::string make_temp_folder()
{
  char pattern[] = "/tmp/varo_style_XXXXXX";
  EXPECT_NE(mkdtemp(pattern), nullptr);
  std::string home = pattern;
  for (const char* var : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
    setenv(var, home.c_str(), 1);
  return home;
}

TEST(WmStyleSetRecord, FreshStyleSetWritesTheDefaultVersion9Record)
{
  WM_STYLE_SET style;
  BYTE_VECTOR_DEVICE device;
  ASSERT_TRUE(style.put_to_data_device(&device));

  RECORD expected;
  expected.i32(9).i32(0).i32(0).path("").i32(1).i32(0xFFFFFFFFu).i32(0xFF000000u);
  for (int i = 0; i < 13; ++i)
    expected.i32(0);
  expected.i8(1).i32(5).i32(0).i8(0xEE).i16(0x00FF).i8(255);
  for (int i = 0; i < 10; ++i)
    expected.i16(-1);
  expected.i16(1).i16(1).i16(15).i16(10).i16(15).i16(20);
  EXPECT_EQ(device.bytes, expected.b);
}

TEST(WmStyleSetRecord, RedIsHeldSwappedAndStoredAsWritten)
{
  WM_STYLE_SET style;
  style.fg_colour = written(COLOUR_RED);
  EXPECT_EQ(style.fg_colour, 0xFF0000FFu);
  BYTE_VECTOR_DEVICE device;
  ASSERT_TRUE(style.put_to_data_device(&device));
  uint32 stored = 0;
  std::memcpy(&stored, device.bytes.data() + 4 + 4 + 4 + 2048 + 4, 4);
  EXPECT_EQ(stored, 0xFFFF0000u);

  // The device's swap rule applies on top of it.
  BYTE_VECTOR_DEVICE swapped;
  swapped.swap_flag = 1;
  ASSERT_TRUE(style.put_to_data_device(&swapped));
  WM_STYLE_SET back;
  swapped.pos = 0;
  ASSERT_TRUE(back.get_from_data_device(&swapped));
  EXPECT_EQ(back.fg_colour, style.fg_colour);
  EXPECT_EQ(back.grid_two_tone_value, 20);
}

TEST(WmStyleSetRecord, EachVersionReadsTheFieldsItHolds)
{
  // Which optional colours each version holds: active_text, mouse_over (2),
  // flashing, flashing_text, disabled (2), underline; and whether sssf is stored.
  struct CASE {
    int version;
    bool active_text, mouse_over, flashing, flashing_text, disabled, underline, sssf;
  } const cases[] = {
      {1, false, false, false, false, false, false, false},
      {2, false, true, false, false, false, false, false},
      {3, false, true, false, true, false, false, false},
      {4, false, true, true, true, false, false, false},
      {5, true, true, true, true, false, false, false},
      {6, true, true, true, true, false, false, false},
      {7, true, true, true, true, false, false, true},
      {8, true, true, true, true, false, true, true},
      {9, true, true, true, true, true, true, true},
      {12, true, true, true, true, true, true, true},  // newer versions read as 9
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.version);
    BYTE_VECTOR_DEVICE device;
    device.bytes = record_of_version(c.version).b;
    WM_STYLE_SET style;
    style.active_text_colour = style.underline_colour = style.disabled_colour = 0xFFABCDEFu;
    style.sssf_flags = 0x01;
    ASSERT_TRUE(style.get_from_data_device(&device));
    EXPECT_EQ(device.pos, device.bytes.size());

    EXPECT_STREQ(style.image_filename, "btn");
    EXPECT_STREQ(style.name, "Buttons");
    EXPECT_STREQ(style.image_path, c.version >= 6 ? "$APP/skin" : "$APP");
    EXPECT_EQ(style.shading_type, 4);
    EXPECT_EQ(style.fg_colour, written(0xFF000001u));
    EXPECT_EQ(style.active_colour, written(0xFF000006u));
    EXPECT_EQ(style.active_text_colour, c.active_text ? written(0xFF000007u) : 0u);
    EXPECT_EQ(style.shading_base_colour, written(0xFF000008u));
    EXPECT_EQ(style.mouse_over_colour, c.mouse_over ? written(0xFF000009u) : 0u);
    EXPECT_EQ(style.mouse_over_text_colour, c.mouse_over ? written(0xFF00000Au) : 0u);
    EXPECT_EQ(style.flashing_colour, c.flashing ? written(0xFF00000Bu) : 0u);
    EXPECT_EQ(style.flashing_text_colour, c.flashing_text ? written(0xFF00000Cu) : 0u);
    EXPECT_EQ(style.disabled_colour, c.disabled ? written(0xFF00000Du) : 0u);
    EXPECT_EQ(style.disabled_text_colour, c.disabled ? written(0xFF00000Eu) : 0u);
    EXPECT_EQ(style.underline_colour, c.underline ? written(0xFF00000Fu) : 0u);
    EXPECT_EQ(style.visible, 0);
    EXPECT_EQ(style.ssf_flags, 0x1234u);
    EXPECT_EQ(style.ssef_flags, 0x56780000u);
    EXPECT_EQ(style.sssf_flags, c.sssf ? 0x11 : 0xEE);
    EXPECT_EQ(style.shading_flags, 0x8007);
    EXPECT_EQ(style.font_id, 3);
    EXPECT_EQ(style.font_x_sz, 100);
    EXPECT_EQ(style.grid_two_tone_value, 115);
  }
}

TEST(WmStyleSetRecord, RoundTripKeepsEveryField)
{
  WM_STYLE_SET style;
  style.set_name("Panel");
  style.set_image_filename("panel");
  std::strcpy(style.image_path, "$APPDATA/skin/panels");
  style.shading_type = 7;
  colour WM_STYLE_SET::* const colours[] = {
      &WM_STYLE_SET::fg_colour, &WM_STYLE_SET::bg_colour, &WM_STYLE_SET::fading_colour,
      &WM_STYLE_SET::highlight_colour, &WM_STYLE_SET::highlight_text_colour,
      &WM_STYLE_SET::active_colour, &WM_STYLE_SET::active_text_colour,
      &WM_STYLE_SET::shading_base_colour, &WM_STYLE_SET::mouse_over_colour,
      &WM_STYLE_SET::mouse_over_text_colour, &WM_STYLE_SET::flashing_colour,
      &WM_STYLE_SET::flashing_text_colour, &WM_STYLE_SET::disabled_colour,
      &WM_STYLE_SET::disabled_text_colour, &WM_STYLE_SET::underline_colour};
  uint32 n = 0;
  for (auto field : colours)
    style.*field = 0x80102030u + (n++ << 8);
  style.visible = 0;
  style.ssf_flags = 0x0FFFFFFFu;
  style.ssef_flags = 0x7FFFFFFFu;
  style.sssf_flags = 0x5A;
  style.shading_flags = 0x80F5;
  style.font_id = 12;
  style.font_x_sz = 9;
  style.cell_bottom_gap = -7;
  style.grid_scrollbar_width = 30000;

  BYTE_VECTOR_DEVICE device;
  ASSERT_TRUE(style.put_to_data_device(&device));
  WM_STYLE_SET back;
  device.pos = 0;
  ASSERT_TRUE(back.get_from_data_device(&device));
  BYTE_VECTOR_DEVICE again;
  ASSERT_TRUE(back.put_to_data_device(&again));
  EXPECT_EQ(again.bytes, device.bytes);
  EXPECT_STREQ(back.name, "Panel");
  EXPECT_EQ(back.underline_colour, style.underline_colour);
  EXPECT_EQ(back.cell_bottom_gap, -7);
}

TEST(WmStyleSetRecord, FailedReadsStopAtTheFailedValue)
{
  RECORD full = record_of_version(9);
  const size_t colours_at = 4 + (4 + 3) + (4 + 7) + 2048 + 4;
  struct CASE {
    const char* what;
    size_t keep;  // bytes of the record left on the device
    bool texts_cleared;
  } const cases[] = {
      {"empty device", 0, false},
      {"version cut", 2, false},
      {"name cut", 4 + 7 + 5, true},
      {"path cut", 4 + 7 + 11 + 100, true},
      {"colour cut mid-value", colours_at + 4 + 2, true},
      {"last gap missing", full.b.size() - 2, true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    WM_STYLE_SET style;
    style.set_name("Old");
    style.set_image_filename("old");
    style.bg_colour = 0xFF445566u;
    style.grid_two_tone_value = 77;
    BYTE_VECTOR_DEVICE device;
    device.bytes.assign(full.b.begin(), full.b.begin() + c.keep);
    EXPECT_FALSE(style.get_from_data_device(&device));
    EXPECT_TRUE(device.has_error());
    EXPECT_EQ(style.grid_two_tone_value, 77);  // fields after the failure keep their values
    if (!c.texts_cleared) {
      EXPECT_STREQ(style.name, "Old");
      EXPECT_STREQ(style.image_filename, "old");
    }
    if (c.keep < colours_at + 8) {
      EXPECT_EQ(style.bg_colour, 0xFF445566u);
    }
    EXPECT_FALSE(style.images_loaded());
  }

  // Texts read before the failure stay; a negative count leaves the text none.
  RECORD bad;
  bad.i32(9).str("btn").i32(uint32(-5));
  BYTE_VECTOR_DEVICE device;
  device.bytes = bad.b;
  WM_STYLE_SET style;
  style.set_name("Old");
  EXPECT_FALSE(style.get_from_data_device(&device));
  EXPECT_STREQ(style.image_filename, "btn");
  EXPECT_EQ(style.name, nullptr);
}

TEST(WmStyleSetRecord, WriteStopsAtTheFirstFailedWrite)
{
  WM_STYLE_SET style;
  style.set_name("Name");
  BYTE_VECTOR_DEVICE device;
  device.write_limit = 100;  // inside the image path
  EXPECT_FALSE(style.put_to_data_device(&device));
  EXPECT_EQ(device.bytes.size(), 4u + 4u + 8u);  // version, empty file name, name

  // The path is written as its text and zeros, whatever follows the terminator.
  WM_STYLE_SET dirty;
  std::memset(dirty.image_path, 'x', sizeof(dirty.image_path));
  std::strcpy(dirty.image_path, "$APP");
  BYTE_VECTOR_DEVICE out;
  ASSERT_TRUE(dirty.put_to_data_device(&out));
  EXPECT_EQ(std::vector<uint8>(out.bytes.begin() + 12, out.bytes.begin() + 12 + 2048),
            RECORD().path("$APP").b);
}

TEST(WmStyleSetRecord, CountedStringAndColourReaders)
{
  BYTE_VECTOR_DEVICE device;
  device.bytes = RECORD().str("abc").i32(0).i32(0xFFFF0000u).i16(7).b;
  char* text = nullptr;
  ASSERT_TRUE(read_counted_string(&device, &text));
  EXPECT_STREQ(text, "abc");
  delete[] text;
  ASSERT_TRUE(read_counted_string(&device, &text));
  EXPECT_EQ(text, nullptr);
  colour value = 1;
  ASSERT_TRUE(read_colour(&device, &value));
  EXPECT_EQ(value, 0xFF0000FFu);
  EXPECT_FALSE(read_colour(&device, &value));  // two bytes left: not a colour
  EXPECT_EQ(value, 0xFF0000FFu);
}

TEST(WmStyleSet, CopyGivesOwnTextsAndEveryField)
{
  WM_STYLE_SET source;
  source.set_name("Src");
  source.set_image_filename("img");
  std::strcpy(source.image_path, "$APP/x");
  source.shading_type = 9;
  source.underline_colour = 0xFF010203u;
  source.font_id = 4;
  source.grid_two_tone_value = 33;
  source.sssf_flags = 3;

  WM_STYLE_SET copy;
  EXPECT_EQ(copy.copy_from(&source), &copy);
  EXPECT_STREQ(copy.name, "Src");
  EXPECT_NE(copy.name, source.name);
  EXPECT_NE(copy.image_filename, source.image_filename);
  source.set_name(nullptr);
  EXPECT_STREQ(copy.name, "Src");

  WM_STYLE_SET by_value(copy);
  BYTE_VECTOR_DEVICE a, b;
  ASSERT_TRUE(copy.put_to_data_device(&a));
  ASSERT_TRUE(by_value.put_to_data_device(&b));
  EXPECT_EQ(a.bytes, b.bytes);
  EXPECT_STREQ(by_value.image_path, "$APP/x");
  EXPECT_EQ(by_value.grid_two_tone_value, 33);

  by_value = by_value;  // self-assignment leaves it intact
  EXPECT_STREQ(by_value.name, "Src");

  // Empty texts leave none; defaults drop both.
  copy.set_name("");
  EXPECT_EQ(copy.name, nullptr);
  copy.set_defaults();
  EXPECT_EQ(copy.image_filename, nullptr);
  EXPECT_EQ(copy.shading_type, 1);
}

TEST(WmStyleSet, BorderWidthsTextFlagsAndTextWidth)
{
  struct CASE {
    int32 type;
    int16 left, right;
    int16 expected;
  } const cases[] = {
      {2, -1, -1, 6}, {2, 4, -1, 7}, {0, -1, -1, 0}, {1, -1, -1, 4},
      {9, -1, 0, 4},  {10, 3, -1, 3}, {3, -1, -1, 2},
  };
  for (const CASE& c : cases) {
    WM_STYLE_SET style;
    style.shading_type = c.type;
    style.border_left_gap = style.border_top_gap = c.left;
    style.border_right_gap = style.border_bottom_gap = c.right;
    EXPECT_EQ(style.get_border_width_x(), c.expected) << "type " << c.type;
    EXPECT_EQ(style.get_border_width_y(), c.expected) << "type " << c.type;
  }

  WM_STYLE_SET style;
  style.ssf_flags = ssf_left_justify_text | ssf_reflect_text;
  EXPECT_EQ(style.get_text_flags(), 0xA0);
  style.ssf_flags = ssf_shadow_text | ssf_inset_text | ssf_chiseled_text | ssf_top_align_text |
                    ssf_bottom_align_text | ssf_right_justify_text | ssf_draw_border;
  EXPECT_EQ(style.get_text_flags(), 0x5F);

  IMAGE target;
  EXPECT_EQ(style.get_text_width(&target, nullptr), 0);
  EXPECT_FALSE(target.has_pixels());
}

TEST(WmStyleSet, DialogDefaultStylesAreSetUpOnce)
{
  init_dialog_default_styles();
  init_dialog_default_styles();
  const WM_STYLE_SET& frame = default_dialog_frame_style;
  EXPECT_EQ(frame.shading_type, 4);
  EXPECT_EQ(frame.fg_colour, written(COLOUR_BLUE));
  EXPECT_EQ(frame.bg_colour, written(COLOUR_LIGHT_GREY));
  EXPECT_EQ(frame.shading_flags, 0x000F);
  EXPECT_EQ(default_dialog_title_style.bg_colour, written(COLOUR_RED));
  EXPECT_EQ(default_dialog_title_style.fg_colour, written(COLOUR_BLACK));
  const WM_STYLE_SET& body = default_dialog_body_style;
  EXPECT_EQ(body.ssf_flags, 1u);
  EXPECT_EQ(body.highlight_colour, written(COLOUR_RED));
  EXPECT_EQ(body.shading_flags, 0x00FF);
  EXPECT_EQ(body.border_left_gap, 4);
  EXPECT_EQ(body.border_bottom_gap, 4);

  // Cleared with its flag (as the page tool manager's reset does), it is set up again.
  default_dialog_body_style.set_defaults();
  dialog_default_styles_done = false;
  init_dialog_default_styles();
  EXPECT_EQ(body.border_top_gap, 4);
}

// ---------------------------------------------------------------------------
// State images
// ---------------------------------------------------------------------------

class WmStyleSetImages : public ::testing::Test {
protected:
  void SetUp() override
  {
    home = make_temp_folder();
    init_image_globals();
    ASSERT_NE(global_image_cache, nullptr);
    ibox_load_mode = 1;
  }
  void TearDown() override
  {
    global_image_cache->flush();
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
  }

  // A 4 x 4 single picture named name in the temp folder.
  void make_image(const char* name, colour fill = 0xFF00FF00u)
  {
    IMAGE image;
    image.setup(4, 4);
    image.clear(&fill);
    FOLDER folder;
    ASSERT_TRUE(folder.set_path(home.c_str()));
    ASSERT_TRUE(image.save_png_file(&folder, (std::string(name) + ".png").c_str()));
  }
  WM_STYLE_SET styled(const char* file_name)
  {
    WM_STYLE_SET style;
    style.set_image_filename(file_name);
    std::snprintf(style.image_path, sizeof(style.image_path), "%s", home.c_str());
    return style;
  }
  static std::vector<int> filled_slots(const WM_STYLE_SET& style)
  {
    std::vector<int> slots;
    for (int i = 0; i < WM_STYLE_STATE_IMAGE_COUNT; ++i)
      if (style.state_images[i])
        slots.push_back(i);
    return slots;
  }

  std::string home;
};

TEST_F(WmStyleSetImages, LoadsTheSlotsWhoseFilesExist)
{
  make_image("btn_up");
  make_image("btn_more_over");
  make_image("btnx_over");  // another style's file, never picked up
  WM_STYLE_SET style = styled("btn");
  style.load_state_images();
  EXPECT_EQ(filled_slots(style), (std::vector<int>{WM_SSI_UP, WM_SSI_MORE_OVER}));
  EXPECT_TRUE(style.images_loaded());
  EXPECT_TRUE(style.state_images[WM_SSI_UP]->is_loaded());

  style.release_images();
  EXPECT_TRUE(filled_slots(style).empty());
  EXPECT_FALSE(style.images_loaded());

  // Without a file name nothing happens at all.
  WM_STYLE_SET unnamed;
  std::snprintf(unnamed.image_path, sizeof(unnamed.image_path), "%s", home.c_str());
  unnamed.load_state_images();
  EXPECT_FALSE(unnamed.images_loaded());
}

TEST_F(WmStyleSetImages, AlternateSlotPrefersTheLongName)
{
  make_image("a_alt", 0xFF0000FFu);
  WM_STYLE_SET only_alt = styled("a");
  only_alt.load_state_images();
  ASSERT_NE(only_alt.state_images[WM_SSI_ALTERNATE], nullptr);
  EXPECT_EQ(only_alt.state_images[WM_SSI_ALTERNATE]->centre->get_pixel(0, 0), 0xFF0000FFu);

  make_image("a_alternate", 0xFFFF0000u);
  WM_STYLE_SET both = styled("a");
  both.load_state_images();
  ASSERT_NE(both.state_images[WM_SSI_ALTERNATE], nullptr);
  EXPECT_EQ(both.state_images[WM_SSI_ALTERNATE]->centre->get_pixel(0, 0), 0xFFFF0000u);
}

TEST_F(WmStyleSetImages, CopySharesCachedImagesAndOutlivesTheSource)
{
  make_image("c_over", 0xFF112233u);
  WM_STYLE_SET* source = new WM_STYLE_SET(styled("c"));
  source->load_state_images();
  ASSERT_NE(source->state_images[WM_SSI_OVER], nullptr);

  WM_STYLE_SET copy;
  copy.copy_from(source);
  ASSERT_NE(copy.state_images[WM_SSI_OVER], nullptr);
  EXPECT_NE(copy.state_images[WM_SSI_OVER], source->state_images[WM_SSI_OVER]);
  EXPECT_EQ(copy.state_images[WM_SSI_OVER]->centre, source->state_images[WM_SSI_OVER]->centre);
  EXPECT_TRUE(copy.images_loaded());

  delete source;
  global_image_cache->flush();
  ASSERT_TRUE(copy.state_images[WM_SSI_OVER]->is_loaded());
  EXPECT_EQ(copy.state_images[WM_SSI_OVER]->centre->get_pixel(1, 1), 0xFF112233u);
}

TEST_F(WmStyleSetImages, ReadingARecordLoadsTheImagesAndReloadRereadsTheFiles)
{
  make_image("r_down", 0xFF000010u);
  WM_STYLE_SET style = styled("r");
  BYTE_VECTOR_DEVICE device;
  ASSERT_TRUE(style.put_to_data_device(&device));
  WM_STYLE_SET back;
  device.pos = 0;
  ASSERT_TRUE(back.get_from_data_device(&device));
  ASSERT_NE(back.state_images[WM_SSI_DOWN], nullptr);
  EXPECT_TRUE(back.images_loaded());

  // Recoloured in place, then reloaded: the file's pixels come back, no box is
  // added for a file that appeared meanwhile.
  colour red = 0xFF0000FFu;
  back.state_images[WM_SSI_DOWN]->recolour(&red);
  make_image("r_over");
  IBOX* box = back.state_images[WM_SSI_DOWN];
  back.reload_state_images();
  EXPECT_EQ(back.state_images[WM_SSI_DOWN], box);
  ASSERT_TRUE(box->is_loaded());
  EXPECT_EQ(box->centre->get_pixel(0, 0), 0xFF000010u);
  EXPECT_EQ(back.state_images[WM_SSI_OVER], nullptr);
}

TEST_F(WmStyleSetImages, AfterShutDownBoxesAreLeftAlone)
{
  make_image("s_up");
  WM_STYLE_SET style = styled("s");
  style.load_state_images();
  IBOX* box = style.state_images[WM_SSI_UP];
  ASSERT_NE(box, nullptr);

  wm_shut_down = true;
  style.release_images();
  style.set_defaults();
  EXPECT_EQ(style.state_images[WM_SSI_UP], box);
  EXPECT_TRUE(box->is_loaded());
  wm_shut_down = false;
  style.release_images();
  EXPECT_EQ(style.state_images[WM_SSI_UP], nullptr);
}

TEST_F(WmStyleSetImages, OverlongImageNamesAreRefused)
{
  std::string long_name(250, 'n');
  WM_STYLE_SET style = styled(long_name.c_str());
  char out[WM_STYLE_IMAGE_NAME_MAX + 1];
  EXPECT_TRUE(style.get_state_image_name(WM_SSI_UP, false, out));            // 253
  EXPECT_FALSE(style.get_state_image_name(WM_SSI_ACTIVE_HIGHLIGHTED, false, out));  // 269
  EXPECT_TRUE(style.get_state_image_name(WM_SSI_ALTERNATE, true, out));
  EXPECT_EQ(std::string(out), long_name + "_alt");
  style.load_state_images();
  EXPECT_TRUE(style.images_loaded());
}

}  // namespace
