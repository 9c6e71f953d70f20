// The versions of the statistics records' stored forms that their readers
// branch on, by family (the families' slots of the record version table),
// and what each one changed. Writers always write the newest form.
#pragma once

#include "ruft_types.h"

// Every family: from this version a line's identity drops the game id and
// its values are an optional (packed) block.
constexpr int32 STATS_V_PACKED = 10;

// BASIC_BATTING_STATS, BATTING_STATS
constexpr int32 BATTING_V_STINT = 3;              // a line keeps the stint
constexpr int32 BATTING_V_LABEL = 4;              // a line keeps a label
constexpr int32 BATTING_V_WPA = 5;                // win probability added (accumulator: k%, bb%, BABIP too)
constexpr int32 BATTING_V_NO_SPARE = 6;           // an old eight-byte spare dropped
constexpr int32 BATTING_V_UBR = 7;                // a line keeps ultimate base running
constexpr int32 BATTING_V_ACCUMULATOR_UBR = 11;   // accumulator keeps a spare real and UBR

// SHORT_BATTING_STATS
constexpr int32 SHORT_BATTING_V_RUN_DIFF = 3;     // an at-bat keeps the run difference (older: 127)
constexpr int32 SHORT_BATTING_V_HIT_LOCATION = 4; // an at-bat keeps where the ball went (older: 138, 0)
constexpr int32 SHORT_BATTING_V_BATTED_BALL = 5;  // an at-bat keeps exit velocity and launch angle

// INDIVIDUAL_BATTING_STATS
constexpr int32 INDIVIDUAL_V_WIDE_COUNTS = 3;     // counts take 16 bits (were bytes that overflowed)

// BASIC_PITCHING_STATS, PITCHING_STATS
constexpr int32 PITCHING_V_STINT = 3;             // a line keeps the stint
constexpr int32 PITCHING_V_LABEL = 4;             // a line keeps a label
constexpr int32 PITCHING_V_WPA = 5;               // win probability added, inherited runners (and scored)
constexpr int32 PITCHING_V_NO_SPARE = 6;          // an old eight-byte spare dropped
constexpr int32 PITCHING_V_LEVERAGE = 7;          // leverage kept (older lines: an average of 1)
constexpr int32 PITCHING_V_RA9WAR = 8;            // accumulator keeps RA9 wins above replacement
constexpr int32 PITCHING_V_RATES = 11;            // accumulator keeps K%, BB% and K-BB%
constexpr int32 PITCHING_V_SHUTDOWNS = 12;        // shutdowns and meltdowns kept

// BASIC_FIELDING_STATS, FIELDING_STATS, REAL_FIELDING_RATINGS
constexpr int32 FIELDING_V_PLAYS = 3;             // plays made and plays in the zone (accumulator: zone rating)
constexpr int32 FIELDING_V_ROE = 4;               // reached on error (accumulator: efficiency)
constexpr int32 FIELDING_V_LABEL = 5;             // a line keeps a label
constexpr int32 FIELDING_V_OPPORTUNITIES = 6;     // six opportunity buckets, chances and made
constexpr int32 FIELDING_V_RATINGS_SPARE = 7;     // real fielding ratings gain a second spare
constexpr int32 FIELDING_V_RATING_SETS = 12;      // real ratings in three sets; accumulator keeps its rates
constexpr int32 FIELDING_V_FRAMING = 13;          // catcher framing kept
constexpr int32 FIELDING_V_ARM = 14;              // outfield arm kept (line: the pair written twice)
constexpr int32 FIELDING_V_FLOAT_RATINGS = 15;    // real ratings as floats with all seven and three extras
