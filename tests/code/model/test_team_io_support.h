// A team with every saved part away from its defaults and its bytes, shared
// by the team record tests.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>

#include "data_device.h"
#include "support/record_io_support.h"
#include "record_book.h"
#include "team.h"
#include "team_history.h"
#include "team_stats.h"

namespace team_test {

// The record of team at version (no pruning); "<failed>" when writing fails.
inline std::string team_bytes(TEAM& team, int32 version = TEAM_VERSION, bool card_mode = false)
{
  MEMORY_DEVICE device;
  if (!team.write_version(&device, version, card_mode))
    return "<failed>";
  return device.bytes;
}

inline void fill_finances(TEAM_FINANCES& f, int32 base)
{
  f.gate_revenue = base + 1;
  f.playoff_revenue = base + 2;
  f.media_revenue = base + 3;
  f.merchandising_revenue = base + 4;
  f.gate_share_gained = 700;
  f.revenue_sharing = -base;
  f.cash = base * 3;
  f.ticket_price = 12.75;
  f.player_expenses = base + 5;
  f.staff_expenses = base + 6;
  f.stadium_expenses = base + 7;
  f.fan_interest = 55;
  f.fan_loyalty = 7;
  f.fan_modifier = -3;
  f.national_media_contract = base + 8;
  f.national_media_contract_expires = 2031;
  f.market = 14;
  f.budget = base * 10;
  f.attendance = 2400000;
  f.owner_expectation = 3;
  f.intl_fa_budget = 5000000;
  f.int_fa_cap = 4000000;
  f.next_int_fa_cap = 4100000;
  f.luxury_sharing = 123;
  f.int_fa_cap_base = 3900000;
  f.next_int_fa_cap_base = 3950000;
  f.spent_in_intl = 77;
  f.previous_balance = -99;
  f.scouting_budget = 2000000;
  f.major_league_scouting_share = 10;
  f.minor_league_scouting_share = 20;
  f.amateur_scouting_share = 30;
  f.international_scouting_share = 40;
  f.cash_owner = 11;
  f.cash_trades = -12;
  f.local_media_contract = base + 9;
  f.local_media_contract_expires = 2029;
  f.development_budget = 300000;
  f.draft_budget = 400000;
  f.draft_expenses = 350000;
  for (int i = 0; i < TEAM_FINANCES::MISC_SLOTS; ++i)
    f.misc_player_expenses[i] = base + 100 * i;
  f.season_ticket_revenue = base + 10;
  f.season_tickets = 15000;
}

// Every section of the record holds something; seed varies the values.
inline void fill_team(TEAM& t, int32 seed)
{
  t.team_id = seed;
  t.name.set("Port Ellis");
  t.abbr.set("PEL");
  t.nickname.set("Herons");
  t.logo_file_name.set("port_ellis_herons.png");
  t.alt_logo_file_name.set("alt.png");
  t.aux_text_1.set("a1");
  t.local_name.set("Puerto Ellis");
  t.local_nickname.set("Garzas");
  t.aux_text_2.set("a2");
  t.aux_text_3.set("a3");
  t.city_id = 12;
  t.park_id = 3;
  t.league_id = 100 + seed % 7;
  t.sub_league_id = 1;
  t.nation_id = 4;
  t.aux_value_1 = -5;
  t.parent_team_id = seed + 1;
  for (int i = 0; i < 40; i += 7)
    t.affiliate_ids[i] = seed + 2 + i;
  t.level = 1;
  t.aux_value_2 = 9;
  t.fallback_league_id = 3;
  t.aux_value_4 = 44;
  t.card_team_id_text.set("K-77");
  t.card_int64 = 0x0102030405060708LL;
  t.aux_int64 = -0x1122334455667788LL;
  t.mode = 2;
  t.mode_chosen = true;
  t.first_year = 2021;
  t.prevent_any_moves = true;
  t.human_team = true;
  t.human_id = 2;
  t.aux_value_5 = 55;
  t.pending_team_major_transactions.set("line one\nline two");
  t.pending_league_minor_transactions.set("minor");
  t.gender = 1;
  t.background_color_id = 0xFF112233u;
  t.aux_color = 0xFF445566u;
  t.text_color_id = 0xFF778899u;
  t.allstar_team = true;
  t.aux_flag_3 = true;
  t.new_franchise_b = true;
  t.aux_byte_1 = -7;
  t.pending_transactions_written = true;
  t.depth_charts[1][4].starter_id = 501;
  t.depth_charts[3][12].slots[3] = {502, -2};
  t.lineups[0].spots[0] = {503, 6};
  t.lineups[3].spots[8] = {504, 9};
  t.lineups[5].spots[2] = {505, 3};
  t.lineups[8].spots[4] = {506, 10};
  t.aux_flag_9 = true;
  t.aux_flag_11 = true;
  t.use_opener_lineups = true;
  for (int i = 0; i < 6; ++i)
    t.rotation[i] = 600 + i;
  t.rotation_size = 5;
  t.next_starter = 2;
  t.rotation_mode = 1;
  t.starters_may_relieve = true;
  for (int timing = 0; timing < 4; ++timing)
    for (int score = 0; score < 9; ++score)
      for (int b = 0; b < 24; ++b)
        t.strategy_grid[timing][score].values[b] = static_cast<int8>((timing + score + b + seed) % 11 - 5);
  t.aux_byte_5 = 1;
  t.aux_byte_11 = -1;
  t.sp_max_pitch_count = 105;
  t.rp_max_pitch_count = 35;
  t.lock_strategy = true;
  t.def_sub_inning = 8;
  t.def_sub_lead = 19;
  t.opener_use = -4;
  t.pinch_hit_inning = 7;
  t.bench_fatigue_batters = 30;
  t.bench_fatigue_sp = 40;
  t.bench_fatigue_rp = 50;
  fill_finances(t.finances, 1000 + seed);
  fill_finances(t.last_finances, 2000 + seed);
  for (int i = 0; i < 200; i += 13) {
    t.roster[i] = 1000 + i;
    t.active_roster[i] = 2000 + i;
    t.secondary_roster[i] = 3000 + i;
    t.injured_list[i] = 4000 + i;
    t.playoff_roster[i] = 5000 + i;
    t.international_complex[i] = 6000 + i;
  }
  t.roster_move_count = 17;
  for (int slot = 0; slot < 15; ++slot)
    if (slot < 1 || slot > 5)
      t.personnel_ids[slot] = 70 + slot;
  t.catching_instructor_role = 3;
  t.infield_instructor_role = -1;
  t.outfield_instructor_role = -2;
  t.baserunning_instructor_role = 4;
  t.manager_just_fired = 1;
  t.gm_just_fired = 2;
  t.pitching_coach_just_fired = 3;
  t.hitting_coach_just_fired = 4;
  t.intl_spent_this_period = 250000;
  t.intl_spent_last_period = 125000;
  t.aux_flag_16 = false;
  t.aux_flag_17 = true;
  t.random_value_1 = 1234567;
  t.random_value_2 = 7654321;
  t.historical_year = 1931;
  t.historical_team_choice = 4;
  t.export_timestamp = CALENDAR_DATE(3, 4, 2025);
  t.projected_budget = 90000000;
  t.historical_id.set("PEL1931");
  t.franchise_id.set("PEL");
  t.aux_text_10.set("t10");
  t.aux_text_11.set("t11");
  t.aux_text_12.set("t12");
  t.aux_flag_18 = true;
  t.aux_short_1 = -300;
  t.team_morale = 61;
  t.aux_short_2 = 2;
  t.aux_short_3 = 3;
  t.aux_byte_20 = 20;
  t.card_byte = 5;
  t.card_import_result = 3;
  t.card_park_number = 41;
  t.card_client_timestamp = CALENDAR_DATE(1, 2, 2024);
  t.card_league_timestamp = CALENDAR_DATE(5, 6, 2024);
  t.allow_beards = false;
  t.logo_text_1.set("l1");
  t.logo_text_2.set("l2");
  t.aux_text_13.set("t13");
  t.aux_text_14.set("t14");
  t.logo_flag = false;
  t.logo_mode = 3;

  // Trailing sections.
  for (int32 league : {107, 102}) {
    TEAM_STATS_STRUCT& line = t.team_stats[league];
    line.g = 162;
    line.w = 90;
    line.l = 70;
    line.t = 2;
    line.pct = 0.5625;
    line.batting.pa = 6000;
  }
  for (int i = 0; i < 3; ++i) {
    auto* result = new GAME_RESULT;
    result->day = static_cast<uint8>(i + 1);
    result->month = 5;
    result->opponent_id = seed + 3 + i;
    result->league_id = 107;
    result->runs_scored = static_cast<uint8>(i + 2);
    result->runs_allowed = 3;
    result->home = static_cast<uint8>(i % 2);
    t.game_results.add(result);
  }
  auto* history = new TEAM_HISTORY;
  history->team_id = seed;
  history->year = 2024;
  history->league_id = 107;
  history->name.set("Port Ellis");
  history->w = 88;
  history->l = 74;
  t.team_histories.add(history);
  for (int32 player : {901, 905}) {
    auto* report = new SCOUTING_REPORT;
    report->init(player, 71);
    report->team_id = seed;
    t.scouting_set.add(report);
  }
  auto* draft = new DRAFT_LIST;
  draft->player_id = 4711;
  draft->round = 2;
  draft->position = 3;
  draft->or_next = 1;
  t.draft_lists.add(draft);
  t.unsigned_pick_ids = {801, 802};
  auto* mark = new RECORD_ENTRY;
  mark->player_id = 1000;
  mark->team_id = seed;
  mark->value = 6;
  mark->date = CALENDAR_DATE(9, 7, 2024);
  t.record_book.lists[5].add(mark);
  t.aux_id_list = {5, 6, 7};
  auto* retired = new RETIRED_NUMBER;
  retired->number = 42;
  retired->text.set("Legend");
  t.retired_numbers.add(retired);
  auto* custom = new CUSTOM_LINEUP;
  custom->name.set("Sunday");
  custom->spots[0] = {1000, 8};
  t.custom_lineups.add(custom);
  auto* need = new TRADE_TEAM_NEED;
  need->position = 6;
  need->min_age = 20;
  need->max_salary = 3000000;
  need->player_type = 1;
  t.trade_needs.add(need);
  auto* priority = new TRADE_TEAM_NEED;
  priority->quality = 3;
  t.scouting_priorities.add(priority);
  t.retained_salary_shares[1013] = 25;
  t.retained_salary_shares[1026] = 50;
  DAILY_LINEUP& daily = t.daily_lineups[31];
  daily.starting_pitcher_id = 600;
  daily.flag_a = 1;
  daily.lineup_a.spots[0] = {1000, 2};
  t.daily_lineups[12].flag_b = 1;
  t.daily_lineups[12].lineup_b.spots[8] = {1013, 7};
  OUTFIT_ITEM* cap = t.outfits.get_outfit_item("Home", 0);
  cap->set_color(0, 0xFF0000AAu);
  cap->set_color(2, 0xFF0000BBu);
  cap->template_id = 4;
  cap->file_name.set("cap.png");
  OUTFIT_ITEM* jersey = t.outfits.get_outfit_item("Away", 1);
  jersey->set_color(0, 0xFF00CC00u);
  jersey->file_name.set("away.png");
  auto alternate = std::make_shared<OUTFIT>();
  alternate->home = 1;
  alternate->weekdays[1] = 1;
  alternate->font.set("Block");
  t.outfits.outfits["Sunday Blues"] = alternate;
}

}  // namespace team_test
