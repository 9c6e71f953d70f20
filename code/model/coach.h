// COACH: a coach, scout or other staff member (base PERSON).
#pragma once

#include <vector>

#include "person.h"

// A staff task: what a coach does for a team in a role.
struct COACH_TASK {
  int32 owner_id = 0;  // the coach the task belongs to
  uint8 team_flag = 0;
  int32 team_id = 0;
  int32 role = 0;
};

// A contract of the coach with a team (the contracts code grows it).
struct COACH_CONTRACT {
  int32 team_id = 0;
  int32 salary = 0;
  int32 years = 0;
};

// One goal an owner sets his general manager.
struct COACH_OWNER_GOAL {
  int32 goal_type = 0;
  int32 value = 0;
};

class COACH : public PERSON {
 public:
  COACH() { person_type = PERSON_TYPE_COACH; }
  ~COACH() override = default;
  uint8 position = 0;    // coach kind 1-10
  uint8 occupation = 0;  // staff role code
  // Staff record fields the consistency pass keeps valid; the persons' code
  // adds them to the stored form.
  int32 contract_salary = 0;
  int32 contract_years = 0;
  uint8 management_style = 0;
  int32 value_this_year = 0;
  int32 value_last_year = 0;
  int32 value_two_years = 0;
  int32 value_stats = 0;
  uint8 owner_attitudes[4] = {5, 3, 3, 2};  // defaults of a new owner
  std::vector<COACH_OWNER_GOAL> owner_goals;
  std::vector<COACH_TASK> tasks;
  std::vector<COACH_CONTRACT> contracts;
  void clear_owner_goals() { owner_goals.clear(); }
  void clear_tasks() { tasks.clear(); }
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;
};
