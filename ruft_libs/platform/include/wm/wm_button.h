// WM_BUTTON: the clickable screen object of the window manager, and the base
// of menus, list boxes, check-box parts, floating-menu entries, keyboard keys
// and grid cell buttons.
//
// Once per frame monitor turns the shared input state into button events
// (press, release over the button, auto-repeat, release after leaving,
// hover presses, Return for the focused or default button, a hot key, drags
// of the button itself, mouse-over notices), runs the tooltip and asks for a
// pointer shape. render paints the button from colours or from up to twelve
// state image sets, then its icon, caption, active mark and arrows.
//
// Placed by inclusive corners; a right edge left of the left edge (or a bottom
// above the top) sizes that side from the caption.
#pragma once

#include "ibox.h"
#include "image.h"
#include "parameter.h"
#include "ruft_string.h"
#include "ruft_types.h"
#include "wm/wm_screen_object.h"
#include "wm/wm_style_set.h"

class WM_BUTTON;
class WM_SCRIPT;

// Replaces the hit test of monitor.
typedef bool (*WM_BUTTON_HIT_CALLBACK)(WM_BUTTON* button, int16 x, int16 y, void* data1, void* data2);
// Supplies the base state (the active state) every frame.
typedef uint8 (*WM_BUTTON_STATE_CALLBACK)(WM_BUTTON* button, void* data);
// Told when the pointer enters (over true) or leaves the button.
typedef void (*WM_BUTTON_OVER_CALLBACK)(WM_BUTTON* button, bool over, void* data1, void* data2);
// Drag events (WM_DRAG_*); target is the object under the pointer (or null).
typedef int (*WM_BUTTON_DRAG_CALLBACK)(WM_BUTTON* button, WM_SCREEN_OBJECT* target, int16 x, int16 y,
                                       int event, void* data1, void* data2);

// Button events (event_mask).
enum : uint8 {
  WM_EVENT_PRESS = 1,
  WM_EVENT_RELEASE = 2,          // released over the button
  WM_EVENT_REPEAT = 4,           // auto-repeat while held
  WM_EVENT_RELEASE_OUTSIDE = 8,  // released after the pointer left the button
};

// Drag events (drag_event_mask).
enum : uint8 {
  WM_DRAG_STARTED = 1,
  WM_DRAG_DROPPED_IN_PLACE = 2,
  WM_DRAG_DROPPED_ON_OTHER = 4,
  WM_DRAG_DROPPED_ON_SELF = 8,
};

// Trigger modes.
enum : int32 { WM_TRIGGER_NORMAL = 0, WM_TRIGGER_AUTO_DEPRESS = 1, WM_TRIGGER_AUTO_ACTIVATE = 2 };

// Button flags (WM_BUTTON::flags).
enum : uint32 {
  WM_BUTTON_LEFT_JUSTIFY = 1u << 0,
  WM_BUTTON_RIGHT_JUSTIFY = 1u << 1,
  WM_BUTTON_TOP_ALIGN = 1u << 2,
  WM_BUTTON_BOTTOM_ALIGN = 1u << 3,
  WM_BUTTON_LEFT_ARROW = 1u << 4,
  WM_BUTTON_RIGHT_ARROW = 1u << 5,
  WM_BUTTON_UP_ARROW = 1u << 6,
  WM_BUTTON_DOWN_ARROW = 1u << 7,
  WM_BUTTON_DARKENED_BACKGROUND = 1u << 8,
  WM_BUTTON_FIXED_FRAME = 1u << 9,
  WM_BUTTON_HFADING = 1u << 10,
  WM_BUTTON_VFADING = 1u << 11,
  WM_BUTTON_INVERT_VFADING = 1u << 12,
  WM_BUTTON_TEXT_COLOUR_OUTLINE = 1u << 13,
  WM_BUTTON_SHADOW_TEXT = 1u << 14,
  WM_BUTTON_INSET_TEXT = 1u << 15,
  WM_BUTTON_CHISELED_TEXT = 1u << 16,
  WM_BUTTON_ICON_LEFT = 1u << 17,
  WM_BUTTON_ICON_RIGHT = 1u << 18,
  WM_BUTTON_ICON_TOP = 1u << 19,
  WM_BUTTON_ICON_BOTTOM = 1u << 20,
  WM_BUTTON_ICON_ATTACH = 1u << 21,
  WM_BUTTON_WRAP_TEXT = 1u << 22,
  WM_BUTTON_DONT_RESIZE_IMAGE = 1u << 23,
  WM_BUTTON_DONT_MASK_CLICK = 1u << 24,
  WM_BUTTON_REFLECT_TEXT = 1u << 25,
  WM_BUTTON_BLURRED_BACKGROUND = 1u << 26,
  WM_BUTTON_HIGHLIGHT_FOR_FOCUS = 1u << 27,
  WM_BUTTON_ICON_SCALE_TO_HEIGHT = 1u << 28,
  WM_BUTTON_GREYED_BACKGROUND = 1u << 29,
  WM_BUTTON_ICON_IN_XGAP = 1u << 30,
  WM_BUTTON_ICON_IN_YGAP = 1u << 31,
};

// State image sets (WM_BUTTON::state_images) and state indices of render.
enum : int {
  WM_BUTTON_UP = 0,
  WM_BUTTON_DOWN = 1,
  WM_BUTTON_DISABLED = 2,
  WM_BUTTON_OVER = 3,
  WM_BUTTON_ACTIVE_UP = 4,
  WM_BUTTON_ACTIVE_DOWN = 5,
  WM_BUTTON_ACTIVE_DISABLED = 6,
  WM_BUTTON_ACTIVE_OVER = 7,
  WM_BUTTON_HIGHLIGHTED = 8,
  WM_BUTTON_ACTIVE_HIGHLIGHTED = 9,
  WM_BUTTON_FLASHING = 10,
  WM_BUTTON_DRAGGING = 11,
  WM_BUTTON_STATE_COUNT = 12,
};

// Program-wide timing of the auto-repeat.
constexpr uint32 WM_BUTTON_REPEAT_DELAY = 300;     // ms before the first repeat
constexpr uint32 WM_BUTTON_REPEAT_INTERVAL = 30;   // ms between repeats

// Button flags from a style's ssf_flags and ssef_flags.
uint32 wm_button_flags_from_style(uint32 ssf_flags, uint32 ssef_flags);

class WM_BUTTON : public WM_SCREEN_OBJECT {
public:
  // Style form (style null = a default style set).
  WM_BUTTON(int16 left, int16 top, int16 right, int16 bottom, WM_STYLE_SET* style, const char* title,
            const char* tooltip, WM_CALLBACK callback, void* data1, void* data2, uint8 event_mask);
  // Colour form: the background is also the active and highlight colour;
  // font and gaps take their defaults.
  WM_BUTTON(int16 left, int16 top, int16 right, int16 bottom, const ::colour* background,
            const ::colour* text_colour, const char* title, int trigger_mode, uint32 flags,
            int16 shading_flags, WM_CALLBACK callback, void* data1, void* data2, bool visible,
            uint8 event_mask);
  // Colour form with an explicit font.
  WM_BUTTON(int16 left, int16 top, int16 right, int16 bottom, const ::colour* background,
            const ::colour* text_colour, const char* title, int8 font_id, int16 font_x_size,
            int16 font_y_size, int trigger_mode, uint32 flags, int16 shading_flags, WM_CALLBACK callback,
            void* data1, void* data2, bool visible, uint8 event_mask);
  ~WM_BUTTON() override;

  // --- virtual operations ---
  void hide(bool popups, bool children) override;       // 3
  int monitor() override;                               // 4
  int animate(bool popups) override;                    // 5
  bool contains_point(int16 px, int16 py) override;     // 6
  bool is_focusable() override;                         // 16
  void render() override;                               // 25
  virtual void redraw();                                // 27: shows the button (without children)
  virtual void set_hot_key(int key_code);               // 28: -1 = none

  // --- operations ---
  void setup(int16 left, int16 top, int16 right, int16 bottom, const char* title, const ::colour* bg,
             const ::colour* active, const ::colour* highlight, int trigger, uint8 font, int16 font_x,
             int16 font_y, int16 gap_l, int16 gap_r, int16 gap_t, int16 gap_b, int16 spacing_x,
             int16 spacing_y, uint8 events);
  // Null: false, title kept. grow widens the button to the caption.
  bool set_title(const char* text, bool grow = false);
  const char* get_title() const { return title ? title : ""; }
  // Null or empty removes the tooltip.
  void set_tooltip(const char* text);
  // True when up and down end up loaded.
  bool load_state_images(const char* folder, const char* name, WM_STYLE_SET* style, bool copy);
  bool has_state_images() const;
  void release_state_images();
  bool reload_state_images();
  // mask bits: 0 up, 1 down, 2 disabled, 3 over, 4 active_up, 5 active_down,
  // 6 active_disabled, 7 active_over, 8 highlighted, 9 flashing, 10 dragging,
  // 11 active_highlighted.
  void trialpha_state_images(const ::colour* colour1, const ::colour* colour2, const ::colour* colour3,
                             bool keep_alpha, uint16 mask);
  void set_colours(const ::colour* background, const ::colour* text_colour, const ::colour* third,
                   bool trialpha);

  // Render helpers (also used by classes built on the button).
  bool is_hovered() const;
  bool is_marked() const { return state != 0 && active_mark[0] != 0; }
  ::colour get_background_colour() const;
  ::colour get_text_colour() const;

  // --- fields ---
  // Text and font
  char* title = nullptr;  // owned (new[])
  uint8 font_id = 255;
  int16 font_x_size = -1, font_y_size = -1;
  int16 gap_left = 0, gap_right = 0, gap_top = 0, gap_bottom = 0;
  int16 x_spacing = 0, y_spacing = 0;
  char active_mark[2] = {0, 0};
  // Colours
  ::colour bg_colour = 0, active_colour = 0, active_text_colour = 0, highlight_colour = 0;
  ::colour fg_colour = 0, highlight_text_colour = 0, fading_colour = 0;
  ::colour mouse_over_colour = 0, mouse_over_text_colour = 0;
  ::colour flashing_colour = 0, flashing_text_colour = 0;
  ::colour disabled_colour = 0, disabled_text_colour = 0, underline_colour = 0;
  // State bytes
  bool pressed = false;
  int8 was_down = -1;
  bool was_right_down = false;
  bool armed = false;
  bool slide_press = false;
  bool enabled = true;
  bool mouse_over = false;
  bool notify_over_on_delete = false;
  int32 trigger_mode = WM_TRIGGER_NORMAL;
  uint8 event_mask = 0;
  bool in_release_event = false;
  bool is_default = false;
  bool return_down = false, return_seen = false, hot_key_down = false, hot_key_seen = false;
  int32 hot_key = -1;
  bool key_override_active = false, key_override_down = false;
  bool normal_disabled_text = false;
  int16 state_index = 0;
  uint32 flags = 0;
  uint16 shading_flags = 15;
  bool indent_when_active = false;
  // Flashing
  PARAMETER flash_text;
  bool flash_on = false;
  uint8 flash_mask = 0x20;
  // Repeat and drag
  uint32 press_time = 0;
  bool repeating = false;
  bool right_button_drags = true;
  int16 drag_x = -1, drag_y = -1, drag_offset_x = 0, drag_offset_y = 0;
  bool drag_started = false;
  bool keep_before_drag = false;  // keep flag to restore when the drag listing ends
  WM_BUTTON_DRAG_CALLBACK drag_callback = nullptr;
  void* drag_data1 = nullptr;
  void* drag_data2 = nullptr;
  uint8 drag_event_mask = 0;
  // Other callbacks
  WM_BUTTON_HIT_CALLBACK hit_callback = nullptr;
  void* hit_data1 = nullptr;
  void* hit_data2 = nullptr;
  WM_BUTTON_STATE_CALLBACK state_callback = nullptr;
  void* state_data = nullptr;
  WM_BUTTON_OVER_CALLBACK over_callback = nullptr;
  void* over_data1 = nullptr;
  void* over_data2 = nullptr;
  // Tooltip
  WM_SCRIPT* tooltip = nullptr;
  uint32 tooltip_time = 0;
  uint32 tooltip_delay = 1000;
  int16 tooltip_anchor_x = -1, tooltip_anchor_y = -1;
  uint8 tooltip_mode = 0;
  WM_SCREEN_OBJECT* saved_focus = nullptr;
  // Pictures
  IMAGE icon;
  IMAGE over_icon;
  IMAGE drag_image;
  IBOX state_images[WM_BUTTON_STATE_COUNT];
  WM_STYLE_SET* own_style = nullptr;  // owned copy
  bool has_own_style = false;
  RUFT_STRING image_folder;
  RUFT_STRING image_name;

private:
  void init_defaults();
  void end_drag_listing();
  void apply_style(WM_STYLE_SET* style, const char* tooltip_text);
  void monitor_tooltip(int16 px, int16 py, bool inside, bool pressed_now);
  void hide_tooltip_path();
  void render_picture_background(bool indented);
  void render_colour_background(::colour background, bool indented, int16 radius, bool corners);
  void render_drag_picture();
};

// The window manager's tooltip style; filled with the built-in look by the
// first button set-up that finds wm_tooltip_style_ready clear. An application
// may copy its own style into it and set the flag.
extern WM_STYLE_SET wm_tooltip_style;
extern bool wm_tooltip_style_ready;

// Greys a rectangle with rounded corners.
void draw_rounded_grey(IMAGE* target, int16 x1, int16 y1, int16 x2, int16 y2, int radius, int corners);
