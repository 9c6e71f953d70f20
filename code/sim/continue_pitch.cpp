#include "continue_pitch.h"

#include <cmath>

#include "field_locations.h"
#include "game.h"
#include "game_steps.h"
#include "league.h"
#include "narration.h"
#include "play_common.h"
#include "player.h"
#include "process_play.h"
#include "random_numbers.h"
#include "scoring_lines.h"

bool (*CONTINUE_PITCH_HOOKS::steal_attempt)(GAME*, int) = nullptr;
void (*CONTINUE_PITCH_HOOKS::set_up_batted_ball)(GAME*, int32) = nullptr;
void (*CONTINUE_PITCH_HOOKS::place_ball_marker)(GAME*, int, int32) = nullptr;
void (*CONTINUE_PITCH_HOOKS::set_up_fielders)(GAME*) = nullptr;
void (*CONTINUE_PITCH_HOOKS::choose_pitch_cell)(GAME*, int) = nullptr;
void (*CONTINUE_PITCH_HOOKS::tell_3d_view)(GAME*, int32) = nullptr;
void (*CONTINUE_PITCH_HOOKS::player_values)(const GAME*, const PLAYER*, CONTINUE_PITCH_PLAYER*) = nullptr;
int (*CONTINUE_PITCH_HOOKS::natural_position_rating)(const GAME*, const PLAYER*, int) = nullptr;
void (*CONTINUE_PITCH_HOOKS::tempo_values)(const GAME*, int*, int*) = nullptr;

namespace {

using HOOKS = CONTINUE_PITCH_HOOKS;

// Fielding-side orders read here.
constexpr int32 ORDER_PITCH_AROUND = 2;
constexpr int32 ORDER_HIT_BATTER = 9;
constexpr int32 ORDER_PITCH_OUT = 10;

// Pitch results.
constexpr int32 RESULT_BALL = 0;
constexpr int32 RESULT_SWINGING = 1;
constexpr int32 RESULT_CALLED = 2;
constexpr int32 RESULT_FOUL = 3;

// Location classes of the re-drawn pitch.
constexpr int CELL_WILD_PITCH = 0;
constexpr int CELL_IN_THE_DIRT = 1;
constexpr int CELL_CALLED_STRIKE = 3;

// Ball types.
constexpr int32 GROUND_BALL = 0;
constexpr int32 LINE_DRIVE = 1;
constexpr int32 FLY_BALL = 2;
constexpr int32 POP_UP = 3;

constexpr int CARD_LEAGUE_LEVEL = 12;

int draw(int low, int high) { return random_int_in_range(low, high); }

int engine_modifier(const char* key) { return play_engine_percent(key); }

bool is_card_game() { return card_mode_game; }

bool is_card_league(const GAME* game)
{
  return game->league && game->league->league_level == CARD_LEAGUE_LEVEL && game->league->is_tournament;
}

double wild_pitch_modifier(const GAME* game) { return game->league ? game->league->wild_pitch_modifier : 1.0; }
double passed_ball_modifier(const GAME* game) { return game->league ? game->league->passed_ball_modifier : 1.0; }

CONTINUE_PITCH_PLAYER values_of(const GAME* game, const PLAYER* player) { return get_continue_pitch_player(game, player); }

void redraw_pitch_cell(GAME* game, int location_class)
{
  if (HOOKS::choose_pitch_cell)
    HOOKS::choose_pitch_cell(game, location_class);
  else
    game->choose_pitch_cell(location_class);
}

void set_up_batted_ball(GAME* game, int32 location)
{
  game->ball_location = location;
  if (HOOKS::set_up_batted_ball) {
    HOOKS::set_up_batted_ball(game, location);
    return;
  }
  game->ball_sector = location_sector(location);
  game->ball_zone = location_column(location);
  game->ball_depth = location_depth_band(game, location, -1);
}

void place_ball_marker(GAME* game, int kind, int32 location)
{
  if (HOOKS::place_ball_marker)
    HOOKS::place_ball_marker(game, kind, location);
}

// Every runner moves up one base, the lead runner first.
void advance_all_runners(GAME* game)
{
  for (int base = 2; base >= 0; --base)
    if (game->runners[base])
      game->advance_runner(base, 1, false);
}

void tell_view(GAME* game, int32 event)
{
  if (game->view_3d && game->runners_before_play[2] && HOOKS::tell_3d_view)
    HOOKS::tell_3d_view(game, event);
}

bool any_runner_going(const GAME* game)
{
  for (int base = 0; base < 3; ++base)
    if (game->runner_going[base] || game->runner_stealing[base])
      return true;
  return false;
}

int natural_rating(const GAME* game, const PLAYER* player, int position)
{
  if (HOOKS::natural_position_rating)
    return HOOKS::natural_position_rating(game, player, position);
  // The set-up keeps the rating without the experience factor apart.
  const GAME_PLAYER_STATE* state = game->find_player_state(player);
  return state && position >= 0 && position < 10 ? state->game_values_a[position] : 0;
}

// The error value of the fielder chasing a playable foul fly.
int foul_fly_error_value(const GAME* game, const PLAYER* player, int position)
{
  const CONTINUE_PITCH_PLAYER v = values_of(game, player);
  const bool outfielder = position >= 7;
  int e = 230 - (outfielder ? v.outfield_error : v.infield_error);
  if (is_card_game() && game->league)
    e += game->league->avg_rating_fielding[position] / 5;
  if (!is_card_league(game)) {
    const int x = player->ratings.fielding_experience[position];
    const int y = natural_rating(game, player, position);
    if (outfielder) {
      if (x < 20 && y < 20)
        e = 4 * e + 200;
      else if (x < 50 && y <= 49)
        e = 3 * e + 150;
      else if (x >= 50 && x < 100 && y < 50)
        e = 2 * e + 100;
      else
        e += round_half_away((200.0 - y) * (200.0 - x) / 200.0);
    } else {
      if (x < 20)
        e = 4 * e + 200;
      else if (x < 50)
        e = 3 * e + 150;
      else if (x < 100)
        e = 2 * e + 100;
      else
        e = e - x + 200;
    }
  }
  return e < 10 ? 10 : e;
}

// The location of a foul that stays near the plate, before the batter's
// side turns it.
int32 near_plate_location()
{
  bool taken[3];
  bool low_side[3];  // first-base side, left, near
  for (int i = 0; i < 3; ++i) {
    taken[i] = draw(1, 100) < 25;
    low_side[i] = taken[i] && draw(0, 99) < 50;
  }
  const bool first_side = taken[0] && low_side[0];
  const bool third_side = taken[0] && !low_side[0];
  const bool left = taken[1] && low_side[1];
  const bool right = taken[1] && !low_side[1];
  if (taken[2]) {
    const bool near = low_side[2];
    if (left)
      return near ? 54 : 52;
    if (right)
      return near ? 75 : 73;
    if (near && third_side)
      return 34;
    if (near && first_side)
      return 18;
  }
  if (third_side)
    return 34;
  if (first_side)
    return 18;
  if (left)
    return 7;
  if (right)
    return 5;
  return LOCATION_PLATE;
}

// Pitcher credited with a wild pitch: his game line and the game's.
void credit_wild_pitch(GAME* game)
{
  if (game->pitcher && game->pitcher->current_game_pitching_line)
    ++game->pitcher->current_game_pitching_line->wp;
  ++game->position_totals.pitching.wp;
}

// The catcher's passed ball: his game fielding line and the game's line of
// the position (the game's passed-ball count).
void credit_passed_ball(GAME* game, PLAYER* catcher)
{
  if (GAME_PLAYER_STATE* state = game->find_player_state(catcher))
    if (BASIC_FIELDING_STATS* line = state->get_game_fielding(true))
      ++line->pb;
  ++game->position_totals.fielding[2].pb;
}

}  // namespace

CONTINUE_PITCH_PLAYER get_continue_pitch_player(const GAME* game, const PLAYER* player)
{
  CONTINUE_PITCH_PLAYER v;
  if (HOOKS::player_values) {
    HOOKS::player_values(game, player, &v);
    return v;
  }
  if (!player)
    return v;
  v.wild_pitch = player->ratings.pitching.wild_pitch;
  v.catcher_ability = player->ratings.fielding.catcher_ability;
  v.catcher_experience = player->ratings.fielding_experience[2];
  v.arm = player->ratings.fielding.catcher_arm;
  const GAME_PLAYER_STATE* state = game ? game->find_player_state(player) : nullptr;
  v.condition = state ? state->condition_now : 100;
  v.infield_error = player->ratings.fielding.infield_error;
  v.outfield_error = player->ratings.fielding.outfield_error;
  v.speed = player->ratings.running.speed;
  if (GAME_STEP_SERVICES::runner_ratings) {
    int stealing = 0;
    GAME_STEP_SERVICES::runner_ratings(game, player, &v.speed, &stealing);
  }
  v.baserunning = player->ratings.running.baserunning;
  v.power = player->ratings.batting.power;
  v.bats = player->bats >= 1 && player->bats <= 3 ? player->bats : 1;
  return v;
}

// ---- Foul balls.

bool play_foul_fly(GAME* game, bool* handled)
{
  *handled = false;
  if (draw(1, 1000) >= 21)
    return false;
  int32 location;
  int position;
  if (draw(1, 3) == 1) {
    if (draw(0, 99) > 49) {
      location = FOUL_FLY_RIGHT_FIELD;
      position = 9;
    } else {
      location = FOUL_FLY_LEFT_FIELD;
      position = 7;
    }
  } else {
    switch (draw(1, 3)) {
      case 1:
        location = FOUL_FLY_FIRST_BASE;
        position = 3;
        break;
      case 2:
        location = FOUL_FLY_THIRD_BASE;
        position = 5;
        break;
      default:
        position = 2;
        location = draw(0, 99) < 50 ? 11 : 9;
        break;
    }
  }
  // A fly to the outfield, a pop-up elsewhere, until the set-up says more.
  game->batted_ball_type = position >= 7 ? FLY_BALL : POP_UP;
  set_up_batted_ball(game, location);
  PLAYER* player = game->get_fielder(position);
  if (!player)
    return false;
  *handled = true;

  const int e = foul_fly_error_value(game, player, position);
  const double position_modifier = game->league ? game->league->position_error_modifiers[position] : 1.0;
  const int percent = round_half_away(engine_modifier("GAME_FIELDING_ERROR_FREQUENCY") * position_modifier);
  const int scale = game->batted_ball_type == POP_UP ? 50000 : 5000;
  const bool dropped = random_chance(scale, e, percent) || draw(1, 10000) == 1;
  if (!dropped)
    return false;

  game->error_on_play = 1;
  game->batted_ball_type = position >= 7 ? FLY_BALL : POP_UP;
  ++game->half_inning_errors_for_earned_runs;
  game->batter_error_extended = 1;
  if (GAME::BASES_MARKS* marks = game->get_bases_marks(game->batter, true))
    marks->reached_on_error = 1;
  place_ball_marker(game, 0, 0);
  game->fielder = position;
  narrate(game, PLAY_EVENT_ERROR, 2, position);
  game->charge_error(position, false);
  ++game->half_inning_errors;
  game->pa_result_stale = 1;
  return true;
}

void play_ordinary_foul(GAME* game, int* chased)
{
  game->play_difficulty = 3;
  game->foul_ball_hit = 1;
  const bool checked = game->checked_swing != 0;
  const bool bats_left = game->batter_bats_left != 0;
  if (draw(1, 100) < 60 || checked) {
    game->batted_ball_type = GROUND_BALL;
    game->fielder = 2;
    int32 location = near_plate_location();
    if (checked) {
      to_opposite_field(bats_left, location);
    } else {
      const int bats = values_of(game, game->batter).bats;
      if (bats == 1) {
        if (draw(1, 100) < 30)
          to_opposite_field(bats_left, location);
      } else if (bats == 2) {
        if (draw(1, 100) <= 49)
          to_pull_side(bats_left, location);
      } else if (draw(1, 100) < 90) {
        to_pull_side(bats_left, location);
      }
    }
    if (!checked && location != LOCATION_PLATE && draw(0, 99) < 50)
      location = location_toward_foul_line(location);
    if (location >= 121 && location <= 137) {
      const int band = location_depth_band(game, location, -1);
      if (band >= 2)
        game->batted_ball_type = FLY_BALL;
      else if (band == 0)
        game->batted_ball_type = POP_UP;
      else
        game->batted_ball_type = draw(0, 99) < 50 ? POP_UP : LINE_DRIVE;
    }
    if (location_depth_band(game, location, -1) > 1) {
      game->batted_ball_type = LINE_DRIVE;
      if (checked)
        location = location_toward_plate(location);
    }
    set_up_batted_ball(game, location);
    if (chased)
      *chased = 0;
    return;
  }

  int32 location;
  if (draw(1, 100) < 60) {
    int32 type;
    if (draw(0, 99) < 50)
      type = POP_UP;
    else if (draw(0, 99) < 50)
      type = FLY_BALL;
    else
      type = LINE_DRIVE;
    game->batted_ball_type = type;
    const int column = game->pitches.current.column;
    const bool right = column > (bats_left ? 3 : 2);
    bool long_drive = false;
    if (type == FLY_BALL) {
      const int power = values_of(game, game->batter).power;
      if (draw(1, 2000) <= power && draw(1, 5) == 1)
        long_drive = true;
    }
    if (long_drive) {
      location = right ? 71 : 50;
      game->long_foul_drive = 1;
    } else {
      static const int32 right_spots[3] = {71, 73, 75};
      static const int32 left_spots[3] = {50, 52, 54};
      const int pick = draw(1, 3) - 1;
      location = right ? right_spots[pick] : left_spots[pick];
    }
  } else {
    static const int32 grounders[10] = {5, 7, 9, 11, 17, 18, 21, 33, 34, 37};
    game->batted_ball_type = GROUND_BALL;
    location = grounders[draw(1, 10) - 1];
  }
  set_up_batted_ball(game, location);
  place_ball_marker(game, 1, location);
  if (HOOKS::set_up_fielders)
    HOOKS::set_up_fielders(game);
  if (chased)
    *chased = 1;
}

bool play_foul_ball(GAME* game, int* chased)
{
  bool handled = false;
  if (play_foul_fly(game, &handled)) {
    if (chased)
      *chased = 1;
    return true;
  }
  play_ordinary_foul(game, chased);
  return game->long_foul_drive != 0;
}

// ---- The ball in the catcher's hands.

int catcher_value(GAME* game)
{
  const CONTINUE_PITCH_PLAYER c = values_of(game, game->get_fielder(2));
  int value = 300 - c.catcher_ability;
  if (c.catcher_ability < 10 && c.catcher_experience < 50 && !is_card_league(game))
    value *= 5;
  return value;
}

int wild_pitch_value(GAME* game, int* catcher)
{
  int w;
  if (is_card_game()) {
    w = 5;
  } else {
    w = values_of(game, game->pitcher).wild_pitch;
    if (w < 5 && draw(0, 99) < 50) {
      ++w;
      if (w < 3 && draw(0, 99) < 50)
        w += 2;
    }
  }
  int c = catcher_value(game);
  if (draw(1, 1000) < c)
    w += round_half_away(c / 100.0);
  PLAYER* catcher_player = game->get_fielder(2);
  const int condition = catcher_player ? values_of(game, catcher_player).condition : 100;
  if (game->strikes < 2 && condition < 95) {
    c = c - condition + 100;
    if (condition < 50)
      c = c - 2 * condition + 100;
    if (is_card_league(game) && condition == 0)
      c *= 2;
  }
  if (catcher)
    *catcher = c;
  return w;
}

bool check_wild_pitch(GAME* game, int w)
{
  bool candidate = false;
  if (game->defense_order == ORDER_HIT_BATTER) {
    candidate = draw(1, 3) == 1;
  } else if (game->pitch_result == RESULT_BALL) {
    const int percent =
        round_half_away(engine_modifier("GAME_WILD_PITCH_FREQUENCY") * wild_pitch_modifier(game));
    candidate = random_chance(430, w, percent) || random_chance(700, 2, percent);
  }
  if (candidate && game->defense_order == ORDER_PITCH_AROUND && draw(0, 99) < 50)
    candidate = false;
  if (!candidate)
    return false;

  redraw_pitch_cell(game, CELL_WILD_PITCH);
  narrate(game, PLAY_EVENT_WILD_PITCH);
  advance_all_runners(game);
  add_scoring_line(game, PLAY_EVENT_WILD_PITCH);
  tell_view(game, PLAY_EVENT_WILD_PITCH);
  credit_wild_pitch(game);
  game->elapsed_seconds += PITCH_SECONDS_WILD_PITCH;
  game->no_rbi_on_play = 1;
  return true;
}

bool catcher_pickoff_throw(GAME* game)
{
  PLAYER* runner = game->runners[0];
  if (!runner || game->runner_going[0] || game->runners[1])
    return false;
  const CONTINUE_PITCH_PLAYER r = values_of(game, runner);
  if (draw(1, 260) >= r.speed)
    return false;  // no lead worth a throw
  PLAYER* catcher_player = game->get_fielder(2);
  const CONTINUE_PITCH_PLAYER c = values_of(game, catcher_player);
  const int v = (c.catcher_ability + 2 * c.arm) / 3;
  const int s = c.arm > 9 ? v * v / 8 : v * v / 80;
  if (!random_chance(250000, s, 100))
    return false;

  if (random_chance(2000, 260 - c.catcher_ability, 100)) {
    narrate(game, PLAY_EVENT_CATCHER_PICKOFF_THROW, 0, 2);
    advance_all_runners(game);
    game->charge_error(2, false);
    add_scoring_line(game, PLAY_EVENT_CATCHER_PICKOFF_THROW, 1);
    ++game->half_inning_errors;
    game->elapsed_seconds += PITCH_SECONDS_PICKOFF_ERROR;
  } else if (random_chance(2000, c.arm - r.baserunning + 300, 100)) {
    narrate(game, PLAY_EVENT_CATCHER_PICKOFF_THROW, 0, 1);
    add_scoring_line(game, PLAY_EVENT_CATCHER_PICKOFF_THROW, 0);
    game->add_out();
    game->runners[0] = nullptr;
    game->credit_assist(2);
    game->credit_putout(3);
    game->elapsed_seconds += PITCH_SECONDS_PICKOFF_OUT;
  } else {
    narrate(game, PLAY_EVENT_CATCHER_PICKOFF_THROW, 0, 0);
    game->elapsed_seconds += PITCH_SECONDS_PICKOFF_SAFE;
  }
  game->no_rbi_on_play = 1;
  return true;
}

bool check_passed_ball(GAME* game, int c)
{
  enum { NOTHING, PASSED_BALL, BLOCKED, PICKOFF } outcome = PICKOFF;
  PLAYER* catcher_player = game->get_fielder(2);
  const CONTINUE_PITCH_PLAYER catcher = values_of(game, catcher_player);
  const int ability = catcher.catcher_ability;
  if (ability < 10 && catcher.catcher_experience < 50 && !is_card_league(game))
    c = (10 - ability) * c / 2;
  const double pb = passed_ball_modifier(game);
  const double wp = wild_pitch_modifier(game);
  const int p = round_half_away(engine_modifier("GAME_PASSED_BALL_FREQUENCY") * pb);
  const int q = round_half_away(engine_modifier("GAME_WILD_PITCH_FREQUENCY") * wp);
  // A modifier of 0 or less turns its fixed chance off.
  const int pb_range = pb > 0 ? static_cast<int>(std::floor(3000 / pb)) : 0;
  const int blocked_range = pb + wp > 0 ? static_cast<int>(std::floor(30000 / (pb + wp))) : 0;

  auto passed_ball_test = [&]() {
    if (random_int_1_to_n(pb_range) == 1)
      return PASSED_BALL;
    if (random_chance(95000, c, p))
      return PASSED_BALL;
    if (any_runner_going(game))
      return PICKOFF;
    if (random_int_1_to_n(blocked_range) == 1)
      return BLOCKED;
    if (random_chance(95000, ability, p))
      return BLOCKED;
    if (random_chance(43000, ability, q))
      return BLOCKED;
    return PICKOFF;
  };

  const int result = game->pitch_result;
  if (game->defense_order == ORDER_PITCH_OUT)
    outcome = PICKOFF;
  else if (result == RESULT_BALL || result == RESULT_SWINGING)
    outcome = passed_ball_test();
  else if (result == RESULT_CALLED)
    outcome = draw(1, 20) == 1 ? passed_ball_test() : PICKOFF;
  else
    outcome = NOTHING;
  if ((outcome == PASSED_BALL || outcome == BLOCKED) && game->defense_order == ORDER_PITCH_AROUND &&
      draw(0, 99) < 50)
    outcome = PICKOFF;

  switch (outcome) {
    case PASSED_BALL: {
      redraw_pitch_cell(game, result == RESULT_CALLED ? CELL_CALLED_STRIKE : CELL_IN_THE_DIRT);
      narrate(game, PLAY_EVENT_PASSED_BALL, 0);
      for (int base = 0; base < 3; ++base)
        if (game->runners[base])
          if (GAME::BASES_MARKS* marks = game->get_bases_marks(game->runners[base], true))
            ++marks->bases_to_score;
      advance_all_runners(game);
      add_scoring_line(game, PLAY_EVENT_PASSED_BALL);
      tell_view(game, PLAY_EVENT_PASSED_BALL);
      game->no_rbi_on_play = 1;
      if (!catcher_player) {
        add_ordinary_pitch_time(game);
        return true;
      }
      credit_passed_ball(game, catcher_player);
      game->elapsed_seconds += PITCH_SECONDS_WILD_PITCH;
      return true;
    }
    case BLOCKED:
      redraw_pitch_cell(game, result == RESULT_CALLED ? CELL_CALLED_STRIKE : CELL_IN_THE_DIRT);
      narrate(game, PLAY_EVENT_PASSED_BALL, 1);
      game->elapsed_seconds += PITCH_SECONDS_BLOCKED;
      game->no_rbi_on_play = 1;
      return true;
    case PICKOFF:
      return catcher_pickoff_throw(game);
    case NOTHING:
      break;
  }
  return false;
}

void add_ordinary_pitch_time(GAME* game)
{
  const int year = game->league ? game->league->season_year : 2023;
  int t;
  if (year < 2000)
    t = 17 - (2000 - year) / 15;
  else if (year <= 2010)
    t = 17;
  else
    t = draw(1, 3) == 1 ? 30 : 20;
  if (HOOKS::tempo_values) {
    int first = 0;
    int second = 0;
    HOOKS::tempo_values(game, &first, &second);
    t += first + second;
  }
  if (t < 11)
    t = 11;
  game->elapsed_seconds += t + draw(1, 5);
  if (values_of(game, game->pitcher).tempo_code % 10 < 4)
    game->elapsed_seconds += draw(1, 5);
}

// ---- The pitch.

bool process_continuing_pitch(GAME* game)
{
  if (!game)
    return false;
  bool counted = false;
  switch (game->pitch_result) {
    case RESULT_SWINGING:
      narrate(game, PLAY_EVENT_SWINGING_STRIKE);
      break;
    case RESULT_CALLED:
      narrate(game, PLAY_EVENT_CALLED_STRIKE);
      break;
    case RESULT_BALL:
      narrate(game, PLAY_EVENT_BALL);
      break;
    case RESULT_FOUL: {
      int chased = 0;
      counted = play_foul_ball(game, &chased);
      narrate(game, PLAY_EVENT_FOUL_BALL, chased);
      break;
    }
    default:
      break;
  }

  if (HOOKS::steal_attempt && HOOKS::steal_attempt(game, 0)) {
    game->elapsed_seconds += PITCH_SECONDS_STEAL + draw(1, 10);
    game->no_rbi_on_play = 1;
    return true;
  }

  if (game->outs >= 3 || game->pitch_result == RESULT_FOUL || game->count_runners() == 0) {
    add_ordinary_pitch_time(game);
    return counted;
  }

  int c = 0;
  const int w = wild_pitch_value(game, &c);
  if (check_wild_pitch(game, w))
    return true;
  if (check_passed_ball(game, c))
    return true;
  add_ordinary_pitch_time(game);
  return counted;
}

void install_continue_pitch() { PLAY_HOOKS::continue_pitch = process_continuing_pitch; }
