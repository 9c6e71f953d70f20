#include "team_finances.h"

#include <cmath>

#include "team.h"
#include "team_history.h"
#include "translation.h"

namespace {

constexpr int64 kInt32Max = 2147483647;
constexpr int64 kInt32Min = -kInt32Max - 1;

const char* tr(const char* text) { return translate(TEXT_TYPE_INTERFACE, text, nullptr); }

int32 clamp32(int64 v)
{
  return static_cast<int32>(v > kInt32Max ? kInt32Max : (v < kInt32Min ? kInt32Min : v));
}

// value * factor truncated toward zero, limited to the int32 range.
void scale_money(int32& value, double factor)
{
  const double scaled = std::trunc(static_cast<double>(value) * factor);
  if (std::isnan(scaled)) return;
  value = scaled >= static_cast<double>(kInt32Max)   ? static_cast<int32>(kInt32Max)
          : scaled <= static_cast<double>(kInt32Min) ? static_cast<int32>(kInt32Min)
                                                     : static_cast<int32>(scaled);
}

int64 revenue_wide(const TEAM_FINANCES& f)
{
  return int64(f.merchandising_revenue) + f.media_revenue + f.gate_revenue + f.playoff_revenue +
         f.season_ticket_revenue + f.gate_share_gained - f.gate_share_lost;
}

// Expenses with the draft and international amounts as given.
int64 expenses_wide(const TEAM_FINANCES& f, int32 draft, int32 intl)
{
  return int64(f.player_expenses) + f.staff_expenses + f.stadium_expenses +
         f.misc_player_expenses[0] + f.scouting_budget + f.development_budget + draft + intl;
}

int64 transfers_wide(const TEAM_FINANCES& f)
{
  return int64(f.cash) + f.cash_trades + f.cash_owner + f.revenue_sharing + f.luxury_sharing +
         f.previous_balance;
}

}  // namespace

void TEAM_FINANCES::clear() { *this = TEAM_FINANCES(); }

int32 TEAM_FINANCES::total_revenue() const { return clamp32(revenue_wide(*this)); }

int32 TEAM_FINANCES::total_expenses() const
{
  return clamp32(expenses_wide(*this, draft_expenses, spent_in_intl));
}

int32 TEAM_FINANCES::budgeted_expenses() const
{
  return clamp32(expenses_wide(*this, draft_budget, intl_fa_budget));
}

int32 TEAM_FINANCES::transfers() const { return clamp32(transfers_wide(*this)); }

int32 TEAM_FINANCES::financial_balance() const
{
  return clamp32(revenue_wide(*this) - expenses_wide(*this, draft_expenses, spent_in_intl) +
                 transfers_wide(*this));
}

int32 TEAM_FINANCES::budget_balance() const
{
  return clamp32(int64(budget) - expenses_wide(*this, draft_budget, intl_fa_budget) +
                 transfers_wide(*this));
}

void TEAM_FINANCES::scale(double factor)
{
  for (int32* money : {&gate_revenue, &season_ticket_revenue, &media_revenue,
                       &merchandising_revenue, &revenue_sharing, &luxury_sharing, &playoff_revenue,
                       &gate_share_lost, &gate_share_gained, &player_expenses, &staff_expenses,
                       &stadium_expenses, &national_media_contract, &budget, &previous_balance,
                       &local_media_contract, &scouting_budget, &development_budget,
                       &draft_budget, &draft_expenses, &intl_fa_budget, &spent_in_intl,
                       &int_fa_cap, &int_fa_cap_base, &cash_owner, &cash_trades, &cash})
    scale_money(*money, factor);
  for (int32& slot : misc_player_expenses) scale_money(slot, factor);
  ticket_price *= factor;
}

void TEAM_FINANCES::shift_misc_player_expenses()
{
  for (int i = 0; i + 1 < MISC_SLOTS; ++i) misc_player_expenses[i] = misc_player_expenses[i + 1];
  misc_player_expenses[MISC_SLOTS - 1] = 0;
}

int32 TEAM_FINANCES::get_item(int code) const
{
  switch (code) {
    case 0: return attendance;
    case 1: return player_expenses;
    case 2: return budget;
    case 3: return scouting_budget;
    case 4: return development_budget;
    case 5: return draft_budget;
    case 6: return intl_fa_budget;
    case 7: {
      const double cents = std::trunc(ticket_price * 100.0);
      if (std::isnan(cents)) return 0;
      return clamp32(cents >= 9.2e18 ? INT64_MAX : (cents <= -9.2e18 ? INT64_MIN : int64(cents)));
    }
    case 8: return 0;
    case 9: return market;
    case 10: return fan_loyalty;
    case 11: return fan_interest;
    case 12: return total_revenue();
    case 13: return total_expenses();
    case 14: return int_fa_cap;
    case 15: return int_fa_cap_base;
    default: return 0;
  }
}

const char* TEAM_FINANCES::get_item_name(int code, bool alternative)
{
  switch (code) {
    case 0: return tr("Attendance");
    case 1: return tr("Player Salary");
    case 2: return tr("Budget");
    case 3: return tr("Scouting Budget");
    case 4: return tr("Player Development Budget");
    case 5: return tr(alternative ? "Draft Expenditures" : "Draft Budget");
    case 6: return tr(alternative ? "Intl Amateur FA" : "Intl Amateur FA Budget");
    case 7: return tr("Ticket Price");
    case 8: return tr("Budget Space");
    case 9: return tr("Market Size");
    case 10: return tr("Fan Loyalty");
    case 11: return tr("Fan Interest");
    default: return "";
  }
}

int32 team_finance_balance(const TEAM_FINANCES* finances, bool budget_balance)
{
  if (!finances) return 0;
  return budget_balance ? finances->budget_balance() : finances->financial_balance();
}

int32 round_money(double amount)
{
  if (std::isnan(amount)) return 0;
  const double r = std::round(amount);  // halves away from zero
  if (r >= static_cast<double>(kInt32Max)) return static_cast<int32>(kInt32Max);
  if (r <= static_cast<double>(kInt32Min)) return static_cast<int32>(kInt32Min);
  return static_cast<int32>(r);
}

int32 convert_money(int32 amount, double exchange_rate)
{
  return round_money(static_cast<double>(amount) * exchange_rate);
}

// ---- TEAM: finances

void TEAM::clear_projected_finances()
{
  TEAM_LOCK hold(this);
  projected_finances.clear();
}

void TEAM::scale_finances(double factor)
{
  finances.scale(factor);
  last_finances.scale(factor);
  for (int i = 0; i < team_histories.count; ++i)
    static_cast<TEAM_HISTORY*>(team_histories.items[i])->finances.scale(factor);
  clear_projected_finances();
}
