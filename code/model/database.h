// DATABASE: the in-memory model of one open game. It owns every record list
// (players, teams, coaches, human managers, parks, trades, messages, offers,
// weather, injuries, names ...), holds the WORLD, the current human manager,
// the storyline engine, the game's text database and its folder handles, and
// finds records again by id.
//
// Ids: in every owning list with an id rule a record's id is its slot + 1
// (id 0 = none). A deleted record keeps its slot, so other ids never move;
// the adding routines may later reuse such a slot. Temporary players are the
// exception: ids -1, -2, ... for slots 0, 1, ...
//
// Threads: the application thread does nearly all the work; worker jobs and
// game threads add and look up records. `lock` (recursive) guards the lists
// they change: temporary players and negative ids, adding, deleting and
// unlisting players, contract offers and trades, the trade queries, the
// association's scouting reports and the clearing of trades. Lookups of
// positive ids take no lock.
#pragma once

#include <map>
#include <string>

#include "calendar_date.h"
#include "config_file.h"
#include "data_device.h"
#include "folder.h"
#include "ptrarray.h"
#include "ruft_string.h"
#include "ruft_types.h"
#include "scouting.h"
#include "database_app_services.h"

class CITY;
class COACH;
class CONTRACT_OFFER;
class DATA_FILE;
class HUMAN_MANAGER;
class INJURY_TYPE;
class LEAGUE;
class MAIL_MESSAGE;
class PARK;
class PERSON_FACE;
class PLAYER;
class STORYLINE_ENGINE;
class TEAM;
class TEXT_DATABASE;
class TRADE;
class WORLD;
struct RUFT_MUTEX;
struct sqlite3_stmt;

// World.dat hash of a protected game (the body of kx.dat or challenge.dat).
class DB_PROTECTION_DATA : public DATA_DEVICE_CLIENT {
 public:
  DB_PROTECTION_DATA() = default;
  explicit DB_PROTECTION_DATA(class DATABASE* owner_database) : owner(owner_database) {}
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;
  // The stored form, both ways: the hash of world.dat as a text.
  void transfer(class RECORD_FIELDS& fields);
  // Before writing: the current hash of world.dat in protected modes, else "".
  void take_world_hash();
  // After reading: the hash is entered into the file-hash list as the one
  // world.dat must have.
  void enter_world_hash() const;
  RUFT_STRING world_hash;
  class DATABASE* owner = nullptr;
};

// Key material the database gives the shared crypt object (hex texts). The
// values are settings ("database_crypt_iv", "database_crypt_key" of the
// application configuration) whose defaults keep existing saved games readable.
struct DATABASE_CRYPT_SETTINGS {
  RUFT_STRING iv_hex{"7A9C3E5D8B6F4A2C9E7D5B3F8A6C4E2D"};
  RUFT_STRING key_hex{"8C7E6A5F4D3B2C9A8E7F6D5C4B3A2F9E8D7C6B5A4F3E2D9C8B7A6F5E4D3C2BA9"};
};
extern DATABASE_CRYPT_SETTINGS database_crypt_settings;
// Takes the two keys from a configuration file when present (values trimmed).
void read_database_crypt_settings(CONFIG_FILE* config, const FOLDER& folder);

// Historical-import options of one league.
struct DATABASE_HISTORICAL_IMPORT_SETTINGS {
  RUFT_STRING text_1;
  RUFT_STRING text_2;
  int32 start_year = 1977;
  int32 values[4] = {200, 50, 25, 10};
  int32 value_5 = 2;
  int32 league_id = 0;
  uint8 options[12] = {1, 0, 1, 0, 1, 0, 0, 1, 1, 1, 1, 0};
};
// The start year the last import chose (1977 until one sets it).
extern int32 remembered_historical_start_year;
// When set at construction the eighth to tenth option bytes start as 0.
extern bool historical_import_option_flag;

struct DATABASE_SIMULATION_MODULE_SETTINGS {
  CALENDAR_DATE date{0, 0, 0};
  int32 values[8] = {0, 0, 0, 0, 0, 162, 0, 1};
  uint8 flag = 0;
  int32 selection = -1;
  uint8 options[3] = {1, 0, 1};
};

// Developer statistics counters.
struct DATABASE_DEBUG_COUNTERS {
  int32 temporary_players_made = 0;
  int32 counters[15] = {};
  // End of game (game_end.cpp, box_score.cpp)
  int32 game_minutes = 0;        // minutes of games that ended within nine innings
  int32 games_within_nine = 0;   // number of those games
  int32 key_play_rules[8] = {};  // key-play rule that matched (rules 1 and 2 share [0])
  int32 recap_loser_plays = 0;   // recaps that told the loser's late play
  int32 recap_no_key_play = 0;   // recaps without a key play
};

// The game's folders (built by prepare_game_folders).
enum DATABASE_FOLDER : int {
  DBF_IMPORT_EXPORT, DBF_TEMP, DBF_BALLCAPS, DBF_JERSEYS, DBF_PANTS, DBF_COLORS, DBF_SETTINGS,
  DBF_HTML, DBF_REAL_TIME_SIM, DBF_HTML_PLAYERS, DBF_HTML_TEAMS, DBF_HTML_COACHES,
  DBF_HTML_LEAGUES, DBF_BOX_SCORES, DBF_REPLAYS, DBF_GAME_LOGS, DBF_REPORTS, DBF_HTML_TEMP,
  DBF_HISTORY, DBF_TXT_LEAGUES, DBF_TXT_TEAMS, DBF_TXT_PLAYERS, DBF_MESSAGES, DBF_IMAGES,
  DBF_TEAM_LOGOS, DBF_WPA, DBF_BACKGROUNDS, DBF_LEAGUE_LOGOS, DBF_PERSON_PICTURES, DBF_HOF,
  DBF_BB_CARDS, DBF_PROFILE_PICTURES, DBF_LIVE_START, DBF_KML, DBF_SCRIPTS, DBF_PHOTOS,
  // The eight custom folders that the world reader sets.
  DBF_CUSTOM_DATABASE, DBF_CUSTOM_2, DBF_CUSTOM_3, DBF_CUSTOM_4, DBF_CUSTOM_5, DBF_CUSTOM_6,
  DBF_CUSTOM_7, DBF_CUSTOM_8,
  DBF_COUNT
};

// Result codes of get_trade_block_reason.
enum : int16 {
  TRADE_BLOCK_ELIGIBLE = 0,
  TRADE_BLOCK_NOT_TRADEABLE = 1,
  TRADE_BLOCK_PENDING_FREE_AGENT = 4,
  TRADE_BLOCK_CLAIMED_ON_WAIVERS = 5,
  TRADE_BLOCK_FOREIGNER = 8,
  TRADE_BLOCK_RECENTLY_DRAFTED = 9,
  TRADE_BLOCK_INJURED = 10,
  TRADE_BLOCK_INTERNATIONAL_COMPLEX = 11
};

// What the historical import knows of a player it looks for.
struct PLAYER_IMPORT_RECORD {
  PLAYER* cached_player = nullptr;
  RUFT_STRING identifier;
  RUFT_STRING second_identifier;
  RUFT_STRING name;  // last name
  int32 birth_year = 0;
  int32 birth_month = 0;
  int32 birth_day = 0;
};

// Most temporary players the list holds (ids down to -limit): far more than
// the games played between two clear-outs of the list make, each short of
// no more than a roster.
constexpr int32 TEMPORARY_PLAYER_LIMIT = 1 << 16;

class DATABASE : public DATA_DEVICE_CLIENT {
 public:
  // An empty database for the named game (null = empty name).
  explicit DATABASE(const char* game_name);
  // Saves a loaded game first, closes it and releases everything.
  ~DATABASE() override;
  DATABASE(const DATABASE&) = delete;
  DATABASE& operator=(const DATABASE&) = delete;

  // The database is never stored as one record: both do nothing.
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;

  // ---- Open and close
  // Deletes every record and empties every list; the object serves the next game.
  void clear_database();
  // Writes out the queued text-log lines and closes the text database.
  void close_sql_db();
  void clear_almanac_list();
  void clear_nation_name_pools();
  // Unlinks the players of the card cache's active card set (no card cache yet).
  void detach_card_players();

  // ---- Registration
  void add_player(PLAYER* player);
  void add_coach(COACH* coach);
  void add_human_manager(HUMAN_MANAGER* manager);
  void add_team(TEAM* team, bool reuse_deleted_slots);
  void add_park(PARK* park);
  void add_contract_offer(CONTRACT_OFFER* offer);
  void add_trade(TRADE* trade);
  void add_scouting_report(SCOUTING_REPORT* report);

  // ---- Finding by id (null when there is none)
  PLAYER* get_player_by_id(int id);
  TEAM* get_team(int id) const;
  COACH* get_coach(int id) const;
  HUMAN_MANAGER* get_human_manager(int id) const;
  PARK* get_park(int id) const;
  CONTRACT_OFFER* get_contract_offer(int id) const;
  TRADE* get_trade(int id) const;
  MAIL_MESSAGE* get_message(int id) const;
  LEAGUE* get_parent_league(int league_id) const;
  // A temporary player for a game whose roster runs short. id >= 0: a new
  // one, with the next id of the list (-1, -2, ...), so that every game
  // playing at the same time has its own. id < 0 (a stored game's id): the
  // player with that id, made when missing. Null for an id beyond
  // TEMPORARY_PLAYER_LIMIT.
  PLAYER* get_temporary_player(LEAGUE* league, int position, int id);
  // status (optional) is 0 when a report was found or created, else scout.
  SCOUTING_REPORT* get_scouting_report(int player_id, int scout, bool create,
                                       int* status = nullptr);

  // ---- Finding by text
  PLAYER* find_player_by_card_id(const char* text) const;
  PLAYER* find_player_by_historical_id(const char* text) const;
  PLAYER* find_player_by_second_id(const char* text) const;
  PLAYER* find_player_by_third_id(const char* text) const;
  PLAYER* find_player_by_import_ids(const char* text, bool linked) const;
  int get_team_id(const char* name, const char* nickname) const;
  TEAM* find_team_by_abbr(const char* abbr, int league_id) const;
  TEAM* find_team_by_name(const char* text, int league_id, bool need_parent) const;
  TEAM* find_team_by_nickname_or_alt(const char* text) const;
  TEAM* find_team_by_short_name(const char* text, int league_id) const;
  TEAM* find_team_by_historical_id(const char* text, int league_id, bool include_deleted) const;
  TEAM* find_team_by_year_abbr(const char* text, int league_id, int year,
                               bool include_deleted) const;
  TEAM* find_team_by_historical_team_id(const char* text, int league_id,
                                        bool include_deleted) const;
  INJURY_TYPE* find_injury_by_name(const char* text) const;

  // ---- Removing
  void delete_player(PLAYER* player);
  void unlist_player(PLAYER* player);
  void rebuild_status_lists();

  // ---- Browsing
  void link_browse_players(PLAYER* first, PLAYER* second);
  PLAYER* get_next_player(PLAYER* player);
  PLAYER* get_previous_player(PLAYER* player);

  // ---- Current view
  void update_current_league_and_team(bool keep_manager_team);

  // ---- Queries
  int16 get_trade_block_reason(int player_id);
  TRADE* find_pending_trade(int team1, int team2, bool need_human);
  TRADE* get_trade_proposal(int team1, int team2);
  bool is_player_in_pending_trade(int team, int player_id);
  bool is_player_in_other_pending_trade(int team, int player_id);
  // Offered trades of team (first team), valid and with items; without all
  // only those whose second team is human-run. clear empties list first.
  void get_outgoing_trades(PTRARRAY* list, int team, bool all, bool clear);
  // Offered trades to team (second team), valid and with items.
  void get_incoming_trades(PTRARRAY* list, int team, bool clear);
  // Message queries: the list is emptied first and sorted newest day first,
  // then higher hype, then higher id.
  void get_messages_about_player(PTRARRAY* list, int player_id);
  void get_messages_about_team(PTRARRAY* list, int team_id);
  // False when a live recipient entry of the message names another manager.
  bool all_recipients_are_manager(int message_id, int manager_id) const;
  // Trade and message queries (database_queries.cpp).
  void get_team_trade_proposals(PTRARRAY* list, int team1, int team2);
  void get_recent_trades(PTRARRAY* list, int league_id);
  int count_recent_trades();
  bool get_trade_offer_limit_ok(int team1, int team2, int player_id);
  void get_manager_messages(PTRARRAY* list, int category, bool unread_only, int manager_id);
  void get_manager_messages_by_kind(PTRARRAY* list, int league_id, int category);
  bool has_recent_box_score_message(int manager_id, const class SCHEDULED_GAME* game);
  PLAYER* find_player_by_import_record(struct PLAYER_IMPORT_RECORD* record, bool linked) const;
  int get_default_park_id() const;
  // The first park whose translated name contains the city's name and that
  // lies in the city; else the park of the first team of the city; else 0.
  int get_park_id_for_city(const CITY* city) const;
  INJURY_TYPE* pick_random_injury(int area, int age, bool any_age_allowed, PLAYER* player);
  void report_invalid_id(const char* kind, int id, const char* field, int value) const;
  // Pass 1 counts the face, pass 2 writes it; true for a missing face or one
  // whose owner id is below 0.
  bool save_face_record(PERSON_FACE* face, DATA_FILE* file, int pass, int* counter);

  // ---- File hashes
  bool set_hash_for_database_file_from_file(FOLDER* folder, const char* name);
  bool validate_database_file_hash(FOLDER* folder, const char* name);

  // ---- Game folders and text database
  bool prepare_game_folders();
  bool init_sql_db();

  FOLDER* get_folder(DATABASE_FOLDER which) const { return folders[which]; }

  // ---- Saving a game (database_save*.cpp)
  // Saves the open game into its folder; true when the database files were written.
  bool save_database(bool close_after_save, bool show_progress);
  // The database files in their fixed order, inside the auto-save
  // transaction when gs_dat_file_mode is ODFM_AUTO_BACKUP.
  bool save_critical_database_files(bool show_progress);
  // Fills players_to_save and retired_players_to_save.
  void build_player_lists();
  // players.dat and retired.dat.
  bool save_players();
  bool save_storylines();
  // One line of the save journal (flag_save_started.dat).
  void log_save_step(const char* text);
  // accountsdata_commish.dat or accountsdata_gms.dat (accounts_data.cpp).
  bool save_accounts_data(bool commissioner_file, bool force);

  // ---- Incident copies and the auto-save folder (incident_files.cpp)
  bool save_db_incident_files();
  bool restore_from_auto_save_folder();
  void copy_to_auto_save_folder();

  // ---- Loading a game (database_load*.cpp)
  // expected_mode: 4 any game but a card-mode game, else the exact
  // protection mode. The outcome code is left in load_status.
  bool load_database(int expected_mode, bool check_world_version, bool expect_exhibition);
  // Reads every file of the game folder; on false the user saw the reason.
  bool load_world();

  // ---- Initialisation after a load (database_init*.cpp)
  void init_database();
  void clear_player_browse_order();
  // Folder of the nation flags of a custom database, else $MYCUSTDATA/database/nation_flags.
  static bool get_nation_flags_folder(FOLDER* custom_folder, FOLDER* out, bool large);
  void update_almanac_list();
  bool copy_html_styles();
  void count_deleted_data(uint8* has_purgeable_teams, uint8* has_deleted_players,
                          uint8* has_deleted_coaches, uint8* has_deleted_parks);
  // Off-field injuries from "off_field_injuries_<language>.txt" (appends).
  bool import_off_field();
  // Marks the faces of the team's people for remaking.
  void refresh_team_faces(TEAM* team);

  // ---- Consistency pass (consistency*.cpp)
  void check_teams();
  void assign_background_file_names();

  void lock_lists() const;
  void unlock_lists() const;

  // ---- Members in declaration order
  PTRARRAY active_players;       // PLAYER*, not owned
  PTRARRAY players;              // PLAYER*, owned; id = slot + 1
  PTRARRAY loaned_players;       // PLAYER*, not owned
  PTRARRAY temporary_players;    // PLAYER*, owned; ids -1, -2, ... (slots a stored game skipped are null)
  PTRARRAY teams;                // TEAM*, owned
  PTRARRAY coaches;              // COACH*, owned
  PTRARRAY active_coaches;       // COACH*, not owned
  PTRARRAY human_managers;       // HUMAN_MANAGER*, owned
  PTRARRAY parks;                // PARK*, owned
  SCOUTING_SET scouting_set;     // the association's reports (scout -1)
  PTRARRAY trades;               // TRADE*, owned
  PTRARRAY selected_players;     // PLAYER*, not owned
  PTRARRAY messages;             // MAIL_MESSAGE*, owned
  PTRARRAY message_recipients;   // MESSAGE_RECIPIENT*, owned
  PTRARRAY contract_offers;      // CONTRACT_OFFER*, owned
  PTRARRAY trade_logs;           // TRADE_LOG*, owned
  PTRARRAY injuries;             // INJURY_TYPE*, owned
  PTRARRAY off_field_injuries;   // OFF_FIELD_INJURY*, owned
  PTRARRAY weather;              // WEATHER*, owned
  PTRARRAY park_models;          // PARK_MODEL*, owned
  PTRARRAY new_achievements;
  DB_PROTECTION_DATA* protection_data = nullptr;
  RUFT_STRING load_error_text;
  WORLD* world = nullptr;
  HUMAN_MANAGER* current_manager = nullptr;
  HUMAN_MANAGER* manager_to_select = nullptr;
  PTRARRAY logo_sizes;           // int32*, owned: 110, 50, 40, 25, 16
  DATABASE* picture_owner;
  colour picture_colour_1 = 0;
  colour picture_colour_2 = 0;
  DATABASE_DEBUG_COUNTERS debug_counters;
  FOLDER* game_folder = nullptr;
  FOLDER stats_folder;
  FOLDER* folders[DBF_COUNT] = {};
  uint8 stats_folder_chosen = 0;
  int32 nickname_draw_count = 0;
  DATABASE_HISTORICAL_IMPORT_SETTINGS historical_import;
  DATABASE_SIMULATION_MODULE_SETTINGS simulation_module;
  uint8 simulation_module_running = 0;
  uint8 no_news = 0;
  uint8 filling_rosters = 0;
  PTRARRAY players_to_save;          // not owned
  PTRARRAY retired_players_to_save;  // not owned
  uint8 bb_cards_enabled = 0;
  uint8 away_uniforms_enabled = 1;
  uint8 free_agents_wear_suits = 0;
  uint8 storylines_enabled = 1;
  STORYLINE_ENGINE* storyline_engine = nullptr;
  PTRARRAY almanac_list;             // RUFT_STRING*, owned
  CONFIG_FILE* config_file = nullptr;
  int32 min_team_id = -1;
  int32 max_team_id = -1;
  int32 min_league_id = -1;
  int32 max_league_id = -1;
  TEXT_DATABASE* text_database = nullptr;
  sqlite3_stmt* stmt_insert_league_transactions = nullptr;
  sqlite3_stmt* stmt_insert_team_transactions = nullptr;
  sqlite3_stmt* stmt_insert_league_injuries = nullptr;
  sqlite3_stmt* stmt_insert_team_injuries = nullptr;
  sqlite3_stmt* stmt_insert_league_news = nullptr;
  sqlite3_stmt* stmt_insert_team_news = nullptr;
  sqlite3_stmt* stmt_insert_player_history = nullptr;
  sqlite3_stmt* stmt_insert_league_draft_log = nullptr;
  sqlite3_stmt* stmt_insert_league_fa_draft_log = nullptr;
  sqlite3_stmt* stmt_insert_league_fantasy_draft_log = nullptr;
  sqlite3_stmt* stmt_insert_league_rule5_draft_log = nullptr;
  sqlite3_stmt* stmt_insert_league_expansion_draft_log = nullptr;
  sqlite3_stmt* stmt_insert_team_development = nullptr;
  sqlite3_stmt* stmt_player_history_update_player_id = nullptr;
  uint8 text_database_active = 0;
  PTRARRAY names;                    // PERSON_NAME*, owned
  std::map<std::string, PTRARRAY*> name_map;  // names by text; lists not owning
  PTRARRAY nickname_pool;            // PERSON_NAME*, not owned
  std::map<int32, int32> player_browse_next;
  std::map<int32, int32> player_browse_previous;
  RUFT_STRING display_name;
  RUFT_STRING game_folder_name;
  void* save_log_file = nullptr;     // TEXT_FILE* while the save journal is written
  uint8 refresh_game_files = 0;
  uint8 database_loaded = 0;
  uint8 ignore_storyline_conditions = 0;
  RUFT_STRING crypt_key_hex;
  RUFT_STRING crypt_iv_hex;
  CALENDAR_DATE save_timestamp{0, 0, 0};
  CALENDAR_DATE protection_date{0, 0, 0};  // of the protection mode, kept in world.dat
  static int32 protection_mode;      // 0 ordinary, 1 challenge, 2 card mode, 3 online league
  // Program-wide: new games keep their text logs in the text database.
  static bool use_sql_db_in_newly_created_databases;

 private:
  // The 14 statement members in preparation order.
  sqlite3_stmt** statement_slot(int index);
  void clear_name_map();

  RUFT_MUTEX* lock = nullptr;  // recursive
};

// The database of the open game, the one being set up, and the league,
// team, reference league and scout that the interface shows.
extern DATABASE* current_database;
extern DATABASE* setup_database;
extern int32 current_league_id;
extern int32 current_team_id;
extern int32 reference_league_id;
extern int32 current_scout_id;
// Outcome code of the last load.
extern int32 load_status;

// Locks the database lists for the scope.
class DATABASE_LOCK {
 public:
  explicit DATABASE_LOCK(const DATABASE* db) : database(db) { database->lock_lists(); }
  ~DATABASE_LOCK() { database->unlock_lists(); }
  DATABASE_LOCK(const DATABASE_LOCK&) = delete;
  DATABASE_LOCK& operator=(const DATABASE_LOCK&) = delete;

 private:
  const DATABASE* database;
};
