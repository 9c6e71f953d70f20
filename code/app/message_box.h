// The small general-purpose dialogs that screens across the game open:
//   - MESSAGE_BOX: a text with one, two or three buttons; the box sizes
//     itself from the skin and grows in 8-pixel steps until the text fits;
//   - ENTER_TEXT_DIALOG: one line, or a block, of text to type, with an
//     optional prompt and a label (text_entry.h has the form dialog).
// Neither handles its buttons itself: each button reports to the callback its
// creator passes, and the creator reads the entered text in that callback.
//
// Also here: the blocking message box behind the database's msgbox hook
// (code/model/msgbox.h) and the function that installs it.
//
// Application thread only.
#pragma once

#include "dialog_base.h"
#include "ruft_string.h"

class TEXT_BOX_BASE;
class WM_SCRIPT;
class WM_TEXT_EDIT;

// Skin constants.
constexpr const char* MESSAGE_BOX_WIDTH_CONSTANT = "MESSAGE_BOX_WIDTH";
constexpr const char* MESSAGE_BOX_HEIGHT_CONSTANT = "MESSAGE_BOX_HEIGHT";
constexpr const char* DIALOG_DEFAULT_CONTROL_HEIGHT_CONSTANT = "DIALOG_DEFAULT_CONTROL_HEIGHT";
constexpr const char* DIALOG_DEFAULT_CONTROL_WIDTH_CONSTANT = "DIALOG_DEFAULT_CONTROL_WIDTH";
constexpr const char* ENTER_TEXT_DIALOG_WIDTH_CONSTANT = "ENTER_TEXT_DIALOG_WIDTH";
constexpr const char* ENTER_TEXT_DIALOG_HEIGHT_CONSTANT = "ENTER_TEXT_DIALOG_HEIGHT";
// Growth step of a message box whose text does not fit.
constexpr int16 MESSAGE_BOX_GROW_STEP = 8;

// A button of the short constructor forms: title null = no button; data1 of
// the button is id, data2 0.
struct MESSAGE_BOX_BUTTON {
  const char* title;   // null = no button
  uint8 kind;
  intptr_t id;
};

// A button of the full constructor forms.
struct DIALOG_BUTTON_SPEC {
  const char* title;
  void* data1;
  void* data2;
  uint8 kind;
};

class MESSAGE_BOX : public DIALOG_BASE {
public:
  // width / height below 0: the skin's "MESSAGE_BOX_WIDTH" / "MESSAGE_BOX_HEIGHT",
  // grown to fit the text.
  MESSAGE_BOX(GUI_SKIN_HANDLE skin, const char* title, const char* message,
              const DIALOG_BUTTON_SPEC& button, WM_CALLBACK callback, int16 width = -1,
              int16 height = -1);
  MESSAGE_BOX(GUI_SKIN_HANDLE skin, const char* title, const char* message,
              const DIALOG_BUTTON_SPEC& button1, const DIALOG_BUTTON_SPEC& button2,
              WM_CALLBACK callback, int16 width = -1, int16 height = -1);
  MESSAGE_BOX(GUI_SKIN_HANDLE skin, const char* title, const char* message,
              const DIALOG_BUTTON_SPEC& button1, const DIALOG_BUTTON_SPEC& button2,
              const DIALOG_BUTTON_SPEC& button3, WM_CALLBACK callback, int16 width = -1,
              int16 height = -1);
  // Short form: up to three buttons in the current skin reporting (id, 0) to
  // callback; callback null = the current page's handler.
  MESSAGE_BOX(const char* title, const char* message, const MESSAGE_BOX_BUTTON* button_list,
              int count, WM_CALLBACK callback = nullptr);
  ~MESSAGE_BOX() override;

  const char* get_text() const { return text.c_str(); }
  TEXT_BOX_BASE* get_text_box() const { return text_box; }

  // --- fields ---
  int16 requested_width = -1;
  int16 requested_height = -1;
  RUFT_STRING text;                 // the message as given
  TEXT_BOX_BASE* text_box = nullptr;  // in the content area
  WM_SCRIPT* label = nullptr;       // unused: the message shows in text_box
  int16 text_growth = 0;            // growth of the text box while fitting

private:
  void fit_to_text(GUI_SKIN_HANDLE skin);
};

// Input types of ENTER_TEXT_DIALOG.
enum : int {
  ENTER_TEXT_PLAIN = 0,          // OK only when not empty
  ENTER_TEXT_ABBREVIATED = 1,    // markup off; OK only when not empty
  ENTER_TEXT_PLAIN_MAY_BE_EMPTY = 2,
  ENTER_TEXT_NUMBER = 3,         // digits only; OK only when not empty
  ENTER_TEXT_PASSWORD = 4,       // shown as stars; OK always
};
// Flags of the input box per type (single line) and in block mode.
uint16 enter_text_flags_for_type(int input_type, bool block_mode);

class ENTER_TEXT_DIALOG : public DIALOG_BASE {
public:
  // Two-button form; width below 1 = the skin's "ENTER_TEXT_DIALOG_WIDTH";
  // block_height above 0 makes the input a multi-line block of that height.
  // prompt null = none; max_length below 0 = 256.
  ENTER_TEXT_DIALOG(GUI_SKIN_HANDLE skin, const char* title, const char* prompt,
                    const char* label_text, const char* initial_text, int max_length,
                    int input_type, const DIALOG_BUTTON_SPEC& button1,
                    const DIALOG_BUTTON_SPEC& button2, WM_CALLBACK callback, int16 width = -1,
                    int block_height = 0);
  // Three-button form (always one line).
  ENTER_TEXT_DIALOG(GUI_SKIN_HANDLE skin, const char* title, const char* prompt,
                    const char* label_text, const char* initial_text, int max_length,
                    int input_type, const DIALOG_BUTTON_SPEC& button1,
                    const DIALOG_BUTTON_SPEC& button2, const DIALOG_BUTTON_SPEC& button3,
                    WM_CALLBACK callback, int16 width = -1);
  // Short form: plain text, buttons reporting (id, 0) to callback (null = the
  // current page's handler).
  ENTER_TEXT_DIALOG(const char* title, const char* prompt, const char* label_text,
                    const char* initial_text, int max_length, const MESSAGE_BOX_BUTTON* button_list,
                    int count, WM_CALLBACK callback = nullptr);
  ~ENTER_TEXT_DIALOG() override;

  // The text typed so far.
  const char* get_text() const;
  TEXT_BOX_BASE* get_input_box() const { return input_box; }
  // Whether the positive buttons may be enabled now.
  bool positive_allowed() const;
  void update_positive_buttons();

  // The input box's callback (data1 the box's dialog).
  static int text_callback(WM_SCREEN_OBJECT* object, void* data1, void* data2);

  // --- fields ---
  bool block_mode = false;
  int block_height = 0;
  int input_type = ENTER_TEXT_PLAIN;
  TEXT_BOX_BASE* input_box = nullptr;   // in the content area
  TEXT_BOX_BASE* prompt_box = nullptr;  // in the content area, null without prompt
  WM_SCRIPT* label = nullptr;           // in the content area
  WM_TEXT_EDIT* edit = nullptr;         // unused: the input is input_box
  RUFT_STRING fallback_text;            // get_text without input box

private:
  void build(GUI_SKIN_HANDLE skin, const char* prompt, const char* label_text,
             const char* initial_text, int max_length, int16 width);
};

