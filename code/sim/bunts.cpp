// Bunts: the take, the missed and the foul bunt, the pop-up with its double
// plays, and the bunt on the ground (the squeeze, the sacrifice with the
// play on the lead runner, the bunt for a hit), with the plate appearance
// closed here.
#include "bunts.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <type_traits>

#include "batted_ball.h"
#include "bases_outs.h"
#include "continue_pitch.h"
#include "field_locations.h"
#include "fielder_choice.h"
#include "fielding_errors.h"
#include "force_plays.h"
#include "game_setup.h"
#include "game_steps.h"
#include "hits.h"
#include "league.h"
#include "narration.h"
#include "pitch_selection.h"
#include "play_common.h"
#include "player.h"
#include "prepitch_decisions.h"
#include "process_play.h"
#include "random_numbers.h"
#include "scheduled_game.h"
#include "scoring_lines.h"
#include "strikeouts_hbp.h"

void (*BUNT_SERVICES::player_values)(const GAME*, const PLAYER*, BUNT_PLAYER_VALUES*) = nullptr;
double (*BUNT_SERVICES::sac_bunt_modifier)(const GAME*) = nullptr;
int (*BUNT_SERVICES::bunting_success)() = nullptr;
int (*BUNT_SERVICES::bunt_for_hit_success)() = nullptr;
bool (*BUNT_SERVICES::resolve_steal_attempts)(GAME*) = nullptr;
void (*BUNT_SERVICES::league_sacrifice_tally)(GAME*) = nullptr;
void (*BUNT_SERVICES::prepare_3d_play)(GAME*) = nullptr;
bool (*BUNT_SERVICES::developer_tools)() = nullptr;
void (*BUNT_SERVICES::developer_tally)(GAME*, const char*, int) = nullptr;

namespace {

using SERVICES = BUNT_SERVICES;

// ---- Small helpers

int u(int low, int high) { return random_int_in_range(low, high); }

float fraction() { return static_cast<float>(static_cast<double>(get_thread_rng()->next()) / 4294967296.0); }

bool half() { return u(0, 99) < 50; }

int engine_setting(const char* key) { return play_engine_percent(key); }

int bunting_success()
{
  return SERVICES::bunting_success ? SERVICES::bunting_success() : engine_setting("GAME_BUNTING_SUCCESS");
}

int bunt_for_hit_success()
{
  return SERVICES::bunt_for_hit_success ? SERVICES::bunt_for_hit_success()
                                        : engine_setting("GAME_BUNT_FOR_HIT_SUCCESS");
}

double sac_bunt_modifier(const GAME* game)
{
  if (SERVICES::sac_bunt_modifier)
    return SERVICES::sac_bunt_modifier(game);
  return game->league ? game->league->sac_bunt_modifier : 1.0;
}

void tally(GAME* game, int key)
{
  if (batter_lineup_position(game) != 1)
    play_tally(SERVICES::developer_tally, SERVICES::developer_tools, game, TALLY_BUNTS, key);
}

BUNT_PLAYER_VALUES values_of(const GAME* game, const PLAYER* player)
{
  return get_bunt_player_values(game, player);
}

int speed_of(const GAME* game, const PLAYER* player) { return player ? values_of(game, player).speed : 0; }

// The fielder's rating at his position (0 without a player there).
int rating_at(const GAME* game, int position)
{
  return game->get_fielder(position) ? fielding_position_rating(game, position, true) : 0;
}

bool is_infielder(int position) { return position >= 3 && position <= 6; }

void set_pitch(GAME* game, int result)
{
  game->pitch_result = result;
  if (game->pitches.has_current)
    set_pitch_result(game->pitches.current, result);
}

void marker(GAME* game)
{
  if (BASES_SERVICES::place_ball_marker)
    BASES_SERVICES::place_ball_marker(game, 1, game->ball_location);
}

void one_fewer_left_on_base(GAME* game)
{
  if (game->half_inning_left_on_base > 0)
    --game->half_inning_left_on_base;
}

// A double play of the fielding side: the box-score text first (it reads
// the count), then the count.
void count_double_play(GAME* game, int p1, int p2, int p3)
{
  game->append_double_play_text(p1, p2, p3);
  for (int p : {p1, p2, p3})
    if (p > 0)
      game->credit_double_play(p);
  if (game->fielding_team == 0 || game->fielding_team == 1)
    ++game->double_plays[game->fielding_team];
  one_fewer_left_on_base(game);
}

// Every runner moves up one base, the runner on third first.
void advance_all(GAME* game)
{
  for (int b = 2; b >= 0; --b)
    game->advance_runner(b, 1);
}

// ---- One bunt

struct BUNT {
  GAME* game = nullptr;
  BUNT_PLAYER_VALUES batter;
  int order = 0;
  bool occupied[3] = {};   // bases occupied at the start
  int runners_on = 0;
  bool placed = false;
  bool double_play = false;      // the batter's line gets the grounded-into-double-play
  bool fielders_choice = false;  // a runner was put out instead of the batter
  bool error = false;            // a throwing error completed the play
};

bool plays_in(BUNT& b, int position) { return is_playing_in(b.game, position); }

// The third baseman plays back or stands deep along the line.
bool third_baseman_back(const GAME* game)
{
  if (is_playing_back(game, 5))
    return true;
  const int32 spot = alignment_spot(game, 5).zone;
  return spot == 29 || spot == 31 || spot == 38;
}

// The receiver at first base of a play on the batter.
int first_base_receiver(BUNT& b)
{
  GAME* game = b.game;
  if (game->fielder == 4)
    return 3;
  if (game->fielder == 3)
    return 4;
  return plays_in(b, 3) && game->ball_zone > 5 && game->ball_depth > 0 ? 4 : 3;
}

// The batter's bunt-hit value against the fielder's position rating: the
// share of W that a rating below 100 adds (a rating above takes it away).
int rating_term(const GAME* game, int w)
{
  const int f = game->fielder;
  if (!game->get_fielder(f))
    return 0;
  const int r = rating_at(game, f);
  return round_half_away((100 - r) * (w / 100.0) / 5.0);
}

// The fielder covering second for a throw from the fielder; when the cover
// is the fielder himself, the other middle infielder takes the throw.
int second_base_receiver(const GAME* game)
{
  const int cover = second_base_cover(game, false, -1);
  if (cover != game->fielder)
    return cover;
  return game->fielder == 4 ? 6 : 4;
}

// ---- Step 5: who fields it and where

void pitcher_fields(GAME* game)
{
  static const int32 spots[5] = {0, 1, 2, 3, 87};
  game->fielder = 1;
  game->ball_location = spots[u(1, 5) - 1];
}

}  // namespace

bool choose_bunt_fielder(GAME* game, const BUNT_PLAYER_VALUES& batter)
{
  if (!game)
    return false;
  const bool third_back = third_baseman_back(game);
  const bool first_back = is_playing_back(game, 3);
  const int speed = batter.speed;

  if (third_back &&
      random_chance(1000, std::min(400, batter.bunt_for_hit + batter.sacrifice_bunt + batter.intelligence / 2),
                    100)) {
    static const int32 spots[3] = {36, 31, 6};
    game->fielder = 1;
    game->ball_location = spots[u(1, 3) - 1];
    return true;
  }
  if (first_back && random_chance(1000, std::min(300, batter.bunt_for_hit + speed), 100)) {
    static const int32 spots[3] = {20, 15, 4};
    game->fielder = 1;
    game->ball_location = spots[u(1, 3) - 1];
    return true;
  }

  const int r = u(1, 1025);
  if (r <= 476) {
    pitcher_fields(game);
  } else if (r <= 638) {
    game->fielder = 2;
    game->ball_location = half() ? 8 : 10;
  } else if (r <= 847) {
    if (first_back) {
      game->fielder = 1;
      game->ball_location = half() ? 15 : 4;
    } else {
      game->fielder = 3;
      if (half()) {
        game->ball_location = 4;
        game->play_random_2 /= 2;
      } else {
        game->ball_location = 20;
      }
    }
  } else if (r <= 1016) {
    if (third_back) {
      game->fielder = 1;
      game->ball_location = half() ? 31 : 6;
    } else {
      game->fielder = 5;
      if (half()) {
        game->ball_location = 6;
        game->play_random_2 = 0.5f + game->play_random_2 / 2;
      } else {
        game->ball_location = 36;
      }
    }
  } else {
    int f = 0;
    if (is_playing_in(game, 4))
      f = 4;
    else if (is_playing_in(game, 6))
      f = 6;
    if (f == 0) {
      pitcher_fields(game);
    } else {
      game->fielder = f;
      int32 code = location_toward_plate(alignment_spot(game, f).zone);
      if (code > 87 || code < 0)
        code = 10;
      game->ball_location = code;
    }
  }
  return false;
}

namespace {

// ---- Closing the plate appearance

// The plate appearance of an out on a bunt (ground out or pop-out): the
// scorer's line, the batter's and the pitcher's lines, the record check.
void book_out(BUNT& b)
{
  GAME* game = b.game;
  const int result = game->pa_result;
  const bool sacrifice = game->sacrifice != 0;
  game->play_record.result = static_cast<uint8>(result);
  game->new_short_batting_line();
  if (sacrifice && game->batter_short_line)
    game->batter_short_line->sac = 1;
  // A throwing error has written the scorer's line of the play.
  if (!b.error) {
    if (result == PA_GROUND_OUT)
      add_scoring_line(game, result, b.double_play ? 1 : 0, b.fielders_choice ? 1 : 0, sacrifice ? 1 : 0);
    else
      add_scoring_line(game, result, b.double_play ? 1 : 0, 0, 0);
  }
  game->start_plate_appearance_lines();
  game->work_batting.pa = 1;
  game->work_pitching.bf = 1;
  if (sacrifice) {
    game->work_batting.sh = 1;
    game->work_pitching.sh = 1;
  } else {
    game->work_batting.ab = 1;
    game->work_pitching.ab = 1;
  }
  if (b.double_play && result == PA_GROUND_OUT) {
    game->work_batting.gdp = 1;
    game->work_pitching.dp = 1;
  }
  if (result == PA_GROUND_OUT)
    game->work_pitching.gb = 1;
  else
    game->work_pitching.fb = 1;
  game->credit_plate_appearance();
  if (b.error)
    game->record_fielding_chance(game->fielder, 0);
  if (!sacrifice && BASES_SERVICES::check_game_records && game->batter)
    BASES_SERVICES::check_game_records(game, game->batter, result == PA_GROUND_OUT ? PA_GROUND_OUT : -2);
}

// The result's own handling.
void finish_result(BUNT& b)
{
  GAME* game = b.game;
  switch (game->pa_result) {
    case PA_SINGLE:
      game->infield_hit = b.placed ? 1 : 0;
      game->credit_zone_play(0);
      handle_single(game, true);
      break;
    case PA_GROUND_OUT:
    case PA_FLY_OUT:
      book_out(b);
      break;
    default:  // the walk and the strikeout closed it themselves
      break;
  }
}

// The post-play step, runners left on base, the recent results.
bool close_plate_appearance(BUNT& b)
{
  GAME* game = b.game;
  const int result = game->pa_result;
  const bool in_play = result == PA_GROUND_OUT || result == PA_FLY_OUT || result == PA_SINGLE;
  if (PLAY_HOOKS::tally_ball_in_play && in_play)
    PLAY_HOOKS::tally_ball_in_play(game);
  game->update_plate_appearance_streaks();
  if (PLAY_HOOKS::check_in_game_injury && game->pitcher)
    PLAY_HOOKS::check_in_game_injury(game, game->pitcher, 0);

  if (GAME::BASES_MARKS* m = game->get_bases_marks(game->batter, true)) {
    int on = b.runners_on;
    for (int i = 0; i < game->scoring_runners.count; ++i)
      if (game->scoring_runners.get(i) != game->batter && on > 0)
        --on;
    m->runners_on_when_up = static_cast<uint8>(on);
    if (result == PA_STRIKEOUT || result == PA_GROUND_OUT || result == PA_FLY_OUT)
      m->left_on_base = static_cast<int16>(m->left_on_base + on);
  }
  if (game->batting_team == 0 || game->batting_team == 1) {
    int32* codes = game->recent_play_codes[game->batting_team];
    std::copy(codes + 1, codes + 10, codes);
    codes[9] = result;
  }
  game->pa_complete = 1;
  game->wind_decided = 0;
  game->pa_result_stale = 1;
  return true;
}

bool finish(BUNT& b)
{
  finish_result(b);
  return close_plate_appearance(b);
}

// The strikeout on a bunt (the catcher's putout and the out are the
// handler's), then the close.
bool strike_out(BUNT& b)
{
  b.game->pa_result = PA_STRIKEOUT;
  handle_strikeout(b.game, true);
  return close_plate_appearance(b);
}

// ---- Step 4a: the missed bunt

bool resolve_steals(GAME* game)
{
  if (SERVICES::resolve_steal_attempts)
    return SERVICES::resolve_steal_attempts(game);
  return game->resolve_steal_attempts(false);
}

bool missed_bunt(BUNT& b)
{
  GAME* game = b.game;
  set_pitch(game, PITCH_RESULT_SWINGING_STRIKE);
  bool runner_play = false;
  const int outs_before = game->outs;
  if (game->runner_going[2]) {
    if (game->strikes >= 2 && game->outs == 2) {
      narrate(game, PLAY_EVENT_BUNT, BUNT_EVENT_MISSED, 1);
      tally(game, BUNT_TALLY_MISSED_STRIKEOUT);
      return strike_out(b);
    }
    runner_play = resolve_steals(game);
  }
  if (game->outs < 3 && game->strikes >= 2) {
    if (game->outs != outs_before) {
      game->fielder = 2;
      narrate(game, PLAY_EVENT_BUNT, BUNT_EVENT_MISSED, 2);
      count_double_play(game, 2, 0, 0);
      tally(game, BUNT_TALLY_STRIKEOUT_DOUBLE_PLAY);
    } else {
      narrate(game, PLAY_EVENT_BUNT, BUNT_EVENT_MISSED, runner_play ? 3 : 1);
      tally(game, BUNT_TALLY_MISSED_STRIKEOUT);
    }
    return strike_out(b);
  }
  if (!runner_play)
    narrate(game, PLAY_EVENT_BUNT, BUNT_EVENT_MISSED, 0);
  tally(game, BUNT_TALLY_MISSED);
  game->pa_result_stale = 1;
  return true;
}

// ---- Step 4b: the foul bunt

bool foul_bunt(BUNT& b)
{
  GAME* game = b.game;
  set_pitch(game, PITCH_RESULT_FOUL);
  if (half()) {
    game->ball_location = BUNT_FOUL_AT_PLATE;
  } else {
    game->ball_location = half() ? 11 : 9;
    for (int i = 0; i < 3; ++i)
      if (half())
        game->ball_location = deeper_location(game->ball_location);
    if (half())
      game->play_random_2 /= 5;
  }
  game->batted_ball_type = BATTED_GROUND_BALL;
  marker(game);
  decide_ground_ball_breaks(game);
  if (game->outs >= 3 || game->strikes < 2) {
    narrate(game, PLAY_EVENT_BUNT, BUNT_EVENT_FOUL, 0);
    tally(game, BUNT_TALLY_FOUL);
    game->pa_result_stale = 1;
    return false;
  }
  // Strike three: the plate appearance ends here whatever the redraw flag
  // says (a foul that is neither a strike nor the end would be lost).
  set_pitch(game, PITCH_RESULT_PA_ENDS);
  narrate(game, PLAY_EVENT_BUNT, BUNT_EVENT_FOUL, 1);
  tally(game, BUNT_TALLY_FOUL_STRIKEOUT);
  return strike_out(b);
}

// ---- Step 6: the pop-up

// The runner on base is doubled off: putouts to receiver and fielder, the
// fielder's assist, the double play and the base emptied.
void double_off(BUNT& b, int base)
{
  GAME* game = b.game;
  const int f = game->fielder;
  if (f != 2)
    game->batted_ball_type = BATTED_LINE_DRIVE;
  game->pa_result = PA_FLY_OUT;
  narrate(game, PLAY_EVENT_BUNT, BUNT_EVENT_POP_UP, 1, base);
  game->add_out();
  game->credit_putout(game->receiver);
  game->credit_putout(f);
  game->credit_assist(f);
  count_double_play(game, f, game->receiver, 0);
  game->runners[base] = nullptr;
  b.double_play = true;
  tally(game, BUNT_TALLY_POP_UP_DOUBLE_PLAY);
}

bool pop_up(BUNT& b)
{
  GAME* game = b.game;
  const int f = game->fielder;
  game->batted_ball_type = BATTED_POP_UP;
  if (f != 1 && f != 2 && location_depth_band(game, game->ball_location, -1) == 0 && game->play_difficulty > 2)
    game->hit_description = 2;

  const bool any_runner = game->runners[0] || game->runners[1] || game->runners[2];
  bool doubled_off = false;
  if (b.order == OFFENSE_SQUEEZE && game->outs < 2 && game->runners[2] && !(f == 5 && plays_in(b, 5))) {
    game->receiver = 5;
    double_off(b, 2);
    doubled_off = true;
  } else if (any_runner && game->outs < 2 && game->get_fielder(f) &&
             u(1, 1000) < fielding_position_rating(game, f, true)) {
    const int count = (game->runners[0] ? 1 : 0) + (game->runners[1] ? 1 : 0) + (game->runners[2] ? 1 : 0);
    const int other = game->runners[1] ? 1 : 2;
    int base = other;
    if (game->runners[0])
      base = count > 1 && half() ? other : 0;
    if (base == 0) {
      game->receiver = f == 3 ? 4 : 3;
    } else if (base == 1) {
      game->receiver = second_base_receiver(game);
    } else {
      game->receiver = f == 5 ? 6 : 5;
    }
    if (game->runners[base]) {
      double_off(b, base);
      doubled_off = true;
    }
  }
  if (!doubled_off) {
    if (f != 2 && plays_in(b, f) && u(1, 10) == 1)
      game->batted_ball_type = BATTED_LINE_DRIVE;
    narrate(game, PLAY_EVENT_BUNT, BUNT_EVENT_POP_UP, 0, 0);
    game->credit_putout(f);
    game->pa_result = PA_FLY_OUT;
    tally(game, BUNT_TALLY_POP_UP);
  }
  game->credit_zone_play(2);
  game->put_batter_out();
  return finish(b);
}

// ---- Step 7a: the squeeze

void squeeze_at_plate(BUNT& b, int v)
{
  GAME* game = b.game;
  game->receiver = 2;
  if (game->fielder == 2 && game->ball_location != 8 && game->ball_location != 10)
    game->fielder = 1;
  const int f = game->fielder;
  game->pa_result = PA_GROUND_OUT;
  if (random_chance(1000, v, bunting_success())) {
    narrate(game, PLAY_EVENT_BUNT, BUNT_EVENT_GROUND, BUNT_PLAY_SQUEEZE, 2);
    game->sacrifice = 1;
    game->count_league_sacrifice();
    advance_all(game);
    game->put_batter_on_base(0);
    b.fielders_choice = true;
    tally(game, BUNT_TALLY_SQUEEZE_SCORES);
    return;
  }
  narrate(game, PLAY_EVENT_BUNT, BUNT_EVENT_GROUND, BUNT_PLAY_SQUEEZE, 3);
  game->sacrifice = 0;
  game->credit_assist(f);
  game->credit_putout(2);
  game->add_out();
  if (game->outs < 3) {
    game->runners[2] = nullptr;
    game->advance_runner(1, 1);
    game->advance_runner(0, 1);
    game->put_batter_on_base(0);
  }
  b.fielders_choice = true;
  tally(game, BUNT_TALLY_SQUEEZE_OUT_AT_PLATE);
}

void squeeze_at_first(BUNT& b, int outs_before)
{
  GAME* game = b.game;
  const int f = game->fielder;
  game->receiver = first_base_receiver(b);
  int w = 1000;
  if (!b.placed) {
    w = 2 * b.batter.bunt_for_hit + 130;
    if (b.batter.speed >= 100)
      w += (b.batter.speed - 100) / 5;
    w += rating_term(game, w);
    w = round_half_away(w * (game->batter_bats_left ? 1.2 : 0.8));
    if (plays_in(b, f))
      w /= 2;
  }
  if (random_chance(1000, w, bunt_for_hit_success())) {
    game->infield_hit_candidate = 1;
    narrate(game, PLAY_EVENT_BUNT, BUNT_EVENT_GROUND, BUNT_PLAY_SQUEEZE, 0);
    game->advance_runner(2, 1);
    game->pa_result = PA_SINGLE;
    tally(game, BUNT_TALLY_SQUEEZE_HIT);
    return;
  }
  narrate(game, PLAY_EVENT_BUNT, BUNT_EVENT_GROUND, BUNT_PLAY_SQUEEZE, 1);
  // With two outs before the play the batter's out ends the inning: no
  // sacrifice, and none for the league's tally either.
  game->sacrifice = outs_before < 2 ? 1 : 0;
  if (game->sacrifice)
    game->count_league_sacrifice();
  game->credit_zone_play(1);
  game->credit_assist(f);
  game->credit_putout(game->receiver);
  game->put_batter_out();
  if (game->outs < 3)
    advance_all(game);
  game->pa_result = PA_GROUND_OUT;
  tally(game, BUNT_TALLY_SQUEEZE_OUT_AT_FIRST);
}

void squeeze(BUNT& b)
{
  GAME* game = b.game;
  if (game->fielder == 2)
    game->fielder = 1;
  const int f = game->fielder;
  const int t = speed_of(game, game->runners[2]);
  const int base_value = b.batter.sacrifice_bunt + t;
  const int outs_before = game->outs;
  const bool stealing_home = game->runner_stealing[2] != 0;

  const int lead = game->get_runs(game->fielding_team) - game->get_runs(game->batting_team);
  if (game->get_inning() >= 8 && (lead == 0 || lead == 1)) {
    squeeze_at_plate(b, base_value + 100);
    return;
  }
  int v = 0;
  bool to_first = false;
  if (stealing_home && is_infielder(f)) {
    if (plays_in(b, f))
      v = base_value + (f == 3 || f == 5 ? 400 : 600);
    else
      to_first = true;
  } else if (is_infielder(f)) {
    const bool in = plays_in(b, f);
    if (!in && half())
      to_first = true;
    else
      v = base_value + (f == 3 || f == 5 ? 100 : 400) + (in ? 0 : 200);
  } else {
    v = base_value + (stealing_home ? 300 : 0);
  }
  if (!to_first && !b.placed && outs_before != 2)
    squeeze_at_plate(b, v);
  else
    squeeze_at_first(b, outs_before);
}

// ---- Step 7b: the sacrifice with a force in order

// A throwing error on the bunt completed the play: the runners and the
// batter are where the error left them.
void after_error(BUNT& b, bool sacrifice, bool no_rbi)
{
  GAME* game = b.game;
  b.error = true;
  game->sacrifice = sacrifice ? 1 : 0;
  if (sacrifice)
    game->count_league_sacrifice();
  if (no_rbi)
    game->no_rbi_on_play = 1;
  game->pa_result = PA_GROUND_OUT;
}

void sacrifice_at_first(BUNT& b)
{
  GAME* game = b.game;
  const int f = game->fielder;
  int w = 1000;
  if (!b.placed && !is_playing_back(game, f)) {
    const int r = rating_at(game, f);
    const int w0 = b.batter.bunt_for_hit - 2 * r;
    if (is_infielder(f) && !plays_in(b, f)) {
      w = (w0 + 300) / 2;
      if (b.batter.speed >= 100)
        w += 100;
    } else {
      w = (w0 + 300) / 4;
    }
    if (b.batter.speed < 50 && u(1, 20) != 1)
      w = 0;
    w = std::min(w, 400);
  }
  if (f == 4) {
    game->receiver = 3;
  } else if (f == 3) {
    game->receiver = 4;
    if (game->ball_location == 19)
      game->receiver = 3;
    else if (game->ball_location == 20 && half())
      game->receiver = 1;
  } else {
    game->receiver = plays_in(b, 3) ? 4 : 3;
  }

  if (w < 1000 && f != game->receiver && half() &&
      check_throwing_error(game, f, THROW_TO_FIRST, true, false)) {
    after_error(b, true, false);
    tally(game, BUNT_TALLY_SACRIFICE_ERROR);
    return;
  }
  if (random_chance(1000, w, bunt_for_hit_success())) {
    narrate(game, PLAY_EVENT_BUNT, BUNT_EVENT_GROUND, BUNT_PLAY_SACRIFICE, 0);
    game->advance_runner(1, 1);
    game->advance_runner(0, 1);
    game->pa_result = PA_SINGLE;
    tally(game, BUNT_TALLY_SACRIFICE_HIT);
    return;
  }
  narrate(game, PLAY_EVENT_BUNT, BUNT_EVENT_GROUND, BUNT_PLAY_SACRIFICE, 1);
  game->advance_runner(1, 1);
  game->advance_runner(0, 1);
  game->credit_zone_play(u(1, 10) == 1 ? 2 : 1);
  game->sacrifice = 1;
  game->count_league_sacrifice();
  if (f != game->receiver)
    game->credit_assist(f);
  game->credit_putout(game->receiver);
  game->put_batter_out();
  game->pa_result = PA_GROUND_OUT;
  tally(game, BUNT_TALLY_SACRIFICE);
}

void play_on_lead_runner(BUNT& b, int lead_base)
{
  GAME* game = b.game;
  const int f = game->fielder;
  // The base of the play: second for the runner from first, third for the
  // runner from second.
  const int target = lead_base + 1;
  const int event_base = target == 1 ? BUNT_PLAY_AT_SECOND : BUNT_PLAY_AT_THIRD;
  if (target == 1)
    game->receiver = second_base_receiver(game);
  else
    game->receiver = f == 5 || game->ball_zone < 5 ? 6 : 5;
  game->pa_result = PA_GROUND_OUT;

  if (half() && check_throwing_error(game, f, target, true, false)) {
    after_error(b, true, true);
    tally(game, BUNT_TALLY_LEAD_ERROR);
    return;
  }
  const int r = rating_at(game, f);
  if (random_chance(1000, 200 - r, 100)) {
    narrate(game, PLAY_EVENT_BUNT, BUNT_EVENT_GROUND, event_base, 0);
    game->sacrifice = 1;
    game->count_league_sacrifice();
    game->credit_zone_play(0);
    game->advance_runner(lead_base, 1);
    if (lead_base != 0)
      game->advance_runner(0, 1);
    game->put_batter_on_base(0);
    b.fielders_choice = true;
    tally(game, BUNT_TALLY_LEAD_SAFE);
    return;
  }

  const int batter_speed = b.batter.speed;
  const bool only_second = b.occupied[1] && !b.occupied[0] && !b.occupied[2];
  const bool double_play = game->outs < 2 && !only_second && (f == 1 || f == 2) && batter_speed < 100 &&
                           u(1, 200) <= 100 - batter_speed;
  game->sacrifice = 0;
  b.fielders_choice = true;
  if (double_play) {
    if (f == 2)
      game->ball_location = u(0, 99) > 49 ? 10 : 8;
    else
      game->ball_location = BUNT_LOCATION_PITCHER;
    game->relay_fielder = 3;
    b.fielders_choice = false;
    narrate(game, PLAY_EVENT_BUNT, BUNT_EVENT_GROUND, event_base, 2);
    game->add_out();
    game->put_batter_out();
    game->credit_zone_play(2);
    game->credit_assist(f);
    game->credit_assist(game->receiver);
    game->credit_putout(game->receiver);
    game->credit_putout(3);
    count_double_play(game, f, game->receiver, 3);
    game->runners[lead_base] = nullptr;
    if (game->outs < 3 && lead_base != 0)
      game->advance_runner(0, 1);
    b.double_play = true;
    tally(game, BUNT_TALLY_LEAD_DOUBLE_PLAY);
    return;
  }
  narrate(game, PLAY_EVENT_BUNT, BUNT_EVENT_GROUND, event_base, 1);
  game->credit_zone_play(2);
  game->add_out();
  game->credit_assist(f);
  game->credit_putout(game->receiver);
  game->runners[lead_base] = nullptr;
  if (game->outs < 3) {
    if (lead_base != 0)
      game->advance_runner(0, 1);
    game->put_batter_on_base(0);
  }
  tally(game, BUNT_TALLY_LEAD_OUT);
}

void sacrifice_bunt(BUNT& b)
{
  GAME* game = b.game;
  const int f = game->fielder;
  const int lead_base = game->runners[1] ? 1 : 0;
  const int l = speed_of(game, game->runners[lead_base]);
  const int bl = b.batter.sacrifice_bunt + l;
  int g = f == 1 || f == 2 || plays_in(b, f) ? (400 - bl) * 2 : 400 - bl;
  if (f == 4 || f == 6)
    g /= 10;
  if (l >= 151 && l <= 250) {
    const double share = (l - 150) / 100.0;
    g = round_half_away((g / 4) * (1.0 - share) + g * share);
  }
  if (b.placed || is_playing_back(game, f))
    g = 0;
  const double m = std::clamp((sac_bunt_modifier(game) + 1.0) / 2.0, 0.5, 2.0);
  const int p = round_half_away((200 - bunting_success()) / m);
  if (random_chance(3000, g, p))
    play_on_lead_runner(b, lead_base);
  else
    sacrifice_at_first(b);
}

// ---- Step 7c: the bunt for a hit

void bunt_for_hit(BUNT& b)
{
  GAME* game = b.game;
  const int f = game->fielder;
  game->receiver = first_base_receiver(b);
  game->pa_result = PA_GROUND_OUT;
  if (!b.placed && half() && check_throwing_error(game, f, THROW_TO_FIRST, true, false)) {
    after_error(b, false, true);
    tally(game, BUNT_TALLY_HIT_ERROR);
    return;
  }
  int w = 170 + round_half_away(2.2 * (b.batter.bunt_for_hit - 30));
  if (plays_in(b, f))
    w = round_half_away(0.7 * w);
  if (b.batter.speed >= 100)
    w += (b.batter.speed - 100) / 5;
  w += rating_term(game, w);
  if (b.placed)
    w = 1000;
  if (random_chance(1000, w, bunt_for_hit_success())) {
    narrate(game, PLAY_EVENT_BUNT, BUNT_EVENT_GROUND, BUNT_PLAY_AT_FIRST, 0);
    game->pa_result = PA_SINGLE;
    tally(game, BUNT_TALLY_HIT);
    return;
  }
  narrate(game, PLAY_EVENT_BUNT, BUNT_EVENT_GROUND, BUNT_PLAY_AT_FIRST, 1);
  if (game->outs < 2)
    game->advance_runner(0, 1);
  game->sacrifice = 0;
  game->credit_zone_play(1);
  game->credit_assist(f);
  game->credit_putout(game->receiver);
  game->put_batter_out();
  tally(game, BUNT_TALLY_HIT_OUT);
}

// ---- Steps 5-7: the ball in play

// Steps 5.4-8 with the fielder and the spot chosen.
bool play_ball_in_play(BUNT& b)
{
  GAME* game = b.game;
  // The throws read the ball's sector; a bunt's is that of its spot.
  game->ball_sector = location_sector(game->ball_location);
  // The situation before the play (the result is set when it is known).
  game->fill_play_record(PA_GROUND_OUT);

  set_pitch(game, PITCH_RESULT_PA_ENDS);
  marker(game);
  if (SERVICES::prepare_3d_play && game->view_3d)
    SERVICES::prepare_3d_play(game);
  game->runner_going[0] = game->runners[0] ? 1 : 0;
  game->runner_going[1] = game->runners[1] ? 1 : 0;
  if (b.order == OFFENSE_SQUEEZE)
    game->runner_going[2] = game->runners[2] ? 1 : 0;
  decide_ground_ball_breaks(game);

  // The bunt may pop up.
  if (random_chance(2000, 250 - b.batter.sacrifice_bunt, 100))
    return pop_up(b);

  // A bunt on the ground: where it goes and the runners' breaks.
  game->ball_zone = location_column(game->ball_location);
  game->ball_depth = location_depth_band(game, game->ball_location, -1);
  game->pa_result = PA_GROUND_OUT;
  decide_ground_ball_breaks(game);
  if (b.order == OFFENSE_SAFETY_SQUEEZE && game->runners[2])
    game->runner_going[2] = 1;

  const bool first = game->runners[0] != nullptr;
  const bool second = game->runners[1] != nullptr;
  const bool third = game->runners[2] != nullptr;
  if (game->runner_going[2] && third) {
    squeeze(b);
  } else if ((first || second || third) && game->outs < 2 && !(third && !first && !second) &&
             !(second && third && !first)) {
    sacrifice_bunt(b);
  } else {
    bunt_for_hit(b);
  }
  return finish(b);
}

// The new fractions and the per-play fields of a bunt put in play.
void start_ball_in_play(GAME* game)
{
  game->play_random_1 = fraction();
  game->play_random_2 = fraction();
  game->play_random_3 = fraction();
  game->batted_ball_type = BATTED_GROUND_BALL;
  game->receiver = 0;
  game->relay_fielder = 0;
  game->retrieving_outfielder = 0;
  game->beaten_infielder = 0;
}

// The bunt's set-up, without the introductions.
BUNT start_bunt(GAME* game)
{
  BUNT b;
  b.game = game;
  b.order = game->offense_order;
  b.batter = values_of(game, game->batter);
  for (int i = 0; i < 3; ++i) {
    b.occupied[i] = game->runners[i] != nullptr;
    b.runners_on += b.occupied[i] ? 1 : 0;
  }
  game->bunt_attempted = 1;
  game->sacrifice = 0;
  game->bunt_on_play = 1;
  game->ball_speed_class = BALL_SOFT;
  game->play_random_1 = fraction();
  game->play_random_2 = fraction();
  return b;
}

}  // namespace

// ---- Locations

int32 deeper_location(int32 code)
{
  static const int8 table[88] = {
      27, 0,  43, 2,  15, 21, 31, 37, 3,  7,  1,  5,  16, 14, 77, 13, 74, 75, 17, 16, 12, 18,  // 0..21
      23, 59, 25, 67, 24, 22, 32, 30, 56, 29, 53, 54, 33, 32, 28, 34, 39, 46, 41, 63, 40, 38,  // 22..43
      47, 44, 45, 81, 80, 79, 88, 49, 50, 51, 52, 48, 55, 60, 57, 58, 83, 64, 61, 62, 82, 68,  // 44..65
      65, 66, 82, 84, 85, 89, 70, 71, 72, 73, 69, 76, 8,  79, 80, 81, 82, 83, 84, 85, 78, 26   // 66..87
  };
  if (code < 0 || code >= static_cast<int32>(std::size(table)))
    return code;
  return table[code];
}

// ---- Player values

BUNT_PLAYER_VALUES get_bunt_player_values(const GAME* game, const PLAYER* player)
{
  return play_player_values(SERVICES::player_values, game, player, [&](BUNT_PLAYER_VALUES& v) {
    v.sacrifice_bunt = player->ratings.batting_misc.bunt;
    v.bunt_for_hit = player->ratings.batting_misc.bunt_for_hit;
    v.avoid_k = player->ratings.batting.strikeouts;
    v.intelligence = player->personality_intelligence;
    v.speed = get_continue_pitch_player(game, player).speed;
  });
}

// ---- GAME operations

void GAME::credit_zone_play(int kind)
{
  const int position = fielder;
  if (position < 1 || position > 9)
    return;
  PLAYER* player = get_fielder(position);
  if (!player)
    return;
  const bool plays = kind != 0;
  const bool base = kind == 0 || kind == 1;
  auto bump = [](auto& value) {
    if (value < std::numeric_limits<std::remove_reference_t<decltype(value)>>::max())
      ++value;
  };
  auto apply = [&](auto& line) {
    if (plays)
      bump(line.plays);
    if (base)
      bump(line.plays_base);
  };
  if (GAME_PLAYER_STATE* state = find_player_state(player))
    if (BASIC_FIELDING_STATS* line = state->get_game_fielding(true))
      apply(*line);
  apply(position_totals.fielding[position]);
  if (plays)
    ++position_fielding[position][PF_ZONE_PLAYS];
  if (base)
    ++position_fielding[position][PF_ZONE_PLAYS_BASE];
}

void GAME::count_league_sacrifice()
{
  if (!scheduled_game || scheduled_game->game_type != 1 || batter_lineup_position(this) == 1)
    return;
  if (SERVICES::league_sacrifice_tally)
    SERVICES::league_sacrifice_tally(this);
}

bool GAME::resolve_bunt()
{
  if (!batter)
    return false;
  // Set up the bunt and introduce the new players.
  BUNT b = start_bunt(this);
  if (PLAY_HOOKS::introduce_new_players && (!game_settings.simulated || save_replay || generate_highlights))
    PLAY_HOOKS::introduce_new_players(this);

  // Take or bunt.
  const int thrown = pitches.has_current ? pitch_result_of(pitches.current) : pitch_result;
  bool take = false;
  if (b.order != OFFENSE_SQUEEZE) {
    if (defense_order == DEFENSE_PITCH_OUT)
      take = true;
    else if (thrown == PITCH_RESULT_BALL)
      take = u(1, 400) < b.batter.avoid_k + 100;
  }
  if (take) {
    narrate(this, PLAY_EVENT_BUNT, BUNT_EVENT_TAKE);
    if (balls < 3) {
      tally(this, BUNT_TALLY_TAKE);
      return false;
    }
    pa_result = PA_WALK;
    award_walk(false, false);
    tally(this, BUNT_TALLY_WALK);
    return finish(b);
  }

  // Miss, foul or contact.
  int miss = (thrown == PITCH_RESULT_BALL ? 1300 : 800) - 2 * b.batter.sacrifice_bunt;
  int foul = (thrown == PITCH_RESULT_BALL ? 4000 : 3000) - 2 * b.batter.sacrifice_bunt;
  if (b.order == OFFENSE_BUNT && b.runners_on == 0) {
    miss += 1000;
    foul += 500;
  }
  const int s = round_half_away(7000 * sac_bunt_modifier(this));
  if (defense_order == DEFENSE_PITCH_OUT || random_chance(std::max(s, 2 * miss), miss, 100))
    return missed_bunt(b);
  if (random_chance(std::max(s, 2 * foul), foul, 100))
    return foul_bunt(b);

  // Who fields it and where.
  start_ball_in_play(this);
  b.placed = choose_bunt_fielder(this, b.batter);
  return play_ball_in_play(b);
}

bool resolve_bunt(GAME* game) { return game ? game->resolve_bunt() : false; }

bool play_bunt_in_play(GAME* game, int fielder, int32 location, bool placed)
{
  if (!game || fielder < 1 || fielder > 6)
    return false;
  BUNT b = start_bunt(game);
  start_ball_in_play(game);
  game->fielder = fielder;
  game->ball_location = location;
  b.placed = placed;
  return play_ball_in_play(b);
}

void install_bunts() { PLAY_HOOKS::resolve_bunt = resolve_bunt; }
