#include "msgbox.h"

#include "trace_log.h"

namespace {
MSGBOX_HOOK box_hook = nullptr;
}

void set_msgbox_hook(MSGBOX_HOOK hook) { box_hook = hook; }

int msgbox(const char* title, const char* text, int kind)
{
  log_trace("msgbox", title ? title : "", text ? text : "");
  if (box_hook)
    return box_hook(title, text, kind);
  return MSGBOX_ANSWER_NONE;
}

int error_msgbox(const char* text) { return msgbox("Error", text, MSGBOX_ERROR); }
