// Fatal error reports: the program cannot go on, says why and stops.
#pragma once

#include "ruft_types.h"

class DEBUG_STREAM;

// Writes "FATAL ERROR <location>: <line> - <message>" to the channel, breaks into the
// debugger and stops the program with the message. Does not return.
[[noreturn]] void report_fatal_error(DEBUG_STREAM* channel, const char* message);

// Shows the fatal-error table's message for code in a system message box titled "Error"
// ("ERROR: %04X:\n%s ", the extra text when the entry allows it, and the question about
// more information when the entry has a detail), then stops the program with
// "Application was unable to continue". Does not return.
[[noreturn]] void platform_fatal_error(int32 code, const char* extra);
[[noreturn]] void show_fatal_error(int32 code, const char* detail);

// Builds the message box text of a code into buffer (at most size bytes, terminated).
// Returns whether the entry has more information (then the question is part of the text).
bool get_fatal_error_text(int32 code, const char* extra, char* buffer, int32 size);

// Replaceable steps of the fatal paths, so tests can check the report without the process
// ending. A null member keeps the default (system message box, debugger break, fatal_exit).
// When a replaced stop returns, the process is aborted: the fatal paths never return.
struct FATAL_ERROR_HOOKS {
    void (*show_message)(const char* title, const char* text);
    void (*debug_break)();
    void (*stop)(const char* message, int32 status);
};
void set_fatal_error_hooks(const FATAL_ERROR_HOOKS* hooks);   // null restores all defaults
