// ANIMATION: a sequence of IMAGE frames on a common time line. Each frame
// carries the time at which it ends (counted from the start), so a widget can
// ask which frame belongs to a moment. Frames are usually cut from one sheet
// of equally sized cells. The record can be stored and read back.
#pragma once

#include "data_device.h"
#include "image.h"
#include "ruft_types.h"

class DEBUG_STREAM;

// "Animation Class Debug".
extern DEBUG_STREAM animation_debug_stream;

class ANIMATION : public DATA_DEVICE_CLIENT {
public:
  ANIMATION() = default;
  ~ANIMATION() override;  // set_frame_count(0)
  ANIMATION(const ANIMATION&) = delete;
  ANIMATION& operator=(const ANIMATION&) = delete;

  // Stored form: version byte 1 (read, not checked), int32 frame count, then
  // per frame the int32 end time and the frame's IMAGE record.
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;

  // Deletes every frame and time; with count above 0 makes count empty frames
  // and their time table (times 0).
  void set_frame_count(int count);
  // columns x rows frames, cut column by column (top to bottom within a
  // column), each cell (sheet width / columns) x (sheet height / rows); frame i
  // ends at frame_time x (i + 1). An empty sheet gives empty frames ending at
  // 0. Always true.
  bool from_sheet(const IMAGE& sheet, int frame_time, int columns, int rows);
  // The same from a pointer (null acts as an empty sheet).
  bool build_from_strip(const IMAGE* strip, int frame_time, int columns, int rows);
  // Frame for a moment: 0 without frames; at or beyond the total length it
  // wraps (loop) or answers the last frame; otherwise the first frame whose
  // end time is at or after time, searched from hint.
  int frame_at(int time, bool loop, int hint) const;

  int32 get_frame_count() const { return frame_count; }
  // Null out of range.
  IMAGE* get_frame(int index) const { return index >= 0 && index < frame_count ? &frames[index] : nullptr; }
  // End time of a frame, 0 out of range.
  int32 get_end_time(int index) const { return index >= 0 && index < frame_count ? end_times[index] : 0; }

  // Fields, in declared order.
  int32 frame_count = 0;
  int32* end_times = nullptr;  // owned, frame_count values
  IMAGE* frames = nullptr;     // owned, frame_count images
};
