// Plain (non-optional) field reading for the older stored forms of the
// statistics records, which are only read. Reads stop at the first failure; fields after it keep
// their previous values, and ok() reports the outcome.
#pragma once

#include "data_device.h"
#include "database_save_io.h"
#include "ruft_string.h"
#include "ruft_types.h"

class STATS_PLAIN_READER {
 public:
  explicit STATS_PLAIN_READER(DATA_DEVICE* device_in) : device(device_in) {}
  bool ok() const { return good; }

  template <typename T>
  void u8(T& value)
  {
    uint8 b = 0;
    if (good && (good = device->get_8bit(b))) value = static_cast<T>(b);
  }
  template <typename T>
  void s8(T& value)
  {
    int8 b = 0;
    if (good && (good = device->get_8bit(b))) value = static_cast<T>(b);
  }
  template <typename T>
  void i16(T& value)
  {
    int16 v = 0;
    if (good && (good = device->get_16bit(v))) value = static_cast<T>(v);
  }
  template <typename T>
  void i32(T& value)
  {
    int32 v = 0;
    if (good && (good = device->get_32bit(v))) value = static_cast<T>(v);
  }
  void f32(float& value)
  {
    float v = 0;
    if (good && (good = device->get_float(v))) value = v;
  }
  void f64(double& value)
  {
    double v = 0;
    if (good && (good = device->get_double(v))) value = v;
  }
  // A 64-bit real narrowed to a float field.
  void f64_to_f32(float& value)
  {
    double v = 0;
    if (good && (good = device->get_double(v))) value = static_cast<float>(v);
  }
  void boolean(bool& value)
  {
    uint8 b = 0;
    if (good && (good = device->get_8bit(b))) value = b != 0;
  }
  // Eight bytes read and dropped.
  void skip8()
  {
    uint64 v = 0;
    if (good) good = device->get_64bit(v);
  }
  void string(RUFT_STRING& value)
  {
    if (good) good = value.get_from_data_device(device);
    if (!good) device->set_error(true);
  }

 private:
  DATA_DEVICE* device;
  bool good = true;
};

// A level was inserted at 7: lines read with a league family version of 76
// or less move levels 7 and up one place.
void stats_fix_level(uint8& level_id);

// The identity that stored lines start with: year, team, the game in the
// older forms (with_game), league and level (renumbered as above).
template <typename LINE>
void stats_read_line_head(STATS_PLAIN_READER& in, LINE& line, bool with_game)
{
  in.i16(line.year);
  in.i32(line.team_id);
  if (with_game) in.i32(line.game_id);
  in.i32(line.league_id);
  in.u8(line.level_id);
  if (in.ok()) stats_fix_level(line.level_id);
}

// The identity of the newest forms, read or written; a read level is
// renumbered as above.
template <typename LINE>
void stats_transfer_line_head(RECORD_FIELDS& f, LINE& line)
{
  f.i16(line.year).i32(line.team_id).i32(line.league_id).u8(line.level_id);
  if (f.ok() && !f.is_writing()) stats_fix_level(line.level_id);
}
