// The day's ratings of a plate-appearance drawing.
#include "pa_ratings.h"

#include <algorithm>
#include <cmath>

#include "database.h"
#include "game.h"
#include "game_setup.h"
#include "league.h"
#include "pinch.h"
#include "player_entry.h"
#include "player.h"
#include "player_subrecords.h"
#include "random_numbers.h"
#include "scheduled_game.h"
#include "team.h"
#include "world.h"

namespace {

constexpr int kCardTournamentLevel = 12;
// The day factor's ceiling, a single-precision constant.
constexpr double kPitcherFactorMax = static_cast<double>(1.1f);

int default_morale_score(const PLAYER*)
{
  return 50;
}

int default_injury_effect(const PLAYER*, int)
{
  return 0;
}

int default_adaptability(const PLAYER*)
{
  return 100;
}

void default_coaching_values(const GAME*, const PLAYER*, int* manager, int* staff)
{
  if (manager)
    *manager = 100;
  if (staff)
    *staff = 100;
}

bool default_two_way(const PLAYER* player, int32 team_id)
{
  if (!player)
    return false;
  for (int i = 0; i < player->strategies.count; ++i) {
    const auto* s = static_cast<const PLAYER_STRATEGY_STRUCT*>(player->strategies.get(i));
    if (s && s->team_id == team_id)
      return s->strategy_two_way;
  }
  return false;
}

bool default_real_historical_lineups(const LEAGUE* league)
{
  return league && league->use_historical_lineups != 0;
}

void default_world_options(const GAME* game, bool* use_morale, bool* personality, bool* use_coaches,
                           int* coaching_effect)
{
  const WORLD* world = game && game->database ? game->database->world : nullptr;
  *use_morale = world && world->use_morale != 0;
  *personality = world && world->personality != 0;
  *use_coaches = world && world->use_coaches != 0;
  *coaching_effect = world ? static_cast<int8>(world->coaching_effect) : 0;
}

void default_count(const char*, double) {}

// The usable pitch count when the game's record has none: the pitches of his
// repertoire; without any, a full repertoire (no short-repertoire penalty).
int repertoire_size(const PLAYER* player)
{
  int n = 0;
  for (int code = 1; code <= PITCH_TYPE_COUNT; ++code)
    if (player->ratings.pitches.get_pitch(code) > 0)
      ++n;
  return n > 0 ? n : 4;
}

// Shared rules of both day factors.
double morale_change(int m)
{
  if (m >= 91)
    return m / 2000.0;
  if (m <= 29)
    return -(50 - m) / 1500.0;
  return 0.0;
}

double coaching_change(const PA_RATING_CONTEXT& c, const PA_PLAYER_VALUES& p)
{
  if (!c.use_coaches || p.manager_coaching <= 0)
    return 0.0;
  if (random_int_in_range(1, 10) > c.coaching_effect)
    return 0.0;
  return c.coaching_effect * ((p.manager_coaching + p.staff_coaching - 200) / 200.0) / 25.0;
}

double pitcher_day_factor(const PA_PLAYER_VALUES& p, const PA_RATING_CONTEXT& c)
{
  double f = 1.0;
  if (!c.spring_training && !c.simulated_copy)
    f = 1.0 - p.rust / 100.0;
  if (c.use_morale && !c.simulated_copy)
    f += morale_change(p.morale);
  if (p.throwing_injury > 0)
    f -= 0.1 * p.throwing_injury;
  if (p.role_swapped && !c.card_mode && c.personality && p.adaptability < 150)
    f -= (150 - p.adaptability) / 1500.0;
  if (c.feeding_league)
    f += (6 - 2 * c.pitcher_team_grade) / 100.0;
  f += coaching_change(c, p);
  const int r = p.rest_level;
  if (pa_starter_role(p) && r < 95)
    f -= (95 - r) / 100.0 * 0.25;
  if (c.card_mode && !c.simulated_copy && r < 85) {
    const int32 sum = p.random_2 % 323 + c.league_random % 477 + c.batting_team_random_2 % 200;
    if (sum % 10 == 1)
      f /= 2.0;
  }
  return std::clamp(f, 0.2, kPitcherFactorMax);
}

double batter_day_factor(const PA_PLAYER_VALUES& b, const PA_PLAYER_VALUES& p, const PA_RATING_CONTEXT& c)
{
  double f = 1.0;
  if (!c.simulated_copy && c.matchup_noise) {
    const int32 mix = ((p.random_1 % 1024) * 131 + (b.random_1 % 1024) * 57) % 171;
    f = 1.0 + (mix - 86) / 1000.0;
  }
  const int fatigue = b.fatigue_level;
  if (fatigue < 90 && !c.real_historical_lineups) {
    f -= (90 - fatigue) / 200.0;
    if (fatigue < 50) {
      f -= (50 - fatigue) / 100.0;
      if (c.developer_counters)
        PA_RATING_SERVICES::count("Low Fatigue batter: ", 1.0);
    }
  }
  if (!c.spring_training && !c.simulated_copy)
    f -= b.rust / 100.0;
  if (c.use_morale && !c.simulated_copy)
    f += morale_change(b.morale);
  if (b.hitting_injury > 0)
    f -= 0.15 * b.hitting_injury;
  if (c.feeding_league)
    f += (6 - 2 * c.batter_team_grade) / 100.0;
  f += coaching_change(c, b);
  if (fatigue < 50 && f < 0.1)
    f = 0.1;
  else if (f < 0.2)
    f = 0.2;
  return f;
}

}  // namespace

PA_PLAYER_VALUES (*PA_RATING_SERVICES::player_values)(const GAME*, const PLAYER*) = default_pa_player_values;
int (*PA_RATING_SERVICES::morale_score)(const PLAYER*) = default_morale_score;
int (*PA_RATING_SERVICES::injury_effect)(const PLAYER*, int) = default_injury_effect;
int (*PA_RATING_SERVICES::adaptability)(const PLAYER*) = default_adaptability;
void (*PA_RATING_SERVICES::coaching_values)(const GAME*, const PLAYER*, int*, int*) = default_coaching_values;
bool (*PA_RATING_SERVICES::two_way)(const PLAYER*, int32) = default_two_way;
bool (*PA_RATING_SERVICES::real_historical_lineups)(const LEAGUE*) = default_real_historical_lineups;
void (*PA_RATING_SERVICES::world_options)(const GAME*, bool*, bool*, bool*, int*) = default_world_options;
void (*PA_RATING_SERVICES::count)(const char*, double) = default_count;

double pa_round(double x)
{
  return x < 0 ? -std::floor(-x + 0.5) : std::floor(x + 0.5);
}

int pa_scaled_rating(int rating, double factor, int lo, int hi)
{
  const double v = pa_round(rating * factor);
  if (v == 0.0)
    return std::max(1, lo);
  return static_cast<int>(std::clamp(v, static_cast<double>(lo), static_cast<double>(hi)));
}

uint8 pa_changed_rating(int rating, double k)
{
  const double d = std::clamp(pa_round(k * rating), -32768.0, 32767.0);
  const int delta = static_cast<int16>(d);
  return static_cast<uint8>(std::clamp(rating + delta, 1, 250));
}

int get_team_grade(int32 first, int32 second)
{
  const int64 m = ((static_cast<int64>(second) % 256) + 256) % 256;
  int64 u = (static_cast<int64>(first) - 127 * m) % 256;
  if (u < 0)
    u += 256;
  return 1 + static_cast<int>(std::floor(4.0 * static_cast<double>(u) / 256.0 + 0.5));
}

PA_RATINGS_OUT compute_pa_ratings(const PLAYER_RATINGS& batter, const PA_PLAYER_VALUES& bv,
                                  const PLAYER_RATINGS& pitcher, const PA_PLAYER_VALUES& pv,
                                  const PA_RATING_CONTEXT& c)
{
  PA_RATINGS_OUT out;
  BATTING_RATINGS& b = out.batter;
  PITCHING_RATINGS& p = out.pitcher;
  const bool starter = pa_starter_role(pv);

  // 1. The sets of the matchup.
  if (c.feeding_league) {
    b = batter.batting_talent;
    p = pitcher.pitching_talent;
    // A relief stuff of 0 was never computed: the set's stuff stays.
    if (!starter && c.inning >= 5 && pv.relief_stuff > 0)
      p.stuff = static_cast<int16>(std::min(pv.relief_stuff, 550));
  } else {
    b = pv.throws == 2 ? batter.batting_vsl : batter.batting_vsr;
    p = c.batter_bats_left ? pitcher.pitching_vsl : pitcher.pitching_vsr;
    if (!starter && pv.relief_stuff != 0 && bv.times_faced_pitcher == 0) {
      const int overall = pitcher.pitching.stuff;
      const double ratio = overall < 1 ? 1.0 : static_cast<double>(pv.relief_stuff) / overall;
      p.stuff = static_cast<int16>(std::min(550.0, pa_round(p.stuff * ratio)));
    }
  }

  // 2. Card mode.
  bool pitcher_fixed = false;
  if (c.card_mode) {
    b.hp = 5;
    p.hp = 5;
    if (pv.temporary && !bv.temporary && c.card_tournament) {
      p.stuff = 1;
      p.control = 1;
      p.movement = 1;
      pitcher_fixed = true;
    }
  }

  if (!pitcher_fixed) {
    // 3. The pitcher's day.
    const double f = pitcher_day_factor(pv, c);
    out.pitcher_factor = f;
    if (f != 1.0) {
      p.stuff = static_cast<int16>(pa_scaled_rating(p.stuff, f, 1, 550));
      p.control = pa_changed_rating(p.control, f - 1.0);
      p.movement = pa_changed_rating(p.movement, (f + 1.0) / 2.0 - 1.0);
    }
    // 4. A short repertoire.
    if (starter && pv.usable_pitches <= 3 && !c.real_historical_lineups) {
      const double j = 0.6 + 0.1 * std::max(0, pv.usable_pitches);
      p.stuff = static_cast<int16>(pa_scaled_rating(p.stuff, j, 1, 550));
      p.movement = pa_changed_rating(p.movement, j - 1.0);
    }
    // 5. A position player on the mound in a blowout.
    const int d = c.run_deficit;
    if (d > 10 && pv.position != 1 && !pv.two_way) {
      const int floor_value = 2 * d + 50;
      p.stuff = static_cast<int16>(std::max<int>(p.stuff, std::min(floor_value, 550)));
      p.movement = static_cast<uint8>(std::max<int>(p.movement, std::min(floor_value, 250)));
    }
  }

  // 6. Card mode: a temporary batter.
  if (c.card_mode && bv.temporary && !pv.temporary && c.card_tournament) {
    b.eye = 1;
    b.strikeouts = 1;
    b.contact = 1;
    b.power = 1;
    return out;
  }

  // 7. The batter's day.
  const double f = batter_day_factor(bv, pv, c);
  out.batter_factor = f;
  if (f != 1.0) {
    b.strikeouts = pa_changed_rating(b.strikeouts, f - 1.0);
    b.gap = pa_changed_rating(b.gap, f - 1.0);
    b.power = static_cast<int16>(pa_scaled_rating(b.power, f, 1, 550));
    const double g = (c.card_tournament && bv.fatigue_level < 50 && f < 1.0) ? 0.75 * (f - 1.0) : 0.5 * (f - 1.0);
    b.eye = pa_changed_rating(b.eye, g);
    // A BABIP rating of 0 is "derived from contact" and stays so.
    if (b.babip != 0)
      b.babip = pa_changed_rating(b.babip, g);
  }
  return out;
}

PA_PLAYER_VALUES default_pa_player_values(const GAME* game, const PLAYER* player)
{
  PA_PLAYER_VALUES v;
  if (!player)
    return v;
  v.rust = player->rust;
  v.morale = std::clamp(PA_RATING_SERVICES::morale_score(player), 1, 100);
  v.hitting_injury = std::clamp(PA_RATING_SERVICES::injury_effect(player, 0), 0, 3);
  v.running_injury = std::clamp(PA_RATING_SERVICES::injury_effect(player, 1), 0, 3);
  v.throwing_injury = std::clamp(PA_RATING_SERVICES::injury_effect(player, 2), 0, 3);
  v.adaptability = PA_RATING_SERVICES::adaptability(player);
  PA_RATING_SERVICES::coaching_values(game, player, &v.manager_coaching, &v.staff_coaching);
  v.position = player->position;
  v.bats = player->bats;
  v.throws = player->throws;
  v.random_1 = player->random_numbers[0];
  v.random_2 = player->random_numbers[1];
  v.temporary = player->is_temporary != 0;
  v.has_historical_id = !player->historical_id.is_empty();
  v.usable_pitches = repertoire_size(player);
  if (!game)
    return v;
  if (const GAME_PLAYER_STATE* state = game->find_player_state(player)) {
    v.relief_stuff = state->game_values_b[0];
    if (state->game_values_b[2] > 0)
      v.usable_pitches = state->game_values_b[2];
    v.rest_level = state->condition_now;
    v.fatigue_level = state->condition_now;
    v.game_position = state->game_position;
    v.pitches_thrown = state->pitch_count < NO_PITCH_COUNT ? state->pitch_count : 0;
    v.pitch_limit = state->energy;
    v.started = state->started_game != 0;
    v.role_swapped = state->starter_like != 0;
    v.warmed_up = state->game_flags[GAME_FLAG_WARMED_UP] != 0;
    v.two_way = PA_RATING_SERVICES::two_way(player, state->game_team_id);
  } else {
    v.two_way = PA_RATING_SERVICES::two_way(player, player->team_id);
  }
  if (const GAME::SUB_PLAYER_MARKS* marks = const_cast<GAME*>(game)->get_sub_marks(player, false))
    v.times_faced_pitcher = marks->times_faced_pitcher;
  return v;
}

PA_RATING_CONTEXT make_pa_rating_context(const GAME* game)
{
  PA_RATING_CONTEXT c;
  if (!game)
    return c;
  const LEAGUE* league = game->league;
  c.card_mode = GAME_SETUP_SERVICES::card_mode();
  if (league) {
    c.feeding_league = league->feeding_league_id != 0;
    c.card_tournament = c.card_mode && league->league_level == kCardTournamentLevel;
    c.real_historical_lineups = PA_RATING_SERVICES::real_historical_lineups(league);
    c.matchup_noise = !(league->historical_league && league->historical_year <= 2022);
    c.league_random = PINCH_SERVICES::league_random_number(league);
  }
  PA_RATING_SERVICES::world_options(game, &c.use_morale, &c.personality, &c.use_coaches, &c.coaching_effect);
  c.spring_training = game->scheduled_game && game->scheduled_game->game_type == GT_SPRING;
  c.simulated_copy = game->simulated_copy != 0;
  c.batter_bats_left = game->batter_bats_left != 0;
  c.inning = game->get_inning();
  const int bat = game->batting_team == 1 ? 1 : 0;
  const TEAM* batting = game->teams[bat];
  const TEAM* fielding = game->teams[1 - bat];
  if (batting) {
    c.batting_team_random_2 = batting->random_value_2;
    c.batter_team_grade = get_team_grade(batting->random_value_1, batting->random_value_2);
  }
  if (fielding)
    c.pitcher_team_grade = get_team_grade(fielding->random_value_1, fielding->random_value_2);
  c.run_deficit = game->get_runs(bat) - game->get_runs(1 - bat);
  c.developer_counters = GAME_SETUP_SERVICES::developer_tools();
  return c;
}

void GAME::prepare_pa_ratings()
{
  if (!batter || !pitcher)
    return;
  const PA_PLAYER_VALUES bv = PA_RATING_SERVICES::player_values(this, batter);
  const PA_PLAYER_VALUES pv = PA_RATING_SERVICES::player_values(this, pitcher);
  const PA_RATINGS_OUT out = compute_pa_ratings(batter->ratings, bv, pitcher->ratings, pv, make_pa_rating_context(this));
  pa_batter_ratings = out.batter;
  pa_pitcher_ratings = out.pitcher;
}
