// Weather during a game: the weather step, delays and their decisions
// (play on, called game, suspension).
#include <memory>
#include <string>

#include "game_delays.h"
#include "game_weather.h"
#include "message.h"
#include "park.h"
#include "random_numbers.h"
#include "test_game_fixture.h"

namespace {

int live_score_calls = 0;
int bullpen_calls = 0;
void count_live_scores(GAME*) { ++live_score_calls; }
void count_bullpen(GAME*, bool change_of_sides)
{
  EXPECT_FALSE(change_of_sides);
  ++bullpen_calls;
}

int count_of(const std::string& text, const std::string& part)
{
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++n;
  return n;
}

class GameDelays : public GameFixture {
 protected:
  LEAGUE* league() { return db.world->get_league(3); }

  // A game in the given inning with the runs per completed inning and the
  // runs of the current one (visitor, home); pitchers at full energy.
  std::unique_ptr<GAME> game_at(int inning, int batting, const int (*completed)[2], int current_visitor,
                                int current_home, int type = GT_REGULAR)
  {
    scheduled.game_type = static_cast<uint16>(type);
    scheduled.innings = static_cast<uint8>(inning);
    int runs[2] = {current_visitor, current_home};
    for (int t = 0; t < 2; ++t)
      for (int i = 0; i < SCHEDULED_GAME_SCORE_INNINGS; ++i)
        scheduled.score[t][i] = 0;
    for (int i = 1; i < inning; ++i)
      for (int t = 0; t < 2; ++t) {
        scheduled.score[t][i] = static_cast<uint8>(completed ? completed[i - 1][t] : 0);
        runs[t] += scheduled.score[t][i];
      }
    scheduled.score[0][inning] = static_cast<uint8>(current_visitor);
    scheduled.score[1][inning] = static_cast<uint8>(current_home);
    scheduled.runs0 = static_cast<uint8>(runs[0]);
    scheduled.runs1 = static_cast<uint8>(runs[1]);
    std::unique_ptr<GAME> game(make_game());
    scheduled.innings = static_cast<uint8>(inning);  // the game starts the count anew
    game->league = league();
    game->batting_team = static_cast<int16>(batting);
    game->fielding_team = static_cast<int16>(1 - batting);
    game->sides[0].defense_by_position[1] = player(1);
    game->sides[1].defense_by_position[1] = player(6);
    game->find_player_state(1)->energy = 100;
    game->find_player_state(6)->energy = 100;
    game->weather.weather_kind = SKY_STORMY;
    game->weather.precipitating = 1;
    game->weather.has_rained = 1;
    game->weather.precipitation = 3;
    game->weather.rain_chance = 50;
    game->weather.temperature = 70;
    return game;
  }
};

TEST(GameDelayTexts, InningOrdinals)
{
  const struct {
    int inning;
    const char* text;
  } cases[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},   {11, "11th"},
               {12, "12th"}, {13, "13th"}, {21, "21st"}, {22, "22nd"}, {111, "111th"}};
  char buffer[16];
  for (const auto& c : cases)
    EXPECT_STREQ(inning_ordinal(c.inning, buffer), c.text);
}

TEST(GameDelayLength, WithinBoundsAndHalvedFromTheNinth)
{
  get_thread_rng()->seed(11);
  int low = 1000, high = 0, high_ninth = 0, low_ninth = 1000;
  for (int i = 0; i < 5000; ++i) {
    const int m = draw_weather_delay_minutes(5);
    low = std::min(low, m);
    high = std::max(high, m);
    const int n = draw_weather_delay_minutes(9);
    low_ninth = std::min(low_ninth, n);
    high_ninth = std::max(high_ninth, n);
  }
  EXPECT_EQ(low, 15);
  EXPECT_LE(high, 140);
  EXPECT_GT(high, 70);  // the long tails happen
  EXPECT_EQ(low_ninth, 15);
  EXPECT_LE(high_ninth, 70);
}

// The decision after a delay of a given length, over seeded runs.
TEST_F(GameDelays, DecisionTable)
{
  const int home_ahead[][2] = {{0, 1}, {0, 1}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
  const int tied[][2] = {{1, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
  const int visitor_ahead_in_fifth[][2] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 0}, {0, 0}, {0, 0}, {0, 0}};
  const int visitor_ahead[][2] = {{2, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
  enum { D = 1, C = 2, S = 4 };  // delay and play on, called, suspended
  struct Case {
    const char* what;
    int inning;
    int batting;
    const int (*completed)[2];
    int now_visitor;
    int now_home;
    int type;
    int minutes;
    bool minor_league;
    int allowed;
    int required;  // every outcome here must occur
  } cases[] = {
      {"short delay, regular season", 6, 0, home_ahead, 0, 0, GT_REGULAR, 29, false, D, D},
      {"short delay, spring training", 6, 0, home_ahead, 0, 0, GT_SPRING, 29, false, D | C, D | C},
      {"medium delay, home ahead", 6, 0, home_ahead, 0, 0, GT_REGULAR, 45, false, D | C, D | C},
      {"long delay, home ahead", 6, 0, home_ahead, 0, 0, GT_REGULAR, 80, false, C, C},
      {"long delay, visitor ahead all along", 7, 0, visitor_ahead, 0, 0, GT_REGULAR, 80, false, C, C},
      {"visitor went ahead in the last completed inning", 6, 0, visitor_ahead_in_fifth, 0, 0, GT_REGULAR, 80, false,
       C, C},
      {"tie after 60-74 minutes", 6, 0, tied, 0, 0, GT_REGULAR, 74, false, D, D},
      {"tie after 75 minutes, top level", 6, 0, tied, 0, 0, GT_REGULAR, 75, false, S, S},
      {"tie after 75 minutes, minor league", 6, 0, tied, 0, 0, GT_REGULAR, 75, true, D, D},
      {"visitor took the lead this inning, top level", 6, 0, tied, 1, 0, GT_REGULAR, 80, false, S, S},
      {"visitor took the lead this inning, minor league", 6, 0, tied, 1, 0, GT_REGULAR, 80, true, D, D},
      {"visitor took the lead this inning, spring", 6, 0, tied, 1, 0, GT_SPRING, 80, false, D, D},
      {"ninth inning waits the delay out", 9, 0, home_ahead, 0, 0, GT_REGULAR, 100, false, D, D},
      {"fifth inning, visitor batting: not official", 5, 0, home_ahead, 0, 0, GT_REGULAR, 80, false, D, D},
      {"fifth inning, home batting ahead: official", 5, 1, home_ahead, 0, 0, GT_REGULAR, 80, false, C, C},
      {"playoff game", 6, 0, home_ahead, 0, 0, GT_PLAYOFF, 80, false, D, D},
  };
  for (const Case& c : cases) {
    league()->parent_league_id = c.minor_league ? 1 : 0;
    int seen = 0;
    get_thread_rng()->seed(7);
    for (int run = 0; run < 200; ++run) {
      std::unique_ptr<GAME> game = game_at(c.inning, c.batting, c.completed, c.now_visitor, c.now_home, c.type);
      const int result = game->run_weather_delay(c.minutes);
      const int outcome = result == WEATHER_GAME_CALLED ? C : result == WEATHER_GAME_SUSPENDED ? S : D;
      seen |= outcome;
      EXPECT_EQ(game->called_game != 0, outcome == C) << c.what;
      EXPECT_EQ(game->postponed != 0, outcome == S) << c.what;
      EXPECT_EQ(game->delay_minutes, c.minutes) << c.what;
    }
    EXPECT_EQ(seen & ~c.allowed, 0) << c.what;
    EXPECT_EQ(seen & c.required, c.required) << c.what;
  }
  league()->parent_league_id = 0;

  // Without the league's rain-outs, or with historical lineups, play goes on.
  for (int variant = 0; variant < 2; ++variant) {
    league()->rainouts = variant == 0 ? 0 : 1;
    league()->use_historical_lineups = variant == 1 ? 1 : 0;
    std::unique_ptr<GAME> game = game_at(6, 0, home_ahead, 0, 0);
    EXPECT_EQ(game->run_weather_delay(80), WEATHER_DELAY) << variant;
  }
}

TEST_F(GameDelays, DelayThatEndsKeepsItsBooks)
{
  GAME_DELAY_HOOKS::update_live_scores = count_live_scores;
  GAME_DELAY_HOOKS::update_bullpen_warmups = count_bullpen;
  live_score_calls = bullpen_calls = 0;
  const int ahead[][2] = {{0, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
  for (int temperature : {33, 34}) {
    get_thread_rng()->seed(3);
    std::unique_ptr<GAME> game = game_at(6, 0, ahead, 0, 0, GT_PLAYOFF);
    game->weather.temperature = static_cast<int8>(temperature);
    game->save_game_log = 1;
    game->elapsed_seconds = 1000;
    game->delay_minutes = 10;
    const int64 delays_before = get_game_delay_counters().delays.load();
    ASSERT_EQ(game->run_weather_delay(25), WEATHER_DELAY);

    const bool snow = temperature < 34;
    const std::string text = game->play_text.c_str();
    EXPECT_EQ(count_of(text, snow ? "still snowing..." : "still raining..."), 5) << text;  // minutes 0, 5, ... 20
    EXPECT_EQ(count_of(text, snow ? "The snow has stopped. The delay lasted 25 minutes..."
                                  : "The rain has stopped. The delay lasted 25 minutes..."),
              1)
        << text;
    EXPECT_STREQ(game->game_notes.c_str(), "Rain delay of 25 minutes in the 6th inning. ");
    EXPECT_EQ(game->delay_minutes, 35);
    EXPECT_EQ(game->elapsed_seconds, 1000 + 25 * 60);
    EXPECT_EQ(game->had_delay, 1);
    EXPECT_EQ(game->after_delay, 1);
    EXPECT_EQ(game->weather.precipitating, 0);
    EXPECT_EQ(game->weather.precipitation, 10);  // 50 x 25 / 100 + 3, kept at 10
    EXPECT_LE(game->weather.rain_chance, 25);
    EXPECT_EQ(get_game_delay_counters().delays.load(), delays_before + 1);
    // 25 minutes in the 6th: both pitchers lose 3-22 % of their energy.
    for (int id : {1, 6}) {
      const int energy = game->find_player_state(id)->energy;
      EXPECT_GE(energy, 78) << id;
      EXPECT_LE(energy, 97) << id;
    }
  }
  EXPECT_EQ(live_score_calls, 50);
  EXPECT_EQ(bullpen_calls, 2);

  // A short delay early in the game does not tire the pitchers.
  std::unique_ptr<GAME> early = game_at(4, 0, ahead, 0, 0);
  early->run_weather_delay(20);
  EXPECT_EQ(early->find_player_state(1)->energy, 100);
  GAME_DELAY_HOOKS::update_live_scores = nullptr;
  GAME_DELAY_HOOKS::update_bullpen_warmups = nullptr;
}

TEST_F(GameDelays, CalledGameEndsTheGame)
{
  const int ahead[][2] = {{0, 2}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
  std::unique_ptr<GAME> game = game_at(7, 0, ahead, 0, 0);
  game->save_game_log = 1;
  ASSERT_FALSE(game->is_game_over());
  ASSERT_EQ(game->run_weather_delay(90), WEATHER_GAME_CALLED);
  EXPECT_TRUE(game->is_game_over());
  EXPECT_STREQ(game->game_notes.c_str(), "The game was called in the 7th inning due to bad weather.");
  EXPECT_NE(std::string(game->play_text.c_str()).find("The umpires have decided to call the game due to bad weather!"),
            std::string::npos);
  ASSERT_GE(game->game_texts.count, 2);
  EXPECT_STREQ(static_cast<RUFT_STRING*>(game->game_texts.get(game->game_texts.count - 2))->c_str(), "SUSPENSION");
}

TEST_F(GameDelays, SuspendedGameKeepsItsState)
{
  const int tied[][2] = {{1, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
  std::unique_ptr<GAME> game = game_at(7, 1, tied, 0, 0);
  game->outs = 1;
  game->runners[0] = player(7);
  game->runners[2] = player(8);
  game->batter = player(9);
  game->pitcher = player(1);
  game->batting_order_slot[1] = 4;
  ASSERT_EQ(game->run_weather_delay(100), WEATHER_GAME_SUSPENDED);

  EXPECT_EQ(game->postponed, 1);
  EXPECT_EQ(game->called_game, 0);
  EXPECT_FALSE(game->is_game_over());
  EXPECT_EQ(game->weather.weather_kind, SKY_CLEAR);
  EXPECT_EQ(game->weather.precipitating, 0);
  EXPECT_STREQ(game->game_notes.c_str(),
               "The game on the original date was suspended in the 7th inning due to bad weather and rescheduled. ");
  const std::string text = game->play_text.c_str();
  EXPECT_NE(text.find("It will be resumed at a later date."), std::string::npos);
  EXPECT_EQ(text.find("The delay lasted"), std::string::npos);
  // The situation is left as it stood.
  EXPECT_EQ(game->get_inning(), 7);
  EXPECT_EQ(game->outs, 1);
  EXPECT_EQ(game->runners[0], player(7));
  EXPECT_EQ(game->runners[1], nullptr);
  EXPECT_EQ(game->runners[2], player(8));
  EXPECT_EQ(game->batter, player(9));
  EXPECT_EQ(game->get_runs(0), 1);
  EXPECT_EQ(game->get_runs(1), 1);
  EXPECT_EQ(game->find_player_state(1)->energy, 100);  // no tiring: play did not resume

  // And it survives the saved form of a game in progress.
  MESSAGE out;
  ASSERT_TRUE(game->write_version(&out, GAME_RECORD_VERSION));
  std::unique_ptr<GAME> back(make_game());
  MESSAGE in;
  in.set_data(out.get_data(), out.get_size(), 0);
  ASSERT_TRUE(back->read_version(&in, GAME_RECORD_VERSION));
  EXPECT_EQ(back->outs, 1);
  EXPECT_EQ(back->runners[0], player(7));
  EXPECT_EQ(back->runners[2], player(8));
  EXPECT_EQ(back->batting_order_slot[1], 4);
  EXPECT_EQ(back->delay_minutes, 100);
  EXPECT_EQ(back->had_delay, 1);
  EXPECT_EQ(back->weather.weather_kind, SKY_CLEAR);
}

TEST_F(GameDelays, NoWeatherEventBeforeTheFourthInning)
{
  get_thread_rng()->seed(5);
  for (int sky : {SKY_CLOUDY, SKY_STORMY}) {
    std::unique_ptr<GAME> game = game_at(3, 0, nullptr, 0, 0);
    game->weather.weather_kind = static_cast<uint8>(sky);
    game->weather.precipitating = 0;
    game->weather.has_rained = 0;
    game->weather.rain_chance = 100;
    for (int pa = 0; pa < 3000; ++pa)
      ASSERT_FALSE(game->weather_step());
    EXPECT_TRUE(game->play_text.is_empty());
    EXPECT_EQ(game->had_delay, 0);
    EXPECT_EQ(game->delay_minutes, 0);
    EXPECT_EQ(game->called_game, 0);
    EXPECT_EQ(game->postponed, 0);
    if (sky == SKY_CLOUDY) {
      EXPECT_EQ(game->weather.precipitating, 1);  // rain began silently
      EXPECT_EQ(game->weather.weather_kind, SKY_STORMY);
    }
  }
}

TEST_F(GameDelays, StepPreconditionsRoofAndPassingStorm)
{
  // Only at 0-0, not in a quick game, not under a closed roof.
  {
    std::unique_ptr<GAME> game = game_at(6, 0, nullptr, 0, 0);
    game->balls = 1;
    game->weather.rain_chance = 100;
    for (int i = 0; i < 200; ++i)
      EXPECT_FALSE(game->weather_step());
    EXPECT_EQ(game->weather.rain_chance, 100);
    EXPECT_TRUE(game->play_text.is_empty());
  }
  // A retractable roof closes in the rain and the weather stops there.
  {
    PARK park;
    park.type = PARK_RETRACTABLE_ROOF;
    std::unique_ptr<GAME> game = game_at(6, 0, nullptr, 0, 0);
    game->park = &park;
    get_thread_rng()->seed(9);
    bool closed = false;
    for (int i = 0; i < 200 && !closed; ++i) {
      EXPECT_FALSE(game->weather_step());
      closed = game->weather.roof_closed != 0;
    }
    ASSERT_TRUE(closed);
    EXPECT_NE(std::string(game->play_text.c_str()).find("The roof is closing due to the rain..."), std::string::npos);
    const int chance = game->weather.rain_chance;
    EXPECT_FALSE(game->weather_step());
    EXPECT_EQ(game->weather.rain_chance, chance);
  }
  // A storm without rain and without chance passes.
  {
    std::unique_ptr<GAME> game = game_at(6, 0, nullptr, 0, 0);
    game->weather.precipitating = 0;
    game->weather.rain_chance = 0;
    game->weather.precipitation = 4;
    EXPECT_FALSE(game->weather_step());
    EXPECT_EQ(game->weather.weather_kind, SKY_CLOUDY);
    EXPECT_EQ(game->weather.precipitation, 3);
    EXPECT_STREQ(game->play_text.c_str(), "The heavy weather looks to be behind us...");
  }
}

// Many seeded games stepped under a stormy sky: the weather stays in range,
// delays stay within their bounds and a decision ends the weather.
TEST_F(GameDelays, SeededStormyGamesKeepTheirInvariants)
{
  int delays = 0, events = 0;
  for (uint32 seed = 1; seed <= 40; ++seed) {
    get_thread_rng()->seed(seed);
    const int ahead[][2] = {{0, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
    std::unique_ptr<GAME> game = game_at(4, 0, ahead, 0, 0);
    game->weather.rain_chance = 80;
    game->weather.precipitating = 0;
    for (int pa = 0; pa < 400; ++pa) {
      scheduled.innings = static_cast<uint8>(4 + pa / 80);  // innings 4-8
      game->half_inning_pa_count = pa % 4;
      const int before = game->delay_minutes;
      const bool event = game->weather_step();
      ASSERT_EQ(event, game->last_weather_event != WEATHER_NO_EVENT);
      ASSERT_LE(game->weather.precipitation, 10);
      const int minutes = game->delay_minutes - before;
      if (game->last_weather_event >= WEATHER_DELAY) {
        ++delays;
        ASSERT_GE(minutes, 15);
        ASSERT_LE(minutes, 140);
        ASSERT_EQ(game->had_delay, 1);
      } else {
        ASSERT_EQ(minutes, 0);
      }
      events += event ? 1 : 0;
      if (game->called_game || game->postponed) {
        ASSERT_TRUE(game->last_weather_event == WEATHER_GAME_CALLED ||
                    game->last_weather_event == WEATHER_GAME_SUSPENDED);
        break;
      }
    }
  }
  EXPECT_GT(delays, 0);
  EXPECT_GT(events, delays);
}

}  // namespace
