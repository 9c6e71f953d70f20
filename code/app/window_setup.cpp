// Opening the game window and settling the OpenGL presentation mode.
#include "window_setup.h"

#include <SDL.h>
#include <GL/gl.h>

#include <cstdlib>

#include <algorithm>
#include <cstdio>

#include "app_config.h"
#include "app_settings.h"
#include "app_framework.h"
#include "back_buffer.h"
#include "fast_blit.h"
#include "system_info.h"
#include "logo_page.h"
#include "trace_log.h"
#include "translation.h"
#include "window_settings.h"

#ifndef GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT
#define GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT 0x84FF
#endif

bool opening_window = false;
int32 layout_notch_margin = 0;

namespace {

constexpr const char* k_opengl_label = "set_opengl_modes";
// The 3D engine declares its shaders usable during the loading sequence;
// until then the fast-blit path is not built.
bool shaders_declared_usable = false;

const char* context_version_text()
{
  static char text[64];
  if (SDL_GL_GetCurrentContext()) {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    std::snprintf(text, sizeof text, "%s", version ? version : "");
    return text;
  }
  int16 major = 0, minor = 0, release = 0;
  get_gl_version(&major, &minor, &release);
  std::snprintf(text, sizeof text, "%d.%d.%d", major, minor, release);
  return text;
}

float context_max_anisotropy()
{
  float maximum = 0.0f;
  if (!SDL_GL_GetCurrentContext())
    return 0.0f;
  while (glGetError() != GL_NO_ERROR) {
  }
  glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maximum);
  if (glGetError() != GL_NO_ERROR)
    maximum = 0.0f;
  return maximum;
}

// OpenGL is usable once a window's context reported its version.
bool context_usable()
{
  int16 major = 0, minor = 0, release = 0;
  get_gl_version(&major, &minor, &release);
  return is_opengl_enabled() && major > 0;
}

OPENGL_DRIVER_PROBE driver_probe;

const char* probe_version_text()
{
  return driver_probe.version_text ? driver_probe.version_text() : context_version_text();
}

float probe_max_anisotropy()
{
  return driver_probe.max_anisotropy ? driver_probe.max_anisotropy() : context_max_anisotropy();
}

bool probe_usable()
{
  return driver_probe.usable ? driver_probe.usable() : context_usable();
}

bool notch_adjustment_on()
{
  return mobile_adjust_notch != 0;
}

}  // namespace

void get_window_size_for_code(int code, int dw, int dh, int udf_w, int udf_h, int* width,
                              int* height)
{
  static const int16 sizes[15][2] = {{1280, 720},  {1280, 1024}, {1600, 1200}, {1024, 720},
                                     {1152, 864},  {1024, 768},  {1280, 768},  {1280, 800},
                                     {1360, 768},  {1440, 900},  {1680, 1050}, {1920, 1200},
                                     {2560, 1600}, {1920, 1080}, {1600, 900}};
  int w = 1280, h = 768;
  if (code >= 0 && code <= 14) {
    w = sizes[code][0];
    h = sizes[code][1];
  } else if (code == 97) {
    if (dw >= 1920) w = 1920;
    else if (dw > 1680) w = 1680;
    else if (dw > 1600) w = 1600;
    else if (dw > 1440) w = 1440;
    else w = std::min(1280, dw);
    if (dh >= 1080) h = 1080;
    else if (dh > 1000) h = 1000;
    else if (dh > 900) h = 900;
    else if (dh > 800) h = 800;
    else h = std::min(768, dh);
  } else if (code == 98) {
    w = (udf_w >= 1000 && udf_w <= 9999) ? udf_w : 1024;
    h = (udf_h >= 680 && udf_h <= 9999) ? udf_h : 768;
  }
  *width = w;
  *height = h;
}

void work_out_desktop_size()
{
  const int w = get_desktop_width(), h = get_desktop_height();
  desktop_width = std::max(w, h);
  desktop_height = std::min(w, h);
}

void fill_open_window_settings(OPEN_WINDOW_SETTINGS* settings)
{
  int width = 0, height = 0;
  get_window_size_for_code(window_size, desktop_width, desktop_height, window_udf_width,
                           window_udf_height, &width, &height);
  settings->init_window_settings();
  settings->title.set("VARO Vavuderu 24");
  if (full_screen) {
    settings->width = settings->height = -1;
  } else if (window_size == 99) {
    settings->width = settings->height = -1;
  } else {
    settings->width = (int16)width;
    settings->height = (int16)height;
  }
  settings->mode = full_screen ? OWS_MODE_FULL_SCREEN : 0;
  // No minimum: a screen lower than the pages need must still open the
  // window (open_graphics then goes full screen); too small sizes the user
  // drags to are refused by on_window_resized.
  settings->minimum_width = 0;
  settings->minimum_height = 0;
  settings->maximum_width = settings->maximum_height = -1;
  settings->flags = 14;
}

void request_screen_layout(int layout, bool rebuild, bool reopen)
{
  screen_layout_request = layout;
  screen_layout_rebuild = rebuild;
  screen_layout_reopen = reopen;
}

bool open_graphics()
{
  char number[32];
  std::snprintf(number, sizeof number, "%d", window_size);
  log_trace("open_graphics", "Starting open_graphics with setting window_size =", number);
  std::snprintf(number, sizeof number, "%d", get_desktop_width());
  log_trace("open_graphics", "get_desktop_width  =", number);
  std::snprintf(number, sizeof number, "%d", get_desktop_height());
  log_trace("open_graphics", "get_desktop_height =", number);
  int width = 0, height = 0;
  get_window_size_for_code(window_size, desktop_width, desktop_height, window_udf_width,
                           window_udf_height, &width, &height);
  std::snprintf(number, sizeof number, "%d", width);
  log_trace("open_graphics", "Determined window width  =", number);
  std::snprintf(number, sizeof number, "%d", height);
  log_trace("open_graphics", "Determined window height =", number);
  log_trace("open_graphics", "Fullscreen =", full_screen ? "On" : "Off");

  OPEN_WINDOW_SETTINGS settings;
  fill_open_window_settings(&settings);
  opening_window = true;
  bool opened = open_window(&settings, 0);
  opening_window = false;
  if (!opened)
    return false;

  if (get_screen_height(0) < 680) {
    settings.width = settings.height = -1;
    settings.mode = OWS_MODE_FULL_SCREEN;
    opening_window = true;
    opened = open_window(&settings, 0);
    opening_window = false;
    if (!opened)
      return false;
    if (!full_screen && pending_notice.is_empty())
      pending_notice.set(translate(
          TEXT_TYPE_INTERFACE,
          "Because the screen resolution for windowed mode was not sufficient, the game started up "
          "in fullscreen mode automatically. Please set your taskbar (dock on the Mac) to auto-hide.",
          nullptr));
    full_screen = true;
  }
  layout_notch_margin = notch_adjustment_on() ? (get_screen_width(0) / 812) * 32 : 0;
  request_screen_layout(0, true, true);
  if (gs_trace_mode) {
    char line[160];
    std::snprintf(line, sizeof line, "Desktop Resolution: %d x %d, Window Resolution: %d x %d\n",
                  desktop_width, desktop_height, get_screen_width(0), get_screen_height(0));
    log_trace("open_graphics", line);
  }
  return true;
}

void set_shaders_usable(bool usable)
{
  shaders_declared_usable = usable;
}

bool get_shaders_usable()
{
  return shaders_declared_usable;
}

void set_opengl_driver_probe(const OPENGL_DRIVER_PROBE* probe)
{
  driver_probe = probe ? *probe : OPENGL_DRIVER_PROBE{};
}

bool parse_gl_version_text(const char* text, int16* major, int16* minor, int16* release)
{
  int16 parts[3] = {0, 0, 0};
  const int read = text ? std::sscanf(text, "%hd.%hd.%hd", &parts[0], &parts[1], &parts[2]) : 0;
  if (major) *major = parts[0];
  if (minor) *minor = parts[1];
  if (release) *release = parts[2];
  return read >= 1;
}

int32 anisotropy_level_for(float maximum)
{
  return maximum < 2.0f ? 1 : (int32)maximum;
}

bool fast_opengl_blit()
{
  if (gs_disable_3d || effective_opengl_mode == EGLM_DO_NOT_USE_OPENGL)
    return false;
  const bool usable = probe_usable();
  if (!usable || effective_opengl_mode != EGLM_USE_OPENGL_AND_FAST_BLIT_ALL_THE_TIME)
    return usable;
  if (!platform_caps) {
    platform_caps = new SYSTEM_INFO();
    get_system_info(platform_caps);
  } else if (platform_caps->gl_version[0] == 0) {
    get_system_info(platform_caps);
  }
  const int16 gl_level = platform_caps->gl_version[0];
  if (!shaders_declared_usable || gl_level <= 1 || fast_blit_resources_exist())
    return usable;
  if (!fast_blit_create_resources(get_screen_width(0), get_screen_height(0))) {
    log_trace("fast_opengl_blit", "Unable to build the fast-blit programs; plain presentation stays");
    return usable;
  }
  set_present_callback(fast_blit_present);
  return usable;
}

void set_opengl_present_mode(bool use_opengl)
{
  if (effective_opengl_mode == EGLM_USE_OPENGL_AND_FAST_BLIT_ALL_THE_TIME ||
      effective_opengl_mode == EGLM_USE_OPENGL_ALL_THE_TIME)
    opengl_present = true;
  else if (effective_opengl_mode == EGLM_DO_NOT_USE_OPENGL)
    opengl_present = false;
  else
    opengl_present = use_opengl;
  set_async_blit(!opengl_present);
  set_full_redraw(true);
  blit_to_window(-1);
}

void set_opengl_modes()
{
  anisotropic_level = anisotropic_max = 1;
  if (gs_disable_3d) {
    log_trace(k_opengl_label, "gs_disable_3d is set. OpenGL and shaders will be disabled.");
    effective_opengl_mode = EGLM_DO_NOT_USE_OPENGL;
  } else {
    RUFT_STRING line("setting_opengl_mode = ");
    line.append(get_opengl_mode_name(opengl_mode));
    log_trace(k_opengl_label, line.c_str());
    if (block_opengl_mode) {
      effective_opengl_mode = opengl_mode;
      log_trace(k_opengl_label, "block_opengl_mode is set. Will not change OpenGL mode.");
    } else if (opengl_mode != EGLM_USE_DEFAULT) {
      effective_opengl_mode = opengl_mode;
    } else {
      effective_opengl_mode = EGLM_USE_OPENGL_ALL_THE_TIME;
      log_trace(k_opengl_label, "Set opengl_mode to EGLM_USE_OPENGL_ALL_THE_TIME because that's the "
                                "default setting for the Mac");
    }
  }
  if (effective_opengl_mode >= 1 && effective_opengl_mode <= 3) {
    if (!fast_opengl_blit()) {
      log_trace(k_opengl_label, "Error - could not initialize OpenGL! 3D features disabled.");
      gs_disable_3d = true;
      effective_opengl_mode = EGLM_DO_NOT_USE_OPENGL;
      opengl_failure_notice = true;
      log_trace(k_opengl_label, "opengl_mode = EGLM_DO_NOT_USE_OPENGL");
      return;
    }
    const char* version = probe_version_text();
    log_trace("glGetString(GL_VERSION)", version);
    int16 major = 0, minor = 0, release = 0;
    parse_gl_version_text(version, &major, &minor, &release);
    if (major <= 1) {
      log_trace(k_opengl_label, "Problem - OpenGL version is less than 2.0. OpenGL will be disabled. "
                                "Please update your graphics card driver!");
      effective_opengl_mode = EGLM_DO_NOT_USE_OPENGL;
      gs_disable_3d = true;
      if (fast_blit_resources_exist()) {
        fast_blit_release();
        set_present_callback(nullptr);
      }
    } else {
      const float maximum = probe_max_anisotropy();
      char text[32];
      std::snprintf(text, sizeof text, "%d", (int)maximum);
      RUFT_STRING line("Anisotropic filtering is supported: ");
      line.append(text);
      log_trace(k_opengl_label, line.c_str());
      anisotropic_max = anisotropic_level = anisotropy_level_for(maximum);
    }
  }
  if (!gs_disable_3d) {
    set_opengl_present_mode(effective_opengl_mode == EGLM_USE_OPENGL_AND_FAST_BLIT_ALL_THE_TIME ||
                            effective_opengl_mode == EGLM_USE_OPENGL_ALL_THE_TIME);
    opengl_pictures_enabled = true;
  }
  RUFT_STRING line("opengl_mode = ");
  line.append(get_opengl_mode_name(effective_opengl_mode));
  log_trace(k_opengl_label, line.c_str());
}

bool on_window_resized(WM_SCREEN_OBJECT*, int width, int height, int maximised)
{
  if (width < 1024 || height < 700)
    return false;
  if (!opening_window) {
    window_size = maximised ? 99 : 98;
    window_udf_width = width;
    window_udf_height = height;
    app_cfg_write_number("WINDOW_SIZE_UDF_WIDTH", width);
    app_cfg_write_number("WINDOW_SIZE_UDF_HEIGHT", height);
    app_cfg_write_number("WINDOW_SIZE", window_size);
  }
  draw_background_on_screen();
  request_screen_layout(0, true, false);
  return true;
}
