// SCHEDULED_GAME: one game of the world's calendar (who plays whom, where,
// when, what kind of game) and, once played, its line score, attendance and
// credited pitchers. Stored in world.dat; read at the world file version.
#pragma once

#include "calendar_date.h"
#include "data_device.h"
#include "ruft_string.h"
#include "ruft_types.h"
#include "world_file_versions.h"

class CITY;
class HUMAN_MANAGER;
class LEAGUE;

// Kinds of game (game_type).
enum SCHEDULED_GAME_TYPE : uint16 {
  GT_REGULAR = 0,
  GT_EXHIBITION = 1,
  GT_SPRING = 2,
  GT_PLAYOFF = 3,
  GT_ALLSTAR = 4,
  GT_TOURNAMENT = 5,
  GT_TOURNAMENT_PLAYOFF = 6,
  GT_HR_DERBY = 7,
  GT_PROSPECTS = 8
};

// Output filter kinds of SCHEDULED_GAME::passes_filter.
enum SCHEDULED_GAME_FILTER : uint8 {
  GAME_FILTER_ALL_LEAGUES = 0,
  GAME_FILTER_HUMAN_LEAGUES = 1,
  GAME_FILTER_HUMAN_ORGANIZATIONS = 2,
  GAME_FILTER_HUMAN_TEAMS = 3,
  GAME_FILTER_MAJOR_LEAGUES = 4
};

constexpr int SCHEDULED_GAME_SCORE_INNINGS = 40;  // entry 0 unused
// The first world file version with the optional-field form of the record.
constexpr int32 SCHEDULED_GAME_PACKED_VERSION = WORLD_V_PACKED_GAMES;

class SCHEDULED_GAME : public DATA_DEVICE_CLIENT {
 public:
  SCHEDULED_GAME() = default;
  ~SCHEDULED_GAME() override = default;

  // Resets the result of the game; keeps id, league, teams, date, time,
  // type, deleted and playoff_game.
  void clear();

  // Read at world_current_file_version; a game without a home or away team
  // comes back deleted. Writing always writes the current form.
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;
  // The form of an older world file version (for fixtures and converters).
  bool read_version(DATA_DEVICE* device, int32 version);
  bool write_version(DATA_DEVICE* device, int32 version);

  // The game's date, or an unset date when day, month or year is 0.
  CALENDAR_DATE* get_date(CALENDAR_DATE* out) const;
  // The start time (hhmm) converted from the park's zone into utc_offset
  // hours; unchanged without a world. Not reduced past midnight.
  int get_local_start_time(float utc_offset) const;
  // The city the game is played in, or null.
  CITY* get_location_city() const;
  // Signed hhmm by which darkness falls after 18:00 at the game's place.
  int get_sunset_offset() const;
  // Twilight at the game's place, in minutes.
  int get_twilight_minutes() const;
  // Draws (slot < 0) or picks (slot mod 5) the start time.
  void set_start_time(int slot);
  bool uses_designated_hitter() const;
  bool involves_manager(const HUMAN_MANAGER* manager, bool also_away) const;
  bool passes_filter(uint8 kind) const;
  bool is_allstar_event() const
  {
    return game_type == GT_ALLSTAR || game_type == GT_HR_DERBY || game_type == GT_PROSPECTS;
  }
  bool counts_for_suspensions() const
  {
    return game_type == GT_REGULAR || game_type == GT_PLAYOFF || game_type == GT_TOURNAMENT ||
           game_type == GT_TOURNAMENT_PLAYOFF;
  }

  // Names of the files that belong to a game.
  RUFT_STRING make_log_html_file_name() const;
  RUFT_STRING make_log_file_name() const;
  RUFT_STRING make_replay_file_name() const;
  RUFT_STRING make_highlights_file_name() const;
  static RUFT_STRING make_wpa_graph_file_name(int32 game_id);
  static RUFT_STRING make_box_score_file_name(int32 game_id);

  int32 game_id = 0;
  int32 league_id = 0;
  int32 home_team = 0;
  int32 away_team = 0;
  int32 attendance = 0;
  uint8 day = 0;
  uint8 month = 0;
  int16 year = 0;
  uint16 time = 0;  // hhmm, park's local time
  uint16 game_type = GT_REGULAR;
  int16 park_id = 0;  // 0: the usual park
  bool played = false;
  bool box_score_flag = false;
  bool log_written = false;
  bool deleted = false;
  bool playoff_game = false;
  uint8 innings = 0;
  uint8 score[2][SCHEDULED_GAME_SCORE_INNINGS] = {};  // [0 away, 1 home][inning]
  uint8 runs0 = 0, runs1 = 0;
  uint8 hits0 = 0, hits1 = 0;
  uint8 errors0 = 0, errors1 = 0;
  uint8 temperature = 0;
  uint8 rain = 0;  // sky: 0 none, 1 clear, 2 partly cloudy, 3 cloudy, 4 stormy
  uint8 team_marks[2] = {};
  int32 winning_pitcher = 0;
  int32 losing_pitcher = 0;
  int32 save_pitcher = 0;
  int32 starter0 = 0, starter1 = 0;
  int32 player_of_the_game = 0;
  bool replay_saved = false;
  bool highlights_saved = false;
  bool in_progress = false;
  bool at_away_park = false;
  RUFT_STRING note;

  // A tournament's host city, supplied by the tournament code (null: the
  // home team's city is the place of every game).
  static CITY* (*tournament_host_city_hook)(const LEAGUE* league);

 private:
  // The fields of both forms (RECORD_FIELDS for the plain form before
  // SCHEDULED_GAME_PACKED_VERSION, PACKED_RECORD_FIELDS from it on).
  template <typename FIELDS>
  bool transfer(FIELDS& f, int32 version);
  bool transfer_version(DATA_DEVICE* device, bool writing, int32 version);
};
