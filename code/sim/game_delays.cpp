#include "game_delays.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game.h"
#include "game_lineups.h"
#include "game_weather.h"
#include "league.h"
#include "park.h"
#include "random_numbers.h"
#include "scheduled_game.h"
#include "translation.h"

void (*GAME_DELAY_HOOKS::add_play_text)(GAME*, const char*, int) = nullptr;
void (*GAME_DELAY_HOOKS::add_log_text)(GAME*, const char*, int) = nullptr;
void (*GAME_DELAY_HOOKS::update_live_scores)(GAME*) = nullptr;
void (*GAME_DELAY_HOOKS::update_bullpen_warmups)(GAME*, bool) = nullptr;
bool (*GAME_DELAY_HOOKS::may_decide_game)(const GAME*) = nullptr;

GAME_DELAY_COUNTERS& get_game_delay_counters()
{
  static GAME_DELAY_COUNTERS counters;
  return counters;
}

const char* inning_ordinal(int inning, char buffer[16])
{
  const int tens = inning % 100;
  const char* ending = "th";
  if (tens < 11 || tens > 13) {
    if (inning % 10 == 1)
      ending = "st";
    else if (inning % 10 == 2)
      ending = "nd";
    else if (inning % 10 == 3)
      ending = "rd";
  }
  std::snprintf(buffer, 16, "%d%s", inning, ending);
  return buffer;
}

namespace {

int draw(int low, int high) { return random_int_in_range(low, high); }
bool half_the_time() { return draw(0, 99) < 50; }

// The translated text with each placeholder token ("%i", "%n", "%m") replaced.
RUFT_STRING fill_text(const char* text, const char* token_a, const char* value_a, const char* token_b = nullptr,
                      const char* value_b = nullptr)
{
  const RUFT_STRING once = lineup::fill_token(translate(1, text), token_a, value_a);
  return token_b ? lineup::fill_token(once.c_str(), token_b, value_b) : once;
}

void play_line(GAME* game, const char* text, bool translated_here = true)
{
  const char* line = translated_here ? translate(1, text) : text;
  if (GAME_DELAY_HOOKS::add_play_text) {
    GAME_DELAY_HOOKS::add_play_text(game, line, 0);
    return;
  }
  if (!game->play_text.is_empty())
    game->play_text.append("\n");
  game->play_text.append(line);
}

// A heading (kind 2) and its note (kind 3) in the game log.
void log_note(GAME* game, const char* heading, const char* note)
{
  if (!game->save_game_log)
    return;
  if (GAME_DELAY_HOOKS::add_log_text) {
    GAME_DELAY_HOOKS::add_log_text(game, heading, 2);
    GAME_DELAY_HOOKS::add_log_text(game, note, 3);
    return;
  }
  game->add_game_text(heading);
  game->add_game_text(note);
}

// The pitcher now on the mound for a side.
PLAYER* current_pitcher_of(const GAME* game, int team)
{
  const PTRARRAY& used = game->pitchers_used[team];
  if (used.count > 0)
    return static_cast<PLAYER*>(used.get(used.count - 1));
  const GAME_SIDE* side = game->get_side(team);
  return side ? side->defense_by_position[1] : nullptr;
}

// Home runs minus visitors' runs over the innings before the current one.
int completed_innings_difference(const GAME* game)
{
  const SCHEDULED_GAME* scheduled = game->scheduled_game;
  if (!scheduled)
    return 0;
  // Inning i is kept at score[t][i]; entry 0 is unused.
  const int last = std::min(game->get_inning() - 1, SCHEDULED_GAME_SCORE_INNINGS - 1);
  int difference = 0;
  for (int i = 1; i <= last; ++i)
    difference += scheduled->score[1][i] - scheduled->score[0][i];
  return difference;
}

bool is_top_level(const LEAGUE* league)
{
  return league && league->parent_league_id == 0 && league->feeding_league_id == 0;
}

}  // namespace

int draw_weather_delay_minutes(int inning)
{
  int m = draw(1, 55) + 15;
  if (random_chance(10, 1, 100))
    m += draw(1, 20);
  if (random_chance(10, 1, 100))
    m += draw(1, 50);
  if (half_the_time())
    m /= 2;
  if (inning >= 9)
    m /= 2;
  return std::max(m, 15);
}

bool GAME::is_official_game() const
{
  const int inning = get_inning();
  return inning >= 6 || (inning == 5 && batting_team == 1 && get_score_difference(1) > 0);
}

bool GAME::may_call_or_suspend() const
{
  const int type = scheduled_game ? static_cast<int>(scheduled_game->game_type) : static_cast<int>(GT_REGULAR);
  if (!is_official_game() || get_inning() >= 9 || (type != GT_REGULAR && type != GT_SPRING))
    return false;
  if (!league || league->use_historical_lineups || !league->rainouts)
    return false;
  return !GAME_DELAY_HOOKS::may_decide_game || GAME_DELAY_HOOKS::may_decide_game(this);
}

int GAME::run_weather_delay(int minutes)
{
  const bool snow = weather.temperature < 34;
  const int inning = get_inning();
  const int m = std::max(minutes, 1);
  int intensity = weather.rain_chance * m / 100 + weather.precipitation;
  weather.precipitation = static_cast<uint8>(std::clamp(intensity, 1, 10));
  had_delay = 1;
  get_game_delay_counters().delays++;

  for (int minute = 0; minute < m; ++minute) {
    if (minute % 5 == 0)
      play_line(this, snow ? "still snowing..." : "still raining...");
    ++delay_minutes;
    elapsed_seconds += 60;
    if (GAME_DELAY_HOOKS::update_live_scores)
      GAME_DELAY_HOOKS::update_live_scores(this);
  }

  char ordinal[16];
  inning_ordinal(inning, ordinal);
  const bool spring = scheduled_game && scheduled_game->game_type == GT_SPRING;
  bool test = false;
  if (may_call_or_suspend()) {
    if (m < 60 && draw(1, 10) == 1)
      test = false;
    else if (spring)
      test = true;
    else if (is_tied())
      test = m > 74;
    else if (m <= 29)
      test = false;
    else if (m < 60)
      test = draw(1, 200) <= m;
    else
      test = true;
  }
  if (test) {
    const int s = completed_innings_difference(this);
    const bool visitor_leads = get_score_difference(0) > 0;
    if (!is_tied() && !(s >= 0 && visitor_leads)) {
      called_game = 1;
      play_line(this, "The umpires have decided to call the game due to bad weather!");
      const RUFT_STRING note = fill_text("The game was called in the %i inning due to bad weather.", "%i", ordinal);
      game_notes.append(note);
      log_note(this, translate(1, "SUSPENSION"), note.c_str());
      get_game_delay_counters().called_games++;
      return WEATHER_GAME_CALLED;
    }
    if (!spring && is_top_level(league)) {
      postponed = 1;
      play_line(this, "The umpires have decided to suspend the game due to bad weather!");
      play_line(this, "It will be resumed at a later date.");
      const RUFT_STRING note = fill_text(
          "The game on the original date was suspended in the %i inning due to bad weather and rescheduled. ", "%i",
          ordinal);
      game_notes.append(note);
      weather.weather_kind = SKY_CLEAR;
      weather.precipitating = 0;
      get_game_delay_counters().suspended_games++;
      return WEATHER_GAME_SUSPENDED;
    }
  }

  // The delay ends and play goes on.
  char minutes_text[16];
  std::snprintf(minutes_text, sizeof minutes_text, "%d", m);
  const RUFT_STRING line = fill_text(snow ? "The snow has stopped. The delay lasted %n minutes..."
                                          : "The rain has stopped. The delay lasted %n minutes...",
                                     "%n", minutes_text);
  play_line(this, line.c_str(), false);
  const RUFT_STRING note = fill_text("Rain delay of %m minutes in the %i inning. ", "%m", minutes_text, "%i", ordinal);
  game_notes.append(note);
  log_note(this, translate(1, "DELAY"), note.c_str());

  int k = m;
  if ((m >= 21 && inning >= 5) || m > 60) {
    k = draw(1, 20) + (m < 120 ? m / 2 - 10 : 50);
    for (int team = 0; team < 2; ++team)
      if (GAME_PLAYER_STATE* state = find_player_state(current_pitcher_of(this, team))) {
        const long loss = std::lround(state->energy * k / 100.0);
        state->energy = static_cast<int16>(state->energy - loss);
      }
  }
  weather.precipitating = 0;
  after_delay = 1;
  if (draw(1, 200) < k)
    weather.rain_chance = 0;
  else
    weather.rain_chance = static_cast<int8>(weather.rain_chance / 2);
  if (GAME_DELAY_HOOKS::update_bullpen_warmups)
    GAME_DELAY_HOOKS::update_bullpen_warmups(this, false);
  return WEATHER_DELAY;
}

bool GAME::weather_step()
{
  last_weather_event = WEATHER_NO_EVENT;
  if (balls != 0 || strikes != 0 || quick_sim || weather.roof_closed || is_game_over())
    return false;
  const int inning = get_inning();
  const bool snow = weather.temperature < 34;

  // The sky and the rain drift.
  if (weather.weather_kind == SKY_CLOUDY) {
    if (!weather.precipitating && draw(1, 1000) <= weather.rain_chance) {
      weather.precipitating = 1;
      weather.has_rained = 1;
    }
    if (weather.precipitating && draw(1, 1000) <= 2 * weather.rain_chance)
      weather.weather_kind = SKY_STORMY;
  }
  if (weather.precipitating) {
    if (weather.precipitation < 10 && random_int_1_to_n(weather.weather_kind * 100) <= weather.rain_chance)
      ++weather.precipitation;
  } else if (weather.has_rained && weather.rain_chance > 0 && random_int_1_to_n(weather.weather_kind * 100) <= weather.precipitation) {
    --weather.rain_chance;
  }
  if (weather.precipitating && weather.precipitation > 0 && draw(1, 100) <= weather.precipitation && weather.rain_chance > -127)
    --weather.rain_chance;

  // Events happen only under a stormy sky from the 4th inning on.
  const bool runners_on = count_runners() > 0;
  if (weather.weather_kind != SKY_STORMY || inning < 4 || (outs == 2 && runners_on) || scoring_runners.count > 0)
    return false;
  if (had_delay && !half_the_time())
    return false;

  if (weather.has_rained && !weather.precipitating &&
      (weather.rain_chance == 0 || random_int_1_to_n(weather.rain_chance + 100) <= inning + 5)) {
    weather.weather_kind = SKY_CLOUDY;
    if (weather.precipitation > 0)
      --weather.precipitation;
    weather.rain_chance = 0;
    play_line(this, "The heavy weather looks to be behind us...");
    return false;
  }
  if (park && park->type == PARK_RETRACTABLE_ROOF && weather.precipitating) {
    weather.roof_closed = 1;
    play_line(this, "The roof is closing due to the rain...");
    return false;
  }
  if (!weather.precipitating && weather.precipitation > 0 && draw(1, 1000) < 100 - weather.rain_chance)
    --weather.precipitation;
  if (!had_delay && weather.rain_chance > 0 && !weather.precipitating && draw(1, 500) == 1)
    ++weather.rain_chance;

  if (!weather.precipitating) {
    if (draw(1, 1000) < weather.rain_chance && (!had_delay || draw(1, 50) <= inning)) {
      weather.precipitating = 1;
      weather.has_rained = 1;
      weather.precipitation = static_cast<uint8>(std::min(weather.precipitation + 1, 10));
      play_line(this, snow ? "Snow is beginning to fall..." : "Rain is beginning to fall...");
      last_weather_event = WEATHER_RAIN_STARTED;
      return true;
    }
    return false;
  }
  if (draw(1, 100) <= weather.precipitation) {
    weather.precipitating = 0;
    if (weather.rain_chance > 1 && half_the_time())
      weather.rain_chance = 1;
    play_line(this, snow ? "The snow has stopped..." : "The rain has stopped...");
    last_weather_event = WEATHER_RAIN_STOPPED;
    return true;
  }

  // A delay: on the first batter of a half-inning with chance 1 in
  // (20 - intensity), otherwise 1 in 100 or more often in heavy rain.
  bool delay;
  if (half_inning_pa_count == 0)
    delay = draw(1, std::max(20 - weather.precipitation, 1)) == 1;
  else
    delay = draw(1, 100) == 1 || (weather.precipitation > 4 && draw(1, 40) < weather.precipitation);
  if (!delay)
    return false;
  play_line(this, snow ? "It's snowing heavily now..." : "The rain has become pretty heavy...");
  play_line(this, snow ? "and the umpires are calling a snow delay..." : "and the umpires are calling a rain delay...");
  last_weather_event = run_weather_delay(draw_weather_delay_minutes(inning));
  return true;
}
