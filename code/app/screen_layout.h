// Screen layout modes: which of the page manager's eight areas the window
// shows (the standard frame, the start screen, a full-screen page, the game
// view or the ballpark construction kit).
#pragma once

#include "image.h"
#include "ruft_types.h"

enum SCREEN_LAYOUT_MODE : int32 {
  SCREEN_LAYOUT_STANDARD = 0,
  SCREEN_LAYOUT_START_SCREEN = 1,
  SCREEN_LAYOUT_FULL_SCREEN = 2,
  SCREEN_LAYOUT_GAME_VIEW = 3,
  SCREEN_LAYOUT_CONSTRUCTION_KIT = 4,
  SCREEN_LAYOUT_STANDARD_TOO = 5,
};

// Visibility entries: shown, hidden, hidden with the area's open pop-ups.
enum : int32 { AREA_SHOWN = 0, AREA_HIDDEN = 1, AREA_HIDDEN_WITH_POPUPS = 2 };
constexpr int SCREEN_LAYOUT_AREAS = 8;

struct SCREEN_LAYOUT_STATE {
  int32 layout_mode = 0;
  // 0 in the standard frame, else the one area the mode shows.
  int32 single_area = 0;
  int32 area_visibility[SCREEN_LAYOUT_AREAS] = {};
  // The top bar's "Show / Expand Toolbar": hides the bottom bar in the frame.
  bool toolbar_collapsed = false;
  int16 cached_background_width = 0;
  int16 cached_background_height = 0;
  IMAGE cached_background;
};
extern SCREEN_LAYOUT_STATE screen_layout;

// Applies a mode (any other value re-applies the table as it is). refresh
// closes every open dialog and redraws every area; reset_background rebuilds
// the application background (screen_background_hooks.draw_app_background).
void set_screen_layout(int32 mode, bool refresh, bool reset_background);
