// Frames of the style sets: one to four nested one-pixel lines along the
// wanted edges of a rectangle, optionally with rounded corners, in the
// pattern of a shading type, raised (light above and left) or sunken.
//
// Shading types: 1 = the object's own type (and when that is 1 too, the
// default type 6); 2 groove; 3 outline; 4 one bevel; 5 outline + bevel;
// 6 two bevels; 7 outline + two bevels; 8 three bevels; 9 outline + three
// bevels; anything else draws nothing. Flags: the WM_SHADE_* bits of
// wm_style_set.h (edges, rounded corners, sunken).
//
// The frame colours are the process-wide frame_dark_colour, frame_light_colour,
// groove_colour and outline_colour of image_cache.h.
#pragma once

#include "ruft_types.h"

class IMAGE;
class WM_SCREEN_OBJECT;

// Dark and light frame colours: the object's colour (when set) darkened /
// lightened by 30 %; else frame_dark_colour / frame_light_colour when set;
// else *base (when set) darkened / lightened; else grey / white. object and
// base may be null.
void wm_get_frame_colours(const WM_SCREEN_OBJECT* object, const colour* base, colour* dark,
                          colour* light);

// Draws the frame with outer inclusive corners (x1, y1)-(x2, y2) into target
// (null = the window manager's back buffer). object (may be null) gives the
// type that shading type 1 stands for and the colour that overrides the frame
// colours. radius -1 derives the corner radius from the size.
void wm_draw_frame(IMAGE* target, const WM_SCREEN_OBJECT* object, int16 x1, int16 y1, int16 x2,
                   int16 y2, uint16 flags, const colour* base, int32 shading_type, int16 radius);

// The shading type a frame is drawn with: 1 becomes the object's type, and 1
// again the default type 6.
int32 wm_resolve_shading_type(const WM_SCREEN_OBJECT* object, int32 shading_type);
