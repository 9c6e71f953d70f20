// TEAM: one team of the world with its roster lists, lineups, depth charts,
// strategy, staff slots, statistics, results, histories, finances and
// uniforms, and its saved form in teams.dat (team_io.cpp).
#pragma once

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "calendar_date.h"
#include "colour/colour.h"
#include "data_device.h"
#include "ptrarray.h"
#include "ruft_string.h"
#include "ruft_types.h"
#include "scouting.h"
#include "team_finances.h"
#include "team_stats.h"

class HUMAN_MANAGER;
class TEAM_HISTORY;
class VARO_BITFIELD_STREAM;
struct RUFT_MUTEX;

// The team record version written now, and the one the reader follows (the
// world file's table of record versions sets it before teams.dat is read).
constexpr int32 TEAM_VERSION = 118;
// Oldest version of the packed layout; older records use the legacy reader.
constexpr int32 TEAM_PACKED_VERSION_MIN = 90;
extern int32 team_current_version;

// The uniform-set version in force while teams are read (world file table);
// the writer always writes UNIFORM_SET_VERSION.
constexpr int32 UNIFORM_SET_VERSION = 6;
extern int32 uniform_set_version;

// Colour new teams take until a setting says otherwise.
constexpr colour TEAM_DEFAULT_COLOUR = 0xFF808080u;

// The program's card mode: a card-mode game is open or the database runs in
// card mode. Decides whether the card-mode group is part of a team record.
bool team_card_mode_active();

// ---- Records held inline by the team

struct LINEUP_SPOT {
  int32 player_id = 0;  // 0: empty spot
  int8 position = 0;
};

// Nine spots in batting order.
struct LINEUP {
  LINEUP_SPOT spots[9];
};

struct DEPTH_CHART_SLOT {
  int32 player_id = 0;
  int8 value = 0;
};

struct DEPTH_CHART_ENTRY {
  int32 starter_id = 0;
  DEPTH_CHART_SLOT slots[4];
};

// 24 sliders (-5..5) of one timing and score.
struct STRATEGY_CELL {
  int8 values[24] = {};
};

// Lineups set for one scheduled game; a flag of 1 puts its half in use.
struct DAILY_LINEUP {
  LINEUP lineup_a;
  LINEUP lineup_b;
  int32 starting_pitcher_id = 0;
  int8 flag_a = 0;
  int8 flag_b = 0;

  // Clears players that no longer exist; true while anything usable remains.
  bool validate();
  void clear();
};

struct CUSTOM_LINEUP {
  RUFT_STRING name;
  LINEUP_SPOT spots[9];
};

struct RETIRED_NUMBER {
  int32 number = 0;
  RUFT_STRING text;
};

// One entry of a team's draft list (13 bytes stored).
class DRAFT_LIST : public DATA_DEVICE_CLIENT {
 public:
  ~DRAFT_LIST() override = default;
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;

  int32 player_id = 0;
  int32 round = 0;
  int32 position = 0;
  uint8 or_next = 0;  // 1: the next entry is an alternative to this one
};

// One trade need (or scouting priority) of a team. A new entry asks for
// nothing in particular.
class TRADE_TEAM_NEED : public DATA_DEVICE_CLIENT {
 public:
  ~TRADE_TEAM_NEED() override = default;
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;
  bool is_empty() const;

  uint8 position = 0;
  int16 min_age = -1;
  int16 max_age = -1;
  int16 reserved_1 = -1;
  int16 reserved_2 = -1;
  int32 min_salary = -1;  // a nation id in leagues without finances
  int32 max_salary = -1;
  uint8 hand = 0;
  uint8 potential = 0;
  uint8 level = 0;
  uint8 quality = 0;
  int8 player_type = -1;
};

// ---- Uniforms: the team's uniform set (the record and its saved form).

// Colour slots of one uniform item (at most three).
class OUTFIT_ITEM : public DATA_DEVICE_CLIENT {
 public:
  explicit OUTFIT_ITEM(int32 part_number = 0);
  ~OUTFIT_ITEM() override = default;
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;
  // Updates a slot or adds one while fewer than three exist.
  bool set_color(int32 slot, colour value);

  std::map<int32, colour> colors;
  int16 template_id = -1;
  RUFT_STRING file_name;
  int32 part = 0;  // 0 cap, 1 jersey, 2 pants
};

class OUTFIT : public DATA_DEVICE_CLIENT {
 public:
  OUTFIT();
  ~OUTFIT() override = default;
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;

  uint8 weekdays[7] = {};
  uint8 home = 0;
  uint8 away = 0;
  OUTFIT_ITEM cap{0};
  OUTFIT_ITEM jersey{1};
  OUTFIT_ITEM pants{2};
  uint8 showname = 1;
  uint8 shownumber = 1;
  uint8 highsocks = 0;
  RUFT_STRING font;
};

// Uniforms by name; "Away" and "Home" always exist after reset.
class OUTFITS : public DATA_DEVICE_CLIENT {
 public:
  OUTFITS() { reset(); }
  ~OUTFITS() override = default;
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;
  bool reset();
  bool make_default_outfits();
  bool outfit_exists(const RUFT_STRING& name) const;
  std::shared_ptr<OUTFIT> get_outfit(const RUFT_STRING& name) const;
  // cap 0, jersey 1, pants 2 of the named uniform; null otherwise.
  OUTFIT_ITEM* get_outfit_item(const char* name, int part) const;
  static bool is_default_outfit_name(const RUFT_STRING& name);

  int32 reserved = 0;
  std::map<std::string, std::shared_ptr<OUTFIT>> outfits;
};

// ---- TEAM

class TEAM : public DATA_DEVICE_CLIENT {
 public:
  // Missing texts give empty ones.
  explicit TEAM(const char* name_text = nullptr, const char* abbr_text = nullptr,
                const char* nickname_text = nullptr);
  ~TEAM() override;
  TEAM(const TEAM&) = delete;
  TEAM& operator=(const TEAM&) = delete;

  // With the nickname wanted and set: the article ("The "/"the ", when wanted
  // and the interface is English), the name, a blank and the nickname;
  // otherwise the name, else the nickname. A temporary string.
  RUFT_STRING* get_name_text(bool with_nickname, bool with_article = false,
                             bool capital_article = false) const;
  // The human manager who runs the team (of the current database), or null.
  HUMAN_MANAGER* get_human_manager() const;
  bool is_deleted() const { return deleted; }

  // team_mutex (recursive).
  void lock() const;
  void unlock() const;

  // Saved form: reads a record of team_current_version (90..118); writes
  // version 118. False with the device's error flag set on failure.
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;
  // Writes the record in the layout of an older packed version (90..118);
  // the card-mode group follows card_mode.
  bool write_version(DATA_DEVICE* device, int32 version, bool card_mode);
  // Reads a record of the given version (90..118) under card_mode.
  bool read_version(DATA_DEVICE* device, int32 version, bool card_mode);
  // The packed field list of one version (both passes of the stream).
  bool transfer_packed_fields(VARO_BITFIELD_STREAM& stream, int32 version, bool card_mode);

  // Save-time clean-ups.
  void prune_team_stats();
  void prune_daily_lineups();
  // Logo file name from the (local) name and nickname; "" when both empty.
  void make_logo_file_name(RUFT_STRING* out, bool with_extension) const;
  // Replaces the placeholder logo name "_.png" with one made from the names.
  void rebuild_placeholder_logo_name();
  void append_logo_base_name(RUFT_STRING* text) const;

  // Slot of lineups[] holding a fixed lineup kind (0-3, 5, 6-9); -1 for kind
  // 4, kinds of 10 and above and negative kinds.
  static int lineup_slot_for_kind(int kind);
  // Slot of personnel_ids[] of a job code (1 general manager, 2 manager, 3
  // bench coach, 4 pitching coach, 5 hitting coach, 6 head scout, 12 doctor,
  // 13 owner, 14 first-base coach, 15 third-base coach); -1 for other codes.
  static int personnel_slot_for_job(int job);

  // Retained salary shares, under team_mutex.
  void set_retained_salary_share(int32 player_id, int8 percent);
  int8 get_retained_salary_share(int32 player_id) const;
  void erase_retained_salary_share(int32 player_id);

  // A finished game, as game workers report it: under team_mutex appends a
  // copy of the result and counts it into the standings of its league (the
  // team's league, else its fallback league, when the result names none) and
  // adds the gate revenue to this season's finances.
  void record_finished_game(const GAME_RESULT& result, int32 gate_revenue);

  // Empties every owned list (histories, results, needs, drafts, numbers,
  // lineups, scouting reports, owned objects).
  void delete_owned_records();

  // Statistics, results and record book (team_stats.cpp)
  // The line of league_id (0: the team's league_id, then fallback_league_id);
  // without one a shared all-zero line that callers must not change.
  const TEAM_STATS_STRUCT& get_team_stats(int32 league_id = 0) const;
  // The line of league_id (resolved as above), created all zero when missing.
  TEAM_STATS_STRUCT& add_team_stats(int32 league_id = 0);
  // Appends a copy of result to game_results.
  void add_game_result(const GAME_RESULT& result);
  // Deletes every result of league_id (all for 0), keeping the rest in order.
  void clear_game_results(int32 league_id);
  int count_game_results() const { return game_results.count; }
  GAME_RESULT* get_game_result(int index) const;
  // End of the statistics, results and record book block.

  // History (team_history.cpp)
  // The season of year in league_id (0: the team's league) into season_view.
  void load_season_view(int year, int32 league_id);
  // Wins over every history row (one league, or all for 0) plus the running
  // season where it has no row yet; fills season_view.standings (playoff
  // appearances in streak, titles in magic_number) and returns the wins;
  // pct (may be null) takes the winning percentage.
  int compute_all_time_record(int32 league_id, double* pct);
  bool has_played_in_league(int32 league_id) const;
  // Earlier "name nickname" texts in the team's league, ", " between them.
  void get_former_names_text(RUFT_STRING* out) const;
  RUFT_STRING get_name_for_year(int year, bool with_nickname) const;
  RUFT_STRING get_nickname_for_year(int year) const;
  RUFT_STRING get_abbr_for_year(int year) const;
  int count_team_histories() const { return team_histories.count; }
  TEAM_HISTORY* get_team_history_at(int index) const;
  // Appends a row (owned from then on).
  void add_team_history(TEAM_HISTORY* history);
  TEAM_SEASON_VIEW season_view;  // report pages' season, not saved
  // End of the history block.

  // Finances (team_finances.cpp)
  // Clears the projection under team_mutex (a budget input changed).
  void clear_projected_finances();
  // Scales this season's and last season's records and every history row's
  // record by factor, then clears the projection.
  void scale_finances(double factor);
  // End of the finances block.

  int64 scratch_value = 0;
  RUFT_STRING name;
  RUFT_STRING abbr;
  RUFT_STRING nickname;
  RUFT_STRING logo_file_name;
  RUFT_STRING alt_logo_file_name;
  RUFT_STRING scratch_text_1;
  RUFT_STRING aux_text_1;
  RUFT_STRING local_name;
  RUFT_STRING local_nickname;
  RUFT_STRING aux_text_2;
  RUFT_STRING aux_text_3;
  int32 city_id = 0;
  int32 park_id = 0;
  int32 league_id = 0;
  int32 sub_league_id = 0;
  int32 nation_id = 0;
  int32 aux_value_1 = 0;
  int32 parent_team_id = 0;
  int32 affiliate_ids[40] = {};
  int32 level = 0;  // 1 Major League .. 12 Tournament
  int32 aux_value_2 = 0;
  int32 fallback_league_id = 0;
  int32 aux_value_4 = 0;
  RUFT_STRING card_team_id_text;
  int64 card_int64 = 0;
  int64 aux_int64 = 0;
  int64 rating_value = 0;
  int64 rating_value_2 = 0;
  int32 clinch_counter = 0;  // raised per simulated clinching season
  double affiliate_sort_key = 0.0;
  RUFT_STRING clinch_marker;
  int8 mode = 0;  // 0 neutral, 1 win now, 2 rebuilding, 3 dynasty
  bool mode_chosen = false;
  int16 first_year = 0;
  bool prevent_any_moves = false;
  bool human_team = false;
  int32 human_id = 0;
  int32 aux_value_5 = 0;
  RUFT_STRING scratch_text_2;
  RUFT_STRING scratch_text_3;
  // Transaction lines waiting for the logs, in the order team major, team
  // minor, league minor, league major.
  RUFT_STRING pending_team_major_transactions;
  RUFT_STRING pending_team_minor_transactions;
  RUFT_STRING pending_league_minor_transactions;
  RUFT_STRING pending_league_major_transactions;
  int32 gender = 0;
  // Team colour 1, the third colour and team colour 2.
  colour background_color_id = TEAM_DEFAULT_COLOUR;
  colour aux_color = TEAM_DEFAULT_COLOUR;
  colour text_color_id = TEAM_DEFAULT_COLOUR;
  bool deleted = false;
  bool allstar_team = false;
  bool aux_flag_3 = false;
  bool new_franchise_a = false;
  bool new_franchise_b = false;
  bool aux_flag_6 = false;
  int8 aux_byte_1 = 0;
  bool pending_transactions_written = false;
  DEPTH_CHART_ENTRY depth_charts[4][13];
  // Slots 0-3 kinds 0-3, slot 4 kind 5, slots 5-8 kinds 6-9.
  LINEUP lineups[10];
  bool aux_flag_8 = false;
  bool aux_flag_9 = false;
  bool aux_flag_10 = false;
  bool aux_flag_11 = false;
  bool use_opener_lineups = false;
  int32 rotation[6] = {};
  int8 rotation_size = 0;
  int8 next_starter = 0;
  int8 rotation_mode = 0;
  bool starters_may_relieve = false;
  bool aux_flag_14 = true;
  STRATEGY_CELL strategy_grid[4][9];
  int8 aux_byte_5 = 0;
  int8 aux_byte_6 = 0;
  int8 aux_byte_7 = 0;
  int8 aux_byte_8 = 0;
  int8 aux_byte_9 = 0;
  int8 aux_byte_10 = 0;
  int8 aux_byte_11 = 0;
  int16 sp_max_pitch_count = 0;
  int16 rp_max_pitch_count = 0;
  bool lock_strategy = false;
  int8 def_sub_inning = 9;
  int8 def_sub_lead = 3;
  int8 opener_use = 0;
  bool base_lineup_on_opener = true;
  int8 pinch_hit_inning = 0;
  int8 bench_fatigue_batters = 0;
  int8 bench_fatigue_sp = 0;
  int8 bench_fatigue_rp = 0;
  // Keyed by scheduled game id.
  std::unordered_map<int32, DAILY_LINEUP> daily_lineups;
  // Game lineup settings (game_lineups.cpp); not part of the saved record yet.
  uint8 use_daily_lineups = 0;        // "Lineup Choice": 1 "Use Daily Lineups"
  uint8 default_if_hand_differs = 1;  // 1 "YES, if no alternate set"
  uint8 allow_depth_chart = 1;        // 1 "YES, allow starting subs"
  uint8 sit_tired_starter = 1;        // 1 "YES, allow SP sub"
  // End of the game lineup settings block.
  // Playoffs (playoffs.cpp); working values, not saved.
  int64 playoff_mark = 0;  // in the playoff tree; the pool rank while ranking
  int32 pool_wins = 0;
  // Statistics and standings per league id.
  std::map<int32, TEAM_STATS_STRUCT> team_stats;
  TEAM_STATS_STRUCT spare_team_stats;
  TEAM_FINANCES finances;
  TEAM_FINANCES last_finances;
  TEAM_FINANCES projected_finances;
  int32 roster[200] = {};
  int32 active_roster[200] = {};
  int32 secondary_roster[200] = {};
  int32 injured_list[200] = {};
  int32 playoff_roster[200] = {};
  int32 international_complex[200] = {};
  int32 roster_move_count = 0;
  // Person ids by job slot; slots 1-5 are scouts that are not saved.
  int32 personnel_ids[15] = {};
  int32& head_scout = personnel_ids[0];
  int32& manager = personnel_ids[6];
  int32& general_manager = personnel_ids[7];
  int32& pitching_coach = personnel_ids[8];
  int32& hitting_coach = personnel_ids[9];
  int32& bench_coach = personnel_ids[10];
  int32& owner = personnel_ids[11];
  int32& doctor = personnel_ids[12];
  int32& first_base_coach = personnel_ids[13];
  int32& third_base_coach = personnel_ids[14];
  int8 catching_instructor_role = 0;
  int8 infield_instructor_role = 0;
  int8 outfield_instructor_role = 0;
  int8 baserunning_instructor_role = 0;
  int32 aux_legacy_values[5] = {};
  int8 manager_just_fired = 0;
  int8 gm_just_fired = 0;
  int8 pitching_coach_just_fired = 0;
  int8 hitting_coach_just_fired = 0;
  PTRARRAY team_histories;  // TEAM_HISTORY*, oldest first
  PTRARRAY game_results;    // GAME_RESULT*, in order of play
  // Polymorphic records (DATA_DEVICE_CLIENT*) deleted with the team.
  PTRARRAY owned_objects;
  PTRARRAY draft_lists;  // DRAFT_LIST*
  std::vector<int32> unsigned_pick_ids;
  std::vector<int32> aux_id_list;
  PTRARRAY retired_numbers;      // RETIRED_NUMBER*
  PTRARRAY custom_lineups;       // CUSTOM_LINEUP*
  PTRARRAY trade_needs;          // TRADE_TEAM_NEED*
  PTRARRAY scouting_priorities;  // TRADE_TEAM_NEED*
  // Player id -> percent of his salary the team still pays; team_mutex.
  std::map<int32, int8> retained_salary_shares;
  SCOUTING_SET scouting_set;  // guarded by the team's recursive mutex
  int32 intl_spent_this_period = 0;
  int32 intl_spent_last_period = 0;
  int8 importing = 0;
  bool aux_flag_16 = true;
  bool aux_flag_17 = false;
  int32 random_value_1 = 0;
  int32 random_value_2 = 0;
  int32 historical_year = 0;
  int32 historical_team_choice = 0;
  CALENDAR_DATE export_timestamp{0, 0, 0};
  PTRARRAY work_list;       // PLAYER*, not owned
  PTRARRAY replay_players;  // PLAYER*, not owned
  int32 projected_budget = 0;
  RUFT_STRING historical_id;
  RUFT_STRING franchise_id;
  RUFT_STRING aux_text_10;
  RUFT_STRING aux_text_11;
  RUFT_STRING aux_text_12;
  RUFT_STRING sim_email_text;
  bool aux_flag_18 = false;
  int16 aux_short_1 = 0;
  int32 team_morale = 0;
  int16 aux_short_2 = 0;
  int16 aux_short_3 = 0;
  int8 aux_byte_20 = 0;
  int8 card_byte = 0;
  int16 card_import_result = 0;
  int32 card_park_number = 0;
  CALENDAR_DATE card_client_timestamp{0, 0, 0};
  CALENDAR_DATE card_league_timestamp{0, 0, 0};
  PTRARRAY rule5_return_queue;
  bool allow_beards = true;
  RUFT_STRING logo_text_1;
  RUFT_STRING logo_text_2;
  RUFT_STRING aux_text_13;
  RUFT_STRING aux_text_14;
  bool logo_flag = true;
  PTRARRAY* pending_list = nullptr;  // created on demand; owns malloc'd records
  int32 logo_mode = 0;               // 3: the nation's flag is the logo
  OUTFITS outfits;
  RECORD_BOOK record_book;
  int32 team_id = 0;
  RUFT_STRING card_team_data;

  // Working values of the database core (not saved).
  RUFT_STRING background_picture;  // file name in the game's backgrounds folder
  bool added_after_setup = false;
  bool refresh_faces = false;
  int32 division_id = 0;

 private:
  RUFT_MUTEX* team_mutex = nullptr;  // recursive
};

// Holds a team's mutex for a scope.
class TEAM_LOCK {
 public:
  explicit TEAM_LOCK(const TEAM* team) : locked(team) { if (locked) locked->lock(); }
  ~TEAM_LOCK() { if (locked) locked->unlock(); }
  TEAM_LOCK(const TEAM_LOCK&) = delete;
  TEAM_LOCK& operator=(const TEAM_LOCK&) = delete;

 private:
  const TEAM* locked;
};

// Reader of records older than TEAM_PACKED_VERSION_MIN (the legacy layout);
// while it is null such records fail to load with the device's error flag set.
extern bool (*team_legacy_reader)(TEAM* team, DATA_DEVICE* device, int32 version);

// True when every team of the list holds its 1-based slot as team_id; any
// other id (out of range, repeated) would make lookups by id name the wrong
// team, so a loaded team file with one counts as damaged.
bool team_ids_match_slots(const PTRARRAY& teams);

// Removes dots, turns blanks into "_", makes the text a valid lower-case
// file name, appends suffix and, when wanted and not empty, ".png".
void finish_logo_file_name(RUFT_STRING* text, const char* suffix, bool with_extension);
