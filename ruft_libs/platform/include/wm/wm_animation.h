// WM_ANIMATION: plays an ANIMATION cut from a strip of frames, looping or
// once, and can be clicked. Placed by x and y; its size is the first frame's.
#pragma once

#include "animation.h"
#include "ruft_types.h"
#include "wm/wm_screen_object.h"

// Click modes of WM_ANIMATION.
enum : int32 { WM_ANIMATION_CLICK_PRESS = 0, WM_ANIMATION_CLICK_RELEASE = 1, WM_ANIMATION_CLICK_BOTH = 2 };

class WM_ANIMATION : public WM_SCREEN_OBJECT {
public:
  // strip is cut into frame_count frames side by side (one row), each shown
  // for frame_time ms; the strip stays the caller's.
  WM_ANIMATION(int16 x, int16 y, IMAGE* strip, int16 frame_count, int16 frame_time, bool visible,
               WM_CALLBACK callback, void* data1, void* data2, int click_mode);
  ~WM_ANIMATION() override;

  int monitor() override;              // 4
  int animate(bool popups) override;   // 5: 1 when the frame changed
  bool is_focusable() override;        // 16: false
  void render() override;              // 25

  // Starts again (looping) so that frame number `frame` (counted from 1) shows
  // now; any other value starts from the first frame.
  void restart(int frame);

  // --- fields, in declared order ---
  ANIMATION* animation = nullptr;
  bool owns_animation = true;
  uint32 start_time = 0;          // 0 = stopped
  bool play_once = false;         // stop on the last frame
  int32 current_frame = -1;
  bool real_time = false;         // live clock, drawn and presented at once
  bool repeat_while_held = false;
  bool prev_pressed = false;
  int16 click_x = -1, click_y = -1;
  uint16 frame_shading_flags = 0;
  int32 click_mode = WM_ANIMATION_CLICK_PRESS;
};
