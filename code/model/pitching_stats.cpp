// Pitching lines: stored forms.
#include "pitching_stats.h"

#include "packed_fields.h"
#include "stats_context.h"
#include "stats_io.h"
#include "stats_versions.h"

namespace {

// The optional block of the stored pitching line (STATS_V_PACKED and later).
bool basic_pitching_fields(DATA_DEVICE* device, BASIC_PITCHING_STATS& p, int32 version, bool writing)
{
  return transfer_packed_record(device, writing, -1, [&](VARO_BITFIELD_STREAM& f) {
    bool ok = f.transfer_int32(&p.game_id, 0, false) && f.transfer_uint8(&p.split_id, 1, false) &&
              f.transfer_uint8(&p.stint, 0, false);
    for (int16* c : {&p.ip, &p.ab, &p.tb, &p.ha, &p.k, &p.bf, &p.rs, &p.bb, &p.r, &p.er, &p.gb, &p.fb, &p.pi})
      ok = ok && f.transfer_int16(c, 0, false);
    for (uint8* c : {&p.ipf, &p.g, &p.gs, &p.w, &p.l, &p.s, &p.sa, &p.da, &p.sh, &p.sf, &p.ta, &p.hra, &p.bk, &p.ci,
                     &p.iw, &p.wp, &p.hp, &p.gf, &p.dp, &p.qs, &p.svo, &p.bs, &p.ra, &p.cg, &p.sho, &p.sb, &p.cs,
                     &p.hld})
      ok = ok && f.transfer_uint8(c, 0, false);
    ok = ok && f.transfer_string_default(&p.label, "") && f.transfer_float(&p.wpa, 0.0f) &&
         f.transfer_uint8(&p.ir, 0, false) && f.transfer_uint8(&p.irs, 0, false) && f.transfer_float(&p.li, 0.0f);
    if (ok && version >= PITCHING_V_SHUTDOWNS)
      ok = f.transfer_uint8(&p.sd, 0, false) && f.transfer_uint8(&p.md, 0, false);
    return ok;
  });
}

// The stored accumulator (STATS_V_PACKED and later): all of it optional.
bool pitching_stats_fields(DATA_DEVICE* device, PITCHING_STATS& p, int32 version, bool writing)
{
  return transfer_packed_record(device, writing, -1, [&](VARO_BITFIELD_STREAM& f) {
    bool ok = f.transfer_int16(&p.year, 0, false) && f.transfer_int32(&p.team_id, 0, false) &&
              f.transfer_int32(&p.game_id, 0, false) && f.transfer_int32(&p.league_id, 0, false) &&
              f.transfer_uint8(&p.level_id, 0, false) && f.transfer_uint8(&p.split_id, 0, false);
    for (int32* c : {&p.ip, &p.ab, &p.tb, &p.ha, &p.k, &p.bf, &p.rs, &p.bb, &p.r, &p.er, &p.gb, &p.fb, &p.pi, &p.ipf,
                     &p.g, &p.gs, &p.w, &p.l, &p.s, &p.sa, &p.da, &p.sh, &p.sf, &p.ta, &p.hra, &p.bk, &p.ci, &p.iw,
                     &p.wp, &p.hp, &p.gf, &p.dp, &p.qs, &p.svo, &p.bs, &p.ra, &p.cg, &p.sho, &p.sb, &p.cs, &p.hld})
      ok = ok && f.transfer_int32(c, 0, false);
    for (double* x : {&p.r9, &p.avg, &p.obp, &p.slg, &p.ops, &p.h9, &p.k9, &p.hr9, &p.bb9, &p.cgp, &p.fip, &p.qsp,
                      &p.rsg, &p.svp, &p.bsvp, &p.gfp, &p.era, &p.pig, &p.kbb, &p.ws, &p.winp, &p.whip, &p.gbfbp,
                      &p.babip})
      ok = ok && f.transfer_double(x, 0.0);
    ok = ok && f.transfer_int32(&p.ir, 0, false) && f.transfer_int32(&p.irs, 0, false);
    for (double* x : {&p.irsp, &p.wpa, &p.li, &p.ra9war}) ok = ok && f.transfer_double(x, 0.0);
    if (ok && version >= PITCHING_V_RATES)
      for (double* x : {&p.kp, &p.bbp, &p.kbbp}) ok = ok && f.transfer_double(x, 0.0);
    if (ok && version >= PITCHING_V_SHUTDOWNS)
      ok = f.transfer_int32(&p.sd, 0, false) && f.transfer_int32(&p.md, 0, false);
    return ok;
  });
}

// The newest form: the identity, then the optional block.
bool transfer_basic_pitching(BASIC_PITCHING_STATS& p, DATA_DEVICE* device, bool writing, int32 version)
{
  RECORD_FIELDS f(device, writing);
  stats_transfer_line_head(f, p);
  return f.ok() && basic_pitching_fields(device, p, version, writing);
}

// The plain form before STATS_V_PACKED (read only).
bool read_plain_basic_pitching(BASIC_PITCHING_STATS& p, DATA_DEVICE* device, int32 version)
{
  STATS_PLAIN_READER in(device);
  stats_read_line_head(in, p, true);
  in.u8(p.split_id);
  if (version >= PITCHING_V_STINT) in.u8(p.stint);
  for (int16* c : {&p.ip, &p.ab, &p.tb, &p.ha, &p.k, &p.bf, &p.rs, &p.bb, &p.r, &p.er, &p.gb, &p.fb, &p.pi})
    in.i16(*c);
  for (uint8* c : {&p.ipf, &p.g, &p.gs, &p.w, &p.l, &p.s, &p.sa, &p.da, &p.sh, &p.sf, &p.ta, &p.hra, &p.bk, &p.ci,
                   &p.iw, &p.wp, &p.hp, &p.gf, &p.dp, &p.qs, &p.svo, &p.bs, &p.ra, &p.cg, &p.sho, &p.sb, &p.cs, &p.hld})
    in.u8(*c);
  if (version < PITCHING_V_NO_SPARE) in.skip8();
  if (version >= PITCHING_V_LABEL) in.string(p.label);
  if (version >= PITCHING_V_WPA) {
    in.f64_to_f32(p.wpa);
    in.u8(p.ir);
    in.u8(p.irs);
  }
  if (version >= PITCHING_V_LEVERAGE) in.f64_to_f32(p.li);
  return in.ok();
}

}  // namespace

bool BASIC_PITCHING_STATS::get_from_data_device(DATA_DEVICE* device)
{
  const int32 version = stats_file_versions().pitching;
  if (version >= STATS_V_PACKED) return transfer_basic_pitching(*this, device, false, version);
  if (!read_plain_basic_pitching(*this, device, version)) return false;
  // Leverage was not stored: an average leverage of 1.
  if (version < PITCHING_V_LEVERAGE) li = static_cast<float>(bf);
  return true;
}

bool BASIC_PITCHING_STATS::put_to_data_device(DATA_DEVICE* device)
{
  return transfer_basic_pitching(*this, device, true, STATS_FILE_VERSIONS::newest_pitching);
}

bool PITCHING_STATS::get_from_data_device(DATA_DEVICE* device)
{
  const int32 version = stats_file_versions().pitching;
  if (version >= STATS_V_PACKED) {
    return pitching_stats_fields(device, *this, version, false);
  }
  STATS_PLAIN_READER in(device);
  stats_read_line_head(in, *this, true);
  in.u8(split_id);
  for (int32* c : {&ip, &ab, &tb, &ha, &k, &bf, &rs, &bb, &r, &er, &gb, &fb, &pi, &ipf, &g, &gs, &w, &l, &s, &sa,
                   &da, &sh, &sf, &ta, &hra, &bk, &ci, &iw, &wp, &hp, &gf, &dp, &qs, &svo, &bs, &ra, &cg, &sho, &sb,
                   &cs, &hld})
    in.i32(*c);
  for (double* x : {&r9, &avg, &obp, &slg, &ops, &h9, &k9, &hr9, &bb9, &cgp, &fip, &qsp, &rsg, &svp, &bsvp, &gfp,
                    &era, &pig, &kbb, &ws, &winp, &whip, &gbfbp, &babip})
    in.f64(*x);
  if (version < PITCHING_V_NO_SPARE) in.skip8();
  if (version >= PITCHING_V_WPA) {
    in.i32(ir);
    in.i32(irs);
    in.f64(irsp);
    in.f64(wpa);
  }
  if (version >= PITCHING_V_LEVERAGE) in.f64(li);
  if (version >= PITCHING_V_RA9WAR) in.f64(ra9war);
  return in.ok();
}

bool PITCHING_STATS::put_to_data_device(DATA_DEVICE* device)
{
  return pitching_stats_fields(device, *this, STATS_FILE_VERSIONS::newest_pitching, true);
}
