// Repairs and links made while a game is read (see load_repairs.h). Each
// block runs at its place in DATABASE::load_world.
#include "load_repairs.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "coach.h"
#include "consistency.h"
#include "contract_offer.h"
#include "database.h"
#include "human_manager.h"
#include "league.h"
#include "person_name.h"
#include "player.h"
#include "random_numbers.h"
#include "team.h"
#include "trace_log.h"
#include "world.h"

DEFAULT_MANAGER_PROFILE default_manager_profile;

namespace {

// A non-zero id that names no slot (a deleted team still counts).
bool is_bad_team_id(const DATABASE* db, int32 id)
{
  return id != 0 && (id < 1 || id > db->teams.count || !db->teams.get(id - 1));
}

bool is_bad_league_id(const DATABASE* db, int32 id)
{
  return id != 0 && !(db->world && db->world->get_league(id));
}

void check_team_field(const DATABASE* db, const char* kind, int32 record_id, const char* field,
                      int32& value)
{
  if (is_bad_team_id(db, value)) {
    db->report_invalid_id(kind, record_id, field, value);
    value = 0;
  }
}

void check_league_field(const DATABASE* db, const char* kind, int32 record_id, const char* field,
                        int32& value)
{
  if (is_bad_league_id(db, value)) {
    db->report_invalid_id(kind, record_id, field, value);
    value = 0;
  }
}

// The six team relations of a person, in the order the repairs check them.
void check_person_ids(const DATABASE* db, const char* kind, PERSON* p)
{
  check_league_field(db, kind, p->id, "last_league_id", p->last_league_id);
  check_team_field(db, kind, p->id, "last_team_id", p->last_team_id);
  check_team_field(db, kind, p->id, "last_organization_id", p->last_organization_id);
  check_league_field(db, kind, p->id, "league_id", p->league_id);
  check_team_field(db, kind, p->id, "team_id", p->team_id);
  check_team_field(db, kind, p->id, "organization_id", p->organization_id);
}

// Colours named by a team's name or nickname (0xAARRGGBB).
struct COLOUR_WORD {
  const char* word;
  colour value;
};
const COLOUR_WORD colour_words[] = {
    {"Red", 0xFFC8102Eu},    {"Blue", 0xFF0033A0u},   {"Green", 0xFF006341u},
    {"Black", 0xFF111111u},  {"White", 0xFFFFFFFFu},  {"Gold", 0xFFC99700u},
    {"Orange", 0xFFFF6600u}, {"Brown", 0xFF5C3317u},  {"Grey", 0xFF8A8D8Fu},
    {"Purple", 0xFF4B2E83u}, {"Silver", 0xFFC0C0C0u}, {"Navy", 0xFF0C2340u}};

}  // namespace

// ---- Teams

void repair_team_after_read(TEAM* team)
{
  if (!team)
    return;
  team->rebuild_placeholder_logo_name();
  if (team->deleted)
    return;
  if (team->background_color_id == 0 || team->text_color_id == 0) {
    RUFT_STRING full(team->name);
    full.append(" ");
    full.append(team->nickname);
    colour first = 0xFF0033A0u, third = 0xFFFFFFFFu;
    bool found = false;
    for (const COLOUR_WORD& entry : colour_words) {
      if (std::strstr(full.c_str(), entry.word)) {
        if (!found)
          first = entry.value;
        else
          third = entry.value;
        if (found)
          break;
        found = true;
      }
    }
    team->background_color_id = first;
    team->aux_color = third;
    team->text_color_id = third == first ? 0xFF111111u : third;
    return;
  }
  for (colour* value : {&team->background_color_id, &team->aux_color, &team->text_color_id})
    *value |= 0xFF000000u;
  for (auto& entry : team->outfits.outfits) {
    if (!entry.second)
      continue;
    for (OUTFIT_ITEM* item : {&entry.second->cap, &entry.second->jersey, &entry.second->pants})
      for (auto& slot : item->colors)
        slot.second |= 0xFF000000u;
  }
}

void repair_teams_after_load(DATABASE* db)
{
  for (int i = 0; i < db->teams.count; ++i) {
    auto* team = static_cast<TEAM*>(db->teams.get(i));
    if (!team || team->deleted)
      continue;
    check_league_field(db, "team ID", team->team_id, "league_id", team->league_id);
    check_team_field(db, "team ID", team->team_id, "parent_team_id", team->parent_team_id);
    for (int32& id : team->affiliate_ids)
      check_team_field(db, "team ID", team->team_id, "affiliated_team_id", id);
    if (team->logo_file_name.is_empty()) {
      RUFT_STRING name;
      team->make_logo_file_name(&name, true);
      team->logo_file_name = name;
    }
  }
  for (int i = 0; i < db->teams.count; ++i) {
    auto* team = static_cast<TEAM*>(db->teams.get(i));
    if (!team)
      continue;
    LEAGUE* league = db->world ? db->world->get_league(team->league_id) : nullptr;
    if (league)
      team->level = league->league_level;
    std::vector<TEAM*> affiliates;
    for (int32 id : team->affiliate_ids)
      if (TEAM* other = db->get_team(id))
        affiliates.push_back(other);
    if (affiliates.empty())
      continue;
    std::stable_sort(affiliates.begin(), affiliates.end(), [](const TEAM* a, const TEAM* b) {
      return a->level != b->level ? a->level < b->level : a->team_id < b->team_id;
    });
    std::fill(std::begin(team->affiliate_ids), std::end(team->affiliate_ids), 0);
    for (size_t k = 0; k < affiliates.size() && k < 40; ++k)
      team->affiliate_ids[k] = affiliates[k]->team_id;
  }
}

// ---- Coaches

void repair_coach_after_read(DATABASE* db, COACH* coach)
{
  if (!coach)
    return;
  check_person_ids(db, "coach ID", coach);
  if (coach->team_id == 0)
    coach->clear_tasks();
  if (coach->free_agent && coach->team_id != 0) {
    fire_staff_member(db->get_team(coach->team_id), coach);
    coach->leave_team(false);
  }
  if (!coach->retired && !coach->deleted)
    db->active_coaches.add(coach);
}

void repair_coaches_after_load(DATABASE* db)
{
  for (int i = 0; i < db->coaches.count; ++i) {
    auto* coach = static_cast<COACH*>(db->coaches.get(i));
    if (!coach)
      continue;
    // Contracts with teams that are gone or deleted are dropped.
    for (size_t k = coach->contracts.size(); k-- > 0;) {
      const int32 id = coach->contracts[k].team_id;
      TEAM* with = db->get_team(id);
      if (id != 0 && (!with || with->deleted))
        coach->contracts.erase(coach->contracts.begin() + static_cast<long>(k));
    }
    TEAM* team = db->get_team(coach->team_id);
    if (team && team->deleted) {
      fire_staff_member(team, coach);
      coach->leave_team(false);
    }
  }
  // The coaches in a team's staff slots are bound to it, or taken off it.
  std::vector<COACH*> staff;
  for (int i = 0; i < db->teams.count; ++i) {
    auto* team = static_cast<TEAM*>(db->teams.get(i));
    if (!team)
      continue;
    list_staff_coaches(db, team, &staff);
    for (COACH* coach : staff) {
      if (!coach->free_agent && !team->deleted && team_employs_role(team, coach->occupation, db)) {
        coach->team_id = team->team_id;
        coach->league_id = team->league_id;
        coach->organization_id = team->parent_team_id ? team->parent_team_id : team->team_id;
      } else {
        fire_staff_member(team, coach);
        coach->leave_team(false);
      }
    }
  }
}

// ---- Players

void repair_players_after_load(DATABASE* db)
{
  PTRARRAY& list = db->players;
  // Order by id; ids that cannot take a slot (0, negative, repeated) are
  // dropped, gaps get deleted placeholders, so that player n sits in slot n.
  // A save stores every slot, so the ids read run up to about their number;
  // an id far beyond it (a damaged file) is dropped too instead of being
  // filled up to with placeholders: never more placeholders than players
  // read, beyond a small allowance.
  std::vector<PLAYER*> read;
  for (int i = 0; i < list.count; ++i)
    if (auto* p = static_cast<PLAYER*>(list.get(i)))
      read.push_back(p);
  std::stable_sort(read.begin(), read.end(),
                   [](const PLAYER* a, const PLAYER* b) { return a->id < b->id; });
  constexpr int64 gap_allowance = 1000;
  const int64 id_limit =
      static_cast<int64>(read.size()) + std::max<int64>(static_cast<int64>(read.size()), gap_allowance);
  list.remove_all();
  int dropped = 0;
  for (PLAYER* p : read) {
    if (p->id <= list.count || p->id > id_limit) {  // id <= 0, repeated or out of reach
      db->report_invalid_id("player ID", p->id, "id", p->id);
      delete p;
      ++dropped;
      continue;
    }
    while (list.count < p->id - 1) {
      auto* placeholder = new PLAYER;
      placeholder->set_id(list.count + 1);
      placeholder->set_deleted(true);
      list.add(placeholder);
    }
    list.add(p);
  }

  // 2-3. Id checks and the status lists.
  int deleted = dropped, retired = 0;
  std::vector<PLAYER*> to_delete;
  db->active_players.remove_all();
  db->loaned_players.remove_all();
  for (int i = 0; i < list.count; ++i) {
    auto* p = static_cast<PLAYER*>(list.get(i));
    check_person_ids(db, "player ID", p);
    if (p->deleted)
      ++deleted;
    else if (p->retired)
      ++retired;
    if (p->retired || p->deleted || p->dummy) {
      if (p->loan_team_id > 0 && !p->deleted)
        db->loaned_players.add(p);
      else if (p->dummy && !p->deleted)
        to_delete.push_back(p);
      continue;
    }
    if (p->date_of_birth.is_set() || p->league_id != 0) {
      db->active_players.add(p);
      continue;
    }
    // Names are resolved after every file is read; look the id up here.
    const RUFT_STRING& last = PERSON_NAME::display_text(get_person_name_by_id(db, p->last_name_id));
    if (last.is_empty() || last == "Unknown") {
      p->dummy = 1;
      to_delete.push_back(p);
    } else {
      db->active_players.add(p);
    }
  }

  // 4.
  for (PLAYER* p : to_delete)
    db->delete_player(p);
  deleted += static_cast<int>(to_delete.size());

  // 5.
  RUFT_STRING text;
  text.format("%d", list.count);
  log_trace("load_players", "Total number of players: ", text.c_str());
  text.format("%d", deleted);
  log_trace("load_players", "Number of deleted players: ", text.c_str());
  text.format("%d", retired);
  log_trace("load_players", "Number of retired, not-deleted players: ", text.c_str());
}

// ---- Human managers

void repair_manager_after_read(DATABASE* db, HUMAN_MANAGER* manager, int position)
{
  if (!manager)
    return;
  if (manager->team_id > 0) {
    TEAM* team = db->get_team(manager->team_id);
    if (team && manager->league_id == 0)
      manager->league_id = team->league_id;
    if (manager->organization_id == 0) {
      if (team)
        manager->organization_id = team->parent_team_id ? team->parent_team_id : team->team_id;
      else
        manager->team_id = 0;
    }
  }
  if (db->world && db->world->extra_int_1 == position)
    db->current_manager = manager;
}

void choose_current_manager_after_load(DATABASE* db)
{
  if (!db->current_manager && db->human_managers.count > 0)
    db->current_manager = static_cast<HUMAN_MANAGER*>(db->human_managers.get(0));
}

void create_default_manager(DATABASE* db)
{
  auto* manager = new HUMAN_MANAGER;
  const DEFAULT_MANAGER_PROFILE& profile = default_manager_profile;
  WORLD* world = db->world;
  int nation = 0;
  if (world) {
    for (int i = 0; i < world->nations.count && nation == 0; ++i) {
      auto* n = static_cast<NATION*>(world->nations.get(i));
      if (n && n->id == profile.nation_id && profile.nation_id != 0)
        nation = n->id;
    }
    for (int i = 0; i < world->nations.count && nation == 0; ++i) {
      auto* n = static_cast<NATION*>(world->nations.get(i));
      if (n && n->selectable)
        nation = n->id;
    }
  }
  manager->nation_id = nation;
  // The profile's age is kept for the world's start (2023 in a new world).
  int start_year = world ? world->world_start_year : 2023;
  manager->date_of_birth.set(profile.birth_day, profile.birth_month,
                             profile.birth_year + start_year - 2008);
  if (world)
    manager->age = manager->get_age(world->current_date);
  manager->set_first_name(profile.first_name, db);
  manager->set_last_name(profile.last_name, db);
  manager->password_set = 0;
  manager->new_manager = 1;
  manager->make_identifier();
  db->add_human_manager(manager);
  db->current_manager = manager;
}

// ---- Contract offers

void filter_contract_offer(DATABASE* db, CONTRACT_OFFER* offer)
{
  if (!offer)
    return;
  int age = db->world ? db->world->current_date.get_days_since(offer->date) : 0;
  if (age > 180) {
    offer->void_flag = 1;
    return;
  }
  if (!offer->kept_open && age >= 61) {
    offer->void_flag = 1;
    return;
  }
  if (offer->void_flag)
    return;
  PLAYER* player = db->get_player_by_id(offer->player_id);
  if (!player || player->retired || player->deleted) {
    offer->void_flag = 1;
    return;
  }
  bool valid = player->free_agent
                   ? !offer->extension
                   : offer->extension && offer->team_id == player->organization_id;
  if (valid)
    player->contract_offers.add(offer);
  else
    offer->void_flag = 1;
}

// ---- Faces

void attach_face(DATABASE* db, PERSON_FACE* face)
{
  if (!face)
    return;
  if (face->owner_id < 0 || face->owner_kind > 2) {
    delete face;
    return;
  }
  // Players and coaches sit in the slot of their id when faces are read
  // (the player repairs and the consistency pass renumber them), so their
  // slot is the first person with that id; managers are few and scanned.
  auto by_slot = [face](const PTRARRAY& list) -> PERSON* {
    int slot = face->owner_id - 1;
    auto* person = slot >= 0 && slot < list.count ? static_cast<PERSON*>(list.get(slot)) : nullptr;
    return person && person->id == face->owner_id && !person->deleted ? person : nullptr;
  };
  auto first_alive = [face](const PTRARRAY& list) -> PERSON* {
    for (int i = 0; i < list.count; ++i) {
      auto* person = static_cast<PERSON*>(list.get(i));
      if (person && person->id == face->owner_id && !person->deleted)
        return person;
    }
    return nullptr;
  };
  PERSON* owner = nullptr;
  bool variant_step = true;
  if (face->owner_kind == 2) {
    owner = first_alive(db->human_managers);
    if (!owner) {
      owner = by_slot(db->coaches);
      variant_step = false;
    }
  } else if (face->owner_kind == 1) {
    owner = by_slot(db->coaches);
  } else {
    owner = by_slot(db->players);
  }
  if (!owner) {
    delete face;
    return;
  }
  if (owner->face != face)
    delete owner->face;
  owner->face = face;
  if (owner->face_kind == 0)
    owner->face_kind = face->style_flag ? 2 : 1;
  if (variant_step && face->variant == 0)
    face->variant = static_cast<uint8>(random_int_1_to_n(255));
}
