// LEAGUE: a league. The fields and operations the database core uses; the
// league record grows this class.
#pragma once

#include "data_device.h"
#include "ruft_string.h"
#include "ruft_types.h"

class DATABASE;
struct PTRARRAY;

class LEAGUE : public DATA_DEVICE_CLIENT {
 public:
  LEAGUE() = default;
  ~LEAGUE() override = default;
  LEAGUE(const LEAGUE&) = delete;
  LEAGUE& operator=(const LEAGUE&) = delete;

  // Fills list with the league's teams of database db (null: the current
  // database); clear_first empties it first. Sub-leagues arrive with the league
  // structure: every sub_league value takes all teams for now.
  void get_teams(PTRARRAY* list, bool clear_first, DATABASE* db, int sub_league = -1) const;

  int32 id = 0;
  uint8 deleted = 0;
  RUFT_STRING abbr;
  RUFT_STRING name_2;
  RUFT_STRING name_3;
  int32 nation_id = 0;
  int32 league_level = 1;
  RUFT_STRING logo_file_name;
  RUFT_STRING mvp_award_name;
  RUFT_STRING pitcher_award_name;
  int32 parent_league_id = 0;
  RUFT_STRING name;
  uint8 is_tournament = 0;   // a tournament (league subclass)
  uint8 tournament_kind = 0;
  int16 season_year = 0;
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;
};
