// Ground outs and force plays: the batter thrown out at first, the force or
// tag at second and third, the play at the plate. Each play gives the errors
// their chance first; an error has completed the play and it stops there.
#include "force_plays.h"

#include <algorithm>

#include "bases_outs.h"
#include "field_locations.h"
#include "fielder_choice.h"
#include "fielding_errors.h"
#include "game_setup.h"
#include "league.h"
#include "narration.h"
#include "play_common.h"
#include "player.h"
#include "process_play.h"
#include "random_numbers.h"

int (*FORCE_PLAY_SERVICES::baserunning_xb_setting)(const GAME*) = nullptr;
bool (*FORCE_PLAY_SERVICES::developer_tools)() = nullptr;
void (*FORCE_PLAY_SERVICES::developer_tally)(GAME*, const char*, int) = nullptr;

namespace {

using SERVICES = FORCE_PLAY_SERVICES;

constexpr int RECORD_KIND_GROUND_OUT = 4;
constexpr int INJURY_THROWING = 7;

// First values of play event 1013.
constexpr int GO_THROWN_TO_FIRST = 1;
constexpr int GO_PITCHER_COVERS = 2;
constexpr int GO_OFF_THE_PITCHER = 4;
constexpr int GO_UNASSISTED = 5;
constexpr int GO_THROWN_TO_BASE = 6;
// Second values: where the out is made.
constexpr int AT_FIRST = 1;
constexpr int AT_SECOND = 2;
constexpr int AT_THIRD = 3;
constexpr int AT_HOME = 4;

// The grounder off the pitcher: "15S" in the middle, hit hard.
constexpr int32 LOCATION_OFF_PITCHER = 3;

void tally(GAME* game, const char* name, int key)
{
  play_tally(SERVICES::developer_tally, SERVICES::developer_tools, game, name, key);
}

// The batter's at-bat with the ground ball, the records and the fielder's
// made chance: every play here ends so.
void close_out_play(GAME* game)
{
  credit_ground_out_plate_appearance(game, false);
  if (BASES_SERVICES::check_game_records && game->batter)
    BASES_SERVICES::check_game_records(game, game->batter, RECORD_KIND_GROUND_OUT);
  game->record_fielding_chance(game->fielder, 1);
}

// The batter takes first base; a runner still there moves up to second
// (left open by the out), so nobody is lost from the bases.
void batter_to_first(GAME* game)
{
  if (game->runners[0] && !game->runners[1]) {
    game->runners[1] = game->runners[0];
    game->runners[0] = nullptr;
  }
  game->put_batter_on_base(0);
}

void injury_check(GAME* game, int position, int kind)
{
  PLAYER* player = game->get_fielder(position);
  if (PLAY_HOOKS::check_in_game_injury && player)
    PLAY_HOOKS::check_in_game_injury(game, player, kind);
}

int position_rating(const GAME* game, int position) { return fielding_position_rating(game, position, true); }

// The fielder takes the bag himself: no infield hit on the books, his
// chance to boot the ball, then the putout and the play event. False when
// he errs (the error has played the ball).
bool unassisted_force(GAME* game, int f, int at)
{
  if (game->hit_description == 9)
    game->hit_description = 0;
  game->infield_hit = 1;
  if (check_fielding_error(game, f))
    return false;
  game->credit_putout(f);
  narrate(game, PLAY_EVENT_GROUND_OUT_OR_FIELDERS_CHOICE, GO_UNASSISTED, at, 0, 0, 0);
  return true;
}

}  // namespace

int runner_running_value(const GAME* game, const PLAYER* runner)
{
  if (!runner)
    return 0;
  const FIELDING_PLAYER_VALUES v = get_fielding_player_values(game, runner);
  return round_half_away((v.speed + 2.0 * v.baserunning) / 3.0);
}

void play_out_at_first(GAME* game, int kind)
{
  if (!game)
    return;
  const int f = game->fielder;
  if (kind == OUT_AT_FIRST_OFF_PITCHER) {
    game->ball_location = LOCATION_OFF_PITCHER;
    game->ball_zone = 5;
    game->ball_speed_class = 2;
    if (BASES_SERVICES::place_ball_marker)
      BASES_SERVICES::place_ball_marker(game, 0, 0);
    game->receiver = 3;
    game->beaten_infielder = 1;
    game->credit_assist(1);
    game->credit_assist(f);
    game->credit_putout(3);
    narrate(game, PLAY_EVENT_GROUND_OUT_OR_FIELDERS_CHOICE, GO_OFF_THE_PITCHER, AT_FIRST, 0, 0, 0);
  } else if (f != 3) {
    game->receiver = 3;
    if (check_play_errors(game, f, 3, THROW_TO_FIRST))
      return;
    game->credit_assist(f);
    game->credit_putout(3);
    narrate(game, PLAY_EVENT_GROUND_OUT_OR_FIELDERS_CHOICE, GO_THROWN_TO_FIRST, AT_FIRST, 0, 0, 0);
    injury_check(game, f, INJURY_THROWING);
  } else {
    bool pitcher_covers = game->ball_zone < 7 || (game->ball_zone == 7 && game->play_random_1 > 0.5f);
    if (!pitcher_covers)
      pitcher_covers = (game->ball_depth > 2 && !is_playing_back(game, 3) && random_int_in_range(0, 99) < 50) ||
                       (game->play_difficulty > 2 && random_int_in_range(0, 99) < 50);
    if (pitcher_covers) {
      game->receiver = 1;
      if (check_play_errors(game, 3, 1, THROW_TO_FIRST))
        return;
      game->credit_assist(3);
      game->credit_putout(1);
      narrate(game, PLAY_EVENT_GROUND_OUT_OR_FIELDERS_CHOICE, GO_PITCHER_COVERS, AT_FIRST, 0, 0, 0);
      tally(game, TALLY_PITCHER_COVERS_FIRST, 1);
    } else {
      game->infield_hit = 1;
      if (check_fielding_error(game, 3))
        return;
      game->credit_putout(3);
      const int near_line = game->ball_zone == 9 && game->ball_depth < 2 ? 1 : 0;
      narrate(game, PLAY_EVENT_GROUND_OUT_OR_FIELDERS_CHOICE, GO_UNASSISTED, AT_FIRST, 0, near_line, 0);
      tally(game, TALLY_UNASSISTED_AT_FIRST, 3);
    }
  }
  game->add_out();
  close_out_play(game);
}

void play_force_at_third(GAME* game, int kind)
{
  if (!game)
    return;
  // No runner from second to force: the out is made at first.
  if (!game->runners[1]) {
    play_out_at_first(game, OUT_AT_FIRST_THROWN);
    return;
  }
  const int f = game->fielder;
  if (kind == FORCE_THIRD_UNASSISTED) {
    if (!unassisted_force(game, f, AT_THIRD))
      return;
    game->runners[1] = nullptr;
    batter_to_first(game);
    game->add_out();
    close_out_play(game);
    return;
  }
  game->receiver = 5;
  if (check_play_errors(game, f, 5, THROW_TO_THIRD))
    return;
  const int r = runner_running_value(game, game->runners[1]);
  const int c = 2 * r - position_rating(game, f) + 200;
  const int tag = game->runners[0] ? 0 : 1;
  if (random_int_in_range(1, 1000) < c && !game->runners[2]) {
    narrate(game, PLAY_EVENT_GROUND_OUT_OR_FIELDERS_CHOICE, GO_THROWN_TO_BASE, AT_THIRD, 1, tag, 0);
    game->runners[2] = game->runners[1];
    game->runners[1] = nullptr;
    game->advance_runner(0, 1);
    game->put_batter_on_base(0);
  } else {
    game->credit_assist(f);
    game->credit_putout(5);
    narrate(game, PLAY_EVENT_GROUND_OUT_OR_FIELDERS_CHOICE, GO_THROWN_TO_BASE, AT_THIRD, 0, tag, 0);
    game->runners[1] = nullptr;
    batter_to_first(game);
    game->add_out();
  }
  close_out_play(game);
}

void play_force_at_second(GAME* game, int kind)
{
  if (!game)
    return;
  if (!game->runners[0]) {
    play_out_at_first(game, OUT_AT_FIRST_THROWN);
    return;
  }
  const int f = game->fielder;
  if (kind >= FORCE_SECOND_UNASSISTED_FIRST && kind <= FORCE_SECOND_UNASSISTED_LAST) {
    if (!unassisted_force(game, f, AT_SECOND))
      return;
  } else {
    if (kind == FORCE_SECOND_TO_SECOND_BASEMAN)
      game->receiver = 4;
    else if (kind == FORCE_SECOND_TO_THIRD_BASEMAN)
      game->receiver = 5;
    else if (kind == FORCE_SECOND_TO_SHORTSTOP)
      game->receiver = 6;
    if (game->receiver == 0 || game->receiver == f)
      game->receiver = f == 6 ? 4 : 6;
    if (check_play_errors(game, f, game->receiver, THROW_TO_SECOND))
      return;
    game->credit_assist(f);
    game->credit_putout(game->receiver);
    narrate(game, PLAY_EVENT_GROUND_OUT_OR_FIELDERS_CHOICE, GO_THROWN_TO_BASE, AT_SECOND, 0, 0, 0);
  }
  // The runner from first is out; the caller puts the batter there.
  game->runners[0] = nullptr;
  game->add_out();
  close_out_play(game);
}

void play_at_the_plate(GAME* game)
{
  if (!game)
    return;
  if (!game->runners[2]) {
    play_out_at_first(game, OUT_AT_FIRST_THROWN);
    return;
  }
  const int f = game->fielder;
  game->receiver = 2;
  if (f != 2) {
    if (check_fielding_error(game, f))
      return;
    if (game->count_runners() >= 2 && check_throwing_error(game, f, THROW_TO_HOME, true, true))
      return;
    if (check_dropped_throw(game, 2, f, THROW_TO_HOME))
      return;
  }
  const bool loaded = game->count_runners() == 3;
  const bool going = game->runner_going[2] != 0;
  const int r = runner_running_value(game, game->runners[2]);
  const int rating = position_rating(game, f);
  const int s = std::clamp(static_cast<int>(game->ball_speed_class), 0, 2);
  int c;
  if (f >= 3 && f <= 9 && !is_playing_in(game, f)) {
    static constexpr int FORCE_BONUS[3] = {200, 100, 50};
    static constexpr int TAG_BONUS[3] = {500, 450, 200};
    c = 2 * r - rating + (going ? 400 : 0) + (loaded ? FORCE_BONUS[s] : TAG_BONUS[s]);
  } else if (loaded) {
    c = going ? r - rating : 0;
  } else {
    c = going ? r - rating + 100 : 10;
  }
  const int tag = loaded ? 0 : 1;
  if (random_int_in_range(1, 1000) < c) {
    narrate(game, PLAY_EVENT_GROUND_OUT_OR_FIELDERS_CHOICE, GO_THROWN_TO_BASE, AT_HOME, 1, tag, 0);
    game->scoring_runners.add(game->runners[2]);
    game->runners[2] = nullptr;
  } else {
    if (f != 2)
      game->credit_assist(f);
    game->credit_putout(2);
    narrate(game, PLAY_EVENT_GROUND_OUT_OR_FIELDERS_CHOICE, f == 2 ? GO_UNASSISTED : GO_THROWN_TO_BASE, AT_HOME, 0,
            tag, 0);
    game->runners[2] = nullptr;
    game->add_out();
  }
  close_out_play(game);
}

// ---- Runners breaking on a ground ball.

namespace {

// The third baseman's alignment spots near the line: the runner on second
// reads the ball before he goes.
bool third_baseman_near_line(const GAME* game)
{
  const int32 code = alignment_spot(game, 5).zone;
  return code == 28 || code == 29 || code == 31 || code == 35 || code == 36;
}

bool late_and_close(const GAME* game) { return game->get_inning() > 8 && game->is_score_within(1); }

// The runner on third tries to score on a ground ball he is not forced on.
bool third_breaks_by_chance(GAME* game, int percent)
{
  PLAYER* runner = game->runners[2];
  const int r = runner_running_value(game, runner);
  const int c = game->get_strategy_value(game->batting_team, runner, 2);
  const int inning = game->get_inning();
  const bool first = game->runners[0] != nullptr;
  const bool second = game->runners[1] != nullptr;
  const bool soft = game->ball_speed_class == 0;
  const int z = game->ball_zone;
  int h;
  if (is_playing_in(game, game->fielder)) {
    h = r + std::max(r, 100) + c * (r / 4 + 25);
    if (late_and_close(game))
      h += c * (r / 4 + 25);
    if (inning <= 4)
      h -= 100;
    if (second)
      h += 100;
    if (soft)
      h += 100;
    if (first) {
      h += r;
      if (game->outs == 1)
        h += 200;
      h += soft ? 200 : 300;
    }
    h = game->outs == 0 ? h / 2 : h + 100;
  } else {
    const bool middle = z >= 3 && z <= 7;
    const bool considers = (first && !second && game->outs <= 1) ||
                           ((middle || game->play_difficulty >= 3) && (r >= 150 || middle || !soft));
    if (!considers)
      return false;
    h = 3 * r + 350 - 100 * game->ball_speed_class;
    if (r > 100)
      h += 2 * r - 200;
    h += c * (r / 2);
    if (late_and_close(game))
      h += c * (r / 2);
    if (inning <= 4)
      h -= 100;
    if (first)
      h *= 3;
    if (second)
      h += 100;
    h += game->outs == 0 ? -100 : 100;
  }
  return random_chance(1000, h, percent);
}

// The runner on second tries for third.
bool second_breaks_by_chance(GAME* game, int percent)
{
  PLAYER* runner = game->runners[1];
  const int f = game->fielder;
  const int z = game->ball_zone;
  if ((z >= 6 && f != 1 && f != 2) || !third_baseman_near_line(game))
    return true;
  const int r = runner_running_value(game, runner);
  const int c = game->get_strategy_value(game->batting_team, runner, 2);
  int h = 3 * r + 250 + c * (r / 2 + 50);
  if (r > 100)
    h += 2 * r - 200;
  if (f == 5)
    h -= 100;
  else if (f == 1 || f == 2)
    h = h / 4 - 100;
  const double u = game->play_random_1;
  if (z == 5) {
    // One step toward the third-base line from the ball.
    const int32 mirrored = mirror_location(game->ball_location);
    const int32 toward_third = mirrored >= 0 && mirrored < LOCATION_TABLE_SIZE
                                   ? mirror_location(location_toward_line(mirrored))
                                   : 10;
    const bool in_table = toward_third >= 0 && toward_third < 109;
    const double fraction = in_table && location_column(toward_third) > 4 ? 1.0 - u : -u;
    h = static_cast<int>(h + 50 * fraction);
    if (fraction < 0)
      h -= 100;
  } else if (z <= 4) {
    h = static_cast<int>(h - 100 * (4.5 - z + u));
    if (game->ball_depth > 1) {
      h -= 50 * game->ball_depth;
      if (is_playing_back(game, f) && !is_playing_very_deep(game, f))
        h /= 2;
    }
    if (game->ball_speed_class != 0 && game->ball_depth > 0)
      h -= 100;
  }
  if (z > 2 && r > 100)
    h += r - 100;
  if (game->ball_depth < 2) {
    if (game->ball_speed_class == 0)
      h += 2 * r - 160;
    if (game->ball_depth == 0) {
      const bool hard = game->ball_speed_class == 2;
      if (z >= 3 && !hard)
        h += 100 * z - 250;
      if (!hard && r > 60)
        h += 2 * r - 120;
    }
  }
  const int v = game->is_score_within(3) ? h : h / 2;
  return random_chance(1000, v, percent);
}

}  // namespace

int ground_ball_break_percent(const GAME* game)
{
  int xb = 42;
  if (SERVICES::baserunning_xb_setting)
    xb = SERVICES::baserunning_xb_setting(game);
  else if (game && game->league)
    xb = game->league->baserunning_xb_pct;
  return std::clamp(xb * 100 / 42, 80, 125);
}

void decide_ground_ball_breaks(GAME* game)
{
  if (!game)
    return;
  uint8* breaks = game->runner_breaks;
  PLAYER* const* on = game->runners;
  breaks[0] = breaks[1] = breaks[2] = 0;
  if (game->outs >= 2) {
    for (int b = 0; b < 3; ++b)
      breaks[b] = on[b] ? 1 : 0;
    return;
  }
  breaks[0] = on[0] ? 1 : 0;
  breaks[1] = on[0] && on[1] ? 1 : 0;
  breaks[2] = on[0] && on[1] && on[2] ? 1 : 0;
  for (int b = 0; b < 3; ++b)
    if (on[b] && game->runner_going[b])
      breaks[b] = 1;
  const int percent = ground_ball_break_percent(game);
  if (on[2] && !breaks[2] && game->fielder != 1 && game->fielder != 2)
    breaks[2] = third_breaks_by_chance(game, percent) ? 1 : 0;
  if (!on[1] || breaks[1] || (on[2] && !breaks[2]))
    return;
  breaks[1] = second_breaks_by_chance(game, percent) ? 1 : 0;
}

void install_force_plays() {}
