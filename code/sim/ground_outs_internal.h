// Helpers shared by the ground-out handler and the double plays (not part of
// the engine's interface).
#pragma once

#include "fielder_choice.h"
#include "game.h"

namespace ground_outs_detail {

// A player's values of the play (fielder choice's reading of his ratings).
FIELDING_PLAYER_VALUES player_values(const GAME* game, const PLAYER* player);
// An engine modifier in percent ("GAME_DOUBLE_PLAY_FREQUENCY", ...); 100
// without the setting service.
int engine_percent(const char* key);
bool card_mode_on();
// A developer tally, only while the developer tools are on.
void tally(GAME* game, const char* name, int key);
// The error box of an internal inconsistency (not while a parallel job runs).
void report_error(const char* text);

}  // namespace ground_outs_detail
