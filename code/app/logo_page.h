// The start-up logo screen: the background picture with the team logos,
// the loading text and the logo composed at the screen's size, shown until
// the loading sequence has run; then the frame pages replace it.
#pragma once

#include "image.h"
#include "wm/wm_page_manager.h"  // WMM_ action codes
#include "ruft_types.h"

typedef int (*LOGO_END_CALLBACK)();
typedef void (*LOADING_SEQUENCE)();

// The background picture (kept for the whole run) and the composed logo
// screen (freed when the logo page ends).
extern IMAGE app_background_image;
extern IMAGE logo_screen_image;

// Loads "background" from $MYCUSTDATA, else $MYAPPDATA; false after the
// fatal message when both fail.
bool load_background_image();
// The size the background is scaled to so that it covers the screen.
void get_background_cover_size(int picture_w, int picture_h, int screen_w, int screen_h,
                               int* width, int* height);
// Draws the background onto screen image 0 (when the screen has a size),
// scaled once per screen size (force rescales).
void draw_app_background(bool force);
void draw_background_on_screen();
// The screen image 0 the pages draw on.
IMAGE* get_app_screen_image();

// Composes the logo screen image from screen image 0.
void compose_logo_screen();
// The logo's size on a screen width (scaled below 1900).
void get_logo_size(int logo_w, int logo_h, int screen_w, int* width, int* height);

// Shows the logo page; the loading sequence runs from its monitor.
void show_logo_page(LOGO_END_CALLBACK end_callback, LOADING_SEQUENCE loading);
// The logo page's callbacks: draw onto the back buffer; per-frame monitor
// (answers a page-manager action code, 0 = nothing yet). now_seconds is the
// clock in seconds.
void logo_page_draw();
int logo_page_monitor(uint32 now_seconds);
bool logo_page_active();
bool logo_page_loading_done();
void reset_logo_page();

// The end callback of the logo page: builds the frame's top and bottom bar
// records; answers 11 (WMM_MIX_TO_PAGE).
int create_frame_pages();
// Deletes what create_frame_pages made (shutdown).
void destroy_frame_pages();
