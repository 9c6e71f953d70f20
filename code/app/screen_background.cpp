#include "screen_background.h"

#include <cmath>
#include <string>

#include "app_settings.h"
#include "database.h"
#include "folder.h"
#include "global_objects.h"
#include "ibox.h"
#include "wm/wm_page_manager.h"
#include "wm/wm_style_set.h"

bool background_replaced = false;
bool notch_adjust = false;
SCREEN_BACKGROUND_HOOKS screen_background_hooks;

namespace {

// The last picture, scaled to the screen, and its file name (the names are
// program-wide objects).
struct BACKGROUND_CACHE {
  IMAGE image;
  RUFT_STRING& name;
};

// Function-level statics: made on first use, destroyed at exit.
BACKGROUND_CACHE& team_cache()
{
  static BACKGROUND_CACHE cache{IMAGE(), cached_team_background_name};
  return cache;
}

BACKGROUND_CACHE& league_cache()
{
  static BACKGROUND_CACHE cache{IMAGE(), cached_league_background_name};
  return cache;
}

// 0xAARRGGBB -> pixel (red in the lowest byte).
colour argb_to_pixel(uint32 argb)
{
  return (argb & 0xFF00FF00u) | ((argb >> 16) & 0xFFu) | ((argb & 0xFFu) << 16);
}

IMAGE* screen_image()
{
  if (screen_background_hooks.screen_image)
    return screen_background_hooks.screen_image();
  return the_page_manager ? the_page_manager->get_screen_image(0) : nullptr;
}

bool game_open()
{
  if (screen_background_hooks.game_open)
    return screen_background_hooks.game_open();
  return current_database != nullptr;
}

const FOLDER* picture_folder()
{
  if (screen_background_hooks.picture_folder)
    return screen_background_hooks.picture_folder();
  return current_database ? current_database->get_folder(DBF_BACKGROUNDS) : nullptr;
}

void redraw_skin_background()
{
  if (screen_background_hooks.draw_app_background)
    screen_background_hooks.draw_app_background(false);
}

// Latin-1 lower case, byte by byte.
void make_lower(RUFT_STRING* text)
{
  const char* s = text->c_str();
  std::string bytes(s);
  for (char& c : bytes) {
    const uint8 b = static_cast<uint8>(c);
    if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7))
      c = static_cast<char>(b + 32);
  }
  text->set(bytes.c_str());
}

void replace_blanks(RUFT_STRING* text)
{
  std::string bytes(text->c_str());
  for (char& c : bytes)
    if (c == ' ')
      c = '_';
  text->set(bytes.c_str());
}

// The three attempts: as named, lower-cased, then also blanks as "_".
bool load_picture(IMAGE* image, const FOLDER* folder, const RUFT_STRING& name)
{
  if (!folder)
    return false;
  RUFT_STRING attempt(name);
  if (image->load_file(folder, attempt.c_str()))
    return true;
  make_lower(&attempt);
  if (image->load_file(folder, attempt.c_str()))
    return true;
  replace_blanks(&attempt);
  return image->load_file(folder, attempt.c_str());
}

void show_cached(BACKGROUND_CACHE& cache, const RUFT_STRING& name)
{
  IMAGE* screen = screen_image();
  if (!screen)
    return;
  // Use the cached picture when it is this one.
  if (!cache.name.is_empty() && cache.name == name) {
    cache.image.put_to(0, 0, screen, IMAGE_BLIT_COPY);
    current_background_name = name;
    return;
  }
  IMAGE picture;
  if (!load_picture(&picture, picture_folder(), name) || picture.get_width() <= 0 ||
      picture.get_height() <= 0) {
    redraw_skin_background();
    return;
  }
  int w = 0, h = 0;
  background_cover_size(screen->get_width(), screen->get_height(), picture.get_width(),
                        picture.get_height(), &w, &h);
  cache.image.scale(static_cast<int16>(w), static_cast<int16>(h), true, &picture);
  cache.image.put_to(0, 0, screen, IMAGE_BLIT_COPY);
  cache.name = name;
  current_background_name = name;
  background_replaced = true;
}

}  // namespace

void clear_screen_background()
{
  IMAGE* screen = screen_image();
  if (screen && screen->get_width() > 0 && screen->get_height() > 0) {
    IMAGE grey;
    grey.setup(screen->get_width(), screen->get_height());
    const colour value = argb_to_pixel(SCREEN_BACKGROUND_GREY);
    grey.fill_rect(0, 0, static_cast<int16>(grey.get_width() - 1), static_cast<int16>(grey.get_height() - 1),
                   &value, true);
    grey.put_to(0, 0, screen, IMAGE_BLIT_BLEND);
  }
  background_replaced = true;
  current_background_name.clear();
}

void show_background_image(int team_id, int league_id)
{
  if (!game_open())
    return;
  RUFT_STRING team_name, league_name;
  const bool team = team_id >= 1 && screen_background_hooks.team_background &&
                    screen_background_hooks.team_background(team_id, &team_name);
  const bool league = league_id != 0 && screen_background_hooks.league_background &&
                      screen_background_hooks.league_background(league_id, &league_name);
  if (team) {
    if (team_name.is_empty())
      return;
    if (!league) {
      show_cached(team_cache(), team_name);
      return;
    }
  }
  if (league) {
    if (league_name.is_empty())
      return;
    show_cached(league_cache(), league_name);
    return;
  }
  background_replaced = true;
}

void background_cover_size(int screen_w, int screen_h, int picture_w, int picture_h, int* out_w,
                           int* out_h)
{
  int w = screen_w, h = screen_h;
  if (screen_h > 0 && picture_w > 0 && picture_h > 0) {
    const double aspect = static_cast<double>(picture_w) / picture_h;
    if (static_cast<double>(screen_w) / screen_h < 1.6) {
      w = static_cast<int>(std::lround(aspect * screen_h));
      h = screen_h;
    } else {
      w = screen_w;
      h = static_cast<int>(std::lround(screen_w / aspect));
    }
  }
  if (out_w)
    *out_w = w;
  if (out_h)
    *out_h = h;
}

void tint_style_set(WM_STYLE_SET* set, const int* colour_value, const int* text_colour)
{
  if (!set || !colour_value)
    return;
  set->reload_state_images();
  const colour tint = argb_to_pixel(static_cast<uint32>(*colour_value));
  const colour black = argb_to_pixel(0xFF000000u);
  for (int slot : {WM_SSI_OVER, WM_SSI_DOWN})
    if (set->state_images[slot])
      set->state_images[slot]->trialpha(&tint, &tint, &black, true);
  if (text_colour)
    set->fg_colour = argb_to_pixel(static_cast<uint32>(*text_colour));
}

bool notch_adjust_for(int32 setting, int screen_width)
{
  if (setting == 0)
    return false;
  if (setting == 1)
    return true;
  for (int width : {1792, 2340, 2436, 2532, 2688, 2778})
    if (screen_width == width)
      return true;
  return false;
}

void update_notch_flag()
{
  IMAGE* screen = screen_image();
  notch_adjust = notch_adjust_for(mobile_adjust_notch, screen ? screen->get_width() : 0);
}

void update_notch_adjustment() { update_notch_flag(); }

void clear_background_caches()
{
  team_cache().image.setup(0, 0);
  team_cache().name.clear();
  league_cache().image.setup(0, 0);
  league_cache().name.clear();
}
