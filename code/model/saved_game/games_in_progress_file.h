// The body of games_in_progress.dat after its header: the world's real-time
// simulation state, the games in progress (each entry's ids here, the game's
// own record through the game engine's services) and the live ticker.
#pragma once

#include "ruft_types.h"

class DATA_DEVICE;
class RECORD_FIELDS;
class WORLD;
struct LIVE_TICKER_ITEM;

// What stands in front of a game's record: the 1-based position of its
// scheduled game in the world's schedule, the 1-based number of its ballpark
// and its one-byte start option.
struct GAME_IN_PROGRESS_ENTRY {
  int32 scheduled_game_id = 0;
  int32 park_id = 0;
  uint8 start_option = 0;
};

void transfer_rts_state(RECORD_FIELDS& fields, WORLD& world);
void transfer_game_in_progress_entry(RECORD_FIELDS& fields, GAME_IN_PROGRESS_ENTRY& entry);
void transfer_live_ticker_item(RECORD_FIELDS& fields, LIVE_TICKER_ITEM& item);

// Writes the body: the real-time state, every game in progress that the game
// engine describes (its scheduled game marked in progress) and the ticker.
// Without the engine's services no game is written. False when a write fails.
bool write_games_in_progress(WORLD& world, DATA_DEVICE* device);
