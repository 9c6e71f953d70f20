// WM_STYLE_SET: the complete look of one kind of widget — frame kind and
// edges, fifteen state colours, font, border and cell gaps, a few widget
// sizes, three words of behaviour flags and up to 34 boxes of state images.
//
// Widgets copy a style set into themselves (copy_from, or the copy
// constructor) and draw from the copy. A style set is stored in two forms:
// the binary record (get_from_data_device / put_to_data_device, version 9)
// and the key/value text file ".ss" (load_text / save_text).
//
// Colours are held in memory form (red in bits 0-7); the binary record and the
// text form write them as 0xAARRGGBB. Alpha 0 means "no colour".
//
// Application thread only; nothing here takes a lock.
#pragma once

#include "data_device.h"
#include "ruft_types.h"

class CONFIG_FILE;
class FOLDER;
class IBOX;
class IMAGE;

constexpr int WM_STYLE_IMAGE_PATH_SIZE = 2048;   // bytes of image_path, terminator included
constexpr int WM_STYLE_STATE_IMAGE_COUNT = 34;
constexpr int WM_STYLE_IMAGE_NAME_MAX = 255;     // characters of a composed state image name
constexpr int32 WM_STYLE_SET_VERSION = 9;        // version of the binary record written

// Drawing and text flags (ssf_flags); the names are also the text-file keys.
enum : uint32 {
  ssf_draw_border = 1u << 0,
  ssf_indent_border = 1u << 1,
  ssf_outstanding_border = 1u << 2,
  ssf_hfading = 1u << 3,
  ssf_vfading = 1u << 4,
  ssf_darkened_background = 1u << 5,
  ssf_left_justify_text = 1u << 6,
  ssf_right_justify_text = 1u << 7,
  ssf_use_text_colour_for_outline = 1u << 8,
  ssf_shadow_text = 1u << 9,
  ssf_inset_text = 1u << 10,
  ssf_chiseled_text = 1u << 11,
  ssf_disabled = 1u << 12,
  ssf_icon_left = 1u << 13,
  ssf_icon_right = 1u << 14,
  ssf_icon_top = 1u << 15,
  ssf_icon_bottom = 1u << 16,
  ssf_icon_attach_to_text = 1u << 17,
  ssf_wrap_text = 1u << 18,
  ssf_dont_resize_image = 1u << 19,
  ssf_top_align_text = 1u << 20,
  ssf_bottom_align_text = 1u << 21,
  ssf_reflect_text = 1u << 22,
  ssf_blured_background = 1u << 23,
  ssf_icon_scale_to_height = 1u << 24,
  ssf_greyed_background = 1u << 25,
  ssf_icon_position_in_xgap = 1u << 26,
  ssf_icon_position_in_ygap = 1u << 27,
};

// Widget-specific extended flags (ssef_flags).
enum : uint32 {
  ssef_invert_vfading_on_press = 1u << 0,
  ssef_indent_when_active = 1u << 1,
  ssef_left_arrow = 1u << 2,
  ssef_right_arrow = 1u << 3,
  ssef_up_arrow = 1u << 4,
  ssef_down_arrow = 1u << 5,
  ssef_auto_depress = 1u << 6,
  ssef_auto_actiavte = 1u << 7,
  ssef_dont_mask_click = 1u << 8,
  ssef_sb_horizontal = 1u << 9,
  ssef_sb_with_buttons = 1u << 10,
  ssef_te_password = 1u << 11,
  ssef_grid_fix_top_row = 1u << 12,
  ssef_grid_two_tone = 1u << 13,
  ssef_grid_type_lines = 1u << 14,
  ssef_grid_type_cells = 1u << 15,
  ssef_grid_scroll_by_line = 1u << 16,
  ssef_grid_no_scrollbar = 1u << 17,
  ssef_grid_only_draw_used_lines = 1u << 18,
  ssef_pb_only_draw_bar = 1u << 19,
  ssef_pb_vertical = 1u << 20,
  ssef_pb_no_shading = 1u << 21,
  ssef_pb_position_text_on_bar = 1u << 22,
  ssef_pb_draw_alt_percentage = 1u << 23,
  ssef_fm_hide_scrolling_arrows = 1u << 24,
  ssef_grid_dont_shorten_scrollbar = 1u << 25,
  ssef_grid_dont_pad_odd_space = 1u << 26,
  ssef_grid_underline_y_spacing = 1u << 27,
  ssef_normal_disabled_text = 1u << 28,
  ssef_use_highlight_ibox_for_focus = 1u << 29,
  ssef_grid_dont_scroll = 1u << 30,
};

// Retain flags (sssf_flags).
enum : uint8 {
  sssf_retain_width = 1u << 0,
  sssf_retain_left_border = 1u << 1,
  sssf_retain_right_border = 1u << 2,
  sssf_retain_x_font_size = 1u << 3,
  sssf_retain_height = 1u << 4,
  sssf_retain_top_border = 1u << 5,
  sssf_retain_bottom_border = 1u << 6,
  sssf_retain_y_font_size = 1u << 7,
};

constexpr uint32 WM_STYLE_DEFAULT_SSF = ssf_draw_border | ssf_outstanding_border;  // 5
constexpr uint8 WM_STYLE_DEFAULT_SSSF = 0xEE;

// Frame edges and corners (shading_flags), plus the sunken bit widgets add.
enum : uint16 {
  WM_SHADE_TOP = 0x0001,
  WM_SHADE_BOTTOM = 0x0002,
  WM_SHADE_LEFT = 0x0004,
  WM_SHADE_RIGHT = 0x0008,
  WM_SHADE_EDGES = 0x000F,
  WM_SHADE_ROUND_TOP_LEFT = 0x0010,
  WM_SHADE_ROUND_TOP_RIGHT = 0x0020,
  WM_SHADE_ROUND_BOTTOM_LEFT = 0x0040,
  WM_SHADE_ROUND_BOTTOM_RIGHT = 0x0080,
  WM_SHADE_CORNERS = 0x00F0,
  WM_SHADE_SUNKEN = 0x8000,
};

// State image slots (state_images[]); each loads "<image_filename><suffix>".
enum : int {
  WM_SSI_PLAIN = 0,             // image_filename itself
  WM_SSI_UP = 1,
  WM_SSI_DOWN = 2,
  WM_SSI_DISABLED = 3,
  WM_SSI_OVER = 4,
  WM_SSI_ACTIVE_UP = 5,
  WM_SSI_ACTIVE_DOWN = 6,
  WM_SSI_ACTIVE_DISABLED = 7,
  WM_SSI_ACTIVE_OVER = 8,
  WM_SSI_ACTIVE_HIGHLIGHTED = 9,
  WM_SSI_HIGHLIGHTED = 10,
  WM_SSI_OVER_HIGHLIGHTED = 11,
  WM_SSI_ALTERNATE = 12,        // "_alternate", else "_alt"
  WM_SSI_Y_SPACING = 13,
  WM_SSI_FLASHING = 14,
  WM_SSI_DRAGGING = 15,
  WM_SSI_BG = 16,
  WM_SSI_EMPTY = 17,
  WM_SSI_FULL = 18,
  WM_SSI_BAR = 19,
  WM_SSI_BAR_DISABLED = 20,
  WM_SSI_BAR_OVER = 21,
  WM_SSI_SLIDER_UP = 22,
  WM_SSI_SLIDER_DOWN = 23,
  WM_SSI_SLIDER_DISABLED = 24,
  WM_SSI_SLIDER_OVER = 25,
  WM_SSI_LESS_UP = 26,
  WM_SSI_LESS_DOWN = 27,
  WM_SSI_LESS_DISABLED = 28,
  WM_SSI_LESS_OVER = 29,
  WM_SSI_MORE_UP = 30,
  WM_SSI_MORE_DOWN = 31,
  WM_SSI_MORE_DISABLED = 32,
  WM_SSI_MORE_OVER = 33,
};

// Font callbacks of the text form: a font name to an id (low 8 bits used; -1
// for an unknown name), and an id (255 passed as -1) to a name or null.
typedef int (*WM_STYLE_FONT_ID_CALLBACK)(const char* font_name, void* user);
typedef const char* (*WM_STYLE_FONT_NAME_CALLBACK)(int font_id, void* user);

class WM_STYLE_SET : public DATA_DEVICE_CLIENT {
public:
  WM_STYLE_SET();
  // Copies through copy_from (own texts, own boxes sharing cached images).
  WM_STYLE_SET(const WM_STYLE_SET& other);
  WM_STYLE_SET& operator=(const WM_STYLE_SET& other);
  ~WM_STYLE_SET() override;

  // Binary record, version 9 written; every version read (above 9 as 9).
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;

  void set_defaults();
  // Frees every state image box; does nothing once the window manager has shut down.
  void release_images();
  // Null or empty leaves no text.
  void set_image_filename(const char* text);
  void set_name(const char* text);
  // Returns this.
  WM_STYLE_SET* copy_from(const WM_STYLE_SET* other);

  // Loads the state image boxes from image_path (needs image_filename).
  void load_state_images();
  // Loads every slot that holds a loaded box again from its file.
  void reload_state_images();
  bool images_loaded() const { return state_images_loaded != 0; }
  // Composes the image name of a slot into out (at least
  // WM_STYLE_IMAGE_NAME_MAX + 1 bytes); alternate picks "_alt" for slot 12.
  // False without image_filename, for a bad slot or when the name is too long.
  bool get_state_image_name(int slot, bool alternate, char* out) const;

  // Width of text in the style's font (the target's current font for 255 / -1); 0 for null text.
  int16 get_text_width(IMAGE* target, const char* text) const;
  // Left + right (top + bottom) gaps, -1 gaps replaced by the shading type's border width.
  int16 get_border_width_x() const;
  int16 get_border_width_y() const;
  // 8-bit text style for IMAGE text drawing (shadow, inset, chisel, alignment, reflect).
  int16 get_text_flags() const;

  // The ".ss" text form. load_text: folder null = the file's own folder.
  bool load_text(CONFIG_FILE* file, WM_STYLE_FONT_ID_CALLBACK font_id_callback, void* user,
                 FOLDER* folder);
  bool save_text(CONFIG_FILE* file, WM_STYLE_FONT_NAME_CALLBACK font_name_callback, void* user,
                 FOLDER* folder);

  // Fields, in record order.
  char image_path[WM_STYLE_IMAGE_PATH_SIZE];
  int32 shading_type;
  colour fg_colour;
  colour bg_colour;
  colour fading_colour;
  colour highlight_colour;
  colour highlight_text_colour;
  colour active_colour;
  colour active_text_colour;
  colour shading_base_colour;
  colour mouse_over_colour;
  colour mouse_over_text_colour;
  colour flashing_colour;
  colour flashing_text_colour;
  colour disabled_colour;
  colour disabled_text_colour;
  colour underline_colour;
  uint8 visible;
  uint32 ssf_flags;
  uint32 ssef_flags;
  uint8 sssf_flags;
  uint16 shading_flags;
  uint8 font_id;
  int16 font_x_sz, font_y_sz;
  int16 border_left_gap, border_right_gap, border_top_gap, border_bottom_gap;
  int16 cell_left_gap, cell_right_gap, cell_top_gap, cell_bottom_gap;
  int16 x_spacing, y_spacing;
  int16 scrollbar_button_width;
  int16 scrollbar_slider_width;
  int16 grid_scrollbar_width;
  int16 grid_two_tone_value;
  IBOX* state_images[WM_STYLE_STATE_IMAGE_COUNT];
  char* image_filename;   // owned (new[]), null = none
  char* name;             // owned (new[]), null = none
  uint8 state_images_loaded;
};

// The suffix of a state image slot ("" for slot 0, "_alternate" for 12), null out of range.
const char* wm_style_image_suffix(int slot);

// Load flags that every state image load passes to the image cache: 1 at
// start; the page tool manager sets 8 after loading a file that carried the cache.
extern uint8 ibox_load_mode;

// The three process-wide default dialog style sets (stand-ins for a null style).
extern WM_STYLE_SET default_dialog_frame_style;
extern WM_STYLE_SET default_dialog_title_style;
extern WM_STYLE_SET default_dialog_body_style;
// Set by the first init_dialog_default_styles; clearing it (with set_defaults on
// the three sets) lets the next call set them up again.
extern bool dialog_default_styles_done;
void init_dialog_default_styles();

// Readers matching the counted-string and colour writers of saved records.
// read_counted_string: *out gets a new[] text, or null for count 0 and on failure.
bool read_counted_string(DATA_DEVICE* device, char** out);
// 0xAARRGGBB on the device to the memory form; *out unchanged on failure.
bool read_colour(DATA_DEVICE* device, colour* out);

// Font lookup of the loaded page tool manager, used by load_text when no font
// callback is given: answers the font id of a name or -1. The manager installs
// it while it is loaded and removes it (null) when it goes.
void set_style_set_font_lookup(WM_STYLE_FONT_ID_CALLBACK lookup, void* user);
