#include "school.h"

#include <cstdlib>
#include <set>
#include <string>
#include <strings.h>

#include "database.h"
#include "database_save_io.h"
#include "date_texts.h"
#include "folder.h"
#include "geography.h"
#include "msgbox.h"
#include "player.h"
#include "record_list.h"
#include "trace_log.h"
#include "translation.h"
#include "world.h"

// ---- Saved form

bool SCHOOL::get_from_data_device(DATA_DEVICE* device)
{
  return read_version(device, geography_record_versions().school);
}

bool SCHOOL::read_version(DATA_DEVICE* device, int32 version)
{
  is_junior_college = 0;
  return device && transfer(device, false, version);
}

bool SCHOOL::put_to_data_device(DATA_DEVICE* device)
{
  return device && transfer(device, true, SCHOOL_VERSION);
}

bool SCHOOL::transfer(DATA_DEVICE* device, bool writing, int32 version)
{
  RECORD_FIELDS f(device, writing);
  f.i32(id).text(name).text(city).text(state_abbr).text(nickname).u8(is_college);
  f.f64(lat).f64(lng).u8(comp).u8(freq).i32(nid).i32(other_value).text(association).text(conference);
  if (version >= SCHOOL_V_JUNIOR_COLLEGE)
    f.u8(is_junior_college);
  return transfer_result(device, f.ok());
}

void copy_school_values(SCHOOL* target, const PARSER_SCHOOL* parsed, bool prefer_korean)
{
  if (!target || !parsed)
    return;
  const KOREAN_SCHOOL_TEXTS* k = prefer_korean ? parsed->korean_texts : nullptr;
  auto pick = [](const RUFT_STRING* korean, const RUFT_STRING& base) -> const RUFT_STRING& {
    return korean && !korean->is_empty() ? *korean : base;
  };
  target->id = parsed->id;
  target->name = pick(k ? &k->name : nullptr, parsed->name);
  target->city = pick(k ? &k->city : nullptr, parsed->city);
  target->state_abbr = pick(k ? &k->state_abbr : nullptr, parsed->state_abbr);
  target->nickname = pick(k ? &k->nickname : nullptr, parsed->nickname);
  target->association = pick(k ? &k->association : nullptr, parsed->association);
  target->conference = pick(k ? &k->conference : nullptr, parsed->conference);
  target->lat = parsed->lat;
  target->lng = parsed->lng;
  target->nid = parsed->nid;
  target->other_value = parsed->other_value;
  target->comp = parsed->comp;
  target->freq = parsed->freq;
  target->is_college = parsed->is_college;
  target->is_junior_college = parsed->is_junior_college;
}

// ---- schools.xml

namespace {

const char* const TEXT_ELEMENTS[SCHOOLS_PARSER::T_COUNT] = {
    "CITY", "STATE_ABBR", "NAME", "NICK", "ASSO", "CONF",
    "NAME_KOREAN", "NICK_KOREAN", "ASSO_KOREAN", "CONF_KOREAN"};

int text_element(const char* name)
{
  for (int i = 0; i < SCHOOLS_PARSER::T_COUNT; ++i)
    if (strcasecmp(name, TEXT_ELEMENTS[i]) == 0)
      return i;
  return -1;
}

}  // namespace

SCHOOLS_PARSER::SCHOOLS_PARSER(DATABASE* on_database, WORLD* target, bool korean_mode)
    : database(on_database),
      world(target ? target : (on_database ? on_database->world : nullptr)),
      korean(korean_mode)
{
}

SCHOOLS_PARSER::~SCHOOLS_PARSER() { delete school; }

void SCHOOLS_PARSER::start_element(const char* name, const char** attributes)
{
  if (!name)
    return;
  if (strcasecmp(name, "SCHOOL") == 0) {
    if (school)
      finish_school();
    for (bool& flag : inside)
      flag = false;
    school = new PARSER_SCHOOL;
    for (int i = 0; attributes && attributes[i] && attributes[i + 1]; i += 2) {
      const char* key = attributes[i];
      const char* value = attributes[i + 1];
      if (strcasecmp(key, "id") == 0) {
        school->id = static_cast<int32>(atol(value));
      } else if (strcasecmp(key, "type") == 0) {
        const long type = atol(value);
        if (type == 2) {
          school->is_college = 1;
          school->is_junior_college = 1;
        } else {
          school->is_college = type == 1 ? 1 : 0;
        }
      } else if (strcasecmp(key, "comp") == 0) {
        school->comp = static_cast<uint8>(atol(value));
      } else if (strcasecmp(key, "freq") == 0) {
        school->freq = static_cast<uint8>(atol(value));
      } else if (strcasecmp(key, "lat") == 0) {
        school->lat = atof(value);
      } else if (strcasecmp(key, "lng") == 0) {
        school->lng = atof(value);
      } else if (strcasecmp(key, "nid") == 0) {
        school->nid = static_cast<int32>(atol(value));
      } else if (strcasecmp(key, "cid") != 0 && strcasecmp(key, "sid") != 0 && gs_trace_mode) {
        RUFT_STRING id_text;
        id_text.set_int(school->id);
        log_trace("schools_parser", "Unknown attribute", key, "in school ID", id_text.c_str());
      }
    }
    return;
  }
  const int element = text_element(name);
  if (element >= 0)
    inside[element] = true;
}

void SCHOOLS_PARSER::end_element(const char* name)
{
  if (!name)
    return;
  if (strcasecmp(name, "SCHOOL") == 0) {
    if (school && database)
      finish_school();
    return;
  }
  const int element = text_element(name);
  if (element >= 0)
    inside[element] = false;
}

void SCHOOLS_PARSER::character_data(const char* text, int32 length)
{
  if (!school || !text || length <= 0)
    return;
  int element = -1;
  for (int i = 0; i < T_COUNT && element < 0; ++i)
    if (inside[i])
      element = i;
  if (element < 0)
    return;
  RUFT_STRING* target = nullptr;
  switch (element) {
    case T_CITY: target = &school->city; break;
    case T_STATE_ABBR: target = &school->state_abbr; break;
    case T_NAME: target = &school->name; break;
    case T_NICK: target = &school->nickname; break;
    case T_ASSO: target = &school->association; break;
    case T_CONF: target = &school->conference; break;
    default:
      if (!korean)
        return;
      if (!school->korean_texts)
        school->korean_texts = new KOREAN_SCHOOL_TEXTS;
      switch (element) {
        case T_NAME_KOREAN: target = &school->korean_texts->name; break;
        case T_NICK_KOREAN: target = &school->korean_texts->nickname; break;
        case T_ASSO_KOREAN: target = &school->korean_texts->association; break;
        default: target = &school->korean_texts->conference; break;
      }
  }
  std::string chunk(text, static_cast<size_t>(length));
  target->append(chunk.c_str());
}

void SCHOOLS_PARSER::finish_school()
{
  PARSER_SCHOOL* parsed = school;
  school = nullptr;
  if (!parsed)
    return;
  if (const KOREAN_SCHOOL_TEXTS* k = parsed->korean_texts) {
    if (parsed->name.is_empty() && !k->name.is_empty())
      parsed->name = k->name;
    if (parsed->nickname.is_empty() && !k->nickname.is_empty())
      parsed->nickname = k->nickname;
    if (parsed->association.is_empty() && !k->association.is_empty())
      parsed->association = k->association;
    if (parsed->conference.is_empty() && !k->conference.is_empty())
      parsed->conference = k->conference;
  }
  if (!parsed->name.is_empty() && world) {
    const bool prefer_korean = language != LANGUAGE_ENGLISH;
    SCHOOL* target = nullptr;
    for (int i = 0; i < world->schools.count && !target; ++i) {
      auto* candidate = static_cast<SCHOOL*>(world->schools.get(i));
      if (candidate && candidate->id == parsed->id)
        target = candidate;
    }
    if (target) {
      copy_school_values(target, parsed, prefer_korean);
    } else {
      target = new SCHOOL;
      copy_school_values(target, parsed, prefer_korean);
      world->schools.add(target);
    }
  }
  delete parsed;
}

void SCHOOLS_PARSER::error(const char* message, const char* context, int32 line)
{
  failed = true;
  char report[XML_PARSER_ERROR_TEXT_MAX + 1];
  XML_PARSER::format_error(report, sizeof report, message ? message : "", context ? context : "",
                           line);
  log_trace("XML parsing error", report);
  error_msgbox("XML parsing error");
}

// ---- Loading

bool read_schools_file(DATABASE* database, WORLD* target, const FOLDER* folder,
                       const char* file_name, bool korean)
{
  SCHOOLS_PARSER parser(database, target, korean);
  if (!parser.world || !folder)
    return false;
  const bool read = parser.parse_file(folder, file_name);
  // A school left open at the end of the file is still stored.
  if (!parser.failed && parser.school && parser.database)
    parser.finish_school();
  return read && !parser.failed;
}

bool construct_schools(DATABASE* database, bool clear_first, WORLD* target)
{
  WORLD* world = target ? target : (database ? database->world : nullptr);
  if (!world)
    return false;
  FOLDER folder;
  bool found = false;
  if (database && database->get_folder(DBF_CUSTOM_DATABASE)) {
    folder = *database->get_folder(DBF_CUSTOM_DATABASE);
    found = folder.file_exists("schools.xml");
  }
  if (!found)
    found = folder.set("$MYCUSTDATA") && folder.move_down("database", false) &&
            folder.file_exists("schools.xml");
  RUFT_STRING path;
  path.set(folder.get_path());
  path.append("/schools.xml");
  if (!found) {
    log_trace("construct_schools", "Error: could not load schools from", path.c_str());
    return false;
  }
  if (clear_first) {
    delete_records<SCHOOL>(world->schools);
  }
  const bool ok = read_schools_file(database, world, &folder, "schools.xml",
                                    language == LANGUAGE_KOREAN);
  log_trace("construct_schools",
            ok ? "Successfully loaded schools from" : "Error: could not load schools from",
            path.c_str());
  if (clear_first && database) {
    std::set<int32> ids;
    for (int i = 0; i < world->schools.count; ++i)
      if (auto* school = static_cast<SCHOOL*>(world->schools.get(i)))
        ids.insert(school->id);
    for (int i = 0; i < database->players.count; ++i)
      if (auto* player = static_cast<PLAYER*>(database->players.get(i))) {
        if (player->school != 0 && !ids.count(player->school))
          player->school = 0;
      }
  }
  return ok;
}
