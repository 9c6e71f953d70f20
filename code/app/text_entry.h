// ENTER_MULTI_TEXT_DIALOG: a form of labelled fields (text, password or check
// box), each with an optional description above it in tagged text. The
// dialog's buttons report to the callback its creator passes; the creator
// reads the values with get_field_text.
//
// PROGRESS_BAR_DIALOG: a skinned dialog with a status text and a progress
// bar, opened as a popup while a long step runs.
//
// Application thread only.
#pragma once

#include "dialog_base.h"
#include "message_box.h"
#include "ptrarray.h"
#include "ruft_string.h"
#include "wm/wm_progress_bar.h"
#include "wm/wm_text_edit.h"

class WM_CHECK_BOX;
class WM_GRID;

enum : int {
  MULTI_TEXT_FIELD_TEXT = 0,
  MULTI_TEXT_FIELD_CHECK_BOX = 1,
  MULTI_TEXT_FIELD_PASSWORD = 2,
};

constexpr int16 ENTER_MULTI_TEXT_DEFAULT_WIDTH = 500;
constexpr int16 ENTER_MULTI_TEXT_DEFAULT_HEIGHT = 400;
constexpr int32 ENTER_MULTI_TEXT_USAGE_ID = 1045;

struct ENTER_MULTI_TEXT_FIELD {
  RUFT_STRING description;  // tagged text above the field; empty = none
  RUFT_STRING label;        // empty = the field is not shown
  RUFT_STRING value;        // initial text, or "1" / "0"
  WM_TEXT_EDIT* text_control = nullptr;
  WM_CHECK_BOX* check_box = nullptr;
  int kind = MULTI_TEXT_FIELD_TEXT;
  WM_CHAR_FILTER filter = nullptr;

  static void delete_me(void* item);
};

class ENTER_MULTI_TEXT_DIALOG : public DIALOG_BASE {
public:
  // width / height 0 or less: 500 / 400. A null button title leaves it out.
  ENTER_MULTI_TEXT_DIALOG(const char* title, int16 width, int16 height,
                          const DIALOG_BUTTON_SPEC& button1, const DIALOG_BUTTON_SPEC& button2,
                          const DIALOG_BUTTON_SPEC& button3, WM_CALLBACK callback);
  ~ENTER_MULTI_TEXT_DIALOG() override;

  // kind MULTI_TEXT_FIELD_PASSWORD makes a password field, any other a text
  // field. Null texts stay empty.
  void add_field(const char* description, const char* label, const char* value, int kind,
                 WM_CHAR_FILTER filter);
  void add_check_box_field(const char* label, bool checked);
  // Builds (or rebuilds) the grid from the field list.
  void create_fields();
  // The current value of field index; empty for a bad index or a field
  // without control.
  void get_field_text(int index, RUFT_STRING* out) const;
  int get_field_count() const { return fields.count; }
  ENTER_MULTI_TEXT_FIELD* get_field(int index) const;

  // The class's callback for its own controls.
  static int handle_callback(WM_SCREEN_OBJECT* object, void* data1, void* data2);

  // --- fields ---
  PTRARRAY fields;        // ENTER_MULTI_TEXT_FIELD*, owned
  WM_GRID* grid = nullptr;
};

class PROGRESS_BAR_DIALOG : public WM_PROGRESS_BAR_DIALOG {
public:
  PROGRESS_BAR_DIALOG(const char* title, const char* status_text);
  ~PROGRESS_BAR_DIALOG() override;
};
