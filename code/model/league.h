// LEAGUE: one league of the world with its structure (SUB_LEAGUE, DIVISION),
// rules and options, calendar state, drafts, playoff set-up, league-wide
// statistics and the lists and books of its history. The world owns the
// leagues; every other part of the program reaches a league by its id.
#pragma once

#include <map>
#include <vector>

#include "batting_stats.h"
#include "calendar_date.h"
#include "data_device.h"
#include "fielding_stats.h"
#include "pitching_stats.h"
#include "ptrarray.h"
#include "ruft_string.h"
#include "ruft_types.h"
#include "playoffs.h"
#include "stats_auto_count.h"

class DATABASE;
class LEAGUE;
class WORLD;
class TEAM;
class RECORD_BOOK;
class CAREER_RECORD_BOOK;
class LEAGUE_HISTORY;
class LEAGUE_ACCOMPLISHMENT;
class LEAGUE_VALUE;
class LEAGUE_TRANS;
class LEAGUE_HISTORICAL_TRANSACTION;
class LEAGUE_HISTORICAL_LINEUP;
class TIEBREAKER;
struct RUFT_MUTEX;

// League states.
enum : uint8 {
  LEAGUE_STATE_PRESEASON = 0,
  LEAGUE_STATE_SPRING_TRAINING = 1,
  LEAGUE_STATE_REGULAR_SEASON = 2,
  LEAGUE_STATE_PLAYOFFS = 3,
  LEAGUE_STATE_OFFSEASON = 4,
};

// League levels.
enum : uint8 {
  LEAGUE_LEVEL_MAJOR = 1,
  LEAGUE_LEVEL_TRIPLE_A = 2,
  LEAGUE_LEVEL_DOUBLE_A = 3,
  LEAGUE_LEVEL_SINGLE_A = 4,
  LEAGUE_LEVEL_SHORT_SEASON = 5,
  LEAGUE_LEVEL_ROOKIE = 6,
  LEAGUE_LEVEL_INDEPENDENT = 7,
  LEAGUE_LEVEL_INTERNATIONAL = 8,
  LEAGUE_LEVEL_DEVELOPMENT = 9,
  LEAGUE_LEVEL_COLLEGE = 10,
  LEAGUE_LEVEL_HIGH_SCHOOL = 11,
  LEAGUE_LEVEL_TOURNAMENT = 12,
};

// Draft types.
enum : int32 {
  DRAFT_TYPE_FIRST_YEAR = 0,
  DRAFT_TYPE_INAUGURAL = 1,
  DRAFT_TYPE_EXPANSION = 2,
  DRAFT_TYPE_FREE_AGENT = 3,
  DRAFT_TYPE_RULE_5 = 4,
};

// Award indexes (settings export and award code).
enum : int {
  LEAGUE_AWARD_MVP = 0,
  LEAGUE_AWARD_PITCHER = 1,
  LEAGUE_AWARD_RELIEVER = 2,
  LEAGUE_AWARD_ROOKIE = 3,
  LEAGUE_AWARD_CUSTOM = 4,
  LEAGUE_AWARD_OFFENSE = 5,
  LEAGUE_AWARD_DEFENSE = 6,
  LEAGUE_AWARD_MANAGER = 7,
  LEAGUE_AWARD_COUNT = 8,
};

constexpr int LEAGUE_BATTING_TOTALS = 13;
constexpr int LEAGUE_FIELDING_TOTALS = 10;
constexpr int LEAGUE_WORK_FIELDING_TOTALS = 11;
constexpr int LEAGUE_SLOT_KINDS = 5;
constexpr int LEAGUE_SLOTS = 14;
constexpr int LEAGUE_EVOLUTION_OPTIONS = 29;
constexpr int LEAGUE_ALLSTAR_SIDES = 2;
constexpr int LEAGUE_ALLSTAR_SLOTS = 14;
constexpr int LEAGUE_NEWS_SEEDS = 5;
constexpr int LEAGUE_MAX_DRAFT_ROUND_VALUES = 250;
constexpr int LEAGUE_TOTAL_MODIFIERS = 22;

// ---------------------------------------------------------------------------
// Structure

// A division: a name and the ids of its teams in list order.
class DIVISION : public AUTO_COUNT<DIVISION> {
 public:
  int32 division_id = 0;  // 0 when created; screens number divisions by index
  RUFT_STRING name;
  int32 gender = 0;
  std::vector<int32> team_ids;

  bool has_team(int32 team_id) const;
};

// A sub-league with its divisions (owned, in index order).
class SUB_LEAGUE : public AUTO_COUNT<SUB_LEAGUE> {
 public:
  SUB_LEAGUE() = default;
  ~SUB_LEAGUE();
  SUB_LEAGUE(const SUB_LEAGUE&) = delete;
  SUB_LEAGUE& operator=(const SUB_LEAGUE&) = delete;

  int32 sub_league_id = 0;
  RUFT_STRING name;
  RUFT_STRING abbr;
  int32 gender = 0;
  uint8 designated_hitter = 0;
  PTRARRAY divisions;  // DIVISION*, owned

  int division_count() const { return divisions.count; }
  DIVISION* get_division(int index) const { return static_cast<DIVISION*>(divisions.get(index)); }
  // Appends a new empty division; null when the list cannot grow.
  DIVISION* add_division();
  // Deletes every division.
  void clear_divisions();
};

// ---------------------------------------------------------------------------
// Small entries owned by the league

// A dated note of the league history page.
struct LEAGUE_HISTORY_NOTE : public AUTO_COUNT<LEAGUE_HISTORY_NOTE> {
  RUFT_STRING description;
  CALENDAR_DATE date{0, 0, 0};
  uint8 value_1 = 0;
  uint8 value_2 = 0;
};

// One all-star ballot count.
struct ALLSTAR_VOTE {
  int32 player_id = 0;
  int32 votes = 0;
};

// One origin of generated players: a nation and its share.
struct LEAGUE_ORIGIN {
  int32 nation_id = 0;
  double share = 0.0;
};

// A stored pair with no further settled use.
struct LEAGUE_AUX_PAIR {
  int32 value = 0;
  double real = 0.0;
};

// One result of the hall-of-fame vote.
struct LEAGUE_HOF_VOTE_RESULT {
  int32 player_id = 0;
  int32 votes = 0;
  uint8 inducted = 0;
};

// Linear weights of the league's batting events (replaced from the league's
// batting totals by the in-season processing).
struct LEAGUE_LINEAR_WEIGHTS {
  double woba = 0.315;
  double woba_scale = 1.3;
  double walk = 0.69;
  double hit_by_pitch = 0.72;
  double single = 0.89;
  double double_ = 1.28;
  double triple = 1.63;
  double home_run = 2.1;
  double stolen_base = 0.2;
  double caught_stealing = -0.38;
  uint8 computed = 0;
};

// ---------------------------------------------------------------------------
// Records of the draft and derby subsystems: what the league uses of them so
// far, with a saved form of those members. The playoff records are in
// playoffs.h.

class DRAFT : public DATA_DEVICE_CLIENT, public AUTO_COUNT<DRAFT> {
 public:
  int32 draft_type = DRAFT_TYPE_FIRST_YEAR;
  int32 following = 0;  // the setting that follows the type
  int32 league_id = 0;
  int32 association_id = 0;
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;
};

class HR_DERBY : public DATA_DEVICE_CLIENT, public AUTO_COUNT<HR_DERBY> {
 public:
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;
};

// The program-wide home-run derby preferences copied into a new league.
struct HR_DERBY_PREFERENCES {
  uint8 round_length = 2;
  uint8 difficulty = 2;
  uint8 pitch_speed = 25;
};
extern HR_DERBY_PREFERENCES hr_derby_preferences;

// The program's default league colours (0xRRGGBB).
extern int32 default_league_colour;
extern int32 default_league_text_colour;

// Hooks of later subsystems, null until they are set. The first clears the
// all-star ballot (league reference and votes) of every human manager of db
// who follows the league; the second removes a player's references from a team
// (all options on).
extern void (*league_clear_manager_ballots)(DATABASE* db, int32 league_id);
extern void (*league_remove_player_references)(TEAM* team, int32 player_id);

// The program-wide switch of a card-mode game (catcher framing default 4).
extern bool card_mode_game;

// ---------------------------------------------------------------------------
// Mutexes

// The program-wide recursive mutex of league data, used where no league is
// given. Created on first use.
RUFT_MUTEX* league_data_mutex();
// The league's recursive mutex, or league_data_mutex() for no league.
RUFT_MUTEX* league_mutex(const LEAGUE* league);

// Holds league_mutex(league) while in scope.
class LEAGUE_LOCK {
 public:
  explicit LEAGUE_LOCK(const LEAGUE* league);
  ~LEAGUE_LOCK();
  LEAGUE_LOCK(const LEAGUE_LOCK&) = delete;
  LEAGUE_LOCK& operator=(const LEAGUE_LOCK&) = delete;

 private:
  RUFT_MUTEX* mutex_;
};

// ---------------------------------------------------------------------------

// Saved form (league_io.cpp)
// League record version written now, the oldest the reader takes without the
// legacy item reader, and the version being read (set by the world reader).
constexpr int32 LEAGUE_SAVE_VERSION = 224;
constexpr int32 LEAGUE_OLDEST_OWN_VERSION = 217;
extern int32 league_current_version;
// Set by the world reader for world files of version 3 or less: the league
// record then ends after its histories.
extern bool league_short_record_mode;
// The program-wide full-load switch: off while a world template is read.
extern bool league_full_load;
// The pending-message slot the interface shows once it can (kind 0: empty).
struct LEAGUE_PENDING_MESSAGE {
  int32 kind = 0;
  RUFT_STRING text;
};
extern LEAGUE_PENDING_MESSAGE league_pending_message;
// Places a message in the slot unless it already holds one; true when placed.
bool post_league_pending_message(int32 kind, const char* text);
// Zero bytes that end a league record of a version.
int league_reserved_bytes(int32 version);
// The unit salaries are rounded to, from the minimum salary.
int32 league_salary_step(int32 minimum_salary);

class LEAGUE : public DATA_DEVICE_CLIENT, public AUTO_COUNT<LEAGUE> {
 public:
  // Every member at its default, then the level defaults of level 1 and no
  // nation, the translated award names and fresh news seeds.
  LEAGUE();
  // Releases everything the league owns (see destroy).
  ~LEAGUE() override;
  LEAGUE(const LEAGUE&) = delete;
  LEAGUE& operator=(const LEAGUE&) = delete;

  // ----- Construction and teardown (league_construction.cpp)
  // Level- and nation-dependent defaults; call again after changing
  // league_level or nation_id.
  void set_level_defaults();
  // Money settings: base amounts times factor, rounded half away from zero.
  void set_financial_defaults(double factor);
  // The money factor of the league's nation and level (1.0 without a world or
  // nation); *has_nation tells whether the nation was found.
  double get_money_factor(bool* has_nation = nullptr, int* quality = nullptr) const;
  // Releases everything the league owns, leaving every list empty and valid.
  void destroy();
  void clear_histories();
  void clear_transactions();
  void clear_values();
  void clear_historical_transactions();
  void clear_historical_lineups();
  void clear_player_origins();
  void clear_allstar_voting();
  void clear_special_team_rosters(bool futures);
  void clear_hof_vote_results();
  void clear_history_notes();
  void clear_tiebreakers();
  void clear_report_cache();
  void clear_sub_leagues();

  // ----- Structure helpers (league.cpp)
  int sub_league_count() const { return sub_leagues.count; }
  SUB_LEAGUE* get_sub_league(int index) const
  {
    return static_cast<SUB_LEAGUE*>(sub_leagues.get(index));
  }
  // Appends a new empty sub-league; null when the list cannot grow.
  SUB_LEAGUE* add_sub_league();
  // The league history of a year, or null.
  LEAGUE_HISTORY* get_history(int year) const;

  // ----- Rules and options (league_rules.cpp)
  // Award name and switch by award index; null outside 0..7.
  RUFT_STRING* award_name(int index);
  const RUFT_STRING* award_name(int index) const;
  uint8* award_disabled(int index);
  bool is_award_enabled(int index) const;
  // Service days that make a service year (172 when unset).
  int service_days_per_year() const;
  // Service years for arbitration, 0 when arbitration is off or the setting
  // lies above the free-agency minimum.
  int arbitration_years() const;
  bool has_arbitration() const { return arbitration_years() > 0; }
  bool has_waivers() const { return rules_waiver_period_length > 0; }
  bool has_expanded_rosters() const { return rules_expanded_roster_limit > 0; }
  // Longest contract in years (15 when unset).
  int max_contract_years() const;
  // Days before the draft that the pool is revealed (90 when unset).
  int draft_pool_reveal_days() const;
  // Spring-training length in days (35 when unset).
  int spring_training_days() const;
  // Hall-of-fame reveal weekday 1-7, or 0 when none (bit 7 set).
  int hof_reveal_weekday() const;
  // All-star roster size (the active limit when 0).
  int allstar_roster_size() const;
  // Most picks an expansion team may take from other teams' players of a
  // league of team_count teams: teams x limit / 2; -1 for no limit.
  int max_expansion_picks_per_team(int team_count) const;
  // Games may end tied (after `ties` innings).
  bool allows_ties() const { return ties > 0; }
  // The 22 total modifiers in their fixed order: the eight league totals
  // modifiers (h, d, t, hr, bb, hp, k, babip), error, sp and rp stamina,
  // groundball, wild pitch, passed ball, balk, sac bunt, sac fly, steal attempt
  // and success, gdp, outfield assist, ldp. Null outside 0..21.
  double* total_modifier(int index);
  // Settings export: the value of a key as text, false for an unknown key.
  bool get_setting(const char* key, RUFT_STRING* value) const;
  // Settings import: sets a key from text; false for an unknown key or a
  // value that is not a number where one is needed (the league unchanged).
  bool set_setting(const char* key, const char* value);
  // Every settings key in export order (null-terminated list).
  static const char* const* setting_keys();

  // Saved form (league_io.cpp)
  // Reads the form of league_current_version; writes LEAGUE_SAVE_VERSION.
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;
  // The form of a given league record version (1 .. LEAGUE_SAVE_VERSION).
  // Writing an older form (for fixtures and tests) leaves out the items that
  // only legacy_item_reader reads; reading a version below
  // LEAGUE_OLDEST_OWN_VERSION needs that reader.
  bool read_version(DATA_DEVICE* device, int32 version);
  bool write_version(DATA_DEVICE* device, int32 version);
  // Reader of the items that only records older than LEAGUE_OLDEST_OWN_VERSION
  // hold (legacy items and older forms, item numbers of the record layout);
  // scratch keeps values between items of one read (zeroed per record; the
  // reader takes scratch[1] as the old second compensation byte when it sets
  // super_2 for records before 138). Null: such records fail to read.
  typedef bool (*LEGACY_ITEM_READER)(LEAGUE* league, DATA_DEVICE* device, int32 version,
                                     int item, int32* scratch);
  static LEGACY_ITEM_READER legacy_item_reader;
  // Games per team of a season from the team histories (league_history.cpp).
  int get_games_per_team_in_year(int year) const;
  // The playing time a player needs to enter a record or leader list of a
  // rate statistic, from the seasons of history and the scheduled games per
  // team (record_book.cpp).
  int get_record_minimum(int stat_code, int mode) const;
  // Strategy settings of the era of historical_year (era_rules.cpp).
  void apply_era_rules();

  // Structure queries (league_structure.cpp)
  // Clears list when asked, then appends the TEAM of every team id above 0
  // of every division (all sub-leagues when sub_league, read as 16 bits, is
  // negative, else only that index) that names a team of db (null: the
  // current database). Returns the number of sub-leagues.
  int get_teams(PTRARRAY* list, bool clear_first, DATABASE* db = nullptr,
                int sub_league = -1) const;
  // Team ids in the divisions of one sub-league, or of all for -1.
  int count_teams(int sub_league = -1) const;
  // Index (within its sub-league) of the first division holding the team;
  // sub_league negative searches all. 0 when none does.
  int find_team_division(int32 team_id, int sub_league = -1) const;
  // A live league of the world has this one as parent and feeds no draft.
  bool has_minor_leagues(DATABASE* db = nullptr) const;
  // Appends those leagues, ordered by level (7 and 12 last), then reputation
  // (higher first).
  void get_minor_leagues(PTRARRAY* list, DATABASE* db = nullptr) const;
  // The league or its top league carries the organisation name of code.
  bool is_real_league(int code, DATABASE* db = nullptr) const;
  // Relievers and position players of both roster kinds, from the roster
  // limit, rotation size and reliever use; historical seasons before 1901
  // take their period's shape.
  void set_roster_shape();
  // Milestone thresholds scaled to games_per_team.
  void set_milestones(int games_per_team);
  // The era default of baserunning_xb_pct.
  void set_default_baserunning_xb_pct();
  void set_default_xb_pct() { set_default_baserunning_xb_pct(); }
  // Split-season and mode repairs, then the round count of a custom set-up
  // (else the tree is built from the league).
  void update_playoff_rounds();
  // The standard rounds; nothing while the regular season or playoffs run.
  void set_default_playoff_rounds(bool wildcard_game);
  // Keeps or creates the two all-star teams and sets their league, colours
  // and names; a single sub-league with an odd number of divisions holds no
  // all-star game (its game and events are voided).
  void set_up_allstar_teams(DATABASE* db = nullptr);
  // The two futures teams (nation against the world, or by sub-league) and
  // the teams of the scheduled futures game.
  void set_up_futures_teams(DATABASE* db = nullptr);
  // Replaces the league's all-star (futures) game in the schedule by a new
  // one with home and away exchanged or chosen by the season's parity.
  void schedule_allstar_game(DATABASE* db = nullptr);
  void schedule_futures_game(DATABASE* db = nullptr);
  // The English name of a real league organisation by code, translated
  // unless untranslated; "Fictional Vavuderu League" for other codes.
  static const char* organisation_name(int code, bool untranslated);
  // Services of later subsystems, set where they exist. The playoff tree
  // (custom: from the custom set-up) is built by build_playoff_tree; a named
  // skin colour (as the skin keeps it, red in the low byte; 0 when unknown)
  // comes from skin_colour.
  static void (*build_playoff_tree)(LEAGUE* league, bool custom);
  static uint32 (*skin_colour)(const char* name);

  // Playoff team lookups (playoffs.cpp)
  // The team at a 1-based finishing position of a division, in standings
  // order; null when there is none.
  TEAM* get_division_team(int sub_league, int division, int position);
  // The n-th (1-based) team, in standings order, of the sub-league's teams
  // that the league's own qualifiers do not place by division position.
  TEAM* get_wildcard_team(int sub_league, int n);
  // The i-th (1-based) qualified team of a sub-league in standings order,
  // wildcards after the division winners when wc_seeded_last is set.
  TEAM* get_seeded_team(int sub_league, int i);

  // Standings order (league_standings.cpp)
  // Orders list positions first .. first + count - 1 (count -1: to the end)
  // by the standings cascade from criterion (-1 seeding with wild cards
  // last, 0 automatic, 1 .. 11 the tie-breaks), under the league's
  // recursive mutex (league_data_mutex() without a league).
  static void sort_teams_for_standings(LEAGUE* league, PTRARRAY* list, int first, int count,
                                       int criterion);
  void sort_teams_for_standings(PTRARRAY* list, int first = 0, int count = -1,
                                int criterion = 0)
  {
    sort_teams_for_standings(this, list, first, count, criterion);
  }
  // Empties list (storage kept) and appends the existing teams of one
  // division in its order; nothing for an index out of range.
  void get_division_teams(PTRARRAY* list, int sub_league, int division, DATABASE* db = nullptr) const;
  // All teams of the league, champion first: the playoff rounds from the
  // last, then everybody else in standings order.
  void get_final_standings(PTRARRAY* list, DATABASE* db = nullptr);
  // Exchanges positions a and b; nothing when either lies outside the list.
  static void swap_list_items(PTRARRAY* list, int a, int b);
  // Standings fields of a team that the team record does not hold yet: the
  // key written by the order (kept in TEAM::scratch_value), the wild-card
  // mark of the playoff qualification and the season's lot number
  // (1 .. 10,000,000; TEAM::random_value_1 until one is drawn), the last
  // two kept by team id.
  static int64 team_sort_key(const TEAM* team);
  static void set_team_wild_card(const TEAM* team, bool wild_card);
  static bool team_wild_card(const TEAM* team);
  static void set_team_lot_number(const TEAM* team, int32 lot_number);
  static int32 team_lot_number(const TEAM* team);
  // Forgets every wild-card mark and lot number (a new season's draw or
  // another saved game).
  static void clear_team_standings_marks();
  // The team's overall record percentage of this league computed from the
  // schedule (null until the schedule code sets it: the stored pct).
  static double (*team_record_pct)(const TEAM* team, int32 league_id);
  // While set (season prediction), criteria 1 and 2 read the prediction
  // percentage and run difference.
  static bool (*prediction_active)();
  static double (*prediction_pct)(const TEAM* team);
  static int32 (*prediction_run_difference)(const TEAM* team);

  // =========================================================================
  // Identity and names
  int32 league_id = 0;
  RUFT_STRING name;
  RUFT_STRING abbr;
  RUFT_STRING untranslated_name;
  RUFT_STRING untranslated_abbr;
  RUFT_STRING level_name;
  RUFT_STRING level_abbr;
  RUFT_STRING logo_file_name;
  RUFT_STRING background_picture;  // blanks stand for underscores of the file name
  RUFT_STRING players_path;
  int32 nation_id = 0;
  int32 region_id = 0;
  int32 language_id = 0;
  int32 gender = 0;
  int32 background_color_id = 0;  // 0xRRGGBB
  int32 text_color_id = 0;
  RUFT_STRING pitcher_award_name;
  RUFT_STRING mvp_award_name;
  RUFT_STRING rookie_award_name;
  RUFT_STRING defense_award_name;
  RUFT_STRING reliever_award_name;
  RUFT_STRING offense_award_name;
  RUFT_STRING custom_award_name;
  RUFT_STRING manager_award_name;
  RUFT_STRING aux_text_1;
  RUFT_STRING aux_text_2;
  RUFT_STRING aux_text_3;
  RUFT_STRING card_league_id_text;
  uint8 is_tournament = 0;  // a tournament league
  uint8 tournament_kind = 0;

  // Place among the leagues
  uint8 league_level = LEAGUE_LEVEL_MAJOR;
  int32 parent_league_id = 0;
  int16 feeding_league_id = 0;
  int16 feeder_mode = 0;
  int32 association_id = 0;  // 1-based into the world's associations, 0 none
  uint8 historical_league = 0;
  int16 historical_year = 2023;
  int32 season_year = 2023;
  uint8 deleted = 0;
  uint8 real_life_league = 0;

  // Calendar and state
  uint8 league_state = LEAGUE_STATE_PRESEASON;
  CALENDAR_DATE start_date{0, 0, 0};
  CALENDAR_DATE preferred_start_date{0, 0, 0};
  CALENDAR_DATE draft_date{0, 0, 0};
  CALENDAR_DATE rule_5_draft_date{0, 0, 0};
  CALENDAR_DATE roster_expand_date{0, 0, 0};
  CALENDAR_DATE trade_deadline_date{0, 0, 0};
  CALENDAR_DATE allstar_date{0, 0, 0};
  CALENDAR_DATE international_fa_date{0, 0, 0};
  CALENDAR_DATE expanded_initial_date{0, 0, 0};
  CALENDAR_DATE hof_date{0, 0, 0};
  CALENDAR_DATE aux_date_1{0, 0, 0};
  int32 days_until_deadline = -1;
  int32 next_draft_type = 0;
  uint8 trading_deadline = 0;
  uint8 winter_meetings = 0;
  uint8 arbitration_offering = 0;
  uint8 show_draft_pool = 0;
  uint8 rosters_expanded = 0;
  uint8 award_voting_over = 0;
  uint8 draft_pool_published = 0;
  uint8 signing_deadline_pending = 0;
  uint8 structure_changed = 0;
  uint8 playoffs_edited = 0;
  uint8 real_minors_imported = 0;
  uint8 start_fantasy_draft = 0;
  uint8 draft_result_flag = 0;
  uint8 schedule_reload_1 = 0;
  uint8 schedule_reload_2 = 0;
  uint8 schedule_reload_3 = 0;
  int16 super2_cutoff_days = -1;  // -1 while not computed
  double market_factor = 1.0;
  int32 payroll_benchmark = 0;
  int32 salary_step = 1;  // not stored; derived from the minimum salary on reading
  int32 news_seeds[LEAGUE_NEWS_SEEDS] = {};  // 1 .. 10,000,000

  // Structure
  PTRARRAY sub_leagues;  // SUB_LEAGUE*, owned, index order

  // Nested records and lists, all owned
  DRAFT amateur_draft;     // type 0
  DRAFT special_draft;     // inaugural (1) or expansion (2)
  DRAFT free_agent_draft;  // type 3
  DRAFT rule5_draft;       // type 4
  PLAYOFFS_STRUCT playoffs;
  RECORD_BOOK* record_book_1 = nullptr;  // first sub-league
  RECORD_BOOK* record_book_2 = nullptr;  // second sub-league
  CAREER_RECORD_BOOK* career_record_book = nullptr;
  BATTING_STATS batting_totals[LEAGUE_BATTING_TOTALS];
  PITCHING_STATS pitching_totals;
  FIELDING_STATS fielding_totals[LEAGUE_FIELDING_TOTALS];
  // End of game (game_end.cpp): fielding totals of exhibition games, not stored.
  FIELDING_STATS exhibition_fielding_totals[LEAGUE_FIELDING_TOTALS];
  // Working totals, not stored.
  BATTING_STATS work_batting_totals;
  PITCHING_STATS work_pitching_totals;
  FIELDING_STATS work_fielding_totals[LEAGUE_WORK_FIELDING_TOTALS];
  std::map<int32, LEAGUE_HISTORY*> history;  // by year, ascending; owned
  PTRARRAY accomplishments;                  // LEAGUE_ACCOMPLISHMENT*, owned
  PTRARRAY league_values;                    // LEAGUE_VALUE*, owned
  PTRARRAY league_values_2;                  // LEAGUE_VALUE*, owned
  PTRARRAY transactions;                     // LEAGUE_TRANS*, owned
  PTRARRAY historical_transactions;          // LEAGUE_HISTORICAL_TRANSACTION*, owned
  PTRARRAY historical_lineups;               // LEAGUE_HISTORICAL_LINEUP*, owned
  PTRARRAY tiebreaker_games;                 // TIEBREAKER*, owned, at most 255
  PTRARRAY history_notes;                    // LEAGUE_HISTORY_NOTE*, owned
  PTRARRAY allstar_votes[LEAGUE_ALLSTAR_SIDES][LEAGUE_ALLSTAR_SLOTS];  // ALLSTAR_VOTE*, owned
  PTRARRAY player_origins;                   // LEAGUE_ORIGIN*, owned
  PTRARRAY draft_pool_origins;               // LEAGUE_ORIGIN*, owned
  PTRARRAY intl_established_origins;         // LEAGUE_ORIGIN*, owned
  PTRARRAY intl_origins;                     // LEAGUE_ORIGIN*, owned
  PTRARRAY hof_vote_results;                 // LEAGUE_HOF_VOTE_RESULT*, owned
  PTRARRAY report_cache;                     // RUFT_STRING*, owned; built by the report writer
  PTRARRAY image_cache;                      // IMAGE*, owned
  std::vector<LEAGUE_AUX_PAIR> aux_pairs;
  std::vector<uint8> draft_round_values;   // at most 250
  std::vector<uint8> player_restrictions;  // at most 255 codes, tested in order
  std::vector<int16> lotto_odds;           // lotto_teams entries when written
  HR_DERBY* derby = nullptr;               // owned; none until built
  // Run-time lists, not owned and not stored.
  PTRARRAY free_agents;
  PTRARRAY other_league_players;
  PTRARRAY available_coaches;
  PTRARRAY runtime_list_4;
  PTRARRAY runtime_list_5;
  PTRARRAY runtime_list_6;
  RUFT_MUTEX* mutex = nullptr;        // recursive: standings order, transaction log
  RUFT_MUTEX* plain_mutex = nullptr;  // never locked twice by one thread

  // Rating averages
  double avg_rating_age = 0.0;
  int32 avg_rating_overall = 0;
  int32 avg_rating_contact = 0;
  int32 avg_rating_gap = 0;
  int32 avg_rating_power = 0;
  int32 avg_rating_eye = 0;
  int32 avg_rating_strikeouts = 0;
  int32 avg_rating_stuff = 0;
  int32 avg_rating_movement = 0;
  int32 avg_rating_control = 0;
  int32 avg_rating_stuff_sp = 0;
  int32 avg_rating_stuff_rp = 0;
  int32 avg_rating_fielding[10] = {};  // avg_rating_fielding0 .. 9
  int32 avg_talent_overall = 0;
  int32 avg_talent_contact = 0;
  int32 avg_talent_gap = 0;
  int32 avg_talent_power = 0;
  int32 avg_talent_eye = 0;
  int32 avg_talent_strikeouts = 0;
  int32 avg_talent_stuff = 0;
  int32 avg_talent_movement = 0;
  int32 avg_talent_control = 0;
  int32 avg_talent_stuff_sp = 0;
  int32 avg_talent_stuff_rp = 0;
  uint8 avg_rating_babip = 0;
  uint8 avg_talent_babip = 0;
  double deviation_stuff_sp = 0.0;
  double deviation_stuff_rp = 0.0;
  double average_deviations_a[11] = {};
  double average_deviations_b[10] = {};
  int16 slot_rating_averages[LEAGUE_SLOT_KINDS][LEAGUE_SLOTS] = {};   // kind 1 not stored
  double slot_rating_deviations[LEAGUE_SLOT_KINDS][LEAGUE_SLOTS] = {};
  int32 aux_value_1 = 1;
  int32 aux_value_2 = 0;
  int32 aux_value_3 = 0;
  int32 aux_value_4 = 0;
  int32 aux_value_5 = 0;
  int32 aux_value_6 = 0;
  int32 aux_value_7 = 0;
  double aux_real_1 = 0.0;
  double aux_real_2 = 0.0;
  double aux_real_3 = 0.0;
  double aux_real_4 = 0.0;
  uint8 aux_flag_1 = 0;
  uint8 aux_flag_2 = 0;
  uint8 aux_flag_3 = 1;
  uint8 aux_flag_4 = 1;
  uint8 aux_flag_5 = 0;
  uint8 aux_flag_6 = 0;
  uint8 aux_byte_1 = 0;
  uint8 aux_byte_2 = 0;
  int16 aux_short_1 = 0;
  int16 aux_short_2 = 0;
  LEAGUE_LINEAR_WEIGHTS linear_weights;

  // =========================================================================
  // Rules and options

  // Rosters and players
  int16 rules_active_roster_limit = 26;
  int16 rules_secondary_roster_limit = 40;
  int16 rules_expanded_roster_limit = 28;
  uint8 expanded_initial = 0;
  int16 reserve_roster_limit = 0;
  int16 spring_limit = 60;
  uint8 postseason_roster = 1;
  uint8 postseason_roster_40man = 1;
  int32 ic_limit = 50;
  int32 intl_practice_limit = 10;
  uint8 min_age = 0;
  uint8 max_age = 0;
  uint8 fictional_min_age = 0;
  uint8 fictional_max_age = 0;
  int16 max_pro_service = 0;
  int16 rules_foreigner_limit = 0;  // -1 none allowed
  int16 rules_foreigner_pitcher_limit = 0;
  int16 rules_foreigner_hitter_limit = 0;
  uint8 foreign_based_on_team = 1;
  int16 foreigner_percentage = 0;
  int16 rules_waiver_period_length = 3;
  int16 rules_dfa_period_length = 7;
  uint8 batter_il = 10;
  uint8 pitcher_il = 15;
  uint8 il_60_length = 60;
  uint8 rules_minor_league_options = 1;
  uint8 option_years = 3;
  uint8 options_per_year = 5;
  uint8 refuse_option = 0;
  uint8 ghost_players = 0;
  uint8 ghost_minors_talent = 0;
  uint8 block_fictional = 0;
  uint8 sp_stay = 1;
  uint8 ties = 0;
  uint8 xi = 0;
  uint8 rp_min = 3;
  uint8 two_way_players = 1;
  uint8 color_barrier = 0;
  uint8 negro_league_rules = 0;
  int32 stats_detail = 3;

  // Service, contracts and free agency
  int16 rules_min_service_days = 172;
  int16 rules_fa_minimum_years = 6;
  int16 rules_salary_arbitration_minimum_years = 3;
  int16 rules_minor_league_fa_minimum_years = 6;
  uint8 super_2 = 0;
  uint8 arb_loyalty = 0;
  uint8 rules_fa_compensation = 3;
  uint8 max_1_qo = 1;
  int32 qo_value = 18900000;
  int16 years_max = 15;
  int16 no_extensions = 0;
  uint8 opt_out = 1;
  uint8 buyout_limit = 10;
  uint8 posting = 0;
  int32 posting_fee = 0;
  uint8 rules_free_agents_from_other_leagues = 1;
  uint8 rules_free_agents_leave_other_leagues = 1;
  uint8 reset_service = 1;
  uint8 foreign_fa = 0;
  uint8 foreign_purchase = 0;
  int32 foreign_purchase_fee = 0;
  int32 foreign_salary_limit = 0;
  uint8 foreign_contract_years_max = 0;
  uint8 disable_fa = 0;
  uint8 reserve_era = 0;
  uint8 reserve_era_remaining_salary = 0;
  uint8 reserve_era_multiyear = 0;
  uint8 reserve_era_guaranteed = 0;

  // Drafts, expansion and lottery
  uint8 rules_amateur_draft = 1;
  int16 rules_amateur_draft_rounds = 0;
  uint8 draft_pool_reveal = 90;
  uint8 generate_rounds = 0;
  uint8 regional_rounds = 0;
  uint8 draft_hs = 40;
  uint8 draft_juco = 20;
  uint8 junior_college = 0;
  uint8 draft_signing = 1;
  int32 draft_slot = 4500000;
  uint8 draft_negotiate = 5;
  uint8 draft_major = 0;
  uint8 draft_value = 0;
  uint8 rules_draft_pick_trading = 0;
  uint8 lotto_slots = 0;
  uint8 lotto_teams = 0;
  uint8 lotto_reveal = 0;
  uint8 rules_rule_5 = 1;
  uint8 expansion_draft = 0;
  uint8 auto_expand_league = 0;
  uint8 expansion_draft_mode = 0;  // 1 hold, 0 skip
  uint8 expansion_protected_players = 20;
  uint8 expansion_pick_limit = 3;  // 0 no limit
  uint8 expansion_auto_protect_years = 3;

  // Trading
  uint8 rules_trading = 1;
  uint8 rules_trading_deadline_events = 9;
  uint8 rules_trades_other_leagues = 1;
  uint8 trading_recent_draft = 1;
  uint8 trading_10_5 = 1;
  uint8 trading_injured = 0;
  uint8 trading_waivers = 0;
  uint8 trading_foreign_limited = 0;
  uint8 ai_trading = 0;
  int32 trading_frequency = 0;

  // Finances
  uint8 rules_financials = 1;
  int32 rules_minimum_salary = 720000;
  int32 rules_salary_cap = 0;
  int32 rules_player_salary[8] = {1500000, 3000000, 5500000, 8500000,
                                  11000000, 15000000, 20000000, 28000000};
  int32 rules_average_coach_salary = 450000;
  int32 scouting_baseline = 9000000;
  int32 player_dev_baseline = 13500000;
  int32 rules_average_attendance = 30000;
  double rules_average_ticket_price = 30.0;
  uint8 ticket_price_fixed = 0;
  uint8 gate_share = 20;
  uint8 gate_share_season_tickets = 0;
  int32 rules_average_national_media_contract = 50000000;
  uint8 rules_national_media_contract_fixed = 0;
  int32 local_media = 55000000;
  int32 merchandising = 25000000;
  int32 rules_cash_maximum = 15000000;
  uint8 rules_owner_decides_budget = 1;
  uint8 rules_revenue_sharing = 1;
  uint8 rules_revenue_sharing_tax = 48;
  uint8 rules_luxury_sharing = 1;
  uint8 rules_luxury_tax = 20;
  uint8 rules_luxury_sharing_cap = 140;
  int8 inflation_min = 0;
  int8 inflation_max = 2;
  uint8 import_financials_yearly = 0;
  int32 money_unit = 100;

  // International amateurs and generated players (levels 0 none, 1 few,
  // 2 default, 3 more, 4 a lot)
  uint8 intl_amateur_fa = 2;
  uint8 intl_scouting_discoveries = 2;
  uint8 intl_established_fa = 2;
  int32 intl_independent_fa = 2;
  int32 intl_fa_cap = 4750000;       // international amateur signing cap
  uint8 hard_intl_fa_cap = 0;
  uint8 intl_cap_trading = 1;
  uint8 intl_cap_revenue_adjust = 1;
  uint8 intl_reveal_days = 90;       // showcase days before international_fa_date
  int32 intl_pool_step_1 = 1000000;  // a fifth-step bonus amount of the cap
  int32 intl_pool_step_2 = 500000;   // a tenth-step bonus amount of the cap
  int32 intl_bonus_base = 250000;    // bonus limit
  double player_origin_random_pct = 0.0;
  double draft_origin_random_pct = 0.0;
  double intl_established_origin_random_pct = 0.0;
  double intl_origin_random_pct = 0.0;

  // Schedule and season
  int16 rules_schedule_games_per_team = 0;
  int16 rules_schedule_typical_series = 0;
  int16 rules_schedule_preferred_start_day = 2;  // 1 Sunday .. 7 Saturday
  uint8 rules_schedule_force_start_day = 0;
  uint8 rules_schedule_auto_adjust_dates = 1;
  uint8 rules_schedule_game_times = 0;
  uint8 rules_schedule_balanced = 0;
  uint8 rules_schedule_inter_league = 0;
  uint8 rainouts = 1;
  int16 season_length_days = 0;
  uint8 common_off_days = 0;
  RUFT_STRING schedule_file_1;
  RUFT_STRING schedule_file_2;
  uint8 rules_spring_training = 0;
  int16 spring_training_length = 0;  // weeks; 0 means 35 days
  uint8 disable_playoffs = 0;

  // All-star game, futures game and home-run derby
  uint8 allstar_game = 1;
  uint8 auto_schedule_allstar = 1;
  int32 asg_location = 0;
  uint8 asg_human_vote = 1;
  uint8 asg_popularity = 100;
  int16 asg_roster = 33;
  uint8 asg_force_all_team = 1;
  uint8 asg_force_dh = 1;
  int32 allstar_team_id0 = 0;
  int32 allstar_team_id1 = 0;
  uint8 futures_game = 1;
  int8 futures_date = -2;  // day offset from allstar_date
  uint8 futures_format = 1;
  int32 futures_team_ids[2] = {};
  uint8 derby_enabled = 1;  // the derby is held (stored item "derby")
  int8 derby_date = -1;     // day offset from the all-star game
  uint8 derby_full_sim = 0;
  uint8 derby_round_length = 2;
  uint8 derby_difficulty = 2;
  uint8 derby_pitch_speed = 25;

  // Awards, hall of fame and milestones
  uint8 mvp_award_disabled = 0;
  uint8 pitcher_award_disabled = 0;
  uint8 reliever_award_disabled = 0;
  uint8 rookie_award_disabled = 0;
  uint8 custom_award_disabled = 1;
  uint8 offense_award_disabled = 0;
  uint8 defense_award_disabled = 0;
  uint8 manager_award_disabled = 0;
  uint8 pitchers_win_mvp = 1;
  uint8 reliever_cy = 1;
  uint8 rookie_foreigner = 1;
  uint8 ai_vote = 1;
  uint8 manual_vote = 1;
  uint8 disable_ai_vote = 0;
  uint8 hof_reveal_day_of_week = 4;  // 1 Sunday .. 7 Saturday; bit 7 set: none
  uint8 hof_voting_days = 45;
  int16 hof_waiting_period = 5;
  int16 hof_years_on_ballot = 10;
  int16 hof_min_service = 10;
  int16 hof_induction_pct = 75;
  int16 hof_min_votes = 5;
  int16 hof_votes_per_ballot = 10;
  int16 milestone_hr_career = 300;
  int16 milestone_hr_season = 50;
  int16 milestone_w_career = 200;
  int16 milestone_w_season = 20;
  int16 milestone_rbi_career = 1000;
  int16 milestone_rbi_season = 150;
  int16 milestone_r_career = 1000;
  int16 milestone_sv_career = 300;
  int16 milestone_k_career = 2000;
  int16 milestone_hits_career = 2000;
  int16 milestone_sb_season = 40;
  int16 milestone_sb_career = 500;

  // Historical play
  RUFT_STRING historical_import_path;
  uint8 rules_historical_import_rookies = 0;
  uint8 import_rookies_as_free_agents = 0;
  uint8 random_rookies_all_eras = 0;
  int16 random_rookies_min_year = 0;
  int16 random_rookies_max_year = 0;
  uint8 use_historical_transactions = 0;
  uint8 use_historical_il_transactions = 1;
  uint8 use_historical_lineups = 0;
  uint8 recalc_ratings_from_stats = 0;
  uint8 ratings_from_neutralized_stats = 0;
  uint8 roles_from_real_stats = 0;
  uint8 real_stats_years_mode = 0;
  uint8 fielding_ratings_basis = 1;  // 0 current season, 1 3-year period, 2 career
  uint8 stamina_ratings_basis = 1;
  uint8 ratings_recalc_years = 0;
  uint8 potential_recalc_basis = 0;
  uint8 recalc_potential_yearly = 0;
  uint8 retire_players_by_history = 0;
  uint8 miss_seasons_by_history = 0;
  uint8 auto_adjust_strategy = 0;
  uint8 import_creation_modifiers = 0;
  uint8 import_real_minor_leagues = 0;
  uint8 was_varo6 = 0;
  uint8 was_65 = 0;

  // League evolution
  uint8 evolution_enabled = 0;
  uint8 evolution_option_flags[LEAGUE_EVOLUTION_OPTIONS] = {};
  int16 evolution_last_change_years[LEAGUE_EVOLUTION_OPTIONS] = {};

  // Strategy tendencies and roster shape (signed tendencies, 0 normal)
  int8 use_of_relievers = 3;
  int8 use_of_closers = 2;
  int8 pitcher_stamina = -1;
  int8 pinch_hit_for_pitchers = 2;
  int8 pinch_hit_for_position_players = -1;
  int8 stealing_bases = 0;
  int8 hit_and_run = -1;
  int8 bunting = -1;
  int8 defensive_substitutions = 0;
  int8 aux_tendency = 0;
  int8 pitcher_limit = 0;
  int8 rotation_size = 5;
  int8 infield_shifts = 0;
  uint8 ban_infield_shifts = 0;
  int8 sp_hook = 0;  // -5 very quick .. +5 very slow
  int8 rp_hook = 0;
  uint8 use_of_openers = 2;  // 0 .. 10
  uint8 catcher_framing = 5;  // 0 none .. 4 extreme; 5 default
  uint8 rotation_mode = 0;
  uint8 starters_in_relief = 0;
  uint8 relievers_no_dh = 0;
  uint8 position_players_no_dh = 0;
  uint8 relievers_dh = 0;
  uint8 position_players_dh = 0;
  uint8 depth_by_potential = 1;

  // Simulation totals and modifiers
  int32 league_totals_ab = 0;
  int32 league_totals_h = 0;
  int32 league_totals_d = 0;
  int32 league_totals_t = 0;
  int32 league_totals_hr = 0;
  int32 league_totals_bb = 0;
  int32 league_totals_hp = 0;
  int32 league_totals_k = 0;
  int32 league_totals_pa = 0;  // ab + bb + hp after reading
  double league_totals_babip = 0.0;
  double league_totals_mod_h = 1.0;
  double league_totals_mod_d = 1.0;
  double league_totals_mod_t = 1.0;
  double league_totals_mod_hr = 1.0;
  double league_totals_mod_bb = 1.0;
  double league_totals_mod_hp = 1.0;
  double league_totals_mod_k = 1.0;
  double league_totals_mod_babip = 1.0;
  double ml_equivalencies_avg = 1.0;
  double ml_equivalencies_hr = 1.0;
  double ml_equivalencies_eb = 1.0;
  double ml_equivalencies_bb = 1.0;
  double ml_equivalencies_k = 1.0;
  double ml_equivalencies_hp = 1.0;
  double player_creation_modifier_contact = 1.0;
  double player_creation_modifier_gap = 1.0;
  double player_creation_modifier_power = 1.0;
  double player_creation_modifier_eye = 1.0;
  double player_creation_modifier_strikeouts = 1.0;
  double player_creation_modifier_stuff = 1.0;
  double player_creation_modifier_movement = 1.0;
  double player_creation_modifier_control = 1.0;
  double player_creation_modifier_stamina = 1.0;
  double player_creation_modifier_speed = 1.0;
  double player_creation_modifier_fielding = 1.0;
  double sp_stamina_modifier = 1.0;
  double rp_stamina_modifier = 1.0;
  double groundball_modifier = 1.0;
  double wild_pitch_modifier = 1.0;
  double passed_ball_modifier = 1.0;
  double balk_modifier = 0.7;
  double sac_bunt_modifier = 1.0;
  double sac_fly_modifier = 1.0;
  double sb_attempt_modifier = 0.6;
  double sb_success_modifier = 1.05;
  double gdp_modifier = 0.8;
  double of_assist_modifier = 0.3;
  double ldp_modifier = 0.15;
  double error_modifier = 1.0;
  double position_error_modifiers[10] = {1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0};
  double position_range_modifiers[10] = {1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0};
  // Range plays of simulated game copies by position: hits taken away minus
  // outs let through (not stored; changed under the league's lock).
  int32 range_play_balance[10] = {};
  uint8 baserunning_xb_pct = 40;  // 20 .. 80
  uint8 lock_league_totals = 0;
  uint8 use_precalculated_modifiers = 0;
  uint8 auto_calc_modifiers = 0;
  uint8 auto_in_game_engine = 0;

  // Promotion and relegation
  uint8 promotion_relegation = 0;
  uint8 auto_promotion_relegation = 1;
  int32 promote_to_league_id = 0;
  int32 relegate_to_league_id = 0;
  uint8 teams_to_promote = 0;
  uint8 teams_to_relegate = 0;
  uint8 promote_mode = 0;  // 0 in total, 1 per sub-league, 2 per division
  uint8 relegate_mode = 0;
  uint8 promotion_by_playoffs = 0;

  // Other options
  uint8 real_time_simulation = 0;
  uint8 report_box_scores = 0;
  int16 card_team_cap = 0;
  int32 reputation = 10;  // 1 .. 10

  // Settings of the consistency pass (consistency.cpp) that the stored
  // record does not hold yet.
  uint8 draft_budgets = 0;
  uint8 international_complex = 1;
  int16 playoff_roster_sizes[2] = {};  // active and reserve playoff roster
  uint8 hall_of_fame_disabled = 0;
  uint8 hall_of_fame_override = 0;
  uint8 keep_playoff_structure = 0;
  // Keeps each of the 22 total modifiers within 0.001 and 999.
  void clamp_total_modifiers();
  // End of the consistency pass block.
};
