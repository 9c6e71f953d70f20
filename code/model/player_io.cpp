// The stored form of a player in players.dat and retired.dat (file version
// 137), and the stored forms of the contract and compressed scouting report
// that live inside it.
//
// One transfer routine serves writing and reading, so the two cannot drift
// apart. A retired player's record leaves out the items of an active
// career; in a card-mode world the roster-status section moves behind the
// value cache.
#include <algorithm>
#include <vector>

#include "database.h"
#include "database_app_services.h"
#include "database_save_io.h"
#include "debug_tools/debug_stream.h"
#include "packed_fields.h"
#include "player.h"
#include "player_versions.h"
#include "record_transfer.h"
#include "file_versions.h"
#include "scouting.h"
#include "world.h"

namespace {

DEBUG_STREAM& player_io_channel()
{
  static DEBUG_STREAM channel("VARO Players");
  return channel;
}

// ---- lists

template <typename T>
bool transfer_list(RECORD_FIELDS& f, DATA_DEVICE* device, PTRARRAY& list)
{
  if (!f.ok())
    return false;
  if (f.is_writing()) {
    if (list.count > 32767) {
      device->set_error(true);
      return false;
    }
    int16 count = static_cast<int16>(list.count);
    f.i16(count);
    for (int i = 0; i < list.count && f.ok(); ++i)
      f.record(*static_cast<T*>(list.get(i)));
    return f.ok();
  }
  int16 count = 0;
  f.i16(count);
  if (!f.ok() || !device->can_hold(count, 1))
    return false;
  for (int i = 0; i < count; ++i) {
    auto* entry = new T;
    f.record(*entry);
    if (!f.ok()) {
      delete entry;  // a failed entry is not appended
      return false;
    }
    list.add(entry);
  }
  return true;
}

template <typename T>
int compare_lines(const T* a, const T* b)
{
  if (a->year != b->year)
    return a->year < b->year ? -1 : 1;
  return 0;
}

template <typename T>
void stable_sort_list(PTRARRAY& list, RUFT_COMPARE compare)
{
  std::vector<void*> items;
  items.reserve(static_cast<size_t>(list.count));
  for (int i = 0; i < list.count; ++i)
    items.push_back(list.get(i));
  std::stable_sort(items.begin(), items.end(),
                   [compare](void* a, void* b) { return compare(a, b, nullptr) < 0; });
  list.remove_all();
  for (void* item : items)
    list.add(item);
}

// ---- the roster-status section

bool flag(VARO_BITFIELD_STREAM& s, uint8& value)
{
  bool b = value != 0;
  if (!s.transfer_bool(&b))
    return false;
  if (!s.writing && !s.bitmap_pass)
    value = b ? 1 : 0;
  return true;
}

bool roster_fields(VARO_BITFIELD_STREAM& s, PLAYER& p, bool retired, int32 v)
{
  bool ok = true;
  uint8 spare8 = 0;
  int16 spare16 = 0;
  auto b = [&](uint8& v) { ok = ok && flag(s, v); };
  auto i8 = [&](uint8& v) { ok = ok && s.transfer_uint8(&v, 0, false); };
  auto i16 = [&](int16& v) { ok = ok && s.transfer_int16(&v, 0, false); };
  auto u16 = [&](uint16& v) { ok = ok && s.transfer_uint16(&v, 0, false); };
  auto i32 = [&](int32& v) { ok = ok && s.transfer_int32(&v, 0, false); };
  if (!retired) {
    // fatigue
    i16(p.fatigue_value);
    b(p.fatigue_played_today);
    u16(p.fatigue_points);
    for (uint16& pitches : p.fatigue_pitches)
      u16(pitches);
  }
  if (v < PLAYER_V_ROSTER_NO_SPARE)
    i8(spare8);  // an old field, kept for retired players too
  if (!retired) {
    // roster place
    i8(p.playing_level);
    b(p.is_active);
    b(p.is_on_secondary);
    b(p.is_on_dl);
    b(p.is_on_dl60);
    b(p.just_signed);
    b(p.must_be_active);
    b(p.designated_for_assignment);
  }
  // service time (kept for retired players too)
  i8(p.duv_service_years);
  i8(p.secondary_service_years);
  i8(p.pro_service_years);
  i16(p.duv_service_days);
  i16(p.secondary_service_days);
  i16(p.pro_service_days);
  i16(p.duv_service_days_this_year);
  i16(p.service_days_extra);
  i16(p.secondary_service_days_this_year);
  i16(p.pro_service_days_this_year);
  i16(p.dl_days_this_year);
  b(p.has_received_arbitration);
  b(p.has_received_qualifying_offer);
  if (retired)
    return ok;
  // waivers and options
  b(p.is_on_waivers);
  b(p.irrevocable_waivers);
  i8(p.days_on_waivers);
  i8(p.days_on_waivers_left);
  i8(p.days_on_dfa_left);
  i32(p.claimed_team_id);
  if (v < PLAYER_V_DAY_COUNTERS)
    i16(spare16);  // an old counter, dropped
  i16(p.options_used);
  if (v < PLAYER_V_OPTIONS_COUNT)
    b(p.options_used_this_year);  // was a flag
  else
    i8(p.options_used_this_year);
  // rule 5, trades, suspensions, arbitration, rehab
  i16(p.years_protected_from_rule_5);
  i8(p.trade_status);
  i8(p.days_until_tradable);
  b(p.waiver_pull_back_if_claimed);
  b(p.is_suspended);
  i16(p.games_suspended);
  i16(p.ped_offences);
  i32(p.arbitration_player_demand);
  i32(p.arbitration_team_offer);
  b(p.roster_flag_2);
  b(p.roster_flag_3);
  b(p.cleared_irrevocable_waivers);
  b(p.eligible_for_playoff_roster);
  b(p.roster_flag_6);
  i16(p.rehab_days);
  b(p.roster_flag_7);
  i32(p.rule_5_former_team_id);
  b(p.was_traded);
  b(p.roster_flag_8);
  b(p.loaned_out);
  b(p.roster_flag_9);
  i16(p.roster_count_2);
  i8(p.rule_5_days_left);
  // day counters
  if (v >= PLAYER_V_DAY_COUNTERS) {
    i8(p.days_since_roster_move);
    i8(p.minors_assignment_days);
  }
  // school commitment
  i32(p.commit_school);
  if (v >= PLAYER_V_HSC_STATUS)
    i8(p.hsc_status);
  if (v < PLAYER_V_POSITION_CACHES)
    return ok;
  // position and rating caches
  i8(p.usage_position_current);
  i8(p.usage_position_projected);
  i8(p.best_position_current);
  i8(p.best_position_potential);
  i8(p.cached_overall_rating);
  i8(p.cached_potential_rating);
  return ok;
}

bool transfer_roster_section(RECORD_FIELDS& f, DATA_DEVICE* device, PLAYER& p, bool retired, int32 v)
{
  if (!f.ok())
    return false;
  bool ok = transfer_packed_record(device, f.is_writing(), -1,
                                   [&](VARO_BITFIELD_STREAM& s) { return roster_fields(s, p, retired, v); });
  if (!ok)
    device->set_error(true);
  return ok;
}

bool transfer_ratings(RECORD_FIELDS& f, DATA_DEVICE* device, PLAYER& p, int32 version)
{
  if (!f.ok())
    return false;
  bool ok = f.is_writing() ? p.ratings.write_version(device, version) : p.ratings.read_version(device, version);
  if (!ok)
    device->set_error(true);
  return ok;
}

// Drops value-cache entries more than 13 days older than the world's date
// (all of them while a card-mode game is open).
void prune_value_cache(PLAYER& p)
{
  bool all = database_app_services.card_mode_game_open;
  const WORLD* world = current_database ? current_database->world : nullptr;
  for (int i = static_cast<int>(p.value_cache.size()) - 1; i >= 0; --i) {
    const PLAYER_VALUE_CACHE_ITEM& item = p.value_cache[static_cast<size_t>(i)];
    bool old = world && world->current_date.is_set() &&
               world->current_date.get_days_since(item.date) > PLAYER_VALUE_CACHE_MAX_AGE_DAYS;
    if (all || old)
      p.remove_value_cache_item(i);
  }
}

bool transfer_value_cache(RECORD_FIELDS& f, PLAYER& p)
{
  if (f.is_writing()) {
    int16 count = static_cast<int16>(p.value_cache.size());
    f.i16(count);
    for (PLAYER_VALUE_CACHE_ITEM& item : p.value_cache)
      f.record(item);
    return f.ok();
  }
  int16 count = 0;
  f.i16(count);
  for (int i = 0; i < count && f.ok(); ++i) {
    PLAYER_VALUE_CACHE_ITEM item;
    f.record(item);
    if (f.ok())
      p.value_cache.push_back(item);
  }
  return f.ok() && count >= 0;
}

void transfer_card_data(RECORD_FIELDS& f, PLAYER& p, int32 v)
{
  f.text(p.card_text_1).text(p.card_text_2).text(p.card_text_3).i32(p.card_type).i32(p.card_value_1);
  f.i32(p.card_value_2).text(p.card_text_4).i32(p.card_year).i32(p.card_value_3).text(p.card_text_5);
  f.i32(p.card_value_4).i32(p.card_value_5);
  if (v >= PLAYER_V_CARD_VALUE_6)
    f.i32(p.card_value_6);
}

bool transfer_card_points(RECORD_FIELDS& f, PLAYER& p)
{
  int16 count = static_cast<int16>(p.card_point_earnings.size());
  f.i16(count);
  if (!f.ok() || count < 0)
    return false;
  if (!f.is_writing())
    p.card_point_earnings.resize(static_cast<size_t>(count));
  for (PLAYER_CARD_POINTS& entry : p.card_point_earnings)
    f.date(entry.date).i16(entry.kind).i16(entry.points);
  return f.ok();
}

bool transfer_tagged_values(RECORD_FIELDS& f, PLAYER& p)
{
  int16 count = static_cast<int16>(p.tagged_values.size());
  f.i16(count);
  if (!f.ok() || count < 0)
    return false;
  if (!f.is_writing())
    p.tagged_values.resize(static_cast<size_t>(count));
  for (PLAYER_TAGGED_VALUE& entry : p.tagged_values)
    f.i32(entry.key).u8(entry.value);
  return f.ok();
}

// The record after the person part.
bool transfer_player(PLAYER& p, DATA_DEVICE* device, bool writing, int32 version)
{
  RECORD_FIELDS f(device, writing);
  const bool active = !p.retired;
  const bool card_world = player_card_mode_io;
  const int32 v = version;
  int32 spare[10] = {};  // values of older files that are read and dropped

  f.text(p.historical_id).text(p.historical_team_id).u8(p.fatigue_state);
  if (active)
    f.i32(p.best_contract_offer_id).u8(p.injury_flag_1).u8(p.injury_dl_left).i16(p.injury_count_1).i32(
        p.last_injury_code);
  if (!writing && p.retired) {
    p.injury_flag_1 = 0;
    p.injury_count_1 = 0;
  }
  f.u8(p.prone_overall).u8(p.prone_leg).u8(p.prone_back).u8(p.prone_arm);
  if (active)
    f.u8(p.injury_career_ending).u8(p.injury_flag_2).i16(p.injury_count_2);
  if (!card_world && !transfer_roster_section(f, device, p, p.retired, version))
    return false;
  if (active) {
    // The current contract is his: the reader sets its player id, so the
    // writer does too (save -> load -> save stays byte-identical).
    if (writing)
      p.contract.player_id = p.id;
    f.record(p.contract);
    if (!writing)
      p.contract.player_id = p.id;
    f.record(p.contract_extension);
  }
  if (!transfer_ratings(f, device, p, version))
    return false;
  if (!writing) {
    // Shown ratings are rebuilt by scouting; they are never stored.
    PLAYER_RATINGS& r = p.ratings;
    r.shown_batting = r.shown_batting_vsr = r.shown_batting_vsl = r.shown_batting_copy = BATTING_RATINGS();
    r.shown_batting_talent = r.shown_batting_talent_copy = BATTING_RATINGS();
    r.shown_batting_misc = BATTING_MISC_RATINGS();
    r.shown_pitching = r.shown_pitching_vsr = r.shown_pitching_vsl = r.shown_pitching_copy = PITCHING_RATINGS();
    r.shown_pitching_talent = r.shown_pitching_talent_copy = PITCHING_RATINGS();
    r.shown_pitches = r.shown_pitches_talent = PITCH_RATINGS();
    r.shown_pitching_misc = PITCHING_MISC_RATINGS();
    r.shown_fielding = FIELDING_RATINGS();
    r.shown_running = RUNNING_RATINGS();
    r.scouting_coach_id = -3;
  }
  f.u8(p.position).u8(p.role).u8(p.card_byte_1).u8(p.college).i16(p.draft_year);
  f.u8(p.draft_round).u8(p.draft_pick).u8(p.draft_eligible).i32(p.draft_league_id).i16(p.fatigue_counter);
  f.u8(p.hidden);
  if (v < PLAYER_V_RANDOM_SEEDS)
    f.i32(spare[0]).i32(spare[1]);
  f.u8(p.career_flag_1).u8(p.career_flag_2).u8(p.turned_coach).u8(p.career_flag_3).u8(p.retiring);
  if (active)
    f.u8(p.free_agent_type);
  f.i32(p.random_numbers[0]).i32(p.random_numbers[1]).i32(p.draft_team_id).u8(p.hall_of_fame);
  f.i16(p.rust).i16(p.inducted).u8(p.local_pop).u8(p.national_pop).u8(p.draft_protected);
  f.text(p.retro_id).text(p.devir_id).text(p.devir_minor_id).text(p.google_search);
  if (active)
    f.i16(p.morale).i16(p.morale_player_performance).i16(p.morale_team_performance).i16(
        p.morale_team_transactions).u8(p.expectation).i16(p.morale_player_role);
  f.u8(p.popularity_locked).i16(p.prospect_rank);
  if (active)
    f.u8(p.team_lock_days).i32(p.signing_bonus_demand);
  f.i16(p.person_short).u8(p.competition_level);
  if (active)
    f.u8(p.unavailable_for_draft_lists).u8(p.arbitration_offered);
  if (v < PLAYER_V_RANDOM_SEEDS)
    f.i32(spare[0]);
  if (active) {
    f.i16(p.career_short_2).i16(p.career_short_3).i16(p.historical_draft_value).i16(p.draft_negotiation_rounds);
    f.i32(p.draft_offer_bonus).date(p.draft_offer_date).u8(p.draft_offer_major_league);
    f.u8(p.draft_offer_answered).u8(p.draft_offer_response).i32(p.draft_offer_salary).u8(p.draft_offer_years);
    f.i32(p.last_draft_offer_bonus).date(p.last_draft_offer_date).u8(p.last_draft_offer_major_league);
    f.u8(p.last_draft_offer_answered).u8(p.last_draft_offer_response).i32(p.last_draft_offer_salary);
    f.u8(p.last_draft_offer_years);
  }
  f.u8(p.picked_in_draft);
  if (active)
    f.u8(p.draft_offer_pending).u8(p.last_draft_offer_pending);
  f.u8(p.draft_supplemental).i16(p.draft_overall_pick).u8(p.career_flag_9);
  if (active)
    f.text(p.extra_text_1).u8(p.career_byte_1);
  f.i16(p.inactive_year).i32(p.duv_id).i32(p.school);
  if (active)
    f.u8(p.position_converted).u8(p.import_on_dl).u8(p.import_on_secondary).i32(p.import_value);
  f.i16(p.popularity_value_1).i16(p.popularity_value_2);
  if (active)
    f.i32(p.injury_value_1).i16(p.injury_count_3).u8(p.injury_flag_3).date(p.last_injury_date).u8(
        p.injury_flag_4).i16(p.injury_count_4);
  if (v < PLAYER_V_RANDOM_SEEDS)
    f.i32(spare[0]);
  f.i16(p.ratings_year).i16(p.import_year_2).u8(p.is_temporary).i32(p.team_lock_team_id).u8(p.intl_amateur_fa);
  f.i16(p.complex_year);
  if (v < PLAYER_V_RANDOM_SEEDS)
    f.i32_array(spare);
  f.u8(p.career_byte_2).i16(p.draft_eligible_year).text(p.extra_text_2);
  transfer_list<PLAYER_GAME_ACHIEVEMENT>(f, device, p.game_achievements);
  // The salary history's count is one byte: at most 255 entries.
  if (f.ok()) {
    // A longer history than the count can say keeps its newest 255 entries.
    int first = writing ? std::max(0, p.salary_history.count - 255) : 0;
    uint8 count = static_cast<uint8>(writing ? p.salary_history.count - first : 0);
    f.u8(count);
    for (int i = 0; writing && i < count; ++i)
      f.record(*static_cast<PLAYER_SALARY_HISTORY*>(p.salary_history.get(first + i)));
    for (int i = 0; !writing && i < count && f.ok(); ++i) {
      auto* entry = new PLAYER_SALARY_HISTORY;
      f.record(*entry);
      if (f.ok())
        p.salary_history.add(entry);
      else
        delete entry;
    }
  }
  f.i32(p.posting_fee);
  if (active)
    f.i16(p.acquired).date(p.acquired_date);
  if (v < PLAYER_V_COMPRESSED_REPORTS) {
    // Old files carry full scouting reports here; they are read and dropped.
    PTRARRAY old_reports;
    bool ok = transfer_list<SCOUTING_REPORT>(f, device, old_reports);
    for (int i = 0; i < old_reports.count; ++i)
      delete static_cast<SCOUTING_REPORT*>(old_reports.get(i));
    old_reports.remove_all();
    if (!ok)
      return false;
  }
  if (!writing)
    p.clear_compressed_scouting_reports();
  transfer_list<COMPRESSED_SCOUTING_REPORT>(f, device, p.scouting_reports);
  if (!writing)
    p.clear_real_fielding_ratings();
  transfer_list<REAL_FIELDING_RATINGS>(f, device, p.real_fielding_ratings);
  transfer_list<PLAYER_EVENT>(f, device, p.events);
  transfer_list<BASIC_BATTING_STATS>(f, device, p.real_batting);
  transfer_list<BASIC_PITCHING_STATS>(f, device, p.real_pitching);
  transfer_list<BASIC_FIELDING_STATS>(f, device, p.real_fielding);
  transfer_list<BASIC_BATTING_STATS>(f, device, p.career_batting);
  transfer_list<BASIC_BATTING_STATS>(f, device, p.game_batting);
  transfer_list<SHORT_BATTING_STATS>(f, device, p.at_bat_lines);
  transfer_list<INDIVIDUAL_BATTING_STATS>(f, device, p.individual_batting);
  transfer_list<BASIC_PITCHING_STATS>(f, device, p.career_pitching);
  transfer_list<BASIC_PITCHING_STATS>(f, device, p.game_pitching);
  transfer_list<BASIC_FIELDING_STATS>(f, device, p.career_fielding);
  transfer_list<PLAYER_AWARD>(f, device, p.awards);
  transfer_list<PLAYER_STREAK>(f, device, p.streaks);
  transfer_list<PLAYER_LEAGUE_LEADER>(f, device, p.league_leaders);
  transfer_list<BASIC_BATTING_STATS>(f, device, p.real_batting_2);
  transfer_list<BASIC_PITCHING_STATS>(f, device, p.real_pitching_2);
  transfer_list<BASIC_FIELDING_STATS>(f, device, p.real_fielding_2);
  if (!writing && f.ok() && player_calc_overall_ratings_hook)
    player_calc_overall_ratings_hook(&p);  // overall sets follow the split sets
  if (active) {
    f.i16(p.morale_team_chemistry);
    transfer_list<PLAYER_STRATEGY_STRUCT>(f, device, p.strategies);
  }
  f.u8(p.injury_dl_playoff_round).text(p.twitter).i16(p.manager_relationship).i16(p.manager_relationship_2);
  transfer_list<PLAYER_INJURY>(f, device, p.injuries);
  transfer_list<PLAYER_INJURY>(f, device, p.injury_history);
  f.u8(p.has_card);
  if (p.has_card)
    transfer_card_data(f, p, v);
  if (!f.ok())
    return false;
  if (writing)
    prune_value_cache(p);
  if (!transfer_value_cache(f, p))
    return false;
  if (card_world && !transfer_roster_section(f, device, p, p.retired, version))
    return false;
  f.i32(p.gracenote_id);
  if (!transfer_card_points(f, p))
    return false;
  if (v >= PLAYER_V_STAFF_RELATIONSHIP)
    f.i16(p.staff_relationship);
  else if (!writing)
    p.staff_relationship = 0;
  if (v >= PLAYER_V_CARD_BYTES)
    f.u8_array(p.card_bytes);
  if (v >= PLAYER_V_REDSHIRT)
    f.u8(p.redshirt);
  if (v >= PLAYER_V_RANDOM_SEEDS)
    f.i32_array(p.random_seeds);
  if (v >= PLAYER_V_RANDOM_VALUE)
    f.u8(p.random_value);
  if (v >= PLAYER_V_CHADWICK_ID)
    f.text(p.chadwick_id);
  if (active) {
    if (v >= PLAYER_V_BAT_AND_SOCKS)
      f.u8(p.bat_color).u8(p.wear_high_socks);
    if (v >= PLAYER_V_SHOE_COLOUR)
      f.u8(p.shoe_color);
    if (v >= PLAYER_V_TAGGED_VALUES && !transfer_tagged_values(f, p))
      return false;
  }
  uint8 reserved[PLAYER_RESERVED_TAIL_BYTES] = {};
  f.u8_array(reserved);  // zero on writing, ignored on reading
  if (!f.ok())
    return false;
  if (!writing && v < PLAYER_V_RANDOM_SEEDS)
    p.assign_random_numbers(true);  // no seeds stored yet: every number anew
  if (!writing) {
    for (PTRARRAY* list : {&p.real_batting, &p.career_batting, &p.real_batting_2})
      stable_sort_list<BASIC_BATTING_STATS>(*list, compare_batting_lines);
    for (PTRARRAY* list : {&p.real_pitching, &p.career_pitching, &p.real_pitching_2})
      stable_sort_list<BASIC_PITCHING_STATS>(*list, compare_pitching_lines);
    stable_sort_list<BASIC_FIELDING_STATS>(p.career_fielding, compare_fielding_lines);
  }
  return true;
}

// The whole record: the person part, then the player's own fields, at a
// version this program reads.
bool transfer_player_record(PLAYER& p, DATA_DEVICE* device, bool writing, int32 version)
{
  if (version < PLAYER_V_OLDEST_READ || version > PLAYERS_FILE_VERSION) {
    device->set_error(true);
    format_message(&player_io_channel(), "%s: players file version %d is not supported",
                   writing ? "PLAYER::write_version" : "PLAYER::get_from_data_device", version);
    return false;
  }
  if (!(writing ? p.PERSON::put_to_data_device(device) : p.PERSON::get_from_data_device(device))) {
    device->set_error(true);
    return false;
  }
  if (!transfer_player(p, device, writing, version)) {
    device->set_error(true);
    format_message(&player_io_channel(),
                   writing ? "PLAYER::put_to_data_device: could not write player %d"
                           : "PLAYER::get_from_data_device: player %d is cut short or damaged",
                   p.id);
    return false;
  }
  return true;
}

}  // namespace

void (*player_calc_overall_ratings_hook)(PLAYER* player) = nullptr;

bool PLAYER::put_to_data_device(DATA_DEVICE* device) { return write_version(device, PLAYERS_FILE_VERSION); }

bool PLAYER::write_version(DATA_DEVICE* device, int32 version)
{
  return transfer_player_record(*this, device, true, version);
}

bool PLAYER::get_from_data_device(DATA_DEVICE* device)
{
  return transfer_player_record(*this, device, false, players_current_file_version);
}

// ---- contract and compressed scouting report

namespace {
void transfer_contract_fields(PLAYER_CONTRACT& r, RECORD_FIELDS& f)
{
  f.i32(r.player_id).i32(r.team_id).u8(r.is_major).u8(r.last_year_option).u8(r.next_to_last_year_option);
  f.i16(r.season_year).u8(r.years).u8(r.current_year).i32_array(r.salary).i32(r.minimum_pa_bonus);
  f.i32(r.minimum_pa).i32(r.minimum_ip_bonus).i32(r.minimum_ip).i32(r.mvp_bonus).i32(r.cy_young_bonus);
  f.i32(r.allstar_bonus).i32(r.next_to_last_year_option_buyout).i32(r.last_year_option_buyout).u8(r.no_trade);
  f.u8(r.opt_out).u8(r.opt_out_relegation).u8(r.promised_role);
}
}  // namespace

RECORD_IO_FROM_FIELDS_FLAGGED(PLAYER_CONTRACT, transfer_contract_fields)

namespace {

// The body's length is a 16-bit count: a longer body keeps its first 32767
// bytes; a read length the remaining data cannot hold is damage.
bool transfer_compressed_report(COMPRESSED_SCOUTING_REPORT& r, DATA_DEVICE* device, bool writing)
{
  RECORD_FIELDS f(device, writing);
  int16 length = static_cast<int16>(std::min<size_t>(r.body.size(), 32767));
  f.i32(r.coach_id).date(r.date).i16(length);
  if (!f.ok())
    return transfer_result(device, false);
  if (!writing) {
    if (!device->can_hold(length, 1))
      return transfer_result(device, false);
    r.body.assign(static_cast<size_t>(length), 0);
  }
  for (int i = 0; i < length && f.ok(); ++i)
    f.u8(r.body[static_cast<size_t>(i)]);
  return transfer_result(device, f.ok());
}

}  // namespace

bool COMPRESSED_SCOUTING_REPORT::get_from_data_device(DATA_DEVICE* device)
{
  return transfer_compressed_report(*this, device, false);
}

bool COMPRESSED_SCOUTING_REPORT::put_to_data_device(DATA_DEVICE* device)
{
  return transfer_compressed_report(*this, device, true);
}

// ---- line order of the sorted statistics lists

int compare_batting_lines(const void* a, const void* b, void*)
{
  return compare_lines(static_cast<const BASIC_BATTING_STATS*>(a), static_cast<const BASIC_BATTING_STATS*>(b));
}

int compare_pitching_lines(const void* a, const void* b, void*)
{
  return compare_lines(static_cast<const BASIC_PITCHING_STATS*>(a), static_cast<const BASIC_PITCHING_STATS*>(b));
}

int compare_fielding_lines(const void* a, const void* b, void*)
{
  return compare_lines(static_cast<const BASIC_FIELDING_STATS*>(a), static_cast<const BASIC_FIELDING_STATS*>(b));
}

void PLAYER::sort_stats_lists()
{
  for (PTRARRAY* list : {&real_batting, &career_batting})
    stable_sort_list<BASIC_BATTING_STATS>(*list, compare_batting_lines);
  for (PTRARRAY* list : {&real_pitching, &career_pitching})
    stable_sort_list<BASIC_PITCHING_STATS>(*list, compare_pitching_lines);
  for (PTRARRAY* list : {&real_fielding, &career_fielding})
    stable_sort_list<BASIC_FIELDING_STATS>(*list, compare_fielding_lines);
}
