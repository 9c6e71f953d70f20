// WM_BUTTON::render: colours or state pictures, then icon, caption, active
// mark and arrows, and the picture that follows the pointer while dragging.
#include <algorithm>

#include "back_buffer.h"
#include "colour/colour.h"
#include "font_text.h"
#include "image_cache.h"
#include "wm/wm_button.h"
#include "wm/wm_draw.h"
#include "wm/wm_style_set_frame.h"
#include "wm_internal.h"

namespace {

bool is_set(::colour c)
{
  return (c >> 24) != 0;
}

const ::colour no_colour = 0;

// Stops the translucent drag copy from drawing a drag copy of its own.
bool in_drag_copy = false;

}  // namespace

void draw_rounded_grey(IMAGE* target, int16 x1, int16 y1, int16 x2, int16 y2, int radius, int corners)
{
  if (!target)
    return;
  const ::colour black = colour_from_argb(COLOUR_BLACK);
  target->fill_round_rect(x1, y1, x2, y2, int16(radius), corners, &black, &black, 0, IMAGE_ROUND_FILL_GREY, false);
}

bool WM_BUTTON::is_hovered() const
{
  return mouse_over || focus_object == this || is_default;
}

::colour WM_BUTTON::get_background_colour() const
{
  const bool active = state != 0 && !is_marked();
  ::colour c = (is_hovered() && is_set(mouse_over_colour)) ? mouse_over_colour : bg_colour;
  if (active)
    c = active_colour;
  if (pressed && is_set(highlight_colour))
    c = highlight_colour;
  if (flash_on && is_set(flashing_colour))
    c = flashing_colour;
  if (!enabled && is_set(disabled_colour))
    c = disabled_colour;
  return c;
}

::colour WM_BUTTON::get_text_colour() const
{
  const bool active = state != 0 && !is_marked();
  ::colour c = (active && is_set(active_text_colour)) ? active_text_colour : fg_colour;
  if (pressed && is_set(highlight_text_colour))
    c = highlight_text_colour;
  if (flash_on && is_set(flashing_text_colour))
    c = flashing_text_colour;
  if (is_hovered() && is_set(mouse_over_text_colour))
    c = mouse_over_text_colour;
  if (!enabled && (!normal_disabled_text || is_set(disabled_text_colour)))
    c = disabled_text_colour;
  return c;
}

void WM_BUTTON::render_colour_background(::colour background, bool indented, int16 radius, bool corners)
{
  IMAGE* bb = wm_back_buffer;
  const bool active = state != 0 && !is_marked();
  const bool hovered = is_hovered();
  const int base = active ? 4 : 0;
  int index = pressed ? base + 1 : base;
  if (hovered && is_set(mouse_over_colour))
    index = base + 3;
  if (pressed && is_set(highlight_colour))
    index = WM_BUTTON_HIGHLIGHTED;
  if (flash_on && is_set(flashing_colour))
    index = WM_BUTTON_FLASHING;
  if (!enabled && is_set(disabled_colour))
    index = active ? WM_BUTTON_ACTIVE_DISABLED : WM_BUTTON_DISABLED;
  state_index = int16(index);

  const int16 x2 = int16(x + width - 1), y2 = int16(y + height - 1);
  const int corner_bits = (shading_flags >> 4) & 15;
  const ::colour black = colour_from_argb(COLOUR_BLACK);
  const bool flash_colour_wins = flash_on && is_set(flashing_colour);
  const bool highlight_wins = pressed && is_set(highlight_colour);

  if (flags & WM_BUTTON_BLURRED_BACKGROUND)
    bb->blur_rect(x, y, x2, y2, -1, -1);
  if ((flags & WM_BUTTON_DARKENED_BACKGROUND) && !flash_colour_wins) {
    if (corners)
      bb->fill_round_rect(x, y, x2, y2, radius, corner_bits, &black, &black, 50, IMAGE_ROUND_FILL_SHADE, true);
    else
      bb->shade_rect(x, y, x2, y2, 50);
  } else if ((flags & WM_BUTTON_GREYED_BACKGROUND) && !flash_colour_wins) {
    if (corners)
      draw_rounded_grey(bb, x, y, x2, y2, radius, corner_bits);
    else
      bb->make_grey_rect(x, y, x2, y2);
  } else if (is_set(background)) {
    if ((flags & WM_BUTTON_HFADING) && !highlight_wins) {
      if (corners)
        bb->fill_round_rect(x, y, x2, y2, radius, corner_bits, &background, &fading_colour, 0,
                            IMAGE_ROUND_FILL_GRADIENT_X, true);
      else
        bb->fill_gradient_x(x, y, x2, y2, &background, &fading_colour, true);
    } else if ((flags & WM_BUTTON_VFADING) && !highlight_wins) {
      const bool invert = indented && (flags & WM_BUTTON_INVERT_VFADING);
      const ::colour* from = invert ? &fading_colour : &background;
      const ::colour* to = invert ? &background : &fading_colour;
      if (corners)
        bb->fill_round_rect(x, y, x2, y2, radius, corner_bits, from, to, 0, IMAGE_ROUND_FILL_GRADIENT_Y, true);
      else
        bb->fill_gradient_y(x, y, x2, y2, from, to, true);
    } else {
      if (corners)
        bb->fill_round_rect(x, y, x2, y2, radius, corner_bits, &background, &black, 0, IMAGE_ROUND_FILL_SOLID, true);
      else
        bb->fill_rect(x, y, x2, y2, &background, true);
    }
  }

  const ::colour saved_outline = outline_colour;
  if (flags & WM_BUTTON_TEXT_COLOUR_OUTLINE)
    outline_colour = fg_colour;
  wm_draw_frame(bb, this, x, y, x2, y2, shading_flags, &background, 1, radius);
  outline_colour = saved_outline;
}

void WM_BUTTON::render_picture_background(bool indented)
{
  IMAGE* bb = wm_back_buffer;
  const int16 x2 = int16(x + width - 1), y2 = int16(y + height - 1);
  const bool active = state != 0 && !is_marked();
  const bool focused = focus_object == this || is_default;
  const bool highlight_focus = (flags & WM_BUTTON_HIGHLIGHT_FOR_FOCUS) != 0;
  auto loaded = [this](int i) { return state_images[i].is_loaded(); };

  if (flags & WM_BUTTON_BLURRED_BACKGROUND)
    bb->blur_rect(x, y, x2, y2, -1, -1);

  int index = -1;
  if (flash_on && loaded(WM_BUTTON_FLASHING))
    index = WM_BUTTON_FLASHING;
  else if (pressed && (loaded(WM_BUTTON_HIGHLIGHTED) || loaded(WM_BUTTON_ACTIVE_HIGHLIGHTED)) && !highlight_focus)
    index = (loaded(WM_BUTTON_ACTIVE_HIGHLIGHTED) && active) ? WM_BUTTON_ACTIVE_HIGHLIGHTED : WM_BUTTON_HIGHLIGHTED;
  if (index == -1 && active) {
    if (!enabled && loaded(WM_BUTTON_ACTIVE_DISABLED))
      index = WM_BUTTON_ACTIVE_DISABLED;
    else if (indented && loaded(WM_BUTTON_ACTIVE_DOWN))
      index = WM_BUTTON_ACTIVE_DOWN;
    else if ((mouse_over || (!highlight_focus && focused)) && loaded(WM_BUTTON_ACTIVE_OVER))
      index = WM_BUTTON_ACTIVE_OVER;
    else if (highlight_focus && focused && loaded(WM_BUTTON_ACTIVE_HIGHLIGHTED))
      index = WM_BUTTON_ACTIVE_HIGHLIGHTED;
    else if (loaded(WM_BUTTON_ACTIVE_UP))
      index = WM_BUTTON_ACTIVE_UP;
  }
  if (index == -1) {
    if (!enabled && loaded(WM_BUTTON_DISABLED))
      index = WM_BUTTON_DISABLED;
    else if (indented)
      index = WM_BUTTON_DOWN;
    else if (mouse_over && loaded(WM_BUTTON_OVER))
      index = WM_BUTTON_OVER;
    else if (highlight_focus && focused && loaded(WM_BUTTON_HIGHLIGHTED))
      index = WM_BUTTON_HIGHLIGHTED;
    else if (focused && loaded(WM_BUTTON_OVER))
      index = WM_BUTTON_OVER;
    else
      index = WM_BUTTON_UP;
  }
  state_index = int16(index);
  state_images[index].draw(x, y, x2, y2, !(flags & WM_BUTTON_DONT_RESIZE_IMAGE), bb);
}

void WM_BUTTON::render_drag_picture()
{
  IMAGE* bb = wm_back_buffer;
  bb->set_clip_window(0, 0, int16(bb->width - 1), int16(bb->height - 1));
  const int16 dx = int16(drag_x + drag_offset_x), dy = int16(drag_y + drag_offset_y);
  if (drag_image.width != 0) {
    IMAGE::draw_image_at(&drag_image, dx, dy, bb, IMAGE_BLIT_BLEND);
  } else if (state_images[WM_BUTTON_DRAGGING].is_loaded()) {
    state_images[WM_BUTTON_DRAGGING].draw(dx, dy, int16(dx + width - 1), int16(dy + height - 1),
                                           !(flags & WM_BUTTON_DONT_RESIZE_IMAGE), bb);
  } else if (!in_drag_copy) {
    IMAGE scratch;
    scratch.setup(width, height);
    if (!scratch.has_pixels())
      return;
    scratch.grab(dx, dy, bb, IMAGE_BLIT_COPY);
    const int16 saved_x = x, saved_y = y;
    in_drag_copy = true;
    x = dx;
    y = dy;
    render();
    x = saved_x;
    y = saved_y;
    in_drag_copy = false;
    bb->set_clip_window(0, 0, int16(bb->width - 1), int16(bb->height - 1));
    scratch.set_alpha(160, false, false);
    IMAGE::draw_image_at(&scratch, dx, dy, bb, IMAGE_BLIT_BLEND);
  }
}

void WM_BUTTON::render()
{
  IMAGE* bb = wm_get_back_buffer();
  if (!bb || !bb->has_pixels())
    return;

  const int16 x2 = int16(x + width - 1), y2 = int16(y + height - 1);
  const int r = std::min(width / 3, height / 3);
  const int16 radius = int16(r < 40 ? r / 2 : 20);
  const bool corners = (shading_flags & WM_SHADE_CORNERS) != 0;
  const wm_detail::SAVED_CLIP saved = wm_detail::save_clip(bb);
  bb->narrow_clip_window(x, y, x2, y2);

  const bool active = state != 0 && !is_marked();
  const bool hovered = is_hovered();
  const ::colour background = get_background_colour();
  const ::colour text_colour = get_text_colour();

  if (!(flags & WM_BUTTON_FIXED_FRAME)) {
    if (pressed || (active && indent_when_active))
      shading_flags |= WM_SHADE_SUNKEN;
    else
      shading_flags &= uint16(~WM_SHADE_SUNKEN);
  }
  const bool indented = (shading_flags & WM_SHADE_SUNKEN) != 0;

  if (has_state_images())
    render_picture_background(indented);
  else
    render_colour_background(background, indented, radius, corners);

  // Caption and icon layout.
  const char* caption = nullptr;
  if (flash_on) {
    if (flash_text.get_type() == PARAMETER_STRING)
      caption = flash_text.get_text(PARAMETER_VALUE);
  } else {
    caption = title;
  }
  const int tw = caption ? bb->get_text_width(font_id, font_x_size, font_y_size, caption, -1) : 0;
  const int fh = font_y_size == -1 ? bb->current_font_height : font_y_size;

  int shift;
  if (!(flags & WM_BUTTON_FIXED_FRAME))
    shift = (pressed || (active && indent_when_active)) ? 1 : 0;
  else
    shift = indented ? 1 : 0;
  if ((shading_flags & WM_SHADE_EDGES) == 0 || !enabled)
    shift = 0;

  const bool left_j = (flags & WM_BUTTON_LEFT_JUSTIFY) != 0;
  const bool right_j = !left_j && (flags & WM_BUTTON_RIGHT_JUSTIFY) != 0;
  const bool top_a = (flags & WM_BUTTON_TOP_ALIGN) != 0;
  const bool bottom_a = !top_a && (flags & WM_BUTTON_BOTTOM_ALIGN) != 0;
  int cx, cy;
  if (left_j)
    cx = x + gap_left + shift;
  else if (right_j)
    cx = x + width - 1 - gap_right - tw + shift;
  else
    cx = x + gap_left + (width - (tw + gap_left + gap_right)) / 2;
  if (top_a)
    cy = y + gap_top;
  else if (bottom_a)
    cy = y + height - 1 - gap_bottom - fh;
  else
    cy = y + gap_top + (height - (fh + gap_top + gap_bottom)) / 2;
  int L = x + gap_left, T = y + gap_top, E = x + width - gap_right, F = y + height - gap_bottom;

  const bool use_over_icon = hovered && over_icon.width != 0;
  int iw = 0, icon_clip_side = 0;  // -1 icon attached left, 1 right
  if (icon.width != 0 || use_over_icon) {
    IMAGE copy;
    copy.copy_from(use_over_icon ? &over_icon : &icon);
    if (flags & WM_BUTTON_ICON_SCALE_TO_HEIGHT)
      copy.scale(-1, int16(height - 2 * y_spacing), true, nullptr);
    iw = copy.width;
    const int ih = copy.height;
    const bool wrap = (flags & WM_BUTTON_WRAP_TEXT) != 0;
    int bl = x, br = x + width - 1, bt = y, bbm = y + height - 1;
    if (!(flags & WM_BUTTON_ICON_ATTACH)) {
      if (flags & WM_BUTTON_ICON_LEFT) {
        bl = (flags & WM_BUTTON_ICON_IN_XGAP) ? x + x_spacing : x;
        br = (flags & WM_BUTTON_ICON_IN_XGAP) ? x + x_spacing + iw - 1 : x + gap_left;
      } else if (flags & WM_BUTTON_ICON_RIGHT) {
        bl = (flags & WM_BUTTON_ICON_IN_XGAP) ? x + width - 1 - x_spacing - iw : x + width - 1 - gap_right;
        br = (flags & WM_BUTTON_ICON_IN_XGAP) ? x + width - 1 - x_spacing : x + width - 1;
      }
      if (flags & WM_BUTTON_ICON_TOP) {
        bt = (flags & WM_BUTTON_ICON_IN_YGAP) ? y + y_spacing : y;
        bbm = (flags & WM_BUTTON_ICON_IN_YGAP) ? y + y_spacing + ih - 1 : y + gap_top;
      } else if (flags & WM_BUTTON_ICON_BOTTOM) {
        bt = (flags & WM_BUTTON_ICON_IN_YGAP) ? y + height - 1 - y_spacing - ih : y + height - 1 - gap_bottom;
        bbm = (flags & WM_BUTTON_ICON_IN_YGAP) ? y + height - 1 - y_spacing : y + height - 1;
      }
    } else {
      if (flags & WM_BUTTON_ICON_LEFT) {
        icon_clip_side = -1;
        if (left_j)
          cx += iw + x_spacing;
        else if (!right_j)
          cx += (iw + x_spacing) / 2;
        if (!wrap) {
          bl = cx - x_spacing - iw;
          br = cx - x_spacing;
        } else {
          bl = L;
          br = L + x_spacing + iw;
          L += x_spacing + iw;
        }
      } else if (flags & WM_BUTTON_ICON_RIGHT) {
        icon_clip_side = 1;
        if (right_j)
          cx -= iw + x_spacing;
        else if (!left_j)
          cx -= (iw + x_spacing) / 2;
        if (!wrap) {
          bl = cx + tw - 1 + x_spacing;
          br = bl + iw;
        } else {
          bl = E - x_spacing - iw;
          br = E;
          E -= x_spacing + iw;
        }
      }
      if (flags & WM_BUTTON_ICON_TOP) {
        if (top_a)
          cy += ih + y_spacing;
        else if (!bottom_a)
          cy += (ih + y_spacing) / 2;
        if (!wrap) {
          bt = cy - y_spacing - ih;
          bbm = cy - y_spacing;
        } else {
          bt = T;
          bbm = T + y_spacing + ih;
          T += y_spacing + ih;
        }
      } else if (flags & WM_BUTTON_ICON_BOTTOM) {
        if (bottom_a)
          cy -= ih + y_spacing;
        else if (!top_a)
          cy -= (ih + y_spacing) / 2;
        if (!wrap) {
          bt = cy + fh - 1 + y_spacing;
          bbm = bt + ih;
        } else {
          bt = F - y_spacing - ih;
          bbm = F;
          F -= y_spacing + ih;
        }
      }
    }
    const wm_detail::SAVED_CLIP button_clip = wm_detail::save_clip(bb);
    bb->narrow_clip_window(int16(bl), int16(bt), int16(br), int16(bbm));
    const int16 ix = int16(bl + (br - bl - iw) / 2 + shift), iy = int16(bt + (bbm - bt - ih) / 2 + shift);
    if (enabled || normal_disabled_text) {
      IMAGE::draw_image_at(&copy, ix, iy, bb, IMAGE_BLIT_BLEND);
    } else {
      // Ghosted: the icon shows through the old screen at 208/255.
      IMAGE scratch;
      scratch.setup(int16(iw), int16(ih));
      scratch.grab(ix, iy, bb, IMAGE_BLIT_COPY);
      IMAGE::draw_image_at(&copy, ix, iy, bb, IMAGE_BLIT_BLEND);
      scratch.set_alpha(208, true, false);
      IMAGE::draw_image_at(&scratch, ix, iy, bb, IMAGE_BLIT_BLEND);
    }
    wm_detail::restore_clip(bb, button_clip);
  }

  const bool any_text_colour = is_set(fg_colour) || is_set(active_text_colour) || is_set(highlight_text_colour) ||
                               is_set(mouse_over_text_colour) || is_set(flashing_text_colour) ||
                               is_set(disabled_text_colour);
  if (any_text_colour && caption && *caption) {
    const wm_detail::SAVED_CLIP button_clip = wm_detail::save_clip(bb);
    int cl = x + gap_left, cr = x + width - gap_right - 1;
    if (icon_clip_side == -1) {
      cl += (iw + x_spacing) / 2;
      cr += iw / 2 + x_spacing;
    } else if (icon_clip_side == 1) {
      cl -= (iw + x_spacing) / 2;
      cr -= iw / 2 + x_spacing;
    }
    bb->narrow_clip_window(int16(cl), int16(y + gap_top), int16(cr), int16(y + height - gap_bottom - 1));
    int text_flags = 0;
    if (flags & WM_BUTTON_SHADOW_TEXT)
      text_flags |= TEXT_FLAG_SHADOW;
    if (flags & WM_BUTTON_INSET_TEXT)
      text_flags |= TEXT_FLAG_EMBOSS;
    if (flags & WM_BUTTON_CHISELED_TEXT)
      text_flags |= TEXT_FLAG_ENGRAVE;
    if (top_a)
      text_flags |= TEXT_BOX_TOP;
    if (flags & WM_BUTTON_BOTTOM_ALIGN)
      text_flags |= TEXT_BOX_BOTTOM;
    if (left_j)
      text_flags |= TEXT_BOX_LEFT;
    if (flags & WM_BUTTON_RIGHT_JUSTIFY)
      text_flags |= TEXT_BOX_RIGHT;
    if (flags & WM_BUTTON_REFLECT_TEXT)
      text_flags |= TEXT_FLAG_REFLECT;
    if (!enabled && !normal_disabled_text) {
      text_flags &= ~(TEXT_FLAG_SHADOW | TEXT_FLAG_EMBOSS | TEXT_FLAG_ENGRAVE);
      text_flags |= is_set(text_colour) ? TEXT_FLAG_EMBOSS : TEXT_FLAG_ENGRAVE;
    }
    if (!(flags & WM_BUTTON_WRAP_TEXT)) {
      bb->draw_text(int16(cx + shift), int16(cy + shift), &text_colour, &no_colour, &underline_colour, font_id,
                    font_x_size, font_y_size, caption, text_flags, -1, 0);
    } else if (shift) {
      bb->draw_text_in_box(int16(L + 1), int16(T + 1), int16(E), int16(F), &text_colour, &no_colour,
                           &underline_colour, font_id, font_x_size, font_y_size, caption, text_flags);
    } else {
      bb->draw_text_in_box(int16(L), int16(T), int16(E - 1), int16(F - 1), &text_colour, &no_colour,
                           &underline_colour, font_id, font_x_size, font_y_size, caption, text_flags);
    }
    wm_detail::restore_clip(bb, button_clip);
  }

  // Active mark and arrows.
  const int d = get_border_width(1);
  const bool marked = is_marked();
  const int arrows = int(flags & (WM_BUTTON_LEFT_ARROW | WM_BUTTON_RIGHT_ARROW | WM_BUTTON_UP_ARROW |
                                  WM_BUTTON_DOWN_ARROW));
  if (marked || arrows) {
    auto draw_marks = [&](const ::colour* c, int s) {
      if (marked) {
        const int mark_width = bb->get_text_width(font_id, font_x_size, font_y_size, active_mark, -1);
        const wm_detail::SAVED_CLIP button_clip = wm_detail::save_clip(bb);
        bb->narrow_clip_window(x, y, int16(x + gap_left), y2);
        bb->draw_text(int16(x + (gap_left + s - mark_width) / 2), int16(y - gap_bottom + (height - fh) / 2 + s), c,
                      &no_colour, nullptr, font_id, font_x_size, font_y_size, active_mark, 0, -1, 0);
        wm_detail::restore_clip(bb, button_clip);
      }
      const int side = height - 1 - 2 * d;
      if (flags & WM_BUTTON_LEFT_ARROW)
        draw_arrow(this, int16(x + s + d), int16(y + s + d), int16(x + s + d + side), int16(y + s + d + side), c,
                   WM_ARROW_LEFT, -1, -1);
      const int right_edge = x + width - 1 + s - d;
      const struct {
        uint32 bit;
        int direction;
      } right_arrows[] = {{WM_BUTTON_RIGHT_ARROW, WM_ARROW_RIGHT},
                          {WM_BUTTON_UP_ARROW, WM_ARROW_UP},
                          {WM_BUTTON_DOWN_ARROW, WM_ARROW_DOWN}};
      for (const auto& a : right_arrows)
        if (flags & a.bit)
          draw_arrow(this, int16(right_edge - side), int16(y + s + d), int16(right_edge), int16(y + s + d + side), c,
                     a.direction, -1, -1);
    };
    if (enabled) {
      draw_marks(&text_colour, shift);
    } else {
      ::colour dark = 0, light = 0;
      wm_get_frame_colours(this, &background, &dark, &light);
      draw_marks(&light, 1);
      draw_marks(&dark, 0);
    }
  }

  if (drag_started && !in_drag_copy)
    render_drag_picture();

  wm_detail::restore_clip(bb, saved);
}
