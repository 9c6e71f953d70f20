// WM_PROGRESS_BAR: how far a piece of work has got. A bar filled in
// proportion to value / max_value, horizontally or from the bottom up, with a
// percentage (or a custom text) and an optional title at its left, drawn from
// colours or from four image sets (background, empty, full, alt).
//
// Long work runs on the application thread while no frame is drawn, so each
// setter can draw the bar at once and present it; such immediate updates also
// let the operating system's events through about once a second.
//
// WM_PROGRESS_BAR_DIALOG: a WM_DIALOG with a message line and two bars (the
// second hidden); the application's modal progress dialog is built on it.
#pragma once

#include "ibox.h"
#include "ruft_types.h"
#include "wm/wm_dialog.h"
#include "wm/wm_screen_object.h"
#include "wm/wm_style_set.h"

class WM_SCRIPT;

// WM_PROGRESS_BAR::flags.
enum : uint16 {
  WM_PB_NO_BORDER = 1u << 0,        // from a clear ssf_draw_border
  WM_PB_DONT_STRETCH = 1u << 1,     // ssf_dont_resize_image
  WM_PB_ONLY_BAR = 1u << 2,         // ssef_pb_only_draw_bar
  WM_PB_VERTICAL = 1u << 3,         // ssef_pb_vertical
  WM_PB_NO_SHADING = 1u << 4,       // ssef_pb_no_shading
  WM_PB_TEXT_ON_BAR = 1u << 5,      // ssef_pb_position_text_on_bar
  WM_PB_ALT_PERCENTAGE = 1u << 6,   // ssef_pb_draw_alt_percentage
  WM_PB_TEXT_TOP = 1u << 7,         // ssf_top_align_text
  WM_PB_TEXT_BOTTOM = 1u << 8,      // ssf_bottom_align_text
  WM_PB_TEXT_LEFT = 1u << 9,        // ssf_left_justify_text
  WM_PB_TEXT_RIGHT = 1u << 10,      // ssf_right_justify_text
};

// Bar flags from a style's ssf_flags and ssef_flags.
uint16 wm_progress_bar_flags_from_style(uint32 ssf_flags, uint32 ssef_flags);

class WM_PROGRESS_BAR : public WM_SCREEN_OBJECT {
public:
  // Style form (null = a default style set).
  WM_PROGRESS_BAR(int16 x, int16 y, int16 width, int16 height, const char* title, int32 max_value,
                  WM_STYLE_SET* style);
  // Colour form: default font, spacings 0.
  WM_PROGRESS_BAR(int16 x, int16 y, int16 width, int16 height, const char* title, int32 max_value,
                  const uint32* background, const uint32* text_colour, const uint32* bar_colour, uint16 flags,
                  bool visible, int16 gap_left, int16 gap_right, int16 gap_top, int16 gap_bottom);
  // Frees both texts and releases the four image sets.
  ~WM_PROGRESS_BAR() override;

  int animate(bool popups) override;   // 5: scroll_texture, then the base
  bool is_focusable() override;        // 16: false
  void render() override;              // 25

  // Position and size as given (not corners). Font 255 / sizes -1 take the
  // screen image's current font; gaps of -1 derive from the font.
  void setup(int16 x, int16 y, int16 width, int16 height, const char* title, int32 max_value,
             const uint32* background, const uint32* text_colour, const uint32* bar_colour, uint16 flags,
             uint8 font_id, int16 font_x, int16 font_y, int16 gap_left, int16 gap_right, int16 gap_top,
             int16 gap_bottom, int16 x_spacing, int16 y_spacing);
  // Shares the style's bg/empty/full/alt sets when the style's images are
  // loaded; else loads "<name>_bg" ... from the folder; answers has_images().
  bool load_images(const char* folder, const char* base_name, WM_STYLE_SET* style);
  bool has_images() const;

  // Kept only within 0..max_value; the update runs in any case.
  void set_value(int32 new_value, bool immediate);
  // Null = show the percentage again.
  void set_text(const char* text, bool immediate);
  void set_alt_text_colour(const uint32* value, bool immediate);
  // Presents pending work: scroll_texture, and process_os_events once per
  // wall-clock second over all bars.
  void step();
  void scroll_texture();

  // The percentage texts the bar shows ("%ld%%"); alt is "" when max is 0.
  void get_percent_texts(char* main_text, int main_size, char* alt_text, int alt_size) const;

  // --- fields, in declared order ---
  char* title = nullptr;         // owned (new[]); always null for vertical bars
  char* custom_text = nullptr;   // owned (new[])
  int32 max_value = 0;
  int32 value = 0;
  ::colour bg_colour = 0, title_colour = 0, bar_colour = 0, text_colour = 0, rest_colour = 0,
           alt_text_colour = 0;
  uint8 font_id = 255;
  int16 font_x_size = -1, font_y_size = -1;
  int16 gap_left = 0, gap_right = 0, gap_top = 0, gap_bottom = 0;
  int16 x_spacing = 0, y_spacing = 0;
  uint16 flags = 0;
  // shading_type (6 after set-up) lives in the base.
  int16 scroll_speed_x = 0, scroll_speed_y = 0;   // ms per pixel, sign = direction
  uint32 scroll_x_time = 0, scroll_y_time = 0;
  int16 scroll_period = 300;
  IBOX background_images;
  IBOX empty_images;
  IBOX full_images;
  IBOX alt_images;

private:
  void update(bool immediate);
  void render_text(int16 ax, int16 ay, int16 aw, int16 ah, int16 inset, int32 filled, int32 split);
};

// Second of the millisecond clock (get_time_msec / 1000) of the last
// process_os_events run by a bar's step.
extern int64 wm_progress_bar_last_event_second;

class WM_PROGRESS_BAR_DIALOG : public WM_DIALOG {
public:
  // The dialog part: the application passes its title and styles here, then
  // calls setup.
  WM_PROGRESS_BAR_DIALOG(int16 x, int16 y, int16 width, int16 height, const char* title,
                         WM_STYLE_SET* frame_style, WM_STYLE_SET* title_style, WM_STYLE_SET* body_style,
                         const WM_DIALOG_ANIMATION* animation);
  // With immediate the dialog is presented once more (visible) first.
  ~WM_PROGRESS_BAR_DIALOG() override;

  void set_title(const char* text) override;   // 28

  // Builds the message line and the two bars. bar_colour is used without a bar style.
  void setup(const char* message, int32 max, const uint32* bar_colour, bool immediate, WM_STYLE_SET* bar_style,
             WM_STYLE_SET* second_bar_style, bool wrap_message);
  // Nothing when the current bar already has the value.
  void set_value(int32 new_value, bool immediate_update);
  void set_text(const char* text, bool immediate_update);
  void set_message(const char* text, bool immediate_update);
  // Clip to the dialog, draw it now and present it.
  void draw_now();

  // --- fields, in declared order ---
  // Every change is drawn and presented at once. (Hides WM_DIALOG::immediate,
  // the dialog's own "close without animation" flag.)
  bool immediate = false;
  WM_SCRIPT* message_label = nullptr;
  WM_PROGRESS_BAR* first_bar = nullptr;
  WM_PROGRESS_BAR* second_bar = nullptr;
  WM_PROGRESS_BAR* current_bar = nullptr;
};
