// The bullpen decisions of the in-game manager and the pitching-change
// tests. The decisions are GAME members (game.h, block "Bullpen and pitching
// changes"):
//
//   choose_relief_role(t, s)          the bullpen role the situation needs
//   wants_late_inning_reliever(t, a)  the closer or stopper should come in
//   find_reliever_for_role(t, r)      the pitcher who fills a role, or null
//   choose_follow_up_reliever(t)      a match-up reliever to follow the pitcher
//   is_pitcher_near_limit(t, p)       the pitcher is near the end of his day
//   should_change_pitcher(t, p, b)    the hook test before the next batter
//   choose_new_pitcher(t)             the reliever once a change is decided
//
// The player and team values these read that belong to other parts of the
// program come through BULLPEN_SERVICES, each with a plain default.
#pragma once

#include "ruft_types.h"

class GAME;
class LEAGUE;
class PLAYER;
class TEAM;

// Pitches a player threw on each of the last six days, entry 5 the most
// recent day (default: PLAYER::fatigue_pitches).
struct RECENT_PITCHES {
  int pitches[6] = {};
  // Days with pitches among the last n (n 1..6).
  int days_pitched(int last_n) const;
  // He pitched on one of the last d days.
  bool pitched_within(int last_d) const { return days_pitched(last_d) > 0; }
};

struct BULLPEN_SERVICES {
  // The player's recent pitches.
  static RECENT_PITCHES (*recent_pitches)(const PLAYER* player);
  // Days since his last appearance as a pitcher; -1 unknown (default: from
  // the recent pitches, -1 when none of the six days has any).
  static int (*days_since_last_pitched)(const PLAYER* player);
  // The workload readiness of PLAYER::get_pitcher_fatigue, 0-100 (default:
  // his reliever readiness).
  static int (*workload_readiness)(const GAME* game, const PLAYER* player);
  // The stored bullpen value (default: the player's relief value).
  static int (*bullpen_value)(const PLAYER* player);
  // Relief appearances of his season pitching line (default 0).
  static int (*season_relief_appearances)(const GAME* game, const PLAYER* player);
  // The team's "SP IN RELIEF" setting is "Only Crucial" (default false).
  static bool (*sp_in_relief_crucial)(const TEAM* team);
  // The league's allow_starters_in_relief (default 0).
  static int (*allow_starters_in_relief)(const LEAGUE* league);
  // The management_style byte of the team's manager (default 0).
  static int (*management_style)(const TEAM* team);
  // TEAM::computer_handles(team, 9): the computer sets the pitching staff
  // (default: the computer makes the side's pitching decisions).
  static bool (*computer_sets_staff)(const GAME* game, int team);
  // The probable starter of the team's next game (default: none).
  static int32 (*next_probable_starter)(const GAME* game, int team);
};
