// Program-wide values that the database initialisation after a load sets or
// reads (DATABASE::init_database and its helpers, declared in database.h).
#pragma once

#include "ruft_string.h"

// The interface's current skin; its style sheet and banner are copied into
// the game's report site.
extern RUFT_STRING current_skin_name;
// The last ordinary game opened (its folder name).
extern RUFT_STRING last_game_name;
// The world's nation list is sorted by name (lookups by id then scan).
extern bool nations_sorted_by_name;
extern bool nations_sorted_by_id;

constexpr const char* LAST_DATE_SIMULATED_FILE_NAME = "last_date_simulated.dat";
