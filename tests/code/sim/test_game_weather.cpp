// The weather draw of a game: ranges and invariants over many seeded draws,
// the previous-game carry, wind, rain and the retractable roof; the search for
// the previous home game; GAME::draw_weather on a game.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "database.h"
#include "game.h"
#include "game_weather.h"
#include "park.h"
#include "random_numbers.h"
#include "ruft_string.h"
#include "scheduled_game.h"
#include "world.h"

namespace {

// An open park with 80 degrees in July (70 in June, 84 in August), 50 in
// December to May, rain 0 everywhere and no wind; a 1:05 pm game on 15 July.
WEATHER_DRAW_INPUT base_input()
{
  WEATHER_DRAW_INPUT in;
  for (int m = 0; m < 12; ++m)
    in.temperature[m] = 50;
  in.temperature[5] = 70;
  in.temperature[6] = 80;
  in.temperature[7] = 84;
  in.month = 7;
  in.day = 15;
  in.year = 2030;
  in.start_time = 1305;
  return in;
}

// Runs n seeded draws, each from a fresh state (or from start), and hands
// every result to check.
void run(const WEATHER_DRAW_INPUT& in, int n,
         const std::function<void(const GAME_WEATHER_STATE&)>& check,
         const GAME_WEATHER_STATE& start = GAME_WEATHER_STATE())
{
  for (int seed = 1; seed <= n; ++seed) {
    get_thread_rng()->seed(static_cast<uint32>(seed));
    GAME_WEATHER_STATE w = start;
    draw_game_weather(in, w);
    check(w);
  }
}

// Lowest and highest temperature over n draws.
std::pair<int, int> temperature_range(const WEATHER_DRAW_INPUT& in, int n = 2000)
{
  int low = 1000, high = -1000;
  run(in, n, [&](const GAME_WEATHER_STATE& w) {
    low = std::min<int>(low, w.temperature);
    high = std::max<int>(high, w.temperature);
  });
  return {low, high};
}

}  // namespace

TEST(GameWeather, DomeOrQuickGameIsIndoorWeather)
{
  for (int quick = 0; quick < 2; ++quick) {
    WEATHER_DRAW_INPUT in = base_input();
    in.park_type = quick ? PARK_OPEN : PARK_DOME;
    in.quick_sim = quick != 0;
    for (int m = 0; m < 12; ++m)
      in.rain[m] = 25;
    in.park_wind = 30;
    GAME_WEATHER_STATE start;
    start.wind_direction = 6;
    start.weather_kind = SKY_STORMY;
    start.precipitation = 7;
    std::set<int> seen;
    run(in, 400, [&](const GAME_WEATHER_STATE& w) {
      EXPECT_EQ(w.roof_closed, 1);
      EXPECT_EQ(w.wind_speed, 0);
      EXPECT_EQ(w.weather_kind, SKY_NONE);
      EXPECT_EQ(w.precipitation, 0);
      EXPECT_EQ(w.precipitating, 0);  // never rained out
      EXPECT_EQ(w.wind_direction, 6);  // kept
      seen.insert(w.temperature);
    }, start);
    EXPECT_EQ(seen, (std::set<int>{74, 75, 76, 77}));
  }
}

TEST(GameWeather, BaseTemperatureByDayTimeAndSeason)
{
  struct CASE {
    const char* why;
    int month, day, time;
    int low, high;
  } cases[] = {
      {"mid-month", 7, 15, 1305, 75, 85},        // T + 1..11 - 6
      {"early: with June", 7, 3, 1305, 70, 80},  // (80 + 70) / 2 = 75
      {"day 0", 7, 0, 1305, 70, 80},
      {"past the month's end", 6, 31, 1305, 55, 65},  // (70 + 50) / 2, June has 30 days
      {"late: with August", 7, 28, 1305, 77, 87},     // (80 + 84) / 2 = 82
      {"night game", 7, 15, 2005, 75 - 8, 85 - 6},
      {"cold snap of spring", 5, 15, 1305, 45 - 5, 55},
      {"January with December", 1, 2, 1305, 40, 55},
      {"December with January", 12, 30, 1305, 40, 55},
  };
  for (const CASE& c : cases) {
    WEATHER_DRAW_INPUT in = base_input();
    in.month = c.month;
    in.day = c.day;
    in.start_time = c.time;
    const auto range = temperature_range(in);
    EXPECT_EQ(range.first, c.low) << c.why;
    EXPECT_EQ(range.second, c.high) << c.why;
  }
}

TEST(GameWeather, DoubleheaderTakesTheFirstGamesTemperatureAndSky)
{
  struct CASE {
    int previous_time, time, low, high;
  } cases[] = {
      {1305, 1905, 90 - 7, 90 - 3},  // later in the evening: cooler
      {1905, 1305, 90 + 3, 90 + 7},  // earlier in the day: warmer
      {1305, 1305, 90, 90},
  };
  for (const CASE& c : cases) {
    WEATHER_DRAW_INPUT in = base_input();
    in.has_previous = true;
    in.days_since_previous = 0;
    in.previous_sky = SKY_STORMY;
    in.previous_temperature = 90;
    in.previous_time = c.previous_time;
    in.start_time = c.time;
    int carried = 0;
    run(in, 1000, [&](const GAME_WEATHER_STATE& w) {
      EXPECT_GE(w.temperature, c.low);
      EXPECT_LE(w.temperature, c.high);
      // Rain 0: only a carried 3 or 4 (or r >= 990) gives a cloudy sky, and a
      // carried storm has no chance of rain.
      if (w.weather_kind >= SKY_CLOUDY)
        ++carried;
      if (w.weather_kind == SKY_STORMY) {
        EXPECT_EQ(w.rain_chance, 0);
        EXPECT_EQ(w.precipitating, 0);
      }
    });
    EXPECT_GE(carried, 970);  // the carry fails only on a draw of 100
  }
}

TEST(GameWeather, PreviousGameWithoutSkyOrLongAgoCarriesNothing)
{
  // Sky 0 (dome or quick game): no blend, no time shift, no carry.
  WEATHER_DRAW_INPUT in = base_input();
  in.has_previous = true;
  in.previous_sky = SKY_NONE;
  in.previous_temperature = 120;
  in.previous_time = 1905;
  EXPECT_EQ(temperature_range(in), std::make_pair(75, 85));

  // Four days back: weight 0, yet the start-time shift applies.
  in.previous_sky = SKY_STORMY;
  in.days_since_previous = 4;
  in.previous_time = 1305;
  in.start_time = 1905;
  EXPECT_EQ(temperature_range(in), std::make_pair(75 - 7, 85 - 3));
  run(in, 3000, [](const GAME_WEATHER_STATE& w) { EXPECT_NE(w.weather_kind, SKY_STORMY); });

  // The next day the blend is half the previous temperature or nothing (1 in 3).
  in.days_since_previous = 1;
  in.previous_temperature = 120;
  in.start_time = 1305;
  in.previous_time = 1305;
  const auto range = temperature_range(in);
  EXPECT_EQ(range.first, 75);
  EXPECT_EQ(range.second, 103);  // round(85 x 0.5 + 120 x 0.5) = 102.5 -> 103
}

TEST(GameWeather, WindKeptWithoutParkWindAndBoundedWithIt)
{
  WEATHER_DRAW_INPUT in = base_input();
  GAME_WEATHER_STATE start;
  start.wind_speed = 17;
  start.wind_direction = 3;
  run(in, 300, [](const GAME_WEATHER_STATE& w) {
    EXPECT_EQ(w.wind_direction, 3);
    EXPECT_GE(w.wind_speed, 17);  // only the cloudy and rain gusts raise it
  }, start);

  in.park_wind = 40;
  in.park_wind_direction = 1;
  for (int m = 0; m < 12; ++m)
    in.rain[m] = 25;  // plenty of cloud and rain for the gusts
  std::set<int> directions;
  int highest = 0;
  run(in, 4000, [&](const GAME_WEATHER_STATE& w) {
    EXPECT_GE(w.wind_speed, 0);
    EXPECT_LE(w.wind_speed, 52);  // 40, + 4 in a cloudy gust, + 8 in the rain
    EXPECT_GE(w.wind_direction, 0);
    EXPECT_LE(w.wind_direction, 7);
    directions.insert(w.wind_direction);
    highest = std::max<int>(highest, w.wind_speed);
  });
  EXPECT_EQ(directions.size(), 8u);
  EXPECT_GT(highest, 40);
}

TEST(GameWeather, SkyAndRainInvariantsAndFrequencies)
{
  WEATHER_DRAW_INPUT in = base_input();
  for (int m = 0; m < 12; ++m)
    in.rain[m] = 10;
  int stormy = 0, rained = 0;
  const int n = 20000;
  run(in, n, [&](const GAME_WEATHER_STATE& w) {
    EXPECT_GE(w.weather_kind, SKY_CLEAR);
    EXPECT_LE(w.weather_kind, SKY_STORMY);
    if (w.weather_kind < SKY_CLOUDY) {
      EXPECT_EQ(w.rain_chance, 0);
    } else {
      EXPECT_GE(w.rain_chance, 10);  // at least the month's rain value
    }
    EXPECT_LE(w.precipitation, 1);
    EXPECT_EQ(w.has_rained, w.precipitating);
    if (w.precipitating) {
      EXPECT_EQ(w.precipitation, 1);
    }
    stormy += w.weather_kind == SKY_STORMY;
    rained += w.precipitating;
  });
  // Stormy on r <= 200 of 1000, a few of them thinning to cloudy.
  EXPECT_NEAR(stormy / double(n), 0.2, 0.015);
  // Stormy skies rain with 50/200, cloudy ones (30 or 40)/200.
  EXPECT_GT(rained, n / 25);
  EXPECT_LT(rained, n / 8);
}

TEST(GameWeather, DryMonthStillGetsRareCloudsThatCanRain)
{
  WEATHER_DRAW_INPUT in = base_input();  // rain 0
  int cloudy = 0, chance_ten = 0, rained = 0;
  run(in, 30000, [&](const GAME_WEATHER_STATE& w) {
    EXPECT_NE(w.weather_kind, SKY_STORMY);
    if (w.weather_kind == SKY_CLOUDY) {
      ++cloudy;
      EXPECT_TRUE(w.rain_chance == 0 || w.rain_chance == 10) << int(w.rain_chance);
      chance_ten += w.rain_chance == 10;
    } else {
      EXPECT_EQ(w.rain_chance, 0);
    }
    rained += w.precipitating;
  });
  EXPECT_NEAR(cloudy / 30000.0, 11 / 1000.0, 0.003);  // r of 990 or more
  EXPECT_GT(chance_ten, 0);
  EXPECT_LE(rained, chance_ten);
}

TEST(GameWeather, ResumedGameInTheRainHasRained)
{
  WEATHER_DRAW_INPUT in = base_input();
  GAME_WEATHER_STATE start;
  start.precipitating = 1;
  run(in, 200, [](const GAME_WEATHER_STATE& w) {
    EXPECT_EQ(w.has_rained, 1);
    EXPECT_EQ(w.precipitation, 1);
  }, start);
}

TEST(GameWeather, RetractableRoofClosesForStormsAndExtremes)
{
  WEATHER_DRAW_INPUT in = base_input();
  in.park_type = PARK_RETRACTABLE_ROOF;
  in.park_wind = 10;
  for (int m = 0; m < 12; ++m)
    in.rain[m] = 10;
  std::set<int> closed_skies;
  bool open_seen = false;
  run(in, 4000, [&](const GAME_WEATHER_STATE& w) {
    const int t = w.temperature;
    if (w.weather_kind == SKY_STORMY || t < 50 || t >= 100) {
      EXPECT_EQ(w.roof_closed, 1);
    }
    if (w.weather_kind < SKY_CLOUDY && t >= 55 && t < 90) {
      EXPECT_EQ(w.roof_closed, 0);
    }
    if (w.roof_closed) {
      EXPECT_EQ(w.wind_speed, 0);
      EXPECT_EQ(w.wind_direction, 0);
      closed_skies.insert(w.weather_kind);
    } else {
      open_seen = true;
    }
  });
  EXPECT_TRUE(open_seen);
  EXPECT_TRUE(closed_skies.count(SKY_STORMY));  // the sky stays as drawn
  EXPECT_TRUE(closed_skies.count(SKY_CLOUDY));

  // Freezing: always closed, whatever the sky.
  for (int m = 0; m < 12; ++m)
    in.temperature[m] = 20;
  run(in, 300, [](const GAME_WEATHER_STATE& w) { EXPECT_EQ(w.roof_closed, 1); });
}

TEST(GameWeather, CardModeHalvesTowardSeventyFiveWithItsOwnWind)
{
  WEATHER_DRAW_INPUT in = base_input();
  in.card_mode = true;
  in.park_wind = 30;
  in.has_previous = true;
  in.previous_sky = SKY_CLEAR;
  in.previous_temperature = 120;
  EXPECT_EQ(temperature_range(in), std::make_pair(75, 80));  // (75..85 + 75) / 2
  run(in, 500, [](const GAME_WEATHER_STATE& w) {
    EXPECT_GE(w.wind_speed, 1);
    EXPECT_LE(w.wind_speed, 13);  // 1..10, then 10 -> 11 in a cloudy gust, -> 13 in the rain
    EXPECT_LE(w.wind_direction, 7);
  });
}

TEST(GameWeather, TemperatureNeverAboveOneTwentyFive)
{
  WEATHER_DRAW_INPUT in = base_input();
  for (int m = 0; m < 12; ++m)
    in.temperature[m] = 140;
  in.has_previous = true;
  in.previous_sky = SKY_CLEAR;
  in.previous_temperature = 127;
  run(in, 300, [](const GAME_WEATHER_STATE& w) { EXPECT_EQ(w.temperature, 125); });
  // A very cold climate stays a (negative) temperature instead of wrapping.
  for (int m = 0; m < 12; ++m)
    in.temperature[m] = -200;
  in.has_previous = false;
  run(in, 50, [](const GAME_WEATHER_STATE& w) { EXPECT_EQ(w.temperature, -128); });
}

namespace {

class PreviousGameTest : public ::testing::Test {
 public:
  void SetUp() override { world.current_date.set(20, 7, 2030); }
  void TearDown() override
  {
    for (int i = 0; i < world.scheduled_games.count; ++i)
      delete static_cast<SCHEDULED_GAME*>(world.scheduled_games.get(i));
    world.scheduled_games.remove_all();
  }
  SCHEDULED_GAME* add(int id, int home, int day, int time, bool played, uint8 sky = 1,
                      uint8 temperature = 70)
  {
    auto* g = new SCHEDULED_GAME;
    g->game_id = id;
    g->home_team = home;
    g->away_team = home == 1 ? 2 : 1;
    g->day = static_cast<uint8>(day);
    g->month = 7;
    g->year = 2030;
    g->time = static_cast<uint16>(time);
    g->played = played;
    g->rain = sky;
    g->temperature = temperature;
    world.scheduled_games.add(g);
    return g;
  }
  WORLD world;
};

}  // namespace

TEST_F(PreviousGameTest, LatestPlayedHomeGameBeforeThisOne)
{
  add(1, 1, 14, 1905, true);
  SCHEDULED_GAME* expected = add(2, 1, 17, 1305, true, 3, 88);
  add(3, 2, 19, 1905, true);                      // team 1 was the visitor
  SCHEDULED_GAME* deleted = add(4, 1, 18, 1905, true);
  deleted->deleted = true;
  add(5, 1, 18, 1305, false);                     // not played
  add(6, 1, 25, 1305, true);                      // later
  SCHEDULED_GAME* game = add(7, 1, 20, 1905, false);

  EXPECT_EQ(find_previous_home_game(&world, game), expected);
  WEATHER_DRAW_INPUT in;
  fill_weather_draw_schedule(&in, game, &world);
  EXPECT_TRUE(in.has_previous);
  EXPECT_EQ(in.days_since_previous, 3);
  EXPECT_EQ(in.previous_sky, 3);
  EXPECT_EQ(in.previous_temperature, 88);
  EXPECT_EQ(in.previous_time, 1305);
  EXPECT_EQ(in.month, 7);
  EXPECT_EQ(in.day, 20);
  EXPECT_EQ(in.start_time, 1905);

  // The first game of a doubleheader counts, on the same day.
  SCHEDULED_GAME* first = add(8, 1, 20, 1305, true);
  EXPECT_EQ(find_previous_home_game(&world, game), first);
  fill_weather_draw_schedule(&in, game, &world);
  EXPECT_EQ(in.days_since_previous, 0);

  EXPECT_EQ(find_previous_home_game(&world, add(9, 3, 20, 1305, false)), nullptr);
  EXPECT_EQ(find_previous_home_game(nullptr, game), nullptr);
}

TEST(GameWeather, WindDirectionTexts)
{
  EXPECT_STREQ(get_wind_direction_string(WIND_OUT_TO_LEFT, false)->c_str(), "out to left");
  EXPECT_STREQ(get_wind_direction_string(WIND_IN_FROM_CENTER, true)->c_str(), "In from Center");
  EXPECT_STREQ(get_wind_direction_string(WIND_RIGHT_TO_LEFT, false)->c_str(), "right to left");
  EXPECT_STREQ(get_wind_direction_string(8, false)->c_str(), "");
  EXPECT_STREQ(get_wind_direction_string(-1, true)->c_str(), "");
}

TEST(GameDrawWeather, GameTakesTheParkClimateAndStoresTheDraw)
{
  SCHEDULED_GAME scheduled;
  scheduled.day = 15;
  scheduled.month = 7;
  scheduled.year = 2030;
  scheduled.time = 1305;
  GAME game(&scheduled, GAME_SETTINGS(), nullptr, false);
  PARK park;
  for (int m = 0; m < 12; ++m)
    park.temperature[m] = 80;
  park.wind = 12;
  game.park = &park;
  for (int seed = 1; seed <= 200; ++seed) {
    get_thread_rng()->seed(static_cast<uint32>(seed));
    game.draw_weather();
    EXPECT_GE(game.weather.temperature, 75);
    EXPECT_LE(game.weather.temperature, 85);
    EXPECT_GE(game.weather.weather_kind, SKY_CLEAR);
    EXPECT_EQ(game.weather.roof_closed, 0);
    EXPECT_LE(game.weather.wind_speed, 26);  // 13 + 7 = 20, + 2 cloudy gust, + 4 in the rain
  }
  park.type = PARK_DOME;
  game.draw_weather();
  EXPECT_EQ(game.weather.roof_closed, 1);
  EXPECT_EQ(game.weather.weather_kind, SKY_NONE);
  EXPECT_EQ(game.weather.wind_speed, 0);
  game.park = nullptr;  // the park is not the game's to delete
}
