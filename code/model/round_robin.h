// ROUND_ROBIN_SCHEDULER: every team of a group meets every other team
// equally often (circle method, rounds in random order), meetings split
// between the two parks, spare calendar days spread over the season as
// common off days or as catch-up days for games held back.
#pragma once

#include "schedule_generator.h"

class ROUND_ROBIN_SCHEDULER : public SCHEDULE_GENERATOR {
 public:
  ROUND_ROBIN_SCHEDULER(LEAGUE* league, const CALENDAR_DATE* start, int game_type,
                        const SCHEDULE_RULES* rules, WORLD* world = nullptr);
  // A ready group (TEAM*, not owned; the playoff pools): the league may be
  // null.
  ROUND_ROBIN_SCHEDULER(LEAGUE* league, const CALENDAR_DATE* start, int game_type,
                        const SCHEDULE_RULES* rules, const PTRARRAY* group,
                        WORLD* world = nullptr);
  ~ROUND_ROBIN_SCHEDULER() override;

  // False, with nothing scheduled, when games per team is 0, or when the
  // typical series is 2 or more and games per team is not a multiple of it
  // or common off days are off.
  bool generate() override;
  // Schedules the teams in `teams` (shuffled first); later_start begins one
  // day late when there are spare days.
  void schedule_group(bool later_start);

  PTRARRAY teams;  // TEAM*, not owned: the current group

 private:
  bool group_given = false;
};
