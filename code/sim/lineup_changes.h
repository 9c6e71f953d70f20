// Lineup changes during a game: the one operation that puts a player into a
// side's game lineup (insert_lineup), the bench choice of the in-game
// manager (choose_substitute), the two-way starter kept as designated hitter
// (keep_starter_as_dh), the first baseman's hold decision and whether a side
// still has a legal replacement for a vacancy (can_substitute).
//
// insert_lineup, choose_substitute, keep_starter_as_dh and
// decide_first_baseman_holds are the entry points of GAME's own members
// (insert_player_lineup, find_substitute, keep_starter_as_dh,
// should_hold_runner); the substitution code, the pinch decisions, the game
// step and the screens reach the same code through either name.
#pragma once

#include "ruft_types.h"

class GAME;
class PLAYER;
class PTRARRAY;
class TEAM;

// Kinds of vacancy for can_substitute.
constexpr int VACANCY_ANY_HITTER = 0;   // 10 too
constexpr int VACANCY_PITCHER = 1;      // 2..9 a fielder at that position
constexpr int VACANCY_PINCH_HITTER = 10;

// Puts the player into the side's batting-order spot 0-8 with the position
// code (0 none, 1-9 fielding, 10 DH, 11 PH, 12 PR). The spot's holder leaves
// and hands over his bases or his turn at bat; the pitcher's batting spot,
// the DH, the player's entry records and pa_result_stale follow. A null
// player or a spot outside 0-8 is refused (reported; nothing changes).
void insert_lineup(GAME* game, int side, PLAYER* player, int spot, int position);
// The same; false when refused (GAME::insert_player_lineup answers this).
// Besides the checks above it refuses a player who has left the game or
// who already bats in another spot.
bool apply_insert_lineup(GAME* game, int side, PLAYER* player, int spot, int position);

// A two-way starter leaving the mound stays in the game as the side's DH;
// true when he did (team: the side's team, null for the game's).
bool keep_starter_as_dh(GAME* game, int side, TEAM* team);

// The bench player to send in at a position code (2-9 fielder, 10 DH, 11
// PH, 12 PR); null when nobody fits and force is false. With force set a
// player is found whenever the bench has anyone available. Players in
// excluded (may be null) are never chosen.
PLAYER* choose_substitute(GAME* game, int side, int position, bool force, const PTRARRAY* excluded);

// The first baseman holds the runner on first (runner on first, nobody on
// second, the score and the runner's speed, stealing or baserunning).
bool decide_first_baseman_holds(GAME* game);

// Whether the side still has somebody who may come in for a vacancy of the
// kind (0 or 10 any hitter, 1 a pitcher, 2-9 a fielder there; 11 and up:
// false). emergency: tired players and worn pitchers count too. Never
// changes the game.
bool can_substitute(const GAME* game, int side, int kind, bool emergency);

// The bench choice's scoring of a hitter (positions 10 and up): offensive
// value against the opposing hand, weighted for the pinch-hitter list place
// (0-3, -1 none), fatigue (100 fresh), a day-to-day injury level (0-3) and a
// pitcher; rounded half away from zero.
int substitute_hitter_score(int offensive_value, int list_place, int fatigue, int injury_level, bool pitcher);

// Services of other parts of the program this code reads. Each is a hook
// with a plain default so games run before those parts exist.
struct LINEUP_CHANGE_SERVICES {
  // PLAYER::get_hitting_injury_effect: 0 without injuries, 3 when one keeps
  // him out, else the day-to-day effects summed and capped at 3.
  static int (*hitting_injury_effect)(const PLAYER* player);
};

// Installs can_substitute as the pinch decisions' substitute check. Called
// by install_play_resolution; calling it again is harmless.
void install_lineup_changes();
