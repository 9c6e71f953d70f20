// The end callback of the logo page: the frame pages of the main window.
// The top bar, entry page, bottom bar and controls area are not part of the
// program yet; the layout request and the action code are.
#include "logo_page.h"
#include "window_setup.h"

int create_frame_pages()
{
  request_screen_layout(3, true, false);
  return WMM_MIX_TO_PAGE;
}
