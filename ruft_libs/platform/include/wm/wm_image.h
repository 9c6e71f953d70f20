// WM_IMAGE: shows one IMAGE scaled to the object's size, optionally
// translucent, framed and highlighted; can be clicked (also with Return while
// it holds the focus). Placed by x, y, width and height.
#pragma once

#include "image.h"
#include "ruft_types.h"
#include "wm/wm_screen_object.h"

// Click mode bits of WM_IMAGE.
enum : uint8 { WM_IMAGE_CLICK_PRESS = 1, WM_IMAGE_CLICK_RELEASE = 2 };

class WM_IMAGE : public WM_SCREEN_OBJECT {
public:
  // The picture is set up blank at width x height (-1, -1 = empty: the object
  // takes the size of the first picture it renders).
  WM_IMAGE(int16 x, int16 y, int16 width, int16 height, bool visible, WM_CALLBACK callback, void* data1,
           void* data2, uint8 click_mode);
  // Deletes the scaled copy and frees the picture.
  ~WM_IMAGE() override;

  int monitor() override;                                                       // 4
  void resize(int16 new_width, int16 new_height, bool with_children) override;  // 12
  void draw() override;                                                         // 23
  void render() override;                                                       // 25

  // The picture becomes a copy of image (null = empty); the object keeps its
  // size (the picture is scaled into it) or takes the image's size.
  void set_image(const IMAGE* image, bool keep_size);
  // The picture as drawn: the scaled copy when there is one.
  IMAGE* get_shown_image() { return scaled ? scaled : &picture; }

  // --- fields, in declared order ---
  IMAGE picture;
  IMAGE* scaled = nullptr;           // owned; made while the size differs from the picture's
  bool prev_pressed = false;
  bool repeat_while_held = false;
  int16 click_x = -1, click_y = -1;
  uint16 frame_shading_flags = 0;
  uint8 click_mode = 0;
  bool hovered = false;
  ::colour highlight_colour = 0;     // no colour
  bool prev_return = false;
  bool pointer_cursor = false;
  bool clip_to_bounds = false;
  uint8 alpha = 255;
  bool press_began_inside = false;
};
