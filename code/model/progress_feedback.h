// The program-wide progress feedback as long database work sees it: these
// keep the last text and position and pass them to the observer, which the
// application fills at start-up with its progress dialog
// (install_progress_bar_services); refresh_screen_throttled runs the
// application's event pass at most every 500 ms.
#pragma once

#include "ruft_types.h"

// Shows text in the progress dialog; step advances one step; position other
// than -1 sets the position; force redraws at once.
void set_progress_bar(const char* text, bool step, int position, bool force);
// Keeps the window alive during long work (at most one event pass per 500 ms).
void refresh_screen_throttled();
// The throttle's rule: more than 500 ms passed since the last event pass.
bool throttled_refresh_due(uint32 now, uint32 last_msec);

// Receives every set_progress_bar call, force included.
typedef void (*PROGRESS_TEXT_HOOK)(const char* text, bool step, int position, bool force);
void set_progress_text_hook(PROGRESS_TEXT_HOOK hook);
// The last text set_progress_bar received ("" before any).
const char* get_last_progress_text();
