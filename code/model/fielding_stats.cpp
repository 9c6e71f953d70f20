// Fielding lines: stored forms and arithmetic.
#include "fielding_stats.h"

#include "packed_fields.h"
#include "stats_context.h"
#include "stats_io.h"
#include "stats_versions.h"

namespace {

// The optional block of the stored fielding line (STATS_V_PACKED and later).
bool basic_fielding_fields(DATA_DEVICE* device, BASIC_FIELDING_STATS& b, int32 version, bool writing)
{
  return transfer_packed_record(device, writing, -1, [&](VARO_BITFIELD_STREAM& f) {
    bool ok = f.transfer_uint8(&b.split_id, 1, false);
    for (int16* c : {&b.tc, &b.a, &b.po, &b.er, &b.ip, &b.g, &b.gs, &b.e, &b.dp, &b.tp, &b.pb, &b.sba, &b.rto,
                     &b.ipf, &b.plays, &b.plays_base, &b.roe})
      ok = ok && f.transfer_int16(c, 0, false);
    for (int i = 0; i < 6; ++i) ok = ok && f.transfer_int16(&b.opps[i], 0, false);
    for (int i = 0; i < 6; ++i) ok = ok && f.transfer_int16(&b.opps_made[i], 0, false);
    if (!ok) return false;
    if (version >= FIELDING_V_ARM) {
      // The pair goes twice; the second copy wins on reading.
      return f.transfer_float(&b.framing, 0.0f) && f.transfer_float(&b.arm, 0.0f) &&
             f.transfer_float(&b.framing, 0.0f) && f.transfer_float(&b.arm, 0.0f);
    }
    if (version == FIELDING_V_FRAMING) return f.transfer_double_as_float(&b.framing, 0.0f);
    return true;
  });
}

// The stored accumulator (STATS_V_PACKED and later): all of it optional.
bool fielding_stats_fields(DATA_DEVICE* device, FIELDING_STATS& b, int32 version, bool writing)
{
  return transfer_packed_record(device, writing, -1, [&](VARO_BITFIELD_STREAM& f) {
    bool ok = f.transfer_int16(&b.year, 0, false) && f.transfer_int16(&b.position, 0, false) &&
              f.transfer_int32(&b.team_id, 0, false) && f.transfer_int32(&b.league_id, 0, false) &&
              f.transfer_uint8(&b.level_id, 0, false) && f.transfer_uint8(&b.split_id, 0, false);
    for (int32* c : {&b.g, &b.gs, &b.tc, &b.a, &b.po, &b.e, &b.dp, &b.pb, &b.sba, &b.rto, &b.tp, &b.ip, &b.ipf,
                     &b.er, &b.plays, &b.plays_base})
      ok = ok && f.transfer_int32(c, 0, false);
    ok = ok && f.transfer_double(&b.zr, 0.0) && f.transfer_double(&b.eff, 0.0) && f.transfer_int32(&b.roe, 0, false);
    if (ok && version >= FIELDING_V_RATING_SETS)
      for (double* x : {&b.pct, &b.range, &b.rtop, &b.cera}) ok = ok && f.transfer_double(x, 0.0);
    for (int i = 0; i < 6; ++i)
      ok = ok && f.transfer_int32(&b.opps[i], 0, false) && f.transfer_int32(&b.opps_made[i], 0, false);
    if (ok && version >= FIELDING_V_FRAMING) ok = f.transfer_double(&b.framing, 0.0);
    if (ok && version >= FIELDING_V_ARM) ok = f.transfer_double(&b.arm, 0.0);
    return ok;
  });
}

}  // namespace

bool BASIC_FIELDING_STATS::get_from_data_device(DATA_DEVICE* device)
{
  return read_version(device, stats_file_versions().fielding);
}

namespace {

// The newest form: the identity with the position, then the optional block.
bool transfer_basic_fielding(BASIC_FIELDING_STATS& b, DATA_DEVICE* device, bool writing, int32 version)
{
  RECORD_FIELDS f(device, writing);
  f.i16(b.year).u8(b.position).i32(b.team_id).i32(b.league_id).u8(b.level_id);
  if (!f.ok()) return false;
  if (!writing) stats_fix_level(b.level_id);
  return basic_fielding_fields(device, b, version, writing);
}

// The plain form before STATS_V_PACKED (read only).
bool read_plain_basic_fielding(BASIC_FIELDING_STATS& b, DATA_DEVICE* device, int32 version)
{
  STATS_PLAIN_READER in(device);
  in.i16(b.year);
  // The position takes 16 bits, of which the low byte counts.
  int16 wide_position = 0;
  in.i16(wide_position);
  if (in.ok()) b.position = static_cast<uint8>(wide_position & 0xff);
  in.i32(b.team_id);
  in.i32(b.league_id);
  in.u8(b.level_id);
  if (in.ok()) stats_fix_level(b.level_id);
  in.u8(b.split_id);
  for (int16* c : {&b.g, &b.gs, &b.tc, &b.a, &b.po, &b.e, &b.dp, &b.pb, &b.sba, &b.rto, &b.tp, &b.ip, &b.ipf, &b.er})
    in.i16(*c);
  if (version >= FIELDING_V_PLAYS) {
    in.i16(b.plays);
    in.i16(b.plays_base);
  }
  if (version >= FIELDING_V_ROE) in.i16(b.roe);
  if (version >= FIELDING_V_LABEL) in.string(b.label);
  if (version >= FIELDING_V_OPPORTUNITIES)
    for (int i = 0; i < 6; ++i) {
      in.i16(b.opps[i]);
      in.i16(b.opps_made[i]);
    }
  return in.ok();
}

}  // namespace

bool BASIC_FIELDING_STATS::read_version(DATA_DEVICE* device, int32 version)
{
  if (version >= STATS_V_PACKED) return transfer_basic_fielding(*this, device, false, version);
  return read_plain_basic_fielding(*this, device, version);
}

bool BASIC_FIELDING_STATS::put_to_data_device(DATA_DEVICE* device)
{
  return transfer_basic_fielding(*this, device, true, STATS_FILE_VERSIONS::newest_fielding);
}

bool FIELDING_STATS::get_from_data_device(DATA_DEVICE* device)
{
  const int32 version = stats_file_versions().fielding;
  if (version >= STATS_V_PACKED) {
    if (!fielding_stats_fields(device, *this, version, false)) return false;
    compute_derived();
    return true;
  }
  STATS_PLAIN_READER in(device);
  in.i16(year);
  in.i16(position);
  in.i32(team_id);
  in.i32(league_id);
  in.u8(level_id);
  if (in.ok()) stats_fix_level(level_id);
  in.u8(split_id);
  for (int32* c : {&g, &gs, &tc, &a, &po, &e, &dp, &pb, &sba, &rto, &tp, &ip, &ipf, &er}) in.i32(*c);
  for (double* x : {&pct, &range, &rtop, &cera}) in.f64(*x);
  if (version >= FIELDING_V_PLAYS) {
    in.i32(plays);
    in.i32(plays_base);
    in.f64(zr);
  }
  if (version >= FIELDING_V_ROE) {
    in.f64(eff);
    in.i32(roe);
  }
  if (version >= FIELDING_V_OPPORTUNITIES)
    for (int i = 0; i < 6; ++i) {
      in.i32(opps[i]);
      in.i32(opps_made[i]);
    }
  if (!in.ok()) return false;
  compute_derived();
  return true;
}

bool FIELDING_STATS::put_to_data_device(DATA_DEVICE* device)
{
  return fielding_stats_fields(device, *this, STATS_FILE_VERSIONS::newest_fielding, true);
}

// ---------------------------------------------------------------------------
// REAL_FIELDING_RATINGS

namespace {

// Stored order of the seven ratings of a set.
constexpr int kStoredOrder[7] = {1, 5, 7, 2, 3, 4, 6};

// The newest form: the seven ratings of each set in stored order, then the
// three extras, all as floats.
bool transfer_real_ratings(REAL_FIELDING_RATINGS& r, DATA_DEVICE* device, bool writing)
{
  RECORD_FIELDS f(device, writing);
  f.i16(r.year).u8(r.position).i16(r.defensive_outs);
  bool ok = f.ok();
  auto real = [&](float& x) { ok = ok && (writing ? device->put_float(x) : device->get_float(x)); };
  for (int set = 0; set < 3; ++set)
    for (int n = 0; n < 7; ++n) real(r.rating[set][kStoredOrder[n] - 1]);
  for (float& x : r.extra) real(x);
  return ok;
}

// The forms before FIELDING_V_FLOAT_RATINGS (read only).
bool read_older_real_ratings(REAL_FIELDING_RATINGS& r, DATA_DEVICE* device, int32 version)
{
  STATS_PLAIN_READER in(device);
  in.i16(r.year);
  in.u8(r.position);
  in.i16(r.defensive_outs);
  if (version >= FIELDING_V_RATING_SETS) {
    for (int set = 0; set < 3; ++set)
      for (int n = 0; n < 7; ++n) {
        if (n < 6)
          in.f64_to_f32(r.rating[set][kStoredOrder[n] - 1]);
        else
          in.skip8();  // rating 6 was not kept
      }
    return in.ok();
  }
  float v[5] = {};
  for (float& x : v) in.f32(x);
  in.skip8();
  if (version >= FIELDING_V_RATINGS_SPARE) in.skip8();
  if (!in.ok()) return false;
  // Older files kept five values shared out over the three sets.
  r.rating[0][0] = r.rating[0][4] = v[0];
  r.rating[0][6] = v[1];
  for (int set = 1; set < 3; ++set) r.rating[set][0] = r.rating[set][4] = r.rating[set][6] = v[1];
  for (int set = 0; set < 3; ++set) {
    r.rating[set][1] = v[2];
    r.rating[set][2] = v[3];
    r.rating[set][3] = v[4];
  }
  return true;
}

}  // namespace

bool REAL_FIELDING_RATINGS::get_from_data_device(DATA_DEVICE* device)
{
  const int32 version = stats_file_versions().fielding;
  if (version >= FIELDING_V_FLOAT_RATINGS) return transfer_real_ratings(*this, device, false);
  return read_older_real_ratings(*this, device, version);
}

bool REAL_FIELDING_RATINGS::put_to_data_device(DATA_DEVICE* device)
{
  return transfer_real_ratings(*this, device, true);
}

// ---------------------------------------------------------------------------
// Arithmetic

void FIELDING_STATS::compute_derived()
{
  const double i = ip + ipf / 3.0;
  if (ip + ipf > 0) {
    range = 9.0 * (a + po) / i;
    cera = 9.0 * er / i;
  }
  if (tc > 0) pct = static_cast<double>(tc - e) / tc;
  if (sba > 0) rtop = rto * 100.0 / sba;
}

namespace {

// Steps shared by add and add_game_line once the added line is an
// accumulator (temp) with its zone rating computed.
void add_fielding(FIELDING_STATS& self, const FIELDING_STATS& temp, const RUFT_STRING& label)
{
  self.zr += temp.zr;
  const double c = self.plays_base;
  const double d = temp.plays_base;
  if (c + d != 0) self.eff = (d * temp.eff + c * self.eff) / (c + d);
  self.position = temp.position;
  self.year = temp.year;
  self.league_id = temp.league_id;
  self.team_id = temp.team_id;
  self.level_id = temp.level_id;
  self.split_id = temp.split_id;
  for (auto [x, v] : {std::pair{&self.g, temp.g}, {&self.gs, temp.gs}, {&self.tc, temp.tc}, {&self.a, temp.a},
                      {&self.po, temp.po}, {&self.e, temp.e}, {&self.dp, temp.dp}, {&self.tp, temp.tp},
                      {&self.pb, temp.pb}, {&self.sba, temp.sba}, {&self.rto, temp.rto}, {&self.er, temp.er},
                      {&self.ip, temp.ip}, {&self.ipf, temp.ipf}, {&self.plays, temp.plays},
                      {&self.plays_base, temp.plays_base}, {&self.roe, temp.roe}})
    *x += v;
  for (int i = 0; i < 6; ++i) {
    self.opps[i] += temp.opps[i];
    self.opps_made[i] += temp.opps_made[i];
  }
  self.framing += temp.framing;
  self.arm += temp.arm;
  if (self.ipf > 2) {
    self.ip += 1;
    self.ipf -= 3;
  }
  self.compute_derived();
  self.label = label;
}

}  // namespace

void FIELDING_STATS::add(const FIELDING_STATS& other)
{
  FIELDING_STATS temp(other);
  temp.calc_advanced_stats(true);
  add_fielding(*this, temp, other.label);
}

void FIELDING_STATS::add_game_line(const BASIC_FIELDING_STATS& line)
{
  // The zone rating of the line is measured on an accumulator made from it.
  FIELDING_STATS temp;
  temp.year = line.year;
  temp.team_id = line.team_id;
  temp.league_id = line.league_id;
  temp.level_id = line.level_id;
  temp.split_id = line.split_id;
  temp.position = line.position;
  temp.ip = line.ip;
  temp.ipf = line.ipf;
  temp.plays = line.plays;
  temp.plays_base = line.plays_base;
  temp.roe = line.roe;
  temp.pb = line.pb;
  temp.sba = line.sba;
  temp.rto = line.rto;
  temp.framing = line.framing;
  for (int i = 0; i < 6; ++i) {
    temp.opps[i] = line.opps[i];
    temp.opps_made[i] = line.opps_made[i];
  }
  temp.calc_advanced_stats(true);
  // The counts themselves come from the line.
  temp.g = line.g;
  temp.gs = line.gs;
  temp.tc = line.tc;
  temp.a = line.a;
  temp.po = line.po;
  temp.e = line.e;
  temp.dp = line.dp;
  temp.tp = line.tp;
  temp.er = line.er;
  temp.arm = line.arm;
  add_fielding(*this, temp, line.label);
}

void FIELDING_STATS::destroy_in_place()
{
  *this = FIELDING_STATS();
  label.free_buffer();
}
