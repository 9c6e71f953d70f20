// LEAGUE saved form in world.dat: every item at full width in a fixed order,
// no bitmap, no tags. An item is present from the league record version
// (league_versions.h) that its test names; the reader applies its repairs
// where the item stands.
#include <cmath>

#include "database.h"
#include "database_save_io.h"
#include "debug_tools/debug_stream.h"
#include "folder.h"
#include "league.h"
#include "league_history.h"
#include "league_records.h"
#include "league_versions.h"
#include "random_numbers.h"
#include "record_book.h"
#include "team_stats.h"
#include "trace_log.h"
#include "translation.h"
#include "world.h"

int32 league_current_version = LEAGUE_SAVE_VERSION;
bool league_short_record_mode = false;
bool league_full_load = true;
LEAGUE_PENDING_MESSAGE league_pending_message;
LEAGUE::LEGACY_ITEM_READER LEAGUE::legacy_item_reader = nullptr;

DEBUG_STREAM& league_io_channel()
{
  static DEBUG_STREAM channel("VARO Leagues");
  return channel;
}

bool post_league_pending_message(int32 kind, const char* text)
{
  if (league_pending_message.kind != 0 || !league_pending_message.text.is_empty())
    return false;
  league_pending_message.kind = kind;
  league_pending_message.text.set(text);
  return true;
}

int league_reserved_bytes(int32 version)
{
  if (version < LEAGUE_V_RESERVED_TAIL)
    return 0;
  if (version < LEAGUE_V_CARD_TEAM_CAP)
    return 20;
  if (version < LEAGUE_V_HISTORICAL_IL)
    return 16;
  if (version < LEAGUE_V_XI)
    return 15;
  if (version < LEAGUE_V_AI_TRADING)
    return 14;
  if (version < LEAGUE_V_AVG_TALENT_BABIP)
    return 13;
  if (version < LEAGUE_V_AUX_SHORT_2)
    return 12;
  return 10;
}

int32 league_salary_step(int32 minimum_salary)
{
  const uint32 m = static_cast<uint32>(minimum_salary);
  if (m >= 250001)
    return 10000;
  if (m >= 100001)
    return 5000;
  if (m >= 50001)
    return 1000;
  if (m >= 20001)
    return 200;
  if (m >= 10001)
    return 100;
  if (m >= 501)
    return 10;
  return 1;
}

namespace {

constexpr int MAX_BYTE_COUNT = 255;
constexpr int32 PENDING_KIND_HISTORICAL_DATABASE = 21;

// One legacy item of an older record, read by the installed legacy reader.
class LEGACY_ITEM : public DATA_DEVICE_CLIENT {
 public:
  LEGACY_ITEM(LEAGUE& league, int32 version, int item, int32* scratch)
      : l(league), v(version), n(item), s(scratch)
  {
  }
  bool get_from_data_device(DATA_DEVICE* device) override
  {
    if (LEAGUE::legacy_item_reader && LEAGUE::legacy_item_reader(&l, device, v, n, s))
      return true;
    if (!LEAGUE::legacy_item_reader)
      format_message(&league_io_channel(),
                     "LEAGUE::get_from_data_device: league record version %d needs the older-record reader (item %d)",
                     v, n);
    device->set_error(true);
    return false;
  }
  bool put_to_data_device(DATA_DEVICE*) override { return true; }

 private:
  LEAGUE& l;
  int32 v;
  int n;
  int32* s;
};

class LEAGUE_TRANSFER {
 public:
  LEAGUE_TRANSFER(LEAGUE& league, DATA_DEVICE* on_device, int32 version, bool write)
      : l(league), device(on_device), v(version), writing(write), f(on_device, write)
  {
  }

  bool run();

 private:
  bool since(int32 first) const { return v >= first; }
  bool ok() const { return f.ok(); }

  // A byte of the strategy group: an i16 whose low byte is the value before
  // LEAGUE_V_BYTE_TENDENCIES.
  template <typename T>
  void tendency(T& value)
  {
    if (since(LEAGUE_V_BYTE_TENDENCIES))
      f.u8(value);
    else
      f.i16(value);
  }
  void legacy(int item)
  {
    if (!writing) {
      LEGACY_ITEM reader(l, v, item, scratch);
      f.record(reader);
    }
  }
  void reserved_byte()
  {
    uint8 zero = 0;
    f.u8(zero);
  }
  void date(CALENDAR_DATE& d) { f.date(d); }
  void f64s(double* values, int n)
  {
    for (int i = 0; i < n; ++i)
      f.f64(values[i]);
  }
  void i16s(int16* values, int n)
  {
    for (int i = 0; i < n; ++i)
      f.i16(values[i]);
  }

  // The first `count` records of `list` when writing; read records are appended.
  template <typename T>
  void record_items(PTRARRAY& list, int count)
  {
    for (int i = 0; i < count && ok(); ++i) {
      if (writing) {
        f.record(*static_cast<T*>(list.get(i)));
        continue;
      }
      auto* r = new T();
      if (!f.record(*r).ok() || !list.add(r)) {
        delete r;
        fail();
      }
    }
  }
  // The first `count` values of `values` when writing; read values are appended.
  template <typename T, typename FN>
  void value_items(std::vector<T>& values, int count, FN transfer_value)
  {
    for (int i = 0; i < count && ok(); ++i) {
      T value{};
      if (writing)
        value = values[static_cast<size_t>(i)];
      transfer_value(value);
      if (!writing && ok())
        values.push_back(value);
    }
  }
  // A list of records with an i32 count; read records are appended.
  template <typename T>
  void record_list(PTRARRAY& list)
  {
    int32 count = list.count;
    transfer_count(f, count);
    record_items<T>(list, count);
  }
  // The transaction log lines, read at the league version.
  void transaction_list()
  {
    int32 count = l.transactions.count;
    transfer_count(f, count);
    for (int i = 0; i < count && ok(); ++i) {
      LEAGUE_TRANS* r = writing ? static_cast<LEAGUE_TRANS*>(l.transactions.get(i)) : new LEAGUE_TRANS();
      RECORD_AT_VERSION<LEAGUE_TRANS> at(*r, v);
      f.record(at);
      if (!writing && (!ok() || !l.transactions.add(r))) {
        delete r;
        fail();
      }
    }
  }
  // A list with a one-byte count (at most 255 entries are stored).
  template <typename T>
  void byte_counted_list(PTRARRAY& list)
  {
    uint8 count = static_cast<uint8>(std::min(list.count, MAX_BYTE_COUNT));
    f.u8(count);
    record_items<T>(list, count);
  }
  template <typename ENTRY, typename FN>
  void pair_list(PTRARRAY& list, FN transfer_entry)
  {
    int32 count = list.count;
    transfer_count(f, count);
    for (int i = 0; i < count && ok(); ++i) {
      if (writing) {
        transfer_entry(*static_cast<ENTRY*>(list.get(i)));
        continue;
      }
      auto* e = new ENTRY();
      transfer_entry(*e);
      if (!ok() || !list.add(e)) {
        delete e;
        fail();
      }
    }
  }
  void origin_list(PTRARRAY& list)
  {
    pair_list<LEAGUE_ORIGIN>(list, [this](LEAGUE_ORIGIN& o) { f.i32(o.nation_id).f64(o.share); });
  }
  // Stops every later step.
  void fail() { stop_fields(f); }

  void identity();
  void rules_block();
  void strategy_and_totals();
  void structure_and_drafts();
  void options_to_history();
  bool history();
  void historical_database_check();
  void later_items();
  void newest_items();
  void repairs_after_spring_training();

  LEAGUE& l;
  DATA_DEVICE* device;
  int32 v;
  bool writing;
  RECORD_FIELDS f;
  int32 scratch[8] = {};
};

void LEAGUE_TRANSFER::identity()
{
  f.i32(l.league_id);
  if (!writing && ok() && l.league_id < 0) {
    // League ids are never negative (0 marks a tournament still unnumbered).
    format_message(&league_io_channel(), "LEAGUE::get_from_data_device: league id %d is out of range", l.league_id);
    fail();
  }
  f.i32(l.nation_id).i32(l.language_id).i32(l.gender);
  f.text(l.name).text(l.abbr).i32(l.stats_detail);
  f.text(l.pitcher_award_name).text(l.mvp_award_name).text(l.rookie_award_name).text(l.defense_award_name);
  f.u8(l.historical_league).i32(l.days_until_deadline).u8(l.trading_deadline).u8(l.winter_meetings);
  f.u8(l.arbitration_offering).u8(l.show_draft_pool).u8(l.rosters_expanded).u8(l.league_state);
  f.i32(l.season_year);
  // Before LEAGUE_V_MILESTONES the levels from 8 on were stored one lower.
  if (v < LEAGUE_V_MILESTONES) {
    uint8 level = writing && l.league_level >= 8 ? l.league_level - 1 : l.league_level;
    f.u8(level);
    if (!writing && ok())
      l.league_level = level >= 7 ? level + 1 : level;
  } else {
    f.u8(l.league_level);
  }
  f.i32(l.parent_league_id).f64(l.market_factor);
  if (!writing && ok() && l.market_factor == 0.0)
    l.market_factor = 1.0;
  f.u8(l.ratings_recalc_years).u8(l.generate_rounds);
  record_list<LEAGUE_VALUE>(l.league_values);
  reserved_byte();
  f.i16(l.reserve_roster_limit).u8(l.rules_revenue_sharing_tax).u8(l.rules_luxury_sharing_cap);
  f.u8(l.refuse_option).u8(l.rules_rule_5).u8(l.rules_minor_league_options).u8(l.rules_financials);
  f.u8(l.rules_amateur_draft);
  if (since(LEAGUE_V_FA_COMPENSATION))
    f.u8(l.rules_fa_compensation);
  else
    legacy(36);
}

void LEAGUE_TRANSFER::rules_block()
{
  f.u8(l.rules_schedule_balanced).u8(l.rules_schedule_inter_league).u8(l.rules_schedule_force_start_day);
  f.i16(l.rules_schedule_preferred_start_day).i16(l.rules_active_roster_limit);
  f.i16(l.rules_secondary_roster_limit).i16(l.rules_expanded_roster_limit).i16(l.rules_min_service_days);
  if (!writing && ok() && l.rules_min_service_days == 0)
    l.rules_min_service_days = 172;
  f.i16(l.rules_waiver_period_length).i16(l.rules_dfa_period_length).i16(l.rules_fa_minimum_years);
  f.i16(l.rules_salary_arbitration_minimum_years).i16(l.rules_minor_league_fa_minimum_years);
  f.i16(l.rules_foreigner_limit).i16(l.rules_foreigner_pitcher_limit).i16(l.rules_foreigner_hitter_limit);
  f.i16(l.rules_schedule_games_per_team).i16(l.rules_schedule_typical_series);
  f.i32(l.rules_minimum_salary).i32(l.rules_salary_cap).u8(l.rules_trading).u8(l.rules_draft_pick_trading);
  f.i32(l.rules_average_attendance).i16(l.rules_amateur_draft_rounds);
  f.i32(l.rules_average_national_media_contract);
  if (since(LEAGUE_V_LOCAL_MEDIA))
    f.i32(l.local_media).i32(l.player_dev_baseline).i32(l.merchandising);
  f.u8(l.rules_national_media_contract_fixed).f64(l.rules_average_ticket_price);
  f.u8(l.rules_owner_decides_budget);
  if (since(LEAGUE_V_REVENUE_RULES))
    f.u8(l.rules_revenue_sharing);
  else
    legacy(68);
  if (!ok())
    return;
  f.i32(l.rules_cash_maximum).u8(l.rules_trades_other_leagues);
  f.u8(l.rules_free_agents_leave_other_leagues).u8(l.rules_free_agents_from_other_leagues);
  f.i32(l.rules_average_coach_salary).u8(l.baserunning_xb_pct);
  if (!writing && ok() && (l.baserunning_xb_pct < 20 || l.baserunning_xb_pct > 80))
    l.set_default_baserunning_xb_pct();
  f.u8(l.rules_spring_training);
  if (!writing && ok())
    repairs_after_spring_training();
}

void LEAGUE_TRANSFER::repairs_after_spring_training()
{
  l.salary_step = league_salary_step(l.rules_minimum_salary);
  if (l.rules_salary_arbitration_minimum_years > l.rules_fa_minimum_years)
    l.rules_salary_arbitration_minimum_years = 0;
}

void LEAGUE_TRANSFER::strategy_and_totals()
{
  date(l.allstar_date);
  date(l.draft_date);
  date(l.rule_5_draft_date);
  date(l.roster_expand_date);
  date(l.trade_deadline_date);
  f.i32(l.next_draft_type);
  for (int32& salary : l.rules_player_salary)
    f.i32(salary);
  date(l.start_date);
  date(l.preferred_start_date);
  tendency(l.use_of_relievers);
  tendency(l.use_of_closers);
  tendency(l.pitcher_stamina);
  tendency(l.pinch_hit_for_pitchers);
  tendency(l.pinch_hit_for_position_players);
  tendency(l.stealing_bases);
  tendency(l.hit_and_run);
  tendency(l.bunting);
  tendency(l.defensive_substitutions);
  tendency(l.aux_tendency);
  tendency(l.pitcher_limit);
  tendency(l.rotation_size);
  f.f64(l.ml_equivalencies_avg).f64(l.ml_equivalencies_eb).f64(l.ml_equivalencies_hr);
  f.f64(l.ml_equivalencies_bb).f64(l.ml_equivalencies_k).f64(l.ml_equivalencies_hp);
  f.f64(l.player_creation_modifier_contact).f64(l.player_creation_modifier_gap);
  f.f64(l.player_creation_modifier_power).f64(l.player_creation_modifier_eye);
  f.f64(l.player_creation_modifier_strikeouts).f64(l.player_creation_modifier_stuff);
  f.f64(l.player_creation_modifier_control).f64(l.player_creation_modifier_movement);
  f.f64(l.player_creation_modifier_speed).f64(l.player_creation_modifier_fielding);
  f.i32(l.league_totals_ab).i32(l.league_totals_pa).f64(l.league_totals_babip);
  f.i32(l.league_totals_bb).i32(l.league_totals_d).i32(l.league_totals_h).i32(l.league_totals_hp);
  f.i32(l.league_totals_hr).i32(l.league_totals_k).i32(l.league_totals_t);
  if (!writing && ok())
    l.league_totals_pa = l.league_totals_ab + l.league_totals_bb + l.league_totals_hp;
  f.f64(l.league_totals_mod_babip).f64(l.league_totals_mod_bb).f64(l.league_totals_mod_d);
  f.f64(l.league_totals_mod_h).f64(l.league_totals_mod_hp).f64(l.league_totals_mod_hr);
  f.f64(l.league_totals_mod_k).f64(l.league_totals_mod_t);
  f.f64(l.avg_rating_age);
  f.i32(l.avg_rating_overall).i32(l.avg_rating_contact).i32(l.avg_rating_gap).i32(l.avg_rating_power);
  f.i32(l.avg_rating_eye).i32(l.avg_rating_strikeouts).i32(l.avg_rating_stuff);
  f.i32(l.avg_rating_movement).i32(l.avg_rating_control);
  for (int32& rating : l.avg_rating_fielding)
    f.i32(rating);
  i16s(l.slot_rating_averages[0], LEAGUE_SLOTS);
  i16s(l.slot_rating_averages[2], LEAGUE_SLOTS);
  for (BATTING_STATS& line : l.batting_totals)
    f.record(line);
  f.record(l.pitching_totals);
  if (v < LEAGUE_V_PLAYOFFS_RECORD)
    legacy(98);
  if (!ok())
    return;
  f.f64(l.player_creation_modifier_stamina);
  if (!writing && ok() &&
      (l.player_creation_modifier_stamina > 2.0 || l.player_creation_modifier_stamina < 0.1))
    l.player_creation_modifier_stamina = 1.0;
  if (v < LEAGUE_V_PLAYOFFS_RECORD)
    legacy(100);
}

void LEAGUE_TRANSFER::structure_and_drafts()
{
  if (!ok())
    return;
  if (writing ? !write_sub_league_list(f, l.sub_leagues) : !read_sub_league_list(f, l.sub_leagues)) {
    fail();
    return;
  }
  if (writing) {
    l.amateur_draft.league_id = l.special_draft.league_id = l.rule5_draft.league_id = l.league_id;
    l.free_agent_draft.league_id = l.league_id;
    l.amateur_draft.draft_type = DRAFT_TYPE_FIRST_YEAR;
    // What the reader sets, set before writing too, so that a save of a
    // loaded league writes the same bytes.
    l.free_agent_draft.association_id = l.special_draft.association_id;
  }
  f.record(l.amateur_draft).record(l.special_draft);
  if (since(LEAGUE_V_RULE5_AS_DRAFT))
    f.record(l.rule5_draft);
  else
    legacy(104);
  if (!ok())
    return;
  if (!writing) {
    l.amateur_draft.draft_type = DRAFT_TYPE_FIRST_YEAR;
    l.amateur_draft.league_id = l.special_draft.league_id = l.rule5_draft.league_id = l.league_id;
    l.rule5_draft.draft_type = DRAFT_TYPE_RULE_5;
  }
  if (since(LEAGUE_V_FREE_AGENT_DRAFT)) {
    f.record(l.free_agent_draft);
    if (!writing && ok()) {
      l.free_agent_draft.league_id = l.league_id;
      l.free_agent_draft.draft_type = DRAFT_TYPE_FREE_AGENT;
      l.free_agent_draft.association_id = l.special_draft.association_id;
    }
  }
}

void LEAGUE_TRANSFER::options_to_history()
{
  f.text(l.schedule_file_1).text(l.schedule_file_2).i32(l.allstar_team_id0).i32(l.allstar_team_id1);
  f.u8(l.auto_schedule_allstar).u8(l.allstar_game).i16(l.historical_year);
  f.u8(l.rules_schedule_auto_adjust_dates).u8(l.rules_historical_import_rookies);
  f.text(l.historical_import_path).i16(l.foreigner_percentage);
  if (v < LEAGUE_V_HOF_INDUCTION) {
    for (int i = 0; i < 7; ++i)
      f.skip16();
    double dropped = 0.0;
    f.f64(dropped).f64(dropped);
  }
  f.u8(l.use_precalculated_modifiers).u8(l.import_creation_modifiers).u8(l.auto_calc_modifiers);
  f.u8(l.disable_playoffs).u8(l.was_varo6).u8(l.was_65).u8(l.aux_flag_1).u8(l.start_fantasy_draft);
  f.f64(l.error_modifier);
  if (!writing && ok() && l.error_modifier == 0.0)
    l.error_modifier = 1.0;
  f.u8(l.ghost_players).u8(l.recalc_ratings_from_stats).u8(l.use_historical_transactions);
  f.u8(l.auto_expand_league).u8(l.expansion_draft_mode).u8(l.expansion_protected_players);
  if (since(LEAGUE_V_EXPANSION_LIMITS))
    f.u8(l.expansion_pick_limit).u8(l.expansion_auto_protect_years);
  f.u8(l.schedule_reload_1).u8(l.block_fictional).u8(l.auto_adjust_strategy).u8(l.import_financials_yearly);
  f.u8(l.avg_rating_babip).u8(l.fictional_min_age).u8(l.fictional_max_age).u8(l.max_age);
  f.u8(l.draft_pool_published).i16(l.feeding_league_id).u8(l.min_age).u8(l.deleted);
  f.u8(l.award_voting_over).text(l.custom_award_name).u8(l.draft_pool_reveal);
  if (!writing && ok() && l.draft_pool_reveal == 0)
    l.draft_pool_reveal = 90;
  f.u8(l.gate_share);
  record_list<LEAGUE_ACCOMPLISHMENT>(l.accomplishments);
}

bool LEAGUE_TRANSFER::history()
{
  if (!ok())
    return false;
  if (writing) {
    int32 count = 0;
    for (const auto& entry : l.history)
      if (entry.second)
        ++count;
    transfer_count(f, count);
    for (auto& entry : l.history) {
      if (!entry.second || !ok())
        continue;
      RECORD_AT_VERSION<LEAGUE_HISTORY> at(*entry.second, v);
      f.record(at);
    }
    return ok();
  }
  int32 count = 0;
  transfer_count(f, count);
  for (int i = 0; i < count && ok(); ++i) {
    auto* h = new LEAGUE_HISTORY(0);
    RECORD_AT_VERSION<LEAGUE_HISTORY> at(*h, v);
    if (!f.record(at).ok()) {
      delete h;
      return false;
    }
    LEAGUE_HISTORY*& slot = l.history[h->year];
    delete slot;  // a later record of the same year replaces the earlier one
    slot = h;
  }
  return ok();
}

void LEAGUE_TRANSFER::historical_database_check()
{
  if (!l.historical_league || !l.rules_historical_import_rookies || !league_full_load)
    return;
  DATABASE* db = current_database;
  if (!db || (db->world && db->world->online))
    return;
  FOLDER& folder = db->stats_folder;
  const char* where = "LEAGUE::get_from_data_device";
  if (!goto_absolute_path(l.historical_import_path.c_str(), &folder, false)) {
    const bool found = (folder.resolve_alias("$MYCUSTDATA", false, nullptr, true) && folder.move_down("stats")) ||
                       (folder.resolve_alias("$MYAPPDATA", false, nullptr, true) && folder.move_down("stats"));
    if (!found)
      return;
    const RUFT_STRING old_path = l.historical_import_path;
    const RUFT_STRING new_path(folder.get_path());
    if (gs_trace_mode)
      log_trace(where, "Could not open the historical_import_path '", old_path.c_str(),
                "'. The path was automatically reset to the default /stats folder '", new_path.c_str(), "'");
    l.historical_import_path = new_path;
    if (gs_trace_mode)
      log_trace(where, "historical_import_path is now '", l.historical_import_path.c_str(), "'.");
  }
  if (FILE* file = folder.open_file("historical_database.odb", "rb")) {
    close_file(file);
    return;
  }
  RUFT_STRING text("Unable to open the historical database file historical_database.odb in '");
  text.append(l.historical_import_path);
  text.append(translate(1, "'! Please check your database path in Game Options/League Setup/Historical!"));
  post_league_pending_message(PENDING_KIND_HISTORICAL_DATABASE, text.c_str());
}

void LEAGUE_TRANSFER::later_items()
{
  f.i32(l.scouting_baseline);
  if (since(LEAGUE_V_SIM_MODIFIERS)) {
    f.f64(l.sp_stamina_modifier).f64(l.rp_stamina_modifier).f64(l.groundball_modifier);
    f.f64(l.wild_pitch_modifier).f64(l.passed_ball_modifier).f64(l.balk_modifier);
    f.f64(l.sac_bunt_modifier).f64(l.sac_fly_modifier).f64(l.sb_attempt_modifier);
    f.f64(l.sb_success_modifier).f64(l.gdp_modifier);
    f.u8(l.retire_players_by_history);
  }
  if (since(LEAGUE_V_NEUTRALIZED_RATINGS))
    f.u8(l.ratings_from_neutralized_stats);
  if (since(LEAGUE_V_REAL_STATS_ROLES))
    f.u8(l.roles_from_real_stats).u8(l.real_stats_years_mode);
  if (v >= LEAGUE_V_OLD_PLAYOFF_BLOCK_C && v < LEAGUE_V_PLAYOFFS_RECORD)
    legacy(156);
  if (!ok())
    return;
  if (since(LEAGUE_V_BATTER_IL)) {
    f.u8(l.batter_il);
    if (!writing && ok() && l.batter_il == 0)
      l.batter_il = 10;
  } else if (!writing) {
    l.batter_il = 15;
  }
  if (since(LEAGUE_V_FOREIGN_BY_TEAM))
    f.u8(l.foreign_based_on_team);
  else if (!writing)
    l.foreign_based_on_team = 0;
  if (since(LEAGUE_V_RECENT_DRAFT_DAYS)) {
    f.u8(l.trading_recent_draft);
  } else if (since(LEAGUE_V_TRADING_RECENT_DRAFT)) {
    uint8 flag = l.trading_recent_draft != 0;
    f.u8(flag);
    if (!writing)
      l.trading_recent_draft = flag ? 2 : 0;
  }
  if (since(LEAGUE_V_FIELDING_BASIS))
    f.u8(l.fielding_ratings_basis);
  if (since(LEAGUE_V_REAL_TIME_SIM))
    f.u8(l.real_time_simulation).i32(l.payroll_benchmark);
  if (since(LEAGUE_V_STAMINA_BASIS))
    f.u8(l.stamina_ratings_basis);
  if (since(LEAGUE_V_POSITION_MODIFIERS)) {
    for (int k = 0; k < 10; ++k)
      f.f64(l.position_error_modifiers[k]).f64(l.position_range_modifiers[k]);
  } else if (!writing) {
    for (double& m : l.position_error_modifiers)
      m = l.error_modifier;
  }
  if (since(LEAGUE_V_COLOURS))
    f.i32(l.background_color_id).i32(l.text_color_id);
  if (since(LEAGUE_V_OF_ASSISTS))
    f.f64(l.of_assist_modifier);
  if (since(LEAGUE_V_DRAFT_VALUE))
    f.u8(l.draft_value);
  if (since(LEAGUE_V_AUTO_IN_GAME))
    f.u8(l.auto_in_game_engine);
  if (since(LEAGUE_V_AUX_REALS))
    f.f64(l.aux_real_1).f64(l.aux_real_2);
  if (since(LEAGUE_V_VALUES_2)) {
    record_list<LEAGUE_VALUE>(l.league_values_2);
    i16s(l.slot_rating_averages[3], LEAGUE_SLOTS);
  }
  if (since(LEAGUE_V_ROTATION_MODE))
    tendency(l.rotation_mode);
  if (since(LEAGUE_V_DRAFT_SIGNING))
    f.u8(l.draft_signing).i32(l.draft_slot);
  if (since(LEAGUE_V_FIELDING_TOTALS))
    for (FIELDING_STATS& line : l.fielding_totals)
      f.record(line);
  if (since(LEAGUE_V_SIGNING_DEADLINE))
    f.u8(l.signing_deadline_pending);
  if (since(LEAGUE_V_DRAFT_RESULT))
    f.u8(l.draft_result_flag);
  if (since(LEAGUE_V_LDP_MODIFIER))
    f.f64(l.ldp_modifier).i32(l.aux_value_1);
  // The record books keep their own league id; the reader sets it.
  for (int b = 0; b < 2 && ok(); ++b) {
    if (!since(b == 0 ? LEAGUE_V_RECORD_BOOK_1 : LEAGUE_V_RECORD_BOOK_2))
      continue;
    RECORD_BOOK*& book = b == 0 ? l.record_book_1 : l.record_book_2;
    if (!book)
      book = new RECORD_BOOK();
    if (writing)
      book->league_id = l.league_id;
    RECORD_AT_VERSION<RECORD_BOOK> at(*book, v);
    f.record(at);
    if (!writing && ok())
      book->league_id = l.league_id;
  }
  if (since(LEAGUE_V_AUX_VALUES_2_3))
    f.i32(l.aux_value_2).i32(l.aux_value_3);
  if (since(LEAGUE_V_EVOLUTION)) {
    f.u8(l.evolution_enabled);
    for (int k = 0; k < LEAGUE_EVOLUTION_OPTIONS; ++k) {
      f.u8(l.evolution_option_flags[k]);
      if (since(LEAGUE_V_SHORT_EVOLUTION_YEARS))
        f.i16(l.evolution_last_change_years[k]);
      else
        f.i32(l.evolution_last_change_years[k]);
    }
  }
  if (since(LEAGUE_V_HOF_WAITING))
    f.u8(l.miss_seasons_by_history).i16(l.hof_waiting_period);
  if (since(LEAGUE_V_SCHEDULE_RELOAD_2))
    f.u8(l.schedule_reload_2);
  if (since(LEAGUE_V_HISTORY_NOTES))
    pair_list<LEAGUE_HISTORY_NOTE>(l.history_notes, [this](LEAGUE_HISTORY_NOTE& n) {
      f.text(n.description).date(n.date).u8(n.value_1).u8(n.value_2);
    });
  if (since(LEAGUE_V_RECALC_POTENTIAL))
    f.u8(l.recalc_potential_yearly);
  if (since(LEAGUE_V_TRADING_10_5))
    f.u8(l.trading_10_5);
  else if (!writing)
    l.trading_10_5 = 1;
  if (since(LEAGUE_V_RESERVE_ERA))
    f.u8(l.aux_flag_2).u8(l.reserve_era);
  if (since(LEAGUE_V_TRANSACTIONS))
    transaction_list();
  if (since(LEAGUE_V_STRUCTURE_CHANGED))
    f.u8(l.structure_changed);
  if (since(LEAGUE_V_RESERVE_ERA_OPTIONS))
    f.u8(l.reserve_era_remaining_salary).u8(l.reserve_era_multiyear).u8(l.reserve_era_guaranteed);
  if (since(LEAGUE_V_INTL_ESTABLISHED_FA))
    f.u8(l.intl_established_fa);
  if (since(LEAGUE_V_HISTORICAL_LINEUPS)) {
    f.u8(l.use_historical_lineups);
    record_list<LEAGUE_HISTORICAL_TRANSACTION>(l.historical_transactions);
    record_list<LEAGUE_HISTORICAL_LINEUP>(l.historical_lineups);
  }
  if (since(LEAGUE_V_POSTSEASON_ROSTER))
    f.u8(l.postseason_roster);
  if (since(LEAGUE_V_NEWS_SEEDS)) {
    for (int32& seed : l.news_seeds)
      f.i32(seed);
  } else if (!writing) {
    for (int32& seed : l.news_seeds)
      seed = random_int_in_range(1, 10000000);
  }
  if (since(LEAGUE_V_POTENTIAL_BASIS))
    f.u8(l.potential_recalc_basis);
  if (!l.career_record_book)
    l.career_record_book = new CAREER_RECORD_BOOK();
  if (since(LEAGUE_V_CAREER_RECORD_BOOK))
    f.record(*l.career_record_book);
  if (!writing && ok())
    l.career_record_book->owner_league_id = l.league_id;
  if (since(LEAGUE_V_ASSOCIATION))
    f.i32(l.association_id);
  if (v >= LEAGUE_V_OLD_RESEED && v < LEAGUE_V_PLAYOFFS_RECORD)
    legacy(205);
  if (!ok())
    return;
  if (since(LEAGUE_V_RANDOM_ROOKIES_ERAS))
    f.u8(l.random_rookies_all_eras);
  if (v >= LEAGUE_V_OLD_COMPENSATION_B && v < LEAGUE_V_FA_COMPENSATION)
    legacy(207);
  if (!ok())
    return;
  if (since(LEAGUE_V_REGION))
    f.i32(l.region_id);
  if (since(LEAGUE_V_ROOKIES_AS_FA))
    f.u8(l.import_rookies_as_free_agents);
  if (since(LEAGUE_V_REPORT_BOX_SCORES))
    f.u8(l.report_box_scores);
  if (since(LEAGUE_V_DISABLE_AI_VOTE))
    f.u8(l.disable_ai_vote);
  if (v >= LEAGUE_V_OLD_FEEDING_LEAGUE && v < LEAGUE_V_OLD_FEEDING_DROPPED)
    legacy(212);
  if (!ok())
    return;
  if (since(LEAGUE_V_ORIGINS)) {
    f.i32(l.aux_value_4).i32(l.aux_value_5).i32(l.aux_value_6).i32(l.intl_independent_fa);
    f.f64(l.player_origin_random_pct).f64(l.draft_origin_random_pct);
    f.f64(l.intl_established_origin_random_pct).f64(l.intl_origin_random_pct);
    f.u8(l.aux_byte_1).u8(l.aux_byte_2);
    origin_list(l.player_origins);
    origin_list(l.draft_pool_origins);
    origin_list(l.intl_established_origins);
    origin_list(l.intl_origins);
  }
  if (since(LEAGUE_V_INTL_AMATEUR_FA))
    f.u8(l.intl_amateur_fa);
  if (since(LEAGUE_V_AVG_TALENT)) {
    f.i32(l.avg_talent_overall).i32(l.avg_talent_contact).i32(l.avg_talent_gap).i32(l.avg_talent_power);
    f.i32(l.avg_talent_eye).i32(l.avg_talent_strikeouts).i32(l.avg_talent_stuff);
    f.i32(l.avg_talent_movement).i32(l.avg_talent_control);
  }
  if (since(LEAGUE_V_INTL_FA_CAP))
    f.u8(l.intl_scouting_discoveries).i32(l.intl_fa_cap);
  if (since(LEAGUE_V_INTL_FA_DATE))
    date(l.international_fa_date);
  if (since(LEAGUE_V_IC_LIMIT))
    f.i32(l.ic_limit);
  else if (!writing)
    l.ic_limit = 50;
  if (since(LEAGUE_V_ROSTER_SHAPE)) {
    tendency(l.relievers_no_dh);
    tendency(l.position_players_no_dh);
    tendency(l.relievers_dh);
    tendency(l.position_players_dh);
  } else if (!writing && ok()) {
    l.set_roster_shape();
  }
  if (since(LEAGUE_V_STARTERS_IN_RELIEF))
    tendency(l.starters_in_relief);
  else if (!writing)
    l.starters_in_relief = (l.historical_league && l.historical_year < 1931) ? 1 : 0;
  if (since(LEAGUE_V_FEEDER_MODE)) {
    f.i16(l.feeder_mode).u8(l.depth_by_potential);
  } else if (!writing) {
    l.feeder_mode = l.league_level == LEAGUE_LEVEL_COLLEGE ? 1 : 0;
    l.depth_by_potential = (l.parent_league_id != 0 || l.feeding_league_id > 0) ? 1 : 0;
  }
  if (since(LEAGUE_V_DEVIATIONS)) {
    f.i32(l.aux_value_7);
    f64s(l.average_deviations_a, 11);
    f64s(l.average_deviations_b, 10);
    for (int kind : {0, 2, 3, 1})
      f64s(l.slot_rating_deviations[kind], LEAGUE_SLOTS);
    date(l.aux_date_1);
  }
  if (since(LEAGUE_V_RANDOM_ROOKIE_YEARS)) {
    f.i16(l.random_rookies_min_year).i16(l.random_rookies_max_year);
  } else if (!writing) {
    l.random_rookies_min_year = 1876;
    l.random_rookies_max_year = 2022;
  }
  if (since(LEAGUE_V_MILESTONES)) {
    f.i16(l.spring_training_length).i16(l.max_pro_service).i16(l.aux_short_1).i16(l.years_max);
    if (!writing && ok() && l.years_max == 0)
      l.years_max = 15;
    f.i16(l.milestone_hr_career).i16(l.milestone_hr_season).i16(l.milestone_w_career);
    f.i16(l.milestone_w_season).i16(l.milestone_rbi_career).i16(l.milestone_rbi_season);
    f.i16(l.milestone_r_career).i16(l.milestone_sv_career).i16(l.milestone_k_career);
    f.i16(l.milestone_hits_career);
    if (since(LEAGUE_V_SHORT_EVOLUTION_YEARS)) {
      f.i16(l.milestone_sb_season).i16(l.milestone_sb_career);
    } else if (!writing) {
      l.milestone_sb_season = l.milestone_hr_season;
      l.milestone_sb_career = l.milestone_hr_career;
    }
    f.u8(l.posting).i32(l.posting_fee).u8(l.disable_fa).i32(l.reputation);
  } else if (!writing) {
    l.years_max = 15;
    l.milestone_hr_career = 300;
    l.milestone_hr_season = 50;
    l.milestone_w_career = 200;
    l.milestone_w_season = 20;
    l.milestone_rbi_career = 1000;
    l.milestone_rbi_season = 150;
    l.milestone_r_career = 1000;
    l.milestone_sv_career = 300;
    l.milestone_k_career = 2000;
    l.milestone_hits_career = 2000;
    l.milestone_sb_season = 40;
    l.milestone_sb_career = 500;
    if (l.league_level == 1 || l.league_level == 7 || l.league_level == 8)
      l.reputation = static_cast<int32>(std::min(10.0, std::round(l.ml_equivalencies_avg * 10.0)));
  }
  if (since(LEAGUE_V_NO_EXTENSIONS))
    f.i16(l.no_extensions);
  if (since(LEAGUE_V_TICKET_PRICE_FIXED))
    f.u8(l.ticket_price_fixed);
  if (since(LEAGUE_V_STUFF_SPLIT)) {
    f.i32(l.avg_rating_stuff_rp).i32(l.avg_rating_stuff_sp).i32(l.avg_talent_stuff_rp).i32(l.avg_talent_stuff_sp);
    f.f64(l.deviation_stuff_rp).f64(l.deviation_stuff_sp).f64(l.aux_real_3).f64(l.aux_real_4);
  }
  if (since(LEAGUE_V_FOREIGN_PURCHASE))
    f.u8(l.foreign_purchase).i32(l.foreign_purchase_fee);
  if (since(LEAGUE_V_SPRING_LIMIT))
    f.i16(l.spring_limit);
  else if (!writing)
    l.spring_limit = 60;
  if (since(LEAGUE_V_RESET_SERVICE))
    f.u8(l.reset_service);
  else if (!writing)
    l.reset_service = 1;
  if (since(LEAGUE_V_TRADING_FREQUENCY))
    f.i32(l.trading_frequency);
  if (since(LEAGUE_V_PLAYOFFS_EDITED))
    f.u8(l.playoffs_edited);
  if (v >= LEAGUE_V_OLD_PLAYOFF_BLOCK_G && v < LEAGUE_V_PLAYOFFS_RECORD)
    legacy(250);
}

void LEAGUE_TRANSFER::newest_items()
{
  if (!ok())
    return;
  if (since(LEAGUE_V_BACKGROUND_PICTURE))
    f.text(l.background_picture);
  if (since(LEAGUE_V_INFIELD_SHIFTS))
    tendency(l.infield_shifts);
  if (since(LEAGUE_V_ALLSTAR_VOTES)) {
    for (auto& side : l.allstar_votes)
      for (PTRARRAY& slot : side)
        pair_list<ALLSTAR_VOTE>(slot, [this](ALLSTAR_VOTE& e) { f.i32(e.player_id).i32(e.votes); });
  }
  if (since(LEAGUE_V_ASG_HUMAN_VOTE))
    f.u8(l.asg_human_vote);
  if (since(LEAGUE_V_HOF_SERVICE))
    f.i16(l.hof_min_service).i16(l.hof_years_on_ballot);
  if (since(LEAGUE_V_AUX_PAIRS)) {
    int32 count = static_cast<int32>(l.aux_pairs.size());
    transfer_count(f, count);
    value_items(l.aux_pairs, count, [this](LEAGUE_AUX_PAIR& pair) { f.i32(pair.value).f64(pair.real); });
  }
  if (since(LEAGUE_V_OFFENSE_RELIEVER_AWARDS)) {
    f.text(l.offense_award_name).text(l.reliever_award_name);
  } else if (!writing) {
    l.offense_award_name.set(translate(1, "Platinum Stick Award"));
    l.reliever_award_name.set(translate(1, "Reliever of the Year Award"));
  }
  if (since(LEAGUE_V_HOF_INDUCTION))
    f.i16(l.hof_induction_pct).i16(l.hof_min_votes);
  if (since(LEAGUE_V_AUX_FLAG_3))
    f.u8(l.aux_flag_3);
  if (since(LEAGUE_V_AWARDS_DISABLED)) {
    f.u8(l.mvp_award_disabled).u8(l.pitchers_win_mvp).u8(l.defense_award_disabled);
    f.u8(l.pitcher_award_disabled).u8(l.rookie_award_disabled).u8(l.reliever_award_disabled);
    f.u8(l.offense_award_disabled);
  }
  if (since(LEAGUE_V_MANUAL_VOTE))
    f.u8(l.manual_vote).i16(l.hof_votes_per_ballot);
  if (since(LEAGUE_V_AUX_TEXTS))
    f.text(l.aux_text_1).text(l.aux_text_2).u8(l.aux_flag_4);
  if (since(LEAGUE_V_LOGO_FILE))
    f.text(l.logo_file_name);
  if (since(LEAGUE_V_ASG_ROSTER))
    f.i16(l.asg_roster);
  else if (!writing)
    l.asg_roster = 0;
  if (since(LEAGUE_V_ASG_POPULARITY))
    f.u8(l.asg_popularity);
  if (since(LEAGUE_V_ASG_FORCE_ALL_TEAM))
    f.u8(l.asg_force_all_team);
  if (since(LEAGUE_V_POSTSEASON_40MAN))
    f.u8(l.postseason_roster_40man);
  else if (!writing)
    l.postseason_roster_40man = 1;
  if (since(LEAGUE_V_ASG_FORCE_DH))
    f.u8(l.asg_force_dh);
  else if (!writing)
    l.asg_force_dh = (l.historical_year == 0 || l.historical_year >= 2011) ? 1 : 0;
  if (since(LEAGUE_V_RESERVED_107))
    reserved_byte();
  if (since(LEAGUE_V_LEVEL_NAME))
    f.text(l.level_name).text(l.level_abbr);
  if (since(LEAGUE_V_IMPORT_REAL_MINORS))
    f.u8(l.import_real_minor_leagues);
  if (since(LEAGUE_V_AUX_TEXT_3))
    f.text(l.aux_text_3);
  if (since(LEAGUE_V_REAL_MINORS_IMPORTED))
    f.u8(l.real_minors_imported);
  if (since(LEAGUE_V_GHOST_MINORS_TALENT))
    f.u8(l.ghost_minors_talent);
  if (since(LEAGUE_V_TRADING_INJURED))
    f.u8(l.trading_injured);
  if (since(LEAGUE_V_RELIEVER_CY))
    f.u8(l.reliever_cy);
  if (since(LEAGUE_V_INFLATION))
    f.u8(l.inflation_min).u8(l.inflation_max);
  if (since(LEAGUE_V_RAINOUTS))
    f.u8(l.rainouts);
  if (since(LEAGUE_V_OPT_OUT))
    f.u8(l.opt_out);
  if (since(LEAGUE_V_SEASON_LENGTH))
    f.i16(l.season_length_days).u8(l.schedule_reload_3).u8(l.common_off_days);
  if (since(LEAGUE_V_PLAYOFFS_RECORD)) {
    RECORD_AT_VERSION<PLAYOFFS_STRUCT> playoffs(l.playoffs, v);
    f.record(playoffs);
  }
  if (since(LEAGUE_V_COLOR_BARRIER))
    f.u8(l.color_barrier).u8(l.negro_league_rules);
  if (since(LEAGUE_V_MANAGER_AWARD))
    f.u8(l.manager_award_disabled).text(l.manager_award_name);
  if (since(LEAGUE_V_PROMOTION)) {
    f.u8(l.promotion_relegation).u8(l.auto_promotion_relegation);
    f.i32(l.promote_to_league_id).i32(l.relegate_to_league_id);
    f.u8(l.teams_to_promote).u8(l.teams_to_relegate).u8(l.promote_mode).u8(l.relegate_mode);
  }
  if (since(LEAGUE_V_HOF_DATE)) {
    date(l.hof_date);
    f.u8(l.hof_reveal_day_of_week);
  }
  if (since(LEAGUE_V_PROMOTION_BY_PLAYOFFS))
    f.u8(l.promotion_by_playoffs);
  if (since(LEAGUE_V_SUPER2_CUTOFF))
    f.i16(l.super2_cutoff_days);
  if (since(LEAGUE_V_CARD_LEAGUE_ID))
    f.text(l.card_league_id_text);
  if (since(LEAGUE_V_HARD_INTL_CAP))
    f.u8(l.hard_intl_fa_cap);
  else if (!writing)
    l.hard_intl_fa_cap = 0;
  if (since(LEAGUE_V_AUX_FLAG_5))
    f.u8(l.aux_flag_5);
  if (v >= LEAGUE_V_OLD_DRAFT_ROUND_VALUES && v < LEAGUE_V_DRAFT_ROUND_VALUES)
    legacy(299);
  if (!ok())
    return;
  if (since(LEAGUE_V_DRAFT_ROUND_VALUES)) {
    if (writing && l.draft_round_values.size() > LEAGUE_MAX_DRAFT_ROUND_VALUES)
      l.draft_round_values.resize(LEAGUE_MAX_DRAFT_ROUND_VALUES);
    uint8 count = static_cast<uint8>(l.draft_round_values.size());
    f.u8(count);
    value_items(l.draft_round_values, count, [this](uint8& value) { f.u8(value); });
  }
  if (since(LEAGUE_V_HOF_VOTING_DAYS))
    f.u8(l.hof_voting_days);
  if (since(LEAGUE_V_SUPER_2)) {
    f.u8(l.super_2);
  } else if (!writing) {
    if (l.rules_salary_arbitration_minimum_years == 0)
      l.super_2 = 0;
    else
      l.super_2 = (scratch[1] != 0 || l.rules_fa_compensation == 2 || l.rules_fa_compensation == 3) ? 22 : 17;
  }
  if (since(LEAGUE_V_AI_VOTE))
    f.u8(l.ai_vote);
  if (since(LEAGUE_V_BUYOUT_LIMIT))
    f.u8(l.buyout_limit);
  if (since(LEAGUE_V_LOCK_TOTALS))
    f.u8(l.lock_league_totals);
  if (since(LEAGUE_V_TWO_WAY))
    f.u8(l.two_way_players);
  if (since(LEAGUE_V_HOOKS)) {
    tendency(l.sp_hook);
    tendency(l.rp_hook);
  }
  if (since(LEAGUE_V_OPENERS))
    f.u8(l.use_of_openers);
  else if (!writing)
    l.use_of_openers = 0;
  if (since(LEAGUE_V_MAX_1_QO))
    f.u8(l.max_1_qo);
  if (since(LEAGUE_V_SLOT_KIND_4)) {
    i16s(l.slot_rating_averages[4], LEAGUE_SLOTS);
    f64s(l.slot_rating_deviations[4], LEAGUE_SLOTS);
  }
  if (since(LEAGUE_V_TIEBREAKERS))
    byte_counted_list<TIEBREAKER>(l.tiebreaker_games);
  if (since(LEAGUE_V_FA_COMPENSATION))
    f.u8(l.draft_major);
  else if (!writing)
    l.draft_major = l.rules_fa_compensation == 1 ? 1 : 0;
  if (since(LEAGUE_V_TRADING_WAIVERS))
    f.u8(l.trading_waivers);
  else if (!writing)
    l.trading_waivers = 1;
  if (v >= LEAGUE_V_CARD_TEAM_CAP && v < LEAGUE_V_PLAYER_RESTRICTIONS) {
    reserved_byte();
    reserved_byte();
  }
  if (since(LEAGUE_V_CARD_TEAM_CAP))
    f.i16(l.card_team_cap);
  if (since(LEAGUE_V_DRAFT_HS_JUCO))
    f.u8(l.draft_hs).u8(l.draft_juco);
  if (since(LEAGUE_V_JUNIOR_COLLEGE))
    f.u8(l.junior_college);
  else if (!writing)
    l.junior_college =
        (l.league_level == LEAGUE_LEVEL_COLLEGE && l.max_age != 0 && l.max_age - l.min_age < 3) ? 1 : 0;
  if (since(LEAGUE_V_DRAFT_ROUND_VALUES))
    f.u8(l.draft_negotiate);
  else if (!writing)
    l.draft_negotiate = 5;
  if (since(LEAGUE_V_FUTURES_GAME)) {
    f.u8(l.futures_game).u8(l.futures_format).u8(l.futures_date);
    f.i32(l.futures_team_ids[0]).i32(l.futures_team_ids[1]);
  } else if (!writing) {
    l.futures_game = (l.league_level == 1 && l.parent_league_id == 0) ? 1 : 0;
  }
  if (since(LEAGUE_V_PITCHER_IL)) {
    f.u8(l.pitcher_il).u8(l.rp_min);
  } else if (!writing) {
    l.pitcher_il = l.batter_il;
    l.rp_min = 1;
  }
  if (since(LEAGUE_V_HR_DERBY)) {
    f.i32(l.asg_location).u8(l.derby_enabled).u8(l.derby_date);
    if (since(LEAGUE_V_DERBY_OPTIONS))
      f.u8(l.derby_round_length).u8(l.derby_difficulty).u8(l.derby_pitch_speed);
    uint8 present = l.derby != nullptr;
    f.u8(present);
    if (!writing && ok()) {
      delete l.derby;
      l.derby = present ? new HR_DERBY() : nullptr;
    }
    if (present && l.derby)
      f.record(*l.derby);
  } else if (!writing) {
    delete l.derby;
    l.derby = nullptr;
    l.derby_enabled = l.parent_league_id == 0 ? 1 : 0;
  }
  if (since(LEAGUE_V_EXPANSION_DRAFT))
    f.u8(l.expansion_draft);
  if (since(LEAGUE_V_HISTORICAL_IL))
    f.u8(l.use_historical_il_transactions);
  if (since(LEAGUE_V_XI))
    f.u8(l.xi);
  if (since(LEAGUE_V_AI_TRADING))
    f.u8(l.ai_trading);
  if (since(LEAGUE_V_REGIONAL_ROUNDS))
    f.u8(l.regional_rounds);
  if (since(LEAGUE_V_QO_VALUE))
    f.i32(l.qo_value);
  else if (!writing)
    l.qo_value = l.rules_player_salary[6];
  if (since(LEAGUE_V_FOREIGN_CONTRACTS)) {
    f.u8(l.arb_loyalty).i32(l.foreign_salary_limit).u8(l.foreign_contract_years_max);
    f.u8(l.trading_foreign_limited);
  }
  if (since(LEAGUE_V_SEASON_TICKET_GATE))
    f.u8(l.gate_share_season_tickets);
  if (since(LEAGUE_V_UNTRANSLATED_NAMES))
    f.text(l.untranslated_name).text(l.untranslated_abbr);
  if (since(LEAGUE_V_GAME_TIMES))
    f.u8(l.rules_schedule_game_times);
  if (since(LEAGUE_V_BYTE_TENDENCIES))
    f.u8(l.catcher_framing);
  if (since(LEAGUE_V_TIES))
    f.u8(l.ties);
  if (since(LEAGUE_V_ROOKIE_FOREIGNER)) {
    f.u8(l.rookie_foreigner).u8(l.custom_award_disabled).u8(l.il_60_length).u8(l.foreign_fa);
  } else if (!writing) {
    l.custom_award_disabled = l.custom_award_name.is_empty() ? 1 : 0;
    l.il_60_length = 60;
    if (l.is_real_league(7)) {
      l.rookie_foreigner = 0;
      l.foreign_fa = 1;
    }
  }
  if (since(LEAGUE_V_PLAYER_RESTRICTIONS)) {
    if (!writing)
      l.player_restrictions.clear();
    uint8 count = static_cast<uint8>(std::min<size_t>(l.player_restrictions.size(), MAX_BYTE_COUNT));
    f.u8(count);
    value_items(l.player_restrictions, count, [this](uint8& code) { f.u8(code); });
  }
  if (since(LEAGUE_V_BAN_SHIFTS))
    f.u8(l.ban_infield_shifts);
  if (since(LEAGUE_V_LOTTERY)) {
    f.u8(l.lotto_slots).u8(l.lotto_teams).u8(l.lotto_reveal);
    if (writing)
      l.lotto_odds.resize(l.lotto_teams, 0);
    value_items(l.lotto_odds, l.lotto_teams, [this](int16& odds) { f.i16(odds); });
  }
  if (since(LEAGUE_V_OPTION_YEARS)) {
    f.u8(l.option_years).u8(l.options_per_year).u8(l.derby_full_sim);
  } else if (!writing) {
    l.option_years = 3;
    l.options_per_year = 0;
  }
  if (since(LEAGUE_V_EXPANDED_INITIAL)) {
    f.u8(l.expanded_initial);
    date(l.expanded_initial_date);
    f.u8(l.sp_stay);
  } else if (!writing) {
    l.expanded_initial_date = l.start_date;
    l.expanded_initial_date.add_days(30);
  }
  if (since(LEAGUE_V_INTL_REVEAL))
    f.u8(l.intl_reveal_days);
  else if (!writing)
    l.intl_reveal_days = 90;
  if (since(LEAGUE_V_INTL_POOL_STEPS)) {
    f.i32(l.intl_pool_step_1).i32(l.intl_pool_step_2);
  } else if (!writing) {
    l.intl_pool_step_1 = static_cast<int32>(l.intl_fa_cap * 0.2);
    l.intl_pool_step_2 = static_cast<int32>(l.intl_fa_cap * 0.1);
  }
  if (since(LEAGUE_V_DEADLINE_EVENTS)) {
    f.u8(l.rules_trading_deadline_events).u8(l.aux_flag_6);
  } else if (!writing) {
    l.rules_trading_deadline_events = l.rules_trading ? 9 : 0;
  }
  if (since(LEAGUE_V_REVENUE_RULES)) {
    f.u8(l.rules_luxury_tax).u8(l.rules_luxury_sharing);
    if (!writing && ok() && l.rules_luxury_sharing) {
      if (l.rules_luxury_tax == 0) {
        l.rules_luxury_tax = 20;
        if (l.rules_luxury_sharing_cap == 0)
          l.rules_luxury_sharing_cap = 120;
      } else if (l.rules_luxury_sharing_cap == 0) {
        l.rules_luxury_sharing_cap = 120;
      }
    }
  } else {
    legacy(363);  // the revenue rule of the old revenue mode
  }
  if (!ok())
    return;
  if (!writing && l.rules_revenue_sharing && l.rules_revenue_sharing_tax == 0)
    l.rules_revenue_sharing_tax = 48;
  if (since(LEAGUE_V_INTL_PRACTICE))
    f.i32(l.intl_practice_limit);
  else if (!writing)
    l.intl_practice_limit = 10;
  if (since(LEAGUE_V_INTL_CAP_TRADING))
    f.u8(l.intl_cap_trading);
  else if (!writing)
    l.intl_cap_trading = l.hard_intl_fa_cap;
  if (since(LEAGUE_V_INTL_CAP_REVENUE))
    f.u8(l.intl_cap_revenue_adjust);
  else if (!writing)
    l.intl_cap_revenue_adjust = 1;
  if (since(LEAGUE_V_REAL_LIFE))
    f.u8(l.real_life_league);
  if (since(LEAGUE_V_AVG_TALENT_BABIP))
    f.u8(l.avg_talent_babip);
  else if (!writing)
    l.avg_talent_babip = l.avg_rating_babip;
  if (since(LEAGUE_V_AUX_SHORT_2))
    f.i16(l.aux_short_2);
  else if (!writing)
    l.aux_short_2 = 0;
  if (since(LEAGUE_V_INTL_BONUS_BASE))
    f.i32(l.intl_bonus_base);
  else if (!writing)
    l.intl_bonus_base = 250000;
  const int reserved = league_reserved_bytes(v);
  if (writing) {
    for (int i = 0; i < reserved; ++i)
      reserved_byte();
  } else {
    f.skip(reserved);
  }
}

bool LEAGUE_TRANSFER::run()
{
  identity();
  if (!ok())
    return false;
  rules_block();
  if (!ok())
    return false;
  strategy_and_totals();
  structure_and_drafts();
  if (!ok())
    return false;
  options_to_history();
  if (!history())
    return false;
  if (!writing) {
    historical_database_check();
    if (league_short_record_mode)
      return true;
  }
  later_items();
  newest_items();
  return ok();
}

}  // namespace

bool LEAGUE::get_from_data_device(DATA_DEVICE* device)
{
  return read_version(device, league_current_version);
}

bool LEAGUE::put_to_data_device(DATA_DEVICE* device)
{
  return write_version(device, LEAGUE_SAVE_VERSION);
}

namespace {

// One league record at a given version, in either direction; the messages name
// the direction that failed.
bool transfer_league(LEAGUE& league, DATA_DEVICE* device, int32 version, bool writing)
{
  if (!device)
    return false;
  if (version < 1 || version > LEAGUE_SAVE_VERSION) {
    if (writing)
      format_message(&league_io_channel(), "LEAGUE::write_version: league record version %d is not written", version);
    else
      format_message(&league_io_channel(), "LEAGUE::get_from_data_device: unknown league record version %d", version);
    device->set_error(true);
    return false;
  }
  LEAGUE_TRANSFER transfer(league, device, version, writing);
  if (transfer.run())
    return true;
  if (writing)
    format_message(&league_io_channel(), "LEAGUE::put_to_data_device: league %d could not be written",
                   league.league_id);
  else
    format_message(&league_io_channel(), "LEAGUE::get_from_data_device: league %d (version %d) could not be read",
                   league.league_id, version);
  device->set_error(true);
  return false;
}

}  // namespace

bool LEAGUE::read_version(DATA_DEVICE* device, int32 version)
{
  return transfer_league(*this, device, version, false);
}

bool LEAGUE::write_version(DATA_DEVICE* device, int32 version)
{
  return transfer_league(*this, device, version, true);
}
