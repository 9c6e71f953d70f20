// The interface colours of the pages: the skin's defaults, or the two colours
// of the team a page shows, applied to the style sets that follow the team
// (tabs, grid titles, table headings, the score banner).
#include "game_style_sets.h"
#include "global_objects.h"
#include "gui_skin.h"
#include "ibox.h"
#include "main_window_frame.h"
#include "page_base.h"
#include "wm/wm_style_set.h"

PAGE_COLOURS page_colours;

namespace {

constexpr uint32 WHITE = 0xFFFFFFFFu;
constexpr uint32 BLACK = 0xFF000000u;
// The window manager's neutral third colour of the tab recolouring.
constexpr uint32 NEUTRAL = 0x00000000u;

uint32 skin(const char* name) { return *get_skin_colour(name); }

uint32 darken(uint32 c, int percent_kept)
{
  const uint32 r = (c & 0xFF) * percent_kept / 100;
  const uint32 g = ((c >> 8) & 0xFF) * percent_kept / 100;
  const uint32 b = ((c >> 16) & 0xFF) * percent_kept / 100;
  return (c & 0xFF000000u) | (b << 16) | (g << 8) | r;
}

uint32 text_for(uint32 c) { return colour_luminance(c) >= 0.6 ? BLACK : WHITE; }

bool rgb_equal(uint32 a, uint32 b) { return (a & 0xFFFFFF) == (b & 0xFFFFFF); }

void recolour_slot(WM_STYLE_SET* set, int slot, uint32 a, uint32 b, uint32 c)
{
  if (IBOX* box = set->state_images[slot]) {
    const colour ca = a, cb = b, cc = c;
    box->trialpha(&ca, &cb, &cc, true);
  }
}

void set_text_colours(WM_STYLE_SET* set, uint32 fg_active, uint32 over_highlight)
{
  set->fg_colour = fg_active;
  set->active_text_colour = fg_active;
  set->mouse_over_text_colour = over_highlight;
  set->highlight_text_colour = over_highlight;
}

void tint_tab_style_set(WM_STYLE_SET* set, uint32 c, uint32 t)
{
  set->reload_state_images();
  for (int slot : {WM_SSI_PLAIN, WM_SSI_UP, WM_SSI_DOWN, WM_SSI_OVER})
    recolour_slot(set, slot, c, NEUTRAL, NEUTRAL);
  set_text_colours(set, t, t);
  set->border_top_gap = (int16)((44 - set->font_y_sz) / 2 + 4);
  set->border_bottom_gap = (int16)((44 - set->font_y_sz) / 2 - 4);
}

void recolour_style_set_light(WM_STYLE_SET* set, uint32 a, uint32 at, uint32 b, uint32 bt)
{
  set->reload_state_images();
  for (int slot : {WM_SSI_PLAIN, WM_SSI_UP, WM_SSI_DOWN, WM_SSI_DISABLED, WM_SSI_OVER, WM_SSI_ACTIVE_UP})
    recolour_slot(set, slot, a, b, WHITE);
  set_text_colours(set, at, bt);
}

void recolour_style_set_dark(WM_STYLE_SET* set, uint32 a, uint32 at, uint32 b, uint32 bt)
{
  set->reload_state_images();
  for (int slot : {WM_SSI_PLAIN, WM_SSI_UP, WM_SSI_DISABLED})
    recolour_slot(set, slot, a, at, BLACK);
  for (int slot : {WM_SSI_DOWN, WM_SSI_OVER})
    recolour_slot(set, slot, b, bt, BLACK);
  recolour_slot(set, WM_SSI_ACTIVE_UP, a, bt, BLACK);
  set_text_colours(set, at, bt);
}

void tint_style_set(WM_STYLE_SET* set, uint32 c, uint32 t)
{
  set->reload_state_images();
  for (int slot : {WM_SSI_DOWN, WM_SSI_OVER})
    recolour_slot(set, slot, c, c, BLACK);
  set->mouse_over_text_colour = t;
}

// The skin's own style set, null when the skin lacks it (the shared empty
// fallback must stay empty).
WM_STYLE_SET* skin_set(const char* name)
{
  WM_STYLE_SET* set = get_skin_style_set(gui_skin(), name);
  return set == GUI_SKIN::empty_style_set() ? nullptr : set;
}

int32 page_colour_team(int32 page_id, int32 tab)
{
  if (colour_team_override > 0)
    return colour_team_override;
  if (page_base_hooks.colour_team_for_page)
    return page_base_hooks.colour_team_for_page(page_id, tab);
  if (page_id == 26 || page_id == PAGE_ID_AUTO_PLAY || page_id == 47)
    return -1;
  return 0;
}

}  // namespace

double colour_luminance(uint32 c)
{
  const double r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
  return (0.299 * r + 0.587 * g + 0.114 * b) / 255.0;
}

uint32 team_colour_to_interface(uint32 c)
{
  return (c & 0xFF00FF00u) | ((c & 0xFF) << 16) | ((c >> 16) & 0xFF);
}

void PAGE_BASE::update_page_colours()
{
  const int32 team = page_colour_team(page_id, tab_id);
  if (team == colour_team)
    return;
  colour_team = team;

  PAGE_COLOURS& pc = page_colours;
  pc.background = skin("DEFAULT_BACKGROUND_COLOUR");
  const bool use_team = varo_layout_numbers[VLN_USE_TEAM_COLORS] == 1;
  uint32 p = 0, s = 0;
  if (use_team && team > 0 && page_base_hooks.team_colours && page_base_hooks.team_colours(team, &p, &s)) {
    pc.primary = team_colour_to_interface(p);
    pc.secondary = team_colour_to_interface(s);
    pc.primary_text = text_for(pc.primary);
    pc.secondary_text = text_for(pc.secondary);
  } else if (use_team && !card_mode_active) {
    pc.primary = skin("DEFAULT_PRIMARY_COLOUR");
    pc.secondary = skin("DEFAULT_SECONDARY_COLOUR");
    pc.primary_text = skin("DEFAULT_PRIMARY_TEXT_COLOUR");
    pc.secondary_text = skin("DEFAULT_SECONDARY_TEXT_COLOUR");
  } else {
    pc.primary = skin("DEFAULT_KX_PRIMARY_COLOUR");
    pc.secondary = skin("DEFAULT_KX_SECONDARY_COLOUR");
    pc.primary_text = skin("DEFAULT_KX_PRIMARY_TEXT_COLOUR");
    pc.secondary_text = skin("DEFAULT_KX_SECONDARY_TEXT_COLOUR");
  }
  if (!use_team) {
    pc.banner_text = colour_luminance(pc.primary) < 0.4 ? WHITE : BLACK;
    recolour_style_set_dark(&varo_style_sets[VSS_BANNER_SCORE], pc.primary, pc.banner_text, pc.secondary,
                            pc.secondary_text);
    return;
  }

  // Contrast against the background.
  const uint32 dark_substitute = skin("DARK_SUBSTITUTE");
  const bool black_bg = rgb_equal(pc.background, BLACK);
  const bool white_bg = rgb_equal(pc.background, WHITE);
  if (black_bg && colour_luminance(pc.secondary) < 0.01)
    pc.secondary = dark_substitute;
  if (white_bg) {
    if (colour_luminance(pc.secondary) > 0.7)
      pc.secondary = dark_substitute;
    if (colour_luminance(pc.primary) > 0.9)
      pc.primary = dark_substitute;
  }
  uint32 c1 = pc.primary, c2 = pc.secondary, t1 = pc.primary_text, t2 = pc.secondary_text;
  const double l = colour_luminance(c1);

  pc.frame_dark_1 = page_requests.darker_frames ? darken(c1, 40) : pc.background;
  pc.frame_dark_2 = page_requests.darker_frames ? darken(c2, 40) : pc.background;

  // a. Grid title readout.
  {
    WM_STYLE_SET* set = &varo_style_sets[VSS_GRID_TITLE_READOUT];
    set->reload_state_images();
    for (int slot : {WM_SSI_PLAIN, WM_SSI_UP})
      recolour_slot(set, slot, c2, t2, c2);
    for (int slot : {WM_SSI_DOWN, WM_SSI_OVER})
      recolour_slot(set, slot, c2, c2, WHITE);
    const uint32 text = white_bg ? (l < 0.4 ? BLACK : WHITE) : t2;
    set_text_colours(set, text, text);
  }
  // b. Card-mode buttons.
  if (card_mode_active) {
    const uint32 text = skin("CONTENT_TEXT_COLOUR_DARK_BG");
    for (const char* name : {"KX_PAGE_BACK", "KX_PAGE_FORWARD", "KX_PACKS_BUTTON", "KX_MAIL_BUTTON",
                             "KX_PROFILE_BUTTON"})
      if (WM_STYLE_SET* set = find_varo_style_set(name))
        tint_style_set(set, c2, text);
  }
  // c. Panel frame tabs.
  for (const char* name : {"PANEL_FRAME_TAB_FIRST", "PANEL_FRAME_TAB_FIRST_SELECTED", "PANEL_FRAME_TAB_MID",
                           "PANEL_FRAME_TAB_MID_SELECTED", "PANEL_FRAME_TAB_MID_SELECTED_NOGAP",
                           "PANEL_FRAME_TAB_LAST", "PANEL_FRAME_TAB_LAST_SELECTED"})
    if (WM_STYLE_SET* set = skin_set(name))
      tint_tab_style_set(set, t1, t1);
  for (const char* name : {"PANEL_FRAME_SUB_FIRST", "PANEL_FRAME_SUB_FIRST_SELECTED", "PANEL_FRAME_SUB_MID",
                           "PANEL_FRAME_SUB_MID_SELECTED", "PANEL_FRAME_SUB_LAST",
                           "PANEL_FRAME_SUB_LAST_SELECTED"})
    if (WM_STYLE_SET* set = skin_set(name))
      tint_tab_style_set(set, t2, t2);
  for (const char* name : {"PANEL_FRAME_BACKGROUND_TOP_COLOR", "PANEL_FRAME_BACKGROUND_TOP_NOSUB_COLOR"})
    if (WM_STYLE_SET* set = skin_set(name))
      recolour_style_set_light(set, c1, t1, c2, t2);
  // d. Table headings.
  for (const char* name : {"TABLE_HEADING_FIRST_NON_SORTABLE", "TABLE_HEADING_MIDDLE_NON_SORTABLE",
                           "TABLE_HEADING_LAST_NON_SORTABLE", "TABLE_HEADING_FIRST_SORTING",
                           "TABLE_HEADING_MIDDLE_SORTING", "TABLE_HEADING_LAST_SORTING", "TABLE_HEADING_FIRST",
                           "TABLE_HEADING_MIDDLE", "TABLE_HEADING_LAST"})
    if (WM_STYLE_SET* set = skin_set(name))
      tint_style_set(set, c2, t2);
  // e. Light greys and banner text.
  if (rgb_equal(c2, WHITE))
    c2 = (c2 & 0xFF000000u) | 0x00C0C0C0u;
  pc.banner_text = l < 0.4 ? WHITE : BLACK;
  if (white_bg)
    t2 = l < 0.4 ? BLACK : WHITE;
  // f. Score banner and grid titles.
  recolour_style_set_dark(&varo_style_sets[VSS_BANNER_SCORE], c1, pc.banner_text, c2, t2);
  for (const char* name : {"GRID_TITLE", "GRID_TITLE_CORNER_LEFT", "GRID_TITLE_CORNER_RIGHT", "GRID_TITLE_LEFT",
                           "GRID_TITLE_LEFT_FIRST", "GRID_TITLE_SMALL", "GRID_TITLE_SMALL_LEFT",
                           "GRID_TITLE_SMALL_RIGHT", "GRID_TITLE_RIGHT"})
    if (WM_STYLE_SET* set = find_varo_style_set(name))
      recolour_style_set_dark(set, c1, t1, c2, t2);

  // 7. The frame follows.
  if (the_page_manager && the_page_manager->area_count > AREA_BOTTOM_BAR)
    if (WM_PAGE_AREA* area = the_page_manager->get_area(AREA_BOTTOM_BAR))
      area->rebuild_request = true;
  if (upper_area_page)
    upper_area_page->refresh_after_colours();
}
