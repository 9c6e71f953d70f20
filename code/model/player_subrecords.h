// The small records a PLAYER owns and stores inside his players.dat record:
// strategy settings per organisation, computed values and the value cache,
// salary history, injuries, single-game achievements, awards, league-leader
// entries, and (player_subrecords_ratings.h) the rating sets.
//
// Each record's get_from_data_device reads the form of the player file
// version in players_current_file_version (PLAYER_AWARD: the award version
// of the saved game, player_award_current_version); read_version names the
// version explicitly. Writers always write the current form. A failed step
// sets the device's error flag and ends the operation with false; fields read
// before keep their new values.
#pragma once

#include "calendar_date.h"
#include "data_device.h"
#include "player_subrecords_ratings.h"
#include "ruft_string.h"
#include "ruft_types.h"

// Current player file version (players.dat, retired.dat).
constexpr int32 PLAYER_SUBRECORDS_VERSION = 137;
// Award version of the saved game's version list, and the one being read
// (the world reader sets it from its class-version table).
constexpr int32 PLAYER_AWARD_VERSION = 3;
extern int32 player_award_current_version;

// The user's default for "Allow as PH when tired" (the team strategy
// screen keeps it); a new strategy record of a card-mode game starts with it.
extern bool strategy_dtd_allow_ph_user_default;

// A player's strategy settings for one organisation.
class PLAYER_STRATEGY_STRUCT : public DATA_DEVICE_CLIENT {
 public:
  PLAYER_STRATEGY_STRUCT();
  ~PLAYER_STRATEGY_STRUCT() override = default;
  PLAYER_STRATEGY_STRUCT(const PLAYER_STRATEGY_STRUCT&) = default;
  PLAYER_STRATEGY_STRUCT& operator=(const PLAYER_STRATEGY_STRUCT&) = default;

  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;
  bool read_version(DATA_DEVICE* device, int32 version);
  // Presence bits the packed form of a version uses (44 at 130 and above).
  static int32 packed_field_count(int32 version);
  // The team-file form (defined with the player's packed rating fields).
  bool put_plain(DATA_DEVICE* device);
  bool get_plain(DATA_DEVICE* device, int32 team_file_version);

  int32 team_id = 0;
  bool strategy_override_team = false;
  uint8 strategy_stealing = 0;
  uint8 strategy_running = 0;
  uint8 strategy_bunt_for_hit = 0;
  uint8 strategy_sac_bunt = 0;
  uint8 strategy_hit_run = 0;
  uint8 strategy_hook_start = 0;
  uint8 strategy_hook_relief = 0;
  uint8 strategy_pitch_around = 0;
  uint8 strategy_intentional_walk = 0;
  uint8 strategy_hold_runner = 0;
  uint8 strategy_infield_in = 0;
  uint8 strategy_infield_shift = 0;
  uint8 strategy_outfield_shift = 0;
  uint8 strategy_guard_lines = 0;
  uint8 strategy_reserved_27 = 0;
  uint8 strategy_outfield_depth = 0;
  uint8 strategy_pitch_count = 0;    // 0 no limit
  uint8 strategy_batters_faced = 0;  // 0 no limit
  bool strategy_flag_31 = false;
  bool strategy_never_pinch_hit = false;
  uint8 strategy_bench_days = 0;     // the count includes the current day
  uint8 strategy_position = 0;       // depth-chart position 2-10 (0 none), or pitching role
  bool strategy_locked = false;
  uint8 strategy_staff_role = 0;     // 0 none
  uint8 strategy_opener_role = 0;    // 10 opener, 11 follower, else 0
  uint8 strategy_role_extra = 0;     // cleared with strategy_staff_role
  uint8 strategy_dtd_sit_min = 0;
  bool strategy_dtd_allow_ph = true;
  bool strategy_def_sub_if_tired = false;
  bool strategy_tired_hook = false;
  bool strategy_two_way = false;
  uint8 strategy_lineup_vs_lhp = 0;  // 0 none, 1-9, 10 bench
  uint8 strategy_lineup_vs_rhp = 0;
  uint8 strategy_bench_fatigue = 0;
  uint8 strategy_sp_bench_fatigue = 0;
  uint8 strategy_rp_bench_fatigue = 0;
  uint8 strategy_ph_min_inning = 0;
  uint8 strategy_ph_for_player = 0;
  uint8 strategy_ph_platoon = 0;
  bool strategy_save_for_leverage = false;
  uint8 strategy_def_sub_insert_inning = 0;
  uint8 strategy_def_sub_remove_inning = 0;
  bool strategy_skip_dh = false;
};

// A player's computed values; 1100 is the reference of a top-level league.
class PLAYER_VALUE : public DATA_DEVICE_CLIENT {
 public:
  PLAYER_VALUE() = default;
  ~PLAYER_VALUE() override = default;
  PLAYER_VALUE(const PLAYER_VALUE&) = default;
  PLAYER_VALUE& operator=(const PLAYER_VALUE&) = default;

  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;
  bool read_version(DATA_DEVICE* device, int32 version);
  // Every value back to 0 (team_id too).
  void clear() { *this = PLAYER_VALUE(); }

  int16 offensive_value = 0;
  int16 offensive_value_talent = 0;
  int16 offensive_value_vsl = 0;
  int16 offensive_value_vsr = 0;
  int16 pitching_value = 0;
  int16 pitching_value_talent = 0;
  int16 pitching_value_vsl = 0;
  int16 pitching_value_vsr = 0;
  int16 defensive_value[10] = {};         // by position code
  int16 defensive_value_talent[10] = {};
  int16 leadoff_value_vsl = 0;
  int16 leadoff_value_vsr = 0;
  int16 running_value = 0;
  int16 stealing_value = 0;
  int16 relief_value = 0;
  int16 relief_value_talent = 0;
  int16 starter_value = 0;
  int16 overall_value = 0;
  int16 talent_value = 0;
  int16 ratings_value = 0;
  int16 career_value = 0;
  int16 stats_value_0 = 0;
  int16 stats_value_1 = 0;
  int16 stats_value_2 = 0;
  int16 stats_mod_0 = 0;
  int16 stats_mod_1 = 0;
  int16 stats_mod_2 = 0;
  int16 pitching_stats_value_0 = 0;
  int16 pitching_stats_value_1 = 0;
  int16 pitching_stats_value_2 = 0;
  int16 pitching_stats_mod_0 = 0;
  int16 pitching_stats_mod_1 = 0;
  int16 pitching_stats_mod_2 = 0;
  int32 team_id = 0;  // the club whose settings were applied
};

// One cached value computation.
class PLAYER_VALUE_CACHE_ITEM : public DATA_DEVICE_CLIENT {
 public:
  PLAYER_VALUE_CACHE_ITEM() = default;
  ~PLAYER_VALUE_CACHE_ITEM() override = default;
  PLAYER_VALUE_CACHE_ITEM(const PLAYER_VALUE_CACHE_ITEM&) = default;
  PLAYER_VALUE_CACHE_ITEM& operator=(const PLAYER_VALUE_CACHE_ITEM&) = default;

  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;
  bool read_version(DATA_DEVICE* device, int32 version);

  CALENDAR_DATE date{0, 0, 0};  // when it was made
  int32 coach_id = 0;           // scouting coach whose view was used
  PLAYER_VALUE value;           // value.team_id is the cache's team key
};

// One season's pay with one organisation.
class PLAYER_SALARY_HISTORY : public DATA_DEVICE_CLIENT {
 public:
  PLAYER_SALARY_HISTORY() = default;
  ~PLAYER_SALARY_HISTORY() override = default;
  PLAYER_SALARY_HISTORY(const PLAYER_SALARY_HISTORY&) = default;
  PLAYER_SALARY_HISTORY& operator=(const PLAYER_SALARY_HISTORY&) = default;

  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;
  bool read_version(DATA_DEVICE* device, int32 version);

  int32 team_id = 0;
  int32 salary = 0;
  int16 year = 0;
  uint8 uniform = 255;  // 255 unknown
};

// One injury, current or past.
class PLAYER_INJURY : public DATA_DEVICE_CLIENT {
 public:
  PLAYER_INJURY() = default;
  ~PLAYER_INJURY() override = default;
  PLAYER_INJURY(const PLAYER_INJURY&) = default;
  PLAYER_INJURY& operator=(const PLAYER_INJURY&) = default;

  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;
  bool read_version(DATA_DEVICE* device, int32 version);

  int32 injury_id = 0;         // 1-based injury type of the database
  uint8 setbacks = 0;
  uint8 side = 0;              // 2 left, otherwise right
  uint8 recovery_unclear = 0;  // time left open-ended
  uint8 surgery = 0;
  int32 length = 0;            // total days
  int32 days_left = 0;
  int32 career_ended = 0;      // -1 when the injury ended the career
  int16 dtd_effect = 0;
  uint8 day_to_day = 0;
  uint8 pending = 0;           // diagnosis pending
  CALENDAR_DATE date{0, 0, 0};
  RUFT_STRING text;            // own description in place of the type's name
};

// A notable single game.
class PLAYER_GAME_ACHIEVEMENT : public DATA_DEVICE_CLIENT {
 public:
  PLAYER_GAME_ACHIEVEMENT() = default;
  ~PLAYER_GAME_ACHIEVEMENT() override = default;
  PLAYER_GAME_ACHIEVEMENT(const PLAYER_GAME_ACHIEVEMENT&) = default;
  PLAYER_GAME_ACHIEVEMENT& operator=(const PLAYER_GAME_ACHIEVEMENT&) = default;

  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;
  bool read_version(DATA_DEVICE* device, int32 version);

  uint8 kind = 0;
  int32 league_id = 0;  // the player's league then
  RUFT_STRING text;     // description, " (League: ", abbreviation, ")"
};

// One award.
class PLAYER_AWARD : public DATA_DEVICE_CLIENT {
 public:
  PLAYER_AWARD() = default;
  ~PLAYER_AWARD() override = default;
  PLAYER_AWARD(const PLAYER_AWARD&) = default;
  PLAYER_AWARD& operator=(const PLAYER_AWARD&) = default;

  // Reads at player_award_current_version.
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;
  bool read_version(DATA_DEVICE* device, int32 award_version);

  int32 league_id = 0;
  int32 team_id = 0;
  uint8 sub_league_id = 0;
  uint8 award_id = 0;
  int16 year = 0;
  int16 season = 0;
  uint8 position = 0;
  uint8 day = 0;
  uint8 month = 0;
  uint8 finish = 1;  // place in the voting; 1 the winner
};

// One place on a leader board.
class PLAYER_LEAGUE_LEADER : public DATA_DEVICE_CLIENT {
 public:
  PLAYER_LEAGUE_LEADER() = default;
  ~PLAYER_LEAGUE_LEADER() override = default;
  PLAYER_LEAGUE_LEADER(const PLAYER_LEAGUE_LEADER&) = default;
  PLAYER_LEAGUE_LEADER& operator=(const PLAYER_LEAGUE_LEADER&) = default;

  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;

  int32 league_id = 0;
  uint8 sub_league_id = 0;
  int16 year = 0;
  uint8 category = 0;  // the statistic
  uint8 place = 0;
  double amount = 0.0;
};
