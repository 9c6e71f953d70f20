// WORLD: the root record of a saved game (leagues, geography, options), and
// NATION with its name pools. The fields and operations the database core
// uses; the world record grows these classes.
#pragma once

#include "accounts_data.h"
#include "calendar_date.h"
#include "data_device.h"
#include "ptrarray.h"
#include "ruft_string.h"
#include "ruft_types.h"

class LEAGUE;
class STORYLINE_ENGINE;

class NATION : public DATA_DEVICE_CLIENT {
 public:
  ~NATION() override = default;
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;
  int32 id = 0;
  RUFT_STRING name;
  uint8 selectable = 1;
  PTRARRAY first_name_pool;  // PERSON_NAME*, not owned
  PTRARRAY last_name_pool;   // PERSON_NAME*, not owned
  int32 first_name_weight_total = 0;
  int32 last_name_weight_total = 0;
};

class CITY {
 public:
  virtual ~CITY() = default;
  int32 id = 0;
  RUFT_STRING name;
  int32 nation_id = 0;
};

// One item of the live ticker of games in progress.
struct LIVE_TICKER_ITEM {
  RUFT_STRING text;
  int16 values_a[3] = {};
  int32 values_b[2] = {};
  int16 value_c = 0;
  uint8 flag = 0;
  int32 value_d = 0;
};

class WORLD : public DATA_DEVICE_CLIENT {
 public:
  WORLD() = default;
  ~WORLD() override;
  // Stored form of world.dat; reading sets DATABASE::protection_mode, the
  // owner's save timestamp, its DB_PROTECTION_DATA in protected modes and
  // the file-hash entries of the files written before world.dat. The owner
  // is the database of storyline_engine (else current_database).
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;
  // A nation by name, or null.
  NATION* find_nation_by_name(const char* text) const;
  WORLD(const WORLD&) = delete;
  WORLD& operator=(const WORLD&) = delete;

  // The league with that id, or null.
  LEAGUE* get_league(int32 id) const;
  // The tournament with that id (a league marked as tournament), or null.
  LEAGUE* find_tournament(int32 id) const;
  LEAGUE* get_main_league() const { return get_league(main_league_id); }
  int get_current_year() const { return current_date.year; }

  PTRARRAY leagues;  // LEAGUE*, owned
  PTRARRAY nations;  // NATION*, owned
  int32 main_league_id = 0;
  CALENDAR_DATE current_date{0, 0, 0};
  uint8 dont_reuse_ids = 0;
  uint8 real_time_sim_running = 0;
  uint8 team_scouting = 0;
  uint8 online_league = 0;
  uint8 format = 0;  // own format field, set to 2 before every save
  STORYLINE_ENGINE* storyline_engine = nullptr;  // not owned (the database's)
  int32 current_manager_id = 0;  // 1-based position in human_managers.dat
  uint8 historical_exhibition = 0;
  int32 stored_language = 1;
  // Trade-deadline countdown: while running, deadline_end_time is seconds
  // since the epoch; a save stores the seconds that remained instead.
  uint8 deadline_countdown_running = 0;
  int32 deadline_minutes = 0;
  int64 deadline_end_time = 0;
  // Real-time simulation state and the games being played.
  int32 real_time_sim_values[4] = {};
  CALENDAR_DATE real_time_sim_date{0, 0, 0};
  PTRARRAY live_ticker;  // LIVE_TICKER_ITEM*, owned
  int32 card_mode_last_sim_day = 0;
  uint8 rating_scale_selection[3] = {};
  // The two texts that default to the game folder name.
  RUFT_STRING league_file_name;
  RUFT_STRING game_folder_text;
  // Quick-start values handed over by the entry screen.
  RUFT_STRING quick_start_texts[8];
  int32 quick_start_values[4] = {};
  uint8 quick_start_flag = 0;
  // Online-league connection settings and the key that identifies the world.
  RUFT_STRING world_key;
  ONLINE_LEAGUE_ACCOUNTS accounts;
};
