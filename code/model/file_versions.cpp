// The versions in force of the saved-game file kinds, the written ones
// until a file is read.
#include "file_versions.h"

int32 world_current_file_version = WORLD_FILE_VERSION;
int32 names_current_file_version = NAMES_FILE_VERSION;
int32 players_current_file_version = PLAYERS_FILE_VERSION;
int32 coaches_current_file_version = COACHES_FILE_VERSION;
int32 teams_current_file_version = TEAMS_FILE_VERSION;
int32 weather_current_file_version = WEATHER_FILE_VERSION;
int32 parks_current_file_version = PARKS_FILE_VERSION;
int32 scouting_current_file_version = SCOUTING_FILE_VERSION;
int32 offers_current_file_version = OFFERS_FILE_VERSION;
int32 trades_current_file_version = TRADES_FILE_VERSION;
int32 messages_current_file_version = MESSAGES_FILE_VERSION;
int32 human_managers_current_file_version = HUMAN_MANAGERS_FILE_VERSION;
int32 faces_current_file_version = FACES_FILE_VERSION;
int32 storylines_current_file_version = STORYLINES_FILE_VERSION;
int32 ongoing_stories_current_file_version = ONGOING_STORIES_FILE_VERSION;
int32 kx_current_file_version = KX_FILE_VERSION;
int32 saved_games_current_file_version = SAVED_GAMES_FILE_VERSION;
int32 game_current_file_version = GAME_FILE_VERSION;
int32 server_messages_current_file_version = SERVER_MESSAGES_FILE_VERSION;
