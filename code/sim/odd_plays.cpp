// The rare plays the regular resolution never produces, and the bookkeeping
// of one stolen base or caught stealing.
#include <algorithm>
#include <limits>

#include "bases_outs.h"
#include "fielding_stats.h"
#include "force_plays.h"
#include "game_setup.h"
#include "narration.h"
#include "play_common.h"
#include "player.h"
#include "random_numbers.h"
#include "scheduled_game.h"
#include "scoring_lines.h"
#include "steals.h"

namespace {

template <class T>
void bump(T& counter)
{
  if (counter < std::numeric_limits<T>::max())
    ++counter;
}

bool valid_side(int side) { return side == 0 || side == 1; }

void odd_tally(GAME* game, int kind)
{
  play_tally(STEAL_SERVICES::developer_tally, STEAL_SERVICES::developer_tools, game, TALLY_ODD_PLAYS, kind);
}

// The fielder's two current fielding lines: his game line and the game's
// line of the position.
void count_attempt_against(GAME* game, PLAYER* player, int position, bool caught)
{
  auto apply = [caught](auto& line) {
    bump(line.sba);
    if (caught)
      bump(line.rto);
  };
  if (GAME_PLAYER_STATE* st = player ? game->find_player_state(player) : nullptr)
    if (BASIC_FIELDING_STATS* line = st->get_game_fielding(true))
      apply(*line);
  apply(game->position_totals.fielding[position]);
}

// The runner's position in his side's lineup (0 when not found).
int lineup_position(const GAME* game, const PLAYER* runner)
{
  const GAME_SIDE* side = game->get_side(game->batting_team);
  if (!side || !runner)
    return 0;
  for (const GAME_LINEUP_SLOT& slot : side->batting_order)
    if (slot.player_id == runner->id)
      return slot.position;
  return 0;
}

// The runner's batting lines of the game: his own game line, and the game's
// total and position lines (as the plate appearance is credited).
template <class APPLY>
void apply_batting_lines(GAME* game, PLAYER* runner, APPLY apply)
{
  if (runner->current_game_batting_line)
    apply(*runner->current_game_batting_line);
  apply(game->position_totals.batting[0]);
  const int position = lineup_position(game, runner);
  if (position >= 1 && position < static_cast<int>(std::size(game->position_totals.batting)))
    apply(game->position_totals.batting[position]);
}

// The runner's short batting line of the plate appearance that put him on
// base: his last one of this game (none from another game is touched).
SHORT_BATTING_STATS* runner_short_line(const GAME* game, PLAYER* runner)
{
  if (runner->at_bat_lines.count <= 0)
    return nullptr;
  auto* line = static_cast<SHORT_BATTING_STATS*>(runner->at_bat_lines.get(runner->at_bat_lines.count - 1));
  const int32 id = game->scheduled_game ? game->scheduled_game->game_id : 0;
  return line && line->game_id == id ? line : nullptr;
}

void book_stolen_base(GAME* game, PLAYER* runner, int base, double d)
{
  const int side = game->batting_team;
  if (!game->first_steal_runner[side])
    game->first_steal_runner[side] = runner;
  if (base == STEAL_HOME && !game->home_steal_runner[side])
    game->home_steal_runner[side] = runner;
  apply_batting_lines(game, runner, [d](BASIC_BATTING_STATS& line) {
    bump(line.sb);
    line.wpa += static_cast<float>(d);
  });
  if (BASES_SERVICES::check_game_records)
    BASES_SERVICES::check_game_records(game, runner, RECORD_STOLEN_BASE);
  bump(game->side_stolen_bases[side]);
}

void update_steal_streak(GAME* game, PLAYER* runner, bool continued)
{
  if (BASES_SERVICES::update_streak && runner)
    BASES_SERVICES::update_streak(game, runner, STREAK_SUCCESSFUL_STEALS, continued ? 1 : 0);
}

void set_play_happened(GAME* game) { game->play_happened = 1; }

bool hidden_ball_trick(GAME* game)
{
  if (!game->runners[2] || random_int_in_range(1, 1000) != 77)
    return false;
  game->fielder = 5;
  narrate(game, PLAY_EVENT_ODD_PLAY, ODD_HIDDEN_BALL, 0);
  game->runners[2] = nullptr;
  game->credit_putout(5);
  game->add_out();
  return true;
}

bool missed_first_base(GAME* game)
{
  if ((game->ball_zone != 1 && game->ball_zone != 9) || game->ball_depth <= 1 || random_int_in_range(1, 500) != 1)
    return false;
  game->ball_depth = 4;
  game->ball_speed_class = 2;
  if (game->retrieving_outfielder < 7 || game->retrieving_outfielder > 9)
    game->retrieving_outfielder = game->ball_zone == 9 ? 9 : 7;
  const int outfielder = game->retrieving_outfielder;
  narrate(game, PLAY_EVENT_ODD_PLAY, ODD_MISSED_FIRST, 0);
  game->credit_assist(outfielder);
  game->credit_putout(3);
  game->add_out();
  add_outfield_assist_note(game, outfielder, game->batter, 0);
  add_scoring_line(game, PLAY_EVENT_ODD_PLAY, 0, 0, 0);
  // An at-bat without a hit for the batter and the pitcher.
  game->start_plate_appearance_lines();
  game->work_batting.pa = 1;
  game->work_batting.ab = 1;
  game->work_pitching.bf = 1;
  game->work_pitching.ab = 1;
  game->credit_plate_appearance();
  game->record_fielding_chance(0, 1);
  if (BASES_SERVICES::check_game_records && game->batter)
    BASES_SERVICES::check_game_records(game, game->batter, RECORD_OTHER_AT_BAT);
  return true;
}

// The runners move as on a single: third scores, second and first take two.
void runners_move_as_on_single(GAME* game)
{
  game->advance_runner(2, 1, false);
  game->advance_runner(1, 2, false);
  game->advance_runner(0, 2, false);
}

bool single_rundown(GAME* game)
{
  if (game->flight_class >= 3 || game->fielder != 9 || game->batted_ball_type != 1 || game->count_runners() != 0 ||
      random_int_in_range(1, 200) != 1)
    return false;
  const bool out = random_int_in_range(0, 99) < 50;
  if (out) {
    game->credit_assist(9);
    game->credit_assist(3);
    game->credit_assist(6);
    game->receiver = 3;
    game->credit_putout(1);
    narrate(game, PLAY_EVENT_ODD_PLAY, ODD_SINGLE_RUNDOWN, 1);
    game->add_out();
    if (game->outs < 3)
      runners_move_as_on_single(game);
  } else {
    narrate(game, PLAY_EVENT_ODD_PLAY, ODD_SINGLE_RUNDOWN, 0);
    runners_move_as_on_single(game);
    game->put_batter_on_base(0);
  }
  add_scoring_line(game, PLAY_EVENT_ODD_PLAY, 1, out ? 0 : 1, 0);
  set_play_happened(game);
  return true;
}

bool runner_rundown(GAME* game)
{
  PLAYER* runner = game->runners[1];
  if (!runner || game->fielder != 8 || random_int_in_range(1, 20) != 1)
    return false;
  if (random_int_in_range(1, 300) < runner_running_value(game, runner)) {
    narrate(game, PLAY_EVENT_ODD_PLAY, ODD_RUNNER_RUNDOWN, 0);
    game->advance_runner(1, 1, true);
  } else {
    narrate(game, PLAY_EVENT_ODD_PLAY, ODD_RUNNER_RUNDOWN, 1);
    game->credit_assist(8);
    game->credit_assist(5);
    game->credit_assist(4);
    game->credit_putout(6);
    game->runners[1] = nullptr;
    game->add_out();
  }
  set_play_happened(game);
  return true;
}

bool pickoff_rundown(GAME* game)
{
  PLAYER* runner = game->runners[0];
  if (!runner)
    return false;
  bool happens = random_int_in_range(1, 50) == 1;
  if (!happens && game->offense_order == ORDER_SEND_FORCED)
    happens = random_int_in_range(1, 20) == 1;
  if (!happens)
    return false;
  if (random_int_in_range(1, 2000) < runner_running_value(game, runner)) {
    narrate(game, PLAY_EVENT_ODD_PLAY, ODD_PICKOFF_RUNDOWN, 0);
    add_scoring_line(game, PLAY_EVENT_STEAL, STEAL_SECOND, 0, 0);
    record_steal_attempt(game, runner, STEAL_SECOND, false, nullptr, true);
    game->advance_runner(0, 1, true);
  } else {
    narrate(game, PLAY_EVENT_ODD_PLAY, ODD_PICKOFF_RUNDOWN, 1);
    record_steal_attempt(game, runner, STEAL_SECOND, true, nullptr, true);
    game->credit_assist(1);
    game->credit_assist(3);
    game->credit_assist(6);
    game->credit_putout(4);
    add_scoring_line(game, PLAY_EVENT_PICKOFF_THROW, 0, 0, 0);
    game->runners[0] = nullptr;
    game->add_out();
  }
  game->elapsed_seconds += ODD_PLAY_PICKOFF_SECONDS;
  set_play_happened(game);
  return true;
}

}  // namespace

bool run_odd_play(GAME* game, int kind)
{
  if (!game || game->is_game_over())
    return false;
  bool happened = false;
  switch (kind) {
    case ODD_HIDDEN_BALL: happened = hidden_ball_trick(game); break;
    case ODD_MISSED_FIRST: happened = missed_first_base(game); break;
    case ODD_SINGLE_RUNDOWN: happened = single_rundown(game); break;
    case ODD_RUNNER_RUNDOWN: happened = runner_rundown(game); break;
    case ODD_PICKOFF_RUNDOWN: happened = pickoff_rundown(game); break;
    default: return false;
  }
  if (happened)
    odd_tally(game, kind);
  return happened;
}

void record_steal_attempt(GAME* game, PLAYER* runner, int base, bool caught, PLAYER* other_runner, bool skip_catcher)
{
  if (!game || !runner || !valid_side(game->batting_team) || !valid_side(game->fielding_team))
    return;
  if (!skip_catcher) {
    count_attempt_against(game, game->get_fielder(2), 2, caught);
    bump(game->steal_attempts);
    if (caught)
      bump(game->caught_stealing);
  }
  if (game->pitcher) {
    auto apply = [caught](BASIC_PITCHING_STATS& line) { bump(caught ? line.cs : line.sb); };
    if (game->pitcher->current_game_pitching_line)
      apply(*game->pitcher->current_game_pitching_line);
    apply(game->position_totals.pitching);
  }
  count_attempt_against(game, game->pitcher, 1, caught);
  if (SHORT_BATTING_STATS* line = runner_short_line(game, runner))
    bump(caught ? line->cs : line->sb);

  double d = game->get_win_probability(game->batting_team) - game->win_prob_before_play;
  if (!caught && other_runner)
    d /= 2.0;
  if (!caught) {
    book_stolen_base(game, runner, base, d);
    if (other_runner)
      book_stolen_base(game, other_runner, base == STEAL_THIRD ? STEAL_SECOND : base, d);
  } else {
    apply_batting_lines(game, runner, [d](BASIC_BATTING_STATS& line) {
      bump(line.cs);
      line.wpa += static_cast<float>(d);
    });
    bump(game->side_caught_stealing[game->batting_team]);
  }
  update_steal_streak(game, runner, !caught);
  // The second runner of a caught double steal made no attempt of his own
  // on the books: his streak stays as it was.
  if (other_runner && !caught)
    update_steal_streak(game, other_runner, true);
}
