// GAME: one baseball game while it is played, watched or simulated: its
// scheduled game, the two sides and their lineups, the count, outs and
// runners, the play being resolved, the weather, the managers' orders, the
// pitches of the plate appearance, the in-game state of every rostered
// player and the statistics gathered, with the saved form of a game in
// progress. A game is stepped, read and written by one thread at a time and
// touches no shared state while it runs; it takes no locks.
//
// Team index 0 is the visiting team, 1 the home team; bases 0-2 are first to
// third; position codes 1 pitcher .. 9 right field, 10 DH, 11 pinch hitter,
// 12 pinch runner.
#pragma once

#include <deque>
#include <vector>

#include "batting_stats.h"
#include "crowd.h"
#include "data_device.h"
#include "fielding_stats.h"
#include "game_pbp.h"
#include "game_versions.h"
#include "game_weather.h"
#include "game_view.h"
#include "ingame_manager.h"
#include "pitching_stats.h"
#include "ptrarray.h"
#include "rating_rates.h"
#include "ruft_string.h"
#include "ruft_types.h"
#include "stats_auto_count.h"

class LEAGUE;
class PARK;
class PLAYER;
class PLAYOFFS_STRUCT;
class RECORD_FIELDS;
class SCHEDULED_GAME;
class TEAM;
class DATABASE;
struct STRATEGY_CELL;


// One pitch: its 8-byte record in stored order. A new record is 1,3,4,0,0,0,0,0.
struct PITCH_RECORD {
  uint8 pitch_type = 1;   // pitch type 1..12
  uint8 column = 3;       // column 0..6 of the location grid
  uint8 row = 4;          // row 0..7 of the location grid (0 lowest)
  uint8 offset_x = 0;     // signed cm from the zone's middle
  uint8 offset_y = 0;     // signed cm
  uint8 speed = 0;        // miles per hour
  uint8 strike_flag = 0;  // 1: swinging, called or foul strike
  uint8 result = 0;       // the pitch result (0 ball .. 4 the plate appearance ends)
};
static_assert(sizeof(PITCH_RECORD) == 8);

// Pitches of one plate appearance, oldest first. Storage is reserved once so
// that throwing a pitch does not allocate.
struct PITCH_LIST {
  PITCH_LIST() { records.reserve(32); }
  int count() const { return static_cast<int>(records.size()); }
  const PITCH_RECORD* get(int index) const
  {
    return index >= 0 && index < count() ? &records[static_cast<size_t>(index)] : nullptr;
  }
  const PITCH_RECORD* last() const { return records.empty() ? nullptr : &records.back(); }
  std::vector<PITCH_RECORD> records;
};

// The game's pitches: those of the plate appearance under way (the one in
// flight kept apart as current), the previous plate appearance's, and the
// last pitch finished.
struct GAME_PITCHES {
  PITCH_LIST this_pa;
  PITCH_LIST previous_pa;
  PITCH_RECORD current;
  PITCH_RECORD last;
  bool has_current = false;
  bool has_last = false;

  // Stored with the game: a count, then the pitches of this plate appearance
  // with the current one last (read back as current).
  bool transfer(RECORD_FIELDS& fields, int32 version);
};

// The game's statistics lines by position, added to the league's totals at
// the end of the game.
struct GAME_POSITION_TOTALS {
  BASIC_BATTING_STATS batting[13];
  BASIC_PITCHING_STATS pitching;
  FIELDING_STATS fielding[10];

  // Stored with the game: the batting lines, the pitching line, the
  // fielding lines, each in its own stored form.
  bool transfer(RECORD_FIELDS& fields);
};

// The settings a game is made with (control bytes: 1 "Human Control",
// 0 "Computer AI").
struct GAME_SETTINGS {
  uint8 human_team[2] = {};
  uint8 human_offense[2] = {};
  uint8 human_defense[2] = {};
  uint8 human_pitching[2] = {};
  uint8 human_substitutions[2] = {};
  uint8 human_baserunning[2] = {};
  uint8 designated_hitter = 0;
  uint8 simulated = 0;
  uint8 pitcher_warmup_rule = 0;  // 1 "Use warmup rule", 0 "No warmup required"
  int32 park_id = 0;              // 1-based world park number; 0 = the usual park
};

// One of a player's ten in-game event records.
struct GAME_PLAYER_EVENT {
  int16 value_a = 0;
  uint8 value_b = 0;
  uint8 value_c = 0;
  int32 value_d = 0;
  uint8 value_e = 0;
};

// The in-game state of one player on a game roster (saved with the game, in
// the order of its fields here). Values named only by their place belong to
// the step machine, the play resolution and the in-game manager.
struct GAME_PLAYER_STATE {
  GAME_PLAYER_STATE() = default;
  ~GAME_PLAYER_STATE();
  GAME_PLAYER_STATE(const GAME_PLAYER_STATE&) = delete;
  GAME_PLAYER_STATE& operator=(const GAME_PLAYER_STATE&) = delete;

  PLAYER* player = nullptr;  // not owned
  int32 player_id = 0;
  PLAYER* responsible_pitcher = nullptr;
  int32 game_team_id = 0;
  int32 game_team_id_2 = 0;
  uint8 game_position = 0;
  uint8 game_bytes_a[10] = {};
  uint8 game_bytes_b[10] = {};
  GAME_PLAYER_EVENT events[10];
  int16 position_ratings[10] = {};
  int16 game_values_a[10] = {};
  int16 game_values_b[4] = {};
  int32 game_value_c = 0;
  uint8 condition_at_start = 100;  // 0-100
  double old_double = 0.0;         // only files before version 50 fill it
  uint8 flag_a = 0;
  uint8 started_game = 0;
  uint8 flags_b[3] = {};
  uint8 needs_rest = 0;
  uint8 tired_at_start = 0;
  uint8 condition_now = 100;  // 0-100
  uint8 late_inning_entry = 0;
  uint8 moved_in_change = 0;
  uint8 flag_c = 0;
  int16 pitch_count = 0;  // 500 or more: no count
  int16 pitching_counters[2] = {};
  int16 energy = 0;  // pitches he can throw today before tiring
  uint8 inherited_runners = 0;
  uint8 inherited_runners_scored = 0;
  uint8 bytes_c[2] = {};
  uint8 game_flags[10] = {};  // [GAME_FLAG_MUST_LEAVE]: must leave the game
  uint8 bytes_d[2] = {};
  uint8 plate_appearances = 0;
  uint8 leader_ranks[10] = {};
  uint8 value_e = 0;
  int16 value_f = 0;
  uint8 bytes_g[5] = {};
  uint8 value_h = 0;
  int16 run_counter = 0;
  uint8 value_i = 0;
  BASIC_FIELDING_STATS* game_fielding = nullptr;  // owned, made on demand
  uint8 starter_like = 0;
  uint8 inning_entered = 0;

  uint8& must_leave() { return game_flags[3]; }
  BASIC_FIELDING_STATS* get_game_fielding(bool create);
};
constexpr int GAME_FLAG_MUST_LEAVE = 3;
constexpr int32 NO_PITCH_COUNT = 500;

// One side's lineup while a game runs.
struct GAME_LINEUP_SLOT {
  int32 player_id = 0;
  uint8 position = 0;
};

// A side's game state: who is available, who plays where, the batting order.
struct GAME_SIDE {
  PTRARRAY game_roster;                     // PLAYER*, not owned
  PLAYER* defense_by_position[11] = {};     // by position code; [0] unused, [1] the pitcher
  GAME_LINEUP_SLOT batting_order[9];
  int32 starting_pitcher_id = 0;
};

// League rules the game's queries read; the set-up copies them from the
// league so that no league setting is read during play.
struct GAME_LEAGUE_RULES {
  uint8 tie_inning = 0;        // 0: ties are played out
  int8 starter_fatigue = 0;
  int8 reliever_fatigue = 0;
};

// The kinds of decision a side's control settings cover.
enum GAME_CONTROL : uint8 {
  CONTROL_OFFENSE = 0,
  CONTROL_DEFENSE = 1,
  CONTROL_PITCHING = 2,
  CONTROL_SUBSTITUTIONS = 3,
  CONTROL_BASERUNNING = 4
};

class GAME : public DATA_DEVICE_CLIENT, public GAME_VIEW, public AUTO_COUNT<GAME> {
 public:
  // Links the game to its scheduled game (teams, league, park resolved from
  // the database and world), copies the settings and sets the start values.
  // database may be null (then nothing is resolved). quick_sim: no outputs.
  GAME(SCHEDULED_GAME* scheduled, const GAME_SETTINGS& settings, DATABASE* database, bool quick_sim);
  ~GAME() override;
  GAME(const GAME&) = delete;
  GAME& operator=(const GAME&) = delete;

  // ---- Saved form. The reader follows read_version_number (set by the file
  // header's reader before get_from_data_device); the writer writes the
  // newest form. write_version writes an older form (fixtures, converters).
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;
  bool read_version(DATA_DEVICE* device, int32 version);
  bool write_version(DATA_DEVICE* device, int32 version);
  int32 read_version_number = GAME_RECORD_VERSION;

  // ---- GAME's own virtual operations.
  GAME_REPLAY* create_3d_engine() override;
  // As the view's, and the replays lose their link to the deleted engine.
  GAME_REPLAY* reset_3d_engine(bool keep_closed) override;
  void init_fielder_positions() override;  // fielder placement fills it
  float get_pitcher_fatigue_level(PLAYER* pitcher, bool with_strategy) const override;

  // ---- View operations answered by the game.
  int get_inning() const override;
  int get_daylight_level() const override;
  int32& get_game_value_c_ref() override { return game_value_c; }
  float get_text_end_time(bool same_item_spacing) override;
  float get_current_marker_time() const override;
  bool has_current_view_item() const override { return current_view_item > 0; }
  PLAYER* get_fielder(int position) const override;
  void queue_end_of_play_scene(int a, int b) override;
  LEAGUE* get_league() const override { return league; }
  GAME_SETTINGS* get_game_settings() override { return &game_settings; }
  SCHEDULED_GAME* get_scheduled_game() const override { return scheduled_game; }
  TEAM* get_team(int team) const override { return team == 0 || team == 1 ? teams[team] : nullptr; }
  uint8 get_step_flag_20() const override { return step_flag_20; }
  PARK* get_park() const override { return park; }
  int get_crowd_level() const override { return crowd_level; }
  int get_batting_team() const override { return batting_team; }
  int get_fielding_team() const override { return fielding_team; }
  int get_balls() const override { return balls; }
  int get_balls_before_pitch() const override { return count_before_pitch[0]; }
  int get_strikes() const override { return strikes; }
  int get_strikes_before_pitch() const override { return count_before_pitch[1]; }
  int get_outs() const override { return outs; }
  const PITCH_LIST* get_pitches_this_pa() const override { return &pitches.this_pa; }
  const PITCH_LIST* get_pitches_previous_pa() const override { return &pitches.previous_pa; }
  int get_current_pitch_outcome() const override;
  int get_previous_pitch_outcome() const override;
  int get_current_pitch_kind() const override;
  int get_previous_pitch_kind() const override;
  const PITCH_RECORD* get_current_pitch() const override { return pitches.has_current ? &pitches.current : nullptr; }
  uint8 get_batter_bats_left() const override { return batter_bats_left; }
  int get_batting_order_slot(int team) const override;
  PLAYER* get_runner(int base) const override { return base >= 0 && base < 3 ? runners[base] : nullptr; }
  PLAYER* get_runner_before_play(int base) const override
  {
    return base >= 0 && base < 3 ? runners_before_play[base] : nullptr;
  }
  PLAYER* get_pitcher() const override { return pitcher; }
  PLAYER* get_batter() const override { return batter; }
  RUFT_STRING get_batter_notes() const override;  // batter notes fill it
  PLAYOFF_FIXTURE* get_playoff_series() const override { return playoff_series; }
  bool is_game_over() const override;
  int get_inning_runs(int inning, int team) const override;
  int get_runs(int team) const override;
  int get_hits(int team) const override;
  int get_errors(int team) const override;
  bool is_roof_closed() const override { return weather.roof_closed != 0; }
  int get_temperature() const override { return weather.temperature; }
  int get_weather_kind() const override { return weather.weather_kind; }
  int get_step_state() const override { return step_state; }
  int get_attendance() const override { return attendance; }
  int get_rain_chance() const override { return weather.rain_chance; }
  int get_wind_speed() const override { return weather.wind_speed; }
  int get_wind_direction() const override { return weather.wind_direction; }
  int get_infield_alignment() const override { return infield_alignment; }
  int get_outfield_alignment() const override { return outfield_alignment; }
  int16& get_old_value_ref_1() override { return old_int16[0]; }
  int16& get_old_value_ref_2() override { return old_int16[1]; }
  int get_old_value_3() const override { return old_int16[2]; }
  int get_old_value_4() const override { return old_int16[3]; }
  int get_crowd_size() const override { return crowd_size; }
  int get_crowd_excitement() const override { return crowd_excitement; }
  bool is_human_deciding() const override;
  uint8 get_step_flag_old() const override { return old_step_byte; }
  int get_play_type() const override { return play_type; }
  int get_play_value_f() const override { return play_value_f; }
  int get_ball_location() const override { return ball_location; }
  bool set_lighting(int value) override;
  const PARK_LIGHTING* get_park_lighting() const override;
  RUFT_STRING get_batter_or_runner_name(int index, bool short_form) const override;
  RUFT_STRING get_fielder_name(int position, bool short_form) const override;
  RUFT_STRING get_clock_text() const override;
  PLAYER* get_lineup_player(int team, int slot) const override;
  int get_lineup_position(int team, int slot) const override;
  bool is_holding_runner() const override { return holding_runner != 0; }
  bool has_shown_replay() const override { return shown_replay != nullptr; }
  GAME_REPLAY_DATA* get_shown_replay_data() const override;
  int get_shown_replay_entry_value() const override;
  int get_hit_distance() const override { return hit_distance; }
  PLAYER* get_roster_player(int team, int index) const override;
  int get_exit_velocity() const override { return exit_velocity; }

  // ---- Game queries.
  // The runs differ by 1 to n either way, or the score is tied.
  bool is_score_within(int n) const;
  // The team's strategy record for the game phase and score situation; null
  // without a team.
  const STRATEGY_CELL* get_team_strategy_record(int team) const;
  // Strategy value of category 1-28 for the team, optionally with the
  // player's own override, kept within the bounds the manager coach allows.
  int get_strategy_value(int team, PLAYER* player, int category) const;
  // Hours and minutes now (start plus minutes played), not wrapped at 24 h.
  int get_time_now_hhmm() const;
  // Whether the computer makes a side's decisions of one kind: when the user
  // does not control it, or when the game plays itself (auto_play or no
  // screen) without a manual override; substitutions only without a screen
  // and with neither auto_play nor auto_substitutions_off.
  bool is_computer_deciding(int team, GAME_CONTROL control) const;
  // The batter bats from the left side against the pitcher: a left-handed
  // batter, or a switch hitter facing a pitcher who does not throw left (no
  // pitcher: right).
  static uint8 bats_left_against(const PLAYER* batter_player, const PLAYER* pitcher_player);
  // Stores the crowd's excitement, kept within half the crowd's intensity.
  void set_crowd_excitement(int value);

  // ---- Operations on the record.
  // Moves the pitches of the plate appearance to the previous list and
  // clears the current and last pitch.
  void archive_pitches();
  // A fresh current pitch (1,3,4,0,...); the pitch that was current joins
  // pitches.this_pa and becomes pitches.last.
  PITCH_RECORD* start_new_pitch();
  // Drops the play's animation objects and timed markers and rewinds the
  // view items.
  void reset_play_animation();
  // A new temporary player of the database, this game's own, added to the
  // side's roster when it runs short; returns his id, 0 on failure.
  int32 add_temporary_player(LEAGUE* for_league, int team, int player_kind);
  // The stored game's temporary player negative_id (made when missing), back
  // on the side's roster; returns his id, 0 on failure.
  int32 add_temporary_player(LEAGUE* for_league, int team, int player_kind, int32 negative_id);
  // The in-game state of a player; null when he has none (find) or when no
  // player is given (add makes one for a rostered player).
  GAME_PLAYER_STATE* find_player_state(const PLAYER* player) const;
  GAME_PLAYER_STATE* find_player_state(int32 player_id) const;
  GAME_PLAYER_STATE* add_player_state(PLAYER* player);
  // The player with an id, through the game's database; null for 0 or unknown.
  PLAYER* lookup_player(int32 id) const;
  // The side's lineup as it stands (team index 0 or 1; null otherwise).
  GAME_SIDE* get_side(int team) { return team == 0 || team == 1 ? &sides[team] : nullptr; }
  const GAME_SIDE* get_side(int team) const { return team == 0 || team == 1 ? &sides[team] : nullptr; }
  // Appends a line to the game log.
  void add_game_text(const char* text);

  // Called by the destructor while the world still holds teams: removes a
  // side's temporary players from its team. The roster code installs it.
  static void (*remove_temporary_players_hook)(TEAM* team);
  // Called when a temporary player joins a tournament side (signing).
  static void (*sign_player_hook)(TEAM* team, PLAYER* player);
  // Conditioning check of a pitcher (true outside the card mode).
  static bool (*is_conditioned_hook)(const PLAYER* pitcher);
  // The manager coach's control of a strategy category (0 kept, 1 limited,
  // 2 full) and his own value for it; null: full control.
  static int (*coach_control_hook)(const TEAM* team, int category, int* coach_value);
  // Strategy byte index 0-23 of a category 1-28 in a team's strategy
  // record; -1: the category has no byte. Null: categories 1-24 in order.
  static int (*strategy_byte_hook)(int category);
  // Batter notes, defensive placement and the 3D closing scene (their own
  // code installs them; null: "", the fielder placement of
  // defense_alignment.cpp, and nothing).
  static RUFT_STRING (*batter_notes_hook)(const GAME* game);
  static void (*init_fielder_positions_hook)(GAME* game);
  static void (*end_of_play_scene_hook)(GAME* game, int a, int b);
  // The park's lighting record for day or night; null: none.
  static const PARK_LIGHTING* (*park_lighting_hook)(const PARK* park, int lighting);

  // ---- Links and owned objects.
  DATABASE* database = nullptr;  // not owned
  SCHEDULED_GAME* scheduled_game = nullptr;
  PLAYOFFS_STRUCT* playoffs = nullptr;
  PLAYOFF_FIXTURE* playoff_series = nullptr;
  GAME_SETTINGS game_settings;
  TEAM* teams[2] = {};
  LEAGUE* league = nullptr;
  PARK* park = nullptr;
  GAME_LEAGUE_RULES league_rules;
  GAME_SIDE sides[2];
  PTRARRAY player_states;  // GAME_PLAYER_STATE*, owned
  GAME_PITCHES pitches;
  PTRARRAY pitchers_used[2];      // PLAYER*, in order; the last pitches now
  PTRARRAY slot_history[2][9];    // PLAYER*, every holder of the slot in order
  PTRARRAY scoring_runners;       // PLAYER*, crossed the plate in this play
  PTRARRAY tracked_runners;       // PLAYER*, run counter still running
  PTRARRAY game_texts;            // RUFT_STRING*, owned: the game log's lines
  GAME_REPLAY* game_replay = nullptr;        // owned, saved in this record
  GAME_REPLAY* highlights_replay = nullptr;  // owned, own file
  GAME_REPLAY* shown_replay = nullptr;       // owned
  GAME_POSITION_TOTALS position_totals;
  SHORT_BATTING_STATS work_short_batting;  // scratch, never saved
  BASIC_BATTING_STATS work_batting;
  BASIC_PITCHING_STATS work_pitching;
  BASIC_FIELDING_STATS work_fielding;
  RUFT_STRING play_text;
  RUFT_STRING game_notes;
  RUFT_STRING recap_text;
  RUFT_STRING headline;
  RUFT_STRING team_texts[2][3];

  // ---- Working copies of the settings.
  uint8 control_offense[2] = {};
  uint8 control_defense[2] = {};
  uint8 control_pitching[2] = {};
  uint8 control_substitutions[2] = {};
  uint8 control_baserunning[2] = {};
  uint8 dh_in_use[2] = {};
  uint8 sim_output = 0;

  // ---- Situation.
  int16 batting_team = 0;
  int16 fielding_team = 1;
  int16 outs = 0;
  int16 balls = 0;
  int16 strikes = 0;
  int16 count_before_pitch[2] = {};
  int16 batting_order_slot[2] = {};
  int16 hits_before_play[2] = {};
  int16 errors_before_play[2] = {};
  int16 outs_before_play = 0;
  int16 half_inning_runs = 0;
  int16 half_inning_hits = 0;
  int16 half_inning_errors = 0;
  int16 half_inning_left_on_base = 0;
  int16 left_on_base[2] = {};
  PLAYER* pitcher = nullptr;
  PLAYER* batter = nullptr;
  uint8 batter_bats_left = 0;
  PLAYER* runners[3] = {};
  PLAYER* runners_before_play[3] = {};
  int16 step_state = 1;
  uint8 game_over = 0;
  uint8 called_game = 0;
  uint8 pa_over = 0;
  uint8 inning_start = 1;
  uint8 postponed = 0;
  uint8 resume_pending = 0;
  uint8 background_game = 0;
  uint8 fresh_start = 0;
  int32 lighting = 0;  // 0 day, 1 night
  int32 elapsed_seconds = 0;
  int32 start_time_hhmm = 0;
  int32 start_seconds = 0;
  int32 infield_alignment = 0;
  int32 outfield_alignment = 0;
  uint8 holding_runner = 0;
  int32 defense_order = 1;
  int32 offense_order = 1;
  int32 last_defense_order = 1;
  int32 last_offense_order = 1;
  int16 pitcher_batting_slot[2] = {-1, -1};
  uint8 needs_new_pitcher[2] = {};
  uint8 daily_lineup_used[2] = {};
  int32 warming_up[2][2] = {};
  int32 recent_play_codes[2][10] = {};
  int32 team_results_counted[2] = {};
  int32 importance[2] = {-1, -1};  // not saved
  PLAYER* winning_pitcher = nullptr;
  PLAYER* losing_pitcher = nullptr;
  PLAYER* save_pitcher = nullptr;
  PLAYER* player_of_the_game = nullptr;
  PLAYER* planned_pitcher = nullptr;
  PLAYER* planned_follower[2] = {};
  PLAYER* play_event_player = nullptr;
  PLAYER* pending_replacement = nullptr;  // not saved
  uint8 play_done = 0;                    // not saved
  uint8 exhibition_dialog_game = 0;       // not saved
  void* historical_game = nullptr;        // not saved, not owned
  double win_prob_before_play = 0.0;
  double leverage_before_play = 0.0;
  uint8 crowd_size = 0;      // 10-90
  int8 crowd_excitement = 0;  // within +- half of crowd_size
  int32 attendance = 0;
  int32 crowd_level = 4;
  int32 stats_level = 0;
  uint8 auto_play = 0;
  uint8 manual_override = 0;
  uint8 auto_substitutions_off = 0;

  // ---- Play details (play resolution sets them).
  int32 play_type = 0;
  int32 ball_location = 0;
  int32 fielding_position = 0;
  int32 play_fielder_1 = 0;
  int32 play_fielder_2 = 0;
  int32 play_fielder_3 = -1;
  int32 hit_distance = 0;  // feet
  int16 exit_velocity = 0;
  int32 play_value_a = -1;
  int32 play_value_b = 0;
  int32 play_value_c = 2;
  int32 play_value_d = 0;
  int32 play_value_e = 0;
  int32 play_value_f = 0;
  int32 play_value_g = 0;
  int32 play_value_h = 0;
  int32 play_value_i = 0;
  int32 play_value_j = 0;
  int32 play_code = -1;
  int32 state_code = 0;
  int32 default_pitch_outcome = 0;
  int32 error_outs = 0;
  int32 half_inning_pa_count = 0;
  int32 game_value_b = 0;
  int32 game_value_c = -1;
  int16 game_value_d = 0;
  double game_double_a = 0.0;
  int16 leading_team = 2;  // 0 visitors lead, 1 home team leads, 2 tied

  // ---- Weather in the game.
  // The sky, wind and rain (temperature below 34 makes precipitation snow).
  GAME_WEATHER_STATE weather{.temperature = 75};
  int16 delay_minutes = 0;
  uint8 had_delay = 0;

  // Weather and crowd (game_weather.cpp)
  // Draws the weather from the park's climate, the date and start time and
  // the home team's previous home game (set-up; a resumed suspended game).
  void draw_weather();
  // crowd_size from the game's kind, the home team's season and the crowd;
  // crowd_excitement 0. Nothing for a sim_output or quick_sim game.
  void set_crowd_intensity();
  // The league's batting environment below; nothing without a league.
  void calibrate_league_environment();
  // The league's batting environment of this game (factors, rates, spreads).
  LEAGUE_ENVIRONMENT environment;
  // End of the weather and crowd block.

  // End of game and box score (game_end.cpp)
  // Adds the game's positional totals to the league's (regular-season and
  // tournament games; exhibition fielding only) and zeroes what was added.
  void add_totals_to_league();
  // The recap story (also left in play_text); winner and loser are team indexes.
  RUFT_STRING compose_recap(int winner, int loser);
  // The play of the game for a team (0 visitor, 1 home), or null.
  GAME_REPLAY_ENTRY* find_key_play(int team);
  uint8 end_game_done = 0;     // end_game ran; a second call does nothing (not saved)
  uint8 results_recorded = 0;  // the result went to both teams (not saved)
  // End of the end of game and box score block.

  // Set-up and restore (game_setup.cpp)
  // The choices that depend on the scheduled game and the world's output
  // settings (stats level, start time, playoff series, output flags, league
  // rules); construct_game runs it after the constructor.
  void apply_construction_choices();
  // Copies the league rules the game reads during play into league_rules.
  void fill_league_rules();
  // Pre-game set-up; false when the game cannot start (postponed set for a
  // rain-out).
  bool set_up_game(bool on_worker);
  // The rain-out draw of the set-up; true when the game is postponed.
  bool draw_rain_out();
  // Last checks, starting lineups and the game-start accounting.
  void validate_lineups();
  // Re-prepares a restored game or one of the world's games in progress.
  void prepare_resumed_game();
  // A rostered player's in-game values (resumed: the kept values stay).
  void prepare_player(PLAYER* player, int team, bool resumed);
  // Home attendance, gate money and the per-game payroll of the game start.
  void book_game_start();
  // The side's starter: its pitcher at position 1, else its planned starter;
  // null when none.
  PLAYER* get_starting_pitcher(int team) const;
  uint8 computer_lineups[2] = {};      // the computer handles the side's lineups; not saved
  int16 available_pitchers[2] = {};    // pitchers out of the rotation able to pitch; not saved
  uint8 text_engine_prepared = 0;      // play-by-play text asked for; not saved
  // End of the set-up and restore block.

  // In-game manager (ingame_manager.cpp)
  // League settings the manager reads, copied from the league.
  INGAME_MANAGER_RULES manager_rules;
  void load_manager_rules();
  // Vocabulary and shared measures; none changes the game.
  int get_bullpen_depth(int team) const;                      // BULLPEN_DEPTH
  bool is_lead_within(int team, int runs) const;
  bool may_change_pitcher(int team, bool only_when_fielding) const;
  bool usage_option_allows(int usage_option) const;
  double get_stamina_factor(bool for_pitcher_on_mound) const;
  // The pitcher's hook for starters (as_starter) or relievers, -5..5.
  int get_effective_hook(PLAYER* pitcher_player, bool as_starter) const;
  // A starter or a follower: started_game differs from starter_like.
  bool is_handled_as_starter(const PLAYER* pitcher_player) const;
  // get_pitcher_fatigue_level(p, true) truncated: 0 fresh .. 6 exhausted.
  int get_fatigue_level(PLAYER* pitcher_player) const;
  // is_available_at_position at position 1.
  bool is_pitcher_available(PLAYER* player, int team, bool check_rest, bool check_injury, int importance_value,
                            bool bench_override) const;
  bool is_rotation_starter(int team, const PLAYER* player) const;
  // The team's importance, 0 when not set.
  int get_importance(int team) const;

  // Player availability (player_availability.cpp)
  // Whether the player may be used for the team at a position code in this
  // game (1 pitcher, 10 any hitter, 11 pinch hitter): not deleted, not used
  // in it yet, not suspended outside spring training, with injury_check no
  // injury beyond day-to-day, with rest_rule rested (a pitcher not marked
  // needs_rest, a fielder not exhausted), and not benched by his strategy
  // unless bench_override (then only when resting is not checked or he is
  // healthy). Lineups, pitcher searches and substitutions all ask this.
  bool is_available_at_position(int team, const PLAYER* player, int position, bool rest_rule, bool injury_check,
                                int importance_value, bool bench_override = false) const;
  // The player record's own rule (with its day-to-day rules by importance)
  // once it exists; null: the rule above.
  static bool (*available_at_position_hook)(const GAME* game, int team, const PLAYER* player, int position,
                                            bool rest_rule, bool injury_check, int importance_value,
                                            bool bench_override);
  // The pitcher now in the game for the team (last of pitchers_used), or null.
  PLAYER* get_current_pitcher(int team) const;
  // His pitching line of this game, or null.
  static const BASIC_PITCHING_STATS* get_game_pitching(const PLAYER* player);
  // Marks of GAME_PLAYER_STATE::game_flags (0 without a state).
  bool has_game_flag(const PLAYER* player, int flag) const;
  void set_game_flag(PLAYER* player, int flag, bool on);

  // Walks, batter match-ups and lineup checks.
  bool wants_intentional_walk() const;
  int get_batter_side(int team) const;                     // 1 right, 2 left
  int get_batter_bats(int team) const;                     // 1, 2, 3; 0 none
  int get_upcoming_batters_side(int team, int count) const;  // 2: more lefts
  // The batter is clearly more dangerous than the on-deck hitter.
  bool is_batter_worth_walking(int tendency) const;
  bool keeps_fielder_in(int team, PLAYER* player, bool lenient) const;
  // Clears the position of broken lineup slots; true: set the lineup again.
  bool lineup_needs_repair(int team);
  // The bench player to take over a position (substitution code installs
  // it; null hook: none).
  static PLAYER* (*manager_find_substitute_hook)(const GAME* game, int team, int position, bool relaxed,
                                                 PTRARRAY* exclusions);

  // Relief roles and matchups (relief_roles.cpp)
  int32 pick_reliever_by_role(int side, int role) const;  // player id, 0 none
  bool wants_matchup_reliever(int side);
  bool hitter_threatens(int pitcher_hand, int batters_ahead, int matchup_setting) const;
  // End of the in-game manager block.

  // Bullpen and pitching changes (bullpen.cpp)
  // The bullpen role the situation needs: 2, 4, 5, 6, 8, 9, 11 or 12.
  int choose_relief_role(int team, bool situation_only);
  // Whether the closer (or stopper) should come in; not looking ahead, the
  // candidate becomes planned_pitcher and is marked late_inning_entry.
  bool wants_late_inning_reliever(int team, bool looking_ahead);
  // The pitcher of the roster who fills a role (falling back to related
  // roles), or null; may add a temporary pitcher to the side.
  PLAYER* find_reliever_for_role(int team, int role);
  // A reliever to follow the current one for a platoon or leverage edge.
  PLAYER* choose_follow_up_reliever(int team);
  // The pitching-change tests (pitching_changes.cpp).
  bool is_pitcher_near_limit(int team, PLAYER* pitcher_player);
  bool should_change_pitcher(int team, PLAYER* pitcher_player, bool before_inning);
  PLAYER* choose_new_pitcher(int team);
  // End of the bullpen and pitching changes block.

  // Lineups (game_lineups.cpp)
  // historical_game, when set, points at the LEAGUE_HISTORICAL_LINEUP of the
  // real game (lineup 1 the visitors' unless the team keys say otherwise).
  // Settles the side's starting pitcher into defense_by_position[1] and
  // starting_pitcher_id; true when that id is non-zero. quiet: a missing
  // starter is neither reported nor cleared (starting_pitchers.cpp).
  bool check_starting_pitcher(int team, bool quiet);
  // A free player (not in the batting order, not the starter) for a
  // position: 1 a starting pitcher, 2-10 a fielder or DH. narrow false widens
  // the search (for position 1: the planned starter was tired, rest counts).
  // 0 or -1 when none.
  int32 pick_player_for_position(int team, int position, bool narrow);
  // The first position the batting order lacks (6,2,8,4,5,9,7,3, then 10
  // with a DH); 0 when all are held.
  int first_open_position(int team) const;
  // Fills the side's batting order, dh_in_use and pitcher_batting_slot.
  void select_game_lineup(int team);
  // Removes players who may not play; unless check_only, lets utilities
  // start, fills open positions, improves the defence and places newcomers.
  void prepare_lineup(int team, bool check_only, bool human_sets_lineup);
  // Whether utility starts at position instead of regular today (starts: he
  // starts one game in that many). calendar: [month][day] team game days.
  bool utility_starts_today(int team, PLAYER* utility, int position, int starts, PLAYER* regular,
                            const uint8 (*calendar)[32]);
  // Brings a historical lineup's player to the side's team; true when he
  // now belongs to it.
  bool assign_real_lineups(PLAYER* player, int team);
  // Player entry and situation queries (player_entry.cpp).
  bool replace_unavailable_players(int team, bool check_only);
  void start_pitcher_game(PLAYER* pitcher_player, TEAM* team);
  void start_batter_game(PLAYER* player);
  double get_current_leverage() const;
  void update_batter_bats_left();
  // Without a DH, puts the starter into the pitcher's batting slot; then
  // sets defense_by_position 2-10 from the batting order.
  void fill_pitcher_slot(int team);
  // The side's batting order holds the player (any slot).
  bool is_in_batting_order(int team, int32 player_id) const;
  // End of the lineups block.

  // Alignments and delays (defense_alignment.cpp)
  // Places the fielders of the 3D scene for infield_alignment,
  // outfield_alignment and holding_runner; nothing without a scene.
  void apply_alignments();
  // The computer's alignments and hold decision before a pitch, then
  // apply_alignments.
  void choose_defensive_alignment();
  // Whether the first baseman holds the runner on first.
  bool should_hold_runner() const;
  // The weather step at the start of a plate appearance (game_delays.cpp);
  // true when a weather event happened (last_weather_event says which).
  bool weather_step();
  // One delay of the given minutes, from its start to its decision; the
  // WEATHER_EVENT it ends in.
  int run_weather_delay(int minutes);
  // Official: the 6th inning or later, or the home team leads batting in the 5th.
  bool is_official_game() const;
  // A delay in this game may end in a call or a suspension.
  bool may_call_or_suspend() const;
  int32 last_weather_event = 0;  // not saved
  // End of the alignments and delays block.

  // Substitutions (substitutions.cpp); vocabulary in substitutions.h.
  // A player's marks of the substitutions that the saved player state has
  // no room for (not saved).
  struct SUB_PLAYER_MARKS {
    int32 player_id = 0;
    int16 planned_position = 0;  // chosen for him in this pass; 0 none
    uint8 entry_codes[4] = {};   // codes of the moves that chose him
    uint8 entry_code_count = 0;
    uint8 times_faced_pitcher = 0;
    uint8 removed = 0;         // he has left the game
    uint8 shown_in_field = 0;  // the replay shows him at his position
    uint8 depth_chart_used = 0;  // the substitute search took him from the depth chart
    int32 reached_base_code = 1;  // 0: placed on second by the extra-inning rule
  };
  struct SUBSTITUTION_PASS;
  // The player's marks; made when create is set (null for no player).
  SUB_PLAYER_MARKS* get_sub_marks(const PLAYER* player, bool create);
  // The computer makes the side's substitutions: control_substitutions is
  // 0, or sim_output is set and auto_play is not.
  bool computer_makes_substitutions(int side) const;
  // Slot k's player takes position c (0-10; 0 loses his position). False
  // (and the change refused) for a slot outside 0-8 or without a player.
  bool change_lineup_defense(int side, int slot, int position);
  // Puts the player into slot 0-8 at the position code (0 none, 1-10, 11
  // PH, 12 PR); the slot's previous player leaves the game and hands over
  // his base or turn at bat (insert_lineup, lineup_changes.h). False for no
  // player, a bad slot, or a player who has left or bats elsewhere.
  bool insert_player_lineup(int side, PLAYER* player, int slot, int position);
  void bring_in_pitcher(int side, PLAYER* new_pitcher, bool place_in_lineup);
  void replace_pitcher(int side, bool leave_open);
  void remove_player(int side, PLAYER* player, bool no_replacement);
  bool take_out_player(int side, PLAYER* player);
  // The bench player to take over a position code (2-10, 11 PH, 12 PR):
  // choose_substitute (lineup_changes.h) with force = relaxed: relaxed
  // ignores rest and, when nobody fits, takes anybody available; players in
  // exclusions are skipped. Null when none.
  PLAYER* find_substitute(int side, int position, bool relaxed, const PTRARRAY* exclusions);
  // A two-way starter leaving the mound stays in as the side's DH (league
  // "sp_stay", game with the DH setting); true when he did.
  bool keep_starter_as_dh(int side);
  // The computer manager's lineup pass for one side.
  void make_substitutions(int side, PLAYER* new_pitcher);
  bool fill_position(int side, int position, SUBSTITUTION_PASS& pass, int base_code);
  // Not saved. A deque: the marks handed out stay valid while more are added.
  std::deque<SUB_PLAYER_MARKS> sub_marks;
  int32 work_pitching_inherited = 0;         // runners on when the pitcher entered; not saved
  // End of the substitutions block.

  // Step machine (game_steps.cpp)
  // Moves the game on: target 0 one pitch or event (back at state 1), -1 the
  // current state, 1-7 up to that state, its work once. True when a pitch or
  // event was completed (or the pause option asks to stop).
  static bool step(GAME* game, int target);
  // Stores a suspended game in the open saved game (game_steps.h).
  static void save_game_in_progress(GAME* game);
  // The runners, outs and plate-appearance tools the step uses live in the
  // bases, outs and runs block (bases_outs.cpp).
  uint8 step_text_needed = 0;       // not saved
  uint8 run_without_batted_ball = 0;  // this play scored without a batted ball; not saved
  uint8 stepping_to_target = 0;     // a targeted step before state 4 is under way; not saved
  uint8 pause_reason = 0;           // the pause option fired; not saved
 private:
  void step_state_work(int state);
  void step_pre_pitch();
  void step_snapshot();
  void step_defense();
  void step_between_defense_and_offense();
  void step_offense();
  void step_pitch();
  void step_after_play();
  void step_next();
  bool step_balk();
  bool step_pickoff();
  void step_throw_pitch();
  void step_pitching_change_check(int team);
  void step_pickoff_orders(int team);
  void step_pitch_around_order(int team);
  void step_next_batter();
  void step_change_sides();
  void step_extra_inning_runner();
  void step_crowd_excitement();
  void step_lead_tracking(int runs_on_play);
  void reset_play_fields();
  void ensure_game_lines();
 public:
  // End of the step machine block.

  // Plate-appearance result (pa_result.cpp, pa_ratings.cpp)
  // Draws the result code of the plate appearance (1 K, 2 BB, 3 out in play,
  // 6-9 hits, 10 HBP, 11 CI); count_adjusted weighs in the count,
  // framing_shift (-1, 0, +1) an umpire's framing call. Rewrites the four
  // records below, may set no_home_run and raise the pitcher's pitch limit.
  // Without a batter or a pitcher: 1 and nothing else.
  int decide_pa_result(bool count_adjusted, int framing_shift);
  // The chances per 100,000 of the drawing (its steps from the day's
  // ratings on); false without a batter or a pitcher.
  bool compute_pa_chances(bool count_adjusted, int framing_shift, struct PA_CHANCES* out);
  // The day's ratings of the current batter and pitcher into
  // pa_batter_ratings and pa_pitcher_ratings.
  void prepare_pa_ratings();
  BATTING_RATINGS pa_batter_ratings;
  PITCHING_RATINGS pa_pitcher_ratings;
  BATTING_RATES pa_batter_rates;
  PITCHING_RATES pa_pitcher_rates;
  double last_pa_batter_babip = 0.0;  // the batter's BABIP as last blended; not saved
  // End of the plate-appearance result block.

  // Pre-pitch decisions (prepitch_decisions.cpp); vocabulary in
  // prepitch_decisions.h.
  // The computer's order for the batting side on this pitch into
  // offense_order (1 "Swing Away!" when nothing fires, or without a batter
  // or a pitcher); nothing else changes.
  void decide_offense_order();
  // Scales a steal's frequency factor for the runner's speed and stealing,
  // the count and the outs: kind 1 a steal of second, 2 of third; other
  // kinds and a null runner leave it unchanged.
  void adjust_steal_factor(const PLAYER* runner, int kind, double& factor) const;
  // The batter is clearly more dangerous than the on-deck batter, margin
  // lowering the bar (the fielding manager's level for pitching around).
  bool is_batter_better_than_on_deck(int margin) const { return is_batter_worth_walking(margin); }
  // End of the pre-pitch decisions block.

  // Scoring lines (scoring_lines.cpp)
  // The last scoring line (team abbreviation, ": ", the summary and the
  // runners who scored) and whether runs scored on it. Not saved.
  RUFT_STRING last_scoring_line;
  uint8 last_line_scored = 0;
  // End of the scoring lines block.

  // Lineup changes (lineup_changes.cpp)
  // A player's entry records of this game (not saved): the substitution
  // number on his side (0 not a substitute), the position code and inning he
  // came in at, the player whose batting spot he took (his own id when he
  // was its first holder), the inning of his last turn at bat (0 none; the
  // step sets it, insert_lineup clears it for a player who leaves) and the
  // flag that his position line is wanted in the box score.
  struct LINEUP_ENTRY {
    int32 player_id = 0;
    int16 substitution_number = 0;
    int16 entry_position = 0;
    int16 entry_inning = 0;
    int32 replaced_id = 0;
    int16 last_at_bat_inning = 0;
    uint8 position_line_wanted = 0;
  };
  // The player's entry records; made when create is set (null for no player).
  LINEUP_ENTRY* get_lineup_entry(const PLAYER* player, bool create);
  const LINEUP_ENTRY* get_lineup_entry(const PLAYER* player) const;
  std::deque<LINEUP_ENTRY> lineup_entries;  // a deque: handed-out entries stay valid
  // End of the lineup changes block.

  // Bases, outs and runs (bases_outs.cpp, process_play.cpp)
  // The only ways the play code changes runners, outs and the game's
  // statistics. Positions are 1 pitcher .. 9 right field; bases 0-2.
  // The runner on base moves up 1-3 bases (second: 1-2, third: 1) and
  // pushes the runners ahead of him; scorers join scoring_runners. Nothing
  // with three outs, nor once the winning run is in (bottom of the ninth or
  // later, not silent). silent: no play event.
  void advance_runner(int base, int bases = 1, bool silent = false);
  // One out with the pitcher's third of an inning and every fielder's.
  void add_out();
  void credit_putout(int position);
  void credit_assist(int position);
  void charge_error(int position, bool batter_reaches);
  void credit_double_play(int position);
  void credit_triple_play(int position);
  // outcome 0 missed, 1 made, other: made only. position < 1: the beaten
  // infielder, else the play's fielder.
  void record_fielding_chance(int position, int outcome);
  void append_double_play_text(int p1, int p2, int p3);
  void append_triple_play_text(int p1, int p2, int p3);
  void count_league_double_play();
  void award_walk(bool intentional, bool silent);
  void award_catcher_interference();
  // Writes play_record for the plate appearance now ending.
  void fill_play_record(int result);
  void update_plate_appearance_streaks();
  // The earned-run reconstruction after a play.
  void charge_earned_runs(bool bunt_play);
  void inherit_runner_responsibility();
  void post_game_note(int side, PLAYER* player, int note_code, const RUFT_STRING& text,
                      const RUFT_STRING& extra_text);
  // The batter reaches base 0-2, or scores (3), with the runners already
  // moved by the caller; he joins the earned-run reconstruction (reached on
  // an error when error_on_play is set).
  void put_batter_on_base(int base);
  // The batter is out: add_out and the plate appearance over.
  void put_batter_out();
  // Clears work_batting and work_pitching for the counters of a plate
  // appearance (or an out) about to be credited.
  void start_plate_appearance_lines();
  // Merges work_batting into the batter's game line and his batting-order
  // position and total lines, work_pitching into the pitcher's
  // game line and the game's pitching line (li = leverage_before_play).
  void credit_plate_appearance();
  // A fresh short batting line for the batter's plate appearance.
  void new_short_batting_line();
  // The plate-appearance record: 32 bytes in stored order.
  struct PLAY_RECORD {
    int32 game_id = 0;
    int32 pitcher_id = 0;
    int16 team_id_low = 0;
    uint8 intentional_walk = 0;
    uint8 slot_plus_one = 0;
    uint8 balls = 0;
    uint8 strikes = 0;
    uint8 result = 0;
    uint8 runner_on[3] = {};
    uint8 close_game = 0;
    uint8 spare_a = 0;
    int8 home_minus_away = 0;
    uint8 inning = 0;
    uint8 outs = 0;
    uint8 spare_b[4] = {};
    uint8 location = 0;
    uint8 spot = 0;   // low nibble across, high nibble along the cell
    uint8 exit_velocity = 0;
    uint8 launch_angle = 0;
    uint8 spare_c = 0;
  };
  // A player's marks of the play resolution (not saved).
  struct BASES_MARKS {
    int32 player_id = 0;
    int16 bases_to_score = 0;   // earned-run reconstruction
    uint8 reached_on_error = 0;
    uint8 runners_on_when_up = 0;
    int16 left_on_base = 0;     // runners he left on base in this game
    uint8 outs_at_position[10] = {};
    uint8 position_flags[10][2] = {};
  };
  BASES_MARKS* get_bases_marks(const PLAYER* player, bool create);
  std::deque<BASES_MARKS> bases_marks;   // stable while more are added
  PLAY_RECORD play_record;
  PTRARRAY earned_run_runners;           // PLAYER*, not owned
  RUFT_STRING double_play_text[2];
  RUFT_STRING triple_play_text[2];
  SHORT_BATTING_STATS* batter_short_line = nullptr;  // the batter's current short line, not owned
  uint8 earned_run_play = 0;             // a play happened on the pitch (for charge_earned_runs)
  int32 half_inning_key = -1;            // 2 x inning + batting side of the last pitch played
  // The before-play runners' responsibility as the play's first
  // inherit_runner_responsibility found it, so that a second call on the
  // same play hands on the same marks (cleared wherever runners_before_play
  // is set; not saved: a restored game takes it again).
  struct RUNNER_RESPONSIBILITY {
    const PLAYER* runner = nullptr;
    PLAYER* pitcher = nullptr;
    int16 bases_to_score = 0;
    uint8 reached_on_error = 0;
    bool has_state = false;
    bool has_marks = false;
  };
  RUNNER_RESPONSIBILITY responsibility_before_play[3];
  uint8 responsibility_taken = 0;
  // End of the bases, outs and runs block.

  // Pitch selection (pitch_selection.cpp, pitch_location.cpp); vocabulary
  // and the pitch record's bytes in pitch_selection.h.
  // Throws the next pitch to fit pa_result: sets pitch_result (0 ball,
  // 1 swinging, 2 called, 3 foul, 4 the plate appearance ends), may change
  // pa_result (orders, framing), makes a fresh pitches.current (type, cell,
  // offsets, speed, strike flag, result), adds 1 to half_inning_pitches and
  // sets edge_pitch, framing_changed and checked_swing. Without a batter or a
  // pitcher: a called strike down the middle. An intentional walk from 2017
  // on throws no pitch (pitch_result 4, pa_result 2, no record). It makes the
  // pitch record itself (start_new_pitch); the caller makes none. Byte 5
  // of the record is the speed, byte 7 the pitch result: read them through
  // pitch_selection.h's accessors. A pa_result outside 1-11 is drawn first.
  void throw_pitch();
  // Adds +0.135 (strike gained) or -0.135 to the framing of the catcher's
  // and the pitcher's game fielding lines and of the game's lines of their
  // positions; a missing player is skipped.
  void credit_framing(bool strike_gained);
  // Play events 1031 (once), 1029, 1030 and 1028 for the players on the
  // field not yet introduced; nothing in a quick game without text output.
  void introduce_new_players();
  // Sets column and row of pitches.current for a location class 0..4, places
  // it in its cell and sets edge_pitch (cleared when a runner is going).
  // Nothing without a current pitch.
  void choose_pitch_cell(int location_class);
  // The batter's eye index for this game: 100 x eye / the league's average
  // eye, 10..200; 100 without a league average or a player.
  int get_eye_index(const PLAYER* player) const;
  int32 pitch_location_class = -1;  // class of the current pitch, -1 none; not saved
  uint8 give_up_pitch = 0;          // the current pitch is a tired pitcher's give-up pitch; not saved
  uint8 game_intro_done = 0;        // event 1031 was raised; not saved
  // Ids introduced as batter or runner [0], pitcher [1], fielder [2]; not saved.
  std::vector<int32> introduced_players[3];
  // End of the pitch selection block.

  // Play-by-play (game_pbp.cpp, narration.cpp). Not saved.
  RUFT_STRING pbp_text;           // narration's working text
  GAME_PBP_LIST pbp_lines;        // lines since the last replay capture (owned)
  std::vector<GAME_PBP_SOUND_PTR> pending_sounds;  // cues queued since the last line
  MOVEMENT_ENTRY_LIST movement_entries;  // the 3D view's entries (owned)
  int32 movement_entry_count = 0;
  int16 pitch_entry_index = 0;    // entry that shows the pitch
  int16 contact_entry_index = 0;
  int16 current_entry_index = 0;  // entry being built; default entry of a new line
  int8 intro_entry_index = -1;    // entry an introduction pause is set on; negative: none
  uint8 view_3d = 0;              // the game has a 3D view: events go to the movement generator
  uint8 building_3d_movement = 0; // the movement generator is running: cues go to it
  uint8 short_detail = 0;         // set by narration for one event in "Short PbP" mode
  int32 delivery_line_index = -1; // this pitch's delivery line in pbp_lines; -1 none
  int32 replay_entry_counter = 0; // running number of the game's replay entries
  // End of the play-by-play block.

  // Batted ball and ball marker (batted_ball.cpp)
  // The park diagram in use (0..3) and the points of the last batted ball
  // on it (x, y in screen units): home plate, the line's start marker and
  // the ball. Not saved.
  int32 field_view = 0;
  int16 diagram_plate_point[2] = {};
  int16 diagram_marker_origin[2] = {};
  int16 diagram_ball_point[2] = {};
  // End of the batted ball block.

  // Fielding errors (fielding_errors.cpp)
  // Runners whose run on this play earns the batter no RBI (a runner who
  // took two bases on a wild throw); cleared with the per-pitch flags. Not
  // saved.
  PTRARRAY no_rbi_runners;  // PLAYER*, not owned
  // End of the fielding errors block.

  // Steals (steals.cpp, odd_plays.cpp); vocabulary in steals.h.
  // The runners going on a pitch that did not put the ball in play: the
  // called-off steal, steals of second, third and home. strikeout_on_pitch:
  // the batter struck out on this pitch (a caught runner makes a double
  // play). True when a steal was played out; after a called-off steal the
  // batting side's control_offense; false when nothing happened.
  bool resolve_steal_attempts(bool strikeout_on_pitch);
  // The runner's chance per thousand of stealing (kind 1 second, 2 third,
  // 3 home); coach may be null. estimate leaves out what depends on the
  // pitch thrown (type, speed, row, pitch out). 0 or below never succeeds.
  int steal_success_value(PLAYER& runner, int kind, class COACH* coach, bool estimate);
  // Stolen-base attempts and caught stealing of the game; stolen bases and
  // caught stealing of each batting side. Not saved.
  int32 steal_attempts = 0;
  int32 caught_stealing = 0;
  int16 side_stolen_bases[2] = {};
  uint8 side_caught_stealing[2] = {};
  // End of the steals block.

  // Bunts (bunts.cpp); vocabulary in bunts.h.
  // The whole pitch of a bunt order (offense_order 3, 4 or 5): false when
  // the batter took a pitch that is not ball four or bunted foul without
  // striking out (the step counts pitch_result); true otherwise.
  bool resolve_bunt();
  // A fielding chance in the zone of the fielder at `fielder`: kind 0 an
  // opportunity only, 1 an opportunity and a play made, 2 a play made only.
  // Nothing without a player there.
  void credit_zone_play(int kind);
  // One more sacrifice bunt in the league's tally: game type 1 only, and
  // not for a batter batting as a pitcher.
  void count_league_sacrifice();
  // End of the bunts block.

  // Post-game credits (post_game.cpp)
  // Ids of the pitchers who entered in a hold situation (the game session
  // adds them; the winning pitcher loses his). Not saved.
  std::vector<int32> hold_situation_pitchers;
  // End of the post-game credits block.

  // Game bookkeeping (game_bookkeeping.cpp)
  // The fatigue block of each rostered player as it was before the game
  // (take_fatigue_copy; put back after the game when restore_fatigue is
  // set), the season credits of the game, and each side's lines of this
  // game (the team's current-game lines). Not saved.
  struct FATIGUE_COPY {
    int32 player_id = 0;
    uint16 pitches[6] = {};
    int16 value = 0;
    uint16 points = 0;
    uint8 played_today = 0;
  };
  std::vector<FATIGUE_COPY> fatigue_copies;
  int16 season_credit_count = 0;
  BATTING_STATS side_game_batting[2];
  PITCHING_STATS side_game_pitching[2];
  FIELDING_STATS side_game_fielding[2];
  // End of the game bookkeeping block.

  // Per-pitch services (per_pitch_services.cpp); vocabulary in
  // replay_capture.h.
  // A bullpen pitcher's warm-up level in this game (0..56 in normal use; it
  // may pass 56). Warming and warmed-up are his GAME_PLAYER_STATE flags
  // GAME_FLAG_WARMING and GAME_FLAG_WARMED_UP. Not saved.
  struct WARMUP_MARK {
    int32 player_id = 0;
    int32 warmup_level = 0;
  };
  // The player's warm-up mark; made when create is set (null for no player).
  WARMUP_MARK* get_warmup_mark(const PLAYER* player, bool create);
  std::deque<WARMUP_MARK> warmup_marks;  // handed-out marks stay valid
  // End of the per-pitch services block.

  // Pitch and play state (shared by the pitch and play resolution). Not
  // saved unless said. Names elsewhere in this class that the resolution
  // reads under other names: defense_order (the fielding side's order),
  // batting_team/fielding_team, batting_order_slot, pitcher_batting_slot,
  // slot_history, scoring_runners (runners who scored on the play),
  // runners[0..2], hit_distance (home-run distance), elapsed_seconds (game
  // time), precipitation (rain intensity), crowd_size (crowd level 10-90),
  // importance, quick_sim, dh_in_use, available_pitchers, warming_up,
  // recent_play_codes (last ten pa results per batting side), credits_done
  // (post-game credits ran), game_texts/save_game_log (text game log),
  // save_replay/generate_highlights, player_of_the_game, recap_text and
  // headline (story and headline), environment (event modifiers and league
  // event rates), work_batting/work_pitching (the plate appearance's lines).
  int32 pa_result = -1;               // 1 K, 2 BB, 3 out in play (4 ground, 5 fly), 6 1B, 7 2B, 8 3B, 9 HR, 10 HBP, 11 CI; -1 new half-inning
  int32 pa_result_before_range = -1;  // pa_result as it came into process_play
  int32 pitch_result = 0;             // 0 ball, 1 swinging strike, 2 called strike, 3 foul, 4 the PA ends
  uint8 pa_result_stale = 1;          // redraw pa_result before the next pitch
  int32 previous_orders[2] = {1, 1};  // defense_order and offense_order at the last redraw check
  int32 league_state = 0;             // the league's state value
  uint8 runner_going[3] = {};         // runner on base runs on this pitch
  uint8 runner_stealing[3] = {};      // runner on base attempts a steal on this pitch
  uint8 runner_breaks[3] = {};        // runner breaks with the ball in play
  uint8 runners_hold = 0;
  uint8 sacrifice = 0;
  uint8 bunt_on_play = 0;
  uint8 bunt_attempted = 0;
  uint8 long_foul_drive = 0;
  uint8 foul_ball_hit = 0;
  uint8 checked_swing = 0;
  uint8 edge_pitch = 0;
  uint8 framing_changed = 0;
  uint8 no_home_run = 0;
  uint8 pa_complete = 0;
  uint8 play_interrupted = 0;
  uint8 play_happened = 0;
  uint8 error_on_play = 0;
  int32 last_error_position = 0;
  uint8 no_rbi_on_play = 0;
  uint8 range_changed_result = 0;
  uint8 range_checked = 0;
  uint8 infield_hit_candidate = 0;
  uint8 infield_hit = 0;
  uint8 wind_decided = 0;
  uint8 steal_called_off = 0;
  uint8 plate_collision = 0;
  uint8 third_holds_on_double_play = 0;
  uint8 dp_run_told = 0;
  uint8 ball_very_deep[2] = {};
  uint8 close_play = 0;
  uint8 remark_blocked = 0;
  int8 runner_remark = 0;
  int8 hit_description = 0;
  uint8 lineup_setup = 0;             // lineups being set before the first pitch
  uint8 half_inning_told = 0;         // the half-inning summary was told
  uint8 batter_error_extended = 0;    // a dropped foul fly extended this plate appearance
  uint8 series_sweep = 0;
  uint8 simulated_copy = 0;
  uint8 restore_fatigue = 0;
  uint8 page_stepping = 0;
  uint8 warmup_waived = 0;
  uint8 dh_injured = 0;
  uint8 pitcher_spot_taken[2] = {};
  int32 phrase_context = 0;           // text conditions: 3, 6, 8, 9, 10; reset each pitch
  int32 half_inning_errors_for_earned_runs = 0;
  int32 managed_steps = 0;
  // The ball in play.
  int32 batted_ball_type = -1;        // 0 ground ball, 1 line drive, 2 fly ball, 3 pop-up
  int32 play_difficulty = 0;          // 0 routine .. 4 very hard, 5 out of reach
  int32& fielder = fielding_position;  // the position handling the ball (the saved field)
  int32 receiver = 0;                 // position receiving the throw
  int32 relay_fielder = 0;
  int32 backup_outfielder = -1;
  int32 retrieving_outfielder = 0;
  int32 beaten_infielder = 0;
  int32 ball_speed_class = 0;         // 0 soft, 1 medium, 2 hard
  int32 ball_sector = 3;              // 0 left-field line .. 6 right-field line
  int32 flight_class = 0;             // 0..4
  int32 ball_zone = 0;
  int32 ball_depth = 0;               // 0..4
  int8 launch_angle = 0;             // degrees; ground balls can be negative
  float play_random_1 = 0.0f;
  float play_random_2 = 0.0f;
  float play_random_3 = 0.0f;
  int32 play_roll = 0;
  // Counts of the half-inning and the game.
  int16 half_inning_walks = 0;
  int16 half_inning_home_runs = 0;
  int16 half_inning_baserunners = 0;
  int16 half_inning_pitches = 0;
  int16 substitution_count[2] = {};
  int16 double_plays[2] = {};
  int16 triple_plays[2] = {};
  int16 outfield_assists[2] = {};
  int32 position_fielding[10][58] = {};  // per position: chances, assists, putouts, errors, ...
  PLAYER* first_home_run_batter[2] = {};
  PLAYER* first_steal_runner[2] = {};
  PLAYER* home_steal_runner[2] = {};
  PLAYER* immaculate_inning_pitcher = nullptr;
  PLAYER* steal_held_runner = nullptr;
  PLAYER* injured_player = nullptr;
  PLAYER* milestone_player = nullptr;
  RUFT_STRING injury_activity;
  RUFT_STRING outfield_assist_notes[2];
  // End of the pitch and play state block.

  // Pinch hitters and roster check (pinch.cpp)
  // Before a plate appearance whose batting substitutions the computer
  // makes: a pinch hitter for the batter due up and a pinch runner.
  // (Reads available_pitchers of the set-up block in spring training.)
  void make_batting_substitutions();
  // End of the pinch hitters and roster check block.

  // ---- Output flags.
  uint8 save_replay = 0;
  uint8 generate_recap = 0;
  uint8 generate_wpa_graph = 0;
  uint8 save_game_log = 0;
  uint8 generate_highlights = 0;
  uint8 save_movements = 0;
  uint8 quick_sim = 0;

  // ---- Step machine flags and values (their meaning is the step machine's).
  uint8 credits_done = 0;
  uint8 step_flag_1 = 0;
  uint8 step_flag_2 = 0;
  uint8 step_flag_3 = 0;
  uint8 step_flag_4 = 0;
  uint8 step_flag_5 = 0;
  uint8 step_flag_6 = 0;
  uint8 step_flag_7 = 0;
  uint8 step_flag_8 = 0;
  uint8 step_flag_10 = 0;
  uint8 step_flag_11 = 0;
  uint8 step_flag_12 = 0;
  uint8 step_flag_14 = 0;
  uint8 step_flag_15 = 0;
  uint8 step_flag_16 = 0;
  uint8 step_flag_17 = 0;
  uint8 step_flag_18 = 0;
  uint8 step_flag_20 = 0;
  uint8 step_flag_22 = 0;
  uint8 step_bytes_a[3] = {};
  uint8 step_bytes_b[3] = {};
  uint8 new_situation = 0;
  uint8 ball_put_in_play = 0;
  uint8 after_delay = 0;
  uint8 half_inning_changed = 0;
  uint8 injury_in_play = 0;
  uint8 pause_option = 0;
  uint8 pitch_by_pitch_text = 0;
  uint8 team_flag_a[2] = {};
  uint8 team_flag_d[2] = {};
  int16 team_value_b[2] = {};
  int16 team_value_c[2] = {};
  int16 fielding_count_a[2] = {};
  int16 fielding_count_b[2] = {};

  // ---- Values only older files fill (kept so a read game can be written).
  int32 game_counter_b = 0;
  PLAYER* team_player_links[2][2] = {};
  uint8 game_flag_a = 0;
  int16 game_values_e[3] = {};
  int16 game_value_e = 0;
  PLAYER* pitcher_link_a = nullptr;
  PLAYER* team_player_c[2] = {};
  int16 team_value_e[2] = {};
  RUFT_STRING old_string;
  uint8 old_step_byte = 0;
  uint8 old_bytes[8] = {};
  int32 old_int32[8] = {};
  int16 old_int16[7] = {};
  double old_doubles[4] = {};

 private:
  bool transfer(RECORD_FIELDS& fields, int32 version);
  bool transfer_side(RECORD_FIELDS& fields, int32 version, int team);
  bool transfer_player_state(RECORD_FIELDS& fields, int32 version, GAME_PLAYER_STATE& state);
  bool transfer_tail(RECORD_FIELDS& fields, int32 version);
  void transfer_player_link(RECORD_FIELDS& fields, PLAYER*& link, bool keep_unknown = false);
  bool transfer_player_list(RECORD_FIELDS& fields, PTRARRAY& list);
  const PITCH_RECORD* pitch_before_current(const PITCH_LIST** from) const;
  void clear_for_read();
  void clamp_indexes();
  // The database's temporary player id (0: a new one) on the side's roster.
  int32 join_temporary_player(LEAGUE* for_league, int team, int player_kind, int32 id);

  DATA_DEVICE* io_device = nullptr;  // the device of the transfer under way
};

// The raw byte of a strategy category in a team strategy record (0 without
// one, or for a category without a byte).
int strategy_byte(const STRATEGY_CELL* cell, int category);

// Regular season, playoff and tournament games: the types that count in the
// standings, for suspensions and in the rotations.
bool is_counting_game_type(int type);
// The all-star game, the home run derby and the prospects game.
bool is_allstar_game_type(int type);
// The nearest int, halves away from zero.
int round_half_away(double v);

// Stable insertion sort of a short list (a roster, a bench) in place; unlike
// std::stable_sort it takes no heap buffer, so the per-batter decisions can
// use it.
template <typename LIST, typename LESS>
void stable_sort_small(LIST& list, LESS less)
{
  for (size_t i = 1; i < list.size(); ++i) {
    auto item = list[i];
    size_t j = i;
    for (; j > 0 && less(item, list[j - 1]); --j)
      list[j] = list[j - 1];
    list[j] = item;
  }
}
