// WM_TEXT_EDIT: the one-line text entry of the window manager. A caret, a
// selection (Shift + arrows, dragging, double click), word jumps, clipboard
// cut / copy / paste, one level of undo, a maximum length, a character
// filter, a password mode that shows stars, a prompt shown while the field is
// empty, an optional icon and horizontal scrolling that keeps the caret
// visible. All positions are character indices into a RUFT_STRING.
//
// On machines that report no hardware keyboard the field opens the on-screen
// keyboard instead of taking keys (through the keyboard hook below).
// Placed by x, y and width; the height follows the font and the gaps.
#pragma once

#include "ibox.h"
#include "image.h"
#include "ruft_string.h"
#include "ruft_types.h"
#include "wm/wm_screen_object.h"
#include "wm/wm_style_set.h"

class WM_DIALOG;
class WM_TEXT_EDIT;

typedef bool (*WM_CHAR_FILTER)(int character);

// WM_TEXT_EDIT::edit_flags.
enum : uint16 {
  WM_TE_INDENT_FRAME = 0x001,       // ssf_draw_border + ssf_indent_border: type 2, flags 0x800F
  WM_TE_OUTSTANDING_FRAME = 0x002,  // ssf_draw_border + ssf_outstanding_border: type 4, flags 15
  WM_TE_PASSWORD = 0x004,
  WM_TE_ICON_LEFT = 0x008,
  WM_TE_ICON_RIGHT = 0x010,
  WM_TE_ICON_TOP = 0x020,
  WM_TE_ICON_BOTTOM = 0x040,
  WM_TE_DONT_STRETCH = 0x080,
  WM_TE_DARKENED_BACKGROUND = 0x100,
};

uint16 wm_text_edit_flags_from_style(uint32 ssf_flags, uint32 ssef_flags);

class WM_TEXT_EDIT : public WM_SCREEN_OBJECT {
public:
  WM_TEXT_EDIT(int16 x, int16 y, int16 width, int16 max_length, const char* text, WM_STYLE_SET* style,
               WM_CALLBACK callback, void* data1, void* data2);
  ~WM_TEXT_EDIT() override;

  int monitor() override;          // 4
  bool is_focusable() override;    // 16: enabled and the focusable flag
  void set_focus() override;       // 17
  void render() override;          // 25
  // Slot 27: null = empty; longer texts are cut to max_length; caret at the end.
  virtual void set_text(const char* new_text);
  // Slot 28: caret position for a screen x.
  virtual int16 char_index_at_x(int px);

  void select_all();
  void clear_selection() { selection_start = selection_end = -1; }
  bool has_selection() const { return selection_start != -1 && selection_end != -1; }
  // Opens the on-screen keyboard for this field (through wm_text_edit_keyboard_hook).
  void open_keyboard();

  // Scroll offset of the drawn text (first character shown).
  int16 get_scroll_offset();
  // Whether keys may be typed into fields now (see use_on_screen_keyboard).
  static bool typing_allowed();

  // --- fields, in declared order ---
  RUFT_STRING text;
  RUFT_STRING prompt;
  RUFT_STRING undo_text;
  int16 max_length = 0;
  int16 caret = 0;
  bool in_return = false;
  WM_CHAR_FILTER char_filter = nullptr;
  bool read_only = false;
  bool enabled = true;
  ::colour text_colour = 0;
  ::colour background_colour = 0;
  ::colour caret_colour = 0;
  ::colour selection_colour = 0;
  ::colour prompt_colour = 0;
  bool left_button_was_down = false;
  bool notify_on_change = false;
  uint8 font_id = 255;
  int16 font_x_size = -1, font_y_size = -1;
  int16 gap_left = 0, gap_right = 0, gap_top = 0, gap_bottom = 0;
  int16 selection_start = -1, selection_end = -1;
  int16 drag_x = -1, drag_y = -1;
  WM_STYLE_SET style;
  bool has_style = false;
  uint16 edit_flags = 0;
  IMAGE icon;
  IBOX background_box;
  IBOX active_box;

  // --- process-wide state ---
  static int8 use_on_screen_keyboard;   // -1 = not yet known
  static bool caret_to_end_on_focus;    // true
  static RUFT_STRING default_prompt;
  static WM_DIALOG* keyboard_dialog;    // the open on-screen keyboard, or null

private:
  void delete_selection();
  int notify_change();
  void paste();
  void insert_character(int c);
  int16 resolved_font_y();
  int text_width(const char* t, int count);
};

// On-screen keyboard setting: only the keyboard dialog may type into fields.
extern bool keyboard_only_input;
// Opens the on-screen keyboard for a field and answers its dialog (set into
// WM_TEXT_EDIT::keyboard_dialog); installed by the keyboard dialog's code.
typedef WM_DIALOG* (*WM_TEXT_EDIT_KEYBOARD_HOOK)(WM_TEXT_EDIT* edit);
void set_text_edit_keyboard_hook(WM_TEXT_EDIT_KEYBOARD_HOOK hook);

// out becomes the one character: codes of 255 and above through an escape run.
void set_string_from_char(RUFT_STRING* out, unsigned code);
// ASCII letters and digits, space, @ and ! # $ % ( ) + - . ; = [ ] _ { } ~.
bool file_name_char_filter(int character);
