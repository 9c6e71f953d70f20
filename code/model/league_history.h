// LEAGUE_HISTORY: one season of one league: statistical totals per
// sub-league, award winners and all-stars, the playoffs, the league structure
// as it stood, the Hall of Fame ballot, the all-star host and games per team.
// A league files its histories by year.
#pragma once

#include <vector>

#include "batting_stats.h"
#include "data_device.h"
#include "fielding_stats.h"
#include "pitching_stats.h"
#include "ptrarray.h"
#include "ruft_types.h"

class PLAYOFFS_STRUCT;
class RECORD_FIELDS;
class SUB_LEAGUE;

// One entry of a year's Hall of Fame ballot.
struct HALL_OF_FAME_BALLOT_ENTRY {
  int32 player_id = 0;
  double vote_percentage = 0.0;
};

class LEAGUE_HISTORY : public DATA_DEVICE_CLIENT {
 public:
  // With a league id other than 0 the league (of the current database's
  // world) must exist; its current sub-leagues and divisions are copied.
  explicit LEAGUE_HISTORY(int league = 0);
  ~LEAGUE_HISTORY() override;
  LEAGUE_HISTORY(const LEAGUE_HISTORY&) = delete;
  LEAGUE_HISTORY& operator=(const LEAGUE_HISTORY&) = delete;

  // The form of the league record version being read (league_current_version);
  // writing gives the current form.
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;
  // The form of a given league record version (older forms for fixtures).
  bool read_version(DATA_DEVICE* device, int32 version);
  bool write_version(DATA_DEVICE* device, int32 version);

  // Clears list, then appends the TEAM records of the current database of
  // every team id above 0 of the divisions of sub_leagues[index], in division
  // order; nothing for an index outside the list.
  void get_teams(PTRARRAY* list, int index) const;
  // Frees the sub-leagues (and their divisions).
  void clear_sub_leagues();

  int32 year = 0;
  int32 league_id = 0;
  BATTING_STATS batting_stats[2];
  PITCHING_STATS pitching_stats[2];
  FIELDING_STATS fielding_stats[2];
  FIELDING_STATS extra_fielding_stats[10];
  int32 best_hitter_id[2] = {};
  int32 custom_award_id[2] = {};
  int32 best_pitcher_id[2] = {};
  int32 best_reliever_id[2] = {};
  int32 best_rookie_id[2] = {};
  int32 best_manager_id[2] = {};  // kept in memory only
  int32 best_fielder_id[2][10] = {};
  int32 offense_award_ids[2][11] = {};
  int32 all_stars[2][50] = {};  // in naming order; 0 = empty
  int32 allstar_host_team_id = 0;
  PTRARRAY sub_leagues;                  // SUB_LEAGUE*, owned, index order
  PLAYOFFS_STRUCT* playoffs = nullptr;   // owned, never null
  std::vector<HALL_OF_FAME_BALLOT_ENTRY> hall_of_fame_ballot;
  // wOBA constants: league wOBA, scale, then the weights of walk, hit by
  // pitch, single, double, triple, home run, stolen base, caught stealing.
  double woba_weights[10] = {0.315, 1.3, 0.69, 0.72, 0.89, 1.28, 1.63, 2.1, 0.2, -0.38};
  int16 games_per_team = 0;  // 0 = not yet known
};

// The saved form of a sub-league with its divisions (league record and league
// history alike). Reading builds a fresh sub-league and hands it out only when
// every field came (null otherwise); negative counts read no entries.
bool write_sub_league(RECORD_FIELDS& fields, SUB_LEAGUE& sub_league);
SUB_LEAGUE* read_sub_league(RECORD_FIELDS& fields);
// A list of sub-leagues: i32 count, then each sub-league. Reading appends.
bool write_sub_league_list(RECORD_FIELDS& fields, const PTRARRAY& list);
bool read_sub_league_list(RECORD_FIELDS& fields, PTRARRAY& list);

// Stops a transfer: every later step of fields fails (device error set).
void stop_fields(RECORD_FIELDS& fields);
// An i32 list count; a negative count read from the device stops the
// transfer (lists are never written with one).
RECORD_FIELDS& transfer_count(RECORD_FIELDS& fields, int32& count);
