// DATABASE::check_teams: the consistency pass that runs after every load and
// before every save. It renumbers parks, teams and coaches to their slots,
// repairs the links between teams, leagues, players, coaches, human managers
// and the world, fills defaults older games lack, and fires, releases or
// deletes what can no longer be attached. Whatever cannot be repaired is set
// to 0 or detached; nothing is reported. Operations of subsystems that live
// elsewhere go through consistency_services (consistency.h).
#include "consistency.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "coach.h"
#include "contract_offer.h"
#include "database.h"
#include "file_helpers.h"
#include "human_manager.h"
#include "league.h"
#include "league_event.h"
#include "nation.h"
#include "park.h"
#include "performance_timer.h"
#include "player.h"
#include "playoffs.h"
#include "progress_feedback.h"
#include "scheduled_game.h"
#include "team.h"
#include "world.h"

CONSISTENCY_SERVICES consistency_services;

namespace {

constexpr int kRosterSize = 200;
// Staff codes with a slot on the team, the owner (13) included.
constexpr int kStaffCodes[] = {1, 2, 3, 4, 5, 6, 12, 13, 14, 15};
constexpr int kOwnerCode = 13;

CONSISTENCY_SERVICES& services() { return consistency_services; }

void refresh_every(int index, int step)
{
  if (index % step == 0)
    refresh_screen_throttled();
}

void follow_range(int32 id, int32* low, int32* high)
{
  if (*low == -1 || id < *low)
    *low = id;
  if (*high == -1 || id > *high)
    *high = id;
}

bool is_tournament(const WORLD* world, int32 league_id)
{
  return world && world->find_tournament(league_id) != nullptr;
}

int32* staff_slot(TEAM* team, int code)
{
  const int slot = TEAM::personnel_slot_for_job(code);
  return slot >= 0 ? &team->personnel_ids[slot] : nullptr;
}

// The job whose staff slot holds the coach's id; 0 when none does.
int personnel_job(TEAM* team, int32 coach_id)
{
  for (int code : kStaffCodes)
    if (int32* slot = staff_slot(team, code); slot && *slot == coach_id && coach_id > 0)
      return code;
  return 0;
}

// The team's staff coaches, the owner left out; every coach once.
void get_staff_coaches(DATABASE* db, TEAM* team, std::vector<COACH*>* list)
{
  list->clear();
  for (int code : kStaffCodes) {
    if (code == kOwnerCode)
      continue;
    COACH* coach = db->get_coach(*staff_slot(team, code));
    if (coach && std::find(list->begin(), list->end(), coach) == list->end())
      list->push_back(coach);
  }
}

bool list_holds(const int32* list, int32 id)
{
  for (int k = 0; k < kRosterSize; ++k)
    if (list[k] == id)
      return true;
  return false;
}

// The first empty entry takes the id; false when the list is full.
bool add_to_list(int32* list, int32 id)
{
  for (int k = 0; k < kRosterSize; ++k)
    if (list[k] == 0) {
      list[k] = id;
      return true;
    }
  return false;
}

void clear_in_list(int32* list, int count, int32 id)
{
  for (int k = 0; k < count; ++k)
    if (list[k] == id)
      list[k] = 0;
}

void clear_in_lineup(LINEUP* lineup, int32 id)
{
  for (LINEUP_SPOT& spot : lineup->spots)
    if (spot.player_id == id)
      spot.player_id = 0;
}

void clear_in_depth_charts(TEAM* team, int32 id)
{
  for (auto& set : team->depth_charts)
    for (DEPTH_CHART_ENTRY& row : set) {
      if (row.starter_id == id)
        row.starter_id = 0;
      for (DEPTH_CHART_SLOT& slot : row.slots)
        if (slot.player_id == id)
          slot.player_id = 0;
    }
}

void clear_in_lineups(TEAM* team, int32 id)
{
  for (LINEUP& lineup : team->lineups)
    clear_in_lineup(&lineup, id);
  for (auto& entry : team->daily_lineups) {
    clear_in_lineup(&entry.second.lineup_a, id);
    clear_in_lineup(&entry.second.lineup_b, id);
    if (entry.second.starting_pitcher_id == id)
      entry.second.starting_pitcher_id = 0;
  }
}

void remove_player_references(TEAM* team, int32 id)
{
  if (services().remove_player_references) {
    services().remove_player_references(team, id, true, true, true);
    return;
  }
  for (int32* list : {team->roster, team->active_roster, team->secondary_roster,
                      team->injured_list, team->playoff_roster, team->international_complex})
    clear_in_list(list, kRosterSize, id);
  clear_in_lineups(team, id);
  clear_in_depth_charts(team, id);
  clear_in_list(team->rotation, 6, id);
}

void release_player(TEAM* team, PLAYER* player)
{
  if (services().release_player) {
    services().release_player(team, player, false, false);
    return;
  }
  remove_player_references(team, player->id);
  if (player->team_id == team->team_id)
    player->leave_team(false);
}

void fire_personnel(TEAM* team, COACH* coach)
{
  if (services().fire_personnel) {
    services().fire_personnel(team, coach, false);
    return;
  }
  for (int32& slot : team->personnel_ids)
    if (slot == coach->id)
      slot = 0;
  if (coach->team_id == team->team_id)
    coach->leave_team(false);
}

bool has_personnel_role(TEAM* team, int role, DATABASE* db)
{
  if (services().has_personnel_role)
    return services().has_personnel_role(team, role, false, db);
  return TEAM::personnel_slot_for_job(role) >= 0 || (role >= 7 && role <= 11);
}

void sort_affiliates(TEAM* team, DATABASE* db)
{
  if (services().sort_affiliates) {
    services().sort_affiliates(team, db);
    return;
  }
  for (int i = 0; i < 40; ++i)
    for (int j = i + 1; j < 40; ++j)
      if (team->affiliate_ids[i] != 0 && team->affiliate_ids[j] == team->affiliate_ids[i])
        team->affiliate_ids[j] = 0;
}

void normalise_scouting_allocation(TEAM* team)
{
  if (services().normalise_scouting_allocation) {
    services().normalise_scouting_allocation(team);
    return;
  }
  TEAM_FINANCES& f = team->finances;
  uint8* shares[4] = {&f.amateur_scouting_share, &f.major_league_scouting_share,
                      &f.minor_league_scouting_share, &f.international_scouting_share};
  int sum = 0;
  for (uint8* share : shares)
    sum += *share;
  if (sum == 100)
    return;
  if (sum == 0) {
    for (uint8* share : shares)
      *share = 25;
    return;
  }
  int given = 0;
  for (uint8* share : shares) {
    *share = static_cast<uint8>(*share * 100 / sum);
    given += *share;
  }
  // Rounding leftovers go to the first share.
  *shares[0] = static_cast<uint8>(*shares[0] + (100 - given));
}

void assign_uniform_number(TEAM* team, PLAYER* player, DATABASE* db)
{
  if (services().assign_uniform_number) {
    services().assign_uniform_number(team, player);
    return;
  }
  bool used[100] = {};
  for (int32 id : team->roster) {
    PLAYER* other = id > 0 && id != player->id ? db->get_player_by_id(id) : nullptr;
    if (other && other->uniform_number < 100)
      used[other->uniform_number] = true;
  }
  for (int number = 1; number < 100; ++number)
    if (!used[number]) {
      player->uniform_number = static_cast<uint8>(number);
      return;
    }
}

void drop_from_playoff_roster(TEAM* team, PLAYER* player)
{
  if (services().drop_from_playoff_roster) {
    services().drop_from_playoff_roster(team, player);
    return;
  }
  clear_in_list(team->playoff_roster, kRosterSize, player->id);
  clear_in_lineups(team, player->id);
  clear_in_depth_charts(team, player->id);
}

// The id is on the organisation's roster list (the team's, or an affiliate's
// when the team has affiliates).
bool is_in_organisation(DATABASE* db, TEAM* organisation, int32 id)
{
  if (list_holds(organisation->roster, id))
    return true;
  for (int32 affiliate_id : organisation->affiliate_ids)
    if (TEAM* affiliate = affiliate_id > 0 ? db->get_team(affiliate_id) : nullptr)
      if (list_holds(affiliate->roster, id))
        return true;
  return false;
}

// Per-game lineups of games that no longer exist, or that hold nothing
// usable, are dropped.
void purge_game_map(TEAM* team, const WORLD* world)
{
  for (auto it = team->daily_lineups.begin(); it != team->daily_lineups.end();) {
    const int32 game_id = it->first;
    auto* game = world && game_id > 0 && game_id <= world->scheduled_games.count
                     ? static_cast<SCHEDULED_GAME*>(world->scheduled_games.get(game_id - 1))
                     : nullptr;
    if (!game || game->deleted || !it->second.validate())
      it = team->daily_lineups.erase(it);
    else
      ++it;
  }
}

bool names_scheduled_game(const WORLD* world, int32 game_id)
{
  return world && game_id > 0 && game_id <= world->scheduled_games.count &&
         world->scheduled_games.get(game_id - 1) != nullptr;
}

// "name_nickname" with ". " made "_", then a valid lower-case file name.
RUFT_STRING team_background_base(const TEAM* team)
{
  const std::string joined = std::string(team->name.c_str()) + "_" + team->nickname.c_str();
  std::string text;
  for (size_t k = 0; k < joined.size(); ++k) {
    if (joined[k] == '.' && k + 1 < joined.size() && joined[k + 1] == ' ') {
      text.push_back('_');
      ++k;
    } else {
      text.push_back(joined[k]);
    }
  }
  RUFT_STRING base(text.c_str());
  if (!base.is_empty())
    make_valid_file_name(&base, true, true);
  return base;
}

// The first of base + ".oi", ".png", ".jpg" that the folder holds; empty
// when none does.
RUFT_STRING find_background(FOLDER* folder, const RUFT_STRING& base)
{
  if (folder)
    for (const char* extension : {".oi", ".png", ".jpg"}) {
      RUFT_STRING name(base.c_str());
      name += extension;
      if (folder->file_exists(name.c_str()))
        return name;
    }
  return RUFT_STRING();
}

bool names_background(FOLDER* folder, const RUFT_STRING& name)
{
  return !name.is_empty() && folder->file_exists(name.c_str());
}

void mark_events_handled(WORLD* world, int16 type, int32 league_id)
{
  for (int i = 0; i < world->league_events.count; ++i) {
    auto* event = static_cast<LEAGUE_EVENT*>(world->league_events.get(i));
    if (event && !event->deleted && event->type == type && event->league_id == league_id)
      event->event_over = 1;
  }
}

bool has_event(WORLD* world, int16 type, int32 league_id)
{
  return world->find_league_event(type, league_id, false) != nullptr;
}

// An all-star pair stays only when both ids name live all-star teams of the
// league.
void check_allstar_pair(DATABASE* db, int32 league_id, int32* first, int32* second)
{
  auto valid = [&](int32 id) {
    TEAM* team = db->get_team(id);
    return team && !team->deleted && team->allstar_team && team->league_id == league_id;
  };
  if (!valid(*first) || !valid(*second))
    *first = *second = 0;
}

class CHECK_TEAMS_PASS {
 public:
  explicit CHECK_TEAMS_PASS(DATABASE* database)
      : db(database),
        world(database->world),
        setup(database == setup_database),
        card_mode_game(DATABASE::protection_mode == 2)
  {
  }

  void run();

 private:
  void ids_of_parks_and_teams();
  void first_league_loop();
  void ids_of_coaches();
  void first_team_loop();
  void team_staff(TEAM* team, LEAGUE* league);
  void players_listed_twice(int slot, TEAM* team);
  void second_team_loop();
  void team_owner(TEAM* team);
  void team_rosters(TEAM* team, LEAGUE* league);
  void second_league_loop();
  void second_league_step(LEAGUE* league);
  void associations();
  void players();
  void player(PLAYER* p);
  void coaches();
  void coach(COACH* c);
  void end_of_pass();

  LEAGUE* league_of(const TEAM* team) const
  {
    return world ? world->get_league(team->league_id) : nullptr;
  }
  TEAM* team_at(int slot) const { return static_cast<TEAM*>(db->teams.get(slot)); }
  PLAYER* player_of(int32 id) const { return id > 0 ? db->get_player_by_id(id) : nullptr; }

  DATABASE* db;
  WORLD* world;
  bool setup;
  bool card_mode_game;
};

void CHECK_TEAMS_PASS::run()
{
  if (world && world->card_mode_world)
    return;
  if (DATABASE::protection_mode == 1)
    database_app_services.developer_tools_enabled = false;
  PERFORMANCE_TIMER timer("check_teams");
  if (world && !world->relative_ratings)
    reference_league_id = 0;
  ids_of_parks_and_teams();
  first_league_loop();
  ids_of_coaches();
  first_team_loop();
  second_team_loop();
  second_league_loop();
  associations();
  players();
  coaches();
  end_of_pass();
}

// Ids of parks and teams follow their slots.
void CHECK_TEAMS_PASS::ids_of_parks_and_teams()
{
  // The ranges describe this pass's lists only.
  db->min_team_id = db->max_team_id = -1;
  db->min_league_id = db->max_league_id = -1;
  for (int i = 0; i < db->parks.count; ++i)
    if (auto* park = static_cast<PARK*>(db->parks.get(i)); park && park->id != i + 1)
      park->id = i + 1;
  for (int i = 0; i < db->teams.count; ++i) {
    TEAM* team = team_at(i);
    if (!team)
      continue;
    if (team->team_id != i + 1)
      team->team_id = i + 1;
    follow_range(team->team_id, &db->min_team_id, &db->max_team_id);
  }
}

// The leagues before the teams are checked.
void CHECK_TEAMS_PASS::first_league_loop()
{
  if (!world)
    return;
  PTRARRAY list;
  for (int i = 0; i < world->leagues.count; ++i) {
    refresh_every(i, 100);
    auto* league = static_cast<LEAGUE*>(world->leagues.get(i));
    if (!league)
      continue;
    follow_range(league->league_id, &db->min_league_id, &db->max_league_id);
    if (card_mode_game) {
      if (league->ml_equivalencies_avg < 1.0)
        league->ml_equivalencies_avg = league->ml_equivalencies_hr = league->ml_equivalencies_eb =
            league->ml_equivalencies_bb = league->ml_equivalencies_k =
                league->ml_equivalencies_hp = 1.0;
      if (league->league_totals_ab == 0 && services().set_default_totals)
        services().set_default_totals(league);
    }
    if (league->rules_financials) {
      // Unsigned steps: each strictly above the one before.
      uint32 previous = static_cast<uint32>(league->rules_minimum_salary);
      if (previous == 0)
        league->rules_minimum_salary = static_cast<int32>(previous = 1);
      for (int s = 0; s < 8; ++s) {
        uint32 value = static_cast<uint32>(league->rules_player_salary[s]);
        const uint32 floor = s == 0 ? previous : previous + 1;
        if (value < floor)
          league->rules_player_salary[s] = static_cast<int32>(value = floor);
        previous = value;
      }
    }
    if (!league->deleted) {
      world->cache_league(league);
      league->get_teams(&list, true, db, -1);
      for (int t = 0; t < list.count; ++t) {
        auto* team = static_cast<TEAM*>(list.get(t));
        if (team->league_id == 0)
          team->league_id = league->league_id;
        team->level = league->league_level;
      }
    }
    if (league->season_year > 2022 && league->parent_league_id != 0 && !league->deleted) {
      if (league->gdp_modifier > 5)
        league->gdp_modifier = 0.9;
      if (league->of_assist_modifier > 1.5)
        league->of_assist_modifier = 0.3;
      if (league->ldp_modifier > 5)
        league->ldp_modifier = 0.5;
    }
  }
  list.remove_all();
}

// Ids of coaches follow their slots.
void CHECK_TEAMS_PASS::ids_of_coaches()
{
  for (int i = 0; i < db->coaches.count; ++i)
    if (auto* coach = static_cast<COACH*>(db->coaches.get(i)); coach && coach->id != i + 1)
      coach->set_id(i + 1);
}

// Each team: its league, sub-league, background, staff and rosters.
void CHECK_TEAMS_PASS::first_team_loop()
{
  FOLDER* backgrounds = current_database ? current_database->get_folder(DBF_BACKGROUNDS) : nullptr;
  for (int i = 0; i < db->teams.count; ++i) {
    refresh_every(i, 100);
    TEAM* team = team_at(i);
    if (!team)
      continue;
    LEAGUE* league = league_of(team);
    const bool tournament = is_tournament(world, team->league_id);
    if (league && league->sub_league_count() == 1 && team->sub_league_id > 0)
      team->sub_league_id = 0;

    if (team->league_id == 0 || !league)
      team->deleted = true;
    if (team->deleted && team->league_id != 0 && league && !league->deleted) {
      TEAM* parent = db->get_team(team->parent_team_id);
      if (parent && !parent->deleted &&
          std::find(std::begin(parent->affiliate_ids), std::end(parent->affiliate_ids),
                    team->team_id) != std::end(parent->affiliate_ids))
        team->deleted = false;
    }

    if (!team->deleted && !card_mode_game) {
      if (current_database && team->background_picture.is_empty()) {
        RUFT_STRING base = team_background_base(team);
        team->background_picture = find_background(backgrounds, base);
      }
      if (!setup)
        sort_affiliates(team, db);
    }
    if (team->finances.market > 20)
      team->finances.market = 20;
    if (league && league->rules_financials) {
      TEAM_FINANCES& f = team->finances;
      if (f.scouting_budget < 1 && league->scouting_baseline != 0 &&
          services().init_scouting_budget)
        services().init_scouting_budget(team);
      if (f.development_budget < 1 && league->player_dev_baseline != 0 &&
          services().init_development_budget)
        services().init_development_budget(team);
      if (f.draft_budget < 1 && league->rules_amateur_draft && league->draft_budgets &&
          services().init_draft_budget)
        services().init_draft_budget(team);
      if (f.intl_fa_budget < 1 && league->intl_amateur_fa && services().init_international_budget)
        services().init_international_budget(team);
    }
    if (world && world->use_scouts)
      normalise_scouting_allocation(team);
    if (!league && team->allstar_team)
      team->deleted = true;
    if (!team->allstar_team && !card_mode_game && !tournament && !setup)
      team_staff(team, league);
    if (!team->deleted && !team->allstar_team && !tournament)
      for (auto& set : team->depth_charts)
        for (int row = 11; row <= 12; ++row)
          for (DEPTH_CHART_SLOT& slot : set[row].slots) {
            PLAYER* p = player_of(slot.player_id);
            if (!p || p->team_id != team->team_id)
              slot.player_id = 0;
          }
    if (!card_mode_game && league && !league->intl_amateur_fa && !league->international_complex &&
        !setup)
      for (int k = 0; k < kRosterSize; ++k)
        if (PLAYER* p = player_of(team->international_complex[k]))
          release_player(team, p);
    for (int32& id : team->rotation) {
      PLAYER* p = player_of(id);
      if (!p || p->deleted)
        id = 0;
    }
    purge_game_map(team, world);
    for (auto& set : team->depth_charts)
      for (int row = 0; row <= 8; ++row) {
        DEPTH_CHART_ENTRY& entry = set[row];
        PLAYER* starter = player_of(entry.starter_id);
        if (!starter || starter->deleted)
          entry.starter_id = 0;
        for (DEPTH_CHART_SLOT& slot : entry.slots) {
          PLAYER* p = player_of(slot.player_id);
          if (!p || p->deleted)
            slot.player_id = 0;
        }
      }
    if (!team->deleted && !team->allstar_team && !database_app_services.card_mode_game_open &&
        !tournament && !setup)
      players_listed_twice(i, team);
  }
}

// A team's staff jobs hold coaches that work for it.
void CHECK_TEAMS_PASS::team_staff(TEAM* team, LEAGUE* league)
{
  for (int code : kStaffCodes) {
    int32* slot = staff_slot(team, code);
    if (*slot < 0)
      *slot = 0;
    COACH* coach = db->get_coach(*slot);
    if (*slot != 0 && (!coach || coach->team_id != team->team_id || coach->occupation != code))
      *slot = 0;
  }
  std::vector<COACH*> staff;
  get_staff_coaches(db, team, &staff);
  for (COACH* coach : staff) {
    if (!coach->deleted && coach->last_name_id != 0 && league && !team->deleted) {
      coach->team_id = team->team_id;
      coach->league_id = team->league_id;
      coach->organization_id = team->parent_team_id ? team->parent_team_id : team->team_id;
      if (league->rules_financials && league->rules_average_coach_salary != 0 && world &&
          world->use_coaches && coach->contract_salary == 0 && services().calc_contract_demand) {
        const int64 demand = services().calc_contract_demand(coach, team->team_id,
                                                             coach->occupation, 0, 0);
        coach->contract_salary = static_cast<int32>(demand & 0xFFFFFFFF);
        coach->contract_years = static_cast<int32>(demand >> 32);
      }
      continue;
    }
    fire_personnel(team, coach);
    coach->leave_team(false);
    coach->retired = true;
    coach->set_deleted(true);
  }
}

// A player listed twice on one roster keeps one slot.
void CHECK_TEAMS_PASS::players_listed_twice(int slot, TEAM* team)
{
  for (int k = 0; k < kRosterSize; ++k) {
    const int32 id = team->roster[k];
    PLAYER* p = player_of(id);
    if (!p)
      continue;
    if (p->retired) {
      remove_player_references(team, id);
      release_player(team, p);
      continue;
    }
    if (p->uniform_number == 255)
      assign_uniform_number(team, p, db);
    for (int later = slot + 1; later < db->teams.count; ++later) {
      TEAM* other = team_at(later);
      if (!other || other->allstar_team || other->deleted || is_tournament(world, other->league_id))
        continue;
      if (!list_holds(other->roster, id) && !list_holds(other->active_roster, id))
        continue;
      TEAM* keeper = nullptr;
      if (other->human_team)
        keeper = other;
      else if (team->human_team)
        keeper = team;
      else if (p->team_id == other->team_id)
        keeper = other;
      else if (p->team_id == team->team_id)
        keeper = team;
      if (!keeper)
        continue;
      remove_player_references(keeper == team ? other : team, id);
      p->set_team(keeper->team_id, keeper->parent_team_id, keeper->league_id, false);
      if (keeper != team)
        break;  // this team no longer lists him
    }
  }
}

// Each team again: owner, manager and rosters against its league.
void CHECK_TEAMS_PASS::second_team_loop()
{
  for (int i = 0; i < db->teams.count; ++i) {
    refresh_every(i, 100);
    TEAM* team = team_at(i);
    if (!team)
      continue;
    LEAGUE* league = league_of(team);
    const bool tournament = is_tournament(world, team->league_id);
    if (league && team->first_year == 0)
      team->first_year = static_cast<int16>(league->season_year);
    if (!setup)
      team_owner(team);

    HUMAN_MANAGER* manager = team->human_team ? db->get_human_manager(team->human_id) : nullptr;
    if (manager) {
      if (manager->has_field_manager_role(db) && team->manager > 0 && !setup)
        if (COACH* coach = db->get_coach(team->manager))
          fire_personnel(team, coach);
      if (world && world->online)
        manager->offline_only_flag = 0;
      if (manager->team_id == team->team_id && manager->organization_id != team->team_id &&
          !tournament)
        manager->organization_id = team->parent_team_id ? team->parent_team_id : team->team_id;
    }

    // Owner goals; owners are those of the open game.
    COACH* owner = current_database ? current_database->get_coach(team->owner) : nullptr;
    if (world && !world->use_owner_goals) {
      if (owner && !owner->owner_goals.empty())
        owner->clear_owner_goals();
    } else if (world && manager && manager->is_manager_mode(db)) {
      if ((!owner || owner->owner_goals.empty()) && services().update_owner_goals)
        services().update_owner_goals(team);
    }

    if (card_mode_game)
      continue;
    if (!team->deleted && !team->allstar_team && league && !setup && league->postseason_roster &&
        league->playoff_roster_sizes[0] != 0 && league->playoff_roster_sizes[1] != 0 &&
        league->parent_league_id == 0 && league->league_state == LEAGUE_STATE_PLAYOFFS) {
      bool in_playoffs = league->playoffs.has_team(team->team_id);
      if (!in_playoffs && world && league->association_id > 0 &&
          league->association_id <= world->associations.count &&
          services().association_playoffs) {
        auto* association = static_cast<ASSOCIATION*>(
            world->associations.get(league->association_id - 1));
        PLAYOFFS_STRUCT* playoffs = association ? services().association_playoffs(association)
                                                : nullptr;
        in_playoffs = playoffs && playoffs->has_team(team->team_id);
      }
      if (in_playoffs)
        for (int32 id : team->active_roster)
          if (id > 0 && !list_holds(team->playoff_roster, id))
            if (PLAYER* p = player_of(id))
              drop_from_playoff_roster(team, p);
    }
    if (!team->allstar_team && !setup) {
      TEAM* organisation = team->parent_team_id ? db->get_team(team->parent_team_id) : team;
      if (organisation)
        for (int32 id : team->injured_list)
          if (id > 0 && !is_in_organisation(db, organisation, id))
            add_to_list(team->roster, id);
    }
    if (!team->allstar_team && !tournament && !setup)
      team_rosters(team, league);
  }
}

// A team that needs an owner gets one.
void CHECK_TEAMS_PASS::team_owner(TEAM* team)
{
  const bool wants_owner = !team->deleted && team->parent_team_id == 0 && !team->allstar_team &&
                           team->level != 10 && team->level != 11 &&
                           !is_tournament(world, team->league_id);
  if (team->owner == 0 && wants_owner) {
    if (services().hire_owner)
      services().hire_owner(team);
    return;
  }
  COACH* owner = db->get_coach(team->owner);
  if (!owner)
    return;
  if (owner->deleted || owner->last_name_id == 0) {
    if (services().hire_owner)
      services().hire_owner(team);
    return;
  }
  owner->position = 9;
  owner->occupation = kOwnerCode;
  static const uint8 kDefaults[4] = {5, 3, 3, 2};
  for (int a = 0; a < 4; ++a)
    if (owner->owner_attitudes[a] == 0)
      owner->owner_attitudes[a] = kDefaults[a];
  if (owner->team_id != team->team_id)
    owner->team_id = team->team_id;
}

// A team's rosters against its league's limits.
void CHECK_TEAMS_PASS::team_rosters(TEAM* team, LEAGUE* league)
{
  for (int k = 0; k < kRosterSize; ++k) {
    if (team->roster[k] < 1) {
      team->roster[k] = 0;
    } else {
      const int32 id = team->roster[k];
      clear_in_list(team->roster + k + 1, kRosterSize - k - 1, id);
      PLAYER* p = player_of(id);
      if (p && (p->deleted || p->team_id == 0)) {
        remove_player_references(team, id);
        p->leave_team(false);
      } else if (!p || p->team_id != team->team_id) {
        remove_player_references(team, id);
      }
      if (p && league && league->feeding_league_id == 0 && league->league_level != 10 &&
          league->league_level != 11)
        p->hsc_status = 0;
    }
    if (team->active_roster[k] < 1)
      team->active_roster[k] = 0;
    else
      clear_in_list(team->active_roster + k + 1, kRosterSize - k - 1, team->active_roster[k]);
    int32& complex = team->international_complex[k];
    if (complex < 1) {
      complex = 0;
    } else if (PLAYER* p = player_of(complex); p && p->team_id > 0 && p->team_id != team->team_id) {
      complex = 0;
    }
  }
}

// The leagues after the teams are checked.
void CHECK_TEAMS_PASS::second_league_loop()
{
  if (!world)
    return;
  for (int i = 0; i < world->leagues.count; ++i) {
    refresh_every(i, 100);
    if (auto* league = static_cast<LEAGUE*>(world->leagues.get(i)))
      second_league_step(league);
  }
}

void CHECK_TEAMS_PASS::second_league_step(LEAGUE* league)
{
  const bool exhibition = world->is_historical_exhibition();
  if (league->rules_average_attendance > 9999999 ||
      (league->rules_average_attendance >= 1 && league->rules_average_attendance <= 249))
    league->rules_average_attendance = 250;
  if (league->count_teams(-1) == 0 && !database_app_services.developer_tools_enabled)
    league->deleted = 1;

  if (league->deleted) {
    league->feeding_league_id = 0;
  } else {
    if (!services().ped_enabled && world->drug_suspensions &&
        (league->is_real_league(1, db) || league->is_real_league(7, db)))
      world->drug_suspensions = 0;
    if (services().calculate_standings)
      services().calculate_standings(league, false);
    if (services().calc_average_ratings &&
        !(services().averages_plausible && services().averages_plausible(league)))
      services().calc_average_ratings(league, true);
    if (services().recalc_stat_weights)
      services().recalc_stat_weights(league, true);
    league->clamp_total_modifiers();
  }

  if (league->deleted) {
    // A deleted league's all-star events are made anew.
    if (league->allstar_game && !setup && !exhibition && league->league_state == 2 &&
        world->is_event_upcoming(LE_ALLSTAR_GAME, league->league_id, 0) &&
        !world->find_league_event(LE_ALLSTAR_VOTING, league->league_id, false) &&
        services().make_allstar_game_events)
      services().make_allstar_game_events(league, false);
  } else if (!setup && !exhibition && league->allstar_game) {
    check_allstar_pair(db, league->league_id, &league->allstar_team_id0,
                       &league->allstar_team_id1);
    if (league->futures_game)
      check_allstar_pair(db, league->league_id, &league->futures_team_ids[0],
                         &league->futures_team_ids[1]);
  }

  if (league->association_id == 0)
    league->amateur_draft.association_id = league->special_draft.association_id =
        league->rule5_draft.association_id = 0;

  if (!league->deleted) {
    LEAGUE* parent = world->get_league(league->parent_league_id);
    if (parent && parent->deleted)
      league->parent_league_id = 0;
    LEAGUE* feeding = world->get_league(league->feeding_league_id);
    if (feeding && feeding->deleted)
      league->feeding_league_id = 0;
    if (!setup) {
      PTRARRAY list;
      for (int s = 0; s < league->sub_league_count(); ++s) {
        league->get_teams(&list, true, current_database, s);
        for (int t = 0; t < list.count; ++t) {
          auto* team = static_cast<TEAM*>(list.get(t));
          team->league_id = league->league_id;
          team->sub_league_id = s;
          team->allstar_team = false;
        }
      }
      list.remove_all();
    }
    if (!league->keep_playoff_structure && services().validate_playoffs)
      services().validate_playoffs(&league->playoffs, league, nullptr);
  }

  if (league->parent_league_id == 0 && !setup) {
    const bool disabled = league->hall_of_fame_disabled && !league->hall_of_fame_override;
    const bool results = has_event(world, LE_HOF_RESULTS, league->league_id);
    const bool begins = has_event(world, LE_HOF_VOTING, league->league_id);
    if (!exhibition && !disabled && league->league_state >= 4 && (!results || !begins)) {
      if (services().schedule_hall_of_fame_events)
        services().schedule_hall_of_fame_events(league, false);
    } else if (disabled && (results || begins)) {
      mark_events_handled(world, LE_HOF_VOTING, league->league_id);
      mark_events_handled(world, LE_HOF_RESULTS, league->league_id);
    }
  }
}

// The associations' playoffs are validated.
void CHECK_TEAMS_PASS::associations()
{
  if (!world || !services().validate_playoffs || !services().association_playoffs)
    return;
  for (int i = 0; i < world->associations.count; ++i) {
    auto* association = static_cast<ASSOCIATION*>(world->associations.get(i));
    if (!association ||
        (services().association_excluded && services().association_excluded(association)))
      continue;
    if (PLAYOFFS_STRUCT* playoffs = services().association_playoffs(association))
      services().validate_playoffs(playoffs, nullptr, association);
  }
}

// Each player's team links and values are kept valid.
void CHECK_TEAMS_PASS::players()
{
  for (int i = 0; i < db->players.count; ++i) {
    refresh_every(i, 5000);
    if (auto* p = static_cast<PLAYER*>(db->players.get(i)))
      player(p);
  }
}

void CHECK_TEAMS_PASS::player(PLAYER* p)
{
  if (p->team_id > 0 && !db->get_team(p->team_id))
    p->team_id = 0;
  if (p->experience > 200)
    p->experience = std::max(p->duv_service_years, p->pro_service_years);

  if (!setup && p->retired && !p->deleted && p->loan_team_id == 0 && !p->card_display &&
      services().get_pitcher_role_from_career) {
    const int c = services().get_pitcher_role_from_career(p);
    if (c >= 0 && c < 2) {
      p->position = 1;
      p->role = 12;
    } else if (c >= 2 && c <= 10) {
      p->position = static_cast<uint8>(c);
      p->role = 0;
    } else if (c >= 11) {
      p->position = 1;
      p->role = static_cast<uint8>(c <= 13 ? c : 12);
    }
  }
  if (p->position == 1 && p->role != 11 && p->role != 12 && p->role != 13)
    p->role = 12;
  if (world && world->use_morale && !p->retired && !p->deleted && !p->card_display &&
      services().recalculate_ratings)
    services().recalculate_ratings(p);
  if (p->facial_type == 0 && current_database && current_database->world &&
      services().get_random_ethnicity)
    p->facial_type = services().get_random_ethnicity(current_database, p->nation_id);
  p->assign_random_numbers(false);
  if (p->style_category == 0 && services().pick_style_category)
    services().pick_style_category(p);
  if (!p->retired && !p->deleted && p->cached_overall_rating <= 1)
    p->reset_values(false);
  if (p->nation_id == 0 && world)
    for (int n = 0; n < world->nations.count; ++n) {
      auto* nation = static_cast<NATION*>(world->nations.get(n));
      if (nation && nation->selectable) {
        p->nation_id = nation->id;
        break;
      }
    }

  // Catchers' and pitchers' running game from the matching pitching line.
  for (int f = 0; f < p->career_fielding.count; ++f) {
    auto* line = static_cast<BASIC_FIELDING_STATS*>(p->career_fielding.get(f));
    if (!line || line->position != 1 || line->sba != 0)
      continue;
    for (int k = 0; k < p->career_pitching.count; ++k) {
      auto* pitching = static_cast<BASIC_PITCHING_STATS*>(p->career_pitching.get(k));
      if (pitching && pitching->year == line->year && pitching->team_id == line->team_id &&
          pitching->league_id == line->league_id && pitching->level_id == line->level_id &&
          pitching->split_id == 1) {
        line->rto = pitching->cs;
        line->sba = static_cast<int16>(pitching->sb + pitching->cs);
        break;
      }
    }
  }

  // Last team and league.
  if (p->last_league_id == 0)
    if (TEAM* last = db->get_team(p->last_team_id))
      p->last_league_id = last->league_id;
  if (p->last_league_id != 0 && !(world && world->get_league(p->last_league_id)))
    p->last_league_id = p->last_team_id = p->last_organization_id = 0;

  if (p->league_id != 0 && !(world && world->get_league(p->league_id)))
    p->leave_team(false);
  if (p->league_id == 0)
    if (TEAM* team = db->get_team(p->team_id))
      p->league_id = team->league_id;
  if (p->last_team_id != 0 && !db->get_team(p->last_team_id))
    p->last_team_id = p->last_organization_id = 0;

  if (p->team_id != 0 && !p->dummy) {
    TEAM* team = db->get_team(p->team_id);
    if (team) {
      if (team->league_id == -1) {
        remove_player_references(team, p->id);
        p->leave_team(false);
      } else if (!list_holds(team->international_complex, p->id)) {
        if (!list_holds(team->roster, p->id))
          add_to_list(team->roster, p->id);
        if (p->league_id != team->league_id)
          p->league_id = team->league_id;
      }
    } else {
      p->team_id = 0;
    }
    PLAYER_CONTRACT& contract = p->contract;
    if (contract.team_id == 0) {
      if (contract.league_id > 0) {
        contract.team_id = p->organization_id;
      } else if (contract.is_major) {
        contract.team_id = p->organization_id;
        if (contract.league_id == 0)
          if (LEAGUE* parent = db->get_parent_league(p->league_id))
            contract.league_id = parent->league_id;
      }
    }
    if (team && p->organization_id != p->team_id)
      p->organization_id = team->parent_team_id ? team->parent_team_id : p->team_id;
  }
  if (p->team_id != 0) {
    p->detached = 0;
    if (p->organization_id == 0)
      p->organization_id = p->team_id;
  }
  if (!p->deleted && p->draft_league_id == 0 && p->team_id != 0 &&
      (p->team_id < db->min_team_id || p->team_id > db->max_team_id))
    p->leave_team(false);
  if (!p->deleted) {
    if (p->team_id != 0 && p->draft_eligible)
      p->draft_eligible = 0;
    if (world)
      p->age = p->get_age(world->current_date);
  }

  const int world_year = world ? world->get_current_year() : 0;
  if (!card_mode_game && !setup) {
    if (!p->retired && !p->deleted && p->contract.is_major && p->team_id != 0 &&
        p->contract.season_year + p->contract.current_year < world_year) {
      LEAGUE* parent = db->get_parent_league(p->league_id);
      if (parent && parent->season_year >= world_year)
        p->contract.season_year = static_cast<int16>(
            p->contract.season_year != 0 ? p->contract.season_year + 1
                                         : parent->season_year - p->contract.current_year);
    }
    for (int k = p->game_batting.count - 1; k >= 0; --k) {
      auto* line = static_cast<BASIC_BATTING_STATS*>(p->game_batting.get(k));
      if (line && names_scheduled_game(world, line->game_id))
        continue;
      if (line == p->current_game_batting_line)
        p->current_game_batting_line = nullptr;
      p->game_batting.remove_at(k);
      delete line;
    }
    for (int k = p->game_pitching.count - 1; k >= 0; --k) {
      auto* line = static_cast<BASIC_PITCHING_STATS*>(p->game_pitching.get(k));
      if (line && names_scheduled_game(world, line->game_id))
        continue;
      if (line == p->current_game_pitching_line)
        p->current_game_pitching_line = nullptr;
      p->game_pitching.remove_at(k);
      delete line;
    }
    if (p->best_contract_offer_id != 0 && !db->get_contract_offer(p->best_contract_offer_id))
      p->best_contract_offer_id = 0;
    for (int k = 0; k < p->contract_offers.count; ++k)
      if (auto* offer = static_cast<CONTRACT_OFFER*>(p->contract_offers.get(k));
          offer && offer->is_major && offer->years == 0)
        offer->is_major = 0;
  }

  PLAYER_RATINGS& r = p->ratings;
  for (PITCHING_RATINGS* split : {&r.pitching_vsr, &r.pitching_vsl}) {
    split->balk = r.pitching.balk;
    split->hp = r.pitching.hp;
    split->wild_pitch = r.pitching.wild_pitch;
  }

  if (!card_mode_game && !setup) {
    if (!p->retired && !p->deleted && !p->card_display && p->free_agent && !p->draft_eligible &&
        !p->intl_amateur_fa && services().is_rookie && services().get_position_by_usage &&
        !services().is_rookie(p, 0, 0)) {
      const int c = services().get_position_by_usage(p, 0, 0);
      if (c < 11) {
        p->position = static_cast<uint8>(c);
      } else {
        p->position = 1;
        p->role = static_cast<uint8>(c);
      }
    }
    if (p->is_on_loan(0)) {
      LEAGUE* loan = world ? world->find_tournament(p->loan_league_id) : nullptr;
      if (loan && loan->league_state == LEAGUE_STATE_OFFSEASON) {
        if (services().restore_roster_status)
          services().restore_roster_status(p);
        else
          p->loaned_out = 0;
        p->loan_team_id = 0;
        p->loan_league_id = 0;
      }
    }
  }
}

// Each coach's team and job are kept valid.
void CHECK_TEAMS_PASS::coaches()
{
  for (int i = 0; i < db->coaches.count; ++i) {
    refresh_every(i, 1000);
    if (auto* c = static_cast<COACH*>(db->coaches.get(i)))
      coach(c);
  }
}

void CHECK_TEAMS_PASS::coach(COACH* c)
{
  if (c->team_id != 0 && !setup) {
    TEAM* team = db->get_team(c->team_id);
    if (!team) {
      c->leave_team(false);
    } else if (is_tournament(world, team->league_id)) {
      const int job = personnel_job(team, c->id);
      if (job < 1)
        c->leave_team(false);
      else
        c->occupation = static_cast<uint8>(job);
    } else {
      // Scouts and instructors (occupations 7-11) have no staff slot; only a
      // slotted job must hold his id.
      int32* slot = staff_slot(team, c->occupation);
      if (team->deleted || !league_of(team) || !has_personnel_role(team, c->occupation, db) ||
          (slot && *slot != c->id))
        fire_personnel(team, c);
    }
  }
  c->person_type = PERSON_TYPE_COACH;
  if (c->team_id != 0) {
    if (c->organization_id == 0)
      c->organization_id = c->team_id;
    if (c->league_id == 0)
      if (TEAM* team = db->get_team(c->team_id))
        c->league_id = team->league_id;
  }
  if (c->last_league_id == 0)
    if (TEAM* last = db->get_team(c->last_team_id))
      c->last_league_id = last->league_id;
  if ((c->last_league_id != 0 && !(world && world->get_league(c->last_league_id))) ||
      c->last_team_id < 0 || (c->last_team_id > 0 && !db->get_team(c->last_team_id)))
    c->last_league_id = c->last_team_id = c->last_organization_id = 0;
  if (c->league_id != 0 && !(world && world->get_league(c->league_id)))
    c->leave_team(false);
  if (c->team_id == 0) {
    static const uint8 kByKind[11] = {2, 2, 3, 1, 4, 5, 6, 6, 12, 13, 14};
    c->occupation = c->position <= 10 ? kByKind[c->position] : 2;
  }
  if ((c->position == 1 || c->position == 2) && c->management_style == 0 &&
      services().pick_management_style)
    services().pick_management_style(c, world ? world->get_current_year() : 0);
  if (c->value_this_year == 0 && c->value_last_year == 0 && c->value_two_years == 0 &&
      c->value_stats == 0 && services().generate_values)
    services().generate_values(c, true);
  if (services().update_job_rating)
    services().update_job_rating(c);
  if (!setup)
    for (size_t k = c->tasks.size(); k-- > 0;) {
      COACH_TASK& task = c->tasks[k];
      if (task.owner_id == 0)
        task.owner_id = c->id;
      TEAM* team = task.team_flag ? db->get_team(task.team_id) : nullptr;
      if (team && !has_personnel_role(team, task.role, nullptr))
        c->tasks.erase(c->tasks.begin() + static_cast<long>(k));
    }
  const bool working_owner = !c->deleted && c->team_id != 0 && !c->free_agent &&
                             c->occupation == kOwnerCode && c->owner_goals.size() <= 20;
  if (!working_owner)
    c->clear_owner_goals();
}

// The playoffs and tournaments once the records are checked.
void CHECK_TEAMS_PASS::end_of_pass()
{
  if (world && services().validate_playoffs && services().association_playoffs)
    for (int i = 0; i < world->associations.count; ++i)
      if (auto* association = static_cast<ASSOCIATION*>(world->associations.get(i)))
        if (PLAYOFFS_STRUCT* playoffs = services().association_playoffs(association))
          services().validate_playoffs(playoffs, nullptr, nullptr);
  if (world)
    for (auto& entry : world->tournaments) {
      TOURNAMENT* tournament = entry.second;
      if (!tournament || tournament->deleted)
        continue;
      if (services().validate_playoffs)
        services().validate_playoffs(&tournament->playoffs, tournament, nullptr);
      if (tournament->league_state == LEAGUE_STATE_OFFSEASON && services().disband_rosters)
        services().disband_rosters(tournament, true);
    }
  if (services().create_missing_parks)
    services().create_missing_parks(db);
  if (!card_mode_game)
    db->assign_background_file_names();

  // The scouting association's reports on retired or deleted players go.
  std::vector<int32> stale;
  for (const auto& entry : db->scouting_set.get_reports()) {
    PLAYER* p = player_of(entry.first);
    if (p && (p->retired || p->deleted))
      stale.push_back(entry.first);
  }
  for (int32 id : stale)
    db->scouting_set.remove_player(id);

  for (int i = 0; i < db->human_managers.count; ++i) {
    refresh_every(i, 100);
    auto* m = static_cast<HUMAN_MANAGER*>(db->human_managers.get(i));
    if (!m)
      continue;
    if (m->loan_team_id != 0 && !db->get_team(m->loan_team_id))
      m->loan_team_id = m->loan_league_id = 0;
    m->person_type = PERSON_TYPE_HUMAN_MANAGER;
    if (m->shortlists.size() > 20)
      m->shortlists.resize(20);
  }
}

}  // namespace

void fire_staff_member(TEAM* team, COACH* coach)
{
  if (team && coach)
    fire_personnel(team, coach);
}

bool team_employs_role(TEAM* team, int role, DATABASE* db)
{
  return team && has_personnel_role(team, role, db);
}

void list_staff_coaches(DATABASE* db, TEAM* team, std::vector<COACH*>* list)
{
  list->clear();
  if (db && team)
    get_staff_coaches(db, team, list);
}

void LEAGUE::clamp_total_modifiers()
{
  for (int i = 0; i < LEAGUE_TOTAL_MODIFIERS; ++i)
    if (double* value = total_modifier(i))
      *value = std::min(999.0, std::max(0.001, *value));
}

void DATABASE::check_teams()
{
  CHECK_TEAMS_PASS(this).run();
}

void DATABASE::assign_background_file_names()
{
  FOLDER* folder = get_folder(DBF_BACKGROUNDS);
  if (!folder)
    return;
  for (int i = 0; i < teams.count; ++i) {
    auto* team = static_cast<TEAM*>(teams.get(i));
    if (!team || team->deleted || team->allstar_team ||
        names_background(folder, team->background_picture))
      continue;
    RUFT_STRING found = find_background(folder, team_background_base(team));
    if (!found.is_empty())
      team->background_picture = found;
  }
  if (!world)
    return;
  for (int i = 0; i < world->leagues.count; ++i) {
    auto* league = static_cast<LEAGUE*>(world->leagues.get(i));
    if (!league || league->deleted || names_background(folder, league->background_picture))
      continue;
    RUFT_STRING base(league->name.c_str());
    if (!base.is_empty())
      make_valid_file_name(&base, true, true);
    RUFT_STRING found = find_background(folder, base);
    if (!found.is_empty())
      league->background_picture = found;
  }
}
