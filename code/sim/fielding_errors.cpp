// Fielding and throwing errors: the fumble, the wild throw and the dropped
// throw, each a scaled chance of the fielder's ratings, experience and
// fatigue, and the bookkeeping of the play when the chance comes up.
#include "fielding_errors.h"

#include <algorithm>

#include "bases_outs.h"
#include "field_locations.h"
#include "fielder_choice.h"
#include "game_setup.h"
#include "game_steps.h"
#include "league.h"
#include "narration.h"
#include "play_common.h"
#include "player.h"
#include "random_numbers.h"
#include "scoring_lines.h"

bool (*FIELDING_ERROR_SERVICES::outfield_throwing_error)(GAME*, int, int) = nullptr;
void (*FIELDING_ERROR_SERVICES::fielder_values)(const GAME*, const PLAYER*, int, ERROR_FIELDER_VALUES*) = nullptr;
double (*FIELDING_ERROR_SERVICES::error_factor)(const GAME*, int) = nullptr;
int (*FIELDING_ERROR_SERVICES::average_position_rating)(const GAME*, int) = nullptr;
int (*FIELDING_ERROR_SERVICES::fielding_error_frequency)() = nullptr;
int (*FIELDING_ERROR_SERVICES::throwing_error_frequency)() = nullptr;
bool (*FIELDING_ERROR_SERVICES::card_mode)() = nullptr;
bool (*FIELDING_ERROR_SERVICES::developer_tools)() = nullptr;
void (*FIELDING_ERROR_SERVICES::developer_tally)(GAME*, const char*, int) = nullptr;

namespace {

using SERVICES = FIELDING_ERROR_SERVICES;

constexpr int CARD_TOURNAMENT_LEVEL = 12;
constexpr int RECORD_KIND_OTHER_AT_BAT = -2;

constexpr int32 GROUND_BALL = 0;
constexpr int32 LINE_DRIVE = 1;
constexpr int32 POP_UP = 3;

// The constants of the experience adjustment and the fatigue penalty of one
// check.
struct CHECK_PARAMS {
  int a;
  int b;
  int c;
  int mix_weight;
  int mix_divisor;
  int fatigue_1;  // 0: no fatigue penalty
  int fatigue_2;
  bool mix_at_full_experience;  // the outfield fumble mixes at 200 too
  const char* tally;
};

constexpr CHECK_PARAMS INFIELD_FUMBLE = {200, 150, 100, 5, 200, 5, 10, false, TALLY_LOW_FATIGUE_CATCH};
constexpr CHECK_PARAMS OUTFIELD_FUMBLE = {200, 150, 100, 1, 200, 1, 20, true, TALLY_LOW_FATIGUE_CATCH};
constexpr CHECK_PARAMS THROW = {2000, 1500, 1000, 1, 20, 10, 20, false, TALLY_LOW_FATIGUE_THROW};
constexpr CHECK_PARAMS DROP = {200, 150, 100, 1, 200, 0, 0, false, nullptr};

bool card_mode_on() { return play_card_mode(SERVICES::card_mode); }

void tally(GAME* game, const char* name, int key)
{
  play_tally(SERVICES::developer_tally, SERVICES::developer_tools, game, name, key);
}

bool tournament_level(const GAME* game) { return game->league && game->league->league_level == CARD_TOURNAMENT_LEVEL; }

int engine_percent(int (*hook)(), const char* key)
{
  return hook ? hook() : play_engine_percent(key);
}

double error_factor(const GAME* game, int position)
{
  if (SERVICES::error_factor)
    return SERVICES::error_factor(game, position);
  return game->league && position >= 0 && position < 10 ? game->league->position_error_modifiers[position] : 1.0;
}

int average_rating(const GAME* game, int position)
{
  if (SERVICES::average_position_rating)
    return SERVICES::average_position_rating(game, position);
  return game->league && position >= 0 && position < 10 ? game->league->avg_rating_fielding[position] : 0;
}

// pct of a roll: the engine modifier times the position's error factor.
int roll_percent(const GAME* game, int position, bool throwing)
{
  const int modifier = throwing ? engine_percent(SERVICES::throwing_error_frequency, "GAME_THROWING_ERROR_FREQUENCY")
                                : engine_percent(SERVICES::fielding_error_frequency, "GAME_FIELDING_ERROR_FREQUENCY");
  return round_half_away(modifier * error_factor(game, position));
}

PLAYER* fielder_at(const GAME* game, int position)
{
  return position >= 1 && position <= 9 ? game->get_fielder(position) : nullptr;
}

ERROR_FIELDER_VALUES values_of(const GAME* game, const PLAYER* player, int position)
{
  ERROR_FIELDER_VALUES v;
  if (SERVICES::fielder_values) {
    SERVICES::fielder_values(game, player, position, &v);
    return v;
  }
  if (!player)
    return v;
  v.infield_error = player->ratings.fielding.infield_error;
  v.outfield_error = player->ratings.fielding.outfield_error;
  v.catcher_ability = player->ratings.fielding.catcher_ability;
  v.catcher_arm = player->ratings.fielding.catcher_arm;
  v.experience = position >= 0 && position < 10 ? player->ratings.fielding_experience[position] : 0;
  // The natural rating is the one of the fielder at that position.
  v.natural_rating = game->get_fielder(position) == player ? fielding_position_rating(game, position, false) : 0;
  const GAME_PLAYER_STATE* state = game->find_player_state(player);
  v.fatigue = state ? state->condition_now : 100;
  v.card_player = player->has_card != 0;
  return v;
}

// The experience adjustment of a value (none in the card mode's tournament
// level).
int adjust_for_experience(const GAME* game, const ERROR_FIELDER_VALUES& f, int v, const CHECK_PARAMS& p)
{
  if (card_mode_on() && tournament_level(game))
    return v;
  const int e = f.experience;
  const int n = f.natural_rating;
  const auto mix = [&]() {
    return v + p.mix_weight * round_half_away(static_cast<double>(200 - n) * (200 - e) / p.mix_divisor);
  };
  if (e <= 19 && n <= 19)
    return 4 * v + p.a;
  if (e <= 49)
    return n <= 49 ? 3 * v + p.b : mix();
  if (e <= 99)
    return n <= 49 ? 2 * v + p.c : mix();
  if (e <= 199 || p.mix_at_full_experience)
    return mix();
  return v;
}

int add_fatigue(const ERROR_FIELDER_VALUES& f, int v, const CHECK_PARAMS& p)
{
  if (p.fatigue_1 == 0 || f.fatigue > 94)
    return v;
  v += p.fatigue_1 * (100 - f.fatigue);
  if (f.fatigue <= 49)
    v += p.fatigue_2 * (50 - f.fatigue);
  return v;
}

// The developer counter of a worn-out fielder's check.
void tally_low_fatigue(GAME* game, int position, const CHECK_PARAMS& p)
{
  if (p.fatigue_1 == 0 || !p.tally)
    return;
  if (values_of(game, fielder_at(game, position), position).fatigue <= 49)
    tally(game, p.tally, position);
}

// Held to a tenth of the scale; exactly that for a card player in the card
// mode's tournament level.
int cap_value(const GAME* game, const ERROR_FIELDER_VALUES& f, int v, int scale)
{
  if (f.card_player && card_mode_on() && tournament_level(game))
    return scale / 10;
  return std::min(v, scale / 10);
}

// ---- The steps that complete an error (E1..E8).

// E2: the batter reached on an error.
void mark_batter_reached_on_error(GAME* game)
{
  if (GAME::BASES_MARKS* m = game->get_bases_marks(game->batter, true))
    m->reached_on_error = 1;
  ++game->half_inning_errors_for_earned_runs;
}

// E3: each runner owes the earned-run reconstruction k more bases.
void add_bases_owed(GAME* game, int k)
{
  for (PLAYER* runner : game->runners)
    if (GAME::BASES_MARKS* m = game->get_bases_marks(runner, true))
      m->bases_to_score = static_cast<int16>(m->bases_to_score + k);
}

// E4 without the batter: the runners on the move take one base each, the
// forced ones pushed by the runner from first.
void advance_one_base(GAME* game)
{
  if (game->runners[2] && game->runner_breaks[2])
    game->advance_runner(2, 1);
  if (game->runners[1] && game->runner_breaks[1] && !game->runners[2])
    game->advance_runner(1, 1);
  game->advance_runner(0, 1);
}

// E5
void no_rbi_with_two_outs(GAME* game)
{
  if (game->outs == 2)
    game->no_rbi_on_play = 1;
}

// E7 (with the fielding or throwing tally).
void book_error(GAME* game, int position, bool batter_reaches, const char* tally_name)
{
  game->charge_error(position, batter_reaches);
  ++game->half_inning_errors;
  if (batter_reaches)
    ++game->half_inning_baserunners;
  tally(game, tally_name, position);
}

// E8: an at-bat without a hit, the fielder's missed chance, the records.
void credit_error_plate_appearance(GAME* game, int position)
{
  game->start_plate_appearance_lines();
  game->work_batting.ab = 1;
  game->work_batting.pa = 1;
  game->work_pitching.ab = 1;
  game->work_pitching.bf = 1;
  game->credit_plate_appearance();
  game->record_fielding_chance(position, 0);
  if (BASES_SERVICES::check_game_records && game->batter)
    BASES_SERVICES::check_game_records(game, game->batter, RECORD_KIND_OTHER_AT_BAT);
}

// Every runner one base, the lead runner first.
void advance_every_runner(GAME* game, int bases_from_first, int bases_from_second)
{
  game->advance_runner(2, 1);
  game->advance_runner(1, bases_from_second);
  game->advance_runner(0, bases_from_first);
}

ERROR_CHANCE infield_fumble_chance(const GAME* game, int position, const ERROR_FIELDER_VALUES& f)
{
  ERROR_CHANCE chance;
  int v = 670 - 2 * f.infield_error;
  if (card_mode_on())
    v += average_rating(game, position);
  v = adjust_for_experience(game, f, v, INFIELD_FUMBLE);
  v = add_fatigue(f, v, INFIELD_FUMBLE);
  int scale = position == 1 ? 250000 : 50000;
  switch (position) {
    case 3:
      v += game->holding_runner ? 100 : 40;
      break;
    case 4:
      v = round_half_away(v * 1.2);
      break;
    case 5:
      v = round_half_away(v * 1.45);
      break;
    case 6:
      v = round_half_away(v * 1.4);
      break;
    default:
      break;
  }
  if (game->ball_speed_class == 2)
    v = round_half_away(v * 1.25);
  if (game->batted_ball_type == POP_UP)
    scale *= 20;
  else if (game->batted_ball_type == LINE_DRIVE || game->play_difficulty > 2)
    scale *= 2;
  v = static_cast<int>(v + static_cast<double>(v) * game->weather.precipitation / 5.0);
  // The infield fly: no error to be had.
  if (game->batted_ball_type == POP_UP && game->runners[0] && game->runners[1] && game->outs < 2)
    return chance;
  v = std::max(v, 10);
  chance.possible = true;
  chance.value = cap_value(game, f, v, scale);
  chance.scale = scale;
  chance.percent = roll_percent(game, position, false);
  return chance;
}

ERROR_CHANCE outfield_fumble_chance(const GAME* game, int position, const ERROR_FIELDER_VALUES& f)
{
  ERROR_CHANCE chance;
  int v = static_cast<int>((210 - f.outfield_error) * 0.5 + 200);
  if (position == 7 || position == 9)
    v = round_half_away(v * 1.15);
  if (card_mode_on())
    v += average_rating(game, position);
  v = adjust_for_experience(game, f, v, OUTFIELD_FUMBLE);
  v = add_fatigue(f, v, OUTFIELD_FUMBLE);
  v = std::max(v, 10);
  chance.possible = true;
  chance.scale = game->batted_ball_type == POP_UP ? 1500000 : 150000;
  chance.value = cap_value(game, f, v, chance.scale);
  chance.percent = roll_percent(game, position, false);
  return chance;
}

// The infielder's fumble: the runners on the move and the batter take a base.
void complete_infield_fumble(GAME* game, int position, int value)
{
  mark_batter_reached_on_error(game);
  game->error_on_play = 1;
  if (value + random_int_in_range(1, 500) > 500)
    game->infield_hit = 1;
  narrate(game, PLAY_EVENT_ERROR, ERROR_KIND_FIELDING, position, 0, 0, 0);
  add_bases_owed(game, 1);
  advance_one_base(game);
  game->put_batter_on_base(0);
  no_rbi_with_two_outs(game);
  add_scoring_line(game, PLAY_EVENT_ERROR, 0);
  book_error(game, position, true, TALLY_FIELDING_ERRORS);
  credit_error_plate_appearance(game, position);
}

// The outfielder's fumble: every runner moves up, and one base more for
// everybody when the batter takes two.
void complete_outfield_fumble(GAME* game, int position)
{
  game->error_on_play = 1;
  bool extra;
  if (game->outs == 2) {
    extra = true;
  } else if (game->runners_hold && game->runners_before_play[0]) {
    extra = false;
  } else if (game->batted_ball_type == POP_UP) {
    extra = false;
  } else {
    extra = game->batted_ball_type == LINE_DRIVE && random_int_in_range(0, 99) < 50;
    if (!extra)
      extra = game->flight_class > 2 && random_int_in_range(1, 3) != 1;
  }
  game->infield_hit = 1;
  mark_batter_reached_on_error(game);
  narrate(game, PLAY_EVENT_ERROR, ERROR_KIND_FIELDING, position, extra ? 1 : 0, 0, 0);
  add_bases_owed(game, extra ? 2 : 1);
  if (extra) {
    if (game->runners[1])
      game->no_rbi_on_play = 1;
    advance_every_runner(game, 2, 2);
    game->put_batter_on_base(1);
  } else {
    advance_every_runner(game, 1, 1);
    game->put_batter_on_base(0);
  }
  no_rbi_with_two_outs(game);
  add_scoring_line(game, PLAY_EVENT_ERROR, 0);
  book_error(game, position, true, TALLY_FIELDING_ERRORS);
  credit_error_plate_appearance(game, position);
}

}  // namespace

bool roll_error(const ERROR_CHANCE& chance)
{
  if (!chance.possible)
    return false;
  return random_chance(chance.scale, chance.value, chance.percent) || random_int_in_range(1, 10000) == 1;
}

ERROR_CHANCE fielding_error_chance(const GAME* game, int position)
{
  if (!game)
    return ERROR_CHANCE();
  PLAYER* player = fielder_at(game, position);
  if (game->play_difficulty > 3 || !player)
    return ERROR_CHANCE();
  if (game->batted_ball_type != GROUND_BALL && is_foul_location(game->ball_location))
    return ERROR_CHANCE();
  const ERROR_FIELDER_VALUES f = values_of(game, player, position);
  return position <= 6 ? infield_fumble_chance(game, position, f) : outfield_fumble_chance(game, position, f);
}

bool check_fielding_error(GAME* game, int position)
{
  const ERROR_CHANCE chance = fielding_error_chance(game, position);
  if (!chance.possible)
    return false;
  tally_low_fatigue(game, position, position <= 6 ? INFIELD_FUMBLE : OUTFIELD_FUMBLE);
  if (!roll_error(chance))
    return false;
  if (position <= 6)
    complete_infield_fumble(game, position, chance.value);
  else
    complete_outfield_fumble(game, position);
  return true;
}

ERROR_CHANCE throwing_error_chance(const GAME* game, int position, int base, bool batter_play)
{
  ERROR_CHANCE chance;
  if (!game || base < THROW_TO_FIRST || base > THROW_TO_HOME || position > 6)
    return chance;
  PLAYER* player = fielder_at(game, position);
  if (!player)
    return chance;
  const ERROR_FIELDER_VALUES f = values_of(game, player, position);
  int v;
  if (position == 2)
    v = batter_play ? 200 + (210 - f.catcher_ability) / 2 : 610 + f.catcher_arm - f.catcher_ability;
  else
    v = 1250 - 5 * f.infield_error;
  if (card_mode_on())
    v += average_rating(game, position);
  v = adjust_for_experience(game, f, v, THROW);
  int scale = 56500;
  if (position == 1 && base == THROW_TO_FIRST) {
    if (game->ball_sector > 2)
      scale = 113000;
    else
      v *= 2;
  } else if (position == 3) {
    v = round_half_away(v * 0.5);
  } else if (position == 4) {
    v = round_half_away(v * 0.75);
  } else if (position == 5 || position == 6) {
    v = round_half_away(v * 1.3);
  }
  if (game->bunt_on_play)
    v *= 2;
  v = add_fatigue(f, v, THROW);
  v = cap_value(game, f, v, scale);
  chance.possible = true;
  chance.value = std::max(v, 10);
  chance.scale = scale;
  chance.percent = roll_percent(game, position, true);
  return chance;
}

bool check_throwing_error(GAME* game, int position, int base, bool batter_play, bool credit_pa)
{
  if (!game)
    return false;
  if (position >= 7 && position <= 9)
    return SERVICES::outfield_throwing_error ? SERVICES::outfield_throwing_error(game, position, base) : false;
  const ERROR_CHANCE chance = throwing_error_chance(game, position, base, batter_play);
  if (!chance.possible)
    return false;
  tally_low_fatigue(game, position, THROW);
  if (!roll_error(chance))
    return false;

  game->error_on_play = 1;
  game->hit_description = static_cast<int8>(random_int_in_range(0, 99) >= 50 ? 2 : 1);
  const int u = random_int_in_range(1, 3);
  const bool two = position == 2 || (base == THROW_TO_FIRST && u == 1);
  if (position == 2 && !batter_play)
    narrate(game, PLAY_EVENT_ERROR, ERROR_KIND_CATCHER_THROW, 2, base, 0, 0);
  else
    narrate(game, PLAY_EVENT_ERROR, ERROR_KIND_THROWING, position, base, two ? 1 : 0, 0);
  if (!batter_play) {
    game->no_rbi_on_play = 1;
  } else {
    mark_batter_reached_on_error(game);
    no_rbi_with_two_outs(game);
  }
  add_bases_owed(game, two ? 2 : 1);
  if (two) {
    game->advance_runner(2, 1);
    if (game->runners[1] && game->runner_breaks[1]) {
      game->no_rbi_runners.add(game->runners[1]);
      game->advance_runner(1, 2);
    } else {
      game->advance_runner(1, 1);
    }
    game->advance_runner(0, 2);
    if (batter_play) {
      game->put_batter_on_base(1);
      game->no_rbi_on_play = 1;
    }
  } else {
    advance_one_base(game);
    if (batter_play)
      game->put_batter_on_base(0);
  }
  if (!batter_play) {
    tally(game, TALLY_THROWING_ERRORS, position);
    ++game->half_inning_errors;
    game->charge_error(position, false);
    return true;
  }
  add_scoring_line(game, PLAY_EVENT_ERROR, 0);
  book_error(game, position, true, TALLY_THROWING_ERRORS);
  if (credit_pa)
    credit_error_plate_appearance(game, position);
  return true;
}

ERROR_CHANCE dropped_throw_chance(const GAME* game, int receiver, int thrower, int base)
{
  ERROR_CHANCE chance;
  if (!game)
    return chance;
  PLAYER* taking = fielder_at(game, receiver);
  PLAYER* throwing = fielder_at(game, thrower);
  if (!taking || !throwing || receiver == thrower || thrower > 6)
    return chance;
  if (base == THROW_TO_SECOND && game->count_runners() < 2)
    return chance;
  const ERROR_FIELDER_VALUES f = values_of(game, taking, receiver);
  int v = 220 - f.infield_error;
  if (card_mode_on())
    v += average_rating(game, receiver) / 5;
  v = adjust_for_experience(game, f, v, DROP);
  const int g = values_of(game, throwing, thrower).infield_error;
  if (g <= 199)
    v = static_cast<int>(v + (200 - g) / 5.0);
  if (receiver == 1)
    v *= 3;
  int scale;
  switch (receiver) {
    case 3:
      scale = 58000;
      v += 55 - f.infield_error / 10;
      break;
    case 4:
    case 6:
      scale = 18125;
      break;
    default:
      scale = 14500;
      break;
  }
  chance.possible = true;
  chance.value = cap_value(game, f, std::max(v, 20), scale);
  chance.scale = scale;
  chance.percent = roll_percent(game, receiver, false);
  return chance;
}

bool check_dropped_throw(GAME* game, int receiver, int thrower, int base)
{
  if (!roll_error(dropped_throw_chance(game, receiver, thrower, base)))
    return false;
  game->error_on_play = 1;
  game->hit_description = 2;
  mark_batter_reached_on_error(game);
  add_bases_owed(game, 1);
  narrate(game, PLAY_EVENT_ERROR, ERROR_KIND_DROPPED_THROW, receiver, base, 0, thrower);
  advance_one_base(game);
  game->put_batter_on_base(0);
  no_rbi_with_two_outs(game);
  add_scoring_line(game, PLAY_EVENT_ERROR, 1);
  tally(game, TALLY_FIELDING_ERRORS, receiver);
  game->charge_error(receiver, true);
  ++game->half_inning_errors;
  credit_error_plate_appearance(game, receiver);
  return true;
}

bool check_play_errors(GAME* game, int thrower, int receiver, int base)
{
  return check_fielding_error(game, thrower) || check_throwing_error(game, thrower, base, true, true) ||
         check_dropped_throw(game, receiver, thrower, base);
}

// The checks are called directly by the plays; the outfield throw comes
// from the baserunning decisions when they install it.
void install_fielding_errors() {}
