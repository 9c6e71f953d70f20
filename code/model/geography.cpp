#include "geography.h"

#include <cmath>
#include <strings.h>

#include "database.h"
#include "database_save_io.h"
#include "nation.h"
#include "packed_fields.h"
#include "person.h"
#include "random_numbers.h"
#include "translation.h"
#include "world.h"

namespace {

GEOGRAPHY_RECORD_VERSIONS record_versions;
WORLD* world_being_read = nullptr;

bool get_text(DATA_DEVICE* device, RUFT_STRING& text) { return text.get_from_data_device(device); }
// A list of ids: an int32 count, then the ids.
void transfer_id_list(RECORD_FIELDS& f, std::vector<int32>& ids)
{
  auto count = static_cast<int32>(ids.size());
  f.list_count(count, 4);
  if (!f.ok())
    return;
  if (!f.is_writing())
    ids.assign(static_cast<size_t>(count), 0);
  for (int32& id : ids)
    f.i32(id);
}

void add_unique(std::vector<int32>& ids, int32 id)
{
  for (int32 existing : ids)
    if (existing == id)
      return;
  ids.push_back(id);
}

bool listed(const std::vector<int32>& ids, int32 id)
{
  for (int32 existing : ids)
    if (existing == id)
      return true;
  return false;
}

}  // namespace

GEOGRAPHY_RECORD_VERSIONS& geography_record_versions() { return record_versions; }

WORLD* geography_world()
{
  if (world_being_read)
    return world_being_read;
  return current_database ? current_database->world : nullptr;
}

WORLD* set_geography_world(WORLD* world)
{
  WORLD* previous = world_being_read;
  world_being_read = world;
  return previous;
}

// ---- World look-ups by id (first in list order)

NATION* geography_find_nation(WORLD* world, int32 id)
{
  return world ? world->get_nation(id) : nullptr;
}

STATE* geography_find_state(WORLD* world, int32 id)
{
  if (!world)
    return nullptr;
  for (int i = 0; i < world->states.count; ++i) {
    auto* state = static_cast<STATE*>(world->states.get(i));
    if (state && state->id == id)
      return state;
  }
  return nullptr;
}

CONTINENT* geography_find_continent(WORLD* world, int32 id)
{
  if (!world)
    return nullptr;
  for (int i = 0; i < world->continents.count; ++i) {
    auto* continent = static_cast<CONTINENT*>(world->continents.get(i));
    if (continent && continent->id == id)
      return continent;
  }
  return nullptr;
}

CITY* geography_find_city(WORLD* world, int32 id)
{
  return world ? world->find_city(id) : nullptr;
}

bool get_geography_count(DATA_DEVICE* device, int32* count, int32 min_bytes)
{
  return device->get_count(*count, min_bytes);
}

// ---- LANGUAGE_SHARES

void LANGUAGE_SHARES::recompute()
{
  int16 total = 0;
  for (const ENTRY& entry : entries)
    total = static_cast<int16>(total + entry.percentage);
  total_percentage = total;
  if (!auto_main)
    return;
  int16 best = 0;
  for (const ENTRY& entry : entries)
    if (entry.percentage > best) {
      best = entry.percentage;
      main_language_id = entry.language_id;
    }
}

bool LANGUAGE_SHARES::set_main_language(int32 id)
{
  if (id < 0) {
    int16 best = 0;
    for (const ENTRY& entry : entries)
      if (entry.percentage > best) {
        best = entry.percentage;
        main_language_id = entry.language_id;
      }
    return true;
  }
  for (const ENTRY& entry : entries)
    if (entry.language_id == id) {
      main_language_id = entry.language_id;
      auto_main = 0;
      return true;
    }
  return false;
}

int16 LANGUAGE_SHARES::pick_random_language() const
{
  const int r = random_int_1_to_n(total_percentage);
  int sum = 0;
  for (const ENTRY& entry : entries) {
    sum += entry.percentage;
    if (sum >= r)
      return entry.language_id;
  }
  return -1;
}

int16 pick_random_language(const LANGUAGE_SHARES* shares)
{
  return shares ? shares->pick_random_language() : static_cast<int16>(-1);
}

bool LANGUAGE_SHARES::has_language(int32 id) const
{
  for (const ENTRY& entry : entries)
    if (entry.language_id == id)
      return true;
  return false;
}

// ---- GEOGRAPHIC_BASE

GEOGRAPHIC_BASE::GEOGRAPHIC_BASE(const GEOGRAPHIC_BASE& other)
    : DATA_DEVICE_CLIENT(other),
      AUTO_COUNT<GEOGRAPHIC_BASE>(other),
      name(other.name),
      abbreviation(other.abbreviation),
      population(other.population),
      id(other.id),
      time_zone(other.time_zone),
      observes_dst(other.observes_dst),
      language_shares(other.language_shares ? new LANGUAGE_SHARES(*other.language_shares) : nullptr),
      ethnicity_shares(other.ethnicity_shares)
{
}

GEOGRAPHIC_BASE& GEOGRAPHIC_BASE::operator=(const GEOGRAPHIC_BASE& other)
{
  if (this == &other)
    return *this;
  name = other.name;
  abbreviation = other.abbreviation;
  population = other.population;
  id = other.id;
  time_zone = other.time_zone;
  observes_dst = other.observes_dst;
  clear_languages();
  if (other.language_shares)
    language_shares = new LANGUAGE_SHARES(*other.language_shares);
  ethnicity_shares = other.ethnicity_shares;
  return *this;
}

GEOGRAPHIC_BASE::~GEOGRAPHIC_BASE() { clear_languages(); }

void GEOGRAPHIC_BASE::add_language(int32 language_id, int32 percentage)
{
  if (!language_shares)
    language_shares = new LANGUAGE_SHARES;
  const auto key = static_cast<int16>(language_id);
  bool found = false;
  for (LANGUAGE_SHARES::ENTRY& entry : language_shares->entries)
    if (entry.language_id == key) {
      entry.percentage = static_cast<int16>(percentage);
      found = true;
      break;
    }
  if (!found)
    language_shares->entries.push_back({key, static_cast<int16>(percentage)});
  language_shares->recompute();
}

void GEOGRAPHIC_BASE::clear_languages()
{
  delete language_shares;
  language_shares = nullptr;
}

void GEOGRAPHIC_BASE::copy_languages_from(const GEOGRAPHIC_BASE& source)
{
  if (&source == this)
    return;
  clear_languages();
  if (!source.language_shares)
    return;
  for (const LANGUAGE_SHARES::ENTRY& entry : source.language_shares->entries)
    add_language(entry.language_id, entry.percentage);
  if (language_shares)
    language_shares->main_language_id = source.language_shares->main_language_id;
}

void GEOGRAPHIC_BASE::set_ethnicity_share(int32 index, int32 share)
{
  for (auto& entry : ethnicity_shares)
    if (entry.first == index) {
      entry.second = static_cast<int16>(share);
      return;
    }
  ethnicity_shares.emplace_back(index, static_cast<int16>(share));
}

void GEOGRAPHIC_BASE::copy_ethnicities_from(const GEOGRAPHIC_BASE& source)
{
  if (&source == this)
    return;
  ethnicity_shares.clear();
  for (const auto& entry : source.ethnicity_shares)
    set_ethnicity_share(entry.first, entry.second);
}

void GEOGRAPHIC_BASE::fill_abbreviation()
{
  if (!abbreviation.is_empty())
    return;
  abbreviation = RUFT_STRING::construct_left(name, 3);
  abbreviation.make_upper();
}

bool GEOGRAPHIC_BASE::read_base(DATA_DEVICE* device, int32 version)
{
  if (!device)
    return false;
  clear_languages();
  ethnicity_shares.clear();
  time_zone = TIME_ZONE_NOT_SET;
  observes_dst = false;
  const bool ok = version >= GEOGRAPHIC_BASE_V_PACKED ? transfer_base(device, false)
                                                      : read_unpacked_base(device, version);
  if (ok)
    fill_abbreviation();
  return ok;
}

bool GEOGRAPHIC_BASE::write_base(DATA_DEVICE* device)
{
  return device && transfer_base(device, true);
}

bool GEOGRAPHIC_BASE::transfer_base(DATA_DEVICE* device, bool writing)
{
  float zone = time_zone;
  bool dst = observes_dst;
  auto ethnicity_count = static_cast<int16>(ethnicity_shares.size());
  auto language_count = static_cast<int16>(language_shares ? language_shares->entries.size() : 0);
  int16 main_language = language_shares ? language_shares->main_language_id : static_cast<int16>(-1);
  const bool head = transfer_packed_record(device, writing, 5, [&](VARO_BITFIELD_STREAM& s) {
    return s.transfer_float(&zone, TIME_ZONE_NOT_SET) && s.transfer_bool(&dst) &&
           s.transfer_int16(&ethnicity_count, 0, false) &&
           s.transfer_int16(&language_count, 0, false) && s.transfer_int16(&main_language, 0, false);
  });
  if (!head)
    return false;
  if (!writing) {
    time_zone = zone;
    observes_dst = dst;
    if (!device->can_hold(ethnicity_count, 1 + 2) || !device->can_hold(language_count, 2 + 2))
      return false;
  }
  RECORD_FIELDS f(device, writing);
  f.i32(id).text(name).text(abbreviation).i32(population);
  // Ethnicity rows: 8-bit index, 16-bit share; a share of 0 is not kept.
  for (int i = 0; i < ethnicity_count && f.ok(); ++i) {
    uint8 index = 0;
    int16 share = 0;
    if (writing) {
      index = static_cast<uint8>(ethnicity_shares[i].first);
      share = ethnicity_shares[i].second;
    }
    f.u8(index).i16(share);
    if (!writing && f.ok() && share > 0)
      set_ethnicity_share(index, share);
  }
  // Language rows: 16-bit id and percentage; a negative id is stored as 0, 0
  // and a row without an id or a share is not kept.
  for (int i = 0; i < language_count && f.ok(); ++i) {
    int16 language_id = 0;
    int16 percentage = 0;
    if (writing && language_shares->entries[i].language_id >= 0) {
      language_id = language_shares->entries[i].language_id;
      percentage = language_shares->entries[i].percentage;
    }
    f.i16(language_id).i16(percentage);
    if (!writing && f.ok() && language_id >= 0 && percentage > 0)
      add_language(language_id, percentage);
  }
  if (!writing && f.ok() && language_shares)
    language_shares->set_main_language(main_language);
  return transfer_result(device, f.ok());
}

bool GEOGRAPHIC_BASE::read_unpacked_base(DATA_DEVICE* device, int32 version)
{
  if (!device->get_32bit(id) || !get_text(device, name) || !get_text(device, abbreviation) ||
      !device->get_32bit(population))
    return false;
  if (version == GEOGRAPHIC_BASE_V_ZONE_HOURS) {
    int8 hours = 0;
    uint8 dst = 0;
    if (!device->get_8bit(hours) || !device->get_8bit(dst))
      return false;
    time_zone = hours;
    observes_dst = dst == 1;
  } else if (version == GEOGRAPHIC_BASE_V_ZONE_FLOAT) {
    uint8 dst = 0;
    if (!device->get_float(time_zone) || !device->get_8bit(dst))
      return false;
    observes_dst = dst != 0;
  }
  int32 count = 0;
  if (!get_geography_count(device, &count, 8))
    return false;
  for (int32 i = 0; i < count; ++i) {
    int32 index = 0;
    int32 share = 0;
    if (!device->get_32bit(index) || !device->get_32bit(share))
      return false;
    if (share > 0)
      set_ethnicity_share(index, share);
  }
  if (!get_geography_count(device, &count, 8) || !read_language_pairs(device, count))
    return false;
  int32 main_language = 0;
  if (!device->get_32bit(main_language))
    return false;
  if (language_shares)
    language_shares->set_main_language(main_language);
  return true;
}

bool GEOGRAPHIC_BASE::read_language_pairs(DATA_DEVICE* device, int32 count)
{
  for (int32 i = 0; i < count; ++i) {
    int32 language_id = 0;
    int32 percentage = 0;
    if (!device->get_32bit(language_id) || !device->get_32bit(percentage))
      return false;
    if (language_id >= 0 && percentage > 0)
      add_language(language_id, percentage);
  }
  return true;
}

bool GEOGRAPHIC_BASE::get_from_data_device(DATA_DEVICE* device)
{
  return read_base(device, record_versions.geographic_base);
}

bool GEOGRAPHIC_BASE::put_to_data_device(DATA_DEVICE* device) { return write_base(device); }

bool GEOGRAPHIC_BASE_PART::get_from_data_device(DATA_DEVICE* device)
{
  return base.read_base(device, record_versions.geographic_base);
}

// ---- CONTINENT

bool CONTINENT::transfer(DATA_DEVICE* device, bool writing)
{
  GEOGRAPHIC_BASE_PART base(*this);
  RECORD_FIELDS f(device, writing);
  f.record(base).text(demonym);
  return transfer_result(device, f.ok());
}

bool CONTINENT::get_from_data_device(DATA_DEVICE* device) { return transfer(device, false); }
bool CONTINENT::put_to_data_device(DATA_DEVICE* device) { return transfer(device, true); }

// ---- STATE

int32 STATE::get_nation_id() const { return nation ? nation->id : nation_id; }

bool STATE::transfer(DATA_DEVICE* device, bool writing)
{
  GEOGRAPHIC_BASE_PART base(*this);
  RECORD_FIELDS f(device, writing);
  int32 nation_ref = get_nation_id();
  f.record(base).i32(nation_ref);
  if (!writing && f.ok()) {
    nation_id = nation_ref;
    nation = geography_find_nation(geography_world(), nation_id);
  }
  return transfer_result(device, f.ok());
}

bool STATE::get_from_data_device(DATA_DEVICE* device) { return transfer(device, false); }
bool STATE::put_to_data_device(DATA_DEVICE* device) { return transfer(device, true); }

RUFT_STRING STATE::get_full_name() const
{
  RUFT_STRING text(name);
  if (nation) {
    text.append(", ");
    text.append(nation->abbreviation);
  }
  return text;
}

int32 STATE::get_language_id() const
{
  if (language_shares)
    return language_shares->main_language_id;
  return nation ? nation->get_language_id() : -1;
}

// ---- CITY

int32 CITY::get_nation_id() const { return nation ? nation->id : nation_id; }
int32 CITY::get_state_id() const { return state ? state->id : state_id; }

bool CITY::get_from_data_device(DATA_DEVICE* device)
{
  return read_version(device, record_versions.city);
}

bool CITY::read_version(DATA_DEVICE* device, int32 version)
{
  if (!device)
    return false;
  if (version >= CITY_V_OWN_RECORD)
    return transfer(device, false, version);
  return read_in_nation_form(device);
}

bool CITY::put_to_data_device(DATA_DEVICE* device) { return device && transfer(device, true, CITY_VERSION); }

bool CITY::transfer(DATA_DEVICE* device, bool writing, int32 version)
{
  GEOGRAPHIC_BASE_PART base(*this);
  RECORD_FIELDS f(device, writing);
  int32 nation_ref = get_nation_id();
  int32 state_ref = get_state_id();
  f.record(base).f64(latitude).f64(longitude).i32(nation_ref).i32(state_ref);
  if (version >= CITY_V_ALTITUDE)
    f.u8(altitude);
  if (!writing && f.ok()) {
    WORLD* world = geography_world();
    nation_id = nation_ref;
    state_id = state_ref;
    nation = geography_find_nation(world, nation_id);
    state = geography_find_state(world, state_id);
  }
  return transfer_result(device, f.ok());
}

bool CITY::read_in_nation_form(DATA_DEVICE* device)
{
  WORLD* world = geography_world();
  // The old form inside a nation record: the caller has set the nation.
  RUFT_STRING state_name;
  if (!device->get_32bit(id) || !get_text(device, name) || !get_text(device, state_name) ||
      !device->get_double(latitude) || !device->get_double(longitude) ||
      !device->get_32bit(population))
    return false;
  if (name.is_empty() || !world)
    return true;
  if (state_name.is_empty() && nation)
    state_name = nation->name;
  STATE* found = nullptr;
  if (!state_name.is_empty())
    for (int i = 0; i < world->states.count && !found; ++i) {
      auto* candidate = static_cast<STATE*>(world->states.get(i));
      if (candidate && candidate->name.compare_to(state_name, true) == 0)
        found = candidate;
    }
  if (!found && nation) {
    found = new STATE;
    found->name = state_name;
    found->fill_abbreviation();
    if (!world->add_state(nation, found)) {
      delete found;
      found = nullptr;
    }
  }
  if (found) {
    if (!found->nation) {
      found->nation = nation;
      found->nation_id = nation ? nation->id : 0;
    }
    found->population += population;
  }
  if (nation && found)
    return world->add_city(nation, found, this);
  state = found;
  state_id = found ? found->id : 0;
  return true;
}

RUFT_STRING CITY::get_full_name() const
{
  RUFT_STRING text(name);
  if (state && !state->name.is_empty()) {
    text.append(", ");
    text.append(state->name);
  }
  return text;
}

RUFT_STRING CITY::get_state_name() const { return state ? state->name : RUFT_STRING(); }

float CITY::get_time_zone() const
{
  if (is_valid_time_zone(time_zone))
    return time_zone;
  if (state && is_valid_time_zone(state->time_zone))
    return state->time_zone;
  if (nation && is_valid_time_zone(nation->time_zone))
    return nation->time_zone;
  return 0;
}

bool CITY::get_observes_dst() const
{
  if (is_valid_time_zone(time_zone))
    return observes_dst;
  if (state && is_valid_time_zone(state->time_zone))
    return state->observes_dst;
  if (nation && is_valid_time_zone(nation->time_zone))
    return nation->observes_dst;
  return false;
}

RUFT_STRING CITY::get_altitude_text() const
{
  RUFT_STRING text;
  if (altitude == 0)
    text.set("-");
  else
    text.format("~%d m", altitude * 500);
  return text;
}

// ---- REGION

bool REGION::get_from_data_device(DATA_DEVICE* device)
{
  return read_version(device, record_versions.region);
}

bool REGION::read_version(DATA_DEVICE* device, int32 version)
{
  state_ids.clear();
  nation_ids.clear();
  city_ids.clear();
  sort_order = 0;
  return device && transfer(device, false, version);
}

bool REGION::put_to_data_device(DATA_DEVICE* device)
{
  if (!device || !transfer(device, true, REGION_VERSION))
    return false;
  if (sort_order == 0 && (is_auto_region(false) || is_auto_region(true)))
    sort_order = -1;
  return true;
}

bool REGION::transfer(DATA_DEVICE* device, bool writing, int32 version)
{
  GEOGRAPHIC_BASE_PART base(*this);
  RECORD_FIELDS f(device, writing);
  f.record(base);
  transfer_id_list(f, state_ids);
  if (version >= REGION_V_NATIONS)
    transfer_id_list(f, nation_ids);
  if (version >= REGION_V_CITIES)
    transfer_id_list(f, city_ids);
  if (version >= REGION_V_SORT_ORDER)
    f.i16(sort_order);
  return transfer_result(device, f.ok());
}

void REGION::add_state_id(int32 id) { add_unique(state_ids, id); }
void REGION::add_nation_id(int32 id) { add_unique(nation_ids, id); }
void REGION::add_city_id(int32 id) { add_unique(city_ids, id); }

STATE* REGION::get_state(int n) const
{
  if (n < 0 || n >= static_cast<int>(state_ids.size()))
    return nullptr;
  return geography_find_state(geography_world(), state_ids[n]);
}

NATION* REGION::get_nation(int n) const
{
  if (n < 0 || n >= static_cast<int>(nation_ids.size()))
    return nullptr;
  return geography_find_nation(geography_world(), nation_ids[n]);
}

CITY* REGION::get_city(int n) const
{
  if (n < 0 || n >= static_cast<int>(city_ids.size()))
    return nullptr;
  return geography_find_city(geography_world(), city_ids[n]);
}

void REGION::copy_from(const REGION& other)
{
  if (&other == this)
    return;
  sort_order = other.sort_order;
  name = other.name;
  abbreviation = other.abbreviation;
  population = other.population;
  state_ids.clear();
  nation_ids.clear();
  city_ids.clear();
  for (int32 id : other.state_ids)
    add_state_id(id);
  for (int32 id : other.nation_ids)
    add_nation_id(id);
  for (int32 id : other.city_ids)
    add_city_id(id);
}

bool REGION::contains_person(const PERSON* person) const
{
  if (!person)
    return false;
  if (person->nation_id != 0 && listed(nation_ids, person->nation_id))
    return true;
  if (person->second_nation_id != 0 && listed(nation_ids, person->second_nation_id))
    return true;
  CITY* city = geography_find_city(geography_world(), person->city_of_birth_id);
  if (!city || !city->state)
    return false;
  if (city->state->id != 0 && listed(state_ids, city->state->id))
    return true;
  return city->id != 0 && listed(city_ids, city->id);
}

const char* const AUTO_REGION_NAMES[6] = {
    "AUTO-REGION: Vavuderu Quality 0 Nations", "AUTO-REGION: Vavuderu Quality 1 Nations",
    "AUTO-REGION: Vavuderu Quality 2 Nations", "AUTO-REGION: Vavuderu Quality 3 Nations",
    "AUTO-REGION: Vavuderu Quality 4 Nations", "AUTO-REGION: Vavuderu Quality 5 Nations"};
const char* const AUTO_REGION_AT_LEAST_NAMES[4] = {
    "AUTO-REGION: Vavuderu Quality 1+ Nations", "AUTO-REGION: Vavuderu Quality 2+ Nations",
    "AUTO-REGION: Vavuderu Quality 3+ Nations", "AUTO-REGION: Vavuderu Quality 4+ Nations"};

int32 REGION::get_auto_region_quality(bool at_least) const
{
  const char* const* names = at_least ? AUTO_REGION_AT_LEAST_NAMES : AUTO_REGION_NAMES;
  const int count = at_least ? 4 : 6;
  for (int i = 0; i < count; ++i)
    if (strcasecmp(name.c_str(), translate(TEXT_TYPE_INTERFACE, names[i])) == 0)
      return at_least ? i + 1 : i;
  return -1;
}

bool REGION::is_auto_region(bool at_least) const { return get_auto_region_quality(at_least) >= 0; }

// ---- PERSON_ETHNICITY

bool PERSON_ETHNICITY::transfer(DATA_DEVICE* device, bool writing)
{
  if (!device)
    return false;
  RECORD_FIELDS f(device, writing);
  f.i32(id).i16(african).i16(asian).i16(east_indian).i16(caucasian).i16(hispanic);
  return transfer_result(device, f.ok());
}

bool PERSON_ETHNICITY::get_from_data_device(DATA_DEVICE* device) { return transfer(device, false); }
bool PERSON_ETHNICITY::put_to_data_device(DATA_DEVICE* device) { return transfer(device, true); }

// ---- Distance

int get_distance_miles(double lat1, double lon1, double lat2, double lon2)
{
  if ((lat1 == 0 && lon1 == 0) || (lat2 == 0 && lon2 == 0))
    return 1099;
  constexpr double to_radians = 3.142 / 180.0;
  constexpr double radius = 3956.270380975105;
  lat1 *= to_radians;
  lon1 *= to_radians;
  lat2 *= to_radians;
  lon2 *= to_radians;
  const double dlat = lat1 - lat2;
  double dlon = lon1 - lon2;
  if (dlon > M_PI)
    dlon = 2 * M_PI - dlon;
  else if (dlon < -M_PI)
    dlon = 2 * M_PI + dlon;
  const double a = radius * dlat;
  const double b = radius * std::cos(lat1) * dlon;
  return static_cast<int>(std::sqrt(a * a + b * b));
}
