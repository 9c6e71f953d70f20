// The packed rating section of the player record (the true rating sets),
// its width-changing transfers, and the plain team-file form of a player's
// strategy record.
#include "database_app_services.h"
#include "packed_fields.h"
#include "player.h"
#include "player_versions.h"

bool player_strategy_card_import = false;

bool transfer_int16_as_byte(VARO_BITFIELD_STREAM& stream, int16* value, int16 default_value, bool direct)
{
  // The low byte is stored; reading zero-extends (200 stays 200).
  uint8 low = static_cast<uint8>(*value & 0xff);
  if (!stream.transfer_uint8(&low, static_cast<uint8>(default_value & 0xff), direct))
    return false;
  if (!stream.writing && !stream.bitmap_pass)
    *value = static_cast<int16>(low);
  return true;
}

bool transfer_widened_int16(VARO_BITFIELD_STREAM& stream, int32 file_version, int32 threshold, int16* value,
                            int16 default_value, bool direct)
{
  if (file_version < threshold)
    return transfer_int16_as_byte(stream, value, default_value, direct);
  return stream.transfer_int16(value, default_value, direct);
}

namespace {

bool batting_set(VARO_BITFIELD_STREAM& s, int32 version, BATTING_RATINGS& r, bool with_hp)
{
  bool ok = transfer_widened_int16(s, version, PLAYER_V_WIDE_CONTACT, &r.contact, 0, true) &&
            s.transfer_uint8(&r.gap, 0, true) && s.transfer_int16(&r.power, 0, true) &&
            s.transfer_uint8(&r.eye, 0, true) && s.transfer_uint8(&r.strikeouts, 0, true);
  if (ok && with_hp)
    ok = s.transfer_uint8(&r.hp, 0, true);
  return ok && s.transfer_uint8(&r.babip, 0, true);
}

bool pitching_set(VARO_BITFIELD_STREAM& s, PITCHING_RATINGS& r)
{
  return s.transfer_int16(&r.stuff, 0, true) && s.transfer_uint8(&r.control, 0, true) &&
         s.transfer_uint8(&r.movement, 0, true) && s.transfer_uint8(&r.balk, 0, true) &&
         s.transfer_uint8(&r.hp, 0, true) && s.transfer_uint8(&r.wild_pitch, 0, true);
}

// The stream carries the cutter last (in memory it is the tenth pitch).
bool pitch_set(VARO_BITFIELD_STREAM& s, PITCH_RATINGS& p)
{
  int16* order[12] = {&p.fastball, &p.slider,      &p.curveball,   &p.screwball,
                      &p.forkball, &p.changeup,    &p.sinker,      &p.splitter,
                      &p.knuckleball, &p.circlechange, &p.knucklecurve, &p.cutter};
  for (int16* pitch : order)
    if (!s.transfer_int16(pitch, 0, false))
      return false;
  return true;
}
}  // namespace

bool PLAYER_RATINGS::transfer_packed_section(VARO_BITFIELD_STREAM& s, int32 version)
{
  if (!batting_set(s, version, batting, true) || !batting_set(s, version, batting_vsr, true) ||
      !batting_set(s, version, batting_vsl, true) || !batting_set(s, version, batting_talent, true) ||
      !batting_set(s, version, batting_talent_2, false))
    return false;
  if (!s.transfer_uint8(&batting_misc.bunt, 0, true) || !s.transfer_uint8(&batting_misc.bunt_for_hit, 0, true) ||
      !s.transfer_uint8(&batting_misc.gb_hitter_type, 0, false) ||
      !s.transfer_uint8(&batting_misc.fb_hitter_type, 0, false))
    return false;
  if (!pitching_set(s, pitching) || !pitching_set(s, pitching_vsr) || !pitching_set(s, pitching_vsl) ||
      !pitching_set(s, pitching_talent))
    return false;
  if (!s.transfer_int16(&pitching_talent_2.stuff, 0, true) ||
      !s.transfer_uint8(&pitching_talent_2.control, 0, true) ||
      !s.transfer_uint8(&pitching_talent_2.movement, 0, true))
    return false;
  if (!pitch_set(s, pitches) || !pitch_set(s, pitches_talent) || !pitch_set(s, pitches_talent_2))
    return false;
  PITCHING_MISC_RATINGS& m = pitching_misc;
  if (!s.transfer_uint8(&m.velocity, 0, true) || !s.transfer_uint8(&m.stamina, 0, true) ||
      !s.transfer_uint8(&m.ground_fly, 0, true) || !s.transfer_uint8(&m.hold, 0, true) ||
      !s.transfer_uint8(&m.arm_slot, 3, false))
    return false;
  FIELDING_RATINGS& f = fielding;
  for (uint8* rating : {&f.infield_range, &f.infield_arm, &f.turn_double_play, &f.outfield_range,
                        &f.outfield_arm, &f.catcher_arm, &f.catcher_ability, &f.infield_error,
                        &f.outfield_error})
    if (!s.transfer_uint8(rating, 0, true))
      return false;
  for (uint8& experience : fielding_experience)
    if (!s.transfer_uint8(&experience, 0, false))
      return false;
  if (!s.transfer_uint8(&running.speed, 0, true) || !s.transfer_uint8(&running.stealing, 0, true) ||
      !s.transfer_uint8(&running.baserunning, 0, true))
    return false;
  SPLIT_RATIOS& r = split_ratios;
  for (double* ratio : {&r.contact, &r.gap, &r.power, &r.babip, &r.strikeouts, &r.eye, &r.stuff, &r.movement,
                        &r.control})
    if (!s.transfer_double(ratio, 1.0))
      return false;
  if (!s.transfer_double(&triples_share, 0.0))
    return false;
  if (version >= PLAYER_V_PITCHER_BABIP && !s.transfer_uint8(&pitching_ratings_babip, 0, false))
    return false;
  return true;
}

// ---- plain strategy form of team files

namespace {
bool plain_byte(DATA_DEVICE* device, bool writing, uint8& value)
{
  return writing ? device->put_8bit(value) : device->get_8bit(value);
}

bool plain_flag(DATA_DEVICE* device, bool writing, bool& value)
{
  uint8 b = value ? 1 : 0;
  if (!plain_byte(device, writing, b))
    return false;
  if (!writing)
    value = b != 0;
  return true;
}

// Runs the plain field list; reading applies the team-file version rules
// (they only apply while a card-mode game is open).
bool transfer_plain_strategy(PLAYER_STRATEGY_STRUCT& st, DATA_DEVICE* device, bool writing, int32 version)
{
  bool card = !writing && database_app_services.card_mode_game_open;
  bool ok = writing ? device->put_32bit(st.team_id) : device->get_32bit(st.team_id);
  auto b = [&](uint8& v) { ok = ok && plain_byte(device, writing, v); };
  auto f = [&](bool& v) { ok = ok && plain_flag(device, writing, v); };
  f(st.strategy_override_team);
  b(st.strategy_stealing);
  b(st.strategy_running);
  b(st.strategy_bunt_for_hit);
  b(st.strategy_sac_bunt);
  b(st.strategy_hit_run);
  b(st.strategy_hook_start);
  b(st.strategy_hook_relief);
  b(st.strategy_pitch_count);
  b(st.strategy_pitch_around);
  f(st.strategy_flag_31);
  f(st.strategy_never_pinch_hit);
  if (!writing && player_strategy_card_import) {
    uint8 dropped = 0;  // the importing team's bench days do not carry over
    b(dropped);
  } else {
    b(st.strategy_bench_days);
  }
  b(st.strategy_position);
  f(st.strategy_locked);
  b(st.strategy_staff_role);
  b(st.strategy_opener_role);
  b(st.strategy_role_extra);
  b(st.strategy_dtd_sit_min);
  f(st.strategy_dtd_allow_ph);
  f(st.strategy_two_way);
  b(st.strategy_batters_faced);
  b(st.strategy_lineup_vs_lhp);
  b(st.strategy_lineup_vs_rhp);
  if (!card || version >= TEAM_STRATEGY_V_FATIGUE) {
    b(st.strategy_bench_fatigue);
    b(st.strategy_sp_bench_fatigue);
    if (card && version < TEAM_STRATEGY_V_RP_FATIGUE)
      st.strategy_rp_bench_fatigue = st.strategy_sp_bench_fatigue;
    else
      b(st.strategy_rp_bench_fatigue);
    b(st.strategy_ph_min_inning);
    b(st.strategy_ph_for_player);
  }
  if (!card || version >= TEAM_STRATEGY_V_DEFENCE) {
    b(st.strategy_ph_platoon);
    f(st.strategy_def_sub_if_tired);
    f(st.strategy_tired_hook);
    f(st.strategy_save_for_leverage);
    b(st.strategy_intentional_walk);
    b(st.strategy_hold_runner);
    b(st.strategy_infield_in);
    b(st.strategy_infield_shift);
    b(st.strategy_outfield_shift);
    b(st.strategy_guard_lines);
    b(st.strategy_reserved_27);
    b(st.strategy_outfield_depth);
  }
  if (card && version < TEAM_STRATEGY_V_RP_FATIGUE)
    return ok;
  b(st.strategy_def_sub_remove_inning);
  b(st.strategy_def_sub_insert_inning);
  f(st.strategy_skip_dh);
  if (!ok)
    device->set_error(true);
  return ok;
}
}  // namespace

bool PLAYER_STRATEGY_STRUCT::put_plain(DATA_DEVICE* device)
{
  return transfer_plain_strategy(*this, device, true, 0);
}

bool PLAYER_STRATEGY_STRUCT::get_plain(DATA_DEVICE* device, int32 team_file_version)
{
  return transfer_plain_strategy(*this, device, false, team_file_version);
}
