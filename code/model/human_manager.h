// HUMAN_MANAGER: a human user's manager (base PERSON).
#pragma once

#include <vector>

#include "person.h"

class DATABASE;

// One achievement of a manager: how often he got it, the dates of the first
// and the last time, the text and key of the last time.
struct HUMAN_MANAGER_ACHIEVEMENT {
  int32 id = 0;
  int32 count = 0;
  int32 points = 0;
  CALENDAR_DATE first_date{0, 0, 0};
  CALENDAR_DATE last_date{0, 0, 0};
  RUFT_STRING text;
  RUFT_STRING key;
};

// A named list of players the manager keeps an eye on.
struct HUMAN_MANAGER_SHORTLIST {
  RUFT_STRING name;
  std::vector<int32> player_ids;
};

class HUMAN_MANAGER : public PERSON {
 public:
  HUMAN_MANAGER() { person_type = PERSON_TYPE_HUMAN_MANAGER; }
  ~HUMAN_MANAGER() override = default;
  // The league's commissioner.
  bool is_commish() const { return commissioner != 0; }
  uint8 commissioner = 0;
  uint8 role = 0;
  uint8 password_set = 0;
  uint8 new_manager = 0;
  RUFT_STRING identifier;
  // Not yet in the stored form (the persons' code adds them).
  uint8 offline_only_flag = 0;
  std::vector<HUMAN_MANAGER_SHORTLIST> shortlists;
  // Achievements (not yet in the stored form).
  std::vector<HUMAN_MANAGER_ACHIEVEMENT> achievements;
  // Adds one to the achievement of the id (made with count 1, both dates
  // today and the given points when new); the text and key of the last time.
  void add_achievement(int32 id, const char* text, const char* key, const CALENDAR_DATE& today, int32 points)
  {
    for (HUMAN_MANAGER_ACHIEVEMENT& a : achievements) {
      if (a.id != id)
        continue;
      ++a.count;
      a.last_date = today;
      a.text.set(text ? text : "");
      a.key.set(key ? key : "");
      return;
    }
    HUMAN_MANAGER_ACHIEVEMENT a;
    a.id = id;
    a.count = 1;
    a.points = points;
    a.first_date = a.last_date = today;
    a.text.set(text ? text : "");
    a.key.set(key ? key : "");
    achievements.push_back(a);
  }
  // The count of the achievement of the id (0 without one).
  int32 achievement_count(int32 id) const
  {
    for (const HUMAN_MANAGER_ACHIEVEMENT& a : achievements)
      if (a.id == id)
        return a.count;
    return 0;
  }
  // Roles (person_links.cpp); the team is looked up in db (null: the current
  // database). An affiliate's manager is always its field manager and never
  // in manager mode; otherwise roles 0 and 2 manage the field, 1 and 2 the
  // organisation.
  bool has_field_manager_role(DATABASE* db = nullptr) const;
  bool is_manager_mode(DATABASE* db = nullptr) const;
  // A new random identifier of 21 to 30 letters and digits.
  void make_identifier();
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;
};
