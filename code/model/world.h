// WORLD: the root record of a saved game. It owns the geography, schools,
// leagues and tournaments, the schedule, the league calendar, associations,
// moved games and games in progress, and carries the game-wide options.
// Lookups, registration, league-event queries and teardown are in
// world_lookups.cpp; the stored form (world.dat) in world_file.cpp.
#pragma once

#include <map>
#include <unordered_map>

#include "accounts_data.h"
#include "calendar_date.h"
#include "data_device.h"
#include "geography.h"
#include "league.h"
#include "nation.h"
#include "ptrarray.h"
#include "ruft_string.h"
#include "ruft_types.h"

class DATABASE;
class FOLDER;
class STORYLINE_ENGINE;
class SCHOOL;
class PERSON_NAME;
class SCHEDULED_GAME;
class LEAGUE_EVENT;
class ASSOCIATION;
class GAME;
struct RUFT_MUTEX;

// A league run as a tournament; kept in WORLD::tournaments, never in
// WORLD::leagues. The tournament subsystem grows this class.
class TOURNAMENT : public LEAGUE {
 public:
  TOURNAMENT() { is_tournament = 1; }
  ~TOURNAMENT() override = default;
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

// A name-origin language with its weighted first and last names.
class WORLD_LANGUAGE {
 public:
  WORLD_LANGUAGE();
  // A name drawn from list (first_names or last_names) by its cumulative
  // weight for this language; total is the list's weight sum. Null for an
  // empty list.
  PERSON_NAME* pick_name(const PTRARRAY& list, int32 total) const;
  // The same with r given (1..total) instead of drawn.
  PERSON_NAME* pick_name_at(const PTRARRAY& list, int32 r) const;

  int32 id = 0;
  RUFT_STRING name;
  PTRARRAY last_names;   // PERSON_NAME*, not owned, ascending cumulative weight
  PTRARRAY first_names;  // PERSON_NAME*, not owned, ascending cumulative weight
  int32 last_names_total = 0;
  int32 first_names_total = 0;
};

// The date a game had before it was moved.
struct RESCHEDULED_GAME {
  int32 game_id = 0;
  int32 league_id = 0;
  int16 day = 0;
  int16 month = 0;
  int16 year = 0;
  uint8 flag = 0;
};

// The world's social-network posting record (four texts and a number).
struct SOCIAL_POSTER {
  RUFT_STRING access_token;
  RUFT_STRING token_secret;
  RUFT_STRING account_name;
  RUFT_STRING last_error;
  int32 number = 0;
};

// The online subsystem installs the credential check; the world calls it
// from its constructor when a posting authorisation is stored and ignores
// the answer. Null: nothing is checked.
extern bool (*verify_social_credentials_hook)(SOCIAL_POSTER* poster, const char* token,
                                              const char* secret);
extern RUFT_STRING stored_social_access_token;
extern RUFT_STRING stored_social_token_secret;

// The picture kit's beard styles (the model does not link the kit): the
// application installs these hooks. With them unset there are no styles.
struct BEARD_STYLE_ACCESS {
  int (*count)() = nullptr;
  // The style at index; false for an empty slot.
  bool (*get)(int index, int32* id, int16* weight) = nullptr;
  void (*set_weight)(int index, int16 weight) = nullptr;
};
extern BEARD_STYLE_ACCESS beard_style_access;
// Every style gets max(1, (100 - share) * 100 / styles), or 0 when the share
// is 100 or more.
void spread_beard_weights(int no_beard_share);
// Sets the weight of the style with that id; false when no style has it.
bool set_beard_weight_by_id(int32 id, int16 weight);

// The application's picture search mode default (1: photo first).
extern int32 world_default_picture_search_mode;
// Deleters of the records whose classes later subsystems define (games in
// progress, associations); the world calls them for its list entries. Null:
// entries are dropped from the list without deleting.
struct WORLD_RECORD_DELETERS {
  void (*game)(GAME* game) = nullptr;
  void (*association)(ASSOCIATION* association) = nullptr;
};
extern WORLD_RECORD_DELETERS world_record_deleters;
// Called first by the world's destructor: the application resets its
// tutorial topic and step there. Null: nothing.
extern void (*world_closing_hook)();

// Program-wide language ids set by WORLD::add_language.
extern int32 hispanic_language_id;  // -1 until a "Hispanic" language is added
extern int32 japanese_language_id;
extern int32 korean_language_id;
extern uint8 language_zero_present;  // 1 once language 0 was added
// The default language id: 0 when language 0 exists, else -1.
inline int32 default_language_id() { return static_cast<int32>(language_zero_present) - 1; }

// PTRARRAY sort callback over geographic records (id first): user value 0
// sorts by descending id, anything else ascending.
int compare_geographic_ids(const void* a, const void* b, void* user);
// PTRARRAY binary-search callback matching the descending id order; key
// points at the searched id (int32).
int compare_nation_id(const void* key, const void* element, void* user);

constexpr int32 WORLD_TAG_LENGTH = 50;
constexpr int32 WORLD_AUTOMATOR_STEPS = 14;

class WORLD : public DATA_DEVICE_CLIENT {
 public:
  explicit WORLD(DATABASE* owner = nullptr);
  ~WORLD() override;
  WORLD(const WORLD&) = delete;
  WORLD& operator=(const WORLD&) = delete;

  // Stored form of world.dat (world_file.cpp).
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;

  // All game options to their defaults; alternative_weights selects the
  // evaluation weights 25, 10, 5, 60 instead of 30, 15, 5, 50.
  void reset_settings(bool alternative_weights);

  // ---- Lookups (world_lookups.cpp); none for an absent id
  LEAGUE* get_league(int32 id) const;
  // Enters a live league into the lookup cache (never during a parallel pass).
  void cache_league(LEAGUE* league) const;
  // The best level-1 league (else the best live league), cached unless
  // new_world is set.
  LEAGUE* get_main_league() const;
  TOURNAMENT* find_tournament(int32 id) const;
  NATION* get_nation(int32 id) const;
  // A nation by name, or null.
  NATION* find_nation_by_name(const char* text) const;
  // With a nation, its own city map; else the world's. Id 0 gives null.
  CITY* find_city(int32 id, NATION* nation = nullptr) const;
  // Temporary strings of the calling thread; empty for an unknown nation.
  RUFT_STRING* get_nation_name(int32 id) const;
  RUFT_STRING* get_nation_abbreviation(int32 id) const;
  RUFT_STRING* get_nation_demonym(int32 id) const;
  int get_current_year() const { return current_date.year; }
  bool is_historical_exhibition() const { return extra_flag_4 != 0; }
  // Empties the league cache and forgets the main league (after a league was
  // removed or a template loaded).
  void clear_league_cache();

  // ---- Registration: a record without a positive id gets the highest id
  // of its kind plus 1. False for null arguments; else the world owns it.
  bool add_continent(CONTINENT* continent);
  bool add_nation(NATION* nation);
  bool add_region(REGION* region);
  bool add_state(NATION* nation, STATE* state);
  bool add_city(NATION* nation, STATE* state, CITY* city);
  void add_language(int32 id, const char* name, int32 first_count, int32 last_count);
  WORLD_LANGUAGE* find_language(int32 id) const;
  // Takes the record, or copies its shares into the record of the same id
  // (and deletes the given one).
  void add_ethnicity(PERSON_ETHNICITY* ethnicity);
  // Sorts nations by descending id and marks them sorted.
  void sort_nations_by_id();

  // ---- Geography file (world_geography_file.cpp)
  // The languages of world_default.xml; false when the file is missing or bad.
  bool import_languages();
  // The whole geography of world_default.xml for a world of that size (0-2);
  // false when the file is missing, malformed or of an old version.
  bool import_geography(int32 world_size);
  // Every automatic region's nations become the nations of its quality.
  void fill_auto_regions();

  // ---- League events
  LEAGUE_EVENT* find_league_event(int16 type, int32 league_id, bool also_cancelled) const;
  bool is_event_today(int16 type, int32 league_id, bool include_handled) const;
  bool is_event_upcoming(int16 type, int32 league_id, int32 max_days) const;

  // Schedule (schedule_generator.cpp)
  // Stores the game in the first deleted slot (that record is destroyed) or
  // at the end, under the games mutex; game_id becomes slot + 1. False when
  // the list cannot grow (the game is not taken).
  bool add_scheduled_game(SCHEDULED_GAME* game);
  // Games not deleted (played ones included) on the date of the league, or
  // of another league with a home or away team of it; league 0: every game.
  int count_games_on_date(int32 league_id, int day, int month, int year);
  // Marks deleted every game of the league (with only_spring_and_playoffs,
  // just spring-training and playoff games) and deletes their win-probability
  // graphs; without the flag also drops the league's postponement notes.
  void clear_schedule(int32 league_id, bool only_spring_and_playoffs);

  // ---- Upkeep and teardown
  void normalize_percentages();
  void clear_rescheduled_games(int32 league_id);
  void clear_score_updates();
  void clear_geography();

  // ---- Simulated-date marker and text-log clean-up (world_text_logs.cpp)
  // Writes current_date (7 bytes, native order, no byte-order byte) into
  // last_date_simulated.dat of the settings folder.
  void write_last_date_simulated();
  // Cuts a dated text log of the folder back to date: the first line whose
  // leading "YYYYMMDD\t" is later than date and every line after it go. A
  // missing or unreadable file stays as it is.
  void delete_inconsistent_data(const CALENDAR_DATE& date, FOLDER* folder, const char* file);
  // After a crash that left last_date_simulated.dat ahead of current_date,
  // cuts the league, team and player text logs back and rewrites the marker.
  void check_date_simulated();

  // ---- Ownership
  DATABASE* database = nullptr;  // not owned

  // ---- Owned collections
  PTRARRAY languages;    // WORLD_LANGUAGE*
  PTRARRAY continents;   // CONTINENT*
  PTRARRAY nations;      // NATION*
  PTRARRAY nation_index;  // NATION*, not owned; a second order of the nations
  uint8 nations_sorted = 0;          // descending id order
  uint8 nations_sorted_by_name = 0;
  PTRARRAY states;       // STATE*
  uint8 states_sorted = 0;
  PTRARRAY regions;      // REGION*
  PTRARRAY schools;      // SCHOOL*
  PTRARRAY ethnicities;  // PERSON_ETHNICITY*
  PTRARRAY leagues;      // LEAGUE*, never tournaments; slots may be null
  mutable std::unordered_map<int32, LEAGUE*> league_map;  // cache, not owning
  mutable LEAGUE* main_league = nullptr;                  // cache, not owned
  PTRARRAY scheduled_games;  // SCHEDULED_GAME*
  PTRARRAY league_events;    // LEAGUE_EVENT*, date order
  PTRARRAY associations;     // ASSOCIATION*
  std::map<int32, RESCHEDULED_GAME*> rescheduled_games;  // by game id, owned
  PTRARRAY cities;  // CITY*
  std::map<int32, CITY*> city_map;  // not owning
  std::map<int32, TOURNAMENT*> tournaments;  // by league id, owned
  PTRARRAY games_in_progress;  // GAME*, under games_in_progress_mutex
  RUFT_MUTEX* games_in_progress_mutex = nullptr;  // plain
  RUFT_MUTEX* world_mutex = nullptr;              // recursive
  PTRARRAY score_updates;  // RUFT_STRING*
  int32 score_update_cursor = -1;
  SOCIAL_POSTER* social_poster = nullptr;  // owned
  // The ongoing stories; set by the database only while world.dat is
  // written or read.
  STORYLINE_ENGINE* story_container = nullptr;

  // ---- Dates
  CALENDAR_DATE current_date{0, 0, 0};
  CALENDAR_DATE start_date{0, 0, 0};
  CALENDAR_DATE last_scouting_date{1, 1, 1};
  CALENDAR_DATE time_stamp;  // now at construction
  CALENDAR_DATE last_backup_game_date{0, 0, 0};
  CALENDAR_DATE last_backup_time{0, 0, 0};

  // ---- Identity, commissioner and bookkeeping
  int32 world_start_year = 2023;
  RUFT_STRING world_tag;  // also identifies the world to its accounts files
  int32 world_record_version = 0;
  uint8 new_world = 0;
  RUFT_STRING main_commissioner_password;  // keyed scramble; empty = none
  RUFT_STRING commissioner_password_key;
  uint8 commissioner_unlocked = 0;  // not saved
  int32 data_language = 0;          // saved as one byte
  int32 last_backup_stamp = 0;
  double financial_coefficient = 1.0;
  int32 currency = 0;
  int32 picture_search_mode = 1;  // saved as one byte

  // ---- Scouting, coaching and owners
  uint8 use_scouts = 1;
  uint8 use_coaches = 1;
  uint8 coach_hiring = 1;
  uint8 use_base_coaches = 1;
  uint8 coaching_effect = 3;
  uint8 coaching_extensions = 1;
  uint8 use_owner_goals = 1;
  uint8 gm_controls_lineups = 0;
  uint8 keep_scouting = 1;
  uint8 keep_scouting_vsa = 1;
  uint8 update_scouting = 1;
  uint8 keep_scouting_after_retirement = 0;
  uint8 scouting_stats = 1;
  int16 scouting_accuracy = 0;

  // ---- Injuries, personality, development and statistics
  uint8 injuries = 1;
  int8 injury_frequency_short = 0;
  int8 injury_frequency_long = 0;
  uint8 delayed_injuries = 1;
  uint8 hide_injury_rating = 0;
  int32 position_player_fatigue = 2;
  uint8 suspensions = 1;
  int32 suspension_frequency = 0;
  uint8 drug_suspensions = 0;
  uint8 personality = 1;
  uint8 personality_visible = 0;
  uint8 use_morale = 1;
  uint8 use_chemistry = 1;
  uint8 show_nicknames = 1;
  double batter_aging = 1.0;
  double batter_developing = 1.0;
  double pitcher_aging = 1.0;
  double pitcher_developing = 1.0;
  int8 development_target = 0;
  int8 aging_target = 0;
  uint8 talent_randomness = 100;
  uint8 disable_development = 0;
  uint8 disable_development_draft = 0;
  uint8 delete_minor_leaguers = 0;
  uint8 dont_reuse_ids = 0;
  uint8 keep_splits = 1;
  uint8 keep_fielding = 1;
  uint8 keep_postseason = 1;
  uint8 keep_batter_vs_pitcher = 0;

  // ---- Ratings and the computer's judgement
  uint8 rating_scale = 5;
  uint8 talent_rating_scale = 5;
  uint8 other_rating_scale = 5;
  uint8 coach_rating_scale = 2;
  uint8 overall_ratings = 0;
  uint8 talent_ratings = 0;
  uint8 cut_ratings = 1;
  uint8 relative_ratings = 1;
  uint8 overall_all = 1;
  uint8 lock_league_average_ratings = 0;
  uint8 current_year_stats_weight = 30;
  uint8 previous_year_stats_weight = 15;
  uint8 two_years_ago_stats_weight = 5;
  uint8 ratings_weight = 50;
  uint8 traditional_lineups = 1;
  int32 trading_frequency = 0;
  int32 trading_difficulty = 4;
  int32 trading_preference = 0;
  uint8 trading_hard_mode = 0;
  uint8 human_trading_reputation = 1;
  int16 trading_deadline_minutes = 4;
  uint8 trading_deadline_day_active = 0;
  // While the day runs, the round's end in seconds since the epoch; a save
  // stores the seconds that remained instead.
  int32 trading_deadline_round_end = 0;

  // ---- Logs, archives and saving
  uint8 auto_save = 1;
  uint8 box_mode = 4;
  uint8 recap_mode = 3;
  uint8 log_mode = 3;
  uint8 wpa_mode = 3;
  uint8 replay_mode = 3;
  uint8 highlights = 3;
  uint8 store_3d = 0;
  uint8 delay_wpa = 1;
  uint8 keep_news = 0;
  uint8 keep_injuries = 0;
  uint8 keep_transactions = 0;
  uint8 dynamic_prospects = 0;
  uint8 disable_predictions = 0;
  uint8 dump_monthly_csv = 0;
  uint8 dump_monthly_access = 0;
  uint8 dump_monthly_mysql = 0;
  uint8 dump_yearly_csv = 0;
  uint8 dump_yearly_access = 0;
  uint8 dump_yearly_mysql = 0;
  uint8 archive_reports_annually = 0;
  uint8 yearly_colors_outfits_updates = 1;
  uint8 use_year_colors_xml_file_export = 0;

  // ---- Pictures (the int32 choices are saved as one byte)
  int32 player_pictures = 2;
  int32 create_player_pictures = 0;
  int32 update_player_pictures = 1;
  int32 coach_pictures = 1;
  int32 facegen_color_mode = 0;
  int32 facegen_background_mode = 1;
  int16 no_beard_frequency = 30;
  uint8 beards_in_use = 1;  // not saved; no_beard_frequency < 100

  // ---- Online league, hosted league and automator
  uint8 online = 0;
  uint8 online_league_client = 0;
  uint8 online_allow_fire_human = 0;
  uint8 hosted_online_league = 0;
  int32 hosted_league_id = 0;
  RUFT_STRING hosted_league_value_2;
  RUFT_STRING hosted_league_value_3;
  RUFT_STRING league_file_name;  // defaults to the saved-game name
  RUFT_STRING league_files_url;
  RUFT_STRING league_name;
  RUFT_STRING league_logo;
  RUFT_STRING league_link;
  RUFT_STRING league_export_deadlines;
  RUFT_STRING league_description;
  int16 league_format = 0;
  int16 league_rosters = 0;
  int16 sims_per_week = 0;
  int16 days_per_sim = 0;
  uint8 openforgmrequests = 0;
  uint8 prefer_html = 0;
  int32 force_ftp_mode = 0;  // saved as one byte
  uint8 automator_steps[WORLD_AUTOMATOR_STEPS] = {1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 1, 1, 1};
  int32 dfa_release_days = 3;
  int32 auto_play_days = 0;
  int32 team_export_handling = 0;
  int32 reports_upload_mode = 0;
  RUFT_STRING real_time_sim_path;
  int32 broadcast_interval = 60;
  uint8 broadcast_active = 0;
  uint8 broadcast_box_scores = 1;
  uint8 broadcast_game_logs = 0;
  int8 auto_schedule_sim_days = 0;
  int8 auto_schedule_sim_days_offseason = 0;
  uint8 auto_schedule_frequency = 0;
  uint8 auto_schedule_frequency_offseason = 0;
  // Transfer targets, mail and reports database (kept in the accounts files,
  // not in world.dat).
  ONLINE_LEAGUE_ACCOUNTS accounts;

  // ---- Real-time simulation state (kept in games_in_progress.dat)
  uint8 rts_running = 0;
  int32 rts_speed = 1;
  int32 rts_resume_speed = 1;
  int32 rts_clock = 0;
  int32 rts_clock_stamps[3] = {};
  SCHEDULED_GAME* rts_watched_game = nullptr;  // not owned
  CALENDAR_DATE rts_target_date{0, 0, 0};
  int32 rts_value_4 = 60;

  // ---- Stored values used elsewhere
  // Set at each save from the current human manager: his 1-based position in
  // human_managers.dat (0 none).
  int32 extra_int_1 = 0;
  int32 card_mode_value = 0;  // the card-mode league's last simulated day (kx.dat)
  int32 card_mode_number = 0;
  uint8 card_mode_flag_1 = 0;
  uint8 card_mode_flag_2 = 0;
  uint8 extra_flag_1 = 0;
  uint8 extra_flag_2 = 0;
  uint8 extra_flag_3 = 1;
  uint8 extra_flag_4 = 0;  // a historical exhibition world
  uint8 extra_flag_5 = 0;
  uint8 extra_flag_6 = 0;
  uint8 extra_flag_7 = 0;
  uint8 extra_flag_8 = 1;
  uint8 extra_flag_9 = 0;  // standings keep stored percentages after tie-breaks
  int16 option_numbers[4] = {200, 50, 35, 20};

  // ---- Fields of the database core's save and load (games in progress,
  // accounts files, quick start, exhibition and card mode)
  uint8 format = 0;  // own format field, set to 2 before every save
  PTRARRAY live_ticker;  // LIVE_TICKER_ITEM*, owned
  uint8 ticker_on = 1;   // the game ticker is kept (scoring updates, game news); not saved
  RUFT_STRING game_folder_text;  // defaults to the game folder name
  RUFT_STRING quick_start_texts[8];
  int32 quick_start_values[4] = {};
  uint8 quick_start_flag = 0;
  // Set by the card-mode league and tournament set-up; not stored.
  uint8 card_mode_world = 0;
};
