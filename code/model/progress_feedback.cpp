#include "progress_feedback.h"

#include "database_app_services.h"
#include "platform.h"
#include "ruft_string.h"

namespace {
PROGRESS_TEXT_HOOK text_hook = nullptr;
RUFT_STRING last_text;
uint32 last_refresh_msec = 0;
}

void set_progress_text_hook(PROGRESS_TEXT_HOOK hook) { text_hook = hook; }

const char* get_last_progress_text() { return last_text.c_str(); }

void set_progress_bar(const char* text, bool step, int position, bool force)
{
  last_text.set(text);
  if (text_hook)
    text_hook(text, step, position, force);
}

bool throttled_refresh_due(uint32 now, uint32 last_msec)
{
  // Unsigned difference: the millisecond clock may wrap.
  return now - last_msec > 500;
}

void refresh_screen_throttled()
{
  uint32 now = get_time_msec();
  if (!throttled_refresh_due(now, last_refresh_msec))
    return;
  last_refresh_msec = now;
  process_application_events();
}
