// Batting statistics: the stored batting line of a player
// (BASIC_BATTING_STATS, narrow counters, one per season or game, team,
// league, level, split and stint), the wide accumulator with derived and
// advanced values (BATTING_STATS) used for totals, careers, teams and
// leagues, one plate appearance (SHORT_BATTING_STATS) and a batter's record
// against one pitcher (INDIVIDUAL_BATTING_STATS).
#pragma once

#include "data_device.h"
#include "ruft_string.h"
#include "ruft_types.h"
#include "stats_auto_count.h"

struct BATTING_RATINGS;
struct BATTING_RATES;
struct PARK_FACTORS;

class BASIC_BATTING_STATS : public DATA_DEVICE_CLIENT, public AUTO_COUNT<BASIC_BATTING_STATS> {
 public:
  BASIC_BATTING_STATS() = default;
  ~BASIC_BATTING_STATS() override = default;
  BASIC_BATTING_STATS(const BASIC_BATTING_STATS&) = default;
  BASIC_BATTING_STATS& operator=(const BASIC_BATTING_STATS&) = default;

  // Read at the batting-family version of stats_file_versions(); written in
  // the newest form.
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;

  // A one-number score of a game line.
  int game_score() const;
  // Copies into target; a minor-league line (level above 1) is translated
  // to the top level.
  void copy_translated(BASIC_BATTING_STATS* target) const;

  RUFT_STRING label;
  int16 year = 0;
  int32 team_id = 0;
  int32 game_id = 0;
  int32 league_id = 0;
  uint8 level_id = 0;
  uint8 split_id = 0;
  uint8 position = 0;
  uint8 stint = 0;
  int16 ab = 0;
  int16 h = 0;
  int16 k = 0;
  int16 pa = 0;
  int16 pitches_seen = 0;
  int16 r = 0;
  int16 rbi = 0;
  int16 bb = 0;
  int16 sb = 0;
  int16 g = 0;
  int16 gs = 0;
  uint8 d = 0;
  uint8 t = 0;
  uint8 hr = 0;
  uint8 cs = 0;
  uint8 ibb = 0;
  uint8 gdp = 0;
  uint8 sh = 0;
  uint8 sf = 0;
  uint8 hp = 0;
  uint8 ci = 0;
  float wpa = 0.0f;
  float ubr = 0.0f;
};

class BATTING_STATS : public DATA_DEVICE_CLIENT, public AUTO_COUNT<BATTING_STATS> {
 public:
  BATTING_STATS() = default;
  ~BATTING_STATS() override = default;
  BATTING_STATS(const BATTING_STATS&) = default;
  BATTING_STATS& operator=(const BATTING_STATS&) = default;

  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;

  // --- arithmetic (the accumulator then describes the last line added) ---
  void add(const BATTING_STATS& other);
  void add_game_line(const BASIC_BATTING_STATS& line);
  // Singles, total bases, extra-base hits and the rates; a rate whose
  // denominator is not positive keeps its previous value.
  void compute_derived();
  // This line projected to 162 games into out; g 0 leaves out untouched.
  void scale_to_162_games(BATTING_STATS* out) const;
  // Counters rounded, run values scaled unrounded; rates not recomputed.
  void scale(double factor);
  // Raises every field of best to this line's value where this is better.
  void keep_best(BATTING_STATS* best);
  // Resets the record and frees the label's text (values held in arrays).
  void destroy_in_place();

  // --- advanced values against the league (stats context) ---
  void calc_advanced_stats(BATTING_RATINGS* out = nullptr);
  // Scales hits, doubles, triples and home runs by half the park effect.
  void apply_park_factors(const PARK_FACTORS& factors);
  // Expected-rate line per 550 at bats.
  void to_rates(BATTING_RATES* out) const;

  RUFT_STRING label;
  int16 year = 0;
  int32 team_id = 0;
  int32 game_id = 0;
  int32 league_id = 0;
  uint8 level_id = 0;
  uint8 split_id = 0;
  int32 pa = 0;
  int32 ab = 0;
  int32 h = 0;
  int32 k = 0;
  int32 d = 0;
  int32 t = 0;
  int32 hr = 0;
  int32 sb = 0;
  int32 cs = 0;
  int32 rbi = 0;
  int32 r = 0;
  int32 bb = 0;
  int32 ibb = 0;
  int32 hp = 0;
  int32 sh = 0;
  int32 sf = 0;
  int32 ci = 0;
  int32 gdp = 0;
  int32 g = 0;
  int32 gs = 0;
  int32 pitches_seen = 0;
  int32 tb = 0;   // total bases
  int32 s = 0;    // singles
  int32 ebh = 0;  // extra-base hits
  double wpa = 0.0;
  double ubr = 0.0;
  double spare_real = 0.0;  // stored and copied, never computed here
  double avg = 0.0;
  double obp = 0.0;
  double slg = 0.0;
  double rc = 0.0;
  double rc27 = 0.0;
  double iso = 0.0;
  double woba = 0.0;
  double ops = 0.0;
  double sbp = 0.0;
  double ops_plus = 0.0;
  double war = 0.0;
  double k_pct = 0.0;
  double bb_pct = 0.0;
  double babip = 0.0;
  double wrc = 0.0;
  double wrc_plus = 0.0;
  double wraa = 0.0;
  double batting_runs = 0.0;
  double wsb = 0.0;
  double bsr = 0.0;
  int32 level_weight = 0;     // plate appearances behind average_level
  double average_level = 0.0;  // PA-weighted mean level_id of the lines added
};

class SHORT_BATTING_STATS : public DATA_DEVICE_CLIENT, public AUTO_COUNT<SHORT_BATTING_STATS> {
 public:
  SHORT_BATTING_STATS() = default;
  ~SHORT_BATTING_STATS() override = default;
  SHORT_BATTING_STATS(const SHORT_BATTING_STATS&) = default;
  SHORT_BATTING_STATS& operator=(const SHORT_BATTING_STATS&) = default;

  // Read at the plate-appearance family version.
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;

  int32 game_id = 0;
  int32 opponent_player_id = 0;  // the pitcher
  uint16 team_id = 0;
  bool sac = false;
  uint8 spot = 0;
  uint8 balls = 0;
  uint8 strikes = 0;
  uint8 result = 0;  // the game engine's result code
  bool base1 = false;
  bool base2 = false;
  bool base3 = false;
  bool Close = false;
  bool pinch = false;
  int8 run_diff = 0;
  uint8 inning = 0;
  uint8 outs = 0;
  uint8 sb = 0;
  uint8 cs = 0;
  uint8 rbi = 0;
  uint8 r = 0;
  uint8 hit_loc = 0;
  uint8 hit_xy = 0;
  uint8 exit_velo = 0;
  int8 launch_angle = 0;

 private:
  // The version-10 form: every field in the optional block.
  bool put_or_get_optional(DATA_DEVICE* device, bool writing);
};

class INDIVIDUAL_BATTING_STATS : public DATA_DEVICE_CLIENT, public AUTO_COUNT<INDIVIDUAL_BATTING_STATS> {
 public:
  INDIVIDUAL_BATTING_STATS() = default;
  ~INDIVIDUAL_BATTING_STATS() override = default;
  INDIVIDUAL_BATTING_STATS(const INDIVIDUAL_BATTING_STATS&) = default;
  INDIVIDUAL_BATTING_STATS& operator=(const INDIVIDUAL_BATTING_STATS&) = default;

  // Read at the batter-against-pitcher family version.
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;

  // Counts one plate appearance of result code `result`: 1, 3, 4, 5 add an
  // at bat (unless not_counting), 6-9 an at bat and a hit, 9 also a home run.
  void count_result(int result, bool not_counting = false);
  // Sort key of the batter-against-pitcher list: " A" when the opponent
  // does not exist, " B" (translated) when he is retired, else the name of
  // his current team. A temporary string; names come through the stats
  // context.
  RUFT_STRING* opponent_team_label() const;

  int32 opponent_id = 0;  // the pitcher's player id
  int16 ab = 0;
  int16 h = 0;
  int16 hr = 0;
};
