// Process-wide drawing state of the window manager, made before the first
// screen object exists.
#include "image.h"
#include "image_cache.h"
#include "llist.h"
#include "wm/wm_draw.h"
#include "wm/wm_screen_object.h"

PTRLLIST popup_list;
WM_DIRTY_RECT dirty_rects[WM_DIRTY_RECT_COUNT];
int16 dirty_count = 0;
int16 draw_index = -1;
IMAGE wm_scratch_images[3];
IMAGE wm_scratch_image;

namespace {

// init does not free a buffer the image holds: a second run frees it first.
void reset_scratch(IMAGE& image)
{
  if (image.has_pixels()) {
    image.fixed_buffer = 0;
    image.setup(-1, -1);
  }
  image.init(-1, -1);
}

}  // namespace

void init_window_manager_globals()
{
  // The global image cache and the frame colours of the style-set frames.
  init_image_globals();

  for (WM_DIRTY_RECT& r : dirty_rects)
    r = WM_DIRTY_RECT{0, 0, 0, 0};
  dirty_count = 0;
  draw_index = -1;

  popup_list.cursor = nullptr;
  popup_list.remove_all();

  for (IMAGE& image : wm_scratch_images)
    reset_scratch(image);
  reset_scratch(wm_scratch_image);
}

namespace {

// Static initialisation: runs after the objects above (same unit, declared earlier).
struct WM_GLOBALS_INIT {
  WM_GLOBALS_INIT() { init_window_manager_globals(); }
} wm_globals_init;

}  // namespace
