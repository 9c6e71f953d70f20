// process_play: a thrown pitch carried out on the field, the plain result
// handlers that keep games playing before the full play engine is in, and
// the step's pitch (redraw check, throw, process, count, plate-appearance
// end).
#include "process_play.h"

#include <algorithm>
#include <iterator>

#include "game_steps.h"
#include "msgbox.h"
#include "narration.h"
#include "player.h"
#include "random_numbers.h"
#include "scheduled_game.h"
#include "scoring_lines.h"
#include "translation.h"

namespace {

bool installed = false;

// Seconds each play takes.
constexpr int32 SECONDS_WALK = 45;
constexpr int32 SECONDS_STRIKEOUT = 35;
constexpr int32 SECONDS_OUT = 40;
constexpr int32 SECONDS_HIT = 50;
constexpr int32 SECONDS_HOME_RUN = 75;

void report_error(const char* text)
{
  const char* shown = translate(0, text);
  if (PLAY_HOOKS::report_error)
    PLAY_HOOKS::report_error(shown);
  else
    error_msgbox(shown);
}

// The game is watched: on the game page, or a replay or highlight replay of
// a quick game is recorded.
bool watched(const GAME* game)
{
  return !game->game_settings.simulated || game->save_replay || game->generate_highlights;
}

void introduce_if_watched(GAME* game)
{
  if (PLAY_HOOKS::introduce_new_players && watched(game))
    PLAY_HOOKS::introduce_new_players(game);
}

void call_handler(GAME* game, int result)
{
  PLAY_HOOKS::HANDLER handler =
      result >= 0 && result < PA_RESULT_KINDS ? PLAY_HOOKS::result_handlers[result] : nullptr;
  if (!handler) {
    // No handler for the result: the batter is out on a ground ball.
    report_error("NO HANDLER FOR THE PLATE APPEARANCE RESULT!");
    game->pa_result = PA_GROUND_OUT;
    handler = PLAY_HOOKS::result_handlers[PA_GROUND_OUT] ? PLAY_HOOKS::result_handlers[PA_GROUND_OUT]
                                                         : plain_ground_out;
  }
  handler(game);
}

int32 seconds_of(int result)
{
  switch (result) {
    case PA_STRIKEOUT:
      return SECONDS_STRIKEOUT;
    case PA_WALK:
      return SECONDS_WALK;
    case PA_GROUND_OUT:
    case PA_FLY_OUT:
      return SECONDS_OUT;
    case PA_HOME_RUN:
      return SECONDS_HOME_RUN;
    default:
      return SECONDS_HIT;
  }
}

// The forced chain: first if occupied, then second if first and second are,
// then third if all three are.
void send_forced(GAME* game, bool stealing)
{
  for (int b = 0; b < 3 && game->runners[b]; ++b) {
    game->runner_going[b] = 1;
    if (stealing)
      game->runner_stealing[b] = 1;
  }
}

void set_runners_going(GAME* game)
{
  switch (game->offense_order) {
    case 6:
      game->runner_going[0] = game->runner_stealing[0] = 1;
      break;
    case 7:
      game->runner_going[1] = game->runner_stealing[1] = 1;
      break;
    case 8:
      game->runner_going[2] = game->runner_stealing[2] = 1;
      break;
    case 9:
      game->runner_going[0] = game->runner_stealing[0] = 1;
      game->runner_going[1] = game->runner_stealing[1] = 1;
      break;
    case 11:
      send_forced(game, true);
      break;
    case 12:
    case 13:
      game->runner_going[0] = game->runner_going[1] = 1;
      // Third is not sent when second is empty behind a runner on first.
      game->runner_going[2] = !(game->runners[0] && !game->runners[1]) ? 1 : 0;
      break;
    default:
      if (game->balls == 3 && game->strikes == 2 && game->outs == 2)
        send_forced(game, false);
      break;
  }
  bool any = false;
  for (int b = 0; b < 3; ++b) {
    if (!game->runners[b])
      game->runner_going[b] = game->runner_stealing[b] = 0;
    any = any || game->runner_going[b];
  }
  if (any)
    game->edge_pitch = 0;
}

bool ends_plate_appearance(const GAME* game)
{
  switch (game->pa_result) {
    case PA_WALK:
      return game->pitch_result == PITCH_RESULT_BALL && game->balls >= 3;
    case PA_STRIKEOUT:
      return (game->pitch_result == PITCH_RESULT_SWINGING_STRIKE ||
              game->pitch_result == PITCH_RESULT_CALLED_STRIKE) &&
             game->strikes >= 2;
    default:
      return game->pa_result > PA_WALK && game->pitch_result == PITCH_RESULT_PA_ENDS;
  }
}

// The end of the plate appearance: runners left on base, recent results.
void finish_plate_appearance(GAME* game)
{
  if (GAME::BASES_MARKS* m = game->get_bases_marks(game->batter, true)) {
    int on = m->runners_on_when_up;
    for (int i = 0; i < game->scoring_runners.count; ++i)
      if (game->scoring_runners.get(i) != game->batter && on > 0)
        --on;
    m->runners_on_when_up = static_cast<uint8>(on);
    const int r = game->pa_result;
    if (r == PA_STRIKEOUT || r == PA_GROUND_OUT || r == PA_FLY_OUT)
      m->left_on_base = static_cast<int16>(m->left_on_base + on);
  }
  if (game->batting_team == 0 || game->batting_team == 1) {
    int32* codes = game->recent_play_codes[game->batting_team];
    std::copy(codes + 1, codes + 10, codes);
    codes[9] = game->pa_result;
  }
  game->pa_complete = 1;
  game->wind_decided = 0;
}

// The plain ball-in-play set-up: an out in play is a ground ball or a fly.
void plain_set_up_ball_in_play(GAME* game)
{
  if (game->pa_result == PA_OUT_IN_PLAY)
    game->pa_result = get_thread_rng()->uniform(0, 99) < 55 ? PA_GROUND_OUT : PA_FLY_OUT;
  if (game->pa_result == PA_GROUND_OUT)
    game->batted_ball_type = 0;
  else if (game->pa_result == PA_FLY_OUT || game->pa_result == PA_HOME_RUN)
    game->batted_ball_type = 2;
  else
    game->batted_ball_type = 1;
}

// Fixed rates per 10,000 plate appearances.
void plain_decide_pa_result(GAME* game, bool, int)
{
  struct RATE {
    int result;
    int per_10000;
  };
  static const RATE rates[] = {{PA_STRIKEOUT, 2000}, {PA_WALK, 800},   {PA_HIT_BY_PITCH, 100},
                               {PA_HOME_RUN, 300},   {PA_SINGLE, 1500}, {PA_DOUBLE, 450},
                               {PA_TRIPLE, 50},      {PA_CATCHER_INTERFERENCE, 5}};
  int draw = get_thread_rng()->uniform(0, 9999);
  for (const RATE& r : rates) {
    if (draw < r.per_10000) {
      game->pa_result = r.result;
      return;
    }
    draw -= r.per_10000;
  }
  game->pa_result = PA_OUT_IN_PLAY;
}

// A plain pitch that fits pa_result: a walk ends on ball four, a strikeout
// on strike three, anything else on a pitch that ends the plate appearance.
void plain_throw_pitch(GAME* game)
{
  PITCH_RECORD* pitch = game->start_new_pitch();
  ++game->half_inning_pitches;
  RNG* rng = get_thread_rng();
  const int draw = rng->uniform(0, 99);
  int result;
  if (game->defense_order == DEFENSE_INTENTIONAL_WALK) {
    // An intentional ball.
    game->pa_result = PA_WALK;
    game->pitch_result = PITCH_RESULT_BALL;
    set_pitch_result(*pitch, PITCH_RESULT_BALL);
    return;
  }
  switch (game->pa_result) {
    case PA_WALK:
      result = draw < 60 ? PITCH_RESULT_BALL : (draw < 80 ? PITCH_RESULT_CALLED_STRIKE : PITCH_RESULT_FOUL);
      if (result == PITCH_RESULT_CALLED_STRIKE && game->strikes >= 2)
        result = PITCH_RESULT_FOUL;
      break;
    case PA_STRIKEOUT:
      if (draw < 35 && game->balls < 3)
        result = PITCH_RESULT_BALL;
      else if (draw < 55)
        result = PITCH_RESULT_FOUL;
      else
        result = draw < 80 ? PITCH_RESULT_SWINGING_STRIKE : PITCH_RESULT_CALLED_STRIKE;
      break;
    default:
      if (draw < 35)
        result = PITCH_RESULT_PA_ENDS;
      else if (draw < 60 && game->balls < 3)
        result = PITCH_RESULT_BALL;
      else if (draw < 80 && game->strikes < 2)
        result = PITCH_RESULT_CALLED_STRIKE;
      else
        result = PITCH_RESULT_FOUL;
      break;
  }
  game->pitch_result = result;
  set_pitch_result(*pitch, result);
  set_pitch_strike(*pitch, result != PITCH_RESULT_BALL);
}

// The batter's plate-appearance line and play record for a plain handler.
void begin_result(GAME* game, int result)
{
  game->fill_play_record(result);
  game->new_short_batting_line();
}

void end_result(GAME* game, int record_kind)
{
  add_scoring_line(game, game->pa_result);
  game->credit_plate_appearance();
  if (record_kind && BASES_SERVICES::check_game_records && game->batter)
    BASES_SERVICES::check_game_records(game, game->batter, record_kind);
}

// A batted-ball out with the fielder of the play (default position when
// none is set).
void plain_batted_out(GAME* game, int result, int default_fielder, bool ground)
{
  game->pa_result = result;  // an out in play that nobody placed
  begin_result(game, result);
  int f = game->fielder >= 1 && game->fielder <= 9 ? game->fielder : default_fielder;
  if (ground && f >= 7)
    f = default_fielder;
  game->fielder = f;
  if (ground && f != 3) {
    game->credit_assist(f);
    game->credit_putout(3);
  } else {
    game->credit_putout(f);
  }
  game->put_batter_out();
  game->start_plate_appearance_lines();
  game->work_batting.pa = 1;
  game->work_batting.ab = 1;
  game->work_pitching.bf = 1;
  game->work_pitching.ab = 1;
  if (ground)
    game->work_pitching.gb = 1;
  else
    game->work_pitching.fb = 1;
  end_result(game, 4);
}

void book_hit_on_line_score(GAME* game)
{
  if (SCHEDULED_GAME* s = game->scheduled_game) {
    uint8& hits = game->batting_team == 0 ? s->hits0 : s->hits1;
    if (hits < 255)
      ++hits;
  }
  ++game->half_inning_hits;
}

}  // namespace

PLAY_HOOKS::HANDLER PLAY_HOOKS::result_handlers[PA_RESULT_KINDS] = {};
bool (*PLAY_HOOKS::continue_pitch)(GAME*) = nullptr;
bool (*PLAY_HOOKS::resolve_bunt)(GAME*) = nullptr;
void (*PLAY_HOOKS::set_up_ball_in_play)(GAME*) = nullptr;
void (*PLAY_HOOKS::range_and_wind_checks)(GAME*) = nullptr;
void (*PLAY_HOOKS::introduce_new_players)(GAME*) = nullptr;
void (*PLAY_HOOKS::check_in_game_injury)(GAME*, PLAYER*, int) = nullptr;
void (*PLAY_HOOKS::throw_pitch)(GAME*) = nullptr;
void (*PLAY_HOOKS::decide_pa_result)(GAME*, bool, int) = nullptr;
void (*PLAY_HOOKS::tally_ball_in_play)(GAME*) = nullptr;
void (*PLAY_HOOKS::report_error)(const char*) = nullptr;

// ---- The plain handlers

void plain_strikeout(GAME* game)
{
  begin_result(game, PA_STRIKEOUT);
  game->credit_putout(2);
  game->put_batter_out();
  game->start_plate_appearance_lines();
  game->work_batting.pa = 1;
  game->work_batting.ab = 1;
  game->work_batting.k = 1;
  game->work_pitching.bf = 1;
  game->work_pitching.ab = 1;
  game->work_pitching.k = 1;
  end_result(game, PA_STRIKEOUT);
}

void plain_walk(GAME* game) { game->award_walk(false, false); }

void plain_ground_out(GAME* game) { plain_batted_out(game, PA_GROUND_OUT, 6, true); }

void plain_fly_out(GAME* game) { plain_batted_out(game, PA_FLY_OUT, 8, false); }

void plain_hit(GAME* game, int bases)
{
  bases = std::clamp(bases, 1, 4);
  const int result = PA_SINGLE + bases - 1;
  begin_result(game, result);
  if (bases == 4) {
    // Everybody scores on a home run, also past the winning run.
    for (int b = 2; b >= 0; --b)
      game->advance_runner(b, 3 - b, true);
  } else {
    for (int b = 2; b >= 0; --b)
      game->advance_runner(b, std::min(bases, 3 - b), false);
  }
  game->put_batter_on_base(bases >= 4 ? 3 : bases - 1);
  book_hit_on_line_score(game);
  if (bases == 4) {
    ++game->half_inning_home_runs;
    if ((game->batting_team == 0 || game->batting_team == 1) && !game->first_home_run_batter[game->batting_team])
      game->first_home_run_batter[game->batting_team] = game->batter;
  } else {
    ++game->half_inning_baserunners;
  }
  game->start_plate_appearance_lines();
  game->work_batting.pa = 1;
  game->work_batting.ab = 1;
  game->work_batting.h = 1;
  game->work_pitching.bf = 1;
  game->work_pitching.ab = 1;
  game->work_pitching.ha = 1;
  game->work_pitching.tb = static_cast<int16>(bases);
  if (bases == 2)
    game->work_batting.d = 1;
  else if (bases == 3)
    game->work_batting.t = 1;
  else if (bases == 4) {
    game->work_batting.hr = 1;
    game->work_pitching.hra = 1;
  }
  end_result(game, result);
}

void plain_single(GAME* game) { plain_hit(game, 1); }
void plain_double(GAME* game) { plain_hit(game, 2); }
void plain_triple(GAME* game) { plain_hit(game, 3); }
void plain_home_run(GAME* game) { plain_hit(game, 4); }

void plain_hit_by_pitch(GAME* game)
{
  begin_result(game, PA_HIT_BY_PITCH);
  game->runner_going[0] = game->runner_stealing[0] = 0;
  if (game->runners[0]) {
    game->runner_going[1] = game->runner_stealing[1] = 0;
    if (game->runners[1])
      game->runner_going[2] = game->runner_stealing[2] = 0;
  }
  game->advance_runner(0, 1, false);
  game->put_batter_on_base(0);
  ++game->half_inning_baserunners;
  game->start_plate_appearance_lines();
  game->work_batting.pa = 1;
  game->work_batting.hp = 1;
  game->work_pitching.bf = 1;
  game->work_pitching.hp = 1;
  end_result(game, 0);
}

void plain_catcher_interference(GAME* game) { game->award_catcher_interference(); }

// ---- process_play

bool process_play(GAME* game)
{
  if (!game)
    return false;
  // The intentional walk granted without pitches has no pitch record.
  const bool walk_without_pitch =
      game->defense_order == DEFENSE_INTENTIONAL_WALK && game->pitch_result == PITCH_RESULT_PA_ENDS;
  if (!game->pitches.has_current && !walk_without_pitch) {
    report_error("NO CURRENT PITCH IN PROCESS PLAY!");
    return false;
  }
  game->steal_called_off = 0;
  game->bunt_on_play = 0;
  game->long_foul_drive = 0;
  for (int b = 0; b < 3; ++b)
    game->runner_going[b] = game->runner_stealing[b] = 0;

  bool skip_to_end = false;
  // An intentional walk ends on the walk without pitches or on the fourth
  // intentional ball; the balls before it are ordinary pitches.
  const bool intentional_walk_ends =
      game->defense_order == DEFENSE_INTENTIONAL_WALK &&
      (walk_without_pitch || (game->pitch_result == PITCH_RESULT_BALL && game->balls >= 3));
  if (intentional_walk_ends) {
    introduce_if_watched(game);
    game->elapsed_seconds += SECONDS_WALK;
    game->pa_result = PA_WALK;
    game->award_walk(true, false);
    skip_to_end = true;
  } else if ((game->offense_order == 3 || game->offense_order == 4 || game->offense_order == 5) &&
             game->defense_order != DEFENSE_INTENTIONAL_WALK && PLAY_HOOKS::resolve_bunt) {
    // No bunt on an intentional ball: the batter never offers at one.
    if (game->offense_order == 4 && game->runners[2])
      game->runner_going[2] = game->runner_stealing[2] = 1;
    const bool answer = PLAY_HOOKS::resolve_bunt(game);
    game->elapsed_seconds += SECONDS_WALK;
    if (game->outs >= 3)
      narrate(game, PLAY_EVENT_HALF_INNING_OVER);
    return answer;
  } else if ((game->pa_result == PA_HIT_BY_PITCH || game->pa_result == PA_CATCHER_INTERFERENCE) &&
             game->pitch_result == PITCH_RESULT_PA_ENDS) {
    introduce_if_watched(game);
    game->elapsed_seconds += SECONDS_WALK;
    call_handler(game, game->pa_result);
    skip_to_end = true;
  }

  if (!skip_to_end) {
    set_runners_going(game);
    if (!ends_plate_appearance(game))
      return PLAY_HOOKS::continue_pitch ? PLAY_HOOKS::continue_pitch(game) : false;

    introduce_if_watched(game);
    const bool in_play = game->pa_result >= PA_OUT_IN_PLAY && game->pa_result <= PA_HOME_RUN;
    if (in_play) {
      (PLAY_HOOKS::set_up_ball_in_play ? PLAY_HOOKS::set_up_ball_in_play : plain_set_up_ball_in_play)(game);
      game->range_checked = 0;
      game->pa_result_before_range = game->pa_result;
      if (PLAY_HOOKS::range_and_wind_checks)
        PLAY_HOOKS::range_and_wind_checks(game);
    }
    if (GAME::BASES_MARKS* m = game->get_bases_marks(game->batter, true))
      m->runners_on_when_up = static_cast<uint8>(game->count_runners());
    const int result = game->pa_result;
    call_handler(game, result);
    game->elapsed_seconds += seconds_of(game->pa_result);
    if (PLAY_HOOKS::tally_ball_in_play && in_play)
      PLAY_HOOKS::tally_ball_in_play(game);
    game->update_plate_appearance_streaks();
    if (PLAY_HOOKS::check_in_game_injury && game->pitcher)
      PLAY_HOOKS::check_in_game_injury(game, game->pitcher, 0);
  }
  finish_plate_appearance(game);
  return true;
}

// ---- The step's pitch

namespace {

void decide(GAME* game, bool behind, int mode)
{
  (PLAY_HOOKS::decide_pa_result ? PLAY_HOOKS::decide_pa_result : plain_decide_pa_result)(game, behind, mode);
}

// Redraws pa_result when it is stale or the orders changed the odds, then
// remembers the orders.
void redraw_check(GAME* game)
{
  if (!game->batter || !game->pitcher)
    return;
  if (game->pa_result_stale) {
    decide(game, false, 0);
    game->pa_result_stale = 0;
  } else if (game->defense_order != game->previous_orders[0] &&
             (game->defense_order == 2 || game->defense_order == 3 || game->defense_order == 9)) {
    decide(game, game->strikes < game->balls, 0);
  } else if (game->previous_orders[1] == 2 &&
             (game->offense_order == 1 || game->offense_order == 12 || game->offense_order == 13) &&
             game->strikes >= game->balls) {
    decide(game, true, 0);
  }
  game->previous_orders[0] = game->defense_order;
  game->previous_orders[1] = game->offense_order;
}

// A new half inning: its counters and the earned-run reconstruction start
// again.
void track_half_inning(GAME* game)
{
  const int32 key = 2 * game->get_inning() + game->batting_team;
  if (key == game->half_inning_key)
    return;
  game->half_inning_key = key;
  game->pa_result = PA_NEW_HALF_INNING;
  game->pa_result_stale = 1;
  game->earned_run_runners.remove_all();
  game->half_inning_errors_for_earned_runs = 0;
  game->half_inning_walks = 0;
  game->half_inning_home_runs = 0;
  game->half_inning_baserunners = 0;
  game->half_inning_pitches = 0;
}

void reset_pitch_flags(GAME* game)
{
  game->play_happened = 0;
  game->phrase_context = 0;
  game->dp_run_told = 0;
  game->foul_ball_hit = 0;
  game->checked_swing = 0;
  game->edge_pitch = 0;
  game->framing_changed = 0;
  game->error_on_play = 0;
  game->no_rbi_on_play = 0;
  game->no_rbi_runners.remove_all();
  game->range_changed_result = 0;
  game->infield_hit_candidate = 0;
  game->infield_hit = 0;
  game->close_play = 0;
  game->runner_remark = 0;
  game->hit_description = 0;
  game->sacrifice = 0;
  game->exit_velocity = 0;
  game->launch_angle = 0;
  game->pa_complete = 0;
  for (int b = 0; b < 3; ++b) {
    game->runner_breaks[b] = 0;
    game->runners_before_play[b] = game->runners[b];
  }
  game->responsibility_taken = 0;
  game->runners_hold = 0;
  game->ball_very_deep[0] = game->ball_very_deep[1] = 0;
}

void reset_plate_appearance_flags(GAME* game)
{
  game->no_home_run = 0;
  game->batter_error_extended = 0;
  game->play_interrupted = 0;
  game->fielder = 0;
  game->receiver = 0;
  game->relay_fielder = 0;
  game->batted_ball_type = -1;
}

// The plate appearance ends outside its result (four balls or three strikes
// that the pitch engine did not end): it ends as that walk or strikeout.
void end_by_count(GAME* game, int result)
{
  report_error("THE COUNT ENDED THE PLATE APPEARANCE OUTSIDE ITS RESULT!");
  game->pa_result = result;
  call_handler(game, result);
  game->elapsed_seconds += seconds_of(result);
  game->update_plate_appearance_streaks();
  finish_plate_appearance(game);
}

}  // namespace

bool play_pitch(GAME* game)
{
  if (!game || !game->batter)
    return false;
  track_half_inning(game);
  if (game->balls == 0 && game->strikes == 0 && game->pitches.this_pa.count() == 0 && !game->pitches.has_current)
    reset_plate_appearance_flags(game);
  redraw_check(game);
  reset_pitch_flags(game);
  if (PLAY_HOOKS::introduce_new_players)
    PLAY_HOOKS::introduce_new_players(game);
  game->count_before_pitch[0] = game->balls;
  game->count_before_pitch[1] = game->strikes;

  (PLAY_HOOKS::throw_pitch ? PLAY_HOOKS::throw_pitch : plain_throw_pitch)(game);
  // The intentional walk granted without pitches counts no pitch.
  const bool pitch_thrown =
      !(game->defense_order == DEFENSE_INTENTIONAL_WALK && game->pitch_result == PITCH_RESULT_PA_ENDS);
  if (pitch_thrown) {
    if (game->batter && game->batter->current_game_batting_line)
      ++game->batter->current_game_batting_line->pitches_seen;
    if (GAME_PLAYER_STATE* ps = game->find_player_state(game->pitcher))
      if (ps->pitch_count < NO_PITCH_COUNT - 1)
        ++ps->pitch_count;
    // The pitching line takes the pitch count once, with the credits.
  }

  const bool play = process_play(game);
  game->earned_run_play = play || game->play_interrupted ? 1 : 0;

  if (!game->pa_complete && game->outs < 3) {
    switch (game->pitch_result) {
      case PITCH_RESULT_BALL:
        if (++game->balls >= 4) {
          game->balls = 3;
          end_by_count(game, PA_WALK);
        }
        break;
      case PITCH_RESULT_SWINGING_STRIKE:
      case PITCH_RESULT_CALLED_STRIKE:
        if (++game->strikes >= 3) {
          game->strikes = 2;
          end_by_count(game, PA_STRIKEOUT);
        }
        break;
      case PITCH_RESULT_FOUL:
        if (game->strikes < 2)
          ++game->strikes;
        break;
      default:
        break;
    }
  }
  if (game->pa_complete) {
    game->pa_over = 1;
    game->pa_result_stale = 1;
    if (GAME::SUB_PLAYER_MARKS* m = game->get_sub_marks(game->batter, true))
      if (m->times_faced_pitcher < 255)
        ++m->times_faced_pitcher;
    game->ball_put_in_play = game->pa_result >= PA_OUT_IN_PLAY && game->pa_result <= PA_HOME_RUN ? 1 : 0;
  }
  if (game->outs >= 3)
    game->pa_result_stale = 1;
  return true;
}

void automatic_intentional_walk(GAME* game)
{
  if (!game || !game->batter)
    return;
  track_half_inning(game);
  game->pa_result = PA_WALK;
  game->award_walk(true, false);
  finish_plate_appearance(game);
  game->earned_run_play = 1;
  game->pa_over = 1;
  game->pa_result_stale = 1;
  if (GAME::SUB_PLAYER_MARKS* m = game->get_sub_marks(game->batter, true))
    if (m->times_faced_pitcher < 255)
      ++m->times_faced_pitcher;
}

void after_play_earned_runs(GAME* game)
{
  if (!game || !game->earned_run_play)
    return;
  game->charge_earned_runs(game->bunt_on_play != 0);
  game->inherit_runner_responsibility();
  game->earned_run_play = 0;
}

// ---- Installation

bool play_resolution_installed() { return installed; }

void reset_play_hooks()
{
  PLAY_HOOKS::result_handlers[0] = nullptr;
  PLAY_HOOKS::result_handlers[PA_STRIKEOUT] = plain_strikeout;
  PLAY_HOOKS::result_handlers[PA_WALK] = plain_walk;
  PLAY_HOOKS::result_handlers[PA_OUT_IN_PLAY] = plain_ground_out;
  PLAY_HOOKS::result_handlers[PA_GROUND_OUT] = plain_ground_out;
  PLAY_HOOKS::result_handlers[PA_FLY_OUT] = plain_fly_out;
  PLAY_HOOKS::result_handlers[PA_SINGLE] = plain_single;
  PLAY_HOOKS::result_handlers[PA_DOUBLE] = plain_double;
  PLAY_HOOKS::result_handlers[PA_TRIPLE] = plain_triple;
  PLAY_HOOKS::result_handlers[PA_HOME_RUN] = plain_home_run;
  PLAY_HOOKS::result_handlers[PA_HIT_BY_PITCH] = plain_hit_by_pitch;
  PLAY_HOOKS::result_handlers[PA_CATCHER_INTERFERENCE] = plain_catcher_interference;
  PLAY_HOOKS::continue_pitch = nullptr;
  PLAY_HOOKS::resolve_bunt = nullptr;
  PLAY_HOOKS::set_up_ball_in_play = nullptr;
  PLAY_HOOKS::range_and_wind_checks = nullptr;
  PLAY_HOOKS::introduce_new_players = nullptr;
  PLAY_HOOKS::check_in_game_injury = nullptr;
  PLAY_HOOKS::throw_pitch = nullptr;
  PLAY_HOOKS::decide_pa_result = nullptr;
  PLAY_HOOKS::tally_ball_in_play = nullptr;
}

void install_process_play()
{
  reset_play_hooks();
  PLAY_HOOKS::throw_pitch = [](GAME* game) { game->throw_pitch(); };
  PLAY_HOOKS::decide_pa_result = [](GAME* game, bool behind, int mode) {
    game->pa_result = game->decide_pa_result(behind, mode);
  };
  PLAY_HOOKS::introduce_new_players = [](GAME* game) { game->introduce_new_players(); };
  installed = true;
}

void uninstall_play_resolution()
{
  reset_play_hooks();
  installed = false;
}
