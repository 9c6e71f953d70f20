// The post-game credits: pitchers of record, decisions, game-level pitching
// counts, career milestones and the final ticker line.

#include "play_common.h"
#include "post_game.h"

#include <algorithm>
#include <tuple>

#include "batting_stats.h"
#include "database.h"
#include "game_records.h"
#include "game_setup.h"
#include "game_steps.h"
#include "human_manager.h"
#include "league.h"
#include "pitching_stats.h"
#include "player.h"
#include "scheduled_game.h"
#include "scoring_lines.h"
#include "substitutions.h"
#include "team.h"
#include "thread_scratch.h"
#include "trace_log.h"
#include "translation.h"
#include "world.h"

namespace {

PLAYER* used_at(const GAME* game, int side, int index)
{
  if ((side != 0 && side != 1) || index < 0 || index >= game->pitchers_used[side].count)
    return nullptr;
  return static_cast<PLAYER*>(game->pitchers_used[side].get(index));
}

int used_count(const GAME* game, int side) { return side == 0 || side == 1 ? game->pitchers_used[side].count : 0; }

POST_GAME_PITCHER_FLAGS flags_of(const GAME* game, const PLAYER* pitcher)
{
  POST_GAME_PITCHER_FLAGS flags;
  if (pitcher && POST_GAME_SERVICES::pitcher_flags)
    POST_GAME_SERVICES::pitcher_flags(game, pitcher, &flags);
  return flags;
}

bool exempt(const GAME* game, const PLAYER* player)
{
  return POST_GAME_SERVICES::record_exempt && POST_GAME_SERVICES::record_exempt(game, player);
}

bool has_parent_league(const GAME* game) { return game->league && game->league->parent_league_id != 0; }

int outs_of(const BASIC_PITCHING_STATS* line) { return line ? 3 * line->ip + line->ipf : 0; }

// The game and season lines of a pitcher (the season line made when
// missing); null game line: nothing to credit.
struct LINES {
  BASIC_PITCHING_STATS* game = nullptr;
  BASIC_PITCHING_STATS* season = nullptr;
};

LINES ensure_lines(GAME* game, PLAYER* pitcher, TEAM* team)
{
  LINES lines;
  lines.game = game_pitching_line(pitcher);
  if (lines.game && POST_GAME_SERVICES::season_pitching_line)
    lines.season = POST_GAME_SERVICES::season_pitching_line(game, pitcher, team, true);
  return lines;
}

// Adds to a counter of both lines (uint8 fields saturate).
template <class FIELD>
void add_both(LINES& lines, FIELD BASIC_PITCHING_STATS::*field, int amount = 1)
{
  for (BASIC_PITCHING_STATS* line : {lines.game, lines.season}) {
    if (!line)
      continue;
    const long value = static_cast<long>(line->*field) + amount;
    const long top = sizeof(FIELD) == 1 ? 255 : 32767;
    line->*field = static_cast<FIELD>(std::clamp<long>(value, 0, top));
  }
}

void change_morale(PLAYER* player, int amount)
{
  player->morale_player_performance =
      static_cast<int16>(std::clamp(player->morale_player_performance + amount, -32768, 32767));
}

void developer_complete_game(GAME* game)
{
  if (POST_GAME_SERVICES::developer_complete_game)
    POST_GAME_SERVICES::developer_complete_game(game);
}

// ---- Career milestones.

struct MILESTONE_ROW {
  const char* text;
  const char* comment;
  int accomplishment;
  bool news;
  int storyline;  // 0 none
  bool sets_milestone_player;
};

const MILESTONE_ROW MILESTONE_ROWS[MILESTONE_KINDS] = {
    {"%n earns career win number %w.", "EX: Jone earns career win number 3.", 14, true, 62, true},
    {"%n earns career save number %w.", nullptr, 16, true, 64, true},
    {"%n gets career strikeout number %w.", "Jone gets career strikeout number 5.", 15, false, 63, false},
    {"%n gets career hit number %w.", nullptr, 10, true, 58, true},
    {"%n hits career home run number %w.", nullptr, 11, true, 59, true},
    {"%n gets career RBI number %w.", nullptr, 12, false, 60, false},
    {"%n scores career run number %w.", nullptr, 13, false, 0, false},
    {"%n steals career base number %w.", nullptr, 18, false, 61, true},
};

// Announces the milestone of a kind when this game passed one. side: the
// side whose player it is; ticker_side: W for wins and saves, else side.
void check_milestone(GAME* game, RUFT_STRING* text, PLAYER* player, int kind, int side, int winner)
{
  const int count = post_game_detail::game_count(player, kind);
  if (count <= 0)
    return;
  const int setting = milestone_setting(game->league, kind);
  const int step = milestone_step(kind, setting, play_card_mode(POST_GAME_SERVICES::card_mode));
  const int total = post_game_detail::career_total(game, player, kind);
  int shown = 0;
  if (!milestone_reached(kind, total, setting, step, count, &shown))
    return;
  const MILESTONE_ROW& row = MILESTONE_ROWS[kind];
  const bool decision = kind == MILESTONE_WINS || kind == MILESTONE_SAVES;
  const int ticker_side = decision ? winner : side;
  const int other_side = 1 - ticker_side;
  TEAM* own = game->get_team(ticker_side);
  TEAM* other = game->get_team(other_side);

  text->set(translate(1, row.text, row.comment));
  int at = 0;
  const RUFT_STRING name(kind == MILESTONE_RBI ? player->get_short_name(true).c_str()
                                               : player->get_full_name(false).c_str());
  text->replace_next("%n", name.c_str(), &at);
  RUFT_STRING number;
  number.set_int(shown);
  text->replace_next("%w", number.c_str(), &at);

  RUFT_STRING ticker(text->c_str());
  add_game_ticker_item(game, ticker_side, &ticker);
  if (POST_GAME_SERVICES::add_accomplishment && game->league)
    POST_GAME_SERVICES::add_accomplishment(game->league, row.accomplishment, player->id, player->team_id,
                                           game->league->season_year, shown);
  if (row.news && POST_GAME_SERVICES::milestone_news)
    POST_GAME_SERVICES::milestone_news(row.accomplishment, player, own, other, game, shown);
  if (row.storyline && POST_GAME_SERVICES::storyline_event) {
    TEAM* team = game->get_team(side);
    if (kind == MILESTONE_WINS)
      team = game->database ? game->database->get_team(player->team_id) : nullptr;
    POST_GAME_SERVICES::storyline_event(game, row.storyline, game->league, player, team);
  }
  HUMAN_MANAGER* manager = decision ? (own ? own->get_human_manager() : nullptr) : side_manager(game, side);
  RUFT_STRING empty;
  award_manager_achievement(game, manager, player, ACH_MILESTONE, text, &empty);
  if (row.sets_milestone_player)
    game->milestone_player = player;
}

// ---- Steps of the credits.

void continue_scoreless_innings(GAME* game)
{
  if (game->half_inning_runs != 0 || !game->pitcher)
    return;
  const BASIC_PITCHING_STATS* line = game_pitching_line(game->pitcher);
  if (!line || line->ip < 1 || !POST_GAME_SERVICES::continue_streak)
    return;
  POST_GAME_SERVICES::continue_streak(game, game->pitcher, side_manager(game, game->fielding_team),
                                      PG_STREAK_SCORELESS_INNINGS);
}

void credit_winning_pitcher(GAME* game, RUFT_STRING* text, int winner)
{
  PLAYER* pitcher = game->winning_pitcher;
  if (!pitcher || !game_pitching_line(pitcher))
    return;
  LINES lines = ensure_lines(game, pitcher, game->get_team(winner));
  add_both(lines, &BASIC_PITCHING_STATS::w);
  change_morale(pitcher, 20);
  if (!has_parent_league(game))
    check_season_and_career_records(game, pitcher, RECORD_EVENT_WIN);
  const int type = play_game_type(game);
  if (type == GT_REGULAR && !exempt(game, pitcher))
    check_milestone(game, text, pitcher, MILESTONE_WINS, winner, winner);
  if (used_count(game, winner) == 1) {
    add_both(lines, &BASIC_PITCHING_STATS::cg);
    developer_complete_game(game);
    if (lines.game->r == 0)
      add_both(lines, &BASIC_PITCHING_STATS::sho);
    if (type != GT_SPRING && type != GT_EXHIBITION && !exempt(game, pitcher) &&
        POST_GAME_SERVICES::complete_game_feats)
      POST_GAME_SERVICES::complete_game_feats(game, pitcher, winner);
  } else if (lines.game->k >= 15 && type != GT_EXHIBITION && POST_GAME_SERVICES::strikeout_news) {
    POST_GAME_SERVICES::strikeout_news(game, pitcher, winner);
  }
}

void credit_losing_pitcher(GAME* game, int loser)
{
  PLAYER* pitcher = game->losing_pitcher;
  if (!pitcher || !game_pitching_line(pitcher))
    return;
  LINES lines = ensure_lines(game, pitcher, game->get_team(loser));
  add_both(lines, &BASIC_PITCHING_STATS::l);
  change_morale(pitcher, -20);
  if (used_count(game, loser) != 1)
    return;
  lines.game->cg = static_cast<uint8>(std::min(255, lines.game->cg + 1));
  developer_complete_game(game);
  if (lines.season) {
    lines.season->cg = static_cast<uint8>(std::min(255, lines.season->cg + 1));
    if (lines.game->ha == 0 && POST_GAME_SERVICES::no_hitter_news)
      POST_GAME_SERVICES::no_hitter_news(game, pitcher, game->get_team(loser), game->get_team(1 - loser));
  }
}

void credit_tie_complete_games(GAME* game)
{
  for (int side = 0; side < 2; ++side) {
    if (used_count(game, side) != 1)
      continue;
    PLAYER* pitcher = used_at(game, side, 0);
    if (!pitcher || !game_pitching_line(pitcher))
      continue;
    LINES lines = ensure_lines(game, pitcher, game->get_team(side));
    lines.game->cg = static_cast<uint8>(std::min(255, lines.game->cg + 1));
    developer_complete_game(game);
    if (lines.season) {
      lines.season->cg = static_cast<uint8>(std::min(255, lines.season->cg + 1));
      if (lines.game->ha == 0 && POST_GAME_SERVICES::no_hitter_news)
        POST_GAME_SERVICES::no_hitter_news(game, pitcher, game->get_team(side), game->get_team(1 - side));
    }
    if (lines.game->r == 0)
      add_both(lines, &BASIC_PITCHING_STATS::sho);
  }
}

void credit_shutdowns_and_meltdowns(GAME* game, int side)
{
  for (int i = 1; i < used_count(game, side); ++i) {
    PLAYER* pitcher = used_at(game, side, i);
    const BASIC_PITCHING_STATS* line = game_pitching_line(pitcher);
    if (!line || flags_of(game, pitcher).role_swapped)
      continue;
    LINES lines = ensure_lines(game, pitcher, game->get_team(side));
    if (line->wpa > 0.06f)
      add_both(lines, &BASIC_PITCHING_STATS::sd);
    else if (line->wpa < -0.06f)
      add_both(lines, &BASIC_PITCHING_STATS::md);
  }
}

void credit_finisher_and_save(GAME* game, RUFT_STRING* text, int side, int winner)
{
  const int n = used_count(game, side);
  if (n <= 1)
    return;
  PLAYER* finisher = used_at(game, side, n - 1);
  if (!finisher || !game_pitching_line(finisher))
    return;
  LINES lines = ensure_lines(game, finisher, game->get_team(side));
  add_both(lines, &BASIC_PITCHING_STATS::gf);
  if (side != winner)
    return;
  if (PLAYER* saver = choose_save_pitcher(game, side))
    game->save_pitcher = saver;
  if (game->save_pitcher != finisher || finisher == game->winning_pitcher)
    return;
  add_both(lines, &BASIC_PITCHING_STATS::s);
  add_both(lines, &BASIC_PITCHING_STATS::svo);
  if (!has_parent_league(game))
    check_season_and_career_records(game, finisher, RECORD_EVENT_SAVE);
  if (play_game_type(game) == GT_REGULAR && !exempt(game, finisher))
    check_milestone(game, text, finisher, MILESTONE_SAVES, side, winner);
  if (game->scheduled_game)
    game->scheduled_game->save_pitcher = finisher->id;
}

void per_pitcher_pass(GAME* game, int side)
{
  const int n = used_count(game, side);
  for (int i = 0; i < n; ++i) {
    PLAYER* pitcher = used_at(game, side, i);
    if (!pitcher)
      continue;
    bool seen = false;
    for (int j = 0; j < i && !seen; ++j)
      seen = used_at(game, side, j) == pitcher;
    if (seen)
      continue;
    LINES lines = ensure_lines(game, pitcher, game->get_team(side));
    give_pitcher_achievements(game, side, pitcher, i);
    if (POST_GAME_SERVICES::pitcher_notes)
      POST_GAME_SERVICES::pitcher_notes(game, side, pitcher);
    if (!lines.game)
      continue;
    if (i == 0 && lines.game->ip >= 6 && lines.game->er <= 3)
      add_both(lines, &BASIC_PITCHING_STATS::qs);
    if (POST_GAME_SERVICES::rust_countdown)
      POST_GAME_SERVICES::rust_countdown(game, pitcher);
    const POST_GAME_PITCHER_FLAGS flags = flags_of(game, pitcher);
    const bool last = used_at(game, side, n - 1) == pitcher;
    if (flags.hold_opportunity && !last && pitcher != game->save_pitcher && outs_of(lines.game) > 0)
      add_both(lines, &BASIC_PITCHING_STATS::hld);
    add_both(lines, &BASIC_PITCHING_STATS::pi, flags.game_pitch_count);
    if (POST_GAME_SERVICES::starter_reliever_stats)
      POST_GAME_SERVICES::starter_reliever_stats(game, side, pitcher, i);
  }
}

void per_player_pass(GAME* game, RUFT_STRING* text, int side, int winner)
{
  const GAME_SIDE* roster = game->get_side(side);
  if (!roster)
    return;
  HUMAN_MANAGER* manager = side_manager(game, side);
  const int type = play_game_type(game);
  for (int i = 0; i < roster->game_roster.count; ++i) {
    auto* player = static_cast<PLAYER*>(roster->game_roster.get(i));
    if (!player)
      continue;
    if (POST_GAME_SERVICES::player_feats)
      POST_GAME_SERVICES::player_feats(game, side, player, manager);
    if (exempt(game, player))
      continue;
    const BASIC_PITCHING_STATS* pitching = game_pitching_line(player);
    if (pitching && pitching->k > 0 && type == GT_REGULAR)
      check_milestone(game, text, player, MILESTONE_STRIKEOUTS, side, winner);
    const BASIC_BATTING_STATS* batting = player->current_game_batting_line;
    if (!batting)
      continue;
    if ((type == GT_REGULAR || type == GT_TOURNAMENT) && batting->pa >= 1) {
      if (batting->h >= 1) {
        check_milestone(game, text, player, MILESTONE_HITS, side, winner);
        check_milestone(game, text, player, MILESTONE_HOME_RUNS, side, winner);
      }
      check_milestone(game, text, player, MILESTONE_RBI, side, winner);
      check_milestone(game, text, player, MILESTONE_RUNS, side, winner);
    }
    check_milestone(game, text, player, MILESTONE_STOLEN_BASES, side, winner);
  }
}

void final_ticker_line(GAME* game, int winner)
{
  if (POST_GAME_SERVICES::ticker_enabled && !POST_GAME_SERVICES::ticker_enabled(game))
    return;
  RUFT_STRING text = post_game_detail::final_ticker_text(game, winner);
  if (text.is_empty())
    return;
  add_game_ticker_item(game, winner < 0 ? 1 : winner, &text);
}

// ---- Defaults of the services.

void default_pitcher_flags(const GAME* game, const PLAYER* pitcher, POST_GAME_PITCHER_FLAGS* out)
{
  *out = POST_GAME_PITCHER_FLAGS();
  if (const GAME_PLAYER_STATE* state = game->find_player_state(pitcher)) {
    out->started_game = state->started_game != 0;
    out->role_swapped = state->started_game != state->starter_like;
    out->save_situation_entry = state->game_flags[GAME_FLAG_SAVE_SITUATION_ENTRY] != 0;
    out->tying_run_entry = state->game_flags[GAME_FLAG_TYING_RUN_NEAR] != 0;
    out->game_pitch_count = state->pitch_count >= 0 && state->pitch_count < NO_PITCH_COUNT ? state->pitch_count : 0;
  }
  const auto& holds = game->hold_situation_pitchers;
  out->hold_opportunity = pitcher && std::find(holds.begin(), holds.end(), pitcher->id) != holds.end();
  out->record_exempt = exempt(game, pitcher);
}

void default_plate_appearances(const GAME* game, const PLAYER* player, std::vector<POST_GAME_PA>* out)
{
  out->clear();
  const int32 game_id = game->scheduled_game ? game->scheduled_game->game_id : 0;
  const GAME_PLAYER_STATE* state = game->find_player_state(player);
  const int side = state && game->teams[1] && state->game_team_id == game->teams[1]->team_id ? 1 : 0;
  const PLAYER* lead_off =
      game->slot_history[side][0].count > 0 ? static_cast<PLAYER*>(game->slot_history[side][0].get(0)) : nullptr;
  for (int i = 0; i < player->at_bat_lines.count; ++i) {
    const auto* line = static_cast<const SHORT_BATTING_STATS*>(player->at_bat_lines.get(i));
    if (!line || line->game_id != game_id)
      continue;
    POST_GAME_PA pa;
    pa.result = line->result;
    pa.runners[0] = line->base1;
    pa.runners[1] = line->base2;
    pa.runners[2] = line->base3;
    pa.inning = line->inning;
    pa.pitcher_id = line->opponent_player_id;
    pa.leading_off = out->empty() && player == lead_off && line->inning == 1 && line->outs == 0 && !line->base1 &&
                     !line->base2 && !line->base3;
    out->push_back(pa);
  }
}

void default_error_message(const GAME*, const char* text) { log_trace("post_game_credits", text); }

// The team's earliest scheduled game that is neither played nor cancelled,
// other than this one.
bool default_next_game_of_team(const GAME* game, const TEAM* team, int32* home_id, int32* away_id)
{
  const WORLD* world = game->database ? game->database->world : nullptr;
  if (!world || !team)
    return false;
  const SCHEDULED_GAME* current = game->scheduled_game;
  const SCHEDULED_GAME* best = nullptr;
  auto key = [](const SCHEDULED_GAME* g) { return std::make_tuple(g->year, g->month, g->day, g->time, g->game_id); };
  for (int i = 0; i < world->scheduled_games.count; ++i) {
    const auto* other = static_cast<const SCHEDULED_GAME*>(world->scheduled_games.get(i));
    if (!other || other == current || (current && current->game_id != 0 && other->game_id == current->game_id) ||
        other->played || other->deleted ||
        (other->home_team != team->team_id && other->away_team != team->team_id))
      continue;
    if (!best || key(other) < key(best))
      best = other;
  }
  if (!best)
    return false;
  *home_id = best->home_team;
  *away_id = best->away_team;
  return true;
}

int default_database_mode(const GAME*) { return DATABASE::protection_mode; }

void default_season_record(GAME* game, PLAYER* pitcher, int* wins, int* losses)
{
  *wins = *losses = 0;
  if (!pitcher)
    return;
  TEAM* team = game->database ? game->database->get_team(pitcher->team_id) : nullptr;
  if (POST_GAME_SERVICES::season_pitching_line) {
    if (const BASIC_PITCHING_STATS* season = POST_GAME_SERVICES::season_pitching_line(game, pitcher, team, false)) {
      *wins = season->w;
      *losses = season->l;
      return;
    }
  }
  // The stored rows of the season (the playoff split in a playoff game,
  // except a card-mode tournament) and this game's decision.
  const bool playoff_split = play_game_type(game) == GT_PLAYOFF && !(play_card_mode(POST_GAME_SERVICES::card_mode) && game->league &&
                                                                  game->league->league_level == 12);
  const int32 league_id = team && team->league_id ? team->league_id : (game->league ? game->league->league_id : 0);
  const int year = game->league ? game->league->season_year : 0;
  PITCHING_STATS& total = pitcher->work_pitching_line;
  pitcher->get_pitching_stats_for_year(&total, year, league_id, 0, playoff_split ? 21 : 1, -1, 0);
  const BASIC_PITCHING_STATS* line = game_pitching_line(pitcher);
  *wins = total.w + (line ? line->w : 0);
  *losses = total.l + (line ? line->l : 0);
}

void run_credits(GAME* game) { post_game_credits(game); }

}  // namespace

void (*POST_GAME_SERVICES::pitcher_flags)(const GAME*, const PLAYER*, POST_GAME_PITCHER_FLAGS*) =
    default_pitcher_flags;
bool (*POST_GAME_SERVICES::record_exempt)(const GAME*, const PLAYER*) = nullptr;
BASIC_PITCHING_STATS* (*POST_GAME_SERVICES::season_pitching_line)(GAME*, PLAYER*, TEAM*, bool) = nullptr;
void (*POST_GAME_SERVICES::plate_appearances)(const GAME*, const PLAYER*, std::vector<POST_GAME_PA>*) =
    default_plate_appearances;
void (*POST_GAME_SERVICES::error_message)(const GAME*, const char*) = default_error_message;
void (*POST_GAME_SERVICES::add_accomplishment)(LEAGUE*, int, int32, int32, int, int) = nullptr;
void (*POST_GAME_SERVICES::milestone_news)(int, PLAYER*, TEAM*, TEAM*, GAME*, int) = nullptr;
void (*POST_GAME_SERVICES::storyline_event)(GAME*, int, LEAGUE*, PLAYER*, TEAM*) = nullptr;
void (*POST_GAME_SERVICES::continue_streak)(GAME*, PLAYER*, HUMAN_MANAGER*, int) = nullptr;
bool (*POST_GAME_SERVICES::next_game_of_team)(const GAME*, const TEAM*, int32*, int32*) = default_next_game_of_team;
void (*POST_GAME_SERVICES::add_player_achievement_entry)(GAME*, PLAYER*, int, int) = nullptr;
bool (*POST_GAME_SERVICES::card_achievements_enabled)(const GAME*) = nullptr;
int (*POST_GAME_SERVICES::database_mode)(const GAME*) = default_database_mode;
bool (*POST_GAME_SERVICES::card_mode)() = nullptr;
bool (*POST_GAME_SERVICES::ticker_enabled)(const GAME*) = nullptr;
void (*POST_GAME_SERVICES::season_record)(GAME*, PLAYER*, int*, int*) = default_season_record;
int (*POST_GAME_SERVICES::career_total)(GAME*, PLAYER*, int) = nullptr;
void (*POST_GAME_SERVICES::complete_game_feats)(GAME*, PLAYER*, int) = nullptr;
void (*POST_GAME_SERVICES::strikeout_news)(GAME*, PLAYER*, int) = nullptr;
void (*POST_GAME_SERVICES::no_hitter_news)(GAME*, PLAYER*, TEAM*, TEAM*) = nullptr;
void (*POST_GAME_SERVICES::pitcher_notes)(GAME*, int, PLAYER*) = nullptr;
void (*POST_GAME_SERVICES::rust_countdown)(GAME*, PLAYER*) = nullptr;
void (*POST_GAME_SERVICES::starter_reliever_stats)(GAME*, int, PLAYER*, int) = nullptr;
void (*POST_GAME_SERVICES::developer_statistics)(GAME*) = nullptr;
void (*POST_GAME_SERVICES::developer_complete_game)(GAME*) = nullptr;
void (*POST_GAME_SERVICES::player_feats)(GAME*, int, PLAYER*, HUMAN_MANAGER*) = nullptr;
void (*POST_GAME_SERVICES::choose_player_of_game)(GAME*) = nullptr;
void (*POST_GAME_SERVICES::player_of_game_honours)(GAME*) = nullptr;
void (*POST_GAME_SERVICES::season_bookkeeping)(GAME*) = nullptr;

// ---- Pitchers of record.

int winning_side(const GAME* game)
{
  const int away = game->get_runs(0);
  const int home = game->get_runs(1);
  if (away == home)
    return -1;
  return away > home ? 0 : 1;
}

BASIC_PITCHING_STATS* game_pitching_line(PLAYER* player) { return player ? player->current_game_pitching_line : nullptr; }

BASIC_PITCHING_STATS* season_pitching_line(GAME* game, PLAYER* player, TEAM* team)
{
  if (!player || !POST_GAME_SERVICES::season_pitching_line)
    return nullptr;
  return POST_GAME_SERVICES::season_pitching_line(game, player, team, false);
}

bool default_pitchers_of_record(GAME* game)
{
  const int winner = winning_side(game);
  if (winner < 0) {
    game->winning_pitcher = nullptr;
    game->losing_pitcher = nullptr;
    return true;
  }
  const int loser = 1 - winner;
  if (!game->winning_pitcher)
    game->winning_pitcher = used_at(game, winner, used_count(game, winner) - 1);
  if (!game->losing_pitcher)
    game->losing_pitcher = used_at(game, loser, used_count(game, loser) - 1);
  return game->winning_pitcher && game->losing_pitcher;
}

bool apply_short_start_rule(GAME* game)
{
  const int winner = winning_side(game);
  PLAYER* starter = game->winning_pitcher;
  if (winner < 0 || !starter)
    return false;
  const BASIC_PITCHING_STATS* line = game_pitching_line(starter);
  const int n = used_count(game, winner);
  if (!line || !flags_of(game, starter).started_game || n <= 1 || line->ip >= 5 || play_game_type(game) == GT_SPRING)
    return false;
  auto good_enough = [](const BASIC_PITCHING_STATS* c) {
    return c && (3 * c->ip + c->ipf >= 4 || (c->ip >= 1 && c->r <= c->ip));
  };
  PLAYER* candidate = used_at(game, winner, 1);
  game->winning_pitcher = candidate;
  const BASIC_PITCHING_STATS* c = game_pitching_line(candidate);
  if (!good_enough(c)) {
    for (int i = 2; i < n; ++i) {
      PLAYER* x = used_at(game, winner, i);
      const BASIC_PITCHING_STATS* xl = game_pitching_line(x);
      if (!xl || x == candidate)
        continue;
      if (c && !(xl->ip >= c->ip || xl->r <= c->r || xl->wpa > c->wpa))
        continue;
      candidate = x;
      c = xl;
      game->winning_pitcher = x;
      if (good_enough(c))
        break;
    }
  }
  if (candidate) {
    auto& holds = game->hold_situation_pitchers;
    holds.erase(std::remove(holds.begin(), holds.end(), candidate->id), holds.end());
  }
  return game->winning_pitcher != starter;
}

PLAYER* choose_save_pitcher(GAME* game, int side)
{
  const int n = used_count(game, side);
  if (n <= 1 || side != winning_side(game))
    return nullptr;
  PLAYER* finisher = used_at(game, side, n - 1);
  const BASIC_PITCHING_STATS* line = game_pitching_line(finisher);
  if (!line)
    return nullptr;
  const POST_GAME_PITCHER_FLAGS flags = flags_of(game, finisher);
  if (!flags.save_situation_entry)
    return line->ip > 2 && finisher != game->winning_pitcher ? finisher : nullptr;
  return line->ip >= 1 || flags.tying_run_entry ? finisher : nullptr;
}

// ---- Career milestones.

int milestone_step(int kind, int setting, bool card)
{
  switch (kind) {
    case MILESTONE_WINS:
      return 50;
    case MILESTONE_SAVES:
      return 100;
    case MILESTONE_STRIKEOUTS:
    case MILESTONE_HITS:
      return card ? 1000 : 500;
    case MILESTONE_HOME_RUNS:
    case MILESTONE_STOLEN_BASES:
      return setting >= 150 ? 100 : 50;
    default:
      return 500;
  }
}

bool milestone_reached(int, int career_total, int setting, int step, int count_in_game, int* shown)
{
  if (step <= 0 || count_in_game <= 0 || career_total < setting || career_total % step >= count_in_game)
    return false;
  if (shown)
    *shown = career_total - career_total % step;
  return true;
}

int milestone_setting(const LEAGUE* league, int kind)
{
  if (!league)
    return 0;
  switch (kind) {
    case MILESTONE_WINS:
      return league->milestone_w_career;
    case MILESTONE_SAVES:
      return league->milestone_sv_career;
    case MILESTONE_STRIKEOUTS:
      return league->milestone_k_career;
    case MILESTONE_HITS:
      return league->milestone_hits_career;
    case MILESTONE_HOME_RUNS:
      return league->milestone_hr_career;
    case MILESTONE_RBI:
      return league->milestone_rbi_career;
    case MILESTONE_RUNS:
      return league->milestone_r_career;
    case MILESTONE_STOLEN_BASES:
      return league->milestone_sb_career;
    default:
      return 0;
  }
}

namespace post_game_detail {

int game_count(PLAYER* player, int kind)
{
  if (!player)
    return 0;
  const BASIC_PITCHING_STATS* p = player->current_game_pitching_line;
  const BASIC_BATTING_STATS* b = player->current_game_batting_line;
  switch (kind) {
    case MILESTONE_WINS:
      return p ? p->w : 0;
    case MILESTONE_SAVES:
      return p ? p->s : 0;
    case MILESTONE_STRIKEOUTS:
      return p ? p->k : 0;
    case MILESTONE_HITS:
      return b ? b->h : 0;
    case MILESTONE_HOME_RUNS:
      return b ? b->hr : 0;
    case MILESTONE_RBI:
      return b ? b->rbi : 0;
    case MILESTONE_RUNS:
      return b ? b->r : 0;
    case MILESTONE_STOLEN_BASES:
      return b ? b->sb : 0;
    default:
      return 0;
  }
}

int career_total(GAME* game, PLAYER* player, int kind)
{
  if (POST_GAME_SERVICES::career_total)
    return POST_GAME_SERVICES::career_total(game, player, kind);
  if (!player)
    return 0;
  // The stored career rows plus this game's line (which joins the rows only
  // after the game).
  const int32 league = play_card_mode(POST_GAME_SERVICES::card_mode) || !game->league ? 0 : game->league->league_id;
  if (kind <= MILESTONE_STRIKEOUTS) {
    PITCHING_STATS& total = player->work_pitching_line;
    player->get_career_pitching_stats(&total, league, 1, 0, 0, true);
    const int stored = kind == MILESTONE_WINS ? total.w : kind == MILESTONE_SAVES ? total.s : total.k;
    return stored + game_count(player, kind);
  }
  BATTING_STATS& total = player->work_batting_line;
  player->get_career_batting_stats(&total, league, 1, 0, 0, 0, true);
  int stored = 0;
  switch (kind) {
    case MILESTONE_HITS:
      stored = total.h;
      break;
    case MILESTONE_HOME_RUNS:
      stored = total.hr;
      break;
    case MILESTONE_RBI:
      stored = total.rbi;
      break;
    case MILESTONE_RUNS:
      stored = total.r;
      break;
    default:
      stored = total.sb;
      break;
  }
  return stored + game_count(player, kind);
}

RUFT_STRING final_ticker_text(GAME* game, int winner)
{
  RUFT_STRING text;
  if (winner < 0) {
    text.set(translate(1, "Final - TIE"));
    if (PLAYER* pog = game->player_of_the_game) {
      RUFT_STRING part(translate(1, " POG: %pog_name", "Player of Game: Joe Smith"));
      int at = 0;
      part.replace_next("%pog_name", pog->get_short_name(true).c_str(), &at);
      text.append(part);
    }
    return text;
  }
  PLAYER* win = game->winning_pitcher;
  PLAYER* lose = game->losing_pitcher;
  if (!win || !lose)
    return text;
  int w1 = 0, l1 = 0, w2 = 0, l2 = 0;
  if (POST_GAME_SERVICES::season_record) {
    POST_GAME_SERVICES::season_record(game, win, &w1, &l1);
    POST_GAME_SERVICES::season_record(game, lose, &w2, &l2);
  }
  text.set(translate(1, "Final - WP: %win_name (%w1-%l1), LP: %lose_name (%w2-%l2)",
                     "Final - WP (Winning Pitcher): Jone (5-4), LP (Losing Pitcher): Alex (4-7)"));
  int at = 0;
  RUFT_STRING number;
  text.replace_next("%win_name", win->get_short_name(true).c_str(), &at);
  number.set_int(w1);
  text.replace_next("%w1", number.c_str(), &at);
  number.set_int(l1);
  text.replace_next("%l1", number.c_str(), &at);
  text.replace_next("%lose_name", lose->get_short_name(true).c_str(), &at);
  number.set_int(w2);
  text.replace_next("%w2", number.c_str(), &at);
  number.set_int(l2);
  text.replace_next("%l2", number.c_str(), &at);
  return text;
}

}  // namespace post_game_detail

// ---- The entry operation.

void post_game_credits(GAME* game)
{
  if (!game)
    return;
  TEMP_STRING_HOLDER holder;
  RUFT_STRING* text = holder.acquire();
  RUFT_STRING own_text;
  if (!text)
    text = &own_text;
  const int winner = winning_side(game);
  const int loser = winner < 0 ? -1 : 1 - winner;

  continue_scoreless_innings(game);

  const bool complete = default_pitchers_of_record(game);
  if (winner >= 0 && !complete && POST_GAME_SERVICES::error_message)
    POST_GAME_SERVICES::error_message(game, translate(1, "No winning or losing pitcher!"));
  if (winner >= 0) {
    if (complete) {
      apply_short_start_rule(game);
      credit_winning_pitcher(game, text, winner);
    }
    credit_losing_pitcher(game, loser);
  } else {
    credit_tie_complete_games(game);
  }

  if (POST_GAME_SERVICES::developer_statistics)
    POST_GAME_SERVICES::developer_statistics(game);

  game->player_of_the_game = nullptr;
  for (int side = 0; side < 2; ++side) {
    credit_shutdowns_and_meltdowns(game, side);
    credit_finisher_and_save(game, text, side, winner);
    give_team_achievements(game, side);
    per_pitcher_pass(game, side);
    per_player_pass(game, text, side, winner);
    give_four_strikeout_innings(game, side);
  }

  if (POST_GAME_SERVICES::choose_player_of_game)
    POST_GAME_SERVICES::choose_player_of_game(game);
  if (POST_GAME_SERVICES::player_of_game_honours)
    POST_GAME_SERVICES::player_of_game_honours(game);
  if (SCHEDULED_GAME* scheduled = game->scheduled_game) {
    if (game->winning_pitcher)
      scheduled->winning_pitcher = game->winning_pitcher->id;
    if (game->losing_pitcher)
      scheduled->losing_pitcher = game->losing_pitcher->id;
  }

  final_ticker_line(game, winner);

  if (POST_GAME_SERVICES::season_bookkeeping)
    POST_GAME_SERVICES::season_bookkeeping(game);
}

void install_post_game()
{
  GAME_STEP_SERVICES::run_credits = run_credits;
  install_manager_achievements();
}
