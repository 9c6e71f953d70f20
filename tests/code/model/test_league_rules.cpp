// Rule queries of a league and the settings export keys.
#include <gtest/gtest.h>

#include <string>

#include "database.h"
#include "league.h"
#include "support/model_test_support.h"

namespace {

class LeagueRulesTest : public ::testing::Test {
 protected:
  NO_OPEN_DATABASE no_database;
  LEAGUE league;
};

TEST_F(LeagueRulesTest, ExpansionPickLimitPerExpansionTeam)
{
  struct CASE {
    int limit, teams, expected;
  };
  for (const CASE& c : {CASE{2, 30, 30}, CASE{3, 29, 43}, CASE{1, 15, 7}, CASE{0, 30, -1},
                        CASE{2, 0, 0}}) {
    league.expansion_pick_limit = static_cast<uint8>(c.limit);
    EXPECT_EQ(league.max_expansion_picks_per_team(c.teams), c.expected) << c.limit << "/" << c.teams;
  }
}

TEST_F(LeagueRulesTest, UnsetValuesTakeTheirStatedMeaning)
{
  league.rules_min_service_days = 0;
  league.years_max = 0;
  league.draft_pool_reveal = 0;
  league.spring_training_length = 0;
  league.asg_roster = 0;
  league.rules_active_roster_limit = 25;
  EXPECT_EQ(league.service_days_per_year(), 172);
  EXPECT_EQ(league.max_contract_years(), 15);
  EXPECT_EQ(league.draft_pool_reveal_days(), 90);
  EXPECT_EQ(league.spring_training_days(), 35);
  EXPECT_EQ(league.allstar_roster_size(), 25);

  league.rules_min_service_days = 180;
  league.years_max = 7;
  league.draft_pool_reveal = 30;
  league.spring_training_length = 4;
  league.asg_roster = 30;
  EXPECT_EQ(league.service_days_per_year(), 180);
  EXPECT_EQ(league.max_contract_years(), 7);
  EXPECT_EQ(league.draft_pool_reveal_days(), 30);
  EXPECT_EQ(league.spring_training_days(), 28);
  EXPECT_EQ(league.allstar_roster_size(), 30);

  league.rules_waiver_period_length = 0;
  league.rules_expanded_roster_limit = 0;
  league.ties = 0;
  EXPECT_FALSE(league.has_waivers());
  EXPECT_FALSE(league.has_expanded_rosters());
  EXPECT_FALSE(league.allows_ties());
}

TEST_F(LeagueRulesTest, ArbitrationYearsAboveFreeAgencyMeanNoArbitration)
{
  struct CASE {
    int arb, fa, expected;
  };
  for (const CASE& c : {CASE{3, 6, 3}, CASE{6, 6, 6}, CASE{7, 6, 0}, CASE{0, 6, 0}}) {
    league.rules_salary_arbitration_minimum_years = static_cast<int16>(c.arb);
    league.rules_fa_minimum_years = static_cast<int16>(c.fa);
    EXPECT_EQ(league.arbitration_years(), c.expected) << c.arb << "/" << c.fa;
    EXPECT_EQ(league.has_arbitration(), c.expected > 0);
  }
}

TEST_F(LeagueRulesTest, HallOfFameRevealWeekdayWithItsNoneBit)
{
  struct CASE {
    int stored, weekday;
  };
  for (const CASE& c : {CASE{4, 4}, CASE{1, 1}, CASE{7, 7}, CASE{0x84, 0}, CASE{0, 0}, CASE{9, 0}}) {
    league.hof_reveal_day_of_week = static_cast<uint8>(c.stored);
    EXPECT_EQ(league.hof_reveal_weekday(), c.weekday) << c.stored;
  }
}

TEST_F(LeagueRulesTest, AwardIndexesReachTheirNamesAndSwitches)
{
  RUFT_STRING* names[] = {&league.mvp_award_name,     &league.pitcher_award_name,
                          &league.reliever_award_name, &league.rookie_award_name,
                          &league.custom_award_name,   &league.offense_award_name,
                          &league.defense_award_name,  &league.manager_award_name};
  uint8* switches[] = {&league.mvp_award_disabled,     &league.pitcher_award_disabled,
                       &league.reliever_award_disabled, &league.rookie_award_disabled,
                       &league.custom_award_disabled,   &league.offense_award_disabled,
                       &league.defense_award_disabled,  &league.manager_award_disabled};
  for (int i = 0; i < LEAGUE_AWARD_COUNT; ++i) {
    EXPECT_EQ(league.award_name(i), names[i]) << i;
    EXPECT_EQ(league.award_disabled(i), switches[i]) << i;
  }
  for (int bad : {-1, static_cast<int>(LEAGUE_AWARD_COUNT)}) {
    EXPECT_EQ(league.award_name(bad), nullptr);
    EXPECT_EQ(league.award_disabled(bad), nullptr);
    EXPECT_FALSE(league.is_award_enabled(bad));
  }
  EXPECT_EQ(league.total_modifier(-1), nullptr);
  EXPECT_EQ(league.total_modifier(LEAGUE_TOTAL_MODIFIERS), nullptr);
  EXPECT_EQ(league.total_modifier(7), &league.league_totals_mod_babip);
  EXPECT_EQ(league.total_modifier(21), &league.ldp_modifier);
}

TEST_F(LeagueRulesTest, SettingKeysReachTheirMembers)
{
  struct CASE {
    const char* key;
    const char* value;
    bool (*check)(const LEAGUE&);
  };
  const CASE cases[] = {
      {"active_roster", "25", [](const LEAGUE& l) { return l.rules_active_roster_limit == 25; }},
      {"foreign_limit", "-1", [](const LEAGUE& l) { return l.rules_foreigner_limit == -1; }},
      {"service_years_arb", "4",
       [](const LEAGUE& l) { return l.rules_salary_arbitration_minimum_years == 4; }},
      {"fa_leave", "0", [](const LEAGUE& l) { return l.rules_free_agents_leave_other_leagues == 0; }},
      {"star_salary", "21000000", [](const LEAGUE& l) { return l.rules_player_salary[6] == 21000000; }},
      {"coaching_baseline", "500000",
       [](const LEAGUE& l) { return l.rules_average_coach_salary == 500000; }},
      {"ticket_price", "27.5", [](const LEAGUE& l) { return l.rules_average_ticket_price == 27.5; }},
      {"luxury_tax_cap", "200", [](const LEAGUE& l) { return l.rules_luxury_sharing_cap == 200; }},
      {"luxury_tax", "0", [](const LEAGUE& l) { return l.rules_luxury_sharing == 0; }},
      {"time_of_day", "2", [](const LEAGUE& l) { return l.rules_schedule_game_times == 2; }},
      {"sched_file", "sched.xml", [](const LEAGUE& l) {
         return std::string(l.schedule_file_1.c_str()) == "sched.xml";
       }},
      {"asg_enabled", "0", [](const LEAGUE& l) { return l.allstar_game == 0; }},
      {"level", "3", [](const LEAGUE& l) { return l.league_level == 3; }},
      {"parent_league", "12", [](const LEAGUE& l) { return l.parent_league_id == 12; }},
      {"rule_5_date", "2024-12-08", [](const LEAGUE& l) {
         return l.rule_5_draft_date.day == 8 && l.rule_5_draft_date.month == 12 &&
                l.rule_5_draft_date.year == 2024;
       }},
      {"Expanded_Roster_Date", "2024-09-02",
       [](const LEAGUE& l) { return l.roster_expand_date.day == 2 && l.roster_expand_date.month == 9; }},
  };
  for (const CASE& c : cases) {
    ASSERT_TRUE(league.set_setting(c.key, c.value)) << c.key;
    EXPECT_TRUE(c.check(league)) << c.key;
    RUFT_STRING text;
    ASSERT_TRUE(league.get_setting(c.key, &text)) << c.key;
    EXPECT_STREQ(text.c_str(), c.value) << c.key;
  }
}

TEST_F(LeagueRulesTest, EveryKeyRoundTripsThroughItsText)
{
  int keys = 0;
  for (const char* const* key = LEAGUE::setting_keys(); *key; ++key, ++keys) {
    RUFT_STRING before, after;
    ASSERT_TRUE(league.get_setting(*key, &before)) << *key;
    ASSERT_TRUE(league.set_setting(*key, before.c_str())) << *key << "=" << before.c_str();
    ASSERT_TRUE(league.get_setting(*key, &after));
    EXPECT_STREQ(before.c_str(), after.c_str()) << *key;
  }
  EXPECT_GT(keys, 0);
}

TEST_F(LeagueRulesTest, BadKeysAndValuesChangeNothing)
{
  struct CASE {
    const char* key;
    const char* value;
  };
  const CASE cases[] = {
      {"no_such_key", "1"},     {nullptr, "1"},          {"active_roster", nullptr},
      {"active_roster", ""},    {"active_roster", "2x"}, {"active_roster", "40000"},
      {"minor_options", "2"},   {"revenue_sharing_pct", "-1"}, {"revenue_sharing_pct", "256"},
      {"min_salary", "3000000000"}, {"ticket_price", "nan"}, {"ticket_price", "inf"},
      {"ticket_price", "12abc"}, {"rule_5_date", "2023-02-31"}, {"rule_5_date", "1 Dec 2023"},
      {"rule_5_date", "2023-13-01"},
  };
  for (const CASE& c : cases) {
    RUFT_STRING before, after;
    const char* probe = c.key && league.get_setting(c.key, &before) ? c.key : nullptr;
    EXPECT_FALSE(league.set_setting(c.key, c.value)) << (c.key ? c.key : "(null)");
    if (probe) {
      league.get_setting(probe, &after);
      EXPECT_STREQ(before.c_str(), after.c_str()) << probe;
    }
  }
  RUFT_STRING text;
  EXPECT_FALSE(league.get_setting("no_such_key", &text));
  EXPECT_FALSE(league.get_setting("active_roster", nullptr));
}

}  // namespace
