// WM_SCROLLBAR: a horizontal or vertical bar, optionally with a "less" and a
// "more" button at its ends, whose slider shows an integer value held in a
// PARAMETER (not owned). The user changes the value by dragging the slider,
// clicking the track (page steps) or the buttons (line steps, with
// auto-repeat), the mouse wheel and the keys; each change is written straight
// into the parameter, and the callback runs when the value differs from the
// one seen at the previous pass.
//
// A horizontal bar has its minimum at the left, a vertical bar its maximum at
// the top; a reversed bar runs the other way (its parameter's minimum is 0).
#pragma once

#include "ibox.h"
#include "parameter.h"
#include "ruft_types.h"
#include "wm/wm_screen_object.h"
#include "wm/wm_style_set.h"

class WM_SCROLLBAR;

// Step of an action (WM_SB_ACTION_*) instead of the line and page steps.
typedef int (*WM_SCROLLBAR_STEP_CALLBACK)(WM_SCROLLBAR* bar, int action);

// Bar types.
enum : uint32 {
  WM_SB_HORIZONTAL = 0,
  WM_SB_HORIZONTAL_BUTTONS = 1,
  WM_SB_VERTICAL = 2,
  WM_SB_VERTICAL_BUTTONS = 3,
};

// Repeat / step actions; forward means towards the maximum.
enum : int32 {
  WM_SB_ACTION_NONE = 0,
  WM_SB_ACTION_LINE_FORWARD = 1,
  WM_SB_ACTION_LINE_BACK = 2,
  WM_SB_ACTION_PAGE_FORWARD = 3,
  WM_SB_ACTION_PAGE_BACK = 4,
};

// Look flags.
enum : uint8 {
  WM_SB_LOOK_ROUNDED = 1u << 0,
  WM_SB_LOOK_VFADING = 1u << 1,
  WM_SB_LOOK_HFADING = 1u << 2,
  WM_SB_LOOK_DONT_RESIZE_IMAGE = 1u << 4,
};

// Image sets (WM_SCROLLBAR::images).
enum : int {
  WM_SB_IMAGE_BAR = 0,
  WM_SB_IMAGE_BAR_DISABLED,
  WM_SB_IMAGE_BAR_OVER,
  WM_SB_IMAGE_SLIDER_UP,
  WM_SB_IMAGE_SLIDER_DOWN,
  WM_SB_IMAGE_SLIDER_DISABLED,
  WM_SB_IMAGE_SLIDER_OVER,
  WM_SB_IMAGE_LESS_UP,
  WM_SB_IMAGE_LESS_DOWN,
  WM_SB_IMAGE_LESS_DISABLED,
  WM_SB_IMAGE_LESS_OVER,
  WM_SB_IMAGE_MORE_UP,
  WM_SB_IMAGE_MORE_DOWN,
  WM_SB_IMAGE_MORE_DISABLED,
  WM_SB_IMAGE_MORE_OVER,
  WM_SB_IMAGE_COUNT
};

// Auto-repeat timing of the buttons and the track.
constexpr uint32 WM_SCROLLBAR_REPEAT_DELAY = 500;     // ms before the first repeat
constexpr uint32 WM_SCROLLBAR_REPEAT_INTERVAL = 60;   // ms between repeats

class WM_SCROLLBAR : public WM_SCREEN_OBJECT {
public:
  // Inclusive corners in either order. A null parameter leaves the bar
  // unusable (it neither monitors nor renders).
  WM_SCROLLBAR(int16 x1, int16 y1, int16 x2, int16 y2, PARAMETER* value, WM_STYLE_SET* style,
               WM_CALLBACK callback, void* data1, void* data2);
  ~WM_SCROLLBAR() override;

  int monitor() override;                                                       // 4
  void move_to(int16 new_x, int16 new_y) override;                              // 11
  void resize(int16 new_width, int16 new_height, bool with_children) override;  // 12
  bool is_focusable() override;                                                 // 16
  void render() override;                                                       // 25

  // Track start and length from position, size, type, slider and button length.
  void compute_track();
  // Length along the axis less the two buttons.
  int get_inner_length();
  bool load_images(const char* folder, const char* base_name, WM_STYLE_SET* style);
  bool has_images();
  void release_images();

  // Slider position of a value: the right edge (exclusive) of a horizontal
  // slider, the top of a vertical one.
  int32 slider_position(int32 v) const;
  // Value of a slider position (dragging).
  int32 value_at_position(int32 p) const;
  // Applies an action once (line or page step, or the step callback's answer).
  void apply_action(int32 action);
  bool is_horizontal() const { return type == WM_SB_HORIZONTAL || type == WM_SB_HORIZONTAL_BUTTONS; }
  bool has_buttons() const { return type == WM_SB_HORIZONTAL_BUTTONS || type == WM_SB_VERTICAL_BUTTONS; }

  // --- fields ---
  uint32 type = WM_SB_VERTICAL;
  PARAMETER* value = nullptr;     // not owned
  int32 last_value = 0;
  int32 track_length = 0;
  int32 drag_offset = 0;
  int32 track_start = 0;
  int16 slider_length = 10;
  int16 button_length = 15;
  ::colour background = 0, slider_colour = 0, button_colour = 0, arrow_colour = 0;
  ::colour hover_colour = 0, arrow_hover_colour = 0;
  bool dragging = false;
  bool button_was_down = false;
  uint8 look_flags = 0;
  int32 page_step = 1;
  int32 line_step = 1;
  bool enabled = true;
  uint32 repeat_time = 0;
  int32 repeat_action = WM_SB_ACTION_NONE;
  bool repeating = false;
  WM_SCROLLBAR_STEP_CALLBACK step_callback = nullptr;
  bool value_changed = false;
  int16 wheel_multiplier = 1;
  bool hover_bar = false, hover_slider = false, hover_less = false, hover_more = false;
  bool keys_enabled = true;
  bool wheel_enabled = true;
  bool reversed = false;
  void* owner = nullptr;          // owner data (a grid sets itself)
  bool usable = false;            // false when built without a parameter
  IBOX images[WM_SB_IMAGE_COUNT];

private:
  void flip_value();
  int32 get_value() const;
  void set_value(int32 v);
  int32 step_for(int32 action);
  void update_hover(int16 mx, int16 my);
  void render_images();
  void render_plain();
};

// The wheel target: the scroll bar or grid that receives wheel movement
// (compared by identity only; null = none).
extern WM_SCREEN_OBJECT* wm_wheel_target;
// Makes the object the wheel target and clears the wheel total, under the
// input-state brackets.
void wm_take_wheel(WM_SCREEN_OBJECT* object);
