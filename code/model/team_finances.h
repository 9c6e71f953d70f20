// TEAM_FINANCES: a team's money of one season, in whole base-currency units,
// with the derived totals every screen, mail and dump uses.
#pragma once

#include "ruft_types.h"

struct TEAM_FINANCES {
  static constexpr int MISC_SLOTS = 10;

  // Every field zero.
  void clear();

  // --- derived totals (computed wide, limited to the int32 range) ---
  // Merchandising, media, gate, playoff, season tickets, gate share gained
  // less gate share lost; revenue and luxury sharing are transfers.
  int32 total_revenue() const;
  // Player, staff and stadium expenses, this season's misc slot, scouting,
  // development, draft expenses and international spending.
  int32 total_expenses() const;
  // total_expenses with the draft and international budgets in place of the
  // amounts spent.
  int32 budgeted_expenses() const;
  // Cash, trades, owner, revenue sharing, luxury sharing, previous balance.
  int32 transfers() const;
  // Revenue - expenses + transfers.
  int32 financial_balance() const;
  // Budget - budgeted expenses + transfers.
  int32 budget_balance() const;

  // Multiplies every money field by factor, truncating toward zero (results
  // limited to the int32 range); ticket_price is scaled unrounded. Counts, fan
  // figures, contract years, market, owner expectation, scouting shares and
  // the next-period caps stay.
  void scale(double factor);
  // The new-season step of the misc slots: every slot moves down one place,
  // slot 9 becomes 0.
  void shift_misc_player_expenses();

  // Finance item by code (0 attendance ... 15 int_fa_cap_base; other codes 0)
  // and its translated display name ("" for codes without one). alternative
  // picks "Draft Expenditures" / "Intl Amateur FA" for codes 5 and 6.
  int32 get_item(int code) const;
  static const char* get_item_name(int code, bool alternative = false);

  int32 gate_revenue = 0;
  int32 season_ticket_revenue = 0;
  int32 media_revenue = 0;
  int32 merchandising_revenue = 0;
  int32 revenue_sharing = 0;
  int32 luxury_sharing = 0;
  int32 playoff_revenue = 0;
  int32 gate_share_lost = 0;
  int32 gate_share_gained = 0;
  int32 player_expenses = 0;
  int32 staff_expenses = 0;
  int32 stadium_expenses = 0;
  int32 misc_player_expenses[MISC_SLOTS] = {};  // slot k: k seasons ahead
  int32 attendance = 0;
  int32 season_tickets = 0;
  int16 fan_interest = 0;
  int16 fan_loyalty = 0;   // 0-10
  int16 fan_modifier = 0;
  double ticket_price = 0.0;
  int32 national_media_contract = 0;
  int32 national_media_contract_expires = 0;
  int32 budget = 0;
  int32 previous_balance = 0;
  int32 local_media_contract = 0;
  int32 local_media_contract_expires = 0;
  int16 market = 0;             // 0-20
  int16 owner_expectation = 0;  // 0-5
  int32 scouting_budget = 0;
  uint8 amateur_scouting_share = 0;
  uint8 major_league_scouting_share = 0;
  uint8 minor_league_scouting_share = 0;
  uint8 international_scouting_share = 0;
  int32 development_budget = 0;
  int32 draft_budget = 0;
  int32 draft_expenses = 0;
  int32 intl_fa_budget = 0;
  int32 spent_in_intl = 0;
  int32 int_fa_cap = 0;
  int32 next_int_fa_cap = 0;       // 0: none set
  int32 next_int_fa_cap_base = 0;  // 0: none set
  int32 int_fa_cap_base = 0;
  int32 cash_owner = 0;
  int32 cash_trades = 0;
  int32 cash = 0;
};

// Financial balance (budget_balance false) or budget balance (true).
int32 team_finance_balance(const TEAM_FINANCES* finances, bool budget_balance);

// Nearest integer, halves away from zero, limited to the int32 range (NaN: 0).
int32 round_money(double amount);
// A base-currency amount in another currency: round_money(amount * rate).
int32 convert_money(int32 amount, double exchange_rate);
