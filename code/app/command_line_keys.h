// Start-up options from the command-line arguments: a per-argument pass of
// keys (some with a value after "="), and a whole-line pass of switches
// looked for anywhere in the joined arguments. Every key only sets a
// program-wide setting (app_settings.h) and logs a line. Keys compare
// without regard to case.
#pragma once

#include "ruft_string.h"

// The per-argument pass; returns the joined command line (every non-empty
// argument, in order, separated by one blank).
RUFT_STRING handle_argument_keys(int count, char** arguments);
// The whole-line pass (nothing for an empty line; the Facegen debug flag is
// cleared first in every case).
void handle_command_line_switches(const RUFT_STRING& joined);
// Stores the saved league the entry page opens at once and returns it:
// empty for null/empty or a ".kx" name; ".lg" appended when missing.
// Any non-empty name switches continue_current_game off.
const RUFT_STRING& set_request_load_game(const char* name);
