// ANIMATION: frames cut from a sheet, each ending at a time on a common line.
#include "animation.h"

#include <new>

#include "debug_tools/debug_stream.h"

DEBUG_STREAM animation_debug_stream("Animation Class Debug");

ANIMATION::~ANIMATION()
{
  set_frame_count(0);
}

void ANIMATION::set_frame_count(int count)
{
  delete[] frames;
  delete[] end_times;
  frames = nullptr;
  end_times = nullptr;
  frame_count = 0;
  if (count <= 0)
    return;
  frames = new (std::nothrow) IMAGE[count];
  end_times = new (std::nothrow) int32[count]();
  if (!frames || !end_times) {
    delete[] frames;
    delete[] end_times;
    frames = nullptr;
    end_times = nullptr;
    DEBUG_MESSAGE(&animation_debug_stream, "Unable to allocate %d animation frames\n", count);
    return;
  }
  frame_count = count;
}

bool ANIMATION::from_sheet(const IMAGE& sheet, int frame_time, int columns, int rows)
{
  if (columns < 0)
    columns = 0;
  if (rows < 0)
    rows = 0;
  set_frame_count(columns * rows);
  if (frame_count == 0)
    return true;
  if (!sheet.has_pixels() || sheet.width <= 0 || sheet.height <= 0) {
    for (int i = 0; i < frame_count; ++i)
      end_times[i] = 0;
    return true;
  }
  int16 cell_w = int16(sheet.width / columns);
  int16 cell_h = int16(sheet.height / rows);
  int index = 0;
  for (int column = 0; column < columns; ++column)
    for (int row = 0; row < rows; ++row, ++index) {
      IMAGE& frame = frames[index];
      frame.setup(cell_w, cell_h);
      frame.blit(&sheet, int16(sheet.origin_x + column * cell_w), int16(sheet.origin_y + row * cell_h),
                 frame.origin_x, frame.origin_y, cell_w, cell_h, IMAGE_BLIT_COPY);
      end_times[index] = frame_time * (index + 1);
    }
  return true;
}

bool ANIMATION::build_from_strip(const IMAGE* strip, int frame_time, int columns, int rows)
{
  if (!strip) {
    IMAGE empty;
    return from_sheet(empty, frame_time, columns, rows);
  }
  return from_sheet(*strip, frame_time, columns, rows);
}

int ANIMATION::frame_at(int time, bool loop, int hint) const
{
  if (frame_count <= 0 || !end_times)
    return 0;
  int32 total = end_times[frame_count - 1];
  if (time >= total) {
    if (!loop || total <= 0)
      return frame_count - 1;
    time %= total;
  }
  int i = hint;
  if (i >= frame_count)
    i %= frame_count;
  if (i < 0)
    i = 0;
  while (i > 0 && time <= end_times[i - 1])
    --i;
  while (i < frame_count - 1 && end_times[i] < time)
    ++i;
  return i;
}

bool ANIMATION::put_to_data_device(DATA_DEVICE* device)
{
  if (!device)
    return false;
  if (!device->put_8bit(uint8(1)) || !device->put_32bit(frame_count))
    return false;
  for (int i = 0; i < frame_count; ++i) {
    if (!device->put_32bit(end_times[i]))
      return false;
    if (!frames[i].put_to_data_device(device))
      return false;
  }
  return true;
}

bool ANIMATION::get_from_data_device(DATA_DEVICE* device)
{
  if (!device)
    return false;
  uint8 version = 0;
  int32 count = 0;
  if (!device->get_8bit(version) || !device->get_32bit(count))
    return false;
  // A frame is stored as at least its end time and an image head (tag,
  // version, width, height): 4 + 10 + 1 + 2 + 2 bytes.
  if (count > 1000000 || !device->can_hold(count, 19)) {
    DEBUG_MESSAGE(&animation_debug_stream, "Invalid animation frame count %d\n", count);
    device->set_error(true);
    return false;
  }
  set_frame_count(count);
  if (frame_count != count)
    return false;
  for (int i = 0; i < frame_count; ++i) {
    if (!device->get_32bit(end_times[i]))
      return false;
    if (!frames[i].get_from_data_device(device))
      return false;
  }
  return true;
}
