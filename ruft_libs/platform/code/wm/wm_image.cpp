// WM_IMAGE: one picture scaled to the object, translucent, framed,
// highlighted and clickable.
#include "wm/wm_image.h"

#include <new>

#include "input.h"
#include "wm/wm_draw.h"
#include "wm/wm_page_manager.h"
#include "wm/wm_style_set_frame.h"
#include "wm_internal.h"

WM_IMAGE::WM_IMAGE(int16 ax, int16 ay, int16 w, int16 h, bool is_visible, WM_CALLBACK cb, void* d1, void* d2,
                   uint8 mode)
    : WM_SCREEN_OBJECT(is_visible, cb, d1, d2)
{
  x = ax;
  y = ay;
  width = w;
  height = h;
  click_mode = mode;
  picture.setup(w, h);
  kind |= WMK_IMAGE;
}

WM_IMAGE::~WM_IMAGE()
{
  delete scaled;
  scaled = nullptr;
  picture.fixed_buffer = 0;
  picture.setup(-1, -1);
}

void WM_IMAGE::set_image(const IMAGE* image, bool keep_size)
{
  // The scaled copy shows the old picture: it must be made again.
  delete scaled;
  scaled = nullptr;
  if (image && image->has_pixels()) {
    picture.copy_from(image);
    picture.keep_aspect = image->keep_aspect;
  } else {
    picture.setup(-1, -1);
  }
  if (keep_size) {
    if (width > 0 && height > 0)
      resize(width, height, true);
    else
      resize(picture.width, picture.height, true);
  } else {
    resize(picture.width, picture.height, true);
  }
  show(false);
}

void WM_IMAGE::resize(int16 new_width, int16 new_height, bool with_children)
{
  if (new_width != width || new_height != height)
    WM_SCREEN_OBJECT::resize(new_width, new_height, with_children);
  if (new_width <= 0 || new_height <= 0 || (new_width == picture.width && new_height == picture.height) ||
      !picture.has_pixels()) {
    delete scaled;
    scaled = nullptr;
    return;
  }
  if (picture.fixed_buffer)
    return;
  if (!scaled) {
    scaled = new (std::nothrow) IMAGE();
    if (!scaled)
      return;
  }
  if (scaled->width == new_width && scaled->height == new_height)
    return;
  scaled->keep_aspect = picture.keep_aspect;
  scaled->scale(new_width, new_height, !image_fast_scaling, &picture);
}

void WM_IMAGE::draw()
{
  // An object made without a size takes the size of its first picture.
  if (width <= 0 || height <= 0) {
    IMAGE* shown = get_shown_image();
    if (shown->width > 0 && shown->height > 0) {
      width = shown->width;
      height = shown->height;
    }
  }
  IMAGE* bb = wm_get_back_buffer();
  if (!clip_to_bounds || !bb) {
    WM_SCREEN_OBJECT::draw();
    return;
  }
  const wm_detail::SAVED_CLIP saved = wm_detail::save_clip(bb);
  bb->narrow_clip_window(x, y, int16(x + width - 1), int16(y + height - 1));
  WM_SCREEN_OBJECT::draw();
  wm_detail::restore_clip(bb, saved);
}

int WM_IMAGE::monitor()
{
  if (!key_queue.keys)
    reset_key_buffer(10);
  int result = WM_SCREEN_OBJECT::monitor();
  if (result != 0)
    return result;
  if (!visible)
    return 0;

  const int16 mx = input_state.mouse_x, my = input_state.mouse_y;
  const bool inside = contains_point(mx, my);
  const bool ret = is_key_down(OS_KEY_RETURN);
  bool pressed;
  int16 px, py;
  if (focus_object != this || ret == prev_return) {
    pressed = (input_state.mouse_buttons & 1) != 0;
    px = mx;
    py = my;
    if (hovered != inside) {
      hovered = inside;
      show(false);
    }
  } else {
    pressed = ret;
    px = int16(x + width / 2);
    py = int16(y + height / 2);
  }

  const bool new_press = pressed && !prev_pressed;
  if (inside) {
    if ((repeat_while_held && pressed) || pressed != prev_pressed) {
      const bool fire = ((click_mode & WM_IMAGE_CLICK_PRESS) && pressed) ||
                        ((click_mode & WM_IMAGE_CLICK_RELEASE) && !pressed && press_began_inside);
      if (fire) {
        click_x = int16(px - x);
        click_y = int16(py - y);
        result = fire_callback(this);
        click_x = click_y = -1;
      }
      if (pressed) {
        if (new_press)
          press_began_inside = true;
      } else {
        press_began_inside = false;
      }
    }
    if (pointer_cursor && the_page_manager && cursor_shapes_enabled && set_cursor_shape(CURSOR_POINTING_HAND, true))
      the_page_manager->cursor_request = CURSOR_POINTING_HAND;
  } else if (new_press) {
    // A press that begins elsewhere must not count when it is released here.
    press_began_inside = false;
  }

  prev_pressed = pressed;
  prev_return = ret;
  return result;
}

void WM_IMAGE::render()
{
  IMAGE* bb = wm_get_back_buffer();
  if (!bb)
    return;
  if (width != 0 && width != -1 && height != 0 && height != -1) {
    IMAGE* shown = get_shown_image();
    if (shown->width <= 0 || shown->height <= 0)
      shown->setup(width, height);
    else if (shown->width != width || shown->height != height)
      resize(width, height, false);
  } else {
    IMAGE* shown = get_shown_image();
    width = shown->width;
    height = shown->height;
  }
  IMAGE* shown = get_shown_image();
  const int16 px = int16(x + (width - shown->width) / 2);
  const int16 py = int16(y + (height - shown->height) / 2);

  if (alpha == 255) {
    IMAGE::draw_image_at(shown, px, py, bb, IMAGE_BLIT_BLEND);
  } else if (alpha != 0 && width > 0 && height > 0) {
    // Keep what lies under the object, draw the picture, then lay the kept
    // pixels back over at the inverse opacity.
    IMAGE& under = wm_scratch_image;
    under.setup(width, height);
    under.set_clip_window(0, 0, int16(width - 1), int16(height - 1));
    under.grab(px, py, bb, IMAGE_BLIT_COPY);
    IMAGE::draw_image_at(shown, px, py, bb, IMAGE_BLIT_BLEND);
    under.set_alpha(uint8(255 - alpha), false, false);
    under.put_to(px, py, bb, IMAGE_BLIT_BLEND);
  }

  if (frame_shading_flags)
    wm_draw_frame(bb, this, px, py, int16(px + width - 1), int16(py + height - 1), frame_shading_flags, nullptr, 1,
                  -1);

  if ((focus_object == this || hovered) && (highlight_colour >> 24) != 0)
    bb->fill_rect(px, py, int16(px + width - 1), int16(py + height - 1), &highlight_colour, true);
}
