// WM_LIST_BOX: a WM_MENU used as a drop-down selection box. Its popup lists
// options that carry ids; the chosen option's text (and picture) is shown on
// the button, and a callback reports changes made by the user.
#pragma once

#include "ruft_types.h"
#include "wm/wm_menu.h"

class WM_LIST_BOX : public WM_MENU {
public:
  WM_LIST_BOX(int16 left, int16 top, int16 right, int16 bottom, int ignored, int count, const char** texts,
              int selected, WM_STYLE_SET* button_style, WM_STYLE_SET* ignored_style1,
              WM_STYLE_SET* popup_frame_style, WM_STYLE_SET* ignored_style2, WM_STYLE_SET* entry_style,
              WM_CALLBACK change_callback, void* data1, void* data2, WM_STYLE_SET* alternate_entry_style,
              const WM_DIALOG_ANIMATION* animation, WM_STYLE_SET* submenu_frame_style);
  // Second form with arrow styles.
  WM_LIST_BOX(int16 left, int16 top, int16 right, int16 bottom, int ignored, int count, const char** texts,
              int selected, WM_STYLE_SET* button_style, WM_STYLE_SET* popup_frame_style,
              WM_STYLE_SET* ignored_style, WM_STYLE_SET* entry_style, WM_STYLE_SET* alternate_entry_style,
              WM_STYLE_SET* up_arrow_style, WM_STYLE_SET* down_arrow_style, WM_CALLBACK change_callback,
              void* data1, void* data2, const WM_DIALOG_ANIMATION* animation, WM_STYLE_SET* submenu_frame_style);
  ~WM_LIST_BOX() override;

  int monitor() override;                                                        // 4
  void resize(int16 new_width, int16 new_height, bool with_children) override;   // 12

  // as_submenu answers a WM_MENU (a WM_BUTTON either way); null for null text.
  WM_BUTTON* add_option(const char* text, int64 id, bool as_submenu, bool keep_given_id, bool separator_before);
  // Answers the option count.
  int set_selection(int index, bool silent);
  void show_selection();
  WM_BUTTON* select_by_id(int64 id, bool silent);

  // --- fields, in declared order ---
  int16 selected = -1;
  int16 last_reported = -1;
  bool changed_by_user = false;
  bool refresh = false;
  int64 selected_id = 0;
  bool show_picture = true;
  bool mouse_over_box = false;
  bool no_wheel = false;
  WM_CALLBACK change_callback = nullptr;
  void* change_data1 = nullptr;
  void* change_data2 = nullptr;
  int16 count = 0;

  static bool default_no_wheel;   // false

private:
  void setup(int count, const char** texts, int selected_index, WM_CALLBACK cb, void* d1, void* d2);
  static int entry_callback(WM_SCREEN_OBJECT* object, void* data1, void* data2);
};
