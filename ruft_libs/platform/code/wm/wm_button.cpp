// WM_BUTTON: construction, caption, tooltip, state images and flashing.
// Input handling is in wm_button_input.cpp, painting in wm_button_render.cpp.
#include "wm/wm_button.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "colour/colour.h"
#include "debug_tools/debug_stream.h"
#include "debug_tools/fatal_error.h"
#include "image_cache.h"
#include "platform.h"
#include "wm/wm_draw.h"
#include "wm/wm_page_manager.h"
#include "wm/wm_script.h"
#include "wm_internal.h"

WM_STYLE_SET wm_tooltip_style;
bool wm_tooltip_style_ready = false;

namespace {

WM_STYLE_SET* default_style()
{
  static WM_STYLE_SET style;
  return &style;
}

bool is_set(::colour c)
{
  return (c >> 24) != 0;
}

void init_tooltip_style()
{
  if (wm_tooltip_style_ready)
    return;
  wm_tooltip_style.set_defaults();
  wm_tooltip_style.shading_type = 3;
  wm_tooltip_style.fg_colour = colour_from_argb(COLOUR_BLACK);
  wm_tooltip_style.bg_colour = colour_from_argb(0xFFFFD000u);
  wm_tooltip_style.fading_colour = colour_from_argb(0xFFFF0000u);
  wm_tooltip_style.shading_flags = 15;
  wm_tooltip_style.ssf_flags = ssf_draw_border | ssf_indent_border | ssf_hfading | ssf_use_text_colour_for_outline;
  // Room between the frame and the text.
  wm_tooltip_style.border_left_gap = wm_tooltip_style.border_right_gap = 6;
  wm_tooltip_style.border_top_gap = wm_tooltip_style.border_bottom_gap = 3;
  wm_tooltip_style_ready = true;
}

// Style-set state image slot of each button state.
const int style_slot_of_state[WM_BUTTON_STATE_COUNT] = {
    WM_SSI_UP,         WM_SSI_DOWN,           WM_SSI_DISABLED,    WM_SSI_OVER,
    WM_SSI_ACTIVE_UP,  WM_SSI_ACTIVE_DOWN,    WM_SSI_ACTIVE_DISABLED, WM_SSI_ACTIVE_OVER,
    WM_SSI_HIGHLIGHTED, WM_SSI_ACTIVE_HIGHLIGHTED, WM_SSI_FLASHING, WM_SSI_DRAGGING,
};

const char* const state_suffix[WM_BUTTON_STATE_COUNT] = {
    "_up",        "_down",       "_disabled",    "_over",
    "_active_up", "_active_down", "_active_disabled", "_active_over",
    "_highlighted", "_active_highlighted", "_flashing", "_dragging",
};

// Button state of each trialpha mask bit.
const int state_of_mask_bit[WM_BUTTON_STATE_COUNT] = {
    WM_BUTTON_UP,        WM_BUTTON_DOWN,      WM_BUTTON_DISABLED,     WM_BUTTON_OVER,
    WM_BUTTON_ACTIVE_UP, WM_BUTTON_ACTIVE_DOWN, WM_BUTTON_ACTIVE_DISABLED, WM_BUTTON_ACTIVE_OVER,
    WM_BUTTON_HIGHLIGHTED, WM_BUTTON_FLASHING, WM_BUTTON_DRAGGING,   WM_BUTTON_ACTIVE_HIGHLIGHTED,
};

}  // namespace

uint32 wm_button_flags_from_style(uint32 ssf, uint32 ssef)
{
  uint32 out = 0;
  static const struct {
    uint32 from, to;
  } ssf_map[] = {
      {ssf_left_justify_text, WM_BUTTON_LEFT_JUSTIFY},
      {ssf_right_justify_text, WM_BUTTON_RIGHT_JUSTIFY},
      {ssf_top_align_text, WM_BUTTON_TOP_ALIGN},
      {ssf_bottom_align_text, WM_BUTTON_BOTTOM_ALIGN},
      {ssf_darkened_background, WM_BUTTON_DARKENED_BACKGROUND},
      {ssf_hfading, WM_BUTTON_HFADING},
      {ssf_vfading, WM_BUTTON_VFADING},
      {ssf_use_text_colour_for_outline, WM_BUTTON_TEXT_COLOUR_OUTLINE},
      {ssf_shadow_text, WM_BUTTON_SHADOW_TEXT},
      {ssf_inset_text, WM_BUTTON_INSET_TEXT},
      {ssf_chiseled_text, WM_BUTTON_CHISELED_TEXT},
      {ssf_icon_left, WM_BUTTON_ICON_LEFT},
      {ssf_icon_right, WM_BUTTON_ICON_RIGHT},
      {ssf_icon_top, WM_BUTTON_ICON_TOP},
      {ssf_icon_bottom, WM_BUTTON_ICON_BOTTOM},
      {ssf_icon_attach_to_text, WM_BUTTON_ICON_ATTACH},
      {ssf_wrap_text, WM_BUTTON_WRAP_TEXT},
      {ssf_dont_resize_image, WM_BUTTON_DONT_RESIZE_IMAGE},
      {ssf_reflect_text, WM_BUTTON_REFLECT_TEXT},
      {ssf_blured_background, WM_BUTTON_BLURRED_BACKGROUND},
      {ssf_icon_scale_to_height, WM_BUTTON_ICON_SCALE_TO_HEIGHT},
      {ssf_greyed_background, WM_BUTTON_GREYED_BACKGROUND},
      {ssf_icon_position_in_xgap, WM_BUTTON_ICON_IN_XGAP},
      {ssf_icon_position_in_ygap, WM_BUTTON_ICON_IN_YGAP},
  };
  static const struct {
    uint32 from, to;
  } ssef_map[] = {
      {ssef_left_arrow, WM_BUTTON_LEFT_ARROW},
      {ssef_right_arrow, WM_BUTTON_RIGHT_ARROW},
      {ssef_up_arrow, WM_BUTTON_UP_ARROW},
      {ssef_down_arrow, WM_BUTTON_DOWN_ARROW},
      {ssef_invert_vfading_on_press, WM_BUTTON_INVERT_VFADING},
      {ssef_dont_mask_click, WM_BUTTON_DONT_MASK_CLICK},
      {ssef_use_highlight_ibox_for_focus, WM_BUTTON_HIGHLIGHT_FOR_FOCUS},
  };
  for (const auto& m : ssf_map)
    if (ssf & m.from)
      out |= m.to;
  for (const auto& m : ssef_map)
    if (ssef & m.from)
      out |= m.to;
  if ((ssf & ssf_draw_border) && (ssf & (ssf_indent_border | ssf_outstanding_border)))
    out |= WM_BUTTON_FIXED_FRAME;
  return out;
}

// ---------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------

void WM_BUTTON::init_defaults()
{
  for (IBOX& set : state_images)
    set.cache = global_image_cache;
}

WM_BUTTON::WM_BUTTON(int16 left, int16 top, int16 right, int16 bottom, WM_STYLE_SET* style, const char* new_title,
                     const char* tooltip_text, WM_CALLBACK cb, void* d1, void* d2, uint8 events)
    : WM_SCREEN_OBJECT(style ? style->visible != 0 : true, cb, d1, d2)
{
  init_defaults();
  WM_STYLE_SET* s = style ? style : default_style();
  shading_type = s->shading_type;
  const ::colour active = is_set(s->active_colour) ? s->active_colour : s->bg_colour;
  int trigger = WM_TRIGGER_NORMAL;
  if (s->ssef_flags & ssef_auto_depress)
    trigger = WM_TRIGGER_AUTO_DEPRESS;
  else if (s->ssef_flags & ssef_auto_actiavte)
    trigger = WM_TRIGGER_AUTO_ACTIVATE;
  setup(left, top, right, bottom, new_title, &s->bg_colour, &active, &s->highlight_colour, trigger, s->font_id,
        s->font_x_sz, s->font_y_sz, s->border_left_gap, s->border_right_gap, s->border_top_gap, s->border_bottom_gap,
        s->x_spacing, s->y_spacing, events);
  apply_style(s, tooltip_text);
}

void WM_BUTTON::apply_style(WM_STYLE_SET* s, const char* tooltip_text)
{
  if (!s)
    return;
  // Every change below is one redraw of the same rectangle.
  if (visible)
    show(false);
  if (s->ssf_flags & ssf_draw_border) {
    shading_flags = uint16(s->shading_flags & ~WM_SHADE_SUNKEN);
    if (s->ssf_flags & ssf_indent_border)
      shading_flags |= WM_SHADE_SUNKEN;
  } else {
    shading_flags = 0;
  }
  flags = wm_button_flags_from_style(s->ssf_flags, s->ssef_flags);
  fg_colour = s->fg_colour;
  const struct {
    ::colour* field;
    ::colour value;
  } optional[] = {
      {&fading_colour, s->fading_colour},
      {&highlight_text_colour, s->highlight_text_colour},
      {&mouse_over_colour, s->mouse_over_colour},
      {&mouse_over_text_colour, s->mouse_over_text_colour},
      {&flashing_colour, s->flashing_colour},
      {&flashing_text_colour, s->flashing_text_colour},
      {&disabled_colour, s->disabled_colour},
      {&disabled_text_colour, s->disabled_text_colour},
      {&active_text_colour, s->active_text_colour},
  };
  for (const auto& o : optional)
    if (is_set(o.value))
      *o.field = o.value;
  if (is_set(s->shading_base_colour))
    colour = s->shading_base_colour;
  if (tooltip_text && *tooltip_text)
    set_tooltip(tooltip_text);
  if (s->ssf_flags & ssf_disabled) {
    enabled = false;
    pressed = false;
  }
  if (s->ssef_flags & ssef_indent_when_active)
    indent_when_active = true;
  if (s->image_filename)
    load_state_images(s->image_path, s->image_filename, s, true);
  if (is_set(s->underline_colour))
    underline_colour = s->underline_colour;
  if (s->ssef_flags & ssef_normal_disabled_text)
    normal_disabled_text = true;
}

WM_BUTTON::WM_BUTTON(int16 left, int16 top, int16 right, int16 bottom, const ::colour* background,
                     const ::colour* text_colour, const char* new_title, int trigger, uint32 button_flags,
                     int16 shading, WM_CALLBACK cb, void* d1, void* d2, bool is_visible, uint8 events)
    : WM_BUTTON(left, top, right, bottom, background, text_colour, new_title, int8(-1), int16(-1), int16(-1),
                trigger, button_flags, shading, cb, d1, d2, is_visible, events)
{
}

WM_BUTTON::WM_BUTTON(int16 left, int16 top, int16 right, int16 bottom, const ::colour* background,
                     const ::colour* text_colour, const char* new_title, int8 font, int16 font_x, int16 font_y,
                     int trigger, uint32 button_flags, int16 shading, WM_CALLBACK cb, void* d1, void* d2,
                     bool is_visible, uint8 events)
    : WM_SCREEN_OBJECT(is_visible, cb, d1, d2)
{
  init_defaults();
  setup(left, top, right, bottom, new_title, background, background, background, trigger, uint8(font), font_x,
        font_y, -1, -1, -1, -1, -1, -1, events);
  flags = button_flags;
  shading_flags = uint16(shading);
  fg_colour = text_colour ? *text_colour : 0;
}

void WM_BUTTON::setup(int16 left, int16 top, int16 right, int16 bottom, const char* new_title, const ::colour* bg,
                      const ::colour* active, const ::colour* highlight, int trigger, uint8 font, int16 font_x,
                      int16 font_y, int16 gap_l, int16 gap_r, int16 gap_t, int16 gap_b, int16 spacing_x,
                      int16 spacing_y, uint8 events)
{
  init_tooltip_style();
  IMAGE* screen = wm_font_image();
  wm_detail::resolve_font_and_gaps(*this, font, font_x, font_y, gap_l, gap_r, gap_t, gap_b, spacing_x, spacing_y);

  width = int16(right - left + 1);
  if (uint16(right - left) > 32766)
    width = int16(screen->get_text_width(font_id, font_x_size, font_y_size, new_title ? new_title : "", -1) +
                  gap_left + gap_right);
  height = int16(bottom - top + 1);
  if (uint16(bottom - top) > 32766)
    height = int16(font_y_size + gap_top + gap_bottom);
  x = left;
  y = top;

  enabled = true;
  pressed = false;
  was_down = -1;
  armed = false;
  slide_press = false;
  mouse_over = false;
  repeating = false;
  drag_x = drag_y = -1;
  drag_started = false;
  right_button_drags = true;
  drag_callback = nullptr;
  hit_callback = nullptr;
  state_callback = nullptr;
  over_callback = nullptr;
  tooltip = nullptr;
  tooltip_mode = 0;
  tooltip_delay = 1000;
  tooltip_anchor_x = tooltip_anchor_y = -1;
  hot_key = -1;
  return_down = return_seen = hot_key_down = hot_key_seen = false;
  key_override_active = key_override_down = false;
  is_default = false;
  normal_disabled_text = false;
  active_mark[0] = active_mark[1] = 0;
  indent_when_active = false;
  shading_flags = 15;
  flags = 0;
  trigger_mode = trigger;
  event_mask = events;
  fg_colour = colour_from_argb(COLOUR_BLACK);
  fading_colour = colour_from_argb(COLOUR_BLACK);
  bg_colour = bg ? *bg : 0;
  active_colour = active ? *active : 0;
  highlight_colour = highlight ? *highlight : 0;
  active_text_colour = highlight_text_colour = mouse_over_colour = mouse_over_text_colour = 0;
  flashing_colour = flashing_text_colour = disabled_colour = disabled_text_colour = underline_colour = 0;
  flash_on = false;
  flash_mask = 0x20;

  if (!set_title(new_title ? new_title : "", false))
    report_fatal_error(&platform_debug_stream, "Unable to allocate button title");
  kind |= WMK_BUTTON;
}

WM_BUTTON::~WM_BUTTON()
{
  if (notify_over_on_delete && mouse_over && over_callback)
    over_callback(this, false, over_data1, over_data2);
  set_tooltip(nullptr);
  delete[] title;
  title = nullptr;
  popup_list.remove(this);
  image_folder.clear();
  image_name.clear();
  delete own_style;
  own_style = nullptr;
  if (!wm_shut_down)
    for (IBOX& set : state_images)
      set.release();
}

// ---------------------------------------------------------------------------
// Caption and tooltip
// ---------------------------------------------------------------------------

bool WM_BUTTON::set_title(const char* text, bool grow)
{
  if (!text) {
    debug_break();
    return false;
  }
  if (visible)
    redraw();
  const size_t length = std::strlen(text);
  char* copy = new (std::nothrow) char[length + 1];
  delete[] title;
  title = copy;
  if (!copy)
    return false;
  std::memcpy(copy, text, length + 1);
  if (grow) {
    IMAGE* screen = wm_font_image();
    const int16 fx = font_x_size == -1 ? screen->current_font_width : font_x_size;
    const int16 fy = font_y_size == -1 ? screen->current_font_height : font_y_size;
    const int needed = screen->get_text_width(font_id, fx, fy, copy, -1) + gap_left + gap_right;
    if (width < needed)
      WM_SCREEN_OBJECT::resize(int16(needed), height, true);
  }
  return true;
}

void WM_BUTTON::set_tooltip(const char* text)
{
  if (tooltip) {
    tooltip->hide(false, false);
    remove_popup(tooltip, false, false);
    tooltip->parent = nullptr;
    delete tooltip;
    tooltip = nullptr;
  }
  if (!text || !*text)
    return;
  init_tooltip_style();
  wm_tooltip_style.visible = 0;
  WM_SCRIPT* label = new (std::nothrow) WM_SCRIPT(0, 0, -5, -3, &wm_tooltip_style, text);
  if (!label)
    return;
  set_layer(0);
  label->owner = this;
  label->keep = true;
  // Owned by the button; it is listed as a popup only while it shows.
  label->first_parent = this;
  tooltip = label;
}

// ---------------------------------------------------------------------------
// State images
// ---------------------------------------------------------------------------

bool WM_BUTTON::has_state_images() const
{
  return state_images[WM_BUTTON_UP].is_loaded() && state_images[WM_BUTTON_DOWN].is_loaded();
}

bool WM_BUTTON::load_state_images(const char* folder, const char* name, WM_STYLE_SET* style, bool copy)
{
  // folder / name may point into the strings or the style replaced below.
  const RUFT_STRING folder_text(folder ? folder : ""), name_text(name ? name : "");
  if (copy) {
    if (style) {
      if (style != own_style) {
        WM_STYLE_SET* fresh = new (std::nothrow) WM_STYLE_SET();
        if (fresh)
          fresh->copy_from(style);
        delete own_style;
        own_style = fresh;
      }
      has_own_style = own_style != nullptr;
    } else {
      has_own_style = false;
    }
    image_folder = folder_text;
    image_name = name_text;
  }

  if (style && style->images_loaded()) {
    for (int i = 0; i < WM_BUTTON_STATE_COUNT; ++i) {
      IBOX* shared = style->state_images[style_slot_of_state[i]];
      if (shared)
        state_images[i].copy_from(shared);
      else
        state_images[i].release();
    }
    IBOX* plain = style->state_images[WM_SSI_PLAIN];
    for (int i : {WM_BUTTON_UP, WM_BUTTON_DOWN})
      if (!state_images[i].is_loaded() && plain)
        state_images[i].copy_from(plain);
  } else {
    if (name_text.is_empty()) {
      release_state_images();
      return false;
    }
    char composed[256];
    for (int i = 0; i < WM_BUTTON_STATE_COUNT; ++i) {
      std::snprintf(composed, sizeof(composed), "%s%s", name_text.c_str(), state_suffix[i]);
      state_images[i].load(folder_text.c_str(), composed, 0);
      if ((i == WM_BUTTON_UP || i == WM_BUTTON_DOWN) && !state_images[i].is_loaded())
        state_images[i].load(folder_text.c_str(), name_text.c_str(), 0);
    }
  }
  return has_state_images();
}

void WM_BUTTON::release_state_images()
{
  delete own_style;
  own_style = nullptr;
  has_own_style = false;
  image_folder.clear();
  image_name.clear();
  for (IBOX& set : state_images)
    set.release();
}

bool WM_BUTTON::reload_state_images()
{
  const RUFT_STRING folder(image_folder), name(image_name);
  return load_state_images(folder.c_str(), name.c_str(), has_own_style ? own_style : nullptr, false);
}

void WM_BUTTON::trialpha_state_images(const ::colour* colour1, const ::colour* colour2, const ::colour* colour3,
                                      bool keep_alpha, uint16 mask)
{
  for (int bit = 0; bit < WM_BUTTON_STATE_COUNT; ++bit)
    if (mask & (1u << bit))
      state_images[state_of_mask_bit[bit]].trialpha(colour1, colour2, colour3, keep_alpha);
}

void WM_BUTTON::set_colours(const ::colour* background, const ::colour* text_colour, const ::colour* third,
                            bool trialpha)
{
  if (background)
    bg_colour = active_colour = *background;
  if (text_colour)
    fg_colour = *text_colour;
  if (has_state_images()) {
    for (int i = WM_BUTTON_UP; i <= WM_BUTTON_ACTIVE_HIGHLIGHTED; ++i) {
      if (trialpha)
        state_images[i].trialpha(background, text_colour, third, false);
      else
        state_images[i].recolour(background);
    }
  }
  redraw();
}

// ---------------------------------------------------------------------------
// Virtual operations
// ---------------------------------------------------------------------------

void WM_BUTTON::set_hot_key(int key_code)
{
  hot_key = key_code;
}

void WM_BUTTON::redraw()
{
  if (drag_started)
    invalidate_rect(this, int16(drag_x + drag_offset_x), int16(drag_y + drag_offset_y),
                    int16(drag_x + drag_offset_x + width - 1), int16(drag_y + drag_offset_y + height - 1));
  WM_SCREEN_OBJECT::show(false);
}

void WM_BUTTON::hide(bool popups, bool children)
{
  if (tooltip) {
    tooltip->hide(false, false);
    remove_popup(tooltip, false, false);
  }
  // A hidden button's drag is over (its popups may have just been closed).
  if (drag_x != -1 || drag_started) {
    end_drag_listing();
    drag_x = drag_y = -1;
    drag_started = false;
  }
  WM_SCREEN_OBJECT::hide(popups, children);
}

int WM_BUTTON::animate(bool popups)
{
  const char* flashing = flash_text.get_text(PARAMETER_VALUE);
  if (flash_text.get_type() == PARAMETER_STRING && flashing && *flashing && visible) {
    const bool on = (flash_phase & flash_mask) != 0;
    if (on != flash_on) {
      flash_on = on;
      redraw();
    }
  }
  return WM_SCREEN_OBJECT::animate(popups);
}

bool WM_BUTTON::contains_point(int16 px, int16 py)
{
  if (!visible)
    return false;
  if (child_hit_test(px, py))
    return true;
  if (!hit_test(px, py))
    return false;
  if (has_state_images() && !(flags & WM_BUTTON_DONT_MASK_CLICK))
    return state_images[WM_BUTTON_UP].hit_test(int16(px - x), int16(py - y), width, height);
  return true;
}

bool WM_BUTTON::is_focusable()
{
  return enabled && focusable;
}
