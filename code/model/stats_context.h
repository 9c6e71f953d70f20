// What the statistics records need from the rest of the world: the family
// versions that select their stored forms, the league's weights, totals and
// history, the team's park factors, and names for sort keys. The league,
// team and world models supply these through a STATS_CONTEXT installed with
// set_stats_context(); without one (no database loaded) the advanced values
// keep the defaults of their first step.
#pragma once

#include <vector>

#include "batting_stats.h"
#include "fielding_stats.h"
#include "pitching_stats.h"
#include "ruft_types.h"

// The record-family versions of the world file's class-version table.
struct STATS_FILE_VERSIONS {
  static constexpr int32 newest_batting = 11;
  static constexpr int32 newest_short_batting = 10;
  static constexpr int32 newest_individual = 3;
  static constexpr int32 newest_pitching = 12;
  static constexpr int32 newest_fielding = 15;
  static constexpr int32 newest_league = 224;

  int32 batting = newest_batting;            // BASIC_BATTING_STATS, BATTING_STATS
  int32 short_batting = newest_short_batting;  // SHORT_BATTING_STATS
  int32 individual = newest_individual;      // INDIVIDUAL_BATTING_STATS
  int32 pitching = newest_pitching;          // BASIC_PITCHING_STATS, PITCHING_STATS
  int32 fielding = newest_fielding;          // fielding lines, REAL_FIELDING_RATINGS
  int32 league = newest_league;              // level numbering (a level was inserted at 7)

  void set_newest() { *this = STATS_FILE_VERSIONS(); }
  // A world file too old to carry the table: every family 1.
  void set_all_one() { batting = short_batting = individual = pitching = fielding = league = 1; }
};

// The versions the readers compare against; the world reader sets them,
// writers always write the newest forms.
STATS_FILE_VERSIONS& stats_file_versions();

// The run values of batting events of a league season.
struct LINEAR_WEIGHTS {
  double lg_woba = 0.315;
  double woba_scale = 1.3;
  double w_bb = 0.69;  // unintentional walk
  double w_hbp = 0.72;
  double w_1b = 0.89;
  double w_2b = 1.28;
  double w_3b = 1.63;
  double w_hr = 2.1;
  double run_sb = 0.2;
  double run_cs = 0.38;  // subtracted
  uint8 flag = 0;

  void set_default() { *this = LINEAR_WEIGHTS(); }
  // The weights of a season from its batting totals; r is runs per out.
  void compute_from_totals(const BATTING_STATS& totals, double r);
};

// Eight park factors, 1.0 neutral.
struct PARK_FACTORS {
  double avg = 1.0;
  double avg_l = 1.0;
  double avg_r = 1.0;
  double d = 1.0;
  double t = 1.0;
  double hr = 1.0;
  double hr_r = 1.0;
  double hr_l = 1.0;
};

// Reference batting totals a league uses while its season is too young.
struct STATS_REFERENCE_TOTALS {
  int32 ab = 0, h = 0, d = 0, t = 0, hr = 0, bb = 0, hp = 0, k = 0, pa = 0;
};

// Average ratings of a league's players with their spreads.
struct STATS_RATING_AVERAGES {
  int16 contact = 0, gap = 0, power = 0, eye = 0, strikeouts = 0;
  int16 stuff = 0, movement = 0, control = 0;
  double contact_spread = 0, gap_spread = 0, power_spread = 0, eye_spread = 0, strikeouts_spread = 0;
  double stuff_spread = 0, movement_spread = 0, control_spread = 0;
};

struct STATS_SUB_LEAGUE {
  int32 id = 0;
  bool designated_hitter = false;
};

// One past season of a league.
struct STATS_LEAGUE_SEASON {
  int16 year = 0;
  BATTING_STATS batting[2];    // per sub-league
  PITCHING_STATS pitching[2];  // per sub-league
  FIELDING_STATS fielding[10];  // by position 1-9
  LINEAR_WEIGHTS weights;
};

// The league values the statistics read (a view kept by the league model).
struct STATS_LEAGUE_DATA {
  int32 league_id = 0;
  int16 season_year = 0;
  int32 league_level = 1;  // type code (12 tournament)
  int16 games_per_season = 162;
  BATTING_STATS batting_totals;
  BATTING_STATS batting_totals_subtract;  // taken off the totals for OPS+
  PITCHING_STATS pitching_totals;
  FIELDING_STATS fielding_totals[10];  // by position 1-9
  STATS_REFERENCE_TOTALS reference_totals;
  LINEAR_WEIGHTS weights;
  STATS_RATING_AVERAGES averages;
  std::vector<STATS_SUB_LEAGUE> sub_leagues;
  std::vector<STATS_LEAGUE_SEASON> history;

  // The past season of that year, or null.
  virtual STATS_LEAGUE_SEASON* find_history(int year);
  // Games of the season of that year (the pitching innings qualifier).
  virtual int32 games_in_year(int year) const { (void)year; return games_per_season; }
  virtual ~STATS_LEAGUE_DATA() = default;
};

class STATS_CONTEXT {
 public:
  virtual ~STATS_CONTEXT() = default;
  virtual bool card_mode() const { return false; }
  virtual STATS_LEAGUE_DATA* get_league(int32 league_id) = 0;
  // The world's main league (card mode stands it in for a missing one).
  virtual STATS_LEAGUE_DATA* get_main_league() { return nullptr; }
  // The first league of the world's list (best-of lists fall back to it).
  virtual STATS_LEAGUE_DATA* get_first_league() { return nullptr; }
  virtual bool team_exists(int32 team_id) { (void)team_id; return false; }
  // The team's sub-league id in that year (else its current one), -1 unknown.
  virtual int32 team_sub_league(int32 team_id, int year) { (void)team_id; (void)year; return -1; }
  // The team's run park factor for a season (1.0 neutral).
  virtual double park_run_factor(int32 team_id, int year, const BATTING_STATS* league_totals)
  {
    (void)team_id; (void)year; (void)league_totals;
    return 1.0;
  }
  // Park factors of the team's park (past_year 0) or of its history entry of
  // that year and league; false when there are none.
  virtual bool park_factors(int32 team_id, int past_year, int32 league_id, PARK_FACTORS* out)
  {
    (void)team_id; (void)past_year; (void)league_id; (void)out;
    return false;
  }
  // Player lookups for the batter-against-pitcher sort key.
  virtual bool player_exists(int32 player_id) { (void)player_id; return false; }
  virtual bool player_retired(int32 player_id) { (void)player_id; return false; }
  // The player's current team name, "-" for none.
  virtual const char* player_team_name(int32 player_id) { (void)player_id; return "-"; }
};

// The installed context, or null (no database loaded). Not owned.
STATS_CONTEXT* get_stats_context();
void set_stats_context(STATS_CONTEXT* context);

// Round half away from zero.
inline int64 stats_round(double x) { return static_cast<int64>(x < 0 ? x - 0.5 : x + 0.5); }

// The factor that translates a minor-league line of that level to the top
// level (never below 0.3).
inline double stats_translation_factor(int level)
{
  const double f = 0.95 - 0.05 * level;
  return f < 0.3 ? 0.3 : f;
}

// A rating from a player's event rate against the league's.
int estimate_rating_from_rate(double average, double n, int max, bool invert, double p_league,
                              double p_player, double spread);
