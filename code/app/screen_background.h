// The screen behind the pages: screen image 0 of the page manager normally
// holds the skin's composed background; these services replace it by a grey
// fill or a team's or league's background picture, tint a style set with a
// team colour, and decide whether full-screen dialogs leave room for a notch.
//
// Application thread only.
#pragma once

#include "image.h"
#include "ruft_string.h"
#include "ruft_types.h"

class FOLDER;
class WM_STYLE_SET;

// The screen image holds a replacement; the skin background leaves it alone
// unless forced.
extern bool background_replaced;
// The notch flag. Its app.cfg setting mobile_adjust_notch (0 off, 1 on,
// other values automatic) is one of the start-up settings (app_settings.h).
extern bool notch_adjust;

// Opaque grey of the plain fill (0xAARRGGBB).
constexpr colour SCREEN_BACKGROUND_GREY = 0xFF808080u;

// Where the backgrounds come from; null entries fall back to the open game's
// database (team and league background names, its backgrounds folder).
struct SCREEN_BACKGROUND_HOOKS {
  bool (*game_open)() = nullptr;
  // Background file name of a team (1-based id) / league; false when there
  // is no such team or league.
  bool (*team_background)(int team_id, RUFT_STRING* name) = nullptr;
  bool (*league_background)(int league_id, RUFT_STRING* name) = nullptr;
  const FOLDER* (*picture_folder)() = nullptr;
  // Redraws the skin background (draw_app_background(false)).
  void (*draw_app_background)(bool force) = nullptr;
  // The screen image to draw into (null: image 0 of the_page_manager).
  IMAGE* (*screen_image)() = nullptr;
};
extern SCREEN_BACKGROUND_HOOKS screen_background_hooks;

// Fills the screen grey; sets background_replaced, empties the current name.
void clear_screen_background();
// Background of the team (1-based id, 0 none) or league (0 none).
void show_background_image(int team_id, int league_id);
// Recolours the set's "over" and "down" images with the colour and sets its
// text colour (both 0xAARRGGBB).
void tint_style_set(WM_STYLE_SET* set, const int* colour_value, const int* text_colour);
// Recomputes notch_adjust from mobile_adjust_notch and the screen width.
void update_notch_flag();
void update_notch_adjustment();
// The notch rule on its own.
bool notch_adjust_for(int32 setting, int screen_width);
// The size a picture of w x h is scaled to so that it covers a W x H screen.
void background_cover_size(int screen_w, int screen_h, int picture_w, int picture_h,
                           int* out_w, int* out_h);
// Empties both background caches (tests, shut-down).
void clear_background_caches();
