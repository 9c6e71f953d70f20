#include "screen_layout.h"

#include "back_buffer.h"
#include "global_objects.h"
#include "screen_background.h"
#include "wm/wm_draw.h"
#include "wm/wm_manager.h"
#include "wm/wm_page_manager.h"

SCREEN_LAYOUT_STATE screen_layout;

namespace {

void fill_table(int32 mode, SCREEN_LAYOUT_STATE& s)
{
  static const int32 k_tables[5][SCREEN_LAYOUT_AREAS] = {
      {0, 0, 0, 1, 1, 1, 2, 1},  // standard frame (area 1 follows the toolbar flag)
      {1, 1, 1, 1, 0, 1, 1, 1},  // start screen
      {1, 1, 1, 1, 1, 0, 1, 1},  // full-screen page
      {1, 1, 1, 0, 1, 1, 1, 1},  // game view
      {1, 1, 1, 1, 1, 1, 1, 0},  // construction kit
  };
  static const int32 k_single_area[5] = {0, 4, 5, 3, 7};
  if (mode == SCREEN_LAYOUT_STANDARD_TOO)
    mode = SCREEN_LAYOUT_STANDARD;
  if (mode < 0 || mode > 4)
    return;  // re-apply: the table stays
  s.single_area = k_single_area[mode];
  for (int i = 0; i < SCREEN_LAYOUT_AREAS; ++i)
    s.area_visibility[i] = k_tables[mode][i];
  if (mode == SCREEN_LAYOUT_STANDARD && s.toolbar_collapsed)
    s.area_visibility[1] = AREA_HIDDEN_WITH_POPUPS;
}

}  // namespace

void set_screen_layout(int32 mode, bool refresh, bool reset_background)
{
  SCREEN_LAYOUT_STATE& s = screen_layout;
  s.layout_mode = mode;
  fill_table(mode, s);
  WM_PAGE_MANAGER* manager = the_page_manager;
  int areas = manager ? manager->area_count : 0;
  if (areas > SCREEN_LAYOUT_AREAS)
    areas = SCREEN_LAYOUT_AREAS;

  // The game view takes the whole screen.
  if ((mode == SCREEN_LAYOUT_GAME_VIEW) && areas > 3) {
    WM_MANAGER* root = manager->get_area_root(3);
    const int16 sw = (int16)get_screen_width(0), sh = (int16)get_screen_height(0);
    if (root && root->height != sh) {
      root->move_to(0, 0);
      root->resize(sw, sh, false);
    }
  }
  for (int i = 0; i < areas; ++i) {
    if (s.area_visibility[i] == AREA_SHOWN)
      continue;
    if (WM_MANAGER* root = manager->get_area_root(i))
      root->hide(s.area_visibility[i] == AREA_HIDDEN_WITH_POPUPS && root->visible, false);
  }
  if (reset_background) {
    s.cached_background_width = 0;
    s.cached_background_height = 0;
    s.cached_background.init(-1, -1);
    if (screen_background_hooks.draw_app_background)
      screen_background_hooks.draw_app_background(true);
  }
  for (int i = 0; i < areas; ++i) {
    if (s.area_visibility[i] != AREA_SHOWN)
      continue;
    if (WM_MANAGER* root = manager->get_area_root(i))
      root->show(false);
  }
  if (refresh && manager) {
    manager->close_all_dialogs(false);
    for (int i = 0; i < manager->area_count; ++i)
      if (WM_MANAGER* root = manager->get_area_root(i))
        invalidate_screen(root);
  }
}
