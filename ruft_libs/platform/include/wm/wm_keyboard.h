// The on-screen keyboard.
//
// WM_KEYBOARD is a grid of key buttons laid out from a KEYBOARD_LAYOUT. A key
// press edits nothing itself: the keyboard posts the key into the platform's
// input queue in its next monitor pass, exactly as the hardware keyboard
// would, so the text edit holding the focus receives it in the following
// frame. Shift (one-shot), Caps Lock and the extended (accented letters) mode
// switch between four key layouts.
//
// WM_KEYBOARD_DIALOG holds a text edit, the keyboard and a "Close" button. A
// WM_TEXT_EDIT opens it for itself (through the keyboard hook installed by
// wm_keyboard_install_hook) when the machine reports no hardware keyboard,
// and gets the typed text back when Return is pressed in the dialog.
#pragma once

#include "ruft_types.h"
#include "wm/wm_dialog.h"
#include "wm/wm_screen_object.h"
#include "wm/wm_style_set.h"

class WM_BUTTON;
class WM_GRID;
class WM_TEXT_EDIT;

constexpr int KEYBOARD_MAX_ROWS = 5;
constexpr int KEYBOARD_MAX_KEYS = 15;
constexpr int KEYBOARD_LABEL_COUNT = 11;

// Key layouts of KEYBOARD_LAYOUT::keys.
enum : int {
  KEYBOARD_NORMAL = 0,
  KEYBOARD_SHIFTED = 1,
  KEYBOARD_EXTENDED = 2,
  KEYBOARD_EXTENDED_SHIFTED = 3,
  KEYBOARD_LAYOUT_COUNT = 4,
};

// Labels of KEYBOARD_LAYOUT::labels.
enum : int {
  KEYBOARD_LABEL_BACKSPACE = 0,
  KEYBOARD_LABEL_TAB,
  KEYBOARD_LABEL_SHIFT,
  KEYBOARD_LABEL_CAPS,
  KEYBOARD_LABEL_EXTENDED,
  KEYBOARD_LABEL_SPACE,
  KEYBOARD_LABEL_ENTER,
  KEYBOARD_LABEL_LEFT,
  KEYBOARD_LABEL_DOWN,
  KEYBOARD_LABEL_UP,
  KEYBOARD_LABEL_RIGHT,
};

// Key codes below 32 in the key texts name special keys; 0 is a blank, hidden key.
enum : uint8 {
  KEYBOARD_CODE_BLANK = 0,
  KEYBOARD_CODE_SHIFT = 2,
  KEYBOARD_CODE_CAPS = 3,
  KEYBOARD_CODE_EXTENDED = 4,
  KEYBOARD_CODE_ENTER = 5,
  KEYBOARD_CODE_BACKSPACE = 8,
  KEYBOARD_CODE_TAB = 9,
  KEYBOARD_CODE_LEFT = 12,
  KEYBOARD_CODE_DOWN = 13,
  KEYBOARD_CODE_UP = 14,
  KEYBOARD_CODE_RIGHT = 15,
  KEYBOARD_CODE_SPACE = 32,
};

// Function codes of the key buttons (their callback's data1).
enum : int {
  KEYBOARD_FN_CHARACTER = 1,
  KEYBOARD_FN_BACKSPACE = 2,
  KEYBOARD_FN_TAB = 3,
  KEYBOARD_FN_RETURN = 4,
  KEYBOARD_FN_LEFT = 5,
  KEYBOARD_FN_DOWN = 6,
  KEYBOARD_FN_UP = 7,
  KEYBOARD_FN_RIGHT = 8,
  KEYBOARD_FN_CAPS = 9,
  KEYBOARD_FN_SHIFT = 10,
  KEYBOARD_FN_EXTENDED = 11,
};

struct KEYBOARD_LAYOUT {
  struct ROW {
    int16 key_count;
    int16 widths[KEYBOARD_MAX_KEYS];  // relative widths
  };
  int16 row_count;
  ROW rows[KEYBOARD_MAX_ROWS];
  const char* labels[KEYBOARD_LABEL_COUNT];
  // keys[layout][row][key]: ISO 8859-1 character or special key code.
  uint8 keys[KEYBOARD_LAYOUT_COUNT][KEYBOARD_MAX_ROWS][KEYBOARD_MAX_KEYS];
};

// The built-in layout (a British keyboard).
extern const KEYBOARD_LAYOUT keyboard_layout_british;

// Function code, character and label of a key code (label null = the
// character itself; blank keys get an empty label).
struct KEYBOARD_KEY_INFO {
  int function;
  uint8 character;
  const char* label;
};
KEYBOARD_KEY_INFO keyboard_key_info(const KEYBOARD_LAYOUT* layout, uint8 code);

// ---------------------------------------------------------------------------
// Process-wide keyboard settings (the program sets none of them, so all keep
// their defaults). keyboard_only_input lives with the text edit.
extern bool keyboard_full_screen;     // the dialog takes the whole screen
extern bool keyboard_slide_typing;    // keys fire on release (mask 2) and sliding presses them; else mask 5
extern bool keyboard_key_tooltips;    // keys show their labels as tooltips while pressed
extern WM_STYLE_SET* keyboard_edit_style;   // null = the opening field's style
extern WM_STYLE_SET* keyboard_key_style;    // null = a copy of the default dialog body style
extern WM_STYLE_SET* keyboard_frame_style;  // null = the dialog defaults
extern WM_STYLE_SET* keyboard_title_style;
extern WM_STYLE_SET* keyboard_body_style;
extern bool keyboard_plain_draw;
extern bool keyboard_styles_owned;    // clear_keyboard_settings deletes the five styles
extern const KEYBOARD_LAYOUT* keyboard_layout;

// Deletes the five styles when they are owned, then makes the pointers null.
void clear_keyboard_settings();

// ---------------------------------------------------------------------------

class WM_KEYBOARD : public WM_SCREEN_OBJECT {
public:
  // Inclusive corners. A null layout takes keyboard_layout.
  WM_KEYBOARD(int16 left, int16 top, int16 right, int16 bottom, WM_STYLE_SET* key_style,
              const KEYBOARD_LAYOUT* layout, uint8 key_event_mask, bool key_slide_press, bool key_tooltips);
  ~WM_KEYBOARD() override;

  int monitor() override;  // 4: posts the pending key, else runs the keys and moves the default key

  // Relabels every key for the current modes.
  void refresh_keys();
  // The callback of every key: data1 = function code, data2 = the keyboard. Always 0.
  static int key_callback(WM_SCREEN_OBJECT* key, void* function, void* keyboard);

  // The key button at (column, row), null when there is none.
  WM_BUTTON* get_key(int16 column, int16 row);
  // The layout (KEYBOARD_*) that the current modes select.
  int current_layout() const;

  // --- fields, in declared order ---
  const KEYBOARD_LAYOUT* layout;
  WM_GRID* key_grid = nullptr;  // child of the keyboard
  int32 pending_key = -1;       // raw key code to post, -1 = none
  uint8 pending_char = 0;       // character to post, 0 = none
  bool shift = false, caps = false, extended = false;
  bool key_slide_press;
  int16 default_row = -1, default_column = -1;
  uint8 key_event_mask;
  bool key_tooltips;
};

class WM_KEYBOARD_DIALOG : public WM_DIALOG {
public:
  // x or y of -1 centres the dialog. Null styles take the dialog defaults
  // (key style: a copy of the body style). A null layout takes keyboard_layout.
  WM_KEYBOARD_DIALOG(int16 x, int16 y, int16 width, int16 height, const char* title, const char* text,
                     int16 max_length, WM_CALLBACK edit_callback, void* data1, void* data2,
                     WM_STYLE_SET* key_style, WM_STYLE_SET* edit_style, WM_STYLE_SET* frame_style,
                     WM_STYLE_SET* title_style, WM_STYLE_SET* body_style, const KEYBOARD_LAYOUT* layout,
                     uint8 key_event_mask, bool close_popup, bool key_slide_press, bool key_tooltips);
  ~WM_KEYBOARD_DIALOG() override;

  int monitor() override;  // 4: ignores all input until the opening press is released

  // --- fields ---
  WM_TEXT_EDIT* edit = nullptr;
  WM_KEYBOARD* keyboard = nullptr;
  WM_BUTTON* close_button = nullptr;
  bool wait_for_release = false;
};

// The dialog edit's callback: copies its text into the field that opened the
// keyboard (data1) and runs that field's callback when it asks for every
// change or when Return was pressed.
int keyboard_edit_callback(WM_SCREEN_OBJECT* dialog_edit, void* field, void* data2);

// Builds the keyboard dialog for a field, adds it as a popup of the page
// manager's root object and answers it (null when it cannot be opened). This
// is the text edit's keyboard hook.
WM_DIALOG* open_keyboard_dialog(WM_TEXT_EDIT* field);
// Installs open_keyboard_dialog as the text edit's keyboard hook.
void wm_keyboard_install_hook();

// The grid of a keyboard, built from plain values (a style set is made from
// them). type 1 = lines, 2 = cells; flags bit 0 darkened background, 1 raised
// border, 2 sunken border, 3 fixed top row, 4 two-tone, 5 don't resize images.
WM_GRID* wm_grid_create_legacy(int16 left, int16 top, int16 right, int16 bottom, int16 columns,
                               const int16* widths, int16 rows_per_page, const ::colour* background, int type,
                               uint8 flags, int16 slider_width, bool visible, uint8 font_id, int16 font_x_size,
                               int16 font_y_size, WM_CALLBACK callback, void* data1, void* data2,
                               int16 border_left, int16 border_right, int16 border_top, int16 border_bottom,
                               int16 cell_left, int16 cell_right, int16 cell_top, int16 cell_bottom,
                               int16 x_spacing, int16 y_spacing);
