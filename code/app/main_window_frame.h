// The main window frame as the pages see it: the top bar (upper area page)
// that shows the page title and holds the bookmark menu, and the bottom bar
// (lower area page). The frame's screens come later; until then these are
// the records the pages talk to, installed by whoever builds the frame.
#pragma once

#include "ruft_string.h"
#include "ruft_types.h"

class UPPER_AREA_PAGE {
public:
  virtual ~UPPER_AREA_PAGE() = default;
  // Shows the title line; true when it could.
  virtual bool set_title(const char* title, const char* subtitle);
  // Rebuilds the bookmark menu after the recent links changed.
  virtual bool refresh_bookmark_menu() { return true; }
  // Takes the new interface colours.
  virtual void refresh_after_colours() { ++colour_refreshes; }

  RUFT_STRING shown_title;
  RUFT_STRING shown_subtitle;
  bool redraw_pending = false;
  int colour_refreshes = 0;
};

class LOWER_AREA_PAGE {
public:
  virtual ~LOWER_AREA_PAGE() = default;
};

// The frame's bars; null while no frame is built.
extern UPPER_AREA_PAGE* upper_area_page;
extern LOWER_AREA_PAGE* lower_area_page;
