#include "screen_scaling.h"

#include <cmath>

#include "back_buffer.h"
#include "image.h"

int16 ui_large_control_height = 30;
int16 ui_standard_control_height = 26;
int16 ui_small_control_height = 20;
int ui_font_size_step = 0;

int16 scale_length(int16 value, int16 design_size, int16 screen_size)
{
  if (value == 0 || design_size <= 0 || screen_size <= 0)
    return value;
  const float scaled = float(value) / float(design_size) * float(screen_size);
  const float rounded = std::round(scaled);  // half away from zero
  if (rounded > 32767.0f)
    return 32767;
  if (rounded < -32768.0f)
    return -32768;
  return int16(rounded);
}

int16 scale_to_screen_width(int16 value)
{
  IMAGE* bb = get_back_buffer(0);
  return scale_length(value, DESIGN_SCREEN_WIDTH, bb ? bb->width : int16(0));
}

int16 scale_to_screen_height(int16 value)
{
  IMAGE* bb = get_back_buffer(0);
  return scale_length(value, DESIGN_SCREEN_HEIGHT, bb ? bb->height : int16(0));
}
