// WM_FLOATING_MENU: the popup list of a menu. A WM_DIALOG whose body holds a
// one-column WM_GRID of entries: clickable items (WM_BUTTON), sub-menus
// (WM_MENU) and separators. The menu sizes itself to its entries and to the
// display, scrolls when it is taller than the display (with a scroll bar or
// with "^" / "v" arrow entries), answers the keyboard (arrows, Home, End,
// Page Up, Page Down, Return, Escape, typing the start of an entry) and closes
// itself and the chain of menus above it when an entry is chosen or the menu
// is dismissed.
#pragma once

#include "ruft_types.h"
#include "wm/wm_dialog.h"
#include "wm/wm_style_set.h"

class WM_BUTTON;
class WM_GRID;
class WM_MENU;
class WM_SCREEN_OBJECT;

// Default animation settings of a floating menu built without settings.
constexpr WM_DIALOG_ANIMATION WM_FLOATING_MENU_DEFAULT_ANIMATION = {0x000F, 200, 200, 224};
// Milliseconds within which typed characters extend the search prefix.
constexpr uint32 WM_FLOATING_MENU_TYPE_DELAY = 400;

class WM_FLOATING_MENU : public WM_DIALOG {
public:
  WM_FLOATING_MENU(int16 x, int16 y, const char* title, WM_STYLE_SET* frame_style, WM_STYLE_SET* title_style,
                   WM_STYLE_SET* body_style, WM_STYLE_SET* alternate_style, bool draggable, bool keep,
                   WM_STYLE_SET* separator_style, WM_STYLE_SET* up_arrow_style, WM_STYLE_SET* down_arrow_style,
                   const WM_DIALOG_ANIMATION* animation, WM_STYLE_SET* submenu_frame_style,
                   WM_STYLE_SET* scroll_bar_style);
  ~WM_FLOATING_MENU() override;

  void hide(bool popups, bool children) override;                                // 3
  int monitor() override;                                                        // 4
  void resize(int16 new_width, int16 new_height, bool with_children) override;   // 12: lays out again
  void set_title(const char* text) override;                                     // 28

  WM_BUTTON* add_item(const char* text, WM_CALLBACK callback, void* data1, void* data2, bool separator_before);
  WM_MENU* add_submenu(const char* text, bool separator_before, bool arrow, WM_STYLE_SET* entry_style,
                       WM_STYLE_SET* alternate_entry_style);
  void add_separator();
  void clear_items();
  // The button entry at index (also under an arrow), else null.
  WM_BUTTON* get_item(int16 index);
  // Any entry object at index (also under an arrow), else null.
  WM_SCREEN_OBJECT* get_entry(int16 index);
  void reset_entries();
  void relayout();
  void set_keyboard_mode(bool on);
  bool contains_point_deep(int16 px, int16 py);

  // Choose (an entry was picked) and dismiss (closed without a choice).
  void choose();
  void dismiss();
  // Hides this menu and every sub-menu popup of its entries at once.
  void hide_recursive();
  // The menus above this one: hidden at once (animated false) or closed with
  // animation; whole_chain follows the owners up to the top.
  void close_chain(bool animated, bool whole_chain);

  // Arrow entries.
  void remove_arrows();
  void place_arrows();
  void scroll_by_entry(bool up);

  // --- fields, in declared order ---
  WM_GRID* grid = nullptr;
  int16 entry_count = 0;
  int16 item_counter = 0;
  int16 hidden_entries = 0;
  int32 hidden_height = 0;
  int16 last_visible_entry = 0;
  int16 minimum_width = 0;
  WM_STYLE_SET grid_style;
  WM_STYLE_SET* alternate_style = nullptr;     // the body style when none was given
  WM_STYLE_SET* separator_style = nullptr;     // owned
  WM_STYLE_SET* up_arrow_style = nullptr;      // owned
  WM_STYLE_SET* down_arrow_style = nullptr;    // owned
  WM_STYLE_SET* submenu_frame_style = nullptr; // owned
  bool button_was_down = false;
  bool close_key_was_down = false;
  bool activate_key_was_down = false;
  bool just_opened = false;
  bool was_visible = false;
  bool menu_draggable = false;
  bool finished = false;
  bool has_scroll_bar = false;
  bool pressing_scroll_bar = false;
  WM_SCREEN_OBJECT* saved_top_entry = nullptr;
  WM_SCREEN_OBJECT* saved_bottom_entry = nullptr;
  WM_BUTTON* up_arrow = nullptr;     // owned
  WM_BUTTON* down_arrow = nullptr;   // owned
  int16 up_arrow_row = -1, down_arrow_row = -1;
  WM_MENU* owner_menu = nullptr;
  int32 hot_key = -1;
  bool hot_key_held = false;
  uint32 last_typed_time = 0;
  char typed_prefix[6] = {0};

  ::colour separator_colour = 0;
  WM_STYLE_SET own_alternate_style;  // storage when the alternate style was given

private:
  int16 entry_height(int16 index);
  bool is_separator(WM_SCREEN_OBJECT* entry) const;
  int16 entry_text_width(WM_SCREEN_OBJECT* entry);
  int16 focused_entry();
  void focus_entry(int16 index);
  static int arrow_callback(WM_SCREEN_OBJECT* object, void* data1, void* data2);
};

// The menu whose dialog monitor is running (its entries' callbacks can tell
// which menu they came from), else null.
extern WM_FLOATING_MENU* monitored_floating_menu;
// Colour of plain separator lines, taken by each menu at construction (grey).
extern ::colour wm_floating_menu_separator_colour;
