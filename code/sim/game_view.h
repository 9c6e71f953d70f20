// GAME_VIEW: the read interface through which the game screen, the 3D scene,
// the scoreboard, the play-by-play and the managers' logic see a game (a game
// being played, a recorded game being replayed, the home-run derby). Most
// operations have no default; the score and base helpers do.
#pragma once

#include <vector>

#include "data_device.h"
#include "game_pbp.h"
#include "ptrarray.h"
#include "ruft_string.h"
#include "ruft_types.h"

class GAME_REPLAY;
class LEAGUE;
class PARK;
class PLAYER;
class SCHEDULED_GAME;
class TEAM;
struct GAME_SETTINGS;
struct PARK_LIGHTING;  // a park's day or night lighting (the parks code defines it)
struct PITCH_RECORD;
struct PLAYOFF_FIXTURE;
using PLAYOFF_SERIES = PLAYOFF_FIXTURE;  // the older name of a playoff series
struct PITCH_LIST;

// The 3D scene engine of a view. The 3D field code derives the real engine
// and installs its factory; the game only owns and deletes it.
class ENGINE_3D {
 public:
  virtual ~ENGINE_3D() = default;
  // Makes an engine; null while no 3D code is installed.
  static ENGINE_3D* (*factory)();
};

// The replay data a view shows (the replay model grows it).
struct GAME_REPLAY_DATA {
  virtual ~GAME_REPLAY_DATA() = default;
  int32 current_index = -1;
  // The int16 value of each recorded entry (get_shown_replay_entry_value).
  std::vector<int16> entry_values;
};

// Replay capture (replay_capture.cpp)
// The copies of a game's movement entries kept with one replay entry. The
// copied entries own nothing; their lines point at the replay entry's own
// line copies.
struct MOVEMENT_REPLAY {
  MOVEMENT_REPLAY() = default;
  ~MOVEMENT_REPLAY() { clear(); }
  MOVEMENT_REPLAY(const MOVEMENT_REPLAY&) = delete;
  MOVEMENT_REPLAY& operator=(const MOVEMENT_REPLAY&) = delete;
  // Deletes every copied entry, empties the list and zeroes both counters.
  void clear()
  {
    for (MOVEMENT_ENTRY* e : movements)
      delete e;
    movements.clear();
    movement_count = 0;
    line_count = 0;
  }
  std::vector<MOVEMENT_ENTRY*> movements;  // owned, in the game's order
  int32 movement_count = 0;
  int32 line_count = 0;  // lines attached over all copied entries
};
// End of the replay capture block.

// Plays and line score read at the end of a game (box_score.cpp)
// One recorded play of a replay (the replay model may derive it).
class GAME_REPLAY_ENTRY {
 public:
  virtual ~GAME_REPLAY_ENTRY() = default;
  // The batter and the fielder at a position (1 pitcher .. 9), or null.
  virtual PLAYER* get_batter() const { return batter; }
  virtual PLAYER* get_fielder(int position) const
  {
    return position >= 1 && position <= 9 ? fielders[position] : nullptr;
  }
  int8 batting_team = 0;
  int8 fielding_team = 1;
  int16 inning = 1;
  int8 outs = 0;
  uint8 runners[3] = {};
  int16 runs[2] = {};  // each team's runs at the play
  int32 result = 0;    // above 0 a positive result; 9 a home run
  uint8 rbi = 0;
  float wpa = 0.0f;       // win probability added for the batting team
  float leverage = 0.0f;  // leverage index of the situation
  uint8 ended_game = 0;
  uint8 kind = 0;  // REPLAY_KIND_PLATE_APPEARANCE: a plate appearance
  PLAYER* batter = nullptr;       // not owned
  PLAYER* fielders[10] = {};      // by position, not owned

  // Replay capture (replay_capture.cpp)
  // The snapshot of one captured pitch. batting_team, fielding_team, inning,
  // outs (after the pitch), wpa (the win-probability change handed in) and
  // leverage above belong to it too.
  int16 number = 0;             // running number over the game's replays
  GAME_PBP_LIST lines;          // copies of the pitch's play-by-play lines (owned)
  int16 ball_point[2] = {};     // x, y of the ball on the park diagram
  int8 batted_ball_type = -1;
  uint8 ball_speed_class = 0;
  int8 crowd_excitement = 0;
  int32 game_seconds = 0;
  uint8 batter_bats_left = 0;
  uint8 first_baseman_holding = 0;
  RUFT_STRING lineup_names[9];  // batting team by slot (names only while recording)
  uint8 lineup_positions[9] = {};
  int32 lineup_ids[9] = {};
  RUFT_STRING fielder_names[9];  // fielding team, positions 1..9
  int32 fielder_ids[9] = {};
  RUFT_STRING runner_names[3];   // runners before the play, first to third
  int32 runner_ids[3] = {};
  int16 lineup_slot[2] = {};
  uint8 count_before[2] = {};    // balls, strikes before the pitch
  int16 score_before[2] = {};
  int16 hits_before[2] = {};
  int16 errors_before[2] = {};
  int16 inning_runs_before[2] = {};
  int32 ball_location = 0;
  int32 fielder = 0;
  int32 play_difficulty = 0;
  int32 play_code = 0;  // REPLAY_PLAY_* or the plate appearance's result
  int16 hr_distance = 0;
  int16 runs_on_play = 0;
  uint8 range_changed_result = 0;
  uint8 error_on_play = 0;
  uint8 walk_off = 0;
  int32 last_error_position = 0;
  uint8 pitch_result = 0;  // 4 once the count held four balls or three strikes
  uint8 pitch_type = 0;
  uint8 pitch_speed = 0;
  uint8 exit_velocity = 0;
  uint8 launch_angle = 0;
  int32 infield_alignment = 0;   // 3D view only
  int32 outfield_alignment = 0;  // 3D view only
  uint8 holding_flag = 0;        // 3D view only
  MOVEMENT_REPLAY movement_copy;  // 3D view only
  // End of the replay capture block.
};
constexpr uint8 REPLAY_KIND_PLATE_APPEARANCE = 4;
constexpr int REPLAY_LINE_SCORE_INNINGS = 41;  // innings 1..40; entry 0 unused
// End of the plays and line score block.

// A recorded game. The replay model derives the real recording (entries,
// line score, saved form) and installs its factory; the game owns, links and
// saves it through this base.
class GAME_REPLAY : public DATA_DEVICE_CLIENT {
 public:
  ~GAME_REPLAY() override
  {
    for (int i = 0; i < plays.count; ++i)
      delete static_cast<GAME_REPLAY_ENTRY*>(plays.get(i));
  }

  // Plays and line score read at the end of a game (box_score.cpp)
  // Writes the recording to a replay file of the saved game's replay folder;
  // false while no replay model is installed.
  virtual bool save(const char* file_name, int mode)
  {
    (void)file_name;
    (void)mode;
    return false;
  }
  PTRARRAY plays;  // GAME_REPLAY_ENTRY*, owned, in the order played
  uint8 line_score[2][REPLAY_LINE_SCORE_INNINGS] = {};  // runs per team and inning
  // End of the plays and line score block.
  // Replay capture (replay_capture.cpp)
  // The header, set by the first capture; later captures change only
  // line_score and current_entry.
  uint8 header_set = 0;
  int32 away_team_id = 0;
  int32 home_team_id = 0;
  int32 park_id = 0;
  int32 crowd_level = 0;
  int32 attendance = 0;
  RUFT_STRING away_name;
  RUFT_STRING home_name;
  RUFT_STRING away_abbreviation;
  RUFT_STRING home_abbreviation;
  RUFT_STRING title;
  int32 scheduled_game_id = 0;
  int32 year = 0;
  int32 current_entry = -1;  // index of the last entry
  // End of the replay capture block.
  // Makes an empty recording; null while no replay model is installed.
  static GAME_REPLAY* (*factory)();

  // The replay's data part (shown on the game screen); null when none.
  virtual GAME_REPLAY_DATA* get_data() { return nullptr; }
  ENGINE_3D* engine_3d = nullptr;  // not owned
};

// One 3D or animation item of a view.
struct VIEW_ITEM {
  virtual ~VIEW_ITEM() = default;
  int32 kind = 0;  // VIEW_ITEM_TEXT: a text item
  float start_time = 0.0f;
  float current_time = 0.0f;
  float text_time = 0.0f;  // seconds at which the item's text is shown; <= 0 none
};
constexpr int32 VIEW_ITEM_TEXT = 16;

// One line of play text shown in turn; belongs to the view item of its index.
struct TIMED_MARKER {
  int32 view_item = 0;  // index into the view items
  float time = 0.0f;    // seconds
  RUFT_STRING text;
};

class GAME_VIEW {
 public:
  GAME_VIEW();
  virtual ~GAME_VIEW();
  GAME_VIEW(const GAME_VIEW&) = delete;
  GAME_VIEW& operator=(const GAME_VIEW&) = delete;

  // Text delay of the play text (milliseconds) and its mode (1: per character).
  // Program-wide settings, changed only on the application thread between games.
  static int32 text_delay_ms;
  static int32 text_delay_mode;
  // Win expectancy of the batting team from the win-expectancy table; null
  // (no table installed): 0.
  static double (*win_expectancy_hook)(int inning, int batting_team, int outs, bool first, bool second,
                                       bool third, int score_difference);

  // ---- The view operations in their order.
  virtual bool is_replay() const { return false; }
  virtual LEAGUE* get_league() const = 0;
  virtual GAME_SETTINGS* get_game_settings() = 0;
  virtual SCHEDULED_GAME* get_scheduled_game() const = 0;
  virtual TEAM* get_team(int team) const = 0;
  virtual PARK* get_park() const = 0;
  virtual int get_crowd_level() const = 0;
  virtual int get_daylight_level() const = 0;
  virtual int32& get_game_value_c_ref() = 0;
  virtual int get_batting_team() const = 0;
  virtual int get_fielding_team() const = 0;
  virtual int get_inning() const = 0;
  virtual int get_balls() const = 0;
  virtual int get_balls_before_pitch() const = 0;
  virtual int get_strikes() const = 0;
  virtual int get_strikes_before_pitch() const = 0;
  virtual int get_outs() const = 0;
  virtual const PITCH_LIST* get_pitches_this_pa() const = 0;
  virtual const PITCH_LIST* get_pitches_previous_pa() const = 0;
  virtual int get_current_pitch_outcome() const = 0;
  virtual int get_previous_pitch_outcome() const = 0;
  virtual int get_current_pitch_kind() const = 0;
  virtual int get_previous_pitch_kind() const = 0;
  virtual const PITCH_RECORD* get_current_pitch() const = 0;
  virtual double get_win_probability(int team) const;
  virtual uint8 get_batter_bats_left() const = 0;
  virtual int get_batting_order_slot(int team) const = 0;
  virtual PLAYER* get_runner(int base) const = 0;
  virtual PLAYER* get_runner_before_play(int base) const = 0;
  virtual PLAYER* get_pitcher() const = 0;
  virtual PLAYER* get_batter() const = 0;
  virtual RUFT_STRING get_batter_notes() const = 0;
  virtual PLAYOFF_FIXTURE* get_playoff_series() const = 0;
  virtual int get_inning_runs(int inning, int team) const = 0;
  virtual int get_runs(int team) const = 0;
  virtual int get_hits(int team) const = 0;
  virtual int get_errors(int team) const = 0;
  virtual bool is_roof_closed() const = 0;
  virtual int get_temperature() const = 0;
  virtual int get_weather_kind() const = 0;
  virtual int get_step_state() const = 0;
  virtual int get_attendance() const = 0;
  virtual int get_rain_chance() const = 0;
  virtual int get_wind_speed() const = 0;
  virtual int get_wind_direction() const = 0;
  virtual bool is_holding_runner() const = 0;
  virtual int get_infield_alignment() const = 0;
  virtual int get_outfield_alignment() const = 0;
  virtual int16& get_old_value_ref_1() = 0;
  virtual int16& get_old_value_ref_2() = 0;
  virtual int get_old_value_3() const = 0;
  virtual int get_old_value_4() const = 0;
  virtual PTRARRAY* get_view_items() { return &view_items; }
  virtual PTRARRAY* get_timed_markers() { return &timed_markers; }
  virtual int get_crowd_size() const = 0;
  virtual int get_crowd_excitement() const = 0;
  virtual bool is_human_deciding() const = 0;
  virtual PLAYER* get_fielder(int position) const = 0;
  virtual uint8 get_step_flag_old() const = 0;
  virtual int get_play_type() const = 0;
  virtual int get_play_value_f() const = 0;
  virtual int get_ball_location() const = 0;
  virtual const PARK_LIGHTING* get_park_lighting() const = 0;
  virtual bool set_lighting(int lighting) = 0;
  virtual RUFT_STRING get_batter_or_runner_name(int index, bool short_form) const = 0;
  virtual RUFT_STRING get_fielder_name(int position, bool short_form) const = 0;
  virtual void init_fielder_positions() = 0;
  virtual PLAYER* get_lineup_player(int team, int slot) const = 0;
  virtual int get_lineup_position(int team, int slot) const = 0;
  virtual float get_text_end_time(bool same_item_spacing) = 0;
  virtual float get_current_marker_time() const { return 0.0f; }
  virtual bool has_current_view_item() const { return false; }
  virtual void queue_end_of_play_scene(int a, int b) { (void)a; (void)b; }
  virtual RUFT_STRING get_clock_text() const { return RUFT_STRING(); }
  virtual uint8 get_step_flag_20() const = 0;
  virtual bool has_shown_replay() const = 0;
  virtual GAME_REPLAY_DATA* get_shown_replay_data() const = 0;
  virtual int get_shown_replay_entry_value() const { return 0; }
  virtual int get_hit_distance() const { return 0; }
  virtual float get_pitcher_fatigue_level(PLAYER* pitcher, bool with_strategy) const
  {
    (void)pitcher;
    (void)with_strategy;
    return 0.0f;
  }
  virtual PLAYER* get_roster_player(int team, int index) const
  {
    (void)team;
    (void)index;
    return nullptr;
  }
  virtual int get_exit_velocity() const = 0;
  virtual bool is_game_over() const = 0;

  // ---- Score and base helpers (defaults).
  virtual int other_team(int team) const { return team == 0 ? 1 : 0; }
  virtual int get_score_difference(int team) const { return get_runs(team) - get_runs(other_team(team)); }
  virtual int count_runners() const;
  virtual bool lead_at_least(int n) const { return get_score_difference(0) >= n || get_score_difference(1) >= n; }
  virtual bool are_bases_loaded() const { return count_runners() == 3; }
  virtual bool are_bases_empty() const { return count_runners() == 0; }
  virtual bool is_winning(int team) const { return get_runs(other_team(team)) < get_runs(team); }
  virtual bool is_tied() const { return get_runs(0) == get_runs(1); }
  // Deletes the 3D engine; unless keep_closed, makes a new one with
  // create_3d_engine and returns its result.
  virtual GAME_REPLAY* reset_3d_engine(bool keep_closed);
  virtual GAME_REPLAY* create_3d_engine() = 0;

  // Deletes the view items, empties the list and restores the initial state.
  void reset_view_state();

  // ---- View state.
  PTRARRAY view_items;      // VIEW_ITEM*, owned
  int16 current_view_item = 0;  // index into view_items; > 0 = there is one
  PTRARRAY timed_markers;   // TIMED_MARKER*, owned
  float view_floats[3] = {-1.0f, -1.0f, -1.0f};
  int32 view_ints[5] = {-1, -1, -1, -1, -1};
  uint8 view_flags[4] = {};
  ENGINE_3D* engine_3d = nullptr;  // owned, made on demand

 protected:
  // The current view item, or null.
  VIEW_ITEM* current_item() const;
  void delete_timed_markers();
};
