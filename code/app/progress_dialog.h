// The program-wide progress dialog: a wide dialog across the top of the
// screen with a bar (or a status line), a message, a rotating hint and an
// optional cancel button. open_progress_bar opens or re-titles it,
// close_progress_bar takes it down; long work steps it in between.
#pragma once

#include "ruft_string.h"
#include "ruft_types.h"
#include "wm/wm_dialog.h"

class WM_BUTTON;
class WM_PROGRESS_BAR;
class WM_SCRIPT;
struct RUFT_MUTEX;

// Height of the dialog and the first line's height inside its body.
constexpr int16 PROGRESS_DIALOG_HEIGHT = 180;
constexpr int16 PROGRESS_DIALOG_LINE_HEIGHT = 33;

class VARO_PROGRESS_BAR_DIALOG : public WM_DIALOG {
public:
  // x, y, width, height as for WM_DIALOG; the title as shown (upper case).
  VARO_PROGRESS_BAR_DIALOG(int16 x, int16 y, int16 width, int16 height, const char* title,
                           bool cancellable);
  ~VARO_PROGRESS_BAR_DIALOG() override;

  // Unless forced, nothing within 500 ms of the last redraw (false); else
  // the pending position, maximum and texts go into the widgets, the dialog
  // is drawn and presented, and the answer is true.
  bool refresh(bool force);
  // Pending texts (tabs and line feeds of a message become blanks; without
  // a message line the message is kept but not shown).
  void set_hint(const char* text, bool force);
  void set_message(const char* text, bool force);
  void set_status(const char* text, bool force);  // the status line of a bar-less dialog
  void set_position(int32 position, bool force);
  void set_maximum(int32 maximum);
  // One step (capped at the maximum); redraw: a throttled refresh after it.
  void step(bool redraw);
  // The status text (tabs and line feeds become blanks), then refresh(force);
  // nothing without a message line or for a null text.
  void set_text(const char* text, bool force);
  // The title, shown upper-cased; a forced refresh. Null is ignored.
  void set_title(const char* text) override;
  // The cancel button's callback: event 1 asks to cancel. Always 0.
  static int handle_callback(WM_SCREEN_OBJECT* object, void* dialog, long event);
  // True once after the user asked to cancel (ESC or the button).
  bool cancel_requested();

  // Children (null when absent).
  WM_PROGRESS_BAR* bar = nullptr;
  WM_SCRIPT* status_line = nullptr;   // instead of the bar when max_steps < 1
  WM_SCRIPT* message_line = nullptr;
  WM_SCRIPT* hint_box = nullptr;
  WM_BUTTON* cancel_button = nullptr;

  // Current (pending) and shown texts and numbers.
  RUFT_STRING hint_text, shown_hint;
  RUFT_STRING title_text, shown_title;
  RUFT_STRING message_text, shown_message;
  int32 position = 0, shown_position = -1;
  int32 maximum = 0, shown_maximum = -1;
  bool hint_changed = false;
  RUFT_STRING count_format;   // show_progress_count's format; empty = the default
  RUFT_STRING bar_label, shown_bar_label;
  bool dirty = false;         // something pending changed since the last redraw
  bool cancellable = false;
  bool cancel_flag = false;
  uint32 last_refresh_time = 0;
  RUFT_MUTEX* mutex = nullptr;  // recursive; workers step the dialog under it
};

// The one open dialog (null when none).
extern VARO_PROGRESS_BAR_DIALOG* progress_dialog;
// Set when the screen behind the first dialog over a page was treated;
// page construction clears it.
extern bool progress_background_dimmed;
// While set close_progress_bar leaves the dialog open.
extern uint8 progress_keep_open;
// Set by a close during a parallel pass; the application monitor finishes it.
extern uint8 progress_deferred_close;
// The "Dialog Background Effect" preference: 0 darken, 1 black & white, 2 blur.
extern int32 dialog_background_effect;
// The skin's size unit (the GUI skin sets it; 8 until then).
extern int16 skin_size_unit;

void open_progress_bar(const char* title, const char* message, int max_steps, bool cancellable,
                       int start_step);
void close_progress_bar();
// Called by the application monitor: carries out a deferred close.
void progress_monitor_tick();

// Hints: the program-wide progress_hints (global_objects.h) that the hint
// rotation draws from (in order, reshuffled when used up); the hint shown is
// progress_hint_text.
void clear_progress_hints();
void add_progress_hint(const char* text);
int32 get_progress_hint_count();
const char* get_progress_hint(int32 index);
// The hint rotation (rotate_progress_hint of progress_feedback_dialog.h):
// true when the current hint has been shown long enough and the next one is
// now in progress_hint_text.
bool next_progress_hint();
