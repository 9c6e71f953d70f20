// WM_CHECK_BOX: a labelled on/off switch. It owns two buttons that it drives
// itself (they are not children): a square mark that shows the state and a
// frameless label button with the text. Clicking either toggles the state and
// calls the check box's own callback; set_checked changes the state silently.
#pragma once

#include "ruft_types.h"
#include "wm/wm_screen_object.h"
#include "wm/wm_style_set.h"

class WM_BUTTON;

class WM_CHECK_BOX : public WM_SCREEN_OBJECT {
public:
  // Size from the content.
  WM_CHECK_BOX(int16 x, int16 y, WM_STYLE_SET* style, const char* label, WM_CALLBACK callback,
               void* data1, void* data2);
  // Given right and bottom (inclusive); -1 = from the content.
  WM_CHECK_BOX(int16 left, int16 top, int16 right, int16 bottom, WM_STYLE_SET* style, const char* label,
               WM_CALLBACK callback, void* data1, void* data2);
  ~WM_CHECK_BOX() override;

  void hide(bool popups, bool children) override;                 // 3: always with children
  int monitor() override;                                         // 4
  int animate(bool popups) override;                              // 5
  WM_SCREEN_OBJECT* find_object_at(int16 px, int16 py) override;  // 9: never a part
  void move_to(int16 new_x, int16 new_y) override;                // 11
  void resize(int16 new_width, int16 new_height, bool with_children) override;  // 12
  bool is_focusable() override;                                   // 16
  void render() override;                                         // 25

  // Stores the state and redraws; never calls the callback.
  void set_checked(bool value);
  bool is_checked() const { return checked; }

  // --- fields ---
  int16 mark_size = 0;   // 0 = automatic
  int16 mark_gap = 0;
  int16 border_top = 0, border_left = 0, border_right = 0, border_bottom = 0;
  int16 cell_top = 0, cell_left = 0, cell_right = 0, cell_bottom = 0;
  bool checked = false;
  WM_BUTTON* mark_button = nullptr;   // owned
  WM_BUTTON* label_button = nullptr;  // owned

private:
  void build(int16 left, int16 top, int16 right, int16 bottom, WM_STYLE_SET* style, const char* label);
  // Runs one pass on each part with the focus handed to the part while the
  // check box holds it.
  template <typename FN>
  int run_parts(FN fn);
};

// Default of the focusable byte of new check boxes.
extern bool wm_check_box_default_focusable;
