// The fielder of a ball in play, the difficulty band of his play, and the
// outfielder who retrieves a ball through the infield.
#include "fielder_choice.h"

#include <algorithm>
#include <cmath>

#include "batted_ball.h"
#include "continue_pitch.h"
#include "field_locations.h"
#include "fielder_choice_internal.h"
#include "game_setup.h"
#include "game_steps.h"
#include "league.h"
#include "msgbox.h"
#include "pa_ratings.h"
#include "pa_result.h"
#include "play_common.h"
#include "player.h"
#include "process_play.h"
#include "random_numbers.h"
#include "translation.h"

void (*FIELDER_CHOICE_SERVICES::player_values)(const GAME*, const PLAYER*, FIELDING_PLAYER_VALUES*) = nullptr;
int (*FIELDER_CHOICE_SERVICES::position_rating)(const GAME*, int, bool) = nullptr;
int (*FIELDER_CHOICE_SERVICES::wall_height)(const GAME*, int) = nullptr;
bool (*FIELDER_CHOICE_SERVICES::card_mode)() = nullptr;
bool (*FIELDER_CHOICE_SERVICES::developer_tools)() = nullptr;
void (*FIELDER_CHOICE_SERVICES::developer_tally)(const char*, int, int, int) = nullptr;
void (*FIELDER_CHOICE_SERVICES::report_error)(const char*) = nullptr;
bool (*FIELDER_CHOICE_SERVICES::parallel_job_running)() = nullptr;
void (*FIELDER_CHOICE_SERVICES::range_play_balance)(GAME*, int, int) = nullptr;
double (*FIELDER_CHOICE_SERVICES::position_spread)(const LEAGUE*, int) = nullptr;

// ---- Shared helpers (fielder_choice_internal.h).

namespace fielder_choice_detail {

int engine_percent(const char* key) { return play_engine_percent(key); }

bool card_mode_on() { return play_card_mode(FIELDER_CHOICE_SERVICES::card_mode); }

bool developer_tools_on() { return play_developer_tools(FIELDER_CHOICE_SERVICES::developer_tools); }

void tally(const char* name, int a, int b, int c)
{
  if (FIELDER_CHOICE_SERVICES::developer_tally && developer_tools_on())
    FIELDER_CHOICE_SERVICES::developer_tally(name, a, b, c);
}

// An extra-base hit for a ball that falls in or gets past a fielder along
// the line: one in home_run_odds a home run for a fast batter, else a
// triple when U(1..1500) is below his speed, else a double.
int extra_base_result(int speed, int fast_from, int home_run_odds)
{
  if (speed >= fast_from && random_int_1_to_n(home_run_odds) == 1)
    return PA_HOME_RUN;
  return random_int_1_to_n(1500) < speed ? PA_TRIPLE : PA_DOUBLE;
}

int clamp_band(int band)
{
  if (band < 0)
    return 0;
  return band > 4 ? 5 : band;
}

}  // namespace fielder_choice_detail

using namespace fielder_choice_detail;

// ---- Player values.

FIELDING_PLAYER_VALUES get_fielding_player_values(const GAME* game, const PLAYER* player)
{
  return play_player_values(FIELDER_CHOICE_SERVICES::player_values, game, player, [&](FIELDING_PLAYER_VALUES& v) {
    const CONTINUE_PITCH_PLAYER c = get_continue_pitch_player(game, player);
    v.speed = c.speed;
    v.baserunning = c.baserunning;
    v.power = c.power;
    v.infield_arm = player->ratings.fielding.infield_arm;
    const GAME_PLAYER_STATE* state = game ? game->find_player_state(player) : nullptr;
    v.fatigue = state ? state->condition_now : 100;
    v.running_injury =
        PA_RATING_SERVICES::injury_effect ? std::clamp(PA_RATING_SERVICES::injury_effect(player, 1), 0, 3) : 0;
    v.card_player = player->has_card != 0;
  });
}

int fielding_position_rating(const GAME* game, int position, bool with_experience)
{
  if (!game || position < 1 || position > 9)
    return 0;
  if (FIELDER_CHOICE_SERVICES::position_rating)
    return FIELDER_CHOICE_SERVICES::position_rating(game, position, with_experience);
  PLAYER* player = game->get_fielder(position);
  if (!player)
    return 0;
  if (!with_experience && CONTINUE_PITCH_HOOKS::natural_position_rating)
    return CONTINUE_PITCH_HOOKS::natural_position_rating(game, player, position);
  // The set-up stores the rating with experience and, apart, without it.
  const GAME_PLAYER_STATE* state = game->find_player_state(player);
  if (!state)
    return 0;
  return with_experience ? state->position_ratings[position] : state->game_values_a[position];
}

// ---- Small tests.

bool is_covering_base(const GAME* game, int position, int kind)
{
  if (!game)
    return false;
  if (kind == COVER_SECOND_BASE)
    return second_base_cover(game, true, game->batter_bats_left ? 5 : 1) == position;
  if (kind != COVER_THIRD_BASE)
    return false;
  auto at_third = [](int32 zone) {
    return zone == 28 || zone == 29 || zone == 31 || zone == 32 || zone == 36 || zone == 38 || zone == 43;
  };
  if (at_third(alignment_spot(game, 5).zone))
    return position == 5;
  if (at_third(alignment_spot(game, 6).zone))
    return position == 6;
  return false;
}

int default_fielder_for_location(int32 location)
{
  if (location < 0)
    return 0;
  if (location <= 3 || location == LOCATION_PITCHER)
    return 1;
  if (location <= 11 || location == LOCATION_PLATE)
    return 2;
  if (location <= 21)
    return 3;
  if (location <= 27)
    return 4;
  if (location <= 37)
    return 5;
  if (location <= 43)
    return 6;
  if (location <= 56)
    return 7;
  if (location <= 68)
    return 8;
  if (location <= 77)
    return 9;
  return 0;
}

namespace {

// The runner on first (or second) goes on the pitch and the fielder covers
// second (or third): the play is a step harder.
bool covering_a_running_base(const GAME* game, int position)
{
  if (game->runners[0] && game->runner_going[0] && is_covering_base(game, position, COVER_SECOND_BASE))
    return true;
  return game->runners[1] && game->runner_going[1] && is_covering_base(game, position, COVER_THIRD_BASE);
}

bool is_infielder(int position) { return position >= 3 && position <= 6; }

// Depth of a fielder for air balls: infielders 0; outfielders 4 very deep,
// 3 back, 1 in, 2 normal.
int air_ball_depth(GAME* game, int position)
{
  if (position < 7)
    return 0;
  if (is_playing_very_deep(game, position))
    return 4;
  if (is_playing_back(game, position))
    return 3;
  if (is_playing_in(game, position))
    return 1;
  return 2;
}

// The runners' situation of a two-base pop-up: first and second empty, or
// two outs.
bool pop_up_double_situation(const GAME* game)
{
  return (!game->runners[0] && !game->runners[1]) || game->outs == 2;
}

void pop_up(GAME* game, int* band, double* distance)
{
  const int32 location = game->ball_location;
  if (location == 0 || location == 2 || location == LOCATION_PITCHER) {
    if (random_int_1_to_n(6) == 1) {
      game->fielder = 1;
      *band = 1;
      return;
    }
  } else if ((location >= 8 && location <= 11) || location == LOCATION_PLATE) {
    game->fielder = 2;
    *band = 1;
    return;
  }
  game->fielder = nearest_fielder(game, distance, false);
  const double dist = *distance;
  *band = 0;
  if (is_foul_location(location)) {
    game->pa_result = PA_FLY_OUT;
  } else if (dist < 5 && game->pa_result >= PA_SINGLE) {
    game->pa_result = PA_FLY_OUT;
    tally("popup_hit_to_out", game->fielder, 0, 0);
  } else if (dist > 25 && game->pa_result == PA_FLY_OUT) {
    const int f = game->fielder;
    const double range_modifier = game->league && f >= 0 && f < 10 ? game->league->position_range_modifiers[f] : 1.0;
    const int rating = round_half_away(fielding_position_rating(game, f, true) * range_modifier);
    const int t = std::max(1, round_half_away((100 - engine_percent("GAME_DEFENSE_INFLUENCE")) / 100.0 * 1000 + 1000));
    const int v = round_half_away(std::trunc(rating + 25 - dist) * 1.1);
    if (random_int_1_to_n(t) < static_cast<int>(std::trunc((200 - v) / 10.0))) {
      const FIELDING_PLAYER_VALUES b = get_fielding_player_values(game, game->batter);
      game->pa_result = PA_SINGLE;
      if (dist > 30 && b.speed > 120 && b.baserunning > 150 && pop_up_double_situation(game))
        game->pa_result = PA_DOUBLE;
      tally("popup_out_to_hit", f, game->pa_result, 0);
    }
  }
  if (dist > 25)
    ++*band;
}

// Line drives and fly balls. Returns true when step 6 (the result changes)
// follows; *shallow gets the outfielder's shallow flag.
bool air_ball(GAME* game, int* band, double* distance, bool* shallow)
{
  *shallow = false;
  int f = nearest_fielder(game, distance, true);
  if (f == 9 && game->ball_sector <= 2)
    f = 7;
  else if (f == 7 && game->ball_sector >= 4)
    f = 9;
  game->fielder = f;
  if (game->pa_result == PA_HOME_RUN) {
    *band = 5;
    return false;
  }
  if (f == 1 || f == 2) {
    game->play_difficulty = *band;
    rate_infield_play(game, *distance);
    *band = game->play_difficulty;
    return false;
  }

  const bool line_drive = game->batted_ball_type == BATTED_LINE_DRIVE;
  const int m = air_ball_depth(game, f);
  const int c = game->flight_class;
  double d = *distance;
  if (m == c)
    d *= 0.75;
  else if (m == c + 1)
    d *= 0.9;
  else if (m < c)
    d *= 1.5;
  if (game->ball_sector == 0 || game->ball_sector == 6)
    d *= 1.25;
  if (d > 10)
    d += (d - 10) * 0.25;

  double w;
  if (line_drive) {
    w = c == 0 ? 1.5 : c / 2.5 + 2;
  } else {
    w = 5.5 + c - game->exit_velocity / 50;
    if (game->pa_result == PA_FLY_OUT || game->pa_result == PA_SINGLE)
      w += 1;
  }
  if (game->ball_speed_class == BALL_SOFT)
    w *= 1.25;
  else if (game->ball_speed_class == BALL_HARD)
    w /= 1.1;

  const double F = (d - 3) / w;
  int b;
  if (F > 11)
    b = 5;
  else if (F > 9)
    b = 4;
  else if (F > 7)
    b = 3;
  else if (F > 5)
    b = 2;
  else if (F > 4)
    b = 1;
  else if (F > 1)
    b = 0;
  else
    b = -1;
  const bool reachable = b <= 2;
  const bool far = F > 4;

  if (line_drive) {
    if (is_infielder(f)) {
      if (covering_a_running_base(game, f))
        ++b;
    } else if (f >= 7 && (m == c || (std::abs(c - m) <= 1 && game->ball_speed_class <= BALL_MEDIUM))) {
      --b;
    }
  } else {
    if (game->pa_result == PA_DOUBLE && reachable && c > 3)
      ++b;
    if (game->pa_result == PA_FLY_OUT && far && game->ball_speed_class <= BALL_MEDIUM) {
      --b;
      if (w > 5.5)
        --b;
    }
  }
  if (game->pa_result > PA_SINGLE)
    b += game->pa_result - PA_SINGLE;

  if (is_infielder(f) && location_column(game->ball_location) > 0) {
    // A ball caught or dropped in foul territory keeps its result: the
    // infield grading may only change its band there.
    const int32 pa = game->pa_result;
    const uint8 candidate = game->infield_hit_candidate;
    game->play_difficulty = std::clamp(b, 0, 4);
    rate_infield_play(game, *distance);
    if (is_foul_location(game->ball_location)) {
      game->pa_result = pa;
      game->infield_hit_candidate = candidate;
    }
    *band = game->play_difficulty;
    return true;
  }
  if (is_infielder(f) && c >= 3) {
    b = 5;
  } else if (is_playing_in(game, f)) {
    if (!line_drive || c >= 1)
      ++b;
  } else if (is_playing_very_deep(game, f)) {
    if (line_drive || c <= 1)
      --b;
  } else if (is_playing_back(game, f)) {
    if (c <= 1)
      --b;
  } else if (c >= 2 || (c == 1 && line_drive)) {
    ++b;
  }

  if (f >= 7) {
    if (is_playing_in(game, f))
      *shallow = false;
    else if (is_playing_very_deep(game, f))
      *shallow = c > 2;
    else if (is_playing_back(game, f))
      *shallow = c == 2 || c == 3 || game->pa_result == PA_TRIPLE || game->pa_result == PA_HOME_RUN;
  }
  *band = b;
  return true;
}

// The result changes of a line drive or fly ball after its band is known.
void air_ball_result(GAME* game, int* band, bool shallow)
{
  const bool routine = *band < 0;
  const bool out_of_reach = *band > 4;
  *band = clamp_band(*band);
  const int pa = game->pa_result;
  if (is_foul_location(game->ball_location)) {
    if (out_of_reach)
      *band = 4;
  } else if (out_of_reach && pa >= PA_OUT_IN_PLAY && pa <= PA_FLY_OUT) {
    game->pa_result = PA_SINGLE;
    if (game->flight_class > 2)
      game->pa_result = extra_base_result(get_fielding_player_values(game, game->batter).speed, 101, 2000);
    tally("air_out_to_hit", game->batted_ball_type, game->pa_result, 0);
  } else if (routine && pa >= PA_SINGLE && pa <= PA_HOME_RUN) {
    game->pa_result = PA_FLY_OUT;
    tally("air_hit_to_out", game->batted_ball_type, pa, 0);
  } else if (shallow && pa >= PA_DOUBLE && pa <= PA_HOME_RUN) {
    game->pa_result = pa - 1;
  }
}

void report_no_fielder()
{
  const auto parallel = FIELDER_CHOICE_SERVICES::parallel_job_running ? FIELDER_CHOICE_SERVICES::parallel_job_running
                                                                        : GAME_SETUP_SERVICES::pool_run_active;
  if (parallel && parallel())
    return;
  const char* text = translate(1, "NO BALL PERSON :(");
  if (FIELDER_CHOICE_SERVICES::report_error)
    FIELDER_CHOICE_SERVICES::report_error(text);
  else if (PLAY_HOOKS::report_error)
    PLAY_HOOKS::report_error(text);
  else
    error_msgbox(text);
}

}  // namespace

// ---- The fielder set-up.

void set_up_fielder(GAME* game)
{
  if (!game)
    return;
  game->play_difficulty = 2;
  game->fielder = 0;
  game->receiver = 0;
  game->relay_fielder = 0;
  int band = 2;
  double d = 100;

  if (game->foul_ball_hit) {
    game->fielder = nearest_fielder(game, &d, true);
    if (game->fielder == 0)
      game->fielder = default_fielder_for_location(game->ball_location);
    return;
  }

  switch (game->batted_ball_type) {
    case BATTED_GROUND_BALL: {
      game->fielder = nearest_fielder(game, &d, false);
      const int rounded = round_half_away((d + 1) / 5);
      band = rounded >= 7 ? 5 : rounded - 1;
      game->play_difficulty = band;
      rate_infield_play(game, d);
      band = game->play_difficulty;
      break;
    }
    case BATTED_POP_UP:
      pop_up(game, &band, &d);
      break;
    case BATTED_LINE_DRIVE:
    case BATTED_FLY_BALL: {
      bool shallow = false;
      if (air_ball(game, &band, &d, &shallow))
        air_ball_result(game, &band, shallow);
      break;
    }
    default:
      break;
  }

  game->play_difficulty = clamp_band(band);
  if (developer_tools_on()) {
    const int group = game->pa_result >= PA_SINGLE && game->pa_result <= PA_HOME_RUN ? 1 : 0;
    tally("difficulty_band", game->play_difficulty, group, game->batted_ball_type);
    if (game->batted_ball_type == BATTED_GROUND_BALL)
      tally("ground_ball_alignment", game->infield_alignment, group, 0);
    if (game->pa_result == PA_HOME_RUN)
      tally("home_run_ball_type", game->batted_ball_type, 0, 0);
    if (game->pa_result == PA_SINGLE)
      tally(game->infield_hit_candidate ? "infield_hit" : "single", game->fielder, 0, 0);
  }

  if (game->fielder == 0) {
    game->fielder = default_fielder_for_location(game->ball_location);
    if (game->fielder == 0) {
      game->fielder = 6;
      report_no_fielder();
    }
  }
}

// ---- The retrieving outfielder.

void set_up_retrieving_outfielder(GAME* game)
{
  if (!game)
    return;
  game->retrieving_outfielder = 0;
  game->beaten_infielder = 0;
  if (game->batted_ball_type == BATTED_POP_UP)
    return;
  const int f = game->fielder;
  if (f >= 7 && f <= 9) {
    game->retrieving_outfielder = f;
  } else if (f >= 1 && f <= 6 && game->pa_result >= PA_SINGLE && !game->infield_hit_candidate) {
    game->beaten_infielder = f;
    const ALIGNMENT_SPOT cf = alignment_spot(game, 8);
    const bool shaded_left = (cf.zone >= 44 && cf.zone <= 47) || (cf.zone >= 61 && cf.zone <= 64 && cf.across > 0.5f);
    const bool shaded_right =
        (cf.zone >= 57 && cf.zone <= 60) || (cf.zone >= 65 && cf.zone <= 68 && cf.across < 0.5f);
    const int s = game->ball_sector;
    int r;
    if (s <= 1)
      r = 7;
    else if (s == 2)
      r = shaded_left || random_int_1_to_n(3) != 1 ? 8 : 7;
    else if (s == 3)
      r = 8;
    else if (s == 4)
      r = shaded_right || random_int_1_to_n(3) != 1 ? 8 : 9;
    else
      r = 9;
    game->retrieving_outfielder = r;
  }

  game->backup_outfielder = -1;
  if ((game->batted_ball_type == BATTED_LINE_DRIVE || game->batted_ball_type == BATTED_FLY_BALL) && f >= 7 &&
      f <= 9) {
    for (int o = 7; o <= 9; ++o) {
      if (o == f)
        continue;
      if (std::abs(location_sector(fielder_spot(game, o)) - game->ball_sector) <= 1) {
        game->backup_outfielder = o;
        break;
      }
    }
  }
}

// ---- Installation.

namespace {

// The fielder set-ups of a ball put in play by a continuing pitch (a foul
// chased by a fielder).
void set_up_fielders(GAME* game)
{
  set_up_fielder(game);
  set_up_retrieving_outfielder(game);
}

}  // namespace

void install_fielder_choice()
{
  PLAY_HOOKS::range_and_wind_checks = range_and_wind_checks;
  CONTINUE_PITCH_HOOKS::set_up_fielders = set_up_fielders;
}
