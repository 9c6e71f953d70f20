// Season schedules: the schedule rules block, the checked grid arrays of the
// series generator, the generator base shared with the round-robin scheduler,
// the series generator SCHEDULE_GENERATOR2 and make_schedule_for_league, the
// one way a league's schedule is built.
#pragma once

#include "calendar_date.h"
#include "ptrarray.h"
#include "ruft_types.h"

class DATABASE;
class LEAGUE;
class SCHEDULED_GAME;
class WORLD;

// A league's block of schedule settings (a spring-training schedule passes
// one of its own).
struct SCHEDULE_RULES {
  uint16 games_per_team = 0;  // 0: no regular season
  uint16 typical_series = 0;
  uint16 season_length_days = 0;
  uint16 preferred_start_day = 0;  // 1 Sunday .. 7 Saturday
  uint8 balanced = 0;              // play games against all teams
  uint8 inter_league = 0;
  uint8 force_start_day = 0;
  uint8 auto_adjust_dates = 0;  // adjust dates to a matching schedule file
  uint8 unused = 0;
  uint8 round_robin = 0;
  uint8 common_off_days = 0;  // schedule common off days when possible
  uint8 game_times = 0;

  // The league's own block (the round-robin switch is the league's
  // schedule_reload_3 byte).
  static SCHEDULE_RULES of_league(const LEAGUE& league);
};

// ---------------------------------------------------------------------------
// Grid arrays. Element (i, j) lies at i + j * x, (i, j, k) at
// i + (j + k * y) * x. An index outside the sizes shows an error box
// ("<CLASS>::is_index_ok - invalid element_x/_y/_z"); the write is then
// dropped and a read gives 0.

template <typename T>
class GRID_ARRAY_2D {
 public:
  GRID_ARRAY_2D(const char* class_name, int size_x, int size_y);
  GRID_ARRAY_2D(const GRID_ARRAY_2D&) = delete;
  GRID_ARRAY_2D& operator=(const GRID_ARRAY_2D&) = delete;
  ~GRID_ARRAY_2D() { delete[] elements; }

  bool is_index_ok(int i, int j) const;
  T get(int i, int j) const { return is_index_ok(i, j) ? elements[i + j * size_x] : T(0); }
  void set(int i, int j, T value)
  {
    if (is_index_ok(i, j))
      elements[i + j * size_x] = value;
  }
  void fill(T value);

  int size_x = 0;
  int size_y = 0;
  int element_count = 0;
  T* elements = nullptr;

 private:
  const char* name;
};

class ARRAY_2D_CBOOL : public GRID_ARRAY_2D<uint8> {
 public:
  ARRAY_2D_CBOOL(int x, int y) : GRID_ARRAY_2D<uint8>("ARRAY_2D_CBOOL", x, y) {}
};

class ARRAY_2D_SHORT : public GRID_ARRAY_2D<int16> {
 public:
  ARRAY_2D_SHORT(int x, int y) : GRID_ARRAY_2D<int16>("ARRAY_2D_SHORT", x, y) {}
};

class ARRAY_2D_LONG : public GRID_ARRAY_2D<int32> {
 public:
  ARRAY_2D_LONG(int x, int y) : GRID_ARRAY_2D<int32>("ARRAY_2D_LONG", x, y) {}
  void increment(int i, int j) { set(i, j, get(i, j) + 1); }
  void decrement(int i, int j) { set(i, j, get(i, j) - 1); }
};

class ARRAY_3D_SHORT {
 public:
  ARRAY_3D_SHORT(int x, int y, int z);
  ARRAY_3D_SHORT(const ARRAY_3D_SHORT&) = delete;
  ARRAY_3D_SHORT& operator=(const ARRAY_3D_SHORT&) = delete;
  ~ARRAY_3D_SHORT() { delete[] elements; }

  bool is_index_ok(int i, int j, int k) const;
  int16 get(int i, int j, int k) const;
  void set(int i, int j, int k, int16 value);

  int size_x = 0;
  int size_y = 0;
  int size_z = 0;
  int element_count = 0;
  int16* elements = nullptr;
};

// ---------------------------------------------------------------------------

// One team of the sub-league being scheduled.
struct SCHEDULE_TEAM_ENTRY {
  int32 team_id = 0;
  int32 division = 0;
  int32 sub_league = 0;
};

class SCHEDULE_GENERATOR {
 public:
  // rules null: the league's own block. world null: the current database's.
  SCHEDULE_GENERATOR(LEAGUE* league, const CALENDAR_DATE* start, int game_type,
                     const SCHEDULE_RULES* rules, WORLD* world = nullptr);
  virtual ~SCHEDULE_GENERATOR() = default;
  SCHEDULE_GENERATOR(const SCHEDULE_GENERATOR&) = delete;
  SCHEDULE_GENERATOR& operator=(const SCHEDULE_GENERATOR&) = delete;

  virtual bool generate() = 0;

  // A new game of the generator's type (tournament leagues: 0 -> 5, 3 -> 6)
  // with a drawn start time, stored in the world (which gives its id) or,
  // while a simulation-module run is active, in the run's side list with id
  // -(side list count). Null when the world cannot take it.
  SCHEDULED_GAME* add_game(const CALENDAR_DATE* date, int32 away_team_id, int32 home_team_id);

  LEAGUE* league = nullptr;
  CALENDAR_DATE start_date{0, 0, 0};
  int32 game_type = 0;
  const SCHEDULE_RULES* rules = nullptr;  // not owned (own_rules when none given)
  WORLD* world = nullptr;                 // not owned

  // The simulation module's side list while its run is active, else null
  // (unset: never).
  static PTRARRAY* (*simulation_side_list)();

 protected:
  // The start date, or the world's current date when it is earlier or unset
  // (the generator's date moves too).
  CALENDAR_DATE effective_start();

  SCHEDULE_RULES own_rules;
};

// Series schedule within each sub-league: a rotating round robin of series,
// home and away balanced, laid on the calendar with off days and an
// all-star break.
class SCHEDULE_GENERATOR2 : public SCHEDULE_GENERATOR {
 public:
  SCHEDULE_GENERATOR2(LEAGUE* league, const CALENDAR_DATE* start, int game_type,
                      const SCHEDULE_RULES* rules, WORLD* world = nullptr);
  ~SCHEDULE_GENERATOR2() override;

  // Always true; a league or sub-league without teams is logged and ends the
  // run.
  bool generate() override;

  // Working data of one sub-league (null between sub-leagues).
  ARRAY_2D_LONG* team_table = nullptr;  // [n][6]: 0 id, 1 group, 3 away, 4 home
  ARRAY_2D_SHORT* opponents = nullptr;  // [n][U]: opponent index, -2 none
  ARRAY_2D_SHORT* series_length = nullptr;  // [n][U]: games, -1 none
  ARRAY_2D_CBOOL* at_home = nullptr;        // [n][U]
  PTRARRAY team_list;                       // SCHEDULE_TEAM_ENTRY*, owned

 private:
  void free_working_data();
  void schedule_sub_league(int sub_league);
  void build_series(int n, int games, int series);
  void recount_totals(int n, int games);
  void balance_series(int n, int games);
  void place_on_calendar(int n, int games);
  void balance_games(int n);
  void balance_three_teams(int n);
  int home_games(int index) const { return team_table->get(index, 4); }
  // Half of the team's own games: games per team / 2 for a team that plays
  // them all, less for one that sits out bye rounds (odd team count).
  int home_target(int index) const
  {
    return (team_table->get(index, 3) + team_table->get(index, 4)) / 2;
  }
  bool should_turn(int a, int b) const;
  bool pick_sides(int i, int k, int* short_team, int* long_team) const;
  void log(const char* text, const char* extra = nullptr) const;
};

// ---------------------------------------------------------------------------
// Services of the league code that later subsystems provide; null: none.

// Loads a schedule file matching the league's structure; non-zero when one
// was loaded (it may change the league's start dates).
extern int (*schedule_file_loader)(LEAGUE* league, bool allow_file);
// Creates the league's season events after a schedule was made.
extern void (*season_events_creator)(LEAGUE* league, bool first, bool second);

// Makes a league's schedule: a schedule file when one matches, else the
// round-robin scheduler or SCHEDULE_GENERATOR2. start null: the league's
// start date; rules null: the league's own block. 0 on failure, else the
// file loader's or the generator's result (1).
uint8 make_schedule_for_league(WORLD* world, int league_id, const CALENDAR_DATE* start,
                               const SCHEDULE_RULES* rules, int game_type,
                               bool allow_schedule_file);

// The league's regular-season and all-star games that involve a team of the
// sub-league (any team for -1) are cleared and deleted, after its spring and
// playoff games; then its postponement notes go.
void clear_sub_league_schedule(WORLD* world, LEAGUE* league, int sub_league);
