// WM_ANIMATION: an ANIMATION played in place, looping or once, clickable.
#include "wm/wm_animation.h"

#include <new>

#include "back_buffer.h"
#include "input.h"
#include "platform.h"
#include "wm/wm_draw.h"
#include "wm/wm_style_set_frame.h"

WM_ANIMATION::WM_ANIMATION(int16 ax, int16 ay, IMAGE* strip, int16 frames, int16 frame_time, bool is_visible,
                           WM_CALLBACK cb, void* d1, void* d2, int mode)
    : WM_SCREEN_OBJECT(is_visible, cb, d1, d2)
{
  x = ax;
  y = ay;
  click_mode = mode;
  animation = new (std::nothrow) ANIMATION();
  if (animation) {
    animation->build_from_strip(strip, frame_time, frames > 0 ? frames : 0, 1);
    if (IMAGE* first = animation->get_frame(0)) {
      width = first->width;
      height = first->height;
    }
  }
  current_frame = -1;
  restart(-1);
  kind |= WMK_ANIMATION;
}

WM_ANIMATION::~WM_ANIMATION()
{
  if (owns_animation)
    delete animation;
  animation = nullptr;
}

bool WM_ANIMATION::is_focusable()
{
  return false;
}

void WM_ANIMATION::restart(int frame)
{
  play_once = false;
  const int count = animation ? animation->get_frame_count() : 0;
  const uint32 offset = (frame >= 1 && frame <= count) ? uint32(animation->get_end_time(frame - 1)) : 0u;
  start_time = get_time_msec() - offset + 1;
  if (start_time == 0)
    start_time = 1;  // 0 means stopped
  const int f = animation ? animation->frame_at(int(get_time_msec() - start_time), true, 0) : 0;
  if (f != current_frame) {
    current_frame = f;
    // Redrawn only when shown: an animation built hidden stays hidden.
    if (visible)
      show(false);
  }
}

int WM_ANIMATION::monitor()
{
  int result = WM_SCREEN_OBJECT::monitor();
  if (result != 0)
    return result;
  if (!visible)
    return 0;
  const int16 px = input_state.mouse_x, py = input_state.mouse_y;
  const bool pressed = (input_state.mouse_buttons & 1) != 0;
  if (contains_point(px, py) && ((repeat_while_held && pressed) || pressed != prev_pressed)) {
    const bool fire = click_mode == WM_ANIMATION_CLICK_BOTH || (click_mode == WM_ANIMATION_CLICK_PRESS && pressed) ||
                      (click_mode == WM_ANIMATION_CLICK_RELEASE && !pressed);
    if (fire) {
      click_x = int16(px - x);
      click_y = int16(py - y);
      result = fire_callback(this);
      click_x = click_y = -1;
    }
  }
  prev_pressed = pressed;
  return result;
}

int WM_ANIMATION::animate(bool /*popups*/)
{
  if (!visible || start_time == 0 || !animation)
    return 0;
  const uint32 now = real_time ? get_time_msec() : animate_time;
  const int f = animation->frame_at(int(now - start_time), !play_once, current_frame);
  if (f == current_frame)
    return 0;
  current_frame = f;
  if (real_time) {
    visible = true;
    drawn = true;
    redraw_object_now(this);
    blit_to_window(0);
  } else {
    show(false);
  }
  if (play_once && f == animation->get_frame_count() - 1) {
    play_once = false;
    start_time = 0;
  }
  return 1;
}

void WM_ANIMATION::render()
{
  IMAGE* bb = wm_get_back_buffer();
  if (!bb || !animation)
    return;
  // Without frames (or before the first one is chosen) there is nothing to show.
  IMAGE* frame = animation->get_frame(current_frame);
  if (!frame)
    return;
  const int16 px = int16(x + (width - frame->width) / 2);
  const int16 py = int16(y + (height - frame->height) / 2);
  IMAGE::draw_image_at(frame, px, py, bb, IMAGE_BLIT_BLEND);
  if (frame_shading_flags)
    wm_draw_frame(bb, this, px, py, int16(px + width - 1), int16(py + height - 1), frame_shading_flags, nullptr, 1,
                  -1);
}
