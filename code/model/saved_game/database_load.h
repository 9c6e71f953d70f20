// Outcome codes, settings and hand-overs of loading a game
// (DATABASE::load_database and DATABASE::load_world, declared in database.h).
#pragma once

#include "ruft_string.h"
#include "ruft_types.h"

// Values of load_status (database.h).
enum : int32 {
  LOAD_STATUS_UNDER_WAY = 1,
  LOAD_STATUS_LOADED = 2,
  LOAD_STATUS_INCOMPLETE = 3,          // read, but not completed
  LOAD_STATUS_OTHER_VERSION = 4,       // world.dat of another product version
  LOAD_STATUS_NO_FOLDER = 5,
  LOAD_STATUS_PREPARE_FAILED = 6,
  LOAD_STATUS_REPAIR_CANCELLED = 7,    // interrupted save: repair cancelled
  LOAD_STATUS_REPAIR_BACKUP_CANCELLED = 8,
  LOAD_STATUS_REPAIR_DECLINED = 9,     // restore failed, user declined to load
  LOAD_STATUS_WORLD_MISSING = 10,
  LOAD_STATUS_READ_CANCELLED = 11,     // failed read: cancelled
  LOAD_STATUS_MANUAL_RESTORE = 12,
  LOAD_STATUS_READ_BACKUP_CANCELLED = 13,
  LOAD_STATUS_NO_RESTORE = 14,
  LOAD_STATUS_WRONG_KIND = 16,
  LOAD_STATUS_EXHIBITION_PAGE = 17
};

// Set by a record reader that converted an older format: the game is saved
// and loaded once more at the end of the load.
extern bool resave_after_load;

// Per-game picture settings (db.cfg), 1 at program start.
extern uint8 load_real_pictures;
extern uint8 load_photofit_files;
// Rating scale of card-mode games (at most 6) and the program's three
// rating-scale values.
extern int32 card_mode_rating_scale;
extern int32 global_rating_scales[3];
// The transactions screen's remembered selection (reset by every load).
extern int32 transactions_screen_selection[2];

// Version of the game's styles.css that this program installs.
constexpr int32 STYLES_CSS_VERSION = 3;

// Quick-start values the entry screen hands to the next load.
struct QUICK_START_LEAGUE {
  RUFT_STRING texts[2];
};
struct QUICK_START_TEAM {
  RUFT_STRING texts[6];
  int32 values[2] = {};
  uint8 flag = 0;
  int32 more_values[2] = {};
};
extern QUICK_START_LEAGUE* pending_quick_start_league;  // owned; null when none
extern QUICK_START_TEAM* pending_quick_start_team;      // owned; null when none

// The pending screen notice a load leaves (kind 18, value 32 for an active
// trading deadline day).
struct DATABASE_SCREEN_NOTICE {
  RUFT_STRING text;
  int32 kind = 0;
  int32 value = 0;
  bool pending = false;
};
extern DATABASE_SCREEN_NOTICE pending_screen_notice;

// Players that carry the card-display flag in an ordinary game, at most.
constexpr int32 MAX_CARD_DISPLAY_PLAYERS = 100;
