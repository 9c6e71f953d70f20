// Opening the game window and settling the OpenGL presentation mode.
// The window size follows the WINDOW_SIZE code of app.cfg and the desktop.
#pragma once

#include "ruft_types.h"

class WM_SCREEN_OBJECT;
class OPEN_WINDOW_SETTINGS;

// Width and height a window size code opens on a desktop (landscape sizes).
// Code 99 gives -1, -1 (as large as the system allows).
void get_window_size_for_code(int code, int desktop_w, int desktop_h, int udf_w, int udf_h,
                              int* width, int* height);
// desktop_width/height from the platform (the larger side first).
void work_out_desktop_size();
// The open-window record from the window settings.
void fill_open_window_settings(OPEN_WINDOW_SETTINGS* settings);

bool open_graphics();
void set_opengl_modes();
void set_opengl_present_mode(bool use_opengl);
bool fast_opengl_blit();
// The window-size handler registered with the platform.
bool on_window_resized(WM_SCREEN_OBJECT* screen, int width, int height, int maximised);
// Set while open_graphics opens the window (size changes are not stored).
extern bool opening_window;

// The 3D engine declares its shaders usable during the loading sequence;
// only then does fast_opengl_blit build the fast-blit path.
void set_shaders_usable(bool usable);
bool get_shaders_usable();

// What set_opengl_modes and fast_opengl_blit learn from the driver. The
// default asks the current OpenGL context (platform answers without one);
// tests put a driver of their own in place. Null restores the default.
struct OPENGL_DRIVER_PROBE {
  const char* (*version_text)() = nullptr;  // GL_VERSION text ("" without a context)
  float (*max_anisotropy)() = nullptr;      // 0 when unknown
  bool (*usable)() = nullptr;               // the platform's opengl_usable
};
void set_opengl_driver_probe(const OPENGL_DRIVER_PROBE* probe);
// Reads "major.minor.release" ("%hd.%hd.%hd"); missing parts 0. False when
// not even the major number is there (all 0).
bool parse_gl_version_text(const char* text, int16* major, int16* minor, int16* release);
// The anisotropic level of a driver maximum: truncated, 1 below 2.
int32 anisotropy_level_for(float maximum);

// Stores a layout request carried out by the application monitor.
void request_screen_layout(int layout, bool rebuild, bool reopen);
// The layout's notch margin (mobile_adjust_notch).
extern int32 layout_notch_margin;
