// WM_DIALOG: the movable window of the window manager. A framed rectangle
// with an optional title line (a WM_SCRIPT child) and a body (a WM_MANAGER
// child) that holds the content; children added to the dialog go to the body.
//
// It opens and closes with a slide and a fade, can be dragged by the mouse
// (live, or as an outline that the dialog jumps to on release), paints a
// backdrop behind itself while it is a popup (darken, grey or blur, chosen
// program-wide) and draws itself translucent while it fades or is dragged.
// A dialog becomes modal by being attached as a popup; it handles no keys.
#pragma once

#include "ibox.h"
#include "image.h"
#include "ruft_types.h"
#include "wm/wm_screen_object.h"
#include "wm/wm_style_set.h"

class WM_MANAGER;
class WM_SCRIPT;

// Animation flags (WM_DIALOG_ANIMATION::flags).
enum : uint16 {
  WMD_FADE_IN = 0x001,       // fade up from opacity 0 (else jump)
  WMD_FADE_OUT = 0x002,      // fade down to opacity 0 (else jump)
  WMD_FADE_DOWN = 0x004,     // fade down to a non-zero opacity (else jump)
  WMD_FADE_UP = 0x008,       // fade up from a non-zero opacity (else jump)
  WMD_SLIDE_IN = 0x010,      // slide in when opening
  WMD_SLIDE_OUT = 0x020,     // slide out when closing
  WMD_SLIDE_TOP = 0x040,     // slide from / to above
  WMD_SLIDE_LEFT = 0x080,    // slide from / to the left
  WMD_SLIDE_BOTTOM = 0x100,  // slide from / to below
  WMD_SLIDE_RIGHT = 0x200,   // slide from / to the right
  WMD_SLIDE_SCREEN = 0x400,  // the off-side point lies beyond the display's edge
  WMD_SLIDE_AREA = 0x800,    // the off-side point lies beyond the first area's edge
};

struct WM_DIALOG_ANIMATION {
  uint16 flags;
  int32 slide_time;  // ms
  int32 fade_time;   // ms
  uint8 drag_alpha;  // opacity while dragged
};

class WM_DIALOG : public WM_SCREEN_OBJECT {
public:
  // Null styles take the default dialog frame, title and body styles; a null
  // title gives no title line; a null animation the default settings. x or y
  // of -1 centres the dialog (in the placement rectangle when it is complete,
  // else on display 0).
  WM_DIALOG(int16 x, int16 y, int16 width, int16 height, const char* title, WM_STYLE_SET* frame_style,
            WM_STYLE_SET* title_style, WM_STYLE_SET* body_style, const WM_DIALOG_ANIMATION* animation);
  ~WM_DIALOG() override;

  // --- virtual operations ---
  void hide(bool popups, bool children) override;                                  // 3
  int monitor() override;                                                          // 4
  int animate(bool popups) override;                                               // 5
  void move_to(int16 new_x, int16 new_y) override;                                 // 11
  void resize(int16 new_width, int16 new_height, bool with_children) override;     // 12
  void add_child(WM_SCREEN_OBJECT* object, bool relative) override;                // 14: to the body
  void remove_child(WM_SCREEN_OBJECT* object, bool delete_it, bool make_relative) override;  // 15
  bool is_focusable() override;                                                    // 16: false
  int16 get_x() override;                                                          // 19: rest position
  int16 get_y() override;                                                          // 20
  void draw() override;                                                            // 23
  void render() override;                                                          // 25
  void invalidate() override;                                                      // 26
  virtual bool title_contains_point(int16 px, int16 py);                           // 27
  virtual void set_title(const char* text);                                        // 28
  // The title's text; null when the title holds no text; "" without a title.  // 29
  virtual const char* get_title();

  // --- operations ---
  int16 get_title_height();
  int16 get_body_height();
  // Starts closing (ignored while already closing or when wholly faded out).
  void close_animated(bool delete_when_done);
  void set_fade_target(uint8 alpha);
  void start_slide(bool opening);
  bool can_drag_at(int16 px, int16 py);

  // --- fields, in declared order ---
  bool dragging = false;
  bool close_on_outside_click = false;
  WM_STYLE_SET frame_style;
  WM_STYLE_SET title_style;
  WM_STYLE_SET body_style;
  WM_SCRIPT* title = nullptr;      // child; null without title
  int16 drag_offset_x = 0, drag_offset_y = 0;
  int16 drag_position_x = 0, drag_position_y = 0;
  WM_MANAGER* body = nullptr;      // child
  bool draggable = true;
  bool button_was_down = false;
  bool animation_step = true;
  bool discard_key_on_hide = false;
  int16 no_drag_left = -1, no_drag_top = -1, no_drag_right = -1, no_drag_bottom = -1;
  bool no_blur_backdrop = false;
  bool repaint_screen_while_dragging = true;
  bool redraw_next_frame = false;
  bool plain_draw = false;
  IBOX frame_images;
  WM_DIALOG_ANIMATION animation{};
  int32 animation_duration = 0;
  uint32 animation_start = 0;      // 0 = not started
  bool delete_when_done = false;
  bool immediate = false;
  uint8 alpha = 0;
  uint8 alpha_from = 0;
  uint8 alpha_to = 0;
  IMAGE snapshot;
  int16 slide_from_x = -1, slide_from_y = -1;
  int16 slide_to_x = -1, slide_to_y = -1;
  bool opening = true;

  // --- program-wide settings ---
  static bool live_drag;                 // true: the dialog follows the mouse
  static bool dialogs_draggable;         // default of draggable
  static int16 placement_left, placement_top, placement_right, placement_bottom;  // -1 = unset
  static WM_DIALOG_ANIMATION default_animation;  // 0x047C, 300, 1000, 192
  static bool backdrop_darken;
  static bool backdrop_grey;
  static bool backdrop_blur;
  static ::colour drag_outline_colour;   // opaque white

private:
  bool is_sliding() const { return slide_from_x != slide_to_x || slide_from_y != slide_to_y; }
  bool backdrop_on() const;
  void draw_outline(int16 at_x, int16 at_y);
  void layout_parts();
  void base_move(int16 new_x, int16 new_y);
};

// The default animation settings as a constant (what default_animation starts with).
constexpr WM_DIALOG_ANIMATION WM_DIALOG_DEFAULT_ANIMATION = {0x047C, 300, 1000, 192};
