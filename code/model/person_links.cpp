// Team links of persons and the roles of human managers.
#include "database.h"
#include "human_manager.h"
#include "person.h"
#include "random_numbers.h"
#include "team.h"

int PERSON::leave_team(bool loan_only)
{
  if (loan_only) {
    const int former = loan_league_id;
    loan_league_id = 0;
    loan_team_id = 0;
    return former;
  }
  const int former = league_id;
  // Leaving twice must not wipe the team he left first.
  if (team_id != 0 || organization_id != 0 || league_id != 0) {
    last_team_id = team_id;
    last_organization_id = organization_id;
    last_league_id = league_id;
  }
  team_id = 0;
  organization_id = 0;
  league_id = 0;
  free_agent = true;
  return former;
}

void PERSON::set_team(int32 new_team_id, int32 new_organization_id, int32 new_league_id, bool loan)
{
  if (loan) {
    loan_team_id = new_team_id;
    loan_league_id = new_league_id;
    return;
  }
  if (team_id != 0 && team_id != new_team_id) {
    last_team_id = team_id;
    last_organization_id = organization_id;
    last_league_id = league_id;
  }
  team_id = new_team_id;
  league_id = new_league_id;
  organization_id = new_organization_id ? new_organization_id : new_team_id;
  free_agent = false;
}

namespace {

bool runs_affiliate(const HUMAN_MANAGER* manager, DATABASE* db)
{
  if (!db)
    db = current_database;
  const TEAM* team = db ? db->get_team(manager->team_id) : nullptr;
  return team && team->parent_team_id != 0;
}

}  // namespace

bool HUMAN_MANAGER::has_field_manager_role(DATABASE* db) const
{
  return role == 0 || role == 2 || runs_affiliate(this, db);
}

bool HUMAN_MANAGER::is_manager_mode(DATABASE* db) const
{
  if (runs_affiliate(this, db))
    return false;
  return role == 1 || role == 2;
}

void HUMAN_MANAGER::make_identifier()
{
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  const int length = random_int_in_range(21, 30);
  char text[31] = {};
  for (int i = 0; i < length; ++i)
    text[i] = kAlphabet[random_int_in_range(0, static_cast<int>(sizeof(kAlphabet)) - 2)];
  identifier.set(text);
}
