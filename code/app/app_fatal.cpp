// The fatal stop of start-up.
#include "app_fatal.h"

#include "platform.h"
#include "ruft_string.h"
#include "trace_log.h"
#include "translation.h"

namespace {

FATAL_STARTUP_HOOKS fatal_hooks;
bool failed = false;

}  // namespace

void set_fatal_startup_hooks(const FATAL_STARTUP_HOOKS* hooks)
{
  fatal_hooks = hooks ? *hooks : FATAL_STARTUP_HOOKS{};
}

bool fatal_startup_error(const char* text)
{
  failed = true;
  const char* message = text ? text : "";
  if (fatal_hooks.show_message)
    fatal_hooks.show_message("Error", message);
  else
    show_os_message_box("Error", message, nullptr);
  if (fatal_hooks.stop)
    fatal_hooks.stop(message, -1);
  else
    fatal_exit(message, -1);
  return false;
}

bool fatal_startup_error_translated(const char* text)
{
  RUFT_STRING message(translate(TEXT_TYPE_INTERFACE, text, nullptr));
  return fatal_startup_error(message.c_str());
}

bool startup_failed()
{
  return failed;
}

void clear_startup_failed()
{
  failed = false;
}

void show_startup_message(const char* title, const char* text)
{
  if (fatal_hooks.show_message)
    fatal_hooks.show_message(title, text);
  else
    show_os_message_box(title, text, nullptr);
}

bool fatal_program_error(const char* text)
{
  failed = true;
  const char* message = text ? text : "";
  if (fatal_hooks.stop) {
    fatal_hooks.stop(message, -1);
    return false;
  }
  fatal_error(message);
}
