// Page ids: the fixed 32-bit id every page class carries, and the table of
// all ids in use with the class behind each, whether the page factory can
// rebuild it from a PAGE_LINK, the screen area it occupies and the id the
// built page carries (ids 6, 35, 48 and 54 build the page of another id).
#pragma once

#include "ruft_types.h"

enum PAGE_ID : int32 {
  PID_FRAME_PAGES = 0,   // top bar, bottom bar, controls area, entry page
  PID_DATABASE_INFO = 1,
  PID_UNUSED_2 = 2,
  PID_TEAM = 3,
  PID_PLAYER = 4,
  PID_MANAGER_HOME = 5,
  PID_MANAGER_HOME_2 = 6,
  PID_MANAGER_OWNER_CONFIDENCE = 7,
  PID_MANAGER_PLAYER_SEARCH = 8,
  PID_MANAGER_STAFF_SEARCH = 9,
  PID_MANAGER_GENERAL_MANAGER_STATS = 10,
  PID_MANAGER_HISTORY = 11,
  PID_MANAGER_AVAILABLE_JOBS = 12,
  PID_LEAGUE_HOME = 13,
  PID_LEAGUE_NEWS = 14,
  PID_LEAGUE_STANDINGS = 15,
  PID_LEAGUE_SCHEDULE = 16,
  PID_LEAGUE_STATS = 17,
  PID_LEAGUE_TRANSACTIONS = 18,
  PID_LEAGUE_HISTORY = 19,
  PID_GAME_GENERAL_MANAGER_STATUS = 20,
  PID_GAME_SETUP = 21,
  PID_GAME_CREATE_NEW_GAME = 22,
  PID_GAME_CREDITS = 23,
  PID_GAME_COMMUNITY = 24,
  PID_GAME_HELP = 25,
  PID_BROWSER = 26,
  PID_COACH = 27,
  PID_DRAFT = 28,
  PID_GAME = 29,
  PID_NATION = 30,
  PID_WORLD = 31,
  PID_GLOBAL_FIND = 32,
  PID_SIM = 33,
  PID_PLAYER_CONTRACT = 34,
  PID_DRAFT_2 = 35,
  PID_PARK = 36,
  PID_LEAGUE_CONFIGURATION = 37,
  PID_EDIT_SCHEDULE = 38,
  PID_SPRING = 39,
  PID_CREDITS = 40,
  PID_VOTE = 41,
  PID_REPLAY = 42,
  PID_ARBITRATION = 43,
  PID_DRAFT_NEGOTIATION = 44,
  PID_ASSOCIATION = 45,
  PID_EXAMPLE = 46,
  PID_EXHIBITION = 47,
  PID_LEAGUE_TRANSACTIONS_MODE_4 = 48,
  PID_LEAGUE_PROMOTION_RELEGATION = 49,
  PID_KX_HOME = 50,
  PID_UNUSED_51 = 51,
  PID_KX_OPEN_PACK = 52,
  PID_KX_MARKET = 53,
  PID_DRAFT_3 = 54,
  PID_SELECT_PLAYER = 55,
  PID_CONSTRUCTION_KIT = 56,
  PID_HR_DERBY = 57,
  PID_VARO_NEWS = 59,
};

// Highest id the page factory can rebuild.
constexpr int32 PAGE_ID_FACTORY_MAX = 55;

struct PAGE_ID_INFO {
  int32 id;
  const char* class_name;   // null for ids without a page
  bool buildable;           // the factory rebuilds it from a link
  int8 area;                // page-manager area; -1 when none / several
  int32 built_id;           // the id the built page carries
  bool card_mode_only;      // built only while the card mode is active
};

// The entry of an id (null for an id not in the table, e.g. 58 or 60).
const PAGE_ID_INFO* get_page_id_info(int32 page_id);
// Whether the factory rebuilds the id: 1..55 without 2, 29, 33, 42, 47, 51, 52.
bool is_buildable_page_id(int32 page_id);
// The id of the page an id builds (6 -> 5, 35 and 54 -> 28, 48 -> 18); the
// id itself otherwise.
int32 get_built_page_id(int32 page_id);
// The class name of an id ("" when none).
const char* get_page_class_name(int32 page_id);
// Every entry, in id order.
const PAGE_ID_INFO* get_page_id_table(int* count);
