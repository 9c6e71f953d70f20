// PERSON_NAME: stored form, the name-table operations, and the name
// operations of PERSON.
#include "person_name.h"

#include "coach.h"
#include "database.h"
#include "date_texts.h"
#include "human_manager.h"
#include "packed_fields.h"
#include "person.h"
#include "person_versions.h"
#include "player.h"
#include "record_transfer.h"
#include "file_versions.h"
#include "thread_scratch.h"
#include "translation.h"
#include "world.h"

bool person_nick_names_shown = false;

namespace {

// Created at start-up, destroyed at exit.
const RUFT_STRING shared_empty_text;

// The base language shows the base spelling; every other language prefers
// the local one.
bool base_language_mode() { return language <= 1; }

const char* default_base_text(const PERSON_NAME& name) { return name.is_first_name ? "Jim" : "Smith"; }

}  // namespace

// ---- Record

const RUFT_STRING& PERSON_NAME::empty_text() { return shared_empty_text; }

void PERSON_NAME::set_origin_weight(int lid, int dist)
{
  for (PERSON_NAME_ORIGIN& origin : origins)
    if (origin.lid == lid) {
      origin.dist = dist;
      return;
    }
  PERSON_NAME_ORIGIN origin;
  origin.lid = lid;
  origin.dist = dist;
  origins.push_back(origin);
}

void PERSON_NAME::set_text(const char* text)
{
  base_spelling.set(text ? text : "");
  base_spelling.trim_left();
  base_spelling.trim_right();
}

const RUFT_STRING& PERSON_NAME::display_text(const PERSON_NAME* name)
{
  if (name == nullptr)
    return shared_empty_text;
  if (!base_language_mode() && !name->local_spelling.is_empty())
    return name->local_spelling;
  if (!name->base_spelling.is_empty())
    return name->base_spelling;
  return shared_empty_text;
}

const RUFT_STRING& PERSON_NAME::get_nick_name_text() const
{
  return person_nick_names_shown ? display_text(this) : shared_empty_text;
}

namespace {

// The optional block of versions 3 and above: version 5 carries base, local,
// id and the three flags; version 4 adds the single origin after the id;
// version 3 has no local spelling.
bool transfer_name_fields(PERSON_NAME& r, VARO_BITFIELD_STREAM& s, int32 version, int32* lid,
                          int16* dist)
{
  static const RUFT_STRING empty;
  bool ok = s.transfer_string(&r.base_spelling, empty);
  if (ok && version >= NAME_V_LOCAL_SPELLING)
    ok = s.transfer_string(&r.local_spelling, empty);
  ok = ok && s.transfer_int32(&r.id, 0, false);
  if (ok && version < NAME_V_ORIGIN_LIST)
    ok = s.transfer_int32(lid, 0, false) && s.transfer_int16(dist, 1, false);
  return ok && s.transfer_bool(&r.is_nick_name) && s.transfer_bool(&r.excluded) &&
         s.transfer_bool(&r.is_first_name);
}

bool read_bool_byte(DATA_DEVICE* device, bool& value)
{
  uint8 b = 0;
  if (!device->get_8bit(b))
    return false;
  value = b != 0;
  return true;
}

// The plain form before NAME_V_PACKED (read only).
bool read_plain_name(PERSON_NAME& r, DATA_DEVICE* device)
{
  int32 lid = 0, dist = 0;
  if (!r.base_spelling.get_from_data_device(device) || !device->get_32bit(r.id) || !device->get_32bit(lid) ||
      !device->get_32bit(dist) || !read_bool_byte(device, r.is_nick_name) || !read_bool_byte(device, r.excluded) ||
      !read_bool_byte(device, r.is_first_name))
    return false;
  r.set_origin_weight(lid, dist);
  return true;
}

// The origins after the record: a count, then (lid, dist) pairs.
bool transfer_origins(PERSON_NAME& r, DATA_DEVICE* device, bool writing)
{
  if (writing) {
    if (!device->put_32bit(static_cast<int32>(r.origins.size())))
      return false;
    for (const PERSON_NAME_ORIGIN& origin : r.origins)
      if (!device->put_32bit(origin.lid) || !device->put_32bit(origin.dist))
        return false;
    return true;
  }
  int32 count = 0;
  if (!device->get_count(count, 8))  // pairs of int32
    return false;
  for (int32 i = 0; i < count; ++i) {
    int32 entry_lid = 0, entry_dist = 0;
    if (!device->get_32bit(entry_lid) || !device->get_32bit(entry_dist))
      return false;
    r.set_origin_weight(entry_lid, entry_dist);
  }
  return true;
}

// An empty base spelling is stored, and read back, as the default text.
bool transfer_name(PERSON_NAME& r, DATA_DEVICE* device, bool writing, int32 version)
{
  if (device == nullptr)
    return false;
  if (writing && r.base_spelling.is_empty())
    r.base_spelling.set(default_base_text(r));
  if (!writing && version < NAME_V_PACKED) {
    if (!read_plain_name(r, device))
      return false;
  } else {
    int32 lid = 0;
    int16 dist = 1;
    if (!transfer_packed_record(device, writing, 8, [&](VARO_BITFIELD_STREAM& s) {
          return transfer_name_fields(r, s, version, &lid, &dist);
        }))
      return false;
    if (version < NAME_V_ORIGIN_LIST)
      r.set_origin_weight(lid, dist);  // one origin in the record (read only)
    else if (!transfer_origins(r, device, writing))
      return false;
  }
  if (!writing && r.base_spelling.is_empty())
    r.base_spelling.set(default_base_text(r));
  return true;
}

}  // namespace

RECORD_IO_AT_VERSION(PERSON_NAME, transfer_name, names_current_file_version, PERSON_NAME_VERSION)

// ---- Name table

namespace {

bool kind_matches(const PERSON_NAME& name, int kind)
{
  switch (kind) {
    case NAME_KIND_FIRST: return name.is_first_name;
    case NAME_KIND_LAST: return name.is_last_name();
    case NAME_KIND_NICK: return name.is_nick_name;
    default: return true;
  }
}

bool has_origin(const PERSON_NAME& name, int lid)
{
  if (lid == -1)
    return true;
  for (const PERSON_NAME_ORIGIN& origin : name.origins)
    if (origin.lid == lid)
      return true;
  return false;
}

void enter_in_index(DATABASE* db, PERSON_NAME* name)
{
  PTRARRAY*& entry = db->name_map[name->base_spelling.c_str()];
  if (!entry)
    entry = new PTRARRAY;
  entry->add(name);
}

void remove_from_index(DATABASE* db, PERSON_NAME* name)
{
  auto it = db->name_map.find(name->base_spelling.c_str());
  if (it == db->name_map.end() || !it->second)
    return;
  const int at = it->second->index_of(name);
  if (at >= 0)
    it->second->remove_at(at);
}

// Origin group 0 of the world's name pools, when the world has one.
NATION* default_origin_group(DATABASE* db)
{
  if (!db->world)
    return nullptr;
  for (int i = 0; i < db->world->nations.count; ++i) {
    auto* nation = static_cast<NATION*>(db->world->nations.get(i));
    if (nation && nation->id == 0)
      return nation;
  }
  return nullptr;
}

}  // namespace

PERSON_NAME* find_person_name(DATABASE* db, const char* text, bool newest_first, int lid, int kind)
{
  if (db == nullptr || text == nullptr)
    return nullptr;
  DATABASE_LOCK hold(db);
  auto it = db->name_map.find(text);
  if (it == db->name_map.end() || !it->second)
    return nullptr;
  const PTRARRAY& list = *it->second;
  for (int n = 0; n < list.count; ++n) {
    auto* name = static_cast<PERSON_NAME*>(list.get(newest_first ? list.count - 1 - n : n));
    if (name && name->base_spelling == text && kind_matches(*name, kind) && has_origin(*name, lid))
      return name;
  }
  return nullptr;
}

PERSON_NAME* add_person_name(DATABASE* db, const char* text, int kind)
{
  if (db == nullptr)
    return nullptr;
  DATABASE_LOCK hold(db);
  auto* name = new PERSON_NAME;
  name->is_first_name = kind == NAME_KIND_FIRST;
  name->is_nick_name = kind == NAME_KIND_NICK;
  name->set_text(text);
  name->set_origin_weight(0, 1);
  if (kind == NAME_KIND_NICK) {
    db->nickname_pool.add(name);
  } else if (NATION* group = default_origin_group(db)) {
    PTRARRAY& pool = name->is_first_name ? group->first_name_pool : group->last_name_pool;
    int32& total =
        name->is_first_name ? group->first_name_weight_total : group->last_name_weight_total;
    pool.add(name);
    total += 1;
    name->origins[0].cumulative_weight = total;
  }
  db->names.add(name);
  name->id = db->names.count;
  enter_in_index(db, name);
  return name;
}

PERSON_NAME* get_person_name_by_id(DATABASE* db, int id)
{
  if (db == nullptr)
    return nullptr;
  DATABASE_LOCK hold(db);
  if (id < 1 || id > db->names.count)
    return nullptr;
  return static_cast<PERSON_NAME*>(db->names.get(id - 1));
}

namespace {

PERSON_NAME* shared_default_name(DATABASE* db, int kind, PERSON_NAME** cache)
{
  if (*cache == nullptr) {
    const char* text = kind == NAME_KIND_FIRST ? "Jim" : "Smith";
    *cache = find_person_name(db, text, false, -1, kind);
    if (*cache == nullptr)
      *cache = add_person_name(db, text, kind);
  }
  return *cache;
}

struct DEFAULT_NAMES {
  PERSON_NAME* jim = nullptr;
  PERSON_NAME* smith = nullptr;
};

void resolve_names(DATABASE* db, PERSON* person, DEFAULT_NAMES& defaults)
{
  if (person == nullptr)
    return;
  person->nick_name = person->nick_name_id ? get_person_name_by_id(db, person->nick_name_id) : nullptr;
  if (person->nick_name && person->nick_name->base_spelling == "NULL")
    person->nick_name = nullptr;
  if (!person->nick_name)
    person->nick_name_id = 0;

  person->first_name = get_person_name_by_id(db, person->first_name_id);
  if (!person->first_name)
    person->first_name = shared_default_name(db, NAME_KIND_FIRST, &defaults.jim);
  person->last_name = get_person_name_by_id(db, person->last_name_id);
  if (!person->last_name)
    person->last_name = shared_default_name(db, NAME_KIND_LAST, &defaults.smith);
  for (PERSON_NAME* name : {person->first_name, person->last_name}) {
    if (name && name->base_spelling.is_empty()) {
      remove_from_index(db, name);
      name->set_text(name == person->first_name ? "Jim" : "Smith");
      enter_in_index(db, name);
    }
  }
  person->first_name_id = person->first_name ? person->first_name->id : 0;
  person->last_name_id = person->last_name ? person->last_name->id : 0;
}

}  // namespace

void init_person_names(DATABASE* db)
{
  if (db == nullptr)
    return;
  DATABASE_LOCK hold(db);
  DEFAULT_NAMES defaults;
  for (int i = 0; i < db->players.count; ++i)
    resolve_names(db, static_cast<PLAYER*>(db->players.get(i)), defaults);
  for (int i = 0; i < db->coaches.count; ++i)
    resolve_names(db, static_cast<COACH*>(db->coaches.get(i)), defaults);
  for (int i = 0; i < db->human_managers.count; ++i)
    resolve_names(db, static_cast<HUMAN_MANAGER*>(db->human_managers.get(i)), defaults);
}

// ---- PERSON: setting names

namespace {

PERSON_NAME* name_for_text(DATABASE* db, const char* text, int kind)
{
  if (db == nullptr)
    db = current_database;
  if (db == nullptr)
    return nullptr;
  DATABASE_LOCK hold(db);
  PERSON_NAME* name = find_person_name(db, text, false, -1, NAME_KIND_ANY);
  return name ? name : add_person_name(db, text, kind);
}

}  // namespace

void PERSON::set_first_name(const char* text, DATABASE* db)
{
  first_name = name_for_text(db, text ? text : "", NAME_KIND_FIRST);
  first_name_id = first_name ? first_name->id : 0;
}

void PERSON::set_last_name(const char* text, DATABASE* db)
{
  last_name = name_for_text(db, text ? text : "", NAME_KIND_LAST);
  last_name_id = last_name ? last_name->id : 0;
}

void PERSON::set_nick_name(const char* text, DATABASE* db)
{
  if (text == nullptr || text[0] == 0) {
    nick_name = nullptr;
    nick_name_id = 0;
    return;
  }
  nick_name = name_for_text(db, text, NAME_KIND_NICK);
  nick_name_id = nick_name ? nick_name->id : 0;
}

// ---- PERSON: display names

const RUFT_STRING& PERSON::get_last_name_text() const { return PERSON_NAME::display_text(last_name); }

RUFT_STRING& PERSON::get_full_name(bool with_nick_name) const
{
  RUFT_STRING& out = *new_temp_string();
  out.set("");
  if (!first_name || !last_name)
    return out;
  const RUFT_STRING& first = PERSON_NAME::display_text(first_name);
  const RUFT_STRING& last = PERSON_NAME::display_text(last_name);
  // Korean names of Korea and North Korea run family name first, no space.
  if (language == 2 && (nation_id == 177 || nation_id == 139)) {
    out.set(last.c_str());
    out.append(first);
    return out;
  }
  if (with_nick_name && base_language_mode() && nick_name && !nick_name->base_spelling.is_empty() &&
      person_nick_names_shown) {
    out.set(first_name->base_spelling.c_str());
    out.append(" '");
    out.append(nick_name->base_spelling);
    out.append("' ");
    out.append(last_name->base_spelling);
    return out;
  }
  if (first_name->base_spelling.is_empty()) {
    out.set(last.c_str());
    return out;
  }
  out.set(first.c_str());
  out.append(" ");
  out.append(last);
  return out;
}

RUFT_STRING& PERSON::get_first_name() const
{
  if (language == 2 || !first_name || first_name->base_spelling.is_empty())
    return get_full_name(false);
  RUFT_STRING& out = *new_temp_string();
  out.set(PERSON_NAME::display_text(first_name).c_str());
  return out;
}

RUFT_STRING& PERSON::get_short_name(bool space_after_initial) const
{
  if (language == 2)
    return get_full_name(false);
  RUFT_STRING& out = *new_temp_string();
  out.set("");
  if (!first_name || !last_name)
    return out;
  const RUFT_STRING& first = PERSON_NAME::display_text(first_name);
  if (!first.is_empty()) {
    // The first character, which may be an escape run of several bytes.
    RUFT_STRING initial = RUFT_STRING::construct_substring(first, 0, 0);
    out.set(initial.c_str());
  }
  out.append(space_after_initial ? ". " : ".");
  out.append(PERSON_NAME::display_text(last_name));
  return out;
}

RUFT_STRING& PERSON::get_name_with_title(bool with_title, bool with_first_name) const
{
  if (language == 2)
    return get_full_name(false);
  RUFT_STRING& out = *new_temp_string();
  out.set("");
  if (with_title) {
    const char* title = gender == PERSON_GENDER_MALE     ? "Mr."
                        : gender == PERSON_GENDER_FEMALE ? "Ms."
                                                         : "Mx.";
    out.set(translate(1, title, "form of address"));
    out.append(" ");
  }
  if (with_first_name && first_name && !first_name->base_spelling.is_empty()) {
    out.append(PERSON_NAME::display_text(first_name));
    out.append(" ");
  }
  out.append(PERSON_NAME::display_text(last_name));
  return out;
}
