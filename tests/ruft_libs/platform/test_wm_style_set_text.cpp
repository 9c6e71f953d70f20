// The ".ss" text form of style sets: required and optional keys, malformed
// values, "$HERE" image paths, flag keys, font names, writing and reading back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "colour/colour.h"
#include "config_file.h"
#include "folder.h"
#include "image_cache.h"
#include "wm/wm_style_set.h"

namespace fs = std::filesystem;

namespace {

using PAIRS = std::vector<std::pair<std::string, std::string>>;

// Every required key with a recognisable value, in the writer's order.
PAIRS required_keys()
{
  return {
      {"image_filename", "btn"},  {"image_path", "$APP/nowhere"}, {"shading_type", "5"},
      {"fg_colour", "#FF112233"}, {"bg_colour", "#FF445566"},     {"fading_colour", "#80000001"},
      {"highlight_colour", "#FF000002"}, {"highlight_text_colour", "#FF000003"},
      {"active_colour", "#FF000004"}, {"visible", "0"},           {"shading_flags", "15"},
      {"font_id", "7"},           {"font_x_sz", "12"},            {"font_y_sz", "14"},
      {"border_left_gap", "1"},   {"border_right_gap", "2"},      {"border_top_gap", "3"},
      {"border_bottom_gap", "4"}, {"cell_left_gap", "5"},         {"cell_right_gap", "6"},
      {"cell_top_gap", "7"},      {"cell_bottom_gap", "8"},       {"x_spacing", "9"},
      {"y_spacing", "10"},        {"scrollbar_button_width", "11"},
      {"scrollbar_slider_width", "12"}, {"grid_scrollbar_width", "13"},
      {"grid_two_tone_value", "14"},
  };
}

void collect(const char* key, const char* value, void* user)
{
  static_cast<PAIRS*>(user)->emplace_back(key, value);
}

class WmStyleSetText : public ::testing::Test {
protected:
  void SetUp() override
  {
    char pattern[] = "/tmp/varo_ss_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    for (const char* var : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
      setenv(var, root.c_str(), 1);
    fs::create_directories(root + "/skin/style_sets");
    fs::create_directories(root + "/skin/images");
    ASSERT_TRUE(folder.set_path((root + "/skin/style_sets").c_str()));
    init_image_globals();
    set_style_set_font_lookup(nullptr, nullptr);
  }
  void TearDown() override
  {
    set_style_set_font_lookup(nullptr, nullptr);
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  void write_file(const PAIRS& pairs, const char* name = "test.ss")
  {
    std::ofstream out(root + "/skin/style_sets/" + name, std::ios::binary);
    for (const auto& [key, value] : pairs)
      out << key << "\n\t" << value << "\n";
  }
  // Reads test.ss into style through a cached configuration file, as the
  // style-set scan does.
  bool load(WM_STYLE_SET& style, WM_STYLE_FONT_ID_CALLBACK callback = nullptr, void* user = nullptr)
  {
    CONFIG_FILE file;
    file.set_file("test.ss", true);
    return style.load_text(&file, callback, user, &folder);
  }
  PAIRS written(const char* name = "out.ss")
  {
    CONFIG_FILE file;
    file.set_file(name, false);
    PAIRS pairs;
    file.for_each_entry(folder, collect, &pairs);
    return pairs;
  }
  static std::string value_of(const PAIRS& pairs, const std::string& key)
  {
    for (const auto& [k, v] : pairs)
      if (k == key)
        return v;
    return "<absent>";
  }

  std::string root;
  FOLDER folder;
};

TEST_F(WmStyleSetText, RequiredKeysOnly)
{
  WM_STYLE_SET style;
  style.set_name("Kept");
  style.underline_colour = style.mouse_over_colour = 0xFF999999u;
  style.ssf_flags = 0xFFFF;
  style.ssef_flags = 1;
  style.sssf_flags = 0;
  write_file(required_keys());
  ASSERT_TRUE(load(style));

  EXPECT_STREQ(style.name, "Kept");
  EXPECT_STREQ(style.image_filename, "btn");
  EXPECT_STREQ(style.image_path, "$APP/nowhere");
  EXPECT_TRUE(style.images_loaded());
  EXPECT_EQ(style.shading_type, 5);
  EXPECT_EQ(style.fg_colour, colour_from_argb(0xFF112233u));
  EXPECT_EQ(style.fading_colour, colour_from_argb(0x80000001u));
  EXPECT_EQ(style.active_colour, colour_from_argb(0xFF000004u));
  for (colour c : {style.active_text_colour, style.shading_base_colour, style.mouse_over_colour,
                   style.mouse_over_text_colour, style.flashing_colour, style.flashing_text_colour,
                   style.disabled_colour, style.disabled_text_colour, style.underline_colour})
    EXPECT_EQ(c, 0u);
  EXPECT_EQ(style.visible, 0);
  EXPECT_EQ(style.shading_flags, 15);
  EXPECT_EQ(style.font_id, 7);
  EXPECT_EQ(style.font_y_sz, 14);
  EXPECT_EQ(style.border_left_gap, 1);
  EXPECT_EQ(style.cell_bottom_gap, 8);
  EXPECT_EQ(style.grid_two_tone_value, 14);
  EXPECT_EQ(style.ssf_flags, 0u);
  EXPECT_EQ(style.ssef_flags, 0u);
  EXPECT_EQ(style.sssf_flags, 0xEE);
}

// A missing required key ends the reading with false (what came before it is
// already read); a malformed value still counts as present and leaves its
// field as it was (optional colours: no colour); unknown keys are ignored.
TEST_F(WmStyleSetText, MissingAndMalformedKeys)
{
  struct CASE {
    const char* what;
    const char* key;
    const char* value;  // null: the key is left out
    bool result;
    std::function<void(const WM_STYLE_SET&)> check;
  };
  const CASE cases[] = {
      {"no image_filename", "image_filename", nullptr, false,
       [](const WM_STYLE_SET& s) {
         EXPECT_STREQ(s.name, "From file");
         EXPECT_STREQ(s.image_filename, "before");
         EXPECT_EQ(s.shading_type, 42);
       }},
      {"no image_path", "image_path", nullptr, false,
       [](const WM_STYLE_SET& s) {
         EXPECT_STREQ(s.image_filename, "btn");
         EXPECT_STREQ(s.image_path, "$APP/before");
       }},
      {"no shading_type", "shading_type", nullptr, false,
       [](const WM_STYLE_SET& s) {
         EXPECT_STREQ(s.image_path, "$APP/nowhere");
         EXPECT_TRUE(s.images_loaded());
         EXPECT_EQ(s.shading_type, 42);
       }},
      {"no active_colour", "active_colour", nullptr, false,
       [](const WM_STYLE_SET& s) {
         EXPECT_EQ(s.highlight_text_colour, colour_from_argb(0xFF000003u));
         EXPECT_EQ(s.active_colour, 0xFF0000AAu);
         EXPECT_EQ(s.underline_colour, 0xFF0000AAu);
       }},
      {"no visible", "visible", nullptr, false,
       [](const WM_STYLE_SET& s) {
         EXPECT_EQ(s.active_text_colour, 0u);  // optional and absent
         EXPECT_EQ(s.underline_colour, colour_from_argb(0xFF000005u));
         EXPECT_EQ(s.visible, 1);
       }},
      {"no shading_flags", "shading_flags", nullptr, false,
       [](const WM_STYLE_SET& s) { EXPECT_EQ(s.shading_flags, 0x00FF); }},
      {"no font_id", "font_id", nullptr, false,
       [](const WM_STYLE_SET& s) { EXPECT_EQ(s.font_id, 255); }},
      {"no font_y_sz", "font_y_sz", nullptr, false,
       [](const WM_STYLE_SET& s) {
         EXPECT_EQ(s.font_x_sz, 12);
         EXPECT_EQ(s.font_y_sz, -1);
       }},
      {"no grid_two_tone_value", "grid_two_tone_value", nullptr, false,
       [](const WM_STYLE_SET& s) {
         EXPECT_EQ(s.grid_scrollbar_width, 13);
         EXPECT_EQ(s.grid_two_tone_value, 99);
         EXPECT_EQ(s.ssf_flags, 0u);  // flags were reset before the first key
       }},
      {"shading_type not a number", "shading_type", "six", true,
       [](const WM_STYLE_SET& s) { EXPECT_EQ(s.shading_type, 42); }},
      {"number with trailing text", "border_left_gap", "12px", true,
       [](const WM_STYLE_SET& s) { EXPECT_EQ(s.border_left_gap, 12); }},
      {"negative number", "cell_top_gap", "-1", true,
       [](const WM_STYLE_SET& s) { EXPECT_EQ(s.cell_top_gap, -1); }},
      {"number kept to its low bits", "visible", "258", true,
       [](const WM_STYLE_SET& s) { EXPECT_EQ(s.visible, 2); }},
      {"font_id -1", "font_id", "-1", true,
       [](const WM_STYLE_SET& s) { EXPECT_EQ(s.font_id, 255); }},
      {"required colour malformed", "fg_colour", "blue", true,
       [](const WM_STYLE_SET& s) { EXPECT_EQ(s.fg_colour, 0xFF0000AAu); }},
      {"required colour with nine digits", "bg_colour", "#FF1122334", true,
       [](const WM_STYLE_SET& s) { EXPECT_EQ(s.bg_colour, 0xFF0000AAu); }},
      {"six digits get alpha FF", "bg_colour", "#123456", true,
       [](const WM_STYLE_SET& s) { EXPECT_EQ(s.bg_colour, colour_from_argb(0xFF123456u)); }},
      {"optional colour malformed", "underline_colour", "zz", true,
       [](const WM_STYLE_SET& s) { EXPECT_EQ(s.underline_colour, 0u); }},
      {"optional colour in another colour form", "underline_colour", "&255,255,0,0", true,
       [](const WM_STYLE_SET& s) { EXPECT_EQ(s.underline_colour, colour_from_argb(COLOUR_RED)); }},
      {"flag not a number", "ssf_wrap_text", "yes", true,
       [](const WM_STYLE_SET& s) { EXPECT_EQ(s.ssf_flags & ssf_wrap_text, 0u); }},
      {"flag 256 clears", "ssf_wrap_text", "256", true,
       [](const WM_STYLE_SET& s) { EXPECT_EQ(s.ssf_flags & ssf_wrap_text, 0u); }},
      {"flag 257 sets", "ssf_wrap_text", "257", true,
       [](const WM_STYLE_SET& s) { EXPECT_EQ(s.ssf_flags, (uint32)ssf_wrap_text); }},
      {"retain flag 0 clears from 0xEE", "sssf_retain_left_border", "0", true,
       [](const WM_STYLE_SET& s) { EXPECT_EQ(s.sssf_flags, 0xEC); }},
      {"empty image_filename", "image_filename", "", true,
       [](const WM_STYLE_SET& s) {
         EXPECT_EQ(s.image_filename, nullptr);
         EXPECT_FALSE(s.images_loaded());
       }},
      {"unknown key", "no_such_key", "1", true,
       [](const WM_STYLE_SET& s) { EXPECT_EQ(s.grid_two_tone_value, 14); }},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    PAIRS pairs = required_keys();
    pairs.insert(pairs.begin(), {"name", "From file"});
    pairs.push_back({"underline_colour", "#FF000005"});
    bool replaced = false;
    for (auto it = pairs.begin(); it != pairs.end(); ++it) {
      if (it->first == c.key) {
        if (c.value)
          it->second = c.value;
        else
          pairs.erase(it);
        replaced = true;
        break;
      }
    }
    if (!replaced && c.value)
      pairs.push_back({c.key, c.value});
    write_file(pairs);

    WM_STYLE_SET style;
    style.set_image_filename("before");
    std::strcpy(style.image_path, "$APP/before");
    style.shading_type = 42;
    style.fg_colour = style.bg_colour = style.active_colour = style.underline_colour = 0xFF0000AAu;
    style.active_text_colour = 0xFF0000AAu;
    style.grid_two_tone_value = 99;
    EXPECT_EQ(load(style), c.result);
    c.check(style);
  }
}

TEST_F(WmStyleSetText, HereImagePathsResolveAgainstTheFilesFolder)
{
  PAIRS pairs = required_keys();
  pairs[1].second = "$HERE/../images";
  write_file(pairs);

  FOLDER images;
  ASSERT_TRUE(images.set_path((root + "/skin/images").c_str()));
  char expected[FOLDER_PATH_SIZE];
  ASSERT_TRUE(images.get_alias_text(expected, sizeof(expected)));

  WM_STYLE_SET with_folder;
  ASSERT_TRUE(load(with_folder));
  EXPECT_STREQ(with_folder.image_path, expected);

  // A folder that does not exist leaves the last folder reached.
  pairs[1].second = "$HERE/../missing";
  write_file(pairs);
  FOLDER skin;
  ASSERT_TRUE(skin.set_path((root + "/skin").c_str()));
  ASSERT_TRUE(skin.get_alias_text(expected, sizeof(expected)));
  WM_STYLE_SET unresolved;
  ASSERT_TRUE(load(unresolved));
  EXPECT_STREQ(unresolved.image_path, expected);

  // Without a folder the file is read from its own folder, and the path
  // cannot be resolved.
  WM_STYLE_SET without;
  CONFIG_FILE file;
  file.set_file("test.ss", false);
  file.folder = folder;
  ASSERT_TRUE(without.load_text(&file, nullptr, nullptr, nullptr));
  EXPECT_STREQ(without.image_path, "$APP_DATA/config");
}

TEST_F(WmStyleSetText, DrawingFlagsAndOldExtendedFlagNames)
{
  struct CASE {
    const char* what;
    PAIRS extra;
    uint32 ssf, ssef;
  } const cases[] = {
      {"drawing_flags alone", {{"drawing_flags", "131073"}}, ssf_draw_border, ssef_indent_when_active},
      {"flag keys change single bits after drawing_flags",
       {{"drawing_flags", "131073"}, {"ssf_draw_border", "0"}, {"ssf_vfading", "1"}},
       ssf_vfading, ssef_indent_when_active},
      {"the ssef_ key wins over the old name",
       {{"ssf_auto_actiavte", "1"}, {"ssef_auto_actiavte", "0"}}, 0, 0},
      {"old name alone sets the extended bit", {{"ssf_grid_type_cells", "1"}}, 0,
       ssef_grid_type_cells},
      {"old names apply after every ssf_ key",
       {{"ssf_te_password", "1"}, {"ssf_shadow_text", "1"}}, ssf_shadow_text, ssef_te_password},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    PAIRS pairs = required_keys();
    pairs.insert(pairs.end(), c.extra.begin(), c.extra.end());
    write_file(pairs);
    WM_STYLE_SET style;
    ASSERT_TRUE(load(style));
    EXPECT_EQ(style.ssf_flags, c.ssf);
    EXPECT_EQ(style.ssef_flags, c.ssef);
  }
}

int font_by_name(const char* name, void* user)
{
  *static_cast<std::string*>(user) = name;
  return std::string(name) == "Sans" ? 0x103 : -1;
}

TEST_F(WmStyleSetText, FontNameOverridesTheNumber)
{
  PAIRS pairs = required_keys();
  pairs.insert(pairs.begin() + 14, {"font_name", "Sans"});
  write_file(pairs);

  std::string asked;
  WM_STYLE_SET by_callback;
  ASSERT_TRUE(load(by_callback, font_by_name, &asked));
  EXPECT_EQ(asked, "Sans");
  EXPECT_EQ(by_callback.font_id, 3);

  // Neither a callback nor a loaded manager: the name is ignored.
  WM_STYLE_SET ignored;
  ASSERT_TRUE(load(ignored));
  EXPECT_EQ(ignored.font_id, 7);

  // The loaded manager's fonts: known names give their id, unknown ones 10.
  std::string seen;
  set_style_set_font_lookup(font_by_name, &seen);
  WM_STYLE_SET known;
  ASSERT_TRUE(load(known));
  EXPECT_EQ(known.font_id, 3);
  pairs[14].second = "Serif";
  write_file(pairs);
  WM_STYLE_SET unknown;
  ASSERT_TRUE(load(unknown));
  EXPECT_EQ(unknown.font_id, 10);

  // An empty name is ignored even with a callback.
  pairs[14].second = "";
  write_file(pairs);
  WM_STYLE_SET empty;
  ASSERT_TRUE(load(empty, font_by_name, &asked));
  EXPECT_EQ(empty.font_id, 7);
}

TEST_F(WmStyleSetText, FreshStyleSetIsWrittenInKeyOrder)
{
  WM_STYLE_SET style;
  CONFIG_FILE file;
  file.set_file("out.ss", false);
  ASSERT_TRUE(style.save_text(&file, nullptr, nullptr, &folder));
  PAIRS pairs = written();

  PAIRS expected = {
      {"name", ""}, {"image_filename", ""}, {"image_path", ""}, {"shading_type", "1"},
      {"fg_colour", "#FFFFFFFF"}, {"bg_colour", "#FF000000"}, {"fading_colour", "#00000000"},
      {"highlight_colour", "#00000000"}, {"highlight_text_colour", "#00000000"},
      {"active_colour", "#00000000"}, {"active_text_colour", "#00000000"},
      {"shading_base_colour", "#00000000"}, {"mouse_over_colour", "#00000000"},
      {"mouse_over_text_colour", "#00000000"}, {"flashing_colour", "#00000000"},
      {"flashing_text_colour", "#00000000"}, {"disabled_colour", "#00000000"},
      {"disabled_text_colour", "#00000000"}, {"underline_colour", "#00000000"},
      {"visible", "1"}, {"shading_flags", "255"}, {"font_id", "-1"}, {"font_x_sz", "-1"},
      {"font_y_sz", "-1"}, {"font_name", ""}, {"border_left_gap", "-1"},
      {"border_right_gap", "-1"}, {"border_top_gap", "-1"}, {"border_bottom_gap", "-1"},
      {"cell_left_gap", "-1"}, {"cell_right_gap", "-1"}, {"cell_top_gap", "-1"},
      {"cell_bottom_gap", "-1"}, {"x_spacing", "1"}, {"y_spacing", "1"},
      {"scrollbar_button_width", "15"}, {"scrollbar_slider_width", "10"},
      {"grid_scrollbar_width", "15"}, {"grid_two_tone_value", "20"}};
  const char* ssf[] = {"ssf_draw_border", "ssf_indent_border", "ssf_outstanding_border",
      "ssf_hfading", "ssf_vfading", "ssf_darkened_background", "ssf_blured_background",
      "ssf_left_justify_text", "ssf_right_justify_text", "ssf_top_align_text",
      "ssf_bottom_align_text", "ssf_use_text_colour_for_outline", "ssf_shadow_text",
      "ssf_inset_text", "ssf_chiseled_text", "ssf_disabled", "ssf_icon_left", "ssf_icon_right",
      "ssf_icon_top", "ssf_icon_bottom", "ssf_icon_attach_to_text", "ssf_icon_scale_to_height",
      "ssf_wrap_text", "ssf_dont_resize_image", "ssf_reflect_text", "ssf_greyed_background",
      "ssf_icon_position_in_xgap", "ssf_icon_position_in_ygap"};
  for (const char* key : ssf)
    expected.push_back({key, std::string(key) == "ssf_draw_border" ||
                                     std::string(key) == "ssf_outstanding_border" ? "1" : "0"});
  const char* ssef[] = {"ssef_invert_vfading_on_press", "ssef_indent_when_active",
      "ssef_left_arrow", "ssef_right_arrow", "ssef_up_arrow", "ssef_down_arrow",
      "ssef_auto_depress", "ssef_auto_actiavte", "ssef_dont_mask_click",
      "ssef_normal_disabled_text", "ssef_use_highlight_ibox_for_focus", "ssef_sb_horizontal",
      "ssef_sb_with_buttons", "ssef_te_password", "ssef_grid_fix_top_row", "ssef_grid_two_tone",
      "ssef_grid_type_lines", "ssef_grid_type_cells", "ssef_grid_scroll_by_line",
      "ssef_grid_no_scrollbar", "ssef_grid_only_draw_used_lines",
      "ssef_grid_dont_shorten_scrollbar", "ssef_grid_dont_pad_odd_space",
      "ssef_grid_underline_y_spacing", "ssef_grid_dont_scroll", "ssef_pb_only_draw_bar",
      "ssef_pb_vertical", "ssef_pb_no_shading", "ssef_pb_position_text_on_bar",
      "ssef_pb_draw_alt_percentage", "ssef_fm_hide_scrolling_arrows"};
  for (const char* key : ssef)
    expected.push_back({key, "0"});
  const char* sssf[] = {"sssf_retain_width", "sssf_retain_left_border",
      "sssf_retain_right_border", "sssf_retain_x_font_size", "sssf_retain_height",
      "sssf_retain_top_border", "sssf_retain_bottom_border", "sssf_retain_y_font_size"};
  const char* sssf_values = "01110111";
  for (int i = 0; i < 8; ++i)
    expected.push_back({sssf[i], std::string(1, sssf_values[i])});
  EXPECT_EQ(pairs, expected);
}

const char* font_name_of(int id, void* user)
{
  *static_cast<int*>(user) = id;
  return id == 3 ? "Sans" : nullptr;
}

TEST_F(WmStyleSetText, WrittenFileReadsBackToTheSameStyle)
{
  WM_STYLE_SET style;
  style.set_name("Round Trip");
  style.set_image_filename("rt");
  FOLDER images;
  ASSERT_TRUE(images.set_path((root + "/skin/images").c_str()));
  ASSERT_TRUE(images.get_alias_text(style.image_path, sizeof(style.image_path)));
  style.shading_type = 9;
  style.fg_colour = 0x01020304u;
  style.underline_colour = 0xFFABCDEFu;
  style.visible = 0;
  style.ssf_flags = 0x0FFFFFFFu & ~ssf_hfading;
  style.ssef_flags = 0x7FFFFFFFu & ~ssef_pb_vertical;
  style.sssf_flags = 0x35;
  style.shading_flags = 0x80F3;
  style.font_id = 3;
  style.font_x_sz = 30;
  style.border_bottom_gap = -9;
  style.grid_two_tone_value = 1234;

  CONFIG_FILE out_file;
  out_file.set_file("test.ss", true);
  int asked = 0;
  ASSERT_TRUE(style.save_text(&out_file, font_name_of, &asked, &folder));
  EXPECT_EQ(asked, 3);
  CONFIG_FILE check;
  check.set_file("test.ss", false);
  char buffer[CONFIG_VALUE_MAX + 1];
  ASSERT_TRUE(check.read(folder, "image_path", buffer));
  EXPECT_STREQ(buffer, "$HERE/../images");
  ASSERT_TRUE(check.read(folder, "font_name", buffer));
  EXPECT_STREQ(buffer, "Sans");
  ASSERT_TRUE(check.read(folder, "shading_flags", buffer));
  EXPECT_STREQ(buffer, "-32525");

  WM_STYLE_SET back;
  std::string font_asked;
  ASSERT_TRUE(load(back, font_by_name, &font_asked));
  EXPECT_STREQ(back.name, "Round Trip");
  EXPECT_STREQ(back.image_filename, "rt");
  EXPECT_STREQ(back.image_path, style.image_path);
  EXPECT_EQ(back.shading_type, 9);
  EXPECT_EQ(back.fg_colour, 0x01020304u);
  EXPECT_EQ(back.underline_colour, 0xFFABCDEFu);
  EXPECT_EQ(back.visible, 0);
  EXPECT_EQ(back.ssf_flags, style.ssf_flags);
  EXPECT_EQ(back.ssef_flags, style.ssef_flags);
  EXPECT_EQ(back.sssf_flags, 0x35);
  EXPECT_EQ(back.shading_flags, 0x80F3);
  EXPECT_EQ(back.font_id, 3);
  EXPECT_EQ(back.font_x_sz, 30);
  EXPECT_EQ(back.border_bottom_gap, -9);
  EXPECT_EQ(back.grid_two_tone_value, 1234);
}

TEST_F(WmStyleSetText, UnwritableFileFailsAtTheFirstKey)
{
  WM_STYLE_SET style;
  CONFIG_FILE file;
  file.set_file("nope.ss", false);
  FOLDER missing = folder;
  fs::remove_all(root + "/skin/style_sets");
  EXPECT_FALSE(style.save_text(&file, nullptr, nullptr, &missing));
  EXPECT_FALSE(style.load_text(&file, nullptr, nullptr, &missing));
  EXPECT_FALSE(style.load_text(nullptr, nullptr, nullptr, &missing));
}

}  // namespace
