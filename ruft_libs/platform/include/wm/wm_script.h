// WM_SCRIPT: the window manager's text label. One text in one font, with an
// optional background (plain, gradient, darkened, greyed, blurred, rounded),
// an optional style-set frame, an optional icon beside or around the text,
// optional state images that replace background and frame, and a flashing
// mode that alternates the text with a second one.
//
// Placed by inclusive corners; a right edge left of the left edge (or a bottom
// above the top) sizes that side from the text. Never takes the focus.
#pragma once

#include "ibox.h"
#include "image.h"
#include "parameter.h"
#include "ruft_string.h"
#include "ruft_types.h"
#include "wm/wm_screen_object.h"
#include "wm/wm_style_set.h"

class WM_SCRIPT;

// Told when the pointer enters (inside true) or leaves the label.
typedef void (*WM_SCRIPT_HOVER_CALLBACK)(WM_SCRIPT* label, bool inside, void* data1, void* data2);

// Label flags (WM_SCRIPT::flags).
enum : uint32 {
  WM_SCRIPT_SUNKEN_FRAME = 1u << 0,
  WM_SCRIPT_RAISED_FRAME = 1u << 1,
  WM_SCRIPT_LEFT_JUSTIFY = 1u << 2,
  WM_SCRIPT_RIGHT_JUSTIFY = 1u << 3,
  WM_SCRIPT_TOP_ALIGN = 1u << 4,
  WM_SCRIPT_BOTTOM_ALIGN = 1u << 5,
  WM_SCRIPT_DARKENED_BACKGROUND = 1u << 6,
  WM_SCRIPT_HFADING = 1u << 7,
  WM_SCRIPT_VFADING = 1u << 8,
  WM_SCRIPT_TEXT_COLOUR_OUTLINE = 1u << 9,
  WM_SCRIPT_SHADOW_TEXT = 1u << 10,
  WM_SCRIPT_INSET_TEXT = 1u << 11,
  WM_SCRIPT_CHISELED_TEXT = 1u << 12,
  WM_SCRIPT_ICON_LEFT = 1u << 13,
  WM_SCRIPT_ICON_RIGHT = 1u << 14,
  WM_SCRIPT_ICON_TOP = 1u << 15,
  WM_SCRIPT_ICON_BOTTOM = 1u << 16,
  WM_SCRIPT_ICON_ATTACH = 1u << 17,
  WM_SCRIPT_WRAP_TEXT = 1u << 18,
  WM_SCRIPT_DONT_RESIZE_IMAGE = 1u << 19,
  WM_SCRIPT_REFLECT_TEXT = 1u << 20,
  WM_SCRIPT_BLURRED_BACKGROUND = 1u << 21,
  WM_SCRIPT_ICON_SCALE_TO_HEIGHT = 1u << 22,
  WM_SCRIPT_GREYED_BACKGROUND = 1u << 23,
  WM_SCRIPT_HIT_WHOLE_RECT = 1u << 24,   // hit test ignores the state image's transparency
  WM_SCRIPT_ICON_IN_XGAP = 1u << 30,
  WM_SCRIPT_ICON_IN_YGAP = 1u << 31,
};

// Label flags from a style's ssf_flags.
uint32 wm_script_flags_from_style(uint32 ssf_flags);

class WM_SCRIPT : public WM_SCREEN_OBJECT {
public:
  // Style form: look, font, gaps and state images from the style (null = defaults).
  WM_SCRIPT(int16 left, int16 top, int16 right, int16 bottom, WM_STYLE_SET* style, const char* text);
  // Plain form: sized to its text, no gaps, no background, no frame.
  WM_SCRIPT(int16 x, int16 y, const char* text, const ::colour* fg, const ::colour* bg, bool visible);
  // Explicit-flags form: flags stored as given, background on, default gaps.
  WM_SCRIPT(int16 left, int16 top, int16 right, int16 bottom, const char* text, int8 font_id,
            int16 font_x_size, int16 font_y_size, const ::colour* fg, const ::colour* bg, bool visible,
            uint32 flags);
  ~WM_SCRIPT() override;

  int monitor() override;                               // 4
  int animate(bool popups) override;                    // 5
  bool contains_point(int16 px, int16 py) override;     // 6
  bool is_focusable() override;                         // 16: never
  void render() override;                               // 25
  // Slot 27. grow_width widens (never narrows) the label to the new text,
  // measured in the back buffer's current font, plus one.
  virtual void set_text(const char* text, bool grow_width = false);

  // Geometry and defaults shared by the constructors.
  void setup(int16 left, int16 top, int16 right, int16 bottom, const char* text, uint8 font, int16 font_x,
             int16 font_y, const ::colour* fg, const ::colour* bg, int16 gap_l, int16 gap_r, int16 gap_t,
             int16 gap_b, int16 spacing_x, int16 spacing_y);

  // True when up_images ends up loaded.
  bool load_state_images(const char* folder, const char* name, WM_STYLE_SET* style, bool copy);
  bool reload_state_images();
  void release_state_images();
  void trialpha_state_images(const ::colour* c1, const ::colour* c2, const ::colour* c3, bool keep_alpha);

  // The current text: the flash text in the on phase, else the text; null
  // when that parameter does not hold a string.
  const char* get_shown_text() const;

  // Size a label of the style needs for a text, without building one.
  static void get_style_padding_x(const WM_STYLE_SET* style, int16* out);
  static void get_size_for_text(const WM_STYLE_SET* style, const char* text, int16* out_width,
                                int16* out_height);

  // --- fields, in declaration order ---
  PARAMETER text;
  PARAMETER flash_text;
  bool flash_on = false;
  ::colour fg_colour = 0;
  ::colour underline_colour = 0;
  ::colour bg_colour = 0;
  ::colour fading_colour = 0;
  ::colour flashing_colour = 0;
  ::colour flashing_text_colour = 0;
  bool draw_background = true;
  uint8 font_id = 255;
  int16 font_x_size = -1, font_y_size = -1;
  int16 gap_left = 0, gap_right = 0, gap_top = 0, gap_bottom = 0;
  int16 x_spacing = 0, y_spacing = 0;
  uint32 flags = 0;
  uint16 shading_flags = 15;
  bool enabled = true;
  uint8 flash_mask = 0x20;
  WM_SCREEN_OBJECT* owner = nullptr;
  WM_SCRIPT_HOVER_CALLBACK hover_callback = nullptr;
  void* hover_data1 = nullptr;
  void* hover_data2 = nullptr;
  bool hover_state = false;
  IMAGE icon;
  IBOX up_images;
  IBOX flashing_images;
  WM_STYLE_SET own_style;
  bool has_own_style = false;
  RUFT_STRING image_folder;
  RUFT_STRING image_name;

private:
  void init_fields(const char* initial_text);
};
