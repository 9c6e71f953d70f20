// Modal message boxes through which the database asks the user or reports a
// failure. Every box is written to the trace and answered by the installed
// answer hook: the application installs its blocking message box at start-up
// (install_shared_dialog_services); without a hook (a server run, a test) the
// answer is "no answer".
#pragma once

// Box kinds.
enum : int {
  MSGBOX_OK = 0,
  MSGBOX_OK_CANCEL = 1,
  MSGBOX_YES_NO = 2,
  MSGBOX_YES_NO_CANCEL = 3,
  MSGBOX_ERROR = 4,
  MSGBOX_INFO = 5
};

// Answers.
enum : int {
  MSGBOX_ANSWER_OK = 0,
  MSGBOX_ANSWER_CANCEL = 1,
  MSGBOX_ANSWER_YES = 2,
  MSGBOX_ANSWER_NO = 3,
  MSGBOX_ANSWER_NONE = 5
};

// Shows a box of the kind with title and text; returns the answer.
int msgbox(const char* title, const char* text, int kind);
// Reports an error text (kind MSGBOX_ERROR, title "Error"); returns the answer.
int error_msgbox(const char* text);

// Receives every box instead of a window (tests, the dialog layer when it
// arrives). Null restores the trace-only behaviour.
typedef int (*MSGBOX_HOOK)(const char* title, const char* text, int kind);
void set_msgbox_hook(MSGBOX_HOOK hook);
