// Playoff game scheduling: home/away patterns, series start dates, round
// lengths, the creation of one playoff game and the pool-round hand-off.
#include <algorithm>
#include <cstring>

#include "database.h"
#include "league.h"
#include "playoffs.h"
#include "playoffs_internal.h"
#include "round_robin.h"
#include "scheduled_game.h"
#include "team.h"
#include "world.h"

namespace {

struct PATTERN_TABLE {
  int best_of;
  int advantage;  // -1: any
  std::vector<const char*> patterns;
};

const std::vector<PATTERN_TABLE>& pattern_tables()
{
  static const std::vector<PATTERN_TABLE> tables = {
      {1, -1, {"h"}},
      {3, 0, {"hhh", "a hh", "h a h", "hh a", "ahh", "hah", "ha h"}},
      {3, 1, {"hh", "ah", "aa", "ha", "a h", "h a"}},
      {5, 0, {"hhh hh", "a hh hh", "aa hhh", "hh aa h", "h aa hh", "hhh aa", "hh aah", "hhaah", "aahhh"}},
      {5, 1, {"hh hh", "h aa h", "hh aa", "aa hh", "h a hh", "a hhh", "aahh", "haah"}},
      {7, 0, {"hhh hhh h", "aa hhh hh", "aaa hhh h", "hh aaa hh", "h aaa hhh", "hhh aaa h", "hh aa h a h",
              "h a h aa hh", "h aa hh a h", "aa hh a hh", "a h a h a hh", "hhaahah", "hhaaahh", "aaahhhh",
              "hh aa hhh"}},
      {7, 1, {"hh hhh h", "a hhh hh", "aa hhh h", "h aaa hh", "aaa hhh", "hh aaa h", "h aa h a h", "a h aa hh",
              "aa hh a h", "a hh a hh", "h a h a hh", "haahah", "haaahh", "aaahhh"}},
      {9, 0, {"hhh hhh hhh", "aa hhh hhh h", "aaaa hhhh h", "hhh aaaa hh", "hhhh aaaa h", "hh aaa hh a h",
              "hh aa hh aa h", "hhh aaa hhh", "hhh aaa h a h", "hhaahhaah"}},
      {9, 1, {"hh hhh hhh", "a hhh hhh h", "aaa hhhh h", "hh aaaa hh", "hhh aaaa h", "h aaa hh a h",
              "h aa hh aa h", "hh aaa hhh", "hh aaa h a h", "haahhaah"}},
  };
  return tables;
}

WORLD* playoff_world()
{
  return current_database ? current_database->world : nullptr;
}

TEAM* find_team(int32 id)
{
  return current_database && id > 0 ? current_database->get_team(id) : nullptr;
}

bool card_tournament_case(const LEAGUE* league)
{
  return league && card_mode_game && league->league_level == LEAGUE_LEVEL_TOURNAMENT;
}

}  // namespace

int playoff_game_time(int year)
{
  if (year <= 1925)
    return 1405;
  if (year <= 1948)
    return 1335;
  if (year <= 1958)
    return 1305;
  if (year <= 1971)
    return 1335;
  return 2005;
}

const char* PLAYOFFS_STRUCT::get_series_pattern(int best_of, int index, int advantage)
{
  if (index < 0)
    return "";
  advantage = std::max(advantage, 0);
  // Credited wins shorten the series to a shorter table; advantages no table
  // lists use the table without advantage.
  switch (best_of) {
    case 9:
      if (advantage >= 2)
        return get_series_pattern(7, index, advantage - 2);
      break;
    case 7:
      if (advantage == 2 || advantage == 3)
        return get_series_pattern(5, index, advantage - 2);
      if (advantage >= 4)
        advantage = 0;
      break;
    case 5:
      if (advantage == 2)
        return get_series_pattern(3, index, 0);
      if (advantage >= 3)
        advantage = 0;
      break;
    case 3:
      if (advantage >= 2)
        advantage = 0;
      break;
    default:
      break;
  }
  for (const PATTERN_TABLE& t : pattern_tables()) {
    if (t.best_of != best_of || (t.advantage >= 0 && t.advantage != advantage))
      continue;
    return index < static_cast<int>(t.patterns.size()) ? t.patterns[static_cast<size_t>(index)] : "";
  }
  return "";
}

int PLAYOFFS_STRUCT::default_pattern_index(int best_of)
{
  switch (best_of) {
    case 3:
      return 1;
    case 5:
    case 7:
      return 3;
    case 9:
      return 6;
    default:
      return 0;
  }
}

RUFT_STRING PLAYOFFS_STRUCT::get_round_pattern(int r) const
{
  const PLAYOFF_ROUND* settings = find_round(r);
  const int n = settings ? settings->best_of : 7;
  const int m = settings ? settings->mode : 3;
  RUFT_STRING text;
  if (r == 0 && play_off_mode == PLAYOFF_MODE_ROUND_ROBIN && settings) {
    const int span = m < n ? n : std::min(m, 2 * n);
    std::string pattern;
    for (int i = 0; i < span; ++i)
      pattern += i < n ? (i % 2 == 0 ? 'h' : 'a') : ' ';
    text.set(pattern.c_str());
    return text;
  }
  const char* pattern = get_series_pattern(n, m, r == 0 ? playoff_advantage : 0);
  if (!*pattern)
    pattern = get_series_pattern(n, default_pattern_index(n), 0);
  text.set(pattern);
  return text;
}

int PLAYOFFS_STRUCT::get_round_length(int r) const
{
  if (r < 0 || r >= max_round)
    return 0;
  const int length = static_cast<int>(std::strlen(get_round_pattern(r).c_str()));
  if (r == max_round - 1)
    return length + 1;
  return length + (stagger ? 2 : 1);
}

CALENDAR_DATE PLAYOFFS_STRUCT::get_series_start_date(int32 home_id, bool card_tournament) const
{
  const int k = round + (home_id == 0 ? 1 : 0);
  WORLD* world = playoff_world();
  CALENDAR_DATE date = simulated ? sim_date : (world ? world->current_date : CALENDAR_DATE());
  if (k > 0) {
    int w = 0;
    if (fixed_start_dates && !round_dates.empty()) {
      const int d = get_round_length(k - 1);
      const int e = date.get_days_since(round_dates.back());
      w = e < d ? d - e - 1 : 0;
    } else {
      for (int i = 0; i < fixtures.count; ++i) {
        const PLAYOFF_FIXTURE* x = get_fixture(i);
        if (x->round != k - 1 || x->finished || x->best_of == 0)
          continue;
        w = std::max(w, get_round_length(k - 1) * (x->best_of - x->played) / x->best_of);
      }
    }
    date.add_days(std::max(w, 0));
  }
  if (card_tournament)
    return date;
  if (stagger) {
    if (k == 0)
      date.add_days(1);
    if (k < max_round - 1) {
      const TEAM* home = home_id > 0 ? find_team(home_id) : nullptr;
      const int year = simulated ? sim_date.year : (world ? world->current_date.year : 0);
      if (!home || (home->sub_league_id % 2) == (year % 2))
        return date;
    }
  }
  date.add_days(1);
  return date;
}

bool PLAYOFFS_STRUCT::insert_fixture(PLAYOFF_FIXTURE* fixture, int index)
{
  if (!fixture || !fixtures.add(fixture))
    return false;
  if (index < 0 || index >= fixtures.count - 1)
    return true;
  for (int i = fixtures.count - 1; i > index; --i)
    fixtures.items[i] = fixtures.items[i - 1];
  fixtures.items[index] = fixture;
  return true;
}

SCHEDULED_GAME* PLAYOFFS_STRUCT::add_playoff_game(int32 away_id, int32 home_id, const CALENDAR_DATE& date,
                                                  LEAGUE* league)
{
  WORLD* world = playoff_world();
  auto* game = new SCHEDULED_GAME();
  if (league) {
    game->league_id = league->league_id;
  } else {
    const TEAM* home = find_team(home_id);
    game->league_id = home ? home->league_id : 0;
    if (world && game->league_id > 0)
      league = world->get_league(game->league_id);
  }
  game->home_team = home_id;
  game->away_team = away_id;
  game->playoff_game = true;
  game->day = static_cast<uint8>(date.day);
  game->month = static_cast<uint8>(date.month);
  game->year = static_cast<int16>(date.year);
  game->time = static_cast<uint16>(playoff_game_time(date.year));

  if (simulated) {
    game->game_type = GT_EXHIBITION;
    if (!simulation_games || !simulation_games->add(game)) {
      format_message(&playoffs_channel(), "PLAYOFFS_STRUCT::add_playoff_game: no simulation list takes the game");
      delete game;
      return nullptr;
    }
    game->game_id = -simulation_games->count;
    return game;
  }
  if (league && league->is_tournament) {
    game->game_type = GT_TOURNAMENT_PLAYOFF;
  } else {
    game->game_type = GT_PLAYOFF;
    if (date.year >= 1972) {
      static const uint16 times[4] = {2005, 1305, 1705, 1505};
      game->time = times[(world ? world->count_games_on_date(game->league_id, date.day, date.month, date.year) : 0) % 4];
    }
  }
  if (!world || !world->add_scheduled_game(game)) {
    format_message(&playoffs_channel(), "PLAYOFFS_STRUCT::add_playoff_game: the schedule cannot take the game");
    delete game;
    return nullptr;
  }
  return game;
}

PLAYOFF_FIXTURE* PLAYOFFS_STRUCT::schedule_series(int32 away_id, int32 home_id, LEAGUE* league,
                                                  PLAYOFF_FIXTURE* fixture, int index, bool start_today)
{
  const int r = round;
  if (!fixture) {
    fixture = new PLAYOFF_FIXTURE();
    fixture->team_id0 = away_id;
    fixture->team_id1 = home_id;
    fixture->best_of = 7;
    fixture->round = static_cast<uint8>(r);
    if (!insert_fixture(fixture, index)) {
      delete fixture;
      format_message(&playoffs_channel(), "PLAYOFFS_STRUCT::schedule_series: the series list cannot grow");
      return nullptr;
    }
  } else {
    if (away_id == 0)
      away_id = fixture->team_id0;
    if (home_id == 0)
      home_id = fixture->team_id1;
  }
  PLAYOFF_ROUND* settings = find_round(r);
  if (settings)
    fixture->best_of = settings->best_of;
  const bool advantage = r == 0 && playoff_advantage != 0;
  const bool card_tournament = card_tournament_case(league);

  WORLD* world = playoff_world();
  CALENDAR_DATE date = get_series_start_date(home_id, card_tournament);
  if (((is_exhibition_world && is_exhibition_world()) && r == 0) || start_today)
    date = simulated ? sim_date : (world ? world->current_date : CALENDAR_DATE());

  if (!use_custom && settings && settings->mode == 0)
    settings->mode = static_cast<uint8>(default_pattern_index(settings->best_of));

  const RUFT_STRING pattern = get_round_pattern(r);
  int skip = fixture->played;
  bool created = false;
  for (const char* c = pattern.c_str(); *c; ++c) {
    if (*c == ' ') {
      if (skip == 0 && created)
        date.add_days(1);
      continue;
    }
    if (skip > 0) {
      --skip;
      continue;
    }
    if (*c == 'h')
      add_playoff_game(away_id, home_id, date, league);
    else
      add_playoff_game(home_id, away_id, date, league);
    created = true;
    date.add_days(1);
  }

  if (advantage && fixture->result0 + fixture->result1 == 0) {
    fixture->played = playoff_advantage;
    if (fixture->team_id1 == home_id)
      fixture->result1 = playoff_advantage;
    else
      fixture->result0 = playoff_advantage;
  }
  return fixture;
}

void PLAYOFFS_STRUCT::schedule_pool_round(const PTRARRAY& teams, LEAGUE* league, bool stagger_flag)
{
  if (teams.count == 0)
    return;
  const PLAYOFF_ROUND* first = find_round(0);
  SCHEDULE_RULES rules;
  rules.games_per_team = first ? first->best_of : 0;
  rules.typical_series = 1;
  rules.season_length_days = first ? first->mode : 0;
  rules.round_robin = 1;
  rules.game_times = 0;
  const bool card_tournament = card_tournament_case(league);
  const auto* last = static_cast<const TEAM*>(teams.get(teams.count - 1));
  CALENDAR_DATE start = get_series_start_date(last ? last->team_id : 0, card_tournament);
  if (stagger && stagger_flag && !card_tournament)
    start.add_days(1);
  const int type = league && league->is_tournament ? GT_TOURNAMENT_PLAYOFF : GT_PLAYOFF;
  ROUND_ROBIN_SCHEDULER scheduler(league, &start, type, &rules, &teams, playoff_world());
  if (!scheduler.generate())
    format_message(&playoffs_channel(), "PLAYOFFS_STRUCT::schedule_pool_round: the pool could not be scheduled");
}
