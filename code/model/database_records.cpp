// DATABASE: record registration, id lookups, finders, deleting and
// unlisting players, browsing and the current view.
#include <string>

#include "coach.h"
#include "contract_offer.h"
#include "database.h"
#include "human_manager.h"
#include "injury.h"
#include "league.h"
#include "mail_message.h"
#include "park.h"
#include "player.h"
#include "ruft_thread.h"
#include "team.h"
#include "trace_log.h"
#include "trade.h"
#include "translation.h"
#include "txt_file_cache.h"
#include "msgbox.h"
#include "world.h"

namespace {

// Slot id-1 of a list for id 1..count (a deleted record included), else null.
template <typename T>
T* slot_of(const PTRARRAY& list, int id)
{
  if (id < 1 || id > list.count)
    return nullptr;
  return static_cast<T*>(list.get(id - 1));
}

// Removes every occurrence of item, moving the last element into the gap.
void remove_every(PTRARRAY& list, const void* item)
{
  for (int i = list.count - 1; i >= 0; --i)
    if (list.items[i] == item)
      list.remove_at_fast(i);
}

void remove_first(PTRARRAY& list, const void* item)
{
  int index = list.index_of(item);
  if (index >= 0)
    list.remove_at_fast(index);
}

bool is_empty_text(const char* text) { return text == nullptr || text[0] == 0; }

bool equal_ignoring_case(const RUFT_STRING& a, const char* b)
{
  return a.compare_to(RUFT_STRING(b), true) == 0;
}

}  // namespace

// ---- Registration

void DATABASE::add_player(PLAYER* player)
{
  if (!player)
    return;
  DATABASE_LOCK guard(this);

  // 1. Status lists. (The loaned rule here differs from rebuild_status_lists.)
  if (!player->retired && !player->deleted && !player->dummy)
    active_players.add(player);
  else if (player->loan_league_id != 0 && !player->deleted && player->dummy)
    loaned_players.add(player);

  // 2. Slot reuse only in a plain running game.
  bool reuse = !database_app_services.card_mode_game_open && !player->dummy &&
               !(world && world->rts_running) && temporary_players.count == 0 &&
               !(world && world->dont_reuse_ids);
  int slot = -1;
  if (reuse) {
    // 3. A deleted player, searching from the last slot.
    for (int i = players.count - 1; i >= 0; --i) {
      auto* old = static_cast<PLAYER*>(players.get(i));
      if (old && old->deleted) {
        slot = i;
        break;
      }
    }
  }
  if (slot >= 0) {
    auto* old = static_cast<PLAYER*>(players.get(slot));
    old->set_deleted(true);
    remove_every(active_players, old);
    remove_every(loaned_players, old);
    players.items[slot] = player;
    delete old;
    if (this != setup_database) {
      TXT_FILE_CACHE::clear_player_history_entries(slot + 1);
      clear_txt_file(14, slot + 1, 0);
    }
  } else {
    players.add(player);
    slot = players.count - 1;
  }
  // 4. Id and face owner id.
  player->set_id(slot + 1);
}

void DATABASE::add_coach(COACH* coach)
{
  if (!coach)
    return;
  int slot = -1;
  for (int i = 0; i < coaches.count; ++i) {
    auto* old = static_cast<COACH*>(coaches.get(i));
    if (old && old->deleted) {
      slot = i;
      break;
    }
  }
  if (slot >= 0) {
    auto* old = static_cast<COACH*>(coaches.get(slot));
    remove_every(active_coaches, old);
    coaches.items[slot] = coach;
    delete old;
  } else {
    coaches.add(coach);
    slot = coaches.count - 1;
  }
  coach->set_id(slot + 1);
  active_coaches.add(coach);
}

void DATABASE::add_human_manager(HUMAN_MANAGER* manager)
{
  if (!manager)
    return;
  for (int i = 0; i < human_managers.count; ++i) {
    auto* old = static_cast<HUMAN_MANAGER*>(human_managers.get(i));
    if (old && old->deleted) {
      if (current_manager == old)
        current_manager = nullptr;
      if (manager_to_select == old)
        manager_to_select = nullptr;
      human_managers.items[i] = manager;
      delete old;
      manager->set_id(i + 1);
      return;  // a reused slot never makes the current manager
    }
  }
  human_managers.add(manager);
  manager->set_id(human_managers.count);
  if (!current_manager)
    current_manager = manager;
}

void DATABASE::add_team(TEAM* team, bool reuse_deleted_slots)
{
  if (!team)
    return;
  int slot = -1;
  if (reuse_deleted_slots) {
    for (int i = 0; i < teams.count; ++i) {
      auto* old = static_cast<TEAM*>(teams.get(i));
      if (!old || !old->deleted)
        continue;
      LEAGUE* tournament = world ? world->find_tournament(old->league_id) : nullptr;
      if (!tournament || tournament->tournament_kind == 2 || old->nation_id == 0) {
        slot = i;
        break;
      }
    }
  }
  if (slot >= 0) {
    auto* old = static_cast<TEAM*>(teams.get(slot));
    teams.items[slot] = team;
    delete old;
  } else {
    teams.add(team);
    slot = teams.count - 1;
  }
  team->team_id = slot + 1;
  if (this != setup_database)
    team->added_after_setup = 1;
}

void DATABASE::add_park(PARK* park)
{
  if (!park)
    return;
  for (int i = 0; i < parks.count; ++i) {
    auto* old = static_cast<PARK*>(parks.get(i));
    if (old && old->deleted) {
      parks.items[i] = park;
      delete old;
      park->id = i + 1;
      return;
    }
  }
  parks.add(park);
  park->id = parks.count;
}

void DATABASE::add_contract_offer(CONTRACT_OFFER* offer)
{
  if (!offer)
    return;
  DATABASE_LOCK guard(this);
  for (int i = 0; i < contract_offers.count; ++i) {
    auto* old = static_cast<CONTRACT_OFFER*>(contract_offers.get(i));
    if (old && old->void_flag) {
      contract_offers.items[i] = offer;
      delete old;
      offer->id = i + 1;
      return;
    }
  }
  contract_offers.add(offer);
  offer->id = contract_offers.count;
}

void DATABASE::add_trade(TRADE* trade)
{
  if (!trade)
    return;
  DATABASE_LOCK guard(this);
  for (int i = 0; i < trades.count; ++i) {
    auto* old = static_cast<TRADE*>(trades.get(i));
    if (old && old->deleted && !old->pending) {
      trades.items[i] = trade;
      delete old;
      trade->id = i + 1;
      return;
    }
  }
  trades.add(trade);
  trade->id = trades.count;
}

namespace {
// The organisation team of a team: its parent when that names an existing team.
TEAM* organisation_of(const DATABASE* db, TEAM* team)
{
  if (team && team->parent_team_id > 0) {
    TEAM* parent = db->get_team(team->parent_team_id);
    if (parent)
      return parent;
  }
  return team;
}
}  // namespace

void DATABASE::add_scouting_report(SCOUTING_REPORT* report)
{
  if (!report)
    return;
  if (report->scout_id == -1) {
    DATABASE_LOCK guard(this);
    scouting_set.add(report);
    return;
  }
  if (report->scout_id < 1)
    return;  // not taken: the caller keeps it
  TEAM* team = get_team(report->team_id);
  if (!team) {
    COACH* coach = get_coach(report->scout_id);
    if (coach && report->team_id == 0)
      team = get_team(coach->team_id);
  }
  if (!team)
    return;  // not taken: the caller keeps it
  team = organisation_of(this, team);
  team->lock();
  report->team_id = team->team_id;
  team->scouting_set.add(report);
  team->unlock();
}

SCOUTING_REPORT* DATABASE::get_scouting_report(int player_id, int scout, bool create, int* status)
{
  SCOUTING_REPORT* found = nullptr;
  if (scout == -1) {
    DATABASE_LOCK guard(this);
    found = scouting_set.find(player_id);
  } else if (scout > 0) {
    COACH* coach = get_coach(scout);
    TEAM* team = coach ? organisation_of(this, get_team(coach->team_id)) : nullptr;
    if (team) {
      team->lock();
      SCOUTING_REPORT* report = team->scouting_set.find(player_id);
      if (report && report->player_id == player_id)
        found = report;
      team->unlock();
    }
  }
  if (!found && create && (scout == -1 || scout > 0)) {
    auto* report = new SCOUTING_REPORT;
    report->init(player_id, scout);
    COACH* coach = scout > 0 ? get_coach(scout) : nullptr;
    if (scout > 0 && (!coach || !get_team(coach->team_id))) {
      delete report;  // a scout without a team keeps no reports
    } else {
      add_scouting_report(report);
      found = report;
    }
  }
  if (status)
    *status = found ? 0 : scout;
  return found;
}

// ---- Finding by id

PLAYER* DATABASE::get_player_by_id(int id)
{
  if (id > 0)
    return slot_of<PLAYER>(players, id);
  if (id == 0)
    return nullptr;
  DATABASE_LOCK guard(this);
  int slot = -id - 1;
  return slot < temporary_players.count ? static_cast<PLAYER*>(temporary_players.get(slot))
                                        : nullptr;
}

TEAM* DATABASE::get_team(int id) const { return slot_of<TEAM>(teams, id); }
COACH* DATABASE::get_coach(int id) const { return slot_of<COACH>(coaches, id); }
HUMAN_MANAGER* DATABASE::get_human_manager(int id) const
{
  return slot_of<HUMAN_MANAGER>(human_managers, id);
}
PARK* DATABASE::get_park(int id) const { return slot_of<PARK>(parks, id); }
CONTRACT_OFFER* DATABASE::get_contract_offer(int id) const
{
  return slot_of<CONTRACT_OFFER>(contract_offers, id);
}
TRADE* DATABASE::get_trade(int id) const { return slot_of<TRADE>(trades, id); }
MAIL_MESSAGE* DATABASE::get_message(int id) const { return slot_of<MAIL_MESSAGE>(messages, id); }

LEAGUE* DATABASE::get_parent_league(int league_id) const
{
  if (!world)
    return nullptr;
  LEAGUE* league = world->get_league(league_id);
  if (!league)
    return nullptr;
  if (league->parent_league_id > 0)
    return world->get_league(league->parent_league_id);
  return league;
}

PLAYER* DATABASE::get_temporary_player(LEAGUE* league, int position, int id)
{
  DATABASE_LOCK guard(this);
  if (id < -TEMPORARY_PLAYER_LIMIT || (id >= 0 && temporary_players.count >= TEMPORARY_PLAYER_LIMIT)) {
    log_trace("DATABASE::get_temporary_player", "Temporary player id out of range ", std::to_string(id).c_str());
    return nullptr;
  }
  // A stored id names its slot; the slots before it stay empty until a
  // stored game asks for them.
  int slot = temporary_players.count;
  if (id < 0) {
    slot = -id - 1;
    if (slot < temporary_players.count && temporary_players.get(slot))
      return static_cast<PLAYER*>(temporary_players.get(slot));
    while (temporary_players.count <= slot)
      if (!temporary_players.add(nullptr))
        return nullptr;
  } else if (!temporary_players.add(nullptr)) {
    return nullptr;
  }
  PLAYER* player = create_new_player(league, position);
  player->dummy = 1;
  temporary_players.items[slot] = player;
  player->set_id(-(slot + 1));
  if (database_app_services.developer_tools_enabled) {
    lock_mutex(get_debug_mutex());
    debug_counters.temporary_players_made++;
    unlock_mutex(get_debug_mutex());
  }
  return player;
}

// ---- Player finders

PLAYER* DATABASE::find_player_by_card_id(const char* text) const
{
  if (!text)
    return nullptr;
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < players.count; ++i) {
      auto* p = static_cast<PLAYER*>(players.get(i));
      if (!p || p->deleted || (pass == 0) == (p->dummy != 0))
        continue;
      if (equal_ignoring_case(p->card_id, text))
        return p;
    }
  }
  return nullptr;
}

PLAYER* DATABASE::find_player_by_historical_id(const char* text) const
{
  if (!text)
    return nullptr;
  for (int i = 0; i < players.count; ++i) {
    auto* p = static_cast<PLAYER*>(players.get(i));
    if (p && !p->deleted && !p->is_linked_copy() && p->historical_id == text)
      return p;
  }
  return nullptr;
}

PLAYER* DATABASE::find_player_by_second_id(const char* text) const
{
  if (is_empty_text(text))
    return nullptr;
  for (int i = 0; i < players.count; ++i) {
    auto* p = static_cast<PLAYER*>(players.get(i));
    if (p && !p->deleted && !p->is_linked_copy() && p->import_id_1 == text)
      return p;
  }
  return nullptr;
}

PLAYER* DATABASE::find_player_by_third_id(const char* text) const
{
  if (!text)
    return nullptr;
  for (int i = 0; i < players.count; ++i) {
    auto* p = static_cast<PLAYER*>(players.get(i));
    if (p && !p->deleted && !p->is_linked_copy() && p->import_id_2 == text)
      return p;
  }
  return find_player_by_historical_id(text);
}

PLAYER* DATABASE::find_player_by_import_ids(const char* text, bool linked) const
{
  if (is_empty_text(text))
    return nullptr;
  for (int i = 0; i < players.count; ++i) {
    auto* p = static_cast<PLAYER*>(players.get(i));
    if (!p)
      continue;
    if (!linked) {
      if (!p->deleted && !p->is_linked_copy() && p->import_id_3 == text)
        return p;
      continue;
    }
    if (!p->is_linked_copy() || p->link_kind != 1)
      continue;
    if (p->import_id_3 == text)
      return p;
    PLAYER* original = slot_of<PLAYER>(players, p->linked_player_id);
    if (original && !original->deleted && original->import_id_3 == text)
      return p;
  }
  return nullptr;
}

// ---- Team finders

int DATABASE::get_team_id(const char* name, const char* nickname) const
{
  if (is_empty_text(name) || is_empty_text(nickname))
    return 0;
  for (int i = teams.count - 1; i >= 0; --i) {
    auto* t = static_cast<TEAM*>(teams.get(i));
    if (t && t->name == name && t->nickname == nickname)
      return t->team_id;
  }
  RUFT_STRING text;
  text.format("DATABASE::get_team_id - unknown team name (%s, %s)", name, nickname);
  error_msgbox(text.c_str());
  return 0;
}

namespace {
bool league_test(const TEAM* team, int league_id)
{
  return league_id == 0 || team->league_id == league_id;
}
}  // namespace

TEAM* DATABASE::find_team_by_abbr(const char* abbr, int league_id) const
{
  if (is_empty_text(abbr))
    return nullptr;
  for (int i = teams.count - 1; i >= 0; --i) {
    auto* t = static_cast<TEAM*>(teams.get(i));
    if (t && league_test(t, league_id) && t->abbr == abbr)
      return t;
  }
  return nullptr;
}

TEAM* DATABASE::find_team_by_name(const char* text, int league_id, bool need_parent) const
{
  if (is_empty_text(text))
    return nullptr;
  for (int i = teams.count - 1; i >= 0; --i) {
    auto* t = static_cast<TEAM*>(teams.get(i));
    if (!t || t->deleted || !league_test(t, league_id) || (need_parent && t->parent_team_id == 0))
      continue;
    if (*t->get_name_text(true) == text)
      return t;
    if (!database_app_services.base_language &&
        (!t->local_name.is_empty() || !t->local_nickname.is_empty())) {
      RUFT_STRING local(t->local_name);
      if (!t->local_name.is_empty() && !t->local_nickname.is_empty())
        local.append(" ");
      local.append(t->local_nickname);
      if (local == text)
        return t;
    }
  }
  return nullptr;
}

TEAM* DATABASE::find_team_by_nickname_or_alt(const char* text) const
{
  if (is_empty_text(text))
    return nullptr;
  for (int i = 0; i < teams.count; ++i) {
    auto* t = static_cast<TEAM*>(teams.get(i));
    if (t && !t->deleted && (t->nickname == text || t->local_nickname == text))
      return t;
  }
  return nullptr;
}

TEAM* DATABASE::find_team_by_short_name(const char* text, int league_id) const
{
  if (is_empty_text(text))
    return nullptr;
  for (int i = teams.count - 1; i >= 0; --i) {
    auto* t = static_cast<TEAM*>(teams.get(i));
    if (t && !t->deleted && league_test(t, league_id) &&
        (t->name == text || t->local_name == text))
      return t;
  }
  return nullptr;
}

TEAM* DATABASE::find_team_by_historical_id(const char* text, int league_id,
                                           bool include_deleted) const
{
  if (is_empty_text(text))
    return nullptr;
  for (int i = teams.count - 1; i >= 0; --i) {
    auto* t = static_cast<TEAM*>(teams.get(i));
    if (t && league_test(t, league_id) && (include_deleted || !t->deleted) &&
        t->historical_id == text)
      return t;
  }
  return nullptr;
}

TEAM* DATABASE::find_team_by_year_abbr(const char* text, int league_id, int year,
                                       bool include_deleted) const
{
  if (is_empty_text(text))
    return nullptr;
  RUFT_STRING abbr;
  for (int i = teams.count - 1; i >= 0; --i) {
    auto* t = static_cast<TEAM*>(teams.get(i));
    if (!t || (!include_deleted && t->deleted) || t->league_id != league_id)
      continue;
    if (t->get_abbr_for_year(year) == text)
      return t;
  }
  return find_team_by_historical_id(text, league_id, false);
}

TEAM* DATABASE::find_team_by_historical_team_id(const char* text, int league_id,
                                                bool include_deleted) const
{
  if (is_empty_text(text))
    return nullptr;
  for (int i = teams.count - 1; i >= 0; --i) {
    auto* t = static_cast<TEAM*>(teams.get(i));
    if (t && (include_deleted || !t->deleted) && t->franchise_id == text &&
        t->league_id == league_id)
      return t;
  }
  return nullptr;
}

INJURY_TYPE* DATABASE::find_injury_by_name(const char* text) const
{
  if (is_empty_text(text))
    return nullptr;
  for (int i = 0; i < injuries.count; ++i) {
    auto* injury = static_cast<INJURY_TYPE*>(injuries.get(i));
    if (injury && equal_ignoring_case(injury->name, text))
      return injury;
  }
  return nullptr;
}

// ---- Removing

void DATABASE::delete_player(PLAYER* player)
{
  if (!player)
    return;
  DATABASE_LOCK guard(this);
  if (!player->dummy) {
    TXT_FILE_CACHE::clear_player_history_entries(player->id);
    clear_txt_file(14, player->id, 0);
  }
  // Reports about him in every live team's set and in the association's set.
  for (int i = 0; i < teams.count; ++i) {
    auto* t = static_cast<TEAM*>(teams.get(i));
    if (!t || t->deleted || t->allstar_team)
      continue;
    t->lock();
    t->scouting_set.remove_player(player->id);
    t->unlock();
  }
  scouting_set.remove_player(player->id);
  player->clear_contract_offers();
  unlist_player(player);
  player->set_deleted(true);
  if (database_app_services.developer_tools_enabled) {
    RUFT_STRING line(player->get_full_name(false));
    line.append(", DOB: ");
    line.append(player->date_of_birth.format(2, true, nullptr));
    log_trace("Deleted Player", line.c_str());
  }
}

void DATABASE::unlist_player(PLAYER* player)
{
  if (!player)
    return;
  DATABASE_LOCK guard(this);
  remove_first(loaned_players, player);
  remove_first(active_players, player);
  player->clear_team_links();
  player->unlisted_year = static_cast<int16>(world ? world->get_current_year() : 0);
  player->update_popularity();
  player->update_preferred_role();
  player->unlisted = 1;
}

void DATABASE::rebuild_status_lists()
{
  active_players.remove_all();
  loaned_players.remove_all();
  for (int i = 0; i < players.count; ++i) {
    auto* p = static_cast<PLAYER*>(players.get(i));
    if (!p)
      continue;
    if (!p->retired && !p->deleted && !p->dummy)
      active_players.add(p);
    else if (p->loan_team_id > 0 && !p->deleted)
      loaned_players.add(p);
  }
  active_coaches.remove_all();
  for (int i = 0; i < coaches.count; ++i) {
    auto* c = static_cast<COACH*>(coaches.get(i));
    if (c && !c->retired && !c->deleted)
      active_coaches.add(c);
  }
}

// ---- Browsing

void DATABASE::link_browse_players(PLAYER* first, PLAYER* second)
{
  if (!first || !second)
    return;
  player_browse_next[first->id] = second->id;
  player_browse_previous[second->id] = first->id;
}

PLAYER* DATABASE::get_next_player(PLAYER* player)
{
  if (!player)
    return nullptr;
  return get_player_by_id(player_browse_next[player->id]);
}

PLAYER* DATABASE::get_previous_player(PLAYER* player)
{
  if (!player)
    return nullptr;
  return get_player_by_id(player_browse_previous[player->id]);
}

// ---- Current view

void DATABASE::update_current_league_and_team(bool keep_manager_team)
{
  int32 entry_league = current_league_id;
  int32 entry_reference = reference_league_id;
  HUMAN_MANAGER* manager = current_manager;

  if (manager) {
    TEAM* team = get_team(manager->team_id);
    if (team && !keep_manager_team && !manager->is_commish() &&
        team->get_human_manager() != manager) {
      manager->team_id = 0;
      manager->league_id = 0;
      for (int i = 0; i < teams.count; ++i) {
        auto* t = static_cast<TEAM*>(teams.get(i));
        if (t && !t->deleted && t->human_id == manager->id) {
          manager->team_id = t->team_id;
          manager->league_id = t->league_id;
          break;
        }
      }
    }
  }
  LEAGUE* main_league = world ? world->get_main_league() : nullptr;
  if (manager && manager->league_id != 0) {
    current_league_id = manager->league_id;
    current_team_id = manager->team_id;
  } else {
    current_league_id = main_league ? main_league->league_id : 0;
  }
  if (current_team_id == 0 && current_league_id != 0 && world) {
    LEAGUE* league = world->get_league(current_league_id);
    if (league) {
      PTRARRAY list;
      league->get_teams(&list, true, this);
      if (list.count > 0)
        current_team_id = static_cast<TEAM*>(list.get(0))->team_id;
      list.remove_all();
    }
  }
  current_scout_id = -1;
  if (manager && world && world->use_scouts) {
    TEAM* team = get_team(manager->team_id);
    if (team) {
      TEAM* parent = team->parent_team_id > 0 ? get_team(team->parent_team_id) : nullptr;
      int32 scout = parent ? parent->head_scout : team->head_scout;
      current_scout_id = scout == 0 ? -1 : scout;
    }
  }
  if (entry_league == entry_reference) {
    if (manager && current_scout_id < 0)
      reference_league_id = main_league ? main_league->league_id : 0;
    else
      reference_league_id = current_league_id;
  }
}
