// Versions of the stored forms written by the game: the game in progress
// (GAME, read at the version of its file header) and the play-by-play lines
// and sound cues of game files (read at game_current_file_version). Each
// constant is the first version that has the change named beside it.
#pragma once

#include "ruft_types.h"

// ---- The game in progress.
constexpr int32 GAME_V_FIRST = 1;                // two team blocks, the game block and the game log lines
constexpr int32 GAME_V_POSITION_LINES = 2;       // statistics lines by position, game_value_d, an int32 of old state
constexpr int32 GAME_V_COUNTER_B = 7;            // game_counter_b
constexpr int32 GAME_V_TEAM_PLAYER_LINKS = 11;   // two player links per team
constexpr int32 GAME_V_STEP_FLAG_10_VALUE = 13;  // step_flag_10 keeps its value (before: any non-zero is 1)
constexpr int32 GAME_V_GAME_FLAG_A = 14;         // game_flag_a
constexpr int32 GAME_V_GAME_VALUES_E = 16;       // the three game_values_e
constexpr int32 GAME_V_CONDITION_NOW = 21;       // a player's tired_at_start and condition_now
constexpr int32 GAME_V_RAIN_CHANCE = 23;         // rain_chance
constexpr int32 GAME_V_PITCHER_LINKS = 28;       // game_value_e, pitcher_link_a and a player link per team
constexpr int32 GAME_V_STARTER_LIKE = 35;        // a player's starter_like
constexpr int32 GAME_V_THIRD_TEAM_TEXT = 36;     // each team's third text and team_value_e
constexpr int32 GAME_V_PLANNED_FOLLOWER = 37;    // each team's planned_follower
constexpr int32 GAME_V_CONDITION_BYTE = 50;      // condition_at_start a byte in place of two doubles
constexpr int32 GAME_V_CROWD_BYTES = 52;         // crowd size and excitement bytes; two old int32 dropped
constexpr int32 GAME_V_INNING_ENTERED = 53;      // a player's inning_entered
constexpr int32 GAME_V_SECOND_GAME_BYTES = 58;   // a player's second in-game byte array
constexpr int32 GAME_V_COMPACT = 60;             // old state values dropped, pitch records in bytes, last orders kept
constexpr int32 GAME_V_ONE_GAME_DOUBLE = 62;     // the second game double dropped
constexpr int32 GAME_V_WEATHER_BYTES = 64;       // weather bytes and an int16 delay in place of int32

// The oldest form read and the form every writer writes (the version in the
// file header in front of the record).
constexpr int32 GAME_RECORD_VERSION_MIN = GAME_V_FIRST;
constexpr int32 GAME_RECORD_VERSION = 65;

// The fielding line a player's in-game block carries is marked with its own
// record version; older files mark the version-5 line with 1.
constexpr int32 GAME_FIELDING_LINE_MARKER = 15;   // the line's version as written
constexpr int32 GAME_FIELDING_OLD_MARKER = 1;     // an older file's marker for ...
constexpr int32 GAME_FIELDING_OLD_VERSION = 5;    // ... a line of this version
constexpr int32 GAME_REPLAY_MARKER = 1;           // a replay follows

// ---- Play-by-play lines and their sound cues in game files.
constexpr int32 GAME_PBP_TIMING_VERSION = 2;       // a line's show_time and entry_index
constexpr int32 GAME_PBP_SOUND_BYTE_VERSION = 51;  // a sound cue is two bytes (id, level) in place of three int32
