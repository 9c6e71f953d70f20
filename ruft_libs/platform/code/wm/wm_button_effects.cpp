// WM_BUTTON_EFFECTS: fades and circle wipes between the looks of a button.
#include "wm/wm_button_effects.h"

#include <algorithm>
#include <cstring>

#include "input.h"
#include "platform.h"
#include "wm/wm_draw.h"

const WM_EFFECT_TABLE wm_button_effects_default_table = {
    //  up down dis over aup adn adis aover hi ahi flash
    {0, 2, 0, 1, 0, 2, 0, 1, 0, 0, 0},  // up
    {2, 0, 0, 2, 2, 0, 0, 2, 0, 0, 0},  // down
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // disabled
    {1, 2, 0, 0, 1, 0, 0, 0, 0, 0, 0},  // over
    {0, 2, 0, 1, 0, 2, 0, 1, 0, 0, 0},  // active up
    {2, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0},  // active down
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // active disabled
    {1, 2, 0, 0, 1, 0, 0, 0, 0, 0, 0},  // active over
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // highlighted
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // active highlighted
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // flashing
};

WM_EFFECT_TABLE& WM_BUTTON_EFFECTS::working_table()
{
  static WM_EFFECT_TABLE table;
  static bool ready = false;
  if (!ready) {
    std::memcpy(table, wm_button_effects_default_table, sizeof(table));
    ready = true;
  }
  return table;
}

WM_BUTTON_EFFECTS::WM_BUTTON_EFFECTS(int16 left, int16 top, int16 right, int16 bottom, WM_STYLE_SET* style,
                                     const char* title, const char* tooltip, WM_CALLBACK callback, void* data1,
                                     void* data2, uint8 event_mask)
    : WM_BUTTON(left, top, right, bottom, style, title, tooltip, callback, data1, data2, event_mask)
{
  before_image.init(-1, -1);
  effect_origin_x = 0;
  effect_origin_y = 0;
  init_effects();
}

WM_BUTTON_EFFECTS::~WM_BUTTON_EFFECTS()
{
  before_image.setup(0, 0);
}

void WM_BUTTON_EFFECTS::init_effects()
{
  std::memcpy(transition_table, working_table(), sizeof(transition_table));
  effect_start = 0;
  effect_duration = WM_EFFECT_DEFAULT_DURATION;
  previous_state_index = state_index;
  effect_kind = WM_EFFECT_NONE;
}

int WM_BUTTON_EFFECTS::animate(bool popups)
{
  const int result = WM_BUTTON::animate(popups);
  if (result == 0 && visible && effect_start != 0)
    redraw();
  return result;
}

void WM_BUTTON_EFFECTS::draw_effect_frame(IMAGE* target, uint32 now)
{
  if (!before_image.has_pixels())
    return;
  const uint32 elapsed = now - effect_start;
  const uint32 duration = effect_duration ? effect_duration : 1;
  IMAGE scratch;  // fresh, so its origin is 0, 0
  scratch.copy_from(&before_image);
  if (!scratch.has_pixels())
    return;

  if (effect_origin_x == -1 && effect_origin_y == -1) {
    scratch.set_alpha(uint8(255 - elapsed * 255 / duration), false, false);
  } else {
    // The disc is cut out pixel by pixel: the circle primitive gives up on
    // large radii, which would leave the old look standing on wide buttons.
    const int64 larger = std::max(before_image.get_width(), before_image.get_height());
    const int64 radius = int64(elapsed) * larger / duration;
    const int64 cx = effect_origin_x - x, cy = effect_origin_y - y;
    const int16 w = scratch.get_width(), h = scratch.get_height();
    for (int16 py = 0; py < h; ++py) {
      const int64 dy = py - cy;
      ::colour* row = scratch.pixel_address(0, py);
      for (int16 px = 0; px < w; ++px) {
        const int64 dx = px - cx;
        if (dx * dx + dy * dy <= radius * radius)
          row[px] = 0;
      }
    }
  }
  scratch.put_to(x, y, target, IMAGE_BLIT_BLEND);
}

void WM_BUTTON_EFFECTS::render()
{
  if (!visible)
    return;
  IMAGE* bb = wm_get_back_buffer();
  if (!bb || !bb->has_pixels())
    return;

  WM_BUTTON::render();
  // 0 means "no effect": a clock reading of exactly 0 counts as 1.
  uint32 now = get_time_msec();
  if (now == 0)
    now = 1;

  if (state_index != previous_state_index) {
    // Indices beyond the table (the dragging look) never animate.
    const bool in_table = previous_state_index >= 0 && previous_state_index < WM_EFFECT_STATE_COUNT &&
                          state_index >= 0 && state_index < WM_EFFECT_STATE_COUNT;
    effect_kind = in_table ? transition_table[previous_state_index][state_index] : uint8(WM_EFFECT_NONE);
    if (effect_kind == WM_EFFECT_CIRCLE) {
      effect_start = now;
      effect_origin_x = input_state.mouse_x;
      effect_origin_y = input_state.mouse_y;
      // A pointer position of exactly (-1, -1) would read as a fade.
      if (effect_origin_x == -1 && effect_origin_y == -1)
        effect_origin_x = x;
    } else if (effect_kind == WM_EFFECT_FADE) {
      effect_start = now;
      effect_origin_x = -1;
      effect_origin_y = -1;
    }
  }
  if (effect_start != 0) {
    if (now - effect_start < effect_duration)
      draw_effect_frame(bb, now);
    else {
      effect_start = 0;
      effect_kind = WM_EFFECT_NONE;
    }
  }

  previous_state_index = state_index;

  if (effect_kind == WM_EFFECT_NONE) {
    before_image.setup(width, height);
    if (before_image.has_pixels()) {
      before_image.set_clip_window(0, 0, int16(width - 1), int16(height - 1));
      before_image.grab(x, y, bb, IMAGE_BLIT_COPY);
    }
  }
}
