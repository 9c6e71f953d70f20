// Operations the consistency pass (DATABASE::check_teams) needs of the
// roster, staff, player-development, standings and playoff code. Those
// subsystems install their routines here; each null entry has a plain
// default in consistency.cpp that makes the least record change (skip the
// step, clear the id, or take the person off the team) so that the pass
// keeps every link valid on its own.
#pragma once

#include <vector>

#include "ruft_types.h"

class ASSOCIATION;
class COACH;
class DATABASE;
class LEAGUE;
class PLAYER;
class PLAYOFFS_STRUCT;
class TEAM;

struct CONSISTENCY_SERVICES {
  // The "ped_enabled" start-up flag of the application configuration.
  bool ped_enabled = false;

  // ---- Teams
  // Clears repeated affiliate ids and orders the affiliates (default: the
  // repeats are cleared, the order stays).
  void (*sort_affiliates)(TEAM* team, DATABASE* db) = nullptr;
  // Budgets from the league's baselines (default: unchanged).
  void (*init_scouting_budget)(TEAM* team) = nullptr;
  void (*init_development_budget)(TEAM* team) = nullptr;
  void (*init_draft_budget)(TEAM* team) = nullptr;
  void (*init_international_budget)(TEAM* team) = nullptr;
  // Brings the four scouting shares to a sum of 100 (default: proportional
  // scaling, 25 each when all are 0).
  void (*normalise_scouting_allocation)(TEAM* team) = nullptr;
  // Fires a staff member (default: his slots on the team are cleared and he
  // leaves the team).
  void (*fire_personnel)(TEAM* team, COACH* coach, bool notify) = nullptr;
  // Releases a player (default: the team drops every reference to him and he
  // leaves the team).
  void (*release_player)(TEAM* team, PLAYER* player, bool notify, bool waivers) = nullptr;
  // Clears a player id from the team's lists, lineups, depth charts and
  // rotation (default: all of them, in consistency.cpp).
  void (*remove_player_references)(TEAM* team, int32 player_id, bool rosters, bool lineups,
                                   bool staff) = nullptr;
  // Gives a player without number one (default: the lowest number 1-99 that
  // no other player of the team's roster list wears).
  void (*assign_uniform_number)(TEAM* team, PLAYER* player) = nullptr;
  // Hires a new owner into the owner slot (default: nothing; the slot stays).
  void (*hire_owner)(TEAM* team) = nullptr;
  // Makes the owner's goals for a human team (default: nothing).
  void (*update_owner_goals)(TEAM* team) = nullptr;
  // Takes a player off the playoff roster, lineups and depth charts
  // (default: the lineups, depth charts and playoff-roster list lose him).
  void (*drop_from_playoff_roster)(TEAM* team, PLAYER* player) = nullptr;
  // Whether the team employs the role (default: true for every role code
  // with a staff slot and for the slotless codes 7-11).
  bool (*has_personnel_role)(TEAM* team, int role, bool strict, DATABASE* db) = nullptr;

  // ---- Leagues
  void (*set_default_totals)(LEAGUE* league) = nullptr;               // default: nothing
  void (*calculate_standings)(LEAGUE* league, bool force) = nullptr;  // default: nothing
  void (*calc_average_ratings)(LEAGUE* league, bool force) = nullptr;  // default: nothing
  // The stored rating averages pass the plausibility test, so they are not
  // recomputed (default: not plausible).
  bool (*averages_plausible)(LEAGUE* league) = nullptr;
  void (*recalc_stat_weights)(LEAGUE* league, bool force) = nullptr;  // default: nothing
  void (*make_allstar_game_events)(LEAGUE* league, bool store) = nullptr;  // default: nothing
  void (*schedule_hall_of_fame_events)(LEAGUE* league, bool store_date) = nullptr;  // nothing
  // A tournament's teams return their players (default: nothing).
  void (*disband_rosters)(LEAGUE* league, bool all_teams) = nullptr;
  // Repairs a playoff structure of a league or an association (default:
  // nothing).
  void (*validate_playoffs)(PLAYOFFS_STRUCT* playoffs, LEAGUE* league,
                            ASSOCIATION* association) = nullptr;
  // An association's playoff structure, or null (default: none).
  PLAYOFFS_STRUCT* (*association_playoffs)(ASSOCIATION* association) = nullptr;
  // Either of the association's two exclusion bytes is set (default: no).
  bool (*association_excluded)(ASSOCIATION* association) = nullptr;

  // ---- Persons
  // Yearly salary in the low 32 bits, years in the high 32 bits (default:
  // 0, the salary stays unset).
  int64 (*calc_contract_demand)(COACH* coach, int32 team_id, int job, int a, int b) = nullptr;
  void (*pick_management_style)(COACH* coach, int year) = nullptr;  // default: nothing
  void (*generate_values)(COACH* coach, bool force) = nullptr;      // default: nothing
  void (*update_job_rating)(COACH* coach) = nullptr;                // default: nothing
  // The player's position code by career or recent usage (default: -1,
  // meaning unknown: the step leaves position and role alone).
  int (*get_pitcher_role_from_career)(PLAYER* player) = nullptr;
  int (*get_position_by_usage)(PLAYER* player, int a, int b) = nullptr;
  // Rookie status at the world date (default: true, so nothing moves).
  bool (*is_rookie)(PLAYER* player, int a, int b) = nullptr;
  void (*recalculate_ratings)(PLAYER* player) = nullptr;  // default: nothing
  void (*pick_style_category)(PLAYER* player) = nullptr;  // default: nothing
  // An ethnicity for a nation (default: 0, none drawn).
  int (*get_random_ethnicity)(DATABASE* db, int32 nation_id) = nullptr;
  // The roster-status bytes of a player back from a loan (default: the
  // loaned-out byte is cleared).
  void (*restore_roster_status)(PLAYER* player) = nullptr;

  // ---- Database
  // Parks for teams without one (default: nothing).
  void (*create_missing_parks)(DATABASE* db) = nullptr;
};

extern CONSISTENCY_SERVICES consistency_services;

// Staff operations shared with the load repairs; each goes through the
// services entry when one is installed, else its default above.
void fire_staff_member(TEAM* team, COACH* coach);
bool team_employs_role(TEAM* team, int role, DATABASE* db);
// The team's staff coaches (the owner left out), each once, in slot order.
void list_staff_coaches(DATABASE* db, TEAM* team, std::vector<COACH*>* list);
