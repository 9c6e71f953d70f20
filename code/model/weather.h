// WEATHER: the climate of one city (monthly temperatures and rain values and
// the average wind). The database keeps the list ("weather.dat"); a park
// carries a copy of one record's values, and each game draws its weather from
// its park's copy.
#pragma once

#include "data_device.h"
#include "ptrarray.h"
#include "ruft_string.h"
#include "ruft_types.h"

class PARK;

class WEATHER : public DATA_DEVICE_CLIENT {
 public:
  WEATHER() = default;
  ~WEATHER() override = default;

  // Saved form: id, stale, twelve (temperature, rain) pairs, wind, nation,
  // city, state and four reserved bytes. False at the first field that fails
  // (fields read so far stay).
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;

  // Text form: nation, city, state, wind, twelve temperatures, twelve rain
  // values, tab-separated. A comment line ("/" first), an empty line or a line
  // with a missing or non-numeric field gives false (the record unchanged).
  bool parse_text_line(const char* line);
  RUFT_STRING to_text_line() const;

  // Copies the twelve temperatures, twelve rain values and the wind into the
  // park (its type and wind direction stay). Nothing for a null park.
  void copy_to_park(PARK* park) const;

  // Same nation, city and state (names compared exactly).
  bool matches_place(int32 nation, const char* city, const char* state) const;

  int32 weather_id = 0;  // 1-based position in the database's list
  uint8 stale = 0;
  uint8 added_from_template = 0;  // not saved
  int16 temperature[12] = {};     // degrees Fahrenheit, January first
  int16 rain[12] = {};
  int16 wind = 0;  // mph
  int32 nation_id = 0;
  RUFT_STRING city_name;
  RUFT_STRING state_name;
};

// List helpers of the database's weather list (WEATHER*, owned).

// Reads the text form: every record of the list is marked stale, then each
// line's record replaces the first record still stale (which is deleted) or
// is appended; weather_id becomes its 1-based position. Returns the number of
// records read.
int weather_list_read_text(PTRARRAY* list, const char* text);
// Merges template records: one whose city and state names equal an existing
// record's is dropped, any other is appended as a copy with
// added_from_template set and its new position as id. Returns the number added.
int weather_list_merge_template(PTRARRAY* list, const PTRARRAY* templates);
// The first record of the place (nation, city, state), or null.
WEATHER* weather_list_find(const PTRARRAY* list, int32 nation_id, const char* city,
                           const char* state);
