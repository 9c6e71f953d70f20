// Repairs and links made while a game is read: invalid ids are reported and
// cleared, teams get usable colours and ordered affiliates, persons are put
// back into consistent team relations, players are ordered by id with
// placeholders, offers are filtered, faces attached, and a game without a
// manager gets a default one.
#pragma once

class CONTRACT_OFFER;
class COACH;
class DATABASE;
class HUMAN_MANAGER;
class PERSON_FACE;
class TEAM;

// Teams: while teams.dat is read (the placeholder logo name is rebuilt,
// colours made usable), and after it.
void repair_team_after_read(TEAM* team);
void repair_teams_after_load(DATABASE* db);
// Coaches: while coaches.dat is read (after the coach was appended), and after it.
void repair_coach_after_read(DATABASE* db, COACH* coach);
void repair_coaches_after_load(DATABASE* db);
// Players after players.dat and retired.dat: order by id, placeholders,
// id checks, status lists, deletion of invalid players.
void repair_players_after_load(DATABASE* db);
// Managers: while human_managers.dat is read (position counted from 1) and after it.
void repair_manager_after_read(DATABASE* db, HUMAN_MANAGER* manager, int position);
void choose_current_manager_after_load(DATABASE* db);
// A default manager for a game without one; registered and made current.
void create_default_manager(DATABASE* db);
// Offers while offers.dat is read: void or attached to the player.
void filter_contract_offer(DATABASE* db, CONTRACT_OFFER* offer);
// Takes the face (attached or destroyed).
void attach_face(DATABASE* db, PERSON_FACE* face);

// The profile of a new default manager (edited by the add-manager dialog).
struct DEFAULT_MANAGER_PROFILE {
  const char* first_name = "John";
  const char* last_name = "Doe";
  int nation_id = 0;
  int birth_day = 1, birth_month = 1, birth_year = 1970;
};
extern DEFAULT_MANAGER_PROFILE default_manager_profile;
