// A team's finance record: derived totals, scaling, the misc-expense slots,
// finance items and money rounding.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "team.h"
#include "team_finances.h"
#include "team_history.h"

namespace {

TEAM_FINANCES sample()
{
  TEAM_FINANCES f;
  f.gate_revenue = 1000;
  f.season_ticket_revenue = 200;
  f.media_revenue = 3000;
  f.merchandising_revenue = 50;
  f.playoff_revenue = 400;
  f.gate_share_gained = 30;
  f.gate_share_lost = 70;
  f.revenue_sharing = -100;
  f.luxury_sharing = 20;
  f.player_expenses = 2500;
  f.staff_expenses = 300;
  f.stadium_expenses = 100;
  f.misc_player_expenses[0] = 60;
  f.misc_player_expenses[1] = 10;
  f.scouting_budget = 40;
  f.development_budget = 80;
  f.draft_expenses = 90;
  f.draft_budget = 120;
  f.spent_in_intl = 15;
  f.intl_fa_budget = 25;
  f.cash = 5;
  f.cash_trades = -7;
  f.cash_owner = 11;
  f.previous_balance = 1000;
  f.budget = 4000;
  f.attendance = 150000;
  f.ticket_price = 12.345;
  f.market = 14;
  f.fan_loyalty = 6;
  f.fan_interest = 70;
  f.int_fa_cap = 5000;
  f.int_fa_cap_base = 4500;
  f.next_int_fa_cap = 6000;
  return f;
}

}  // namespace

TEST(TeamFinances, DerivedTotals)
{
  const TEAM_FINANCES f = sample();
  EXPECT_EQ(f.total_revenue(), 1000 + 200 + 3000 + 50 + 400 + 30 - 70);
  EXPECT_EQ(f.total_expenses(), 2500 + 300 + 100 + 60 + 40 + 80 + 90 + 15);
  EXPECT_EQ(f.budgeted_expenses(), 2500 + 300 + 100 + 60 + 40 + 80 + 120 + 25);
  EXPECT_EQ(f.transfers(), 5 - 7 + 11 - 100 + 20 + 1000);
  EXPECT_EQ(f.financial_balance(), f.total_revenue() - f.total_expenses() + f.transfers());
  EXPECT_EQ(f.budget_balance(), 4000 - f.budgeted_expenses() + f.transfers());
  EXPECT_EQ(team_finance_balance(&f, false), f.financial_balance());
  EXPECT_EQ(team_finance_balance(&f, true), f.budget_balance());
  EXPECT_EQ(team_finance_balance(nullptr, true), 0);

  // Sums past the int32 range stop at its ends instead of wrapping.
  TEAM_FINANCES big;
  big.media_revenue = INT_MAX;
  big.gate_revenue = INT_MAX;
  EXPECT_EQ(big.total_revenue(), INT_MAX);
  big.player_expenses = INT_MAX;
  big.staff_expenses = INT_MAX;
  big.media_revenue = big.gate_revenue = 0;
  EXPECT_EQ(big.financial_balance(), INT_MIN);
}

TEST(TeamFinances, ScaleTouchesMoneyOnly)
{
  TEAM_FINANCES f = sample();
  f.revenue_sharing = -105;
  f.scale(0.5);
  EXPECT_EQ(f.gate_revenue, 500);
  EXPECT_EQ(f.revenue_sharing, -52);  // truncated toward zero
  EXPECT_EQ(f.misc_player_expenses[1], 5);
  EXPECT_EQ(f.int_fa_cap, 2500);
  EXPECT_DOUBLE_EQ(f.ticket_price, 12.345 * 0.5);
  EXPECT_EQ(f.attendance, 150000);
  EXPECT_EQ(f.market, 14);
  EXPECT_EQ(f.next_int_fa_cap, 6000);

  TEAM_FINANCES huge;
  huge.budget = 2000000000;
  huge.cash = -2000000000;
  huge.scale(3.0);
  EXPECT_EQ(huge.budget, INT_MAX);
  EXPECT_EQ(huge.cash, INT_MIN);
}

TEST(TeamFinances, TeamScalingReachesHistoriesAndClearsTheProjection)
{
  TEAM team;
  team.finances.budget = 1000;
  team.last_finances.budget = 800;
  team.projected_finances.budget = 999;
  auto* row = new TEAM_HISTORY;
  row->finances.budget = 600;
  team.add_team_history(row);
  // A -100 % inflation step uses the lower bound factor 0.01.
  team.scale_finances(std::max(0.01, 1.0 + -100 / 100.0));
  EXPECT_EQ(team.finances.budget, 10);
  EXPECT_EQ(team.last_finances.budget, 8);
  EXPECT_EQ(team.get_team_history_at(0)->finances.budget, 6);
  EXPECT_EQ(team.projected_finances.budget, 0);
}

TEST(TeamFinances, MiscSlotsMoveDownAtTheNewSeason)
{
  TEAM_FINANCES f;
  f.misc_player_expenses[0] = 1;
  f.misc_player_expenses[1] = 2;
  f.misc_player_expenses[9] = 9;
  f.shift_misc_player_expenses();
  EXPECT_EQ(f.misc_player_expenses[0], 2);
  EXPECT_EQ(f.misc_player_expenses[8], 9);
  EXPECT_EQ(f.misc_player_expenses[9], 0);
}

TEST(TeamFinances, ItemsByCode)
{
  const TEAM_FINANCES f = sample();
  struct Case {
    int code;
    int32 value;
    const char* name;
  };
  const Case cases[] = {{0, 150000, "Attendance"},     {1, 2500, "Player Salary"},
                        {5, 120, "Draft Budget"},       {6, 25, "Intl Amateur FA Budget"},
                        {7, 1234, "Ticket Price"},      {8, 0, "Budget Space"},
                        {9, 14, "Market Size"},         {12, f.total_revenue(), ""},
                        {13, f.total_expenses(), ""},   {14, 5000, ""},
                        {15, 4500, ""},                 {16, 0, ""},
                        {-1, 0, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(f.get_item(c.code), c.value);
    EXPECT_STREQ(TEAM_FINANCES::get_item_name(c.code), c.name);
  }
  EXPECT_STREQ(TEAM_FINANCES::get_item_name(5, true), "Draft Expenditures");
}

TEST(TeamFinances, MoneyRoundsHalfAwayFromZero)
{
  struct Case {
    double amount;
    int32 expected;
  };
  const Case cases[] = {{2.5, 3},        {-2.5, -3},          {2.4999, 2}, {-0.5, -1},
                        {0.0, 0},        {3e12, INT_MAX},     {-3e12, INT_MIN},
                        {std::nan(""), 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    EXPECT_EQ(round_money(c.amount), c.expected);
  }
  EXPECT_EQ(convert_money(1000, 1.3335), 1334);
  EXPECT_EQ(convert_money(-5, 0.5), -3);
}
