// Team record versions (teams.dat): the first version of the team record
// that has each change. TEAM_VERSION (team.h) is the newest; the history,
// statistics and result records inside a team follow the same numbering
// (their own named versions are in team_history.h and team_stats.h).
#pragma once

#include "ruft_types.h"

// Team histories of the layout older than the packed one.
constexpr int32 TEAM_V_HISTORY_OWNER_CASH = 11;     // owner and trade cash
constexpr int32 TEAM_V_HISTORY_LOCAL_MEDIA = 12;    // local media contract and development budget
constexpr int32 TEAM_V_HISTORY_DRAFT_BUDGET = 13;   // draft budget
constexpr int32 TEAM_V_HISTORY_DRAFT_EXPENSES = 14; // draft expenses
constexpr int32 TEAM_V_HISTORY_MANAGER_JOB = 16;    // the manager's job state
constexpr int32 TEAM_V_HISTORY_MISC_EXPENSES = 35;  // miscellaneous player expenses (and the card league name)
constexpr int32 TEAM_V_HISTORY_MANAGER_VALUE = 41;  // the manager's value
constexpr int32 TEAM_V_HISTORY_SEASON_TICKETS = 44; // season tickets and their revenue
constexpr int32 TEAM_V_HISTORY_SCOUTING = 49;       // previous balance and scouting budget
constexpr int32 TEAM_V_HISTORY_INTL = 53;           // international budget and spending
constexpr int32 TEAM_V_HISTORY_PROMOTION = 59;      // promoted and relegated flags
constexpr int32 TEAM_V_HISTORY_LEVEL = 68;          // the league level

// The packed team record.
constexpr int32 TEAM_V_BYTE_SCOUTING_SHARES = 91;   // scouting shares as one byte each (an i32 before)
constexpr int32 TEAM_V_SCOUTING_PRIORITIES = 92;    // scouting priorities after the retained salary shares
constexpr int32 TEAM_V_WIDE_REPORT_COUNT = 93;      // the scouting report count as an i32 (an i16 before)
constexpr int32 TEAM_V_STRATEGY_3X5 = 94;           // strategy grid of 3 timings x 5 scores with byte 9; pinch_hit_inning
constexpr int32 TEAM_V_AUX_SHORTS = 95;             // aux_short_2 and aux_short_3
constexpr int32 TEAM_V_INSTRUCTORS = 96;            // the four instructor roles
constexpr int32 TEAM_V_BASE_COACHES = 98;           // first and third base coaches
constexpr int32 TEAM_V_AUX_VALUE_2 = 99;            // aux_value_2
constexpr int32 TEAM_V_AUX_FLAG_14 = 100;           // aux_flag_14
constexpr int32 TEAM_V_GATE_SHARE = 101;            // gate shares gained and lost (one net share before)
constexpr int32 TEAM_V_OPENER_LINEUPS = 102;        // use_opener_lineups
constexpr int32 TEAM_V_LOCAL_NAMES = 103;           // local name and nickname
constexpr int32 TEAM_V_NO_OLD_I32 = 104;            // the unused i32 after aux_flag_8 goes
constexpr int32 TEAM_V_EXTRA_LINEUPS = 105;         // lineups 5 to 8
constexpr int32 TEAM_V_DAILY_LINEUPS = 106;         // daily lineups; the old opener and pair blocks go
constexpr int32 TEAM_V_BENCH_FATIGUE = 107;         // bench fatigue limits
constexpr int32 TEAM_V_UNIFORM_SET = 110;           // the uniform set after the trailing sections (inline outfit fields before)
constexpr int32 TEAM_V_INTL_FA_CAP = 111;           // international cap and next cap in the finances
constexpr int32 TEAM_V_LUXURY_SHARING = 112;        // luxury sharing in the finances
constexpr int32 TEAM_V_AUX_FLAG_16 = 113;           // aux_flag_16
constexpr int32 TEAM_V_INTL_FA_CAP_BASE = 114;      // international cap bases in the finances
constexpr int32 TEAM_V_AUX_FLAG_17 = 115;           // aux_flag_17
constexpr int32 TEAM_V_AUX_INT64 = 116;             // aux_int64
constexpr int32 TEAM_V_CARD_PARK = 117;             // card_park_number

// The uniform set inside a team (its own version, uniform_set_version).
constexpr int32 UNIFORM_V_HOME_AWAY = 2;            // home and away flags; the old 403-byte block goes
constexpr int32 UNIFORM_V_ITEM_PART = 3;            // each outfit item's part
constexpr int32 UNIFORM_V_NAME_NUMBER = 4;          // showname and shownumber
constexpr int32 UNIFORM_V_HIGH_SOCKS = 5;           // highsocks
constexpr int32 UNIFORM_V_FONT = 6;                 // the font
