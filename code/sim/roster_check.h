// The pre-game roster check: whether a team's roster is legal for a game,
// with the repairs the computer may make (roster moves, temporary and ghost
// players) and a result code and message for what stays illegal.
//
// The roster operations it uses belong to the roster-management code; they
// come through ROSTER_CHECK_SERVICES, each with a plain default that does
// what can be done from the stored records (or nothing).
#pragma once

#include "ruft_string.h"
#include "ruft_types.h"

class GAME;
class LEAGUE;
class PLAYER;
class PTRARRAY;
class SCHEDULED_GAME;
class TEAM;

// Result codes of the check.
enum ROSTER_CHECK_CODE : uint8 {
  ROSTER_LEGAL = 0,
  ROSTER_TOO_FEW = 1,
  ROSTER_RESERVE_TOO_MANY = 2,
  ROSTER_INVITEE_ACTIVE = 3,
  ROSTER_ACTIVE_TOO_MANY = 4,
  ROSTER_FOREIGN_TOO_MANY = 5,
  ROSTER_NO_PITCHER = 6
};

// No active-roster limit.
constexpr int ROSTER_NO_LIMIT = 10000;

// Checks (and unless no_repair, repairs) the team's roster for the game.
// game may be null (the day's check of the world); scheduled and
// game_league may be null (a regular-season game in the team's league).
// True when the team may play; false with out_code and, for codes 2-6 and
// the short active roster, message.
bool check_roster_before_game(TEAM* team, GAME* game, SCHEDULED_GAME* scheduled, LEAGUE* game_league,
                              bool no_repair, bool computer_handles_roster, uint8* out_code,
                              RUFT_STRING* message);

// The game set-up's form: checks side 0 or 1 of the game with repairs when
// the computer handles the side's roster; the message goes to the game log.
bool check_game_side_roster(GAME* game, int team);

struct ROSTER_CHECK_SERVICES {
  // TEAM::rebuild_game_roster: fills list with the players available for
  // the game. Default: the active-roster list's players, found through the
  // database, not deleted.
  static void (*rebuild_game_roster)(TEAM* team, PTRARRAY* list);
  // TEAM::collect_reserve_players: roster-list players neither on the
  // active roster nor on the injured list. Default: from those lists.
  static void (*collect_reserve_players)(TEAM* team, PTRARRAY* list);
  // TEAM::computer_handles(team, duty). Default: not a human team.
  static bool (*computer_handles)(const TEAM* team, int duty);
  // TEAM::has_affiliations. Default: false.
  static bool (*has_affiliations)(const TEAM* team);
  // The roster moves. Each default does nothing and returns false.
  static void (*update_roster)(TEAM* team, int a, int b, int c);
  static bool (*auto_fix_roster)(TEAM* team, bool flag);
  static void (*rebalance_roster)(TEAM* team);
  static void (*call_up_players)(TEAM* parent, bool flag);
  static void (*build_postseason_roster)(TEAM* team, bool flag);
  static void (*resolve_designated_players)(TEAM* team, bool flag);
  static void (*release_ineligible_players)(TEAM* team);
  // TEAM::add_ghost_players (fills the roster up). Default: nothing.
  static void (*add_ghost_players)(TEAM* team, bool a, bool b);
  // The league's all-star or prospects-game rosters. Default: nothing.
  static void (*choose_allstar_rosters)(LEAGUE* league);
  static void (*choose_prospect_rosters)(LEAGUE* league);
  // LEAGUE::foreign_players_ok (league, team id, active). Default: the
  // counts of the active-roster list against the league's limits.
  static bool (*foreign_players_ok)(LEAGUE* league, TEAM* team, bool active);
  // The player counts as foreign for the league. Default: false.
  static bool (*is_foreign)(const PLAYER* player, const LEAGUE* league, const TEAM* team);
  // PLAYER::is_available_at_position (any position). Default: not deleted,
  // not suspended, no injury beyond day-to-day.
  static bool (*is_available)(const PLAYER* player, bool respect_rest);
  // The database's automatic-move flag: sets it, returns the old value.
  // Default: nothing, false.
  static bool (*set_automatic_moves)(bool on);
  // The player's full name. Default: the stored name.
  static RUFT_STRING (*full_name)(const PLAYER* player);
  // Message translation. Default: translate() of the loaded language.
  static RUFT_STRING (*translate)(const char* text);
};
