// WM_MENU: a button that opens a WM_FLOATING_MENU next to itself in one of
// four directions, flipping to the opposite side when the popup would not fit
// on the display. Menus can form a ring (a menu bar) in which moving the mouse
// onto another member switches the open menu. A WM_MENU is also the sub-menu
// entry of a floating menu.
#pragma once

#include "ruft_types.h"
#include "wm/wm_button.h"
#include "wm/wm_dialog.h"
#include "wm/wm_style_set.h"

class WM_FLOATING_MENU;
class WM_MENU;

// Popup directions.
enum : int32 { WM_MENU_BELOW = 0, WM_MENU_ABOVE = 1, WM_MENU_LEFT = 2, WM_MENU_RIGHT = 3 };

// Default animation settings of a menu's popup built without settings.
constexpr WM_DIALOG_ANIMATION WM_MENU_DEFAULT_ANIMATION = {0x0060, 100, 200, 224};

typedef void (*WM_MENU_OPEN_CALLBACK)(WM_MENU* menu, void* data1, void* data2);

// Program-wide menu trigger: 0 leaves the style's mode, 1 normal, 2 auto-activate.
extern int32 wm_menu_trigger_setting;

class WM_MENU : public WM_BUTTON {
public:
  WM_MENU(int16 left, int16 top, int16 right, int16 bottom, const char* text, int direction,
          WM_STYLE_SET* button_style, WM_STYLE_SET* popup_frame_style, WM_STYLE_SET* entry_style,
          WM_STYLE_SET* alternate_entry_style, WM_STYLE_SET* separator_style, WM_STYLE_SET* up_arrow_style,
          WM_STYLE_SET* down_arrow_style, const WM_DIALOG_ANIMATION* animation,
          WM_STYLE_SET* submenu_frame_style, WM_STYLE_SET* scroll_bar_style);
  ~WM_MENU() override;

  void hide(bool popups, bool children) override;                                // 3
  int monitor() override;                                                        // 4
  int animate(bool popups) override;                                             // 5
  void move_to(int16 new_x, int16 new_y) override;                               // 11
  void resize(int16 new_width, int16 new_height, bool with_children) override;   // 12
  void set_layer(int16 new_layer) override;                                      // 13
  void render() override;                                                        // 25
  void set_hot_key(int key_code) override;                                       // 28

  WM_BUTTON* add_item(const char* text, WM_CALLBACK item_callback, void* item_data1, void* item_data2,
                      bool separator_before);
  WM_MENU* add_submenu(const char* text, bool separator_before, bool arrow, WM_STYLE_SET* entry_style,
                       WM_STYLE_SET* alternate_entry_style);
  void clear_items();
  void place_popup();
  void join_group(WM_MENU* other);
  void leave_group();
  // The member of the ring under the point: this when it contains it, else the
  // first other member that does; null without a ring or a hit.
  WM_MENU* group_member_at(int16 px, int16 py);
  // Opens or closes the popup (the button's callback).
  void toggle();
  // Clears the pressed, armed, hover and repeat states and redraws.
  void reset_button_states();
  // The popup's own entry style (made from the frame style when none was given).
  WM_STYLE_SET* get_entry_style() { return &entry_style_copy; }

  // --- fields, in declared order ---
  WM_FLOATING_MENU* popup = nullptr;   // owned
  int32 direction = WM_MENU_BELOW;
  bool open = false;
  WM_FLOATING_MENU* container = nullptr;
  WM_MENU_OPEN_CALLBACK open_callback = nullptr;
  void* open_data1 = nullptr;
  void* open_data2 = nullptr;
  int16 x_gap = 0, y_gap = 0;
  WM_MENU* group_next = nullptr;
  WM_MENU* group_previous = nullptr;

  WM_STYLE_SET entry_style_copy;

private:
  static int toggle_callback(WM_SCREEN_OBJECT* object, void* data1, void* data2);
  void open_popup_now();
};
