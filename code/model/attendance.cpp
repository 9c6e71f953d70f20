// Game attendance.
#include "attendance.h"

#include <algorithm>
#include <cmath>

#include "calendar_date.h"
#include "database.h"
#include "geography.h"
#include "league.h"
#include "park.h"
#include "player.h"
#include "random_numbers.h"
#include "rating_scales_world.h"
#include "scheduled_game.h"
#include "team.h"
#include "team_stats.h"
#include "world.h"

namespace {

int round_half_away(double value)
{
  return static_cast<int>(std::lround(value));
}

int draw(int low, int high)
{
  return random_int_in_range(low, high);
}

double default_apply_ticket_prices(LEAGUE*, int* attendance, int capacity, double, double, double)
{
  return capacity > 0 ? static_cast<double>(*attendance) / capacity * 100.0 : 0.0;
}

double default_fair_ticket_price(TEAM* team, LEAGUE*, bool)
{
  return team ? team->finances.ticket_price : 0.0;
}

int32 default_current_starter(const TEAM* team, const SCHEDULED_GAME* game)
{
  if (team == nullptr || game == nullptr)
    return 0;
  auto found = team->daily_lineups.find(game->game_id);
  return found == team->daily_lineups.end() ? 0 : found->second.starting_pitcher_id;
}

int default_game_park_id(DATABASE* db, const SCHEDULED_GAME* game)
{
  if (game == nullptr)
    return 0;
  if (game->park_id > 0)
    return game->park_id;
  if (db == nullptr)
    return 0;
  if (game->game_type == GT_SPRING)
    if (int id = db->get_default_park_id(); id > 0)
      return id;
  // A tournament with a host city plays in that city's park.
  if (db->world && SCHEDULED_GAME::tournament_host_city_hook)
    if (const LEAGUE* league = db->world->get_league(game->league_id))
      if (CITY* city = SCHEDULED_GAME::tournament_host_city_hook(league))
        if (int id = db->get_park_id_for_city(city); id > 0)
          return id;
  const TEAM* host = db->get_team(game->at_away_park ? game->away_team : game->home_team);
  return host ? host->park_id : 0;
}

bool default_card_mode()
{
  return is_card_mode_running();
}

int default_card_value(const PLAYER*)
{
  return 0;
}

// Index of the sub-league whose divisions list the team, or -1.
int sub_league_of(const LEAGUE* league, int32 team_id)
{
  for (int s = 0; s < league->sub_league_count(); ++s) {
    const SUB_LEAGUE* sub = league->get_sub_league(s);
    for (int d = 0; sub && d < sub->division_count(); ++d) {
      const DIVISION* division = sub->get_division(d);
      if (division && division->has_team(team_id))
        return s;
    }
  }
  return -1;
}

// Percentage of a regular-season game (before the capacity step).
int regular_season_percentage(SCHEDULED_GAME* game, LEAGUE* league, TEAM* host, TEAM* visitor,
                              DATABASE* db, int sky)
{
  const int32 league_id = league->league_id;
  const int U = league->rules_schedule_games_per_team;
  const TEAM_STATS_STRUCT& stats = host->get_team_stats(league_id);
  const int g = stats.g;
  const int R = U - g;
  const double gb = stats.gb;
  const WON_LOST home = team_record_by_split(host, league_id, SPLIT_HOME);
  const int b = home.wins + home.losses == 0 ? 200 : 100;

  int p;
  if (R <= 0)
    p = b + 60;
  else if (R < U / 15 && gb > 0 && gb <= 4 && gb < R)
    p = b + 35 + draw(1, 5);
  else if (R < U / 15 && gb <= 3)
    p = b + 15 + draw(1, 5);
  else if (R < U / 6 && gb == 0)
    p = b + 15 + draw(1, 3);
  else if (R < U / 12 && gb <= 5)
    p = b + 10 + draw(1, 3);
  else if (R < U / 6 && gb > 0 && stats.pct > wild_card_cut(league, host, db))
    p = b + 10 + draw(1, 3);
  else if (R < U / 3 && gb <= 5)
    p = b + static_cast<int>(10 - gb);
  else if (gb <= 3)
    p = b + 5 + draw(1, 5);
  else if (gb <= R)
    p = gb <= 5 ? b : b - static_cast<int>(std::min(gb, 25.0) - 5);
  else
    p = b - (20 + draw(1, 5));

  if (R < 3)
    p += 15;
  if (gb == 0)
    p += 3;
  p += std::clamp((stats.w - stats.l) / 2, -10, 10);
  const WON_LOST last10 = team_record_by_split(host, league_id, SPLIT_LAST_10);
  const WON_LOST last20 = team_record_by_split(host, league_id, SPLIT_LAST_20);
  p += last10.wins - last10.losses + last20.wins - last20.losses;
  if (R < U / 3)
    p += 10;
  if (R > 2 * (U / 3))
    p -= 10;
  if (game->at_away_park)
    p -= 20;

  WORLD* world = db ? db->world : nullptr;
  if (world) {
    auto a = world->city_map.find(host->city_id);
    auto v = world->city_map.find(visitor->city_id);
    if (a != world->city_map.end() && v != world->city_map.end() && a->second && v->second) {
      const int d = get_distance_miles(a->second->latitude, a->second->longitude,
                                       v->second->latitude, v->second->longitude);
      if (d < 50)
        p += 25;
      else if (d < 150)
        p += 10;
    }
  }
  p += 2 * visitor->finances.market - 12;

  const int hs = sub_league_of(league, host->team_id);
  const int vs = sub_league_of(league, visitor->team_id);
  // Both teams sit in sub-league hs here, so each division is found.
  if (hs >= 0 && hs == vs && league->find_team_division(host->team_id, hs) ==
                                 league->find_team_division(visitor->team_id, vs))
    p += 5;
  else
    p -= 5;

  PLAYER* host_starter = nullptr;
  PLAYER* visitor_starter = nullptr;
  if (db) {
    if (int32 id = ATTENDANCE_SERVICES::current_starter(host, game))
      host_starter = db->get_player_by_id(id);
    if (int32 id = ATTENDANCE_SERVICES::current_starter(visitor, game))
      visitor_starter = db->get_player_by_id(id);
  }
  if (ATTENDANCE_SERVICES::card_mode()) {
    if (host_starter)
      p += ATTENDANCE_SERVICES::card_value(host_starter) / 10;
    if (visitor_starter)
      p += ATTENDANCE_SERVICES::card_value(visitor_starter) / 20;
  } else {
    if (host_starter && host_starter->local_pop < 7 && host_starter->national_pop < 7)
      p += host_starter->local_pop + host_starter->national_pop;
    if (visitor_starter)
      p += visitor_starter->national_pop;
  }
  p -= 10;

  if (world) {
    const CALENDAR_DATE& today = world->current_date;
    const int weekday = get_weekday(today.year, today.day, today.month);
    if (weekday == 1 || weekday == 6)
      p += 5 + draw(1, 10);
    else if (weekday == 7)
      p += 10 + draw(1, 10);
    else
      p -= 20 - draw(1, 15);
  }
  p -= 6;
  p += draw(1, 11);
  if (draw(1, 10) == 1)
    p += 10;
  else if (draw(1, 10) == 1)
    p -= 10;
  if (sky == 4)
    p -= 10 + draw(1, 10);
  return p;
}

// Season-ticket price per game.
double season_ticket_price(const SCHEDULED_GAME* game, const LEAGUE* league, const TEAM* host)
{
  const TEAM_FINANCES& f = host->finances;
  const int U = league->rules_schedule_games_per_team;
  if (game->game_type == GT_PLAYOFF && f.attendance > 0) {
    const double q = (static_cast<double>(f.season_ticket_revenue) + f.gate_revenue) / f.attendance;
    return std::clamp(q, 0.5 * f.ticket_price, 2.0 * f.ticket_price);
  }
  if (f.season_tickets > 0 && U >= 3)
    return static_cast<double>(f.season_ticket_revenue) / f.season_tickets / (U / 2);
  return f.ticket_price;
}

int playoff_attendance(LEAGUE* league, TEAM* host, int E, int C, double q)
{
  const int t = (2 * E + std::min(2 * E, C)) / 2;
  const int r = league->playoffs.round;
  const int n = league->playoffs.max_round;
  const bool last = !(r < n - 1);
  int a = last ? static_cast<int>(1.5 * t)
               : static_cast<int>(t + static_cast<double>(r) / n * 0.25 * t);
  if (league->rules_financials)
    ATTENDANCE_SERVICES::apply_ticket_prices(
        league, &a, C, host->finances.ticket_price,
        1.1 * ATTENDANCE_SERVICES::fair_ticket_price(host, league, false), q);
  const int k = last ? 1 : n - r;
  a -= random_int_1_to_n((a / 100) * k);
  if (a + 100 < C)
    a += random_int_1_to_n((C - a) / 50);
  return a;
}

}  // namespace

double (*ATTENDANCE_SERVICES::apply_ticket_prices)(LEAGUE*, int*, int, double, double, double) =
    default_apply_ticket_prices;
double (*ATTENDANCE_SERVICES::fair_ticket_price)(TEAM*, LEAGUE*, bool) = default_fair_ticket_price;
int32 (*ATTENDANCE_SERVICES::current_starter)(const TEAM*, const SCHEDULED_GAME*) =
    default_current_starter;
int (*ATTENDANCE_SERVICES::game_park_id)(DATABASE*, const SCHEDULED_GAME*) = default_game_park_id;
bool (*ATTENDANCE_SERVICES::card_mode)() = default_card_mode;
int (*ATTENDANCE_SERVICES::card_value)(const PLAYER*) = default_card_value;

int league_expected_attendance(const LEAGUE* league, int fan_interest)
{
  if (league == nullptr || league->rules_average_attendance == 0)
    return 0;
  const int A = league->rules_average_attendance;
  if (league->is_tournament)
    return A;
  const int c = round_half_away(0.2 * A);
  return c + fan_interest * round_half_away((A - c) / 70.0);
}

int team_fan_interest(const TEAM* team)
{
  if (team == nullptr)
    return 1;
  if (ATTENDANCE_SERVICES::card_mode() && current_database) {
    int sum = 0, count = 0;
    for (int32 id : team->roster) {
      if (id <= 0)
        continue;
      if (const PLAYER* player = current_database->get_player_by_id(id)) {
        sum += ATTENDANCE_SERVICES::card_value(player);
        ++count;
      }
    }
    return count > 0 && sum > 0 ? std::clamp(sum / count, 1, 100) : 70;
  }
  return std::clamp(team->finances.fan_interest + team->finances.fan_modifier, 1, 100);
}

WON_LOST team_record_by_split(const TEAM* team, int32 league_id, int split)
{
  WON_LOST record;
  if (team == nullptr)
    return record;
  int limit = split == SPLIT_LAST_10 ? 10 : split == SPLIT_LAST_20 ? 20 : -1;
  for (int i = team->count_game_results() - 1; i >= 0 && limit != 0; --i) {
    const GAME_RESULT* result = team->get_game_result(i);
    if (result == nullptr || (league_id != 0 && result->league_id != league_id))
      continue;
    if ((split == SPLIT_HOME && !result->home) || (split == SPLIT_AWAY && result->home))
      continue;
    ++record.games;
    if (result->runs_scored > result->runs_allowed)
      ++record.wins;
    else if (result->runs_scored < result->runs_allowed)
      ++record.losses;
    if (limit > 0)
      --limit;
  }
  return record;
}

double wild_card_cut(LEAGUE* league, const TEAM* host, DATABASE* db)
{
  if (league == nullptr || host == nullptr || league->playoffs.num_wild_cards == 0)
    return 1.0;
  const int s = sub_league_of(league, host->team_id);
  const SUB_LEAGUE* sub = league->get_sub_league(s);
  if (sub == nullptr)
    return 1.0;
  PTRARRAY division_teams, trailing;
  for (int d = 0; d < sub->division_count(); ++d) {
    league->get_division_teams(&division_teams, s, d, db);
    if (division_teams.count == 0)
      continue;
    league->sort_teams_for_standings(&division_teams);
    const double leader =
        static_cast<TEAM*>(division_teams.get(0))->get_team_stats(league->league_id).pct;
    for (int i = 1; i < division_teams.count; ++i) {
      auto* team = static_cast<TEAM*>(division_teams.get(i));
      if (team->get_team_stats(league->league_id).pct <= leader)
        trailing.add(team);
    }
  }
  division_teams.remove_all();
  const int w = league->playoffs.num_wild_cards;
  if (trailing.count < w) {
    trailing.remove_all();
    return 1.0;
  }
  league->sort_teams_for_standings(&trailing);
  const double cut = static_cast<TEAM*>(trailing.get(w - 1))->get_team_stats(league->league_id).pct;
  trailing.remove_all();
  return cut;
}

int attendance_crowd_level(int attendance, int capacity, int league_average)
{
  const int ref = static_cast<int>(std::min<double>(capacity, 1.5 * league_average));
  if (ref <= 0)
    return 2;
  const double r = static_cast<double>(attendance) / ref * 100.0;
  if (r >= 95)
    return 4;
  if (r >= 70)
    return 3;
  if (r >= 50)
    return 2;
  if (r >= 30)
    return 1;
  return 0;
}

int compute_attendance(SCHEDULED_GAME* game, PARK* park, int sky, DATABASE* db)
{
  if (game == nullptr)
    return 0;
  if (db == nullptr)
    db = current_database;
  LEAGUE* league = db && db->world ? db->world->get_league(game->league_id) : nullptr;
  TEAM* host = db ? db->get_team(game->at_away_park ? game->away_team : game->home_team) : nullptr;
  TEAM* visitor = db ? db->get_team(game->at_away_park ? game->home_team : game->away_team) : nullptr;
  if (league == nullptr || host == nullptr || visitor == nullptr) {
    game->attendance = 0;
    return 0;
  }
  int E = league_expected_attendance(league, team_fan_interest(host));
  if (E == 0) {
    game->attendance = 0;
    return 0;
  }
  if (park == nullptr)
    park = db->get_park(ATTENDANCE_SERVICES::game_park_id(db, game));
  const int average = league->rules_average_attendance;
  // Without a park, or with one of no capacity, the reference crowd of the
  // crowd levels stands in for the capacity.
  const bool has_capacity = park != nullptr && park->capacity > 0;
  const int capacity = has_capacity ? park->capacity : static_cast<int>(1.5 * average);

  const double q = season_ticket_price(game, league, host);
  const bool financial = league->rules_financials != 0;
  int p;
  switch (game->game_type) {
    case GT_REGULAR:
      p = regular_season_percentage(game, league, host, visitor, db, sky);
      break;
    case GT_EXHIBITION:
    case GT_SPRING:
      E /= 5;
      p = 30 + draw(1, 50);
      break;
    case GT_PLAYOFF:
      game->attendance = playoff_attendance(league, host, E, capacity, q);
      return 4;
    case GT_ALLSTAR:
    case GT_HR_DERBY:
    case GT_PROSPECTS:
      game->attendance = has_capacity ? park->capacity : average;
      return 4;
    case GT_TOURNAMENT:
      p = 20 + draw(1, 60);
      if (league->league_level == 12)
        p += 10 + draw(1, 15);
      break;
    case GT_TOURNAMENT_PLAYOFF:
      p = 60 + draw(1, 40);
      break;
    default:
      p = 100;
      break;
  }
  if (capacity <= 0) {
    game->attendance = 0;
    return 2;
  }

  double s;
  const int t = host->finances.season_tickets;
  if (!financial || game->game_type == GT_EXHIBITION || game->game_type == GT_SPRING) {
    const int a = static_cast<int>(static_cast<double>(p) * E / 100.0);
    s = static_cast<double>(a) / capacity * 100.0;
  } else {
    int a = t / 2 + static_cast<int>(static_cast<double>(p) * (E - t / 2) / 100.0);
    a = std::max(static_cast<int>(1.25 * t), a);
    s = ATTENDANCE_SERVICES::apply_ticket_prices(
        league, &a, capacity, host->finances.ticket_price,
        ATTENDANCE_SERVICES::fair_ticket_price(host, league, false), q);
  }
  if (game->park_id != 0)
    s = (s + 100.0) / 2.0;
  s = std::clamp(s, 1.0, 99.0);
  int attendance = round_half_away(s * capacity / 100.0) + random_int_1_to_n(capacity / 100);
  attendance = std::max(attendance - draw(1, 50), 10);
  if (t > 0 && attendance < t + 100)
    attendance = t + draw(1, 100);
  attendance = std::min(attendance, capacity);
  game->attendance = attendance;
  return attendance_crowd_level(attendance, capacity, average);
}
