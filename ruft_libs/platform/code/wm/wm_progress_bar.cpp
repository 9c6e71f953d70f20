// WM_PROGRESS_BAR: a bar filled in proportion to value / max_value, drawn
// from colours or from four image sets, with immediate updates for work that
// runs on the application thread.
#include "wm/wm_progress_bar.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "back_buffer.h"
#include "debug_tools/debug_stream.h"
#include "debug_tools/fatal_error.h"
#include "image_cache.h"
#include "platform.h"
#include "wm/wm_draw.h"
#include "wm/wm_page_manager.h"
#include "wm/wm_style_set_frame.h"
#include "wm_internal.h"

int64 wm_progress_bar_last_event_second = -1;

namespace {

char* copy_text_or_die(const char* text, const char* failure)
{
  const size_t n = std::strlen(text) + 1;
  char* copy = new (std::nothrow) char[n];
  if (!copy)
    report_fatal_error(&platform_debug_stream, failure);
  std::memcpy(copy, text, n);
  return copy;
}

bool has_alpha(::colour c)
{
  return (c >> 24) != 0;
}

// Drawing resizes a set's pieces in place: the natural size is the one the
// picture was loaded with.
int natural_size(const IBOX& box, const IMAGE* piece, bool wide)
{
  if (!piece)
    return 0;
  if (box.cache)
    if (const IMAGE_CACHE_ENTRY* entry = box.cache->get_entry(piece))
      if ((wide ? entry->natural_width : entry->natural_height) > 0)
        return wide ? entry->natural_width : entry->natural_height;
  return wide ? piece->width : piece->height;
}

int16 natural_width(const IBOX& box)
{
  return int16(natural_size(box, box.left, true) + natural_size(box, box.centre, true) +
               natural_size(box, box.right, true));
}

int16 natural_height(const IBOX& box)
{
  return int16(natural_size(box, box.centre, false) + natural_size(box, box.top, false) +
               natural_size(box, box.bottom, false));
}

}  // namespace

uint16 wm_progress_bar_flags_from_style(uint32 ssf, uint32 ssef)
{
  uint16 f = 0;
  if (!(ssf & ssf_draw_border))
    f |= WM_PB_NO_BORDER;
  if (ssf & ssf_dont_resize_image)
    f |= WM_PB_DONT_STRETCH;
  if (ssef & ssef_pb_only_draw_bar)
    f |= WM_PB_ONLY_BAR;
  if (ssef & ssef_pb_vertical)
    f |= WM_PB_VERTICAL;
  if (ssef & ssef_pb_no_shading)
    f |= WM_PB_NO_SHADING;
  if (ssef & ssef_pb_position_text_on_bar)
    f |= WM_PB_TEXT_ON_BAR;
  if (ssef & ssef_pb_draw_alt_percentage)
    f |= WM_PB_ALT_PERCENTAGE;
  if (ssf & ssf_top_align_text)
    f |= WM_PB_TEXT_TOP;
  if (ssf & ssf_bottom_align_text)
    f |= WM_PB_TEXT_BOTTOM;
  if (ssf & ssf_left_justify_text)
    f |= WM_PB_TEXT_LEFT;
  if (ssf & ssf_right_justify_text)
    f |= WM_PB_TEXT_RIGHT;
  return f;
}

WM_PROGRESS_BAR::WM_PROGRESS_BAR(int16 bx, int16 by, int16 bw, int16 bh, const char* bar_title, int32 maximum,
                                 WM_STYLE_SET* style)
    : WM_SCREEN_OBJECT(style ? style->visible != 0 : true, nullptr, nullptr, nullptr),
      background_images(global_image_cache),
      empty_images(global_image_cache),
      full_images(global_image_cache),
      alt_images(global_image_cache)
{
  WM_STYLE_SET fallback;
  const WM_STYLE_SET* s = style ? style : &fallback;
  setup(bx, by, bw, bh, bar_title, maximum, &s->bg_colour, &s->fg_colour, &s->highlight_colour,
        wm_progress_bar_flags_from_style(s->ssf_flags, s->ssef_flags), s->font_id, s->font_x_sz, s->font_y_sz,
        s->border_left_gap, s->border_right_gap, s->border_top_gap, s->border_bottom_gap,
        int16(s->x_spacing < 0 ? 0 : s->x_spacing), int16(s->y_spacing < 0 ? 0 : s->y_spacing));
  // The style's frame kind applies to the frames the bar draws.
  shading_type = s->shading_type;
  text_colour = s->highlight_text_colour;
  if (style)
    load_images(style->image_path, style->image_filename, style);
  if (has_alpha(s->shading_base_colour))
    colour = s->shading_base_colour;
  // A bar under construction is not drawn at once: the change shows in the next frame.
  if (has_alpha(s->active_text_colour))
    set_alt_text_colour(&s->active_text_colour, false);
}

WM_PROGRESS_BAR::WM_PROGRESS_BAR(int16 bx, int16 by, int16 bw, int16 bh, const char* bar_title, int32 maximum,
                                 const uint32* background, const uint32* text, const uint32* bar, uint16 bar_flags,
                                 bool is_visible, int16 gl, int16 gr, int16 gt, int16 gb)
    : WM_SCREEN_OBJECT(is_visible, nullptr, nullptr, nullptr),
      background_images(global_image_cache),
      empty_images(global_image_cache),
      full_images(global_image_cache),
      alt_images(global_image_cache)
{
  setup(bx, by, bw, bh, bar_title, maximum, background, text, bar, bar_flags, 255, -1, -1, gl, gr, gt, gb, 0, 0);
}

WM_PROGRESS_BAR::~WM_PROGRESS_BAR()
{
  delete[] title;
  delete[] custom_text;
  title = custom_text = nullptr;
  if (!wm_shut_down) {
    background_images.release();
    empty_images.release();
    full_images.release();
    alt_images.release();
  }
}

void WM_PROGRESS_BAR::setup(int16 bx, int16 by, int16 bw, int16 bh, const char* bar_title, int32 maximum,
                            const uint32* background, const uint32* text, const uint32* bar, uint16 bar_flags,
                            uint8 font, int16 font_x, int16 font_y, int16 gl, int16 gr, int16 gt, int16 gb,
                            int16 spacing_x, int16 spacing_y)
{
  IMAGE* screen = wm_font_image();
  x = bx;
  y = by;
  width = bw;
  height = bh;
  max_value = maximum;
  value = 0;
  bg_colour = background ? *background : 0;
  title_colour = text_colour = alt_text_colour = text ? *text : 0;
  bar_colour = bar ? *bar : 0;
  rest_colour = 0;
  flags = bar_flags;
  font_id = font == 255 ? screen->current_font : font;
  font_x_size = font_x == -1 ? screen->current_font_width : font_x;
  font_y_size = font_y == -1 ? screen->current_font_height : font_y;
  gap_left = gl == -1 ? int16(font_x_size / 2) : gl;
  gap_right = gr == -1 ? int16(font_x_size / 2) : gr;
  const int spare = bh - font_y_size;
  const int16 vertical_gap = int16(spare < -1 ? 0 : spare / 2);
  gap_top = gt == -1 ? vertical_gap : gt;
  gap_bottom = gb == -1 ? vertical_gap : gb;
  x_spacing = spacing_x;
  y_spacing = spacing_y;
  scroll_x_time = scroll_y_time = get_time_msec();
  scroll_speed_x = scroll_speed_y = 0;
  scroll_period = 300;
  shading_type = 6;
  delete[] title;
  title = nullptr;
  if (bar_title && !(flags & WM_PB_VERTICAL))
    title = copy_text_or_die(bar_title, "Unable to allocate memory for progress bar title");
  kind |= WMK_PROGRESS_BAR;
}

bool WM_PROGRESS_BAR::has_images() const
{
  return empty_images.is_loaded() && full_images.is_loaded();
}

bool WM_PROGRESS_BAR::load_images(const char* folder, const char* base_name, WM_STYLE_SET* style)
{
  if (style && style->images_loaded()) {
    IBOX* const sources[4] = {style->state_images[WM_SSI_BG], style->state_images[WM_SSI_EMPTY],
                              style->state_images[WM_SSI_FULL], style->state_images[WM_SSI_ALTERNATE]};
    IBOX* const targets[4] = {&background_images, &empty_images, &full_images, &alt_images};
    for (int i = 0; i < 4; ++i) {
      if (sources[i])
        targets[i]->copy_from(sources[i]);
      else
        targets[i]->release();
    }
    return has_images();
  }
  if (!base_name || !*base_name) {
    background_images.release();
    empty_images.release();
    full_images.release();
    return false;
  }
  char name[512];
  std::snprintf(name, sizeof name, "%s_bg", base_name);
  background_images.load(folder, name, ibox_load_mode);
  std::snprintf(name, sizeof name, "%s_empty", base_name);
  empty_images.load(folder, name, ibox_load_mode);
  std::snprintf(name, sizeof name, "%s_full", base_name);
  full_images.load(folder, name, ibox_load_mode);
  std::snprintf(name, sizeof name, "%s_alt", base_name);
  alt_images.load(folder, name, ibox_load_mode);
  return has_images();
}

void WM_PROGRESS_BAR::set_value(int32 new_value, bool immediate)
{
  if (new_value >= 0 && new_value <= max_value)
    value = new_value;
  update(immediate);
}

void WM_PROGRESS_BAR::set_text(const char* text, bool immediate)
{
  delete[] custom_text;
  custom_text = nullptr;
  if (text)
    custom_text = copy_text_or_die(text, "Unable to allocate memory for progress bar string");
  update(immediate);
}

void WM_PROGRESS_BAR::set_alt_text_colour(const uint32* new_colour, bool immediate)
{
  alt_text_colour = new_colour ? *new_colour : 0;
  update(immediate);
}

void WM_PROGRESS_BAR::update(bool immediate)
{
  if (immediate) {
    visible = true;
    redraw_object_now(this);
    blit_to_window(0);
    step();
  } else if (visible) {
    show(false);
  }
}

void WM_PROGRESS_BAR::step()
{
  scroll_texture();
  const int64 now = int64(get_time_msec() / 1000);
  if (now != wm_progress_bar_last_event_second) {
    wm_progress_bar_last_event_second = now;
    process_os_events();
  }
}

void WM_PROGRESS_BAR::scroll_texture()
{
  if (scroll_speed_x == 0 && scroll_speed_y == 0)
    return;
  int16 period_x = 0, period_y = 0;
  for (const IMAGE* overlay : {full_images.colay, full_images.solay, full_images.tolay})
    if (overlay) {
      const int w = natural_size(full_images, overlay, true), h = natural_size(full_images, overlay, false);
      if (w > period_x)
        period_x = int16(w);
      if (h > period_y)
        period_y = int16(h);
    }
  const uint32 now = get_time_msec();
  struct AXIS {
    int16 speed;
    uint32* time;
    int16 period;
    int16* offset;
  };
  AXIS axes[2] = {{scroll_speed_x, &scroll_x_time, period_x, &full_images.overlay_x},
                  {scroll_speed_y, &scroll_y_time, period_y, &full_images.overlay_y}};
  for (AXIS& a : axes) {
    if (a.period == 0 || a.speed == 0 || !(now > *a.time + uint32(scroll_period)))
      continue;
    const int speed = a.speed < 0 ? -a.speed : a.speed;
    const int steps = int((now - *a.time) / uint32(speed)) % a.period;
    int moved = *a.offset + (a.speed < 0 ? -steps : steps);
    moved = ((moved % a.period) + a.period) % a.period;
    if (moved != *a.offset) {
      *a.offset = int16(moved);
      full_images.render_dirty = true;
    }
    if (visible)
      show(false);
    *a.time = now;
  }
}

int WM_PROGRESS_BAR::animate(bool popups)
{
  scroll_texture();
  return WM_SCREEN_OBJECT::animate(popups);
}

bool WM_PROGRESS_BAR::is_focusable()
{
  return false;
}

void WM_PROGRESS_BAR::get_percent_texts(char* main_text, int main_size, char* alt_text, int alt_size) const
{
  if (max_value == 0) {
    if (main_text && main_size > 0)
      std::snprintf(main_text, size_t(main_size), "100%%");
    // The bar is full: nothing is left over.
    if (alt_text && alt_size > 0)
      std::snprintf(alt_text, size_t(alt_size), "0%%");
    return;
  }
  const long shown = long(int64(value) * 100 / max_value);
  const long rest = long(int64(max_value - value) * 100 / max_value);
  if (main_text && main_size > 0)
    std::snprintf(main_text, size_t(main_size), "%ld%%", shown);
  if (alt_text && alt_size > 0)
    std::snprintf(alt_text, size_t(alt_size), "%ld%%", rest);
}

void WM_PROGRESS_BAR::render()
{
  visible = true;
  IMAGE* bb = wm_get_back_buffer();
  if (!bb)
    return;
  const bool images = has_images();
  const bool stretch = !(flags & WM_PB_DONT_STRETCH);
  const bool vertical = (flags & WM_PB_VERTICAL) != 0;
  int inset = 0;
  int ax, ay, aw, ah;

  // 1. Bar area, background, title and the empty bar.
  if (flags & WM_PB_ONLY_BAR) {
    ax = x + gap_left;
    ay = y + gap_top;
    aw = width - gap_left - gap_right - 1;
    ah = height - gap_top - gap_bottom - 1;
  } else {
    const int16 x2 = int16(x + width - 1), y2 = int16(y + height - 1);
    if (!images) {
      if (has_alpha(bg_colour))
        bb->fill_rect(x, y, x2, y2, &bg_colour, true);
      if (!(flags & WM_PB_NO_BORDER))
        wm_draw_frame(bb, this, x, y, x2, y2, WM_SHADE_EDGES, &bg_colour, shading_type, -1);
      inset = get_border_width(shading_type);
    } else {
      background_images.draw(x, y, x2, y2, stretch, bb);
    }
    aw = width - gap_left - gap_right - 1;
    ah = height - gap_top - gap_bottom - 1;
    if (title) {
      const int tw = bb->get_text_width(font_id, font_x_size, font_y_size, title);
      aw -= gap_left + tw;
      ax = x + 2 * gap_left + tw;
      bb->draw_text_in_box(int16(x + gap_left), int16(y + gap_top), int16(x + gap_left + tw),
                           int16(y + height - 1 - gap_bottom), &title_colour, nullptr, nullptr, font_id, font_x_size,
                           font_y_size, title, 0);
    } else {
      ax = x + gap_left;
    }
    ay = y + gap_top;
    if (!images)
      wm_draw_frame(bb, this, int16(ax), int16(ay), int16(ax + aw), int16(ay + ah), WM_SHADE_EDGES | WM_SHADE_SUNKEN,
                    &bg_colour, shading_type, -1);
    else
      empty_images.draw(int16(ax), int16(ay), int16(ax + aw), int16(ay + ah), stretch, bb);
  }

  // 2. Amount.
  int filled;
  char main_text[32], alt_text[32];
  get_percent_texts(main_text, sizeof main_text, alt_text, sizeof alt_text);
  const bool full = max_value == 0 || value >= max_value;
  if (max_value == 0) {
    filled = (vertical ? ah : aw) + 1;
  } else {
    filled = int(int64(vertical ? ah : aw) * value / max_value) + 1;
    if (filled < 2 * inset + 1)
      filled = 2 * inset + 1;
  }

  // 3./4. Fill; split is where the filled part ends (x for horizontal bars,
  // the top of the filled part, relative to ay, for vertical ones).
  int split;
  const uint16 bar_frame = WM_SHADE_EDGES;
  if (!vertical) {
    const int f = filled;
    if (!images) {
      bb->fill_rect(int16(ax + inset), int16(ay + inset), int16(ax + f), int16(ay + ah - inset), &bar_colour, true);
      if (!(flags & WM_PB_NO_SHADING))
        wm_draw_frame(bb, this, int16(ax + inset), int16(ay + inset), int16(ax + f), int16(ay + ah - inset), bar_frame,
                      &bar_colour, shading_type, -1);
      if (has_alpha(rest_colour) && ax + f + 1 <= ax + aw - inset) {
        bb->fill_rect(int16(ax + f + 1), int16(ay + inset), int16(ax + aw - inset), int16(ay + ah - inset), &rest_colour,
                      true);
        if (!(flags & WM_PB_NO_SHADING))
          wm_draw_frame(bb, this, int16(ax + f + 1), int16(ay + inset), int16(ax + aw - inset), int16(ay + ah - inset),
                        bar_frame, &rest_colour, shading_type, -1);
      }
      split = f;
    } else {
      int t = f;
      if (t < natural_width(full_images))
        t = natural_width(full_images);
      if (value != 0)
        full_images.draw(int16(ax + inset), int16(ay + inset), int16(ax + t), int16(ay + ah - inset), stretch, bb);
      if (alt_images.is_loaded()) {
        if (t < natural_width(alt_images))
          t = natural_width(alt_images);
        if (!full)
          alt_images.draw(int16(ax + t), int16(ay + inset), int16(ax + aw - inset), int16(ay + ah - inset), stretch, bb);
      }
      split = t;
    }
  } else {
    int e = ah - filled;
    if (!images) {
      bb->fill_rect(int16(ax + inset), int16(ay + e), int16(ax + aw - inset), int16(ay + ah - inset), &bar_colour, true);
      if (!(flags & WM_PB_NO_SHADING))
        wm_draw_frame(bb, this, int16(ax + inset), int16(ay + e), int16(ax + aw - inset), int16(ay + ah - inset),
                      bar_frame, &bar_colour, shading_type, -1);
      if (has_alpha(rest_colour) && ay + inset <= ay + e - 1) {
        bb->fill_rect(int16(ax + inset), int16(ay + inset), int16(ax + aw - inset), int16(ay + e - 1), &rest_colour,
                      true);
        if (!(flags & WM_PB_NO_SHADING))
          wm_draw_frame(bb, this, int16(ax + inset), int16(ay + inset), int16(ax + aw - inset), int16(ay + e - 1),
                        bar_frame, &rest_colour, shading_type, -1);
      }
    } else {
      if (e < natural_height(full_images))
        e = natural_height(full_images);
      if (value != 0)
        full_images.draw(int16(ax + inset), int16(ay + e), int16(ax + aw - inset), int16(ay + ah - inset), stretch, bb);
      if (alt_images.is_loaded()) {
        if (e < natural_height(alt_images))
          e = natural_height(alt_images);
        if (!full)
          alt_images.draw(int16(ax + inset), int16(ay + inset), int16(ax + aw - inset), int16(ay + e), stretch, bb);
      }
    }
    split = e;
  }

  // 5. Text.
  const char* shown = custom_text ? custom_text : main_text;
  const int text_flags = ((flags >> 7) & 0xF) << 3;
  const int odd = (ah & 1) ? 1 : 0;
  auto draw_box = [&](int x1, int y1, int x2, int y2, const ::colour* c, const char* text) {
    bb->draw_text_in_box(int16(x1 + x_spacing), int16(y1 + y_spacing), int16(x2 - x_spacing), int16(y2 - y_spacing), c,
                         nullptr, nullptr, font_id, font_x_size, font_y_size, text, text_flags);
  };
  if (flags & WM_PB_TEXT_ON_BAR) {
    if (!vertical) {
      const int tw = bb->get_text_width(font_id, font_x_size, font_y_size, shown);
      const int right = tw < split - inset ? ax + split : ax + inset + tw + 1;
      draw_box(ax + inset, ay + inset, right, ay + ah - inset + odd, &text_colour, shown);
      if (flags & WM_PB_ALT_PERCENTAGE) {
        const int aw2 = bb->get_text_width(font_id, font_x_size, font_y_size, alt_text);
        const int end = ax + aw - inset;
        const int left = aw2 < end - (ax + split) ? ax + split : end - aw2 - 1;
        draw_box(left, ay + inset, end, ay + ah - inset + odd, &alt_text_colour, alt_text);
      }
    } else {
      const int fh = font_y_size;
      const int filled_height = ah - inset - split;
      const int top = fh <= filled_height ? ay + split : ay + ah - inset - fh - 1;
      draw_box(ax + inset, top, ax + aw - inset, ay + ah - inset, &text_colour, shown);
      if (flags & WM_PB_ALT_PERCENTAGE) {
        const int bottom = fh <= split - inset ? ay + split : ay + inset + fh + 1;
        draw_box(ax + inset, ay + inset, ax + aw - inset, bottom, &alt_text_colour, alt_text);
      }
    }
  } else {
    draw_box(ax + inset, ay + inset, ax + aw - inset, ay + ah - inset + odd, &text_colour, shown);
    if (flags & WM_PB_ALT_PERCENTAGE) {
      // The same text again in the second colour over the unfilled part, so
      // that it changes colour where the bar ends.
      const wm_detail::SAVED_CLIP saved = wm_detail::save_clip(bb);
      bool any;
      if (!vertical) {
        any = ax + split + 1 <= ax + aw;
        if (any)
          bb->narrow_clip_window(int16(ax + split + 1), int16(ay), int16(ax + aw), int16(ay + ah + odd));
      } else {
        any = split - 1 >= 0;
        if (any)
          bb->narrow_clip_window(int16(ax), int16(ay), int16(ax + aw), int16(ay + split - 1));
      }
      if (any && bb->clip_left != -1)
        draw_box(ax + inset, ay + inset, ax + aw - inset, ay + ah - inset + odd, &alt_text_colour, shown);
      wm_detail::restore_clip(bb, saved);
    }
  }
}
