// The crowd's intensity of a game and the league's batting environment that
// the play resolution compares players against. GAME::set_crowd_intensity and
// GAME::calibrate_league_environment gather the inputs from the game; the
// functions below do the work.
#pragma once

#include "ruft_types.h"

class LEAGUE;
class TEAM;

// What the crowd intensity reads.
struct CROWD_INPUT {
  int game_type = 0;
  bool at_away_park = false;
  int attendance = 0;
  int home_importance = 0;
  double home_pct = 0.0;      // home team's winning percentage in the league
  int home_games = 0;         // its games played
  int games_per_team = 0;     // the league's season
  bool home_undecided = false;  // no win or loss in its record so far
  int visitor_crowd_value = 0;
};

// The crowd's intensity 10..90.
int crowd_intensity(const CROWD_INPUT& input);

// Team values the crowd reads that the team record does not hold yet.
struct CROWD_SERVICES {
  // The visiting team's crowd value. Default: 30 (a neutral base).
  static int (*visitor_crowd_value)(const TEAM* team);
};

// The batting environment of a league.
struct LEAGUE_ENVIRONMENT {
  double double_factor = 1.0;
  double triple_factor = 1.0;
  double strikeout_factor = 1.0;
  double home_run_factor = 1.0;
  double hit_by_pitch_factor = 1.0;
  double walk_factor = 1.0;
  double hit_factor = 1.0;
  double percentage_factor = 1.0;
  double strikeout_rate = 0.0;
  double walk_rate = 0.0;
  double home_run_rate = 0.0;
  double hit_by_pitch_rate = 0.0;
  double babip = 0.0;
  double double_share = 0.0;
  double triple_share = 0.0;
  double strikeout_rate_sd = 0.0;
  double walk_rate_sd = 0.0;
  double home_run_rate_sd = 0.0;
  double hit_by_pitch_rate_sd = 0.0;
  double babip_sd = 0.0;
  double double_share_sd = 0.0;
  double triple_share_sd = 0.0;
  double league_babip = 0.0;
};

// Expected counts of the league's average batter and pitcher (per 550 at
// bats) that the recalibration scales the totals with.
struct AVERAGE_PLAYER_RATES {
  double b_ab = 550.0, b_pa = 0.0, b_hr = 0.0, b_bb = 0.0, b_k = 0.0, b_babip = 0.0;
  double p_ab = 550.0, p_pa = 0.0, p_hr = 0.0, p_bb = 0.0, p_k = 0.0, p_babip = 0.0;
  double hb = 0.0;  // the batter's hit-by-pitch input
  double hp = 0.0;  // the pitcher's hit-by-pitch input
};

// League settings that the environment reads and that the league record does
// not name yet; each hook has a plain default.
struct LEAGUE_ENVIRONMENT_SERVICES {
  // The environment is derived from the totals. Default: auto_in_game_engine.
  static bool (*environment_flag)(const LEAGUE* league);
  // The percentage setting (used within 20..80). Default: baserunning_xb_pct.
  static int (*percentage_setting)(const LEAGUE* league);
  // The average player's rates. Default: built from the league's average
  // ratings with the rating conversions.
  static AVERAGE_PLAYER_RATES (*average_player_rates)(const LEAGUE* league);
};

// The environment of a league (card_mode: the Kelvara Team world).
void compute_league_environment(const LEAGUE* league, bool card_mode, LEAGUE_ENVIRONMENT* out);
// The average player's rates from the league's average ratings.
AVERAGE_PLAYER_RATES average_player_rates_from_ratings(const LEAGUE* league);
