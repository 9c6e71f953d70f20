// The blocking message box: every question or notice the program puts to the
// user. msgbox shows one and runs its own small input loop on the application
// thread until it is answered; error_msgbox reports a failure (box + trace).
//
// Kinds (buttons by slot 0-3):
//   0 -, OK            1 -, OK, CANCEL       2 -, YES, NO
//   3 HELP, YES, NO, CANCEL                  4 -, Configure, No thanks
//   5 up to three custom buttons in slots 0-2, answering with their ids
// Answers: 0 OK (also an automatic close), 1 CANCEL, 2 YES, 3 NO, 4 help (never
// returned), 5 no answer.
//
// Application thread only (error_msgbox may be called from worker jobs: it
// then only writes the trace).
#pragma once

#include "ruft_string.h"
#include "ruft_types.h"
#include "wm/wm_dialog.h"

class TEXT_BOX_BASE;
class WM_BUTTON;
class WM_STYLE_SET;

enum : int {
  BLOCKING_MSG_KIND_OK = 0,
  BLOCKING_MSG_KIND_OK_CANCEL = 1,
  BLOCKING_MSG_KIND_YES_NO = 2,
  BLOCKING_MSG_KIND_HELP_YES_NO_CANCEL = 3,
  BLOCKING_MSG_KIND_CONFIGURE = 4,
  BLOCKING_MSG_KIND_CUSTOM = 5,
};
enum : int {
  BLOCKING_MSG_ANSWER_OK = 0,
  BLOCKING_MSG_ANSWER_CANCEL = 1,
  BLOCKING_MSG_ANSWER_YES = 2,
  BLOCKING_MSG_ANSWER_NO = 3,
  BLOCKING_MSG_ANSWER_HELP = 4,
  BLOCKING_MSG_ANSWER_NONE = 5,
};

class BLOCKING_MSG_BOX : public WM_DIALOG {
public:
  // Kinds 0-4.
  BLOCKING_MSG_BOX(int kind, const char* title, const char* text, const char* detail, int seconds);
  // Kind 5: a button whose text is null or whose id is 5 is not made.
  BLOCKING_MSG_BOX(const char* title, const char* text, const char* detail, int seconds,
                   const char* button1, int id1, const char* button2, int id2, const char* button3,
                   int id3);
  ~BLOCKING_MSG_BOX() override;

  int monitor() override;

  // Construction shared by both constructors.
  void layout(const char* title, const char* text, const char* detail, int seconds,
              const char* button1, int id1, const char* button2, int id2, const char* button3,
              int id3);
  // Callback of every button (data1 the box); always 0.
  static int button_callback(WM_SCREEN_OBJECT* button, BLOCKING_MSG_BOX* box);
  // Skin style of a custom button answering id.
  static WM_STYLE_SET* style_for_answer(int id);
  // The composed message (text, detail line, final line break).
  const char* get_message() const { return message.c_str(); }

  // --- fields ---
  RUFT_STRING help_topic;
  WM_BUTTON* buttons[4] = {nullptr, nullptr, nullptr, nullptr};
  int32 answer = BLOCKING_MSG_ANSWER_NONE;
  int32 answer_codes[4] = {4, 5, 5, 5};
  int32 kind = 0;
  TEXT_BOX_BASE* message_box = nullptr;
  int16 layout_count = 2;
  int16 row_x = 0;
  int16 row_y = 0;
  int16 button_width = 0;
  int32 opened_at = 0;
  int32 close_after = 0;
  RUFT_STRING message;
  RUFT_STRING text_given;  // the message text alone (the default help topic)
};

// Shows a box and returns its answer. detail (may be null) goes on its own
// line below the text; help_name (null/empty: the text) is the help topic;
// seconds above 0 closes the box after that long with answer 0 (-1: never).
// The button arguments are read only for kind 5.
int msgbox(const char* title, const char* text, int kind, const char* detail, const char* help_name,
           int seconds, const char* button1, int id1, const char* button2, int id2,
           const char* button3, int id3);
// The title a box shows: upper-cased, with " (closes after N sec.)" when
// seconds is above 0.
void compose_msgbox_title(const char* title, int seconds, RUFT_STRING* out);
// The modal part of msgbox for a box already built: shows it, runs the input
// loop until it is answered, closes and deletes it; returns the answer.
int run_blocking_msg_box(BLOCKING_MSG_BOX* box, const char* help_name);
// A kind-0 box titled "Error", then the trace.
void error_msgbox(const char* text, const char* detail);

// Centre a dialog on a display (displays are 4096-pixel tiles of one space).
void center_dialog_horizontally(WM_DIALOG* dialog, int display);
void center_dialog_vertically(WM_DIALOG* dialog, int display);

// Routes the database layer's msgbox / error_msgbox (code/model/msgbox.h)
// into the boxes above. Call once on the application thread at start-up.
void install_blocking_msg_box_hook();

// Services with no home yet; null = not available.
// Opens the in-game help on a topic (a help button without it does nothing).
extern void (*blocking_msg_box_open_help)(const char* topic);
// One pass of the modal loop instead of process_os_events (tests feed keys
// and clock here).
extern void (*blocking_msg_box_loop_step)(BLOCKING_MSG_BOX* box);
// Passes after which the modal loop gives up with "no answer" (0 = never).
extern uint32 blocking_msg_box_pass_limit;
