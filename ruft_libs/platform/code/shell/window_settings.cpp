// OPEN_WINDOW_SETTINGS and open_window.
#include "window_settings.h"

#include <cstdlib>
#include <cstring>

#include "data_fields.h"
#include "image.h"
#include "shell_internal.h"

namespace {

// The stored form's only version: title, sizes, mode, limits, flags and position.
constexpr int16 WINDOW_SETTINGS_V_FIRST = 1;

// The stored form, both directions (multisample is not stored).
bool transfer_settings(OPEN_WINDOW_SETTINGS& s, DATA_DEVICE* device, bool writing)
{
  DATA_FIELDS f(device, writing);
  int16 version = WINDOW_SETTINGS_V_FIRST;
  f.i16(version).record(s.title).i16(s.width).i16(s.height).u8(s.mode);
  f.i16(s.minimum_width).i16(s.maximum_width).i16(s.minimum_height).i16(s.maximum_height);
  f.u8(s.flags).i16(s.x).i16(s.y);
  return f.ok();
}

int16 min16(int16 a, int16 b)
{
  return a < b ? a : b;
}

char* copy_text(const char* text)
{
  size_t n = std::strlen(text) + 1;
  char* copy = static_cast<char*>(std::malloc(n));
  if (copy)
    std::memcpy(copy, text, n);
  return copy;
}

}  // namespace

OPEN_WINDOW_SETTINGS::OPEN_WINDOW_SETTINGS()
{
  init_window_settings();
}

void OPEN_WINDOW_SETTINGS::init_window_settings()
{
  title.set("");
  width = -1;
  height = -1;
  mode = 0;
  minimum_width = maximum_width = -1;
  minimum_height = maximum_height = -1;
  flags = 0;
  x = -1;
  y = -1;
  multisample = 0;
}

bool OPEN_WINDOW_SETTINGS::get_from_data_device(DATA_DEVICE* device)
{
  return device && transfer_settings(*this, device, false);
}

bool OPEN_WINDOW_SETTINGS::put_to_data_device(DATA_DEVICE* device)
{
  return device && transfer_settings(*this, device, true);
}

bool compute_window_geometry(const OPEN_WINDOW_SETTINGS* settings, const OPEN_WINDOW_SCREEN* screen,
                             OPEN_WINDOW_GEOMETRY* out)
{
  if (!settings || !screen || !out)
    return false;
  const bool whole_screen = (settings->mode & OWS_MODE_WHOLE_SCREEN) != 0;
  const int16 screen_w = (int16)screen->screen_width, screen_h = (int16)screen->screen_height;
  const int16 visible_w = (int16)screen->visible_width, visible_h = (int16)screen->visible_height;

  int16 width = settings->width, height = settings->height;
  if (width == -1)
    width = whole_screen ? screen_w : visible_w;
  if (height == -1)
    height = whole_screen ? screen_h : visible_h;

  if (settings->minimum_height != -1 && height < settings->minimum_height)
    height = settings->minimum_height;
  if (settings->maximum_height != -1 && height > settings->maximum_height)
    height = settings->maximum_height;
  if (settings->minimum_width != -1 && width < settings->minimum_width)
    width = settings->minimum_width;
  if (settings->maximum_width != -1 && width > settings->maximum_width)
    width = settings->maximum_width;

  int16 final_w, final_h, x, y;
  if (whole_screen) {
    final_w = min16(screen_w, width);
    final_h = min16(screen_h, height);
    x = 0;
    y = 0;
  } else {
    const bool borderless = (settings->flags & OWS_FLAG_BORDERLESS) != 0;
    int16 room_w = visible_w, room_h = visible_h;
    if (!borderless) {
      room_w = (int16)(room_w - screen->frame_extra_width);
      room_h = (int16)(room_h - screen->frame_extra_height);
    }
    final_w = min16(room_w, width);
    final_h = min16(room_h, height);
    x = settings->x != -1 ? settings->x : (int16)((visible_w - final_w) / 2);
    y = settings->y != -1 ? settings->y : (int16)((visible_h - screen->menu_bar_height - final_h) / 2);
  }

  if ((settings->minimum_width != -1 && final_w < settings->minimum_width) ||
      (settings->maximum_width != -1 && final_w > settings->maximum_width) ||
      (settings->minimum_height != -1 && final_h < settings->minimum_height) ||
      (settings->maximum_height != -1 && final_h > settings->maximum_height))
    return false;

  const bool full_screen = settings->mode == OWS_MODE_FULL_SCREEN;
  out->x = x;
  out->y = y;
  out->width = final_w;
  out->height = final_h;
  out->full_screen = full_screen;
  out->borderless = (settings->flags & OWS_FLAG_BORDERLESS) != 0 || full_screen;
  out->resizable = (settings->flags & OWS_FLAG_RESIZABLE) != 0 && !full_screen;
  out->zoomable = (settings->flags & OWS_FLAG_ZOOMABLE) != 0 && !full_screen;
  out->multisample = (settings->multisample & OWS_MULTISAMPLE) != 0;
  return true;
}

bool open_window(const OPEN_WINDOW_SETTINGS* settings, int screen)
{
  if (screen != 0 || !settings)
    return false;
  close_window(-1);

  SHELL_STATE& s = shell_state;
  OPEN_WINDOW_SCREEN metrics = {s.screen_width,      s.screen_height,      s.visible_width, s.visible_height,
                                s.frame_extra_width, s.frame_extra_height, s.menu_bar_height};
  OPEN_WINDOW_GEOMETRY geometry;
  if (!compute_window_geometry(settings, &metrics, &geometry))
    return false;
  // Opening needs the main thread.
  if (!on_app_thread())
    return false;

  RUFT_WINDOW_PARAMS& p = s.open_request_params;
  std::free(p.title);
  p.title = copy_text(settings->title.c_str());
  p.x = geometry.x;
  p.y = geometry.y;
  p.width = geometry.width;
  p.height = geometry.height;
  p.full_screen = geometry.full_screen;
  p.borderless = geometry.borderless;
  p.resizable = geometry.resizable;
  p.zoomable = geometry.zoomable;
  p.multisample = geometry.multisample;
  s.open_request.store(1, std::memory_order_release);
  app_handshake([] { return shell_state.open_request.load(std::memory_order_acquire) == 0; });

  resize_back_buffer(s.view_width, s.view_height);
  if (IMAGE* image = get_back_buffer(0)) {
    if (image->width > 0) {
      image->dirty_left = 0;
      image->dirty_top = 0;
      image->dirty_right = (int16)(image->width - 1);
      image->dirty_bottom = (int16)(image->height - 1);
    }
  }
  return s.window_open != 0;
}
