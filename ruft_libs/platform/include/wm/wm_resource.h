// Resource lookup helpers beside the page tool manager: the font callbacks
// of the style-set text files, the scan state of the skin folder scans, the
// configuration-file set-up the scans use and a picture blit onto one of the
// page manager's screen images. The scans and name lookups themselves are
// members of WM_PAGE_TOOL_MANAGER (wm_ptm.h).
#pragma once

#include "ruft_types.h"

class CONFIG_FILE;
class FOLDER;
class IMAGE;
class WM_PAGE_MANAGER;

// Font callbacks for WM_STYLE_SET::load_text / save_text; user is the
// WM_PAGE_TOOL_MANAGER*. font_id_from_name sorts the font list and answers
// the font id of the named font, or -1 (also for a null manager or name).
int font_id_from_name(const char* name, void* manager);
// The name of the first font, in list order, whose id equals the low byte of
// id (the name font_id_from_name finds it by); null when none has it.
const char* font_name_from_id(int id, void* manager);

// Scan state, valid while a scan runs.
extern FOLDER* ptm_scan_folder;     // the folder being scanned
extern bool ptm_font_scan_nested;   // a font scan is running
extern bool ptm_rewrite_style_sets; // the running style-set scan rewrites

// Sets a configuration file object up as the scans use it: default folder
// "$USERPREFS", named file_name, cached or direct.
void ptm_setup_config_file(CONFIG_FILE* file, const char* file_name, bool cached);

// Puts a picture onto screen image `screen` of the page manager: screens 64
// and above are ignored; the first area's whole screen is marked for
// redrawing; the screen image is set up at the screen's size (cleared to
// opaque black when it had no height before) and the picture blitted at (x, y).
void wm_draw_to_screen(WM_PAGE_MANAGER* page_manager, IMAGE* picture, int16 x, int16 y,
                       uint16 screen);
