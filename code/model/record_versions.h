// The table of record versions carried at the head of world.dat. Reading a
// world file sets every class version from it (all 1 for files without a
// table); the readers of the other files of the saved game branch on these
// versions for the rest of the load. Writing always writes the current
// versions and makes them the versions in force.
#pragma once

#include "data_device.h"
#include "ruft_types.h"

// Slots of the table, in file order.
enum RECORD_VERSION_SLOT : int {
  RV_WORLD = 0,            // the world record itself
  RV_COACH,
  RV_ETHNICITY,            // the ethnicity list of world.dat
  RV_PERSON_FACE,
  RV_HUMAN_MANAGER,
  RV_MAIL_MESSAGE,
  RV_PERSON_NAME,
  RV_NATION,
  RV_CONTRACT,             // PLAYER_CONTRACT and CONTRACT_OFFER
  RV_PARK,
  RV_PLAYER,
  RV_SCOUTING_REPORT,
  RV_TEAM,
  RV_TRADE,
  RV_DATABASE_FILE,        // a further database file
  RV_LEAGUE,               // LEAGUE and its statistics records
  RV_PERSON,
  RV_BATTING_STATS,
  RV_SHORT_BATTING_STATS,
  RV_INDIVIDUAL_BATTING_STATS,
  RV_PLAYER_AWARD,
  RV_PITCHING_STATS,
  RV_FIELDING_STATS,
  RV_UNUSED_24,
  RV_UNUSED_25,
  RV_UNUSED_26,
  RV_SAVED_GAME_FILE,
  RV_STORYLINE,
  RV_STORYLINE_ARTICLE,
  RV_ONGOING_STORY,
  RV_UNUSED_31,
  RV_CONTINENT,
  RV_STATE,
  RV_CITY,
  RV_REGION,
  RV_SCHOOL,
  RV_GEOGRAPHIC_BASE,
  RV_CAMERA,               // the 3D camera records
  RV_GAME_PBP,             // GAME_PBP and saved games in progress
  RV_UNUSED_40,
  RV_TOURNAMENT_OPTIONS,
  RV_PROTECTED_FILES,      // the card-mode and challenge files
  RV_KX_PLAYER,            // KX_BBPLAYER and KX_BBPLAYERCARD
  RV_OUTFIT,               // OCCASION_DATES, OUTFIT and OUTFIT_ITEM
  RV_RESERVED_45,
  RV_RESERVED_46,
  RV_RESERVED_47,
  RV_RESERVED_48,
  RV_RESERVED_49,
  RV_RESERVED_50,
  RECORD_VERSION_COUNT     // 50
};

// The versions this program writes, by slot.
extern const int32 record_versions_written[RECORD_VERSION_COUNT];

// The version in force for a slot (the written one when nothing was read).
int32 record_version(RECORD_VERSION_SLOT slot);
// Sets one slot and the matching program-wide version variable.
void set_record_version(RECORD_VERSION_SLOT slot, int32 version);
// Every slot to value (a world file older than the table: 1).
void set_all_record_versions(int32 value);
// Every slot to the written version (before a save, after a load).
void set_written_record_versions();

// Reads the 50 values of the table into the versions in force (unused and
// reserved slots are read and ignored: they keep the written value). A
// value below 0 or above the written version of its slot is a damaged
// table: false, with the device's error flag set and nothing changed.
bool read_record_version_table(DATA_DEVICE* device);
// Writes the 50 written values and makes them the versions in force.
bool write_record_version_table(DATA_DEVICE* device);

// Copies the versions in force into the program-wide variables the record
// readers consult (person, player award, statistics families, team, league,
// player and the per-file variables of the record files named by the table).
void apply_record_versions();

// Raised by reading a world file of version 3 or older. The world file
// version itself is world_current_file_version (saved_game_file.h).
extern bool old_file_flag;
