// LEAGUE_EVENT: one dated entry of the league calendar kept in the world's
// league-event list (a phase change, a draft, an award announcement...).
// Stored in world.dat; read at the world file version.
#pragma once

#include "calendar_date.h"
#include "data_device.h"
#include "ruft_string.h"
#include "ruft_types.h"

class RECORD_FIELDS;

// Event types.
enum LEAGUE_EVENT_TYPE : int16 {
  LE_INAUGURAL_DRAFT = 1,
  LE_FIRST_YEAR_DRAFT = 2,
  LE_DRAFT_POOL = 3,
  LE_RULE_5_DRAFT = 4,
  LE_TRADING_DEADLINE = 5,
  LE_EXPANSION_DRAFT = 6,
  LE_EXPANSION_PROTECTION = 7,
  LE_ARBITRATION = 8,
  LE_ROSTER_EXPANSION = 9,
  LE_PRESEASON = 10,
  LE_SPRING_TRAINING = 11,
  LE_OPENING_DAY = 12,
  LE_SEASON_ENDS = 13,
  LE_ALLSTAR_TEAMS = 14,
  LE_PLAYOFFS = 15,
  LE_OFFSEASON = 16,
  LE_FREE_AGENCY_FILINGS = 17,
  LE_WINTER_MEETINGS_START = 18,
  LE_WINTER_MEETINGS_END = 19,
  LE_ALLSTAR_GAME = 20,
  LE_MANAGER_AWARD = 21,
  LE_MVP_AWARD = 22,
  LE_PITCHER_AWARD = 23,
  LE_ROOKIE_AWARD = 24,
  LE_DEFENSE_AWARD = 25,
  LE_DRAFT_SIGNING_DEADLINE = 26,
  LE_INTERNATIONAL_FA = 27,
  LE_FREE_AGENT_DRAFT = 28,
  LE_ALLSTAR_VOTING = 29,
  LE_HOF_RESULTS = 30,
  LE_OFFENSE_AWARD = 31,
  LE_RELIEVER_AWARD = 32,
  LE_HOF_VOTING = 33,
  LE_PROMOTION_RELEGATION = 34,
  LE_CUSTOM_AWARD = 35,
  LE_EXPANSION_TEAMS = 36,
  LE_PROSPECTS_GAME = 37,
  LE_HR_CHALLENGE = 38,
  LE_SIMULATION = 40,
  LE_ROSTER_EXPANSION_ENDS = 41,
  LE_INTERNATIONAL_SHOWCASE = 42,
  LE_BATTER_OF_MONTH = 101,
  LE_PITCHER_OF_MONTH = 102,
  LE_ROOKIE_OF_MONTH = 103,
  LE_PLAYER_OF_WEEK = 104
};

// The first world file version that stores the type as int16 and the
// real-life date of a simulation day.
constexpr int32 LEAGUE_EVENT_SHORT_TYPE_VERSION = 130;
// The first world file version whose event types are in today's numbering;
// older types are converted by LEAGUE_EVENT::convert_old_type.
constexpr int32 LEAGUE_EVENT_CURRENT_TYPES_VERSION = 104;

class LEAGUE_EVENT : public DATA_DEVICE_CLIENT {
 public:
  LEAGUE_EVENT() = default;
  // A new event of a type: needs_human_action is set for the types that stop
  // the day-advance for the user (1, 2, 4, 6, 7, 28).
  LEAGUE_EVENT(const CALENDAR_DATE& date, int16 event_type, int32 league, const char* text,
               int16 real_date = 0);
  ~LEAGUE_EVENT() override = default;

  // Read at world_current_file_version; written in the current form.
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;
  bool read_version(DATA_DEVICE* device, int32 version);
  bool write_version(DATA_DEVICE* device, int32 version);

  // The types made with needs_human_action set.
  static bool type_needs_human_action(int16 event_type);
  // Moves a type stored by a world file up to version 103 to the current
  // numbering.
  static int16 convert_old_type(int16 event_type, int32 file_version);

  int32 event_id = 0;   // 1-based slot in the world's list
  int32 league_id = 0;  // 0: no particular league
  CALENDAR_DATE start_date{0, 0, 0};
  int16 type = 0;
  uint8 event_over = 0;
  uint8 deleted = 0;
  RUFT_STRING name;
  uint8 needs_human_action = 0;
  int16 real_sim_date = 0;  // month * 100 + day (simulation events only)

 private:
  bool transfer(RECORD_FIELDS& fields, int32 version);
};
