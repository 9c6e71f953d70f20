// The weather of one game, drawn once before the first pitch from the park's
// climate, the date and start time and the weather of the home team's
// previous home game. GAME::draw_weather gathers the inputs and stores the
// result in the game; draw_game_weather is the draw itself.
#pragma once

#include "ruft_types.h"

class DATABASE;
class RUFT_STRING;
class SCHEDULED_GAME;
class WORLD;

// Wind direction codes.
enum WIND_DIRECTION : int8 {
  WIND_OUT_TO_LEFT = 0,
  WIND_OUT_TO_CENTER = 1,
  WIND_OUT_TO_RIGHT = 2,
  WIND_LEFT_TO_RIGHT = 3,
  WIND_IN_FROM_LEFT = 4,
  WIND_IN_FROM_CENTER = 5,
  WIND_IN_FROM_RIGHT = 6,
  WIND_RIGHT_TO_LEFT = 7
};

// The translated words of a wind direction code ("out to left" ..., or
// "Out to Left" ... capitalised); empty for any other code. A temporary
// string of the calling thread.
RUFT_STRING* get_wind_direction_string(int direction, bool capitalised);

// Skies (weather_kind).
enum WEATHER_KIND : uint8 {
  SKY_NONE = 0,  // dome or quick game
  SKY_CLEAR = 1,
  SKY_PARTLY_CLOUDY = 2,
  SKY_CLOUDY = 3,
  SKY_STORMY = 4
};

// Park types.
enum PARK_TYPE : uint8 { PARK_OPEN = 0, PARK_DOME = 1, PARK_RETRACTABLE_ROOF = 2 };

// What the draw reads.
struct WEATHER_DRAW_INPUT {
  uint8 park_type = PARK_OPEN;
  int16 temperature[12] = {};  // the park's climate, January first
  int16 rain[12] = {};
  int16 park_wind = 0;
  int8 park_wind_direction = 0;
  int month = 1;  // 1-12
  int day = 1;
  int year = 2000;
  int start_time = 1905;  // hhmm
  bool quick_sim = false;
  bool card_mode = false;
  // The home team's previous home game (see find_previous_home_game).
  bool has_previous = false;
  int previous_sky = 0;
  int previous_temperature = 0;
  int previous_time = 0;
  int days_since_previous = 0;
};

// The weather fields the draw sets; GAME holds one as its weather.
struct GAME_WEATHER_STATE {
  int8 temperature = 0;  // degrees Fahrenheit, at most 125
  uint8 weather_kind = SKY_NONE;
  int8 rain_chance = 0;
  uint8 precipitating = 0;
  uint8 has_rained = 0;
  uint8 precipitation = 0;  // 0-10
  int8 wind_speed = 0;      // mph
  int8 wind_direction = 0;  // WIND_DIRECTION
  uint8 roof_closed = 0;
};

// The draw (the calling thread's generator). Fields the draw does not reach
// keep their values (a resumed game's rain, the wind of a windless park).
void draw_game_weather(const WEATHER_DRAW_INPUT& input, GAME_WEATHER_STATE& weather);

// The latest played, not deleted game of the world's schedule whose home team
// is home_team, other than game itself, dated on or before game's date
// (earlier start first on the same day). Null when none.
SCHEDULED_GAME* find_previous_home_game(const WORLD* world, const SCHEDULED_GAME* game);

// The input of a scheduled game: its date and time, and the previous home game
// of its home team found in world (null world: none). The park's fields and
// the flags are the caller's.
void fill_weather_draw_schedule(WEATHER_DRAW_INPUT* input, const SCHEDULED_GAME* game,
                                const WORLD* world);
