#include "person.h"

#include "database_save_io.h"

#include "thread_scratch.h"

bool PERSON_FACE::get_from_data_device(DATA_DEVICE* device)
{
  if (!device->get_8bit(owner_kind) || !device->get_32bit(owner_id) ||
      !device->get_8bit(style_flag) || !device->get_8bit(variant))
    return false;
  for (uint8& flag : refresh_flags)
    if (!device->get_8bit(flag))
      return false;
  return true;
}

bool PERSON_FACE::put_to_data_device(DATA_DEVICE* device)
{
  if (!device->put_8bit(owner_kind) || !device->put_32bit(owner_id) ||
      !device->put_8bit(style_flag) || !device->put_8bit(variant))
    return false;
  for (uint8 flag : refresh_flags)
    if (!device->put_8bit(flag))
      return false;
  return true;
}

PERSON::~PERSON() { delete face; }

void PERSON::set_deleted(bool on)
{
  deleted = on ? 1 : 0;
  if (on) {
    delete face;
    face = nullptr;
  }
}

void PERSON::set_id(int32 new_id)
{
  id = new_id;
  if (face)
    face->owner_id = new_id;
}

RUFT_STRING* PERSON::get_full_name(bool with_nickname) const
{
  RUFT_STRING* out = new_temp_string();
  out->set(first_name.c_str());
  if (with_nickname && !nickname.is_empty()) {
    out->append(" \"");
    out->append(nickname);
    out->append("\"");
  }
  if (!last_name.is_empty()) {
    if (!out->is_empty())
      out->append(" ");
    out->append(last_name);
  }
  return out;
}

// ---- Stored form of the person part

void PERSON::transfer_person_fields(RECORD_FIELDS& f)
{
  f.i32(id).u8(deleted).u8(retired).u8(free_agent);
  f.i32(team_id).i32(league_id).i32(organization_id);
  f.i32(last_league_id).i32(last_team_id).i32(last_organization_id);
  f.i32(loan_team_id).i32(loan_league_id).i32(nation_id);
  f.text(first_name).text(last_name).text(nickname).date(date_of_birth).u8(face_kind);
}

bool PERSON::get_from_data_device(DATA_DEVICE* device)
{
  RECORD_FIELDS fields(device, false);
  transfer_person_fields(fields);
  return fields.ok();
}

bool PERSON::put_to_data_device(DATA_DEVICE* device)
{
  RECORD_FIELDS fields(device, true);
  transfer_person_fields(fields);
  return fields.ok();
}
