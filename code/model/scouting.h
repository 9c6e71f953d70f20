// SCOUTING_REPORT and SCOUTING_SET: scouting reports, kept per player id in
// a set that owns them. The scouting code grows these classes.
#pragma once

#include <map>

#include "ruft_types.h"

class SCOUTING_REPORT {
 public:
  SCOUTING_REPORT() = default;
  virtual ~SCOUTING_REPORT() = default;
  // Fresh report of scout about player.
  void init(int32 player, int32 scout);
  int32 player_id = 0;
  int32 scout_id = 0;  // coach id, or -1 for the scouting association
  int32 team_id = 0;
};

class SCOUTING_SET {
 public:
  SCOUTING_SET() = default;
  ~SCOUTING_SET() { clear(); }
  SCOUTING_SET(const SCOUTING_SET&) = delete;
  SCOUTING_SET& operator=(const SCOUTING_SET&) = delete;

  // Takes the report; an older report about the same player is deleted.
  void add(SCOUTING_REPORT* report);
  SCOUTING_REPORT* find(int32 player_id) const;
  // Deletes the report about the player, if any.
  void remove_player(int32 player_id);
  void clear();
  int32 get_count() const { return static_cast<int32>(reports.size()); }

 private:
  std::map<int32, SCOUTING_REPORT*> reports;
};
