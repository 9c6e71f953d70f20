// Round-robin scheduler: circle-method rounds in random order, meetings split
// between the two parks, games beyond the full meetings by home balance, and
// spare days spread as common off days or catch-up days for held-back games.
#include "round_robin.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "league.h"
#include "random_numbers.h"
#include "scheduled_game.h"
#include "team.h"
#include "world.h"

ROUND_ROBIN_SCHEDULER::ROUND_ROBIN_SCHEDULER(LEAGUE* league_, const CALENDAR_DATE* start,
                                             int type, const SCHEDULE_RULES* rules_,
                                             WORLD* world_)
    : SCHEDULE_GENERATOR(league_, start, type, rules_, world_)
{
}

ROUND_ROBIN_SCHEDULER::ROUND_ROBIN_SCHEDULER(LEAGUE* league_, const CALENDAR_DATE* start,
                                             int type, const SCHEDULE_RULES* rules_,
                                             const PTRARRAY* group, WORLD* world_)
    : SCHEDULE_GENERATOR(league_, start, type, rules_, world_), group_given(true)
{
  for (int i = 0; group && i < group->count; ++i)
    if (group->get(i))
      teams.add(group->get(i));
}

ROUND_ROBIN_SCHEDULER::~ROUND_ROBIN_SCHEDULER() { teams.remove_all(); }

bool ROUND_ROBIN_SCHEDULER::generate()
{
  const int games = rules->games_per_team;
  const int series = rules->typical_series;
  if (games == 0)
    return false;
  if (series >= 2 && (games % series != 0 || !rules->common_off_days))
    return false;
  effective_start();

  if (!league || group_given) {
    schedule_group(false);
    return true;
  }
  if (rules->inter_league && rules->balanced) {
    league->get_teams(&teams, true);
    shuffle_list(&teams);
    schedule_group(false);
    return true;
  }
  if (rules->balanced) {
    for (int s = 0; s < league->sub_league_count(); ++s) {
      league->get_teams(&teams, true, nullptr, s);
      schedule_group(s % 2 == 1);
    }
    return true;
  }
  for (int s = 0; s < league->sub_league_count(); ++s) {
    const SUB_LEAGUE* sub = league->get_sub_league(s);
    for (int d = 0; sub && d < sub->division_count(); ++d) {
      league->get_division_teams(&teams, s, d);
      schedule_group(d % 2 == 1);
    }
  }
  return true;
}

void ROUND_ROBIN_SCHEDULER::schedule_group(bool later_start)
{
  shuffle_list(&teams);
  const int n = teams.count;
  if (n < 2)
    return;  // nobody to meet
  const int games = rules->games_per_team;
  const int series = std::max<int>(rules->typical_series, 1);
  int meetings_per_pair = games / (n - 1);
  if (series > 1)
    meetings_per_pair /= series;
  meetings_per_pair = std::max(meetings_per_pair, 1);

  // visits[a][b]: games still to play with a visiting b.
  std::vector<std::map<int, int>> visits(n);
  std::vector<int> meetings(n, 0);
  std::vector<int> home_games(n, 0);
  std::vector<int> extra(n, 0);
  std::vector<bool> held_back(n, false);
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) {
      visits[i][j] = visits[j][i] = meetings_per_pair / 2;
      if (meetings_per_pair % 2)
        ++((i + j) % 2 ? visits[i][j] : visits[j][i]);
      meetings[i] += meetings_per_pair;
      meetings[j] += meetings_per_pair;
    }
  for (int a = 0; a < n; ++a)
    extra[a] = games - meetings[a];

  const bool odd = n % 2 == 1;
  const int rounds = odd ? static_cast<int>(std::lround(static_cast<double>(n) * games / (n - 1)))
                         : games / series;
  int span = std::max<int>(rules->season_length_days, games);
  if (odd)
    span = std::max(span, rounds);
  const int offset = series >= 2 ? rounds - games : 0;
  const int spare_days = odd ? 0 : span + offset - rounds;
  const double denominator = offset + span;
  const double q = denominator > 0 ? spare_days / denominator : 0.0;

  const LEAGUE* host_league = league;
  if (!host_league && world && teams.count > 0) {
    const int32 id = static_cast<TEAM*>(teams.get(0))->league_id;
    host_league = world->get_league(id);
    if (!host_league)
      host_league = world->find_tournament(id);
  }
  const bool host_slots = host_league && host_league->is_tournament &&
                          SCHEDULED_GAME::tournament_host_city_hook &&
                          SCHEDULED_GAME::tournament_host_city_hook(host_league);

  CALENDAR_DATE cursor = start_date;
  int spare = 0;
  if (later_start && spare_days > 1) {
    cursor.add_days(1);
    spare = 1;
  }

  std::vector<int> order(rounds > 0 ? rounds : 0);
  for (int r = 0; r < rounds; ++r)
    order[r] = r;
  for (int r = rounds - 1; r > 0; --r)
    std::swap(order[r], order[random_int_in_range(0, r)]);

  const int even_n = odd ? n + 1 : n;
  const int z = even_n - 1;
  const bool may_hold_back = !rules->common_off_days && series == 1 && !odd;
  std::vector<SCHEDULED_GAME*> pending;
  int round = 0;
  while (round < rounds || spare < spare_days || !pending.empty()) {
    const bool play = round < 1 || (round < rounds && q <= (spare + 0.5) / (spare + round + 1));
    if (!play) {
      for (size_t p = 0; p < pending.size(); ++p) {
        SCHEDULED_GAME* game = pending[p];
        game->day = static_cast<uint8>(cursor.day);
        game->month = static_cast<uint8>(cursor.month);
        game->year = cursor.year;
        game->set_start_time(host_slots ? static_cast<int>(p) : -1);
      }
      pending.clear();
      std::fill(held_back.begin(), held_back.end(), false);
      ++spare;
      cursor.add_days(1);
      continue;
    }

    int g = 0;
    int x = order[round];
    if (x >= z)
      x %= z;
    std::vector<bool> paired(n, false);
    for (int i = 0; i < n; ++i) {
      if (paired[i])
        continue;
      int d = i == 0 ? 0 : i + x;
      if (d >= even_n)
        d -= even_n - 1;
      const int t = z - d;
      int j = 0;
      if (t != 0) {
        j = t - x;
        if (j <= 0)
          j += z;
      }
      paired[i] = true;
      if (j == i || j < 0 || j >= n || paired[j])
        continue;  // a bye (odd count) or no partner
      paired[j] = true;

      int away = -1;
      int home = -1;
      bool take_second = visits[j][i] > 0 && visits[i][j] > 0 && random_int_in_range(0, 99) > 49;
      if (visits[i][j] > 0 && !take_second) {
        away = i;
        home = j;
      } else if (visits[j][i] > 0) {
        away = j;
        home = i;
      }
      if (home >= 0) {
        --visits[away][home];
        --meetings[i];
        --meetings[j];
        ++home_games[home];
      } else if (extra[i] > 0 && extra[j] > 0) {
        home = home_games[i] < home_games[j] ? i : j;
        away = home == i ? j : i;
        ++home_games[home];
        --extra[i];
        --extra[j];
      } else {
        continue;
      }

      const int32 away_id = static_cast<TEAM*>(teams.get(away))->team_id;
      const int32 home_id = static_cast<TEAM*>(teams.get(home))->team_id;
      SCHEDULED_GAME* game = add_game(&cursor, away_id, home_id);
      if (!game)
        continue;
      // Held back only while a spare day lies ahead to play it on, so the
      // season keeps its length (and none is held without spare days).
      if (may_hold_back && spare < spare_days && (round >= 1 || q > 0.25) && g >= 1 &&
          !held_back[i] && !held_back[j] &&
          random_int_in_range(1, 100) < (spare_days + 1) * 100 / games) {
        pending.push_back(game);
        held_back[i] = held_back[j] = true;
        continue;
      }
      ++g;
      const int slot = host_slots ? g : -1;
      game->set_start_time(slot);
      CALENDAR_DATE day = cursor;
      for (int k = 1; k < series; ++k) {
        day.add_days(1);
        if (SCHEDULED_GAME* next = add_game(&day, away_id, home_id))
          next->set_start_time(slot);
      }
    }
    cursor.add_days(series);
    ++round;
  }
}
