// The strikeout and hit-by-pitch handlers: the dropped third strike, the
// argued strike call with its ejection and suspension, the brawl after a hit
// batter with both ejections and suspensions, and the hit batter's injury
// check.
#include "strikeouts_hbp.h"

#include "bases_outs.h"
#include "game_steps.h"
#include "league.h"
#include "lineup_changes.h"
#include "narration.h"
#include "pitch_selection.h"
#include "play_common.h"
#include "player.h"
#include "process_play.h"
#include "random_numbers.h"
#include "scheduled_game.h"
#include "scoring_lines.h"
#include "translation.h"
#include "world.h"
#include "database.h"

void (*STRIKEOUT_HBP_SERVICES::player_values)(const GAME*, const PLAYER*, STRIKEOUT_PLAYER_VALUES*) = nullptr;
bool (*STRIKEOUT_HBP_SERVICES::card_mode)() = nullptr;
void (*STRIKEOUT_HBP_SERVICES::steal_after_strikeout)(GAME*) = nullptr;
bool (*STRIKEOUT_HBP_SERVICES::suspensions_enabled)(const GAME*) = nullptr;
int (*STRIKEOUT_HBP_SERVICES::suspension_frequency)(const GAME*) = nullptr;
bool (*STRIKEOUT_HBP_SERVICES::historical_replay)(const GAME*, bool, int*) = nullptr;
int (*STRIKEOUT_HBP_SERVICES::rotation_size)(const GAME*) = nullptr;
void (*STRIKEOUT_HBP_SERVICES::file_suspension_message)(GAME*, int, PLAYER*, PLAYER*, int, int) = nullptr;
void (*STRIKEOUT_HBP_SERVICES::add_history_line)(GAME*, PLAYER*, const RUFT_STRING&, int) = nullptr;
void (*STRIKEOUT_HBP_SERVICES::add_team_news)(GAME*, int, PLAYER*, const RUFT_STRING&) = nullptr;
void (*STRIKEOUT_HBP_SERVICES::send_suspension_mail)(PLAYER*, bool) = nullptr;
void (*STRIKEOUT_HBP_SERVICES::trigger_storyline_event)(GAME*, int, PLAYER*, PLAYER*) = nullptr;
bool (*STRIKEOUT_HBP_SERVICES::developer_tools)() = nullptr;
void (*STRIKEOUT_HBP_SERVICES::developer_tally)(GAME*, const char*, int) = nullptr;

namespace {

using SERVICES = STRIKEOUT_HBP_SERVICES;

int draw(int low, int high) { return random_int_in_range(low, high); }

int engine_percent(const char* key) { return play_engine_percent(key); }

bool card_mode_on() { return play_card_mode(SERVICES::card_mode); }

void tally(GAME* game, const char* name, int key)
{
  play_tally(SERVICES::developer_tally, SERVICES::developer_tools, game, name, key);
}

const WORLD* world_of(const GAME* game) { return game->database ? game->database->world : nullptr; }

bool suspensions_on(const GAME* game)
{
  if (SERVICES::suspensions_enabled)
    return SERVICES::suspensions_enabled(game);
  const WORLD* world = world_of(game);
  return !world || world->suspensions != 0;
}

int suspension_level(const GAME* game)
{
  int level = 0;
  if (SERVICES::suspension_frequency)
    level = SERVICES::suspension_frequency(game);
  else if (const WORLD* world = world_of(game))
    level = world->suspension_frequency;
  return level < -2 ? -2 : (level > 2 ? 2 : level);
}

bool historical(const GAME* game, bool transactions_only, int* year)
{
  *year = 2023;
  if (SERVICES::historical_replay)
    return SERVICES::historical_replay(game, transactions_only, year);
  const LEAGUE* league = game->league;
  if (!league)
    return false;
  *year = league->historical_year;
  if (transactions_only)
    return league->use_historical_transactions != 0;
  return league->use_historical_transactions || league->use_historical_lineups || league->historical_league;
}

// The league's state code (3 the playoffs).
int league_state_of(const GAME* game) { return game->league ? game->league->league_state : game->league_state; }

int game_type(const GAME* game) { return game->scheduled_game ? static_cast<int>(game->scheduled_game->game_type) : static_cast<int>(GT_REGULAR); }

bool showcase_game(const GAME* game)
{
  const int type = game_type(game);
  return type == GT_ALLSTAR || type == GT_HR_DERBY || type == GT_PROSPECTS;
}

int previous_result(const GAME* game, int back)
{
  const int side = game->batting_team;
  if ((side != 0 && side != 1) || back < 1 || back > 10)
    return 0;
  return game->recent_play_codes[side][10 - back];
}

int pitch_result_byte(const GAME* game)
{
  return game->pitches.has_current ? pitch_result_of(game->pitches.current) : game->pitch_result;
}

RUFT_STRING full_name(const PLAYER* player)
{
  RUFT_STRING name;
  if (player)
    name = player->get_full_name(false);
  return name;
}

void leave_game(GAME* game, PLAYER* player)
{
  if (GAME_PLAYER_STATE* state = game->find_player_state(player))
    state->must_leave() = 1;
}

void suspend(PLAYER* player, int games)
{
  if (!player)
    return;
  player->is_suspended = 1;
  player->games_suspended = static_cast<int16>(games);
  player->suspended_this_game = 1;
}

// The history line ("Suspended " N history_tail), the team news (the
// player's link, news_head N history_tail, made by the news service) and the
// manager's notice of a suspension.
void announce_suspension(GAME* game, int side, PLAYER* player, int games, const char* news_head,
                         const char* tail)
{
  RUFT_STRING number;
  number.format("%d", games);
  if (SERVICES::add_history_line) {
    RUFT_STRING line(translate(1, "Suspended "));
    line += number;
    line += translate(1, tail);
    SERVICES::add_history_line(game, player, line, 0);
  }
  if (SERVICES::add_team_news) {
    RUFT_STRING sentence(translate(1, news_head));
    sentence += number;
    sentence += translate(1, tail);
    SERVICES::add_team_news(game, side, player, sentence);
  }
  if (SERVICES::send_suspension_mail)
    SERVICES::send_suspension_mail(player, false);
}

void ticker(GAME* game, int side, const char* form, const PLAYER* player)
{
  game->pbp_text.set(translate(1, form));
  int at = 0;
  game->pbp_text.replace_next("%s", full_name(player).c_str(), &at);
  add_game_ticker_item(game, side, &game->pbp_text);
}

void check_records(GAME* game, int kind)
{
  if (BASES_SERVICES::check_game_records && game->batter)
    BASES_SERVICES::check_game_records(game, game->batter, kind);
}

// The pitcher's hit-batsmen count of this game before this plate appearance.
bool pitcher_hit_a_batter(const GAME* game)
{
  return game->pitcher && game->pitcher->current_game_pitching_line &&
         game->pitcher->current_game_pitching_line->hp > 0;
}

bool injury_check(GAME* game, PLAYER* player)
{
  if (!PLAY_HOOKS::check_in_game_injury || !player)
    return false;
  const PLAYER* before = game->injured_player;
  PLAY_HOOKS::check_in_game_injury(game, player, 8);
  return !before && game->injured_player == player;
}

enum DROPPED_THIRD_STRIKE { DROPPED_NONE = 0, DROPPED_WILD_PITCH = 1, DROPPED_PASSED_BALL = 2, DROPPED_THROWN_OUT = 3 };

// Every runner moves up one base, third first.
void advance_everybody(GAME* game)
{
  for (int base = 2; base >= 0; --base)
    game->advance_runner(base, 1, false);
}

// The dropped third strike: wild pitch, passed ball or the catcher's throw
// (DROPPED_NONE: an ordinary strikeout).
int resolve_dropped_third_strike(GAME* game)
{
  PLAYER* catcher = game->get_fielder(2);
  const int wild = card_mode_on() ? 5 : get_strikeout_player_values(game, game->pitcher).wild_pitch;
  if (random_chance(4000, wild, engine_percent(SETTING_WILD_PITCH_FREQUENCY))) {
    game->infield_hit = draw(0, 99) < 50 ? 1 : 0;
    narrate(game, PLAY_EVENT_STRIKEOUT, STRIKEOUT_WILD_PITCH);
    advance_everybody(game);
    game->put_batter_on_base(0);
    game->no_rbi_on_play = 1;
    add_scoring_line(game, PA_STRIKEOUT, 1);
    ++game->half_inning_baserunners;
    return DROPPED_WILD_PITCH;
  }
  const int ability = get_strikeout_player_values(game, catcher).catcher_ability;
  if (random_chance(80000, 300 - ability, engine_percent(SETTING_PASSED_BALL_FREQUENCY))) {
    game->infield_hit = draw(0, 99) < 50 ? 1 : 0;
    narrate(game, PLAY_EVENT_STRIKEOUT, STRIKEOUT_PASSED_BALL);
    ++game->half_inning_errors_for_earned_runs;
    for (PLAYER* runner : game->runners)
      if (GAME::BASES_MARKS* marks = game->get_bases_marks(runner, true))
        ++marks->bases_to_score;
    advance_everybody(game);
    game->put_batter_on_base(0);
    if (GAME::BASES_MARKS* marks = game->get_bases_marks(game->batter, true))
      marks->reached_on_error = 1;
    if (GAME_PLAYER_STATE* state = game->find_player_state(catcher))
      if (BASIC_FIELDING_STATS* line = state->get_game_fielding(true))
        ++line->pb;
    ++game->position_totals.fielding[2].pb;
    game->no_rbi_on_play = 1;
    add_scoring_line(game, PA_STRIKEOUT, 2);
    ++game->half_inning_baserunners;
    return DROPPED_PASSED_BALL;
  }
  if (game->pitches.has_current && pitch_row_of(game->pitches.current) > 1 && !(game->quick_sim && draw(1, 25) == 1))
    return DROPPED_NONE;
  int on_base = 0;
  for (PLAYER* runner : game->runners)
    on_base += runner ? 1 : 0;
  if (!dropped_third_strike_throw_out(on_base))
    return DROPPED_NONE;
  game->fielder = 2;
  game->receiver = 3;
  narrate(game, PLAY_EVENT_STRIKEOUT, STRIKEOUT_THROWN_OUT);
  game->credit_assist(2);
  game->credit_putout(3);
  game->put_batter_out();
  add_scoring_line(game, PA_STRIKEOUT, 3);
  return DROPPED_THROWN_OUT;
}

// The dropped-third-strike gate of the card mode.
bool dropped_third_strike_gate(GAME* game)
{
  if (!card_mode_on())
    return true;
  PLAYER* catcher = game->get_fielder(2);
  const GAME_PLAYER_STATE* state = game->find_player_state(catcher);
  const int value = state ? state->position_ratings[2] : 0;
  if (previous_result(game, 1) != PA_STRIKEOUT && value != 0 && draw(0, 99) > 49)
    return true;
  return !(value < 20 || get_strikeout_player_values(game, catcher).catcher_ability < 50);
}

}  // namespace

// ---- Pure parts

int brawl_retaliation_factor(int suspension_frequency, bool hit_batter_order)
{
  return 40 * suspension_frequency + (hit_batter_order ? 300 : 100);
}

bool dropped_third_strike_throw_out(int runners_on_base)
{
  const int bound = 4 - runners_on_base;
  if (bound <= 1)
    return false;  // a uniform 1..4 is never below 1
  return draw(1, 4) < bound;
}

int adjust_batter_suspension(int games, int personality_type)
{
  if (personality_type == 7) {
    if (games < 5)
      games += 2;
  } else if (games < 4) {
    if (draw(0, 99) < 50)
      games += 2;
  } else if (games >= 6) {
    games /= 2;
  }
  return games;
}

BRAWL_SUSPENSIONS draw_brawl_suspensions(bool pitcher_is_starter, int rotation_size, int batter_personality)
{
  int length;
  if (draw(0, 99) < 50) {
    length = 1 + draw(1, 3);
  } else {
    const int a = draw(1, 10);
    const int b = draw(1, 6);
    length = a == 1 ? b + 6 : b + 3;
  }
  BRAWL_SUSPENSIONS s;
  s.pitcher_games = length;
  if (pitcher_is_starter && length <= rotation_size)
    s.pitcher_games = rotation_size + 1;
  s.batter_games = adjust_batter_suspension(length, batter_personality);
  return s;
}

STRIKEOUT_PLAYER_VALUES get_strikeout_player_values(const GAME* game, const PLAYER* player)
{
  return play_player_values(SERVICES::player_values, game, player, [&](STRIKEOUT_PLAYER_VALUES& v) {
    v.morale_score = player->morale >= 1 && player->morale <= 100 ? player->morale : 50;
    v.wild_pitch = player->ratings.pitching.wild_pitch;
    v.catcher_ability = player->ratings.fielding.catcher_ability;
  });
}

// ---- The strikeout

void handle_strikeout(GAME* game, bool on_bunt)
{
  if (!game)
    return;
  game->fill_play_record(PA_STRIKEOUT);
  game->new_short_batting_line();
  PLAYER* batter = game->batter;
  const int side = game->batting_team;

  const bool gate = dropped_third_strike_gate(game);
  const int pitch = pitch_result_byte(game);
  int dropped = DROPPED_NONE;
  if (!on_bunt && pitch == PITCH_RESULT_SWINGING_STRIKE && gate && (!game->runners[0] || game->outs == 2)) {
    dropped = resolve_dropped_third_strike(game);
    tally(game, TALLY_DROPPED_THIRD_STRIKES, dropped);
  }

  bool ejected = false;
  bool physical = false;
  if (dropped == DROPPED_NONE) {
    if (!on_bunt) {
      const bool runner_going = game->runner_going[0] || game->runner_going[1] || game->runner_going[2];
      const bool last_out_late = game->get_inning() >= 9 && game->outs == 2;
      if (pitch == PITCH_RESULT_CALLED_STRIKE && batter_lineup_position(game) != 1 && !last_out_late && !runner_going &&
          !card_mode_on() && !showcase_game(game) &&
          can_substitute(game, side, VACANCY_PINCH_HITTER, true)) {
        const STRIKEOUT_PLAYER_VALUES v = get_strikeout_player_values(game, batter);
        const int odds = 1 + (v.personality_type == 7 ? 1 : 0) + (v.morale_score < 30 ? 1 : 0);
        if (draw(1, 400) <= odds) {
          ejected = true;
          physical = draw(1, 1000) < brawl_retaliation_factor(suspension_level(game), false);
        }
      }
    }
    narrate(game, PLAY_EVENT_STRIKEOUT,
            ejected ? (physical ? STRIKEOUT_EJECTED_PHYSICAL : STRIKEOUT_EJECTED_VERBAL) : STRIKEOUT_PLAIN);
    game->credit_putout(2);
    game->put_batter_out();
    if (!on_bunt && game->outs < 3 &&
        (game->runner_going[0] || game->runner_going[1] || game->runner_going[2])) {
      if (SERVICES::steal_after_strikeout)
        SERVICES::steal_after_strikeout(game);
      else if (BASES_SERVICES::steal_on_pitch)
        BASES_SERVICES::steal_on_pitch(game, 1);
    }
    add_scoring_line(game, PA_STRIKEOUT, 0);
  }

  game->pa_over = 1;
  game->start_plate_appearance_lines();
  game->work_batting.pa = 1;
  game->work_batting.ab = 1;
  game->work_batting.k = 1;
  game->work_pitching.bf = 1;
  game->work_pitching.ab = 1;
  game->work_pitching.k = 1;
  if (dropped == DROPPED_WILD_PITCH)
    game->work_pitching.wp = 1;
  game->credit_plate_appearance();

  if (!ejected) {
    if (!on_bunt && dropped == DROPPED_NONE)
      narrate(game, PLAY_EVENT_PLAY_REMARK, 1);
    check_records(game, 1);
    return;
  }

  if (physical && suspensions_on(game) && game_type(game) != GT_EXHIBITION) {
    const int games = 1 + draw(1, 3);
    suspend(batter, games);
    if (SERVICES::file_suspension_message)
      SERVICES::file_suspension_message(game, 0, batter, nullptr, games, 0);
    announce_suspension(game, side, batter, games, " got suspended ",
                        " games after ejection following arguing a strike call.");
    if (SERVICES::trigger_storyline_event)
      SERVICES::trigger_storyline_event(game, STORYLINE_ARGUMENT_EJECTION, batter, nullptr);
  }
  ticker(game, side, "%s gets ejected for arguing a strike call.", batter);
  RUFT_STRING note(translate(1, " %n was ejected in the %i inning for arguing a strike call.",
                             "EX: Jone was ejected in the %i inning for arguing a strike call."));
  int at = 0;
  note.replace_next("%n", full_name(batter).c_str(), &at);
  note.replace_next("%i", ordinal_text(game->get_inning()).c_str(), &at);
  game->game_notes += note;
  leave_game(game, batter);
  check_records(game, 1);
}

// ---- The hit by pitch

bool handle_hit_by_pitch(GAME* game)
{
  if (!game)
    return false;
  game->fill_play_record(PA_HIT_BY_PITCH);
  game->new_short_batting_line();
  PLAYER* batter = game->batter;
  PLAYER* pitcher = game->pitcher;
  const int side = game->batting_team;
  const int other = game->fielding_team;

  // The brawl decision.
  const bool order = game->defense_order == DEFENSE_HIT_BATTER;
  const int f = brawl_retaliation_factor(suspension_level(game), order);
  bool charges = (previous_result(game, 1) == PA_HOME_RUN && draw(1, 400) < f) ||
                 (previous_result(game, 1) == PA_HIT_BY_PITCH && previous_result(game, 2) == PA_HIT_BY_PITCH &&
                  draw(1, 400) < f) ||
                 (order && pitcher_hit_a_batter(game) && draw(0, 99) < 50);
  charges = charges && can_substitute(game, side, batter_lineup_position(game), false) &&
            can_substitute(game, other, VACANCY_PITCHER, false) && (!card_mode_on() || league_state_of(game) < 3);
  narrate(game, PLAY_EVENT_HIT_BY_PITCH, charges ? 1 : 0);

  int year = 2023;
  const bool consequences = charges && !showcase_game(game) && !(historical(game, false, &year) && year < 2023);

  game->advance_runner(0, 1, false);
  game->put_batter_on_base(0);
  add_scoring_line(game, PA_HIT_BY_PITCH, 0);
  game->start_plate_appearance_lines();
  game->work_batting.pa = 1;
  game->work_batting.hp = 1;
  game->work_pitching.bf = 1;
  game->work_pitching.hp = 1;
  game->credit_plate_appearance();
  ++game->half_inning_baserunners;

  if (!consequences) {
    narrate(game, PLAY_EVENT_PLAY_REMARK, 10);
    return injury_check(game, batter);
  }
  const int batter_kind = batter_lineup_position(game) == 1 ? VACANCY_PITCHER : VACANCY_PINCH_HITTER;
  if (!can_substitute(game, side, batter_kind, true) || !can_substitute(game, other, VACANCY_PITCHER, true))
    return injury_check(game, batter);

  if (suspensions_on(game) && game_type(game) == GT_REGULAR && !card_mode_on() && !historical(game, true, &year)) {
    const bool starter = (other == 0 || other == 1) && game->pitchers_used[other].count == 1;
    int rotation = SERVICES::rotation_size ? SERVICES::rotation_size(game)
                                           : (game->league ? game->league->rotation_size : 5);
    const BRAWL_SUSPENSIONS s =
        draw_brawl_suspensions(starter, rotation, get_strikeout_player_values(game, batter).personality_type);
    suspend(batter, s.batter_games);
    suspend(pitcher, s.pitcher_games);
    if (SERVICES::file_suspension_message)
      SERVICES::file_suspension_message(game, 1, batter, pitcher, s.batter_games, s.pitcher_games);
    const char* tail = " games after ejection following a brawl.";
    announce_suspension(game, side, batter, s.batter_games, " was suspended ", tail);
    announce_suspension(game, other, pitcher, s.pitcher_games, " was suspended ", tail);
    if (SERVICES::trigger_storyline_event)
      SERVICES::trigger_storyline_event(game, STORYLINE_BRAWL, pitcher, batter);
  }
  ticker(game, other, "%s gets ejected following a brawl.", pitcher);
  ticker(game, side, "%s gets ejected following a brawl.", batter);
  RUFT_STRING note(translate(1, " %n and %m were ejected in the %i inning for igniting a bench-clearing brawl.",
                             "EX: Jone and Tom were ejected in the 3 inning for igniting a bench-clearing brawl."));
  int at = 0;
  note.replace_next("%n", full_name(batter).c_str(), &at);
  note.replace_next("%m", full_name(pitcher).c_str(), &at);
  note.replace_next("%i", ordinal_text(game->get_inning()).c_str(), &at);
  game->game_notes += note;
  leave_game(game, pitcher);
  leave_game(game, batter);
  return false;
}

void install_strikeouts_hbp()
{
  PLAY_HOOKS::result_handlers[PA_STRIKEOUT] = [](GAME* game) { handle_strikeout(game, false); };
  PLAY_HOOKS::result_handlers[PA_HIT_BY_PITCH] = [](GAME* game) { handle_hit_by_pitch(game); };
}
