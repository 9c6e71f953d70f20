// The world's places: the shared base record with its language and
// face-ethnicity shares, continents, states, cities and regions, and the
// language record PERSON_ETHNICITY. The world owns every record; references
// between records are plain pointers resolved from ids when a file is read.
#pragma once

#include <utility>
#include <vector>

#include "data_device.h"
#include "geography_versions.h"
#include "ruft_string.h"
#include "ruft_types.h"
#include "stats_auto_count.h"

class NATION;
class STATE;
class WORLD;
class PERSON;

// Face-ethnicity indexes of the ethnicity shares (the face code is index + 1).
enum : int32 {
  ETHNICITY_AFRICAN = 0,
  ETHNICITY_ASIAN = 1,
  ETHNICITY_EAST_INDIAN = 2,
  ETHNICITY_CAUCASIAN = 3,
  ETHNICITY_HISPANIC = 4
};

// Time zone value meaning "not set"; valid zones lie within -14 .. 14.
constexpr float TIME_ZONE_NOT_SET = 99.0f;
inline bool is_valid_time_zone(float zone) { return zone >= -14.0f && zone <= 14.0f; }


// Record versions in force while records are read. The world file sets them
// from its version header before reading its records and restores them
// afterwards; outside a world-file read they hold the current versions.
struct GEOGRAPHY_RECORD_VERSIONS {
  int32 geographic_base = GEOGRAPHIC_BASE_VERSION;
  int32 city = CITY_VERSION;
  int32 region = REGION_VERSION;
  int32 nation = NATION_VERSION;
  int32 school = SCHOOL_VERSION;
};
GEOGRAPHY_RECORD_VERSIONS& geography_record_versions();

// The world against which geography records resolve their ids: the world
// being read or imported when one is set, else the current database's world.
WORLD* geography_world();
// Sets the program-wide world being read; returns the previous one. The
// world's destructor clears it when it points at that world.
WORLD* set_geography_world(WORLD* world);

class CONTINENT;
class CITY;
// Look-ups by id in a world (null world or unknown id: null).
NATION* geography_find_nation(WORLD* world, int32 id);
STATE* geography_find_state(WORLD* world, int32 id);
CONTINENT* geography_find_continent(WORLD* world, int32 id);
CITY* geography_find_city(WORLD* world, int32 id);
// An int32 list count of a geography record whose items take at least
// min_bytes stored bytes: false when unread, negative or beyond the data left.
bool get_geography_count(DATA_DEVICE* device, int32* count, int32 min_bytes);

// Language shares of one place: (language id, percentage) entries.
class LANGUAGE_SHARES {
 public:
  struct ENTRY {
    int16 language_id = 0;
    int16 percentage = 0;
  };
  std::vector<ENTRY> entries;
  int16 main_language_id = -1;
  uint8 auto_main = 1;
  int16 total_percentage = 0;

  // Sums the percentages; with auto_main the main language follows the
  // first strictly highest positive share.
  void recompute();
  // Negative id: the highest share as recompute chooses it (true, also for an
  // empty table). A listed id becomes main and clears auto_main. An unlisted
  // id changes nothing and answers false.
  bool set_main_language(int32 id);
  // A weighted draw over the percentages; -1 when nothing is reached.
  int16 pick_random_language() const;
  bool has_language(int32 id) const;
};
// pick_random_language on a possibly missing table.
int16 pick_random_language(const LANGUAGE_SHARES* shares);

class GEOGRAPHIC_BASE : public DATA_DEVICE_CLIENT, public AUTO_COUNT<GEOGRAPHIC_BASE> {
 public:
  GEOGRAPHIC_BASE() = default;
  GEOGRAPHIC_BASE(const GEOGRAPHIC_BASE& other);
  GEOGRAPHIC_BASE& operator=(const GEOGRAPHIC_BASE& other);
  ~GEOGRAPHIC_BASE() override;
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;
  // The base part in the given record version (1 to 5); writing writes the current one.
  bool read_base(DATA_DEVICE* device, int32 version);
  bool write_base(DATA_DEVICE* device);

  RUFT_STRING name;
  RUFT_STRING abbreviation;
  int32 population = 0;
  int32 id = 0;  // 1-based within its kind; 0 or less = not yet assigned
  float time_zone = TIME_ZONE_NOT_SET;
  bool observes_dst = false;
  LANGUAGE_SHARES* language_shares = nullptr;  // owned; null until a share is added
  std::vector<std::pair<int32, int16>> ethnicity_shares;  // (index, tenths of a percent)

  void add_language(int32 language_id, int32 percentage);
  // Reads count pairs of 32-bit language id and percentage of the older
  // record forms and adds those with an id of 0 or more and a share.
  bool read_language_pairs(DATA_DEVICE* device, int32 count);
  void clear_languages();
  void copy_languages_from(const GEOGRAPHIC_BASE& source);
  void set_ethnicity_share(int32 index, int32 share);
  void copy_ethnicities_from(const GEOGRAPHIC_BASE& source);
  // main_language_id of the share table, -1 without one.
  int32 get_main_language_id() const { return language_shares ? language_shares->main_language_id : -1; }
  // Fills an empty abbreviation from the first three characters of the name, upper-cased.
  void fill_abbreviation();

 private:
  // The current (packed-head) form, both directions.
  bool transfer_base(DATA_DEVICE* device, bool writing);
  // The forms before the packed head (read only).
  bool read_unpacked_base(DATA_DEVICE* device, int32 version);
};

// The base part of a derived record as a nested record of its transfer: read
// at the base version in force, written in the current form.
class GEOGRAPHIC_BASE_PART : public DATA_DEVICE_CLIENT {
 public:
  explicit GEOGRAPHIC_BASE_PART(GEOGRAPHIC_BASE& of) : base(of) {}
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override { return base.write_base(device); }

 private:
  GEOGRAPHIC_BASE& base;
};

class CONTINENT : public GEOGRAPHIC_BASE {
 public:
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;
  RUFT_STRING demonym;

 private:
  bool transfer(DATA_DEVICE* device, bool writing);
};

class STATE : public GEOGRAPHIC_BASE {
 public:
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;
  // The name, then ", " and the nation's abbreviation.
  RUFT_STRING get_full_name() const;
  // Own main language, else the nation's (which falls back to its continent), else -1.
  int32 get_language_id() const;
  int32 get_nation_id() const;

  NATION* nation = nullptr;  // not owned
  int32 nation_id = 0;       // as read; kept in step with nation by the world
  bool deleted = false;

 private:
  bool transfer(DATA_DEVICE* device, bool writing);
};

class CITY : public GEOGRAPHIC_BASE {
 public:
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;
  // The given record version; version 1 is the old form stored inside nations.
  bool read_version(DATA_DEVICE* device, int32 version);
  // The name, then ", " and the state's name when there is one.
  RUFT_STRING get_full_name() const;
  RUFT_STRING get_state_name() const;
  // Own zone, else the state's, else the nation's, else 0.
  float get_time_zone() const;
  bool get_observes_dst() const;
  // "~" altitude x 500 " m", or "-" for 0.
  RUFT_STRING get_altitude_text() const;
  int32 get_nation_id() const;
  int32 get_state_id() const;

  double latitude = 0;
  double longitude = 0;
  int8 altitude = 0;  // steps of 500 m
  NATION* nation = nullptr;  // not owned
  STATE* state = nullptr;    // not owned; may be null
  int32 nation_id = 0;       // as read; kept in step with nation by the world
  int32 state_id = 0;        // as read; kept in step with state by the world
  bool deleted = false;

 private:
  // The own-record form (version 2 on), both directions.
  bool transfer(DATA_DEVICE* device, bool writing, int32 version);
  // The old form inside a nation record (read only): the caller has set the nation.
  bool read_in_nation_form(DATA_DEVICE* device);
};

class REGION : public GEOGRAPHIC_BASE {
 public:
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;
  bool read_version(DATA_DEVICE* device, int32 version);

  void add_state_id(int32 id);
  void add_nation_id(int32 id);
  void add_city_id(int32 id);
  STATE* get_state(int n) const;
  NATION* get_nation(int n) const;
  CITY* get_city(int n) const;
  void copy_from(const REGION& other);
  bool contains_person(const PERSON* person) const;
  // One of the exact quality regions (at_least false) or the "N+" ones.
  bool is_auto_region(bool at_least) const;
  // The quality number of an automatic region of that set, -1 when none.
  int32 get_auto_region_quality(bool at_least) const;

  int16 sort_order = 0;
  bool deleted = false;
  std::vector<int32> state_ids;
  std::vector<int32> nation_ids;
  std::vector<int32> city_ids;

 private:
  bool transfer(DATA_DEVICE* device, bool writing, int32 version);
};

// One language (name origin) with its five face-ethnicity shares.
class PERSON_ETHNICITY : public DATA_DEVICE_CLIENT {
 public:
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;
  int32 id = 0;
  int16 african = 0;
  int16 asian = 0;
  int16 east_indian = 0;
  int16 caucasian = 0;
  int16 hispanic = 0;

 private:
  bool transfer(DATA_DEVICE* device, bool writing);
};

// Distance in miles between two points in degrees; 1099 when either is 0, 0.
int get_distance_miles(double lat1, double lon1, double lat2, double lon2);

// The automatic region names (untranslated): exact qualities 0-5, then 1+ to 4+.
extern const char* const AUTO_REGION_NAMES[6];
extern const char* const AUTO_REGION_AT_LEAST_NAMES[4];
