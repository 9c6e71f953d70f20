// PLAYOFFS_STRUCT: the playoff format of a league (or an association), its
// qualification slots and first-round pairings, and once the postseason runs
// the series of every round, the round start dates and the champion. Also
// the tree set-up, series creation and the scheduling of playoff games.
#pragma once

#include <functional>
#include <vector>

#include "calendar_date.h"
#include "data_device.h"
#include "ptrarray.h"
#include "ruft_string.h"
#include "ruft_types.h"
#include "stats_auto_count.h"

class ASSOCIATION;
class LEAGUE;
class SCHEDULED_GAME;
class TEAM;
class WORLD;

// Playoff formats (play_off_mode).
enum : uint8 {
  PLAYOFF_MODE_DIVISION_WINNERS = 0,
  PLAYOFF_MODE_WILDCARDS = 1,
  PLAYOFF_MODE_MODIFIED_DOUBLE = 2,
  PLAYOFF_MODE_ROUND_ROBIN = 3,
  PLAYOFF_MODE_LADDER = 4,
  PLAYOFF_MODE_DOUBLE = 5,
};

// The playoff record's own form starts above this league record version.
constexpr int32 PLAYOFFS_PACKED_VERSION = 202;

// Id kinds handed to a remap callback.
enum : int {
  PLAYOFF_REMAP_TEAM = 2,
  PLAYOFF_REMAP_LEAGUE = 4,
};

// Settings of one playoff round.
struct PLAYOFF_ROUND {
  uint8 best_of = 7;  // 1, 3, 5, 7 or 9; pool round: games per team
  uint8 mode = 0;     // home/away pattern index; pool round: span in days
  RUFT_STRING name;
  RUFT_STRING abbr;
};

// One playoff series.
struct PLAYOFF_FIXTURE {
  int32 team_id0 = 0;
  int32 team_id1 = 0;
  int32 winner = 0;  // 0 undecided or no team
  bool finished = false;
  uint8 best_of = 0;
  uint8 played = 0;  // games counted, advantage games included
  uint8 round = 0;   // 0-based
  uint8 result0 = 0;  // wins of team_id0 (pool round: its pool wins)
  uint8 result1 = 0;

  // The wins of team_id (0 when it is not in the series).
  int wins_of(int32 team_id) const;
};

using PLAYOFF_SERIES = PLAYOFF_FIXTURE;  // the older name of a playoff series

// The key-value document a qualifier is read from or written to: one group
// per qualifier, keys read keep the value when absent.
class PLAYOFF_KEY_DOCUMENT {
 public:
  virtual ~PLAYOFF_KEY_DOCUMENT() = default;
  virtual bool is_writing() const = 0;
  virtual void key_byte(const char* key, uint8& value) = 0;
  virtual void key_int16(const char* key, int16& value) = 0;
  virtual void key_int32(const char* key, int32& value) = 0;
  virtual void key_bool(const char* key, bool& value) = 0;
};

// One qualification slot: a bye, a seed slot (seed > 0), a wildcard slot
// (wcpos > 0) or a position slot (div, pos).
class PLAYOFF_QUALIFIER_STRUCT : public DATA_DEVICE_CLIENT {
 public:
  int32 league_id = 0;  // 0: the owning league; association: the member league
  int16 seed = 0;
  uint8 sl = 0;
  uint8 div = 0;
  uint8 pos = 255;   // 1-based finishing position
  uint8 wcpos = 0;   // n-th wildcard, 0 none
  bool bye = true;

  bool is_bye() const { return bye; }
  bool is_seed() const { return !bye && seed > 0; }
  bool is_wildcard() const { return !bye && wcpos > 0; }
  bool same_slot(const PLAYOFF_QUALIFIER_STRUCT& other) const;

  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;
  void transfer_keys(PLAYOFF_KEY_DOCUMENT& document);
};

// A first-round pairing of two slots (both byes when new).
struct PLAYOFF_MATCHUP {
  PLAYOFF_QUALIFIER_STRUCT first;
  PLAYOFF_QUALIFIER_STRUCT second;
  void set(const PLAYOFF_QUALIFIER_STRUCT& a, const PLAYOFF_QUALIFIER_STRUCT& b);
};

// Whether qualifiers [first, last) hold a slot with exactly these values.
bool has_position_qualifier(const PLAYOFF_QUALIFIER_STRUCT* first, const PLAYOFF_QUALIFIER_STRUCT* last,
                            int32 league_id, int sl, int div, int pos);
bool has_wildcard_qualifier(const PLAYOFF_QUALIFIER_STRUCT* first, const PLAYOFF_QUALIFIER_STRUCT* last,
                            int32 league_id, int sl, int wcpos);

class PLAYOFFS_STRUCT : public DATA_DEVICE_CLIENT, public AUTO_COUNT<PLAYOFFS_STRUCT> {
 public:
  PLAYOFFS_STRUCT() = default;
  ~PLAYOFFS_STRUCT() override;
  PLAYOFFS_STRUCT(const PLAYOFFS_STRUCT&) = delete;
  PLAYOFFS_STRUCT& operator=(const PLAYOFFS_STRUCT&) = delete;

  // ---- Format, qualifiers and progress
  std::vector<PLAYOFF_MATCHUP> matchups;
  PTRARRAY rounds;    // PLAYOFF_ROUND*, owned; index 0 = first round
  PTRARRAY fixtures;  // PLAYOFF_FIXTURE*, owned, creation order
  std::vector<CALENDAR_DATE> round_dates;
  std::vector<PLAYOFF_QUALIFIER_STRUCT> qualifiers;
  int32 winner = 0;  // champion team id
  uint8 allstar_winner = 255;  // sub-league that won the all-star game
  uint8 qualifier_mode = 0;    // association: 0 champions, 1 finalists, 2 by hand
  bool reseed = false;
  uint8 max_round = 0;
  uint8 play_off_mode = PLAYOFF_MODE_DIVISION_WINNERS;
  uint8 round = 0;  // current round, 0-based
  uint8 num_wild_cards = 0;  // per sub-league
  uint8 seeding_mode = 0;    // 0 by finishing position, 1 by seed
  bool split_season = false;
  bool allstar_winner_homefield = false;
  bool alternate_home = false;
  bool use_custom = false;
  bool wc_seeded_last = false;
  bool stagger = false;
  bool fixed_start_dates = false;
  bool tiebreakers = true;
  uint8 losers_round = 0;
  bool simulated = false;  // not saved
  uint8 playoff_advantage = 0;
  uint8 rr_pool_size = 4;
  uint8 rr_pool_advance = 2;
  uint8 rr_pool_mode = 0;
  CALENDAR_DATE sim_date;  // not saved

  int max_rounds() const { return max_round; }
  int fixture_count() const { return fixtures.count; }
  PLAYOFF_FIXTURE* get_fixture(int index) const { return static_cast<PLAYOFF_FIXTURE*>(fixtures.get(index)); }

  // ---- Saved form: get/put use league_current_version; the versioned
  // forms read a league record version (202 on: the packed form).
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;
  bool read_version(DATA_DEVICE* device, int32 version);
  bool write_version(DATA_DEVICE* device, int32 version);

  // ---- Copies and resets
  void copy_from(const PLAYOFFS_STRUCT& other, bool format_only);
  void reset_progress();
  void clear_qualifiers(bool keep_rounds);
  // reset_progress and clear_qualifiers(true): rounds stay.
  void clear_contents();
  void delete_rounds();
  // Settings of round index (negative: 0), created on demand.
  PLAYOFF_ROUND* get_round(int index);
  // The round record when it exists, else null.
  PLAYOFF_ROUND* find_round(int index) const;
  // map(old id, kind) -> new id; kinds PLAYOFF_REMAP_*.
  void remap_ids(const std::function<int32(int32, int)>& map);
  void remove_qualifier(int index);
  void remove_wildcard_qualifiers(int sl, int wcpos);
  int count_qualifiers_of_sub_league(int sl) const;

  // ---- Qualifiers
  void make_default_qualifiers(LEAGUE* league, bool keep_wildcards);
  void add_association_qualifiers(ASSOCIATION* association);
  // One slot per member league (two with qualifier_mode 1).
  void add_member_league_qualifiers(const std::vector<int32>& league_ids);

  // ---- Tree set-up and series creation
  void prepare(LEAGUE* league, ASSOCIATION* association);
  void set_up_tree(LEAGUE* league);
  // The series of the current round between a and b (either may be null),
  // a new one at fixture index (negative: appended) or the given fixture
  // refilled; schedules its games. The fixture, or null when none could be
  // stored.
  PLAYOFF_FIXTURE* make_series(TEAM* a, TEAM* b, LEAGUE* league, PLAYOFF_FIXTURE* fixture, int index,
                               bool keep);

  // ---- Game scheduling
  PLAYOFF_FIXTURE* schedule_series(int32 away_id, int32 home_id, LEAGUE* league, PLAYOFF_FIXTURE* fixture,
                                   int index, bool start_today);
  // Inserts at index (negative or past the end: appended); false (not taken)
  // when the list cannot grow.
  bool insert_fixture(PLAYOFF_FIXTURE* fixture, int index);
  CALENDAR_DATE get_series_start_date(int32 home_id, bool card_tournament) const;
  int get_round_length(int round_index) const;
  RUFT_STRING get_round_pattern(int round_index) const;
  static const char* get_series_pattern(int best_of, int index, int advantage);
  static int default_pattern_index(int best_of);
  // The stored game, or null when the schedule could not take it.
  SCHEDULED_GAME* add_playoff_game(int32 away_id, int32 home_id, const CALENDAR_DATE& date, LEAGUE* league);
  // Schedules one pool (TEAM*, not owned) of the round-robin round.
  void schedule_pool_round(const PTRARRAY& teams, LEAGUE* league, bool stagger_flag);

  // Progress (playoffs_progress.cpp)
  // Counts a finished playoff game into its series from the result the
  // scheduled game holds (a tie counts as a home win). True when the game
  // decided its series (pool round: finished its pair of fixtures);
  // series_sweep (may be null) is set when the loser won no game.
  bool record_game_result(SCHEDULED_GAME* game, bool* series_sweep = nullptr);
  // The daily step: waits while playoff games are pending, then pairs the
  // next round or crowns the champion. True once a champion is set.
  bool advance(LEAGUE* league, ASSOCIATION* association);
  // By the series the team lost (two lives in the double formats); once a
  // champion is set, every other team of the tree.
  bool is_team_eliminated(int team_id) const;
  bool has_team(int team_id) const;
  bool is_series_under_way(int team_id) const;
  PLAYOFF_FIXTURE* find_series_of_game(const SCHEDULED_GAME* game) const;
  // list (SCHEDULED_GAME*, not owned) is cleared first.
  void get_series_games(PTRARRAY& list, const PLAYOFF_FIXTURE* fixture) const;
  // First-round games between teams (TEAM*) of the list.
  void get_first_round_games(PTRARRAY& list, const PTRARRAY& teams) const;
  // Later subsystems: the player event of a team (10 eliminated, 11
  // champion; the team's player list refreshed first), a league's storyline
  // event, and a team's playoff result (3 champion .. 0 none).
  static void (*team_player_event)(TEAM* team, int event);
  static void (*storyline_event)(LEAGUE* league, TEAM* team, int code, int value);
  static int (*team_playoff_result)(TEAM* team);
  // Teams whose elimination was announced in the playoffs that began on
  // out_noted_key (not saved).
  std::vector<int32> out_noted;
  CALENDAR_DATE out_noted_key;
  // End of the progress block.

  // ---- Hooks of later subsystems (null: not there yet)
  // The member league ids of an association, in its order.
  static void (*association_league_ids)(ASSOCIATION* association, std::vector<int32>* ids);
  // True in the separate exhibition database.
  static bool (*is_exhibition_world)();
  // The pool rank of a team (get_pool_rank; 0 when not in a pool).
  static int (*pool_rank)(PLAYOFFS_STRUCT* playoffs, TEAM* team);
  // The simulation game list (SCHEDULED_GAME*, owned by its keeper) that
  // the games of a simulated structure go to.
  static PTRARRAY* simulation_games;
};

// Progress (playoffs_progress.cpp)
// The team's 1-based rank in its pool of the round-robin round; 0 when in none.
int get_pool_rank(PLAYOFFS_STRUCT* playoffs, TEAM* team);
// Sorts list[first, first + count) (TEAM*; count -1: to the end) best first
// by pool wins, then by the tie-breaks of levels 1-6 from level on.
void rank_teams(PTRARRAY& list, int first, int count, int level);
// The team's runs minus other's over their playoff games (newest only with
// last_game_only); 0 for the same team.
int get_playoff_run_difference(const TEAM* team, const TEAM* other, bool last_game_only);
// No unplayed, live playoff game (types 3 and 6) of the league (0 any) with
// the team (0 any) is dated today or later.
bool no_pending_playoff_games(const WORLD* world, int32 league_id, int32 team_id,
                              const SCHEDULED_GAME* except = nullptr);
// The same over a simulation list (any type) from the date on.
bool no_pending_simulated_games(const PTRARRAY* games, int32 league_id, int32 team_id, const CALENDAR_DATE& from,
                                const SCHEDULED_GAME* except = nullptr);
// End of the progress block.

// Rank of the team's qualifier among the league's (0 strongest); 1 without
// a league.
int get_qualifier_rank(LEAGUE* league, TEAM* team);
// The team's seed in its sub-league (1-based), 255 when not seeded.
int get_standings_seed(LEAGUE* league, TEAM* team);
// Game start time (hhmm) of a playoff game by year.
int playoff_game_time(int year);
