// WM_SCROLLBAR: the scroll bar bound to an integer PARAMETER.
#include "wm/wm_scrollbar.h"

#include "colour/colour.h"
#include "debug_tools/debug_stream.h"
#include "image.h"
#include "image_cache.h"
#include "input.h"
#include "platform.h"
#include "wm/wm_draw.h"
#include "wm/wm_page_manager.h"
#include "wm/wm_style_set_frame.h"
#include "wm_internal.h"

WM_SCREEN_OBJECT* wm_wheel_target = nullptr;

void wm_take_wheel(WM_SCREEN_OBJECT* object)
{
  lock_input_state();
  wm_wheel_target = object;
  input_state.wheel_total = 0;
  unlock_input_state();
}

namespace {

const WM_STYLE_SET* default_style()
{
  static WM_STYLE_SET style;
  return &style;
}

// Construction messages go to the platform channel only when it is enabled.
void report(const char* text)
{
  if (platform_debug_stream.is_enabled())
    format_message(&platform_debug_stream, "%s\n", text);
}

const ::colour black = colour_from_argb(COLOUR_BLACK);

// Image set names, in WM_SB_IMAGE_* order.
const char* const image_suffixes[WM_SB_IMAGE_COUNT] = {
    "_bar",       "_bar_disabled",  "_bar_over",      "_slider_up",       "_slider_down",
    "_slider_disabled", "_slider_over", "_less_up",   "_less_down",       "_less_disabled",
    "_less_over", "_more_up",       "_more_down",     "_more_disabled",   "_more_over"};
// The style's state image slot of each set.
const int style_slots[WM_SB_IMAGE_COUNT] = {
    WM_SSI_BAR,       WM_SSI_BAR_DISABLED,  WM_SSI_BAR_OVER,    WM_SSI_SLIDER_UP,   WM_SSI_SLIDER_DOWN,
    WM_SSI_SLIDER_DISABLED, WM_SSI_SLIDER_OVER, WM_SSI_LESS_UP, WM_SSI_LESS_DOWN,   WM_SSI_LESS_DISABLED,
    WM_SSI_LESS_OVER, WM_SSI_MORE_UP,       WM_SSI_MORE_DOWN,   WM_SSI_MORE_DISABLED, WM_SSI_MORE_OVER};

}  // namespace

// ---------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------

WM_SCROLLBAR::WM_SCROLLBAR(int16 x1, int16 y1, int16 x2, int16 y2, PARAMETER* parameter, WM_STYLE_SET* style,
                           WM_CALLBACK cb, void* d1, void* d2)
    : WM_SCREEN_OBJECT(style ? style->visible != 0 : true, cb, d1, d2)
{
  const WM_STYLE_SET* s = style ? style : default_style();
  for (IBOX& box : images)
    box.cache = global_image_cache;
  shading_type = s->shading_type;

  // 2. Type and look.
  type = (s->ssef_flags & ssef_sb_horizontal) ? WM_SB_HORIZONTAL : WM_SB_VERTICAL;
  if (s->ssef_flags & ssef_sb_with_buttons)
    type += 1;
  look_flags = 0;
  if (s->shading_flags & WM_SHADE_CORNERS)
    look_flags |= WM_SB_LOOK_ROUNDED;
  if (s->ssf_flags & ssf_vfading)
    look_flags |= WM_SB_LOOK_VFADING;
  if (s->ssf_flags & ssf_hfading)
    look_flags |= WM_SB_LOOK_HFADING;
  if (s->ssf_flags & ssf_dont_resize_image)
    look_flags |= WM_SB_LOOK_DONT_RESIZE_IMAGE;

  // 3-4.
  if (!parameter) {
    report("Error: The scrollbar slew variable pointer is invalid");
    return;
  }
  value = parameter;
  if (parameter->get_type() == PARAMETER_POINTER)
    report("Error: The scrollbar slew variable is not an integer type");
  if (parameter->get_int_value(PARAMETER_MINIMUM) > parameter->get_int_value(PARAMETER_MAXIMUM))
    report("Error: Scrollbar slew values are invalid");

  // 5. Geometry.
  if (x2 < x1) {
    const int16 t = x1;
    x1 = x2;
    x2 = t;
  }
  if (y2 < y1) {
    const int16 t = y1;
    y1 = y2;
    y2 = t;
  }
  slider_length = s->scrollbar_slider_width;
  if (slider_length <= 3) {
    slider_length = 4;
    report("Error: Scrollbar dimensions are invalid");
  }
  if (x2 - x1 <= 2) {
    x2 = int16(x1 + 3);
    report("Error: Slider bar width is invalid");
  }
  if (y2 - y1 <= 2) {
    y2 = int16(y1 + 3);
    report("Error: Slider bar width is invalid");
  }
  x = x1;
  y = y1;
  width = int16(x2 - x1 + 1);
  height = int16(y2 - y1 + 1);

  // 6.
  button_length = s->scrollbar_button_width;
  background = s->bg_colour;
  slider_colour = s->active_colour;
  button_colour = s->active_colour;
  arrow_colour = s->fg_colour;
  last_value = get_value();
  usable = true;

  // 7-9.
  compute_track();
  wm_take_wheel(this);
  kind |= WMK_SCROLLBAR;

  // 10.
  if (s->ssf_flags & ssf_disabled) {
    enabled = false;
    if (visible)
      show(false);
  }
  if (s->image_filename)
    load_images(s->image_path, s->image_filename, style);
  if (s->shading_base_colour > 0xFFFFFFu)
    colour = s->shading_base_colour;
}

WM_SCROLLBAR::~WM_SCROLLBAR()
{
  if (!wm_shut_down)
    release_images();
  if (wm_wheel_target == this)
    wm_wheel_target = nullptr;
}

// ---------------------------------------------------------------------------
// Geometry and value
// ---------------------------------------------------------------------------

void WM_SCROLLBAR::compute_track()
{
  const int B = button_length, L = slider_length;
  switch (type) {
    case WM_SB_HORIZONTAL_BUTTONS:
      if (L + 2 * B > width) {
        report("Error: Scrollbar slew values are invalid");
        type = WM_SB_HORIZONTAL;
      }
      break;
    case WM_SB_VERTICAL_BUTTONS:
      if (L + 2 * B > height) {
        report("Error: Scrollbar slew values are invalid");
        type = WM_SB_VERTICAL;
      }
      break;
    case WM_SB_HORIZONTAL:
    case WM_SB_VERTICAL:
      break;
    default:
      report("Error: Invalid scrollbar type");
      type = WM_SB_VERTICAL;
      break;
  }
  switch (type) {
    case WM_SB_HORIZONTAL:
      track_length = width - L;
      track_start = x + L;
      break;
    case WM_SB_HORIZONTAL_BUTTONS:
      track_length = width - L - 2 * B;
      track_start = x + B + L;
      break;
    case WM_SB_VERTICAL_BUTTONS:
      track_length = height - L - 2 * B;
      track_start = y + B;
      break;
    default:
      track_length = height - L;
      track_start = y;
      break;
  }
}

int WM_SCROLLBAR::get_inner_length()
{
  const int length = is_horizontal() ? width : height;
  return has_buttons() ? length - 2 * button_length : length;
}

int32 WM_SCROLLBAR::get_value() const
{
  return value ? value->get_int_value(PARAMETER_VALUE) : 0;
}

void WM_SCROLLBAR::set_value(int32 v)
{
  if (value)
    value->set_int_value(PARAMETER_VALUE, v);
}

// min + max - value: max - value for the zero-based parameters reversed bars
// take, and its own inverse (and inside the range) for any other minimum.
void WM_SCROLLBAR::flip_value()
{
  if (!value)
    return;
  const int64 lo = value->get_int_value(PARAMETER_MINIMUM), hi = value->get_int_value(PARAMETER_MAXIMUM);
  set_value(int32(lo + hi - get_value()));
}

int32 WM_SCROLLBAR::slider_position(int32 v) const
{
  if (!value)
    return track_start;
  const int64 lo = value->get_int_value(PARAMETER_MINIMUM), hi = value->get_int_value(PARAMETER_MAXIMUM);
  if (hi == lo)
    return track_start;
  if (is_horizontal())
    return int32(track_start + int64(track_length) * (v - lo) / (hi - lo));
  return int32(track_start + int64(track_length) * (hi - v) / (hi - lo));
}

int32 WM_SCROLLBAR::value_at_position(int32 p) const
{
  if (!value)
    return 0;
  const int64 lo = value->get_int_value(PARAMETER_MINIMUM), hi = value->get_int_value(PARAMETER_MAXIMUM);
  if (hi == lo)
    return int32(hi);
  if (track_length <= 0)
    return int32(is_horizontal() ? lo : hi);
  if (is_horizontal())
    return int32(lo + (hi - lo) * (p - track_start) / track_length);
  return int32(hi - (hi - lo) * (p - track_start) / track_length);
}

int32 WM_SCROLLBAR::step_for(int32 action)
{
  if (step_callback)
    return step_callback(this, action);
  return (action == WM_SB_ACTION_LINE_FORWARD || action == WM_SB_ACTION_LINE_BACK) ? line_step : page_step;
}

void WM_SCROLLBAR::apply_action(int32 action)
{
  if (action < WM_SB_ACTION_LINE_FORWARD || action > WM_SB_ACTION_PAGE_BACK)
    return;
  const int64 step = step_for(action);
  const bool forward = action == WM_SB_ACTION_LINE_FORWARD || action == WM_SB_ACTION_PAGE_FORWARD;
  int64 v = int64(get_value()) + (forward ? step : -step);
  if (v > INT32_MAX)
    v = INT32_MAX;
  if (v < INT32_MIN)
    v = INT32_MIN;
  set_value(int32(v));
}

void WM_SCROLLBAR::move_to(int16 new_x, int16 new_y)
{
  if (new_x == x && new_y == y)
    return;
  WM_SCREEN_OBJECT::move_to(new_x, new_y);
  compute_track();
}

void WM_SCROLLBAR::resize(int16 new_width, int16 new_height, bool with_children)
{
  if (new_width == width && new_height == height)
    return;
  WM_SCREEN_OBJECT::resize(new_width, new_height, with_children);
  compute_track();
}

bool WM_SCROLLBAR::is_focusable()
{
  return enabled && keys_enabled && focusable;
}

// ---------------------------------------------------------------------------
// Images
// ---------------------------------------------------------------------------

bool WM_SCROLLBAR::load_images(const char* folder, const char* base_name, WM_STYLE_SET* style)
{
  const int count = has_buttons() ? WM_SB_IMAGE_COUNT : WM_SB_IMAGE_LESS_UP;
  if (style && style->images_loaded()) {
    for (int i = 0; i < count; ++i) {
      IBOX* source = style->state_images[style_slots[i]];
      if (source)
        images[i].copy_from(source);
      else
        images[i].release();
    }
  } else if (base_name && *base_name) {
    for (int i = 0; i < count; ++i) {
      RUFT_STRING name;
      name.format("%s%s", base_name, image_suffixes[i]);
      images[i].load(folder, name.c_str(), 0);
    }
  } else {
    release_images();
    return false;
  }
  if (!has_buttons())
    for (int i = WM_SB_IMAGE_LESS_UP; i < WM_SB_IMAGE_COUNT; ++i)
      images[i].release();
  return has_images();
}

bool WM_SCROLLBAR::has_images()
{
  if (!images[WM_SB_IMAGE_BAR].is_loaded() || !images[WM_SB_IMAGE_SLIDER_UP].is_loaded() ||
      !images[WM_SB_IMAGE_SLIDER_DOWN].is_loaded())
    return false;
  if (has_buttons())
    return images[WM_SB_IMAGE_LESS_UP].is_loaded() && images[WM_SB_IMAGE_LESS_DOWN].is_loaded() &&
           images[WM_SB_IMAGE_MORE_UP].is_loaded() && images[WM_SB_IMAGE_MORE_DOWN].is_loaded();
  return true;
}

void WM_SCROLLBAR::release_images()
{
  for (IBOX& box : images)
    box.release();
}

// ---------------------------------------------------------------------------
// Input
// ---------------------------------------------------------------------------

void WM_SCROLLBAR::update_hover(int16 mx, int16 my)
{
  const int X = x, Y = y, w = width, h = height, B = button_length, L = slider_length;
  const int32 shown = reversed && value ? value->get_int_value(PARAMETER_MINIMUM) +
                                              value->get_int_value(PARAMETER_MAXIMUM) - last_value
                                        : last_value;
  const int p = slider_position(shown);
  bool bar = false, slider = false, less = false, more = false;
  if (is_horizontal()) {
    slider = p - L < mx && mx < p - 1 && Y < my && my < Y + h - 1;
  } else {
    slider = X < mx && mx < X + w - 1 && p < my && my < p + L - 1;
  }
  if (has_images()) {
    if (is_horizontal()) {
      bar = (type == WM_SB_HORIZONTAL_BUTTONS ? (X + B < mx && mx < X + w - B - 1) : (X < mx && mx < X + w - 1)) &&
            Y < my && my < Y + h - 1;
      less = X < mx && mx < X + B - 1 && Y < my && my < Y + h - 1;
      more = X + w - B < mx && mx < X + w - 1 && Y < my && my < Y + h - 1;
    } else {
      bar = X < mx && mx < X + w - 1 &&
            (type == WM_SB_VERTICAL_BUTTONS ? (Y + B < my && my < Y + h - B - 1) : (Y < my && my < Y + h - 1));
      less = X < mx && mx < X + w - 1 && Y + h - B < my && my < Y + h - 1;
      more = X < mx && mx < X + w - 1 && Y < my && my < Y + B - 1;
    }
  } else {
    bar = X < mx && mx < X + w - 1 && Y < my && my < Y + h - 1;
    if (is_horizontal()) {
      less = X + 2 < mx && mx <= X + B && Y + 2 < my && my < Y + h - 3;
      more = X + w - B - 3 < mx && mx < X + w - 3 && Y + 2 < my && my < Y + h - 3;
    } else {
      less = X + 2 < mx && mx < X + w - 3 && Y + h - B - 2 < my && my < Y + h - 3;
      more = X + 2 < mx && mx < X + w - 3 && Y + 2 < my && my <= Y + B;
    }
  }
  if (bar != hover_bar || slider != hover_slider || less != hover_less || more != hover_more) {
    if (visible)
      show(false);
    hover_bar = bar;
    hover_slider = slider;
    hover_less = less;
    hover_more = more;
  }
}

int WM_SCROLLBAR::monitor()
{
  lock_input_state();
  if (!key_queue.keys)
    reset_key_buffer(10);
  if (!usable || !value) {
    unlock_input_state();
    return 0;
  }
  const int base = WM_SCREEN_OBJECT::monitor();
  if (base != 0 || !visible) {
    unlock_input_state();
    return base;
  }
  value_changed = get_value() != last_value;
  bool redraw = false;

  if (enabled) {
    // 4.
    if (reversed)
      flip_value();
    const uint32 now = get_time_msec();
    const int16 mx = input_state.mouse_x, my = input_state.mouse_y;
    const bool left = (input_state.mouse_buttons & 1) != 0;
    const int32 lo = value->get_int_value(PARAMETER_MINIMUM), hi = value->get_int_value(PARAMETER_MAXIMUM);

    // 5.
    update_hover(mx, my);

    // 6. Wheel.
    const bool inside = contains_point(mx, my);
    if (inside && wm_wheel_target != this && wheel_enabled)
      wm_take_wheel(this);
    if (!inside && left && repeat_action != WM_SB_ACTION_NONE) {
      repeat_action = WM_SB_ACTION_NONE;
      repeating = false;
      redraw = true;
    }
    if (wm_wheel_target == this && wheel_enabled) {
      const int16 total = int16(input_state.wheel_total);
      input_state.wheel_total = 0;
      if (total != 0)
        set_value(int32(int64(get_value()) + int64(total) * wheel_multiplier));
    }

    // 7. Keys.
    if (focus_object == this && keys_enabled) {
      const int key = get_last_key();
      const bool modifier = is_key_down(OS_KEY_COMMAND) || is_key_down(OS_KEY_CONTROL);
      const bool horizontal = is_horizontal();
      switch (key) {
        case OS_KEY_HOME:
          if (horizontal)
            set_value(lo);
          else if (modifier)
            set_value(hi);
          break;
        case OS_KEY_END:
          if (horizontal)
            set_value(hi);
          else if (modifier)
            set_value(lo);
          break;
        case OS_KEY_PAGE_UP:
          if (!horizontal)
            apply_action(WM_SB_ACTION_PAGE_FORWARD);
          break;
        case OS_KEY_PAGE_DOWN:
          if (!horizontal)
            apply_action(WM_SB_ACTION_PAGE_BACK);
          break;
        case OS_KEY_LEFT:
          if (horizontal)
            apply_action(modifier ? WM_SB_ACTION_PAGE_BACK : WM_SB_ACTION_LINE_BACK);
          break;
        case OS_KEY_RIGHT:
          if (horizontal)
            apply_action(modifier ? WM_SB_ACTION_PAGE_FORWARD : WM_SB_ACTION_LINE_FORWARD);
          break;
        case OS_KEY_DOWN:
          if (!horizontal)
            apply_action(modifier ? WM_SB_ACTION_PAGE_BACK : WM_SB_ACTION_LINE_BACK);
          break;
        case OS_KEY_UP:
          if (!horizontal)
            apply_action(modifier ? WM_SB_ACTION_PAGE_FORWARD : WM_SB_ACTION_LINE_FORWARD);
          break;
        default:
          break;
      }
    }

    // 8-9. Mouse.
    if (left) {
      if (inside)
        set_focus();
      if (repeat_action != WM_SB_ACTION_NONE) {
        const uint32 delay = repeating ? WM_SCROLLBAR_REPEAT_INTERVAL : WM_SCROLLBAR_REPEAT_DELAY;
        if (now - repeat_time > delay) {
          apply_action(repeat_action);
          repeating = true;
          repeat_time = now;
          redraw = true;
        }
      } else {
        const bool horizontal = is_horizontal();
        const int L = slider_length;
        const int c = horizontal ? mx : my;
        const int p = slider_position(get_value());
        if (!dragging && inside) {
          int32 action = WM_SB_ACTION_NONE;
          if (horizontal) {
            if (type == WM_SB_HORIZONTAL_BUTTONS && c < track_start - L)
              action = WM_SB_ACTION_LINE_BACK;
            else if (c < p - L)
              action = WM_SB_ACTION_PAGE_BACK;
            else if (type == WM_SB_HORIZONTAL_BUTTONS && c > track_start + track_length)
              action = WM_SB_ACTION_LINE_FORWARD;
            else if (c > p)
              action = WM_SB_ACTION_PAGE_FORWARD;
          } else {
            if (type == WM_SB_VERTICAL_BUTTONS && c < track_start)
              action = WM_SB_ACTION_LINE_FORWARD;
            else if (c < p)
              action = WM_SB_ACTION_PAGE_FORWARD;
            else if (type == WM_SB_VERTICAL_BUTTONS && c > track_start + track_length + L)
              action = WM_SB_ACTION_LINE_BACK;
            else if (c > p + L)
              action = WM_SB_ACTION_PAGE_BACK;
          }
          if (action != WM_SB_ACTION_NONE) {
            apply_action(action);
            repeat_action = action;
            repeat_time = now;
            repeating = false;
          }
        }
        if (repeat_action == WM_SB_ACTION_NONE && !button_was_down && !dragging) {
          const bool over_track =
              horizontal ? (y <= my && my < y + height && track_start - L <= mx && mx <= track_start + track_length)
                         : (x <= mx && mx < x + width && track_start <= my && my <= track_start + track_length + L);
          if (over_track) {
            dragging = true;
            const bool on_slider = horizontal ? (p - L < c && c < p) : (p < c && c < p + L);
            drag_offset = on_slider ? p - c + 1 : 0;
          }
        }
        if (dragging) {
          int32 pos = c + drag_offset;
          if (pos < track_start + 2)
            pos = track_start;
          if (pos > track_start + track_length - 2)
            pos = track_start + track_length;
          set_value(value_at_position(pos));
        }
      }
    } else {
      if (dragging || repeating || repeat_action != WM_SB_ACTION_NONE)
        redraw = true;
      dragging = false;
      repeating = false;
      repeat_action = WM_SB_ACTION_NONE;
    }
    button_was_down = left;
    if (reversed)
      flip_value();
  }

  // 10.
  int result = 0;
  const int32 now_value = get_value();
  if (now_value != last_value) {
    if (visible)
      show(false);
    result = fire_callback(this);
    last_value = now_value;
  } else if (redraw && visible) {
    show(false);
  }
  value_changed = false;
  unlock_input_state();
  return result;
}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------

void WM_SCROLLBAR::render()
{
  if (!usable || !value)
    return;
  IMAGE* screen = wm_get_back_buffer();
  if (!screen)
    return;
  lock_input_state();
  const wm_detail::SAVED_CLIP saved = wm_detail::save_clip(screen);
  if (reversed)
    flip_value();
  if (has_images())
    render_images();
  else
    render_plain();
  if (reversed)
    flip_value();
  wm_detail::restore_clip(screen, saved);
  unlock_input_state();
}

void WM_SCROLLBAR::render_images()
{
  const bool focused = focus_object == this;
  const bool stretch = !(look_flags & WM_SB_LOOK_DONT_RESIZE_IMAGE);
  const int X = x, Y = y, w = width, h = height, B = button_length, L = slider_length;
  const int p = slider_position(get_value());
  auto draw = [&](int index, int x1, int y1, int x2, int y2) {
    images[index].draw(int16(x1), int16(y1), int16(x2), int16(y2), stretch);
  };
  // The image of a part: disabled, down, over or up.
  auto pick = [&](int up, int down, int disabled, int over, bool is_down, bool hovered) {
    if (!enabled && images[disabled].is_loaded())
      return disabled;
    if (is_down)
      return down;
    if ((focused || hovered) && images[over].is_loaded())
      return over;
    return up;
  };

  if (type == WM_SB_HORIZONTAL_BUTTONS || type == WM_SB_VERTICAL_BUTTONS) {
    const int less = pick(WM_SB_IMAGE_LESS_UP, WM_SB_IMAGE_LESS_DOWN, WM_SB_IMAGE_LESS_DISABLED,
                          WM_SB_IMAGE_LESS_OVER, repeat_action == WM_SB_ACTION_LINE_BACK, hover_less);
    const int more = pick(WM_SB_IMAGE_MORE_UP, WM_SB_IMAGE_MORE_DOWN, WM_SB_IMAGE_MORE_DISABLED,
                          WM_SB_IMAGE_MORE_OVER, repeat_action == WM_SB_ACTION_LINE_FORWARD, hover_more);
    if (type == WM_SB_HORIZONTAL_BUTTONS) {
      draw(less, X, Y, X + B - 1, Y + h - 1);
      draw(more, X + w - B, Y, X + w - 1, Y + h - 1);
    } else {
      draw(more, X, Y, X + w - 1, Y + B - 1);
      draw(less, X, Y + h - B, X + w - 1, Y + h - 1);
    }
  }

  int bar = WM_SB_IMAGE_BAR;
  if (!enabled && images[WM_SB_IMAGE_BAR_DISABLED].is_loaded())
    bar = WM_SB_IMAGE_BAR_DISABLED;
  else if ((focused || hover_bar) && images[WM_SB_IMAGE_BAR_OVER].is_loaded())
    bar = WM_SB_IMAGE_BAR_OVER;
  if (type == WM_SB_HORIZONTAL_BUTTONS)
    draw(bar, X + B, Y, X + w - B - 1, Y + h - 1);
  else if (type == WM_SB_VERTICAL_BUTTONS)
    draw(bar, X, Y + B, X + w - 1, Y + h - B - 1);
  else
    draw(bar, X, Y, X + w - 1, Y + h - 1);

  const int slider = pick(WM_SB_IMAGE_SLIDER_UP, WM_SB_IMAGE_SLIDER_DOWN, WM_SB_IMAGE_SLIDER_DISABLED,
                          WM_SB_IMAGE_SLIDER_OVER, dragging, hover_slider);
  if (is_horizontal())
    draw(slider, p - L, Y, p - 1, Y + h - 1);
  else
    draw(slider, X, p, X + w - 1, p + L - 1);
}

void WM_SCROLLBAR::render_plain()
{
  IMAGE* screen = wm_get_back_buffer();
  const bool focused = focus_object == this;
  const bool rounded = (look_flags & WM_SB_LOOK_ROUNDED) != 0;
  const int X = x, Y = y, w = width, h = height, B = button_length, L = slider_length;
  const int p = slider_position(get_value());

  auto part_colour = [&](::colour own, bool hovered) {
    return ((focused || hovered) && (hover_colour >> 24)) ? hover_colour : own;
  };
  auto arrow_for = [&](bool hovered) {
    return ((focused || hovered) && (arrow_hover_colour >> 24)) ? arrow_hover_colour : arrow_colour;
  };
  auto box_fill = [&](int x1, int y1, int x2, int y2, ::colour c, bool pressed) {
    const ::colour* first = pressed ? &black : &c;
    const ::colour* second = pressed ? &c : &black;
    if (!rounded) {
      if (look_flags & WM_SB_LOOK_VFADING)
        screen->fill_gradient_y(int16(x1), int16(y1), int16(x2), int16(y2), first, second, true);
      else if (look_flags & WM_SB_LOOK_HFADING)
        screen->fill_gradient_x(int16(x1), int16(y1), int16(x2), int16(y2), first, second, true);
      else
        screen->fill_rect(int16(x1), int16(y1), int16(x2), int16(y2), &c, true);
    } else {
      if (look_flags & WM_SB_LOOK_VFADING)
        screen->fill_round_rect(int16(x1), int16(y1), int16(x2), int16(y2), -1, 0xF, first, second, 0,
                                IMAGE_ROUND_FILL_GRADIENT_Y, true);
      else if (look_flags & WM_SB_LOOK_HFADING)
        screen->fill_round_rect(int16(x1), int16(y1), int16(x2), int16(y2), -1, 0xF, first, second, 0,
                                IMAGE_ROUND_FILL_GRADIENT_X, true);
      else
        draw_box_default(screen, int16(x1), int16(y1), int16(x2), int16(y2), &c, -1, 0xF, true);
    }
  };
  auto frame = [&](int x1, int y1, int x2, int y2, ::colour c, bool pressed) {
    uint16 flags = rounded ? 0xFF : 0xF;
    if (pressed)
      flags |= WM_SHADE_SUNKEN;
    wm_draw_frame(screen, this, int16(x1), int16(y1), int16(x2), int16(y2), flags, &c, rounded ? 1 : 4, -1);
  };
  auto line = [&](int x1, int y1, int x2, int y2) {
    if (!rounded)
      screen->draw_line(int16(x1), int16(y1), int16(x2), int16(y2), &groove_colour, 1, false);
  };

  // 1. Bar.
  const ::colour bar = part_colour(background, hover_bar);
  if (!rounded)
    screen->fill_rect(int16(X), int16(Y), int16(X + w - 1), int16(Y + h - 1), &bar, true);
  else
    draw_box_default(screen, int16(X), int16(Y), int16(X + w - 1), int16(Y + h - 1), &bar, -1, 0xF, true);

  // 2. Slider.
  const ::colour sc = part_colour(slider_colour, hover_slider);
  if (is_horizontal()) {
    if (!rounded) {
      box_fill(p - L + 2, Y + 2, p, Y + h - 3, sc, false);
      frame(p - L + 2, Y + 2, p - 1, Y + h - 3, sc, false);
      line(p, Y + 2, p, Y + h - 3);
      line(p - L + 1, Y + 2, p - L + 1, Y + h - 3);
    } else {
      box_fill(p - L + 2, Y + 2, p - 2, Y + h - 3, sc, false);
      frame(p - L + 2, Y + 2, p - 2, Y + h - 3, sc, false);
    }
  } else {
    if (!rounded) {
      box_fill(X + 2, p, X + w - 3, p + L - 1, sc, false);
      frame(X + 2, p + 1, X + w - 3, p + L - 2, sc, false);
      line(X + 2, p, X + w - 3, p);
      line(X + 2, p + L - 1, X + w - 3, p + L - 1);
    } else {
      box_fill(X + 2, p + 1, X + w - 3, p + L - 2, sc, false);
      frame(X + 2, p + 1, X + w - 3, p + L - 2, sc, false);
    }
  }

  // 3. Buttons.
  const bool less_pressed = repeat_action == WM_SB_ACTION_LINE_BACK;
  const bool more_pressed = repeat_action == WM_SB_ACTION_LINE_FORWARD;
  const ::colour less_colour = part_colour(button_colour, hover_less);
  const ::colour more_colour = part_colour(button_colour, hover_more);
  const ::colour less_arrow = arrow_for(hover_less);
  const ::colour more_arrow = arrow_for(hover_more);
  if (type == WM_SB_HORIZONTAL_BUTTONS) {
    box_fill(X + 2, Y + 2, X + B + 1, Y + h - 3, less_colour, less_pressed);
    line(X + B + 2, Y + 2, X + B + 2, Y + h - 3);
    frame(X + 2, Y + 2, X + B + 1, Y + h - 3, less_colour, less_pressed);
    draw_arrow(this, int16(X + 3), int16(Y + 3), int16(X + B), int16(Y + h - 4), &less_arrow, WM_ARROW_LEFT, 3, 1);

    box_fill(X + w - B - 3, Y + 2, X + w - 3, Y + h - 3, more_colour, more_pressed);
    line(X + w - B - 3, Y + 2, X + w - B - 3, Y + h - 3);
    frame(X + w - B - 2, Y + 2, X + w - 3, Y + h - 3, more_colour, more_pressed);
    draw_arrow(this, int16(X + w - B - 1), int16(Y + 3), int16(X + w - 4), int16(Y + h - 4), &more_arrow,
               WM_ARROW_RIGHT, 3, 1);
  } else if (type == WM_SB_VERTICAL_BUTTONS) {
    box_fill(X + 2, Y + 2, X + w - 3, Y + B + 1, more_colour, more_pressed);
    line(X + 2, Y + B + 2, X + w - 3, Y + B + 2);
    frame(X + 2, Y + 2, X + w - 3, Y + B + 1, more_colour, more_pressed);
    draw_arrow(this, int16(X + 3), int16(Y + 3), int16(X + w - 4), int16(Y + B), &more_arrow, WM_ARROW_UP, 1, 3);

    box_fill(X + 2, Y + h - B - 2, X + w - 3, Y + h - 3, less_colour, less_pressed);
    line(X + 2, Y + h - B - 3, X + w - 3, Y + h - B - 3);
    frame(X + 2, Y + h - B - 2, X + w - 3, Y + h - 3, less_colour, less_pressed);
    draw_arrow(this, int16(X + 3), int16(Y + h - B - 1), int16(X + w - 4), int16(Y + h - 4), &less_arrow,
               WM_ARROW_DOWN, 1, 3);
  }

  // 4. Outline.
  if (!rounded)
    screen->draw_rect(int16(X + 1), int16(Y + 1), int16(X + w - 2), int16(Y + h - 2), &groove_colour, 1, 0xF);
  else
    screen->draw_round_rect(int16(X + 1), int16(Y + 1), int16(X + w - 2), int16(Y + h - 2), &groove_colour, -1, 0xF);

  // 5. Frame of the whole bar, in the background colour.
  wm_draw_frame(screen, this, int16(X), int16(Y), int16(X + w - 1), int16(Y + h - 1),
                uint16(rounded ? 0x80FF : 0x800F), &background, rounded ? 1 : 4, -1);
}
