// A team's statistics and standings line of one league and one finished game
// of a team; the single-game RECORD_BOOK of a team or a league is declared in
// record_book.h.
#pragma once

#include "batting_stats.h"
#include "data_device.h"
#include "fielding_stats.h"
#include "pitching_stats.h"
#include "ptrarray.h"
#include "record_book.h"
#include "ruft_types.h"

// Team record versions at which the saved forms below changed.
constexpr int32 TEAM_STATS_VERSION_STANDINGS = 65;  // clinch status, deficit, aux byte
constexpr int32 TEAM_STATS_VERSION_TIES = 109;      // ties
constexpr int32 GAME_RESULT_VERSION_LEAGUE = 64;    // league_id

class TEAM_STATS_STRUCT : public DATA_DEVICE_CLIENT {
 public:
  TEAM_STATS_STRUCT() = default;
  ~TEAM_STATS_STRUCT() override = default;
  TEAM_STATS_STRUCT(const TEAM_STATS_STRUCT&) = default;
  TEAM_STATS_STRUCT& operator=(const TEAM_STATS_STRUCT&) = default;

  // At the team record version in force.
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;
  // At a given team record version (older forms leave later fields 0; the
  // writer of an older form serves fixtures and tests).
  bool read_version(DATA_DEVICE* device, int32 version);
  bool write_version(DATA_DEVICE* device, int32 version);

  // Zeroes every statistics line and the standings part.
  void reset();

  BATTING_STATS batting;
  PITCHING_STATS pitching;           // all pitchers
  PITCHING_STATS bullpen_pitching;   // relief pitchers
  PITCHING_STATS starting_pitching;  // starting pitchers
  FIELDING_STATS fielding;
  uint16 g = 0;
  uint16 w = 0;
  uint16 l = 0;
  uint16 t = 0;
  uint16 pos = 0;  // position in the division
  double pct = 0.0;
  double gb = 0.0;
  int16 streak = 0;
  int16 magic_number = 0;
  uint8 clinch_status = 0;  // 0 none, 1 division ("x-"), 2 playoff spot ("z-"), 3 eliminated
  uint8 aux_standing_byte = 0;
  uint8 race_deficit = 0;   // twice the games behind in the playoff race
};

// The standings part of a season view (see TEAM::load_season_view): the
// all-time record keeps its playoff-appearance count in streak and its
// championship count in magic_number.
struct TEAM_STANDINGS_VIEW {
  void clear() { *this = TEAM_STANDINGS_VIEW(); }
  int32 g = 0;
  int32 w = 0;
  int32 l = 0;
  int32 t = 0;
  int32 pos = 0;
  double pct = 0.0;
  double gb = 0.0;
  int32 streak = 0;
  int32 magic_number = 0;
};

// A season as report pages show it (a TEAM member, not saved).
struct TEAM_SEASON_VIEW {
  void clear();
  BATTING_STATS batting;
  PITCHING_STATS pitching;
  FIELDING_STATS fielding;
  TEAM_STANDINGS_VIEW standings;
};

class GAME_RESULT : public DATA_DEVICE_CLIENT {
 public:
  GAME_RESULT() = default;
  ~GAME_RESULT() override = default;
  GAME_RESULT(const GAME_RESULT&) = default;
  GAME_RESULT& operator=(const GAME_RESULT&) = default;

  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;
  bool read_version(DATA_DEVICE* device, int32 version);
  bool write_version(DATA_DEVICE* device, int32 version);

  bool is_win() const { return runs_scored > runs_allowed; }

  uint8 day = 0;
  uint8 month = 0;
  int32 opponent_id = 0;
  int32 league_id = 0;
  uint8 runs_scored = 0;
  uint8 runs_allowed = 0;
  uint8 home = 0;  // 1 when the team was the home team
};
