// The page's message and question boxes in their present form: a
// DIALOG_BASE showing a text with up to three buttons whose callback reports
// to the page (data1 = the page's control id, data2 = 0), and a text-entry
// dialog with one line of input. The full message-box family (sizes from the
// skin, text boxes, blocking boxes) grows from these.
#pragma once

#include "dialog_base.h"
#include "ruft_string.h"

class WM_SCRIPT;
class WM_TEXT_EDIT;

struct MESSAGE_BOX_BUTTON {
  const char* title;   // null = no button
  uint8 kind;
  intptr_t id;
};

class MESSAGE_BOX : public DIALOG_BASE {
public:
  // Buttons report to callback with (id, 0); callback null = the page handler.
  MESSAGE_BOX(const char* title, const char* text, const MESSAGE_BOX_BUTTON* buttons, int count,
              WM_CALLBACK callback = nullptr);
  ~MESSAGE_BOX() override;

  const char* get_text() const { return text.c_str(); }

  RUFT_STRING text;
  WM_SCRIPT* label = nullptr;
};

class ENTER_TEXT_DIALOG : public DIALOG_BASE {
public:
  ENTER_TEXT_DIALOG(const char* title, const char* prompt, const char* label_text,
                    const char* initial_text, int max_length, const MESSAGE_BOX_BUTTON* buttons,
                    int count, WM_CALLBACK callback = nullptr);
  ~ENTER_TEXT_DIALOG() override;

  // The text typed so far.
  const char* get_text() const;

  WM_TEXT_EDIT* edit = nullptr;
  RUFT_STRING fallback_text;
};
