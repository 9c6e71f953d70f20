// Back buffer of screen 0 and its presentation.
//
// The window manager draws each frame into the back buffer (an IMAGE) on the
// application thread; blit_to_window hands the finished frame to the main
// thread, which uploads it as one OpenGL texture and draws it over the window.
#pragma once

#include "ruft_types.h"

class IMAGE;

// Program-wide display description. The viewport follows every back-buffer
// resize; both DPI fields stay 0 on this platform.
struct DISPLAY_INFO {
  int16 viewport_x = 0, viewport_y = 0, viewport_width = 0, viewport_height = 0;
  int16 device_dpi = 0;
  int16 back_buffer_dpi = 0;
};
extern DISPLAY_INFO display_info;

// Makes the back buffer (instead of a plain IMAGE) when set.
typedef IMAGE* (*RUFT_BACK_BUFFER_FACTORY)(int width, int height, int flag);
// Presents the frame itself with OpenGL (on the application thread); true
// when it drew a frame that should be shown.
typedef bool (*RUFT_PRESENT_CALLBACK)(IMAGE* back_buffer, bool full_redraw);

// ---- Application thread ----------------------------------------------------

// Presents the back buffer when something was drawn (or a full redraw is
// asked). Only screens -1 and 0 act.
void blit_to_window(int screen);
// Screen 0's back buffer, null for any other screen or before the first resize.
IMAGE* get_back_buffer(int screen);
// True when screen 0's back buffer exists with a width above 0.
bool has_back_buffer(int screen);
// Back buffer size of screen 0; 0 for other screens.
int get_screen_width(int screen);
int get_screen_height(int screen);
// Size of the main display.
int get_desktop_width();
int get_desktop_height();
// Whether the window was in full-screen mode at the last timer tick.
bool is_full_screen();
void set_full_redraw(bool flag);
bool get_full_redraw();
void set_present_callback(RUFT_PRESENT_CALLBACK callback);
void set_back_buffer_factory(RUFT_BACK_BUFFER_FACTORY factory);
// OpenGL is always on here.
bool enable_opengl();
void disable_opengl();
bool is_opengl_enabled();
// Asynchronous presentation through a hand-over copy (default from
// PLATFORM_SETTINGS) or a synchronous wait for the main thread.
void set_async_blit(bool on);
bool get_async_blit();

// OpenGL description gathered when the window's context was prepared.
void get_gl_version(int16* major, int16* minor, int16* release);
void get_shading_language_version(int16* major, int16* minor);
const char* get_gl_vendor();
const char* get_gl_renderer();
const char* get_gl_extensions();  // never filled on this platform: ""
// Backing pixels per window point (1.0 here).
float get_display_scale_x();
float get_display_scale_y();

// Diagnostics: run on the main thread after each presented frame has been
// drawn and before the buffers are swapped, with the window's OpenGL context
// current (glReadPixels on GL_BACK sees the frame). Null removes it.
typedef void (*RUFT_FRAME_PROBE)(int width, int height);
void set_frame_probe(RUFT_FRAME_PROBE probe);

// ---- Main thread -----------------------------------------------------------

// Makes the back buffer on first use and sizes it; a new size clears it to
// opaque black, the same size keeps the pixels.
void resize_back_buffer(int width, int height);
// Leaves the back buffer without a size (the window closed).
void release_back_buffer();
// Deletes the back buffer (end of the application thread).
void delete_back_buffer();
