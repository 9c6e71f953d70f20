// The end of a finished game: the pitchers of record and their decisions,
// the game-level pitching counts (complete games, shutouts, quality starts,
// holds, games finished, shutdowns and meltdowns, saves), career milestones,
// the human managers' achievements of the game and the "Final" ticker line.
// post_game_credits runs once per game on the thread that steps it (the step
// keeps the once-flag credits_done); it is installed as
// GAME_STEP_SERVICES::run_credits.
#pragma once

#include <vector>

#include "game.h"
#include "ruft_string.h"
#include "ruft_types.h"

class HUMAN_MANAGER;
class LEAGUE;
class PLAYER;
class TEAM;

// ---- Achievement ids given here (names: get_achievement_name).
enum MANAGER_ACHIEVEMENT_ID : int {
  ACH_CYCLE = 18,
  ACH_STRUCK_OUT_THE_SIDE = 19,
  ACH_ZEROS = 20,
  ACH_DOMINATION = 21,
  ACH_PERFECTION = 22,
  ACH_BATTING_AROUND = 32,
  ACH_MADDUX = 68,
  ACH_IMMACULATE_INNING = 69,
  ACH_GREAT_GAME = 70,
  ACH_STEALING_HOME = 71,
  ACH_NATURAL_CYCLE = 72,
  ACH_HI_DEF_INNING = 76,
  ACH_BALANCED_OFFENSE = 86,
  ACH_ALL_STAR_MVP = 87,
  ACH_LEAVE_THEM_LOADED = 88,
  ACH_ALL_HITS = 89,
  ACH_FIRST_WIN = 100,
  ACH_FIRST_SWEEP = 101,
  ACH_FIRST_QUALITY_START = 102,
  ACH_FIRST_SAVE = 103,
  ACH_FIRST_HOME_RUN = 104,
  ACH_FIRST_STOLEN_BASE = 105,
  ACH_SHARED_SHUTOUT = 227,
  ACH_SHARED_NO_HITTER = 228,
  ACH_ONE_HITTER = 234,
  ACH_BAT_A_BONDS = 238,
  ACH_GRAND_SLAM = 239,
  ACH_LEADOFF_HOME_RUN = 240,
  ACH_IN_CONTROL = 242,
  ACH_MILESTONE = 258
};

// Streak kinds of the player streaks that the credits read or continue.
enum POST_GAME_STREAK_KIND : int {
  PG_STREAK_HITTING = 0,
  PG_STREAK_RUN = 1,
  PG_STREAK_HOME_RUN = 2,
  PG_STREAK_RBI = 3,
  PG_STREAK_SAVES = 4,
  PG_STREAK_WINNING = 5,
  PG_STREAK_SHUTDOWN = 8,
  PG_STREAK_ON_BASE = 9,
  PG_STREAK_EXTRA_BASE_HIT = 10,
  PG_STREAK_QUALITY_START = 11,
  PG_STREAK_SCORELESS = 12,
  PG_STREAK_SCORELESS_INNINGS = 19
};

// Career milestone kinds (the order of the milestone table).
enum CAREER_MILESTONE_KIND : int {
  MILESTONE_WINS = 0,
  MILESTONE_SAVES = 1,
  MILESTONE_STRIKEOUTS = 2,
  MILESTONE_HITS = 3,
  MILESTONE_HOME_RUNS = 4,
  MILESTONE_RBI = 5,
  MILESTONE_RUNS = 6,
  MILESTONE_STOLEN_BASES = 7,
  MILESTONE_KINDS = 8
};

// ---- The entry operation.

// Everything that follows a finished game, once (a second call credits
// everything again: the step's credits_done prevents it).
void post_game_credits(GAME* game);

// Installs post_game_credits as the step's end-of-game credits and the
// manager achievements into the play resolution's services
// (install_play_resolution calls it).
void install_post_game();
// Installs award_manager_achievement and game_counts_for_achievements into
// BASES_SERVICES (install_post_game calls it).
void install_manager_achievements();

// ---- Pitchers of record (pure parts, usable on their own).

// The winning side (0 away, 1 home), or -1 for a tie.
int winning_side(const GAME* game);
// Fills unset winning and losing pitchers from the last pitcher each side
// used (both cleared in a tie); false when a decided game still misses one.
bool default_pitchers_of_record(GAME* game);
// The short-start rule: a winning starter with fewer than five whole
// innings (W used more than one pitcher, not spring training) gives the win
// to the best reliever of W. True when the win moved.
bool apply_short_start_rule(GAME* game);
// The finishing pitcher's save: who gets save_pitcher on side W (null when
// nobody); the side's last pitcher is the candidate.
PLAYER* choose_save_pitcher(GAME* game, int side);

// The game pitching line, and the season line (null without one).
BASIC_PITCHING_STATS* game_pitching_line(PLAYER* player);
BASIC_PITCHING_STATS* season_pitching_line(GAME* game, PLAYER* player, TEAM* team);

// ---- Career milestones (pure).

// The step of a milestone kind for its league setting (card mode doubles the
// strikeout and hit steps).
int milestone_step(int kind, int setting, bool card_mode);
// A milestone is reached when the career total (this game included) is at
// least the setting and a multiple of the step was passed in this game;
// *shown gets the number announced.
bool milestone_reached(int kind, int career_total, int setting, int step, int count_in_game, int* shown);
// The league's setting of a milestone kind (0 without a league).
int milestone_setting(const LEAGUE* league, int kind);

// ---- Manager achievements of a game.

// The one way a game achievement is given: nothing for id 0, or when the
// game does not count for achievements and id is not 87. A manager gets it
// with the key (empty: "<year>_<game id>"); in card mode the game's notes
// get "<name> (<text>). " and the player an achievement entry.
void award_manager_achievement(GAME* game, HUMAN_MANAGER* manager, PLAYER* player, int id, RUFT_STRING* text,
                               RUFT_STRING* key);
// False in card mode in a level-12 league; otherwise true for types 0, 3, 5, 6.
bool game_counts_for_achievements(const GAME* game);
// True for types 0 and 5; for 3 and 6 only in card mode outside level 12.
bool game_counts_for_streaks(const GAME* game);

// The translated display name (" " for an unknown id) and the points.
void get_achievement_name(RUFT_STRING* out, int id);
int get_achievement_points(int id);
// The human manager whose id the side's team holds (null: computer-run).
HUMAN_MANAGER* side_manager(const GAME* game, int side);
// The manager has an achievement of the id with a count above zero.
bool manager_has_achievement(const HUMAN_MANAGER* manager, int id);

// The gates of the achievements of a finished game.
bool achievements_gate_sweep(const GAME* game);         // series sweep
bool achievements_gate_main(const GAME* game);          // main block
bool achievements_gate_first_time(const GAME* game);    // first-time achievements
bool achievements_gate_pitchers(const GAME* game);      // pitcher pass

// The achievements of one side's team in the side pass of the credits:
// series sweep and the main block.
void give_team_achievements(GAME* game, int side);
// The pitcher pass: first quality start and first save (index 0 the starter).
void give_pitcher_achievements(GAME* game, int side, PLAYER* pitcher, int index);
// Four strikeouts in an inning against the side's batters, given to the
// other side's manager.
void give_four_strikeout_innings(GAME* game, int side);
// A streak of the player that ended in this game with its length: the
// streak's achievement when the length reaches its table (false: none).
bool give_streak_achievement(GAME* game, HUMAN_MANAGER* manager, PLAYER* player, int kind, int length);
// The id of a streak achievement for kind and length (0: none).
int streak_achievement_id(int kind, int length);

// One plate appearance of a batter in the game (for the inning counts).
struct POST_GAME_PA {
  int result = 0;         // 1 strikeout, 6 single .. 9 home run, other codes
  bool runners[3] = {};   // bases occupied when he came up
  int inning = 0;         // from 1
  int32 pitcher_id = 0;
  bool leading_off = false;
};

// A pitcher's entry flags for this game.
struct POST_GAME_PITCHER_FLAGS {
  bool started_game = false;
  bool save_situation_entry = false;
  bool tying_run_entry = false;
  bool hold_opportunity = false;
  bool role_swapped = false;
  bool record_exempt = false;
  int game_pitch_count = 0;
};

// What the credits need of other parts of the program. Each starts with a
// default that does what exists so far (said at each); tests may replace
// them.
struct POST_GAME_SERVICES {
  // The pitcher's entry flags. Default: his in-game state (started_game,
  // save-situation and tying-run flags, starter_like for the swap, the
  // pitch count) and the game's hold_situation_pitchers; never exempt.
  static void (*pitcher_flags)(const GAME* game, const PLAYER* pitcher, POST_GAME_PITCHER_FLAGS* out);
  // A player takes no part in records and milestones. Default: false.
  static bool (*record_exempt)(const GAME* game, const PLAYER* player);
  // The current season (or playoff) pitching line of the player for the
  // team, made when missing. Default: null (no season line yet).
  static BASIC_PITCHING_STATS* (*season_pitching_line)(GAME* game, PLAYER* player, TEAM* team, bool create);
  // His plate appearances of this game. Default: his short batting lines of
  // this game id (leading off: the first holder of slot 1, no out, bases
  // empty, first inning).
  static void (*plate_appearances)(const GAME* game, const PLAYER* player, std::vector<POST_GAME_PA>* out);
  // The error message box (only when no parallel job runs). Default: the
  // trace log.
  static void (*error_message)(const GAME* game, const char* text);
  // LEAGUE::add_accomplishment. Default: nothing.
  static void (*add_accomplishment)(LEAGUE* league, int type, int32 player_id, int32 team_id, int year, int value);
  // The milestone news. Default: nothing.
  static void (*milestone_news)(int type, PLAYER* player, TEAM* own, TEAM* other, GAME* game, int value);
  // DATABASE::trigger_storyline_event(code, league, player, 2, team, 12).
  // Default: nothing.
  static void (*storyline_event)(GAME* game, int code, LEAGUE* league, PLAYER* player, TEAM* team);
  // PLAYER::update_streak_with_achievement (continuing). Default: nothing.
  static void (*continue_streak)(GAME* game, PLAYER* player, HUMAN_MANAGER* manager, int kind);
  // The next unplayed scheduled game of the team (home and away team ids);
  // false when none. Default: none.
  static bool (*next_game_of_team)(const GAME* game, const TEAM* team, int32* home_id, int32* away_id);
  // PLAYER::add_achievement_entry (card mode). Default: nothing.
  static void (*add_player_achievement_entry)(GAME* game, PLAYER* player, int id, int points);
  // The world's card_achievements_enabled. Default: false.
  static bool (*card_achievements_enabled)(const GAME* game);
  // The database mode (1 challenge). Default: DATABASE::protection_mode.
  static int (*database_mode)(const GAME* game);
  // The card-collecting team mode. Default: the game set-up's answer.
  static bool (*card_mode)();
  // The world shows the game ticker. Default: the ticker's own check
  // (add_game_ticker_item does nothing while it is off).
  static bool (*ticker_enabled)(const GAME* game);
  // The season wins and losses of a pitcher of record for the final line.
  // Default: his season line's, else his stored rows of the league's season
  // (split 21 in a playoff game, 1 otherwise) plus this game's decision.
  static void (*season_record)(GAME* game, PLAYER* pitcher, int* wins, int* losses);
  // The career total of a milestone kind, this game included. Null: the
  // stored career rows (split 1, all levels; the game's league, or all in
  // card mode) plus the game line's count.
  static int (*career_total)(GAME* game, PLAYER* player, int kind);
  // The player's five-star plays of this game (-1 without a fielding
  // line). Null: made plays of the two hardest difficulty bands of his game
  // fielding line.
  static int (*five_star_plays)(const GAME* game, const PLAYER* player);

  // ---- The steps of the credits that other parts build. Null: nothing.
  // The complete-game feats (perfect game, no-hitter, shutout, 15 K).
  static void (*complete_game_feats)(GAME* game, PLAYER* pitcher, int side);
  // The strikeout news of a winning pitcher with 15 or more (no ticker).
  static void (*strikeout_news)(GAME* game, PLAYER* pitcher, int side);
  // The no-hitter news of a complete game (pitcher, own team, other team).
  static void (*no_hitter_news)(GAME* game, PLAYER* pitcher, TEAM* own, TEAM* other);
  // The walks storyline and strikeout notes of the pitcher pass.
  static void (*pitcher_notes)(GAME* game, int side, PLAYER* pitcher);
  // The pitcher's rust countdown.
  static void (*rust_countdown)(GAME* game, PLAYER* pitcher);
  // The team's starter and reliever season statistics of a pitcher.
  static void (*starter_reliever_stats)(GAME* game, int side, PLAYER* pitcher, int index);
  // The developer statistics of the game, and one complete game.
  static void (*developer_statistics)(GAME* game);
  static void (*developer_complete_game)(GAME* game);
  // The per-player pass of the feats and the bookkeeping (streaks with
  // give_streak_achievement, ...) for one player of the side's roster.
  static void (*player_feats)(GAME* game, int side, PLAYER* player, HUMAN_MANAGER* manager);
  // The player of the game, and his honours; then the season statistics
  // and player state.
  static void (*choose_player_of_game)(GAME* game);
  static void (*player_of_game_honours)(GAME* game);
  static void (*season_bookkeeping)(GAME* game);
};

// The credits' own helpers used by the tests.
namespace post_game_detail {
// The ticker text "Final - WP: ..." or "Final - TIE[ POG: ...]".
RUFT_STRING final_ticker_text(GAME* game, int winner);
// The career total of a milestone kind for the player (this game included).
int career_total(GAME* game, PLAYER* player, int kind);
// The count of a milestone kind in the player's game line.
int game_count(PLAYER* player, int kind);
}  // namespace post_game_detail
