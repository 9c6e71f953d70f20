// WM_SCRIPT: the text label.
#include "wm/wm_script.h"

#include <cstdio>

#include "colour/colour.h"
#include "font_text.h"
#include "image_cache.h"
#include "input.h"
#include "wm/wm_page_manager.h"
#include "wm/wm_style_set_frame.h"
#include "wm_internal.h"

namespace {

const colour no_colour = 0;

struct CLIP {
  int16 left, right, top, bottom;
};

CLIP save_clip(const IMAGE* image)
{
  return {image->clip_left, image->clip_right, image->clip_top, image->clip_bottom};
}

void restore_clip(IMAGE* image, const CLIP& clip)
{
  image->clip_left = clip.left;
  image->clip_right = clip.right;
  image->clip_top = clip.top;
  image->clip_bottom = clip.bottom;
}

const WM_STYLE_SET* default_style()
{
  static WM_STYLE_SET style;
  return &style;
}

}  // namespace

uint32 wm_script_flags_from_style(uint32 ssf)
{
  uint32 out = 0;
  if ((ssf & ssf_draw_border) && (ssf & ssf_indent_border))
    out |= WM_SCRIPT_SUNKEN_FRAME;
  if ((ssf & ssf_draw_border) && (ssf & ssf_outstanding_border))
    out |= WM_SCRIPT_RAISED_FRAME;
  static const struct {
    uint32 from, to;
  } map[] = {
      {ssf_left_justify_text, WM_SCRIPT_LEFT_JUSTIFY},
      {ssf_right_justify_text, WM_SCRIPT_RIGHT_JUSTIFY},
      {ssf_top_align_text, WM_SCRIPT_TOP_ALIGN},
      {ssf_bottom_align_text, WM_SCRIPT_BOTTOM_ALIGN},
      {ssf_darkened_background, WM_SCRIPT_DARKENED_BACKGROUND},
      {ssf_hfading, WM_SCRIPT_HFADING},
      {ssf_vfading, WM_SCRIPT_VFADING},
      {ssf_use_text_colour_for_outline, WM_SCRIPT_TEXT_COLOUR_OUTLINE},
      {ssf_shadow_text, WM_SCRIPT_SHADOW_TEXT},
      {ssf_inset_text, WM_SCRIPT_INSET_TEXT},
      {ssf_chiseled_text, WM_SCRIPT_CHISELED_TEXT},
      {ssf_icon_left, WM_SCRIPT_ICON_LEFT},
      {ssf_icon_right, WM_SCRIPT_ICON_RIGHT},
      {ssf_icon_top, WM_SCRIPT_ICON_TOP},
      {ssf_icon_bottom, WM_SCRIPT_ICON_BOTTOM},
      {ssf_icon_attach_to_text, WM_SCRIPT_ICON_ATTACH},
      {ssf_wrap_text, WM_SCRIPT_WRAP_TEXT},
      {ssf_dont_resize_image, WM_SCRIPT_DONT_RESIZE_IMAGE},
      {ssf_reflect_text, WM_SCRIPT_REFLECT_TEXT},
      {ssf_blured_background, WM_SCRIPT_BLURRED_BACKGROUND},
      {ssf_icon_scale_to_height, WM_SCRIPT_ICON_SCALE_TO_HEIGHT},
      {ssf_greyed_background, WM_SCRIPT_GREYED_BACKGROUND},
      {ssf_icon_position_in_xgap, WM_SCRIPT_ICON_IN_XGAP},
      {ssf_icon_position_in_ygap, WM_SCRIPT_ICON_IN_YGAP},
  };
  for (const auto& m : map)
    if (ssf & m.from)
      out |= m.to;
  return out;
}

// ---------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------

void WM_SCRIPT::init_fields(const char* initial_text)
{
  text.set_from_string(PARAMETER_VALUE, initial_text ? initial_text : "");
  up_images.cache = global_image_cache;
  flashing_images.cache = global_image_cache;
}

WM_SCRIPT::WM_SCRIPT(int16 left, int16 top, int16 right, int16 bottom, WM_STYLE_SET* style,
                     const char* initial_text)
    : WM_SCREEN_OBJECT(style ? style->visible != 0 : true, nullptr, nullptr, nullptr)
{
  const WM_STYLE_SET* s = style ? style : default_style();
  init_fields(initial_text);
  shading_type = s->shading_type;
  flags = wm_script_flags_from_style(s->ssf_flags);
  draw_background = true;
  setup(left, top, right, bottom, initial_text, s->font_id, s->font_x_sz, s->font_y_sz, &s->fg_colour,
        &s->bg_colour, s->border_left_gap, s->border_right_gap, s->border_top_gap, s->border_bottom_gap,
        s->x_spacing, s->y_spacing);
  shading_flags = uint16(s->shading_flags & ~WM_SHADE_SUNKEN);
  if ((s->ssf_flags & ssf_draw_border) && (s->ssf_flags & ssf_indent_border))
    shading_flags |= WM_SHADE_SUNKEN;
  if (s->fading_colour >> 24)
    fading_colour = s->fading_colour;
  if (style && style->image_filename)
    load_state_images(style->image_path, style->image_filename, style, true);
  if (s->shading_base_colour >> 24)
    colour = s->shading_base_colour;
  if (s->flashing_text_colour >> 24) {
    if (visible)
      show(false);
    flashing_text_colour = s->flashing_text_colour;
  }
  if (s->underline_colour >> 24) {
    if (visible)
      show(false);
    underline_colour = s->underline_colour;
  }
}

WM_SCRIPT::WM_SCRIPT(int16 px, int16 py, const char* initial_text, const ::colour* fg, const ::colour* bg,
                     bool is_visible)
    : WM_SCREEN_OBJECT(is_visible, nullptr, nullptr, nullptr)
{
  init_fields(initial_text);
  flags = 0;
  draw_background = false;
  setup(px, py, -1, -1, initial_text, 255, -1, -1, fg, bg, 0, 0, 0, 0, -1, -1);
}

WM_SCRIPT::WM_SCRIPT(int16 left, int16 top, int16 right, int16 bottom, const char* initial_text,
                     int8 font, int16 font_x, int16 font_y, const ::colour* fg, const ::colour* bg,
                     bool is_visible, uint32 label_flags)
    : WM_SCREEN_OBJECT(is_visible, nullptr, nullptr, nullptr)
{
  init_fields(initial_text);
  flags = label_flags;
  draw_background = true;
  setup(left, top, right, bottom, initial_text, uint8(font), font_x, font_y, fg, bg, -1, -1, -1, -1, -1, -1);
}

WM_SCRIPT::~WM_SCRIPT()
{
  image_name.clear();
  image_folder.clear();
  if (!wm_shut_down) {
    own_style.set_defaults();
    flashing_images.release();
    up_images.release();
  }
}

void WM_SCRIPT::setup(int16 left, int16 top, int16 right, int16 bottom, const char* label_text, uint8 font,
                      int16 font_x, int16 font_y, const ::colour* fg, const ::colour* bg, int16 gap_l,
                      int16 gap_r, int16 gap_t, int16 gap_b, int16 spacing_x, int16 spacing_y)
{
  IMAGE* screen = wm_font_image();
  wm_detail::resolve_font_and_gaps(*this, font, font_x, font_y, gap_l, gap_r, gap_t, gap_b, spacing_x, spacing_y);

  x = left;
  y = top;
  shading_flags = 15;

  const char* measured = label_text ? label_text : "";
  width = int16(right - left + 1);
  if (right < left)
    width = int16(screen->get_text_width(font_id, font_x_size, font_y_size, measured, -1) + gap_left + gap_right);
  height = int16(bottom - top + 1);
  if (bottom < top) {
    int text_height = font_y_size;
    if ((flags & WM_SCRIPT_WRAP_TEXT) && right != -1 && bottom == -1)
      text_height = screen->get_wrapped_text_height(width, font_id, font_x_size, font_y_size, measured);
    height = int16(text_height + gap_top + gap_bottom);
  }

  fg_colour = fg ? *fg : 0;
  bg_colour = bg ? *bg : 0;
  underline_colour = 0;
  flashing_text_colour = 0;
  fading_colour = colour_from_argb(COLOUR_BLACK);
  enabled = true;
  flash_mask = 0x20;
  flash_on = false;
  hover_state = false;
  has_own_style = false;
  owner = nullptr;
  hover_callback = nullptr;
  kind |= WMK_SCRIPT;
}

// ---------------------------------------------------------------------------
// State images
// ---------------------------------------------------------------------------

bool WM_SCRIPT::load_state_images(const char* folder, const char* name, WM_STYLE_SET* style, bool copy)
{
  if (copy) {
    if (style) {
      if (style != &own_style)
        own_style.copy_from(style);
      has_own_style = true;
    } else {
      has_own_style = false;
    }
    // folder / name may be the strings being replaced.
    RUFT_STRING new_folder(folder), new_name(name);
    image_folder = new_folder;
    image_name = new_name;
  }

  if (style && style->images_loaded()) {
    IBOX* plain = style->state_images[WM_SSI_PLAIN];
    if (plain)
      up_images.copy_from(plain);
    else
      up_images.release();
    IBOX* flashing = style->state_images[WM_SSI_FLASHING];
    if (flashing)
      flashing_images.copy_from(flashing);
    else
      flashing_images.release();
    IBOX* up = style->state_images[WM_SSI_UP];
    if (!up_images.is_loaded() && up)
      up_images.copy_from(up);
  } else {
    if (!name || !*name) {
      release_state_images();
      return false;
    }
    const RUFT_STRING base(name), path(folder ? folder : "");
    char composed[256];
    up_images.load(path.c_str(), base.c_str(), 0);
    if (!up_images.is_loaded()) {
      snprintf(composed, sizeof(composed), "%s_up", base.c_str());
      up_images.load(path.c_str(), composed, 0);
    }
    snprintf(composed, sizeof(composed), "%s_flashing", base.c_str());
    flashing_images.load(path.c_str(), composed, 0);
  }
  return up_images.is_loaded();
}

bool WM_SCRIPT::reload_state_images()
{
  const RUFT_STRING folder(image_folder), name(image_name);
  return load_state_images(folder.c_str(), name.c_str(), has_own_style ? &own_style : nullptr, false);
}

void WM_SCRIPT::release_state_images()
{
  if (has_own_style)
    own_style.set_defaults();
  has_own_style = false;
  image_folder.clear();
  image_name.clear();
  up_images.release();
  flashing_images.release();
}

void WM_SCRIPT::trialpha_state_images(const ::colour* c1, const ::colour* c2, const ::colour* c3, bool keep_alpha)
{
  const ::colour a = c1 ? *c1 : 0, b = c2 ? *c2 : 0, c = c3 ? *c3 : 0;
  up_images.trialpha(&a, &b, &c, keep_alpha);
  flashing_images.trialpha(&a, &b, &c, keep_alpha);
}

// ---------------------------------------------------------------------------
// Sizes for game layouts
// ---------------------------------------------------------------------------

void WM_SCRIPT::get_style_padding_x(const WM_STYLE_SET* style, int16* out)
{
  if (!out)
    return;
  if (!style)
    style = default_style();
  const int16 font_x = style->font_x_sz == -1 ? wm_font_image()->current_font_width : style->font_x_sz;
  const int16 l = style->border_left_gap, r = style->border_right_gap;
  if (l != -1 && r != -1)
    *out = int16(l + r);
  else if (l == -1 && r == -1)
    *out = font_x;
  else
    *out = int16((l == -1 ? r : l) + font_x / 2);
}

void WM_SCRIPT::get_size_for_text(const WM_STYLE_SET* style, const char* label_text, int16* out_width,
                                  int16* out_height)
{
  if (!style)
    style = default_style();
  IMAGE* screen = wm_font_image();
  const int font = style->font_id == 255 ? screen->current_font : style->font_id;
  const int16 font_x = style->font_x_sz == -1 ? screen->current_font_width : style->font_x_sz;
  const int16 font_y = style->font_y_sz == -1 ? screen->current_font_height : style->font_y_sz;
  int16 padding = 0;
  get_style_padding_x(style, &padding);
  if (out_width)
    *out_width = int16(padding + screen->get_text_width(font, font_x, font_y, label_text, -1));
  if (out_height) {
    const int16 b = get_shading_border_width(style->shading_type);
    *out_height = int16((style->border_top_gap == -1 ? b : style->border_top_gap) +
                        (style->border_bottom_gap == -1 ? b : style->border_bottom_gap) + font_y);
  }
}

// ---------------------------------------------------------------------------
// Passes
// ---------------------------------------------------------------------------

int WM_SCRIPT::monitor()
{
  lock_input_state();
  int result = owner ? owner->monitor() : 0;
  if (hover_callback) {
    const bool inside = contains_point(input_state.mouse_x, input_state.mouse_y);
    if (inside != hover_state) {
      hover_state = inside;
      hover_callback(this, inside, hover_data1, hover_data2);
    }
  }
  if (result == 0)
    result = WM_SCREEN_OBJECT::monitor();
  unlock_input_state();
  return result;
}

int WM_SCRIPT::animate(bool popups)
{
  const char* flashing = flash_text.get_text(PARAMETER_VALUE);
  if (flash_text.get_type() == PARAMETER_STRING && flashing && *flashing && visible) {
    const bool on = (flash_phase & flash_mask) != 0;
    if (on != flash_on) {
      flash_on = on;
      show(false);
    }
  }
  return WM_SCREEN_OBJECT::animate(popups);
}

bool WM_SCRIPT::contains_point(int16 px, int16 py)
{
  if (!visible)
    return false;
  if (child_hit_test(px, py))
    return true;
  if (!hit_test(px, py))
    return false;
  if (up_images.is_loaded() && !(flags & WM_SCRIPT_HIT_WHOLE_RECT))
    return up_images.hit_test(int16(px - x), int16(py - y), width, height);
  return true;
}

bool WM_SCRIPT::is_focusable()
{
  return false;
}

void WM_SCRIPT::set_text(const char* new_text, bool grow_width)
{
  if (visible)
    show(false);
  text.set_from_string(PARAMETER_VALUE, new_text ? new_text : "");
  if (grow_width) {
    IMAGE* screen = wm_font_image();
    const int w = screen->get_text_width(screen->current_font, screen->current_font_width,
                                         screen->current_font_height, new_text, -1) + 1;
    if (w >= width)
      width = int16(w);
  }
}

const char* WM_SCRIPT::get_shown_text() const
{
  const PARAMETER& shown = flash_on ? flash_text : text;
  if (shown.get_type() != PARAMETER_STRING)
    return nullptr;
  const char* t = shown.get_text(PARAMETER_VALUE);
  return t ? t : "";
}

// ---------------------------------------------------------------------------
// Render
// ---------------------------------------------------------------------------

void WM_SCRIPT::render()
{
  IMAGE* bb = wm_get_back_buffer();
  if (!bb || !bb->has_pixels())
    return;
  lock_input_state();

  const int16 x2 = int16(x + width - 1), y2 = int16(y + height - 1);
  const int16 c = IMAGE::get_corner_radius(x, y, x2, y2);
  const int16 r = c > 39 ? int16(20) : int16(c / 2);
  const CLIP saved = save_clip(bb);
  bb->narrow_clip_window(x, y, x2, y2);

  const ::colour B = (flash_on && (flashing_colour >> 24)) ? flashing_colour : bg_colour;
  const int corners = (shading_flags >> 4) & 15;
  const ::colour black = colour_from_argb(COLOUR_BLACK);
  const bool flash_colour_wins = flash_on && (flashing_colour >> 24);

  if (up_images.is_loaded()) {
    if (flags & WM_SCRIPT_BLURRED_BACKGROUND)
      bb->blur_rect(x, y, x2, y2, -1, -1);
    IBOX& set = (flash_on && flashing_images.is_loaded()) ? flashing_images : up_images;
    set.draw(x, y, x2, y2, !(flags & WM_SCRIPT_DONT_RESIZE_IMAGE), bb);
  } else {
    if (draw_background) {
      if (flags & WM_SCRIPT_BLURRED_BACKGROUND)
        bb->blur_rect(x, y, x2, y2, -1, -1);
      if ((flags & WM_SCRIPT_DARKENED_BACKGROUND) && !flash_colour_wins) {
        if (corners)
          bb->fill_round_rect(x, y, x2, y2, r, corners, &black, &black, 50, IMAGE_ROUND_FILL_SHADE, true);
        else
          bb->shade_rect(x, y, x2, y2, 50);
      } else if ((flags & WM_SCRIPT_GREYED_BACKGROUND) && !flash_colour_wins) {
        if (corners)
          bb->fill_round_rect(x, y, x2, y2, r, corners, &black, &black, 0, IMAGE_ROUND_FILL_GREY, true);
        else
          bb->make_grey_rect(x, y, x2, y2);
      } else if (B >> 24) {
        if (flags & WM_SCRIPT_HFADING) {
          if (corners)
            bb->fill_round_rect(x, y, x2, y2, r, corners, &B, &fading_colour, 0, IMAGE_ROUND_FILL_GRADIENT_X, true);
          else
            bb->fill_gradient_x(x, y, x2, y2, &B, &fading_colour, true);
        } else if (flags & WM_SCRIPT_VFADING) {
          if (corners)
            bb->fill_round_rect(x, y, x2, y2, r, corners, &B, &fading_colour, 0, IMAGE_ROUND_FILL_GRADIENT_Y, true);
          else
            bb->fill_gradient_y(x, y, x2, y2, &B, &fading_colour, true);
        } else {
          if (corners)
            bb->fill_round_rect(x, y, x2, y2, r, corners, &B, &black, 0, IMAGE_ROUND_FILL_SOLID, true);
          else
            bb->fill_rect(x, y, x2, y2, &B, true);
        }
      }
    }
    if (flags & (WM_SCRIPT_SUNKEN_FRAME | WM_SCRIPT_RAISED_FRAME)) {
      const ::colour saved_outline = outline_colour;
      if (flags & WM_SCRIPT_TEXT_COLOUR_OUTLINE)
        outline_colour = fg_colour;
      const uint16 frame_flags = (flags & WM_SCRIPT_SUNKEN_FRAME) ? uint16(shading_flags | WM_SHADE_SUNKEN)
                                                                   : uint16(shading_flags & ~WM_SHADE_SUNKEN);
      wm_draw_frame(bb, this, x, y, x2, y2, frame_flags, &B, 1, r);
      outline_colour = saved_outline;
    }
  }

  // Text position.
  int text_flags = 0;
  if (flags & WM_SCRIPT_LEFT_JUSTIFY)
    text_flags |= TEXT_BOX_LEFT;
  if (flags & WM_SCRIPT_RIGHT_JUSTIFY)
    text_flags |= TEXT_BOX_RIGHT;
  if (flags & WM_SCRIPT_TOP_ALIGN)
    text_flags |= TEXT_BOX_TOP;
  if (flags & WM_SCRIPT_BOTTOM_ALIGN)
    text_flags |= TEXT_BOX_BOTTOM;
  if (flags & WM_SCRIPT_REFLECT_TEXT)
    text_flags |= TEXT_FLAG_REFLECT;
  if (enabled) {
    if (flags & WM_SCRIPT_SHADOW_TEXT)
      text_flags |= TEXT_FLAG_SHADOW;
    if (flags & WM_SCRIPT_INSET_TEXT)
      text_flags |= TEXT_FLAG_EMBOSS;
    if (flags & WM_SCRIPT_CHISELED_TEXT)
      text_flags |= TEXT_FLAG_ENGRAVE;
  } else {
    text_flags |= TEXT_FLAG_ENGRAVE;
  }

  const char* shown = get_shown_text();
  const int tw = shown ? bb->get_text_width(font_id, font_x_size, font_y_size, shown, -1) : 0;
  const int fh = font_y_size == -1 ? bb->current_font_height : font_y_size;

  int tx, ty;
  if (flags & WM_SCRIPT_LEFT_JUSTIFY)
    tx = x + gap_left;
  else if (flags & WM_SCRIPT_RIGHT_JUSTIFY)
    tx = x + width - 1 - gap_right - tw;
  else
    tx = x + gap_left + (width - (tw + gap_left + gap_right)) / 2;
  if (flags & WM_SCRIPT_TOP_ALIGN)
    ty = y + gap_top;
  else if (flags & WM_SCRIPT_BOTTOM_ALIGN)
    ty = y + height - 1 - gap_bottom - fh;
  else
    ty = y + gap_top + (height - (fh + gap_top + gap_bottom)) / 2;
  int L = x + gap_left, T0 = y + gap_top, E = x + width - gap_right, F = y + height - gap_bottom;

  // Icon.
  if (icon.width != 0) {
    IMAGE copy;
    copy.copy_from(&icon);
    if (flags & WM_SCRIPT_ICON_SCALE_TO_HEIGHT)
      copy.scale(-1, int16(height - 2 * y_spacing), true, nullptr);
    const int iw = copy.width, ih = copy.height, ow = icon.width, oh = icon.height;
    int bl = x, br = x + width - 1, bt = y, bbm = y + height - 1;
    const bool scaled = (flags & WM_SCRIPT_ICON_SCALE_TO_HEIGHT) != 0;
    if (!(flags & WM_SCRIPT_ICON_ATTACH)) {
      if (flags & WM_SCRIPT_ICON_LEFT) {
        if (flags & WM_SCRIPT_ICON_IN_XGAP) {
          bl = x + x_spacing;
          br = x + x_spacing + ow - 1;
        } else {
          bl = x;
          br = x + gap_left;
        }
      } else if (flags & WM_SCRIPT_ICON_RIGHT) {
        if (flags & WM_SCRIPT_ICON_IN_XGAP) {
          bl = x + width - 1 - x_spacing - ow;
          br = x + width - 1 - x_spacing;
        } else {
          bl = x + width - 1 - gap_right;
          br = x + width - 1;
        }
      }
      if (flags & WM_SCRIPT_ICON_TOP) {
        if (flags & WM_SCRIPT_ICON_IN_YGAP) {
          bt = y + y_spacing;
          bbm = y + y_spacing + oh - 1;
        } else {
          bt = y;
          bbm = y + gap_top;
        }
      } else if (flags & WM_SCRIPT_ICON_BOTTOM) {
        if (flags & WM_SCRIPT_ICON_IN_YGAP) {
          bt = y + height - 1 - y_spacing - oh;
          bbm = y + height - 1 - y_spacing;
        } else {
          bt = y + height - 1 - gap_bottom;
          bbm = y + height - 1;
        }
      }
    } else {
      const bool left_j = (flags & WM_SCRIPT_LEFT_JUSTIFY) != 0;
      const bool right_j = !left_j && (flags & WM_SCRIPT_RIGHT_JUSTIFY) != 0;
      const bool top_a = (flags & WM_SCRIPT_TOP_ALIGN) != 0;
      const bool bottom_a = !top_a && (flags & WM_SCRIPT_BOTTOM_ALIGN) != 0;
      if (flags & WM_SCRIPT_ICON_LEFT) {
        if (left_j)
          tx += iw + x_spacing;
        else if (!right_j)
          tx += (iw + x_spacing) / 2;
        if (!scaled) {
          bl = tx - x_spacing - iw;
          br = tx - x_spacing;
        } else {
          bl = L;
          br = L + x_spacing + iw;
          L += x_spacing + iw;
        }
      } else if (flags & WM_SCRIPT_ICON_RIGHT) {
        if (right_j)
          tx -= iw + x_spacing;
        else if (!left_j)
          tx -= (iw + x_spacing) / 2;
        if (!scaled) {
          bl = tx + tw - 1 + x_spacing;
          br = bl + iw;
        } else {
          bl = E - x_spacing - iw;
          br = E;
          E -= x_spacing + iw;
        }
      }
      if (flags & WM_SCRIPT_ICON_TOP) {
        if (top_a)
          ty += ih + y_spacing;
        else if (!bottom_a)
          ty += (ih + y_spacing) / 2;
        if (!scaled) {
          bt = ty - y_spacing - ih;
          bbm = ty - y_spacing;
        } else {
          bt = T0;
          bbm = T0 + y_spacing + ih;
          T0 += y_spacing + ih;
        }
      } else if (flags & WM_SCRIPT_ICON_BOTTOM) {
        if (bottom_a)
          ty -= ih + y_spacing;
        else if (!top_a)
          ty -= (ih + y_spacing) / 2;
        if (!scaled) {
          bt = ty + fh - 1 + y_spacing;
          bbm = bt + ih;
        } else {
          bt = F - y_spacing - ih;
          bbm = F;
          F -= y_spacing + ih;
        }
      }
    }
    const CLIP label_clip = save_clip(bb);
    bb->narrow_clip_window(int16(bl), int16(bt), int16(br), int16(bbm));
    IMAGE::draw_image_at(&copy, int16(bl + (br - bl - iw) / 2), int16(bt + (bbm - bt - ih) / 2), bb,
                         IMAGE_BLIT_BLEND);
    restore_clip(bb, label_clip);
  }

  // Text.
  if (shown && *shown) {
    bb->narrow_clip_window(int16(x + gap_left), int16(y + gap_top), int16(x + width - gap_right - 1),
                           int16(y + height - gap_bottom - 1));
    const ::colour C = (flash_on && (flashing_text_colour >> 24)) ? flashing_text_colour : fg_colour;
    if (!(flags & WM_SCRIPT_WRAP_TEXT))
      bb->draw_text(int16(tx), int16(ty), &C, &no_colour, &underline_colour, font_id, font_x_size,
                    font_y_size, shown, text_flags, -1, 0);
    else
      bb->draw_text_in_box(int16(L), int16(T0), int16(E - 1), int16(F - 1), &C, &no_colour, &underline_colour,
                           font_id, font_x_size, font_y_size, shown, text_flags);
  }

  restore_clip(bb, saved);
  unlock_input_state();
}
