// Batting lines: stored forms and arithmetic.
#include "batting_stats.h"

#include "packed_fields.h"
#include "record_transfer.h"
#include "stats_context.h"
#include "stats_io.h"
#include "stats_versions.h"

// ---------------------------------------------------------------------------
// BASIC_BATTING_STATS stored form

namespace {

// The optional block of the stored batting line (STATS_V_PACKED and later).
bool basic_batting_fields(DATA_DEVICE* device, BASIC_BATTING_STATS& b, bool writing)
{
  return transfer_packed_record(device, writing, -1, [&](VARO_BITFIELD_STREAM& f) {
    return f.transfer_int32(&b.game_id, 0, false) && f.transfer_uint8(&b.split_id, 1, false) &&
           f.transfer_uint8(&b.position, 0, false) && f.transfer_uint8(&b.stint, 0, false) &&
           f.transfer_int16(&b.pitches_seen, 0, false) && f.transfer_int16(&b.gs, 0, false) &&
           f.transfer_uint8(&b.d, 0, false) && f.transfer_uint8(&b.t, 0, false) &&
           f.transfer_uint8(&b.hr, 0, false) && f.transfer_int16(&b.r, 0, false) &&
           f.transfer_int16(&b.rbi, 0, false) && f.transfer_int16(&b.sb, 0, false) &&
           f.transfer_uint8(&b.cs, 0, false) && f.transfer_int16(&b.bb, 0, false) &&
           f.transfer_uint8(&b.ibb, 0, false) && f.transfer_uint8(&b.gdp, 0, false) &&
           f.transfer_uint8(&b.sh, 0, false) && f.transfer_uint8(&b.sf, 0, false) &&
           f.transfer_uint8(&b.hp, 0, false) && f.transfer_uint8(&b.ci, 0, false) &&
           f.transfer_string_default(&b.label, "") && f.transfer_float(&b.wpa, 0.0f) &&
           f.transfer_float(&b.ubr, 0.0f);
  });
}

// The newest form: the identity, the counts every line has, then the
// optional block.
bool transfer_basic_batting(BASIC_BATTING_STATS& b, DATA_DEVICE* device, bool writing)
{
  RECORD_FIELDS f(device, writing);
  stats_transfer_line_head(f, b);
  f.i16(b.ab).i16(b.h).i16(b.k).i16(b.pa).i16(b.g);
  return f.ok() && basic_batting_fields(device, b, writing);
}

// The plain form before STATS_V_PACKED (read only).
bool read_plain_basic_batting(BASIC_BATTING_STATS& b, DATA_DEVICE* device, int32 version)
{
  STATS_PLAIN_READER in(device);
  stats_read_line_head(in, b, true);
  in.u8(b.split_id);
  in.u8(b.position);
  if (version >= BATTING_V_STINT) in.u8(b.stint);
  in.i16(b.ab);
  in.i16(b.h);
  in.i16(b.k);
  in.i16(b.pa);
  in.i16(b.pitches_seen);
  in.i16(b.g);
  in.i16(b.gs);
  in.u8(b.d);
  in.u8(b.t);
  in.u8(b.hr);
  in.i16(b.r);
  in.i16(b.rbi);
  in.i16(b.sb);
  in.u8(b.cs);
  in.i16(b.bb);
  in.u8(b.ibb);
  in.u8(b.gdp);
  in.u8(b.sh);
  in.u8(b.sf);
  in.u8(b.hp);
  in.u8(b.ci);
  if (version < BATTING_V_NO_SPARE) in.skip8();
  if (version >= BATTING_V_LABEL) in.string(b.label);
  if (version >= BATTING_V_WPA) in.f64_to_f32(b.wpa);
  if (version >= BATTING_V_UBR) in.f32(b.ubr);
  return in.ok();
}

}  // namespace

bool BASIC_BATTING_STATS::get_from_data_device(DATA_DEVICE* device)
{
  const int32 version = stats_file_versions().batting;
  if (!(version >= STATS_V_PACKED ? transfer_basic_batting(*this, device, false)
                                  : read_plain_basic_batting(*this, device, version)))
    return false;
  if (pa == 0) pa = static_cast<int16>(ab + bb + hp + sf + sh + ci);
  return true;
}

bool BASIC_BATTING_STATS::put_to_data_device(DATA_DEVICE* device)
{
  return transfer_basic_batting(*this, device, true);
}

// ---------------------------------------------------------------------------
// BATTING_STATS stored form

namespace {

// The optional block of the stored accumulator (STATS_V_PACKED and later).
bool batting_stats_fields(DATA_DEVICE* device, BATTING_STATS& b, int32 version, bool writing)
{
  return transfer_packed_record(device, writing, -1, [&](VARO_BITFIELD_STREAM& f) {
    bool ok = f.transfer_int32(&b.game_id, 0, false) && f.transfer_uint8(&b.split_id, 0, false);
    for (int32* c : {&b.ab, &b.h, &b.k, &b.pa, &b.pitches_seen, &b.g, &b.gs, &b.d, &b.t, &b.hr, &b.r, &b.rbi, &b.sb,
                     &b.cs, &b.bb, &b.ibb, &b.gdp, &b.sh, &b.sf, &b.hp, &b.ci})
      ok = ok && f.transfer_int32(c, 0, false);
    ok = ok && f.transfer_double(&b.wpa, 0.0);
    if (ok && version >= BATTING_V_ACCUMULATOR_UBR)
      ok = f.transfer_double(&b.spare_real, 0.0) && f.transfer_double(&b.ubr, 0.0);
    return ok;
  });
}

// The newest form: the identity, then the optional block.
bool transfer_batting_stats(BATTING_STATS& b, DATA_DEVICE* device, bool writing, int32 version)
{
  RECORD_FIELDS f(device, writing);
  stats_transfer_line_head(f, b);
  return f.ok() && batting_stats_fields(device, b, version, writing);
}

// The plain form before STATS_V_PACKED (read only).
bool read_plain_batting_stats(BATTING_STATS& b, DATA_DEVICE* device, int32 version)
{
  STATS_PLAIN_READER in(device);
  stats_read_line_head(in, b, true);
  in.u8(b.split_id);
  for (int32* c : {&b.ab, &b.h, &b.k, &b.pa, &b.pitches_seen, &b.g, &b.gs, &b.d, &b.t, &b.hr, &b.r, &b.rbi, &b.sb,
                   &b.cs, &b.bb, &b.ibb, &b.gdp, &b.sh, &b.sf, &b.hp, &b.ci})
    in.i32(*c);
  for (double* x : {&b.avg, &b.obp, &b.slg, &b.rc, &b.rc27, &b.iso, &b.woba, &b.ops, &b.sbp}) in.f64(*x);
  in.skip8();
  if (version < BATTING_V_NO_SPARE) in.skip8();
  if (version >= BATTING_V_WPA) {
    in.f64(b.wpa);
    in.f64(b.k_pct);
    in.f64(b.bb_pct);
    in.f64(b.babip);
  }
  return in.ok();
}

}  // namespace

bool BATTING_STATS::get_from_data_device(DATA_DEVICE* device)
{
  const int32 version = stats_file_versions().batting;
  if (!(version >= STATS_V_PACKED ? transfer_batting_stats(*this, device, false, version)
                                  : read_plain_batting_stats(*this, device, version)))
    return false;
  if (pa == 0) pa = hp + ab + sf + sh + bb;
  compute_derived();
  return true;
}

bool BATTING_STATS::put_to_data_device(DATA_DEVICE* device)
{
  return transfer_batting_stats(*this, device, true, STATS_FILE_VERSIONS::newest_batting);
}

// ---------------------------------------------------------------------------
// SHORT_BATTING_STATS stored form

bool SHORT_BATTING_STATS::get_from_data_device(DATA_DEVICE* device)
{
  const int32 version = stats_file_versions().short_batting;
  if (version >= STATS_V_PACKED) return put_or_get_optional(device, false);
  STATS_PLAIN_READER in(device);
  in.i32(game_id);
  in.i32(opponent_player_id);
  in.i16(team_id);
  in.boolean(sac);
  in.u8(spot);
  in.u8(balls);
  in.u8(strikes);
  in.u8(result);
  in.boolean(base1);
  in.boolean(base2);
  in.boolean(base3);
  in.boolean(Close);
  in.boolean(pinch);
  in.u8(inning);
  in.u8(outs);
  in.u8(sb);
  in.u8(cs);
  in.u8(rbi);
  in.u8(r);
  // Values older files did not record.
  if (version >= SHORT_BATTING_V_RUN_DIFF)
    in.s8(run_diff);
  else
    run_diff = 127;
  if (version >= SHORT_BATTING_V_HIT_LOCATION) {
    in.u8(hit_loc);
    in.u8(hit_xy);
  } else {
    hit_loc = 138;
    hit_xy = 0;
  }
  if (version >= SHORT_BATTING_V_BATTED_BALL) {
    in.u8(exit_velo);
    in.s8(launch_angle);
  } else {
    exit_velo = 0;
    launch_angle = 0;
  }
  return in.ok();
}

bool SHORT_BATTING_STATS::put_to_data_device(DATA_DEVICE* device) { return put_or_get_optional(device, true); }

bool SHORT_BATTING_STATS::put_or_get_optional(DATA_DEVICE* device, bool writing)
{
  return transfer_packed_record(device, writing, -1, [&](VARO_BITFIELD_STREAM& f) {
    bool ok = f.transfer_int32(&game_id, 0, false) && f.transfer_int32(&opponent_player_id, 0, false) &&
              f.transfer_uint16(&team_id, 0, false) && f.transfer_bool(&sac);
    for (uint8* c : {&spot, &balls, &strikes, &result}) ok = ok && f.transfer_uint8(c, 0, false);
    for (bool* x : {&base1, &base2, &base3, &Close, &pinch}) ok = ok && f.transfer_bool(x);
    for (uint8* c : {&inning, &outs, &sb, &cs, &rbi, &r}) ok = ok && f.transfer_uint8(c, 0, false);
    return ok && f.transfer_int8(&run_diff, 0, false) && f.transfer_uint8(&hit_loc, 0, false) &&
           f.transfer_uint8(&hit_xy, 0, false) && f.transfer_uint8(&exit_velo, 0, false) &&
           f.transfer_int8(&launch_angle, 0, false);
  });
}

// ---------------------------------------------------------------------------
// INDIVIDUAL_BATTING_STATS

namespace {

void transfer_individual_fields(INDIVIDUAL_BATTING_STATS& r, RECORD_FIELDS& f)
{
  f.i32(r.opponent_id).i16(r.ab).i16(r.h).i16(r.hr);
}

}  // namespace

bool INDIVIDUAL_BATTING_STATS::get_from_data_device(DATA_DEVICE* device)
{
  if (stats_file_versions().individual >= INDIVIDUAL_V_WIDE_COUNTS)
    return transfer_record(device, false, *this, transfer_individual_fields);
  // The byte counts of older files, read only.
  STATS_PLAIN_READER in(device);
  in.i32(opponent_id);
  in.u8(ab);
  in.u8(h);
  in.u8(hr);
  if (!in.ok()) return false;
  // The at-bat byte overflowed before the hits byte did.
  while (ab < h) ab = static_cast<int16>(ab + 256);
  return true;
}

bool INDIVIDUAL_BATTING_STATS::put_to_data_device(DATA_DEVICE* device)
{
  return transfer_record(device, true, *this, transfer_individual_fields);
}

void INDIVIDUAL_BATTING_STATS::count_result(int result, bool not_counting)
{
  if (result == 1 || result == 3 || result == 4 || result == 5) {
    if (!not_counting) ++ab;
  } else if (result >= 6 && result <= 9) {
    ++ab;
    ++h;
    if (result == 9) ++hr;
  }
}
