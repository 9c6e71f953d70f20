// Stored forms of the player's small records.
#include "player_subrecords.h"

#include "database_save_io.h"

#include "database_app_services.h"
#include "packed_fields.h"
#include "player_versions.h"
#include "record_transfer.h"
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
  if (version >= PLAYER_V_STRATEGY_FATIGUE)
    n += 2;
  if (version >= PLAYER_V_STRATEGY_RP_FATIGUE)
    n += 1;
  if (version >= PLAYER_V_STRATEGY_PINCH_HIT)
    n += 2;
  if (version >= PLAYER_V_STRATEGY_HOOKS)
    n += 3;
  if (version >= PLAYER_V_STRATEGY_DEFENCE)
    n += 7;
  if (version >= PLAYER_V_STRATEGY_DEPTH)
    n += 2;
  if (version >= PLAYER_V_STRATEGY_DEF_SUB)
    n += 2;
  if (version >= PLAYER_V_STRATEGY_SKIP_DH)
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
  if (ok && version >= PLAYER_V_STRATEGY_FATIGUE)
    ok = stream_byte(s, r.strategy_bench_fatigue) && stream_byte(s, r.strategy_sp_bench_fatigue);
  if (ok && version >= PLAYER_V_STRATEGY_RP_FATIGUE)
    ok = stream_byte(s, r.strategy_rp_bench_fatigue);
  if (ok && version >= PLAYER_V_STRATEGY_PINCH_HIT)
    ok = stream_byte(s, r.strategy_ph_min_inning) && stream_byte(s, r.strategy_ph_for_player);
  if (ok && version >= PLAYER_V_STRATEGY_HOOKS)
    ok = s.transfer_bool(&r.strategy_def_sub_if_tired) && s.transfer_bool(&r.strategy_tired_hook) &&
         s.transfer_bool(&r.strategy_save_for_leverage);
  if (ok && version >= PLAYER_V_STRATEGY_DEFENCE)
    ok = stream_byte(s, r.strategy_intentional_walk) && stream_byte(s, r.strategy_hold_runner) &&
         stream_byte(s, r.strategy_infield_in) && stream_byte(s, r.strategy_infield_shift) &&
         stream_byte(s, r.strategy_outfield_shift) && stream_byte(s, r.strategy_guard_lines) &&
         stream_byte(s, r.strategy_reserved_27);
  if (ok && version >= PLAYER_V_STRATEGY_DEPTH)
    ok = stream_byte(s, r.strategy_outfield_depth) && stream_byte(s, r.strategy_ph_platoon);
  if (ok && version >= PLAYER_V_STRATEGY_DEF_SUB)
    ok = stream_byte(s, r.strategy_def_sub_remove_inning) &&
         stream_byte(s, r.strategy_def_sub_insert_inning);
  if (ok && version >= PLAYER_V_STRATEGY_SKIP_DH)
    ok = s.transfer_bool(&r.strategy_skip_dh);
  return ok;
}

// The plain form of files older than PLAYER_V_PACKED_STRATEGY.
bool read_old_strategy(PLAYER_STRATEGY_STRUCT& r, DATA_DEVICE* device, int32 version)
{
  RECORD_FIELDS io(device, false);
  const int old_gap = version < PLAYER_V_STRATEGY_NO_GAPS ? 2 : 0;
  io.i32(r.team_id);
  io.u8(r.strategy_override_team).u8(r.strategy_stealing).u8(r.strategy_running);
  io.u8(r.strategy_bunt_for_hit).u8(r.strategy_sac_bunt).u8(r.strategy_hit_run);
  io.u8(r.strategy_hook_start).u8(r.strategy_hook_relief).u8(r.strategy_pitch_count);
  io.skip(version < PLAYER_V_STRATEGY_NO_GAPS ? 1 : 0).u8(r.strategy_pitch_around).skip(old_gap);
  io.u8(r.strategy_flag_31).u8(r.strategy_never_pinch_hit).skip(old_gap);
  io.u8(r.strategy_bench_days).u8(r.strategy_position).u8(r.strategy_locked);
  io.u8(r.strategy_staff_role).u8(r.strategy_opener_role).u8(r.strategy_role_extra).skip(old_gap);
  if (version < PLAYER_V_STRATEGY_DTD_SIT)
    return io.ok();
  io.u8(r.strategy_dtd_sit_min);
  if (version < PLAYER_V_STRATEGY_DTD_PH)
    return io.ok();
  io.u8(r.strategy_dtd_allow_ph);
  if (version < PLAYER_V_STRATEGY_NO_GAPS)
    return io.ok();
  io.u8(r.strategy_two_way);
  if (version < PLAYER_V_STRATEGY_LINEUPS)
    return io.ok();
  io.u8(r.strategy_batters_faced).u8(r.strategy_lineup_vs_lhp).u8(r.strategy_lineup_vs_rhp);
  return io.ok();
}

}  // namespace

namespace {

bool transfer_strategy(PLAYER_STRATEGY_STRUCT& r, DATA_DEVICE* device, bool writing, int32 version)
{
  if (!writing && version < PLAYER_V_PACKED_STRATEGY)
    return read_old_strategy(r, device, version);
  RECORD_FIELDS io(device, writing);
  if (!io.i32(r.team_id).ok())
    return false;
  const bool ok = transfer_packed_record(device, writing, PLAYER_STRATEGY_STRUCT::packed_field_count(version),
                                         [&r, version](VARO_BITFIELD_STREAM& s) {
                                           return transfer_strategy_fields(r, s, version);
                                         });
  // Before the split one fatigue limit served starters and relievers alike.
  if (ok && !writing && version < PLAYER_V_STRATEGY_RP_FATIGUE && version >= PLAYER_V_STRATEGY_FATIGUE)
    r.strategy_rp_bench_fatigue = r.strategy_sp_bench_fatigue;
  return ok;
}

}  // namespace

RECORD_IO_AT_VERSION(PLAYER_STRATEGY_STRUCT, transfer_strategy, players_current_file_version, PLAYER_SUBRECORDS_VERSION)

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
    if (version >= PLAYER_V_PITCHING_VALUES)
      io.i16(*pitching_value[season]).i16(*pitching_mod[season]);
  }
  if (version >= PLAYER_V_OVERALL_VALUES)
    io.i16(v.overall_value).i16(v.talent_value).i16(v.career_value);
  return io.ok();
}

}  // namespace

RECORD_IO_AT_VERSION(PLAYER_VALUE, transfer_value, players_current_file_version, PLAYER_SUBRECORDS_VERSION)

// ---- PLAYER_VALUE_CACHE_ITEM

namespace {

bool transfer_cache_item(PLAYER_VALUE_CACHE_ITEM& r, DATA_DEVICE* device, bool writing, int32 version)
{
  RECORD_FIELDS io(device, writing);
  io.date(r.date).i32(r.coach_id);
  return io.ok() && transfer_value(r.value, device, writing, version);
}

}  // namespace

RECORD_IO_AT_VERSION(PLAYER_VALUE_CACHE_ITEM, transfer_cache_item,
                     players_current_file_version, PLAYER_SUBRECORDS_VERSION)

// ---- PLAYER_SALARY_HISTORY

namespace {

// The old forms are only read: writing is always at the current version.
bool transfer_salary(PLAYER_SALARY_HISTORY& r, DATA_DEVICE* device, bool writing, int32 version)
{
  RECORD_FIELDS io(device, writing);
  io.i32(r.team_id).i32(r.salary);
  if (version < PLAYER_V_PACKED_STRATEGY)
    io.wide_i32(r.year);
  else
    io.i16(r.year);
  if (version < PLAYER_V_SALARY_UNIFORM) {
    r.uniform = 255;
  } else {
    io.u8(r.uniform);
    // The first version with the number wrote 0 for one it did not know.
    if (!writing && io.ok() && version == PLAYER_V_SALARY_UNIFORM && r.uniform == 0)
      r.uniform = 255;
  }
  return io.ok();
}

}  // namespace

RECORD_IO_AT_VERSION(PLAYER_SALARY_HISTORY, transfer_salary, players_current_file_version, PLAYER_SUBRECORDS_VERSION)

// ---- PLAYER_INJURY

namespace {

bool transfer_injury(PLAYER_INJURY& r, DATA_DEVICE* device, bool writing, int32 version)
{
  RECORD_FIELDS io(device, writing);
  io.i32(r.injury_id).u8(r.setbacks).u8(r.side).u8(r.recovery_unclear).u8(r.surgery);
  io.i32(r.length).i32(r.days_left).i16(r.dtd_effect).u8(r.day_to_day).u8(r.pending);
  io.date(r.date);
  if (version >= PLAYER_V_INJURY_TEXT)
    io.text(r.text);
  if (version >= PLAYER_V_INJURY_CAREER_ENDED)
    io.i32(r.career_ended);
  return io.ok();
}

}  // namespace

RECORD_IO_AT_VERSION(PLAYER_INJURY, transfer_injury, players_current_file_version, PLAYER_SUBRECORDS_VERSION)

// ---- PLAYER_GAME_ACHIEVEMENT

namespace {

// The old forms are only read: writing is always at the current version.
bool transfer_achievement(PLAYER_GAME_ACHIEVEMENT& r, DATA_DEVICE* device, bool writing, int32 version)
{
  RECORD_FIELDS io(device, writing);
  if (version < PLAYER_V_PACKED_STRATEGY)
    io.wide_i32(r.kind);
  else
    io.u8(r.kind);
  io.i32(r.league_id).text(r.text);
  if (!io.ok())
    return false;
  // Older texts began with a title and ": "; the description keeps the space.
  if (!writing && version < PLAYER_V_PACKED_STRATEGY) {
    const int colon = r.text.find(": ");
    if (colon >= 0) {
      RUFT_STRING rest(r.text.get_text_from(static_cast<unsigned>(colon + 1)));
      r.text = rest;
    }
  }
  return true;
}

}  // namespace

RECORD_IO_AT_VERSION(PLAYER_GAME_ACHIEVEMENT, transfer_achievement,
                     players_current_file_version, PLAYER_SUBRECORDS_VERSION)

// ---- PLAYER_AWARD

namespace {

bool transfer_award(PLAYER_AWARD& r, DATA_DEVICE* device, bool writing, int32 version)
{
  RECORD_FIELDS io(device, writing);
  io.i32(r.league_id).i32(r.team_id).i16(r.season).u8(r.sub_league_id).u8(r.award_id);
  io.i16(r.year).u8(r.day).u8(r.month).u8(r.position);
  if (version >= PLAYER_AWARD_V_FINISH)
    io.u8(r.finish);
  else
    r.finish = 1;  // older awards were all won
  return io.ok();
}

}  // namespace

RECORD_IO_AT_VERSION(PLAYER_AWARD, transfer_award, player_award_current_version, PLAYER_AWARD_VERSION)

// ---- PLAYER_LEAGUE_LEADER

namespace {

void transfer_leader(PLAYER_LEAGUE_LEADER& r, RECORD_FIELDS& f)
{
  f.i32(r.league_id).u8(r.sub_league_id).u8(r.category).i16(r.year).u8(r.place).f64(r.amount);
}

}  // namespace

RECORD_IO_FROM_FIELDS(PLAYER_LEAGUE_LEADER, transfer_leader)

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
