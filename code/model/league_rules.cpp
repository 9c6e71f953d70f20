// Rule queries of a league and its settings export keys.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "league.h"

// ---------------------------------------------------------------------------
// Awards

RUFT_STRING* LEAGUE::award_name(int index)
{
  switch (index) {
    case LEAGUE_AWARD_MVP: return &mvp_award_name;
    case LEAGUE_AWARD_PITCHER: return &pitcher_award_name;
    case LEAGUE_AWARD_RELIEVER: return &reliever_award_name;
    case LEAGUE_AWARD_ROOKIE: return &rookie_award_name;
    case LEAGUE_AWARD_CUSTOM: return &custom_award_name;
    case LEAGUE_AWARD_OFFENSE: return &offense_award_name;
    case LEAGUE_AWARD_DEFENSE: return &defense_award_name;
    case LEAGUE_AWARD_MANAGER: return &manager_award_name;
    default: return nullptr;
  }
}

const RUFT_STRING* LEAGUE::award_name(int index) const
{
  return const_cast<LEAGUE*>(this)->award_name(index);
}

uint8* LEAGUE::award_disabled(int index)
{
  switch (index) {
    case LEAGUE_AWARD_MVP: return &mvp_award_disabled;
    case LEAGUE_AWARD_PITCHER: return &pitcher_award_disabled;
    case LEAGUE_AWARD_RELIEVER: return &reliever_award_disabled;
    case LEAGUE_AWARD_ROOKIE: return &rookie_award_disabled;
    case LEAGUE_AWARD_CUSTOM: return &custom_award_disabled;
    case LEAGUE_AWARD_OFFENSE: return &offense_award_disabled;
    case LEAGUE_AWARD_DEFENSE: return &defense_award_disabled;
    case LEAGUE_AWARD_MANAGER: return &manager_award_disabled;
    default: return nullptr;
  }
}

bool LEAGUE::is_award_enabled(int index) const
{
  const uint8* disabled = const_cast<LEAGUE*>(this)->award_disabled(index);
  return disabled && !*disabled;
}

// ---------------------------------------------------------------------------
// Rule values with their "unset" meanings

int LEAGUE::service_days_per_year() const
{
  return rules_min_service_days > 0 ? rules_min_service_days : 172;
}

int LEAGUE::arbitration_years() const
{
  if (rules_salary_arbitration_minimum_years <= 0 ||
      rules_salary_arbitration_minimum_years > rules_fa_minimum_years)
    return 0;
  return rules_salary_arbitration_minimum_years;
}

int LEAGUE::max_contract_years() const
{
  return years_max > 0 ? years_max : 15;
}

int LEAGUE::draft_pool_reveal_days() const
{
  return draft_pool_reveal > 0 ? draft_pool_reveal : 90;
}

int LEAGUE::spring_training_days() const
{
  return spring_training_length > 0 ? spring_training_length * 7 : 35;
}

int LEAGUE::hof_reveal_weekday() const
{
  if (hof_reveal_day_of_week & 0x80)
    return 0;
  return hof_reveal_day_of_week >= 1 && hof_reveal_day_of_week <= 7 ? hof_reveal_day_of_week : 0;
}

int LEAGUE::allstar_roster_size() const
{
  return asg_roster > 0 ? asg_roster : rules_active_roster_limit;
}

int LEAGUE::max_expansion_picks_per_team(int team_count) const
{
  if (expansion_pick_limit == 0)
    return -1;
  if (team_count <= 0)
    return 0;
  return team_count * expansion_pick_limit / 2;
}

double* LEAGUE::total_modifier(int index)
{
  double* modifiers[LEAGUE_TOTAL_MODIFIERS] = {
      &league_totals_mod_h,  &league_totals_mod_d,   &league_totals_mod_t,   &league_totals_mod_hr,
      &league_totals_mod_bb, &league_totals_mod_hp,  &league_totals_mod_k,   &league_totals_mod_babip,
      &error_modifier,       &sp_stamina_modifier,   &rp_stamina_modifier,   &groundball_modifier,
      &wild_pitch_modifier,  &passed_ball_modifier,  &balk_modifier,         &sac_bunt_modifier,
      &sac_fly_modifier,     &sb_attempt_modifier,   &sb_success_modifier,   &gdp_modifier,
      &of_assist_modifier,   &ldp_modifier};
  return index >= 0 && index < LEAGUE_TOTAL_MODIFIERS ? modifiers[index] : nullptr;
}

// ---------------------------------------------------------------------------
// Settings export keys

namespace {

enum SETTING_KIND : uint8 { FLAG, U8, I16, I32, F64, TEXT, DATE };

struct SETTING {
  const char* key;
  SETTING_KIND kind;
  void* (*field)(LEAGUE& league);
};

#define LEAGUE_SETTING(key, kind, member) \
  { key, kind, [](LEAGUE& l) -> void* { return &l.member; } }

const SETTING kSettings[] = {
    LEAGUE_SETTING("level", U8, league_level),
    LEAGUE_SETTING("parent_league", I32, parent_league_id),
    LEAGUE_SETTING("active_roster", I16, rules_active_roster_limit),
    LEAGUE_SETTING("secondary_roster", I16, rules_secondary_roster_limit),
    LEAGUE_SETTING("expanded_roster", I16, rules_expanded_roster_limit),
    LEAGUE_SETTING("expanded_roster_date", DATE, roster_expand_date),
    LEAGUE_SETTING("foreign_limit", I16, rules_foreigner_limit),
    LEAGUE_SETTING("foreign_pitchers", I16, rules_foreigner_pitcher_limit),
    LEAGUE_SETTING("foreign_hitters", I16, rules_foreigner_hitter_limit),
    LEAGUE_SETTING("waivers", I16, rules_waiver_period_length),
    LEAGUE_SETTING("dfa", I16, rules_dfa_period_length),
    LEAGUE_SETTING("minor_options", FLAG, rules_minor_league_options),
    LEAGUE_SETTING("service_days", I16, rules_min_service_days),
    LEAGUE_SETTING("service_years_fa", I16, rules_fa_minimum_years),
    LEAGUE_SETTING("service_years_arb", I16, rules_salary_arbitration_minimum_years),
    LEAGUE_SETTING("service_years_minor_fa", I16, rules_minor_league_fa_minimum_years),
    LEAGUE_SETTING("fa_comp", U8, rules_fa_compensation),
    LEAGUE_SETTING("fa_other_leagues", FLAG, rules_free_agents_from_other_leagues),
    LEAGUE_SETTING("fa_leave", FLAG, rules_free_agents_leave_other_leagues),
    LEAGUE_SETTING("draft_enabled", FLAG, rules_amateur_draft),
    LEAGUE_SETTING("draft_rounds", I16, rules_amateur_draft_rounds),
    LEAGUE_SETTING("trading_draft_pick", FLAG, rules_draft_pick_trading),
    LEAGUE_SETTING("rule_5_enabled", FLAG, rules_rule_5),
    LEAGUE_SETTING("rule_5_date", DATE, rule_5_draft_date),
    LEAGUE_SETTING("trading_enabled", FLAG, rules_trading),
    LEAGUE_SETTING("deadline_events", U8, rules_trading_deadline_events),
    LEAGUE_SETTING("trading_other_leagues", FLAG, rules_trades_other_leagues),
    LEAGUE_SETTING("enable_financials", FLAG, rules_financials),
    LEAGUE_SETTING("min_salary", I32, rules_minimum_salary),
    LEAGUE_SETTING("salary_cap", I32, rules_salary_cap),
    LEAGUE_SETTING("poor_salary", I32, rules_player_salary[0]),
    LEAGUE_SETTING("fair_salary", I32, rules_player_salary[1]),
    LEAGUE_SETTING("below_avg_salary", I32, rules_player_salary[2]),
    LEAGUE_SETTING("avg_salary", I32, rules_player_salary[3]),
    LEAGUE_SETTING("above_avg_salary", I32, rules_player_salary[4]),
    LEAGUE_SETTING("good_salary", I32, rules_player_salary[5]),
    LEAGUE_SETTING("star_salary", I32, rules_player_salary[6]),
    LEAGUE_SETTING("superstar_salary", I32, rules_player_salary[7]),
    LEAGUE_SETTING("coaching_baseline", I32, rules_average_coach_salary),
    LEAGUE_SETTING("attendance", I32, rules_average_attendance),
    LEAGUE_SETTING("ticket_price", F64, rules_average_ticket_price),
    LEAGUE_SETTING("national_media", I32, rules_average_national_media_contract),
    LEAGUE_SETTING("national_media_fixed", FLAG, rules_national_media_contract_fixed),
    LEAGUE_SETTING("cash_max", I32, rules_cash_maximum),
    LEAGUE_SETTING("owner_budget", FLAG, rules_owner_decides_budget),
    LEAGUE_SETTING("revenue_sharing", FLAG, rules_revenue_sharing),
    LEAGUE_SETTING("revenue_sharing_pct", U8, rules_revenue_sharing_tax),
    LEAGUE_SETTING("luxury_tax", FLAG, rules_luxury_sharing),
    LEAGUE_SETTING("luxury_tax_pct", U8, rules_luxury_tax),
    LEAGUE_SETTING("luxury_tax_cap", U8, rules_luxury_sharing_cap),
    LEAGUE_SETTING("games_per_team", I16, rules_schedule_games_per_team),
    LEAGUE_SETTING("typical_series", I16, rules_schedule_typical_series),
    LEAGUE_SETTING("preferred_day", I16, rules_schedule_preferred_start_day),
    LEAGUE_SETTING("force_date", FLAG, rules_schedule_force_start_day),
    LEAGUE_SETTING("auto_adjust", FLAG, rules_schedule_auto_adjust_dates),
    LEAGUE_SETTING("time_of_day", U8, rules_schedule_game_times),
    LEAGUE_SETTING("balanced", FLAG, rules_schedule_balanced),
    LEAGUE_SETTING("interleague", FLAG, rules_schedule_inter_league),
    LEAGUE_SETTING("sched_file", TEXT, schedule_file_1),
    LEAGUE_SETTING("asg_enabled", FLAG, allstar_game),
    LEAGUE_SETTING("asg_auto_scheduled", FLAG, auto_schedule_allstar),
};

#undef LEAGUE_SETTING

const SETTING* find_setting(const char* key)
{
  if (!key)
    return nullptr;
  for (const SETTING& setting : kSettings)
    if (strcasecmp(setting.key, key) == 0)
      return &setting;
  return nullptr;
}

// A whole decimal number within low .. high, the text holding nothing else.
bool parse_integer(const char* text, long long low, long long high, long long* out)
{
  if (!text || !*text)
    return false;
  errno = 0;
  char* end = nullptr;
  long long value = std::strtoll(text, &end, 10);
  while (end && (*end == ' ' || *end == '\t'))
    ++end;
  if (errno != 0 || !end || *end != '\0' || value < low || value > high)
    return false;
  *out = value;
  return true;
}

bool parse_date(const char* text, CALENDAR_DATE* date)
{
  int year = 0, month = 0, day = 0;
  char tail = 0;
  if (!text || std::sscanf(text, "%d-%d-%d%c", &year, &month, &day, &tail) != 3)
    return false;
  if (year == 0 && month == 0 && day == 0) {
    date->set(0, 0, 0);
    return true;
  }
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31)
    return false;
  date->set(day, month, year);
  return date->day == day;  // no 31 February
}

}  // namespace

bool LEAGUE::get_setting(const char* key, RUFT_STRING* value) const
{
  const SETTING* setting = find_setting(key);
  if (!setting || !value)
    return false;
  void* field = setting->field(const_cast<LEAGUE&>(*this));
  char text[64];
  switch (setting->kind) {
    case FLAG:
    case U8:
      std::snprintf(text, sizeof text, "%d", *static_cast<uint8*>(field));
      break;
    case I16:
      std::snprintf(text, sizeof text, "%d", *static_cast<int16*>(field));
      break;
    case I32:
      std::snprintf(text, sizeof text, "%d", *static_cast<int32*>(field));
      break;
    case F64:
      std::snprintf(text, sizeof text, "%.15g", *static_cast<double*>(field));
      break;
    case TEXT:
      value->set(static_cast<RUFT_STRING*>(field)->c_str());
      return true;
    case DATE: {
      auto* date = static_cast<CALENDAR_DATE*>(field);
      std::snprintf(text, sizeof text, "%04d-%02d-%02d", date->year, date->month, date->day);
      break;
    }
  }
  value->set(text);
  return true;
}

bool LEAGUE::set_setting(const char* key, const char* value)
{
  const SETTING* setting = find_setting(key);
  if (!setting || !value)
    return false;
  void* field = setting->field(*this);
  long long number = 0;
  switch (setting->kind) {
    case FLAG:
      if (!parse_integer(value, 0, 1, &number))
        return false;
      *static_cast<uint8*>(field) = static_cast<uint8>(number);
      return true;
    case U8:
      if (!parse_integer(value, 0, 255, &number))
        return false;
      *static_cast<uint8*>(field) = static_cast<uint8>(number);
      return true;
    case I16:
      if (!parse_integer(value, INT16_MIN, INT16_MAX, &number))
        return false;
      *static_cast<int16*>(field) = static_cast<int16>(number);
      return true;
    case I32:
      if (!parse_integer(value, INT32_MIN, INT32_MAX, &number))
        return false;
      *static_cast<int32*>(field) = static_cast<int32>(number);
      return true;
    case F64: {
      errno = 0;
      char* end = nullptr;
      double real = std::strtod(value, &end);
      if (errno != 0 || end == value || *end != '\0' || !std::isfinite(real))
        return false;
      *static_cast<double*>(field) = real;
      return true;
    }
    case TEXT:
      static_cast<RUFT_STRING*>(field)->set(value);
      return true;
    case DATE: {
      CALENDAR_DATE date{0, 0, 0};
      if (!parse_date(value, &date))
        return false;
      *static_cast<CALENDAR_DATE*>(field) = date;
      return true;
    }
  }
  return false;
}

const char* const* LEAGUE::setting_keys()
{
  static const char* keys[sizeof kSettings / sizeof kSettings[0] + 1] = {};
  static const bool filled = [] {
    size_t i = 0;
    for (const SETTING& setting : kSettings)
      keys[i++] = setting.key;
    keys[i] = nullptr;
    return true;
  }();
  (void)filled;
  return keys;
}
