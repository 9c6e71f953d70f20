// The loading sequence run from the logo page. What exists of it so far: the
// completion mark of this start (crashed_on_startup back to 0).
#include "loading_sequence.h"

#include "app_config.h"
#include "trace_log.h"

namespace {
bool completed = false;
}

void logo_displaying()
{
  log_trace("APP_FRAMEWORK::logo_displaying", "Loading sequence started");
  app_cfg_write_number("crashed_on_startup", 0);
  completed = true;
  log_trace("APP_FRAMEWORK::logo_displaying", "Loading sequence completed");
}

bool loading_sequence_completed()
{
  return completed;
}
