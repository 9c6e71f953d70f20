// PLAYER: one baseball player of the world (base PERSON) with his roster
// status, draft and career data, mood, fatigue, persistent random numbers,
// card data and the lists of his statistics lines, events and streaks; and
// the two small records he owns, PLAYER_EVENT and PLAYER_STREAK.
//
// Stored form: players.dat / retired.dat (player_io.cpp). Statistics queries
// over his lines: player_stats.cpp.
#pragma once

#include <map>
#include <memory>
#include <utility>
#include <mutex>
#include <vector>

#include "batting_stats.h"
#include "calendar_date.h"
#include "data_device.h"
#include "fielding_stats.h"
#include "person.h"
#include "pitching_stats.h"
#include "ptrarray.h"
#include "player_subrecords.h"
#include "ruft_string.h"
#include "ruft_types.h"
#include "stats_auto_count.h"

class CONTRACT_OFFER;
class DATABASE;
class LEAGUE;
struct PARK_FACTORS;
struct RATE_PLAYER_TRAITS;
class PLAYER;
class SCHEDULED_GAME;
class TEAM;

// Hooks through which code outside this record takes part in its
// operations; null = nothing to do. player_deleted_hook: a deleted player
// leaves the human managers' player lists and shortlists.
// player_reset_values_hook: computes his values into `value` (called with
// the value mutex held, only while a database is loaded).
extern void (*player_deleted_hook)(PLAYER* player);
extern void (*player_reset_values_hook)(PLAYER* player, bool recompute);
// Rebuilds the true overall ratings from the split sets; the reader calls it
// after the second real-life lines (the split-rating code installs it).
extern void (*player_calc_overall_ratings_hook)(PLAYER* player);

// A dated happening that feeds the player's mood.
class PLAYER_EVENT : public DATA_DEVICE_CLIENT {
 public:
  PLAYER_EVENT() = default;
  ~PLAYER_EVENT() override = default;

  // Stored form: date, mood effect (int16), kind (byte).
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;

  CALENDAR_DATE event_date{0, 0, 0};
  int16 mood_effect = 0;
  uint8 event_kind = 0;
};

// A running or finished streak of the player.
class PLAYER_STREAK : public DATA_DEVICE_CLIENT, public AUTO_COUNT<PLAYER_STREAK> {
 public:
  PLAYER_STREAK() = default;
  ~PLAYER_STREAK() override = default;

  // Stored form: id (int32), kind, length, finished (bytes), start and end dates.
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;

  // One more day of a running streak; 255 stays 255. Returns the length.
  int continue_streak();

  int32 streak_id = 0;
  uint8 streak_kind = 0;
  uint8 length = 0;  // 1..255
  uint8 finished = 0;
  CALENDAR_DATE start_date{0, 0, 0};
  CALENDAR_DATE end_date{0, 0, 0};
};

// A player's contract (current or extension). The contract code grows this
// class; this holds the stored fields.
class PLAYER_CONTRACT : public DATA_DEVICE_CLIENT {
 public:
  PLAYER_CONTRACT() = default;
  ~PLAYER_CONTRACT() override = default;
  PLAYER_CONTRACT(const PLAYER_CONTRACT&) = default;
  PLAYER_CONTRACT& operator=(const PLAYER_CONTRACT&) = default;

  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;

  int32 player_id = 0;
  int32 team_id = 0;
  uint8 is_major = 1;
  uint8 last_year_option = 0;         // 1 player, 2 team, 3 vesting option
  uint8 next_to_last_year_option = 0;
  int16 season_year = 0;
  uint8 years = 0;
  uint8 current_year = 0;
  int32 salary[15] = {};
  int32 minimum_pa_bonus = 0;
  int32 minimum_pa = 0;
  int32 minimum_ip_bonus = 0;
  int32 minimum_ip = 0;
  int32 mvp_bonus = 0;
  int32 cy_young_bonus = 0;
  int32 allstar_bonus = 0;
  int32 next_to_last_year_option_buyout = 0;
  int32 last_year_option_buyout = 0;
  uint8 no_trade = 0;
  uint8 opt_out = 0;
  uint8 opt_out_relegation = 0;
  uint8 promised_role = 0;  // 0 none, 1 everyday player, 11 rotation, 13 closer
  int32 league_id = 0;      // the contract's league; not stored yet
};

// A compact scouting report; the report body is kept as stored.
class COMPRESSED_SCOUTING_REPORT : public DATA_DEVICE_CLIENT {
 public:
  COMPRESSED_SCOUTING_REPORT() = default;
  ~COMPRESSED_SCOUTING_REPORT() override = default;

  // Stored form: coach id (int32), date, int16 length, the body bytes.
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;

  int32 coach_id = 0;
  CALENDAR_DATE date{0, 0, 0};
  std::vector<uint8> body;
};

// Card-mode points earned on a day.
struct PLAYER_CARD_POINTS {
  CALENDAR_DATE date{0, 0, 0};
  int16 kind = 0;
  int16 points = 0;
};

struct PLAYER_TAGGED_VALUE {
  int32 key = 0;
  uint8 value = 0;
};

// Fixed sizes of the record.
constexpr int32 PLAYER_WORK_BLOCK_SIZE = 416;
constexpr int32 PLAYER_SEEDED_TABLE_SIZE = 7;
constexpr int32 PLAYER_VALUE_CACHE_MAX_AGE_DAYS = 13;
constexpr int32 PLAYER_RESERVED_TAIL_BYTES = 20;

class PLAYER : public PERSON {
 public:
  PLAYER();
  ~PLAYER() override;

  // ---- saved record (players.dat / retired.dat, player_io.cpp)
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;
  // Writes the form of an older file version (112..137) that the reader
  // accepts; for tests and fixtures. put_to_data_device writes 137.
  bool write_version(DATA_DEVICE* device, int32 version);

  // ---- the record's own operations
  // Age at the date; a card player's age is taken on 1 July of his card year.
  int16 get_age(const CALENDAR_DATE& date) override { return age_at(date); }
  int16 age_at(const CALENDAR_DATE& date) const;
  void set_deleted(bool flag) override;
  // League id > 0: on loan in that league; 0: on loan anywhere.
  bool is_on_loan(int league) override { return on_loan(league); }
  bool on_loan(int32 league) const;
  // Drops computed values and the caches (recomputation belongs to the
  // value code, which installs player_reset_values_hook).
  void reset_values(bool recompute);
  void assign_random_numbers(bool force);
  void assign_random_number(int index);
  void assign_arm_slot();

  // ---- position ratings (player_position_rating.cpp)
  // The defensive rating at a position (1..9; 0 his own; 11..13 pitcher),
  // 0 when he cannot play there, else up to 255. use_experience scales it by
  // his experience there; range_and_arm_only takes the range-and-arm
  // weights; fielding is the true or the shown set.
  int calc_position_rating(int position, bool use_experience, bool range_and_arm_only,
                           const FIELDING_RATINGS& fielding, bool ignore_card_rules) const;
  // The true fielding ratings with full weights, with or without experience.
  int position_rating(int position, bool use_experience) const
  {
    return calc_position_rating(position, use_experience, false, ratings.fielding, false);
  }
  bool can_play_position(int position) const;
  void remove_strategies(int32 team);
  void clear_injuries();
  void clear_injury_history();
  void clear_compressed_scouting_reports();
  void clear_real_fielding_ratings();
  void clear_salary_history();
  void clear_game_achievements();
  void clear_second_working_list();
  void add_value_cache_item(const PLAYER_VALUE_CACHE_ITEM& item);
  void remove_value_cache_item(int index);

  // Takes him off his team: team, organisation and league ids cleared.
  void clear_team_links();
  // Popularity and preferred role; an unlisted player keeps his last values.
  void update_popularity();
  void update_preferred_role();
  // Clears the best-offer id, voids every offer of his list and empties it.
  void clear_contract_offers();
  bool is_linked_copy() const { return linked_copy != 0; }

  // Streak update of the career processing: continues the running streak of
  // the pair or starts one at length 1 dated today.
  PLAYER_STREAK* continue_or_start_streak(int32 streak_id, uint8 kind, const CALENDAR_DATE& today);
  // Ends the running streak of the pair: kept as the finished one when at
  // least as long as the finished one, else deleted.
  void end_streak(int32 streak_id, uint8 kind, const CALENDAR_DATE& today);

  // ---- rating helpers (thin wrappers over rating_rates.h)
  RATE_PLAYER_TRAITS get_rate_traits() const;
  int calc_expected_babip(int16 stuff, int control, int movement, int16 knuckleball) const;
  void neutralize_batting_line(BASIC_BATTING_STATS* line, const PARK_FACTORS& factors, bool halve) const;
  void neutralize_pitching_line(BASIC_PITCHING_STATS* line, const PARK_FACTORS& factors, bool halve) const;

  // ---- statistics queries (player_stats.cpp)
  void get_batting_stats_for_year(BATTING_STATS* out, int year, int32 league, int32 team, int split,
                                  int sub_league, int level) const;
  void get_pitching_stats_for_year(PITCHING_STATS* out, int year, int32 league, int32 team, int split,
                                   int sub_league, int level) const;
  void get_career_batting_stats(BATTING_STATS* out, int32 league, int split, int primary_position, int level,
                                int max_age, bool skip_advanced) const;
  void get_career_pitching_stats(PITCHING_STATS* out, int32 league, int split, int level, int max_age,
                                 bool skip_advanced) const;
  int sum_fielding_stats_for_year(FIELDING_STATS* out, int year, int32 league, int32 team, int position,
                                  int sub_league) const;
  void sum_career_fielding_stats_at_position(FIELDING_STATS* out, int32 league, int position, int max_age) const;
  double get_career_relief_share(int32 league) const;
  bool played_position_in_year(int year, int32 league, int32 team, int position) const;
  int get_age_in_season(int year, bool use_reference_year) const;
  int get_first_stats_year(int32 league, int32 team) const;
  int get_last_stats_year(int32 league, int32 team) const;
  // Rows are pointers to the player's own lines (not owned by out).
  void get_batting_stats_rows(PTRARRAY* out, int year, int32 league, int level, int split) const;
  void get_pitching_stats_rows(PTRARRAY* out, int year, int32 league, int level, int split) const;
  void get_real_life_batting_rows(PTRARRAY* out, int year, int level, int split) const;
  void get_real_life_pitching_rows(PTRARRAY* out, int year, int level, int split) const;
  void get_team_abbr_for_year(RUFT_STRING* out, int year) const;
  int get_league_leader_place(int statistic_id, int year, int32 league) const;
  void sort_stats_lists();
  void refresh_current_game_totals();
  void remove_unplayed_game_lines();
  void remove_detail_stats(int32 league);
  void remove_stats(int32 league, bool keep_regular_season, int before_year);
  void remove_real_life_stats();

  // ---- injury group (kept for the stored form, see player_io.cpp)
  uint8 injury_flag_1 = 0;
  uint8 injury_flag_2 = 0;
  uint8 injury_career_ending = 0;
  uint8 injury_dl_left = 0;
  uint8 injury_dl_playoff_round = 0;
  int16 injury_count_1 = 0;
  int16 injury_count_2 = 0;
  int16 injury_count_3 = 0;
  int32 injury_value_1 = 0;
  uint8 injury_flag_3 = 0;
  uint8 injury_flag_4 = 0;
  int16 injury_count_4 = 0;
  int16 career_short_3 = 0;
  int16 career_short_2 = 0;
  int32 last_injury_code = 0;
  uint8 prone_overall = 0;
  uint8 prone_leg = 0;
  uint8 prone_back = 0;
  uint8 prone_arm = 0;

  // ---- fatigue
  uint16 fatigue_pitches[6] = {};
  int16 fatigue_value = 0;
  uint16 fatigue_points = 0;
  uint8 fatigue_played_today = 0;

  // ---- roster status
  uint8 playing_level = 0;
  uint8 is_active = 0;
  uint8 is_on_secondary = 0;
  uint8 is_on_dl = 0;
  uint8 is_on_dl60 = 0;
  uint8 must_be_active = 0;
  uint8 just_signed = 0;
  uint8 was_on_active = 0;
  uint8 was_on_secondary = 0;
  uint8 was_on_dl = 0;
  uint8 loaned_out = 0;
  uint8 roster_flag_9 = 0;
  uint8 duv_service_years = 0;
  uint8 secondary_service_years = 0;
  uint8 pro_service_years = 0;
  int16 duv_service_days = 0;
  int16 secondary_service_days = 0;
  int16 pro_service_days = 0;
  int16 duv_service_days_this_year = 0;
  int16 secondary_service_days_this_year = 0;
  int16 pro_service_days_this_year = 0;
  int16 dl_days_this_year = 0;
  int16 years_protected_from_rule_5 = 0;
  int16 service_days_extra = 0;
  uint8 is_on_waivers = 0;
  uint8 designated_for_assignment = 0;
  uint8 irrevocable_waivers = 0;
  uint8 days_on_waivers = 0;
  uint8 days_on_waivers_left = 0;
  uint8 days_on_dfa_left = 0;
  uint8 trade_status = 0;
  int32 claimed_team_id = 0;
  uint8 days_since_roster_move = 0;
  uint8 minors_assignment_days = 0;
  int16 options_used = 0;
  uint8 options_used_this_year = 0;
  uint8 has_received_arbitration = 0;
  uint8 has_received_qualifying_offer = 0;
  uint8 was_traded = 0;
  uint8 roster_flag_8 = 0;
  uint8 waiver_pull_back_if_claimed = 0;
  uint8 days_until_tradable = 0;
  uint8 is_suspended = 0;
  int16 games_suspended = 0;
  int16 ped_offences = 0;
  int32 arbitration_team_offer = 0;
  int32 arbitration_player_demand = 0;
  uint8 roster_flag_2 = 0;
  uint8 roster_flag_3 = 0;
  uint8 cleared_irrevocable_waivers = 0;
  uint8 eligible_for_playoff_roster = 0;
  uint8 roster_flag_6 = 0;
  int16 rehab_days = 0;
  uint8 roster_flag_7 = 0;
  int32 rule_5_former_team_id = 0;
  uint8 rule_5_days_left = 0;
  int16 roster_count_2 = 0;

  // ---- contracts, ratings (true and shown sets, split ratios, scouting
  // state) and computed values
  PLAYER_CONTRACT contract;
  PLAYER_CONTRACT contract_extension;
  PLAYER_RATINGS ratings;
  PLAYER_VALUE value;    // not stored
  PLAYER_VALUE value_2;  // not stored
  uint8 position = 0;
  uint8 role = 0;

  // ---- draft and career
  int32 draft_league_id = 0;
  int32 draft_team_id = 0;
  int32 team_lock_team_id = 0;
  int32 signing_bonus_demand = 0;
  int32 posting_fee = 0;
  int16 draft_year = 0;
  int16 draft_overall_pick = 0;
  int16 draft_eligible_year = 0;
  int16 historical_draft_value = 0;
  int16 draft_negotiation_rounds = 0;
  int16 fatigue_counter = 0;
  int16 rust = 0;
  int16 inducted = 0;
  int16 prospect_rank = 0;
  int16 inactive_year = 0;
  int16 popularity_value_1 = 0;
  int16 popularity_value_2 = 0;
  int16 complex_year = 0;
  int16 manager_relationship = 100;
  int16 manager_relationship_2 = 100;
  int16 staff_relationship = 100;
  uint8 career_byte_1 = 0;
  uint8 draft_round = 0;
  uint8 draft_pick = 0;
  uint8 local_pop = 0;
  uint8 national_pop = 0;
  uint8 expectation = 0;
  uint8 team_lock_days = 0;
  uint8 competition_level = 0;
  uint8 free_agent_type = 0;
  uint8 hsc_status = 0;
  uint8 college = 0;
  uint8 redshirt = 0;
  uint8 draft_supplemental = 0;
  uint8 draft_eligible = 0;
  uint8 hidden = 0;
  uint8 career_flag_1 = 0;
  uint8 career_flag_2 = 0;
  uint8 turned_coach = 0;
  uint8 career_flag_3 = 0;
  uint8 retiring = 0;
  uint8 hall_of_fame = 0;
  uint8 draft_protected = 0;
  uint8 popularity_locked = 0;
  uint8 arbitration_offered = 0;
  uint8 picked_in_draft = 0;
  uint8 career_flag_9 = 0;
  uint8 position_converted = 0;
  uint8 intl_amateur_fa = 0;

  // ---- mood
  int16 morale = 0;
  int16 morale_player_performance = 0;
  int16 morale_team_performance = 0;
  int16 morale_team_transactions = 0;
  int16 morale_player_role = 0;
  int16 morale_team_chemistry = 0;

  // ---- draft offers
  int32 draft_offer_bonus = 0;
  uint8 draft_offer_major_league = 0;
  uint8 draft_offer_years = 0;
  int32 draft_offer_salary = 0;
  uint8 draft_offer_answered = 0;
  uint8 draft_offer_response = 0;
  uint8 draft_offer_pending = 0;
  CALENDAR_DATE draft_offer_date{0, 0, 0};
  int32 last_draft_offer_bonus = 0;
  uint8 last_draft_offer_major_league = 0;
  uint8 last_draft_offer_years = 0;
  int32 last_draft_offer_salary = 0;
  uint8 last_draft_offer_answered = 0;
  uint8 last_draft_offer_response = 0;
  uint8 last_draft_offer_pending = 0;
  CALENDAR_DATE last_draft_offer_date{0, 0, 0};

  // ---- working state of the career operations (not stored)
  uint8 work_block[PLAYER_WORK_BLOCK_SIZE] = {};
  PTRARRAY working_list;         // per-team entries (int32 team id first), malloc'd, owned
  PTRARRAY second_working_list;  // malloc'd entries, owned

  // ---- appearance, random numbers, outside ids
  uint8 wear_high_socks = 0;
  uint8 bat_color = 0;
  uint8 shoe_color = 0;
  int32 random_numbers[2] = {0, 0};
  int32 random_seeds[3] = {0, 0, 0};
  int16 seeded_random_table[PLAYER_SEEDED_TABLE_SIZE] = {};
  uint8 random_value = 0;
  int32 duv_id = 0;
  int32 gracenote_id = 0;
  int16 ratings_year = 0;
  int16 import_year_2 = 0;
  uint8 is_temporary = 0;
  uint8 import_on_secondary = 0;
  uint8 import_on_dl = 0;
  int32 import_value = 0;
  CALENDAR_DATE last_injury_date{0, 0, 0};
  CALENDAR_DATE acquired_date{0, 0, 0};
  int16 acquired = -1;
  uint8 fatigue_state = 0;
  uint8 career_byte_2 = 0;
  uint8 unavailable_for_draft_lists = 0;
  int32 school = 0;
  int32 commit_school = 0;
  int16 person_short = 0;
  RUFT_STRING historical_id;
  RUFT_STRING historical_team_id;
  RUFT_STRING retro_id;
  RUFT_STRING devir_id;
  RUFT_STRING devir_minor_id;
  RUFT_STRING google_search;
  RUFT_STRING extra_text_1;
  RUFT_STRING extra_text_2;
  RUFT_STRING twitter;
  RUFT_STRING chadwick_id;

  // ---- card data
  RUFT_STRING card_text_1;  // the card id text
  uint8 has_card = 0;
  RUFT_STRING card_text_2;
  RUFT_STRING card_text_3;
  RUFT_STRING card_text_4;
  RUFT_STRING card_text_5;
  int32 card_value_4 = 0;
  int32 card_type = -1;  // 1 = live card
  uint8 card_byte_1 = 0;
  int32 card_value_1 = 0;
  int32 card_value_5 = 0;
  int32 card_value_2 = 0;
  int32 card_year = 0;
  int32 card_value_3 = 0;
  int32 card_value_6 = 0;
  uint8 card_bytes[9] = {};

  // ---- lists (entries owned unless noted)
  PTRARRAY career_batting;           // BASIC_BATTING_STATS*
  PTRARRAY game_batting;             // BASIC_BATTING_STATS*
  PTRARRAY at_bat_lines;             // SHORT_BATTING_STATS*
  PTRARRAY real_batting;             // BASIC_BATTING_STATS*
  PTRARRAY real_batting_2;           // BASIC_BATTING_STATS*
  PTRARRAY individual_batting;       // INDIVIDUAL_BATTING_STATS*
  PTRARRAY career_pitching;          // BASIC_PITCHING_STATS*
  PTRARRAY real_pitching;            // BASIC_PITCHING_STATS*
  PTRARRAY game_pitching;            // BASIC_PITCHING_STATS*
  PTRARRAY real_pitching_2;          // BASIC_PITCHING_STATS*
  PTRARRAY career_fielding;          // BASIC_FIELDING_STATS*
  PTRARRAY real_fielding;            // BASIC_FIELDING_STATS*
  PTRARRAY real_fielding_2;          // BASIC_FIELDING_STATS*
  PTRARRAY real_fielding_ratings;    // REAL_FIELDING_RATINGS*
  PTRARRAY salary_history;           // PLAYER_SALARY_HISTORY*, at most 255
  PTRARRAY awards;                   // PLAYER_AWARD*
  PTRARRAY scouting_reports;         // COMPRESSED_SCOUTING_REPORT*
  PTRARRAY streaks;                  // PLAYER_STREAK*
  PTRARRAY league_leaders;           // PLAYER_LEAGUE_LEADER*
  PTRARRAY events;                   // PLAYER_EVENT*
  PTRARRAY game_achievements;        // PLAYER_GAME_ACHIEVEMENT*
  PTRARRAY strategies;               // PLAYER_STRATEGY_STRUCT*
  std::vector<PLAYER_VALUE_CACHE_ITEM> value_cache;
  PTRARRAY injuries;                 // PLAYER_INJURY*, current
  PTRARRAY injury_history;           // PLAYER_INJURY*
  std::vector<PLAYER_CARD_POINTS> card_point_earnings;
  std::vector<PLAYER_TAGGED_VALUE> tagged_values;
  PTRARRAY contract_offers;          // CONTRACT_OFFER*, not owned

  // ---- position and rating caches (0 = not computed)
  uint8 best_position_current = 0;
  uint8 best_position_potential = 0;
  uint8 usage_position_current = 0;
  uint8 usage_position_projected = 0;
  uint8 cached_overall_rating = 0;
  uint8 cached_potential_rating = 0;

  std::map<int32, int32> usable_pitch_cache;  // league key -> usable pitches

  int32 best_contract_offer_id = 0;
  RUFT_STRING work_text;
  int64 transient_values[5] = {0, 0, 0, 0, -1};

  // ---- current game (pointers into game_batting / game_pitching)
  BASIC_BATTING_STATS* current_game_batting_line = nullptr;
  BASIC_PITCHING_STATS* current_game_pitching_line = nullptr;
  BATTING_STATS current_game_batting_total;
  PITCHING_STATS current_game_pitching_total;
  // End of game (game_end.cpp); not stored.
  double game_score = 0.0;           // his score for the current game
  uint8 suspended_indefinitely = 0;  // keeps is_suspended when the count reaches 0
  uint8 suspended_this_game = 0;     // the suspension was handed out in this game
  BATTING_STATS work_batting_line;
  PITCHING_STATS work_pitching_line;
  FIELDING_STATS work_fielding_line;

  // ---- program-side state kept in the stored fields (see player_io.cpp):
  // dummy is is_temporary, unlisted is career_flag_1, unlisted_year is
  // inactive_year, linked_copy career_flag_2, link_kind career_byte_2,
  // linked_player_id import_value, card_id card_text_1, card_display
  // card_byte_1, import ids 1-3 retro_id, devir_id, devir_minor_id.
  uint8& dummy = is_temporary;
  uint8& unlisted = career_flag_1;
  int16& unlisted_year = inactive_year;
  uint8& linked_copy = career_flag_2;
  uint8& link_kind = career_byte_2;
  int32& linked_player_id = import_value;
  RUFT_STRING& card_id = card_text_1;
  uint8& card_display = card_byte_1;
  RUFT_STRING& import_id_1 = retro_id;
  RUFT_STRING& import_id_2 = devir_id;
  RUFT_STRING& import_id_3 = devir_minor_id;
  int32 popularity = 0;      // computed, not stored
  // Consistency pass (consistency.cpp); not stored yet.
  uint8 style_category = 0;  // 1-4; 0 not drawn
  uint8 detached = 0;        // set while a team takes him off its lists
  // End of the consistency pass block.
  uint8 preferred_role = 0;  // computed, not stored

  // Per-game statistics lines (player_game_lines.cpp); not stored.
  // Opening a game's lines: the game line (in game_batting / game_pitching,
  // or the owned fielding line) and, for game types with a season row, the
  // season row of the game's split, counting games, starts and relief
  // appearances once per game. The running game names them
  // open_game_*_line.
  void start_batting_game_line(const SCHEDULED_GAME* game, bool started, const TEAM* team);
  void start_pitching_game_line(const SCHEDULED_GAME* game, bool started, const TEAM* team);
  void start_fielding_game_line(const SCHEDULED_GAME* game, bool started, const TEAM* team);
  void open_game_batting_line(const SCHEDULED_GAME* game, bool started, const TEAM* team)
  {
    start_batting_game_line(game, started, team);
  }
  void open_game_pitching_line(const SCHEDULED_GAME* game, bool started, const TEAM* team)
  {
    start_pitching_game_line(game, started, team);
  }
  void open_game_fielding_line(const SCHEDULED_GAME* game, bool started, const TEAM* team)
  {
    start_fielding_game_line(game, started, team);
  }
  // One event's counts into the open season row (found or made and opened
  // when none is), the versus rows of a regular-season game and the open
  // game line. Identity fields of the rows stay.
  void add_batting_event(const BASIC_BATTING_STATS& event, const SCHEDULED_GAME* game);
  void add_pitching_event(const BASIC_PITCHING_STATS& event, const SCHEDULED_GAME* game, bool batter_left);
  // At the end of a game: the counts the game put on his game lines (and on
  // the game's fielding line of him, when given) go into the season rows
  // opened for it (games, starts and relief appearances were counted on
  // opening); then the open records and in-game marks are cleared and the
  // owned fielding game line deleted. The game lines stay in their lists.
  void close_game_lines(const BASIC_FIELDING_STATS* game_fielding);
  // Clears the open records and in-game marks without merging anything.
  void reset_game_lines();
  // He takes a position (1-10) in the game: the current in-game position,
  // appended to the positions played unless it is the last one there.
  void enter_game_position(const SCHEDULED_GAME* game, int new_position);
  // Newest season rows of the league's season year with exactly these
  // identity values; null when none. find_pitching_row year 0: the league's
  // season year.
  BASIC_BATTING_STATS* find_batting_row(int32 league, int level, int32 team, int split) const;
  BASIC_PITCHING_STATS* find_pitching_row(int32 league, int level, int32 team, int split, int year) const;
  BASIC_FIELDING_STATS* find_fielding_row(int32 league, int level, int32 team, int position) const;
  // Highest stint + 1 of his rows of that year, split and league (0 any):
  // pitching rows for a pitcher, else batting rows; 0 when none.
  uint8 get_next_stint(int32 league, int year, int split) const;
  // His record against a pitcher: result codes 1, 3-5 an at bat (not with
  // sacrifice), 6-9 an at bat and a hit, 9 also a home run.
  void add_individual_batting_event(bool skip, int32 opponent_id, int result, bool sacrifice);
  // (pitch kind, rating) of every pitch he throws, in the game's order.
  void build_game_pitch_list();
  // True turn-double-play rating scaled by his experience at his current
  // in-game position (1-9).
  int16 get_game_double_play_rating() const;

  BASIC_BATTING_STATS* open_batting_row = nullptr;  // season row of the game's split
  BASIC_PITCHING_STATS* open_pitching_row = nullptr;
  BASIC_BATTING_STATS* open_batting_vs_left = nullptr;
  BASIC_BATTING_STATS* open_batting_vs_right = nullptr;
  BASIC_PITCHING_STATS* open_pitching_vs_left = nullptr;
  BASIC_PITCHING_STATS* open_pitching_vs_right = nullptr;
  std::unique_ptr<BASIC_FIELDING_STATS> current_game_fielding_line;  // owned, in no list
  BASIC_FIELDING_STATS* open_fielding_row = nullptr;  // season row of his current position
  uint8 stats_changed = 0;                           // change marker
  uint8 game_position = 0;                           // current in-game position 1-10
  uint8 game_positions_played[10] = {};              // in order, 0 = none
  uint8 position_game_counted[11] = {};              // by position
  uint8 position_start_counted[11] = {};
  uint8 started_this_game = 0;
  int8 opposing_pitcher_throws = 0;  // 1 right, 2 left, 0 none
  std::vector<std::pair<uint8, int16>> game_pitch_list;
  int32 open_game_id = 0;  // the game the open records belong to
  // Counts the event operations put on the game lines (already in the
  // season rows).
  BASIC_BATTING_STATS game_events_batting;
  BASIC_PITCHING_STATS game_events_pitching;
  // End of the per-game statistics lines block.

  std::recursive_mutex player_mutex;
  std::recursive_mutex value_mutex;
};

// Seeds MT19937 with seed and fills the table with uniform 1..65535.
void fill_seeded_random_table(int16 (&table)[PLAYER_SEEDED_TABLE_SIZE], int32 seed);

// Width-changing transfers of the packed rating section: a 16-bit value
// kept as its low byte (read back zero-extended), and a 16-bit rating kept
// in one byte in files older than threshold.
class VARO_BITFIELD_STREAM;
bool transfer_int16_as_byte(VARO_BITFIELD_STREAM& stream, int16* value, int16 default_value, bool direct);
bool transfer_widened_int16(VARO_BITFIELD_STREAM& stream, int32 file_version, int32 threshold, int16* value,
                            int16 default_value, bool direct);

// Set while the card-mode entry page imports a team file: the plain
// strategy reader then drops the stored bench days.
extern bool player_strategy_card_import;

// Set while a card-mode world is saved or read (the roster-status section
// then sits after the value cache).
extern bool player_card_mode_io;

// A new player for the league and position (null league: none). Player
// generation fills in ratings and names; here he gets the position.
PLAYER* create_new_player(LEAGUE* league, int position);

// The world's statistics-detail settings (2 keeps every such line, 1 only
// major-league ones, 0 none) as the statistics removal reads them; the
// world code keeps this up to date.
struct PLAYER_STATS_DETAIL {
  uint8 split_lines = 2;       // versus left / versus right lines
  uint8 postseason_lines = 2;  // split 21 lines
  uint8 fielding_lines = 2;
  bool keep_individual_lines = true;  // lines against individual pitchers
};
extern PLAYER_STATS_DETAIL player_stats_detail;
// Whether a scheduled game exists, is not of game type 1 and was played.
// Without it no game counts as played.
extern bool (*player_game_played_hook)(int32 game_id);

// ---- injury texts (player_injury_texts.cpp)
class INJURY_TYPE;
// The body-part code 1..11 of an injury type (the injury catalogue code
// installs it); without it no body-part text is given.
extern int (*injury_type_body_part_hook)(const INJURY_TYPE* type);
// Interface language (1 = the base language, English): names then start
// with a capital.
extern int32 player_texts_language;
// "%s knee" and the like for a body-part code 1..11, else null (untranslated).
const char* injury_body_part_format(int body_part_code);
// The body part with its side ("left knee"), in round brackets when asked;
// empty without a known injury type. db null: the current database.
void get_injury_body_part_text(const PLAYER_INJURY& injury, bool bracket, RUFT_STRING* out,
                               const DATABASE* db = nullptr);
// "Pending...", the injury's own text, its type's name or "Unknown".
void get_injury_name(const PLAYER_INJURY& injury, RUFT_STRING* out, const DATABASE* db = nullptr);
// The name of his most serious current injury: a temporary string of the
// calling thread ("" without injuries, " " when nothing names it).
const char* get_most_serious_injury_text(const DATABASE* db, const PLAYER* player);

// Per-game statistics lines (player_game_lines.cpp): one line into
// another. Batting: every count, identity fields stay. Pitching: takes the
// other's split when it has none, its team, league, level, year and game
// when it has no team or the other has a team and more innings; stint 0;
// innings carried at three outs; the other's text.
void add_batting_line(BASIC_BATTING_STATS* line, const BASIC_BATTING_STATS* other);
void add_pitching_line(BASIC_PITCHING_STATS* line, const BASIC_PITCHING_STATS* other);
// End of the per-game statistics lines block.

// Comparators of the sorted statistics lists (ascending by year).
int compare_batting_lines(const void* a, const void* b, void* context);
int compare_pitching_lines(const void* a, const void* b, void* context);
int compare_fielding_lines(const void* a, const void* b, void* context);
