// Frames of the style sets: nested one-pixel lines (and quarter-circle arcs
// for rounded corners) in the pattern of a shading type.
#include "wm/wm_style_set_frame.h"

#include "colour/colour.h"
#include "image.h"
#include "image_cache.h"
#include "wm/wm_screen_object.h"
#include "wm/wm_style_set.h"

namespace {

// What one nested line of a frame is drawn in.
enum LINE_KIND : uint8 {
  LINE_NONE = 0,
  LINE_BEVEL,    // light / dark by side, swapped when sunken
  LINE_OUTLINE,  // outline_colour on every side
  LINE_GROOVE,   // groove_colour on every side
  LINE_ETCH,     // dark above and left, light below and right, never swapped
};

// Lines from the outside in, for shading types 2..9.
const LINE_KIND type_lines[8][4] = {
    {LINE_ETCH, LINE_GROOVE, LINE_BEVEL, LINE_NONE},      // 2 groove
    {LINE_OUTLINE, LINE_NONE, LINE_NONE, LINE_NONE},      // 3
    {LINE_BEVEL, LINE_NONE, LINE_NONE, LINE_NONE},        // 4
    {LINE_OUTLINE, LINE_BEVEL, LINE_NONE, LINE_NONE},     // 5
    {LINE_BEVEL, LINE_BEVEL, LINE_NONE, LINE_NONE},       // 6
    {LINE_OUTLINE, LINE_BEVEL, LINE_BEVEL, LINE_NONE},    // 7
    {LINE_BEVEL, LINE_BEVEL, LINE_BEVEL, LINE_NONE},      // 8
    {LINE_OUTLINE, LINE_BEVEL, LINE_BEVEL, LINE_BEVEL},   // 9
};

struct FRAME_COLOURS {
  colour dark, light;
  colour top_side, bottom_side;  // bevel colours after the raised / sunken choice
  bool rounded;
};

// Colour of one line. side_top: the part lies on the top or left side (or is a top arc).
colour line_colour(LINE_KIND kind, const FRAME_COLOURS& c, bool side_top)
{
  switch (kind) {
  case LINE_BEVEL:
    return side_top ? c.top_side : c.bottom_side;
  case LINE_OUTLINE:
    return outline_colour;
  case LINE_GROOVE:
    return groove_colour;
  case LINE_ETCH:
    return c.rounded || side_top ? c.dark : c.light;
  default:
    return 0;
  }
}

int line_count(const LINE_KIND* lines)
{
  int n = 0;
  while (n < 4 && lines[n] != LINE_NONE)
    ++n;
  return n;
}

}  // namespace

int32 wm_resolve_shading_type(const WM_SCREEN_OBJECT* object, int32 shading_type)
{
  if (shading_type == 1 && object)
    shading_type = object->shading_type;
  if (shading_type == 1)
    shading_type = WM_DEFAULT_SHADING_TYPE;
  return shading_type;
}

void wm_get_frame_colours(const WM_SCREEN_OBJECT* object, const colour* base, colour* dark,
                          colour* light)
{
  colour d, l;
  if (object && colour_alpha(object->colour)) {
    d = l = object->colour;
    darken_colour(&d, 30);
    darken_colour(&l, -30);
  } else {
    bool have_base = base && colour_alpha(*base);
    if (colour_alpha(frame_dark_colour)) {
      d = frame_dark_colour;
    } else if (have_base) {
      d = *base;
      darken_colour(&d, 30);
    } else {
      d = colour_from_argb(COLOUR_GREY);
    }
    if (colour_alpha(frame_light_colour)) {
      l = frame_light_colour;
    } else if (have_base) {
      l = *base;
      darken_colour(&l, -30);
    } else {
      l = colour_from_argb(COLOUR_WHITE);
    }
  }
  if (dark)
    *dark = d;
  if (light)
    *light = l;
}

void wm_draw_frame(IMAGE* target, const WM_SCREEN_OBJECT* object, int16 x1, int16 y1, int16 x2,
                   int16 y2, uint16 flags, const colour* base, int32 shading_type, int16 radius)
{
  if (!target)
    target = wm_get_back_buffer();
  if (!target)
    return;

  int32 type = wm_resolve_shading_type(object, shading_type);
  FRAME_COLOURS c;
  wm_get_frame_colours(object, base, &c.dark, &c.light);
  if (type < 2 || type > 9)
    return;
  const LINE_KIND* lines = type_lines[type - 2];
  const int count = line_count(lines);

  const bool sunken = (flags & WM_SHADE_SUNKEN) != 0;
  c.top_side = sunken ? c.dark : c.light;
  c.bottom_side = sunken ? c.light : c.dark;
  c.rounded = (flags & WM_SHADE_CORNERS) != 0;

  const bool top = flags & WM_SHADE_TOP, bottom = flags & WM_SHADE_BOTTOM;
  const bool left = flags & WM_SHADE_LEFT, right = flags & WM_SHADE_RIGHT;

  auto line = [&](int ax, int ay, int bx, int by, colour value) {
    target->draw_line((int16)ax, (int16)ay, (int16)bx, (int16)by, &value, 1, true);
  };

  if (!c.rounded) {
    if (top)
      for (int k = 0; k < count; ++k)
        line(x1 + k, y1 + k, x2 - k, y1 + k, line_colour(lines[k], c, true));
    if (left)
      for (int k = 0; k < count; ++k)
        line(x1 + k, y1 + k, x1 + k, y2 - k, line_colour(lines[k], c, true));
    if (bottom)
      for (int k = 0; k < count; ++k)
        line(x1 + k, y2 - k, x2 - k, y2 - k, line_colour(lines[k], c, false));
    if (right)
      for (int k = 0; k < count; ++k)
        line(x2 - k, y1 + k, x2 - k, y2 - k, line_colour(lines[k], c, false));
    return;
  }

  int r = radius < 0 ? IMAGE::get_corner_radius(x1, y1, x2, y2) : radius;
  const bool round_tl = flags & WM_SHADE_ROUND_TOP_LEFT, round_tr = flags & WM_SHADE_ROUND_TOP_RIGHT;
  const bool round_bl = flags & WM_SHADE_ROUND_BOTTOM_LEFT, round_br = flags & WM_SHADE_ROUND_BOTTOM_RIGHT;
  // How far each edge end moves back for its rounded corner.
  const int tl = round_tl ? r : 0, tr = round_tr ? r : 0;
  const int bl = round_bl ? r : 0, br = round_br ? r : 0;

  auto arc = [&](int x, int y, int quadrant, colour value) {
    target->draw_corner_arc((int16)x, (int16)y, r, quadrant, &value);
  };

  if (top)
    for (int k = 0; k < count; ++k)
      line(x1 + k + tl, y1 + k, x2 - k - tr, y1 + k, line_colour(lines[k], c, true));
  if (left)
    for (int k = 0; k < count; ++k)
      line(x1 + k, y2 - k - bl, x1 + k, y1 + k + tl, line_colour(lines[k], c, true));
  if (round_tl)
    for (int k = 0; k < count; ++k)
      arc(x1 + k, y1 + k, IMAGE_CORNER_TOP_LEFT, line_colour(lines[k], c, true));
  if (round_tr)
    for (int k = 0; k < count; ++k)
      arc(x2 - k, y1 + k, IMAGE_CORNER_TOP_RIGHT, line_colour(lines[k], c, true));
  if (right)
    for (int k = 0; k < count; ++k)
      line(x2 - k, y1 + k + tr, x2 - k, y2 - k - br, line_colour(lines[k], c, false));
  if (bottom)
    for (int k = 0; k < count; ++k)
      line(x2 - k - br, y2 - k, x1 + k + bl, y2 - k, line_colour(lines[k], c, false));
  if (round_bl)
    for (int k = 0; k < count; ++k)
      arc(x1 + k, y2 - k, IMAGE_CORNER_BOTTOM_LEFT, line_colour(lines[k], c, false));
  if (round_br)
    for (int k = 0; k < count; ++k)
      arc(x2 - k, y2 - k, IMAGE_CORNER_BOTTOM_RIGHT, line_colour(lines[k], c, false));
}

void WM_SCREEN_OBJECT::get_frame_colours(const ::colour* base, ::colour* dark,
                                         ::colour* light) const
{
  wm_get_frame_colours(this, base, dark, light);
}

void WM_SCREEN_OBJECT::draw_frame(int16 x1, int16 y1, int16 x2, int16 y2, uint16 flags,
                                  const ::colour* base, int32 shading_type, int16 radius) const
{
  wm_draw_frame(nullptr, this, x1, y1, x2, y2, flags, base, shading_type, radius);
}
