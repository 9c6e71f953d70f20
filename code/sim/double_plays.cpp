// Double plays: the six attempts of a ground ball with a runner forced, the
// 5-4-3 triple play, and the turn-double-play values they read.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "bases_outs.h"
#include "continue_pitch.h"
#include "field_locations.h"
#include "fielder_choice.h"
#include "fielding_errors.h"
#include "game_steps.h"
#include "ground_outs.h"
#include "ground_outs_internal.h"
#include "league.h"
#include "msgbox.h"
#include "narration.h"
#include "play_common.h"
#include "player.h"
#include "process_play.h"
#include "random_numbers.h"
#include "scheduled_game.h"
#include "scoring_lines.h"
#include "team.h"
#include "translation.h"

bool (*GROUND_OUT_SERVICES::run_odd_play)(GAME*, int) = nullptr;
void (*GROUND_OUT_SERVICES::decide_breaks)(GAME*) = nullptr;
double (*GROUND_OUT_SERVICES::double_play_modifier)(const GAME*) = nullptr;
bool (*GROUND_OUT_SERVICES::card_mode)() = nullptr;
bool (*GROUND_OUT_SERVICES::parallel_job_running)() = nullptr;
RUFT_STRING (*GROUND_OUT_SERVICES::team_name_tag)(const GAME*, int) = nullptr;
void (*GROUND_OUT_SERVICES::record_batter_vs_pitcher)(GAME*, PLAYER*, int, int32, int) = nullptr;
bool (*GROUND_OUT_SERVICES::developer_tools)() = nullptr;
void (*GROUND_OUT_SERVICES::developer_tally)(GAME*, const char*, int) = nullptr;

namespace ground_outs_detail {

FIELDING_PLAYER_VALUES player_values(const GAME* game, const PLAYER* player)
{
  return get_fielding_player_values(game, player);
}

int engine_percent(const char* key) { return play_engine_percent(key); }

bool card_mode_on() { return play_card_mode(GROUND_OUT_SERVICES::card_mode); }

void tally(GAME* game, const char* name, int key)
{
  play_tally(GROUND_OUT_SERVICES::developer_tally, GROUND_OUT_SERVICES::developer_tools, game, name, key);
}

void report_error(const char* text)
{
  if (GROUND_OUT_SERVICES::parallel_job_running && GROUND_OUT_SERVICES::parallel_job_running())
    return;
  const char* shown = translate(0, text);
  if (PLAY_HOOKS::report_error)
    PLAY_HOOKS::report_error(shown);
  else
    error_msgbox(shown);
}

}  // namespace ground_outs_detail

using namespace ground_outs_detail;

namespace {

constexpr int TOURNAMENT_LEAGUE_LEVEL = 12;
constexpr int RECORD_KIND_GROUND_OUT = 4;
constexpr int INJURY_BASE_COLLISION = 5;

// Bases of play event 1015's second value.
constexpr int DP_BASE_FIRST = 1;
constexpr int DP_BASE_SECOND = 2;
constexpr int DP_BASE_THIRD = 3;
constexpr int DP_BASE_HOME = 4;

double league_modifier(const GAME* game)
{
  if (GROUND_OUT_SERVICES::double_play_modifier)
    return GROUND_OUT_SERVICES::double_play_modifier(game);
  return game->league ? game->league->gdp_modifier : 1.0;
}

int speed_of(const GAME* game, const PLAYER* player) { return player_values(game, player).speed; }

int infield_arm(const GAME* game, int position) { return player_values(game, game->get_fielder(position)).infield_arm; }

int catcher_arm(const GAME* game)
{
  const PLAYER* c = game->get_fielder(2);
  return c ? get_continue_pitch_player(game, c).arm : 0;
}

int turn_rating(const GAME* game, int position)
{
  const PLAYER* p = game->get_fielder(position);
  return p ? p->ratings.fielding.turn_double_play : 0;
}

int value_at(const GAME* game, int position) { return turn_double_play_value(game, game->get_fielder(position)); }
int clamped_at(const GAME* game, int position)
{
  return clamped_turn_double_play_value(game, game->get_fielder(position));
}

// p of kinds 21..23: 200 - 200 x difficulty from difficulty 2 on.
int difficulty_term(const GAME* game)
{
  return game->play_difficulty >= 2 ? 200 - 200 * game->play_difficulty : 0;
}

// The runners' moves after the outs of a play. from_third: the runner on
// third scores; second_up / first_up: the runner moves one base, never
// pushing a runner who stays.
void move_runners(GAME* game, bool from_third, bool second_up, bool first_up)
{
  if (from_third && game->runners[2])
    game->advance_runner(2, 1, false);
  if (second_up && game->runners[1] && !game->runners[2])
    game->advance_runner(1, 1, false);
  if (first_up && game->runners[0] && !game->runners[1])
    game->advance_runner(0, 1, false);
}

void credit_double_play_fielders(GAME* game, int p1, int p2, int p3)
{
  int done[3] = {};
  int n = 0;
  for (int p : {p1, p2, p3}) {
    if (p < 1 || p > 9 || std::find(done, done + n, p) != done + n)
      continue;
    done[n++] = p;
    game->credit_double_play(p);
    tally(game, TALLY_GROUND_DOUBLE_PLAYS, p);
  }
}

// The common start of a double play's booking: the credits, the text, the
// counters and the event.
void book_double_play_start(GAME* game, int event_kind, int base, int value, int p1, int p2, int p3)
{
  credit_double_play_fielders(game, p1, p2, p3);
  game->append_double_play_text(p1, p2, p3);
  if (game->fielding_team == 0 || game->fielding_team == 1)
    ++game->double_plays[game->fielding_team];
  if (game->half_inning_left_on_base > 0)
    --game->half_inning_left_on_base;
  narrate(game, PLAY_EVENT_DOUBLE_PLAY, event_kind, base, value, 0, 0);
}

// The second out and the double play's scoring line.
void book_double_play_end(GAME* game)
{
  game->add_out();
  add_scoring_line(game, PA_GROUND_OUT, 1, 0, 0);
  game->no_rbi_on_play = 1;
}

// The fielder's choice's closing out and scoring line.
void book_fielders_choice_end(GAME* game)
{
  game->add_out();
  add_scoring_line(game, PA_GROUND_OUT, 0, 1, 0);
}

// The double play's lead out is made on the runner from a base: he is off
// the bases, the second out is made, the others move (while fewer than two
// are out) and the play is booked.
DOUBLE_PLAY_OUTCOME finish_double_play(GAME* game, int lead_base, bool from_third, bool second_up, bool first_up)
{
  game->runners[lead_base] = nullptr;
  game->add_out();
  if (game->outs <= 1)
    move_runners(game, from_third, second_up, first_up);
  book_double_play_end(game);
  return DP_OUTCOME_DOUBLE_PLAY;
}

// Only the runner from first is out at second: the batter takes first,
// the others move up while fewer than two are out.
DOUBLE_PLAY_OUTCOME force_at_second_only(GAME* game, bool third_holds)
{
  game->runners[0] = nullptr;
  game->put_batter_on_base(0);
  if (game->outs < 2)
    move_runners(game, !third_holds, true, false);
  book_fielders_choice_end(game);
  return DP_OUTCOME_FIELDERS_CHOICE;
}

// Only the lead runner from a base is out: the others move up and the
// batter takes first while fewer than two are out.
DOUBLE_PLAY_OUTCOME lead_out_only(GAME* game, int lead_base, bool from_third, bool second_up, bool first_up)
{
  game->runners[lead_base] = nullptr;
  if (game->outs < 2) {
    move_runners(game, from_third, second_up, first_up);
    game->put_batter_on_base(0);
  }
  book_fielders_choice_end(game);
  return DP_OUTCOME_FIELDERS_CHOICE;
}

// The batter's plate appearance after a double-play attempt.
void close_attempt(GAME* game, bool double_play)
{
  credit_ground_out_plate_appearance(game, double_play);
  game->record_fielding_chance(game->fielder, 1);
  if (BASES_SERVICES::check_game_records && game->batter)
    BASES_SERVICES::check_game_records(game, game->batter, RECORD_KIND_GROUND_OUT);
}

// An attempt that is no double play at all: the batter is out, nobody
// moves, the plate appearance is a plain ground out.
DOUBLE_PLAY_OUTCOME plain_ground_out_instead(GAME* game)
{
  game->add_out();
  add_scoring_line(game, PA_GROUND_OUT, 0, 1, 0);
  close_attempt(game, false);
  return DP_OUTCOME_PLAIN_OUT;
}

// ---- Kind 18: home, then first.
DOUBLE_PLAY_OUTCOME home_to_first(GAME* game, int pct)
{
  const int f = game->fielder;
  const int speed = speed_of(game, game->batter);
  int c;
  if (f == 1 || f == 2 || is_playing_in(game, f)) {
    c = catcher_arm(game) + (f == 4 || f == 6 ? 100 : 200) + turn_rating(game, f) - speed;
  } else {
    const int b = f == 3 || f == 5 ? 350 : f == 4 || f == 6 ? 0 : 50;
    c = infield_arm(game, f) + catcher_arm(game) + b - 2 * speed;
  }
  if (game->runner_going[2])
    c = 0;
  const bool catcher = f == 2;
  if (random_chance(1200, c, pct)) {
    game->receiver = 2;
    game->relay_fielder = 3;
    if (!catcher)
      game->credit_assist(f);
    game->credit_putout(2);
    game->credit_assist(2);
    game->credit_putout(3);
    if (catcher)
      book_double_play_start(game, DP_HOME_TO_FIRST, DP_BASE_HOME, 1, 2, 3, 0);
    else
      book_double_play_start(game, DP_HOME_TO_FIRST, DP_BASE_HOME, 1, f, 2, 3);
    return finish_double_play(game, 2, false, true, true);
  }
  const int flag = random_int_in_range(1, 3) == 1 ? 1 : 0;
  game->receiver = 2;
  game->relay_fielder = f == 3 ? 4 : 3;
  if (!catcher)
    game->credit_assist(f);
  game->credit_putout(2);
  narrate(game, PLAY_EVENT_DOUBLE_PLAY, DP_HOME_TO_FIRST, DP_BASE_HOME, 1, 1, flag);
  return lead_out_only(game, 2, false, true, true);
}

// ---- Kind 19: to the pivot at second, relay to first.
DOUBLE_PLAY_OUTCOME pivot_at_second(GAME* game, bool third_holds, double modifier, int pct)
{
  const int f = game->fielder;
  const double z = fielder_column(game, f);
  int v = 600;
  if (game->ball_speed_class == 2)
    v = std::abs(z - game->ball_zone) <= 1.0 ? 750 : 550;
  const int d = game->play_difficulty;
  int c = f == 2 ? v - 150 - 150 * d : v + 150 - 150 * d;
  if (f == 1)
    c -= 180;
  if ((f == 4 || f == 6) && d >= 2)
    c -= 30;
  if (f == 5 && game->ball_zone == 3 && d < 2)
    c += 100;
  const int s = speed_of(game, game->batter);
  c -= 2 * s;
  if (s < 100)
    c += 3 * (100 - s);
  if (game->batter_bats_left)
    c -= s + 100;
  const int t = clamped_at(game, f);
  c += t / 2;
  if (f == 4 || f == 6)
    c += t - 100;
  if (game->ball_depth > 2 && !is_playing_back(game, f))
    c -= 100;
  if (is_playing_in(game, f))
    c = std::min(c / 2, c - 200);
  if (game->ball_zone == 5 && is_at_double_play_depth(game, f))
    c += 200;

  game->receiver = second_base_cover(game, false, game->ball_sector);
  if (game->ball_zone == 5 && game->ball_depth == 2) {
    const int n = static_cast<int>(std::abs(z - 5.0) * 1000.0 + 1000.0);
    if (random_int_1_to_n(n) < fielding_position_rating(game, f, true))
      game->receiver = f;
  }
  const int r = game->receiver;
  const bool own_bag = r == f;
  const int tr = clamped_at(game, r);
  c += 2 * tr;
  if (tr <= 99)
    c = static_cast<int>(c * (tr / 100.0 + 1.0) * 0.5);
  if (tr >= 151)
    c += tr - 150;
  const double zr = fielder_column(game, r);
  if (std::abs(zr - 5.0) > 1.0)
    c = static_cast<int>(c - 200.0 * (std::abs(zr - 5.0) - 1.0));
  if (game->ball_zone == 5) {
    if (is_at_double_play_depth(game, r))
      c += 100;
  } else if (own_bag) {
    c = 0;
  }
  if (!own_bag) {
    if (check_dropped_throw(game, r, f, THROW_TO_SECOND))
      return DP_OUTCOME_NONE;
    if (check_throwing_error(game, f, THROW_TO_SECOND, true, true))
      return DP_OUTCOME_NONE;
  }
  const int event_kind = own_bag ? DP_FIELDER_TAKES_BAG : DP_PIVOT_AT_SECOND;
  game->relay_fielder = 3;
  if (random_chance(1200, round_half_away(c * modifier), pct)) {
    if (!own_bag)
      game->credit_assist(f);
    game->credit_putout(r);
    game->credit_assist(r);
    game->credit_putout(3);
    if (own_bag)
      book_double_play_start(game, event_kind, DP_BASE_SECOND, 1, f, 3, 0);
    else
      book_double_play_start(game, event_kind, DP_BASE_SECOND, 1, f, r, 3);
    return finish_double_play(game, 0, !third_holds, true, false);
  }
  if (!own_bag)
    game->credit_assist(f);
  game->credit_putout(r);
  narrate(game, PLAY_EVENT_DOUBLE_PLAY, event_kind, DP_BASE_SECOND, 1, 1, 1);
  PLAYER* runner = game->runners[0];
  if (PLAY_HOOKS::check_in_game_injury) {
    PLAYER* pivot = game->get_fielder(r);
    if (pivot)
      PLAY_HOOKS::check_in_game_injury(game, pivot, INJURY_BASE_COLLISION);
    if ((!pivot || game->injured_player != pivot) && runner)
      PLAY_HOOKS::check_in_game_injury(game, runner, INJURY_BASE_COLLISION);
  }
  return force_at_second_only(game, third_holds);
}

// ---- Kind 21: the pivot play with a simpler chance.
DOUBLE_PLAY_OUTCOME pivot_simple(GAME* game, bool third_holds, double modifier, int pct)
{
  const int f = game->fielder;
  const int d = game->play_difficulty;
  int m = round_half_away(modifier * 450.0);
  if (game->ball_speed_class == 2)
    m += 150;
  const int p = difficulty_term(game);
  const int tf = value_at(game, f);
  const int s = speed_of(game, game->batter);
  game->receiver = second_base_cover(game, false, game->ball_sector);
  const int r = game->receiver;
  if (check_throwing_error(game, f, THROW_TO_SECOND, true, true))
    return DP_OUTCOME_NONE;
  const int tr = value_at(game, r);
  int c = tr / 2 + tf / 2 + p + m - 2 * s;
  if (game->batter_bats_left)
    c -= 100;
  const double second_baseman_column = fielder_column(game, 4);
  if (random_chance(1000, c, pct)) {
    int relay;
    if (game->ball_zone < 8 && d > 1)
      relay = second_baseman_column >= 7.0 && random_int_in_range(0, 99) < 50 ? 4 : 3;
    else
      relay = random_int_in_range(1, 10) <= 3 ? 1 : 3;
    game->relay_fielder = relay;
    game->credit_assist(f);
    game->credit_putout(r);
    game->credit_assist(r);
    game->credit_putout(relay);
    book_double_play_start(game, DP_PIVOT_SIMPLE, DP_BASE_SECOND, 1, f, r, relay);
    return finish_double_play(game, 0, true, true, false);
  }
  const int flag = random_int_in_range(1, 3) != 1 ? 1 : 0;
  int relay = 3;
  if (game->ball_zone < 8) {
    if (d > 1 && second_baseman_column != 0.0 && random_int_in_range(0, 99) < 50)
      relay = 4;
  } else if (d > 2 && random_int_in_range(0, 99) < 50) {
    relay = random_int_in_range(0, 99) < 50 ? 1 : 3;
  }
  game->relay_fielder = relay;
  game->credit_assist(f);
  game->credit_putout(r);
  narrate(game, PLAY_EVENT_DOUBLE_PLAY, DP_PIVOT_SIMPLE, DP_BASE_SECOND, 1, 1, flag);
  return force_at_second_only(game, third_holds);
}

// ---- Kind 22: the first baseman steps on first and throws to second.
DOUBLE_PLAY_OUTCOME first_then_second(GAME* game, bool third_holds, double modifier, int pct)
{
  const int f = game->fielder;
  const int m = round_half_away(modifier * 350.0);
  int c = value_at(game, f) + difficulty_term(game) + m - 2 * speed_of(game, game->runners[0]);
  if (game->batter_bats_left)
    c -= 100;
  game->receiver = second_base_cover(game, false, game->ball_sector);
  const int r = game->receiver;
  if (random_chance(1000, c, pct)) {
    game->credit_putout(f);
    game->credit_assist(f);
    game->credit_putout(r);
    book_double_play_start(game, DP_FIRST_THEN_SECOND, DP_BASE_FIRST, 2, f, r, 0);
    // The batter is out at first; the runner from first is tagged at second.
    return finish_double_play(game, 0, true, true, false);
  }
  const int flag = random_int_in_range(1, 5) == 1 ? 1 : 0;
  game->credit_putout(f);
  narrate(game, PLAY_EVENT_DOUBLE_PLAY, DP_FIRST_THEN_SECOND, DP_BASE_FIRST, 2, 1, flag);
  if (game->outs < 2)
    move_runners(game, !third_holds, true, true);
  book_fielders_choice_end(game);
  return DP_OUTCOME_FIELDERS_CHOICE;
}

// ---- Kind 23: the fielder steps on third and throws to first.
DOUBLE_PLAY_OUTCOME third_to_first(GAME* game, double modifier, int pct)
{
  const int f = game->fielder;
  const int m = round_half_away(modifier * 650.0);
  int c = value_at(game, f) + difficulty_term(game) + m - 2 * speed_of(game, game->batter);
  if (game->batter_bats_left)
    c -= 100;
  if (f == 5)
    c += infield_arm(game, 5) / 2;
  if (is_playing_in(game, f))
    c -= 200;
  game->receiver = 3;
  if (random_chance(1100, c, pct)) {
    game->credit_putout(f);
    game->credit_assist(f);
    game->credit_putout(3);
    book_double_play_start(game, DP_THIRD_TO_FIRST, DP_BASE_THIRD, 1, f, 3, 0);
    return finish_double_play(game, 1, true, false, true);
  }
  const int flag = random_int_in_range(1, 4) == 1 ? 1 : 0;
  game->credit_putout(f);
  narrate(game, PLAY_EVENT_DOUBLE_PLAY, DP_THIRD_TO_FIRST, DP_BASE_THIRD, 1, 1, flag);
  return lead_out_only(game, 1, true, false, true);
}

// ---- Kind 25: to first, the first baseman throws to the shortstop.
DOUBLE_PLAY_OUTCOME first_to_short(GAME* game)
{
  const int f = game->fielder;
  game->receiver = 3;
  game->relay_fielder = 6;
  if (check_throwing_error(game, f, THROW_TO_FIRST, true, true))
    return DP_OUTCOME_NONE;
  game->credit_assist(f);
  game->credit_putout(3);
  game->credit_assist(3);
  game->credit_putout(6);
  book_double_play_start(game, DP_FIRST_TO_SHORT, DP_BASE_FIRST, 2, f, 3, 6);
  return finish_double_play(game, 0, true, true, false);
}

bool known_kind(int kind)
{
  switch (kind) {
    case DP_HOME_TO_FIRST:
    case DP_PIVOT_AT_SECOND:
    case DP_PIVOT_SIMPLE:
    case DP_FIRST_THEN_SECOND:
    case DP_THIRD_TO_FIRST:
    case DP_FIRST_TO_SHORT:
      return true;
    default:
      return false;
  }
}

}  // namespace

// ---- Turn-double-play values

int turn_double_play_value(const GAME* game, const PLAYER* player)
{
  if (!player)
    return 0;
  const int rating = player->ratings.fielding.turn_double_play;
  const GAME_PLAYER_STATE* state = game ? game->find_player_state(player) : nullptr;
  const int position = state ? state->game_position : 0;
  if (position < 1 || position > 9)
    return rating;
  return round_half_away(rating * (player->ratings.fielding_experience[position] / 200.0));
}

int clamped_turn_double_play_value(const GAME* game, const PLAYER* player)
{
  int t = turn_double_play_value(game, player);
  if (card_mode_on())
    t -= 20;
  return std::clamp(t, 1, 200);
}

bool is_at_double_play_depth(const GAME* game, int position)
{
  if (!game || position < 3 || position > 6)
    return false;
  switch (alignment_spot(game, position).zone) {
    case 24:
    case 26:
    case 40:
    case 42:
      return true;
    default:
      return false;
  }
}

// ---- The attempt

DOUBLE_PLAY_OUTCOME play_double_play(GAME* game, int kind, bool third_holds)
{
  if (!game)
    return DP_OUTCOME_NONE;
  game->receiver = 0;
  game->relay_fielder = 0;
  game->third_holds_on_double_play = third_holds ? 1 : 0;
  if (!known_kind(kind)) {
    report_error("Missing DP!");
    return plain_ground_out_instead(game);
  }
  const int f = game->fielder;
  if (check_fielding_error(game, f))
    return DP_OUTCOME_NONE;
  if (game->league && game->league->league_level == TOURNAMENT_LEAGUE_LEVEL && card_mode_on()) {
    const PLAYER* p = game->get_fielder(f);
    const FIELDING_PLAYER_VALUES v = player_values(game, p);
    if (p && (v.card_player || v.fatigue == 0))
      return plain_ground_out_instead(game);
  }
  const double modifier = league_modifier(game);
  const int frequency = engine_percent("GAME_DOUBLE_PLAY_FREQUENCY");
  DOUBLE_PLAY_OUTCOME outcome;
  switch (kind) {
    case DP_HOME_TO_FIRST:
      outcome = home_to_first(game, round_half_away(frequency * modifier));
      break;
    case DP_PIVOT_AT_SECOND:
      outcome = pivot_at_second(game, third_holds, modifier, frequency);
      break;
    case DP_PIVOT_SIMPLE:
      outcome = pivot_simple(game, third_holds, modifier, frequency);
      break;
    case DP_FIRST_THEN_SECOND:
      outcome = first_then_second(game, third_holds, modifier, frequency);
      break;
    case DP_THIRD_TO_FIRST:
      outcome = third_to_first(game, modifier, frequency);
      break;
    default:
      outcome = first_to_short(game);
      break;
  }
  if (outcome == DP_OUTCOME_DOUBLE_PLAY || outcome == DP_OUTCOME_FIELDERS_CHOICE)
    close_attempt(game, outcome == DP_OUTCOME_DOUBLE_PLAY);
  return outcome;
}

// ---- The 5-4-3 play

DOUBLE_PLAY_OUTCOME play_ground_ball_triple_play(GAME* game)
{
  if (!game)
    return DP_OUTCOME_NONE;
  if (check_fielding_error(game, 5))
    return DP_OUTCOME_NONE;
  game->receiver = second_base_cover(game, false, -1);
  game->relay_fielder = 3;
  const int r = game->receiver;
  const int chance = value_at(game, 5) + value_at(game, r);
  int detail;
  bool triple = false;
  if (random_chance(1000, chance, engine_percent("GAME_TRIPLE_PLAY_FREQUENCY"))) {
    triple = true;
    game->append_triple_play_text(5, r, 3);
    game->credit_putout(5);
    game->credit_assist(5);
    game->add_out();
    game->credit_putout(r);
    game->credit_assist(r);
    game->add_out();
    game->credit_putout(3);
    game->add_out();
    for (int p : {5, r, 3})
      game->credit_triple_play(p);
    if (game->fielding_team == 0 || game->fielding_team == 1)
      ++game->triple_plays[game->fielding_team];
    const RUFT_STRING name = play_team_tag(game, game->batting_team, GROUND_OUT_SERVICES::team_name_tag);
    RUFT_STRING note(translate(0, "Groundball Triple Play! 5-4-3 vs. %s", "EX: Groundball Triple Play! 5-4-3 vs. Rivertown"));
    int at = 0;
    note.replace_next("%s", name.c_str(), &at);
    game->post_game_note(game->fielding_team, nullptr, 232, note, RUFT_STRING());
    narrate(game, PLAY_EVENT_TRIPLE_PLAY, DP_TRIPLE_PLAY_543, 0, 0);
    game->runners[0] = nullptr;
    game->runners[1] = nullptr;
    game->play_happened = 1;
    tally(game, TALLY_GROUND_TRIPLE_PLAYS, 5);
    detail = 2;
  } else {
    game->credit_putout(5);
    game->credit_assist(5);
    game->add_out();
    game->credit_putout(r);
    game->add_out();
    game->credit_double_play(5);
    game->credit_double_play(r);
    game->append_double_play_text(5, r, 0);
    if (game->fielding_team == 0 || game->fielding_team == 1)
      ++game->double_plays[game->fielding_team];
    if (game->half_inning_left_on_base > 0)
      --game->half_inning_left_on_base;
    narrate(game, PLAY_EVENT_TRIPLE_PLAY, DP_TRIPLE_PLAY_543, 1, random_int_in_range(0, 99) > 49 ? 1 : 0);
    game->runners[1] = nullptr;
    game->runners[0] = nullptr;
    game->put_batter_on_base(0);
    game->advance_runner(2, 1, false);
    game->play_happened = 1;
    tally(game, TALLY_GROUND_DOUBLE_PLAYS, 5);
    detail = 1;
  }
  add_scoring_line(game, PA_GROUND_OUT, detail, 0, 0);
  credit_ground_out_plate_appearance(game, true);
  if (game->league_state > 2 && GROUND_OUT_SERVICES::record_batter_vs_pitcher && game->scheduled_game)
    GROUND_OUT_SERVICES::record_batter_vs_pitcher(game, game->batter, game->scheduled_game->game_type,
                                                  game->pitcher ? game->pitcher->id : 0, PA_GROUND_OUT);
  game->record_fielding_chance(5, 1);
  if (BASES_SERVICES::check_game_records && game->batter)
    BASES_SERVICES::check_game_records(game, game->batter, RECORD_KIND_GROUND_OUT);
  return triple ? DP_OUTCOME_TRIPLE_PLAY : DP_OUTCOME_DOUBLE_PLAY;
}
