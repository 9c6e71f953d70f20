// PERSON, the base record of players, coaches and human managers, and
// PERSON_FACE, a person's face record.
//
// The subclasses store the person part first in their own records; its
// stored form is fixed here (current version 12, read at the person version
// of the saved game's version list, person_current_version).
#pragma once

#include "calendar_date.h"
#include "data_device.h"
#include "ruft_string.h"
#include "ruft_types.h"

class DATABASE;
class PERSON_NAME;
class RECORD_FIELDS;
struct PERSON_CAREER_RECORD;  // the coach's and manager's career summary

enum : uint8 {
  PERSON_TYPE_PLAYER = 0,
  PERSON_TYPE_COACH = 1,
  PERSON_TYPE_HUMAN_MANAGER = 2
};

enum : uint8 {
  PERSON_GENDER_MALE = 0,
  PERSON_GENDER_FEMALE = 1,
  PERSON_GENDER_NEUTRAL = 2  // and every other value
};

// Picture sources.
enum : int32 {
  PICTURE_SOURCE_NOT_SET = 0,
  PICTURE_SOURCE_FACE_KIT = 1,
  PICTURE_SOURCE_PHOTOFIT = 2,
  PICTURE_SOURCE_PHOTO = 3
};

// Current person version, and the one the readers compare against (the
// world reader sets it from its class-version table; writers write 12).
constexpr int32 PERSON_VERSION = 12;
extern int32 person_current_version;

// New persons start female (gender 1) when set; the application sets it from
// the engine setting "facegen_female_faces".
extern bool person_female_faces;

class PERSON_FACE : public DATA_DEVICE_CLIENT {
 public:
  PERSON_FACE() = default;
  PERSON_FACE(uint8 kind, int32 owner) : owner_kind(kind), owner_id(owner) {}

  // Stored form: owner kind, owner id, style flag, variant, four refresh flags.
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;

  uint8 owner_kind = PERSON_TYPE_PLAYER;
  int32 owner_id = 0;  // negative for temporary persons
  uint8 style_flag = 0;
  uint8 variant = 0;
  uint8 refresh_flags[4] = {1, 1, 1, 1};
};

class PERSON : public DATA_DEVICE_CLIENT {
 public:
  // The person part's defaults (every subclass starts from them).
  PERSON();
  ~PERSON() override;
  PERSON(const PERSON&) = delete;
  PERSON& operator=(const PERSON&) = delete;

  // ---- Virtual operations
  // The person part at person_current_version; writing always version 12.
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;
  // Whole years from date_of_birth to date; the stored age when that is 0.
  virtual int16 get_age(const CALENDAR_DATE& date);
  // Sets deleted; deleting also removes the picture files and the face.
  virtual void set_deleted(bool value);
  // league_id 0: on loan anywhere; else on loan in that league (id above 0).
  virtual bool is_on_loan(int league_id);
  // Career summary; the base fills nothing and answers 0.
  virtual void get_career_record(PERSON_CAREER_RECORD* record);
  virtual int16 get_career_record_value(int id);

  // ---- Stored form
  bool read_person_part(DATA_DEVICE* device, int32 version);
  bool write_person_part(DATA_DEVICE* device);
  // The person part through a subclass's field routine (its direction).
  void transfer_person_fields(RECORD_FIELDS& fields);

  // ---- Personality: the value of a list-column code (37-42, 48-55), else 0.
  uint8 get_personality_by_code(int code) const;

  // ---- Names (the database's name table; null db = current_database)
  void set_first_name(const char* text, DATABASE* db = nullptr);
  void set_last_name(const char* text, DATABASE* db = nullptr);
  // A null or empty text clears the nickname.
  void set_nick_name(const char* text, DATABASE* db = nullptr);
  // Display names: temporary strings of the calling thread's ring.
  RUFT_STRING& get_full_name(bool with_nick_name) const;
  RUFT_STRING& get_first_name() const;
  RUFT_STRING& get_short_name(bool space_after_initial) const;
  RUFT_STRING& get_name_with_title(bool with_title, bool with_first_name) const;
  // Display spelling of the last-name record (empty without one).
  const RUFT_STRING& get_last_name_text() const;

  // ---- Small helpers
  bool is_deleted() const { return deleted; }
  // Sets the id and keeps the face's owner id equal to it.
  void set_id(int32 new_id);
  // Team links (person_links.cpp). leave_team(false) moves team, organisation
  // and league into the last-team fields, clears them and makes him a free
  // agent; leave_team(true) only ends a loan. Returns the former league id.
  int leave_team(bool loan_only);
  // loan false: the team, league and organisation (the team itself for 0),
  // the previous team and league kept as last ones, no longer a free agent;
  // loan true: the loan team and league.
  void set_team(int32 new_team_id, int32 new_organization_id, int32 new_league_id, bool loan);

  // ---- Fields in declared order
  PERSON_NAME* first_name = nullptr;  // name-table records, set from the ids
  PERSON_NAME* last_name = nullptr;
  PERSON_NAME* nick_name = nullptr;   // none without a nickname
  int32 first_name_id = 0;
  int32 last_name_id = 0;
  int32 nick_name_id = 0;
  uint8 gender = PERSON_GENDER_MALE;
  CALENDAR_DATE date_of_birth{0, 0, 0};
  bool retired = false;
  bool free_agent = false;
  bool needs_report_update = true;  // the report writer writes flagged persons only
  int16 person_short = 0;           // kept for the player record
  int32 league_id = 0;
  int32 last_league_id = 0;
  int32 home_league_id = 0;
  int32 loan_league_id = 0;
  int32 team_id = 0;
  int32 last_team_id = 0;
  int32 organization_id = 0;
  int32 last_organization_id = 0;
  int32 loan_team_id = 0;
  int32 nation_id = 0;
  int32 second_nation_id = 0;
  int32 city_of_birth_id = 0;
  int16 language_ids[2] = {-1, -1};
  int16 age = 0;
  int8 bats = 0;
  int8 throws = 0;
  int16 weight = 0;         // pounds
  int16 height = 0;         // centimetres
  int16 weight_change = 0;  // running total of event weight changes
  uint8 uniform_number = 0;
  uint8 experience = 0;
  // Runtime picture cache: work value and the status of the own-team and
  // other-team pictures (0 not set, 1 none, 2 has, 3 needs fictional).
  uint64 photo_status_work = 0;
  int32 photo_status = 0;
  int32 photo_status_other = 0;
  PERSON_FACE* face = nullptr;  // owned; stored in faces.dat
  int32 picture_source = PICTURE_SOURCE_NOT_SET;
  bool picture_locked = false;
  uint8 person_type = PERSON_TYPE_PLAYER;
  uint8 personality_greed = 0;
  uint8 personality_loyalty = 0;
  uint8 personality_48 = 0;
  uint8 personality_play_for_winner = 0;
  uint8 personality_50 = 0;
  uint8 personality_work_ethic = 0;
  uint8 personality_adaptability = 0;
  uint8 personality_intelligence = 0;
  uint8 personality_51 = 0;
  uint8 personality_leader = 0;
  uint8 personality_52 = 0;
  uint8 personality_53 = 0;
  uint8 personality_54 = 0;
  uint8 personality_55 = 0;
  int32 id = 0;
  bool deleted = false;
  int32 facial_type = 0;  // 0 not set, 1 African .. 5 Hispanic
  // Runtime: style of the attached face (0 none yet, 1 photofit, 2 styled),
  // set when faces.dat attaches the face.
  uint8 face_kind = 0;
};
