// Shared by the two halves of the world file (world_file.cpp and
// world_collections.cpp); not for other callers.
#pragma once

#include "calendar_date.h"
#include "database_save_io.h"
#include "ruft_string.h"

class DATABASE;
class WORLD;

// A string that goes through RUFT_STRING::scramble before writing and
// unscramble after reading (an empty text stays empty).
bool transfer_scrambled(RECORD_FIELDS& f, RUFT_STRING& value);
// A string enciphered with the shared cipher object; false (device error
// set) when it cannot be enciphered or deciphered.
bool transfer_enciphered(RECORD_FIELDS& f, DATA_DEVICE* device, RUFT_STRING& plain);
// A short date: int16 year, uint8 month, uint8 day.
bool transfer_short_date(RECORD_FIELDS& f, CALENDAR_DATE& date);
// The geography records read in the versions just set for their slots.
void apply_geography_versions();
// The database whose world this is (its owner, else the current one).
DATABASE* world_file_database(const WORLD& world);
// Steps 61 to 140: languages and geography, leagues, schedule, events, the
// later options and the collections added over the versions.
bool transfer_world_collections(WORLD& w, DATA_DEVICE* device, bool writing, int32 v);
