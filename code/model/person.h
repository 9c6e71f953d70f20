// PERSON, the base record of players, coaches and human managers, and
// PERSON_FACE, a person's face record. This holds the fields the database
// core reads and writes; the persons' own code grows these classes.
#pragma once

#include "calendar_date.h"
#include "data_device.h"
#include "ruft_string.h"
#include "ruft_types.h"

enum : uint8 {
  PERSON_TYPE_PLAYER = 0,
  PERSON_TYPE_COACH = 1,
  PERSON_TYPE_HUMAN_MANAGER = 2
};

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

class RECORD_FIELDS;

class PERSON : public DATA_DEVICE_CLIENT {
 public:
  PERSON() = default;
  ~PERSON() override;
  PERSON(const PERSON&) = delete;
  PERSON& operator=(const PERSON&) = delete;

  // Marks the person deleted; a deleted person's face record is destroyed.
  virtual void set_deleted(bool deleted);
  bool is_deleted() const { return deleted != 0; }
  // "first last" (with the nickname between them when asked and set), as a
  // temporary string of the calling thread.
  RUFT_STRING* get_full_name(bool with_nickname) const;
  // Sets the id and keeps the face's owner id equal to it.
  void set_id(int32 new_id);

  // Stored form (the person part of players, coaches and managers); the
  // face is stored apart in faces.dat.
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;
  void transfer_person_fields(RECORD_FIELDS& fields);

  int32 id = 0;
  uint8 deleted = 0;
  uint8 person_type = PERSON_TYPE_PLAYER;
  uint8 retired = 0;
  uint8 free_agent = 0;
  int32 team_id = 0;
  int32 league_id = 0;
  int32 organization_id = 0;
  int32 last_league_id = 0;
  int32 last_team_id = 0;
  int32 last_organization_id = 0;
  int32 loan_team_id = 0;
  int32 loan_league_id = 0;
  int32 nation_id = 0;
  RUFT_STRING first_name;
  RUFT_STRING last_name;
  RUFT_STRING nickname;
  CALENDAR_DATE date_of_birth{0, 0, 0};
  PERSON_FACE* face = nullptr;  // owned
  uint8 face_kind = 0;          // 0 none yet, 1 photofit, 2 styled
};
