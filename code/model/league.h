// LEAGUE: a league. The fields and operations the database core uses; the
// league record grows this class.
#pragma once

#include "ruft_string.h"
#include "ruft_types.h"

class DATABASE;
struct PTRARRAY;

class LEAGUE {
 public:
  LEAGUE() = default;
  virtual ~LEAGUE() = default;
  LEAGUE(const LEAGUE&) = delete;
  LEAGUE& operator=(const LEAGUE&) = delete;

  // Fills list with the league's teams of database db (null: the current
  // database); clear_first empties it first. Sub-leagues arrive with the league
  // structure: every sub_league value takes all teams for now.
  void get_teams(PTRARRAY* list, bool clear_first, DATABASE* db, int sub_league = -1) const;

  int32 id = 0;
  int32 parent_league_id = 0;
  RUFT_STRING name;
  uint8 is_tournament = 0;   // a tournament (league subclass)
  uint8 tournament_kind = 0;
  int16 season_year = 0;
};
