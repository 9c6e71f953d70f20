// The weather of a game under way: rain or snow starting and stopping, the
// sky and rain chance drifting, a retractable roof closing, weather delays,
// and the called or suspended game a long delay can end in. GAME::weather_step
// runs at the start of every plate appearance; GAME::run_weather_delay is one
// delay from its start to its decision.
#pragma once

#include <atomic>

#include "ruft_types.h"

class GAME;

// What the weather step did (GAME::last_weather_event).
enum WEATHER_EVENT : int32 {
  WEATHER_NO_EVENT = 0,
  WEATHER_RAIN_STARTED = 1,
  WEATHER_RAIN_STOPPED = 2,
  WEATHER_DELAY = 3,       // a delay that ended with play going on
  WEATHER_GAME_CALLED = 4,
  WEATHER_GAME_SUSPENDED = 5
};

// Diagnostic counters of every game in the process.
struct GAME_DELAY_COUNTERS {
  std::atomic<int64> delays{0};
  std::atomic<int64> called_games{0};
  std::atomic<int64> suspended_games{0};
};
GAME_DELAY_COUNTERS& get_game_delay_counters();

// Draws the length of a delay in minutes for an inning (15 at least).
int draw_weather_delay_minutes(int inning);

// "1st", "2nd", "3rd", "4th", ..., "11th", "21st" into a buffer of 16 bytes.
const char* inning_ordinal(int inning, char buffer[16]);

// Outside services of the weather step, installed by their own code. Null:
// the play text goes to the game's play_text and the log text to its log;
// no live-score catch-up, no bullpen update; every game may be called.
struct GAME_DELAY_HOOKS {
  static void (*add_play_text)(GAME* game, const char* text, int value);
  static void (*add_log_text)(GAME* game, const char* text, int kind);
  static void (*update_live_scores)(GAME* game);
  static void (*update_bullpen_warmups)(GAME* game, bool change_of_sides);
  // False while the user plays another game on the game screen.
  static bool (*may_decide_game)(const GAME* game);
};
