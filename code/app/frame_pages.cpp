// The end callback of the logo page: the frame pages of the main window.
// The controls area is not part of the program yet; the top and bottom bars
// are the records the pages talk to (main_window_frame.h).
#include "entry_page.h"
#include "logo_page.h"
#include "main_window_frame.h"
#include "screen_layout.h"
#include "window_setup.h"

namespace {
// The bars made here (others may install their own).
UPPER_AREA_PAGE* own_upper = nullptr;
LOWER_AREA_PAGE* own_lower = nullptr;
}  // namespace

int create_frame_pages()
{
  request_screen_layout(3, true, false);
  if (!upper_area_page)
    upper_area_page = own_upper = new UPPER_AREA_PAGE();
  new ENTRY_PAGE();  // the page manager owns it from here
  if (!lower_area_page)
    lower_area_page = own_lower = new LOWER_AREA_PAGE();
  set_screen_layout(SCREEN_LAYOUT_START_SCREEN, true, false);
  return WMM_MIX_TO_PAGE;
}

void destroy_frame_pages()
{
  if (upper_area_page == own_upper)
    upper_area_page = nullptr;
  if (lower_area_page == own_lower)
    lower_area_page = nullptr;
  delete own_upper;
  own_upper = nullptr;
  delete own_lower;
  own_lower = nullptr;
}
