// The saved form of a game in progress: two team blocks (roster, defence,
// batting order, in-game state of each rostered player), then the game
// block. One transfer routine reads and writes every version.
#include <cmath>
#include <string>
#include <type_traits>

#include "database.h"
#include "database_save_io.h"
#include "game.h"
#include "player.h"
#include "scheduled_game.h"
#include "team.h"
#include "stats_context.h"
#include "trace_log.h"

namespace {

int32 id_of(const PLAYER* player) { return player ? player->id : 0; }

// An item that older files hold as an int32 (low bits kept on reading).
template <typename T>
void byte_or_i32(RECORD_FIELDS& f, T& value, bool wide)
{
  if (wide)
    f.i32(value);
  else
    f.u8(value);
}

template <typename T>
void short_or_i32(RECORD_FIELDS& f, T& value, bool wide)
{
  if (wide)
    f.i32(value);
  else
    f.i16(value);
}

}  // namespace

bool GAME::get_from_data_device(DATA_DEVICE* device) { return read_version(device, read_version_number); }

bool GAME::put_to_data_device(DATA_DEVICE* device) { return write_version(device, GAME_RECORD_VERSION); }

bool GAME::read_version(DATA_DEVICE* device, int32 version)
{
  if (!device || version < GAME_RECORD_VERSION_MIN || version > GAME_RECORD_VERSION) {
    log_trace("GAME::get_from_data_device", "Unknown game record version ", std::to_string(version).c_str());
    return false;
  }
  clear_for_read();
  io_device = device;
  RECORD_FIELDS fields(device, false);
  const bool ok = transfer(fields, version) && fields.ok();
  if (ok)
    clamp_indexes();
  if (!ok)
    log_trace("GAME::get_from_data_device", "Could not read the game in progress");
  return ok;
}

bool GAME::write_version(DATA_DEVICE* device, int32 version)
{
  if (!device || version < GAME_RECORD_VERSION_MIN || version > GAME_RECORD_VERSION)
    return false;
  io_device = device;
  RECORD_FIELDS fields(device, true);
  return transfer(fields, version) && fields.ok();
}

// Values that serve as indexes are kept in their ranges, whatever the file held.
void GAME::clamp_indexes()
{
  auto clamp = [](auto& value, int low, int high) {
    if (value < low)
      value = static_cast<std::remove_reference_t<decltype(value)>>(low);
    if (value > high)
      value = static_cast<std::remove_reference_t<decltype(value)>>(high);
  };
  clamp(batting_team, 0, 1);
  clamp(fielding_team, 0, 1);
  clamp(infield_alignment, 0, 17);
  clamp(outfield_alignment, 0, 6);
  for (int t = 0; t < 2; ++t) {
    clamp(batting_order_slot[t], 0, 8);
    clamp(pitcher_batting_slot[t], -1, 8);
    for (GAME_LINEUP_SLOT& slot : sides[t].batting_order)
      clamp(slot.position, 0, 12);
  }
  for (int i = 0; i < player_states.count; ++i)
    clamp(static_cast<GAME_PLAYER_STATE*>(player_states.get(i))->game_position, 0, 12);
}

void GAME::clear_for_read()
{
  for (GAME_SIDE& side : sides)
    side.game_roster.remove_all();
  for (int i = 0; i < player_states.count; ++i)
    delete static_cast<GAME_PLAYER_STATE*>(player_states.get(i));
  player_states.remove_all();
  for (int t = 0; t < 2; ++t) {
    pitchers_used[t].remove_all();
    for (PTRARRAY& list : slot_history[t])
      list.remove_all();
  }
  scoring_runners.remove_all();
  tracked_runners.remove_all();
  for (int i = 0; i < game_texts.count; ++i)
    delete static_cast<RUFT_STRING*>(game_texts.get(i));
  game_texts.remove_all();
  pitches.this_pa.records.clear();
  pitches.previous_pa.records.clear();
  pitches.has_current = false;
  pitches.has_last = false;
}

void GAME::transfer_player_link(RECORD_FIELDS& f, PLAYER*& link, bool keep_unknown)
{
  int32 id = id_of(link);
  f.i32(id);
  if (f.is_writing() || !f.ok())
    return;
  PLAYER* player = lookup_player(id);
  if (player || !keep_unknown)
    link = player;
}

bool GAME::transfer_player_list(RECORD_FIELDS& f, PTRARRAY& list)
{
  int32 count = list.count;
  f.list_count(count, 4);
  if (f.is_writing()) {
    for (int i = 0; i < list.count; ++i) {
      int32 id = id_of(static_cast<PLAYER*>(list.get(i)));
      f.i32(id);
    }
    return f.ok();
  }
  if (!f.ok() || count < 0)
    return false;
  list.remove_all();
  for (int32 i = 0; i < count && f.ok(); ++i) {
    int32 id = 0;
    f.i32(id);
    if (f.ok())
      if (PLAYER* player = lookup_player(id))
        list.add(player);
  }
  return f.ok();
}

bool GAME::transfer_player_state(RECORD_FIELDS& f, int32 v, GAME_PLAYER_STATE& s)
{
  f.i32(s.player_id);
  if (!f.is_writing() && f.ok()) {
    s.player = lookup_player(s.player_id);
    if (!s.player) {
      log_trace("GAME::get_from_data_device", "In-game block of an unknown player ",
                std::to_string(s.player_id).c_str());
      return false;
    }
  }
  transfer_player_link(f, s.responsible_pitcher);
  f.i32(s.game_team_id_2).i32(s.game_team_id).u8(s.game_position);
  for (int i = 0; i < 10; ++i) {
    f.u8(s.game_bytes_a[i]);
    if (v >= GAME_V_SECOND_GAME_BYTES)
      f.u8(s.game_bytes_b[i]);
  }
  for (GAME_PLAYER_EVENT& event : s.events)
    f.i16(event.value_a).u8(event.value_b).u8(event.value_c).i32(event.value_d).u8(event.value_e);
  for (int16& value : s.position_ratings)
    f.i16(value);
  for (int16& value : s.game_values_a)
    f.i16(value);
  for (int16& value : s.game_values_b)
    f.i16(value);
  f.i32(s.game_value_c);
  if (v >= GAME_V_CONDITION_BYTE) {
    f.u8(s.condition_at_start);
  } else {
    double condition = s.condition_at_start;
    f.f64(s.old_double).f64(condition);
    if (!f.is_writing() && f.ok())
      s.condition_at_start = static_cast<uint8>(static_cast<int>(condition));
  }
  f.u8(s.flag_a).u8(s.started_game).u8_array(s.flags_b).u8(s.needs_rest);
  if (v >= GAME_V_CONDITION_NOW) {
    f.u8(s.tired_at_start).u8(s.condition_now);
  } else if (!f.is_writing()) {
    s.tired_at_start = 0;
    s.condition_now = s.condition_at_start;
  }
  f.u8(s.late_inning_entry).u8(s.moved_in_change).u8(s.flag_c);
  f.i16(s.pitch_count).i16(s.pitching_counters[0]).i16(s.pitching_counters[1]).i16(s.energy);
  f.u8(s.inherited_runners).u8(s.inherited_runners_scored).u8_array(s.bytes_c);
  f.u8_array(s.game_flags).u8_array(s.bytes_d).u8(s.plate_appearances);
  f.u8_array(s.leader_ranks).u8(s.value_e).i16(s.value_f).u8_array(s.bytes_g).u8(s.value_h);
  f.i16(s.run_counter).u8(s.value_i);

  int32 marker = s.game_fielding ? GAME_FIELDING_LINE_MARKER : 0;
  f.i32(marker);
  if (f.ok() && marker > 0) {
    if (f.is_writing()) {
      f.record(*s.game_fielding);
    } else {
      // The marker is the line's version, but for the old marker.
      BASIC_FIELDING_STATS* line = s.get_game_fielding(true);
      const int32 version = marker == GAME_FIELDING_OLD_MARKER ? GAME_FIELDING_OLD_VERSION : marker;
      if (version > STATS_FILE_VERSIONS::newest_fielding || !line->read_version(io_device, version))
        return false;
    }
  }
  if (v >= GAME_V_STARTER_LIKE)
    f.u8(s.starter_like);
  if (v >= GAME_V_INNING_ENTERED)
    f.u8(s.inning_entered);
  return f.ok();
}

bool GAME::transfer_side(RECORD_FIELDS& f, int32 v, int team)
{
  GAME_SIDE& side = sides[team];
  // The game roster; unknown ids are skipped, negative ids are the
  // temporary players of a short roster.
  int32 count = side.game_roster.count;
  f.list_count(count, 4);
  if (f.is_writing()) {
    for (int i = 0; i < side.game_roster.count; ++i) {
      int32 id = id_of(static_cast<PLAYER*>(side.game_roster.get(i)));
      f.i32(id);
    }
  } else {
    if (!f.ok() || count < 0)
      return false;
    side.game_roster.remove_all();
    for (int32 i = 0; i < count && f.ok(); ++i) {
      int32 id = 0;
      f.i32(id);
      if (!f.ok())
        break;
      PLAYER* player = nullptr;
      if (id < 0) {
        // Added by add_temporary_player; an id no game can have made fails
        // the read.
        if (add_temporary_player(league, team, 0, id) != 0)
          continue;
        log_trace("GAME::get_from_data_device", "No temporary player for id ", std::to_string(id).c_str());
        return false;
      } else {
        player = lookup_player(id);
      }
      if (player && side.game_roster.index_of(player) < 0)
        side.game_roster.add(player);
    }
  }
  // Defence, batting order, starting pitcher.
  for (PLAYER*& link : side.defense_by_position)
    transfer_player_link(f, link);
  for (GAME_LINEUP_SLOT& slot : side.batting_order)
    f.i32(slot.player_id).u8(slot.position);
  f.i32(side.starting_pitcher_id);
  if (!f.ok())
    return false;
  // One in-game block per rostered player.
  const int roster = side.game_roster.count;
  for (int i = 0; i < roster; ++i) {
    if (f.is_writing()) {
      auto* player = static_cast<PLAYER*>(side.game_roster.get(i));
      GAME_PLAYER_STATE blank;
      GAME_PLAYER_STATE* state = find_player_state(player);
      if (!state) {
        blank.player = player;
        blank.player_id = id_of(player);
        state = &blank;
      }
      if (!transfer_player_state(f, v, *state))
        return false;
    } else {
      auto* state = new GAME_PLAYER_STATE();
      if (!transfer_player_state(f, v, *state)) {
        delete state;
        return false;
      }
      GAME_PLAYER_STATE* existing = find_player_state(state->player);
      if (existing) {
        // A player listed twice keeps the block read last.
        const int index = player_states.index_of(existing);
        delete existing;
        player_states.items[index] = state;
      } else if (!player_states.add(state)) {
        delete state;
        return false;
      }
    }
  }
  return f.ok();
}

bool GAME_PITCHES::transfer(RECORD_FIELDS& f, int32 v)
{
  // A pitch takes at least six one-byte fields and two flags.
  int32 k = this_pa.count() + (has_current ? 1 : 0);
  f.list_count(k, 8);
  if (!f.ok())
    return false;
  if (!f.is_writing() && k < 0)
    return false;
  const bool wide = v < GAME_V_COMPACT;
  for (int32 i = 0; i < k && f.ok(); ++i) {
    PITCH_RECORD record;
    if (f.is_writing())
      record = i < this_pa.count() ? this_pa.records[static_cast<size_t>(i)] : current;
    byte_or_i32(f, record.pitch_type, wide);
    byte_or_i32(f, record.column, wide);
    byte_or_i32(f, record.row, wide);
    byte_or_i32(f, record.offset_x, wide);
    byte_or_i32(f, record.offset_y, wide);
    f.u8(record.speed).u8(record.strike_flag);
    byte_or_i32(f, record.result, wide);
    if (f.is_writing() || !f.ok())
      continue;
    if (wide) {
      // Older files kept speed and movement on other scales.
      record.offset_x = static_cast<uint8>(static_cast<int>((record.offset_x - 20) * 21.5 / 15));
      record.offset_y = static_cast<uint8>(static_cast<int>((30 - record.offset_y) * 33 / 20.0));
    }
    if (has_current)
      this_pa.records.push_back(current);
    current = record;
    has_current = true;
  }
  return f.ok();
}

bool GAME::transfer(RECORD_FIELDS& f, int32 v)
{
  // The two team blocks, visitor first.
  for (int t = 0; t < 2; ++t)
    if (!transfer_side(f, v, t))
      return false;

  // The game block.
  for (int t = 0; t < 2; ++t)
    f.u8(game_settings.human_team[t])
        .u8(game_settings.human_offense[t])
        .u8(game_settings.human_defense[t])
        .u8(game_settings.human_pitching[t])
        .u8(game_settings.human_substitutions[t])
        .u8(game_settings.human_baserunning[t]);
  f.u8(game_settings.designated_hitter).u8(game_settings.simulated).u8(game_settings.pitcher_warmup_rule);
  f.i32(game_settings.park_id);
  f.u8(fresh_start).u8(background_game).u8(credits_done);

  int32 replay_marker = game_replay ? GAME_REPLAY_MARKER : 0;
  f.i32(replay_marker);
  if (!f.ok())
    return false;
  if (replay_marker != 0) {
    if (f.is_writing()) {
      f.record(*game_replay);
    } else {
      if (replay_marker != GAME_REPLAY_MARKER || !GAME_REPLAY::factory) {
        log_trace("GAME::get_from_data_device", "Cannot read the game's replay, marker ",
                  std::to_string(replay_marker).c_str());
        return false;
      }
      delete game_replay;
      game_replay = GAME_REPLAY::factory();
      if (!game_replay)
        return false;
      f.record(*game_replay);
    }
  }

  for (int t = 0; t < 2; ++t) {
    if (!transfer_player_list(f, pitchers_used[t]))
      return false;
    for (PTRARRAY& list : slot_history[t])
      if (!transfer_player_list(f, list))
        return false;
  }
  if (!transfer_player_list(f, scoring_runners) || !transfer_player_list(f, tracked_runners))
    return false;
  if (v < GAME_V_COMPACT)
    f.text(old_string);

  f.u8(save_replay).u8(step_flag_1);
  if (v < GAME_V_COMPACT)
    f.u8(old_step_byte);
  f.u8(save_game_log);
  if (v < GAME_V_COMPACT)
    f.u8(old_bytes[0]).u8(old_bytes[1]);
  if (v >= GAME_V_POSITION_LINES && v < GAME_V_COMPACT)
    f.i32(old_int32[0]);
  if (v < GAME_V_COMPACT)
    f.u8(old_bytes[2]);
  f.u8(resume_pending).u8(sim_output);

  for (int t = 0; t < 2; ++t)
    f.u8(team_flag_a[t])
        .u8(control_offense[t])
        .u8(control_defense[t])
        .u8(control_pitching[t])
        .u8(control_substitutions[t])
        .u8(control_baserunning[t])
        .u8(needs_new_pitcher[t])
        .u8(daily_lineup_used[t])
        .u8(team_flag_d[t]);

  f.u8(dh_in_use[0]).u8(dh_in_use[1]).u8(injury_in_play).u8(step_flag_2).u8(auto_play).u8(manual_override);
  f.u8(auto_substitutions_off).u8(game_over).u8(pa_over);
  f.u8(step_flag_3).u8(step_flag_4).u8(step_flag_5).u8(step_flag_6).u8(step_flag_7);
  f.u8(weather.precipitating).u8(weather.has_rained).u8(had_delay).u8(weather.roof_closed).u8(weather.precipitation);
  if (v < GAME_V_COMPACT)
    f.u8(old_bytes[3]);
  f.u8(step_flag_8);
  const bool wide_weather = v < GAME_V_WEATHER_BYTES;
  byte_or_i32(f, weather.weather_kind, wide_weather);
  byte_or_i32(f, weather.wind_speed, wide_weather);
  byte_or_i32(f, weather.wind_direction, wide_weather);
  byte_or_i32(f, weather.temperature, wide_weather);
  short_or_i32(f, delay_minutes, wide_weather);
  if (v < GAME_V_COMPACT)
    f.i32(old_int32[1]).i32(old_int32[2]);
  byte_or_i32(f, crowd_size, v < GAME_V_CROWD_BYTES);
  byte_or_i32(f, crowd_excitement, v < GAME_V_CROWD_BYTES);
  if (v < GAME_V_CROWD_BYTES)
    f.i32(old_int32[3]).i32(old_int32[4]);
  if (v < GAME_V_COMPACT)
    f.i32(old_int32[5]);
  f.i32(default_pitch_outcome);
  if (v < GAME_V_COMPACT)
    f.i32(old_int32[6]);
  f.u8(pause_option);
  if (v < GAME_V_COMPACT)
    f.u8(old_bytes[4]).u8(old_bytes[5]).u8(old_bytes[6]);
  f.u8(pitch_by_pitch_text);
  if (v < GAME_V_COMPACT)
    f.u8(old_bytes[7]).f64(old_doubles[0]).f64(old_doubles[1]);
  f.i16(outs_before_play);
  if (v < GAME_V_COMPACT)
    for (int16& value : old_int16)
      f.i16(value);

  f.text(game_notes).text(recap_text).text(headline);

  for (int t = 0; t < 2; ++t) {
    f.text(team_texts[t][0]).text(team_texts[t][1]);
    f.i16(pitcher_batting_slot[t]).i16(batting_order_slot[t]).i16(t == 0 ? balls : strikes);
    f.i16(count_before_pitch[t]).i16(hits_before_play[t]).i16(errors_before_play[t]).i16(left_on_base[t]);
    f.i16(team_value_b[t]).i16(team_value_c[t]).i16(fielding_count_a[t]).i16(fielding_count_b[t]);
    f.i32(team_results_counted[t]);
  }

  f.i32(play_value_a);
  f.i16(batting_team).i16(fielding_team).i16(outs).i16(leading_team);
  f.i16(half_inning_runs).i16(half_inning_hits).i16(half_inning_errors).i16(half_inning_left_on_base);
  f.f64(game_double_a);
  if (v < GAME_V_ONE_GAME_DOUBLE)
    f.f64(old_doubles[2]);
  if (v < GAME_V_COMPACT)
    f.f64(old_doubles[3]);

  for (int t = 0; t < 2; ++t)
    f.i32(warming_up[t][0]).i32(warming_up[t][1]);
  for (int t = 0; t < 2; ++t)
    f.i32_array(recent_play_codes[t]);

  f.i32(attendance).i32(crowd_level).i32(lighting).i32(play_code).i32(play_value_b);
  // The step machine's state, so that a restored game resumes where it
  // stopped; a value outside 1-7 comes back as 1.
  int32 saved_step_state = step_state;
  f.i32(saved_step_state);
  if (!f.is_writing() && f.ok()) {
    state_code = saved_step_state;
    step_state = static_cast<int16>(saved_step_state >= 1 && saved_step_state <= 7 ? saved_step_state : 1);
  }
  f.i32(stats_level);

  f.u8(batter_bats_left);
  f.u8(step_flag_10);
  if (v < GAME_V_STEP_FLAG_10_VALUE && !f.is_writing() && step_flag_10 != 0)
    step_flag_10 = 1;
  f.u8(inning_start).u8(step_flag_11).u8(step_flag_12).u8(new_situation);
  f.u8_array(step_bytes_a).u8_array(step_bytes_b);
  f.u8(step_flag_14).u8(step_flag_15).u8(ball_put_in_play);
  f.i32(error_outs);
  f.u8(step_flag_16).u8(step_flag_17).u8(step_flag_18);

  f.i32(play_type).i32(ball_location).i32(play_value_c).i32(fielding_position);
  f.i32(play_fielder_1).i32(play_fielder_2).i32(play_fielder_3);
  f.i32(play_value_d).i32(play_value_e).i32(play_value_f).i32(play_value_g).i32(play_value_h);
  f.i32(play_value_i).i32(play_value_j).i32(hit_distance).i32(infield_alignment).i32(outfield_alignment);
  f.i32(defense_order).i32(offense_order);
  if (v >= GAME_V_COMPACT)
    f.i32(last_defense_order).i32(last_offense_order);
  f.i32(elapsed_seconds).i32(start_time_hhmm);

  f.u8(after_delay).u8(step_flag_20).u8(half_inning_changed).u8(step_flag_22);
  int32 scheduled_id = scheduled_game ? scheduled_game->game_id : 0;
  f.i32(scheduled_id);  // read and ignored: the game is linked at set-up
  f.i32(half_inning_pa_count).i32(game_value_b).i32(game_value_c);
  if (v >= GAME_V_POSITION_LINES)
    f.i16(game_value_d);

  transfer_player_link(f, pitcher);
  transfer_player_link(f, batter);
  for (PLAYER*& runner : runners)
    transfer_player_link(f, runner);
  for (PLAYER*& runner : runners_before_play)
    transfer_player_link(f, runner);
  transfer_player_link(f, winning_pitcher);
  transfer_player_link(f, losing_pitcher);
  transfer_player_link(f, planned_pitcher);
  transfer_player_link(f, save_pitcher);
  transfer_player_link(f, player_of_the_game);
  transfer_player_link(f, play_event_player);
  if (!f.ok() || !pitches.transfer(f, v))
    return false;

  // Game log lines.
  int32 text_count = 0;
  for (int i = 0; i < game_texts.count; ++i)
    if (game_texts.get(i))
      ++text_count;
  f.list_count(text_count, 4);
  if (!f.ok())
    return false;
  if (f.is_writing()) {
    for (int i = 0; i < game_texts.count; ++i)
      if (auto* line = static_cast<RUFT_STRING*>(game_texts.get(i)))
        f.text(*line);
  } else {
    for (int32 i = 0; i < text_count && f.ok(); ++i) {
      auto* line = new RUFT_STRING();
      f.text(*line);
      if (!f.ok() || !game_texts.add(line)) {
        delete line;
        return false;
      }
    }
  }
  if (!f.ok())
    return false;
  return transfer_tail(f, v);
}

bool GAME_POSITION_TOTALS::transfer(RECORD_FIELDS& f)
{
  for (BASIC_BATTING_STATS& line : batting)
    f.record(line);
  f.record(pitching);
  for (FIELDING_STATS& line : fielding)
    f.record(line);
  return f.ok();
}

// Steps added by later versions; an older file ends before the first step
// it does not have.
bool GAME::transfer_tail(RECORD_FIELDS& f, int32 v)
{
  if (v < GAME_V_POSITION_LINES)
    return f.ok();
  position_totals.transfer(f);
  if (v < GAME_V_COUNTER_B)
    return f.ok();
  f.i32(game_counter_b);
  if (v < GAME_V_TEAM_PLAYER_LINKS)
    return f.ok();
  for (int t = 0; t < 2; ++t)
    for (PLAYER*& link : team_player_links[t])
      transfer_player_link(f, link, true);
  if (v < GAME_V_GAME_FLAG_A)
    return f.ok();
  f.u8(game_flag_a);
  if (v < GAME_V_GAME_VALUES_E)
    return f.ok();
  for (int16& value : game_values_e)
    f.i16(value);
  if (v < GAME_V_RAIN_CHANCE)
    return f.ok();
  f.u8(weather.rain_chance);
  if (v < GAME_V_PITCHER_LINKS)
    return f.ok();
  f.i16(game_value_e);
  transfer_player_link(f, pitcher_link_a);
  for (int t = 0; t < 2; ++t) {
    transfer_player_link(f, team_player_c[t]);
    int32 unused = 0;
    f.i32(unused);
  }
  if (v < GAME_V_THIRD_TEAM_TEXT)
    return f.ok();
  for (int t = 0; t < 2; ++t) {
    f.text(team_texts[t][2]);
    f.i16(team_value_e[t]);
  }
  if (v < GAME_V_PLANNED_FOLLOWER)
    return f.ok();
  for (PLAYER*& link : planned_follower)
    transfer_player_link(f, link);
  return f.ok();
}
