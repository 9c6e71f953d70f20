// The weather draw of a game.
#include "game_weather.h"

#include <algorithm>
#include <cmath>

#include "calendar_date.h"
#include "database.h"
#include "game.h"
#include "park.h"
#include "random_numbers.h"
#include "rating_scales_world.h"
#include "scheduled_game.h"
#include "thread_scratch.h"
#include "translation.h"
#include "world.h"

namespace {

int draw(int low, int high)
{
  return random_int_in_range(low, high);
}

bool one_in(int n)
{
  return random_int_1_to_n(n) == 1;
}

int8 to_int8(int value)
{
  return static_cast<int8>(std::clamp(value, -128, 127));
}

// (date, time) of a on or before that of b.
bool not_later(const SCHEDULED_GAME* a, const SCHEDULED_GAME* b)
{
  if (a->year != b->year)
    return a->year < b->year;
  if (a->month != b->month)
    return a->month < b->month;
  if (a->day != b->day)
    return a->day < b->day;
  return a->time <= b->time;
}

}  // namespace

RUFT_STRING* get_wind_direction_string(int direction, bool capitalised)
{
  static const char* const words[8][2] = {
      {"out to left", "Out to Left"},     {"out to center", "Out to Center"},
      {"out to right", "Out to Right"},   {"left to right", "Left to Right"},
      {"in from left", "In from Left"},   {"in from center", "In from Center"},
      {"in from right", "In from Right"}, {"right to left", "Right to Left"}};
  RUFT_STRING* text = new_temp_string();
  text->clear();
  if (direction >= 0 && direction < 8)
    text->set(translate(1, words[direction][capitalised ? 1 : 0]));
  return text;
}

void draw_game_weather(const WEATHER_DRAW_INPUT& in, GAME_WEATHER_STATE& w)
{
  w.precipitation = 0;
  if (in.park_type == PARK_DOME || in.quick_sim) {
    w.roof_closed = 1;
    w.wind_speed = 0;
    w.temperature = static_cast<int8>(73 + draw(1, 4));
    w.weather_kind = SKY_NONE;
    return;
  }
  const int m = std::clamp(in.month, 1, 12);
  const int T = in.temperature[m - 1];
  const int T_before = in.temperature[(m + 10) % 12];
  const int T_after = in.temperature[m % 12];
  // Rain values beyond 25 would overflow the signed-byte chance.
  const int R = std::clamp<int>(in.rain[m - 1], 0, 25);

  // Previous home game: weight and carried sky.
  const bool previous = in.has_previous && in.previous_sky != 0;
  double weight = 0.0;
  int carry = 0;
  if (previous) {
    const int n = in.days_since_previous;
    if (n == 0)
      weight = 1.0;
    else if (one_in(3))
      weight = 0.0;
    else
      weight = n == 1 ? 0.5 : (n == 2 || n == 3) ? 0.25 : 0.0;
    if (draw(1, 100) < weight * 100) {
      carry = in.previous_sky;
      if (draw(0, 99) < 50) {
        if (carry == SKY_STORMY)
          carry = SKY_CLOUDY;
        else if (draw(0, 99) < 50)
          carry += 1;
        else
          carry -= 1;
      }
    }
  }

  // Base temperature.
  const int d = in.day;
  int t;
  if (d <= 5 || d > days_in_month(m, in.year))
    t = draw(1, 11) + (T + T_before) / 2;
  else if (d >= 25)
    t = draw(1, 11) + (T + T_after) / 2;
  else
    t = T + draw(1, 11);
  t -= 6;
  if ((m < 6 || m == 12) && one_in(3))
    t -= draw(1, 5);
  if (in.start_time >= 2000)
    t -= draw(1, 3) + 5;

  if (in.card_mode) {
    t = (t + 75) / 2;
    w.temperature = to_int8(std::min(t, 125));
    w.wind_speed = static_cast<int8>(draw(1, 10));
    w.wind_direction = static_cast<int8>(draw(1, 8) - 1);
  } else {
    if (previous && in.previous_temperature >= 1) {
      t = static_cast<int>(std::lround(t * (1.0 - weight) + in.previous_temperature * weight));
      if (in.start_time >= 1601 && in.start_time > in.previous_time)
        t -= draw(1, 5) + 2;
      else if (in.start_time < 1700 && in.start_time < in.previous_time)
        t += draw(1, 5) + 2;
    }
    w.temperature = to_int8(std::min(t, 125));

    if (in.park_wind > 0) {
      int speed = in.park_wind + draw(1, 3) - 2;
      if (one_in(6)) {
        if (speed >= 6 && speed <= 10)
          speed += draw(1, 7) - 4;
        else if (speed >= 11)
          speed += draw(1, 15) - 8;
      }
      w.wind_speed = static_cast<int8>(std::clamp(speed, 0, 40));
      int direction;
      if (one_in(3))
        direction = in.park_wind_direction;
      else if (draw(0, 99) < 50)
        direction = in.park_wind_direction + draw(1, 3) - 2;
      else
        direction = draw(1, 8) - 1;
      if (one_in(20))
        direction = 8 - direction;
      if (direction < 0)
        direction = 7;
      else if (direction > 7)
        direction = 0;
      w.wind_direction = static_cast<int8>(direction);
    }
  }

  // Sky and the chance of rain (kept wide, stored within the signed byte).
  int chance = 0;
  int sky;
  const int r = draw(1, 1000);
  if (carry == SKY_STORMY || (carry == 0 && r <= 20 * R)) {
    sky = SKY_STORMY;
    chance = 5 * R;
  } else if (carry == SKY_CLOUDY || (carry == 0 && (r >= 990 || r <= 50 * R))) {
    sky = SKY_CLOUDY;
    chance = 3 * R + (one_in(10) ? 10 : 0);
  } else if (draw(1, 3) == 1) {
    sky = carry == 0 || carry == SKY_PARTLY_CLOUDY ? SKY_PARTLY_CLOUDY : SKY_CLEAR;
  } else {
    sky = carry == SKY_PARTLY_CLOUDY || (carry == 0 && draw(1, 150) < 10 * R) ? SKY_PARTLY_CLOUDY
                                                                              : SKY_CLEAR;
  }

  if (sky < SKY_CLOUDY) {
    chance = 0;
  } else {
    chance = std::max(chance, R);
    if (chance > 0 && random_int_1_to_n(chance * 10) == 1) {
      --sky;
      if (sky < SKY_CLOUDY)
        chance = 0;
    }
    const int upper = T >= 90 ? T + 10 : 100;
    if (sky >= SKY_CLOUDY && chance > 0 && (w.temperature < T - 5 || w.temperature > upper))
      chance += R;
  }
  w.weather_kind = static_cast<uint8>(sky);
  w.rain_chance = to_int8(chance);

  if (draw(1, 200) <= w.rain_chance) {
    w.precipitating = 1;
    w.has_rained = 1;
  } else if (w.precipitating) {
    w.has_rained = 1;
  }
  int speed = w.wind_speed;
  if (sky >= SKY_CLOUDY && one_in(8))
    speed += speed / 10;
  if (w.precipitating) {
    speed += speed / 5;
    w.precipitation = 1;
  } else if (draw(1, 200) <= w.rain_chance) {
    w.precipitation = 1;
  }
  w.wind_speed = to_int8(speed);

  w.roof_closed = 0;
  if (in.park_type == PARK_RETRACTABLE_ROOF) {
    const int temp = w.temperature;
    bool close = sky == SKY_STORMY;
    if (!close && sky == SKY_CLOUDY) {
      if (one_in(4) && temp < 60)
        close = true;
      else if (one_in(4) && temp > 80)
        close = true;
    }
    if (!close) {
      if (temp < 50 || temp >= 100)
        close = true;
      else if (temp <= 54)
        close = draw(0, 99) < 50;
      else if (temp >= 90)
        close = draw(0, 99) <= 49;
    }
    if (close) {
      w.roof_closed = 1;
      w.wind_speed = 0;
      w.wind_direction = 0;
    }
  }
}

SCHEDULED_GAME* find_previous_home_game(const WORLD* world, const SCHEDULED_GAME* game)
{
  if (world == nullptr || game == nullptr)
    return nullptr;
  SCHEDULED_GAME* best = nullptr;
  for (int i = 0; i < world->scheduled_games.count; ++i) {
    auto* other = static_cast<SCHEDULED_GAME*>(world->scheduled_games.get(i));
    if (other == nullptr || other == game || other->deleted || !other->played ||
        other->home_team != game->home_team || (game->game_id != 0 && other->game_id == game->game_id))
      continue;
    if (!not_later(other, game))
      continue;
    if (best == nullptr || not_later(best, other))
      best = other;
  }
  return best;
}

void fill_weather_draw_schedule(WEATHER_DRAW_INPUT* input, const SCHEDULED_GAME* game,
                                const WORLD* world)
{
  if (input == nullptr || game == nullptr)
    return;
  input->month = game->month;
  input->day = game->day;
  input->year = game->year;
  input->start_time = game->time;
  input->has_previous = false;
  if (const SCHEDULED_GAME* previous = find_previous_home_game(world, game)) {
    CALENDAR_DATE now{0, 0, 0}, then{0, 0, 0};
    game->get_date(&now);
    previous->get_date(&then);
    input->has_previous = true;
    input->previous_sky = previous->rain;
    input->previous_temperature = previous->temperature;
    input->previous_time = previous->time;
    input->days_since_previous = now.get_days_since(then);
  }
}

void GAME::draw_weather()
{
  WEATHER_DRAW_INPUT input;
  if (park) {
    input.park_type = park->type;
    std::copy(std::begin(park->temperature), std::end(park->temperature), input.temperature);
    std::copy(std::begin(park->rain), std::end(park->rain), input.rain);
    input.park_wind = park->wind;
    input.park_wind_direction = park->wind_direction;
  }
  fill_weather_draw_schedule(&input, scheduled_game, database ? database->world : nullptr);
  input.quick_sim = quick_sim != 0;
  input.card_mode = is_card_mode_running();

  draw_game_weather(input, weather);
}
