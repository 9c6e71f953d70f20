// Playoff progress: counting finished games into their series, the daily
// step that advances the tree round by round to a champion, the elimination
// and series queries, and the pool standings with their tie-breaks.
#include <algorithm>
#include <mutex>
#include <vector>

#include "database.h"
#include "league.h"
#include "playoffs.h"
#include "playoffs_internal.h"
#include "scheduled_game.h"
#include "team.h"
#include "world.h"

void (*PLAYOFFS_STRUCT::team_player_event)(TEAM* team, int event) = nullptr;
void (*PLAYOFFS_STRUCT::storyline_event)(LEAGUE* league, TEAM* team, int code, int value) = nullptr;
int (*PLAYOFFS_STRUCT::team_playoff_result)(TEAM* team) = nullptr;

namespace {

constexpr int EVENT_ELIMINATED = 10;
constexpr int EVENT_CHAMPION = 11;
constexpr int STORYLINE_CHAMPION = 42;

using TEAMS = std::vector<TEAM*>;  // null: a placeholder that keeps a bracket's shape

// Finished games of different workers may reach one structure together.
std::mutex& record_mutex()
{
  static std::mutex m;
  return m;
}

WORLD* progress_world() { return current_database ? current_database->world : nullptr; }

TEAM* team_by_id(int32 id) { return current_database && id > 0 ? current_database->get_team(id) : nullptr; }

bool is_playoff_type(const SCHEDULED_GAME* g)
{
  return g->game_type == GT_PLAYOFF || g->game_type == GT_TOURNAMENT_PLAYOFF;
}

bool between(const SCHEDULED_GAME* g, int32 a, int32 b)
{
  return (g->home_team == a && g->away_team == b) || (g->home_team == b && g->away_team == a);
}

bool holds(const PLAYOFF_FIXTURE* x, int32 a, int32 b)
{
  return (x->team_id0 == a && x->team_id1 == b) || (x->team_id0 == b && x->team_id1 == a);
}

// Days from the date to the game's date (negative: the game lies before).
int days_to_game(const SCHEDULED_GAME* g, const CALENDAR_DATE& from)
{
  CALENDAR_DATE d;
  if (!g->get_date(&d))
    return -1;
  return d.get_days_since(from);
}

bool same_date(const CALENDAR_DATE& a, const CALENDAR_DATE& b)
{
  return a.day == b.day && a.month == b.month && a.year == b.year;
}

// The game list a structure's games live in and whether any type counts.
struct GAME_LIST {
  const PTRARRAY* games = nullptr;
  bool any_type = false;
  bool counts(const SCHEDULED_GAME* g) const { return g && !g->deleted && (any_type || is_playoff_type(g)); }
};

GAME_LIST world_games()
{
  WORLD* world = progress_world();
  return GAME_LIST{world ? &world->scheduled_games : nullptr, false};
}

GAME_LIST games_of(const PLAYOFFS_STRUCT& p)
{
  if (p.simulated)
    return GAME_LIST{PLAYOFFS_STRUCT::simulation_games, true};
  return world_games();
}

SCHEDULED_GAME* game_at(const GAME_LIST& list, int i) { return static_cast<SCHEDULED_GAME*>(list.games->get(i)); }

int run_difference(const GAME_LIST& list, const TEAM* team, const TEAM* other, bool last_game_only)
{
  if (!team || !other || team == other || !list.games)
    return 0;
  int sum = 0;
  const SCHEDULED_GAME* newest = nullptr;
  CALENDAR_DATE newest_date;
  for (int i = list.games->count - 1; i >= 0; --i) {
    const SCHEDULED_GAME* g = game_at(list, i);
    // An unplayed game has no result: it must not count as the latest one.
    if (!list.counts(g) || !g->played || !between(g, team->team_id, other->team_id))
      continue;
    const int diff = g->home_team == team->team_id ? g->runs1 - g->runs0 : g->runs0 - g->runs1;
    sum += diff;
    CALENDAR_DATE d;
    g->get_date(&d);
    if (!newest || d.get_days_since(newest_date) > 0) {
      newest = g;
      newest_date = d;
    }
  }
  if (!last_game_only)
    return sum;
  if (!newest)
    return 0;
  return newest->home_team == team->team_id ? newest->runs1 - newest->runs0 : newest->runs0 - newest->runs1;
}

int64 rank_key(const GAME_LIST& games, PTRARRAY& list, int first, int end, int i, int level)
{
  const auto* team = static_cast<const TEAM*>(list.get(i));
  if (!team)
    return 0;
  int64 key = 0;
  switch (level) {
    case 0:
      return static_cast<int64>(team->pool_wins) * 10000;
    case 1:
    case 2:
    case 3:
    case 4: {
      const bool last_only = level >= 3;
      for (int j = first; j < end; ++j) {
        if (j == i)
          continue;
        const int d = run_difference(games, team, static_cast<const TEAM*>(list.get(j)), last_only);
        key += (level == 1 || level == 3) ? (d > 0 ? 1 : 0) : d;
      }
      return key;
    }
    case 5:
      for (int j = 0; j < list.count; ++j)
        if (j != i)
          key += run_difference(games, team, static_cast<const TEAM*>(list.get(j)), false);
      return key;
    default: {
      WORLD* world = progress_world();
      const int64 year = world ? world->current_date.year : 0;
      return (static_cast<int64>(team->random_value_1 % 19) * year) % 17;
    }
  }
}

void rank_range(const GAME_LIST& games, PTRARRAY& list, int first, int count, int level)
{
  if (first < 0 || first >= list.count)
    return;
  const int end = count < 0 ? list.count : std::min(list.count, first + count);
  if (end - first < 2 || level > 6)
    return;
  std::vector<std::pair<int64, void*>> keyed;
  for (int i = first; i < end; ++i)
    keyed.emplace_back(rank_key(games, list, first, end, i, level), list.get(i));
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (int i = first; i < end; ++i)
    list.items[i] = keyed[static_cast<size_t>(i - first)].second;
  if (level >= 6)
    return;
  for (int i = first; i < end;) {
    int j = i + 1;
    while (j < end && keyed[static_cast<size_t>(j - first)].first == keyed[static_cast<size_t>(i - first)].first)
      ++j;
    if (j - i >= 2)
      rank_range(games, list, i, j - i, level + 1);
    i = j;
  }
}

// except: the game whose result is being recorded (not marked played yet).
bool pending_in(const PLAYOFFS_STRUCT& p, int32 league_id, int32 team_id, const SCHEDULED_GAME* except = nullptr)
{
  if (p.simulated)
    return !no_pending_simulated_games(PLAYOFFS_STRUCT::simulation_games, league_id, team_id, p.sim_date, except);
  return !no_pending_playoff_games(progress_world(), league_id, team_id, except);
}

void remove_team(TEAMS& list, const TEAM* team)
{
  list.erase(std::remove(list.begin(), list.end(), team), list.end());
}

bool contains(const TEAMS& list, const TEAM* team) { return std::find(list.begin(), list.end(), team) != list.end(); }

TEAM* team_of_side(const PLAYOFF_FIXTURE* x, bool second) { return team_by_id(second ? x->team_id1 : x->team_id0); }

TEAM* loser_of(const PLAYOFF_FIXTURE* x)
{
  if (x->winner == x->team_id0)
    return team_by_id(x->team_id1);
  if (x->winner == x->team_id1)
    return team_by_id(x->team_id0);
  return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// Pending games

bool no_pending_playoff_games(const WORLD* world, int32 league_id, int32 team_id, const SCHEDULED_GAME* except)
{
  if (!world)
    return true;
  for (int i = 0; i < world->scheduled_games.count; ++i) {
    const auto* g = static_cast<const SCHEDULED_GAME*>(world->scheduled_games.get(i));
    if (!g || g == except || g->deleted || g->played || !is_playoff_type(g))
      continue;
    if (league_id != 0 && g->league_id != league_id)
      continue;
    if (team_id != 0 && g->home_team != team_id && g->away_team != team_id)
      continue;
    if (days_to_game(g, world->current_date) >= 0)
      return false;
  }
  return true;
}

bool no_pending_simulated_games(const PTRARRAY* games, int32 league_id, int32 team_id, const CALENDAR_DATE& from,
                                const SCHEDULED_GAME* except)
{
  if (!games)
    return true;
  for (int i = 0; i < games->count; ++i) {
    const auto* g = static_cast<const SCHEDULED_GAME*>(games->get(i));
    if (!g || g == except || g->deleted || g->played)
      continue;
    if (league_id != 0 && g->league_id != league_id)
      continue;
    if (team_id != 0 && g->home_team != team_id && g->away_team != team_id)
      continue;
    if (days_to_game(g, from) >= 0)
      return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Ranking

int get_playoff_run_difference(const TEAM* team, const TEAM* other, bool last_game_only)
{
  return run_difference(world_games(), team, other, last_game_only);
}

void rank_teams(PTRARRAY& list, int first, int count, int level)
{
  rank_range(world_games(), list, first, count, level);
}

namespace {

// The pools of the round-robin round as lists of teams with their pool wins
// set; fixtures holds as many first fixtures as there are matchups.
std::vector<PTRARRAY*> collect_pools(const PLAYOFFS_STRUCT& p)
{
  std::vector<PTRARRAY*> pools;
  int n = static_cast<int>(p.matchups.size());
  if (n == 0)
    for (int i = 0; i < p.fixture_count(); ++i)
      n += p.get_fixture(i)->round == 0 ? 1 : 0;
  n = std::min(n, p.fixture_count());
  auto* current = new PTRARRAY;
  for (int i = 0; i < n; ++i) {
    const PLAYOFF_FIXTURE* x = p.get_fixture(i);
    for (int side = 0; side < 2; ++side) {
      TEAM* t = team_of_side(x, side == 1);
      if (!t)
        continue;
      t->pool_wins = side == 0 ? x->result0 : x->result1;
      current->add(t);
    }
    if (current->count >= std::max<int>(p.rr_pool_size, 1)) {
      pools.push_back(current);
      current = new PTRARRAY;
    }
  }
  delete current;
  return pools;
}

void free_pools(std::vector<PTRARRAY*>& pools)
{
  for (PTRARRAY* pool : pools) {
    pool->remove_all();
    delete pool;
  }
  pools.clear();
}

}  // namespace

int get_pool_rank(PLAYOFFS_STRUCT* playoffs, TEAM* team)
{
  if (!playoffs || !team)
    return 0;
  std::vector<PTRARRAY*> pools = collect_pools(*playoffs);
  int rank = 0;
  for (PTRARRAY* pool : pools) {
    if (pool->index_of(team) < 0)
      continue;
    rank_range(games_of(*playoffs), *pool, 0, -1, 0);
    rank = pool->index_of(team) + 1;
    break;
  }
  free_pools(pools);
  return rank;
}

// ---------------------------------------------------------------------------
// Queries

bool PLAYOFFS_STRUCT::has_team(int team_id) const
{
  if (team_id == 0)
    return false;
  for (int i = 0; i < fixtures.count; ++i) {
    const PLAYOFF_FIXTURE* x = get_fixture(i);
    if (x->team_id0 == team_id || x->team_id1 == team_id)
      return true;
  }
  return false;
}

bool PLAYOFFS_STRUCT::is_series_under_way(int team_id) const
{
  if (team_id == 0)
    return false;
  for (int i = 0; i < fixtures.count; ++i) {
    const PLAYOFF_FIXTURE* x = get_fixture(i);
    if (x->round == round && (x->team_id0 == team_id || x->team_id1 == team_id) && x->winner == 0 &&
        x->result0 + x->result1 > 0)
      return true;
  }
  return false;
}

bool PLAYOFFS_STRUCT::is_team_eliminated(int team_id) const
{
  if (team_id == 0 || !has_team(team_id))
    return false;
  // Once a champion is crowned every other team of the tree is out.
  if (winner != 0)
    return winner != team_id;
  auto lost = [&](const PLAYOFF_FIXTURE* x) {
    return x->finished && x->winner != 0 && x->winner != team_id && (x->team_id0 == team_id || x->team_id1 == team_id);
  };
  if (play_off_mode == PLAYOFF_MODE_ROUND_ROBIN) {
    bool later_round = false;
    bool in_later = false;
    for (int i = 0; i < fixtures.count; ++i) {
      const PLAYOFF_FIXTURE* x = get_fixture(i);
      if (x->round == 0)
        continue;
      later_round = true;
      if (lost(x))
        return true;
      in_later = in_later || x->team_id0 == team_id || x->team_id1 == team_id;
    }
    return later_round && !in_later;
  }
  int lives = (play_off_mode == PLAYOFF_MODE_MODIFIED_DOUBLE || play_off_mode == PLAYOFF_MODE_DOUBLE) ? 2 : 1;
  for (int i = 0; i < fixtures.count && lives > 0; ++i) {
    const PLAYOFF_FIXTURE* x = get_fixture(i);
    if (!lost(x))
      continue;
    const bool single = (play_off_mode == PLAYOFF_MODE_MODIFIED_DOUBLE && x->round >= 2) ||
                        (play_off_mode == PLAYOFF_MODE_DOUBLE && x->round + 1 >= max_round);
    lives -= single ? 2 : 1;
  }
  return lives <= 0;
}

PLAYOFF_FIXTURE* PLAYOFFS_STRUCT::find_series_of_game(const SCHEDULED_GAME* game) const
{
  if (!game)
    return nullptr;
  int game_round = -1;
  CALENDAR_DATE date;
  if (game->get_date(&date))
    for (size_t i = 0; i < round_dates.size(); ++i)
      if (date.get_days_since(round_dates[i]) >= 0)
        game_round = static_cast<int>(i);
  if (play_off_mode == PLAYOFF_MODE_ROUND_ROBIN && game_round == 0)
    return nullptr;
  for (int i = 0; game_round >= 0 && i < fixtures.count; ++i) {
    PLAYOFF_FIXTURE* x = get_fixture(i);
    if (x->round == game_round && holds(x, game->home_team, game->away_team))
      return x;
  }
  // Pool fixtures are no series.
  for (int i = 0; i < fixtures.count; ++i) {
    PLAYOFF_FIXTURE* x = get_fixture(i);
    if (holds(x, game->home_team, game->away_team) &&
        !(play_off_mode == PLAYOFF_MODE_ROUND_ROBIN && x->round == 0))
      return x;
  }
  return nullptr;
}

void PLAYOFFS_STRUCT::get_series_games(PTRARRAY& list, const PLAYOFF_FIXTURE* fixture) const
{
  list.remove_all();
  const GAME_LIST games = games_of(*this);
  if (!fixture || !games.games)
    return;
  for (int i = 0; i < games.games->count; ++i) {
    SCHEDULED_GAME* g = game_at(games, i);
    if (games.counts(g) && between(g, fixture->team_id0, fixture->team_id1) && find_series_of_game(g) == fixture)
      list.add(g);
  }
}

void PLAYOFFS_STRUCT::get_first_round_games(PTRARRAY& list, const PTRARRAY& teams) const
{
  list.remove_all();
  const GAME_LIST games = games_of(*this);
  if (round_dates.empty() || !games.games)
    return;
  auto listed = [&](int32 id) {
    for (int i = 0; i < teams.count; ++i) {
      const auto* t = static_cast<const TEAM*>(teams.get(i));
      if (t && t->team_id == id)
        return true;
    }
    return false;
  };
  for (int i = 0; i < games.games->count; ++i) {
    SCHEDULED_GAME* g = game_at(games, i);
    if (!games.counts(g) || days_to_game(g, round_dates[0]) < 0)
      continue;
    if (round_dates.size() > 1 && days_to_game(g, round_dates[1]) >= 0)
      continue;
    if (listed(g->home_team) && listed(g->away_team))
      list.add(g);
  }
}

// ---------------------------------------------------------------------------
// Counting a finished game

bool PLAYOFFS_STRUCT::record_game_result(SCHEDULED_GAME* game, bool* series_sweep)
{
  if (series_sweep)
    *series_sweep = false;
  if (!game)
    return false;
  std::lock_guard<std::mutex> lock(record_mutex());
  const bool pool_round = play_off_mode == PLAYOFF_MODE_ROUND_ROBIN && round == 0;

  if (pool_round) {
    const int32 won = game->runs1 > game->runs0 ? game->home_team : game->away_team;
    int at = -1;
    for (int i = 0; i < fixtures.count && at < 0; ++i) {
      const PLAYOFF_FIXTURE* x = get_fixture(i);
      if (x->round == 0 && won != 0 && (x->team_id0 == won || x->team_id1 == won))
        at = i;
    }
    if (at < 0) {
      format_message(&playoffs_channel(), "PLAYOFFS_STRUCT::record_game_result: no pool holds team %d", won);
      return false;
    }
    PLAYOFF_FIXTURE* x = get_fixture(at);
    if (x->team_id0 == won)
      ++x->result0;
    else
      ++x->result1;
    const int partner_at = at ^ 1;
    PLAYOFF_FIXTURE* partner = partner_at < fixtures.count ? get_fixture(partner_at) : nullptr;
    if (partner && partner->round != 0)
      partner = nullptr;
    ++x->played;
    if (partner)
      ++partner->played;
    if (!partner)
      return false;
    for (const PLAYOFF_FIXTURE* f : {x, partner})
      for (int32 id : {f->team_id0, f->team_id1})
        if (id != 0 && pending_in(*this, 0, id, game))
          return false;
    x->finished = true;
    partner->finished = true;
    return true;
  }

  // A tie counts as a home win.
  if (game->runs0 == game->runs1 && game->runs1 < 255)
    ++game->runs1;
  PLAYOFF_FIXTURE* x = find_series_of_game(game);
  if (!x) {
    format_message(&playoffs_channel(), "PLAYOFFS_STRUCT::record_game_result: game %d belongs to no series",
                   game->game_id);
    return false;
  }
  // A decided series keeps its result.
  if (x->finished)
    return false;
  ++x->played;
  const bool home_won = game->runs1 > game->runs0;
  const int32 won = home_won ? game->home_team : game->away_team;
  int32 decided = 0;
  if (x->team_id0 == won) {
    ++x->result0;
    if (x->result0 > x->best_of / 2)
      decided = x->team_id0;
  } else if (x->team_id1 == won) {
    ++x->result1;
    if (x->result1 > x->best_of / 2)
      decided = x->team_id1;
  }
  if (decided == 0)
    return false;
  x->finished = true;
  x->winner = decided;
  if (series_sweep)
    *series_sweep = (decided == x->team_id0 ? x->result1 : x->result0) == 0;
  const GAME_LIST games = games_of(*this);
  for (int i = 0; games.games && i < games.games->count; ++i) {
    SCHEDULED_GAME* g = game_at(games, i);
    // The deciding game itself is not played yet while its result is
    // recorded; only the games left in the series go.
    if (g != game && games.counts(g) && !g->played && between(g, x->team_id0, x->team_id1))
      g->deleted = true;
  }
  return true;
}

// ---------------------------------------------------------------------------
// The daily step

namespace {

// Reseeding key of a team (larger first unless ascending).
double seed_key(const PLAYOFFS_STRUCT& p, LEAGUE* league, TEAM* t, int count, bool* ascending)
{
  *ascending = p.seeding_mode == 0;
  if (p.seeding_mode == 0) {
    if (league)
      return get_qualifier_rank(league, t);
    if (p.qualifier_mode == 2) {
      WORLD* world = progress_world();
      LEAGUE* own = world ? world->get_league(t->league_id) : nullptr;
      return own ? get_qualifier_rank(own, t) : 1;
    }
    return 3 - (PLAYOFFS_STRUCT::team_playoff_result ? PLAYOFFS_STRUCT::team_playoff_result(t) : 0);
  }
  const TEAM_STATS_STRUCT& s = t->get_team_stats(league ? league->league_id : 0);
  if (!p.wc_seeded_last || count < 3)
    return t->sub_league_id * 10000.0 + s.pct;
  const double value = LEAGUE::team_wild_card(t) ? s.pct : s.pct * 1000.0 + 100.0 - s.gb;
  return t->sub_league_id * 1000000.0 + value;
}

void reseed(const PLAYOFFS_STRUCT& p, LEAGUE* league, TEAMS& w)
{
  const int n = static_cast<int>(w.size());
  std::vector<std::pair<double, TEAM*>> keyed;
  bool ascending = false;
  for (TEAM* t : w)
    keyed.emplace_back(t ? seed_key(p, league, t, n, &ascending) : 0.0, t);
  std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
    if (!a.second || !b.second)
      return a.second && !b.second;  // placeholders last
    return ascending ? a.first < b.first : a.first > b.first;
  });
  TEAMS sorted;
  for (const auto& k : keyed)
    sorted.push_back(k.second);
  std::vector<int> order;
  if (league && league->sub_league_count() >= 2 && n >= 4) {
    const int h = n / 2;
    for (int t = 0; t < n / 4; ++t) {
      order.push_back(h - 1 - t);
      order.push_back(t);
    }
    for (int t = 0; t < n / 4; ++t) {
      order.push_back(n - 1 - t);
      order.push_back(h + t);
    }
  } else {
    for (int t = 0; t < n / 2; ++t) {
      order.push_back(t);
      order.push_back(n - 1 - t);
    }
  }
  // Teams the pattern leaves out (odd counts, uneven halves) keep their
  // order at the end rather than dropping out of the playoffs.
  for (int i = 0; i < n; ++i)
    if (std::find(order.begin(), order.end(), i) == order.end())
      order.push_back(i);
  for (size_t i = 0; i + 1 < order.size(); i += 2)
    std::swap(order[i], order[i + 1]);
  TEAMS result;
  for (int i : order)
    result.push_back(sorted[static_cast<size_t>(i)]);
  w = result;
}

// The pool qualifiers in W (pool by pool, rank order) arranged into pairs.
void arrange_pool_qualifiers(const PLAYOFFS_STRUCT& p, TEAMS& w)
{
  const int a = p.rr_pool_advance;
  const int n = static_cast<int>(w.size());
  if (a < 2 || n < 2)
    return;
  const bool within = p.rr_pool_mode == 1 && a % 2 == 0;
  const int pools = n / a;
  const int groups = std::max(1, within ? pools : pools / 2);
  auto at = [&](int i) -> TEAM* { return i >= 0 && i < n ? w[static_cast<size_t>(i)] : nullptr; };
  TEAMS out = w;
  for (int g = 0; g < groups; ++g) {
    const int b = n * g / groups;
    TEAMS x, y;
    for (int u = 0; u < a / 2; ++u) {
      if (within) {
        x.push_back(at(b + u));
        y.push_back(at(b + a - 1 - u));
      } else {
        x.push_back(at(b + u));
        x.push_back(at(b + a + u));
        y.push_back(at(b + 2 * a - 1 - u));
        y.push_back(at(b + a - 1 - u));
        if (u % 2 == 1) {
          std::swap(x[x.size() - 1], x[x.size() - 2]);
          std::swap(y[y.size() - 1], y[y.size() - 2]);
        }
      }
    }
    for (TEAMS* list : {&x, &y}) {
      const int c = static_cast<int>(list->size());
      if (c < 4)
        continue;
      for (int i = 1; i < c - 1 - i; i += 2)
        std::swap((*list)[static_cast<size_t>(i)], (*list)[static_cast<size_t>(c - 1 - i)]);
    }
    for (size_t v = 0; v < x.size(); ++v) {
      const int i = b + 2 * static_cast<int>(v);
      if (i + 1 < n) {
        out[static_cast<size_t>(i)] = x[v];
        out[static_cast<size_t>(i + 1)] = y[v];
      }
    }
  }
  // Keep every qualifier exactly once should the pools be uneven.
  TEAMS seen;
  bool whole = true;
  for (TEAM* t : out) {
    if (!t || contains(seen, t))
      whole = false;
    seen.push_back(t);
  }
  if (!whole)
    return;
  for (size_t i = 0; i + 1 < out.size(); i += 2)
    if (out[i] && out[i + 1] && out[i]->playoff_mark < out[i + 1]->playoff_mark)
      std::swap(out[i], out[i + 1]);
  w = out;
}

}  // namespace

bool PLAYOFFS_STRUCT::advance(LEAGUE* league, ASSOCIATION* association)
{
  // A crowned champion stays; the step repeats nothing.
  if (winner != 0)
    return true;
  WORLD* world = progress_world();

  // Pending games.
  bool pending = true;
  bool disabled = false;
  if (league) {
    pending = pending_in(*this, league->league_id, 0);
    disabled = league->disable_playoffs != 0;
  } else if (association) {
    pending = false;
    std::vector<int32> ids;
    if (association_league_ids)
      association_league_ids(association, &ids);
    for (int32 id : ids)
      pending = pending || pending_in(*this, id, 0);
  }

  // Unfinished series of the round.
  bool stalled = false;
  for (int i = 0; i < fixtures.count; ++i) {
    const PLAYOFF_FIXTURE* x = get_fixture(i);
    if (x->round != round || x->finished)
      continue;
    if (pending)
      return false;
    stalled = true;
  }
  bool no_pairing = disabled || stalled || (fixtures.count == 0 && !pending);

  // Collect.
  TEAMS w, l, lw, out;
  const bool pool_round = play_off_mode == PLAYOFF_MODE_ROUND_ROBIN && round == 0;
  if (pool_round) {
    std::vector<PLAYOFF_FIXTURE*> current;
    for (int i = 0; i < fixtures.count; ++i)
      if (get_fixture(i)->round == 0)
        current.push_back(get_fixture(i));
    const size_t per_pool = static_cast<size_t>(std::max(1, (rr_pool_size + 1) / 2));
    const GAME_LIST games = games_of(*this);
    for (size_t first = 0; first < current.size(); first += per_pool) {
      PTRARRAY pool;
      for (size_t k = first; k < current.size() && k < first + per_pool; ++k) {
        PLAYOFF_FIXTURE* x = current[k];
        for (int side = 0; side < 2; ++side)
          if (TEAM* t = team_of_side(x, side == 1)) {
            t->pool_wins = side == 0 ? x->result0 : x->result1;
            pool.add(t);
          }
        x->finished = true;
      }
      rank_range(games, pool, 0, -1, 0);
      for (int k = 0; k < pool.count; ++k) {
        auto* t = static_cast<TEAM*>(pool.get(k));
        if (k < rr_pool_advance) {
          t->playoff_mark = k + 1;
          w.push_back(t);
        } else {
          out.push_back(t);
        }
      }
      pool.remove_all();
    }
    no_pairing = false;
  } else if (play_off_mode == PLAYOFF_MODE_DOUBLE) {
    const int g = std::max(1, static_cast<int>(qualifiers.size()) >> (round + 1));
    int taken = 0;
    for (int i = 0; i < fixtures.count; ++i) {
      const PLAYOFF_FIXTURE* x = get_fixture(i);
      if (x->round != round || !x->finished || x->winner == 0)
        continue;
      TEAM* won = team_by_id(x->winner);
      TEAM* lost = loser_of(x);
      if (taken++ < g) {
        w.push_back(won);
        if (lost)
          l.push_back(lost);
        continue;
      }
      for (TEAM* t : {won, lost}) {
        remove_team(l, t);
        remove_team(lw, t);
      }
      lw.push_back(won);
      if (lost)
        out.push_back(lost);
    }
    if (lw.empty() && !losers_round && round > 0 && round + 1 < max_round && fixtures.count > 0) {
      for (int i = 0; i < fixtures.count; ++i) {
        const PLAYOFF_FIXTURE* x = get_fixture(i);
        if (x->round + 1 != round || !x->finished || x->winner == 0)
          continue;
        TEAM* t = team_by_id(x->winner);
        if (t && !contains(w, t) && !contains(l, t) && !contains(lw, t) && !contains(out, t))
          lw.push_back(t);
      }
    }
  } else {
    for (int i = 0; i < fixtures.count; ++i) {
      const PLAYOFF_FIXTURE* x = get_fixture(i);
      if (x->round != round || !x->finished)
        continue;
      w.push_back(team_by_id(x->winner));
      out.push_back(loser_of(x));
    }
  }

  // Teams going out (announced once the tree has its new shape).
  auto real_count = [](const TEAMS& list) {
    return static_cast<size_t>(std::count_if(list.begin(), list.end(), [](TEAM* t) { return t != nullptr; }));
  };
  const bool last_standing = real_count(w) + real_count(lw) < 2;

  bool champion_now = false;
  TEAM* champion = nullptr;
  bool new_round = false;
  bool done = false;
  auto first_real = [](const TEAMS& list) -> TEAM* {
    for (TEAM* t : list)
      if (t)
        return t;
    return nullptr;
  };

  // Double elimination with one unbeaten team left.
  if (play_off_mode == PLAYOFF_MODE_DOUBLE && real_count(w) == 1) {
    if (real_count(lw) == 1 && (real_count(l) == 1 || losers_round)) {
      if (round + 2 == max_round && losers_round) {
        ++round;
        losers_round = 0;
        make_series(first_real(w), first_real(lw), league, nullptr, -1, false);
        new_round = true;
      } else {
        losers_round = 1;
        make_series(first_real(l), first_real(lw), league, nullptr, -1, false);
      }
    } else {
      champion = first_real(w);
      champion_now = true;
    }
    done = true;
  }

  // Nothing more to pair.
  if (!done && (real_count(w) < 2 || no_pairing)) {
    done = true;
    champion = first_real(w);
    champion_now = true;
    if (!champion && winner == 0) {
      PLAYOFF_FIXTURE* last = fixtures.count > 0 ? get_fixture(fixtures.count - 1) : nullptr;
      if (!last) {
        if (league) {
          league->disable_playoffs = 1;
          round = 0;
        }
      } else if ((last->team_id0 != 0) != (last->team_id1 != 0)) {
        winner = last->team_id0 != 0 ? last->team_id0 : last->team_id1;
      } else if (last->team_id0 != 0) {
        PTRARRAY games;
        get_series_games(games, last);
        int won0 = 0;
        int others = 0;
        for (int i = 0; i < games.count; ++i) {
          const auto* g = static_cast<const SCHEDULED_GAME*>(games.get(i));
          const int32 won = g->runs1 > g->runs0 ? g->home_team : g->away_team;
          (won == last->team_id0 ? won0 : others) += 1;
        }
        games.remove_all();
        last->result0 = static_cast<uint8>(std::min(won0, 255));
        last->result1 = static_cast<uint8>(std::min(others, 255));
        last->winner = won0 > others ? last->team_id0 : last->team_id1;
        last->finished = true;
        winner = last->winner;
      }
    }
  }

  // Pair the next round.
  if (!done) {
    auto pair_in_order = [&](const TEAMS& list) {
      for (size_t i = 0; i < list.size(); i += 2)
        make_series(list[i], i + 1 < list.size() ? list[i + 1] : nullptr, league, nullptr, -1, false);
    };
    if (play_off_mode == PLAYOFF_MODE_MODIFIED_DOUBLE && round <= 1 && !losers_round) {
      if (round == 0) {
        int pair = 0;
        for (size_t i = 0; i + 1 < out.size(); i += 2, ++pair)
          make_series(out[i], out[i + 1], league, nullptr, pair * 3 + 2, false);
        if (out.size() % 2 == 1)
          make_series(out.back(), nullptr, league, nullptr, pair * 3 + 2, false);
      } else {
        for (TEAM* t : out) {
          if (!t || t->team_id <= 0)
            continue;
          for (int i = 0; i < fixtures.count; ++i) {
            PLAYOFF_FIXTURE* x = get_fixture(i);
            if (x->round != round || (x->team_id0 != 0 && x->team_id1 != 0))
              continue;
            TEAM* a = x->team_id0 == 0 ? t : team_by_id(x->team_id0);
            TEAM* b = x->team_id0 == 0 ? team_by_id(x->team_id1) : t;
            make_series(a, b, league, x, i, false);
            break;
          }
        }
      }
      losers_round = 1;
    } else if (play_off_mode == PLAYOFF_MODE_DOUBLE) {
      bool paired = false;
      if (round == 0 && !losers_round) {
        pair_in_order(l);
        losers_round = 1;
        paired = true;
      } else if (losers_round) {
        ++round;
        losers_round = 0;
        pair_in_order(w);
        new_round = true;
        paired = (w.size() + 1) / 2 == lw.size();
      } else {
        losers_round = 1;
      }
      if (!paired) {
        if (l.size() == lw.size()) {
          for (size_t i = 0; i < l.size(); ++i)
            make_series(l[i], lw[i], league, nullptr, -1, false);
        } else if (l.size() < lw.size()) {
          pair_in_order(lw);
        }
      }
    } else if (play_off_mode == PLAYOFF_MODE_LADDER) {
      ++round;
      losers_round = 0;
      new_round = true;
      const bool two_ladders = league && league->sub_league_count() >= 2 &&
                               count_qualifiers_of_sub_league(0) == count_qualifiers_of_sub_league(1);
      std::erase(w, nullptr);
      if (two_ladders && round + 1 == max_round && w.size() == 2) {
        make_series(w[0], w[1], league, nullptr, -1, false);
      } else {
        const size_t parts = two_ladders && w.size() >= 2 ? 2 : 1;
        for (size_t part = 0; part < parts; ++part) {
          const size_t lo = w.size() * part / parts;
          const size_t hi = w.size() * (part + 1) / parts;
          for (size_t i = lo; i < hi; ++i) {
            if (hi - lo >= 2 && i + 2 == hi) {
              make_series(w[i], w[i + 1], league, nullptr, -1, false);
              break;
            }
            make_series(w[i], nullptr, league, nullptr, -1, false);
          }
        }
      }
    } else {
      if (play_off_mode == PLAYOFF_MODE_MODIFIED_DOUBLE && round == 0) {
        const size_t holes = w.size() / 3;
        for (size_t k = 0; k < holes; ++k)
          w.insert(w.begin() + static_cast<std::ptrdiff_t>(std::min(w.size(), 3 + 4 * k)), nullptr);
      }
      const bool after_pools = pool_round && rr_pool_advance >= 2;
      ++round;
      losers_round = 0;
      if (after_pools)
        arrange_pool_qualifiers(*this, w);
      else if (reseed && play_off_mode != PLAYOFF_MODE_MODIFIED_DOUBLE)
        ::reseed(*this, league, w);
      pair_in_order(w);
      new_round = true;
    }
  }

  // The new round's date.
  if (new_round) {
    CALENDAR_DATE today = simulated ? sim_date : (world ? world->current_date : CALENDAR_DATE());
    round_dates.push_back(today);
  }

  // The runner-up of a double-elimination final waits in L: it is out too.
  if (champion_now && champion)
    for (TEAMS* list : {&l, &lw})
      for (TEAM* t : *list)
        if (t && t != champion && !contains(out, t))
          out.push_back(t);

  // Eliminations, each announced once.
  if (!simulated) {
    const CALENDAR_DATE key = round_dates.empty() ? CALENDAR_DATE() : round_dates.front();
    if (!same_date(key, out_noted_key)) {
      out_noted.clear();
      out_noted_key = key;
    }
    for (TEAM* t : out) {
      if (!t || std::find(out_noted.begin(), out_noted.end(), t->team_id) != out_noted.end())
        continue;
      if (!is_team_eliminated(t->team_id) && !(champion_now && champion && champion != t))
        continue;
      out_noted.push_back(t->team_id);
      LEAGUE* own = world ? world->get_league(t->league_id) : nullptr;
      if (team_player_event && !(own && own->is_tournament))
        team_player_event(t, EVENT_ELIMINATED);
      if (last_standing)
        t->finances.fan_modifier = static_cast<int16>(std::min(t->finances.fan_modifier + 5, 32767));
    }
  }

  // Champion.
  if (champion_now) {
    if (champion) {
      winner = champion->team_id;
      if (!simulated) {
        if (team_player_event)
          team_player_event(champion, EVENT_CHAMPION);
        champion->finances.fan_modifier = static_cast<int16>(std::min(champion->finances.fan_modifier + 10, 32767));
        if (league && storyline_event)
          storyline_event(league, champion, STORYLINE_CHAMPION, 12);
      }
    }
    return true;
  }
  return false;
}
