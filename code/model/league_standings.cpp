// The standings order: a cascade of criteria, each run of teams that tie on
// one criterion ordered again by the next, down to the team id. Also the
// division team list and the final standings of a season.
#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "database.h"
#include "league.h"
#include "ruft_thread.h"
#include "team.h"
#include "world.h"

double (*LEAGUE::team_record_pct)(const TEAM* team, int32 league_id) = nullptr;
bool (*LEAGUE::prediction_active)() = nullptr;
double (*LEAGUE::prediction_pct)(const TEAM* team) = nullptr;
int32 (*LEAGUE::prediction_run_difference)(const TEAM* team) = nullptr;

namespace {

constexpr int CRITERION_SEEDING = -1;
constexpr int CRITERION_LAST = 11;

// Wild-card marks and lot numbers by team id, under marks_mutex (a leaf
// lock: nothing else is taken while it is held).
std::mutex marks_mutex;

std::unordered_map<int32, bool>& wild_card_marks()
{
  static std::unordered_map<int32, bool> marks;
  return marks;
}

std::unordered_map<int32, int32>& lot_numbers()
{
  static std::unordered_map<int32, int32> numbers;
  return numbers;
}

int64 key_of(const void* item) { return static_cast<const TEAM*>(item)->scratch_value; }

WORLD* current_world() { return current_database ? current_database->world : nullptr; }

// Wins minus losses (or runs scored minus allowed) in the team's results of
// league_id (every league below 1) against the teams of list[first, end).
int head_to_head(const TEAM* team, const PTRARRAY* list, int32 league_id, int first, int end,
                 bool by_runs)
{
  int total = 0;
  for (int i = 0; i < team->game_results.count; ++i) {
    const GAME_RESULT* result = team->get_game_result(i);
    if (!result || (league_id >= 1 && result->league_id != league_id))
      continue;
    bool opponent_listed = false;
    for (int k = first; k < end && !opponent_listed; ++k) {
      const auto* other = static_cast<const TEAM*>(list->get(k));
      opponent_listed = other && other != team && other->team_id == result->opponent_id;
    }
    if (!opponent_listed)
      continue;
    if (by_runs)
      total += result->runs_scored - result->runs_allowed;
    else if (result->runs_scored > result->runs_allowed)
      ++total;
    else if (result->runs_scored < result->runs_allowed)
      --total;
  }
  return total;
}

// Sub-league and division holding the team; false when none does.
bool locate_team(const LEAGUE* league, int32 team_id, int* sub_league, int* division)
{
  for (int s = 0; s < league->sub_league_count(); ++s) {
    const SUB_LEAGUE* sub = league->get_sub_league(s);
    for (int d = 0; sub && d < sub->division_count(); ++d) {
      const DIVISION* div = sub->get_division(d);
      if (div && div->has_team(team_id)) {
        *sub_league = s;
        *division = d;
        return true;
      }
    }
  }
  return false;
}

// Winning percentage of the regular season: the stored one until tie-break
// games push the games past the schedule, then recounted from the results.
double regular_season_pct(const LEAGUE* league, const TEAM* team, const TEAM_STATS_STRUCT& stats)
{
  WORLD* world = current_world();
  if (league && (stats.g <= league->rules_schedule_games_per_team || (world && world->extra_flag_9)))
    return stats.pct;
  const int32 league_id = league ? league->league_id : 0;
  int results = 0;
  for (int i = 0; i < team->game_results.count; ++i) {
    const GAME_RESULT* result = team->get_game_result(i);
    if (result && (league_id < 1 || result->league_id == league_id))
      ++results;
  }
  if (results != stats.g)
    return LEAGUE::team_record_pct ? LEAGUE::team_record_pct(team, league_id) : stats.pct;

  // A league without a games-per-team setting counts a full season.
  int limit = 162;
  if (const LEAGUE* own = world ? world->get_league(team->league_id) : nullptr)
    if (own->rules_schedule_games_per_team > 0)
      limit = own->rules_schedule_games_per_team;
  int games = 0, wins = 0, losses = 0;
  for (int i = 0; i < team->game_results.count && games < limit; ++i) {
    const GAME_RESULT* result = team->get_game_result(i);
    if (!result || (league_id >= 1 && result->league_id != league_id))
      continue;
    ++games;
    if (result->runs_scored > result->runs_allowed)
      ++wins;
    else if (result->runs_scored < result->runs_allowed)
      ++losses;
  }
  if (wins + losses > 0)
    return static_cast<double>(wins) / (wins + losses);
  return games > 0 ? static_cast<double>(wins) / games : 0.0;
}

int64 runs_per_inning_key(const PITCHING_STATS& pitching, int runs)
{
  if (pitching.ip == 0)
    return -10000;
  return -static_cast<int64>(runs / (pitching.ip + pitching.ipf / 3.0));
}

bool prediction_running()
{
  return LEAGUE::prediction_active && LEAGUE::prediction_active();
}

int64 standings_key(const LEAGUE* league, const TEAM* team, const PTRARRAY* list, int first,
                    int end, int criterion)
{
  const int32 league_id = league ? league->league_id : 0;
  const TEAM_STATS_STRUCT& stats = team->get_team_stats(league_id);
  switch (criterion) {
    case CRITERION_SEEDING:
      if (LEAGUE::team_wild_card(team))
        return 0;
      return stats.pos < 1000 ? 1000 - stats.pos : 1;
    case 0:
      return static_cast<int64>(regular_season_pct(league, team, stats) * 10000);
    case 1:
      if (prediction_running() && LEAGUE::prediction_pct)
        return static_cast<int64>(LEAGUE::prediction_pct(team) * 10000);
      return static_cast<int64>(stats.pct * 10000);
    case 2:
      if (prediction_running() && LEAGUE::prediction_run_difference)
        return LEAGUE::prediction_run_difference(team);
      return static_cast<int64>(stats.w) - stats.l;
    case 3:
      return head_to_head(team, list, league_id, first, end, false);
    case 4:
    case 5: {
      int sub_league = 0, division = 0;
      if (!league || !locate_team(league, team->team_id, &sub_league, &division))
        return 0;
      if (criterion == 5 && !league->rules_schedule_inter_league)
        return 0;
      PTRARRAY group;
      if (criterion == 4)
        league->get_division_teams(&group, sub_league, division);
      else
        league->get_teams(&group, true, nullptr, sub_league);
      const int key = head_to_head(team, &group, league_id, 0, group.count, false);
      group.remove_all();
      return key;
    }
    case 6:
      return head_to_head(team, list, league_id, first, end, true);
    case 7:
      return static_cast<int64>(stats.batting.r) - stats.pitching.r;
    case 8:
      return runs_per_inning_key(stats.pitching, stats.pitching.r);
    case 9:
      return runs_per_inning_key(stats.pitching, stats.pitching.er);
    case 10: {
      if (stats.g == 0)
        return -static_cast<int64>(team->team_id);
      WORLD* world = current_world();
      const int64 year = world ? world->current_date.year : 0;
      return ((LEAGUE::team_lot_number(team) % 19) * year) % 17;
    }
    case 11:
      return -static_cast<int64>(team->team_id);
    default:
      return 0;
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Standings fields kept beside the team record

int64 LEAGUE::team_sort_key(const TEAM* team) { return team ? team->scratch_value : 0; }

void LEAGUE::set_team_wild_card(const TEAM* team, bool wild_card)
{
  if (!team)
    return;
  std::lock_guard<std::mutex> lock(marks_mutex);
  if (wild_card)
    wild_card_marks()[team->team_id] = true;
  else
    wild_card_marks().erase(team->team_id);
}

bool LEAGUE::team_wild_card(const TEAM* team)
{
  if (!team)
    return false;
  std::lock_guard<std::mutex> lock(marks_mutex);
  return wild_card_marks().count(team->team_id) != 0;
}

void LEAGUE::set_team_lot_number(const TEAM* team, int32 lot_number)
{
  if (!team)
    return;
  std::lock_guard<std::mutex> lock(marks_mutex);
  lot_numbers()[team->team_id] = lot_number;
}

int32 LEAGUE::team_lot_number(const TEAM* team)
{
  if (!team)
    return 0;
  std::lock_guard<std::mutex> lock(marks_mutex);
  auto it = lot_numbers().find(team->team_id);
  return it != lot_numbers().end() ? it->second : team->random_value_1;
}

void LEAGUE::clear_team_standings_marks()
{
  std::lock_guard<std::mutex> lock(marks_mutex);
  wild_card_marks().clear();
  lot_numbers().clear();
}

// ---------------------------------------------------------------------------
// The order

void LEAGUE::sort_teams_for_standings(LEAGUE* league, PTRARRAY* list, int first, int count,
                                      int criterion)
{
  if (!list)
    return;
  // The cascade calls itself while holding the (recursive) lock.
  LEAGUE_LOCK lock(league);
  if (count == -1)
    count = list->count - first;
  if (count <= 0 || first < 0 || first >= list->count)
    return;
  const int end = std::min(first + count, list->count);
  if (criterion == 0 && league)
    criterion = league->tiebreaker_games.count == 0 ? 1 : 0;
  if (criterion < CRITERION_SEEDING || criterion > CRITERION_LAST) {
    if (auto* team = static_cast<TEAM*>(list->get(first)))
      team->scratch_value = 0;
    return;
  }

  // Insertion sort, largest key first; equal keys keep their order. A null
  // entry stays where it is and nothing moves past it.
  for (int i = first; i < end; ++i) {
    auto* team = static_cast<TEAM*>(list->items[i]);
    if (!team)
      continue;
    team->scratch_value = 0;
    team->scratch_value = standings_key(league, team, list, first, end, criterion);
    for (int j = i; j > first; --j) {
      void* before = list->items[j - 1];
      if (!before || key_of(before) >= team->scratch_value)
        break;
      list->items[j] = before;
      list->items[j - 1] = team;
    }
  }

  for (int p = first; p + 1 < end;) {
    const void* a = list->items[p];
    const void* b = list->items[p + 1];
    if (!a || !b || key_of(a) != key_of(b)) {
      ++p;
      continue;
    }
    int last = p + 1;
    while (last + 1 < end && list->items[last + 1] && key_of(list->items[last + 1]) == key_of(a))
      ++last;
    sort_teams_for_standings(league, list, p, last - p + 1, criterion + 1);
    p = last + 1;
  }
}

void LEAGUE::get_division_teams(PTRARRAY* list, int sub_league, int division, DATABASE* db) const
{
  if (!list)
    return;
  list->remove_all();
  if (!db)
    db = current_database;
  const SUB_LEAGUE* sub = get_sub_league(sub_league);
  const DIVISION* div = sub ? sub->get_division(division) : nullptr;
  if (!db || !div)
    return;
  for (int32 id : div->team_ids)
    if (id > 0)
      if (TEAM* team = db->get_team(id))
        list->add(team);
}

void LEAGUE::swap_list_items(PTRARRAY* list, int a, int b)
{
  if (!list || a < 0 || b < 0 || a >= list->count || b >= list->count)
    return;
  std::swap(list->items[a], list->items[b]);
}

void LEAGUE::get_final_standings(PTRARRAY* list, DATABASE* db)
{
  if (!list)
    return;
  list->remove_all();
  if (!db)
    db = current_database;
  if (!db)
    return;
  const auto add_unless_listed = [list](TEAM* team) {
    if (list->index_of(team) < 0)
      list->add(team);
  };

  if (league_state >= LEAGUE_STATE_PLAYOFFS && playoffs.fixtures.count > 0) {
    const int last_round = playoffs.max_rounds() - 1;
    for (int i = 0; i < playoffs.fixtures.count; ++i) {
      const auto* series = playoffs.get_fixture(i);
      if (!series || series->round != last_round)
        continue;
      TEAM* team0 = db->get_team(series->team_id0);
      TEAM* team1 = db->get_team(series->team_id1);
      if (!team0 || !team1)
        return;
      if (series->winner != series->team_id0)
        std::swap(team0, team1);
      add_unless_listed(team0);
      add_unless_listed(team1);
    }
    for (int round = last_round - 1; round >= 0; --round) {
      const int block = list->count;
      for (int i = 0; i < playoffs.fixtures.count; ++i) {
        const auto* series = playoffs.get_fixture(i);
        if (!series || series->round != round)
          continue;
        TEAM* team0 = db->get_team(series->team_id0);
        TEAM* team1 = db->get_team(series->team_id1);
        if (!team0 || !team1)
          return;
        const bool has_winner = series->winner != 0;
        TEAM* loser = series->winner == series->team_id0 ? team1 : team0;
        TEAM* other = loser == team1 ? team0 : team1;
        if (series->played || !has_winner) {
          add_unless_listed(loser);
          if (!has_winner || round == playoffs.round)
            add_unless_listed(other);
        } else {
          add_unless_listed(other);  // a bye: the winner
        }
      }
      sort_teams_for_standings(this, list, block, list->count - block, 0);
    }
  }

  const int playoff_end = list->count;
  PTRARRAY all;
  get_teams(&all, true, db);
  for (int i = 0; i < all.count; ++i)
    add_unless_listed(static_cast<TEAM*>(all.get(i)));
  all.remove_all();
  if (list->count > playoff_end)
    sort_teams_for_standings(this, list, playoff_end, -1, 0);
}
