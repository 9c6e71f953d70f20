// The batter's and the pitcher's ratings for one plate-appearance drawing:
// the rating sets that fit the matchup, adjusted for the day (rust, morale,
// injuries, coaching, fatigue, role and repertoire, a fixed matchup noise and
// a few special situations). The stored ratings are never changed.
//
// GAME::prepare_pa_ratings gathers the inputs from the game into the plain
// records below and calls compute_pa_ratings, which does the work.
#pragma once

#include "player_subrecords_ratings.h"
#include "ruft_types.h"

class GAME;
class LEAGUE;
class PLAYER;
class TEAM;

// What the adjustment reads of one player in this game.
struct PA_PLAYER_VALUES {
  int rust = 0;
  int morale = 50;             // morale score 1..100, 50 neutral
  int hitting_injury = 0;      // injury effects 0..3
  int running_injury = 0;
  int throwing_injury = 0;
  int adaptability = 100;      // personality trait 0..200
  int manager_coaching = 100;  // coaching values, 100 neutral
  int staff_coaching = 100;
  int relief_stuff = 0;        // stuff as a reliever; 0 not computed
  int usable_pitches = 4;      // usable pitch count
  int rest_level = 100;        // 0..100, 100 fully rested (pitchers)
  int fatigue_level = 100;     // 0..100, 100 rested (batters)
  int times_faced_pitcher = 0;
  int position = 0;            // 1 = pitcher
  int game_position = 0;       // in-game position code (10 DH, 11 PH)
  int bats = 1;                // 1 right, 2 left, 3 switch
  int throws = 1;              // 1 right, 2 left
  int32 random_1 = 0;          // the player's first and second random numbers
  int32 random_2 = 0;
  int pitches_thrown = 0;      // in this game
  int pitch_limit = 100;       // in this game
  bool temporary = false;
  bool started = false;        // started this game
  bool role_swapped = false;   // opener who started, or took over from one
  bool two_way = false;        // "Use as a Two-Way Player" for his team
  bool warmed_up = true;       // the warm-up flag of a reliever
  bool has_historical_id = false;
};

// A pitcher pitches in a starter's role when exactly one of started and
// role swapped is set; otherwise (an opener or an ordinary reliever) in a
// reliever's role.
inline bool pa_starter_role(const PA_PLAYER_VALUES& p)
{
  return p.started != p.role_swapped;
}

// The game and world settings the adjustment reads.
struct PA_RATING_CONTEXT {
  bool feeding_league = false;           // the league has a feeding_league_id
  bool card_mode = false;
  bool card_tournament = false;          // card mode at league level 12
  bool use_morale = false;
  bool personality = false;
  bool use_coaches = false;
  int coaching_effect = 0;               // the world's coaching effect (int8)
  bool real_historical_lineups = false;  // "Use real historical lineups"
  bool spring_training = false;          // game type 2
  bool simulated_copy = false;
  bool matchup_noise = true;             // off in historical leagues of 2022 or earlier
  bool batter_bats_left = false;
  int inning = 1;
  int32 league_random = 0;               // the league's random number (PINCH_SERVICES)
  int32 batting_team_random_2 = 0;       // the batting team's second random number
  int pitcher_team_grade = 3;            // 1..5 (feeding leagues)
  int batter_team_grade = 3;
  int run_deficit = 0;                   // batting team's runs - fielding team's runs
  bool developer_counters = false;
};

// The adjusted copies of one drawing.
struct PA_RATINGS_OUT {
  BATTING_RATINGS batter;
  PITCHING_RATINGS pitcher;
  double pitcher_factor = 1.0;  // the day factors applied (1.0: none)
  double batter_factor = 1.0;
};

// Rounds half away from zero.
double pa_round(double x);
// Multiplies a rating by a factor: rounded, kept in lo..hi, a product of 0
// becomes 1.
int pa_scaled_rating(int rating, double factor, int lo, int hi);
// A byte rating after the change k x rating: rating + round(k x rating)
// (truncated to 16 bits), kept in 1..250.
uint8 pa_changed_rating(int rating, double k);

// The team's fixed grade 1..5 from its two random numbers.
int get_team_grade(int32 first, int32 second);

// The adjusted ratings of a matchup from the two players' rating sets.
// Draws uniform integers (coaching) from the calling thread's generator.
PA_RATINGS_OUT compute_pa_ratings(const PLAYER_RATINGS& batter, const PA_PLAYER_VALUES& batter_values,
                                  const PLAYER_RATINGS& pitcher, const PA_PLAYER_VALUES& pitcher_values,
                                  const PA_RATING_CONTEXT& context);

// Values of players and leagues that their records do not hold yet; each hook
// has a plain default (noted) and is replaced where the real service exists.
struct PA_RATING_SERVICES {
  // The player's values in the game. Default: default_pa_player_values.
  static PA_PLAYER_VALUES (*player_values)(const GAME* game, const PLAYER* player);
  // Morale score 1..100. Default: 50.
  static int (*morale_score)(const PLAYER* player);
  // Injury effects 0..3 (kind 0 hitting, 1 running, 2 throwing). Default: 0.
  static int (*injury_effect)(const PLAYER* player, int kind);
  // The "Adaptability" trait 0..200. Default: 100.
  static int (*adaptability)(const PLAYER* player);
  // The manager's and the staff's coaching values for the player. Default:
  // 100 and 100.
  static void (*coaching_values)(const GAME* game, const PLAYER* player, int* manager, int* staff);
  // The player is marked "Use as a Two-Way Player" for the team. Default:
  // his strategy record for the team says so.
  static bool (*two_way)(const PLAYER* player, int32 team_id);
  // "Use real historical lineups" is on. Default: the league's setting.
  static bool (*real_historical_lineups)(const LEAGUE* league);
  // The world options use_morale, personality, use_coaches and
  // coaching_effect. Default: the game's world, or all off.
  static void (*world_options)(const GAME* game, bool* use_morale, bool* personality, bool* use_coaches,
                               int* coaching_effect);
  // Adds an amount to a named developer counter (only called while the
  // developer tools are on). Default: nothing.
  static void (*count)(const char* name, double amount);
};

// The values read from the game's record of the player (state, marks) and
// the player record, with the services above for the rest.
PA_PLAYER_VALUES default_pa_player_values(const GAME* game, const PLAYER* player);
// The settings of the game for a drawing (score, inning, league, world).
PA_RATING_CONTEXT make_pa_rating_context(const GAME* game);
