// TEXT_BOX_BASE: the game's own text field. A framed, optionally multi-line,
// optionally editable rich text with word wrap, a vertical scroll bar, a
// caret, mouse and keyboard selection, the clipboard, an undo history and a
// floating edit menu (Undo, Redo, Cut, Copy, Paste, Select All). Read-only
// boxes show messages (message boxes grow theirs until the text fits).
//
// The text is kept as one string and laid out as runs of same-coloured text
// (TEXT_BOX_WORD objects) placed row by row into the cells of a WM_GRID, one
// grid row per line; every text change rebuilds all runs. A span of the
// tagged-text form <label:tag#value> is understood: a "colour" span sets the
// colour of the following text and shows nothing; any other span shows its
// label as one unit (create_tag_object may supply an object instead).
//
// Positions are byte indices into the text.
//
// Application thread only.
#pragma once

#include <vector>

#include "gui_skin.h"
#include "ptrarray.h"
#include "ruft_string.h"
#include "ruft_types.h"
#include "wm/wm_screen_object.h"

class WM_FLOATING_MENU;
class WM_GRID;
class WM_SCRIPT;
class WM_STYLE_SET;

// Flag bits.
enum : uint16 {
  TEXT_BOX_MULTI_LINE = 0x01,
  TEXT_BOX_SELECTABLE = 0x02,
  TEXT_BOX_EDITABLE = 0x04,
  TEXT_BOX_EDIT_MENU = 0x08,
  TEXT_BOX_PASSWORD = 0x20,
  TEXT_BOX_NOTIFY_CHANGES = 0x40,
  TEXT_BOX_RETURN_FIRES = 0x80,
  TEXT_BOX_PLAIN = 0x100,
};

constexpr int16 TEXT_BOX_DEFAULT_MAX_LENGTH = 256;
constexpr int TEXT_BOX_WORD_MAX = 1023;        // bytes read as one word
constexpr int TEXT_BOX_SPAN_FIELD_MAX = 1023;  // characters of a span's field
constexpr int TEXT_BOX_PREFIX_MAX = 255;
// Bytes of the text that are laid out (positions are 16-bit).
constexpr int32 TEXT_BOX_LAYOUT_LIMIT = 32000;

// Skin style names (looked up with the box's prefix, BLANK without).
constexpr const char* TEXT_BOX_STYLE_BACKGROUND = "TEXT_BOX_BACKGROUND";
constexpr const char* TEXT_BOX_STYLE_WORD = "TEXT_BOX_WORD";
constexpr const char* TEXT_BOX_STYLE_SCROLLBAR = "TEXT_BOX_SCROLLBAR";
constexpr const char* TEXT_BOX_STYLE_BLANK = "BLANK";

// Edit-menu entries (data2 of the menu items).
enum : int {
  TEXT_BOX_MENU_UNDO = 1,
  TEXT_BOX_MENU_REDO = 2,
  TEXT_BOX_MENU_CUT = 3,
  TEXT_BOX_MENU_COPY = 4,
  TEXT_BOX_MENU_PASTE = 5,
  TEXT_BOX_MENU_SELECT_ALL = 6,
};

// A span met in the last layout.
struct TEXT_BOX_TAG {
  RUFT_STRING label;
  RUFT_STRING tag;
  RUFT_STRING value;
  static void delete_me(void* item);
};

// One run of same-coloured text.
class TEXT_BOX_WORD : public WM_SCREEN_OBJECT {
public:
  // width / height -1: from the text and the style.
  TEXT_BOX_WORD(int16 run_width, int16 run_height, WM_STYLE_SET* style, const char* run_text);
  ~TEXT_BOX_WORD() override;

  void render() override;

  // Pixel width of the first count bytes of the run's text (all for -1).
  int16 get_text_width(int32 count = -1) const;
  int32 get_length() const;
  // Replaces the text and measures the width again.
  void set_text(const char* run_text);

  // --- fields ---
  char* text = nullptr;  // owned (new[])
  ::colour text_colour = 0;
  ::colour selection_colour = 0;
  uint8 font_id = 255;
  int16 font_x_size = -1, font_y_size = -1;
  int16 top_gap = 0, bottom_gap = 0;
  int16 first_index = 0, last_index = -1;
  int16 caret_offset = -1;
  int16 selection_start = -1, selection_end = -1;
  bool enabled = true;
  bool fixed_width = false;  // a width was given
  bool atomic = false;       // a span: no text is appended, the caret steps over it
  bool terminator = false;   // the empty run that ends a line
};

// One cell of a laid-out line: a run, an object of create_tag_object or the
// line's terminator (the empty run that ends it).
struct TEXT_BOX_CELL {
  WM_SCREEN_OBJECT* object = nullptr;  // owned by the grid
  TEXT_BOX_WORD* run = nullptr;        // null for an object of create_tag_object
  int16 first = 0;                     // first text index covered
  int16 last = -1;                     // last text index covered (first - 1 = none)
  int16 width = 0;
  bool atomic = false;                 // a span
  bool terminator = false;
  int16 length() const { return int16(last - first + 1); }
};

// A caret or selection end: run within the row, row, pixel offset in the
// run, byte offset in the run. run -1 = none.
struct TEXT_BOX_POSITION {
  int16 run = -1;
  int16 row = -1;
  int16 pixel = 0;
  int16 offset = 0;
  bool is_set() const { return run >= 0; }
};

class TEXT_BOX_BASE : public WM_SCREEN_OBJECT {
public:
  // Inclusive corners; max_length below 1 = 256; allowed null = any
  // character; prefix null = none.
  TEXT_BOX_BASE(GUI_SKIN_HANDLE skin, int16 left, int16 top, int16 right, int16 bottom,
                const char* initial_text, int16 max_length, const char* allowed, uint16 flags,
                const char* skin_prefix, WM_CALLBACK callback, void* data1, void* data2);
  ~TEXT_BOX_BASE() override;

  // --- window-manager slots ---
  int monitor() override;
  void resize(int16 new_width, int16 new_height, bool with_children) override;
  bool is_focusable() override;
  void set_focus() override;

  // --- own slot ---
  // An object that shows a non-colour span; null = a run with the label.
  virtual WM_SCREEN_OBJECT* create_tag_object(TEXT_BOX_TAG* tag, ::colour colour_in_force,
                                              bool enabled);

  // --- text ---
  void set_text(const char* new_text);
  const char* get_text() const { return text.c_str(); }
  int32 get_length() const { return text.get_byte_length(); }
  void set_enabled(bool on);

  // --- clipboard and history (also the edit menu) ---
  void select_all();
  void copy();
  void cut();
  void paste();
  void undo();
  void redo();
  bool can_undo() const;
  bool can_redo() const;
  bool has_selection() const { return selection_start.is_set() && selection_end.is_set(); }

  // --- layout and positions ---
  // Lays the text out into the grid (nothing while the box is 1 pixel or less).
  void layout();
  bool has_grid() const { return grid != nullptr; }
  // Whether the grid needs its scroll bar (false without grid).
  bool needs_scroll_bar();
  int16 get_row_count() const;
  int16 get_run_count(int16 row) const;
  TEXT_BOX_WORD* get_run(int16 row, int16 run) const;
  // Text index of a position (-1 for none).
  int32 get_text_index(const TEXT_BOX_POSITION& position) const;
  // The position of a text index (the caret's place before that byte).
  TEXT_BOX_POSITION position_of_index(int32 index) const;
  // Caret text index (-1 = no caret).
  int32 get_caret_index() const { return get_text_index(caret); }
  // Puts the caret before the byte (clamped), clears the selection.
  void set_caret_index(int32 index);
  // Selected text range [start, end); false without selection.
  bool get_selection_range(int32* start, int32* end) const;
  // Selects [start, end) (clamped); an empty range clears the selection.
  void set_selection_range(int32 start, int32 end);

  // Position movements (false when not even one step was possible).
  bool move_char_left(TEXT_BOX_POSITION* p) const;
  bool move_char_right(TEXT_BOX_POSITION* p) const;
  bool move_word_left(TEXT_BOX_POSITION* p) const;
  bool move_word_right(TEXT_BOX_POSITION* p) const;
  bool move_line_up(TEXT_BOX_POSITION* p) const;
  bool move_line_down(TEXT_BOX_POSITION* p) const;
  bool move_line_start(TEXT_BOX_POSITION* p) const;
  bool move_line_end(TEXT_BOX_POSITION* p) const;
  bool move_text_start(TEXT_BOX_POSITION* p) const;
  bool move_text_end(TEXT_BOX_POSITION* p) const;
  // The position under a screen point (clamped into the visible rows).
  TEXT_BOX_POSITION position_at_point(int16 px, int16 py) const;

  // Callback of the edit menu's entries (data1 the box, data2 the entry).
  static int edit_menu_callback(WM_SCREEN_OBJECT* object, void* data1, void* data2);
  // The edit menu while it is open (a popup), else null.
  WM_FLOATING_MENU* get_edit_menu() const { return edit_menu; }
  // Opens the edit menu at a point.
  void open_edit_menu(int16 px, int16 py);

  // --- fields ---
  GUI_SKIN_HANDLE skin;
  char skin_prefix[TEXT_BOX_PREFIX_MAX + 1];
  RUFT_STRING text;
  int16 max_length = TEXT_BOX_DEFAULT_MAX_LENGTH;
  char* allowed_characters = nullptr;  // owned, null = any
  uint16 flags = 0;
  WM_SCRIPT* container = nullptr;  // child
  WM_GRID* grid = nullptr;         // child of the container
  int16 line_width = 0;
  PTRARRAY tags;                   // TEXT_BOX_TAG*, owned
  TEXT_BOX_POSITION caret;
  TEXT_BOX_POSITION selection_start;
  TEXT_BOX_POSITION selection_end;
  bool selection_active_start = false;
  PTRARRAY undo_history;           // char* snapshots, owned
  int32 undo_pos = -1;
  bool enabled = true;
  bool needs_layout = true;
  bool return_pressed = false;
  bool caret_shown = false;
  int16 last_mouse_x = -1, last_mouse_y = -1;
  int32 last_buttons = 0;
  bool press_inside = false;       // the left button went down inside the text
  bool right_press_inside = false;
  WM_FLOATING_MENU* edit_menu = nullptr;
  std::vector<std::vector<TEXT_BOX_CELL>> lines;  // the cells of each grid row

protected:
  // Key handling of one monitor pass (the box has the focus); the
  // callback's result when one fired.
  int handle_keys();
  int handle_mouse();
  // Inserts at the caret / over the selection (already checked and filtered).
  void insert_text_at_caret(const char* insert);
  // Removes the selection or the byte before (backwards) or after the caret.
  bool remove_at_caret(bool backwards);
  void record_history_step();
  int notify_change();
  void show_caret_and_selection();
  void clear_marks();
  void keep_caret_visible();
  void place_caret_at_index(int32 index);
  // The text with carriage returns turned into line feeds and, for plain
  // boxes, colour spans removed and the text cut at an incomplete "<".
  RUFT_STRING clean_text(const char* source) const;
  bool allowed(int character) const;

private:
  void build_grid();
  // One layout pass; false when the line width changed and it must run again.
  bool layout_pass();
  // Moves a position by one byte; false at the end.
  bool step_left(TEXT_BOX_POSITION* p) const;
  bool step_right(TEXT_BOX_POSITION* p) const;
  TEXT_BOX_POSITION position_in_row(int16 row, int16 screen_x) const;
  bool position_is_row_start(const TEXT_BOX_POSITION& p) const;
  char char_before(const TEXT_BOX_POSITION& p) const;
  char char_at(const TEXT_BOX_POSITION& p) const;
  int16 run_screen_x(int16 row, int16 run) const;
  void set_selection(const TEXT_BOX_POSITION& a, const TEXT_BOX_POSITION& b, bool active_start);
  void fit_position(TEXT_BOX_POSITION* p) const;
};

// The clipboard the boxes use; a null member means the system clipboard
// (tests put an in-memory one here).
struct TEXT_BOX_CLIPBOARD {
  bool (*has_text)() = nullptr;
  // The text (at most max_bytes bytes); false when there is none.
  bool (*get_text)(RUFT_STRING* out, int max_bytes) = nullptr;
  void (*set_text)(const char* text) = nullptr;
};
extern TEXT_BOX_CLIPBOARD text_box_clipboard;

// Makes the read-only multi-line text box of a message (flags
// TEXT_BOX_MULTI_LINE, prefix "DIALOG_MESSAGE", no callback) with inclusive
// corners (0, 0) and (width - 2, height - 2) of a content area, gives it the
// text, and grows it by 8 pixels in both directions while its grid needs the
// scroll bar (at most max_growth pixels). *growth gets the total growth.
TEXT_BOX_BASE* make_message_text_box(GUI_SKIN_HANDLE skin, int16 content_width,
                                     int16 content_height, const char* message, int16* growth,
                                     int16 max_growth = 2000);
