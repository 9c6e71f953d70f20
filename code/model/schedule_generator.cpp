// Season schedule generator: series pairing, home/away balancing and the
// calendar, plus the world's schedule list services it stores games through.
#include "schedule_generator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "database.h"
#include "folder.h"
#include "league.h"
#include "msgbox.h"
#include "progress_feedback.h"
#include "random_numbers.h"
#include "record_list.h"
#include "round_robin.h"
#include "ruft_thread.h"
#include "scheduled_game.h"
#include "team.h"
#include "trace_log.h"
#include "translation.h"
#include "world.h"

int (*schedule_file_loader)(LEAGUE* league, bool allow_file) = nullptr;
void (*season_events_creator)(LEAGUE* league, bool first, bool second) = nullptr;
PTRARRAY* (*SCHEDULE_GENERATOR::simulation_side_list)() = nullptr;

namespace {

constexpr const char* TRACE_NAME = "Schedule Generator";

void index_error(const char* class_name, const char* which)
{
  char text[128];
  snprintf(text, sizeof text, "%s::is_index_ok - invalid %s", class_name, which);
  msgbox("Error", text, MSGBOX_ERROR);
}

bool is_away_at(const SCHEDULED_GAME* game, int32 away, int32 home)
{
  return game->away_team == away && game->home_team == home;
}

bool open_game_of_type(const SCHEDULED_GAME* game, int type)
{
  return game && !game->deleted && !game->played && game->game_type == type;
}

void delete_wpa_graph(WORLD* world, int32 game_id)
{
  if (!world || !world->database)
    return;
  FOLDER* folder = world->database->get_folder(DBF_WPA);
  if (folder)
    folder->delete_file(SCHEDULED_GAME::make_wpa_graph_file_name(game_id).c_str());
}

class GAMES_LOCK {
 public:
  explicit GAMES_LOCK(WORLD* world) : mutex_(world ? world->games_in_progress_mutex : nullptr)
  {
    if (mutex_)
      lock_mutex(mutex_);
  }
  ~GAMES_LOCK()
  {
    if (mutex_)
      unlock_mutex(mutex_);
  }
  GAMES_LOCK(const GAMES_LOCK&) = delete;
  GAMES_LOCK& operator=(const GAMES_LOCK&) = delete;

 private:
  RUFT_MUTEX* mutex_;
};

int weekday_of(const CALENDAR_DATE& date) { return get_weekday(date.year, date.day, date.month); }

// Random order for PTRARRAY::sort: a shuffle.
int random_order(const void*, const void*, void*) { return random_int_in_range(0, 99) < 50 ? -1 : 1; }

}  // namespace

// ---------------------------------------------------------------------------
// Rules

SCHEDULE_RULES SCHEDULE_RULES::of_league(const LEAGUE& league)
{
  SCHEDULE_RULES rules;
  rules.games_per_team = static_cast<uint16>(league.rules_schedule_games_per_team);
  rules.typical_series = static_cast<uint16>(league.rules_schedule_typical_series);
  rules.season_length_days = static_cast<uint16>(league.season_length_days);
  rules.preferred_start_day = static_cast<uint16>(league.rules_schedule_preferred_start_day);
  rules.balanced = league.rules_schedule_balanced;
  rules.inter_league = league.rules_schedule_inter_league;
  rules.force_start_day = league.rules_schedule_force_start_day;
  rules.auto_adjust_dates = league.rules_schedule_auto_adjust_dates;
  rules.round_robin = league.schedule_reload_3;
  rules.common_off_days = league.common_off_days;
  rules.game_times = league.rules_schedule_game_times;
  return rules;
}

// ---------------------------------------------------------------------------
// Grid arrays

template <typename T>
GRID_ARRAY_2D<T>::GRID_ARRAY_2D(const char* class_name, int x, int y) : name(class_name)
{
  if (x > 0 && y > 0) {
    size_x = x;
    size_y = y;
    element_count = x * y;
    elements = new T[element_count]();
  }
}

template <typename T>
bool GRID_ARRAY_2D<T>::is_index_ok(int i, int j) const
{
  if (i < 0 || i >= size_x) {
    index_error(name, "element_x");
    return false;
  }
  if (j < 0 || j >= size_y) {
    index_error(name, "element_y");
    return false;
  }
  return true;
}

template <typename T>
void GRID_ARRAY_2D<T>::fill(T value)
{
  std::fill(elements, elements + element_count, value);
}

template class GRID_ARRAY_2D<uint8>;
template class GRID_ARRAY_2D<int16>;
template class GRID_ARRAY_2D<int32>;

ARRAY_3D_SHORT::ARRAY_3D_SHORT(int x, int y, int z)
{
  if (x > 0 && y > 0 && z > 0) {
    size_x = x;
    size_y = y;
    size_z = z;
    element_count = x * y * z;
    elements = new int16[element_count]();
  }
}

bool ARRAY_3D_SHORT::is_index_ok(int i, int j, int k) const
{
  if (i < 0 || i >= size_x) {
    index_error("ARRAY_3D_SHORT", "element_x");
    return false;
  }
  if (j < 0 || j >= size_y) {
    index_error("ARRAY_3D_SHORT", "element_y");
    return false;
  }
  if (k < 0 || k >= size_z) {
    index_error("ARRAY_3D_SHORT", "element_z");
    return false;
  }
  return true;
}

int16 ARRAY_3D_SHORT::get(int i, int j, int k) const
{
  return is_index_ok(i, j, k) ? elements[i + (j + k * size_y) * size_x] : 0;
}

void ARRAY_3D_SHORT::set(int i, int j, int k, int16 value)
{
  if (is_index_ok(i, j, k))
    elements[i + (j + k * size_y) * size_x] = value;
}

// ---------------------------------------------------------------------------
// World schedule list

bool WORLD::add_scheduled_game(SCHEDULED_GAME* game)
{
  if (!game)
    return false;
  SCHEDULED_GAME* replaced = nullptr;
  {
    GAMES_LOCK lock(this);
    for (int i = 0; i < scheduled_games.count; ++i) {
      auto* old = static_cast<SCHEDULED_GAME*>(scheduled_games.get(i));
      if (old && old->deleted && old != game) {
        scheduled_games.items[i] = game;
        game->game_id = i + 1;
        replaced = old;
        break;
      }
    }
    if (!replaced) {
      if (!scheduled_games.add(game))
        return false;
      game->game_id = scheduled_games.count;
    }
  }
  if (rts_watched_game == replaced)
    rts_watched_game = nullptr;
  delete replaced;
  return true;
}

int WORLD::count_games_on_date(int32 league_id, int day, int month, int year)
{
  DATABASE* db = database ? database : current_database;
  const auto of_league = [&](const SCHEDULED_GAME* game) {
    if (league_id == 0 || game->league_id == league_id)
      return true;
    for (int32 id : {game->home_team, game->away_team}) {
      const TEAM* team = db && id > 0 ? db->get_team(id) : nullptr;
      if (team && team->league_id == league_id)
        return true;
    }
    return false;
  };
  int n = 0;
  GAMES_LOCK lock(this);
  for (int i = 0; i < scheduled_games.count; ++i) {
    const auto* game = static_cast<const SCHEDULED_GAME*>(scheduled_games.get(i));
    if (game && !game->deleted && game->day == day && game->month == month && game->year == year && of_league(game))
      ++n;
  }
  return n;
}

void WORLD::clear_schedule(int32 league_id, bool only_spring_and_playoffs)
{
  set_progress_bar(translate(1, "Clearing schedule.", nullptr), false, -1, true);
  {
    GAMES_LOCK lock(this);
    for (int i = 0; i < scheduled_games.count; ++i) {
      auto* game = static_cast<SCHEDULED_GAME*>(scheduled_games.get(i));
      if (!game || game->deleted || game->league_id != league_id)
        continue;
      if (only_spring_and_playoffs && game->game_type != GT_SPRING &&
          game->game_type != GT_PLAYOFF && game->game_type != GT_TOURNAMENT_PLAYOFF &&
          !game->playoff_game)
        continue;
      game->deleted = true;
      delete_wpa_graph(this, game->game_id);
    }
  }
  if (!only_spring_and_playoffs)
    clear_rescheduled_games(league_id);
}

void clear_sub_league_schedule(WORLD* world, LEAGUE* league, int sub_league)
{
  if (!world || !league)
    return;
  world->clear_schedule(league->league_id, true);
  auto in_sub_league = [&](int32 team_id) {
    if (team_id <= 0)
      return false;
    for (int s = 0; s < league->sub_league_count(); ++s) {
      if (sub_league >= 0 && s != sub_league)
        continue;
      const SUB_LEAGUE* sub = league->get_sub_league(s);
      for (int d = 0; sub && d < sub->division_count(); ++d)
        if (const DIVISION* division = sub->get_division(d))
          if (division->has_team(team_id))
            return true;
    }
    return false;
  };
  {
    GAMES_LOCK lock(world);
    for (int i = 0; i < world->scheduled_games.count; ++i) {
      auto* game = static_cast<SCHEDULED_GAME*>(world->scheduled_games.get(i));
      if (!game || game->deleted || game->league_id != league->league_id)
        continue;
      if (game->game_type != GT_REGULAR && game->game_type != GT_ALLSTAR)
        continue;
      if (!in_sub_league(game->home_team) && !in_sub_league(game->away_team))
        continue;
      game->clear();
      game->deleted = true;
      delete_wpa_graph(world, game->game_id);
    }
  }
  world->clear_rescheduled_games(league->league_id);
}

// ---------------------------------------------------------------------------
// Generator base

SCHEDULE_GENERATOR::SCHEDULE_GENERATOR(LEAGUE* league_, const CALENDAR_DATE* start, int type,
                                       const SCHEDULE_RULES* rules_, WORLD* world_)
    : league(league_), game_type(type), world(world_)
{
  if (!world && current_database)
    world = current_database->world;
  if (start)
    start_date = *start;
  else if (league)
    start_date = league->start_date;
  if (rules_) {
    rules = rules_;
  } else {
    if (league)
      own_rules = SCHEDULE_RULES::of_league(*league);
    rules = &own_rules;
  }
}

CALENDAR_DATE SCHEDULE_GENERATOR::effective_start()
{
  if (world && world->current_date.is_set() &&
      (!start_date.is_set() || start_date.is_earlier_than(world->current_date)))
    start_date = world->current_date;
  return start_date;
}

SCHEDULED_GAME* SCHEDULE_GENERATOR::add_game(const CALENDAR_DATE* date, int32 away_team_id,
                                             int32 home_team_id)
{
  auto* game = new SCHEDULED_GAME;
  LEAGUE* game_league = league;
  if (league) {
    game->league_id = league->league_id;
  } else if (current_database) {
    if (TEAM* home = current_database->get_team(home_team_id)) {
      game->league_id = home->league_id;
      game_league = world ? world->get_league(home->league_id) : nullptr;
      if (!game_league && world)
        game_league = world->find_tournament(home->league_id);
    }
  }
  game->away_team = away_team_id;
  game->home_team = home_team_id;
  game->game_type = static_cast<uint16>(game_type);
  if (date) {
    game->day = static_cast<uint8>(date->day);
    game->month = static_cast<uint8>(date->month);
    game->year = date->year;
  }
  game->set_start_time(-1);
  if (game_league && game_league->is_tournament) {
    if (game->game_type == GT_REGULAR)
      game->game_type = GT_TOURNAMENT;
    else if (game->game_type == GT_PLAYOFF)
      game->game_type = GT_TOURNAMENT_PLAYOFF;
  }
  if (PTRARRAY* side_list = simulation_side_list ? simulation_side_list() : nullptr) {
    if (!side_list->add(game)) {
      delete game;
      return nullptr;
    }
    game->game_id = -side_list->count;
    return game;
  }
  if (!world || !world->add_scheduled_game(game)) {
    delete game;
    return nullptr;
  }
  return game;
}

// ---------------------------------------------------------------------------
// SCHEDULE_GENERATOR2

SCHEDULE_GENERATOR2::SCHEDULE_GENERATOR2(LEAGUE* league_, const CALENDAR_DATE* start, int type,
                                         const SCHEDULE_RULES* rules_, WORLD* world_)
    : SCHEDULE_GENERATOR(league_, start, type, rules_, world_)
{
  if (!league)
    msgbox("Error", "SCHEDULE_GENERATOR2::SCHEDULE_GENERATOR2 - invalid league id", MSGBOX_ERROR);
}

SCHEDULE_GENERATOR2::~SCHEDULE_GENERATOR2() { free_working_data(); }

void SCHEDULE_GENERATOR2::free_working_data()
{
  delete team_table;
  delete opponents;
  delete series_length;
  delete at_home;
  team_table = nullptr;
  opponents = nullptr;
  series_length = nullptr;
  at_home = nullptr;
  delete_records<SCHEDULE_TEAM_ENTRY>(team_list);
}

void SCHEDULE_GENERATOR2::log(const char* text, const char* extra) const
{
  std::string line = "League = ";
  line += league ? league->name.c_str() : "";
  line += text;
  if (extra)
    line += extra;
  log_trace(TRACE_NAME, line.c_str());
}

bool SCHEDULE_GENERATOR2::generate()
{
  if (!league || !world)
    return true;
  log(" - generate schedule");
  switch (game_type) {
    case GT_TOURNAMENT: log(" - game type = GT_TOURNAMENT"); break;
    case GT_SPRING: log(" - game type = GT_SPRING"); break;
    case GT_REGULAR: log(" - game type = GT_REGULAR"); break;
    default: {
      char number[16];
      snprintf(number, sizeof number, "%d", game_type);
      log(" - game type = ", number);
    }
  }
  free_working_data();
  if (league->count_teams(-1) == 0) {
    log(" - No teams! Didn't generate a schedule");
    return true;
  }
  for (int s = 0; s < league->sub_league_count(); ++s) {
    if (league->count_teams(s) == 0) {
      char text[96];
      snprintf(text, sizeof text, ", sub league %hd - No teams! Didn't generate a schedule",
               static_cast<short>(s + 1));
      log(text);
      return true;
    }
    schedule_sub_league(s);
    free_working_data();
  }
  log(" - SUCCESSFULLY generated a schedule");
  return true;
}

void SCHEDULE_GENERATOR2::schedule_sub_league(int sub_league)
{
  const SUB_LEAGUE* sub = league->get_sub_league(sub_league);
  for (int d = 0; sub && d < sub->division_count(); ++d) {
    const DIVISION* division = sub->get_division(d);
    for (int32 id : division->team_ids) {
      if (id <= 0 || (current_database && !current_database->get_team(id)))
        continue;
      auto* entry = new SCHEDULE_TEAM_ENTRY{id, d, sub_league};
      if (!team_list.add(entry))
        delete entry;
    }
  }
  const int n = team_list.count;
  const int games = rules->games_per_team;
  const int series = std::max<int>(rules->typical_series, 1);
  if (n == 0 || games <= 0)
    return;
  team_list.sort(random_order, nullptr);

  team_table = new ARRAY_2D_LONG(n, 6);
  opponents = new ARRAY_2D_SHORT(n, games);
  series_length = new ARRAY_2D_SHORT(n, games);
  at_home = new ARRAY_2D_CBOOL(n, games);
  opponents->fill(-2);
  series_length->fill(-1);
  for (int j = 0; j < n; ++j)
    team_table->set(j, 0, static_cast<SCHEDULE_TEAM_ENTRY*>(team_list.get(j))->team_id);

  build_series(n, games, series);
  recount_totals(n, games);
  if (game_type == GT_REGULAR || game_type == GT_TOURNAMENT)
    clear_sub_league_schedule(world, league, sub_league);
  balance_series(n, games);
  place_on_calendar(n, games);
  balance_games(n);
  balance_three_teams(n);
}

void SCHEDULE_GENERATOR2::build_series(int n, int games, int series)
{
  // Circle of team numbers 1..n; the last stays fixed for an even count.
  std::vector<int> circle(n + 1);
  for (int i = 1; i <= n; ++i)
    circle[i] = i;
  const int m = n % 2 ? n : n - 1;
  const int pairs = std::max((n - 1) / 2, 1);
  const int rounds = (games + series - 1) / series;
  const int pair_slots = (n + 1) / 2 + 1;
  ARRAY_3D_SHORT table(games + 1, pair_slots, 3);
  int v = random_int_in_range(0, 99) > 49 ? 1 : 2;
  for (int r = 1; r <= rounds; ++r) {
    const int a = v == 1 ? 2 : 1;
    const int b = a == 1 ? 2 : 1;
    if (n > 2) {
      int c = n % 2 ? n - 1 : n - 2;
      for (int p = 1; p <= pairs; ++p, --c) {
        table.set(r, p, a, static_cast<int16>(circle[p]));
        table.set(r, p, b, static_cast<int16>(circle[c]));
      }
    }
    if (n % 2 == 0) {
      const int last = n / 2;
      const bool odd_round = r % 2 == 1;
      table.set(r, last, odd_round ? 1 : 2, static_cast<int16>(circle[n]));
      table.set(r, last, odd_round ? 2 : 1, static_cast<int16>(circle[n - 1]));
    } else {
      const int last = (n - 1) / 2 + 1;
      table.set(r, last, 1, static_cast<int16>(circle[n]));
      table.set(r, last, 2, -1);
    }
    if (m > 1) {
      const int moved = circle[m];
      for (int i = m; i > 1; --i)
        circle[i] = circle[i - 1];
      circle[1] = moved;
    }
    v = a;
  }

  // Series of another length where the games do not divide into the
  // typical one.
  int odd_series = 0;
  int odd_length = 0;
  if (games % series != 0) {
    odd_series = 6;
    for (int k = 2; k <= 6; k += 2) {
      if ((games - k * (series + 1)) % series == 0) {
        odd_series = k;
        odd_length = series + 1;
        break;
      }
      if ((games - k * (series - 1)) % series == 0) {
        odd_series = k;
        odd_length = series - 1;
        break;
      }
    }
  }

  int remaining = games;
  bool odd_turn = true;
  for (int r = 1; r <= games; ++r) {
    int length = series;
    if (odd_series > 0) {
      if (odd_turn) {
        length = odd_length;
        --odd_series;
      }
      odd_turn = !odd_turn;
    }
    const int placed = std::min(remaining, length);
    if (r < table.size_x) {
      for (int p = 1; p < pair_slots && placed > 0; ++p) {
        const int home = table.get(r, p, 1);
        const int away = table.get(r, p, 2);
        if (home <= 0 || away <= 0)
          continue;
        opponents->set(home - 1, r - 1, static_cast<int16>(away - 1));
        opponents->set(away - 1, r - 1, static_cast<int16>(home - 1));
        series_length->set(home - 1, r - 1, static_cast<int16>(placed));
        series_length->set(away - 1, r - 1, static_cast<int16>(placed));
        at_home->set(home - 1, r - 1, 1);
        at_home->set(away - 1, r - 1, 0);
      }
    }
    remaining -= placed;
  }
}

void SCHEDULE_GENERATOR2::recount_totals(int n, int games)
{
  for (int j = 0; j < n; ++j) {
    int home = 0;
    int away = 0;
    for (int s = 0; s < games; ++s) {
      const int length = series_length->get(j, s);
      if (length <= 0)
        continue;
      (at_home->get(j, s) ? home : away) += length;
    }
    team_table->set(j, 3, away);
    team_table->set(j, 4, home);
  }
}

void SCHEDULE_GENERATOR2::balance_series(int n, int games)
{
  for (int pass = 0; pass < 500; ++pass) {
    bool below = false;
    bool turned = false;
    for (int i = 0; i < n; ++i) {
      if (home_games(i) >= home_target(i))
        continue;
      below = true;
      int deficit = home_target(i) - home_games(i);
      for (int k = 0; k < n && deficit > 0; ++k) {
        if (k == i || home_games(k) <= home_target(k) ||
            team_table->get(k, 1) != team_table->get(i, 1))
          continue;
        for (int s = 0; s < games; ++s) {
          const int length = series_length->get(i, s);
          if (opponents->get(i, s) != k || at_home->get(i, s) || length <= 0 || length > deficit)
            continue;
          at_home->set(i, s, 1);
          at_home->set(k, s, 0);
          recount_totals(n, games);
          deficit -= length;
          turned = true;
          break;
        }
      }
    }
    if (!below || !turned)
      break;
  }
}

void SCHEDULE_GENERATOR2::place_on_calendar(int n, int games)
{
  CALENDAR_DATE cursor = effective_start();
  bool break_planned = false;
  CALENDAR_DATE break_monday{0, 0, 0};
  if (game_type == GT_REGULAR && league->allstar_game && cursor.is_set()) {
    break_monday = cursor;
    break_monday.add_days(static_cast<int>(games * 0.65 - 1));
    break_monday.add_days(2 - weekday_of(break_monday));
    break_planned = break_monday.is_set();
  }
  int consecutive = 0;
  for (int s = 0; s < games; ++s) {
    int longest = 0;
    for (int j = 0; j < n; ++j) {
      const int length = series_length->get(j, s);
      if (length <= 0)
        continue;
      longest = std::max(longest, length);
      if (!at_home->get(j, s))
        continue;
      const int32 home_id = team_table->get(j, 0);
      const int32 away_id = team_table->get(opponents->get(j, s), 0);
      CALENDAR_DATE day = cursor;
      for (int g = 0; g < length; ++g, day.add_days(1))
        add_game(&day, away_id, home_id);
    }
    cursor.add_days(longest);
    if (break_planned && !break_monday.is_later_than(cursor)) {
      league->allstar_date = cursor;
      league->allstar_date.add_days(1);
      break_planned = false;
      cursor.add_days(4);
      consecutive = 0;
      continue;
    }
    consecutive += longest;
    if (consecutive > 11 || (consecutive > 9 && weekday_of(cursor) == 5)) {
      cursor.add_days(1);
      consecutive = 0;
    }
  }
}

// a should take a home game from b: one of them lies a whole game off its
// half while the other can still move (an odd game count allows either half).
bool SCHEDULE_GENERATOR2::should_turn(int a, int b) const
{
  const int games_a = team_table->get(a, 3) + team_table->get(a, 4);
  const int games_b = team_table->get(b, 3) + team_table->get(b, 4);
  return (home_games(a) < games_a / 2 && home_games(b) > games_b / 2) ||
         (home_games(a) < (games_a + 1) / 2 && home_games(b) > (games_b + 1) / 2);
}

bool SCHEDULE_GENERATOR2::pick_sides(int i, int k, int* short_team, int* long_team) const
{
  if (k == i || team_table->get(k, 1) != team_table->get(i, 1))
    return false;
  if (should_turn(i, k)) {
    *short_team = i;
    *long_team = k;
    return true;
  }
  if (should_turn(k, i)) {
    *short_team = k;
    *long_team = i;
    return true;
  }
  return false;
}

void SCHEDULE_GENERATOR2::balance_games(int n)
{
  PTRARRAY& list = world->scheduled_games;
  for (int i = 0; i < n; ++i) {
    for (int k = 0; k < n; ++k) {
      int short_team = 0;
      int long_team = 0;
      if (!pick_sides(i, k, &short_team, &long_team) || list.count == 0)
        continue;
      const int32 short_id = team_table->get(short_team, 0);
      const int32 long_id = team_table->get(long_team, 0);
      const int start = random_int_in_range(0, list.count - 1);
      int index = start;
      int full_turns = 0;
      while (should_turn(short_team, long_team)) {
        auto* game = static_cast<SCHEDULED_GAME*>(list.get(index));
        if (open_game_of_type(game, game_type) && is_away_at(game, short_id, long_id)) {
          game->home_team = short_id;
          game->away_team = long_id;
          team_table->increment(short_team, 4);
          team_table->decrement(short_team, 3);
          team_table->decrement(long_team, 4);
          team_table->increment(long_team, 3);
          full_turns = 0;
        }
        index = (index + 1) % list.count;
        if (index == start && ++full_turns >= 5)
          break;
      }
    }
  }
}

void SCHEDULE_GENERATOR2::balance_three_teams(int n)
{
  PTRARRAY& list = world->scheduled_games;
  for (int i = 0; i < n; ++i) {
    for (int k = 0; k < n; ++k) {
      int a = 0;  // short of home games
      int b = 0;  // too many
      if (!pick_sides(i, k, &a, &b))
        continue;
      const int32 a_id = team_table->get(a, 0);
      const int32 b_id = team_table->get(b, 0);
      while (should_turn(a, b)) {
        bool changed = false;
        for (int x = 0; x < list.count && !changed; ++x) {
          auto* g = static_cast<SCHEDULED_GAME*>(list.get(x));
          if (!open_game_of_type(g, game_type) || g->home_team != b_id || g->away_team == a_id)
            continue;
          for (int y = 0; y < list.count; ++y) {
            auto* h = static_cast<SCHEDULED_GAME*>(list.get(y));
            if (h == g || !open_game_of_type(h, game_type) || h->away_team != a_id ||
                h->home_team == b_id || h->home_team == g->away_team || h->day != g->day ||
                h->month != g->month || h->year != g->year)
              continue;
            const int32 other_away = g->away_team;
            g->home_team = a_id;
            g->away_team = b_id;
            h->away_team = other_away;
            team_table->increment(a, 4);
            team_table->decrement(a, 3);
            team_table->decrement(b, 4);
            team_table->increment(b, 3);
            changed = true;
            break;
          }
        }
        if (!changed)
          break;
      }
    }
  }
}

// ---------------------------------------------------------------------------
// make_schedule_for_league

uint8 make_schedule_for_league(WORLD* world, int league_id, const CALENDAR_DATE* start,
                               const SCHEDULE_RULES* rules, int game_type,
                               bool allow_schedule_file)
{
  if (!world && current_database)
    world = current_database->world;
  if (!world)
    return 0;
  const bool season = game_type == GT_REGULAR || game_type == GT_TOURNAMENT;
  if (season)
    world->clear_schedule(league_id, false);
  LEAGUE* league = world->get_league(league_id);
  if (!league)
    league = world->find_tournament(league_id);
  if (!league)
    return 0;
  if (game_type == GT_REGULAR && league->is_tournament)
    game_type = GT_TOURNAMENT;
  const bool season_type = game_type == GT_REGULAR || game_type == GT_TOURNAMENT;

  if (season_type) {
    const CALENDAR_DATE kept_start = league->start_date;
    const CALENDAR_DATE kept_preferred = league->preferred_start_date;
    const int loaded = schedule_file_loader ? schedule_file_loader(league, allow_schedule_file) : 0;
    if (loaded != 0) {
      league->structure_changed = 0;
      league->schedule_reload_1 = 0;
      return static_cast<uint8>(loaded);
    }
    league->start_date = kept_start;
    league->preferred_start_date = kept_preferred;
    world->clear_schedule(league_id, false);
  }

  const SCHEDULE_RULES own = SCHEDULE_RULES::of_league(*league);
  if (!rules)
    rules = &own;
  uint8 result = 1;
  if (rules->games_per_team > 0) {
    SCHEDULE_GENERATOR* generator = nullptr;
    if (rules->round_robin)
      generator = new ROUND_ROBIN_SCHEDULER(league, start, game_type, rules, world);
    else
      generator = new SCHEDULE_GENERATOR2(league, start, game_type, rules, world);
    result = generator->generate() ? 1 : 0;
    delete generator;
  }
  if (season_type && season_events_creator)
    season_events_creator(league, false, true);
  if (result == 0)
    return 0;
  league->structure_changed = 0;
  league->schedule_reload_1 = 0;
  return result;
}
