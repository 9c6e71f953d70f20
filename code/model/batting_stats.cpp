// Batting lines: stored forms and arithmetic.
#include "batting_stats.h"

#include "packed_fields.h"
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

}  // namespace

bool BASIC_BATTING_STATS::get_from_data_device(DATA_DEVICE* device)
{
  const int32 version = stats_file_versions().batting;
  STATS_PLAIN_READER in(device);
  stats_read_line_head(in, *this, version < STATS_V_PACKED);
  if (version >= STATS_V_PACKED) {
    in.i16(ab);
    in.i16(h);
    in.i16(k);
    in.i16(pa);
    in.i16(g);
    if (!in.ok()) return false;
    if (!basic_batting_fields(device, *this, false)) return false;
  } else {
    in.u8(split_id);
    in.u8(position);
    if (version >= BATTING_V_STINT) in.u8(stint);
    in.i16(ab);
    in.i16(h);
    in.i16(k);
    in.i16(pa);
    in.i16(pitches_seen);
    in.i16(g);
    in.i16(gs);
    in.u8(d);
    in.u8(t);
    in.u8(hr);
    in.i16(r);
    in.i16(rbi);
    in.i16(sb);
    in.u8(cs);
    in.i16(bb);
    in.u8(ibb);
    in.u8(gdp);
    in.u8(sh);
    in.u8(sf);
    in.u8(hp);
    in.u8(ci);
    if (version < BATTING_V_NO_SPARE) in.skip8();
    if (version >= BATTING_V_LABEL) in.string(label);
    if (version >= BATTING_V_WPA) in.f64_to_f32(wpa);
    if (version >= BATTING_V_UBR) in.f32(ubr);
    if (!in.ok()) return false;
  }
  if (pa == 0) pa = static_cast<int16>(ab + bb + hp + sf + sh + ci);
  return true;
}

bool BASIC_BATTING_STATS::put_to_data_device(DATA_DEVICE* device)
{
  if (!(stats_put_line_head(device, *this) && device->put_16bit(ab) && device->put_16bit(h) &&
        device->put_16bit(k) && device->put_16bit(pa) && device->put_16bit(g)))
    return false;
  return basic_batting_fields(device, *this, true);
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

}  // namespace

bool BATTING_STATS::get_from_data_device(DATA_DEVICE* device)
{
  const int32 version = stats_file_versions().batting;
  STATS_PLAIN_READER in(device);
  stats_read_line_head(in, *this, version < STATS_V_PACKED);
  if (!in.ok()) return false;
  if (version >= STATS_V_PACKED) {
    if (!batting_stats_fields(device, *this, version, false)) return false;
  } else {
    in.u8(split_id);
    for (int32* c : {&ab, &h, &k, &pa, &pitches_seen, &g, &gs, &d, &t, &hr, &r, &rbi, &sb, &cs, &bb, &ibb, &gdp,
                     &sh, &sf, &hp, &ci})
      in.i32(*c);
    for (double* x : {&avg, &obp, &slg, &rc, &rc27, &iso, &woba, &ops, &sbp}) in.f64(*x);
    in.skip8();
    if (version < BATTING_V_NO_SPARE) in.skip8();
    if (version >= BATTING_V_WPA) {
      in.f64(wpa);
      in.f64(k_pct);
      in.f64(bb_pct);
      in.f64(babip);
    }
    if (!in.ok()) return false;
  }
  if (pa == 0) pa = hp + ab + sf + sh + bb;
  compute_derived();
  return true;
}

bool BATTING_STATS::put_to_data_device(DATA_DEVICE* device)
{
  if (!stats_put_line_head(device, *this)) return false;
  return batting_stats_fields(device, *this, STATS_FILE_VERSIONS::newest_batting, true);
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

bool INDIVIDUAL_BATTING_STATS::get_from_data_device(DATA_DEVICE* device)
{
  const int32 version = stats_file_versions().individual;
  STATS_PLAIN_READER in(device);
  in.i32(opponent_id);
  if (version >= INDIVIDUAL_V_WIDE_COUNTS) {
    in.i16(ab);
    in.i16(h);
    in.i16(hr);
    return in.ok();
  }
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
  return device->put_32bit(opponent_id) && device->put_16bit(ab) && device->put_16bit(h) && device->put_16bit(hr);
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
