// TEAM_HISTORY: one finished season of one team in one league. Also the row
// type of a coach's career and a human manager's history.
#pragma once

#include <vector>

#include "batting_stats.h"
#include "data_device.h"
#include "fielding_stats.h"
#include "pitching_stats.h"
#include "ruft_string.h"
#include "ruft_types.h"
#include "team_finances.h"

class LEAGUE;
class RECORD_FIELDS;
class VARO_BITFIELD_STREAM;

// Team record versions at which the history's saved form changed.
constexpr int32 TEAM_HISTORY_VERSION_BITFIELD = 90;       // presence-bitmap form
constexpr int32 TEAM_HISTORY_VERSION_NO_SKIPPED_LIST = 97;  // 90-96 carry a skipped list
constexpr int32 TEAM_HISTORY_VERSION_GATE_SHARE = 101;
constexpr int32 TEAM_HISTORY_VERSION_PARK_FACTORS = 108;
constexpr int32 TEAM_HISTORY_VERSION_TIES = 109;
constexpr int32 TEAM_HISTORY_VERSION_INT_FA_CAP = 111;
constexpr int32 TEAM_HISTORY_VERSION_LUXURY = 112;
constexpr int32 TEAM_HISTORY_VERSION_INT_FA_CAP_BASE = 114;
// The version this program writes (the team record version).
constexpr int32 TEAM_HISTORY_CURRENT_VERSION = 118;

struct PLAYOFF_SERIES_RESULT {
  int32 opponent_team_id = 0;  // 0: unused entry
  int16 round = 0;             // playoff round index
  int8 wins = 0;               // this team's wins
  int8 losses = 0;             // the opponent's wins
};

// Names playoff rounds for the postseason text where the league's playoff
// structure offers a better name than its round settings (null: those).
extern RUFT_STRING (*team_history_round_name_hook)(LEAGUE* league, int round);

// w / (w + l) when w + l > 0, else w / g when g > 0, else 0.
double winning_percentage(int w, int l, int g);

class TEAM_HISTORY : public DATA_DEVICE_CLIENT {
 public:
  static constexpr int SERIES_COUNT = 10;

  // All zero and empty; a non-zero team_id also takes that team's league,
  // sub-league and division (when the team and league exist).
  explicit TEAM_HISTORY(int32 team_id = 0);
  ~TEAM_HISTORY() override = default;
  TEAM_HISTORY(const TEAM_HISTORY&) = default;
  TEAM_HISTORY& operator=(const TEAM_HISTORY&) = default;

  // At the team record version in force, card mode from the running program
  // and the open game's mode.
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;
  // At a given team record version (any version; below 90 the legacy form).
  // False (device error flag set) at the first failed step; what was read
  // stays.
  bool read_version(DATA_DEVICE* device, int32 version, bool card_mode);
  bool write_version(DATA_DEVICE* device, int32 version, bool card_mode);

  // True in a card-mode game (the histories then keep league_name and no
  // finances).
  static bool is_card_mode_game();

  // Fills season_player_ids with the database's non-deleted players who
  // played for team_id in year and league_id; nothing when already filled.
  void collect_player_ids();

  // "WON ...", "Made Playoffs", the last series played ("Won "/"Lost " round
  // and score), or default_text.
  RUFT_STRING get_postseason_text(const char* default_text) const;

  int32 team_id = 0;
  int16 year = 0;
  int32 league_id = 0;
  int8 sub_league_id = 0;
  int8 division_id = 0;
  RUFT_STRING name;
  RUFT_STRING nickname;
  RUFT_STRING abbr;
  RUFT_STRING league_name;  // card-mode games only
  BATTING_STATS batting;
  PITCHING_STATS pitching;
  FIELDING_STATS fielding;
  uint16 g = 0;
  uint16 w = 0;
  uint16 l = 0;
  uint16 t = 0;
  uint16 pos = 0;
  double pct = 0.0;
  double gb = 0.0;
  int16 streak = 0;
  int16 magic_number = 0;
  TEAM_FINANCES finances;
  int32 best_hitter_id = 0;
  int32 best_pitcher_id = 0;
  int32 best_rookie_id = 0;
  int32 manager_id = 0;  // a COACH id, or a HUMAN_MANAGER id when manager_is_human
  bool manager_is_human = false;
  int8 manager_job = 0;
  int32 manager_value = 0;
  bool won_manager_of_the_year = false;
  bool made_playoffs = false;
  bool won_playoffs = false;
  bool fired = false;
  bool promoted = false;
  bool relegated = false;
  int8 position_in_division = 0;
  int16 season_score = 0;  // 0-1000
  int8 league_level = 0;   // 1-12
  PLAYOFF_SERIES_RESULT playoff_series[SERIES_COUNT];
  double park_avg_l = 0.0;
  double park_avg_r = 0.0;
  double park_d = 0.0;
  double park_t = 0.0;
  double park_hr_r = 0.0;
  double park_hr_l = 0.0;
  std::vector<int32> season_player_ids;  // run-time cache, never stored

 private:
  bool transfer_packed(VARO_BITFIELD_STREAM& s, int32 version, bool card_mode);
  bool transfer_legacy(RECORD_FIELDS& f, DATA_DEVICE* device, int32 version, bool card_mode);
  // The whole record at a version, in either direction.
  bool transfer_version(DATA_DEVICE* device, int32 version, bool card_mode, bool writing);
  // After reading: the ticket price from revenue and attendance.
  void recompute_ticket_price();
};
