// The fatal stop of start-up: a system message box titled "Error" with the
// text, then the end of the process with status -1.
#pragma once

// The final steps, replaceable so that tests can watch a fatal path without
// the process ending. A null member keeps the default (show_os_message_box,
// fatal_exit). When a replaced stop returns, fatal_startup_error returns
// false and its caller abandons start-up.
struct FATAL_STARTUP_HOOKS {
  void (*show_message)(const char* title, const char* text) = nullptr;
  void (*stop)(const char* text, int status) = nullptr;
};
void set_fatal_startup_hooks(const FATAL_STARTUP_HOOKS* hooks);  // null restores the defaults

// Shows the message and ends the process. Returns (false) only when a test
// replaced the final step; callers then stop what they were doing.
bool fatal_startup_error(const char* text);

// fatal_startup_error with the text translated (interface text type).
bool fatal_startup_error_translated(const char* text);

// True once fatal_startup_error has been called in this run (tests: the
// replaced stop returned).
bool startup_failed();
void clear_startup_failed();

// A system message box titled title that start-up shows and goes on (the
// replaced show_message step when one is set).
void show_startup_message(const char* title, const char* text);

// The program's other fatal stop (fatal_error of the trace log): ends the
// process with status -1 after printing the text. With a replaced stop the
// text goes to it (no message box) and false is answered.
bool fatal_program_error(const char* text);
