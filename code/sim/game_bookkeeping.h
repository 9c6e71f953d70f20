// The quiet half of the post-game credits: the player of the game and his
// honours, the players' game streaks, rust, the fatigue restore of a game
// that must not tire anybody, morale by season performance, the teams'
// season, current-game and exhibition statistics, and the developer
// statistics of finished games. Everything plugs into the credits' hooks
// (POST_GAME_SERVICES) from install_game_bookkeeping and runs on the thread
// that steps the game; only the developer statistics are shared between
// game threads (under the debug mutex).
#pragma once

#include "game.h"
#include "ruft_types.h"

class CALENDAR_DATE;
class HUMAN_MANAGER;
class PLAYER;
class TEAM;
class TEAM_STATS_STRUCT;

// Streak kinds kept by the bookkeeping besides those named in post_game.h
// (0 hitting, 1 scoring, 2 home run, 3 RBI, 4 saves, 5 winning, 8 shutdown,
// 9 on-base, 10 extra-base hit, 11 quality start, 12 scoreless).
constexpr int STREAK_KIND_LOSING = 6;
constexpr int STREAK_KIND_UNDEFEATED = 7;

// ---- Player of the game.

// The pitcher's score: outs + 2 ip + k - 2 er - bb - 2 (ha + r) + 27, a
// third of it (truncated) below five whole innings.
int pitching_game_score(const BASIC_PITCHING_STATS& line);
// The player's raw score: the pitching score with a game pitching line,
// else the batter's (BASIC_BATTING_STATS::game_score) with a game batting
// line, else 0.
int raw_game_score(const PLAYER* player);
// The raw score of a player whose side won, x 1.2 in playoff and
// tournament playoff games (types 3 and 6), x 1.1 in the others.
double winning_side_game_score(int raw, int game_type);
// Sets game_score of every player of both game rosters and makes the
// highest (the first met of equal scores: away roster first, roster order)
// player_of_the_game; null when the rosters are empty.
PLAYER* choose_player_of_the_game(GAME* game);
// The schedule record's id of the player of the game; in a futures or
// all-star game his history line and achievement 87 for the human manager
// of his team when it belongs to the game's league.
void give_player_of_the_game_honours(GAME* game);

// ---- Streaks.

// Continues the player's running streak of the kind for the league (a new
// one starts at 1; 255 at most) or ends it (the best finished one of the
// kind is kept). The length: the streak's new length when continued, the
// ended streak's length otherwise (0 when none ran).
int update_player_streak(PLAYER* player, int kind, int32 league_id, bool continued, const CALENDAR_DATE& today);
// The batting and pitching streaks of one player after the game (only when
// the game counts for streaks and he is not record exempt); a streak that
// ends gives its achievement to manager (may be null).
void update_game_streaks(GAME* game, PLAYER* player, HUMAN_MANAGER* manager);

// ---- Rust.

// The rust factor of the game: 1, in spring training (5 / the league's
// spring_training_length) x 0.5 when that setting is not 0.
double rust_factor(const GAME* game);
// How much rust a batter loses (1..4) and a pitcher who pitched (reliever
// 3..6, starter 4..8).
int batter_rust_count(const BASIC_BATTING_STATS& line, bool has_fielding_line, double factor);
int pitcher_rust_count(const BASIC_PITCHING_STATS& line, bool reliever, double factor);
// A pitcher counts as a reliever when he did not start and has no role
// swap, or started and has one.
bool counts_as_reliever(bool started_game, bool role_swapped);
// Lowers rust above 0 by count, never below 0.
void lower_rust(PLAYER* player, int count);
// The rust countdowns of the per-player pass (batters with a game batting
// line) and of the per-pitcher pass (a pitcher without a game pitching line
// loses 1; in spring training only on a 1-in-10 draw).
void count_down_batter_rust(GAME* game, PLAYER* player);
void count_down_pitcher_rust(GAME* game, PLAYER* pitcher);

// ---- Fatigue.

// Copies the fatigue block of every player of both game rosters into the
// game (call before the first pitch of a game that has restore_fatigue).
void take_fatigue_copy(GAME* game);
// Puts the player's fatigue block back from the game's copy when the game
// has restore_fatigue; false when nothing was put back.
bool restore_fatigue_from_copy(GAME* game, PLAYER* player);

// ---- Season statistics and player state.

// Regular-season and tournament games, every game of a tournament league,
// and in card mode every game of a level-12 league.
bool game_counts_for_season_statistics(const GAME* game);
// The morale change of a season performance p (truncated): +10 at 11 and
// above, +5 at 1..10, -5 at -10..-1, -10 at -11 and below, 0 at 0.
int season_morale_change(int performance);
// Whether the player took part in the game (a game batting, pitching or
// fielding line).
bool played_in_game(const GAME* game, const PLAYER* player);
// Step 8 of the credits: the season credit, morale, the teams' season and
// current-game statistics (season games) or the exhibition statistics.
void season_bookkeeping(GAME* game);
// The team statistics of one side (season games): the current-game lines
// and the team's season statistics of the game's league.
void add_team_season_statistics(GAME* game, int side);
// The exhibition statistics of both teams (exhibition games).
void add_exhibition_statistics(GAME* game);
// The per-pitcher pass: the team's starters' (index 0) or relievers'
// pitching statistics (season games) and the developer counters.
void add_starter_reliever_statistics(GAME* game, int side, PLAYER* pitcher, int index);

// ---- The per-player pass.

// Fatigue restore, batter rust and streaks of one player of the side's game
// roster (the credits' per-player pass).
void player_bookkeeping(GAME* game, int side, PLAYER* player, HUMAN_MANAGER* manager);

// ---- Developer statistics (counted only with the developer tools on).

struct GAME_DEVELOPER_STATISTICS {
  int32 complete_games = 0;
  int32 teams_by_pitchers_used[8] = {};  // [1..7], 7 for 7 or more
  int32 starter_appearances = 0;
  int32 starter_batters_faced = 0;
  int32 starter_outs = 0;
  int32 starter_pitches = 0;
  int32 reliever_appearances = 0;
  int32 reliever_batters_faced = 0;
  int32 reliever_outs = 0;
  int32 reliever_pitches = 0;
  int32 reliever_saves = 0;
  int32 reliever_holds = 0;
  int32 reliever_blown_saves = 0;
};
// A copy of the counters taken under the debug mutex.
GAME_DEVELOPER_STATISTICS get_game_developer_statistics();
void reset_game_developer_statistics();
// One complete game; each side's number of pitchers used; one pitcher's
// appearance (starter when his game line has a game started).
void count_developer_complete_game(GAME* game);
void count_developer_pitchers_used(GAME* game);
void count_developer_pitcher(GAME* game, PLAYER* pitcher);

// ---- Services of other parts of the program. Each starts with a default
// that does what exists so far (said at each); tests may replace them.
struct GAME_BOOKKEEPING_SERVICES {
  // The world's performance_morale_enabled. Default: false (the world
  // keeps no such setting yet).
  static bool (*performance_morale_enabled)(const GAME* game);
  // PLAYER::get_season_performance. Null: no morale change.
  static double (*season_performance)(const GAME* game, PLAYER* player);
  // PLAYER::add_history_entry (category 2 for the MVP honours). Null:
  // nothing.
  static void (*add_history_entry)(PLAYER* player, int category, const char* text);
  // The team's exhibition statistics (batting, pitching, bullpen and
  // starting pitching, fielding). Default: TEAM_RESULTS_SERVICES::
  // exhibition_record when set, else none (not counted).
  static TEAM_STATS_STRUCT* (*exhibition_statistics)(TEAM* team);
  // The developer tools are on. Default: database_app_services.
  static bool (*developer_tools)();
};

// Installs the bookkeeping into the post-game credits' hooks (the per-player
// pass keeps a hook installed before it and runs it first) and, for a game
// with restore_fatigue, puts the fatigue copy back once more after the
// step's team results (which add the day's wear). install_play_resolution
// calls it after install_team_results and install_post_game.
void install_game_bookkeeping();
