// A new league's defaults, the level and money defaults, the clearing
// operations and the teardown.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "database.h"
#include "league.h"
#include "league_history.h"
#include "league_records.h"
#include "nation.h"
#include "record_book.h"
#include "team.h"
#include "support/record_io_support.h"
#include "team_stats.h"
#include "world.h"
#include "support/model_test_support.h"

namespace {

// No world loaded or being built while a test runs unless it sets one.
class LeagueConstructionTest : public ::testing::Test {
 protected:
  // A database being set up whose world knows nation 7 of the given quality.
  DATABASE* world_with_nation(int quality)
  {
    db = std::make_unique<DATABASE>(nullptr);
    db->world = new WORLD;
    auto* nation = new NATION;
    nation->id = 7;
    nation->name.set("Testland");
    nation->baseball_quality = quality;
    EXPECT_TRUE(db->world->add_nation(nation));
    setup_database = db.get();
    return db.get();
  }

  std::unique_ptr<DATABASE> db;
  NO_OPEN_DATABASE no_database;  // after db: the globals come back before db goes
};

struct DEFAULT_ROW {
  const char* field;
  double actual;
  double expected;
};

#define ROW(field, expected) \
  DEFAULT_ROW { #field, static_cast<double>(l.field), static_cast<double>(expected) }

TEST_F(LeagueConstructionTest, NewLeagueHoldsEveryDefaultWithoutAWorld)
{
  LEAGUE l;
  const std::vector<DEFAULT_ROW> rows = {
      // Identity and structure
      ROW(league_id, 0), ROW(nation_id, 0), ROW(region_id, 0), ROW(language_id, 0), ROW(gender, 0),
      ROW(historical_league, 0), ROW(league_level, 1), ROW(parent_league_id, 0),
      ROW(feeding_league_id, 0), ROW(league_state, 0), ROW(season_year, 2023),
      ROW(historical_year, 2023), ROW(stats_detail, 3), ROW(foreigner_percentage, 0),
      ROW(was_varo6, 0), ROW(was_65, 0), ROW(reputation, 10),
      ROW(background_color_id, default_league_colour), ROW(text_color_id, default_league_text_colour),
      // Awards
      ROW(mvp_award_disabled, 0), ROW(pitcher_award_disabled, 0), ROW(reliever_award_disabled, 0),
      ROW(rookie_award_disabled, 0), ROW(custom_award_disabled, 1), ROW(offense_award_disabled, 0),
      ROW(defense_award_disabled, 0), ROW(manager_award_disabled, 0), ROW(pitchers_win_mvp, 1),
      ROW(reliever_cy, 1), ROW(rookie_foreigner, 1), ROW(ai_vote, 1),
      // Calendar
      ROW(days_until_deadline, -1), ROW(next_draft_type, 0),
      // Schedule
      ROW(rules_schedule_games_per_team, 0), ROW(rules_schedule_typical_series, 0),
      ROW(rules_schedule_preferred_start_day, 2), ROW(rules_schedule_balanced, 0),
      ROW(rules_schedule_inter_league, 0), ROW(rules_schedule_force_start_day, 0),
      ROW(rules_schedule_auto_adjust_dates, 1), ROW(rules_schedule_game_times, 0), ROW(rainouts, 1),
      ROW(rules_spring_training, 0), ROW(spring_training_length, 0),
      // Rosters and players
      ROW(rules_active_roster_limit, 26), ROW(rules_secondary_roster_limit, 40),
      ROW(rules_expanded_roster_limit, 28), ROW(expanded_initial, 0), ROW(sp_stay, 1),
      ROW(spring_limit, 60), ROW(rules_min_service_days, 172), ROW(rules_waiver_period_length, 3),
      ROW(rules_dfa_period_length, 7), ROW(rules_fa_minimum_years, 6),
      ROW(rules_salary_arbitration_minimum_years, 3), ROW(rules_minor_league_fa_minimum_years, 6),
      ROW(rules_foreigner_limit, 0), ROW(rules_foreigner_pitcher_limit, 0),
      ROW(rules_foreigner_hitter_limit, 0), ROW(foreign_based_on_team, 1), ROW(batter_il, 10),
      ROW(pitcher_il, 15), ROW(il_60_length, 60), ROW(ic_limit, 50), ROW(postseason_roster, 1),
      ROW(postseason_roster_40man, 1), ROW(min_age, 0), ROW(max_age, 0),
      ROW(rules_minor_league_options, 1), ROW(option_years, 3), ROW(options_per_year, 5),
      ROW(refuse_option, 0), ROW(ghost_players, 0), ROW(ghost_minors_talent, 0),
      ROW(block_fictional, 0), ROW(rp_min, 3), ROW(xi, 0), ROW(ties, 0), ROW(asg_roster, 33),
      // League strategy
      ROW(use_of_relievers, 3), ROW(use_of_closers, 2), ROW(pitcher_stamina, -1),
      ROW(pinch_hit_for_pitchers, 2), ROW(pinch_hit_for_position_players, -1),
      ROW(stealing_bases, 0), ROW(hit_and_run, -1), ROW(bunting, -1), ROW(rotation_size, 5),
      ROW(depth_by_potential, 1), ROW(two_way_players, 1), ROW(use_of_openers, 2),
      ROW(catcher_framing, 5), ROW(defensive_substitutions, 0), ROW(aux_tendency, 0),
      ROW(pitcher_limit, 0), ROW(rotation_mode, 0), ROW(starters_in_relief, 0),
      ROW(infield_shifts, 0), ROW(relievers_no_dh, 0), ROW(position_players_no_dh, 0),
      ROW(relievers_dh, 0), ROW(position_players_dh, 0), ROW(sp_hook, 0), ROW(rp_hook, 0),
      ROW(ban_infield_shifts, 0),
      // Rule 5, trading and draft
      ROW(rules_rule_5, 1), ROW(rules_trading, 1), ROW(rules_trading_deadline_events, 9),
      ROW(rules_trades_other_leagues, 1), ROW(trading_recent_draft, 1), ROW(trading_10_5, 1),
      ROW(trading_injured, 0), ROW(trading_waivers, 0), ROW(trading_foreign_limited, 0),
      ROW(rules_draft_pick_trading, 0), ROW(trading_frequency, 0), ROW(rules_amateur_draft, 1),
      ROW(disable_fa, 0), ROW(draft_value, 0), ROW(draft_major, 0), ROW(expansion_draft, 0),
      ROW(rules_amateur_draft_rounds, 0), ROW(generate_rounds, 0), ROW(regional_rounds, 0),
      ROW(draft_hs, 40), ROW(draft_juco, 20), ROW(draft_pool_reveal, 90), ROW(draft_signing, 1),
      ROW(draft_negotiate, 5), ROW(draft_slot, 4500000), ROW(lotto_slots, 0), ROW(lotto_teams, 0),
      ROW(lotto_reveal, 0),
      // Further options
      ROW(use_historical_il_transactions, 1), ROW(auto_promotion_relegation, 1),
      ROW(fielding_ratings_basis, 1), ROW(stamina_ratings_basis, 1),
      ROW(expansion_protected_players, 20), ROW(expansion_pick_limit, 3),
      ROW(expansion_auto_protect_years, 3), ROW(intl_established_fa, 2), ROW(intl_amateur_fa, 2),
      ROW(intl_scouting_discoveries, 2), ROW(intl_independent_fa, 2), ROW(intl_cap_trading, 1),
      ROW(intl_cap_revenue_adjust, 1), ROW(intl_practice_limit, 10), ROW(intl_reveal_days, 90),
      // Money, contracts and revenue
      ROW(rules_financials, 1), ROW(rules_average_attendance, 30000),
      ROW(rules_average_ticket_price, 30.0), ROW(ticket_price_fixed, 0), ROW(gate_share, 20),
      ROW(gate_share_season_tickets, 0), ROW(rules_average_coach_salary, 450000),
      ROW(scouting_baseline, 9000000), ROW(player_dev_baseline, 13500000),
      ROW(rules_average_national_media_contract, 50000000), ROW(local_media, 55000000),
      ROW(merchandising, 25000000), ROW(rules_cash_maximum, 15000000),
      ROW(rules_player_salary[0], 1500000), ROW(rules_player_salary[1], 3000000),
      ROW(rules_player_salary[2], 5500000), ROW(rules_player_salary[3], 8500000),
      ROW(rules_player_salary[4], 11000000), ROW(rules_player_salary[5], 15000000),
      ROW(rules_player_salary[6], 20000000), ROW(rules_player_salary[7], 28000000),
      ROW(rules_minimum_salary, 720000), ROW(rules_salary_cap, 0), ROW(qo_value, 18900000),
      ROW(intl_bonus_base, 250000), ROW(intl_fa_cap, 4750000), ROW(intl_pool_step_1, 1000000),
      ROW(intl_pool_step_2, 500000), ROW(years_max, 15), ROW(no_extensions, 0),
      ROW(rules_national_media_contract_fixed, 0), ROW(rules_owner_decides_budget, 1),
      ROW(rules_revenue_sharing, 1), ROW(rules_luxury_sharing, 1),
      ROW(rules_revenue_sharing_tax, 48), ROW(rules_luxury_sharing_cap, 140),
      ROW(rules_luxury_tax, 20), ROW(inflation_min, 0), ROW(inflation_max, 2), ROW(reserve_era, 0),
      ROW(reserve_era_remaining_salary, 0), ROW(reserve_era_multiyear, 0),
      ROW(reserve_era_guaranteed, 0), ROW(super_2, 0), ROW(arb_loyalty, 0),
      ROW(rules_fa_compensation, 3), ROW(max_1_qo, 1), ROW(opt_out, 1), ROW(buyout_limit, 10),
      ROW(posting, 0), ROW(posting_fee, 0), ROW(rules_free_agents_from_other_leagues, 1),
      ROW(rules_free_agents_leave_other_leagues, 1), ROW(reset_service, 1), ROW(foreign_fa, 0),
      ROW(foreign_purchase, 0), ROW(foreign_purchase_fee, 0), ROW(money_unit, 100),
      ROW(super2_cutoff_days, -1), ROW(rules_historical_import_rookies, 0),
      // Hall of fame and milestones
      ROW(manual_vote, 1), ROW(disable_ai_vote, 0), ROW(hof_reveal_day_of_week, 4),
      ROW(hof_voting_days, 45), ROW(hof_waiting_period, 5), ROW(hof_years_on_ballot, 10),
      ROW(hof_min_service, 10), ROW(hof_induction_pct, 75), ROW(hof_min_votes, 5),
      ROW(hof_votes_per_ballot, 10), ROW(milestone_hits_career, 2000), ROW(milestone_k_career, 2000),
      ROW(milestone_hr_season, 50), ROW(milestone_hr_career, 300), ROW(milestone_rbi_season, 150),
      ROW(milestone_rbi_career, 1000), ROW(milestone_r_career, 1000), ROW(milestone_sb_season, 40),
      ROW(milestone_sb_career, 500), ROW(milestone_w_season, 20), ROW(milestone_w_career, 200),
      ROW(milestone_sv_career, 300),
      // All-star game, futures game and derby
      ROW(allstar_game, 1), ROW(auto_schedule_allstar, 1), ROW(asg_human_vote, 1),
      ROW(asg_force_all_team, 1), ROW(asg_force_dh, 1), ROW(asg_popularity, 100),
      ROW(asg_location, 0), ROW(allstar_team_id0, 0), ROW(allstar_team_id1, 0),
      ROW(futures_game, 1), ROW(futures_date, -2), ROW(futures_format, 1),
      ROW(futures_team_ids[0], 0), ROW(futures_team_ids[1], 0), ROW(derby_enabled, 1),
      ROW(derby_full_sim, 0), ROW(derby_date, -1),
      ROW(derby_round_length, hr_derby_preferences.round_length),
      ROW(derby_difficulty, hr_derby_preferences.difficulty),
      ROW(derby_pitch_speed, hr_derby_preferences.pitch_speed), ROW(disable_playoffs, 0),
      // Statistics environment
      ROW(ml_equivalencies_avg, 1.0), ROW(ml_equivalencies_hr, 1.0), ROW(ml_equivalencies_eb, 1.0),
      ROW(ml_equivalencies_bb, 1.0), ROW(ml_equivalencies_k, 1.0), ROW(ml_equivalencies_hp, 1.0),
      ROW(league_totals_ab, 0), ROW(league_totals_pa, 0), ROW(league_totals_babip, 0.0),
      ROW(player_creation_modifier_contact, 1.0), ROW(player_creation_modifier_gap, 1.0),
      ROW(player_creation_modifier_power, 1.0), ROW(player_creation_modifier_eye, 1.0),
      ROW(player_creation_modifier_strikeouts, 1.0), ROW(player_creation_modifier_stuff, 1.0),
      ROW(player_creation_modifier_movement, 1.0), ROW(player_creation_modifier_control, 1.0),
      ROW(player_creation_modifier_stamina, 1.0), ROW(player_creation_modifier_speed, 1.0),
      ROW(player_creation_modifier_fielding, 1.0), ROW(linear_weights.woba, 0.315),
      ROW(linear_weights.woba_scale, 1.3), ROW(linear_weights.walk, 0.69),
      ROW(linear_weights.hit_by_pitch, 0.72), ROW(linear_weights.single, 0.89),
      ROW(linear_weights.double_, 1.28), ROW(linear_weights.triple, 1.63),
      ROW(linear_weights.home_run, 2.1), ROW(linear_weights.stolen_base, 0.2),
      ROW(linear_weights.caught_stealing, -0.38), ROW(linear_weights.computed, 0),
      ROW(avg_rating_contact, 0), ROW(avg_rating_overall, 0), ROW(baserunning_xb_pct, 40),
      // The four further non-zero values
      ROW(aux_flag_3, 1), ROW(aux_flag_4, 1), ROW(market_factor, 1.0), ROW(aux_value_1, 1),
  };
  for (const DEFAULT_ROW& row : rows)
    EXPECT_DOUBLE_EQ(row.actual, row.expected) << row.field;

  const double modifiers[LEAGUE_TOTAL_MODIFIERS] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                                    0.7, 1, 1, 0.6, 1.05, 0.8, 0.3, 0.15};
  for (int i = 0; i < LEAGUE_TOTAL_MODIFIERS; ++i)
    EXPECT_DOUBLE_EQ(*l.total_modifier(i), modifiers[i]) << "total modifier " << i;
  for (int i = 0; i < 10; ++i) {
    EXPECT_DOUBLE_EQ(l.position_error_modifiers[i], 1.0);
    EXPECT_DOUBLE_EQ(l.position_range_modifiers[i], 1.0);
  }
}

TEST_F(LeagueConstructionTest, NewLeagueTextsDatesAndOwnedMembers)
{
  LEAGUE l;
  for (const RUFT_STRING* text : {&l.name, &l.abbr, &l.logo_file_name, &l.players_path,
                                  &l.level_name, &l.level_abbr, &l.historical_import_path,
                                  &l.schedule_file_1, &l.schedule_file_2, &l.custom_award_name})
    EXPECT_STREQ(text->c_str(), "");
  const char* names[LEAGUE_AWARD_COUNT] = {
      "Most Valuable Player Award", "Pitcher of the Year Award", "Reliever of the Year Award",
      "Rookie of the Year Award",   "",                          "Platinum Stick Award",
      "Great Glove Award",          "Manager of the Year"};
  for (int i = 0; i < LEAGUE_AWARD_COUNT; ++i) {
    EXPECT_STREQ(l.award_name(i)->c_str(), names[i]) << i;
    EXPECT_EQ(l.is_award_enabled(i), i != LEAGUE_AWARD_CUSTOM) << i;
  }

  struct DATE_ROW {
    const char* field;
    const CALENDAR_DATE& date;
    int day, month, year;
  };
  const DATE_ROW dates[] = {
      {"draft_date", l.draft_date, 5, 6, 2023},
      {"rule_5_draft_date", l.rule_5_draft_date, 1, 12, 2023},
      {"roster_expand_date", l.roster_expand_date, 1, 9, 2023},
      {"international_fa_date", l.international_fa_date, 15, 1, 2023},
      {"hof_date", l.hof_date, 20, 1, 2023},
      {"trade_deadline_date", l.trade_deadline_date, 0, 0, 0},
      {"allstar_date", l.allstar_date, 0, 0, 0},
      {"expanded_initial_date", l.expanded_initial_date, 0, 0, 0},
      {"start_date", l.start_date, 0, 0, 0},
      {"preferred_start_date", l.preferred_start_date, 0, 0, 0},
  };
  for (const DATE_ROW& row : dates) {
    EXPECT_EQ(row.date.day, row.day) << row.field;
    EXPECT_EQ(row.date.month, row.month) << row.field;
    EXPECT_EQ(row.date.year, row.year) << row.field;
  }

  EXPECT_EQ(l.special_draft.draft_type, DRAFT_TYPE_INAUGURAL);
  EXPECT_EQ(l.special_draft.following, 1);
  EXPECT_EQ(l.rule5_draft.draft_type, DRAFT_TYPE_RULE_5);
  EXPECT_EQ(l.amateur_draft.draft_type, DRAFT_TYPE_FIRST_YEAR);
  EXPECT_EQ(l.free_agent_draft.draft_type, DRAFT_TYPE_FREE_AGENT);
  EXPECT_EQ(l.playoffs.stagger, 1);
  EXPECT_EQ(l.playoffs.tiebreakers, 1);
  ASSERT_NE(l.record_book_1, nullptr);
  ASSERT_NE(l.record_book_2, nullptr);
  ASSERT_NE(l.career_record_book, nullptr);
  EXPECT_EQ(l.record_book_1->league_id, 0);
  EXPECT_NE(l.mutex, nullptr);
  EXPECT_NE(l.plain_mutex, nullptr);
  EXPECT_EQ(l.derby, nullptr);
  EXPECT_EQ(l.sub_leagues.count, 0);
  EXPECT_TRUE(l.history.empty());
  EXPECT_TRUE(l.lotto_odds.empty());
  EXPECT_GE(l.league_values.grow_step, 1000);
  for (int32 seed : l.news_seeds) {
    EXPECT_GE(seed, 1);
    EXPECT_LE(seed, 10000000);
  }
}

// The reader files the free-agent draft as type 3: a new league must already
// hold it so, or its first save and the save after a load differ.
TEST_F(LeagueConstructionTest, NewLeagueReadsBackAsItWasWritten)
{

  const int32 saved_version = league_current_version;
  league_current_version = LEAGUE_SAVE_VERSION;
  LEAGUE first;
  first.league_id = 1;  // with its books filed under it, as the reader files them
  first.record_book_1->league_id = 1;
  first.record_book_2->league_id = 1;
  first.career_record_book->owner_league_id = 1;
  MEMORY_DEVICE written;
  ASSERT_TRUE(first.put_to_data_device(&written));
  LEAGUE second;
  MEMORY_DEVICE reading;
  reading.bytes = written.bytes;
  ASSERT_TRUE(second.get_from_data_device(&reading));
  MEMORY_DEVICE rewritten;
  ASSERT_TRUE(second.put_to_data_device(&rewritten));
  league_current_version = saved_version;
  EXPECT_EQ(rewritten.bytes, written.bytes);
}

TEST_F(LeagueConstructionTest, CardModeAndDerbyPreferencesReachNewLeagues)
{
  const HR_DERBY_PREFERENCES saved_prefs = hr_derby_preferences;
  card_mode_game = true;
  hr_derby_preferences = {4, 3, 30};
  LEAGUE l;
  card_mode_game = false;
  hr_derby_preferences = saved_prefs;
  EXPECT_EQ(l.catcher_framing, 4);
  EXPECT_EQ(l.derby_round_length, 4);
  EXPECT_EQ(l.derby_difficulty, 3);
  EXPECT_EQ(l.derby_pitch_speed, 30);
}

// ---------------------------------------------------------------------------
// Level and money defaults

TEST_F(LeagueConstructionTest, AffiliatedMinorLevelKeepsMoneyAndDropsFuturesGame)
{
  LEAGUE l;
  l.rules_minimum_salary = 1234;
  l.rules_average_attendance = 777;
  l.reputation = 6;
  for (int level : {2, 3, 4, 5, 6, 20}) {
    l.league_level = static_cast<uint8>(level);
    l.futures_game = 1;
    l.set_level_defaults();
    EXPECT_EQ(l.futures_game, 0) << level;
    EXPECT_EQ(l.rules_minimum_salary, 1234) << level;
    EXPECT_EQ(l.rules_average_attendance, 777) << level;
    EXPECT_EQ(l.reputation, 6) << level;
  }
}

TEST_F(LeagueConstructionTest, LevelAndNationQualityTable)
{
  struct CASE {
    int level;
    int quality;  // -1: the nation is not in the world
    double factor;
    int reputation;  // -1: left as it was (5)
    int attendance;
    int games;  // -1: left as it was (99)
  };
  const CASE cases[] = {
      {1, -1, 1.0, 10, 30000, 99},  {1, 4, 0.75, 10, 22500, 99},  {1, 6, 1.0, 10, 30000, 99},
      {8, 3, 0.25, 5, 7500, 99},    {8, 0, 0.01, 1, 300, 99},     {8, -1, 1.0, 1, 30000, 99},
      {9, 4, 0.01, 4, 300, 60},     {9, -1, 1.0, 1, 30000, 60},   {12, 2, 0.10, -1, 3000, 99},
      {10, 2, 0.10, -1, 1000, 99},  {11, 2, 0.10, -1, 250, 99},
  };
  for (const CASE& c : cases) {
    world_with_nation(c.quality < 0 ? 0 : c.quality);
    LEAGUE l;
    l.league_level = static_cast<uint8>(c.level);
    l.nation_id = c.quality < 0 ? 99 : 7;
    l.reputation = 5;
    l.rules_schedule_games_per_team = 99;
    l.asg_roster = 0;
    EXPECT_DOUBLE_EQ(l.get_money_factor(), c.factor) << c.level << "/" << c.quality;
    l.set_level_defaults();
    EXPECT_EQ(l.reputation, c.reputation < 0 ? 5 : c.reputation) << c.level << "/" << c.quality;
    EXPECT_EQ(l.rules_average_attendance, c.attendance) << c.level << "/" << c.quality;
    EXPECT_EQ(l.rules_schedule_games_per_team, c.games < 0 ? 99 : c.games) << c.level;
    EXPECT_EQ(l.futures_game, c.level == 1 ? 1 : 0) << c.level;
    EXPECT_EQ(l.asg_roster, c.level <= 9 || c.level == 12 ? 33 : 0) << c.level;
    setup_database = nullptr;
  }
}

TEST_F(LeagueConstructionTest, DevelopmentLeagueOfStrongNationUsesTheSmallestFactor)
{
  world_with_nation(4);
  LEAGUE l;
  l.league_level = LEAGUE_LEVEL_DEVELOPMENT;
  l.nation_id = 7;
  l.set_level_defaults();
  EXPECT_EQ(l.rules_average_attendance, 300);
  EXPECT_DOUBLE_EQ(l.rules_average_ticket_price, 1.0);  // 0.3 rounds to 0, raised to 1
  EXPECT_EQ(l.rules_minimum_salary, 7200);
  EXPECT_EQ(l.rules_schedule_games_per_team, 60);
  EXPECT_EQ(l.reputation, 4);
}

TEST_F(LeagueConstructionTest, IndependentLeagueGetsItsOwnValues)
{
  world_with_nation(3);
  LEAGUE l;
  l.league_level = LEAGUE_LEVEL_INDEPENDENT;
  l.nation_id = 7;
  l.asg_roster = 12;
  l.rules_luxury_tax = 33;
  l.set_level_defaults();
  const int32 salaries[8] = {2000, 3000, 5000, 10000, 14000, 17500, 25000, 35000};
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(l.rules_player_salary[i], salaries[i]) << i;
  EXPECT_EQ(l.rules_schedule_games_per_team, 80);
  EXPECT_EQ(l.rules_average_attendance, 2000);
  EXPECT_EQ(l.rules_minimum_salary, 600);
  EXPECT_EQ(l.rules_average_coach_salary, 1000);
  EXPECT_EQ(l.scouting_baseline, 10000);
  EXPECT_EQ(l.player_dev_baseline, 15000);
  EXPECT_EQ(l.merchandising, 10000);
  EXPECT_DOUBLE_EQ(l.rules_average_ticket_price, 3.0);
  EXPECT_EQ(l.local_media, 25000);
  EXPECT_EQ(l.rules_average_national_media_contract, 25000);
  EXPECT_EQ(l.rules_revenue_sharing, 0);
  EXPECT_EQ(l.rules_luxury_sharing, 0);
  EXPECT_EQ(l.rules_cash_maximum, 50000);
  EXPECT_EQ(l.qo_value, 25000);
  EXPECT_EQ(l.foreign_purchase, 1);
  EXPECT_EQ(l.foreign_purchase_fee, 250000);
  EXPECT_EQ(l.draft_slot, 0);
  EXPECT_EQ(l.intl_bonus_base, 250000);
  EXPECT_EQ(l.intl_fa_cap, 0);
  EXPECT_EQ(l.intl_pool_step_1, 0);
  EXPECT_EQ(l.intl_pool_step_2, 0);
  EXPECT_EQ(l.years_max, 1);
  EXPECT_EQ(l.reputation, 3);
  EXPECT_EQ(l.futures_game, 0);
  // No money defaults and no all-star roster size from this branch.
  EXPECT_EQ(l.asg_roster, 12);
  EXPECT_EQ(l.rules_luxury_tax, 33);
}

TEST_F(LeagueConstructionTest, FinancialDefaultsScaleAndRoundHalfAwayFromZero)
{
  LEAGUE l;
  l.set_financial_defaults(0.05);
  EXPECT_DOUBLE_EQ(l.rules_average_ticket_price, 2.0);  // 1.5 rounds up
  EXPECT_EQ(l.rules_average_attendance, 1500);
  EXPECT_EQ(l.rules_average_coach_salary, 22500);
  EXPECT_EQ(l.scouting_baseline, 450000);
  EXPECT_EQ(l.player_dev_baseline, 675000);
  EXPECT_EQ(l.rules_player_salary[7], 1400000);
  EXPECT_EQ(l.qo_value, 945000);
  EXPECT_EQ(l.intl_pool_step_2, 25000);

  l.inflation_min = -3;
  l.inflation_max = 9;
  l.set_financial_defaults(0.0);
  for (int32 amount : {l.rules_average_attendance, l.rules_average_coach_salary, l.scouting_baseline,
                       l.player_dev_baseline, l.rules_average_national_media_contract, l.local_media,
                       l.merchandising, l.rules_cash_maximum, l.rules_player_salary[0],
                       l.rules_player_salary[7], l.rules_minimum_salary, l.qo_value, l.draft_slot,
                       l.intl_bonus_base, l.intl_fa_cap, l.intl_pool_step_1, l.intl_pool_step_2})
    EXPECT_EQ(amount, 0);
  EXPECT_DOUBLE_EQ(l.rules_average_ticket_price, 1.0);
  EXPECT_EQ(l.inflation_min, 0);
  EXPECT_EQ(l.inflation_max, 2);
}

TEST_F(LeagueConstructionTest, FinancialDefaultsStayWithinTheirRangeForWildFactors)
{
  LEAGUE l;
  l.set_financial_defaults(1000.0);
  EXPECT_EQ(l.rules_average_national_media_contract, INT32_MAX);
  EXPECT_EQ(l.rules_average_attendance, 30000000);
  l.set_financial_defaults(-2.0);
  EXPECT_EQ(l.rules_minimum_salary, 0);
  EXPECT_DOUBLE_EQ(l.rules_average_ticket_price, 1.0);
}

// ---------------------------------------------------------------------------
// Clearing and teardown

// Fills every owned list of a league with one or more entries.
void fill_league(LEAGUE& l)
{
  for (int s = 0; s < 2; ++s) {
    SUB_LEAGUE* sub = l.add_sub_league();
    for (int d = 0; d < 3; ++d)
      sub->add_division()->team_ids = {s * 10 + d, s * 10 + d + 100};
  }
  l.history[2021] = new LEAGUE_HISTORY;
  l.history[2022] = new LEAGUE_HISTORY;
  l.accomplishments.add(new LEAGUE_ACCOMPLISHMENT);
  l.league_values.add(new LEAGUE_VALUE);
  l.league_values_2.add(new LEAGUE_VALUE);
  l.transactions.add(new LEAGUE_TRANS);
  l.historical_transactions.add(new LEAGUE_HISTORICAL_TRANSACTION);
  l.historical_lineups.add(new LEAGUE_HISTORICAL_LINEUP);
  l.tiebreaker_games.add(new TIEBREAKER);
  auto* note = new LEAGUE_HISTORY_NOTE;
  note->description.set("Founded");
  l.history_notes.add(note);
  l.allstar_votes[1][13].add(new ALLSTAR_VOTE{4, 100});
  for (PTRARRAY* origins : {&l.player_origins, &l.draft_pool_origins, &l.intl_established_origins,
                            &l.intl_origins})
    origins->add(new LEAGUE_ORIGIN{7, 0.5});
  l.hof_vote_results.add(new LEAGUE_HOF_VOTE_RESULT);
  l.report_cache.add(new RUFT_STRING("cached"));
  l.derby = new HR_DERBY;
  l.playoffs.fixtures.add(new PLAYOFF_FIXTURE);
  l.playoffs.qualifiers.push_back(PLAYOFF_QUALIFIER_STRUCT());
  l.playoffs.round = 2;
  l.draft_round_values.assign(10, 1);
  l.lotto_odds.assign(4, 250);
}

TEST_F(LeagueConstructionTest, DeletingAFilledLeagueFreesEverythingItOwns)
{
  const int32 leagues = LEAGUE::get_live_count();
  const int32 subs = SUB_LEAGUE::get_live_count();
  const int32 divisions = DIVISION::get_live_count();
  const int32 notes = LEAGUE_HISTORY_NOTE::get_live_count();
  const int32 derbies = HR_DERBY::get_live_count();
  const int32 batting = BATTING_STATS::get_live_count();  // also inside every LEAGUE_HISTORY
  {
    LEAGUE l;
    fill_league(l);
    EXPECT_EQ(SUB_LEAGUE::get_live_count(), subs + 2);
    EXPECT_EQ(DIVISION::get_live_count(), divisions + 6);
  }
  EXPECT_EQ(LEAGUE::get_live_count(), leagues);
  EXPECT_EQ(SUB_LEAGUE::get_live_count(), subs);
  EXPECT_EQ(DIVISION::get_live_count(), divisions);
  EXPECT_EQ(LEAGUE_HISTORY_NOTE::get_live_count(), notes);
  EXPECT_EQ(HR_DERBY::get_live_count(), derbies);
  EXPECT_EQ(BATTING_STATS::get_live_count(), batting);
}

TEST_F(LeagueConstructionTest, DestroyEmptiesEveryListAndMayRunBeforeTheDestructor)
{
  LEAGUE l;
  fill_league(l);
  l.destroy();
  EXPECT_EQ(l.sub_leagues.count, 0);
  EXPECT_TRUE(l.history.empty());
  for (const PTRARRAY* list :
       {&l.accomplishments, &l.league_values, &l.league_values_2, &l.transactions,
        &l.historical_transactions, &l.historical_lineups, &l.tiebreaker_games, &l.history_notes,
        &l.player_origins, &l.draft_pool_origins, &l.intl_established_origins, &l.intl_origins,
        &l.hof_vote_results, &l.report_cache, &l.allstar_votes[1][13], &l.playoffs.fixtures})
    EXPECT_EQ(list->count, 0);
  EXPECT_TRUE(l.playoffs.qualifiers.empty());
  EXPECT_EQ(l.playoffs.round, 0);
  EXPECT_EQ(l.derby, nullptr);
  EXPECT_EQ(l.record_book_1, nullptr);
  EXPECT_EQ(l.mutex, nullptr);
  EXPECT_TRUE(l.lotto_odds.empty());
  EXPECT_TRUE(l.draft_round_values.empty());
  l.destroy();  // a second pass finds nothing to free
}

TEST_F(LeagueConstructionTest, ClearingOperationsLeaveTheLeagueUsable)
{
  const int32 batting = BATTING_STATS::get_live_count();
  LEAGUE l;
  fill_league(l);
  l.clear_histories();  // histories, accomplishments, notes, then the transaction log
  EXPECT_TRUE(l.history.empty());
  EXPECT_EQ(l.accomplishments.count, 0);
  EXPECT_EQ(l.history_notes.count, 0);
  EXPECT_EQ(l.transactions.count, 0);
  EXPECT_EQ(l.league_values.count, 1);  // other lists untouched
  l.clear_values();
  l.clear_historical_transactions();
  l.clear_historical_lineups();
  l.clear_player_origins();
  l.clear_hof_vote_results();
  l.clear_allstar_voting();
  for (const PTRARRAY* list :
       {&l.league_values, &l.league_values_2, &l.historical_transactions, &l.historical_lineups,
        &l.player_origins, &l.intl_origins, &l.hof_vote_results, &l.allstar_votes[1][13]})
    EXPECT_EQ(list->count, 0);

  l.history[2023] = new LEAGUE_HISTORY;
  l.transactions.add(new LEAGUE_TRANS);
  EXPECT_NE(l.get_history(2023), nullptr);
  EXPECT_EQ(l.get_history(2022), nullptr);
  l.clear_histories();
  EXPECT_EQ(BATTING_STATS::get_live_count(), batting + LEAGUE_BATTING_TOTALS + 1);  // the league's own
}

// A database with two all-star teams and two futures teams, each with players
// in its first three roster lists.
class LeagueSpecialTeamsTest : public LeagueConstructionTest {
 protected:
  void SetUp() override
  {
    LeagueConstructionTest::SetUp();
    database = std::make_unique<DATABASE>(nullptr);
    for (int32 id = 1; id <= 4; ++id) {
      auto* team = new TEAM;
      team->team_id = id;
      team->league_id = 9;
      for (int slot = 0; slot < 3; ++slot) {
        team->roster[slot] = id * 100 + slot;
        team->active_roster[slot] = id * 100 + slot;
        team->secondary_roster[slot] = id * 100 + slot;
        team->injured_list[slot] = id * 100 + slot;
      }
      team->roster[1] = 0;  // an empty slot keeps the slots beside it
      database->add_team(team, false);
    }
    current_database = database.get();
    removed.clear();
    league_remove_player_references = [](TEAM* team, int32 player_id) {
      removed.push_back(team->team_id * 10000 + player_id);
    };
    league_clear_manager_ballots = [](DATABASE*, int32 league_id) { ballot_league = league_id; };
  }
  void TearDown() override
  {
    league_remove_player_references = nullptr;
    league_clear_manager_ballots = nullptr;
    current_database = nullptr;
    LeagueConstructionTest::TearDown();
  }

  static std::vector<int32> removed;
  static int32 ballot_league;
  std::unique_ptr<DATABASE> database;
};
std::vector<int32> LeagueSpecialTeamsTest::removed;
int32 LeagueSpecialTeamsTest::ballot_league = 0;

TEST_F(LeagueSpecialTeamsTest, AllstarVotingClearsTheAllstarRostersAndBallots)
{
  {
    LEAGUE l;
    l.league_id = 9;
    l.allstar_team_id0 = 1;
    l.allstar_team_id1 = 2;
    l.futures_team_ids[0] = 3;
    l.futures_team_ids[1] = 88;  // names no team: skipped
    l.allstar_votes[0][0].add(new ALLSTAR_VOTE{101, 5});
    l.clear_allstar_voting();
    EXPECT_EQ(l.allstar_votes[0][0].count, 0);
    EXPECT_EQ(ballot_league, 9);
    EXPECT_EQ(removed, (std::vector<int32>{10100, 10102, 20200, 20202}));
    for (int32 id : {1, 2}) {
      TEAM* team = database->get_team(id);
      EXPECT_EQ(team->roster[0], 0);
      EXPECT_EQ(team->active_roster[0], 0);
      EXPECT_EQ(team->secondary_roster[2], 0);
      EXPECT_EQ(team->active_roster[1], id * 100 + 1);  // empty roster slot: left alone
      EXPECT_EQ(team->injured_list[0], id * 100);       // the fourth list is not touched
    }
    EXPECT_EQ(database->get_team(3)->roster[0], 300);

    l.clear_special_team_rosters(true);
    EXPECT_EQ(database->get_team(3)->roster[0], 0);
    EXPECT_EQ(database->get_team(4)->roster[0], 400);
  }
}

TEST_F(LeagueSpecialTeamsTest, TeamsOfAnotherLeagueKeepTheirRosters)
{
  LEAGUE other;  // e.g. a league of a game being set up, with overlapping ids
  other.league_id = 3;
  other.allstar_team_id0 = 1;
  other.futures_team_ids[0] = 2;
  other.clear_allstar_voting();
  other.clear_special_team_rosters(true);
  EXPECT_TRUE(removed.empty());
  EXPECT_EQ(database->get_team(1)->roster[0], 100);
  EXPECT_EQ(database->get_team(2)->active_roster[0], 200);
}

TEST_F(LeagueSpecialTeamsTest, WithoutADatabaseTheOtherRecordsAreSkipped)
{
  current_database = nullptr;
  LEAGUE l;
  l.allstar_team_id0 = 1;
  l.clear_allstar_voting();
  EXPECT_TRUE(removed.empty());
  EXPECT_EQ(database->get_team(1)->roster[0], 100);
}

}  // namespace
