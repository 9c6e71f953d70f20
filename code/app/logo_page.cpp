// The start-up logo screen and the background picture of the application.
#include "logo_page.h"

#include "screen_layout.h"

#include <cmath>

#include "app_fatal.h"
#include "app_settings.h"
#include "back_buffer.h"
#include "folder.h"
#include "trace_log.h"
#include "wm/wm_page_manager.h"
#include "wm/wm_screen_object.h"

IMAGE app_background_image;
IMAGE logo_screen_image;

namespace {

// Screen image 0 while there is no page manager to own it.
IMAGE own_screen_image;

struct LOGO_PAGE_STATE {
  bool active = false;
  bool startup_page = false;
  int calls = 0;
  uint32 noted_second = 0;
  bool loading_done = false;
  LOGO_END_CALLBACK end_callback = nullptr;
  LOADING_SEQUENCE loading = nullptr;
} logo;

bool load_picture(IMAGE& image, const char* alias, const char* base_name)
{
  FOLDER folder;
  if (!folder.set(alias, false, nullptr, false, true))
    return false;
  static const char* const extensions[] = {".png", ".jpg", ".jpeg", ".pcx", ".raw", ".gzraw"};
  for (const char* extension : extensions) {
    RUFT_STRING name(base_name);
    name.append(extension);
    if (folder.file_exists(name.c_str()) && image.load_file(&folder, name.c_str()) &&
        image.has_pixels())
      return true;
  }
  return false;
}

int16 round_half_away(double value)
{
  return (int16)std::lround(value);
}

}  // namespace

IMAGE* get_app_screen_image()
{
  const int w = get_screen_width(0), h = get_screen_height(0);
  if (the_page_manager)
    return the_page_manager->get_screen_image(0);
  if (w > 0 && h > 0 && (own_screen_image.get_width() != w || own_screen_image.get_height() != h))
    own_screen_image.setup((int16)w, (int16)h);
  return &own_screen_image;
}

bool load_background_image()
{
  if (load_picture(app_background_image, "$MYCUSTDATA", "background") ||
      load_picture(app_background_image, "$MYAPPDATA", "background"))
    return true;
  log_trace("startup", "Failed to load background image");
  return fatal_startup_error(
      "APP_FRAMEWORK::startup - Failed to load background image. Please reinstall VARO.");
}

void get_background_cover_size(int pw, int ph, int sw, int sh, int* width, int* height)
{
  if (pw <= 0 || ph <= 0 || sw <= 0 || sh <= 0) {
    *width = sw;
    *height = sh;
    return;
  }
  if ((double)sw / (double)sh < 1.6) {
    *height = sh;
    *width = round_half_away((double)pw * sh / ph);
  } else {
    *width = sw;
    *height = round_half_away((double)ph * sw / pw);
  }
}

void draw_app_background(bool force)
{
  const int sw = get_screen_width(0), sh = get_screen_height(0);
  if (sw <= 0 || sh <= 0 || !app_background_image.has_pixels())
    return;
  IMAGE* screen = get_app_screen_image();
  if (!screen || !screen->has_pixels())
    return;
  // Scaled once per screen size; a forced draw (new skin or layout) rescales.
  SCREEN_LAYOUT_STATE& cache = screen_layout;
  if (force || cache.cached_background_width != sw || cache.cached_background_height != sh ||
      !cache.cached_background.has_pixels()) {
    int w = 0, h = 0;
    get_background_cover_size(app_background_image.get_width(), app_background_image.get_height(), sw, sh, &w,
                              &h);
    cache.cached_background.scale((int16)w, (int16)h, true, &app_background_image);
    cache.cached_background_width = (int16)sw;
    cache.cached_background_height = (int16)sh;
  }
  const IMAGE& scaled = cache.cached_background;
  screen->blit(&scaled, 0, 0, 0, 0, scaled.get_width(), scaled.get_height(), IMAGE_BLIT_COPY);
}

void draw_background_on_screen() { draw_app_background(false); }

void get_logo_size(int logo_w, int logo_h, int sw, int* width, int* height)
{
  if (sw <= 1899) {
    *width = (int)(logo_w * sw / 1920.0);
    *height = (int)(logo_h * sw / 1920.0);
  } else {
    *width = logo_w;
    *height = logo_h;
  }
}

void compose_logo_screen()
{
  const int sw = get_screen_width(0), sh = get_screen_height(0);
  IMAGE* screen = get_app_screen_image();
  if (sw <= 0 || sh <= 0 || !screen || !screen->has_pixels()) {
    logo_screen_image.setup(-1, -1);
    return;
  }
  logo_screen_image.copy_from(screen);
  IMAGE picture;
  if (load_picture(picture, "$MYAPPDATA", "team_logos")) {
    IMAGE scaled;
    scaled.scale((int16)sw, (int16)(int)(sw / 1920.0 * 180), !image_fast_scaling, &picture);
    logo_screen_image.blit(&scaled, 0, 0, 0, (int16)(sh - scaled.get_height()), scaled.get_width(),
                           scaled.get_height(), IMAGE_BLIT_BLEND);
  }
  if (load_picture(picture, "$MYAPPDATA", "loading_text")) {
    logo_screen_image.blit(&picture, 0, 0, (int16)(sw / 2 - picture.get_width() / 2 - 45), 110,
                           picture.get_width(), picture.get_height(), IMAGE_BLIT_BLEND);
  }
  if (load_picture(picture, "$MYAPPDATA", "logo")) {
    int w = 0, h = 0;
    get_logo_size(picture.get_width(), picture.get_height(), sw, &w, &h);
    IMAGE scaled;
    if (w != picture.get_width() || h != picture.get_height())
      scaled.scale((int16)w, (int16)h, true, &picture);
    else
      scaled.copy_from(&picture);
    logo_screen_image.blit(&scaled, 0, 0, (int16)(sw / 2 - scaled.get_width() / 2),
                           (int16)(sh / 2 - scaled.get_height() / 2), scaled.get_width(),
                           scaled.get_height(), IMAGE_BLIT_BLEND);
  }
}

void show_logo_page(LOGO_END_CALLBACK end_callback, LOADING_SEQUENCE loading)
{
  logo = LOGO_PAGE_STATE{};
  logo.active = true;
  logo.startup_page = true;
  logo.end_callback = end_callback;
  logo.loading = loading;
  logo_page_draw();
}

void logo_page_draw()
{
  IMAGE* back_buffer = get_back_buffer(0);
  if (!back_buffer || !back_buffer->has_pixels() || !logo_screen_image.has_pixels())
    return;
  const int16 x = (int16)((back_buffer->get_width() - logo_screen_image.get_width()) / 2);
  const int16 y = (int16)((back_buffer->get_height() - logo_screen_image.get_height()) / 2);
  back_buffer->blit(&logo_screen_image, 0, 0, x, y, logo_screen_image.get_width(),
                    logo_screen_image.get_height(), IMAGE_BLIT_COPY);
  back_buffer->add_dirty_rect(0, 0, (int16)(back_buffer->get_width() - 1),
                              (int16)(back_buffer->get_height() - 1));
}

int logo_page_monitor(uint32 now_seconds)
{
  if (!logo.active || popup_list.count > 0)
    return 0;
  ++logo.calls;
  if (logo.calls == 1) {
    logo.noted_second = now_seconds;
    return 0;
  }
  if (!logo.loading_done) {
    logo.loading_done = true;
    if (logo.loading)
      logo.loading();
    return 0;
  }
  if (now_seconds <= logo.noted_second)
    return 0;
  logo.active = false;
  logo_screen_image.setup(-1, -1);
  const int action = logo.end_callback ? logo.end_callback() : 0;
  if (logo.startup_page && the_page_manager)
    the_page_manager->transition_time = 500;
  return action;
}

bool logo_page_active()
{
  return logo.active;
}

bool logo_page_loading_done()
{
  return logo.loading_done;
}

void reset_logo_page()
{
  logo = LOGO_PAGE_STATE{};
  logo_screen_image.setup(-1, -1);
}
