// DATABASE::check_teams: the consistency pass that runs after every load and
// before every save. It renumbers parks, teams, coaches and players to their
// slots, keeps teams, leagues and persons in valid relations and clears ids
// that name nothing. Stages that need records not kept by this library yet
// (rosters, depth charts, budgets, owners, playoffs) are left to their
// records' code.
#include <cstring>

#include "coach.h"
#include "contract_offer.h"
#include "database.h"
#include "human_manager.h"
#include "league.h"
#include "park.h"
#include "player.h"
#include "progress_feedback.h"
#include "team.h"
#include "world.h"

namespace {

bool names_team(const DATABASE* db, int32 id) { return db->get_team(id) != nullptr; }

bool names_league(const DATABASE* db, int32 id)
{
  return db->world && db->world->get_league(id) != nullptr;
}

void leave_team(PERSON* person)
{
  person->team_id = 0;
  person->league_id = 0;
  person->organization_id = 0;
}

void follow_range(int32 id, int32* low, int32* high)
{
  if (*low == -1 || id < *low)
    *low = id;
  if (*high == -1 || id > *high)
    *high = id;
}

// Last-team fields: filled from the last team, cleared when they name nothing.
void check_last_team(const DATABASE* db, PERSON* p)
{
  TEAM* last = db->get_team(p->last_team_id);
  if (p->last_league_id == 0 && last)
    p->last_league_id = last->league_id;
  if (p->last_league_id != 0 && !names_league(db, p->last_league_id)) {
    p->last_league_id = 0;
    p->last_team_id = 0;
    p->last_organization_id = 0;
  }
}

}  // namespace

void DATABASE::check_teams()
{
  if (protection_mode == 1)
    database_app_services.developer_tools_enabled = false;

  // Stage 2: park and team ids follow their slots.
  for (int i = 0; i < parks.count; ++i)
    if (auto* park = static_cast<PARK*>(parks.get(i)))
      park->id = i + 1;
  min_team_id = max_team_id = -1;
  for (int i = 0; i < teams.count; ++i) {
    auto* team = static_cast<TEAM*>(teams.get(i));
    if (!team)
      continue;
    team->team_id = i + 1;
    follow_range(team->team_id, &min_team_id, &max_team_id);
  }

  // Stage 3: league range and team levels.
  min_league_id = max_league_id = -1;
  if (world) {
    for (int i = 0; i < world->leagues.count; ++i) {
      auto* league = static_cast<LEAGUE*>(world->leagues.get(i));
      if (!league)
        continue;
      follow_range(league->league_id, &min_league_id, &max_league_id);
      if (league->deleted)
        continue;
      for (int t = 0; t < teams.count; ++t) {
        auto* team = static_cast<TEAM*>(teams.get(t));
        if (team && team->league_id == league->league_id)
          team->level = league->league_level;
      }
    }
  }

  // Stage 4: coach ids follow their slots (and their faces' owner ids).
  for (int i = 0; i < coaches.count; ++i)
    if (auto* coach = static_cast<COACH*>(coaches.get(i)))
      coach->set_id(i + 1);

  // Stage 5: a team without a league is deleted; a deleted team that its
  // live parent still lists as affiliate comes back.
  for (int i = 0; i < teams.count; ++i) {
    auto* team = static_cast<TEAM*>(teams.get(i));
    if (!team)
      continue;
    LEAGUE* league = world ? world->get_league(team->league_id) : nullptr;
    if (team->league_id == 0 || !league) {
      team->deleted = 1;
      continue;
    }
    if (team->deleted && !league->deleted) {
      TEAM* parent = get_team(team->parent_team_id);
      if (parent && !parent->deleted)
        for (int32 id : parent->affiliate_ids)
          if (id == team->team_id) {
            team->deleted = 0;
            break;
          }
    }
  }

  // Stage 6: a human team's manager belongs to its organisation.
  for (int i = 0; i < teams.count; ++i) {
    auto* team = static_cast<TEAM*>(teams.get(i));
    if (!team || !team->human_team)
      continue;
    HUMAN_MANAGER* manager = get_human_manager(team->human_id);
    LEAGUE* league = world ? world->get_league(team->league_id) : nullptr;
    if (manager && manager->team_id == team->team_id &&
        manager->organization_id != team->team_id && !(league && league->is_tournament))
      manager->organization_id = team->parent_team_id ? team->parent_team_id : team->team_id;
  }

  // Stage 7: leagues without teams are deleted; links to deleted leagues go.
  if (world) {
    for (int i = 0; i < world->leagues.count; ++i) {
      auto* league = static_cast<LEAGUE*>(world->leagues.get(i));
      if (!league || league->deleted)
        continue;
      bool has_team = false;
      for (int t = 0; t < teams.count && !has_team; ++t) {
        auto* team = static_cast<TEAM*>(teams.get(t));
        has_team = team && !team->deleted && team->league_id == league->league_id;
      }
      if (!has_team && !database_app_services.developer_tools_enabled)
        league->deleted = 1;
    }
    for (int i = 0; i < world->leagues.count; ++i) {
      auto* league = static_cast<LEAGUE*>(world->leagues.get(i));
      if (!league || league->deleted)
        continue;
      LEAGUE* parent = world->get_league(league->parent_league_id);
      if (parent && parent->deleted)
        league->parent_league_id = 0;
    }
  }
  refresh_screen_throttled();

  // Stage 9: players.
  for (int i = 0; i < players.count; ++i) {
    auto* p = static_cast<PLAYER*>(players.get(i));
    if (!p)
      continue;
    if (p->team_id > 0 && !names_team(this, p->team_id))
      p->team_id = 0;
    if (p->nation_id == 0 && world)
      for (int n = 0; n < world->nations.count; ++n) {
        auto* nation = static_cast<NATION*>(world->nations.get(n));
        if (nation && nation->selectable) {
          p->nation_id = nation->id;
          break;
        }
      }
    check_last_team(this, p);
    if (p->league_id != 0 && !names_league(this, p->league_id))
      leave_team(p);
    TEAM* team = get_team(p->team_id);
    if (p->league_id == 0 && team)
      p->league_id = team->league_id;
    if (p->team_id != 0 && !p->dummy && team && p->organization_id != p->team_id)
      p->organization_id = team->parent_team_id ? team->parent_team_id : p->team_id;
    if (p->team_id != 0 && p->organization_id == 0)
      p->organization_id = p->team_id;
    if (!p->deleted && p->draft_league_id == 0 && p->team_id != 0 &&
        (p->team_id < min_team_id || p->team_id > max_team_id))
      leave_team(p);
    if (!p->deleted && p->best_contract_offer_id != 0 &&
        !get_contract_offer(p->best_contract_offer_id))
      p->best_contract_offer_id = 0;
  }

  // Stage 10: coaches.
  for (int i = 0; i < coaches.count; ++i) {
    auto* c = static_cast<COACH*>(coaches.get(i));
    if (!c)
      continue;
    if (c->team_id != 0) {
      TEAM* team = get_team(c->team_id);
      if (!team || team->deleted || !names_league(this, team->league_id))
        leave_team(c);
    }
    c->person_type = PERSON_TYPE_COACH;
    if (c->team_id != 0) {
      if (c->organization_id == 0)
        c->organization_id = c->team_id;
      TEAM* team = get_team(c->team_id);
      if (c->league_id == 0 && team)
        c->league_id = team->league_id;
    }
    check_last_team(this, c);
    if (c->league_id != 0 && !names_league(this, c->league_id))
      leave_team(c);
  }

  // Stage 11: human managers.
  for (int i = 0; i < human_managers.count; ++i) {
    auto* m = static_cast<HUMAN_MANAGER*>(human_managers.get(i));
    if (!m)
      continue;
    m->person_type = PERSON_TYPE_HUMAN_MANAGER;
    if (m->team_id != 0 && !names_team(this, m->team_id))
      leave_team(m);
    check_last_team(this, m);
  }
  assign_background_file_names();
}

void DATABASE::assign_background_file_names()
{
  // Background pictures belong to the pictures code; teams keep none here.
}
