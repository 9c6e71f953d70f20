// The open world's settings that the rating texts read, and the card-mode
// switch.
//
// The world's option bytes are copied in here so that this low library can
// read them without the world record. Both are changed on the application
// thread while no parallel pass runs and only read elsewhere.
#pragma once

#include "ruft_types.h"

struct WORLD_RATING_SETTINGS {
  uint8 rating_scale = 0;         // scale code 0-7 of player ratings
  uint8 talent_rating_scale = 0;  // scale of potential ratings
  uint8 coach_rating_scale = 0;
  uint8 other_rating_scale = 0;
  uint8 cut_ratings = 0;          // non-zero: shown values capped at the maximum
  uint8 personality = 0;          // non-zero: personalities switched on
  int32 mode = 0;                 // the world's mode value 0-3
};

// The open world's settings; null while no world is open.
const WORLD_RATING_SETTINGS* get_open_world_settings();
// Copies settings in as the open world's; null closes the world.
void set_open_world_settings(const WORLD_RATING_SETTINGS* settings);

// True while the program runs the card mode.
bool is_card_mode_running();
void set_card_mode_running(bool running);
