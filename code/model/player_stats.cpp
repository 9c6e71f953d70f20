// Statistics queries over a player's stored lines: sums by year, career,
// league, team, split, level and position, the main position and team of a
// season, age in a season, row lists for tables, league-leader places, and
// the removal of statistics.
//
// Filters: year, league, team and level 0 = any; sub-league -1 = any; in the
// year and career queries a line of split 0 matches every asked split.
#include <algorithm>
#include <functional>
#include <vector>

#include "database.h"
#include "database_app_services.h"
#include "league.h"
#include "player.h"
#include "team.h"
#include "team_history.h"
#include "world.h"

PLAYER_STATS_DETAIL player_stats_detail;
bool (*player_game_played_hook)(int32 game_id) = nullptr;

namespace {

template <typename T>
T* line_at(const PTRARRAY& list, int i)
{
  return static_cast<T*>(list.get(i));
}

bool matches(int32 wanted, int32 value) { return wanted == 0 || wanted == value; }

bool split_matches(int wanted, int split) { return split == 0 || split == wanted; }

// The sub-league of the team in that year (its history row of the year and
// league; year 0 or no row: its sub-league now); -2 when the team does not
// exist.
int team_sub_league(int32 team_id, int year, int32 league_id)
{
  DATABASE* db = current_database;
  const TEAM* team = db ? db->get_team(team_id) : nullptr;
  if (!team)
    return -2;
  if (year != 0)
    for (int i = team->count_team_histories() - 1; i >= 0; --i) {
      const TEAM_HISTORY* row = team->get_team_history_at(i);
      if (row && row->year == year && matches(league_id, row->league_id))
        return row->sub_league_id;
    }
  return team->sub_league_id;
}

bool sub_league_matches(int sub_league, int32 team_id, int year, int32 league_id)
{
  if (sub_league == -1)
    return true;
  int actual = team_sub_league(team_id, year, league_id);
  return actual != -2 && actual == sub_league;
}

template <typename T>
void delete_where(PTRARRAY& list, const std::function<bool(T*)>& doomed)
{
  for (int i = list.count - 1; i >= 0; --i) {
    T* line = line_at<T>(list, i);
    if (doomed(line)) {
      list.remove_at(i);
      delete line;
    }
  }
}

// Places of the league-leader table: the stored index is the position of
// the statistic id here.
constexpr int LEADER_STATISTICS[60] = {
    502, 503, 504, 505, 506, 508, 510, 511, 512, 513, 515, 516, 517, 519, 520, 521, 522, 526, 528, 529,
    530, 531, 532, 533, 534, 535, 543, 601, 602, 603, 604, 605, 607, 611, 612, 613, 619, 624, 625, 630,
    634, 641, 642, 643, 644, 645, 646, 647, 648, 674, 649, 650, 655, 656, 657, 658, 659, 666, 541, 673};

LEAGUE* find_league(int32 id)
{
  DATABASE* db = current_database;
  return db && db->world ? db->world->get_league(id) : nullptr;
}

}  // namespace

// ---- year and career sums

void PLAYER::get_batting_stats_for_year(BATTING_STATS* out, int year, int32 league, int32 team, int split,
                                        int sub_league, int level) const
{
  *out = BATTING_STATS();
  for (int i = career_batting.count - 1; i >= 0; --i) {
    const auto* line = line_at<BASIC_BATTING_STATS>(career_batting, i);
    if (line->year != year || !matches(league, line->league_id) || !matches(team, line->team_id) ||
        !split_matches(split, line->split_id) || !matches(level, line->level_id))
      continue;
    if (!sub_league_matches(sub_league, line->team_id, year, line->league_id))
      continue;
    out->add_game_line(*line);
  }
  out->compute_derived();
}

void PLAYER::get_pitching_stats_for_year(PITCHING_STATS* out, int year, int32 league, int32 team, int split,
                                         int sub_league, int level) const
{
  *out = PITCHING_STATS();
  for (int i = career_pitching.count - 1; i >= 0; --i) {
    const auto* line = line_at<BASIC_PITCHING_STATS>(career_pitching, i);
    if (line->year != year || !matches(league, line->league_id) || !matches(team, line->team_id) ||
        !split_matches(split, line->split_id) || !matches(level, line->level_id))
      continue;
    if (!sub_league_matches(sub_league, line->team_id, year, line->league_id))
      continue;
    out->add_game_line(*line);
  }
}

void PLAYER::get_career_batting_stats(BATTING_STATS* out, int32 league, int split, int primary_position, int level,
                                      int max_age, bool skip_advanced) const
{
  *out = BATTING_STATS();
  for (int i = 0; i < career_batting.count; ++i) {
    const auto* line = line_at<BASIC_BATTING_STATS>(career_batting, i);
    if (!matches(league, line->league_id) || !matches(level, line->level_id) ||
        !split_matches(split, line->split_id))
      continue;
    if (max_age != 0 && get_age_in_season(line->year, false) > max_age)
      continue;
    if (primary_position != 0 && !played_position_in_year(line->year, league, 0, primary_position))
      continue;
    BATTING_STATS one;
    one.add_game_line(*line);
    if (!skip_advanced) {
      one.compute_derived();
      one.calc_advanced_stats();
    }
    out->add(one);
  }
}

void PLAYER::get_career_pitching_stats(PITCHING_STATS* out, int32 league, int split, int level, int max_age,
                                       bool skip_advanced) const
{
  *out = PITCHING_STATS();
  for (int i = 0; i < career_pitching.count; ++i) {
    const auto* line = line_at<BASIC_PITCHING_STATS>(career_pitching, i);
    if (!matches(league, line->league_id) || !matches(level, line->level_id) ||
        !split_matches(split, line->split_id))
      continue;
    if (max_age != 0 && get_age_in_season(line->year, false) > max_age)
      continue;
    PITCHING_STATS one;
    one.add_game_line(*line);
    if (!skip_advanced)
      one.calc_advanced_stats();
    out->add(one);
  }
}

int PLAYER::sum_fielding_stats_for_year(FIELDING_STATS* out, int year, int32 league, int32 team, int position,
                                        int sub_league) const
{
  *out = FIELDING_STATS();
  for (int i = 0; i < career_fielding.count; ++i) {
    const auto* line = line_at<BASIC_FIELDING_STATS>(career_fielding, i);
    if (line->year != year || !matches(league, line->league_id) || !matches(team, line->team_id) ||
        line->position == 10)
      continue;
    if (position != 0 && position <= 10 && position != line->position)
      continue;
    if (sub_league != -1) {
      int actual = team_sub_league(line->team_id, 0, line->league_id);
      if (actual == -2 || actual != sub_league)
        continue;
    }
    out->add_game_line(*line);
  }
  return career_fielding.count;
}

void PLAYER::sum_career_fielding_stats_at_position(FIELDING_STATS* out, int32 league, int position,
                                                   int max_age) const
{
  *out = FIELDING_STATS();
  for (int i = 0; i < career_fielding.count; ++i) {
    const auto* line = line_at<BASIC_FIELDING_STATS>(career_fielding, i);
    if (!matches(league, line->league_id))
      continue;
    if (position != 0 && position <= 10 && position != line->position)
      continue;
    if (max_age != 0 && get_age_in_season(line->year, false) > max_age)
      continue;
    out->add_game_line(*line);
  }
}

double PLAYER::get_career_relief_share(int32 league) const
{
  PITCHING_STATS career;
  get_career_pitching_stats(&career, league, 1, 0, 0, true);
  if (career.g <= 0)
    return 0.0;
  return 1.0 - static_cast<double>(career.gs) / career.g;
}

bool PLAYER::played_position_in_year(int year, int32 league, int32 team, int position) const
{
  int best_position = 0;
  int32 best_games = -1, best_started = 0, started_sum = 0;
  for (int i = career_fielding.count - 1; i >= 0; --i) {
    const auto* line = line_at<BASIC_FIELDING_STATS>(career_fielding, i);
    if (line->year < year)
      break;
    if (line->year != year || !matches(league, line->league_id) || !matches(team, line->team_id))
      continue;
    FIELDING_STATS one;
    one.add_game_line(*line);
    started_sum += one.gs;
    // Walking backwards, ">=" lets the line nearer the start win a tie.
    if (one.g >= best_games) {
      best_games = one.g;
      best_started = one.gs;
      best_position = line->position;
    }
  }
  BATTING_STATS batting;
  get_batting_stats_for_year(&batting, year, league, team, 1, -1, 0);
  if (best_started < batting.gs - started_sum && batting.gs > batting.g / 4)
    best_position = 10;
  if (best_position == 0 && position == 1) {
    for (int i = 0; i < career_pitching.count; ++i) {
      const auto* line = line_at<BASIC_PITCHING_STATS>(career_pitching, i);
      if (line->year == year && matches(league, line->league_id) && matches(team, line->team_id) && line->g > 5)
        return true;
    }
    return false;
  }
  return best_position == position;
}

int PLAYER::get_age_in_season(int year, bool use_reference_year) const
{
  if (year & 0x8000)
    year = 0;
  if (DATABASE::protection_mode == 2 && !use_reference_year)
    return age_at(CALENDAR_DATE(0, 0, 0));
  CALENDAR_DATE reference(1, 6, year);
  if (!use_reference_year || ratings_year == 0)
    return date_of_birth.get_years_since(reference);
  DATABASE* db = current_database;
  const WORLD* world = db ? db->world : nullptr;
  int y = ratings_year;
  if (world) {
    int world_year = world->get_current_year();
    if (retired)
      y += world_year - inactive_year;
    const LEAGUE* lg = world->get_league(league_id);
    if (!lg)
      lg = world->get_league(last_league_id);
    if (lg)
      y += world_year - lg->season_year;
  }
  if (date_of_birth.get_day_of_year() >= 151)
    y -= 1;
  if (world)
    y += date_of_birth.year - world->get_current_year();
  else
    y -= age_at(CALENDAR_DATE(0, 0, 0));
  if (y < 0)
    y = 0;
  CALENDAR_DATE birth = date_of_birth;
  birth.year = static_cast<int16>(y);
  if (birth.day > days_in_month(birth.month, y))
    birth.day = 0;
  return birth.get_years_since(reference);
}

int PLAYER::get_first_stats_year(int32 league, int32 team) const
{
  int first = 0;
  auto take = [&](int year) {
    if (year > 0 && (first == 0 || year < first))
      first = year;
  };
  for (int i = 0; i < career_batting.count; ++i) {
    const auto* line = line_at<BASIC_BATTING_STATS>(career_batting, i);
    if (matches(league, line->league_id) && matches(team, line->team_id))
      take(line->year);
  }
  for (int i = 0; i < career_pitching.count; ++i) {
    const auto* line = line_at<BASIC_PITCHING_STATS>(career_pitching, i);
    if (matches(league, line->league_id) && matches(team, line->team_id))
      take(line->year);
  }
  return first;
}

int PLAYER::get_last_stats_year(int32 league, int32 team) const
{
  int last = 0;
  for (int i = 0; i < career_batting.count; ++i) {
    const auto* line = line_at<BASIC_BATTING_STATS>(career_batting, i);
    if (matches(league, line->league_id) && matches(team, line->team_id))
      last = std::max<int>(last, line->year);
  }
  for (int i = 0; i < career_pitching.count; ++i) {
    const auto* line = line_at<BASIC_PITCHING_STATS>(career_pitching, i);
    if (matches(league, line->league_id) && matches(team, line->team_id))
      last = std::max<int>(last, line->year);
  }
  return last;
}

// ---- row lists

namespace {
template <typename T>
void collect_rows(const PTRARRAY& from, PTRARRAY* out, int year, int32 league, int level, int split,
                  RUFT_COMPARE compare)
{
  out->remove_all();
  for (int i = from.count - 1; i >= 0; --i) {
    T* line = line_at<T>(from, i);
    if (matches(year, line->year) && matches(league, line->league_id) && matches(level, line->level_id) &&
        line->split_id == split)
      out->add(line);
  }
  std::vector<void*> rows;
  for (int i = 0; i < out->count; ++i)
    rows.push_back(out->get(i));
  std::stable_sort(rows.begin(), rows.end(), [compare](void* a, void* b) { return compare(a, b, nullptr) < 0; });
  out->remove_all();
  for (void* row : rows)
    out->add(row);
}
}  // namespace

void PLAYER::get_batting_stats_rows(PTRARRAY* out, int year, int32 league, int level, int split) const
{
  collect_rows<BASIC_BATTING_STATS>(career_batting, out, year, league, level, split, compare_batting_lines);
}

void PLAYER::get_pitching_stats_rows(PTRARRAY* out, int year, int32 league, int level, int split) const
{
  collect_rows<BASIC_PITCHING_STATS>(career_pitching, out, year, league, level, split, compare_pitching_lines);
}

void PLAYER::get_real_life_batting_rows(PTRARRAY* out, int year, int level, int split) const
{
  collect_rows<BASIC_BATTING_STATS>(real_batting, out, year, 0, level, split, compare_batting_lines);
}

void PLAYER::get_real_life_pitching_rows(PTRARRAY* out, int year, int level, int split) const
{
  collect_rows<BASIC_PITCHING_STATS>(real_pitching, out, year, 0, level, split, compare_pitching_lines);
}

void PLAYER::get_team_abbr_for_year(RUFT_STRING* out, int year) const
{
  out->set("");
  PTRARRAY rows;
  int32 team_id = 0;
  const RUFT_STRING* label = nullptr;
  if (position == 1) {
    get_real_life_pitching_rows(&rows, year, 1, 1);
    if (rows.count == 0)
      get_pitching_stats_rows(&rows, year, 0, 1, 1);
    if (rows.count == 0)
      get_real_life_pitching_rows(&rows, year, 0, 1);
    std::vector<BASIC_PITCHING_STATS*> sorted;
    for (int i = 0; i < rows.count; ++i)
      sorted.push_back(static_cast<BASIC_PITCHING_STATS*>(rows.get(i)));
    std::stable_sort(sorted.begin(), sorted.end(), [](const BASIC_PITCHING_STATS* a, const BASIC_PITCHING_STATS* b) {
      if (a->g != b->g) return a->g > b->g;
      if (a->stint != b->stint) return a->stint > b->stint;
      if (a->level_id != b->level_id) return a->level_id > b->level_id;
      return a->league_id > b->league_id;
    });
    if (!sorted.empty()) {
      team_id = sorted.front()->team_id;
      label = &sorted.front()->label;
    }
  } else {
    get_real_life_batting_rows(&rows, year, 1, 1);
    if (rows.count == 0)
      get_batting_stats_rows(&rows, year, 0, 1, 1);
    if (rows.count == 0)
      get_real_life_batting_rows(&rows, year, 0, 1);
    std::vector<BASIC_BATTING_STATS*> sorted;
    for (int i = 0; i < rows.count; ++i)
      sorted.push_back(static_cast<BASIC_BATTING_STATS*>(rows.get(i)));
    std::stable_sort(sorted.begin(), sorted.end(), [](const BASIC_BATTING_STATS* a, const BASIC_BATTING_STATS* b) {
      if (a->g != b->g) return a->g > b->g;
      return a->league_id > b->league_id;
    });
    if (!sorted.empty()) {
      team_id = sorted.front()->team_id;
      label = &sorted.front()->label;
    }
  }
  rows.remove_all();
  if (!label)
    return;
  DATABASE* db = current_database;
  TEAM* team = db ? db->get_team(team_id) : nullptr;
  if (!team && db && !label->is_empty())
    team = db->get_team(db->get_team_id(label->c_str(), nullptr));
  if (team)
    out->set(team->get_abbr_for_year(year).c_str());
  else
    out->set(label->c_str());
}

int PLAYER::get_league_leader_place(int statistic_id, int year, int32 league) const
{
  int index = -1;
  for (int i = 0; i < 60; ++i)
    if (LEADER_STATISTICS[i] == statistic_id) {
      index = i;
      break;
    }
  if (index < 0)
    return 0;
  for (int i = 0; i < league_leaders.count; ++i) {
    const auto* entry = static_cast<const PLAYER_LEAGUE_LEADER*>(league_leaders.get(i));
    if (entry->year == year && entry->category == index && matches(league, entry->league_id))
      return entry->place;
  }
  return 0;
}

void PLAYER::refresh_current_game_totals()
{
  current_game_batting_total = BATTING_STATS();
  if (current_game_batting_line)
    current_game_batting_total.add_game_line(*current_game_batting_line);
  current_game_pitching_total = PITCHING_STATS();
  if (current_game_pitching_line)
    current_game_pitching_total.add_game_line(*current_game_pitching_line);
}

// ---- removal

void PLAYER::remove_unplayed_game_lines()
{
  DATABASE* db = current_database;
  bool world_open = db && db->world;
  auto unplayed = [&](int32 game_id) { return !world_open || !player_game_played_hook || !player_game_played_hook(game_id); };
  delete_where<BASIC_BATTING_STATS>(game_batting, [&](BASIC_BATTING_STATS* line) {
    bool doomed = unplayed(line->game_id);
    if (doomed && line == current_game_batting_line)
      current_game_batting_line = nullptr;
    return doomed;
  });
  delete_where<BASIC_PITCHING_STATS>(game_pitching, [&](BASIC_PITCHING_STATS* line) {
    bool doomed = unplayed(line->game_id);
    if (doomed && line == current_game_pitching_line)
      current_game_pitching_line = nullptr;
    return doomed;
  });
}

void PLAYER::remove_detail_stats(int32 league)
{
  reset_game_lines();  // the open records may be among the rows removed
  const bool everything = league < 0;
  auto league_gone = [](int32 id) {
    LEAGUE* lg = find_league(id);
    return !lg || lg->deleted;
  };
  if (league != 0) {
    delete_where<BASIC_BATTING_STATS>(game_batting, [&](BASIC_BATTING_STATS* line) {
      bool doomed = everything || line->league_id == league || league_gone(line->league_id);
      if (doomed && line == current_game_batting_line)
        current_game_batting_line = nullptr;
      return doomed;
    });
    delete_where<BASIC_PITCHING_STATS>(game_pitching, [&](BASIC_PITCHING_STATS* line) {
      bool doomed = everything || line->league_id == league || league_gone(line->league_id);
      if (doomed && line == current_game_pitching_line)
        current_game_pitching_line = nullptr;
      return doomed;
    });
    // An at-bat line knows only its game; without a game lookup every line
    // of a removed league's games goes with the league.
    delete_where<SHORT_BATTING_STATS>(at_bat_lines, [&](SHORT_BATTING_STATS*) { return true; });
  }
  if (everything || (league == 0 && !player_stats_detail.keep_individual_lines))
    delete_where<INDIVIDUAL_BATTING_STATS>(individual_batting, [](INDIVIDUAL_BATTING_STATS*) { return true; });
  if (everything) {
    delete_where<BASIC_BATTING_STATS>(career_batting, [](BASIC_BATTING_STATS*) { return true; });
    delete_where<BASIC_PITCHING_STATS>(career_pitching, [](BASIC_PITCHING_STATS*) { return true; });
    delete_where<BASIC_FIELDING_STATS>(career_fielding, [](BASIC_FIELDING_STATS*) { return true; });
    return;
  }
  int season = 0;
  if (league != 0)
    if (LEAGUE* lg = find_league(league))
      season = lg->season_year;
  auto in_scope = [&](int32 line_league, int year) {
    return matches(league, line_league) && (season == 0 || year == season);
  };
  const PLAYER_STATS_DETAIL& d = player_stats_detail;
  auto doomed_split = [&](uint8 split, uint8 level, int32 line_league, int year) {
    if (!in_scope(line_league, year))
      return false;
    if (d.split_lines != 2 && (split == 2 || split == 3))
      return level != 1 || d.split_lines == 0;
    if (d.postseason_lines != 2 && split == 21)
      return level != 1 || d.postseason_lines == 0;
    return false;
  };
  delete_where<BASIC_BATTING_STATS>(career_batting, [&](BASIC_BATTING_STATS* l) {
    return doomed_split(l->split_id, l->level_id, l->league_id, l->year);
  });
  delete_where<BASIC_PITCHING_STATS>(career_pitching, [&](BASIC_PITCHING_STATS* l) {
    return doomed_split(l->split_id, l->level_id, l->league_id, l->year);
  });
  if (d.fielding_lines != 2)
    delete_where<BASIC_FIELDING_STATS>(career_fielding, [&](BASIC_FIELDING_STATS* l) {
      if (!in_scope(l->league_id, l->year))
        return false;
      return (l->level_id != 1 && l->level_id != 8) || d.fielding_lines == 0;
    });
}

void PLAYER::remove_stats(int32 league, bool keep_regular_season, int before_year)
{
  reset_game_lines();  // the open records may be among the rows removed
  DATABASE* db = current_database;
  if (db && db->world)
    remove_detail_stats(league);
  auto in_scope = [&](int32 line_league, int year) {
    return matches(league, line_league) && (before_year == 0 || year < before_year);
  };
  delete_where<BASIC_BATTING_STATS>(career_batting, [&](BASIC_BATTING_STATS* l) {
    return in_scope(l->league_id, l->year) && !(keep_regular_season && l->split_id == 1);
  });
  delete_where<BASIC_PITCHING_STATS>(career_pitching, [&](BASIC_PITCHING_STATS* l) {
    return in_scope(l->league_id, l->year) && !(keep_regular_season && l->split_id == 1);
  });
  if (keep_regular_season)
    return;
  delete_where<BASIC_FIELDING_STATS>(career_fielding,
                                     [&](BASIC_FIELDING_STATS* l) { return in_scope(l->league_id, l->year); });
  delete_where<PLAYER_AWARD>(awards, [&](PLAYER_AWARD* a) { return in_scope(a->league_id, a->year); });
  delete_where<PLAYER_LEAGUE_LEADER>(league_leaders,
                                     [&](PLAYER_LEAGUE_LEADER* e) { return matches(league, e->league_id); });
  delete_where<PLAYER_STREAK>(streaks, [&](PLAYER_STREAK*) { return league == 0; });
  if (league == 0) {
    clear_game_achievements();
    clear_salary_history();
    clear_compressed_scouting_reports();
  }
}

void PLAYER::remove_real_life_stats()
{
  remove_detail_stats(0);
  delete_where<BASIC_BATTING_STATS>(real_batting, [](BASIC_BATTING_STATS*) { return true; });
  delete_where<BASIC_PITCHING_STATS>(real_pitching, [](BASIC_PITCHING_STATS*) { return true; });
  delete_where<BASIC_FIELDING_STATS>(real_fielding, [](BASIC_FIELDING_STATS*) { return true; });
}
