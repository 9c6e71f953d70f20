#include "player.h"

#include <cmath>
#include <cstdlib>
#include <random>

#include "contract_offer.h"
#include "database.h"
#include "database_save_io.h"
#include "league.h"
#include "random_numbers.h"
#include "record_transfer.h"

namespace {
template <typename T>
void delete_entries(PTRARRAY& list)
{
  for (int i = list.count - 1; i >= 0; --i)
    delete static_cast<T*>(list.get(i));
  list.remove_all();
}

void free_entries(PTRARRAY& list)
{
  for (int i = 0; i < list.count; ++i)
    std::free(list.get(i));
  list.remove_all();
}

void raise_grow_step(PTRARRAY& list, int step)
{
  if (list.grow_step < step)
    list.grow_step = static_cast<int16>(std::min<int>(step, PTRARRAY_MAX_GROW_STEP));
}
}  // namespace

// ---- PLAYER_EVENT / PLAYER_STREAK

namespace {
void transfer_event_fields(PLAYER_EVENT& r, RECORD_FIELDS& f)
{
  f.date(r.event_date).i16(r.mood_effect).u8(r.event_kind);
}
}  // namespace

RECORD_IO_FROM_FIELDS_FLAGGED(PLAYER_EVENT, transfer_event_fields)

namespace {
void transfer_streak_fields(PLAYER_STREAK& r, RECORD_FIELDS& f)
{
  f.i32(r.streak_id).u8(r.streak_kind).u8(r.length).u8(r.finished).date(r.start_date).date(r.end_date);
}
}  // namespace

RECORD_IO_FROM_FIELDS_FLAGGED(PLAYER_STREAK, transfer_streak_fields)

int PLAYER_STREAK::continue_streak()
{
  if (length < 255)
    ++length;
  return length;
}

// ---- PLAYER construction

PLAYER::PLAYER()
{
  person_type = PERSON_TYPE_PLAYER;
  raise_grow_step(career_batting, 32);
  raise_grow_step(at_bat_lines, 32);
  raise_grow_step(individual_batting, 32);
  raise_grow_step(career_pitching, 32);
  raise_grow_step(game_pitching, 32);
  raise_grow_step(career_fielding, 32);
  raise_grow_step(game_batting, 64);
}

PLAYER::~PLAYER()
{
  current_game_batting_line = nullptr;
  current_game_pitching_line = nullptr;
  for (PTRARRAY* list : {&career_batting, &game_batting, &real_batting, &real_batting_2})
    delete_entries<BASIC_BATTING_STATS>(*list);
  delete_entries<SHORT_BATTING_STATS>(at_bat_lines);
  delete_entries<INDIVIDUAL_BATTING_STATS>(individual_batting);
  for (PTRARRAY* list : {&career_pitching, &real_pitching, &game_pitching, &real_pitching_2})
    delete_entries<BASIC_PITCHING_STATS>(*list);
  for (PTRARRAY* list : {&career_fielding, &real_fielding, &real_fielding_2})
    delete_entries<BASIC_FIELDING_STATS>(*list);
  delete_entries<REAL_FIELDING_RATINGS>(real_fielding_ratings);
  delete_entries<PLAYER_STREAK>(streaks);
  delete_entries<PLAYER_EVENT>(events);
  delete_entries<PLAYER_SALARY_HISTORY>(salary_history);
  delete_entries<PLAYER_AWARD>(awards);
  delete_entries<COMPRESSED_SCOUTING_REPORT>(scouting_reports);
  delete_entries<PLAYER_LEAGUE_LEADER>(league_leaders);
  delete_entries<PLAYER_GAME_ACHIEVEMENT>(game_achievements);
  delete_entries<PLAYER_STRATEGY_STRUCT>(strategies);
  delete_entries<PLAYER_INJURY>(injuries);
  delete_entries<PLAYER_INJURY>(injury_history);
  free_entries(working_list);
  free_entries(second_working_list);
  contract_offers.remove_all();
  reset_values(false);
}

// ---- the record's own operations

int16 PLAYER::age_at(const CALENDAR_DATE& date) const
{
  if (has_card) {
    int reference = 0;
    if (card_year == 0 && card_type == 1)
      reference = 2023;
    else if (card_year >= 1)
      reference = card_year;
    if (reference > 0) {
      CALENDAR_DATE july(1, 7, reference);
      int years = date_of_birth.get_years_since(july);
      if (years != 0)
        return static_cast<int16>(years);
    }
  }
  int years = date_of_birth.get_years_since(date);
  if (years != 0)
    return static_cast<int16>(years);
  return age;
}

void PLAYER::set_deleted(bool flag)
{
  PERSON::set_deleted(flag);
  if (flag && player_deleted_hook)
    player_deleted_hook(this);
}

bool PLAYER::on_loan(int32 league) const
{
  if (!loaned_out || designated_for_assignment)
    return false;
  if (league > 0)
    return loan_league_id == league;
  if (league == 0)
    return loan_league_id > 0;
  return false;
}

void PLAYER::reset_values(bool recompute)
{
  std::lock_guard<std::recursive_mutex> hold(value_mutex);
  best_position_current = best_position_potential = 0;
  usage_position_current = usage_position_projected = 0;
  cached_overall_rating = cached_potential_rating = 0;
  value.clear();
  value_2.clear();
  while (!value_cache.empty())
    value_cache.pop_back();
  usable_pitch_cache.clear();
  if (recompute && current_database != nullptr && player_reset_values_hook)
    player_reset_values_hook(this, true);
}

void PLAYER::assign_random_numbers(bool force)
{
  for (int32& number : random_numbers)
    if (force || number == 0)
      number = random_int_in_range(1, 10000000);
  for (int i = 0; i < 3; ++i)
    if (force || random_seeds[i] < 1)
      assign_random_number(i);
  if (force || random_value == 0)
    assign_random_number(3);
}

void PLAYER::assign_random_number(int index)
{
  if (index >= 0 && index <= 2) {
    random_seeds[index] = random_int_in_range(1, 10000000);
    if (index == 0)
      fill_seeded_random_table(seeded_random_table, random_seeds[0]);
  } else if (index == 3) {
    int a = random_int_in_range(1, 200);
    int b = random_int_in_range(1, 200);
    random_value = static_cast<uint8>((a + b) / 2);
  }
}

void fill_seeded_random_table(int16 (&table)[PLAYER_SEEDED_TABLE_SIZE], int32 seed)
{
  // std::mt19937 seeds exactly as the standard initialisation demands.
  std::mt19937 engine(static_cast<uint32>(seed));
  std::uniform_int_distribution<int> draw(1, 65535);
  for (int16& value : table)
    value = static_cast<int16>(static_cast<uint16>(draw(engine)));
}

void PLAYER::assign_arm_slot()
{
  double w[5] = {0.0, 0.5, 11.5, 68.0, 20.0};
  if (get_career_relief_share(0) < 0.2) {
    w[1] = 0.0;
    w[2] = 1.5;
    w[4] = 30.0;
  }
  if (ratings.pitches.curveball > 0) {
    double moved = (ratings.pitches.curveball + ratings.pitches_talent.curveball) / 20.0;
    w[2] -= moved;
    w[4] += moved;
  } else if (ratings.pitches.slider > 0) {
    w[4] -= 10.0;
    w[2] += 10.0;
  }
  if (ratings.pitching_vsl.stuff > 20 && !retired) {
    const SPLIT_RATIOS& r = ratings.split_ratios;
    double e = (r.stuff + r.movement + r.control) / 3.0;
    if (e > 0.0) {
      if (throws == 2)
        e = 1.0 / e;
      if (e < 1.05) {
        double g = 1.05 - e;
        w[1] = 0.0;
        w[3] = 68.0 + 25.0 * g;
        w[4] += 75.0 * g;
        w[2] -= 100.0 * g;
      } else {
        double g = e - 1.05;
        w[1] += 10.0 * g;
        w[3] = 68.0 - 25.0 * g;
        w[4] -= 75.0 * g;
        w[2] += 90.0 * g;
      }
    }
  }
  int weights[5] = {0, 0, 0, 0, 0};
  int sum = 0;
  for (int slot = 1; slot <= 4; ++slot) {
    double value = std::max(w[slot], 0.0) * 100.0;
    weights[slot] = static_cast<int>(value + 0.5);
    sum += weights[slot];
  }
  int chosen = 3;
  if (sum > 0) {
    int r = random_int_in_range(1, sum);
    for (int slot = 1; slot <= 4; ++slot) {
      if (weights[slot] >= r) {
        chosen = slot;
        break;
      }
      r -= weights[slot];
    }
  }
  ratings.pitching_misc.arm_slot = static_cast<uint8>(chosen);
}

void PLAYER::remove_strategies(int32 team)
{
  if (team == 0) {
    delete_entries<PLAYER_STRATEGY_STRUCT>(strategies);
    return;
  }
  for (int i = strategies.count - 1; i >= 0; --i) {
    auto* entry = static_cast<PLAYER_STRATEGY_STRUCT*>(strategies.get(i));
    if (entry->team_id == team) {
      strategies.remove_at(i);
      delete entry;
    }
  }
}

void PLAYER::clear_injuries() { delete_entries<PLAYER_INJURY>(injuries); }
void PLAYER::clear_injury_history() { delete_entries<PLAYER_INJURY>(injury_history); }
void PLAYER::clear_compressed_scouting_reports() { delete_entries<COMPRESSED_SCOUTING_REPORT>(scouting_reports); }
void PLAYER::clear_real_fielding_ratings() { delete_entries<REAL_FIELDING_RATINGS>(real_fielding_ratings); }
void PLAYER::clear_salary_history() { delete_entries<PLAYER_SALARY_HISTORY>(salary_history); }
void PLAYER::clear_game_achievements() { delete_entries<PLAYER_GAME_ACHIEVEMENT>(game_achievements); }
void PLAYER::clear_second_working_list() { free_entries(second_working_list); }

void PLAYER::add_value_cache_item(const PLAYER_VALUE_CACHE_ITEM& item) { value_cache.push_back(item); }

void PLAYER::remove_value_cache_item(int index)
{
  if (index < 0 || index >= static_cast<int>(value_cache.size()))
    return;
  value_cache[static_cast<size_t>(index)] = value_cache.back();
  value_cache.pop_back();
}

void PLAYER::clear_team_links()
{
  team_id = 0;
  organization_id = 0;
  league_id = 0;
}

void PLAYER::update_popularity()
{
  if (unlisted)
    return;
}

void PLAYER::update_preferred_role()
{
  if (unlisted)
    return;
}

void PLAYER::clear_contract_offers()
{
  best_contract_offer_id = 0;
  for (int i = 0; i < contract_offers.count; ++i) {
    auto* offer = static_cast<CONTRACT_OFFER*>(contract_offers.get(i));
    if (offer)
      offer->void_flag = 1;
  }
  contract_offers.remove_all();
}

// ---- streak update

PLAYER_STREAK* PLAYER::continue_or_start_streak(int32 streak_id, uint8 kind, const CALENDAR_DATE& today)
{
  for (int i = 0; i < streaks.count; ++i) {
    auto* s = static_cast<PLAYER_STREAK*>(streaks.get(i));
    if (s->streak_id == streak_id && s->streak_kind == kind && !s->finished) {
      s->continue_streak();
      return s;
    }
  }
  auto* s = new PLAYER_STREAK;
  s->streak_id = streak_id;
  s->streak_kind = kind;
  s->length = 1;
  s->start_date = today;
  streaks.add(s);
  return s;
}

void PLAYER::end_streak(int32 streak_id, uint8 kind, const CALENDAR_DATE& today)
{
  PLAYER_STREAK* running = nullptr;
  int running_index = -1, finished_index = -1;
  for (int i = 0; i < streaks.count; ++i) {
    auto* s = static_cast<PLAYER_STREAK*>(streaks.get(i));
    if (s->streak_id != streak_id || s->streak_kind != kind)
      continue;
    if (s->finished)
      finished_index = i;
    else {
      running = s;
      running_index = i;
    }
  }
  if (!running)
    return;
  running->end_date = today;
  running->finished = 1;
  auto* best = finished_index >= 0 ? static_cast<PLAYER_STREAK*>(streaks.get(finished_index)) : nullptr;
  if (!best) {
    return;
  }
  if (running->length >= best->length) {
    streaks.remove_at(finished_index);
    delete best;
  } else {
    streaks.remove_at(running_index);
    delete running;
  }
}

PLAYER* create_new_player(LEAGUE* league, int position)
{
  auto* player = new PLAYER;
  player->position = static_cast<uint8>(position);
  if (league)
    player->league_id = league->league_id;
  return player;
}

bool player_card_mode_io = false;
void (*player_deleted_hook)(PLAYER* player) = nullptr;
void (*player_reset_values_hook)(PLAYER* player, bool recompute) = nullptr;
