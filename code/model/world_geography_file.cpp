#include "world_geography_file.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "database.h"
#include "date_texts.h"
#include "folder.h"
#include "geography.h"
#include "msgbox.h"
#include "nation.h"
#include "progress_feedback.h"
#include "trace_log.h"
#include "translation.h"
#include "world.h"

int32 nation_population_threshold[6] = {};
int32 city_population_threshold[6] = {};

void set_population_thresholds(int32 world_size)
{
  static constexpr int32 SIZE_1[6] = {100000, 50000, 10000, 5000, 2500, 0};
  static constexpr int32 SIZE_2[6] = {1000000, 500000, 100000, 50000, 10000, 5000};
  for (int q = 0; q < 6; ++q) {
    nation_population_threshold[q] = 0;
    city_population_threshold[q] = world_size == 1 ? SIZE_1[q] : world_size == 2 ? SIZE_2[q] : 0;
  }
}

namespace {

bool is(const char* a, const char* b) { return strcasecmp(a, b) == 0; }

int32 int_value(const char* value) { return static_cast<int32>(atol(value)); }
bool flag_value(const char* value) { return atol(value) == 1; }

float zone_value(const char* value)
{
  const double zone = atof(value);
  return zone > 14 || zone < -14 ? TIME_ZONE_NOT_SET : static_cast<float>(zone);
}

bool ends_with_korean(const char* key)
{
  const size_t n = strlen(key);
  return n >= 7 && strcasecmp(key + n - 7, "_korean") == 0;
}

// The Korean replacements of one start tag, applied after its other attributes.
struct KOREAN_VALUES {
  const char* keys[8] = {};
  RUFT_STRING values[8];
  int count = 0;

  void collect(const char** attributes)
  {
    for (int i = 0; attributes && attributes[i] && attributes[i + 1] && count < 8; i += 2)
      if (ends_with_korean(attributes[i])) {
        RUFT_STRING value(attributes[i + 1]);
        value.trim_left();
        value.trim_right();
        if (!value.is_empty()) {
          keys[count] = attributes[i];
          values[count++] = value;
        }
      }
  }
  const RUFT_STRING* get(const char* key) const
  {
    for (int i = 0; i < count; ++i)
      if (is(keys[i], key))
        return &values[i];
    return nullptr;
  }
  void apply(const char* key, RUFT_STRING& target) const
  {
    if (const RUFT_STRING* value = get(key))
      target = *value;
  }
};

// The attributes a state and a city share; false for any other key.
bool read_place_attribute(GEOGRAPHIC_BASE& place, int32& language_id, const char* key,
                          const char* value)
{
  if (is(key, "id"))
    place.id = int_value(value);
  else if (is(key, "name"))
    place.name.set(value);
  else if (is(key, "abbr"))
    place.abbreviation.set(value);
  else if (is(key, "pop"))
    place.population = int_value(value);
  else if (is(key, "etid"))
    language_id = int_value(value);
  else if (is(key, "time_zone"))
    place.time_zone = zone_value(value);
  else if (is(key, "observes_dst"))
    place.observes_dst = flag_value(value);
  else
    return false;
  return true;
}

// The Korean name and abbreviation of a state or a city.
void apply_korean_place_names(const char** attributes, GEOGRAPHIC_BASE& place)
{
  KOREAN_VALUES k;
  k.collect(attributes);
  k.apply("name_korean", place.name);
  k.apply("abbr_korean", place.abbreviation);
}

void remove_from(PTRARRAY& list, void* item)
{
  const int index = list.index_of(item);
  if (index >= 0)
    list.remove_at(index);
}

int compare_languages_by_name(const void* a, const void* b, void*)
{
  const char* x = static_cast<const WORLD_LANGUAGE*>(a)->name.c_str();
  const char* y = static_cast<const WORLD_LANGUAGE*>(b)->name.c_str();
  return strcmp(x, y);
}

int compare_nations_by_name(const void* a, const void* b, void*)
{
  return strcasecmp(static_cast<const NATION*>(a)->name.c_str(),
                    static_cast<const NATION*>(b)->name.c_str());
}

int compare_regions(const void* a, const void* b, void*)
{
  const auto* x = static_cast<const REGION*>(a);
  const auto* y = static_cast<const REGION*>(b);
  if (x->sort_order != y->sort_order)
    return x->sort_order < y->sort_order ? -1 : 1;
  return strcasecmp(x->name.c_str(), y->name.c_str());
}

}  // namespace

WORLD_GEO_XML_PARSER::WORLD_GEO_XML_PARSER(WORLD* target, bool only_languages, bool korean_mode)
    : world(target), languages_only(only_languages), korean(korean_mode)
{
}

WORLD_GEO_XML_PARSER::~WORLD_GEO_XML_PARSER()
{
  // Open records that were never registered belong to the reader.
  if (current_nation)
    drop_current_nation();
  delete current_region;
}

void WORLD_GEO_XML_PARSER::character_data(const char*, int32) {}

void WORLD_GEO_XML_PARSER::error(const char* message, const char* context, int32 line)
{
  xml_error = true;
  report_error(message, context, line);
}

void WORLD_GEO_XML_PARSER::report_error(const char* message, const char* text, int32 line)
{
  if (!message || !text)
    return;
  char report[XML_PARSER_ERROR_TEXT_MAX + 1];
  XML_PARSER::format_error(report, sizeof report, message, text, line);
  log_trace("XML parsing error", report);
  error_msgbox("XML parsing error");
}

GEOGRAPHIC_BASE* WORLD_GEO_XML_PARSER::innermost_record() const
{
  if (current_city)
    return current_city;
  if (current_state)
    return current_state;
  if (current_nation)
    return current_nation;
  return current_continent;
}

void WORLD_GEO_XML_PARSER::start_element(const char* name, const char** attributes)
{
  if (!name || ignoring || !world)
    return;
  if (!languages_only) {
    if (is(name, "CITY"))
      return start_city(attributes);
    if (is(name, "STATE"))
      return start_state(attributes);
    if (is(name, "NATION"))
      return start_nation(attributes);
    if (is(name, "CAPITAL")) {
      for (int i = 0; current_nation && attributes && attributes[i] && attributes[i + 1]; i += 2)
        if (is(attributes[i], "id"))
          current_nation->capital_id = int_value(attributes[i + 1]);
      return;
    }
    if (is(name, "CONTINENT"))
      return start_continent(attributes);
    if (is(name, "REGION"))
      return start_region(attributes);
    const bool region_state = is(name, "REGION_STATE");
    const bool region_nation = is(name, "REGION_NATION");
    if (region_state || region_nation || is(name, "REGION_CITY")) {
      for (int i = 0; current_region && attributes && attributes[i] && attributes[i + 1]; i += 2) {
        if (!is(attributes[i], "id"))
          continue;
        const int32 id = int_value(attributes[i + 1]);
        if (region_state)
          current_region->add_state_id(id);
        else if (region_nation)
          current_region->add_nation_id(id);
        else
          current_region->add_city_id(id);
      }
      return;
    }
    if (is(name, "ETHN_PCT")) {
      int16 language_id = 0;
      int16 pct = 0;
      for (int i = 0; attributes && attributes[i] && attributes[i + 1]; i += 2) {
        if (is(attributes[i], "etid"))
          language_id = static_cast<int16>(atol(attributes[i + 1]));
        else if (is(attributes[i], "pct"))
          pct = static_cast<int16>(atol(attributes[i + 1]));
      }
      if (pct > 0)
        if (GEOGRAPHIC_BASE* record = innermost_record())
          record->add_language(language_id, pct);
      return;
    }
    if (is(name, "SECOND_NATIONS")) {
      SECOND_NATION entry;
      for (int i = 0; attributes && attributes[i] && attributes[i + 1]; i += 2) {
        if (is(attributes[i], "id"))
          entry.nation_id = int_value(attributes[i + 1]);
        else if (is(attributes[i], "pct"))
          entry.pct = atof(attributes[i + 1]);
        else if (is(attributes[i], "use_name"))
          entry.use_name = flag_value(attributes[i + 1]) ? 1 : 0;
      }
      if (entry.pct > 0 && current_nation)
        current_nation->second_nations.add(new SECOND_NATION(entry));
      return;
    }
  }
  if (is(name, "WORLD")) {
    ignoring = true;
    for (int i = 0; attributes && attributes[i] && attributes[i + 1]; i += 2) {
      if (is(attributes[i], "version")) {
        if (atol(attributes[i + 1]) >= 3)
          ignoring = false;
      } else if (is(attributes[i], "second_nation_rand")) {
        const double value = atof(attributes[i + 1]);
        default_second_nation_rand = value > 100 || value < 0 ? 0.25 : value;
      }
    }
    if (ignoring)
      ignored_for_version = true;
    return;
  }
  if (is(name, "ETHNICITY"))
    start_ethnicity(attributes);
}

void WORLD_GEO_XML_PARSER::start_ethnicity(const char** attributes)
{
  PERSON_ETHNICITY shares;
  RUFT_STRING language_name;
  const char* korean_name = nullptr;
  for (int i = 0; attributes && attributes[i] && attributes[i + 1]; i += 2) {
    const char* key = attributes[i];
    const char* value = attributes[i + 1];
    if (is(key, "id"))
      shares.id = int_value(value);
    else if (is(key, "name"))
      language_name.set(value);
    else if (is(key, "african"))
      shares.african = static_cast<int16>(atol(value));
    else if (is(key, "asian"))
      shares.asian = static_cast<int16>(atol(value));
    else if (is(key, "east_indian"))
      shares.east_indian = static_cast<int16>(atol(value));
    else if (is(key, "caucasian"))
      shares.caucasian = static_cast<int16>(atol(value));
    else if (is(key, "hispanic"))
      shares.hispanic = static_cast<int16>(atol(value));
    else if (is(key, "name_korean"))
      korean_name = value;
  }
  if (korean && korean_name)
    language_name.set(korean_name);
  if (shares.id < 0 || language_name.is_empty())
    return;
  world->add_language(shares.id, language_name.c_str(), -1, -1);
  auto* record = new PERSON_ETHNICITY(shares);
  world->add_ethnicity(record);
}

void WORLD_GEO_XML_PARSER::start_city(const char** attributes)
{
  if (current_city)
    end_city();
  auto* city = new CITY;
  int32 language_id = 0;
  for (int i = 0; attributes && attributes[i] && attributes[i + 1]; i += 2) {
    const char* key = attributes[i];
    const char* value = attributes[i + 1];
    if (read_place_attribute(*city, language_id, key, value))
      continue;
    if (is(key, "lat"))
      city->latitude = atof(value);
    else if (is(key, "long"))
      city->longitude = atof(value);
    else if (is(key, "altitude"))
      city->altitude = static_cast<int8>(atol(value) & 0xff);
  }
  if (korean)
    apply_korean_place_names(attributes, *city);
  NATION* nation = current_nation;
  const int32 quality = nation ? nation->baseball_quality : -1;
  bool keep = nation && current_state && quality >= 0 && quality <= 5;
  // A capital is kept whatever its size; a city without an id is never taken
  // for the capital of a nation whose capital is not known yet.
  if (keep)
    keep = (nation->capital_id > 0 && city->id == nation->capital_id) ||
           city->population >= city_population_threshold[quality];
  if (!keep || !world->add_city(nation, current_state, city)) {
    delete city;
    return;
  }
  nation_cities.push_back(city);
  ++nation_city_count;
  current_city = city;
  city_language_id = language_id;
}

void WORLD_GEO_XML_PARSER::start_state(const char** attributes)
{
  if (current_city)
    end_city();
  if (current_state)
    end_state();
  auto* state = new STATE;
  int32 language_id = 0;
  for (int i = 0; attributes && attributes[i] && attributes[i + 1]; i += 2) {
    const char* key = attributes[i];
    const char* value = attributes[i + 1];
    read_place_attribute(*state, language_id, key, value);
  }
  if (korean)
    apply_korean_place_names(attributes, *state);
  state_city_population = 0;
  if (!current_nation || !world->add_state(current_nation, state)) {
    delete state;
    return;
  }
  nation_states.push_back(state);
  current_state = state;
  state_language_id = language_id;
}

void WORLD_GEO_XML_PARSER::start_nation(const char** attributes)
{
  if (current_city)
    end_city();
  if (current_state)
    end_state();
  if (current_nation)
    end_nation();
  auto* nation = new NATION(true);
  nation->second_nation_rand = default_second_nation_rand;
  nation_city_count = 0;
  nation_city_population = 0;
  const RUFT_STRING progress_text(get_last_progress_text());
  set_progress_bar(progress_text.c_str(), true, -1, false);
  int32 language_id = -1;
  for (int i = 0; attributes && attributes[i] && attributes[i + 1]; i += 2) {
    const char* key = attributes[i];
    const char* value = attributes[i + 1];
    if (is(key, "id")) {
      nation->id = int_value(value);
    } else if (is(key, "use_hardcoded_ml_player_origins")) {
      if (flag_value(value))
        nation->use_hardcoded_ml_player_origins = true;
    } else if (is(key, "this_is_the_usa")) {
      if (flag_value(value))
        nation->this_is_the_usa = true;
    } else if (is(key, "name")) {
      nation->name.set(value);
      nation->untranslated_name.set(value);
      if (nation->short_name.is_empty())
        nation->short_name.set(value);
    } else if (is(key, "short")) {
      nation->short_name.set(value);
    } else if (is(key, "abbr")) {
      nation->abbreviation.set(value);
      nation->untranslated_abbreviation.set(value);
    } else if (is(key, "dem")) {
      nation->demonym.set(value);
    } else if (is(key, "pop")) {
      nation->population = int_value(value);
    } else if (is(key, "etid")) {
      language_id = int_value(value);
    } else if (is(key, "gender")) {
      nation->gender = int_value(value);
    } else if (is(key, "bbqual")) {
      nation->set_baseball_quality(int_value(value));
    } else if (is(key, "time_zone")) {
      nation->time_zone = zone_value(value);
    } else if (is(key, "observes_dst")) {
      nation->observes_dst = flag_value(value);
    } else if (is(key, "capid")) {
      nation->capital_id = int_value(value);
    } else if (is(key, "second_nation_rand")) {
      nation->second_nation_rand = atof(value);
    }
  }
  if (korean) {
    KOREAN_VALUES k;
    k.collect(attributes);
    if (const RUFT_STRING* value = k.get("name_korean")) {
      nation->name = *value;
      if (nation->short_name.is_empty())
        nation->short_name = nation->name;
    }
    k.apply("short_korean", nation->short_name);
    k.apply("abbr_korean", nation->abbreviation);
    k.apply("dem_korean", nation->demonym);
  }
  RUFT_STRING id_text;
  id_text.set_int(nation->id);
  if (nation->use_hardcoded_ml_player_origins)
    log_trace("world_parser", "Enabled 'use_hardcoded_ml_player_origins' for nation ID",
              id_text.c_str(), ", ", nation->name.c_str());
  if (nation->this_is_the_usa)
    log_trace("world_parser", "Enabled 'this_is_the_usa' for nation ID", id_text.c_str(), ", ",
              nation->name.c_str());
  nation->continent = current_continent;
  nation->continent_id = current_continent ? current_continent->id : 0;
  const int32 quality = nation->baseball_quality;
  if (quality < 0 || quality > 5 || nation->population < nation_population_threshold[quality]) {
    delete nation;
    return;
  }
  current_nation = nation;
  nation_language_id = language_id;
  nation_states.clear();
  nation_cities.clear();
}

void WORLD_GEO_XML_PARSER::start_continent(const char** attributes)
{
  if (current_continent)
    end_continent();
  auto* continent = new CONTINENT;
  int32 language_id = 0;
  for (int i = 0; attributes && attributes[i] && attributes[i + 1]; i += 2) {
    const char* key = attributes[i];
    const char* value = attributes[i + 1];
    if (is(key, "id"))
      continent->id = int_value(value);
    else if (is(key, "name"))
      continent->name.set(value);
    else if (is(key, "abbr"))
      continent->abbreviation.set(value);
    else if (is(key, "dem"))
      continent->demonym.set(value);
    else if (is(key, "pop"))
      continent->population = int_value(value);
    else if (is(key, "etid"))
      language_id = int_value(value);
  }
  if (korean) {
    KOREAN_VALUES k;
    k.collect(attributes);
    k.apply("name_korean", continent->name);
    k.apply("abbr_korean", continent->abbreviation);
    k.apply("dem_korean", continent->demonym);
  }
  if (!world->add_continent(continent)) {
    delete continent;
    return;
  }
  current_continent = continent;
  continent_language_id = language_id;
}

void WORLD_GEO_XML_PARSER::start_region(const char** attributes)
{
  if (current_region)
    end_region();
  auto* region = new REGION;
  for (int i = 0; attributes && attributes[i] && attributes[i + 1]; i += 2) {
    const char* key = attributes[i];
    const char* value = attributes[i + 1];
    if (is(key, "id"))
      region->id = int_value(value);
    else if (is(key, "name"))
      region->name.set(value);
    else if (is(key, "sort_order"))
      region->sort_order = static_cast<int16>(atol(value));
  }
  if (korean) {
    KOREAN_VALUES k;
    k.collect(attributes);
    k.apply("name_korean", region->name);
  }
  current_region = region;
}

void WORLD_GEO_XML_PARSER::end_element(const char* name)
{
  if (!name || ignoring || languages_only || !world)
    return;
  if (is(name, "CONTINENT")) {
    if (current_continent)
      end_continent();
  } else if (is(name, "NATION")) {
    if (current_nation)
      end_nation();
  } else if (is(name, "STATE")) {
    if (current_state)
      end_state();
  } else if (is(name, "CITY")) {
    if (current_city)
      end_city();
  } else if (is(name, "REGION")) {
    if (current_region)
      end_region();
  }
}

void WORLD_GEO_XML_PARSER::end_continent()
{
  CONTINENT* continent = current_continent;
  continent->fill_abbreviation();
  if (continent->language_shares)
    continent->language_shares->set_main_language(continent_language_id);
  continent_language_id = 0;
  current_continent = nullptr;
}

void WORLD_GEO_XML_PARSER::drop_current_nation()
{
  for (CITY* city : nation_cities) {
    remove_from(world->cities, city);
    auto it = world->city_map.find(city->id);
    if (it != world->city_map.end() && it->second == city)
      world->city_map.erase(it);
    if (current_city == city)
      current_city = nullptr;
    delete city;
  }
  for (STATE* state : nation_states) {
    remove_from(world->states, state);
    if (current_state == state)
      current_state = nullptr;
    delete state;
  }
  nation_cities.clear();
  nation_states.clear();
  delete current_nation;
  current_nation = nullptr;
  nation_language_id = -1;
}

void WORLD_GEO_XML_PARSER::end_nation()
{
  NATION* nation = current_nation;
  RUFT_STRING id_text;
  id_text.set_int(nation->id);
  if (current_city)
    end_city();
  if (current_state)
    end_state();
  if (nation_city_count == 0) {
    log_trace("world_parser", "Warning - this nation has no cities: ID #", id_text.c_str());
    drop_current_nation();
    return;
  }
  if (nation->capital_id <= 0) {
    log_trace("world_parser", "Warning - this nation has no capital: ID #", id_text.c_str());
    drop_current_nation();
    return;
  }
  nation->fill_abbreviation();
  if (nation->untranslated_abbreviation.is_empty())
    nation->untranslated_abbreviation = nation->abbreviation;
  if (nation->short_name.is_empty())
    nation->short_name = nation->name;
  if (nation_language_id >= 0) {
    if (!nation->language_shares || !nation->language_shares->has_language(nation_language_id))
      nation->add_language(nation_language_id, 100);
    nation->language_shares->set_main_language(nation_language_id);
  }
  nation->city_population = nation_city_population;
  if (nation->population <= 0)
    nation->population = static_cast<int32>(nation_city_population * 1.3);
  if (nation->population < nation_city_population)
    nation->population = nation_city_population;
  current_nation = nullptr;
  nation_states.clear();
  nation_cities.clear();
  nation_language_id = -1;
  if (!world->add_nation(nation))
    delete nation;
}

void WORLD_GEO_XML_PARSER::end_state()
{
  STATE* state = current_state;
  if (current_city)
    end_city();
  state->fill_abbreviation();
  if (state->language_shares)
    state->language_shares->set_main_language(state_language_id);
  if (state->population <= 0)
    state->population = static_cast<int32>(state_city_population * 1.3);
  if (state->population < state_city_population)
    state->population = state_city_population;
  state_language_id = 0;
  current_state = nullptr;
}

void WORLD_GEO_XML_PARSER::end_city()
{
  CITY* city = current_city;
  city->fill_abbreviation();
  if (city->language_shares)
    city->language_shares->set_main_language(city_language_id);
  if (city->population < 10)
    city->population = 10;
  state_city_population += city->population;
  nation_city_population += city->population;
  city_language_id = 0;
  current_city = nullptr;
}

void WORLD_GEO_XML_PARSER::end_region()
{
  REGION* region = current_region;
  current_region = nullptr;
  region->fill_abbreviation();
  const bool has_ids =
      !region->state_ids.empty() || !region->nation_ids.empty() || !region->city_ids.empty();
  if ((has_ids || region->name.find("AUTO-REGION", 0, false) >= 0) && world->add_region(region))
    return;
  delete region;
}

void WORLD_GEO_XML_PARSER::finish()
{
  if (ignoring || languages_only || !world)
    return;
  if (xml_error) {
    if (current_nation)
      drop_current_nation();
    delete current_region;
    current_region = nullptr;
    return;
  }
  if (current_city)
    end_city();
  if (current_state)
    end_state();
  if (current_nation)
    end_nation();
  if (current_continent)
    end_continent();
  if (current_region)
    end_region();
}

// ---- Finding and reading the file

bool find_world_default_folder(DATABASE* database, FOLDER* out)
{
  if (!out)
    return false;
  if (database && database->get_folder(DBF_CUSTOM_DATABASE)) {
    *out = *database->get_folder(DBF_CUSTOM_DATABASE);
    if (out->file_exists(WORLD_DEFAULT_FILE_NAME))
      return true;
  }
  return out->set("$MYCUSTDATA") && out->move_down("database", false) &&
         out->file_exists(WORLD_DEFAULT_FILE_NAME);
}

bool read_world_geography_file(WORLD* world, const FOLDER* folder, const char* file_name,
                               bool languages_only, bool korean, bool* ignored_for_version)
{
  if (ignored_for_version)
    *ignored_for_version = false;
  if (!world || !folder || !file_name)
    return false;
  WORLD* previous = set_geography_world(world);
  bool read = false;
  bool ignored = false;
  {
    WORLD_GEO_XML_PARSER parser(world, languages_only, korean);
    read = parser.parse_file(folder, file_name) && !parser.had_xml_error();
    parser.finish();
    ignored = parser.was_ignored_for_version();
  }
  set_geography_world(previous);
  if (ignored_for_version)
    *ignored_for_version = ignored;
  const char* path = folder->get_full_path(file_name);
  RUFT_STRING path_text(path ? path : file_name);
  log_trace("import_from_xml", read ? "Successfully read world db file " : "Error reading world db file ",
            path_text.c_str());
  if (ignored)
    log_trace("import_from_xml", "Error reading world db file ", path_text.c_str(), "- old file version!");
  return read && !ignored;
}

// ---- WORLD members

namespace {

bool import_world_file(WORLD* world, bool languages_only, const char* progress_text)
{
  FOLDER folder;
  if (!find_world_default_folder(world->database, &folder))
    return false;
  set_progress_bar(translate(TEXT_TYPE_INTERFACE, progress_text), true, -1, true);
  const bool ok = read_world_geography_file(world, &folder, WORLD_DEFAULT_FILE_NAME, languages_only,
                                            language == LANGUAGE_KOREAN);
  world->languages.sort(compare_languages_by_name, nullptr);
  return ok;
}

}  // namespace

bool WORLD::import_languages() { return import_world_file(this, true, "Loading Language Data"); }

bool WORLD::import_geography(int32 world_size)
{
  set_population_thresholds(world_size);
  const bool ok = import_world_file(this, false, "Loading Geographic Data");
  fill_auto_regions();
  // A region holds at least the people of its states and nations.
  for (int i = 0; i < regions.count; ++i) {
    auto* region = static_cast<REGION*>(regions.get(i));
    if (!region)
      continue;
    int64 sum = 0;
    for (int32 id : region->state_ids)
      if (STATE* state = geography_find_state(this, id))
        sum += state->population;
    for (int32 id : region->nation_ids)
      if (NATION* nation = get_nation(id))
        sum += nation->population;
    if (sum > region->population)
      region->population = sum > INT32_MAX ? INT32_MAX : static_cast<int32>(sum);
  }
  if (!nations_sorted_by_name) {
    set_progress_bar(translate(TEXT_TYPE_INTERFACE, "Sorting Nations"), true, -1, false);
    nations.sort(compare_nations_by_name, nullptr);
  }
  nations_sorted_by_name = 1;
  nations_sorted = 0;
  if (database) {
    set_progress_bar(translate(TEXT_TYPE_INTERFACE, "Loading Nation Flags"), true, -1, false);
    // One report for a missing folder; every nation then takes the default flags.
    FOLDER flags;
    const bool have_folder =
        DATABASE::get_nation_flags_folder(database->get_folder(DBF_CUSTOM_DATABASE), &flags, false);
    if (!have_folder)
      error_msgbox("NATION::import_flag_image - unable to move down into nation_flags directory");
    for (int i = 0; i < nations.count; ++i)
      if (auto* nation = static_cast<NATION*>(nations.get(i)))
        nation->import_flag_image(have_folder ? database : nullptr);
  }
  regions.sort(compare_regions, nullptr);
  return ok;
}

void WORLD::fill_auto_regions()
{
  for (int i = 0; i < regions.count; ++i) {
    auto* region = static_cast<REGION*>(regions.get(i));
    if (!region)
      continue;
    int32 quality = region->get_auto_region_quality(false);
    bool at_least = false;
    if (quality < 0) {
      quality = region->get_auto_region_quality(true);
      at_least = true;
    }
    if (quality < 0)
      continue;
    region->nation_ids.clear();
    for (int n = 0; n < nations.count; ++n) {
      auto* nation = static_cast<NATION*>(nations.get(n));
      if (nation && (at_least ? nation->baseball_quality >= quality : nation->baseball_quality == quality))
        region->add_nation_id(nation->id);
    }
  }
}
