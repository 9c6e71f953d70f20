// The in-game manager's vocabulary: pitching roles and usage options, the
// pitcher's strategy values it reads, the league settings it reads (copied
// into the game at set-up) and small player accessors. The decisions
// themselves are GAME members (game.h, block "In-game manager"):
//
//   get_bullpen_depth(t)        0 plentiful .. 4 none
//   is_lead_within(t, n)        t's lead is small enough to protect
//   may_change_pitcher(t, f)    a pitching change is allowed now
//   usage_option_allows(u)      a reliever's usage option allows a use now
//   get_stamina_factor(mound)   factor of a pitcher's pitch budget today
//   get_effective_hook(p, s)    -5 quick .. 5 slow hook for starter/reliever
//   is_handled_as_starter(p)    starter or follower (not reliever/opener)
//   get_fatigue_level(p)        0 fresh .. 6 exhausted
//   is_pitcher_available(...)   may pitch in this game
//   is_rotation_starter(t, p)   one of t's rotation starters
//
// None of them draws random numbers or changes the game.
#pragma once

#include "ruft_types.h"

class LEAGUE;
class PLAYER;
class PLAYER_STRATEGY_STRUCT;
class TEAM;
struct GAME_PLAYER_STATE;

// Pitching roles of a pitcher's strategy record.
enum PITCHING_ROLE : int {
  ROLE_NONE = 0,
  ROLE_STARTER = 1,
  ROLE_EMERGENCY_STARTER = 2,
  ROLE_SPECIALIST = 3,
  ROLE_LONG_RELIEF = 4,
  ROLE_MIDDLE_RELIEF = 5,
  ROLE_SETUP = 6,
  ROLE_STOPPER = 7,
  ROLE_CLOSER = 8,
  ROLE_HIGH_LEVERAGE = 9,
  ROLE_OPENER = 10,
  ROLE_FOLLOWER = 11,
  ROLE_MOP_UP = 12
};

// Usage options of a reliever (a specialist reads 0 as "against left-handed
// batters" and 1 as "against right-handed batters").
enum USAGE_OPTION : int {
  USAGE_LESS_OFTEN = 0,
  USAGE_NORMAL = 1,
  USAGE_MORE_OFTEN = 2,
  USAGE_AVOID_HIGH_LEVERAGE = 3
};

// Bullpen depth answers.
enum BULLPEN_DEPTH : int {
  BULLPEN_PLENTIFUL = 0,
  BULLPEN_ADEQUATE = 1,
  BULLPEN_THIN = 2,
  BULLPEN_VERY_THIN = 3,
  BULLPEN_NONE = 4
};

// Hands: batting 1 right, 2 left, 3 switch; throwing 1 right, 2 left.
constexpr int HAND_RIGHT = 1;
constexpr int HAND_LEFT = 2;
constexpr int HAND_SWITCH = 3;

// Strategy categories the manager reads.
constexpr int STRATEGY_INTENTIONAL_WALK = 7;
constexpr int STRATEGY_HOOK_START = 10;
constexpr int STRATEGY_HOOK_RELIEF = 11;
constexpr int STRATEGY_LR_PITCHING = 12;  // L/R pitching match-ups

// In-game marks kept in GAME_PLAYER_STATE::game_flags (saved with the game):
// [3] must leave (game.h), [4] brought in as a specialist, [5] was the
// planned reliever when he entered, [6] has appeared in this game.
constexpr int GAME_FLAG_SPECIALIST_ENTRY = 4;
constexpr int GAME_FLAG_PLANNED_ENTRY = 5;
constexpr int GAME_FLAG_USED_IN_GAME = 6;

// The pitching values of a pitcher's strategy record for a team that the
// manager reads. The stored record keeps the primary role in
// strategy_position (pitchers), the secondary role in strategy_staff_role
// and the usage option in strategy_role_extra; hook bytes of 100 mean "none"
// and read as 0.
struct PITCHER_STRATEGY {
  bool override_team = false;  // his hook values replace the team's
  int hook_start = 0;
  int hook_relief = 0;
  int pitch_count_limit = 0;     // 0 none
  int batters_faced_limit = 0;   // 0 none
  int primary_role = ROLE_NONE;
  int secondary_role = ROLE_NONE;
  int usage_option = USAGE_NORMAL;
  bool two_way = false;
  int bench_days = 0;
};
// His record for the team (newest first in his list), or the defaults.
PITCHER_STRATEGY get_pitcher_strategy(const PLAYER* player, int32 team_id);
// The player's strategy record for a team (the first of his list), or null.
PLAYER_STRATEGY_STRUCT* find_player_strategy(const PLAYER* player, int32 team_id);
// A stored signed setting of a strategy record (-6..6); 100 means none (0).
int signed_strategy_byte(uint8 stored);

// League settings of the in-game manager. GAME::load_manager_rules copies
// them from the game's league; the defaults are a new league's.
struct INGAME_MANAGER_RULES {
  int use_of_relievers = 0;        // -2 very rarely .. 2 very often, 3 extreme
  int use_of_closers = 0;          // -2..2
  int pitcher_stamina = 0;         // -2..2
  int pinch_hit_for_pitchers = 0;  // -2..2
  int hook_for_starters = 0;       // -5 very quick .. 5 very slow
  int hook_for_relievers = 0;
  int rp_min = 0;                  // fewest batters a reliever faces; 0 none
  int reference_pitching_value = 0;
  double pitching_value_spread = 0.0;
  double stamina_factor_mound = 1.0;  // a pitcher taking the mound
  double stamina_factor_staff = 1.0;  // the rest of the staff
  int phase = 2;                      // 1 spring training, 2 regular season, 3 playoffs
  int league_level = 1;
  int avg_rating_contact = 0;  // 0: not set
  int avg_rating_power = 0;
  int mean_offensive_value = 0;  // 0: not set
  bool card_mode = false;        // the card-collecting team world
};
// The rules of a league; defaults without one.
INGAME_MANAGER_RULES manager_rules_from_league(const LEAGUE* league);

// Player accessors (0 for a null player).
int player_bats(const PLAYER* player);    // 1, 2, 3
int player_throws(const PLAYER* player);  // 1, 2
bool player_is_pitcher(const PLAYER* player);  // primary position 1
int player_pitching_value(const PLAYER* player);
int player_pitching_value_vs(const PLAYER* player, int batter_hand);  // vsl for 2, else vsr
int player_offensive_value_vsl(const PLAYER* player);
int player_offensive_value_vsr(const PLAYER* player);
int player_overall_value(const PLAYER* player);
int32 player_id_of(const PLAYER* player);
// His batting ratings against a pitcher's hand (2 left, else right).
int player_contact_vs(const PLAYER* player, int pitcher_hand);
int player_power_vs(const PLAYER* player, int pitcher_hand);
// Injuries: any current one; one that is not day-to-day.
bool player_has_injury(const PLAYER* player);
bool player_has_serious_injury(const PLAYER* player);

// The outs a pitching line records (3 x ip + ipf); 0 for null.
struct BASIC_PITCHING_STATS;
int pitching_line_outs(const BASIC_PITCHING_STATS* line);
