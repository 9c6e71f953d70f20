// The versions of the player file (players.dat, retired.dat) that its
// readers branch on, and what each one changed. The player record and the
// small records it carries share these numbers.
#pragma once

#include "ruft_types.h"

// Small records written by versions older than the oldest readable player file
// (strategy, value, salary, injury records kept in older saved games).
constexpr int32 PLAYER_V_INJURY_TEXT = 67;            // an injury keeps its description
constexpr int32 PLAYER_V_INJURY_CAREER_ENDED = 68;    // an injury keeps its career-ending flag
constexpr int32 PLAYER_V_SALARY_UNIFORM = 70;         // a salary line keeps the uniform number (0 meant unknown)
constexpr int32 PLAYER_V_STRATEGY_DTD_SIT = 72;       // plain strategy gains the day-to-day sit minimum
constexpr int32 PLAYER_V_STRATEGY_DTD_PH = 73;        // plain strategy gains "allow as PH when day-to-day"
constexpr int32 PLAYER_V_PITCHING_VALUES = 79;        // value record gains pitching statistics values
constexpr int32 PLAYER_V_STRATEGY_NO_GAPS = 81;       // plain strategy loses its padding bytes, gains two-way
constexpr int32 PLAYER_V_OVERALL_VALUES = 82;         // value record gains overall, talent and career values
constexpr int32 PLAYER_V_STRATEGY_LINEUPS = 100;      // plain strategy gains batters faced and lineup slots
constexpr int32 PLAYER_V_PACKED_STRATEGY = 110;       // strategy packed; salary year and achievement kind narrowed;
                                                      // achievement texts lose their "title: " lead
// The player file proper.
constexpr int32 PLAYER_V_OLDEST_READ = 112;           // oldest readable: bit-field roster and packed rating sections
constexpr int32 PLAYER_V_HSC_STATUS = 113;            // roster section gains the school commitment status
constexpr int32 PLAYER_V_COMPRESSED_REPORTS = 114;    // full scouting reports dropped, compressed ones kept
constexpr int32 PLAYER_V_STRATEGY_FATIGUE = 115;      // strategy gains the bench fatigue limits
constexpr int32 PLAYER_V_STRATEGY_PINCH_HIT = 116;    // strategy gains pinch-hit inning and player
constexpr int32 PLAYER_V_STAFF_RELATIONSHIP = 118;    // player keeps his relationship with the staff
constexpr int32 PLAYER_V_STRATEGY_HOOKS = 119;        // strategy gains tired defensive sub, hook, leverage
constexpr int32 PLAYER_V_STRATEGY_DEFENCE = 120;      // strategy gains walk, hold, infield and shift settings
constexpr int32 PLAYER_V_CARD_BYTES = 121;            // player keeps the card bytes
constexpr int32 PLAYER_V_REDSHIRT = 122;              // player keeps the redshirt flag
constexpr int32 PLAYER_V_STRATEGY_DEPTH = 122;        // strategy gains outfield depth and PH platoon
constexpr int32 PLAYER_V_STRATEGY_RP_FATIGUE = 123;   // strategy splits the relievers' fatigue limit off
constexpr int32 PLAYER_V_STRATEGY_DEF_SUB = 124;      // strategy gains defensive sub innings
constexpr int32 PLAYER_V_RANDOM_SEEDS = 125;          // player keeps random seeds; old spare ints dropped
constexpr int32 PLAYER_V_RANDOM_VALUE = 126;          // player keeps his random value
constexpr int32 PLAYER_V_DAY_COUNTERS = 127;          // roster section: old counter dropped, day counters added
constexpr int32 PLAYER_V_CHADWICK_ID = 128;           // player keeps the Chadwick id
constexpr int32 PLAYER_V_OPTIONS_COUNT = 129;         // options used this year: a count, was a flag
constexpr int32 PLAYER_V_STRATEGY_SKIP_DH = 130;      // strategy gains "skip DH"
constexpr int32 PLAYER_V_ROSTER_NO_SPARE = 132;       // roster section drops an old byte
constexpr int32 PLAYER_V_BAT_AND_SOCKS = 132;         // active player keeps bat colour and high socks
constexpr int32 PLAYER_V_PITCHER_BABIP = 131;         // rating section gains the pitcher's BABIP rating
constexpr int32 PLAYER_V_POSITION_CACHES = 133;       // roster section gains position and rating caches
constexpr int32 PLAYER_V_SHOE_COLOUR = 134;           // active player keeps shoe colour
constexpr int32 PLAYER_V_WIDE_CONTACT = 135;          // contact ratings take two bytes (were one)
constexpr int32 PLAYER_V_TAGGED_VALUES = 136;         // active player keeps tagged values
constexpr int32 PLAYER_V_CARD_VALUE_6 = 137;          // card data gains a sixth value

// The player award's own versions (the award slot of the version table).
constexpr int32 PLAYER_AWARD_V_FINISH = 3;            // an award keeps the finishing place (older: all won)

// The strategy record's plain form in teams.dat (team file versions; the
// rules apply while reading in a card-mode game).
constexpr int32 TEAM_STRATEGY_V_FATIGUE = 111;        // gains fatigue limits and pinch-hit settings
constexpr int32 TEAM_STRATEGY_V_DEFENCE = 112;        // gains platoon, hooks and defensive settings
constexpr int32 TEAM_STRATEGY_V_RP_FATIGUE = 114;     // relievers' fatigue limit and the last three settings
