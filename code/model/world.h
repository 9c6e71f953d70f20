// WORLD: the root record of a saved game (leagues, geography, options), and
// NATION with its name pools. The fields and operations the database core
// uses; the world record grows these classes.
#pragma once

#include "calendar_date.h"
#include "ptrarray.h"
#include "ruft_string.h"
#include "ruft_types.h"

class LEAGUE;

class NATION {
 public:
  virtual ~NATION() = default;
  int32 id = 0;
  RUFT_STRING name;
  PTRARRAY first_name_pool;  // PERSON_NAME*, not owned
  PTRARRAY last_name_pool;   // PERSON_NAME*, not owned
  int32 first_name_weight_total = 0;
  int32 last_name_weight_total = 0;
};

class CITY {
 public:
  virtual ~CITY() = default;
  int32 id = 0;
  RUFT_STRING name;
  int32 nation_id = 0;
};

class WORLD {
 public:
  WORLD() = default;
  virtual ~WORLD();
  WORLD(const WORLD&) = delete;
  WORLD& operator=(const WORLD&) = delete;

  // The league with that id, or null.
  LEAGUE* get_league(int32 id) const;
  // The tournament with that id (a league marked as tournament), or null.
  LEAGUE* find_tournament(int32 id) const;
  LEAGUE* get_main_league() const { return get_league(main_league_id); }
  int get_current_year() const { return current_date.year; }

  PTRARRAY leagues;  // LEAGUE*, owned
  PTRARRAY nations;  // NATION*, owned
  int32 main_league_id = 0;
  CALENDAR_DATE current_date{0, 0, 0};
  uint8 dont_reuse_ids = 0;
  uint8 real_time_sim_running = 0;
  uint8 team_scouting = 0;
  uint8 online_league = 0;
  uint8 format = 0;  // own format field, set to 2 before every save
};
