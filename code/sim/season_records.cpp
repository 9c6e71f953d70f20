// Season (tournament) and career records: a record event updates the
// player's full totals in the league's CAREER_RECORD_BOOK at once, and a
// new or tied record or a move up a list is told on the ticker.
#include <algorithm>

#include "batting_stats.h"
#include "database.h"
#include "game.h"
#include "game_delays.h"
#include "game_records.h"
#include "league.h"
#include "narration.h"
#include "number_texts.h"
#include "person_name.h"
#include "pitching_stats.h"
#include "player.h"
#include "record_book.h"
#include "scheduled_game.h"
#include "scoring_lines.h"
#include "team.h"
#include "translation.h"
#include "world.h"

namespace {

void replace_first(RUFT_STRING& text, const char* pattern, const char* replacement)
{
  int position = 0;
  text.replace_next(pattern, replacement, &position);
}

void default_season_batting(PLAYER* player, const LEAGUE* league, BATTING_STATS* out)
{
  player->get_batting_stats_for_year(out, league->season_year, league->league_id, 0, 1, -1, 0);
  if (player->current_game_batting_line) {
    out->add_game_line(*player->current_game_batting_line);
    out->compute_derived();
  }
}

void default_season_pitching(PLAYER* player, const LEAGUE* league, PITCHING_STATS* out)
{
  player->get_pitching_stats_for_year(out, league->season_year, league->league_id, 0, 1, -1, 0);
  if (player->current_game_pitching_line)
    out->add_game_line(*player->current_game_pitching_line);
}

void default_career_batting(PLAYER* player, const LEAGUE* league, BATTING_STATS* out)
{
  player->get_career_batting_stats(out, league->league_id, 1, 0, 0, 0, true);
  if (player->current_game_batting_line)
    out->add_game_line(*player->current_game_batting_line);
}

void default_career_pitching(PLAYER* player, const LEAGUE* league, PITCHING_STATS* out)
{
  player->get_career_pitching_stats(out, league->league_id, 1, 0, 0, true);
  if (player->current_game_pitching_line)
    out->add_game_line(*player->current_game_pitching_line);
}

// Categories whose broken record makes news: hits, home runs, wins and
// strikeouts, season and career.
bool record_makes_news(int category)
{
  switch (category) {
    case 0: case 3: case 8: case 9: case 11: case 14: case 19: case 20: return true;
    default: return false;
  }
}

// One list check of the player's full total and what it tells.
void check_one(GAME* game, PLAYER* player, int category, int value)
{
  LEAGUE* league = game->league;
  CAREER_RECORD_BOOK* book = league ? league->career_record_book : nullptr;
  if (!book)
    return;
  const WORLD* world = game->database ? game->database->world : nullptr;
  const CALENDAR_DATE now = world ? world->current_date : CALENDAR_DATE(0, 0, 0);
  uint8 position = 0;
  bool tie = false;
  int32 other_id = 0;
  bool news = false;
  const bool announce = book->check_record(player->id, player->team_id, category, value, league->season_year,
                                           static_cast<int>(league->history.size()), now, &position, &tie,
                                           &other_id, &news);
  const int placing = position * 10 + (tie ? 1 : 0);
  if (announce) {
    narrate(game, PLAY_EVENT_MILESTONE, category, player->id, placing, value, other_id);
    announce_season_record(game, category, player->id, placing, value, other_id);
  }
  if (news && record_makes_news(category) && GAME_RECORD_SERVICES::publish_record_news)
    GAME_RECORD_SERVICES::publish_record_news(player, game, category, tie, other_id);
}

// The category of a batting kind besides hits; -1 for none.
int batting_category_of(int kind)
{
  switch (kind) {
    case RECORD_EVENT_DOUBLE: return SEASON_RECORD_DOUBLES;
    case RECORD_EVENT_TRIPLE: return SEASON_RECORD_TRIPLES;
    case RECORD_EVENT_HOME_RUN: return SEASON_RECORD_HOME_RUNS;
    case RECORD_EVENT_WALK: return SEASON_RECORD_WALKS;
    case RECORD_EVENT_RBI: return SEASON_RECORD_RBI;
    case RECORD_EVENT_RUN: return SEASON_RECORD_RUNS;
    default: return -1;
  }
}

int batting_value(const BATTING_STATS& totals, int category)
{
  switch (category % CAREER_RECORD_OFFSET) {
    case SEASON_RECORD_HITS: return totals.h;
    case SEASON_RECORD_DOUBLES: return totals.d;
    case SEASON_RECORD_TRIPLES: return totals.t;
    case SEASON_RECORD_HOME_RUNS: return totals.hr;
    case SEASON_RECORD_WALKS: return totals.bb;
    case SEASON_RECORD_RUNS: return totals.r;
    case SEASON_RECORD_RBI: return totals.rbi;
    case SEASON_RECORD_STOLEN_BASES: return totals.sb;
    default: return 0;
  }
}

int pitching_value(const PITCHING_STATS& totals, int category)
{
  switch (category % CAREER_RECORD_OFFSET) {
    case SEASON_RECORD_WINS: return totals.w;
    case SEASON_RECORD_STRIKEOUTS: return totals.k;
    case SEASON_RECORD_SAVES: return totals.s;
    default: return 0;
  }
}

void check_pitching(GAME* game, PLAYER* pitcher, int category)
{
  if (!pitcher || pitcher->is_temporary)
    return;
  PITCHING_STATS& totals = pitcher->work_pitching_line;
  GAME_RECORD_SERVICES::season_pitching(pitcher, game->league, &totals);
  check_one(game, pitcher, category, pitching_value(totals, category));
  GAME_RECORD_SERVICES::career_pitching(pitcher, game->league, &totals);
  check_one(game, pitcher, category + CAREER_RECORD_OFFSET, pitching_value(totals, category));
}

const char* tr(const char* text, const char* comment = nullptr) { return translate(1, text, comment); }

// The format of an announced placing; null for "no text".
const char* announcement_format(bool career, bool tournament, int position, bool tie)
{
  if (position == 1) {
    if (career)
      return tie ? tr("%n ties %o for most career %c with %a.",
                      tournament ? "EX: Jone ties Jack for most career AAAAA with 5." : nullptr)
                 : tr("%n sets the all-time record for career %c with %a.",
                      tournament ? "Jone sets the all-time record for career AAAAAs with 5." : nullptr);
    if (tournament)
      return tie ? tr("%n ties %o for the tournament record for %c with %a.",
                      "EX: Jone ties Jack for the tournament record for AAAAA with 2.")
                 : tr("%n sets the tournament record for %c with %a.",
                      "EX: Jone sets the tournament record for AAAAA with 5.");
    return tie ? tr("%n ties %o for the season record for %c with %a.",
                    "Jone ties Jack for the season record for AAAAA with 5.")
               : tr("%n sets the season record for %c with %a.");
  }
  if (tournament)
    return nullptr;
  if (career)
    return tie ? tr("%n ties %o for %p most %c with %a.") : tr("%n now has the %p most career %c with %a.");
  return tie ? tr("%n ties %o for the %p most %c in a season with %a.")
             : tr("%n now has the %p most %c in a season with %a.");
}

}  // namespace

void (*GAME_RECORD_SERVICES::publish_record_news)(PLAYER*, GAME*, int, bool, int32) = nullptr;
void (*GAME_RECORD_SERVICES::season_batting)(PLAYER*, const LEAGUE*, BATTING_STATS*) = default_season_batting;
void (*GAME_RECORD_SERVICES::season_pitching)(PLAYER*, const LEAGUE*, PITCHING_STATS*) = default_season_pitching;
void (*GAME_RECORD_SERVICES::career_batting)(PLAYER*, const LEAGUE*, BATTING_STATS*) = default_career_batting;
void (*GAME_RECORD_SERVICES::career_pitching)(PLAYER*, const LEAGUE*, PITCHING_STATS*) = default_career_pitching;

const char* season_record_category_word(int category)
{
  if (category < 0 || category >= 2 * CAREER_RECORD_OFFSET)
    return "";
  switch (category % CAREER_RECORD_OFFSET) {
    case SEASON_RECORD_HITS: return tr("hits");
    case SEASON_RECORD_DOUBLES: return tr("doubles");
    case SEASON_RECORD_TRIPLES: return tr("triples");
    case SEASON_RECORD_HOME_RUNS: return tr("home runs");
    case SEASON_RECORD_WALKS: return tr("bases on balls");
    case SEASON_RECORD_RUNS: return tr("runs");
    case SEASON_RECORD_RBI: return tr("RBI", "Abbreviation for statistic Runs Batted In");
    case SEASON_RECORD_STOLEN_BASES: return tr("stolen bases");
    case SEASON_RECORD_WINS: return tr("wins");
    case SEASON_RECORD_STRIKEOUTS: return tr("strikeouts");
    default: return tr("saves");
  }
}

void check_season_and_career_records(GAME* game, PLAYER* player, int kind)
{
  if (!game || !player || player->is_temporary || !game_counts_for_records(game) || !game->league)
    return;
  switch (kind) {
    case RECORD_EVENT_WALK:
    case RECORD_EVENT_SINGLE:
    case RECORD_EVENT_DOUBLE:
    case RECORD_EVENT_TRIPLE:
    case RECORD_EVENT_HOME_RUN:
    case RECORD_EVENT_RBI:
    case RECORD_EVENT_RUN: {
      const int extra = batting_category_of(kind);
      BATTING_STATS& totals = player->work_batting_line;
      GAME_RECORD_SERVICES::season_batting(player, game->league, &totals);
      check_one(game, player, SEASON_RECORD_HITS, totals.h);
      if (extra >= 0)
        check_one(game, player, extra, batting_value(totals, extra));
      GAME_RECORD_SERVICES::career_batting(player, game->league, &totals);
      check_one(game, player, SEASON_RECORD_HITS + CAREER_RECORD_OFFSET, totals.h);
      if (extra >= 0)
        check_one(game, player, extra + CAREER_RECORD_OFFSET, batting_value(totals, extra));
      break;
    }
    case RECORD_EVENT_STRIKEOUT: check_pitching(game, game->pitcher, SEASON_RECORD_STRIKEOUTS); break;
    case RECORD_EVENT_WIN: check_pitching(game, player, SEASON_RECORD_WINS); break;
    case RECORD_EVENT_SAVE: check_pitching(game, player, SEASON_RECORD_SAVES); break;
    default: break;
  }
}

void announce_season_record(GAME* game, int category, int player_id, int placing, int value, int other_player_id)
{
  if (!game || !is_game_ticker_on(game) || !game->database)
    return;
  PLAYER* player = game->database->get_player_by_id(player_id);
  if (!player)
    return;
  const bool career = category > 10;
  const bool tie = placing % 10 == 1;
  const int position = placing / 10;
  const bool tournament = game->league && game->league->is_tournament;
  const char* format = announcement_format(career, tournament, position, tie);
  if (!format)
    return;
  RUFT_STRING text(format);
  replace_first(text, "%n", player->get_short_name(true).c_str());
  replace_first(text, "%f", player->get_first_name().c_str());
  if (other_player_id != 0)
    if (PLAYER* other = game->database->get_player_by_id(other_player_id))
      replace_first(text, "%o", other->get_short_name(true).c_str());
  replace_first(text, "%c", season_record_category_word(category));
  replace_first(text, "%l", game->league ? game->league->abbr.c_str() : "");
  replace_first(text, "%a", get_temp_string_of_int(value)->c_str());
  char ordinal[16];
  replace_first(text, "%p", inning_ordinal(position, ordinal));
  int32 away_id = 0;
  if (game->scheduled_game)
    away_id = game->scheduled_game->away_team;
  else if (game->teams[0])
    away_id = game->teams[0]->team_id;
  add_game_ticker_item(game, player->team_id != away_id ? 1 : 0, &text);
}
