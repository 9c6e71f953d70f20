// The ".ss" text form of a style set: one configuration-file entry per field
// and per flag bit.
//
// A value that cannot be parsed (a number that does not start with digits, a
// colour text the colour parser refuses) still counts as present; the field
// then keeps the value it had before the key was read, so a typo never turns
// into a random colour or size.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "colour/colour.h"
#include "config_file.h"
#include "debug_tools/debug_stream.h"
#include "folder.h"
#include "wm/wm_style_set.h"

namespace {

WM_STYLE_FONT_ID_CALLBACK manager_font_lookup = nullptr;
void* manager_font_user = nullptr;

// Font id of an unknown font name when the page tool manager resolves names.
constexpr uint8 UNKNOWN_FONT_ID = 10;

struct FLAG_KEY {
  const char* key;
  uint32 bit;
};

const FLAG_KEY ssf_keys[] = {
    {"ssf_draw_border", ssf_draw_border},
    {"ssf_indent_border", ssf_indent_border},
    {"ssf_outstanding_border", ssf_outstanding_border},
    {"ssf_hfading", ssf_hfading},
    {"ssf_vfading", ssf_vfading},
    {"ssf_darkened_background", ssf_darkened_background},
    {"ssf_blured_background", ssf_blured_background},
    {"ssf_left_justify_text", ssf_left_justify_text},
    {"ssf_right_justify_text", ssf_right_justify_text},
    {"ssf_top_align_text", ssf_top_align_text},
    {"ssf_bottom_align_text", ssf_bottom_align_text},
    {"ssf_use_text_colour_for_outline", ssf_use_text_colour_for_outline},
    {"ssf_shadow_text", ssf_shadow_text},
    {"ssf_inset_text", ssf_inset_text},
    {"ssf_chiseled_text", ssf_chiseled_text},
    {"ssf_disabled", ssf_disabled},
    {"ssf_icon_left", ssf_icon_left},
    {"ssf_icon_right", ssf_icon_right},
    {"ssf_icon_top", ssf_icon_top},
    {"ssf_icon_bottom", ssf_icon_bottom},
    {"ssf_icon_attach_to_text", ssf_icon_attach_to_text},
    {"ssf_icon_scale_to_height", ssf_icon_scale_to_height},
    {"ssf_wrap_text", ssf_wrap_text},
    {"ssf_dont_resize_image", ssf_dont_resize_image},
    {"ssf_reflect_text", ssf_reflect_text},
    {"ssf_greyed_background", ssf_greyed_background},
    {"ssf_icon_position_in_xgap", ssf_icon_position_in_xgap},
    {"ssf_icon_position_in_ygap", ssf_icon_position_in_ygap},
};

// Old names of extended flags, read only (they set ssef_flags bits).
const FLAG_KEY old_ssef_keys[] = {
    {"ssf_invert_vfading_on_press", ssef_invert_vfading_on_press},
    {"ssf_indent_when_active", ssef_indent_when_active},
    {"ssf_left_arrow", ssef_left_arrow},
    {"ssf_right_arrow", ssef_right_arrow},
    {"ssf_up_arrow", ssef_up_arrow},
    {"ssf_down_arrow", ssef_down_arrow},
    {"ssf_auto_depress", ssef_auto_depress},
    {"ssf_auto_actiavte", ssef_auto_actiavte},
    {"ssf_sb_horizontal", ssef_sb_horizontal},
    {"ssf_sb_with_buttons", ssef_sb_with_buttons},
    {"ssf_te_password", ssef_te_password},
    {"ssf_grid_fix_top_row", ssef_grid_fix_top_row},
    {"ssf_grid_two_tone", ssef_grid_two_tone},
    {"ssf_grid_type_lines", ssef_grid_type_lines},
    {"ssf_grid_type_cells", ssef_grid_type_cells},
};

const FLAG_KEY ssef_keys[] = {
    {"ssef_invert_vfading_on_press", ssef_invert_vfading_on_press},
    {"ssef_indent_when_active", ssef_indent_when_active},
    {"ssef_left_arrow", ssef_left_arrow},
    {"ssef_right_arrow", ssef_right_arrow},
    {"ssef_up_arrow", ssef_up_arrow},
    {"ssef_down_arrow", ssef_down_arrow},
    {"ssef_auto_depress", ssef_auto_depress},
    {"ssef_auto_actiavte", ssef_auto_actiavte},
    {"ssef_dont_mask_click", ssef_dont_mask_click},
    {"ssef_normal_disabled_text", ssef_normal_disabled_text},
    {"ssef_use_highlight_ibox_for_focus", ssef_use_highlight_ibox_for_focus},
    {"ssef_sb_horizontal", ssef_sb_horizontal},
    {"ssef_sb_with_buttons", ssef_sb_with_buttons},
    {"ssef_te_password", ssef_te_password},
    {"ssef_grid_fix_top_row", ssef_grid_fix_top_row},
    {"ssef_grid_two_tone", ssef_grid_two_tone},
    {"ssef_grid_type_lines", ssef_grid_type_lines},
    {"ssef_grid_type_cells", ssef_grid_type_cells},
    {"ssef_grid_scroll_by_line", ssef_grid_scroll_by_line},
    {"ssef_grid_no_scrollbar", ssef_grid_no_scrollbar},
    {"ssef_grid_only_draw_used_lines", ssef_grid_only_draw_used_lines},
    {"ssef_grid_dont_shorten_scrollbar", ssef_grid_dont_shorten_scrollbar},
    {"ssef_grid_dont_pad_odd_space", ssef_grid_dont_pad_odd_space},
    {"ssef_grid_underline_y_spacing", ssef_grid_underline_y_spacing},
    {"ssef_grid_dont_scroll", ssef_grid_dont_scroll},
    {"ssef_pb_only_draw_bar", ssef_pb_only_draw_bar},
    {"ssef_pb_vertical", ssef_pb_vertical},
    {"ssef_pb_no_shading", ssef_pb_no_shading},
    {"ssef_pb_position_text_on_bar", ssef_pb_position_text_on_bar},
    {"ssef_pb_draw_alt_percentage", ssef_pb_draw_alt_percentage},
    {"ssef_fm_hide_scrolling_arrows", ssef_fm_hide_scrolling_arrows},
};

const FLAG_KEY sssf_keys[] = {
    {"sssf_retain_width", sssf_retain_width},
    {"sssf_retain_left_border", sssf_retain_left_border},
    {"sssf_retain_right_border", sssf_retain_right_border},
    {"sssf_retain_x_font_size", sssf_retain_x_font_size},
    {"sssf_retain_height", sssf_retain_height},
    {"sssf_retain_top_border", sssf_retain_top_border},
    {"sssf_retain_bottom_border", sssf_retain_bottom_border},
    {"sssf_retain_y_font_size", sssf_retain_y_font_size},
};

// Colour keys in file order; the first six are required.
struct COLOUR_KEY {
  const char* key;
  colour WM_STYLE_SET::* field;
  bool required;
};
const COLOUR_KEY colour_keys[] = {
    {"fg_colour", &WM_STYLE_SET::fg_colour, true},
    {"bg_colour", &WM_STYLE_SET::bg_colour, true},
    {"fading_colour", &WM_STYLE_SET::fading_colour, true},
    {"highlight_colour", &WM_STYLE_SET::highlight_colour, true},
    {"highlight_text_colour", &WM_STYLE_SET::highlight_text_colour, true},
    {"active_colour", &WM_STYLE_SET::active_colour, true},
    {"active_text_colour", &WM_STYLE_SET::active_text_colour, false},
    {"shading_base_colour", &WM_STYLE_SET::shading_base_colour, false},
    {"mouse_over_colour", &WM_STYLE_SET::mouse_over_colour, false},
    {"mouse_over_text_colour", &WM_STYLE_SET::mouse_over_text_colour, false},
    {"flashing_colour", &WM_STYLE_SET::flashing_colour, false},
    {"flashing_text_colour", &WM_STYLE_SET::flashing_text_colour, false},
    {"disabled_colour", &WM_STYLE_SET::disabled_colour, false},
    {"disabled_text_colour", &WM_STYLE_SET::disabled_text_colour, false},
    {"underline_colour", &WM_STYLE_SET::underline_colour, false},
};

// The required int16 keys after "font_name", in file order.
struct GAP_KEY {
  const char* key;
  int16 WM_STYLE_SET::* field;
};
const GAP_KEY gap_keys[] = {
    {"border_left_gap", &WM_STYLE_SET::border_left_gap},
    {"border_right_gap", &WM_STYLE_SET::border_right_gap},
    {"border_top_gap", &WM_STYLE_SET::border_top_gap},
    {"border_bottom_gap", &WM_STYLE_SET::border_bottom_gap},
    {"cell_left_gap", &WM_STYLE_SET::cell_left_gap},
    {"cell_right_gap", &WM_STYLE_SET::cell_right_gap},
    {"cell_top_gap", &WM_STYLE_SET::cell_top_gap},
    {"cell_bottom_gap", &WM_STYLE_SET::cell_bottom_gap},
    {"x_spacing", &WM_STYLE_SET::x_spacing},
    {"y_spacing", &WM_STYLE_SET::y_spacing},
    {"scrollbar_button_width", &WM_STYLE_SET::scrollbar_button_width},
    {"scrollbar_slider_width", &WM_STYLE_SET::scrollbar_slider_width},
    {"grid_scrollbar_width", &WM_STYLE_SET::grid_scrollbar_width},
    {"grid_two_tone_value", &WM_STYLE_SET::grid_two_tone_value},
};

// A decimal number at the start of text (blanks and a sign allowed), kept to
// its low 32 bits. False when the text does not begin with one.
bool parse_number(const char* text, int32* out)
{
  char* end = nullptr;
  errno = 0;
  long long value = std::strtoll(text, &end, 10);
  if (end == text)
    return false;
  *out = (int32)(uint32)(unsigned long long)value;
  return true;
}

class TEXT_READER {
public:
  TEXT_READER(CONFIG_FILE* file, const FOLDER& folder) : file(file), folder(folder) {}

  // The value of key into buffer; false when the key is absent.
  bool text(const char* key)
  {
    buffer[0] = 0;
    return file->read(folder, key, buffer);
  }
  // Present: true, *value set when the number parses (else left as it was).
  bool number(const char* key, int32* value)
  {
    if (!text(key))
      return false;
    int32 parsed = 0;
    if (parse_number(buffer, &parsed))
      *value = parsed;
    else
      bad_value(key);
    return true;
  }
  bool colour_value(const char* key, colour* value)
  {
    if (!text(key))
      return false;
    // The parser leaves the colour alone for a text it refuses; a marker
    // value tells that apart from a text that names the old colour.
    colour parsed = 0x00C0FFEEu, check = 0x00BADBADu;
    get_colour_from_string(&parsed, buffer);
    get_colour_from_string(&check, buffer);
    if (parsed == check)
      *value = parsed;
    else
      bad_value(key);
    return true;
  }
  // Reading stops at a missing required key.
  bool missing(const char* key)
  {
    format_message(&modules_debug_stream, "WM_STYLE_SET::load_text - %s: missing key \"%s\"\n",
                   file->get_file_name(), key);
    return false;
  }
  void bad_value(const char* key)
  {
    format_message(&modules_debug_stream,
                   "WM_STYLE_SET::load_text - %s: value \"%s\" of \"%s\" ignored\n",
                   file->get_file_name(), buffer, key);
  }
  // A present flag key sets the bit when the low eight bits are non-zero.
  template <typename T> void flag(const char* key, T* word, uint32 bit)
  {
    int32 value = 0;
    if (!text(key))
      return;
    if (!parse_number(buffer, &value)) {
      bad_value(key);
      return;
    }
    if (value & 0xFF)
      *word = (T)(*word | bit);
    else
      *word = (T)(*word & ~bit);
  }

  CONFIG_FILE* file;
  const FOLDER& folder;
  char buffer[CONFIG_VALUE_MAX + 1];
};

class TEXT_WRITER {
public:
  TEXT_WRITER(CONFIG_FILE* file, const FOLDER& folder) : file(file), folder(folder) {}

  bool text(const char* key, const char* value) { return file->write(folder, key, value ? value : ""); }
  bool number(const char* key, int32 value)
  {
    char out[16];
    std::snprintf(out, sizeof(out), "%d", value);
    return text(key, out);
  }
  bool colour_value(const char* key, colour value)
  {
    char out[16];
    std::snprintf(out, sizeof(out), "#%08X", colour_to_argb(value));
    return text(key, out);
  }
  bool flag(const char* key, bool on) { return text(key, on ? "1" : "0"); }

  CONFIG_FILE* file;
  const FOLDER& folder;
};

}  // namespace

void set_style_set_font_lookup(WM_STYLE_FONT_ID_CALLBACK lookup, void* user)
{
  manager_font_lookup = lookup;
  manager_font_user = user;
}

bool WM_STYLE_SET::load_text(CONFIG_FILE* file, WM_STYLE_FONT_ID_CALLBACK font_id_callback,
                             void* user, FOLDER* folder)
{
  if (!file)
    return false;
  TEXT_READER in(file, folder ? *folder : file->folder);

  ssf_flags = 0;
  ssef_flags = 0;
  sssf_flags = WM_STYLE_DEFAULT_SSSF;

  if (in.text("name"))
    set_name(in.buffer);
  if (!in.text("image_filename"))
    return in.missing("image_filename");
  set_image_filename(in.buffer);

  if (!in.text("image_path"))
    return in.missing("image_path");
  if (std::strncmp(in.buffer, "$HERE", 5) == 0) {
    // Relative to the file's folder; an unresolved path leaves the folder at its
    // fall-back, whose alias text is what gets stored.
    if (folder) {
      FOLDER images;
      images.set(in.buffer, false, folder);
      char alias[FOLDER_PATH_SIZE] = {};
      images.get_alias_text(alias, sizeof(alias));
      std::snprintf(image_path, sizeof(image_path), "%s", alias);
    } else {
      std::snprintf(image_path, sizeof(image_path), "%s", "$APP_DATA/config");
    }
  } else {
    std::snprintf(image_path, sizeof(image_path), "%s", in.buffer);
  }
  load_state_images();

  if (!in.number("shading_type", &shading_type))
    return in.missing("shading_type");

  for (const COLOUR_KEY& c : colour_keys) {
    colour value = c.required ? this->*c.field : 0;
    if (!in.colour_value(c.key, &value) && c.required)
      return in.missing(c.key);
    this->*c.field = value;
  }

  int32 value = visible;
  if (!in.number("visible", &value))
    return in.missing("visible");
  visible = (uint8)value;

  value = shading_flags;
  if (!in.number("shading_flags", &value))
    return in.missing("shading_flags");
  shading_flags = (uint16)value;

  value = 0;
  if (in.number("drawing_flags", &value)) {
    ssf_flags = (uint32)value & 0xFFFFu;
    ssef_flags = (uint32)value >> 16;
  }

  value = font_id;
  if (!in.number("font_id", &value))
    return in.missing("font_id");
  font_id = (uint8)value;

  value = font_x_sz;
  if (!in.number("font_x_sz", &value))
    return in.missing("font_x_sz");
  font_x_sz = (int16)value;
  value = font_y_sz;
  if (!in.number("font_y_sz", &value))
    return in.missing("font_y_sz");
  font_y_sz = (int16)value;

  // A font name overrides the number.
  if (in.text("font_name") && in.buffer[0]) {
    if (font_id_callback) {
      font_id = (uint8)font_id_callback(in.buffer, user);
    } else if (manager_font_lookup) {
      int id = manager_font_lookup(in.buffer, manager_font_user);
      font_id = id < 0 ? UNKNOWN_FONT_ID : (uint8)id;
    }
  }

  for (const GAP_KEY& g : gap_keys) {
    value = this->*g.field;
    if (!in.number(g.key, &value))
      return in.missing(g.key);
    this->*g.field = (int16)value;
  }

  for (const FLAG_KEY& f : ssf_keys)
    in.flag(f.key, &ssf_flags, f.bit);
  for (const FLAG_KEY& f : old_ssef_keys)
    in.flag(f.key, &ssef_flags, f.bit);
  for (const FLAG_KEY& f : ssef_keys)
    in.flag(f.key, &ssef_flags, f.bit);
  for (const FLAG_KEY& f : sssf_keys)
    in.flag(f.key, &sssf_flags, f.bit);
  return true;
}

bool WM_STYLE_SET::save_text(CONFIG_FILE* file, WM_STYLE_FONT_NAME_CALLBACK font_name_callback,
                             void* user, FOLDER* folder)
{
  if (!file)
    return false;
  TEXT_WRITER out(file, folder ? *folder : file->folder);

  if (!out.text("name", name) || !out.text("image_filename", image_filename))
    return false;

  // Relative to the file's folder so the skin can move; a path that does not
  // resolve is written as it stands rather than as some fall-back folder.
  char path[FOLDER_PATH_SIZE];
  std::snprintf(path, sizeof(path), "%s", image_path);
  if (folder && image_path[0]) {
    FOLDER images;
    char relative[FOLDER_PATH_SIZE] = {};
    if (images.set(image_path, false, nullptr, false, true) &&
        images.get_relative_text(*folder, relative, sizeof(relative)))
      std::snprintf(path, sizeof(path), "%s", relative);
  }
  if (!out.text("image_path", path) || !out.number("shading_type", shading_type))
    return false;

  for (const COLOUR_KEY& c : colour_keys)
    if (!out.colour_value(c.key, this->*c.field))
      return false;

  if (!out.number("visible", (int8)visible) || !out.number("shading_flags", (int16)shading_flags) ||
      !out.number("font_id", (int8)font_id) || !out.number("font_x_sz", font_x_sz) ||
      !out.number("font_y_sz", font_y_sz))
    return false;

  const char* font_name = font_name_callback ? font_name_callback((int8)font_id, user) : nullptr;
  if (!out.text("font_name", font_name))
    return false;

  for (const GAP_KEY& g : gap_keys)
    if (!out.number(g.key, this->*g.field))
      return false;

  for (const FLAG_KEY& f : ssf_keys)
    if (!out.flag(f.key, (ssf_flags & f.bit) != 0))
      return false;
  for (const FLAG_KEY& f : ssef_keys)
    if (!out.flag(f.key, (ssef_flags & f.bit) != 0))
      return false;
  for (const FLAG_KEY& f : sssf_keys)
    if (!out.flag(f.key, (sssf_flags & f.bit) != 0))
      return false;
  return true;
}
