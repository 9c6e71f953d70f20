// Page-manager internals shared by its source files: the timing blocks and
// the page-change trace marks.
#pragma once

#include "timing_trace.h"

class WM_PAGE_MANAGER;

namespace wm_detail {

struct PAGE_TIMING {
  RUFT_TIMING_TRACE* monitor = nullptr;
  RUFT_TIMING_TRACE* drawing = nullptr;
  RUFT_TIMING_TRACE* changing_page = nullptr;
  RUFT_TIMING_TRACE* blitting = nullptr;
  RUFT_TIMING_TRACE* page_setup = nullptr;
  RUFT_TIMING_TRACE* page_update = nullptr;
  RUFT_TIMING_TRACE* page_monitor = nullptr;
};

// Made on first use, under the application's main-loop block.
PAGE_TIMING& page_timing();

inline void timed_start(RUFT_TIMING_TRACE* block)
{
  if (block)
    block->start();
}
inline void timed_stop(RUFT_TIMING_TRACE* block)
{
  if (block)
    block->stop();
}

// A mark on the trace while it runs; suppressible marks are skipped when
// they fall on the same time as the previous one.
void trace_mark(RUFT_TASK_TIMING_TRACE& trace, const char* text, bool suppressible = false);
// The other trace's report as one text-block mark, while this trace runs.
void trace_add_nested(RUFT_TASK_TIMING_TRACE& trace, const RUFT_TASK_TIMING_TRACE& other);

// check_for_draw between the "check_for_draw() starting" / finishing marks.
void draw_marked(WM_PAGE_MANAGER* manager, const char* end_mark);

}  // namespace wm_detail
