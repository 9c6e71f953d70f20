// SCOUTING_REPORT and SCOUTING_SET: scouting reports, kept per player id in
// a set that owns them.
#pragma once

#include <map>

#include "data_device.h"
#include "ruft_types.h"

class SCOUTING_REPORT : public DATA_DEVICE_CLIENT {
 public:
  SCOUTING_REPORT() = default;
  ~SCOUTING_REPORT() override = default;
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;

  // Fresh report of scout about player.
  void init(int32 player, int32 scout);
  int32 player_id = 0;
  int32 scout_id = 0;  // coach id, or -1 for the scouting association
  int32 team_id = 0;
};

class SCOUTING_SET : public DATA_DEVICE_CLIENT {
 public:
  SCOUTING_SET() = default;
  ~SCOUTING_SET() override { clear(); }
  // Stored form: owner id, second id, report count, the reports by player id.
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;
  // Takes the other set's reports (the other set ends empty).
  void take_reports(SCOUTING_SET& other);
  int32 owner_id = 0;   // -1: the scouting association's set
  int32 second_id = 0;

  SCOUTING_SET(const SCOUTING_SET&) = delete;
  SCOUTING_SET& operator=(const SCOUTING_SET&) = delete;

  // Takes the report; an older report about the same player is deleted.
  void add(SCOUTING_REPORT* report);
  SCOUTING_REPORT* find(int32 player_id) const;
  // Deletes the report about the player, if any.
  void remove_player(int32 player_id);
  void clear();
  int32 get_count() const { return static_cast<int32>(reports.size()); }
  // The reports by player id (the team record writes them one by one).
  const std::map<int32, SCOUTING_REPORT*>& get_reports() const { return reports; }

 private:
  // The stored form, read or written (a read replaces every report).
  bool transfer(DATA_DEVICE* device, bool writing);

  std::map<int32, SCOUTING_REPORT*> reports;
};
