// WORLD lookups by id with their caches, registration of places, languages
// and ethnicities, the league-event queries, the evaluation weights and the
// world's teardown.
#include <cmath>

#include "league.h"
#include "league_event.h"
#include "person_name.h"
#include "random_numbers.h"
#include "record_list.h"
#include "ruft_thread.h"
#include "scheduled_game.h"
#include "thread_pool.h"
#include "thread_scratch.h"
#include "trace_log.h"
#include "translation.h"
#include "world.h"
#if __has_include("school.h")
#include "school.h"
#define WORLD_HAS_SCHOOL 1
#endif

int32 hispanic_language_id = -1;
int32 japanese_language_id = -1;
int32 korean_language_id = -1;
uint8 language_zero_present = 0;
WORLD_RECORD_DELETERS world_record_deleters;

namespace {

int32 league_id_of(const LEAGUE* league) { return league->league_id; }
int32 league_rating_of(const LEAGUE* league) { return league->avg_rating_overall; }
bool league_deleted(const LEAGUE* league) { return league->deleted != 0; }

bool parallel_pass_running()
{
  return global_thread_pool && global_thread_pool->pending_pieces.load() > 0;
}

template <typename T>
int32 next_free_id(const PTRARRAY& list)
{
  int32 highest = 0;
  for (int i = 0; i < list.count; ++i) {
    auto* item = static_cast<T*>(list.get(i));
    if (item && item->id > highest)
      highest = item->id;
  }
  return highest + 1;
}

template <typename T>
void give_id(const PTRARRAY& list, T* record)
{
  if (record->id <= 0)
    record->id = next_free_id<T>(list);
}

// Deletes every entry (the count is read again after each one) and empties the list.
template <typename T>
void delete_entries(PTRARRAY& list)
{
  for (int i = 0; i < list.count; ++i) {
    auto* item = static_cast<T*>(list.get(i));
    if (item) {
      list.items[i] = nullptr;
      delete item;
    }
  }
  list.remove_all();
}

RUFT_STRING* nation_text(const NATION* nation, const RUFT_STRING NATION::*field)
{
  RUFT_STRING* text = new_temp_string();
  if (nation)
    text->set((nation->*field).c_str());
  else
    text->clear();
  return text;
}

bool event_league_matches(const LEAGUE_EVENT* event, int32 league_id)
{
  return league_id == 0 || event->league_id == league_id;
}

void trace_close(const char* text)
{
  log_trace("WORLD::~WORLD", text);
}

}  // namespace

// ---- Sort and search callbacks

int compare_geographic_ids(const void* a, const void* b, void* user)
{
  const auto* first = static_cast<const GEOGRAPHIC_BASE*>(a);
  const auto* second = static_cast<const GEOGRAPHIC_BASE*>(b);
  int result = first->id < second->id ? 1 : (first->id > second->id ? -1 : 0);
  return user ? -result : result;
}

int compare_nation_id(const void* key, const void* element, void*)
{
  int32 id = *static_cast<const int32*>(key);
  const auto* nation = static_cast<const NATION*>(element);
  if (!nation)
    return 0;
  return id < nation->id ? 1 : (id > nation->id ? -1 : 0);
}

// ---- Leagues

LEAGUE* WORLD::get_league(int32 id) const
{
  if (id <= 0)
    return nullptr;
  if (main_league && league_id_of(main_league) == id)
    return main_league;
  auto cached = league_map.find(id);
  if (cached != league_map.end() && cached->second)
    return cached->second;
  auto tournament = tournaments.find(id);
  if (tournament != tournaments.end() && tournament->second)
    return tournament->second;
  LEAGUE* deleted = nullptr;
  for (int i = 0; i < leagues.count; ++i) {
    auto* league = static_cast<LEAGUE*>(leagues.get(i));
    if (!league || league_id_of(league) != id)
      continue;
    if (league_deleted(league)) {
      deleted = league;
      continue;
    }
    cache_league(league);
    return league;
  }
  return deleted;
}

void WORLD::cache_league(LEAGUE* league) const
{
  if (!league || league_deleted(league) || parallel_pass_running())
    return;
  main_league = nullptr;
  league_map[league_id_of(league)] = league;
}

void WORLD::clear_league_cache()
{
  main_league = nullptr;
  league_map.clear();
}

LEAGUE* WORLD::get_main_league() const
{
  if (main_league)
    return main_league;
  // Two passes: the best top-level league, else the best league of any level.
  for (int pass = 0; pass < 2; ++pass) {
    LEAGUE* best = nullptr;
    for (int i = 0; i < leagues.count; ++i) {
      auto* league = static_cast<LEAGUE*>(leagues.get(i));
      if (!league || league_deleted(league) || (pass == 0 && league->league_level != 1))
        continue;
      if (!best || league_rating_of(league) > league_rating_of(best))
        best = league;
    }
    if (!new_world)
      main_league = best;
    if (best || pass == 1)
      return best;
  }
  return nullptr;
}

TOURNAMENT* WORLD::find_tournament(int32 id) const
{
  auto found = tournaments.find(id);
  return found == tournaments.end() ? nullptr : found->second;
}

// ---- Nations and cities

NATION* WORLD::get_nation(int32 id) const
{
  if (nations_sorted) {
    int index = nations.find_sorted(&id, compare_nation_id, nullptr);
    return index < 0 ? nullptr : static_cast<NATION*>(nations.get(index));
  }
  for (int i = 0; i < nations.count; ++i) {
    auto* nation = static_cast<NATION*>(nations.get(i));
    if (nation && nation->id == id)
      return nation;
  }
  return nullptr;
}

NATION* WORLD::find_nation_by_name(const char* text) const
{
  if (!text)
    return nullptr;
  for (int i = 0; i < nations.count; ++i) {
    auto* nation = static_cast<NATION*>(nations.get(i));
    if (nation && nation->name == text)
      return nation;
  }
  return nullptr;
}

CITY* WORLD::find_city(int32 id, NATION* nation) const
{
  if (id == 0)
    return nullptr;
  const std::map<int32, CITY*>& map = nation ? nation->cities_by_id : city_map;
  auto found = map.find(id);
  return found == map.end() ? nullptr : found->second;
}

RUFT_STRING* WORLD::get_nation_name(int32 id) const
{
  return nation_text(get_nation(id), &NATION::name);
}

RUFT_STRING* WORLD::get_nation_abbreviation(int32 id) const
{
  return nation_text(get_nation(id), &NATION::abbreviation);
}

RUFT_STRING* WORLD::get_nation_demonym(int32 id) const
{
  return nation_text(get_nation(id), &NATION::demonym);
}

void WORLD::sort_nations_by_id()
{
  nations.sort(compare_geographic_ids, nullptr);
  nations_sorted = 1;
  nations_sorted_by_name = 0;
}

// ---- Registration

bool WORLD::add_continent(CONTINENT* continent)
{
  if (!continent)
    return false;
  give_id(continents, continent);
  return continents.add(continent);
}

bool WORLD::add_nation(NATION* nation)
{
  if (!nation)
    return false;
  give_id(nations, nation);
  if (!nations.add(nation))
    return false;
  nations_sorted = 0;
  nations_sorted_by_name = 0;
  return true;
}

bool WORLD::add_region(REGION* region)
{
  if (!region)
    return false;
  give_id(regions, region);
  return regions.add(region);
}

bool WORLD::add_state(NATION* nation, STATE* state)
{
  if (!nation || !state)
    return false;
  give_id(states, state);
  state->nation = nation;
  state->nation_id = nation->id;
  if (!states.add(state))
    return false;
  states_sorted = 0;
  return true;
}

bool WORLD::add_city(NATION* nation, STATE* state, CITY* city)
{
  if (!nation || !state || !city)
    return false;
  give_id(cities, city);
  city->nation = nation;
  city->nation_id = nation->id;
  city->state = state;
  city->state_id = state->id;
  if (!cities.add(city))
    return false;
  city_map[city->id] = city;
  nation->cities.add(city);
  nation->cities_by_id[city->id] = city;
  nation->cities_sorted = false;
  nation->city_population += city->population;
  return true;
}

// ---- Languages and ethnicities

WORLD_LANGUAGE::WORLD_LANGUAGE()
{
  last_names.grow_step = 100;
  first_names.grow_step = 100;
}

PERSON_NAME* WORLD_LANGUAGE::pick_name(const PTRARRAY& list, int32 total) const
{
  if (list.count <= 0)
    return nullptr;
  return pick_name_at(list, random_int_1_to_n(total));
}

PERSON_NAME* WORLD_LANGUAGE::pick_name_at(const PTRARRAY& list, int32 r) const
{
  int lo = 0;
  int hi = list.count - 1;
  while (lo < hi) {
    int mid = (lo + hi) / 2;
    auto* name = static_cast<PERSON_NAME*>(list.get(mid));
    if (!name)
      return nullptr;
    int64 weight = 0;
    for (const PERSON_NAME_ORIGIN& origin : name->origins)
      if (origin.lid == id) {
        weight = origin.cumulative_weight;
        break;
      }
    if (r > weight)
      lo = mid + 1;
    else if (r < weight)
      hi = mid;
    else
      return name;
  }
  return lo >= 0 && lo < list.count ? static_cast<PERSON_NAME*>(list.get(lo)) : nullptr;
}

WORLD_LANGUAGE* WORLD::find_language(int32 id) const
{
  for (int i = 0; i < languages.count; ++i) {
    auto* language = static_cast<WORLD_LANGUAGE*>(languages.get(i));
    if (language && language->id == id)
      return language;
  }
  return nullptr;
}

void WORLD::add_language(int32 id, const char* name, int32 first_count, int32 last_count)
{
  if (!name)
    return;
  if (WORLD_LANGUAGE* existing = find_language(id)) {
    existing->name.set(name);
    return;
  }
  auto* language = new WORLD_LANGUAGE;
  language->id = id;
  language->name.set(name);
  if (first_count > 0)
    language->first_names.initial_size =
        first_count + 100 > PTRARRAY_MAX_INITIAL_SIZE ? PTRARRAY_MAX_INITIAL_SIZE : first_count + 100;
  if (last_count > 0)
    language->last_names.initial_size =
        last_count + 100 > PTRARRAY_MAX_INITIAL_SIZE ? PTRARRAY_MAX_INITIAL_SIZE : last_count + 100;
  if (!languages.add(language)) {
    delete language;
    return;
  }
  if (id == 0) {
    language_zero_present = 1;
    return;
  }
  RUFT_STRING known(name);
  struct KNOWN {
    const char* word;
    int32* target;
  };
  const KNOWN words[] = {{"Hispanic", &hispanic_language_id},
                         {"Japanese", &japanese_language_id},
                         {"Korean", &korean_language_id}};
  for (const KNOWN& word : words) {
    RUFT_STRING translated(translate(1, word.word));
    if (known.compare_to(translated, true) == 0) {
      *word.target = id;
      break;
    }
  }
}

void WORLD::add_ethnicity(PERSON_ETHNICITY* ethnicity)
{
  if (!ethnicity)
    return;
  for (int i = 0; i < ethnicities.count; ++i) {
    auto* existing = static_cast<PERSON_ETHNICITY*>(ethnicities.get(i));
    if (existing && existing->id == ethnicity->id) {
      existing->african = ethnicity->african;
      existing->asian = ethnicity->asian;
      existing->east_indian = ethnicity->east_indian;
      existing->caucasian = ethnicity->caucasian;
      existing->hispanic = ethnicity->hispanic;
      // The shares were copied; the caller's record is not taken over.
      delete ethnicity;
      return;
    }
  }
  if (!ethnicities.add(ethnicity))
    delete ethnicity;
}

// ---- League events

LEAGUE_EVENT* WORLD::find_league_event(int16 type, int32 league_id, bool also_cancelled) const
{
  for (int i = league_events.count - 1; i >= 0; --i) {
    auto* event = static_cast<LEAGUE_EVENT*>(league_events.get(i));
    if (event && event->type == type && event_league_matches(event, league_id) && !event->deleted)
      return event;
  }
  if (!also_cancelled)
    return nullptr;
  for (int i = league_events.count - 1; i >= 0; --i) {
    auto* event = static_cast<LEAGUE_EVENT*>(league_events.get(i));
    if (event && event->type == type && event_league_matches(event, league_id))
      return event;
  }
  return nullptr;
}

bool WORLD::is_event_today(int16 type, int32 league_id, bool include_handled) const
{
  for (int i = 0; i < league_events.count; ++i) {
    auto* event = static_cast<LEAGUE_EVENT*>(league_events.get(i));
    if (!event || event->deleted || !event_league_matches(event, league_id))
      continue;
    if (type == -1 ? event->type > 100 : event->type != type)
      continue;
    if (event->event_over && !include_handled)
      continue;
    const CALENDAR_DATE& date = event->start_date;
    if (date.day == current_date.day && date.month == current_date.month &&
        date.year == current_date.year)
      return true;
  }
  return false;
}

bool WORLD::is_event_upcoming(int16 type, int32 league_id, int32 max_days) const
{
  for (int i = league_events.count - 1; i >= 0; --i) {
    auto* event = static_cast<LEAGUE_EVENT*>(league_events.get(i));
    if (!event || event->deleted || event->type != type || event->event_over ||
        !event_league_matches(event, league_id))
      continue;
    if (!event->start_date.is_later_than(current_date))
      continue;
    if (max_days == 0 || event->start_date.get_days_since(current_date) <= max_days)
      return true;
  }
  return false;
}

// ---- Evaluation weights

void WORLD::normalize_percentages()
{
  uint8* weights[4] = {&current_year_stats_weight, &previous_year_stats_weight,
                       &two_years_ago_stats_weight, &ratings_weight};
  uint32 sum = 0;
  for (uint8* weight : weights)
    sum += *weight;
  if (sum == 0) {
    current_year_stats_weight = 25;
    previous_year_stats_weight = 10;
    two_years_ago_stats_weight = 5;
    ratings_weight = 60;
    return;
  }
  if (sum == 100)
    return;
  for (uint8* weight : weights)
    *weight = static_cast<uint8>(std::floor(*weight * 100.0 / sum + 0.5));
}

// ---- Clearing and teardown

void WORLD::clear_rescheduled_games(int32 league_id)
{
  for (auto it = rescheduled_games.begin(); it != rescheduled_games.end();) {
    RESCHEDULED_GAME* game = it->second;
    if (game && (league_id == 0 || game->league_id == league_id)) {
      delete game;
      it = rescheduled_games.erase(it);
    } else {
      ++it;
    }
  }
}

void WORLD::clear_score_updates()
{
  delete_entries<RUFT_STRING>(score_updates);
  score_update_cursor = -1;
}

void WORLD::clear_geography()
{
  trace_close("Closing continents");
  delete_entries<CONTINENT>(continents);
  trace_close("Closing nations");
  delete_entries<NATION>(nations);
  nation_index.remove_all();
  trace_close("Closing states");
  delete_entries<STATE>(states);
  trace_close("Closing cities");
  delete_entries<CITY>(cities);
  city_map.clear();
  trace_close("Closing regions");
  delete_entries<REGION>(regions);
}

WORLD::~WORLD()
{
  if (world_closing_hook)
    world_closing_hook();
  trace_close("Closing world object");
  trace_close("Closing games_in_progress");
  for (int i = 0; i < games_in_progress.count; ++i) {
    auto* game = static_cast<GAME*>(games_in_progress.get(i));
    if (game && world_record_deleters.game)
      world_record_deleters.game(game);
  }
  games_in_progress.remove_all();

  trace_close("Closing languages");
  for (int i = 0; i < languages.count; ++i) {
    auto* language = static_cast<WORLD_LANGUAGE*>(languages.get(i));
    if (!language)
      continue;
    // The names belong to the database.
    language->first_names.remove_all();
    language->last_names.remove_all();
    language->first_names_total = 0;
    language->last_names_total = 0;
  }
  delete_entries<WORLD_LANGUAGE>(languages);

  clear_geography();

  trace_close("Closing associations");
  for (int i = 0; i < associations.count; ++i) {
    auto* association = static_cast<ASSOCIATION*>(associations.get(i));
    if (association && world_record_deleters.association)
      world_record_deleters.association(association);
  }
  associations.remove_all();

  trace_close("Closing leagues");
  main_league = nullptr;
  league_map.clear();
  delete_entries<LEAGUE>(leagues);
  for (auto& entry : tournaments)
    delete entry.second;
  tournaments.clear();

  trace_close("Closing schedule");
  delete_entries<SCHEDULED_GAME>(scheduled_games);
  trace_close("Closing league_events");
  delete_entries<LEAGUE_EVENT>(league_events);
  trace_close("Closing schools");
#ifdef WORLD_HAS_SCHOOL
  delete_entries<SCHOOL>(schools);
#else
  schools.remove_all();
#endif
  trace_close("Closing ethnicities");
  delete_entries<PERSON_ETHNICITY>(ethnicities);

  clear_rescheduled_games(0);
  trace_close("Running clear_score_updates");
  clear_score_updates();

  WORLD* reading = set_geography_world(nullptr);
  if (reading != this)
    set_geography_world(reading);
  delete social_poster;
  social_poster = nullptr;

  delete_records<LIVE_TICKER_ITEM>(live_ticker);
  destroy_mutex(games_in_progress_mutex);
  destroy_mutex(world_mutex);
  trace_close("Finished");
}
