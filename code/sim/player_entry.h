// Helpers of the player-entry operations of GAME (player_entry.cpp).
#pragma once

#include "starting_pitchers.h"

// GAME_PLAYER_STATE::game_flags entry of a pitcher who has warmed up.
constexpr int GAME_FLAG_WARMED_UP = 7;

// The pitch budget of a pitcher taking the mound: k x the reliever budget
// for an opener (above 30 halved towards 30), else k x the starter budget,
// which in the card mode a starter readiness below 90 lowers.
int compute_pitch_budget(bool opener, double stamina_factor, const PITCHER_FATIGUE& fatigue, bool card_mode);
