// DIALOG_BASE: the base of every game dialog. A WM_DIALOG with
//   - a content area (a WM_MANAGER) that receives every child a subclass adds,
//   - up to ten skinned buttons laid out along the bottom edge: secondary
//     actions (kind 5) on the left, the others on the right with the
//     positive action rightmost,
//   - keyboard rules applied before the window manager sees the key: F1 is
//     swallowed, F12 saves a screenshot, Escape presses the cancelling
//     button; Return stays with the focused control,
//   - the convention that every control of a dialog class reports to one
//     static handle_callback of that class (data1 = the dialog, data2 = a
//     control id); a callback result of 4 closes the dialog.
// FULLSCREEN_DIALOG_BASE is the sibling for a dialog covering the page area
// below the top bar.
//
// Application thread only.
#pragma once

#include "gui_skin.h"
#include "ruft_string.h"
#include "ruft_types.h"
#include "screen_background.h"
#include "wm/wm_button.h"
#include "wm/wm_dialog.h"
#include "wm/wm_manager.h"

class TEXT_BOX_BASE;

// Button kinds.
enum : uint8 {
  DIALOG_BUTTON_FREE = 0,
  DIALOG_BUTTON_NEGATIVE = 2,
  DIALOG_BUTTON_POSITIVE = 3,
  DIALOG_BUTTON_CLOSING = 4,
  DIALOG_BUTTON_SECONDARY = 5,
  DIALOG_BUTTON_HELP = 6,
};

constexpr int DIALOG_BUTTON_SLOTS = 10;
constexpr int16 DIALOG_BUTTON_MIN_WIDTH = 100;
constexpr int16 DIALOG_DEFAULT_WIDTH = 400;
constexpr int16 DIALOG_DEFAULT_HEIGHT = 200;
// Platform key codes the dialogs read.
constexpr int DIALOG_KEY_F1 = 122;
constexpr int DIALOG_KEY_F12 = 111;
constexpr int DIALOG_KEY_ESCAPE = 53;

struct DIALOG_BUTTON_ENTRY {
  RUFT_STRING title;
  void* data1 = nullptr;
  void* data2 = nullptr;
  uint8 kind = DIALOG_BUTTON_FREE;
  uint8 source_kind = 0;        // close-icon slot only
  WM_CALLBACK callback = nullptr;
  WM_BUTTON* button = nullptr;  // owned by the dialog's tree once added

  void clear();
};

// Program-wide switches of the dialog family.
extern bool compact_button_mode;   // on from start-up; help buttons are never shown
// notch_adjust (screen_background.h) selects the notch form of the full-screen background.
extern int16 dialog_button_gap;        // program-wide layout values (0)
extern uint16 dialog_button_row_margin;
// Saves a screenshot for F12 (the screenshot code installs it); null = none.
extern bool (*dialog_take_screenshot)();
// Posts the top bar's pending notice (null = the page monitor's notice).
extern void (*dialog_post_notice)(const char* text);

class DIALOG_BASE : public WM_DIALOG {
public:
  // Bare form: width < 0 means 400, height < 0 200; sizes not smaller than
  // the screen's are cut to it. Skins from the current GUI skin.
  DIALOG_BASE(int16 x, int16 y, int16 width, int16 height, const char* title, bool full_screen);
  // One-button form (no cut to the screen).
  DIALOG_BASE(GUI_SKIN_HANDLE skin, int16 x, int16 y, int16 width, int16 height, const char* title,
              const char* button_title, void* data1, void* data2, uint8 kind, WM_CALLBACK callback);
  // Two-button form; the second callback null = the first.
  DIALOG_BASE(GUI_SKIN_HANDLE skin, int16 x, int16 y, int16 width, int16 height, const char* title,
              const char* title1, void* data1_1, void* data2_1, uint8 kind1, const char* title2,
              void* data1_2, void* data2_2, uint8 kind2, WM_CALLBACK callback,
              WM_CALLBACK callback2);
  // Three-button form; a null title leaves its button out.
  DIALOG_BASE(GUI_SKIN_HANDLE skin, int16 x, int16 y, int16 width, int16 height, const char* title,
              const char* title1, void* data1_1, void* data2_1, uint8 kind1, const char* title2,
              void* data1_2, void* data2_2, uint8 kind2, const char* title3, void* data1_3,
              void* data2_3, uint8 kind3, WM_CALLBACK callback);
  ~DIALOG_BASE() override;

  // --- window-manager slots ---
  int monitor() override;
  int animate(bool popups) override;
  void resize(int16 new_width, int16 new_height, bool with_children) override;
  void add_child(WM_SCREEN_OBJECT* object, bool relative) override;
  void remove_child(WM_SCREEN_OBJECT* object, bool delete_it, bool make_relative) override;

  // --- operations ---
  // width 0 sizes the button to its title; kind 6 adds nothing; an eleventh
  // button is not added. Returns the button or null.
  WM_BUTTON* add_button(GUI_SKIN_HANDLE skin, const char* title, void* data1, void* data2,
                        WM_CALLBACK callback, uint8 kind, int16 width = 0,
                        const char* tooltip = nullptr);
  void enable_buttons(uint8 kind, bool enabled);
  void set_buttons_enabled_by_id(intptr_t id, bool enabled);
  void set_buttons_enabled_by_title(const char* title, bool enabled);
  void set_button_titles_by_id(intptr_t id, const char* title);
  void set_button_titles_by_kind(uint8 kind, const char* title);
  // Fires the first enabled button of the kind; its callback's result (0 none).
  int press_button_of_kind(uint8 kind);
  void show_buttons_with_id_1002(bool shown);
  void layout_buttons();
  void create_content_manager();

  // The content area (owned by the dialog's tree).
  WM_MANAGER* get_content() const { return content; }
  WM_BUTTON* get_button(int slot) const
  {
    return slot >= 0 && slot < DIALOG_BUTTON_SLOTS ? buttons[slot].button : nullptr;
  }
  WM_BUTTON* get_close_icon() const { return close_icon.button; }

  // --- fields ---
  uint8 button_count = 0;
  int16 button_gap = 0;
  uint16 button_row_margin = 0;
  bool layout_pending = false;
  bool full_screen_look = false;
  DIALOG_BUTTON_ENTRY buttons[DIALOG_BUTTON_SLOTS];
  DIALOG_BUTTON_ENTRY close_icon;
  WM_MANAGER* content = nullptr;
  bool first_monitor = true;

  // The DIALOG_BASE whose monitor ran last (cleared when it is deleted).
  static DIALOG_BASE* current_dialog;

protected:
  // Frame insets of the WM_DIALOG.
  int16 horizontal_insets() const;
  int16 bottom_insets() const;
  int16 content_height_for(int16 dialog_height) const;
  void init_fields();
  // Escape passes; true when a button fired (its result in *result).
  bool handle_escape(int* result);
  // F1 / F12 / Escape; true when the key was handled (result in *result).
  bool handle_dialog_keys(int* result);
  // Whether a button of the entry may fire.
  static bool fires(const DIALOG_BUTTON_ENTRY& entry);

private:
  friend class FULLSCREEN_DIALOG_BASE;
  static WM_STYLE_SET* frame_skin(GUI_SKIN_HANDLE skin, bool full_screen);
  static WM_STYLE_SET* title_skin(GUI_SKIN_HANDLE skin, bool full_screen);
  DIALOG_BASE(int16 x, int16 y, int16 width, int16 height, const char* title, WM_STYLE_SET* frame,
              WM_STYLE_SET* title_style);
};

// A dialog over the page area below the top bar: x 0, y = the skin constant
// "UPPER_AREA_HEIGHT", screen width - 1 wide; Escape fires the first kind-2
// button, else the first kind-4; buttons stand 4 pixels above its bottom.
class FULLSCREEN_DIALOG_BASE : public DIALOG_BASE {
public:
  explicit FULLSCREEN_DIALOG_BASE(const char* title);
  ~FULLSCREEN_DIALOG_BASE() override;

  int monitor() override;
  void resize(int16 new_width, int16 new_height, bool with_children) override;
  void layout_fullscreen_buttons();

  static FULLSCREEN_DIALOG_BASE* current_fullscreen_dialog;
};

// A TEXT_BOX_BASE (text_box.h) with inclusive corners (0, 0) and (right,
// bottom); allowed null = any character; data is the box's data1.
TEXT_BOX_BASE* create_text_box(GUI_SKIN_HANDLE skin, int16 right, int16 bottom, const char* text,
                               int32 length, const char* allowed, uint32 flags,
                               const char* skin_prefix, WM_CALLBACK callback, void* data);

// Reports the two callback faults of a dialog class ("<CLASS>::handle_callback
// - invalid object" / "- invalid dialog ptr1"); true when the call is usable.
bool dialog_callback_ok(const char* class_name, WM_SCREEN_OBJECT* object, void* data1);
