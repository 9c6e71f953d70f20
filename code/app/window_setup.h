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

// Stores a layout request carried out by the application monitor.
void request_screen_layout(int layout, bool rebuild, bool reopen);
// The layout's notch margin (mobile_adjust_notch).
extern int32 layout_notch_margin;
