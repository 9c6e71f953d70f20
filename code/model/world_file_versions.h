// Versions of the world file (world.dat, games_in_progress.dat): each names
// the version from which the change it describes is stored. The version
// written now is WORLD_FILE_VERSION.
#pragma once

#include "ruft_types.h"

// Scheduled games.
constexpr int32 WORLD_V_PLAYER_OF_THE_GAME = 79;  // games keep their player of the game
constexpr int32 WORLD_V_GAME_HIGHLIGHTS = 94;     // games keep whether highlights were saved
constexpr int32 WORLD_V_GAME_PARK = 116;          // games keep their park id; three unused bytes go
constexpr int32 WORLD_V_PACKED_GAMES = 127;       // games in the packed form; an unused byte goes
