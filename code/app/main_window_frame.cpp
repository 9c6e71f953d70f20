#include "main_window_frame.h"

UPPER_AREA_PAGE* upper_area_page = nullptr;
LOWER_AREA_PAGE* lower_area_page = nullptr;

bool UPPER_AREA_PAGE::set_title(const char* title, const char* subtitle)
{
  shown_title.set(title ? title : "");
  shown_subtitle.set(subtitle ? subtitle : "");
  redraw_pending = true;
  return true;
}
