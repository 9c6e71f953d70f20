// A new league's defaults, the level and money defaults, and the teardown.
#include <climits>
#include <cmath>

#include "database.h"
#include "image.h"
#include "league.h"
#include "league_history.h"
#include "league_records.h"
#include "nation.h"
#include "random_numbers.h"
#include "record_book.h"
#include "record_list.h"
#include "ruft_thread.h"
#include "team.h"
#include "team_stats.h"
#include "translation.h"
#include "world.h"

namespace {

// base x factor rounded half away from zero, held within 0 .. INT32_MAX.
int32 scaled_amount(double base, double factor)
{
  double value = std::round(base * factor);
  if (!(value > 0.0))  // also NaN
    return 0;
  if (value >= static_cast<double>(INT32_MAX))
    return INT32_MAX;
  return static_cast<int32>(value);
}

constexpr int32 kSalaryBases[8] = {1500000, 3000000, 5500000, 8500000,
                                   11000000, 15000000, 20000000, 28000000};
constexpr int32 kIndependentSalaries[8] = {2000, 3000, 5000, 10000, 14000, 17500, 25000, 35000};

// The world being built, else the loaded game's world.
WORLD* defaults_world()
{
  if (setup_database && setup_database->world)
    return setup_database->world;
  if (current_database && current_database->world)
    return current_database->world;
  return nullptr;
}

}  // namespace

LEAGUE::LEAGUE()
{
  // Owned members.
  mutex = create_mutex(true);
  plain_mutex = create_mutex(false);
  special_draft.draft_type = DRAFT_TYPE_INAUGURAL;
  special_draft.following = 1;
  rule5_draft.draft_type = DRAFT_TYPE_RULE_5;
  // The reader files the free-agent draft as type 3; a new league holds it so too.
  free_agent_draft.draft_type = DRAFT_TYPE_FREE_AGENT;
  record_book_1 = new RECORD_BOOK();
  record_book_1->init();
  record_book_2 = new RECORD_BOOK();
  record_book_2->init();
  career_record_book = new CAREER_RECORD_BOOK();
  league_values.grow_step = 1000;
  league_values_2.grow_step = 1000;
  free_agents.grow_step = 500;
  other_league_players.grow_step = 50;
  available_coaches.grow_step = 1000;
  runtime_list_5.grow_step = 500;

  // Fixed defaults that are not plain member initialisers.
  draft_date.set(5, 6, season_year);
  rule_5_draft_date.set(1, 12, season_year);
  roster_expand_date.set(1, 9, season_year);
  international_fa_date.set(15, 1, season_year);
  hof_date.set(20, 1, season_year);
  playoffs.stagger = 1;
  playoffs.tiebreakers = 1;
  if (card_mode_game)
    catcher_framing = 4;
  derby_round_length = hr_derby_preferences.round_length;
  derby_difficulty = hr_derby_preferences.difficulty;
  derby_pitch_speed = hr_derby_preferences.pitch_speed;

  // Level and money defaults (level 1; no nation unless a world knows 0).
  set_level_defaults();

  // Remaining defaults.
  background_color_id = default_league_colour;
  text_color_id = default_league_text_colour;

  // Award names in the user's language.
  pitcher_award_name.set(translate(1, "Pitcher of the Year Award"));
  mvp_award_name.set(translate(1, "Most Valuable Player Award"));
  rookie_award_name.set(translate(1, "Rookie of the Year Award"));
  defense_award_name.set(translate(1, "Great Glove Award"));
  offense_award_name.set(translate(1, "Platinum Stick Award"));
  reliever_award_name.set(translate(1, "Reliever of the Year Award"));
  manager_award_name.set(translate(1, "Manager of the Year"));

  // Topics of the weekly statistics news.
  for (int32& seed : news_seeds)
    seed = random_int_in_range(1, 10000000);
}

LEAGUE::~LEAGUE()
{
  destroy();
}

double LEAGUE::get_money_factor(bool* has_nation, int* quality) const
{
  if (has_nation)
    *has_nation = false;
  if (quality)
    *quality = 0;
  WORLD* world = defaults_world();
  NATION* nation = world ? world->get_nation(nation_id) : nullptr;
  if (!nation)
    return 1.0;
  if (has_nation)
    *has_nation = true;
  if (quality)
    *quality = nation->baseball_quality;
  if (league_level == LEAGUE_LEVEL_DEVELOPMENT)
    return 0.01;
  switch (nation->baseball_quality) {
    case 0: return 0.01;
    case 1: return 0.05;
    case 2: return 0.10;
    case 3: return 0.25;
    case 4: return 0.75;
    default: return 1.0;
  }
}

void LEAGUE::set_level_defaults()
{
  bool has_nation = false;
  int quality = 0;
  double factor = get_money_factor(&has_nation, &quality);

  reset_service = 1;
  foreign_fa = 0;
  futures_game = league_level == LEAGUE_LEVEL_MAJOR ? 1 : 0;

  switch (league_level) {
    case LEAGUE_LEVEL_MAJOR:
    case LEAGUE_LEVEL_INTERNATIONAL:
    case LEAGUE_LEVEL_DEVELOPMENT:
    case LEAGUE_LEVEL_TOURNAMENT:
      break;
    case LEAGUE_LEVEL_INDEPENDENT:
      rules_schedule_games_per_team = 80;
      rules_average_attendance = 2000;
      rules_minimum_salary = 600;
      rules_average_coach_salary = 1000;
      scouting_baseline = 10000;
      player_dev_baseline = 15000;
      merchandising = 10000;
      rules_average_ticket_price = 3.0;
      local_media = 25000;
      rules_average_national_media_contract = 25000;
      rules_national_media_contract_fixed = 0;
      rules_owner_decides_budget = 1;
      rules_revenue_sharing = 0;
      rules_luxury_sharing = 0;
      rules_cash_maximum = 50000;
      qo_value = 25000;
      foreign_purchase = 1;
      foreign_purchase_fee = 250000;
      trading_10_5 = 1;
      for (int i = 0; i < 8; ++i)
        rules_player_salary[i] = kIndependentSalaries[i];
      draft_slot = 0;
      intl_bonus_base = 250000;
      intl_fa_cap = 0;
      intl_pool_step_1 = 0;
      intl_pool_step_2 = 0;
      years_max = 1;
      reputation = has_nation ? quality : 1;
      return;
    case LEAGUE_LEVEL_COLLEGE:
      rules_average_attendance = 1000;
      return;
    case LEAGUE_LEVEL_HIGH_SCHOOL:
      rules_average_attendance = 250;
      return;
    default:  // affiliated minor leagues keep their money settings
      return;
  }

  set_financial_defaults(factor);
  rules_national_media_contract_fixed = 0;
  rules_owner_decides_budget = 1;
  rules_revenue_sharing = 1;
  rules_luxury_sharing = 1;
  trading_10_5 = 1;
  switch (league_level) {
    case LEAGUE_LEVEL_MAJOR:
      reputation = 10;
      break;
    case LEAGUE_LEVEL_INTERNATIONAL:
      reputation = has_nation && quality > 0 ? 2 * quality - 1 : 1;
      break;
    case LEAGUE_LEVEL_DEVELOPMENT:
      reputation = has_nation ? quality : 1;
      rules_schedule_games_per_team = 60;
      break;
    default:
      break;
  }
  asg_roster = 33;
}

void LEAGUE::set_financial_defaults(double factor)
{
  rules_average_attendance = scaled_amount(30000, factor);
  double ticket = std::round(30.0 * factor);
  rules_average_ticket_price = ticket >= 1.0 ? ticket : 1.0;
  rules_average_coach_salary = scaled_amount(450000, factor);
  scouting_baseline = scaled_amount(rules_average_coach_salary, 20.0);
  player_dev_baseline = scaled_amount(rules_average_coach_salary, 30.0);
  rules_average_national_media_contract = scaled_amount(50000000, factor);
  local_media = scaled_amount(55000000, factor);
  merchandising = scaled_amount(25000000, factor);
  rules_cash_maximum = scaled_amount(15000000, factor);
  for (int i = 0; i < 8; ++i)
    rules_player_salary[i] = scaled_amount(kSalaryBases[i], factor);
  rules_minimum_salary = scaled_amount(720000, factor);
  qo_value = scaled_amount(18900000, factor);
  draft_slot = scaled_amount(4500000, factor);
  intl_bonus_base = scaled_amount(250000, factor);
  intl_fa_cap = scaled_amount(4750000, factor);
  intl_pool_step_1 = scaled_amount(1000000, factor);
  intl_pool_step_2 = scaled_amount(500000, factor);
  inflation_min = 0;
  inflation_max = 2;
}

// ---------------------------------------------------------------------------
// Clearing

void LEAGUE::clear_sub_leagues()
{
  delete_records<SUB_LEAGUE>(sub_leagues);
}

void LEAGUE::clear_histories()
{
  for (auto& entry : history)
    delete entry.second;
  history.clear();
  delete_records<LEAGUE_ACCOMPLISHMENT>(accomplishments);
  clear_history_notes();
  clear_transactions();
}

void LEAGUE::clear_history_notes()
{
  delete_records<LEAGUE_HISTORY_NOTE>(history_notes);
}

void LEAGUE::clear_transactions()
{
  delete_records<LEAGUE_TRANS>(transactions);
}

void LEAGUE::clear_values()
{
  delete_records<LEAGUE_VALUE>(league_values);
  delete_records<LEAGUE_VALUE>(league_values_2);
}

void LEAGUE::clear_historical_transactions()
{
  delete_records<LEAGUE_HISTORICAL_TRANSACTION>(historical_transactions);
}

void LEAGUE::clear_historical_lineups()
{
  delete_records<LEAGUE_HISTORICAL_LINEUP>(historical_lineups);
}

void LEAGUE::clear_player_origins()
{
  delete_records<LEAGUE_ORIGIN>(player_origins);
  delete_records<LEAGUE_ORIGIN>(draft_pool_origins);
  delete_records<LEAGUE_ORIGIN>(intl_established_origins);
  delete_records<LEAGUE_ORIGIN>(intl_origins);
}

void LEAGUE::clear_allstar_voting()
{
  for (auto& side : allstar_votes)
    for (PTRARRAY& slot : side)
      delete_records<ALLSTAR_VOTE>(slot);
  if (current_database && league_clear_manager_ballots)
    league_clear_manager_ballots(current_database, league_id);
  clear_special_team_rosters(false);
}

void LEAGUE::clear_special_team_rosters(bool futures)
{
  if (!current_database)
    return;
  const int32 ids[2] = {futures ? futures_team_ids[0] : allstar_team_id0,
                        futures ? futures_team_ids[1] : allstar_team_id1};
  for (int32 team_id : ids) {
    TEAM* team = team_id != 0 ? current_database->get_team(team_id) : nullptr;
    // A special team belongs to its league; a league of another database
    // (one being set up, a scratch copy) must not empty a loaded game's team.
    if (!team || team->league_id != league_id)
      continue;
    for (int slot = 0; slot < 200; ++slot) {
      int32 player_id = team->roster[slot];
      if (player_id == 0)
        continue;
      if (league_remove_player_references)
        league_remove_player_references(team, player_id);
      team->roster[slot] = 0;
      team->active_roster[slot] = 0;
      team->secondary_roster[slot] = 0;
    }
  }
}

void LEAGUE::clear_hof_vote_results()
{
  delete_records<LEAGUE_HOF_VOTE_RESULT>(hof_vote_results);
}

void LEAGUE::clear_tiebreakers()
{
  delete_records<TIEBREAKER>(tiebreaker_games);
}

void LEAGUE::clear_report_cache()
{
  delete_records<RUFT_STRING>(report_cache);
}

// ---------------------------------------------------------------------------
// Teardown

void LEAGUE::destroy()
{
  // Structure, playoff tree and the history lists.
  clear_sub_leagues();
  playoffs.clear_contents();
  clear_histories();
  clear_values();
  clear_historical_transactions();
  clear_historical_lineups();
  clear_player_origins();
  clear_allstar_voting();
  clear_hof_vote_results();

  // The derby record.
  delete derby;
  derby = nullptr;

  // The record books' entries.
  if (record_book_1)
    record_book_1->clear_entries();
  if (record_book_2)
    record_book_2->clear_entries();
  if (career_record_book)
    career_record_book->clear();

  // The report cache.
  clear_report_cache();

  // The rest in reverse order of declaration.
  if (plain_mutex) {
    destroy_mutex(plain_mutex);
    plain_mutex = nullptr;
  }
  if (mutex) {
    destroy_mutex(mutex);
    mutex = nullptr;
  }
  delete_records<IMAGE>(image_cache);
  image_cache.delete_all();
  clear_tiebreakers();
  tiebreaker_games.delete_all();
  PTRARRAY* storage[] = {&report_cache, &hof_vote_results, &intl_origins, &intl_established_origins,
                         &draft_pool_origins, &player_origins, &history_notes,
                         &historical_lineups, &historical_transactions, &transactions,
                         &league_values_2, &league_values, &accomplishments, &sub_leagues,
                         &free_agents, &other_league_players, &available_coaches,
                         &runtime_list_4, &runtime_list_5, &runtime_list_6};
  for (PTRARRAY* list : storage)
    list->delete_all();
  for (auto& side : allstar_votes)
    for (PTRARRAY& slot : side)
      slot.delete_all();
  delete career_record_book;
  career_record_book = nullptr;
  delete record_book_2;
  record_book_2 = nullptr;
  delete record_book_1;
  record_book_1 = nullptr;
  aux_pairs.clear();
  draft_round_values.clear();
  player_restrictions.clear();
  lotto_odds.clear();
}
