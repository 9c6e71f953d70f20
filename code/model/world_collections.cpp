// world.dat, second half: languages and geography, leagues, the schedule and
// the league calendar, schools, ongoing stories, the options of later file
// versions, associations, moved games and tournaments, with the repairs the
// reader applies to older files.
#include <strings.h>

#include <vector>

#include "database.h"
#include "date_texts.h"
#include "folder.h"
#include "geography.h"
#include "league.h"
#include "league_event.h"
#include "msgbox.h"
#include "nation.h"
#include "record_list.h"
#include "world_file_versions.h"
#include "record_versions.h"
#include "file_versions.h"
#include "scheduled_game.h"
#include "school.h"
#include "storyline_engine.h"
#include "trace_log.h"
#include "translation.h"
#include "world.h"
#include "world_file.h"
#include "world_file_internal.h"

namespace {

const char* const invalid_record_prefix = "WORLD::get_from_data_device - invalid ";

// The languages of files before WORLD_V_LANGUAGES (there is no id 33).
struct BUILT_IN_LANGUAGE {
  int32 id;
  const char* name;
};
const BUILT_IN_LANGUAGE built_in_languages[] = {
    {0, "U.S. (Modern)"}, {1, "Hispanic"},   {2, "Japanese"},     {3, "Korean"},
    {4, "Chinese"},       {5, "Portugese"},  {6, "Dutch"},        {7, "German"},
    {8, "French"},        {9, "Italian"},    {10, "Scandinavien"}, {11, "Finnish"},
    {12, "Swedish"},      {13, "Russian"},   {14, "Czech"},       {15, "Polish"},
    {16, "Scottish"},     {17, "Arabic"},    {18, "Irish"},       {19, "African"},
    {20, "UK"},           {21, "Albanian"},  {22, "Serbian"},     {23, "Greek"},
    {24, "Turkish"},      {25, "Danish"},    {26, "Armenian"},    {27, "Indian"},
    {28, "Australian"},   {29, "Azerbaijan"}, {30, "Polynesian"}, {31, "Austrian"},
    {32, "Canadian"},     {34, "Filipino"},  {35, "Romanian"},    {36, "Indonesian"},
    {37, "Pakistani"},    {38, "Vietnamese"}, {39, "U.S. (African-American)"}};

const char* const default_continents[6] = {"Africa",        "Asia",    "Europe",
                                           "North America", "Oceania", "South America"};

// The language shares and facts the version-43 repair installs: (nation,
// language, percentage) and (nation, population, quality, continent, main
// language, capital), each ended by nation 0.
struct NATION_SHARE_ROW {
  int32 nation_id, language_id, percentage;
};
const NATION_SHARE_ROW version_43_shares[] = {{2, 21, 97}, {2, 23, 3}, {9, 1, 100}, {0, 0, 0}};
struct NATION_FACT_ROW {
  int32 nation_id, population, quality, continent_id, language_id, capital_id;
};
const NATION_FACT_ROW version_43_facts[] = {{2, 2876591, 0, 3, 21, 0},
                                            {9, 40091359, 3, 6, 1, 0},
                                            {0, 0, 0, 0, 0, 0}};

int compare_language_names(const void* a, const void* b, void*)
{
  return strcasecmp(static_cast<const WORLD_LANGUAGE*>(a)->name.c_str(),
                    static_cast<const WORLD_LANGUAGE*>(b)->name.c_str());
}

// Regions in their display order: sort order, then name.
int compare_region_order(const void* a, const void* b, void*)
{
  const auto* x = static_cast<const REGION*>(a);
  const auto* y = static_cast<const REGION*>(b);
  if (x->sort_order != y->sort_order)
    return x->sort_order < y->sort_order ? -1 : 1;
  return strcasecmp(x->name.c_str(), y->name.c_str());
}

void report_invalid_record(const char* kind, int32 id)
{
  RUFT_STRING text(invalid_record_prefix);
  text.append(kind);
  text.append(" record ");
  text.append(std::to_string(id).c_str());
  log_trace("WORLD::get_from_data_device", text.c_str());
  error_msgbox(text.c_str());
}

// Room for a list about to be read, kept within what a damaged count may ask.
void reserve_room(PTRARRAY& list, int32 count, int32 extra, int32 min_grow)
{
  if (list.grow_step < min_grow)
    list.grow_step = min_grow;
  int64 room = static_cast<int64>(count) + extra;
  if (room > PTRARRAY_MAX_INITIAL_SIZE)
    room = PTRARRAY_MAX_INITIAL_SIZE;
  if (list.count == 0 && room > list.initial_size)
    list.initial_size = static_cast<int32>(room);
}

// A list's version in front of its records (from WORLD_V_LIST_VERSIONS): written as the
// current version, read into the slot for its records.
bool transfer_list_version(RECORD_FIELDS& f, int32 v, RECORD_VERSION_SLOT slot)
{
  if (v < WORLD_V_LIST_VERSIONS)
    return f.ok();
  int32 version = record_versions_written[slot];
  if (!f.i32(version).ok())
    return false;
  if (!f.is_writing()) {
    if (version < 0 || version > record_versions_written[slot])
      return false;
    set_record_version(slot, version);
    apply_geography_versions();
  }
  return true;
}

// A list of records: the int32 count, then the records. Writing writes the
// records of the list that keep passes; reading runs prepare with the count,
// makes each record and hands it to take, which keeps or drops it (true) or
// finds the file damaged (false). A record that fails to read fails the list.
template <typename T, typename KEEP, typename MAKE, typename PREPARE, typename TAKE>
bool transfer_record_list(RECORD_FIELDS& f, const PTRARRAY& list, KEEP keep, MAKE make,
                          PREPARE prepare, TAKE take);

// As transfer_record_list, each record moved by one(f, record).
template <typename T, typename KEEP, typename MAKE, typename PREPARE, typename TAKE, typename ONE>
bool transfer_record_list_by(RECORD_FIELDS& f, const PTRARRAY& list, KEEP keep, MAKE make,
                             PREPARE prepare, TAKE take, ONE one)
{
  if (f.is_writing()) {
    std::vector<T*> kept;
    for (int i = 0; i < list.count; ++i) {
      auto* record = static_cast<T*>(list.get(i));
      if (record && keep(*record))
        kept.push_back(record);
    }
    auto count = static_cast<int32>(kept.size());
    f.i32(count);
    for (T* record : kept)
      one(f, *record);
    return f.ok();
  }
  int32 count = 0;
  if (!f.list_count(count).ok())
    return false;
  prepare(count);
  for (int32 i = 0; i < count; ++i) {
    T* record = make();
    if (!one(f, *record).ok()) {
      delete record;
      return false;
    }
    if (!take(record))
      return false;
  }
  return true;
}

template <typename T, typename KEEP, typename MAKE, typename PREPARE, typename TAKE>
bool transfer_record_list(RECORD_FIELDS& f, const PTRARRAY& list, KEEP keep, MAKE make,
                          PREPARE prepare, TAKE take)
{
  return transfer_record_list_by<T>(f, list, keep, make, prepare, take,
                                    [](RECORD_FIELDS& fields, T& record) -> RECORD_FIELDS& {
                                      return fields.record(record);
                                    });
}

// A read record without a name is damage: reported, deleted, and the device's
// error flag set.
template <typename T>
bool named_or_damaged(T* record, const char* kind, DATA_DEVICE* device)
{
  if (!record->name.is_empty())
    return true;
  report_invalid_record(kind, record->id);
  delete record;
  device->set_error(true);
  return false;
}

STATE* find_state(const WORLD& w, int32 id)
{
  for (int i = 0; i < w.states.count; ++i) {
    auto* state = static_cast<STATE*>(w.states.get(i));
    if (state && state->id == id)
      return state;
  }
  return nullptr;
}

// ---- Languages and geography

bool transfer_languages(WORLD& w, RECORD_FIELDS& f, int32 v)
{
  if (f.is_writing()) {
    if (v < WORLD_V_LANGUAGES)
      return true;
    int32 count = w.languages.count;
    f.i32(count);
    for (int i = 0; i < w.languages.count && f.ok(); ++i) {
      auto* language = static_cast<WORLD_LANGUAGE*>(w.languages.get(i));
      int32 first = language->first_names.count;
      int32 last = language->last_names.count;
      f.i32(language->id).text(language->name);
      if (v >= WORLD_V_LANGUAGE_NAME_COUNTS)
        f.i32(first).i32(last);
    }
    return f.ok();
  }
  delete_records<WORLD_LANGUAGE>(w.languages);
  if (v >= WORLD_V_LANGUAGES) {
    int32 count = 0;
    if (!f.list_count(count).ok())
      return false;
    reserve_room(w.languages, count, 0, 0);
    for (int32 i = 0; i < count; ++i) {
      int32 id = 0, first = 0, last = 0;
      RUFT_STRING name;
      f.i32(id).text(name);
      if (v >= WORLD_V_LANGUAGE_NAME_COUNTS)
        f.i32(first).i32(last);
      if (!f.ok())
        return false;
      w.add_language(id, name.c_str(), first, last);
    }
  } else {
    for (const BUILT_IN_LANGUAGE& language : built_in_languages)
      w.add_language(language.id, translate(1, language.name), 0, 0);
    w.languages.sort(compare_language_names, nullptr);
  }
  if (w.languages.count == 0)
    w.import_languages();
  return true;
}

bool transfer_ethnicities(WORLD& w, RECORD_FIELDS& f, DATA_DEVICE* device, int32 v)
{
  if (v < WORLD_V_LIST_VERSIONS)
    return true;
  if (!transfer_list_version(f, v, RV_ETHNICITY)) {
    device->set_error(true);
    return false;
  }
  return transfer_record_list<PERSON_ETHNICITY>(
      f, w.ethnicities, [](const PERSON_ETHNICITY&) { return true; },
      [] { return new PERSON_ETHNICITY; }, [](int32) {},
      [&](PERSON_ETHNICITY* ethnicity) {
        const bool any_share = ethnicity->african > 0 || ethnicity->asian > 0 ||
                               ethnicity->east_indian > 0 || ethnicity->caucasian > 0 ||
                               ethnicity->hispanic > 0;
        if (w.find_language(ethnicity->id) && any_share)
          w.add_ethnicity(ethnicity);
        else
          delete ethnicity;
        return true;
      });
}

bool transfer_continents(WORLD& w, RECORD_FIELDS& f, DATA_DEVICE* device, int32 v)
{
  if (v >= WORLD_V_LIST_VERSIONS) {
    if (!transfer_list_version(f, v, RV_CONTINENT)) {
      device->set_error(true);
      return false;
    }
    const bool ok = transfer_record_list<CONTINENT>(
        f, w.continents, [](const CONTINENT&) { return true; }, [] { return new CONTINENT; },
        [](int32) {},
        [&](CONTINENT* continent) {
          if (!named_or_damaged(continent, "continent", device))
            return false;
          if (!w.add_continent(continent))
            delete continent;
          return true;
        });
    if (!ok || f.is_writing())
      return ok;
  }
  if (!f.is_writing() && w.continents.count == 0) {
    for (int i = 0; i < 6; ++i) {
      auto* continent = new CONTINENT;
      continent->id = i + 1;
      continent->name.set(translate(1, default_continents[i]));
      if (!w.add_continent(continent))
        delete continent;
    }
  }
  return true;
}

// An empty name, abbreviation, demonym or short name taken from the others.
void repair_nation_texts(NATION* nation)
{
  if (nation->name.is_empty()) {
    if (!nation->short_name.is_empty()) {
      nation->name = nation->short_name;
    } else if (!nation->abbreviation.is_empty()) {
      nation->name = nation->abbreviation;
    } else {
      nation->name.set("#EMPTY");
      nation->short_name.set("#EMPTY");
      nation->abbreviation.set("???");
    }
  }
  if (nation->abbreviation.is_empty())
    nation->fill_abbreviation();
  if (nation->untranslated_name.is_empty())
    nation->untranslated_name = nation->name;
  if (nation->untranslated_abbreviation.is_empty())
    nation->untranslated_abbreviation = nation->abbreviation;
  if (nation->demonym.is_empty())
    nation->demonym = nation->name;
  if (nation->short_name.is_empty())
    nation->short_name = nation->name;
}

void log_nation_flags(WORLD& w, int32 v)
{
  const char* tag = "load_world";
  if (v >= WORLD_V_NATION_ORIGIN_FLAGS) {
    for (int i = 0; i < w.nations.count; ++i) {
      auto* nation = static_cast<NATION*>(w.nations.get(i));
      if (!nation)
        continue;
      RUFT_STRING id_text;
      id_text.format("%d, %s", nation->id, nation->name.c_str());
      if (nation->use_hardcoded_ml_player_origins)
        log_trace(tag, "The flag 'use_hardcoded_ml_player_origins' is enabled for nation ID",
                  id_text.c_str());
      if (nation->this_is_the_usa)
        log_trace(tag, "The flag 'this_is_the_usa' is enabled for nation ID", id_text.c_str());
    }
  } else {
    NATION* usa = nullptr;
    for (int i = 0; i < w.nations.count && !usa; ++i) {
      auto* nation = static_cast<NATION*>(w.nations.get(i));
      if (nation && (nation->name == translate(1, "The United States") ||
                     nation->name == translate(1, "United States")))
        usa = nation;
    }
    if (usa) {
      usa->use_hardcoded_ml_player_origins = true;
      usa->this_is_the_usa = true;
      RUFT_STRING id_text;
      id_text.format("%d, %s", usa->id, usa->name.c_str());
      log_trace(tag,
                "Updated nation file version. Enabled 'use_hardcoded_ml_player_origins' and "
                "'this_is_the_usa' for nation ID",
                id_text.c_str());
    } else {
      log_trace(tag,
                "Updated nation file version, but were not able to find the nation record for "
                "the USA. Could NOT enable 'use_hardcoded_ml_player_origins' and "
                "'this_is_the_usa' for any nation record.");
    }
  }
  int32 best = 0;
  for (int i = 0; i < w.nations.count; ++i)
    if (auto* nation = static_cast<NATION*>(w.nations.get(i)))
      best = nation->baseball_quality > best ? nation->baseball_quality : best;
  log_trace(tag, "Max baseball quality in this world file is", std::to_string(best).c_str());
}

bool transfer_nations(WORLD& w, RECORD_FIELDS& f, DATA_DEVICE* device, int32 v)
{
  if (!transfer_list_version(f, v, RV_NATION)) {
    device->set_error(true);
    return false;
  }
  const bool ok = transfer_record_list<NATION>(
      f, w.nations, [](const NATION&) { return true; }, [] { return new NATION(true); },
      [&](int32 count) { reserve_room(w.nations, count, 10, 100); },
      [&](NATION* nation) {
        repair_nation_texts(nation);
        if ((v < WORLD_V_NATIONS_WITHOUT_CITIES && nation->cities.count == 0) || !w.add_nation(nation))
          delete nation;
        return true;
      });
  if (!ok || f.is_writing())
    return ok;
  if (!w.nations_sorted)
    w.sort_nations_by_id();
  log_nation_flags(w, v);
  return true;
}

bool transfer_states(WORLD& w, RECORD_FIELDS& f, DATA_DEVICE* device, int32 v)
{
  if (!transfer_list_version(f, v, RV_STATE)) {
    device->set_error(true);
    return false;
  }
  return transfer_record_list<STATE>(
      f, w.states, [](const STATE& state) { return state.id > 0 && !state.deleted; },
      [] { return new STATE; }, [&](int32 count) { reserve_room(w.states, count, 0, 50); },
      [&](STATE* state) {
        if (!named_or_damaged(state, "state", device))
          return false;
        state->fill_abbreviation();
        if (!w.add_state(w.get_nation(state->nation_id), state)) {
          log_trace("WORLD::get_from_data_device", "State without its nation dropped:",
                    state->name.c_str());
          delete state;
        }
        return true;
      });
}

bool transfer_cities(WORLD& w, RECORD_FIELDS& f, DATA_DEVICE* device, int32 v)
{
  if (!transfer_list_version(f, v, RV_CITY)) {
    device->set_error(true);
    return false;
  }
  return transfer_record_list<CITY>(
      f, w.cities, [](const CITY& city) { return !city.deleted; }, [] { return new CITY; },
      [&](int32 count) { reserve_room(w.cities, count, 0, 100); },
      [&](CITY* city) {
        if (!named_or_damaged(city, "city", device))
          return false;
        city->fill_abbreviation();
        if (!w.add_city(w.get_nation(city->nation_id), find_state(w, city->state_id), city)) {
          log_trace("WORLD::get_from_data_device", "City without its nation or state dropped:",
                    city->name.c_str());
          delete city;
        }
        return true;
      });
}

bool transfer_regions(WORLD& w, RECORD_FIELDS& f, DATA_DEVICE* device, int32 v)
{
  if (v >= WORLD_V_LIST_VERSIONS) {
    if (!transfer_list_version(f, v, RV_REGION)) {
      device->set_error(true);
      return false;
    }
    const bool ok = transfer_record_list<REGION>(
        f, w.regions, [](const REGION& region) { return !region.deleted; },
        [] { return new REGION; },
        [&](int32 count) {
          delete_records<REGION>(w.regions);
          reserve_room(w.regions, count, 0, 50);
        },
        [&](REGION* region) {
          if (!named_or_damaged(region, "region", device))
            return false;
          if (!w.add_region(region))
            delete region;
          return true;
        });
    if (!ok)
      return false;
  }
  if (!f.is_writing())
    w.regions.sort(compare_region_order, nullptr);
  return true;
}

// ---- Leagues, scheduled games, league events

bool transfer_leagues(WORLD& w, RECORD_FIELDS& f, DATABASE* db)
{
  if (f.is_writing()) {
    int32 count = 0;
    for (int i = 0; i < w.leagues.count; ++i)
      count += w.leagues.get(i) != nullptr;
    f.i32(count);
    for (int i = 0; i < w.leagues.count && f.ok(); ++i)
      if (auto* league = static_cast<LEAGUE*>(w.leagues.get(i)))
        f.record(*league);
    return f.ok();
  }
  int32 count = 0;
  if (!f.list_count(count).ok())
    return false;
  reserve_room(w.leagues, count, 0, 0);
  for (int32 i = 0; i < count; ++i) {
    auto* league = new LEAGUE;
    if (!f.record(*league).ok()) {
      delete league;
      return false;
    }
    w.leagues.add(league);
  }
  w.clear_league_cache();
  // Links to leagues that do not exist would be followed everywhere.
  for (int i = 0; i < w.leagues.count; ++i) {
    auto* league = static_cast<LEAGUE*>(w.leagues.get(i));
    if (!league)
      continue;
    if (league->parent_league_id != 0 && !w.get_league(league->parent_league_id)) {
      if (db)
        db->report_invalid_id("league ID", league->league_id, "parent_league_id",
                              league->parent_league_id);
      league->parent_league_id = 0;
    }
    if (league->feeding_league_id != 0 && !w.get_league(league->feeding_league_id)) {
      if (db)
        db->report_invalid_id("league ID", league->league_id, "feeding_league_id",
                              league->feeding_league_id);
      league->feeding_league_id = 0;
    }
  }
  return true;
}

bool transfer_scheduled_games(WORLD& w, RECORD_FIELDS& f, int32 v)
{
  return transfer_record_list_by<SCHEDULED_GAME>(
      f, w.scheduled_games, [](const SCHEDULED_GAME&) { return true; },
      [] { return new SCHEDULED_GAME; },
      [&](int32 count) { reserve_room(w.scheduled_games, count, 100, 100); },
      [&](SCHEDULED_GAME* game) {
        if (game->home_team == 0 || game->away_team == 0)
          game->deleted = true;
        LEAGUE* league = w.get_league(game->league_id);
        if (league && league->deleted)
          game->deleted = true;
        w.scheduled_games.add(game);
        return true;
      },
      [v](RECORD_FIELDS& fields, SCHEDULED_GAME& game) -> RECORD_FIELDS& {
        RECORD_AT_VERSION<SCHEDULED_GAME> at_version(game, v);
        return fields.record(at_version);
      });
}

bool transfer_league_events(WORLD& w, RECORD_FIELDS& f, int32 v)
{
  // Events read at the file version with their old types moved.
  return transfer_record_list_by<LEAGUE_EVENT>(
      f, w.league_events, [](const LEAGUE_EVENT&) { return true; }, [] { return new LEAGUE_EVENT; },
      [&](int32 count) { reserve_room(w.league_events, count, 0, 0); },
      [&](LEAGUE_EVENT* event) {
        w.league_events.add(event);
        return true;
      },
      [v](RECORD_FIELDS& fields, LEAGUE_EVENT& event) -> RECORD_FIELDS& {
        RECORD_AT_VERSION<LEAGUE_EVENT> at_version(event, v);
        return fields.record(at_version);
      });
}

// ---- Schools, stories, associations, rescheduled games, tournaments

bool transfer_schools(WORLD& w, RECORD_FIELDS& f, DATA_DEVICE* device, int32 v)
{
  if (!transfer_list_version(f, v, RV_SCHOOL)) {
    device->set_error(true);
    return false;
  }
  return transfer_record_list<SCHOOL>(
      f, w.schools, [](const SCHOOL&) { return true; }, [] { return new SCHOOL; },
      [&](int32 count) { reserve_room(w.schools, count, 0, 100); },
      [&](SCHOOL* school) {
        w.schools.add(school);
        return true;
      });
}

bool transfer_stories(WORLD& w, RECORD_FIELDS& f, DATA_DEVICE* device, int32 v)
{
  STORYLINE_ENGINE* container = w.story_container;
  const WORLD_FILE_RECORD_IO& io = world_file_record_io;
  if (!container) {
    log_trace("WORLD::put_to_data_device", "No story container");
    device->set_error(true);
    return false;
  }
  if (f.is_writing()) {
    int32 counter = io.get_story_counter ? io.get_story_counter(container) : 0;
    int32 version = record_versions_written[RV_ONGOING_STORY];
    if (v >= WORLD_V_STORY_COUNTER)
      f.i32(counter);
    f.i32(version);
    if (!f.ok())
      return false;
    if (io.write_stories)
      return io.write_stories(container, device);
    int32 none = 0;
    return f.i32(none).ok();
  }
  if (io.clear_stories)
    io.clear_stories(container);
  int32 counter = 0, version = 0, count = 0;
  if (v >= WORLD_V_STORY_COUNTER)
    f.i32(counter);
  f.i32(version);
  if (!f.list_count(count).ok())
    return false;
  if (version < 0 || version > record_versions_written[RV_ONGOING_STORY]) {
    device->set_error(true);
    return false;
  }
  set_record_version(RV_ONGOING_STORY, version);
  if (v >= WORLD_V_STORY_COUNTER && io.set_story_counter)
    io.set_story_counter(container, counter);
  if (count == 0)
    return true;
  if (!io.read_stories) {
    log_trace("WORLD::get_from_data_device", "No reader for the ongoing stories");
    device->set_error(true);
    return false;
  }
  return io.read_stories(container, device, v, count, v < WORLD_V_CURRENT_STORY_FORM);
}

bool transfer_associations(WORLD& w, RECORD_FIELDS& f, DATA_DEVICE* device)
{
  const WORLD_FILE_RECORD_IO& io = world_file_record_io;
  int32 count = w.associations.count;
  if (f.is_writing()) {
    if (count > 0 && !io.write_association) {
      device->set_error(true);
      return false;
    }
    f.i32(count);
    for (int i = 0; i < w.associations.count && f.ok(); ++i)
      if (!io.write_association(static_cast<ASSOCIATION*>(w.associations.get(i)), device))
        return false;
    return f.ok();
  }
  if (!f.list_count(count).ok())
    return false;
  if (count > 0 && !io.read_association) {
    device->set_error(true);
    return false;
  }
  for (int32 i = 0; i < count; ++i) {
    ASSOCIATION* association = io.read_association(device);
    if (!association)
      return false;
    w.associations.add(association);
  }
  return true;
}

bool transfer_rescheduled_games(WORLD& w, RECORD_FIELDS& f)
{
  if (f.is_writing()) {
    int32 count = static_cast<int32>(w.rescheduled_games.size());
    f.i32(count);
    for (auto& entry : w.rescheduled_games) {
      RESCHEDULED_GAME& g = *entry.second;
      f.i32(g.game_id).i32(g.league_id).u8(g.flag).i16(g.day).i16(g.month).i16(g.year);
    }
    return f.ok();
  }
  int32 count = 0;
  if (!f.list_count(count).ok())
    return false;
  for (int32 i = 0; i < count; ++i) {
    auto* game = new RESCHEDULED_GAME;
    if (!f.i32(game->game_id).i32(game->league_id).u8(game->flag).ok() ||
        !f.i16(game->day).i16(game->month).i16(game->year).ok()) {
      delete game;
      return false;
    }
    auto found = w.rescheduled_games.find(game->game_id);
    if (found != w.rescheduled_games.end()) {
      delete found->second;
      found->second = game;
    } else {
      w.rescheduled_games[game->game_id] = game;
    }
  }
  return true;
}

bool transfer_tournaments(WORLD& w, RECORD_FIELDS& f)
{
  if (f.is_writing()) {
    int32 count = static_cast<int32>(w.tournaments.size());
    f.i32(count);
    for (auto& entry : w.tournaments)
      if (f.ok())
        f.record(*entry.second);
    return f.ok();
  }
  int32 count = 0;
  if (!f.list_count(count).ok())
    return false;
  for (int32 i = 0; i < count; ++i) {
    auto* tournament = new TOURNAMENT;
    if (!f.record(*tournament).ok()) {
      delete tournament;
      return false;
    }
    if (tournament->league_id < 1 || w.tournaments.count(tournament->league_id)) {
      delete tournament;
      continue;
    }
    w.tournaments[tournament->league_id] = tournament;
  }
  return true;
}

// The nations' language shares and facts of files of WORLD_V_NATION_SHARES_REPAIR.
void repair_version_43(WORLD& w)
{
  FOLDER addons;
  if (addons.set("$MYUSERDATA", false) && addons.move_down("addons", false) &&
      addons.file_exists("addons.xml"))
    addons.delete_file("addons.xml");
  NATION* usa = nullptr;
  for (int i = 0; i < w.nations.count && !usa; ++i) {
    auto* nation = static_cast<NATION*>(w.nations.get(i));
    if (nation && nation->this_is_the_usa)
      usa = nation;
  }
  if (!usa || usa->get_language_id() == default_language_id())
    return;
  for (int i = 0; i < w.nations.count; ++i)
    if (auto* nation = static_cast<NATION*>(w.nations.get(i)))
      nation->clear_languages();
  for (const NATION_SHARE_ROW* row = version_43_shares; row->nation_id != 0; ++row)
    if (NATION* nation = w.get_nation(row->nation_id))
      nation->add_language(row->language_id, row->percentage);
  for (const NATION_FACT_ROW* row = version_43_facts; row->nation_id != 0; ++row) {
    NATION* nation = w.get_nation(row->nation_id);
    if (!nation)
      continue;
    nation->population = row->population;
    nation->set_baseball_quality(row->quality);
    nation->continent_id = row->continent_id;
    for (int i = 0; i < w.continents.count; ++i) {
      auto* continent = static_cast<CONTINENT*>(w.continents.get(i));
      if (continent && continent->id == row->continent_id)
        nation->continent = continent;
    }
    if (!nation->language_shares || nation->language_shares->entries.empty())
      nation->add_language(row->language_id, 100);
    if (w.city_map.count(row->capital_id))
      nation->capital_id = row->capital_id;
  }
}

}  // namespace

bool transfer_world_collections(WORLD& w, DATA_DEVICE* device, bool writing, int32 v)
{
  DATABASE* db = world_file_database(w);
  RECORD_FIELDS f(device, writing);
  const bool reading = !writing;
  RUFT_STRING old_text;
  int32 old_number = 0;
  uint8 old_byte = 0;

  if (!transfer_languages(w, f, v) || !transfer_ethnicities(w, f, device, v) ||
      !transfer_continents(w, f, device, v) || !transfer_nations(w, f, device, v))
    return false;
  if (v >= WORLD_V_LIST_VERSIONS && (!transfer_states(w, f, device, v) || !transfer_cities(w, f, device, v)))
    return false;
  if (!transfer_regions(w, f, device, v) || !transfer_leagues(w, f, db) ||
      !transfer_scheduled_games(w, f, v) ||
      !transfer_league_events(w, f, v))
    return false;
  if (v >= WORLD_V_START_DATE)
    f.date(w.start_date);
  if (v >= WORLD_V_AUTOMATOR_STEP_13)
    f.u8(w.automator_steps[13]);
  if (v >= WORLD_V_OLD_ROUNDS && v < WORLD_V_OLD_ROUNDS_DROPPED) {
    const int rounds = v >= WORLD_V_THIRD_OLD_ROUND ? 3 : 2;
    for (int r = 0; r < rounds; ++r) {
      for (int k = 0; k < 6; ++k)
        f.text(old_text);
      f.i32(old_number).i32(old_number).u8(old_byte).u8(old_byte);
    }
    f.text(old_text);
  }
  if (v >= WORLD_V_CURRENT_LEAGUE)
    f.i32(current_league_id);
  if (v >= WORLD_V_EXTRA_FLAG_5)
    f.u8(w.extra_flag_5);
  if (v >= WORLD_V_HTML_FTP)
    f.u8(w.prefer_html).u8(w.force_ftp_mode);
  if (v >= WORLD_V_NEW_WORLD_FLAG)
    f.u8(w.new_world);
  if (!f.ok())
    return false;
  if (v >= WORLD_V_SCHOOLS && !transfer_schools(w, f, device, v))
    return false;
  if (v >= WORLD_V_HIDE_INJURY_RATING)
    f.u8(w.hide_injury_rating);
  if (v >= WORLD_V_HOSTED_LEAGUE)
    f.text(w.league_name);
  if (v >= WORLD_V_LEAGUE_LOGO_LINK)
    f.text(w.league_logo).text(w.league_link);
  if (v >= WORLD_V_LEAGUE_LOGO_LINK && v < WORLD_V_LEAGUE_TEXT_DROPPED)
    f.text(old_text);
  if (v >= WORLD_V_WORLD_TAG)
    f.u8(w.extra_flag_7);
  if (v >= WORLD_V_LEAGUE_DETAILS) {
    f.i16(w.league_format).i16(w.league_rosters).text(w.league_export_deadlines);
    f.text(w.league_description).i16(w.sims_per_week).i16(w.days_per_sim);
  }
  if (v >= WORLD_V_GM_REQUESTS)
    f.u8(w.openforgmrequests);
  if (!f.ok())
    return false;
  if (v >= WORLD_V_STORIES && !transfer_stories(w, f, device, v)) {
    w.story_container = nullptr;
    return false;
  }
  w.story_container = nullptr;
  if (reading)
    w.normalize_percentages();
  if (v >= WORLD_V_REPORTS_UPLOAD)
    f.i32(w.reports_upload_mode);
  if (reading && v == WORLD_V_NATION_SHARES_REPAIR && f.ok())
    repair_version_43(w);
  if (v >= WORLD_V_WORLD_TAG)
    transfer_scrambled(f, w.world_tag);
  if (v >= WORLD_V_DELAYED_INJURIES)
    f.u8(w.delayed_injuries);
  if (!f.ok())
    return false;
  if (v >= WORLD_V_ASSOCIATIONS && !transfer_associations(w, f, device))
    return false;
  if (v >= WORLD_V_SUSPENSION_FREQUENCY)
    f.i32(w.suspension_frequency);
  if (v >= WORLD_V_DISABLE_PREDICTIONS)
    f.u8(w.disable_predictions);
  if (v >= WORLD_V_BROADCAST) {
    f.u8(w.broadcast_active).i32(w.broadcast_interval);
    f.u8(w.broadcast_box_scores).u8(w.broadcast_game_logs);
  }
  if (v >= WORLD_V_REAL_TIME_SIM_PATH)
    f.text(w.real_time_sim_path);
  if (v >= WORLD_V_SCOUTING_OPTIONS) {
    if (v < WORLD_V_SCOUTING_BYTES)
      f.i32(w.keep_scouting).i32(w.update_scouting);
    else
      f.u8(w.keep_scouting).u8(w.update_scouting);
    f.u8(w.keep_scouting_after_retirement);
  }
  if (v >= WORLD_V_LAST_SCOUTING_DATE)
    f.date(w.last_scouting_date);
  if (v >= WORLD_V_DEVELOPMENT_DRAFT)
    f.u8(w.disable_development_draft);
  if (v >= WORLD_V_RELATIVE_RATINGS)
    f.u8(w.relative_ratings);
  if (v >= WORLD_V_SHOW_NICKNAMES)
    f.u8(w.show_nicknames);
  if (v >= WORLD_V_CURRENCY)
    f.i32(w.currency);
  if (!f.ok())
    return false;
  if (v >= WORLD_V_RESCHEDULED_GAMES && !transfer_rescheduled_games(w, f))
    return false;
  if (v >= WORLD_V_OWNER_GOALS)
    f.u8(w.use_owner_goals);
  if (v >= WORLD_V_TALENT_RATINGS)
    f.u8(w.talent_ratings);
  if (v >= WORLD_V_RECAP_MODE)
    f.u8(w.recap_mode);
  if (v >= WORLD_V_FIRE_HUMAN_ONLINE)
    f.u8(w.online_allow_fire_human);
  if (v >= WORLD_V_GM_LINEUPS)
    f.u8(w.gm_controls_lineups);
  if (v >= WORLD_V_ONLINE_CLIENT)
    f.u8(w.online_league_client);
  if (v >= WORLD_V_WPA_MODE)
    f.u8(w.wpa_mode);
  if (!f.ok())
    return false;
  if (v >= WORLD_V_TOURNAMENTS && !transfer_tournaments(w, f))
    return false;
  if (v >= WORLD_V_STORE_3D)
    f.u8(w.store_3d);
  if (v >= WORLD_V_DELAY_WPA)
    f.u8(w.delay_wpa);
  if (v >= WORLD_V_CHEMISTRY)
    f.u8(w.use_chemistry);
  if (v >= WORLD_V_GAME_HIGHLIGHTS)
    f.u8(w.highlights);
  if (v >= WORLD_V_PERSONALITY_VISIBLE)
    f.u8(w.personality_visible);
  if (v >= WORLD_V_EXTRA_FLAG_8)
    f.u8(w.extra_flag_8);
  if (v >= WORLD_V_CARD_MODE_VALUE)
    f.i32(w.card_mode_value);
  if (v >= WORLD_V_EXTRA_FLAG_9)
    f.u8(w.extra_flag_9);
  if (v >= WORLD_V_CARD_MODE_FLAG_1)
    f.u8(w.card_mode_flag_1);
  if (v >= WORLD_V_EXTRA_FLAG_6)
    f.u8(w.extra_flag_6);
  if (v >= WORLD_V_LOCK_AVERAGES)
    f.u8(w.lock_league_average_ratings);
  if (v >= WORLD_V_SCOUTING_BYTES)
    f.u8(w.keep_scouting_vsa);
  if (v >= WORLD_V_SCOUTING_STATS)
    f.u8(w.scouting_stats);
  if (v >= WORLD_V_COACHING_EFFECT)
    f.u8(w.coaching_effect);
  if (v >= WORLD_V_COACHING_EXTENSIONS)
    f.u8(w.coaching_extensions);
  if (v >= WORLD_V_BASE_COACHES)
    f.u8(w.use_base_coaches);
  if (v >= WORLD_V_COACH_HIRING)
    f.u8(w.coach_hiring);
  if (v >= WORLD_V_CARD_MODE_FLAG_2)
    f.u8(w.card_mode_flag_2);
  if (v >= WORLD_V_DATA_LANGUAGE) {
    if (writing && w.data_language == 0)
      w.data_language = language;
    f.u8(w.data_language);
  }
  if (v >= WORLD_V_CARD_MODE_NUMBER)
    f.i32(w.card_mode_number);
  if (v >= WORLD_V_BATTER_VS_PITCHER)
    f.u8(w.keep_batter_vs_pitcher).u8(w.dont_reuse_ids);
  if (v >= WORLD_V_AUTO_SCHEDULE) {
    f.u8(w.auto_schedule_frequency).u8(w.auto_schedule_sim_days);
    f.u8(w.auto_schedule_frequency_offseason).u8(w.auto_schedule_sim_days_offseason);
  }
  if (v >= WORLD_V_INJURY_FREQUENCIES)
    f.u8(w.injury_frequency_long);
  if (v >= WORLD_V_DEVELOPMENT_TARGETS)
    f.u8(w.development_target).u8(w.aging_target);
  if (v >= WORLD_V_PICTURE_SEARCH)
    f.u8(w.picture_search_mode);
  if (v >= WORLD_V_HARD_TRADING)
    f.u8(w.trading_hard_mode);
  if (v >= WORLD_V_YEARLY_COLORS)
    f.u8(w.yearly_colors_outfits_updates);
  if (v >= WORLD_V_TRADING_REPUTATION)
    f.u8(w.human_trading_reputation);
  if (v >= WORLD_V_TRADING_DEADLINE) {
    f.i16(w.trading_deadline_minutes).u8(w.trading_deadline_day_active);
    f.i32(w.trading_deadline_round_end);
  }
  if (v >= WORLD_V_YEAR_COLORS_EXPORT)
    f.u8(w.use_year_colors_xml_file_export);
  if (!f.ok())
    return false;

  if (reading) {
    if (v < WORLD_V_RELATIVE_RATINGS)
      w.relative_ratings = 1;
    if (v < WORLD_V_SHOW_NICKNAMES)
      w.show_nicknames = 1;
    if (v < WORLD_V_OWNER_GOALS)
      w.use_owner_goals = 1;
    if (v < WORLD_V_TALENT_RATINGS)
      w.talent_ratings = w.overall_ratings == 2 ? 3 : w.overall_ratings;
    if (v < WORLD_V_WPA_MODE)
      w.wpa_mode = w.recap_mode;
    if (v < WORLD_V_CHEMISTRY)
      w.use_chemistry = w.use_morale;
    if (v < WORLD_V_EXTRA_FLAG_8)
      w.extra_flag_8 = 0;
    if (v < WORLD_V_INJURY_FREQUENCIES)
      w.injury_frequency_long = w.injury_frequency_short;
    w.data_language = v >= WORLD_V_DATA_LANGUAGE && w.data_language == 2 ? 2 : 1;
  }
  return true;
}
