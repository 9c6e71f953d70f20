// Team results, standings and streaks of a finished game.

#include "team_results.h"

#include <algorithm>
#include <cmath>

#include "database.h"
#include "game_end.h"
#include "game_setup.h"
#include "game_steps.h"
#include "human_manager.h"
#include "league.h"
#include "player.h"
#include "playoffs.h"
#include "post_game.h"
#include "scheduled_game.h"
#include "team.h"
#include "team_stats.h"
#include "translation.h"
#include "world.h"

namespace {

constexpr int16 INT16_TOP = 32767;
constexpr int16 INT16_BOTTOM = -32768;

int16 clamp_int16(int value) { return static_cast<int16>(std::clamp<int>(value, INT16_BOTTOM, INT16_TOP)); }

void default_apply_morale_event(GAME*, PLAYER* player, int code)
{
  if (!player)
    return;
  const int step = player->personality_play_for_winner / 10 + 5;
  int change = 0;
  if (code == MORALE_EVENT_TEAM_WON || code == MORALE_EVENT_SPECIAL_GAME)
    change = step;
  else if (code == MORALE_EVENT_TEAM_LOST)
    change = player->morale_team_performance > 300 ? -2 * step : -step;
  player->morale_team_performance = clamp_int16(player->morale_team_performance + change);
}

void default_storyline_event(GAME* game, int code, LEAGUE* league, TEAM* team)
{
  if (POST_GAME_SERVICES::storyline_event)
    POST_GAME_SERVICES::storyline_event(game, code, league, nullptr, team);
}

void default_remove_game_plan(TEAM* team, int32 game_id)
{
  if (!team)
    return;
  TEAM_LOCK hold(team);
  if (team->use_daily_lineups)
    team->daily_lineups.erase(game_id);
}

void default_series_result(GAME* game)
{
  if (!game->playoffs || !game->scheduled_game)
    return;
  bool sweep = false;
  game->playoffs->record_game_result(game->scheduled_game, &sweep);
  if (sweep)
    game->series_sweep = 1;
}

}  // namespace

void (*TEAM_RESULTS_SERVICES::apply_morale_event)(GAME*, PLAYER*, int) = default_apply_morale_event;
void (*TEAM_RESULTS_SERVICES::add_fielding_experience)(GAME*, PLAYER*, int, int, bool) = nullptr;
void (*TEAM_RESULTS_SERVICES::credit_staff_game_result)(TEAM*, int32, bool, bool) = nullptr;
void (*TEAM_RESULTS_SERVICES::storyline_event)(GAME*, int, LEAGUE*, TEAM*) = default_storyline_event;
void (*TEAM_RESULTS_SERVICES::remove_game_plan)(TEAM*, int32) = default_remove_game_plan;
void (*TEAM_RESULTS_SERVICES::series_result)(GAME*) = default_series_result;
void (*TEAM_RESULTS_SERVICES::change_cohesion)(TEAM*, int) = nullptr;
TEAM_STATS_STRUCT* (*TEAM_RESULTS_SERVICES::exhibition_record)(TEAM*) = nullptr;
bool (*TEAM_RESULTS_SERVICES::card_mode)() = nullptr;

using SERVICES = TEAM_RESULTS_SERVICES;

// ---- Pure parts

double standings_pct(int g, int w, int l)
{
  if (w + l > 0)
    return static_cast<double>(w) / (w + l);
  if (g != 0)
    return static_cast<double>(w) / g;
  return 0.0;
}

int winning_streak_achievement(int streak)
{
  if (streak >= 16)
    return ACH_WINNING_STREAK_16;
  if (streak >= 12)
    return ACH_WINNING_STREAK_12;
  if (streak >= 8)
    return ACH_WINNING_STREAK_8;
  return 0;
}

int snapped_losing_streak_achievement(int streak)
{
  if (streak <= -20)
    return ACH_SNAPPED_LOSING_20;
  if (streak <= -10)
    return ACH_SNAPPED_LOSING_10;
  if (streak <= -5)
    return ACH_SNAPPED_LOSING_5;
  return 0;
}

namespace {

void refresh_pct(TEAM_STATS_STRUCT* line) { line->pct = standings_pct(line->g, line->w, line->l); }

}  // namespace

int count_tie(TEAM_STATS_STRUCT* line)
{
  if (!line)
    return 0;
  ++line->g;
  ++line->t;
  refresh_pct(line);
  const int ended = line->streak;
  line->streak = 0;
  return ended;
}

int count_loss(TEAM_STATS_STRUCT* line)
{
  if (!line)
    return 0;
  ++line->g;
  ++line->l;
  refresh_pct(line);
  if (line->streak < 0) {
    if (line->streak > INT16_BOTTOM)
      --line->streak;
    return 0;
  }
  const int ended = line->streak;
  line->streak = -1;
  return ended;
}

int count_win(TEAM_STATS_STRUCT* line)
{
  if (!line)
    return 0;
  ++line->g;
  ++line->w;
  refresh_pct(line);
  if (line->streak > 0) {
    if (line->streak < INT16_TOP)
      ++line->streak;
    return 0;
  }
  const int ended = line->streak;
  line->streak = 1;
  return ended;
}

RUFT_STRING team_streak_key(const TEAM* team, int32 league_id, int season_year)
{
  RUFT_STRING key;
  if (team) {
    TEAM_LOCK hold(team);
    for (int i = team->count_game_results() - 2; i >= 0; --i) {
      const GAME_RESULT* result = team->get_game_result(i);
      if (!result || result->league_id != league_id || result->runs_scored >= result->runs_allowed)
        continue;
      key.format("%d_%d_%d", season_year, result->month, result->day);
      return key;
    }
  }
  key.format("%d_0", season_year);
  return key;
}

bool is_card_upset(const TEAM_STATS_STRUCT& winner, const TEAM_STATS_STRUCT& loser, int winner_runs,
                   int loser_runs)
{
  return winner.g >= 30 && winner.pct <= 0.450 && loser.pct >= 0.550 && winner_runs - loser_runs >= 10;
}

double catcher_wear_factor(const GAME_WEAR_RULES& rules)
{
  return rules.position_player_fatigue == 4 || rules.old_catcher_factor ? 2.8 : 3.3;
}

int player_game_wear(const PLAYER_GAME_WORK& work, const GAME_WEAR_RULES& rules, int* outs)
{
  const int fatigue = rules.position_player_fatigue;
  // Carried as a 16-bit count, truncated after each step as stored.
  uint16 wear = 0;
  int outs_total = 0;
  if (work.has_fielding_line) {
    for (int position = 2; position <= 9; ++position) {
      const int n = work.outs_at_position[position];
      if (n <= 0)
        continue;
      const int m = std::min(n, 36);
      outs_total += m;
      double factor = static_cast<double>(1.15f);
      if (position == 2)
        factor = catcher_wear_factor(rules);
      else if (position == 3)
        factor = 0.75;
      wear = static_cast<uint16>(wear + static_cast<int>(std::trunc(m / 3.0 * fatigue * factor)));
    }
    if (wear > 75)
      wear = static_cast<uint16>((wear + 75) / 2);
  }
  if (work.has_batting_line) {
    const int pa = std::max(work.plate_appearances, 0);
    if (work.designated_hitter)
      wear = static_cast<uint16>(wear + static_cast<int>(std::trunc(std::min(4.0, pa * 0.5) * fatigue)));
    wear = static_cast<uint16>(wear + std::min(pa, 5) * fatigue);
  }
  if (work.pitches > 0)
    wear = static_cast<uint16>(wear + work.pitches);
  if (outs)
    *outs = outs_total;
  return wear;
}

bool played_today(const PLAYER_GAME_WORK& work, int outs)
{
  return work.pitches > 0 || outs > 6 || (work.has_batting_line && work.plate_appearances >= 3);
}

// ---- The operation

namespace {

bool card_mode_on()
{
  if (SERVICES::card_mode)
    return SERVICES::card_mode();
  if (POST_GAME_SERVICES::card_mode)
    return POST_GAME_SERVICES::card_mode();
  if (GAME_SETUP_SERVICES::card_mode)
    return GAME_SETUP_SERVICES::card_mode();
  return card_mode_game;
}

struct RESULT_CONTEXT {
  GAME* game = nullptr;
  SCHEDULED_GAME* scheduled = nullptr;
  int type = GT_REGULAR;
  int32 league_id = 0;
  int season_year = 0;
  bool card_mode = false;
  int winner = -1;  // side, -1 tie
  int loser = -1;
  int streak_before[2] = {};
};

int effective_game_type(const GAME* game)
{
  int type = game->scheduled_game->game_type;
  // Tournament leagues play their standings and playoff games as tournament games.
  if (game->league && game->league->is_tournament) {
    if (type == GT_REGULAR)
      type = GT_TOURNAMENT;
    else if (type == GT_PLAYOFF)
      type = GT_TOURNAMENT_PLAYOFF;
  }
  return type;
}

bool is_standings_type(int type) { return type == GT_REGULAR || type == GT_TOURNAMENT; }

void apply_morale(GAME* game, PLAYER* player, int code)
{
  if (SERVICES::apply_morale_event)
    SERVICES::apply_morale_event(game, player, code);
}

// The morale of one player by game type.
void player_morale(const RESULT_CONTEXT& c, int side, PLAYER* player)
{
  TEAM* team = c.game->teams[side];
  const bool won = side == c.winner;
  const bool lost = side == c.loser;
  switch (c.type) {
    case GT_ALLSTAR:
    case GT_HR_DERBY:
    case GT_PROSPECTS:
      if (team && team->team_id > 0) {
        player->remove_strategies(team->team_id);
        apply_morale(c.game, player, MORALE_EVENT_SPECIAL_GAME);
      }
      break;
    case GT_REGULAR:
    case GT_TOURNAMENT:
      if (won) {
        apply_morale(c.game, player, MORALE_EVENT_TEAM_WON);
        if (c.streak_before[side] >= 7)
          apply_morale(c.game, player, MORALE_EVENT_TEAM_WON);
      } else if (lost && c.type != GT_TOURNAMENT) {
        apply_morale(c.game, player, MORALE_EVENT_TEAM_LOST);
        if (c.streak_before[side] <= -5)
          apply_morale(c.game, player, MORALE_EVENT_TEAM_LOST);
      }
      break;
    case GT_PLAYOFF:
    case GT_TOURNAMENT_PLAYOFF:
      if (won)
        player->morale_team_performance =
            clamp_int16(player->morale_team_performance + player->personality_play_for_winner / 10 + 10);
      else if (lost && c.type != GT_TOURNAMENT_PLAYOFF)
        player->morale_team_performance =
            clamp_int16(player->morale_team_performance - (player->personality_play_for_winner / 10 + 30));
      break;
    default:
      break;
  }
}

// The position he started the game at (0: he came in later).
int started_position(const GAME_PLAYER_STATE* state)
{
  if (!state || !state->started_game)
    return 0;
  return state->game_bytes_a[0] != 0 ? state->game_bytes_a[0] : state->game_position;
}

PLAYER_GAME_WORK work_of(GAME* game, PLAYER* player)
{
  PLAYER_GAME_WORK work;
  const GAME_PLAYER_STATE* state = game->find_player_state(player);
  work.has_fielding_line = state && state->game_fielding;
  if (const GAME::BASES_MARKS* marks = game->get_bases_marks(player, false))
    for (int position = 2; position <= 9; ++position)
      work.outs_at_position[position] = marks->outs_at_position[position];
  if (const BASIC_BATTING_STATS* batting = player->current_game_batting_line) {
    work.has_batting_line = true;
    work.plate_appearances = batting->pa;
  }
  work.designated_hitter = state && state->game_position == 10;
  // The game's own pitch count (the pitching line takes it once, with the
  // credits); the line only for a player without a count.
  if (state && state->pitch_count >= 0 && state->pitch_count < NO_PITCH_COUNT)
    work.pitches = state->pitch_count;
  else if (const BASIC_PITCHING_STATS* pitching = player->current_game_pitching_line)
    work.pitches = std::max<int>(pitching->pi, 0);
  return work;
}

void player_wear(const RESULT_CONTEXT& c, PLAYER* player, const GAME_WEAR_RULES& rules)
{
  GAME* game = c.game;
  const PLAYER_GAME_WORK work = work_of(game, player);
  const int start = started_position(game->find_player_state(player));
  if (work.has_fielding_line && SERVICES::add_fielding_experience) {
    for (int position = 2; position <= 9; ++position) {
      const int n = work.outs_at_position[position];
      if (n > 0)
        SERVICES::add_fielding_experience(game, player, position, n, start == position);
    }
  }
  int outs = 0;
  const int wear = player_game_wear(work, rules, &outs);
  if (work.pitches > 0 && player->position == 1 && player->ratings.fielding_experience[1] <= 199 &&
      !(c.card_mode && game->league && game->league->league_level == 12) && SERVICES::add_fielding_experience) {
    const BASIC_PITCHING_STATS* line = player->current_game_pitching_line;
    const int outs_pitched = line ? line->ip * 3 + line->ipf : 0;
    SERVICES::add_fielding_experience(game, player, 1, outs_pitched, start == 1);
  }
  player->fatigue_points = static_cast<uint16>(std::min(1000, player->fatigue_points + wear));
  if (played_today(work, outs))
    player->fatigue_played_today = 1;
}

void wear_and_morale(const RESULT_CONTEXT& c)
{
  GAME* game = c.game;
  const WORLD* world = game->database ? game->database->world : nullptr;
  GAME_WEAR_RULES rules;
  if (world)
    rules.position_player_fatigue = std::clamp<int>(world->position_player_fatigue, 0, 4);
  rules.old_catcher_factor = !c.card_mode && game->league && game->league->season_year < 2010;
  for (int side = 0; side < 2; ++side) {
    const PTRARRAY& roster = game->sides[side].game_roster;
    for (int i = 0; i < roster.count; ++i) {
      auto* player = static_cast<PLAYER*>(roster.get(i));
      if (!player || player->is_temporary)
        continue;
      player_morale(c, side, player);
      player_wear(c, player, rules);
    }
    if (game->teams[side] && SERVICES::remove_game_plan)
      SERVICES::remove_game_plan(game->teams[side], c.scheduled->game_id);
  }
}

void file_results(const RESULT_CONTEXT& c)
{
  GAME* game = c.game;
  const SCHEDULED_GAME* s = c.scheduled;
  const CALENDAR_DATE* today =
      game->database && game->database->world ? &game->database->world->current_date : nullptr;
  const int32 gate = game_gate_revenue_hook ? game_gate_revenue_hook(game) : 0;
  for (int side = 0; side < 2; ++side) {
    TEAM* team = game->teams[side];
    if (!team)
      continue;
    GAME_RESULT result;
    result.day = today && today->day ? static_cast<uint8>(today->day) : s->day;
    result.month = today && today->month ? static_cast<uint8>(today->month) : s->month;
    result.opponent_id = side == 0 ? s->home_team : s->away_team;
    result.league_id = c.league_id;
    result.runs_scored = static_cast<uint8>(std::clamp(game->get_runs(side), 0, 255));
    result.runs_allowed = static_cast<uint8>(std::clamp(game->get_runs(1 - side), 0, 255));
    result.home = static_cast<uint8>(side);
    TEAM_LOCK hold(team);
    team->add_game_result(result);
    if (side == 1)
      team->finances.gate_revenue += gate;
  }
  if (c.winner >= 0 && SERVICES::change_cohesion) {
    if (TEAM* team = game->teams[c.winner])
      SERVICES::change_cohesion(team, 2);
    if (TEAM* team = game->teams[c.loser])
      SERVICES::change_cohesion(team, -2);
  }
}

// The streak achievements go to the team's human manager, in a league
// without a parent league.
HUMAN_MANAGER* streak_manager(const RESULT_CONTEXT& c, int side)
{
  if (c.game->league && c.game->league->parent_league_id != 0)
    return nullptr;
  return side_manager(c.game, side);
}

void give_ended_streak(const RESULT_CONTEXT& c, int side, int ended)
{
  int id = 0;
  const char* words = nullptr;
  if (ended > 0) {
    id = winning_streak_achievement(ended);
    if (id)
      words = translate(1, "Winning streak of %s", "EX: Winning streak of 5");
  } else if (ended < 0 && c.card_mode) {
    id = snapped_losing_streak_achievement(ended);
    if (id)
      words = translate(1, "Snapped losing streak of %s", "EX: Snapped losing streak of 5");
  }
  if (!id)
    return;
  HUMAN_MANAGER* manager = streak_manager(c, side);
  if (!manager)
    return;
  RUFT_STRING text(words);
  RUFT_STRING number;
  number.set_int(ended < 0 ? -ended : ended);
  int at = 0;
  text.replace_next("%s", number.c_str(), &at);
  RUFT_STRING key = team_streak_key(c.game->teams[side], c.league_id, c.season_year);
  award_manager_achievement(c.game, manager, nullptr, id, &text, &key);
}

void credit_staff(TEAM* team, int32 league_id, bool won, bool lost)
{
  if (team && SERVICES::credit_staff_game_result)
    SERVICES::credit_staff_game_result(team, league_id, won, lost);
}

void storyline(const RESULT_CONTEXT& c, int code, TEAM* team)
{
  if (team && SERVICES::storyline_event)
    SERVICES::storyline_event(c.game, code, c.game->league, team);
}

void card_upset(const RESULT_CONTEXT& c)
{
  TEAM* winner = c.game->teams[c.winner];
  TEAM* loser = c.game->teams[c.loser];
  if (!winner || !loser)
    return;
  const int winner_runs = c.game->get_runs(c.winner);
  const int loser_runs = c.game->get_runs(c.loser);
  // Copies taken one lock at a time.
  TEAM_STATS_STRUCT winner_line;
  TEAM_STATS_STRUCT loser_line;
  {
    TEAM_LOCK hold(winner);
    winner_line = winner->get_team_stats(c.league_id);
  }
  {
    TEAM_LOCK hold(loser);
    loser_line = loser->get_team_stats(c.league_id);
  }
  const bool upset = is_card_upset(winner_line, loser_line, winner_runs, loser_runs);
  HUMAN_MANAGER* manager = upset ? side_manager(c.game, c.winner) : nullptr;
  if (!manager)
    return;
  RUFT_STRING text(translate(1, "Beat %team, %wr-%lr", "EX: Beat AAA team, 5-2"));
  RUFT_STRING number;
  int at = 0;
  const RUFT_STRING* name = loser->get_name_text(true);
  text.replace_next("%team", name ? name->c_str() : "", &at);
  number.set_int(winner_runs);
  text.replace_next("%wr", number.c_str(), &at);
  number.set_int(loser_runs);
  text.replace_next("%lr", number.c_str(), &at);
  RUFT_STRING key;
  award_manager_achievement(c.game, manager, nullptr, ACH_CARD_UPSET, &text, &key);
}

// Counts the game into a team's line under its lock; the ended streak.
int count_into(TEAM* team, TEAM_STATS_STRUCT* line, int (*count)(TEAM_STATS_STRUCT*))
{
  TEAM_LOCK hold(team);
  return count(line);
}

TEAM_STATS_STRUCT* standings_line(TEAM* team, int32 league_id)
{
  TEAM_LOCK hold(team);
  return &team->add_team_stats(league_id);
}

void standings(const RESULT_CONTEXT& c)
{
  GAME* game = c.game;
  if (c.winner < 0) {
    for (int side = 0; side < 2; ++side) {
      TEAM* team = game->teams[side];
      if (!team)
        continue;
      const int ended = count_into(team, standings_line(team, c.league_id), count_tie);
      give_ended_streak(c, side, ended);
      credit_staff(team, c.league_id, false, false);
    }
    return;
  }
  if (c.card_mode)
    card_upset(c);
  if (TEAM* loser = game->teams[c.loser]) {
    const int ended = count_into(loser, standings_line(loser, c.league_id), count_loss);
    give_ended_streak(c, c.loser, ended);
    credit_staff(loser, c.league_id, false, true);
    storyline(c, STORYLINE_TEAM_LOST, loser);
  }
  if (TEAM* winner = game->teams[c.winner]) {
    const int ended = count_into(winner, standings_line(winner, c.league_id), count_win);
    give_ended_streak(c, c.winner, ended);
    credit_staff(winner, c.league_id, true, false);
    storyline(c, STORYLINE_TEAM_WON, winner);
  }
}

void exhibition_standings(const RESULT_CONTEXT& c)
{
  if (!SERVICES::exhibition_record)
    return;
  auto record = [](TEAM* team) { return team ? SERVICES::exhibition_record(team) : nullptr; };
  GAME* game = c.game;
  if (c.winner < 0) {
    for (TEAM* team : game->teams)
      if (TEAM_STATS_STRUCT* line = record(team))
        count_into(team, line, count_tie);
    return;
  }
  if (TEAM_STATS_STRUCT* line = record(game->teams[c.loser]))
    count_into(game->teams[c.loser], line, count_loss);
  if (TEAM_STATS_STRUCT* line = record(game->teams[c.winner]))
    count_into(game->teams[c.winner], line, count_win);
}

void all_star_winner(const RESULT_CONTEXT& c)
{
  // A tied all-star game has no winner: the last winner stays.
  const TEAM* winner = c.winner >= 0 ? c.game->teams[c.winner] : nullptr;
  if (!winner || !c.game->league)
    return;
  c.game->league->playoffs.allstar_winner = static_cast<uint8>(std::clamp<int32>(winner->sub_league_id, 0, 254));
}

}  // namespace

void update_team_results(GAME* game)
{
  if (!game || game->results_recorded || !game->scheduled_game)
    return;
  game->results_recorded = 1;

  RESULT_CONTEXT c;
  c.game = game;
  c.scheduled = game->scheduled_game;
  c.type = effective_game_type(game);
  c.league_id = c.scheduled->league_id ? c.scheduled->league_id : (game->league ? game->league->league_id : 0);
  c.season_year = game->league ? game->league->season_year : c.scheduled->year;
  c.card_mode = card_mode_on();
  c.winner = winning_side(game);
  c.loser = c.winner < 0 ? -1 : 1 - c.winner;
  // The streaks as they stood before this game.
  for (int side = 0; side < 2; ++side) {
    if (const TEAM* team = game->teams[side]) {
      TEAM_LOCK hold(team);
      c.streak_before[side] = team->get_team_stats(c.league_id).streak;
    }
  }

  wear_and_morale(c);

  const bool card_tournament_level = c.card_mode && game->league && game->league->league_level == 12;
  if (is_standings_type(c.type) || card_tournament_level)
    file_results(c);

  switch (c.type) {
    case GT_REGULAR:
    case GT_TOURNAMENT:
      standings(c);
      break;
    case GT_EXHIBITION:
      exhibition_standings(c);
      break;
    case GT_ALLSTAR:
      all_star_winner(c);
      break;
    case GT_PLAYOFF:
    case GT_TOURNAMENT_PLAYOFF:
      if (game->playoffs && SERVICES::series_result)
        SERVICES::series_result(game);
      break;
    default:
      break;
  }
}

void install_team_results() { GAME_STEP_SERVICES::team_results = update_team_results; }
