// The result of a plate appearance, drawn before its pitches are thrown:
// the day's ratings (pa_ratings.h) become event rates, the rates are
// corrected for the situation and blended with the league's into chances per
// 100,000, and one result is drawn. GAME::decide_pa_result (declared in
// game.h) does the whole drawing; the functions below are its stages.
#pragma once

#include "rating_rates.h"
#include "ruft_types.h"

class GAME;
class LEAGUE;
class PARK;
class PLAYER;
struct PARK_FACTORS;

// Plate-appearance result codes (GAME::pa_result).
enum PA_RESULT_CODE : int {
  PA_STRIKEOUT = 1,
  PA_WALK = 2,
  PA_OUT_IN_PLAY = 3,
  PA_GROUND_OUT = 4,
  PA_FLY_OUT = 5,
  PA_SINGLE = 6,
  PA_DOUBLE = 7,
  PA_TRIPLE = 8,
  PA_HOME_RUN = 9,
  PA_HIT_BY_PITCH = 10,
  PA_CATCHER_INTERFERENCE = 11
};

// Per-event rates of one side of the matchup (probabilities).
struct PA_EVENT_RATES {
  double walk = 0.0;
  double strikeout = 0.0;
  double home_run = 0.0;
  double hit_by_pitch = 0.0;
  double babip = 0.0;
  double doubles_per_hit = 0.0;  // batter only
  double triples_per_hit = 0.0;  // batter only
};

// Chances per 100,000 of one drawing: walk, hit by pitch, strikeout and home
// run share the first draw; a hit on a ball in play the second; double and
// triple (per hit) the third.
struct PA_CHANCES {
  int walk = 0;
  int hit_by_pitch = 0;
  int strikeout = 0;
  int home_run = 0;
  int hit_in_play = 0;
  int double_per_hit = 0;
  int triple_per_hit = 0;
};

// The chance per 100,000 that an event happens when a batter of rate
// batter_rate meets a pitcher of rate pitcher_rate in a league of rate
// league_rate (old_rules halves the odds-ratio weight).
int blend_event_rate(bool old_rules, double batter_rate, double pitcher_rate, double league_rate);

// The probabilities of each result code (index 1..11; 3 the outs in play)
// that a drawing with these chances gives before the game-ending rules.
struct PA_RESULT_PROBABILITIES {
  double p[12] = {};
};
PA_RESULT_PROBABILITIES pa_result_probabilities(const PA_CHANCES& chances);

// The draw of a result code from the chances (1, 2, 3, 6, 7, 8, 9 or 10;
// 7 and 8 before the game-ending rules). Uniform draws 1..100000 from the
// calling thread's generator. ball_in_play: set when the ball-in-play draw
// ran; hit_in_play: and it gave a hit.
int draw_pa_result(const PA_CHANCES& chances, bool* ball_in_play = nullptr, bool* hit_in_play = nullptr);

// Game-ending extra-base hits: with the home team batting in the 9th inning
// or later a double or triple that would end the game more than needed
// becomes a single or a double. Other codes pass unchanged.
int adjust_walk_off_hit(int code, bool home_batting, int inning, int away_runs, int home_runs, int runners_on,
                        bool runner_on_third);

// Hooks of the drawing for league and game values not in their records yet.
struct PA_RESULT_SERVICES {
  // "Automatically control in-game engine" is on. Default: the league's
  // auto_in_game_engine.
  static bool (*auto_engine)(const LEAGUE* league);
  // "Use Auto-Calc of modifiers for accuracy" is on. Default: the league's
  // auto_calc_modifiers.
  static bool (*auto_calc)(const LEAGUE* league);
  // "Catcher Framing Impact" 0..10. Default: the league's catcher_framing.
  static int (*framing_impact)(const LEAGUE* league);
  // The pitcher's BABIP rating for a batter who bats so (1, 2, 3); talent:
  // from the talent sets. Default: the stored rating, else one computed from
  // his stuff, control and movement.
  static int (*pitcher_babip_rating)(const PLAYER* pitcher, int batter_bats, bool talent);
  // The fielding side must warm up its relievers (warm-up rule on). Default:
  // the game's pitcher_warmup_rule setting.
  static bool (*warmup_rule)(const GAME* game, int side);
  // The pitcher's fatigue stage without the manager's hook. Default:
  // GAME::get_pitcher_fatigue_level(pitcher, false), truncated.
  static int (*fatigue_stage)(const GAME* game, PLAYER* pitcher);
  // The park's factors; false: the park has none (nothing is applied).
  // Default: false.
  static bool (*park_factors)(const PARK* park, PARK_FACTORS* out);
  // The park's value from the ballpark import that gates the factors in the
  // card mode's tournament level. Default: 0.
  static int (*park_import_value)(const PARK* park);
};
