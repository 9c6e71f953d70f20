// Batting lines: stored forms and arithmetic.
#include "batting_stats.h"

#include "stats_context.h"
#include "stats_field_stream.h"
#include "stats_io.h"

// ---------------------------------------------------------------------------
// BASIC_BATTING_STATS stored form

bool BASIC_BATTING_STATS::get_from_data_device(DATA_DEVICE* device)
{
  const int32 version = stats_file_versions().batting;
  STATS_PLAIN_READER in(device);
  if (version >= 10) {
    in.i16(year);
    in.i32(team_id);
    in.i32(league_id);
    in.u8(level_id);
    if (in.ok()) stats_fix_level(level_id);
    in.i16(ab);
    in.i16(h);
    in.i16(k);
    in.i16(pa);
    in.i16(g);
    if (!in.ok()) return false;
    STATS_FIELD_STREAM stream(device, false);
    bool ok = stream.run([&](STATS_FIELD_STREAM& f) {
      return f.transfer_int32(game_id) && f.transfer_int8(split_id, 1) && f.transfer_int8(position) &&
             f.transfer_int8(stint) && f.transfer_int16(pitches_seen) && f.transfer_int16(gs) &&
             f.transfer_int8(d) && f.transfer_int8(t) && f.transfer_int8(hr) && f.transfer_int16(r) &&
             f.transfer_int16(rbi) && f.transfer_int16(sb) && f.transfer_int8(cs) && f.transfer_int16(bb) &&
             f.transfer_int8(ibb) && f.transfer_int8(gdp) && f.transfer_int8(sh) && f.transfer_int8(sf) &&
             f.transfer_int8(hp) && f.transfer_int8(ci) && f.transfer_string(label) && f.transfer_float(wpa) &&
             f.transfer_float(ubr);
    });
    if (!ok) return false;
  } else {
    in.i16(year);
    in.i32(team_id);
    in.i32(game_id);
    in.i32(league_id);
    in.u8(level_id);
    if (in.ok()) stats_fix_level(level_id);
    in.u8(split_id);
    in.u8(position);
    if (version >= 3) in.u8(stint);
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
    if (version <= 5) in.skip8();
    if (version >= 4) in.string(label);
    if (version >= 5) in.f64_to_f32(wpa);
    if (version >= 7) in.f32(ubr);
    if (!in.ok()) return false;
  }
  if (pa == 0) pa = static_cast<int16>(ab + bb + hp + sf + sh + ci);
  return true;
}

bool BASIC_BATTING_STATS::put_to_data_device(DATA_DEVICE* device)
{
  if (!(device->put_16bit(year) && device->put_32bit(team_id) && device->put_32bit(league_id) &&
        device->put_8bit(level_id) && device->put_16bit(ab) && device->put_16bit(h) && device->put_16bit(k) &&
        device->put_16bit(pa) && device->put_16bit(g)))
    return false;
  STATS_FIELD_STREAM stream(device, true);
  return stream.run([&](STATS_FIELD_STREAM& f) {
    return f.transfer_int32(game_id) && f.transfer_int8(split_id, 1) && f.transfer_int8(position) &&
           f.transfer_int8(stint) && f.transfer_int16(pitches_seen) && f.transfer_int16(gs) &&
           f.transfer_int8(d) && f.transfer_int8(t) && f.transfer_int8(hr) && f.transfer_int16(r) &&
           f.transfer_int16(rbi) && f.transfer_int16(sb) && f.transfer_int8(cs) && f.transfer_int16(bb) &&
           f.transfer_int8(ibb) && f.transfer_int8(gdp) && f.transfer_int8(sh) && f.transfer_int8(sf) &&
           f.transfer_int8(hp) && f.transfer_int8(ci) && f.transfer_string(label) && f.transfer_float(wpa) &&
           f.transfer_float(ubr);
  });
}

// ---------------------------------------------------------------------------
// BATTING_STATS stored form

namespace {

template <typename S>
bool batting_stats_fields(S& f, BATTING_STATS& b, int32 version)
{
  bool ok = f.transfer_int32(b.game_id) && f.transfer_int8(b.split_id) && f.transfer_int32(b.ab) &&
            f.transfer_int32(b.h) && f.transfer_int32(b.k) && f.transfer_int32(b.pa) &&
            f.transfer_int32(b.pitches_seen) && f.transfer_int32(b.g) && f.transfer_int32(b.gs) &&
            f.transfer_int32(b.d) && f.transfer_int32(b.t) && f.transfer_int32(b.hr) && f.transfer_int32(b.r) &&
            f.transfer_int32(b.rbi) && f.transfer_int32(b.sb) && f.transfer_int32(b.cs) &&
            f.transfer_int32(b.bb) && f.transfer_int32(b.ibb) && f.transfer_int32(b.gdp) &&
            f.transfer_int32(b.sh) && f.transfer_int32(b.sf) && f.transfer_int32(b.hp) && f.transfer_int32(b.ci) &&
            f.transfer_double(b.wpa);
  if (ok && version >= 11) ok = f.transfer_double(b.spare_real) && f.transfer_double(b.ubr);
  return ok;
}

}  // namespace

bool BATTING_STATS::get_from_data_device(DATA_DEVICE* device)
{
  const int32 version = stats_file_versions().batting;
  STATS_PLAIN_READER in(device);
  in.i16(year);
  in.i32(team_id);
  if (version < 10) in.i32(game_id);
  in.i32(league_id);
  in.u8(level_id);
  if (!in.ok()) return false;
  stats_fix_level(level_id);
  if (version >= 10) {
    STATS_FIELD_STREAM stream(device, false);
    if (!stream.run([&](STATS_FIELD_STREAM& f) { return batting_stats_fields(f, *this, version); })) return false;
  } else {
    in.u8(split_id);
    for (int32* c : {&ab, &h, &k, &pa, &pitches_seen, &g, &gs, &d, &t, &hr, &r, &rbi, &sb, &cs, &bb, &ibb, &gdp,
                     &sh, &sf, &hp, &ci})
      in.i32(*c);
    for (double* x : {&avg, &obp, &slg, &rc, &rc27, &iso, &woba, &ops, &sbp}) in.f64(*x);
    in.skip8();
    if (version <= 5) in.skip8();
    if (version >= 5) {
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
  if (!(device->put_16bit(year) && device->put_32bit(team_id) && device->put_32bit(league_id) &&
        device->put_8bit(level_id)))
    return false;
  STATS_FIELD_STREAM stream(device, true);
  return stream.run([&](STATS_FIELD_STREAM& f) {
    return batting_stats_fields(f, *this, STATS_FILE_VERSIONS::newest_batting);
  });
}

// ---------------------------------------------------------------------------
// SHORT_BATTING_STATS stored form

bool SHORT_BATTING_STATS::get_from_data_device(DATA_DEVICE* device)
{
  const int32 version = stats_file_versions().short_batting;
  if (version >= 10) return put_or_get_optional(device, false);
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
  if (version >= 3)
    in.s8(run_diff);
  else
    run_diff = 127;
  if (version >= 4) {
    in.u8(hit_loc);
    in.u8(hit_xy);
  } else {
    hit_loc = 138;
    hit_xy = 0;
  }
  if (version >= 5) {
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
  STATS_FIELD_STREAM stream(device, writing);
  return stream.run([&](STATS_FIELD_STREAM& f) {
    return f.transfer_int32(game_id) && f.transfer_int32(opponent_player_id) && f.transfer_int16(team_id) &&
           f.transfer_bool(sac) && f.transfer_int8(spot) && f.transfer_int8(balls) && f.transfer_int8(strikes) &&
           f.transfer_int8(result) && f.transfer_bool(base1) && f.transfer_bool(base2) && f.transfer_bool(base3) &&
           f.transfer_bool(Close) && f.transfer_bool(pinch) && f.transfer_int8(inning) && f.transfer_int8(outs) &&
           f.transfer_int8(sb) && f.transfer_int8(cs) && f.transfer_int8(rbi) && f.transfer_int8(r) &&
           f.transfer_int8(run_diff) && f.transfer_int8(hit_loc) && f.transfer_int8(hit_xy) &&
           f.transfer_int8(exit_velo) && f.transfer_int8(launch_angle);
  });
}

// ---------------------------------------------------------------------------
// INDIVIDUAL_BATTING_STATS

bool INDIVIDUAL_BATTING_STATS::get_from_data_device(DATA_DEVICE* device)
{
  const int32 version = stats_file_versions().individual;
  STATS_PLAIN_READER in(device);
  in.i32(opponent_id);
  if (version >= 3) {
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
