// Headline, recap, recap mails, box score page and game log of a finished
// game.

#include "box_score.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <tuple>

#include "calendar_date.h"
#include "database.h"
#include "database_app_services.h"
#include "date_texts.h"
#include "folder.h"
#include "geography.h"
#include "human_manager.h"
#include "league.h"
#include "mail_message.h"
#include "park.h"
#include "performance_timer.h"
#include "player.h"
#include "random_numbers.h"
#include "ruft_thread.h"
#include "scheduled_game.h"
#include "team.h"
#include "text_file.h"
#include "trace_log.h"
#include "translation.h"
#include "world.h"

RUFT_STRING (*game_text_hook)(GAME* game, int category, const GAME_TEXT_OBJECT* objects, int count) = nullptr;
void (*write_wpa_graph_hook)(GAME* game, GAME_REPLAY* replay, double visitor_win_probability) = nullptr;
bool (*wants_game_recap_mail_hook)(const HUMAN_MANAGER* manager) = nullptr;
int32 (*human_manager_id_hook)(const HUMAN_MANAGER* manager) = nullptr;
RUFT_STRING (*season_summary_hook)(PLAYER* player, LEAGUE* league) = nullptr;
int32 (*probable_starter_hook)(TEAM* team, int32 game_id) = nullptr;
bool (*add_message_hook)(DATABASE* database, MAIL_MESSAGE* message) = nullptr;
bool (*simulation_module_saves_outputs_hook)(const DATABASE* database) = nullptr;

namespace {

constexpr const char* PARAGRAPH = "(nl)(nl)";

// ---- Built-in texts (used while no text engine is installed)

struct FALLBACK_TEXT {
  int category;
  const char* text;  // %A first team, %B second team, %P first player, %S score
};

const FALLBACK_TEXT fallback_texts[] = {
    {GTC_ALLSTAR_HEADLINE, "%A beat %B %S in the All-Star Game"},
    {GTC_ALLSTAR_RECAP, "%A beat %B %S. %P was named the player of the game."},
    {GTC_EVENT_HEADLINE, "%A beat %B %S"},
    {GTC_EVENT_RECAP, "%A beat %B %S. %P was named the player of the game."},
    {GTC_PLAYOFF_HEADLINE, "%A beat %B %S in the playoffs"},
    {GTC_TIE_HEADLINE, "%A and %B play to a %S tie"},
    {GTC_GENERAL_HEADLINE, "%P leads %A past %B %S"},
    {GTC_STARTER_HEADLINE, "%P pitches %A past %B %S"},
    {GTC_HITTER_HEADLINE, "%P powers %A past %B %S"},
    {GTC_LOSER_STAR_HEADLINE, "%A beat %B %S despite %P"},
    {GTC_LED_AFTER_SEVEN_HEADLINE, "%A hold off %B %S"},
    {GTC_TIE_RECAP, "%A and %B played to a %S tie."},
    {GTC_PLAYOFF_OPENING, "%A beat %B %S in their playoff game."},
    {GTC_FIRST_GAME_OPENING, "%A opened their season with a %S win over %B."},
    {GTC_DELAY_OPENING, "The game between %A and %B was played after a weather delay."},
    {GTC_OPENING, "%A beat %B %S."},
    {GTC_PITCHERS_SENTENCE, "%P got the win."},
    {GTC_SAVE_SENTENCE, "%P earned the save."},
    {GTC_STANDINGS_LATE, "%A keep pushing in the standings."},
    {GTC_STANDINGS_EARLY, "It is still early in the season for %A."},
    {GTC_PITCHING_GEM, "%P was dominant on the mound."},
    {GTC_KEY_PLAY, "%P delivered the key hit."},
    {GTC_LOSER_PLAY_POSITIVE, "%A rallied late, but it was not enough."},
    {GTC_LOSER_PLAY_OTHER, "%B held on late."},
    {GTC_NO_KEY_PLAY, "%A never trailed by much."},
    {GTC_PLAYER_OF_GAME, "%P was the player of the game."},
};

RUFT_STRING player_name(const PLAYER* player)
{
  if (!player)
    return RUFT_STRING();
  return RUFT_STRING(player->get_full_name(false).c_str());
}

RUFT_STRING team_name(const TEAM* team)
{
  if (!team)
    return RUFT_STRING();
  RUFT_STRING* name = team->get_name_text(false);
  return RUFT_STRING(name ? name->c_str() : "");
}

RUFT_STRING fallback_text(GAME* game, int category, const GAME_TEXT_OBJECT* objects, int count)
{
  const char* pattern = nullptr;
  for (const FALLBACK_TEXT& entry : fallback_texts)
    if (entry.category == category)
      pattern = entry.text;
  if (!pattern)
    return RUFT_STRING();
  const TEAM* teams[2] = {};
  const PLAYER* first_player = nullptr;
  int team_count = 0;
  for (int i = 0; i < count; ++i) {
    if (objects[i].kind == GTO_TEAM && team_count < 2)
      teams[team_count++] = static_cast<const TEAM*>(objects[i].object);
    else if ((objects[i].kind == GTO_PLAYER || objects[i].kind == GTO_PLAYER_GAME) && !first_player)
      first_player = static_cast<const PLAYER*>(objects[i].object);
  }
  RUFT_STRING score;
  if (game) {
    const int high = std::max(game->get_runs(0), game->get_runs(1));
    const int low = std::min(game->get_runs(0), game->get_runs(1));
    score.format("%d-%d", high, low);
  }
  RUFT_STRING out;
  for (const char* p = pattern; *p; ++p) {
    if (*p == '%' && p[1]) {
      ++p;
      switch (*p) {
        case 'A': out.append(team_name(teams[0])); continue;
        case 'B': out.append(team_name(teams[1])); continue;
        case 'P': out.append(first_player ? player_name(first_player) : RUFT_STRING("The team")); continue;
        case 'S': out.append(score); continue;
        default: break;
      }
    }
    const char one[2] = {*p, 0};
    out.append(one);
  }
  return out;
}

// ---- Small game questions

int winner_index(const GAME* game) { return game->get_runs(0) > game->get_runs(1) ? 0 : 1; }

int scheduled_type(const GAME* game) { return game->scheduled_game ? game->scheduled_game->game_type : static_cast<int>(GT_REGULAR); }

int game_innings(const GAME* game) { return game->scheduled_game ? game->scheduled_game->innings : 0; }

int inning_runs(const GAME* game, int team, int inning) { return game->get_inning_runs(inning, team); }

// Extra innings, or a home team that leads by no more than it scored in the
// last inning played.
bool is_walk_off_or_extra(const GAME* game)
{
  const int innings = game_innings(game);
  if (innings > 9)
    return true;
  const int lead = game->get_runs(1) - game->get_runs(0);
  return lead > 0 && lead <= inning_runs(game, 1, innings);
}

bool pitched_game_started(const PLAYER* player)
{
  return player && player->current_game_pitching_line && player->current_game_pitching_line->gs > 0;
}

// Adds 1 to a developer counter of the game's database (developer tools on).
void count_developer(GAME* game, int32 DATABASE_DEBUG_COUNTERS::*counter, int index = -1)
{
  if (!game->database || !database_app_services.developer_tools_enabled)
    return;
  lock_mutex(get_debug_mutex());
  if (index >= 0)
    game->database->debug_counters.key_play_rules[index] += 1;
  else
    game->database->debug_counters.*counter += 1;
  unlock_mutex(get_debug_mutex());
}

GAME_TEXT_OBJECT obj_team(const GAME* game, int index) { return {game->teams[index], GTO_TEAM}; }
GAME_TEXT_OBJECT obj_player(const PLAYER* player) { return {player, GTO_PLAYER_GAME}; }
GAME_TEXT_OBJECT obj_game(const GAME* game) { return {game, GTO_GAME}; }

int team_games_played(const GAME* game, int team)
{
  const TEAM* club = game->teams[team];
  if (!club)
    return 0;
  return club->get_team_stats(game->scheduled_game ? game->scheduled_game->league_id : 0).g;
}

int league_games_per_team(const GAME* game)
{
  return game->league ? game->league->rules_schedule_games_per_team : 0;
}

// Text 832 after a fifth of the season, else 838 when at least min_games
// were played, else nothing.
RUFT_STRING standings_sentence(GAME* game, int winner, int loser, int min_games)
{
  const int played = team_games_played(game, winner);
  if (played > league_games_per_team(game) / 5)
    return get_game_text(game, GTC_STANDINGS_LATE, {obj_team(game, winner), obj_team(game, loser), obj_game(game)});
  if (played >= min_games)
    return get_game_text(game, GTC_STANDINGS_EARLY, {obj_team(game, winner), obj_team(game, loser), obj_game(game)});
  return RUFT_STRING();
}

bool chance_50() { return random_int_in_range(0, 99) <= 49; }

// ---- The next game of a playoff series

SCHEDULED_GAME* next_series_game(const GAME* game)
{
  const SCHEDULED_GAME* current = game->scheduled_game;
  WORLD* world = game->database ? game->database->world : nullptr;
  if (!current || !world)
    return nullptr;
  SCHEDULED_GAME* best = nullptr;
  for (int i = 0; i < world->scheduled_games.count; ++i) {
    auto* other = static_cast<SCHEDULED_GAME*>(world->scheduled_games.get(i));
    if (!other || other == current || other->deleted || other->played || other->game_type != current->game_type)
      continue;
    const bool same_teams = (other->home_team == current->home_team && other->away_team == current->away_team) ||
                            (other->home_team == current->away_team && other->away_team == current->home_team);
    if (!same_teams)
      continue;
    auto key = [](const SCHEDULED_GAME* g) {
      return std::make_tuple(g->year, g->month, g->day, g->time, g->league_id);
    };
    if (!best || key(other) < key(best))
      best = other;
  }
  return best;
}

int series_games_played(const GAME* game)
{
  const SCHEDULED_GAME* current = game->scheduled_game;
  WORLD* world = game->database ? game->database->world : nullptr;
  if (!current || !world)
    return 0;
  int played = 0;
  for (int i = 0; i < world->scheduled_games.count; ++i) {
    auto* other = static_cast<SCHEDULED_GAME*>(world->scheduled_games.get(i));
    if (!other || other->deleted || other->game_type != current->game_type)
      continue;
    const bool same_teams = (other->home_team == current->home_team && other->away_team == current->away_team) ||
                            (other->home_team == current->away_team && other->away_team == current->home_team);
    if (same_teams && (other->played || other == current))
      ++played;
  }
  return played;
}

void replace_first(RUFT_STRING& text, const char* token, const char* value)
{
  int position = 0;
  text.replace_next(token, value, &position);
}

RUFT_STRING name_tag(const PLAYER* player)
{
  RUFT_STRING tag;
  tag.format("<%s:player#%d>", player->get_full_name(false).c_str(), player->id);
  return tag;
}

RUFT_STRING next_game_sentence(GAME* game)
{
  RUFT_STRING out;
  SCHEDULED_GAME* next = next_series_game(game);
  DATABASE* db = game->database;
  if (!next || !db || !db->world)
    return out;
  TEAM* home = db->get_team(next->home_team);
  PARK* park = home ? db->get_park(home->park_id) : nullptr;
  CITY* city = home ? db->world->find_city(home->city_id) : nullptr;
  const bool has_park = park && !park->name.is_empty();
  const bool has_city = city && !city->name.is_empty();
  CALENDAR_DATE date(next->day, next->month, next->year);
  const int days = date.get_days_since(db->world->current_date);
  RUFT_STRING pattern;
  RUFT_STRING date_text;
  if (days == 1) {
    if (has_park && has_city)
      pattern.set(translate(0, "The next game is set to be played tomorrow at %parkname in %cityname.",
                          "EX: The next game is set to be played tomorrow at AAA ballpark in BBB city."));
    else if (has_park)
      pattern.set(translate(0, "The next game is set to be played tomorrow at %s.",
                          "EX: The next game is set to be played tomorrow at AAA ballpark."));
    else if (has_city)
      pattern.set(translate(0, "The next game is set to be played tomorrow in %s.",
                          "EX: The next game is set to be played tomorrow in BBB city."));
  } else if (has_park || has_city) {
    if (chance_50()) {
      date_text.set(get_weekday_string(&date, true)->c_str());
      if (has_park && has_city)
        pattern.set(translate(0, "Game %number is scheduled for %date at %parkname in %cityname.",
                            "EX: Game 3 is scheduled for Tuesday at AAA ballpark in BBB city."));
      else if (has_park)
        pattern.set(translate(0, "Game %number is scheduled for %date at %parkname.",
                            "EX: Game 3 is scheduled for Tuesday at AAA ballpark."));
      else
        pattern.set(translate(0, "Game %number is scheduled for %date in %cityname.",
                            "EX: Game 3 is scheduled for Tuesday in BBB city."));
    } else {
      date_text.set(get_date_string(&date, 8));
      if (has_park && has_city)
        pattern.set(translate(0, "The next game is set to be played for %date at %parkname in %cityname.",
                            "EX: The next game is set to be played for 10/3 at AAA ballpark in BBB city."));
      else if (has_park)
        pattern.set(translate(0, "The next game is set to be played for %date at %parkname.",
                            "EX: The next game is set to be played for 10/3 at AAA ballpark."));
      else
        pattern.set(translate(0, "The next game is set to be played for %date in %cityname.",
                            "EX: The next game is set to be played for 10/3 in BBB city."));
    }
  }
  const RUFT_STRING park_name(has_park ? translate(0, park->name.c_str()) : "");
  const RUFT_STRING city_name(has_city ? city->name.c_str() : "");
  RUFT_STRING sentence(pattern);
  if (pattern.is_empty()) {
    // Neither park nor city: no sentence, the starters may still follow.
  } else if (days == 1 && !(has_park && has_city)) {
    // The one-place forms carry a plain %s.
    replace_first(sentence, "%s", has_park ? park_name.c_str() : city_name.c_str());
  } else {
    RUFT_STRING number;
    number.set_int(series_games_played(game) + 1);
    replace_first(sentence, "%parkname", park_name.c_str());
    replace_first(sentence, "%cityname", city_name.c_str());
    replace_first(sentence, "%number", number.c_str());
    replace_first(sentence, "%date", date_text.c_str());
  }
  out.append(sentence);

  TEAM* visitor = db->get_team(next->away_team);
  PLAYER* starter_0 = visitor && probable_starter_hook ? db->get_player_by_id(probable_starter_hook(visitor, next->game_id)) : nullptr;
  PLAYER* starter_1 = home && probable_starter_hook ? db->get_player_by_id(probable_starter_hook(home, next->game_id)) : nullptr;
  if (starter_0 && starter_1) {
    const int name_draw = random_int_in_range(0, 99);
    const int wording_draw = random_int_in_range(0, 99);
    auto team_text = [&](TEAM* team) {
      RUFT_STRING* text = name_draw > 49 ? team->get_name_text(false) : team->get_name_text(true, true, false);
      return RUFT_STRING(text ? text->c_str() : "");
    };
    RUFT_STRING starters(wording_draw > 49
                             ? translate(0, "Slated to start are %playername1 for %teamname1 and %playername2 for %teamname2")
                             : translate(0, "The scheduled starters for the game are %playername1 for %teamname1 and "
                                            "%playername2 for the %teamname2."));
    replace_first(starters, "%playername1", name_tag(starter_0).c_str());
    replace_first(starters, "%teamname1", team_text(visitor).c_str());
    replace_first(starters, "%playername2", name_tag(starter_1).c_str());
    replace_first(starters, "%teamname2", team_text(home).c_str());
    if (!out.is_empty())
      out.append(" ");
    out.append(starters);
  }
  return out;
}

// ---- Headline

void choose_headline(GAME* game, int winner, int loser)
{
  PLAYER* star = game->player_of_the_game;
  const int type = scheduled_type(game);
  fill_game_stats(star);
  RUFT_STRING headline;
  if (type == GT_PLAYOFF) {
    headline = get_game_text(game, GTC_PLAYOFF_HEADLINE,
                             {obj_team(game, winner), obj_team(game, loser), obj_player(star), obj_game(game)});
  } else if (game->is_tied()) {
    headline = get_game_text(game, GTC_TIE_HEADLINE,
                             {obj_team(game, 0), obj_team(game, 1), obj_player(star), obj_game(game)});
  } else if (is_walk_off_or_extra(game)) {
    GAME_REPLAY_ENTRY* key = game->find_key_play(1);
    PLAYER* hero = star;
    if (key && key->ended_game && key->get_batter()) {
      hero = key->get_batter();
      fill_game_stats(hero);
    }
    headline = get_game_text(game, GTC_GENERAL_HEADLINE,
                             {obj_team(game, winner), obj_team(game, loser), obj_player(hero), obj_game(game)});
  } else {
    int category = 0;
    const int star_team = game_team_of(game, star);
    if (star && star_team == winner && star->game_score > 65.0) {
      if (is_game_pitcher(game, star))
        category = pitched_game_started(star) ? GTC_STARTER_HEADLINE : 0;
      else
        category = GTC_HITTER_HEADLINE;
    } else if (star && star_team == loser && star->game_score > 65.0) {
      category = GTC_LOSER_STAR_HEADLINE;
    }
    if (category == 0) {
      int sums[2] = {};
      for (int t = 0; t < 2; ++t)
        for (int i = 1; i <= 7; ++i)
          sums[t] += inning_runs(game, t, i);
      category = sums[winner] > sums[loser] && game_innings(game) <= 9 ? GTC_LED_AFTER_SEVEN_HEADLINE
                                                                        : GTC_GENERAL_HEADLINE;
    }
    headline = get_game_text(game, category,
                             {obj_team(game, winner), obj_team(game, loser), obj_player(star), obj_game(game)});
  }
  game->headline = headline;
  game->recap_text = game->compose_recap(winner, loser);
}

bool headline_wanted(GAME* game)
{
  const int type = scheduled_type(game);
  if (!database_app_services.base_language)
    return false;
  if (game->headline.is_empty())
    return true;
  if (type == GT_PLAYOFF || type == GT_TOURNAMENT_PLAYOFF)
    return false;
  return game_innings(game) > 9 || (game->get_runs(0) <= game->get_runs(1) && inning_runs(game, 1, 9) > 0);
}

// ---- Mail

void send_event_mail(GAME* game)
{
  DATABASE* db = game->database;
  if (!db)
    return;
  auto* message = new MAIL_MESSAGE;
  if (db->world)
    message->date = db->world->current_date;
  message->message_type = 3;  // category
  message->important = 1;
  message->recipient_id = -1;
  if (game->scheduled_game && game->scheduled_game->league_id != 0)
    message->league_id_0 = game->scheduled_game->league_id;
  if (game->player_of_the_game)
    message->player_ids[0] = game->player_of_the_game->id;
  message->set_subject(game->headline.c_str());
  RUFT_STRING body(game->recap_text);
  if (game->player_of_the_game && season_summary_hook) {
    body.append(PARAGRAPH);
    body.append(season_summary_hook(game->player_of_the_game, game->league));
  }
  message->set_body(body.c_str());
  add_game_links(message, game);
  if (!add_game_message(db, message))
    delete message;
}

// The manager's 1-based place in the database's list of human managers.
int32 manager_id_of(const DATABASE* database, const HUMAN_MANAGER* manager)
{
  if (!manager)
    return 0;
  if (human_manager_id_hook)
    return human_manager_id_hook(manager);
  const int index = database ? database->human_managers.index_of(manager) : -1;
  return index >= 0 ? index + 1 : 0;
}

void send_team_mails(GAME* game)
{
  if (game->headline.is_empty() || !game->database)
    return;
  TEAM* home = game->teams[1];
  TEAM* visitor = game->teams[0];
  const HUMAN_MANAGER* home_manager = home ? home->get_human_manager() : nullptr;
  const HUMAN_MANAGER* visitor_manager = visitor ? visitor->get_human_manager() : nullptr;
  TEAM* order[2] = {home, visitor};
  for (int i = 0; i < 2; ++i) {
    TEAM* team = order[i];
    if (!team)
      continue;
    if (i == 1 && visitor_manager && visitor_manager == home_manager)
      continue;
    const HUMAN_MANAGER* manager = i == 0 ? home_manager : visitor_manager;
    if (!manager || !wants_game_recap_mail_hook || !wants_game_recap_mail_hook(manager))
      continue;
    if (!has_game_mail(game->database, manager_id_of(game->database, manager), game))
      send_game_recap_mail(game, team);
  }
}

void replace_all(RUFT_STRING& text, const char* pattern, const char* replacement)
{
  int position = 0;
  while (text.replace_next(pattern, replacement, &position)) {
  }
}

// ---- Box score page

void html_escape(RUFT_STRING& text) { text.escape_xml(false); }

RUFT_STRING escaped_name(const PLAYER* player)
{
  RUFT_STRING name = player_name(player);
  if (name.is_empty() && player)
    name.format("Player %d", player->id);
  html_escape(name);
  return name;
}

RUFT_STRING escaped_team(const TEAM* team, int index)
{
  RUFT_STRING name = team_name(team);
  if (name.is_empty())
    name.set(index == 0 ? "Visitors" : "Home");
  html_escape(name);
  return name;
}

void add_batting(BASIC_BATTING_STATS& total, const BASIC_BATTING_STATS& line)
{
  total.ab += line.ab;
  total.r += line.r;
  total.h += line.h;
  total.rbi += line.rbi;
  total.bb += line.bb;
  total.k += line.k;
  total.d += line.d;
  total.t += line.t;
  total.hr += line.hr;
  total.sb += line.sb;
  total.pa += line.pa;
}

void add_pitching(BASIC_PITCHING_STATS& total, const BASIC_PITCHING_STATS& line)
{
  const int outs = total.ip * 3 + total.ipf + line.ip * 3 + line.ipf;
  total.ip = static_cast<int16>(outs / 3);
  total.ipf = static_cast<uint8>(outs % 3);
  total.ha += line.ha;
  total.r += line.r;
  total.er += line.er;
  total.bb += line.bb;
  total.k += line.k;
  total.hra += line.hra;
  total.pi += line.pi;
  total.bf += line.bf;
}

const char* position_text(int code)
{
  static const char* const names[] = {"", "P", "C", "1B", "2B", "3B", "SS", "LF", "CF", "RF", "DH", "PH", "PR"};
  return code >= 1 && code <= 12 ? names[code] : "";
}

}  // namespace

// ---- Text engine

RUFT_STRING get_game_text(GAME* game, int category, std::initializer_list<GAME_TEXT_OBJECT> objects)
{
  const GAME_TEXT_OBJECT* list = objects.begin();
  const int count = static_cast<int>(objects.size());
  if (game_text_hook)
    return game_text_hook(game, category, list, count);
  return fallback_text(game, category, list, count);
}

// ---- Player game records

void fill_game_stats(PLAYER* player)
{
  if (!player)
    return;
  player->current_game_batting_total = BATTING_STATS();
  player->current_game_pitching_total = PITCHING_STATS();
  if (player->current_game_batting_line)
    player->current_game_batting_total.add_game_line(*player->current_game_batting_line);
  if (player->current_game_pitching_line)
    player->current_game_pitching_total.add_game_line(*player->current_game_pitching_line);
}

void fill_game_stats_for_role(GAME* game, PLAYER* player)
{
  if (!player)
    return;
  if (is_game_pitcher(game, player)) {
    player->current_game_pitching_total = PITCHING_STATS();
    if (player->current_game_pitching_line)
      player->current_game_pitching_total.add_game_line(*player->current_game_pitching_line);
  } else {
    player->current_game_batting_total = BATTING_STATS();
    if (player->current_game_batting_line)
      player->current_game_batting_total.add_game_line(*player->current_game_batting_line);
  }
}

bool is_game_pitcher(const GAME* game, const PLAYER* player)
{
  if (!player)
    return false;
  if (game) {
    const GAME_PLAYER_STATE* state = game->find_player_state(player);
    if (state && state->game_position != 0)
      return state->game_position == 1;
  }
  return player->position == 1;
}

int game_team_of(const GAME* game, const PLAYER* player)
{
  if (!game || !player)
    return -1;
  for (int t = 0; t < 2; ++t)
    if (game->sides[t].game_roster.index_of(player) >= 0)
      return t;
  if (const GAME_PLAYER_STATE* state = game->find_player_state(player)) {
    for (int t = 0; t < 2; ++t)
      if (game->teams[t] && state->game_team_id == game->teams[t]->team_id)
        return t;
  }
  for (int t = 0; t < 2; ++t)
    if (game->teams[t] && player->team_id == game->teams[t]->team_id)
      return t;
  return -1;
}

// ---- Key play

GAME_REPLAY_ENTRY* GAME::find_key_play(int team)
{
  if (!game_replay || (team != 0 && team != 1))
    return nullptr;
  PTRARRAY& plays = game_replay->plays;
  auto play_at = [&](int i) { return static_cast<GAME_REPLAY_ENTRY*>(plays.get(i)); };
  auto matches = [&](const GAME_REPLAY_ENTRY* p) {
    return p && p->kind == REPLAY_KIND_PLATE_APPEARANCE && p->batting_team == team && p->result > 0;
  };
  const int other = 1 - team;
  const int lead = get_score_difference(team);
  auto search = [&](auto rule) -> GAME_REPLAY_ENTRY* {
    for (int i = plays.count - 1; i >= 0; --i) {
      GAME_REPLAY_ENTRY* p = play_at(i);
      if (matches(p) && rule(p))
        return p;
    }
    return nullptr;
  };
  auto found = [&](GAME_REPLAY_ENTRY* p, int counter) {
    count_developer(this, nullptr, counter);
    return p;
  };

  GAME_REPLAY_ENTRY* last = plays.count > 0 ? play_at(plays.count - 1) : nullptr;
  if (last && last->ended_game && lead > 0 && matches(last))
    return found(last, 0);
  if (auto* p = search([&](const GAME_REPLAY_ENTRY* e) {
        return e->inning > 9 && e->wpa > 0.0f && e->rbi >= 1 && e->runs[team] <= e->runs[other];
      }))
    return found(p, 0);
  if (auto* p = search([](const GAME_REPLAY_ENTRY* e) { return e->leverage > 2.0f && e->wpa > 0.0f && e->rbi >= 1; }))
    return found(p, 1);
  if (auto* p = search([](const GAME_REPLAY_ENTRY* e) {
        return e->result == 9 && e->rbi == 4 && std::abs(e->runs[0] - e->runs[1]) < 6;
      }))
    return found(p, 2);
  {
    GAME_REPLAY_ENTRY* best = nullptr;
    double best_value = 0.0;
    for (int i = 0; i < plays.count; ++i) {
      GAME_REPLAY_ENTRY* p = play_at(i);
      if (!matches(p))
        continue;
      const double value = static_cast<double>(p->wpa) * p->leverage;
      if (!best || value >= best_value) {
        best = p;
        best_value = value;
      }
    }
    if (best && best->wpa > 0.15f)
      return found(best, 3);
  }
  PLAYER* star = player_of_the_game;
  if (star && !is_game_pitcher(this, star)) {
    if (auto* p = search([&](const GAME_REPLAY_ENTRY* e) {
          return e->leverage > 1.0f && e->wpa > 0.1f && e->get_batter() == star;
        }))
      return found(p, 4);
  }
  if (auto* p = search([&](const GAME_REPLAY_ENTRY* e) {
        return e->rbi > 2 || (e->rbi >= 1 && lead <= e->rbi) || (e->rbi > 1 && e->leverage > 1.0f);
      }))
    return found(p, 5);
  if (auto* p = search([](const GAME_REPLAY_ENTRY* e) { return e->rbi >= 1 && e->wpa > 0.1f; }))
    return found(p, 6);
  if (auto* p = search([](const GAME_REPLAY_ENTRY* e) { return e->wpa > 0.1f && e->leverage > 1.0f; }))
    return found(p, 7);
  return nullptr;
}

// ---- Recap

RUFT_STRING GAME::compose_recap(int winner, int loser)
{
  play_text.clear();
  PLAYER* star = player_of_the_game;
  fill_game_stats(star);
  const GAME_TEXT_OBJECT w = obj_team(this, winner);
  const GAME_TEXT_OBJECT l = obj_team(this, loser);
  const GAME_TEXT_OBJECT g = obj_game(this);
  if (is_tied())
    return get_game_text(this, GTC_TIE_RECAP, {obj_team(this, 0), obj_team(this, 1), obj_player(star), g});

  const int type = scheduled_type(this);
  const bool playoff = type == GT_PLAYOFF;
  bool gem = star && is_game_pitcher(this, star) && star->game_score > 65.0 && pitched_game_started(star);
  if (gem && is_walk_off_or_extra(this)) {
    GAME_REPLAY_ENTRY* key = find_key_play(1);
    if (key && key->ended_game)
      gem = false;
  }
  const int star_team = game_team_of(this, star);

  // First paragraph.
  int sentences = 0;
  bool first_game = false;
  bool standings_written = false;
  if (playoff) {
    play_text.append(get_game_text(this, GTC_PLAYOFF_OPENING, {w, l, obj_player(star), g}));
  } else if (team_games_played(this, winner) == 1) {
    first_game = true;
    play_text.append(get_game_text(this, GTC_FIRST_GAME_OPENING, {w, l, obj_player(star), g}));
  } else {
    if (random_int_in_range(1, 60) < delay_minutes || random_int_in_range(1, 10) == 1) {
      play_text.append(get_game_text(this, GTC_DELAY_OPENING, {w, l, obj_player(star), g}));
      play_text.append(PARAGRAPH);
      sentences = 1;
    }
    play_text.append(get_game_text(this, GTC_OPENING, {w, l, obj_player(star), g}));
  }
  if (!playoff && !gem && chance_50()) {
    fill_game_stats(winning_pitcher);
    fill_game_stats(losing_pitcher);
    play_text.append(" ");
    play_text.append(get_game_text(this, GTC_PITCHERS_SENTENCE,
                                   {w, l, obj_player(winning_pitcher), obj_player(losing_pitcher), g}));
    ++sentences;
  }
  if (!playoff && save_pitcher && save_pitcher->current_game_pitching_line &&
      save_pitcher->current_game_pitching_line->s > 0 && chance_50()) {
    fill_game_stats(save_pitcher);
    play_text.append(" ");
    play_text.append(get_game_text(this, GTC_SAVE_SENTENCE, {w, l, obj_player(save_pitcher), g}));
    ++sentences;
  }
  if (!playoff && !first_game && sentences < 2) {
    const RUFT_STRING standings = standings_sentence(this, winner, loser, 2);
    if (!standings.is_empty()) {
      play_text.append(" ");
      play_text.append(standings);
    }
    standings_written = true;
  }
  play_text.append(PARAGRAPH);

  // Second paragraph.
  if (gem) {
    play_text.append(get_game_text(this, GTC_PITCHING_GEM, {w, l, g, obj_player(star)}));
    if (star_team == winner) {
      play_text.append(PARAGRAPH);
      play_text.append(get_game_text(this, GTC_PLAYER_OF_GAME, {w, l, g, obj_player(star)}));
    }
  } else if (GAME_REPLAY_ENTRY* key = find_key_play(winner)) {
    PLAYER* batter = key->get_batter();
    PLAYER* pitcher_of_play = key->get_fielder(1);
    fill_game_stats(batter);
    fill_game_stats(pitcher_of_play);
    play_text.append(get_game_text(
        this, GTC_KEY_PLAY, {w, l, {key, GTO_PLAY}, g, obj_player(batter), obj_player(pitcher_of_play)}));
    play_text.append(PARAGRAPH);
    PLAYER* featured = batter;
    if (star && star_team == winner && chance_50())
      featured = star;
    fill_game_stats(featured);
    play_text.append(get_game_text(this, GTC_PLAYER_OF_GAME, {w, l, g, obj_player(featured)}));
  } else {
    GAME_REPLAY_ENTRY* late = nullptr;
    if (game_replay) {
      for (int i = game_replay->plays.count - 1; i >= 0 && !late; --i) {
        auto* p = static_cast<GAME_REPLAY_ENTRY*>(game_replay->plays.get(i));
        if (p && p->batting_team == loser && p->kind == REPLAY_KIND_PLATE_APPEARANCE && p->result > 0 &&
            p->wpa < 0.2f && p->leverage >= 2.0f)
          late = p;
      }
    }
    if (late) {
      count_developer(this, &DATABASE_DEBUG_COUNTERS::recap_loser_plays);
      PLAYER* batter = late->get_batter();
      PLAYER* pitcher_of_play = late->get_fielder(1);
      fill_game_stats(batter);
      fill_game_stats(pitcher_of_play);
      const GAME_TEXT_OBJECT play{late, GTO_PLAY};
      if (late->wpa > 0.0f)
        play_text.append(get_game_text(this, GTC_LOSER_PLAY_POSITIVE,
                                       {l, w, play, g, obj_player(batter), obj_player(pitcher_of_play)}));
      else
        play_text.append(get_game_text(this, GTC_LOSER_PLAY_OTHER,
                                       {w, l, play, g, obj_player(pitcher_of_play), obj_player(batter)}));
    } else {
      count_developer(this, &DATABASE_DEBUG_COUNTERS::recap_no_key_play);
      play_text.append(get_game_text(this, GTC_NO_KEY_PLAY, {w, l, g, obj_player(star)}));
      if (star && star_team == winner) {
        play_text.append(PARAGRAPH);
        play_text.append(get_game_text(this, GTC_PLAYER_OF_GAME, {w, l, g, obj_player(star)}));
      }
    }
  }

  // Closing paragraph.
  if (playoff) {
    play_text.append(PARAGRAPH);
    if (playoff_series)
      play_text.append(next_game_sentence(this));
  } else if (!standings_written) {
    const RUFT_STRING standings = standings_sentence(this, winner, loser, 0);
    play_text.append(PARAGRAPH);
    play_text.append(standings);
  }
  play_text.append(PARAGRAPH);
  return RUFT_STRING(play_text);
}

// ---- Mail services

bool add_game_message(DATABASE* database, MAIL_MESSAGE* message)
{
  if (add_message_hook)
    return add_message_hook(database, message);
  if (!database || !message)
    return false;
  for (RUFT_STRING* text : {&message->subject, &message->body}) {
    replace_all(*text, "(nl)", "\n");
    replace_all(*text, "\\n", " ");
  }
  message->changed = 1;
  DATABASE_LOCK hold(database);
  int slot = -1;
  for (int i = 0; i < database->messages.count; ++i) {
    auto* old = static_cast<MAIL_MESSAGE*>(database->messages.get(i));
    if (!old || old->deleted) {
      slot = i;
      break;
    }
  }
  if (slot >= 0) {
    delete static_cast<MAIL_MESSAGE*>(database->messages.get(slot));
    database->messages.items[slot] = message;
  } else {
    if (!database->messages.add(message))
      return false;
    slot = database->messages.count - 1;
  }
  message->id = slot + 1;
  auto add_recipient = [&](int32 manager_id) {
    auto* entry = new MESSAGE_RECIPIENT;
    entry->id = database->message_recipients.count + 1;
    entry->message_id = message->id;
    entry->manager_id = manager_id;
    if (!database->message_recipients.add(entry))
      delete entry;
  };
  if (message->recipient_id == -1) {
    for (int i = 0; i < database->human_managers.count; ++i)
      if (database->human_managers.get(i))
        add_recipient(i + 1);
  } else {
    add_recipient(message->recipient_id);
  }
  return true;
}

void add_game_links(MAIL_MESSAGE* message, GAME* game)
{
  SCHEDULED_GAME* scheduled = game ? game->scheduled_game : nullptr;
  if (!message || !scheduled)
    return;
  message->game_id = scheduled->game_id;
  WORLD* world = game->database ? game->database->world : nullptr;
  const bool simulated = game->game_settings.simulated != 0;
  RUFT_STRING links;
  auto add_link = [&](const char* label, const char* tag) {
    links.append("<");
    links.append(translate(0, label));
    RUFT_STRING part;
    part.format(tag, scheduled->game_id);
    links.append(part);
  };
  if (!simulated || !world || scheduled->passes_filter(world->box_mode))
    add_link("View Boxscore", ":box#%d>(nl)");
  if (!simulated || !world || scheduled->passes_filter(world->log_mode))
    add_link("View Game Log", ":log#%d>(nl)");
  if (world && scheduled->passes_filter(world->highlights))
    add_link("Watch Highlights", ":highlight#%d>(nl)");
  if (links.is_empty())
    return;
  RUFT_STRING body(message->get_body());
  body.append(PARAGRAPH);
  body.append(links);
  message->set_body(body.c_str());
}

bool has_game_mail(DATABASE* database, int32 manager_id, GAME* game)
{
  if (!database || !game || !game->scheduled_game)
    return false;
  const SCHEDULED_GAME* scheduled = game->scheduled_game;
  const CALENDAR_DATE game_date(scheduled->day, scheduled->month, scheduled->year);
  DATABASE_LOCK hold(database);
  for (int i = database->message_recipients.count - 1; i >= 0; --i) {
    auto* entry = static_cast<MESSAGE_RECIPIENT*>(database->message_recipients.get(i));
    if (!entry || entry->removed || entry->manager_id != manager_id)
      continue;
    MAIL_MESSAGE* message = database->get_message(entry->message_id);
    if (!message || message->deleted || message->game_id != scheduled->game_id)
      continue;
    const int days = message->date.get_days_since(game_date);
    if (days >= -179 && days <= 179)
      return true;
  }
  return false;
}

void send_game_recap_mail(GAME* game, TEAM* team)
{
  if (!game || !team || !game->database)
    return;
  auto* message = new MAIL_MESSAGE;
  if (game->database->world)
    message->date = game->database->world->current_date;
  message->message_type = 1;  // category
  message->importance = 9;    // sub-kind: game recap
  message->important = 2;
  message->recipient_id = manager_id_of(game->database, team->get_human_manager());
  message->team_ids[0] = team->team_id;
  message->set_subject(game->headline.c_str());
  message->set_body(game->recap_text.c_str());
  add_game_links(message, game);
  if (!add_game_message(game->database, message))
    delete message;
}

// ---- make_boxscore

void make_boxscore(GAME* game, bool force)
{
  if (!game)
    return;
  PERFORMANCE_TIMER timer("make_boxscore");
  DATABASE* db = game->database;
  const bool module_saves = simulation_module_saves_outputs_hook && simulation_module_saves_outputs_hook(db);
  if (game->quick_sim && !module_saves)
    return;
  WORLD* world = db ? db->world : nullptr;
  SCHEDULED_GAME* scheduled = game->scheduled_game;
  const int type = scheduled_type(game);

  if (game->game_over && !game->quick_sim) {
    if (game->generate_recap) {
      const int winner = winner_index(game);
      const int loser = 1 - winner;
      if (type == GT_EXHIBITION || type == GT_SPRING || type == GT_TOURNAMENT || type == GT_TOURNAMENT_PLAYOFF) {
        // no headline
      } else if (is_allstar_game_type(type)) {
        PLAYER* star = game->player_of_the_game;
        fill_game_stats_for_role(game, star);
        const bool allstar = type == GT_ALLSTAR;
        const std::initializer_list<GAME_TEXT_OBJECT> objects = {
            {game->league, GTO_LEAGUE}, obj_game(game), obj_team(game, winner), obj_team(game, loser), obj_player(star)};
        game->headline = get_game_text(game, allstar ? GTC_ALLSTAR_HEADLINE : GTC_EVENT_HEADLINE, objects);
        game->recap_text = get_game_text(game, allstar ? GTC_ALLSTAR_RECAP : GTC_EVENT_RECAP, objects);
      } else if (type == GT_PLAYOFF && game->playoffs && game->playoffs->play_off_mode == 3 &&
                 game->playoffs->round == 0) {
        // round-robin pool: no headline
      } else if (headline_wanted(game)) {
        choose_headline(game, winner, loser);
      }
      if (is_allstar_game_type(type))
        send_event_mail(game);
      else
        send_team_mails(game);
      game->generate_recap = 0;
    }
    // An empty headline would wipe a note the game already carries.
    if (scheduled && !game->headline.is_empty())
      scheduled->note = game->headline;
  }

  if (game->game_replay && game->generate_wpa_graph && (!(world && world->delay_wpa) || !game->sim_output) &&
      write_wpa_graph_hook)
    write_wpa_graph_hook(game, game->game_replay, game->get_win_probability(0));

  if (!scheduled || !db)
    return;
  const bool write = !game->game_settings.simulated || force || game->background_game ||
                     (!game->quick_sim && world && scheduled->passes_filter(world->box_mode)) ||
                     (game->quick_sim && module_saves);
  if (!write)
    return;
  const RUFT_STRING name = SCHEDULED_GAME::make_box_score_file_name(scheduled->game_id);
  write_boxscores(name.c_str(), db->get_folder(DBF_BOX_SCORES), game, game->generate_wpa_graph != 0);
}

// ---- Game log

void write_log(GAME* game)
{
  if (!game || !game->scheduled_game)
    return;
  PERFORMANCE_TIMER timer("write_log");
  FOLDER* folder = game->database ? game->database->get_folder(DBF_GAME_LOGS) : nullptr;
  if (!folder) {
    log_trace("write_log", "no game log folder");
    return;
  }
  const RUFT_STRING name = game->scheduled_game->make_log_file_name();
  TEXT_FILE* file = folder->open_text_file(name.c_str(), TEXT_FILE_WRITE, false);
  if (!file) {
    log_trace("write_log", "cannot open", name.c_str());
    return;
  }
  bool ok = true;
  for (int i = 0; i < game->game_texts.count; ++i) {
    auto* line = static_cast<RUFT_STRING*>(game->game_texts.get(i));
    if (!line || line->is_empty())
      continue;
    ok = file->write_string(line->c_str()) && file->write_string("\n") && ok;
  }
  close_text_file(file);
  if (!ok)
    log_trace("write_log", "write failed", name.c_str());
  game->scheduled_game->log_written = true;
}

// ---- Box score

bool BOX_SCORE::line_score_balances() const
{
  for (const BOX_SCORE_SIDE& side : sides) {
    int sum = 0;
    for (int i = 1; i <= innings && i < SCHEDULED_GAME_SCORE_INNINGS; ++i)
      sum += side.inning_runs[i];
    if (sum != side.runs)
      return false;
  }
  return true;
}

void build_box_score(const GAME* game, BOX_SCORE* out)
{
  if (!out)
    return;
  *out = BOX_SCORE();
  if (!game)
    return;
  out->innings = std::min<int>(game_innings(game), SCHEDULED_GAME_SCORE_INNINGS - 1);
  for (int t = 0; t < 2; ++t) {
    BOX_SCORE_SIDE& side = out->sides[t];
    side.team = game->teams[t];
    for (int i = 1; i <= out->innings; ++i)
      side.inning_runs[i] = game->get_inning_runs(i, t);
    side.runs = game->get_runs(t);
    side.hits = game->get_hits(t);
    side.errors = game->get_errors(t);
    side.left_on_base = game->left_on_base[t];
    for (int slot = 0; slot < 9; ++slot) {
      const PTRARRAY& holders = game->slot_history[t][slot];
      std::vector<PLAYER*> players;
      for (int i = 0; i < holders.count; ++i)
        if (auto* p = static_cast<PLAYER*>(holders.get(i)))
          players.push_back(p);
      if (players.empty()) {
        if (PLAYER* p = game->lookup_player(game->sides[t].batting_order[slot].player_id))
          players.push_back(p);
      }
      for (size_t i = 0; i < players.size(); ++i) {
        PLAYER* p = players[i];
        if (std::any_of(side.batters.begin(), side.batters.end(),
                        [p](const BOX_SCORE_BATTER& b) { return b.player == p; }))
          continue;
        BOX_SCORE_BATTER batter;
        batter.player = p;
        batter.slot = slot;
        batter.substitute = i > 0;
        const GAME_PLAYER_STATE* state = game->find_player_state(p);
        batter.position = state && state->game_position ? state->game_position
                                                        : game->sides[t].batting_order[slot].position;
        if (p->current_game_batting_line)
          batter.line = *p->current_game_batting_line;
        add_batting(side.batting_total, batter.line);
        side.batters.push_back(batter);
      }
    }
    for (int i = 0; i < game->pitchers_used[t].count; ++i) {
      auto* p = static_cast<PLAYER*>(game->pitchers_used[t].get(i));
      if (!p)
        continue;
      BOX_SCORE_PITCHER pitcher;
      pitcher.player = p;
      if (p->current_game_pitching_line)
        pitcher.line = *p->current_game_pitching_line;
      pitcher.decision = p == game->winning_pitcher ? 'W' : p == game->losing_pitcher ? 'L'
                                                      : p == game->save_pitcher     ? 'S'
                                                                                    : 0;
      add_pitching(side.pitching_total, pitcher.line);
      side.pitchers.push_back(pitcher);
    }
  }
}

RUFT_STRING render_box_score_html(const GAME* game, const BOX_SCORE& box, bool with_wpa_graph)
{
  RUFT_STRING html;
  const int32 game_id = game && game->scheduled_game ? game->scheduled_game->game_id : 0;
  RUFT_STRING names[2] = {escaped_team(box.sides[0].team, 0), escaped_team(box.sides[1].team, 1)};
  html.format("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%s at %s</title>\n</head>\n<body>\n",
              names[0].c_str(), names[1].c_str());
  html.append_format("<h1>%s %d, %s %d</h1>\n", names[0].c_str(), box.sides[0].runs, names[1].c_str(),
                     box.sides[1].runs);
  if (game && !game->headline.is_empty()) {
    RUFT_STRING headline(game->headline);
    html_escape(headline);
    html.append_format("<h2>%s</h2>\n", headline.c_str());
  }

  html.append("<table class=\"linescore\">\n<tr><th></th>");
  for (int i = 1; i <= box.innings; ++i)
    html.append_format("<th>%d</th>", i);
  html.append("<th>R</th><th>H</th><th>E</th><th>LOB</th></tr>\n");
  for (int t = 0; t < 2; ++t) {
    const BOX_SCORE_SIDE& side = box.sides[t];
    html.append_format("<tr><td>%s</td>", names[t].c_str());
    for (int i = 1; i <= box.innings; ++i) {
      // The home team's unplayed bottom half shows as "X".
      const bool unplayed = t == 1 && i == box.innings && i >= 9 && side.inning_runs[i] == 0 &&
                            box.sides[1].runs > box.sides[0].runs &&
                            box.sides[1].runs - side.inning_runs[i] > box.sides[0].runs;
      if (unplayed)
        html.append("<td>X</td>");
      else
        html.append_format("<td>%d</td>", side.inning_runs[i]);
    }
    html.append_format("<td>%d</td><td>%d</td><td>%d</td><td>%d</td></tr>\n", side.runs, side.hits, side.errors,
                       side.left_on_base);
  }
  html.append("</table>\n");

  for (int t = 0; t < 2; ++t) {
    const BOX_SCORE_SIDE& side = box.sides[t];
    html.append_format("<h3>%s batting</h3>\n<table class=\"batting\">\n", names[t].c_str());
    html.append("<tr><th>Player</th><th>Pos</th><th>AB</th><th>R</th><th>H</th><th>RBI</th><th>BB</th><th>K</th>"
                "<th>HR</th></tr>\n");
    for (const BOX_SCORE_BATTER& b : side.batters) {
      html.append_format("<tr><td>%s%s</td><td>%s</td><td>%d</td><td>%d</td><td>%d</td><td>%d</td><td>%d</td>"
                         "<td>%d</td><td>%d</td></tr>\n",
                         b.substitute ? "&nbsp;&nbsp;" : "", escaped_name(b.player).c_str(), position_text(b.position),
                         b.line.ab, b.line.r, b.line.h, b.line.rbi, b.line.bb, b.line.k, b.line.hr);
    }
    const BASIC_BATTING_STATS& total = side.batting_total;
    html.append_format("<tr class=\"total\"><td>Totals</td><td></td><td>%d</td><td>%d</td><td>%d</td><td>%d</td>"
                       "<td>%d</td><td>%d</td><td>%d</td></tr>\n</table>\n",
                       total.ab, total.r, total.h, total.rbi, total.bb, total.k, total.hr);
  }

  for (int t = 0; t < 2; ++t) {
    const BOX_SCORE_SIDE& side = box.sides[t];
    html.append_format("<h3>%s pitching</h3>\n<table class=\"pitching\">\n", names[t].c_str());
    html.append("<tr><th>Pitcher</th><th>IP</th><th>H</th><th>R</th><th>ER</th><th>BB</th><th>K</th><th>HR</th>"
                "<th>PI</th></tr>\n");
    for (const BOX_SCORE_PITCHER& p : side.pitchers) {
      RUFT_STRING decision;
      if (p.decision)
        decision.format(" (%c)", p.decision);
      html.append_format("<tr><td>%s%s</td><td>%d.%d</td><td>%d</td><td>%d</td><td>%d</td><td>%d</td><td>%d</td>"
                         "<td>%d</td><td>%d</td></tr>\n",
                         escaped_name(p.player).c_str(), decision.c_str(), p.line.ip, p.line.ipf, p.line.ha, p.line.r,
                         p.line.er, p.line.bb, p.line.k, p.line.hra, p.line.pi);
    }
    html.append("</table>\n");
  }

  if (game) {
    html.append("<p class=\"notes\">");
    if (game->player_of_the_game)
      html.append_format("Player of the Game: %s<br>\n", escaped_name(game->player_of_the_game).c_str());
    if (const PARK* park = game->get_park()) {
      RUFT_STRING park_name(park->name);
      html_escape(park_name);
      html.append_format("Ballpark: %s<br>\n", park_name.c_str());
    }
    html.append_format("Temperature: %d&deg;F<br>\n", game->weather.temperature);
    if (game->scheduled_game)
      html.append_format("Start time: %d:%02d<br>\n", game->scheduled_game->time / 100,
                         game->scheduled_game->time % 100);
    html.append_format("Attendance: %d\n</p>\n", game->attendance);
  }
  if (with_wpa_graph) {
    const RUFT_STRING graph = SCHEDULED_GAME::make_wpa_graph_file_name(game_id);
    html.append_format("<img class=\"wpa\" src=\"../wpa/%s\" width=\"480\" height=\"320\" alt=\"WPA\">\n",
                       graph.c_str());
  }
  html.append("</body>\n</html>\n");
  return html;
}

bool write_boxscores(const char* file_name, FOLDER* folder, GAME* game, bool with_wpa_graph)
{
  if (!file_name || !folder || !game)
    return false;
  // Only a plain name in the box score folder.
  if (!file_name[0] || std::strchr(file_name, '/') || std::strchr(file_name, '\\') ||
      std::strcmp(file_name, ".") == 0 || std::strcmp(file_name, "..") == 0) {
    log_trace("write_boxscores", "bad file name", file_name);
    return false;
  }
  BOX_SCORE box;
  build_box_score(game, &box);
  if (!box.line_score_balances())
    log_trace("write_boxscores", "line score does not add up to the runs", file_name);
  const RUFT_STRING html = render_box_score_html(game, box, with_wpa_graph);
  TEXT_FILE* file = folder->open_text_file(file_name, TEXT_FILE_WRITE, false);
  if (!file) {
    log_trace("write_boxscores", "cannot open", file_name);
    return false;
  }
  const bool ok = file->write_string(html.c_str());
  close_text_file(file);
  return ok;
}
