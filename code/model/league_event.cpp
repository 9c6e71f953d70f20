#include "league_event.h"

#include "database_save_io.h"
#include "file_versions.h"

LEAGUE_EVENT::LEAGUE_EVENT(const CALENDAR_DATE& date, int16 event_type, int32 league,
                           const char* text, int16 real_date)
    : league_id(league), start_date(date), type(event_type), name(text ? text : ""),
      needs_human_action(type_needs_human_action(event_type) ? 1 : 0), real_sim_date(real_date)
{
}

bool LEAGUE_EVENT::type_needs_human_action(int16 event_type)
{
  switch (event_type) {
    case LE_INAUGURAL_DRAFT:
    case LE_FIRST_YEAR_DRAFT:
    case LE_RULE_5_DRAFT:
    case LE_EXPANSION_DRAFT:
    case LE_EXPANSION_PROTECTION:
    case LE_FREE_AGENT_DRAFT:
      return true;
    default:
      return false;
  }
}

int16 LEAGUE_EVENT::convert_old_type(int16 event_type, int32 file_version)
{
  // Types inserted over the versions: each step shifts the types at or above
  // its threshold, starting with the first step that applies to the file.
  struct STEP {
    int32 up_to_version;
    int16 threshold;
    int16 add;
  };
  static const STEP steps[] = {{26, 26, 1}, {65, 27, 1}, {69, 28, 1}, {75, 29, 1}, {76, 30, 1},
                               {77, 31, 2}, {81, 33, 1}, {92, 34, 1}, {103, 35, 66}};
  int first = 0;
  const int count = static_cast<int>(sizeof steps / sizeof steps[0]);
  while (first < count && file_version > steps[first].up_to_version)
    ++first;
  for (int i = first; i < count; ++i) {
    if (event_type < steps[i].threshold)
      break;
    event_type = static_cast<int16>(event_type + steps[i].add);
  }
  return event_type;
}

bool LEAGUE_EVENT::transfer(RECORD_FIELDS& f, int32 version)
{
  f.i32(event_id).i32(league_id);
  if (version >= LEAGUE_EVENT_SHORT_TYPE_VERSION)
    f.i16(type);
  else
    f.i32(type);  // low 16 bits
  f.date(start_date).text(name).u8(event_over).u8(deleted).u8(needs_human_action);
  if (version >= LEAGUE_EVENT_SHORT_TYPE_VERSION)
    f.i16(real_sim_date);
  else if (!f.is_writing())
    real_sim_date = 0;
  return f.ok();
}

bool LEAGUE_EVENT::read_version(DATA_DEVICE* device, int32 version)
{
  RECORD_FIELDS fields(device, false);
  if (!transfer(fields, version)) {
    device->set_error(true);
    return false;
  }
  if (version < LEAGUE_EVENT_CURRENT_TYPES_VERSION)
    type = convert_old_type(type, version);
  return true;
}

bool LEAGUE_EVENT::write_version(DATA_DEVICE* device, int32 version)
{
  RECORD_FIELDS fields(device, true);
  return transfer_result(device, transfer(fields, version));
}

bool LEAGUE_EVENT::get_from_data_device(DATA_DEVICE* device)
{
  return read_version(device, world_current_file_version);
}

bool LEAGUE_EVENT::put_to_data_device(DATA_DEVICE* device)
{
  return write_version(device, WORLD_FILE_VERSION);
}
