// Dirty regions and drawing.
//
// Every change of an object on screen marks a rectangle dirty (invalidate);
// once per frame check_for_draw repaints each dirty rectangle into the back
// buffer: the screen's background image, every area's tree, then the popups,
// all clipped to the rectangle. redraw_object_now / redraw_screen_now paint at
// once for code that must show something before the next frame (the caller
// presents the back buffer).
#pragma once

#include "image.h"
#include "ruft_types.h"

class WM_SCREEN_OBJECT;
class WM_PAGE_MANAGER;

// One dirty rectangle, inclusive screen coordinates; a side of -1 = not set.
struct WM_DIRTY_RECT {
  int16 top, left, right, bottom;
};

constexpr int WM_DIRTY_RECT_COUNT = 128;
constexpr int16 merge_distance = 32;

extern WM_DIRTY_RECT dirty_rects[WM_DIRTY_RECT_COUNT];
extern int16 dirty_count;
// Entry being drawn, -1 when no drawing is in progress; while it is not -1,
// new dirty rectangles are ignored.
extern int16 draw_index;

// Scratch images for drawing (three in an array and one single); empty until used.
extern IMAGE wm_scratch_images[3];
extern IMAGE wm_scratch_image;

// The object names the caller (its screen for the clipping); may be null for screen 0.
void invalidate_rect(WM_SCREEN_OBJECT* object, int16 left, int16 top, int16 right, int16 bottom);
void invalidate_screen(WM_SCREEN_OBJECT* object);
void add_dirty_rect(WM_SCREEN_OBJECT* object, int16 left, int16 top, int16 right, int16 bottom);

// Whether the current entry (draw_index) is complete, and whether the
// object's rectangle meets it.
bool has_draw_rect();
bool in_draw_rect(WM_SCREEN_OBJECT* object);

// Draws every dirty rectangle into the back buffer and empties the table.
void check_for_draw(WM_PAGE_MANAGER* page_manager);
// Draws the object's rectangle (or a whole screen) at once; the table is left
// as it was found.
void redraw_object_now(WM_SCREEN_OBJECT* object);
void redraw_screen_now(int screen);

// Arrow directions of draw_arrow.
enum : int { WM_ARROW_UP = 0, WM_ARROW_DOWN = 1, WM_ARROW_LEFT = 2, WM_ARROW_RIGHT = 3 };
// A filled triangle inside the rectangle, drawn into the back buffer as a fan
// of one-pixel lines; an inset of -1 is a third of the width (height).
void draw_arrow(WM_SCREEN_OBJECT* object, int16 left, int16 top, int16 right, int16 bottom,
                const colour* arrow_colour, int direction, int16 inset_x, int16 inset_y);

// Process-wide drawing state of the window manager (dirty-rectangle table,
// popup list, scratch images, and the image cache and frame colours of the
// image utilities). Runs once before the application starts; calling it again
// resets the table, the list and the scratch images.
void init_window_manager_globals();
