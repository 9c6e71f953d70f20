// The format version of each saved-game file kind: what this program writes
// (the FILE_VERSION constants) and the version in force while a file is read
// (the *_current_file_version variables, filled from each file's header or,
// for the record files world.dat names, from its record version table).
// Record readers test these; they need nothing else of the saved-game code.
#pragma once

#include "ruft_types.h"

// ---- Format versions: what this program writes, and the variable each
// file kind's reader fills from the header (kinds sharing a variable noted).
constexpr int32 WORLD_FILE_VERSION = 138;             // world.dat, games_in_progress.dat
constexpr int32 GAMES_IN_PROGRESS_FILE_VERSION = 138;
constexpr int32 NAMES_FILE_VERSION = 5;
constexpr int32 PLAYERS_FILE_VERSION = 137;           // players.dat, retired.dat
constexpr int32 COACHES_FILE_VERSION = 33;
constexpr int32 TEAMS_FILE_VERSION = 118;
constexpr int32 WEATHER_FILE_VERSION = 2;
constexpr int32 PARKS_FILE_VERSION = 13;
constexpr int32 SCOUTING_FILE_VERSION = 24;
constexpr int32 OFFERS_FILE_VERSION = 15;
constexpr int32 TRADES_FILE_VERSION = 11;
constexpr int32 MESSAGES_FILE_VERSION = 8;
constexpr int32 HUMAN_MANAGERS_FILE_VERSION = 52;
constexpr int32 FACES_FILE_VERSION = 15;
constexpr int32 STORYLINES_FILE_VERSION = 9;
constexpr int32 ONGOING_STORIES_FILE_VERSION = 6;     // read only
constexpr int32 KX_FILE_VERSION = 1;                  // kx.dat, challenge.dat
constexpr int32 ACCOUNTS_COMMISH_FILE_VERSION = 4;
constexpr int32 ACCOUNTS_GMS_FILE_VERSION = 2;
constexpr int32 SAVED_GAMES_FILE_VERSION = 5;
constexpr int32 GAME_FILE_VERSION = 65;               // games in progress, replays
constexpr int32 SERVER_MESSAGES_FILE_VERSION = 1;     // msg_from_server.dat (no header)

extern int32 world_current_file_version;   // world.dat and games_in_progress.dat
extern int32 names_current_file_version;
extern int32 players_current_file_version; // players.dat and retired.dat
extern int32 coaches_current_file_version;
extern int32 teams_current_file_version;
extern int32 weather_current_file_version;
extern int32 parks_current_file_version;
extern int32 scouting_current_file_version;
extern int32 offers_current_file_version;
extern int32 trades_current_file_version;
extern int32 messages_current_file_version;
extern int32 human_managers_current_file_version;
extern int32 faces_current_file_version;
extern int32 storylines_current_file_version;
extern int32 ongoing_stories_current_file_version;
extern int32 kx_current_file_version;      // kx.dat and challenge.dat
extern int32 saved_games_current_file_version;
extern int32 game_current_file_version;    // game files of matches and replays
extern int32 server_messages_current_file_version;

// ---- Versions at which a saved-game file's layout changed.
// world.dat (its version also governs the layout of the other files):
constexpr int32 WORLD_FILE_V_HEADERS = 5;           // files start with the saved-game header, not a bare count
constexpr int32 WORLD_FILE_V_STORIES_IN_WORLD = 32; // ongoing stories move from ongoingstories.dat into world.dat
constexpr int32 WORLD_FILE_V_PLAYER_STAMP = 98;     // players.dat carries the enciphered player stamp
constexpr int32 WORLD_FILE_V_NAME_POOLS = 109;      // world.dat carries the nations' name pools
// storylines.dat:
constexpr int32 STORYLINES_FILE_V_KEPT = 7;         // older storylines files are discarded
// scouting.dat:
constexpr int32 SCOUTING_FILE_V_OWN_SET = 18;       // only the database's own set, not every set
// trades.dat:
constexpr int32 TRADES_FILE_V_LOGS = 3;             // the trade logs follow the trades
