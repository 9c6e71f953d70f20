// Single-game records: after every counted event of a play the player's
// total for this game is offered to his sub-league's record book and to his
// team's; a new or tied record is told (play event, game notes, ticker,
// news) and the event goes on to the season and career lists.
#include "game_records.h"

#include "bases_outs.h"
#include "database.h"
#include "game.h"
#include "hits.h"
#include "league.h"
#include "narration.h"
#include "number_texts.h"
#include "play_common.h"
#include "player.h"
#include "record_book.h"
#include "scheduled_game.h"
#include "scoring_lines.h"
#include "team.h"
#include "translation.h"
#include "world.h"

void (*GAME_RECORD_SERVICES::add_to_txt_files)(int, int32, const CALENDAR_DATE*, const char*, bool) = nullptr;

namespace {

const char* tr(const char* text) { return translate(1, text, nullptr); }

void replace_first(RUFT_STRING& text, const char* pattern, const char* replacement)
{
  int position = 0;
  text.replace_next(pattern, replacement, &position);
}

WORLD* world_of(const GAME* game) { return game && game->database ? game->database->world : nullptr; }

const CALENDAR_DATE* today_of(const GAME* game)
{
  const WORLD* world = world_of(game);
  return world ? &world->current_date : nullptr;
}

// The team's news log and "<team name>: text" in its league's.
void default_add_team_news_line(TEAM* team, const RUFT_STRING& text, bool major)
{
  if (!team || text.is_empty() || !GAME_RECORD_SERVICES::add_to_txt_files)
    return;
  const CALENDAR_DATE* today =
      current_database && current_database->world ? &current_database->world->current_date : nullptr;
  GAME_RECORD_SERVICES::add_to_txt_files(11, team->team_id, today, text.c_str(), major);
  RUFT_STRING league_line(*team->get_name_text(true));
  league_line.append(": ");
  league_line.append(text);
  GAME_RECORD_SERVICES::add_to_txt_files(6, team->league_id, today, league_line.c_str(), major);
}

// The sentence of an announced record, before its tokens are replaced.
const char* record_format(int category, bool team_book, bool tie)
{
  switch (category) {
    case GAME_RECORD_AT_BATS:
      return team_book ? "%playername sets the %gametype game record for at bats with %numberab. "
                       : "%playername sets the %gametype game record for at bats with %numberbb. ";
    case GAME_RECORD_HITS:
      return tie ? "%playername ties the %gametype game record for hits with %numberh. "
                 : "%playername sets the %gametype game record for hits with %numberh. ";
    case GAME_RECORD_RUNS:
      return tie ? "%playername ties the %gametype game record for runs with %numberr. "
                 : "%playername sets the %gametype game record for runs with %numberr. ";
    case GAME_RECORD_DOUBLES:
      if (!tie)
        return "%playername sets the %gametype game record for doubles with %numberd. ";
      return team_book ? "%playename ties the %gametype game record for doubles with %numberd. "
                       : "%playername ties the %gametype game record for doubles with %numberd. ";
    case GAME_RECORD_TRIPLES:
      return tie ? "%playername ties the %gametype game record for triples with %numbert. "
                 : "%playername sets the %gametype game record for triples with %numbert. ";
    case GAME_RECORD_HOME_RUNS:
      if (team_book)
        return tie ? "%playername ties the %gametype game record for home runs with %numberhr. "
                   : "%playername sets the %gametype game record for home runs with %numberhr. ";
      return tie ? "%playername ties the %gametype game record for home runs with %numbert. "
                 : "%playername sets the %gametype game record for home runs with %numbert. ";
    case GAME_RECORD_RBI:
      return tie ? "%playername ties the %gametype game record for RBI with %numberrbi. "
                 : "%playername sets the %gametype game record for RBI with %numberrbi. ";
    case GAME_RECORD_STOLEN_BASES:
      return tie ? "%playername ties the %gametype game record for stolen bases with %numbersb. "
                 : "%playername sets the %gametype game record for stolen bases with %numbersb. ";
    case GAME_RECORD_WALKS:
      return tie ? "%playername ties the %gametype game record for bases on balls with %numberbb. "
                 : "%playername sets the %gametype game record for bases on balls with %numberbb. ";
    case GAME_RECORD_STRIKEOUTS:
    case GAME_RECORD_PITCHER_STRIKEOUTS:
      return tie ? "%playername ties the %gametype game record for strikeouts with %numberk. "
                 : "%playername sets the %gametype game record for strikeouts with %numberk. ";
    case GAME_RECORD_PITCHER_WALKS:
      return tie ? "%playername ties the %gametype game record for walks with %numberbb. "
                 : "%playername sets the %gametype game record for walks with %numberbb. ";
    default:
      return nullptr;
  }
}

// The number token of a category's formats.
const char* number_token(int category, bool team_book)
{
  static const char* const tokens[RECORD_BOOK::CATEGORY_COUNT] = {
      "%numberbb", "%numberh",  "%numberr",  "%numberd", "%numbert", "%numbert",
      "%numberrbi", "%numbersb", "%numberbb", "%numberk", "%numberbb", "%numberk"};
  if (category == GAME_RECORD_AT_BATS && team_book)
    return "%numberab";
  if (category == GAME_RECORD_HOME_RUNS && team_book)
    return "%numberhr";
  return category >= 0 && category < RECORD_BOOK::CATEGORY_COUNT ? tokens[category] : "";
}

bool is_pitcher_category(int category)
{
  return category == GAME_RECORD_PITCHER_WALKS || category == GAME_RECORD_PITCHER_STRIKEOUTS;
}

// The player's count of a category in this game; false without the line.
bool game_value(const PLAYER* player, int category, int* value)
{
  if (is_pitcher_category(category)) {
    const BASIC_PITCHING_STATS* line = player ? player->current_game_pitching_line : nullptr;
    if (!line)
      return false;
    *value = category == GAME_RECORD_PITCHER_WALKS ? line->bb : line->k;
    return true;
  }
  const BASIC_BATTING_STATS* line = player ? player->current_game_batting_line : nullptr;
  if (!line)
    return false;
  switch (category) {
    case GAME_RECORD_AT_BATS: *value = line->ab; break;
    case GAME_RECORD_HITS: *value = line->h; break;
    case GAME_RECORD_RUNS: *value = line->r; break;
    case GAME_RECORD_DOUBLES: *value = line->d; break;
    case GAME_RECORD_TRIPLES: *value = line->t; break;
    case GAME_RECORD_HOME_RUNS: *value = line->hr; break;
    case GAME_RECORD_RBI: *value = line->rbi; break;
    case GAME_RECORD_STOLEN_BASES: *value = line->sb; break;
    case GAME_RECORD_WALKS: *value = line->bb; break;
    case GAME_RECORD_STRIKEOUTS: *value = line->k; break;
    default: return false;
  }
  return true;
}

// The record book of the team's sub-league (index 0 or 1), or null.
RECORD_BOOK* league_book_of(const LEAGUE* league, const TEAM* team)
{
  if (!league || !team)
    return nullptr;
  if (team->sub_league_id == 0)
    return league->record_book_1;
  if (team->sub_league_id == 1)
    return league->record_book_2;
  return nullptr;
}

// The name of the team's sub-league; "" for an index outside the league's.
RUFT_STRING sub_league_name(const LEAGUE* league, const TEAM* team)
{
  RUFT_STRING name;
  if (!league || !team || team->sub_league_id < 0 || team->sub_league_id >= league->sub_league_count())
    return name;
  if (const SUB_LEAGUE* sub = league->get_sub_league(team->sub_league_id))
    name = sub->name;
  return name;
}

// Composes the sentence of an announced record in pbp_text; returns it with
// the player's HTML link (the ticker gets pbp_text, which it rewrites).
RUFT_STRING compose_record_text(GAME* game, PLAYER* player, int category, bool team_book, bool tie, int value,
                                const RUFT_STRING& book_name)
{
  RUFT_STRING& text = game->pbp_text;
  text.clear();
  const char* format = record_format(category, team_book, tie);
  if (!format)
    return text;
  text.set(tr(format));
  const RUFT_STRING link = player_html_link(player);
  if (text.find("%playername") >= 0)
    replace_first(text, "%playername", link.c_str());
  else
    replace_first(text, "%playename", link.c_str());
  RUFT_STRING game_type(book_name);
  game_type.append(game_type_record_text(game->scheduled_game));
  replace_first(text, "%gametype", game_type.c_str());
  replace_first(text, number_token(category, team_book), get_temp_string_of_int(value)->c_str());
  return text;
}

// Offers the player's count of one category to the league's and the team's
// books and tells what they announce.
void check_category(GAME* game, PLAYER* player, TEAM* team, int category)
{
  int value = 0;
  if (!player || !team || !game_value(player, category, &value))
    return;
  const int side = team != game->teams[0] ? 1 : 0;
  const bool at_bats = category == GAME_RECORD_AT_BATS;

  bool top = false;
  bool tie = false;
  bool league_told = false;
  if (RECORD_BOOK* book = league_book_of(game->league, team)) {
    league_told = book->enter_game_value(player, category, value, game->scheduled_game, &top, &tie);
    if (league_told) {
      if (!at_bats)
        narrate(game, PLAY_EVENT_GAME_RECORD, category, 0, player->id, tie ? 1 : 0, value);
      const RUFT_STRING sentence =
          compose_record_text(game, player, category, false, tie, value, sub_league_name(game->league, team));
      game->game_notes.append(sentence);
      add_game_ticker_item(game, side, &game->pbp_text);
      if (!tie && !at_bats && GAME_RECORD_SERVICES::add_team_news_line)
        GAME_RECORD_SERVICES::add_team_news_line(team, sentence, true);
    }
  }

  // The team's list is kept up to date even when the league's told the record.
  top = tie = false;
  const bool team_told = team->record_book.enter_game_value(player, category, value, game->scheduled_game, &top, &tie);
  if (!team_told || league_told)
    return;
  if (!at_bats)
    narrate(game, PLAY_EVENT_GAME_RECORD, category, 1, player->id, tie ? 1 : 0, value);
  RUFT_STRING book_name(is_pitcher_category(category) ? *team->get_name_text(true, false) : team->name);
  const RUFT_STRING sentence = compose_record_text(game, player, category, true, tie, value, book_name);
  game->game_notes.append(sentence);
  add_game_ticker_item(game, side, &game->pbp_text);
  if (!tie && !at_bats && GAME_RECORD_SERVICES::add_to_txt_files)
    GAME_RECORD_SERVICES::add_to_txt_files(11, team->team_id, today_of(game), sentence.c_str(), true);
}

// The pitcher categories belong to the pitcher on the mound and his team.
void check_pitcher_category(GAME* game, int category)
{
  PLAYER* pitcher = game->pitcher;
  if (!pitcher || pitcher->is_temporary)
    return;
  check_category(game, pitcher, game->get_team(game->fielding_team), category);
}

}  // namespace

void (*GAME_RECORD_SERVICES::add_team_news_line)(TEAM*, const RUFT_STRING&, bool) = default_add_team_news_line;

RUFT_STRING game_type_record_text(const SCHEDULED_GAME* scheduled)
{
  RUFT_STRING text;
  if (!scheduled)
    return text;
  const int type = scheduled->game_type;
  text.set(tr(type == GT_REGULAR || type == GT_TOURNAMENT ? " regular season" : " playoff"));
  if (scheduled->innings >= 10)
    text.append(tr(" extra-inning"));
  return text;
}

bool game_counts_for_records(const GAME* game)
{
  if (!game || !game->scheduled_game)
    return false;
  if (card_mode_game && game->league && game->league->league_level == LEAGUE_LEVEL_TOURNAMENT)
    return false;
  const int type = game->scheduled_game->game_type;
  return type == GT_REGULAR || type == GT_PLAYOFF || type == GT_TOURNAMENT || type == GT_TOURNAMENT_PLAYOFF;
}

void check_game_records(GAME* game, PLAYER* player, TEAM* team, int kind)
{
  if (!game || !player || player->is_temporary)
    return;
  const GAME_PLAYER_STATE* state = game->find_player_state(player);
  if (!state || state->game_position == 0)
    return;
  const WORLD* world = world_of(game);
  if ((world && world->is_historical_exhibition()) || !game_counts_for_records(game))
    return;

  if (kind >= RECORD_EVENT_SINGLE && kind <= RECORD_EVENT_HOME_RUN)
    check_category(game, player, team, GAME_RECORD_HITS);
  switch (kind) {
    case RECORD_EVENT_STRIKEOUT:
      check_category(game, player, team, GAME_RECORD_STRIKEOUTS);
      check_pitcher_category(game, GAME_RECORD_PITCHER_STRIKEOUTS);
      check_category(game, player, team, GAME_RECORD_AT_BATS);
      break;
    case RECORD_EVENT_WALK:
      check_category(game, player, team, GAME_RECORD_WALKS);
      check_pitcher_category(game, GAME_RECORD_PITCHER_WALKS);
      break;
    case RECORD_EVENT_DOUBLE:
      check_category(game, player, team, GAME_RECORD_DOUBLES);
      check_category(game, player, team, GAME_RECORD_AT_BATS);
      break;
    case RECORD_EVENT_TRIPLE:
      check_category(game, player, team, GAME_RECORD_TRIPLES);
      check_category(game, player, team, GAME_RECORD_AT_BATS);
      break;
    case RECORD_EVENT_HOME_RUN:
      check_category(game, player, team, GAME_RECORD_HOME_RUNS);
      check_category(game, player, team, GAME_RECORD_AT_BATS);
      break;
    case 3:
    case RECORD_EVENT_AT_BAT:
    case 5:
    case RECORD_EVENT_SINGLE:
    case 11:
    case RECORD_EVENT_OTHER_AT_BAT:
      check_category(game, player, team, GAME_RECORD_AT_BATS);
      break;
    case RECORD_EVENT_STOLEN_BASE: check_category(game, player, team, GAME_RECORD_STOLEN_BASES); break;
    case RECORD_EVENT_RUN: check_category(game, player, team, GAME_RECORD_RUNS); break;
    case RECORD_EVENT_RBI: check_category(game, player, team, GAME_RECORD_RBI); break;
    default: break;
  }

  const LEAGUE* league = game->league;
  if (!league || league->parent_league_id != 0)
    return;
  const int type = game->scheduled_game->game_type;
  if (type == GT_REGULAR || type == GT_TOURNAMENT ||
      ((type == GT_PLAYOFF || type == GT_TOURNAMENT_PLAYOFF) && league->is_tournament))
    check_season_and_career_records(game, player, kind);
}

void check_game_records_of_play(GAME* game, PLAYER* player, int kind)
{
  if (!game)
    return;
  check_game_records(game, player, game->get_team(game->batting_team), kind);
}

namespace {

// The batter's line against the fielding side, for the walk-off notes.
RUFT_STRING batter_line_for_hits(GAME* game, PLAYER* batter, int fielding_side)
{
  return RUFT_STRING(make_batter_game_line(batter, game ? game->get_team(fielding_side) : nullptr, false)->c_str());
}

}  // namespace

void install_game_records()
{
  BASES_SERVICES::check_game_records = check_game_records_of_play;
  HITS_SERVICES::batter_game_line = batter_line_for_hits;
}
