#include "person.h"

#include "database.h"
#include "database_save_io.h"
#include "packed_fields.h"
#include "person_name.h"
#include "person_versions.h"
#include "record_transfer.h"

int32 person_current_version = PERSON_VERSION;
bool person_female_faces = false;

namespace {
void transfer_face_fields(PERSON_FACE& r, RECORD_FIELDS& f)
{
  f.u8(r.owner_kind).i32(r.owner_id).u8(r.style_flag).u8(r.variant).u8_array(r.refresh_flags);
}
}  // namespace

RECORD_IO_FROM_FIELDS(PERSON_FACE, transfer_face_fields)

PERSON::PERSON()
{
  gender = person_female_faces ? PERSON_GENDER_FEMALE : PERSON_GENDER_MALE;
}

PERSON::~PERSON()
{
  delete face;
  face = nullptr;
}

void PERSON::set_id(int32 new_id)
{
  id = new_id;
  if (face)
    face->owner_id = new_id;
}

// ---- Virtual operations

int16 PERSON::get_age(const CALENDAR_DATE& date)
{
  const CALENDAR_DATE& birth = date_of_birth;
  int count = 0;
  if (birth.day > 0 && birth.month > 0 && birth.year > 0 && date.day > 0 && date.month > 0 &&
      date.year > 0) {
    count = date.year - birth.year;
    if (date.month < birth.month || (date.month == birth.month && date.day < birth.day))
      --count;
    if (count < 0)
      count = 0;
  }
  return count == 0 ? age : static_cast<int16>(count);
}

void PERSON::set_deleted(bool value)
{
  deleted = value;
  // The picture files are removed by the picture code, which drops the face
  // itself; whatever face is still held goes here, with its picture cache.
  if (face) {
    delete face;
    face = nullptr;
    photo_status = photo_status_other = 0;
  }
}

bool PERSON::is_on_loan(int for_league_id)
{
  if (for_league_id == 0)
    return loan_league_id > 0;
  return for_league_id > 0 && for_league_id == loan_league_id;
}

void PERSON::get_career_record(PERSON_CAREER_RECORD* record) { (void)record; }

int16 PERSON::get_career_record_value(int value_id)
{
  (void)value_id;
  return 0;
}

// ---- Personality

uint8 PERSON::get_personality_by_code(int code) const
{
  switch (code) {
    case 37: return personality_leader;
    case 38: return personality_loyalty;
    case 39: return personality_adaptability;
    case 40: return personality_greed;
    case 41: return personality_work_ethic;
    case 42: return personality_intelligence;
    case 48: return personality_48;
    case 49: return personality_play_for_winner;
    case 50: return personality_50;
    case 51: return personality_51;
    case 52: return personality_52;
    case 53: return personality_53;
    case 54: return personality_54;
    case 55: return personality_55;
    default: return 0;
  }
}

// ---- Stored form

namespace {

// The personality values in their stored order.
template <typename IO>
void transfer_personality(PERSON& p, IO& io)
{
  io.u8(p.personality_51).u8(p.personality_48).u8(p.personality_greed).u8(p.personality_55);
  io.u8(p.personality_53).u8(p.personality_54).u8(p.personality_leader).u8(p.personality_loyalty);
  io.u8(p.personality_50).u8(p.personality_play_for_winner).u8(p.personality_52);
  io.u8(p.personality_work_ethic).u8(p.personality_intelligence).u8(p.personality_adaptability);
}

// Facial types 7 and above are unknown and read as not set.
void check_facial_type(PERSON& p)
{
  if (p.facial_type >= 7)
    p.facial_type = 0;
}

constexpr int32 PERSON_OPTIONAL_FIELDS = 23;

// The optional block of the compact form. Its defaults differ from the
// constructor's for the first language and the hands.
bool transfer_optional(PERSON& p, VARO_BITFIELD_STREAM& s)
{
  uint8 source = static_cast<uint8>(p.picture_source & 0xFF);
  const bool ok =
      s.transfer_int32(&p.team_id, 0, false) && s.transfer_int32(&p.last_team_id, 0, false) &&
      s.transfer_int32(&p.organization_id, 0, false) &&
      s.transfer_int32(&p.last_organization_id, 0, false) &&
      s.transfer_int32(&p.league_id, 0, false) && s.transfer_int32(&p.last_league_id, 0, false) &&
      s.transfer_bool(&p.deleted) && s.transfer_bool(&p.retired) && s.transfer_bool(&p.free_agent) &&
      s.transfer_uint8(&p.gender, 0, false) && s.transfer_int32(&p.nick_name_id, 0, false) &&
      s.transfer_int32(&p.second_nation_id, 0, false) &&
      s.transfer_int16(&p.language_ids[0], 0, false) &&
      s.transfer_int16(&p.language_ids[1], -1, false) && s.transfer_int8(&p.bats, 1, false) &&
      s.transfer_int8(&p.throws, 1, false) && s.transfer_uint8(&p.person_type, 0, false) &&
      s.transfer_bool(&p.needs_report_update) && s.transfer_uint8(&source, 0, false) &&
      s.transfer_bool(&p.picture_locked) && s.transfer_int16(&p.weight_change, 0, false) &&
      s.transfer_int32(&p.loan_league_id, 0, false) && s.transfer_int32(&p.loan_team_id, 0, false);
  // The source is one byte in the file; read back zero-extended.
  if (ok && !s.writing && !s.bitmap_pass)
    p.picture_source = source;
  return ok;
}

// The compact form: the fixed fields, then the optional block.
bool transfer_compact(PERSON& p, DATA_DEVICE* device, bool writing)
{
  RECORD_FIELDS io(device, writing);
  io.i32(p.id).i32(p.first_name_id).i32(p.last_name_id).date(p.date_of_birth).i16(p.age);
  io.i32(p.nation_id).i16(p.facial_type).i32(p.city_of_birth_id).i16(p.weight).i16(p.height);
  io.u8(p.uniform_number).u8(p.experience);
  transfer_personality(p, io);
  io.i32(p.home_league_id);
  if (!io.ok())
    return false;
  if (!writing)
    check_facial_type(p);
  return transfer_packed_record(device, writing, PERSON_OPTIONAL_FIELDS,
                                [&p](VARO_BITFIELD_STREAM& s) { return transfer_optional(p, s); });
}

// The plain form before PERSON_V_COMPACT: every field in a fixed order, some
// wider before PERSON_V_NARROW_FIELDS.
bool read_plain(PERSON& p, DATA_DEVICE* device, int32 version)
{
  RECORD_FIELDS io(device, false);
  io.i32(p.id).i32(p.team_id).i32(p.last_team_id).i32(p.organization_id);
  io.i32(p.last_organization_id).i32(p.league_id).i32(p.last_league_id);
  io.u8(p.deleted).u8(p.retired).u8(p.free_agent);
  if (version < PERSON_V_NARROW_FIELDS)
    io.i32(p.gender);
  else
    io.u8(p.gender);
  io.i32(p.first_name_id).i32(p.last_name_id).i32(p.nick_name_id).date(p.date_of_birth);
  io.i16(p.age).i32(p.nation_id).i32(p.second_nation_id);
  if (version < PERSON_V_NARROW_FIELDS)
    io.i32(p.language_ids[0]).i32(p.language_ids[1]);
  else
    io.i16(p.language_ids[0]).i16(p.language_ids[1]);
  io.i16(p.facial_type);
  if (version < PERSON_V_NO_SPARE)
    io.skip16();
  io.i32(p.city_of_birth_id).u8(p.bats).u8(p.throws).i16(p.weight).i16(p.height);
  io.u8(p.uniform_number).u8(p.person_type);
  if (version < PERSON_V_NARROW_FIELDS)
    io.i16(p.experience);
  else
    io.u8(p.experience);
  transfer_personality(p, io);
  if (io.ok())
    check_facial_type(p);
  if (version >= PERSON_V_REPORT_FLAG)
    io.u8(p.needs_report_update);
  if (version >= PERSON_V_PICTURE_SOURCE) {
    if (version < PERSON_V_NARROW_FIELDS)
      io.i16(p.picture_source);
    else
      io.u8(p.picture_source);
    // A wider old field keeps only its low byte.
    p.picture_source &= 0xFF;
  }
  if (version >= PERSON_V_PICTURE_LOCKED)
    io.u8(p.picture_locked);
  if (version >= PERSON_V_WEIGHT_CHANGE)
    io.i16(p.weight_change);
  if (version >= PERSON_V_HOME_LEAGUE)
    io.i32(p.home_league_id);
  if (version >= PERSON_V_LOAN_LEAGUE)
    io.i32(p.loan_league_id);
  if (version >= PERSON_V_LOAN_TEAM)
    io.i32(p.loan_team_id);
  return io.ok();
}

// Reads and writes the person part for a subclass's field routine.
class PERSON_PART : public DATA_DEVICE_CLIENT {
 public:
  explicit PERSON_PART(PERSON& of) : person(of) {}
  bool get_from_data_device(DATA_DEVICE* device) override
  {
    return person.read_person_part(device, person_current_version);
  }
  bool put_to_data_device(DATA_DEVICE* device) override { return person.write_person_part(device); }

 private:
  PERSON& person;
};

}  // namespace

bool PERSON::read_person_part(DATA_DEVICE* device, int32 version)
{
  if (device == nullptr)
    return false;
  return version >= PERSON_V_COMPACT ? transfer_compact(*this, device, false) : read_plain(*this, device, version);
}

bool PERSON::write_person_part(DATA_DEVICE* device)
{
  if (device == nullptr)
    return false;
  return transfer_compact(*this, device, true);
}

bool PERSON::get_from_data_device(DATA_DEVICE* device)
{
  return read_person_part(device, person_current_version);
}

bool PERSON::put_to_data_device(DATA_DEVICE* device) { return write_person_part(device); }

void PERSON::transfer_person_fields(RECORD_FIELDS& fields)
{
  PERSON_PART part(*this);
  fields.record(part);
}
