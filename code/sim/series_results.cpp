// Playoff series results and news of a finished playoff game.

#include "series_results.h"

#include <algorithm>
#include <unordered_set>

#include "box_score.h"
#include "database.h"
#include "date_texts.h"
#include "game_records.h"
#include "human_manager.h"
#include "league.h"
#include "mail_message.h"
#include "play_common.h"
#include "player.h"
#include "player_subrecords.h"
#include "playoffs.h"
#include "post_game.h"
#include "scheduled_game.h"
#include "team.h"
#include "team_results.h"
#include "text_engine.h"
#include "trace_log.h"
#include "translation.h"
#include "world.h"

namespace {

// ---- Small helpers

// Replaces the first placeholder from the start of the text.
void fill(RUFT_STRING& text, const char* placeholder, const char* value)
{
  int position = 0;
  text.replace_next(placeholder, value ? value : "", &position);
}

void fill(RUFT_STRING& text, const char* placeholder, int value)
{
  RUFT_STRING number;
  number.append_int(value);
  fill(text, placeholder, number.c_str());
}

const char* tr(const char* text) { return translate(1, text); }

WORLD* world_of(const GAME* game)
{
  if (game && game->database && game->database->world)
    return game->database->world;
  return current_database ? current_database->world : nullptr;
}

// The game's side of a team first (the game may run on its own copies),
// else the database's team.
TEAM* team_by_id(const GAME* game, int32 id)
{
  if (id <= 0)
    return nullptr;
  for (TEAM* team : game->teams)
    if (team && team->team_id == id)
      return team;
  DATABASE* db = game->database ? game->database : current_database;
  return db ? db->get_team(id) : nullptr;
}

RUFT_STRING plain_name(const TEAM* team)
{
  RUFT_STRING name;
  if (team)
    name.set(team->get_name_text(true)->c_str());
  return name;
}

bool has_team(const PLAYOFF_FIXTURE* x, int32 id) { return id != 0 && (x->team_id0 == id || x->team_id1 == id); }

int32 other_team(const PLAYOFF_FIXTURE* x, int32 id) { return x->team_id0 == id ? x->team_id1 : x->team_id0; }

bool card_mode() { return play_card_mode(SERIES_RESULT_SERVICES::card_mode); }

void add_unique(int32* slots, int count, int32 id)
{
  if (id == 0)
    return;
  for (int i = 0; i < count; ++i) {
    if (slots[i] == id)
      return;
    if (slots[i] == 0) {
      slots[i] = id;
      return;
    }
  }
}

// ---- Built-in texts while the text engine has none for a category.

struct FALLBACK {
  int category;
  const char* text;  // %W first team, %L second team, %S first text, %T second text
};

const FALLBACK FALLBACK_TEXTS[] = {
    {STC_CHAMPION_SUBJECT, "%W win the championship"},
    {STC_CHAMPION_BODY, "The %W beat the %L %S to win the championship."},
    {STC_TOURNAMENT_BODY, "The %W beat the %L %S to win the %T."},
    {STC_ASSOCIATION_SUBJECT, "%W win the %T"},
    {STC_ASSOCIATION_BODY, "The %W beat the %L %S to win the %T."},
    {STC_NEXT_ROUND_SUBJECT, "%W beat %L %S"},
    {STC_NEXT_ROUND_BODY, "The %W beat the %L %S. %T"},
};

RUFT_STRING fallback_text(int category, const TEXT_OBJECT_PAIR* pairs, int count)
{
  RUFT_STRING text;
  for (const FALLBACK& f : FALLBACK_TEXTS)
    if (f.category == category)
      text.set(tr(f.text));
  const TEAM* teams[2] = {};
  const char* texts[2] = {};
  const PLAYER* player = nullptr;
  int team_count = 0;
  int text_count = 0;
  for (int i = 0; i < count; ++i) {
    if (pairs[i].kind == TEXT_OBJECT_TEAM && team_count < 2)
      teams[team_count++] = static_cast<const TEAM*>(pairs[i].object);
    else if (pairs[i].kind == TEXT_OBJECT_TEXT && text_count < 2)
      texts[text_count++] = static_cast<const RUFT_STRING*>(pairs[i].object)->c_str();
    else if (pairs[i].kind == TEXT_OBJECT_PLAYER && !player)
      player = static_cast<const PLAYER*>(pairs[i].object);
  }
  fill(text, "%W", team_name_tag(teams[0]).c_str());
  fill(text, "%L", team_name_tag(teams[1]).c_str());
  fill(text, "%S", texts[0]);
  fill(text, "%T", texts[1]);
  const bool body = category == STC_CHAMPION_BODY || category == STC_TOURNAMENT_BODY ||
                    category == STC_ASSOCIATION_BODY || category == STC_NEXT_ROUND_BODY;
  if (body && player) {
    RUFT_STRING sentence(tr(" %P was named the series MVP."));
    fill(sentence, "%P", person_name_tag(player).c_str());
    text.append(sentence);
  }
  return text;
}

RUFT_STRING default_text(GAME*, int category, const TEXT_OBJECT_PAIR* pairs, int count)
{
  if (text_engine) {
    const RUFT_STRING* text = TEXT_CATEGORY::get_text(text_engine, category, pairs, count, -1, true);
    if (text && !text->is_empty() && text->find("#ERROR") != 0)
      return *text;
  }
  return fallback_text(category, pairs, count);
}

bool default_file_message(GAME* game, MAIL_MESSAGE* message)
{
  add_game_links(message, game);
  DATABASE* db = game->database ? game->database : current_database;
  return add_game_message(db, message);
}

// The game counts into the season rows of the split (the rows a game of its
// type opens; see the statistics lines of a game).
bool counts_in_split(const SCHEDULED_GAME* g, int split, bool card_level_12)
{
  const int type = g->game_type;
  const bool overall =
      card_level_12 || type == GT_REGULAR || type == GT_TOURNAMENT || type == GT_TOURNAMENT_PLAYOFF;
  if (split == SERIES_SPLIT_OVERALL)
    return overall;
  return !overall && type == GT_PLAYOFF;
}

void default_versus_lines(GAME* game, PLAYER* player, int32 opponent_id, int split, BATTING_STATS* batting,
                          PITCHING_STATS* pitching)
{
  *batting = BATTING_STATS();
  *pitching = PITCHING_STATS();
  WORLD* world = world_of(game);
  if (!player || !world || opponent_id <= 0)
    return;
  const int32 league_id = game->scheduled_game ? game->scheduled_game->league_id : 0;
  const bool card_level_12 = card_mode() && game->league && game->league->league_level == 12;
  std::unordered_set<int32> games;
  for (int i = 0; i < world->scheduled_games.count; ++i) {
    const auto* g = static_cast<const SCHEDULED_GAME*>(world->scheduled_games.get(i));
    if (!g || (league_id != 0 && g->league_id != league_id) || !counts_in_split(g, split, card_level_12))
      continue;
    if (g->home_team == opponent_id || g->away_team == opponent_id)
      games.insert(g->game_id);
  }
  // The running game may not be in the world's list (a copy, a test).
  if (game->scheduled_game && counts_in_split(game->scheduled_game, split, card_level_12))
    games.insert(game->scheduled_game->game_id);
  const int year = game->league ? game->league->season_year : (game->scheduled_game ? game->scheduled_game->year : 0);
  for (int i = 0; i < player->game_batting.count; ++i) {
    const auto* line = static_cast<const BASIC_BATTING_STATS*>(player->game_batting.get(i));
    if (line && line->year == year && line->team_id != opponent_id && games.count(line->game_id))
      batting->add_game_line(*line);
  }
  for (int i = 0; i < player->game_pitching.count; ++i) {
    const auto* line = static_cast<const BASIC_PITCHING_STATS*>(player->game_pitching.get(i));
    if (line && line->year == year && line->team_id != opponent_id && games.count(line->game_id))
      pitching->add_game_line(*line);
  }
  batting->compute_derived();
}

void default_add_award(GAME* game, PLAYER* player, int32 league_id, int sub_league, int award, int position,
                       int value)
{
  if (!player)
    return;
  auto* entry = new PLAYER_AWARD;
  entry->league_id = league_id;
  entry->team_id = player->team_id;
  entry->sub_league_id = static_cast<uint8>(std::clamp(sub_league, 0, 255));
  entry->award_id = static_cast<uint8>(std::clamp(award, 0, 255));
  entry->position = static_cast<uint8>(std::clamp(position, 0, 255));
  entry->finish = static_cast<uint8>(std::clamp(value, 0, 255));
  entry->year = static_cast<int16>(game->league ? game->league->season_year : 0);
  if (const WORLD* world = world_of(game)) {
    entry->day = static_cast<uint8>(world->current_date.day);
    entry->month = static_cast<uint8>(world->current_date.month);
    if (!game->league)
      entry->year = static_cast<int16>(world->current_date.year);
  }
  if (!player->awards.add(entry))
    delete entry;
}

int64_t default_team_payroll(TEAM* team)
{
  DATABASE* db = current_database;
  if (!team || !db)
    return 0;
  int64_t sum = 0;
  for (int32 id : team->roster) {
    const PLAYER* player = id > 0 ? db->get_player_by_id(id) : nullptr;
    if (!player)
      continue;
    const int year = std::clamp<int>(player->contract.current_year, 0, 14);
    sum += player->contract.salary[year];
  }
  return sum;
}

RUFT_STRING default_round_name(GAME*, PLAYOFFS_STRUCT* playoffs, LEAGUE*, int round, bool short_form)
{
  RUFT_STRING name;
  if (!playoffs)
    return name;
  if (const PLAYOFF_ROUND* settings = playoffs->find_round(round)) {
    const RUFT_STRING& own = short_form && !settings->abbr.is_empty() ? settings->abbr : settings->name;
    if (!own.is_empty())
      return own;
  }
  if (playoffs->max_round > 0 && round >= playoffs->max_round)
    name.set(tr("Championship"));
  else
    name.format("%s %d", tr("Round"), round + 1);
  return name;
}

CALENDAR_DATE default_next_round_start(GAME* game, PLAYOFFS_STRUCT* playoffs)
{
  const bool card_tournament = card_mode() && game->league && game->league->league_level == 12;
  return playoffs ? playoffs->get_series_start_date(0, card_tournament) : CALENDAR_DATE();
}

}  // namespace

RUFT_STRING (*SERIES_RESULT_SERVICES::text)(GAME*, int, const TEXT_OBJECT_PAIR*, int) = default_text;
bool (*SERIES_RESULT_SERVICES::file_message)(GAME*, MAIL_MESSAGE*) = default_file_message;
void (*SERIES_RESULT_SERVICES::versus_lines)(GAME*, PLAYER*, int32, int, BATTING_STATS*,
                                             PITCHING_STATS*) = default_versus_lines;
void (*SERIES_RESULT_SERVICES::add_award)(GAME*, PLAYER*, int32, int, int, int, int) = default_add_award;
int64_t (*SERIES_RESULT_SERVICES::team_payroll)(TEAM*) = default_team_payroll;
RUFT_STRING (*SERIES_RESULT_SERVICES::round_name)(GAME*, PLAYOFFS_STRUCT*, LEAGUE*, int, bool) = default_round_name;
CALENDAR_DATE (*SERIES_RESULT_SERVICES::next_round_start)(GAME*, PLAYOFFS_STRUCT*) = default_next_round_start;
bool (*SERIES_RESULT_SERVICES::association_final)(GAME*, LEAGUE*, SERIES_ASSOCIATION*) = nullptr;
bool (*SERIES_RESULT_SERVICES::card_mode)() = nullptr;

using SERVICES = SERIES_RESULT_SERVICES;

namespace {

RUFT_STRING round_name(GAME* game, PLAYOFFS_STRUCT* p, LEAGUE* league, int round)
{
  return SERVICES::round_name ? SERVICES::round_name(game, p, league, round, false)
                              : default_round_name(game, p, league, round, false);
}

CALENDAR_DATE next_round_start(GAME* game, PLAYOFFS_STRUCT* p)
{
  return SERVICES::next_round_start ? SERVICES::next_round_start(game, p) : default_next_round_start(game, p);
}

}  // namespace

// ---- Pure parts

RUFT_STRING series_score_text(int wins_a, int wins_b)
{
  RUFT_STRING text;
  text.format("%d-%d", std::max(wins_a, wins_b), std::min(wins_a, wins_b));
  return text;
}

double series_mvp_batting_score(const BATTING_STATS& line)
{
  if (line.ab < 4)
    return 0.0;
  const double ops = line.ops;
  const int production = 2 * line.h + line.hr + line.rbi / 2 + line.r / 2;
  return (ops * 0.5 + 0.65) * production + 4.0 * line.wpa;
}

double series_mvp_pitching_score(const PITCHING_STATS& line)
{
  const int whole_innings = line.ip + line.ipf / 3;
  if (whole_innings < 4)
    return 0.0;
  return whole_innings / 2 + 8 * line.w + 7 * line.sho + 4 * (line.s - line.er) + 4.0 * line.wpa;
}

double series_mvp_score(const SERIES_MVP_CANDIDATE& candidate)
{
  const double score = series_mvp_batting_score(candidate.batting) + series_mvp_pitching_score(candidate.pitching);
  return candidate.series_winner ? 2.0 * score : score;
}

PLAYER* choose_series_mvp(const std::vector<SERIES_MVP_CANDIDATE>& candidates, double* score)
{
  PLAYER* best = nullptr;
  double best_score = 0.0;
  for (const SERIES_MVP_CANDIDATE& c : candidates) {
    const double s = series_mvp_score(c);
    if (c.player && s > 0.0 && s >= best_score) {
      best = c.player;
      best_score = s;
    }
  }
  if (score)
    *score = best_score;
  return best;
}

PLAYER* series_mvp_named(PLAYER* mvp, PLAYER* player_of_game, const PLAYOFF_FIXTURE* fixture)
{
  if (!fixture || fixture->best_of >= 3)
    return mvp;
  if (fixture->best_of == 1)
    return player_of_game;
  return mvp ? mvp : player_of_game;
}

bool payroll_in_lowest_third(const std::vector<int64_t>& payrolls, int champion_index)
{
  const int count = static_cast<int>(payrolls.size());
  if (champion_index < 0 || champion_index >= count)
    return false;
  std::vector<int> order(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    order[static_cast<size_t>(i)] = i;
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return payrolls[static_cast<size_t>(a)] > payrolls[static_cast<size_t>(b)];
  });
  const auto at = std::find(order.begin(), order.end(), champion_index) - order.begin();
  return at >= (count / 3) * 2;
}

RUFT_STRING series_season_key(int season_year)
{
  RUFT_STRING key;
  key.append_int(season_year);
  return key;
}

RUFT_STRING series_round_key(int season_year, int round)
{
  RUFT_STRING key;
  key.format("%d_%d", season_year, round);
  return key;
}

RUFT_STRING next_round_sentence(GAME* game, PLAYOFFS_STRUCT* p, LEAGUE* league, int32 winner_id)
{
  RUFT_STRING text(tr("The schedule for the next round will be announced once all matchups have been finalized."));
  if (!p)
    return text;
  const int mode = p->play_off_mode;
  if (mode == PLAYOFF_MODE_MODIFIED_DOUBLE || mode == PLAYOFF_MODE_ROUND_ROBIN || mode == PLAYOFF_MODE_DOUBLE ||
      (p->use_custom && p->reseed)) {
    text.set(tr("The %name_of_next_round matchups and schedule will be announced after the %name_of_round finishes."));
  } else if (mode != PLAYOFF_MODE_LADDER) {
    // The fixture of the current round that holds the winner (the last one
    // found) and the one it is paired with in the list.
    int at = -1;
    for (int i = 0; i < p->fixture_count(); ++i) {
      const PLAYOFF_FIXTURE* x = p->get_fixture(i);
      if (x && x->round == p->round && has_team(x, winner_id))
        at = i;
    }
    const int pair_at = at < 0 ? -1 : (at % 2 == 0 ? at + 1 : at - 1);
    const PLAYOFF_FIXTURE* pair = pair_at >= 0 && pair_at < p->fixture_count() ? p->get_fixture(pair_at) : nullptr;
    if (!pair)
      return text;
    TEAM* winner = team_by_id(game, winner_id);
    const bool two_teams = pair->team_id0 != 0 && pair->team_id1 != 0;
    if (pair->finished && pair->winner != 0) {
      TEAM* pair_winner = team_by_id(game, pair->winner);
      text.set(tr("The %team1 will play against the %team2 in the next round. "));
      fill(text, "%team1", team_name_tag(winner).c_str());
      fill(text, "%team2", team_name_tag(pair_winner).c_str());
      RUFT_STRING more;
      if (two_teams) {
        const int32 loser_id = other_team(pair, pair->winner);
        const int won = pair->wins_of(pair->winner);
        const int lost = pair->wins_of(loser_id);
        more.set(won >= 2 ? tr("%team2 won their series against the %team3 %wg games to %lg.")
                          : tr("%team2 won their series against the %team3."));
        fill(more, "%team2", plain_name(pair_winner).c_str());
        fill(more, "%team3", team_name_tag(team_by_id(game, loser_id)).c_str());
        fill(more, "%wg", won);
        fill(more, "%lg", lost);
      } else {
        more.set(tr("%team2 had a bye in the %roundname."));
        fill(more, "%team2", plain_name(pair_winner).c_str());
        fill(more, "%roundname", round_name(game, p, league, pair->round).c_str());
      }
      text.append(more);
    } else if (two_teams) {
      text.set(tr("The %team1 don't know who they will face in the next round. They will play the winner of the "
                  "%team2 - %team3 series. "));
      fill(text, "%team1", team_name_tag(winner).c_str());
      fill(text, "%team2", team_name_tag(team_by_id(game, pair->team_id0)).c_str());
      fill(text, "%team3", team_name_tag(team_by_id(game, pair->team_id1)).c_str());
      const int r0 = pair->result0;
      const int r1 = pair->result1;
      RUFT_STRING more;
      if (r0 != r1) {
        const int32 ahead = r0 > r1 ? pair->team_id0 : pair->team_id1;
        const int won = std::max(r0, r1);
        more.set(won >= 2 ? tr("%team2 leads the series %wg games to %lg.")
                          : tr("%team2 leads the series %wg game to %lg."));
        fill(more, "%team2", plain_name(team_by_id(game, ahead)).c_str());
        fill(more, "%wg", won);
        fill(more, "%lg", std::min(r0, r1));
      } else if (r0 == 1) {
        more.set(tr("That series is tied at 1 game each."));
      } else if (r0 >= 2) {
        more.set(tr("That series is tied at %num games apiece."));
        fill(more, "%num", r0);
      } else {
        more.set(tr("That series has not started yet."));
      }
      text.append(more);
    }
    if (p->fixed_start_dates && !p->round_dates.empty()) {
      RUFT_STRING when(tr(" The %name_of_next_round is scheduled to begin on %date. "));
      const CALENDAR_DATE start = next_round_start(game, p);
      fill(when, "%name_of_next_round", round_name(game, p, league, p->round + 1).c_str());
      fill(when, "%date", get_date_string(&start, 18));
      text.append(when);
    } else {
      text.append(tr(" The %name_of_next_round schedule will be announced after the %name_of_round finishes."));
    }
  }
  fill(text, "%name_of_next_round", round_name(game, p, league, p->round + 1).c_str());
  fill(text, "%name_of_round", round_name(game, p, league, p->round).c_str());
  return text;
}

// ---- The series news

namespace {

struct SERIES {
  GAME* game = nullptr;
  PLAYOFFS_STRUCT* playoffs = nullptr;
  PLAYOFF_FIXTURE* fixture = nullptr;  // the decided series
  LEAGUE* league = nullptr;
  int round = 0;
  bool final_round = false;
  TEAM* winner = nullptr;
  TEAM* loser = nullptr;
  int32 winner_id = 0;
  int32 loser_id = 0;
  RUFT_STRING score;
};

// A new mail with the header fields of the series news.
MAIL_MESSAGE* new_mail(const SERIES& s, int importance, int32 sender_id)
{
  auto* m = new MAIL_MESSAGE;
  m->importance = static_cast<int16>(importance);
  m->message_type = 3;
  m->hype = 3;
  m->sender_type = 5;
  m->sender_id = sender_id;
  m->recipient_id = -1;
  if (const WORLD* world = world_of(s.game))
    m->date = world->current_date;
  return m;
}

int32 league_of(const TEAM* team) { return team ? team->league_id : 0; }

void set_league_ids(MAIL_MESSAGE* m, int32 first, int32 second)
{
  m->league_id_0 = first;
  if (second != first)
    m->league_id_1 = second;
}

// The subject and body become the game's headline and story; the mail is
// filed with the game links.
void send(const SERIES& s, MAIL_MESSAGE* m, const RUFT_STRING& subject, const RUFT_STRING& body)
{
  m->set_subject(subject.c_str());
  m->set_body(body.c_str());
  s.game->headline = subject;
  s.game->recap_text = body;
  if (!SERVICES::file_message || !SERVICES::file_message(s.game, m)) {
    log_trace("record_series_result", "the series mail was not filed");
    delete m;
  }
}

RUFT_STRING get_text(const SERIES& s, int category, std::initializer_list<TEXT_OBJECT_PAIR> pairs)
{
  std::vector<TEXT_OBJECT_PAIR> list(pairs);
  return SERVICES::text ? SERVICES::text(s.game, category, list.data(), static_cast<int>(list.size()))
                        : RUFT_STRING();
}

TEXT_OBJECT_PAIR team_pair(const TEAM* team) { return {team, TEXT_OBJECT_TEAM}; }
TEXT_OBJECT_PAIR text_pair(const RUFT_STRING& text) { return {&text, TEXT_OBJECT_TEXT}; }

// The score of the game's fixture in another structure (tournament,
// association), else the decided series' own.
RUFT_STRING score_in(const SERIES& s, PLAYOFFS_STRUCT* other)
{
  const PLAYOFF_FIXTURE* x = other ? other->find_series_of_game(s.game->scheduled_game) : nullptr;
  if (!x)
    return s.score;
  return series_score_text(x->result0, x->result1);
}

void championship_mail(const SERIES& s, PLAYER* mvp)
{
  WORLD* world = world_of(s.game);
  LEAGUE* champion_league = world ? world->get_league(league_of(s.winner)) : nullptr;
  if (!champion_league)
    champion_league = s.league;
  const TEXT_OBJECT_PAIR mvp_pair = mvp ? TEXT_OBJECT_PAIR{mvp, TEXT_OBJECT_PLAYER} : TEXT_OBJECT_PAIR{};
  const std::initializer_list<TEXT_OBJECT_PAIR> objects = {team_pair(s.winner), team_pair(s.loser),
                                                           {s.game, TEXT_OBJECT_GAME},
                                                           {champion_league, TEXT_OBJECT_LEAGUE},
                                                           text_pair(s.score), mvp_pair};
  MAIL_MESSAGE* m = new_mail(s, 3, s.winner_id);
  add_unique(m->team_ids, 5, s.winner_id);
  add_unique(m->team_ids, 5, s.loser_id);
  set_league_ids(m, champion_league ? champion_league->league_id : league_of(s.winner), league_of(s.loser));
  const RUFT_STRING subject = get_text(s, STC_CHAMPION_SUBJECT, objects);
  send(s, m, subject, get_text(s, STC_CHAMPION_BODY, objects));
}

void tournament_mail(const SERIES& s)
{
  WORLD* world = world_of(s.game);
  TOURNAMENT* tournament = world && s.league ? world->find_tournament(s.league->league_id) : nullptr;
  const RUFT_STRING name = tournament ? tournament->name : (s.league ? s.league->name : RUFT_STRING());
  const RUFT_STRING score = score_in(s, tournament ? &tournament->playoffs : nullptr);
  const TEXT_OBJECT_PAIR record = tournament ? TEXT_OBJECT_PAIR{tournament, TEXT_OBJECT_RECORD} : TEXT_OBJECT_PAIR{};
  const std::initializer_list<TEXT_OBJECT_PAIR> objects = {
      team_pair(s.winner), team_pair(s.loser), {s.game, TEXT_OBJECT_GAME}, text_pair(score), text_pair(name), record};
  MAIL_MESSAGE* m = new_mail(s, 3, s.winner_id);
  add_unique(m->team_ids, 5, s.winner_id);
  add_unique(m->team_ids, 5, s.loser_id);
  set_league_ids(m, league_of(s.winner), league_of(s.loser));
  const RUFT_STRING subject = get_text(s, STC_CHAMPION_SUBJECT, objects);
  send(s, m, subject, get_text(s, STC_TOURNAMENT_BODY, objects));
}

void association_mail(const SERIES& s, const SERIES_ASSOCIATION& association)
{
  const RUFT_STRING score = score_in(s, association.playoffs);
  const std::initializer_list<TEXT_OBJECT_PAIR> objects = {team_pair(s.winner), team_pair(s.loser),
                                                           {s.game, TEXT_OBJECT_GAME}, text_pair(score),
                                                           text_pair(association.name)};
  MAIL_MESSAGE* m = new_mail(s, 3, s.winner_id);
  add_unique(m->team_ids, 5, s.winner_id);
  add_unique(m->team_ids, 5, s.loser_id);
  set_league_ids(m, league_of(s.winner), league_of(s.loser));
  const RUFT_STRING subject = get_text(s, STC_ASSOCIATION_SUBJECT, objects);
  send(s, m, subject, get_text(s, STC_ASSOCIATION_BODY, objects));
}

void next_round_mail(const SERIES& s, PLAYER* mvp)
{
  const int32 league_id = s.league ? s.league->league_id : 0;
  const RUFT_STRING sentence = next_round_sentence(s.game, s.playoffs, s.league, s.winner_id);
  const TEXT_OBJECT_PAIR mvp_pair = mvp ? TEXT_OBJECT_PAIR{mvp, TEXT_OBJECT_PLAYER} : TEXT_OBJECT_PAIR{};
  const std::initializer_list<TEXT_OBJECT_PAIR> subject_objects = {
      team_pair(s.winner), team_pair(s.loser), {s.game, TEXT_OBJECT_GAME}, mvp_pair, text_pair(s.score)};
  const std::initializer_list<TEXT_OBJECT_PAIR> body_objects = {team_pair(s.winner), team_pair(s.loser),
                                                                {s.game, TEXT_OBJECT_GAME}, mvp_pair,
                                                                text_pair(s.score), text_pair(sentence)};
  MAIL_MESSAGE* m = new_mail(s, 1, league_id);
  m->league_id_0 = league_id;
  add_unique(m->team_ids, 5, s.winner_id);
  add_unique(m->team_ids, 5, s.loser_id);
  const RUFT_STRING subject = get_text(s, STC_NEXT_ROUND_SUBJECT, subject_objects);
  send(s, m, subject, get_text(s, STC_NEXT_ROUND_BODY, body_objects));
}

// The series MVP of the game's two rosters; the player the mails name.
PLAYER* series_mvp(const SERIES& s, int split)
{
  GAME* game = s.game;
  std::vector<SERIES_MVP_CANDIDATE> candidates;
  for (int side = 0; side < 2; ++side) {
    const TEAM* own = game->teams[side];
    const TEAM* other = game->teams[1 - side];
    for (int i = 0; i < game->sides[side].game_roster.count; ++i) {
      auto* player = static_cast<PLAYER*>(game->sides[side].game_roster.get(i));
      if (!player || player->team_id <= 0 || !other)
        continue;
      SERIES_MVP_CANDIDATE c;
      c.player = player;
      c.series_winner = own && own->team_id == s.winner_id;
      if (SERVICES::versus_lines)
        SERVICES::versus_lines(game, player, other->team_id, split, &c.batting, &c.pitching);
      candidates.push_back(c);
    }
  }
  PLAYER* mvp = choose_series_mvp(candidates);
  // The fixture the game was set up with; the decided series when the
  // set-up found none.
  const PLAYOFF_FIXTURE* fixture = game->playoff_series ? game->playoff_series : s.fixture;
  if (fixture && fixture->best_of >= 3 && mvp && SERVICES::add_award) {
    int side = 0;
    for (int t = 0; t < 2; ++t)
      if (game->sides[t].game_roster.index_of(mvp) >= 0)
        side = t;
    const TEAM* team = game->teams[side];
    const int rounds_left = std::max(0, s.playoffs->max_round - s.round - 1);
    SERVICES::add_award(game, mvp, s.league ? s.league->league_id : 0, team ? team->sub_league_id : 0,
                        AWARD_PLAYOFF_SERIES_MVP, rounds_left, 1);
  }
  return series_mvp_named(mvp, game->player_of_the_game, fixture);
}

HUMAN_MANAGER* winner_manager(const SERIES& s)
{
  if (!s.winner || (s.league && s.league->parent_league_id != 0))
    return nullptr;
  return s.winner->get_human_manager();
}

void give(const SERIES& s, HUMAN_MANAGER* manager, int id, RUFT_STRING text, RUFT_STRING key)
{
  if (!manager)
    return;
  award_manager_achievement(s.game, manager, nullptr, id, &text, &key);
}

RUFT_STRING versus_text(const SERIES& s, bool leading_blank)
{
  RUFT_STRING text;
  if (leading_blank) {
    text.set(translate(1, " Versus ", "EX: Versus AAA team"));
    text.append(team_name_tag(s.loser));
  } else {
    text.set(translate(1, "Versus %s", "EX: Versus AAA team"));
    fill(text, "%s", team_name_tag(s.loser).c_str());
  }
  return text;
}

int season_year(const SERIES& s)
{
  if (s.league)
    return s.league->season_year;
  return s.game->scheduled_game ? s.game->scheduled_game->year : 0;
}

void championship_achievements(const SERIES& s)
{
  HUMAN_MANAGER* manager = winner_manager(s);
  if (!manager)
    return;
  const int year = season_year(s);
  const RUFT_STRING text = versus_text(s, true);
  give(s, manager, s.game->series_sweep ? ACH_CHAMPIONSHIP_SWEEP : ACH_CHAMPIONSHIP, text,
       series_round_key(year, s.round));
  WORLD* world = world_of(s.game);
  LEAGUE* own = world ? world->get_league(s.winner->league_id) : nullptr;
  if (!own)
    own = s.league;
  if (!own || !own->rules_financials || !SERVICES::team_payroll)
    return;
  PTRARRAY teams;
  own->get_teams(&teams, true, s.game->database);
  std::vector<int64_t> payrolls;
  int champion_index = -1;
  for (int i = 0; i < teams.count; ++i) {
    auto* team = static_cast<TEAM*>(teams.get(i));
    if (!team)
      continue;
    if (team->team_id == s.winner_id)
      champion_index = static_cast<int>(payrolls.size());
    payrolls.push_back(SERVICES::team_payroll(team));
  }
  teams.remove_all();
  if (payroll_in_lowest_third(payrolls, champion_index))
    give(s, manager, ACH_CHAMPIONSHIP_PAYROLL, text, series_season_key(year));
}

int round_best_of(const SERIES& s)
{
  if (const PLAYOFF_ROUND* settings = s.playoffs->find_round(s.round))
    return settings->best_of;
  return s.fixture->best_of;
}

}  // namespace

void record_series_result(GAME* game)
{
  if (!game || !game->playoffs || !game->scheduled_game)
    return;
  SCHEDULED_GAME* scheduled = game->scheduled_game;
  if (scheduled->game_type != GT_PLAYOFF && scheduled->game_type != GT_TOURNAMENT_PLAYOFF)
    return;
  PLAYOFFS_STRUCT* p = game->playoffs;

  // 1. Counted as played: the deciding game is no game "still to come" that
  // the series' remaining games are cancelled with.
  scheduled->played = true;
  bool sweep = false;
  if (!p->record_game_result(scheduled, &sweep))
    return;
  if (sweep)
    game->series_sweep = 1;

  SERIES s;
  s.game = game;
  s.playoffs = p;
  s.fixture = p->find_series_of_game(scheduled);
  if (!s.fixture || !s.fixture->finished || s.fixture->winner == 0)
    return;  // a pool round's pair: no series news
  s.league = game->league;
  s.round = p->round;
  s.final_round = p->max_round > 0 && p->round == p->max_round - 1;
  s.winner_id = s.fixture->winner;
  s.loser_id = other_team(s.fixture, s.winner_id);
  s.winner = team_by_id(game, s.winner_id);
  s.loser = team_by_id(game, s.loser_id);
  s.score = series_score_text(s.fixture->result0, s.fixture->result1);

  // 2. The split of the MVP's lines.
  const bool card_level_12 = card_mode() && s.league && s.league->league_level == 12;
  const bool tournament = s.league && s.league->is_tournament;
  const int split = tournament || card_level_12 ? SERIES_SPLIT_OVERALL : SERIES_SPLIT_POSTSEASON;

  // 3. An association final (a tournament league plays its playoff games
  // as tournament playoff games).
  SERIES_ASSOCIATION association;
  if (scheduled->game_type == GT_PLAYOFF && !tournament && SERVICES::association_final &&
      SERVICES::association_final(game, s.league, &association)) {
    if (s.final_round)
      association_mail(s, association);
    return;
  }
  // 4. A tournament.
  if (tournament) {
    if (s.final_round)
      tournament_mail(s);
    return;
  }
  // 5. The league's own playoffs (the round-robin group stage has no news).
  if (s.round == 0 && p->play_off_mode == PLAYOFF_MODE_ROUND_ROBIN)
    return;
  PLAYER* mvp = series_mvp(s, split);
  if (s.final_round) {
    championship_mail(s, mvp);
    if (s.league && s.league->parent_league_id == 0 && TEAM_RESULTS_SERVICES::storyline_event)
      TEAM_RESULTS_SERVICES::storyline_event(game, STORYLINE_CHAMPIONSHIP, s.league, s.winner);
    championship_achievements(s);
  } else {
    next_round_mail(s, mvp);
    if (game->series_sweep && round_best_of(s) > 1)
      give(s, winner_manager(s), ACH_SERIES_SWEEP, versus_text(s, false), series_round_key(season_year(s), s.round));
  }
  if (p->max_round == s.round + 2)
    give(s, winner_manager(s), ACH_REACHED_FINAL, RUFT_STRING(" "), series_season_key(season_year(s)));
}

void install_series_results() { TEAM_RESULTS_SERVICES::series_result = record_series_result; }
