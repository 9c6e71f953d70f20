// Pitching statistics: the stored pitching line of a player
// (BASIC_PITCHING_STATS) and the wide accumulator with derived and
// advanced values (PITCHING_STATS). Innings are whole innings `ip` plus
// outs `ipf` (0-2); as a real, ip + ipf / 3.
#pragma once

#include "data_device.h"
#include "ruft_string.h"
#include "ruft_types.h"
#include "stats_auto_count.h"

struct PITCHING_RATINGS;
struct PITCHING_RATES;

class BASIC_PITCHING_STATS : public DATA_DEVICE_CLIENT, public AUTO_COUNT<BASIC_PITCHING_STATS> {
 public:
  BASIC_PITCHING_STATS() = default;
  ~BASIC_PITCHING_STATS() override = default;
  BASIC_PITCHING_STATS(const BASIC_PITCHING_STATS&) = default;
  BASIC_PITCHING_STATS& operator=(const BASIC_PITCHING_STATS&) = default;

  // Read at the pitching-family version of stats_file_versions().
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;

  // Copies into target; a minor-league line is translated to the top level.
  void copy_translated(BASIC_PITCHING_STATS* target) const;

  RUFT_STRING label;
  int16 year = 0;
  int32 team_id = 0;
  int32 game_id = 0;
  int32 league_id = 0;
  uint8 level_id = 0;
  uint8 split_id = 0;
  uint8 stint = 0;
  int16 ip = 0;  // whole innings
  int16 ab = 0;  // at bats against
  int16 tb = 0;  // total bases allowed
  int16 ha = 0;  // hits allowed
  int16 k = 0;
  int16 bf = 0;  // batters faced
  int16 rs = 0;  // run support
  int16 bb = 0;
  int16 r = 0;
  int16 er = 0;
  int16 gb = 0;
  int16 fb = 0;
  int16 pi = 0;   // pitches
  uint8 ipf = 0;  // outs beyond the whole innings
  uint8 g = 0;
  uint8 gs = 0;
  uint8 w = 0;
  uint8 l = 0;
  uint8 s = 0;
  uint8 sa = 0;
  uint8 da = 0;
  uint8 sh = 0;
  uint8 sf = 0;
  uint8 ta = 0;
  uint8 hra = 0;
  uint8 bk = 0;
  uint8 ci = 0;
  uint8 iw = 0;
  uint8 wp = 0;
  uint8 hp = 0;
  uint8 gf = 0;
  uint8 dp = 0;
  uint8 qs = 0;
  uint8 svo = 0;
  uint8 bs = 0;
  uint8 ra = 0;
  uint8 cg = 0;
  uint8 sho = 0;
  uint8 sb = 0;
  uint8 cs = 0;
  uint8 hld = 0;
  uint8 ir = 0;
  uint8 irs = 0;
  uint8 sd = 0;
  uint8 md = 0;
  float wpa = 0.0f;
  float li = 0.0f;  // summed leverage index over the batters faced
};

class PITCHING_STATS : public DATA_DEVICE_CLIENT, public AUTO_COUNT<PITCHING_STATS> {
 public:
  PITCHING_STATS() = default;
  ~PITCHING_STATS() override = default;
  PITCHING_STATS(const PITCHING_STATS&) = default;
  PITCHING_STATS& operator=(const PITCHING_STATS&) = default;

  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;

  // --- arithmetic ---
  void add(const PITCHING_STATS& other);
  void add_game_line(const BASIC_PITCHING_STATS& line);
  void compute_derived();
  // Counters and innings scaled, then the advanced values recomputed.
  void scale(double factor);
  // Raises the fields of best where this line is better; returns the
  // innings qualifier used.
  int keep_best(PITCHING_STATS* best);
  void destroy_in_place();

  // --- advanced values against the league (stats context) ---
  void calc_advanced_stats(PITCHING_RATINGS* out = nullptr);
  // FIP with constant c, ERA base b and park factor p; sets fip, fip_minus.
  void calc_fip(double c, double b, double p);
  double calc_siera() const;
  void to_rates(PITCHING_RATES* out) const;
  // Innings as a real: ip + ipf / 3.
  double innings() const { return ip + ipf / 3.0; }

  RUFT_STRING label;
  int16 year = 0;
  int32 team_id = 0;
  int32 game_id = 0;
  int32 league_id = 0;
  uint8 level_id = 0;
  uint8 split_id = 0;
  int32 ab = 0;
  int32 ip = 0;
  int32 bf = 0;
  int32 tb = 0;
  int32 ha = 0;
  int32 k = 0;
  int32 rs = 0;
  int32 bb = 0;
  int32 r = 0;
  int32 er = 0;
  int32 gb = 0;
  int32 fb = 0;
  int32 pi = 0;
  int32 ipf = 0;
  int32 g = 0;
  int32 gs = 0;
  int32 w = 0;
  int32 l = 0;
  int32 s = 0;
  int32 sa = 0;
  int32 da = 0;
  int32 sh = 0;
  int32 sf = 0;
  int32 ta = 0;
  int32 hra = 0;
  int32 bk = 0;
  int32 ci = 0;
  int32 iw = 0;
  int32 wp = 0;
  int32 hp = 0;
  int32 gf = 0;
  int32 dp = 0;
  int32 qs = 0;
  int32 svo = 0;
  int32 bs = 0;
  int32 ra = 0;
  int32 cg = 0;
  int32 sho = 0;
  int32 sb = 0;
  int32 cs = 0;
  int32 hld = 0;
  int32 ir = 0;
  int32 irs = 0;
  int32 sd = 0;
  int32 md = 0;
  double r9 = 0.0;  // walks, hits and hit batsmen per nine innings
  double avg = 0.0;
  double obp = 0.0;
  double slg = 0.0;
  double ops = 0.0;
  double h9 = 0.0;
  double k9 = 0.0;
  double hr9 = 0.0;
  double bb9 = 0.0;
  double cgp = 0.0;
  double fip = 0.0;
  double qsp = 0.0;
  double winp = 0.0;
  double rsg = 0.0;
  double svp = 0.0;
  double bsvp = 0.0;
  double gfp = 0.0;
  double era = 0.0;
  double pig = 0.0;
  double ws = 0.0;  // stored and shown, never computed here
  double whip = 0.0;
  double gbfbp = 0.0;
  double kbb = 0.0;
  double babip = 0.0;
  double era_plus = 0.0;
  double war = 0.0;
  double irsp = 0.0;
  double wpa = 0.0;
  double fip_minus = 0.0;
  double li = 0.0;
  double ra9war = 0.0;
  double kp = 0.0;
  double bbp = 0.0;
  double kbbp = 0.0;
  double lob_pct = 0.0;
  double average_level = 0.0;  // BF-weighted mean level_id
  int32 level_weight = 0;      // batters faced behind average_level
};
