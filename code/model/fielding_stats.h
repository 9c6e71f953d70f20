// Fielding statistics: the stored fielding line of a player
// (BASIC_FIELDING_STATS), the accumulator with derived values, zone rating
// and efficiency (FIELDING_STATS), and the fielding values of a real-life
// season at one position (REAL_FIELDING_RATINGS).
#pragma once

#include "data_device.h"
#include "ruft_string.h"
#include "ruft_types.h"
#include "stats_auto_count.h"

class BASIC_FIELDING_STATS : public DATA_DEVICE_CLIENT, public AUTO_COUNT<BASIC_FIELDING_STATS> {
 public:
  BASIC_FIELDING_STATS() = default;
  ~BASIC_FIELDING_STATS() override = default;
  BASIC_FIELDING_STATS(const BASIC_FIELDING_STATS&) = default;
  BASIC_FIELDING_STATS& operator=(const BASIC_FIELDING_STATS&) = default;

  // Read at the fielding-family version of stats_file_versions().
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;
  // Read at a given fielding version (touches no process-wide setting).
  bool read_version(DATA_DEVICE* device, int32 version);

  RUFT_STRING label;  // stored only by fielding versions 5 to 9
  int16 year = 0;
  int32 team_id = 0;
  int32 league_id = 0;
  uint8 level_id = 0;
  uint8 split_id = 0;
  uint8 position = 0;
  int16 tc = 0;  // total chances
  int16 a = 0;
  int16 po = 0;
  int16 er = 0;  // earned runs allowed while at the position
  int16 ip = 0;
  int16 g = 0;
  int16 gs = 0;
  int16 e = 0;
  int16 dp = 0;
  int16 tp = 0;
  int16 pb = 0;
  int16 sba = 0;  // stolen-base attempts against
  int16 rto = 0;  // runners thrown out
  int16 ipf = 0;
  int16 plays = 0;       // balls in the fielder's zone
  int16 plays_base = 0;  // chances used as the base of the efficiency rate
  int16 roe = 0;         // reached on error
  int16 opps[6] = {};       // opportunities by difficulty class
  int16 opps_made[6] = {};  // opportunities converted
  float framing = 0.0f;
  float arm = 0.0f;
};

class FIELDING_STATS : public DATA_DEVICE_CLIENT, public AUTO_COUNT<FIELDING_STATS> {
 public:
  FIELDING_STATS() = default;
  ~FIELDING_STATS() override = default;
  FIELDING_STATS(const FIELDING_STATS&) = default;
  FIELDING_STATS& operator=(const FIELDING_STATS&) = default;

  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;

  // --- arithmetic ---
  void add(const FIELDING_STATS& other);
  void add_game_line(const BASIC_FIELDING_STATS& line);
  void compute_derived();
  void destroy_in_place();

  // Zone rating `zr` and efficiency `eff` against the league's fielding
  // totals of the position; catcher_and_pitcher adds the running game.
  void calc_advanced_stats(bool catcher_and_pitcher);

  RUFT_STRING label;
  int16 year = 0;
  int32 team_id = 0;
  int32 league_id = 0;
  uint8 level_id = 0;
  uint8 split_id = 0;
  int16 position = 0;
  int32 g = 0;
  int32 gs = 0;
  int32 tc = 0;
  int32 a = 0;
  int32 po = 0;
  int32 e = 0;
  int32 dp = 0;
  int32 tp = 0;
  int32 pb = 0;
  int32 sba = 0;
  int32 rto = 0;
  int32 er = 0;
  int32 ip = 0;
  int32 ipf = 0;
  int32 plays = 0;
  int32 plays_base = 0;
  int32 roe = 0;
  double pct = 0.0;    // fielding percentage
  double range = 0.0;  // range factor
  double rtop = 0.0;   // runners thrown out per 100 attempts
  double cera = 0.0;   // catcher's ERA
  double zr = 0.0;     // zone rating runs
  double eff = 0.0;    // defensive efficiency
  int32 opps[6] = {};
  int32 opps_made[6] = {};
  double framing = 0.0;
  double arm = 0.0;
};

class REAL_FIELDING_RATINGS : public DATA_DEVICE_CLIENT, public AUTO_COUNT<REAL_FIELDING_RATINGS> {
 public:
  REAL_FIELDING_RATINGS() = default;
  ~REAL_FIELDING_RATINGS() override = default;
  REAL_FIELDING_RATINGS(const REAL_FIELDING_RATINGS&) = default;
  REAL_FIELDING_RATINGS& operator=(const REAL_FIELDING_RATINGS&) = default;

  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;

  int16 year = 0;
  uint8 position = 0;
  int16 defensive_outs = 0;
  float rating[3][7] = {};  // rating[set][n - 1] is rating_n of that set
  float extra[3] = {};
};
