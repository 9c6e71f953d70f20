// Stored forms of the player's small records.
#include "player_subrecords.h"
#include "database_save_io.h"

#include "database_app_services.h"
#include "packed_fields.h"
#include "file_versions.h"

int32 player_award_current_version = PLAYER_AWARD_VERSION;
bool strategy_dtd_allow_ph_user_default = true;

namespace {

bool stream_byte(VARO_BITFIELD_STREAM& s, uint8& value) { return s.transfer_uint8(&value, 0, false); }

}  // namespace

// ---- PLAYER_STRATEGY_STRUCT

PLAYER_STRATEGY_STRUCT::PLAYER_STRATEGY_STRUCT()
{
  if (database_app_services.card_mode_game_open)
    strategy_dtd_allow_ph = strategy_dtd_allow_ph_user_default;
}

int32 PLAYER_STRATEGY_STRUCT::packed_field_count(int32 version)
{
  int32 n = 24;
  if (version >= 115)
    n += 2;
  if (version >= 123)
    n += 1;
  if (version >= 116)
    n += 2;
  if (version >= 119)
    n += 3;
  if (version >= 120)
    n += 7;
  if (version >= 122)
    n += 2;
  if (version >= 124)
    n += 2;
  if (version >= 130)
    n += 1;
  return n;
}

namespace {

bool transfer_strategy_fields(PLAYER_STRATEGY_STRUCT& r, VARO_BITFIELD_STREAM& s, int32 version)
{
  bool ok = s.transfer_bool(&r.strategy_override_team) && stream_byte(s, r.strategy_stealing) &&
            stream_byte(s, r.strategy_running) && stream_byte(s, r.strategy_bunt_for_hit) &&
            stream_byte(s, r.strategy_sac_bunt) && stream_byte(s, r.strategy_hit_run) &&
            stream_byte(s, r.strategy_hook_start) && stream_byte(s, r.strategy_hook_relief) &&
            stream_byte(s, r.strategy_pitch_count) && stream_byte(s, r.strategy_pitch_around) &&
            s.transfer_bool(&r.strategy_flag_31) && s.transfer_bool(&r.strategy_never_pinch_hit) &&
            stream_byte(s, r.strategy_bench_days) && stream_byte(s, r.strategy_position) &&
            s.transfer_bool(&r.strategy_locked) && stream_byte(s, r.strategy_staff_role) &&
            stream_byte(s, r.strategy_opener_role) && stream_byte(s, r.strategy_role_extra) &&
            stream_byte(s, r.strategy_dtd_sit_min) && s.transfer_bool(&r.strategy_dtd_allow_ph) &&
            s.transfer_bool(&r.strategy_two_way) && stream_byte(s, r.strategy_batters_faced) &&
            stream_byte(s, r.strategy_lineup_vs_lhp) && stream_byte(s, r.strategy_lineup_vs_rhp);
  if (ok && version >= 115)
    ok = stream_byte(s, r.strategy_bench_fatigue) && stream_byte(s, r.strategy_sp_bench_fatigue);
  if (ok && version >= 123)
    ok = stream_byte(s, r.strategy_rp_bench_fatigue);
  if (ok && version >= 116)
    ok = stream_byte(s, r.strategy_ph_min_inning) && stream_byte(s, r.strategy_ph_for_player);
  if (ok && version >= 119)
    ok = s.transfer_bool(&r.strategy_def_sub_if_tired) && s.transfer_bool(&r.strategy_tired_hook) &&
         s.transfer_bool(&r.strategy_save_for_leverage);
  if (ok && version >= 120)
    ok = stream_byte(s, r.strategy_intentional_walk) && stream_byte(s, r.strategy_hold_runner) &&
         stream_byte(s, r.strategy_infield_in) && stream_byte(s, r.strategy_infield_shift) &&
         stream_byte(s, r.strategy_outfield_shift) && stream_byte(s, r.strategy_guard_lines) &&
         stream_byte(s, r.strategy_reserved_27);
  if (ok && version >= 122)
    ok = stream_byte(s, r.strategy_outfield_depth) && stream_byte(s, r.strategy_ph_platoon);
  if (ok && version >= 124)
    ok = stream_byte(s, r.strategy_def_sub_remove_inning) &&
         stream_byte(s, r.strategy_def_sub_insert_inning);
  if (ok && version >= 130)
    ok = s.transfer_bool(&r.strategy_skip_dh);
  return ok;
}

// The plain form of files older than 110.
bool read_old_strategy(PLAYER_STRATEGY_STRUCT& r, DATA_DEVICE* device, int32 version)
{
  RECORD_FIELDS io(device, false);
  const int old_gap = version <= 80 ? 2 : 0;
  io.i32(r.team_id);
  io.u8(r.strategy_override_team).u8(r.strategy_stealing).u8(r.strategy_running);
  io.u8(r.strategy_bunt_for_hit).u8(r.strategy_sac_bunt).u8(r.strategy_hit_run);
  io.u8(r.strategy_hook_start).u8(r.strategy_hook_relief).u8(r.strategy_pitch_count);
  io.skip(version <= 80 ? 1 : 0).u8(r.strategy_pitch_around).skip(old_gap);
  io.u8(r.strategy_flag_31).u8(r.strategy_never_pinch_hit).skip(old_gap);
  io.u8(r.strategy_bench_days).u8(r.strategy_position).u8(r.strategy_locked);
  io.u8(r.strategy_staff_role).u8(r.strategy_opener_role).u8(r.strategy_role_extra).skip(old_gap);
  if (version < 72)
    return io.ok();
  io.u8(r.strategy_dtd_sit_min);
  if (version < 73)
    return io.ok();
  io.u8(r.strategy_dtd_allow_ph);
  if (version < 81)
    return io.ok();
  io.u8(r.strategy_two_way);
  if (version < 100)
    return io.ok();
  io.u8(r.strategy_batters_faced).u8(r.strategy_lineup_vs_lhp).u8(r.strategy_lineup_vs_rhp);
  return io.ok();
}

}  // namespace

bool PLAYER_STRATEGY_STRUCT::read_version(DATA_DEVICE* device, int32 version)
{
  if (version < 110)
    return read_old_strategy(*this, device, version);
  if (!device->get_32bit(team_id))
    return false;
  const bool ok = transfer_packed_record(device, false, packed_field_count(version),
                                         [this, version](VARO_BITFIELD_STREAM& s) {
                                           return transfer_strategy_fields(*this, s, version);
                                         });
  // Before 123 one fatigue limit served starters and relievers alike.
  if (ok && version < 123 && version >= 115)
    strategy_rp_bench_fatigue = strategy_sp_bench_fatigue;
  return ok;
}

bool PLAYER_STRATEGY_STRUCT::get_from_data_device(DATA_DEVICE* device)
{
  return read_version(device, players_current_file_version);
}

bool PLAYER_STRATEGY_STRUCT::put_to_data_device(DATA_DEVICE* device)
{
  const int32 version = PLAYER_SUBRECORDS_VERSION;
  if (!device->put_32bit(team_id))
    return false;
  return transfer_packed_record(device, true, packed_field_count(version),
                                [this, version](VARO_BITFIELD_STREAM& s) {
                                  return transfer_strategy_fields(*this, s, version);
                                });
}

// ---- PLAYER_VALUE

namespace {

bool transfer_value(PLAYER_VALUE& v, DATA_DEVICE* device, bool writing, int32 version)
{
  RECORD_FIELDS io(device, writing);
  io.i32(v.team_id);
  io.i16(v.offensive_value).i16(v.offensive_value_talent).i16(v.offensive_value_vsl);
  io.i16(v.offensive_value_vsr).i16(v.pitching_value).i16(v.pitching_value_talent);
  io.i16(v.pitching_value_vsl).i16(v.pitching_value_vsr);
  for (int16& d : v.defensive_value)
    io.i16(d);
  for (int16& d : v.defensive_value_talent)
    io.i16(d);
  io.i16(v.leadoff_value_vsl).i16(v.leadoff_value_vsr).i16(v.running_value);
  io.i16(v.stealing_value).i16(v.relief_value).i16(v.relief_value_talent);
  io.i16(v.starter_value).i16(v.ratings_value);
  int16* stats_value[3] = {&v.stats_value_0, &v.stats_value_1, &v.stats_value_2};
  int16* stats_mod[3] = {&v.stats_mod_0, &v.stats_mod_1, &v.stats_mod_2};
  int16* pitching_value[3] = {&v.pitching_stats_value_0, &v.pitching_stats_value_1,
                              &v.pitching_stats_value_2};
  int16* pitching_mod[3] = {&v.pitching_stats_mod_0, &v.pitching_stats_mod_1,
                            &v.pitching_stats_mod_2};
  for (int season = 0; season < 3; ++season) {
    io.i16(*stats_value[season]).i16(*stats_mod[season]);
    // Pitching statistics values came with version 79.
    if (version >= 79)
      io.i16(*pitching_value[season]).i16(*pitching_mod[season]);
  }
  if (version >= 82)
    io.i16(v.overall_value).i16(v.talent_value).i16(v.career_value);
  return io.ok();
}

}  // namespace

bool PLAYER_VALUE::read_version(DATA_DEVICE* device, int32 version)
{
  return transfer_value(*this, device, false, version);
}

bool PLAYER_VALUE::get_from_data_device(DATA_DEVICE* device)
{
  return read_version(device, players_current_file_version);
}

bool PLAYER_VALUE::put_to_data_device(DATA_DEVICE* device)
{
  return transfer_value(*this, device, true, PLAYER_SUBRECORDS_VERSION);
}

// ---- PLAYER_VALUE_CACHE_ITEM

bool PLAYER_VALUE_CACHE_ITEM::read_version(DATA_DEVICE* device, int32 version)
{
  RECORD_FIELDS io(device, false);
  io.date(date).i32(coach_id);
  return io.ok() && value.read_version(device, version);
}

bool PLAYER_VALUE_CACHE_ITEM::get_from_data_device(DATA_DEVICE* device)
{
  return read_version(device, players_current_file_version);
}

bool PLAYER_VALUE_CACHE_ITEM::put_to_data_device(DATA_DEVICE* device)
{
  RECORD_FIELDS io(device, true);
  io.date(date).i32(coach_id);
  return io.ok() && value.put_to_data_device(device);
}

// ---- PLAYER_SALARY_HISTORY

bool PLAYER_SALARY_HISTORY::read_version(DATA_DEVICE* device, int32 version)
{
  RECORD_FIELDS io(device, false);
  io.i32(team_id).i32(salary);
  if (version < 110)
    io.wide_i32(year);
  else
    io.i16(year);
  if (version < 70) {
    uniform = 255;
  } else {
    io.u8(uniform);
    // Version 70 wrote 0 for a number it did not know.
    if (io.ok() && version == 70 && uniform == 0)
      uniform = 255;
  }
  return io.ok();
}

bool PLAYER_SALARY_HISTORY::get_from_data_device(DATA_DEVICE* device)
{
  return read_version(device, players_current_file_version);
}

bool PLAYER_SALARY_HISTORY::put_to_data_device(DATA_DEVICE* device)
{
  RECORD_FIELDS io(device, true);
  io.i32(team_id).i32(salary).i16(year).u8(uniform);
  return io.ok();
}

// ---- PLAYER_INJURY

namespace {

bool transfer_injury(PLAYER_INJURY& r, DATA_DEVICE* device, bool writing, int32 version)
{
  RECORD_FIELDS io(device, writing);
  io.i32(r.injury_id).u8(r.setbacks).u8(r.side).u8(r.recovery_unclear).u8(r.surgery);
  io.i32(r.length).i32(r.days_left).i16(r.dtd_effect).u8(r.day_to_day).u8(r.pending);
  io.date(r.date);
  if (version >= 67)
    io.text(r.text);
  if (version >= 68)
    io.i32(r.career_ended);
  return io.ok();
}

}  // namespace

bool PLAYER_INJURY::read_version(DATA_DEVICE* device, int32 version)
{
  return transfer_injury(*this, device, false, version);
}

bool PLAYER_INJURY::get_from_data_device(DATA_DEVICE* device)
{
  return read_version(device, players_current_file_version);
}

bool PLAYER_INJURY::put_to_data_device(DATA_DEVICE* device)
{
  return transfer_injury(*this, device, true, PLAYER_SUBRECORDS_VERSION);
}

// ---- PLAYER_GAME_ACHIEVEMENT

bool PLAYER_GAME_ACHIEVEMENT::read_version(DATA_DEVICE* device, int32 version)
{
  RECORD_FIELDS io(device, false);
  if (version < 110)
    io.wide_i32(kind);
  else
    io.u8(kind);
  io.i32(league_id).text(text);
  if (!io.ok())
    return false;
  // Older texts began with a title and ": "; the description keeps the space.
  if (version <= 109) {
    const int colon = text.find(": ");
    if (colon >= 0) {
      RUFT_STRING rest(text.get_text_from(static_cast<unsigned>(colon + 1)));
      text = rest;
    }
  }
  return true;
}

bool PLAYER_GAME_ACHIEVEMENT::get_from_data_device(DATA_DEVICE* device)
{
  return read_version(device, players_current_file_version);
}

bool PLAYER_GAME_ACHIEVEMENT::put_to_data_device(DATA_DEVICE* device)
{
  RECORD_FIELDS io(device, true);
  io.u8(kind).i32(league_id).text(text);
  return io.ok();
}

// ---- PLAYER_AWARD

namespace {

bool transfer_award(PLAYER_AWARD& r, DATA_DEVICE* device, bool writing, int32 version)
{
  RECORD_FIELDS io(device, writing);
  io.i32(r.league_id).i32(r.team_id).i16(r.season).u8(r.sub_league_id).u8(r.award_id);
  io.i16(r.year).u8(r.day).u8(r.month).u8(r.position);
  if (version >= 3)
    io.u8(r.finish);
  else
    r.finish = 1;  // older awards were all won
  return io.ok();
}

}  // namespace

bool PLAYER_AWARD::read_version(DATA_DEVICE* device, int32 award_version)
{
  return transfer_award(*this, device, false, award_version);
}

bool PLAYER_AWARD::get_from_data_device(DATA_DEVICE* device)
{
  return read_version(device, player_award_current_version);
}

bool PLAYER_AWARD::put_to_data_device(DATA_DEVICE* device)
{
  return transfer_award(*this, device, true, PLAYER_AWARD_VERSION);
}

// ---- PLAYER_LEAGUE_LEADER

namespace {

bool transfer_leader(PLAYER_LEAGUE_LEADER& r, DATA_DEVICE* device, bool writing)
{
  RECORD_FIELDS io(device, writing);
  io.i32(r.league_id).u8(r.sub_league_id).u8(r.category).i16(r.year).u8(r.place).f64(r.amount);
  return io.ok();
}

}  // namespace

bool PLAYER_LEAGUE_LEADER::get_from_data_device(DATA_DEVICE* device)
{
  return transfer_leader(*this, device, false);
}

bool PLAYER_LEAGUE_LEADER::put_to_data_device(DATA_DEVICE* device)
{
  return transfer_leader(*this, device, true);
}

// ---- Rating sets

int16& PITCH_RATINGS::get_pitch(int code)
{
  switch (code) {
    case PITCH_SLIDER: return slider;
    case PITCH_CURVEBALL: return curveball;
    case PITCH_SCREWBALL: return screwball;
    case PITCH_FORKBALL: return forkball;
    case PITCH_CHANGEUP: return changeup;
    case PITCH_SINKER: return sinker;
    case PITCH_SPLITTER: return splitter;
    case PITCH_KNUCKLEBALL: return knuckleball;
    case PITCH_CUTTER: return cutter;
    case PITCH_CIRCLECHANGE: return circlechange;
    case PITCH_KNUCKLECURVE: return knucklecurve;
    default: return fastball;
  }
}

void PLAYER_RATINGS::fill_second_talent()
{
  BATTING_RATINGS& b = batting_talent_2;
  const BATTING_RATINGS& bt = batting_talent;
  if (b.gap == 0) b.gap = bt.gap;
  if (b.eye == 0) b.eye = bt.eye;
  if (b.strikeouts == 0) b.strikeouts = bt.strikeouts;
  if (b.babip == 0) b.babip = bt.babip;
  if (b.contact == 0) b.contact = bt.contact;
  if (b.power == 0) b.power = bt.power;
  PITCHING_RATINGS& p = pitching_talent_2;
  const PITCHING_RATINGS& pt = pitching_talent;
  if (p.stuff == 0) p.stuff = pt.stuff;
  if (p.control == 0) p.control = pt.control;
  if (p.movement == 0) p.movement = pt.movement;
}
