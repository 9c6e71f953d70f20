// Record versions of the world's geography records (each record kind counts
// its own versions; the world file's version header says which one a file
// holds). Readers accept every version from 1 up to the current one.
#pragma once

#include "ruft_types.h"

// GEOGRAPHIC_BASE, the shared head of continents, states, cities, regions and nations.
constexpr int32 GEOGRAPHIC_BASE_V_ZONE_HOURS = 3;  // whole-hour time zone and daylight-saving byte
constexpr int32 GEOGRAPHIC_BASE_V_ZONE_FLOAT = 4;  // time zone as a 32-bit real
constexpr int32 GEOGRAPHIC_BASE_V_PACKED = 5;      // packed head, 8/16-bit ethnicity and language rows
constexpr int32 GEOGRAPHIC_BASE_VERSION = GEOGRAPHIC_BASE_V_PACKED;

// CITY.
constexpr int32 CITY_V_IN_NATION = 1;   // cities stored inside their nation, state by name
constexpr int32 CITY_V_OWN_RECORD = 2;  // cities stored in their own list with nation and state ids
constexpr int32 CITY_V_ALTITUDE = 3;    // altitude in steps of 500 m
constexpr int32 CITY_VERSION = CITY_V_ALTITUDE;

// REGION.
constexpr int32 REGION_V_NATIONS = 3;     // list of member nation ids
constexpr int32 REGION_V_CITIES = 4;      // list of member city ids
constexpr int32 REGION_V_SORT_ORDER = 5;  // sort order
constexpr int32 REGION_VERSION = REGION_V_SORT_ORDER;

// NATION.
constexpr int32 NATION_V_CITIES_INSIDE = 2;        // last form with its own head and the cities inside
constexpr int32 NATION_V_BASE_HEAD = 3;            // geographic base head, cities in their own list
constexpr int32 NATION_V_CAPITAL = 4;              // capital city id
constexpr int32 NATION_V_CITY_COUNT = 5;           // city count sizing the city list
constexpr int32 NATION_V_CITY_POPULATION = 6;      // city population total (recomputed, read and dropped)
constexpr int32 NATION_V_ORIGIN_FLAGS = 7;         // fixed player-origin and home-nation flags
constexpr int32 NATION_V_SECOND_NATIONS = 8;       // second-nation chance and second-nation rows
constexpr int32 NATION_V_UNTRANSLATED_ABBREV = 9;  // untranslated abbreviation
constexpr int32 NATION_V_UNTRANSLATED_NAME = 10;   // untranslated name
constexpr int32 NATION_VERSION = NATION_V_UNTRANSLATED_NAME;

// SCHOOL.
constexpr int32 SCHOOL_V_JUNIOR_COLLEGE = 3;  // junior-college flag
constexpr int32 SCHOOL_VERSION = SCHOOL_V_JUNIOR_COLLEGE;
